// The command polls of the calculation tick on a real view built headless
// (offscreen platform, temporary HOME, no GL): each command word and the state
// change it makes on the view's members, the command written back, words that
// match nothing, and polls that do nothing while their box is not up.
#include "TestSupport.h"
#include "app/Basic.h"
#include "screens/ClassMenusQML.h"
#include "view/CommandPoll.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

int g_answer = QMessageBox::No; // answer of every question box
QStringList g_questions;        // texts of the question boxes shown
QStringList g_otherBoxes;       // texts of the other boxes shown
int answerBox(int kind, const QString &, const QString &text)
{
    if (kind == 3) {
        g_questions << text;
        return g_answer;
    }
    g_otherBoxes << text;
    return QMessageBox::Ok;
}

QString logText(const QString &dataDirectory)
{
    return QString::fromUtf8(testsupport::readFile(dataDirectory + "/orvalon3.log"));
}

} // namespace

class TestCommandPolls : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryHome> home;
    QOrvalon3View *view = nullptr;
    std::vector<QPointer<QWindow>>
        windows; // the screen manager may delete them (deferred) when it closes a box
    void deleteWindows()
    {
        for (const QPointer<QWindow> &window : windows)
            delete window.data();
        windows.clear();
    }

    // Gives a box a visible window and marks it shown.
    void raise(QmlBoxSlot &box)
    {
        if (!box.window) {
            windows.push_back(new QWindow);
            box.window = windows.back().data();
        }
        // The box width the overlay sync sets on every frame: the movements size boxes to it, and a
        // box of width 0 would slide out in a single step.
        MenusQML->boxWidth = 400;
        box.window->show();
        box.shown = true;
    }
    static void lower(QmlBoxSlot &box)
    {
        if (box.window)
            box.window->hide();
    }

    // Touch-menu state that the words change, as one map so that a row checks that nothing else moved.
    QVariantMap touchState() const
    {
        const ClassMenusQML &m = *MenusQML;
        return {
            {"loadConfigurationRequest", view->loadConfigurationRequest},
            {"exitRequested", m.exitRequested},
            {"touchMenuShown", m.touchMenuShown},
            {"fullMenuShown", m.fullMenuShown},
            {"hubShown", m.hubShown},
            {"observationPageShown", m.observationPageShown},
            {"searchBoxShown", m.searchBoxShown},
            {"presentationShown", m.presentationShown},
            {"lastOpened", m.lastOpened},
            {"figures", view->ConstellationsFigures},
            {"borders", view->ConstellationsBorders},
            {"drawings", view->ConstellationsDrawings},
            {"constellationsLanguage", view->ConstellationsLanguage},
            {"starsNamesLanguage", view->StarsNamesLanguage},
            {"planetsNames", view->PlanetsNames},
            {"deepSkyNames", view->NomsObjetsCielProfond},
            {"showComets", view->afficher_cometes},
            {"computeComets", view->calculer_cometes},
            {"showAsteroids", view->afficher_asteroides},
            {"computeAsteroids", view->calculer_asteroides},
            {"gradientSky", view->GradientSky},
            {"landscape", view->Landscape},
            {"raDecGrid", view->ShowRaDecGrid},
            {"azAltGrid", view->ShowAzAltGrid},
            {"orbits", view->AfficherOrbites},
            {"newsOnMap", view->NewsOnMap},
            {"nightModeFactor", view->nightModeFactor},
            {"vrPlanetarium", view->VirtualRealityPlanetarium},
            {"fieldOfView", view->FieldOfView},
            {"timeRate", view->timeRate},
            {"savedTimeRate", view->savedTimeRate},
            {"timeReversed", view->timeReversed},
            {"realTime", view->RealTime},
        };
    }
    void resetTouch()
    {
        ClassMenusQML &m = *MenusQML;
        view->ModeMenu = 8;
        view->LancerLeCours = false;
        view->loadConfigurationRequest = false;
        view->RealTime = false;
        view->timeReversed = false;
        view->timeRate = 64.0;
        view->savedTimeRate = 4096.0;
        view->Planetarium = true;
        view->FieldOfView = 0.3f;
        m.exitRequested = m.hubShown = m.observationPageShown = m.searchBoxShown = m.presentationShown =
            false;
        m.lastOpened.clear();
        raise(m.touchMenuFull);
        m.touchMenuShown = m.fullMenuShown = true;
    }

  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(answerBox);
        home = std::make_unique<testsupport::TemporaryHome>();
        view = new QOrvalon3View(QString(), QString());
        QVERIFY(MenusQML);
        view->openInBrowser = [](const QUrl &) {};
    }
    void cleanupTestCase()
    {
        delete view;
        view = nullptr;
        deleteWindows();
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    // The framework on a plain QObject: reading missing properties, clear first, clear on match, dispatch.
    void pollFramework()
    {
        QObject bridge;
        QCOMPARE(commandpoll::ReadText(&bridge, "commande"), QString());
        QCOMPARE(commandpoll::ReadText(nullptr, "commande"), QString());
        bridge.setProperty("commande", "Stop");
        QVERIFY(!commandpoll::ClearIfEquals(&bridge, "commande", "stop"));
        QCOMPARE(bridge.property("commande").toString(), QStringLiteral("Stop"));
        QVERIFY(commandpoll::ClearIfEquals(&bridge, "commande", "Stop"));
        QCOMPARE(bridge.property("commande").toString(), QString());

        bridge.setProperty("command", "play");
        QStringList ran;
        const QString text = commandpoll::TakeCommand(&bridge, "command");
        QCOMPARE(bridge.property("command").toString(), QString());
        const int matched = commandpoll::DispatchAll(
            text,
            {{"play", [&] { ran << "a"; }}, {"play ", [&] { ran << "b"; }}, {"play", [&] { ran << "c"; }}});
        QCOMPARE(matched, 2); // a match does not end the list
        QCOMPARE(ran, (QStringList{"a", "c"}));
        QVERIFY(commandpoll::Contains(QStringLiteral("Ok borders color"), "Ok "));
        QVERIFY(!commandpoll::Contains(QStringLiteral("ok borders color"), "Ok "));

        QWindow window;
        QVERIFY(!commandpoll::BoxIsPolled(&window, &bridge)); // hidden
        window.show();
        QVERIFY(commandpoll::BoxIsPolled(&window, &bridge));
        QVERIFY(!commandpoll::BoxIsPolled(&window, nullptr));
        QVERIFY(!commandpoll::BoxIsPolled(nullptr, &bridge));
    }

    // A command left in a property while its box is hidden (or has no window) waits there.
    void hiddenBoxesKeepTheirCommands()
    {
        ClassMenusQML &m = *MenusQML;
        const struct {
            const char *name;
            QmlBoxSlot *box;
            QObject *bridge;
            const char *property;
            const char *word;
            void (QOrvalon3View::*poll)();
        } rows[] = {
            {"star catalogue", &m.starCataloguePage, m.anchorConfiguration, "commande",
             "gaia_edr3_telechargement", &QOrvalon3View::PollStarCataloguePage},
            {"date page", &m.observationDatePage, m.anchorObservation, "commandeHD", "JourUp",
             &QOrvalon3View::PollObservationDatePage},
            {"message box", &m.messageBox, m.anchorBoite, "commande", "fontsize=30",
             &QOrvalon3View::PollHomeAndMessageBoxes},
            {"home box", &m.homeBox, m.anchorPresentation, "Selection", "planetarium",
             &QOrvalon3View::PollHomeAndMessageBoxes},
            {"ephemerides", &m.ephemeridesBox, m.anchorEphemerides, "Text", "calculerephemerides",
             &QOrvalon3View::PollEphemerides},
            {"ephemerides results", &m.ephemeridesResults, m.anchorEphemeridesResults, "commande", "copy",
             &QOrvalon3View::PollEphemerides},
            {"eyepiece editor", &m.eyepieceEditor, m.anchorOculaires, "fct", "def_others",
             &QOrvalon3View::PollEyepieceEditor},
            {"animation page", &m.animationPage, m.anchorConfiguration, "commande_animation", "Stop_Time",
             &QOrvalon3View::PollAnimationPage},
            {"maintenance page", &m.maintenancePage, m.anchorConfiguration, "commande", "Clear cache",
             &QOrvalon3View::PollMaintenancePage},
            {"font-size page", &m.fontSizesPage, m.anchorConfiguration, "commande", "Cancel ra color",
             &QOrvalon3View::PollFontPages},
        };
        m.fontsPageShown = false;
        const int fontSize = view->fonts_size;
        const double rate = view->timeRate;
        const std::size_t fields = view->EyepieceFields.size();
        for (const auto &row : rows) {
            for (bool withWindow : {false, true}) {
                if (withWindow) {
                    raise(*row.box);
                    lower(*row.box);
                }
                row.bridge->setProperty(row.property, QString::fromLatin1(row.word));
                g_questions.clear();
                (view->*row.poll)();
                QVERIFY2(row.bridge->property(row.property).toString() == QLatin1String(row.word), row.name);
                QVERIFY2(g_questions.isEmpty(), row.name);
                row.bridge->setProperty(row.property, QString());
            }
        }
        QCOMPARE(view->fonts_size, fontSize);
        QCOMPARE(view->timeRate, rate);
        QCOMPARE(view->EyepieceFields.size(), fields);
        QCOMPARE(view->modeSwitchRequest, 0);
    }

    // Every touch word: its change of state, nothing else, and "command" written back empty.
    void touchWords()
    {
        using Expect = std::function<void(QVariantMap &)>;
        const struct {
            const char *word;
            Expect expect;
        } rows[] = {
            {"load", [](QVariantMap &s) { s["loadConfigurationRequest"] = true; }},
            {"exit", [](QVariantMap &s) { s["exitRequested"] = true; }},
            {"back",
             [](QVariantMap &s) {
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
             }},
            {"dss",
             [](QVariantMap &s) {
                 s["lastOpened"] = "ShowDSSMenu";
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
             }},
            {"ephemerides",
             [](QVariantMap &s) {
                 // A box opened through the common opener closes the touch menus.
                 s["lastOpened"] = "ShowEphemeridesBox";
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
             }},
            {"eyefields",
             [](QVariantMap &s) {
                 s["lastOpened"] = "DisplayOculaires";
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
             }},
            {"consts", [](QVariantMap &s) { s["drawings"] = true; }}, // the cycle starts with the drawings
            {"constsn",
             [](QVariantMap &s) { s["constellationsLanguage"] = s["constellationsLanguage"].toInt() + 1; }},
            {"starsn", [](QVariantMap &s) { s["starsNamesLanguage"] = s["starsNamesLanguage"].toInt() + 1; }},
            {"planetsn", [](QVariantMap &s) { s["planetsNames"] = (s["planetsNames"].toInt() + 1) % 3; }},
            {"nebulaen", [](QVariantMap &s) { s["deepSkyNames"] = !s["deepSkyNames"].toBool(); }},
            {"cometsn",
             [](QVariantMap &s) {
                 s["showComets"] = !s["showComets"].toBool();
                 if (s["showComets"].toBool())
                     s["computeComets"] = true;
             }},
            {"asteroidsn",
             [](QVariantMap &s) {
                 s["showAsteroids"] = !s["showAsteroids"].toBool();
                 if (s["showAsteroids"].toBool())
                     s["computeAsteroids"] = true;
             }},
            {"day", [](QVariantMap &s) { s["gradientSky"] = !s["gradientSky"].toBool(); }},
            {"landscape", [](QVariantMap &s) { s["landscape"] = !s["landscape"].toBool(); }},
            {"coords", [](QVariantMap &s) { s["raDecGrid"] = true; }},
            {"orbits", [](QVariantMap &s) { s["orbits"] = !s["orbits"].toBool(); }},
            {"news2", [](QVariantMap &s) { s["newsOnMap"] = !s["newsOnMap"].toBool(); }},
            {"settings",
             [](QVariantMap &s) {
                 // A box opened through the common opener closes the touch menus.
                 s["hubShown"] = true;
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
                 s["lastOpened"] = QStringLiteral("ShowConfigurationMenu");
             }},
            {"location",
             [](QVariantMap &s) {
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
                 s["lastOpened"] = QStringLiteral("ShowObservationMenu");
             }},
            {"compass", [](QVariantMap &s) { s["vrPlanetarium"] = !s["vrPlanetarium"].toBool(); }},
            {"find",
             [](QVariantMap &s) {
                 // A box opened through the common opener closes the touch menus.
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
                 s["searchBoxShown"] = true;
                 s["lastOpened"] = QStringLiteral("ShowSearchMenu");
             }},
            {"presentation",
             [](QVariantMap &s) {
                 // The home box counts as shown once its document is ready.
                 s["presentationShown"] = true;
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
                 s["lastOpened"] = QStringLiteral("ShowPresentation");
             }},
            {"animations",
             [](QVariantMap &s) {
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
                 s["lastOpened"] = "ShowAnimationMenu";
             }},
            {"nightmode", [](QVariantMap &s) { s["nightModeFactor"] = 0.3f; }},
            {"help",
             [](QVariantMap &s) {
                 // A box opened through the common opener closes the touch menus.
                 s["lastOpened"] = QStringLiteral("ShowHelp");
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
             }},
            {"camera",
             [](QVariantMap &s) {
                 s["lastOpened"] = "DisplayVideoMode";
                 s["touchMenuShown"] = false;
                 s["fullMenuShown"] = false;
             }},
            {"zoom_1x", [](QVariantMap &s) { s["fieldOfView"] = 0.75f; }},
            {"play-",
             [](QVariantMap &s) {
                 s["timeRate"] = 32.0; // halved, and kept as the rate to resume
                 s["savedTimeRate"] = 32.0;
             }},
            {"stop",
             [](QVariantMap &s) {
                 s["timeRate"] = 1.0;
                 s["savedTimeRate"] = 64.0;
             }},
            {"play",
             [](QVariantMap &s) {
                 s["timeRate"] = 128.0; // doubled, and kept as the rate to resume
                 s["savedTimeRate"] = 128.0;
             }},
            {"reverse", [](QVariantMap &s) { s["timeReversed"] = true; }},
            {"realtime", [](QVariantMap &s) { s["realTime"] = true; }},
            // Words that match nothing: erased, nothing else happens.
            {"Stop", [](QVariantMap &) {}},
            {"stop ", [](QVariantMap &) {}},
            {"Realtime", [](QVariantMap &) {}},
        };
        QObject *bridge = MenusQML->anchorMenuAndroid;
        for (const auto &row : rows) {
            resetTouch();
            view->nightModeFactor = 1.0f;
            view->ShowRaDecGrid = view->ShowAzAltGrid = false;
            view->ConstellationsFigures = view->ConstellationsBorders = view->ConstellationsDrawings = false;
            QVariantMap expected = touchState();
            // "dss" and "eyefields" close every box (the touch menus with them).
            row.expect(expected);
            bridge->setProperty("command", QString::fromLatin1(row.word));
            view->HandleTouchMenuCommand();
            const QVariantMap actual = touchState();
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QVERIFY2(actual.value(it.key()) == it.value(),
                         qPrintable(QStringLiteral("\"%1\": %2 is %3, expected %4")
                                        .arg(row.word, it.key(), actual.value(it.key()).toString(),
                                             it.value().toString())));
            QVERIFY2(bridge->property("command").toString().isEmpty(), row.word);
        }
    }

    // "reverse" keeps the simulated date continuous: the new time base is the observing instant.
    void touchReverseRebases()
    {
        resetTouch();
        view->observationJd = 2460000.25;
        view->timeBaseJd = 0.0;
        MenusQML->anchorMenuAndroid->setProperty("command", "reverse");
        view->HandleTouchMenuCommand();
        QVERIFY(view->timeReversed);
        QCOMPARE_NEAR(view->timeBaseJd, 2460000.25, 64.0 * 5.0 / 86400000.0); // at most a few ms elapsed
        QCOMPARE_NEAR(view->timeBaseMs, double(view->elapsedClock.elapsed()), 50.0);
    }

    // Guards: layout 4 needs both bars up, a lesson or another layout keeps the command waiting.
    void touchGuards()
    {
        ClassMenusQML &m = *MenusQML;
        QObject *bridge = m.anchorMenuAndroid;
        resetTouch();
        view->ModeMenu = 4;
        raise(m.touchMenu1);
        m.compactMenuShown = true;
        lower(m.touchMenu2);
        m.secondaryMenuShown = true;
        bridge->setProperty("command", "exit");
        view->HandleTouchMenuCommand();
        QCOMPARE(bridge->property("command").toString(), QStringLiteral("exit"));
        QVERIFY(!m.exitRequested);
        raise(m.touchMenu2);
        view->HandleTouchMenuCommand();
        QVERIFY(m.exitRequested);
        QCOMPARE(bridge->property("command").toString(), QString());

        for (int layout : {1, 5, 7}) {
            resetTouch();
            view->ModeMenu = layout;
            bridge->setProperty("command", "exit");
            view->HandleTouchMenuCommand();
            QVERIFY(!m.exitRequested);
            QCOMPARE(bridge->property("command").toString(), QStringLiteral("exit"));
        }
        resetTouch();
        view->LancerLeCours = true;
        view->HandleTouchMenuCommand();
        QCOMPARE(bridge->property("command").toString(), QStringLiteral("exit"));
        view->LancerLeCours = false;
        m.touchMenuShown = false;
        view->HandleTouchMenuCommand();
        QCOMPARE(bridge->property("command").toString(), QStringLiteral("exit"));
        bridge->setProperty("command", QString());
    }

    // Date page: each word steps its field; the fields are written back; an empty command writes nothing.
    void datePage()
    {
        QObject *bridge = MenusQML->anchorObservation;
        QmlBoxSlot &page = MenusQML->observationDatePage;
        raise(page);
        view->FuseauHoraire = 1.0;
        view->Annee = 2024;
        view->Mois = 1;
        view->Jour = 31;
        view->Heure = 22;
        view->Minute = 15;
        view->Seconde = 7;
        view->forceRedraw = false;
        bridge->setProperty("commandeHD", "MoisUp");
        view->PollObservationDatePage();
        QCOMPARE(bridge->property("commandeHD").toString(), QString());
        QCOMPARE(view->Annee, 2024.0);
        QCOMPARE(view->Mois, 3.0);
        QCOMPARE(view->Jour, 2.0);
        QCOMPARE(bridge->property("currentIndexJour").toInt(), 2);
        QCOMPARE(bridge->property("currentIndexMois").toString(), QStringLiteral("March"));
        QCOMPARE(bridge->property("currentIndexAnnees").toString(), QStringLiteral("2024"));
        QCOMPARE(bridge->property("currentHou").toInt(), 22);
        QCOMPARE(bridge->property("currentMin").toInt(), 15);
        QCOMPARE(bridge->property("currentSec").toInt(), 7);
        QVERIFY(view->forceRedraw);
        // 2 March 2024 21:15:07 UT (Meeus 7: 2024 Mar 2.0 = JD 2460371.5).
        QCOMPARE_NEAR(view->observationJd, 2460371.5 + (21.0 + 15.0 / 60 + 7.0 / 3600) / 24.0, 1e-8);

        // Empty: nothing compared, nothing written.
        bridge->setProperty("currentIndexJour", -99); // a value no write of the poll gives
        view->PollObservationDatePage();
        QCOMPARE(bridge->property("currentIndexJour").toInt(), -99);

        // Hidden page: the command waits.
        lower(page);
        bridge->setProperty("commandeHD", "JourUp");
        view->PollObservationDatePage();
        QCOMPARE(bridge->property("commandeHD").toString(), QStringLiteral("JourUp"));
        QCOMPARE(view->Jour, 2.0);
        raise(page);
        view->PollObservationDatePage();
        QCOMPARE(view->Jour, 3.0);
        lower(page);
    }

    // Animation page: each word, the rate written to "animation_x", the word emptied; unknown words stay.
    void animationWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("shown"); // "animation_x" afterwards
        QTest::addColumn<bool>("served");
        QTest::newRow("Anim_-") << "Anim_-"
                                << "" << 500.0 << "500" << true;
        QTest::newRow("Anim_Stop") << "Anim_Stop"
                                   << "" << 1.0 << "1" << true;
        QTest::newRow("Anim_+") << "Anim_+"
                                << "" << 2000.0 << "2000" << true;
        QTest::newRow("Stop_Time") << "Stop_Time"
                                   << "" << 0.0 << "0" << true;
        QTest::newRow("Invert_Play") << "Invert_Play"
                                     << "" << 1000.0 << "" << true;
        QTest::newRow("Set 3600") << "Set"
                                  << "3600" << 3600.0 << "3600" << true;
        QTest::newRow("Set abc") << "Set"
                                 << "abc" << 0.0 << "abc" << true;
        QTest::newRow("Set 0.5") << "Set"
                                 << "0.5" << 0.5 << "0.5" << true;
        QTest::newRow("unknown stays") << "anim_stop"
                                       << "" << 1000.0 << "" << false;
    }
    void animationWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(double, rate);
        QFETCH(QString, shown);
        QFETCH(bool, served);
        QObject *bridge = MenusQML->anchorConfiguration;
        raise(MenusQML->animationPage);
        view->timeRate = 1000.0;
        view->savedTimeRate = 4096.0;
        view->timeReversed = false;
        view->observationJd = 2460000.5;
        view->timeBaseJd = 0.0;
        bridge->setProperty("mouse", 0.0);
        bridge->setProperty("animation_x", typed);
        bridge->setProperty("commande_animation", word);
        view->PollAnimationPage();
        QCOMPARE(view->timeRate, rate);
        QCOMPARE(bridge->property("animation_x").toString(), shown);
        QCOMPARE(bridge->property("commande_animation").toString(), served ? QString() : word);
        QVERIFY(!view->timeReversed);
        if (served)
            QCOMPARE_NEAR(view->timeBaseJd, 2460000.5, 1e-6); // rebased at the observing instant
        else
            QCOMPARE(view->timeBaseJd, 0.0);
        bridge->setProperty("commande_animation", QString());
        lower(MenusQML->animationPage);
    }

    void animationPageGuardAndGesture()
    {
        QObject *bridge = MenusQML->anchorConfiguration;
        lower(MenusQML->animationPage);
        view->timeRate = 1000.0;
        bridge->setProperty("commande_animation", "Stop_Time");
        view->PollAnimationPage();
        QCOMPARE(view->timeRate, 1000.0);
        QCOMPARE(bridge->property("commande_animation").toString(), QStringLiteral("Stop_Time"));
        bridge->setProperty("commande_animation", QString());
        raise(MenusQML->animationPage);
        bridge->setProperty("mouse", -100.0); // back arrow: the page slides out, the value is consumed
        view->PollAnimationPage();
        QCOMPARE(bridge->property("mouse").toDouble(), 0.0);
        QCOMPARE(MenusQML->slideVelocity, -MenusQML->slideSpeed);
        MenusQML->slideVelocity = 0;
    }

    // Star-catalogue page: No leaves "commande" empty and changes nothing; Yes without the modules in
    // the online list logs the error and installs nothing; a hidden page keeps the command.
    void starCataloguePage()
    {
        QObject *bridge = MenusQML->anchorConfiguration;
        QmlBoxSlot &page = MenusQML->starCataloguePage;
        lower(page);
        bridge->setProperty("commande", "gaia_edr3_telechargement");
        g_questions.clear();
        view->PollStarCataloguePage();
        QCOMPARE(bridge->property("commande").toString(), QStringLiteral("gaia_edr3_telechargement"));
        QVERIFY(g_questions.isEmpty());

        raise(page);
        view->GaiaPartie2 = false;
        g_answer = QMessageBox::No;
        view->PollStarCataloguePage();
        QCOMPARE(bridge->property("commande").toString(), QString());
        QCOMPARE(g_questions.size(), 1);
        QVERIFY(g_questions[0].startsWith("The Gaia EDR3 catalogue level 2 is not installed"));
        QVERIFY(!view->GaiaPartie2);

        g_answer = QMessageBox::Yes;
        bridge->setProperty("commande", "gaia_edr3_telechargement");
        view->PollStarCataloguePage();
        QVERIFY(!view->GaiaPartie2);
        QVERIFY(logText(home->dataDirectory())
                    .contains("ERROR: Can't find the Gaia EDR3 modules in the online modules list !"));
        g_answer = QMessageBox::No;

        bridge->setProperty("commande", "gaia_edr3_telechargement ");
        g_questions.clear();
        view->PollStarCataloguePage();
        QVERIFY(g_questions.isEmpty());
        QCOMPARE(bridge->property("commande").toString(), QStringLiteral("gaia_edr3_telechargement "));
        bridge->setProperty("commande", QString());
        lower(page);
    }

    void displayPages()
    {
        QObject *bridge = MenusQML->anchorConfiguration;
        bridge->setProperty("screen_luminosity", 1.25);
        MenusQML->pageSettings->insert(QStringLiteral("ombres_portees"), false);
        MenusQML->pageSettings->insert(QStringLiteral("ombre_nuages"), false);
        view->screen_luminosity = 2.0f;
        view->CastShadows = view->CloudShadows = true;
        view->Poll3DDisplayPage();
        QCOMPARE(view->screen_luminosity, 2.0f);
        QVERIFY(view->CastShadows && view->CloudShadows);
        raise(MenusQML->display3DPage);
        view->Poll3DDisplayPage();
        QCOMPARE(view->screen_luminosity, 1.25f);
        QVERIFY(!view->CastShadows);
        QVERIFY(view->CloudShadows);
        raise(MenusQML->planetsDisplayPage);
        view->Poll3DDisplayPage();
        QVERIFY(!view->CloudShadows);
        QCOMPARE(bridge->property("screen_luminosity").toDouble(), 1.25); // values are never written back
        lower(MenusQML->display3DPage);
        lower(MenusQML->planetsDisplayPage);
    }
    // Eyepiece editor: select within the tab, add, modify, delete, list refresh, drawn field.
    void eyepieceEditor()
    {
        QObject *b = MenusQML->anchorOculaires;
        QmlBoxSlot &editor = MenusQML->eyepieceEditor;
        DefEyepieceField a, camera, c;
        a.eyepieceDescription = "A";
        a.eyepieceFocalLength = 25;
        camera.ccdDescription = "B";
        camera.ccdWidth = 1.5f;
        c.eyepieceDescription = "C";
        c.eyepieceFocalLength = 10;
        c.apparentField = 68;
        view->EyepieceFields = {a, camera, c};
        view->eyepieceSelected = -1;
        view->eyepieceListTab = -1;
        view->shownEyepieceField = -1;

        // Hidden editor: nothing is read.
        lower(editor);
        b->setProperty("fct", "delete");
        b->setProperty("onglet", 1);
        b->setProperty("select", -1);
        view->PollEyepieceEditor();
        QCOMPARE(b->property("fct").toString(), QStringLiteral("delete"));

        raise(editor);
        // "delete" without a selection does nothing; the first visible tick refreshes the list.
        view->PollEyepieceEditor();
        QCOMPARE(b->property("fct").toString(), QString());
        QCOMPARE(view->EyepieceFields.size(), std::size_t(3));
        QCOMPARE(b->property("liste_oculaires").toStringList(), (QStringList{"A", "C"}));
        // Same tab, no change: no refresh.
        b->setProperty("liste_oculaires", QStringList{"unchanged"});
        view->PollEyepieceEditor();
        QCOMPARE(b->property("liste_oculaires").toStringList(), QStringList{"unchanged"});

        // "select" 1 on tab 1 is C, the second eyepiece, at position 2.
        b->setProperty("select", 1);
        view->PollEyepieceEditor();
        QCOMPARE(b->property("select").toString(), QStringLiteral("-1"));
        QCOMPARE(b->property("eyespieces_description").toString(), QStringLiteral("C"));
        QCOMPARE(b->property("apparent_field").toFloat(), 68.0f);
        QCOMPARE(view->eyepieceSelected, 2);

        // "map" twice draws the selected field, then removes it.
        b->setProperty("fct", "map");
        view->PollEyepieceEditor();
        QCOMPARE(view->shownEyepieceField, 2);
        b->setProperty("fct", "map");
        view->PollEyepieceEditor();
        QCOMPARE(view->shownEyepieceField, -1);

        // "modif_ccd" on the selected eyepiece writes the camera fields into it.
        b->setProperty("ccd_description", "D");
        b->setProperty("ccd_width", 2.0);
        b->setProperty("ccd_height", 1.0);
        b->setProperty("currentIndexMount", 1);
        b->setProperty("fct", "modif_ccd");
        view->PollEyepieceEditor();
        QCOMPARE(view->EyepieceFields[2].ccdDescription, QStringLiteral("D"));
        QCOMPARE(view->EyepieceFields[2].eyepieceDescription, QStringLiteral("C"));
        QCOMPARE(view->EyepieceFields[2].ccdMount, 1);
        QCOMPARE(view->eyepieceSelected, -1);

        // Tab switch refreshes once; "def_others" appends; "delete" after a select removes and refreshes.
        b->setProperty("onglet", 2);
        view->PollEyepieceEditor();
        QCOMPARE(b->property("liste_oculaires").toStringList(), (QStringList{"B", "D"}));
        b->setProperty("onglet", 3);
        b->setProperty("others_description", "Finder");
        b->setProperty("others_diam", 5.5);
        b->setProperty("fct", "def_others");
        view->PollEyepieceEditor();
        QCOMPARE(view->EyepieceFields.size(), std::size_t(4));
        QCOMPARE(view->EyepieceFields[3].othersDiameter, 5.5f);
        QCOMPARE(b->property("liste_oculaires").toStringList(), QStringList{"Finder"});
        b->setProperty("onglet", 2);
        b->setProperty("select", 0);
        view->PollEyepieceEditor();
        QCOMPARE(view->eyepieceSelected, 1);
        // "delete" comes with the list's current index (the screen sends both); the choice above is
        // not what it acts on: with no current entry nothing goes.
        b->setProperty("select", -1);
        b->setProperty("fct", "delete");
        view->PollEyepieceEditor();
        QCOMPARE(view->EyepieceFields.size(), std::size_t(4));
        b->setProperty("select", 0);
        b->setProperty("fct", "delete");
        view->PollEyepieceEditor();
        QCOMPARE(view->EyepieceFields.size(), std::size_t(3));
        QCOMPARE(view->EyepieceFields[1].eyepieceDescription, QStringLiteral("C"));
        QCOMPARE(b->property("liste_oculaires").toStringList(), QStringList{"D"});

        // A choice made in one tab is dropped with the tab: Ok of the camera form then changes nothing
        // of the eyepiece chosen before.
        b->setProperty("onglet", 1);
        b->setProperty("select", 0);
        view->PollEyepieceEditor();
        QCOMPARE(view->eyepieceSelected, 0);
        b->setProperty("onglet", 2);
        b->setProperty("ccd_description", "Camera");
        b->setProperty("fct", "modif_ccd");
        view->PollEyepieceEditor();
        QCOMPARE(view->eyepieceSelected, -1);
        QCOMPARE(view->EyepieceFields[0].ccdDescription, QString());
        QCOMPARE(b->property("liste_oculaires").toStringList(), QStringList{"D"});
        lower(editor);
    }

    // Deleting an entry keeps the field drawn on the sky on the same entry (or on none when that
    // entry went), so that the drawing never reads another entry or past the end of the list.
    void eyepieceDeleteKeepsDrawnField_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("drawnAfter");
        QTest::addColumn<QString>("drawnName"); // the entry drawn afterwards, empty for none
        QTest::newRow("the drawn entry") << 2 << 2 << -1 << "";
        QTest::newRow("an entry before it") << 3 << 1 << 2 << "D";
        QTest::newRow("an entry after it") << 0 << 2 << 0 << "A";
        QTest::newRow("nothing drawn") << -1 << 0 << -1 << "";
        QTest::newRow("the last entry, drawn") << 3 << 3 << -1 << "";
    }
    void eyepieceDeleteKeepsDrawnField()
    {
        QFETCH(int, drawn);
        QFETCH(int, deleted);
        QFETCH(int, drawnAfter);
        QFETCH(QString, drawnName);
        QObject *b = MenusQML->anchorOculaires;
        QmlBoxSlot &editor = MenusQML->eyepieceEditor;
        view->EyepieceFields.clear();
        for (const char *name : {"A", "B", "C", "D"}) {
            DefEyepieceField f;
            f.eyepieceDescription = QString::fromLatin1(name);
            f.eyepieceFocalLength = 20;
            f.telescopeFocalLength = 1000;
            f.apparentField = 50;
            view->EyepieceFields.push_back(f);
        }
        view->eyepieceSelected = -1;
        view->eyepieceListTab = -1;
        view->shownEyepieceField = drawn;
        raise(editor);
        b->setProperty("onglet", 1);
        b->setProperty("select", deleted);
        b->setProperty("fct", "delete");
        view->PollEyepieceEditor();
        QCOMPARE(view->EyepieceFields.size(), std::size_t(3));
        QCOMPARE(view->shownEyepieceField, drawnAfter);
        // The celestial-sphere pass reads the same index.
        QCOMPARE(view->selectedEyepiece, drawnAfter);
        if (drawnAfter >= 0)
            QCOMPARE(view->EyepieceFields[std::size_t(drawnAfter)].eyepieceDescription, drawnName);
        view->shownEyepieceField = -1;
        lower(editor);
    }

    // Home box: tiles leave the box ("Selection" becomes "quit", then empty in the same poll) and store
    // a pending action served in the same call; "fontsize=". "tonight" is tested on the running program
    // with the home box's tile (app_gltest_home_screens), since it waits for the box's own search.
    void homeBox_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("selectionAfter");
        QTest::addColumn<int>("modeSwitch");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("left");
        QTest::newRow("ephemerides") << "ephemerides"
                                     << "" << 0 << "ShowEphemerides" << true;
        QTest::newRow("risesandsets") << "risesandsets"
                                      << "" << 0 << "ShowRiseSets" << true;
        QTest::newRow("definitions") << "definitions"
                                     << "" << 0 << "ShowBox" << true;
        QTest::newRow("planetarium") << "planetarium"
                                     << "" << 1 << "" << true;
        QTest::newRow("navigation3D") << "navigation3D"
                                      << "" << 2 << "" << true;
        QTest::newRow("learning, module not installable") << "learning"
                                                          << "" << 0 << "" << true;
        QTest::newRow("quit") << "quit"
                              << "" << 0 << "" << true;
        QTest::newRow("back") << "back"
                              << "" << 0 << "" << false;
        QTest::newRow("unknown") << "Planetarium"
                                 << "Planetarium" << 0 << "" << false;
    }
    void homeBox()
    {
        QFETCH(QString, word);
        QFETCH(QString, selectionAfter);
        QFETCH(int, modeSwitch);
        QFETCH(QString, opened);
        QFETCH(bool, left);
        QObject *b = MenusQML->anchorPresentation;
        raise(MenusQML->homeBox);
        MenusQML->presentationShown = MenusQML->boxShown = true;
        MenusQML->lastOpened.clear();
        view->modeSwitchRequest = 0;
        view->InformationBoxWidth = 20;
        b->setProperty("showPresentation", view->showPresentation);
        b->setProperty("Selection", word);
        view->PollHomeAndMessageBoxes();
        QCOMPARE(b->property("Selection").toString(), selectionAfter);
        QCOMPARE(view->modeSwitchRequest, modeSwitch);
        // The month's events open their box when the search off the GUI thread has given them.
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->lastOpened, opened, 120000);
        QCOMPARE(view->PendingHomeAction, 0);
        QCOMPARE(MenusQML->presentationShown, !left);
        if (opened == "ShowBox")
            QCOMPARE(view->InformationBoxWidth, 600); // a width below 30 is reset before the box opens
        b->setProperty("Selection", QString());
        lower(MenusQML->homeBox);
    }

    void homeBoxFontSize()
    {
        QObject *b = MenusQML->anchorPresentation;
        raise(MenusQML->homeBox);
        b->setProperty("showPresentation", view->showPresentation);

        const QString ini = home->dataDirectory() + "/orvalon3.ini";
        b->setProperty("commande", "fontsize=18");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(view->fonts_size, 18);
        QCOMPARE(b->property("commande").toString(), QString());
        QVERIFY(QString::fromUtf8(testsupport::readFile(ini)).contains("fonts size=18"));
        // A request without a number keeps the size; a size out of range is brought within 10 to 20,
        // the range of the box's buttons.
        b->setProperty("commande", "fontsize=x");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(view->fonts_size, 18);
        b->setProperty("commande", "fontsize=500");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(view->fonts_size, 20);
        b->setProperty("commande", "fontsize=0");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(view->fonts_size, 10);

        // Ticking the start-up check box writes the settings file in the same tick.
        view->showPresentation = true;
        QFile::remove(ini);
        b->setProperty("showPresentation", false);
        view->PollHomeAndMessageBoxes();
        QVERIFY(!view->showPresentation);
        QVERIFY(QFile::exists(ini));
        lower(MenusQML->homeBox);
        view->fonts_size = 16;
    }

    // Message box: "fontsize=", an unknown lesson number empties the command, the resize handle.
    void messageBox()
    {
        QObject *b = MenusQML->anchorBoite;
        raise(MenusQML->messageBox);
        view->LessonsList.clear();
        b->setProperty("commande", "linkorvalon7");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(b->property("commande").toString(), QString());
        QVERIFY(!view->LancerLeCours);
        b->setProperty("mouseDeltaX", 500);
        view->PollHomeAndMessageBoxes();
        QCOMPARE(view->InformationBoxWidth, 510 - view->window()->x());
        QCOMPARE(MenusQML->informationBoxWidth, view->InformationBoxWidth);
        // A handle dragged over the main window's left edge leaves the narrowest box.
        b->setProperty("mouseDeltaX", view->window()->x() - 300);
        view->PollHomeAndMessageBoxes();
        QCOMPARE(view->InformationBoxWidth, 100);
        b->setProperty("mouseDeltaX", 0);
        lower(MenusQML->messageBox);
        b->setProperty("commande", "fontsize=12");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(b->property("commande").toString(), QStringLiteral("fontsize=12"));
        b->setProperty("commande", QString());
    }

    // Message box lesson links: the last list entry with that number names the page file; a missing
    // file shows the critical box and leaves no course running; a loaded one starts the course.
    void messageBoxLessons()
    {
        QObject *b = MenusQML->anchorBoite;
        raise(MenusQML->messageBox);
        DefLessonEntry seven;
        seven.titleEn = "Seven";
        seven.link = 7;
        DefLessonEntry other = seven;
        other.link = 3;
        view->LessonsList = {seven, other, seven};
        const QString page = home->dataDirectory() + "/learning/learning2.html";
        QFile::remove(page);
        g_otherBoxes.clear();
        b->setProperty("commande", "linkorvalon7");
        view->PollHomeAndMessageBoxes();
        QCOMPARE(b->property("commande").toString(), QString());
        QCOMPARE(g_otherBoxes, QStringList{"Unable to load " + page});
        QVERIFY(!view->LancerLeCours);
        QVERIFY(!MenusQML->lessonRunning);

        QVERIFY(testsupport::writeFile(page, "[ELEMENT_0]\ntext_en=Look up\n"));
        view->lessonStep = 4;
        view->Annee = 2031;
        b->setProperty("commande", "linkorvalon7");
        view->PollHomeAndMessageBoxes();
        QVERIFY(view->LancerLeCours);
        QVERIFY(MenusQML->lessonRunning);
        QCOMPARE(view->lessonStep, 0);
        QCOMPARE(view->savedViewState[2], 2031.0);
        QCOMPARE(view->LessonSteps.size(), std::size_t(1));
        view->LancerLeCours = false;
        MenusQML->lessonRunning = false;
        view->LessonsList.clear();
        lower(MenusQML->messageBox);
    }

    // Ephemerides: the month asked for; the results box "copy" writes the page.
    void ephemerides()
    {
        QObject *b = MenusQML->anchorEphemerides;
        raise(MenusQML->ephemeridesBox);
        b->setProperty("currentAnnee", 2024);
        b->setProperty("currentIndexMois", 11);
        b->setProperty("Text", "calculerephemerides");
        MenusQML->lastOpened.clear();
        view->PollEphemerides();
        QCOMPARE(b->property("Text").toString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->lastOpened, QStringLiteral("ShowEphemerides"), 120000);
        // The events of December 2024 (its full Moon on the 15th) became the list the results box copies.
        QVERIFY2(view->eventsHtml.contains(QLatin1String("Full Moon")), qPrintable(view->eventsHtml));
        QVERIFY(!MenusQML->ephemeridesBox.shown);
        lower(MenusQML->ephemeridesBox);

        QObject *r = MenusQML->anchorEphemeridesResults;
        raise(MenusQML->ephemeridesResults);
        QUrl opened;
        view->openInBrowser = [&](const QUrl &url) { opened = url; };
        view->eventsHtml = "<date>1 Dec<br>Full Moon";
        QDir().mkpath(home->dataDirectory() + "/html");
        // An events page template that holds nothing but the lines.
        QVERIFY(testsupport::writeFile(home->dataDirectory() + "/html/en/ephemerides.html", "TEXTE"));
        r->setProperty("commande", "copy");
        view->PollEphemerides();
        QCOMPARE(r->property("commande").toString(), QString());
        const QString page = home->dataDirectory() + "/html/index.html";
        QCOMPARE(opened, QUrl::fromLocalFile(page));
        QCOMPARE(QString::fromUtf8(testsupport::readFile(page)),
                 QStringLiteral("<br><date>1 Dec<br>Full Moon<br>"));
        view->openInBrowser = [](const QUrl &) {};

        // A line with a day and a body: the observing instant jumps there, the animation and real time
        // stop, and the body (5, Jupiter) becomes the selected object; the lock is left alone. JD 2460000.75
        // is 2023 February 25, 06:00 UT (JD 2460000.0 = 2023 Feb 24 12:00 UT); with the offset +2 h the local
        // time is 08:00.
        view->FuseauHoraire = 2.0;
        view->animationRunning = true;
        view->RealTime = true;
        view->lockedFollow = false;
        view->locked.index = -1;
        view->selected.index = -1;
        view->selected.kind = TYPE_NONE;
        r->setProperty("element", "<JJ=2460000.75 Planet=5>Jupiter");
        view->PollEphemerides();
        QCOMPARE(r->property("element").toString(), QString());
        QCOMPARE(view->observationJd, 2460000.75);
        QVERIFY(!view->animationRunning);
        QVERIFY(!view->RealTime);
        QCOMPARE(view->Annee, 2023.0);
        QCOMPARE(view->Mois, 2.0);
        QCOMPARE(view->Jour, 25.0);
        QCOMPARE(view->Heure, 8.0);
        QCOMPARE(view->Minute, 0.0);
        QCOMPARE(view->selected.index, qint64(5));
        QCOMPARE(view->selected.kind, TYPE_BODY);
        QVERIFY(!view->lockedFollow);
        QCOMPARE(view->locked.index, qint64(-1));
        // A body above 10 selects nothing, the date still changes.
        r->setProperty("element", "<JJ=2460001.75 Planet=12>");
        view->PollEphemerides();
        QCOMPARE(view->Jour, 26.0);
        QCOMPARE(view->selected.index, qint64(5));

        // A line without a blank before ">" is only cleared.
        view->observationJd = 1.0;
        r->setProperty("element", "<JJ=2460500.5>Full Moon");
        view->PollEphemerides();
        QCOMPARE(r->property("element").toString(), QString());
        QCOMPARE(view->observationJd, 1.0);
        lower(MenusQML->ephemeridesResults);
    }

    // Fonts pages: "colors default 2" on a hidden but open fonts page, "Ok " and "Cancel ".
    void fontPages()
    {
        QObject *b = MenusQML->anchorConfiguration;
        raise(MenusQML->fontsPage);
        lower(MenusQML->fontsPage); // no visibility test: its open flag is enough
        MenusQML->fontsPageShown = true;
        b->setProperty("commande", "colors default 2");
        view->PollFontPages();
        QCOMPARE(b->property("commande").toString(), QString());
        QCOMPARE(view->LabelStyles[LABEL_CONSTELLATIONS_NAMES].size, 14);
        QCOMPARE(view->LabelStyles[LABEL_COMETS_NAMES].font, 1);
        QCOMPARE(view->LabelStyles[LABEL_SATELLITES_NAMES].size, 11);

        b->setProperty("commande", "exoplanets color");
        view->PollFontPages();
        QCOMPARE(MenusQML->lastOpened, QStringLiteral("DisplayFontsOptions2"));
        QCOMPARE(MenusQML->lastOpenedArgs,
                 (QVariantList{"exoplanets color", 2, 10, QStringLiteral("#64BE00")}));
        MenusQML->fontsPageShown = false;

        raise(MenusQML->fontSizesPage);
        MenusQML->fontSizesPageShown = true;
        b->setProperty("commande", "Ok borders color");
        b->setProperty("currentFont", 1);
        b->setProperty("currentSizeFont", 14);
        view->PollFontPages();
        QCOMPARE(view->LabelStyles[LABEL_BORDERS].font, 2);
        QCOMPARE(view->LabelStyles[LABEL_BORDERS].size, 14);
        QCOMPARE(b->property("commande").toString(), QString());
        QVERIFY(!MenusQML->fontSizesPageShown);
        QCOMPARE(MenusQML->lastOpened, QStringLiteral("DisplayFontsOptions"));

        // The reopened fonts page would take the shared "commande" first (clear first): the screens
        // close it while the font-size page is up.
        MenusQML->fontsPageShown = false;
        raise(MenusQML->fontSizesPage); // the reopened fonts page closed it: shown again
        b->setProperty("commande", "Cancel deep sky color");
        MenusQML->lastOpened.clear();
        view->PollFontPages();
        QCOMPARE(b->property("commande").toString(), QString());
        QCOMPARE(MenusQML->lastOpened, QStringLiteral("DisplayFontsOptions"));

        // Colour dialog: opened on the page's colour; cancelled, "commande" keeps the bare class word;
        // accepted, the class takes the colour and the font-size page opens again with it.
        MenusQML->fontsPageShown = false;
        raise(MenusQML->fontSizesPage); // closed again by the reopened fonts page
        QColor offered;
        view->chooseColor = [&](const QColor &initial) {
            offered = initial;
            return QColor();
        };
        b->setProperty("currentColorFont", "#76575E");
        b->setProperty("commande", "changecolorcolor deep sky color");
        const quint32 before = view->LabelStyles[LABEL_DEEP_SKY_NAMES].color;
        view->PollFontPages();
        QCOMPARE(offered, QColor(0x76, 0x57, 0x5E));
        QCOMPARE(b->property("commande").toString(), QStringLiteral("deep sky color"));
        QCOMPARE(view->LabelStyles[LABEL_DEEP_SKY_NAMES].color, before);
        QCOMPARE(MenusQML->slideVelocity, -MenusQML->slideSpeed);
        view->chooseColor = [](const QColor &) { return QColor(0x12, 0x34, 0x56); };
        b->setProperty("commande", "changecolorcolor status bar color");
        MenusQML->anchorInformationsSups->setProperty("Couleur", QVariant());
        view->PollFontPages();
        QCOMPARE(view->LabelStyles[LABEL_STATUS_BAR].color, PackedColor(0x12, 0x34, 0x56));
        QCOMPARE(MenusQML->lastOpenedArgs,
                 (QVariantList{"status bar color", 0, 14, QStringLiteral("#123456")}));
        QCOMPARE(MenusQML->anchorInformationsSups->property("Couleur").toString(), QStringLiteral("#123456"));
        view->chooseColor = nullptr;
        b->setProperty("commande", QString());
        MenusQML->fontsPageShown = false;
        lower(MenusQML->fontSizesPage);
    }

    // The label font editor: a colour chosen and then "Cancel " gives the class the colour it had when
    // the editor opened (two colours chosen in a row included); "Ok " keeps the chosen one.
    void fontEditorCancel()
    {
        QObject *b = MenusQML->anchorConfiguration;
        raise(MenusQML->fontsPage);
        MenusQML->fontsPageShown = true;
        b->setProperty("commande", "ecliptic color");
        view->PollFontPages(); // the fonts page opens the editor for the ecliptic
        MenusQML->fontsPageShown = false;
        lower(MenusQML->fontsPage);
        // The fonts page (closed while the editor is up) must not take the editor's words.
        const auto pollEditor = [this] {
            MenusQML->fontsPageShown = false;
            view->PollFontPages();
        };
        const quint32 atOpen = view->LabelStyles[LABEL_ECLIPTIC].color;
        raise(MenusQML->fontSizesPage);
        MenusQML->fontSizesPageShown = true;
        for (const QColor &chosen : {QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60)}) {
            view->chooseColor = [chosen](const QColor &) { return chosen; };
            b->setProperty("commande", "changecolorcolor ecliptic color");
            pollEditor();
            QCOMPARE(view->LabelStyles[LABEL_ECLIPTIC].color,
                     PackedColor(quint32(chosen.red()), quint32(chosen.green()), quint32(chosen.blue())));
        }
        b->setProperty("commande", "Cancel ecliptic color");
        pollEditor();
        QCOMPARE(view->LabelStyles[LABEL_ECLIPTIC].color, atOpen);

        // Chosen, then "Ok ": the colour stays, and a later "Cancel " restores nothing older. "Cancel "
        // closed the editor: it is opened again.
        raise(MenusQML->fontSizesPage);
        MenusQML->fontSizesPageShown = true;
        view->chooseColor = [](const QColor &) { return QColor(0x70, 0x80, 0x90); };
        b->setProperty("commande", "changecolorcolor ecliptic color");
        pollEditor();
        b->setProperty("commande", "Ok ecliptic color");
        pollEditor();
        QCOMPARE(view->LabelStyles[LABEL_ECLIPTIC].color, PackedColor(0x70, 0x80, 0x90));
        MenusQML->fontSizesPageShown = true;
        b->setProperty("commande", "Cancel ecliptic color");
        pollEditor();
        QCOMPARE(view->LabelStyles[LABEL_ECLIPTIC].color, PackedColor(0x70, 0x80, 0x90));
        view->chooseColor = nullptr;
        b->setProperty("commande", QString());
        MenusQML->fontsPageShown = false;
        MenusQML->fontSizesPageShown = false;
        lower(MenusQML->fontSizesPage);
    }

    // Maintenance: "Clear cache" sums the cache patterns (3 MB), removes them on Yes and keeps the rest.
    void maintenanceClearCache()
    {
        const QString cache = home->dataDirectory() + "/cache";
        QVERIFY(testsupport::writeFile(cache + "/a.jpg", QByteArray(2 * 1048576, 'x')));
        QVERIFY(testsupport::writeFile(cache + "/sub/b.png", QByteArray(3 * 524288, 'x')));
        QVERIFY(testsupport::writeFile(cache + "/notes.txt", "keep"));
        QObject *b = MenusQML->anchorConfiguration;
        raise(MenusQML->maintenancePage);
        g_questions.clear();
        g_answer = QMessageBox::No;
        b->setProperty("commande", "Clear cache");
        view->PollMaintenancePage();
        QCOMPARE(b->property("commande").toString(), QString());
        QCOMPARE(g_questions, QStringList{"You'll delete all cache data (3 MB used). Are you sure ?"});
        QVERIFY(QFile::exists(cache + "/a.jpg"));
        g_answer = QMessageBox::Yes;
        b->setProperty("commande", "Clear cache");
        view->PollMaintenancePage();
        QVERIFY(!QFile::exists(cache + "/a.jpg"));
        QVERIFY(!QFile::exists(cache + "/sub/b.png"));
        QVERIFY(QDir(cache + "/sub").exists());
        QVERIFY(QFile::exists(cache + "/notes.txt"));
        g_answer = QMessageBox::No;
        lower(MenusQML->maintenancePage);
        b->setProperty("commande", "Clear cache");
        g_questions.clear();
        view->PollMaintenancePage();
        QVERIFY(g_questions.isEmpty());
        b->setProperty("commande", QString());
    }

    // Uninstall: when the maintenance program does not start nothing is removed and the failure is
    // reported; when it starts the data folder goes and the program stops.
    void maintenanceUninstall()
    {
        const QString data = home->dataDirectory();
        QObject *b = MenusQML->anchorConfiguration;
        raise(MenusQML->maintenancePage);
        QString started;
        view->startDetachedProgram = [&](const QString &program) {
            started = program;
            return false;
        };
        g_answer = QMessageBox::Yes;
        g_otherBoxes.clear();
        b->setProperty("commande", "Uninstall Orvalon");
        view->PollMaintenancePage();
        QVERIFY(started.endsWith("/MaintenanceTool"));
        QVERIFY(QDir(data).exists());
        QVERIFY(!view->closing);
        QCOMPARE(g_otherBoxes.size(), 1);
        QVERIFY(g_otherBoxes[0].startsWith("ERROR: Can't start the maintenance program"));

        view->startDetachedProgram = [&](const QString &) { return true; };
        b->setProperty("commande", "Uninstall Orvalon");
        view->PollMaintenancePage();
        QVERIFY(!QDir(data).exists());
        QVERIFY(view->closing);
        g_answer = QMessageBox::No;
        // The stop released the screen manager; the next test gets a fresh one.
        view->closing = false;
        view->QuittingApplication = false;
        MenusQML = new ClassMenusQML(view->viewEngine);
        deleteWindows();
    }

    // Reset: the settings file goes and nothing writes it again on the way out.
    void maintenanceResetIsLast()
    {
        const QString ini = home->dataDirectory() + "/orvalon3.ini";
        QDir().mkpath(home->dataDirectory());
        view->WriteSettingsNow();
        QVERIFY(QFile::exists(ini));
        QObject *b = MenusQML->anchorConfiguration;
        raise(MenusQML->maintenancePage);
        g_answer = QMessageBox::Yes;
        g_otherBoxes.clear();
        b->setProperty("commande", "Reset all parameters");
        view->PollMaintenancePage();
        QCOMPARE(g_otherBoxes,
                 QStringList{"Orvalon will stop to reset all parameters. Please restart it afterwards..."});
        QVERIFY(!QFile::exists(ini));
        QVERIFY(view->closing);
        delete view;
        view = nullptr;
        QVERIFY(!QFile::exists(ini));
        g_answer = QMessageBox::No;
    }
};

QTEST_MAIN(TestCommandPolls)
#include "test_command_polls.moc"
