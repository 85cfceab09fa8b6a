// The information box with its web view, as the program shows it when the web view starts: the
// test starts it before the application object as main() does, then the whole program on the
// prepared catalogues. Selecting Sirius opens the web-view document over the drawn sky, and it runs
// without a QML warning; its Infos tab loads the article the encyclopedia service names.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "NightSkyFigures.h"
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
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QStringList g_qmlWarnings;
QString g_webViewReason; // why the web view did not start
QtMessageHandler g_previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const bool fromQml = category.startsWith("qml") || category.startsWith("js") || category.startsWith("qt.qml") ||
                         message.contains("qrc:/qml");
    // Qt WebEngine's own registration notes are not the document's.
    if (!message.contains("Cannot open: qrc:/res/icons/") && !message.contains("QWebEngine") && type >= QtWarningMsg && type != QtInfoMsg && fromQml)
        g_qmlWarnings << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class InformationWebViewTest : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QPointer<QOrvalon3View> view;

  private slots:
    void initTestCase()
    {
        if (!WebViewStarted())
            QSKIP(qPrintable(QStringLiteral("the web view does not start here: ") + g_webViewReason));
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        if (!e2e::MakeDataDirectory(home.path()))
            QFAIL("the prepared test data directory is missing (ORVALON3_TEST_DATA)");
        // The page templates, a copy of their own: the pages are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(home.path() + "/Orvalon3/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, home.path() + "/Orvalon3/html/en/" + name));
        QVERIFY(e2e::WriteSettings(home.path(), nightsky::SceneSettings() + "[Divers]\nShow presentation box=false\n"));
        StartupSettings settings;
        settings.Read();
        QSurfaceFormat format = DefaultSurfaceFormat(settings);
        format.setStencilBufferSize(8);
        QSurfaceFormat::setDefaultFormat(format);
        g_previousHandler = qInstallMessageHandler(collectQmlWarnings);
        view = settings.CreateMainWindow(QString(), QString());
        QVERIFY(view);
        const double nowJd = QDateTime::currentMSecsSinceEpoch() / 86400000.0 + 2440587.5;
        view->LastOrbitalParametersDownload = nowJd;
        view->LastNewsDownload = nowJd;
        view->CloseSplash();
        view->showNormal();
        view->QWidget::resize(1280, 800);
        QTRY_VERIFY_WITH_TIMEOUT(view->firstFrameDrawn, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(view->images > 20, 60000);
        QVERIFY(view->WebViewActive);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previousHandler);
        if (view) {
            view->close();
            delete view.data();
        }
    }

    void webViewBox()
    {
        g_qmlWarnings.clear();
        const DefEtoile *sirius = nightsky::StarByHr(*view, 2491);
        QVERIFY(sirius);
        qint64 index = -1;
        for (std::size_t i = 0; i < view->GaiaStarsLevel1.size(); ++i)
            if (view->GaiaStarsLevel1[i].hd == 48915)
                index = qint64(i);
        QVERIFY(index >= 0);
        view->SelectObject(index, TYPE_STAR);
        QCOMPARE(view->selectedType, qint32(TYPE_STAR));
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
        QVERIFY2(g_qmlWarnings.isEmpty(), qPrintable(g_qmlWarnings.join('\n')));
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
        page.body = "<html><head><title>Sirius, the Dog Star</title></head><body><h1>Sirius</h1></body></html>";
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
        testsupport::writeFile(data + "/endpoints.ini", "[Endpoints]\ninformation=" + service.url("").toUtf8() + "\n");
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
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->anchorInformations->property("site_url").toString(), article, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(web->property("url").toUrl(), QUrl(article), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pages.requestCount() >= 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(web->property("loadProgress").toInt(), 100, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(web->property("title").toString(), QStringLiteral("Sirius, the Dog Star"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(web->isVisible() && web->opacity() == 1.0, 10000);
        box()->grabWindow().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/information-webview-infos.png"));

        QTest::mouseClick(box(), Qt::LeftButton, {}, centre(tab2));
        QTRY_COMPARE_WITH_TIMEOUT(MenusQML->anchorInformations->property("selectTab").toInt(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!web->isVisible() || web->opacity() == 0.0, 10000);
        QVERIFY2(g_qmlWarnings.isEmpty(), qPrintable(g_qmlWarnings.join('\n')));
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
