// A satellite's NORAD model initialised once and propagated many times.
#include "astro/NoradSatellite.h"

#include "astro/TwoLineElements.h"

namespace
{

// The lunar-solar periodic terms are reused by the deep-space stage within 30 minutes of the time they
// were computed at; a kept block forgets them so that every call computes them at its own time.
void forgetSavedPeriodics(NoradModelParams &params)
{
    // With savtsn at 1e20, no tsince in minutes that a caller would use lies within 30 of it, so
    // the saved terms are not matched. SGP, SGP4 and SGP8 blocks fit neither branch and pass
    // through unchanged.
    if (auto *sdp4 = std::get_if<NoradModelParamsSDP4>(&params))
        sdp4->deep.savtsn = 1e20;
    else if (auto *sdp8 = std::get_if<NoradModelParamsSDP8>(&params))
        sdp8->deep.savtsn = 1e20;
}

} // namespace

// Each emplace destroys the block held before and builds a new one, so nothing of an earlier model
// or integrator state survives a second initialisation.
void NoradInitModel(NoradModelParams &params, NoradModel model, const TleElements &elements)
{
    switch (model) {
    case NoradModel::SGP:
        NoradInitSGP(params.emplace<NoradModelParamsSGP>(), elements);
        break;
    case NoradModel::SGP4:
        NoradInitSGP4(params.emplace<NoradModelParamsSGP4>(), elements);
        break;
    case NoradModel::SDP4:
        NoradInitSDP4(params.emplace<NoradModelParamsSDP4>(), elements);
        break;
    case NoradModel::SGP8:
        NoradInitSGP8(params.emplace<NoradModelParamsSGP8>(), elements);
        break;
    case NoradModel::SDP8:
        NoradInitSDP8(params.emplace<NoradModelParamsSDP8>(), elements);
        break;
    }
}

// The block held in params picks the propagator, not a NoradModel value. The caller must pass the
// same elements the block was initialised from.
int NoradPropagateModel(NoradModelParams &params, const TleElements &elements, double position[3],
                        double velocity[3], double tsince)
{
    // This has to precede the dispatch. Otherwise a call at 110 minutes after one at 100 could
    // reuse the terms of 100, and the result would depend on the order of the calls.
    forgetSavedPeriodics(params);
    if (auto *p = std::get_if<NoradModelParamsSGP>(&params))
        return NoradPropagateSGP(elements, *p, position, velocity, tsince);
    if (auto *p = std::get_if<NoradModelParamsSGP4>(&params))
        return NoradPropagateSGP4(elements, *p, position, velocity, tsince);
    if (auto *p = std::get_if<NoradModelParamsSDP4>(&params))
        return NoradPropagateSDP4(elements, *p, position, velocity, tsince);
    if (auto *p = std::get_if<NoradModelParamsSGP8>(&params))
        return NoradPropagateSGP8(elements, *p, position, velocity, tsince);
    // SDP8 is the one alternative left; std::get would throw if the variant held no value.
    auto &p = std::get<NoradModelParamsSDP8>(params);
    return NoradPropagateSDP8(elements, p, position, velocity, tsince);
}

int NoradSatelliteInit(NoradSatellite &satellite, const char *line1, const char *line2)
{
    // Starts from default elements so that a satellite initialised again keeps no field of its
    // former lines.
    satellite.elements = TleElements();
    satellite.parseResult = ParseTle(line1, line2, satellite.elements);
    // On failure, model and params keep their former contents; the stored nonzero result stops the
    // functions below from using them.
    if (satellite.parseResult != 0)
        return satellite.parseResult;
    satellite.model = NoradSelectModel(TleEphemerisType(line1), satellite.elements);
    NoradInitModel(satellite.params, satellite.model, satellite.elements);
    return 0;
}

int NoradSatellitePropagate(NoradSatellite &satellite, double tsince, double position[3], double velocity[3])
{
    // parseResult starts at -104, so a satellite that was never initialised also ends here.
    if (satellite.parseResult != 0)
        return NoradFailure(NoradMeanElementsOutOfRange, position, velocity);
    return NoradPropagateModel(satellite.params, satellite.elements, position, velocity, tsince);
}

// Reads the integrator state through a const satellite, so asking for the cost does not advance
// it.
int NoradResonanceStepsTo(const NoradSatellite &satellite, double tsince)
{
    if (satellite.parseResult != 0)
        return 0;
    if (const auto *sdp4 = std::get_if<NoradModelParamsSDP4>(&satellite.params))
        return DeepSpaceStepsTo(sdp4->deep, tsince);
    if (const auto *sdp8 = std::get_if<NoradModelParamsSDP8>(&satellite.params))
        return DeepSpaceStepsTo(sdp8->deep, tsince);
    return 0;
}
