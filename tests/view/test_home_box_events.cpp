// The events searches on a started view: the tick opens the home box after
// the first frames and the events box asks for a month; each search runs off
// the GUI thread while the tick goes on every 20 ms, and its text reaches the
// box when it arrives. The home box's text is the one the view's own layer
// gives for today.
#include "HtmlOracle.h"
#include "LocalFileServer.h"
#include "SceneFixture.h"
#include "TestSupport.h"
#include "TickRecorder.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/SessionTracking.h"
#include "info/EventsList.h"
#include "info/PageTemplate.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

int quietBox(int, const QString &, const QString &)
{
    return 0;
}

// A view started on a small data directory: catalogues loaded, the tick and the frame timers running.
struct StartedView {
    testsupport::TemporaryHome home;
    std::unique_ptr<QOrvalon3View> view;
    QElapsedTimer clock;
    std::vector<qint64> ticks; // ns on clock, taken after each tick's own work
    StartedView()
    {
        writeCatalogues(home.dataDirectory());
        view = std::make_unique<QOrvalon3View>(QString(), QString());
        view->CloseSplash();
        view->fps_limit = 100;
        view->Planetarium = true;
        view->PreCreateWindow();
        clock.start();
        if (view->calculationTimer)
            QObject::connect(view->calculationTimer, &QTimer::timeout, view.get(),
                             [this] { ticks.push_back(clock.nsecsElapsed()); });
    }
    ~StartedView()
    {
        view.reset();
        MarkCleanExit();
    }
    // The longest time without a tick between from and to (ns on clock).
    qint64 longestGap(qint64 from, qint64 to) const
    {
        qint64 longest = 0, previous = from;
        for (const qint64 t : ticks) {
            if (t < from || t > to)
                continue;
            longest = std::max(longest, t - previous);
            previous = t;
        }
        return std::max(longest, to - previous);
    }
};

QString gapText(qint64 ns)
{
    return QStringLiteral("longest time without a tick: %1 ms").arg(double(ns) / 1e6);
}

} // namespace

class HomeBoxEventsTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { viewhome::answerQuestionsQuietly(quietBox); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    void homeBoxFillsWhenTheDayArrives()
    {
        StartedView s;
        QOrvalon3View &view = *s.view;
        QVERIFY(view.sceneStarted);
        QVERIFY(view.calculationTimer && view.calculationTimer->isActive());
        ClassMenusQML *m = MenusQML;
        QVERIFY(m);
        QSignalSpy finished(&view.presentationEventsSearch, &QFutureWatcher<QString>::finished);
        qint64 searchEnd = 0;
        connect(&view.presentationEventsSearch, &QFutureWatcher<QString>::finished, this,
                [&] { searchEnd = s.clock.nsecsElapsed(); });

        // The home box's opener, as the overlay sync calls it after the first frames.
        QTRY_VERIFY_WITH_TIMEOUT(s.ticks.size() >= 3, 10000);
        const qint64 searchStart = s.clock.nsecsElapsed();
        view.OpenPresentationBox(true);
        QVERIFY(m->openedScreens.contains(QStringLiteral("ShowPresentation")));
        if (finished.count() == 0) {
            // Opened before the text is known: no events shown yet, the news first.
            QVERIFY(view.presentationEphemerides.isNull());
            QCOMPARE(m->anchorPresentation->property("Ephemerides").toString(), QString());
            QVERIFY(!m->anchorPresentation->property("AfficherEphemeridesFirst").toBool());
        }
        // The box's window is made on the GUI thread 200 ms after the opening (a Qt Quick window and
        // its controls); the search must not hold the tick besides that.
        qint64 windowMade = searchStart;
        if (finished.count() == 0 &&
            QTest::qWaitFor([&] { return m->homeBox.window || finished.count() > 0; }, 10000))
            windowMade = s.clock.nsecsElapsed();
        QVERIFY(finished.count() == 1 || finished.wait(120000));
        QVERIFY(!view.presentationEphemerides.isNull());
        const qint64 gap = s.longestGap(std::min(windowMade, searchEnd), searchEnd);
        QVERIFY2(gap < 100000000, qPrintable(gapText(gap)));

