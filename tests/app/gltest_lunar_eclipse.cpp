// The total lunar eclipse of 2028 December 31 seen from Tokyo, as a user looks at it: the whole program
// started from a first start's settings at each instant, the Moon found with the find box, its page
// read, the view zoomed onto it with the wheel. Before totality the Earth's shadow darkens the limb
// that faces the shadow's axis and leaves the rest bright; at totality the whole disc is dark copper
// and the page's magnitude some 10 magnitudes fainter than the full Moon's; the next night the full
// Moon is drawn white and bright again.
//
// References, from tools/reference/lunar_eclipse_references.py (python3-ephem 4.1.4, the shadow by
// Danjon's rule as in NASA's canons; NASA gives the greatest eclipse at 16:52 UT, umbral magnitude
// 1.246): the geocentric altitudes and azimuths of the Moon's centre and of the shadow's axis, the
// umbral magnitude, the Moon's illuminated fraction and the mean share of the Sun the Moon's disc
// still sees (a 400 x 400 grid over the disc).
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace programtest;

namespace
{

enum class Phase { Partial, Total, None };

// The Moon's law of the planets step at an illuminated fraction: 0.043 psi^4 + 1.49 psi - 12.73, psi the
// phase angle (Allen's law of the full Moon's brightness, in radians).
double fullMoonLaw(double fraction)
{
    const double psi = std::acos(2.0 * fraction - 1.0); // the phase angle of that lit fraction, radians
    return 0.043 * std::pow(psi, 4) + 1.49 * psi - 12.73;
}

} // namespace

Q_DECLARE_METATYPE(Phase)

class LunarEclipseTest : public QObject
{
    Q_OBJECT
    ProgramUnderTest program{QStringLiteral("lunar-eclipse-")};
    QPointer<QOrvalon3View> &view = program.view;

  private slots:
    void cleanup() { program.stop(); }

