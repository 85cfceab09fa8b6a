// The object-list pages (satellites and probes, asteroids, comets) and the
// modules page loaded from the resources into real windows under the test
// command's X display, bound to the program's configuration bridge as the
// screen manager binds it: every document loads without a QML warning; a list
// the program hands again with the same names (its own or its neighbour's
// change signal) keeps the list's scroll position and current row, another
// list moves the mark to the first row; clicks post the row as shown; the
// check boxes post only a user's change; the modules page shows the bridge's
// flags and posts its clicks.
#include "ScreensFixture.h"

#include <QColor>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

using namespace screentest;

// The delegate text of the row showing the text, in the list.
QQuickItem *rowText(QQuickItem *list, const QString &text)
{
    return quickitems::textItemBelow(list, text);
}

QStringList names(const QString &stem, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2").arg(stem).arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

} // namespace

class TestObjectListPages : public QObject
{
    Q_OBJECT

    ScreensFixture fixture;
    QObject *anchor = nullptr;

    std::unique_ptr<QQuickWindow> open(const QString &name, const QVariantMap &values)
    {
        anchor->setProperty("select", -1);
        ScreensFixture::putLayout(anchor, 800.0, values, fixture.manager->pageSettings);
        return fixture.open(name, 0, 0, true);
    }

    static QQuickItem *named(QQuickWindow *window, const char *name)
    {
        return window->findChild<QQuickItem *>(QString::fromLatin1(name));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        anchor = fixture.anchor();
        QVERIFY(anchor);
    }
    void cleanupTestCase() { fixture.stop(); }
    void init() { qmlWarnings().clear(); }
    void cleanup() { ScreensFixture::verifyNoWarnings(); }

