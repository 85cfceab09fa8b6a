// The sky-survey tiles drawing for real from a temporary cache/DSS folder of
// small JPEG tiles: each visible tile is loaded once and then found again in
// its slot by its relative name (not reloaded every frame), an empty cache
// file is deleted and never loaded, no load starts while the wire display is
// on, and a zoom to another resolution renews the slots one by one.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Basic.h"
#include "app/Units.h"
#include "catalogues/CachedDownloads.h"
#include "sky/SkySurveyTiles.h"

#include "solarsystem/ChargementTextureWorker.h"
#include <QDir>
#include <QFile>
#include <QOpenGLTexture>
#include <QSet>
#include <QTemporaryFile>

#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

// The view's texture worker stand-in, counting the loads it is asked for.
class CountingSource : public SkySurveyImageSource
{
  public:
    using SkySurveyImageSource::SkySurveyImageSource;
    bool Load(QOpenGLContext *context, QSurface *surface, int mode, const QString &fullPath, int width,
              int height) override
    {
        paths << fullPath;
        heights << height;
        return SkySurveyImageSource::Load(context, surface, mode, fullPath, width, height);
    }
    QStringList paths;
    QList<int> heights;
};

constexpr double kCentreRa = 100.0; // degrees, J2000
constexpr double kCentreDec = 20.0;

// Writes 16 x 16 grey JPEG tiles for the whole degrees within +-3 of the centre; the tile at
// (centre ra, centre dec + 1) is an empty file.
void writeTiles(const QString &folder)
{
    QDir().mkpath(folder);
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(200, 200, 200));
    for (int da = -3; da <= 3; ++da)
        for (int dd = -3; dd <= 3; ++dd) {
            const QString path = folder + SkySurveyTileFile(kCentreRa + da, kCentreDec + dd);
            if (da == 0 && dd == 1)
                QVERIFY(writeFile(path, QByteArray()));
            else
                QVERIFY(tile.save(path, "JPG"));
        }
}

struct SurveyScene {
    TemporaryHome home;
    RenderFixture gl;
    std::unique_ptr<CountingSource> source;
    QString folder;

    bool make()
    {
        if (!gl.make(128, 128))
            return false;
        EngineUnderTest &e = *gl.engine;
        folder = home.dataDirectory() + QStringLiteral("/cache/DSS/srv-true/");
        writeTiles(folder);
        e.Planetarium = true;
        e.JourJulien = 2451545.0;
        e.LatitudeObservateur = units::QuarterPi;
        e.SinLatitude = e.CosLatitude = std::sqrt(0.5);
        e.Pression = 0.0;
        e.TempsSideralLocal = kCentreRa * units::DegreesToRadians; // centre on the meridian
        e.DssServer = QStringLiteral("srv");
        e.DssMode = QStringLiteral("true");
        e.TransparenceDSS = 1.0;
        e.skySurveyCentre[0] = kCentreRa;
        e.skySurveyCentre[1] = kCentreDec;
        source = std::make_unique<CountingSource>(e, false, 0);
        e.skySurveyLoader = source.get();
        return true;
    }
    // Field of view fov (rad) looking at the centre, held steady.
    void look(float fov)
    {
        EngineUnderTest &e = *gl.engine;
        e.FieldOfView = fov;
        QVector3D centre;
        e.StarPosition3D(0, true, false, centre, float(kCentreDec * units::DegreesToRadians),
                         float(kCentreRa * units::DegreesToRadians), units::SkyRadiusF);
        gl.look(centre, QVector3D(0, -1, 0), fov);
        e.skySurvey.fovSnapshot = fov;
    }
    // Draws frames until a run of quiet frames without a new load (at most limit frames); the number
    // of frames drawn.
    int drawUntilQuiet(int limit)
    {
        int quiet = 0, frames = 0;
        while (frames < limit && quiet < 40) { // 40 misses of a one-in-five draw: 1 in 7000
            const int before = int(source->paths.size());
            gl.clear();
            gl.engine->BindBasicProgram();
            gl.engine->DrawSkySurveyImages(gl.engine->ComposeFrameState());
            ++frames;
            quiet = int(source->paths.size()) == before ? quiet + 1 : 0;
        }
        return frames;
    }
    int usedSlots(int pixelSize = 0) const
    {
        int n = 0;
        for (const SkySurveySlot &slot : gl.engine->skySurvey.tileSlots)
            n += !slot.name.isEmpty() && (pixelSize == 0 || slot.pixelSize == pixelSize);
        return n;
    }
};

} // namespace

class SkySurveyDrawTest : public QObject
{
    Q_OBJECT
  private slots:
    // Each visible tile is loaded once; the committed slot holds the tile's relative name, is found
    // again on the next frames and drawn; the loads stop.
    void tilesLoadedOnceAndDrawn()
    {
        SurveyScene scene;
        QVERIFY(scene.make());
        EngineUnderTest &e = *scene.gl.engine;
        scene.look(0.04f); // zoom state 3: 300 pixels, 3 x 3 samples, 5 degrees searched
        const int frames = scene.drawUntilQuiet(200);
        QVERIFY2(frames < 200, "tiles are loaded again and again");
        const QStringList &paths = scene.source->paths;
        QVERIFY(paths.size() >= 9);
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        QCOMPARE(scene.usedSlots(300), int(paths.size()));
        for (const SkySurveySlot &slot : e.skySurvey.tileSlots)
            QVERIFY2(slot.name.isEmpty() || slot.name.startsWith(QStringLiteral("srv-true/")),
                     qPrintable(slot.name));
        for (int slot = 0; slot < int(paths.size()); ++slot)
            QVERIFY(e.skySurveyTextures[size_t(slot)]);
        // Height 300, width 300 |cos 20 degrees| rounded.
        QCOMPARE(scene.source->heights.first(), 300);
        // The tiles are drawn: the centre of the window is lit.
        QVERIFY(brightestAround(scene.gl.image(), QPointF(64, 64), 2) > 100);
        // The empty cache file was deleted and never loaded.
        const QString empty = SkySurveyTileFile(kCentreRa, kCentreDec + 1);
        QVERIFY(!QFile::exists(scene.folder + empty));
        for (const QString &path : paths)
            QVERIFY(!path.endsWith(empty));
        QVERIFY(e.skySurvey.knownFiles.contains(SkySurveyTileFile(kCentreRa, kCentreDec) + QLatin1Char(' ')));
        QCOMPARE(e.skySurvey.zoom.grid, 5); // set by the tile drawing
    }