    void moonInTheEarthsShadow_data()
    {
        QTest::addColumn<QString>("instant"); // UT
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<double>("moonAltitude"); // degrees, geocentric
        QTest::addColumn<double>("moonAzimuth");
        QTest::addColumn<double>("axisAltitude"); // the shadow's axis, geocentric
        QTest::addColumn<double>("axisAzimuth");
        QTest::addColumn<double>("illuminated");
        QTest::addColumn<double>("sunlight"); // mean share of the Sun over the disc
        QTest::newRow("partial, umbral magnitude 0.50") << "2028-12-31T15:40:00" << Phase::Partial << 72.5038
                                                        << 229.5649 << 72.5635 << 227.2141 << 1.0 << 0.10020;
        QTest::newRow("totality, umbral magnitude 1.25") << "2028-12-31T16:52:00" << Phase::Total << 59.9043
                                                         << 254.5370 << 59.6934 << 254.0711 << 1.0 << 0.0;
        QTest::newRow("full Moon the next night") << "2029-01-01T16:52:00" << Phase::None << 67.8393
                                                  << 230.9259 << 59.7401 << 253.8158 << 0.9876 << 1.0;
    }
    void moonInTheEarthsShadow()
    {
        QFETCH(QString, instant);
        QFETCH(Phase, phase);
        QFETCH(double, moonAltitude);
        QFETCH(double, moonAzimuth);
        QFETCH(double, axisAltitude);
        QFETCH(double, axisAzimuth);
        QFETCH(double, illuminated);
        QFETCH(double, sunlight);
        const QDateTime at = QDateTime::fromString(instant, Qt::ISODate);

        if (!program.makeHome())
            QFAIL(kNoTestData);
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, program.data + "/html/en/" + name));
        // A first start's settings (the Moon drawn three times its size), the clock standing at the
        // instant in the zone UTC.
        QVERIFY(
            program.writeSettings(QStringLiteral("[Animation Settings]\nReal time=false\n"
                                                 "[Divers]\nShow presentation box=false\nUniversalTime=true\n"
                                                 "[Observation Settings]\n"
                                                 "Year=%1\nMonth=%2\nDay=%3\nHour=%4\nMinute=%5\nSecond=0\n"
                                                 "Latitude=35.6762\nLongitude=139.6503\nElevation=0\n"
                                                 "GPS=false\nCountry=Japan\nTimezone=UTC\n"
                                                 "Use weather server=false\n")
                                      .arg(at.date().year())
                                      .arg(at.date().month())
                                      .arg(at.date().day())
                                      .arg(at.time().hour())
                                      .arg(at.time().minute())
                                      .toUtf8()));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        startCollectingQmlWarnings();

        // The Moon from the find box, and its page's magnitude: the Moon's law less what the shadow
        // takes (at totality the reference has no sunlight left: some 10 magnitudes).
        pickFromFindBox(*view, QStringLiteral("Moon"), QStringLiteral("Solar system: Moon"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index == BodyMoon, 20000);
        const QString page = program.data + "/html/index.html";
        double magnitude = 99.0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QString text = QString::fromUtf8(testsupport::readFile(page));
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("<td>Magnitude</td><td>([-0-9.]+)</td>")).match(text);
                magnitude =
                    m.hasMatch() && text.contains(QStringLiteral("Moon")) ? m.captured(1).toDouble() : 99.0;
                return magnitude < 90.0;
            }(),
            30000);
        if (phase == Phase::Total)
            QVERIFY2(magnitude > fullMoonLaw(illuminated) + 8.5 &&
                         magnitude < fullMoonLaw(illuminated) + 11.5,
                     qPrintable(QString::number(magnitude)));
        else
            QCOMPARE_NEAR(magnitude, fullMoonLaw(illuminated) - 2.5 * std::log10(sunlight), 0.11);

        // The page closed with its arrow; the wheel turned over the view until the field is below 2.5
        // degrees, the view settled.
        closePage(MenusQML->informationBox);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (view->FieldOfView > float(2.5 * units::DegreesToRadians))
                    TurnWheel(*view, 1);
                return view->FieldOfView <= float(2.5 * units::DegreesToRadians);
            }(),
            60000);
        const qint64 frames = view->images_depuis_debut;
        QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > frames + 60, 60000);
        const QImage sky = program.grabSky();
        program.grabOverSky(QStringLiteral("tokyo-") +
                            instant.mid(5, 11).replace(QLatin1Char(':'), QLatin1Char('-')));

        // The drawn disc: centred on the view (locked), its radius from its drawn size.
        const double pixelsPerRadian = sky.height() / double(view->FieldOfView);
        const double radius =
            0.5 * view->Planete[BodyMoon].DiametreApparent * view->facteur_lune * pixelsPerRadian;
        QVERIFY2(radius > 60.0 && radius < sky.height() / 2.0, qPrintable(QString::number(radius)));
        const QPointF centre(sky.width() / 2.0, sky.height() / 2.0);

        // Towards the shadow's axis on the screen: from the Moon's centre to the axis, both geocentric
        // (the axis is off the screen when it is far from the Moon).
        QPointF towards(1.0, 0.0);
        if (phase != Phase::None) {
            const QPoint moonPoint = horizontalWindowPoint(*view, moonAzimuth * units::DegreesToRadians,
                                                           moonAltitude * units::DegreesToRadians);
            const QPoint axisPoint = horizontalWindowPoint(*view, axisAzimuth * units::DegreesToRadians,
                                                           axisAltitude * units::DegreesToRadians);
            QVERIFY(moonPoint.x() >= 0 && axisPoint.x() >= 0);
            towards = QPointF(axisPoint - moonPoint);
            towards /= std::hypot(towards.x(), towards.y());
        }
        // Mean colours of the disc (within 0.9 of its radius) on the side of the axis and on the other,
        // each beyond 0.3 of the radius from the line across.
        struct Mean {
            double r = 0, g = 0, b = 0;
            int n = 0;
            double lum() const { return (0.2126 * r + 0.7152 * g + 0.0722 * b) / std::max(n, 1); }
            double red() const { return r / std::max(n, 1); }
            double green() const { return g / std::max(n, 1); }
            double blue() const { return b / std::max(n, 1); }
            QString text() const
            {
                return QStringLiteral("(%1, %2, %3)")
                    .arg(red(), 0, 'f', 0)
                    .arg(green(), 0, 'f', 0)
                    .arg(blue(), 0, 'f', 0);
            }
        } near, far, disc;
        for (int y = 0; y < sky.height(); ++y)
            for (int x = 0; x < sky.width(); ++x) {
                const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
                if (std::hypot(d.x(), d.y()) > 0.9 * radius)
                    continue;
                const QColor c = sky.pixelColor(x, y);
                const double along = (d.x() * towards.x() + d.y() * towards.y()) / radius;
                for (Mean *m : {&disc, along > 0.3 ? &near : along < -0.3 ? &far : nullptr})
                    if (m) {
                        m->r += c.red();
                        m->g += c.green();
                        m->b += c.blue();
                        ++m->n;
                    }
            }
        const QString seen = QStringLiteral("towards the axis %1, away %2, whole disc %3")
                                 .arg(near.text(), far.text(), disc.text());
        qInfo("%s", qPrintable(seen));
        switch (phase) {
        case Phase::Partial:
            // The limb in the umbra dark and copper, the rest bright though deep in the penumbra (it
            // sees a fifth to a third of the Sun: drawn at some 0.7 of the full Moon's light).
            QVERIFY2(near.lum() < 0.4 * far.lum(), qPrintable(seen));
            QVERIFY2(near.red() > 1.8 * near.green() && near.green() >= near.blue(), qPrintable(seen));
            QVERIFY2(far.lum() > 40.0 && std::abs(far.red() - far.blue()) < 10.0, qPrintable(seen));
            break;
        case Phase::Total:
            // Dark copper everywhere: far below the full Moon, red above green above blue, not black.
            for (const Mean &m : {near, far}) {
                QVERIFY2(m.red() > 12.0 && m.red() < 100.0, qPrintable(seen));
                QVERIFY2(m.red() > 1.8 * m.green() && m.green() >= m.blue(), qPrintable(seen));
            }
            break;
        case Phase::None:
            // White and bright.
            QVERIFY2(disc.lum() > 80.0, qPrintable(seen));
            QVERIFY2(std::abs(disc.red() - disc.green()) < 10.0 &&
                         std::abs(disc.green() - disc.blue()) < 10.0,
                     qPrintable(seen));
            break;
        }
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
        stopCollectingQmlWarnings();
    }
};

QTEST_MAIN(LunarEclipseTest)
#include "gltest_lunar_eclipse.moc"
