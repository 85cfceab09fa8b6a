// The information strip along the bottom of the view, as a user meets it over
// the drawn sky: the whole program started as main() starts it on a fresh home
// with the prepared catalogues, at Paris on 2026-01-15 at 22:00 UTC, on a
// machine whose clock runs in another zone. The pointer moved over Sirius gives
// the coordinates line the place that the star's information page shows, and
// that page gives Sirius's apparent place of the date (PyEphem); the
// field of the date line is the field that the frame draws, measured on the
// drawn stars; a lock on Sirius from its object menu names the star in the lock
// line; and in navigation 3D a probe locked from the find box is named there,
// with the time line of its events, which follows the date as the strip's
// buttons step through them. Any QML warning fails the test.
#include "E2EHome.h"
#include "NightSkyFigures.h"
#include "PageAngles.h"
#include "ProgramUnderTest.h"
#include "SkyPlaces.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace programtest;
using testsupport::degreesApart;
using testsupport::drawnCentre;

namespace
{

constexpr double Degree = M_PI / 180.0;

// The plain text of a rich text.
QString plain(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text.simplified();
}

using testsupport::AngleAfter;

// Angle between two catalogue places (radians).
double separation(double ra1, double dec1, double ra2, double dec2)
{
    return std::acos(std::clamp(
        std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2), -1.0, 1.0));
}

// The probe of the test: a craft on a heliocentric orbit with three dated events. The events are
// 2025-12-01, 2026-01-15 and 2026-03-01 at 0 h UT: JD 2461010.5, 2461055.5 and 2461100.5 (PyEphem:
// ephem.julian_date('2025/12/1'), ...).
constexpr double EventDays[3] = {2461010.5, 2461055.5, 2461100.5};
const char *const EventDates[3] = {"2025-12-01 00:00:00", "2026-01-15 00:00:00", "2026-03-01 00:00:00"};
const char *const EventNames[3] = {"Launch", "Swing-by", "Arrival"};

} // namespace

class InformationStripTest : public QObject
{
    Q_OBJECT

