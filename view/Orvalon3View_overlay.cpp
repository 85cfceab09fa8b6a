// The screens over the GL view: the overlay sync run before every requested
// repaint, and the toggle states that the frame writes into the bridge object
// of the touch menus (the information strip's are written with its texts).
#include "view/Orvalon3View.h"

#include "catalogues/FontsColors.h"
#include "screens/ClassMenusQML.h"
#include "screens/ScreenTable.h"

#include <QDebug>
#include <QMenuBar>
#include <QWindow>

#include <cmath>
#include <malloc.h>

namespace
{

// Shows a window that is hidden but not faded out (opacity above 0.2), unless the view closes.
void showIfFaded(QWindow *window, bool closing)
{
    if (!window->isVisible() && window->opacity() > 0.2 && !closing)
        window->show();
}

// Global position of the view's top left corner (pixels).
QPoint viewOrigin(const QWidget *view)
{
    return view->mapToGlobal(QPoint(0, 0));
}

} // namespace

void QOrvalon3View::SyncQmlOverlay()
{
    // The orientation seen at the first call; nothing while closing or without screens.
    if (overlayOrientation < 0)
        overlayOrientation = screenOrientation;
    if (closing)
        return;
    ClassMenusQML *m = MenusQML;
    if (!m)
        return;

    m->viewClosing = false;
    m->boxWidth = 400;

    // Search box opened as a touch menu.
    if (m->searchSimplified && m->searchBox.window && !m->viewHidden) {
        showIfFaded(m->searchBox.window, closing);
        m->searchBox.window->raise();
    }

    // Widget menu bar of layouts 6 and 7: hidden while a box is shown.
    if ((ModeMenu == 6 || ModeMenu == 7) && widgetMenuBar) {
        if (m->boxShown) {
            if (widgetMenuBar->isVisible())
                widgetMenuBar->hide();
        } else if (widgetMenuBar->isHidden()) {
            widgetMenuBar->show();
        }
    }

    CloseFinishedTextBoxes(m);
    PumpSlidingBoxes(m);
    SyncHomeBox(m);
    SyncLoadingWindow(m);
    SyncDownloadsWindow(m);
    SyncStrip(m);
    SyncAfterFirstFrame(m);

    m->informationBoxWidth = InformationBoxWidth;
}

void QOrvalon3View::CloseFinishedTextBoxes(ClassMenusQML *m)
{
    // Text box and news box: closed on their "close" command or when another box opens.
    const struct {
        QmlBoxSlot *box;
        QObject *bridge;
    } textBoxes[] = {{&m->textBox, m->anchorTexte}, {&m->news2Box, m->anchorNews2}};
    if (images % 5 == 0) {
        for (const auto &entry : textBoxes) {
            if (!entry.box->window || !entry.box->window->isVisible() || !entry.box->shown || !entry.bridge)
                continue;
            if (entry.bridge->property("command").toString() == QLatin1String("close") || m->boxShown) {
                entry.bridge->setProperty("command", QString());
                SetIconHint(QString());
                entry.box->shown = false;
            }
        }
    }
    for (const auto &entry : textBoxes)
        if (entry.box->window && !entry.box->shown)
            m->DeleteQML(*entry.box);
}

void QOrvalon3View::PumpSlidingBoxes(ClassMenusQML *m)
{
    // Slide pump of the boxes that slide over the view, in a fixed order: the hubs and every screen
    // of the screens table among them, so that their back arrow slides them out.
    const auto pump = [m](QmlBoxSlot &box, QObject *bridge) {
        if (!box.window || !bridge)
            return;
        const double mouse = bridge->property("mouse").toDouble();
        if (m->WindowMovements(box.window, box.shown, mouse))
            bridge->setProperty("mouse", 0.0);
    };
    pump(m->searchBox, m->anchorSelection);
    pump(m->informationBox, m->anchorInformations);
    pump(m->configurationHub, m->anchorConfiguration);
    pump(m->observationHub, m->anchorObservation);
    for (const ScreenRow &row : ScreenRows())
        if (row.document)
            pump(m->ScreenSlot(row), m->ScreenBridgeObject(row));
    pump(m->fontSizesPage, m->anchorConfiguration);
    pump(m->helpBox, m->anchorAide);
    pump(m->ephemeridesBox, m->anchorEphemerides);
    pump(m->ephemeridesResults, m->anchorEphemeridesResults);
    pump(m->messageBox, m->anchorBoite);
    pump(m->riseSetBox, m->anchorLeversCouchers);
}

void QOrvalon3View::SyncHomeBox(ClassMenusQML *m)
{
    const bool raiseHome = PleinEcran && m->presentationShown;
    if (!closing && !m->presentationShown && m->homeBox.window)
        m->DeleteQML(m->homeBox);
    if (m->presentationShown && screenOrientation != overlayOrientation) {
        overlayOrientation = screenOrientation;
        m->boxWidth = 400;
        BuildIconBar(1, false);
        OpenPresentationBox(showPresentation);
    }
    if (raiseHome && m->homeBox.window) {
        showIfFaded(m->homeBox.window, closing);
        m->homeBox.window->raise();
        qDebug() << "QML: presentationQML raise";
    }
}

