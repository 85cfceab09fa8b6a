// The star catalogues, galaxy catalogue, sky-survey, planets and 3D display
// pages loaded from the resources into real windows under the test's own
// X display, bound to the program's configuration bridge as the screen manager
// binds it, and driven with mouse and key events: what each page posts when it
// opens and when its controls change, in order, and what it shows.
#include "ScreensFixture.h"

#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

using namespace screentest;

// The page properties whose changes are recorded, as "name=value" in the order they happen: on the
// bridge, or in "pageSettings" for the settings the pages show from there.
const char *const watchedProperties[] = {"sky2000",
                                         "tycho2",
                                         "ucac4",
                                         "ucac4_cache",
                                         "commande",
                                         "activateEDD",
                                         "automaticEDD",
                                         "falsecolors",
                                         "dss",
                                         "dss_cache",
                                         "dss_servers",
                                         "dss_types",
                                         "currentServer",
                                         "currentType",
                                         "currentIndexServer",
                                         "currentIndexType",
                                         "transparence_dss",
                                         "planetes",
                                         "locations",
                                         "atmospheres",
                                         "ombre_nuages",
                                         "reflets",
                                         "orbites",
                                         "textureshr",
                                         "relief",
                                         "relief3D",
                                         "walk",
                                         "geologic_moon",
                                         "wireframe",
                                         "FPS",
                                         "VSync",
                                         "ombres_portees",
                                         "fps_limit",
                                         "screen_luminosity",
                                         "RV_Planetarium",
                                         "RV_SS",
                                         "Android_THR",
                                         "currentBuffer",
                                         "currentIndexBuffer",
                                         "multisampling",
                                         "currentMultisampling",
                                         "currentIndexMultisampling",
                                         "currentIndexGLVersion"};

// Text form of a value as the change log writes it. Bools become "true" or "false", and a whole
// double loses its decimals, so a slider at 26.0 is logged as "relief=26".
QString shown(const QVariant &value)
{
    // QVariant turns a string list into text only when it holds exactly one entry; any other list
    // would come out empty. Joining keeps the entries readable: {"x", "y"} is logged as "x,y".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',');
    return value.toString();
}

} // namespace

