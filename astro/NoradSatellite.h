#pragma once
// One satellite's element set parsed and its NORAD model initialised once, kept
// between propagations: a deep-space block's resonance integrator then goes on
// from the state it reached instead of integrating from the epoch every call.
#include "astro/NoradModels.h"

#include <variant>

// Parameter block of whichever model the element set selected.
using NoradModelParams = std::variant<NoradModelParamsSGP, NoradModelParamsSGP4, NoradModelParamsSDP4,
                                      NoradModelParamsSGP8, NoradModelParamsSDP8>;

struct NoradSatellite {
    int parseResult = -104;              // ParseTle result of the lines; only 0 propagates
    TleElements elements;                // mean elements (units of TleElements)
    NoradModel model = NoradModel::SGP4; // model selected by the ephemeris type and the period
    NoradModelParams params;             // the model's block, its deep-space integrator kept between calls
};

// Fills params with the initialised block of the model for the elements
void NoradInitModel(NoradModelParams &params, NoradModel model, const TleElements &elements);
// Propagates an initialised block to tsince minutes: position km, velocity km/min (may be null); NoradResult.
// Only the deep-space integrator state carries over from one call to the next: the lunar-solar periodic
// terms are computed at tsince on every call.
int NoradPropagateModel(NoradModelParams &params, const TleElements &elements, double position[3],
                        double velocity[3], double tsince);
// Parses two element lines (NUL-terminated), selects the model by the ephemeris type and initialises it;
// returns the ParseTle result (the satellite propagates only when it is 0)
int NoradSatelliteInit(NoradSatellite &satellite, const char *line1, const char *line2);
// Propagates an initialised satellite to tsince minutes (km, km/min, velocity may be null); NoradResult, or
// NoradMeanElementsOutOfRange when its lines did not parse
int NoradSatellitePropagate(NoradSatellite &satellite, double tsince, double position[3], double velocity[3]);
// Resonance integration steps a propagation of the kept block to tsince minutes would take (0 for a block
// without resonance, or lines that did not parse): the cost of the next call, known before making it
int NoradResonanceStepsTo(const NoradSatellite &satellite, double tsince);