void QOrvalon3View::SyncLoadingWindow(ClassMenusQML *m)
{
    // Loading window: closed early in the run, after 400 syncs, or after 40 once the strip is wanted
    // (which also ends a running mode switch).
    m->loadingSyncs += 1;
    if (m->loadingBox.window) {
        if (m->viewHidden) {
            m->loadingShown = false;
        } else {
            showIfFaded(m->loadingBox.window, closing);
            m->loadingBox.window->raise();
        }
    }
    if (m->loadingSyncs > 400 || images_depuis_debut < 20) {
        m->loadingShown = false;
    } else if (m->loadingSyncs > 40 && m->stripShown && m->loadingShown) {
        EndModeChange();
        m->loadingShown = false;
    }
    if (!m->loadingShown && m->loadingBox.window) {
        m->DeleteQML(m->loadingBox);
        // The loads the window covered are over: the heap pages that the pictures and meshes they
        // replaced freed go back to the system. Without it the allocator keeps them in its free lists
        // (once large blocks have been freed it serves the next ones from the heap rather than apart),
        // and the resident memory steps up with each of the first trips between the modes.
        malloc_trim(0);
    }
}

void QOrvalon3View::SyncDownloadsWindow(ClassMenusQML *m)
{
    // Downloads window, placed in the bottom right corner of the view.
    if (m->downloadsBox.window) {
        QWindow *w = m->downloadsBox.window;
        if (m->viewHidden) {
            m->downloadsShown = false;
        } else {
            if (!w->isVisible() && w->opacity() > 0.2 && !closing) {
                const QPoint origin = viewOrigin(this);
                w->setPosition(origin.x() + width() - 360, origin.y() + height() - 154);
                w->show();
            }
            w->raise();
        }
    }
    if (!m->downloadsShown && m->downloadsBox.window)
        m->CloseTelechargements();
}

void QOrvalon3View::SyncStrip(ClassMenusQML *m)
{
    // Strip decision.
    const bool downloadsUp = m->downloadsBox.window && m->downloadsBox.window->isVisible();
    if (m->boxShown || m->presentationShown || downloadsUp || m->downloadsShown)
        m->stripShown = false;
    else
        m->stripShown = !changingMode && !m->touchMenuShown && !m->viewHidden && !LancerLeCours;

    // The strip is opened once wanted, after the first ten repaints. While its window is still
    // waiting for its timer, the opener only moves the strip's future place.
    // A strip whose document does not load is not asked for again until it is no longer wanted.
    if (!m->stripShown)
        stripRefused = false;
    if (images > 10 && !m->strip.window && m->stripShown && !stripRefused) {
        m->fullScreen = window() && window()->isFullScreen();
        const DefLabelStyle &status = LabelStyles[LABEL_STATUS_BAR];
        m->ShowInformationsSups(nightFactor == 1.0f, true, ColorToHex(status.color), status.size);
        stripRefused = !m->stripPending && !m->strip.window;
        m->raiseStripRequest = true;
        if (StatusLine) {
            m->stripReady = true;
            m->stripSlide = -100;
        }
    }

    // Strip slide.
    if (m->strip.window && m->anchorInformationsSups) {
        const double mouse = m->anchorInformationsSups->property("mouseSup").toDouble();
        if (m->WindowMovements(m->strip.window, m->stripShown, mouse))
            m->anchorInformationsSups->setProperty("mouseSup", 0.0);
    }
}

void QOrvalon3View::SyncAfterFirstFrame(ClassMenusQML *m)
{
    // Home box at start, and the bars after a turn of the screen.
    if (firstFrameDrawn) {
        if (!presentationRequest && showPresentation && !m->homeBox.window && images > 10) {
            RequestPresentation();
            m->boxWidth = 400;
            overlayOrientation = screenOrientation;
            BuildIconBar(1, false);
            OpenPresentationBox(showPresentation);
        }
        if (screenOrientation != overlayOrientation && !m->presentationShown) {
            overlayOrientation = screenOrientation;
            m->boxWidth = 400;
            BuildIconBar(1, false);
            if ((ModeMenu == 4 || ModeMenu == 8) && m->touchMenuShown) {
                m->CloseAndroidMenus();
                m->touchMenuShown = false;
            }
        }
    }
}

void QOrvalon3View::WriteTouchMenuProperties()
{
    ClassMenusQML *m = MenusQML;
    if (!m || !(ModeMenu == 4 || ModeMenu == 8) || !m->touchMenuShown)
        return;
    QObject *bridge = m->anchorMenuAndroid;
    if (!bridge)
        return;
    if (m->touchMenuFull.window && m->fullMenuShown) {
        bridge->setProperty("compass", VirtualRealityPlanetarium);
        bridge->setProperty("compass_valide", compassValid);
        bridge->setProperty("dss", dss);
        bridge->setProperty("reverse", timeReversed);
        bridge->setProperty("realtime", RealTime);
        bridge->setProperty("consts",
                            ConstellationsFigures || ConstellationsBorders || ConstellationsDrawings);
        bridge->setProperty("constsn", ConstellationsNames);
        bridge->setProperty("starsn", StarsNames);
        bridge->setProperty("planetsn", PlanetsNames != 0);
        bridge->setProperty("nebulaesn", NomsObjetsCielProfond);
        bridge->setProperty("cometsn", afficher_cometes);
        bridge->setProperty("asteroidsn", afficher_asteroides);
        bridge->setProperty("landscape", Landscape);
        bridge->setProperty("day", GradientSky);
        bridge->setProperty("coords", GridIconLit(*this, SKY_GRID_ICON_COORDINATES));
        bridge->setProperty("orbits", AfficherOrbites);
        bridge->setProperty("news2", NewsOnMap);
    }
    const QmlBoxSlot &secondary = m->touchMenu2;
    if (secondary.window && m->secondaryMenuShown) {
        bridge->setProperty("reverse", timeReversed);
        bridge->setProperty("realtime", RealTime);
    }
}