    // The three list pages: the same list handed again keeps the list where it was.
    void listKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<bool>("marksCurrent");
        QTest::newRow("satellites") << "configuration_syst_satellites"
                                    << "liste_sondes"
                                    << "liste_selection_sondes"
                                    << "listeSondes"
                                    << "selectionSondes" << false;
        QTest::newRow("asteroids") << "configuration_syst_asteroides"
                                   << "liste_asteroides"
                                   << "liste_selection_asteroides"
                                   << "listeAsteroides"
                                   << "selectionAsteroides" << true;
        QTest::newRow("comets") << "configuration_syst_cometes"
                                << "liste_cometes"
                                << "liste_selection_cometes"
                                << "listeCometes"
                                << "selectionCometes" << true;
    }
    void listKeepsItsPlace()
    {
        QFETCH(QString, document);
        QFETCH(QString, list);
        QFETCH(QString, selection);
        QFETCH(QString, listName);
        QFETCH(QString, displayName);
        QFETCH(bool, marksCurrent);
        const QStringList all = names("Object", 80);
        auto window = open(document, {{list, all},
                                      {selection, QStringList{"Object 002", "Object 005"}},
                                      {"element", -1},
                                      {"remove_element", -1}});
        QVERIFY(window);
        auto *objects = named(window.get(), listName.toLatin1());
        auto *display = named(window.get(), displayName.toLatin1());
        QVERIFY(objects && display);
        QCOMPARE(objects->property("count").toInt(), 80);
        QCOMPARE(objects->property("currentIndex").toInt(), 0);

        // Scrolled down, a click on a name posts its row as shown.
        objects->setProperty("contentY", 600.0);
        QTRY_VERIFY(rowText(objects, "Object 033"));
        QQuickItem *row = rowText(objects, "Object 033");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(row));
        QCOMPARE(anchor->property("element").toInt(), 33);
        QCOMPARE(objects->property("currentIndex").toInt(), 33);
        const QColor white("#ffffff"), grey("#aaaaaa");
        QCOMPARE(row->property("color").value<QColor>(), marksCurrent ? white : grey);
        if (marksCurrent)
            QCOMPARE(rowText(objects, "Object 034")->property("color").value<QColor>(), grey);
        const double scrolled = objects->property("contentY").toDouble();

        // The same names again, and a write of the display list (the same change signal): nothing
        // moves.
        anchor->setProperty(list.toLatin1(), QStringList(all));
        anchor->setProperty(selection.toLatin1(), QStringList{"Object 002", "Object 005", "Object 033"});
        QTRY_COMPARE(display->property("count").toInt(), 3);
        QCOMPARE(objects->property("contentY").toDouble(), scrolled);
        QCOMPARE(objects->property("currentIndex").toInt(), 33);
        QCOMPARE(rowText(objects, "Object 033")->property("color").value<QColor>(),
                 marksCurrent ? white : grey);

        // A click on the display list posts its row.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(rowText(display, "Object 005")));
        QCOMPARE(anchor->property("remove_element").toInt(), 1);

        // Another list (a search narrowed it): the mark goes to its first row.
        anchor->setProperty(list.toLatin1(), QStringList{"Object 010", "Object 011"});
        QTRY_COMPARE(objects->property("count").toInt(), 2);
        QCOMPARE(objects->property("currentIndex").toInt(), 0);
        window->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/lists-%1.png").arg(document));
    }

    // The computation check box posts only a click; the names box follows the computation's state.
    void checkBoxesPostClicksOnly()
    {
        auto window = open("configuration_syst_asteroides",
                           {{"calculer_asteroides", false}, {"afficher_asteroides", true}});
        QVERIFY(window);
        auto *compute = named(window.get(), "checkBox_calculer_asteroides");
        auto *shown = named(window.get(), "checkBox_afficher_asteroides");
        QVERIFY(compute && shown);
        QVERIFY(!shown->isEnabled());
        QVERIFY(shown->property("checked").toBool());
        // The program switches the computation on (in "pageSettings", where the page shows the
        // setting): the page follows and posts nothing. The posts are counted on the bridge and in
        // "pageSettings", whose signal tells only the page's writes.
        int posts = 0;
        const auto watch = connect(anchor, SIGNAL(CheckedChanged()), this, SLOT(countPost()));
        const auto watchShown = connect(fixture.manager->pageSettings, &QQmlPropertyMap::valueChanged, this,
                                        &TestObjectListPages::countPost);
        counter = &posts;
        fixture.manager->pageSettings->insert(QStringLiteral("calculer_asteroides"), true);
        QVERIFY(compute->property("checked").toBool());
        QVERIFY(shown->isEnabled());
        QCOMPARE(posts, 0);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(compute));
        QCOMPARE(fixture.pageValue("calculer_asteroides").toBool(), false);
        QCOMPARE(posts, 1);
        QVERIFY(!shown->isEnabled());
        QVERIFY(shown->property("checked").toBool());
        disconnect(watch);
        disconnect(watchShown);
        counter = nullptr;
    }

    // The update button posts its word at every click.
    void updateButtonPostsItsWord_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("word");
        QTest::newRow("satellites") << "configuration_syst_satellites"
                                    << "sondes_tele";
        QTest::newRow("asteroids") << "configuration_syst_asteroides"
                                   << "asteroides_tele";
        QTest::newRow("comets") << "configuration_syst_cometes"
                                << "cometes_tele";
    }
    void updateButtonPostsItsWord()
    {
        QFETCH(QString, document);
        QFETCH(QString, word);
        anchor->setProperty("commande", QString());
        auto window = open(document, {});
        QVERIFY(window);
        auto *flick = named(window.get(), "flickableMain");
        QVERIFY(flick);
        // The button lies below the first screen: scrolled into sight first.
        flick->setProperty("contentY", 400.0);
        auto *button = named(window.get(), "button");
        QVERIFY(button);
        QTRY_VERIFY(button->mapToScene(QPointF(0, button->height())).y() < window->height());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(button));
        QCOMPARE(anchor->property("commande").toString(), word);
    }

    // The modules page: one check box per module from the bridge's flags; a click posts its row.
    void modulesPage()
    {
        auto window = open("configuration_modules",
                           {{"liste_modules", QStringList{"a.zip", "b.zip", "c.zip"}},
                            {"liste_modules_actives", QStringList{"N", "Y", "N"}},
                            {"texte_modules", "The <b>b</b> pack.<br><br>Space used by the modules on the "
                                              "storage unit:   1.5 MB."}});
        QVERIFY(window);
        auto *list = named(window.get(), "listeModules");
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QList<QQuickItem *> boxes;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (child->inherits("QQuickCheckBox"))
                    boxes << child;
                walk(child);
            }
        };
        walk(list);
        QCOMPARE(boxes.size(), 3);
        std::sort(boxes.begin(), boxes.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QCOMPARE(boxes[0]->property("checked").toBool(), false);
        QCOMPARE(boxes[1]->property("checked").toBool(), true);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(boxes[2]));
        QCOMPARE(anchor->property("liste_modules_actives").toStringList(), (QStringList{"N", "Y", "Y"}));
        QVERIFY(boxes[2]->property("checked").toBool());
        // The description area shows the bridge's text within a timer tick.
        auto *text = named(window.get(), "textEdit_texte_modules");
        QVERIFY(text);
        QTRY_VERIFY(text->property("text").toString().contains("1.5 MB"));
        window->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/lists-configuration_modules.png"));
        auto *button = named(window.get(), "button");
        QVERIFY(button);
        auto *flick = named(window.get(), "flickableMain");
        flick->setProperty("contentY", 300.0);
        QTRY_VERIFY(button->mapToScene(QPointF(0, button->height())).y() < window->height());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(button));
        QCOMPARE(anchor->property("commande").toString(), QStringLiteral("download"));
    }

  public slots:
    void countPost()
    {
        if (counter)
            ++*counter;
    }

  private:
    int *counter = nullptr;
};

QTEST_MAIN(TestObjectListPages)
#include "test_object_list_pages.moc"
