// Sky line batch (touching same-coloured segments joined into one line
// strip) and the news markers placed beside the objects the articles name.
#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "catalogues/ObjectKinds.h"
#include "engine3d/render3D.h"
#include "sky/SkyLabelKinds.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <utility>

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

// Closes the current strip: it joins the finished strips drawn at the next flush.
void finishSkyLineStrip()
{
    if (currentStrip.size() >= 2) {
        stripFirsts.push_back(GLint(lineBatch.size()));
        stripCounts.push_back(GLsizei(currentStrip.size()));
        lineBatch.insert(lineBatch.end(), currentStrip.begin(), currentStrip.end());
    }
    currentStrip.clear();
}

// Every finished strip from one upload of their vertices, one line strip each, in their order.
void drawSkyLineBatch(render3D &view, QOpenGLFunctions &gl)
{
    if (lineBatch.size() < 2 || stripFirsts.empty()) {
        lineBatch.clear();
        stripFirsts.clear();
        stripCounts.clear();
        return;
    }
    const int n = int(lineBatch.size());
    view.lineVertexBuffer->bind();
    view.lineVertexBuffer->allocate(lineBatch.data(), n * int(sizeof(LineVertex)));
    view.lineIndexBuffer->bind();
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void *>(12));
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
        view.lineIndexBuffer->allocate(restartIndices.data(), int(restartIndices.size() * sizeof(quint32)));
        view.lineIndexSequenceBytes = 0; // no longer the 0, 1, 2, ... list
        gl.glEnable(kPrimitiveRestartFixedIndex);
        gl.glDrawElements(GL_LINE_STRIP, GLsizei(restartIndices.size()), GL_UNSIGNED_INT, nullptr);
        gl.glDisable(kPrimitiveRestartFixedIndex);
    } else {
        // The strips' indices are 0, 1, 2, ...: the view's buffer is refilled only when it must grow.
        const int indexBytes = 2 * n * int(sizeof(quint32));
        if (view.lineIndexSequenceBytes < indexBytes) {
            std::vector<quint32> indices(size_t(2 * n));
            std::iota(indices.begin(), indices.end(), quint32(0));
            view.lineIndexBuffer->allocate(indices.data(), indexBytes);
            view.lineIndexSequenceBytes = indexBytes;
        }
        for (size_t s = 0; s < stripFirsts.size(); ++s)
            gl.glDrawElements(GL_LINE_STRIP, stripCounts[s], GL_UNSIGNED_INT,
                              reinterpret_cast<void *>(size_t(stripFirsts[s]) * sizeof(quint32)));
    }
    lineBatch.clear();
    stripFirsts.clear();
    stripCounts.clear();
}

// Scene points of the segments of one AddSkyLine call, by the kind of their coordinates.
struct SkyLinePlacer {
    render3D &view;
    bool horizontal, fromWindow, direct, precess;

    // Point of (a, b) or given; false when it is out of view.
    bool place(double a, double b, const QVector3D &given, QVector3D &point) const
    {
        const float F = view.frameState.fieldOfView;
        if (direct) {
            point = given;
            return view.IsVisible(point, 0.0f);
        }
        if (fromWindow) {
            point = view.frameState.windowDirection(a, b) * units::SkyRadiusF;
            return view.IsVisible(point, 0.0f);
        }
        if (horizontal && view.Planetarium) {
            // The stored view azimuth counts the other way round: the two add up to the difference.
            const double W = std::max(0.5, double(F) / (0.4 * std::cos(view.viewCentreAltitude)));
            // The view-centre azimuth is counted the other way round (the window's sense): the
            // azimuth of a point facing it is its opposite.
            if (view.ReplierAngle(a + view.viewCentreAzimuth) > W ||
                std::abs(b - view.viewCentreAltitude) > W)
                return false;
            point = view.frameState.toScene(SkyFrame::Horizontal, a, b, units::SkyRadiusF);
            return true;
        }
        const double W = std::max(0.5, double(F) / (0.4 * std::cos(view.viewCentreDec)));
        if (view.ReplierAngle(a - view.viewCentreRa) > W || std::abs(b - view.viewCentreDec) > W)
            return false;
        // The J2000 placement carries the precession to the date itself: a pair of the date (the
        // planetarium's equatorial grid) is taken back to J2000 first, or it would be precessed twice.
        double ra = a, dec = b;
        if (precess && view.Planetarium)
            view.frameState.convert(SkyFrame::EquatorialOfDate, SkyFrame::J2000, ra, dec);
        point = view.frameState.toScene(SkyFrame::J2000, float(ra), float(dec), units::SkyRadiusF);
        return true;
    }
    // The same inputs give the same point within one line element: the previous second endpoint is
    // taken over when this segment starts there.
    bool endpoint(double a, double b, const QVector3D &given, QVector3D &point) const
    {
        const EndpointMemo &m = endpointMemo;
        if (!direct && m.valid && m.a == a && m.b == b && m.horizontal == horizontal &&
            m.fromWindow == fromWindow && m.direct == direct && m.precess == precess) {
            point = m.point;
            return m.visible;
        }
        return place(a, b, given, point);
    }
    // Remembers the second endpoint of this segment.
    void remember(double a, double b, bool visible, const QVector3D &point) const
    {
        endpointMemo.valid = !direct;
        endpointMemo.horizontal = horizontal;
        endpointMemo.fromWindow = fromWindow;
        endpointMemo.direct = direct;
        endpointMemo.precess = precess;
        endpointMemo.a = a;
        endpointMemo.b = b;
        endpointMemo.visible = visible;
        endpointMemo.point = point;
    }
};

