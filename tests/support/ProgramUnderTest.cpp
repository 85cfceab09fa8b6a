// The whole program in a test process: fresh home, start and stop as main() does, the documents'
// warnings, the elements of a shown document and the picture over the drawn sky.
#include "ProgramUnderTest.h"

#include "E2EHome.h"

#include "app/OpenGLProbe.h"
#include "app/StartupSettings.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTcpServer>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace programtest
{

namespace
{

QStringList g_qmlWarnings;
QStringList g_notFromDocuments;
QtMessageHandler g_previousHandler = nullptr;
bool g_collecting = false;

// Takes a message in two ways: by the wording of a typical document error, whatever its level, or
// by its coming from a document at QtWarningMsg or above. Texts listed in g_notFromDocuments keep
// a message out in both cases.
void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const QString file = QString::fromLatin1(context.file ? context.file : "");
    bool fromQml = category.startsWith("qml") || category.startsWith("js") || category.startsWith("qt.qml") ||
                   category.startsWith("qt.quick") || file.startsWith("qrc:") || file.startsWith("file:") ||
                   message.contains("qrc:/") || message.contains(".qml");
    // The screen manager's own trace lines name the documents they open and close.
    if (message.startsWith(QLatin1String("TRACE ")))
        fromQml = false;
    // A listed text matches anywhere in the message, so a short fragment can leave out more than
    // one kind of warning.
    const bool leftOut = std::any_of(g_notFromDocuments.cbegin(), g_notFromDocuments.cend(),
                                     [&](const QString &text) { return message.contains(text); });
    if (!leftOut && (message.contains("ReferenceError") || message.contains("TypeError") ||
                     message.contains("Unable to assign") || message.contains("Cannot open") ||
                     (type >= QtWarningMsg && fromQml)))
        g_qmlWarnings << message;
    // Collected or not, the message goes on to the handler installed before, so the test's output
    // still shows it.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

// A repeated call replaces the list of left-out texts but does not install the handler again:
// collectQmlWarnings would then be saved as its own previous handler and call itself without end.
// Warnings gathered earlier stay in the list.
void startCollectingQmlWarnings(const QStringList &notFromDocuments)
{
    g_notFromDocuments = notFromDocuments;
    if (g_collecting)
        return;
    g_previousHandler = qInstallMessageHandler(collectQmlWarnings);
    g_collecting = true;
}

// Puts the former handler back and does nothing when no collection is running. The gathered
// warnings remain readable through qmlWarnings().
void stopCollectingQmlWarnings()
{
    if (!g_collecting)
        return;
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_collecting = false;
}

// Hands out the list itself, not a copy, so a caller can clear it between two steps of a test.
QStringList &qmlWarnings()
{
    return g_qmlWarnings;
}

// Starts from closed boxes, opens the hub, scrolls to the row with the label and clicks it, then
// waits for the page to reach the opacity set in the "Trans" property. Null when the hub, the row
// or the page does not show.
QQuickWindow *openFromConfigurationHub(QOrvalon3View &view, const QString &label, QmlBoxSlot &page)
{
    MenusQML->CloseAll();
    view.OpenConfigurationMenu();
    QQuickWindow *window = shownWindow(MenusQML->configurationHub, 15000);
    if (!window)
        return nullptr;
    QQuickItem *row = quickitems::textItemBelow(window->contentItem(), label);
    if (!row)
        return nullptr;
    // Rows below the hub's visible part are scrolled into sight with the wheel first.
    for (int turn = 0; turn < 40 && row->mapToScene(QPointF(0, row->height())).y() > window->height() - 5;
         ++turn) {
        const QPoint middle(window->width() / 2, window->height() / 2);
        QWheelEvent wheel(middle, window->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(50);
    }
    // The row's centre is worked out after the scrolling, since its place in the window has
    // changed by then.
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(row));
    return shownAtOpacity(page, MenusQML->anchorConfiguration->property("Trans").toDouble(), 15000);
}

// Waits for the icon strip to stand still before looking for the icon, because a press aimed at a
// moving icon would land beside it. False when the strip keeps moving for 20 s or the icon is not
// drawn within 30 s.
bool clickIcon(QOrvalon3View &view, const QString &picture)
{
    if (!QTest::qWaitFor([&] { return MenusQML->stripVelocity == 0; }, 20000))
        return false;
    // The icon as the user sees it: laid out with a size, and drawn. The icon layer is shown again by
    // the first frame drawn after a box closes; a press before that frame falls on the sky.
    const DefIcon *icon = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                // Cleared at each turn, so an icon found in an earlier layout is not used once the
                // current layout lacks it.
                icon = nullptr;
                for (const QOrvalon3View::IconDrawItem &item : view.LayOutIconBars())
                    if (item.icon->texture == picture && item.icon->size > 0 && item.icon->visible)
                        icon = item.icon;
                return icon != nullptr && view.iconsShown;
            },
            30000))
        return false;
    const QPoint at(int(std::lround(icon->x)), int(std::lround(icon->y)));
    QTest::mouseMove(&view, at);
    QTest::mousePress(&view, Qt::LeftButton, {}, at);
    // The release follows the press by 50 ms.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at, 50);
    return true;
}

