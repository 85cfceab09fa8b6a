// Sky-survey tiles without drawing: the zoom state machine over a zoom in and
// out, the tile file names, and the cache file test (known files skip the
// file system, empty files are deleted and the tile is unavailable).
#include "TestSupport.h"
#include "app/Units.h"
#include "engine3d/SkySurveyRecords.h"
#include "sky/SkySurveyTiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class SkySurveyTest : public QObject
{
    Q_OBJECT
  private slots:
    // Each row feeds a sequence of fields of view (rad) from the initial state and checks the state
    // reached: pixel size, sampling grid and search half-extent (degrees) go with it.
    void zoomStates_data()
    {
        QTest::addColumn<QList<float>>("fields");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("halfExtent");
        QTest::newRow("initial, wide") << QList<float>{0.05f} << 2 << 300 << 2 << 10;
        QTest::newRow("in below 0.05") << QList<float>{0.049f} << 3 << 300 << 3 << 5;
        QTest::newRow("in below 0.025 at once") << QList<float>{0.02f} << 4 << 700 << 5 << 3;
        QTest::newRow("in below 0.008 at once") << QList<float>{0.007f} << 5 << 1500 << 7 << 2;
        QTest::newRow("in step by step") << QList<float>{0.04f, 0.024f, 0.0079f} << 5 << 1500 << 7 << 2;
        QTest::newRow("out of 5 to 4 with grid 10") << QList<float>{0.007f, 0.008f} << 4 << 700 << 10 << 3;
        QTest::newRow("out of 5 to 3 at once") << QList<float>{0.007f, 0.025f} << 3 << 300 << 5 << 5;
        QTest::newRow("out of 4 to 3 with grid 5") << QList<float>{0.02f, 0.025f} << 3 << 300 << 5 << 5;
        QTest::newRow("never back to 2") << QList<float>{0.007f, 0.8f, 3.0f} << 3 << 300 << 5 << 5;
        QTest::newRow("4 stays between the limits") << QList<float>{0.02f, 0.01f} << 4 << 700 << 5 << 3;
    }
    void zoomStates()
    {
        QFETCH(QList<float>, fields);
        SkySurveyZoom zoom;
        for (float fov : fields)
            zoom.Update(fov);
        QFETCH(int, state);
        QFETCH(int, pixelSize);
        QFETCH(int, grid);
        QFETCH(int, halfExtent);
        QCOMPARE(zoom.state, state);
        QCOMPARE(zoom.pixelSize, pixelSize);
        QCOMPARE(zoom.grid, grid);
        QCOMPARE(zoom.halfExtent, halfExtent);
    }

    void tileNames_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<QString>("file");
        QTest::newRow("example") << 123.0 << 45.0 << QStringLiteral("12300+4500.jpg");
        QTest::newRow("origin") << 0.0 << 0.0 << QStringLiteral("00000+0000.jpg");
        QTest::newRow("south") << 10.0 << -5.0 << QStringLiteral("01000-0500.jpg");
        QTest::newRow("last degree") << 359.0 << -89.0 << QStringLiteral("35900-8900.jpg");
        QTest::newRow("rounds to a full turn") << 359.6 << 0.0 << QStringLiteral("00000+0000.jpg");
        QTest::newRow("negative right ascension") << -10.0 << 3.0 << QStringLiteral("35000+0300.jpg");
    }
    void tileNames()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(QString, file);
        QCOMPARE(SkySurveyTileFile(ra, dec), file);
    }

    // With the view centre at right ascension 0 and half-extent 10 the tiles 350 .. 359 and 000 .. 010
    // are searched, all with minutes "00".
    void searchWrapsAroundZero()
    {
        QStringList names;
        for (int da = -10; da <= 10; ++da)
            names << SkySurveyTileFile(units::Fold360(0.0 + da), 0.0).left(5);
        QCOMPARE(names.first(), QStringLiteral("35000"));
        QCOMPARE(names.at(10), QStringLiteral("00000"));
        QCOMPARE(names.last(), QStringLiteral("01000"));
        QCOMPARE(SkySurveyFolder(QStringLiteral("stsci"), QStringLiteral("true")) +
                     SkySurveyTileFile(123, 45),
                 QStringLiteral("stsci-true/12300+4500.jpg"));
        QCOMPARE(SkySurveyFullPath(QStringLiteral("/data"), QStringLiteral("a-b/00000+0000.jpg")),
                 QStringLiteral("/data/cache/DSS/a-b/00000+0000.jpg"));
    }

    void cacheFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString whole = dir.filePath(QStringLiteral("12300+4500.jpg"));
        const QString empty = dir.filePath(QStringLiteral("12400+4500.jpg"));
        QVERIFY(testsupport::writeFile(whole, QByteArray("jpeg bytes")));
        QVERIFY(testsupport::writeFile(empty, QByteArray()));
        QString known;
        // Missing: unavailable, not listed.
        QVERIFY(!SkySurveyTileAvailable(known, dir.filePath(QStringLiteral("12500+4500.jpg")),
                                        QStringLiteral("12500+4500.jpg")));
        QVERIFY(known.isEmpty());
        // Empty: unavailable and deleted, so that the download engine fetches it again.
        QVERIFY(!SkySurveyTileAvailable(known, empty, QStringLiteral("12400+4500.jpg")));
        QVERIFY(!QFile::exists(empty));
        QVERIFY(known.isEmpty());
        // Whole: available and listed once.
        QVERIFY(SkySurveyTileAvailable(known, whole, QStringLiteral("12300+4500.jpg")));
        QVERIFY(SkySurveyTileAvailable(known, whole, QStringLiteral("12300+4500.jpg")));
        QCOMPARE(known, QStringLiteral("12300+4500.jpg "));
        // A listed file is not looked at again.
        QVERIFY(QFile::remove(whole));
        QVERIFY(SkySurveyTileAvailable(known, whole, QStringLiteral("12300+4500.jpg")));
    }
};

QTEST_GUILESS_MAIN(SkySurveyTest)
#include "test_sky_survey.moc"
