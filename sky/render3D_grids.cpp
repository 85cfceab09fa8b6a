// Coordinate grids of the sky, drawn in the order of the grid table
// (catalogues/LabelCategories.h), in the frame and with the ladder its row
// names: the right ascension / declination grid by its own drawer (its labels
// in hours, placed where the planetarium's refraction puts them), every other
// grid (the azimuth / altitude grid of the planetarium) by the frame grid's,
// cut into segments around the view centre with a spacing chosen from the field
// of view, and the labels at the crossings of a parallel and a meridian near
// the view centre.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "sky/GridLayout.h"
#include "sky/SkyLabelKinds.h"

#include <array>
#include <cmath>

namespace
{

// Window direction (radians, [0, 2 pi)) from scene point v1 towards v2, both drawn through the view's
// matrix, turned by pi: pi + atan(dy/dx) when dx > 0, atan(dy/dx) when dx < 0, pi when dx = 0.
float labelRotation(const render3D &view, const QVector3D &v1, const QVector3D &v2)
{
    const QVector3D n1 = view.mvpMatrix.map(v1), n2 = view.mvpMatrix.map(v2);
    float q1[2] = {n1.x(), n1.y()}, q2[2] = {n2.x(), n2.y()};
    view.NdcToWindow(q1);
    view.NdcToWindow(q2);
    const float dx = q2[0] - q1[0];
    const float dy = q2[1] - q1[1];
    float r = units::PiF;
    if (dx != 0.0f) {
        const float a = std::atan(dy / dx);
        r = dx > 0.0f ? units::PiF + a : a;
    }
    return units::FoldTwoPiF(r);
}

// Grid colour: the settings colour with alpha 255, every byte divided by the fade counter.
quint32 gridColour(quint32 settingsColour, qint32 counter)
{
    return DivideColorBytes(255, quint8((settingsColour >> 8) & 0xFF), quint8((settingsColour >> 16) & 0xFF),
                            quint8((settingsColour >> 24) & 0xFF), float(counter));
}

SkyLabel gridLabel(float x, float y, const QString &text, SkyLabelKind kind, float rotation)
{
    SkyLabel label = LabelAt(x, y, text, kind);
    label.rotation = rotation;
    return label;
}

// The label rule's common conditions: parallel clear of the poles by 0.1 rad and, in the h = 180
// layouts, only the half of the parallel that faces the view.
bool labelAllowed(const GridLayout &layout, float latitude, int j)
{
    if (std::fabs(latitude - units::HalfPiF) <= 0.1f || std::fabs(latitude + units::HalfPiF) <= 0.1f)
        return false;
    if (layout.halfExtent == 180.0f) {
        const float limit = 90.0f / layout.segment;
        if (float(j) < -limit || float(j) > limit)
            return false;
    }
    return true;
}

// Draws the segments of a grid of kind, in sky frame sky, cut around the view centre (Lc, Bc, radians)
// for the field of view F, then flushes them; each parallel segment that may carry a label (fields up to
// labelField) is handed to label with the grid's step (degrees) and segment length (radians).
template <class Label>
void drawGrid(render3D &view, const FrameState &frame, GridKind kind, SkyFrame sky, quint32 colour, float F,
              float Lc, float Bc, float labelField, Label label)
{
    const GridLayout layout = ComputeGridLayout(kind, F, Lc, Bc);
    std::vector<GridSegment> segments;
    BuildGridSegments(kind, layout, F, Lc, Bc, segments);
    for (const GridSegment &segment : segments) {
        view.SkyLineIn(frame, sky, colour, segment.a0, segment.b0, segment.a1, segment.b1);
        if (!segment.parallel || F > labelField || !labelAllowed(layout, segment.b0, segment.segmentIndex))
            continue;
        label(segment, layout.step, layout.segment * units::DegreesToRadiansF);
    }
    view.SkyLineFlush();
}

// The grids of the grid table drawn by a drawer of their own; every other grid is drawn by
// render3D::DrawFrameGrid from its row alone.
struct SkyGridDrawing {
    SkyGrid grid;
    void (*draw)(render3D &view, const FrameState &frame);
};

constexpr std::array<SkyGridDrawing, 1> kOwnGridDrawings{{
    {SKY_GRID_RA_DEC, [](render3D &view, const FrameState &frame) { view.DrawRaDecGrid(frame); }},
}};

} // namespace

void render3D::DrawSkyGrids(const FrameState &frame)
{
    for (const SkyGridRow &grid : kSkyGrids) {
        const SkyGridDrawing *own = nullptr;
        for (const SkyGridDrawing &drawing : kOwnGridDrawings)
            own = drawing.grid == grid.grid ? &drawing : own;
        if (own)
            own->draw(*this, frame);
        else
            DrawFrameGrid(frame, grid.grid);
    }
}

bool render3D::distanceFadingInForce() const
{
    return !Planetarium && Vec3dLength(PositionObservateur) > 1e6;
}