// Clicks the mode icon and waits in three steps: the mode has flipped and no change is under way,
// the loading box is gone, and the image count is above 10. A failing check returns from this
// function alone, so the caller has to ask QTest::currentTestFailed() before it goes on.
void switchDisplayMode(QOrvalon3View &view)
{
    const bool planetarium = view.Planetarium;
    QVERIFY2(clickIcon(view, QStringLiteral("planetarium.tga")), qPrintable(describeView(view)));
    QTRY_VERIFY2_WITH_TIMEOUT(view.Planetarium != planetarium && !view.changingMode &&
                                  !view.modeSwitchInProgress,
                              qPrintable(describeView(view)), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(!MenusQML->loadingBox.window, qPrintable(describeView(view)), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(view.images > 10, 60000);
}

// Gathers the state that the waits of this file depend on into one line for failure messages. It
// changes nothing in the view and leaves the menu values out while MenusQML is null.
QString describeView(const QOrvalon3View &view)
{
    const ClassMenusQML *m = MenusQML;
    QString text = QStringLiteral("%1; Planetarium=%2 modeSwitchInProgress=%3 firstFrameDrawn=%4 "
                                  "journeyPending=%5 iconsShown=%6")
                       .arg(view.HeartbeatLine())
                       .arg(view.Planetarium)
                       .arg(view.modeSwitchInProgress)
                       .arg(view.firstFrameDrawn)
                       .arg(view.journeyPending)
                       .arg(view.iconsShown);
    if (m)
        text +=
            QStringLiteral(" loadingShown=%1 downloadsShown=%2 boxShown=%3 stripVelocity=%4 slideVelocity=%5")
                .arg(m->loadingShown)
                .arg(m->downloadsShown)
                .arg(m->boxShown)
                .arg(m->stripVelocity)
                .arg(m->slideVelocity);
    QStringList windows;
    // A window without an object name is listed by its title.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            windows << QStringLiteral("%1 \"%2\"")
                           .arg(QString::fromLatin1(window->metaObject()->className()),
                                window->objectName().isEmpty() ? window->title() : window->objectName());
    return text + QStringLiteral("; visible windows: ") + windows.join(QStringLiteral(", "));
}

// Double-clicks at the point and lets a timer handle the menu, because a popup menu can run an
// event loop of its own, in which a timer still fires while the code after the double click waits.
// Returns the texts of the entries found, whether or not the wanted one was among them; empty when
// no menu came within 10 s.
QStringList chooseFromObjectMenu(QOrvalon3View &view, const QPoint &at, const QString &entry)
{
    QStringList entries;
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, &chooser, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the menu is touched: the click may turn the event loop, and another tick
        // would add the entries a second time.
        chooser.stop();
        for (QAction *action : menu->actions())
            entries << action->text();
        for (QAction *action : menu->actions())
            if (action->text() == entry) {
                QTest::mouseMove(menu, menu->actionGeometry(action).center());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        // The wanted entry is missing, so the menu is closed here and does not stay open over the
        // following steps.
        menu->close();
    });
    chooser.start();
    QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
    // The menu opens from the frame that follows the gesture.
    (void)QTest::qWaitFor([&] { return !entries.isEmpty(); }, 10000);
    chooser.stop();
    return entries;
}

// Fails the test when the entry was not offered and prints the entries that were, separated by " |
// ".
void pickFromObjectMenu(QOrvalon3View &view, const QPoint &at, const QString &entry)
{
    const QStringList entries = chooseFromObjectMenu(view, at, entry);
    QVERIFY2(entries.contains(entry), qPrintable(entries.join(" | ")));
}

// Window pixel of a place given by right ascension and declination, rounded to the nearest whole
// pixel: 10.6 becomes 11. When the view cannot place it the result is (-1, -1), which a caller
// must test before clicking there.
QPoint catalogueWindowPoint(QOrvalon3View &view, double ra, double dec)
{
    float window[2] = {0, 0};
    QVector3D point;
    if (!view.ObjectToWindow(true, true, false, window, &point, ra, dec, 0, 0))
        return {-1, -1};
    return {int(std::lround(window[0])), int(std::lround(window[1]))};
}

// The counterpart for azimuth and altitude: the first argument turns false and the other pair of
// coordinates is left at 0. It gives (-1, -1) in the same case.
QPoint horizontalWindowPoint(QOrvalon3View &view, double azimuth, double altitude)
{
    float window[2] = {0, 0};
    QVector3D point;
    if (!view.ObjectToWindow(false, true, false, window, &point, 0, 0, azimuth, altitude))
        return {-1, -1};
    return {int(std::lround(window[0])), int(std::lround(window[1]))};
}

// Waits up to 20 s for the line to enter the results, then turns the wheel up to 10 s until its
// row lies wholly inside the list. Null when either wait fails. lines may be null; otherwise it
// receives the last results read, even on failure, for the caller's message.
QQuickItem *findResultInSight(QQuickWindow *find, const QString &line, QStringList *lines)
{
    QStringList shown;
    QQuickItem *list = itemById(find, "resultList");
    const bool listed = list && QTest::qWaitFor(
                                    [&] {
                                        shown = MenusQML->anchorSelection->property("result").toStringList();
                                        return shown.contains(line);
                                    },
                                    20000);
    if (lines)
        *lines = shown;
    if (!listed)
        return nullptr;
    // The row shows the line with its kind word in the user's language.
    QVariant displayed = line;
    // displayed starts as the plain line, so that text is compared if the document has no such
    // function to call.
    QMetaObject::invokeMethod(find, "shownLine", Q_RETURN_ARG(QVariant, displayed), Q_ARG(QVariant, line));
    // Rows below the list's end show as the user turns the wheel over the list, a notch at a time.
    const QString name = QStringLiteral("result %1").arg(shown.indexOf(line));
    QQuickItem *row = nullptr;
    const bool inSight = QTest::qWaitFor(
        [&] {
            const QRectF place = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            // Looked up anew at each turn, because a list view can create and drop its rows while
            // it scrolls. The row's text is compared too, as the name holds just an index: "result
            // 3" is whatever stands fourth.
            row = itemById(find, qPrintable(name));
            if (row && row->isVisible() && row->property("text").toString() == displayed.toString() &&
                place.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height()))))
                return true;
            const QPointF at = place.center();
            QWheelEvent wheel(at, find->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // An event built by hand has timestamp 0; this one gets the time at which it is sent.
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()));
            QCoreApplication::sendEvent(find, &wheel);
            QTest::qWait(50);
            return false;
        },
        10000);
    return inSight ? row : nullptr;
}

