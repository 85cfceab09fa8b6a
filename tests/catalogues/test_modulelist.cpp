// Installed modules, online parameters, the scrambled parameter cache, and
// the pack and patch version files.
#include "TestSupport.h"
#include "catalogues/FileManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Drives FileManager through the files that describe modules: the installed list, the downloaded
// parameters, their scrambled copy, and the pack and patch versions. The tests write small INI
// texts, load them, and compare what arrives in containers or members. The two list loaders return
// a bool and fill containers owned by the caller, so tests also check what a failed load leaves
// behind. Scrambling is checked as a round trip through two files. Slots ending in _data supply
// the rows for the slot of the same name, which Qt Test runs once per row.
class TestModuleList : public QObject
{
    Q_OBJECT

  private slots:
    void modulesList();
    void modulesListMissing();
    void hostileFieldsAreRefused();
    void onlineParameters();
    void onlineParametersMissingKeys_data();
    void onlineParametersMissingKeys();
    void scramble_data();
    void scramble();
    void scrambleFailures();
    void packAndPatch();
};

void TestModuleList::modulesList()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/modules.ini";
    // Groups are read by rising number up to the first gap: there is no file_3, so file_4 is never
    // reached. The group file_2 repeats the name of file_0 and is merged into its entry.
    QVERIFY(testsupport::writeFile(
        path, "[file_0]\nname=Deep sky\nurl=[server]/deep.zip\nsize=12\nversion=2\ndir=cat\n"
              "optional=true\nlist=a.dat, b.dat\n"
              "[file_1]\nname=deep sky\nversion=1\n"
              "[file_2]\nname=Deep sky\nversion=5\nurl=other\nsize=x\n"
              "[file_4]\nname=Never read\n"));
    FileManager manager;
    // One default entry is there beforehand to show that the loader appends: 1 existing + 2
    // distinct names = 3, with the first one read at index 1.
    std::vector<DefVersions> list(1);
    QVERIFY(manager.LoadModulesList(path, list));
    QCOMPARE(int(list.size()), 3);
    const DefVersions &deep = list[1];
    QCOMPARE(deep.name, QStringLiteral("Deep sky"));
    // The repeated group raises the version from 2 to 5, while its url=other and size=x leave the
    // first group's address and size as they were.
    QCOMPARE(deep.version, 5);
    QCOMPARE(deep.url, QStringLiteral("[server]/deep.zip"));
    QCOMPARE(deep.size, 12);
    QCOMPARE(deep.dir, QStringLiteral("cat"));
    QVERIFY(deep.optional);
    QCOMPARE(deep.list, (QStringList{"a.dat", "b.dat"}));
    QCOMPARE(list[2].name, QStringLiteral("deep sky")); // case differs: not a duplicate
    // Without a list key the entry holds one empty string, not an empty list, so code that walks
    // it must expect an empty file name.
    QCOMPARE(list[2].list, QStringList{QString()});
}

void TestModuleList::modulesListMissing()
{
    FileManager manager;
    std::vector<DefVersions> list(2);
    QVERIFY(!manager.LoadModulesList(QDir::tempPath() + "/no-such-modules.ini", list));
    // A failed load leaves the caller's entries alone instead of clearing them.
    QCOMPARE(int(list.size()), 2);
}

// Names and folders that would leave their folder refuse their pack, in the installed list and in
// the catalogue alike; installed files outside the data directory are dropped from the list, so
// that no removal ever reaches them.
void TestModuleList::hostileFieldsAreRefused()
{
    QTemporaryDir dir;
    const QString data = dir.path() + "/Orvalon3";
    QVERIFY(QDir().mkpath(data + "/cat"));
    // The same groups feed both loaders. Six of the eight are refused, file_1 to file_6, and
    // file_7 comes after them to prove that a refused group is skipped and does not end the
    // reading.
    const QByteArray groups = "[file_0]\nname=good.zip\ndir=cat\nos=L\nlist=" + data.toUtf8() +
                              "/cat/a.dat, " + data.toUtf8() +
                              "/../x.dat, /etc/passwd, ../outside.txt, cat/b.dat\n"
                              "[file_1]\nname=../../../../file\nos=L\n"
                              "[file_2]\nname=x.zip\ndir=../../../x\nos=L\n"
                              "[file_3]\nname=/tmp/abs.zip\nos=L\n"
                              "[file_4]\nname=y.zip\ndir=/tmp/abs\nos=L\n"
                              "[file_5]\nname=..\\\\back.zip\nos=L\n"
                              "[file_6]\nname=sub/name.zip\nos=L\n"
                              "[file_7]\nname=last.zip\ndir=textures/planets\nos=L\n";
    QVERIFY(testsupport::writeFile(data + "/modules.ini", groups));
    QVERIFY(testsupport::writeFile(data + "/v.ini", "[General]\nver_lin=1\n" + groups));
    FileManager manager;
    std::vector<DefVersions> installed;
    QVERIFY(manager.LoadModulesList(data + "/modules.ini", installed));
    QCOMPARE(int(installed.size()), 2);
    QCOMPARE(installed[0].name, QStringLiteral("good.zip"));
    // Two of five paths survive. The one with /../x.dat starts with the data directory's own path
    // and still leads out of it, so comparing prefixes without resolving the dots would let it
    // through.
    QCOMPARE(installed[0].list, (QStringList{data + "/cat/a.dat", "cat/b.dat"}));
    QCOMPARE(installed[1].name, QStringLiteral("last.zip"));
    std::vector<DefServer> servers;
    std::vector<DefVersions> catalogue;
    QString version;
    QVERIFY(manager.LoadOnlineParameters(data + "/v.ini", servers, catalogue, version));
    QCOMPARE(int(catalogue.size()), 2);
    QCOMPARE(catalogue[0].name, QStringLiteral("good.zip"));
    QCOMPARE(catalogue[1].name, QStringLiteral("last.zip"));
    // A nested relative folder is accepted in dir, whereas file_6 is refused for a slash in its
    // name.
    QCOMPARE(catalogue[1].dir, QStringLiteral("textures/planets"));
}

