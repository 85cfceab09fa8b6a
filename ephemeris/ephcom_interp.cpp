// Chebyshev interpolation of the ephemeris blocks: the compact bodies a
// request needs, the Earth and Moon from the Earth-Moon barycentre and the
// geocentric Moon, an optional centre, units, and the target-minus-centre step.
#include "ephemeris/ephcom.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace
{

constexpr int kInterpErrInvalid = 22; // EINVAL
constexpr int kErrNoData = 61;        // ENODATA

// Values per output number (nutation 4, time-ephemeris integral 2, others 6).
int valueCount(int output)
{
    return output == EPHCOM_OUT_NUTATION ? 4 : output == EPHCOM_OUT_TE ? 2 : 6;
}

// Rounding slack allowed on the Chebyshev time at a sub-interval edge.
constexpr double kChebySlack = 1e-13;

// Splits x into a whole part (toward minus infinity) and a fraction in [0, 1).
void split(double x, double *whole, double *frac)
{
    *whole = std::floor(x);
    *frac = x - *whole;
}

// Chebyshev polynomials and their derivatives at tc, cached in the context.
void chebyshev(ephcom_Context *ctx, double tc)
{
    if (tc == ctx->last_chebytime)
        return;
    ctx->last_chebytime = tc;
    ctx->twice_chebytime = 2.0 * tc;
    const unsigned count = ctx->header.max_ncf < 3 ? 3 : ctx->header.max_ncf;
    double *t = ctx->cheb_values;
    double *d = ctx->cheb_derivatives;
    const double twice = ctx->twice_chebytime;
    t[0] = 1.0;
    t[1] = tc * tc == 0.0 ? 0.0 : tc;
    d[0] = 0.0;
    d[1] = 1.0;
    t[2] = twice * t[1] - t[0];
    if (t[2] * t[2] == 0.0)
        t[2] = 0.0;
    d[2] = 2.0 * twice;
    for (unsigned j = 3; j < count; ++j) {
        t[j] = twice * t[j - 1] - t[j - 2];
        if (t[j] * t[j] == 0.0)
            t[j] = 0.0;
        d[j] = twice * d[j - 1] + 2.0 * t[j - 1] - d[j - 2];
    }
}

// The compact work slot an output is read from as it is: the planets and the Sun share their number
// (an unknown output number is taken as a compact number too); Earth, Moon and the barycentre
// (-1) are made from other slots.
int compactSlotOf(int output)
{
    static constexpr int slots[EPHCOM_NOUTPUTS] = {EPHCOM_OUT_MERCURY,
                                                   EPHCOM_OUT_VENUS,
                                                   -1,
                                                   EPHCOM_OUT_MARS,
                                                   EPHCOM_OUT_JUPITER,
                                                   EPHCOM_OUT_SATURN,
                                                   EPHCOM_OUT_URANUS,
                                                   EPHCOM_OUT_NEPTUNE,
                                                   EPHCOM_OUT_PLUTO,
                                                   -1,
                                                   EPHCOM_OUT_SUN,
                                                   -1,
                                                   EPHCOM_EMBARY_COMPACT,
                                                   EPHCOM_NUTATION_COMPACT,
                                                   EPHCOM_LIBRATION_COMPACT,
                                                   EPHCOM_GEOMOON_COMPACT,
                                                   EPHCOM_LUNAR_CORE_COMPACT,
                                                   EPHCOM_TE_COMPACT,
                                                   EPHCOM_VE_COMPACT};
    return output >= 0 && output < EPHCOM_NOUTPUTS ? slots[output] : output;
}

// Six values of one output number from the compact work slots.
void outputValues(const double work[EPHCOM_NUMOBJECTS][6], double emrat, int output, double out[6])
{
    std::memset(out, 0, 6 * sizeof(double));
    switch (output) {
    case EPHCOM_OUT_EARTH:
        for (int k = 0; k < 6; ++k)
            out[k] = work[EPHCOM_EMBARY_COMPACT][k] - work[EPHCOM_GEOMOON_COMPACT][k] / (emrat + 1.0);
        return;
    case EPHCOM_OUT_MOON:
        for (int k = 0; k < 6; ++k)
            out[k] = work[EPHCOM_GEOMOON_COMPACT][k] * emrat / (emrat + 1.0) + work[EPHCOM_EMBARY_COMPACT][k];
        return;
    case EPHCOM_OUT_SSBARY:
        return;
    default:
        break;
    }
    std::memcpy(out, work[compactSlotOf(output)], static_cast<size_t>(valueCount(output)) * sizeof(double));
}

// Compact bodies the requested outputs need.
void neededBodies(const int32_t *list, bool need[EPHCOM_NUMOBJECTS])
{
    for (int c : {0, 1, 3, 4, 5, 6, 7, 8, 10})
        need[c] = list[c] != 0;
    if (list[EPHCOM_OUT_EARTH] || list[EPHCOM_OUT_MOON]) {
        need[EPHCOM_EMBARY_COMPACT] = need[EPHCOM_GEOMOON_COMPACT] = true;
    } else {
        if (list[EPHCOM_OUT_GEOMOON])
            need[EPHCOM_GEOMOON_COMPACT] = true;
        if (list[EPHCOM_OUT_EMBARY])
            need[EPHCOM_EMBARY_COMPACT] = true;
    }
    need[EPHCOM_NUTATION_COMPACT] = list[EPHCOM_OUT_NUTATION] != 0;
    need[EPHCOM_LIBRATION_COMPACT] = list[EPHCOM_OUT_LIBRATION] != 0;
    need[EPHCOM_LUNAR_CORE_COMPACT] = list[EPHCOM_OUT_LUNAR_CORE] != 0;
    need[EPHCOM_TE_COMPACT] = list[EPHCOM_OUT_TE] != 0;
    need[EPHCOM_VE_COMPACT] = list[EPHCOM_OUT_VE] != 0;
}

// The instant of a request: a whole part W and a fraction F, and the block that holds it.
struct BlockTime {
    double whole = 0.0, frac = 0.0;
    bool atEnd = false; // the file's last instant, which belongs to the last block
    double blockStart = 0.0;
};

// Position and rate components of compact body c at the instant from the loaded block, into work[c];
// 0, or the error's return value.
int interpolateBody(ephcom_Context *ctx, const ephcom_Coords *coords, unsigned c, const BlockTime &at,
                    double work[EPHCOM_NUMOBJECTS][6])
{
    const ephcom_Header &h = ctx->header;
    const double whole = at.whole, frac = at.frac, blockStart = at.blockStart;
    const unsigned components = h.ncomponents[c];
    if (components == 0)
        return ephcom_ctx_error(
            kErrNoData, nullptr,
            "Requested compact body index %u has no data for this particular binary ephemeris", c);
    const uint32_t first = h.ipt[c][0];
    const uint32_t ncf = h.ipt[c][1];
    const uint32_t subintervals = h.ipt[c][2];
    const double span = h.ss[2] / subintervals;
    const double rateScale = (coords->seconds && c != EPHCOM_TE_COMPACT) ? 86400.0 * span : span;
    int64_t sub = static_cast<int64_t>(((whole - blockStart) + frac) / span);
    if (at.atEnd)
        --sub;
    if (sub >= static_cast<int64_t>(subintervals))
        sub = subintervals - 1;
    if (sub < 0)
        sub = 0;
    const double into = (whole - blockStart) - sub * h.ss[2] / subintervals + frac;
    double tc = 2.0 * into / span - 1.0;
    if (tc > 1.0 && tc <= 1.0 + kChebySlack)
        tc = 1.0;
    if (tc < -1.0 && tc >= -1.0 - kChebySlack)
        tc = -1.0;
    if (!(tc >= -1.0 && tc <= 1.0))
        return ephcom_ctx_error(kErrNoData, nullptr,
                                "Chebyshev time is outside [-1,1] interval.\nfiletime=%f, blocktime[0]=%f, "
                                "blocktime[1]=%f, subtime=%f, chebytime=%f",
                                (whole - h.ss[0]) + frac, whole - blockStart, frac, into, tc);
    chebyshev(ctx, tc);
    const double *t = ctx->cheb_values;
    const double *d = ctx->cheb_derivatives;
    for (unsigned i = 0; i < components; ++i) {
        // Header validation keeps first - 1 + ncf * subintervals * components within the block.
        const double *coef = ctx->datablock + (first - 1) +
                             static_cast<int64_t>(ncf) * (components * static_cast<int64_t>(sub) + i);
        double value = 0.0;
        double rate = 0.0;
        for (int64_t j = static_cast<int64_t>(ncf) - 1; j >= 0; --j) {
            value += coef[j] * t[j];
            rate += coef[j] * d[j];
        }
        work[c][i] = value;
        work[c][components + i] = (2.0 / rateScale) * rate;
    }
    return 0;
}

// The requested outputs from the interpolated bodies: relative to the centre, in astronomical units
// (except the angles and the time quantities), the time-ephemeris outputs per second when asked.
void writeOutputs(const ephcom_Header &h, const double work[EPHCOM_NUMOBJECTS][6], ephcom_Coords *coords)
{
    const int32_t *list = coords->list;
    const int centre = coords->centre;
    for (int out = 0; out < EPHCOM_NOUTPUTS; ++out)
        if (list[out])
            outputValues(work, h.emrat, out, coords->pv[out]);

    if (coords->barycentric == 0) {
        double centreValues[6];
        outputValues(work, h.emrat, centre, centreValues);
        for (int out = 0; out <= EPHCOM_OUT_EMBARY; ++out) {
            if (!list[out] || out == centre)
                continue;
            for (int k = 0; k < 6; ++k)
                coords->pv[out][k] -= centreValues[k];
        }
        std::memset(coords->pv[centre], 0, sizeof coords->pv[centre]);
    }

    if (coords->km == 0) {
        for (int out = 0; out < EPHCOM_NOUTPUTS; ++out) {
            if (!list[out] || out == EPHCOM_OUT_NUTATION || out == EPHCOM_OUT_LIBRATION ||
                out == EPHCOM_OUT_LUNAR_CORE || out == EPHCOM_OUT_TE)
                continue;
            for (int k = 0; k < 6; ++k)
                coords->pv[out][k] /= h.au;
        }
    }

    if (coords->seconds) {
        coords->pv[EPHCOM_OUT_TE][0] *= 86400.0;
        for (int k = 0; k < 6; ++k)
            coords->pv[EPHCOM_OUT_VE][k] /= 86400.0;
    }
}

} // namespace

