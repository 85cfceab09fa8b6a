// The keys and typed fields of the boxes as a desktop user meets them, under a window manager
// (Debian's openbox on a display of the test's own, see tests/support/with-own-display.sh): the whole
// program started as main() starts it from a first start's settings, the machine's zone other
// than the observer's. Every click, key and typed letter goes through the X server (xdotool), so that
// the window manager decides which window takes the keys, as it does for a user:
// - a box opened with a click on the icon bar or on a home box tile takes the keys, and Escape closes
//   it without a click into it first (settings hub, observation hub, help box, rise and set table);
// - Escape closes the home box after one of its tabs or its check box was clicked;
// - the hemisphere fields of the position page take the letter of the word they show.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "app/Units.h"
#include "engine3d/DefIcon.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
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

enum class Opener { SettingsIcon, ObservationIcon, HelpIcon, RiseSetTile };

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
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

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

    // A box opened with a click takes the keys: Escape, the next key the user gives, closes it.
    void escapeClosesTheOpenedBox_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("name");
        QTest::newRow("settings hub") << int(Opener::SettingsIcon) << "settings-hub";
        QTest::newRow("observation hub") << int(Opener::ObservationIcon) << "observation-hub";
        QTest::newRow("help box") << int(Opener::HelpIcon) << "help-box";
        QTest::newRow("help box again") << int(Opener::HelpIcon) << "help-box-again";
        QTest::newRow("rise and set table") << int(Opener::RiseSetTile) << "rise-set-table";
    }
    void escapeClosesTheOpenedBox()
    {
        QFETCH(int, opener);
        QFETCH(QString, name);
        // The home box lies over the icon bar's middle: it is closed first (a tile opens the table).
        if (menus().homeBox.window && Opener(opener) != Opener::RiseSetTile) {
            QQuickWindow *home = homeBox();
            QVERIFY(home);
            clickItem(home, itemById(home, "image"));
            QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        }
        QmlBoxSlot *box = nullptr;
        switch (Opener(opener)) {
        case Opener::SettingsIcon:
            clickIcon(QStringLiteral("settings.tga"));
            box = &menus().configurationHub;
            break;
        case Opener::ObservationIcon:
            clickIcon(QStringLiteral("time.tga"));
            box = &menus().observationHub;
            break;
        case Opener::HelpIcon:
            clickIcon(QStringLiteral("help.tga"));
            box = &menus().helpBox;
            break;
        case Opener::RiseSetTile: {
            QQuickWindow *home = homeBox();
            QVERIFY(home);
            clickTile(home, "image6");
            box = &menus().riseSetBox;
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *window = boxInPlace(*box);
        QVERIFY(window);
        QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == window->winId(), "the opened box does not have the keys",
                                  10000);
        saveScreen(name);
        QVERIFY(xKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!box->window, 10000);
        QVERIFY(testsupport::waitPastPreciseTimers(200));
        QVERIFY(!box->window);
        verifySkyHasKeys();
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
