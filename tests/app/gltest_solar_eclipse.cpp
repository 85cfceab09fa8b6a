// The partial phase of the solar eclipse of 2027 August 2 seen from Luxor, as a user looks at it:
// the whole program started from a first start's settings (the Moon drawn three times its size
// there), the Sun found with the find box and the view zoomed onto it with the wheel. While the
// two are this close, both are drawn at their true sizes: the uncovered part of the Sun shows,
// the Moon is drawn over the Sun's glow, and their names stay apart.
// On that day the rise and set table shows the new Moon's picture.
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "engine3d/SkyRecords.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace programtest;

namespace
{

// Luxor (25.6872 N, 32.6396 E, sea level) at 2027-08-02 10:40:00 UTC, from PyEphem 4.1.4
// (Debian's python3-ephem, Observer without refraction, topocentric): the Sun at altitude 77.03
// degrees, its apparent diameter 31.519', the Moon's 34.067', their centres 0.22935 degrees
// (13.761') apart: 24 minutes after totality, the Moon covers the Sun's centre and the limb on
// its own side, and leaves a thick crescent on the other.
constexpr double kSunRadiusArcmin = 31.519 / 2.0;
constexpr double kMoonRadiusArcmin = 34.067 / 2.0;
constexpr double kSeparationArcmin = 13.761;

// The share of a circle of radius r (arcmin) about the Sun's centre that lies outside the Moon's
// disc: the part of the ring that still shows sunlight.
double uncoveredShare(double r)
{
    const double c = (r * r + kSeparationArcmin * kSeparationArcmin - kMoonRadiusArcmin * kMoonRadiusArcmin) /
                     (2.0 * r * kSeparationArcmin);
    if (c >= 1.0)
        return 0.0;
    if (c <= -1.0)
        return 1.0;
    return 1.0 - std::acos(c) / units::Pi;
}

// The circle through points (least squares on x^2 + y^2 + D x + E y + F = 0): centre and radius.
struct Circle {
    QPointF centre;
    double radius = 0.0;
};
Circle fitCircle(const std::vector<QPointF> &points)
{
    // Normal equations of the three unknowns D, E, F.
    double a[3][4] = {};
    for (const QPointF &p : points) {
        const double row[3] = {p.x(), p.y(), 1.0};
        const double rhs = -(p.x() * p.x() + p.y() * p.y());
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                a[i][j] += row[i] * row[j];
            a[i][3] += row[i] * rhs;
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int k = i + 1; k < 3; ++k) {
            const double f = a[k][i] / a[i][i];
            for (int j = i; j < 4; ++j)
                a[k][j] -= f * a[i][j];
        }
    double x[3];
    for (int i = 2; i >= 0; --i) {
        double sum = a[i][3];
        for (int j = i + 1; j < 3; ++j)
            sum -= a[i][j] * x[j];
        x[i] = sum / a[i][i];
    }
    Circle c;
    c.centre = QPointF(-x[0] / 2.0, -x[1] / 2.0);
    c.radius = std::sqrt(c.centre.x() * c.centre.x() + c.centre.y() * c.centre.y() - x[2]);
    return c;
}

} // namespace

