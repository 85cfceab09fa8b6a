// Sky line batch (touching same-coloured segments joined into one line
// strip), the de-overlap of the object labels of the planetarium view, and
// the news markers placed beside the objects the articles name.
#include "app/Units.h"
#include "engine3d/render3D.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace
{

// Current strip and the finished strips waiting for the next flush (process-wide, as the batch is one
// per process). The finished strips are drawn in the order they were closed, all from one upload.
std::deque<LineVertex> currentStrip;
std::vector<LineVertex> lineBatch;
std::vector<GLint> stripFirsts;      // first vertex in lineBatch of each finished strip
std::vector<GLsizei> stripCounts;    // its vertices
std::vector<quint32> restartIndices; // the strips' indices with restart marks, one draw
// GL_PRIMITIVE_RESTART_FIXED_INDEX (OpenGL 4.3, OpenGL ES 3.0).
constexpr GLenum kPrimitiveRestartFixedIndex = 0x8D69;

// The last endpoint placed: a segment that starts where the previous one ended (grids, dashed
// circles, figure strokes) reuses its scene point instead of precessing and projecting it again.
// Forgotten at every flush and at the start of every line pass, so no view change can reach it.
struct EndpointMemo {
    bool valid = false;
    bool horizontal = false, fromWindow = false, direct = false, precess = false;
    double a = 0.0, b = 0.0;
    bool visible = false;
    QVector3D point;
} endpointMemo;

bool coincide(const LineVertex &v, const QVector3D &p)
{
    const QVector3D d(v.position[0] - p.x(), v.position[1] - p.y(), v.position[2] - p.z());
    return d.length() < 1e-4f;
}

bool sameColour(const LineVertex &v, const float colour[4])
{
    return std::equal(colour, colour + 4, v.colour);
}

LineVertex lineVertex(const QVector3D &p, const float colour[4])
{
    LineVertex v;
    v.position[0] = p.x();
    v.position[1] = p.y();
    v.position[2] = p.z();
    std::copy(colour, colour + 4, v.colour);
    return v;
}

} // namespace

void render3D::CreateSkyLineBuffers()
{
    CheckOpenGLContext(glContext, glSurface);
    if (!lineVertexArray) {
        lineVertexArray = new QOpenGLVertexArrayObject;
        lineVertexArray->create();
    }
    if (!lineVertexBuffer) {
        lineVertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        lineVertexBuffer->create();
        lineVertexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    }
    if (!lineIndexBuffer) {
        lineIndexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        lineIndexBuffer->create();
        lineIndexBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
        lineIndexSequenceBytes = 0;
    }
}

bool render3D::BeginSkyLines()
{
    if (!lineVertexArray || !lineVertexBuffer || !lineIndexBuffer || !whiteTexture)
        return false;
    glActiveTexture(GL_TEXTURE0);
    whiteTexture->bind();
    programBasic.bind();
    if (Multisampling.toInt() > 0) {
        glEnable(GL_MULTISAMPLE);
        glEnable(GL_LINE_SMOOTH);
    }
    glEnable(GL_BLEND);
    extraFunctions.initializeOpenGLFunctions();
    extraFunctions.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    extraFunctions.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    lineVertexArray->bind();
    lineVertexBuffer->bind();
    lineIndexBuffer->bind();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void *>(12));
    glDisableVertexAttribArray(2);
    programBasic.setUniformValue("mat", QMatrix4x4());
    programBasic.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0, 0));
    glVertexAttrib2f(2, 0.5f, 0.5f); // constant texture coordinate inside the white picture
    endpointMemo.valid = false;
    return true;
}

