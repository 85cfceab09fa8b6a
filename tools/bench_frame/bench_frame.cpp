// Frame time of the planetarium sky in an offscreen 1280 x 800 framebuffer on the software
// renderer, at the default field of view (0.8 rad) and at 120 degrees, with every sky switch on as
// a user would (grids, equator, ecliptic, borders, figures, names, constellation pictures, Milky
// Way, deep sky, star names, landscape). The frame is the view's: the clear (the colour of the
// multisampled framebuffer; without multisampling colour, depth and stencil, or with
// --depth-only-clear depth without the stencil), render3D::DrawCelestialSphere, the resolve, the
// text queue and the landscape. Prints the median and the worst time of each step of the celestial-sphere
// pass taken apart in its own order (glFinish after each) and of the whole frame (one glFinish at
// its end), and the processor time of all threads (the rasteriser's included), which a busy
// machine disturbs less than the wall time. The whole frame is timed twice: as a still view draws it
// (the Milky Way picture kept from the frame before) and as a moving view does (the panorama drawn
// every frame).
//
// Multisampling as the user's view has it: the frame is drawn into the view's multisampled
// framebuffer of the samples of "3D Settings/Multisampling" (the data
// directory's orvalon3.ini; 2, the value the first start writes, when the file has no such key;
// --samples N to choose) up to the sky's labels, resolved once into the single-sampled framebuffer
// the view shows, and the labels and the landscape are drawn there after the resolve, as the
// planetarium pass does. A software renderer that gives more samples than asked is declined, as
// the view declines it: the frame is then drawn straight into the shown framebuffer.
//
// Catalogues: the BSC5, Gaia part 1 and OpenNGC zones of a prepared data directory when one is
// there (--data DIR, default $HOME/Orvalon3, as prepared by tools/prepare-data.sh), otherwise a
// synthetic sky: 120 000 stars spread evenly over the sphere on the 184-zone grid of Gaia part 1
// with N(< m) growing by 10^0.4 a magnitude up to m = 9.5 (about 7 500 stars brighter than 6.5),
// 8 000 deep-sky objects and 2 000 galaxies. The landscape: the panorama of the data directory's
// settings ("Landscape path"), loaded as the view loads it, or else a synthetic one whose lower half
// is opaque. The run says which it used.
#include "BenchEngine.h"
#include "app/Basic.h"
#include "app/Units.h"
#include "engine3d/OffscreenTarget.h"
#include "engine3d/ShaderSelection.h"
#include "sky/ConstellationFigures.h"
#include "sky/StarQuads.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QRandomGenerator>
#include <QSettings>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using bench::BenchEngine;
using bench::silentMessageBox;

// The render layer without a view: nothing to repaint.
constexpr int kWidth = 1280, kHeight = 800;
constexpr double kLatitude = 0.7853981633974483; // 45 degrees north
constexpr double kSiderealTime = 1.0;            // rad

// Scene direction of a horizontal place (azimuth from north through east, altitude; radians).
QVector3D horizontalDirection(double azimuth, double altitude)
{
    return QVector3D(float(std::cos(altitude) * std::sin(azimuth)), float(-std::sin(altitude)),
                     float(std::cos(altitude) * std::cos(azimuth)));
}

// Right ascension and declination (radians) of a horizontal place at kLatitude and kSiderealTime.
void horizontalToEquatorial(double azimuth, double altitude, double &ra, double &dec)
{
    const double sp = std::sin(kLatitude), cp = std::cos(kLatitude);
    dec = std::asin(sp * std::sin(altitude) + cp * std::cos(altitude) * std::cos(azimuth));
    const double hourAngle =
        std::atan2(-std::cos(altitude) * std::sin(azimuth),
                   cp * std::sin(altitude) - sp * std::cos(altitude) * std::cos(azimuth));
    ra = std::fmod(kSiderealTime - hourAngle + 4.0 * units::Pi, units::TwoPi);
}

// Zone (1..184) of the Gaia part-1 grid holding a direction: 6 bands of 15 degrees a hemisphere
// with 24, 22, 19, 15, 9, 3 cells from the equator; northern zones first.
int part1Zone(double ra, double dec, double *centreRa = nullptr, double *centreDec = nullptr)
{
    static const int cells[6] = {24, 22, 19, 15, 9, 3};
    const double d = std::abs(dec) * units::RadiansToDegrees;
    const int band = std::min(5, int(d / 15.0));
    int first = 1 + (dec < 0 ? 92 : 0);
    for (int b = 0; b < band; ++b)
        first += cells[b];
    const int cell = std::min(cells[band] - 1, int(ra / units::TwoPi * cells[band]));
    if (centreRa)
        *centreRa = (cell + 0.5) * units::TwoPi / cells[band];
    if (centreDec)
        *centreDec = (dec < 0 ? -1.0 : 1.0) * (band * 15.0 + 7.5) * units::DegreesToRadians;
    return first + cell;
}

