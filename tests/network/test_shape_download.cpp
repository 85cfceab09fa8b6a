// 3D-shape downloads against a loopback server: a zipped asteroid model with
// its texture, a model already on disk, a comet looked up with "/" as "-",
// a failed model, a moon whose box opens only to fetch, cancellation of a
// zipped model, a model address of no known kind, the lists read again while a
// model travels, and a zipped model of many entries unpacked off the GUI
// thread with its progress shown. Each download is started, then taken
// further by a 20 ms timer as the program's tick does.
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "ZipFixture.h"

#include "network/Internet.h"
#include "network/ShapeDownload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace
{
DefShape3D shape(const QString &name, const QString &modelUrl, const QString &texture = QString(),
                 int sizeKb = 0)
{
    DefShape3D entry;
    entry.name = name;
    entry.modelUrl = modelUrl;
    entry.texture = texture;
    entry.size = sizeKb;
    entry.meanDiameter = 12.5f;
    return entry;
}

struct ShapeFixture {
    QTemporaryDir dir;
    QString data = dir.filePath("Orvalon3");
    Internet engine{dir.filePath("Orvalon3")};
    ShapeDownloadHooks hooks;
    QStringList events; // "open", "close", "loading", "progress a b"
    QStringList logLines;
    QString command;
    ShapeFixture()
    {
        QDir().mkpath(data + "/objects");
        QDir().mkpath(data + "/textures");
        hooks.pollMs = 20;
        hooks.openBox = [this] { events << "open"; };
        hooks.closeBox = [this] { events << "close"; };
        hooks.showLoading = [this] { events << "loading"; };
        hooks.boxVisible = [] { return true; };
        hooks.setProgress = [this](float a, float b) {
            events << QStringLiteral("progress %1 %2").arg(a).arg(b);
        };
        hooks.readCommand = [this] { return command; };
        hooks.clearCommand = [this] { command.clear(); };
        hooks.log = [this](const QString &line) { logLines << line; };
    }
    // One download as the program runs it: started, then taken further by a 20 ms tick until it
    // has ended. index receives what Start returned; false when it did not end in time.
    // afterStart (may be empty) runs once Start has returned.
    bool run(ShapeKind kind, const QString &name, std::vector<DefShape3D> &list, float *diameter, int &index,
             const std::function<void()> &afterStart = {})
    {
        // The entry is recorded as the view records it in its own lists.
        hooks.recordModel = [&list](ShapeKind, std::size_t i, const QString &file) {
            RecordShapeModelFile(list[i], file);
        };
        ShapeDownload download(&engine, kind, list, data, hooks);
        QSignalSpy ended(&download, &ShapeDownload::finished);
        index = download.Start(name, diameter);
        if (afterStart)
            afterStart();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &download, [&download] { download.Continue(); });
        tick.start(20);
        QElapsedTimer clock;
        clock.start();
        while (!download.Ended() && clock.elapsed() < 60000)
            ended.wait(1000);
        return download.Ended() && ended.size() == 1;
    }
};

// The index of the entry a download used (-2 when it did not end).
int downloadShape(ShapeFixture &fx, ShapeKind kind, const QString &name, std::vector<DefShape3D> &list,
                  float *diameter)
{
    int index = -2;
    return fx.run(kind, name, list, diameter, index) ? index : -2;
}
} // namespace

class ShapeDownloadTest : public QObject
{
    Q_OBJECT
    QString scratch() const { return QDir::temp().filePath("orvalon3-shape-scratch.zip"); }

  private slots:
    // A zipped model unpacks into the data directory; the entry records the model file,
    // the diameter is copied, the texture is stored under the lower-case name.
    void asteroidZipModelAndTexture()
    {
        LocalFileServer server;
        server.setFile("/m/Eros.zip",
                       zipfixture::bytes(scratch(), {zipfixture::file("objects/Eros.obj", "o 1")}));
        server.setFile("/t/eros.jpg", "JPEG");
        ShapeFixture fx;
        std::vector<DefShape3D> list{shape("Vesta", "x.ply"),
                                     shape("Eros", server.url("/m/Eros.zip"), server.url("/t/eros.jpg"), 1)};
        float diameter = 0.0f;
        QCOMPARE(downloadShape(fx, ShapeKind::Asteroid, "EROS", list, &diameter), 1);
        QCOMPARE(diameter, 12.5f);
        QCOMPARE(testsupport::readFile(fx.data + "/objects/Eros.obj"), QByteArray("o 1"));
        QVERIFY(!QFile::exists(fx.data + "/objects/Eros.zip"));
        QCOMPARE(list[1].localFile, QString("Eros.obj"));
        QVERIFY(list[1].enabled);
        QCOMPARE(testsupport::readFile(fx.data + "/textures/eros.jpg"), QByteArray("JPEG"));
        QCOMPARE(fx.events.first(), QString("open"));
        QCOMPARE(fx.events.last(), QString("close"));
        QVERIFY(fx.events.contains("progress 0 50"));
        QVERIFY(fx.events.contains("progress 100 100"));
        QVERIFY(fx.logLines.contains("Downloading Eros.zip (100 %)") ||
                fx.logLines.join('\n').contains("Eros.zip ("));
    }

