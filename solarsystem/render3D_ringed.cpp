// Saturn with its rings in the observer view (the ring drawn in two halves
// around the globe, without depth test), the glow sprites of the Sun, the
// Moon, the planets, moons, asteroids and comets, and the ring attribute
// layout.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/StarBrightness.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/OccluderTable.h"
#include "solarsystem/SavedGLState.h"
#include "solarsystem/SpaceViewKinds.h"
#include "solarsystem/SurfaceVertexAttributes.h"

#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

namespace
{

// Indices of the two ring halves: 70 quads (181.3 degrees of the 140-step ring, step 360/139) behind
// the globe, then 69 quads (178.7 degrees) in front after a further turn of 178.7 degrees.
constexpr int kRingRearIndices = 142;
constexpr int kRingFrontIndices = 140;
constexpr float kRingFrontTurn = 178.7f; // degrees
constexpr float kRingScale = 2.27f;      // outer ring radius in globe radii
constexpr float kRingGrey = 0.5f;        // "v_diffuse" grey of the ring

// Binds the ring's vertex buffer and, when that worked, its index buffer; true when both are bound.
bool bindRingBuffers(const MeshHandles &rings)
{
    if (!rings.vertexBuffer || !rings.vertexBuffer->bind())
        return false;
    return rings.indexBuffer && rings.indexBuffer->bind();
}

} // namespace

void render3D::SetRingVertexAttributes()
{
    const auto &attributes = SurfaceVertexAttributes;
    constexpr int stride = int(sizeof(SurfaceVertex));
    for (GLuint location = 0; location < 6; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attributes[location].components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void *>(qintptr(attributes[location].offset)));
    }
    SetSurfaceAttributes(programRings, 4);
}

void render3D::RenderTexturedSphere(int n, const QMatrix4x4 *model, quint8 lod, float brightness)
{
    // The body record first: an index outside the table throws before any state is changed.
    const DefPlanete &body = Planete.at(size_t(n));
    Saturn3D *saturn = bodyRegistry ? bodyRegistry->saturn : nullptr;
    if (!saturn || !model)
        return;
    QOpenGLTexture *globe = saturn->textures[Saturn3D::ColourMap];
    QOpenGLTexture *ring = saturn->textures[Saturn3D::RingMap];

    const SavedGLStateGuard saved;
    glDisable(GL_DEPTH_TEST);
    auto ringBlend = [this] {
        glEnable(GL_BLEND);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    };
    auto drawRingPart = [this, ring](int indices) {
        SetRingVertexAttributes();
        glActiveTexture(GL_TEXTURE0);
        if (ring)
            ring->bind();
        glDisable(GL_CULL_FACE);
        glDrawElements(GLenum(primitiveMode), indices, GL_UNSIGNED_SHORT, nullptr);
        glEnable(GL_CULL_FACE);
    };
    const QVector4D screenFactors(sceneLuminosity, nightModeFactor, 0, 0);

    // The ring split follows the planet's rotation and its place on its orbit.
    QMatrix4x4 ringMatrix = *model;
    ringMatrix.scale(kRingScale);
    ringMatrix.rotate(float(body.MeridienOrigine + 2.36 - body.LongitudeHelio) * units::RadiansToDegreesF, 0,
                      0, -1);
    ringMatrix.rotate(180.0f, 0, -1, 0);

    // Rear half.
    ringBlend();
    programRings.bind();
    SetOccluderUniforms(programRings, -1, OccluderModeBody);
    if (ringsMesh.vertexArray)
        ringsMesh.vertexArray->bind();
    if (bindRingBuffers(ringsMesh)) {
        programRings.setUniformValue("mvp_matrix", mvpMatrix);
        programRings.setUniformValue("mat", ringMatrix);
        programRings.setUniformValue("v_diffuse", QVector4D(kRingGrey, kRingGrey, kRingGrey, 1.0f));
        programRings.setUniformValue("params2", screenFactors);
        drawRingPart(kRingRearIndices);
    }

    // Globe over it, lit as the other planets of the observer view (the cloud-shell lighting is the
    // Earth's cloud layer's: unshaded and at full light, it drew the globe white).
    glDisable(GL_BLEND);
    programSimplePlanets.bind();
    BindShadowMap(programSimplePlanets, 0);
    RenderSimpleSphere(globe, lod, false, -1, nullptr, QVector4D(brightness, brightness, brightness, 1.0f),
                       0.0f, *model);

    // Front half, over the globe.
    programRings.bind();
    if (ringsMesh.vertexArray)
        ringsMesh.vertexArray->bind();
    ringBlend();
    if (bindRingBuffers(ringsMesh)) {
        ringMatrix.rotate(kRingFrontTurn, 0, 0, -1);
        programRings.setUniformValue("mvp_matrix", mvpMatrix);
        programRings.setUniformValue("v_diffuse", QVector4D(kRingGrey, kRingGrey, kRingGrey, 1.0f));
        programRings.setUniformValue("params2", screenFactors);
        programRings.setUniformValue("texturePrincipale", 0);
        programRings.setUniformValue("mat", ringMatrix);
        drawRingPart(kRingFrontIndices);
    }

    glDisable(GL_DEPTH_TEST);
    if (ringsMesh.vertexArray)
        ringsMesh.vertexArray->release();
    programSimplePlanets.bind();
    BindShadowMap(programSimplePlanets, 0);
    glDisable(GL_BLEND);
}