    // No load starts with the wire display on, while the view is dragged or while the zoom moves.
    void noLoadWhileBusy_data()
    {
        QTest::addColumn<bool>("wire");
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<bool>("steady");
        QTest::newRow("wire display") << true << false << true;
        QTest::newRow("dragged") << false << true << true;
        QTest::newRow("zooming") << false << false << false;
    }
    void noLoadWhileBusy()
    {
        QFETCH(bool, wire);
        QFETCH(bool, dragged);
        QFETCH(bool, steady);
        SurveyScene scene;
        QVERIFY(scene.make());
        EngineUnderTest &e = *scene.gl.engine;
        scene.look(0.04f);
        e.Wire = wire;
        e.viewDragged = dragged;
        if (!steady)
            e.skySurvey.fovSnapshot = 0.05f;
        for (int frame = 0; frame < 5; ++frame)
            e.DrawSkySurveyImages(e.ComposeFrameState());
        QCOMPARE(scene.source->paths.size(), 0);
    }

    // The view's source, slot 3 of the texture worker: the display finds every tile again by its name,
    // and each taken texture leaves the worker's slot empty.
    void workerSourceFeedsTheSlots()
    {
        SurveyScene scene;
        QVERIFY(scene.make());
        EngineUnderTest &e = *scene.gl.engine;
        ChargementTextureWorker worker;
        SkySurveyWorkerSource workerSource(worker, false, 0);
        e.skySurveyLoader = &workerSource;
        scene.look(0.04f);
        QVERIFY(workerSource.IsReady());
        QVERIFY(scene.drawUntilQuiet(200) < 200);
        QVERIFY(scene.usedSlots() > 0);
        QVERIFY(worker.ready3 && !worker.texture3);
        int textures = 0;
        for (QOpenGLTexture *texture : e.skySurveyTextures)
            textures += texture != nullptr;
        QCOMPARE(textures, scene.usedSlots());
        e.skySurveyLoader = nullptr;
        worker.ReleaseTextures(&scene.gl.target.context, &scene.gl.target.surface);
    }

    // A cached tile that is no picture (an error page the survey sent before the answers were checked,
    // or a file damaged since): read once (a single attempt at the file, not one per folder choice),
    // then removed, its name in no slot and not known as there, and its download held back for its
    // row's back-off; the other tiles are drawn as before.
    void undecodableCacheFileGoes()
    {
        SurveyScene scene;
        QVERIFY(scene.make());
        EngineUnderTest &e = *scene.gl.engine;
        const QString file = SkySurveyTileFile(kCentreRa, kCentreDec);
        const QString path = scene.folder + file;
        QVERIFY(writeFile(path, "<html><body>Service busy, try again later</body></html>\n"));
        QTemporaryFile log;
        QVERIFY(log.open());
        SetProgramLogFile(&log);
        scene.look(0.04f);
        QVERIFY(scene.drawUntilQuiet(200) < 200);
        SetProgramLogFile(nullptr);
        QCOMPARE(scene.source->paths.count(path), 1);
        QVERIFY(!QFile::exists(path));
        for (const SkySurveySlot &slot : e.skySurvey.tileSlots)
            QVERIFY2(!slot.name.endsWith(file), qPrintable(slot.name));
        QVERIFY(!e.skySurvey.knownFiles.contains(file + QLatin1Char(' ')));
        QVERIFY(!cacheddownloads::MayBeAsked(path));
        const QString written = QString::fromUtf8(readFile(log.fileName()));
        QCOMPARE(written.count(QStringLiteral("Loading the %1 file...").arg(path)), 1);
        QVERIFY2(written.contains(QStringLiteral("ERROR: cached file %1 removed: not a picture").arg(path)),
                 qPrintable(written.right(2000)));
        QCOMPARE(scene.usedSlots(), int(scene.source->paths.size()) - 1);
    }

    // Zooming in to state 4 (700 pixels): the slots of the wider state are renewed one at a time and
    // the tiles come back at the new size; the loads stop again.
    void zoomRenewsSlots()
    {
        SurveyScene scene;
        QVERIFY(scene.make());
        EngineUnderTest &e = *scene.gl.engine;
        e.skySurvey.renewalDraws.seed(20261212); // a repeatable run of the one-in-five renewals
        scene.look(0.04f);
        QVERIFY(scene.drawUntilQuiet(200) < 200);
        const int before = int(scene.source->paths.size());
        scene.look(0.02f);
        QVERIFY(scene.drawUntilQuiet(600) < 600);
        QCOMPARE(e.skySurvey.zoom.pixelSize, 700);
        QVERIFY(scene.usedSlots() > 0);
        QCOMPARE(scene.usedSlots(300), 0);
        QCOMPARE(scene.usedSlots(700), scene.usedSlots());
        QVERIFY(scene.source->paths.size() > before);
        QCOMPARE(scene.source->heights.last(), 700);
    }
};

QTEST_MAIN(SkySurveyDrawTest)
#include "gltest_backdrops_survey.moc"
