// The 3D shape of an asteroid fetched from a loopback server that sends it
// slowly, on a real view in navigation 3D: the object's context menu ("Lock on
// object") starts the download with the downloads box open and goes on at
// once; the real 20 ms tick keeps its beat while the zipped model travels and
// is unpacked, the model and the texture land in the data folder and the list
// entry names the model file, and the box closes. A second asteroid's model is
// cancelled through the box's "command".
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "TickRecorder.h"
#include "ViewHomeSupport.h"
#include "ZipFixture.h"

#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "network/Internet.h"
#include "network/ShapeDownload.h"
#include "screens/Anchors.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace viewhome;

namespace
{
QByteArray noise(int bytes, quint32 seed)
{
    QByteArray data(bytes, '\0');
    QRandomGenerator random(seed);
    for (char &c : data)
        c = char(random.bounded(256));
    return data;
}

DefShape3D shapeEntry(const QString &name, const QString &modelUrl, const QString &texture, int sizeKb)
{
    DefShape3D entry;
    entry.name = name;
    entry.modelUrl = modelUrl;
    entry.texture = texture;
    entry.size = sizeKb;
    entry.meanDiameter = 16.84f;
    entry.scale = 1.0f;
    return entry;
}

// The model file a small zipped shape model carries: a tetrahedron.
const QByteArray kModel = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 2 4\nf 1 3 4\nf 2 3 4\n";
} // namespace

class ViewShapeDownloadsTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { answerQuestionsQuietly(); }
    void cleanupTestCase()
    {
        restoreQuestions();
        onlineparams::SetWebServers(QString(), QString());
    }
    void init() { quitgate::Reset(); }

    // "Lock on object" on an asteroid in navigation 3D fetches its zipped model (trickled over
    // about 3 s) and its texture while the tick keeps its beat; a second asteroid's model is
    // cancelled through the downloads box.
    void shapeArrivesWhileTheTickGoesOn()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-shape-scratch.zip");
        // Random bytes do not shrink: the archive is about 30 kB, 500 bytes every 50 ms.
        const QByteArray padding = noise(30000, 11);
        LocalFileServer::Route slow;
        slow.body = zipfixture::bytes(scratch, {zipfixture::file("objects/Eros.obj", kModel),
                                                zipfixture::file("objects/Eros/padding.bin", padding)});
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 500;
        slow.trickleIntervalMs = 50;
        server.setRoute("/shapes/Eros.zip", slow);
        server.setFile("/textures/eros.jpg", "\xff\xd8\xff\xe0 Eros texture");
        LocalFileServer::Route endless = slow;
        endless.body =
            zipfixture::bytes(scratch, {zipfixture::file("objects/Ida.obj", kModel),
                                        zipfixture::file("objects/Ida/padding.bin", noise(400000, 12))});
        server.setRoute("/shapes/Ida.zip", endless);
        QFile::remove(scratch);

        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        QVERIFY(view.internet);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[5], 60000);
        // Nothing else of the tick asks for channel 5 meanwhile.
        const double now = CalculsAstronomiques::JourJulienMaintenant();
        view.LastOrbitalParametersDownload = now;
        view.LastNewsDownload = now;
        view.UseWeatherServer = false;

        // Navigation 3D with two asteroids whose shapes the lists offer.
        view.Planetarium = false;
        view.firstFrameDrawn = true;
        view.Asteroides.assign(2, {});
        view.Asteroides[0].name = QStringLiteral("Eros");
        view.Asteroides[1].name = QStringLiteral("Ida");
        view.AsteroidShapes = {
            shapeEntry("Eros", server.url("/shapes/Eros.zip"), server.url("/textures/eros.jpg"),
                       int(slow.body.size() / 1024)),
            shapeEntry("Ida", server.url("/shapes/Ida.zip"), QString(), int(endless.body.size() / 1024))};
        const QString objects = view.RepertoireDonnees + "/objects";
        const QString textures = view.RepertoireDonnees + "/textures";
        QVERIFY(!QFile::exists(objects + "/Eros.obj"));

        // The object under the pointer and the entry the user chooses in its menu.
        PickedObject picked;
        view.pickForContextMenu = [&picked](double, double) { return picked; };
        QStringList shownEntries;
        view.runContextMenu = [&shownEntries](QMenu *menu, const QPoint &) -> QAction * {
            for (QAction *action : menu->actions()) {
                shownEntries << action->text();
                if (action->text() == QObject::tr("Lock on object"))
                    return action;
            }
            return nullptr;
        };

        TickRecorder ticks(view);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() > 5, 20000);
        picked.kind = TYPE_ASTEROID;
        picked.asteroid = 0;
        QElapsedTimer click;
        click.start();
        view.ShowObjectContextMenu(400, 300);
        const qint64 clickMs = click.elapsed();
        QVERIFY2(shownEntries.contains(QObject::tr("Lock on object")), qPrintable(shownEntries.join('|')));
        // The click started the download and the journey, and came back before the model.
        QVERIFY(view.shapeDownload);
        QCOMPARE(view.locked.kind, TYPE_ASTEROID);
        QVERIFY2(clickMs < 1000, qPrintable(QString::number(clickMs)));
        QCOMPARE(view.Asteroides[0].diameter, 16.84f);
        // The box shows itself a moment after it was asked for, while the model travels.
        QTRY_VERIFY_WITH_TIMEOUT(view.DownloadsBoxVisible(), 20000);
        QVERIFY(view.shapeDownload);
        QVERIFY(!QFile::exists(objects + "/Eros.obj"));

        // The model arrives, is unpacked and recorded, the texture follows, the box closes.
        QTRY_VERIFY_WITH_TIMEOUT(!view.shapeDownload, 60000);
        const int ticksAtEnd = ticks.ticks();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() > ticksAtEnd + 5, 20000);
        ticks.stop();
        QVERIFY2(click.elapsed() > 2000, qPrintable(QString::number(click.elapsed())));
        QVERIFY2(ticks.longestGap() < 1000, qPrintable(QString::number(ticks.longestGap())));
        QCOMPARE(testsupport::readFile(objects + "/Eros.obj"), kModel);
        QCOMPARE(testsupport::readFile(objects + "/Eros/padding.bin"), padding);
        QVERIFY(!QFile::exists(objects + "/Eros.zip"));
        QCOMPARE(testsupport::readFile(textures + "/eros.jpg"), QByteArray("\xff\xd8\xff\xe0 Eros texture"));
        QCOMPARE(view.AsteroidShapes[0].localFile, QStringLiteral("Eros.obj"));
        QVERIFY(view.AsteroidShapes[0].enabled);
        QVERIFY(!view.DownloadsBoxVisible());
        const QStringList log = fileLines(home.data() + "/orvalon3.log");
        QVERIFY2(log.filter(QRegularExpression("Downloading Eros\\.zip \\((\\d+) %\\)")).size() >= 2,
                 qPrintable(log.join('\n')));
        QVERIFY(log.filter("Downloading Eros.jpg file").size() == 1);

        // The second asteroid's model is cancelled from the box while it travels.
        view.journeyPending = -1;
        view.locked.index = -1;
        view.locked.kind = TYPE_NONE;
        picked.asteroid = 1;
        TickRecorder moreTicks(view);
        view.ShowObjectContextMenu(400, 300);
        QVERIFY(view.shapeDownload);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channels[5].bytes > 0 && view.DownloadsBoxVisible(), 30000);
        MenusQML->anchorTelechargements->setProperty("command", QStringLiteral("cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(!view.shapeDownload, 30000);
        moreTicks.stop();
        QVERIFY2(moreTicks.longestGap() < 1000, qPrintable(QString::number(moreTicks.longestGap())));
        QVERIFY(!view.AsteroidShapes[1].enabled);
        QVERIFY(view.AsteroidShapes[1].localFile.isEmpty());
        QVERIFY(!QFile::exists(objects + "/Ida.obj"));
        QVERIFY(!QFile::exists(objects + "/Ida.zip"));
        QTRY_VERIFY(!QFile::exists(objects + "/Ida.zip-tmp"));
        QCOMPARE(MenusQML->anchorTelechargements->property("command").toString(), QString());
        QVERIFY(!view.DownloadsBoxVisible());
        QVERIFY(view.internet->channelDone[5]);
        MarkCleanExit();
    }
};

QTEST_MAIN(ViewShapeDownloadsTest)
#include "test_view_shape_downloads.moc"