// The segment q1-q2 in colour rgba joined to the current strip at an end it shares with it, else
// starting a new strip.
void addSkyLineSegment(const QVector3D &q1, const QVector3D &q2, const float rgba[4])
{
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
        finishSkyLineStrip();
        currentStrip.push_back(lineVertex(q1, rgba));
        currentStrip.push_back(lineVertex(q2, rgba));
    }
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
    if (flush) {
        endpointMemo.valid = false;
        finishSkyLineStrip();
        if (lineVertexBuffer && lineIndexBuffer)
            drawSkyLineBatch(*this, *this);
        lineBatch.clear();
        stripFirsts.clear();
        stripCounts.clear();
        return;
    }
    if (!whiteTexture || !lineVertexBuffer || !lineIndexBuffer)
        return;

    const SkyLinePlacer placer{*this, horizontal, fromWindow, direct, precess};
    QVector3D q1, q2;
    const bool visible1 = placer.endpoint(a1, b1, p1, q1);
    const bool visible2 = placer.place(a2, b2, p2, q2);
    placer.remember(a2, b2, visible2, q2);
    if (!visible1 && !visible2)
        return;

    float rgba[4];
    UnpackColour(colour, rgba);
    addSkyLineSegment(q1, q2, rgba);
}

void render3D::DrawBillboards(const FrameState &frame)
{
    if (NewsOnMap && newsIconTexture && !changingMode && images_depuis_debut > 100)
        DrawNewsBillboards(frame);
}

