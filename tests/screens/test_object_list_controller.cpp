// The configuration controller's step for the object-list pages: the shown
// list is handed to the page only when it differs from the one the page
// shows (the page's list then keeps its place), and again when the loaded
// records changed under an unchanged search text; the list of objects to
// display never outgrows the index table that maps it to the records.
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationValues.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

class TestObjectListController : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<ClassMenusQML> menus;
    std::unique_ptr<FileManager> settings;
    std::unique_ptr<QWindow> window;
    ConfigurationValues values;

    QObject *bridge() const { return menus->anchorConfiguration; }
    void tick() { menus->UpdateConfigurationMenus(values); }
    // Shows the page's window as the opener does and runs the controller once.
    void open(ConfigurationPage page)
    {
        window = std::make_unique<QWindow>();
        window->resize(40, 40);
        window->show();
        QmlBoxSlot &slot = menus->ConfigurationPageSlot(page);
        slot.window = window.get();
        slot.shown = true;
        tick();
    }
    static std::vector<DefComets> comets(const QStringList &names)
    {
        std::vector<DefComets> out(std::size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i)
            out[std::size_t(i)].name = names.at(i);
        return out;
    }

  private slots:
    void init()
    {
        engine = std::make_unique<QQmlEngine>();
        menus = std::make_unique<ClassMenusQML>(engine.get());
        menus->boxShown = true;
        settings = std::make_unique<FileManager>();
        values = ConfigurationValues{};
        values.settings = settings.get();
    }
    void cleanup()
    {
        window.reset();
        menus.reset();
        engine.reset();
    }

    // Ticks that find the page's list unchanged hand nothing; a reload of the records does.
    void listHandedOnlyWhenChanged()
    {
        settings->Cometes = comets({"1P/Halley", "2P/Encke", "C/2020 F3 (NEOWISE)"});
        bridge()->setProperty("search_cometes", QString());
        bridge()->setProperty("liste_cometes", QStringList{"1P/Halley", "2P/Encke", "C/2020 F3 (NEOWISE)"});
        open(ConfigurationPage::Comets);
        QSignalSpy handed(bridge(), SIGNAL(comboListChanged()));
        for (int i = 0; i < 5; ++i)
            tick();
        QCOMPARE(handed.count(), 0);

        bridge()->setProperty("search_cometes", "p/");
        handed.clear();
        tick();
        QCOMPARE(handed.count(), 1);
        QCOMPARE(bridge()->property("liste_cometes").toStringList(), (QStringList{"1P/Halley", "2P/Encke"}));
        tick();
        QCOMPARE(handed.count(), 1);

        // The element files were read again (an orbital refresh): the same search shows the new list.
        settings->Cometes = comets({"2P/Encke", "12P/Pons-Brooks"});
        tick();
        QCOMPARE(handed.count(), 2);
        QCOMPARE(bridge()->property("liste_cometes").toStringList(),
                 (QStringList{"2P/Encke", "12P/Pons-Brooks"}));
    }

    // A full list of objects to display takes no more names; a removal makes room again.
    void selectionBoundedByTheIndexTable()
    {
        settings->Cometes = comets({"1P/Halley", "2P/Encke"});
        settings->ListeCometes.clear();
        for (std::size_t i = 0; i < FileManager::TailleIndexListes; ++i)
            settings->ListeCometes.push_back(QStringLiteral("C/%1").arg(i));
        settings->calculer_cometes = false;
        bridge()->setProperty("search_cometes", QString());
        open(ConfigurationPage::Comets);
        bridge()->setProperty("element", 0);
        tick();
        QCOMPARE(settings->ListeCometes.size(), FileManager::TailleIndexListes);
        QVERIFY(std::find(settings->ListeCometes.begin(), settings->ListeCometes.end(), "1P/Halley") ==
                settings->ListeCometes.end());
        QCOMPARE(bridge()->property("element").toInt(), -1);

        bridge()->setProperty("remove_element", 0);
        tick();
        QCOMPARE(settings->ListeCometes.size(), FileManager::TailleIndexListes - 1);
        bridge()->setProperty("element", 0);
        tick();
        QCOMPARE(settings->ListeCometes.size(), FileManager::TailleIndexListes);
        QCOMPARE(settings->ListeCometes.back(), QStringLiteral("1P/Halley"));
        QVERIFY(settings->calculer_cometes);
    }
};

QTEST_MAIN(TestObjectListController)
#include "test_object_list_controller.moc"
