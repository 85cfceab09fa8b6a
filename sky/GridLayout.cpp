// Grid spacing ladder, layouts and segment culling of the coordinate grids.
#include "sky/GridLayout.h"

#include "app/Units.h"

#include <array>
#include <cmath>

namespace
{

constexpr float kPoleLimit = -1.6707964f; // -(pi/2 + 0.1): lower bound of a drawn parallel

// Rungs of the ladders, largest first (single-precision values of the fractions).
constexpr std::array<float, 23> kEquatorialRungs = {
    5.0f, 3.0f,         2.5f,         2.0f,  1.5f,         1.0f,   0.75f,        0.6f,
    0.5f, 0.4f,         0.3f,         0.2f,  1.0f / 6.0f,  0.15f,  2.0f / 15.0f, 7.0f / 60.0f,
    0.1f, 1.0f / 12.0f, 1.0f / 15.0f, 0.05f, 1.0f / 30.0f, 0.025f, 1.0f / 60.0f};
constexpr std::array<float, 27> kHorizontalRungs = {
    5.0f,         3.0f,         2.0f,         1.5f,         1.0f,         0.9f,         0.8f,
    0.7f,         0.6f,         0.5f,         0.4f,         0.3f,         0.2f,         1.0f / 6.0f,
    0.15f,        2.0f / 15.0f, 7.0f / 60.0f, 0.1f,         1.0f / 12.0f, 1.0f / 15.0f, 0.05f,
    1.0f / 30.0f, 0.025f,       1.0f / 60.0f, 1.0f / 72.0f, 1.0f / 90.0f, 1.0f / 120.0f};

// Relies on the rungs being in descending order: the first one not above the candidate is then the
// largest that fits. For a field of 0.12 rad, n is 6 and the candidate 2.5; the equatorial ladder
// returns 2.5, the horizontal one, which has no such rung, 2.
template <size_t N> float rungFor(const std::array<float, N> &rungs, float candidate)
{
    for (float rung : rungs)
        if (rung <= candidate)
            return rung;
    // Reached at very narrow fields: n = 2000 asks for 0.0075 degrees, below the last rung of both
    // ladders.
    return rungs.back();
}

void setLines(GridLayout &layout, float h, float s)
{
    layout.lineBegin = int(std::trunc(-h / s));
    layout.lineEnd = int(std::trunc(h / s));
}

// The polar layout: the whole sphere around the pole, 32 lines 11.25 degrees apart when the ladder
// asks for less than 11.25 degrees, otherwise 24 lines 15 degrees apart.
void setPolar(GridLayout &layout)
{
    // Reads the step the ladder has already set, and changes halfExtent, so the segment indices
    // have to be computed after this call.
    layout.polar = true;
    layout.halfExtent = 180.0f;
    if (layout.step < 11.25f) {
        layout.step = 11.25f;
        layout.lineBegin = -16;
        layout.lineEnd = 16;
    } else {
        layout.lineBegin = -12;
        layout.lineEnd = 12;
    }
}

} // namespace

int GridLadderN(float fieldOfView)
{
    // Counting down makes the first match the largest n. The comparison is strict: 0.3 rad gives
    // 2, because 0.3 is below 0.8 / 2 but not below 0.8 / 3.
    for (int n = 2000; n >= 2; --n)
        if (fieldOfView < 0.8f / float(n))
            return n;
    return 0;
}

float GridLadderStep(GridKind kind, float fieldOfView)
{
    const int n = GridLadderN(fieldOfView);
    // From n = 2 on the candidate is at most 7.5, which selects the 5 degree rung, so the result
    // is either 15 or no more than 5.
    if (n == 0)
        return 15.0f;
    const float candidate = 15.0f / float(n);
    return kind == GridKind::Equatorial ? rungFor(kEquatorialRungs, candidate)
                                        : rungFor(kHorizontalRungs, candidate);
}

float GridSegmentLength(float fieldOfView)
{
    // Scaling with the field keeps the number of segments between the centre and the culling
    // radius nearly constant, about 8.6. The field must be above zero, as ComputeGridLayout
    // divides by this length.
    if (fieldOfView <= 0.8f)
        return 8.0f * fieldOfView;
    if (fieldOfView <= 1.1f)
        return 7.0f;
    return 10.0f;
}