        // The box's bridge has the text, which is the one the view's own layer gives for today.
        const QString events = view.presentationEphemerides;
        const QString shown = m->anchorPresentation->property("Ephemerides").toString();
        if (events.size() > 20) {
            QVERIFY2(shown.contains(events), qPrintable(shown));
            QVERIFY(m->anchorPresentation->property("AfficherEphemeridesFirst").toBool());
        } else {
            QVERIFY2(!shown.isEmpty() && !shown.contains(QLatin1String("<JJ=")), qPrintable(shown));
        }
        const QDate today = QDate::currentDate();
        events::EventsListOptions options;
        options.universalTime = view.heuresTU;
        options.language = view.Language;
        const QString inPlace =
            events::BuildEventsList(view, options, today.year(), today.month(), today.day(), true, false);
        QCOMPARE(events, inPlace);
        QVERIFY2(events.count(QLatin1String("<date>")) <= 2, qPrintable(events));

        // A second opening shows the same text without a second search. The box was closed before
        // (as its fade-out ends: the flag cleared, its window, when made by then, hidden).
        m->presentationShown = false;
        if (m->homeBox.window)
            m->homeBox.window->hide();
        view.OpenPresentationBox(view.showPresentation);
        QCOMPARE(m->openedScreens.count(QStringLiteral("ShowPresentation")), 2);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(m->anchorPresentation->property("Ephemerides").toString(), shown);
    }

