// File handling of the trajectory and exoplanet loaders, and the search keys
// of the exoplanet list.
#include "catalogues/FileManager.h"

#include "TestSupport.h"

#include <QtTest>

#include <memory>

// Drives FileManager's trajectory and exoplanet loaders with files written into a temporary home,
// then checks the name normaliser alone. Qt Test calls init() before each test function and each
// data row, and cleanup() after it, so a test may change the language or the lists without
// affecting the next one. The load tests fill the target list beforehand, which shows whether a
// failed load leaves it alone and whether a successful one replaces it.
class TestSmallBodyLoaders : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        home = std::make_unique<testsupport::TemporaryHome>();
        dir = home->dataDirectory();
        fm = std::make_unique<FileManager>();
        // Most expectations assume language 1; a test that needs another sets it before the call.
        fm->Language = 1;
    }
    void cleanup()
    {
        // The manager goes first, so its destructor runs while the home still exists.
        fm.reset();
        home.reset();
    }

    void trajectoryFiles()
    {
        // Two entries make 0 and 1 the valid indices; the calls with -1 and 2 probe just outside
        // them.
        fm->ObjetsSupDef.resize(2);
        fm->ObjetsSupDef[1].trajectory = {{2451000.0, 1.0, 2.0, 3.0}};
        QVERIFY(testsupport::writeFile(dir + "/data/probe.xyz",
                                       "2451545.0 1000 2000 3000\n2451546.0 1100 2100 3100\n"));
        QVERIFY(testsupport::writeFile(dir + "/data/empty.xyz", ""));
        QVERIFY(testsupport::writeFile(dir + "/data/header.xyz", "no samples here\n"));

        QVERIFY(!fm->LoadTrajectory(dir, -1, "/data/probe.xyz"));
        QVERIFY(!fm->LoadTrajectory(dir, 2, "/data/probe.xyz"));
        QVERIFY(!fm->LoadTrajectory(dir, 1, "/data/missing.xyz"));
        QVERIFY(!fm->LoadTrajectory(dir, 1, "/data/empty.xyz"));
        QCOMPARE(fm->ObjetsSupDef[1].trajectory.size(), std::size_t(1)); // untouched by the failures

        // The callers' names begin with "/data/": the doubled separator is accepted.
        QVERIFY(fm->LoadTrajectory(dir, 1, "/data/probe.xyz"));
        // Two samples, not three: the load replaces the seeded sample instead of appending to it.
        QCOMPARE(fm->ObjetsSupDef[1].trajectory.size(), std::size_t(2));
        QCOMPARE(fm->ObjetsSupDef[1].trajectory[1].x, 1100.0);
        QVERIFY(fm->ObjetsSupDef[0].trajectory.empty());

        // A file with text but no sample counts as loaded and clears the trajectory, whereas the
        // zero-length file is refused.
        QVERIFY(fm->LoadTrajectory(dir, 1, "/data/header.xyz"));
        QVERIFY(fm->ObjetsSupDef[1].trajectory.empty());
    }

    void exoplanetFile()
    {
        const QString path = dir + "/data/" + FileManager::ExoplanetCatalogueFileName;
        fm->Exoplanetes.resize(4);
        QVERIFY(!fm->LoadExoplanets(dir));
        QCOMPARE(fm->Exoplanetes.size(), std::size_t(4));

        const QByteArray text = testsupport::readFile(
            testsupport::dataSource("samples/exoplanets/exoplanet.eu_catalog_legacy98_sample.csv"));
        // Ninety-eight empty columns, of which only those under test are filled.
        QList<QByteArray> extra(98);
        extra[0] = "HD 209458 b";
        extra[1] = "Confirmed";
        // The quotes protect a comma inside the field; splitting there would shift every later
        // column.
        extra[66] = "\"Osiris, V376 Peg-b\"";
        QList<QByteArray> bad = extra;
        bad[0] = "bad";
        // This row differs from the good one only in its name and this column, and must be left
        // out: HD 209458 b is still expected last.
        bad[70] = "91";
        QVERIFY(testsupport::writeFile(path, text + extra.join(',') + "\n" + bad.join(',') + "\n"));
        QVERIFY(fm->LoadExoplanets(dir));
        QCOMPARE(fm->Exoplanetes.size(), std::size_t(301));
        QCOMPARE(fm->Exoplanetes.front().searchKey, QString("11comb"));
        const DefExoplanet &hd = fm->Exoplanetes.back();
        QCOMPARE(hd.name, QString("HD 209458 b"));
        QCOMPARE(hd.searchKey, QString("hd209458b"));
        QCOMPARE(hd.alternateNames, QString("Osiris, V376 Peg-b"));
        // The expected key is "osirisv376pegb": comma, blank and hyphen all go.
        QCOMPARE(hd.alternateNamesKey, QString("osiris,v376pegb").remove(','));

        // Russian interface: names kept as they are apart from the removed blanks and hyphens.
        fm->Language = 5;
        // Keys are built during loading, so the new language shows only after another load.
        QVERIFY(fm->LoadExoplanets(dir));
        QCOMPARE(fm->Exoplanetes.back().searchKey, QString("HD209458b"));
    }

    void searchNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("accented capital")
            << 1 << QString::fromUtf8("Épsilon Éridani b") << "epsilon eridani b";
        QTest::newRow("punctuation removed, blanks kept") << 2 << "  Kepler-22 b (A/B).  "
                                                          << "  kepler22 b (a/b)  ";
        QTest::newRow("Cyrillic in Russian")
            << 5 << QString::fromUtf8("Альфа Центавра") << QString::fromUtf8("Альфа Центавра");
        QTest::newRow("Cyrillic in Bulgarian")
            << 6 << QString::fromUtf8("Бета 2") << QString::fromUtf8("Бета 2");
        // Both blanks around the dropped second word survive, hence two before "1b".
        QTest::newRow("Cyrillic in English") << 1 << QString::fromUtf8("Альфа Центавра 1b") << "  1b";
        QTest::newRow("ligature decomposed") << 1 << QString::fromUtf8("ﬁre") << "fire";
    }
    void searchNames()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, key);
        fm->Language = language;
        QCOMPARE(fm->NormaliseSearchName(name), key);
    }

  private:
    std::unique_ptr<testsupport::TemporaryHome> home;
    QString dir;
    std::unique_ptr<FileManager> fm;
};

QTEST_GUILESS_MAIN(TestSmallBodyLoaders)
#include "test_smallbody_loaders.moc"
