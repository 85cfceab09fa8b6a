// The find-an-object box as the calculation tick serves it: the bridge
// properties read and written by the poll, the search run once per changed
// query, the clicked line applied to the new list, the lock-on and selection
// state it leaves on the view, and the quick-pick word.
#include "TestSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QWindow>
#include <QtTest>

namespace
{

int countBox(int, const QString &, const QString &)
{
    return 0;
}

} // namespace

class SearchBoxTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(countBox);
        SetCrashReportQuestion([](QWidget *) { return CrashReportAnswer::NotNow; });
    }
    void cleanupTestCase()
    {
        SetMessageBoxFunction(nullptr);
        SetCrashReportQuestion({});
    }

    void pollServesTheBox()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        view.Language = 1;
        view.Planetarium = true;
        DefNebula m31;
        m31.name = QStringLiteral("NGC 224");
        m31.identifiers = QStringLiteral("M 31,PGC 2557,UGC 454");
        view.OpenNGCObjects = {m31};

        QObject *anchor = MenusQML->anchorSelection;
        // No window: the poll does nothing.
        anchor->setProperty("search", "jupiter");
        view.PollSearchBox();
        QVERIFY(view.searchResults.isEmpty());

        MenusQML->ShowSearchMenu({}, false);
        QVERIFY(MenusQML->searchBoxShown && MenusQML->boxShown && !MenusQML->searchSimplified);
        QCOMPARE(MenusQML->slideVelocity, MenusQML->slideSpeed);
        QWindow window;
        MenusQML->searchBox.window = &window;
        window.show();

        // A changed query and a click in the same tick: the search runs first.
        anchor->setProperty("search", "Jupiter");
        anchor->setProperty("index_result", 0);
        anchor->setProperty("Busy", false);
        view.lockedIndex = -1;
        view.PollSearchBox();
        QCOMPARE(view.searchResults, QStringList{"Solar system: Jupiter"});
        QCOMPARE(anchor->property("result").toStringList(), view.searchResults);
        QVERIFY(anchor->property("Busy").toBool());
        QCOMPARE(view.lastSearch, QStringLiteral("jupiter"));
        QCOMPARE(anchor->property("index_result").toInt(), -1);
        QCOMPARE(view.lockedIndex, qint64(BodyJupiter));
        QCOMPARE(view.lockedType, int(TYPE_BODY));
        QCOMPARE(view.selectedIndex, qint64(BodyJupiter));
        QCOMPARE(view.selectedType, int(TYPE_BODY));
        QVERIFY(view.infoBoxRequest && view.searchSelection);

        // Unchanged query: no new search; a one-letter query keeps the list.
        anchor->setProperty("Busy", false);
        view.PollSearchBox();
        QVERIFY(!anchor->property("Busy").toBool());
        anchor->setProperty("search", "j");
        view.PollSearchBox();
        QCOMPARE(view.searchResults, QStringList{"Solar system: Jupiter"});

        // M 31 typed as m31, then its line clicked.
        anchor->setProperty("search", "m31");
        view.PollSearchBox();
        QCOMPARE(view.searchResults, QStringList{"Deep sky: M 31,PGC 2557,UGC 454"});
        anchor->setProperty("index_result", 0);
        view.PollSearchBox();
        QCOMPARE(view.lockedIndex, qint64(0));
        QCOMPARE(view.lockedType, int(TYPE_OPENNGC_OBJECT));
        QCOMPARE(view.selectedType, int(TYPE_OPENNGC_OBJECT));

        // Nothing found: the box gets an empty list.
        anchor->setProperty("search", "zzqxw");
        anchor->setProperty("Busy", false);
        view.PollSearchBox();
        QVERIFY(view.searchResults.isEmpty());
        QVERIFY(anchor->property("result").toStringList().isEmpty());
        QVERIFY(anchor->property("Busy").toBool());

        // A quick pick: Earth locked and selected, the word emptied; a foreign word stays.
        anchor->setProperty("Text", "Earth");
        view.PollSearchBox();
        QCOMPARE(view.lockedIndex, qint64(BodyEarth));
        QCOMPARE(view.selectedIndex, qint64(BodyEarth));
        QVERIFY(view.starScale);
        QCOMPARE(anchor->property("Text").toString(), QString());
        anchor->setProperty("Text", "Vulcan");
        view.PollSearchBox();
        QCOMPARE(anchor->property("Text").toString(), QStringLiteral("Vulcan"));
        anchor->setProperty("Text", QString());

        // A galaxy pick needs its pack: missing, nothing happens but the word is served.
        view.galaxyScale = false;
        anchor->setProperty("Text", "M31");
        view.PollSearchBox();
        QVERIFY(!view.galaxyScale);
        QCOMPARE(anchor->property("Text").toString(), QString());
        // Installed: the scene goes to the galaxy scale even when the catalogue cannot be read.
        QVERIFY(testsupport::writeFile(
            view.RepertoireDonnees + "/modules.ini",
            "[file_0]\nname=Galactic\nurl=[server]/Galactic.zip\nsize=1\nversion=1\ndir=cat\n"));
        anchor->setProperty("Text", "M31");
        view.PollSearchBox();
        QVERIFY(view.galaxyScale && !view.starScale && view.UseGalaxiesCatalogue);
        QCOMPARE(anchor->property("Text").toString(), QString());

        // The back arrow closes the full box and the value is consumed.
        anchor->setProperty("mouse", -100.0);
        view.PollSearchBox();
        QCOMPARE(anchor->property("mouse").toDouble(), 0.0);
        QVERIFY(!window.isVisible());
        QVERIFY(!MenusQML->searchBoxShown);
        MenusQML->searchBox.window = nullptr;
        MarkCleanExit();
    }
};

QTEST_MAIN(SearchBoxTest)
#include "test_search_box.moc"