bool render3D::keepToAPoint(float quadFactor, float &size, float &alpha, const QVector3D &position) const
{
    // The half width the sprite would have on the window: that of a sprite of size 1 there (from its
    // centre and the end of its first axis), times the size.
    QMatrix4x4 sprite;
    sprite.translate(position);
    sprite.scale(quadFactor);
    sprite = sprite * sceneCamera.inverseView;
    float centre[2], edge[2];
    if (!ProjectToWindow(centre, sprite.map(QVector3D())) ||
        !ProjectToWindow(edge, sprite.map(QVector3D(kUnitQuadHalfWidth, 0.0f, 0.0f))))
        return true;
    const float pixels = std::hypot(edge[0] - centre[0], edge[1] - centre[1]) * size;
    if (!(pixels > 0.0f) || pixels >= kStarHalfWidthMinPixels)
        return true;
    // Widened to the smallest quad, its light spread over it: as a star of the same brightness.
    const float kept = (pixels / kStarHalfWidthMinPixels) * (pixels / kStarHalfWidthMinPixels);
    size *= kStarHalfWidthMinPixels / pixels;
    alpha *= kept;
    return alpha >= kStarFaintestDrawn;
}

void render3D::BodyHaloSizeAndBrightness(qint64 n, float scale, float &s, float &b) const
{
    const DefPlanete &record = Planete.at(size_t(n));
    const bool sun = n == BodySun;
    const bool moon = n == BodyMoon;
    if (sun) {
        s = (float(facteur_soleil) / 5.0f + 0.8f) * scale * 20.0f;
        if (GradientSky)
            s *= 1.3f;
        // A solar eclipse: the glow shrinks with the Sun-Moon distance (degrees).
        const double distance = SeparationSoleilLune;
        if (distance < 0.1 && Planete[0].Hauteur > 0.0) {
            const double shrink = double(0.38f);
            s = float(double(s) - (distance < 0.001 ? 1000.0 * shrink : shrink / distance));
        }
        if (cielnuageux)
            s /= 1.5f;
        b = 255.0f;
    } else if (moon) {
        s = std::fabs(record.Phase) * scale * 200.0f;
        if (GradientSky)
            s *= 1.3f;
        if (cielnuageux)
            s /= 1.5f;
        // The eclipsed Moon's glow keeps the share of its light the Earth's shadow leaves.
        b = std::fabs(record.Phase) * 20.0f * float(MoonLightInShadow);
    } else {
        const float m = record.Magnitude;
        b = m < -4.0f ? 255.0f : m < -3.0f ? 230.0f : m < -2.0f ? 210.0f : m < -1.0f ? 200.0f : 170.0f;
    }
}

