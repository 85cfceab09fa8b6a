// Every screen the menu bar and the two hubs open, listed here from the menus and the hub
// documents: its menu bar entry and its hub code open its document on a real view, CloseAll closes
// it, and its back arrow slides it out through the overlay. A screen left out of the screens table
// (or a row without its slot, bridge, code or menu entry) fails its row here.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "screens/ClassMenusQML.h"
#include "view/ConfigurationCall.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QQmlComponent>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace
{

// The questions are answered at once: Yes to the video page's question (it needs the virtual reality
// mode), No to the others (the start's "no internet").
int quietBox(int kind, const QString &, const QString &text)
{
    return kind == 3 && text.contains(QLatin1String("'virtual reality'")) ? int(QMessageBox::Yes) : 0;
}

// A view in a temporary home, laid out 1200 x 800 in landscape, with the menu bar of layout 6.
struct ViewFixture {
    testsupport::TemporaryHome home;
    std::unique_ptr<QOrvalon3View> view;
    ViewFixture()
    {
        view = std::make_unique<QOrvalon3View>(QString(), QString());
        view->QWidget::resize(1200, 800);
        view->screenOrientation = 2;
        view->ModeMenu = 6;
        view->elapsedClock.start();
        view->firstFrameDrawn = true;
        view->CreateMenuBar();
        MenusQML->openedScreens.clear();
    }
};

// The box of CloseAll's list whose component is the document and whose window is up; null when none.
const ClassMenusQML::BoxEntry *openedBox(const QString &document)
{
    for (const ClassMenusQML::BoxEntry &entry : std::as_const(MenusQML->boxSlots)) {
        const auto *component = qobject_cast<QQmlComponent *>(entry.box->component.data());
        if (component && component->url().scheme() == QLatin1String("qrc") &&
            component->url().path() == QStringLiteral("/qml/%1.qml").arg(document) && entry.box->window &&
            entry.box->window->isVisible() && *entry.shown)
            return &entry;
    }
    return nullptr;
}

} // namespace

using viewhome::findEntry;

class ScreenTableTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { viewhome::answerQuestionsQuietly(quietBox); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    void screens_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("observationHub");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("document"); // "": the entry asks for the exit
        QTest::addColumn<bool>("backToHub");   // opened from the menu bar, its back arrow still opens the hub
        const auto row = [](const char *name, const char *menu, const char *label, bool observation, int code,
                            const char *document, bool backToHub = false) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(label) << observation << code
                                << QString::fromLatin1(document) << backToHub;
        };
        row("date", "Parameters of the observation", "Date and time...", true, 0, "observation_date");
        row("position", "Parameters of the observation", "Geographical\nposition...", true, 1,
            "observation_pos_6");
        row("temperature", "Parameters of the observation", "Pressure,\ntemperature...", true, 2,
            "observation_temp");
        row("constellations", "Sky representation", "Constellations", false, 0,
            "configuration_constellations");
        row("stars", "Sky representation", "Stars", false, 1, "configuration_etoiles");
        row("deep sky", "Sky representation", "Deep sky", false, 2, "configuration_cielprofond");
        row("coordinates", "Sky representation", "Coordinates", false, 3, "configuration_coordonnees");
        row("milky way", "Sky representation", "Milky way", false, 4, "configuration_voielactee");
        row("landscapes", "Planetarium", "Landscapes", false, 10, "configuration_paysages");
        row("parameters", "Planetarium", "Parameters", false, 11, "configuration_planetarium_parametres");
        row("planets", "Solar system objects", "Planets/satellites", false, 20,
            "configuration_syst_planetes");
        row("satellites", "Solar system objects", "Artificial satellites", false, 21,
            "configuration_syst_satellites");
        row("asteroids", "Solar system objects", "Asteroids", false, 22, "configuration_syst_asteroides");
        row("comets", "Solar system objects", "Comets", false, 23, "configuration_syst_cometes");
        row("star catalogues", "Catalogues", "Stars", false, 30, "configuration_catalogues_etoiles");
        row("galaxy catalogues", "Catalogues", "Galaxies", false, 31, "configuration_catalogues_galaxies");
        row("video", "Display", "Video", false, 40, "videos");
        row("3D", "Display", "3D", false, 41, "configuration_affichage_3d");
        row("colors", "Display", "Colors", false, 42, "configuration_fonts", true);
        row("options", "Display", "Options", false, 43, "configuration_divers");
        row("modules", "Others", "Modules", false, 50, "configuration_modules");
        row("sky survey", "Others", "DSS", false, 51, "dss");
        row("telescopes", "Others", "Telescopes", false, 52, "configuration_telescopes");
        row("eyefields", "Others", "Eyefields", false, 53, "configuration_oculaires");
        row("animation", "Animations", "Animations params", false, 54, "configuration_animation");
        row("bug report", "Others", "Send a bug report", false, 55, "debug");
        row("maintenance", "Others", "Maintenance", false, 56, "configuration_maintenance");
        row("about", "About Orvalon 3", "About...", false, 57, "apropos");
        row("exit", "File", "Exit", false, 58, "");
    }
    void screens()
    {
        QFETCH(QString, menu);
        QFETCH(QString, label);
        QFETCH(bool, observationHub);
        QFETCH(int, code);
        QFETCH(QString, document);
        QFETCH(bool, backToHub);
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        ClassMenusQML &m = *MenusQML;

        // The menu bar entry: the screen opens, its back arrow does not lead to a hub, CloseAll closes it.
        QAction *entry = findEntry(view, menu, label);
        QVERIFY2(entry, qPrintable(menu + " / " + label));
        entry->trigger();
        if (document.isEmpty()) {
            QVERIFY(m.exitRequested);
            m.exitRequested = false;
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(openedBox(document), qPrintable(document), 10000);
            const ClassMenusQML::BoxEntry *box = openedBox(document);
            QCOMPARE(m.returnToConfigurationHub || m.returnToObservationHub, backToHub);
            QPointer<QWindow> window = box->box->window.data();
            m.CloseAll();
            QVERIFY(!window || !window->isVisible());
            QVERIFY(!openedBox(document));
        }

        // The hub's code: the hub's document posts it on its bridge, the controller of the tick opens the
        // screen; its back arrow ("mouse" at -100 on its bridge) slides it out through the overlay.
        if (observationHub)
            m.ShowObservationMenu();
        else
            m.ShowConfigurationMenu();
        QObject *hubBridge = observationHub ? static_cast<QObject *>(m.anchorObservation)
                                            : static_cast<QObject *>(m.anchorConfiguration);
        QTRY_VERIFY_WITH_TIMEOUT((observationHub ? m.observationHub : m.configurationHub).IsUp(), 10000);
        hubBridge->setProperty(observationHub ? "selectobservation" : "select", code);
        bool wireframe = false;
        RunConfigurationController(view, wireframe);
        if (document.isEmpty()) {
            QVERIFY(m.exitRequested);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(openedBox(document), qPrintable(document), 10000);
        const ClassMenusQML::BoxEntry *box = openedBox(document);
        QmlBoxSlot &slot = *box->box;
        bool &shown = *box->shown;
        QTRY_VERIFY_WITH_TIMEOUT(slot.window && slot.window->isVisible(), 10000);
        QObject *bridge =
            document == QLatin1String("configuration_oculaires") ? m.anchorOculaires : hubBridge;
        bridge->setProperty("mouse", -100.0);
        QTRY_VERIFY_WITH_TIMEOUT((view.SyncQmlOverlay(), !shown), 20000);
        QCOMPARE(bridge->property("mouse").toDouble(), 0.0);
    }

    // The animation page's "inv_time" switch, the page opened from the menu bar, runs the view's clock
    // backwards and then forwards again through the configuration controller of the tick.
    void animationPageInverseTime()
    {
        ViewFixture f;
        QOrvalon3View &view = *f.view;
        QAction *entry = findEntry(view, QStringLiteral("Animations"), QStringLiteral("Animations params"));
        QVERIFY(entry);
        entry->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(openedBox(QStringLiteral("configuration_animation")), 10000);
        QObject *bridge = MenusQML->anchorConfiguration;
        bool wireframe = false;
        RunConfigurationController(view, wireframe);
        QVERIFY(!view.timeReversed);
        for (const bool reversed : {true, false}) {
            bridge->setProperty("inv_time", reversed);
            RunConfigurationController(view, wireframe);
            QCOMPARE(view.timeReversed, reversed);
        }
        MenusQML->CloseAll();
    }
};

QTEST_MAIN(ScreenTableTest)
#include "test_screen_table.moc"
