// The view's icon-bar clicks (real mouse events on a view that is never shown),
// the menu bar's dispatch by entry text, the screen properties written per
// frame into the bridge objects, and the overlay sync's rules.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAccelerometer>
#include <QAction>
#include <QDate>
#include <QFile>
#include <QMagnetometer>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSensorBackend>
#include <QSensorBackendFactory>
#include <QSensorManager>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// A sensor backend that starts and never reads: the sensor stays active.
class IdleSensorBackend : public QSensorBackend
{
  public:
    using QSensorBackend::QSensorBackend;
    void start() override {}
    void stop() override {}
};

class IdleSensorFactory : public QSensorBackendFactory
{
  public:
    QSensorBackend *createBackend(QSensor *sensor) override { return new IdleSensorBackend(sensor); }
};

// Starts sensor on the idle backend (active) or leaves it stopped.
void StartIdle(QSensor &sensor, bool active)
{
    static IdleSensorFactory factory;
    static bool registered = false;
    if (!registered) {
        QSensorManager::registerBackend(QMagnetometer::sensorType, "test.idle", &factory);
        QSensorManager::registerBackend(QAccelerometer::sensorType, "test.idle", &factory);
        registered = true;
    }
    sensor.setIdentifier("test.idle");
    if (active)
        sensor.start();
}

} // namespace

using viewhome::findEntry;

