// Glow sprites of the space view: point-like objects (bodies, the Sun, the nearby
// star, asteroids, comets, additional objects, artificial satellites) drawn as a
// camera-facing quad whose size follows the magnitude and whose opacity fades as
// the object grows on the screen, handing over to the 3D drawing when it is near.
#include "app/Units.h"
#include "astro/ComputedKinds.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/SpaceViewKinds.h"

#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>

namespace
{

// Colour of the nearby star's glow by spectral class: O, B, A, F, G, K, M, any other.
struct SpectralGlowColour {
    char letter;
    float r, g, b;
};
constexpr SpectralGlowColour spectralGlowColours[] = {
    {'O', 0.70f, 0.69f, 1.00f}, {'B', 0.76f, 0.75f, 1.00f},  {'A', 0.78f, 0.77f, 0.88f},
    {'F', 0.80f, 0.73f, 0.72f}, {'G', 0.82f, 0.86f, 0.73f},  {'K', 0.90f, 0.69f, 0.61f},
    {'M', 0.90f, 0.64f, 0.64f}, {'\0', 0.80f, 0.80f, 0.80f},
};

// The entry's record is the Sun's or the chosen star's body slot (drawn as a sphere or a model).
bool isStarSlot(const VisibleObject &entry)
{
    const ObjectRef record{objectKind(entry.kind).recordKind, entry.index};
    return record.names(TYPE_BODY, BodySun) || record.names(TYPE_BODY, BodyChosenStar);
}

// A body slot's glow: the Sun and the star their own glows; with fromMagnitude a body with a magnitude,
// the Moon aside, from its magnitude.
render3D::SpaceGlowSource slotGlow(const render3D &view, const VisibleObject &entry, const ObjectFacts &facts,
                                   bool fromMagnitude)
{
    render3D::SpaceGlowSource glow;
    glow.apparentSize = float(facts.apparentSize);
    glow.magnitude = float(facts.magnitude);
    if (entry.index == BodySun)
        glow.source = 2;
    else if (entry.index == BodyChosenStar)
        glow.source = 3;
    else if (fromMagnitude && entry.index != BodyMoon &&
             view.Planete[size_t(entry.index)].MagnitudeAbsolue != 100.0f)
        glow.source = 1;
    return glow;
}

} // namespace

int render3D::SpaceGlowTableEntry(float magnitude)
{
    if (magnitude <= 0.0f)
        return 0;
    const int j = int(magnitude + magnitude + 0.5f);
    return j > 59 ? -1 : j;
}

float render3D::SpaceGlowSizeFromMagnitude(const std::array<float, 60> &table, float magnitude,
                                           double sceneLength)
{
    const int j = SpaceGlowTableEntry(magnitude);
    if (j < 0)
        return 0.0f;
    return table[size_t(j)] * float(sceneLength);
}

float render3D::SunGlowSize(float sunDistance)
{
    return 400.0f / std::sqrt(sunDistance) + 1.182f * sunDistance / 1000000.0f;
}

float render3D::NearbyStarGlowSize(float starDistance)
{
    return 400.0f / std::sqrt(starDistance);
}

float render3D::SpaceGlowOpacity(bool star, float apparentSize)
{
    return star ? 1.0f / (10.0f * apparentSize) : 1.0f - 100.0f * apparentSize;
}

QVector4D render3D::NearbyStarGlowColour(char spectralLetter, float contrast, float opacity)
{
    const char upper = char(std::toupper(static_cast<unsigned char>(spectralLetter)));
    const SpectralGlowColour *row = spectralGlowColours;
    while (row->letter != '\0' && row->letter != upper)
        ++row;
    const float r = row->r - (1.0f - row->r) * contrast;
    const float g = row->g - (1.0f - row->g) * contrast;
    const float b = row->b - (1.0f - row->b) * contrast;
    // The contrast stretches the colour away from white; the factor keeps the sum of the components.
    const float sum = r + g + b;
    const float f = sum != 0.0f ? (row->r + row->g + row->b) / sum : 1.0f;
    return QVector4D(r * f * opacity, g * f * opacity, b * f * opacity, opacity);
}

char render3D::NearbyStarSpectralLetter() const
{
    if (computedkinds::Of(locked.kind).stars3D && locked.index >= 0 &&
        size_t(locked.index) < Etoiles3D.size())
        return Etoiles3D[size_t(locked.index)].spectral;
    return ' ';
}

namespace spaceviewkinds
{

// A body drawn as a sphere: the Sun and the star their own glows, a body with a magnitude, the Moon
// aside, from its magnitude.
render3D::SpaceGlowSource BodyGlow(const render3D &view, const VisibleObject &entry, const ObjectFacts &facts)
{
    return slotGlow(view, entry, facts, true);
}

// A body slot drawn with its moon shape model: the glows of the Sun and the star only.
render3D::SpaceGlowSource ShapedMoonGlow(const render3D &view, const VisibleObject &entry,
                                         const ObjectFacts &facts)
{
    return slotGlow(view, entry, facts, false);
}

// Asteroids and comets glow from their magnitudes.
render3D::SpaceGlowSource SmallBodyGlow(const render3D &, const VisibleObject &, const ObjectFacts &facts)
{
    return {1, float(facts.magnitude), float(facts.apparentSize)};
}

// Objects under a kilometre have no usable magnitude: they glow as a faint point.
render3D::SpaceGlowSource AdditionalObjectGlow(const render3D &, const VisibleObject &,
                                               const ObjectFacts &facts)
{
    return {1, facts.diameterKm < 1.0 ? 20.0f : float(facts.magnitude), float(facts.apparentSize)};
}

render3D::SpaceGlowSource SatelliteGlow(const render3D &, const VisibleObject &, const ObjectFacts &facts)
{
    return {1, 20.0f, float(facts.apparentSize)};
}

} // namespace spaceviewkinds

