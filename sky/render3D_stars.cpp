// Star pass: magnitude and brightness thresholds, the catalogue stars of the
// Gaia part 1 zones (two worker threads, one bucket per zone merged in zone
// order) or the 3D star list (three threads, each record written by one
// thread), star quads coloured by spectral class and star labels. The star
// brightness table they read is kept by the engine (render3D_starbrightness.cpp).
//
// The workers are the chunked passes' team (app/ChunkedPass.h), whose idle
// threads sleep: OpenMP teams spin for milliseconds after each region, on the
// very cores the software rasteriser then draws the stars with, which made
// the pass as slow with eight threads as with one.
#include "app/ChunkedPass.h"
#include "app/Units.h"
#include "astro/ComputedKinds.h"
#include "engine3d/StarBrightness.h"
#include "engine3d/render3D.h"
#include "ephemeris/NameTables.h"
#include "sky/SkyLabelKinds.h"
#include "sky/StarQuads.h"

#include <QObject>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Uniform 32-bit random value of one star's twinkle in one frame: a mix (splitmix64) of the frame's
// seed and the star's index, so that the value does not depend on which thread drew the star and
// a frame drawn again with the same seed twinkles the same way.
quint32 TwinkleRandom(quint64 seed, quint64 star)
{
    quint64 z = seed + (star + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return quint32(z >> 32);
}

// Viewpoint of the last full refresh of the 3D star list (million km).
double starsMovedReference[3] = {0.0, 0.0, 0.0};
bool starsMovedReferenceSet = false;

// Window point (pixels, y downwards) of a scene point through a view-projection.
void windowPoint(const QMatrix4x4 &mvp, const QVector3D &point, int width, int height, float &x, float &y)
{
    const QVector3D ndc = mvp.map(point);
    x = (1.0f + ndc.x()) / 2.0f * float(width);
    y = (1.0f - ndc.y()) / 2.0f * float(height);
}

// Stars of the 3D list handed to a thread at a time.
constexpr std::int64_t kStars3DChunk = 1000;

// Star n of Etoiles3D seen from the camera: its scene point at radius, its distance and its apparent
// magnitude kept in the record (3.2407431e-8 parsecs per million km).
void refreshStar3D(render3D &e, std::size_t n, QVector3D &out, float radius)
{
    out = e.frameState.star3DToScene(quint64(n), radius);
    DefEtoile3D &star = e.Etoiles3D[n];
    star.distance = e.Star3DFromCamera(star).length();
    star.apparentMagnitude = 5.0f * std::log10(star.distance * 3.2407431e-8f) - 5.0f + star.absoluteMagnitude;
}

} // namespace

int starPassThreadCounts[2] = {2, 3};

float StarIntensityGain(float fieldOfView)
{
    const float g = fieldOfView > 0.8f ? 0.99999994f : 1.8f - fieldOfView;
    return 2.0f * g * g * g * g;
}

bool StarDrawn(float brightness, float threshold, float gain)
{
    return (brightness - threshold) * gain > 0.1f;
}

float StarIntensity(float brightness, float gain)
{
    return std::clamp(brightness * gain * kStarIntensityPerGain, 0.0f, kStarIntensityCap);
}

float StarColourSeen(float brightness, float threshold)
{
    if (!(threshold > 0.0f))
        return 1.0f;
    return std::clamp((brightness / threshold - 2.5f) / 6.0f, 0.0f, 1.0f);
}

