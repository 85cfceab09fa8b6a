// The object-list pages and the modules page as a user meets them, over the
// drawn sky: the whole program started as main() starts it on a fresh home
// whose data directory holds a few comets, asteroids and satellites, and whose
// online parameters come from a server on the loopback interface. The
// configuration hub is opened the way the icon bar opens it; real clicks on
// its rows open the satellites, asteroids and comets pages; a typed search
// narrows the object list at the next tick, a click on a name puts it on the
// display list, the computation goes on and the object is drawn (its label in
// the frame's labels once the sky is turned to it); a click on the display list
// takes a name off again; the settings file holds the lists and a second start
// reads them back. A failed update at start keeps the installed module. On the modules page real clicks tick
// and untick modules and the button installs and removes them: their files come from the loopback server into
// the module's folder and go again, a path of the installed list outside the module's folder is never
// deleted, and removing every module leaves the user's settings alone. Any QML warning fails the test.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "ZipFixture.h"

#include "app/Basic.h"
#include "app/OpenGLProbe.h"
#include "app/SessionTracking.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

QQuickItem *named(QQuickWindow *window, const QString &name)
{
    return window ? window->findChild<QQuickItem *>(name) : nullptr;
}

// The visible text items under parent, top to bottom.
QList<QQuickItem *> texts(QQuickItem *parent)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickText") &&
                !QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickTextInput"))
                found << child;
            walk(child);
        }
    };
    walk(parent);
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

// The visible text item showing exactly the text (the topmost).
QQuickItem *textItem(QQuickItem *parent, const QString &text)
{
    for (QQuickItem *item : texts(parent))
        if (item->property("text").toString() == text)
            return item;
    return nullptr;
}

QStringList rowTexts(QQuickItem *list)
{
    QStringList out;
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    for (QQuickItem *item : texts(list))
        if (shown.contains(item->mapToScene(QPointF(2, item->height() / 2))))
            out << item->property("text").toString();
    return out;
}

// The module check boxes of the list, by their text, top to bottom.
QList<QQuickItem *> checkBoxes(QQuickItem *list)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->inherits("QQuickCheckBox"))
                found << child;
            walk(child);
        }
    };
    walk(list);
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}
QStringList boxTexts(QQuickItem *list)
{
    QStringList out;
    for (QQuickItem *box : checkBoxes(list))
        out << box->property("text").toString();
    return out;
}
QQuickItem *checkBox(QQuickItem *list, const QString &text)
{
    for (QQuickItem *box : checkBoxes(list))
        if (box->property("text").toString() == text)
            return box;
    return nullptr;
}

QStringList savedList(const QString &ini, const QString &group, const QString &count, const QString &entry)
{
    QSettings file(ini, QSettings::IniFormat);
    file.beginGroup(group);
    QStringList names;
    const int n = file.value(count, 0).toInt();
    for (int i = 0; i < n; ++i)
        names << file.value(entry.arg(i)).toString();
    return names;
}