int ephcom_interpolate_coords(ephcom_Context *ctx, ephcom_Coords *coords)
{
    if (!ctx || !ctx->file || !ctx->datablock || !ctx->cheb_values || !ctx->cheb_derivatives)
        return ephcom_ctx_error(kInterpErrInvalid, nullptr,
                                "ephcom_interpolate_coords: ephemeris context is not open");
    const ephcom_Header &h = ctx->header;

    // Compact bodies the outputs need, and the centre's own bodies.
    bool need[EPHCOM_NUMOBJECTS] = {};
    neededBodies(coords->list, need);
    const int centre = coords->centre;
    if (coords->barycentric == 0) {
        if (centre < 0 || centre > EPHCOM_OUT_EMBARY)
            return ephcom_ctx_error(kInterpErrInvalid, nullptr,
                                    "Invalid centre setting (%d) in coordinate spec", centre);
        if (centre == EPHCOM_OUT_EARTH || centre == EPHCOM_OUT_MOON) {
            need[EPHCOM_EMBARY_COMPACT] = need[EPHCOM_GEOMOON_COMPACT] = true;
        } else if (centre == EPHCOM_OUT_EMBARY) {
            need[EPHCOM_EMBARY_COMPACT] = true;
        } else if (centre != EPHCOM_OUT_SSBARY) {
            need[centre] = true;
        }
    }

    // Bodies the file has no rows for.
    for (unsigned c = 0; c < EPHCOM_NUMOBJECTS; ++c)
        if (need[c] && c >= h.npt)
            return ephcom_ctx_error(
                kInterpErrInvalid, nullptr,
                "Requested compact body index %u outside valid range for this particular binary "
                "ephemeris",
                c);

    // Time as a whole part W and a fraction F, splitting each part separately so that the file's day
    // boundaries stay exact.
    BlockTime at;
    const double f0 = (h.ss[0] - std::floor(h.ss[0])) == 0.5 ? 0.5 : 0.0;
    double w1, fr1, w2, fr2, w3;
    split(coords->jd[0] - f0, &w1, &fr1);
    split(coords->jd[1], &w2, &fr2);
    split(fr1 + fr2, &w3, &at.frac);
    at.whole = f0 + w1 + w2 + w3;
    const double time = at.whole + at.frac;
    if (!(time >= h.ss[0] && time <= h.ss[1]))
        return ephcom_ctx_error(kErrNoData, nullptr, "Time is outside ephemeris range");

    // Block; the file's last instant belongs to the last block.
    at.atEnd = at.whole == h.ss[1] && at.frac == 0.0;
    int block = static_cast<int>(((at.whole - h.ss[0]) + at.frac) / h.ss[2]);
    if (at.atEnd)
        --block;
    if (block < 0)
        block = 0;
    if (block != ctx->current_block) {
        if (ephcom_readbinary_block(ctx, block) < 0) {
            // The block buffer now holds a partial read: nothing is loaded.
            ctx->current_block = -1;
            return -1;
        }
        ctx->current_block = block;
    }
    at.blockStart = h.ss[0] + block * h.ss[2];

    // Chebyshev series of every needed compact body, then the outputs.
    double work[EPHCOM_NUMOBJECTS][6] = {};
    for (unsigned c = 0; c < h.npt; ++c)
        if (need[c])
            if (const int error = interpolateBody(ctx, coords, c, at, work))
                return error;
    writeOutputs(h, work, coords);
    return 0;
}

