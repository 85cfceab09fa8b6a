// The boxes over the sky as a desktop user meets them, under a window manager (Debian's openbox, on a
// display of the test's own, see tests/support/with-own-display.sh): the whole program started as
// main() starts it from a first start's settings, the machine's zone different from the observer's.
// The window manager's own stacking list and active window, and the screen's pixels, say which
// window is on top and which takes the keys:
// - the home box stays over the sky when the sky is clicked (a real click through the X server);
// - in full screen (key B) the configuration hub (key C) opens over the sky and takes the keys, and
//   Escape closes it; after leaving full screen the next hub is on top too;
// - a page picked in the hub opens over it and takes the keys; however far it is scrolled, its back
//   arrow is in sight, and the arrow or Escape brings the hub back.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <cstdlib>

using namespace programtest;

namespace
{

// A root-window property of the window manager as a list of window ids (xprop's "window id # ..."
// form); empty when it cannot be read.
QList<WId> rootWindowIds(const char *property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(10000))
        return {};
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const int mark = int(line.indexOf('#'));
    if (mark < 0)
        return {};
    for (const QRegularExpressionMatch &m : hex.globalMatch(line.mid(mark)))
        ids << WId(m.captured(0).toULongLong(nullptr, 16));
    return ids;
}

// The managed windows, bottom to top, as the window manager stacks them.
QList<WId> stacking()
{
    return rootWindowIds("_NET_CLIENT_LIST_STACKING");
}

// The window the window manager gave the keys to.
WId activeWindow()
{
    const QList<WId> ids = rootWindowIds("_NET_ACTIVE_WINDOW");
    return ids.isEmpty() ? 0 : ids.first();
}

// A click of the X server's pointer at a point of the screen: the window manager sees it, as it sees
// a user's.
bool xClick(const QPoint &global)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(global.x()),
                              QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}) ==
           0;
}

// The share of the window's own picture that the screen shows at its place (pixels that differ by
// at most 24 in every channel, one in every 4 x 4).
double shownShare(QQuickWindow *window)
{
    const QImage own = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const QRect place(window->position(), window->size());
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    if (own.isNull() || screen.isNull())
        return 0.0;
    const int w = std::min(own.width(), screen.width()), h = std::min(own.height(), screen.height());
    int same = 0, all = 0;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            const QRgb a = own.pixel(x, y), b = screen.pixel(x, y);
            ++all;
            if (std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
                std::abs(qBlue(a) - qBlue(b)) <= 24)
                ++same;
        }
    return all ? double(same) / all : 0.0;
}

} // namespace

class BoxesOnTopTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("boxes-on-top-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    WId viewId() const { return view->window()->windowHandle()->winId(); }

    // Whether the window manager stacks the box above the main window.
    bool aboveSky(QWindow *box) const
    {
        const QList<WId> order = stacking();
        const qsizetype sky = order.indexOf(viewId()), own = order.indexOf(box->winId());
        return sky >= 0 && own > sky;
    }

    // Waits until the box is in place (slid in, faded in), on top of the sky, shown on the screen and
    // holding the keys; the failure says which of them it is not.
    void verifyOnTop(QmlBoxSlot &box, const QString &shot)
    {
        QQuickWindow *window = shownWindow(box, 20000);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(box.window && box.window->x() == view->mapToGlobal(QPoint(0, 0)).x() &&
                                     menus().slideVelocity == 0,
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!box.window || window->opacity() >= menus().trans - 1e-3, 10000);
        QVERIFY(box.window);
        QTRY_VERIFY2_WITH_TIMEOUT(aboveSky(window), "the window manager stacks the box under the sky", 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == window->winId() &&
                                      QGuiApplication::focusWindow() == window,
                                  "the box does not have the keys", 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(shownShare(window) > 0.9, "the screen does not show the box", 10000);
        saveScreen(shot);
    }

    // The screen as the user sees it.
    void saveScreen(const QString &name) const
    {
        const QString folder = QStringLiteral("/tmp/shots-e");
        QDir().mkpath(folder);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        screen.save(QStringLiteral("%1/%2.png").arg(folder, name));
        screen.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/boxes-on-top-%1.png").arg(name));
    }

    // A key as the keyboard gives it: to the window that has the keys.
    static void pressKey(Qt::Key key)
    {
        QWindow *target = QGuiApplication::focusWindow();
        QVERIFY(target);
        QTest::keyClick(target, key);
    }

    // The keys go to the sky: to the main window, or to the view's GL window inside it, which hands
    // them to the view.
    bool skyHasKeys() const
    {
        const QWindow *focus = QGuiApplication::focusWindow();
        return focus && (focus == view->window()->windowHandle() || focus == view->glWindow);
    }

    // Waits until the sky has the keys.
    void verifySkyHasKeys()
    {
        QTRY_VERIFY2_WITH_TIMEOUT(
            skyHasKeys(),
            qPrintable(QStringLiteral("the keys go to %1")
                           .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName()
                                                               : QStringLiteral("no window"))),
            10000);
    }

    // Opens the hub with the key C on the sky.
    void openHubWithKey()
    {
        verifySkyHasKeys();
        pressKey(Qt::Key_C);
        verifyOnTop(menus().configurationHub, QStringLiteral("hub"));
    }

    // Clicks the row of the hub that shows the label, the hub scrolled with the keys until it is in
    // sight.
    void clickHubRow(const QString &label)
    {
        auto *hub = qobject_cast<QQuickWindow *>(menus().configurationHub.window.data());
        QVERIFY(hub);
        QQuickItem *row = nullptr;
        for (int press = 0; press < 40; ++press) {
            row = quickitems::textItemBelow(hub->contentItem(), label);
            QVERIFY(row);
            const double bottom = row->mapToScene(QPointF(0, row->height())).y();
            if (bottom < hub->height() - 5 && row->mapToScene(QPointF(0, 0)).y() > 0)
                break;
            pressKey(Qt::Key_Down);
            QTest::qWait(50);
        }
        QTest::mouseClick(hub, Qt::LeftButton, {}, sceneCentre(row));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(!rootWindowIds("_NET_SUPPORTING_WM_CHECK").isEmpty(), "no window manager on the display");
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // Paris in winter, the home box shown at start.
        QVERIFY(program.writeSettings("[Divers]\n"
                                      "Show presentation box=true\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The home box opens by itself over the sky and stays over it when the sky beside it is clicked.
    void homeBoxOverClickedSky()
    {
        QQuickWindow *home = shownWindow(menus().homeBox, 60000);
        QVERIFY(home);
        QTRY_VERIFY2_WITH_TIMEOUT(aboveSky(home), "the home box opens under the sky", 10000);
        const QRect sky(view->mapToGlobal(QPoint(0, 0)), view->QWidget::size());
        QPoint beside(home->geometry().right() + 40, sky.center().y());
        if (!sky.contains(beside))
            beside = QPoint(home->geometry().left() - 40, sky.center().y());
        QVERIFY(sky.contains(beside) && !home->geometry().contains(beside));
        QVERIFY(xClick(beside));
        // The click reached the sky: the window manager gave it the keys.
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == viewId(), 10000);
        QVERIFY(menus().homeBox.window);
        QVERIFY2(aboveSky(home), "the clicked sky covers the home box");
        QTRY_VERIFY2_WITH_TIMEOUT(shownShare(home) > 0.9, "the screen does not show the home box", 10000);
        saveScreen(QStringLiteral("home-over-clicked-sky"));
        // Escape on the sky closes the home box.
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
    }

    // In full screen the hub opens on top and takes the keys; Escape closes it. After full screen
    // the hub is on top as well.
    void hubInFullScreen()
    {
        verifySkyHasKeys();
        pressKey(Qt::Key_B);
        QTRY_VERIFY_WITH_TIMEOUT(view->isFullScreen() && menus().fullScreen, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(view->QWidget::size(), QGuiApplication::primaryScreen()->size(), 20000);
        openHubWithKey();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(menus().configurationHub.window->height() > 1000);
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QVERIFY(!menus().configurationHub.window);
        QVERIFY(!menus().boxShown);

        // Back to the window: the next hub is on top too.
        verifySkyHasKeys();
        pressKey(Qt::Key_B);
        QTRY_VERIFY_WITH_TIMEOUT(!view->isFullScreen() && !menus().fullScreen, 20000);
        openHubWithKey();
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
    }

    // A page picked in the hub opens over it and takes the keys; scrolled to its end its back arrow
    // is still in sight, and the arrow or Escape brings the hub back on top.
    void pageBackToHub_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("escape");
        QTest::newRow("deep sky, back arrow") << "Deep sky" << false;
        QTest::newRow("options, back arrow") << "Options" << false;
        QTest::newRow("animations, back arrow") << "Animations" << false;
        QTest::newRow("options, Escape") << "Options" << true;
    }
    void pageBackToHub()
    {
        QFETCH(QString, label);
        QFETCH(bool, escape);
        QmlBoxSlot *page = label == "Deep sky"  ? &menus().deepSkyPage
                           : label == "Options" ? &menus().optionsPage
                                                : &menus().animationPage;
        openHubWithKey();
        if (QTest::currentTestFailed())
            return;
        clickHubRow(label);
        if (QTest::currentTestFailed())
            return;
        verifyOnTop(*page, QStringLiteral("page-%1").arg(QString(QTest::currentDataTag()).replace(' ', '-')));
        if (QTest::currentTestFailed())
            return;
        auto *window = qobject_cast<QQuickWindow *>(page->window.data());
        QQuickItem *flickable = itemById(window, "flickableMain");
        QQuickItem *arrow = itemById(window, "image_back");
        QVERIFY(flickable && arrow);
        // The keys scroll the page to its end.
        const double end = flickable->property("contentHeight").toDouble() - flickable->height();
        for (int press = 0; press < 60 && flickable->property("contentY").toDouble() < end - 1; ++press) {
            pressKey(Qt::Key_Down);
            QTest::qWait(20);
        }
        if (end > 100)
            QTRY_VERIFY_WITH_TIMEOUT(flickable->property("contentY").toDouble() > 100, 5000);
        const QRectF place = arrow->mapRectToScene(QRectF(0, 0, arrow->width(), arrow->height()));
        QVERIFY2(
            arrow->isVisible() && QRectF(0, 0, window->width(), window->height()).contains(place),
            qPrintable(
                QStringLiteral("the back arrow is out of sight at %1,%2").arg(place.x()).arg(place.y())));
        saveScreen(QStringLiteral("page-scrolled"));
        if (escape)
            pressKey(Qt::Key_Escape);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, place.center().toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(!page->window, 10000);
        verifyOnTop(menus().configurationHub, QStringLiteral("hub-again"));
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QVERIFY(!menus().configurationHub.window);
    }

    // The find box opened with F takes a name typed at once, without a click in its field, and lists
    // what it finds; Escape closes it and gives the keys back to the sky.
    void findBoxTakesTypedName()
    {
        verifySkyHasKeys();
        pressKey(Qt::Key_F);
        verifyOnTop(menus().searchBox, QStringLiteral("find-box"));
        if (QTest::currentTestFailed())
            return;
        auto *box = qobject_cast<QQuickWindow *>(menus().searchBox.window.data());
        QVERIFY(box);
        QQuickItem *field = quickitems::itemById(box, "searchField");
        QVERIFY(field);
        for (const Qt::Key key : {Qt::Key_V, Qt::Key_E, Qt::Key_G, Qt::Key_A})
            pressKey(key);
        QCOMPARE(field->property("text").toString(), QStringLiteral("vega"));
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().anchorSelection->property("result").toStringList().contains("Star: Vega"), 20000);
        QQuickItem *list = quickitems::itemById(box, "resultList");
        QVERIFY(list);
        QTRY_VERIFY(list->property("count").toInt() > 0 && list->height() > 0);
        QTest::qWait(100); // one more frame of the box on the screen
        saveScreen(QStringLiteral("find-box-typed"));
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window, 10000);
        verifySkyHasKeys();
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's.
    qputenv("TZ", "America/New_York");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    BoxesOnTopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_boxes_on_top.moc"