QStringList installedNames(const QString &modulesFile)
{
    QSettings settings(modulesFile, QSettings::IniFormat);
    QStringList names;
    for (int i = 0;; ++i) {
        const QString name = settings.value(QStringLiteral("file_%1/name").arg(i)).toString();
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

// What differs between the three object-list pages.
struct ListPage {
    const char *label;    // the hub's row
    const char *shotName; // screenshot
    const char *search;   // typed into the search field
    const char *field, *list, *display, *compute;
    TYPE type; // kind of the drawn label
    std::vector<QString> QOrvalon3View::*chosen;
    const char *group, *count, *entry; // settings file
};
const ListPage kPages[] = {
    {"Artificial satellites", "satellites", "atlas", "textInput_Sondes", "listeSondes", "selectionSondes",
     "checkBox_calculer_sondes", TYPE_ARTIFICIAL_SATELLITE, &QOrvalon3View::ListeSatellites, "Satellites",
     "Number of objects", "Object nb %1"},
    {"Asteroids", "asteroids", "JUNO", "textInput_Asteroides", "listeAsteroides", "selectionAsteroides",
     "checkBox_calculer_asteroides", TYPE_ASTEROID, &QOrvalon3View::ListeAsteroides, "Asteroids",
     "Number of asteroids", "Asteroids nb %1"},
    {"Comets", "comets", "lagerkvist", "textInput_Cometes", "listeCometes", "selectionCometes",
     "checkB_calculer_cometes", TYPE_COMET, &QOrvalon3View::ListeCometes, "Comets", "Number of comets",
     "Comets nb %1"},
};

} // namespace

class ObjectListsTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-lists-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    std::unique_ptr<LocalFileServer> server;
    QStringList added[3]; // per page: the display list the user left
    // The comet list the settings start with: a name no comet of the file has.
    const QStringList savedComets{QStringLiteral("C/2999 Z9 (Nowhere)")};

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *anchor() { return MenusQML->anchorConfiguration; }

    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page)
    {
        return openFromConfigurationHub(*view, label, page);
    }

    // The field's text replaced by typing, without Return.
    static void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        programtest::typeInto(window, field, text, {Qt::Key_Backspace, Qt::CaseSensitive, false});
    }

    QmlBoxSlot &pageSlot(int kind)
    {
        return kind == 0 ? menus().satellitesPage : kind == 1 ? menus().asteroidsPage : menus().cometsPage;
    }

    // The object's name among the labels of the last frame drawn.
    bool labelDrawn(const QString &name)
    {
        for (const SkyLabel &label : view->skyLabels)
            if (label.text == name)
                return true;
        return false;
    }

    // Writes the module catalogue the loopback server offers: a newer version of the installed pack
    // (which the server does not have) and a pack to install.
    void offerModules()
    {
        const QString scratch = QDir::temp().filePath("orvalon3-object-lists-scratch.zip");
        server->setFile("/packs/extra.zip",
                        zipfixture::bytes(scratch, {zipfixture::file("e.txt", "extra"),
                                                    zipfixture::file("sub/f.txt", "more")}));
        server->setFile("/version301-qt6.htm",
                        "[General]\nver_lin=3.0.316\n"
                        "[server_0]\nname=local\nurl=" +
                            server->base().toUtf8() +
                            "\n"
                            "[file_0]\nname=old.zip\nurl=[server]/packs/old.zip\ndir=old\nos=LWM\n"
                            "version=1\nsize=1\noptional=true\ndescript_en=The old pack.\n"
                            "[file_1]\nname=extra.zip\nurl=[server]/packs/extra.zip\ndir=extra\nos=LWM\n"
                            "version=1\nsize=1536\noptional=true\ndescript_en=The <b>extra</b> pack.\n");
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The element files are the home's own: its data folder links what the prepared one holds and
        // adds the comets, asteroids and satellites of the samples.
        QVERIFY(QFile::remove(data + "/data"));
        QVERIFY(QDir().mkpath(data + "/data"));
        // The element files the preparation made (and their stamps) give way to the samples.
        const QDir prepared(e2e::TestDataDirectory() + "/data");
        const QStringList ownFiles{"mpc5000.dat", "Soft00Unusual.txt", "Soft00Cmt.txt"};
        for (const QString &entry : prepared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!ownFiles.contains(entry.endsWith(".made") ? entry.chopped(5) : entry))
                QVERIFY(QFile::link(prepared.filePath(entry), data + "/data/" + entry));
        QVERIFY(QFile::copy(testsupport::dataSource("samples/mpc/CometEls_excerpt.txt"),
                            data + "/data/Soft00Cmt.txt"));
        QVERIFY(QFile::copy(testsupport::dataSource("samples/mpc/MPCORB_excerpt_first10.dat"),
                            data + "/data/mpc5000.dat"));
        // The satellites' sets the preparation installed are the same samples: a copy of the home's own.
        QFile::remove(data + "/data/visual.txt");
        QVERIFY(QFile::copy(testsupport::dataSource("samples/tle/visual.txt"), data + "/data/visual.txt"));

        // The online parameters and the module packs come from the loopback server; one optional
        // module is installed, its list naming a file outside its folder too.
        server = std::make_unique<LocalFileServer>();
        QVERIFY(server->isListening());
        offerModules();
        onlineparams::SetWebServers(server->base(), closedServerRoot());
        QVERIFY(QDir().mkpath(data + "/old"));
        QVERIFY(testsupport::writeFile(data + "/old/o.txt", "old"));
        QVERIFY(testsupport::writeFile(data + "/keep.txt", "the user's own file"));
        QVERIFY(testsupport::writeFile(data + "/modules.ini",
                                       "[file_0]\nname=old.zip\nurl=[server]/packs/old.zip\ndir=old\n"
                                       "size=1\nversion=0\noptional=true\nlist=" +
                                           (data + "/old/o.txt, " + data + "/keep.txt").toUtf8() + "\n"));
        SetMessageBoxFunction([](int kind, const QString &, const QString &) {
            return kind == 3 ? int(QMessageBox::No) : int(QMessageBox::Ok);
        });

        // A winter night without a landscape (objects below the horizon show too), the clock standing,
        // no home box, no object chosen yet, the refreshes
        // just done (no orbital download starts meanwhile).
        const double nowJd = QDateTime::currentMSecsSinceEpoch() / 86400000.0 + 2440587.5;
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Star magnitude limit=6\n"
                                      "Landscape=false\n"
                                      "Compute satellites positions=false\n"
                                      "Compute asteroids position=false\n"
                                      "Compute comets position=false\n"
                                      "Show asteroids=true\nShow comets=true\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                      "[Update Settings]\n"
                                      "Last orbital parameters download=" +
                                      QByteArray::number(nowJd, 'f', 5) +
                                      "\nLast news download=" + QByteArray::number(nowJd, 'f', 5) +
                                      "\n"
                                      "[Comets]\nNumber of comets=1\n"
                                      "Comets nb 0=C/2999 Z9 (Nowhere)\n"
                                      "[Asteroids]\nNumber of asteroids=0\n"
                                      "[Satellites]\nNumber of objects=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        // The settings file holds the refreshes as done; the view is left to read them.
        program.options.orbitalRefreshDone = false;
        program.options.newsRefreshDone = false;
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        // The element files are read on a worker, behind the first sky.
        QTRY_VERIFY_WITH_TIMEOUT(
            !view->Cometes.empty() && !view->Asteroides.empty() && !view->Satellites.empty(), 20000);
        QVERIFY(view->ListeAsteroides.empty() && view->ListeSatellites.empty());
        QCOMPARE(view->ListeCometes, std::vector<QString>{savedComets.first()});
        QCOMPARE(view->IndexListeCometes[0], std::int64_t(-1));
        // The update of the installed pack failed at start: the pack keeps its record and its files.
        QCOMPARE(server->requestedPaths().count("/packs/old.zip"), 1);
        QCOMPARE(installedNames(data + "/modules.ini"), QStringList{"old.zip"});
        QCOMPARE(QSettings(data + "/modules.ini", QSettings::IniFormat).value("file_0/version").toInt(), 0);
        QVERIFY(QFile::exists(data + "/old/o.txt"));
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        onlineparams::SetWebServers(QString(), QString());
        SetMessageBoxFunction(nullptr);
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // From the hub: a typed search narrows the object list at the next tick; a click on a name puts
    // it on the display list and switches the computation on without a click on the check box; the
    // object is computed and drawn; the settings file holds the list. A second name is added and
    // taken off again by a click on the display list.
    void addFromTheHub_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < 3; ++k)
            QTest::newRow(kPages[k].shotName) << k;
    }
    void addFromTheHub()
    {
        QFETCH(int, kind);
        const ListPage &p = kPages[kind];
        QQuickWindow *page = openFromHub(QString::fromLatin1(p.label), pageSlot(kind));
        QVERIFY(page);
        QVERIFY(!menus().configurationHub.window); // the page replaced the hub
        QQuickItem *list = named(page, p.list);
        QQuickItem *display = named(page, p.display);
        QQuickItem *compute = named(page, p.compute);
        QVERIFY(list && display && compute);
        QVERIFY(!compute->property("checked").toBool());
        // Unfiltered at first, in the order of the loaded list.
        QTRY_VERIFY(!rowTexts(list).isEmpty());
        const QStringList first = rowTexts(list);
        program.grabOverSky(QString::fromLatin1(p.shotName));

        typeInto(page, named(page, p.field), QString::fromLatin1(p.search));
        // One tick later the list holds only the names that contain the text, letter case ignored.
        // A tick between two keys narrows it by the first letters already: the wait is for the
        // list of the whole text, which every row matches.
        const auto narrowedByTheText = [&] {
            const QStringList rows = rowTexts(list);
            return !rows.isEmpty() && rows != first &&
                   std::all_of(rows.begin(), rows.end(), [&](const QString &name) {
                       return name.contains(QString::fromLatin1(p.search), Qt::CaseInsensitive);
                   });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(narrowedByTheText(), qPrintable(rowTexts(list).join(", ")), 5000);
        const QStringList narrowed = rowTexts(list);
        const QString chosen = narrowed.first();
        // The comet list keeps the name that matches no comet, in its place.
        const QStringList before = kind == 2 ? savedComets : QStringList();
        const auto asVector = [](const QStringList &l) { return std::vector<QString>(l.begin(), l.end()); };

        QQuickItem *row = textItem(list, chosen);
        QVERIFY(row);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(row));
        QTRY_VERIFY_WITH_TIMEOUT((view.data()->*p.chosen) == asVector(before + QStringList{chosen}), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(rowTexts(display), before + QStringList{chosen}, 5000);
        // The computation went on by itself: the check box shows it.
        QTRY_VERIFY(compute->property("checked").toBool());
        added[kind] = before + QStringList{chosen};
        const QString ini = data + "/orvalon3.ini";
        QTRY_COMPARE_WITH_TIMEOUT(savedList(ini, p.group, p.count, p.entry), added[kind],
                                  SettingsWriteWaitMs);

        // A second name from the whole list, then off again by a click on the display list.
        typeInto(page, named(page, p.field), QString());
        QTRY_COMPARE_WITH_TIMEOUT(rowTexts(list), first, 5000);
        QString other = first.first() == chosen ? first.at(1) : first.first();
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(textItem(list, other)));
        QTRY_COMPARE_WITH_TIMEOUT(rowTexts(display), added[kind] + QStringList{other}, 5000);
        // The list the program hands again unchanged keeps its place: the clicked row stays current.
        QTest::qWait(200);
        QCOMPARE(list->property("currentIndex").toInt(), int(first.indexOf(other)));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(textItem(display, other)));
        QTRY_COMPARE_WITH_TIMEOUT(rowTexts(display), added[kind], 5000);
        QTRY_VERIFY_WITH_TIMEOUT((view.data()->*p.chosen) == asVector(added[kind]), 5000);
        program.grabOverSky(QString::fromLatin1(p.shotName) + "-chosen");

        // Drawn: turned to it, the sky labels it.
        // Every name mapped again in the user's order: the unknown comet has no index, so no other
        // comet is computed or drawn under its name.
        const std::size_t at = std::size_t(before.size());
        const qint64 index = kind == 0   ? view->IndexListeSatellites[at]
                             : kind == 1 ? view->IndexListeAsteroides[at]
                                         : view->IndexListeCometes[at];
        QVERIFY(index >= 0);
        if (kind == 2)
            QCOMPARE(view->IndexListeCometes[0], std::int64_t(-1));
        menus().CloseAll();
        QTRY_VERIFY(!pageSlot(kind).window);
        view->LockOn(index, p.type);
        QTRY_VERIFY_WITH_TIMEOUT(labelDrawn(chosen), 20000);
        program.grabOverSky(QString::fromLatin1(p.shotName) + "-drawn");
    }

    // The modules page: ticking a module and pressing the button fetches it from the server into its
    // folder; unticking the installed one removes its files but nothing outside its folder; removing
    // every module leaves the user's settings and lists as they were.
    void modulesInstallAndRemove()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Modules"), menus().modulesPage);
        QVERIFY(page);
        QQuickItem *list = named(page, "listeModules");
        QVERIFY(list);
        QTRY_COMPARE(boxTexts(list), (QStringList{"old.zip", "extra.zip"}));
        QQuickItem *oldBox = checkBox(list, "old.zip");
        QQuickItem *extraBox = checkBox(list, "extra.zip");
        QVERIFY(oldBox->property("checked").toBool());
        QVERIFY(!extraBox->property("checked").toBool());

        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(extraBox));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(oldBox));
        QCOMPARE(anchor()->property("liste_modules_actives").toStringList(), (QStringList{"N", "Y"}));
        // The description of the module last clicked and the space the ticked ones take.
        QQuickItem *description = named(page, "textEdit_texte_modules");
        QVERIFY(description);
        QTRY_VERIFY_WITH_TIMEOUT(description->property("text").toString().contains("The old pack."), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(description->property("text").toString().contains("  1.5 MB"), 5000);
        program.grabOverSky("modules");

        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(named(page, "button")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(data + "/extra/e.txt") &&
                                     QFile::exists(data + "/extra/sub/f.txt") && !view->moduleRunBusy,
                                 60000);
        QCOMPARE(testsupport::readFile(data + "/extra/e.txt"), QByteArray("extra"));
        QVERIFY(!QFile::exists(data + "/old/o.txt"));
        // A path of the module's list outside its own folder was left alone.
        QVERIFY(QFile::exists(data + "/keep.txt"));
        QCOMPARE(installedNames(data + "/modules.ini"), QStringList{"extra.zip"});
        QCOMPARE(server->requestedPaths().count("/packs/extra.zip"), 1);

        // Opened again, the page shows what is installed; unticking the last module removes it.
        page = openFromHub(QStringLiteral("Modules"), menus().modulesPage);
        QVERIFY(page);
        list = named(page, "listeModules");
        QTRY_COMPARE(boxTexts(list), (QStringList{"old.zip", "extra.zip"}));
        extraBox = checkBox(list, "extra.zip");
        QVERIFY(extraBox->property("checked").toBool());
        QVERIFY(!checkBox(list, "old.zip")->property("checked").toBool());
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(extraBox));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(named(page, "button")));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(data + "/extra/e.txt") && !view->moduleRunBusy, 60000);
        QVERIFY(!QFile::exists(data + "/extra/sub/f.txt"));
        QCOMPARE(installedNames(data + "/modules.ini"), QStringList{});
        // No module left is no first installation: nothing was fetched and the settings stand.
        QCOMPARE(server->requestedPaths().count("/packs/old.zip"), 1);
        QVERIFY(!view->FirstInstallation);
        QCOMPARE(view->MagnitudeLimiteEtoiles, 6.0f);
        QCOMPARE(view->ListeCometes, std::vector<QString>(added[2].begin(), added[2].end()));
        program.grabOverSky("modules-removed");
    }

    // The next start reads the three lists back and computes what they name.
    void readBackAtTheNextStart()
    {
        menus().CloseAll();
        MarkCleanExit();
        program.stop();
        QVERIFY(program.start());
        const std::vector<QString> QOrvalon3View::*lists[3] = {
            &QOrvalon3View::ListeSatellites, &QOrvalon3View::ListeAsteroides, &QOrvalon3View::ListeCometes};
        for (int k = 0; k < 3; ++k) {
            QVERIFY(!added[k].isEmpty());
            QCOMPARE(view.data()->*lists[k], std::vector<QString>(added[k].begin(), added[k].end()));
        }
        QVERIFY(view->IndexListeSatellites[0] >= 0);
        QVERIFY(view->IndexListeAsteroides[0] >= 0);
        QCOMPARE(view->IndexListeCometes[0], std::int64_t(-1));
        QVERIFY(view->IndexListeCometes[1] >= 0);
        QVERIFY(view->calculer_sondes && view->calculer_asteroides && view->calculer_cometes);
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication app(argc, argv);
    ObjectListsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_object_lists.moc"
