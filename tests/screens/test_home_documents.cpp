// The home box in both forms, the help box and the news box from the
// resources, opened by the screen manager's own openers on real windows under
// the test's own X display and driven with mouse and key events: the form
// by the screen orientation, the portrait strip's geometry, the text-size
// buttons' ends, Escape and the window's closing, the help page's chain and
// keys, the news box's fade and its text posted back once.
#include "ScreensFixture.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{

using namespace screentest;

} // namespace

class TestHomeDocuments : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;

    static QObject *named(QWindow *window, const char *id)
    {
        return qmlContext(window)->objectForName(QString::fromLatin1(id));
    }
    static QQuickItem *item(QWindow *window, const char *id) { return itemWithId(window, id); }

    // The home box as the program opens it: 420 x 700 at (100, 60), text size fontSize.
    QQuickWindow *openHome(int orientation, int fontSize)
    {
        fixture.manager->viewHeight = 900;
        fixture.manager->ShowPresentation(QStringLiteral("<p>First article</p>"),
                                          QStringLiteral("<p>An event of today, long enough</p>"), true,
                                          fontSize, 100, 60, 420, 700, orientation);
        if (!QTest::qWaitFor(
                [&] {
                    return fixture.manager->homeBox.window && fixture.manager->homeBox.window->isExposed();
                },
                5000))
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(fixture.manager->homeBox.window.data());
        (void)QTest::qWaitFor([&] { return window->opacity() >= 1.0; }, 5000);
        return window;
    }

    bool focus(QQuickWindow *window, QQuickItem *target)
    {
        return quickitems::activateUntil(window, [&] { return target->hasActiveFocus(); });
    }

  private slots:
    void initTestCase() { QVERIFY(fixture.start()); }
    void cleanupTestCase() { fixture.stop(); }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        fixture.manager->CloseAll();
        ScreensFixture::verifyNoWarnings();
    }

    // The form follows the screen orientation: landscape and inverted landscape (and the primary value
    // recorded as landscape) get the tile column, portrait and inverted portrait the tile strip.
    void form_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("root");
        QTest::newRow("landscape") << int(Qt::LandscapeOrientation) << "presentation";
        QTest::newRow("inverted landscape") << int(Qt::InvertedLandscapeOrientation) << "presentation";
        QTest::newRow("portrait") << int(Qt::PortraitOrientation) << "presentation_vertical";
        QTest::newRow("inverted portrait") << int(Qt::InvertedPortraitOrientation) << "presentation_vertical";
    }
    void form()
    {
        QFETCH(int, orientation);
        QFETCH(QString, root);
        QQuickWindow *window = openHome(orientation, 16);
        QVERIFY(window);
        QCOMPARE(named(window, root.toLatin1()), window);
        QCOMPARE(window->geometry(), QRect(100, 60, 420, 700));
        QCOMPARE(window->color(), QColor("#1e1818"));
        // Opened on Today (the events are longer than 20 characters), the sky picture behind them.
        QVERIFY(item(window, "image4")->isVisible());
        QVERIFY(item(window, "textArea1")->property("text").toString().contains("An event of today"));
        QVERIFY(item(window, "image")->isVisible()); // the close picture, on a desktop too
        QVERIFY(!item(window, "image_back")->isVisible());
        QVERIFY(window->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/home-%1.png")
                                              .arg(QTest::currentDataTag())
                                              .replace(' ', '-')));
    }

    // The portrait strip: 165 pixels high at any window height, tiles from 20 to 1190 in a content
    // 1500 wide, the text pane taking the rest.
    void portraitStrip()
    {
        QQuickWindow *window = openHome(Qt::PortraitOrientation, 16);
        QVERIFY(window);
        QQuickItem *strip = item(window, "flickable2");
        QCOMPARE(strip->height(), 165.0);
        QCOMPARE(strip->property("contentWidth").toDouble(), 1500.0);
        QQuickItem *column = item(window, "column1");
        const char *tiles[] = {"image2", "image3", "image1", "image5",  "image6",
                               "image7", "image8", "image9", "image10", "image11"};
        for (int i = 0; i < 10; ++i) {
            QQuickItem *tile = item(window, tiles[i]);
            QCOMPARE(tile->mapToItem(column, QPointF(0, 0)), QPointF(20 + 130 * i, 20));
            QCOMPARE(tile->width(), 100.0);
        }
        QQuickItem *view = item(window, "view");
        QQuickItem *check = item(window, "checkBox");
        QCOMPARE(view->mapToScene(QPointF(0, view->height())).y(), check->mapToScene(QPointF()).y() - 170);
        window->resize(420, 900);
        QTRY_COMPARE(strip->height(), 165.0);
        QTRY_COMPARE(view->mapToScene(QPointF(0, view->height())).y(),
                     check->mapToScene(QPointF()).y() - 170);
    }

    // The buttons post every click and stop at 10 and 20; a size outside that range is only posted.
    void textSizeEnds_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("after");
        QTest::newRow("landscape, 20, larger") << 2 << 20 << "image_font2" << 20;
        QTest::newRow("landscape, 10, smaller") << 2 << 10 << "image_font1" << 10;
        QTest::newRow("portrait, 19, larger") << 1 << 19 << "image_font2" << 20;
        QTest::newRow("portrait, 25, larger") << 1 << 25 << "image_font2" << 25;
        QTest::newRow("landscape, 25, smaller") << 2 << 25 << "image_font1" << 24;
    }
    void textSizeEnds()
    {
        QFETCH(int, orientation);
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, after);
        QQuickWindow *window = openHome(orientation, start);
        QVERIFY(window);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item(window, "tab1")));
        QTRY_VERIFY(item(window, button.toLatin1())->isVisible());
        QObject *bridge = fixture.manager->anchorPresentation;
        bridge->setProperty("commande", QString());
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item(window, button.toLatin1())));
        QCOMPARE(bridge->property("commande").toString(), QStringLiteral("fontsize=%1").arg(after));
        QCOMPARE(item(window, "textArea1")->property("font").value<QFont>().pixelSize(), after);
    }

    // The box leaves by a tile's word, Escape or the window's closing: each sends its word.
    void leaving_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("word");
        QTest::newRow("landscape tile") << 2 << "image2"
                                        << "planetarium";
        QTest::newRow("portrait tile") << 1 << "image3"
                                       << "navigation3D";
        QTest::newRow("landscape close picture") << 2 << "image"
                                                 << "quit";
        QTest::newRow("landscape Escape") << 2 << "Escape"
                                          << "quit";
        QTest::newRow("portrait Escape") << 1 << "Escape"
                                         << "quit";
        QTest::newRow("window closed") << 2 << "close"
                                       << "quit";
    }
    void leaving()
    {
        QFETCH(int, orientation);
        QFETCH(QString, how);
        QFETCH(QString, word);
        QQuickWindow *window = openHome(orientation, 16);
        QVERIFY(window);
        QObject *bridge = fixture.manager->anchorPresentation;
        if (how == "Escape") {
            QQuickItem *focused = item(window, orientation == 2 ? "view" : "flickable2");
            QVERIFY(focus(window, focused));
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (how == "close") {
            window->close();
        } else {
            QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item(window, how.toLatin1())));
        }
        QCOMPARE(bridge->property("Selection").toString(), word);
    }

    // The stored rectangle is brought onto the screen's available area.
    void rectangleOnScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("shown");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("inside") << QRect(100, 60, 420, 700) << QRect(100, 60, 420, 700);
        QTest::newRow("right of the screen") << QRect(3000, 60, 420, 700) << QRect(860, 60, 420, 700);
        QTest::newRow("above and left") << QRect(-900, -500, 420, 700) << QRect(0, 0, 420, 700);
        QTest::newRow("larger than the screen") << QRect(10, 10, 2000, 3000) << QRect(0, 0, 1280, 1024);
        QTest::newRow("no size stored") << QRect(10, 10, 0, 0) << QRect(10, 10, 426, 682);
    }
    void rectangleOnScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, shown);
        QCOMPARE(ClassMenusQML::PresentationRectOnScreen(stored, QRect(0, 0, 1280, 1024)), shown);
    }

    // The help page: its height by the bridge's Height, the chain of sections, the fade to Trans,
    // every picture loaded, the shortcut table of 1141 characters, Up, Down and Back keys.
    void helpPage_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("content");
        QTest::newRow("700") << 700.0 << 0.0; // 0: the page ends 40 px under its last section
        QTest::newRow("10000") << 10000.0 << 10000.0;
    }
    void helpPage()
    {
        QFETCH(double, height);
        QFETCH(double, content);
        fixture.manager->viewWidth = 1280;
        fixture.manager->viewHeight = int(height);
        fixture.manager->boxWidth = 400; // the view's standard box width, written on every frame
        fixture.manager->boxHeight = int(height);
        fixture.manager->trans = 0.9f;
        fixture.manager->ShowHelp(true, QString());
        QTRY_VERIFY(fixture.manager->helpBox.window && fixture.manager->helpBox.window->isExposed());
        auto *window = qobject_cast<QQuickWindow *>(fixture.manager->helpBox.window.data());
        QCOMPARE(window->width(), 400);
        QObject *bridge = fixture.manager->anchorAide;
        bridge->setProperty("Height", height);
        QTRY_VERIFY(std::abs(window->opacity() - bridge->property("Trans").toDouble()) < 1e-6);
        QVERIFY(std::abs(window->opacity() - 0.9) < 1e-6);
        QQuickItem *page = item(window, "flickableMain");
        QQuickItem *column = item(window, "column1");
        if (content == 0.0)
            content = column->y() + column->height() + 40.0;
        QCOMPARE(page->property("contentHeight").toDouble(), content);
        const struct {
            const char *id;
            double top;
        } chain[] = {{"rectangle_manual", 0}, {"manual_exp", 50},  {"rectangle", 120},   {"groupBox8", 150},
                     {"rectangle2", 3790},    {"groupBox9", 3832}, {"rectangle3", 5951}, {"groupBox10", 5981},
                     {"rectangle4", 7421},    {"groupBox11", 7451}};
        for (const auto &c : chain)
            QCOMPARE(item(window, c.id)->mapToItem(column, QPointF(0, 0)).y(), c.top);
        QCOMPARE(item(window, "textedit_ap")->property("text").toString().size(), 1141);
        QVERIFY(item(window, "manual_exp")->property("text").toString().contains("online documentation"));
        int pictures = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
            for (QQuickItem *child : parent->childItems()) {
                if (QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickImage")) {
                    ++pictures;
                    QVERIFY2(child->property("status").toInt() == 1,
                             qPrintable(child->property("source").toString()));
                }
                walk(child);
            }
        };
        walk(window->contentItem());
        QCOMPARE(pictures, 44 + 1 + 10 + 1); // icons, manual, gestures, back arrow
        const QImage shot = window->grabWindow();
        QVERIFY2(
            shot.save(
                QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/help-%1.png").arg(QTest::currentDataTag())),
            qPrintable(QStringLiteral("%1 x %2 %3 %4 %5")
                           .arg(shot.width())
                           .arg(shot.height())
                           .arg(window->isExposed())
                           .arg(window->width())
                           .arg(window->height())));
        QVERIFY(focus(window, page));
        QTest::keyClick(window, Qt::Key_Down);
        if (content > height)
            QTRY_VERIFY(page->property("contentY").toDouble() > 0);
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_COMPARE(page->property("contentY").toDouble(), 0.0);
        QTest::keyClick(window, Qt::Key_Back);
        QCOMPARE(bridge->property("mouse").toDouble(), -700.0);
        fixture.manager->trans = 1.0f;
    }

    // The news box fades in by 0.4 a tick to 1 and posts its text back once, in its own serialised form.
    void newsBox()
    {
        fixture.manager->ShowNews2(
            QStringLiteral("<p style='color:#8a8afe'>A title</p>An abstract.<br><br>(...)<br><br>"), 50, 60);
        QTRY_VERIFY(fixture.manager->news2Box.window && fixture.manager->news2Box.window->isExposed());
        auto *window = qobject_cast<QQuickWindow *>(fixture.manager->news2Box.window.data());
        QCOMPARE(window->geometry(), QRect(50, 60, 300, 200));
        QTRY_COMPARE(window->opacity(), 1.0);
        QObject *bridge = fixture.manager->anchorNews2;
        const QString posted = bridge->property("text").toString();
        QVERIFY(posted.contains("A title") && posted.contains("<html>"));
        // The next tick reads the posted text back; the edit then shows what it reports: nothing more is
        // posted.
        QTRY_COMPARE(window->property("texte").toString(), posted);
        QCOMPARE(item(window, "textEdit")->property("text").toString(), posted);
        QCOMPARE(bridge->property("text").toString(), posted);
        QVERIFY(window->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/news2.png")));
    }
};

QTEST_MAIN(TestHomeDocuments)
#include "test_home_documents.moc"
