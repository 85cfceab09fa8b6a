// The common box opener and the box movements on real Qt Quick windows (under
// the test command's X display): the common properties in their order, the
// failures that leave no box, the slide-out that closes a page and brings its
// hub back 200 ms later, the downloads box and the information box requests.
#include "screens/ClassMenusQML.h"
#include "screens/InformationsBoxCommand.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

QStringList &seenMessages()
{
    static QStringList list;
    return list;
}
QStringList &qmlFaults()
{
    static QStringList list;
    return list;
}
QtMessageHandler previousHandler = nullptr;
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    seenMessages() << message;
    if (message.contains("ReferenceError") || message.contains("TypeError") ||
        message.contains("Unable to assign"))
        qmlFaults() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}
bool seen(const QString &part)
{
    for (const QString &m : seenMessages())
        if (m.contains(part))
            return true;
    return false;
}

// A bridge that declares no property: every write by name is a dynamic
// property, recorded in the order it came.
class RecordingBridge : public QObject
{
  public:
    QStringList writes;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange)
            writes << QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName());
        return QObject::event(e);
    }
};

} // namespace

class TestBoxOpener : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<ClassMenusQML> m;
    QTemporaryDir folder;
    RecordingBridge bridge; // lives as long as the windows bound to it

    // Writes a small screen document and gives its URL.
    QString document(const QString &name, const QByteArray &qml)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(qml);
        return QUrl::fromLocalFile(file.fileName()).toString();
    }
    QString pageDocument()
    {
        return document("page.qml", "import QtQuick\nimport QtQuick.Window\n"
                                    "Window { width: 300; height: 100; color: 'black'\n"
                                    "  property bool bound: anchortest !== null }\n");
    }
    QmlBoxConfig pageRequest(QObject *bridge, QmlBoxSlot &box)
    {
        QmlBoxConfig config;
        config.contextName = "anchortest";
        config.box = &box;
        config.anchor = bridge;
        config.url = pageDocument();
        return config;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        previousHandler = qInstallMessageHandler(collect);
        engine = std::make_unique<QQmlEngine>();
        m = std::make_unique<ClassMenusQML>(engine.get());
    }
    void cleanupTestCase()
    {
        m.reset();
        engine.reset();
        qInstallMessageHandler(previousHandler);
    }
    void init()
    {
        seenMessages().clear();
        qmlFaults().clear();
        bridge.writes.clear();
        m->CloseAll();
        m->viewX = 0;
        m->viewY = 0;
        m->viewWidth = 1280;
        m->viewHeight = 900;
        m->boxTop = 0;
        m->boxHeight = 800;
        m->boxWidth = 300;
        m->slideSpeed = 20;
        m->slideVelocity = 0;
        m->fastSlide = false;
        m->screenOrientation = 0;
        m->returnToConfigurationHub = m->returnToObservationHub = m->returnToFontsPage = false;
    }
    void cleanup() { QVERIFY2(qmlFaults().isEmpty(), qPrintable(qmlFaults().join('\n'))); }

    // The eleven common properties, in their order and types, then the initializer.
    void commonWrites()
    {
        m->dipNorm = 1.25;
        m->trans = 0.75f;
        m->fullScreen = true;
        m->current_posy_configuration = 42;
        m->android = true;
        QmlBoxConfig config = pageRequest(&bridge, m->messageBox);
        config.initializer = [](QObject *anchor) { anchor->setProperty("titre", QString("t")); };
        m->AfficherBoiteQML(config);
        const QStringList order = {"select", "init", "Coef", "width", "Trans", "Height", "FullScreen",
                                   "current_posy_configuration", "Android", "macOS", "iOS", "titre"};
        QCOMPARE(bridge.writes, order);
        QCOMPARE(bridge.property("select").metaType().id(), QMetaType::Int);
        QCOMPARE(bridge.property("select").toInt(), -1);
        QCOMPARE(bridge.property("init").toBool(), false);
        QCOMPARE(bridge.property("Coef").metaType().id(), QMetaType::Float);
        QCOMPARE(bridge.property("Coef").toFloat(), 1.25f);
        QCOMPARE(bridge.property("Trans").metaType().id(), QMetaType::Float);
        QCOMPARE(bridge.property("width").toInt(), 300);
        QCOMPARE(bridge.property("Height").toInt(), 800);
        QCOMPARE(bridge.property("FullScreen").toBool(), true);
        QCOMPARE(bridge.property("current_posy_configuration").toInt(), 42);
        QCOMPARE(bridge.property("Android").toBool(), true);
        QCOMPARE(bridge.property("macOS").toBool(), false);
        QVERIFY(m->messageBox.window);
        QVERIFY(m->messageBox.window->isVisible());
        QCOMPARE(m->messageBox.window->size(), QSize(300, 800));
        QCOMPARE(m->messageBox.window->position(), QPoint(0, 0));
        QVERIFY(m->boxShown);
        QCOMPARE(m->slideVelocity, 20);
        m->dipNorm = 1.0;
        m->trans = 1.0f;
        m->fullScreen = false;
        m->android = false;
        m->CloseAll();
    }

    // Opening a box closes the one shown before; opening the same box twice leaves one window.
    void oneBoxAtATime()
    {
        m->AfficherBoiteQML(pageRequest(&bridge, m->messageBox));
        QPointer<QWindow> first = m->messageBox.window;
        QVERIFY(first);
        m->AfficherBoiteQML(pageRequest(&bridge, m->riseSetBox));
        QVERIFY(!m->messageBox.window);
        QVERIFY(seen("TRACE BOITE DeleteQML fenetre=boite composant=1"));
        QTRY_VERIFY(!first);
        m->AfficherBoiteQML(pageRequest(&bridge, m->riseSetBox));
        QVERIFY(m->riseSetBox.window);
        m->fastSlide = true;
        m->AfficherBoiteQML(pageRequest(&bridge, m->riseSetBox));
        QCOMPARE(m->slideVelocity, 150);
        m->CloseAll();
        QVERIFY(!m->riseSetBox.window);
    }

    // On a portrait screen narrower than the document the box is as wide as the view.
    void portraitWidth()
    {
        m->screenOrientation = Qt::PortraitOrientation;
        m->viewWidth = 250;
        m->AfficherBoiteQML(pageRequest(&bridge, m->messageBox));
        QVERIFY(m->messageBox.window);
        QCOMPARE(m->messageBox.window->width(), 250);
        m->CloseAll();
    }

    // A document that is missing, broken or not a window gives one warning and no box.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("qml"); // empty: no document at all
        QTest::addColumn<QString>("warning");
        QTest::newRow("missing") << QByteArray() << "Component not ready:";
        QTest::newRow("broken") << QByteArray("import QtQuick\nItem {") << "Component not ready:";
        QTest::newRow("not a window") << QByteArray("import QtQuick\nItem { width: 10 }")
                                      << "racine autre que QQuickWindow";
    }
    void failures()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, warning);
        RecordingBridge bridge; // fresh: a dynamic property written again with its value sends no event
        m->boxShown = false;
        QmlBoxConfig config = pageRequest(&bridge, m->messageBox);
        config.url = qml.isEmpty() ? QUrl::fromLocalFile(folder.filePath("absent.qml")).toString()
                                   : document(QString("failing_%1.qml").arg(QTest::currentDataTag()).replace(" ", "_"), qml);
        m->AfficherBoiteQML(config);
        QVERIFY(seen(warning));
        QVERIFY(!m->messageBox.window);
        QVERIFY(!m->messageBox.component);
        QVERIFY(!m->boxShown);
        QCOMPARE(bridge.writes.size(), 11); // the common properties were written all the same
        // A missing document of the program's own resources fails the same way.
        seenMessages().clear();
        m->ShowBox("title", "text", 12, false, 0);
        QVERIFY(seen("Component not ready:"));
        QVERIFY(m->messageBox.shown);
        QVERIFY(!m->messageBox.window);
    }

    // The back arrow slides a 300-pixel page out in 15 steps, the 16th call closes
    // it, and its hub comes back about 200 ms later.
    void slideOutAndHubReopen()
    {
        m->AfficherBoiteQML(pageRequest(&bridge, m->starsPage));
        m->starsPage.shown = true;
        m->returnToConfigurationHub = true;
        QWindow *page = m->starsPage.window;
        QVERIFY(page);
        m->slideVelocity = 0;
        QVERIFY(!m->WindowMovements(page, m->starsPage.shown, 0.0)); // resting: nothing to consume
        QVERIFY(m->WindowMovements(page, m->starsPage.shown, -100.0));
        for (int step = 2; step <= 15; ++step)
            QVERIFY(m->WindowMovements(page, m->starsPage.shown, 0.0));
        QCOMPARE(page->x(), -300);
        QVERIFY(m->starsPage.shown);
        QVERIFY(m->WindowMovements(page, m->starsPage.shown, 0.0));
        QVERIFY(!m->starsPage.shown);
        QVERIFY(!m->starsPage.window);
        QVERIFY(!m->boxShown);
        QVERIFY(!m->configurationHub.window);
        QTest::qWait(120);
        QVERIFY(!m->configurationHub.window);
        QTRY_VERIFY_WITH_TIMEOUT(m->configurationHub.window, 2000);
        QVERIFY(m->hubShown);
        QVERIFY(!m->returnToConfigurationHub);
        QCOMPARE(m->anchorConfiguration->property("checkSelect").toInt(), -1);
        m->CloseAll();
    }

    // A page opened from the menu bar leaves nothing open after its slide-out;
    // without animation a page is pinned and closed on the call after the arrow.
    void slideOutWithoutReturn()
    {
        m->slideSpeed = 1000;
        m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
        m->gridsPage.shown = true;
        QWindow *page = m->gridsPage.window;
        m->slideVelocity = 0;
        QVERIFY(m->WindowMovements(page, m->gridsPage.shown, -100.0));
        QCOMPARE(page->position(), QPoint(0, 0));
        QVERIFY(m->WindowMovements(page, m->gridsPage.shown, 0.0));
        QVERIFY(!m->gridsPage.window);
        QTest::qWait(300);
        QVERIFY(!m->configurationHub.window);
    }

    // A click to the right of an open box starts its slide-out; a click on it does nothing.
    void clickOutside()
    {
        m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
        m->slideVelocity = 0;
        m->CloseBoxesOnClick(250);
        QCOMPARE(m->slideVelocity, 0);
        m->CloseBoxesOnClick(310);
        QCOMPARE(m->slideVelocity, -20);
        m->CloseAll();
    }

    // The downloads box: created 200 ms after the request in the view's corner;
    // CloseAll leaves a pending request alone; a close within 200 ms creates nothing.
    void downloadsBox()
    {
        // Requested: created 200 ms later, 320 x 144 in the view's bottom right corner.
        m->ShowTelechargements();
        QVERIFY(m->downloadsShown);
        QVERIFY(m->downloadsBox.component);
        QVERIFY(!m->downloadsBox.window);
        m->CloseAll(); // leaves the pending request alone
        QVERIFY(seen("TRACE BOITE CloseAll : creation download ignoree"));
        QVERIFY(m->downloadsShown);
        QTRY_VERIFY_WITH_TIMEOUT(m->downloadsBox.window, 2000);
        QCOMPARE(m->downloadsBox.window->size(), QSize(320, 144));
        QCOMPARE(m->downloadsBox.window->position(), QPoint(1280 - 320, 900 - 154));
        QVERIFY(m->downloadsBox.window->isVisible());

        // A new request while shown replaces the window 200 ms later.
        QPointer<QWindow> first = m->downloadsBox.window;
        m->ShowTelechargements();
        QVERIFY(!m->downloadsBox.window);
        QTRY_VERIFY_WITH_TIMEOUT(m->downloadsBox.window, 2000);
        QTRY_VERIFY(!first);

        // Requesting the box leaves an open page open.
        m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
        QVERIFY(m->gridsPage.window);
        m->ShowTelechargements();
        QVERIFY(m->gridsPage.window);
        QTRY_VERIFY_WITH_TIMEOUT(m->downloadsBox.window, 2000);
        QVERIFY(m->gridsPage.window);

        // Closing resets the progress; a request closed within 200 ms creates nothing.
        m->anchorTelechargements->setProperty("progressbar1", 0.5);
        m->anchorTelechargements->setProperty("command", QString("cancel"));
        m->CloseTelechargements();
        QCOMPARE(m->anchorTelechargements->property("progressbar1").toDouble(), 0.0);
        QCOMPARE(m->anchorTelechargements->property("command").toString(), QString());
        QVERIFY(!m->downloadsBox.window);
        m->ShowTelechargements();
        m->CloseTelechargements();
        QTest::qWait(300);
        QVERIFY(!m->downloadsBox.window);
        QVERIFY(!m->downloadsShown);
        m->CloseAll();
    }

    // Two hint requests 100 ms apart show one bubble, the newer one; a close
    // within 200 ms of a request shows none.
    void textBox()
    {
        m->ShowTexte("first", 100, 100);
        QTest::qWait(100);
        m->ShowTexte("second", 120, 140);
        QVERIFY(m->textBox.shown);
        QTest::qWait(150); // the first request's timer has fired, superseded
        QVERIFY(seen("Timer invalid"));
        QVERIFY(m->textBox.shown);
        QVERIFY(m->textBox.component);
        QTRY_VERIFY_WITH_TIMEOUT(m->textBox.window, 2000);
        QCOMPARE(m->textBox.window->position(), QPoint(120, 140));
        QCOMPARE(m->textBox.window->height(), 30);
        QCOMPARE(m->anchorTexte->property("text").toString(), QString("second"));

        m->ShowTexte("third", 10, 10);
        QVERIFY(!m->textBox.window);
        m->CloseTexteQML();
        QVERIFY(!m->textBox.shown);
        QVERIFY(!m->textBox.component);
        QTest::qWait(300);
        QVERIFY(!m->textBox.window);
    }

    // The news box: 300 x 200 at the place asked, made 200 ms after the request, the article bound
    // as the screen's text. Two requests 100 ms apart show one box, the newer text at the newer place;
    // closing every box within the 200 ms shows none.
    void newsBox()
    {
        m->boxHeight = 640;
        m->ShowNews2("<p>first</p>", 200, 150);
        QVERIFY(m->news2Box.shown);
        QVERIFY(m->news2Box.component);
        QVERIFY(!m->news2Box.window);
        QTest::qWait(100);
        m->ShowNews2("<p style='color:#8a8afe'>Second</p>", 420, 260);
        QTest::qWait(150); // the first request's timer has fired, superseded
        QVERIFY(!m->news2Box.window);
        QTRY_VERIFY_WITH_TIMEOUT(m->news2Box.window, 2000);
        QWindow *w = m->news2Box.window;
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(w->position(), QPoint(420, 260));
        QCOMPARE(w->size(), QSize(300, 200));
        QCOMPARE(w->property("shown").toString(), QString("<p style='color:#8a8afe'>Second</p>"));
        QCOMPARE(m->anchorNews2->property("Height").toInt(), 640);
        QCOMPARE(m->anchorNews2->property("command").toString(), QString());
        QVERIFY(m->news2Box.IsUp());

        // A new article replaces the box shown at once.
        m->ShowNews2("<p>third</p>", 10, 20);
        QVERIFY(!m->news2Box.window);
        m->CloseAll();
        QVERIFY(!m->news2Box.component);
        QTest::qWait(300);
        QVERIFY(!m->news2Box.window);
    }

    // The information box requests: font size 6 to 72, width from 100 (0 or less takes the last width).
    void informationBoxRequests_data()
    {
        QTest::addColumn<int>("fontsSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lastWidth");
        QTest::addColumn<QString>("refusal"); // empty: opened
        QTest::newRow("font 6") << 6 << 400 << 600 << "";
        QTest::newRow("font 72") << 72 << 400 << 600 << "";
        QTest::newRow("font 5") << 5 << 400 << 600 << "ShowInformationBox: fonts_size out of range (6-72): 5";
        QTest::newRow("font 73") << 73 << 400 << 600 << "ShowInformationBox: fonts_size out of range (6-72): 73";
        QTest::newRow("width 100") << 12 << 100 << 600 << "";
        QTest::newRow("width 99") << 12 << 99 << 600 << "InformationsBoxConfig: informationBoxWidth too small: 99";
        QTest::newRow("width 0 takes last") << 12 << 0 << 400 << "";
        QTest::newRow("negative width, last too small")
            << 12 << -5 << 50 << "InformationsBoxConfig: informationBoxWidth too small: 50";
    }
    void informationBoxRequests()
    {
        QFETCH(int, fontsSize);
        QFETCH(int, width);
        QFETCH(int, lastWidth);
        QFETCH(QString, refusal);
        m->informationBoxWidth = lastWidth;
        m->informationBox.shown = false;
        m->ShowInformationBox("<p>page</p>", false, 2, false, fontsSize, width);
        if (refusal.isEmpty()) {
            QVERIFY(m->informationBox.shown);
            QCOMPARE(m->informationBoxWidth, width > 0 ? width : lastWidth);
            QVERIFY(seen("Component not ready:")); // no information screen in this test's resources
            QCOMPARE(m->anchorInformations->property("selectTab").toInt(), 2);
            QCOMPARE(m->anchorInformations->property("situation").toString(), QString("<p>page</p>"));
            QCOMPARE(m->anchorInformations->property("wiki").toString(), QString("One moment please..."));
            QCOMPARE(m->anchorInformations->property("fonts_size").toInt(), fontsSize);
        } else {
            QVERIFY2(seen(refusal), qPrintable(seenMessages().join('\n')));
            QVERIFY(!m->informationBox.shown);
            QCOMPARE(m->informationBoxWidth, lastWidth);
        }
    }

    void informationBoxConfig_data()
    {
        QTest::addColumn<int>("fontsSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("valid") << 12 << 100 << "";
        QTest::newRow("font 5") << 5 << 400 << "InformationsBoxConfig: fonts_size out of range (6-72):";
        QTest::newRow("font 73") << 73 << 400 << "InformationsBoxConfig: fonts_size out of range (6-72):";
        QTest::newRow("both bad: font first") << 0 << 0 << "InformationsBoxConfig: fonts_size out of range (6-72):";
        QTest::newRow("width 99") << 72 << 99 << "InformationsBoxConfig: informationBoxWidth too small:";
    }
    void informationBoxConfig()
    {
        QFETCH(int, fontsSize);
        QFETCH(int, width);
        QFETCH(QString, refusal);
        InformationsBoxConfig config;
        config.fonts_size = fontsSize;
        config.informationBoxWidth = width;
        QCOMPARE(config.Refusal(), refusal);
    }

    void contentStrategies()
    {
        QCOMPARE(WebViewContentStrategy().GetQmlUrl(), QString("qrc:///qml/informations_webview.qml"));
        QCOMPARE(StandardContentStrategy().GetQmlUrl(), QString("qrc:///qml/informations.qml"));
        m->ShowInformationBox("x", false, 1, false, 12, 400);
        QVERIFY(seen("informations_webview.qml"));
        seenMessages().clear();
        m->ShowInformationBox("x", false, 2, false, 12, 400);
        QVERIFY(seen("qml/informations.qml"));
        QVERIFY(!seen("informations_webview.qml"));
    }
};

QTEST_MAIN(TestBoxOpener)
#include "test_box_opener.moc"