namespace
{

// Navigation 3D: a body, object, drawn comet or drawn asteroid other than the article's own stands
// between the camera and the article's marker.
bool newsMarkerOccluded(const render3D &view, const News2Item &item)
{
    QVector3D u;
    view.SpheriqueVersVecteur(false, u, item.dec, item.ra, 1.0f);
    const QVector3D dir = u.normalized();
    const double *camera = view.PositionObservateur;
    auto hits = [&](double x, double y, double z, double diameterKm) {
        const QVector3D centre(float(x - camera[0]), float(y - camera[1]), float(z - camera[2]));
        if (QVector3D::dotProduct(centre, dir) <= 0.0f)
            return false;
        const double radius = diameterKm / (2.0 * units::KmPerMillionKm);
        const double along = QVector3D::dotProduct(centre, dir);
        const double discriminant = along * along - (double(centre.lengthSquared()) - radius * radius);
        return discriminant >= 0.0;
    };
    const ObjectRef own{item.objectType, item.objectIndex};
    bool hidden = false;
    for (size_t p = 0; p < view.Planete.size() && !hidden; ++p) {
        if (own.names(TYPE_BODY, qint64(p)))
            continue;
        const DefPlanete &body = view.Planete[p];
        if (body.DiametreApparent > 1e-4 && hits(body.X, body.Y, body.Z, body.Diametre))
            hidden = true;
    }
    for (size_t o = 0; o < view.ObjetsSupDef.size() && !hidden; ++o) {
        if (own.names(TYPE_ADDITIONAL_OBJECT, qint64(o)))
            continue;
        const DefObjetSup &obj = view.ObjetsSupDef[o];
        if (hits(obj.x, obj.y, obj.z, obj.diameter))
            hidden = true;
    }
    // The drawn entries of records (indices in drawn) of kind, the article's own aside.
    auto drawnHit = [&](const std::vector<qint64> &drawn, const auto &records, TYPE kind) {
        for (qint64 i : drawn) {
            if (i < 0 || size_t(i) >= records.size() || own.names(kind, i))
                continue;
            const auto &r = records[size_t(i)];
            if (hits(r.x, r.y, r.z, r.diameter))
                return true;
        }
        return false;
    };
    return hidden || drawnHit(view.drawnComets, view.Cometes, TYPE_COMET) ||
           drawnHit(view.drawnAsteroids, view.Asteroides, TYPE_ASTEROID);
}

// Markers hidden this frame (1), without touching the articles' persistent flags, so that a marker
// hidden for a passing reason (small at this zoom, occluded, below the horizon) returns.
std::vector<char> hiddenNewsMarkers(const render3D &view, float F)
{
    std::vector<char> hidden(view.News2List.size(), 0);
    for (size_t a = 0; a < view.News2List.size(); ++a) {
        const News2Item &item = view.News2List[a];
        if (!item.shown)
            continue;
        if (view.Planetarium) {
            if (objectKind(item.objectType).newsHiddenSmall) {
                const ObjectFacts object = view.ObjectOfKind(item.objectType, item.objectIndex);
                if (object.found && object.apparentSize < 1e-4 * F)
                    hidden[a] = 1;
            }
            continue;
        }
        if (newsMarkerOccluded(view, item))
            hidden[a] = 1;
    }
    return hidden;
}

// The article's object found by name when only its name is known, then the marker's place beside it:
// left of its disc in the planetarium, beside it across the view in navigation 3D.
void placeNewsMarker(render3D &view, News2Item &item, float F)
{
    const ObjectKindRow &kind = objectKind(item.objectType);
    if (item.objectIndex == -1 && kind.newsByName && !item.objectName.isEmpty()) {
        ObjectFacts named;
        for (qint64 i = 0; (named = view.ObjectOfKind(item.objectType, i)).found; ++i)
            if (named.name.compare(item.objectName, Qt::CaseInsensitive) == 0) {
                item.objectIndex = i;
                break;
            }
    }
    const ObjectFacts object = view.ObjectOfKind(item.objectType, item.objectIndex);
    if (!kind.newsBeside || !object.found)
        return;
    const double az = object.azimuth, alt = object.altitude, diameter = object.diameterKm;
    const double apparent = object.apparentSize, x = object.x, y = object.y, z = object.z;
    if (view.Planetarium) {
        item.ra = item.dec = 0.0;
        item.markerAzimuth = az - apparent - 0.03 * F;
        item.markerAltitude = alt;
    } else {
        const double *camera = view.PositionObservateur;
        QVector3D toObject(float(x - camera[0]), float(y - camera[1]), float(z - camera[2]));
        const QVector3D side = QVector3D::crossProduct(view.sceneCamera.up, toObject.normalized());
        const double offset = 1.2 * (diameter / (2.0 * units::KmPerMillionKm));
        const double point[3] = {x + offset * side.x(), y + offset * side.y(), z + offset * side.z()};
        view.PositionVersCiel(point, item.ra, item.dec, false, &std::as_const(view.sceneCamera),
                              view.mvpMatrix);
    }
}

} // namespace

void render3D::DrawNewsBillboards(const FrameState &frame)
{
    BindMenuProgram();
    extraFunctions.initializeOpenGLFunctions();
    extraFunctions.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    extraFunctions.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    newsIconTexture->bind();
    const float F = frame.fieldOfView;

    const std::vector<char> hidden = hiddenNewsMarkers(*this, F);
    for (News2Item &item : News2List)
        placeNewsMarker(*this, item, F);

    for (size_t a = 0; a < News2List.size(); ++a) {
        const News2Item &item = News2List[a];
        if (!item.shown || hidden[a])
            continue;
        if (item.ra == 0 && item.dec == 0 && item.markerAzimuth == 0 && item.markerAltitude == 0)
            continue;
        if (frame.planetarium && Landscape && LandscapeTransparency == 1.0f && item.markerAltitude < 0.01)
            continue;
        QVector3D p;
        if (frame.planetarium)
            p = frame.toScene(SkyFrame::Horizontal, item.markerAzimuth, item.markerAltitude,
                              units::SkyRadiusF);
        else
            p = frame.toScene(SkyFrame::J2000, float(item.ra), float(item.dec), units::SkyRadiusF);
        float window[2];
        if (!ProjectToWindow(window, p))
            continue;
        const QVector3D c = frame.windowDirection(window[0], window[1]);
        const float s = 1.5f * F;
        programMenu.setUniformValue("mvp_matrix", mvpMatrix);
        programMenu.setUniformValue("billboard_matrix", sceneCamera.inverseView);
        programMenu.setUniformValue("vect", QVector4D(c.x() / s, c.y() / s, c.z() / s, 1.0f / s));
        programMenu.setUniformValue("params3", QVector4D(1.0f, nightModeFactor, 0, 0));
        programMenu.setUniformValue("v_diffuse", QVector4D(0.8f, 0, 0, 1));
        glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
    }
}
