// The settings screens as a user meets them, over the drawn sky: the whole
// program started as main() starts it on a fresh home, its calculation tick and
// its frames running. The configuration hub is opened the way the icon bar and
// the menu bar open it; a real click on its "Stars" row opens the stars page
// through the hub code and the configuration controller; a real drag of the
// magnitude limit slider reaches the view's star limit and the settings file;
// the page's back arrow slides the page out and the hub comes back 200 ms
// later; every fade-in stays at or below its target opacity; the hub and the
// five pages are photographed on the screen over the sky; a second start on the
// same home reads the limit back, and the classic layout shows its menu bar,
// whose "Stars" entry opens the stars page. Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace programtest;

namespace
{

// QML warnings (and errors) seen since the last take.

// The topmost visible row of a hub list whose label is the text.
QQuickItem *hubRow(QQuickWindow *window, const QString &label)
{
    return hubRows(window, label).value(0);
}

// Every opacity a window takes while it fades in.
struct OpacityLog {
    QList<double> values;
    QMetaObject::Connection connection;
    void follow(QWindow *window)
    {
        values.clear();
        values << window->opacity();
        QObject::disconnect(connection);
        connection = QObject::connect(window, &QWindow::opacityChanged, window,
                                      [this](qreal opacity) { values << opacity; });
    }
    ~OpacityLog() { QObject::disconnect(connection); }
    QString text() const
    {
        QStringList list;
        for (double v : values)
            list << QString::number(v);
        return list.join(' ');
    }
};

double readLimitFromFile(const QString &ini)
{
    QSettings file(ini, QSettings::IniFormat);
    return file.value("Application Settings/Star magnitude limit", -1.0).toDouble();
}

} // namespace

class ScreensOverSkyTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *anchor() { return MenusQML->anchorConfiguration; }

    // Waits until a box window is up, in place at the view's left edge, and faded in to "Trans";
    // fails when any opacity on the way rose above the target.
    void expectFadedIn(QWindow *window, OpacityLog &log)
    {
        QVERIFY(window);
        const double target = anchor()->property("Trans").toDouble();
        QVERIFY(target > 0.2);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && window->isExposed(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(window->opacity() - target) < 1e-6, qPrintable(log.text()), 10000);
        for (double v : std::as_const(log.values))
            QVERIFY2(v <= target + 1e-6,
                     qPrintable(QStringLiteral("%1 above %2: %3").arg(v).arg(target).arg(log.text())));
        // It rose in steps of 0.2 at most, from nothing.
        QCOMPARE(log.values.first(), 0.0);
        for (qsizetype i = 1; i < log.values.size(); ++i)
            QVERIFY2(log.values[i] - log.values[i - 1] <= 0.2 + 1e-6, qPrintable(log.text()));
        // Over the view's left edge, from its top to its bottom.
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(window->position(), origin, 20000);
        QCOMPARE(window->height(), view->QWidget::height());
    }

    // The box stands at its place over the sky: its own colour shows at its top left corner.
    void expectOnScreen(const QImage &shot, QWindow *box)
    {
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        const QPoint corner = box->position() - origin + QPoint(3, 3);
        QVERIFY(shot.rect().contains(corner));
        const QColor c = shot.pixelColor(corner);
        QVERIFY2(c.red() <= 6 && c.green() <= 6 && c.blue() <= 6,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(c.name()).arg(corner.x()).arg(corner.y())));
        QVERIFY(box->width() < view->QWidget::width());
    }

    // Clicks the hub row of the label and waits for the page of that slot.
    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page, OpacityLog &log)
    {
        auto *hub = qobject_cast<QQuickWindow *>(menus().configurationHub.window.data());
        if (!hub)
            return nullptr;
        QQuickItem *row = hubRow(hub, label);
        if (!row)
            return nullptr;
        QTest::mouseClick(hub, Qt::LeftButton, {}, sceneCentre(row));
        // The controller takes the code at its next call and the opener replaces the hub by the page.
        if (!QTest::qWaitFor([&] { return page.window && page.window->isVisible(); }, 15000))
            return nullptr;
        log.follow(page.window);
        return qobject_cast<QQuickWindow *>(page.window.data());
    }

    // A real click on the page's back arrow; the page slides out and the hub comes back 200 ms later.
    void backToHub(QmlBoxSlot &page)
    {
        auto *window = qobject_cast<QQuickWindow *>(page.window.data());
        QVERIFY(window);
        QQuickItem *arrow = itemById(window, "image_back");
        QVERIFY(arrow);
        QList<int> xs{window->x()};
        QObject::connect(window, &QWindow::xChanged, window, [&xs](int x) { xs << x; });
        // The moment the page's window goes, taken from the window itself.
        QElapsedTimer clock;
        clock.start();
        qint64 closedAt = -1;
        bool hubAtClose = true;
        QObject::connect(window, &QWindow::visibleChanged, window, [&](bool visible) {
            if (!visible && closedAt < 0) {
                closedAt = clock.elapsed();
                hubAtClose = bool(menus().configurationHub.window);
            }
        });
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(arrow));
        QVERIFY(QTest::qWaitFor([&] { return closedAt >= 0; }, 10000));
        // It went out to the left, step by step, until it was out of sight.
        QVERIFY2(xs.size() >= 3, qPrintable(QString::number(xs.size())));
        QVERIFY(std::is_sorted(xs.rbegin(), xs.rend()));
        QVERIFY(xs.last() < xs.first());
        QVERIFY(!page.shown);
        QVERIFY(!hubAtClose); // not at once
        // The hub comes back 200 ms after the page has gone (watched in small steps): never sooner;
        // making its window can take seconds more when the software renderer shares a loaded machine.
        while (!(menus().configurationHub.window && menus().configurationHub.window->isVisible()) &&
               clock.elapsed() < closedAt + 20000)
            QTest::qWait(2);
        QVERIFY(menus().configurationHub.window && menus().configurationHub.window->isVisible());
        const qint64 waited = clock.elapsed() - closedAt;
        QVERIFY2(waited >= 190 && waited < 15000, qPrintable(QString::number(waited)));
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // A winter night, the clock standing, the boxes sliding, no home box; the stars down to 6.
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Star magnitude limit=6\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->MagnitudeLimiteEtoiles, 6.0f);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The icon bar's and the menu bar's settings entry opens the hub at the view's left edge over the sky.
    void hubOverTheSky()
    {
        view->OpenConfigurationMenu();
        QmlBoxSlot &hub = menus().configurationHub;
        QVERIFY(hub.window);
        OpacityLog log;
        log.follow(hub.window);
        expectFadedIn(hub.window, log);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(hub.shown && menus().hubShown);
        QCOMPARE(hub.window->width(), 300);
        expectOnScreen(program.grabOverSky("hub"), hub.window);
    }

    // The hub's "Stars" row opens the stars page; a drag of its magnitude limit slider posts once, the
    // next controller call gives the view its new star limit and the settings file is written with it.
    void starsPageMagnitudeLimit()
    {
        OpacityLog log;
        QQuickWindow *page = openFromHub(QStringLiteral("Stars"), menus().starsPage, log);
        QVERIFY(page);
        QVERIFY(!menus().configurationHub.window); // the page replaced the hub
        QVERIFY(menus().returnToConfigurationHub);
        expectFadedIn(page, log);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page->width(), 400);

        QQuickItem *slider = itemById(page, "slider_magnitudelimite");
        QVERIFY(slider);
        QCOMPARE(slider->property("value").toDouble(), 6.0);
        QTRY_COMPARE_WITH_TIMEOUT(anchor()->property("texte_valeur_magnitude_limite").toString(),
                                  QStringLiteral("6"), 20000);
        expectOnScreen(program.grabOverSky("stars"), page);
        if (QTest::currentTestFailed())
            return;

        // The user drags once the page has slid into place: a window still moving under the
        // pointer has the display send it crossing events of its own.
        QTRY_VERIFY_WITH_TIMEOUT(
            page->x() == view->mapToGlobal(QPoint(0, 0)).x() && menus().slideVelocity == 0, 10000);

        // The handle's centre where the slider stands for 15.
        auto *handle = slider->property("handle").value<QQuickItem *>();
        QVERIFY(handle);
        const double left = slider->property("leftPadding").toDouble();
        const double available = slider->property("availableWidth").toDouble() - handle->width();
        const QPoint target = slider
                                  ->mapToScene(QPointF(left + handle->width() / 2 + available * 15.0 / 22.0,
                                                       slider->height() / 2))
                                  .toPoint();
        QList<double> posted;
        const auto watch = connect(anchor(), SIGNAL(ValueChanged()), this, SLOT(noteLimit()));
        limits = &posted;
        QTest::mousePress(page, Qt::LeftButton, {}, sceneCentre(handle));
        QTest::mouseMove(page, target);
        QTest::mouseRelease(page, Qt::LeftButton, {}, target);
        disconnect(watch);
        limits = nullptr;
        QCOMPARE(slider->property("value").toDouble(), 15.0);
        QCOMPARE(anchor()->property("magnitude_limite").toDouble(), 15.0);
        // The bridge's limit changed once, straight from 6 to 15.
        posted.erase(std::unique(posted.begin(), posted.end()), posted.end());
        posted.removeAll(6.0);
        QStringList seen;
        for (double v : std::as_const(posted))
            seen << QString::number(v);
        QVERIFY2(posted == QList<double>{15.0}, qPrintable(seen.join(QLatin1Char(' '))));

        // One controller call later the view draws to magnitude 15 and shows it on the page.
        QTRY_COMPARE_WITH_TIMEOUT(view->MagnitudeLimiteEtoiles, 15.0f, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(anchor()->property("texte_valeur_magnitude_limite").toString(),
                                  QStringLiteral("15"), 20000);
        // The deferred save writes the settings file while the page is open.
        const QString ini = data + "/orvalon3.ini";
        QTRY_COMPARE_WITH_TIMEOUT(readLimitFromFile(ini), 15.0, SettingsWriteWaitMs);
        program.grabOverSky("stars-after-drag");
    }

    // The back arrow slides the page out; the hub comes back 200 ms after it has gone.
    void backArrowBringsTheHubBack()
    {
        QVERIFY(menus().starsPage.window);
        backToHub(menus().starsPage);
        if (QTest::currentTestFailed())
            return;
        OpacityLog log;
        log.follow(menus().configurationHub.window);
        expectFadedIn(menus().configurationHub.window, log);
    }

    // The other pages of the hub, each over the sky, each back to the hub by its arrow.
    void pagesOverTheSky_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("constellations") << "Constellations"
                                        << "constellations";
        QTest::newRow("deep sky") << "Deep sky"
                                  << "deep-sky";
        QTest::newRow("planetarium parameters") << "Parameters"
                                                << "planetarium-parameters";
    }
    void pagesOverTheSky()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QmlBoxSlot &slot = name == "constellations" ? menus().constellationsPage
                           : name == "deep-sky"     ? menus().deepSkyPage
                                                    : menus().planetariumParametersPage;
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 20000);
        OpacityLog log;
        QQuickWindow *page = openFromHub(label, slot, log);
        QVERIFY2(page, qPrintable(label));
        expectFadedIn(page, log);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page->width(), 400);
        expectOnScreen(program.grabOverSky(name), page);
        if (QTest::currentTestFailed())
            return;
        backToHub(slot);
    }

    // The label font editor, opened as the fonts page opens it for a label class.
    void labelFontEditorOverTheSky()
    {
        menus().DisplayFontsOptions2(QStringLiteral("const color"), 3, 18, QStringLiteral("#80c0ff"));
        QmlBoxSlot &editor = menus().fontSizesPage;
        QVERIFY(editor.window);
        OpacityLog log;
        log.follow(editor.window);
        expectFadedIn(editor.window, log);
        QVERIFY(!menus().configurationHub.window);
        expectOnScreen(program.grabOverSky("label-fonts"), editor.window);
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!editor.window, 20000);
    }

    // A second start on the same home reads the limit back; in the classic layout the main window
    // shows its menu bar, and its "Stars" entry of "Sky representation" opens the stars page.
    void secondStartAndMenuBar()
    {
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(!view);
        QCOMPARE(readLimitFromFile(data + "/orvalon3.ini"), 15.0);
        {
            QSettings file(data + "/orvalon3.ini", QSettings::IniFormat);
            file.setValue("Divers/mode menu", 4); // the classic layout on file
        }
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QCOMPARE(view->MagnitudeLimiteEtoiles, 15.0f);
        QCOMPARE(view->ModeMenu, 6);

        QMenuBar *bar = view->widgetMenuBar;
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 20000);
        QCOMPARE(bar->mapTo(view, QPoint(0, 0)), QPoint(0, 0));
        QVERIFY(bar->height() > 10);
        QCOMPARE(bar->width(), view->QWidget::width());
        QMenu *sky = nullptr;
        for (QAction *a : bar->actions())
            if (a->menu() && a->text() == QOrvalon3View::MenuText("Sky representation"))
                sky = a->menu();
        QVERIFY(sky);
        const QImage shot = program.grabOverSky("menu-bar");
        // The bar is drawn over the sky: its pixels differ from the frame's.
        const QImage frame = view->grabFramebuffer();
        QVERIFY(shot.copy(0, 0, view->QWidget::width(), bar->height()) !=
                frame.copy(0, 0, view->QWidget::width(), bar->height()));

        // A real click opens "Sky representation", a second one its "Stars" entry.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(sky->menuAction()).center());
        QTRY_VERIFY_WITH_TIMEOUT(sky->isVisible(), 20000);
        QAction *stars = nullptr;
        for (QAction *a : sky->actions())
            if (a->text() == QOrvalon3View::MenuText("Stars"))
                stars = a;
        QVERIFY(stars);
        QTest::mouseClick(sky, Qt::LeftButton, {}, sky->actionGeometry(stars).center());
        QmlBoxSlot &page = menus().starsPage;
        QTRY_VERIFY_WITH_TIMEOUT(page.window && page.window->isVisible(), 20000);
        QVERIFY(!menus().returnToConfigurationHub); // from the menu bar nothing comes back after it
        // While a box is shown, the classic layout hides its menu bar.
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 20000);
        QQuickItem *slider = itemById(page.window, "slider_magnitudelimite");
        QVERIFY(slider);
        QCOMPARE(slider->property("value").toDouble(), 15.0);
    }

  public slots:
    void noteLimit()
    {
        if (limits)
            *limits << anchor()->property("magnitude_limite").toDouble();
    }

  private:
    QList<double> *limits = nullptr;
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ScreensOverSkyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_screens_over_sky.moc"
