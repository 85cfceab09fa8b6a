// The information screens as a user meets them, over the drawn sky: the whole
// program started as main() starts it on a fresh home with the prepared
// catalogues, at Paris on 2026-01-15 at 22:00 UTC, its calculation tick and its
// frames running. A double click on Sirius where the sky shows it opens the
// object menu; its "Information" entry opens the information box, whose
// Situation page names the star with its magnitude and its rise, transit and set
// (checked against PyEphem); the box's buttons reach the settings file and the
// browser. The information strip stands along the bottom of the view with the
// date, the icon hint comes up in the text strip and goes again by itself, and
// the text box follows its links and text-size buttons. Any QML warning fails
// the test; a picture not drawn yet is reported.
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
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace programtest;

namespace
{

// QML warnings (and errors) seen since the last take, and the pictures not found.

// The plain text of a rich text.
QString plain(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text.simplified();
}

// Minutes of the day of a time written "06h 42m" after label in text; -1 when absent.
int minutesAfter(const QString &text, const QString &label)
{
    const QRegularExpression time(QRegularExpression::escape(label) +
                                  QStringLiteral("\\s*(\\d\\d)h\\s*(\\d\\d)m"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// Difference of two times of day (minutes), across midnight.
int minutesApart(int a, int b)
{
    const int d = std::abs(a - b) % 1440;
    return std::min(d, 1440 - d);
}

// Sirius from Paris (48.8566 N, 2.3522 E) on 2026-01-15, UTC: rise, transit and set as PyEphem 4.1.4
// (Debian's python3-ephem) gives them for an observer without refraction (pressure 0) and the
// horizon at -0:34, the standard altitude of the rise and set of a star:
//   o = ephem.Observer(); o.lat = '48.8566'; o.lon = '2.3522'; o.pressure = 0; o.horizon = '-0:34'
//   o.date = '2026/1/15'; s = ephem.star('Sirius')
//   o.next_rising(s), o.next_transit(s), o.next_setting(s)
//   -> 2026/1/15 18:12:52, 2026/1/15 22:55:18, 2026/1/15 03:41:40
// The day's set is the one after the day's transit (4 minutes earlier, on the next morning) or the
// one of the morning: either lies within 5 minutes of 03:41.
constexpr int SiriusRise = 18 * 60 + 13;
constexpr int SiriusTransit = 22 * 60 + 55;
constexpr int SiriusSet = 3 * 60 + 41;
constexpr int ToleranceMinutes = 5;

// Records the addresses that the screens hand to the desktop's URL opener.
class UrlRecorder : public QObject
{
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class InformationScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("information-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    QList<QUrl> opened; // addresses handed to the browser
    QStringList *commandsPosted = nullptr;

    ClassMenusQML &menus() { return *MenusQML; }

    // What the user sees over the view's rectangle: the view as drawn with every shown screen window
    // (the boxes, the strip and the text box) laid at its place.
    QImage grabOverSky(const QString &name)
    {
        return program.grabOverSky(name,
                                   ProgramUnderTest::boxWindows() +
                                       ProgramUnderTest::boxWindows({&menus().strip, &menus().textBox}));
    }

    // The pointer moved over the view to a point of it, as the windowing system reports a move.
    void pointerTo(const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }

    QQuickWindow *informationWindow()
    {
        return qobject_cast<QQuickWindow *>(menus().informationBox.window.data());
    }

    // The text the information box shows now.
    QString shownText()
    {
        QQuickWindow *box = informationWindow();
        if (!box)
            return QString();
        QQuickItem *text = itemById(box, "textEdit2");
        QQuickItem *infos = itemById(box, "textEdit1");
        if (infos && infos->isVisible())
            text = infos;
        return text ? plain(text->property("text").toString()) : QString();
    }

    // Opens the information box of Sirius as a user does: a double click on the star where the sky
    // shows it, then "Information" in the object menu.
    // Turns the view towards Sirius and gives the view point where the sky shows it (checked on the
    // drawn frame).
    void siriusPoint(QPoint &at)
    {
        view->LookTowards(M_PI + 0.25, 25.0 * M_PI / 180.0);
        QVERIFY(program.framesPass(5));
        const DefEtoile *sirius = nightsky::StarByHr(*view, 2491);
        QVERIFY(sirius);
        at = catalogueWindowPoint(*view, sirius->ra, sirius->dec);
        QVERIFY2(view->rect().adjusted(80, 80, -80, -80).contains(at),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        // The star is drawn there.
        const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(qGray(frame.pixel(at)) > 150, qPrintable(QString::number(qGray(frame.pixel(at)))));
    }

    void openSiriusInformation()
    {
        QPoint at;
        siriusPoint(at);
        if (QTest::currentTestFailed())
            return;

        pickFromObjectMenu(*view, at, QObject::tr("Information"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(view->selected.kind, TYPE_STAR);
        QCOMPARE(view->GaiaStarsLevel1[std::size_t(view->selected.index)].hd, 48915u);
        // The tick opens the box once ten frames have passed; it slides in to the view's left edge.
        QTRY_VERIFY_WITH_TIMEOUT(informationWindow() && informationWindow()->isVisible(), 20000);
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(informationWindow()->x(), origin.x(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(informationWindow()->opacity(),
                                  menus().anchorInformations->property("Trans").toDouble(), 10000);
    }

  public slots:
    // The text box's request channel as it changes (non-empty values only).
    void noteCommand()
    {
        const QString command = MenusQML->anchorBoite->property("commande").toString();
        if (commandsPosted && !command.isEmpty() &&
            (commandsPosted->isEmpty() || commandsPosted->last() != command))
            *commandsPosted << command;
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The page templates, a copy of their own: the pages are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, data + "/html/en/" + name));
        QVERIFY(program.writeSettings(nightsky::SceneSettings("Windows animation=true\n"
                                                              "Status line=true\n"
                                                              "Information box width=600\n") +
                                      "[Divers]\nShow presentation box=false\n"
                                      "[Fonts]\nfonts size=16\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        program.options.beforeShow = [this](QOrvalon3View &shown) {
            shown.openInBrowser = [this](const QUrl &url) { opened << url; };
        };
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        // The web view is not started in a test process: the rich-text box serves.
        QVERIFY(!view->WebViewActive);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The information strip stands along the bottom of the view, as wide as the view, faded in to
    // its target, with the simulated date in its date line.
    void stripAlongTheBottom()
    {
        QmlBoxSlot &strip = menus().strip;
        QTRY_VERIFY_WITH_TIMEOUT(strip.window && strip.window->isVisible(), 20000);
        auto *window = qobject_cast<QQuickWindow *>(strip.window.data());
        QVERIFY(window);
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(window->width(), view->QWidget::width(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->y() + window->height(), origin.y() + view->QWidget::height(),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->opacity(), 0.9, 10000);
        QQuickItem *date = itemById(window, "date_text");
        QVERIFY(date);
        QTRY_VERIFY_WITH_TIMEOUT(date->property("text").toString().contains("2026"), 10000);
        QVERIFY2(date->property("text").toString().contains(QStringLiteral("(local time)")),
                 qPrintable(date->property("text").toString()));
        // "Status line" is on: the strip stands expanded, its date line in sight.
        QTRY_COMPARE_WITH_TIMEOUT(window->height(), 56, 10000);
        grabOverSky("strip");

        // A click on the handle folds it down to the handle alone; the setting follows and is saved.
        QQuickItem *handle = itemById(window, "image");
        QVERIFY(handle);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(handle));
        QTRY_COMPARE_WITH_TIMEOUT(window->height(), 20, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->y() + window->height(), origin.y() + view->QWidget::height(),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->StatusLine, 10000);
        view->WriteSettingsNow();
        QCOMPARE(QSettings(data + "/orvalon3.ini", QSettings::IniFormat)
                     .value("Application Settings/Status line")
                     .toBool(),
                 false);
        grabOverSky("strip-folded");
        // And up again.
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(handle));
        QTRY_COMPARE_WITH_TIMEOUT(window->height(), 56, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(view->StatusLine, 10000);
    }

    // The icon under the resting pointer shows its hint in the text strip after 50 frames, as wide
    // as its text and 40 pixels more, fully opaque, and the strip closes itself two and a half
    // seconds later; the same hint does not come back while the pointer stays.
    void iconHintStrip()
    {
        const DefIcon *hinted = nullptr;
        for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
            if (item.icon->slot != -1 && item.icon->visible && !item.icon->hint.isEmpty() &&
                item.icon != &view->menuIcon) {
                hinted = item.icon;
                break;
            }
        QVERIFY(hinted);
        const QString hint = hinted->hint;
        QmlBoxSlot &strip = menus().textBox;
        QVERIFY(!strip.window);
        pointerTo(QPoint(int(hinted->x), int(hinted->y)));
        QTRY_VERIFY_WITH_TIMEOUT(strip.window && strip.window->isVisible(), 20000);
        QElapsedTimer shown;
        shown.start();
        auto *window = qobject_cast<QQuickWindow *>(strip.window.data());
        QVERIFY(window);
        QCOMPARE(menus().anchorTexte->property("text").toString(), hint);
        QQuickItem *text = itemById(window, "textEdit");
        QVERIFY(text);
        QCOMPARE(window->width(), int(text->property("contentWidth").toDouble()) + 40);
        QCOMPARE(window->height(), 30);
        QTRY_COMPARE_WITH_TIMEOUT(window->opacity(), 1.0, 5000);
        grabOverSky("icon-hint");
        QTRY_VERIFY_WITH_TIMEOUT(!strip.window, 20000);
        QVERIFY2(shown.elapsed() >= 2000, qPrintable(QString::number(shown.elapsed())));
        QVERIFY(program.framesPass(60));
        QVERIFY(!strip.window);
        pointerTo(QPoint(view->width() / 2, view->height() / 2));
    }

    // The pointer resting on Sirius: its name comes up in the text strip beside the pointer, and
    // goes again once the pointer has rested three seconds.
    void nameUnderThePointer()
    {
        QPoint at;
        siriusPoint(at);
        if (QTest::currentTestFailed())
            return;
        QmlBoxSlot &strip = menus().textBox;
        QTRY_VERIFY_WITH_TIMEOUT(!strip.window, 20000);
        pointerTo(at + QPoint(30, 30));
        pointerTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(strip.window && strip.window->isVisible(), 20000);
        QVERIFY2(menus().anchorTexte->property("text").toString().contains("Sirius"),
                 qPrintable(menus().anchorTexte->property("text").toString()));
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QCOMPARE(strip.window->position(), origin + at + QPoint(10, -10));
        grabOverSky("name-under-pointer");
        QTRY_VERIFY_WITH_TIMEOUT(!strip.window, 20000);
        pointerTo(at + QPoint(200, 0));
    }

    // "Information" from the object menu of Sirius opens the information box on its Situation page:
    // the star's name, its magnitude and its rise, transit and set, the box over the sky at its
    // width; the strip steps aside while the box is up.
    void informationFromTheObjectMenu()
    {
        openSiriusInformation();
        QQuickWindow *box = informationWindow();
        QCOMPARE(box->property("document").isValid(), false); // the program's own document
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains("Sirius"), 20000);
        const QString page = shownText();
        // The bright-star catalogue's V magnitude of Sirius: -1.46 (Yale BSC5, HR 2491), written -1.5.
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("Magnitude\\s*-1\\.5\\b"))),
                 qPrintable(page));
        // In English the designations read as an almanac gives them: the Latin genitive, once.
        QVERIFY2(page.contains(QStringLiteral("Alpha Canis Majoris")) &&
                     page.contains(QStringLiteral("9 Canis Majoris")),
                 qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("Genitif")) && page.contains(QStringLiteral(" January ")),
                 qPrintable(page));
        const int rise = minutesAfter(page, QStringLiteral("Rise:"));
        const int transit = minutesAfter(page, QStringLiteral("Transit:"));
        const int set = minutesAfter(page, QStringLiteral("Set:"));
        QVERIFY2(rise >= 0 && transit >= 0 && set >= 0, qPrintable(page));
        QVERIFY2(minutesApart(rise, SiriusRise) <= ToleranceMinutes,
                 qPrintable(QStringLiteral("rise %1").arg(rise)));
        QVERIFY2(minutesApart(transit, SiriusTransit) <= ToleranceMinutes,
                 qPrintable(QStringLiteral("transit %1").arg(transit)));
        QVERIFY2(minutesApart(set, SiriusSet) <= ToleranceMinutes,
                 qPrintable(QStringLiteral("set %1").arg(set)));
        // Over the view's left edge at the information box width, faded in.
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE_WITH_TIMEOUT(box->x(), origin.x(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(box->width(), 600, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(box->opacity(), menus().anchorInformations->property("Trans").toDouble(),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().strip.window, 10000);
        const QImage shot = grabOverSky("sirius");
        // The box's own dark ground at its top left corner, the sky to its right.
        const QColor corner = shot.pixelColor(3, 3);
        QVERIFY2(corner.red() <= 6 && corner.green() <= 6 && corner.blue() <= 6, qPrintable(corner.name()));
    }

    // The box's buttons as a user clicks them: the Infos and Biblio tabs, the smaller and larger text
    // (saved at once, kept within 10 to 20), the width handle (the box follows the pointer and the
    // width is kept within the view), and the copy that opens the page shown in the browser.
    void informationBoxButtons()
    {
        if (!informationWindow())
            openSiriusInformation();
        QQuickWindow *box = informationWindow();
        QVERIFY(box);
        QObject *bridge = menus().anchorInformations;
        const QString ini = data + "/orvalon3.ini";

        // Situation is the tab shown; Biblio and back. Biblio lists the arXiv articles about the star,
        // here from a loopback stand-in of the search interface.
        LocalFileServer arxiv;
        arxiv.setFile(
            "/api/query?search_query=all:Sirius&start=0&max_results=15",
            "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><id>http://arxiv.org/abs/2401.00001v1</id>"
            "<published>2024-01-15T18:00:00Z</published><title>The white dwarf companion of Sirius</title>"
            "<summary>Orbit and mass.</summary><author><name>A. Author</name></author>"
            "<link href=\"http://arxiv.org/abs/2401.00001v1\" rel=\"alternate\"/></entry></feed>\n");
        testsupport::writeFile(data + "/endpoints.ini",
                               "[Endpoints]\narxiv=" + arxiv.url("").toUtf8() + "\n");
        endpoints::Load(data);
        const auto restoreEndpoints = qScopeGuard([this] {
            QFile::remove(data + "/endpoints.ini");
            endpoints::ResetToBuiltIn();
        });
        QQuickItem *tab3 = itemById(box, "tab3");
        QQuickItem *tab2 = itemById(box, "tab2");
        QVERIFY(tab3 && tab2);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(tab3));
        QCOMPARE(bridge->property("selectTab").toInt(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!shownText().contains("Magnitude"), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(shownText().contains("The white dwarf companion of Sirius"),
                                  qPrintable(shownText()), 30000);
        QCOMPARE(arxiv.requestCount(), 1);
        grabOverSky("sirius-biblio");
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(tab2));
        QCOMPARE(bridge->property("selectTab").toInt(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains("Sirius"), 10000);

        // Larger text: 16 -> 17, saved at once; then to the bound of 20 and a click past it.
        QQuickItem *larger = itemById(box, "image_font2");
        QQuickItem *smaller = itemById(box, "image_font1");
        QVERIFY(larger && smaller);
        for (int expected : {17, 18, 19, 20, 20}) {
            QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(larger));
            QTRY_COMPARE_WITH_TIMEOUT(view->fonts_size, expected, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(QSettings(ini, QSettings::IniFormat).value("Fonts/fonts size").toInt(),
                                      expected, SettingsWriteWaitMs);
        }
        QCOMPARE(itemById(box, "textEdit2")->property("font").value<QFont>().pixelSize(), 20);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(smaller));
        QTRY_COMPARE_WITH_TIMEOUT(view->fonts_size, 19, 10000);

        // The width handle dragged to x 390 of the box: the box becomes 400 wide (the pointer's x plus
        // 10 from the main window's left edge); dragged over the window's left edge it keeps 100.
        QQuickItem *handle = itemById(box, "image3");
        QVERIFY(handle);
        const QPoint grip = sceneCentre(handle);
        const int windowX = view->window()->x();
        QTest::mousePress(box, Qt::LeftButton, {}, grip);
        QTest::mouseMove(box, QPoint(grip.x(), grip.y() + 5));
        QTest::mouseMove(box, QPoint(390, grip.y() + 10));
        const int expected = box->mapToGlobal(QPoint(390, 0)).x() + 10 - windowX;
        QTRY_VERIFY2_WITH_TIMEOUT(view->InformationBoxWidth == expected,
                                  qPrintable(QStringLiteral("width %1 for %2, handle at %3")
                                                 .arg(view->InformationBoxWidth)
                                                 .arg(expected)
                                                 .arg(bridge->property("mouseDeltaX").toInt())),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(box->width(), expected, 10000);
        grabOverSky("sirius-narrow");
        QTest::mouseMove(box, QPoint(5, grip.y() + 15));
        QTRY_COMPARE_WITH_TIMEOUT(view->InformationBoxWidth, 100, 10000);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, grip.y() + 15));
        QCOMPARE(bridge->property("mouseDeltaX").toInt(), 0);
        view->InformationBoxWidth = 600;
        QTRY_COMPARE_WITH_TIMEOUT(box->width(), 600, 10000);

        // Copy: the page shown goes to "/html/index.html" and the browser opens that file.
        opened.clear();
        QFile::remove(data + "/html/index.html");
        QQuickItem *copy = itemById(box, "image_copier");
        QVERIFY(copy);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(copy));
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(opened.first(), QUrl::fromLocalFile(data + "/html/index.html"));
        QVERIFY(
            plain(QString::fromUtf8(testsupport::readFile(data + "/html/index.html"))).contains("Sirius"));
    }

    // The Infos tab asks the encyclopedia service for the star's text. A service that answers
    // slowly never holds the calculation tick: the text shows at a tick after it has come, asked
    // once.
    void infosTabFromASlowService()
    {
        if (!informationWindow())
            openSiriusInformation();
        QQuickWindow *box = informationWindow();
        QVERIFY(box);
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer server(&config);
        LocalFileServer::Route slow;
        slow.body = "[RESULT]\r\nname_en=\"Sirius\"\r\n"
                    "wiki_en=\"<p>Sirius is the brightest star of the night sky.</p>\"\r\n";
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 4;
        slow.trickleIntervalMs = 100; // about three seconds for the whole answer
        server.setRoute("/consultation.php", slow);
        testsupport::writeFile(data + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + server.url("").toUtf8() + "\n");
        endpoints::Load(data);
        const auto restore = qScopeGuard([this] {
            QFile::remove(data + "/endpoints.ini");
            endpoints::ResetToBuiltIn();
        });

        // The window's own thread beats every 20 ms; a tick that waited for the answer would stay
        // busy, in a loop of its own, for the seconds the answer takes.
        QElapsedTimer clock;
        qint64 busySince = -1, longestBusy = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        connect(&beat, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            if (!view->calculationBusy)
                busySince = -1;
            else if (busySince < 0)
                busySince = now;
            else
                longestBusy = std::max(longestBusy, now - busySince);
        });
        clock.start();
        beat.start(20);
        QQuickItem *tab1 = itemById(box, "tab1");
        QVERIFY(tab1);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(tab1));
        QCOMPARE(menus().anchorInformations->property("selectTab").toInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() == 1, 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            shownText().contains("brightest star of the night sky"),
            qPrintable(QStringLiteral("shown: %1 | found: %2 | finished: %3 | language %4")
                           .arg(shownText(), view->wikiLookup.text)
                           .arg(view->wikiLookup.finished)
                           .arg(view->Language)),
            30000);
        beat.stop();
        grabOverSky("sirius-infos");
        QVERIFY2(longestBusy < 1000, qPrintable(QString::number(longestBusy)));
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(view->wikiLookup.asks.size(), std::size_t(0));
        QVERIFY(!view->wikiLookup.inFlight);
        QVERIFY(server.requestedPaths().first().contains("name=Sirius"));
        QVERIFY(server.requestedPaths().first().contains("type=starhd"));

        // Back on the Situation tab for the tests that follow.
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(itemById(box, "tab2")));
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains("Sirius"), 10000);
    }

    // A copy whose page file cannot be written opens nothing: an earlier export is never shown as
    // the new one.
    void copyThatCannotBeWrittenOpensNothing()
    {
        if (!informationWindow())
            openSiriusInformation();
        QQuickWindow *box = informationWindow();
        QVERIFY(box);
        // The page file's place taken by a folder.
        QFile::remove(data + "/html/index.html");
        QVERIFY(QDir().mkpath(data + "/html/index.html"));
        opened.clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(itemById(box, "image_copier")));
        QTRY_COMPARE_WITH_TIMEOUT(menus().anchorInformations->property("commande").toString(), QString(),
                                  10000);
        QVERIFY(program.framesPass(10));
        QVERIFY(opened.isEmpty());
        QVERIFY(QDir().rmdir(data + "/html/index.html"));
    }

    // The back arrow slides the box out and closes it; the strip comes back.
    void backArrowCloses()
    {
        if (!informationWindow())
            openSiriusInformation();
        QQuickWindow *box = informationWindow();
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(itemById(box, "image_back")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().informationBox.window, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(menus().strip.window && menus().strip.window->isVisible(), 20000);
    }

    // The text box: its title and text, a web link to the browser, a lesson link to the program, any
    // other link refused, and the text-size buttons saved at once.
    void textBoxLinks_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("command");
        QTest::newRow("web page") << "https://example.org/sirius"
                                  << "https://example.org/sirius" << QString();
        QTest::newRow("lesson link") << "linkorvalon7" << QString() << "linkorvalon7";
        QTest::newRow("lesson number") << "7" << QString() << "linkorvalon7";
        QTest::newRow("local file") << "file:///etc/passwd" << QString() << QString();
        QTest::newRow("other scheme") << "javascript:alert(1)" << QString() << QString();
    }
    void textBoxLinks()
    {
        QFETCH(QString, href);
        QFETCH(QString, browser);
        QFETCH(QString, command);
        const QString text = QStringLiteral("<p><a href=\"%1\">AAAAAAAAAAAAAAAAAAAA</a></p>").arg(href);
        UrlRecorder desktop;
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
        menus().ShowBox(QStringLiteral("Lessons"), text, 16, false, 0);
        auto *box = qobject_cast<QQuickWindow *>(menus().messageBox.window.data());
        QVERIFY(box);
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(box->opacity(), menus().anchorBoite->property("Trans").toDouble(), 10000);
        QObject *bridge = menus().anchorBoite;
        // The request as the box posts it (the tick empties it when it has acted).
        QStringList posted;
        const QMetaObject::Connection watch =
            connect(bridge, SIGNAL(TextChanged()), this, SLOT(noteCommand()));
        commandsPosted = &posted;
        QQuickItem *link = itemById(box, "textBoite");
        QVERIFY(link);
        QTest::mouseClick(box, Qt::LeftButton, {}, link->mapToScene(QPointF(20, 10)).toPoint());
        QVERIFY(program.framesPass(5));
        disconnect(watch);
        commandsPosted = nullptr;
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        if (browser.isEmpty())
            QVERIFY(desktop.urls.isEmpty());
        else
            QCOMPARE(desktop.urls, QList<QUrl>{QUrl(browser)});
        QCOMPARE(posted, command.isEmpty() ? QStringList() : QStringList{command});
        grabOverSky("text-box");
        bridge->setProperty("commande", QString());
        menus().DeleteQML(menus().messageBox);
        menus().messageBoxShown = menus().boxShown = false;
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    InformationScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_information_screens.moc"
