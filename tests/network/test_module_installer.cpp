// The module-pack installer: the plan (first installation, updates, requests,
// system filter, dependencies), the progress figure, the server address, and
// whole runs against a loopback server: a sound pack, cancellation in the
// middle of a download, a failed or truncated update that keeps the pack's
// record, hostile entries, the polling limit, refused dependencies.
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"
#include "TransferProbe.h"
#include "ZipFixture.h"

#include "app/Basic.h"
#include "network/Internet.h"
#include "network/ModuleInstaller.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// Builds a catalogue or installed entry with just the fields the plan looks at first. The default
// os holds all three letters, so the entry passes the system filter unless a test narrows it. The
// other fields, such as url, dir, list and depends, keep the defaults of DefVersions, so a test
// that downloads the pack must set url itself.
DefVersions pack(const QString &name, int version, bool optional = false, const QString &os = "LWM")
{
    DefVersions entry;
    entry.name = name;
    entry.version = version;
    entry.optional = optional;
    entry.os = os;
    entry.size = 1;
    return entry;
}

// Keeps the order of the list, so comparisons check order as well as content. A plan may hold
// unselected entries: the full list shows what is offered, and selectedOnly shows what would be
// fetched.
QStringList names(const std::vector<DefVersions> &list, bool selectedOnly = false)
{
    QStringList out;
    for (const DefVersions &entry : list)
        if (!selectedOnly || entry.selected)
            out << entry.name;
    return out;
}

// The groups of a modules.ini as "name:version:list joined by |", in group order.
QStringList modulesFile(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    QStringList out;
    // Groups are read from file_0 upwards until one has no name, so a gap in the numbering would
    // hide the groups after it. A pack without files gives an empty last part, as in
    // "other.zip:1:", and a missing version reads as 0.
    for (int i = 0;; ++i) {
        const QString group = QStringLiteral("file_%1/").arg(i);
        const QString name = settings.value(group + "name").toString();
        if (name.isEmpty())
            break;
        out << QStringLiteral("%1:%2:%3")
                   .arg(name)
                   .arg(settings.value(group + "version").toInt())
                   .arg(settings.value(group + "list").toStringList().join('|'));
    }
    return out;
}

// A data directory, a cache folder and a download engine for one run.
struct RunFixture {
    // Must stay the first member: data, cache and engine take their paths from it when they are
    // initialised. Members are destroyed in reverse order, so the engine is gone before the folder
    // is removed.
    QTemporaryDir dir;
    QString data = dir.filePath("Orvalon3");
    QString cache = dir.filePath("cache");
    Internet engine{dir.filePath("Orvalon3")};
    ModuleRunSettings settings;
    ModuleInstallHooks hooks;
    QStringList logLines;
    QList<QPair<float, float>> progress;
    QString command;
    // The reply given to the dependencies question. It is true by default, so a run with
    // dependencies goes on unless a test sets it to false first.
    bool answer = true;
    QString question;

    // The hooks capture this, so a fixture must not be copied or moved: the copied hooks would
    // still write to the first object. Tests replace single hooks or settings after construction
    // and before run().
    RunFixture()
    {
        QDir().mkpath(data);
        QDir().mkpath(cache);
        settings.cacheFolder = cache;
        settings.dataDirectory = data;
        settings.modulesFile = data + "/modules.ini";
        // A short polling interval keeps the tests quick. Tests that depend on the number of
        // passes set their own value.
        settings.pollMs = 20;
        hooks.log = [this](const QString &line) { logLines << line; };
        hooks.boxVisible = [] { return true; };
        hooks.setProgress = [this](float a, float b) { progress << qMakePair(a, b); };
        hooks.readCommand = [this] { return command; };
        hooks.clearCommand = [this] { command.clear(); };
        // Answers inside the call itself, so a run started through run() never has to wait for a
        // user. dependenciesAnsweredLater replaces this hook to hold the answer back.
        hooks.askDependencies = [this](const QString &text, std::function<void(bool)> answered) {
            question = text;
            answered(answer);
        };
    }
    // Runs a whole installation and returns when it has ended. installed and catalogue are passed
    // by reference and the run updates installed in place, so tests can check the vector
    // afterwards as well as modules.ini. The plan itself is dropped here.
    ModuleRunResult run(std::vector<DefVersions> &installed, std::vector<DefVersions> &catalogue)
    {
        std::vector<DefVersions> plan;
        return RunModuleInstallation(&engine, installed, catalogue, plan, settings, hooks);
    }
};
} // namespace

// The planning tests call PlanModules, ModuleProgress and ModuleUrl directly on hand-made lists,
// with no server. The others start a loopback server, put zips or odd answers on its routes, fill
// a RunFixture and run the installer. They then compare four views of the outcome: the result
// lists, the files under the data folder, the cache, and the records in modules.ini. Each run has
// its own temporary folder; the certificate authority and the scratch zip path are what the tests
// share.
class ModuleInstallerTest : public QObject
{
    Q_OBJECT
  private:
    // Created in initTestCase instead of a constructor, because QVERIFY2 can report a failure
    // there and Qt Test then skips the test functions.
    std::unique_ptr<TlsTestAuthority> tls;
    // One fixed path serves all the fixture zips. zipfixture::bytes hands back the content as
    // bytes, so the next pack can be built at the same path.
    QString scratch() const { return QDir::temp().filePath("orvalon3-zipfixture-scratch.zip"); }

