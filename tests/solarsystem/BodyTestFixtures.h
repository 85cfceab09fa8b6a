#pragma once
// Fixtures of the body and sphere tests: a data directory of tiny body
// pictures (each base name with its own width, so that a texture tells which
// file it came from), the program log captured into a temporary file, the maps
// read meanwhile sent into their slots as the graphics ticks send them, what a
// slot holds, and the level-of-detail spheres and ring mesh of the sphere passes.
#include "app/Basic.h"
#include "app/Units.h"
#include "engine3d/StreamedTexture.h"
#include "engine3d/render3D.h"
#include "solarsystem/CelestialBodyRegistry.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace bodytests
{

// Drawing-scene direction of a J2000 right ascension and declination (rad): the scene's heliocentric
// J2000 ecliptic axes (first axis towards ecliptic longitude 90 degrees, second towards the equinox,
// third towards the ecliptic north pole) with the first axis negated; J2000 obliquity 23.4392911
// degrees (IAU 1976).
inline QVector3D sceneDirectionOfJ2000(double ra, double dec)
{
    const double e = 23.4392911 * units::DegreesToRadians;
    const double x = std::cos(dec) * std::cos(ra), y = std::cos(dec) * std::sin(ra), z = std::sin(dec);
    const double towardsEquinox = x;
    const double towardsLongitude90 = y * std::cos(e) + z * std::sin(e);
    const double towardsEclipticPole = z * std::cos(e) - y * std::sin(e);
    return QVector3D(float(-towardsLongitude90), float(towardsEquinox), float(towardsEclipticPole));
}

// Every body picture of the texture folder: base name and extension.
inline const std::vector<std::pair<QString, QString>> &BodyPictureNames()
{
    static const std::vector<std::pair<QString, QString>> names = {
        {"earth", "jpg"},         {"earthnight", "jpg"},
        {"earthnormal", "jpg"},   {"earthspecular", "jpg"},
        {"cloudshi", "jpg"},      {"cloudtop", "jpg"},
        {"mercury", "jpg"},       {"mercurybump", "jpg"},
        {"venus", "jpg"},         {"venus2", "jpg"},
        {"mars", "png"},          {"mars-normalmap_2k", "png"},
        {"jupiter", "jpg"},       {"saturn", "jpg"},
        {"saturn-rings", "png"},  {"uranus", "jpg"},
        {"neptune", "jpg"},       {"pluto", "jpg"},
        {"plutobump1k", "jpg"},   {"moon", "jpg"},
        {"moonbump1k", "jpg"},    {"io", "jpg"},
        {"io_normal", "jpg"},     {"europa", "jpg"},
        {"ganymede", "jpg"},      {"callisto", "jpg"},
        {"callisto_bump", "jpg"}, {"mimas", "jpg"},
        {"titan", "jpg"},         {"titan-clouds", "jpg"},
        {"enceladus", "jpg"},     {"ariel", "jpg"},
        {"dione", "jpg"},         {"iapetus", "jpg"},
        {"miranda", "jpg"},       {"oberon", "jpg"},
        {"rhea", "jpg"},          {"tethys", "jpg"},
        {"titania", "jpg"},       {"triton", "jpg"},
        {"umbriel", "jpg"},       {"sun", "jpg"},
        {"ostar", "jpg"},         {"bstar", "jpg"},
        {"fstar", "jpg"},         {"gstar", "jpg"},
        {"kstar", "jpg"},         {"mstar", "jpg"}};
    return names;
}

// A temporary data directory whose "textures" folder holds every body picture, 4 pixels high and
// 4 + i pixels wide for the i-th name (mid grey), unless a colour is given for the name.
class TextureFolder
{
  public:
    explicit TextureFolder(const std::map<QString, QColor> &colours = {})
    {
        QDir().mkpath(textures());
        const auto &names = BodyPictureNames();
        for (size_t i = 0; i < names.size(); ++i) {
            QImage picture(4 + int(i), 4, QImage::Format_RGB32);
            const auto found = colours.find(names[i].first);
            picture.fill(found != colours.end() ? found->second : QColor(128, 128, 128));
            picture.save(textures() + QLatin1Char('/') + names[i].first + QLatin1Char('.') + names[i].second);
        }
    }
    QString path() const { return dir.path(); }
    QString textures() const { return dir.path() + QStringLiteral("/textures"); }
    // The base name whose picture has this width ("" when none).
    static QString NameOfWidth(int width)
    {
        const auto &names = BodyPictureNames();
        const int i = width - 4;
        return i >= 0 && i < int(names.size()) ? names[size_t(i)].first : QString();
    }
    void remove(const QString &fileName) const { QFile::remove(textures() + QLatin1Char('/') + fileName); }

  private:
    QTemporaryDir dir;
};

// The program log redirected to a temporary file for the object's lifetime.
class LogCapture
{
  public:
    LogCapture() : file(std::make_unique<QFile>(dir.path() + QStringLiteral("/test.log")))
    {
        file->open(QIODevice::ReadWrite | QIODevice::Text | QIODevice::Truncate);
        previous = ProgramLogFile();
        SetProgramLogFile(file.get());
    }
    ~LogCapture() { SetProgramLogFile(previous); }
    // Number of logged lines equal to text.
    int count(const QString &text) const
    {
        file->flush();
        QFile in(file->fileName());
        in.open(QIODevice::ReadOnly | QIODevice::Text);
        return int(QString::fromUtf8(in.readAll()).split(QLatin1Char('\n')).count(text));
    }

  private:
    QTemporaryDir dir;
    std::unique_ptr<QFile> file;
    QFile *previous = nullptr;
};

inline void allocateHandles(MeshHandles &mesh)
{
    mesh.vertexArray = new QOpenGLVertexArrayObject;
    mesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    mesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
}

inline void freeHandles(MeshHandles &mesh)
{
    delete mesh.vertexArray;
    delete mesh.vertexBuffer;
    delete mesh.indexBuffer;
    mesh = MeshHandles{};
}

// The five unit lod spheres and the ring mesh (inner radius 0.548, 140 steps), as the view builds them.
inline bool makeSphereMeshes(render3D &engine)
{
    bool made = true;
    for (int i = 0; i < 5; ++i) {
        allocateHandles(engine.lodSphereMeshes[size_t(i)]);
        made = engine.MakeSphereSimple(engine.lodSphereMeshes[size_t(i)], 1.0f,
                                       render3D::LodSphereBands[size_t(i)],
                                       render3D::LodSphereSegments[size_t(i)]) &&
               made;
    }
    allocateHandles(engine.ringsMesh);
    return engine.MakeRings(engine.ringsMesh, 0.548f, 140) && made;
}

// Sends the maps read meanwhile into their slots, as the graphics ticks do, until none is left; false when
// some were still pending after a minute.
inline bool sendAllMaps(const std::function<bool(qint64 &)> &send, const std::function<int()> &pending)
{
    QDeadlineTimer deadline(60000);
    while (pending() > 0 && !deadline.hasExpired()) {
        qint64 budget = PictureBytesPerTick;
        send(budget);
        if (pending() > 0)
            QTest::qWait(2);
    }
    return pending() == 0;
}
inline bool sendAllMaps(BodyMapLoads &loads)
{
    return sendAllMaps([&](qint64 &budget) { return loads.Send(budget); }, [&] { return loads.Pending(); });
}
inline bool sendAllMaps(CelestialBodyRegistry &registry)
{
    return sendAllMaps([&](qint64 &budget) { return registry.SendMaps(budget); },
                       [&] { return registry.MapsPending(); });
}

// The colour of the first texel of a level of a texture, read back through a framebuffer (context
// current).
inline QColor firstTexel(QOpenGLTexture *texture, int level = 0)
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    GLint previous = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->textureId(),
                               level);
    uchar rgba[4] = {0, 0, 0, 0};
    gl->glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gl->glDeleteFramebuffers(1, &framebuffer);
    return QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// What a slot holds: the base name of the picture behind it, "plain(r,g,b,a)" for a plain map of one
// texel, "" when it is empty.
inline QString slotContent(QOpenGLTexture *texture)
{
    if (!texture)
        return QString();
    if (texture->width() == 1 && texture->height() == 1) {
        const QColor c = firstTexel(texture);
        return QStringLiteral("plain(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    }
    return TextureFolder::NameOfWidth(texture->width());
}

inline void freeSphereMeshes(render3D &engine)
{
    for (MeshHandles &mesh : engine.lodSphereMeshes)
        freeHandles(mesh);
    freeHandles(engine.ringsMesh);
}

} // namespace bodytests
