// Window projection, visibility tests, scene points of stars and sky
// directions, the four simple program binders and the batched star quads.
#include "app/Units.h"
#include "engine3d/render3D.h"

#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

namespace
{

// Normalises d unless its length is within 1e-5 of 1 or of 0; the length is
// computed scaled by the largest component, so large vectors do not overflow.
QVector3D normalisedDirection(const QVector3D &d)
{
    const float largest = std::max({std::abs(d.x()), std::abs(d.y()), std::abs(d.z())});
    // A zero vector comes back unchanged, since dividing by its largest component would give NaN.
    if (largest == 0.0f)
        return d;
    const QVector3D scaled = d / largest;
    // Example: (3e20, 4e20, 0) scales to (0.75, 1, 0), whose length 1.25 times 4e20 gives 5e20,
    // while squaring the raw floats would overflow.
    const double length = double(largest) * std::sqrt(double(QVector3D::dotProduct(scaled, scaled)));
    if (std::abs(length - 1.0) <= 1e-5 || length <= 1e-5)
        return d;
    return d / float(length);
}

// One half-angle and its cosine per thread (the star workers call IsVisible concurrently).
struct VisibilityMemo {
    float halfAngle = 0.0f;
    float cosine = 1.0f;
};
// The starting pair is consistent (cosine of 0 is 1), and IsVisible consults it only for a
// non-zero half-angle.
thread_local VisibilityMemo visibilityMemo;

} // namespace

// Converts in place from -1..1 to pixels, with y flipped so that 1 is the top row. In an 800 x 600
// view, (0, 0.5) becomes (400, 150).
void render3D::NdcToWindow(float point[2]) const
{
    point[0] = (point[0] + 1.0f) * 0.5f * float(LargeurVue);
    point[1] = (1.0f - point[1]) * 0.5f * float(HauteurVue);
}

// A non-zero halfAngle selects a cone test around the viewing direction; zero selects a test
// against the window rectangle. The cone test compares a dot product directly with a cosine, so it
// relies on centre - eye having unit length.
bool render3D::IsVisible(const QVector3D &point, float halfAngle) const
{
    const QVector3D d = normalisedDirection(point - sceneCamera.eye);
    const QVector3D look = sceneCamera.centre - sceneCamera.eye;
    if (halfAngle != 0.0f) {
        if (visibilityMemo.halfAngle != halfAngle) {
            visibilityMemo.halfAngle = halfAngle;
            visibilityMemo.cosine = std::cos(halfAngle);
        }
        return visibilityMemo.cosine <= QVector3D::dotProduct(look, d);
    }
    // Must come before the projection: the perspective divide can mirror a point behind the eye
    // back into the window.
    if (QVector3D::dotProduct(look, d) < 0.0f)
        return false;
    const QVector3D mapped = mvpMatrix.map(d);
    float window[2] = {mapped.x(), mapped.y()};
    NdcToWindow(window);
    return window[0] >= -20.0f && window[0] <= float(LargeurVue) + 20.0f && window[1] >= -20.0f &&
           window[1] <= float(HauteurVue) + 20.0f;
}

// Fills window even when it returns false, so the coordinates mean something on screen only after
// a true result.
bool render3D::ProjectToWindow(float window[2], const QVector3D &point) const
{
    const QVector3D mapped = mvpMatrix.map(point);
    window[0] = mapped.x();
    window[1] = mapped.y();
    NdcToWindow(window);
    // Written as a negated "inside" test so that NaN coordinates, for which every comparison is
    // false, are rejected too.
    if (!(window[0] > -50.0f && window[1] > -50.0f && window[0] < float(LargeurVue) + 50.0f &&
          window[1] < float(HauteurVue) + 50.0f))
        return false;
    // The rectangle alone would accept mirrored points from behind the eye; the cone removes them.
    return IsVisible(point, 1.4f * frameState.fieldOfView);
}

