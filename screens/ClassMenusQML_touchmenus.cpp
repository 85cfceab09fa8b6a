// The touch-device menus: the compact bar, the secondary bar and the full grid
// menu. Each request replaces the menu's window at once (no timer) and puts it
// against the edges of the main view, keeping the view's 80 x 80 bottom right
// corner free for the menu button.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int BarThickness = 80; // pixels
constexpr int CompactBarLength = 340;
constexpr int SecondaryBarLength = 460;
} // namespace

// For a view 1280 wide and a boxHeight of 720, dim is 85 and a cell 120; nine columns fit, giving
// a width of 1100, and two rows give a height of 260. The result depends on the arguments alone.
ClassMenusQML::TouchMenuGeometry ClassMenusQML::FullTouchMenuGeometry(int viewX, int viewY, int viewWidth,
                                                                      int boxHeight, int boxTop,
                                                                      int boxTopOffset)
{
    TouchMenuGeometry g;
    const int larger = std::max(boxHeight, viewWidth);
    // Below 15 the division would give 0, so a fixed 40 is used instead.
    g.dim = larger <= 14 ? 40 : larger / 15;
    const int cell = g.dim + 35;
    // Nine tenths of the view's width may be filled. As a cell grows with the view, the count
    // stays below 14, which keeps the row count further down at 1 or more.
    const float columns = std::floor(0.9f * float(viewWidth) / float(cell));
    float width = columns * float(cell) + 20.0f;
    // Recovers the column count from the width. The extra 35 is always less than a cell, so it
    // never adds a column.
    float check = std::floor((width - 20.0f + 35.0f) / float(cell));
    g.impossible = check <= 0.0f;
    if (g.impossible) {
        // Too narrow a view for one column: the menu is made one column wide all the same, so that
        // the grid it holds has a column too.
        check = 1.0f;
        width = check * float(cell) + 20.0f;
    }
    // Fewer columns give more rows: one column gives 23, nine give 2.
    const float rows = std::floor(23.2f / check);
    g.size = QSize(int(width), int(rows * float(cell) + 20.0f));
    // Half the view minus half the menu centres it; the offsets then move it to the view's place
    // on the screen.
    g.position = QPoint(viewWidth / 2 + viewX - g.size.width() / 2,
                        boxHeight / 2 + boxTop + viewY - boxTopOffset - g.size.height() / 2);
    return g;
}

// The caller passes the manager's own flag for the menu by reference, and it is kept equal to
// menu.shown. Both go up only at the very end, so a failed load or window leaves neither set by
// this call.
void ClassMenusQML::OpenTouchMenu(QmlBoxSlot &menu, bool &shownFlag, const QString &url,
                                  const QString &windowName,
                                  const std::function<void(QObject *)> &writeValues,
                                  const std::function<QRect(QSize)> &placement)
{
    CloseSearchMenu();
    boxShown = false;
    returnToConfigurationHub = false;
    DeleteQML(textBox.window, textBox.component, textBox.shown);
    DeleteQML(menu.window, menu.component, shownFlag);
    // Copies what DeleteQML left in the flag, so that the two agree even if one of the returns
    // below is taken.
    menu.shown = shownFlag;
    if (!viewEngine)
        return;
    // The three menus share one anchor and one context name, so values written for one menu remain
    // there until another overwrites them.
    QQmlComponent *component = NewBoxComponent(menu, QStringLiteral("anchormenuandroid"), anchorMenuAndroid);
    component->loadUrl(QUrl(url));
    // The values are in place before the window is created, so its bindings start from them.
    writeValues(anchorMenuAndroid);
    if (!component->isReady()) {
        qWarning() << component->errorString();
        return;
    }
    if (!menu.window)
        menu.window = CreateBoxWindow(component, windowName);
    QWindow *window = menu.window;
    if (!window) {
        qWarning().noquote() << QStringLiteral("Failed to create window for ") + windowName;
        menu.DropComponent();
        return;
    }
    // The current size is offered to the placement, but the three callers ignore it and return
    // fixed or computed sizes.
    const QRect place = placement(window->size());
    window->resize(place.size());
    window->setPosition(place.topLeft());
    // Shown only after sizing and placing, so it does not appear elsewhere first.
    ShowAndRaiseBox(window);
    menu.shown = shownFlag = true;
}