// Searches as a user does: F opens the box, the text is typed, the result is clicked and the box
// has to close. Failures are reported through the test macros, so the caller checks
// QTest::currentTestFailed() afterwards.
void pickFromFindBox(QOrvalon3View &view, const QString &typed, const QString &line)
{
    view.activateWindow();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F);
    QQuickWindow *find = shownWindow(MenusQML->searchBox);
    QVERIFY(find);
    QQuickItem *field = itemById(find, "searchField");
    QVERIFY(field);
    typeInto(find, field, typed, {Qt::Key_Delete, Qt::CaseSensitive, false});
    // A failure inside typeInto returns from typeInto only, hence this check.
    if (QTest::currentTestFailed())
        return;
    // The results are read after the view has taken over the complete text in lower case; before
    // that they could belong to a shorter one.
    QTRY_COMPARE_WITH_TIMEOUT(view.lastSearch, typed.toLower(), 10000);
    QStringList lines;
    QQuickItem *row = findResultInSight(find, line, &lines);
    QVERIFY2(row, qPrintable(lines.join(" | ")));
    QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(row));
    QTRY_VERIFY_WITH_TIMEOUT(!MenusQML->searchBox.window, 10000);
}

// Waits for the window and then for its "trans" property to reach 0.79. The window is returned
// even if the fade is not over after 10 s; null means it was never shown.
QQuickWindow *shownFadedWindow(QmlBoxSlot &box, int timeoutMs)
{
    QQuickWindow *window = shownWindow(box, timeoutMs);
    if (window)
        (void)QTest::qWaitFor([&] { return window->property("trans").toDouble() >= 0.79; }, 10000);
    return window;
}

