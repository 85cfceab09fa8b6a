// The keys and typed fields of the boxes as a desktop user meets them, under a window manager
// (Debian's openbox on a display of the test's own, see tests/support/with-own-display.sh): the whole
// program started as main() starts it from a first start's settings, the machine's zone other
// than the observer's. Every click, key and typed letter goes through the X server (xdotool), so that
// the window manager decides which window takes the keys, as it does for a user:
// - a box opened with a click on the icon bar, a home box tile or a hub row takes the keys and holds
//   them while the icon's hint comes and goes, and the first Escape closes it without a click into it
//   first (every kind of box, a page and then the hub it brings back);
// - Escape closes the home box after one of its tabs or its check box was clicked;
// - a page's back arrow clicked again once the page has gone runs nothing under it;
// - the hemisphere fields of the position page take the letter of the word they show;
// - Return in the find box stays the box's; a letter with Control or Alt is no shortcut of the sky;
// - values typed into the observation pages after the hub hands over to them, ten times over, reach
//   the program and the settings file.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "app/Units.h"
#include "engine3d/DefIcon.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace programtest;

namespace
{

// xdotool with the arguments; true when it ran and succeeded.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A click of the X server's pointer at a point of the screen, as a user's: the window manager sees it.
bool xClick(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// A key of the X server's keyboard (xdotool's key name): it goes to the window that has the keys.
bool xKey(const QString &key)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}

// A property of the root window as xprop prints it; empty when it cannot be read.
QString rootProperty(const char *name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
    if (!xprop.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// The window the window manager gave the keys to (its _NET_ACTIVE_WINDOW), 0 when none.
WId activeWindow()
{
    const QString line = rootProperty("_NET_ACTIVE_WINDOW");
    const qsizetype mark = line.indexOf(QLatin1String("0x"));
    return mark < 0 ? 0 : WId(line.mid(mark).trimmed().toULongLong(nullptr, 16));
}

} // namespace

class BoxKeysTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("box-keys-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // The screen as the user sees it, saved under the build's screenshots.
    void saveScreen(const QString &name) const
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QVERIFY(screen.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/box-keys-%1.png").arg(name)));
    }

    // Clicks the icon bar's icon of the texture file through the X server.
    void clickIcon(const QString &texture)
    {
        DefIcon *found = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                found = nullptr;
                for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
                    if (item.icon->visible && item.icon->slot != -1 &&
                        item.icon->texture.section(QLatin1Char('/'), -1) == texture)
                        found = item.icon;
                return found != nullptr && view->iconsShown;
            }(),
            15000);
        QVERIFY(xClick(view->mapToGlobal(QPoint(qRound(found->x), qRound(found->y)))));
    }

    // Clicks the item of the box's window through the X server.
    static void clickItem(QQuickWindow *window, QQuickItem *item)
    {
        QVERIFY(item && item->isVisible());
        QVERIFY(xClick(window->mapToGlobal(sceneCentre(item))));
    }

    // The box once it has slid in at the view's left edge and faded in.
    QQuickWindow *boxInPlace(QmlBoxSlot &box)
    {
        QQuickWindow *window = shownWindow(box, 30000);
        if (!window)
            return nullptr;
        (void)QTest::qWaitFor(
            [&] {
                return !box.window ||
                       (window->x() == view->mapToGlobal(QPoint(0, 0)).x() && menus().slideVelocity == 0 &&
                        window->opacity() >= menus().trans - 1e-3);
            },
            20000);
        return box.window ? window : nullptr;
    }

