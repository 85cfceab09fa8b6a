// The settings screens (the configuration hubs and the sky pages) loaded from
// the resources into real windows under the test's own X display, with the
// program's bridge objects bound as the screen manager binds them, and driven
// with mouse and key events at the controls' places on the screen.
#include "ScreensFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{

using namespace screentest;

// The documents and the minimum height of their scrolled content.
struct Screen {
    // Name of the document, passed to open() and also used for the row names and the picture
    // files.
    const char *name;
    // The scrolled content is as high as the window or this, whichever is more: 400 in a window of
    // 800 gives 800, 919 gives 919.
    int minimumContent;
};
// load(), fadeIn() and backArrow() make their rows from this table, so a page added here is
// covered by all three. A name that begins with "configuration2" is treated as a hub, with other
// expected margins and another reaction to a changed height.
const Screen screens[] = {
    {"configuration2", 1600},
    {"configuration2_mobiles", 1600},
    {"configuration_constellations", 400},
    {"configuration_etoiles", 1000},
    {"configuration_cielprofond", 1100},
    {"configuration_planetarium_parametres", 600},
    {"configuration_fonts_sizes", 550},
    {"configuration_telescopes", 919},
};

// The height put into the bridge unless a test asks for another, and the one load() goes back to
// before it takes its pictures.
const int windowHeight = 800;

} // namespace

