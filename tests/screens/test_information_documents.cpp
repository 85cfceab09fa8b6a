// The information screens from the resources in real windows under the test
// command's X display, bound to the program's bridge objects as the screen
// manager binds them and driven with mouse events: the rich-text information
// box (tabs, page arrows, text size, links), the text strip (its width, its
// fade and its own close request) and the information strip's time line (the
// cursor day, drags, steps and a click that must not move the date).
#include "ScreensFixture.h"

#include <QDesktopServices>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

using namespace screentest;

// Records the addresses handed to the desktop's URL opener.
class UrlRecorder : public QObject
{
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl &url) { urls << url; }
};

const char *const schemes[] = {"http", "https", "file", "mailto", "javascript"};

} // namespace

class TestInformationDocuments : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;

    static QQuickItem *item(QQuickWindow *window, const char *id) { return itemWithId(window, id); }

    // The information box opened on the bridge with a title page, size and tab.
    std::unique_ptr<QQuickWindow> openInformations(int fontSize, int tab)
    {
        QObject *bridge = fixture.manager->anchorInformations;
        bridge->setProperty("Coef", 1.0);
        bridge->setProperty("Trans", 1.0);
        bridge->setProperty("Height", 700.0);
        bridge->setProperty("FullScreen", false);
        bridge->setProperty(
            "situation", QStringLiteral("<h2>Situation page</h2><a href=\"https://example.org/s\">site</a>"));
        bridge->setProperty("wiki", QStringLiteral("<h2>Infos page</h2>"));
        bridge->setProperty("biblio", QStringLiteral("<h2>Biblio page</h2>"));
        bridge->setProperty("fonts_size", fontSize);
        bridge->setProperty("selectTab", tab);
        bridge->setProperty("wiki_page", 0);
        bridge->setProperty("commande", QString());
        return fixture.open("informations", 600, 700);
    }

  public slots:
    // Runs what the running test asked to see at each change of a bridge's texts.
    void noteBridgeChange()
    {
        if (bridgeChanged)
            bridgeChanged();
    }

  private:
    std::function<void()> bridgeChanged;

  private slots:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.manager->anchorInformations && fixture.manager->anchorTexte &&
                fixture.manager->anchorInformationsSups);
    }
    void cleanupTestCase() { fixture.stop(); }
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // A tab click shows its page at once and posts the tab; the program's tab is followed by the
    // next timer tick.
    void informationTabs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("Infos") << "tab1" << 1 << "Infos page";
        QTest::newRow("Situation") << "tab2" << 2 << "Situation page";
        QTest::newRow("Biblio") << "tab3" << 3 << "Biblio page";
    }
    void informationTabs()
    {
        QFETCH(QString, button);
        QFETCH(int, tab);
        QFETCH(QString, page);
        const auto window = openInformations(16, 2);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QObject *bridge = fixture.manager->anchorInformations;
        QTRY_VERIFY(item(window.get(), "textEdit2")->property("text").toString().contains("Situation page"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          sceneCentre(item(window.get(), button.toLatin1())));
        QCOMPARE(bridge->property("selectTab").toInt(), tab);
        QQuickItem *shown = item(window.get(), tab == 1 ? "textEdit1" : "textEdit2");
        QVERIFY(shown->isVisible());
        QVERIFY(shown->property("text").toString().contains(page));
        // The program chooses the Situation tab: the box follows within a tick.
        bridge->setProperty("selectTab", 2);
        QTRY_VERIFY(item(window.get(), "textEdit2")->isVisible() &&
                    item(window.get(), "textEdit2")->property("text").toString().contains("Situation page"));
        window->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/informations-%1.png").arg(button));
    }

    // The text-size buttons move the size by one within 10 to 20, never further from that range,
    // and post the size on every click.
    void informationTextSize_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("posted");
        QTest::newRow("larger") << 16 << "image_font2" << 17;
        QTest::newRow("smaller") << 16 << "image_font1" << 15;
        QTest::newRow("larger at 20") << 20 << "image_font2" << 20;
        QTest::newRow("smaller at 10") << 10 << "image_font1" << 10;
        QTest::newRow("larger from 24") << 24 << "image_font2" << 24;
        QTest::newRow("smaller from 24") << 24 << "image_font1" << 23;
        QTest::newRow("larger from 8") << 8 << "image_font2" << 9;
    }
    void informationTextSize()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, posted);
        const auto window = openInformations(start, 2);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QObject *bridge = fixture.manager->anchorInformations;
        QSignalSpy posts(bridge, SIGNAL(TextChanged()));
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          sceneCentre(item(window.get(), button.toLatin1())));
        QCOMPARE(bridge->property("commande").toString(), QStringLiteral("fontsize=%1").arg(posted));
        QCOMPARE(item(window.get(), "textEdit2")->property("font").value<QFont>().pixelSize(), posted);
    }

    // The page arrows of the Infos text post the page, never below 0.
    void informationPageArrows()
    {
        const auto window = openInformations(16, 1);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QObject *bridge = fixture.manager->anchorInformations;
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "tab1")));
        QQuickItem *previous = item(window.get(), "image1");
        QQuickItem *next = item(window.get(), "image2");
        QTRY_VERIFY(previous->isVisible() && next->isVisible());
        // The mirrored next arrow is drawn 50 px right of its laid-out place.
        const QPoint nextAt = next->mapToScene(QPointF(25, 25)).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, nextAt);
        QCOMPARE(bridge->property("wiki_page").toInt(), 1);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, nextAt);
        QCOMPARE(bridge->property("wiki_page").toInt(), 2);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(previous));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(previous));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(previous));
        QCOMPARE(bridge->property("wiki_page").toInt(), 0);
    }

    // The width handle posts the pointer's screen x while it is dragged, and 0 at the press and the
    // release.
    void informationWidthHandle()
    {
        const auto window = openInformations(16, 2);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QObject *bridge = fixture.manager->anchorInformations;
        QQuickItem *handle = item(window.get(), "image3");
        QVERIFY(handle);
        // Turned upright against the right edge: 20 wide, 70 high, centred 230 below the top.
        const QRectF shown = handle->mapRectToScene(QRectF(0, 0, handle->width(), handle->height()));
        QCOMPARE(shown, QRectF(580, 195, 20, 70));
        const QPoint grip = sceneCentre(handle);
        bridge->setProperty("mouseDeltaX", 7);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, grip);
        QCOMPARE(bridge->property("mouseDeltaX").toInt(), 0);
        QTest::mouseMove(window.get(), grip + QPoint(0, 4));
        QTest::mouseMove(window.get(), grip + QPoint(-200, 8));
        QCOMPARE(bridge->property("mouseDeltaX").toInt(), window->mapToGlobal(grip + QPoint(-200, 8)).x());
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, grip + QPoint(-200, 8));
        QCOMPARE(bridge->property("mouseDeltaX").toInt(), 0);
    }

    // Only web addresses of a page go to the browser: a local file or another scheme is refused.
    void informationLinks_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/sirius" << true;
        QTest::newRow("http") << "http://example.org/sirius" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mailto") << "mailto:someone@example.org" << false;
    }
    void informationLinks()
    {
        QFETCH(QString, href);
        QFETCH(bool, opened);
        UrlRecorder desktop;
        for (const char *scheme : schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
        QObject *bridge = fixture.manager->anchorInformations;
        const auto window = openInformations(16, 2);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bridge->setProperty("situation", QStringLiteral("<a href=\"%1\">AAAAAAAAAAAAAAAAAAAA</a>").arg(href));
        QQuickItem *text = item(window.get(), "textEdit2");
        QTRY_VERIFY(text->property("text").toString().contains("AAAA"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, text->mapToScene(QPointF(20, 8)).toPoint());
        for (const char *scheme : schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(desktop.urls, opened ? QList<QUrl>{QUrl(href)} : QList<QUrl>{});
    }

    // The text strip is as wide as its text plus 40 and reports that width; it is opaque after three
    // ticks and asks to be closed at its 51st tick.
    void textStrip()
    {
        QObject *bridge = fixture.manager->anchorTexte;
        bridge->setProperty("text", QStringLiteral("Jupiter"));
        bridge->setProperty("command", QString());
        bridge->setProperty("FullScreen", false);
        const auto window = fixture.open("texte", 10, 30);
        QVERIFY(window);
        QQuickItem *rectangle = item(window.get(), "rectangle");
        QQuickItem *text = item(window.get(), "textEdit");
        QVERIFY(rectangle && text);
        QVERIFY(text->property("contentWidth").toDouble() > 20);
        QCOMPARE(rectangle->width(), text->property("contentWidth").toDouble() + 40);
        QCOMPARE(bridge->property("width").toInt(), int(rectangle->width()));
        window->setWidth(bridge->property("width").toInt()); // as the screen manager sizes it
        QList<double> fade;
        connect(window.get(), &QWindow::opacityChanged, this, [&fade](qreal o) { fade << o; });
        QSignalSpy ticks(window.get(), SIGNAL(timeout()));
        // The ticks counted when the strip asks to be closed, taken when it asks (later ticks may
        // come before the wait below looks again). It asks within its 51st tick, whose handler runs
        // before the spy, connected later, counts that tick.
        qsizetype closingTick = -1;
        connect(bridge, SIGNAL(TextChanged()), this, SLOT(noteBridgeChange()));
        bridgeChanged = [&] {
            if (closingTick < 0 && bridge->property("command").toString() == QLatin1String("close"))
                closingTick = ticks.size();
        };
        // The strip fades in over its first three ticks and stays opaque (the wait may see more
        // ticks than three on a loaded machine: the opacity changes only three times).
        QTRY_VERIFY(ticks.size() >= 3);
        QCOMPARE(fade, (QList<double>{0.4, 0.8, 1.0}));
        window->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/texte.png"));
        QTRY_COMPARE_WITH_TIMEOUT(bridge->property("command").toString(), QStringLiteral("close"), 15000);
        disconnect(bridge, SIGNAL(TextChanged()), this, SLOT(noteBridgeChange()));
        bridgeChanged = nullptr;
        QCOMPARE(closingTick, 50);
    }

    // The information strip's time line: ticks of the events in range, the text of the event under
    // the cursor, steps that post the event's day, drags that post the cursor day, and a click
    // without a drag that posts nothing (the date stays).
    void timeLine()
    {
        QObject *bridge = fixture.manager->anchorInformationsSups;
        bridge->setProperty("Trans", 0.9);
        bridge->setProperty("NightMode", true);
        bridge->setProperty("Couleur", QStringLiteral("#FFFFFF"));
        bridge->setProperty("font_size", 14);
        bridge->setProperty("Date", QStringLiteral("22h 00m (local time)  15 january 2026"));
        const QList<double> days{0.0, 10.0, 40.0, 300.0};
        bridge->setProperty("TimeLine", QVariant::fromValue(days));
        bridge->setProperty("TimeLineText", QStringList{"Launch", "Earth flyby", "Moon flyby", "Arrival"});
        bridge->setProperty("JJ", 10.0);
        bridge->setProperty("AfficherSondes", true);
        bridge->setProperty("Commande", QString());
        const auto window = fixture.open("informations2", 800, 110);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *bar = item(window.get(), "rectangle");
        QQuickItem *cursor = item(window.get(), "rectangle_central");
        QVERIFY(bar && cursor);
        QCOMPARE(bar->width(), 680.0);
        // Faded in, with no command to serve and no drag, the strip's tick rests.
        QObject *tick = qmlContext(window.get())->objectForName(QStringLiteral("tick"));
        QVERIFY(tick);
        QTRY_VERIFY(!tick->property("running").toBool());
        QCOMPARE(window->opacity(), 0.9);
        // The program moved the date: the strip's tick serves the command, centres the time line on
        // the date and names the event there, and rests again.
        bridge->setProperty("Commande", QStringLiteral("update"));
        QVERIFY(tick->property("running").toBool());
        QTRY_COMPARE(bridge->property("Commande").toString(), QString());
        QVERIFY(!tick->property("running").toBool());
        QQuickItem *label = item(window.get(), "text_timeline");
        QTRY_COMPARE(label->property("text").toString(), QStringLiteral("Earth flyby"));
        // The tick of day 10 stands under the cursor (3 pixels a day).
        QQuickItem *tick10 = nullptr;
        for (QQuickItem *child : bar->parentItem()->childItems())
            if (child->objectName() == QLatin1String("rectangle2"))
                tick10 = child;
        QVERIFY(tick10 && tick10->isVisible());
        const double cursorCentre = cursor->mapToScene(QPointF(cursor->width() / 2, 0)).x();
        QVERIFY2(std::abs(tick10->x() + 1.5 - cursorCentre) <= 3,
                 qPrintable(QStringLiteral("%1 against %2").arg(tick10->x()).arg(cursorCentre)));
        window->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/informations2-timeline.png"));

        // A click in the strip without a drag posts nothing.
        QSignalSpy posts(bridge, SIGNAL(TextChanged()));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(300, 30));
        QTest::qWait(120);
        QCOMPARE(bridge->property("Commande").toString(), QString());
        QCOMPARE(bridge->property("JJ").toDouble(), 10.0);

        // The next-event button posts the Moon flyby's day.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(item(window.get(), "image2")));
        QCOMPARE(bridge->property("JJ").toDouble(), 40.0);
        QCOMPARE(bridge->property("Commande").toString(), QStringLiteral("change"));
        QTRY_COMPARE(label->property("text").toString(), QStringLiteral("Moon flyby"));
        bridge->setProperty("Commande", QString());

        // A drag to the left, one step per tick of 10 pixels: later days come under the cursor.
        QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(400, 30));
        QSignalSpy ticks(window.get(), SIGNAL(timeout()));
        for (int x = 390; x >= 330; x -= 10) {
            QVERIFY(ticks.wait(2000));
            QTest::mouseMove(window.get(), QPoint(x, 30));
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(330, 30));
        QCOMPARE(bridge->property("Commande").toString(), QStringLiteral("change"));
        QVERIFY2(bridge->property("JJ").toDouble() > 40.0,
                 qPrintable(QString::number(bridge->property("JJ").toDouble())));
        bridge->setProperty("AfficherSondes", false);
    }
};

QTEST_MAIN(TestInformationDocuments)
#include "test_information_documents.moc"
