// The telescope connection against a hostile INDI server on loopback, through
// the program's own path: a real view built headless, its 20 ms tick running,
// "Open connection" on the telescope page starting the data directory's
// "indi/indiserver" (here a stand-in that only waits, as a server child does)
// and connecting the program's INDI client to the port, where the test's own
// server speaks INDI XML and then attacks: an image nobody asked for, an
// endless message, an endless stream of messages, nesting two million deep,
// an endless number. Through every attack the program lives, its memory stays
// within 100 MiB of its level before the attack, the tick's longest gap stays
// under 100 ms and nothing is written outside the data directory. An image is
// dropped and the connection goes on; the other attacks close the connection
// with the reason in the telescope page's log, the hand controller closes and
// the server child is ended. A program that dies (killed, here) takes its
// server child with it.
#include "HostileIndiServer.h"
#include "LocalIndiServer.h"
#include "SilentListener.h"
#include "TestSupport.h"
#include "TickRecorder.h"

#include "app/Basic.h"
#include "screens/ClassMenusQML.h"
#include "telescope/MyIndi.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include <memory>

namespace
{
constexpr int kWaitMs = 20000;
constexpr qint64 kMiB = 1024 * 1024;

int answerBox(int, const QString &, const QString &)
{
    return QMessageBox::Ok;
}

// Writes the stand-in of the server child and of the driver into the data directory's "indi" folder:
// they wait until they are ended, whatever their arguments.
bool writeStandInServer(const QString &dataDirectory)
{
    for (const char *program : {"indiserver", "indi_simulator_telescope"}) {
        const QString path = dataDirectory + "/indi/" + program;
        if (!testsupport::writeFile(path, "#!/bin/sh\nexec sleep 300\n") ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return true;
}

// The process has ended (gone, or a zombie waiting for its parent).
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

// The program that dies, run as a process of its own by serverEndsWithTheProgram: on the home it is
// given, "Open connection" on the telescope page starts the server child; the child's process id is
// written into pidFile, then the program is killed.
int dyingProgram(const QString &pidFile)
{
    SetMessageBoxFunction(answerBox);
    auto *view = new QOrvalon3View(QString(), QString());
    view->Ascom = false;
    view->IndiTelescopeModel = QStringLiteral("Telescope Simulator");
    view->IndiTelescopePort = testsupport::FreeLoopbackPort();
    auto *pageWindow = new QWindow();
    MenusQML->telescopePage.window = pageWindow;
    pageWindow->show();
    MenusQML->anchorConfiguration->setProperty("commande", QStringLiteral("Open connection"));
    view->PollTelescopePages();
    QProcess *child = view->indiServerProcess.data();
    if (!child || !child->waitForStarted(5000) ||
        !testsupport::writeFile(pidFile, QByteArray::number(child->processId())))
        return 1;
    ::kill(::getpid(), SIGKILL);
    return 1;
}

// Every file under the folder (relative paths), or only those whose name ends with the suffix.
QStringList filesUnder(const QString &folder, const QString &suffix = QString())
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(suffix))
            files << QDir(folder).relativeFilePath(path);
    }
    files.sort();
    return files;
}

const QByteArray kPreamble = testsupport::hostileMountPreamble("Mount ready for the attack");

enum AttackKind { Image, EndlessMessage, MessageStream, DeepNesting, EndlessNumber };