// The tests share a pattern: open() writes a known state into the bridge and the page settings and
// creates the window, the test sends real mouse or key events, and then reads back what arrived in
// the bridge or in "pageSettings". Signal spies count the posts, because a value that is right may
// still have been posted twice.
class TestConfigScreens : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;
    // The bridge object, valid from initTestCase() on and shared by all the tests. open() resets a
    // few of its properties and no others, so a test that reads another one, such as "mouse", sets
    // it first.
    QObject *anchor = nullptr;
    QTemporaryDir dataDir; // stands for the program's data directory (star previews)

    // Opens a document the way the screen manager does: the layout properties
    // go into the bridge and the page's values where the manager puts them, then
    // the window is created and shown. Fails (null) on a component error.
    std::unique_ptr<QQuickWindow> open(const QString &name, const QVariantMap &values = {},
                                       int height = windowHeight)
    {
        // -1 is no entry's code, whereas 0 is the code of "Constellations". A code read after a
        // click can therefore only come from that click.
        anchor->setProperty("select", -1);
        anchor->setProperty("init", false);
        // Otherwise a hub would open at the scroll offset that an earlier hub reported.
        // hubScrollMemory() passes its own offset in "values", which are written after this.
        anchor->setProperty("current_posy_configuration", 0);
        anchor->setProperty("Planetarium", true);
        ScreensFixture::putLayout(anchor, height, values, fixture.manager->pageSettings);
        return fixture.open(name, name.startsWith("configuration2") ? 300 : 400);
    }

    // The element of the document with that id, or, for the parts of the shared page frame and
    // the sections' title bars and boxes, the element known by that name.
    static QQuickItem *item(QQuickWindow *window, const char *id) { return quickitems::itemById(window, id); }

    // The visible texts of the document that are wanted, top to bottom.
    static QList<QQuickItem *> visibleTexts(QQuickWindow *window,
                                            const std::function<bool(QQuickItem *)> &wanted)
    {
        // Walks the tree of items depth first and collects the matches, then orders them by their
        // place on the screen, because the order in the tree need not be the order seen.
        QList<QQuickItem *> found;
        // Held in a std::function so that the lambda can call itself by name.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
            for (QQuickItem *child : parent->childItems()) {
                // An invisible item is skipped with everything below it, which is how the entries
                // of a hidden section stay out of the result.
                if (!child->isVisible())
                    continue;
                // The C++ classes of these items are not in Qt's public headers, so they are told
                // by class name. Only the beginning is compared, as types extended in QML carry a
                // suffix; text inputs match it as well, and the caller's filter has to sort them
                // out.
                if (QString(child->metaObject()->className()).startsWith("QQuickText") && wanted(child))
                    found << child;
                walk(child);
            }
        };
        walk(window->contentItem());
        // Sorted by the height in the scene, since the items have different parents and their own
        // y values cannot be compared. The sort is stable, so texts at the same height keep their
        // order in the tree.
        std::stable_sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }

    // The visible row of a hub list whose label is the text (the n-th such row, top to bottom).
    static QQuickItem *hubRow(QQuickWindow *window, const QString &label, int occurrence)
    {
        // The whole label must match. "Stars" stands in two sections, so occurrence 0 is the one
        // in the sky section and 1 the one among the catalogues.
        const QList<QQuickItem *> found = visibleTexts(
            window, [&](QQuickItem *text) { return text->property("text").toString() == label; });
        // Gives the item that holds the text, which is the row to click, or null when there are
        // not that many matches. hubCodes() uses the null to check that an entry is absent.
        return occurrence < found.size() ? found[occurrence]->parentItem() : nullptr;
    }

    // Waits first for the window to be on the screen and then for the fade-in to finish. It suits
    // pages that fade in to 1.0; one opened with a lower "Trans" never reaches that and would run
    // into the timeout.
    static bool exposedAndFadedIn(QQuickWindow *window)
    {
        return QTest::qWaitForWindowExposed(window) &&
               QTest::qWaitFor([&] { return window->property("trans").toDouble() >= 1.0; });
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        // The tests hand the directory's path to the page as "application_path", and the previews
        // have to lie in this folder below it.
        QVERIFY(QDir().mkpath(dataDir.path() + "/textures/Stars"));
        // Two star previews: a plain disc and a disc with spikes.
        for (int spikes = 0; spikes < 2; ++spikes) {
            QImage preview(100, 100, QImage::Format_ARGB32);
            preview.fill(Qt::black);
            QPainter painter(&preview);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(255, 240, 200));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(50, 50), 18, 18);
            // The second preview gets a horizontal and a vertical line through the disc, so the
            // two pictures can be told apart on the screenshots.
            if (spikes) {
                painter.setPen(QPen(QColor(255, 240, 200), 3));
                painter.drawLine(10, 50, 90, 50);
                painter.drawLine(50, 10, 50, 90);
            }
            // Painting has to be finished before the image is saved.
            painter.end();
            // Gives star0-preview.png and star1-preview.png, the names the tests list in
            // "liste_images_etoiles".
            QVERIFY(preview.save(dataDir.path() +
                                 QStringLiteral("/textures/Stars/star%1-preview.png").arg(spikes)));
        }
        QVERIFY(fixture.start());
        anchor = fixture.anchor();
        QVERIFY(anchor);
    }
    void cleanupTestCase() { fixture.stop(); }
    // Runs before each data row, so that cleanup() judges the warnings of that row alone.
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // Every document loads into a shown window with no QML warning, scrolls over
    // its minimum content height, and is saved as a picture for a look.
    void load_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimumContent");
        for (const Screen &screen : screens)
            QTest::newRow(screen.name) << QString::fromLatin1(screen.name) << screen.minimumContent;
    }
    void load()
    {
        QFETCH(QString, name);
        QFETCH(int, minimumContent);
        // One map for all the documents: a page shows the settings it knows, and the others do no
        // harm. The values lie away from the defaults a blank page would show, so the pictures
        // have something on them.
        const QVariantMap values = {
            {"NomsConstel", true},
            {"currentIndexNomsConst", 2},
            {"TracesConstellations", true},
            {"affichernomsetoiles", true},
            {"currentIndexNomsEtoiles", 0},
            {"magnitude0", 30.0},
            {"magnitude_limite", 6.5},
            {"etoiles_contraste", 0.421},
            {"etoiles_contraste_couleurs", 0.8},
            {"texte_valeur_magnitude0", "30"},
            {"texte_valeur_magnitude_limite", "6"},
            {"texte_valeur_contraste", "0.42"},
            {"texte_valeur_contraste_couleurs", "0.80"},
            {"application_path", dataDir.path()},
            {"liste_images_etoiles", QStringList{"star0-preview.png", "star1-preview.png"}},
            {"liste_images_index_etoiles", 1},
            {"affichercp", true},
            {"afficherimagescp", true},
            {"showgraphics", true},
            {"affichernomscp", true},
            {"affichernomscpperm", false},
            {"EDSC", false},
            {"magnitude_limitecp", 12},
            {"couleurciel", true},
            {"cielnuageux", false},
            {"skyluminosity", 0.03},
            {"facteur_soleil", 1},
            {"facteur_lune", 3},
            {"commande", "ecliptic color"},
            {"currentFont", 0},
            {"currentSizeFont", 14},
            {"currentColorFont", "#8B3639"},
        };
        const std::unique_ptr<QQuickWindow> window = open(name, values);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QCOMPARE(window->color(), QColor("#020202"));
        // The page brings its own frame and back arrow, so the window must have no system frame,
        // and it must not be forced above other windows.
        QVERIFY(window->flags() & Qt::FramelessWindowHint);
        QVERIFY(!(window->flags() & Qt::WindowStaysOnTopHint));

        QQuickItem *flickable = item(window.get(), "flickableMain");
        QVERIFY(flickable);
        // What the page must have on opening: 800 for the constellations page, whose minimum is
        // 400, and 1600 for a hub.
        const int opened = qMax(windowHeight, minimumContent);
        QCOMPARE(flickable->property("contentHeight").toInt(), opened);
        // A height 100 above the page's minimum, so that the window height decides the result. The
        // constellations page goes from 800 to 500 this way and the telescopes page from 919 to
        // 1019, while a hub stays at 1600.
        anchor->setProperty("Height", double(minimumContent + 100));
        const int expected = name.startsWith("configuration2") ? opened // the hub keeps its first height
                                                               : minimumContent + 100;
        QCOMPARE(flickable->property("contentHeight").toInt(), expected);
        // Both the bridge and the window itself go back to 800 before the picture, which would
        // otherwise show the changed height.
        anchor->setProperty("Height", double(windowHeight));
        window->resize(window->width(), windowHeight);

        // The resize may take a moment to reach the screen, and grabbing is left until the window
        // is exposed again.
        QTRY_VERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/%1.png").arg(name)));

        // and the end of a page that does not fit
        const double end = flickable->property("contentHeight").toDouble() - flickable->height();
        if (end > 0) {
            flickable->setProperty("contentY", end);
            // The picture has to change with the offset; an equal one would mean that the content
            // did not follow the scrolling.
            QVERIFY(shot != window->grabWindow());
            QVERIFY(window->grabWindow().save(
                QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/%1-end.png").arg(name)));
        }
    }

    // Every bridge name a document uses (anchor….name) is a property or a
    // method of the bridge bound under that context property.
    void contract()
    {
        // Takes a word that begins with "anchor" and the name after the dot: "anchor.select" gives
        // "anchor" and "select". The source is searched as plain text, so a name in a comment or a
        // string counts as a use too.
        const QRegularExpression use(QStringLiteral(R"(\b(anchor[a-z0-9]*)\.([A-Za-z_][A-Za-z0-9_]*))"));
        const QStringList documents = QDir(":/qml").entryList({"*.qml"}, QDir::Files);
        // An empty resource folder would make the loops below pass without looking at anything.
        // There must be at least as many documents as the table names.
        QVERIFY(documents.size() >= int(std::size(screens)));
        QStringList missing;
        // Counts the names examined, for the same reason: if the expression stopped matching, the
        // check on it after the loops would fail instead of the test passing idly.
        int uses = 0;
        for (const QString &document : documents) {
            QFile file(":/qml/" + document);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = use.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                const QString context = m.captured(1);
                if (context == "anchors") // Qt Quick's anchor lines, not a bridge
                    continue;
                const QString name = m.captured(2);
                ++uses;
                // An unknown name gives an invalid QVariant, and that gives a null pointer, so a
                // bridge that is not bound shows up here and is reported by its name.
                QObject *bridge = fixture.engine->rootContext()->contextProperty(context).value<QObject *>();
                if (!bridge) {
                    missing << QStringLiteral("%1: %2 is not bound").arg(document, context);
                    continue;
                }
                const QMetaObject *meta = bridge->metaObject();
                // A property is the common case; the methods are searched when there is none by
                // that name.
                bool found = meta->indexOfProperty(name.toLatin1()) >= 0;
                // Starts behind the inherited methods, so the members of QObject do not count as
                // part of the bridge. Signals and slots are left out by the method type, and since
                // names are compared without parameters, any overload will do.
                for (int i = meta->methodOffset(); !found && i < meta->methodCount(); ++i)
                    found = meta->method(i).methodType() == QMetaMethod::Method &&
                            QString::fromLatin1(meta->method(i).name()) == name;
                if (!found)
                    missing << QStringLiteral("%1: %2.%3").arg(document, context, name);
            }
        }
        QVERIFY(uses > 0);
        // The mismatches are gathered over all the documents and reported together, so one run
        // shows the full list.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // The fade-in rises by 0.2 a tick to the bridge's "Trans" and never shows more.
    void fadeIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("target");
        // Two targets per page. 1.0 is a multiple of the step of 0.2 and 0.9 is not, so the second
        // one tests that the last step is cut short: 0.8 is followed by 0.9 and not by 1.0.
        for (const Screen &screen : screens) {
            QTest::addRow("%s 1.0", screen.name) << QString::fromLatin1(screen.name) << 1.0;
            QTest::addRow("%s 0.9", screen.name) << QString::fromLatin1(screen.name) << 0.9;
        }
    }
    void fadeIn()
    {
        QFETCH(QString, name);
        QFETCH(double, target);
        const std::unique_ptr<QQuickWindow> window = open(name, {{"Trans", target}});
        QVERIFY(window);
        QList<double> seen;
        // Connected by name, because QQuickWindow has no such signal in C++ and the page's window
        // brings it.
        connect(window.get(), SIGNAL(timeout()), this, SLOT(recordTrans()));
        // Nothing here waits between open() and this line. The first opacity recorded has to be
        // that of the first tick, or the comparison with 0.2 below would not hold.
        recorded = &seen;
        // The target is reached in five ticks (0.2, 0.4, 0.6, 0.8, then 1.0 or 0.9). Eight leave
        // three more, in which the opacity must stay where it is.
        QTRY_VERIFY(seen.size() >= 8);
        // Ends the recording: the list is a local of this function, and the timer goes on ticking
        // while it is examined.
        recorded = nullptr;
        double previous = 0.0;
        for (double t : seen) {
            // The allowance of 1e-9 is for rounding, as adding 0.2 again and again does not give
            // exact tenths.
            QVERIFY2(t <= target + 1e-9, qPrintable(QStringLiteral("%1 above %2").arg(t).arg(target)));
            QVERIFY2(t - previous <= 0.2 + 1e-9,
                     qPrintable(QStringLiteral("%1 after %2").arg(t).arg(previous)));
            previous = t;
        }
        QCOMPARE(seen.first(), 0.2);
        QCOMPARE(seen.last(), target);
        // "trans" is the page's own number; this checks that it really reaches the window's
        // opacity.
        QCOMPARE(window->opacity(), target);

        // A lowered target is taken at the next tick, without fading.
        anchor->setProperty("Trans", 0.5);
        // Set up after the new target is written, so the tick waited for is one that has seen it.
        // A fall goes in one step, whereas a rise takes several.
        QSignalSpy ticks(window.get(), SIGNAL(timeout()));
        QVERIFY(ticks.wait());
        QCOMPARE(window->property("trans").toDouble(), 0.5);
    }
    // A click on the back arrow posts -100 into the mouse channel once; the drag
    // reporter beneath it sees nothing. The arrow stays in sight when the screen is scrolled.
    void backArrow_data()
    {
        QTest::addColumn<QString>("name");
        for (const Screen &screen : screens)
            QTest::newRow(screen.name) << QString::fromLatin1(screen.name);
    }
    void backArrow()
    {
        QFETCH(QString, name);
        const std::unique_ptr<QQuickWindow> window = open(name);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *arrow = item(window.get(), "image_back");
        QVERIFY(arrow);
        QCOMPARE(arrow->width(), 25.0);
        // The hubs keep 15 pixels between the arrow and the right edge, the other pages 20. The
        // distance is measured in scene coordinates and checked again after the scrolling.
        const int rightMargin = name.startsWith("configuration2") ? 15 : 20;
        QCOMPARE(window->width() - arrow->mapToScene(QPointF(arrow->width(), 0)).x(), double(rightMargin));
        // Scrolled with the keys as far as they go (on a page whose list takes the keys, the list
        // scrolls instead), the screen keeps its arrow in the same place.
        QQuickItem *flickable = item(window.get(), "flickableMain");
        QVERIFY(flickable);
        // The activation is asked again when it does not come (the window manager may be slow to give it).
        QVERIFY(quickitems::activateUntil(window.get(), [&] { return flickable->hasActiveFocus(); }));
        // Twelve presses are meant to bring each page in the table to its end, which the
        // comparison of "contentY" then confirms.
        for (int press = 0; press < 12; ++press)
            QTest::keyClick(window.get(), Qt::Key_Down);
        // A page that names a "listScrollBar" gives the arrow keys to its list, so its own offset
        // is expected to stay 0. On a window without that property the lookup gives null and the
        // page is expected at its end.
        const bool pageScrolls = window->property("listScrollBar").value<QObject *>() == nullptr;
        const double end =
            pageScrolls ? flickable->property("contentHeight").toDouble() - flickable->height() : 0.0;
        QTRY_COMPARE(flickable->property("contentY").toDouble(), end);
        // The same 10 pixels from the top although the page is scrolled. If the arrow were part of
        // the scrolled content, its place would have moved up by the offset.
        QCOMPARE(arrow->mapToScene(QPointF(0, 0)).y(), 10.0);
        QCOMPARE(window->width() - arrow->mapToScene(QPointF(arrow->width(), 0)).x(), double(rightMargin));
        // open() does not reset this channel, and an earlier row has left -100 in it. The spy is
        // created after this write, so it counts the click alone.
        anchor->setProperty("mouse", 0.0);
        QSignalSpy posts(anchor, SIGNAL(Clicked()));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(arrow));
        QCOMPARE(anchor->property("mouse").toDouble(), -100.0);
        // One signal, although press and release both happen over the drag reporter: a second one
        // would mean that the press went through the arrow.
        QCOMPARE(posts.size(), 1);
    }

    // Moving the magnitude limit slider with the mouse posts the new value once.
    void magnitudeSlider()
    {
        const std::unique_ptr<QQuickWindow> window =
            open("configuration_etoiles", {{"magnitude_limite", 6.0}});
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *slider = item(window.get(), "slider_magnitudelimite");
        QVERIFY(slider);
        QCOMPARE(slider->property("value").toDouble(), 6.0);
        // The handle is an item of its own, reached through the slider's property, and its real
        // width is needed for the sums below.
        auto *handle = slider->property("handle").value<QQuickItem *>();
        QVERIFY(handle);
        // the x at which the handle's centre stands for a value of 15
        const double left = slider->property("leftPadding").toDouble();
        // The handle's centre cannot reach the ends of the groove, so its travel is the available
        // width less one handle width.
        const double available = slider->property("availableWidth").toDouble() - handle->width();
        // With a range from 0 to 22, the value 15 lies at 15/22 of the travel, about 68 per cent.
        // The travel begins half a handle width right of the padding, where the centre stands for
        // 0.
        const QPoint target = slider
                                  ->mapToScene(QPointF(left + handle->width() / 2 + available * 15.0 / 22.0,
                                                       slider->height() / 2))
                                  .toPoint();
        const QPoint start = sceneCentre(handle);

        QSignalSpy posts(anchor, SIGNAL(ValueChanged()));
        // The press lands on the middle of the handle, so it does not move the value by itself and
        // the one post expected comes from the drag.
        QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window.get(), target);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, target);
        QCOMPARE(anchor->property("magnitude_limite").toDouble(), 15.0);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(slider->property("value").toDouble(), 15.0);
    }

    // A value the program writes into the bridge moves the control, and the
    // control does not post it back.
    void programWritesAreNotPostedBack_data()
    {
        // "before" is what the page opens with and must already show in the control; "after" is
        // what the program writes. Both carry the type the control's property has, an int for an
        // index and a double for a slider, because they are compared as QVariants.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("after");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("state");
        QTest::newRow("names check box")
            << "configuration_constellations"
            << "NomsConstel" << QVariant(false) << QVariant(true) << "checkBox_nomsconstel"
            << "checked";
        QTest::newRow("names combo box")
            << "configuration_constellations"
            << "currentIndexNomsConst" << QVariant(0) << QVariant(2) << "comboBox_nomsconstel"
            << "currentIndex";
        QTest::newRow("magnitude slider")
            << "configuration_etoiles"
            << "magnitude_limite" << QVariant(6.0) << QVariant(12.0) << "slider_magnitudelimite"
            << "value";
        // A tumbler's index is compared with the value directly: on this one and on the Moon's,
        // entry 15 or 5 stands for the value 15 or 5.
        QTest::newRow("deep-sky tumbler")
            << "configuration_cielprofond"
            << "magnitude_limitecp" << QVariant(15) << QVariant(16) << "magnitudelimite"
            << "currentIndex";
        QTest::newRow("Moon tumbler") << "configuration_planetarium_parametres"
                                      << "facteur_lune" << QVariant(1) << QVariant(5) << "tumbler_facteurlune"
                                      << "currentIndex";
        QTest::newRow("light pollution")
            << "configuration_planetarium_parametres"
            << "skyluminosity" << QVariant(0.0) << QVariant(0.05) << "slider_skyluminosity"
            << "value";
        QTest::newRow("label size") << "configuration_fonts_sizes"
                                    << "currentSizeFont" << QVariant(14) << QVariant(20) << "spinBox"
                                    << "value";
    }
    void programWritesAreNotPostedBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(QVariant, before);
        QFETCH(QVariant, after);
        QFETCH(QString, control);
        QFETCH(QString, state);
        const std::unique_ptr<QQuickWindow> window = open(name, {{property, before}});
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *target = item(window.get(), control.toLatin1());
        QVERIFY(target);
        // Proves that the control starts from the old value. Otherwise a control that happened to
        // show "after" from the beginning would pass.
        QCOMPARE(target->property(state.toLatin1()), before);
        // The table does not say where a property lives. A negative index means that the bridge
        // does not declare it and that the page shows it from the map.
        const int index = anchor->metaObject()->indexOfProperty(property.toLatin1());
        if (index < 0) {
            // A setting shown from "pageSettings": the map signals only the screen's writes.
            QSignalSpy echoes(fixture.manager->pageSettings, &QQmlPropertyMap::valueChanged);
            fixture.manager->pageSettings->insert(property, after);
            // Compared without waiting: the binding follows the write at once.
            QCOMPARE(target->property(state.toLatin1()), after);
            // Leaves time for an echo that the control might send from a later pass of the event
            // loop.
            QTest::qWait(60);
            QCOMPARE(echoes.size(), 0); // nothing from the screen
            return;
        }
        const QMetaProperty meta = anchor->metaObject()->property(index);
        // The spy listens to the signal declared for this very property, whichever it is, so the
        // rows need no column for it.
        QSignalSpy changes(anchor, meta.notifySignal());
        // setProperty() returns false for a property the object does not declare, so the check
        // also guards the name in the row.
        QVERIFY(anchor->setProperty(property.toLatin1(), after));
        QCOMPARE(target->property(state.toLatin1()), after);
        QTest::qWait(60);
        QCOMPARE(changes.size(), 1); // the program's own write, nothing from the screen
    }

    // A value outside a slider's range is pulled into it when the page opens,
    // and the bounded value is posted.
    void outOfRangeValuesArePostedBounded_data()
    {
        // "stored" lies outside the slider's range and "bounded" is the end it is pulled to: 25
        // becomes 22, the top of the magnitude slider, and -0.1 becomes 0, the bottom of the
        // contrast slider.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("bounded");
        QTest::newRow("magnitude limit") << "configuration_etoiles"
                                         << "magnitude_limite" << 25.0 << 22.0;
        QTest::newRow("magnitude 0") << "configuration_etoiles"
                                     << "magnitude0" << 100.0 << 80.0;
        QTest::newRow("colour contrast") << "configuration_etoiles"
                                         << "etoiles_contraste_couleurs" << 2.0 << 1.2;
        QTest::newRow("contrast below 0") << "configuration_etoiles"
                                          << "etoiles_contraste" << -0.1 << 0.0;
        QTest::newRow("light pollution") << "configuration_planetarium_parametres"
                                         << "skyluminosity" << 0.2 << 0.1;
    }
    void outOfRangeValuesArePostedBounded()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(double, stored);
        QFETCH(double, bounded);
        const std::unique_ptr<QQuickWindow> window = open(name, {{property, stored}});
        QVERIFY(window);
        // Retried, since the bounded value may be posted after the window has opened. What is read
        // is the setting itself, so a slider that merely shows the bounded value is not enough.
        QTRY_COMPARE(fixture.pageValue(property).toDouble(), bounded);
    }

    // A mouse click on a check box posts its new state once, into its own property only.
    void checkBoxClick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::newRow("Show names:") << "configuration_constellations"
                                     << "checkBox_nomsconstel"
                                     << "NomsConstel";
        QTest::newRow("Draw figures") << "configuration_constellations"
                                      << "checkBox_traces"
                                      << "TracesConstellations";
        QTest::newRow("Draw borders") << "configuration_constellations"
                                      << "checkBox_frontieres"
                                      << "ConstellationOutlines";
        QTest::newRow("Show representations") << "configuration_constellations"
                                              << "checkBox_figures"
                                              << "FiguresConstellations";
        QTest::newRow("star names") << "configuration_etoiles"
                                    << "checkBox_affichernomsetoiles"
                                    << "affichernomsetoiles";
        QTest::newRow("EDSC") << "configuration_cielprofond"
                              << "checkBox_DSC"
                              << "EDSC";
        QTest::newRow("bright names") << "configuration_cielprofond"
                                      << "checkBox_affichernomscpperm"
                                      << "affichernomscpperm";
        QTest::newRow("cloudy sky") << "configuration_planetarium_parametres"
                                    << "checkBox_cielnuageux"
                                    << "cielnuageux";
    }
    void checkBoxClick()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        QFETCH(QString, property);
        // The properties of all eight rows. They start as false, so that after the click the one
        // clicked must be the only one that is true.
        const QStringList flags = {"NomsConstel",           "TracesConstellations", "ConstellationOutlines",
                                   "FiguresConstellations", "affichernomsetoiles",  "EDSC",
                                   "affichernomscpperm",    "cielnuageux"};
        // The two settings the deep-sky boxes depend on. With either off, the box for the bright
        // names would be greyed and the click would do nothing.
        QVariantMap values = {{"affichercp", true}, {"affichernomscp", true}};
        for (const QString &flag : flags)
            values[flag] = false;
        const std::unique_ptr<QQuickWindow> window = open(name, values);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *box = item(window.get(), control.toLatin1());
        QVERIFY(box);
        // The posts through the bridge and those into "pageSettings", where the pages keep the settings.
        QSignalSpy posts(anchor, SIGNAL(CheckedChanged()));
        QSignalSpy shownPosts(fixture.manager->pageSettings, &QQmlPropertyMap::valueChanged);
        // 20 pixels in from the left edge at half height, where the box itself is, and not the
        // middle of the control.
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          box->mapToScene(QPointF(20, box->height() / 2)).toPoint());
        QCOMPARE(fixture.pageValue(property).toBool(), true);
        // A page uses one of the two channels for a given setting. The sum is tested, so the test
        // does not depend on which one, and a setting posted through both would count as 2.
        QCOMPARE(posts.size() + shownPosts.size(), 1);
        for (const QString &flag : flags)
            QCOMPARE(fixture.pageValue(flag).toBool(), flag == property);
    }

    // On the deep-sky page "Show objects" enables the other controls, "Show
    // names" the bright names, and "Show symbols" shows the legend; disabling
    // changes no state.
    void deepSkyDependencies()
    {
        const std::unique_ptr<QQuickWindow> window =
            open("configuration_cielprofond", {{"affichercp", true},
                                               {"afficherimagescp", true},
                                               {"showgraphics", true},
                                               {"affichernomscp", true},
                                               {"affichernomscpperm", true},
                                               {"EDSC", true},
                                               {"magnitude_limitecp", 15}});
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        // The controls that "Show objects" switches as a group. The one for the bright names
        // depends on "Show names" as well, which is tested further down.
        const char *dependent[] = {"checkBox_DSC",
                                   "checkBox_afficherimagescp",
                                   "checkBox_showgraphics",
                                   "checkBox_affichernomscp",
                                   "checkBox_affichernomscpperm",
                                   "magnitudelimite"};
        QQuickItem *objects = item(window.get(), "checkBox_affichercp");
        QQuickItem *names = item(window.get(), "checkBox_affichernomscp");
        QQuickItem *symbols = item(window.get(), "checkBox_showgraphics");
        QQuickItem *legend = item(window.get(), "groupBox7");
        QQuickItem *legendTitle = item(window.get(), "rectangle2");
        QVERIFY(objects && names && symbols && legend && legendTitle);
        for (const char *id : dependent)
            QVERIFY2(item(window.get(), id)->isEnabled(), id);

        // As in checkBoxClick(), the click goes to the left end of the control. Unlike a click by
        // id, it does not ask whether the box is enabled.
        const auto click = [&](QQuickItem *box) {
            QTest::mouseClick(window.get(), Qt::LeftButton, {},
                              box->mapToScene(QPointF(20, box->height() / 2)).toPoint());
        };
        click(objects);
        QCOMPARE(fixture.pageValue("affichercp").toBool(), false);
        for (const char *id : dependent)
            QVERIFY2(!item(window.get(), id)->isEnabled(), id);
        // Greyed but still ticked: switching the objects off must not lose what the user had
        // chosen below it.
        QVERIFY(symbols->property("checked").toBool());
        QVERIFY(legend->isVisible()); // follows the check box, also while it is disabled
        // The second click brings the group back, which the next steps need: a greyed box would
        // not take their clicks.
        click(objects);
        QVERIFY(item(window.get(), "checkBox_affichernomscpperm")->isEnabled());

        click(names);
        QCOMPARE(fixture.pageValue("affichernomscp").toBool(), false);
        QVERIFY(!item(window.get(), "checkBox_affichernomscpperm")->isEnabled());
        // The box for the bright names is greyed now, but its stored setting has to remain on.
        QCOMPARE(fixture.pageValue("affichernomscpperm").toBool(), true);

        click(symbols);
        QCOMPARE(fixture.pageValue("showgraphics").toBool(), false);
        QVERIFY(!legend->isVisible());
        QVERIFY(!legendTitle->isVisible());
        // After four clicks on other boxes, the two settings that nobody touched must have the
        // values the page was opened with.
        QCOMPARE(fixture.pageValue("magnitude_limitecp").toInt(), 15);
        QCOMPARE(fixture.pageValue("EDSC").toBool(), true);
    }

    // A click on a star picture posts its index, even when it is already the
    // chosen one, and the highlight follows the bridge.
    void starPictureClick()
    {
        // The height of 1000 equals the page's minimum content, so the grid with both pictures is
        // in view without scrolling and the points computed below lie inside the window.
        const std::unique_ptr<QQuickWindow> window =
            open("configuration_etoiles",
                 {{"application_path", dataDir.path()},
                  {"liste_images_etoiles", QStringList{"star0-preview.png", "star1-preview.png"}},
                  {"liste_images_index_etoiles", 0}},
                 1000);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *grid = item(window.get(), "gridViewEtoiles");
        QVERIFY(grid);
        QSignalSpy posts(anchor, SIGNAL(comboListChanged()));
        // the second cell's picture: 5 pixels into the cell, 130 pixels down
        const QPoint second = grid->mapToScene(QPointF(5 + 50, 130 + 50)).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, second);
        QCOMPARE(anchor->property("liste_images_index_etoiles").toInt(), 1);
        QCOMPARE(posts.size(), 1);
        // A point in the second cell below its picture (250 pixels down, where the picture has
        // ended), so the colour is that of the highlight and not of the preview.
        QCOMPARE(window->grabWindow().pixelColor(grid->mapToScene(QPointF(7, 130 + 120)).toPoint()),
                 QColor("#770000"));
        // The same spot in the first cell, which was the chosen one before the click and has to be
        // dark again.
        QCOMPARE(window->grabWindow().pixelColor(grid->mapToScene(QPointF(7, 120)).toPoint()),
                 QColor("#000000"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, second);
        // The index is already 1 now, so its value cannot tell whether the click was posted; the
        // count of signals can.
        QCOMPARE(posts.size(), 2);
    }

    // The label font editor sends its three command words with the class word.
    void fontEditorCommands_data()
    {
        // The expected word is the control's own command followed by the text the page found in
        // "commande" when it opened: "const color" and the button "Ok" give "Ok const color". That
        // text tells the program which class of labels is being edited.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("word");
        QTest::newRow("colour swatch") << "rectangle1"
                                       << "changecolorcolor const color";
        QTest::newRow("Validate") << "button"
                                  << "Ok const color";
        QTest::newRow("Cancel") << "button1"
                                << "Cancel const color";
    }
    void fontEditorCommands()
    {
        QFETCH(QString, control);
        QFETCH(QString, word);
        const std::unique_ptr<QQuickWindow> window =
            open("configuration_fonts_sizes", {{"commande", "const color"},
                                               {"currentFont", 1},
                                               {"currentSizeFont", 18},
                                               {"currentColorFont", "#FFFF00"}});
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        // "currentFont" is an index into the page's own list of fonts, and 1 must select this
        // entry.
        QCOMPARE(item(window.get(), "comboBox_font")->property("currentText").toString(),
                 QString("Segoe UI Light"));
        QCOMPARE(item(window.get(), "rectangle1")->property("color").value<QColor>(), QColor("#FFFF00"));
        QQuickItem *target = item(window.get(), control.toLatin1());
        QVERIFY(target);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(target));
        QCOMPARE(anchor->property("commande").toString(), word);
        // None of the three commands may touch the size handed over; the program reads it from the
        // bridge along with the command.
        QCOMPARE(anchor->property("currentSizeFont").toInt(), 18);
    }

    // Each hub lists its entries, section by section, top to bottom, with these texts: the
    // planetarium-mode entries only in that mode, the video page only in the touch layouts' hub.
    void hubListing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<QStringList>("labels");
        // The labels are kept by section, in the order on the screen, and the rows below join the
        // sections that each hub and mode shows. A new entry goes into its section here and into
        // the matching row of hubCodes_data() if its code is to be tested.
        const QStringList sky = {"Constellations", "Stars", "Deep sky", "Coordinates", "Milky Way"};
        const QStringList planetarium = {"Landscapes", "Parameters"};
        const QStringList solarSystem = {"Planets/satellites", "Artificial satellites", "Asteroids",
                                         "Comets"};
        const QStringList catalogues = {"Stars", "Galaxies"};
        const QStringList display = {"3D", "Fonts & colors", "Options"};
        const QStringList others = {"Modules",     "DSS",        "Telescopes",
                                    "Eyefields",   "Animations", "Send a bug report",
                                    "Maintenance", "About...",   "Exit"};
        // Outside planetarium mode the list has three entries fewer: "DSS", "Telescopes" and
        // "Eyefields".
        const QStringList shortOthers = {"Modules",     "Animations", "Send a bug report",
                                         "Maintenance", "About...",   "Exit"};
        QTest::newRow("planetarium") << "configuration2" << true
                                     << sky + planetarium + solarSystem + catalogues + display + others;
        QTest::newRow("3D mode") << "configuration2" << false
                                 << sky + solarSystem + catalogues + display + shortOthers;
        QTest::newRow("touch") << "configuration2_mobiles" << true
                               << sky + planetarium + solarSystem + catalogues + QStringList{"Video"} +
                                      display + others;
    }
    void hubListing()
    {
        QFETCH(QString, name);
        QFETCH(bool, planetarium);
        QFETCH(QStringList, labels);
        // 1700 is more than the hub's minimum content of 1600, so the whole list fits into the
        // window.
        const std::unique_ptr<QQuickWindow> window = open(name, {{"Planetarium", planetarium}}, 1700);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A row of a hub list: its text beside its icon.
        const QList<QQuickItem *> rows = visibleTexts(window.get(), [](QQuickItem *text) {
            const QList<QQuickItem *> siblings = text->parentItem()->childItems();
            return std::any_of(siblings.cbegin(), siblings.cend(), [](QQuickItem *sibling) {
                return QString(sibling->metaObject()->className()).startsWith("QQuickImage");
            });
        });
        QStringList shown;
        for (QQuickItem *row : rows)
            shown << row->property("text").toString();
        // Compares texts, number and order in one go, so an entry that is shown twice or in the
        // wrong section fails as well.
        QCOMPARE(shown, labels);
    }

    // A click on a hub entry sends its code; the "Planetarium" section and the
    // long "Others" list are shown only in planetarium mode.
    void hubCodes_data()
    {
        // The tens of a code stand for the section and the units for the entry: "Milky Way", fifth
        // in the first section, has 4; "Parameters", second in the planetarium section, has 11;
        // "Comets", fourth in the solar system section, has 23.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("code");
        const QString hub = "configuration2";
        const QString touch = "configuration2_mobiles";
        QTest::newRow("Constellations") << hub << true << "Constellations" << 0 << 0;
        QTest::newRow("Milky Way") << hub << true << "Milky Way" << 0 << 4;
        QTest::newRow("sky Stars") << hub << true << "Stars" << 0 << 1;
        QTest::newRow("catalogue Stars") << hub << true << "Stars" << 1 << 30;
        QTest::newRow("Parameters") << hub << true << "Parameters" << 0 << 11;
        QTest::newRow("Comets") << hub << true << "Comets" << 0 << 23;
        // First in its section on this hub but coded 41, because 40 belongs to "Video", which only
        // the touch hub lists.
        QTest::newRow("3D") << hub << true << "3D" << 0 << 41;
        QTest::newRow("Fonts & colors") << hub << true << "Fonts & colors" << 0 << 42;
        QTest::newRow("DSS") << hub << true << "DSS" << 0 << 51;
        QTest::newRow("Animations") << hub << true << "Animations" << 0 << 54;
        QTest::newRow("Exit") << hub << true << "Exit" << 0 << 58;
        QTest::newRow("short Modules") << hub << false << "Modules" << 0 << 50;
        // Second in the short list, yet still 54 as in the long one. Codes belong to the entry and
        // not to its place, so leaving entries out must not shift them.
        QTest::newRow("short Animations") << hub << false << "Animations" << 0 << 54;
        QTest::newRow("short Exit") << hub << false << "Exit" << 0 << 58;
        QTest::newRow("touch Video") << touch << true << "Video" << 0 << 40;
        QTest::newRow("touch 3D") << touch << true << "3D" << 0 << 41;
        QTest::newRow("touch Options") << touch << true << "Options" << 0 << 43;
        QTest::newRow("touch Exit") << touch << true << "Exit" << 0 << 58;
    }
    void hubCodes()
    {
        QFETCH(QString, name);
        QFETCH(bool, planetarium);
        QFETCH(QString, label);
        QFETCH(int, occurrence);
        QFETCH(int, code);
        const std::unique_ptr<QQuickWindow> window = open(name, {{"Planetarium", planetarium}}, 1700);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The two entries that tell the modes apart: one from the section that disappears and one
        // from the list that gets shorter.
        QCOMPARE(hubRow(window.get(), "Parameters", 0) != nullptr, planetarium);
        QCOMPARE(hubRow(window.get(), "DSS", 0) != nullptr, planetarium);
        QQuickItem *row = hubRow(window.get(), label, occurrence);
        QVERIFY(row);
        QSignalSpy posts(anchor, SIGNAL(Clicked()));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(row));
        // open() has set this to -1, so the value comes from the click even where the expected
        // code is 0.
        QCOMPARE(anchor->property("select").toInt(), code);
        // the press was the row's, not the group box's drag reporter's
        QCOMPARE(posts.size(), 1);
    }

    // The hub's sections lie where the entries' codes expect them, and move up
    // by the "Planetarium" section when it is not shown.
    void hubSections_data()
    {
        // "top" and "bottom" are in pixels within the column that holds the sections. From the
        // bottom of a section to the top of the next there are 50: 230 to 280, 390 to 440, 610 to
        // 660.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("sky") << "configuration2" << true << "groupBox1" << 30 << 230;
        QTest::newRow("planetarium") << "configuration2" << true << "groupBox2" << 280 << 390;
        QTest::newRow("solar system") << "configuration2" << true << "groupBox3" << 440 << 610;
        QTest::newRow("catalogues") << "configuration2" << true << "groupBox4" << 660 << 770;
        QTest::newRow("display") << "configuration2" << true << "groupBox5" << 820 << 958;
        QTest::newRow("others") << "configuration2" << true << "groupBox6" << 1008 << 1328;
        // Without the planetarium section, which takes 110 pixels and a gap of 50, this one moves
        // up by 160 from 440 to 280 and keeps its height of 170.
        QTest::newRow("solar system, 3D mode") << "configuration2" << false << "groupBox3" << 280 << 450;
        // Also 160 higher, 848 instead of 1008, and shorter: 230 pixels for six entries against
        // 320 for nine, which is 30 an entry.
        QTest::newRow("others, 3D mode") << "configuration2" << false << "groupBox6" << 848 << 1078;
        // The additional "Video" entry makes the section end at 990 instead of 958, and the next
        // one starts 32 pixels lower for it.
        QTest::newRow("touch display") << "configuration2_mobiles" << true << "groupBox5" << 820 << 990;
        QTest::newRow("touch others") << "configuration2_mobiles" << true << "groupBox6" << 1040 << 1360;
    }
    void hubSections()
    {
        QFETCH(QString, name);
        QFETCH(bool, planetarium);
        QFETCH(QString, group);
        QFETCH(int, top);
        QFETCH(int, bottom);
        const std::unique_ptr<QQuickWindow> window = open(name, {{"Planetarium", planetarium}});
        QVERIFY(window);
        QQuickItem *column = item(window.get(), "column1");
        QQuickItem *box = item(window.get(), group.toLatin1());
        QVERIFY(column && box);
        // Measured against the column and not the window, so neither the scroll offset nor the
        // page's frame enters into the numbers.
        const QPointF topLeft = box->mapToItem(column, QPointF(0, 0));
        QCOMPARE(int(topLeft.y()), top);
        QCOMPARE(int(topLeft.y() + box->height()), bottom);
    }

    // The hub reports its scroll offset on the fade-in tick and restores the
    // offset the program gives it when it opens.
    void hubScrollMemory()
    {
        const std::unique_ptr<QQuickWindow> window =
            open("configuration2", {{"current_posy_configuration", 240}});
        QVERIFY(window);
        QQuickItem *flickable = item(window.get(), "flickableMain");
        // Read without waiting: the offset has to be there as soon as the window is created, so
        // the user does not see the page jump.
        QCOMPARE(flickable->property("contentY").toInt(), 240);
        // The window's "posy" takes the offset over with the timer, hence the retries here and for
        // the bridge below.
        QTRY_COMPARE(window->property("posy").toInt(), 240);
        // Moves the page as a user's scrolling would. The bridge must get 500, which is then the
        // offset the next hub opens with.
        flickable->setProperty("contentY", 500.0);
        QTRY_COMPARE(anchor->property("current_posy_configuration").toInt(), 500);
    }

    // Up and Down scroll the page; on the stars page they scroll the picture list.
    void keys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("scrolled");
        QTest::newRow("hub") << "configuration2"
                             << "flickableMain";
        QTest::newRow("deep sky") << "configuration_cielprofond"
                                  << "flickableMain";
        QTest::newRow("stars") << "configuration_etoiles"
                               << "gridViewEtoiles";
    }
    void keys()
    {
        QFETCH(QString, name);
        QFETCH(QString, scrolled);
        // Six pictures, made by repeating the two files, so that the grid has more than it can
        // show and something to scroll.
        QStringList pictures;
        for (int i = 0; i < 6; ++i)
            pictures << QStringLiteral("star%1-preview.png").arg(i % 2);
        const std::unique_ptr<QQuickWindow> window =
            open(name, {{"application_path", dataDir.path()}, {"liste_images_etoiles", pictures}});
        QVERIFY(window);
        // Key events need an active window. The activation is asked for again until it is given.
        QVERIFY(quickitems::activateUntil(window.get(), [&] { return window->isActive(); }));
        QQuickItem *flickable = item(window.get(), scrolled.toLatin1());
        QQuickItem *page = item(window.get(), "flickableMain");
        QVERIFY(flickable && page);
        QTest::keyClick(window.get(), Qt::Key_Down);
        QTRY_VERIFY(flickable->property("contentY").toDouble() > 0);
        // On the stars page the key has to go to the list alone; if the page moved as well, both
        // would have taken it.
        if (flickable != page)
            QCOMPARE(page->property("contentY").toDouble(), 0.0);
        QTest::keyClick(window.get(), Qt::Key_Up);
        QTRY_COMPARE(flickable->property("contentY").toDouble(), 0.0);
        // Cleared so that the value read next comes from the key. It is -700 here and not the -100
        // of the arrow on the screen, so the program can tell the two ways back apart.
        anchor->setProperty("mouse", 0.0);
        QTest::keyClick(window.get(), Qt::Key_Back);
        QCOMPARE(anchor->property("mouse").toDouble(), -700.0);
    }

  public slots:
    // Keeps the opacity seen at each fade-in tick while a list is given.
    void recordTrans()
    {
        // The window goes on ticking when nobody records, so the pointer is tested each time.
        // sender() is the window whose signal is being handled and is valid only in a call made by
        // that signal. The slot is public because Qt Test would run a private one as a test.
        if (recorded)
            *recorded << sender()->property("trans").toDouble();
    }

  private:
    // Points to a list that lives in fadeIn() and is not owned here. Null means that ticks are
    // ignored.
    QList<double> *recorded = nullptr;
};

// Supplies main() and runs the private slots in the order they are declared, initTestCase() first
// and cleanupTestCase() last. The moc file is included below because the Q_OBJECT class is defined
// in this source.
QTEST_MAIN(TestConfigScreens)
#include "test_config_screens.moc"