void StarColour(char letter, float colourContrast, float intensity, float colourSeen, float out[4])
{
    // The colours of the spectral classes as the eye sees them on a dark sky: blue-white O and B,
    // white with a touch of blue A, white F, warm white G (never green), pale orange K, orange M.
    float r = 1.0f, g = 1.0f, b = 1.0f;
    switch (letter) {
    case 'O':
    case 'o':
        r = 0.62f;
        g = 0.71f;
        b = 1.0f;
        break;
    case 'B':
    case 'b':
        r = 0.69f;
        g = 0.77f;
        b = 1.0f;
        break;
    case 'A':
    case 'a':
        r = 0.8f;
        g = 0.85f;
        b = 1.0f;
        break;
    case 'F':
    case 'f':
        r = 1.0f;
        g = 0.98f;
        b = 0.95f;
        break;
    case 'G':
    case 'g':
        r = 1.0f;
        g = 0.94f;
        b = 0.84f;
        break;
    case 'K':
    case 'k':
        r = 1.0f;
        g = 0.86f;
        b = 0.7f;
        break;
    case 'M':
    case 'm':
        r = 1.0f;
        g = 0.76f;
        b = 0.56f;
        break;
    default:
        break;
    }
    // A faint star is seen white: its colour is mixed with white, the more the fainter it is.
    const float white = 1.0f - std::clamp(colourSeen, 0.0f, 1.0f);
    r += (1.0f - r) * white;
    g += (1.0f - g) * white;
    b += (1.0f - b) * white;
    const float r2 = r - colourContrast * (1.0f - r);
    const float g2 = g - colourContrast * (1.0f - g);
    const float b2 = b - colourContrast * (1.0f - b);
    const float sum2 = r2 + g2 + b2;
    const float keep = sum2 != 0.0f ? (r + g + b) / sum2 : 1.0f;
    // The brightest channel at 1: a white star and a coloured one of the same intensity peak alike.
    const float largest = std::max({r2, g2, b2}) * keep;
    const float scale = largest > 0.0f ? keep / largest : keep;
    out[0] = std::max(0.0f, r2 * scale * intensity);
    out[1] = std::max(0.0f, g2 * scale * intensity);
    out[2] = std::max(0.0f, b2 * scale * intensity);
    out[3] = 1.0f;
}

StarQuadFrame StarQuadFrameOf(const QVector3D &eye, const QVector3D &forward, float verticalField,
                              int heightPixels, float magnitudeZeroBrightness)
{
    StarQuadFrame frame;
    frame.eye = eye;
    frame.forward = forward.normalized();
    frame.magnitudeZeroBrightness = magnitudeZeroBrightness;
    const float t = std::tan(std::abs(verticalField) / 2.0f);
    frame.focalPixels = t > 0.0f ? 0.5f * float(heightPixels) / t : 1.0f;
    frame.sizeFocalPixels =
        std::min(frame.focalPixels, 0.5f * float(heightPixels) / std::tan(units::FieldOfZoomOneF / 2.0f));
    return frame;
}

float StarQuadDepthScale(const StarQuadFrame &frame, const QVector3D &centre)
{
    return std::max(1e-6f, QVector3D::dotProduct(centre - frame.eye, frame.forward)) / units::SkyRadiusF;
}

float StarQuadHalfWidth(const StarQuadFrame &frame, const QVector3D &centre, float brightness,
                        float *lightKept)
{
    float perFocal = kStarHalfWidthPerBrightness * std::max(0.0f, brightness);
    const float knee = kBrightStarSizeKnee * frame.magnitudeZeroBrightness;
    if (knee > 0.0f && brightness > knee)
        perFocal *= std::sqrt(brightness / knee);
    // The size drawn, and the one its light has at the frame's field (larger zoomed in).
    const float sized = perFocal * frame.sizeFocalPixels;
    const float natural = perFocal * frame.focalPixels;
    const float pixels = std::max(kStarHalfWidthMinPixels, sized);
    if (lightKept)
        *lightKept = std::min(1.0f, (natural / pixels) * (natural / pixels));
    return pixels / frame.focalPixels * units::SkyRadiusF * StarQuadDepthScale(frame, centre);
}

void WriteStarQuad(SimpleVertex *quad, const QVector3D &centre, float halfWidth, const QVector3D &right,
                   const QVector3D &up, const float colour[4])
{
    static const float signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        const QVector3D corner = centre + halfWidth * (signs[k][0] * right + signs[k][1] * up);
        quad[k].position[0] = corner.x();
        quad[k].position[1] = corner.y();
        quad[k].position[2] = corner.z();
        std::copy(colour, colour + 4, quad[k].colour);
        quad[k].uv[0] = uvs[k][0];
        quad[k].uv[1] = uvs[k][1];
    }
}

