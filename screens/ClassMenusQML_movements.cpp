// Box movements: every redraw keeps each open box at its size and place,
// slides the new box in, slides a closed box out and closes it, and moves the
// information strip up and down.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>

bool ClassMenusQML::WindowMovements(QWindow *window, bool &shown, double mouse)
{
    if (movementsFrozen || !window)
        return false;
    if (slideVelocity >= 0) {
        slidingOut = false;
        slideOffset = 0;
    }
    if (mouse == -100.0) {
        qDebug() << "QML: close window" << BoxTraceName(window) << "mouse:" << mouse << "speed:" << slideSpeed
                 << "x:" << window->x() << "w:" << window->width();
        mouse = 0.0;
        slideVelocity = -slideSpeed;
    }
    if (!window->isVisible() && window->opacity() > 0.2 && shown && !viewHidden) {
        window->setVisibility(fullScreen ? QWindow::FullScreen : QWindow::Windowed);
        window->show();
        qDebug() << "QML: show";
    }
    if (!window->isVisible())
        return false;

    if (window == strip.window)
        return MoveStrip(window, shown, mouse);

    if (viewHidden) {
        window->close();
        return true;
    }

    const QString name = BoxTraceName(window);
    KeepBoxSizeAndPlace(window, shown);
    return SlideBox(window, shown, name);
}

bool ClassMenusQML::MoveStrip(QWindow *window, bool shown, double mouse)
{
    // The information strip: its own vertical movement.
    if (!shown) {
        qDebug() << "close informationsSupsQML";
        DisposeBoxWindow(strip.window, strip.component);
        return false;
    }
    if (window->width() != viewWidth) {
        window->setWidth(viewWidth);
        qDebug() << "QML: Resize informationsSupsQML";
    }
    if (window->x() != viewX) {
        window->setX(viewX);
        qDebug() << "QML: mainWindowPositionX informationsSupsQML";
    }
    if (raiseStripRequest || fullScreen) {
        raiseStripRequest = false;
        window->raise();
        qDebug() << "QML: informationsSupsQML raise";
    }
    if (std::abs(mouse) > 2.0) {
        if (mouse == 1000.0)
            stripVelocity = stripUp ? 10000 : -10000;
        else
            stripVelocity = mouse > 0 ? slideSpeed : -slideSpeed;
    }
    const int target = viewY + viewHeight - (stripUp ? stripHeight : 20) - stripBottomMargin;
    if (stripVelocity != 0) {
        int y = window->y() + stripVelocity / 3;
        if (stripVelocity > 0) {
            qDebug() << "QML: InformationsSupsQML moves down";
            if (y > target) {
                y = target;
                stripVelocity = 0;
                stripUp = false;
            }
        } else {
            qDebug() << "QML: InformationsSupsQML moves up";
            if (y < target) {
                y = target;
                stripVelocity = 0;
                stripUp = true;
            }
        }
        window->setHeight(viewHeight - y + viewY + 1);
        window->setPosition(viewX, y);
        return true;
    }
    if (window->y() != target) {
        window->setPosition(viewX, target);
        qDebug() << "QML: InformationsSupsQML correction pos";
    }
    if (window->height() != viewY + viewHeight - target) {
        window->setHeight(viewY + viewHeight - target);
        qDebug() << "QML: InformationsSupsQML resize height";
    }
    stripVelocity = 0;
    return true;
}

void ClassMenusQML::KeepBoxSizeAndPlace(QWindow *window, bool shown)
{
    if (shown && window != loadingBox.window) {
        int width = boxWidth;
        if (window == informationBox.window || window == messageBox.window) {
            // The window's own mark; the bridge's value is the width handle's, which the tick reads
            // while the handle is dragged.
            width = informationBoxWidth;
            window->setProperty("mouseDeltaX", 0);
        } else if (window == configurationHub.window) {
            width = (language == 5 || language == 6) ? 400 : 300;
        } else if (window == observationHub.window) {
            width = 300;
        } else if (window == downloadsBox.window) {
            width = 360;
        }
        if (screenOrientation == Qt::PortraitOrientation ||
            screenOrientation == Qt::InvertedPortraitOrientation)
            width = std::min(width, viewWidth);
        const int height = boxTopInset + boxHeight;
        if (window->height() != height || window->width() != width) {
            qDebug() << "QML: Correction size QML:" << window->size() << "  (" << width << ", " << height
                     << ")";
            window->setHeight(height);
            window->setWidth(width);
        }
    }
    if (shown && (raiseRequested || fullScreen)) {
        raiseRequested = false;
        window->raise();
        qDebug() << "QML: raise";
    }
    if (slideSpeed == 1000) {
        if (window->position() != QPoint(viewX, viewY)) {
            window->setPosition(viewX, viewY);
            qDebug() << "QML: correct x y";
        }
    } else {
        if (window->y() != boxTop) {
            window->setY(boxTop);
            qDebug() << "QML: correct y";
        }
        // A box at rest stands at the view's left edge: the window manager may have placed it
        // elsewhere when it mapped it (openbox now and then puts a new box in the middle).
        if (shown && slideVelocity == 0 && window->x() != viewX) {
            window->setX(viewX);
            qDebug() << "QML: correct x";
        }
    }
}