void render3D::AddSkyLine(quint32 colour, bool horizontal, bool fromWindow, bool direct, bool precess,
                          double a1, double b1, double a2, double b2, const QVector3D &p1,
                          const QVector3D &p2, bool flush)
{
    // Closes the current strip: it joins the finished strips drawn at the next flush.
    auto finishStrip = [] {
        if (currentStrip.size() >= 2) {
            stripFirsts.push_back(GLint(lineBatch.size()));
            stripCounts.push_back(GLsizei(currentStrip.size()));
            lineBatch.insert(lineBatch.end(), currentStrip.begin(), currentStrip.end());
        }
        currentStrip.clear();
    };
    // Every finished strip from one upload of their vertices, one line strip each, in their order.
    auto drawBatch = [this]() {
        if (lineBatch.size() < 2 || stripFirsts.empty()) {
            lineBatch.clear();
            stripFirsts.clear();
            stripCounts.clear();
            return;
        }
        const int n = int(lineBatch.size());
        lineVertexBuffer->bind();
        lineVertexBuffer->allocate(lineBatch.data(), n * int(sizeof(LineVertex)));
        lineIndexBuffer->bind();
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void *>(12));
        const QOpenGLContext *context = QOpenGLContext::currentContext();
        const QSurfaceFormat format = context ? context->format() : QSurfaceFormat();
        const bool restart =
            stripFirsts.size() > 1 && context &&
            (context->isOpenGLES() ? format.majorVersion() >= 3 : format.version() >= qMakePair(4, 3));
        if (restart) {
            // One draw: the strips' indices one after the other, each strip ended by the fixed restart
            // index, which starts a new strip exactly as a separate draw would.
            restartIndices.clear();
            for (size_t s = 0; s < stripFirsts.size(); ++s) {
                for (GLsizei k = 0; k < stripCounts[s]; ++k)
                    restartIndices.push_back(quint32(stripFirsts[s] + k));
                restartIndices.push_back(0xFFFFFFFFu);
            }
            lineIndexBuffer->allocate(restartIndices.data(), int(restartIndices.size() * sizeof(quint32)));
            lineIndexSequenceBytes = 0; // no longer the 0, 1, 2, ... list
            glEnable(kPrimitiveRestartFixedIndex);
            glDrawElements(GL_LINE_STRIP, GLsizei(restartIndices.size()), GL_UNSIGNED_INT, nullptr);
            glDisable(kPrimitiveRestartFixedIndex);
        } else {
            // The strips' indices are 0, 1, 2, ...: the view's buffer is refilled only when it must grow.
            const int indexBytes = 2 * n * int(sizeof(quint32));
            if (lineIndexSequenceBytes < indexBytes) {
                std::vector<quint32> indices(size_t(2 * n));
                std::iota(indices.begin(), indices.end(), quint32(0));
                lineIndexBuffer->allocate(indices.data(), indexBytes);
                lineIndexSequenceBytes = indexBytes;
            }
            for (size_t s = 0; s < stripFirsts.size(); ++s)
                glDrawElements(GL_LINE_STRIP, stripCounts[s], GL_UNSIGNED_INT,
                               reinterpret_cast<void *>(size_t(stripFirsts[s]) * sizeof(quint32)));
        }
        lineBatch.clear();
        stripFirsts.clear();
        stripCounts.clear();
    };
    if (flush) {
        endpointMemo.valid = false;
        finishStrip();
        if (lineVertexBuffer && lineIndexBuffer)
            drawBatch();
        lineBatch.clear();
        stripFirsts.clear();
        stripCounts.clear();
        return;
    }
    if (!whiteTexture || !lineVertexBuffer || !lineIndexBuffer)
        return;

    const float F = FieldOfView;
    auto place = [&](double a, double b, const QVector3D &given, QVector3D &point) -> bool {
        if (direct) {
            point = given;
            return IsVisible(point, 0.0f);
        }
        if (fromWindow) {
            float angle1 = 0, angle2 = 0;
            QVector3D direction;
            EcranVersCiel(angle1, angle2, Planetarium, &direction, false, a, b);
            point = direction * units::SkyRadiusF;
            return IsVisible(point, 0.0f);
        }
        if (horizontal && Planetarium) {
            // The stored view azimuth counts the other way round: the two add up to the difference.
            const double W = std::max(0.5, double(F) / (0.4 * std::cos(viewCentreAltitude)));
            // The view-centre azimuth is counted the other way round (the window's sense): the
            // azimuth of a point facing it is its opposite.
            if (ReplierAngle(a + viewCentreAzimuth) > W || std::abs(b - viewCentreAltitude) > W)
                return false;
            SpheriqueVersVecteur(true, point, b, a, units::SkyRadiusF);
            return true;
        }
        const double W = std::max(0.5, double(F) / (0.4 * std::cos(viewCentreDec)));
        if (ReplierAngle(a - viewCentreRa) > W || std::abs(b - viewCentreDec) > W)
            return false;
        double ra = a, dec = b;
        if (precess && Planetarium)
            CorrectionPrecession(ra, dec, false);
        StarPosition3D(0, Planetarium, false, point, float(dec), float(ra), units::SkyRadiusF);
        return true;
    };
    // The same inputs give the same point within one line element: the previous second endpoint is
    // taken over when this segment starts there.
    auto endpoint = [&](double a, double b, const QVector3D &given, QVector3D &point) -> bool {
        const EndpointMemo &m = endpointMemo;
        if (!direct && m.valid && m.a == a && m.b == b && m.horizontal == horizontal &&
            m.fromWindow == fromWindow && m.direct == direct && m.precess == precess) {
            point = m.point;
            return m.visible;
        }
        return place(a, b, given, point);
    };
    QVector3D q1, q2;
    const bool visible1 = endpoint(a1, b1, p1, q1);
    const bool visible2 = place(a2, b2, p2, q2);
    endpointMemo.valid = !direct;
    endpointMemo.horizontal = horizontal;
    endpointMemo.fromWindow = fromWindow;
    endpointMemo.direct = direct;
    endpointMemo.precess = precess;
    endpointMemo.a = a2;
    endpointMemo.b = b2;
    endpointMemo.visible = visible2;
    endpointMemo.point = q2;
    if (!visible1 && !visible2)
        return;

    float rgba[4];
    UnpackColour(colour, rgba);
    if (currentStrip.empty()) {
        currentStrip.push_back(lineVertex(q1, rgba));
        currentStrip.push_back(lineVertex(q2, rgba));
        return;
    }
    const LineVertex &lastVertex = currentStrip.back();
    const LineVertex &firstVertex = currentStrip.front();
    if (sameColour(lastVertex, rgba) && coincide(lastVertex, q1)) {
        currentStrip.push_back(lineVertex(q2, rgba));
    } else if (sameColour(lastVertex, rgba) && coincide(lastVertex, q2)) {
        currentStrip.push_back(lineVertex(q1, rgba));
    } else if (sameColour(firstVertex, rgba) && coincide(firstVertex, q1)) {
        currentStrip.push_front(lineVertex(q2, rgba));
    } else if (sameColour(firstVertex, rgba) && coincide(firstVertex, q2)) {
        currentStrip.push_front(lineVertex(q1, rgba));
    } else {
        finishStrip();
        currentStrip.push_back(lineVertex(q1, rgba));
        currentStrip.push_back(lineVertex(q2, rgba));
    }
}

