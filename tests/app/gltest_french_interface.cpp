// The interface in French, as a user chooses it: the whole program started as
// main() starts it on a fresh home with the settings of a first start (the
// Classic menus, so that the menu bar shows; the machine's zone apart from the
// observer's), its calculation tick and its frames running. The options page
// offers the languages that have a translation file; French is picked in its
// list with the mouse, and without a restart the menu bar, the options page,
// the configuration hub, the find box, the object menu, an information page
// and the lines of a month's events speak French; after a restart the program
// still does. Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <QVector3D>

#include <cmath>
#include <functional>

using namespace programtest;

namespace
{

// The texts of the visible items of the window, in the order of the item tree, tags left out.
QStringList shownTexts(QWindow *window)
{
    QStringList texts;
    auto *quick = qobject_cast<QQuickWindow *>(window);
    if (!quick)
        return texts;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (!child->isVisible())
                continue;
            const QString text = child->property("text").toString();
            if (!text.isEmpty())
                texts << QString(text).replace(tag, QStringLiteral(" ")).simplified();
            walk(child);
        }
    };
    walk(quick->contentItem());
    return texts;
}

// The titles of the menu bar's menus.
QStringList menuTitles(const QMenuBar *bar)
{
    QStringList titles;
    if (bar)
        for (const QAction *action : bar->actions())
            titles << action->text();
    return titles;
}

} // namespace

