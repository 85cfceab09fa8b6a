// Reference lines of the sky: the dashed celestial equator and ecliptic with
// their name labels, the constellation borders, the constellation stick
// figures (the chosen constellation highlighted or revealed stroke by stroke),
// the horizon circle, and the segment funnel into the sky line batch that
// every line element of the celestial-sphere pass goes through.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "ephemeris/ConstellationLineTables.h"
#include "ephemeris/ConstellationNameTables.h"

#include <QObject>

#include <algorithm>
#include <cmath>

namespace
{

// Packed colour (alpha lowest byte) with each byte multiplied by f, nearest integer (ties to even).
quint32 scalePacked(quint32 colour, float f)
{
    return ScaleColorBytes(quint8(colour & 0xFF), quint8((colour >> 8) & 0xFF), quint8((colour >> 16) & 0xFF),
                           quint8((colour >> 24) & 0xFF), f);
}

// Settings colour with alpha 255, every byte divided by the fade counter.
quint32 fadedColour(quint32 settingsColour, qint32 counter)
{
    return DivideColorBytes(255, quint8((settingsColour >> 8) & 0xFF), quint8((settingsColour >> 16) & 0xFF),
                            quint8((settingsColour >> 24) & 0xFF), float(counter));
}

} // namespace

void render3D::BuildSkyReferenceTables()
{
    equatorPoints.assign(721, SkyPointRecord{});
    eclipticPoints.assign(721, SkyPointRecord{});
    for (int k = 0; k <= 720; ++k) {
        const double angle = k * 0.5 * units::DegreesToRadians;
        SkyPointRecord &e = equatorPoints[size_t(k)];
        e.rightAscension = units::FoldTwoPi(angle);
        e.declination = 0.0;
        SkyPointRecord &c = eclipticPoints[size_t(k)];
        EcliptiqueVersEquatorial(c.rightAscension, c.declination, angle, 0.0);
    }
    // Boundary pieces run straight in right ascension and declination between their vertices; the
    // points at one and two thirds keep the long pieces (up to 30 degrees) on that path when drawn.
    for (size_t n = 0; n < BoundaryPairs.size(); ++n) {
        const BoundaryVertex &v1 = BoundaryVertices[BoundaryPairs[n][0]];
        const BoundaryVertex &v2 = BoundaryVertices[BoundaryPairs[n][1]];
        const double ra1 = PackedHoursMinutesToRadians(v1.rightAscension);
        const double dec1 = PackedDegreesMinutesToRadians(v1.declination);
        const double ra2 = PackedHoursMinutesToRadians(v2.rightAscension);
        const double dec2 = PackedDegreesMinutesToRadians(v2.declination);
        const double dra = units::FoldPi(ra2 - ra1); // the shorter way round
        BoundarySegment &s = BoundarySegments[n];
        s.fill(0.0);
        s[0] = ra1;
        s[1] = dec1;
        s[2] = units::FoldTwoPi(ra1 + dra / 3.0);
        s[3] = dec1 + (dec2 - dec1) / 3.0;
        s[4] = units::FoldTwoPi(ra1 + 2.0 * dra / 3.0);
        s[5] = dec1 + 2.0 * (dec2 - dec1) / 3.0;
        s[6] = ra2;
        s[7] = dec2;
    }
}

void render3D::SkyLineEmit(quint32 colour, bool horizontal, bool window, bool scene, bool precess, double a0,
                           double b0, double a1, double b1, const QVector3D &p0, const QVector3D &p1,
                           bool flush)
{
    if (skyLineRecording) {
        SkyLineCall call;
        call.colour = colour;
        call.horizontal = horizontal;
        call.window = window;
        call.scene = scene;
        call.precess = precess;
        call.flush = flush;
        call.a0 = a0;
        call.b0 = b0;
        call.a1 = a1;
        call.b1 = b1;
        call.p0 = p0;
        call.p1 = p1;
        skyLineRecording->push_back(call);
        return;
    }
    AddSkyLine(colour, horizontal, window, scene, precess, a0, b0, a1, b1, p0, p1, flush);
}

void render3D::SkyLineFlush()
{
    SkyLineEmit(0, false, false, false, false, 0, 0, 0, 0, QVector3D(), QVector3D(), true);
}

