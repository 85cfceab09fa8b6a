// The calculation tick on a real view (temporary home, no display): a complete
// tick and its luminosity, an invalid journey target cancelled after one line,
// the follow-step error of an invalid lock written once, the presentation-box
// save written once, the step animation, and the selection-list rebuild.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QFile>
#include <QtTest>

namespace
{

int noBox(int, const QString &, const QString &)
{
    return 0;
}

// Lines of the debug output that contain a text, while the capture is installed.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_lines << text;
    if (g_previous)
        g_previous(type, context, text);
}
int countLines(const QString &text)
{
    int n = 0;
    for (const QString &line : g_lines)
        n += line.contains(text) ? 1 : 0;
    return n;
}

} // namespace

class TickViewTest : public QObject
{
    Q_OBJECT
    testsupport::TemporaryHome home;
    QOrvalon3View *view = nullptr;

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(noBox);
        view = new QOrvalon3View(QString(), QString());
        g_previous = qInstallMessageHandler(capture);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        delete view;
        viewhome::restoreQuestions();
    }
    void init() { g_lines.clear(); }

    void aTickCompletesAndRaisesTheLuminosity()
    {
        view->screen_luminosity = 1.2f;
        view->sceneLuminosity = 1.0f;
        view->changingMode = false;
        const qint64 done = view->tickRules.completedTicks;
        view->processCalculations();
        QCOMPARE(view->tickRules.completedTicks, done + 1);
        QVERIFY(!view->calculationBusy);
        QCOMPARE_NEAR(view->sceneLuminosity, 1.15f, 1e-5f);
        view->processCalculations();
        view->processCalculations();
        QCOMPARE_NEAR(view->sceneLuminosity, 1.2f, 1e-5f);
    }

    void touchMenuOfLayoutFiveDimsTheScene()
    {
        QVERIFY(MenusQML);
        view->ModeMenu = 5;
        MenusQML->touchMenuShown = true;
        MenusQML->presentationShown = false;
        view->screen_luminosity = 1.0f;
        view->sceneLuminosity = 1.0f;
        for (int i = 0; i < 8; ++i)
            view->processCalculations();
        QCOMPARE_NEAR(view->sceneLuminosity, 0.4f, 1e-5f);
        // The menu closed: the luminosity rises again by 0.15 per tick.
        MenusQML->touchMenuShown = false;
        view->processCalculations();
        QCOMPARE_NEAR(view->sceneLuminosity, 0.55f, 1e-5f);
        view->ModeMenu = 1;
    }

    void invalidJourneyTargetIsCancelledOnce()
    {
        view->locked.kind = TYPE_BODY;
        view->journeyPending = 99; // no body slot 99
        view->processCalculations();
        view->processCalculations();
        QCOMPARE(view->journeyPending, qint64(-1));
        QCOMPARE(
            countLines("ERROR: problem with the Planets array - VoyagerVers module - QOrvalon3View::updated"),
            1);
    }

    void followErrorOfAnInvalidLockIsWrittenOnce()
    {
        view->Planetarium = false;
        view->locked.kind = TYPE_ASTEROID;
        view->locked.index = 123456; // no such asteroid
        for (int frame = 0; frame < 5; ++frame) {
            view->images += 1; // one new frame per tick: the follow step runs each time
            view->processCalculations();
        }
        QCOMPARE(countLines("ERROR: problem with the Asteroids array- QOrvalon3View::updated"), 1);
        QCOMPARE(countLines("ERROR: problem with the Asteroids array - QOrvalon3View::updated"), 1);
        view->locked.index = -1;
        view->Planetarium = true;
    }

    void presentationBoxSavesOnceAtTheSwitch()
    {
        view->firstFrameDrawn = true;
        view->showPresentation = false;
        view->processCalculations();
        QFile::remove(view->MainSettingsFile);
        view->showPresentation = true;
        view->processCalculations();
        QVERIFY(QFile::exists(view->MainSettingsFile));
        QVERIFY(view->presentationRequest);
        QFile::remove(view->MainSettingsFile);
        for (int i = 0; i < 5; ++i)
            view->processCalculations();
        QVERIFY(!QFile::exists(view->MainSettingsFile));
        view->firstFrameDrawn = false;
    }

    void stepAnimationMakesOneStepWithoutAutomatique()
    {
        view->RealTime = false;
        view->FuseauHoraire = 0.0;
        view->Annee = 2023, view->Mois = 6, view->Jour = 30, view->Heure = 22, view->Minute = 0,
        view->Seconde = 0;
        view->AnimationMethod = 2;
        view->AutomaticTime = false;
        view->DaysSpan = 0, view->HoursSpan = 3, view->MinutesSpan = 0, view->SecondsSpan = 0;
        view->animationStepCount = 0;
        view->timeBaseMs = 0.0;
        view->animationRunning = true;
        view->processCalculations();
        QVERIFY(!view->animationRunning);
        QCOMPARE(view->animationStepCount, 1);
        QCOMPARE(view->Mois, 7.0);
        QCOMPARE(view->Jour, 1.0);
        QCOMPARE_NEAR(view->Heure * 60 + view->Minute + view->Seconde / 60.0, 60.0, 1e-3);
        view->processCalculations();
        QCOMPARE(view->Jour, 1.0);
        QCOMPARE(view->animationStepCount, 1);
    }

    void iconLitStatesFollowTheSettings()
    {
        view->ModeMenu = 1;
        view->displayIcons[0].texture = QStringLiteral("orbit.tga");
        view->displayIcons[1].texture = QStringLiteral("icons/coords.tga");
        view->displayIcons[2].texture = QStringLiteral("realtime.tga");
        view->AfficherOrbites = true;
        view->ShowRaDecGrid = false;
        view->ShowAzAltGrid = true;
        view->RealTime = false;
        view->processCalculations();
        QCOMPARE(view->displayIcons[0].state, 1);
        QCOMPARE(view->displayIcons[1].state, 1);
        QCOMPARE(view->displayIcons[2].state, 0);
        view->AfficherOrbites = false;
        view->ShowAzAltGrid = false;
        view->processCalculations();
        QCOMPARE(view->displayIcons[0].state, 0);
        QCOMPARE(view->displayIcons[1].state, 0);
        // Pictures renamed after the ticks that lit them take the rule of their new name: one given a
        // new string, one edited in place, one whose name has no rule (its state stays as it was).
        const bool comets = view->afficher_cometes;
        view->displayIcons[0].texture = QStringLiteral("comet.tga");
        view->displayIcons[1].texture.replace(QStringLiteral("coords"), QStringLiteral("orbit"));
        view->displayIcons[2].texture = QStringLiteral("zoom_in.tga");
        view->displayIcons[2].state = 7;
        view->AfficherOrbites = true;
        view->afficher_cometes = true;
        view->processCalculations();
        QCOMPARE(view->displayIcons[0].state, 1);
        QCOMPARE(view->displayIcons[1].state, 1);
        QCOMPARE(view->displayIcons[2].state, 7);
        view->afficher_cometes = false;
        view->processCalculations();
        QCOMPARE(view->displayIcons[0].state, 0);
        QCOMPARE(view->displayIcons[1].state, 1);
        view->afficher_cometes = comets;
        view->AfficherOrbites = false;
    }

    void selectionRebuildKeepsTheUsersOrder()
    {
        view->Cometes.clear();
        view->Cometes.resize(2);
        view->Cometes[0].name = QStringLiteral("C/2020 F3 (NEOWISE)");
        view->Cometes[1].name = QStringLiteral("1P/Halley");
        view->ListeCometes = {QStringLiteral("1P/Halley"), QStringLiteral("unknown"),
                              QStringLiteral("C/2020 F3 (NEOWISE)")};
        view->RebuildSelectionIndexes(1);
        // Every name keeps its place; the one without a comet has no index, so nothing is drawn
        // under its name and the names after it keep theirs.
        QCOMPARE(view->ListeCometes.size(), size_t(3));
        QCOMPARE(view->ListeCometes[1], QStringLiteral("unknown"));
        QCOMPARE(view->IndexListeCometes[0], std::int64_t(1));
        QCOMPARE(view->IndexListeCometes[1], std::int64_t(-1));
        QCOMPARE(view->IndexListeCometes[2], std::int64_t(0));
        QCOMPARE(view->IndexListeCometes[3], std::int64_t(-1));
        QCOMPARE(view->displayedObjectIndex[0], qint64(1));
        QCOMPARE(view->displayedObjectIndex[1], qint64(-1));
        QCOMPARE(view->displayedObjectIndex[2], qint64(0));
    }

    void starLevelStepLogsItsDecisions()
    {
        view->images = 100; // past the first ticks, which recompute level 1 whole
        view->changingMode = false;
        view->Planetarium = true;
        view->starBrightnessScale = 1.0f;
        view->FieldOfView = 0.5f;
        view->StarBrightnessLevels();
        view->StarBrightnessLevels();
        g_lines.clear();
        // Zooming out logs the zoom line with the optimisation flag on, zooming in with it off.
        view->FieldOfView = 0.6f;
        view->StarBrightnessLevels();
        QCOMPARE(countLines("Modification de la valeur zoom -> recalculer niveaux 123. Opt = true"), 1);
        view->FieldOfView = 0.5f;
        view->StarBrightnessLevels();
        QCOMPARE(countLines("Modification de la valeur zoom -> recalculer niveaux 123. Opt = false"), 1);
        // A wide field that stays with a change to compute: one whole recomputation.
        view->FieldOfView = 1.0f;
        view->StarBrightnessLevels();
        g_lines.clear();
        view->ContrasteEtoiles += 0.1f;
        for (int i = 0; i < 4; ++i)
            view->StarBrightnessLevels();
        QCOMPARE(countLines("Calcul champ large"), 1);
        QCOMPARE(countLines("Toutes les magnitudes du niveau 1 recalculees"), 1);
        view->FieldOfView = 0.75f;
    }
};

QTEST_MAIN(TickViewTest)
#include "test_tick_view.moc"