    // The machine's clock in a zone other than the observer's (UTC) for the whole test.
    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("strip-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    QImage grabOverSky(const QString &name)
    {
        return program.grabOverSky(name,
                                   ProgramUnderTest::boxWindows() +
                                       ProgramUnderTest::boxWindows({&menus().strip, &menus().textBox}));
    }

    QQuickWindow *stripWindow()
    {
        QmlBoxSlot &strip = menus().strip;
        if (!QTest::qWaitFor([&] { return strip.window && strip.window->isVisible(); }, 20000))
            return nullptr;
        return qobject_cast<QQuickWindow *>(strip.window.data());
    }

    // The strip's window as it stands now (null when it is not shown).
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

    // The view turned towards Orion and Sirius; the view point where the frame draws the star of the
    // Bright Star Catalogue number hr (checked on the drawn frame).
    QPoint drawnStar(std::int64_t hr)
    {
        const DefEtoile *star = nightsky::StarByHr(*view, hr);
        if (!star)
            return QPoint(-1, -1);
        float window[2] = {0, 0};
        QVector3D point;
        if (!view->ObjectToWindow(true, true, false, window, &point, star->ra, star->dec, 0, 0))
            return QPoint(-1, -1);
        const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const QPointF centre = drawnCentre(frame, QPointF(window[0], window[1]), 6);
        return QPoint(int(std::floor(centre.x())), int(std::floor(centre.y())));
    }

    // The pointer moved over the view to a point of it, as the windowing system reports a move.
    void pointerTo(const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }

    void lookTowardsSirius()
    {
        view->LookTowards(M_PI + 0.25, 25.0 * Degree);
        QVERIFY(program.framesPass(5));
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
        // The probe's definition file.
        QString probe = QStringLiteral("name=Strip Probe\nmodule=%1\nmethod=elements\ndiameter=0.005\n"
                                       "Epoch=2461041.5\na=1.3\ne=0.2\ni=2.0\nNode=80.0\nPeri=120.0\nM=10.0\n"
                                       "n=0.6629\nm1=20\n")
                            .arg(QStringLiteral("MilkyWayPanorama")); // a module the prepared data installs
        for (int k = 0; k < 3; ++k)
            probe += QStringLiteral("[events_%1]\ndate=%2\nname=%3\n")
                         .arg(k)
                         .arg(QLatin1String(EventDates[k]))
                         .arg(QLatin1String(EventNames[k]));
        QVERIFY(testsupport::writeFile(program.data + "/objects/stripprobe.def", probe.toUtf8()));
        QVERIFY(program.writeSettings(nightsky::SceneSettings("Status line=true\n") +
                                      "[Divers]\nShow presentation box=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QTRY_VERIFY_WITH_TIMEOUT(stripWindow() && stripWindow()->height() == 56, 20000);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The pointer moved onto Sirius: the coordinates line gives the right ascension, declination,
    // azimuth and altitude that the star's information page gives, within what one pixel of the drawn
    // star spans.
    void coordinatesUnderThePointer()
    {
        lookTowardsSirius();
        QVERIFY(stripText("ad_text").isEmpty());
        const QPoint at = drawnStar(2491);
        QVERIFY2(view->rect().adjusted(80, 80, -80, -80).contains(at),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        pointerTo(at);
        QString line;
        QTRY_VERIFY2_WITH_TIMEOUT(
            !std::isnan(AngleAfter(line = stripText("ad_text"), QStringLiteral("Alt:"))),
            qPrintable(QStringLiteral("coordinates line \"%1\"").arg(line)), 10000);
        QVERIFY2(line.startsWith(QStringLiteral("RA: ")), qPrintable(line));
        grabOverSky("coordinates");

        // The information page of the star under the pointer.
        pickFromObjectMenu(*view, at, QObject::tr("Information"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(view->selected.kind, TYPE_STAR);
        QCOMPARE(view->GaiaStarsLevel1[std::size_t(view->selected.index)].hd, 48915u);
        QString page;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto *box = qobject_cast<QQuickWindow *>(menus().informationBox.window.data());
                QQuickItem *text = box ? itemById(box, "textEdit2") : nullptr;
                page = text ? plain(text->property("text").toString()) : QString();
                return page.contains(QStringLiteral("Apparent declination"));
            }(),
            20000);
        // The page's apparent place is Sirius's place of the date: PyEphem 4.1.4 from Paris at
        // 2026-01-15 22:00 UTC, s = ephem.star('Sirius') (Hipparcos place and motion, -546.01 and
        // -1223.07 mas/yr), degrees(s.g_ra), degrees(s.g_dec) = 101.580981, -16.752864, within 1".
        // Its motion is beyond what a Gaia record holds (327.67 mas/yr): the page shows BSC5's.
        const double dec = AngleAfter(page, QStringLiteral("Apparent declination"));
        const double ra = AngleAfter(page, QStringLiteral("Apparent right ascension"));
        QVERIFY2(std::abs((ra - 101.580981) * std::cos(dec * Degree)) * 3600.0 < 1.0 &&
                     std::abs(dec + 16.752864) * 3600.0 < 1.0,
                 qPrintable(QStringLiteral("apparent place %1, %2 degrees\n%3")
                                .arg(ra, 0, 'f', 6)
                                .arg(dec, 0, 'f', 6)
                                .arg(page)));
        QVERIFY2(page.contains(
                     QStringLiteral("-553.00 mas/yr in right ascension, -1205.00 mas/yr in declination")),
                 qPrintable(page));
        // One pixel spans 0.8 rad / 800 = 0.057 degree; the line leaves out the nutation and the
        // aberration (under 0.02 degree) that the page's apparent place carries.
        const double pixel = 0.8 / 800.0 / Degree;
        const struct {
            const char *line, *page;
            double scale;
        } rows[] = {{"RA:", "Apparent right ascension", std::cos(dec * Degree)},
                    {"Dec:", "Apparent declination", 1.0},
                    {"Azi:", "Azimuth", std::cos(25.0 * Degree)},
                    {"Alt:", "Altitude", 1.0}};
        for (const auto &row : rows) {
            const double shown = AngleAfter(line, QLatin1String(row.line));
            const double expected = AngleAfter(page, QLatin1String(row.page));
            QVERIFY2(!std::isnan(shown) && !std::isnan(expected), qPrintable(line + "\n" + page));
            QVERIFY2(degreesApart(shown, expected) * row.scale < 1.5 * pixel + 0.03,
                     qPrintable(QStringLiteral("%1 %2 on the strip, %3 on the page\n%4")
                                    .arg(QLatin1String(row.line))
                                    .arg(shown)
                                    .arg(expected)
                                    .arg(line)));
        }
        grabOverSky("coordinates-information");
        closePage(menus().informationBox);
        QVERIFY(stripWindow());
    }

    // The field in the date line is the field drawn: the focal length of the frame's perspective from
    // the drawn places of Betelgeuse and Rigel, 18.6 degrees apart, gives the width's and the
    // height's angles, which the line shows to the tenth of a degree.
    void fieldOfTheDateLine()
    {
        view->LookTowards(M_PI, 35.0 * Degree);
        QVERIFY(program.framesPass(5));
        const DefEtoile *betelgeuse = nightsky::StarByHr(*view, 2061);
        const DefEtoile *rigel = nightsky::StarByHr(*view, 1713);
        QVERIFY(betelgeuse && rigel);
        const QPoint a = drawnStar(2061), b = drawnStar(1713);
        QVERIFY2(view->rect().contains(a) && view->rect().contains(b),
                 qPrintable(QStringLiteral("%1,%2 %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y())));
        const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const QPointF ca = drawnCentre(frame, a, 6), cb = drawnCentre(frame, b, 6);
        const double theta = separation(betelgeuse->ra, betelgeuse->dec, rigel->ra, rigel->dec);
        const double w = view->width(), h = view->height();
        const QPointF pa = ca - QPointF(w / 2, h / 2), pb = cb - QPointF(w / 2, h / 2);
        // The angle seen between two pixels of a perspective of focal length f (pixels).
        const auto seen = [&](double f) {
            const double dot = pa.x() * pb.x() + pa.y() * pb.y() + f * f;
            return std::acos(dot / std::sqrt((pa.x() * pa.x() + pa.y() * pa.y() + f * f) *
                                             (pb.x() * pb.x() + pb.y() * pb.y() + f * f)));
        };
        double lo = 10.0, hi = 1e5;
        for (int i = 0; i < 200; ++i) {
            const double mid = (lo + hi) / 2;
            (seen(mid) > theta ? lo : hi) = mid;
        }
        const double f = (lo + hi) / 2;
        const double width = 2.0 * std::atan(w / 2.0 / f) / Degree;
        const double height = 2.0 * std::atan(h / 2.0 / f) / Degree;
        const QRegularExpression field(QStringLiteral("\\((\\d+\\.\\d)°x(\\d+\\.\\d)°\\)"));
        QString date;
        QTRY_VERIFY_WITH_TIMEOUT(field.match(date = stripText("date_text")).hasMatch(), 10000);
        const QRegularExpressionMatch m = field.match(date);
        QVERIFY2(std::abs(m.captured(1).toDouble() - width) < 0.3,
                 qPrintable(QStringLiteral("%1: drawn %2 x %3").arg(date).arg(width).arg(height)));
        QVERIFY2(std::abs(m.captured(2).toDouble() - height) < 0.3,
                 qPrintable(QStringLiteral("%1: drawn %2 x %3").arg(date).arg(width).arg(height)));
        // The observer's clock (UTC), not the machine's (Tokyo, 07h).
        QVERIFY2(date.startsWith(view->FormaterHeure(22.0 * 15.0, false, false) +
                                 QStringLiteral(" (local time)  15 January 2026")),
                 qPrintable(date));
    }

    // "Lock on object" from the object menu of Sirius: the lock line names the star, with its place of
    // the date.
    void lockOnAStar()
    {
        lookTowardsSirius();
        const QPoint at = drawnStar(2491);
        QVERIFY(view->rect().contains(at));
        pickFromObjectMenu(*view, at, QObject::tr("Lock on object"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(
            stripText("verrouille_text").startsWith(QStringLiteral("Locked on Sirius\nRA: ")), 10000);
        const QString line = stripText("verrouille_text");
        // The place of date that the followed lock finds at each tick (without the nutation and the
        // aberration): PyEphem 4.1.4 from Paris at 2026-01-15 22:00 UTC, observer epoch the date,
        // ephem.star('Sirius') a_ra, a_dec = 101.574, -16.754 degrees (the J2000 place, 101.287 and
        // -16.716, is 0.27 degree away in right ascension).
        QVERIFY2(degreesApart(AngleAfter(line, QStringLiteral("RA:")), 101.574) < 0.05, qPrintable(line));
        QVERIFY2(std::abs(AngleAfter(line, QStringLiteral("Dec:")) + 16.754) < 0.05, qPrintable(line));
        grabOverSky("lock-star");
    }

    // In navigation 3D the probe found with the find box is locked on: the lock line names it with its
    // distance, the strip grows to show the time line of its events in days from the first, the event
    // nearest the cursor written under it; the next-event button moves the date to the next event and
    // the time line follows.
    void probeTimeLineInNavigation3D()
    {
        QVERIFY(view->Planetarium);
        view->ModeSwitch(); // as the icon bar's mode button
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(stripWindow(), 20000);

        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        QVERIFY(find);
        programtest::typeInto(find, itemById(find, "searchField"), QStringLiteral("strip probe"),
                              {Qt::Key_Delete, Qt::CaseSensitive, false});
        const QString wanted = QStringLiteral("Object: Strip Probe");
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                row = nullptr;
                for (int i = 0;; ++i) {
                    QQuickItem *line = itemById(find, qPrintable(QStringLiteral("result %1").arg(i)));
                    if (!line)
                        return false;
                    if (line->property("text").toString() == wanted) {
                        row = line;
                        return true;
                    }
                }
            }(),
            10000);
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(row));
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_ADDITIONAL_OBJECT && view->locked.index >= 0,
                                 20000);
        QCOMPARE(view->ObjetsSupDef[std::size_t(view->locked.index)].name, QStringLiteral("Strip Probe"));
        // The pick opens the probe's information box, which the strip steps aside for: closed with its
        // back arrow.
        QVERIFY(shownWindow(menus().informationBox));
        closePage(menus().informationBox);

        QQuickWindow *strip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((strip = shownStrip()) && strip->height() == 110, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            stripText("verrouille_text").startsWith(QStringLiteral("Locked on Strip Probe. Dist=")), 10000);
        QObject *bridge = menus().anchorInformationsSups;
        QCOMPARE(bridge->property("TimeLine").value<QList<double>>(),
                 QList<double>({0.0, EventDays[1] - EventDays[0], EventDays[2] - EventDays[0]}));
        QQuickItem *bar = itemById(strip, "rectangle");
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 10000);
        // 2026-01-15 22:00 UT is 45.9 days after the first event: the cursor stands on the swing-by.
        QTRY_VERIFY_WITH_TIMEOUT(stripText("text_timeline").endsWith(QLatin1String(EventNames[1])), 10000);
        QCOMPARE(stripText("text_timeline"), QStringLiteral("15-1-2026 (00h 00m 00s UT)  Swing-by"));
        grabOverSky("probe-time-line");

        // The next-event button: the date moves to the arrival, the time line with it.
        QQuickItem *next = itemById(strip, "image2");
        QVERIFY(next && next->isVisible());
        QTest::mouseClick(strip, Qt::LeftButton, {}, sceneCentre(next));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(JulianDayOfDateFields(*view) - EventDays[2]) < 1.0 / 1440.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stripText("text_timeline"),
                                  QStringLiteral("1-3-2026 (00h 00m 00s UT)  Arrival"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(bridge->property("JJ").toDouble() - (EventDays[2] - EventDays[0])) < 1e-3, 10000);
        grabOverSky("probe-time-line-next");
    }
};

QTEST_MAIN(InformationStripTest)
#include "gltest_information_strip.moc"
