// The telescope and field-of-view screens as a user meets them, over the drawn
// sky: the whole program started as main() starts it on a fresh home, its tick
// and frames running, Debian's indiserver and telescope simulator linked into
// the data directory's "indi" folder and served on a free port.
// The field editor (icon bar): a new eyepiece typed into its form is listed,
// chosen and drawn as a circle of the size its focal lengths and apparent field
// give, at the view's pixel scale; a second start finds it in the list.
// The telescopes page (configuration hub): real clicks choose INDI, the typed
// port reaches the settings, the whole page scrolls into sight, "Open
// connection" starts the server and connects, the hand controller that replaces
// the page drives the simulator (unpark, slew north at the fastest rate and see
// its declination grow, stop, park), and the page opened again closes the
// connection. Any QML warning fails the test.
// Connecting sets the clock to the current time in real time; the hand
// controller closes with its close button and "Open connection" brings it back
// on the same server and connection; with the clock set back by hand on the
// date page, "Follow with telescope" on Jupiter, chosen in the object menu of
// a double click on the drawn planet, brings the simulator within 1' of
// Jupiter's apparent place of date, where it stays a minute later; closing the
// connection ends the follow and takes its marker away.
#include "E2EHome.h"
#include "LocalIndiServer.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "telescope/MyIndi.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace programtest;

namespace
{

// The topmost visible text item showing exactly the text.
QQuickItem *topTextItem(QQuickWindow *window, const QString &text)
{
    return textItems(window, text, true).value(0);
}

constexpr int kWaitMs = 30000;

// The user's date: 2026-01-16 06:30 in Paris (05:30 UTC), Jupiter 17 degrees up in the west, where
// the refraction lifts it by 3'.
constexpr double kUserJulianDay = 2461056.7291666665;
// Jupiter's apparent place of date at that instant from Paris (48.8566 N, 2.3522 E, 35 m), topocentric,
// without refraction, from PyEphem 4.1.4:
//   o = ephem.Observer(); o.lat, o.lon, o.elevation, o.pressure = '48.8566', '2.3522', 35, 0
//   o.date = '2026/1/16 05:30:00'; j = ephem.Jupiter(o); j.ra, j.dec
// (the geocentric j.g_ra, j.g_dec differ by 0.03').
constexpr double kJupiterRaHours = 7.3969182;
constexpr double kJupiterDecDegrees = 22.317697;

// Angle (arcminutes) between where the simulator points and Jupiter's place; 1e9 when it reports nothing.
double jupiterMissArcmin()
{
    double raHours = 0.0, decDegrees = 0.0;
    if (!MyIndi::Instance().GetRaDec(raHours, decDegrees))
        return 1e9;
    const double d = M_PI / 180.0;
    const double a1 = raHours * 15.0 * d, d1 = decDegrees * d;
    const double a2 = kJupiterRaHours * 15.0 * d, d2 = kJupiterDecDegrees * d;
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
    return std::acos(std::clamp(c, -1.0, 1.0)) / d * 60.0;
}

bool switchOn(const char *property, const char *member)
{
    const IndiPropertyCopy *p = MyIndi::Instance().Property(property);
    const IndiMemberCopy *m = p ? p->Find(member) : nullptr;
    return m && m->on;
}
// The park switch shows the member On and the mount has finished moving.
bool parkSettled(const char *member)
{
    const IndiPropertyCopy *p = MyIndi::Instance().Property("TELESCOPE_PARK");
    return switchOn("TELESCOPE_PARK", member) && p->state != IndiState::Busy;
}
double declination()
{
    double ra = 0.0, dec = -1000.0;
    MyIndi::Instance().GetRaDec(ra, dec);
    return dec;
}

} // namespace

class TelescopeScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-telescope-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    int port = 0;

    ClassMenusQML &menus() { return *MenusQML; }

    // Scrolls the flickable with the Down key until the item's bottom is inside the window.
    static bool scrollIntoSight(QQuickWindow *window, QQuickItem *item)
    {
        for (int i = 0; i < 200; ++i) {
            if (item->mapToScene(QPointF(0, item->height())).y() <= window->height())
                return true;
            window->requestActivate();
            QTest::keyClick(window, Qt::Key_Down);
            QTest::qWait(10);
        }
        return item->mapToScene(QPointF(0, item->height())).y() <= window->height();
    }

    // Opens the configuration hub as the icon bar does and clicks the row of the label.
    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page)
    {
        view->OpenConfigurationMenu();
        auto *hub = shownFadedWindow(menus().configurationHub, kWaitMs);
        if (!hub)
            return nullptr;
        QQuickItem *row = topTextItem(hub, label);
        if (!row || !scrollIntoSight(hub, row))
            return nullptr;
        QTest::mouseClick(hub, Qt::LeftButton, {}, sceneCentre(row));
        return shownFadedWindow(page, kWaitMs);
    }

    // The circle of the drawn field: along rays from the view's centre, the pixel that changed most
    // between the two pictures; the number of rays whose change lies within 3 px of the radius.
    static int raysOnCircle(const QImage &before, const QImage &after, double radius)
    {
        const QPointF centre(before.width() / 2.0, before.height() / 2.0);
        int onCircle = 0;
        for (int k = 0; k < 36; ++k) {
            const double angle = k * 10.0 * M_PI / 180.0;
            int best = 0;
            double bestAt = -1.0;
            for (double d = 0.4 * radius; d < 1.6 * radius; d += 0.5) {
                const QPoint p = (centre + QPointF(std::cos(angle), std::sin(angle)) * d).toPoint();
                if (!before.rect().contains(p))
                    continue;
                const QColor a = before.pixelColor(p), b = after.pixelColor(p);
                const int change = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                   std::abs(a.blue() - b.blue());
                if (change > best) {
                    best = change;
                    bestAt = d;
                }
            }
            if (best > 40 && std::abs(bestAt - radius) <= 3.0)
                ++onCircle;
        }
        return onCircle;
    }

    // The date page from the observation hub: the clock set by hand (the computer's clock left) to the
    // user's date, 2026-01-16 06:30:00 in Paris, each field typed as a user types it.
    void setUserDate()
    {
        view->OpenObservationMenu();
        QQuickWindow *hub = shownFadedWindow(menus().observationHub, kWaitMs);
        QVERIFY(hub);
        QQuickItem *row = topTextItem(hub, QStringLiteral("Date and time..."));
        QVERIFY(row);
        QTest::mouseClick(hub, Qt::LeftButton, {}, row->mapToScene(QPointF(20, 10)).toPoint());
        QQuickWindow *page = shownFadedWindow(menus().observationDatePage, kWaitMs);
        QVERIFY(page);
        QVERIFY(clickItem(page, itemById(page, "radioButton1"))); // the clock set by hand
        QTRY_VERIFY_WITH_TIMEOUT(!view->RealTime && itemById(page, "textInputHeu")->isVisible(), kWaitMs);
        const std::pair<const char *, const char *> fields[] = {
            {"textInputAnnee", "2026"}, {"textInputMois", "january"}, {"textInputJour", "16"},
            {"textInputHeu", "6"},      {"textInputMin", "30"},       {"textInputSec", "0"}};
        for (const auto &[field, text] : fields) {
            Typing how;
            how.compare = Qt::CaseInsensitive;
            typeInto(page, itemById(page, field), QString::fromLatin1(text), how);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(view->JourJulien - kUserJulianDay) < 0.5 / 86400.0,
                                  qPrintable(QString::number(view->JourJulien, 'f', 7)), kWaitMs);
        closePage(menus().observationDatePage);
        menus().CloseAll();
    }

  private slots:
    void initTestCase()
    {
        if (const char *missing = testsupport::IndiProgramsMissing())
            QSKIP(missing);
        QVERIFY2(program.makeHome(), kNoTestData);
        port = testsupport::PrepareIndiPrograms(data);
        QVERIFY(port > 0);
        // Paris before a winter dawn, the clock standing and its animation off; the
        // telescope settings of a first start.
        QVERIFY(
            program.writeSettings(testsupport::TelescopeSceneSettings("[Animation Settings]\nMethode=0\n")));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        QPointer<QProcess> server = view ? view->indiServerProcess : nullptr;
        program.stop();
        QVERIFY(!server); // the end of the program stopped the server it started
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // A new eyepiece, typed into the form, is listed, chosen and drawn at the centre of the sky as a
    // circle of its true field: 82 degrees seen through 400 mm / 40 mm = 10 times is 8.2 degrees.
    void eyepieceDrawn()
    {
        view->OpenEyepiecesBox();
        QQuickWindow *editor = shownFadedWindow(menus().eyepieceEditor, kWaitMs);
        QVERIFY(editor);
        QVERIFY(clickItem(editor, itemById(editor, "button"))); // Add
        QQuickItem *form = itemById(editor, "groupBox_eyesfield");
        QQuickItem *formTitle = itemById(editor, "rectangle2"); // "Eyepiece"
        QVERIFY(formTitle);
        QTRY_VERIFY(form->isVisible());
        QVERIFY(formTitle->isVisible());
        typeInto(editor, itemById(editor, "textInput_description1"), "Widefield 40");
        typeInto(editor, itemById(editor, "textInput_eyepiece_length"), "40");
        typeInto(editor, itemById(editor, "textInput_telescope_length"), "400");
        typeInto(editor, itemById(editor, "textInput_apparent_field"), "82");
        program.grabOverSky("eyepiece-form");
        QVERIFY(clickItem(editor, itemById(editor, "button4"))); // Ok
        QTRY_VERIFY_WITH_TIMEOUT(!view->EyepieceFields.empty() &&
                                     view->EyepieceFields.back().eyepieceDescription == "Widefield 40",
                                 kWaitMs);
        // The form goes with its title bar: no empty "Eyepiece" header is left over the list.
        QVERIFY(!form->isVisible());
        QVERIFY(!formTitle->isVisible());
        program.grabOverSky("eyepiece-added");
        const DefEyepieceField &added = view->EyepieceFields.back();
        QCOMPARE(added.eyepieceFocalLength, 40.0f);
        QCOMPARE(added.telescopeFocalLength, 400.0f);
        QCOMPARE(added.apparentField, 82.0f);
        const int index = int(view->EyepieceFields.size()) - 1;

        // The list shows it; a click chooses it, "View on map" draws it.
        QQuickItem *entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = topTextItem(editor, "Widefield 40")) != nullptr, kWaitMs);
        QVERIFY(clickItem(editor, entry));
        QTRY_COMPARE_WITH_TIMEOUT(view->eyepieceSelected, index, kWaitMs);
        QTRY_VERIFY(!form->isVisible());
        // The editor covers the left of the sky: the circle at the centre stays in sight.
        const QImage before = program.grabSky();
        QVERIFY(clickItem(editor, itemById(editor, "button1"))); // View on map
        QTRY_COMPARE_WITH_TIMEOUT(view->shownEyepieceField, index, kWaitMs);
        // Radius in pixels: half the true field through the view's perspective, whose pixels per
        // radian at the centre are half the view's height over the tangent of half the field of view.
        const double halfField = 8.2 / 2.0 * M_PI / 180.0;
        const double radius =
            std::tan(halfField) * (before.height() / 2.0) / std::tan(double(view->FieldOfView) / 2.0);
        QVERIFY2(radius > 20.0 && radius < before.height() / 2.0 - 10, qPrintable(QString::number(radius)));
        // A following frame draws it.
        QImage after;
        int rays = 0;
        (void)QTest::qWaitFor(
            [&] {
                after = program.grabSky();
                rays = raysOnCircle(before, after, radius);
                return rays >= 30;
            },
            kWaitMs);
        program.grabOverSky("eyepiece-drawn");
        QVERIFY2(rays >= 30,
                 qPrintable(QStringLiteral("%1 of 36 rays meet the circle of %2 px").arg(rays).arg(radius)));
        // At another size: none of the rays meets a circle 15 % larger.
        QVERIFY(raysOnCircle(before, after, radius * 1.15) < 6);
        // A second "View on map" takes it away.
        QVERIFY(clickItem(editor, itemById(editor, "button1")));
        QTRY_COMPARE_WITH_TIMEOUT(view->shownEyepieceField, -1, kWaitMs);
    }

    // The eyepiece is written at the end of the program and listed at the next start.
    void eyepieceAfterRestart()
    {
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(savedValue(data + "/eyefields.ini", "Eyepieces/description eyepiece 0").toString() ==
                "Widefield 40");
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QCOMPARE(view->EyepieceFields.size(), std::size_t(1));
        QCOMPARE(view->EyepieceFields[0].telescopeFocalLength, 400.0f);
        view->OpenEyepiecesBox();
        QQuickWindow *editor = shownFadedWindow(menus().eyepieceEditor, kWaitMs);
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(topTextItem(editor, "Widefield 40"), kWaitMs);
        program.grabOverSky("eyepiece-after-restart");
        // The camera tab lists the camera fields: none; back on the eyepieces it is listed again.
        QVERIFY(clickItem(editor, itemById(editor, "tab2")));
        QTRY_VERIFY_WITH_TIMEOUT(!topTextItem(editor, "Widefield 40"), kWaitMs);
        QCOMPARE(menus().anchorOculaires->property("onglet").toInt(), 2);
        QVERIFY(clickItem(editor, itemById(editor, "tab1")));
        QTRY_VERIFY_WITH_TIMEOUT(topTextItem(editor, "Widefield 40"), kWaitMs);
        menus().CloseAll();
        QTRY_VERIFY(!menus().eyepieceEditor.window);
    }

    // The telescopes page from the configuration hub: INDI chosen and the port typed by the user reach
    // the settings; the whole page, the INDI panel's bottom included, can be scrolled into sight.
    void telescopesPage()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        // A first start chooses INDI, the only way this program drives a telescope; ASCOM and back.
        QVERIFY(!view->Ascom);
        QQuickItem *indiPanel = itemById(page, "groupBox9");
        QVERIFY(indiPanel && indiPanel->isVisible());
        QVERIFY(itemById(page, "radioButton_indi")->property("checked").toBool());
        QVERIFY(clickItem(page, itemById(page, "radioButton_ascom")));
        QTRY_VERIFY_WITH_TIMEOUT(view->Ascom, kWaitMs);
        QVERIFY(!indiPanel->isVisible());
        program.grabOverSky("page-ascom");
        QVERIFY(clickItem(page, itemById(page, "radioButton_indi")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Ascom, kWaitMs);
        QVERIFY(indiPanel->isVisible());
        QCOMPARE(itemById(page, "comboBox_telescope")->property("currentText").toString(),
                 QStringLiteral("Telescope Simulator"));
        typeInto(page, itemById(page, "textInput_port"), QString::number(port));
        QTRY_COMPARE_WITH_TIMEOUT(view->IndiTelescopePort, port, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            savedValue(data + "/orvalon3.ini", "TELESCOPE/Indi Telescope Port").toInt() == port &&
                !savedValue(data + "/orvalon3.ini", "TELESCOPE/Ascom").toBool(),
            kWaitMs);
        QCOMPARE(view->IndiTelescopeModel, QStringLiteral("Telescope Simulator"));
        // A port no TCP connection can use is refused: the field shows the port in force again and
        // the settings keep it.
        QQuickItem *portField = itemById(page, "textInput_port");
        for (const char *refused : {"70000", "0", "abc"}) {
            typeInto(page, portField, QString::fromLatin1(refused));
            QTRY_COMPARE_WITH_TIMEOUT(portField->property("text").toString(), QString::number(port), kWaitMs);
            QCOMPARE(view->IndiTelescopePort, port);
        }
        program.grabOverSky("page-indi");
        // The INDI panel ends 900 px down the page: the page scrolls that far.
        QQuickItem *flickable = itemById(page, "flickableMain");
        QVERIFY(flickable->property("contentHeight").toDouble() >= 900.0);
        QVERIFY(scrollIntoSight(page, indiPanel));
        program.grabOverSky("page-indi-bottom");
        flickable->setProperty("contentY", 0.0);
    }

    // "Open connection" starts the simulator and connects; the hand controller drives it.
    void handController()
    {
        auto *page = qobject_cast<QQuickWindow *>(menus().telescopePage.window.data());
        QVERIFY(page);
        QCOMPARE_NEAR(view->JourJulien, kUserJulianDay, 1.0 / 86400.0);
        QVERIFY(!view->RealTime);
        QVERIFY(clickItem(page, itemById(page, "button1"))); // Open connection
        QQuickWindow *controller = shownFadedWindow(menus().indiController, kWaitMs);
        QVERIFY(controller);
        QVERIFY(view->telescopeConnected);
        // The telescope is driven in the present: the clock runs in real time from the current time.
        QVERIFY(view->RealTime);
        QVERIFY(program.framesPass(5));
        const double now = double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
        QVERIFY2(
            std::abs(view->JourJulien - now) * 86400.0 < 30.0,
            qPrintable(QStringLiteral("the sky is %1 s from now").arg((view->JourJulien - now) * 86400.0)));
        QVERIFY(!menus().telescopePage.window); // the controller replaced the page
        QVERIFY(view->indiServerProcess);
        QCOMPARE(view->indiServerProcess->arguments(),
                 (QStringList{"-v", "-p", QString::number(port), "./indi_simulator_telescope"}));
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().CanPark(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(controller, "text_speed")->property("text").toString(),
                                  QStringLiteral("Slew rate: GUIDE"), kWaitMs);

        QVERIFY(clickItem(controller, itemById(controller, "unpark")));
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("UNPARK"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!MyIndi::Instance().IsSlewing(), kWaitMs);

        // The slew-rate slider's right end: the fastest rate.
        QQuickItem *slider = itemById(controller, "slider_speed");
        QTest::mouseClick(controller, Qt::LeftButton, {},
                          slider->mapToScene(QPointF(slider->width() - 8, slider->height() / 2)).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(view->indiLastSlewRate, 3, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(controller, "text_speed")->property("text").toString(),
                                  QStringLiteral("Slew rate: MAX"), kWaitMs);

        // North: the simulator's declination grows.
        const double start = declination();
        QVERIFY(start > -91.0);
        QVERIFY(clickItem(controller, itemById(controller, "north")));
        QTRY_VERIFY_WITH_TIMEOUT(switchOn("TELESCOPE_MOTION_NS", "MOTION_NORTH"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(declination() > start + 0.1 || declination() >= 89.0, 2 * kWaitMs);
        program.grabOverSky("hand-controller");

        // Stop ends the motion.
        QVERIFY(clickItem(controller, itemById(controller, "stop")));
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn("TELESCOPE_MOTION_NS", "MOTION_NORTH"), kWaitMs);

        // Park, at the current place so that parking does not slew far.
        QCOMPARE(QProcess::execute(testsupport::IndiExecutable("indi_setprop"),
                                   {"-p", QString::number(port),
                                    "Telescope Simulator.TELESCOPE_PARK_OPTION.PARK_CURRENT=On"}),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().Property("TELESCOPE_PARK_OPTION") &&
                                     MyIndi::Instance().Property("TELESCOPE_PARK_OPTION")->state ==
                                         IndiState::Ok,
                                 kWaitMs);
        QVERIFY(clickItem(controller, itemById(controller, "park")));
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("PARK"), kWaitMs);
    }

    // The close button closes the hand controller; "Open connection" opens it again on the same server
    // and the same connection, with the rates last chosen.
    void controllerClosesAndReopens()
    {
        auto *controller = qobject_cast<QQuickWindow *>(menus().indiController.window.data());
        QVERIFY(controller);
        QPointer<QProcess> server = view->indiServerProcess;
        QVERIFY(server);
        const qint64 pid = server->processId();
        QVERIFY(clickItem(controller, itemById(controller, "close")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().indiController.window, kWaitMs);
        QVERIFY(view->telescopeConnected);
        QVERIFY(MyIndi::Instance().IsServerConnected());
        program.grabOverSky("controller-closed");

        QQuickWindow *page = openFromHub(QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        QVERIFY(clickItem(page, itemById(page, "button1"))); // Open connection
        controller = shownFadedWindow(menus().indiController, kWaitMs);
        QVERIFY(controller);
        QVERIFY(!menus().telescopePage.window);
        QVERIFY(view->telescopeConnected);
        QVERIFY(!view->indiConnectPending);
        QVERIFY(MyIndi::Instance().IsServerConnected() && MyIndi::Instance().DeviceKnown());
        QVERIFY(server == view->indiServerProcess);
        QCOMPARE(server->state(), QProcess::Running);
        QCOMPARE(server->processId(), pid);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(controller, "text_speed")->property("text").toString(),
                                  QStringLiteral("Slew rate: MAX"), kWaitMs);
        // The same connection: the mount's state is known without a new announcement.
        QVERIFY(switchOn("TELESCOPE_PARK", "PARK"));
        program.grabOverSky("controller-reopened");
    }

    // "Follow with telescope" on Jupiter (a double click on the planet, then the menu's entry): the
    // simulator, which starts with its tracking off, ends its go-to within 1' of Jupiter's apparent
    // place of date and is still there a minute later. The controller closed during the slew does
    // not stop the go-to.
    void followJupiter()
    {
        auto *controller = qobject_cast<QQuickWindow *>(menus().indiController.window.data());
        QVERIFY(controller);
        QVERIFY(clickItem(controller, itemById(controller, "unpark")));
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("UNPARK"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!MyIndi::Instance().IsSlewing(), kWaitMs);
        QVERIFY(jupiterMissArcmin() > 60.0); // the mount points elsewhere

        // The connection set the clock to now: the user sets it back to the observation's date on
        // the date page, then brings the hand controller back from the telescopes page.
        setUserDate();
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *page = openFromHub(QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        QVERIFY(clickItem(page, itemById(page, "button1"))); // Open connection: the same connection
        controller = shownFadedWindow(menus().indiController, kWaitMs);
        QVERIFY(controller);
        QVERIFY(view->telescopeConnected && MyIndi::Instance().DeviceKnown());
        QVERIFY(!view->RealTime);
        QCOMPARE_NEAR(view->JourJulien, kUserJulianDay, 1.0 / 86400.0);

        const DefPlanete &jupiter = view->Planete[BodyJupiter];
        QVERIFY(jupiter.Hauteur > 10.0 * M_PI / 180.0 && jupiter.Hauteur < 25.0 * M_PI / 180.0);
        view->LookTowards(jupiter.Azimut, jupiter.Hauteur);
        QVERIFY(program.framesPass(5));
        const QPoint at = horizontalWindowPoint(*view, jupiter.Azimut, jupiter.Hauteur);
        QVERIFY2(view->rect().adjusted(250, 80, -80, -80).contains(at),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

        pickFromObjectMenu(*view, at, QObject::tr("Follow with telescope"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(view->locked.kind, TYPE_BODY);
        QCOMPARE(view->locked.index, qint64(BodyJupiter));

        // The go-to starts; the controller closed meanwhile leaves it going.
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().IsSlewing(), kWaitMs);
        QVERIFY(clickItem(controller, itemById(controller, "close")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().indiController.window, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!MyIndi::Instance().IsSlewing(), 2 * kWaitMs);
        QVERIFY2(jupiterMissArcmin() < 1.0, qPrintable(QStringLiteral("%1'").arg(jupiterMissArcmin())));
        program.grabOverSky("following-jupiter");

        // A minute later, the mount still points there: its reported place is watched all that time.
        QElapsedTimer minute;
        minute.start();
        double worst = 0.0;
        (void)QTest::qWaitFor(
            [&] {
                worst = std::max(worst, jupiterMissArcmin());
                return worst >= 1.0 || minute.elapsed() >= 60000;
            },
            90000);
        QVERIFY2(worst < 1.0,
                 qPrintable(QStringLiteral("%1' after %2 s").arg(worst).arg(minute.elapsed() / 1000)));
        QVERIFY(minute.elapsed() >= 60000);
        QCOMPARE_NEAR(view->JourJulien, kUserJulianDay, 1.0 / 86400.0);
        program.grabOverSky("following-jupiter-minute-later");
    }

    // The telescopes page opened again (the controller goes) closes the connection; the log shows the
    // server's messages.
    void closeConnection()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        QVERIFY(!menus().indiController.window);
        QTRY_VERIFY_WITH_TIMEOUT(!itemById(page, "textEdit_log")->property("text").toString().isEmpty(),
                                 kWaitMs);
        // A log longer than its area scrolls: the wheel over it brings its later lines into sight.
        QQuickItem *logArea = itemById(page, "flick2");
        QTRY_VERIFY_WITH_TIMEOUT(logArea->property("contentHeight").toDouble() > logArea->height(), kWaitMs);
        QQuickItem *flickable = itemById(page, "flickableMain");
        QVERIFY(scrollIntoSight(page, logArea));
        const QPointF over = logArea->mapToScene(QPointF(logArea->width() / 2, logArea->height() / 2));
        for (int notch = 0; notch < 5 && logArea->property("contentY").toDouble() <= 0.0; ++notch) {
            QWheelEvent wheel(over, page->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(page, &wheel);
            QTest::qWait(50);
        }
        QTRY_VERIFY_WITH_TIMEOUT(logArea->property("contentY").toDouble() > 0.0, kWaitMs);
        program.grabOverSky("page-log-scrolled");
        flickable->setProperty("contentY", 0.0);
        // Jupiter, followed with the telescope, is marked on the sky.
        QVERIFY(view->lockMarkerShown && view->lockedFollow);
        QVERIFY(clickItem(page, itemById(page, "button2"))); // Close connection
        QTRY_VERIFY_WITH_TIMEOUT(!view->telescopeConnected && !MyIndi::Instance().IsServerConnected(),
                                 kWaitMs);
        // Without the telescope its follow ends: the lock and its marker go.
        QVERIFY(!view->lockMarkerShown);
        QVERIFY(!view->lockedFollow);
        QCOMPARE(view->locked.index, qint64(-1));
        QVERIFY(view->indiServerProcess); // the server runs on until the next opening or the end
        program.grabOverSky("page-closed");
        menus().CloseAll();
    }

    // The telescope settings the page stored are written at the end of the program and are those of
    // the next start, which its page shows.
    void telescopeSettingsAtTheNextStart()
    {
        stopCollectingQmlWarnings();
        program.stop();
        QCOMPARE(savedValue(data + "/orvalon3.ini", "TELESCOPE/Indi Telescope Port").toInt(), port);
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QCOMPARE(view->IndiTelescopePort, port);
        QVERIFY(!view->Ascom);
        QQuickWindow *page = openFromHub(QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInput_port")->property("text").toString(),
                                  QString::number(port), kWaitMs);
        QVERIFY(itemById(page, "radioButton_indi")->property("checked").toBool());
        menus().CloseAll();
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's (Paris).
    qputenv("TZ", "America/New_York");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    TelescopeScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_telescope_screens.moc"
