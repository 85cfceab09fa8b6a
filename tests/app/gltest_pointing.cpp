// Pointing at the sky and following what is locked, as a user meets it: the whole program started as
// main() starts it on a fresh home with the prepared catalogues, at Paris on 2026-01-15 at 22:00 UTC
// (the date stepped by 30 s at each press of P), on a machine whose clock runs in another zone, the
// information strip shown.
// - The pointer at the centre of a view turned to an azimuth and altitude: the strip gives that
//   azimuth on both sides of due south and due north, and the right ascension and declination of date
//   of the true (unrefracted) altitude (PyEphem).
// - A star and a planet found with the find box and locked from their object menu stay at the centre
//   of the view as the date steps, zoomed in 15.8 times, the sky pointer stays on them, and the lock
//   line gives their place of the stepped date (PyEphem).
// - Zoomed in below 5.7 degrees on a star under the horizon: the ground hides it.
// - The ISS, found with the find box and locked from its object menu, is followed: the lock line
//   gives its place at each step of the date (PyEphem from the same elements).
// Any QML warning fails the test.
#include "E2EHome.h"
#include "NightSkyFigures.h"
#include "PageAngles.h"
#include "ProgramUnderTest.h"
#include "SkyPlaces.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace programtest;
using testsupport::AngleAfter;
using testsupport::degreesApart;
using testsupport::drawnCentre;

namespace
{

constexpr double Degree = M_PI / 180.0;

// The place and the date, with the refraction of 1013.25 hPa and 0 C (the unscaled refraction).
const QByteArray kPlace = "[Observation Settings]\n"
                          "Latitude=48.8566\nLongitude=2.3522\nElevation=35\nTimezone=UTC\n"
                          "Temperature=0\nPressure=1013.25\n";
// Steps of 30 s, one per press of P.
const QByteArray kSteps = "[Animation Settings]\nReal time=false\nMethode=2\n"
                          "Days span=0\nHours span=0\nMinutes span=0\nSecondes span=30\n";
constexpr double kStepDays = 30.0 / 86400.0;

} // namespace

class PointingTest : public QObject
{
    Q_OBJECT