int ephcom_pleph(const ephcom_Coords *coords, int ntarget, int ncenter, double *r)
{
    for (int special = EPHCOM_OUT_NUTATION; special <= EPHCOM_OUT_VE; ++special) {
        if (ntarget != special && ncenter != special)
            continue;
        if (!coords->list[special])
            return ephcom_ctx_error(kInterpErrInvalid, nullptr,
                                    "Invalid combination of coords->list[%d]=%d and ntarget=%s", special, 0,
                                    ephcom_output_names[special]);
        const int count = valueCount(special);
        for (int k = 0; k < 6; ++k)
            r[k] = k < count ? coords->pv[special][k] : std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    if (ntarget < 0 || ntarget > EPHCOM_OUT_EMBARY || ncenter < 0 || ncenter > EPHCOM_OUT_EMBARY)
        return ephcom_ctx_error(
            kInterpErrInvalid, nullptr,
            "\nephcom_pleph Error: invalid combination of ntarget = %d and ncenter = %d\n\n", ntarget,
            ncenter);
    if (!coords->list[ntarget] || !coords->list[ncenter])
        return ephcom_ctx_error(
            kInterpErrInvalid, nullptr,
            "Invalid combination of coords->list[%d]=%d, coords->list[%d]=%d, ntarget=%s, and "
            "ncenter=%s",
            ntarget, coords->list[ntarget], ncenter, coords->list[ncenter], ephcom_output_names[ntarget],
            ephcom_output_names[ncenter]);
    for (int k = 0; k < 6; ++k)
        r[k] = coords->pv[ntarget][k] - coords->pv[ncenter][k];
    return 0;
}

namespace
{

// A cleared barycentric request for the instant jd0 + jd1; flags bit 0 asks for km, bit 1 for
// rates per second.
void requestCoords(ephcom_Coords &coords, double jd0, double jd1, int flags)
{
    std::memset(&coords, 0, sizeof coords);
    coords.km = flags & 1;
    coords.seconds = (flags >> 1) & 1;
    coords.barycentric = 1;
    coords.jd[0] = jd0;
    coords.jd[1] = jd1;
}

} // namespace

int ephcom_pleph_ctx(ephcom_Context *ctx, double jd0, double jd1, int flags, int ntarget, int ncenter,
                     double *r)
{
    ephcom_Coords coords;
    requestCoords(coords, jd0, jd1, flags);
    if (ntarget >= 0 && ntarget < EPHCOM_NOUTPUTS)
        coords.list[ntarget] = 1;
    if (ncenter >= 0 && ncenter < EPHCOM_NOUTPUTS)
        coords.list[ncenter] = 1;
    if (ephcom_interpolate_coords(ctx, &coords) != 0)
        return -1;
    return ephcom_pleph(&coords, ntarget, ncenter, r);
}

int ephcom_interpolate_list_ctx(ephcom_Context *ctx, double jd0, double jd1, int flags, int nbody,
                                const int *list, double **rows)
{
    if (nbody < 1)
        return ephcom_ctx_error(kInterpErrInvalid, nullptr, "ephcom_interpolate_list_ctx: nbody = %d < 1",
                                nbody);
    ephcom_Coords coords;
    requestCoords(coords, jd0, jd1, flags);
    const int count = nbody < EPHCOM_NOUTPUTS ? nbody : EPHCOM_NOUTPUTS;
    for (int i = 0; i < count; ++i)
        coords.list[i] = list[i];
    if (ephcom_interpolate_coords(ctx, &coords) != 0)
        return -1;
    for (int i = 0; i < count; ++i)
        if (coords.list[i])
            std::memcpy(rows[i], coords.pv[i], static_cast<size_t>(valueCount(i)) * sizeof(double));
    return 0;
}