class FrenchInterfaceTest : public QObject
{
    Q_OBJECT

    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("french-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // Opens the combo box, scrolled into sight with the Down key, and clicks its entry.
    void choose(QQuickWindow *window, QQuickItem *combo, const QString &entry)
    {
        for (int attempt = 0; attempt < 100 && sceneCentre(combo).y() > window->height() - 30; ++attempt) {
            window->requestActivate();
            QTest::keyClick(window, Qt::Key_Down);
            QTest::qWait(20);
        }
        QVERIFY2(sceneCentre(combo).y() < window->height() - 10, "the list is out of sight");
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(combo));
        // The page is replaced as soon as a language is taken: the popup is followed through a guard.
        QPointer<QObject> popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        QQuickItem *choice = nullptr;
        for (QQuickItem *item : textItems(window, entry, false))
            if (QString::fromLatin1(item->metaObject()->className()).startsWith("MenuItem"))
                choice = item;
        QVERIFY2(choice, qPrintable(entry));
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(choice));
    }

    // Opens the menu of the bar titled title and clicks its entry.
    void chooseInMenuBar(const QString &title, const QString &entry)
    {
        QMenuBar *bar = view->widgetMenuBar;
        QVERIFY(bar);
        QAction *top = nullptr;
        for (QAction *a : bar->actions())
            if (a->text() == title)
                top = a;
        QVERIFY2(top && top->menu(), qPrintable(menuTitles(bar).join(" | ")));
        QMenu *menu = top->menu();
        view->activateWindow();
        QTest::mouseMove(bar, bar->actionGeometry(top).center());
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == entry)
                chosen = a;
        QVERIFY(chosen);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    }

    // The options page opened from the configuration hub, with its language list.
    QQuickItem *languageList(QQuickWindow *&page)
    {
        page = openFromConfigurationHub(*view, QStringLiteral("Options"), menus().optionsPage);
        return page ? itemById(page, "comboBox_langues") : nullptr;
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The French page templates the set-up installed, a copy of their own: the pages are written
        // next to them.
        const QString html = e2e::TestDataDirectory() + "/html/fr";
        QVERIFY(QDir().mkpath(program.data + "/html/fr"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, program.data + "/html/fr/" + name));
        // A first start's settings, with the Classic menus, no home box and the clock standing on a
        // January night at Paris (the observer's zone UTC, the machine's Tokyo).
        QVERIFY(program.writeSettings("[Divers]\n"
                                      "Show presentation box=false\n"
                                      "mode menu=4\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nTimezone=UTC\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->ModeMenu, 6);
        QCOMPARE(view->Language, 1);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // French picked on the options page: the page comes again in French, the menu bar, the hub, the
    // find box, the object menu, an information page and the events of a month follow at once.
    void frenchWithoutRestart()
    {
        QVERIFY(menuTitles(view->widgetMenuBar).contains(QStringLiteral("File")));
        QQuickWindow *page = nullptr;
        QQuickItem *combo = languageList(page);
        QVERIFY(combo);
        // English and French are offered, the languages that have a translation file.
        QCOMPARE(combo->property("count").toInt(), 2);
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("English"));
        QPointer<QWindow> before(page);
        choose(page, combo, QStringLiteral("French"));
        QTRY_COMPARE_WITH_TIMEOUT(view->Language, 2, 10000);

        // The page comes again, in French, showing French.
        QTRY_VERIFY_WITH_TIMEOUT(
            !before && menus().optionsPage.window && menus().optionsPage.window->isVisible(), 15000);
        page = shownWindow(menus().optionsPage);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(page).contains(QStringLiteral("Langues :")), 10000);
        QVERIFY2(shownTexts(page).contains(QStringLiteral("Plein écran")),
                 qPrintable(shownTexts(page).join(" | ")));
        QCOMPARE(itemById(page, "comboBox_langues")->property("displayText").toString(),
                 QStringLiteral("Français"));
        // The menu bar is built again in French.
        QTRY_VERIFY_WITH_TIMEOUT(menuTitles(view->widgetMenuBar).contains(QStringLiteral("Fichier")), 10000);
        QVERIFY2(menuTitles(view->widgetMenuBar).contains(QStringLiteral("Représentation du ciel")),
                 qPrintable(menuTitles(view->widgetMenuBar).join(" | ")));
        program.grabOverSky(QStringLiteral("options"));

        // Its back arrow brings the hub, in French.
        closePage(menus().optionsPage);
        QQuickWindow *hub = shownWindow(menus().configurationHub, 15000);
        QVERIFY(hub);
        QVERIFY2(!hubRows(hub, QStringLiteral("Étoiles")).isEmpty(), qPrintable(shownTexts(hub).join(" | ")));
        QVERIFY(hubRows(hub, QStringLiteral("Stars")).isEmpty());
        program.grabOverSky(QStringLiteral("hub"));
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window, 10000);

        // The find box, in French; the Pole Star found (up all night) is locked on.
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        QVERIFY(find);
        const QStringList findTexts = shownTexts(find);
        for (const char *text :
             {"Nom de l'objet :", "Système solaire :", "Saturne", "Soleil", "Lune", "Ganymède", "Étoiles :"})
            QVERIFY2(findTexts.contains(QString::fromUtf8(text)),
                     qPrintable(text + (" not in " + findTexts.join(" | "))));
        for (const char *text : {"Ganymede", "Sun", "Saturn"})
            QVERIFY2(!findTexts.contains(QString::fromUtf8(text)), qPrintable(findTexts.join(" | ")));
        typeInto(find, itemById(find, "searchField"), QStringLiteral("Polaris"),
                 {Qt::Key_Delete, Qt::CaseSensitive, false});
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (row = [&]() -> QQuickItem * {
                for (int i = 0;; ++i) {
                    QQuickItem *shown = itemById(find, qPrintable(QStringLiteral("result %1").arg(i)));
                    if (!shown || shown->property("text").toString().endsWith(QStringLiteral("Polaris")))
                        return shown;
                }
            }()) != nullptr,
            10000);
        // The line's kind word is French; the line the program reads back stays its own.
        QCOMPARE(row->property("text").toString(), QString::fromUtf8("Étoile : Polaris"));
        QVERIFY(menus().anchorSelection->property("result").toStringList().contains(
            QStringLiteral("Star: Polaris")));
        program.grabOverSky(QStringLiteral("find"));
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(row));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.index >= 0 && !view->lockedCenterOnce, 10000);
        const quint64 frames = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > frames + 5, 20000);
        // Where the sky draws the star now.
        const auto &polaris = view->GaiaStarsLevel1[std::size_t(view->locked.index)];
        QCOMPARE(polaris.hr, 424);
        float window[2] = {0, 0};
        QVector3D point;
        QVERIFY(view->ObjectToWindow(true, true, false, window, &point, polaris.ra, polaris.dec, 0, 0));
        const QPoint at(int(std::lround(window[0])), int(std::lround(window[1])));
        QVERIFY2(view->rect().adjusted(20, 20, -20, -20).contains(at),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

        // The object menu of the star at the centre, in French; its "Information" opens the page.
        const QStringList entries = chooseFromObjectMenu(*view, at, QStringLiteral("Information"));
        QVERIFY2(entries.contains(QStringLiteral("Centrer")), qPrintable(entries.join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(menus().informationBox.window && menus().informationBox.window->isVisible(),
                                 20000);
        // The Situation page dates the instant and places the observer in French.
        QTRY_VERIFY_WITH_TIMEOUT(
            shownTexts(menus().informationBox.window).join(' ').contains(QStringLiteral(" janvier ")), 20000);
        const QString information = shownTexts(menus().informationBox.window).join(' ');
        for (const char *french :
             {"15 janvier 2026", " Nord, ", " Est", "Dans le ciel", "Lieu d'observation : "})
            QVERIFY2(information.contains(QString::fromUtf8(french)),
                     qPrintable(french + (" not in " + information)));
        for (const char *english : {"January", "North", "East", "In the sky"})
            QVERIFY2(!information.contains(QString::fromUtf8(english)), qPrintable(information));
        program.grabOverSky(QStringLiteral("information"));
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().informationBox.window, 20000);

        // The ephemeris box from the French menu bar; the events of January read in French.
        chooseInMenuBar(QStringLiteral("Actions rapides"), QStringLiteral("Calcul des éphémérides"));
        QQuickWindow *box = shownWindow(menus().ephemeridesBox);
        QVERIFY(box);
        QQuickItem *compute = itemById(box, "button_ephemerides");
        QVERIFY(compute);
        QTRY_VERIFY_WITH_TIMEOUT(
            box->opacity() >= menus().anchorEphemerides->property("Trans").toDouble() - 1e-6, 10000);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(compute));
        QQuickWindow *table = shownWindow(menus().ephemeridesResults, 180000);
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(table).join('\n').contains(QStringLiteral("Pleine Lune")), 20000);
        const QString events = shownTexts(table).join('\n');
        QVERIFY2(events.contains(QStringLiteral("janvier")), qPrintable(events));
        QVERIFY2(events.contains(QStringLiteral("Événements astronomiques")), qPrintable(events));
        QVERIFY2(!events.contains(QStringLiteral("Full Moon")), qPrintable(events));
        // The constellation the Sun enters on 19 January has its French name.
        QVERIFY2(events.contains(QStringLiteral("Le Soleil entre dans la constellation du Capricorne.")),
                 qPrintable(events));
        QVERIFY2(!events.contains(QStringLiteral("Sea Goat")), qPrintable(events));
        // One planet with the Sun is in conjunction, in the singular.
        QVERIFY2(
            !events.contains(QRegularExpression(QStringLiteral(
                "(?<!et )(Mercure|Vénus|Mars|Jupiter|Saturne|Uranus|Neptune|Pluton) sont en conjonction"))),
            qPrintable(events));
        program.grabOverSky(QStringLiteral("events"));
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().ephemeridesResults.window, 20000);
    }

    // The choice is kept: a new start speaks French and its options page shows French.
    void frenchAfterRestart()
    {
        QCOMPARE(savedValue(program.ini, "Divers/language").toString(), QStringLiteral("french"));
        program.stop();
        QVERIFY(program.start());
        QCOMPARE(view->Language, 2);
        QVERIFY2(menuTitles(view->widgetMenuBar).contains(QStringLiteral("Fichier")),
                 qPrintable(menuTitles(view->widgetMenuBar).join(" | ")));
        QQuickWindow *page = nullptr;
        QQuickItem *combo = languageList(page);
        QVERIFY(combo);
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("Français"));
        QVERIFY(shownTexts(page).contains(QStringLiteral("Langues :")));
        program.grabOverSky(QStringLiteral("options-after-restart"));
        closePage(menus().optionsPage);
        menus().CloseAll();

        // The coordinates page's check boxes, laid out from the settings table's rows, speak French.
        QQuickWindow *coordinates =
            openFromConfigurationHub(*view, QString::fromUtf8("Coordonnées"), menus().gridsPage);
        QVERIFY(coordinates);
        QStringList boxes;
        for (QQuickItem *box : quickitems::checkBoxes(coordinates))
            boxes << box->property("text").toString();
        QCOMPARE(boxes, QStringList({QString::fromUtf8("Afficher la grille AD/Déc"),
                                     QString::fromUtf8("Afficher la grille Az/Haut"),
                                     QString::fromUtf8("Afficher les points cardinaux"),
                                     QString::fromUtf8("Afficher l'équateur céleste"),
                                     QString::fromUtf8("Afficher l'écliptique")}));
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().gridsPage.window, 10000);
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    FrenchInterfaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_french_interface.moc"