  private slots:
    void initTestCase()
    {
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
    }

    // First installation: mandatory, enabledDefault and version -1 packs are fetched, other
    // optional ones stay unselected in the plan; packs not for this system stay out.
    void planFirstInstallation()
    {
        std::vector<DefVersions> installed;
        DefVersions byDefault = pack("default.zip", 3, true);
        byDefault.enabledDefault = true;
        // win.zip is mandatory but carries only the letter "W". It must be missing from the whole
        // plan, not just unselected, which is why the unfiltered names are compared first.
        std::vector<DefVersions> catalogue{pack("core.zip", 2), byDefault, pack("extra.zip", 5, true),
                                           pack("forced.zip", -1, true), pack("win.zip", 1, false, "W")};
        const ModulePlanResult result = PlanModules(installed, catalogue, true);
        QVERIFY(result.firstInstallation);
        QCOMPARE(names(result.plan), (QStringList{"core.zip", "default.zip", "extra.zip", "forced.zip"}));
        QCOMPARE(names(result.plan, true), (QStringList{"core.zip", "default.zip", "forced.zip"}));
        QVERIFY(result.dependencyText.isEmpty());

        std::vector<DefVersions> none;
        // With an empty catalogue there is nothing to install, so the result is an empty plan and
        // not a first installation, although the third argument is true.
        QVERIFY(PlanModules(installed, none, true).plan.empty());
        QVERIFY(!PlanModules(installed, none, true).firstInstallation);

        // Every pack removed by the user is no first run: the plan is an update (the missing
        // mandatory pack only), never a first installation that resets the settings.
        std::vector<DefVersions> emptied;
        // The installed list is as empty as in the first call; only the third argument differs,
        // and it alone turns the plan into an update. enabledDefault and version -1 then no longer
        // select a pack: default.zip and forced.zip drop out and core.zip remains.
        const ModulePlanResult update = PlanModules(emptied, catalogue, false);
        QVERIFY(!update.firstInstallation);
        QCOMPARE(names(update.plan, true), QStringList{"core.zip"});
    }

    void planUpdate_data()
    {
        // -100 is a marker of this table only: planUpdate then leaves p.zip out of the installed
        // list. The last column is not checked for those rows, so their 0 has no meaning.
        QTest::addColumn<int>("installedVersion"); // -100: not installed
        QTest::addColumn<int>("offeredVersion");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<int>("installedAfter");
        QTest::newRow("same version") << 3 << 3 << false << false << "L" << false << 3;
        QTest::newRow("newer mandatory") << 3 << 4 << false << false << "L" << true << 3;
        // An optional pack that is already installed is updated without being ticked. Compare
        // "missing optional" below, where the same offer to a user who lacks the pack is not
        // planned.
        QTest::newRow("newer optional") << 3 << 4 << true << false << "L" << true << 3;
        // Version -2 marks a pack the user asked for. Any offered version is higher, so the pack
        // is planned, and planning also changes the installed entry from -2 to -1.
        QTest::newRow("request, older offer") << -2 << 1 << true << false << "L" << true << -1;
        QTest::newRow("missing mandatory") << -100 << 1 << false << false << "L" << true << 0;
        QTest::newRow("missing optional") << -100 << 1 << true << false << "L" << false << 0;
        QTest::newRow("missing optional ticked") << -100 << 1 << true << true << "L" << true << 0;
        // Mandatory and missing, so it would be planned if its os held the letter "L"; the system
        // filter wins over both.
        QTest::newRow("not for Linux") << -100 << 1 << false << false << "WM" << false << 0;
    }
    void planUpdate()
    {
        QFETCH(int, installedVersion);
        QFETCH(int, offeredVersion);
        QFETCH(bool, optional);
        QFETCH(bool, ticked);
        QFETCH(QString, os);
        QFETCH(bool, planned);
        QFETCH(int, installedAfter);
        // other.zip is installed and offered at the same version, so it never enters the selected
        // plan. It keeps the installed list from being empty when p.zip is absent. p.zip is added
        // last, which lets the checks below use back().
        std::vector<DefVersions> installed{pack("other.zip", 1)};
        if (installedVersion != -100)
            installed.push_back(pack("p.zip", installedVersion, optional));
        DefVersions offered = pack("p.zip", offeredVersion, optional, os);
        offered.selected = ticked;
        std::vector<DefVersions> catalogue{pack("other.zip", 1), offered};
        const ModulePlanResult result = PlanModules(installed, catalogue, false);
        QVERIFY(!result.firstInstallation);
        // Compares selected names only: an optional pack that is not wanted may still be listed in
        // the plan without failing the row.
        QCOMPARE(names(result.plan, true), planned ? QStringList{"p.zip"} : QStringList{});
        if (installedVersion != -100)
            QCOMPARE(installed.back().version, installedAfter);
        // Planning also ticks the pack in the catalogue passed in. In the "newer optional" and
        // "request" rows ticked is false, so the selection seen here was set by PlanModules.
        if (planned && optional)
            QVERIFY(catalogue.back().selected);
    }

