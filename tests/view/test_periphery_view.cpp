// The periphery blocks of the time step on a real view (temporary home, no
// display): lesson steps (switches once per step, a step skipped without
// sensors, an empty text passed over while reading aloud, the planet chosen by
// "locate", the end of the course), the weather refresh from a local HTTPS
// server with its two-hour rule, the orbital and news refresh dates, and the
// descent onto the Earth and the landing.
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/Units.h"
#include "ephemeris/NameTables.h"
#include "network/Internet.h"
#include "network/ModuleInstaller.h"
#include "view/DateStepping.h"
#include "view/Orvalon3View.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
int noBox(int, const QString &, const QString &)
{
    return 0;
}
} // namespace

class PeripheryViewTest : public QObject
{
    Q_OBJECT
    testsupport::TemporaryHome home;
    QOrvalon3View *view = nullptr;

    void startCourse(const std::vector<DefLessonStep> &steps)
    {
        view->LessonSteps = steps;
        view->lessonStep = 0;
        view->lessonStepFresh = true;
        view->lessonProcessingFree = true;
        view->LancerLeCours = true;
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(noBox);
        view = new QOrvalon3View(QString(), QString());
    }
    void cleanupTestCase()
    {
        delete view;
        endpoints::ResetToBuiltIn();
        viewhome::restoreQuestions();
    }

    void lessonSwitchesOncePerStep()
    {
        DefLessonStep names;
        names.text_en = QStringLiteral("The brightest stars have names.");
        names.starsNames = QStringLiteral("true");
        names.orbits = QStringLiteral("false");
        startCourse({names});
        view->speechEnabled = true;
        view->StarsNames = false;
        view->StarsNamesLanguage = 0;
        view->AfficherOrbites = true;
        view->LessonStep();
        QVERIFY(view->StarsNames);
        QCOMPARE(view->StarsNamesLanguage, 1);
        QVERIFY(!view->AfficherOrbites);
        QVERIFY(!view->lessonStepFresh); // read aloud: no longer fresh
        QCOMPARE(view->lessonStep, 0);
        // The user turns the names off again: the next ticks of the same step leave them.
        view->StarsNames = false;
        view->LessonStep();
        view->LessonStep();
        QVERIFY(!view->StarsNames);
        QCOMPARE(view->lessonStep, 0);
    }

    void lessonStepsMoveOnAndEnd()
    {
        DefLessonStep gyro;
        gyro.text_en = QStringLiteral("Point your device at the sky.");
        gyro.tests = QStringLiteral("gyro_enabled");
        DefLessonStep silent; // no text
        DefLessonStep last;
        last.text_en = QStringLiteral("Last step.");
        startCourse({gyro, silent, last});
        view->compassAndTiltActive = false;
        view->speechEnabled = true;
        view->LessonStep();
        QCOMPARE(view->lessonStep, 1); // skipped at once without the sensors
        QVERIFY(view->lessonStepFresh);
        view->LessonStep();
        QCOMPARE(view->lessonStep, 2); // empty text read aloud: passed over
        view->LessonStep();
        QCOMPARE(view->lessonStep, 2); // spoken; waits for the user
        // With speech off an empty step waits too.
        view->speechEnabled = false;
        view->lessonStep = 1;
        view->lessonStepFresh = true;
        view->LessonStep();
        QCOMPARE(view->lessonStep, 1);
        // Past the last step the course ends.
        view->lessonStep = 3;
        view->LessonStep();
        QVERIFY(!view->LancerLeCours);
        QVERIFY(view->lessonProcessingFree);
    }

