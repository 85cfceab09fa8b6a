// When the telescope follow sends a new slew: only for a target that moved by
// more than 1e-4 rad, the differences folded across 0 and 2 pi.
#include "TestSupport.h"

#include "view/TelescopeFollow.h"

#include <QtTest>

// Qt Test pairs moved_data() with moved() by name, so each row's target, last sent position and
// expected answer go through one call of TelescopeTargetMoved, with no view or mount needed.
class TelescopeFollowTest : public QObject
{
    Q_OBJECT
  private slots:
    void moved_data();
    void moved();
};

void TelescopeFollowTest::moved_data()
{
    const double twoPi = 2.0 * 3.14159265358979323846;
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("lastRa");
    QTest::addColumn<double>("lastDec");
    QTest::addColumn<bool>("moved");
    QTest::newRow("same target: no new slew") << 1.0 << 0.5 << 1.0 << 0.5 << false;
    // Each angle is held to the limit alone: both differ by 0.00009, though together they make
    // about 0.000127.
    QTest::newRow("within 1e-4 rad") << 1.00009 << 0.5 << 1.0 << 0.50009 << false;
    QTest::newRow("RA beyond 1e-4 rad") << 1.00011 << 0.5 << 1.0 << 0.5 << true;
    QTest::newRow("Dec beyond 1e-4 rad") << 1.0 << 0.5 << 1.0 << 0.50011 << true;
    // The plain difference is nearly 2 pi, but across 0 it is 0.00004 + 0.00004 = 0.00008.
    QTest::newRow("across RA 0: folded") << 0.00004 << 0.2 << twoPi - 0.00004 << 0.2 << false;
    // Folding can't hide the start values: the RA gap of 11 is still about 1.57 from 4 pi.
    QTest::newRow("first slew after start") << 1.0 << 0.5 << -10.0 << -10.0 << true;
}

void TelescopeFollowTest::moved()
{
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, lastRa);
    QFETCH(double, lastDec);
    QFETCH(bool, moved);
    QCOMPARE(TelescopeTargetMoved(ra, dec, lastRa, lastDec), moved);
}

QTEST_GUILESS_MAIN(TelescopeFollowTest)
#include "test_telescope_follow.moc"