    // A needs B, B needs C: the question lists B then C; an installed or planned
    // dependency is neither added nor listed.
    void planDependencies()
    {
        // A, D and F are mandatory and missing, so they are planned by themselves. B and C are
        // optional and get in only through the chain from A. E is needed by D but already
        // installed.
        DefVersions a = pack("A.zip", 1);
        a.depends = "B.zip";
        DefVersions b = pack("B.zip", 1, true);
        b.depends = "C.zip";
        DefVersions c = pack("C.zip", 1, true);
        DefVersions d = pack("D.zip", 1);
        d.depends = "E.zip";
        DefVersions e = pack("E.zip", 1, true);
        DefVersions f = pack("F.zip", 1);
        f.depends = "A.zip"; // planned already
        std::vector<DefVersions> installed{pack("E.zip", 1, true)};
        std::vector<DefVersions> catalogue{a, b, c, d, e, f};
        const ModulePlanResult result = PlanModules(installed, catalogue, false);
        // Dependencies are appended after the packs planned on their own, so B and C follow F
        // although the catalogue lists them earlier.
        QCOMPARE(names(result.plan, true), (QStringList{"A.zip", "D.zip", "F.zip", "B.zip", "C.zip"}));
        // Each added name is followed by a line break and a space, the last one too. The question
        // shown to the user contains this text as it is, so the spacing matters to
        // refusedDependenciesChangeNothing.
        QCOMPARE(result.dependencyText, QString("B.zip\n C.zip\n "));
    }