void ClassMenusQML::ShowMenuAndroid1(bool landscape, bool nightMode)
{
    // Recorded before the opening, so a request that fails is recorded too.
    RecordOpened(QStringLiteral("ShowMenuAndroid1"), {landscape, nightMode});
    OpenTouchMenu(
        touchMenu1, compactMenuShown,
        landscape ? QStringLiteral("qrc:///qml/menu_android1v.qml")
                  : QStringLiteral("qrc:///qml/menu_android1h.qml"),
        QStringLiteral("menu android 1"),
        [this, nightMode](QObject *a) {
            a->setProperty("Trans", trans);
            a->setProperty("FullScreen", fullScreen);
            a->setProperty("nightmode", nightMode);
        },
        [this, landscape](QSize) {
            // With a 1280 x 720 view at the origin, the landscape bar starts at (1200, 300) and
            // ends at y 640, where the free corner begins.
            const int right = viewX + viewWidth, bottom = viewY + viewHeight;
            if (landscape) // a vertical bar against the right edge, above the free corner
                return QRect(right - BarThickness, bottom - CompactBarLength - BarThickness, BarThickness,
                             CompactBarLength);
            // a horizontal bar along the bottom edge, left of the free corner
            return QRect(right - CompactBarLength - BarThickness, bottom - BarThickness - stripBottomMargin,
                         CompactBarLength, BarThickness);
        });
}

void ClassMenusQML::ShowMenuAndroid2(bool landscape, bool nightMode)
{
    RecordOpened(QStringLiteral("ShowMenuAndroid2"), {landscape, nightMode});
    OpenTouchMenu(
        touchMenu2, secondaryMenuShown,
        landscape ? QStringLiteral("qrc:///qml/menu_android2h.qml")
                  : QStringLiteral("qrc:///qml/menu_android2v.qml"),
        QStringLiteral("menu android 2"),
        [this, nightMode](QObject *a) {
            a->setProperty("Trans", trans);
            a->setProperty("modeAnimations", false);
            a->setProperty("FullScreen", fullScreen);
            a->setProperty("nightmode", nightMode);
        },
        [this, landscape](QSize) {
            // The orientation is the reverse of the compact bar's, so the two lie along different
            // edges. In the same view the landscape bar runs from x 740 to 1200 at y 640.
            const int right = viewX + viewWidth, bottom = viewY + viewHeight;
            if (landscape) // a horizontal bar along the bottom edge
                return QRect(right - SecondaryBarLength - BarThickness, bottom - BarThickness,
                             SecondaryBarLength, BarThickness);
            // a vertical bar against the right edge
            return QRect(right - BarThickness, bottom - SecondaryBarLength - BarThickness, BarThickness,
                         SecondaryBarLength);
        });
}

void ClassMenusQML::ShowMenuAndroid(bool landscape, bool nightMode, bool planetarium)
{
    RecordOpened(QStringLiteral("ShowMenuAndroid"), {landscape, nightMode, planetarium});
    // Computed once and copied into both functions, so the cell size given to the page matches the
    // window's size.
    const TouchMenuGeometry g =
        FullTouchMenuGeometry(viewX, viewY, viewWidth, boxHeight, boxTop, boxTopOffset);
    OpenTouchMenu(
        touchMenuFull, fullMenuShown, QStringLiteral("qrc:///qml/menu_android.qml"),
        QStringLiteral("menu android"),
        [this, g, nightMode, planetarium](QObject *a) {
            a->setProperty("Trans", trans);
            a->setProperty("dim", g.dim);
            a->setProperty("modeplanetarium", planetarium);
            a->setProperty("FullScreen", fullScreen);
            a->setProperty("nightmode", nightMode);
        },
        [this, g](QSize) {
            // This only logs; the one-column size is used all the same.
            if (g.impossible)
                qWarning() << "touch menu: impossible geometry"
                           << "X" << viewWidth << "QMLdimY" << boxHeight << "dim" << g.dim << "w"
                           << g.size.width();
            return QRect(g.position, g.size);
        });
}