struct render3D::StarZoneShared {
    std::vector<std::vector<SimpleVertex>> vertices;         // per zone 1..184 (index zone - 1)
    std::vector<std::vector<StarLabelCandidate>> candidates; // per zone
    float labelLimit = 0.0f;                                 // L, mag
    float zoneWindow = 0.0f;                                 // W, rad
    float gain = 0.0f;                                       // G
    float zoneCone = 0.0f;                                   // C, rad
    bool horizon = false;                                    // zones below -0.17 rad hidden by the landscape
    bool twinkle = false;                                    // bright stars twinkle
    QVector3D right, up;                                     // camera axes of the quads
    StarQuadFrame quadFrame;                                 // what sizes the quads
};

struct render3D::Stars3DShared {
    std::int64_t count = 0; // N
    float extraCone = 0.0f; // E, rad
    bool moved = false;     // the camera moved more than 0.1 million km
};

bool render3D::StarsTwinkle() const
{
    return Planetarium && Landscape && frameState.fieldOfView < 1.0f && GradientSky;
}

void render3D::DrawStars(const FrameState &frame)
{
    const float F = frame.fieldOfView;
    const float Y = starBrightnessScale;
    const float Tb = std::tan(0.2f * F);
    SetStarBrightnessThreshold(Tb);
    const float base = StarContrastBase(ContrasteEtoiles, F);
    const float Tm = std::min(MagnitudeLimiteTravail, -std::log(Tb / Y) / std::log(base));
    starMagnitudeThreshold = Tm;

    if (!GaiaPartie1 || !catalogueStarsEnabled || !starPictureTexture)
        return;
    const float L = 0.16f / F + 2.0f;
    const QVector3D right = frame.inverseView.column(0).toVector3D();
    const QVector3D up = frame.inverseView.column(1).toVector3D();

    if (Etoiles3D.empty())
        DrawCatalogueStars(frame, right, up, L);
    else
        DrawStars3D(frame, Tb, right, up, L);
}

// The catalogue stars (Gaia part 1) zone by zone as quads, with their labels (right, up: the view's
// axes; L: the magnitude limit of a label).
void render3D::DrawCatalogueStars(const FrameState &frame, const QVector3D &right, const QVector3D &up,
                                  float L)
{
    const float F = frame.fieldOfView;
    const float Y = starBrightnessScale;
    if (!starStaging)
        return;
    StarZoneShared shared;
    shared.horizon = frame.planetarium && Landscape && landscapeOpacity == 1.0f && F > 0.1f;
    shared.twinkle = StarsTwinkle();
    shared.zoneCone = std::max(0.4f, 1.4f * F);
    shared.zoneWindow = std::max(0.2f, F / (0.4f * float(std::cos(viewCentreDec))));
    shared.gain = StarIntensityGain(F);
    shared.labelLimit = L;
    shared.right = right;
    shared.up = up;
    shared.quadFrame =
        StarQuadFrameOf(sceneCamera.eye, sceneCamera.forward, sceneCamera.fov, frame.height, Y);
    // The per-zone buckets live on between frames so that their storage is reused.
    starZoneQuads.resize(184);
    starZoneLabels.resize(184);
    for (size_t zone = 0; zone < 184; ++zone) {
        starZoneQuads[zone].clear();
        starZoneLabels[zone].clear();
    }
    shared.vertices.swap(starZoneQuads);
    shared.candidates.swap(starZoneLabels);
    starPictureTexture->bind();
    starStagingCount = 0;
    // The unit vectors of the catalogue, made once per list: the pass then places a star with a
    // matrix product instead of four sines and cosines.
    if (gaiaStarUnitsSource != GaiaStarsLevel1.data() || gaiaStarUnits.size() != GaiaStarsLevel1.size()) {
        gaiaStarUnits.resize(GaiaStarsLevel1.size());
        for (size_t i = 0; i < GaiaStarsLevel1.size(); ++i) {
            const float dec = GaiaStarsLevel1[i].dec, ra = GaiaStarsLevel1[i].ra;
            gaiaStarUnits[i] =
                QVector3D(std::cos(dec) * std::sin(ra), std::sin(dec), std::cos(dec) * std::cos(ra));
        }
        gaiaStarUnitsSource = GaiaStarsLevel1.data();
    }

    ZoneStarQuadsOmp(shared);

    // The buckets in zone order into the batch, drawn each time it holds 32000 vertices.
    for (const std::vector<SimpleVertex> &bucket : shared.vertices) {
        for (size_t done = 0; done < bucket.size();) {
            const size_t n = std::min(bucket.size() - done, size_t(32000 - starStagingCount));
            std::copy_n(bucket.data() + done, n, starStaging + starStagingCount);
            starStagingCount += qint32(n);
            done += n;
            if (starStagingCount >= 32000) {
                DrawBillboardQuads(starStaging, starStagingCount);
                starStagingCount = 0;
            }
        }
    }
    for (const std::vector<StarLabelCandidate> &bucket : shared.candidates)
        for (const StarLabelCandidate &candidate : bucket)
            AddStarLabel(candidate.index, candidate.opacity, candidate.opacity);
    shared.vertices.swap(starZoneQuads);
    shared.candidates.swap(starZoneLabels);
}