    void progress_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("sizeKb");
        QTest::addColumn<int>("percent");
        // The size is in units of 1024 bytes: 1000000 / (2048 * 1024) is 0.4768, cut to 47. With
        // units of 1000 bytes the result would be 48, so this row tells the two apart.
        QTest::newRow("2048 kB after 1000000 bytes") << qint64(1000000) << 2048 << 47;
        QTest::newRow("complete") << qint64(2048 * 1024) << 2048 << 100;
        // 5000000 bytes of 2097152 would be 238 percent; the figure stops at 100.
        QTest::newRow("more than announced") << qint64(5000000) << 2048 << 100;
        // A size of 0 or less would mean a division by zero or a negative figure, so the progress
        // stays at 0 however many bytes have arrived.
        QTest::newRow("size 0") << qint64(1000) << 0 << 0;
        QTest::newRow("size 0, nothing yet") << qint64(0) << 0 << 0;
        QTest::newRow("negative size") << qint64(1000) << -5 << 0;
    }
    void progress()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, sizeKb);
        QFETCH(int, percent);
        QCOMPARE(ModuleProgress(bytes, sizeKb), percent);
    }

    void serverAddress()
    {
        const std::vector<DefServer> servers{{"one", "https://one.test"}, {"two", "https://two.test"}};
        // The placeholder is replaced wherever it occurs, not just at the start, and the index
        // counts from 0, so 1 picks the second server.
        QCOMPARE(ModuleUrl("[server]/p/[server].zip", servers, 1),
                 QString("https://two.test/p/https://two.test.zip"));
        // An index outside the list, whether negative, past the end or into an empty list, leaves
        // the address as it was, placeholder included. The placeholder is also case-sensitive, as
        // the last check shows.
        QCOMPARE(ModuleUrl("[server]/p.zip", servers, -1), QString("[server]/p.zip"));
        QCOMPARE(ModuleUrl("[server]/p.zip", {}, 0), QString("[server]/p.zip"));
        QCOMPARE(ModuleUrl("[server]/p.zip", servers, 7), QString("[server]/p.zip"));
        QCOMPARE(ModuleUrl("[SERVER]/p.zip", servers, 0), QString("[SERVER]/p.zip"));
    }

    // An empty list is an empty file (no pack installed), written over an older list.
    void emptyListIsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("modules.ini");
        QVERIFY(testsupport::writeFile(path, "[file_0]\nname=old.zip\n"));
        QVERIFY(WriteModulesFile(path, {}));
        QVERIFY(QFile::exists(path));
        // The file must exist and hold no bytes at all: the old group is gone, not merely followed
        // by nothing. No ".saving" file may stay beside it.
        QCOMPARE(testsupport::readFile(path), QByteArray());
        QVERIFY(!QFile::exists(path + ".saving"));
    }

    void installsPacks_data()
    {
        QTest::addColumn<bool>("https");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }
    // Two packs from the chosen server: unpacked under their folders, recorded after the
    // installed packs outside the plan, downloaded zips removed, the database pack noticed.
    void installsPacks()
    {
        QFETCH(bool, https);
        // Declared before the server, which receives a pointer to it, so the configuration
        // outlives the server. A null pointer makes the server speak plain HTTP.
        const QSslConfiguration config = tls->serverConfiguration();
        LocalFileServer server(https ? &config : nullptr);
        server.setFile("/packs/cat.zip", zipfixture::bytes(scratch(), {zipfixture::file("a.dat", "A"),
                                                                       zipfixture::file("sub/b.dat", "B")}));
        server.setFile("/packs/bdd.zip",
                       zipfixture::bytes(scratch(), {zipfixture::file("orvalon3.db", "DB")}));
        RunFixture fx;
        // The first entry does not point to the local server, so the packs arrive only if
        // serverIndex 1 is honoured when "[server]" is replaced.
        fx.settings.servers = {{"none", "http://127.0.0.1:9"}, {"local", server.base()}};
        fx.settings.serverIndex = 1;
        bool news = false;
        fx.hooks.newsDatabaseInstalled = [&news] { news = true; };
        // Installed and offered at the same version, so the plan leaves it alone. Its record and
        // file list must survive the rewriting of modules.ini.
        DefVersions kept = pack("kept.zip", 1);
        kept.list = QStringList{fx.data + "/kept.txt"};
        std::vector<DefVersions> installed{kept};
        DefVersions cat = pack("cat.zip", 2);
        cat.url = "[server]/packs/cat.zip";
        cat.dir = "cat";
        DefVersions bdd = pack("bdd.zip", 1);
        bdd.url = "[server]/packs/bdd.zip";
        bdd.dir = "data";
        std::vector<DefVersions> catalogue{kept, cat, bdd};
        const ModuleRunResult result = fx.run(installed, catalogue);
        QCOMPARE(result.installed, (QStringList{"cat.zip", "bdd.zip"}));
        QVERIFY(result.failed.isEmpty());
        QVERIFY(news);
        QCOMPARE(testsupport::readFile(fx.data + "/cat/sub/b.dat"), QByteArray("B"));
        QCOMPARE(testsupport::readFile(fx.data + "/data/orvalon3.db"), QByteArray("DB"));
        // The records list full paths of the unpacked files in archive order. unticking a pack
        // relies on this list, so a sub-folder file such as sub/b.dat has to appear with its whole
        // path.
        QCOMPARE(modulesFile(fx.settings.modulesFile),
                 (QStringList{"kept.zip:1:" + fx.data + "/kept.txt",
                              "cat.zip:2:" + fx.data + "/cat/a.dat|" + fx.data + "/cat/sub/b.dat",
                              "bdd.zip:1:" + fx.data + "/data/orvalon3.db"}));
        QSettings written(fx.settings.modulesFile, QSettings::IniFormat);
        // The recorded url has the server's address already filled in, while dir stays the
        // relative folder of the catalogue.
        QCOMPARE(written.value("file_1/url").toString(), server.url("/packs/cat.zip"));
        QCOMPARE(written.value("file_1/dir").toString(), QString("cat"));
        QVERIFY(!QFile::exists(fx.cache + "/cat.zip"));
        QVERIFY(!QFile::exists(fx.cache + "/bdd.zip"));
        QCOMPARE(names(installed), (QStringList{"kept.zip", "cat.zip", "bdd.zip"}));
        // The second bar counts the packs: the last value seen is the second pack of two.
        QVERIFY(!fx.progress.isEmpty());
        // The second value of a progress pair is the share of packs: the second of two gives 100.
        // The first value belongs to the pack being downloaded.
        QCOMPARE(fx.progress.last().second, 100.0f);
    }

    // Cancelled during the second of three packs: the first is recorded, the second and third
    // are not, the partial download is gone, and a pack updated before keeps its old record.
    void cancellationKeepsWhatWasDone()
    {
        LocalFileServer server;
        server.setFile("/one.zip", zipfixture::bytes(scratch(), {zipfixture::file("one.txt", "1")}));
        LocalFileServer::Route slow;
        // 200000 bytes in pieces of 256 every 20 ms take about 782 pieces, or 15 seconds, so the
        // cancel arrives long before the pack is complete.
        slow.body = QByteArray(200000, 's');
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 256;
        slow.trickleIntervalMs = 20;
        server.setRoute("/two.zip", slow);
        server.setFile("/three.zip", zipfixture::bytes(scratch(), {zipfixture::file("three.txt", "3")}));
        RunFixture fx;
        DefVersions oldTwo = pack("two.zip", 1);
        oldTwo.list = QStringList{fx.data + "/two-v1.txt"};
        // Version 1 is installed and version 2 is offered, so the interrupted download is an
        // update. The old record, with its file list, is what must still be there at the end.
        std::vector<DefVersions> installed{oldTwo};
        std::vector<DefVersions> catalogue{pack("one.zip", 1), pack("two.zip", 2), pack("three.zip", 1)};
        catalogue[0].url = server.url("/one.zip");
        catalogue[1].url = server.url("/two.zip");
        catalogue[1].size = 200;
        catalogue[2].url = server.url("/three.zip");
        fx.hooks.readCommand = [&fx] {
            // Cancel once the second pack has started to arrive.
            if (fx.engine.channels[5].bytes > 1000 && fx.logLines.join('\n').contains("two.zip"))
                fx.command = "cancel";
            return fx.command;
        };
        const ModuleRunResult result = fx.run(installed, catalogue);
        QVERIFY(result.cancelled);
        QCOMPARE(result.installed, QStringList{"one.zip"});
        // two.zip is part of the plan, so its old record is written at its place in the plan,
        // after one.zip, and still says version 1. three.zip has no record because it was never
        // reached.
        QCOMPARE(modulesFile(fx.settings.modulesFile),
                 (QStringList{"one.zip:1:" + fx.data + "/one.txt", "two.zip:1:" + fx.data + "/two-v1.txt"}));
        QVERIFY(!QFile::exists(fx.data + "/three.txt"));
        QVERIFY(!QFile::exists(fx.cache + "/two.zip"));
        // The unfinished "-tmp" file may disappear a little after the run has returned, so this
        // check waits for it, unlike the one for the final name above.
        QTRY_VERIFY(!QFile::exists(fx.cache + "/two.zip-tmp"));
        QVERIFY(fx.command.isEmpty()); // the box's command was cleared
        // The aborted transfer must give the channel back, or the next download on it would be
        // refused.
        QVERIFY(fx.engine.channelDone[5]);
        QVERIFY(!server.requestedPaths().contains("/three.zip"));
    }

    void failedUpdateKeepsRecord_data()
    {
        QTest::addColumn<QString>("failure");
        // This row matches none of the branches in the test, so /x.zip gets no route and the
        // server answers 404.
        QTest::newRow("404") << "404";
        QTest::newRow("truncated pack") << "truncated";
        QTest::newRow("not a zip") << "html";
        QTest::newRow("folders only") << "folders";
    }
    // An update that yields no file keeps the installed record (and its file list, which
    // unticking needs); the next pack still installs.
    void failedUpdateKeepsRecord()
    {
        QFETCH(QString, failure);
        LocalFileServer server;
        const QByteArray good =
            zipfixture::bytes(scratch(), {zipfixture::file("x.txt", QByteArray(5000, 'x'))});
        // A zip ends with its directory of entries and a closing record of at least 22 bytes.
        // Cutting 40 bytes removes that record, so the file arrives without a network error but
        // cannot be read as an archive.
        if (failure == "truncated")
            server.setFile("/x.zip", good.left(good.size() - 40));
        else if (failure == "html")
            server.setFile("/x.zip", "<html>maintenance</html>");
        else if (failure == "folders")
            server.setFile("/x.zip", zipfixture::bytes(scratch(), {zipfixture::folder("only/")}));
        server.setFile("/y.zip", zipfixture::bytes(scratch(), {zipfixture::file("y.txt", "Y")}));
        RunFixture fx;
        DefVersions old = pack("x.zip", 1);
        old.list = QStringList{fx.data + "/x.txt"};
        std::vector<DefVersions> installed{old};
        std::vector<DefVersions> catalogue{pack("x.zip", 2), pack("y.zip", 1)};
        catalogue[0].url = server.url("/x.zip");
        catalogue[1].url = server.url("/y.zip");
        const ModuleRunResult result = fx.run(installed, catalogue);
        QCOMPARE(result.failed, QStringList{"x.zip"});
        QCOMPARE(result.installed, QStringList{"y.zip"});
        // x.zip keeps version 1, so a later run sees version 2 as newer and tries again. y.zip
        // shows that one failed pack does not end the run.
        QCOMPARE(modulesFile(fx.settings.modulesFile),
                 (QStringList{"x.zip:1:" + fx.data + "/x.txt", "y.zip:1:" + fx.data + "/y.txt"}));
        QTRY_VERIFY(!QFile::exists(fx.cache + "/x.zip-tmp"));
    }

    // A request (version -2) that fails leaves no record that would pass for an installed
    // pack; a request for a pack the catalogue does not offer stays for a later run; a
    // request that succeeds is recorded with the catalogue's version.
    void requests()
    {
        LocalFileServer server;
        server.setFile("/ok.zip", zipfixture::bytes(scratch(), {zipfixture::file("ok.txt", "ok")}));
        RunFixture fx;
        // Three packs are requested with -2 and meet three fates: fails.zip is offered but has no
        // route on the server, offline.zip is not in the catalogue, and ok.zip downloads.
        std::vector<DefVersions> installed{pack("other.zip", 1), pack("fails.zip", -2),
                                           pack("offline.zip", -2), pack("ok.zip", -2)};
        std::vector<DefVersions> catalogue{pack("other.zip", 1), pack("fails.zip", 3, true),
                                           pack("ok.zip", 4, true)};
        catalogue[1].url = server.url("/fails.zip");
        catalogue[2].url = server.url("/ok.zip");
        const ModuleRunResult result = fx.run(installed, catalogue);
        QCOMPARE(result.failed, QStringList{"fails.zip"});
        // offline.zip is outside the plan, so it keeps -2 and comes before ok.zip. fails.zip is
        // gone altogether, since the -1 left by planning would otherwise be written as if it were
        // a pack.
        QCOMPARE(modulesFile(fx.settings.modulesFile),
                 (QStringList{"other.zip:1:", "offline.zip:-2:", "ok.zip:4:" + fx.data + "/ok.txt"}));
    }

    // A pack with entries that try to leave the data directory: only its sound entries are
    // written and recorded.
    void hostilePackStaysInside()
    {
        LocalFileServer server;
        RunFixture fx;
        const QByteArray outside = QFile::encodeName(fx.dir.filePath("outside.txt"));
        // The pack unpacks to Orvalon3/objects, so two steps up lead to the temporary folder
        // itself, where escape.txt is looked for below. The second entry uses an absolute path,
        // and the third is a symbolic link to the root folder.
        server.setFile("/h.zip", zipfixture::bytes(scratch(), {zipfixture::file("../../escape.txt", "evil"),
                                                               zipfixture::file(outside, "evil"),
                                                               zipfixture::link("link", "/"),
                                                               zipfixture::file("good.txt", "fine")}));
        std::vector<DefVersions> installed{pack("other.zip", 1)};
        std::vector<DefVersions> catalogue{pack("h.zip", 1)};
        catalogue[0].url = server.url("/h.zip");
        catalogue[0].dir = "objects";
        fx.run(installed, catalogue);
        QCOMPARE(modulesFile(fx.settings.modulesFile),
                 (QStringList{"other.zip:1:", "h.zip:1:" + fx.data + "/objects/good.txt"}));
        QVERIFY(!QFile::exists(fx.dir.filePath("outside.txt")));
        QVERIFY(!QFile::exists(fx.dir.filePath("escape.txt")));
        QVERIFY(!QFile::exists(fx.data + "/escape.txt"));
        // exists() follows links and the root folder exists, so a link that had been created would
        // be noticed here.
        QVERIFY(!QFileInfo(fx.data + "/objects/link").exists());
    }

    void hostileCatalogueFields_data()
    {
        QTest::addColumn<QString>("name"); // "<T>" stands for the temporary folder around the data directory
        QTest::addColumn<QString>("dir");
        QTest::newRow("folder climbs") << "p.zip"
                                       << "../x";
        // The path starts inside the data directory and leaves it only after its ".." parts are
        // resolved: Orvalon3/cat/../../x is the same place as "../x". A check of the first
        // characters alone would miss it.
        QTest::newRow("folder climbs from a sub-folder") << "p.zip"
                                                         << "cat/../../x";
        QTest::newRow("absolute folder") << "p.zip"
                                         << "<T>/x";
        // Seen from the cache folder, "../file" is the file the test writes next to the data
        // directory, so fetching or clearing such a pack would touch the user's own bytes.
        QTest::newRow("name climbs") << "../file"
                                     << "";
        QTest::newRow("absolute name") << "<T>/file"
                                       << "";
        QTest::newRow("name with a backslash") << "..\\file"
                                               << "";
        // This name stays inside the cache but contains a folder, and it is refused as well. The
        // check on the cache's "cat" folder covers this row.
        QTest::newRow("name with a folder") << "cat/file"
                                            << "";
    }
    // A catalogue whose pack name or folder leaves the cache or the data directory: the pack is
    // refused and logged before anything is fetched, created or removed; the user's file next to
    // the data directory keeps its bytes, no folder appears outside, the next pack installs.
    void hostileCatalogueFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, dir);
        LocalFileServer server;
        server.setFile("/p.zip",
                       zipfixture::bytes(scratch(), {zipfixture::file("pwned.txt", "server bytes")}));
        server.setFile("/ok.zip", zipfixture::bytes(scratch(), {zipfixture::file("ok.txt", "ok")}));
        RunFixture fx;
        // The temporary path is known only at run time, so the rows carry a placeholder and the
        // real folder is put in here.
        name.replace("<T>", fx.dir.path());
        dir.replace("<T>", fx.dir.path());
        QVERIFY(testsupport::writeFile(fx.dir.filePath("file"), "the user's own file"));
        std::vector<DefVersions> installed{pack("other.zip", 1)};
        std::vector<DefVersions> catalogue{pack(name, 1), pack("ok.zip", 1)};
        catalogue[0].url = server.url("/p.zip");
        catalogue[0].dir = dir;
        catalogue[1].url = server.url("/ok.zip");
        const ModuleRunResult result = fx.run(installed, catalogue);
        QCOMPARE(result.failed, QStringList{name});
        QCOMPARE(result.installed, QStringList{"ok.zip"});
        QVERIFY2(fx.logLines.filter("ERROR: pack refused").size() == 1, qPrintable(fx.logLines.join('\n')));
        // The route for /p.zip exists and would answer, so its absence from the requests shows
        // that the refusal came before the download.
        QVERIFY(!server.requestedPaths().contains("/p.zip"));
        QCOMPARE(testsupport::readFile(fx.dir.filePath("file")), QByteArray("the user's own file"));
        QVERIFY(!QFileInfo::exists(fx.dir.filePath("x")));
        QVERIFY(!QFileInfo::exists(fx.dir.filePath("pwned.txt")));
        QVERIFY(!QFileInfo::exists(fx.cache + "/cat"));
        QStringList around = QDir(fx.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        around.sort();
        // Lists all that lies beside the data directory, so an unexpected name fails the test too.
        // The sort is case-sensitive and puts the capital O before the lower-case names.
        QCOMPARE(around, (QStringList{"Orvalon3", "cache", "file"}));
        QCOMPARE(modulesFile(fx.settings.modulesFile),
                 (QStringList{"other.zip:1:", "ok.zip:1:" + fx.data + "/ok.txt"}));
    }

    void packAddressOutsideTheWeb_data()
    {
        QTest::addColumn<QString>("url");       // "<S>" stands for the loopback server's base
        QTest::addColumn<QString>("serverUrl"); // the chosen server's address ("[server]" in url)
        QTest::newRow("password file") << "file:///etc/passwd"
                                       << "";
        // Ordinary users can read the password file but not this one. With both rows, the refusal
        // logged must come from the address and not from a failed read.
        QTest::newRow("shadow file") << "file:///etc/shadow"
                                     << "";
        QTest::newRow("file through the chosen server") << "[server]/passwd"
                                                        << "file:///etc";
        QTest::newRow("data") << "data:application/zip;base64,UEsFBgAAAAAAAAAAAAAAAAAAAAAAAA=="
                              << "";
        // Names under .invalid never resolve, so this download would fail in any case. The test
        // therefore also asks for a logged refusal. Plain http to the loopback server is accepted,
        // as the other tests show.
        QTest::newRow("plain http to another machine") << "http://orvalon3-test.invalid/fileurl.zip"
                                                       << "";
        // The first address is acceptable and is requested; the refusal must come when the
        // server's answer points elsewhere.
        QTest::newRow("redirect to a local file") << "<S>/moved.zip"
                                                  << "";
        QTest::newRow("redirect to plain http on another machine") << "<S>/moved-away.zip"
                                                                   << "";
    }
    // A catalogue pack whose address is no web address (a local file, data:, plain http to
    // another machine, or a redirect to one of those) is never fetched: nothing is copied into
    // the cache, the log says why, the pack fails and the next one installs.
    void packAddressOutsideTheWeb()
    {
        QFETCH(QString, url);
        QFETCH(QString, serverUrl);
        transferprobe::LogCapture log;
        LocalFileServer server;
        server.redirect("/moved.zip", "file:///etc/passwd");
        server.redirect("/moved-away.zip", "http://orvalon3-test.invalid/fileurl.zip");
        server.setFile("/ok.zip", zipfixture::bytes(scratch(), {zipfixture::file("ok.txt", "ok")}));
        RunFixture fx;
        if (!serverUrl.isEmpty()) {
            fx.settings.servers = {DefServer{"file server", serverUrl}};
            fx.settings.serverIndex = 0;
        }
        std::vector<DefVersions> installed;
        std::vector<DefVersions> catalogue{pack("fileurl.zip", 1), pack("ok.zip", 1)};
        catalogue[0].url = url.replace("<S>", server.base());
        catalogue[1].url = server.url("/ok.zip");
        // Drops what was logged before the run, so a refusal found below was written by this run.
        transferprobe::g_logLines.clear();
        const ModuleRunResult result = fx.run(installed, catalogue);
        QCOMPARE(result.failed, QStringList{"fileurl.zip"});
        QCOMPARE(result.installed, QStringList{"ok.zip"});
        QVERIFY(!QFileInfo::exists(fx.cache + "/fileurl.zip"));
        // Hidden entries are listed too, and the comparison is retried because a temporary file
        // may be removed after the run returns. The ok.zip download must be gone as well.
        QTRY_COMPARE(QDir(fx.cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
        // The engine's log gives the reason, either for the address itself or for a redirect. The
        // installer's own log, checked next, names the pack and must do so once.
        const QString refused =
            transferprobe::g_logLines.filter(QRegularExpression("ERROR: (Download|Redirect) refused"))
                .join('\n');
        QVERIFY2(!refused.isEmpty(), qPrintable(transferprobe::g_logLines.join('\n')));
        QVERIFY2(fx.logLines.filter("ERROR: Download of fileurl.zip").size() == 1,
                 qPrintable(fx.logLines.join('\n')));
        QCOMPARE(modulesFile(fx.settings.modulesFile), QStringList{"ok.zip:1:" + fx.data + "/ok.txt"});
    }

    // A download still running at the polling limit is aborted: nothing partial is unpacked
    // and the channel is free for the next pack.
    void pollingLimitNeverUnpacksAPartialFile()
    {
        LocalFileServer server;
        LocalFileServer::Route stall;
        stall.body = zipfixture::bytes(scratch(), {zipfixture::file("s.txt", QByteArray(50000, 's'))});
        stall.mode = LocalFileServer::Mode::Stall;
        // Half of the pack is sent and then nothing more, so the download can end only through the
        // polling limit.
        stall.stallAfter = stall.body.size() / 2;
        server.setRoute("/s.zip", stall);
        server.setFile("/t.zip", zipfixture::bytes(scratch(), {zipfixture::file("t.txt", "T")}));
        RunFixture fx;
        fx.settings.pollMs = 10;
        // 30 passes of 10 ms give the stalled download about 0.3 seconds before it is aborted.
        fx.settings.maxPasses = 30;
        std::vector<DefVersions> installed{pack("other.zip", 1)};
        std::vector<DefVersions> catalogue{pack("s.zip", 1), pack("t.zip", 1)};
        catalogue[0].url = server.url("/s.zip");
        catalogue[0].size = 0; // no announced size: progress stays 0
        catalogue[1].url = server.url("/t.zip");
        const ModuleRunResult result = fx.run(installed, catalogue);
        QCOMPARE(result.failed, QStringList{"s.zip"});
        // t.zip comes after the aborted pack on the same engine; its installation shows that the
        // channel was freed.
        QCOMPARE(result.installed, QStringList{"t.zip"});
        QVERIFY(!QFile::exists(fx.data + "/s.txt"));
        QVERIFY(!QFile::exists(fx.cache + "/s.zip"));
        QTRY_VERIFY(!QFile::exists(fx.cache + "/s.zip-tmp"));
        // The announced size is 0, so the logged figure stays at 0 percent although half of the
        // pack has arrived.
        QVERIFY(fx.logLines.contains("Downloading s.zip pack v1 (0 %)"));
        QVERIFY(fx.progress.first().first == 0.0f);
    }

    // Refused dependencies: nothing is fetched and modules.ini keeps its bytes.
    void refusedDependenciesChangeNothing()
    {
        LocalFileServer server;
        RunFixture fx;
        fx.answer = false;
        // Written by hand so that the comparison is byte for byte: even rewriting the same group
        // through the settings writer could change the text and be noticed.
        const QByteArray before = "[file_0]\nname=old.zip\nversion=-2\n";
        QVERIFY(testsupport::writeFile(fx.settings.modulesFile, before));
        DefVersions old = pack("old.zip", -2);
        std::vector<DefVersions> installed{old};
        DefVersions a = pack("A.zip", 1);
        a.depends = "B.zip";
        a.url = server.url("/A.zip");
        std::vector<DefVersions> catalogue{a, pack("B.zip", 1, true)};
        const ModuleRunResult result = fx.run(installed, catalogue);
        QVERIFY(result.refused);
        // The middle part is the dependency text of the plan, "B.zip" with its line break and
        // space, followed by another line break before the last question.
        QCOMPARE(fx.question, QString("It's necessary to install the followings dependencies:\n\nB.zip\n \n"
                                      "Do you want to continue ?"));
        QCOMPARE(testsupport::readFile(fx.settings.modulesFile), before);
        QCOMPARE(installed.front().version, -2);
        QCOMPARE(server.requestCount(), 0);
    }

    // The dependencies question answered later, as the user does while the run waits holding nothing:
    // nothing is fetched or written before the answer, and a Yes then installs the pack and its
    // dependency.
    void dependenciesAnsweredLater()
    {
        LocalFileServer server;
        server.setFile("/A.zip", zipfixture::bytes(scratch(), {zipfixture::file("a.txt", "A")}));
        server.setFile("/B.zip", zipfixture::bytes(scratch(), {zipfixture::file("b.txt", "B")}));
        RunFixture fx;
        std::function<void(bool)> answer;
        // Stores the callback instead of calling it, which leaves the run waiting until the test
        // answers.
        fx.hooks.askDependencies = [&](const QString &text, std::function<void(bool)> answered) {
            fx.question = text;
            answer = std::move(answered);
        };
        std::vector<DefVersions> installed;
        DefVersions a = pack("A.zip", 1);
        a.depends = "B.zip";
        a.url = server.url("/A.zip");
        DefVersions b = pack("B.zip", 1, true);
        b.url = server.url("/B.zip");
        std::vector<DefVersions> catalogue{a, b};
        std::vector<DefVersions> plan;
        // The run works on the caller's lists: installed holds the new packs at the end. The lists
        // are declared before the run, so they outlive it.
        ModuleInstallation run(&fx.engine, installed, catalogue, plan, fx.settings, fx.hooks);
        QSignalSpy finished(&run, &ModuleInstallation::finished);
        run.Start();
        // Start() has already asked the question by the time it returns, so the callback is set
        // here without running the event loop.
        QVERIFY(answer);
        QVERIFY(!run.Ended());
        QVERIFY(fx.question.contains("B.zip"));
        QVERIFY(!QFile::exists(fx.settings.modulesFile));
        QCOMPARE(server.requestCount(), 0);
        // Answered from the event loop that wait() runs. wait() reports only a signal that comes
        // after it has begun, so an answer given directly could let finished pass before it.
        QTimer::singleShot(0, [&answer] { answer(true); });
        QVERIFY(finished.wait(20000));
        QVERIFY(!run.Result().refused);
        // B follows A because dependencies are added at the end of the plan; the question decides
        // whether the run goes on, not the order.
        QCOMPARE(run.Result().installed, (QStringList{"A.zip", "B.zip"}));
        QVERIFY(QFile::exists(fx.data + "/a.txt") && QFile::exists(fx.data + "/b.txt"));
        QCOMPARE(names(installed), (QStringList{"A.zip", "B.zip"}));
    }

    // A quit during a download ends the run at the next pass.
    void quitEndsTheRun()
    {
        LocalFileServer server;
        LocalFileServer::Route stall;
        stall.body = QByteArray(10000, 'q');
        stall.mode = LocalFileServer::Mode::Stall;
        stall.stallAfter = 100;
        server.setRoute("/q.zip", stall);
        RunFixture fx;
        int passes = 0;
        // Returns false three times and true from the fourth call on, so the run goes through a
        // few passes before it is told to quit. With 100 of 10000 bytes sent, the download cannot
        // finish first.
        fx.hooks.quitting = [&passes] { return ++passes > 3; };
        std::vector<DefVersions> installed{pack("other.zip", 1)};
        std::vector<DefVersions> catalogue{pack("q.zip", 1)};
        catalogue[0].url = server.url("/q.zip");
        const ModuleRunResult result = fx.run(installed, catalogue);
        QVERIFY(result.quit);
        // The interrupted q.zip gets no record, while the pack installed before keeps its own.
        QCOMPARE(modulesFile(fx.settings.modulesFile), QStringList{"other.zip:1:"});
        fx.engine.ResetChannels();
    }
};

// A core application is enough: the downloads, the timers and the loopback server need an event
// loop but no window.
QTEST_GUILESS_MAIN(ModuleInstallerTest)
#include "test_module_installer.moc"