render3D::SpaceGlowSource render3D::SpaceGlowSourceFor(const VisibleObject &entry) const
{
    // The magnitude and apparent size of the entry's record (a shaped moon is a body slot).
    const ObjectFacts facts = ObjectOfKind(objectKind(entry.kind).recordKind, entry.index);
    const spaceviewkinds::Glow glow = spaceviewkinds::Of(entry.kind).glow;
    if (!facts.found || !glow)
        return SpaceGlowSource{};
    // The kind's row chooses the glow source and the magnitude it glows with (from the facts above).
    return glow(*this, entry, facts);
}

void render3D::DrawSpaceViewGlow(const FrameState &frame, const VisibleObject &entry,
                                 SpaceViewPlacement &place)
{
    const SpaceGlowSource glow = SpaceGlowSourceFor(entry);
    if (glow.source == 0)
        return;
    double *C = place.scenePosition;
    const double length = Vec3dLength(C);
    const float a = glow.apparentSize;

    // Size and opacity.
    float s = 0.0f, i = 0.0f;
    bool depthTested = false;
    if (glow.source == 1) {
        UpdateStarBrightnessTable();
        s = SpaceGlowSizeFromMagnitude(starBrightnessTable, glow.magnitude, length);
        i = SpaceGlowOpacity(false, a);
    } else {
        if (a == 0.0f)
            return;
        s = glow.source == 2 ? SunGlowSize(float(Planete[BodySun].DistanceObservateur))
                             : NearbyStarGlowSize(float(Planete[BodyChosenStar].DistanceObservateur));
        i = SpaceGlowOpacity(true, a);
        // A disc larger than 0.002 rad: nearer objects hide the glow.
        depthTested = i < 50.0f;
    }

    // Too small, transparent or without its textures: no glow. A star at distance 0 (not yet
    // placed) would give an endless sprite: no glow either.
    if (s < 0.05f || !std::isfinite(s))
        return;
    i = std::min(i, 1.0f);
    if (!(i > 0.0f) || !(s > 0.0f) || !starPictureTexture || !haloTexture)
        return;
    if (depthTested)
        glEnable(GL_DEPTH_TEST);

    // Blending and texture.
    const auto setBlending = [this] {
        glEnable(GL_BLEND);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    };
    setBlending();
    programBasic.bind();
    const bool star = isStarSlot(entry);
    glActiveTexture(GL_TEXTURE0);
    (star ? haloTexture : starPictureTexture)->bind();

    // The glow sits on the sky sphere in the entry's direction; the label follows it there.
    double P[3] = {0.0, 0.0, 0.0};
    if (length > 0.0)
        for (int k = 0; k < 3; ++k)
            P[k] = C[k] / length * units::SkyRadius;
    std::copy(P, P + 3, C);
    const QVector3D at{float(P[0]), float(P[1]), float(P[2])};

    // The quad.
    QMatrix4x4 M;
    M.translate(at);
    M.scale(s);
    M = M * frame.inverseView;
    programBasic.setUniformValue("mvp_matrix", frame.mvp);
    programBasic.setUniformValue("mat", M);
    QVector4D diffuse(i, i, i, i);
    // Per kind and slot: the glow colour of Mars and of the chosen star (no fact read).
    const ObjectRef glowing{entry.kind, entry.index};
    if (glowing.names(TYPE_BODY, BodyMars))
        diffuse = QVector4D(i, 0.45f * i, 0.4f * i, 1.0f);
    else if (glowing.names(TYPE_BODY, BodyChosenStar))
        diffuse = NearbyStarGlowColour(NearbyStarSpectralLetter(), ContrasteCouleursEtoiles, i);
    programBasic.setUniformValue("v_diffuse", diffuse);
    glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);

    // The wider second halo of the Sun and the nearby star.
    if (star && halo2Texture) {
        glDisable(GL_DEPTH_TEST);
        setBlending();
        BindBasicProgram();
        glActiveTexture(GL_TEXTURE0);
        halo2Texture->bind();
        QMatrix4x4 wide;
        wide.translate(at);
        wide.scale(2.0f * s);
        wide = wide * frame.inverseView;
        programBasic.setUniformValue("mvp_matrix", frame.mvp);
        programBasic.setUniformValue("mat", wide);
        const float h = std::max(0.0f, i - 0.7f);
        programBasic.setUniformValue("v_diffuse", QVector4D(h, h, h, h));
        glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
    }

    glDisable(GL_BLEND);
}
