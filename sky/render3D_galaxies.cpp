// The galaxy catalogue of navigation 3D: each galaxy as a textured quad
// turned to its own orientation, elliptical and irregular galaxies as a
// bundle of crossed quads, every galaxy as a tinted sprite in false colours,
// and the galaxies' name labels.
#include "app/Units.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/render3D.h"
#include "sky/SkyLabelKinds.h"

#include <QOpenGLTexture>
#include <QQuaternion>

#include <algorithm>
#include <cmath>

namespace
{

// Scene distance beyond which spiral galaxies and false-colour sprites are drawn.
constexpr double kFarGalaxy = 1e13;
// Largest colour value of a drawn galaxy.
constexpr double kLargestColourValue = 8000.0;

} // namespace

bool render3D::ObjectDirection(qint64 n, QVector3D &out, float radius)
{
    if (n < 0 || std::size_t(n) >= CosmicFlows.size()) {
        out = QVector3D(0, 0, 0);
        return false;
    }
    const DefGalaxy &galaxy = CosmicFlows[std::size_t(n)];
    const double v[3] = {galaxy.x - PositionObservateur[0], galaxy.y - PositionObservateur[1],
                         galaxy.z - PositionObservateur[2]};
    out = QVector3D(float(v[0]), float(v[1]), float(v[2]));
    SetGalaxyCameraDistance(std::size_t(n), std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    out = out.normalized() * radius;
    return true;
}

void render3D::AddGalaxyLabel(qint64 n)
{
    if (n < 0 || std::size_t(n) >= CosmicFlows.size())
        return;
    const DefGalaxy &galaxy = CosmicFlows[std::size_t(n)];
    const QVector3D point(float(galaxy.x - PositionObservateur[0]), float(galaxy.y - PositionObservateur[1]),
                          float(galaxy.z - PositionObservateur[2]));
    float window[2];
    if (!ProjectToWindow(window, point))
        return;
    AddSkyLabel(LabelAt(window[0], window[1], galaxy.name, SKY_LABEL_GALAXY, 0.7f, 1.0f, n));
}

void render3D::DrawGalaxies3D(const FrameState &frame)
{
    glDisable(GL_CULL_FACE);
    programBasic.setUniformValue("mvp_matrix", frame.mvp);
    if (CosmicFlows.empty()) {
        glEnable(GL_CULL_FACE);
        return;
    }

    bool falseColour = GalaxiesFalseColors;
    if (falseColour) {
        if (starPictureTexture)
            starPictureTexture->bind();
    } else if (objectKind(locked.kind).falseColoursWhenFar) {
        const ObjectFacts lock = ObjectOfKind(locked.kind, locked.index);
        falseColour = lock.found && lock.distance > kFarGalaxy;
    }

    for (std::size_t i = 0; i < CosmicFlows.size(); ++i) {
        DefGalaxy &galaxy = CosmicFlows[i];
        if ((journeyPending != -1 && galaxy.drawn == 0) || galaxy.velocity > kLargestColourValue)
            continue;
        const double d = galaxy.cameraDistance;
        const float s =
            d == 0.0 ? 0.35f : float(std::max(0.35, units::SkyRadius / d * double(galaxy.drawnSize) * 136.0));
        if (!(s > starBrightnessThreshold || falseColour))
            continue;
        QVector3D p;
        ObjectDirection(qint64(i), p, units::SkyRadiusF);
        if (!IsVisible(p, 1.4f * frame.fieldOfView))
            continue;

        const bool isE = galaxy.textureClass == QLatin1String("E");
        const bool isI = galaxy.textureClass == QLatin1String("I");
        const bool tinted = falseColour && !isE && !isI;
        if (tinted)
            DrawFalseColourGalaxy(frame, galaxy, p, s, d);
        else if (isE || isI || d > kFarGalaxy)
            DrawGalaxyPicture(galaxy, p, s, d, isE || isI);

        if (galaxy.name == QLatin1String("Milky way"))
            AddGalaxyLabel(qint64(i));
        if (NomsObjetsCielProfond && d < kFarGalaxy)
            AddGalaxyLabel(qint64(i));
    }
    glEnable(GL_CULL_FACE);
}

// One galaxy quad placed by model, in the basic program's state of the pass.
void render3D::DrawGalaxyQuad(const QMatrix4x4 &model)
{
    programBasic.setUniformValue("mat", model);
    glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
}

// Texture of a morphological class; a class without its picture falls to the Sb picture, and
// without that the texture bound before stays.
QOpenGLTexture *render3D::GalaxyClassTexture(const QString &type) const
{
    const std::pair<const char *, QOpenGLTexture *> table[] = {
        {"E", starPictureTexture}, {"I", galaxyTextureI},    {"Sa", galaxyTextureSa},
        {"Sb", galaxyTextureSb},   {"Sc", galaxyTextureSc},  {"SBa", galaxyTextureSBa},
        {"SBb", galaxyTextureSBb}, {"SBc", galaxyTextureSBc}};
    for (const auto &[name, texture] : table)
        if (texture && type == QLatin1String(name))
            return texture;
    return galaxyTextureSb;
}

// A galaxy in false colours: beyond the far distance, a sprite at p (size s) tinted by its velocity (d:
// the camera distance the pass sized it by, scene units).
void render3D::DrawFalseColourGalaxy(const FrameState &frame, const DefGalaxy &galaxy, const QVector3D &p,
                                     float s, double d)
{
    if (d > kFarGalaxy) {
        const float f = float(std::min(1.0, std::abs(galaxy.velocity) / 4000.0));
        const QVector3D tint(1.0f - f, 0.25f + 0.5f * f, f);
        if (starPictureTexture)
            starPictureTexture->bind();
        QMatrix4x4 model;
        model.translate(p);
        model.scale(0.8f * s);
        model = model * frame.inverseView;
        programBasic.setUniformValue("v_diffuse", QVector4D(0.9f * tint, 0.9f));
        DrawGalaxyQuad(model);
    }
}

// A galaxy's picture at p (size s) turned to its own orientation, fading with its distance d (the camera
// distance the pass sized it by, scene units); crossed: an elliptical or irregular galaxy, drawn as a
// bundle of crossed quads.
void render3D::DrawGalaxyPicture(const DefGalaxy &galaxy, const QVector3D &p, float s, double d, bool crossed)
{
    const float a = float(std::min(0.6, 100.0 * std::pow(4e12 / d, 2.8)));
    if (a > 0.1f) {
        const QVector3D v = QVector3D(float(galaxy.x), float(galaxy.y), float(galaxy.z)).normalized();
        const QQuaternion q1 =
            QQuaternion::fromAxisAndAngle(v, galaxy.orientation1 * units::RadiansToDegreesF);
        const QQuaternion q2 = QQuaternion::fromAxisAndAngle(QVector3D::crossProduct(v, QVector3D(0, 0, 1)),
                                                             -galaxy.orientation2 * units::RadiansToDegreesF);
        const QQuaternion q = q1 * q2;
        if (QOpenGLTexture *texture = GalaxyClassTexture(galaxy.textureClass))
            texture->bind();
        if (crossed) {
            programBasic.setUniformValue("v_diffuse", QVector4D(0.2f * a, 0.2f * a, 0.2f * a, 0.35f * a));
            for (const QVector3D &axis : {QVector3D(0, 0, 1), QVector3D(1, 0, 0)}) {
                for (int k = 0; k < 9; ++k) {
                    QMatrix4x4 model;
                    model.translate(p);
                    model.rotate(q * QQuaternion::fromAxisAndAngle(axis, 20.0f * float(k)));
                    model.scale(s);
                    DrawGalaxyQuad(model);
                }
            }
        } else {
            QMatrix4x4 model;
            model.translate(p);
            model.rotate(q);
            model.scale(s);
            programBasic.setUniformValue("v_diffuse", QVector4D(0.4f * a, 0.4f * a, 0.4f * a, 0.7f * a));
            DrawGalaxyQuad(model);
        }
    }
}
