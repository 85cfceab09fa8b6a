// JPL DE405, converted from Debian's casacore table by tools/de405 at build
// time, read by the engine and checked against JPL's own test points
// (testpo.405 of the DE405 distribution; public data set "ephemeris").
// JPL numbers bodies from 1 (1 Mercury ... 11 Sun, 12 barycentre, 13 Earth-Moon
// barycentre, 14 nutations, 15 librations); the engine's outputs from 0.
#include "TestSupport.h"
#include "ephemeris/ephcom.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

struct TestPoint {
    double jed;
    int target; // JPL numbering
    int centre;
    int component; // 1 to 6
    double value;  // AU, AU/day or radians
};

QList<TestPoint> readTestPoints(const QString &path)
{
    QList<TestPoint> points;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    bool body = false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (!body) {
            body = line == "EOT";
            continue;
        }
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 7)
            continue;
        points.append({fields[2].toDouble(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt(),
                       fields[6].toDouble()});
    }
    return points;
}

QString converted()
{
    return QStringLiteral(ORVALON3_BINARY_DIR) + "/tools/de405/de405.bin";
}

// Checks every test point inside the file chosen for its date; the number checked.
int checkPoints(const QList<TestPoint> &points, const std::function<ephcom_Context *(double)> &fileFor,
                QString *failure)
{
    int checked = 0;
    for (const TestPoint &p : points) {
        ephcom_Context *ctx = fileFor(p.jed);
        if (!ctx)
            continue;
        // JPL 1..13 are outputs 0..12, 14 nutations (13), 15 librations (14); centre 0 means none.
        const int target = p.target - 1;
        const int centre = p.centre == 0 ? target : p.centre - 1;
        double r[6];
        if (ephcom_pleph_ctx(ctx, p.jed, 0.0, 0, target, centre, r) != 0) {
            *failure =
                QString("pleph failed at JED %1 for %2/%3").arg(p.jed, 0, 'f', 1).arg(p.target).arg(p.centre);
            return -1;
        }
        const double got = r[p.component - 1];
        // JPL's testeph accepts differences below 1e-13 (AU, AU/day, radians).
        if (!(std::fabs(got - p.value) < 1e-13)) {
            *failure = QString("JED %1 target %2 centre %3 component %4: %5, JPL %6")
                           .arg(p.jed, 0, 'f', 1)
                           .arg(p.target)
                           .arg(p.centre)
                           .arg(p.component)
                           .arg(got, 0, 'g', 17)
                           .arg(p.value, 0, 'g', 17);
            return -1;
        }
        ++checked;
    }
    return checked;
}

} // namespace

class TestEphcomDe405 : public QObject
{
    Q_OBJECT
  private:
    QList<TestPoint> m_points;
  private slots:
    void initTestCase();
    void matchesJplTestPoints();
    void centuryFilesCoverTheirDates();
};

void TestEphcomDe405::initTestCase()
{
    if (!QFile::exists(converted()))
        QSKIP("DE405 was not converted in this build (casacore-data-jpl-de405 or python3-casacore missing)");
    m_points = readTestPoints(testsupport::dataSource("ephemeris/testpo.405"));
    QVERIFY(m_points.size() > 7000);
}

void TestEphcomDe405::matchesJplTestPoints()
{
    ephcom_Context *ctx = ephcom_new_ctx(converted().toLocal8Bit().constData());
    QVERIFY(ctx);
    const ephcom_Header &h = ctx->header;
    QCOMPARE(h.denum, 405);
    QCOMPARE(h.ncoeff, 1018);
    QCOMPARE(h.ss[0], 2436912.5); // 1959-12-10
    QCOMPARE(h.ss[1], 2473488.5); // 2060-01-30
    QCOMPARE(h.au, 149597870.691);
    QCOMPARE(QByteArray(h.title_lines[1]).trimmed(),
             QByteArray("Start Epoch: JED=  2436912.5 1959 DEC 10 00:00:00"));
    QString failure;
    const int checked = checkPoints(
        m_points, [&](double jed) { return jed >= h.ss[0] && jed <= h.ss[1] ? ctx : nullptr; }, &failure);
    QVERIFY2(checked > 0, qPrintable(failure));
    // 1960 to 2059, one test point a month.
    QVERIFY2(checked > 1100, qPrintable(QString::number(checked)));
    ephcom_free_ctx(ctx);
}

void TestEphcomDe405::centuryFilesCoverTheirDates()
{
    // The century files the data preparation installs, made the same way.
    QTemporaryDir dir;
    const QString tool = QStringLiteral(ORVALON3_BINARY_DIR) + "/tools/de405/de405_text2bin";
    const QString text = QStringLiteral(ORVALON3_BINARY_DIR) + "/tools/de405/de405.txt";
    const struct {
        const char *name;
        double from; // the program's choice of file: J in [from, below)
        double below;
    } centuries[2] = {{"ascp01950.bin", 2433282.5, 2469807.5}, {"ascp02050.bin", 2469807.5, 2506331.5}};
    ephcom_Context *files[2] = {};
    for (int i = 0; i < 2; ++i) {
        const QString out = dir.filePath(centuries[i].name);
        QCOMPARE(QProcess::execute(tool, {text, out, QString::number(centuries[i].from, 'f', 1),
                                          QString::number(centuries[i].below, 'f', 1)}),
                 0);
        files[i] = ephcom_new_ctx(out.toLocal8Bit().constData());
        QVERIFY(files[i]);
    }
    // 1950 file: from the table's first block to the end of the block holding 2050-01-01;
    // 2050 file: from that block to the table's end.
    QCOMPARE(files[0]->header.ss[0], 2436912.5);
    QCOMPARE(files[0]->header.ss[1], 2469808.5);
    QCOMPARE(files[1]->header.ss[0], 2469776.5);
    QCOMPARE(files[1]->header.ss[1], 2473488.5);
    QString failure;
    const int checked = checkPoints(
        m_points,
        [&](double jed) -> ephcom_Context * {
            for (int i = 0; i < 2; ++i)
                if (jed >= centuries[i].from && jed < centuries[i].below)
                    return jed >= files[i]->header.ss[0] && jed <= files[i]->header.ss[1] ? files[i]
                                                                                          : nullptr;
            return nullptr;
        },
        &failure);
    QVERIFY2(checked > 1100, qPrintable(failure));
    // A date just before 2050 with deltaT added still lies in the 1950 file.
    double r[6];
    QCOMPARE(ephcom_pleph_ctx(files[0], 2469807.0, 0.499, 0, 3, 10, r), 0);
    ephcom_free_ctx(files[0]);
    ephcom_free_ctx(files[1]);
}

QTEST_GUILESS_MAIN(TestEphcomDe405)
#include "test_ephcom_de405.moc"
