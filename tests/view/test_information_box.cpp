// The object information box: the Infos page chunks, the refresh cadence, and
// the poll's requests (font size saved at once, width drag, copy to the browser,
// the constellation's single Situation tab).
#include "TestSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/InformationBoxRules.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QWindow>
#include <QtTest>

namespace
{

int noBox(int, const QString &, const QString &)
{
    return 0;
}

QString headedText()
{
    return QString(60000, 'a') + "<h2>b" + QString(60000, 'c') + "<h2>d";
}

} // namespace

class InformationBoxTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(noBox);
        SetCrashReportQuestion([](QWidget *) { return CrashReportAnswer::NotNow; });
    }
    void cleanupTestCase()
    {
        SetMessageBoxFunction(nullptr);
        SetCrashReportQuestion({});
    }

    void wikiChunks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("chunk");
        const QString t = headedText();
        QTest::newRow("short text") << "<p>short</p>" << 0 << "<p>short</p>";
        QTest::newRow("first page ends at the heading after 50005") << t << 0 << t.left(60000);
        QTest::newRow("second page from heading to heading") << t << 1 << t.mid(60000, 60005);
        QTest::newRow("last page runs to the end") << t << 2 << QStringLiteral("<h2>d");
        QTest::newRow("no heading: whole text") << QString(70000, 'z') << 0 << QString(70000, 'z');
    }
    void wikiChunks()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QString, chunk);
        QCOMPARE(WikiPageChunk(text, page), chunk);
    }

    void refreshCadence()
    {
        InformationBoxState state;
        QVERIFY(state.Observe(4, TYPE_BODY));
        QVERIFY(state.RefreshDue());
        for (int tick = 1; tick <= InformationBoxRefreshTicks; ++tick) {
            QVERIFY(!state.Observe(4, TYPE_BODY));
            QVERIFY2(!state.RefreshDue(), qPrintable(QString::number(tick)));
        }
        QVERIFY(!state.Observe(4, TYPE_BODY));
        QVERIFY(state.RefreshDue()); // the 51st tick
        state.lastTab = 1;
        QVERIFY(state.Observe(4, TYPE_ASTEROID)); // same index, other kind: a new selection
        QCOMPARE(state.lastTab, -1);
        QVERIFY(state.RefreshDue());
    }

    void pollServesTheBox()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        QDir().mkpath(view.RepertoireDonnees + "/html");
        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;

        // A constellation: Situation tab only, whatever tab the box showed.
        view.selectedIndex = 0;
        view.selectedType = TYPE_CONSTELLATION;
        anchor->setProperty("selectTab", 1);
        view.PollInformationBoxes();
        QCOMPARE(anchor->property("selectTab").toInt(), 2);
        QVERIFY(anchor->property("TabUnique").toBool());
        QVERIFY(anchor->property("situation").toString().contains("Andromeda"));

        // Font size: applied and saved in the same tick.
        anchor->setProperty("commande", "fontsize=14");
        view.PollInformationBoxes();
        QCOMPARE(view.fonts_size, 14);
        QCOMPARE(anchor->property("commande").toString(), QString());
        QCOMPARE(QSettings(view.MainSettingsFile, QSettings::IniFormat).value("Fonts/fonts size").toInt(),
                 14);

        // Width handle at global x 900 with the main window at x 100.
        view.move(100, 0);
        anchor->setProperty("mouseDeltaX", 900.0);
        view.PollInformationBoxes();
        QCOMPARE(view.InformationBoxWidth, 810);
        anchor->setProperty("mouseDeltaX", 0.0);

        // Another object: Situation of Jupiter, not a single tab; copy writes the page.
        view.selectedIndex = 5;
        view.selectedType = TYPE_BODY;
        anchor->setProperty("selectTab", 2);
        anchor->setProperty("commande", "copy");
        view.PollInformationBoxes();
        QVERIFY(!anchor->property("TabUnique").toBool());
        const QString situation = anchor->property("situation").toString();
        QVERIFY(situation.contains("Jupiter"));
        QCOMPARE(QString::fromUtf8(testsupport::readFile(view.RepertoireDonnees + "/html/index.html")),
                 situation);

        // Infos tab without the web view: the styled chunk.
        view.WebViewActive = false;
        anchor->setProperty("selectTab", 1);
        anchor->setProperty("wiki_page", 0);
        view.infoBox.refreshCounter = InformationBoxForceRefresh;
        view.PollInformationBoxes();
        QVERIFY(anchor->property("wiki").toString().startsWith(WikiChunkStyle));
        QCOMPARE(view.infoBox.lastTab, 1);

        // Hidden box: everything reset.
        MenusQML->infoBoxShown = false;
        view.PollInformationBoxes();
        QCOMPARE(view.infoBox.lastIndex, qint64(-1));
        QVERIFY(view.infoWikiText.isEmpty());
        MenusQML->informationBox.window = nullptr;
        MarkCleanExit();
    }

    // With the program's page templates installed, the Situation tab shows the object's page.
    void pollBuildsObjectPages()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        QVERIFY(QDir().mkpath(view.RepertoireDonnees + "/html/en"));
        for (const QString &name : QDir(templates).entryList({"*.html"}, QDir::Files))
            QVERIFY(QFile::copy(templates + "/" + name, view.RepertoireDonnees + "/html/en/" + name));
        view.Language = 1;
        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;

        view.selectedIndex = 5;
        view.selectedType = TYPE_BODY;
        anchor->setProperty("selectTab", 2);
        view.PollInformationBoxes();
        QString situation = anchor->property("situation").toString();
        QVERIFY2(situation.contains("<h2>Jupiter</h2>"), qPrintable(situation));
        QVERIFY(situation.contains("Magnitude"));
        QVERIFY(!situation.contains("ID_PLANETE"));

        view.selectedIndex = 0;
        view.selectedType = TYPE_CONSTELLATION;
        view.PollInformationBoxes();
        situation = anchor->property("situation").toString();
        QVERIFY(situation.contains("<h2>Andromeda</h2>"));
        QVERIFY(situation.contains("/textures/Constellations/andromeda.jpg"));
        MenusQML->informationBox.window = nullptr;
        MarkCleanExit();
    }

    // The rise/set table's copy: ten bodies, Sun to Pluto then the Moon, never the Earth.
    void riseSetCopy()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QDir().mkpath(view.RepertoireDonnees + "/html");
        QWindow window;
        MenusQML->riseSetBox.window = &window;
        window.show();
        QObject *anchor = MenusQML->anchorLeversCouchers;
        anchor->setProperty("commande", "copy please");
        view.PollInformationBoxes();
        QVERIFY(!QFile::exists(view.RepertoireDonnees + "/html/index.html"));
        anchor->setProperty("commande", "copy");
        view.PollInformationBoxes();
        QCOMPARE(anchor->property("commande").toString(), QString());
        const QString page =
            QString::fromUtf8(testsupport::readFile(view.RepertoireDonnees + "/html/index.html"));
        const QStringList names{"Sun",    "Mercury", "Venus",   "Mars",  "Jupiter",
                                "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
        qsizetype at = 0;
        for (const QString &name : names) {
            const qsizetype next = page.indexOf(name + "<br>Rise: ", at);
            QVERIFY2(next >= at, qPrintable(name));
            at = next;
        }
        QVERIFY(!page.contains("Earth"));
        QCOMPARE(page.count("Transit: "), 10);
        MenusQML->riseSetBox.window = nullptr;
        MarkCleanExit();
    }
};

QTEST_MAIN(InformationBoxTest)
#include "test_information_box.moc"