// The 3D star list of navigation 3D as quads brighter than the threshold Tb, with their labels (right,
// up: the view's axes; L: the magnitude limit of a label).
void render3D::DrawStars3D(const FrameState &frame, float Tb, const QVector3D &right, const QVector3D &up,
                           float L)
{
    const float F = frame.fieldOfView;
    const float Y = starBrightnessScale;
    Stars3DShared shared;
    shared.count = std::int64_t(Etoiles3D.size());
    const double moved[3] = {frame.observerPosition[0] - starsMovedReference[0],
                             frame.observerPosition[1] - starsMovedReference[1],
                             frame.observerPosition[2] - starsMovedReference[2]};
    if (!starsMovedReferenceSet) {
        std::copy(frame.observerPosition, frame.observerPosition + 3, starsMovedReference);
        starsMovedReferenceSet = true;
    } else if (std::sqrt(moved[0] * moved[0] + moved[1] * moved[1] + moved[2] * moved[2]) > 0.1) {
        shared.moved = true;
        std::copy(frame.observerPosition, frame.observerPosition + 3, starsMovedReference);
    }
    if (journeyPending != -1 && computedkinds::Of(locked.kind).stars3D && journeyPending >= 0 &&
        std::uint64_t(journeyPending) < Etoiles3D.size()) {
        const DefEtoile3D &target = Etoiles3D[size_t(journeyPending)];
        double v[3] = {target.x - frame.observerPosition[0], target.y - frame.observerPosition[1],
                       target.z - frame.observerPosition[2]};
        Vec3dNormalize(v);
        const double dot =
            std::clamp(v[0] * journeyAxis[0] + v[1] * journeyAxis[1] + v[2] * journeyAxis[2], -1.0, 1.0);
        shared.extraCone = float(std::acos(dot));
    }
    // The table is brought up to date here, before any thread of the region reads it.
    UpdateStarBrightnessTable();

    UpdateStars3DOmp(shared);

    if (!starStaging)
        return;
    const double d = Vec3dLength(frame.observerPosition);
    const std::int64_t last = d > 1e11 ? 0 : shared.count - 1;
    const std::int64_t first = d < 1e6 ? 1 : 0;
    const float g = 1.8f - F;
    const float gain = 2.0f * g * g * g * g;
    const StarQuadFrame quadFrame =
        StarQuadFrameOf(sceneCamera.eye, sceneCamera.forward, sceneCamera.fov, frame.height, Y);
    for (std::int64_t n = first; n <= last; ++n) {
        const DefEtoile3D &star = Etoiles3D[size_t(n)];
        const float b = star.brightness;
        if (!star.visible || !(b > Tb))
            continue;
        if (!StarDrawn(b, Tb, gain) || starStagingCount > 32689)
            continue;
        const float t = StarIntensity(b, gain);
        const QVector3D p(star.drawPosition[0], star.drawPosition[1], star.drawPosition[2]);
        float kept = 1.0f;
        const float half = StarQuadHalfWidth(quadFrame, p, b, &kept);
        if (t * kept < kStarFaintestDrawn)
            continue;
        float colour[4];
        StarColour(star.spectral, ContrasteCouleursEtoiles, t * kept, StarColourSeen(b, Tb), colour);
        StageStarQuad(p, half, right, up, colour);
        if (StarsNames && StarsNamesLanguage > 0 && b > 0.1f && L >= star.apparentMagnitude)
            AddStarLabel(n, 1.0f, 1.0f);
        if (starStagingCount >= 32000) {
            DrawBillboardQuads(starStaging, starStagingCount);
            starStagingCount = 0;
        }
    }
}

