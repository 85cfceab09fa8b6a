// Whole-degree positions, random moves and file names of the sky-survey
// pictures and Gaia tiles fetched around the view centre.
#include "TestSupport.h"

#include "view/SkyTileRequests.h"

#include <QtTest>

#include <cmath>
#include <set>

// Checks the helpers that place and name sky tiles: rounding to whole degrees, the name built from
// the rounded position, the random steps to other positions and the distance between two centres.
// The random tests draw thousands of steps from fixed seeds, so each run sees the same sequence
// and a failure can be repeated.
class SkyTileRequestsTest : public QObject
{
    Q_OBJECT
  private slots:
    void roundingAndNames_data();
    void roundingAndNames();
    void surveyMovesStayInTheirRanges();
    void gaiaMovesFollowTheirOdds();
    void centreDistanceFoldsRightAscension();
};

void SkyTileRequestsTest::roundingAndNames_data()
{
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("roundedRa");
    QTest::addColumn<double>("roundedDec");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << 12.2 << 44.6 << 12.0 << 45.0 << "01200+4500";
    QTest::newRow("359.6 rounds to 360, named 000") << 359.6 << 10.0 << 360.0 << 10.0 << "00000+1000";
    // Rounding -0.4 can give negative zero, which compares equal to 0.0, so only the name shows
    // that no minus sign gets through.
    QTest::newRow("-0.4 rounds to 0, named +") << 100.0 << -0.4 << 100.0 << 0.0 << "10000+0000";
    QTest::newRow("-0.6 rounds to -1") << 100.0 << -0.6 << 100.0 << -1.0 << "10000-0100";
    QTest::newRow("half away from zero") << 20.5 << -20.5 << 21.0 << -21.0 << "02100-2100";
}

void SkyTileRequestsTest::roundingAndNames()
{
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, roundedRa);
    QFETCH(double, roundedDec);
    QFETCH(QString, name);
    QCOMPARE(RoundHalfAway(ra), roundedRa);
    QCOMPARE(RoundHalfAway(dec), roundedDec);
    QCOMPARE(SkyTileName(RoundHalfAway(ra), RoundHalfAway(dec)), name);
}

void SkyTileRequestsTest::surveyMovesStayInTheirRanges()
{
    QRandomGenerator random(12345);
    std::set<int> raSteps, decSteps;
    for (int i = 0; i < 4000; ++i) {
        double ra = 100.0, dec = 10.0;
        MoveSurveyCandidate(random, ra, dec);
        raSteps.insert(int(ra - 100.0));
        decSteps.insert(int(dec - 10.0));
        QCOMPARE(ra, std::round(ra));
    }
    // A std::set is ordered, so its first and last elements are the smallest and largest step.
    // Both ends must turn up among the draws, not merely be respected.
    QCOMPARE(*raSteps.begin(), -5);
    QCOMPARE(*raSteps.rbegin(), 5);
    QCOMPARE(*decSteps.begin(), -3);
    QCOMPARE(*decSteps.rbegin(), 2);
}

void SkyTileRequestsTest::gaiaMovesFollowTheirOdds()
{
    QRandomGenerator random(777);
    int large = 0;
    const int draws = 16000;
    for (int i = 0; i < draws; ++i) {
        double ra = 0.0, dec = 0.0;
        MoveGaiaCandidate(random, ra, dec);
        QVERIFY(ra >= -5 && ra <= 5 && dec >= -3 && dec <= 2);
        if (std::fabs(ra) > 1 || dec < -1 || dec > 1)
            ++large;
    }
    // Large moves come with probability 13/16, and a large move lands outside
    // the small square with probability 1 - (3/11)(3/6) = 0.8636.
    const double expected = draws * 13.0 / 16.0 * (1.0 - 3.0 / 11.0 * 3.0 / 6.0);
    // About 11227 of the 16000 draws should land outside the small square. Four square roots of
    // that is about 424, so counts from 10804 to 11651 pass.
    QVERIFY2(std::fabs(large - expected) < 4.0 * std::sqrt(expected), qPrintable(QString::number(large)));
}

void SkyTileRequestsTest::centreDistanceFoldsRightAscension()
{
    const double degree = 3.14159265358979323846 / 180.0;
    // Places go in as degrees and the distance comes out in radians. The raw difference of 359.3
    // degrees folds to 360 - 359.3 = 0.7.
    QCOMPARE_NEAR(CentreDistance(359.5, 0.0, 0.2, 0.0), 0.7 * degree, 1e-12);
    QCOMPARE_NEAR(CentreDistance(10.0, 3.0, 10.0, -1.0), 4.0 * degree, 1e-12);
    QCOMPARE_NEAR(CentreDistance(0.0, 0.0, 180.0, 0.0), 180.0 * degree, 1e-12);
}

QTEST_GUILESS_MAIN(SkyTileRequestsTest)
#include "test_sky_tile_requests.moc"