    void courseEndBringsBackTheUsersSettings()
    {
        // What a course start keeps: the settings snapshot and the place, date and rate.
        view->StarsNames = true;
        view->LatitudeObservateur = 0.8;
        view->LongitudeObservateur = -0.1;
        view->Annee = 2024;
        view->Mois = 3;
        view->Jour = 20;
        view->Heure = 3;
        view->Minute = 6;
        view->Seconde = 0;
        view->SaveCourseStart();
        startCourse({});
        // The course moves the observer and changes a display setting.
        view->StarsNames = false;
        view->LatitudeObservateur = -0.5;
        view->Annee = 1999;
        view->StopLearningCourse();
        QVERIFY(!view->LancerLeCours);
        QVERIFY(view->StarsNames);
        QCOMPARE(view->LatitudeObservateur, 0.8);
        QCOMPARE(view->Annee, 2024.0);
        QCOMPARE(view->observationJd, JulianDayOfDateFields(*view));
        // A second stop (no course running) changes nothing.
        view->LatitudeObservateur = 0.3;
        view->StopLearningCourse();
        QCOMPARE(view->LatitudeObservateur, 0.3);
    }

    void lessonLocatesAPlanet()
    {
        const double deg = units::DegreesToRadians;
        for (int slot : {1, 2, 4, 5, 6}) {
            view->Planete[size_t(slot)].Hauteur = -10 * deg;
            view->Planete[size_t(slot)].Magnitude = 0.0f;
        }
        view->Planete[2].Hauteur = 20 * deg; // Venus too low
        view->Planete[2].Magnitude = -4.0f;
        view->Planete[5].Hauteur = 30 * deg; // Jupiter
        view->Planete[5].Magnitude = -2.0f;
        DefLessonStep locate;
        locate.text_en = QStringLiteral("Let us find a planet.");
        locate.locate = QStringLiteral("PLANET");
        startCourse({locate});
        view->locked.index = 3;
        view->locked.kind = TYPE_BODY;
        view->LessonStep();
        QCOMPARE(view->locked.index, qint64(5));
        QCOMPARE(view->locked.kind, TYPE_BODY);
        QVERIFY(view->lessonNewLock);

        view->Planete[5].Hauteur = 10 * deg;
        view->locked.index = 3;
        view->LessonStep();
        QCOMPARE(view->locked.index, qint64(3)); // none qualifies: the lock stays
        view->LancerLeCours = false;
    }

    void lessonFollowLeavesAnExistingLock()
    {
        QVERIFY(StarProperNames.size() > 1);
        const DefNomEtoile &name = StarProperNames[1];
        view->GaiaStarsLevel1.assign(3, DefStarsLevel1{});
        view->GaiaStarsLevel1[2].hd = name.HD;
        DefLessonStep follow;
        follow.text_en = QStringLiteral("Look at this star.");
        follow.follow = name.Nom;
        startCourse({follow});
        view->locked.index = 3;
        view->locked.kind = TYPE_BODY;
        view->LessonStep();
        QCOMPARE(view->locked.index, qint64(2));
        QCOMPARE(view->locked.kind, TYPE_STAR);
        QVERIFY(view->lockedCenterOnce);
        // The frame has aimed once; the next ticks of the step leave the lock alone.
        view->lockedCenterOnce = false;
        view->LessonStep();
        QVERIFY(!view->lockedCenterOnce);
        QCOMPARE(view->locked.index, qint64(2));

        // "solar system": the Sun from 5000 million km.
        DefLessonStep sun;
        sun.follow = QStringLiteral("solar system");
        startCourse({sun});
        view->LessonStep();
        QCOMPARE(view->locked.index, qint64(0));
        QCOMPARE(view->locked.kind, TYPE_BODY);
        QCOMPARE(view->lockApproachDistance, 5000.0);
        view->LancerLeCours = false;
        view->GaiaStarsLevel1.clear();
    }

