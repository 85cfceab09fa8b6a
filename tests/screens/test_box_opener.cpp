// The common box opener and the box movements on real Qt Quick windows (under
// the test's own X display): the common properties in their order, the
// failures that leave no box, the slide-out that closes a page and brings its
// hub back 200 ms later, the downloads box and the information box requests.
#include "screens/ClassMenusQML.h"
#include "screens/InformationsBoxCommand.h"

#include "QuickItems.h"
#include "TestSupport.h"
#include "app/Basic.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

namespace
{

// A static inside the function is built on first use, so the handler can log at any moment. The
// list takes messages of any type, not just warnings, and is emptied by init.
QStringList &seenMessages()
{
    static QStringList list;
    return list;
}
// The subset of messages that cleanup turns into a failure of the running test.
QStringList &qmlFaults()
{
    static QStringList list;
    return list;
}
// Set by initTestCase and put back by cleanupTestCase; collect passes the messages on to it so
// that the normal test output is kept.
QtMessageHandler previousHandler = nullptr;
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    seenMessages() << message;
    // QML reports a failed binding in the log and goes on with the window open, so such faults are
    // recognised by their text. A page that reads a context property bound under another name
    // gives a ReferenceError and is caught here.
    if (message.contains("ReferenceError") || message.contains("TypeError") ||
        message.contains("Unable to assign"))
        qmlFaults() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}
// Searches for a part of a message among those logged since init or the last explicit clear, so a
// test that looks for the same text twice must clear the list in between.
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
    // QObject sends this event during setProperty itself for a name the class does not declare, so
    // the list is complete as soon as the opener returns. The type check is what makes the cast
    // valid.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange)
            writes << QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName());
        return QObject::event(e);
    }
};

// One opener call, and the box it must fill.
using Opener = std::function<void(ClassMenusQML &)>;
using BoxOf = std::function<QmlBoxSlot &(ClassMenusQML &)>;

// The request flags an opener may write, by name.
QVariantMap requestFlags(const ClassMenusQML &m)
{
    // Copies the present values, so a snapshot taken before an opener can be compared with one
    // taken after it. The rows of openers_data use these same keys; a misspelt key there finds no
    // value here and fails the comparison.
    return {{"returnToConfigurationHub", m.returnToConfigurationHub},
            {"returnToObservationHub", m.returnToObservationHub},
            {"redraw", m.redrawRequest},
            {"raise", m.raiseRequested},
            {"observationHubShown", m.observationHub.shown},
            {"ephemeridesBoxShown", m.ephemeridesBox.shown},
            {"hubShown", m.hubShown},
            {"boxShown", m.boxShown}};
}

// The shown flag the box list keeps for a box (its first entry).
bool shownFlagOf(const ClassMenusQML &m, const QmlBoxSlot &box)
{
    // Compares addresses, so it must be given the slot of the class itself and not a copy. A box
    // absent from the list yields false and fails the caller's check as if the page were not
    // shown.
    for (const ClassMenusQML::BoxEntry &entry : m.boxSlots)
        if (entry.box == &box)
            return *entry.shown;
    return false;
}

// A value read back from a bridge equals the expected one; a text must have stayed a text.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    // Without the check of the type a number 7 would pass for the text "7", since QVariant
    // converts between them.
    if (expected.metaType().id() == QMetaType::QString)
        return actual.metaType().id() == QMetaType::QString && actual.toString() == expected.toString();
    // Converts to the expected type first, so a float 0.75 on the bridge matches the double 0.75
    // of a row; fractions with an exact binary form are needed for that. A property that does not
    // exist gives an invalid value, which fails to convert and so is not taken for false or 0.
    QVariant converted = actual;
    return converted.convert(expected.metaType()) && converted == expected;
}

} // namespace

// The answer the question box gives in the tests (QMessageBox::Yes or QMessageBox::No).
int questionAnswer = 0;
// Counts the questions, so that a test can also prove that none was asked.
int questionsAsked = 0;
// Installed by videoPage in place of the real question box, which would wait for a user. It
// ignores the texts and returns whatever questionAnswer holds at that moment.
int answerQuestion(int, const QString &, const QString &)
{
    ++questionsAsked;
    return questionAnswer;
}
constexpr int Yes = 0x00004000, No = 0x00010000;

// Lets the two function types travel through the test data columns, which store their values in
// QVariant.
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(BoxOf)