void render3D::HideOverlappingLabels()
{
    const float size = float(LabelStyles[LABEL_PLANETS_NAMES].size);
    const float k = float(textScale);
    const float height = size * k;
    for (size_t i = 0; i < skyLabels.size(); ++i) {
        SkyLabel &a = skyLabels[i];
        if (a.type != 6 || a.keepVisible)
            continue;
        const float widthA = float(a.text.length()) * size * k;
        for (size_t j = 0; j < skyLabels.size(); ++j) {
            const SkyLabel &b = skyLabels[j];
            if (j == i || b.type != 6 || !(b.alpha >= a.alpha))
                continue;
            const float widthB = float(b.text.length()) * size * k;
            if (b.x + widthB > a.x && a.x + widthA > b.x && b.y + height > a.y && a.y + height > b.y) {
                a.type = 0;
                break;
            }
        }
    }
}

void render3D::DrawBillboards()
{
    if (NewsOnMap && newsIconTexture && !changingMode && images_depuis_debut > 100)
        DrawNewsBillboards();
}

void render3D::DrawNewsBillboards()
{
    BindMenuProgram();
    extraFunctions.initializeOpenGLFunctions();
    extraFunctions.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    extraFunctions.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    newsIconTexture->bind();
    const float F = FieldOfView;

    // Visibility is decided per frame (hidden) without touching the article's persistent flag, so a
    // marker hidden for a passing reason (small at this zoom, occluded, below the horizon) returns.
    std::vector<char> hidden(News2List.size(), 0);
    for (size_t a = 0; a < News2List.size(); ++a) {
        const News2Item &item = News2List[a];
        if (!item.shown)
            continue;
        if (Planetarium) {
            if (item.objectType == 5 && item.objectIndex >= 0 && item.objectIndex <= 40 &&
                Planete[size_t(item.objectIndex)].DiametreApparent < 1e-4 * F)
                hidden[a] = 1;
            if (item.objectType == 12 && item.objectIndex >= 0 &&
                size_t(item.objectIndex) < ObjetsSupDef.size() &&
                ObjetsSupDef[size_t(item.objectIndex)].apparentDiameter < 1e-4 * F)
                hidden[a] = 1;
            continue;
        }
        QVector3D u;
        SpheriqueVersVecteur(false, u, item.dec, item.ra, 1.0f);
        const QVector3D dir = u.normalized();
        auto hits = [&](double x, double y, double z, double diameterKm) {
            const QVector3D centre(float(x - PositionObservateur[0]), float(y - PositionObservateur[1]),
                                   float(z - PositionObservateur[2]));
            if (QVector3D::dotProduct(centre, dir) <= 0.0f)
                return false;
            const double radius = diameterKm / (2.0 * units::KmPerMillionKm);
            const double along = QVector3D::dotProduct(centre, dir);
            const double discriminant = along * along - (double(centre.lengthSquared()) - radius * radius);
            return discriminant >= 0.0;
        };
        for (size_t p = 0; p < Planete.size() && !hidden[a]; ++p) {
            if (item.objectType == 5 && qint64(p) == item.objectIndex)
                continue;
            if (Planete[p].DiametreApparent > 1e-4 &&
                hits(Planete[p].X, Planete[p].Y, Planete[p].Z, Planete[p].Diametre))
                hidden[a] = 1;
        }
        for (size_t o = 0; o < ObjetsSupDef.size() && !hidden[a]; ++o) {
            if (item.objectType == 12 && qint64(o) == item.objectIndex)
                continue;
            const DefObjetSup &obj = ObjetsSupDef[o];
            if (hits(obj.x, obj.y, obj.z, obj.diameter))
                hidden[a] = 1;
        }
        for (qint64 c : drawnComets) {
            if (hidden[a] || c < 0 || size_t(c) >= Cometes.size() ||
                (item.objectType == 9 && c == item.objectIndex))
                continue;
            if (hits(Cometes[size_t(c)].x, Cometes[size_t(c)].y, Cometes[size_t(c)].z,
                     Cometes[size_t(c)].diameter))
                hidden[a] = 1;
        }
        for (qint64 s : drawnAsteroids) {
            if (hidden[a] || s < 0 || size_t(s) >= Asteroides.size() ||
                (item.objectType == 7 && s == item.objectIndex))
                continue;
            const DefAsteroids &ast = Asteroides[size_t(s)];
            if (hits(ast.x, ast.y, ast.z, ast.diameter))
                hidden[a] = 1;
        }
    }

    for (size_t a = 0; a < News2List.size(); ++a) {
        News2Item &item = News2List[a];
        if (item.objectIndex == -1 && item.objectType > 0 && !item.objectName.isEmpty()) {
            auto resolve = [&](const auto &list) {
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].name.compare(item.objectName, Qt::CaseInsensitive) == 0)
                        return qint64(i);
                return qint64(-1);
            };
            if (item.objectType == 9)
                item.objectIndex = resolve(Cometes);
            else if (item.objectType == 12)
                item.objectIndex = resolve(ObjetsSupDef);
            else if (item.objectType == 7)
                item.objectIndex = resolve(Asteroides);
        }
        double az = 0, alt = 0, diameter = 0, apparent = 0, x = 0, y = 0, z = 0;
        bool valid = false;
        if (item.objectIndex >= 0) {
            const size_t i = size_t(item.objectIndex);
            if (item.objectType == 5 && i <= 40) {
                const DefPlanete &o = Planete[i];
                az = o.Azimut, alt = o.Hauteur, diameter = o.Diametre, apparent = o.DiametreApparent;
                x = o.X, y = o.Y, z = o.Z, valid = true;
            } else if (item.objectType == 12 && i < ObjetsSupDef.size()) {
                const DefObjetSup &o = ObjetsSupDef[i];
                az = o.azimuth, alt = o.altitude, diameter = o.diameter, apparent = o.apparentDiameter;
                x = o.x, y = o.y, z = o.z, valid = true;
            } else if (item.objectType == 9 && i < Cometes.size()) {
                const DefComets &o = Cometes[i];
                az = o.azimuth, alt = o.altitude, diameter = o.diameter, apparent = 2.0 * o.angularRadius;
                x = o.x, y = o.y, z = o.z, valid = true;
            } else if (item.objectType == 7 && i < Asteroides.size()) {
                const DefAsteroids &o = Asteroides[i];
                az = o.azimuth, alt = o.altitude, diameter = o.diameter, apparent = 2.0 * o.angularRadius;
                x = o.x, y = o.y, z = o.z, valid = true;
            }
        }
        if (valid) {
            if (Planetarium) {
                item.ra = item.dec = 0.0;
                item.markerAzimuth = az - apparent - 0.03 * F;
                item.markerAltitude = alt;
            } else {
                QVector3D toObject(float(x - PositionObservateur[0]), float(y - PositionObservateur[1]),
                                   float(z - PositionObservateur[2]));
                const QVector3D side = QVector3D::crossProduct(sceneCamera.up, toObject.normalized());
                const double offset = 1.2 * (diameter / (2.0 * units::KmPerMillionKm));
                const double point[3] = {x + offset * side.x(), y + offset * side.y(), z + offset * side.z()};
                PositionVersCiel(point, item.ra, item.dec, false, &sceneCamera, mvpMatrix);
            }
        }
    }

    for (size_t a = 0; a < News2List.size(); ++a) {
        const News2Item &item = News2List[a];
        if (!item.shown || hidden[a])
            continue;
        if (item.ra == 0 && item.dec == 0 && item.markerAzimuth == 0 && item.markerAltitude == 0)
            continue;
        if (Planetarium && Landscape && LandscapeTransparency == 1.0f && item.markerAltitude < 0.01)
            continue;
        QVector3D p;
        if (Planetarium)
            SpheriqueVersVecteur(true, p, item.markerAltitude, item.markerAzimuth, units::SkyRadiusF);
        else
            StarPosition3D(0, false, false, p, float(item.dec), float(item.ra), units::SkyRadiusF);
        float window[2];
        if (!ProjectToWindow(window, p))
            continue;
        float angle1 = 0, angle2 = 0;
        QVector3D c;
        EcranVersCiel(angle1, angle2, Planetarium, &c, false, window[0], window[1]);
        const float s = 1.5f * F;
        programMenu.setUniformValue("mvp_matrix", mvpMatrix);
        programMenu.setUniformValue("billboard_matrix", sceneCamera.inverseView);
        programMenu.setUniformValue("vect", QVector4D(c.x() / s, c.y() / s, c.z() / s, 1.0f / s));
        programMenu.setUniformValue("params3", QVector4D(1.0f, nightModeFactor, 0, 0));
        programMenu.setUniformValue("v_diffuse", QVector4D(0.8f, 0, 0, 1));
        glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
    }
}
