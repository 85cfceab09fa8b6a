// The coordinates, Milky Way, landscapes and fonts-and-colours pages loaded
// from the resources into real windows under the test's own X display,
// with the program's configuration bridge bound as the screen manager binds it,
// and driven with mouse and key events at the controls' places on the screen.
#include "ScreensFixture.h"
#include "catalogues/LabelCategories.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

using namespace screentest;

const int windowHeight = 800;

// The bridge's change signals, through which every post shows.
const char *const postSignals[] = {"CheckedChanged()", "ValueChanged()", "comboListChanged()",
                                   "TextChanged()"};

// The landscape previews of the fixture, in the list's order.
const QStringList previews = {"desert-preview.jpg", "hills3d-preview.jpg", "CITY3D-preview.jpg",
                              "plain.jpg",          "coast-preview.jpg",   "snow-preview.jpg"};

} // namespace

class TestConfigSkyPages : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;
    QObject *anchor = nullptr;
    QTemporaryDir dataDir; // stands for the program's data directory (landscape previews)

    // Opens a document the way the screen manager does: the layout values and the page's values go
    // into the bridge, then the window is created and shown.
    std::unique_ptr<QQuickWindow> open(const QString &name, const QVariantMap &values = {},
                                       int height = windowHeight,
                                       std::vector<std::unique_ptr<QSignalSpy>> *postsFromCreation = nullptr)
    {
        anchor->setProperty("select", -1);
        anchor->setProperty("init", false);
        anchor->setProperty("Planetarium", true);
        fixture.manager->WritePageSettings(name, anchor);
        ScreensFixture::putLayout(anchor, height, values, fixture.manager->pageSettings);
        if (postsFromCreation)
            *postsFromCreation = spyAll();
        return fixture.open(name, 400);
    }

    // The element with that id, or, for the frame's parts and the sections, the element of that name.
    static QQuickItem *item(QQuickWindow *window, const char *id) { return quickitems::itemById(window, id); }

    // The visible text items showing exactly the text, top to bottom.
    static QList<QQuickItem *> texts(QQuickWindow *window, const QString &text)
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
        walk(window->contentItem());
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }

    static bool exposedAndFadedIn(QQuickWindow *window)
    {
        return QTest::qWaitForWindowExposed(window) &&
               QTest::qWaitFor([&] { return window->property("trans").toDouble() >= 1.0; });
    }

    // Every change signal of the bridge and every change a page makes in "pageSettings", counted from
    // now on.
    std::vector<std::unique_ptr<QSignalSpy>> spyAll()
    {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char *signal : postSignals)
            spies.push_back(std::make_unique<QSignalSpy>(anchor, (QByteArray("2") + signal).constData()));
        spies.push_back(
            std::make_unique<QSignalSpy>(fixture.manager->pageSettings, &QQmlPropertyMap::valueChanged));
        return spies;
    }
    static int count(const std::vector<std::unique_ptr<QSignalSpy>> &spies)
    {
        int n = 0;
        for (const auto &spy : spies)
            n += int(spy->size());
        return n;
    }

    void click(QQuickWindow *window, QQuickItem *control)
    {
        QTest::mouseClick(window, Qt::LeftButton, {},
                          control->mapToScene(QPointF(20, control->height() / 2)).toPoint());
    }

    // The values every page opens with: in range, and each page's sliders given values beyond
    // their ends.
    QVariantMap values(bool beyondEnds) const
    {
        return {{"grille_asc", true},
                {"grille_hau", false},
                {"cardinal_points", true},
                {"equateur", false},
                {"ecliptique", true},
                {"textured", false},
                {"affichervl", true},
                {"luminositevl", beyondEnds ? 7.5 : 3.5},
                {"luminositevoute", beyondEnds ? 0.2 : 1.0},
                {"landscape", true},
                {"orientation", beyondEnds ? 400.0 : 90.0},
                {"hauteur", beyondEnds ? 30.0 : 50.57},
                {"trans_paysage", beyondEnds ? 1.5 : 1.0},
                {"auto_landscape_transparency", true},
                {"application_path", dataDir.path()},
                {"liste_paysages", previews},
                {"liste_index_paysages", 0},
                {"commande", QString()}};
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        QVERIFY(QDir().mkpath(dataDir.path() + "/textures/landscapes"));
        // Previews: a horizon line over a coloured ground, one colour per landscape.
        for (int i = 0; i < previews.size(); ++i) {
            QImage preview(256, 128, QImage::Format_RGB32);
            preview.fill(QColor(30, 40, 90));
            QPainter painter(&preview);
            painter.fillRect(0, 70, 256, 58, QColor::fromHsv(i * 50, 160, 200));
            painter.end();
            QVERIFY(preview.save(dataDir.path() + "/textures/landscapes/" + previews[i], "JPG"));
        }
        QVERIFY(fixture.start());
        anchor = fixture.anchor();
        QVERIFY(anchor);
    }
    void cleanupTestCase() { fixture.stop(); }
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // Every page loads into a shown window of the frame with no QML warning, scrolls over its least
    // content height, and posts nothing on opening, not even where a stored value lies beyond a
    // slider's ends (the slider shows its end and the bridge keeps the value).
    void openingPostsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("leastContent");
        QTest::addColumn<bool>("beyondEnds");
        for (const auto &[name, least] : {std::pair<const char *, int>{"configuration_coordonnees", 550},
                                          {"configuration_voielactee", 650},
                                          {"configuration_paysages", 850},
                                          {"configuration_fonts", 1100}}) {
            QTest::addRow("%s", name) << QString::fromLatin1(name) << least << false;
            QTest::addRow("%s beyond the ends", name) << QString::fromLatin1(name) << least << true;
        }
    }
    void openingPostsNothing()
    {
        QFETCH(QString, name);
        QFETCH(int, leastContent);
        QFETCH(bool, beyondEnds);
        const QVariantMap opened = values(beyondEnds);
        std::vector<std::unique_ptr<QSignalSpy>> posts;
        const std::unique_ptr<QQuickWindow> window = open(name, opened, windowHeight, &posts);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QCOMPARE(count(posts), 0);
        for (auto it = opened.cbegin(); it != opened.cend(); ++it)
            QCOMPARE(fixture.pageValue(it.key()), it.value());

        QCOMPARE(window->color(), QColor("#020202"));
        QVERIFY(window->flags() & Qt::FramelessWindowHint);
        QQuickItem *flickable = item(window.get(), "flickableMain");
        QVERIFY(flickable);
        QCOMPARE(flickable->property("contentHeight").toInt(), qMax(windowHeight, leastContent));
        QQuickItem *arrow = item(window.get(), "image_back");
        QVERIFY(arrow);
        QCOMPARE(window->width() - arrow->mapToScene(QPointF(arrow->width(), 0)).x(), 20.0);
        // The first section's title bar stands 40 below the top of the content on every page.
        QQuickItem *title = item(window.get(), "rectangle");
        QVERIFY(title);
        QCOMPARE(title->mapToItem(flickable->property("contentItem").value<QQuickItem *>(), QPointF()).y(),
                 40.0);
        if (!beyondEnds)
            QVERIFY(window->grabWindow().save(
                QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/%1.png").arg(name)));
    }

    // A click on a check box posts its new state once, into its own property only; a second click
    // posts the old state once.
    void checkBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::newRow("RA/Dec grid") << "configuration_coordonnees"
                                     << "checkBox_grille_asc"
                                     << "grille_asc";
        QTest::newRow("Az/Alt grid") << "configuration_coordonnees"
                                     << "checkBox_grille_hau"
                                     << "grille_hau";
        QTest::newRow("cardinal points") << "configuration_coordonnees"
                                         << "checkBox_cardinal_points"
                                         << "cardinal_points";
        QTest::newRow("equator") << "configuration_coordonnees"
                                 << "checkBox_equateur"
                                 << "equateur";
        QTest::newRow("ecliptic") << "configuration_coordonnees"
                                  << "checkBox_ecliptique"
                                  << "ecliptique";
        QTest::newRow("Milky Way") << "configuration_voielactee"
                                   << "checkBox_affichervl"
                                   << "affichervl";
        QTest::newRow("landscape") << "configuration_paysages"
                                   << "checkBox_paysage"
                                   << "landscape";
        QTest::newRow("automatic transparency") << "configuration_paysages"
                                                << "checkBox_transparence_paysages"
                                                << "auto_landscape_transparency";
    }
    void checkBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        QFETCH(QString, property);
        const std::unique_ptr<QQuickWindow> window = open(name, values(false));
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *box = item(window.get(), control.toLatin1());
        QVERIFY(box);
        const bool initial = fixture.pageValue(property).toBool();
        const QVariantMap before = values(false);
        const auto spies = spyAll();
        click(window.get(), box);
        QCOMPARE(fixture.pageValue(property).toBool(), !initial);
        QCOMPARE(box->property("checked").toBool(), !initial);
        QCOMPARE(count(spies), 1);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != property)
                QCOMPARE(fixture.pageValue(it.key()), it.value());
        click(window.get(), box);
        QCOMPARE(fixture.pageValue(property).toBool(), initial);
        QCOMPARE(count(spies), 2);
    }

    // The Az/Alt box can be switched only in planetarium mode; it follows the mode the program
    // writes into the bridge while the page is open, and shows the stored flag all the time.
    void azAltGridFollowsTheMode()
    {
        QVariantMap opened = values(false);
        opened["grille_hau"] = true;
        opened["Planetarium"] = false;
        const std::unique_ptr<QQuickWindow> window = open("configuration_coordonnees", opened);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *box = item(window.get(), "checkBox_grille_hau");
        QVERIFY(!box->isEnabled());
        QVERIFY(box->property("checked").toBool());
        const auto spies = spyAll();
        click(window.get(), box);
        QCOMPARE(count(spies), 0);
        QVERIFY(fixture.pageValue("grille_hau").toBool());
        anchor->setProperty("Planetarium", true);
        QVERIFY(box->isEnabled());
        click(window.get(), box);
        QCOMPARE(fixture.pageValue("grille_hau").toBool(), false);
    }

    // The radio pair posts one value per change of representation and nothing for a click on the
    // chosen one; the controls of the other representation are greyed and keep their values.
    void milkyWayRepresentation()
    {
        QVariantMap opened = values(false);
        opened["textured"] = true;
        const std::unique_ptr<QQuickWindow> window = open("configuration_voielactee", opened);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *vault = item(window.get(), "radioButtonMilky");
        QQuickItem *only = item(window.get(), "radioButtonOnly");
        QQuickItem *shown = item(window.get(), "checkBox_affichervl");
        QQuickItem *vaultSlider = item(window.get(), "slider_luminositevoute");
        QQuickItem *milkyWaySlider = item(window.get(), "slider_luminositevl");
        QVERIFY(vault && only && shown && vaultSlider && milkyWaySlider);
        QVERIFY(vault->property("checked").toBool());
        QVERIFY(vaultSlider->isEnabled());
        QVERIFY(!shown->isEnabled() && !milkyWaySlider->isEnabled());
        QCOMPARE(milkyWaySlider->property("value").toDouble(), 3.5);

        const auto posts = spyAll();
        click(window.get(), vault);
        QCOMPARE(count(posts), 0);
        click(window.get(), only);
        QCOMPARE(count(posts), 1);
        QCOMPARE(fixture.pageValue("textured").toBool(), false);
        QVERIFY(!vaultSlider->isEnabled());
        QVERIFY(shown->isEnabled() && milkyWaySlider->isEnabled());
        QCOMPARE(vaultSlider->property("value").toDouble(), 1.0);
        // Hiding the Milky Way greys its luminosity.
        click(window.get(), shown);
        QCOMPARE(count(posts), 2);
        QVERIFY(!milkyWaySlider->isEnabled());
        click(window.get(), vault);
        QCOMPARE(count(posts), 3);
        QCOMPARE(fixture.pageValue("textured").toBool(), true);
        QCOMPARE(fixture.pageValue("affichervl").toBool(), false);
    }

    // Dragging a slider posts the values it passes, all within its range, and the last one is where
    // the pointer was released; a slider shown at its end posts once the user moves it.
    void sliderDrags_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("beyondEnds");
        QTest::addColumn<double>("target");
        QTest::newRow("vault luminosity") << "configuration_voielactee"
                                          << "slider_luminositevoute"
                                          << "luminositevoute" << false << 1.1;
        QTest::newRow("Milky Way luminosity") << "configuration_voielactee"
                                              << "slider_luminositevl"
                                              << "luminositevl" << true << 2.5;
        QTest::newRow("orientation") << "configuration_paysages"
                                     << "slider_orientation"
                                     << "orientation" << true << 180.0;
        QTest::newRow("height") << "configuration_paysages"
                                << "slider_hauteur"
                                << "hauteur" << false << 45.0;
        QTest::newRow("opacity") << "configuration_paysages"
                                 << "slider_trans"
                                 << "trans_paysage" << true << 0.5;
    }
    void sliderDrags()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(bool, beyondEnds);
        QFETCH(double, target);
        QVariantMap opened = values(beyondEnds);
        opened["textured"] = property == "luminositevoute";
        const std::unique_ptr<QQuickWindow> window = open(name, opened);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *slider = item(window.get(), control.toLatin1());
        QVERIFY(slider && slider->isEnabled());
        auto *handle = slider->property("handle").value<QQuickItem *>();
        QVERIFY(handle);
        const double from = slider->property("from").toDouble();
        const double to = slider->property("to").toDouble();
        const double left = slider->property("leftPadding").toDouble();
        const double available = slider->property("availableWidth").toDouble() - handle->width();
        const QPoint end =
            slider
                ->mapToScene(QPointF(left + handle->width() / 2 + available * (target - from) / (to - from),
                                     slider->height() / 2))
                .toPoint();
        QList<double> posted;
        // The slider's posts: through the bridge property's signal, or into "pageSettings".
        const int index = anchor->metaObject()->indexOfProperty(property.toLatin1());
        const auto note = index >= 0
                              ? connect(anchor, anchor->metaObject()->property(index).notifySignal(), this,
                                        metaObject()->method(metaObject()->indexOfSlot("note()")))
                              : connect(fixture.manager->pageSettings, &QQmlPropertyMap::valueChanged, this,
                                        [this, property](const QString &key) {
                                            if (key == property)
                                                this->note();
                                        });
        watched = property;
        notes = &posted;
        const QPoint start = sceneCentre(handle);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(window.get(), start + (end - start) * step / 5);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, end);
        disconnect(note);
        notes = nullptr;
        QVERIFY2(posted.size() >= 2, qPrintable(QString::number(posted.size())));
        for (double v : posted)
            QVERIFY2(v >= from && v <= to, qPrintable(QString::number(v)));
        QCOMPARE(posted.last(), slider->property("value").toDouble());
        QCOMPARE_LT(std::abs(posted.last() - target), (to - from) / 20);
    }

    // The landscape tiles: one per preview, named without "-preview.jpg", a "3D" badge for a lower-case
    // "3d" only, the chosen one red; a click on another tile posts its index once and moves the red,
    // a click on the red one posts nothing; the arrow keys scroll the tiles, not the page.
    void landscapeTiles()
    {
        QVariantMap opened = values(false);
        opened["liste_index_paysages"] = -1;
        const std::unique_ptr<QQuickWindow> window = open("configuration_paysages", opened);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *grid = item(window.get(), "gridView_paysages");
        QVERIFY(grid);
        QCOMPARE(grid->property("count").toInt(), previews.size());
        QCOMPARE(texts(window.get(), "desert").size(), 1);
        QCOMPARE(texts(window.get(), "plain.jpg").size(), 1);
        QCOMPARE(texts(window.get(), "hills3d").size(), 1);
        QCOMPARE(texts(window.get(), "3D").size(), 1); // hills3d, not CITY3D
        QCOMPARE(window->grabWindow().pixelColor(grid->mapToScene(QPointF(2, 40)).toPoint()),
                 QColor("#000000"));

        QSignalSpy posts(anchor, SIGNAL(comboListChanged()));
        const QPoint second = grid->mapToScene(QPointF(130, 80 + 40)).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, second);
        QCOMPARE(anchor->property("liste_index_paysages").toInt(), 1);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(window->grabWindow().pixelColor(grid->mapToScene(QPointF(2, 80 + 40)).toPoint()),
                 QColor("#770000"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, second);
        QCOMPARE(posts.size(), 1);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, grid->mapToScene(QPointF(130, 40)).toPoint());
        QCOMPARE(anchor->property("liste_index_paysages").toInt(), 0);
        QCOMPARE(posts.size(), 2);
        QCOMPARE(window->grabWindow().pixelColor(grid->mapToScene(QPointF(2, 80 + 40)).toPoint()),
                 QColor("#000000"));
        QVERIFY(window->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/configuration_paysages-chosen.png")));

        // The keys scroll the tiles.
        QVERIFY(quickitems::activateUntil(window.get(), [&] { return window->isActive(); }));
        QQuickItem *page = item(window.get(), "flickableMain");
        QTest::keyClick(window.get(), Qt::Key_Down);
        QTRY_VERIFY(grid->property("contentY").toDouble() > 0);
        QCOMPARE(page->property("contentY").toDouble(), 0.0);
        QTest::keyClick(window.get(), Qt::Key_Up);
        QTRY_COMPARE(grid->property("contentY").toDouble(), 0.0);

        // Without a landscape only its check box is shown.
        click(window.get(), item(window.get(), "checkBox_paysage"));
        QVERIFY(!grid->isVisible());
        QVERIFY(!item(window.get(), "slider_hauteur")->isVisible());
        QVERIFY(!item(window.get(), "scrollBar")->isVisible());
        QVERIFY(item(window.get(), "checkBox_paysage")->isVisible());
    }

    // Each button of the fonts page posts its word at every click.
    void fontWords_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("word");
        const char *const rows[][2] = {{"Constellations names", "const color"},
                                       {"Borders", "borders color"},
                                       {"Figures", "figures color"},
                                       {"Stars names", "stars names color"},
                                       {"Planets names", "planets names color"},
                                       {"Deep sky names", "deep sky color"},
                                       {"Ecliptic", "ecliptic color"},
                                       {"Equator", "equator color"},
                                       {"Comets names", "comets color"},
                                       {"Asteroids names", "asteroids color"},
                                       {"RA-Dec grid", "ra color"},
                                       {"Az-Alt grid", "az color"},
                                       {"Horizon line", "horizon color"},
                                       {"Orbits", "orbits color"},
                                       {"Satellites/probes", "satellites color"},
                                       {"Cardinal points", "cardinal points color"},
                                       {"Status bar", "status bar color"},
                                       {"Preset 1", "colors default 1"},
                                       {"Preset 2", "colors default 2"}};
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void fontWords()
    {
        QFETCH(QString, label);
        QFETCH(QString, word);
        const std::unique_ptr<QQuickWindow> window =
            open("configuration_fonts", {{"commande", QString()}}, 1000);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *button = nullptr;
        for (QQuickItem *found : texts(window.get(), label))
            if (!button && QString::fromLatin1(found->metaObject()->className()).contains("RoundButton"))
                button = found;
        QVERIFY(button);
        QSignalSpy posts(anchor, SIGNAL(TextChanged()));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(button));
        QCOMPARE(anchor->property("commande").toString(), word);
        QCOMPARE(posts.size(), 1);
        // the program empties the word; the same button posts it again
        anchor->setProperty("commande", QString());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(button));
        QCOMPARE(anchor->property("commande").toString(), word);
    }

    // The label-class buttons of the fonts page are the rows of the label table that have one, in the
    // table's order, each with the row's text and posting the row's word: a row dropped from the table
    // (or a button from the page) shows here.
    void fontButtonsAreTheLabelRows()
    {
        QStringList expected;
        for (const LabelCategory &category : kLabelCategories)
            if (category.pageLabel)
                expected << QString::fromUtf8(category.pageLabel) + " -> " +
                                QString::fromUtf8(category.commandWord);
        const std::unique_ptr<QQuickWindow> window =
            open("configuration_fonts", {{"commande", QString()}}, 1000);
        QVERIFY(window);
        QVERIFY(exposedAndFadedIn(window.get()));
        QQuickItem *column = item(window.get(), "row");
        QVERIFY(column);
        QList<QQuickItem *> buttons;
        for (QQuickItem *child : column->childItems())
            if (child->isVisible() &&
                QString::fromLatin1(child->metaObject()->className()).contains("RoundButton"))
                buttons << child;
        std::sort(buttons.begin(), buttons.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QStringList shown;
        for (QQuickItem *button : buttons) {
            anchor->setProperty("commande", QString());
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(button));
            shown << button->property("text").toString() + " -> " + anchor->property("commande").toString();
        }
        QCOMPARE(shown, expected);
    }

  public slots:
    void note()
    {
        if (notes)
            *notes << fixture.pageValue(watched).toDouble();
    }

  private:
    QList<double> *notes = nullptr;
    QString watched;
};

QTEST_MAIN(TestConfigSkyPages)
#include "test_config_sky_pages.moc"