bool ClassMenusQML::SlideBox(QWindow *window, bool &shown, const QString &name)
{
    if (slideVelocity > 0) {
        if (window->x() < 0) {
            qDebug() << "QML: move +" << name << "x:" << window->x() << "w:" << window->width()
                     << "mvX:" << slideVelocity;
            if (slideSpeed != 1000)
                window->setX(std::min(window->x() + slideVelocity, 0));
        }
        if (window->x() >= 0) {
            slideVelocity = 0;
            slidingOut = false;
            slideOffset = 0;
            hubComingBack = false;
        }
        return true;
    }
    if (slideVelocity == 0)
        return false;

    if (!slidingOut) {
        slidingOut = true;
        slideOffset = 0;
    }
    if (slideOffset > -window->width()) {
        slideOffset += slideVelocity;
        qDebug() << "QML: move -" << name << "x:" << window->x() << "off:" << slideOffset
                 << "w:" << window->width() << "mvX:" << slideVelocity << "speed:" << slideSpeed
                 << "vis:" << (shown ? "true" : "false");
        if (slideSpeed != 1000)
            window->setX(window->x() + slideVelocity);
        return true;
    }

    // The box is out of sight: close it, and bring its hub back a moment later unless another box
    // is opened, or every box closed, meanwhile. The page's return requests are spent with it.
    qDebug() << "QML: close" << name << "x:" << window->x() << "off:" << slideOffset
             << "w:" << window->width() << "mvX:" << slideVelocity;
    shown = false;
    slideVelocity = 0;
    slidingOut = false;
    slideOffset = 0;
    boxShown = false;
    CloseAll();
    if (returnToConfigurationHub || returnToObservationHub || returnToFontsPage) {
        const bool hub = returnToConfigurationHub, observation = returnToObservationHub,
                   fonts = returnToFontsPage;
        returnToConfigurationHub = returnToObservationHub = returnToFontsPage = false;
        const int sequence = hubReturnSequence;
        hubComingBack = true;
        QTimer::singleShot(200, Qt::PreciseTimer, this, [this, hub, observation, fonts, sequence] {
            if (sequence != hubReturnSequence)
                return;
            if (hub)
                ShowConfigurationMenu();
            if (observation)
                ShowObservationMenu();
            if (fonts) {
                if (anchorConfiguration)
                    anchorConfiguration->setProperty("commande", QString());
                DisplayFontsOptions();
            }
            // Until it has slid in (its opener closed every box, and with them the mark).
            hubComingBack = slideVelocity > 0;
        });
    }
    return true;
}

void ClassMenusQML::CloseBoxesOnClick(int x)
{
    lastBoxesClickX = x;
    if (movementsFrozen)
        return;
    for (const BoxEntry &entry : std::as_const(boxSlots)) {
        QWindow *window = entry.box->window;
        if (!window || !window->isVisible())
            continue;
        if (!SlidesOut(entry.box))
            continue;
        if (window->width() >= x)
            continue;
        qDebug() << "QML: WindowMovements close" << BoxTraceName(window) << "clickX:" << x
                 << "w:" << window->width() << "x:" << window->x() << "speed:" << slideSpeed;
        slideVelocity = -slideSpeed;
        window->raise();
        break;
    }
    if (messageBox.window && messageBox.window->isVisible() && !boiteStaysOnClick &&
        messageBox.window->width() < x) {
        slideVelocity = -slideSpeed;
        messageBox.window->raise();
    }
    if (searchBox.window && searchBox.window->isVisible() && !searchSimplified &&
        searchBox.window->width() < x) {
        slideVelocity = -slideSpeed;
        searchBox.window->raise();
    }
}

bool ClassMenusQML::SlidesOut(const QmlBoxSlot *box) const
{
    return box != &loadingBox && box != &logoBox && box != &downloadsBox && box != &news2Box &&
           box != &touchMenu1 && box != &touchMenu2 && box != &touchMenuFull && box != &indiController &&
           box != &homeBox;
}

bool ClassMenusQML::PressIsTheBoxes() const
{
    // A box slides out, or its hub comes back: the press was aimed at the box (its back arrow clicked
    // again).
    if (hubComingBack)
        return true;
    if (slideVelocity < 0)
        for (const BoxEntry &entry : boxSlots)
            if (entry.box->window && entry.box->window->isVisible() && SlidesOut(entry.box))
                return true;
    return false;
}

bool ClassMenusQML::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in a box closes it as its back arrow does: a box that slides over the view slides out
    // (and brings its hub back), the telescope controller closes at once. Every other key, and
    // Escape in the other windows (the home box answers it itself), goes on to the document.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    for (const BoxEntry &entry : std::as_const(boxSlots)) {
        QmlBoxSlot *box = entry.box;
        if (!box->window || box->window != watched || !*entry.shown)
            continue;
        if (box == &indiController) {
            CloseTelescopeIndi();
            return true;
        }
        if (!SlidesOut(box) || box == &textBox)
            break;
        qDebug() << "QML: close window" << BoxTraceName(box->window) << "key: Escape"
                 << "speed:" << slideSpeed;
        slideVelocity = -slideSpeed;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