// A random direction, even over the sphere.
void randomDirection(QRandomGenerator &random, double &ra, double &dec)
{
    ra = random.bounded(units::TwoPi);
    dec = std::asin(2.0 * random.generateDouble() - 1.0);
}

void syntheticStars(BenchEngine &e, QRandomGenerator &random)
{
    struct Star {
        int zone;
        DefStarsLevel1 record;
    };
    std::vector<Star> stars(120000);
    std::vector<double> zoneRa(185), zoneDec(185);
    for (size_t i = 0; i < stars.size(); ++i) {
        double ra = 0, dec = 0;
        randomDirection(random, ra, dec);
        DefStarsLevel1 &s = stars[i].record;
        s.ra = float(ra);
        s.dec = float(dec);
        // N(< m) = 120000 x 10^(0.4 (m - 9.5)); nothing brighter than -1.5.
        s.magnitude = float(std::max(-1.5, 9.5 + std::log10(1.0 - random.generateDouble()) / 0.4));
        s.spectral = "OBAFGKM"[random.bounded(7)];
        s.hd = qint64(i + 1);
        double cra = 0, cdec = 0;
        stars[i].zone = part1Zone(ra, dec, &cra, &cdec);
        zoneRa[size_t(stars[i].zone)] = cra;
        zoneDec[size_t(stars[i].zone)] = cdec;
        s.zone = stars[i].zone;
    }
    std::stable_sort(stars.begin(), stars.end(), [](const Star &a, const Star &b) {
        return a.zone != b.zone ? a.zone < b.zone : a.record.magnitude < b.record.magnitude;
    });
    e.GaiaStarsLevel1.clear();
    e.GaiaZonesLevel1[0].endIndex = 0;
    size_t k = 0;
    for (int zone = 1; zone <= 184; ++zone) {
        while (k < stars.size() && stars[k].zone == zone)
            e.GaiaStarsLevel1.push_back(stars[k++].record);
        ZoneIndexEntry &entry = e.GaiaZonesLevel1[size_t(zone)];
        entry.endIndex = std::int64_t(e.GaiaStarsLevel1.size());
        entry.centreRa = zoneRa[size_t(zone)];
        entry.centreDec = zoneDec[size_t(zone)];
    }
    e.GaiaZonesLevel1[185].endIndex = e.GaiaZonesLevel1[184].endIndex;
}

void syntheticDeepSky(BenchEngine &e, QRandomGenerator &random)
{
    // 60 zones: 6 declination bands of 30 degrees with 10 cells each.
    std::vector<std::vector<DefNebula>> zones(60);
    static const char *const types[] = {"G", "OCl", "GCl", "PN", "Neb", "G", "G"};
    for (int i = 0; i < 8000; ++i) {
        double ra = 0, dec = 0;
        randomDirection(random, ra, dec);
        DefNebula n;
        n.ra = float(ra);
        n.dec = float(dec);
        n.magnitude = float(6.0 + 9.0 * std::sqrt(random.generateDouble()));
        n.majorAxis = float((0.5 + random.bounded(20.0)) * units::DegreesToRadians / 60.0);
        n.minorAxis = n.majorAxis * float(0.3 + random.bounded(0.7));
        n.positionAngle = std::uint8_t(random.bounded(180));
        n.typeCode = QString::fromLatin1(types[random.bounded(7)]);
        n.name = QStringLiteral("NGC %1").arg(i + 1);
        const int band = std::min(5, int((dec + units::HalfPi) / (units::Pi / 6)));
        const int cell = std::min(9, int(ra / units::TwoPi * 10));
        zones[size_t(band * 10 + cell)].push_back(n);
    }
    e.OpenNGCObjects.clear();
    e.OpenNGCZones[0].endIndex = 0;
    for (int z = 0; z < 60; ++z) {
        std::sort(zones[size_t(z)].begin(), zones[size_t(z)].end(),
                  [](const DefNebula &a, const DefNebula &b) { return a.magnitude < b.magnitude; });
        e.OpenNGCObjects.insert(e.OpenNGCObjects.end(), zones[size_t(z)].begin(), zones[size_t(z)].end());
        ZoneIndexEntryDeepSky &entry = e.OpenNGCZones[size_t(z + 1)];
        entry.endIndex = std::int32_t(e.OpenNGCObjects.size());
        entry.centreRa = (z % 10 + 0.5) * units::TwoPi / 10;
        entry.centreDec = ((z / 10) + 0.5) * units::Pi / 6 - units::HalfPi;
    }
}

