// The information box with its web view, as the program shows it when the web view starts: the
// test starts it before the application object as main() does, then the whole program on the
// prepared catalogues. Selecting Sirius opens the web-view document over the drawn sky, and it runs
// without a QML warning; its Infos tab loads the article the encyclopedia service names.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"

#include "app/Endpoints.h"
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "app/program/WebViewStart.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>

using namespace programtest;

namespace
{

QString g_webViewReason; // why the web view did not start

} // namespace

class InformationWebViewTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("information-")};
    QPointer<QOrvalon3View> &view = program.view;

  private slots:
    void initTestCase()
    {
        if (!WebViewStarted())
            QSKIP(qPrintable(QStringLiteral("the web view does not start here: ") + g_webViewReason));
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The page templates, a copy of their own: the pages are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, program.data + "/html/en/" + name));
        QVERIFY(program.writeSettings(nightsky::SceneSettings() + "[Divers]\nShow presentation box=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        // Qt WebEngine's own registration notes are not the document's.
        startCollectingQmlWarnings({QStringLiteral("QWebEngine")});
        QVERIFY(program.start());
        QVERIFY(view->WebViewActive);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }

    void webViewBox()
    {
        qmlWarnings().clear();
        const DefEtoile *sirius = nightsky::StarByHr(*view, 2491);
        QVERIFY(sirius);
        qint64 index = -1;
        for (std::size_t i = 0; i < view->GaiaStarsLevel1.size(); ++i)
            if (view->GaiaStarsLevel1[i].hd == 48915)
                index = qint64(i);
        QVERIFY(index >= 0);
        view->SelectObject(index, TYPE_STAR);
        QCOMPARE(view->selected.kind, TYPE_STAR);
        auto box = [] { return qobject_cast<QQuickWindow *>(MenusQML->informationBox.window.data()); };
        QTRY_VERIFY_WITH_TIMEOUT(box() && box()->isVisible(), 30000);
        QQmlContext *context = qmlContext(box());
        QVERIFY(context);
        auto *web = qobject_cast<QQuickItem *>(context->objectForName("textEdit3"));
        QVERIFY2(web, "the web-view document");
        // The box runs its ticks over the drawn sky without a QML warning.
        const auto frames = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > frames + 20, 30000);
        QVERIFY(box() && box()->isVisible());
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
        box()->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/information-webview.png"));
    }

    // A click on the Infos tab asks the encyclopedia service (a loopback one); its answer names the
    // article's address, and the web view loads that page from a loopback web server. Back on the
    // Situation tab the web view is hidden and the page text shows again.
    void infosTabLoadsTheArticle()
    {
        auto box = [] { return qobject_cast<QQuickWindow *>(MenusQML->informationBox.window.data()); };
        QVERIFY(box() && box()->isVisible());
        LocalFileServer pages;
        LocalFileServer::Route page;
        page.body =
            "<html><head><title>Sirius, the Dog Star</title></head><body><h1>Sirius</h1></body></html>";
        page.contentType = "text/html; charset=utf-8";
        pages.setRoute("/sirius.html", page);
        const QString article = pages.url("/sirius.html");
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer service(&config);
        service.setFile("/consultation.php",
                        "[RESULT]\r\nname_en=\"Sirius\"\r\nwiki_en=\"" + article.toUtf8() + "\"\r\n");
        const QString data = view->RepertoireDonnees;
        testsupport::writeFile(data + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + service.url("").toUtf8() + "\n");
        endpoints::Load(data);
        const auto restore = qScopeGuard([data] {
            QFile::remove(data + "/endpoints.ini");
            endpoints::ResetToBuiltIn();
        });

        QQmlContext *context = qmlContext(box());
        auto *web = qobject_cast<QQuickItem *>(context->objectForName("textEdit3"));
        auto *tab1 = qobject_cast<QQuickItem *>(context->objectForName("tab1"));
        auto *tab2 = qobject_cast<QQuickItem *>(context->objectForName("tab2"));
        QVERIFY(web && tab1 && tab2);
        const auto centre = [](QQuickItem *item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };
        QTest::mouseClick(box(), Qt::LeftButton, {}, centre(tab1));
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->anchorInformations->property("selectTab").toInt(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(service.requestCount() == 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->anchorInformations->property("site_url").toString(), article,
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(web->property("url").toUrl(), QUrl(article), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pages.requestCount() >= 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(web->property("loadProgress").toInt(), 100, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(web->property("title").toString(), QStringLiteral("Sirius, the Dog Star"),
                                  30000);
        QTRY_VERIFY_WITH_TIMEOUT(web->isVisible() && web->opacity() == 1.0, 10000);
        box()->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/information-webview-infos.png"));

        QTest::mouseClick(box(), Qt::LeftButton, {}, centre(tab2));
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->anchorInformations->property("selectTab").toInt(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!web->isVisible() || web->opacity() == 0.0, 10000);
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    // The box left on its Infos tab opens there the next time, and its web view loads the address the
    // program left on the bridge (the article of the step before, whose server is gone now): from the
    // box's first frame on, the part below its tab bar stays dark (the box's colour, a light text)
    // while no page has loaded, never the web view's white.
    void reopenedOnInfosDarkWhileLoading()
    {
        auto box = [] { return qobject_cast<QQuickWindow *>(MenusQML->informationBox.window.data()); };
        QVERIFY(box() && box()->isVisible());
        QQuickItem *tab1 = qobject_cast<QQuickItem *>(qmlContext(box())->objectForName("tab1"));
        QVERIFY(tab1);
        QTest::mouseClick(box(), Qt::LeftButton, {}, sceneCentre(tab1));
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->anchorInformations->property("selectTab").toInt(), 1, 10000);
        closePage(MenusQML->informationBox);

        // Every frame of the new box from its first two seconds until its web view has shown a page: the
        // share of white pixels below its tab bar, read from the frame as it was drawn.
        QMutex lock;
        QList<double> whiteShares;
        QElapsedTimer shown;
        QPointer<QQuickWindow> watched;
        std::atomic_bool recording = true;
        // The web view is shown, and how many frames were drawn since.
        std::atomic_bool webShown = false;
        std::atomic_int framesWithWebShown = 0;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            QQuickWindow *w = box();
            if (!w || watched)
                return;
            watched = w;
            shown.start();
            if (auto *web = qobject_cast<QQuickItem *>(qmlContext(w)->objectForName("textEdit3")))
                connect(web, &QQuickItem::visibleChanged, w, [&, web] { webShown = web->isVisible(); });
            connect(
                w, &QQuickWindow::afterRendering, w,
                [&, w] {
                    if (!recording)
                        return;
                    // The size the frame was drawn at: the window's own size may have changed on the
                    // main thread since, and a read past the surface drawn would give what it held.
                    GLint viewport[4] = {0, 0, 0, 0};
                    QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
                    const int width = viewport[2];
                    const int height = viewport[3];
                    if (width <= 0 || height <= 100)
                        return;
                    QImage frame(width, height, QImage::Format_RGBA8888);
                    QOpenGLContext::currentContext()->functions()->glReadPixels(
                        0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
                    // The frame's rows from the bottom up: those below the tab bar are the first
                    // height - 100.
                    int white = 0, all = 0;
                    for (int y = 0; y < height - 100; y += 4)
                        for (int x = 0; x < width; x += 4, ++all)
                            if (qGray(frame.pixel(x, y)) > 200)
                                ++white;
                    const QMutexLocker guard(&lock);
                    whiteShares << double(white) / std::max(all, 1);
                    if (webShown)
                        ++framesWithWebShown;
                },
                Qt::DirectConnection);
        });
        watch.start();
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(MenusQML->searchBox);
        QVERIFY(find);
        typeInto(find, itemById(find, "searchField"), QStringLiteral("Sirius"),
                 {Qt::Key_Delete, Qt::CaseSensitive, false});
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int i = 0;; ++i) {
                    QQuickItem *line = itemById(find, qPrintable(QStringLiteral("result %1").arg(i)));
                    if (!line)
                        return false;
                    if (line->property("text").toString() == QLatin1String("Star: Sirius")) {
                        row = line;
                        return true;
                    }
                }
            }(),
            10000);
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(row));
        QTRY_VERIFY_WITH_TIMEOUT(watched && shown.isValid() && shown.elapsed() > 2000, 30000);
        watch.stop();
        QCOMPARE(MenusQML->anchorInformations->property("selectTab").toInt(), 1);
        // The article's server is gone: once its load has failed, the web view shows the box's dark
        // page, which says so, in place of its white error page; its frames count too.
        auto *web = qobject_cast<QQuickItem *>(qmlContext(box())->objectForName("textEdit3"));
        QVERIFY(web);
        QTRY_VERIFY_WITH_TIMEOUT(web->property("url").toUrl().scheme() == QLatin1String("data"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(web->isVisible() && web->opacity() == 1.0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(framesWithWebShown > 0, 30000);
        recording = false;
        box()->grabWindow().save(
            QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/information-webview-reopened.png"));
        const QMutexLocker guard(&lock);
        QVERIFY(!whiteShares.isEmpty());
        QVERIFY2(*std::max_element(whiteShares.begin(), whiteShares.end()) < 0.2,
                 qPrintable(QStringLiteral("white share of the frames: %1").arg([&] {
                     QStringList shares;
                     for (double share : whiteShares)
                         shares << QString::number(share, 'f', 2);
                     return shares.join(' ');
                 }())));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    SetWebViewStarted(StartWebView(true, g_webViewReason));
    QApplication application(argc, argv);
    InformationWebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_information_webview.moc"