void TestModuleList::onlineParameters()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/v.ini";
    // A group without a name ends its list: server_1 stops the servers after one, and file_4 stops
    // the catalogue before file_5. The os letters then decide: WL and L are kept, W and the
    // lower-case l are not, which leaves file_0 and file_3.
    QVERIFY(testsupport::writeFile(
        path, "[General]\nver_lin=3.2.1\n[betelgeuse]\nmagnitude=1.25\n"
              "[server_0]\nname=Main\nurl=https://a\n[server_1]\nurl=https://b\n"
              "[server_2]\nname=Never\n"
              "[file_0]\nname=Both\nos=WL\ndescript_fr=Fr\ndescript_ru=Ru\ndepends=Base\n"
              "enabledDefault=1\ntest=true\nversion=4\n"
              "[file_1]\nname=Windows\nos=W\n[file_2]\nname=Lower\nos=l\n"
              "[file_3]\nname=Linux\nos=L\n[file_4]\nos=L\n[file_5]\nname=Never\nos=L\n"));
    FileManager manager;
    std::vector<DefServer> servers;
    std::vector<DefVersions> catalogue;
    QString version = QStringLiteral("old");
    QVERIFY(manager.LoadOnlineParameters(path, servers, catalogue, version));
    QCOMPARE(version, QStringLiteral("3.2.1"));
    QCOMPARE(manager.BetelgeuseMagnitude, 1.25);
    QCOMPARE(int(servers.size()), 1);
    QCOMPARE(servers[0].url, QStringLiteral("https://a"));
    QCOMPARE(int(catalogue.size()), 2);
    QCOMPARE(catalogue[0].descript_ru, QStringLiteral("Ru"));
    QCOMPARE(catalogue[0].depends, QStringLiteral("Base"));
    // No key sets selected, so it has to come out false even for an entry that is enabled by
    // default.
    QVERIFY(catalogue[0].enabledDefault && catalogue[0].test && !catalogue[0].selected);
    QCOMPARE(catalogue[1].name, QStringLiteral("Linux"));
}

void TestModuleList::onlineParametersMissingKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("magnitude");
    QTest::newRow("magnitude missing keeps the default") << QByteArray("[General]\nver_lin=1\n") << 0.5;
    // A value that is present but not a number becomes 0.0, as a failed Qt conversion does. Only
    // an absent key keeps the default of 0.5.
    QTest::newRow("magnitude not a number") << QByteArray("[betelgeuse]\nmagnitude=bright\n") << 0.0;
    // The text begins with a NUL byte, at which a QByteArray built from a plain C string would
    // end. Unreadable content still counts as a successful load with nothing found.
    QTest::newRow("not INI text") << testsupport::literalBytes("\x00\xff[[=\n") << 0.5;
}

void TestModuleList::onlineParametersMissingKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(double, magnitude);
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/v.ini", file));
    FileManager manager;
    // Pins the default before loading, since two of the rows expect exactly this value to survive.
    QCOMPARE(manager.BetelgeuseMagnitude, 0.5);
    std::vector<DefServer> servers;
    std::vector<DefVersions> catalogue;
    QString version;
    QVERIFY(manager.LoadOnlineParameters(dir.path() + "/v.ini", servers, catalogue, version));
    QCOMPARE(manager.BetelgeuseMagnitude, magnitude);
    // Missing file: nothing changes.
    manager.BetelgeuseMagnitude = 2.0;
    version = QStringLiteral("kept");
    QVERIFY(!manager.LoadOnlineParameters(dir.path() + "/none.ini", servers, catalogue, version));
    QCOMPARE(manager.BetelgeuseMagnitude, 2.0);
    QCOMPARE(version, QStringLiteral("kept"));
}

