// The options, animation, camera, maintenance and log report screens as a user
// meets them, over the drawn sky: the whole program started as main() starts it
// on a fresh home, its calculation tick and its frames running. Each page is
// opened from the configuration hub (the camera page from the menu bar's
// "Video" entry) with real clicks; a control changes its bridge value once,
// the program follows at the next tick, the settings file holds the value and
// a second start reads it back. The log report goes to a report server on the
// loopback interface, and after the second start, with the user's own mail
// server set in endpoints.ini, to a loopback mail server as a well-formed
// message. The last test uninstalls: the data directory goes and nothing is
// written into it afterwards. Any QML warning fails the test.
#include "E2EHome.h"
#include "LocalHttpServer.h"
#include "LocalSmtpServer.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"

#include "app/Endpoints.h"
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

// The visible items under root (the popups' layer included) whose text is exactly text.
QList<QQuickItem *> itemsWithText(QQuickItem *root, const QString &text)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->property("text").toString() == text)
                found << child;
            walk(child);
        }
    };
    walk(root);
    return found;
}

// The visible box of the program that asks or tells (objectName questionBox or noticeBox).
QMessageBox *shownBox(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            if (box->isVisible() && box->objectName() == QLatin1String(name))
                return box;
    return nullptr;
}

// Julian day of the computer's clock now, UT.
double clockJulianDay()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

// Every distinct value a page property takes after the watch starts: a bridge property (the bridges
// share their change signals, so every signal is followed and only a new value is recorded), or, for
// a property the bridge does not declare, the page's value in "pageSettings", followed through the
// changes the page makes there.
class ValueWatch : public QObject
{
    Q_OBJECT
  public:
    ValueWatch(QObject *bridge, const char *name, QQmlPropertyMap *pageSettings)
        : bridge(bridge), shown(bridge->metaObject()->indexOfProperty(name) < 0 ? pageSettings : nullptr),
          name(name), last(value())
    {
        if (shown) {
            connect(shown, &QQmlPropertyMap::valueChanged, this, [this](const QString &key) {
                if (key == QLatin1String(this->name))
                    seen();
            });
            return;
        }
        const QMetaObject *meta = bridge->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("seen()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 0)
                connect(bridge, method, this, slot);
        }
    }
    QVariantList values;

  public slots:
    void seen()
    {
        const QVariant now = value();
        if (now != last) {
            values << now;
            last = now;
        }
    }

  private:
    QVariant value() const
    {
        return shown ? shown->value(QString::fromLatin1(name)) : bridge->property(name.constData());
    }

    QObject *bridge;
    QQmlPropertyMap *shown;
    QByteArray name;
    QVariant last;
};

} // namespace

class OptionsScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-options-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    LocalHttpServer reportServer;
    std::unique_ptr<TlsTestAuthority> tls;
    std::unique_ptr<LocalSmtpServer> mailServer;
    QString toolPath; // the maintenance program this test puts beside the test program

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *bridge() { return MenusQML->anchorConfiguration; }
    QString ini() const { return data + "/orvalon3.ini"; }

    QQuickWindow *waitForPage(QmlBoxSlot &page, double fadeTarget)
    {
        QQuickWindow *window = shownWindow(page, 20000);
        if (!window)
            return nullptr;
        // The fade-in is waited for; a page that stays fainter is told by the checks that follow.
        (void)QTest::qWaitFor([&] { return window->opacity() >= fadeTarget - 1e-6; }, 10000);
        return window;
    }

    // Opens the hub as the icon bar does and clicks the row of the label; returns the page's window.
    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page)
    {
        view->OpenConfigurationMenu();
        QmlBoxSlot &hub = menus().configurationHub;
        // The hub lays its rows out again while it fades in: rows read before the fade's end are not
        // where the click lands.
        QQuickWindow *window = shownAtOpacity(hub, bridge()->property("Trans").toDouble(), 15000);
        if (!window)
            return nullptr;
        QList<QQuickItem *> labels;
        for (QQuickItem *item : itemsWithText(window->contentItem(), label))
            if (QString::fromLatin1(item->metaObject()->className()).startsWith("QQuickText"))
                labels << item;
        if (labels.isEmpty()) {
            qWarning() << "no hub row" << label;
            return nullptr;
        }
        std::sort(labels.begin(), labels.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        // Followed through a guarded pointer: the hub may be rebuilt meanwhile.
        QPointer<QQuickItem> row = labels.first()->parentItem();
        // The hub scrolls its lists into sight with the Down key, after a click on its empty top strip
        // has given it the keyboard.
        if (row->mapToScene(QPointF(0, row->height())).y() > window->height() - 5) {
            window->requestActivate();
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 70, 20));
            (void)QTest::qWaitFor(
                [&] {
                    if (!row)
                        return true;
                    if (row->mapToScene(QPointF(0, row->height())).y() > window->height() - 5) {
                        window->requestActivate();
                        QTest::keyClick(window, Qt::Key_Down);
                    }
                    return row->mapToScene(QPointF(0, row->height())).y() <= window->height() - 5;
                },
                20000);
        }
        if (!row || row->mapToScene(QPointF(0, row->height())).y() > window->height() - 5) {
            qWarning() << "the hub row" << label << "stays out of sight";
            return nullptr;
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(row));
        return waitForPage(page, bridge()->property("Trans").toDouble());
    }

    // Scrolls the page with the Down key until the item is in sight.
    void bringIntoSight(QQuickWindow *window, QQuickItem *item)
    {
        QVERIFY(item && item->isVisible());
        for (int attempt = 0; attempt < 100 && sceneCentre(item).y() > window->height() - 30; ++attempt) {
            window->requestActivate();
            QTest::keyClick(window, Qt::Key_Down);
            QTest::qWait(20);
        }
        QVERIFY2(sceneCentre(item).y() < window->height() - 10, "the item is out of sight");
    }
    void click(QQuickWindow *window, QQuickItem *item)
    {
        bringIntoSight(window, item);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item));
    }

    // Drags the slider's handle to the fraction of its groove.
    void dragSlider(QQuickWindow *window, QQuickItem *slider, double fraction)
    {
        bringIntoSight(window, slider);
        auto *handle = slider->property("handle").value<QQuickItem *>();
        QVERIFY(handle);
        const QPoint from = sceneCentre(handle);
        const double left = slider->property("leftPadding").toDouble();
        const double available = slider->property("availableWidth").toDouble();
        const QPoint to =
            slider->mapToScene(QPointF(left + fraction * available, slider->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + (to - from) * step / 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    }

    // Opens the combo box and clicks its entry.
    void choose(QQuickWindow *window, QQuickItem *combo, const QString &entry)
    {
        click(window, combo);
        // The page may be replaced as soon as the choice is taken (a language change): the popup is
        // followed through a guarded pointer.
        QPointer<QObject> popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        QQuickItem *choice = nullptr;
        for (QQuickItem *item : itemsWithText(window->contentItem(), entry))
            if (QString::fromLatin1(item->metaObject()->className()).contains("MenuItem") ||
                QString::fromLatin1(item->metaObject()->className()).contains("ItemDelegate"))
                choice = item;
        QVERIFY2(choice, qPrintable(entry));
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(choice));
        QTRY_VERIFY_WITH_TIMEOUT(!popup || !popup->property("visible").toBool(), 10000);
    }

    // The field's text typed over, a tall field clicked near its top, and taken with Return when the
    // typing is finished.
    static void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text, bool finish = true)
    {
        programtest::typeInto(window, field, text, {Qt::Key_unknown, Qt::CaseSensitive, finish, true});
    }

    // Clicks the button of the program's question (or notice) box.
    void answer(const char *boxName, QMessageBox::StandardButton button)
    {
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = shownBox(boxName)) != nullptr, 15000);
        QAbstractButton *target = box->button(button);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shownBox(boxName), 10000);
    }

    void closeEverything()
    {
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The report server of the host table on loopback; no mail server yet.
        QVERIFY(testsupport::writeFile(data + "/endpoints.ini",
                                       "[Endpoints]\ncrash=" + reportServer.url("").toUtf8() + "\n"));
        // A winter night, the clock standing at 4096 times real speed, the boxes sliding, no home box,
        // boxes scaled by 2.5 (more than the old slider took), virtual reality off.
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Cloudy sky=false\n"
                                      "[3D Settings]\n"
                                      "LensFlares=false\n"
                                      "Virtual reality Planetarium=false\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "Animation X=4096\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "Version ini=3.0.316\n"
                                      "Scale boxes=2.5\n"
                                      "Rotations factor=1\n"
                                      "Angles without seconds=false\n"
                                      "language=english\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        endpoints::ResetToBuiltIn();
        if (!toolPath.isEmpty())
            QFile::remove(toolPath);
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The options page: a check box, a slider, the angle format and the menu style reach the program
    // at the next tick and the settings file; the stored box scale of 2.5 is shown and kept.
    void options()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Options"), menus().optionsPage);
        QVERIFY(page);
        QVERIFY(menus().returnToConfigurationHub);
        // Opening changed nothing: the scale of 2.5 is inside the slider's range and stays.
        QCOMPARE(itemById(page, "slider_box")->property("value").toDouble(), 2.5);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "texte_multi")->property("text").toString(),
                                  QStringLiteral("2.5x"), 10000);
        QCOMPARE(view->scale_box, 2.5);
        QCOMPARE(bridge()->property("currentMode").toInt(), view->ModeMenu - 1);

        // Lens flares: one change of the bridge, the view's option at the next tick, the file after.
        {
            ValueWatch watch(bridge(), "ShowLensFlares", menus().pageSettings);
            click(page, itemById(page, "checkBox_LensFlares"));
            QTRY_VERIFY_WITH_TIMEOUT(view->ShowLensFlares, 10000);
            QCOMPARE(watch.values, QVariantList{true});
        }
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini(), "3D Settings/LensFlares").toBool(), SettingsWriteWaitMs);

        // The angle format: one post for the switch, none for a click on the button already chosen.
        {
            ValueWatch watch(bridge(), "angles_sans_secondes", menus().pageSettings);
            click(page, itemById(page, "radioButton_angle2"));
            QTRY_VERIFY_WITH_TIMEOUT(view->AnglesSansSecondes, 10000);
            click(page, itemById(page, "radioButton_angle2"));
            QTest::qWait(200);
            QCOMPARE(watch.values, QVariantList{true});
        }

        // The rotation factor follows a drag of its slider; its value text follows within a fade tick.
        QQuickItem *rotation = itemById(page, "slider_touch");
        dragSlider(page, rotation, 0.75);
        const double dragged = rotation->property("value").toDouble();
        QVERIFY2(dragged > 2.5 && dragged < 3.5, qPrintable(QString::number(dragged)));
        QTRY_COMPARE_WITH_TIMEOUT(view->scale_rot, dragged, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "texte_t")->property("text").toString(),
                                  QString::number(std::round(dragged * 10) / 10, 'f', 1) + "x", 10000);

        // "Classic" brings the widget menu bar in the same tick.
        QVERIFY(!view->widgetMenuBar);
        choose(page, itemById(page, "comboBox_mode"), QStringLiteral("Classic"));
        QTRY_COMPARE_WITH_TIMEOUT(view->ModeMenu, 6, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(view->widgetMenuBar, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            savedValue(ini(), "Divers/Scale boxes").toDouble() == 2.5 &&
                savedValue(ini(), "Divers/Angles without seconds").toBool() &&
                std::abs(savedValue(ini(), "Divers/Rotations factor").toDouble() - dragged) < 1e-9,
            SettingsWriteWaitMs);
        program.grabOverSky("options");

        // A language change re-opens the page in that language, and its closing brings the hub back.
        QPointer<QWindow> before(menus().optionsPage.window);
        choose(page, itemById(page, "comboBox_langues"), QStringLiteral("French"));
        QTRY_COMPARE_WITH_TIMEOUT(view->Language, 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !before && menus().optionsPage.window && menus().optionsPage.window->isVisible(), 15000);
        page = waitForPage(menus().optionsPage, bridge()->property("Trans").toDouble());
        QVERIFY(page);
        QCOMPARE(itemById(page, "comboBox_langues")->property("currentIndex").toInt(), 1);
        // The page is in French now: English reads "Anglais".
        choose(page, itemById(page, "comboBox_langues"), QStringLiteral("Anglais"));
        QTRY_COMPARE_WITH_TIMEOUT(view->Language, 1, 10000);
        page = waitForPage(menus().optionsPage, bridge()->property("Trans").toDouble());
        QVERIFY(page);
        closePage(menus().optionsPage);
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 15000);
        closeEverything();
    }

    // The animation page: the steps, a typed rate, "Now" and its release.
    void animation()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Animations"), menus().animationPage);
        QVERIFY(page);
        QQuickItem *field = itemById(page, "textField_animation");
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("4096"), 10000);
        QCOMPARE(view->timeRate, 4096.0);

        // Faster doubles the rate at the next tick and the field shows it.
        click(page, itemById(page, "image_faster"));
        QTRY_COMPARE_WITH_TIMEOUT(view->timeRate, 8192.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("8192"), 10000);

        // A typed rate of 2^20, then doubled: the field shows six digits, the rate stays whole.
        typeInto(page, field, QStringLiteral("1048576"));
        QTRY_COMPARE_WITH_TIMEOUT(view->timeRate, 1048576.0, 10000);
        click(page, itemById(page, "image_faster"));
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("2.09715e+06"), 10000);
        QTest::qWait(500); // many ticks with the page showing the rounded text
        QCOMPARE(view->timeRate, 2097152.0);

        // A rate above ten million is taken as ten million and the field says so.
        typeInto(page, field, QStringLiteral("30000000"));
        QTRY_COMPARE_WITH_TIMEOUT(view->timeRate, 10000000.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("10000000"), 10000);

        // "Now": the clock follows the computer's. A rate of 600 typed then is a rate command: it leaves
        // real time as the buttons do (the box unticks itself), and the time runs at 600 from the instant
        // shown, without a jump.
        QQuickItem *now = itemById(page, "checkBox_tempsreel");
        click(page, now);
        QTRY_VERIFY_WITH_TIMEOUT(view->RealTime, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view->JourJulien - clockJulianDay()) < 5.0 / 86400.0, 10000);
        typeInto(page, field, QStringLiteral("600"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->RealTime, 10000);
        QElapsedTimer sinceRelease;
        sinceRelease.start();
        QTRY_COMPARE_WITH_TIMEOUT(view->timeRate, 600.0, 10000);
        QVERIFY(!now->property("checked").toBool());
        // Two seconds later the simulated clock stands 600 times that far ahead of the computer's,
        // give or take the ticks of the release.
        QTest::qWait(2000);
        const double ahead = (view->observationJd - clockJulianDay()) * 86400.0;
        const double expected = 600.0 * double(sinceRelease.elapsed()) / 1000.0;
        QVERIFY2(ahead > expected - 1800.0 && ahead < expected + 600.0,
                 qPrintable(QStringLiteral("%1 s ahead, %2 s expected").arg(ahead).arg(expected)));
        // Real speed: the rate of 600 is kept as the saved rate, which the settings file holds.
        click(page, itemById(page, "image_normal"));
        QTRY_COMPARE_WITH_TIMEOUT(view->timeRate, 1.0, 10000);
        QCOMPARE(view->savedTimeRate, 600.0);
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("1"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini(), "Animation Settings/Animation X").toString() == "600" &&
                                     !savedValue(ini(), "Animation Settings/Real time").toBool(),
                                 SettingsWriteWaitMs);
        program.grabOverSky("animation");
        // Picked in the hub, the page brings the hub back when it closes.
        closePage(menus().animationPage);
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 10000);
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);
    }

    // The camera page from the menu bar's "Video": the consent question, refused then accepted.
    void camera()
    {
        QVERIFY(view->widgetMenuBar);
        QMenuBar *bar = view->widgetMenuBar;
        const auto openVideo = [&] {
            QAction *display = nullptr;
            for (QAction *a : bar->actions())
                if (a->text() == QLatin1String("Display"))
                    display = a;
            QVERIFY(display && display->menu());
            QMenu *menu = display->menu();
            view->activateWindow();
            QTest::mouseMove(bar, bar->actionGeometry(display).center());
            QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(display).center());
            if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 3000)) {
                qWarning()
                    << "the menu bar did not open its menu on a press; it is opened as the keyboard does";
                bar->setActiveAction(display);
            }
            QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
            QAction *video = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == QLatin1String("Video"))
                    video = a;
            QVERIFY(video);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(video).center());
        };
        openVideo();
        if (QTest::currentTestFailed())
            return;
        answer("questionBox", QMessageBox::No);
        QTest::qWait(300);
        QVERIFY(!menus().videoPage.window);
        QVERIFY(!view->VirtualRealityPlanetarium);
        QVERIFY(view->GradientSky);

        openVideo();
        if (QTest::currentTestFailed())
            return;
        answer("questionBox", QMessageBox::Yes);
        QQuickWindow *page = waitForPage(menus().videoPage, 0.8);
        QVERIFY(page);
        QVERIFY(view->VirtualRealityPlanetarium);
        QVERIFY(!view->GradientSky && !view->cielnuageux);
        QCOMPARE(page->opacity(), 0.8);
        QVERIFY(!menus().returnToConfigurationHub);
        // Only "Activate camera" shows until it is ticked.
        QVERIFY(!itemById(page, "slider_fov")->isVisible());
        {
            ValueWatch watch(bridge(), "activer_camera", menus().pageSettings);
            click(page, itemById(page, "checkBox_camera"));
            QTRY_VERIFY_WITH_TIMEOUT(view->cameraBackgroundOn, 10000);
            QCOMPARE(watch.values, QVariantList{true});
        }
        QTRY_VERIFY_WITH_TIMEOUT(itemById(page, "slider_fov")->isVisible(), 10000);
        QCOMPARE_LT(std::abs(itemById(page, "slider_fov")->property("value").toDouble() - 0.8), 1e-6);
        dragSlider(page, itemById(page, "slider_fov"), 0.25);
        const double fov = itemById(page, "slider_fov")->property("value").toDouble();
        QVERIFY2(std::abs(fov - 0.7) < 0.03, qPrintable(QString::number(fov)));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view->CameraFov - fov) < 1e-6, 10000);
        click(page, itemById(page, "checkBox_invert"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->invert_camera, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(savedValue(ini(), "Camera/fov").toDouble() - fov) < 1e-6 &&
                                     !savedValue(ini(), "Camera/invert").toBool() &&
                                     savedValue(ini(), "3D Settings/Virtual reality Planetarium").toBool(),
                                 SettingsWriteWaitMs);
        program.grabOverSky("camera");
        closePage(menus().videoPage);
        QTest::qWait(400);
        QVERIFY(!menus().configurationHub.window); // opened from the menu: nothing comes back
    }

    // The maintenance page: "Clear cache" asks without holding the tick and removes the cached pictures.
    void maintenanceClearCache()
    {
        QVERIFY(testsupport::writeFile(data + "/cache/tiles/a.jpg", QByteArray(2 * 1048576 + 10, 'x')));
        QVERIFY(testsupport::writeFile(data + "/cache/notes.txt", "keep"));
        QQuickWindow *page = openFromHub(QStringLiteral("Maintenance"), menus().maintenancePage);
        QVERIFY(page);
        program.grabOverSky("maintenance");
        click(page, itemById(page, "button_cache"));
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = shownBox("questionBox")) != nullptr, 15000);
        QVERIFY2(box->text().contains("(2 MB used)"), qPrintable(box->text()));
        // While the question waits, the calculation tick goes on.
        const qint32 ticks = view->tickRules.tickCount;
        QTRY_VERIFY_WITH_TIMEOUT(view->tickRules.tickCount > ticks + 10, 10000);
        QVERIFY(QFile::exists(data + "/cache/tiles/a.jpg"));
        answer("questionBox", QMessageBox::Yes);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(data + "/cache/tiles/a.jpg"), 10000);
        QVERIFY(QFile::exists(data + "/cache/notes.txt"));
        QVERIFY(menus().maintenancePage.window && menus().maintenancePage.window->isVisible());
        closeEverything();
    }

    // The log report goes to the report server: a failure is told in the box, which stays; the comment
    // typed last goes with it even while its area keeps the keyboard focus; a delivered report closes it.
    void logReportToServer()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Send a bug report"), menus().logPage);
        QVERIFY(page);
        QVERIFY(bridge()->property("log").toString().contains("Configulation file:"));
        typeInto(page, itemById(page, "textInputEmail"), QStringLiteral("ann@example.org"), false);
        QTRY_COMPARE_WITH_TIMEOUT(bridge()->property("email").toString(), QStringLiteral("ann@example.org"),
                                  5000);
        reportServer.status = 500;
        typeInto(page, itemById(page, "textInput_log"), QStringLiteral("It froze."), false);
        QVERIFY(itemById(page, "textInput_log")->hasActiveFocus());
        click(page, itemById(page, "button"));
        QTRY_VERIFY_WITH_TIMEOUT(reportServer.requests().size() == 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(itemById(page, "textEdit_warning")->property("text").toString() ==
                                     QStringLiteral("The report could not be sent."),
                                 20000);
        QVERIFY(menus().logPage.window && menus().logPage.window->isVisible());
        program.grabOverSky("log-report-failed");

        reportServer.status = 200;
        click(page, itemById(page, "button"));
        QTRY_VERIFY_WITH_TIMEOUT(reportServer.requests().size() == 2, 20000);
        const LocalHttpServer::Request &request = reportServer.requests().at(1);
        QCOMPARE(request.header("Reply-To"), QByteArray("ann@example.org"));
        const QList<LocalHttpServer::Part> parts = LocalHttpServer::parts(request);
        bool found = false;
        for (const LocalHttpServer::Part &part : parts)
            if (part.disposition.contains("name=\"report\""))
                found = part.body.startsWith("It froze.\n\n\n");
        QVERIFY(found);
        // Delivered: the box slides out and the hub comes back.
        QTRY_VERIFY_WITH_TIMEOUT(!menus().logPage.window, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 15000);
        closeEverything();
    }

    // A second start reads back what the pages set; the user's own mail server is set meanwhile.
    void secondStart()
    {
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        mailServer = std::make_unique<LocalSmtpServer>(tls->serverConfiguration());
        QVERIFY(mailServer->isListening());
        QVERIFY(testsupport::writeFile(
            data + "/endpoints.ini",
            "[Endpoints]\ncrash=" + reportServer.url("").toUtf8() + "\nsmtp=smtps://localhost:" +
                QByteArray::number(mailServer->port()) + "\n[Keys]\nsmtp_user=ann\nsmtp_password=secret\n"));
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(!view);
        // "Clear cache" took the cached online parameters with the other data files: the prepared
        // copy is put back, as the test home had it, so that the start does not ask the network.
        QVERIFY(QFile::copy(e2e::TestDataDirectory() + "/cache/indice.dat", data + "/cache/indice.dat"));
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QVERIFY(view->ShowLensFlares);
        QVERIFY(view->AnglesSansSecondes);
        QCOMPARE(view->ModeMenu, 6);
        QCOMPARE(view->scale_box, 2.5);
        QVERIFY(std::abs(view->scale_rot - 3.0) < 0.5);
        QCOMPARE(view->timeRate, 600.0);
        QVERIFY(!view->RealTime);
        QVERIFY(view->VirtualRealityPlanetarium);
        QVERIFY(!view->invert_camera);
        QVERIFY(std::abs(view->CameraFov - 0.7f) < 0.03f);
    }

    // With a mail server of the user's own the report is mailed through it, well formed.
    void logReportByMail()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Send a bug report"), menus().logPage);
        QVERIFY(page);
        typeInto(page, itemById(page, "textInputEmail"), QStringLiteral("ann@example.org"), false);
        typeInto(page, itemById(page, "textInput_log"), QStringLiteral("Line one\n.hidden line"), false);
        const int requestsBefore = int(reportServer.requests().size());
        click(page, itemById(page, "button"));
        QTRY_VERIFY_WITH_TIMEOUT(mailServer->messageEnded, 30000);
        QCOMPARE(int(reportServer.requests().size()), requestsBefore);
        const QList<QByteArray> &commands = mailServer->commands;
        QVERIFY(commands.contains("MAIL FROM:<ann@example.org>"));
        QVERIFY(commands.contains("RCPT TO:<reports@orvalon3.org>"));
        QVERIFY(commands.contains("AUTH LOGIN"));
        QVERIFY(commands.contains(QByteArray("ann").toBase64()));
        const QByteArray &message = mailServer->data;
        const qsizetype blank = message.indexOf("\r\n\r\n");
        QVERIFY(blank > 0);
        const QByteArray head = message.left(blank);
        QVERIFY(head.contains("To: reports@orvalon3.org\r\n"));
        QVERIFY(head.contains("From: ann@example.org\r\n"));
        QVERIFY(head.contains("Subject: Rapport Orvalon 3"));
        // The comment starts the body; its line that begins with a dot goes doubled.
        QVERIFY2(message.mid(blank + 4).startsWith("Line one\r\n..hidden line\r\n\r\n\r\n"),
                 message.mid(blank + 4, 80).constData());
        QVERIFY(!message.contains("\n.hidden"));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().logPage.window, 15000);
        // The mail sender tells the outcome in a box that waits for nobody.
        answer("noticeBox", QMessageBox::Ok);
        // The box came from the hub, which comes back.
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 15000);
        closeEverything();
    }

    // Uninstall: without the maintenance program nothing is removed; with it the data directory goes
    // and nothing writes into it afterwards, not even the program's own end.
    void uninstall()
    {
        toolPath = QCoreApplication::applicationDirPath() + "/MaintenanceTool";
        QFile::remove(toolPath);
        QQuickWindow *page = openFromHub(QStringLiteral("Maintenance"), menus().maintenancePage);
        QVERIFY(page);
        click(page, itemById(page, "button_uninstall"));
        answer("questionBox", QMessageBox::Yes);
        answer("noticeBox", QMessageBox::Ok);
        QVERIFY(QFile::exists(ini()));
        QVERIFY(!view->closing);

        QVERIFY(testsupport::writeFile(toolPath, "#!/bin/sh\nexit 0\n"));
        QVERIFY(QFile::setPermissions(toolPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        page = qobject_cast<QQuickWindow *>(menus().maintenancePage.window.data());
        QVERIFY(page);
        click(page, itemById(page, "button_uninstall"));
        answer("questionBox", QMessageBox::Yes);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(data).exists(), 10000);
        QVERIFY(view->closing);
        stopCollectingQmlWarnings();
        delete view.data();
        QTest::qWait(1000);
        QVERIFY2(!QDir(data).exists(),
                 qPrintable(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ")));
        startCollectingQmlWarnings();
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    OptionsScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_options_screens.moc"
