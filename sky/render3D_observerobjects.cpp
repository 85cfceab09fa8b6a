// Visible objects of the observer view: the Sun, the planets and the Moon as
// small lit globes on their rotation axes, every listed object as a glow of the
// brightness of its magnitude, its sky label, and the Moon's place names.
#include "app/Units.h"
#include "astro/EarthShadow.h"
#include "astro/KindRows.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/ShaderProgram.h"
#include "engine3d/StarBrightness.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/Vector3d.h"
#include "sky/SkyLabelKinds.h"
#include "sky/StarQuads.h"
#include "solarsystem/CelestialBodyRegistry.h"

#include <QObject>

#include <algorithm>
#include <cmath>

namespace
{

// Radius (scene units) of the Moon's direction: in front of the planets on the sky sphere.
constexpr float MoonDirectionRadius = 1.91f;
// Kilometres of one astronomical unit as the globe size formula takes it.
constexpr double GlobeSizeKmPerAU = 299195741.4;
// Mapped place-name points farther than this from the scene origin are on the far side.
constexpr float FarSideDistance = 1.9f;

void colourBytes(quint32 packed, std::uint8_t out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = std::uint8_t((packed >> (8 * i)) & 0xFF);
}

// Colour of the lunar place types 1 and 3 in the observer view (bytes in storage order "00 E1 F0 B4");
// the other types share the space view's colours.
constexpr quint32 ObserverTypeOneThreeColour = 0xB4F0E100u;

// Colour map (slot 0) of a body object, null when the object or its texture is absent.
template <class Body> QOpenGLTexture *colourOf(const Body *body)
{
    return body ? body->textures[0] : nullptr;
}

// What an entry's sky label is chosen from, and the window place the label is offset from.
struct EntryLabelContext {
    const render3D &view;
    std::int32_t n;           // index in the entry kind's list
    const ObjectFacts &facts; // of the entry's record
    float fov;                // rad
    bool trueSizes;           // the Sun and the Moon at their true sizes
    float width;              // pixels, window width
    float x;                  // pixels, window place of the object (the label starts 7 pixels right of it)
    float drop;               // pixels, moved down further (the Moon's name under its disc)
};

// The sky label of a body slot: the Sun, the planets and the Moon always, other slots of more than
// 100 m at narrow fields; the Sun's and the Moon's names beside their enlarged or true discs.
bool bodyLabel(EntryLabelContext &c, SkyLabel &label)
{
    const render3D &view = c.view;
    const std::int32_t n = c.n;
    const float fov = c.fov;
    if (view.PlanetsNames == 0 || !(n <= BodyMoon || (c.facts.diameterKm > 0.1 && fov < 0.05f)))
        return false;
    if ((n == BodySun || n == BodyMoon) && !c.trueSizes) {
        const int factor = n == BodySun ? view.facteur_soleil : view.facteur_lune;
        if (factor != 1)
            label.text += QStringLiteral(" (%1x)").arg(factor);
        const float f = fov > 0.8f ? fov / 0.64f : fov;
        c.x += float(factor) * float(c.facts.apparentSize) / f * 600.0f * c.width / 1900.0f;
    } else if (n == BodySun || n == BodyMoon) {
        // Both at their true sizes: the Sun's name right of its disc, the Moon's under its disc and
        // a line lower, so that the two names never run into one another.
        const float discRadius = float(c.facts.apparentSize) * 0.5f * float(view.HauteurVue) / fov;
        if (n == BodySun) {
            c.x += discRadius;
        } else {
            c.drop = discRadius + 1.5f * float(view.LabelStyles[LABEL_PLANETS_NAMES].size);
        }
    }
    label.keepVisible = n <= BodyMoon;
    return true;
}

bool asteroidLabel(EntryLabelContext &c, SkyLabel &)
{
    return c.view.afficher_asteroides && c.view.calculer_asteroides;
}

bool cometLabel(EntryLabelContext &c, SkyLabel &)
{
    return c.view.afficher_cometes && c.view.calculer_cometes;
}

// Additional objects placed in the scene, but for the moons of Mars and the spacecraft near the Earth.
bool additionalObjectLabel(EntryLabelContext &c, SkyLabel &)
{
    const ObjectFacts &facts = c.facts;
    return c.view.PlanetsNames != 0 && facts.x != 0.0 && facts.name != QLatin1String("Deimos") &&
           facts.name != QLatin1String("Phobos") && facts.name != QLatin1String("Hubble") &&
           facts.name != QLatin1String("Iss");
}

// What the observer view does with each kind it lists: the kind of its sky label (named by the record's
// name) and when the label shows (null: always), whether an object hidden behind a body glows as the
// faintest (magnitude 20), whether the kind keeps no magnitude (it glows as the faintest), and up to which
// index its entries are drawn as globes (-1: none). A kind without a row has no label.
struct ObserverKindRow {
    TYPE kind;
    SkyLabelKind labelType;
    bool (*labelled)(EntryLabelContext &c, SkyLabel &label); // may add to the text and move the label
    bool occultable;
    bool noMagnitude = false;
    int globesUpTo = -1;
};
constexpr ObserverKindRow observerKinds[] = {
    {TYPE_BODY, SKY_LABEL_BODY, bodyLabel, false, false, BodyMoon},
    {TYPE_ASTEROID, SKY_LABEL_ASTEROID, asteroidLabel, false},
    {TYPE_COMET, SKY_LABEL_COMET, cometLabel, false},
    {TYPE_EXOPLANET, SKY_LABEL_EXOPLANET, nullptr, false, true},
    {TYPE_ADDITIONAL_OBJECT, SKY_LABEL_ADDITIONAL, additionalObjectLabel, true},
    {TYPE_ARTIFICIAL_SATELLITE, SKY_LABEL_SATELLITE, nullptr, true},
};
constexpr ObserverKindRow kNoObserverRow{TYPE_NONE, SKY_LABEL_HIDDEN, nullptr, false};

// Each kind's labels are of the label kind whose glyphs carry that kind, drawn by the object label pass.
constexpr bool ObserverLabelKindsAgree()
{
    for (const ObserverKindRow &row : observerKinds) {
        const SkyLabelKindRow &label = SkyLabelKindRowOf(row.labelType);
        if (label.objectKind != row.kind || label.pass != SkyLabelPass::ObjectLabels)
            return false;
    }
    return true;
}
static_assert(ObserverLabelKindsAgree(), "the observer view labels each kind with its own label kind");

// Label colour of an entry, the colour of its kind's label class (of objects under a kilometre for a
// small one); a hidden object is drawn as the faintest (magnitude 20).
quint32 entryLabelColour(const render3D &view, const VisibleObject &entry, const ObjectFacts &facts,
                         float &magnitude)
{
    const ObjectKindRow &kind = objectKind(entry.kind);
    const ObserverKindRow *row = RowOfKind(observerKinds, entry.kind);
    if (row && row->occultable && !view.IsNotOcculted(entry.index, entry.kind))
        magnitude = 20.0f;
    return view.LabelStyles[facts.diameterKm < 1.0 ? kind.smallLabelClass : kind.labelClass].color;
}

// Brightness of the magnitude from the shared table, which the stars are drawn with too. The table ends at
// magnitude 0; brighter than that a body keeps its order (Jupiter, Venus above every star) by the same law
// continued. Its glow is then sized as a star's quad: the same number of pixels anywhere in the window.
float entryBrightness(render3D &view, float magnitude, float fov, const StarQuadFrame &quadFrame,
                      const QVector3D &position)
{
    view.UpdateStarBrightnessTable();
    float brightness = view.StarBrightnessLookup(magnitude);
    if (magnitude < 0.0f)
        brightness *= std::pow(StarContrastBase(view.ContrasteEtoiles, fov), -std::max(magnitude, -6.0f));
    brightness *= StarQuadDepthScale(quadFrame, position);
    return brightness;
}

// The Sun's globe; close to the Moon, its disc marks the stencil: the Moon hides what it covers of it
// (see DrawObserverMoon).
void drawObserverSun(render3D &view, QOpenGLFunctions &gl, const QMatrix4x4 &model, quint8 lod,
                     bool trueSizes, const QVector4D &grey)
{
    if (!view.bodyRegistry->sun)
        return;
    QOpenGLTexture *map = view.bodyRegistry->sun->textures[SunTextures::SunMap];
    if (!map)
        map = view.bodyRegistry->sun->textures[SunTextures::OStar];
    if (!map)
        return;
    if (trueSizes) {
        gl.glEnable(GL_STENCIL_TEST);
        gl.glStencilMask(0xFF);
        gl.glClear(GL_STENCIL_BUFFER_BIT);
        gl.glStencilFunc(GL_ALWAYS, 1, 0xFF);
        gl.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    view.RenderSphere(map, lod, nullptr, nullptr, -1, grey, model, nullptr, false);
    if (trueSizes) {
        gl.glStencilFunc(GL_ALWAYS, 0, 0xFF);
        gl.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        gl.glDisable(GL_STENCIL_TEST);
    }
}

// Globe of body n through its model matrix, lit from light (globe frame).
void drawObserverGlobe(render3D &view, QOpenGLFunctions &gl, int n, const QMatrix4x4 &model,
                       const QVector3D &light, quint8 lod, bool trueSizes)
{
    CelestialBodyRegistry *bodies = view.bodyRegistry;
    view.programSimplePlanets.bind();
    view.BindShadowMap(view.programSimplePlanets, 0);
    view.SetSphereLight(light);
    const QVector4D grey(0.7f, 0.7f, 0.7f, 1.0f);
    QOpenGLTexture *globe = nullptr;
    switch (n) {
    case BodySun:
        drawObserverSun(view, gl, model, lod, trueSizes, grey);
        break;
    case BodyMercury:
    case BodyVenus:
    case BodyMars:
    case BodyJupiter:
    case BodyUranus:
    case BodyNeptune:
    case BodyPluto:
        globe = n == BodyMercury   ? colourOf(bodies->mercury)
                : n == BodyVenus   ? colourOf(bodies->venus)
                : n == BodyMars    ? colourOf(bodies->mars)
                : n == BodyJupiter ? colourOf(bodies->jupiter)
                : n == BodyUranus  ? colourOf(bodies->uranus)
                : n == BodyNeptune ? colourOf(bodies->neptune)
                                   : colourOf(bodies->pluto);
        if (globe)
            view.RenderSimpleSphere(globe, lod, false, n, nullptr, grey, 0.0f, model);
        break;
    case BodySaturn:
        if (bodies->saturn && bodies->saturn->textures[Saturn3D::ColourMap] &&
            bodies->saturn->textures[Saturn3D::RingMap] && view.ringsMesh.vertexArray)
            view.RenderTexturedSphere(n, &model, lod, 0.7f);
        break;
    case BodyMoon:
        view.DrawObserverMoon(view.frameState, model, light, lod, trueSizes);
        break;
    default:
        break;
    }
}

// Globe of bodies 0..10 at position (on a sphere of radius). The Sun and the Moon are drawn larger than
// they are (their scale factors, and more near the horizon), except while they are close together: an
// eclipse or a near miss is shown as it is.
void drawBodyGlobe(render3D &view, QOpenGLFunctions &gl, int n, const QVector3D &position, float radius,
                   float fov, bool trueSizes)
{
    const DefPlanete &body = view.Planete[size_t(n)];
    // Seen from the observer's place, not from the Earth's centre: the Moon high in the sky is nearer
    // by up to an Earth radius, and an eclipse total from there must be drawn total.
    const float s = float(double(radius) / GlobeSizeKmPerAU * (body.Diametre / body.topocentricDistance)) *
                    view.ObserverGlobeEnlargement(n, trueSizes);
    const float k = n == BodySun && !trueSizes    ? float(view.facteur_soleil)
                    : n == BodyMoon && !trueSizes ? float(view.facteur_lune)
                                                  : 1.0f;
    const QMatrix4x4 model = view.ObserverGlobeMatrix(n, position, s);

    // Light: from the body towards the Sun, in the globe's own frame. The Sun's direction (radius 0.1 /
    // distance in AU, 0.1 for the Sun itself) minus the body's direction (radius 1): adding the body's
    // direction instead would light the far side of every planet and of the Sun.
    QVector3D bodyDirection, sunDirection;
    bodyDirection = view.frameState.toScene(SkyFrame::Horizontal, body.Azimut, body.Hauteur, 1.0f);
    const float sunRadius = n == BodySun ? 0.1f : float(0.1 / body.DistanceTerre);
    sunDirection = view.frameState.toScene(SkyFrame::Horizontal, view.Planete[0].Azimut,
                                           view.Planete[0].Hauteur, sunRadius);
    QVector3D light = sunDirection - bodyDirection;
    bool invertible = false;
    const QMatrix4x4 inverse = model.inverted(&invertible);
    if (!invertible)
        view.Trace(QStringLiteral("ERROR: problem with the light matrix!"), 0);
    else
        light = inverse.mapVector(light);
    light.normalize();
    if (n == BodySun)
        light *= 20.0f;

    const float t = k * float(body.DiametreApparent) / fov;
    const quint8 lod = t < 0.02f ? 5 : t < 0.07f ? 4 : t < 0.2f ? 3 : t < 0.45f ? 2 : 1;
    if (t >= 0.001f && view.bodyRegistry)
        drawObserverGlobe(view, gl, n, model, light, lod, trueSizes);
}

// The drawn brightness of the Moon in the Earth's shadow follows its light to this power, as the eye
// adapts to the eclipsed Moon: the 10 magnitudes a total eclipse takes off are drawn as 2.5, deep copper.
constexpr double kDrawnLightExponent = 0.25;
// Steps of the shadow's light handed to the program (u_moonShadowLight), from the axis to the penumbra's
// edge.
constexpr int kShadowSteps = 32;

// Unit direction of the scene for an apparent geocentric ecliptic place of date (rad), without refraction.
QVector3D sceneDirection(render3D &view, double longitude, double latitude)
{
    double ra = 0.0, dec = 0.0, azimuth = 0.0, altitude = 0.0;
    view.EcliptiqueVersEquatorial(ra, dec, longitude, latitude);
    view.EquatorialVersHorizontal(azimuth, altitude, false, view.TempsSideralLocal, ra, dec);
    QVector3D origin, v;
    origin = view.frameState.toScene(SkyFrame::Horizontal, 0.0, 0.0, 0.0f);
    v = view.frameState.toScene(SkyFrame::Horizontal, azimuth, altitude, 1.0f);
    return (v - origin).normalized();
}

// The Earth's shadow on the Moon drawn with model (the program bound): where the shadow's axis lies on
// the disc and the drawn colour at each distance from it; off when the Moon is outside the penumbra.
void setMoonShadow(render3D &view, ShaderProgram &program, const QMatrix4x4 &model)
{
    const earthshadow::EarthShadow shadow = view.MoonInEarthShadow();
    const double reach = shadow.penumbraRadius;
    if (shadow.moonRadius <= 0.0 || shadow.distance >= reach + shadow.moonRadius) {
        program.setUniformValue("u_moonShadow", QVector4D(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    // The axis seen from the Earth's centre against the Moon's centre, in Moon radii, laid across the
    // line of sight of the drawn Moon.
    const DefPlanete &sun = view.Planete[BodySun];
    const DefPlanete &moon = view.Planete[BodyMoon];
    const QVector3D axis = sceneDirection(view, sun.LongitudeEcliptique + units::Pi, -sun.LatitudeEcliptique);
    const QVector3D centre = sceneDirection(view, moon.LongitudeEcliptique, moon.LatitudeEcliptique);
    const QVector3D sight = model.column(3).toVector3D().normalized();
    QVector3D offset = (axis - centre) / float(shadow.moonRadius);
    offset -= QVector3D::dotProduct(offset, sight) * sight;

    QVector3D light[kShadowSteps];
    for (int k = 0; k < kShadowSteps; ++k) {
        const earthshadow::ShadowLight l = earthshadow::LightInShadow(shadow, reach * k / (kShadowSteps - 1));
        const double drawn = std::pow(l.visual, kDrawnLightExponent) / l.visual;
        light[k] = QVector3D(float(std::min(1.0, l.red * drawn)), float(std::min(1.0, l.green * drawn)),
                             float(std::min(1.0, l.blue * drawn)));
    }
    program.setUniformValue("u_moonShadow",
                            QVector4D(offset, float((kShadowSteps - 1) * shadow.moonRadius / reach)));
    program.setUniformValue("u_moonSight", sight);
    program.setUniformValueArray("u_moonShadowLight", light, kShadowSteps);
}

// Sky label of an entry whose place is at window x, y; false when the kind or the settings show none.
bool entryLabel(const render3D &view, const VisibleObject &entry, const ObjectFacts &facts, float fov,
                bool trueSizes, float x, float y, float width, SkyLabel &label)
{
    const ObserverKindRow *row = RowOfKind(observerKinds, entry.kind);
    EntryLabelContext c{view, entry.index, facts, fov, trueSizes, width, x, 0.0f};
    bool labelled = false;
    if (row) {
        label.text = facts.name;
        label.type = row->labelType;
        labelled = !row->labelled || row->labelled(c, label);
    }
    label.x = c.x + render3D::ObjectLabelOffset;
    label.y = y + render3D::ObjectLabelOffset + c.drop;
    return labelled;
}

} // namespace

QMatrix4x4 render3D::ObserverGlobeMatrix(int n, const QVector3D &position, float s)
{
    // The globe's own axes (astro/GlobeAxes.h), W taken when the light seen now left the body (distance in
    // AU for bodies 0 to 10).
    const DefPlanete &body = Planete[size_t(n)];
    GlobeAxes globe;
    AxesGlobeIAU(size_t(n), body.DistanceTerre / LightTimeConstant, globe);

    // Each axis, a J2000 direction, as a direction of the observer's sky in the scene.
    QVector3D origin;
    origin = frameState.toScene(SkyFrame::Horizontal, 0.0, 0.0, 0.0f);
    auto inSky = [&](const Vector3d &v) {
        double ra = std::atan2(v.y, v.x), dec = std::asin(std::clamp(v.z, -1.0, 1.0));
        frameState.convert(SkyFrame::J2000, SkyFrame::EquatorialOfDate, ra, dec);
        double azimuth = 0.0, altitude = 0.0;
        EquatorialVersHorizontal(azimuth, altitude, false, TempsSideralLocal, ra, dec);
        QVector3D out;
        out = frameState.toScene(SkyFrame::Horizontal, azimuth, altitude, 1.0f);
        return (out - origin).normalized();
    };
    const QVector3D x = inSky(globe.west), y = inSky(globe.prime), z = inSky(globe.pole);
    QMatrix4x4 axes(x.x(), y.x(), z.x(), 0.0f, x.y(), y.y(), z.y(), 0.0f, x.z(), y.z(), z.z(), 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f);
    QMatrix4x4 model;
    model.translate(position);
    model.scale(s);
    return model * axes;
}

float render3D::ObserverGlobeEnlargement(int n, bool trueSizes) const
{
    if (trueSizes || (n != BodySun && n != BodyMoon))
        return 1.0f;
    const double altitude = Planete[size_t(n)].Hauteur;
    if (n == BodySun)
        return float(facteur_soleil) * (altitude > 0.2   ? 1.0f
                                        : altitude < 0.0 ? 1.2f
                                                         : float(0.2 - altitude + 1.0));
    return float(facteur_lune) * (altitude > 0.3   ? 1.0f
                                  : altitude < 0.0 ? 1.3f
                                                   : float(0.3 - altitude + 1.0));
}

bool render3D::SunAndMoonAtTrueSizes() const
{
    return Planetarium && SeparationSoleilLune < SunMoonTrueSizeSeparation;
}

void render3D::DrawObserverMoon(const FrameState &frame, const QMatrix4x4 &model, const QVector3D &light,
                                quint8 lod, bool overSun)
{
    if (!bodyRegistry || !bodyRegistry->moon)
        return;
    Moon3D &moon = *bodyRegistry->moon;
    QOpenGLTexture *colour = moon.textures[Moon3D::ColourMap];
    if (!colour)
        return;
    programPlanets.bind();
    BindShadowMap(programPlanets, 0);
    setMoonShadow(*this, programPlanets, model);
    const float exposure = std::clamp(frame.fieldOfView / 0.2f * 1.3f, 0.8f, 1.3f);
    glEnable(GL_BLEND);
    RenderBumpMapping(colour, moon.textures[Moon3D::BumpMap], moon.textures[Moon3D::SpareMap], nullptr,
                      nullptr, exposure, 0.8f * BumpMapping, light, lod, model, BodyMoon, nullptr);
    if (TexturesHR)
        RenderPlanet(BodyMoon, nullptr, light, exposure, 0.8f * BumpMapping, 0.04f * TessellationElevation,
                     model);
    glDisable(GL_BLEND);
    // Over the Sun's disc (marked in the stencil when the Sun was drawn) the Moon is opaque: its
    // unlit side, which the sky shows through elsewhere, hides the Sun and the Sun's glow.
    if (overSun) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        RenderBumpMapping(colour, moon.textures[Moon3D::BumpMap], moon.textures[Moon3D::SpareMap], nullptr,
                          nullptr, exposure, 0.8f * BumpMapping, light, lod, model, BodyMoon, nullptr);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glDisable(GL_STENCIL_TEST);
    }
    // The other bodies drawn with the program are outside the shadow.
    programPlanets.bind();
    programPlanets.setUniformValue("u_moonShadow", QVector4D(0.0f, 0.0f, 0.0f, 0.0f));
    DrawLunarPlaceNames(frame, model);
}

void render3D::DrawLunarPlaceNames(const FrameState &frame, const QMatrix4x4 &model)
{
    if (PlanetsNames != 2 || frame.fieldOfView > 0.005f)
        return;
    const quint32 defaultColour = LabelStyles[LABEL_PLANETS_NAMES].color;
    for (const DefSurfaceLocation &place : SurfaceLocations) {
        const float b = place.latitude, l = place.longitude;
        const QVector3D local(std::sin(-l) * std::cos(b), std::cos(l) * std::cos(b), std::sin(b));
        const QVector3D p = model.map(local);
        if (p.length() > FarSideDistance || !IsVisible(p, frame.fieldOfView))
            continue;
        const quint32 colour = SurfacePlaceColour(place.type, defaultColour, ObserverTypeOneThreeColour);
        const QVector3D ndc = frame.mvp.map(p);
        const float x = (1.0f + ndc.x()) * 0.5f * float(frame.width);
        const float y = (1.0f - ndc.y()) * 0.5f * float(frame.height);
        DrawText(place.name, colour, TEXT_PLANETS_NAMES, TYPE_NONE, 0, x + 7.0f, y + 7.0f, 0, 0, 0, 1.0f,
                 false);
    }
}

void render3D::DrawVisibleObjects(const FrameState &frame, const std::vector<VisibleObject> &list,
                                  qint64 count)
{
    QOpenGLFunctions &gl = *this;
    const float fov = frame.fieldOfView;
    const float width = float(frame.width), height = float(frame.height);
    const StarQuadFrame quadFrame =
        StarQuadFrameOf(sceneCamera.eye, sceneCamera.forward, sceneCamera.fov, frame.height);
    for (qint64 k = 0; k < count && size_t(k) < list.size(); ++k) {
        const VisibleObject &entry = list[size_t(k)];
        const std::int32_t n = entry.index;
        // Only the kinds with a horizontal place are drawn here.
        const ObjectFacts facts = ObjectOfKind(entry.kind, n);
        if (!facts.found || !facts.horizontal)
            continue;
        const ObserverKindRow &row = RowOfKindOr(observerKinds, entry.kind, kNoObserverRow);
        const float radius =
            ObjectRef{entry.kind, n}.names(TYPE_BODY, BodyMoon) ? MoonDirectionRadius : units::SkyRadiusF;
        QVector3D position;
        position = frame.toScene(SkyFrame::Horizontal, facts.azimuth, facts.altitude, radius);
        float magnitude = row.noMagnitude ? 20.0f : float(facts.magnitude);
        const quint32 labelColour = entryLabelColour(*this, entry, facts, magnitude);
        float brightness = entryBrightness(*this, magnitude, fov, quadFrame, position);

        const bool trueSizes = SunAndMoonAtTrueSizes();
        if (n <= row.globesUpTo)
            drawBodyGlobe(*this, gl, n, position, radius, fov, trueSizes);

        // Label.
        const QVector3D ndc = frame.mvp.map(position);
        const float x = (1.0f + ndc.x()) * 0.5f * width;
        const float y = (1.0f - ndc.y()) * 0.5f * height;
        SkyLabel label;
        if (entryLabel(*this, entry, facts, fov, trueSizes, x, y, width, label)) {
            label.alpha = 1.0f;
            label.colourScale = 1.0f;
            label.rotation = 0.0f;
            label.objectIndex = n;
            colourBytes(labelColour, label.colour);
            AddSkyLabel(label);
        }

        // Glow.
        BindBasicProgram();
        DrawBodyHalo(frame, n, entry.kind, &brightness, &position, 1.0f);
    }
}
