// The news box as a user meets it on a real view, under the test's own X
// display with a stand-in news screen: a double click on a news marker of the
// sky opens its article, in the interface language, 300 x 200 next to the
// pointer and kept inside the view; markers outside the list or with the news
// hidden open nothing.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"
#include "view/PickedObject.h"

#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

#include <cmath>

namespace
{

int noBox(int, const QString &, const QString &)
{
    return 0;
}

QStringList g_faults;
QtMessageHandler g_previous = nullptr;
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains("ReferenceError") || text.contains("TypeError") || text.contains("not ready") ||
        text.contains("Failed to create window"))
        g_faults << text;
    if (g_previous)
        g_previous(type, context, text);
}

News2Article article()
{
    News2Article a;
    a.title_en = QStringLiteral("Comet <b>C/2023 A3</b> at its best");
    a.abstract_en = QStringLiteral("<p>Visible at dusk.</p><script>evil()</script>");
    a.url_en = QStringLiteral("https://news.example.org/comet");
    a.authors_es = QStringLiteral("A. <Author>");
    a.site_es = QStringLiteral("news.example.org");
    a.title_fr = QStringLiteral("La comète");
    a.abstract_fr = QStringLiteral("<p>Visible le soir.</p>");
    return a;
}

} // namespace

class NewsBoxTest : public QObject
{
    Q_OBJECT
    testsupport::TemporaryHome home;
    QOrvalon3View *view = nullptr;

    // A double click at window point at on a pick of the given kind and news index.
    void doubleClickOn(TYPE kind, qint64 news, QPoint at)
    {
        view->pickForContextMenu = [kind, news](double, double) {
            PickedObject p;
            p.kind = kind;
            p.news = news;
            return p;
        };
        // The pointer is where the click is: the mouse-move handler records it.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        view->ShowObjectContextMenu(at.x(), at.y());
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(noBox);
        view = new QOrvalon3View(QString(), QString());
        view->CloseSplash();
        g_previous = qInstallMessageHandler(capture);
        QVERIFY(MenusQML);
        view->move(100, 50);
        view->QWidget::resize(800, 600);
        view->LargeurVue = 800;
        view->HauteurVue = 600;
        view->firstFrameDrawn = true;
        view->journeyPending = -1;
        view->Planetarium = true;
        view->NewsOnMap = true;
        view->News2Articles = {article(), article()};
        view->News2List.assign(2, {});
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        MenusQML->CloseAll();
        delete view;
        MarkCleanExit();
        viewhome::restoreQuestions();
    }
    void init()
    {
        g_faults.clear();
        MenusQML->CloseAll();
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // every box timer of the previous case has run
    }
    void cleanup() { QVERIFY2(g_faults.isEmpty(), qPrintable(g_faults.join('\n'))); }

    // Where the box opens for a pointer at a window point of the 800 x 600 view at (100, 50).
    void articleOpensNextToThePointer_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("title");
        QTest::newRow("English, open sky") << 1 << QPoint(300, 200) << QPoint(410, 240) << "at its best";
        QTest::newRow("German takes the English text, 100 px from the right edge")
            << 4 << QPoint(700, 200) << QPoint(600, 240) << "at its best";
        QTest::newRow("French, near the bottom edge")
            << 2 << QPoint(300, 500) << QPoint(410, 390) << "La comète";
    }
    void articleOpensNextToThePointer()
    {
        QFETCH(int, language);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, place);
        QFETCH(QString, title);
        view->Language = language;
        doubleClickOn(TYPE_NEWS_ARTICLE, 1, pointer);
        QVERIFY(!view->contextMenuOpen);
        QTRY_VERIFY_WITH_TIMEOUT(MenusQML->news2Box.window && MenusQML->news2Box.window->isVisible(), 3000);
        QWindow *box = MenusQML->news2Box.window;
        QCOMPARE(box->position(), place);
        QCOMPARE(box->size(), QSize(300, 200));
        const QString text = box->property("shown").toString();
        QVERIFY2(text.startsWith("<p style='color:#8a8afe'>"), qPrintable(text));
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY(!text.contains("<script"));
        if (language != 2) {
            // Not republished: the Spanish authors and site, escaped, and the English address.
            QVERIFY2(text.contains("A. &lt;Author&gt;"), qPrintable(text));
            QVERIFY(text.contains("<a href='https://news.example.org/comet'>"));
        }
    }

    // The pointer held still on a news marker of the planetarium opens its article once two
    // frames in a row pick the same marker; a marker that is not offered opens nothing.
    void pointerHeldOnMarker_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("marker offered") << true;
        QTest::newRow("marker hidden") << false;
    }
    void pointerHeldOnMarker()
    {
        QFETCH(bool, offered);
        QOrvalon3View &v = *view;
        v.Language = 1;
        v.aspectRatio = 800.0f / 600.0f;
        v.cameraMode = false;
        v.FieldOfView = 0.8f;
        v.UpdateProjection(v.aspectRatio, 0.0f, 0.0f);
        v.LookTowards(3.151592653589793, 0.3);
        v.MatriceVueProjection = v.mvpMatrix;
        v.afficher_nom_sous_pointeur = true;
        const QPoint at(300, 200);
        // The marker of article 1 stands on the sky point under the pointer.
        float a = 0.0f, h = 0.0f;
        v.EcranVersCiel(a, h, true, nullptr, false, at.x(), at.y());
        double azimuth = -double(a);
        while (azimuth < 0.0)
            azimuth += 2.0 * M_PI;
        v.News2List.assign(2, {});
        v.News2List[1].markerAzimuth = azimuth;
        v.News2List[1].markerAltitude = h;
        v.News2List[1].shown = offered;
        // The information strip lies at the bottom of the view, below the pointer.
        QWindow strip;
        strip.setGeometry(100, 620, 800, 30);
        MenusQML->strip.window = &strip;
        QMouseEvent move(QEvent::MouseMove, at, v.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&v, &move);
        v.pointerLabelRule = {};
        for (int frame = 0; frame < 2; ++frame)
            v.PointerLabelStep(at.x(), at.y(), 1500, 10);
        MenusQML->strip.window = nullptr;
        if (offered) {
            QTRY_VERIFY_WITH_TIMEOUT(MenusQML->news2Box.window && MenusQML->news2Box.window->isVisible(),
                                     3000);
            QCOMPARE(MenusQML->news2Box.window->position(), QPoint(410, 240));
            QVERIFY(MenusQML->news2Box.window->property("shown").toString().contains("at its best"));
        } else {
            QVERIFY(testsupport::waitPastPreciseTimers(200)); // a box request's timer would have run
            QVERIFY(!MenusQML->news2Box.window);
        }
        v.News2List.assign(2, {});
    }

    // A marker index outside the article list, or the news hidden, opens no box.
    void nothingOutsideTheList()
    {
        view->Language = 1;
        doubleClickOn(TYPE_NEWS_ARTICLE, 2, QPoint(300, 200));
        view->NewsOnMap = false;
        doubleClickOn(TYPE_NEWS_ARTICLE, 0, QPoint(300, 200));
        view->NewsOnMap = true;
        QVERIFY(testsupport::waitPastPreciseTimers(200)); // a box request's timer would have run
        QVERIFY(!MenusQML->news2Box.window);
        QVERIFY(!MenusQML->news2Box.component);
    }
};

QTEST_MAIN(NewsBoxTest)
#include "test_news_box.moc"