void render3D::ZoneStarQuadsOmp(StarZoneShared &shared)
{
    const float F = frameState.fieldOfView;
    const float Tb = starBrightnessThreshold;
    const float Tm = starMagnitudeThreshold;
    const int width = LargeurVue, height = HauteurVue;
    const QVector3D look = sceneCamera.centre - sceneCamera.eye;
    // The planetarium's narrow fields place each star with its precession to the date.
    const bool fromUnits = !(Planetarium && F <= 0.2f) && gaiaStarUnits.size() == GaiaStarsLevel1.size();
    // The zones are split in consecutive runs, one per thread; every zone fills its own bucket, so
    // the result does not depend on which thread drew which zone.
    const int threads = PassThreads(starPassThreadCounts[0]);
    ChunkedPass(184, (184 + threads - 1) / threads, threads, [&](std::int64_t index) {
        const int zone = int(index) + 1;
        const ZoneIndexEntry &entry = GaiaZonesLevel1[size_t(zone)];
        QVector3D centre;
        centre = frameState.toScene(SkyFrame::J2000, float(entry.centreRa), float(entry.centreDec),
                                    units::SkyRadiusF);
        if ((shared.horizon && entry.centreAltitude < -0.17) || !IsVisible(centre, shared.zoneCone))
            return;
        std::vector<SimpleVertex> &vertices = shared.vertices[size_t(zone - 1)];
        std::vector<StarLabelCandidate> &candidates = shared.candidates[size_t(zone - 1)];
        const std::int64_t begin = GaiaZonesLevel1[size_t(zone - 1)].endIndex;
        const std::int64_t end = std::min<std::int64_t>(entry.endIndex, std::int64_t(GaiaStarsLevel1.size()));
        for (std::int64_t i = begin; i < end; ++i) {
            const DefStarsLevel1 &star = GaiaStarsLevel1[size_t(i)];
            if (star.magnitude > Tm)
                break;
            float b = star.work;
            if (ReplierAngle(double(star.ra) - viewCentreRa) > shared.zoneWindow ||
                std::abs(double(star.dec) - viewCentreDec) > shared.zoneWindow || b <= Tb)
                continue;
            // A star too faint to show is passed over before its place is worked out: the test made
            // below, taken early wherever twinkling cannot change the brightness.
            if (!(shared.twinkle && b > 0.9f) && !StarDrawn(b, Tb, shared.gain))
                continue;
            QVector3D p;
            if (fromUnits)
                p = frameState.j2000UnitToScene(gaiaStarUnits[size_t(i)]);
            else
                p = frameState.toScene(SkyFrame::J2000, star.ra, star.dec, units::SkyRadiusF);
            const QVector3D d = (p - sceneCamera.eye).normalized();
            float x = 0, y = 0;
            windowPoint(mvpMatrix, d, width, height, x, y);
            if (QVector3D::dotProduct(look, d) < 0.0f || x < -20.0f || x > float(width) + 20.0f ||
                y < -20.0f || y > float(height) + 20.0f)
                continue;
            if (shared.twinkle && b > 0.9f) {
                const quint32 random = TwinkleRandom(twinkleSeed, quint64(i));
                const int k = int((quint64(random) * 25u) >> 31);
                b = b * (1.0f + F * float(k - 25) / 400.0f);
            }
            if (!StarDrawn(b, Tb, shared.gain))
                continue;
            const float t = StarIntensity(b, shared.gain);
            float kept = 1.0f;
            const float half = StarQuadHalfWidth(shared.quadFrame, p, b, &kept);
            if (t * kept < kStarFaintestDrawn)
                continue;
            float colour[4];
            StarColour(star.spectral, ContrasteCouleursEtoiles, t * kept, StarColourSeen(b, Tb), colour);
            const size_t at = vertices.size();
            vertices.resize(at + 4);
            WriteStarQuad(vertices.data() + at, p, half, shared.right, shared.up, colour);
            if (StarsNames && shared.labelLimit >= star.magnitude && StarsNamesLanguage >= 1) {
                float opacity = 1.0f;
                if (vision_centrale && star.magnitude > 1.0f)
                    opacity = std::min(1.0f, std::pow(QVector3D::dotProduct(look, p.normalized()), 50.0f));
                candidates.push_back({i, opacity});
            }
        }
    });
}

