// Boxes whose window is made a moment after the request, outside the common
// opener: the loading window (reused while it exists), the home box and the
// information strip (replaced on every request).
#include "screens/ClassMenusQML.h"

#include "app/Basic.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace
{
// Milliseconds between a request and the making of its window, shared by the three boxes. View
// size, flags and boxes can change during this wait, so the delayed code either checks its state
// again or works on values copied beforehand.
constexpr int DeferredDelayMs = 200;
// Loading window: its size, and the offsets of its top-left corner from the
// view's bottom right corner (so it reaches 20 pixels beyond the right edge).
constexpr int LoadingWidth = 340, LoadingHeight = 70;
// Upwards, 140 minus the height of 70 leaves 70 pixels free between the window and the bottom edge
// of the view.
constexpr int LoadingLeft = 320, LoadingUp = 140;
// The home box's top edge stays at least this far down the screen.
constexpr int PresentationTopMin = 40;
// An ephemeris text this short (or shorter) holds nothing to see.
constexpr int EphemeridesEmptyLength = 20;

// Looks the text up in the translation context "ClassMenusQML"; Qt gives the source text back when
// that context has no entry for it.
QString deferredTranslated(const char *text)
{
    return QCoreApplication::translate("ClassMenusQML", text);
}

// Accepts null, so callers can pass a box that may not exist. A window is asked directly, any
// other object through its "visible" property; an object without that property counts as hidden,
// because an invalid QVariant converts to false.
bool visible(const QObject *object)
{
    if (!object)
        return false;
    if (const auto *window = qobject_cast<const QWindow *>(object))
        return window->isVisible();
    return object->property("visible").toBool();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading window.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::ShowLoading(bool details, bool immediate)
{
    // The menus close before the test below, so they go away even when no loading window follows.
    CloseSearchMenu();
    CloseAndroidMenus();
    touchMenuOpen = false;
    touchSearchStarted = false;
    // The loading window gives way to the download box and the splash. Returning here leaves
    // loadingRequested as it was.
    if (visible(downloadsBox.window) || visible(splashWidget))
        return;
    loadingTicks = 0;
    // Shared by the reuse path and the load path. The flag details is copied, while the sizes and
    // other members are read when the lambda runs. The empty Text clears whatever a reused window
    // showed before.
    const auto writeValues = [this, details] {
        anchorChargement->setProperty("Coef", float(dipNorm));
        anchorChargement->setProperty("width", boxWidth);
        anchorChargement->setProperty("Trans", trans);
        anchorChargement->setProperty("Height", boxHeight);
        anchorChargement->setProperty("Text", QString());
        anchorChargement->setProperty("Details", details);
        anchorChargement->setProperty("FullScreen", fullScreen);
    };
    // An existing window needs neither a new component nor the timer, so immediate plays no part
    // here. The position is worked out again because the view may have moved or changed size
    // since.
    if (QWindow *window = loadingBox.window) {
        TraceDebug(QStringLiteral("LOADING ShowLoading branche=reuse"));
        loadingRequested = true;
        raiseRequested = true;
        writeValues();
        window->setPosition(viewX + viewWidth - LoadingLeft, viewY + viewHeight - LoadingUp);
        if (!window->isVisible())
            ShowAndRaiseBox(window);
        else
            window->raise();
        return;
    }
    QQmlComponent *component =
        NewBoxComponent(loadingBox, QStringLiteral("anchorchargement"), anchorChargement);
    if (!component) {
        qWarning() << "ERROR: the QML component cannot be created";
        return;
    }
    // The last callable captures immediate by reference, so it must run before ShowLoading
    // returns.
    LoadBoxDocument(loadingBox, component, QStringLiteral("qrc:///qml/chargement.qml"),
                    "component_chargementQML", writeValues, [&] {
                        // Has to be set before CreateChargementWindow is called, which gives up at
                        // once when no request stands.
                        loadingRequested = true;
                        raiseRequested = true;
                        if (immediate) {
                            TraceDebug(QStringLiteral("LOADING ShowLoading branche=immediate"));
                            // Cancels a delayed start left by an earlier request, since the window
                            // is made right here.
                            chargementTimer->stop();
                            CreateChargementWindow();
                        } else {
                            TraceDebug(
                                QStringLiteral("LOADING ShowLoading branche=deferred timer start delay=%1ms")
                                    .arg(DeferredDelayMs));
                            // Starting a QTimer that already runs restarts it, so repeated
                            // requests push the window back instead of piling up.
                            chargementTimer->start(DeferredDelayMs);
                        }
                    });
}

// Passes a row of guards before making the window: request still standing, no window yet, no
// download box, component ready. Only the download box guard withdraws the request and drops the
// component; the others leave the state as they found it.
void ClassMenusQML::CreateChargementWindow()
{
    QElapsedTimer clock;
    clock.start();
    const auto elapsed = [&clock] { return QString::number(clock.elapsed()); };
    TraceDebug(QStringLiteral("LOADING CreateChargementWindow ENTER"));
    if (!loadingRequested) {
        TraceDebug(
            QStringLiteral("LOADING CreateChargementWindow EXIT early (not visible) t=%1ms").arg(elapsed()));
        return;
    }
    // Going on would overwrite the pointer to the existing window.
    if (loadingBox.window) {
        TraceDebug(QStringLiteral("LOADING CreateChargementWindow EXIT early (window exists) t=%1ms")
                       .arg(elapsed()));
        return;
    }
    // The download box came up meanwhile: the two never share the screen, the download box stays.
    if (downloadsShown || visible(downloadsBox.window)) {
        // With the request withdrawn, a later call stops at the first guard; a new ShowLoading has
        // to start again from the component.
        loadingRequested = false;
        loadingBox.DropComponent();
        TraceDebug(
            QStringLiteral("LOADING CreateChargementWindow EXIT early (download box) t=%1ms").arg(elapsed()));
        return;
    }
    QQmlComponent *component = loadingBox.ReadyComponent();
    if (!component) {
        TraceDebug(QStringLiteral("LOADING CreateChargementWindow EXIT early (component not ready) t=%1ms")
                       .arg(elapsed()));
        return;
    }
    QQuickWindow *window = CreateBoxWindow(component, QStringLiteral("chargement"));
    // Stored before the null test, so after a failed creation the box holds no window and the next
    // ShowLoading builds a new component instead of taking the reuse path.
    loadingBox.window = window;
    TraceDebug(QStringLiteral("LOADING create() done t=%1ms ok=%2").arg(elapsed(), window ? "1" : "0"));
    if (!window) {
        qWarning() << "Failed to create window chargementQML";
        loadingBox.DropComponent();
        return;
    }
    // The log's loading lines reach its details line while it is on screen.
    SetLoadingWindow(window, anchorChargement);
    // Size and place are set before the window is shown, so it does not appear elsewhere first and
    // jump.
    window->setWidth(LoadingWidth);
    window->setHeight(LoadingHeight);
    window->setPosition(viewX + viewWidth - LoadingLeft, viewY + viewHeight - LoadingUp);
    if (!window->isVisible()) {
        ShowAndRaiseBox(window);
        TraceDebug(QStringLiteral("LOADING show()+raise() done t=%1ms").arg(elapsed()));
    }
    TraceDebug(QStringLiteral("LOADING CreateChargementWindow EXIT t=%1ms").arg(elapsed()));
}

// ---------------------------------------------------------------------------------------------
// Home box.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::SetPresentationNews(const QString &news)
{
    // Does nothing while there is no anchor. Only the heading is translated; the news text goes in
    // unchanged.
    if (QObject *a = anchorPresentation)
        a->setProperty("News", deferredTranslated("<h1>News</h1><br>") + news + QStringLiteral("<br><br>"));
}

// Tells three cases apart: a null text means the search still runs, up to 20 characters means
// nothing to see, and anything longer is shown under its heading. A text of 20 characters thus
// gives the "Nothing to see today" heading, one of 21 is displayed.
void ClassMenusQML::SetPresentationEphemerides(const QString &ephemerides)
{
    QObject *a = anchorPresentation;
    if (!a)
        return;
    // The test is for null, not for empty: an empty but non-null string is a finished search and
    // falls into the nothing-to-see case.
    if (ephemerides.isNull()) {
        // Still searched: no text yet, the news first.
        a->setProperty("Ephemerides", QString());
        a->setProperty("AfficherEphemeridesFirst", false);
        return;
    }
    const bool nothingToSee = ephemerides.size() <= EphemeridesEmptyLength;
    if (nothingToSee)
        a->setProperty("Ephemerides",
                       deferredTranslated("<h1>Nothing to see today</h1>") + QStringLiteral("<br><br><br>"));
    else
        a->setProperty("Ephemerides", deferredTranslated("<h1>the ephemeris of the day</h1><br><br>") +
                                          ephemerides + QStringLiteral("<br><br>"));
    a->setProperty("AfficherEphemeridesFirst", !nothingToSee);
}

// Fills in a missing size, shrinks the rectangle to the area, then moves it inside. With an area
// of 1920 by 1040 at 0,0, a stored place of 2500,100 and no size, the width becomes 640 and the
// height 693; x is held to 1280, y stays 100.
QRect ClassMenusQML::PresentationRectOnScreen(const QRect &stored, const QRect &available)
{
    // Without a usable area there is nothing to fit into, so the stored rectangle comes back
    // untouched.
    if (available.isEmpty())
        return stored;
    int w = stored.width(), h = stored.height();
    if (w <= 0)
        w = available.width() / 3;
    if (h <= 0)
        h = 2 * available.height() / 3;
    // Must come before the clamps: std::clamp needs its lower bound not above the upper one, which
    // holds only once the box is no larger than the area.
    w = std::min(w, available.width());
    h = std::min(h, available.height());
    // The upper bound uses left plus width because QRect::right() is one less than that sum.
    const int x = std::clamp(stored.x(), available.left(), available.left() + available.width() - w);
    const int y = std::clamp(stored.y(), available.top(), available.top() + available.height() - h);
    return QRect(x, y, w, h);
}

void ClassMenusQML::ShowPresentation(const QString &news, const QString &ephemerides, bool showPresentation,
                                     int fonts_size, int posx, int posy, int dimx, int dimy, int orientation)
{
    RecordOpened(QStringLiteral("ShowPresentation"),
                 {news, ephemerides, showPresentation, fonts_size, posx, posy, dimx, dimy, orientation});
    CloseSearchMenu();
    CloseAndroidMenus();
    // The old box is removed first, then the box's own flag is brought in line with
    // presentationShown; the two are kept equal here and when the new box is loaded.
    DeleteQML(homeBox.window, homeBox.component, presentationShown);
    homeBox.shown = presentationShown;
    presentationPosX = posx;
    presentationDimX = dimx;
    presentationDimY = dimy;
    presentationPosY = std::max(posy, PresentationTopMin);
    // A top edge below the view is pulled up to 50 pixels above its bottom: posy 900 in a view 600
    // high gives 550.
    if (viewHeight < presentationPosY)
        presentationPosY = viewHeight - 50;
    // A place stored on a screen that is gone, or a size larger than the screen, would leave the box
    // out of reach: the rectangle is brought onto the screen's available area.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The primary screen is the reference, so a place stored on another monitor is moved onto
        // it.
        const QRect onScreen = PresentationRectOnScreen(
            QRect(presentationPosX, presentationPosY, presentationDimX, presentationDimY),
            screen->availableGeometry());
        presentationPosX = onScreen.x();
        presentationPosY = onScreen.y();
        presentationDimX = onScreen.width();
        presentationDimY = onScreen.height();
    }
    QQmlComponent *component =
        NewBoxComponent(homeBox, QStringLiteral("anchorpresentation"), anchorPresentation);
    if (!component) {
        qWarning() << "ERROR: the QML component cannot be created";
        return;
    }
    // Any other value, Qt::PrimaryOrientation included, selects the vertical document.
    const bool landscape =
        orientation == Qt::LandscapeOrientation || orientation == Qt::InvertedLandscapeOrientation;
    LoadBoxDocument(
        homeBox, component,
        landscape ? QStringLiteral("qrc:///qml/presentation.qml")
                  : QStringLiteral("qrc:///qml/presentation_vertical.qml"),
        "component_presentationQML",
        [&] {
            QObject *a = anchorPresentation;
            a->setProperty("Coef", float(dipNorm));
            a->setProperty("Trans", 1.0f);
            a->setProperty("posx", presentationPosX);
            a->setProperty("posy", presentationPosY);
            a->setProperty("dimx", presentationDimX);
            a->setProperty("dimy", presentationDimY);
            a->setProperty("android", android);
            a->setProperty("FullScreen", fullScreen);
            a->setProperty("showPresentation", showPresentation);
            a->setProperty("Selection", QString());
            a->setProperty("fonts_size", fonts_size);
            // The texts go through the setters so that headings and the empty cases come out the
            // same as in a later update.
            SetPresentationNews(news);
            SetPresentationEphemerides(ephemerides);
            a->setProperty("showPointer", false);
        },
        [&] {
            // Both flags are raised now, so the box counts as shown during the delay although its
            // window does not exist yet.
            presentationShown = homeBox.shown = true;
            // Copied for the delayed lambda, which outlives this call and must not depend on later
            // changes to the members.
            const int x = presentationPosX, y = presentationPosY, w = presentationDimX, h = presentationDimY;
            // Passing this as context makes Qt drop the call if the object is destroyed during the
            // delay.
            QTimer::singleShot(DeferredDelayMs, Qt::PreciseTimer, this, [this, x, y, w, h] {
                QQuickWindow *window = CreateBoxWindowOrDrop(homeBox, QStringLiteral("presentation"));
                if (!window)
                    return;
                anchorPresentation->setProperty("Selection", QString());
                window->resize(w, h);
                window->setPosition(x, y);
                window->raise();
                if (!window->isVisible())
                    ShowAndRaiseBox(window);
                // The home box takes the keys as every box does (Escape closes it) and holds them
                // while it is shown.
                if (homeBox.window) {
                    keysBox = homeBox.window;
                    keysBox->requestActivate();
                }
            });
        });
}

// ---------------------------------------------------------------------------------------------
// Information strip.
// ---------------------------------------------------------------------------------------------

// The second flag plays no part (its caller passes true).
void ClassMenusQML::ShowInformationsSups(bool nightMode, bool, const QString &couleur, int font_size)
{
    // Sets the top edge from the bottom of the view: the full target height when the strip is up,
    // 20 pixels when it is down. For a view 800 high at 0, a margin of 10 and a target height of
    // 120, that is 670 or 770.
    const auto placeStrip = [this] {
        stripY = viewY + viewHeight - (stripUp ? stripTargetHeight : 20) - stripBottomMargin;
    };
    // A strip still waiting for its window is not rebuilt. Only its position is refreshed, which
    // the delayed code reads later; the colour, font and night mode of the first request stay.
    if (stripPending && strip.component) {
        placeStrip();
        return;
    }
    CloseSearchMenu();
    CloseAndroidMenus();
    DeleteQML(strip.window, strip.component, stripShown);
    QQmlComponent *component =
        NewBoxComponent(strip, QStringLiteral("anchorinformationssups"), anchorInformationsSups);
    if (!component) {
        qWarning() << "ERROR: the QML component cannot be created";
        return;
    }
    LoadBoxDocument(
        strip, component, QStringLiteral("qrc:///qml/informations2.qml"), "component_informationsSupsQML",
        [&] {
            QObject *a = anchorInformationsSups;
            a->setProperty("Coef", float(dipNorm));
            a->setProperty("Trans", 0.9);
            a->setProperty("AfficherSondes", false);
            a->setProperty("NightMode", nightMode);
            a->setProperty("Couleur", couleur);
            a->setProperty("font_size", font_size);
            a->setProperty("FullScreen", fullScreen);
            a->setProperty("DeltaY", stripBottomMargin);
        },
        [&] {
            stripShown = true;
            // Marks the wait, so a second request during it takes the short path above.
            stripPending = true;
            placeStrip();
            stripVelocity = slideSpeed;
            // Each load takes a new number and its timer keeps a copy. If load 2 starts before the
            // timer of load 1 fires, that timer finds 1 against 2 and leaves window and pending
            // flag to the newer one.
            const int sequence = ++stripSequence;
            QTimer::singleShot(DeferredDelayMs, Qt::PreciseTimer, this, [this, sequence] {
                if (sequence != stripSequence)
                    return;
                // Cleared before the component is checked, so a failure below does not leave later
                // requests stuck on the short path.
                stripPending = false;
                QQmlComponent *ready = strip.ReadyComponent();
                if (!ready)
                    return;
                if (QWindow *old = strip.window) {
                    old->close();
                    // Deletion waits for the event loop, so events still being handled for the old
                    // window do not meet a destroyed object.
                    old->deleteLater();
                    strip.window = nullptr;
                }
                QQuickWindow *window = CreateBoxWindow(ready, QStringLiteral("informations supplementaires"));
                strip.window = window;
                if (!window) {
                    qWarning() << "Failed to create informationsSupsQML window";
                    strip.DropComponent();
                    return;
                }
                // The strip shows; it never takes the keys from the sky (a window manager gives
                // them to a window that appears, unless it says it does not take them).
                window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
                // Here stripY is read at the time of showing, not copied beforehand, so a position
                // refreshed during the delay takes effect.
                window->setPosition(viewX, stripY);
                window->setWidth(viewWidth);
            });
        });
}