namespace
{

int quietBox(int, const QString &, const QString &)
{
    return 0;
}

// A view in a temporary home, laid out 1200 x 800 in landscape.
struct ViewFixture {
    testsupport::TemporaryHome home;
    std::unique_ptr<QOrvalon3View> view;
    ViewFixture()
    {
        view = std::make_unique<QOrvalon3View>(QString(), QString());
        view->QWidget::resize(1200, 800);
        view->screenOrientation = 2;
        view->ModeMenu = 1;
        view->elapsedClock.start();
        // Presses before the first frame only store the anchor: the fixture is a view already drawn.
        view->firstFrameDrawn = true;
        MenusQML->openedScreens.clear();
    }
    QString log() const
    {
        return QString::fromUtf8(testsupport::readFile(home.dataDirectory() + "/orvalon3.log"));
    }
};

void sendPress(QWidget &widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

void sendRelease(QWidget &widget, QPointF at)
{
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// The slot record of bar b (0 navigation, 1 tools, 2 display) at position p (1-based).
DefIcon &slotOf(QOrvalon3View &view, int bar, int position)
{
    auto &icons = bar == 0 ? view.navigationIcons : (bar == 1 ? view.toolsIcons : view.displayIcons);
    return icons[size_t(position - 1)];
}

// Place of a desktop slot from the layout formulas: its index among the textured slots before it.
iconbar::SlotPlace expectedPlace(QOrvalon3View &view, int bar, int position)
{
    auto &icons = bar == 0 ? view.navigationIcons : (bar == 1 ? view.toolsIcons : view.displayIcons);
    int index = 0, textured = 0;
    for (int p = 1; p <= 21; ++p) {
        const DefIcon &icon = icons[size_t(p - 1)];
        const bool has = icon.slot != -1 && !icon.texture.isEmpty();
        textured += has ? 1 : 0;
        if (p < position && has)
            ++index;
    }
    const iconbar::LayoutScale scale = iconbar::DesktopScale(view.ModeMenu, view.height(), view.FieldOfView);
    if (bar == 0)
        return iconbar::DesktopTopRow(view.ModeMenu, view.width(), scale.s, textured - 1, index);
    if (bar == 1)
        return iconbar::DesktopLeftColumn(view.ModeMenu, scale.s, index);
    return iconbar::DesktopRightColumn(view.ModeMenu, view.width(), scale.s, index);
}

using Probe = std::function<QVariant(QOrvalon3View &)>;

} // namespace

Q_DECLARE_METATYPE(Probe)

class BarsDispatchTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { viewhome::answerQuestionsQuietly(quietBox); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    // A press and a release within 8 pixels on a slot's place runs its command once; 9 pixels away
    // nothing runs and the slot is released.
    void desktopClicks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("position");
        QTest::addColumn<Probe>("probe");
        QTest::newRow("display 1 constellations") << 1 << 2 << 1 << Probe([](QOrvalon3View &v) {
            return QVariantList{v.ConstellationsDrawings, v.ConstellationsFigures, v.ConstellationsBorders};
        });
        QTest::newRow("display 6 comets")
            << 1 << 2 << 6 << Probe([](QOrvalon3View &v) { return QVariant(v.afficher_cometes); });
        QTest::newRow("display 12 orbits")
            << 1 << 2 << 12 << Probe([](QOrvalon3View &v) { return QVariant(v.AfficherOrbites); });
        QTest::newRow("layout 2 display 10 grids")
            << 2 << 2 << 10 << Probe([](QOrvalon3View &v) { return QVariant(v.ShowRaDecGrid); });
        QTest::newRow("navigation 18 news on map")
            << 1 << 0 << 18 << Probe([](QOrvalon3View &v) { return QVariant(v.NewsOnMap); });
        QTest::newRow("navigation 16 sensor view")
            << 7 << 0 << 16 << Probe([](QOrvalon3View &v) { return QVariant(v.VirtualRealityPlanetarium); });
        QTest::newRow("tools 6 reverse")
            << 1 << 1 << 6 << Probe([](QOrvalon3View &v) { return QVariant(v.timeReversed); });
        QTest::newRow("layout 3 tools 7 night mode")
            << 3 << 1 << 7 << Probe([](QOrvalon3View &v) { return QVariant(v.nightModeFactor); });
    }
    void desktopClicks()
    {
        QFETCH(int, mode);
        QFETCH(int, bar);
        QFETCH(int, position);
        QFETCH(Probe, probe);
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.ModeMenu = mode;
        view.BuildIconBar(1, false);
        view.iconsShown = true;
        DefIcon &icon = slotOf(view, bar, position);
        QVERIFY(icon.slot == position && icon.visible);
        if (icon.texture.isEmpty())
            icon.texture = QStringLiteral("test.tga"); // a command whose picture is not named yet
        view.LayOutIconBars();
        const iconbar::SlotPlace place = expectedPlace(view, bar, position);
        QCOMPARE_NEAR(icon.x, place.x, 1e-9);
        QCOMPARE_NEAR(icon.y, place.y, 1e-9);

        const QVariant before = probe(view);
        // 9 pixels away (5 right, 4 down): not a click.
        sendPress(view, QPointF(place.x, place.y));
        QVERIFY(icon.pressed);
        sendRelease(view, QPointF(place.x + 5, place.y + 4));
        QCOMPARE(probe(view), before);
        QVERIFY(!icon.pressed);
        QVERIFY(!view.pressRecorded);

        // 8 pixels away: a click.
        sendPress(view, QPointF(place.x, place.y));
        sendRelease(view, QPointF(place.x + 5, place.y - 3));
        QVERIFY(probe(view) != before);
        QVERIFY(!icon.pressed);
        QCOMPARE(view.lastPointerX, qRound(place.x + 5));
        QCOMPARE(view.releaseCount, qint64(2));

        // A later click elsewhere does not run it again.
        const QVariant after = probe(view);
        sendPress(view, QPointF(600, 400));
        sendRelease(view, QPointF(600, 400));
        QCOMPARE(probe(view), after);
    }

    // While a box is open icon clicks do nothing; in layout 6 neither.
    void noCommandWhileBoxOrClassicLayout()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.BuildIconBar(1, false);
        view.iconsShown = true;
        view.LayOutIconBars();
        DefIcon &orbits = slotOf(view, 2, 12);
        const bool before = view.AfficherOrbites;
        MenusQML->boxShown = true;
        sendPress(view, QPointF(orbits.x, orbits.y));
        sendRelease(view, QPointF(orbits.x, orbits.y));
        QCOMPARE(view.AfficherOrbites, before);
        QCOMPARE(MenusQML->lastBoxesClickX, qRound(orbits.x));
        MenusQML->boxShown = false;
        view.ModeMenu = 6;
        orbits.pressed = true;
        view.pressRecorded = false;
        sendRelease(view, QPointF(orbits.x, orbits.y));
        QCOMPARE(view.AfficherOrbites, before);
    }

    // Layout 4: the menu icon opens the compact and secondary menus; a tap while they are up closes
    // them first and the icon's flip opens them again; a tap elsewhere closes them.
    void touchMenuIcon()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        ClassMenusQML *m = MenusQML;
        view.ModeMenu = 4;
        view.BuildIconBar(1, false);
        view.menuIcon.texture = QStringLiteral("menu.tga"); // a picture for the button
        view.iconsShown = true;
        view.LayOutIconBars();
        QCOMPARE_NEAR(view.menuIcon.x, 1200.0 - 40.0, 1e-9);
        QCOMPARE_NEAR(view.menuIcon.y, 800.0 - 40.0, 1e-9);
        const QPointF icon(view.menuIcon.x, view.menuIcon.y);

        sendPress(view, icon);
        sendRelease(view, icon);
        QVERIFY(m->touchMenuShown);
        QVERIFY(m->compactMenuShown && m->secondaryMenuShown);
        QCOMPARE(view.touchMenuFade, 0.0f);
        QCOMPARE(m->openedScreens, QStringList({"ShowMenuAndroid1", "ShowMenuAndroid2"}));