// Does the same with the window's own opacity. The margin of 1e-6 lets a value through that misses
// the target by rounding alone.
QQuickWindow *shownAtOpacity(QmlBoxSlot &box, double opacity, int timeoutMs)
{
    QQuickWindow *window = shownWindow(box, timeoutMs);
    if (window)
        (void)QTest::qWaitFor([&] { return window->opacity() >= opacity - 1e-6; }, 10000);
    return window;
}

// False for a null or hidden item, without a click. True says that the click was sent, not that
// the item reacted to it.
bool clickItem(QQuickWindow *window, QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item));
    return true;
}

// Sends one event per notch to the middle of the view, 120 being one notch in Qt's wheel units; -3
// sends three events of -120. It does not wait for the view to draw the effect.
void TurnWheel(QOrvalon3View &view, int notches)
{
    const QPointF at(view.width() / 2.0, view.height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
    }
}

// Turns the wheel ten notches at a time, up while the item's top is above the window and down
// otherwise, until the item fits in whole. It gives up after 400 steps of 20 ms, about 8 s, so an
// item taller than the window ends in false. The item must not be null.
bool scrollIntoView(QQuickWindow *window, QQuickItem *item)
{
    for (int step = 0; step < 400; ++step) {
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (place.top() >= 0 && place.bottom() <= window->height())
            return true;
        const QPointF at(window->width() / 2.0, window->height() / 2.0);
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, place.top() < 0 ? 1200 : -1200),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(20);
    }
    return false;
}

// Lets the system choose a free port and closes it again, which gives an address where a
// connection finds no listener.
QString closedServerRoot()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Being visible is not enough here: the window must also be exposed, so that it can draw and take
// clicks. The slot is read again at each turn, which lets a window created during the wait count.
// Null on timeout or when the window is not a QQuickWindow.
QQuickWindow *shownWindow(QmlBoxSlot &box, int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return box.window && box.window->isVisible() && box.window->isExposed(); },
                         timeoutMs))
        return nullptr;
    return qobject_cast<QQuickWindow *>(box.window.data());
}

// Collects the visible items whose "text" equals the given one, from top to bottom. A hidden item
// is skipped with its whole subtree. With textsOnly false, other items that carry such a property,
// a button for example, are found as well.
QList<QQuickItem *> textItems(QQuickWindow *window, const QString &text, bool textsOnly)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            const bool isText =
                QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickText");
            // The class name is compared by its beginning, so QQuickTextInput and QQuickTextEdit
            // pass as texts too.
            if (child->property("text").toString() == text && (isText || !textsOnly))
                found << child;
            walk(child);
        }
    };
    walk(window->contentItem());
    // Items at the same height come in no fixed order, as std::sort does not keep the order of
    // equals.
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

// Searches like textItems but returns the parent of each matching text, which is the row around
// the label. The order follows the rows' own heights.
QList<QQuickItem *> hubRows(QQuickWindow *window, const QString &label)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->property("text").toString() == label &&
                QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickText"))
                found << child->parentItem();
            walk(child);
        }
    };
    walk(window->contentItem());
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

// The result is in window coordinates, as QTest::mouseClick expects them for a window.
QPoint sceneCentre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A key inside a group is written "Group/key". A key the file lacks gives an invalid QVariant.
QVariant savedValue(const QString &ini, const char *key)
{
    QSettings file(ini, QSettings::IniFormat);
    return file.value(QString::fromLatin1(key));
}

