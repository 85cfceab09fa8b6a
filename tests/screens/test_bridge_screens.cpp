// The bridge objects as a screen sees them: the screen manager binds each one
// under its context property on the view engine's root context and registers
// the classes in the module "MyLib" 1.0; a Qt Quick window reads a property
// through a binding, assigns it and calls a setter, with no QML warning.
#include "BridgeTables.h"
#include "ScreensFixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace
{

using namespace screentest;

} // namespace

// One fixture, with its engine and screen manager, serves the whole run, so the bridges keep the
// values written by earlier rows; a test must not count on start values there.
class TestBridgeScreens : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;

    // Creates a window from QML text; fails the test on a component error.
    std::unique_ptr<QObject> create(const QByteArray &qml)
    {
        // Built on the fixture's engine, so the text can use the context properties and the
        // registered module without further setup.
        QQmlComponent component(fixture.engine.get());
        // The URL only gives the text a name for error messages and a base for relative paths; the
        // QML comes from the byte array, not from that address.
        component.setData(qml, QUrl(QStringLiteral("qrc:///qml/bridge_check.qml")));
        // create() hands the root object to the caller, so it lives on after the component goes
        // out of scope. On an error it is null, and the caller has to check that.
        std::unique_ptr<QObject> root(component.create());
        if (!root)
            qWarning().noquote() << component.errorString();
        return root;
    }

  private slots:
    void initTestCase() { QVERIFY(fixture.start()); }
    void cleanupTestCase() { fixture.stop(); }
    // Qt Test calls init() and cleanup() around every data row, so a warning is charged to the row
    // that caused it and not to the next one.
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // Every bridge the manager made is bound under the context property of its table; AnchorPack is not made.
    void contextProperties()
    {
        QString error;
        const QHash<QString, bridgetables::Table> tables = bridgetables::readTables(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QList<QObject *> bridges = fixture.manager->Bridges();
        // Twenty tables less AnchorPack, whose context is "-" and which the manager does not make.
        QCOMPARE(bridges.size(), 19);
        QStringList made;
        for (QObject *bridge : bridges) {
            const QString className = QString::fromLatin1(bridge->metaObject()->className());
            made << className;
            QVERIFY2(tables.contains(className), qPrintable(className));
            // On a const hash this operator returns a default table for a missing key, so the
            // contains() check above is what reports an unknown class.
            const QString name = tables[className].context;
            QVERIFY2(name != "-", qPrintable(className));
            // Compares pointers: the screens must reach the very object the program writes to, not
            // another instance of the same class.
            QCOMPARE(fixture.engine->rootContext()->contextProperty(name).value<QObject *>(), bridge);
            // No QObject parent deletes a bridge, so its lifetime depends on its holder alone.
            QCOMPARE(bridge->parent(), nullptr);
        }
        QVERIFY(!made.contains("AnchorPack"));
        // The root context gives an invalid QVariant for a name that was never set.
        QVERIFY(!fixture.engine->rootContext()->contextProperty("anchorpack").isValid());
        // The manager's own members must point at the same objects as the context properties, or
        // the program would write to one bridge while the screens read another.
        QCOMPARE(fixture.manager->anchorConfiguration,
                 fixture.engine->rootContext()->contextProperty("anchor").value<QObject *>());
        QCOMPARE(fixture.manager->anchorTelechargements,
                 fixture.engine->rootContext()->contextProperty("anchormodules").value<QObject *>());
        QCOMPARE(fixture.manager->anchorTelescopeIndi,
                 fixture.engine->rootContext()->contextProperty("anchortelescope").value<QObject *>());
    }

    // A screen binds a property (it follows the program's writes), assigns it and posts through a setter.
    void readWriteThroughTheName_data()
    {
        // Each row carries three values in the order they are applied, and neighbours differ: 6.5,
        // 7.25, 8.5 in the first row, true, false, true for a flag. A step that did nothing would
        // leave the previous value and fail.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("programValue");
        // This is QML source pasted into the window's text, so a string needs its own quotes ('a')
        // while numbers and true or false stand bare; the next column holds the same value as C++
        // reads it back.
        QTest::addColumn<QString>("assigned"); // QML literal the screen assigns
        QTest::addColumn<QVariant>("assignedValue");
        QTest::addColumn<QString>("setter"); // setter the screen calls with the literal below
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QVariant>("postedValue");
        QTest::newRow("anchor") << "anchor"
                                << "magnitude_limite" << QVariant(6.5) << "7.25" << QVariant(7.25)
                                << "checkPost_slider_magnitude_limite"
                                << "8.5" << QVariant(8.5);
        // A second row for the same context; together with it, the twenty rows reach all nineteen
        // context properties.
        QTest::newRow("anchor scale_box")
            << "anchor"
            << "scale_box" << QVariant(1.5) << "0.75" << QVariant(0.75) << "checkPost_slider_scale_box"
            << "1.25" << QVariant(1.25);
        QTest::newRow("anchorobservation")
            << "anchorobservation"
            << "pos_lat" << QVariant(48.5) << "-33.5" << QVariant(-33.5) << "checkPost_current_lat"
            << "12.25" << QVariant(12.25);
        QTest::newRow("anchoroculaires") << "anchoroculaires"
                                         << "Coef" << QVariant(0.75) << "1.5" << QVariant(1.5) << "setC"
                                         << "0.5" << QVariant(0.5);
        QTest::newRow("anchormodules")
            << "anchormodules"
            << "text" << QVariant("Downloading") << "'a'" << QVariant("a") << "checkPost"
            << "'b'" << QVariant("b");
        QTest::newRow("anchorinformations")
            << "anchorinformations"
            << "situation" << QVariant("<p>M31</p>") << "'x'" << QVariant("x") << "checkPost_situation"
            << "'y'" << QVariant("y");
        QTest::newRow("anchorselection")
            << "anchorselection"
            << "search" << QVariant("vega") << "'m31'" << QVariant("m31") << "checkPost_Search"
            << "'ngc 224'" << QVariant("ngc 224");
        QTest::newRow("anchorpresentation")
            << "anchorpresentation"
            << "Selection" << QVariant("quit") << "'back'" << QVariant("back") << "checkSelection"
            << "'tonight'" << QVariant("tonight");
        QTest::newRow("anchorinformationssups")
            << "anchorinformationssups"
            << "JJ" << QVariant(2.5) << "3.5" << QVariant(3.5) << "checkPost_JJ"
            << "4.5" << QVariant(4.5);
        QTest::newRow("anchoraide") << "anchoraide"
                                    << "texte" << QVariant("help") << "'a'" << QVariant("a") << "checkPost"
                                    << "'b'" << QVariant("b");
        QTest::newRow("anchorephemerides")
            << "anchorephemerides"
            << "currentIndexMois" << QVariant(4) << "5" << QVariant(5) << "checkPost_current_index_mois"
            << "11" << QVariant(11);
        QTest::newRow("anchorephemeridesresults")
            << "anchorephemeridesresults"
            << "element" << QVariant("line") << "'a'" << QVariant("a") << "checkPost_select_Element"
            << "'b'" << QVariant("b");
        QTest::newRow("anchorboite") << "anchorboite"
                                     << "titre" << QVariant("Lesson") << "'a'" << QVariant("a")
                                     << "checkPost_titre"
                                     << "'b'" << QVariant("b");
        QTest::newRow("anchorleverscouchers")
            << "anchorleverscouchers"
            << "moonphase" << QVariant("moon3") << "'moon4'" << QVariant("moon4") << "checkPost_moonphase"
            << "'moon5'" << QVariant("moon5");
        QTest::newRow("anchortelescope")
            << "anchortelescope"
            << "speed" << QVariant(2.0) << "3" << QVariant(3.0) << "checkPost_slider_speed"
            << "1" << QVariant(1.0);
        QTest::newRow("anchormenuandroid")
            << "anchormenuandroid"
            << "nightmode" << QVariant(true) << "false" << QVariant(false) << "checkPost_nightmode"
            << "true" << QVariant(true);
        QTest::newRow("anchortexte") << "anchortexte"
                                     << "text" << QVariant("hint") << "'a'" << QVariant("a") << "checkPost"
                                     << "'b'" << QVariant("b");
        QTest::newRow("anchornews2") << "anchornews2"
                                     << "width" << QVariant(300) << "320" << QVariant(320)
                                     << "checkPost_width"
                                     << "340" << QVariant(340);
        QTest::newRow("anchorchargement")
            << "anchorchargement"
            << "Details" << QVariant(true) << "false" << QVariant(false) << "checkDetails"
            << "true" << QVariant(true);
        QTest::newRow("anchorlogo") << "anchorlogo"
                                    << "Text" << QVariant("Loading...") << "'a'" << QVariant("a")
                                    << "checkPost"
                                    << "'b'" << QVariant("b");
    }
    void readWriteThroughTheName()
    {
        QFETCH(QString, context);
        QFETCH(QString, property);
        QFETCH(QVariant, programValue);
        QFETCH(QString, assigned);
        QFETCH(QVariant, assignedValue);
        QFETCH(QString, setter);
        QFETCH(QString, posted);
        QFETCH(QVariant, postedValue);
        // Fetched from the root context, the same way the QML text finds it, so program and window
        // work on one object.
        QObject *bridge = fixture.engine->rootContext()->contextProperty(context).value<QObject *>();
        QVERIFY(bridge);
        const QByteArray name = property.toLatin1();
        // %1 is the context, %2 the property, %3 the assigned literal, %4 the setter and %5 the
        // posted literal. The first row gives "anchor.magnitude_limite = 7.25" in assign() and
        // "anchor.checkPost_slider_magnitude_limite(8.5)" in post().
        const QString qml = QStringLiteral(R"(
import QtQuick
import QtQuick.Window
import MyLib 1.0
Window {
    width: 160; height: 90; visible: true
    property var seen: %1.%2
    function assign() { %1.%2 = %3 }
    function post() { %1.%4(%5) }
}
)")
                                .arg(context, property, assigned, setter, posted);
        const std::unique_ptr<QObject> window = create(qml.toUtf8());
        QVERIFY(window);
        // Waits until the window is on screen, so the steps below run against a live window.
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(window.get())));

        // The program writes by name: the binding follows.
        QVERIFY(bridge->setProperty(name, programValue));
        // Compared as text because a QML var may hold a number in another type than the C++ value;
        // 2.0 and 2 both read "2".
        QCOMPARE(window->property("seen").toString(), programValue.toString());

        // The screen assigns the property and posts through a setter; the program reads both by name.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "assign"));
        QVariant read = bridge->property(name);
        // The property may be stored in another numeric type than the expected value, so what was
        // read is converted to the expected type before comparing.
        QVERIFY(read.convert(assignedValue.metaType()));
        QCOMPARE(read, assignedValue);
        QVERIFY(QMetaObject::invokeMethod(window.get(), "post"));
        read = bridge->property(name);
        QVERIFY(read.convert(postedValue.metaType()));
        QCOMPARE(read, postedValue);
        // `seen` must still follow after assign(): that function writes the bridge's property, not
        // `seen`, so the binding made at creation stays in place.
        QCOMPARE(window->property("seen").toString(), postedValue.toString());
    }

    // The warning check sees what it is there for: a name no bridge has, a method no bridge declares.
    void warningsAreSeen()
    {
        const std::unique_ptr<QObject> window = create(R"(
import QtQuick
Item {
    property var a: anchorundeclared.Coef
    function call() { anchor.checkPost_undeclared(1) }
}
)");
        // An undeclared name in a binding fails only when the binding is evaluated: the object is
        // still created and the engine reports a ReferenceError as a warning.
        QVERIFY(window);
        // Runs the call of the undeclared method, which raises the TypeError; creating the object
        // alone would produce only the first of the two warnings.
        QMetaObject::invokeMethod(window.get(), "call");
        const QString seen = qmlWarnings().join('\n');
        QVERIFY2(seen.contains("ReferenceError") && seen.contains("TypeError"), qPrintable(seen));
        // Without this the two provoked warnings would still be listed when cleanup() runs, and
        // its check would fail the test.
        qmlWarnings().clear();
    }

    // The module "MyLib" 1.0 offers the 19 classes the manager registers, and not AnchorPack.
    void moduleTypes()
    {
        for (QObject *bridge : fixture.manager->Bridges()) {
            const QString className = QString::fromLatin1(bridge->metaObject()->className());
            // QML makes a new instance here, separate from the manager's bridge, which shows that
            // the class is registered as a creatable type under its C++ name.
            const std::unique_ptr<QObject> made =
                create(QStringLiteral("import MyLib 1.0\n%1 {}\n").arg(className).toUtf8());
            QVERIFY2(made, qPrintable(className));
            QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
        }
        // An instance made directly in C++ serves as the measure, so the check stays right when
        // the class's start value changes.
        AnchorTelechargements reference;
        const std::unique_ptr<QObject> downloads = create("import MyLib 1.0\nAnchorTelechargements {}\n");
        QCOMPARE(downloads->property("Coef"), reference.property("Coef")); // the class's own start values

        QQmlComponent pack(fixture.engine.get());
        pack.setData("import MyLib 1.0\nAnchorPack {}\n", QUrl(QStringLiteral("qrc:///qml/pack_check.qml")));
        // Text given to setData() is compiled at once, so the unknown type already shows as an
        // error and create() is not needed.
        QVERIFY(pack.isError());
    }
};

// The tests open real Qt Quick windows, which need a GUI application object; the guiless main of
// the class tests would not do.
QTEST_MAIN(TestBridgeScreens)
#include "test_bridge_screens.moc"