        m->openedScreens.clear();
        view.menuIcon.pressed = true; // the button is hidden under the open menu: pressed by hand
        view.pressRecorded = false;
        sendRelease(view, icon);
        QVERIFY(f.log().contains("Close Android menu"));
        QVERIFY(m->touchMenuShown);
        QCOMPARE(m->openedScreens, QStringList({"ShowMenuAndroid1", "ShowMenuAndroid2"}));

        sendPress(view, QPointF(300, 300));
        sendRelease(view, QPointF(300, 300));
        QVERIFY(!m->touchMenuShown);
        QVERIFY(!m->compactMenuShown && !m->secondaryMenuShown);
    }

    // Layout 5: the full bar's grid runs its commands while the touch menu is shown.
    void fullBarGrid()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        ClassMenusQML *m = MenusQML;
        view.ModeMenu = 5;
        view.BuildIconBar(1, false);
        view.iconsShown = true;
        m->touchMenuShown = true;
        view.touchMenuFade = 1.0f;
        view.LayOutIconBars();
        DefIcon &orbits = view.fullBarIcons[26]; // position 27
        const iconbar::TouchScale scale = iconbar::TouchLayoutScale(5, 2, 1200, 800, view.FieldOfView, 1.0);
        const iconbar::SlotPlace place =
            iconbar::TouchGrid(1200, 800, scale.columns, scale.s, 40.0 * scale.s, 26);
        QCOMPARE_NEAR(orbits.x, place.x, 1e-9);
        QCOMPARE_NEAR(orbits.y, place.y, 1e-9);
        const bool before = view.AfficherOrbites;
        sendPress(view, QPointF(place.x + 2, place.y + 2));
        sendRelease(view, QPointF(place.x + 2, place.y + 2));
        QCOMPARE(view.AfficherOrbites, !before);
        // A search started from the touch menu suspends the grid.
        m->touchSearchStarted = true;
        orbits.pressed = true;
        view.pressRecorded = false;
        sendRelease(view, QPointF(place.x, place.y));
        QCOMPARE(view.AfficherOrbites, !before);
    }

    // A tap pauses the device-orientation view; a tap on the compass resumes it. The leave-surface
    // icon starts the take-off.
    void sensorViewAndLeaveSurface()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.ModeMenu = 5;
        view.BuildIconBar(1, false);
        QMagnetometer magnetometer;
        QAccelerometer accelerometer;
        StartIdle(magnetometer, true);
        StartIdle(accelerometer, false);
        QVERIFY(magnetometer.isActive());
        QVERIFY(!accelerometer.isActive());
        view.magnetometer = &magnetometer;
        view.accelerometer = &accelerometer;
        view.sensorsStarted = true;
        view.tickCount = 11;
        view.VirtualRealityPlanetarium = view.Planetarium = true;
        view.firstFrameDrawn = true;
        DefIcon &compass = view.fullBarIcons[iconbar::kCompassPosition - 1];
        compass.x = 1160;
        compass.y = 60;
        compass.size = 40;

        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(400, 400));
        QVERIFY(view.sensorViewPaused);
        QVERIFY(!compass.pressed);
        // Exactly half the size away is outside.
        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(1180, 60));
        QVERIFY(view.sensorViewPaused);
        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(1179, 79));
        QVERIFY(!view.sensorViewPaused);
        QCOMPARE(view.tickCount, qint64(0));
        QVERIFY(!compass.pressed);
        // Ten ticks or fewer since the resume: no pause.
        view.tickCount = 10;
        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(400, 400));
        QVERIFY(!view.sensorViewPaused);

        view.walkLanded = true;
        view.leaveSurfaceIcon.pressed = true;
        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(400, 400));
        QVERIFY(view.walkTakeOff && !view.walkLanded && !view.walkDescending);
        QVERIFY(!view.leaveSurfaceIcon.pressed);
    }

    // During a lesson only the lesson controls run.
    void lessonControls()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.BuildIconBar(1, false);
        view.LancerLeCours = true;
        QObject speech;
        view.textToSpeech = &speech;
        view.lessonIcons[0].pressed = true;
        view.lessonIcons[1].pressed = true;
        view.displayIcons[11].pressed = true;
        const bool orbits = view.AfficherOrbites;
        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(10, 10));
        QCOMPARE(view.lessonStep, 1);
        QVERIFY(view.speechEnabled && view.lessonStepFresh);
        QCOMPARE(view.AfficherOrbites, orbits);
        view.lessonIcons[3].pressed = true;
        view.HandleRelease(Qt::LeftButton, Qt::NoButton, QPointF(10, 10));
        QVERIFY(!view.LancerLeCours);
        view.textToSpeech = nullptr;
    }

    // Each entry text runs its own action once; an unknown text nothing.
    void menuDispatch_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<Probe>("probe"); // a state that must change (null: none)
        const Probe none;
        QTest::newRow("load") << "File"
                              << "Load a configuration file..." << QStringList()
                              << Probe([](QOrvalon3View &v) { return QVariant(v.loadConfigurationRequest); });
        QTest::newRow("exit") << "File"
                              << "Exit" << QStringList()
                              << Probe([](QOrvalon3View &) { return QVariant(MenusQML->exitRequested); });
        QTest::newRow("date") << "Parameters of the observation"
                              << "Date and time..." << QStringList{"DisplayGeoDate"} << none;
        QTest::newRow("position") << "Parameters of the observation"
                                  << "Geographical\nposition..." << QStringList{"DisplayGeoPos"} << none;
        QTest::newRow("stars display") << "Sky representation"
                                       << "Stars" << QStringList{"DisplayStarsOptions"} << none;
        QTest::newRow("stars catalogue") << "Catalogues"
                                         << "Stars" << QStringList{"DisplayCatalogsStars"} << none;
        QTest::newRow("planets") << "Solar system objects"
                                 << "Planets/satellites" << QStringList{"DisplayPlanets"} << none;
        QTest::newRow("3D") << "Display"
                            << "3D" << QStringList{"Display3DOptions"} << none;
        QTest::newRow("animations") << "Animations"
                                    << "Animations params" << QStringList{"ShowAnimationMenu"} << none;
        QTest::newRow("speed x2") << "Animations"
                                  << "Play / Speed x2" << QStringList()
                                  << Probe([](QOrvalon3View &v) { return QVariant(v.timeRate); });
        QTest::newRow("ephemerides") << "Quick actions"
                                     << "Ephemeris calculation" << QStringList{"ShowEphemeridesBox"} << none;
        QTest::newRow("find") << "Quick actions"
                              << "Find an object..." << QStringList{"ShowSearchMenu"} << none;
        QTest::newRow("night mode") << "Quick actions"
                                    << "Night mode" << QStringList()
                                    << Probe([](QOrvalon3View &v) { return QVariant(v.nightModeFactor); });
        QTest::newRow("general settings")
            << "Others"
            << "General settings" << QStringList{"ShowConfigurationMenu"} << none;
        QTest::newRow("dss") << "Others"
                             << "DSS" << QStringList{"ShowDSSMenu"} << none;
        QTest::newRow("eyefields") << "Others"
                                   << "Eyefields" << QStringList{"DisplayOculaires"} << none;
        QTest::newRow("telescopes") << "Others"
                                    << "Telescopes" << QStringList{"DisplayTelescopesOptions"} << none;
        QTest::newRow("about") << "About Orvalon 3"
                               << "About..." << QStringList{"DisplayAboutOptions"} << none;
    }
    void menuDispatch()
    {
        QFETCH(QString, menu);
        QFETCH(QString, label);
        QFETCH(QStringList, opened);
        QFETCH(Probe, probe);
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.ModeMenu = 6;
        view.CreateMenuBar();
        QVERIFY(view.widgetMenuBar);
        QAction *entry = findEntry(view, menu, label);
        QVERIFY2(entry, qPrintable(menu + " / " + label));
        const QVariant before = probe ? probe(view) : QVariant();
        entry->trigger();
        QCOMPARE(MenusQML->openedScreens, opened);
        if (probe)
            QVERIFY(probe(view) != before);
    }

    void menuDispatchEdges()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.ModeMenu = 7;
        view.CreateMenuBar();

        // An unknown text matches nothing.
        QAction stray(QStringLiteral("Nothing here"));
        view.triggeredMenus(&stray);
        QVERIFY(MenusQML->openedScreens.isEmpty());

        // "Inverse time" runs once and keeps the simulated date continuous.
        view.observationJd = 2461000.25;
        view.timeRate = 3600.0;
        findEntry(view, "Animations", "Inverse time")->trigger();
        QVERIFY(view.timeReversed);
        QCOMPARE_NEAR(view.SimulatedJulianDay(), 2461000.25, 3600.0 * 0.05 / 86400.0);

        // Without the screen manager nothing happens, the time controls included.
        ClassMenusQML *manager = MenusQML;
        MenusQML = nullptr;
        const double rate = view.timeRate;
        findEntry(view, "Animations", "Play / Speed x2")->trigger();
        findEntry(view, "File", "Exit")->trigger();
        MenusQML = manager;
        QCOMPARE(view.timeRate, rate);
        QVERIFY(!MenusQML->exitRequested);

        // Layouts without a menu bar build none.
        view.ModeMenu = 1;
        view.CreateMenuBar();
        QVERIFY(!view.widgetMenuBar);
        QVERIFY(view.menus.isEmpty());
    }

    // The toggles of the full touch menu follow the settings; nothing is written in other layouts.
    void touchMenuToggles()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        ClassMenusQML *m = MenusQML;
        QWindow full;
        m->touchMenuFull.window = &full;
        m->fullMenuShown = true;
        m->touchMenuShown = true;
        QObject *bridge = m->anchorMenuAndroid;

        view.ModeMenu = 1;
        QSignalSpy written(bridge, SIGNAL(CheckedChanged())); // every flag of the menu notifies by it
        view.WriteTouchMenuProperties();
        QCOMPARE(written.count(), 0);

        view.ModeMenu = 8;
        view.ConstellationsFigures = view.ConstellationsDrawings = false;
        view.ConstellationsBorders = true;
        view.PlanetsNames = 2;
        view.ShowRaDecGrid = false;
        view.ShowAzAltGrid = false;
        view.NomsObjetsCielProfond = false;
        view.timeReversed = true;
        view.compassValid = true;
        view.NewsOnMap = false;
        view.WriteTouchMenuProperties();
        QCOMPARE(bridge->property("consts").toBool(), true);
        QCOMPARE(bridge->property("planetsn").toBool(), true);
        QCOMPARE(bridge->property("coords").toBool(), false);
        QCOMPARE(bridge->property("nebulaesn").toBool(), false);
        QCOMPARE(bridge->property("reverse").toBool(), true);
        QCOMPARE(bridge->property("compass_valide").toBool(), true);
        QCOMPARE(bridge->property("news2").toBool(), false);

        view.ShowAzAltGrid = true;
        view.PlanetsNames = 0;
        view.ConstellationsBorders = false;
        view.WriteTouchMenuProperties();
        QCOMPARE(bridge->property("coords").toBool(), true);
        QCOMPARE(bridge->property("planetsn").toBool(), false);
        QCOMPARE(bridge->property("consts").toBool(), false);
        m->touchMenuFull.window = nullptr;
    }

    // The strip, as the frame's texts step writes it: no lock text up to 700 pixels; a probe's time
    // line in days from its first event, asking for an update only after the date moved more than
    // 5 minutes.
    void stripProperties()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        ClassMenusQML *m = MenusQML;
        QWindow stripWindow;
        stripWindow.show();
        m->strip.window = &stripWindow;
        m->stripReady = true;
        view.images = 5;
        view.ObjetsSupDef.resize(1);
        DefObjetSup &probe = view.ObjetsSupDef[0];
        probe.name = QStringLiteral("Cassini");
        probe.events = {{QStringLiteral("launch"), 2453000.5}, {QStringLiteral("arrival"), 2453187.5}};
        view.locked.index = 0;
        view.locked.kind = TYPE_ADDITIONAL_OBJECT;
        view.lockedFollow = true;
        view.Planetarium = false;
        view.FuseauHoraire = 2.0;
        // 2004-07-03 12:00 UT, 14:00 in the observer's zone.
        view.Annee = 2004;
        view.Mois = 7;
        view.Jour = 3;
        view.Heure = 14;
        view.Minute = 0;
        view.Seconde = 0;
        const double jd = 2453190.0;
        QObject *strip = m->anchorInformationsSups;
        const auto frame = [&] {
            view.BuildLockText();
            view.BuildStatusTexts();
        };

        view.QWidget::resize(700, 500);
        view.LargeurVue = 700;
        view.HauteurVue = 500;
        frame();
        QCOMPARE(strip->property("Verrouille").toString(), QString());
        QCOMPARE(m->stripHeight, 56);

        view.QWidget::resize(701, 500);
        view.LargeurVue = 701;
        frame();
        QVERIFY2(
            strip->property("Verrouille").toString().startsWith(QStringLiteral("Locked on Cassini. Dist=")),
            qPrintable(strip->property("Verrouille").toString()));
        QCOMPARE(strip->property("AfficherSondes").toBool(), true);
        QCOMPARE(m->stripHeight, 110);
        QCOMPARE(strip->property("Commande").toString(), QStringLiteral("update"));
        QCOMPARE(strip->property("TimeLine").value<QList<double>>(), QList<double>({0.0, 187.0}));
        const QStringList texts = strip->property("TimeLineText").toStringList();
        QCOMPARE(texts.size(), 2);
        // JD 2453000.5 and 2453187.5 are 2003 December 27 and 2004 July 1 at 0 h UT (PyEphem).
        QCOMPARE(texts[0], QStringLiteral("27-12-2003 (00h 00m 00s UT)  launch"));
        QCOMPARE(texts[1], QStringLiteral("1-7-2004 (00h 00m 00s UT)  arrival"));
        QCOMPARE_NEAR(strip->property("JJ").toDouble(), jd - 2453000.5, 1e-6);
        QVERIFY(strip->property("Date").toString().contains(QStringLiteral("July 2004")));
        QCOMPARE(strip->property("Ad").toString(), QString());

        strip->setProperty("Commande", QString());
        view.Minute = 4;
        frame();
        QCOMPARE(strip->property("Commande").toString(), QString());
        view.Minute = 10;
        frame();
        QCOMPARE(strip->property("Commande").toString(), QStringLiteral("update"));

        // Planetarium mode, followed lock: the followed lock text; other frames write nothing.
        view.Planetarium = true;
        view.images = 7;
        frame();
        QVERIFY(
            strip->property("Verrouille").toString().startsWith(QStringLiteral("Locked on Cassini. Dist=")));
        view.images = 10;
        frame();
        QCOMPARE(strip->property("Verrouille").toString(), QStringLiteral("Locked on Cassini"));
        // An invalid month empties the texts.
        view.Mois = 0;
        frame();
        QCOMPARE(strip->property("Date").toString(), QString());
        m->strip.window = nullptr;
    }

    // Overlay sync: loading window rules, text box close, home box once, rebuild on a turn.
    void overlaySync()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        ClassMenusQML *m = MenusQML;

        // Fewer than 20 graphics ticks: the loading window is closed.
        auto *loading = new QWindow;
        m->loadingBox.window = loading;
        m->loadingShown = true;
        view.images_depuis_debut = 10;
        view.SyncQmlOverlay();
        QVERIFY(!m->loadingShown);
        QVERIFY(!m->loadingBox.window);

        // After 40 syncs with the strip wanted: a running mode switch ends.
        view.images_depuis_debut = 100;
        m->loadingShown = true;
        m->stripShown = true;
        m->loadingSyncs = 41;
        view.changingMode = true;
        view.SyncQmlOverlay();
        QVERIFY(!view.changingMode);
        QVERIFY(!m->loadingShown);

        // The text box closes on its "close" command at a fifth repaint, forgetting the hint.
        auto *text = new QWindow;
        text->show();
        m->textBox.window = text;
        m->textBox.shown = true;
        m->anchorTexte->setProperty("command", QStringLiteral("close"));
        view.iconHint = QStringLiteral("Zoom in");
        view.images = 4;
        view.SyncQmlOverlay();
        QVERIFY(m->textBox.shown);
        view.images = 5;
        view.SyncQmlOverlay();
        QVERIFY(!m->textBox.shown);
        QVERIFY(view.iconHint.isEmpty());
        QCOMPARE(m->anchorTexte->property("command").toString(), QString());
        QVERIFY(!m->textBox.window);

        // Slide pump: a consumed "mouse" value is written back as 0; the back arrow starts the box's
        // slide-out.
        QWindow search;
        search.resize(300, 800);
        m->searchBox.window = &search;
        m->searchBox.shown = true;
        m->anchorSelection->setProperty("mouse", -100.0);
        QWindow information;
        m->informationBox.window = &information;
        m->informationBox.shown = true;
        m->informationBoxWidth = view.InformationBoxWidth = 400;
        m->anchorInformations->setProperty("mouse", 12.5);
        view.SyncQmlOverlay();
        QCOMPARE(m->anchorSelection->property("mouse").toDouble(), 0.0);
        QCOMPARE(m->slideVelocity, -m->slideSpeed);
        QVERIFY(search.x() < 0);
        QCOMPARE(m->anchorInformations->property("mouse").toDouble(), 0.0);
        QVERIFY(m->informationBox.shown);
        m->slideVelocity = 0;
        m->searchBox.window = nullptr;
        m->informationBox.window = nullptr;

        // With "Show presentation box" off the home box never opens by itself.
        view.firstFrameDrawn = true;
        view.images = 20;
        view.showPresentation = false;
        view.SyncQmlOverlay();
        QVERIFY(!m->openedScreens.contains("ShowPresentation"));
        // On: once.
        view.showPresentation = true;
        view.SyncQmlOverlay();
        view.SyncQmlOverlay();
        QCOMPARE(m->openedScreens.count("ShowPresentation"), 1);
        QVERIFY(!m->stripShown); // the home box is shown
        // It lists the events of today and tomorrow only (a month has at least its four Moon phases),
        // once the search has given them.
        QTRY_VERIFY_WITH_TIMEOUT(!view.presentationEphemerides.isNull(), 120000);
        {
            const QString events = m->anchorPresentation->property("Ephemerides").toString();
            QVERIFY2(events.count(QStringLiteral("<date>")) <= 2, qPrintable(events));
            const QDate today = QDate::currentDate();
            const double midnight =
                CalculsAstronomiques::DateVersJourJulien(today.day(), today.month(), today.year(), 0.0);
            static const QRegularExpression tag(QStringLiteral("<JJ=([0-9.]+) "));
            for (auto it = tag.globalMatch(events); it.hasNext();) {
                const double jd = it.next().captured(1).toDouble();
                QVERIFY2(jd > midnight - 1.0 && jd < midnight + 3.0, qPrintable(QString::number(jd, 'f', 5)));
            }
        }

        // Turning the screen with the home box closed rebuilds the bars for the new orientation.
        m->presentationShown = false;
        view.ModeMenu = 1;
        view.BuildIconBar(1, false);
        QCOMPARE(view.navigationIcons[14].slot, 15); // landscape: flip chart
        view.screenOrientation = 1;
        view.SyncQmlOverlay();
        QCOMPARE(view.navigationIcons[14].slot, -1);
        QCOMPARE(m->informationBoxWidth, view.InformationBoxWidth);
    }

    // The icon layer logs one line per change; none while the state holds.
    void iconLayerLogLines()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.DrawIconLayer(view.frameState);
        view.DrawIconLayer(view.frameState);
        MenusQML->boxShown = true;
        view.DrawIconLayer(view.frameState);
        view.DrawIconLayer(view.frameState);
        MenusQML->boxShown = false;
        view.DrawIconLayer(view.frameState);
        const QString log = f.log();
        QCOMPARE(log.count("Icones affichées"), 2);
        QCOMPARE(log.count("Icones masquées: displayQMLBoxInProgress"), 1);
    }

    // The menu bar of layouts 6 and 7: the eleven menus in bar order with their entries once, the
    // separators, the "Modes" submenu under Quick actions, the two style sheets and the view's
    // layout carrying the bar; a rebuild gives the same bar, another layout none at all.
    void menuBarStructure()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        const auto entries = [&view](int slot) {
            QStringList out;
            for (QAction *a : view.menuTable[size_t(slot)]->actions())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return out;
        };
        for (int layout : {6, 7, 7}) {
            view.ModeMenu = layout;
            view.CreateMenuBar();
            QVERIFY(view.widgetMenuBar);
            QCOMPARE(view.layout(), static_cast<QLayout *>(view.menuBarLayout.data()));
            QCOMPARE(view.menuBarLayout->menuBar(), static_cast<QWidget *>(view.widgetMenuBar.data()));
            QVERIFY(!view.widgetMenuBar->isNativeMenuBar());
            QCOMPARE(view.widgetMenuBar->styleSheet().size(), 144);
            QStringList titles;
            for (QAction *a : view.widgetMenuBar->actions())
                titles << a->text();
            QCOMPARE(titles, (QStringList{"File", "Parameters of the observation", "Sky representation",
                                          "Planetarium", "Solar system objects", "Catalogues", "Display",
                                          "Animations", "Quick actions", "Others", "About Orvalon 3"}));
            QCOMPARE(entries(0), (QStringList{"Load a configuration file...", "Save a configuration file...",
                                              "-", "Exit"}));
            QCOMPARE(entries(1), (QStringList{"Date and time...", "Geographical\nposition...",
                                              "Pressure,\ntemperature..."}));
            QCOMPARE(entries(5), (QStringList{"Stars", "Galaxies"}));
            QCOMPARE(entries(11), (QStringList{"Animations params", "-", "Play / Speed /2", "Stop time",
                                               "Play / Speed x2", "Inverse time", "Real time"}));
            QCOMPARE(entries(10),
                     (QStringList{"Modes", "-", "Find an object...", "Ephemeris calculation", "Night mode"}));
            QCOMPARE(entries(7), (QStringList{"General settings", "Modules", "DSS", "Telescopes", "Eyefields",
                                              "-", "Send a bug report", "Maintenance"}));
            QCOMPARE(entries(8), (QStringList{"Help...", "-", "About..."}));
            QVERIFY(!view.menuTable[9]);
            for (int slot = 0; slot < 12; ++slot)
                if (slot != 9)
                    QCOMPARE(view.menuTable[size_t(slot)]->styleSheet().size(), 522);
            QVERIFY(view.modesMenu);
            QCOMPARE(view.modesMenu->title(), QStringLiteral("Modes"));
            QCOMPARE(view.modesMenu->parent(), static_cast<QObject *>(view.menuTable[10].data()));
            QStringList modes;
            for (QAction *a : view.modesMenu->actions())
                modes << a->text();
            QCOMPARE(modes, (QStringList{"Navigation 3D", "Planetarium"}));
            QCOMPARE(view.menus.size(), 12);
        }
        // "Inverse time" also clears the touch menu's command.
        MenusQML->anchorMenuAndroid->setProperty("command", QStringLiteral("reverse"));
        findEntry(view, "Animations", "Inverse time")->trigger();
        QCOMPARE(MenusQML->anchorMenuAndroid->property("command").toString(), QString());

        view.ModeMenu = 1;
        view.CreateMenuBar();
        QVERIFY(!view.widgetMenuBar);
        // The layout stays with the GL window's container alone: no bar over the sky.
        QCOMPARE(view.layout(), static_cast<QLayout *>(view.menuBarLayout.data()));
        QVERIFY(!view.menuBarLayout->menuBar());
        QCOMPARE(view.menuBarLayout->count(), 1);
        QCOMPARE(view.menuBarLayout->itemAt(0)->widget(), view.glArea);
        QVERIFY(!view.modesMenu);
        for (const auto &menu : view.menuTable)
            QVERIFY(!menu);
    }

    // Picture and hint of icons whose slot depends on the layout and the orientation.
    void iconPictures_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("bar"); // 0 top, 1 right (tools), 2 left (display), 3 grid
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("texture");
        QTest::addColumn<QString>("hint");
        QTest::newRow("1 open") << 1 << 2 << 0 << 1 << "open.tga"
                                << "Open a configuration file...";
        QTest::newRow("2 open") << 2 << 2 << 0 << 1 << "open.tga"
                                << "Load a configuration file...";
        QTest::newRow("3 open") << 3 << 2 << 0 << 1 << "open.tga"
                                << "Load a configuration file...";
        QTest::newRow("1 compass, landscape") << 1 << 2 << 0 << 16 << "compass.tga"
                                              << "Use the sensors on the device for orientating the map...";
        QTest::newRow("1 compass, portrait") << 1 << 1 << 0 << 5 << "compass.tga"
                                             << "Use the sensors on the device for orientating the map...";
        QTest::newRow("3 compass, landscape") << 3 << 2 << 0 << 9 << "compass.tga"
                                              << "Use the sensors on the device for orientating the map...";
        QTest::newRow("1 news on map") << 1 << 2 << 0 << 18 << "inf.tga"
                                       << "Display news on map";
        QTest::newRow("5 news on map") << 5 << 2 << 3 << 29 << "inf.tga"
                                       << "This option allows to show/hide news on map...";
        QTest::newRow("1 eyepieces") << 1 << 2 << 1 << 7 << "occul.tga"
                                     << "Eyepiece field... ";
        QTest::newRow("1 sky survey") << 1 << 2 << 1 << 10 << "photo.tga"
                                      << "DSS function...";
        QTest::newRow("1 clouds")
            << 1 << 2 << 2 << 10 << "cloud.tga"
            << "This option allows to show/hide a cloudy sky in the planetarium mode...";
        QTest::newRow("2 grids on slot 9")
            << 2 << 2 << 2 << 10 << "coords.tga"
            << "This option allows to show/hide RA/Dec or Az/Alt coordinates...";
        QTest::newRow("1 sky colours")
            << 1 << 2 << 2 << 8 << "landscape.tga"
            << "This option allows to show/hide the sky colors in the planetarium mode...";
        QTest::newRow("3 sky colours on slot 5")
            << 3 << 2 << 2 << 6 << "landscape.tga"
            << "This option allows to show/hide the sky colors in the planetarium mode...";
        QTest::newRow("3 landscape on slot 6")
            << 3 << 2 << 2 << 7 << "day.tga"
            << "This option allows to show/hide a landscape in the planetarium mode...";
        QTest::newRow("5 exit") << 5 << 2 << 3 << 33 << "exit.tga"
                                << "Exit...";
        QTest::newRow("5 mode switch") << 5 << 2 << 3 << 30 << "planetarium.tga"
                                       << "Switch between Planetarium and Navigation 3D modes...";
    }
    void iconPictures()
    {
        QFETCH(int, layout);
        QFETCH(int, orientation);
        QFETCH(int, bar);
        QFETCH(int, position);
        QFETCH(QString, texture);
        QFETCH(QString, hint);
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        view.ModeMenu = layout;
        view.screenOrientation = orientation;
        view.BuildIconBar(layout, false);
        const DefIcon &icon =
            bar == 3 ? view.fullBarIcons[size_t(position - 1)] : slotOf(view, bar, position);
        QCOMPARE(icon.texture, texture);
        QCOMPARE(icon.hint, hint);
        // The course bar and the take-off icon, in every layout.
        QCOMPARE(view.lessonIcons[0].texture, QStringLiteral("forward.tga"));
        QCOMPARE(view.lessonIcons[1].hint, QStringLiteral("Turn on voice..."));
        QCOMPARE(view.lessonIcons[2].texture, QStringLiteral("sound_off.tga"));
        QCOMPARE(view.lessonIcons[3].hint, QStringLiteral("Exit learning mode..."));
        QCOMPARE(view.leaveSurfaceIcon.texture, QStringLiteral("top.tga"));
        QCOMPARE(view.leaveSurfaceIcon.hint, QStringLiteral("Leave surface..."));
        // A rebuild that keeps the slots rewrites the names only: the take-off hint stays as it was.
        view.leaveSurfaceIcon.hint = QStringLiteral("former language");
        view.BuildIconBar(layout, true);
        QCOMPARE(view.leaveSurfaceIcon.hint, QStringLiteral("former language"));
        QCOMPARE(icon.hint, hint);
    }
};

QTEST_MAIN(BarsDispatchTest)
#include "test_bars_dispatch.moc"
