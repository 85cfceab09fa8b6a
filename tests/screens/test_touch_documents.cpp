// The touch menus and the About box from the resources, opened by the screen
// manager's own openers into real windows under the test's own X display and
// driven with mouse and key events: the portrait forms of the two bars and their
// cell places, the fade and the panel scale, the hover rule with the red flag
// two cells share, night mode from the first screen tick, the full menu's column
// and content-height rules with the cells of each display mode, the highlight of
// a toggle, the Back key, and the About box's links, of which only web addresses
// reach the desktop's handler. Pictures of them land in the build folder's
// screenshots/.
#include "ScreensFixture.h"

#include <QDesktopServices>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace
{

using namespace screentest;

QColor colourOf(QObject *object, const char *property)
{
    return object->property(property).value<QColor>();
}

class UrlCatcher : public QObject
{
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl &url) { opened << url; }
};

const QColor kWhite(QStringLiteral("#ffffff"));
const QColor kPointerRed(QStringLiteral("#ff0000"));
const QColor kNightRed(QStringLiteral("#f00000"));

} // namespace

class TestTouchDocuments : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;
    UrlCatcher urls;

    ClassMenusQML &m() { return *fixture.manager; }
    QObject *bridge() { return fixture.manager->anchorMenuAndroid; }

    static QQuickItem *item(QWindow *window, const char *id) { return itemWithId(window, id); }
    static QQuickWindow *shown(QmlBoxSlot &slot)
    {
        auto *window = qobject_cast<QQuickWindow *>(slot.window.data());
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
    static void save(QQuickWindow *window, const QString &name)
    {
        window->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/touch-%1.png").arg(name));
    }
    // A point of the text item over the link to the address, in the item's coordinates.
    static QPointF linkPoint(QQuickItem *text, const QString &address)
    {
        for (int y = 2; y < int(text->height()); y += 3)
            for (int x = 2; x < int(text->width()); x += 3) {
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
        QVERIFY(fixture.start());
        m().viewX = 0;
        m().viewY = 0;
        m().viewWidth = 1000;
        m().viewHeight = 700;
        m().boxHeight = 700;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        fixture.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        m().CloseAll();
        QCoreApplication::processEvents();
        ScreensFixture::verifyNoWarnings();
    }

    // On a portrait screen the compact bar lies along the bottom in its horizontal form and the
    // secondary bar stands against the right edge in its vertical form; the pictures sit at their
    // places in the panels and every one loads.
    void portraitForms()
    {
        m().trans = 1.0f;
        m().ShowMenuAndroid1(false, false);
        m().ShowMenuAndroid2(false, false);
        QQuickWindow *compact = shown(m().touchMenu1);
        QQuickWindow *secondary = shown(m().touchMenu2);
        QVERIFY(compact && secondary);
        QCOMPARE(compact->size(), QSize(340, 80));
        QCOMPARE(secondary->size(), QSize(80, 460));
        QTRY_COMPARE(compact->property("trans").toDouble(), 1.0);
        QTRY_COMPARE(secondary->property("trans").toDouble(), 1.0);
        const char *compactCells[] = {"image1", "image2", "image3", "image4"};
        for (int i = 0; i < 4; ++i) {
            QQuickItem *cell = item(compact, compactCells[i]);
            QCOMPARE(cell->mapToItem(compact->contentItem(), QPointF(0, 0)), QPointF(90 + 60 * i, 17.5));
            QCOMPARE(cell->property("status").toInt(), 1);
        }
        const char *mainCells[] = {"image1", "image2", "image5", "image3", "image4", "image6"};
        const char *animationCells[] = {"image12", "image22", "image52", "image32", "image42", "image62"};
        for (int i = 0; i < 6; ++i) {
            for (const char *id : {mainCells[i], animationCells[i]}) {
                QQuickItem *cell = item(secondary, id);
                QCOMPARE(cell->y(), 10.0 + 60 * i); // within its panel
                QCOMPARE(cell->x(), 22.5);          // centred across the 80-pixel panel
                QCOMPARE(cell->property("status").toInt(), 1);
            }
        }
        // The label hangs under its picture; "<br>" breaks the fourth into two lines.
        QQuickItem *label = qvariant_cast<QQuickItem *>(item(compact, "image4")->property("label"));
        QVERIFY(label);
        QCOMPARE(label->property("lineCount").toInt(), 2);
        save(compact, "compact-horizontal");
        save(secondary, "secondary-vertical");
    }

    // The opacity the bars fade to also scales their panels about the centre.
    void fadeAndScale()
    {
        m().trans = 0.8f;
        m().ShowMenuAndroid2(true, false);
        QQuickWindow *bar = shown(m().touchMenu2);
        QVERIFY(bar);
        QTRY_COMPARE(float(bar->property("trans").toDouble()), 0.8f);
        QCOMPARE(float(bar->opacity()), 0.8f);
        QQuickItem *panel = item(bar, "rectangle");
        QCOMPARE(float(panel->scale()), 0.8f);
        const QRectF drawn = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        QCOMPARE(drawn.size().toSize(), QSize(304, 64));
        m().trans = 1.0f;
    }

    // The pointer on "News" turns the pictures of "News" and of the hidden "Back" red (one flag for
    // the position) and the "News" label alone "#ff0000"; leaving clears both. "Animations" and
    // "Back" switch the panels and send nothing; a sending cell sends its word once per click.
    void hoverAndPanelsOfTheSecondaryBar()
    {
        m().ShowMenuAndroid2(true, false);
        QQuickWindow *bar = shown(m().touchMenu2);
        QVERIFY(bar);
        QTRY_COMPARE(bar->property("trans").toDouble(), 1.0);
        QQuickItem *news = item(bar, "image1");
        QQuickItem *back = item(bar, "image12");
        QTest::mouseMove(bar, sceneCentre(news));
        QTRY_VERIFY(bar->property("image1_red").toBool());
        QVERIFY(news->property("source").toString().endsWith("newspaper_r.png"));
        QVERIFY(back->property("source").toString().endsWith("back_r.png"));
        QCOMPARE(colourOf(news, "labelColor"), kPointerRed);
        QCOMPARE(colourOf(back, "labelColor"), kWhite);
        QTest::mouseMove(bar, QPoint(20, 40)); // the empty end of the window
        QTRY_VERIFY(!bar->property("image1_red").toBool());
        QCOMPARE(colourOf(news, "labelColor"), kWhite);

        QSignalSpy words(bridge(), SIGNAL(TextChanged()));
        QTest::mouseClick(bar, Qt::LeftButton, {}, sceneCentre(item(bar, "image2")));
        QVERIFY(item(bar, "rectangle2")->isVisible());
        QVERIFY(!item(bar, "rectangle")->isVisible());
        QCOMPARE(words.count(), 0);
        // The switch holds on later screen ticks, the bridge's mode unchanged.
        QVERIFY(QTest::qWaitFor([&] { return bar->property("animation_mode").toBool() == false; }, 2000));
        QVERIFY(item(bar, "rectangle2")->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, sceneCentre(item(bar, "image42")));
        QCOMPARE(words.count(), 1);
        QCOMPARE(bridge()->property("command").toString(), QStringLiteral("realtime"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, sceneCentre(item(bar, "image12")));
        QVERIFY(item(bar, "rectangle")->isVisible());
        QCOMPARE(words.count(), 1);
        // "Real time" on: its cell is lit within a screen tick, also on the hidden panel.
        bridge()->setProperty("realtime", true);
        QTRY_COMPARE(colourOf(item(bar, "image42"), "backColor"), QColor("#99aa5555"));
        bridge()->setProperty("realtime", false);
        QTRY_COMPARE(colourOf(item(bar, "image42"), "backColor"), QColor("#40ffffff"));
    }

    // Opened in night mode: from the first screen tick every picture is red and every label "#f00000";
    // in night mode a cell keeps its red picture when the pointer leaves it.
    void nightModeFromTheFirstTick()
    {
        m().ShowMenuAndroid(true, true, true);
        QQuickWindow *menu = shown(m().touchMenuFull);
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("nightmode").toBool());
        for (int n = 3; n <= 33; ++n) {
            const QByteArray flag = "image" + QByteArray::number(n) + "_red";
            QVERIFY2(menu->property(flag).toBool(), flag);
            QQuickItem *cell = item(menu, ("image" + QByteArray::number(n)).constData());
            QCOMPARE(colourOf(cell, "labelColor"), kNightRed);
            QVERIFY(cell->property("source").toString().endsWith("_r.tga"));
        }
        QQuickItem *find = item(menu, "image14");
        QTest::mouseMove(menu, sceneCentre(find));
        QTRY_COMPARE(colourOf(find, "labelColor"), kPointerRed);
        QTest::mouseMove(menu, QPoint(menu->width() - 5, 5));
        QTRY_COMPARE(colourOf(find, "labelColor"), kNightRed);
        QVERIFY(menu->property("image14_red").toBool());
        save(menu, "full-menu-night");
        // Night mode ends: every picture normal and every label white at the next tick.
        bridge()->setProperty("nightmode", false);
        QTRY_VERIFY(!menu->property("image14_red").toBool());
        QCOMPARE(colourOf(find, "labelColor"), kWhite);
    }

    // A 540 x 600 window with cells of 40: seven columns; 31 cells in planetarium mode (content 395)
    // and the 23 of navigation mode in their order (content 320). With cells of 60: five columns,
    // 685 and 495. The Back key sends "back"; a toggle that turns on lights its cell.
    void fullMenuColumnsAndContent_data()
    {
        QTest::addColumn<int>("dim");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("content");
        QTest::newRow("40 planetarium") << 40 << true << 7 << 30 << 395;
        QTest::newRow("40 navigation") << 40 << false << 7 << 23 << 320;
        QTest::newRow("60 planetarium") << 60 << true << 5 << 30 << 685;
        QTest::newRow("60 navigation") << 60 << false << 5 << 23 << 495;
    }
    void fullMenuColumnsAndContent()
    {
        QFETCH(int, dim);
        QFETCH(bool, planetarium);
        QFETCH(int, columns);
        QFETCH(int, shown);
        QFETCH(int, content);
        // A view whose larger side gives the icon size.
        m().viewWidth = 600;
        m().boxHeight = dim * 15;
        m().ShowMenuAndroid(true, false, planetarium);
        QQuickWindow *menu = this->shown(m().touchMenuFull);
        QVERIFY(menu);
        QCOMPARE(bridge()->property("dim").toInt(), dim);
        menu->resize(540, 600);
        QQuickItem *grid = item(menu, "grid");
        QTRY_COMPARE(grid->property("columns").toInt(), columns);
        QTRY_COMPARE(menu->property("gridHeight").toInt(), content);
        QStringList labels;
        for (QQuickItem *cell : grid->childItems())
            if (cell->isVisible())
                labels << cell->property("text").toString();
        QCOMPARE(labels.size(), shown);
        if (!planetarium)
            QCOMPARE(labels, QStringList({"Time and<br>location",
                                          "Speed /2",
                                          "Normal speed",
                                          "Real time",
                                          "Speed x2",
                                          "Reverse",
                                          "Find an object",
                                          "Night mode",
                                          "Constellations",
                                          "Constellations<br>labels",
                                          "Stars<br>labels",
                                          "Planets<br>labels",
                                          "Nebulas<br>labels",
                                          "Comets<br>labels",
                                          "Asteroids<br>labels",
                                          "Coordinates",
                                          "Orbits",
                                          "News box",
                                          "News on map",
                                          "Mode",
                                          "Settings",
                                          "Help",
                                          "Exit"}));
        // "Orbits" on: lit within a screen tick; "Night mode", no toggle, keeps its background.
        bridge()->setProperty("orbits", true);
        QTRY_COMPARE(colourOf(item(menu, "image27"), "backColor"), QColor("#99aa5555"));
        QCOMPARE(colourOf(item(menu, "image16"), "backColor"), QColor("#25ffffff"));
        bridge()->setProperty("orbits", false);
        QTRY_COMPARE(colourOf(item(menu, "image27"), "backColor"), QColor("#25ffffff"));
        // Keys go to the scrolled grid: Back sends "back".
        menu->requestActivate();
        if (!QTest::qWaitFor([&] { return menu->isActive(); }, 3000))
            QSKIP("the display gives this window no keyboard activation");
        QSignalSpy words(bridge(), SIGNAL(TextChanged()));
        QTest::keyClick(menu, Qt::Key_Back);
        QCOMPARE(words.count(), 1);
        QCOMPARE(bridge()->property("command").toString(), QStringLiteral("back"));
        if (dim == 40)
            save(menu, planetarium ? "full-menu-40" : "full-menu-40-navigation");
        m().viewWidth = 1000;
        m().boxHeight = 700;
    }

    // A window too narrow for one cell still shows one column, every cell in its own row.
    void narrowFullMenu()
    {
        m().viewWidth = 1000;
        m().boxHeight = 700;
        m().ShowMenuAndroid(true, false, true);
        QQuickWindow *menu = shown(m().touchMenuFull);
        QVERIFY(menu);
        const int dim = bridge()->property("dim").toInt();
        menu->resize(dim + 20, 600); // narrower than dim + 40
        QQuickItem *grid = item(menu, "grid");
        QTRY_COMPARE(grid->property("columns").toInt(), 1);
        QTRY_COMPARE(menu->property("gridHeight").toInt(), 20 + 31 * (dim + 35));
    }

    // The About box: the program's text with its four values; a web link goes to the desktop's
    // handler, a link of any other scheme goes nowhere.
    void aboutBoxLinks()
    {
        m().DisplayAboutOptions(
            QStringLiteral("<p>%1 %2 %3 %4</p><p><a href='file:///etc/passwd'>local file</a></p>"
                           "<p><a href='https://example.org/'>web page</a></p>"),
            false);
        auto *box = qobject_cast<QQuickWindow *>(m().aboutPage.window.data());
        QVERIFY(box && QTest::qWaitForWindowExposed(box));
        QQuickItem *text = item(box, "textedit_ap");
        QVERIFY(text->property("text").toString().contains("Linux 64 bits 3.0.316 5350 2026-11-26"));
        urls.opened.clear();
        const QPointF local = linkPoint(text, QStringLiteral("file:///etc/passwd"));
        QVERIFY(local.x() >= 0);
        QTest::mouseClick(box, Qt::LeftButton, {}, text->mapToScene(local).toPoint());
        const QPointF web = linkPoint(text, QStringLiteral("https://example.org/"));
        QVERIFY(web.x() >= 0);
        QTest::mouseClick(box, Qt::LeftButton, {}, text->mapToScene(web).toPoint());
        QTRY_COMPARE(urls.opened.size(), 1);
        QCOMPARE(urls.opened.first(), QUrl("https://example.org/"));
        QVERIFY(box->isVisible());
    }
};

QTEST_MAIN(TestTouchDocuments)

#include "test_touch_documents.moc"