void syntheticGalaxies(BenchEngine &e, QRandomGenerator &random)
{
    static const char *const classes[] = {"E", "I", "Sa", "Sb", "Sc", "SBa", "SBb", "SBc"};
    e.CosmicFlows.clear();
    for (int i = 0; i < 2000; ++i) {
        double ra = 0, dec = 0;
        randomDirection(random, ra, dec);
        const double distance = 5e12 + random.bounded(4e13);
        DefGalaxy g;
        g.name = QStringLiteral("PGC %1").arg(i + 1);
        g.textureClass = QString::fromLatin1(classes[random.bounded(8)]);
        g.x = distance * std::cos(dec) * std::cos(ra);
        g.y = distance * std::cos(dec) * std::sin(ra);
        g.z = distance * std::sin(dec);
        g.cameraDistance = distance;
        g.velocity = random.bounded(7000.0);
        g.drawn = 1;
        g.drawnSize = float(random.bounded(3.0) * distance / (units::SkyRadius * 136.0) * 0.05);
        g.orientation1 = float(random.bounded(units::TwoPi));
        g.orientation2 = float(random.bounded(units::Pi));
        e.CosmicFlows.push_back(g);
    }
}

// Star sprite: a round glow, brightest in the middle.
QImage starSprite()
{
    QImage image(64, 64, QImage::Format_RGBA8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5 - 32) / 32, dy = (y + 0.5 - 32) / 32;
            const int v = int(255.0 * std::exp(-(dx * dx + dy * dy) / (2 * 0.12)) + 0.5);
            image.setPixel(x, y, qRgba(v, v, v, v));
        }
    return image;
}

// A picture with soft strokes and transparent gaps (constellation artwork, deep-sky shapes,
// landscape): value v at (x, y) from a smooth pattern.
QImage pattern(int size, bool opaqueBottom)
{
    QImage image(size, size, QImage::Format_RGBA8888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = double(x) / size, v = double(y) / size;
            const int c = int(127.5 + 127.5 * std::sin(12 * u) * std::cos(9 * v));
            const int a = opaqueBottom ? (v > 0.5 ? 255 : 0) : c / 2;
            image.setPixel(x, y, qRgba(c, c / 2 + 60, 200 - c / 2, a));
        }
    return image;
}

// Processor time of the whole process (every thread, the rasteriser's included), ms.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Timings {
    std::map<std::string, std::vector<double>> passes; // wall ms per frame
    std::map<std::string, std::vector<double>> cpu;    // processor ms per frame, all threads
    std::vector<std::string> order;
    void add(const std::string &pass, double ms, double cpuMs)
    {
        if (!passes.count(pass))
            order.push_back(pass);
        passes[pass].push_back(ms);
        cpu[pass].push_back(cpuMs);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : (v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]));
}

double worst(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// What the command line asks for.
struct Options {
    int frames = 30;
    int threads = omp_get_num_procs();
    QString dataDir = QDir::homePath() + QStringLiteral("/Orvalon3");
    bool synthetic = false;
    std::vector<float> fields = {0.8f, float(120.0 * units::DegreesToRadians)};
    QString imagePrefix;
    std::string only;         // one pass to draw alone (profiling), empty for all
    bool stencilClear = true; // the frame clear of the view: colour, depth and stencil
    int samples = -1;         // multisampling of the frame; the user's setting when not given
};

Options readOptions(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--frames" && i + 1 < argc)
            o.frames = std::max(1, atoi(argv[++i]));
        else if (a == "--threads" && i + 1 < argc)
            o.threads = std::max(1, atoi(argv[++i]));
        else if (a == "--data" && i + 1 < argc)
            o.dataDir = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--synthetic")
            o.synthetic = true;
        else if (a == "--fov" && i + 1 < argc)
            o.fields = {float(atof(argv[++i]) * units::DegreesToRadians)};
        else if (a == "--only" && i + 1 < argc)
            o.only = argv[++i];
        else if (a == "--depth-only-clear")
            o.stencilClear = false;
        else if (a == "--image" && i + 1 < argc)
            o.imagePrefix = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--samples" && i + 1 < argc)
            o.samples = std::max(0, atoi(argv[++i]));
    }
    if (o.samples < 0) {
        const QSettings user(o.dataDir + QStringLiteral("/orvalon3.ini"), QSettings::IniFormat);
        o.samples = user.value(QStringLiteral("3D Settings/Multisampling"), 2).toInt();
    }
    return o;
}