    // Model and texture on disk: nothing is asked of the server; the diameter is still copied.
    void nothingToFetch()
    {
        LocalFileServer server;
        ShapeFixture fx;
        QVERIFY(testsupport::writeFile(fx.data + "/objects/Ida.ply", "ply"));
        QVERIFY(testsupport::writeFile(fx.data + "/textures/ida.jpg", "JPEG"));
        std::vector<DefShape3D> list{shape("Ida", server.url("/Ida.ply"), server.url("/ida.jpg"))};
        float diameter = 0.0f;
        QCOMPARE(downloadShape(fx, ShapeKind::Asteroid, "Ida", list, &diameter), 0);
        QCOMPARE(diameter, 12.5f);
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(fx.events.first(), QString("open"));
        QCOMPARE(fx.events.last(), QString("close"));
    }

    // A comet named with "/" is found as "-"; its ".obj" model and texture are fetched.
    void cometNameAndModel()
    {
        LocalFileServer server;
        server.setFile("/C-2020%20F3.obj", "o comet");
        server.setFile("/tex.jpg", "JPEG");
        ShapeFixture fx;
        std::vector<DefShape3D> list{
            shape("C-2020 F3", server.url("/C-2020%20F3.obj"), server.url("/tex.jpg"))};
        float diameter = 0.0f;
        QCOMPARE(downloadShape(fx, ShapeKind::Comet, "C/2020 F3", list, &diameter), 0);
        QCOMPARE(testsupport::readFile(fx.data + "/objects/C-2020 F3.obj"), QByteArray("o comet"));
        QCOMPARE(list[0].localFile, QString("C-2020 F3.obj"));
        // Comet textures keep the entry's letter case.
        QCOMPARE(testsupport::readFile(fx.data + "/textures/C-2020 F3.jpg"), QByteArray("JPEG"));
        QVERIFY(fx.logLines.contains("Downloading C-2020 F3.obj file"));
    }

