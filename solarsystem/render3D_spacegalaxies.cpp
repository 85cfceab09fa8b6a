// Galaxy step of the space view: a catalogue galaxy drawn as a flat textured
// disc, turned by its position angle and inclination, textured by its Hubble
// type and faded by its distance; the home galaxy fades in as the camera
// leaves it.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/render3D.h"
#include "solarsystem/GalaxyAppearance.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <cmath>

namespace
{

// Galaxies at this distance (million km) from the camera or farther are not drawn.
constexpr double FarGalaxyDistance = 1e13;
// Within this distance (million km) of the Sun the camera is inside the home galaxy's disc.
constexpr double HomeGalaxyRadius = 1e10;
// Beyond this distance (million km) a disc is brought to unit distance at the same angular size.
constexpr double GalaxyScaleDownDistance = 10000000.0;
// Indices of a galaxy disc mesh.
constexpr int GalaxyDiscIndexCount = 24960;
// Stride of SimpleVertex: position (3 floats), colour (4), texture coordinate (2).
constexpr int SimpleVertexStride = 36;

} // namespace

void render3D::DrawSpaceViewGalaxy(const FrameState &frame, const VisibleObject &entry,
                                   SpaceViewPlacement &place)
{
    const DefGalaxy &galaxy = CosmicFlows.at(size_t(entry.index));
    const double d = entry.distance;
    place.scenePosition[0] = galaxy.x;
    place.scenePosition[1] = galaxy.y;
    place.scenePosition[2] = galaxy.z;
    if (d >= FarGalaxyDistance)
        return;
    const float size = galaxy.drawnSize / 10000000.0f * 3.0f;
    const bool home = entry.index == 0;
    const float opacity = GalaxyOpacity(d, home);

    QOpenGLTexture *const textures[GalaxyDiscCount] = {galaxyTextureSa,  galaxyTextureSb,  galaxyTextureSc,
                                                       galaxyTextureSBa, galaxyTextureSBb, galaxyTextureSBc};
    int disc = -1;
    if (home) {
        const double sunDistance = Vec3dLength(frame.observerPosition);
        if (!galaxyTextureSBc || sunDistance <= HomeGalaxyRadius)
            return;
        disc = GalaxyDiscSBc;
    } else {
        std::array<bool, GalaxyDiscCount> loaded{};
        for (int i = 0; i < GalaxyDiscCount; ++i)
            loaded[size_t(i)] = textures[i] != nullptr;
        disc = GalaxyDiscOf(NormaliseGalaxyType(galaxy.morphologicalType), loaded);
        if (disc < 0)
            return;
    }
    textures[disc]->bind();
    const MeshHandles &mesh = galaxyMeshes[size_t(disc)];
    if (size == 0.0f || !mesh.vertexBuffer || !mesh.indexBuffer)
        return;

    // Relative position, brought within unit distance at the same angular size.
    double C[3] = {galaxy.x - frame.observerPosition[0], galaxy.y - frame.observerPosition[1],
                   galaxy.z - frame.observerPosition[2]};
    float rx = size, ry = size, rz = size;
    ClampDirectionLength(C, rx, ry, rz, Vec3dLength(C) / GalaxyScaleDownDistance);
    place.scenePosition[0] = C[0];
    place.scenePosition[1] = C[1];
    place.scenePosition[2] = C[2];

    // Disc turned by the position angle about the line of sight, then tilted by the inclination.
    const QVector3D u = QVector3D(float(galaxy.x), float(galaxy.y), float(galaxy.z)).normalized();
    const QQuaternion q1 = QQuaternion::fromAxisAndAngle(u, galaxy.orientation1 * units::RadiansToDegreesF);
    const QVector3D w(u.y(), -u.x(), 0.0f);
    const QQuaternion q2 = QQuaternion::fromAxisAndAngle(w, -galaxy.orientation2 * units::RadiansToDegreesF);
    QMatrix4x4 model;
    model.translate(float(C[0]), float(C[1]), float(C[2]));
    model.rotate(q1 * q2);
    model.scale(rx, ry, rz);

    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    if (mesh.vertexArray)
        mesh.vertexArray->bind();
    if (!mesh.vertexBuffer->bind()) {
        if (mesh.vertexArray)
            mesh.vertexArray->release();
        return;
    }
    if (!mesh.indexBuffer->bind())
        return;
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, SimpleVertexStride, nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, SimpleVertexStride, reinterpret_cast<const void *>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, SimpleVertexStride, reinterpret_cast<const void *>(28));
    programBasic.setAttributeBuffer("a_position", GL_FLOAT, 0, 3, SimpleVertexStride);
    programBasic.setAttributeBuffer("a_color", GL_FLOAT, 12, 4, SimpleVertexStride);
    programBasic.setAttributeBuffer("a_texcoord", GL_FLOAT, 28, 2, SimpleVertexStride);
    programBasic.setUniformValue("mvp_matrix", sceneCamera.projection * sceneCamera.view);
    programBasic.setUniformValue("mat", model);
    programBasic.setUniformValue("v_diffuse", QVector4D(opacity, opacity, opacity, opacity));
    programBasic.setUniformValue("params", QVector4D(0, 0, 0, 0));
    programBasic.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
    glDrawElements(GLenum(primitiveMode), GalaxyDiscIndexCount, GL_UNSIGNED_SHORT, nullptr);
    if (mesh.vertexArray)
        mesh.vertexArray->release();
}