// Each test opens one page through open(), which takes a snapshot of the watched properties just
// before the page is created. From then on the signals wired in initTestCase() call noteChanges(),
// which compares the properties with the snapshot and appends the differences to the log. The
// tests compare that log with an exact list and clear it between phases, so what a page does on
// opening is judged apart from what a click does.
class TestConfigCataloguePages : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;
    // The bridge object, fetched from the fixture once it has started and shared by all the tests,
    // so a value written by one test stays until another write replaces it. It is null before
    // initTestCase() and is not deleted here.
    QObject *anchor = nullptr;
    // The value each watched property had when it was last looked at, by name. A name that is not
    // in it yields an invalid QVariant, which differs from any real value.
    QHash<QByteArray, QVariant> last;
    // The log of differences as "name=value", oldest first.
    QStringList changes;

    // Sets the starting point for the log: the present values become the reference, and whatever
    // was logged up to now, such as the writes open() itself makes into the bridge, is dropped.
    void remember()
    {
        last.clear();
        for (const char *name : watchedProperties)
            last.insert(name, fixture.pageValue(QString::fromLatin1(name)));
        changes.clear();
    }

    // Opens a document the way the screen manager does: the layout values go into the bridge and the
    // page's values where the manager puts them, then the window is created and shown; the changes
    // are recorded from then on.
    std::unique_ptr<QQuickWindow> open(const QString &name, const QVariantMap &values)
    {
        // The bridge outlives each page, so the modes are set back here. This comes before
        // putLayout(), which receives the caller's values, so that a test's own value is written
        // last.
        anchor->setProperty("select", -1);
        anchor->setProperty("init", false);
        anchor->setProperty("Planetarium", true);
        anchor->setProperty("Android", false);
        anchor->setProperty("iOS", false);
        // A command left by an earlier row would hide the same command posted again, because the
        // log records differences and not writes.
        anchor->setProperty("commande", QString());
        ScreensFixture::putLayout(anchor, 800.0, values, fixture.manager->pageSettings);
        // The place of this call matters. Before putLayout() the test's own values would be logged
        // as changes; after fixture.open() the posts the page makes while it opens would be lost.
        remember();
        return fixture.open(name, 400, 0, true);
    }

    // An element by its id in the page's document, or else by its object name (the frame's elements).
    static QQuickItem *item(QQuickWindow *window, const char *id) { return quickitems::itemById(window, id); }
    static void click(QQuickWindow *window, const char *id)
    {
        // The pointer is tested first, so an unknown id fails with its name in the message. A
        // control that is hidden or greyed fails too, instead of swallowing the click and leaving
        // an empty log to puzzle over.
        QQuickItem *control = item(window, id);
        QVERIFY2(control && control->isVisible() && control->isEnabled(), id);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(control));
    }

  public slots:
    // The connected signals are shared by many properties and do not say which one changed, so the
    // whole table is compared at every call. Two properties that changed since the last call are
    // logged in the order of the table, and a write of an equal value leaves no entry. It is a
    // public slot because Qt Test would run a private one as a test.
    void noteChanges()
    {
        for (const char *name : watchedProperties) {
            const QVariant now = fixture.pageValue(QString::fromLatin1(name));
            if (now != last.value(name)) {
                changes << QStringLiteral("%1=%2").arg(QLatin1String(name), shown(now));
                // The reference moves with the log, so that the next signal does not report the
                // same change a second time.
                last.insert(name, now);
            }
        }
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        anchor = fixture.anchor();
        QVERIFY(anchor);
        // The bridge is known here as a plain QObject, so its signals are looked up by signature
        // at run time. A signal that was renamed fails the check on its index; without that check
        // its changes would silently stay out of the log.
        for (const char *signal :
             {"CheckedChanged()", "ValueChanged()", "TextChanged()", "comboListChanged()"}) {
            const int index = anchor->metaObject()->indexOfSignal(signal);
            QVERIFY(index >= 0);
            connect(anchor, anchor->metaObject()->method(index), this,
                    metaObject()->method(metaObject()->indexOfSlot("noteChanges()")));
        }
        // QQmlPropertyMap emits valueChanged for writes made from QML and not for insert() from
        // C++. The settings a page posts are therefore logged by themselves, while a test that
        // writes into the map has to call noteChanges().
        connect(fixture.manager->pageSettings, &QQmlPropertyMap::valueChanged, this,
                &TestConfigCataloguePages::noteChanges);
    }
    void cleanupTestCase() { fixture.stop(); }
    // Runs before each data row, so the check in cleanup() concerns the warnings of that row and
    // not those of an earlier one.
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // The star catalogues page: what it posts when it opens (a level that cannot work is switched off)
    // and the cascade of each click, in order.
    void starCatalogues_data()
    {
        // "values" is what the page is opened with, "clicks" the ids clicked in turn, "opening"
        // the log expected before the first click and "posted" the log expected after the last
        // one.
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QStringList>("posted");
        const QVariantMap all{{"sky2000", true},
                              {"tycho2", true},
                              {"ucac4", true},
                              {"ucac4_cache", true},
                              {"gaia_part2", true}};
        QVariantMap none = all;
        // Level 1 and "gaia_part2" stay on from the copied map. With either of them off, ticking
        // level 2 or 3 would test something else than the plain cascade.
        none["tycho2"] = none["ucac4"] = none["ucac4_cache"] = false;
        QTest::newRow("consistent, nothing clicked")
            << all << QStringList() << QStringList() << QStringList();
        QVariantMap levelOneOff = all;
        // Levels 2 and 3 are still stored as on, a state that cannot work without level 1. The
        // page corrects it from the top down: level 3, its cache, then level 2.
        levelOneOff["sky2000"] = false;
        QTest::newRow("level 1 off switches the stored levels off")
            << levelOneOff << QStringList() << QStringList{"ucac4=false", "ucac4_cache=false", "tycho2=false"}
            << QStringList();
        // Level 2 is already off here, so there is nothing to correct and the opening log stays
        // empty although the catalogue is absent.
        QVariantMap missing{{"sky2000", true},
                            {"tycho2", false},
                            {"ucac4", false},
                            {"ucac4_cache", false},
                            {"gaia_part2", false}};
        QTest::newRow("catalogue missing opens quietly")
            << missing << QStringList() << QStringList() << QStringList();
        QTest::newRow("unticking level 1")
            << all << QStringList{"checkBox_sky2000"} << QStringList()
            << QStringList{"sky2000=false", "ucac4=false", "ucac4_cache=false", "tycho2=false"};
        // Level 3 needs level 2, so ticking it pulls level 2 on after itself. The cache box is
        // left as it was.
        QTest::newRow("ticking level 3") << none << QStringList{"checkBox_ucac4"} << QStringList()
                                         << QStringList{"ucac4=true", "tycho2=true"};
        // Downwards the cascade stops early: level 3 takes its cache along but leaves level 2 on,
        // since level 2 works without it.
        QTest::newRow("unticking level 3") << all << QStringList{"checkBox_ucac4"} << QStringList()
                                           << QStringList{"ucac4=false", "ucac4_cache=false"};
        QTest::newRow("ticking level 2")
            << none << QStringList{"checkBox_tycho2"} << QStringList() << QStringList{"tycho2=true"};
        QTest::newRow("unticking level 2") << all << QStringList{"checkBox_tycho2"} << QStringList()
                                           << QStringList{"tycho2=false", "ucac4=false", "ucac4_cache=false"};
        // The log holds the command and no "tycho2=true": the click asks for the download and the
        // setting remains off.
        QTest::newRow("level 2 without its catalogue offers the download")
            << missing << QStringList{"checkBox_tycho2"} << QStringList()
            << QStringList{"commande=gaia_edr3_telechargement"};
    }
    void starCatalogues()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, opening);
        QFETCH(QStringList, posted);
        auto page = open("configuration_catalogues_etoiles", values);
        QVERIFY(page);
        // Compared before any click, and cleared afterwards, so that a late correction cannot be
        // mistaken for the effect of a click.
        QCOMPARE(changes, opening);
        changes.clear();
        for (const QString &id : clicks)
            click(page.get(), id.toLatin1().constData());
        QCOMPARE(changes, posted);
        // Checked after the clicks, so it also covers the row that clicks level 2: the box must
        // have gone back to unticked, as the setting is still off.
        if (!values.value("gaia_part2").toBool()) {
            QVERIFY(item(page.get(), "text3")->isVisible());
            QVERIFY(!item(page.get(), "checkBox_ucac4")->isEnabled());
            QVERIFY(!item(page.get(), "checkBox_tycho2")->property("checked").toBool());
        }
        // An implication written as "not A or B": whenever the cache box is in sight, level 3 must
        // be ticked. It holds for the state left by any of the rows.
        QVERIFY(!item(page.get(), "checkBox_ucac4_cache")->isVisible() ||
                item(page.get(), "checkBox_ucac4")->property("checked").toBool());
        // The rows share one file name, so the picture that remains is that of the last row run.
        page->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/page-star-catalogues.png"));
    }

    // The level-2 catalogue announced after an offered download ticks level 2 one event-loop pass
    // later without a post; announced with no download pending, it ticks nothing.
    void starCatalogueAnnounced_data()
    {
        QTest::addColumn<bool>("downloadOffered");
        QTest::newRow("after the offer") << true;
        QTest::newRow("with nothing pending") << false;
    }
    void starCatalogueAnnounced()
    {
        QFETCH(bool, downloadOffered);
        auto page = open("configuration_catalogues_etoiles", {{"sky2000", true},
                                                              {"tycho2", false},
                                                              {"ucac4", false},
                                                              {"ucac4_cache", false},
                                                              {"gaia_part2", false}});
        QVERIFY(page);
        QQuickItem *level2 = item(page.get(), "checkBox_tycho2");
        // This click is the one that makes the page offer the download, and so the one thing that
        // differs between the two rows before the announcement.
        if (downloadOffered)
            click(page.get(), "checkBox_tycho2");
        // Empties the command the click may have posted. The log is cleared after it, because this
        // write can itself be logged.
        anchor->setProperty("commande", QString());
        changes.clear();
        // The program reports the catalogue as the tick does: level 2's catalogue, then level 2.
        anchor->setProperty("gaia_part2", true);
        fixture.manager->pageSettings->insert(QStringLiteral("tycho2"), downloadOffered);
        noteChanges(); // the program's write into "pageSettings" sends no signal of the map
        // With an offer pending, the box must not be ticked yet at this point. In the other row
        // the second half is true by itself and the line demands nothing.
        QVERIFY(!level2->property("checked").toBool() || !downloadOffered);
        // Gives a delayed tick its chance to happen. Without this pass the row with nothing
        // pending would succeed at once in the next check, before a wrong tick could show.
        QTest::qWait(0);
        QTRY_COMPARE(level2->property("checked").toBool(), downloadOffered);
        QVERIFY(item(page.get(), "checkBox_ucac4")->isEnabled());
        QVERIFY(!item(page.get(), "text3")->isVisible());
        // The one entry allowed is the test's own write, logged by the direct call of
        // noteChanges() above. Any further entry would be a change made by the page.
        QCOMPARE(changes, downloadOffered ? QStringList{"tycho2=true"} : QStringList());
    }

    // The galaxy catalogue page: without the catalogue file nothing can be clicked; the lower boxes
    // follow the first box's own state; opening posts nothing.
    void galaxyCatalogue()
    {
        // "activateEDD" and "automaticEDD" are stored as on, yet the box must be disabled: the
        // catalogue file decides, not the stored state.
        auto disabled = open(
            "configuration_catalogues_galaxies",
            {{"enabledEDD", false}, {"activateEDD", true}, {"automaticEDD", true}, {"falsecolors", false}});
        QVERIFY(disabled);
        QVERIFY(!item(disabled.get(), "checkBox_activateEDD")->isEnabled());
        // Sent directly, since click() refuses a disabled control.
        QTest::mouseClick(disabled.get(), Qt::LeftButton, {},
                          sceneCentre(item(disabled.get(), "checkBox_activateEDD")));
        QCOMPARE(changes, QStringList());
        // The first window goes away before open() rewrites the bridge, so the page bound to the
        // old values cannot react and add entries to the log of the second one.
        disabled.reset();

        // The lower settings are on while the first box is off. The lower box has to stay hidden
        // until the first one is ticked and then show its stored state.
        auto page = open(
            "configuration_catalogues_galaxies",
            {{"enabledEDD", true}, {"activateEDD", false}, {"automaticEDD", true}, {"falsecolors", true}});
        QVERIFY(page);
        QCOMPARE(changes, QStringList());
        QVERIFY(!item(page.get(), "checkBox_Automatic")->isVisible());
        click(page.get(), "checkBox_activateEDD");
        QVERIFY(item(page.get(), "checkBox_Automatic")->property("checked").toBool());
        QVERIFY(item(page.get(), "checkBox_falsecolor")->isVisible());
        click(page.get(), "checkBox_activateEDD");
        QVERIFY(!item(page.get(), "checkBox_Automatic")->isVisible());
        // Showing and hiding the lower boxes must not post anything for them, so the log has the
        // two clicks on the first box and nothing for "automaticEDD" or "falsecolors".
        QCOMPARE(changes, (QStringList{"activateEDD=true", "activateEDD=false"}));
        page->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/page-galaxy-catalogue.png"));
    }

    // The sky-survey page posts both lists back and both names when it opens, nothing for the boxes
    // and the slider; an equal type list handed over keeps the chosen type; a new list's shown entry
    // is posted; unticking the surveys greys the other controls.
    void skySurvey()
    {
        // The indices choose the names expected below: 1 in {"A", "B"} is "B" and 2 in {"r", "g",
        // "b"} is "b".
        auto page = open("dss", {{"dss", true},
                                 {"dss_cache", false},
                                 {"dss_servers", QStringList{"A", "B"}},
                                 {"dss_types", QStringList{"r", "g", "b"}},
                                 {"currentIndexServer", 1},
                                 {"currentIndexType", 2},
                                 {"transparence_dss", 0.4}});
        QVERIFY(page);
        QVERIFY(changes.contains("currentServer=B"));
        QVERIFY(changes.contains("currentType=b"));
        // An opening entry for "dss", "dss_cache" or "transparence_dss" matches none of the
        // allowed beginnings and fails with its own text as the message.
        for (const QString &change : std::as_const(changes))
            QVERIFY2(change.startsWith("current") || change.startsWith("dss_servers") ||
                         change.startsWith("dss_types"),
                     qPrintable(change));
        QQuickItem *types = item(page.get(), "comboBox_type");
        changes.clear();
        // Handing over an equal list must not reset the combo box to its first entry, which would
        // replace the user's choice of index 2.
        anchor->setProperty("dss_types", QStringList{"r", "g", "b"});
        QCOMPARE(types->property("currentIndex").toInt(), 2);
        QCOMPARE(changes, QStringList());
        // The new list has two entries, so the old index 2 no longer exists. The page falls back
        // to index 0 and has to post both the index and the text "x", or the bridge would keep
        // naming an entry that is gone.
        anchor->setProperty("dss_types", QStringList{"x", "y"});
        QTRY_COMPARE(types->property("currentText").toString(), QStringLiteral("x"));
        QVERIFY(changes.contains("currentType=x"));
        QVERIFY(changes.contains("currentIndexType=0"));
        QCOMPARE(item(page.get(), "comboBox3")->property("count").toInt(), 0);
        changes.clear();
        click(page.get(), "checkBox_dss");
        // One entry: greying the controls tested below posts none of their states.
        QCOMPARE(changes, QStringList{"dss=false"});
        for (const char *id :
             {"checkBox_dss_cache", "comboBox_server", "comboBox_type", "comboBox3", "slider_transparence"})
            QVERIFY2(!item(page.get(), id)->isEnabled(), id);
        page->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/page-sky-survey.png"));
    }

    // The planets page: opening posts nothing; the elevation slider and its hint follow the
    // tessellation flag; a relief slider moved by a key posts and ticks the high-resolution textures.
    void planets_data()
    {
        QTest::addColumn<bool>("tessellation");
        QTest::newRow("tessellation") << true;
        QTest::newRow("no tessellation") << false;
    }
    void planets()
    {
        QFETCH(bool, tessellation);
        // The settings are picked so that later steps have something to change: the textures are
        // off and the relief stands at 25, away from the end of its slider.
        auto page = open("configuration_syst_planetes", {{"planetes", true},
                                                         {"locations", false},
                                                         {"atmospheres", true},
                                                         {"ombre_nuages", true},
                                                         {"reflets", true},
                                                         {"orbites", false},
                                                         {"textureshr", false},
                                                         {"relief", 25.0},
                                                         {"relief3D", 0.0},
                                                         {"walk", false},
                                                         {"geologic_moon", true},
                                                         {"Tessellation", tessellation}});
        QVERIFY(page);
        QQuickItem *elevation = item(page.get(), "real_relief");
        // Retried, as the elevation slider may take a moment to reach the state the flag asks for.
        QTRY_COMPARE(elevation->isVisible(), tessellation);
        QVERIFY(!item(page.get(), "text1")->isVisible());
        // Stored as on but greyed, because the high-resolution textures are off. It becomes
        // available further down, once the relief slider has ticked them.
        QVERIFY(!item(page.get(), "checkBox_geologic_moon")->isEnabled());
        QCOMPARE(changes, QStringList());
        // Without atmospheres the cloud shadows are greyed but keep their tick, so the choice is
        // still there when atmospheres come back.
        click(page.get(), "checkBox_atmospheres");
        QVERIFY(!item(page.get(), "checkBox_ombre_nuages")->isEnabled());
        QVERIFY(item(page.get(), "checkBox_ombre_nuages")->property("checked").toBool());
        changes.clear();
        QQuickItem *relief = item(page.get(), "slider_relief");
        relief->forceActiveFocus();
        QTest::keyClick(page.get(), Qt::Key_Right);
        // One key press moves the slider by its step, from 25 to 26, and the textures follow after
        // it in that order.
        QCOMPARE(changes, (QStringList{"relief=26", "textureshr=true"}));
        QVERIFY(item(page.get(), "checkBox_geologic_moon")->isEnabled());
        if (tessellation) {
            changes.clear();
            elevation->forceActiveFocus();
            QTest::keyClick(page.get(), Qt::Key_Right);
            // The textures were ticked by the first slider, so this move from 0 to 0.1 leaves a
            // single entry. The hint, hidden at 0, appears with it.
            QCOMPARE(changes, QStringList{"relief3D=0.1"});
            QVERIFY(item(page.get(), "text1")->isVisible());
        }
        page->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/page-planets.png"));
    }

    // A stored value beyond a slider's range shows at the slider's end and is not replaced by that end
    // when the page opens; the user's first move posts the slider's value.
    void valuesBeyondSliders_data()
    {
        // "shownEnd" is the slider end nearest to the stored value, and "afterKey" the first entry
        // expected after one step back into the range.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("shownEnd");
        QTest::addColumn<QString>("afterKey");
        QTest::newRow("bump mapping 200") << "configuration_syst_planetes"
                                          << "slider_relief"
                                          << "relief" << 200.0 << 150.0 << "relief=149";
        QTest::newRow("brightness 5") << "configuration_affichage_3d"
                                      << "slider_luminosite_ecran"
                                      << "screen_luminosity" << 5.0 << 3.0 << "screen_luminosity=2.9";
        // The one row that lies below its range: 0.1 shows as 0.3, so the step goes upwards to
        // 0.4.
        QTest::newRow("brightness 0.1") << "configuration_affichage_3d"
                                        << "slider_luminosite_ecran"
                                        << "screen_luminosity" << 0.1 << 0.3 << "screen_luminosity=0.4";
        QTest::newRow("survey opacity 1.5") << "dss"
                                            << "slider_transparence"
                                            << "transparence_dss" << 1.5 << 1.0 << "transparence_dss=0.9";
    }
    void valuesBeyondSliders()
    {
        QFETCH(QString, document);
        QFETCH(QString, slider);
        QFETCH(QString, property);
        QFETCH(double, stored);
        QFETCH(double, shownEnd);
        QFETCH(QString, afterKey);
        // One map serves the three documents. "dss" keeps the opacity slider enabled, as a greyed
        // one takes no key, and "textureshr" is already on so that moving the relief has no
        // textures to tick.
        auto page = open(document, {{property, stored}, {"textureshr", true}, {"dss", true}});
        QVERIFY(page);
        QQuickItem *control = item(page.get(), slider.toLatin1().constData());
        QVERIFY(control);
        QCOMPARE(control->property("value").toDouble(), shownEnd);
        // The equals sign belongs to the comparison: without it, "relief" would also match an
        // entry for "relief3D".
        for (const QString &change : std::as_const(changes))
            QVERIFY2(!change.startsWith(property + "="), qPrintable(change));
        QCOMPARE(fixture.pageValue(property).toDouble(), stored);
        changes.clear();
        control->forceActiveFocus();
        // The key always points into the range. An end above the stored value means the value was
        // too low, so Right is pressed (0.1 shown as 0.3); otherwise Left is (200 shown as 150).
        // The other key would leave the slider at its end.
        QTest::keyClick(page.get(), shownEnd > stored ? Qt::Key_Right : Qt::Key_Left);
        // value(0) gives an empty text when nothing was logged, so a slider that posts nothing
        // fails the comparison instead of reading past the end of the list.
        QCOMPARE(changes.value(0), afterKey);
    }

    // The 3D display page: opening posts the buffer text, the multisampling list and text and nothing
    // else; a stored count outside the list is shown and posts nothing; the limit field posts on
    // Return only when its text changed.
    void display3D_data()
    {
        // "4" is in the list of counts and "16" is not. Both rows expect the same opening log,
        // because posting back a list or a text equal to the stored one is no difference and
        // leaves no entry.
        QTest::addColumn<QString>("samples");
        QTest::addColumn<QStringList>("opening");
        QTest::newRow("4 samples") << "4" << QStringList{"currentBuffer=DoubleBuffer"};
        QTest::newRow("16 samples") << "16" << QStringList{"currentBuffer=DoubleBuffer"};
    }
    void display3D()
    {
        QFETCH(QString, samples);
        QFETCH(QStringList, opening);
        const QStringList list{"0", "2", "4", "6", "8"};
        auto page = open("configuration_affichage_3d",
                         {{"multisampling", list},
                          {"currentMultisampling", samples},
                          {"currentIndexMultisampling", int(list.indexOf(samples))},
                          {"currentBuffer", "Quadruple"},
                          {"currentIndexBuffer", 2},
                          {"fps_limit", "60"},
                          {"screen_luminosity", 2.1},
                          {"glVersionModel", QStringList{"Auto (highest available)", "OpenGL 4.3"}},
                          {"currentIndexGLVersion", 0},
                          {"multisampling_active", true},
                          {"wireframe", false},
                          {"VSync", true},
                          {"FPS", false},
                          {"ombres_portees", true}});
        QVERIFY(page);
        QCOMPARE(changes, opening);
        // For "16" no entry is selected, so the box has to show the stored text itself and not an
        // empty field.
        QCOMPARE(item(page.get(), "comboBox_multisampling")->property("displayText").toString(), samples);
        QVERIFY(!item(page.get(), "groupBox2")->isVisible());
        QVERIFY(!item(page.get(), "rectangle3")->isVisible());

        changes.clear();
        QQuickItem *field = item(page.get(), "fps_limit_edit");
        QTest::mouseClick(page.get(), Qt::LeftButton, {}, sceneCentre(field));
        // The keys below go to whatever has the focus, so the test waits until the field has it.
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(page.get(), Qt::Key_Return);
        QCOMPARE(changes, QStringList());
        // Puts the cursor behind the "60", so that typing "0" makes 600 wherever the mouse click
        // had set the cursor.
        QTest::keyClick(page.get(), Qt::Key_End);
        for (const char c : QByteArray("0"))
            QTest::keyClick(page.get(), c);
        // Typing alone posts nothing; the value goes out with the Return that follows, which keeps
        // half-typed limits out of the settings.
        QCOMPARE(changes, QStringList());
        QTest::keyClick(page.get(), Qt::Key_Return);
        QCOMPARE(changes, QStringList{"fps_limit=600"});
        page->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/page-display-3d-%1.png").arg(samples));
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestConfigCataloguePages)
#include "test_config_catalogue_pages.moc"