    // Turns the wheel over the home box's tile column until the tile stands whole in it, and clicks it.
    void clickTile(QQuickWindow *home, const char *name)
    {
        QQuickItem *strip = itemById(home, "flickable2");
        QQuickItem *tile = itemById(home, name);
        QVERIFY(strip && tile);
        QTRY_VERIFY_WITH_TIMEOUT(tile->height() > 0, 20000); // its picture is decoded
        const QPointF over = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
        const auto place = [&] {
            const QRectF column = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
            const QRectF at = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
            return at.top() < column.top() ? 1 : at.bottom() > column.bottom() ? -1 : 0;
        };
        for (int turn = 0; turn < 80 && place() != 0; ++turn) {
            QWheelEvent wheel(over, home->mapToGlobal(over), QPoint(), QPoint(0, 120 * place()), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()));
            QCoreApplication::sendEvent(home, &wheel);
            QTRY_VERIFY_WITH_TIMEOUT(!strip->property("moving").toBool(), 5000);
        }
        QCOMPARE(place(), 0);
        clickItem(home, tile);
    }

    // The home box, opened with the icon bar's news icon when it is not open.
    QQuickWindow *homeBox()
    {
        if (!menus().homeBox.window)
            clickIcon(QStringLiteral("newspaper.tga"));
        QQuickWindow *home = shownWindow(menus().homeBox, 30000);
        if (home)
            (void)QTest::qWaitFor([&] { return !menus().homeBox.window || home->opacity() >= 1.0 - 1e-3; },
                                  10000);
        return menus().homeBox.window ? home : nullptr;
    }

    // Waits until the sky has the keys again.
    void verifySkyHasKeys()
    {
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == view->window()->windowHandle()->winId(), 10000);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(rootProperty("_NET_SUPPORTING_WM_CHECK").contains(QLatin1String("window id")),
                 "no window manager on the display");
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots")));
        // Paris in winter, times in the observer's zone, the home box shown at start.
        QVERIFY(program.writeSettings("[Divers]\n"
                                      "Show presentation box=true\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
        // The home box opens by itself after the first frames (it would close a box opened before).
        QVERIFY(shownWindow(menus().homeBox, 60000));
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        // A failed case leaves no box to the next one.
        if (QTest::currentTestFailed())
            menus().CloseAll();
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    // Escape closes the home box whatever was clicked in it before: a tab, the check box.
    void homeBoxEscapeAfterAClick_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("Today tab") << "tab2";
        QTest::newRow("News tab") << "tab1";
        QTest::newRow("check box") << "checkBox";
    }
    void homeBoxEscapeAfterAClick()
    {
        QFETCH(QString, clicked);
        QQuickWindow *home = homeBox();
        QVERIFY(home);
        QQuickItem *item = itemById(home, qPrintable(clicked));
        QVERIFY(item);
        const bool checkBox = clicked == QLatin1String("checkBox");
        const bool checked = item->property("checked").toBool();
        clickItem(home, item);
        QTRY_VERIFY_WITH_TIMEOUT(checkBox ? item->property("checked").toBool() != checked
                                          : item->property("checked").toBool(),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == home->winId(), 10000);
        saveScreen(QStringLiteral("home-%1-clicked").arg(clicked));
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        if (checkBox) {
            // The start-up choice is put back as the first start wrote it.
            QQuickWindow *again = homeBox();
            QVERIFY(again);
            QQuickItem *box = itemById(again, qPrintable(clicked));
            clickItem(again, box);
            QTRY_COMPARE_WITH_TIMEOUT(box->property("checked").toBool(), checked, 10000);
            QVERIFY(xKey(QStringLiteral("Escape")));
            QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        }
        verifySkyHasKeys();
    }

    // The boxes left open by an earlier case closed with Escape, as a user does, and the keys the sky's.
    void skyFirst()
    {
        for (int press = 0; press < 4 && boxOpen(); ++press) {
            QVERIFY(xKey(QStringLiteral("Escape")));
            QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(), 10000);
            QVERIFY(testsupport::waitPastPreciseTimers(200));
        }
        QVERIFY(!boxOpen());
        verifySkyHasKeys();
    }
    // A box that Escape closes is open (the hint bubble and the loading and downloads windows aside).
    bool boxOpen()
    {
        for (const ClassMenusQML::BoxEntry &entry : menus().boxSlots)
            if (entry.box->window && entry.box->window->isVisible() && entry.box != &menus().textBox &&
                entry.box != &menus().loadingBox && entry.box != &menus().downloadsBox)
                return true;
        return false;
    }

    // The user comes to the icon across the sky and clicks it: the icon's hint comes due a moment
    // later, while the box the click opened is shown.
    void clickIconFromTheSky(const QString &texture)
    {
        const QPoint sky = view->mapToGlobal(QPoint(view->QWidget::width() / 2, view->QWidget::height() / 2));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(sky.x()), QString::number(sky.y())}));
        QTRY_VERIFY_WITH_TIMEOUT(view->iconHint.isEmpty(), 10000);
        clickIcon(texture);
    }

    // The boxes by the names of the table's rows.
    QmlBoxSlot *boxNamed(const QString &name)
    {
        const std::pair<const char *, QmlBoxSlot *> boxes[] = {
            {"settings hub", &menus().configurationHub},
            {"observation hub", &menus().observationHub},
            {"help box", &menus().helpBox},
            {"ephemeris box", &menus().ephemeridesBox},
            {"find box", &menus().searchBox},
            {"animation box", &menus().animationPage},
            {"eyepiece fields", &menus().eyepieceEditor},
            {"home box", &menus().homeBox},
            {"rise and set table", &menus().riseSetBox},
            {"deep sky page", &menus().deepSkyPage},
            {"date page", &menus().observationDatePage},
            {"information box", &menus().informationBox},
        };
        for (const auto &[boxName, box] : boxes)
            if (name == QLatin1String(boxName))
                return box;
        return nullptr;
    }

    // A box opened with a click takes the keys and holds them while it is shown: after the user's
    // pause the first Escape closes it (a page, and then the hub it brings back).
    void escapeClosesTheOpenedBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("icon"); // the icon the user clicks first
        QTest::addColumn<QString>("then"); // the hub row, the home box tile or the name found
        QTest::addColumn<QString>("hub");  // the hub the page brings back
        QTest::newRow("settings hub") << "settings hub"
                                      << "settings.tga"
                                      << ""
                                      << "";
        QTest::newRow("observation hub") << "observation hub"
                                         << "time.tga"
                                         << ""
                                         << "";
        QTest::newRow("help box") << "help box"
                                  << "help.tga"
                                  << ""
                                  << "";
        QTest::newRow("help box again") << "help box"
                                        << "help.tga"
                                        << ""
                                        << "";
        QTest::newRow("ephemeris box") << "ephemeris box"
                                       << "laptop.tga"
                                       << ""
                                       << "";
        QTest::newRow("find box") << "find box"
                                  << "find.tga"
                                  << ""
                                  << "";
        QTest::newRow("animation box") << "animation box"
                                       << "camera.tga"
                                       << ""
                                       << "";
        QTest::newRow("eyepiece fields") << "eyepiece fields"
                                         << "occul.tga"
                                         << ""
                                         << "";
        QTest::newRow("home box") << "home box"
                                  << "newspaper.tga"
                                  << ""
                                  << "";
        QTest::newRow("rise and set table") << "rise and set table"
                                            << "newspaper.tga"
                                            << "image6"
                                            << "";
        QTest::newRow("deep sky page") << "deep sky page"
                                       << "settings.tga"
                                       << "Deep sky"
                                       << "settings hub";
        QTest::newRow("date page") << "date page"
                                   << "time.tga"
                                   << "Date and time..."
                                   << "observation hub";
        QTest::newRow("information box") << "information box"
                                         << "find.tga"
                                         << "vega"
                                         << "";
    }
    void escapeClosesTheOpenedBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, icon);
        QFETCH(QString, then);
        QFETCH(QString, hub);
        QmlBoxSlot *slot = boxNamed(box);
        QVERIFY(slot);
        // The home box lies over the icon bar's middle: it is closed first.
        if (menus().homeBox.window) {
            QQuickWindow *home = homeBox();
            QVERIFY(home);
            clickItem(home, itemById(home, "image"));
            QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        }
        verifySkyHasKeys();
        clickIconFromTheSky(icon);
        if (QTest::currentTestFailed())
            return;
        if (!hub.isEmpty()) {
            QQuickWindow *hubWindow = boxInPlace(*boxNamed(hub));
            QVERIFY(hubWindow);
            QQuickItem *row = textItem(hubWindow, then);
            QVERIFY(row);
            QVERIFY(xClick(hubWindow->mapToGlobal(row->mapToScene(QPointF(20, 10)).toPoint())));
        } else if (box == QLatin1String("rise and set table")) {
            QQuickWindow *home = homeBox();
            QVERIFY(home);
            clickTile(home, qPrintable(then));
        } else if (box == QLatin1String("information box")) {
            // The name found and its line clicked: the pick opens the object's information box.
            QQuickWindow *find = boxInPlace(menus().searchBox);
            QVERIFY(find);
            QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == find->winId(), 10000);
            // The box shows the last search: the name typed over it.
            QVERIFY(xKey(QStringLiteral("ctrl+a")));
            QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), then}));
            QQuickItem *line = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((line = textItem(find, QStringLiteral("Star: Vega"))) != nullptr, 20000);
            clickItem(find, line);
        }
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *window = box == QLatin1String("home box") ? homeBox() : boxInPlace(*slot);
        QVERIFY(window);
        QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == window->winId(), "the opened box does not have the keys",
                                  10000);
        QVERIFY(program.framesPass(300));
        saveScreen(QString(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY2(activeWindow() == window->winId(), "the box lost the keys while it was shown");
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY2_WITH_TIMEOUT(!slot->window, "the first Escape did not close the box", 10000);
        if (!hub.isEmpty()) {
            QQuickWindow *back = boxInPlace(*boxNamed(hub));
            QVERIFY(back);
            QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == back->winId(), 10000);
            QVERIFY(xKey(QStringLiteral("Escape")));
            QTRY_VERIFY2_WITH_TIMEOUT(!boxNamed(hub)->window, "the first Escape did not close the hub",
                                      10000);
        }
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QVERIFY(!slot->window);
        verifySkyHasKeys();
    }

    // Opens the page from the settings hub's row, the hub scrolled with the arrow keys until the row is
    // in sight (the hub opens where it was scrolled last).
    QQuickWindow *openHubPage(const QString &label, QmlBoxSlot &page)
    {
        clickIcon(QStringLiteral("settings.tga"));
        QQuickWindow *hub = boxInPlace(menus().configurationHub);
        if (!hub)
            return nullptr;
        QQuickItem *row = nullptr;
        for (int press = 0; press < 40; ++press) {
            row = textItem(hub, label);
            if (!row)
                return nullptr;
            const QRectF place = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            if (place.top() > 0 && place.bottom() < hub->height() - 5)
                break;
            const double before = place.top();
            if (!xKey(place.top() <= 0 ? QStringLiteral("Up") : QStringLiteral("Down")) ||
                !QTest::qWaitFor([&] { return row->mapToScene(QPointF()).y() != before; }, 5000))
                return nullptr;
        }
        if (!xClick(hub->mapToGlobal(row->mapToScene(QPointF(20, 10)).toPoint())))
            return nullptr;
        return boxInPlace(page);
    }

    // Turns the boxes' animation on or off with the options page's check box.
    void setBoxAnimation(bool on)
    {
        if (view->animation_fenetres == on)
            return;
        QQuickWindow *options = openHubPage(QStringLiteral("Options"), menus().optionsPage);
        QVERIFY(options);
        QQuickItem *box = itemById(options, "checkBox_animation_fenetres");
        QVERIFY(box);
        clickItem(options, box);
        QTRY_COMPARE_WITH_TIMEOUT(view->animation_fenetres, on, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(menus().slideSpeed, on ? 20 : 1000, 10000);
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().optionsPage.window, 10000);
        QVERIFY(boxInPlace(menus().configurationHub));
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
    }

    // The back arrow clicked twice, as a user does who sees the page go and clicks again: the first
    // click closes the page and brings its hub back; the second, once the page is gone, lands where
    // the arrow was, over the icon bar's icon under it ("Open a configuration file...") and is the
    // page's: no file dialog, no object menu, and the hub that comes back stays and holds the keys.
    // Without the boxes' animation (the first start's slow-display offer turns it off) the page goes
    // at once; with it, it slides out first.
    void backArrowClickedTwice_data()
    {
        QTest::addColumn<bool>("animation");
        QTest::newRow("animated boxes") << true;
        QTest::newRow("boxes without animation") << false;
    }
    void backArrowClickedTwice()
    {
        QFETCH(bool, animation);
        skyFirst();
        if (QTest::currentTestFailed())
            return;
        setBoxAnimation(animation);
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *page = openHubPage(QStringLiteral("Deep sky"), menus().deepSkyPage);
        QVERIFY(page);
        QQuickItem *arrow = itemById(page, "image_back");
        QVERIFY(arrow);
        const QPoint at = page->mapToGlobal(sceneCentre(arrow));
        // The main window made as wide as puts the icon to open a configuration file under the arrow
        // (the top bar stands in the middle of the view).
        const auto iconAt = [&](const QString &texture) {
            for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
                if (item.icon->visible && item.icon->slot != -1 &&
                    item.icon->texture.section(QLatin1Char('/'), -1) == texture)
                    return view->mapToGlobal(QPoint(qRound(item.icon->x), qRound(item.icon->y)));
            return QPoint(-1, -1);
        };
        const QSize windowSize = view->window()->size();
        const int wider = windowSize.width() + 2 * (at.x() - iconAt(QStringLiteral("open.tga")).x());
        QVERIFY(xdotool({QStringLiteral("windowsize"), QString::number(view->window()->winId()),
                         QString::number(wider), QString::number(windowSize.height())}));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(iconAt(QStringLiteral("open.tga")).x() - at.x()) < 4 &&
                                     std::abs(iconAt(QStringLiteral("open.tga")).y() - at.y()) < 20,
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(page->mapToGlobal(sceneCentre(arrow)), at, 20000);
        // A dialog or menu that opens waits in an event loop of its own: it is noted and closed from a
        // timer.
        QStringList opened;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&opened] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && (qobject_cast<QDialog *>(top) || qobject_cast<QMenu *>(top))) {
                    opened << QString::fromLatin1(top->metaObject()->className());
                    top->close();
                }
        });
        watch.start(50);
        QVERIFY(xClick(at));
        QVERIFY(QTest::qWaitFor([&] { return !menus().deepSkyPage.window; }, 10000));
        QVERIFY(xClick(at));
        QQuickWindow *again = boxInPlace(menus().configurationHub);
        QVERIFY2(again, "the hub did not come back, or was closed again");
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == again->winId(), 10000);
        QVERIFY(program.framesPass(20));
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char(' '))));
        QVERIFY(!view->contextMenuOpen);
        QVERIFY(menus().configurationHub.window);
        saveScreen(QStringLiteral("back-arrow-clicked-twice-%1").arg(animation ? "animated" : "still"));
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
        QVERIFY(xdotool({QStringLiteral("windowsize"), QString::number(view->window()->winId()),
                         QString::number(windowSize.width()), QString::number(windowSize.height())}));
        QTRY_COMPARE_WITH_TIMEOUT(view->window()->size(), windowSize, 20000);
        setBoxAnimation(true);
    }

    // The hemisphere fields take the word they show, or its first letters.
    void hemisphereLetters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("latitude");  // degrees, north positive
        QTest::addColumn<double>("longitude"); // degrees, east positive
        QTest::newRow("S") << "latitudeNSEdit"
                           << "S" << -48.8566 << 2.3522;
        QTest::newRow("N") << "latitudeNSEdit"
                           << "N" << 48.8566 << 2.3522;
        QTest::newRow("W") << "longitudeNSEdit"
                           << "w" << 48.8566 << -2.3522;
        QTest::newRow("East") << "longitudeNSEdit"
                              << "East" << 48.8566 << 2.3522;
    }
    void hemisphereLetters()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        if (!menus().positionPage.window) {
            clickIcon(QStringLiteral("time.tga"));
            QQuickWindow *hub = boxInPlace(menus().observationHub);
            QVERIFY(hub);
            QQuickItem *row = textItem(hub, QStringLiteral("Geographical\nposition..."));
            QVERIFY(row);
            QVERIFY(xClick(hub->mapToGlobal(row->mapToScene(QPointF(20, 10)).toPoint())));
        }
        QQuickWindow *page = boxInPlace(menus().positionPage);
        QVERIFY(page);
        QQuickItem *edit = itemById(page, qPrintable(field));
        QVERIFY(edit);
        clickItem(page, edit);
        QTRY_VERIFY_WITH_TIMEOUT(edit->hasActiveFocus(), 10000);
        QVERIFY(xKey(QStringLiteral("ctrl+a")));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), typed}));
        QTRY_COMPARE_WITH_TIMEOUT(edit->property("text").toString(), typed, 10000);
        // The field shows the letter, and the place is in that hemisphere.
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-3; };
        QTRY_VERIFY2_WITH_TIMEOUT(
            near(view->LatitudeObservateur * units::RadiansToDegrees, latitude) &&
                near(units::LongitudeEastDegrees(view->LongitudeObservateur), longitude),
            qPrintable(QStringLiteral("latitude %1, east longitude %2")
                           .arg(view->LatitudeObservateur * units::RadiansToDegrees)
                           .arg(units::LongitudeEastDegrees(view->LongitudeObservateur))),
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            near(savedValue(program.ini, "Observation Settings/Latitude").toDouble(), latitude),
            SettingsWriteWaitMs);
        saveScreen(QStringLiteral("hemisphere-%1").arg(QTest::currentDataTag()));
    }

    // Return in the find box is the box's (its field takes it and the next letter), not the sky's:
    // the time keeps its direction while the box is shown, after the user has read its list. On the
    // sky Return reverses the time.
    void returnInTheFindBox()
    {
        skyFirst();
        if (QTest::currentTestFailed())
            return;
        const bool reversed = view->timeReversed;
        clickIconFromTheSky(QStringLiteral("find.tga"));
        QQuickWindow *find = boxInPlace(menus().searchBox);
        QVERIFY(find);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == find->winId(), 10000);
        QQuickItem *field = itemById(find, "searchField");
        QVERIFY(field);
        // The box shows the last search: the name typed over it.
        QVERIFY(xKey(QStringLiteral("ctrl+a")));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                         QStringLiteral("vega")}));
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("vega"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(textItem(find, QStringLiteral("Star: Vega")), 20000);
        QVERIFY(program.framesPass(300));
        QVERIFY(xKey(QStringLiteral("Return")));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("x")}));
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("vegax"), 10000);
        QCOMPARE(view->timeReversed, reversed);
        QVERIFY(menus().searchBox.window);
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window, 10000);
        verifySkyHasKeys();
        // The sky's own Return, there and back.
        QVERIFY(xKey(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(view->timeReversed, !reversed, 10000);
        QVERIFY(xKey(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(view->timeReversed, reversed, 10000);
    }

    // A letter with Control or Alt held is no shortcut of the sky; the plain letter that follows is.
    // What the sky opened is read from the screens' openers called.
    void letterWithControlOrAlt_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::addColumn<QString>("letter"); // pressed alone next
        QTest::addColumn<QString>("opener"); // what the letter alone opens
        QTest::newRow("Control+A") << "ctrl+a"
                                   << "f"
                                   << "ShowSearchMenu";
        QTest::newRow("Alt+A") << "alt+a"
                               << "f"
                               << "ShowSearchMenu";
        QTest::newRow("Control+C") << "ctrl+c"
                                   << "a"
                                   << "ShowAnimationMenu";
        QTest::newRow("Control+F") << "ctrl+f"
                                   << "c"
                                   << "ShowConfigurationMenu";
        QTest::newRow("Alt+F") << "alt+f"
                               << "a"
                               << "ShowAnimationMenu";
    }
    void letterWithControlOrAlt()
    {
        QFETCH(QString, chord);
        QFETCH(QString, letter);
        QFETCH(QString, opener);
        skyFirst();
        if (QTest::currentTestFailed())
            return;
        const qsizetype before = menus().openedScreens.size();
        QVERIFY(xKey(chord));
        QVERIFY(xKey(letter));
        QTRY_VERIFY_WITH_TIMEOUT(menus().openedScreens.size() > before, 10000);
        QCOMPARE(menus().openedScreens.mid(before), QStringList{opener});
        QmlBoxSlot &box = opener == QLatin1String("ShowSearchMenu")      ? menus().searchBox
                          : opener == QLatin1String("ShowAnimationMenu") ? menus().animationPage
                                                                         : menus().configurationHub;
        QQuickWindow *window = boxInPlace(box);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == window->winId(), 10000);
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!box.window, 10000);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QCOMPARE(menus().openedScreens.mid(before), QStringList{opener});
        verifySkyHasKeys();
    }

    // The observation hub hands over to a page and the user types a value into one of its fields,
    // ten times over: the value reaches the field, the observer's place or air and the settings file,
    // Ctrl+A selects the field's text (it does not open the animation box), the Return that ends it
    // does not reverse the time, and the first Escape closes the page, the next one the hub that came
    // back. The user comes to the icon across the sky and clicks it, so that the icon's hint comes due
    // while the page is shown; the pause between Ctrl+A and the digits is a user's who reads the page.
    void typedValueAfterTheHubHandsOver_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("latitude degrees") << "Geographical\nposition..."
                                          << "latitudeDegEdit"
                                          << "51";
        QTest::newRow("pressure") << "Pressure,\ntemperature..."
                                  << "textInput_pression"
                                  << "1002";
        QTest::newRow("latitude seconds") << "Geographical\nposition..."
                                          << "latitudeSecEdit"
                                          << "17";
        QTest::newRow("temperature") << "Pressure,\ntemperature..."
                                     << "textInput_temp"
                                     << "-7";
        QTest::newRow("longitude degrees") << "Geographical\nposition..."
                                           << "longitudeDegEdit"
                                           << "5";
        QTest::newRow("elevation") << "Geographical\nposition..."
                                   << "altitudeEdit"
                                   << "120";
        QTest::newRow("pressure again") << "Pressure,\ntemperature..."
                                        << "textInput_pression"
                                        << "1019";
        QTest::newRow("longitude minutes") << "Geographical\nposition..."
                                           << "longitudeMinEdit"
                                           << "44";
        QTest::newRow("temperature again") << "Pressure,\ntemperature..."
                                           << "textInput_temp"
                                           << "23";
        QTest::newRow("latitude degrees again") << "Geographical\nposition..."
                                                << "latitudeDegEdit"
                                                << "47";
    }
    void typedValueAfterTheHubHandsOver()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        const bool position = row.startsWith(QLatin1String("Geographical"));
        QmlBoxSlot &page = position ? menus().positionPage : menus().temperaturePage;
        skyFirst();
        if (QTest::currentTestFailed())
            return;
        clickIconFromTheSky(QStringLiteral("time.tga"));
        QQuickWindow *hub = boxInPlace(menus().observationHub);
        QVERIFY(hub);
        QQuickItem *label = textItem(hub, row);
        QVERIFY(label);
        QVERIFY(xClick(hub->mapToGlobal(label->mapToScene(QPointF(20, 10)).toPoint())));
        QQuickWindow *window = boxInPlace(page);
        QVERIFY(window);
        QQuickItem *edit = itemById(window, qPrintable(field));
        QVERIFY(edit);
        clickItem(window, edit);
        QVERIFY(xKey(QStringLiteral("ctrl+a")));
        QVERIFY(program.framesPass(300));
        const bool reversed = view->timeReversed;
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                         QStringLiteral("--"), typed}));
        QVERIFY(xKey(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(edit->property("text").toString(), typed, 5000);
        QVERIFY2(!menus().animationPage.window, "Ctrl+A opened the animation box");
        // The program has the value, and saves it.
        const auto number = [&](const char *id) { return itemById(window, id)->property("text").toDouble(); };
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-4; };
        double expected = typed.toDouble();
        const char *key = "Observation Settings/Elevation";
        std::function<double()> held = [&] { return view->AltitudeObservateur; };
        if (field.startsWith(QLatin1String("latitude"))) {
            expected =
                number("latitudeDegEdit") + number("latitudeMinEdit") / 60 + number("latitudeSecEdit") / 3600;
            key = "Observation Settings/Latitude";
            held = [&] { return view->LatitudeObservateur * units::RadiansToDegrees; };
        } else if (field.startsWith(QLatin1String("longitude"))) {
            expected = number("longitudeDegEdit") + number("longitudeMinEdit") / 60 +
                       number("longitudeSecEdit") / 3600;
            key = "Observation Settings/Longitude";
            held = [&] { return units::LongitudeEastDegrees(view->LongitudeObservateur); };
        } else if (field == QLatin1String("textInput_pression")) {
            key = "Observation Settings/Pressure";
            held = [&] { return view->Pression; };
        } else if (field == QLatin1String("textInput_temp")) {
            key = "Observation Settings/Temperature";
            held = [&] { return view->Temperature; };
        }
        QTRY_VERIFY2_WITH_TIMEOUT(near(held(), expected),
                                  qPrintable(QStringLiteral("%1 for %2").arg(held()).arg(expected)), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(near(savedValue(program.ini, key).toDouble(), expected),
                                 SettingsWriteWaitMs);
        // The field's Return is the page's: the time keeps its direction.
        QCOMPARE(view->timeReversed, reversed);
        // The first Escape closes the page and brings the hub back, the next one closes the hub.
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY2_WITH_TIMEOUT(!page.window, "the page is still open after Escape", 10000);
        QQuickWindow *again = boxInPlace(menus().observationHub);
        QVERIFY(again);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == again->winId(), 10000);
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY2_WITH_TIMEOUT(!menus().observationHub.window, "the hub is still open after Escape",
                                  10000);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QVERIFY(!menus().observationHub.window);
        verifySkyHasKeys();
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's.
    qputenv("TZ", "America/New_York");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    BoxKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_box_keys.moc"