void render3D::UpdateStars3DOmp(Stars3DShared &shared)
{
    const float F = frameState.fieldOfView;
    const float Tb = starBrightnessThreshold;
    const float Tm = starMagnitudeThreshold;
    const bool journey = journeyPending != -1;
    ChunkedPass(shared.count, kStars3DChunk, PassThreads(starPassThreadCounts[1]), [&](std::int64_t n) {
        DefEtoile3D &star = Etoiles3D[size_t(n)];
        QVector3D p;
        if (!journey) {
            if ((star.apparentMagnitude < Tm && star.brightness > Tb) ||
                (star.skipCount > 20 && shared.moved)) {
                refreshStar3D(*this, std::size_t(n), p, units::SkyRadiusF);
                star.drawPosition[0] = p.x();
                star.drawPosition[1] = p.y();
                star.drawPosition[2] = p.z();
                star.skipCount = 0;
                star.visible = IsVisible(p, 1.4f * F);
                if (star.visible)
                    star.brightness = StarBrightnessLookup(star.apparentMagnitude);
            } else {
                ++star.skipCount;
            }
            return;
        }
        if (!star.visible)
            return;
        if (star.apparentMagnitude < Tm || star.skipCount > 20) {
            refreshStar3D(*this, std::size_t(n), p, units::SkyRadiusF);
            star.drawPosition[0] = p.x();
            star.drawPosition[1] = p.y();
            star.drawPosition[2] = p.z();
            star.skipCount = 0;
            if (IsVisible(p, 1.4f * F + shared.extraCone))
                star.brightness = StarBrightnessLookup(star.apparentMagnitude);
            else
                star.visible = false;
        } else {
            ++star.skipCount;
        }
    });
}

void render3D::PlaceStars3D()
{
    UpdateStarBrightnessTable();
    for (std::size_t k = 0; k < Etoiles3D.size(); ++k) {
        QVector3D drawn;
        refreshStar3D(*this, k, drawn, 2.01f);
        DefEtoile3D &e = Etoiles3D[k];
        e.drawPosition[0] = drawn.x();
        e.drawPosition[1] = drawn.y();
        e.drawPosition[2] = drawn.z();
        if (e.apparentMagnitude <= 0.0f)
            e.apparentMagnitude = 0.0f;
        e.brightness = StarBrightnessLookup(e.apparentMagnitude);
    }
}