void createMeshes(BenchEngine &e)
{
    e.CreateUnitQuadMesh();
    e.CreateStarBatchMesh();
    e.CreateSkyLineBuffers();
    e.CreateTextBatchMesh();
    for (MeshHandles *mesh : {&e.landscapeMesh, &e.tubeMesh1}) {
        mesh->vertexArray = new QOpenGLVertexArrayObject;
        mesh->vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        mesh->indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    }
    e.MakeLandscape(e.landscapeMesh, 20, 40);
    e.MakeTube(e.tubeMesh1, -0.3f, 0.6f, 10, 0xFFFFFFFFu, 0xFFFFFF00u, true);
}

QImage whiteImage()
{
    QImage image(8, 8, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    return image;
}

// The pictures of the passes, made from patterns; the engine points at them while they live.
struct Pictures {
    QOpenGLTexture white{whiteImage()}, sprite{starSprite()}, artwork{pattern(512, false)},
        ground{pattern(1024, true)}, symbol{pattern(64, false)}, milkyWay{pattern(2048, false)};

    void attach(BenchEngine &e)
    {
        e.whiteTexture = &white;
        e.starPictureTexture = &sprite;
        e.starGlowTexture = &sprite;
        e.nebulaSymbolTexture = e.galaxySymbolTexture = e.openClusterSymbolTexture =
            e.globularClusterSymbolTexture = &symbol;
        e.nebulaShapeTexture1 = e.nebulaShapeTexture2 = &sprite;
        e.galaxyTextureI = e.galaxyTextureSa = e.galaxyTextureSb = e.galaxyTextureSc = e.galaxyTextureSBa =
            e.galaxyTextureSBb = e.galaxyTextureSBc = &artwork;
        e.landscapeSphereTexture = &ground;
        e.milkyWayTexture = &milkyWay;
    }
};

// The catalogues of the prepared data directory, or a synthetic sky; true when from the data.
bool loadCatalogues(BenchEngine &e, const Options &o, QRandomGenerator &random)
{
    e.RepertoireDonnees = o.dataDir;
    bool fromData = false;
    if (!o.synthetic && QFile::exists(o.dataDir + QStringLiteral("/cat/Gaia_EDR3_part_1"))) {
        fromData = e.LoadBSC5_Parallel(o.dataDir) && e.LoadGaiaDRX_1_Parallel(o.dataDir) &&
                   e.GaiaStarsLevel1.size() > 1000;
        if (fromData && !e.LoadNebulaeNGC_Parallel(o.dataDir))
            syntheticDeepSky(e, random);
        if (!fromData)
            std::printf("the data directory %s has no usable Gaia part 1: synthetic sky\n",
                        qPrintable(o.dataDir));
    }
    if (!fromData) {
        syntheticStars(e, random);
        syntheticDeepSky(e, random);
    }
    syntheticGalaxies(e, random);
    return fromData;
}

// The landscape of the settings ("Landscape path", the default one of a first start) loaded as the
// view loads it, when the data directory has it: its clear sky rows are then known, as the view's are.
std::unique_ptr<QOpenGLTexture> loadUserLandscape(BenchEngine &e, OffscreenTarget &target, const Options &o)
{
    std::unique_ptr<QOpenGLTexture> landscape;
    if (o.synthetic)
        return landscape;
    const QSettings user(o.dataDir + QStringLiteral("/orvalon3.ini"), QSettings::IniFormat);
    const QString name = user.value(QStringLiteral("Application Settings/Landscape path"),
                                    QStringLiteral("landscape-sand-rock-desert"))
                             .toString();
    const QString file = o.dataDir + QStringLiteral("/textures/landscapes/") + name + QStringLiteral(".png");
    if (QFile::exists(file))
        landscape.reset(e.LoadTexture(&target.context, &target.surface, 0, 0, QString(), file, QString(), 2,
                                      0, 0, 0, 0, 0, &e.landscapeSphereEnds));
    if (landscape) {
        e.landscapeSphereTexture = landscape.get();
        e.MakeLandscape(e.landscapeMesh, 20, 40, e.landscapeSphereEnds);
    }
    return landscape;
}

// Observer at 45 degrees north, J2000, no refraction; landscape, names and symbols on, and every
// switch of the sky on as a user would: grids, reference lines, borders, figures, names,
// constellation pictures and the Milky Way.
void setObserverAndSky(BenchEngine &e)
{
    e.Planetarium = true;
    e.JourJulien = 2451545.0;
    e.LatitudeObservateur = kLatitude;
    e.SinLatitude = std::sin(kLatitude);
    e.CosLatitude = std::cos(kLatitude);
    e.Pression = 0.0;
    e.TempsSideralLocal = kSiderealTime;
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
    e.LargeurVue = kWidth;
    e.HauteurVue = kHeight;
    e.Landscape = true;
    e.frameState.landscapeOpacity = 1.0f;
    e.Planete[0].Hauteur = -0.1; // Sun just below the horizon: the horizon glow shows
    for (int i = 0; i < 3; ++i)
        e.frameState.sunLightTint[i] = e.frameState.skyLightTint[i] = 0.6f;
    e.StarsNames = true;
    e.StarsNamesLanguage = 4;
    e.ObjetsCielProfond = true;
    e.inSolarSystem = true;
    e.DeepSkyGraphics = true;
    e.DeepSkyPictures = true;
    e.NomsObjetsCielProfond = true;
    e.MagnitudeLimiteCielProfond = 15.0f;
    e.ShowRaDecGrid = e.ShowAzAltGrid = true;
    e.Equator = e.Ecliptic = true;
    e.ConstellationsBorders = e.ConstellationsDrawings = e.ConstellationsFigures = true;
    e.ConstellationsNames = true;
    e.ConstellationsLanguage = 3;
    e.constellationLineIntensity = 0.8f;
    e.BuildSkyReferenceTables();
    e.modulesLoaded = true;
    e.textured = false;
    e.affichervl = true;
    e.homeGalaxy = true;
    e.frameState.skyColor[3] = 0.0f;
}

// The 68 pictures, 1024 texels square with mipmaps, filtered as the picture loader does.
void makeFigurePictures(ConstellationFigures &figures)
{
    const QImage picture = pattern(1024, false);
    for (QOpenGLTexture *&texture : figures.figures) {
        texture = new QOpenGLTexture(picture, QOpenGLTexture::GenerateMipMaps);
        texture->setMagnificationFilter(QOpenGLTexture::Linear);
        texture->setAutoMipMapGenerationEnabled(true);
        texture->setMinificationFilter(QOpenGLTexture::LinearMipMapNearest);
    }
}

// The horizontal places of the zone centres at the bench's sidereal time.
void placeZoneCentres(BenchEngine &e)
{
    for (int zone = 1; zone <= 184; ++zone) {
        ZoneIndexEntry &entry = e.GaiaZonesLevel1[size_t(zone)];
        e.EquatorialVersHorizontal(entry.centreAzimuth, entry.centreAltitude, true, kSiderealTime,
                                   entry.centreRa, entry.centreDec);
    }
    for (std::size_t zone = 0; zone < e.OpenNGCZones.size(); ++zone) {
        const ZoneIndexEntryDeepSky &entry = e.OpenNGCZones[zone];
        double azimuth = 0.0;
        e.EquatorialVersHorizontal(azimuth, e.OpenNGCZoneAltitudes[zone], true, kSiderealTime, entry.centreRa,
                                   entry.centreDec);
    }
}

// The view: facing south, 25 degrees up (so the landscape fills the lower part at 120 degrees).
void setView(BenchEngine &e, float fov)
{
    const double lookAzimuth = units::Pi, lookAltitude = 25.0 * units::DegreesToRadians;
    e.FieldOfView = fov;
    const QVector3D forward = horizontalDirection(lookAzimuth, lookAltitude);
    const QVector3D up = horizontalDirection(lookAzimuth, lookAltitude + units::HalfPi);
    e.sceneCamera.LookAt(QVector3D(0, 0, 0), forward, up);
    e.sceneCamera.SetPerspective(fov, float(kWidth) / float(kHeight), 0.001f, 100.0f);
    e.ComposeViewProjection();
    for (int i = 0; i < 3; ++i) {
        e.pullBackAxis[i] = -forward[i];
        e.cameraDown[i] = -up[i];
    }
    horizontalToEquatorial(lookAzimuth, lookAltitude, e.viewCentreRa, e.viewCentreDec);
    // Working limits and brightness scale of the celestial-sphere pass; the scale is taken as 3 at
    // 0.8 rad (the faintest drawn stars then lie near the 9.25 limit) and follows the field.
    e.MagnitudeLimiteTravail = fov <= 0.8f ? 9.25f : 7.5f;
    e.workingDeepSkyLimit = 1.0f / (2.0f * fov) + 7.0f;
    float scale = 3.0f * std::pow(2.0f * fov / 1.6f, 0.24f);
    if (fov > 0.8f)
        scale *= (fov - 0.8f) * 0.7f + 1.0f;
    e.starBrightnessScale = scale;
    e.UpdateStarBrightnessTable();
    // The tick's brightness of each catalogue star: the table entry of its magnitude.
    for (DefStarsLevel1 &s : e.GaiaStarsLevel1)
        s.work = e.StarBrightnessLookup(s.magnitude);
}

// The frame as the planetarium view draws it: the clear, the celestial-sphere pass, the text queue
// and the landscape, into the view's multisampled framebuffer when it has one (bound in place of the
// target's own at the clear, resolved into it before the labels and the landscape).
class FrameBench
{
  public:
    FrameBench(BenchEngine &engine, OffscreenTarget &target, const Options &options, bool multisampled)
        : e(engine), target(target), gl(target.context.functions()), extra(target.context.extraFunctions()),
          only(options.only), stencilClear(options.stencilClear), multisampled(multisampled)
    {
        extra->glGenQueries(1, &starQuery);
    }

    // Binds the framebuffer the frame starts in: the multisampled one, or the target's.
    void beginFrame()
    {
        target.framebuffer->bind();
        e.BeginFrameSamples(kWidth, kHeight);
    }
    void resolve() { e.ResolveFrameSamples(); }

    // The whole frame, render3D::DrawCelestialSphere itself, one glFinish at its end.
    void draw()
    {
        clear();
        e.DrawCelestialSphere(e.ComposeFrameState());
        resolve();
        e.FlushTextQueue();
        e.glyphQueue.clear();
        e.DrawLandscape3D(e.ComposeFrameState(), 0x404040FF);
        gl->glFinish();
    }

    // The frame timed pass by pass (glFinish after each), the celestial-sphere pass taken apart into
    // its steps in its own order (set-up, backdrops, artwork, sky lines, deep sky, stars, labels).
    void drawTimed(Timings &timings);

    // Primitives drawn by the star pass of the last timed frame (two triangles, or one point, a star).
    GLuint starPrimitives()
    {
        GLuint primitives = 0;
        extra->glGetQueryObjectuiv(starQuery, GL_QUERY_RESULT, &primitives);
        return primitives;
    }

    QOpenGLFunctions *functions() const { return gl; }

  private:
    void clear()
    {
        beginFrame();
        gl->glViewport(0, 0, kWidth, kHeight);
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // The planetarium's clear: the colour alone of the multisampled framebuffer (no pass tests
        // depth there), otherwise colour, depth and stencil.
        gl->glClear(GL_COLOR_BUFFER_BIT |
                    (multisampled ? 0 : GL_DEPTH_BUFFER_BIT | (stencilClear ? GL_STENCIL_BUFFER_BIT : 0)));
        e.glyphQueue.clear();
    }

    template <typename Draw>
    void timePass(Timings &timings, const char *name, QElapsedTimer &clock, Draw &&step)
    {
        if (!only.empty() && std::string(name).rfind(only, 0) != 0 && std::string(name) != "clear")
            return;
        step();
        gl->glFinish();
        const double cpuNow = processCpuMs();
        timings.add(name, double(clock.nsecsElapsed()) / 1e6, cpuNow - cpuMark);
        cpuMark = cpuNow;
        clock.restart();
    }

    void sphereSetUp()
    {
        e.CheckOpenGLContext(e.glContext, e.glSurface);
        gl->glDisable(GL_DEPTH_TEST);
        gl->glEnable(GL_CULL_FACE);
        gl->glDisable(GL_BLEND);
        e.BindBasicProgram();
        e.ClearSkyLabels();
        e.labelHits.clear();
        e.MagnitudeLimiteTravail = 7.5f;
        e.UpdateSkyViewCentre(e.ComposeFrameState());
        e.UpdateSkyLimitsAndGaiaLevels(e.ComposeFrameState());
        e.UpdateHomeGalaxyState(e.ComposeFrameState());
        e.UpdateStarBrightnessAndLimits(e.ComposeFrameState());
        e.ApplySkyDistanceFading(e.ComposeFrameState());
    }

    // Depth test off, back faces culled, light added.
    void additiveBlending()
    {
        gl->glDisable(GL_DEPTH_TEST);
        gl->glEnable(GL_CULL_FACE);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }

    void drawStars()
    {
        extra->glBeginQuery(GL_PRIMITIVES_GENERATED, starQuery);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        e.BindStarsProgram();
        e.programStars.setUniformValue("mvp_matrix", e.mvpMatrix);
        e.programStars.setUniformValue("billboard_matrix", e.sceneCamera.inverseView);
        e.starStagingCount = 0;
        e.DrawStars(e.ComposeFrameState());
        e.DrawStarBatch(e.ComposeFrameState());
        extra->glEndQuery(GL_PRIMITIVES_GENERATED);
    }

    BenchEngine &e;
    OffscreenTarget &target;
    QOpenGLFunctions *gl;
    QOpenGLExtraFunctions *extra;
    std::string only;
    bool stencilClear;
    bool multisampled;
    GLuint starQuery = 0;
    double cpuMark = 0.0;
};

void FrameBench::drawTimed(Timings &timings)
{
    QElapsedTimer clock;
    clock.start();
    cpuMark = processCpuMs();
    timePass(timings, "clear", clock, [&] { clear(); });
    timePass(timings, "sphere: set-up", clock, [&] { sphereSetUp(); });
    timePass(timings, "sphere: backdrops", clock, [&] { e.DrawSkyBackdrops(e.ComposeFrameState()); });
    timePass(timings, "sphere: artwork", clock, [&] {
        additiveBlending();
        e.DrawConstellationArtwork(e.ComposeFrameState());
    });
    timePass(timings, "sphere: sky lines", clock, [&] { e.DrawSkyLineElements(e.ComposeFrameState()); });
    timePass(timings, "sphere: deep sky", clock, [&] {
        additiveBlending();
        e.BindBasicProgram();
        e.DrawNebulaeNGC(e.ComposeFrameState());
    });
    timePass(timings, "sphere: stars", clock, [&] { drawStars(); });
    timePass(timings, "sphere: labels", clock, [&] {
        e.BindBasicProgram();
        e.programBasic.setUniformValue("mvp_matrix", e.mvpMatrix);
        e.DrawSkyLabels(e.ComposeFrameState());
        e.DrawBillboards(e.ComposeFrameState());
    });
    timePass(timings, "resolve", clock, [&] { resolve(); });
    timePass(timings, "text queue", clock, [&] {
        e.FlushTextQueue();
        e.glyphQueue.clear();
    });
    timePass(timings, "landscape", clock, [&] { e.DrawLandscape3D(e.ComposeFrameState(), 0x404040FF); });
}

// The frame clear of a framebuffer with depth and stencil: clearing the depth alone makes the
// software renderer keep the stencil bits of every pixel, clearing both is a plain fill.
void timeClears(FrameBench &bench, int frames, bool multisampled)
{
    QOpenGLFunctions *gl = bench.functions();
    for (const GLbitfield bits :
         {GLbitfield(GL_COLOR_BUFFER_BIT), GLbitfield(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT),
          GLbitfield(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)}) {
        // The multisampled framebuffer has no stencil: its clear of colour and depth is the frame's.
        if (multisampled && (bits & GL_STENCIL_BUFFER_BIT))
            continue;
        bench.beginFrame();
        gl->glViewport(0, 0, kWidth, kHeight);
        std::vector<double> times;
        for (int f = 0; f < std::max(10, frames); ++f) {
            QElapsedTimer clock;
            clock.start();
            gl->glClear(bits);
            gl->glFinish();
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("frame clear of colour%s%s: %.2f ms median\n",
                    (bits & GL_DEPTH_BUFFER_BIT) ? " and depth" : "",
                    (bits & GL_STENCIL_BUFFER_BIT) ? " and stencil" : "", median(times));
        bench.resolve();
    }
}

// Wall and processor times of whole frames.
struct WholeFrames {
    std::vector<double> wall, cpu;
};

void printField(float fov, int labels, GLuint primitives, Timings &timings, const WholeFrames &still,
                const WholeFrames &moving)
{
    std::printf("\nfield of view %.3f rad (%.0f deg): %d labels, %u star primitives\n", double(fov),
                double(fov) * units::RadiansToDegrees, labels, primitives);
    std::printf("  %-24s %9s %9s %12s\n", "pass", "median ms", "worst ms", "cpu ms (all)");
    double sum = 0, cpuSum = 0;
    for (const std::string &pass : timings.order) {
        const std::vector<double> &v = timings.passes[pass];
        sum += median(v);
        cpuSum += median(timings.cpu[pass]);
        std::printf("  %-24s %9.2f %9.2f %12.2f\n", pass.c_str(), median(v), worst(v),
                    median(timings.cpu[pass]));
    }
    std::printf("  %-24s %9.2f %9s %12.2f\n", "sum of pass medians", sum, "", cpuSum);
    std::printf("  %-24s %9.2f %9.2f %12.2f   (%.1f frames per second)\n", "frame (one glFinish)",
                median(still.wall), worst(still.wall), median(still.cpu),
                1000.0 / std::max(1e-3, median(still.wall)));
    std::printf("  %-24s %9.2f %9.2f %12.2f   (%.1f frames per second)\n", "frame, view moving",
                median(moving.wall), worst(moving.wall), median(moving.cpu),
                1000.0 / std::max(1e-3, median(moving.wall)));
}

// One field of view: the passes timed, then whole frames of a still view (the Milky Way picture kept
// from the first), then of a view that moves every frame (the panorama drawn each time, as while the
// user drags or zooms).
void timeField(BenchEngine &e, FrameBench &bench, OffscreenTarget &target, const Options &o, float fov)
{
    setView(e, fov);
    bench.draw(); // warm-up: glyph cache, shader variants, buffer sizes
    Timings timings;
    for (int f = 0; f < o.frames; ++f)
        bench.drawTimed(timings);
    WholeFrames still, moving;
    for (const bool stillView : {true, false}) {
        e.backdropCacheEnabled = stillView;
        WholeFrames &times = stillView ? still : moving;
        for (int f = 0; f < o.frames; ++f) {
            QElapsedTimer clock;
            clock.start();
            const double cpuStart = processCpuMs();
            bench.draw();
            times.wall.push_back(double(clock.nsecsElapsed()) / 1e6);
            times.cpu.push_back(processCpuMs() - cpuStart);
        }
    }
    e.backdropCacheEnabled = true;
    if (!o.imagePrefix.isEmpty())
        target.Image().save(o.imagePrefix +
                            QStringLiteral("-%1.png").arg(qRound(fov * units::RadiansToDegreesF)));
    int labels = 0;
    for (const SkyLabel &label : e.skyLabels)
        labels += label.type != 0;
    printField(fov, labels, bench.starPrimitives(), timings, still, moving);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const Options o = readOptions(argc, argv);
    SetMessageBoxFunction(&silentMessageBox);
    OffscreenTarget target;
    if (!target.Create(4, 1, kWidth, kHeight)) {
        std::fprintf(stderr, "no OpenGL 4.1 context\n");
        return 1;
    }
    std::printf("renderer: %s\n",
                reinterpret_cast<const char *>(target.context.functions()->glGetString(GL_RENDERER)));
    BenchEngine e;
    e.resolve();
    // The frame's multisampled framebuffer, made as the view makes it.
    e.frameSamples = o.samples;
    target.framebuffer->bind();
    // A software renderer declines more samples than asked; the frame is then drawn straight.
    const bool multisampled = e.BeginFrameSamples(kWidth, kHeight);
    e.ResolveFrameSamples();
    std::printf("multisampling: %d asked, %d in the framebuffer\n", o.samples, e.multisampledFrame.Samples());
    e.glContext = &target.context;
    e.glSurface = &target.surface;
    e.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
    createMeshes(e);
    Pictures pictures;
    pictures.attach(e);

    QRandomGenerator random(2026);
    const bool fromData = loadCatalogues(e, o, random);
    const std::unique_ptr<QOpenGLTexture> userLandscape = loadUserLandscape(e, target, o);
    std::printf("landscape: %s\n", userLandscape ? "the settings' panorama" : "synthetic");
    std::printf("catalogue: %s, %zu stars (Gaia part 1 list), %zu deep-sky objects, %zu galaxies\n",
                fromData ? qPrintable(QStringLiteral("data directory ") + o.dataDir) : "synthetic",
                e.GaiaStarsLevel1.size(), e.OpenNGCObjects.size(), e.CosmicFlows.size());

    setObserverAndSky(e);
    ConstellationFigures figures(QStringLiteral("/nonexistent"), 1, 0, 0, &target.context, &target.surface);
    makeFigurePictures(figures);
    e.constellationFigures = &figures;
    placeZoneCentres(e);
    starPassThreadCounts[0] = o.threads;

    FrameBench bench(e, target, o, multisampled);
    std::printf("%d frames of %dx%d, star pass threads %d\n", o.frames, kWidth, kHeight, o.threads);
    timeClears(bench, o.frames, multisampled);
    for (const float fov : o.fields)
        timeField(e, bench, target, o, fov);
    return 0;
}
