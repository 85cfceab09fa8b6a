// The configuration controller: values posted on a visible page's bridge, one
// controller call, then the settings (read back from the settings file the
// program writes), the values written back into the bridge and the save request.
#include "QuickItems.h"
#include "network/MailText.h"
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"
#include "screens/CoordinateTexts.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWindow>

#include <cmath>
#include <memory>

namespace
{

// A log report channel that checks addresses as the program does and keeps what it was asked to send.
class RecordingChannel : public LogReportChannel
{
  public:
    // The address rule is the program's own IsStrictMailAddress, so the rows of logReport exercise
    // the real check and not a canned answer.
    bool AcceptsAddress(const QString &address) const override { return IsStrictMailAddress(address); }
    // A report counts as under way for as long as its callback is held: Send stores it and Finish
    // clears it, so no separate flag can disagree with it.
    bool Sending() const override { return bool(pending); }
    // Send never reports an outcome itself. The report stays under way until the test calls
    // Finish, which lets logReport look at the page in between.
    void Send(const QString &replyTo, const QString &comments, const QString &log, Done done) override
    {
        // One entry per report, in the order reply address, comments, log; logReport compares the
        // three texts as one list.
        sent << QStringList{replyTo, comments, log};
        pending = done;
    }
    // Tells the outcome of the report under way.
    void Finish(bool delivered, const QString &detail)
    {
        // The callback is copied and the member cleared before the call. Sending() is then already
        // false while the callback runs, and a report started from inside it would keep its own
        // callback.
        Done done = pending;
        pending = nullptr;
        // Without a report under way there is no callback, and Finish does nothing.
        if (done)
            done(delivered, detail);
    }
    // The list only grows, so its size is the number of reports sent since init made the channel.
    QList<QStringList> sent;
    Done pending;
};

using Posts = QVariantMap;

} // namespace