// Raises or lowers the point to its apparent altitude, keeping its azimuth and its distance from
// the origin. Scene y points down, hence the minus signs around altitude.
void render3D::refractScenePoint(QVector3D &point) const
{
    if (Pression == 0.0)
        return;
    const float length = point.length();
    if (!(length > 0.0f))
        return;
    // Float rounding can push the ratio slightly past 1, where asin would return NaN.
    const double altitude = std::asin(std::clamp(double(-point.y() / length), -1.0, 1.0));
    const double apparent = CalculRefraction(false, altitude);
    if (apparent == altitude)
        return;
    // Near the zenith or nadir the horizontal part vanishes and the division below would blow up,
    // so the point is left as it is.
    const double c = std::cos(altitude);
    if (c < 1e-6)
        return;
    // Rescales x and z from cos(altitude) to cos(apparent). With length 100, altitude 0 and
    // apparent 0.01, k is 0.99995 and y becomes about -1.
    const float k = float(std::cos(apparent) / c);
    point = QVector3D(point.x() * k, float(-double(length) * std::sin(apparent)), point.z() * k);
}

QVector3D render3D::Star3DFromCamera(const DefEtoile3D &star) const
{
    // The subtraction comes before the narrowing to float, so the cast rounds the small difference
    // rather than the two positions.
    return QVector3D(float(star.x - PositionObservateur[0]), float(star.y - PositionObservateur[1]),
                     float(star.z - PositionObservateur[2]));
}

void render3D::StarPosition3D(quint64 index, bool planetarium, bool fromList, QVector3D &out, float dec,
                              float ra, float radius) const
{
    // List stars are placed by their position relative to the observer; dec, ra and planetarium
    // are ignored and neither refraction nor pull-back is applied. An index past the end, or an
    // empty list, yields the origin.
    if (fromList) {
        if (index >= Etoiles3D.size()) {
            out = QVector3D(0, 0, 0);
            return;
        }
        out = radius * normalisedDirection(Star3DFromCamera(Etoiles3D[size_t(index)]));
        return;
    }
    SkyDirectionToScene(planetarium, out, dec, ra, radius);
}