    void failedOrUnknownModel_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("requests");
        QTest::newRow("404 ply") << "/missing.ply" << 1;
        QTest::newRow("unknown kind") << "/model.stl" << 0;
    }
    // No model on disk afterwards: the entry is marked unavailable (a model address of no known
    // kind is not fetched at all) and no stray file stays.
    void failedOrUnknownModel()
    {
        QFETCH(QString, path);
        QFETCH(int, requests);
        LocalFileServer server;
        ShapeFixture fx;
        std::vector<DefShape3D> list{shape("Gaspra", server.url(path))};
        QCOMPARE(downloadShape(fx, ShapeKind::Asteroid, "Gaspra", list, nullptr), 0);
        QCOMPARE(server.requestCount(), requests);
        QTRY_COMPARE(QDir(fx.data + "/objects").entryList(QDir::Files), QStringList());
        QVERIFY(!list[0].enabled);
    }

    // A moon whose model is on disk: no box is opened to fetch, the loading window is asked
    // for, then the box is closed; one with a missing model opens the box to fetch it.
    void moonBoxOnlyToFetch()
    {
        LocalFileServer server;
        server.setFile("/Deimos.ply", "ply deimos");
        ShapeFixture fx;
        QVERIFY(testsupport::writeFile(fx.data + "/objects/Phobos.ply", "ply"));
        std::vector<DefShape3D> list{shape("Phobos", server.url("/Phobos.ply")),
                                     shape("Deimos", server.url("/Deimos.ply"))};
        QCOMPARE(downloadShape(fx, ShapeKind::Moon, "Phobos", list, nullptr), 0);
        QCOMPARE(fx.events.filter(QRegularExpression("^(open|close|loading)$")),
                 (QStringList{"loading", "close"}));
        fx.events.clear();
        QCOMPARE(downloadShape(fx, ShapeKind::Moon, "Deimos", list, nullptr), 1);
        QCOMPARE(fx.events.filter(QRegularExpression("^(open|close|loading)$")),
                 (QStringList{"open", "loading", "close"}));
        QCOMPARE(list[1].localFile, QString("Deimos.ply"));
        fx.events.clear();
        QCOMPARE(downloadShape(fx, ShapeKind::Moon, "Nobody", list, nullptr), -1);
        QCOMPARE(fx.events, (QStringList{"loading", "close"}));
    }

    // Cancelling a zipped model aborts it: no partial file, the entry is marked unavailable,
    // the texture step still runs.
    void cancelZipModel()
    {
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = QByteArray(100000, 'z');
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 200;
        slow.trickleIntervalMs = 20;
        server.setRoute("/Big.zip", slow);
        server.setFile("/big.jpg", "JPEG");
        ShapeFixture fx;
        fx.hooks.readCommand = [&fx] {
            if (fx.engine.channels[5].bytes > 0)
                fx.command = "cancel";
            return fx.command;
        };
        std::vector<DefShape3D> list{shape("Big", server.url("/Big.zip"), server.url("/big.jpg"), 100)};
        QCOMPARE(downloadShape(fx, ShapeKind::Asteroid, "Big", list, nullptr), 0);
        QVERIFY(!list[0].enabled);
        QTRY_COMPARE(QDir(fx.data + "/objects").entryList(QDir::Files), QStringList());
        QVERIFY(fx.command.isEmpty());
        QCOMPARE(testsupport::readFile(fx.data + "/textures/big.jpg"), QByteArray("JPEG"));
    }

    void listsReadAgainMeanwhile_data()
    {
        QTest::addColumn<bool>("keptInList");
        QTest::newRow("entry moved") << true;
        QTest::newRow("entry gone") << false;
    }
    // The lists are read again while the model travels: the download records the model in the
    // entry where it now stands, or, when the entry is gone, records nothing and still ends.
    void listsReadAgainMeanwhile()
    {
        QFETCH(bool, keptInList);
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = "o slow model";
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 2;
        slow.trickleIntervalMs = 30;
        server.setRoute("/Kleopatra.obj", slow);
        ShapeFixture fx;
        std::vector<DefShape3D> list{shape("Kleopatra", server.url("/Kleopatra.obj"))};
        int index = -2;
        QVERIFY(fx.run(ShapeKind::Asteroid, "Kleopatra", list, nullptr, index, [&] {
            QVERIFY(QFile::exists(fx.data + "/objects/Kleopatra.obj-tmp"));
            std::vector<DefShape3D> reread{shape("Vesta", "x.ply")};
            if (keptInList)
                reread.push_back(shape("Kleopatra", server.url("/Kleopatra.obj")));
            list = reread;
        }));
        QCOMPARE(index, 0);
        QCOMPARE(testsupport::readFile(fx.data + "/objects/Kleopatra.obj"), QByteArray("o slow model"));
        QCOMPARE(list.size(), std::size_t(keptInList ? 2 : 1));
        QVERIFY(list[0].localFile.isEmpty());
        if (keptInList)
            QCOMPARE(list[1].localFile, QString("Kleopatra.obj"));
        else
            QVERIFY(fx.logLines.contains("ERROR: 3D shape Kleopatra no longer listed"));
        QCOMPARE(fx.events.last(), QString("close"));
    }

    // A model of many entries: the unpacking runs on a worker thread, so the GUI thread's timers
    // keep firing while it goes, and the first bar shows the entries done.
    void manyEntriesUnpackOffTheGuiThread()
    {
        QList<zipfixture::Entry> entries{zipfixture::file("objects/Many.obj", "o many")};
        for (int n = 0; n < 4000; ++n)
            entries << zipfixture::file(QByteArray("objects/Many/part") + QByteArray::number(n) + ".txt",
                                        QByteArray::number(n));
        LocalFileServer server;
        server.setFile("/Many.zip", zipfixture::bytes(scratch(), entries));
        QFile::remove(scratch());
        ShapeFixture fx;
        // Once the transfer has ended (first bar at 100), the unpacking's values follow.
        bool transferred = false;
        QList<float> unpackBar;
        QList<int> timerTicksAt; // GUI timer ticks counted when each unpacking value came
        int timerTicks = 0;
        fx.hooks.setProgress = [&](float first, float second) {
            if (second >= 0.0f)
                return;
            if (!transferred) {
                transferred = first == 100.0f;
                return;
            }
            if (unpackBar.isEmpty() && first == 100.0f)
                return; // the transfer's own end, told once more
            unpackBar << first;
            timerTicksAt << timerTicks;
        };
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++timerTicks; });
        timer.start(10);
        std::vector<DefShape3D> list{shape("Many", server.url("/Many.zip"), QString(), 20)};
        QCOMPARE(downloadShape(fx, ShapeKind::Asteroid, "Many", list, nullptr), 0);
        timer.stop();
        QCOMPARE(list[0].localFile, QString("Many.obj"));
        QCOMPARE(testsupport::readFile(fx.data + "/objects/Many/part3999.txt"), QByteArray("3999"));
        QVERIFY(!QFile::exists(fx.data + "/objects/Many.zip"));
        QVERIFY2(unpackBar.size() >= 2, qPrintable(QString::number(unpackBar.size())));
        QCOMPARE(unpackBar.last(), 100.0f);
        QVERIFY(std::is_sorted(unpackBar.begin(), unpackBar.end()));
        // The GUI thread went on while the entries were written.
        QVERIFY2(timerTicksAt.last() > timerTicksAt.first(),
                 qPrintable(QStringLiteral("%1 %2").arg(timerTicksAt.first()).arg(timerTicksAt.last())));
    }
};

QTEST_GUILESS_MAIN(ShapeDownloadTest)
#include "test_shape_download.moc"
