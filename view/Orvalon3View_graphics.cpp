// The graphics tick: full-screen state, meshes and textures kept up to date,
// the redraw decision and the slow-display offer.
#include "view/FrameRules.h"
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/Questions.h"
#include "screens/ClassMenusQML.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <malloc.h>

namespace
{

// The screens show no box, menu or window of their own beyond the strip, and nothing slides: the
// graphics tick has nothing of theirs to move.
bool ScreensAtRest(const ClassMenusQML *m)
{
    return !m || (!m->boxShown && !m->presentationShown && !m->infoBoxShown && !m->searchBoxShown &&
                  !m->downloadsShown && !m->loadingShown && !m->touchMenuShown && !m->hubShown &&
                  !m->textBox.window && !m->news2Box.window && m->slideVelocity == 0 &&
                  m->stripVelocity == 0 && !m->stripPending);
}

// A graphics tick whose picture steps take this long or more is told by a debugging trace, ms.
constexpr qint64 LongPictureStepsMs = 20;

// Clears the busy flag on every way out of the tick.
struct BusyGuard {
    bool &flag;
    explicit BusyGuard(bool &f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};

} // namespace

void QOrvalon3View::OfferLighterDisplay()
{
    // The question does not hold the sky: the ticks and frames go on while it waits, and a Yes makes
    // the display lighter when the user gives it.
    QPointer<QOrvalon3View> self(this);
    AskQuestion(this, title,
                tr("The display seems slow. Do you want to adapt the display to the "
                   "capabilities of your device ?"),
                [self](bool yes) {
                    if (!self || !yes || self->closing)
                        return;
                    self->textured = false;
                    self->DropConstellationFigures();
                    self->SetBoxAnimation(false);
                    self->ModifyCFGFiles(self->MainSettingsFile, self->SauvegardeCFG(self->MainSettingsFile));
                });
}

void QOrvalon3View::RestGraphics(bool rest)
{
    if (!graphicsTimer || rest == graphicsResting)
        return;
    graphicsResting = rest;
    if (rest)
        graphicsTimer->stop();
    else
        graphicsTimer->start();
}

// Full screen as the setting wants it, once the first frame exists. The window keeps the keys across
// the switch: a window manager may leave no window active once the window's state has changed, and
// the next key would go nowhere.
static void applyFullScreenSetting(QOrvalon3View &view, ClassMenusQML *manager)
{
    if (!qApp || !view.firstFrameDrawn)
        return;
    if (view.isFullScreen() && !view.PleinEcran) {
        view.showMaximized();
        view.activateWindow();
        if (manager)
            manager->fullScreen = false;
    } else if (!view.isFullScreen() && view.PleinEcran) {
        view.showFullScreen();
        view.activateWindow();
        if (manager && manager->strip.window) {
            manager->fullScreen = true;
            manager->strip.window->raise();
            manager->raiseStripRequest = true;
        }
    }
}

// The meshes selected and made and the pictures' slices sent at this tick, traced during a mode switch;
// the heap pages the pictures' reading freed are given back once every picture has been sent.
static void loadMeshesAndPictures(QOrvalon3View &view)
{
    const bool trace = view.changingMode && view.images < 90;
    if (trace)
        TraceDebug(QStringLiteral("PG SelectMeshes enter images=%1").arg(view.images));
    view.SelectMeshes();
    if (trace)
        TraceDebug(QStringLiteral("PG SelectMeshes exit"));
    if (view.CheckOpenGLContext(view.glContext, view.glSurface)) {
        // What the tick spends on the pictures (the bodies made and their maps' slices sent, the view's
        // pictures): a debugging trace tells a long one.
        QElapsedTimer pictureSteps;
        pictureSteps.start();
        if (trace)
            TraceDebug(QStringLiteral("PG CreateMeshes enter"));
        view.CreateMeshes(BodyNeedFlags(view.bodyNeedFlags));
        if (trace) {
            TraceDebug(QStringLiteral("PG CreateMeshes exit"));
            TraceDebug(QStringLiteral("PG LoadTextures enter"));
        }
        view.LoadTextures();
        if (trace)
            TraceDebug(QStringLiteral("PG LoadTextures exit"));
        if (const qint64 spent = pictureSteps.elapsed(); spent >= LongPictureStepsMs)
            TraceDebug(QStringLiteral("PG picture steps %1ms images=%2").arg(spent).arg(view.images));
        // Once every picture read meanwhile has been sent, the heap pages their reading freed go back to
        // the system: kept in the allocator's free lists they would raise the resident memory trip after
        // trip between the modes.
        const bool picturesPending = view.PicturesPending() > 0;
        if (view.picturesWerePending && !picturesPending)
            malloc_trim(0);
        view.picturesWerePending = picturesPending;
    } else if (trace) {
        TraceDebug(QStringLiteral("PG VerifyGraphicsContext FAILED - CreateMeshes/LoadTextures skipped"));
    }
}

// What the redraw decision of this tick reads: the screens' state, the modes, the frame counters.
static frame::RedrawInputs redrawInputsOf(const QOrvalon3View &view, const ClassMenusQML *manager,
                                          quint64 completedTicks)
{
    frame::RedrawInputs in;
    in.managerExists = manager != nullptr;
    if (manager) {
        in.boxShown = manager->boxShown;
        in.presentationShown = manager->presentationShown;
        in.slideVelocity = manager->slideVelocity;
        in.configurationPageShown = manager->configurationPageShown;
        in.observationPageShown = manager->observationPageShown;
        in.fontPageShown = manager->fontsPageShown;
        in.redrawRequest = manager->redrawRequest;
        in.touchMenuShown = manager->touchMenuShown;
        if (manager->anchorInformations)
            in.informationDeltaX = manager->anchorInformations->property("mouseDeltaX").toDouble();
    }
    in.modes = view.ModeMenu;
    in.images = view.images;
    in.forceRedraw = view.forceRedraw;
    in.completedTicks = completedTicks;
    in.closing = view.closing;
    in.sceneReady = view.sceneReady;
    return in;
}

void QOrvalon3View::processGraphics()
{
    // Per-process state of the slot.
    static quint64 ticksCompleted = 0;
    static int slowDisplayCounter = 0;
    static frame::RedrawMemory boxFlags;

    // Re-entry from a nested event loop, or a closing view.
    if (graphicsBusy)
        return;
    BusyGuard busy(graphicsBusy);
    if (closing)
        return;

    ClassMenusQML *manager = MenusQML;
    // Box opacity.
    if (manager)
        manager->trans = boxOpacity;

    applyFullScreenSetting(*this, manager);
    loadMeshesAndPictures(*this);

    const frame::RedrawInputs in = redrawInputsOf(*this, manager, ticksCompleted);
    const char *forced = frame::RedrawForced(in, boxFlags);
    const frame::RedrawOutcome decision = frame::DecideRedraw(in, boxFlags);
    redrawNeeded = decision.redrawNeeded;
    if (manager && decision.clearRedrawRequest)
        manager->redrawRequest = false;
    ++images;
    ++images_depuis_debut;
    if (decision.repaint) {
        SyncQmlOverlay();
        // A picture that stands still is drawn again only when something seen changes (FrameRules.h);
        // the repaint still counts as requested for the model-load delay. The strip's texts (date,
        // time, lock) that the frame writes are kept up to date without a frame.
        const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
        const char *counting = CountingFrameRule();
        const frame::StillPictureGate::Inputs still = FrameStillInputs();
        const bool admitted = stillPicture.Admit(forced || counting, still, now);
        if (admitted) {
            TraceRedrawReason(forced, counting, still);
            update();
        } else
            BuildStatusTexts();
        CountSelectionRepaint();
        RestGraphics(!admitted && ScreensAtRest(manager));
    } else if (!ScreensAtRest(manager)) {
        RestGraphics(false);
    }

    // Slow-display offer, once per run on a first start.
    const bool anyBox = manager && (manager->presentationShown || manager->boxShown ||
                                    manager->downloadsShown || manager->touchMenuShown);
    if (frame::SlowDisplayOfferDue(slowDisplayCounter, manager != nullptr, anyBox, StartCount, measuredFps,
                                   fps_limit, slowDisplayOffered)) {
        slowDisplayOffered = true;
        OfferLighterDisplay();
    }

    ++ticksCompleted;
}

void QOrvalon3View::ResetGraphicsTicks()
{
    images = 0;
}

void QOrvalon3View::MarkGraphicsAwake()
{
    graphicsResting = false;
}