GridLayout ComputeGridLayout(GridKind kind, float F, float Lc, float Bc)
{
    GridLayout layout;
    layout.segment = GridSegmentLength(F);
    const float north = units::AngularSeparationF({Lc, Bc}, {Lc, units::HalfPiF});
    const float south = units::AngularSeparationF({Lc, Bc}, {Lc, -units::HalfPiF});
    if (kind == GridKind::Equatorial) {
        if (F <= 0.8f) {
            layout.step = GridLadderStep(kind, F);
            // Close to a pole the meridians converge, so longitudes far from the centre's come
            // into view and the whole circle is needed.
            if (north < 0.7f || south < 0.7f) {
                setPolar(layout);
            } else {
                layout.halfExtent = 2.0f * F * units::RadiansToDegreesF;
                setLines(layout, layout.halfExtent, layout.step);
            }
        } else {
            layout.step = 15.0f;
            layout.halfExtent = F > 1.5f ? 180.0f : 2.0f * F * units::RadiansToDegreesF;
            // Only the north celestial pole is tested in wide fields.
            if (north < 1.2f * F) {
                layout.polar = true;
                layout.halfExtent = 180.0f;
                layout.lineBegin = -12;
                layout.lineEnd = 12;
            } else {
                setLines(layout, layout.halfExtent, 15.0f);
            }
        }
    } else {
        if (F <= 0.8f) {
            layout.step = GridLadderStep(kind, F);
            if (north < 0.5f || south < 0.5f) {
                setPolar(layout);
            } else {
                // The cap takes effect just below 0.8 rad, where four times the field passes half
                // a turn.
                layout.halfExtent = std::fmin(4.0f * F * units::RadiansToDegreesF, 180.0f);
                setLines(layout, layout.halfExtent, layout.step);
            }
        } else {
            layout.step = 15.0f;
            layout.halfExtent = 180.0f;
            layout.lineBegin = -12;
            layout.lineEnd = 12;
        }
    }
    // Comes last because every branch above may set a different halfExtent.
    layout.segmentBegin = int(std::trunc(-layout.halfExtent / layout.segment));
    layout.segmentEnd = int(std::trunc(layout.halfExtent / layout.segment));
    return layout;
}

void BuildGridSegments(GridKind kind, const GridLayout &layout, float F, float Lc, float Bc,
                       std::vector<GridSegment> &out)
{
    out.clear();
    const float s = layout.step;
    const float g = layout.segment * units::DegreesToRadiansF;
    const float reach = 1.2f * F;
    // Snapping to a multiple of the step keeps the lines on round coordinates while the view
    // moves: a centre at 47 degrees with step 5 gives 45, and -12 gives -10.
    const float Lb = std::trunc(Lc * units::RadiansToDegreesF / s) * s;
    const float Bb = std::trunc(Bc * units::RadiansToDegreesF / s) * s;
    for (int i = layout.lineBegin; i < layout.lineEnd; ++i) {
        float Li = (Lb - float(i) * s) * units::DegreesToRadiansF;
        if (kind == GridKind::Equatorial)
            Li = units::FoldTwoPiF(Li);
        const float Bi = (Bb - float(i) * s) * units::DegreesToRadiansF;
        // Also skips the meridian of the same index. In a polar layout the rest still suffice,
        // since each meridian runs on past the pole: at latitude 80 with step 15, indices 0 to 11
        // draw both halves of 12 circles, which makes 24 meridians.
        if (Bi <= kPoleLimit || Bi >= units::HalfPiF)
            continue;
        for (int j = layout.segmentBegin; j < layout.segmentEnd; ++j) {
            // Segment ends are counted from the exact centre, not from the snapped one, so the
            // pieces slide along their line as the view moves.
            const float P1 = units::FoldTwoPiF(Lc - float(j) * g);
            const float P2 = units::FoldTwoPiF(Lc - float(j + 1) * g);
            // Both ends must be in reach, so a segment crossing the radius is dropped whole.
            if (units::AngularSeparationF({Lc, Bc}, {P1, Bi}) < reach &&
                units::AngularSeparationF({Lc, Bc}, {P2, Bi}) < reach)
                out.push_back(GridSegment{P1, Bi, P2, Bi, true, i, j});
            // Meridian latitudes are not limited to +-pi/2: past a pole the line goes on at the opposite
            // longitude, which the sine and cosine of the placement give by themselves.
            const float Q1 = Bc - float(j) * g;
            const float Q2 = Bc - float(j + 1) * g;
            if (units::AngularSeparationF({Lc, Bc}, {Li, Q1}) < reach &&
                units::AngularSeparationF({Lc, Bc}, {Li, Q2}) < reach)
                out.push_back(GridSegment{Li, Q1, Li, Q2, false, i, j});
        }
    }
}