class TestBoxOpener : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQmlEngine> engine;
    // Built on the raw pointer of the engine and later given the raw pointer of the settings, so
    // it has to be destroyed before both of them.
    std::unique_ptr<ClassMenusQML> m;
    std::unique_ptr<FileManager> settings; // the settings the pages show
    // Holds the QML documents written by the tests; the folder and its content are removed with
    // the test object.
    QTemporaryDir folder;
    RecordingBridge bridge; // lives as long as the windows bound to it

    // Writes a small screen document and gives its URL.
    QString document(const QString &name, const QByteArray &qml)
    {
        QFile file(folder.filePath(name));
        // An empty result means the file could not be written. Writing the same name again
        // replaces the earlier document; the data reaches the disk when file goes out of scope,
        // before the caller can load the URL.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(qml);
        return QUrl::fromLocalFile(file.fileName()).toString();
    }
    // The bound property makes the document read the context property, so a bridge that is not
    // bound under "anchortest" turns into a ReferenceError. The height of 100 differs from the 800
    // of the box, which lets a test see that the opener sizes the window.
    QString pageDocument()
    {
        return document("page.qml", "import QtQuick\nimport QtQuick.Window\n"
                                    "Window { width: 300; height: 100; color: 'black'\n"
                                    "  property bool bound: anchortest !== null }\n");
    }
    // Leaves the initializer empty, so the opener writes just the common properties. The box is
    // kept by address and must outlive the request; the bridge is a parameter because failures
    // passes one of its own.
    QmlBoxConfig pageRequest(QObject *bridge, QmlBoxSlot &box)
    {
        QmlBoxConfig config;
        config.contextName = "anchortest";
        config.box = &box;
        config.anchor = bridge;
        config.url = pageDocument();
        return config;
    }

    // A test page opened in the box's slot, at rest, with the return request it closes with.
    QWindow *openPageReturningTo(QmlBoxSlot &box, bool &returnRequest)
    {
        // The common opener is called directly here, so the shown flag and the return request,
        // which the page openers set themselves, are set by hand afterwards.
        m->AfficherBoiteQML(pageRequest(&bridge, box));
        box.shown = true;
        returnRequest = true;
        // Opening leaves the slide-in speed behind. At 0 the page is at rest, and the next call of
        // WindowMovements with the arrow starts a slide-out from a known state.
        m->slideVelocity = 0;
        // Null when the page did not open; callers check it before moving the window.
        return box.window;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // Installed before the engine is made, so messages logged while the objects are built go
        // through the recorder too.
        previousHandler = qInstallMessageHandler(collect);
        engine = std::make_unique<QQmlEngine>();
        m = std::make_unique<ClassMenusQML>(engine.get());
        settings = std::make_unique<FileManager>();
        // Hands over a raw pointer: the settings stay owned by the test, and changes the tests
        // make to them are seen by the next page opened.
        m->SetShownSettings(settings.get());
    }
    void cleanupTestCase()
    {
        // The menus go first because they hold pointers to both the settings and the engine. The
        // handler is put back last, so messages logged during the destruction still pass through
        // collect.
        m.reset();
        settings.reset();
        engine.reset();
        qInstallMessageHandler(previousHandler);
    }
    void init()
    {
        // Runs before each test function and each data row. The lists are emptied before CloseAll,
        // so whatever that call logs belongs to the test about to start.
        seenMessages().clear();
        qmlFaults().clear();
        bridge.writes.clear();
        m->CloseAll();
        // The geometry the expected numbers below rest on: a view of 1280 x 900 at the origin and
        // a box of 300 x 800. With 20 pixels a step, a box 300 wide needs 15 steps to leave the
        // screen.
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
        // A request left over from an earlier test would bring a hub back when the next page
        // closes.
        m->returnToConfigurationHub = m->returnToObservationHub = m->returnToFontsPage = false;
    }
    // Runs after each test or row and fails it on a QML fault, even when its own checks passed.
    void cleanup() { QVERIFY2(qmlFaults().isEmpty(), qPrintable(qmlFaults().join('\n'))); }

    // The eleven common properties, in their order and types, then the initializer.
    void commonWrites()
    {
        // Values unlike the usual ones, to show they are copied. 1.25 and 0.75 have an exact
        // binary form, so the float read back can be compared directly.
        m->dipNorm = 1.25;
        m->trans = 0.75f;
        m->fullScreen = true;
        m->current_posy_configuration = 42;
        m->android = true;
        QmlBoxConfig config = pageRequest(&bridge, m->messageBox);
        // Writes a name that is not among the common ones, so its place at the end of the recorded
        // list proves that the initializer runs last.
        config.initializer = [](QObject *anchor) { anchor->setProperty("titre", QString("t")); };
        m->AfficherBoiteQML(config);
        // This test has to be the first to open a page on the shared bridge. QObject sends no
        // event when a dynamic property is written again with the same value, so after another
        // test "select", for one, would be missing from the list.
        const QStringList order = {"select",  "init",   "Coef",       "width",
                                   "Trans",   "Height", "FullScreen", "current_posy_configuration",
                                   "Android", "macOS",  "iOS",        "titre"};
        QCOMPARE(bridge.writes, order);
        // The types are checked beside the values because the QML side sees the type that was
        // written; a double in place of a float would change it silently.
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
        // The height is the 800 of the box and not the 100 of the document, so the opener has
        // resized the window.
        QCOMPARE(m->messageBox.window->size(), QSize(300, 800));
        QCOMPARE(m->messageBox.window->position(), QPoint(0, 0));
        QVERIFY(m->boxShown);
        // A positive speed slides the box in; with fastSlide off it equals slideSpeed.
        QCOMPARE(m->slideVelocity, 20);
        // init does not reset these four, so they are put back here for the tests that follow.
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
        // The slot lets go of its window at once, while the window object itself may live a little
        // longer. The QPointer follows the object, which is why its end is awaited below and not
        // checked directly.
        QPointer<QWindow> first = m->messageBox.window;
        QVERIFY(first);
        m->AfficherBoiteQML(pageRequest(&bridge, m->riseSetBox));
        QVERIFY(!m->messageBox.window);
        // The trace shows that the first box was closed through DeleteQML while it still had its
        // component.
        QVERIFY(seen("TRACE BOITE DeleteQML fenetre=boite composant=1"));
        QTRY_VERIFY(!first);
        // Opens the box in a slot that is already filled: the old window must make way and the
        // slot must hold a new one.
        m->AfficherBoiteQML(pageRequest(&bridge, m->riseSetBox));
        QVERIFY(m->riseSetBox.window);
        m->fastSlide = true;
        m->AfficherBoiteQML(pageRequest(&bridge, m->riseSetBox));
        // With fastSlide set the slide-in speed is 150 in place of the slideSpeed of 20.
        QCOMPARE(m->slideVelocity, 150);
        m->CloseAll();
        QVERIFY(!m->riseSetBox.window);
    }

    // On a portrait screen narrower than the document the box is as wide as the view.
    void portraitWidth()
    {
        // The box asks for 300 pixels and the document is 300 wide too, so with a view of 250 the
        // expected width can come only from the view.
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
        // The unclosed brace is a syntax error, so the component never becomes ready. The next row
        // compiles well and fails later, when its root turns out not to be a window.
        QTest::newRow("broken") << QByteArray("import QtQuick\nItem {") << "Component not ready:";
        QTest::newRow("not a window")
            << QByteArray("import QtQuick\nItem { width: 10 }") << "racine autre que QQuickWindow";
    }
    void failures()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, warning);
        RecordingBridge bridge; // fresh: a dynamic property written again with its value sends no event
        // Cleared first, so that the check below shows that a failed opening does not count as an
        // opened box.
        m->boxShown = false;
        QmlBoxConfig config = pageRequest(&bridge, m->messageBox);
        // The row name becomes the file name, with its spaces replaced: "not a window" gives
        // failing_not_a_window.qml. A file for each row keeps the engine from reusing a component
        // it compiled for another one.
        config.url =
            qml.isEmpty()
                ? QUrl::fromLocalFile(folder.filePath("absent.qml")).toString()
                : document(QString("failing_%1.qml").arg(QTest::currentDataTag()).replace(" ", "_"), qml);
        m->AfficherBoiteQML(config);
        QVERIFY(seen(warning));
        QVERIFY(!m->messageBox.window);
        // The slot must be left wholly empty, not just without a window, so that the next opening
        // starts afresh.
        QVERIFY(!m->messageBox.component);
        QVERIFY(!m->boxShown);
        QCOMPARE(bridge.writes.size(), 11); // the common properties were written all the same
        // A document of the program's own resources that does not load fails the same way; the opener
        // still marks its page shown.
        seenMessages().clear();
        m->DisplayAboutOptions(QStringLiteral("%1 %2 %3 %4"), false);
        QVERIFY(m->aboutPage.shown);
        // The failure can be checked only when the page is not built into the test's resources.
        // When it is, the page opens normally and the shown flag above is the whole check.
        if (!QFile::exists(QStringLiteral(":/qml/apropos.qml"))) {
            QVERIFY(seen("Component not ready:"));
            QVERIFY(!m->aboutPage.window);
            QVERIFY(!m->aboutPage.component);
        }
        m->CloseAll();
    }

    // The back arrow slides a 300-pixel page out in 15 steps, the 16th call closes
    // it, and its hub comes back about 200 ms later.
    void slideOutAndHubReopen()
    {
        // Opened with the request for the configuration hub set, as if the user had come from
        // there.
        QWindow *page = openPageReturningTo(m->starsPage, m->returnToConfigurationHub);
        QVERIFY(page);
        QVERIFY(!m->WindowMovements(page, m->starsPage.shown, 0.0)); // resting: nothing to consume
        // The call that sees the arrow also makes the first step. With the 14 calls of the loop
        // that is 15 steps of 20 pixels, which puts the page at x = -300, just off the left edge.
        QVERIFY(m->WindowMovements(page, m->starsPage.shown, -100.0));
        for (int step = 2; step <= 15; ++step)
            QVERIFY(m->WindowMovements(page, m->starsPage.shown, 0.0));
        QCOMPARE(page->x(), -300);
        // Off the screen but still open: the closing is left to the next call.
        QVERIFY(m->starsPage.shown);
        // Started before the call that closes the page, so the measured time cannot be shorter
        // than the delay of the hub.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(m->WindowMovements(page, m->starsPage.shown, 0.0));
        QVERIFY(!m->starsPage.shown);
        QVERIFY(!m->starsPage.window);
        QVERIFY(!m->boxShown);
        // The hub must not appear within the closing call itself.
        QVERIFY(!m->configurationHub.window);
        // Never sooner than 200 ms after the close; later on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(m->configurationHub.window, 15000);
        // The limit is 190 and not 200, which allows a timer to fire slightly early.
        QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(m->hubShown);
        // The request is used up by the return, so closing the hub's next page does not bring it
        // back again unasked.
        QVERIFY(!m->returnToConfigurationHub);
        // The hub was opened through its usual opener, which writes -1 as the starting choice.
        QCOMPARE(m->anchorConfiguration->property("checkSelect").toInt(), -1);
        m->CloseAll();
    }

    // A page opened from the menu bar leaves nothing open after its slide-out;
    // without animation a page is pinned and closed on the call after the arrow.
    void slideOutWithoutReturn()
    {
        // A speed beyond any box width here stands for no animation. A plain step of 1000 would
        // move the page off at once, yet the check below expects it to stay at the origin until it
        // is closed.
        m->slideSpeed = 1000;
        m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
        m->gridsPage.shown = true;
        QWindow *page = m->gridsPage.window;
        // Stops the slide-in so that the arrow is met by a page at rest.
        m->slideVelocity = 0;
        QVERIFY(m->WindowMovements(page, m->gridsPage.shown, -100.0));
        QCOMPARE(page->position(), QPoint(0, 0));
        QVERIFY(m->WindowMovements(page, m->gridsPage.shown, 0.0));
        QVERIFY(!m->gridsPage.window);
        // init cleared both return requests, so the hub must stay away. The event loop has to run
        // past the delay before that can be known.
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // a return to the hub would have come by now
        QVERIFY(!m->configurationHub.window);
    }

    // A hub due back after its page slid out stays away when another box is opened, or every box
    // closed, before it comes; the page's return request is spent either way, so the box opened
    // meanwhile does not bring the hub back when it closes.
    void hubReturnDroppedByALaterBox_data()
    {
        QTest::addColumn<bool>("openAnother");
        QTest::newRow("another box opened") << true;
        QTest::newRow("every box closed") << false;
    }
    void hubReturnDroppedByALaterBox()
    {
        QFETCH(bool, openAnother);
        // Without animation two calls are enough to close a page: one for the arrow, one for the
        // closing.
        m->slideSpeed = 1000;
        QWindow *page = openPageReturningTo(m->positionPage, m->returnToObservationHub);
        QVERIFY(page);
        QVERIFY(m->WindowMovements(page, m->positionPage.shown, -100.0));
        QVERIFY(m->WindowMovements(page, m->positionPage.shown, 0.0));
        QVERIFY(!m->positionPage.window);
        // The request is spent at the closing itself, before the hub has come. Otherwise the next
        // box to close would find it still set.
        QVERIFY(!m->returnToObservationHub);
        if (openAnother) {
            // Falls within the 200 ms in which the hub is due, and so do the instructions of the
            // other branch.
            m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
            m->gridsPage.shown = true;
        } else {
            m->CloseAll();
        }
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // the hub would have come back by now
        QVERIFY(!m->observationHub.window);
        // The later box must survive the moment the hub was due; in the other case no box may be
        // open.
        QCOMPARE(bool(m->gridsPage.window), openAnother);
        // Closes the later box too and waits once more, to show that the dropped return does not
        // come back through it.
        if (openAnother) {
            QWindow *other = m->gridsPage.window;
            QVERIFY(m->WindowMovements(other, m->gridsPage.shown, -100.0));
            QVERIFY(m->WindowMovements(other, m->gridsPage.shown, 0.0));
            QVERIFY(!m->gridsPage.window);
            QVERIFY(testsupport::waitPastPreciseTimers(200));
            QVERIFY(!m->observationHub.window);
        }
        m->CloseAll();
    }

    // A click to the right of an open box starts its slide-out; a click on it does nothing.
    void clickOutside()
    {
        m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
        // The opening left the speed at 20; from 0 any effect of the click can be seen.
        m->slideVelocity = 0;
        m->CloseBoxesOnClick(250);
        QCOMPARE(m->slideVelocity, 0);
        // The box covers x from 0 to 300, so 250 lies on it and 310 beside it. The speed becomes
        // the negative of slideSpeed, which moves the box to the left.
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
        // Right after the request the flag and the component are there and the window is not. This
        // is the pending state that CloseAll must respect.
        QVERIFY(m->downloadsShown);
        QVERIFY(m->downloadsBox.component);
        QVERIFY(!m->downloadsBox.window);
        m->CloseAll(); // leaves the pending request alone
        QVERIFY(seen("TRACE BOITE CloseAll : creation download ignoree"));
        QVERIFY(m->downloadsShown);
        QTRY_VERIFY_WITH_TIMEOUT(m->downloadsBox.window, 2000);
        QCOMPARE(m->downloadsBox.window->size(), QSize(320, 144));
        // The corner is at (960, 746): the 320 of the width are taken off the right edge, and the
        // height of 144 plus a gap of 10 off the bottom.
        QCOMPARE(m->downloadsBox.window->position(), QPoint(1280 - 320, 900 - 154));
        QVERIFY(m->downloadsBox.window->isVisible());

        // A new request while shown replaces the window 200 ms later.
        QPointer<QWindow> first = m->downloadsBox.window;
        m->ShowTelechargements();
        // The old window leaves its slot within the request, so for 200 ms there is none; the
        // object itself is destroyed later by the event loop.
        QVERIFY(!m->downloadsBox.window);
        QTRY_VERIFY_WITH_TIMEOUT(m->downloadsBox.window, 2000);
        QTRY_VERIFY(!first);

        // Requesting the box leaves an open page open.
        m->AfficherBoiteQML(pageRequest(&bridge, m->gridsPage));
        QVERIFY(m->gridsPage.window);
        // The page is checked right after the request and again once the window has come, since
        // either moment could have closed it.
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
        // A coarse timer of 200 ms may fire up to 5 % late, at 210 ms, so the wait goes to 220.
        QVERIFY(testsupport::waitPastPreciseTimers(220)); // past the request's 200 ms (coarse) timer
        QVERIFY(!m->downloadsBox.window);
        QVERIFY(!m->downloadsShown);
        // The page opened above is still there; closing the downloads box did not touch it.
        m->CloseAll();
    }

    // Two hint requests within 200 ms show one bubble, the newer one; a close
    // within 200 ms of a request shows none.
    void textBox()
    {
        m->ShowTexte("first", 100, 100);
        // Place and text both differ from the first request, so each check below can tell which of
        // the two was used.
        m->ShowTexte("second", 120, 140); // before the first request's timer has run
        QVERIFY(m->textBox.shown);
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // both timers have run, the first superseded
        // The message comes from the timer of the first request, which found that it had been
        // replaced and gave up.
        QVERIFY(seen("Timer invalid"));
        QVERIFY(m->textBox.shown);
        QVERIFY(m->textBox.component);
        QTRY_VERIFY_WITH_TIMEOUT(m->textBox.window, 2000);
        QCOMPARE(m->textBox.window->position(), QPoint(120, 140));
        QCOMPARE(m->textBox.window->height(), 30);
        QCOMPARE(m->anchorTexte->property("text").toString(), QString("second"));

        m->ShowTexte("third", 10, 10);
        // A new request takes the bubble on screen away at once and does not wait for its own
        // timer.
        QVERIFY(!m->textBox.window);
        // Drops the component as well as the flag. The third request's timer still runs and must
        // then find nothing to build.
        m->CloseTexteQML();
        QVERIFY(!m->textBox.shown);
        QVERIFY(!m->textBox.component);
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // the third request's timer has run
        QVERIFY(!m->textBox.window);
    }

    // The news box: 300 x 200 at the place asked, made 200 ms after the request, the article bound
    // as the screen's text. Two requests within 200 ms show one box, the newer text at the newer place;
    // closing every box within the 200 ms shows none.
    void newsBox()
    {
        // Other than the 800 set by init, so the value read from the bridge further down must come
        // from this box height.
        m->boxHeight = 640;
        m->ShowNews2("<p>first</p>", 200, 150);
        QVERIFY(m->news2Box.shown);
        QVERIFY(m->news2Box.component);
        QVERIFY(!m->news2Box.window);
        // Replaces the pending request: text and place are both the newer ones in the checks after
        // the wait.
        m->ShowNews2("<p style='color:#8a8afe'>Second</p>", 420, 260); // before the first one's timer
        QVERIFY(!m->news2Box.window);
        // Waiting past both timers makes sure that the older one had its chance to build a second
        // box.
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // both timers have run, the first superseded
        QTRY_VERIFY_WITH_TIMEOUT(m->news2Box.window, 2000);
        QWindow *w = m->news2Box.window;
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(w->position(), QPoint(420, 260));
        QCOMPARE(w->size(), QSize(300, 200));
        // Read from the window and not from the bridge, so it proves that the document is bound to
        // the article and took over the newer text.
        QCOMPARE(w->property("shown").toString(), QString("<p style='color:#8a8afe'>Second</p>"));
        QCOMPARE(m->anchorNews2->property("Height").toInt(), 640);
        QCOMPARE(m->anchorNews2->property("command").toString(), QString());
        QVERIFY(m->news2Box.IsUp());

        // A new article replaces the box shown at once.
        m->ShowNews2("<p>third</p>", 10, 20);
        QVERIFY(!m->news2Box.window);
        // Closes during the delay. Unlike the downloads box, the news box gives up its pending
        // request here.
        m->CloseAll();
        QVERIFY(!m->news2Box.component);
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // the third request's timer has run
        QVERIFY(!m->news2Box.window);
    }

    // The information box requests: font size 6 to 72, width from 100 (0 or less takes the last width).
    void informationBoxRequests_data()
    {
        QTest::addColumn<int>("fontsSize");
        // Widths from 100 are taken as they are; 0 and negative ones stand for the width used
        // last.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lastWidth");
        QTest::addColumn<QString>("refusal"); // empty: opened
        QTest::newRow("font 6") << 6 << 400 << 600 << "";
        QTest::newRow("font 72") << 72 << 400 << 600 << "";
        QTest::newRow("font 5") << 5 << 400 << 600 << "ShowInformationBox: fonts_size out of range (6-72): 5";
        QTest::newRow("font 73") << 73 << 400 << 600
                                 << "ShowInformationBox: fonts_size out of range (6-72): 73";
        QTest::newRow("width 100") << 12 << 100 << 600 << "";
        QTest::newRow("width 99") << 12 << 99 << 600
                                  << "InformationsBoxConfig: informationBoxWidth too small: 99";
        // The 0 is replaced by the last width of 400, which is wide enough.
        QTest::newRow("width 0 takes last") << 12 << 0 << 400 << "";
        // The last width is checked like a given one: -5 is replaced by 50, which is below 100,
        // and the refusal names the 50.
        QTest::newRow("negative width, last too small")
            << 12 << -5 << 50 << "InformationsBoxConfig: informationBoxWidth too small: 50";
    }
    void informationBoxRequests()
    {
        QFETCH(int, fontsSize);
        QFETCH(int, width);
        QFETCH(int, lastWidth);
        QFETCH(QString, refusal);
        // Sets the remembered width the row starts from and clears the flag, so that a refusal can
        // be told from a box shown earlier.
        m->informationBoxWidth = lastWidth;
        m->informationBox.shown = false;
        m->ShowInformationBox("<p>page</p>", false, 2, false, fontsSize, width);
        if (refusal.isEmpty()) {
            QVERIFY(m->informationBox.shown);
            // An accepted width becomes the remembered one: 400 asked after 600 leaves 400, and 0
            // asked after 400 leaves 400.
            QCOMPARE(m->informationBoxWidth, width > 0 ? width : lastWidth);
            QVERIFY(m->informationBox.window);
            QCOMPARE(m->anchorInformations->property("selectTab").toInt(), 2);
            QCOMPARE(m->anchorInformations->property("situation").toString(), QString("<p>page</p>"));
            // The wiki tab starts with a waiting text because this request brings no article for
            // it.
            QCOMPARE(m->anchorInformations->property("wiki").toString(), QString("One moment please..."));
            QCOMPARE(m->anchorInformations->property("fonts_size").toInt(), fontsSize);
        } else {
            QVERIFY2(seen(refusal), qPrintable(seenMessages().join('\n')));
            QVERIFY(!m->informationBox.shown);
            // A refused request must leave the remembered width alone, or the next request with
            // width 0 would take over the bad one.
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
        // Fixes the order of the two checks: with both values wrong only the font size is
        // reported.
        QTest::newRow("both bad: font first")
            << 0 << 0 << "InformationsBoxConfig: fonts_size out of range (6-72):";
        QTest::newRow("width 99") << 72 << 99 << "InformationsBoxConfig: informationBoxWidth too small:";
    }
    void informationBoxConfig()
    {
        QFETCH(int, fontsSize);
        QFETCH(int, width);
        QFETCH(QString, refusal);
        // Tests the limits on the bare configuration, without opening a box.
        InformationsBoxConfig config;
        config.fonts_size = fontsSize;
        config.informationBoxWidth = width;
        // The whole text is compared, not a part of it. It ends at the colon, without the
        // offending value that the messages of ShowInformationBox carry.
        QCOMPARE(config.Refusal(), refusal);
    }

    // Every opener of a single box: its document, the context property its bridge is bound under
    // (the stand-in documents read it, so a wrong name is a QML error), the starting values its
    // initializer writes and the request flags it sets afterwards. Before each call both return
    // flags, the observation hub's and the ephemeris request box's shown flags are set and the
    // redraw and raise requests are clear; only the flags named in the row may change.
    void openers_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<BoxOf>("box");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("context");
        // Lists the properties worth checking in a row; a property not named here goes unchecked.
        QTest::addColumn<QVariantMap>("values");
        // Holds the flags that end other than they started or that a row wants to state. The flags
        // left out are still compared, with their value from before the call.
        QTest::addColumn<QVariantMap>("flagsAfter");
        // The openers run after this function has returned, so the rows capture the list by value.
        const QStringList lines{"line 1", "line 2"};
        // A raw pointer is enough for the rows, because the settings live until cleanupTestCase.
        FileManager *s = settings.get();
        // Drops its own return request and leaves the one for the observation hub set, whereas the
        // next row expects both to be dropped.
        QTest::newRow("configuration hub")
            << Opener([](ClassMenusQML &m) { m.ShowConfigurationMenu(); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.configurationHub; }) << "configuration2"
            << "anchor" << QVariantMap{{"checkSelect", -1}, {"checkMode", -1}}
            << QVariantMap{{"returnToConfigurationHub", false}, {"hubShown", true}};
        QTest::newRow("observation hub")
            << Opener([](ClassMenusQML &m) { m.ShowObservationMenu(); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.observationHub; })
            << "observation_params"
            << "anchorobservation" << QVariantMap{{"selectobservation", -1}, {"selectmode", -1}}
            << QVariantMap{{"returnToConfigurationHub", false}, {"returnToObservationHub", false}};
        // The full form only; searchList covers the simplified one.
        QTest::newRow("find box, full form")
            << Opener([lines](ClassMenusQML &m) { m.ShowSearchMenu(lines, false); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.searchBox; }) << "selection"
            << "anchorselection" << QVariantMap{{"Simplifie", false}, {"liste_ephemerides", lines}}
            << QVariantMap{{"returnToConfigurationHub", false}, {"returnToObservationHub", false}};
        // The step is handed to the page as text, 0.25 becoming "0.25". The last argument ends up
        // as the return request.
        QTest::newRow("animation page")
            << Opener([s](ClassMenusQML &m) {
                   // Set inside the opener, since the rows share one settings object and this
                   // function fills in every row before the first one runs.
                   s->RealTime = true;
                   m.ShowAnimationMenu(7, 0.25, false, true);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.animationPage; })
            << "configuration_animation"
            << "anchor"
            << QVariantMap{{"animation_x", QString("0.25")}, {"tempsreel", true}, {"inv_time", false}}
            << QVariantMap{{"returnToConfigurationHub", true}};
        // A whole number is written without decimals, so 1.0 becomes "1". The return request, set
        // before the call, must be cleared by the false passed here.
        QTest::newRow("animation page, whole speed")
            << Opener([s](ClassMenusQML &m) {
                   s->RealTime = false;
                   m.ShowAnimationMenu(0, 1.0, true, false);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.animationPage; })
            << "configuration_animation"
            << "anchor"
            << QVariantMap{{"animation_x", QString("1")}, {"tempsreel", false}, {"inv_time", true}}
            << QVariantMap{{"returnToConfigurationHub", false}};
        // This row and the next differ only in the argument, which is copied into the return
        // request.
        QTest::newRow("eyepiece editor from the hub")
            << Opener([](ClassMenusQML &m) { m.DisplayOculaires(true); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.eyepieceEditor; })
            << "configuration_oculaires"
            << "anchoroculaires" << QVariantMap{}
            << QVariantMap{{"returnToConfigurationHub", true}, {"redraw", true}};
        QTest::newRow("eyepiece editor from the menu")
            << Opener([](ClassMenusQML &m) { m.DisplayOculaires(false); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.eyepieceEditor; })
            << "configuration_oculaires"
            << "anchoroculaires" << QVariantMap{}
            << QVariantMap{{"returnToConfigurationHub", false}, {"redraw", true}};
        QTest::newRow("ephemeris request box")
            << Opener([](ClassMenusQML &m) {
                   // Months count from 1 in the call and from 0 in the list of the page, so month
                   // 1 gives index 0. The year is passed on as text.
                   m.ShowEphemeridesBox({"January", "February"}, 1, 2026);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.ephemeridesBox; }) << "ephemerides"
            << "anchorephemerides"
            << QVariantMap{{"liste_mois", QStringList{"January", "February"}},
                           {"currentIndexMois", 0},
                           {"currentAnnee", QString("2026")},
                           {"levercoucher", false}}
            << QVariantMap{
                   {"returnToConfigurationHub", false}, {"returnToObservationHub", false}, {"raise", true}};
        // The request box counts as no longer shown once its results are open, so its flag, set
        // before the call, must be cleared.
        QTest::newRow("ephemeris results")
            << Opener([lines](ClassMenusQML &m) { m.ShowEphemerides("Events", lines); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.ephemeridesResults; })
            << "ephemeridesresults"
            << "anchorephemeridesresults"
            << QVariantMap{{"situation", QString("Events")},
                           {"liste_ephemerides", lines},
                           {"selectbymouse", true}}
            << QVariantMap{{"returnToConfigurationHub", false},
                           {"returnToObservationHub", false},
                           {"raise", true},
                           {"ephemeridesBoxShown", false}};
        // Asks for a redraw and drops both return requests, so no hub follows when the message is
        // closed.
        QTest::newRow("message box") << Opener([](ClassMenusQML &m) {
            m.ShowBox("Title", "Text", 14, true, 99);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.messageBox; })
                                     << "boite"
                                     << "anchorboite"
                                     << QVariantMap{{"titre", QString("Title")},
                                                    {"texte", QString("Text")},
                                                    {"NightMode", true},
                                                    {"fonts_size", 14}}
                                     << QVariantMap{{"returnToConfigurationHub", false},
                                                    {"returnToObservationHub", false},
                                                    {"redraw", true}};
        QTest::newRow("rises and sets")
            << Opener([lines](ClassMenusQML &m) { m.ShowRiseSets("Paris", lines, "moon 3"); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.riseSetBox; }) << "risessets"
            << "anchorleverscouchers"
            << QVariantMap{{"liste_ephemerides", lines},
                           {"situation", QString("Paris")},
                           {"moonphase", QString("moon 3")},
                           {"selectbymouse", true}}
            << QVariantMap{{"returnToConfigurationHub", false}, {"returnToObservationHub", false}};
        // The fractions are cut off and not rounded: 14.9 gives 14, 21.7 gives 21 and 59.9 gives
        // 59, where rounding would show a second 60. The name of the delta T method selects index
        // 1.
        QTest::newRow("date page") << Opener([s](ClassMenusQML &m) {
            s->RealTime = true;
            m.DisplayGeoDate(14.9, "March", 2026.0, 21.7, 5.2, 59.9, "Espenak & Meeus", true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.observationDatePage; })
                                   << "observation_date"
                                   << "anchorobservation"
                                   << QVariantMap{{"currentIndexJour", 14},
                                                  {"currentIndexMois", QString("March")},
                                                  {"currentIndexAnnees", QString("2026")},
                                                  {"currentHou", 21},
                                                  {"currentMin", 5},
                                                  {"currentSec", 59},
                                                  {"heuresysteme", true},
                                                  {"currentIndexDelta", 1}}
                                   << QVariantMap{{"redraw", true},
                                                  {"observationHubShown", false},
                                                  {"returnToObservationHub", true}};
        // The method is compared with regard to upper and lower case, so the same name in small
        // letters is not recognised and gives index 0.
        QTest::newRow("date page, other delta T") << Opener([s](ClassMenusQML &m) {
            s->RealTime = false;
            m.DisplayGeoDate(1.0, "May", 1999.0, 0.0, 0.0, 0.0, "espenak & meeus", false);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.observationDatePage; })
                                                  << "observation_date"
                                                  << "anchorobservation"
                                                  << QVariantMap{{"currentIndexJour", 1},
                                                                 {"currentIndexAnnees", QString("1999")},
                                                                 {"currentIndexDelta", 0}}
                                                  << QVariantMap{{"redraw", true},
                                                                 {"observationHubShown", false},
                                                                 {"returnToObservationHub", false}};
        // Both numbers are handed over as text with their decimals kept, and the use of the
        // weather server comes from the settings and not from an argument.
        QTest::newRow("weather page")
            << Opener([s](ClassMenusQML &m) {
                   s->UseWeatherServer = true;
                   m.DisplayTempPressure(21.5, 1013.25, true);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.temperaturePage; }) << "observation_temp"
            << "anchorobservation"
            << QVariantMap{{"currentTemp", QString("21.5")},
                           {"currentPression", QString("1013.25")},
                           {"server", true}}
            << QVariantMap{
                   {"redraw", true}, {"observationHubShown", false}, {"returnToObservationHub", true}};
        // The empty map means that no flag but boxShown may change; the requests set before the
        // call stay as they are.
        QTest::newRow("hand controller")
            << Opener([](ClassMenusQML &m) { m.DisplayTelescopeIndi(3, 1); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.indiController; }) << "raquette_indi"
            << "anchortelescope" << QVariantMap{{"speed", 3}, {"speed_tracking", 1}} << QVariantMap{};
        // The text is compared character by character, so a change to the style or the sentence in
        // the program has to be made here as well. The address passed in becomes the target of the
        // link.
        QTest::newRow("help box")
            << Opener([](ClassMenusQML &m) { m.ShowHelp(false, "file:///doc/index.html"); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.helpBox; }) << "help"
            << "anchoraide"
            << QVariantMap{{"texte",
                            QString("<style>a:link{ color: '#8a8afe'; text - decoration: none; }</style>"
                                    "<a href='file:///doc/index.html'>Please, consult "
                                    "the<br>documentation.</a>")}}
            << QVariantMap{
                   {"returnToConfigurationHub", false}, {"returnToObservationHub", false}, {"raise", true}};
        // The options page's settings, in the order of the page; the full screen is the window's.
        const auto options = [s](ClassMenusQML &m, std::array<bool, 9> flags, int mode,
                                 std::array<double, 4> scales, int language, bool hub) {
            // The nine flags follow the order of the page. Number 5 is skipped here because the
            // full screen state belongs to the menus object and not to the settings.
            s->showPresentation = flags[0];
            s->ShowLensFlares = flags[1];
            s->afficher_nom_sous_pointeur = flags[2];
            s->animation_fenetres = flags[3];
            s->vision_centrale = flags[4];
            s->NewsOnMap = flags[6];
            s->heuresTU = flags[7];
            s->AnglesSansSecondes = flags[8];
            s->ModeMenu = mode;
            s->scale_box = scales[0];
            s->scale_rot = scales[1];
            s->scale_dist = scales[2];
            s->scale_zoom = scales[3];
            s->Language = language;
            // Saved and restored because init does not reset the full screen state, which would
            // otherwise leak into the rows that follow.
            const bool windowFullScreen = m.fullScreen;
            m.fullScreen = flags[5];
            m.ShowOptions({"en", "fr"}, hub);
            m.fullScreen = windowFullScreen;
        };
        // Mode and language count from 1 in the settings and from 0 on the page: mode 1 gives
        // index 0 and language 2 gives index 1. Neighbouring flags alternate, so two settings that
        // were swapped would show.
        QTest::newRow("options page") << Opener([options](ClassMenusQML &m) {
            // An uncommon width, to prove that the page receives the width of the box; init sets
            // it back to 300.
            m.boxWidth = 333;
            options(m, {true, false, true, false, true, false, true, false, true}, 1, {1.5, 2.5, 3.5, 4.5}, 2,
                    true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.optionsPage; })
                                      << "configuration_divers"
                                      << "anchor"
                                      << QVariantMap{{"showPresentation", true},
                                                     {"ShowLensFlares", false},
                                                     {"afficher_nom_sous_pointeur", true},
                                                     {"animation_fenetres", false},
                                                     {"vision_centrale", true},
                                                     {"scale_box", 1.5},
                                                     {"scale_rot", 2.5},
                                                     {"scale_dist", 3.5},
                                                     {"scale_zoom", 4.5},
                                                     {"angles_sans_secondes", true},
                                                     {"PleinEcran", false},
                                                     {"NewsOnMap", true},
                                                     {"heuresTU", false},
                                                     {"width", 333},
                                                     {"currentMode", 0},
                                                     {"currentLanguage", 1},
                                                     {"languageList", QStringList{"en", "fr"}}}
                                      << QVariantMap{{"redraw", true}, {"returnToConfigurationHub", true}};
        // A layout beyond the list leaves the page's choice; a language not offered (one past the
        // values, none chosen yet, one without its file) shows English, the language that runs.
        QTest::newRow("options page, layout beyond the list, language 11")
            << Opener([options](ClassMenusQML &m) {
                   // 77 is a mark that no opener writes. After the call the mode must still hold
                   // it, since 9 is beyond the list, while the language must have been overwritten
                   // with 0.
                   m.anchorConfiguration->setProperty("currentMode", 77);
                   m.anchorConfiguration->setProperty("currentLanguage", 77);
                   options(m, {false, false, false, false, false, true, false, true, false}, 9, {1, 1, 1, 1},
                           11, false);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.optionsPage; }) << "configuration_divers"
            << "anchor"
            << QVariantMap{{"PleinEcran", true},
                           {"heuresTU", true},
                           {"currentMode", 77},
                           {"currentLanguage", 0}}
            << QVariantMap{{"redraw", true}, {"returnToConfigurationHub", false}};
        // Language 0 would give index -1 by plain subtraction; the page must show 0. The mark of
        // 77 proves that the value was written.
        QTest::newRow("options page, language 0")
            << Opener([options](ClassMenusQML &m) {
                   m.anchorConfiguration->setProperty("currentLanguage", 77);
                   options(m, {false, false, false, false, false, true, false, true, false}, 1, {1, 1, 1, 1},
                           0, false);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.optionsPage; }) << "configuration_divers"
            << "anchor" << QVariantMap{{"currentLanguage", 0}}
            << QVariantMap{{"redraw", true}, {"returnToConfigurationHub", false}};
        // Language 3 would be index 2, but only "en" and "fr" are offered, so the page must fall
        // back to index 0.
        QTest::newRow("options page, Spanish without its file")
            << Opener([options](ClassMenusQML &m) {
                   m.anchorConfiguration->setProperty("currentLanguage", 77);
                   options(m, {false, false, false, false, false, true, false, true, false}, 1, {1, 1, 1, 1},
                           3, false);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.optionsPage; }) << "configuration_divers"
            << "anchor" << QVariantMap{{"currentLanguage", 0}}
            << QVariantMap{{"redraw", true}, {"returnToConfigurationHub", false}};
        // This overload takes the wiki text directly and opens the plain document. The empty map
        // states that it leaves the requests of the menus alone.
        QTest::newRow("plain information box")
            << Opener([](ClassMenusQML &m) { m.DisplayQMLBox("<p>page</p>", "wiki text", 18, true, 444); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.informationBox; }) << "informations"
            << "anchorinformations"
            << QVariantMap{{"situation", QString("<p>page</p>")},
                           {"wiki", QString("wiki text")},
                           {"fonts_size", 18},
                           {"NightMode", true},
                           {"width", 444}}
            << QVariantMap{};
        // A bool as second argument selects the overload for the web view. It is the one argument
        // that is false and must arrive as NightMode, while FullScreen and TabUnique are true.
        QTest::newRow("web-view information box") << Opener([](ClassMenusQML &m) {
            int size = 20, width = 555;
            m.DisplayQMLBox("<p>web</p>", false, true, true, size, width);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.informationBox; })
                                                  << "informations_webview"
                                                  << "anchorinformations"
                                                  << QVariantMap{{"situation", QString("<p>web</p>")},
                                                                 {"NightMode", false},
                                                                 {"FullScreen", true},
                                                                 {"TabUnique", true},
                                                                 {"fonts_size", 20},
                                                                 {"width", 555}}
                                                  << QVariantMap{};
    }
    void openers()
    {
        QFETCH(Opener, open);
        QFETCH(BoxOf, box);
        QFETCH(QString, document);
        QFETCH(QString, context);
        QFETCH(QVariantMap, values);
        QFETCH(QVariantMap, flagsAfter);
        // Start values chosen against the usual outcome: the requests that openers tend to clear
        // are set, and those they tend to raise are clear.
        m->returnToConfigurationHub = m->returnToObservationHub = true;
        m->redrawRequest = m->raiseRequested = false;
        m->observationHub.shown = m->ephemeridesBox.shown = true;
        m->hubShown = false;
        // Taken after the start values are set and before the opener runs. The row's entries then
        // replace what is meant to change.
        QVariantMap expectedFlags = requestFlags(*m);
        expectedFlags["boxShown"] = true;
        for (auto it = flagsAfter.cbegin(); it != flagsAfter.cend(); ++it)
            expectedFlags[it.key()] = it.value();

        // The box is fetched only after this call, so the checks look at what the opener has put
        // in its slot.
        open(*m);
        QmlBoxSlot &slot = box(*m);
        // The messages collected so far are printed on failure, because the reason for a missing
        // window is found in the log.
        QVERIFY2(slot.window, qPrintable(seenMessages().join('\n')));
        QVERIFY(slot.window->isVisible());
        auto *component = qobject_cast<QQmlComponent *>(slot.component.data());
        QVERIFY(component);
        QCOMPARE(component->url().scheme(), QString("qrc"));
        QCOMPARE(component->url().path(), QString("/qml/%1.qml").arg(document));
        // Each document names itself in this property, so the check also covers what was really
        // loaded and not just the address.
        QCOMPARE(slot.window->property("document").toString(), document);
        // Looked up by name in the engine's root context. A bridge bound under another name gives
        // an empty value here and a null pointer.
        QObject *bridge = engine->rootContext()->contextProperty(context).value<QObject *>();
        QVERIFY(bridge);
        QCOMPARE(bridge->property("Height").toInt(), m->boxHeight); // the common values came first
        // The page's values: in "pageSettings" for the settings shown from there, else on the bridge.
        const auto shown = [&](const QString &name) -> QVariant {
            // indexOfProperty knows declared properties only. A name the bridge does not declare
            // is taken from the page settings when they hold it, and otherwise read as a dynamic
            // property.
            const QByteArray property = name.toLatin1();
            if (bridge->metaObject()->indexOfProperty(property.constData()) < 0 &&
                m->pageSettings->contains(name))
                return m->pageSettings->value(name);
            return bridge->property(property.constData());
        };
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(sameValue(shown(it.key()), it.value()),
                     qPrintable(QString("%1 = %2, expected %3")
                                    .arg(it.key(), shown(it.key()).toString(), it.value().toString())));
        QVERIFY(shownFlagOf(*m, slot));
        const QVariantMap flags = requestFlags(*m);
        // Goes over the full set of flags and not just the row's, so a flag changed by mistake
        // fails too and is named in the message.
        for (auto it = expectedFlags.cbegin(); it != expectedFlags.cend(); ++it)
            QVERIFY2(flags.value(it.key()) == it.value(), qPrintable(it.key()));
        m->CloseAll();
    }

    // The configuration pages: the values their initializers write after the common ones, and the
    // flags set afterwards (redraw, the page's shown flag, the return flags), also when the page's
    // document is missing.
    void configurationPages_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<BoxOf>("box");
        QTest::addColumn<QVariantMap>("values");
        // The two flags expected after the call. The test starts each run with redraw off and the
        // return request at the opposite of the expected value.
        QTest::addColumn<bool>("redraw");
        QTest::addColumn<bool>("returnToHub");
        FileManager *s = settings.get();
        // Sets the five settings in one call at the time the page is opened; the rows copy this
        // function, which holds just the pointer to the settings.
        const auto constellations = [s](bool names, int language, bool borders, bool figures, bool drawings) {
            s->ConstellationsNames = names;
            s->ConstellationsLanguage = language;
            s->ConstellationsBorders = borders;
            s->ConstellationsFigures = figures;
            s->ConstellationsDrawings = drawings;
        };
        // Seven values in the order of the parameters. The magnitude limit is a float, as the
        // settings keep it, while the page shows a whole number.
        const auto deepSky = [s](bool shown, bool pictures, bool graphics, bool names, bool brightNames,
                                 bool edsc, float magnitudeLimit) {
            s->ObjetsCielProfond = shown;
            s->DeepSkyPictures = pictures;
            s->DeepSkyGraphics = graphics;
            s->NomsObjetsCielProfond = names;
            s->DeepSkyBrightObjectsNames = brightNames;
            s->UseEDSC = edsc;
            s->MagnitudeLimiteCielProfond = magnitudeLimit;
        };
        // The language counts from 1 and the list of the page from 0, so 1 gives index 0. The row
        // after this one takes language 0, which gives -1, no choice at all.
        QTest::newRow("constellations, language 1") << Opener([constellations](ClassMenusQML &m) {
            constellations(true, 1, false, true, false);
            m.DisplayConstellationsOptions(true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.constellationsPage; })
                                                    << QVariantMap{{"NomsConstel", true},
                                                                   {"currentIndexNomsConst", 0},
                                                                   {"ConstellationOutlines", false},
                                                                   {"FiguresConstellations", true},
                                                                   {"TracesConstellations", false}}
                                                    << true << true;
        QTest::newRow("constellations, language 0")
            << Opener([constellations](ClassMenusQML &m) {
                   constellations(false, 0, true, false, true);
                   m.DisplayConstellationsOptions(false);
               })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.constellationsPage; })
            << QVariantMap{{"currentIndexNomsConst", -1}, {"ConstellationOutlines", true}} << true << false;
        // The limit is cut to a whole number: 12.9 gives 12, not 13.
        QTest::newRow("deep sky, limit 12.9") << Opener([deepSky](ClassMenusQML &m) {
            deepSky(true, false, true, false, true, false, 12.9f);
            m.DisplayDeepSky(false);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.deepSkyPage; })
                                              << QVariantMap{{"affichercp", true},
                                                             {"showgraphics", true},
                                                             {"affichernomscpperm", true},
                                                             {"EDSC", false},
                                                             {"magnitude_limitecp", 12}}
                                              << true << false;
        // Shows that the cut goes towards zero: -0.5 gives 0, where rounding down would give -1.
        QTest::newRow("deep sky, limit -0.5") << Opener([deepSky](ClassMenusQML &m) {
            deepSky(true, true, true, true, true, true, -0.5f);
            m.DisplayDeepSky(true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.deepSkyPage; })
                                              << QVariantMap{{"magnitude_limitecp", 0}} << true << true;
        // On and off alternate from one setting to the next, so two neighbours written to each
        // other's property would be noticed.
        QTest::newRow("grids") << Opener([s](ClassMenusQML &m) {
            s->ShowRaDecGrid = true;
            s->ShowAzAltGrid = false;
            s->ShowCardinalPoints = true;
            s->Equator = false;
            s->Ecliptic = true;
            m.DisplayGrids(true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.gridsPage; })
                               << QVariantMap{{"grille_asc", true},
                                              {"grille_hau", false},
                                              {"cardinal_points", true},
                                              {"equateur", false},
                                              {"ecliptique", true}}
                               << true << true;
        // The two luminosities differ, which tells them apart, and both have an exact binary form
        // for the comparison of float with double.
        QTest::newRow("milky way") << Opener([s](ClassMenusQML &m) {
            s->affichervl = true;
            s->luminositevl = 0.75f;
            s->luminositevoute = 0.5f;
            s->textured = false;
            m.DisplayMilkyWay(false);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.milkyWayPage; })
                                   << QVariantMap{{"affichervl", true},
                                                  {"luminositevl", 0.75},
                                                  {"luminositevoute", 0.5},
                                                  {"textured", false}}
                                   << true << false;
        // The factors for the moon and the sun differ, so a mix-up of the two shows. 0.0625 is a
        // sixteenth and survives the way from float to double unchanged.
        QTest::newRow("sky parameters") << Opener([s](ClassMenusQML &m) {
            s->GradientSky = true;
            s->cielnuageux = false;
            s->facteur_lune = 4;
            s->facteur_soleil = 2;
            s->skyluminosity = 0.0625f;
            m.DisplayLandscapesParameters(true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.planetariumParametersPage; })
                                        << QVariantMap{{"couleurciel", true},
                                                       {"cielnuageux", false},
                                                       {"facteur_lune", 4},
                                                       {"facteur_soleil", 2},
                                                       {"skyluminosity", 0.0625}}
                                        << true << true;
        // One setting feeds two boxes of the page: 0 shows neither, 1 the planet names only, 2 the
        // names and the locations. The value is captured by copy because the loop is long over
        // when the opener runs.
        for (int names : {0, 1, 2})
            QTest::addRow("planets, names %d", names) << Opener([s, names](ClassMenusQML &m) {
                s->PlanetsNames = names;
                s->AfficherOrbites = true;
                s->Atmospheres = false;
                s->CloudShadows = true;
                s->Reflection = false;
                s->BumpMapping = 0.5f;
                s->TessellationElevation = 0.25f;
                s->TexturesHR = false;
                s->WalkOnPlanets = true;
                s->geologic_moon = false;
                m.DisplayPlanets(true, false);
            }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & {
                return m.planetsDisplayPage;
            }) << QVariantMap{{"planetes", names > 0}, {"locations", names > 1}, {"orbites", true},
                              {"relief", 0.5},         {"relief3D", 0.25},       {"Tessellation", true},
                              {"walk", true}} << true << false;
        // The four Gaia settings are on, but the folder passed does not exist, so just sky2000 is
        // expected to be shown as present.
        QTest::newRow("star catalogues without the second Gaia part") << Opener([s](ClassMenusQML &m) {
            s->GaiaPartie1 = s->GaiaPartie2 = s->GaiaPart3 = s->GaiaPart3Cache = true;
            m.DisplayCatalogsStars("/nonexistent", true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.starCataloguePage; })
                                                                      << QVariantMap{{"sky2000", true},
                                                                                     {"tycho2", false},
                                                                                     {"ucac4", false},
                                                                                     {"ucac4_cache", false},
                                                                                     {"gaia_part2", false}}
                                                                      << true << true;
        // The call takes no argument for the return, yet the request must be raised: the test
        // clears it beforehand because this row expects true. No redraw is asked for.
        QTest::newRow("fonts page from the menu")
            << Opener([](ClassMenusQML &m) { m.DisplayFontsOptions(); })
            << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.fontsPage; }) << QVariantMap{} << false
            << true;
        // Maps the number of the font to the entry of the page's list: 1 and 2 share entry 1, 3
        // and 5 share entry 0, 4 gives 2, and 0 has no entry. The lambda renames font in its
        // capture because a structured binding cannot be captured directly before C++20.
        for (const auto &[font, index] :
             std::vector<std::pair<int, int>>{{0, -1}, {1, 1}, {2, 1}, {3, 0}, {4, 2}, {5, 0}})
            QTest::addRow("font sizes, font %d", font)
                << Opener([font = font](ClassMenusQML &m) {
                       m.DisplayFontsOptions2("const color", font, 14, "#ff8000");
                   })
                << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.fontSizesPage; })
                << QVariantMap{{"commande", QString("const color")},
                               {"currentFont", index},
                               {"currentSizeFont", 14},
                               {"currentColorFont", QString("#ff8000")}}
                << false << false;
        // The four markers of the text are filled in order. The expected result is spelled out in
        // full, so it holds for one platform and one state of the program and has to follow when
        // they change.
        QTest::newRow("about") << Opener([](ClassMenusQML &m) { m.DisplayAboutOptions("%1|%2|%3|%4", true); })
                               << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.aboutPage; })
                               << QVariantMap{{"ap", QString("Linux 64 bits|3.0.316|5350|2026-11-26")}}
                               << true << true;
        // Index 43 is the place of this driver in the sorted list, which telescopeDrivers checks
        // from the other side.
        QTest::newRow("telescopes, simulator") << Opener([s](ClassMenusQML &m) {
            s->IndiTelescopeModel = "Telescope Simulator";
            s->IndiTelescopePort = 7624;
            s->Ascom = true;
            m.DisplayTelescopesOptions(false);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.telescopePage; })
                                               << QVariantMap{{"currentIndexTelescope", 43},
                                                              {"currentTelescopePort", 7624},
                                                              {"ascom", true},
                                                              {"telescopes", true}}
                                               << true << false;
        // A model missing from the list shows the first entry instead of none.
        QTest::newRow("telescopes, unknown model") << Opener([s](ClassMenusQML &m) {
            s->IndiTelescopeModel = "Homemade";
            s->IndiTelescopePort = 7624;
            s->Ascom = false;
            m.DisplayTelescopesOptions(true);
        }) << BoxOf([](ClassMenusQML &m) -> QmlBoxSlot & { return m.telescopePage; })
                                                   << QVariantMap{{"currentIndexTelescope", 0}} << true
                                                   << true;
    }
    void configurationPages()
    {
        QFETCH(Opener, open);
        QFETCH(BoxOf, box);
        QFETCH(QVariantMap, values);
        QFETCH(bool, redraw);
        QFETCH(bool, returnToHub);
        m->redrawRequest = false;
        // The opposite of the expected value, so the check can pass only when the opener writes
        // the request itself.
        m->returnToConfigurationHub = !returnToHub;
        m->returnToFontsPage = true;
        open(*m);
        // The pages here share one bridge, so a value left by the page before is still readable; a
        // row proves most where its values differ from those of its neighbours.
        QObject *page = m->anchorConfiguration;
        // A value the bridge does not carry is what the page's check box of that property shows, or,
        // for a property with no check box of its name, the page's value in "pageSettings".
        const auto shown = [&](const QString &name) -> QVariant {
            const QByteArray property = name.toLatin1();
            // A declared property decides at once. Without one the check box named after it is
            // searched in the open window, and the page settings are the last resort.
            if (page->metaObject()->indexOfProperty(property.constData()) >= 0)
                return page->property(property.constData());
            QQuickItem *checkBox = quickitems::itemById(box(*m).window, qPrintable("checkBox_" + name));
            return checkBox ? checkBox->property("checked") : m->pageSettings->value(name);
        };
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(sameValue(shown(it.key()), it.value()),
                     qPrintable(QString("%1 = %2, expected %3")
                                    .arg(it.key(), shown(it.key()).toString(), it.value().toString())));
        QCOMPARE(page->property("select").toInt(), -1);
        QCOMPARE(m->redrawRequest, redraw);
        QCOMPARE(m->returnToConfigurationHub, returnToHub);
        // Compares the flag in the list of boxes, which is the one the movements and CloseAll go
        // by.
        QVERIFY(shownFlagOf(*m, box(*m)));
        // The font sizes page brings the fonts page back, the fonts page drops that; the others leave it.
        QCOMPARE(m->returnToFontsPage, &box(*m) != &m->fontsPage);
        m->CloseAll();
    }

    // The telescope page's drivers, sorted by character code: the iOptron names come last.
    void telescopeDrivers()
    {
        // A model whose name starts with a small letter, which sorts behind the capitals, so it
        // must be found at the very end of the list.
        settings->IndiTelescopeModel = "iOptron v3";
        settings->IndiTelescopePort = 1;
        settings->Ascom = false;
        m->DisplayTelescopesOptions(false);
        const QStringList drivers = m->anchorConfiguration->property("telescopes_list").toStringList();
        QCOMPARE(drivers.size(), 61);
        QCOMPARE(drivers.first(), QString("Argo Navis"));
        QCOMPARE(drivers.last(), QString("iOptron v3"));
        QCOMPARE(drivers.at(43), QString("Telescope Simulator"));
        // The list has 61 entries, so the last one has index 60.
        QCOMPARE(m->anchorConfiguration->property("currentIndexTelescope").toInt(), 60);
        // Plain comparison of the strings, with no regard to language or case; a list sorted
        // without regard to case would fail here.
        QVERIFY(std::is_sorted(drivers.begin(), drivers.end()));
        m->CloseAll();
    }

    // Lists and their current choice: the last definition of the chosen name wins; the modules page
    // leaves out test modules and marks the installed ones; the comets page starts with no element.
    void listPages()
    {
        // "Realistic" is defined twice, at 0 and at 2, each time with another preview, so the
        // index tells which definition was taken.
        std::vector<DefEtoilesDef> pictures(3);
        pictures[0] = {"Realistic", "a.png", "pa.png"};
        pictures[1] = {"Diffuse", "b.png", "pb.png"};
        pictures[2] = {"Realistic", "c.png", "pc.png"};
        FileManager &s = *settings;
        s.MagnitudeLimiteEtoiles = 6.5f;
        s.Magnitude0 = 1.0f;
        s.ContrasteEtoiles = 1.0f;
        s.ContrasteCouleursEtoiles = 0.5f;
        s.StarsNames = true;
        // The language counts from 1 and the list from 0, which gives index 1 below.
        s.StarsNamesLanguage = 2;
        s.EtoilesDef = pictures;
        s.StarPicture = "Realistic";
        m->DisplayStarsOptions("/data", true);
        // The pages of this test write to the same bridge, so the pointer stays good through the
        // whole function.
        QObject *page = m->anchorConfiguration;
        QCOMPARE(page->property("magnitude_limite").toString(), QString("6.5"));
        QCOMPARE(page->property("etoiles_contraste").toDouble(), 0.5);
        QCOMPARE(page->property("currentIndexNomsEtoiles").toInt(), 1);
        QCOMPARE(page->property("liste_images_etoiles").toStringList(),
                 (QStringList{"pa.png", "pb.png", "pc.png"}));
        // The later of the two definitions is chosen, index 2, although the list shows both
        // previews.
        QCOMPARE(page->property("liste_images_index_etoiles").toInt(), 2);
        // A name without a definition must give -1 and must not leave the 2 of the call before.
        s.StarPicture = "Gone";
        m->DisplayStarsOptions("/data", true);
        QCOMPARE(page->property("liste_images_index_etoiles").toInt(), -1);

        std::vector<DefPaysagesDef> landscapes(2);
        landscapes[0].name = "Mountains";
        landscapes[0].preview = "m.jpg";
        landscapes[1].name = "Sea";
        landscapes[1].preview = "s.jpg";
        s.Landscape = true;
        s.LandscapeElevation = 2.0f;
        s.LandscapeOrientation = 90.0f;
        s.LandscapeTransparency = 0.5f;
        s.auto_landscape_transparency = false;
        s.PaysagesDef = landscapes;
        // The choice is made by the name of the landscape, while the list handed to the page holds
        // the previews; both use the same order, so "Sea" is index 1.
        s.LandscapePath = "Sea";
        m->DisplayLandscapes("/data", false);
        QCOMPARE(page->property("liste_paysages").toStringList(), (QStringList{"m.jpg", "s.jpg"}));
        QCOMPARE(page->property("liste_index_paysages").toInt(), 1);
        QCOMPARE(m->pageSettings->value("orientation").toDouble(), 90.0);

        // Three modules: "a" is not installed, "t" is a test module and "c" is installed. With "t"
        // left out the two lists have two entries, and their positions must still match: "a" with
        // N, "c" with Y.
        std::vector<DefVersions> catalogue(3), installed(1);
        catalogue[0].name = "a";
        catalogue[0].optional = true;
        catalogue[1].name = "t";
        catalogue[1].optional = catalogue[1].test = true;
        catalogue[2].name = "c";
        catalogue[2].optional = true;
        installed[0].name = "c";
        m->DisplayModulesOptions(catalogue, installed, true);
        QCOMPARE(page->property("liste_modules").toStringList(), (QStringList{"a", "c"}));
        QCOMPARE(page->property("liste_modules_actives").toStringList(), (QStringList{"N", "Y"}));
        QVERIFY(m->modulesPage.shown);

        std::vector<DefComets> comets(2);
        comets[0].name = "1P/Halley";
        comets[1].name = "2P/Encke";
        // A choice left from an earlier visit; opening the page must set it back to -1.
        page->setProperty("element", 3);
        s.calculer_cometes = true;
        s.afficher_cometes = false;
        s.Cometes = comets;
        // The selection is a list of names and is shown beside the full list, so one comet of the
        // two is enough to tell them apart.
        s.ListeCometes = {"2P/Encke"};
        m->DisplayComets(true);
        QCOMPARE(page->property("liste_cometes").toStringList(), (QStringList{"1P/Halley", "2P/Encke"}));
        QCOMPARE(page->property("liste_selection_cometes").toStringList(), QStringList{"2P/Encke"});
        QCOMPARE(page->property("element").toInt(), -1);
        QCOMPARE(page->property("remove_element").toInt(), -1);
        QCOMPARE(m->pageSettings->value("calculer_cometes").toBool(), true);
        QCOMPARE(m->pageSettings->value("afficher_cometes").toBool(), false);

        s.VirtualRealityPlanetarium = false;
        s.VirtualRealitySolarSystem = true;
        s.AndroidHighTextures = false;
        s.CastShadows = false;
        s.ShowFPS = true;
        s.fps_limit = 60;
        s.VSync = true;
        // The words of the settings become places in the page's lists: "TripleBuffer" gives index
        // 3 and the multisampling "4" gives index 2. The limit of 60 frames is shown as text.
        s.Buffer = "TripleBuffer";
        s.Multisampling = "4";
        s.OpenGLVersion = "auto";
        s.screen_luminosity = 1.75f;
        m->Display3DOptions(true, false);
        QCOMPARE(page->property("screen_luminosity").toDouble(), 1.75);
        QCOMPARE(page->property("currentIndexBuffer").toInt(), 3);
        QCOMPARE(page->property("currentIndexMultisampling").toInt(), 2);
        QCOMPARE(page->property("fps_limit").toString(), QString("60"));
        QCOMPARE(m->pageSettings->value("RV_SS").toBool(), true);
        m->CloseAll();
    }

    // The video page needs the virtual-reality planetarium: No leaves everything as it was; Yes turns
    // it on and the gradient and cloudy skies off before the page opens.
    void videoPage()
    {
        // Replaces the question box for this test and keeps the former function, which is put back
        // at the end.
        const MessageBoxFunction previous = SetMessageBoxFunction(answerQuestion);
        FileManager &s = *settings;
        s.VirtualRealityPlanetarium = false;
        s.GradientSky = s.cielnuageux = true;
        s.invert_camera = false;
        s.CameraFov = 60.0f;
        s.camera_luminosity = 0.8f;
        s.camera_azim_correction = 5.0f;
        // References and not copies, so the checks below read the settings as they are after each
        // call.
        const bool &vr = s.VirtualRealityPlanetarium, &gradient = s.GradientSky, &cloudy = s.cielnuageux;
        questionAnswer = No;
        questionsAsked = 0;
        m->redrawRequest = false;
        m->videoPage.shown = false;
        m->DisplayVideoMode(true, true);
        QCOMPARE(questionsAsked, 1);
        // After a No the three settings must be exactly as they were set above.
        QVERIFY(!vr && gradient && cloudy);
        QVERIFY(!m->videoPage.shown);
        QVERIFY(!m->redrawRequest);

        questionAnswer = Yes;
        m->DisplayVideoMode(true, true);
        // The answer No was not remembered: as the planetarium is still off, the second call asks
        // again.
        QCOMPARE(questionsAsked, 2);
        QVERIFY(vr && !gradient && !cloudy);
        QVERIFY(m->videoPage.shown);
        QVERIFY(!m->redrawRequest); // the video page asks for no redraw
        QVERIFY(m->returnToConfigurationHub);
        QCOMPARE(m->pageSettings->value("fov").toDouble(), 60.0);
        QCOMPARE(m->anchorConfiguration->property("activer_camera").toBool(), true);

        // Already on: no question.
        s.invert_camera = true;
        // The planetarium was turned on by the Yes above and stays on, so this call must open the
        // page without raising the count of two.
        s.CameraFov = 50.0f;
        m->DisplayVideoMode(false, false);
        QCOMPARE(questionsAsked, 2);
        QCOMPARE(m->pageSettings->value("invert_camera").toBool(), true);
        SetMessageBoxFunction(previous);
        m->CloseAll();
    }

    // The find box as the search list of the touch menus: no slide, not counted as an opened box.
    void searchList()
    {
        m->boxShown = false;
        // At 0 the speed read afterwards must come from the opening of the search box.
        m->slideVelocity = 0;
        m->ShowSearchMenu({"a"}, true);
        QVERIFY(m->searchBox.window);
        QVERIFY(!m->boxShown);
        QVERIFY(m->searchSimplified);
        QCOMPARE(m->slideVelocity, 20); // the common opener's slide-in only
        // The same box opened in its full form counts as an opened box and clears the simplified
        // mark again.
        m->ShowSearchMenu({"a"}, false);
        QVERIFY(m->boxShown);
        QVERIFY(!m->searchSimplified);
        QCOMPARE(m->slideVelocity, m->slideSpeed);
        m->CloseAll();
    }

    // The loading window: created 200 ms after the request, 340 x 70 near the bottom right corner
    // (reaching 20 pixels beyond the view's right edge); a second request before the window exists
    // starts the 200 ms again and makes one window; a request while it is up reuses it.
    void loadingWindow()
    {
        // The view does not start at the origin, so a position that forgets the offset of the view
        // would fail.
        m->viewX = 100;
        m->viewY = 50;
        m->viewWidth = 1920;
        m->viewHeight = 1080;
        m->ShowLoading(true, false);
        QVERIFY(m->loadingRequested);
        QVERIFY(m->loadingBox.component);
        QVERIFY(!m->loadingBox.window);
        QElapsedTimer clock;
        clock.start();
        // Replaces the pending request, including its value for the details: the window shows
        // false and not the true of the first call.
        m->ShowLoading(false, false);
        QVERIFY(!m->loadingBox.window);
        // 200 ms after the second request (a coarse timer: within 5 %), later on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(m->loadingBox.window, 15000);
        // Measured from just before the second request. A coarse timer of 200 ms may fire 5 %
        // early, at 190, and 5 ms more are left for the measurement.
        QVERIFY2(clock.elapsed() >= 185, qPrintable(QString::number(clock.elapsed())));
        QPointer<QWindow> window = m->loadingBox.window;
        QCOMPARE(window->size(), QSize(340, 70));
        // The left edge is at 1700 and the top at 990. With a width of 340 the window ends at
        // 2040, while the view ends at 2020.
        QCOMPARE(window->position(), QPoint(100 + 1920 - 320, 50 + 1080 - 140));
        QVERIFY(window->isVisible());
        QCOMPARE(m->anchorChargement->property("Details").toBool(), false);
        QCOMPARE(m->anchorChargement->property("Text").toString(), QString());

        // Reused: the same window, moved back to its corner, the values written again.
        window->setPosition(5, 5);
        m->anchorChargement->setProperty("Text", QString("Loading textures"));
        // Position, text and counter are all disturbed, so the checks after the request show that
        // each of them is set back although the window is kept.
        m->loadingTicks = 30;
        m->ShowLoading(true, false);
        QCOMPARE(m->loadingBox.window.data(), window.data());
        QCOMPARE(window->position(), QPoint(100 + 1920 - 320, 50 + 1080 - 140));
        QCOMPARE(m->anchorChargement->property("Details").toBool(), true);
        QCOMPARE(m->anchorChargement->property("Text").toString(), QString());
        QCOMPARE(m->loadingTicks, 0);
        // A request on an existing window must not leave a timer that swaps the window later, so
        // the same pointer is compared again after the delay.
        QVERIFY(testsupport::waitPastPreciseTimers(220)); // past a restarted 200 ms (coarse) timer
        QCOMPARE(m->loadingBox.window.data(), window.data());
        m->DeleteQML(m->loadingBox.window, m->loadingBox.component, m->loadingRequested);
        QTRY_VERIFY(!window);

        // At once when asked so.
        m->ShowLoading(false, true);
        QVERIFY(m->loadingBox.window);
        m->DeleteQML(m->loadingBox.window, m->loadingBox.component, m->loadingRequested);

        // No longer wanted before the timer ran: nothing is created.
        m->ShowLoading(false, false);
        // Takes the wish back directly, without touching the component. The timer and a direct
        // call of the creating function must both respect the flag.
        m->loadingRequested = false;
        QVERIFY(testsupport::waitPastPreciseTimers(220)); // the request's 200 ms (coarse) timer has run
        QVERIFY(!m->loadingBox.window);
        m->CreateChargementWindow();
        QVERIFY(!m->loadingBox.window);
        // The component of the dropped request is still there and is removed here, so that the
        // next test starts with an empty slot.
        m->DeleteQML(m->loadingBox.window, m->loadingBox.component, m->loadingRequested);
    }

    // No loading window while the downloads box is on screen.
    void loadingWindowUnderDownloads()
    {
        m->ShowTelechargements();
        // The downloads window has to be really there and not just requested before the loading
        // window is asked for.
        QTRY_VERIFY_WITH_TIMEOUT(m->downloadsBox.window, 2000);
        m->loadingRequested = false;
        // Even a request for an immediate window is turned down: no flag, no component and no
        // window may remain.
        m->ShowLoading(true, true);
        QVERIFY(!m->loadingRequested);
        QVERIFY(!m->loadingBox.component);
        QVERIFY(!m->loadingBox.window);
        m->CloseTelechargements();
    }

    // The home box: the document by the screen orientation, the "nothing to see" text for an
    // ephemeris text of 20 characters or fewer, the top edge kept on the screen, the window 200 ms
    // later at its stored place and size.
    void presentation_data()
    {
        // The numbers are those of Qt::ScreenOrientation: 1 portrait, 2 landscape, 4 inverted
        // portrait, 8 inverted landscape. The two landscape values choose one document; the
        // others, 0 included, the vertical one.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("ephemeridesLength");
        QTest::addColumn<bool>("ephemeridesFirst");
        QTest::addColumn<int>("posy");
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<int>("top");
        // 20 characters is the longest text that counts as nothing to see, and a top of 10 is
        // raised to the smallest allowed, 40.
        QTest::newRow("landscape, 20 characters") << 2 << "presentation" << 20 << false << 10 << 800 << 40;
        QTest::newRow("inverted landscape, 21 characters")
            << 8 << "presentation" << 21 << true << 200 << 800 << 200;
        // In a view 300 high the top may be at most 250, 50 pixels above the lower edge, so the
        // stored 500 is brought down.
        QTest::newRow("portrait, low view")
            << 1 << "presentation_vertical" << 0 << false << 500 << 300 << 250;
        QTest::newRow("inverted portrait") << 4 << "presentation_vertical" << 100 << true << 40 << 800 << 40;
        // 39 lies just under the smallest top and becomes 40; the row before has exactly 40, which
        // stays.
        QTest::newRow("orientation unknown") << 0 << "presentation_vertical" << 21 << true << 39 << 800 << 40;
    }
    void presentation()
    {
        QFETCH(int, orientation);
        QFETCH(QString, document);
        QFETCH(int, ephemeridesLength);
        QFETCH(bool, ephemeridesFirst);
        QFETCH(int, posy);
        QFETCH(int, viewHeight);
        QFETCH(int, top);
        m->viewHeight = viewHeight;
        m->presentationShown = false;
        m->ShowPresentation("<p>news</p>", QString(ephemeridesLength, QChar('e')), true, 17, 30, posy, 420,
                            260, orientation);
        QVERIFY(m->presentationShown);
        // The bridge gets its values within the request, which is why they can be checked now,
        // while the window follows later.
        QVERIFY(!m->homeBox.window);
        QObject *a = m->anchorPresentation;
        QCOMPARE(a->property("posy").toInt(), top);
        QCOMPARE(a->property("fonts_size").toInt(), 17);
        QCOMPARE(a->property("News").toString(), QString("<h1>News</h1><br><p>news</p><br><br>"));
        QCOMPARE(a->property("AfficherEphemeridesFirst").toBool(), ephemeridesFirst);
        // With 21 characters the text stands under its heading; with 20 the text is dropped and
        // only the other heading is left.
        QCOMPARE(a->property("Ephemerides").toString(),
                 ephemeridesFirst ? QString("<h1>the ephemeris of the day</h1><br><br>%1<br><br>")
                                        .arg(QString(ephemeridesLength, QChar('e')))
                                  : QString("<h1>Nothing to see today</h1><br><br><br>"));
        QCOMPARE(a->property("showPointer").toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(m->homeBox.window, 2000);
        QCOMPARE(m->homeBox.window->property("document").toString(), document);
        // The corrected top is used for the window as well, not the stored one.
        QCOMPARE(m->homeBox.window->geometry(), QRect(30, top, 420, 260));
        QVERIFY(m->homeBox.window->isVisible());
        // A second request replaces the window.
        QPointer<QWindow> first = m->homeBox.window;
        m->ShowPresentation("n", "e", false, 12, 0, 100, 300, 200, orientation);
        // The slot is emptied within the second request, and the old window is destroyed by the
        // event loop before the new one comes.
        QVERIFY(!m->homeBox.window);
        QTRY_VERIFY(!first);
        QTRY_VERIFY_WITH_TIMEOUT(m->homeBox.window, 2000);
        m->CloseAll();
        QVERIFY(!m->presentationShown);
    }

    // The information strip: its place by the strip's state; a second request while the window is
    // pending only moves the future place; the window comes 200 ms later, as wide as the view.
    void informationStrip_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("y");
        // With the strip up its top is 1000 less the target height of 56 and the margin of 10,
        // which gives 934. With the strip down it stands at 970, 30 pixels above the lower edge.
        QTest::newRow("up") << true << 934;
        QTest::newRow("down") << false << 970;
    }
    void informationStrip()
    {
        QFETCH(bool, up);
        QFETCH(int, y);
        m->viewY = 0;
        m->viewHeight = 1000;
        m->stripTargetHeight = 56;
        m->stripBottomMargin = 10;
        m->stripUp = up;
        m->ShowInformationsSups(true, true, "#ffffff", 14);
        // The window is still to come, but the strip already counts as shown and its place is
        // known.
        QVERIFY(m->stripPending);
        QVERIFY(m->stripShown);
        QCOMPARE(m->stripY, y);
        QCOMPARE(m->anchorInformationsSups->property("Trans").toDouble(), 0.9);
        QCOMPARE(m->anchorInformationsSups->property("DeltaY").toInt(), 10);
        // The number changes with a new request. Staying the same proves that the second call
        // joined the pending one.
        const int sequence = m->stripSequence;
        m->stripUp = !up;
        m->ShowInformationsSups(true, true, "#ffffff", 14);
        QCOMPARE(m->stripSequence, sequence);
        // The strip was turned the other way in between, so the place must be that of the other
        // row.
        QCOMPARE(m->stripY, up ? 970 : 934);
        QTRY_VERIFY_WITH_TIMEOUT(m->strip.window, 2000);
        QVERIFY(!m->stripPending);
        // The window takes the place calculated last, not the one of the first request.
        QCOMPARE(m->strip.window->position(), QPoint(m->viewX, m->stripY));
        QCOMPARE(m->strip.window->width(), m->viewWidth);
        QVERIFY(!m->strip.window->isVisible()); // the box movements show it
        QPointer<QWindow> window = m->strip.window;
        m->CloseAll();
        QVERIFY(window); // the strip is not one of the boxes
        // CloseAll leaves the strip alone, so it has to be removed by hand before the next test.
        m->DeleteQML(m->strip.window, m->strip.component, m->stripShown);
        QTRY_VERIFY(!window);
        // init does not reset the state of the strip.
        m->stripUp = false;
    }

    // The touch-device bars against the view's edges, leaving its 80 x 80 bottom right corner free.
    void touchBars_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QString>("document1");
        QTest::addColumn<QRect>("menu1");
        QTest::addColumn<QString>("document2");
        QTest::addColumn<QRect>("menu2");
        // The first bar stands at the right edge: x is 1280 - 80 and it ends 80 above the bottom,
        // 800 - 80 - 340 = 380. The second lies along the bottom and ends 80 before the right
        // edge, 1280 - 80 - 460 = 740.
        QTest::newRow("landscape") << true << QSize(1280, 800) << "menu_android1v"
                                   << QRect(1200, 380, 80, 340) << "menu_android2h"
                                   << QRect(740, 720, 460, 80);
        // The bars change sides: the first lies along the bottom at x 800 - 80 - 340 = 380, the
        // second stands at the right edge with its top at 1280 - 80 - 460 = 740.
        QTest::newRow("portrait") << false << QSize(800, 1280) << "menu_android1h"
                                  << QRect(380, 1200, 340, 80) << "menu_android2v"
                                  << QRect(720, 740, 80, 460);
    }
    void touchBars()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, view);
        QFETCH(QString, document1);
        QFETCH(QRect, menu1);
        QFETCH(QString, document2);
        QFETCH(QRect, menu2);
        m->viewWidth = view.width();
        m->viewHeight = view.height();
        // informationStrip leaves this margin at 10 and init does not reset it, so it is set here
        // for the expected positions.
        m->stripBottomMargin = 0;
        m->returnToConfigurationHub = true;
        // A hint that is still waiting for its timer, to see that opening a menu withdraws it.
        m->ShowTexte("hint", 10, 10);
        m->ShowMenuAndroid1(landscape, true);
        m->ShowMenuAndroid2(landscape, true);
        QVERIFY(!m->textBox.component); // the hint went with the first menu
        QVERIFY(!m->returnToConfigurationHub);
        // The bars are not counted as boxes.
        QVERIFY(!m->boxShown);
        QVERIFY(m->touchMenu1.window && m->touchMenu2.window);
        QCOMPARE(m->touchMenu1.window->property("document").toString(), document1);
        QCOMPARE(m->touchMenu1.window->geometry(), menu1);
        QCOMPARE(m->touchMenu2.window->property("document").toString(), document2);
        QCOMPARE(m->touchMenu2.window->geometry(), menu2);
        QVERIFY(m->compactMenuShown && m->secondaryMenuShown);
        QCOMPARE(m->anchorMenuAndroid->property("modeAnimations").toBool(), false);
        QCOMPARE(m->anchorMenuAndroid->property("nightmode").toBool(), true);
        // Opening the first bar again replaces its window and leaves the second alone.
        QPointer<QWindow> first = m->touchMenu1.window, second = m->touchMenu2.window;
        m->ShowMenuAndroid1(landscape, false);
        QTRY_VERIFY(!first);
        QCOMPARE(m->touchMenu2.window.data(), second.data());
        m->CloseAndroidMenus();
        QVERIFY(!m->touchMenu1.window && !m->touchMenu2.window);
        QVERIFY(!m->compactMenuShown && !m->secondaryMenuShown);
        // The timer of the hint runs out after the menus were opened and closed; it must not bring
        // the bubble back.
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // the hint's timer finds its request gone
        QVERIFY(!m->textBox.window);
    }

    // The full touch menu: icon size from the larger of the box height and the view width, columns
    // filling 90 % of the view's width, centred on the view.
    void fullTouchMenuGeometry_data()
    {
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("dim");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("impossible");
        // The larger side, 1000, gives icons of 66. With a gap of 35 a column takes 101 pixels, so
        // 900 pixels hold 8 of them: 8 x 101 + 20 = 828. The height is two rows, 2 x 101 + 20 =
        // 222.
        QTest::newRow("1000 x 700") << 1000 << 700 << 66 << QSize(828, 222) << false;
        // Here the height of the box, 1500, sets the icon size of 100. 90 % of 600 is 540, which
        // holds four columns of 135: 4 x 135 + 20 = 560.
        QTest::newRow("tall box") << 600 << 1500 << 100 << QSize(560, 695) << false;
        // No column fits: the menu is one column of 40 + 35 pixels wide all the same.
        QTest::newRow("tiny") << 10 << 10 << 40 << QSize(75 + 20, 23 * 75 + 20) << true;
    }
    void fullTouchMenuGeometry()
    {
        QFETCH(int, viewWidth);
        QFETCH(int, boxHeight);
        QFETCH(int, dim);
        QFETCH(QSize, size);
        QFETCH(bool, impossible);
        // The four offsets all differ from 0 and from each other, so one that is left out or
        // swapped changes the position.
        const auto g = ClassMenusQML::FullTouchMenuGeometry(20, 30, viewWidth, boxHeight, 40, 5);
        QCOMPARE(g.dim, dim);
        QCOMPARE(g.size, size);
        QCOMPARE(g.impossible, impossible);
        // For the first row x is 500 + 20 - 414 = 106 and y is 350 + 40 + 30 - 5 - 111 = 304.
        QCOMPARE(g.position, QPoint(viewWidth / 2 + 20 - size.width() / 2,
                                    boxHeight / 2 + 40 + 30 - 5 - size.height() / 2));
    }
    void fullTouchMenu()
    {
        m->viewX = 0;
        m->viewY = 0;
        m->viewWidth = 1000;
        m->boxHeight = 700;
        m->boxTop = 0;
        // init does not set this offset. With all offsets at 0 the menu is centred plainly: 500 -
        // 414 = 86 and 350 - 111 = 239.
        m->boxTopOffset = 0;
        m->ShowMenuAndroid(true, false, true);
        QVERIFY(m->touchMenuFull.window);
        QCOMPARE(m->touchMenuFull.window->property("document").toString(), QString("menu_android"));
        QCOMPARE(m->touchMenuFull.window->geometry(), QRect(86, 239, 828, 222));
        QCOMPARE(m->anchorMenuAndroid->property("dim").toInt(), 66);
        QCOMPARE(m->anchorMenuAndroid->property("modeplanetarium").toBool(), true);
        QVERIFY(m->fullMenuShown);
        m->CloseAll();
        // Unlike the two touch bars, which have a closing call of their own, the full menu is
        // expected to go with CloseAll.
        QVERIFY(!m->touchMenuFull.window);
        QVERIFY(!m->fullMenuShown);
    }

    void contentStrategies()
    {
        // The two classes give the address alone; the requests below check that the choice between
        // them is made by the type.
        QCOMPARE(WebViewContentStrategy().GetQmlUrl(), QString("qrc:///qml/informations_webview.qml"));
        QCOMPARE(StandardContentStrategy().GetQmlUrl(), QString("qrc:///qml/informations.qml"));
        // Gives an empty text when no box is open, so a failed opening shows as a wrong name and
        // not as a crash.
        const auto opened = [this] {
            return m->informationBox.window ? m->informationBox.window->property("document").toString()
                                            : QString();
        };
        m->ShowInformationBox("x", false, 1, false, 12, 400);
        QCOMPARE(opened(), QString("informations_webview"));
        // Type 1 alone asks for the web view here. 0, 2 and the far value 255 all fall back to the
        // plain document, each call replacing the box of the one before.
        for (int type : {0, 2, 255}) {
            m->ShowInformationBox("x", false, type, false, 12, 400);
            QCOMPARE(opened(), QString("informations"));
        }
    }
};

// Creates the application object the windows need before it runs the tests. The generated code
// included after it is required because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestBoxOpener)
#include "test_box_opener.moc"