// Clicks the field, empties it, types the text and compares what the field then holds, with up to
// five attempts before the test fails. Characters are sent as Latin-1 keys, so the text must keep
// to that set; a line feed is sent as Return.
void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text, const Typing &how)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->requestActivate();
        // With clickNearTop the click falls at most 12 below the top: a field 300 high is clicked
        // at 12, one 20 high at 10.
        const QPoint spot =
            how.clickNearTop
                ? field->mapToScene(QPointF(field->width() / 2, std::min(field->height() / 2, 12.0)))
                      .toPoint()
                : sceneCentre(field);
        QTest::mouseClick(window, Qt::LeftButton, {}, spot);
        if (!QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 10000))
            continue;
        // Selecting the old content lets the first typed character replace it. With an empty text
        // there is no such character, and the clear key has to do the work.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        if (how.clearKey != Qt::Key_unknown)
            QTest::keyClick(window, how.clearKey);
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(window, Qt::Key_Return);
            else
                QTest::keyClick(window, c.toLatin1());
        }
        // Compared before Return is pressed, since Return may make the document change or close
        // the field.
        if (field->property("text").toString().compare(text, how.compare) != 0)
            continue;
        if (how.pressReturn)
            QTest::keyClick(window, Qt::Key_Return);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("could not type \"%1\" into the field").arg(text)));
}

// Closes a page by its back arrow once it stands still, and waits until its window is gone. The
// page must be open at the call.
void closePage(QmlBoxSlot &page)
{
    auto *window = qobject_cast<QQuickWindow *>(page.window.data());
    QVERIFY(window);
    // Clicked once the page has slid in.
    QTRY_VERIFY_WITH_TIMEOUT(!page.window || MenusQML->slideVelocity == 0, 20000);
    // The page went away by itself during the wait, which is the state asked for.
    if (!page.window)
        return;
    QQuickItem *arrow = itemById(window, "image_back");
    QVERIFY(arrow);
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(arrow));
    QTRY_VERIFY_WITH_TIMEOUT(!page.window, 10000);
}

// Asks the X server through xwininfo for the window's place and size, independently of what Qt
// believes them to be. The rectangle is empty for a null window or when the tool fails or takes
// longer than 10 s.
QRect geometryOnScreen(const QWindow *window)
{
    if (!window)
        return {};
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    const QString text = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    // Reads the whole number after "name:", as 800 from "Width: 800", and gives -1 when the label
    // is absent. The match minds case, so "Width" does not hit the line "Border width".
    const auto field = [&text](const QString &name) {
        static const QString number = QStringLiteral("\\s*(-?\\d+)");
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(name) + QLatin1Char(':') + number).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return {field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
            field(QStringLiteral("Width")), field(QStringLiteral("Height"))};
}

ProgramUnderTest::ProgramUnderTest(const QString &screenshotPrefix) : m_screenshotPrefix(screenshotPrefix) {}

// The destructor's body runs before the members go, so the view is closed while its temporary home
// still exists.
ProgramUnderTest::~ProgramUnderTest()
{
    stop();
}

// Makes a new temporary home and points HOME at it for the whole process, so it belongs before
// anything that looks up the user's folders. Without linkPreparedData the data folder is named but
// not created here.
bool ProgramUnderTest::makeHome(bool linkPreparedData)
{
    m_home = std::make_unique<QTemporaryDir>();
    if (!m_home->isValid())
        return false;
    qputenv("HOME", m_home->path().toLocal8Bit());
    data = m_home->path() + "/Orvalon3";
    ini = data + "/orvalon3.ini";
    if (linkPreparedData && !e2e::MakeDataDirectory(m_home->path()))
        return false;
    return QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots"));
}

QString ProgramUnderTest::homePath() const
{
    return m_home ? m_home->path() : QString();
}

// False as long as makeHome has not given a home to write into.
bool ProgramUnderTest::writeSettings(const QByteArray &changes) const
{
    return m_home && e2e::WriteSettings(m_home->path(), changes);
}