void TestModuleList::scramble_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("restored");
    // Holds each byte value from 0 to 255 once, so the round trip would expose a value that does
    // not survive it.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    QTest::newRow("255 bytes") << all.left(255) << all.left(255);
    QTest::newRow("256 bytes") << all << all;
    QTest::newRow("one byte") << QByteArray("a") << QByteArray("a");
    QTest::newRow("CR LF kept") << QByteArray("[General]\r\nver_lin=1\r\n")
                                << QByteArray("[General]\r\nver_lin=1\r\n");
}

void TestModuleList::scramble()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, restored);
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/v.ini", plain));
    FileManager manager;
    QVERIFY(manager.ScrambleFile(dir.path() + "/v.ini", dir.path() + "/indice.dat"));
    const QByteArray scrambled = testsupport::readFile(dir.path() + "/indice.dat");
    // Scrambling keeps the length, with no header or padding added.
    QCOMPARE(scrambled.size(), restored.size());
    // Short input is exempt from the check that the bytes changed, which leaves out the one-byte
    // row.
    if (restored.size() > 8)
        QVERIFY(scrambled != restored);
    // Every block is transformed alike.
    if (restored.size() == 256)
        QCOMPARE((quint8(scrambled[255]) - quint8(restored[255])) & 0xFF,
                 (quint8(scrambled[0]) - quint8(restored[0])) & 0xFF);
    // Restoring goes to a third file, so the comparison cannot pass by reading the untouched
    // source.
    QVERIFY(manager.UnscrambleFile(dir.path() + "/indice.dat", dir.path() + "/v2.ini"));
    QCOMPARE(testsupport::readFile(dir.path() + "/v2.ini"), restored);
}

void TestModuleList::scrambleFailures()
{
    QTemporaryDir dir;
    FileManager manager;
    QVERIFY(!manager.ScrambleFile(dir.path() + "/missing", dir.path() + "/out"));
    QVERIFY(testsupport::writeFile(dir.path() + "/empty", QByteArray()));
    // The output gets earlier content so that the next check means something: after the empty
    // source is refused, the old 8 bytes are gone and the file has size 0.
    QVERIFY(testsupport::writeFile(dir.path() + "/out", "previous"));
    QVERIFY(!manager.ScrambleFile(dir.path() + "/empty", dir.path() + "/out"));
    QCOMPARE(QFileInfo(dir.path() + "/out").size(), qint64(0));
    QVERIFY(testsupport::writeFile(dir.path() + "/v.ini", "abc"));
    QVERIFY(!manager.ScrambleFile(dir.path() + "/v.ini", dir.path() + "/no/folder/out"));
    // On Linux, /dev/full opens normally and then fails writes for lack of space. With only three
    // bytes to write, the error may not appear until buffered data is flushed, so success must not
    // be reported before that.
    QVERIFY(!manager.UnscrambleFile(dir.path() + "/v.ini", "/dev/full"));
}

void TestModuleList::packAndPatch()
{
    QTemporaryDir dir;
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    // With neither file present the pack version falls back to 0 and the patch version to 30000.
    QCOMPARE(manager.LoadPackVersion(), 0);
    QCOMPARE(manager.LoadPatchVersion(), 30000);
    QVERIFY(testsupport::writeFile(dir.path() + "/pack.ini", "[PACK]\nother=1\npack_version=x\n"));
    QCOMPARE(manager.LoadPackVersion(), 0);
    // The two save methods report success as 0, unlike the bool loaders above.
    QCOMPARE(manager.SavePackVersion(12), 0);
    QCOMPARE(manager.LoadPackVersion(), 12);
    // Saving rewrites the file whole: the key other=1 written above is gone.
    QCOMPARE(testsupport::readFile(dir.path() + "/pack.ini"), QByteArray("[PACK]\npack_version=12\n"));
    QVERIFY(testsupport::writeFile(dir.path() + "/patch.ini", "[PATCH]\n"));
    QCOMPARE(manager.LoadPatchVersion(), 30000);
    QCOMPARE(manager.SavePatchVersion(30105), 0);
    QCOMPARE(manager.LoadPatchVersion(), 30105);
}

// The class is declared in a .cpp file, so the code moc generates for it must be included here,
// after the declaration.
QTEST_GUILESS_MAIN(TestModuleList)
#include "test_modulelist.moc"
