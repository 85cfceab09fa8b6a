// The mode switch between the planetarium and navigation 3D and
// the clock set to now.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/TilePyramid.h"
#include "view/DateStepping.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <limits>

void QOrvalon3View::SetPlanetarium(bool planetarium)
{
    Planetarium = planetarium;
}

void QOrvalon3View::ModeSwitch()
{
    QElapsedTimer clock;
    clock.start();
    TraceDebug(QStringLiteral("MODESWITCH ENTER Planetarium=%1 images_depuis_debut=%2 LancerLeCours=%3")
                   .arg(Planetarium ? 1 : 0)
                   .arg(images_depuis_debut)
                   .arg(LancerLeCours ? 1 : 0));
    BeginModeChange();
    RequestIconsHide();
    ResetGraphicsTicks();
    qDebug() << "Switching...";
    SetDragAnchor(NoAnchor, NoAnchor);
    SetIconHint(QString());
    CloseBoxesForModeSwitch(clock);
    ResetSceneForModeSwitch();
    FlipDisplayMode(clock);
    RecomputePositionsNow();
    TraceDebug(QStringLiteral("MODESWITCH Calculs done t=%1ms").arg(clock.elapsed()));
    // ChangingMode is cleared by the frame loop (or the tick's watchdog); at once while the splash is up.
    if (splashShown)
        EndModeChange();
    // The finest surface-tile textures of the former mode go.
    const qint64 releaseStart = clock.elapsed();
    if (tilePyramid && context()) {
        makeCurrent();
        tilePyramid->ReleaseLevelTextures(3, 4);
    }
    TraceDebug(QStringLiteral("MODESWITCH THR textures deleted t=%1ms took=%2ms")
                   .arg(clock.elapsed())
                   .arg(clock.elapsed() - releaseStart));
    SelectMeshes();
    TraceDebug(QStringLiteral("MODESWITCH SelectMeshes done t=%1ms").arg(clock.elapsed()));
    if (!MainSettingsFile.isEmpty())
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
    TraceDebug(QStringLiteral("MODESWITCH SauvegardeCFG/ModifyCFGFiles done t=%1ms").arg(clock.elapsed()));
    ResumeSensorView();
    if (ClassMenusQML *m = MenusQML) {
        m->raiseStripRequest = true;
        m->redrawRequest = true;
    }
    SetIconHint(Planetarium ? tr("Planetarium mode") : tr("Navigation3D mode"));
    MarkStarLevelsStale();
    ResetOrbitPace();
    OrbitLockedObject(0.0f, 0.0f);
    // GL errors left by the switch, at most 16 lines.
    if (QOpenGLContext *gl = QOpenGLContext::currentContext()) {
        QOpenGLFunctions *f = gl->functions();
        for (int k = 0; k < 16; ++k) {
            const GLenum error = f->glGetError();
            if (error == GL_NO_ERROR)
                break;
            TraceDebug(QStringLiteral("MODESWITCH glGetError=0x%1").arg(error, 4, 16, QLatin1Char('0')));
        }
    }
    TraceDebug(QStringLiteral("MODESWITCH EXIT total=%1ms").arg(clock.elapsed()));
}

// The mode switch's boxes: the boxes over the view closed, the loading window shown once the first
// frames are drawn (clock: the switch's, for the trace lines).
void QOrvalon3View::CloseBoxesForModeSwitch(const QElapsedTimer &clock)
{
    // Boxes over the view.
    if (ClassMenusQML *m = MenusQML) {
        m->textBox.shown = false;
        m->news2Box.shown = false;
        m->infoBoxShown = false;
        m->compactMenuShown = false;
        m->secondaryMenuShown = false;
        if (m->loadingBox.window && m->loadingBox.window->isVisible())
            m->loadingBox.window->raise();
        if (images_depuis_debut > 50) {
            m->loadingSyncs = 0;
            TraceDebug(
                QStringLiteral("MODESWITCH ShowLoading (deferred branch, images_depuis_debut=%1) t=%2ms")
                    .arg(images_depuis_debut)
                    .arg(clock.elapsed()));
            ShowLoadingWindow(!LancerLeCours);
            const bool usable = ResourceContextCheck();
            TraceDebug(QStringLiteral("MODESWITCH VerifyGraphicsContext=%1 t=%2ms")
                           .arg(usable ? 1 : 0)
                           .arg(clock.elapsed()));
        } else {
            TraceDebug(QStringLiteral("MODESWITCH loading not shown (images_depuis_debut=%1 <= 50) t=%2ms")
                           .arg(images_depuis_debut)
                           .arg(clock.elapsed()));
        }
        TraceDebug(QStringLiteral("MODESWITCH menusQML pre-clean done t=%1ms").arg(clock.elapsed()));
    }
}

// The mode switch's scene reset: the scene fades in again, nothing locked, the camera and the field as
// at a start.
void QOrvalon3View::ResetSceneForModeSwitch()
{
    // The scene fades in again; nothing locked, the camera and the field reset.
    SetSceneLuminosity(0.0f);
    SetLockedCenterOnce(false);
    SetLockedFollow(false);
    SetLock(locked.kind, -1);
    SetJourneyPending(-1);
    Rotations(1, true, false, false, 0.0, 0.0);
    SetObserverPosition(0.0, 0.0, 0.0);
    SetFieldOfView(FrameState::DefaultFieldOfView);
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
}

// The mode switch's flip between the planetarium and navigation 3D, with the place and the lists each
// mode starts with (clock: the switch's, for the trace line).
void QOrvalon3View::FlipDisplayMode(const QElapsedTimer &clock)
{
    // The flip.
    const bool wasPlanetarium = Planetarium;
    if (Planetarium) {
        Trace(QStringLiteral("Navigation3D mode"), 0);
        Planetarium = false;
        SetFieldOfView(FrameState::DefaultFieldOfView);
        ClearEtoiles3d();
        SetOutsideSolarSystem(false);
        LockOnEarth();
        LockOnEarth();
        if (UseGalaxiesCatalogue && galaxyScale && !CosmicFlows.empty())
            PlaceGalaxies3D();
    } else {
        Trace(QStringLiteral("Planetarium mode"), 0);
        Planetarium = true;
        SetFieldOfView(FrameState::DefaultFieldOfView);
        UpdateProjection(aspectRatio, 0.0f, 0.0f);
        LookTowards(3.151592653589793, double(0.2f));
        if (Planete.size() > 3)
            SetObserverPosition(Planete[3].X, Planete[3].Y, Planete[3].Z);
        ClearEtoiles3d();
    }
    TraceDebug(QStringLiteral("MODESWITCH flip Planetarium %1 -> %2 t=%3ms")
                   .arg(wasPlanetarium ? QStringLiteral("PLANETARIUM") : QStringLiteral("SOLAR SYSTEM"))
                   .arg(Planetarium ? QStringLiteral("PLANETARIUM") : QStringLiteral("SOLAR SYSTEM"))
                   .arg(clock.elapsed()));
}

void QOrvalon3View::SetCurrentTime()
{
    SetTimeAnimating(true);
    SetRealTime(true);
    AutomaticTime = true;
    MarkStarLevelsStale();
    SetDateFieldsToNow();
    CalculTemps();
    SetObservationJd(JulianDayOfDateFields(*this));
    SetTimeBase(elapsedClock.isValid() ? double(elapsedClock.elapsed()) : 0.0, observationJd);
    if (AnimationMethod == 2)
        SetAnimationStepCount(0);
}