void render3D::SkyLineIn(const FrameState &frame, SkyFrame sky, quint32 colour, double a0, double b0,
                         double a1, double b1)
{
    // The batch places azimuths and altitudes and the date's equator itself in the planetarium, and
    // J2000 directions in both modes; any other frame's ends are turned into J2000 first.
    const bool horizontal = frame.planetarium && sky == SkyFrame::Horizontal;
    const bool ofDate = frame.planetarium && sky == SkyFrame::EquatorialOfDate;
    if (!horizontal && !ofDate && sky != SkyFrame::J2000) {
        frame.convert(sky, SkyFrame::J2000, a0, b0);
        frame.convert(sky, SkyFrame::J2000, a1, b1);
    }
    SkyLineEmit(colour, horizontal, false, false, ofDate, a0, b0, a1, b1, QVector3D(), QVector3D(), false);
}

void render3D::SkyLineWindow(quint32 colour, double x0, double y0, double x1, double y1)
{
    SkyLineEmit(colour, false, true, false, false, x0, y0, x1, y1, QVector3D(), QVector3D(), false);
}

void render3D::SkyLineScene(quint32 colour, const QVector3D &p0, const QVector3D &p1)
{
    SkyLineEmit(colour, false, false, true, false, 0, 0, 0, 0, p0, p1, false);
}

namespace
{

// Dashes of 0.5 degree over records 0-1, 2-3, ..., 718-719 of a 721-point list.
template <class Draw> void dashes(const std::vector<SkyPointRecord> &points, Draw draw)
{
    if (points.size() < 720)
        return;
    const SkyPointRecord *start = &points[0];
    for (size_t k = 1; k < 720; ++k) {
        if (k % 2 == 1)
            draw(*start, points[k]);
        else
            start = &points[k];
    }
}

} // namespace

void render3D::DrawEquatorLine(const FrameState &frame)
{
    if (!Equator)
        return;
    const qint32 counter = FadeInStep(FADE_EQUATOR);
    if (counter == 0)
        return;
    const quint32 colour = fadedColour(LabelStyles[LABEL_EQUATOR].color, counter);
    dashes(equatorPoints, [&](const SkyPointRecord &a, const SkyPointRecord &b) {
        SkyLineIn(frame, SkyFrame::J2000, colour, float(a.rightAscension), float(a.declination),
                  float(b.rightAscension), float(b.declination));
    });
}

void render3D::DrawEclipticLine(const FrameState &frame)
{
    if (!Ecliptic)
        return;
    const qint32 counter = FadeInStep(FADE_ECLIPTIC);
    if (counter == 0)
        return;
    const quint32 colour = fadedColour(LabelStyles[LABEL_ECLIPTIC].color, counter);
    dashes(eclipticPoints, [&](const SkyPointRecord &a, const SkyPointRecord &b) {
        SkyLineIn(frame, SkyFrame::J2000, colour, float(a.rightAscension), float(a.declination),
                  float(b.rightAscension), float(b.declination));
    });
    SkyLineFlush();
}

void render3D::DrawConstellationBorders(const FrameState &frame)
{
    if (!ConstellationsBorders)
        return;
    const qint32 counter = FadeInStep(FADE_BORDERS);
    if (counter == 0)
        return;
    const quint32 colour = fadedColour(LabelStyles[LABEL_BORDERS].color, counter);
    for (const BoundarySegment &s : BoundarySegments) {
        for (int piece = 0; piece < 3; ++piece)
            SkyLineIn(frame, SkyFrame::J2000, colour, float(s[size_t(2 * piece)]),
                      float(s[size_t(2 * piece + 1)]), float(s[size_t(2 * piece + 2)]),
                      float(s[size_t(2 * piece + 3)]));
    }
    SkyLineFlush();
}