void render3D::SkyDirectionToScene(bool planetarium, QVector3D &out, float dec, float ra, float radius) const
{
    // Narrow planetarium views convert each direction in double precision; other views use the sky
    // matrix, where radius is not used.
    if (planetarium && frameState.fieldOfView <= 0.2f) {
        double azimuth = ra, altitude = dec;
        frameState.convert(SkyFrame::J2000, SkyFrame::Horizontal, azimuth, altitude);
        const float az = float(azimuth), alt = float(altitude);
        out = radius * QVector3D(std::cos(alt) * std::sin(az), -std::sin(alt), std::cos(alt) * std::cos(az));
    } else {
        SkyUnitToScene(QVector3D(std::cos(dec) * std::sin(ra), std::sin(dec), std::cos(dec) * std::cos(ra)),
                       planetarium, out);
        // SkyUnitToScene has already subtracted the pull-back, so falling through to the loop
        // would apply it twice.
        return;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = out[i] - float(pullBackAxis[i]) * pullBackFactor;
}

void render3D::SkyUnitToScene(const QVector3D &unit, bool planetarium, QVector3D &out) const
{
    const QVector3D v(planetarium ? unit.x() : -unit.x(), unit.y(), unit.z());
    QVector3D result;
    // The first matrix index runs over the input components and row 3 holds the offset, so this is
    // a row vector times the matrix; a column-vector product would need the transpose.
    for (int i = 0; i < 3; ++i)
        result[i] =
            skyMatrix(0, i) * v.x() + skyMatrix(1, i) * v.y() + skyMatrix(2, i) * v.z() + skyMatrix(3, i);
    out = result;
    // The matrix turns the sky as a rigid body: in the planetarium the stars are then lifted by the
    // refraction as the precise path, the planets and the horizontal lines are, so that a star and
    // a planet beside it near the horizon stay where they stand in the sky.
    if (planetarium)
        refractScenePoint(out);
    // Stays after the refraction, which measures altitude from the origin and would see a
    // different angle once the point is shifted.
    for (int i = 0; i < 3; ++i)
        out[i] = out[i] - float(pullBackAxis[i]) * pullBackFactor;
}

// A sky direction is placed where it points, whatever the list flag: with it the star routine would
// place the first 3D star (the Sun) instead, which put the equator and ecliptic labels on the Sun in
// navigation 3D.
bool render3D::ObjectToWindow(bool skyDirection, bool planetarium, bool /*fromList*/, float window[2],
                              QVector3D *point, double ra, double dec, double azimuth, double altitude)
{
    QVector3D scenePoint;
    if (skyDirection)
        SkyDirectionToScene(planetarium, scenePoint, float(dec), float(ra), units::SkyRadiusF);
    else if (planetarium)
        SpheriqueVersVecteur(true, scenePoint, altitude, azimuth, units::SkyRadiusF);
    else
        scenePoint = frameState.toSolarSystemAxes(azimuth, altitude, units::SkyRadiusF);
    // Handed over before the visibility test, so the caller gets the scene point even when it is
    // off screen.
    if (point)
        *point = scenePoint;
    return ProjectToWindow(window, scenePoint);
}

// The vertex array is bound before the index buffer because OpenGL records the index binding in
// the current vertex array. A null handle is skipped, leaving the previous binding in force.
void render3D::bindSimpleProgram(ShaderProgram &program, const MeshHandles &mesh, bool bindTexture)
{
    glActiveTexture(GL_TEXTURE0);
    program.bind();
    if (mesh.vertexArray)
        mesh.vertexArray->bind();
    if (mesh.vertexBuffer)
        mesh.vertexBuffer->bind();
    if (mesh.indexBuffer)
        mesh.indexBuffer->bind();
    if (bindTexture && starPictureTexture)
        starPictureTexture->bind();
}

void render3D::BindBasicProgram()
{
    // Comes first because the uniforms below are set on the bound program. They are copies: a
    // later change of mvpMatrix shows only after binding again.
    bindSimpleProgram(programBasic, unitQuadMesh, true);
    setSimpleAttributes(programBasic);
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("mat", QMatrix4x4());
    programBasic.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
    programBasic.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
}

void render3D::BindMenuProgram()
{
    bindSimpleProgram(programMenu, unitQuadMesh, true);
    setSimpleAttributes(programMenu);
    programMenu.setUniformValue("mvp_matrix", mvpMatrix);
    programMenu.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
    programMenu.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
}

void render3D::BindTextProgram()
{
    bindSimpleProgram(programText, unitQuadMesh, false);
    QMatrix4x4 ortho;
    // Text is placed in pixels with the origin at the bottom left and y upwards, the opposite of
    // NdcToWindow.
    ortho.ortho(0.0f, float(LargeurVue), 0.0f, float(HauteurVue), 0.0f, 0.1f);
    programText.setUniformValue("mvp_matrix", ortho);
    setSimpleAttributes(programText);
    programText.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
    programText.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
}

void render3D::BindStarsProgram()
{
    const MeshHandles starBatch{starBatchVertexArray, starBatchVertexBuffer, starBatchIndexBuffer};
    bindSimpleProgram(programStars, starBatch, true);
    setSimpleAttributes(programStars);
    programStars.setUniformValue("mvp_matrix", mvpMatrix);
    programStars.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
}

void render3D::BindStarBatchProgram()
{
    // If the star batch has no vertex array of its own, releasing these keeps its index buffer
    // from being recorded in another mesh's array.
    if (sharedBatchMesh.vertexArray)
        sharedBatchMesh.vertexArray->release();
    if (unitQuadMesh.vertexArray)
        unitQuadMesh.vertexArray->release();
    BindStarsProgram();
}

// Here count is the number of vertices, four per quad. The index buffer is not filled here and
// must already cover them; its 16-bit indices reach at most 65536 vertices.
void render3D::DrawBillboardQuads(const SimpleVertex *vertices, int count)
{
    if (count < 1)
        return;
    BindStarBatchProgram();
    if (starPictureTexture)
        starPictureTexture->bind();
    if (!starBatchVertexBuffer || !starBatchIndexBuffer)
        return;
    starBatchVertexBuffer->bind();
    starBatchVertexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    // Copies the vertices into the buffer bound just above, so the caller may reuse its array
    // afterwards.
    starBatchVertexBuffer->allocate(vertices, count * int(sizeof(SimpleVertex)));
    setSimpleAttributes(programStars);
    glUniform1i(programStars.uniformLocation("texturePrincipale"), 0);
    starBatchIndexBuffer->bind();
    // Six indices per four vertices: count 8 gives 12 indices, or four triangles. Mode 3 runs the
    // same indices as a line strip, and nullptr means offset 0 in the bound index buffer.
    glDrawElements(primitiveMode == 3 ? GL_LINE_STRIP : GL_TRIANGLES, (6 * count) / 4, GL_UNSIGNED_SHORT,
                   nullptr);
}