void render3D::DrawRaDecGrid(const FrameState &frame)
{
    const SkyGridRow &grid = kSkyGrids[SKY_GRID_RA_DEC];
    constexpr SkyLabelKind labelKind = SkyGridLabelKind(SKY_GRID_RA_DEC);
    const SkyFadeCounter fade = kLabelCategories[std::size_t(grid.label)].fade;
    const qint32 counter = (this->*grid.shown) ? FadeInStep(fade) : 0;
    if (counter == 0) {
        if (!distanceFadingInForce())
            ResetFade(fade);
        return;
    }
    const quint32 colour = gridColour(LabelStyles[std::size_t(grid.label)].color, counter);
    const float F = frame.fieldOfView;
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;

    const SkyFrame sky = frame.planetarium ? grid.frame : grid.navigationFrame;
    double centreLongitude = 0.0, centreLatitude = 0.0;
    frame.fromWindow(sky, cx, cy, centreLongitude, centreLatitude);
    const float Lc = float(centreLongitude), Bc = float(centreLatitude);

    drawGrid(
        *this, frame, grid.lines, sky, colour, F, Lc, Bc, 0.8f,
        [&](const GridSegment &segment, float s, float g) {
            const float P1 = segment.a0, Bi = segment.b0;
            const float m = std::trunc(P1 * units::RadiansToDegreesF / s) * s * units::DegreesToRadiansF;
            if (!(ReplierAngleF(P1 - m) < g))
                return;
            if (!(std::fabs(Bi - std::trunc(Bi * units::RadiansToDegreesF / s) * s *
                                     units::DegreesToRadiansF) < g))
                return;
            const float La = std::floor(P1 * units::RadiansToDegreesF / s) * s * units::DegreesToRadiansF;
            const float Ba = Bi;
            double raJ2000 = La, decJ2000 = Ba;
            double az = 0.0, alt = 0.0;
            if (frame.planetarium) {
                EquatorialVersHorizontal(az, alt, false, frame.localSiderealTime, La, Ba);
                frame.convert(SkyFrame::EquatorialOfDate, SkyFrame::J2000, raJ2000, decJ2000);
                alt = CalculRefraction(false, alt);
            }
            float p[2];
            if (!frame.toWindow(SkyFrame::J2000, raJ2000, decJ2000, p))
                return;
            // Window direction of increasing declination along the meridian.
            QVector3D v1, v2;
            v1 = frame.toScene(SkyFrame::J2000, float(raJ2000), float(decJ2000), units::SkyRadiusF);
            v2 = frame.toScene(SkyFrame::J2000, float(raJ2000), float(decJ2000) - 0.001f, units::SkyRadiusF);
            const float r = labelRotation(*this, v1, v2);
            float at[2] = {p[0], p[1]};
            if (frame.planetarium) {
                QVector3D h;
                h = frame.toScene(SkyFrame::Horizontal, az, alt, units::SkyRadiusF);
                const QVector3D n = frame.mvp.map(h);
                at[0] = n.x();
                at[1] = n.y();
                NdcToWindow(at);
            }
            AddSkyLabel(
                gridLabel(at[0], at[1],
                          QLatin1Char(' ') + FormaterAngleCourt(double(La) * units::RadiansToDegrees, true),
                          labelKind, r));
            AddSkyLabel(
                gridLabel(at[0], at[1],
                          QLatin1Char(' ') + FormaterAngleCourt(double(Ba) * units::RadiansToDegrees, false),
                          labelKind, units::FoldTwoPiF(r + units::HalfPiF)));
        });
}

void render3D::DrawFrameGrid(const FrameState &frame, SkyGrid which)
{
    const SkyGridRow &grid = kSkyGrids[std::size_t(which)];
    const SkyLabelKind labelKind = SkyGridLabelKind(which);
    const SkyFadeCounter fade = kLabelCategories[std::size_t(grid.label)].fade;
    if (!(this->*grid.shown) || (grid.planetariumOnly && !frame.planetarium)) {
        if (!distanceFadingInForce())
            ResetFade(fade);
        return;
    }
    const qint32 counter = FadeInStep(fade);
    if (counter == 0)
        return;
    const quint32 colour = gridColour(LabelStyles[std::size_t(grid.label)].color, counter);
    const float F = frame.fieldOfView;
    const SkyFrame sky = frame.planetarium ? grid.frame : grid.navigationFrame;
    double centreLongitude = 0.0, centreLatitude = 0.0;
    frame.fromWindow(sky, frame.width / 2.0, frame.height / 2.0, centreLongitude, centreLatitude);
    const float Lc = float(centreLongitude);
    const float Bc = float(centreLatitude);

    drawGrid(*this, frame, grid.lines, sky, colour, F, Lc, Bc, 1.0f,
             [&](const GridSegment &segment, float s, float g) {
                 const float P1 = segment.a0, Bi = segment.b0;
                 const float t = std::trunc(P1 * units::RadiansToDegreesF / s) * s * units::DegreesToRadiansF;
                 if (!(ReplierAngleF(P1 - t) < g))
                     return;
                 float p[2];
                 if (!frame.toWindow(sky, t, Bi, p))
                     return;
                 // Window direction of decreasing latitude along the meridian.
                 QVector3D v1, v2;
                 v1 = frame.toScene(sky, t, Bi, units::SkyRadiusF);
                 v2 = frame.toScene(sky, t, Bi + 0.001f, units::SkyRadiusF);
                 const float r = labelRotation(*this, v1, v2);
                 AddSkyLabel(gridLabel(
                     p[0], p[1],
                     QLatin1Char(' ') +
                         FormaterAngleCourt(double(units::FoldTwoPiF(t)) * units::RadiansToDegrees, false),
                     labelKind, r));
                 AddSkyLabel(gridLabel(p[0], p[1],
                                       QLatin1Char(' ') +
                                           FormaterAngleCourt(double(Bi) * units::RadiansToDegrees, false),
                                       labelKind, units::FoldTwoPiF(r - units::HalfPiF)));
             });
}