    // The machine's clock in a zone other than the observer's (UTC) for the whole test.
    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("pointing-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    QImage shot(const QString &name)
    {
        const QImage picture = program.grabOverSky(name);
        // The strip stands below the view: its own picture beside.
        if (QQuickWindow *strip = shownStrip())
            strip->grabWindow().save(
                QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/pointing-%1-strip.png").arg(name));
        return picture;
    }

    QQuickWindow *shownStrip()
    {
        QmlBoxSlot &slot = menus().strip;
        return slot.window && slot.window->isVisible() ? qobject_cast<QQuickWindow *>(slot.window.data())
                                                       : nullptr;
    }

    // The text of an item of the strip as it stands now (empty when the strip or the item is missing).
    QString stripText(const char *id)
    {
        QQuickWindow *strip = shownStrip();
        QQuickItem *item = strip ? itemById(strip, id) : nullptr;
        return item ? item->property("text").toString() : QString();
    }

    // The pointer moved over the view to a point of it, as the windowing system reports a move.
    void pointerTo(const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }

    QPointF centre() const { return QPointF(view->width() / 2.0, view->height() / 2.0); }

    // The program started on its settings: a first start's with the keys given over them.
    void startWith(const QByteArray &settings)
    {
        program.stop();
        QVERIFY2(program.makeHome(), kNoTestData);
        QVERIFY(program.writeSettings("[3D Settings]\nMultisampling=0\n"
                                      "[Application Settings]\nStatus line=true\nLandscape=true\n"
                                      "[Divers]\nShow presentation box=false\n" +
                                      kSteps + kPlace + settings));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QTRY_VERIFY_WITH_TIMEOUT(shownStrip() && shownStrip()->height() == 56, 20000);
    }

    // The word typed into the find box (opened with F) and its result line clicked; the view is then
    // turned to the object once, and the object's information box, which the pick opens, closed.
    void findAndPick(const QString &typed, const QString &line)
    {
        pickFromFindBox(*view, typed, line);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.index >= 0 && !view->lockedCenterOnce, 10000);
        if (shownWindow(menus().informationBox, 5000))
            closePage(menus().informationBox);
        QVERIFY(program.framesPass(5));
    }

    // One press of P: the tick steps the date by 30 s.
    void stepTheDate()
    {
        const double before = JulianDayOfDateFields(*view);
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_P);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(JulianDayOfDateFields(*view) - before - kStepDays) < 1e-7, 10000);
        QVERIFY(program.framesPass(10));
    }

    // Waits until the lock line names the object and gives the azimuth and altitude (degrees) within
    // the tolerance (degrees of arc); the line.
    QString lockLineAt(const QString &name, double azimuth, double altitude, double tolerance)
    {
        QString line;
        const auto matches = [&] {
            line = stripText("verrouille_text");
            const double a = AngleAfter(line, QStringLiteral("Azi:"));
            const double h = AngleAfter(line, QStringLiteral("Alt:"));
            return line.startsWith(QStringLiteral("Locked on %1\nRA: ").arg(name)) &&
                   degreesApart(a, azimuth) * std::cos(altitude * Degree) < tolerance &&
                   std::abs(h - altitude) < tolerance;
        };
        if (!QTest::qWaitFor(matches, 10000))
            return QStringLiteral("%1 (expected %2 / %3)").arg(line).arg(azimuth).arg(altitude);
        return QString();
    }

  private slots:
    void initTestCase()
    {
        startCollectingQmlWarnings();
        startWith("Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n");
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The pointer at the centre of the view turned to an azimuth and an altitude (as drawn, refracted):
    // the strip gives them, and the right ascension and declination of date (without the nutation and
    // the aberration) of the true altitude. PyEphem 4.1.4 from Paris (48.8566 N, 2.3522 E, 35 m) at
    // 2026-01-15 22:00 UTC, 1013.25 hPa and 0 C, epoch of the date:
    // o.radec_of(radians(azimuth), radians(altitude)) takes the refraction out and gives the
    // astrometric place of date.
    void pointerPlace_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::newRow("just west of south") << 180.57 << 47.0 << 87.31963 << 5.84064;
        QTest::newRow("just east of south, high") << 179.43 << 68.0 << 87.94904 << 26.84808;
        QTest::newRow("just east of north, low") << 0.5 << 20.0 << 266.75469 << 61.09951;
        QTest::newRow("just west of north, high") << 359.5 << 68.0 << 87.12711 << 70.85739;
        QTest::newRow("east") << 100.0 << 47.0 << 137.38277 << 28.20898;
    }
    void pointerPlace()
    {
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        QFETCH(double, ra);
        QFETCH(double, dec);
        view->LookTowards(azimuth * Degree, altitude * Degree);
        QVERIFY(program.framesPass(3));
        // The line is computed again once the pointer has moved: off the centre, then onto it.
        pointerTo(centre().toPoint() + QPoint(3, 3));
        QVERIFY(program.framesPass(6));
        pointerTo(centre().toPoint());
        QString line;
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(AngleAfter(line = stripText("ad_text"), QStringLiteral("Alt:")) - altitude) < 0.01,
            qPrintable(line), 10000);
        const double shownAzimuth = AngleAfter(line, QStringLiteral("Azi:"));
        const double shownRa = AngleAfter(line, QStringLiteral("RA:"));
        const double shownDec = AngleAfter(line, QStringLiteral("Dec:"));
        // The centre's direction is kept in single precision: 0.1" at the most.
        QVERIFY2(degreesApart(shownAzimuth, azimuth) < 0.0005 &&
                     std::abs(AngleAfter(line, QStringLiteral("Alt:")) - altitude) < 0.0005,
                 qPrintable(line));
        // Within 0.2' (the refraction is 0.9' at 47 degrees, 2.6' at 20 degrees; PyEphem's refraction
        // and the program's differ by 0.12' at 20 degrees).
        const double raGap = degreesApart(shownRa, ra) * std::cos(dec * Degree) * 60.0;
        const double decGap = std::abs(shownDec - dec) * 60.0;
        QVERIFY2(raGap < 0.2 && decGap < 0.2, qPrintable(QStringLiteral("%1\nPyEphem %2 %3: %4' %5'")
                                                             .arg(line)
                                                             .arg(ra)
                                                             .arg(dec)
                                                             .arg(raGap)
                                                             .arg(decGap)));
        if (azimuth == 180.57)
            shot(QStringLiteral("pointer-south"));
    }

    // Found with the find box (which turns the view to it once) and locked from its object menu, the
    // object is followed: zoomed in 15.8 times, it stays drawn at the centre as each press of P steps
    // the date, and the lock line gives its place of the stepped date. PyEphem 4.1.4, same place and
    // atmosphere, at 22:01:30 UTC (three steps): Regulus (ephem.star) azimuth 101.7831, altitude
    // 25.7063; Jupiter 137.4289, 57.8527 (apparent, refracted).
    void followedLockStaysCentred_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        QTest::newRow("Regulus") << "Regulus"
                                 << "Star: Regulus"
                                 << "Regulus" << 101.7831 << 25.7063;
        QTest::newRow("Jupiter") << "Jupiter"
                                 << "Solar system: Jupiter"
                                 << "Jupiter" << 137.4289 << 57.8527;
    }
    void followedLockStaysCentred()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        // The date of the start, the whole sky in view.
        startWith("Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n");
        findAndPick(typed, line);
        const QStringList entries =
            chooseFromObjectMenu(*view, centre().toPoint(), QObject::tr("Lock on object"));
        QVERIFY2(entries.value(0) == name && entries.contains(QObject::tr("Lock on object")),
                 qPrintable(entries.join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(view->lockedFollow, 10000);
        // Zoomed in with the + key to 15.8 times.
        while (0.75 / view->FieldOfView < 15.8) {
            QTest::keyClick(view, Qt::Key_Plus);
            QVERIFY(program.framesPass(2));
        }
        QVERIFY(program.framesPass(10));
        for (int step = 1; step <= 3; ++step) {
            stepTheDate();
            const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
            const QPointF drawn = drawnCentre(frame, centre(), 12);
            QVERIFY2(std::hypot(drawn.x() - centre().x(), drawn.y() - centre().y()) < 2.0,
                     qPrintable(
                         QStringLiteral("step %1: drawn at %2, %3").arg(step).arg(drawn.x()).arg(drawn.y())));
        }
        const QString wrong = lockLineAt(name, azimuth, altitude, 0.01);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const QImage marked = shot(QStringLiteral("followed-") + name);

        // The sky pointer marks the object where it is drawn: the marker is what goes from the frame
        // when the object menu unlocks it (the clock standing, the view stays).
        const QStringList unlock =
            chooseFromObjectMenu(*view, centre().toPoint(), QObject::tr("Unlock object"));
        QVERIFY2(unlock.contains(QObject::tr("Unlock object")), qPrintable(unlock.join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.index == -1, 10000);
        QVERIFY(program.framesPass(10));
        const QImage unmarked = program.grabOverSky(QStringLiteral("unlocked-") + name);
        // The marker is a cross in a ring: where the star's glow is as bright as the marker, its ring and
        // the ends of its arms do not stand out, and the more of them a neighbour's glow hides on one
        // side, the further the differing pixels' mean moves from the marker. Its arms do stand out: the
        // row and the column that hold most of the differing pixels are the arms', and say where it is.
        QList<int> rows(marked.height(), 0), columns(marked.width(), 0);
        int sw = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x) {
                const QRgb a = marked.pixel(x, y), b = unmarked.pixel(x, y);
                const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
                if (d > 24) {
                    ++rows[y];
                    ++columns[x];
                    ++sw;
                }
            }
        QVERIFY2(sw > 20, qPrintable(QStringLiteral("%1 pixels of marker").arg(sw)));
        // The mean place of the lines that hold at least half as many differing pixels as the fullest.
        const auto armAt = [](const QList<int> &counts) {
            const int most = *std::max_element(counts.begin(), counts.end());
            double sum = 0, weight = 0;
            for (qsizetype i = 0; i < counts.size(); ++i)
                if (2 * counts[i] >= most) {
                    sum += (i + 0.5) * counts[i];
                    weight += counts[i];
                }
            return sum / weight;
        };
        const double markerX = armAt(columns), markerY = armAt(rows);
        QVERIFY2(std::hypot(markerX - centre().x(), markerY - centre().y()) < 3.0,
                 qPrintable(QStringLiteral("marker at %1, %2").arg(markerX).arg(markerY)));
    }

    // Zoomed in below 5.7 degrees (0.1 rad) on Vega under the north horizon: the ground is drawn
    // there, lit a little by the night sky, and the star (magnitude 0) is not seen through it.
    void groundAtNarrowFields()
    {
        startWith("Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n");
        // Vega from Paris at 22:00 UTC: azimuth 350.8788, altitude -0.8757 (PyEphem, as above).
        view->LookTowards(350.8788 * Degree, -0.8757 * Degree);
        while (view->FieldOfView > 0.05f) {
            QTest::keyClick(view, Qt::Key_Plus);
            QVERIFY(program.framesPass(2));
        }
        QVERIFY(program.framesPass(10));
        shot(QStringLiteral("ground-narrow-field"));
        const QImage sky = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const QRect middle(QPoint(0, 0), QSize(120, 120));
        const QRect around = middle.translated(centre().toPoint() - middle.center());
        double sum = 0.0;
        int brightest = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                sum += qGray(sky.pixel(x, y));
                brightest = std::max(brightest, qGray(sky.pixel(x, y)));
            }
        const double mean = sum / double(around.width() * around.height());
        // The black night sky is below 5 here; the ground's picture at night above 12.
        QVERIFY2(
            mean > 12.0 && brightest < 100,
            qPrintable(QStringLiteral("mean %1, brightest %2 around the centre").arg(mean).arg(brightest)));
    }

    // The ISS, found with the find box and locked from its object menu, is followed: at each press of
    // P (30 s) the lock line gives its azimuth and altitude of the stepped date. PyEphem 4.1.4 from
    // the same place, 1013.25 hPa and 0 C, with the set "ISS (ZARYA)" of the public samples that the
    // preparation installs (samples/tle/visual.txt, epoch 26052.76529868): ephem.readtle(...).compute
    // at 2026-02-22 05:35:00 UTC + 30 s steps.
    void satelliteFollowedFromItsMenu()
    {
        startWith("Year=2026\nMonth=2\nDay=22\nHour=5\nMinute=35\nSecond=0\n");
        findAndPick(QStringLiteral("ISS"), QStringLiteral("Satellite: ISS"));
        QCOMPARE(view->locked.kind, TYPE_ARTIFICIAL_SATELLITE);
        // The find box turns the view to it once: no lock line yet.
        QVERIFY(!view->lockedFollow);
        QVERIFY(program.framesPass(10));
        QVERIFY2(!stripText("verrouille_text").startsWith(QStringLiteral("Locked on ISS")),
                 qPrintable(stripText("verrouille_text")));
        const QStringList entries =
            chooseFromObjectMenu(*view, centre().toPoint(), QObject::tr("Lock on object"));
        QVERIFY2(entries.value(0) == QStringLiteral("ISS") && entries.contains(QObject::tr("Lock on object")),
                 qPrintable(entries.join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(view->lockedFollow, 10000);
        const struct {
            double azimuth, altitude;
        } places[] = {{313.0016, 38.7257}, {336.7927, 47.5986}, {11.7274, 49.3782}, {40.1070, 41.9081}};
        for (int step = 0; step < 4; ++step) {
            if (step > 0)
                stepTheDate();
            const QString wrong =
                lockLineAt(QStringLiteral("ISS"), places[step].azimuth, places[step].altitude, 0.05);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(wrong)));
            if (step == 3)
                shot(QStringLiteral("iss-followed"));
        }
    }
};

QTEST_MAIN(PointingTest)
#include "gltest_pointing.moc"
