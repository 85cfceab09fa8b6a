// The journey's step near its target: at the 20 ms tick the move stays well
// below the remaining distance for every kind of target, and far from the
// target the growing step is kept.
#include "TestSupport.h"

#include "view/JourneyRules.h"

#include <QtTest>

// Checks JourneyApproachStep with two table-driven tests, each slot running once per row of its
// _data partner. The near rows pass a huge current step and bound the resulting move from both
// sides; the far rows expect the passed step back unchanged.
class JourneyRulesTest : public QObject
{
    Q_OBJECT
  private slots:
    void nearTargetMovesStayShort_data();
    void nearTargetMovesStayShort();
    void farTargetKeepsTheStep_data();
    void farTargetKeepsTheStep();
};

void JourneyRulesTest::nearTargetMovesStayShort_data()
{
    QTest::addColumn<TYPE>("type");
    // Distances are in million km, so 0.001 is 1000 km and 1e-7 is 100 m.
    QTest::addColumn<double>("distance");
    QTest::newRow("star at 4 light years") << TYPE_STAR << 3.8e7;
    QTest::newRow("star at 1 AU") << TYPE_STAR << 149.6;
    QTest::newRow("planet at 59 million km") << TYPE_BODY << 59.0;
    QTest::newRow("Moon at 1000 km") << TYPE_BODY << 0.001;
    QTest::newRow("asteroid at 10 km") << TYPE_ASTEROID << 1e-5;
    QTest::newRow("satellite at 100 m") << TYPE_ARTIFICIAL_SATELLITE << 1e-7;
    QTest::newRow("galaxy at 1e12 million km") << TYPE_COSMIC_FLOW_GALAXY << 1e12;
}

void JourneyRulesTest::nearTargetMovesStayShort()
{
    QFETCH(TYPE, type);
    QFETCH(double, distance);
    const double step = JourneyApproachStep(type, distance, 1e30, false);
    // Still getting 1e30 back would mean no limit was applied near the target.
    QVERIFY(step < 1e30);
    // The factors make 0.8 of the step, so the bounds below accept steps between 0.0125 and 0.625
    // of the distance.
    const double move = step * 40.0 * 0.02; // one 20 ms tick
    QVERIFY2(move < 0.5 * distance, qPrintable(QStringLiteral("%1 for %2").arg(move).arg(distance)));
    // Without this lower bound a zero step would pass, though the journey would stall.
    QVERIFY(move > 0.01 * distance);
}

void JourneyRulesTest::farTargetKeepsTheStep_data()
{
    QTest::addColumn<TYPE>("type");
    QTest::addColumn<double>("distance");
    QTest::newRow("star beyond 5 light years") << TYPE_STAR << 5e7;
    QTest::newRow("planet beyond 60 million km") << TYPE_BODY << 61.0;
    QTest::newRow("galaxy beyond 3e13") << TYPE_COSMIC_FLOW_GALAXY << 4e13;
    // At 1.0 a TYPE_BODY target would be near; this type keeps its step.
    QTest::newRow("other kind") << TYPE_OPENNGC_OBJECT << 1.0;
}

void JourneyRulesTest::farTargetKeepsTheStep()
{
    QFETCH(TYPE, type);
    QFETCH(double, distance);
    QCOMPARE(JourneyApproachStep(type, distance, 1234.5, true), 1234.5);
}

QTEST_GUILESS_MAIN(JourneyRulesTest)
#include "test_journey_rules.moc"