void render3D::DrawConstellationLines(const FrameState &frame)
{
    if (!ConstellationsDrawings)
        return;
    const qint32 counter = FadeInStep(FADE_CONSTELLATION_LINES);
    if (counter == 0)
        return;
    const float q = constellationLineIntensity;
    const quint8 a = quint8(std::clamp(std::trunc(q * 255.0f), 0.0f, 255.0f));
    const quint32 figure = LabelStyles[LABEL_FIGURES].color;
    const float divisor = float(counter);
    const quint32 normal = DivideColorBytes(a, quint8((figure >> 8) & 0xFF), quint8((figure >> 16) & 0xFF),
                                            quint8((figure >> 24) & 0xFF), divisor);
    const bool reduced = vision_centrale;
    const quint32 highlight =
        reduced ? normal
                : DivideColorBytes(a, quint8(std::min(255.0f, std::trunc(150.0f * q))), 0, 0, divisor);

    // The chosen row is checked against the table: an index outside it counts as no choice.
    const bool chosen = chosenConstellation >= 0 && size_t(chosenConstellation) < ConstellationNames.size();
    const quint32 first = chosen ? ConstellationNames[size_t(chosenConstellation)].DebutLignes : 0;
    const quint32 end = chosen ? ConstellationNames[size_t(chosenConstellation)].FinLignes : 0;

    // Every point after the first is visited; a point's stroke counter is its own index in the line table,
    // the unit of the figure ranges of ConstellationNames.
    const ConstellationLinePoint *previous = &ConstellationLines[0];
    for (size_t index = 1; index < ConstellationLines.size(); ++index) {
        const ConstellationLinePoint &point = ConstellationLines[index];
        const quint32 c = quint32(index);
        bool draw = true;
        quint32 colour = normal;
        if (!chosen) {
            draw = !reduced;
        } else if (c >= first && c < end) {
            float f = 1.0f;
            if (reduced && end > first)
                f = std::min(1.0f, float(c - first + 1) * constellationReveal / float(end - first));
            colour = scalePacked(highlight, f);
        } else {
            draw = !reduced;
        }
        if (draw && point.pen == 1)
            SkyLineIn(frame, SkyFrame::J2000, colour, float(previous->rightAscension),
                      float(previous->declination), float(point.rightAscension), float(point.declination));
        previous = &point;
    }
    SkyLineFlush();
}

namespace
{

constexpr size_t kLabelRecords[4] = {10, 190, 370, 550}; // 5, 95, 185 and 275 degrees

} // namespace

void render3D::DrawEclipticLabels(const FrameState &frame)
{
    const qint32 counter = fadeCounters[FADE_ECLIPTIC];
    if (!Ecliptic || counter > 10 || eclipticPoints.size() < 721)
        return;
    const quint32 colour = fadedColour(LabelStyles[LABEL_ECLIPTIC].color, counter);
    for (size_t k : kLabelRecords) {
        const SkyPointRecord &p = eclipticPoints[k];
        float window[2];
        if (frame.toWindow(SkyFrame::J2000, p.rightAscension, p.declination, window) &&
            !UnderScreenBars(QObject::tr("Ecliptic"), TEXT_ECLIPTIC, window[0], window[1]))
            DrawText(QObject::tr("Ecliptic"), colour, TEXT_ECLIPTIC, TYPE_NONE, 0, window[0], window[1], 0, 0,
                     0, 1.0f, false);
    }
    SkyLineFlush();
}

void render3D::DrawEquatorLabels(const FrameState &frame)
{
    const qint32 counter = fadeCounters[FADE_EQUATOR];
    if (!Equator || counter > 10 || equatorPoints.size() < 721)
        return;
    const quint32 colour = fadedColour(LabelStyles[LABEL_EQUATOR].color, counter);
    for (size_t k : kLabelRecords) {
        const SkyPointRecord &p = equatorPoints[k];
        float window[2];
        if (frame.toWindow(SkyFrame::J2000, p.rightAscension, p.declination, window) &&
            !UnderScreenBars(QObject::tr("Equator"), TEXT_EQUATOR, window[0], window[1]))
            DrawText(QObject::tr("Equator"), colour, TEXT_EQUATOR, TYPE_NONE, 0, window[0], window[1], 0, 0,
                     0, 1.0f, false);
    }
    SkyLineFlush();
}

void render3D::DrawHorizonLine(const FrameState &frame)
{
    if (Landscape)
        return;
    if (!skyLineRecording && !BeginSkyLines())
        return;
    float a = 1.2f * frame.fieldOfView;
    int step = 1;
    if (a < 0.01f) {
        a = 0.01f;
    } else {
        step = std::clamp(int(std::trunc(10.0f * a)), 1, 5);
    }
    const quint32 colour = LabelStyles[LABEL_HORIZON_LINE].color;
    const float k = units::DegreesToRadiansF;
    // Segments of step degrees are kept only while the cone a (rad) is wider than them: below about
    // 0.0145 rad of field (a under one degree) the circle is not drawn at all.
    for (int d = 0; d <= 370; d += step) {
        const float az0 = d == 0 ? 0.001f : float(d) * k;
        const float az1 = float(d + step) * k;
        const float angle = std::acos(std::clamp(std::cos(az1 - az0), -1.0f, 1.0f));
        if (a > angle)
            SkyLineIn(frame, SkyFrame::Horizontal, colour, az0, 0.0f, az1, 0.0f);
    }
    SkyLineFlush();
}