qint64 render3D::MakeStars3D(qint64 index)
{
    Etoiles3D.clear();
    DefEtoile3D sun;
    sun.hd = 1;
    sun.absoluteMagnitude = 4.83f;
    sun.apparentMagnitude = -26.8f;
    sun.spectral = 'G';
    Etoiles3D.push_back(sun);
    qint64 found = index;
    for (std::size_t k = 0; k < GaiaStarsLevel1.size(); ++k) {
        const DefStarsLevel1 &star = GaiaStarsLevel1[k];
        if (!(star.distance < 5000.0f || star.magnitude <= 6.5f))
            continue;
        // A star without a sound distance (a parallax of 0 or below) is placed at 100 light years.
        const double lightYears = star.distance > 0.0f ? double(star.distance) : 0.0;
        const double c = 0.1 * lightYears + 100.0;
        DefEtoile3D e;
        double p[3];
        SphericalToRectangular(p, star.dec, star.ra, c * 63241.077 * 149.5978707);
        e.x = p[0];
        e.y = p[1];
        e.z = p[2];
        e.absoluteMagnitude = float(star.magnitude + 5.0 - 5.0 * std::log10(c / 3.2616));
        e.apparentMagnitude = star.magnitude;
        e.hd = star.hd;
        e.hip = star.hip;
        e.hr = star.hr;
        e.spectral = star.spectral;
        if (qint64(k) == index)
            found = qint64(Etoiles3D.size());
        Etoiles3D.push_back(e);
    }
    PlaceStars3D();
    return found;
}

void render3D::ClearStars3D()
{
    Etoiles3D.clear();
}

void render3D::AddStarLabel(qint64 index, float opacity, float opacity2)
{
    if (index < 0)
        return;
    QVector3D p;
    std::int64_t hd = 0, hip = 0;
    int bayer = 0, flamsteed = 0;
    if (!Etoiles3D.empty()) {
        if (std::uint64_t(index) >= Etoiles3D.size())
            return;
        const DefEtoile3D &star = Etoiles3D[size_t(index)];
        p = QVector3D(star.drawPosition[0], star.drawPosition[1], star.drawPosition[2]);
        hd = star.hd;
        hip = star.hip;
        bayer = star.bayer;
        flamsteed = star.flamsteed;
    } else {
        if (std::uint64_t(index) >= GaiaStarsLevel1.size())
            return;
        const DefStarsLevel1 &star = GaiaStarsLevel1[size_t(index)];
        p = frameState.toScene(SkyFrame::J2000, star.ra, star.dec, units::SkyRadiusF);
        hd = star.hd;
        hip = star.hip;
    }
    float window[2];
    if (!ProjectToWindow(window, p))
        return;
    QString text;
    int type = SKY_LABEL_HIDDEN;
    switch (StarsNamesLanguage) {
    case 1:
        if (hd != 0) {
            for (const DefNomEtoile &name : StarProperNames) {
                if (name.HD == hd) {
                    text = QObject::tr(name.Nom.toUtf8().constData());
                    type = SKY_LABEL_STAR_NAME;
                    break;
                }
            }
        }
        break;
    case 2:
        if (bayer >= 1) {
            text = QStringLiteral("%1").arg(QChar(char16_t(bayer - 29)));
            type = SKY_LABEL_STAR_BAYER;
        }
        break;
    case 3:
        if (flamsteed != 0) {
            text = QStringLiteral("%1").arg(flamsteed);
            type = SKY_LABEL_STAR_FLAMSTEED;
        }
        break;
    case 4:
        if (hd != 0) {
            text = QObject::tr("HD %1").arg(hd);
            type = SKY_LABEL_STAR_NAME;
        }
        break;
    case 5:
        if (hip != 0) {
            text = QObject::tr("HIP %1").arg(hip);
            type = SKY_LABEL_STAR_NAME;
        }
        break;
    default:
        break;
    }
    if (!SkyLabelShown(type))
        return;
    AddSkyLabel(LabelAt(window[0], window[1], text, type, opacity2, opacity, index));
}

// --- The star batch's fill

void render3D::ResetStarStaging()
{
    starStagingCount = 0;
}

void render3D::StageStarQuad(const QVector3D &centre, float halfWidth, const QVector3D &right,
                             const QVector3D &up, const float colour[4])
{
    WriteStarQuad(starStaging + starStagingCount, centre, halfWidth, right, up, colour);
    starStagingCount += 4;
}

void render3D::LimitStarMagnitudeThreshold(float limit)
{
    if (starMagnitudeThreshold > limit)
        starMagnitudeThreshold = limit;
}