void render3D::DrawHaloQuad(qint64 n, bool body, float s, float alpha, const QVector3D &position)
{
    const bool sun = body && n == BodySun;
    const bool moon = body && n == BodyMoon;
    QOpenGLTexture *texture = sun ? haloTexture : starPictureTexture;
    float c = 1.0f; // quad size factor
    if (sun || moon) {
        const double h = Planete[sun ? BodySun : BodyMoon].Hauteur;
        const float top = sun ? 1.12f : 2.0f;
        c = h > 0.2 ? top : h < 0.0 ? 0.4f * top : float(3.0 * h + 0.4) * top;
    }
    QMatrix4x4 matrix;
    matrix.translate(position);
    matrix.scale(c * s);
    matrix = matrix * sceneCamera.inverseView;
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("mat", matrix);

    const float red = std::clamp(alpha * (c + 0.4f), 0.0f, 1.0f);
    const float greenBlue = std::clamp((c - 0.3f) * alpha, 0.0f, 1.0f);
    QVector4D diffuse(alpha, alpha, alpha, 1.0f);
    if (sun)
        diffuse = QVector4D(red * alpha, greenBlue * alpha, greenBlue * alpha, 1.0f);
    else if (body && n == BodyMars)
        diffuse = QVector4D(alpha, 0.65f * alpha, 0.6f * alpha, 1.0f); // Mars glows orange
    programBasic.setUniformValue("v_diffuse", diffuse);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    if (texture)
        texture->bind();
    glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
    if (sun && halo2Texture) {
        const float f = std::max(0.0f, alpha - 0.6f);
        halo2Texture->bind();
        programBasic.setUniformValue("v_diffuse", QVector4D(red * f, greenBlue * f, greenBlue * f, 1.0f));
        glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
    }
}

void render3D::DrawBodyHalo(const FrameState &frame, qint64 n, TYPE kind, float *size,
                            const QVector3D *position, float scale)
{
    if (!size || !position)
        return;
    const SavedGLStateGuard saved;
    glEnable(GL_BLEND);

    float s = *size; // sprite size, scene units
    float b = 0.0f;  // base brightness, 0..255
    float alpha = 0.0f;
    bool draw = false;
    bool brightnessRule = false;    // the size and alpha follow the brightness rule
    bool keptToAPoint = false;      // no narrower than a star's smallest quad, its light kept
    bool unknownBrightness = false; // a satellite without a standard magnitude: the smallest point, undimmed
    const spaceviewkinds::Row &row = spaceviewkinds::Of(kind);
    const bool body = row.slotHalo;
    if (body) {
        BodyHaloSizeAndBrightness(n, scale, s, b);
        brightnessRule = true;
    } else if (row.pointHalo) {
        // A point of light sized by its magnitude's brightness, kept to a star's smallest quad below.
        s *= 0.5f;
        alpha = 0.7f;
        draw = s > 0.0f;
        keptToAPoint = true;
        if (row.haloOfStandardMagnitude) {
            // Without a standard magnitude there is no brightness to give it: above the horizon, while no
            // body hides it and the Earth does not shadow it (IsNotOcculted, the observer view's line to
            // the Sun), a point of the smallest size at the glow's own light.
            const DefSatellites &satellite = Satellites.at(size_t(n));
            if (!(satellite.standardMagnitude < 20.0f)) {
                unknownBrightness = true;
                s = 1e-6f; // widened to the smallest point below
                draw = satellite.altitude > 0.0 && IsNotOcculted(n, kind);
            }
        }
    } else {
        s = 0.0f;
    }

    if (brightnessRule) {
        if (s < 0.0f)
            s = 0.0f;
        const float faded = frame.fieldOfView < 0.001f ? b - 10000.0f : b - 10.0f / frame.fieldOfView;
        if (body && n > BodyMoon) {
            s /= 7.5f;
        }
        if (body && n > BodyMoon && faded < 200.0f) {
            // Dim moons keep a glow of 200/255.
            alpha = 200.0f / 255.0f;
            draw = s > 0.0f;
        } else if (faded > 255.0f) {
            alpha = 1.0f;
            draw = s > 0.0f;
        } else if (faded >= 0.0f) {
            alpha = faded / 255.0f;
            draw = s > 0.0f && alpha > 0.02f;
        }
    }

    if (draw && keptToAPoint) {
        const float light = alpha;
        draw = keepToAPoint(1.0f, s, alpha, *position) || unknownBrightness;
        if (unknownBrightness)
            alpha = light;
    }
    if (draw)
        DrawHaloQuad(n, body, s, alpha, *position);

    *size = draw ? s : 0.0f;
    glDisable(GL_BLEND);
}