testsupport::HostileIndiServer::Attack attackOf(int kind)
{
    switch (AttackKind(kind)) {
    case Image: {
        // A 1 MiB FITS-looking image in base64, in 64 KiB pieces of the encoded text.
        QByteArray image(int(kMiB), '\0');
        QRandomGenerator generator(45);
        for (char &c : image)
            c = char(generator.bounded(256));
        image.replace(0, 10, "SIMPLE  = ");
        const QByteArray encoded = image.toBase64();
        const QByteArray head = "<setBLOBVector device=\"Telescope Simulator\" name=\"CCD1\" state=\"Ok\" "
                                "timestamp=\"2026-12-14T10:00:01\">\n<oneBLOB name=\"CCD1\" size=\"" +
                                QByteArray::number(image.size()) + "\" enclen=\"" +
                                QByteArray::number(encoded.size()) + "\" format=\".fits\">\n";
        const QByteArray whole = head + encoded + "\n</oneBLOB>\n</setBLOBVector>\n";
        return [whole](qint64 index) { return whole.mid(index * 64 * 1024, 64 * 1024); };
    }
    case EndlessMessage:
        return [](qint64 index) {
            const QByteArray body(64 * 1024, 'A');
            return index == 0 ? "<message device=\"Telescope Simulator\" message=\"" + body : body;
        };
    case MessageStream:
        return [](qint64) {
            QByteArray many;
            for (int i = 0; i < 1000; ++i)
                many += "<message device=\"Telescope Simulator\" timestamp=\"2026-12-14T10:00:01\" "
                        "message=\"flood\"/>\n";
            return many;
        };
    case DeepNesting:
        // Two million open elements, 64 Ki to a chunk.
        return [](qint64 index) {
            if (index >= 2000000 / 65536 + 1)
                return QByteArray();
            QByteArray chunk;
            if (index == 0)
                chunk = "<setNumberVector device=\"Telescope Simulator\" name=\"EQUATORIAL_EOD_COORD\">";
            for (int i = 0; i < 65536; ++i)
                chunk += "<a>";
            return chunk;
        };
    case EndlessNumber:
        return [](qint64 index) {
            const QByteArray digits(64 * 1024, '7');
            return index == 0
                       ? "<setNumberVector device=\"Telescope Simulator\" name=\"EQUATORIAL_EOD_COORD\" "
                         "state=\"Ok\"><oneNumber name=\"RA\">" +
                             digits
                       : digits;
        };
    }
    return {};
}
} // namespace

class TelescopeHostileServerTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryHome> home;
    QTemporaryDir workingFolder; // the process's working folder during the attacks
    QString previousWorkingFolder;
    QOrvalon3View *view = nullptr;
    QPointer<QWindow> pageWindow;

    QObject *page() const { return MenusQML->anchorConfiguration; }
    // The user opens the telescope page (the hand controller closed every other box).
    void openPage()
    {
        if (!MenusQML->telescopePage.window) {
            pageWindow = new QWindow();
            MenusQML->telescopePage.window = pageWindow;
            pageWindow->show();
        }
    }
    void pageCommand(const char *word)
    {
        openPage();
        page()->setProperty("commande", QString::fromLatin1(word));
        view->PollTelescopePages();
    }

  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(answerBox);
        home = std::make_unique<testsupport::TemporaryHome>();
        QVERIFY(workingFolder.isValid());
        previousWorkingFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingFolder.path()));
        view = new QOrvalon3View(QString(), QString());
        QVERIFY(MenusQML);
        QVERIFY(writeStandInServer(home->dataDirectory()));
        view->Ascom = false;
        view->IndiTelescopeModel = QStringLiteral("Telescope Simulator");
    }
    void cleanupTestCase()
    {
        if (view) {
            MyIndi::Instance().disconnectServer(0);
            MenusQML->telescopePage.window = nullptr;
            QPointer<QProcess> server = view->indiServerProcess;
            delete view;
            view = nullptr;
            QVERIFY(!server);
        }
        QVERIFY(QDir::setCurrent(previousWorkingFolder));
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    void attacks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason"); // empty: the connection goes on
        QTest::newRow("image of 1 MiB nobody asked for") << int(Image) << QString();
        QTest::newRow("endless message")
            << int(EndlessMessage) << QStringLiteral("an element of more than 262144 bytes");
        QTest::newRow("endless stream of messages")
            << int(MessageStream) << QStringLiteral("more than 500 elements a second");
        QTest::newRow("two million deep")
            << int(DeepNesting) << QStringLiteral("elements nested more than 8 deep");
        QTest::newRow("endless number")
            << int(EndlessNumber) << QStringLiteral("an element of more than 262144 bytes");
    }
    void attacks()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        const int port = testsupport::FreeLoopbackPort();
        QVERIFY(port > 0 && port != 7624);
        view->IndiTelescopePort = port;
        testsupport::HostileIndiServer server;
        QVERIFY(server.Start(port, kPreamble, attackOf(kind), testsupport::kHostileMountAfter));
        const QStringList workingFilesBefore = filesUnder(workingFolder.path());

        // The real tick throughout, the telescope page polled as the tick polls a shown box; the
        // resident memory sampled at each tick, the attack cut short far past the bound.
        bool attacking = false;
        qint64 before = 0, highest = 0;
        TickRecorder ticks(
            *view,
            [&] {
                if (MenusQML->telescopePage.window)
                    view->PollTelescopePages();
                if (attacking) {
                    highest = std::max(highest, testsupport::residentBytes());
                    if (highest - before > 300 * kMiB)
                        server.Abort();
                }
            },
            &attacking);

        pageCommand("Open connection");
        QPointer<QProcess> child = view->indiServerProcess;
        QVERIFY(child);
        QTRY_VERIFY_WITH_TIMEOUT(view->telescopeConnected, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().Property("EQUATORIAL_EOD_COORD"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            MyIndi::Instance().messageLog.contains(QStringLiteral("Mount ready for the attack")), kWaitMs);
        openPage();
        // The client told the server to send no images.
        QVERIFY2(
            server.Received().contains("<enableBLOB device=\"Telescope Simulator\">Never</enableBLOB>") ||
                server.Received().contains("<enableBLOB device='Telescope Simulator'>Never</enableBLOB>"),
            server.Received().constData());

        before = highest = testsupport::residentBytes();
        attacking = true;
        server.Go();
        if (reason.isEmpty()) {
            // The image was dropped unread; what followed it arrived.
            QTRY_VERIFY_WITH_TIMEOUT(server.AttackSent(), kWaitMs);
            double ra = 0.0, dec = 0.0;
            QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().GetRaDec(ra, dec) && ra == 5.5, kWaitMs);
            QCOMPARE(dec, -20.0);
            QVERIFY(view->telescopeConnected);
            QVERIFY(MyIndi::Instance().IsServerConnected());
            QCOMPARE(child->state(), QProcess::Running);
            QVERIFY(!page()->property("telescope_log").toString().contains(QStringLiteral("ERROR")));
        } else {
            // The client closed the connection and said why in the page's log; the program let the
            // mount go and ended the server child.
            QTRY_VERIFY_WITH_TIMEOUT(server.ClientClosed(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!view->telescopeConnected, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!child, kWaitMs);
            QVERIFY(!view->indiServerProcess);
            QVERIFY(!MenusQML->indiController.window);
            const QString line = QStringLiteral("ERROR: INDI connection closed: the server sent ") + reason;
            QTRY_VERIFY_WITH_TIMEOUT(page()->property("telescope_log").toString().contains(line), kWaitMs);
            QVERIFY(MyIndi::Instance().messageLog.size() <= MyIndi::kMessageLogLimit);
        }
        // A few more ticks with the page shown.
        const int seen = ticks.ticks();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() >= seen + 10, kWaitMs);
        attacking = false;
        ticks.stop();
        qInfo("%s: %.1f MiB above the level before the attack, longest tick gap %lld ms",
              QTest::currentDataTag(), double(highest - before) / kMiB, ticks.longestGap());
        QVERIFY2(highest - before < 100 * kMiB,
                 qPrintable(QStringLiteral("%1 MiB more").arg(double(highest - before) / kMiB)));
        QVERIFY2(ticks.longestGap() < 100, qPrintable(QStringLiteral("%1 ms").arg(ticks.longestGap())));
        // Nothing written in the working folder, no image anywhere.
        QCOMPARE(filesUnder(workingFolder.path()), workingFilesBefore);
        QCOMPARE(filesUnder(home->path(), QStringLiteral(".fits")), QStringList());

        if (view->telescopeConnected)
            pageCommand("Close connection");
        MyIndi::Instance().disconnectServer(0);
        server.Stop();
    }

    // A server that does not answer (its queue of connections full, so that the machine drops the
    // client's request) holds no tick: "Open connection" asked through the polled page, the
    // connection is made off the tick and fails after the client's connection time, said in the
    // page's log.
    void silentServerHoldsNoTick()
    {
        const testsupport::SilentListener server;
        QVERIFY(server.Port() > 0);
        const int port = server.Port();
        view->IndiTelescopePort = port;

        // The ticks that ran while the client's connection was under way: the connection time is
        // the client's whole 3 s, so about 150 of them.
        int ticksUnderWay = 0;
        TickRecorder ticks(*view, [&] {
            if (MenusQML->telescopePage.window)
                view->PollTelescopePages();
            if (MyIndi::Instance().ConnectionUnderWay())
                ++ticksUnderWay;
        });
        openPage();
        page()->setProperty("commande", QStringLiteral("Open connection"));
        const QString line = QStringLiteral("ERROR: Can't connect to the INDI server on port %1").arg(port);
        QTRY_VERIFY_WITH_TIMEOUT(page()->property("telescope_log").toString().contains(line), kWaitMs);
        ticks.stop();
        QVERIFY(!view->telescopeConnected);
        QVERIFY(!view->indiConnectPending);
        QVERIFY(!MyIndi::Instance().ConnectionUnderWay());
        QVERIFY2(ticksUnderWay >= 100, qPrintable(QStringLiteral("%1 ticks").arg(ticksUnderWay)));
        // A tick held by the connection would wait for the client's whole 3 s; on a loaded machine
        // a tick of this view now and then takes more than 100 ms of its own (115 ms in a CI run).
        QVERIFY2(ticks.longestGap() < 1000, qPrintable(QStringLiteral("%1 ms").arg(ticks.longestGap())));
    }

    // A second "Open connection" while the first server ignores the request to end holds no tick:
    // the first is killed a second later, and the second starts once the first has ended (the port
    // is the first's until then).
    void replacingAServerThatWillNotEnd()
    {
        const QString program = home->dataDirectory() + "/indi/indiserver";
        const QString ready = home->dataDirectory() + "/indi/ignores-term";
        QVERIFY(
            testsupport::writeFile(program, "#!/bin/sh\ntrap '' TERM\n: > ignores-term\nexec sleep 300\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        pageCommand("Open connection");
        QPointer<QProcess> first = view->indiServerProcess;
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), kWaitMs);
        // The second one waits until it is ended, as the stand-in does.
        QVERIFY(writeStandInServer(home->dataDirectory()));

        QElapsedTimer clock;
        clock.start();
        pageCommand("Open connection");
        const qint64 commandMs = clock.elapsed();
        QVERIFY2(commandMs < 500, qPrintable(QStringLiteral("%1 ms").arg(commandMs)));
        QPointer<QProcess> second = view->indiServerProcess;
        QVERIFY(second && second != first);
        QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::Running, kWaitMs);
        QFile::remove(ready);
    }

    // A program killed while its INDI server child runs leaves no server behind.
    void serverEndsWithTheProgram()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QVERIFY(writeStandInServer(scratch.path() + "/Orvalon3"));
        const QString pidFile = scratch.filePath("server.pid");
        QProcess program;
        program.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), scratch.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ORVALON3_DYING_PROGRAM_PID_FILE"), pidFile);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(scratch.path());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start();
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        const qint64 pid = testsupport::readFile(pidFile).toLongLong();
        QVERIFY(pid > 0);
        const bool ended = QTest::qWaitFor([&] { return processEnded(pid); }, 5000);
        if (!ended)
            ::kill(pid_t(pid), SIGKILL);
        QVERIFY2(ended, "the server child outlived the program");
    }
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QString pidFile = qEnvironmentVariable("ORVALON3_DYING_PROGRAM_PID_FILE");
    if (!pidFile.isEmpty())
        return dyingProgram(pidFile);
    TelescopeHostileServerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_telescope_hostile_server.moc"
