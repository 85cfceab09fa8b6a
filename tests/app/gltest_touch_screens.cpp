// The touch menus, the splash and the About box as a user meets them, over the
// drawn sky: the whole program started as main() starts it on a fresh home, its
// calculation tick and its frames running. The layout is chosen in the settings
// file before the start, as the options page writes it. In the full-screen touch
// layout a real click on the icon bar's menu icon opens the full menu; real clicks
// on its cells change the sky's state at the next tick and the menu lights the
// cell; "Real time" leaves the tick complete; two fingers spreading apart over
// the sky zoom it in; a view too narrow for a column
// still gets a one-column menu. In the two-bar layout the same icon opens the
// compact and the secondary bars along the view's edges; their cells switch
// night mode, the time rate and open the observation hub and the configuration
// hub, whose "About..." entry opens the About box with its filled-in text and a
// web link; so does the menu bar's entry in the classic layout. The widget
// splash shows at start and the splash document is loaded.
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSplashScreen>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

QObject *objectById(QWindow *window, const char *id)
{
    QQmlContext *context = qmlContext(window);
    return context ? context->objectForName(QString::fromLatin1(id)) : nullptr;
}

QColor colourOf(QObject *object, const char *property)
{
    return object->property(property).value<QColor>();
}

// Receives the addresses that the desktop's URL handler would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl &url) { opened << url; }
};

const QColor kSelected(QStringLiteral("#99aa5555"));
const QColor kNightLabel(QStringLiteral("#f00000"));

} // namespace

class TouchScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-touch-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    // What the start showed before main() closes the splash.
    bool splashShownAtStart = false;
    bool splashDocumentStarted = false;
    QImage splashPicture;
    UrlCatcher urls;

    ClassMenusQML &menus() { return *MenusQML; }

    // main() closes the splash once the main window is shown: what it shows is taken before.
    void takeSplash(QOrvalon3View &shown)
    {
        splashShownAtStart = shown.splashShown && shown.splash && shown.splash->isVisible();
        if (shown.splash)
            splashPicture = shown.splash->grab().toImage();
        const auto *logo =
            MenusQML ? qobject_cast<QQmlComponent *>(MenusQML->logoBox.component.data()) : nullptr;
        // The document is compiled on the engine's loader thread: at the show it is loading or loaded.
        splashDocumentStarted =
            logo && (logo->isLoading() || logo->isReady()) && logo->url().scheme() == QLatin1String("qrc") &&
            logo->url().path() == QLatin1String("/qml/logo_old.qml") && !MenusQML->logoBox.window;
        if (logo && !splashDocumentStarted)
            qWarning().noquote() << "splash document:" << logo->url().toString() << logo->errorString();
    }

    // The picture the user sees: the view as drawn with every shown box, and the extra window, laid
    // at its place with its own opacity.
    QImage grabOverSky(const QString &name, QWindow *extra = nullptr)
    {
        QList<QWindow *> windows = ProgramUnderTest::boxWindows();
        windows << extra;
        return program.grabOverSky(name, windows, true);
    }
    QObject *bridge() { return MenusQML->anchorMenuAndroid; }
    QWidget *viewWidget() { return static_cast<QWidget *>(view.data()); }

    void restartWithLayout(int layoutOnFile)
    {
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(!view);
        {
            QSettings file(data + "/orvalon3.ini", QSettings::IniFormat);
            file.setValue("Divers/mode menu", layoutOnFile);
        }
        QVERIFY(program.start());
        startCollectingQmlWarnings();
    }

    // A real click on the icon bar's menu icon, where the frame last drew it.
    void clickMenuIcon()
    {
        QTRY_VERIFY_WITH_TIMEOUT(view->menuIcon.visible && view->menuIcon.size > 0 && !menus().touchMenuShown,
                                 15000);
        // The icon is laid out at its corner by the frames since the last resize.
        const QPoint at(qRound(view->menuIcon.x), qRound(view->menuIcon.y));
        QVERIFY(viewWidget()->rect().contains(at));
        QTest::mouseMove(viewWidget(), at);
        QTest::mouseClick(viewWidget(), Qt::LeftButton, {}, at);
    }

    // The touch menu window of the slot, shown and faded in to the program's opacity.
    QQuickWindow *shownMenu(QmlBoxSlot &slot)
    {
        if (!QTest::qWaitFor(
                [&] { return slot.window && slot.window->isVisible() && slot.window->isExposed(); }, 15000))
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(slot.window.data());
        const double trans = bridge()->property("Trans").toDouble();
        (void)QTest::qWaitFor([&] { return std::abs(window->opacity() - trans) < 1e-6; }, 10000);
        return window;
    }

    void clickCell(QQuickWindow *window, const char *id)
    {
        QQuickItem *cell = itemById(window, id);
        QVERIFY2(cell && cell->isVisible(), id);
        QTest::mouseMove(window, sceneCentre(cell));
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(cell));
    }

    // A point of the text item over the link to the address, in the item's coordinates.
    static QPointF linkPoint(QQuickItem *text, const QString &address)
    {
        for (int y = 2; y < int(text->height()); y += 4)
            for (int x = 2; x < int(text->width()); x += 4) {
                QString link;
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                          Q_ARG(qreal, y));
                if (link == address)
                    return QPointF(x, y);
            }
        return QPointF(-1, -1);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The full-screen touch layout ("Android 3", 7 on file), Paris on a winter night, the clock
        // standing, no home box, constellations and night mode off, the status strip collapsed (with the
        // strip expanded, as a first start has it, the compact bar does not open for the About box).
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Status line=false\n"
                                      "Planetarium=true\n"
                                      "Constellations Figures=false\n"
                                      "Constellations Borders=false\n"
                                      "Constellations Drawings=false\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[3D Settings]\n"
                                      "Night mode=0\n"
                                      "[Divers]\n"
                                      "mode menu=7\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
                                      "Daylight=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
        program.options.beforeShow = [this](QOrvalon3View &shown) { takeSplash(shown); };
        program.options.running = [this](const QOrvalon3View &shown) {
            return shown.images > 20 && menus().viewWidth == 1280;
        };
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The start: the widget splash with the start-up picture is up while the main window is made; the
    // screen manager has the splash document loaded and made no window of it. A window made from that
    // document shows itself at its second tick and draws the red "3" from its sixth.
    void splashAtStart()
    {
        QVERIFY(splashShownAtStart);
        // The start-up picture of the resources, whole.
        QCOMPARE(splashPicture.size(),
                 QImage(":/res/Hubble_Sees_a_Horsehead_of_a_Different_Color.jpg").size());
        splashPicture.save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/over-sky-touch-splash-widget.png"));
        QVERIFY(splashDocumentStarted);
        QVERIFY(!view->splashShown);

        auto *component = qobject_cast<QQmlComponent *>(menus().logoBox.component.data());
        QVERIFY(component);
        QTRY_VERIFY2_WITH_TIMEOUT(component->isReady(), qPrintable(component->errorString()), 5000);
        QVERIFY(!menus().logoBox.window);
        std::unique_ptr<QObject> object(component->create());
        auto *splash = qobject_cast<QQuickWindow *>(object.get());
        QVERIFY2(splash, qPrintable(component->errorString()));
        QCOMPARE(splash->size(), QSize(500, 360));
        QVERIFY(!splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(splash->isVisible(), 5000);
        QCOMPARE(splash->opacity(), 1.0);
        QQuickItem *title = itemById(splash, "text1");
        QVERIFY(title);
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), 75);
        QTRY_VERIFY_WITH_TIMEOUT(title->property("text").toString().contains("color='#dd2222'"), 5000);
        auto *picture = itemById(splash, "image");
        QCOMPARE(picture->property("status").toInt(), 1); // Image.Ready
        // The loading line follows the bridge.
        MenusQML->anchorLogo->setProperty("Text", QStringLiteral("Loading the stars"));
        QTRY_COMPARE_WITH_TIMEOUT(itemById(splash, "textEdit")->property("text").toString(),
                                  QStringLiteral("Loading the stars"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(splash->isExposed(), 5000);
        splash->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/touch-splash-document.png"));
        grabOverSky("splash-document", splash);
    }

    // Two fingers spreading apart over the sky, as a touch screen reports them to the window the sky is
    // drawn in, make a pinch gesture that zooms the sky in.
    void pinchZoomsTheSky()
    {
        static QPointingDevice *screen = QTest::createTouchDevice();
        QWindow *sky = view->glWindow;
        QVERIFY(sky && sky->isExposed());
        QTRY_VERIFY_WITH_TIMEOUT(!menus().downloadsShown && !menus().loadingShown, 20000);
        const float field = view->FieldOfView;
        const QPoint centre(sky->width() / 2, sky->height() / 2), apart(12, 0);
        const QPoint left = centre - QPoint(40, 0), right = centre + QPoint(40, 0);
        auto touch = QTest::touchEvent(sky, screen);
        touch.press(0, left).press(1, right);
        touch.commit();
        for (int k = 1; k <= 4; ++k) {
            touch.move(0, left - apart * k).move(1, right + apart * k);
            touch.commit();
        }
        touch.release(0, left - apart * 4).release(1, right + apart * 4);
        touch.commit();
        QTRY_VERIFY2_WITH_TIMEOUT(
            view->FieldOfView < field,
            qPrintable(QStringLiteral("field %1, was %2").arg(view->FieldOfView).arg(field)), 5000);
    }

    // The full-screen touch layout: the menu icon opens the full menu centred on the view; a cell's
    // word reaches the tick, which acts on it, and the menu lights the cell of a toggle that is on.
    void fullMenu()
    {
        QCOMPARE(view->ModeMenu, 8);
        clickMenuIcon();
        QQuickWindow *menu = shownMenu(menus().touchMenuFull);
        QVERIFY(menu);
        QVERIFY(menus().touchMenuShown);
        // dim from the larger of the box height and the view's width; columns filling 90 % of the width.
        const int dim = std::max(menus().boxHeight, menus().viewWidth) / 15;
        const int cell = dim + 35;
        const int columns = int(std::floor(0.9f * float(menus().viewWidth) / float(cell)));
        QCOMPARE(bridge()->property("dim").toInt(), dim);
        QCOMPARE(menu->width(), columns * cell + 20);
        QCOMPARE(menu->height(), int(std::floor(23.2f / float(columns))) * cell + 20);
        QCOMPARE(menu->x(), menus().viewX + menus().viewWidth / 2 - menu->width() / 2);
        QQuickItem *grid = itemById(menu, "grid");
        QVERIFY(grid);
        QCOMPARE(grid->property("columns").toInt(), columns);
        // Planetarium mode: 31 cells, the compass hidden without its sensors.
        int shown = 0;
        for (QQuickItem *child : grid->childItems())
            shown += child->isVisible() ? 1 : 0;
        QCOMPARE(shown, 30);
        QVERIFY(!itemById(menu, "image5")->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(menu->property("gridHeight").toInt(),
                                  20 + int(std::ceil(31.0 / columns)) * cell, 5000);
        for (QQuickItem *child : grid->childItems())
            QCOMPARE(child->property("status").toInt(), 1); // every picture loaded
        grabOverSky("full-menu");

        // "Constellations": the first step of the cycle draws the figures' pictures, and the menu,
        // still open, lights the cell from the state the frame publishes.
        QObject *constellations = itemById(menu, "image17");
        QCOMPARE(colourOf(constellations, "backColor"), QColor("#25ffffff"));
        clickCell(menu, "image17");
        QTRY_VERIFY_WITH_TIMEOUT(view->ConstellationsDrawings, 10000);
        QVERIFY(!view->ConstellationsBorders && !view->ConstellationsFigures);
        QVERIFY(menus().touchMenuFull.window);
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(constellations, "backColor"), kSelected, 10000);
        QVERIFY(bridge()->property("command").toString().isEmpty());
        grabOverSky("full-menu-constellations");

        // "Real time": the clock follows the system's, and the tick that served the word reached its
        // end: no back-off follows it.
        QVERIFY(!view->RealTime);
        clickCell(menu, "image9");
        QTRY_VERIFY_WITH_TIMEOUT(view->RealTime, 10000);
        QVERIFY(!view->tickRules.incomplete);
        QCOMPARE(view->tickRules.skipCounter, 0);
        const qint64 completed = view->tickRules.completedTicks;
        QTRY_VERIFY_WITH_TIMEOUT(view->tickRules.completedTicks >= completed + 5, 10000);
        QCOMPARE(int(view->Annee), QDate::currentDate().year());
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(itemById(menu, "image9"), "backColor"), kSelected, 10000);

        // The Back key closes the touch menus.
        menu->requestActivate();
        if (QTest::qWaitFor([&] { return menu->isActive(); }, 5000)) {
            QTest::keyClick(menu, Qt::Key_Back);
            QTRY_VERIFY_WITH_TIMEOUT(!menus().touchMenuFull.window, 10000);
            QVERIFY(!menus().touchMenuShown);
        } else {
            // Without a window manager giving the activation, a touch on the view closes them.
            QTest::mouseClick(viewWidget(), Qt::LeftButton, {}, QPoint(600, 300));
            QTRY_VERIFY_WITH_TIMEOUT(!menus().touchMenuFull.window, 10000);
        }
    }

    // A view too narrow for one column of cells: the menu is one column wide and its grid has one
    // column, every cell in its own row.
    void narrowViewOneColumn()
    {
        view->QWidget::resize(90, 800);
        QTRY_VERIFY_WITH_TIMEOUT(menus().viewWidth == viewWidget()->width() && view->menuIcon.x < 90, 30000);
        clickMenuIcon();
        QQuickWindow *menu = shownMenu(menus().touchMenuFull);
        QVERIFY(menu);
        const int dim = std::max(menus().boxHeight, menus().viewWidth) / 15;
        QVERIFY(0.9 * menus().viewWidth < dim + 35); // no column fits the view
        QCOMPARE(menu->width(), dim + 35 + 20);
        QQuickItem *grid = itemById(menu, "grid");
        QCOMPARE(grid->property("columns").toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(menu->property("gridHeight").toInt(), 20 + 31 * (dim + 35), 5000);
        grabOverSky("full-menu-narrow");
        QTest::mouseClick(viewWidget(), Qt::LeftButton, {}, QPoint(20, 300));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().touchMenuFull.window, 10000);
        view->QWidget::resize(1280, 800);
        QTRY_VERIFY_WITH_TIMEOUT(menus().viewWidth == 1280, 30000);
    }

    // The two-bar layout ("Android 1", 5 on file), chosen in the settings file: on a landscape screen
    // the vertical compact bar stands against the right edge and the horizontal secondary bar lies
    // along the bottom, the view's bottom right 80 x 80 corner free.
    void twoBars()
    {
        restartWithLayout(5);
        QCOMPARE(view->ModeMenu, 4);
        clickMenuIcon();
        QQuickWindow *compact = shownMenu(menus().touchMenu1);
        QQuickWindow *secondary = shownMenu(menus().touchMenu2);
        QVERIFY(compact && secondary);
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        const int right = origin.x() + menus().viewWidth, bottom = origin.y() + menus().viewHeight;
        QCOMPARE(compact->geometry(), QRect(right - 80, bottom - 340 - 80, 80, 340));
        QCOMPARE(secondary->geometry(), QRect(right - 460 - 80, bottom - 80, 460, 80));
        QVERIFY(objectById(compact, "image4") && !objectById(compact, "rectangle2"));
        QVERIFY(objectById(secondary, "rectangle2"));
        // The vertical compact bar: its cells in a column; the horizontal secondary bar: in a row.
        QCOMPARE(itemById(compact, "image2")->x(), itemById(compact, "image1")->x());
        QCOMPARE(itemById(secondary, "image5")->y(), itemById(secondary, "image1")->y());
        QCOMPARE(itemById(secondary, "image5")->x(), 130.0);
        for (const char *id : {"image1", "image2", "image3", "image4"})
            QCOMPARE(itemById(compact, id)->property("status").toInt(), 1);
        grabOverSky("two-bars");

        // "Night mode" of the secondary bar: the view's night factor, and both bars in night colours.
        QCOMPARE(view->nightModeFactor, 1.0f);
        clickCell(secondary, "image3");
        QTRY_COMPARE_WITH_TIMEOUT(view->nightModeFactor, 0.3f, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(itemById(compact, "image1"), "labelColor"), kNightLabel, 5000);
        QVERIFY(compact->property("image1_red").toBool());
        QCOMPARE(colourOf(itemById(secondary, "image6"), "labelColor"), kNightLabel);
        grabOverSky("two-bars-night");
        clickCell(secondary, "image3");
        QTRY_COMPARE_WITH_TIMEOUT(view->nightModeFactor, 1.0f, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(itemById(compact, "image1"), "labelColor"), QColor("#ffffff"),
                                  5000);

        // "Animations" shows the time-rate panel in the main panel's place; "Speed x2" doubles the rate.
        clickCell(secondary, "image2");
        QTRY_VERIFY(itemById(secondary, "rectangle2")->isVisible());
        QVERIFY(!itemById(secondary, "rectangle")->isVisible());
        const double rate = view->timeRate, saved = view->savedTimeRate;
        const double expected =
            (rate != 0.0 && rate != 1.0) ? 2.0 * rate : (saved == 0.0 || saved == 1.0 ? 2.0 : saved);
        clickCell(secondary, "image32");
        QTRY_COMPARE_WITH_TIMEOUT(view->timeRate, expected, 10000);
        QVERIFY(itemById(secondary, "rectangle2")->isVisible()); // the panel stays
        grabOverSky("two-bars-animation");
        clickCell(secondary, "image12");
        QTRY_VERIFY(itemById(secondary, "rectangle")->isVisible());
        QVERIFY(!itemById(secondary, "rectangle2")->isVisible());

        // "Time and location" of the compact bar opens the observation hub, which closes the bars.
        clickCell(compact, "image4");
        QmlBoxSlot &hub = menus().observationHub;
        QTRY_VERIFY_WITH_TIMEOUT(hub.window && hub.window->isVisible(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().touchMenu1.window && !menus().touchMenu2.window, 10000);
        menus().CloseAll();
        QTRY_VERIFY(!hub.window);
    }

    // The configuration hub's "About..." entry, reached from the compact bar's "Settings": the About
    // box with the platform, version, build number and build date; a web link goes to the desktop's
    // browser; the back arrow slides the box out and the hub comes back.
    void aboutBox()
    {
        QCOMPARE(view->ModeMenu, 4);
        clickMenuIcon();
        QQuickWindow *compact = shownMenu(menus().touchMenu1);
        QVERIFY(compact);
        QTRY_VERIFY_WITH_TIMEOUT(menus().touchMenu2.window && menus().touchMenu2.window->isVisible(), 15000);
        clickCell(compact, "image2");
        QmlBoxSlot &hub = menus().configurationHub;
        QTRY_VERIFY_WITH_TIMEOUT(hub.window && hub.window->isVisible() && hub.window->isExposed(), 15000);
        auto *hubWindow = qobject_cast<QQuickWindow *>(hub.window.data());
        QTRY_VERIFY_WITH_TIMEOUT(textItem(hubWindow, QStringLiteral("About...")), 10000);
        QQuickItem *entry = textItem(hubWindow, QStringLiteral("About..."));
        QTest::mouseClick(hubWindow, Qt::LeftButton, {}, sceneCentre(entry));
        QmlBoxSlot &about = menus().aboutPage;
        QTRY_VERIFY_WITH_TIMEOUT(about.window && about.window->isVisible() && about.window->isExposed(),
                                 15000);
        auto *box = qobject_cast<QQuickWindow *>(about.window.data());
        QTRY_COMPARE_WITH_TIMEOUT(box->opacity(), menus().anchorConfiguration->property("Trans").toDouble(),
                                  10000);
        QCOMPARE(box->width(), 400);
        QCOMPARE(box->position(), view->mapToGlobal(QPoint(0, 0)));
        QVERIFY(textItem(box, QStringLiteral("About...")));
        QQuickItem *text = itemById(box, "textedit_ap");
        QVERIFY(text);
        const QString shown = text->property("text").toString();
        for (const char *value : {"Linux 64 bits", "3.0.316", "5350", "2026-11-26"})
            QVERIFY2(shown.contains(QLatin1String(value)), value);
        QVERIFY(!shown.contains(QLatin1String("%1")));
        grabOverSky("about");

        // The web site link: handed to the desktop's handler; the box stays.
        const QString site = QStringLiteral("https://www.orvalon3.org");
        const QPointF at = linkPoint(text, site);
        QVERIFY(at.x() >= 0);
        urls.opened.clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, text->mapToScene(at).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(urls.opened.size(), 1, 5000);
        QCOMPARE(urls.opened.first(), QUrl(site));
        QVERIFY(about.window && about.window->isVisible());

        // The back arrow: the box slides out and the hub it came from opens again.
        QQuickItem *arrow = itemById(box, "image_back");
        QVERIFY(arrow);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(arrow));
        QTRY_VERIFY_WITH_TIMEOUT(!about.window, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(hub.window && hub.window->isVisible(), 15000);
        menus().CloseAll();
        QTRY_VERIFY(!hub.window);
    }

    // The classic layout (4 on file) has a widget menu bar: its "About..." entry under "About Orvalon 3"
    // opens the same box, which the back arrow closes without a hub coming back.
    void aboutFromTheMenuBar()
    {
        restartWithLayout(4);
        QCOMPARE(view->ModeMenu, 6);
        QMenuBar *bar = view->widgetMenuBar;
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QMenu *help = nullptr;
        for (QAction *a : bar->actions())
            if (a->menu() && a->text() == QOrvalon3View::MenuText("About Orvalon 3"))
                help = a->menu();
        QVERIFY(help);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help->menuAction()).center());
        QTRY_VERIFY(help->isVisible());
        QAction *entry = nullptr;
        for (QAction *a : help->actions())
            if (a->text() == QOrvalon3View::MenuText("About..."))
                entry = a;
        QVERIFY(entry);
        QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(entry).center());
        QmlBoxSlot &about = menus().aboutPage;
        QTRY_VERIFY_WITH_TIMEOUT(about.window && about.window->isVisible() && about.window->isExposed(),
                                 15000);
        auto *box = qobject_cast<QQuickWindow *>(about.window.data());
        QVERIFY(!menus().returnToConfigurationHub);
        QVERIFY(itemById(box, "textedit_ap")->property("text").toString().contains(QLatin1String("3.0.316")));
        QTRY_COMPARE_WITH_TIMEOUT(box->opacity(), menus().anchorConfiguration->property("Trans").toDouble(),
                                  10000);
        grabOverSky("about-menu-bar");
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(itemById(box, "image_back")));
        QTRY_VERIFY_WITH_TIMEOUT(!about.window, 15000);
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    TouchScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_touch_screens.moc"