    void weatherFromTheServerEveryTwoHours()
    {
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer server(&config);
        server.setFile("/data/2.5/weather", "<div>Current Temperature: 26.4 \xc2\xb0"
                                            "C</div>\n<div>Pressure: 1002.5 hPa</div>\n");
        testsupport::writeFile(view->mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\nweather=" + server.url("").toUtf8() + "\n[Keys]\nweather=k\n");
        endpoints::Load(view->mainDataDirectory);
        QVERIFY(view->internet);
        const double now = 2461000.5;
        view->UseWeatherServer = true;
        view->images = 2;
        view->LastWeatherDownload = now - 0.1; // 2.4 hours ago
        view->LatitudeObservateur = 40.0 * units::DegreesToRadians;
        view->LongitudeObservateur = 3.5 * units::DegreesToRadians; // held west positive
        // A page asked at start-up (the Hubble attitude) may still hold channel 5.
        QTRY_VERIFY_WITH_TIMEOUT(view->internet->channelDone[5], 60000);
        view->Pression = 1013.25;
        view->RefreshWeather(now);
        QVERIFY(view->weatherPageAsked);
        // Asked, not waited for: the values come at the first weather step after the page arrived.
        QCOMPARE(view->LastWeatherDownload, now);
        QCOMPARE(view->Pression, 1013.25);
        QTRY_VERIFY_WITH_TIMEOUT(view->internet->channelDone[5], 30000);
        QCOMPARE(server.requestCount(), 1);
        QVERIFY2(server.requestedPaths().last().contains("lon=-3.5"),
                 qPrintable(server.requestedPaths().last()));
        view->RefreshWeather(now + 0.001);
        QCOMPARE(view->Pression, 1002.5);
        QCOMPARE(view->Temperature, 26.0);
        QCOMPARE_NEAR(view->FacteurRefraction, 273.15 / 299.15 * 1002.5 / 1013.25, 1e-9);
        // Within two hours nothing is fetched again.
        view->RefreshWeather(now + 1.9 / 24.0);
        QCOMPARE(server.requestCount(), 1);
        // A refused page leaves the values as they were.
        LocalFileServer::Route refused;
        refused.status = 500;
        server.setRoute("/data/2.5/weather", refused);
        view->RefreshWeather(now + 2.1 / 24.0);
        QTRY_VERIFY_WITH_TIMEOUT(view->internet->channelDone[5], 30000);
        view->RefreshWeather(now + 2.11 / 24.0);
        QCOMPARE(server.requestCount(), 2);
        QCOMPARE(view->Pression, 1002.5);
        QCOMPARE(view->Temperature, 26.0);
        view->UseWeatherServer = false;
        endpoints::ResetToBuiltIn();
    }

    // A weather server that never answers: the tick that asks for the page goes on at once, and
    // the ticks keep coming every 20 ms (the sky keeps moving) while the answer does not come.
    void silentWeatherServerNeverHoldsTheTick()
    {
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer server(&config);
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/data/2.5/weather", silent);
        testsupport::writeFile(view->mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\nweather=" + server.url("").toUtf8() + "\n[Keys]\nweather=k\n");
        endpoints::Load(view->mainDataDirectory);
        QVERIFY(view->internet);
        QTRY_VERIFY_WITH_TIMEOUT(view->internet->channelDone[5], 60000);
        view->UseWeatherServer = true;
        view->images = 2;
        view->LastWeatherDownload = CalculsAstronomiques::JourJulienMaintenant() - 0.1; // 2.4 hours ago
        const double pressure = view->Pression;
        const qint64 ticksBefore = view->tickRules.completedTicks;
        const double clockBefore = view->systemClockJd;

        // The program's 20 ms tick, each gap between two ticks measured.
        QElapsedTimer clock;
        qint64 last = -1;
        qint64 longestGap = 0;
        int ticksAfterRequest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        connect(&ticker, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            if (last >= 0)
                longestGap = std::max(longestGap, now - last);
            last = now;
            view->processCalculations();
            if (server.requestCount() > 0)
                ++ticksAfterRequest;
        });
        clock.start();
        ticker.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() == 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(ticksAfterRequest >= 75, 20000);
        ticker.stop();
        QVERIFY2(longestGap < 100, qPrintable(QString::number(longestGap)));
        QVERIFY(view->tickRules.completedTicks >= ticksBefore + 75);
        QVERIFY(view->systemClockJd > clockBefore);
        QVERIFY(view->weatherPageAsked);
        QVERIFY(!view->weatherPageArrived);
        QCOMPARE(view->Pression, pressure);
        QCOMPARE(server.requestCount(), 1);

        // The page that never came ends with the channels' reset; the next weather step reads
        // nothing and leaves the values.
        view->internet->ResetChannels();
        QVERIFY(view->weatherPageArrived);
        view->processCalculations();
        QVERIFY(!view->weatherPageAsked);
        QCOMPARE(view->Pression, pressure);
        view->UseWeatherServer = false;
        endpoints::ResetToBuiltIn();
    }

    // The rise/set rows and the tonight text compute for their own dates and leave the view's date,
    // time, pressure and mode as they were; the tonight text replaces the course.
    void tonightLeavesTheViewAsItWas()
    {
        view->Planetarium = false;
        view->Annee = 1988;
        view->Mois = 3;
        view->Jour = 20;
        view->Heure = 21;
        view->Minute = 34;
        view->Pression = 1007.0;
        view->LessonSteps.assign(5, DefLessonStep());
        const QStringList plain = view->RiseTransitSetRows(0, true);
        QCOMPARE(plain.size(), 20);
        QCOMPARE(view->RiseTransitSetRows(0, false).size(), 10);
        const QString text = view->BuildTonightSummary();
        QVERIFY(text.contains("Today, the sun rises at "));
        QVERIFY(view->LessonSteps.size() >= 3);
        QCOMPARE(view->LessonSteps[1].follow, QStringLiteral("Mercury"));
        QVERIFY(!view->Planetarium);
        QCOMPARE(view->Annee, 1988.0);
        QCOMPARE(view->Jour, 20.0);
        QCOMPARE(view->Heure, 21.0);
        QCOMPARE(view->Minute, 34.0);
        QCOMPARE(view->Pression, 1007.0);
        view->LessonSteps.clear();
        view->Planetarium = true;
    }

    void orbitalAndNewsDates()
    {
        // The information service answers the news lookup with one article, then refuses it.
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer server(&config);
        LocalFileServer::Route refused;
        refused.status = 500;
        server.setRoute("/consultation.php", refused);
        testsupport::writeFile(view->mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + server.url("").toUtf8() + "\n");
        endpoints::Load(view->mainDataDirectory);

        const double now = 2461000.5;
        view->LastOrbitalParametersDownload = now - 30.0;
        view->LastNewsDownload = now - 3.0;
        view->images = 100; // right after start-up: nothing
        view->RefreshOrbitalDataAndNews(now);
        QCOMPARE(view->LastOrbitalParametersDownload, now - 30.0);
        QCOMPARE(view->LastNewsDownload, now - 3.0);
        view->images = 101;
        view->RefreshOrbitalDataAndNews(now);
        // The orbital date moves only once the packs have arrived.
        QCOMPARE(view->LastOrbitalParametersDownload, now - 30.0);
        // Both are started, not waited for: the installation run and the news answer are taken up
        // by the ticks after they ended.
        QVERIFY(view->newsAnswerAsked);
        QTRY_VERIFY_WITH_TIMEOUT(view->newsAnswerArrived, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->moduleRun || view->moduleRun->Ended(), 30000);
        view->ContinueModuleRun();
        QVERIFY(!view->moduleRunBusy);
        // No pack came (the catalogue offers none here): the date stays and no success is claimed.
        QCOMPARE(view->LastOrbitalParametersDownload, now - 30.0);
        view->RefreshOrbitalDataAndNews(now + 0.001);
        QVERIFY(!view->newsAnswerAsked);
        // The refresh whose packs did not arrive is not started again at the next tick.
        QVERIFY(!view->moduleRunBusy);
        QCOMPARE(view->orbitalAttemptJd, now);
        // A refused lookup is not recorded: the news are asked again at the next check.
        QVERIFY(server.requestCount() >= 1);
        QCOMPARE(view->LastNewsDownload, now - 3.0);
        // Not at every tick, though: the next try comes an hour later.
        const int asked = server.requestCount();
        view->RefreshOrbitalDataAndNews(now + 0.5 / 24.0);
        QCOMPARE(server.requestCount(), asked);
        QVERIFY(!view->newsAnswerAsked);
        server.setFile("/consultation.php",
                       "[RESULT]\r\ndate1=\"2024-05-17 21:00:00\"\r\ntitle_en1=\"Vega\"\r\n"
                       "abstract_en1=\"A star.\"\r\nRA1=\"18 36 56\"\r\nDe1=\"38 47 1\"\r\n");
        view->RefreshOrbitalDataAndNews(now + 0.1);
        QVERIFY(view->newsAnswerAsked);
        QTRY_VERIFY_WITH_TIMEOUT(view->newsAnswerArrived, 30000);
        view->RefreshOrbitalDataAndNews(now + 0.11);
        QCOMPARE(view->LastNewsDownload, now + 0.1);
        QCOMPARE(int(view->News2Articles.size()), 1);
        QCOMPARE(int(view->News2List.size()), 1);
        QCOMPARE_NEAR(view->News2List[0].dec, (38.0 + 47.0 / 60 + 1.0 / 3600) * units::DegreesToRadians,
                      1e-9);
        // The list is made off the GUI thread from the articles read.
        QTRY_VERIFY_WITH_TIMEOUT(
            !view->news2ListMaking.isRunning() && view->presentationNews.contains("Vega"), 10000);
        endpoints::ResetToBuiltIn();
        // A later refresh whose packs did not arrive either leaves the date.
        QTRY_VERIFY_WITH_TIMEOUT((view->ContinueModuleRun(), !view->moduleRunBusy), 30000);
        QCOMPARE(view->LastOrbitalParametersDownload, now - 30.0);
    }

    void descentAndLandingOnTheEarth()
    {
        view->Planetarium = false;
        view->WalkOnPlanets = true;
        view->journeyPending = -1;
        view->locked.kind = TYPE_BODY;
        view->locked.index = 3;
        view->images = 11;
        view->walkLanded = view->walkDescending = view->walkTakeOff = false;
        const double radius = 12742.0 / 2e6; // million km
        DefPlanete &earth = view->Planete[3];
        earth.X = 150.0;
        earth.Y = 0.0;
        earth.Z = 0.0;
        earth.Diametre = 12742.0;
        view->Planete[10].DistanceSurface = 0.38;
        view->Planete[10].Diametre = 3474.8;
        view->Planete[4].DistanceSurface = 78.0;
        view->Planete[4].Diametre = 6779.0;
        // 100 km above the ground.
        view->PositionObservateur[0] = 150.0 - radius - 1e-4;
        view->PositionObservateur[1] = view->PositionObservateur[2] = 0.0;
        earth.DistanceSurface = 1e-4;
        view->journeySpeed = 1e-4;
        view->WalkOnPlanetStep(0.02f);
        QVERIFY(view->walkDescending);
        QVERIFY(view->landingDescent);
        QCOMPARE_NEAR(view->journeySpeed, 1.22e-4, 1e-12);
        QCOMPARE_NEAR(view->PositionObservateur[0], 150.0 - radius - 1e-4 + 1.22e-7, 1e-9);
        // Below the ground: landed on it (no relief tile: 0.3 % above the mean radius).
        view->PositionObservateur[0] = 150.0 - radius * 0.999;
        earth.DistanceSurface = 0.0;
        view->WalkOnPlanetStep(0.02f);
        QVERIFY(view->walkLanded && !view->walkDescending);
        QVERIFY(view->landingOnGround);
        QCOMPARE_NEAR(view->PositionObservateur[0], 150.0 - radius * 1.003, 1e-9);
        QCOMPARE(view->journeySpeed, 1e-4);
        // Far from every body: all flags cleared.
        earth.DistanceSurface = 1.0;
        view->WalkOnPlanetStep(0.02f);
        QVERIFY(!view->walkLanded && !view->walkDescending && !view->walkTakeOff);
        QVERIFY(!view->landingOnGround);
        QCOMPARE(view->journeySpeed, 1e-4);
    }
};

QTEST_MAIN(PeripheryViewTest)
#include "test_periphery_view.moc"
