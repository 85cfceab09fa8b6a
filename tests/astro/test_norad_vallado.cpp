// SGP4 and SDP4 against the verification set of Vallado, Crawford, Hujsak and
// Kelso, "Revisiting Spacetrack Report #3" (AIAA 2006-6753): element sets
// SGP4-VER.TLE and the positions tcppver.out computed by the authors' C++
// code, both as shipped by Debian's python3-sgp4 (read from their installed
// place at run time: /usr/lib/python3/dist-packages/sgp4/). The n-th element
// set of the file goes with the n-th block of positions; a satellite listed
// twice (20413) has two blocks, each compared on its own.
//
// The revised code of that report and ours follow Spacetrack Report No. 3
// with different departures, so agreement is asked within 1 km wherever both
// follow the report. The blocks listed in KnownDepartures() exercise a place
// where the two depart; each entry names the departure that accounts for the
// difference (found by switching the reference's variant on in a copy of our
// models until the difference went below 0.1 km) and a bound on it. Every
// position must be computed and finite, except where the reference itself
// refuses the elements (KnownRefusals()).
#include "astro/NoradModels.h"
#include "astro/TwoLineElements.h"

#include <QFile>
#include <QHash>
#include <QtTest>

#include <cmath>

namespace
{

const char *const SgpDir = "/usr/lib/python3/dist-packages/sgp4/";

struct Case {
    int number = 0;
    int occurrence = 1; // 1 for the first block of the satellite, 2 for its second
    QByteArray line1, line2;
    QList<QList<double>> rows; // tsince, x, y, z (km), vx, vy, vz (km/s)
};

// Element sets in file order, each with the block of positions of the same rank.
QList<Case> loadCases()
{
    QList<Case> cases;
    QFile tle(QString::fromLatin1(SgpDir) + "SGP4-VER.TLE");
    QFile out(QString::fromLatin1(SgpDir) + "tcppver.out");
    if (!tle.open(QIODevice::ReadOnly | QIODevice::Text) || !out.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    QByteArray pending1;
    while (!tle.atEnd()) {
        const QByteArray line = tle.readLine().trimmed();
        if (line.startsWith("1 "))
            pending1 = line;
        else if (line.startsWith("2 ") && !pending1.isEmpty()) {
            Case c;
            c.number = line.mid(2, 5).trimmed().toInt();
            for (const Case &earlier : cases)
                c.occurrence += earlier.number == c.number ? 1 : 0;
            c.line1 = pending1.left(69);
            c.line2 = line.left(69);
            cases.append(c);
            pending1.clear();
        }
    }
    qsizetype block = -1;
    while (!out.atEnd()) {
        const QByteArray line = out.readLine().simplified();
        if (line.endsWith(" xx")) {
            ++block;
            // A block must belong to the set of the same rank.
            if (block >= cases.size() || line.split(' ').first().toInt() != cases[block].number)
                return {};
            continue;
        }
        const QList<QByteArray> parts = line.split(' ');
        if (block < 0 || parts.size() < 7)
            continue;
        QList<double> row;
        for (int k = 0; k < 7; ++k)
            row.append(parts[k].toDouble());
        cases[block].rows.append(row);
    }
    return cases;
}

// Name of a block: the satellite and the time span of its positions.
QByteArray blockName(const Case &c)
{
    return QString("%1 from %2 to %3 min")
        .arg(c.number, 5, 10, QChar('0'))
        .arg(c.rows.first()[0])
        .arg(c.rows.last()[0])
        .toLatin1();
}

struct Departure {
    const char *cause;
    double boundKm; // the block's largest difference stays below this
};

// Blocks (satellite, occurrence of its block) where the reference departs from Spacetrack Report
// No. 3 where our models keep the report or depart differently. The resonance integration is the cause
// of none of them: with the reference's 720-minute steps and Taylor finish in place of our equal steps
// every difference stays within 0.03 km of what it is.
const QHash<QPair<int, int>, Departure> &KnownDepartures()
{
    // At low inclination (below 0.2 rad) both take the Lyddane form, but in the reference's variant the
    // old node is reduced keeping its sign and the new node put on its side by its own rule; we reduce
    // it to [0, 2pi) (pinned by lyddaneNodeStaysOnItsSide). The inclination the form is evaluated with
    // accounts for under 0.05 km here.
    static const Departure lyddaneNode = {"Lyddane form: the reference's node reduction and quadrant rule",
                                          10.0};
    // The form (direct or Lyddane) is chosen by the epoch inclination here (the report's choice) and by
    // the perturbed inclination in the reference, which crosses 0.2 rad for these sets.
    static const Departure formChoice = {"direct or Lyddane form chosen by the epoch inclination, "
                                         "the reference by the perturbed one (which crosses 0.2 rad)",
                                         10.0};
    // Near-equatorial sets: the lunar-solar secular rate takes the inclination below zero. We fold the
    // negative secular inclination (node + pi, perigee - pi) before the periodic terms, as the report
    // does; the reference folds only the inclination that includes the periodic term, and evaluates
    // its Lyddane form with that inclination where we take the inclination before its periodic term.
    static const Departure negativeInclination = {"negative secular inclination folded before the periodic "
                                                  "terms; Lyddane form with the inclination before its "
                                                  "periodic term",
                                                  40.0};
    static const QHash<QPair<int, int>, Departure> known = {
        {{4632, 1}, formChoice},
        {{9998, 1}, lyddaneNode},
        {{14128, 1}, formChoice},
        // The SL-12 rocket body (12.35 degrees): from about 1860 to 4700 minutes its perturbed inclination
        // is below 0.2 rad, where the reference switches to its Lyddane form (evaluated with the perturbed
        // inclination) and divides the direct form's node term by the sine of the perturbed inclination;
        // we keep the direct form of the epoch inclination throughout. The choice of the form accounts for
        // all but about 15 km of the difference.
        {{20413, 1},
         {"direct form kept by the epoch inclination; the reference switches to its Lyddane "
          "form while the perturbed inclination is below 0.2 rad",
          2500.0}},
        // Three and a half years on, the secular inclination has gone below zero, and every departure above
        // adds up: the fold before the periodic terms, the form chosen by the epoch inclination, the
        // Lyddane variant, and the short-period terms evaluated with the epoch inclination where the
        // reference takes the perturbed one (about 30 km of it). Only all of them together bring the
        // difference below 0.1 km.
        {{20413, 2},
         {"negative secular inclination folded before the periodic terms, form chosen and "
          "short-period terms evaluated with the epoch inclination",
          35000.0}},
        {{23177, 1}, lyddaneNode},
        {{25954, 1}, negativeInclination},
        {{26900, 1}, negativeInclination},
        {{28626, 1}, negativeInclination},
        {{33335, 1}, negativeInclination},
        // The reference clamps each Kepler correction to 0.95 and stops with an error code on a
        // non-physical orbit; we take unclamped Newton corrections (pinned by keplerUnclamped).
        {{23333, 1}, {"Kepler corrections unclamped (e = 0.97)", 400000.0}},
        {{33333, 1}, {"Kepler corrections unclamped and no error stop (e = 0.995, sub-orbital)", 5000.0}},
        // The reference holds the propagated eccentricity at 1e-6 or more; the report lets the drag
        // term take it through zero (pinned by eccentricityNotClamped).
        {{28350, 1}, {"propagated eccentricity not clamped at 1e-6 (from about 1000 min)", 10.0}},
    };
    return known;
}

// Sets whose elements the reference itself refuses: it computes the perturbed eccentricity -122.2 at the
// epoch (mean motion 1e-5 rev/day, so the lunar-solar terms are enormous) and flags it out of range; its
// driver wrote the t = 0 row nonetheless. Our models must refuse it too, with an error code.
const QHash<int, const char *> &KnownRefusals()
{
    static const QHash<int, const char *> refused = {
        {33334, "perturbed eccentricity below -1 at the epoch"},
    };
    return refused;
}

} // namespace

class TestNoradVallado : public QObject
{
    Q_OBJECT
  private slots:
    void verificationSet_data();
    void verificationSet();
};

void TestNoradVallado::verificationSet_data()
{
    QTest::addColumn<int>("block");
    const QList<Case> cases = loadCases();
    if (cases.isEmpty())
        QSKIP("SGP4-VER.TLE / tcppver.out of python3-sgp4 not installed (apt-get install python3-sgp4)");
    for (qsizetype k = 0; k < cases.size(); ++k)
        if (!cases[k].rows.isEmpty())
            QTest::newRow(blockName(cases[k]).constData()) << int(k);
}

void TestNoradVallado::verificationSet()
{
    static const QList<Case> cases = loadCases();
    QFETCH(int, block);
    const Case &c = cases[block];
    TleElements el;
    const int parsed = ParseTle(c.line1.constData(), c.line2.constData(), el);
    QVERIFY2(parsed >= 0, qPrintable(QString("parse result %1").arg(parsed)));
    // The model as the satellite step selects it: the ephemeris type of line 1 and the period.
    const NoradModel model = NoradSelectModel(TleEphemerisType(c.line1.constData()), el);
    QVERIFY(model == NoradModel::SGP4 || model == NoradModel::SDP4);
    const bool refused = KnownRefusals().contains(c.number);
    double worst = 0.0, worstAt = 0.0;
    for (const QList<double> &row : c.rows) {
        double r[3] = {1.0, 1.0, 1.0}, v[3] = {1.0, 1.0, 1.0};
        const int result = NoradPropagate(model, el, r, v, row[0]);
        if (refused) {
            QVERIFY2(result != NoradSuccess, qPrintable(QString("computed at %1 min").arg(row[0])));
            QCOMPARE(r[0], 0.0);
            continue;
        }
        QVERIFY2(result == NoradSuccess, qPrintable(QString("error %1 at %2 min").arg(result).arg(row[0])));
        const double d = std::hypot(r[0] - row[1], r[1] - row[2], r[2] - row[3]);
        QVERIFY2(std::isfinite(d), qPrintable(QString("not finite at %1 min").arg(row[0])));
        if (d > worst) {
            worst = d;
            worstAt = row[0];
        }
    }
    if (refused) {
        qInfo("%05d refused as by the reference: %s", c.number, KnownRefusals().value(c.number));
        return;
    }
    qInfo("%05d %s worst %.3f km at %.1f min", c.number, model == NoradModel::SDP4 ? "SDP4" : "SGP4", worst,
          worstAt);
    const auto departure = KnownDepartures().constFind({c.number, c.occurrence});
    if (departure != KnownDepartures().constEnd()) {
        qInfo("      departure: %s", departure->cause);
        QVERIFY2(
            worst < departure->boundKm,
            qPrintable(
                QString("%1 km at %2 min (bound %3 km)").arg(worst).arg(worstAt).arg(departure->boundKm)));
        return;
    }
    QVERIFY2(worst < 1.0, qPrintable(QString("%1 km at %2 min").arg(worst).arg(worstAt)));
}

QTEST_GUILESS_MAIN(TestNoradVallado)
#include "test_norad_vallado.moc"