class SolarEclipseTest : public QObject
{
    Q_OBJECT
    ProgramUnderTest program{QStringLiteral("eclipse-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // Types the name into the find box opened with its key and clicks the result line of the body:
    // the view locks on it.
    void lockWithFindBox(const QString &name, int body)
    {
        pickFromFindBox(*view, name, QStringLiteral("Solar system: ") + name);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index == body, 20000);
    }

    // The share of the samples of a circle of radius r (arcmin) about the view's centre that are
    // sunlit: near white, brighter than the Sun's glow around the discs.
    static double sunlitShare(const QImage &sky, double pixelsPerArcmin, double r)
    {
        const QPointF centre(sky.width() / 2.0, sky.height() / 2.0);
        int lit = 0;
        constexpr int samples = 360;
        for (int k = 0; k < samples; ++k) {
            const double a = 2.0 * units::Pi * k / samples;
            const QPoint p = (centre + QPointF(std::cos(a), std::sin(a)) * r * pixelsPerArcmin).toPoint();
            const QColor c = sky.pixelColor(p);
            if (c.red() >= 235 && c.green() >= 200)
                ++lit;
        }
        return double(lit) / samples;
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The page templates, a copy of their own: the pages are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, program.data + "/html/en/" + name));
        // The first start's settings (Moon scale factor 3), the clock standing at the instant (the
        // stored time is the zone's: the zone here is UTC).
        QVERIFY(program.writeSettings("[Animation Settings]\nReal time=false\n"
                                      "[Divers]\nShow presentation box=false\nUniversalTime=true\n"
                                      "[Observation Settings]\n"
                                      "Year=2027\nMonth=8\nDay=2\nHour=10\nMinute=40\nSecond=0\n"
                                      "Latitude=25.6872\nLongitude=32.6396\nElevation=0\n"
                                      "GPS=false\nCountry=Egypt\nTimezone=UTC\n"
                                      "Use weather server=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QVERIFY(view->facteur_lune > 1);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }

    // On the eclipse day the Moon is new: the rise and set table, opened from the ephemeris box, shows
    // its phase picture, the dark disc in the earthshine, not an empty black square.
    void riseSetTableShowsTheNewMoon()
    {
        view->activateWindow();
        QVERIFY(clickIcon(*view, QStringLiteral("laptop.tga")));
        QQuickWindow *box = shownWindow(menus().ephemeridesBox);
        QVERIFY(box);
        QQuickItem *compute = itemById(box, "button_leverscouchers");
        QVERIFY(compute);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(compute));
        QQuickWindow *table = shownWindow(menus().riseSetBox);
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(table->opacity() >= 0.79, 10000);
        QQuickItem *picture = itemById(table, "picture_Moon");
        QVERIFY(picture && picture->isVisible());
        QVERIFY2(picture->property("source").toUrl().toString().contains(QStringLiteral("icons/moon")),
                 qPrintable(picture->property("source").toUrl().toString()));
        // Image.Ready
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, 10000);
        program.grabOverSky(QStringLiteral("luxor-rise-set-table"));
        const QImage shot = table->grabWindow();
        const QRectF at = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
        const qreal scale = shot.width() / qreal(table->width());
        auto grey = [&](double u, double v) {
            const QPointF p = (at.topLeft() + QPointF(u * at.width(), v * at.height())) * scale;
            return qGray(shot.pixel(p.toPoint()));
        };
        // The disc's middle stands out from the black corners around it.
        const int middle =
            (grey(0.4, 0.4) + grey(0.6, 0.4) + grey(0.4, 0.6) + grey(0.6, 0.6) + grey(0.5, 0.5)) / 5;
        const int corner = std::max({grey(0.02, 0.02), grey(0.98, 0.02), grey(0.02, 0.98), grey(0.98, 0.98)});
        QVERIFY2(middle > corner + 10,
                 qPrintable(QStringLiteral("disc %1, corners %2").arg(middle).arg(corner)));
        QQuickItem *back = itemById(table, "image_back");
        QVERIFY(back);
        QTest::mouseClick(table, Qt::LeftButton, {}, sceneCentre(back));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().riseSetBox.window, 30000);
    }

    void partialPhaseAtTrueSizes()
    {
        // The Sun from the find box.
        lockWithFindBox(QStringLiteral("Sun"), BodySun);
        if (QTest::currentTestFailed())
            return;

        // The wheel turned over the view until the field is below 2 degrees.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (view->FieldOfView > float(2.0 * units::DegreesToRadians))
                    TurnWheel(*view, 1);
                return view->FieldOfView <= float(2.0 * units::DegreesToRadians);
            }(),
            60000);
        // The view settles on the Sun.
        const qint64 frames = view->images_depuis_debut;
        QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > frames + 60, 60000);

        const QImage sky = program.grabSky();
        program.grabOverSky(QStringLiteral("luxor-1040"));
        const double pixelsPerArcmin =
            sky.height() / (double(view->FieldOfView) * units::RadiansToDegrees * 60.0);
        QVERIFY2(kSunRadiusArcmin * pixelsPerArcmin > 40.0, qPrintable(QString::number(pixelsPerArcmin)));

        // Sunlight where the Moon leaves the Sun uncovered, on rings inside the Sun's disc: about
        // half of each ring (a Moon three times its size would cover all of them).
        for (const double r : {6.0, 10.0, 14.0}) {
            const double expected = uncoveredShare(r);
            const double shown = sunlitShare(sky, pixelsPerArcmin, r);
            QVERIFY2(
                std::abs(shown - expected) < 0.1,
                qPrintable(
                    QStringLiteral("ring of %1': %2 sunlit, %3 expected").arg(r).arg(shown).arg(expected)));
        }
        // The Moon's limb where it crosses the Sun's disc: on rays from the Sun's centre, which the Moon
        // covers, the first bright pixel. The circle through those points is the Moon as drawn: its size
        // seen from Luxor (34.067'; from the Earth's centre it would be 33.47') and its place.
        const QPointF sunCentre(sky.width() / 2.0, sky.height() / 2.0);
        std::vector<QPointF> limb;
        const double inside = (kSunRadiusArcmin - 1.0) * pixelsPerArcmin;
        for (int k = 0; k < 720; ++k) {
            const double a = 2.0 * units::Pi * k / 720;
            const QPointF u(std::cos(a), std::sin(a));
            for (double r = 0.0; r < inside; r += 0.25) {
                const QPoint p = (sunCentre + u * r).toPoint();
                if (qGray(sky.pixel(p)) > 150) {
                    if (r > 0.0)
                        limb.push_back(QPointF(p) + QPointF(0.5, 0.5));
                    break;
                }
            }
        }
        QVERIFY2(limb.size() > 150, qPrintable(QString::number(limb.size())));
        const Circle moonDisc = fitCircle(limb);
        const double moonRadius = moonDisc.radius / pixelsPerArcmin;
        const double moonFromSun =
            std::hypot(moonDisc.centre.x() - sunCentre.x(), moonDisc.centre.y() - sunCentre.y()) /
            pixelsPerArcmin;
        QVERIFY2(std::abs(moonRadius - kMoonRadiusArcmin) < 0.12,
                 qPrintable(QStringLiteral("Moon drawn with a radius of %1', %2' seen from Luxor")
                                .arg(moonRadius)
                                .arg(kMoonRadiusArcmin)));
        QVERIFY2(std::abs(moonFromSun - kSeparationArcmin) < 0.2,
                 qPrintable(QStringLiteral("Moon's centre %1' from the Sun's, %2' seen from Luxor")
                                .arg(moonFromSun)
                                .arg(kSeparationArcmin)));

        // The Moon's disc is its dark side alone: no glare of the Sun drawn over it. Its pixels, a little
        // inside its limb, keep one grey level (the names, drawn last, left out).
        std::vector<int> disc;
        for (int y = 0; y < sky.height(); ++y)
            for (int x = 0; x < sky.width(); ++x) {
                if (std::hypot(x + 0.5 - moonDisc.centre.x(), y + 0.5 - moonDisc.centre.y()) >
                    moonDisc.radius - 4.0)
                    continue;
                bool onName = false;
                for (const SkyLabel &label : view->skyLabels)
                    onName = onName || QRectF(label.x - 4, label.y - 40, 200, 80).contains(x, y);
                if (!onName)
                    disc.push_back(qGray(sky.pixel(x, y)));
            }
        std::sort(disc.begin(), disc.end());
        QVERIFY(disc.size() > 1000);
        const int median = disc[disc.size() / 2];
        const auto brighter = std::count_if(disc.begin(), disc.end(), [&](int g) { return g > median + 8; });
        QVERIFY2(brighter < std::ptrdiff_t(disc.size() / 200),
                 qPrintable(QStringLiteral("%1 of the Moon's %2 pixels brighter than its grey %3")
                                .arg(brighter)
                                .arg(disc.size())
                                .arg(median)));

        // The names of both, as the last frame placed them: no scale factor, and apart (the box of a
        // name is as high as the label font and 0.6 of it wide per character).
        const SkyLabel *sun = nullptr, *moon = nullptr;
        for (const SkyLabel &label : view->skyLabels)
            if (label.type == 6 && (label.objectIndex == 0 || label.objectIndex == 10))
                (label.objectIndex == 0 ? sun : moon) = &label;
        QVERIFY(sun && moon);
        QCOMPARE(sun->text, QStringLiteral("Sun"));
        QCOMPARE(moon->text, QStringLiteral("Moon"));
        const float size = float(view->LabelStyles[LABEL_PLANETS_NAMES].size);
        const QRectF sunBox(sun->x, sun->y, sun->text.size() * size * 0.6f, size);
        const QRectF moonBox(moon->x, moon->y, moon->text.size() * size * 0.6f, size);
        QVERIFY2(!sunBox.intersects(moonBox), qPrintable(QStringLiteral("Sun at %1,%2, Moon at %3,%4")
                                                             .arg(sun->x)
                                                             .arg(sun->y)
                                                             .arg(moon->x)
                                                             .arg(moon->y)));
        // The Sun's name beside its disc, not on it.
        QVERIFY(sun->x - sky.width() / 2.0 > kSunRadiusArcmin * pixelsPerArcmin);

        // Outside the Sun's disc, no sunlight: the glow is fainter than the disc.
        QVERIFY2(sunlitShare(sky, pixelsPerArcmin, kSunRadiusArcmin + 3.0) < 0.05,
                 qPrintable(QString::number(sunlitShare(sky, pixelsPerArcmin, kSunRadiusArcmin + 3.0))));
    }

    // The Moon found with the find box: its information page gives its distance from the observer in
    // Luxor (PyEphem: 0.0023474516 AU) and from the Earth's centre (0.0023890168 AU), each in its row.
    void moonPageDistances()
    {
        lockWithFindBox(QStringLiteral("Moon"), BodyMoon);
        if (QTest::currentTestFailed())
            return;
        const QString page = program.data + "/html/index.html";
        auto rowValue = [&](const QString &label) {
            const QString text = QString::fromUtf8(testsupport::readFile(page));
            const QRegularExpression row(QStringLiteral("<td>%1</td><td>([0-9.e+-]+) AU").arg(label));
            const QRegularExpressionMatch m = row.match(text);
            return m.hasMatch() && text.contains(QStringLiteral("Moon")) ? m.captured(1).toDouble() : -1.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowValue(QStringLiteral("Distance from the observer")) > 0.0, 30000);
        QCOMPARE_NEAR(rowValue(QStringLiteral("Distance from the observer")), 0.0023474516, 3e-7);
        QCOMPARE_NEAR(rowValue(QStringLiteral("Distance from the Earth")), 0.0023890168, 3e-7);
    }
};

QTEST_MAIN(SolarEclipseTest)
#include "gltest_solar_eclipse.moc"