// The page tables and most single tests take the same path: values go on a bridge, tick runs the
// controller once, and the result is read from the settings, the file, the bridge or the menus.
// Whether a value counts as the user's depends on when it is written: before the page's first tick
// it is what the page shows, afterwards it is a change. Qt Test runs init and cleanup around each
// data row, so rows do not see one another's menus or settings.
class TestConfigurationController : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // The menus receive this engine as a plain pointer, so it is made before them and destroyed
    // after them.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<ClassMenusQML> menus;
    // The values structure, and the menus after SetShownSettings, are given this object's plain
    // address. It is replaced in init, so the defaults of a new FileManager are the starting point
    // of each row.
    std::unique_ptr<FileManager> settings;
    // Owns the windows made by show. Opening a page again adds a window, and the earlier ones live
    // on until cleanup.
    std::vector<std::unique_ptr<QWindow>> windows;
    // The controller is handed the address of this vector, not of its elements, so refilling it in
    // place needs no new pointer.
    std::vector<DefDSS> servers;
    // The modules page compares what can be installed with what is. Only modulesPage fills the
    // catalogue, and the installed list stays empty throughout; initializerModulesGalaxiesLog uses
    // lists of its own.
    std::vector<DefVersions> catalogue, installed;
    // Wireframe drawing is not read from the settings file here: the controller writes this flag
    // through a pointer in the values.
    bool wireframe = false;
    // The controller gets the address of this flag and, separately, a function that changes it, so
    // a true value after a tick shows that the function was called.
    bool inverseTime = false;
    // The one argument of UpdateConfigurationMenus. It holds plain pointers into the members
    // above, so init must fill it again whenever one of those objects is replaced.
    ConfigurationValues values;
    // Borrowed: the menus own the channel once init has moved it into them, so this pointer is
    // good only until cleanup destroys the menus.
    RecordingChannel *channel = nullptr;

    // Many pages share this one bridge, so a value posted for one page is still there when another
    // page opens in the same test.
    QObject *configuration() const { return menus->anchorConfiguration; }
    QObject *observation() const { return menus->anchorObservation; }
    // Date, Position and TemperaturePressure use the observation bridge and the other pages the
    // configuration bridge. A page added to the observation group must be named here: otherwise
    // post would look for its properties on the wrong bridge and quietly put them into
    // "pageSettings".
    QObject *bridgeOf(ConfigurationPage page) const
    {
        return page == ConfigurationPage::Date || page == ConfigurationPage::Position ||
                       page == ConfigurationPage::TemperaturePressure
                   ? observation()
                   : configuration();
    }
    // Gives the slot an empty window in place of a loaded page. No QML runs, so the values on the
    // bridge come from the test and the controller alone.
    QWindow *show(QmlBoxSlot &slot)
    {
        windows.push_back(std::make_unique<QWindow>());
        // The plain pointer stays good when the vector grows, because the vector moves its
        // unique_ptr elements and not the windows they own.
        QWindow *w = windows.back().get();
        w->resize(40, 40);
        // The window has to be visible to count as an open page: viewingKeepsSettings hides one
        // and shows it again, and the page then starts afresh.
        w->show();
        slot.window = w;
        // The slot keeps this flag beside the window; helpBoxExit checks that closing a box clears
        // both.
        slot.shown = true;
        return w;
    }
    // Shows the page and runs the controller once, as the call that follows the page's opening.
    QObject *open(ConfigurationPage page)
    {
        show(menus->ConfigurationPageSlot(page));
        // This first call records what the page shows. Values written before it are not changes,
        // while those written after it are, which is what the two passes of checkPosted rely on.
        tick();
        // Cleared after the opening call, so that a later true value comes from the posts under
        // test.
        menus->saveRequested = false;
        return bridgeOf(page);
    }
    // The controller compares with what it saw at its previous call, so the number of ticks
    // matters: posts made between two ticks are seen together.
    void tick() { menus->UpdateConfigurationMenus(values); }
    // The settings file the program writes now, read back.
    QVariant saved(const QString &key)
    {
        // WriteLogValues reads a file of the same name, and initializerModulesGalaxiesLog writes
        // its own version of it into this same folder.
        const QString path = folder.filePath(QStringLiteral("orvalon3.ini"));
        // Without the removal, a key left by an earlier save could pass for one written now.
        QFile::remove(path);
        // The settings are written out directly, whether or not the controller asked for a save.
        // Rows that expect no save request can therefore still check the stored value.
        settings->SauvegardeCFG(path);
        // Values come back from an INI file mostly as text, so compareValue converts them. A
        // missing key gives an invalid value, whose text is empty.
        return QSettings(path, QSettings::IniFormat).value(key);
    }
    // The type of the expected value picks the comparison: a double is compared as a number,
    // anything else as text, so true matches the "true" read from the file and 30 matches "30". A
    // failure leaves this helper only, and the caller's later checks still run.
    static void compareValue(const QVariant &actual, const QVariant &expected, const QString &what)
    {
        if (expected.typeId() == QMetaType::Double) {
            const double a = actual.toDouble(), e = expected.toDouble();
            // The tolerance is one millionth of the expected size but never below 1e-6: about
            // 0.002 for the year 1999, and 1e-6 for an opacity of 0.25. It absorbs the rounding of
            // float settings and of their text in the file.
            QVERIFY2(std::fabs(a - e) <= 1e-6 * std::max(1.0, std::fabs(e)),
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(a, 0, 'g', 12).arg(e)));
        } else {
            QVERIFY2(actual.toString() == expected.toString(),
                     qPrintable(QStringLiteral("%1: \"%2\", expected \"%3\"")
                                    .arg(what, actual.toString(), expected.toString())));
        }
    }

    // The columns of every page table: the posts on the page, a settings key with its expected value
    // in the file, one property with the value the page must then show ("" none), the save request.
    static void pageColumns()
    {
        // The column names must match the QFETCH names in checkPosted, and their order must match
        // the chain of values in row. The page travels as an int and is cast back there.
        QTest::addColumn<int>("page");
        // Posts is a map, so its entries are visited in alphabetical order of their keys and not
        // in the order a row writes them. A row cannot rely on one post being made before another.
        QTest::addColumn<Posts>("posts");
        QTest::addColumn<QString>("key");
        // The type carried here matters: 15.0 asks for a numeric comparison, 15 for one of texts.
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("shownValue");
        QTest::addColumn<bool>("save");
    }
    // The defaults suit the common case: nothing to check on the page, and a save request
    // expected. A row for a refused value has to pass false explicitly.
    static void row(const char *name, ConfigurationPage page, const Posts &posts, const char *key,
                    const QVariant &expected, const char *shown = "", const QVariant &shownValue = {},
                    bool save = true)
    {
        QTest::newRow(name) << int(page) << posts << QString::fromLatin1(key) << expected
                            << QString::fromLatin1(shown) << shownValue << save;
    }
    // Writes the page's value of the property where the page writes it: on the bridge when the
    // bridge declares it, in "pageSettings" otherwise.
    void post(QObject *bridge, const QString &name, const QVariant &value)
    {
        // The byte array needs a name, since constData() points into it and is used in the lines
        // below.
        const QByteArray property = name.toLatin1();
        // The lookup is needed because setProperty on an undeclared name would merely attach a
        // dynamic property to the bridge, and the value would never reach "pageSettings".
        if (bridge->metaObject()->indexOfProperty(property.constData()) >= 0)
            bridge->setProperty(property.constData(), value);
        else
            menus->pageSettings->insert(name, value);
    }
    // The page's value of the property, read where the page reads it.
    QVariant pageValue(QObject *bridge, const QString &name) const
    {
        const QByteArray property = name.toLatin1();
        // The same test as in post, so a value is read from the place where it was written. The
        // two must change together.
        if (bridge->metaObject()->indexOfProperty(property.constData()) >= 0)
            return bridge->property(property.constData());
        return menus->pageSettings->value(name);
    }
    // Shared body of the page tables. It writes the opening values, opens the page, writes the
    // user's values, runs the controller once, then checks the file, the page and the save
    // request.
    void checkPosted()
    {
        QFETCH(int, page);
        QFETCH(Posts, posts);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        QFETCH(QString, shown);
        QFETCH(QVariant, shownValue);
        QFETCH(bool, save);
        // A key written "=name" is what the page shows when it opens; the others are the user's posts.
        QObject *bridge = bridgeOf(ConfigurationPage(page));
        // The opening values make a later post a real change. With "=textured" true and "textured"
        // false, the controller records true and then sees false; posting false alone could equal
        // what was already there and go unnoticed.
        for (auto it = posts.cbegin(); it != posts.cend(); ++it)
            if (it.key().startsWith(QLatin1Char('=')))
                post(bridge, it.key().mid(1), it.value());
        open(ConfigurationPage(page));
        // All the user's values are in place before the single tick, so settings that depend on
        // each other, such as "planetes" and "locations", are judged together.
        for (auto it = posts.cbegin(); it != posts.cend(); ++it)
            if (!it.key().startsWith(QLatin1Char('=')))
                post(bridge, it.key(), it.value());
        tick();
        compareValue(saved(key), expected, key);
        // This reads the bridge itself and not "pageSettings", so the column must name a property
        // the bridge has.
        if (!shown.isEmpty())
            compareValue(bridge->property(shown.toLatin1().constData()), shownValue, shown);
        // Checked in both directions: a missing request would lose the user's change, and a
        // needless one would write the file for a value that was refused.
        QCOMPARE(menus->saveRequested, save);
    }

  private slots:
    void init()
    {
        // The temporary folder is made once and serves the whole run, so files left in it are seen
        // by later tests.
        QVERIFY(folder.isValid());
        engine = std::make_unique<QQmlEngine>();
        menus = std::make_unique<ClassMenusQML>(engine.get());
        // The hubs answer only while a box is shown, as layoutValuesWithoutABox checks. The size
        // of 400 by 700 is what the tests of width and height expect.
        menus->boxShown = true;
        menus->boxWidth = 400;
        menus->boxHeight = 700;
        auto recording = std::make_unique<RecordingChannel>();
        // The address is taken before the move, after which the local pointer is null.
        channel = recording.get();
        menus->logReportChannel = std::move(recording);
        settings = std::make_unique<FileManager>();
        // Two star pictures make 0 and 1 the valid indexes. The rows with 2 and -1 try the first
        // value outside at each end.
        settings->EtoilesDef = {DefEtoilesDef{QStringLiteral("Classic"), {}, {}, false},
                                DefEtoilesDef{QStringLiteral("Soft"), {}, {}, false}};
        // Two landscapes again: index 1 is "Mountain" and index 5 lies past the end.
        settings->PaysagesDef.resize(2);
        settings->PaysagesDef[0].name = QStringLiteral("Desert");
        settings->PaysagesDef[1].name = QStringLiteral("Mountain");
        // Three entries for two server names, so that the sky survey rows meet a gap in a type
        // list and a name that occurs twice.
        servers.assign(3, DefDSS{});
        servers[0].server = QStringLiteral("STScI");
        servers[0].types[0].name = QStringLiteral("DSS2 red");
        servers[0].types[1].name = QStringLiteral("DSS2 blue");
        // Slot 2 keeps an empty name. The row "sky survey server" expects a list that ends at
        // "DSS2 blue", without this entry.
        servers[0].types[3].name = QStringLiteral("after a gap");
        servers[1].server = QStringLiteral("CDS");
        servers[1].types[0].name = QStringLiteral("first CDS");
        // The same name as the entry before it, with another type. The row "sky survey last of a
        // name" expects the types of this later entry.
        servers[2].server = QStringLiteral("CDS");
        servers[2].types[0].name = QStringLiteral("second CDS");
        values = ConfigurationValues{};
        // The settings object is new in each init, so its address has to be stored again.
        values.settings = settings.get();
        values.dataDirectory = folder.path();
        values.skySurveyServers = &servers;
        values.moduleCatalogue = &catalogue;
        values.installedModules = &installed;
        values.inverseTime = &inverseTime;
        // Changes arrive through this function while the controller reads the flag through the
        // pointer above. The function captures this, which outlives the menus.
        values.setInverseTime = [this](bool reversed) { inverseTime = reversed; };
        values.wireframe = &wireframe;
        // The order gives the month's number: "march" is third, so posting "MARCH" stores 3. The
        // names are in lower case, and the rows show that capitals are accepted too.
        values.monthNames = {"january", "february", "march",     "april",   "may",      "june",
                             "july",    "august",   "september", "october", "november", "december"};
    }
    void cleanup()
    {
        // The windows go first, then the menus, and the engine last, since a QML engine must
        // outlive what was created with it. The settings stay until the next init replaces them.
        windows.clear();
        menus.reset();
        engine.reset();
    }

    // ---- Entry, layout values and hubs

    // ---- The settings the settings table places on the pages

    // Every setting the table places on a page is one its document shows, through "pageSettings" (a
    // labelled flag through the page's shared rows), and never a property of the page's bridge, which
    // the page's reader would read instead. A page name or a property misspelt in the table would leave
    // the setting on no page.
    void tableSettingsAreOnTheirPages()
    {
        // Counts the settings checked, so that a table that places nothing cannot pass by never
        // entering the inner loop.
        int placed = 0;
        // Count stands one past the last page, so a page added before it is covered without a
        // change here, provided it has a document name.
        for (int p = 0; p < int(ConfigurationPage::Count); ++p) {
            const auto page = ConfigurationPage(p);
            const QString document = ClassMenusQML::ConfigurationPageDocument(page);
            QVERIFY2(!document.isEmpty(), qPrintable(QString::number(p)));
            // The page is read from the source tree, whose path is fixed when the test is built,
            // and not from the compiled resources.
            QFile file(QStringLiteral(ORVALON3_SOURCE_DIR "/resources/qml/%1.qml").arg(document));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            // The check is a plain search in the document's text; the page is not loaded.
            const QString text = QString::fromUtf8(file.readAll());
            const QObject *bridge = bridgeOf(page);
            for (const FileManager::PageSetting &shown : settings->PageSettings(document)) {
                // A negative index means that the bridge does not declare the property, which is
                // the condition for a value to travel in "pageSettings".
                QVERIFY2(bridge->metaObject()->indexOfProperty(shown.property.constData()) < 0,
                         qPrintable(document + ": the bridge declares " + shown.property));
                // Two spellings are looked for: a setting with a label needs the shared rows
                // component, one without a label needs "pageSettings." followed by its property.
                // The search is exact, so writing the component without the space before its brace
                // would fail it.
                const QString use = !shown.label.isEmpty() ? QStringLiteral("ConfigSettingRows {")
                                                           : QStringLiteral("pageSettings.") +
                                                                 QString::fromLatin1(shown.property);
                QVERIFY2(text.contains(use), qPrintable(document + ": " + use));
                ++placed;
            }
        }
        QVERIFY(placed > 0);
    }

    // A page's property that its bridge does not declare lives in "pageSettings": a screen binds to
    // it and writes it, and the page's reader sees the write as the user's change.
    void pageSettingsCarryUndeclaredProperties()
    {
        QVERIFY(menus->pageSettings);
        // A precondition: were the name declared by the bridge, the reader would look there and
        // the test would say nothing about "pageSettings".
        QCOMPARE(configuration()->metaObject()->indexOfProperty("extraFlag"), -1);
        // The key must exist before the component is created. A missing key reads as undefined in
        // QML, which cannot be assigned to a bool property.
        menus->pageSettings->insert(QStringLiteral("extraFlag"), false);
        QQmlComponent component(engine.get());
        component.setData("import QtQuick 2.15\n"
                          "Item { property bool shown: pageSettings.extraFlag\n"
                          "       function toggle() { pageSettings.extraFlag = !shown } }",
                          QUrl());
        // The component is created in the engine's root context, so this also shows that
        // "pageSettings" can be reached by name from there. On failure the pointer is null and the
        // error text is reported.
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("shown").toBool(), false);

        // The snapshot carries the recorded values from one reader to the next, so it is declared
        // outside the scope of the first one.
        ClassMenusQML::PageSnapshot snapshot;
        QWindow window;
        {
            configuration::PageReader first(configuration(), snapshot, &window, QString(),
                                            menus->pageSettings);
            QVERIFY(!first.Changed("extraFlag")); // the first poll records what the page shows
        }
        QVERIFY(QMetaObject::invokeMethod(screen.get(), "toggle"));
        QCOMPARE(screen->property("shown").toBool(), true);
        // A second reader over the same snapshot and window stands for the next controller call.
        // It compares with what the first reader recorded, false, and finds the true that the
        // screen wrote.
        configuration::PageReader next(configuration(), snapshot, &window, QString(), menus->pageSettings);
        QVERIFY(next.Changed("extraFlag"));
        QCOMPARE(next.Value("extraFlag").toBool(), true);
        // The program writes back what the page must show: the binding follows.
        next.Write("extraFlag", false);
        QCOMPARE(screen->property("shown").toBool(), false);
        // A value the program writes is recorded as shown. Otherwise the next call would take it
        // for the user's change and store it again.
        QVERIFY(!next.Changed("extraFlag"));
    }

    // Opening a page publishes in "pageSettings" exactly the settings its bridge cannot carry, with the
    // values the settings hold; those the bridge declares its opener writes from the settings.
    void openingPublishesOnlyUndeclaredProperties()
    {
        settings->Ecliptic = true;
        // The opener takes the page's values from these settings, so they are named before the
        // page opens.
        menus->SetShownSettings(settings.get());
        // This opens the real grids page, unlike show, which is why its check box can be looked up
        // below.
        menus->DisplayGrids(false);
        QQuickItem *ecliptic = quickitems::itemById(menus->gridsPage.window, "checkBox_ecliptique");
        QVERIFY(ecliptic);
        QCOMPARE(ecliptic->property("checked").toBool(), true);
        // The expected names are gathered from the settings table itself, so a setting added to
        // the grids page is covered without a change here.
        QStringList undeclared;
        for (const FileManager::PageSetting &shown :
             settings->PageSettings(ClassMenusQML::ConfigurationPageDocument(ConfigurationPage::Grids))) {
            const QString name = QString::fromLatin1(shown.property);
            if (configuration()->metaObject()->indexOfProperty(shown.property.constData()) >= 0)
                continue;
            undeclared << name;
            QCOMPARE(menus->pageSettings->value(name), shown.value);
        }
        QStringList published = menus->pageSettings->keys();
        // The two lists are gathered in different orders. Once sorted, their equality rules out
        // both a setting left unpublished and one published without need.
        published.sort();
        undeclared.sort();
        QCOMPARE(published, undeclared);
    }

    // Once the view is closing, a controller call must leave the bridge alone and open nothing.
    void closingWritesNothing()
    {
        menus->viewClosing = true;
        configuration()->setProperty("Coef", 7.0);
        // Code 0 would open the constellations page in normal running, so a select still at 0
        // shows that the hub was not served.
        configuration()->setProperty("select", 0);
        show(menus->configurationHub);
        tick();
        QCOMPARE(configuration()->property("Coef").toDouble(), 7.0);
        QCOMPARE(configuration()->property("select").toInt(), 0);
        QVERIFY(menus->openedScreens.isEmpty());
    }

    // The layout values reach the bridges even when no box is shown, while the hub's codes wait.
    void layoutValuesWithoutABox()
    {
        menus->boxShown = false;
        menus->dipNorm = 1.5;
        settings->Language = 4;
        settings->Planetarium = false;
        // Set to the opposite of what is expected, so that only a write by the controller can
        // bring it to false.
        configuration()->setProperty("Android", true);
        configuration()->setProperty("select", 1);
        show(menus->configurationHub);
        tick();
        QCOMPARE(menus->languageIndex, 4);
        QCOMPARE(configuration()->property("Coef").toDouble(), 1.5);
        menus->dipNorm = 1.0;
        QCOMPARE(configuration()->property("width").toInt(), 400);
        QCOMPARE(configuration()->property("Height").toInt(), 700);
        QCOMPARE(configuration()->property("Planetarium").toBool(), false);
        QCOMPARE(configuration()->property("Android").toBool(), false);
        QCOMPARE(observation()->property("width").toInt(), 400);
        // The hub's code waits until a box is shown.
        QCOMPARE(configuration()->property("select").toInt(), 1);
        QVERIFY(menus->openedScreens.isEmpty());
    }

    // The height is put right only when it is more than 100 away from the box's 700, in either
    // direction: 800 stays, while 801 and 599 both become 700.
    void informationBoxHeight_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("100 off") << 100 << false;
        QTest::newRow("101 off") << 101 << true;
        QTest::newRow("101 below") << -101 << true;
    }
    void informationBoxHeight()
    {
        QFETCH(int, offset);
        QFETCH(bool, rewritten);
        menus->anchorInformations->setProperty("Height", 700 + offset);
        tick();
        QCOMPARE(menus->anchorInformations->property("Height").toInt(), rewritten ? 700 : 700 + offset);
    }

    // Each row gives the code posted by the hub, the opener it must lead to and whether the hub
    // then closes. A code without a page opens nothing and leaves the hub open.
    void hubCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("hubClosed");
        QTest::newRow("0 constellations") << 0 << "DisplayConstellationsOptions" << true;
        QTest::newRow("1 stars") << 1 << "DisplayStarsOptions" << true;
        QTest::newRow("2 deep sky") << 2 << "DisplayDeepSky" << true;
        QTest::newRow("4 Milky Way") << 4 << "DisplayMilkyWay" << true;
        // A code inside the range that leads to no page is consumed like the others but changes
        // nothing else.
        QTest::newRow("5 free slot") << 5 << "" << false;
        QTest::newRow("11 parameters") << 11 << "DisplayLandscapesParameters" << true;
        QTest::newRow("23 comets") << 23 << "DisplayComets" << true;
        QTest::newRow("31 galaxies") << 31 << "DisplayCatalogsGalaxies" << true;
        QTest::newRow("41 3D") << 41 << "Display3DOptions" << true;
        QTest::newRow("42 fonts") << 42 << "DisplayFontsOptions" << true;
        QTest::newRow("44 free slot") << 44 << "" << false;
        QTest::newRow("51 sky survey") << 51 << "ShowDSSMenu" << true;
        QTest::newRow("53 eyepieces") << 53 << "DisplayOculaires" << true;
        QTest::newRow("54 animation") << 54 << "ShowAnimationMenu" << true;
        QTest::newRow("57 about") << 57 << "DisplayAboutOptions" << true;
        // Code 58 opens no page and leaves the hub open; it raises the exit request instead.
        QTest::newRow("58 exit") << 58 << "" << false;
        // The first code above the ones in use, with -1 as its counterpart below.
        QTest::newRow("59 above") << 59 << "" << false;
        QTest::newRow("-1") << -1 << "" << false;
    }
    void hubCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, opened);
        QFETCH(bool, hubClosed);
        show(menus->configurationHub);
        // Set beforehand, so that the rows which expect the hub to close see a real change.
        menus->hubShown = true;
        configuration()->setProperty("select", code);
        // This value must reach the menus in the same call, also for the codes that open nothing.
        configuration()->setProperty("current_posy_configuration", 321);
        tick();
        // The code is taken back to -1 whether or not it led to a page. Left in place, it would be
        // acted on again at the next call.
        QCOMPARE(configuration()->property("select").toInt(), -1);
        QCOMPARE(menus->current_posy_configuration, 321);
        // value(0) gives an empty text for an empty list, which is what the rows without a page
        // expect.
        QCOMPARE(menus->openedScreens.value(0), opened);
        QCOMPARE(menus->openedScreens.size(), opened.isEmpty() ? 0 : 1);
        QCOMPARE(menus->hubShown, !hubClosed);
        QCOMPARE(menus->exitRequested, code == 58);
        // The page opened is the document under which the settings table places its settings.
        for (int p = 0; p < int(ConfigurationPage::Count); ++p)
            if (auto *component = qobject_cast<QQmlComponent *>(
                    menus->ConfigurationPageSlot(ConfigurationPage(p)).component.data()))
                QCOMPARE(QFileInfo(component->url().path()).completeBaseName(),
                         ClassMenusQML::ConfigurationPageDocument(ConfigurationPage(p)));
    }

    // The month is stored as a number from 1 to 12. Values outside are held at the ends: 0 gives
    // "january" and 14 gives "december".
    void observationHubMonth_data()
    {
        QTest::addColumn<double>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0.0 << "january";
        QTest::newRow("5") << 5.0 << "may";
        QTest::newRow("14") << 14.0 << "december";
    }
    void observationHubMonth()
    {
        QFETCH(double, month);
        QFETCH(QString, name);
        settings->Mois = month;
        menus->dipNorm = 3.0;
        show(menus->observationHub);
        // Code 0 of this hub opens the date page. The observation hub has its own property,
        // separate from the "select" of the configuration hub.
        observation()->setProperty("selectobservation", 0);
        tick();
        QCOMPARE(observation()->property("selectobservation").toInt(), -1);
        // The date page opens with the common values of every box (the one pixel-density scale).
        QCOMPARE(observation()->property("Coef").toDouble(), 3.0);
        menus->dipNorm = 1.0;
        QCOMPARE(menus->lastOpened, QStringLiteral("DisplayGeoDate"));
        QCOMPARE(menus->lastOpenedArgs.value(1).toString(), name); // after the day
    }

    // Closing the help box must not close the page that is visible at the same time.
    void helpBoxExit()
    {
        QWindow *help = show(menus->helpBox);
        show(menus->starsPage);
        // A command the box does not know is neither carried out nor erased.
        menus->anchorAide->setProperty("command", "other");
        tick();
        QCOMPARE(menus->anchorAide->property("command").toString(), QStringLiteral("other"));
        QVERIFY(help->isVisible());
        menus->anchorAide->setProperty("command", "exit");
        tick();
        QCOMPARE(menus->anchorAide->property("command").toString(), QString());
        QVERIFY(!menus->helpBox.window);
        QVERIFY(!menus->helpBox.shown);
        QVERIFY(menus->starsPage.window->isVisible());
    }

    // ---- Looking at a page changes nothing

    // The deep-sky page shows whole magnitudes: opening it and leaving it open keeps 12.7.
    void viewingKeepsSettings()
    {
        // A value with a fraction, which a page of whole magnitudes cannot show. If a mere look at
        // the page stored what it displays, 12.7 would become 12.
        settings->MagnitudeLimiteCielProfond = 12.7f;
        settings->MagnitudeLimiteEtoiles = 6.5f;
        post(configuration(), "magnitude_limitecp", 12); // what the page's opener shows
        configuration()->setProperty("magnitude_limite", 6.5);
        open(ConfigurationPage::DeepSky);
        open(ConfigurationPage::Stars);
        // Repeated calls without a post must neither store a value nor ask for a save, since the
        // controller goes on running while a page is open.
        for (int i = 0; i < 3; ++i)
            tick();
        QCOMPARE(settings->MagnitudeLimiteCielProfond, 12.7f);
        QVERIFY(!menus->saveRequested);
        post(configuration(), "magnitude_limitecp", 14);
        tick();
        QCOMPARE(settings->MagnitudeLimiteCielProfond, 14.0f);
        QVERIFY(menus->saveRequested);
        // A page opened anew starts again from what it shows.
        menus->deepSkyPage.window->hide();
        tick();
        // Written while the window is hidden, so 9 becomes the new starting point when the page
        // shows again. The stored limit stays 14.
        post(configuration(), "magnitude_limitecp", 9);
        menus->deepSkyPage.window->show();
        tick();
        QCOMPARE(settings->MagnitudeLimiteCielProfond, 14.0f);
    }

    // ---- Page tables: one post, one call

    void skyPages_data()
    {
        pageColumns();
        using P = ConfigurationPage;
        row("constellation names", P::Constellations, {{"NomsConstel", true}},
            "Application Settings/Constellations Names", true);
        // The list counts from 0 and the setting from 1, so index 2 is stored as 3.
        row("constellation language index 2", P::Constellations, {{"currentIndexNomsConst", 2}},
            "Application Settings/Constellations Language", 3);
        row("constellation drawings", P::Constellations, {{"TracesConstellations", true}},
            "Application Settings/Constellations Drawings", true);
        // The limit is stored in full, as the float nearest 6.99, while the text beside the slider
        // drops the fraction and shows 6.
        row("stars 6.99 shows 6", P::Stars, {{"magnitude_limite", 6.99}},
            "Application Settings/Star magnitude limit", double(6.99f), "texte_valeur_magnitude_limite", "6");
        // Dropping the fraction goes toward zero, so -0.5 is shown as 0 and not as -1.
        row("stars -0.5 shows 0", P::Stars, {{"magnitude_limite", -0.5}},
            "Application Settings/Star magnitude limit", -0.5, "texte_valeur_magnitude_limite", "0");
        // The setting runs against the slider: what is stored is 1.5 minus the slider's value, so
        // 1.5 gives 0. The text shows the slider's own value, with two decimals.
        row("contrast 1.5 stores 0", P::Stars, {{"etoiles_contraste", 1.5}},
            "Application Settings/Stars contrast", 0.0, "texte_valeur_contraste", "1.50");
        // 1.5 minus 1.2 gives 0.3. The expected number goes through the same float conversions, so
        // it carries the same rounding as the stored one.
        row("contrast 1.2 stores 0.3", P::Stars, {{"etoiles_contraste", 1.2}},
            "Application Settings/Stars contrast", double(float(1.5 - double(float(1.2)))),
            "texte_valeur_contraste", "1.20");
        row("colour contrast", P::Stars, {{"etoiles_contraste_couleurs", 0.25}},
            "Application Settings/Stars colors contrast", 0.25, "texte_valeur_contraste_couleurs", "0.25");
        // Another list that counts from 0 for a setting that counts from 1: index 4 is stored as
        // 5.
        row("star names kind", P::Stars, {{"currentIndexNomsEtoiles", 4}},
            "Application Settings/Stars names Language", 5);
        // The picture is stored by its name and not by its index, so index 1 gives "Soft".
        row("star picture 1", P::Stars, {{"liste_images_index_etoiles", 1}}, "3D Settings/Star picture",
            "Soft");
        // Index 2 equals the number of pictures and is the first one outside. Nothing is stored
        // and no save is requested.
        row("star picture past the end", P::Stars, {{"liste_images_index_etoiles", 2}},
            "3D Settings/Star picture", "", "", {}, false);
        row("star picture -1", P::Stars, {{"liste_images_index_etoiles", -1}}, "3D Settings/Star picture", "",
            "", {}, false);
        row("deep-sky symbols", P::DeepSky, {{"showgraphics", true}},
            "Application Settings/Deep Sky Objects graphics", true);
        row("deep-sky EDSC", P::DeepSky, {{"EDSC", true}}, "Application Settings/Use EDSC", true);
        row("deep-sky limit", P::DeepSky, {{"magnitude_limitecp", 15}},
            "Application Settings/Deep Sky magnitude limit", 15.0);
        row("equator", P::Grids, {{"equateur", true}}, "Application Settings/Equator", true);
        row("az grid", P::Grids, {{"grille_hau", true}}, "Application Settings/Show AZ Grid", true);
        row("Milky Way luminosity", P::MilkyWay, {{"luminositevl", 1.25}},
            "Application Settings/Milk way luminosity", 1.25);
        // The opening value true makes false a change, whatever the property held before.
        row("textured vault off", P::MilkyWay, {{"=textured", true}, {"textured", false}},
            "Application Settings/Textured celestial vault", false);
        row("landscape 1", P::Landscapes, {{"liste_index_paysages", 1}},
            "Application Settings/Landscape path", "Mountain");
        row("landscape past the end", P::Landscapes, {{"liste_index_paysages", 5}},
            "Application Settings/Landscape path", "", "", {}, false);
        row("landscape orientation", P::Landscapes, {{"orientation", 45.5}},
            "Application Settings/Landscape orientation", 45.5);
        // Factors below 1 are stored as 1, while the page keeps the 0 that was typed, and no save
        // is requested. The opening value 4 makes sure that 0 is seen as a change.
        row("Moon factor 0 stores 1", P::PlanetariumParameters, {{"=facteur_lune", 4}, {"facteur_lune", 0}},
            "Application Settings/Moon scale factor", 1, "facteur_lune", 0, false);
        row("Sun factor -3 stores 1", P::PlanetariumParameters, {{"facteur_soleil", -3}},
            "Application Settings/Sun scale factor", 1, "facteur_soleil", -3, false);
        // The change takes effect but asks for no save, unlike most switches on the pages.
        row("cloudy sky, no save", P::PlanetariumParameters, {{"cielnuageux", true}},
            "Application Settings/Cloudy sky", true, "", {}, false);
    }
    void skyPages() { checkPosted(); }

    void solarSystemAndCatalogues_data()
    {
        pageColumns();
        using P = ConfigurationPage;
        // Two switches share one setting: 0 for no names, 1 for names, 2 for names with locations.
        // With the names off, the locations are switched off on the page too, although they were
        // posted as true.
        row("planet names off hides locations", P::Planets, {{"planetes", false}, {"locations", true}},
            "Application Settings/Planets Names", 0, "locations", false);
        row("names and locations", P::Planets, {{"planetes", true}, {"locations", true}},
            "Application Settings/Planets Names", 2, "locations", true);
        row("names only", P::Planets, {{"planetes", true}}, "Application Settings/Planets Names", 1);
        row("orbits shown", P::Planets, {{"orbites", true}}, "Application Settings/Show orbits", true);
        row("bump mapping", P::Planets, {{"relief", 12.5}}, "3D Settings/Bump mapping", 12.5);
        row("geologic Moon", P::Planets, {{"geologic_moon", true}}, "Divers/Geologic Map Moon", true);
        // The property and the settings key bear different names here, and this row fixes which
        // goes with which.
        row("Gaia part 2", P::StarCatalogues, {{"tycho2", true}}, "Application Settings/Gaia part 2", true);
        row("Gaia part 3 cache", P::StarCatalogues, {{"=ucac4_cache", true}, {"ucac4_cache", false}},
            "Application Settings/Gaia part 3 cache", false);
        row("galaxy false colours", P::GalaxyCatalogues, {{"falsecolors", true}},
            "Application Settings/Galaxies false colors", true);
        row("satellites shown", P::Satellites, {{"=afficher_sondes", true}, {"afficher_sondes", false}},
            "Application Settings/Show satellites names", false);
        row("asteroids computed", P::Asteroids, {{"calculer_asteroides", true}},
            "Application Settings/Compute asteroids position", true);
        row("telescope model", P::Telescopes, {{"currentTelescope", "EQMod Mount"}},
            "TELESCOPE/Indi Telescope Model", "EQMod Mount");
        row("telescope port", P::Telescopes, {{"currentTelescopePort", 7700}},
            "TELESCOPE/Indi Telescope Port", 7700);
    }
    void solarSystemAndCatalogues() { checkPosted(); }

    void displayAndOptions_data()
    {
        pageColumns();
        using P = ConfigurationPage;
        row("fps limit 30", P::Display3D, {{"fps_limit", "30"}}, "Animation Settings/FPS limit", 30,
            "fps_limit", "30");
        // A negative number is held at 0 and the field is corrected to "0".
        row("fps limit negative", P::Display3D, {{"fps_limit", "-5"}}, "Animation Settings/FPS limit", 0,
            "fps_limit", "0");
        // A text that is no number also gives 0, but the field keeps it.
        row("fps limit letters", P::Display3D, {{"fps_limit", "abc"}}, "Animation Settings/FPS limit", 0,
            "fps_limit", "abc");
        // 99999999999 does not fit an int, whose largest value is 2147483647. It is treated like
        // letters: the limit is 0 and the text stays, and it is not cut to 1000.
        row("fps limit beyond int", P::Display3D, {{"fps_limit", "99999999999"}},
            "Animation Settings/FPS limit", 0, "fps_limit", "99999999999");
        // Above 1000 frames a second the limit is 1000 and the field says so.
        row("fps limit 2000", P::Display3D, {{"fps_limit", "2000"}}, "Animation Settings/FPS limit", 1000,
            "fps_limit", "1000");
        // The bound itself is accepted as typed.
        row("fps limit 1000", P::Display3D, {{"fps_limit", "1000"}}, "Animation Settings/FPS limit", 1000,
            "fps_limit", "1000");
        // A combo that shows no entry posts an empty text: the stored count stays.
        row("multisampling empty", P::Display3D,
            {{"=currentMultisampling", "16"}, {"currentMultisampling", ""}}, "3D Settings/Multisampling", "2",
            "", {}, false);
        // The combo posts an index and the file keeps a word: index 2 is "gl4.1".
        row("GL version 2", P::Display3D, {{"currentIndexGLVersion", 2}}, "3D Settings/OpenGL version",
            "gl4.1");
        // The list has five entries, 0 to 4, so 5 is the first index past its end. It gives
        // "auto", as -1 does.
        row("GL version 5", P::Display3D, {{"currentIndexGLVersion", 5}}, "3D Settings/OpenGL version",
            "auto");
        row("GL version -1", P::Display3D, {{"currentIndexGLVersion", -1}}, "3D Settings/OpenGL version",
            "auto");
        row("buffer word", P::Display3D, {{"currentBuffer", "TripleBuffer"}}, "3D Settings/Buffer",
            "TripleBuffer");
        // The buffer is stored as the text posted; a word outside the known ones is not replaced.
        row("buffer other text", P::Display3D, {{"currentBuffer", "Quadruple"}}, "3D Settings/Buffer",
            "Quadruple");
        row("multisampling", P::Display3D, {{"currentMultisampling", "4"}}, "3D Settings/Multisampling", "4");
        row("VR planetarium", P::Display3D, {{"RV_Planetarium", true}},
            "3D Settings/Virtual reality Planetarium", true);
        // The file numbers the layouts its own way: layout 3 is written 2, layout 4 is written 5.
        row("mode index 8 gives layout 3", P::Options, {{"currentMode", 8}}, "Divers/mode menu", 2);
        row("mode index 3 gives layout 4", P::Options, {{"currentMode", 3}}, "Divers/mode menu", 5);
        row("language 10 gives 1", P::Options, {{"currentLanguage", 10}}, "Divers/language", "english");
        // The opening value 3 makes -1 a change. An index below the list falls back to English.
        row("language -1 gives 1", P::Options, {{"=currentLanguage", 3}, {"currentLanguage", -1}},
            "Divers/language", "english");
        // The list holds the languages offered; an index reads through it.
        row("language 1 gives French", P::Options,
            {{"=languageList", QStringList{"en", "fr"}}, {"currentLanguage", 1}}, "Divers/language",
            "french");
        // The offered list has two entries, so index 2 lies just past its end, although a longer
        // list of languages might have one there.
        row("language 2 past the offered list gives English", P::Options,
            {{"=languageList", QStringList{"en", "fr"}}, {"=currentLanguage", 1}, {"currentLanguage", 2}},
            "Divers/language", "english");
        row("zoom factor", P::Options, {{"scale_zoom", 1.7}}, "Divers/Zoom factor", 1.7);
        // The slider ends at 2: a value beyond the setting's range is not stored (the next start would
        // refuse it).
        row("zoom factor beyond its range", P::Options, {{"scale_zoom", 2.5}}, "Divers/Zoom factor", 1.0, "",
            {}, false);
        // The field of view is in radians and half a turn is about 3.14, so 4.0 is refused and the
        // stored 0.8 stays.
        row("camera field of view beyond half a turn", P::Camera, {{"fov", 4.0}}, "Camera/fov", 0.8, "", {},
            false);
        row("angles without seconds", P::Options, {{"angles_sans_secondes", true}},
            "Divers/Angles without seconds", true);
        row("sky survey server", P::SkySurvey, {{"currentServer", "STScI"}}, "DSS Settings/Server", "STScI",
            "dss_types", QStringList{"DSS2 red", "DSS2 blue"});
        row("sky survey last of a name", P::SkySurvey, {{"currentServer", "CDS"}}, "DSS Settings/Server",
            "CDS", "dss_types", QStringList{"second CDS"});
        // The type is stored even when the server is unknown, and the list of types already on the
        // page is left as it was.
        row("sky survey unknown server", P::SkySurvey,
            {{"dss_types", QStringList{"kept"}}, {"currentServer", "Nowhere"}, {"currentType", "red"}},
            "DSS Settings/Mode", "red", "dss_types", QStringList{"kept"});
        row("sky survey opacity", P::SkySurvey, {{"transparence_dss", 0.25}}, "DSS Settings/Transparence",
            0.25);
        row("real time off", P::Animation, {{"=tempsreel", true}, {"tempsreel", false}},
            "Animation Settings/Real time", false);
    }
    void displayAndOptions() { checkPosted(); }

    void observationPages_data()
    {
        pageColumns();
        using P = ConfigurationPage;
        // Temperatures and pressures beyond the air's range are held at its bounds (at -273.15 C the
        // refraction factor would grow without bound), and the field shows the bound.
        row("temperature -300", P::TemperaturePressure, {{"currentTemp", "-300"}},
            "Observation Settings/Temperature", -90.0, "currentTemp", "-90");
        // Any temperature under the lower bound ends at that bound, including one only just colder
        // than the air can be.
        row("temperature -273.15", P::TemperaturePressure, {{"currentTemp", "-273.15"}},
            "Observation Settings/Temperature", -90.0, "currentTemp", "-90");
        row("temperature 1e6", P::TemperaturePressure, {{"currentTemp", "1e6"}},
            "Observation Settings/Temperature", 60.0, "currentTemp", "60");
        row("pressure 1e9", P::TemperaturePressure, {{"currentPression", "1e9"}},
            "Observation Settings/Pressure", 1100.0, "currentPression", "1100");
        // 1e3 is within the range, so the field keeps the text as typed while the setting holds
        // 1000. Only a value that had to be changed is rewritten.
        row("pressure in exponent form", P::TemperaturePressure, {{"currentPression", "1e3"}},
            "Observation Settings/Pressure", 1000.0, "currentPression", "1e3");
        // With the weather server on, the greyed page shows the values in force and never copies
        // its own text over them.
        row("weather server keeps the downloaded temperature", P::TemperaturePressure,
            {{"=server", true}, {"currentTemp", "25"}}, "Observation Settings/Temperature", 10.0,
            "currentTemp", "10", false);
        row("temperature 12.5", P::TemperaturePressure, {{"currentTemp", "12.5"}},
            "Observation Settings/Temperature", 12.5, "currentTemp", "12.5");
        // The lower bound of the pressure is 0.
        row("pressure -1", P::TemperaturePressure, {{"currentPression", "-1"}},
            "Observation Settings/Pressure", 0.0, "currentPression", "0");
        row("weather server", P::TemperaturePressure, {{"server", true}},
            "Observation Settings/Use weather server", true);
        row("deltaT", P::Date, {{"currentDelta", "None"}}, "Observation Settings/deltaT", "None");
        // Real time comes on in the same call as the hour 17. The clock then rules the hour, so
        // the 0 set by observationPages stays.
        row("real time on keeps the hour", P::Date, {{"heuresysteme", true}, {"currentHou", 17}},
            "Observation Settings/Hour", 0.0);
        row("hour", P::Date, {{"=heuresysteme", false}, {"currentHou", 17}}, "Observation Settings/Hour",
            17.0);
        // A lone minus sign may be the start of a negative year, so it changes nothing and asks
        // for no save.
        row("year dash", P::Date, {{"=heuresysteme", false}, {"currentIndexAnnees", "-"}},
            "Observation Settings/Year", 2023.0, "", {}, false);
        row("year", P::Date, {{"=heuresysteme", false}, {"currentIndexAnnees", "1999"}},
            "Observation Settings/Year", 1999.0);
        // A year that is no number, or beyond the years the deltaT expressions cover, is refused and
        // the field shows the year in force again.
        row("year 1e300 refused", P::Date, {{"=heuresysteme", false}, {"currentIndexAnnees", "1e300"}},
            "Observation Settings/Year", 2023.0, "currentIndexAnnees", "2023", false);
        // Qt reads "nan" as a number, so a successful conversion is not enough to accept a year.
        row("year nan refused", P::Date, {{"=heuresysteme", false}, {"currentIndexAnnees", "nan"}},
            "Observation Settings/Year", 2023.0, "currentIndexAnnees", "2023", false);
        row("year abc refused", P::Date, {{"=heuresysteme", false}, {"currentIndexAnnees", "abc"}},
            "Observation Settings/Year", 2023.0, "currentIndexAnnees", "2023", false);
        // Negative years are valid, so the sign alone is no reason to refuse one.
        row("year -1999", P::Date, {{"=heuresysteme", false}, {"currentIndexAnnees", "-1999"}},
            "Observation Settings/Year", -1999.0);
        row("month in capitals", P::Date, {{"=heuresysteme", false}, {"currentIndexMois", "MARCH"}},
            "Observation Settings/Month", 3.0);
        // A name missing from monthNames leaves the month at 1 and asks for no save.
        row("unknown month", P::Date, {{"=heuresysteme", false}, {"currentIndexMois", "Brumaire"}},
            "Observation Settings/Month", 1.0, "", {}, false);
        row("day", P::Date, {{"=heuresysteme", false}, {"currentIndexJour", 21}}, "Observation Settings/Day",
            21.0);
        row("position from the device", P::Position,
            {{"gps", true}, {"selectmode", 1}, {"currentLatitudeDeg", "10"}}, "Observation Settings/GPS",
            true);
        row("elevation", P::Position, {{"=gps", false}, {"currentAltitude", 300}},
            "Observation Settings/Elevation", 300.0);
        // The zone is posted as bytes and not as a string; in the file it is plain text.
        row("time zone", P::Position, {{"=gps", false}, {"currentFH", QByteArray("Europe/Paris")}},
            "Observation Settings/Timezone", "Europe/Paris");
    }
    void observationPages()
    {
        // The rows on date and position start from a stopped clock, hour 0 and a position that is
        // not taken from the device. These are set before checkPosted opens the page.
        settings->RealTime = false;
        settings->Heure = 0.0;
        settings->UseGps = false;
        checkPosted();
    }

    // ---- Pages whose values go elsewhere than a setting

    void wireframeAndInverseTime()
    {
        // The opening value is written before open, so that the true posted afterwards counts as a
        // change. The second half does the same for the other page on the same bridge.
        configuration()->setProperty("wireframe", false);
        open(ConfigurationPage::Display3D);
        configuration()->setProperty("wireframe", true);
        tick();
        QVERIFY(wireframe);
        configuration()->setProperty("inv_time", false);
        open(ConfigurationPage::Animation);
        configuration()->setProperty("inv_time", true);
        tick();
        QVERIFY(inverseTime);
    }

    void windowsAnimation()
    {
        configuration()->setProperty("animation_fenetres", false);
        open(ConfigurationPage::Options);
        configuration()->setProperty("animation_fenetres", true);
        tick();
        QVERIFY(settings->animation_fenetres);
        // The switch acts in two places: it is stored as a setting, and the menus use it at once.
        QVERIFY(menus->boxAnimation);
    }

    // The rate is held between 0 and 10 000 000, and the field is rewritten when the number had to
    // be changed.
    void animationFactor_data()
    {
        QTest::addColumn<QString>("posted");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("twenty million") << "20000000" << true << 10000000.0 << "10000000";
        QTest::newRow("negative") << "-3" << true << 0.0 << "0";
        // Letters give a rate of 0 but stay in the field. The next row differs because "nan"
        // converts to a number and is then replaced.
        QTest::newRow("letters") << "fast" << true << 0.0 << "fast";
        QTest::newRow("not a number") << "nan" << true << 0.0 << "0";
        QTest::newRow("in range") << "3600" << true << 3600.0 << "3600";
        // The program's own six-digit text of 1 048 576 after a step leaves the rate whole.
        QTest::newRow("shown, not edited") << "1.04858e+06" << false << 1048576.0 << "1.04858e+06";
    }
    void animationFactor()
    {
        QFETCH(QString, posted);
        QFETCH(bool, edited);
        QFETCH(double, factor);
        QFETCH(QString, shown);
        // 1048576 needs seven digits. Its six-digit text 1.04858e+06 reads back as 1048580, so
        // taking the field without an edit would shift the rate by 4.
        settings->timeRate = 1048576.0;
        open(ConfigurationPage::Animation);
        configuration()->setProperty("animation_x", posted);
        // This command marks the text as the user's. Without it the field is only a display and is
        // not read.
        if (edited)
            configuration()->setProperty("commande_animation", QStringLiteral("Set"));
        tick();
        // The second call must leave the result of the first as it is.
        tick();
        QCOMPARE(settings->timeRate, factor);
        QCOMPARE(configuration()->property("animation_x").toString(), shown);
        configuration()->setProperty("commande_animation", QString());
    }

    // ---- Object lists

    void objectLists()
    {
        settings->Asteroides.resize(4);
        settings->Asteroides[0].name = QStringLiteral("1 Ceres");
        settings->Asteroides[1].name = QStringLiteral("2 Pallas");
        settings->Asteroides[2].name = QStringLiteral("4 Vesta");
        settings->Asteroides[3].name = QStringLiteral("7 Iris");
        // The selection is kept by name, so it does not depend on the order of the catalogue.
        settings->ListeAsteroides = {QStringLiteral("2 Pallas")};
        // Switched off beforehand, so that the pick further down can be seen to switch it on.
        settings->calculer_asteroides = false;
        // A pick and a removal left in the bridge when the page appears are not the user's on this page.
        configuration()->setProperty("element", 0);
        configuration()->setProperty("remove_element", 0);
        QObject *b = open(ConfigurationPage::Asteroids);
        // The pick 0 and the removal 0 left from before have had no effect. They are also reset to
        // -1, so they cannot act at a later call either.
        QCOMPARE(settings->ListeAsteroides, (std::vector<QString>{"2 Pallas"}));
        QCOMPARE(b->property("element").toInt(), -1);
        QCOMPARE(b->property("remove_element").toInt(), -1);
        QCOMPARE(b->property("liste_asteroides").toStringList(),
                 (QStringList{"1 Ceres", "2 Pallas", "4 Vesta", "7 Iris"}));

        // A search in lower case finds names in any case.
        b->setProperty("search_asteroides", "ES");
        tick();
        QCOMPARE(b->property("liste_asteroides").toStringList(), (QStringList{"1 Ceres", "4 Vesta"}));
        // The search is not a setting, so it asks for no save.
        QVERIFY(!menus->saveRequested);

        // A pick joins the selection and switches the computation on.
        b->setProperty("element", 1);
        tick();
        QCOMPARE(settings->ListeAsteroides, (std::vector<QString>{"2 Pallas", "4 Vesta"}));
        QVERIFY(settings->calculer_asteroides);
        // Read through pageValue, because the switch may live on the bridge or in "pageSettings".
        QCOMPARE(pageValue(b, "calculer_asteroides").toBool(), true);
        QCOMPARE(b->property("liste_selection_asteroides").toStringList(),
                 (QStringList{"2 Pallas", "4 Vesta"}));
        QCOMPARE(b->property("element").toInt(), -1);
        QVERIFY(menus->saveRequested);

        // A name already chosen is not added twice; an index outside the shown list does nothing.
        b->setProperty("element", 1);
        tick();
        QCOMPARE(settings->ListeAsteroides.size(), std::size_t(2));
        // The filtered list has two names, so 2 is the first index outside it, although the full
        // list has a name there.
        b->setProperty("element", 2);
        tick();
        QCOMPARE(settings->ListeAsteroides.size(), std::size_t(2));
        QCOMPARE(b->property("element").toInt(), -1);

        // Removal: the selection's length and -1 remove nothing.
        for (int index : {2, -1}) {
            b->setProperty("remove_element", index);
            tick();
            QCOMPARE(settings->ListeAsteroides.size(), std::size_t(2));
            // A refused removal is reset as well, so it is not tried again at the next call.
            QCOMPARE(b->property("remove_element").toInt(), -1);
        }
        // Removal counts in the list of chosen names and not in the searched one: 0 is "2 Pallas".
        b->setProperty("remove_element", 0);
        tick();
        QCOMPARE(settings->ListeAsteroides, (std::vector<QString>{"4 Vesta"}));
        QCOMPARE(b->property("liste_selection_asteroides").toStringList(), (QStringList{"4 Vesta"}));

        // The update command of another list stays; this list's resets the download date.
        settings->LastOrbitalParametersDownload = 2460000.5;
        // The lists share one command property, so a page must leave in place a command it does
        // not own.
        b->setProperty("commande", "cometes_tele");
        tick();
        QCOMPARE(b->property("commande").toString(), QStringLiteral("cometes_tele"));
        QCOMPARE(settings->LastOrbitalParametersDownload, 2460000.5);
        b->setProperty("commande", "asteroides_tele");
        tick();
        QCOMPARE(b->property("commande").toString(), QString());
        QCOMPARE(settings->LastOrbitalParametersDownload, 0.0);
    }

    // ---- Position page

    void positionFields()
    {
        settings->UseGps = false;
        QObject *b = open(ConfigurationPage::Position);
        b->setProperty("gps", false);
        tick();
        b->setProperty("currentLatitudeDeg", "48");
        b->setProperty("currentLatitudeMin", "30");
        b->setProperty("currentLatitudeSec", "0");
        // The hemisphere is posted as the word the page displays, which the helper gives in the
        // running language.
        b->setProperty("currentLatitudeNS", HemisphereWord("South"));
        b->setProperty("currentLongitudeDeg", "2");
        b->setProperty("currentLongitudeMin", "15");
        // A field that is no number counts as 0: 2 degrees and 15 minutes give 2.25.
        b->setProperty("currentLongitudeSec", "x");
        // The word is recognised in capitals too.
        b->setProperty("currentLongitudeNS", HemisphereWord("East").toUpper());
        // Mode 1 takes the position from the typed fields.
        b->setProperty("selectmode", 1);
        tick();
        // 48 degrees and 30 minutes make 48.5, and the southern hemisphere makes it negative.
        QCOMPARE(b->property("pos_lat").toDouble(), -48.5);
        QCOMPARE(b->property("pos_lon").toDouble(), 2.25);
        compareValue(saved("Observation Settings/Latitude"), -48.5, "latitude");
        compareValue(saved("Observation Settings/Longitude"), 2.25, "longitude (east positive in the file)");
        // The settings keep longitudes in radians and positive to the west, the page and the file
        // in degrees and positive to the east. The sign turns over between them.
        QCOMPARE(settings->LongitudeObservateur, -2.25 * M_PI / 180.0);
        // Unlike the hub's codes, the mode is a state of the page and is not reset once read.
        QCOMPARE(b->property("selectmode").toInt(), 1);
        QVERIFY(menus->saveRequested);
    }

    void positionFromTheMap()
    {
        settings->UseGps = false;
        // Minus 0.1 radian is about 5.73 degrees east, since western longitudes are positive here.
        settings->LongitudeObservateur = -0.1;
        QObject *b = open(ConfigurationPage::Position);
        // Mode 2 takes the position from the single text "coords", where latitude and longitude
        // are separated by a comma.
        b->setProperty("selectmode", 2);
        b->setProperty("coords", QStringLiteral("10°30'0\"S, 5°0'0\""));
        tick();
        // 10 degrees and 30 minutes south. The latitude is taken although the other half of the
        // text is refused, so the two are judged separately.
        QCOMPARE(settings->LatitudeObservateur, -10.5 * M_PI / 180.0);
        // The longitude part has no hemisphere letter: unchanged, its fields written from it.
        QCOMPARE(settings->LongitudeObservateur, -0.1);
        QCOMPARE(b->property("currentLatitudeDeg").toString(), QStringLiteral("10"));
        QCOMPARE(b->property("currentLatitudeMin").toString(), QStringLiteral("30"));
        QCOMPARE(b->property("currentLatitudeNS").toString(), HemisphereWord("South"));
        QCOMPARE(b->property("currentLongitudeNS").toString(), HemisphereWord("East"));
        QCOMPARE(b->property("currentLongitudeDeg").toString(),
                 AngleComponentText(QStringLiteral("D"), 0.1 * 180.0 / M_PI));
        QCOMPARE(b->property("currentLatitude").toString(), CoordinateText(true, 10.5));

        // A third part after another comma is ignored. 2 degrees west is stored as a positive
        // angle.
        b->setProperty("coords", QStringLiteral("1°0'0\"N, 2°0'0\"W, extra"));
        tick();
        QCOMPARE(settings->LatitudeObservateur, M_PI / 180.0);
        QCOMPARE(settings->LongitudeObservateur, 2.0 * M_PI / 180.0);
        QCOMPARE(b->property("currentLongitudeNS").toString(), HemisphereWord("West"));
    }

    void countryGivesItsTimeZones()
    {
        settings->UseGps = false;
        settings->Country = QStringLiteral("France");
        QObject *b = open(ConfigurationPage::Position);
        // A value other than 0, so that the 0 expected below shows a choice made anew.
        b->setProperty("currentIndexFH", 5);
        // Country names come from Qt on both sides, so the test does not depend on how Qt spells
        // them.
        const QString zimbabwe = QLocale::territoryToString(QLocale::Zimbabwe);
        b->setProperty("currentPays", zimbabwe);
        tick();
        QCOMPARE(settings->Country, zimbabwe);
        QCOMPARE(b->property("fh").toStringList().size(),
                 QTimeZone::availableTimeZoneIds(QLocale::Zimbabwe).size());
        QCOMPARE(b->property("currentIndexFH").toInt(), 0);
        // A name that is no country leaves the full list of zones to choose from.
        b->setProperty("currentPays", QStringLiteral("Atlantis"));
        tick();
        QCOMPARE(b->property("fh").toStringList().size(), QTimeZone::availableTimeZoneIds().size());
    }

    // Choosing a country whose zones hold the zone in force keeps that zone chosen.
    void countryKeepsTheZoneInForce()
    {
        settings->UseGps = false;
        settings->Country = QLocale::territoryToString(QLocale::Switzerland);
        // Busingen is a German town with a zone of its own, so this zone is found again in
        // Germany's list when the country changes.
        settings->TimeZoneId = "Europe/Busingen";
        QObject *b = open(ConfigurationPage::Position);
        b->setProperty("currentPays", QLocale::territoryToString(QLocale::Germany));
        tick();
        const QStringList zones = b->property("fh").toStringList();
        QVERIFY(zones.indexOf("Europe/Busingen") > 0); // not the first of the list
        // The page posts and shows an index, so the zone is looked up in the list the page was
        // given.
        QCOMPARE(zones.value(b->property("currentIndexFH").toInt()), QStringLiteral("Europe/Busingen"));
    }

    // Choosing a country whose zones do not hold the zone in force chooses the country's zone whose
    // principal place (the system's zone table) lies nearest the observer, never the first of its
    // alphabetical list (Antarctica/Macquarie for Australia, America/Adak for the United States).
    void countryGivesTheZoneOfThePlace_data()
    {
        QTest::addColumn<int>("territory");
        QTest::addColumn<double>("latitude");  // degrees north
        QTest::addColumn<double>("longitude"); // degrees east
        QTest::addColumn<QString>("zone");
        QTest::newRow("Sydney") << int(QLocale::Australia) << -33.8688 << 151.2093 << "Australia/Sydney";
        QTest::newRow("Melbourne") << int(QLocale::Australia) << -37.8136 << 144.9631
                                   << "Australia/Melbourne";
        // The observer need not be in the country: from Paris, the nearest Australian place in the
        // table is Darwin.
        QTest::newRow("Australia seen from Paris")
            << int(QLocale::Australia) << 48.8566 << 2.3522 << "Australia/Darwin";
        QTest::newRow("New York") << int(QLocale::UnitedStates) << 40.7128 << -74.0060 << "America/New_York";
        QTest::newRow("Los Angeles") << int(QLocale::UnitedStates) << 34.05 << -118.24
                                     << "America/Los_Angeles";
        QTest::newRow("Moscow") << int(QLocale::Russia) << 55.75 << 37.62 << "Europe/Moscow";
    }
    void countryGivesTheZoneOfThePlace()
    {
        QFETCH(int, territory);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, zone);
        // Zone databases differ between systems. A zone that is missing there could not be
        // offered, so the row is skipped and does not fail.
        if (!QTimeZone(zone.toUtf8()).isValid())
            QSKIP("the time-zone database lacks this zone");
        settings->UseGps = false;
        settings->Country = QStringLiteral("France");
        settings->TimeZoneId = "Europe/Paris";
        settings->LatitudeObservateur = latitude * M_PI / 180.0;
        settings->LongitudeObservateur = -longitude * M_PI / 180.0; // west positive
        QObject *b = open(ConfigurationPage::Position);
        b->setProperty("currentPays", QLocale::territoryToString(QLocale::Territory(territory)));
        tick();
        const QStringList zones = b->property("fh").toStringList();
        // The zone in force is not offered, so this is the case where a new one must be chosen and
        // not the one of countryKeepsTheZoneInForce.
        QVERIFY(!zones.contains("Europe/Paris"));
        QCOMPARE(zones.value(b->property("currentIndexFH").toInt()), zone);
    }

    // ---- Modules page

    void modulesPage()
    {
        catalogue.resize(4);
        const char *names[] = {"base", "stars", "debug", "galaxies"};
        for (int i = 0; i < 4; ++i) {
            catalogue[std::size_t(i)].name = QString::fromLatin1(names[i]);
            // "base" is not optional, so the page offers no choice for it and it has no place in
            // the answers.
            catalogue[std::size_t(i)].optional = i != 0;
            // Sizes are in kilobytes: 1024, 2048, 3072 and 4096.
            catalogue[std::size_t(i)].size = 1024 * (i + 1);
            catalogue[std::size_t(i)].descript_en = QStringLiteral("en %1").arg(i);
            catalogue[std::size_t(i)].descript_fr = QStringLiteral("fr %1").arg(i);
        }
        // A module marked as a test is not listed, so the positions on the page differ from those
        // in the catalogue.
        catalogue[2].test = true;
        // Listed: "stars" (0, 2048 kB) and "galaxies" (1, 4096 kB).
        QObject *b = open(ConfigurationPage::Modules);
        // The index counts listed modules: 1 is "galaxies", which is entry 3 of the catalogue,
        // hence the texts "fr 3" and "en 3" below.
        menus->anchorConfiguration->index_modules_actives = 1;
        // Language 2 picks the French description and language 1 the English one.
        settings->Language = 2;
        b->setProperty("liste_modules_actives", QStringList{"Y", "Y"});
        tick();
        QCOMPARE(menus->moduleAnswers, (QStringList{"Y", "Y"}));
        // Two modules answered "Y": 2048 and 4096 kB make 6144 kB, which is 6.0 MB. Modules that
        // are not listed do not count.
        QCOMPARE(b->property("texte_modules").toString(),
                 QStringLiteral("fr 3<br><br>Space used by the modules on the storage unit:   6.0 MB."));
        QVERIFY(menus->saveRequested);
        // Fewer answers than listed modules: the missing one counts as not chosen, and the total
        // falls to 0.0 MB.
        b->setProperty("liste_modules_actives", QStringList{"N"});
        settings->Language = 1;
        tick();
        QCOMPARE(b->property("texte_modules").toString(),
                 QStringLiteral("en 3<br><br>Space used by the modules on the storage unit:   0.0 MB."));
        // The command is erased once read, and the work itself is left to whoever sees
        // applyModuleChoices.
        b->setProperty("commande", "download");
        tick();
        QCOMPARE(b->property("commande").toString(), QString());
        QVERIFY(menus->applyModuleChoices);
    }

    // ---- Log report page

    void logReport_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        QTest::newRow("plain") << "ann@example.org" << true;
        QTest::newRow("at without dot") << "ann@example" << false;
        // The dot has to be in the domain; one in the part before the at sign does not make up for
        // it.
        QTest::newRow("dot before at, one-label domain") << "ann.lee@example" << false;
        // A line break inside an address would start a new header line in the mail, so the whole
        // address is refused and not trimmed.
        QTest::newRow("header injection") << "ann@example.org\r\nBcc: all@example.org" << false;
        QTest::newRow("spaces inside") << "ann lee@example.org" << false;
        QTest::newRow("empty") << "" << false;
    }
    void logReport()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        QObject *b = open(ConfigurationPage::LogReport);
        // The speed gives the expected velocity: a box sent out slides at -20, one that stays has
        // 0.
        menus->slideSpeed = 20;
        menus->saveRequested = true;
        tick();
        QVERIFY(!menus->saveRequested); // nothing sent, no save pending
        b->setProperty("commentaires", "It froze.");
        b->setProperty("email", address);
        b->setProperty("log", "log text");
        // On this page, select 1 is the press on the send button.
        b->setProperty("select", 1);
        tick();
        // The press is consumed even when the address is refused, so one press gives one attempt.
        QCOMPARE(b->property("select").toInt(), -1);
        QVERIFY(!menus->saveRequested);
        QCOMPARE(channel->sent.size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(channel->sent.first(), (QStringList{address, "It froze.", "log text"}));
            // The box stays while the report is on its way, and a second press sends nothing.
            QCOMPARE(menus->slideVelocity, 0);
            QCOMPARE(b->property("email_warning").toString(), QStringLiteral("The report is being sent..."));
            // The channel still holds the callback of the first report, so this press finds it
            // busy.
            b->setProperty("select", 1);
            tick();
            QCOMPARE(channel->sent.size(), 1);
            // A failure is told in the box, which stays; a delivered report slides the box out.
            channel->Finish(false, QStringLiteral("connection refused"));
            QCOMPARE(b->property("email_warning").toString(),
                     QStringLiteral("The report could not be sent."));
            QCOMPARE(menus->slideVelocity, 0);
            // After a failure the channel is free again and the same press makes a second attempt,
            // with the texts still on the bridge.
            b->setProperty("select", 1);
            tick();
            QCOMPARE(channel->sent.size(), 2);
            channel->Finish(true, QStringLiteral("Message sent"));
            QCOMPARE(menus->slideVelocity, -20);
            QCOMPARE(b->property("email_warning").toString(), QString());
        } else {
            // A refused address never reaches the channel. The box stays open so that the user can
            // correct it.
            QCOMPARE(b->property("email_warning").toString(), QStringLiteral("Invalid email address"));
            QCOMPARE(menus->slideVelocity, 0);
        }
    }

    // ---- Page initializers

    void initializer3D_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QString>("samples");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("bufferIndex");
        QTest::addColumn<int>("samplesIndex");
        QTest::addColumn<int>("versionIndex");
        // The samples list is 0, 2, 4, 6, 8, so "6" is at index 3. The other two indexes are
        // likewise positions in the page's lists.
        QTest::newRow("triple, 6, es3.2") << "TripleBuffer"
                                          << "6"
                                          << "es3.2" << 3 << 3 << 3;
        QTest::newRow("default, 8, gl4.3") << "DefaultSwapBehavior"
                                           << "8"
                                           << "gl4.3" << 0 << 4 << 1;
        // A stored count outside the list is shown with no entry chosen (and so stays stored).
        QTest::newRow("empty, letters, unknown") << ""
                                                 << "many"
                                                 << "gl9" << 2 << -1 << 0;
        // 16 is a real sample count but is not in the list, so its index is -1 while the text
        // keeps "16".
        QTest::newRow("double, 16, auto") << "DoubleBuffer"
                                          << "16"
                                          << "auto" << 2 << -1 << 0;
    }
    void initializer3D()
    {
        QFETCH(QString, buffer);
        QFETCH(QString, samples);
        QFETCH(QString, version);
        QFETCH(int, bufferIndex);
        QFETCH(int, samplesIndex);
        QFETCH(int, versionIndex);
        Page3DValues v;
        v.buffer = buffer;
        v.multisampling = samples;
        v.openGLVersion = version;
        v.fpsLimit = 45;
        v.wireframe = true;
        // The common values are written first, then the page's own.
        menus->WriteCommonProperties(configuration());
        menus->Write3DOptionsValues(configuration(), v);
        QCOMPARE(configuration()->property("select").toInt(), -1);
        QCOMPARE(configuration()->property("multisampling").toStringList(),
                 (QStringList{"0", "2", "4", "6", "8"}));
        QCOMPARE(configuration()->property("fps_limit").toString(), QStringLiteral("45"));
        QCOMPARE(configuration()->property("wireframe").toBool(), true);
        QCOMPARE(configuration()->property("currentBuffer").toString(), buffer);
        QCOMPARE(configuration()->property("currentIndexBuffer").toInt(), bufferIndex);
        QCOMPARE(configuration()->property("currentIndexMultisampling").toInt(), samplesIndex);
        // The stored text is shown even when no entry matches. Opening the page therefore does not
        // replace a count that the list lacks.
        QCOMPARE(configuration()->property("currentMultisampling").toString(), samples);
        QCOMPARE(configuration()->property("currentIndexGLVersion").toInt(), versionIndex);
        // Five versions, so the valid indexes are 0 to 4. The row "GL version 5" relies on this.
        QCOMPARE(configuration()->property("glVersionModel").toStringList().size(), 5);
        QCOMPARE(configuration()->property("multisampling_active").toBool(), true);
    }

    void initializerModulesGalaxiesLog()
    {
        std::vector<DefVersions> modules(3);
        modules[0].name = QStringLiteral("a");
        modules[0].optional = true;
        modules[1].name = QStringLiteral("t");
        modules[1].optional = true;
        // The module in the middle is marked as a test and must drop out of both lists, which have
        // to stay in step.
        modules[1].test = true;
        modules[2].name = QStringLiteral("c");
        modules[2].optional = true;
        std::vector<DefVersions> present(1);
        // Only this one is installed. It is matched by name, so its answer is "Y" although it is
        // last among the listed modules.
        present[0].name = QStringLiteral("c");
        ClassMenusQML::WriteModulesValues(configuration(), modules, present);
        QCOMPARE(configuration()->property("liste_modules").toStringList(), (QStringList{"a", "c"}));
        QCOMPARE(configuration()->property("liste_modules_actives").toStringList(), (QStringList{"N", "Y"}));

        settings->UseGalaxiesCatalogue = true;
        settings->SwitchGalaxiesCatalogue = false;
        settings->GalaxiesFalseColors = true;
        menus->SetShownSettings(settings.get());
        menus->DisplayCatalogsGalaxies(folder.path(), false);
        // The folder holds no galaxy catalogue, so the page cannot enable it, while the user's
        // wish to use it is still shown as stored.
        QCOMPARE(configuration()->property("enabledEDD").toBool(), false);
        QCOMPARE(menus->pageSettings->value(QStringLiteral("activateEDD")).toBool(), true);
        // The opposite of the other two, so that a mix-up between the three flags would be
        // noticed.
        QCOMPARE(menus->pageSettings->value(QStringLiteral("automaticEDD")).toBool(), false);
        QCOMPARE(menus->pageSettings->value(QStringLiteral("falsecolors")).toBool(), true);
        // The page is closed before the log texts are checked on the same bridge.
        menus->CloseAll();

        QFile ini(folder.filePath(QStringLiteral("orvalon3.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Divers]\nlanguage=english\n");
        ini.close();
        // With no log file, the text starts directly with the separator and the configuration
        // file.
        QFile::remove(folder.filePath(QStringLiteral("orvalon3.log")));
        ClassMenusQML::WriteLogValues(configuration(), folder.path());
        // The heading is compared letter for letter with what the program writes, spelling
        // included.
        QCOMPARE(configuration()->property("log").toString(),
                 QStringLiteral("\n\n\nConfigulation file:\n\n[Divers]\nlanguage=english\n"));
        QFile log(folder.filePath(QStringLiteral("orvalon3.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("line 1\n");
        log.close();
        ClassMenusQML::WriteLogValues(configuration(), folder.path());
        // The log comes first and the configuration after it. Only the beginning is checked, as
        // the rest was compared above.
        QVERIFY(configuration()->property("log").toString().startsWith(
            QStringLiteral("line 1\n\n\n\nConfigulation")));
        // The folder is shared by the whole run, so both files are removed for the tests that
        // follow.
        QFile::remove(ini.fileName());
        QFile::remove(log.fileName());
    }

    // ---- Coordinate texts

    void coordinateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("degrees");
        // The parts add up as 48 + 51/60 + 24/3600, about 48.8567 degrees, positive to the north.
        QTest::newRow("north") << QStringLiteral("48°51'24\"N") << true << 48.0 + 51.0 / 60 + 24.0 / 3600;
        // Spaces around and between the parts are accepted, and so is a small letter.
        QTest::newRow("south, spaces") << QStringLiteral(" 10° 30' 0\" s") << true << -10.5;
        // East is negative here, as in the settings, so 2 degrees and 15 minutes east give -2.25.
        QTest::newRow("east") << QStringLiteral("2°15'0\"E") << true << -2.25;
        // Without a letter the side is unknown, so the text is refused and not taken as positive.
        QTest::newRow("no letter") << QStringLiteral("2°15'0\"") << false << 0.0;
        QTest::newRow("other letter") << QStringLiteral("2°15'0\"X") << false << 0.0;
    }
    void coordinateTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, degrees);
        // A value that none of the texts gives, so it can be checked that a refused text leaves
        // the caller's variable alone.
        double value = 99.0;
        QCOMPARE(AngleTextToDegrees(text, value), ok);
        if (ok)
            QVERIFY(std::fabs(value - degrees) < 1e-12);
        else
            QCOMPARE(value, 99.0);
    }

    void dmsFields()
    {
        // 59.96 s rounds to 60.0 and carries into the minutes, and 60 minutes into the degrees.
        const double angle = 10.0 + 59.0 / 60.0 + 59.96 / 3600.0;
        // Each part is taken from the angle after rounding. Cutting the degrees off first would
        // give 10 degrees, 59 minutes and 60 seconds.
        QCOMPARE(AngleComponentText(QStringLiteral("D"), angle), QStringLiteral("11"));
        QCOMPARE(AngleComponentText(QStringLiteral("M"), angle), QStringLiteral("0"));
        // The sign is dropped: the fields hold sizes, and the hemisphere is shown apart.
        QCOMPARE(AngleComponentText(QStringLiteral("S"), -angle), QStringLiteral("0"));
        // The fields carry one decimal of a second, so 12.34 becomes 12.3. The full text below
        // carries two.
        QCOMPARE(AngleComponentText(QStringLiteral("S"), 1.0 + 12.34 / 3600.0), QStringLiteral("12.3"));
        QCOMPARE(CoordinateText(true, 5.5), QStringLiteral("05° 30' 00.00\"  North"));
        // Longitude 0 is not negative: "West", as for every longitude not east of Greenwich.
        QCOMPARE(CoordinateText(false, 0.0), QStringLiteral("00° 00' 00.00\"  West"));
    }
};

// The generated main makes the application object that the windows of these tests need. The moc
// file is included after it because a Q_OBJECT class defined in a source file needs its generated
// code in the same unit.
QTEST_MAIN(TestConfigurationController)
#include "test_configuration_controller.moc"
