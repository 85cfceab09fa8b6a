// The online parameters of the start-up: the scrambled cache copy and its
// exact inverse, the choice of source and server, the fallback to the cache
// without a server, a download from a server, the reuse within the hour, the
// offer of a newer version and the removal of obsolete modules.
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "catalogues/FileManager.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QTcpServer>
#include <QtTest>

using namespace viewhome;

namespace
{

// The CR LF line ends matter: tests compare this text byte for byte with files on disk, so a
// translation of line ends on the way would show. Its two server sections are why the views below
// are expected to hold two servers.
const QByteArray kVersionFile =
    "[General]\r\nver_lin=3.0.316\r\n[server_0]\r\nname=one\r\nurl=http://one.example\r\n"
    "[server_1]\r\nname=two\r\nurl=http://two.example\r\n";

} // namespace

// Each test that builds a view creates its ViewHome first and fills in the files the start-up will
// read, because the parameters are loaded while the view is constructed. The server addresses,
// recorded boxes and quit request are shared by the whole process, so they are reset between
// tests.
class ViewOnlineParametersTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        answerQuestionsQuietly();
        // Closed servers are the default for all tests here. A test that needs an answer sets its
        // own server and puts these back afterwards, so that the next view does not call a server
        // that is gone.
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }
    void cleanupTestCase()
    {
        restoreQuestions();
        onlineparams::SetWebServers(QString(), QString());
    }
    void init()
    {
        // Runs before each test and each data row. The counts of boxes need an empty list, and the
        // "yes" row of newerVersionOffer leaves a quit request that would make the "no" row fail.
        g_boxes.clear();
        g_boxTexts.clear();
        quitgate::Reset();
    }

    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all += char(i);
        QTest::newRow("version file with CR LF") << kVersionFile;
        // 768 bytes, so each value stands at three offsets, 256 apart, and the scramble is also
        // tried beyond its first 256 bytes.
        QTest::newRow("every byte value") << all + all + all;
        // Seven bytes with no LF at all: code that treats CR as part of a line end would drop or
        // alter them.
        QTest::newRow("lone CR bytes") << QByteArray("\r\r\ra\rb\r");
        QByteArray noise(3000, '\0');
        // The fixed seed gives the same 3000 bytes on each run, so a failure can be repeated.
        QRandomGenerator seeded(17);
        for (char &byte : noise)
            byte = char(seeded.bounded(256));
        QTest::newRow("3000 random bytes") << noise;
    }
    // The cache copy is the scramble of v.ini and the restore its exact inverse, byte for byte.
    void scrambleRoundTrip()
    {
        QFETCH(QByteArray, plain);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.path() + "/v.ini", plain));
        FileManager files;
        QVERIFY(onlineparams::StoreCache(files, dir.path() + "/v.ini", dir.path() + "/indice.dat"));
        const QByteArray cache = testsupport::readFile(dir.path() + "/indice.dat");
        // The scramble adds no header or padding, and the next check makes sure that it is not a
        // plain copy.
        QCOMPARE(cache.size(), plain.size());
        QVERIFY(cache != plain);
        // Restored under a third name, so the comparison cannot pass by reading the untouched
        // v.ini.
        QVERIFY(
            onlineparams::RestoreFromCache(files, dir.path() + "/indice.dat", dir.path() + "/restored.ini"));
        QCOMPARE(testsupport::readFile(dir.path() + "/restored.ini"), plain);
    }

    void chooseSource_data()
    {
        QTest::addColumn<bool>("cacheUsable");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("source");
        using S = onlineparams::Source;
        // Ages are in days. Without a usable cache there is nothing to restore, so even offline
        // the choice is a download.
        QTest::newRow("no cache, offline") << false << true << 0.0 << int(S::Download);
        // Offline, the age does not count: a copy 30 days old is still restored.
        QTest::newRow("cache, offline, old") << true << true << 30.0 << int(S::RestoreOffline);
        // 59 / 1440 of a day is 59 minutes; this row and the next stand one minute on either side
        // of the one-hour limit.
        QTest::newRow("cache, online, 59 min") << true << false << 59.0 / 1440.0 << int(S::Reuse);
        QTest::newRow("cache, online, 61 min") << true << false << 61.0 / 1440.0 << int(S::Download);
    }
    void chooseSource()
    {
        QFETCH(bool, cacheUsable);
        QFETCH(bool, offline);
        QFETCH(double, age);
        QFETCH(int, source);
        // The first date is now, the second the last download. Near 2460000 a double still
        // resolves well below a millisecond of a day count, so the one-minute margins survive the
        // addition. The enum travels as int because the data column is declared so.
        QCOMPARE(int(onlineparams::ChooseSource(cacheUsable, offline, 2460000.5 + age, 2460000.5)), source);
    }

    void chooseServer_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mainDown");
        QTest::addColumn<QList<quint32>>("draws");
        QTest::addColumn<int>("index");
        // With no server to choose from the index is -1, which callers must not use to address the
        // list.
        QTest::newRow("no server") << 0 << false << QList<quint32>{1} << -1;
        QTest::newRow("main up takes a draw of 0") << 3 << false << QList<quint32>{0} << 0;
        // With the main server down, a draw that leads to index 0 is refused and another is made:
        // 0 % 3 = 0, 3 % 3 = 0, then 2 % 3 = 2 is kept.
        QTest::newRow("main down skips 0") << 3 << true << QList<quint32>{0, 3, 2} << 2; // 3 % 3 = 0
        // When all permitted draws give 0, the choice ends on 0 instead of looping. An eleventh
        // draw would get the default 1 from the lambda below and return index 1, so this row also
        // limits the number of draws to ten.
        QTest::newRow("main down, ten zeros") << 3 << true << QList<quint32>(10, 0) << 0;
        // The draw is reduced by the number of servers: 7 % 5 = 2.
        QTest::newRow("top 8 bits") << 5 << false << QList<quint32>{7} << 2;
    }
    void chooseServer()
    {
        QFETCH(int, count);
        QFETCH(bool, mainDown);
        QFETCH(QList<quint32>, draws);
        QFETCH(int, index);
        int next = 0;
        const auto random = [&]() -> quint32 {
            // Each call takes the next listed draw, or 1 once the list is used up; next therefore
            // counts the calls made.
            const quint32 top = draws.value(next++, 1);
            return (top << 24) | 0x00ABCDEFu; // the low bits must not count
        };
        QCOMPARE(onlineparams::ChooseServerIndex(count, mainDown, random), index);
        // The bound holds for each row, including those where draws are refused, so the start-up
        // cannot hang on an unlucky generator.
        QVERIFY(next <= onlineparams::kServerDraws);
    }

    // Both servers unreachable with a cache copy: v.ini comes back from the cache, no box, no hang.
    void cacheFallbackWithoutServer()
    {
        ViewHome home;
        QTemporaryDir scratch;
        QVERIFY(testsupport::writeFile(scratch.path() + "/v.ini", kVersionFile));
        FileManager files;
        QVERIFY(QDir().mkpath(home.data() + "/cache"));
        // The cache has to be a real scramble made by StoreCache, since the start-up will run it
        // through the inverse.
        QVERIFY(
            onlineparams::StoreCache(files, scratch.path() + "/v.ini", home.data() + "/cache/indice.dat"));
        // Started before the construction, so that the limit covers the failed attempts on both
        // servers.
        QElapsedTimer clock;
        clock.start();
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(view.mainServerDown);
        QCOMPARE(testsupport::readFile(home.versionCopy()), kVersionFile);
        QCOMPARE(view.servers.size(), std::size_t(2));
        // Both indexes are valid: the server is drawn at random, and ChooseServerIndex can end on
        // 0 even with the main server down, when its draws are all refused.
        QVERIFY(view.serverIndex == 0 || view.serverIndex == 1);
        // A Julian day; 2400000 falls in 1858, so a date left at zero fails here.
        QVERIFY(view.LastParametersDownload > 2400000.0);
        const QStringList log = fileLines(home.data() + "/orvalon3.log");
        QVERIFY(log.contains("Main server down..."));
        QVERIFY(log.contains("The program cannot access the internet. Check your connection."));
        QVERIFY(!log.contains("ERROR: no v.ini file"));
        QVERIFY(g_boxes.isEmpty());
        // The news list is a copy of the online parameters.
        QCOMPARE(testsupport::readFile(home.data() + "/cache/news2.ini"), kVersionFile);
        MarkCleanExit();
    }

    // A server that answers: v.ini is the answer and the cache copy is its scramble.
    void downloadFromLocalServer()
    {
        ViewHome home;
        LocalHttpServer server;
        server.answer = kVersionFile;
        // Only the first address answers, so the parameters cannot have come from the second.
        onlineparams::SetWebServers(server.url(QString()), closedServerRoot());
        {
            // The inner block destroys the view before the addresses change and the files are
            // examined.
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(!view.mainServerDown);
            QCOMPARE(view.servers.size(), std::size_t(2));
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().first().head.startsWith("GET /version301-qt6.htm "));
        QCOMPARE(testsupport::readFile(home.versionCopy()), kVersionFile);
        QTemporaryDir scratch;
        FileManager files;
        // The cache is checked through its inverse: restoring it must give back the server's
        // answer exactly.
        QVERIFY(onlineparams::RestoreFromCache(files, home.data() + "/cache/indice.dat",
                                               scratch.path() + "/back.ini"));
        QCOMPARE(testsupport::readFile(scratch.path() + "/back.ini"), kVersionFile);
    }

    // Within an hour of the last download the working copy is used as it is: no request at all.
    void reuseWithinTheHour()
    {
        ViewHome home;
        LocalHttpServer server;
        // Deliberately different from kVersionFile and without server sections: a download would
        // show in the number of servers and in the final v.ini, besides the request itself.
        server.answer = "[General]\nver_lin=3.0.316\n";
        // Both addresses lead to the same server, so a request to either one is counted.
        onlineparams::SetWebServers(server.url(QString()), server.url(QString()));
        QTemporaryDir scratch;
        QVERIFY(testsupport::writeFile(scratch.path() + "/v.ini", kVersionFile));
        FileManager files;
        QVERIFY(QDir().mkpath(home.data() + "/cache"));
        QVERIFY(
            onlineparams::StoreCache(files, scratch.path() + "/v.ini", home.data() + "/cache/indice.dat"));
        // 0.5 / 24 of a day is 30 minutes ago, well inside the hour. The six decimals written
        // below keep it to about a tenth of a second.
        const double recent = FileManager::JourJulienMaintenant() - 0.5 / 24.0;
        QVERIFY(testsupport::writeFile(home.data() + "/orvalon3.ini",
                                       QStringLiteral("[Update Settings]\nLast parameters download=%1\n")
                                           .arg(recent, 0, 'f', 6)
                                           .toUtf8()));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QCOMPARE(view.servers.size(), std::size_t(2)); // from the cache copy: v.ini was missing
            QVERIFY(!view.mainServerDown);
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(testsupport::readFile(home.versionCopy()), kVersionFile);
    }

    // A newer online version: the question is asked; accepting it stops the program in order once
    // the construction has ended.
    void newerVersionOffer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }
    void newerVersionOffer()
    {
        QFETCH(int, answer);
        QFETCH(bool, quits);
        ViewHome home;
        LocalHttpServer server;
        server.answer = "[General]\nver_lin=3.0.400\n";
        onlineparams::SetWebServers(server.url(QString()), closedServerRoot());
        // Must be set before the view is built, as the question comes up during the start-up.
        g_questionAnswer = answer;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            // The value 3 is recorded once whatever the answer, the value 2 only after Yes.
            QCOMPARE(g_boxes.count(3), 1);
            QCOMPARE(g_boxes.count(2), quits ? 1 : 0);
            QCOMPARE(view.QuittingApplication, quits);
            QCOMPARE(quitgate::QuitRequested(), quits);
            // Logged in both rows: accepting the offer does not cut the construction short, it
            // only leaves the quit request behind.
            QVERIFY(fileLines(home.data() + "/orvalon3.log").contains("Main class initialized"));
            MarkCleanExit();
        }
        // The answer is shared by all tests, and init() does not reset it.
        g_questionAnswer = QMessageBox::No;
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }

    // Obsolete entries next to each other are both removed (the examination resumes at the same
    // position), their files go, and the user is told once.
    void obsoleteModulesRemoved()
    {
        ViewHome home;
        const QString data = home.data();
        QVERIFY(testsupport::writeFile(data + "/cat/dr2/p2.dat", "x"));
        QVERIFY(testsupport::writeFile(data + "/cat/dr2/p3.dat", "x"));
        // Removing file_0 moves part 3 into its position, so a loop that stepped on would skip it.
        // The first list also names the directory cat/dr2/ itself, which must survive although
        // both files in it go.
        QVERIFY(testsupport::writeFile(data + "/modules.ini",
                                       "[file_0]\nname=Gaia_DR2_part_2.zip\nlist=cat/dr2/p2.dat, cat/dr2/\n"
                                       "[file_1]\nname=Gaia_DR2_part_3.zip\nlist=cat/dr2/p3.dat\n"
                                       "[file_2]\nname=star3d\nversion=4\n"));
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QCOMPARE(view.moduleList.size(), std::size_t(1));
        QCOMPARE(view.moduleList[0].name, QStringLiteral("star3d"));
        QCOMPARE(view.moduleList[0].version, 4);
        QVERIFY(view.star3dInstalled);
        QVERIFY(!QFile::exists(data + "/cat/dr2/p2.dat"));
        QVERIFY(!QFile::exists(data + "/cat/dr2/p3.dat"));
        QVERIFY(QDir(data + "/cat/dr2").exists());
        // Two entries were removed, yet the message appears once.
        QCOMPARE(g_boxTexts.count(
                     QStringLiteral("The Gaia DR2 catalogue is now obsolete. Please install the Gaia EDR3 "
                                    "part 1 & 2 present in the modules section to replace it.")),
                 1);
        // Read again from disk, to show that the shortened list was saved and not only changed in
        // memory.
        std::vector<DefVersions> onFile;
        QVERIFY(view.LoadModulesList(data + "/modules.ini", onFile));
        QCOMPARE(onFile.size(), std::size_t(1));
        MarkCleanExit();
    }

    // The files listed for an obsolete module are removed only inside the data directory: an
    // absolute path outside it and a relative one that climbs out are left alone. The list, now
    // empty, is written as an empty file, so the next start is no first installation.
    void obsoleteModulesNeverRemoveOutside()
    {
        ViewHome home;
        const QString data = home.data();
        // Both files lie beside the data directory, in its parent; cleanPath resolves the ".." so
        // that they can be compared under their plain names.
        const QString outside = QDir::cleanPath(data + "/../outside.txt");
        const QString climbed = QDir::cleanPath(data + "/../climbed.txt");
        QVERIFY(testsupport::writeFile(outside, "user file"));
        QVERIFY(testsupport::writeFile(climbed, "user file"));
        QVERIFY(testsupport::writeFile(data + "/cat/dr2/p2.dat", "x"));
        // The second path begins with the data directory, but cat/.. leads back to it and the next
        // .. to its parent, so comparing the beginning of the path is not enough. The third entry
        // is legitimate and must still be removed after the two refused ones.
        QVERIFY(testsupport::writeFile(data + "/modules.ini",
                                       "[file_0]\nname=Gaia_DR2_part_2.zip\nlist=" + outside.toUtf8() + ", " +
                                           data.toUtf8() + "/cat/../../climbed.txt, cat/dr2/p2.dat\n"));
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(view.moduleList.empty());
            QVERIFY(!view.modulesListMissing);
            MarkCleanExit();
        }
        QCOMPARE(testsupport::readFile(outside), QByteArray("user file"));
        QCOMPARE(testsupport::readFile(climbed), QByteArray("user file"));
        QVERIFY(!QFile::exists(data + "/cat/dr2/p2.dat"));
        // The file must remain even with no entries: an empty list loads successfully, which keeps
        // it distinct from a missing one.
        QVERIFY(QFileInfo(data + "/modules.ini").isFile());
        FileManager files;
        std::vector<DefVersions> onFile;
        QVERIFY(files.LoadModulesList(data + "/modules.ini", onFile));
        QVERIFY(onFile.empty());
    }
};

// Supplies main() with the application object the views need. The .moc include below is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ViewOnlineParametersTest)
#include "test_view_online_parameters.moc"
