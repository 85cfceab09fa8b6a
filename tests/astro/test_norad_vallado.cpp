// SGP4 and SDP4 against the verification set of Vallado, Crawford, Hujsak and
// Kelso, "Revisiting Spacetrack Report #3" (AIAA 2006-6753): element sets
// SGP4-VER.TLE and the positions tcppver.out computed by the authors' C++
// code, both as shipped by Debian's python3-sgp4 (read from their installed
// place at run time: /usr/lib/python3/dist-packages/sgp4/).
//
// The revised code of that report and ours follow Spacetrack Report No. 3
// with different departures, so agreement is asked within 1 km wherever both
// follow the report; the satellites listed in KnownDepartures() exercise a
// place where our models depart deliberately, and each of those departures is
// pinned by a test of its own in test_norad_models.cpp.
#include "astro/NoradModels.h"
#include "astro/TwoLineElements.h"

#include <QFile>
#include <QHash>
#include <QtTest>

#include <cmath>

namespace {

const char *const SgpDir = "/usr/lib/python3/dist-packages/sgp4/";

struct Case {
    QByteArray line1, line2;
    QList<QList<double>> rows; // tsince, x, y, z (km), vx, vy, vz (km/s)
};

QMap<int, Case> loadCases()
{
    QMap<int, Case> cases;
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
            const int number = line.mid(2, 5).trimmed().toInt();
            cases[number].line1 = pending1.left(69);
            cases[number].line2 = line.left(69);
            pending1.clear();
        }
    }
    int current = -1;
    while (!out.atEnd()) {
        const QByteArray line = out.readLine().simplified();
        if (line.endsWith(" xx")) {
            current = line.split(' ').first().toInt();
            continue;
        }
        const QList<QByteArray> parts = line.split(' ');
        if (current < 0 || parts.size() < 7)
            continue;
        QList<double> row;
        for (int k = 0; k < 7; ++k)
            row.append(parts[k].toDouble());
        cases[current].rows.append(row);
    }
    return cases;
}

// Satellites for which the reference departs from Spacetrack Report No. 3 where our models keep the
// report or depart differently, with the reason; the test prints their largest difference.
const QHash<int, const char *> &KnownDepartures()
{
    // Low inclination (< 0.2 rad): the reference evaluates the Lyddane terms with the perturbed inclination
    // and its own node quadrant rule; we keep the report's terms with the node reduced to [0, 2pi)
    // (pinned by lyddaneUsesEpochInclination and lyddaneNodeStaysOnItsSide).
    static const char *lyddane = "Lyddane form of the periodics at low inclination";
    // 24 h resonance as well: the reference steps 720 minutes and finishes with a Taylor term; we take
    // equal steps of at most 720 minutes (pinned by resonanceEqualSteps).
    static const char *lyddaneResonant = "Lyddane form and equal-step resonance integration";
    static const QHash<int, const char *> known = {
        {4632, lyddane},
        {9998, lyddaneResonant},
        {14128, lyddaneResonant},
        {20413, lyddane},
        {23177, lyddane},
        {25954, lyddaneResonant},
        {26900, lyddaneResonant},
        {28626, lyddaneResonant},
        {33335, lyddaneResonant},
        // The reference clamps each Kepler correction to 0.95 and stops with an error code on a
        // non-physical orbit; we take unclamped Newton corrections (pinned by keplerUnclamped).
        {23333, "Kepler corrections unclamped (e = 0.97)"},
        {33333, "Kepler corrections unclamped and no error stop (e = 0.995, sub-orbital)"},
        // The reference holds the propagated eccentricity at 1e-6 or more; the report lets the drag
        // term take it through zero (pinned by eccentricityNotClamped).
        {28350, "propagated eccentricity not clamped at 1e-6 (from about 1000 min)"},
    };
    return known;
}

} // namespace

class TestNoradVallado : public QObject {
    Q_OBJECT
private slots:
    void verificationSet_data();
    void verificationSet();
};

void TestNoradVallado::verificationSet_data()
{
    QTest::addColumn<int>("number");
    const QMap<int, Case> cases = loadCases();
    if (cases.isEmpty())
        QSKIP("SGP4-VER.TLE / tcppver.out of python3-sgp4 not installed (apt-get install python3-sgp4)");
    for (auto it = cases.cbegin(); it != cases.cend(); ++it)
        if (!it->rows.isEmpty())
            QTest::newRow(QByteArray::number(it.key()).constData()) << it.key();
}

void TestNoradVallado::verificationSet()
{
    static const QMap<int, Case> cases = loadCases();
    QFETCH(int, number);
    const Case &c = cases[number];
    TleElements el;
    const int parsed = ParseTle(c.line1.constData(), c.line2.constData(), el);
    QVERIFY2(parsed >= 0, qPrintable(QString("parse result %1").arg(parsed)));
    const NoradModel model = NoradIsDeepSpace(el) ? NoradModel::SDP4 : NoradModel::SGP4;
    double worst = 0.0, worstAt = 0.0;
    for (const QList<double> &row : c.rows) {
        double r[3], v[3];
        NoradPropagate(model, el, r, v, row[0]);
        const double d = std::hypot(r[0] - row[1], r[1] - row[2], r[2] - row[3]);
        if (d > worst) {
            worst = d;
            worstAt = row[0];
        }
    }
    qInfo("%05d %s worst %.3f km at %.1f min", number, model == NoradModel::SDP4 ? "SDP4" : "SGP4", worst, worstAt);
    if (KnownDepartures().contains(number))
        return;
    QVERIFY2(worst < 1.0, qPrintable(QString("%1 km at %2 min").arg(worst).arg(worstAt)));
}

QTEST_GUILESS_MAIN(TestNoradVallado)
#include "test_norad_vallado.moc"