// Must run before the windows are created, as Qt applies the default format to those made
// afterwards. The stencil size is set last and overrides the one in the settings' format.
void ProgramUnderTest::useSurfaceFormatOfSettings()
{
    StartupSettings settings;
    settings.Read();
    QSurfaceFormat format = DefaultSurfaceFormat(settings);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

// Creates the main window from the settings, applies the options and shows it, without waiting for
// a frame; start() adds the waiting. The options that touch the view are applied before it is
// shown, so its first frame already finds them.
bool ProgramUnderTest::open()
{
    // The program's trace lines go to its log file; in the test's output they would bury the
    // verdicts, which a failure must show at a glance. ORVALON3_TEST_TRACE=1 keeps them.
    if (qEnvironmentVariable("ORVALON3_TEST_TRACE") != QLatin1String("1"))
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    StartupSettings settings;
    settings.Read();
    view = settings.CreateMainWindow(QString(), QString());
    if (!view)
        return false;
    // The download times as the program writes them: the Julian day of the machine's clock in its zone.
    const double nowJd = CalculsAstronomiques::JourJulienMaintenant();
    if (options.orbitalRefreshDone)
        view->LastOrbitalParametersDownload = nowJd;
    if (options.newsRefreshDone)
        view->LastNewsDownload = nowJd;
    // Called after the download times are set, so a test can still overrule them.
    if (options.beforeShow)
        options.beforeShow(*view);
    view->CloseSplash();
    view->showNormal();
    // An invalid size leaves the window as it is. The qualified call reaches QWidget's own resize
    // whatever the view declares under that name.
    if (options.size.isValid())
        view->QWidget::resize(options.size);
    return true;
}

// Opens the program, waits for its first drawn frame and then, if the options give a running
// condition, up to 60 s for that. After false the view may still exist, and stop() clears it away.
bool ProgramUnderTest::start()
{
    if (!open())
        return false;
    // The view is tested at each turn, as it may go away while the event loop runs.
    if (!QTest::qWaitFor([&] { return view && view->firstFrameDrawn; }, options.firstFrameTimeoutMs))
        return false;
    if (!options.running)
        return true;
    return QTest::qWaitFor([&] { return view && options.running(*view); }, 60000);
}

// Counts from the images drawn so far: framesPass(3) called at 10 waits for 13.
bool ProgramUnderTest::framesPass(int frames) const
{
    if (!view)
        return false;
    const quint64 start = view->images;
    return QTest::qWaitFor([&] { return view && view->images >= start + quint64(frames); }, 60000);
}

// Closes before deleting, so the view's handling of a close request runs as when the user quits.
// Without a view it does nothing, which lets the destructor call it again.
void ProgramUnderTest::stop()
{
    if (!view)
        return;
    view->close();
    delete view.data();
}

// Needs an open view. Pending events are handled first, so that layout changes still in the queue
// appear in the picture.
QImage ProgramUnderTest::grabSky() const
{
    QCoreApplication::processEvents();
    // The view's own widgets (the menu bar of layouts 6 and 7) with a frame of its GL window, drawn
    // now, at the window's place: the GL window is a window of its own, which a widget's grab does not
    // read.
    QImage shot = view->QWidget::grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.drawImage(view->glArea->geometry().topLeft(), view->grabFramebuffer());
    return shot;
}

// Paints the windows over the sky in the order of the list, later ones on top, saves the picture
// under the prefix and name, and returns it. Null, hidden and non-Quick windows are skipped.
QImage ProgramUnderTest::grabOverSky(const QString &name, const QList<QWindow *> &windows,
                                     bool withOpacity) const
{
    QImage shot = grabSky();
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    QPainter painter(&shot);
    for (QWindow *window : windows) {
        auto *box = qobject_cast<QQuickWindow *>(window);
        if (!box || !box->isVisible())
            continue;
        if (withOpacity)
            painter.setOpacity(box->opacity());
        // Both positions are on the screen, so their difference is the place inside the view: a
        // view at (100, 50) and a box at (300, 250) give (200, 200).
        painter.drawImage(box->position() - origin, box->grabWindow());
    }
    // Ends the painting before the image is saved and handed out.
    painter.end();
    shot.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/%1%2.png").arg(m_screenshotPrefix, name));
    return shot;
}

QImage ProgramUnderTest::grabOverSky(const QString &name) const
{
    return grabOverSky(name, boxWindows());
}

// A slot without a window gives a null entry, which grabOverSky skips.
QList<QWindow *> ProgramUnderTest::boxWindows(const QList<QmlBoxSlot *> &boxes)
{
    QList<QWindow *> windows;
    for (QmlBoxSlot *box : boxes)
        windows << box->window.data();
    return windows;
}

// Takes the slots in the order of the menus' own list, which thereby decides what is painted on
// top. The list is empty while the menus do not exist.
QList<QWindow *> ProgramUnderTest::boxWindows()
{
    QList<QmlBoxSlot *> boxes;
    if (MenusQML)
        for (const ClassMenusQML::BoxEntry &entry : std::as_const(MenusQML->boxSlots))
            boxes << entry.box;
    return boxWindows(boxes);
}

} // namespace programtest
