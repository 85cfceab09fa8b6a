// The downloads box: a small progress box in the bottom right corner of the
// view, asked for by the download routines and created 200 ms later; it
// leaves the other boxes open.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace
{
// The box keeps this fixed size whatever the view's size; only its position follows the view.
constexpr int DownloadsWidth = 320;  // pixels
constexpr int DownloadsHeight = 144; // pixels
// Measured to the box's top, so it includes the box's own height: 154 - 144 leaves a 10 pixel gap
// under the box.
constexpr int DownloadsBottom = 154; // pixels from the view's bottom edge to the box's top
constexpr int DownloadsDelayMs = 200;

QString downloadFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
// A window that exists but is hidden counts as down, the same as no window.
bool up(const QmlBoxSlot &box)
{
    return box.window && box.window->isVisible();
}
} // namespace

// Makes no window itself: it drops the previous box, prepares the document and arms
// telechargementsTimer. CreateTelechargementsWindow does the rest, once downloadsShown is set and
// the component is ready.
void ClassMenusQML::ShowTelechargements()
{
    // Logged before anything is closed, so the line gives the state the request found.
    qWarning().noquote() << QStringLiteral(
                                "TRACE BOITE opening presentation=%1 loading=%2 modules=%3 selection=%4")
                                .arg(downloadFlag(up(homeBox)), downloadFlag(up(loadingBox)),
                                     downloadFlag(up(modulesPage)), downloadFlag(up(searchBox)));
    CloseSearchMenu();
    CloseAndroidMenus();
    // Done ahead of the loading box test, so a request refused there has still dropped the earlier
    // downloads box. The slot's own flag is then brought back in line with downloadsShown.
    DeleteQML(downloadsBox.window, downloadsBox.component, downloadsShown);
    downloadsBox.shown = downloadsShown;
    if (up(loadingBox)) {
        qWarning().noquote() << "TRACE BOITE left: the loading box is on screen";
        return;
    }
    // SlideBox reads the two hub flags once a box has slid out; left set, they would bring a hub
    // back for a page that is no longer the current one.
    touchMenuOpen = false;
    touchSearchStarted = false;
    returnToConfigurationHub = false;
    returnToObservationHub = false;
    if (!viewEngine)
        return;
    QQmlComponent *component =
        NewBoxComponent(downloadsBox, QStringLiteral("anchormodules"), anchorTelechargements);
    LoadBoxDocument(
        downloadsBox, component, QStringLiteral("qrc:///qml/downloads.qml"), "component_telechargementsQML",
        [this] {
            anchorTelechargements->setProperty("Coef", float(dipNorm));
            anchorTelechargements->setProperty("Trans", trans);
            anchorTelechargements->setProperty("Height", boxHeight);
            anchorTelechargements->setProperty("FullScreen", fullScreen);
        },
        [this] {
            // Both flags must be true before the timer fires, since CreateTelechargementsWindow
            // gives up when downloadsShown is false. raiseRequested is used up by the next shown
            // box that KeepBoxSizeAndPlace handles.
            downloadsShown = downloadsBox.shown = true;
            raiseRequested = true;
            // Starting a running QTimer restarts its countdown, so a second request within 200 ms
            // delays the creation instead of adding another.
            telechargementsTimer->start(DownloadsDelayMs);
            qWarning().noquote()
                << QStringLiteral("TRACE BOITE timer armed before creation delay=%1ms").arg(DownloadsDelayMs);
        });
}

void ClassMenusQML::CreateTelechargementsWindow()
{
    const bool ready = downloadsBox.ReadyComponent() != nullptr;
    qWarning().noquote() << QStringLiteral("TRACE BOITE creation visible=%1 window=%2 component_ready=%3")
                                .arg(downloadFlag(downloadsShown), downloadFlag(downloadsBox.window),
                                     downloadFlag(ready));
    // Covers a box closed during the delay, a call that finds the window already made, and a
    // document that isn't ready.
    if (!downloadsShown || downloadsBox.window || !ready)
        return;
    QQuickWindow *window = CreateBoxWindowOrDrop(downloadsBox, QStringLiteral("telechargements"));
    if (!window)
        return;
    // The log's download lines reach its text line while it is on screen.
    SetDownloadsWindow(window, anchorTelechargements);
    window->setWidth(DownloadsWidth);
    window->setHeight(DownloadsHeight);
    // Offset by the view's own origin: for a 1920 x 1080 view at (0, 0) the box stands at x =
    // 1600, y = 926.
    window->setPosition(viewX + viewWidth - DownloadsWidth, viewY + viewHeight - DownloadsBottom);
    if (!window->isVisible())
        ShowAndRaiseBox(window);
    if (downloadsBox.window)
        qWarning().noquote() << QStringLiteral("TRACE BOITE window created x=%1 y=%2 w=%3 h=%4 visible=%5")
                                    .arg(window->x())
                                    .arg(window->y())
                                    .arg(window->width())
                                    .arg(window->height())
                                    .arg(downloadFlag(window->isVisible()));
}

void ClassMenusQML::CloseTelechargements()
{
    qWarning().noquote() << QStringLiteral("TRACE BOITE closing asked window=%1 timer_active=%2")
                                .arg(downloadFlag(downloadsBox.window),
                                     downloadFlag(telechargementsTimer && telechargementsTimer->isActive()));
    if (!telechargementsTimer)
        return;
    // Stopped first, so that a creation still pending can't open the box after it was closed.
    telechargementsTimer->stop();
    // The anchor is kept when the window goes, so its last command and progress would otherwise
    // show in the next box.
    if (anchorTelechargements) {
        anchorTelechargements->setProperty("command", QString());
        anchorTelechargements->setProperty("progressbar1", 0.0);
        anchorTelechargements->setProperty("progressbar2", 0.0);
    }
    if (downloadsBox.window)
        DeleteQML(downloadsBox.window, downloadsBox.component, downloadsShown);
    // Also reached when no window was made yet: a close during the 200 ms still has a component to
    // drop and flags to clear.
    downloadsBox.window = nullptr;
    downloadsBox.DropComponent();
    downloadsShown = downloadsBox.shown = false;
}