    // A hostile news answer, 480 KB of nested markup with event attributes and quotes, is fetched from
    // the information service on loopback by the tick's news refresh. At the next start the view
    // reads it and the home box opens at once: the list is cleaned off the GUI thread from the start,
    // so that the tick goes on every 20 ms until it has arrived (no gap of 100 ms but the box's own
    // making), and the box shows it cleaned.
    void hostileNewsCleanedOffTheTickAtTheNextStart()
    {
        QByteArray abstract;
        while (abstract.size() < 480 * 1024)
            abstract += "<div onmouseover='steal()' title='a&quot;b'><b><span>";
        abstract += "the depths of the sea of news";
        LocalFileServer server;
        server.setFile("/consultation.php",
                       "[RESULT]\r\ndate1=\"2024-05-17 21:00:00\"\r\n"
                       "title_en1=\"Deep <i onclick='x()'>news</i>\"\r\nabstract_en1=\"" +
                           abstract + "\"\r\nRA1=\"18 36 56\"\r\nDe1=\"38 47 1\"\r\n");
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        writeCatalogues(data);
        QVERIFY(testsupport::writeFile(data + "/endpoints.ini",
                                       "[Endpoints]\ninformation=" + server.base().toUtf8() + "\n"));
        // The orbital elements were refreshed a moment ago: only the news are due.
        QVERIFY(testsupport::writeFile(
            data + "/orvalon3.ini",
            "[Update%20Settings]\nLast%20orbital%20parameters%20download=" +
                QByteArray::number(CalculsAstronomiques::JourJulienMaintenant(), 'f', 6) + "\n"));

        {
            // The first start: the tick's refresh asks for the news once the first frames are
            // drawn, and reads the answer at a later tick.
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.images = 101; // as after the first hundred frames
            QCOMPARE(view.LastNewsDownload, 0.0);
            TickRecorder ticks(view);
            QTRY_VERIFY_WITH_TIMEOUT(view.LastNewsDownload > 0.0, 30000);
            QVERIFY(server.requestedPaths().first().startsWith("/consultation.php"));
            QCOMPARE(int(view.News2Articles.size()), 1);
            ticks.stop();
            MarkCleanExit();
        }

        // The next start reads the saved answer while it starts; the home box opens as the view
        // opens it after the first frames.
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QCOMPARE(int(view.News2Articles.size()), 1);
        ClassMenusQML *m = MenusQML;
        QVERIFY(m);
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> ticks; // ms on clock of each tick
        qint64 windowTick = -1;    // the first tick that found the box's window made
        qint64 arrivalTick = -1;   // the first tick that found the list made
        TickRecorder recorder(view, [&] {
            ticks.push_back(clock.elapsed());
            if (windowTick < 0 && m->homeBox.window)
                windowTick = ticks.back();
            if (arrivalTick < 0 && !view.presentationNews.isNull() && !view.news2ListMaking.isRunning())
                arrivalTick = ticks.back();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 10000);
        // The list is made from the answer read at the start, not when the box asks for it.
        QVERIFY(view.news2ListMaking.isRunning() || !view.presentationNews.isNull());
        const std::size_t openIndex = ticks.size(); // the tick after the opening
        view.OpenPresentationBox(true);
        QVERIFY(m->openedScreens.contains(QStringLiteral("ShowPresentation")));
        QTRY_VERIFY_WITH_TIMEOUT(arrivalTick >= 0, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(windowTick >= 0, 30000);
        recorder.stop();
        // The ticks until the list has arrived, but for the box's own work: its document loaded at
        // the opening and its window made 200 ms later (measured with the box).
        qint64 longest = 0;
        for (std::size_t i = 1; i < ticks.size() && ticks[i] <= arrivalTick; ++i)
            if (i != openIndex && ticks[i] != windowTick)
                longest = std::max(longest, ticks[i] - ticks[i - 1]);
        QVERIFY2(longest < 100,
                 qPrintable(QStringLiteral("longest time without a tick: %1 ms").arg(longest)));

        // The box shows the list, cleaned: the texts are there, the event attributes are not, and
        // nothing is nested beyond the cleaner's bound.
        const QString news = m->anchorPresentation->property("News").toString();
        QVERIFY2(news.contains(QStringLiteral("the depths of the sea of news")), qPrintable(news.left(300)));
        QVERIFY(news.contains(QStringLiteral("Deep")));
        for (const char *gone : {"onmouseover", "onclick", "steal()"})
            QVERIFY2(!news.contains(QLatin1String(gone)), gone);
        QVERIFY(view.presentationNews.count(QStringLiteral("<div")) <= infopages::MaxCleanedDepth);
        const QString unsafe = testsupport::UnsafeHtmlFound(view.presentationNews);
        QVERIFY2(unsafe.isEmpty(), qPrintable(unsafe));
        MarkCleanExit();
    }

    // The events box asks for December 2024: the tick polls the box and goes on while the month is
    // searched; the results box opens with the month's lines (its full Moon on the 15th, 09:02 UT, US
    // Naval Observatory).
    void monthSearchLeavesTheTickRunning()
    {
        StartedView s;
        QOrvalon3View &view = *s.view;
        QVERIFY(view.calculationTimer && view.calculationTimer->isActive());
        ClassMenusQML *m = MenusQML;
        QVERIFY(m);
        // The events box on screen over a drawn view (what its opener and the first frame leave).
        QWindow box;
        m->ephemeridesBox.window = &box;
        box.show();
        m->ephemeridesBox.shown = true;
        m->boxShown = true;
        view.firstFrameDrawn = true;
        QObject *bridge = m->anchorEphemerides;
        bridge->setProperty("currentAnnee", 2024);
        bridge->setProperty("currentIndexMois", 11);
        QSignalSpy finished(&view.eventsMonthSearch, &QFutureWatcher<QString>::finished);
        // The end of the search, before the results box is built from it.
        qint64 searchEnd = 0;
        connect(&view.eventsMonthSearch, &QFutureWatcher<QString>::finished, this,
                [&] { searchEnd = s.clock.nsecsElapsed(); });
        const qint64 asked = s.clock.nsecsElapsed();
        bridge->setProperty("Text", QStringLiteral("calculerephemerides"));
        QTRY_VERIFY_WITH_TIMEOUT(bridge->property("Text").toString().isEmpty(), 10000); // taken by the tick
        QVERIFY(finished.count() == 1 || finished.wait(120000));
        const qint64 gap = s.longestGap(asked, searchEnd);
        QVERIFY2(gap < 100000000, qPrintable(gapText(gap)));
        QTRY_VERIFY_WITH_TIMEOUT(m->openedScreens.contains(QStringLiteral("ShowEphemerides")), 10000);
        QVERIFY(!m->ephemeridesBox.shown);
        const double fullMoon =
            CalculsAstronomiques::DateVersJourJulien(15, 12, 2024, (9.0 + 2.0 / 60.0) / 24.0);
        bool found = false;
        static const QRegularExpression tag(QStringLiteral("<JJ=([0-9.]+) Planet=10>[^<]*Full Moon"));
        for (auto it = tag.globalMatch(view.eventsHtml); it.hasNext();)
            found = found || std::abs(it.next().captured(1).toDouble() - fullMoon) * 1440.0 < 3.0;
        QVERIFY2(found, qPrintable(view.eventsHtml));
        m->ephemeridesBox.window = nullptr;
    }
};

QTEST_MAIN(HomeBoxEventsTest)
#include "test_home_box_events.moc"
