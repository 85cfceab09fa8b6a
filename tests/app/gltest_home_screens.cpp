// The home box, the help box and the news box as a user meets them, over the
// drawn sky: the whole program started as main() starts it on a fresh home with
// "Show on startup" set and a news answer of the local database. The home box
// opens by itself after the first frames with the events of the day (checked
// against the Moon phases the US Naval Observatory publishes); real clicks
// change its tabs and text size, a tile sends its word, the close picture and
// Escape close it, and the unticked check box keeps it closed at the next
// start. The icon bar's help icon opens the help box, whose pages scroll with
// the keys and whose back arrow slides it out; a news article opens the news
// box with its picture from the news folder. A lesson started from the home box runs its steps; a
// "find" step's arrow leads the user to its star and the box congratulates. Any QML warning fails the
// test.
#include "E2EHome.h"
#include "GuiThreadHold.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupSettings.h"
#include "astro/TYPE.h"
#include "engine3d/DefIcon.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/InformationBoxRules.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

// Every picture item of a window that has a picture to show: status 1 is Image.Ready (a picture a
// hidden tab shows is read only once its tab is shown: it has no source until then).
QStringList picturesNotReady(QQuickWindow *window)
{
    QStringList bad;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickImage") &&
                !child->property("source").toUrl().isEmpty() && child->property("status").toInt() != 1)
                bad << child->property("source").toString();
            walk(child);
        }
    };
    walk(window->contentItem());
    return bad;
}

// The phases of the Moon of 2026 in UT, as the US Naval Observatory publishes them (Astronomical
// Applications Department, "Phases of the Moon"); the January 2027 new Moon closes the year.
struct MoonPhase {
    int year, month, day, hour, minute;
    const char *name; // as the events list words it
};
const char *const kNew = "New Moon.";
const char *const kFirst = "First quarter of Moon.";
const char *const kFull = "Full Moon.";
const char *const kLast = "Last quarter of Moon.";
const MoonPhase kMoonPhases[] = {
    {2026, 1, 3, 10, 3, kFull},     {2026, 1, 10, 15, 48, kLast},   {2026, 1, 18, 19, 52, kNew},
    {2026, 1, 26, 4, 47, kFirst},   {2026, 2, 1, 22, 9, kFull},     {2026, 2, 9, 12, 43, kLast},
    {2026, 2, 17, 12, 1, kNew},     {2026, 2, 24, 12, 28, kFirst},  {2026, 3, 3, 11, 38, kFull},
    {2026, 3, 11, 9, 38, kLast},    {2026, 3, 19, 1, 23, kNew},     {2026, 3, 25, 19, 18, kFirst},
    {2026, 4, 2, 2, 12, kFull},     {2026, 4, 10, 4, 52, kLast},    {2026, 4, 17, 11, 52, kNew},
    {2026, 4, 24, 2, 32, kFirst},   {2026, 5, 1, 17, 23, kFull},    {2026, 5, 9, 21, 10, kLast},
    {2026, 5, 16, 20, 1, kNew},     {2026, 5, 23, 11, 11, kFirst},  {2026, 5, 31, 8, 45, kFull},
    {2026, 6, 8, 10, 0, kLast},     {2026, 6, 15, 2, 54, kNew},     {2026, 6, 21, 21, 55, kFirst},
    {2026, 6, 29, 23, 57, kFull},   {2026, 7, 7, 19, 29, kLast},    {2026, 7, 14, 9, 43, kNew},
    {2026, 7, 21, 11, 6, kFirst},   {2026, 7, 29, 14, 36, kFull},   {2026, 8, 6, 2, 21, kLast},
    {2026, 8, 12, 17, 37, kNew},    {2026, 8, 20, 2, 46, kFirst},   {2026, 8, 28, 4, 18, kFull},
    {2026, 9, 4, 7, 51, kLast},     {2026, 9, 11, 3, 27, kNew},     {2026, 9, 18, 20, 44, kFirst},
    {2026, 9, 26, 16, 49, kFull},   {2026, 10, 3, 13, 25, kLast},   {2026, 10, 10, 15, 50, kNew},
    {2026, 10, 18, 16, 13, kFirst}, {2026, 10, 26, 4, 12, kFull},   {2026, 11, 1, 20, 28, kLast},
    {2026, 11, 9, 7, 2, kNew},      {2026, 11, 17, 11, 48, kFirst}, {2026, 11, 24, 14, 53, kFull},
    {2026, 12, 1, 6, 9, kLast},     {2026, 12, 9, 0, 52, kNew},     {2026, 12, 17, 5, 43, kFirst},
    {2026, 12, 24, 1, 28, kFull},   {2026, 12, 30, 18, 59, kLast},  {2027, 1, 7, 20, 24, kNew},
};

// The days of an events list ("<weekday> <day> <month> <year><date><br>" headers) with the lines under each.
QMap<QDate, QStringList> eventsByDay(const QString &events)
{
    static const QStringList months = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    static const QRegularExpression header(QStringLiteral("(\\d+) (\\w+) (\\d{4})<date>"));
    QMap<QDate, QStringList> days;
    QDate current;
    for (const QString &line : events.split(QStringLiteral("<br>"))) {
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            current = QDate(m.captured(3).toInt(), int(months.indexOf(m.captured(2).toLower())) + 1,
                            m.captured(1).toInt());
            days[current];
        } else if (current.isValid() && !line.trimmed().isEmpty()) {
            days[current] << line;
        }
    }
    return days;
}

// A news answer of the local database: one article with a picture of the news folder in its title and
// one in its abstract that tries to leave the folder.
const QByteArray kNewsAnswer =
    "[RESULT]\r\n"
    "date1=\"2026-12-01 20:00:00\"\r\n"
    "title_en1=\"<img src='NEWSIMAGES/green.png'>A new look at Andromeda\"\r\n"
    "abstract_en1=\"<a href='orvalon3.ini'>Settings</a> and <a href='https://example.org/more'>more</a>. "
    "The galaxy seen again.<img src='NEWSIMAGES/../../orvalon3.ini'>\"\r\n"
    "url_en1=\"https://example.org/m31\"\r\n"
    "authors_es1=\"A. Astronomer\"\r\nsite_es1=\"example.org\"\r\n"
    "RA1=\"0 42 44.3\"\r\nDe1=\"41 16 9\"\r\nobject_name1=\"M31\"\r\n"
    "From local database\r\n";

} // namespace

class HomeScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-home-")};
    const QString &data = program.data;
    const QString &ini = program.ini;
    QPointer<QOrvalon3View> &view = program.view;
    QStringList openedAddresses;
    QList<double> helpMouse;
    // The machine's clock on another date than the observer's (Paris, times in UT): twelve hours behind
    // UT before noon UT, fourteen ahead after. A "today" read on the machine's clock is the wrong day.
    std::unique_ptr<MachineZone> machineZone;

    ClassMenusQML &menus() { return *MenusQML; }

    // The picture the user sees: the view as drawn with the home, help and news boxes laid at their
    // places with their own opacity.
    QImage grabOverSky(const QString &name)
    {
        return program.grabOverSky(name,
                                   ProgramUnderTest::boxWindows({&menus().homeBox, &menus().helpBox,
                                                                 &menus().news2Box, &menus().messageBox}),
                                   true);
    }

    // Clicks the icon bar's icon of the texture (as a user does: press and release on it); with a hint,
    // the icon of that texture which shows that hint.
    bool clickIcon(const QString &texture, const QString &hint = QString())
    {
        DefIcon *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // The places the press test uses, as the frame lays the bars out.
                for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
                    if (item.icon->visible && item.icon->slot != -1 && item.icon->texture.contains(texture) &&
                        (hint.isEmpty() || item.icon->hint == hint))
                        found = item.icon;
                return found != nullptr && view->iconsShown;
            },
            15000);
        if (!found || !view->iconsShown) {
            qWarning() << "icon" << texture << "not shown:" << (found != nullptr) << view->iconsShown
                       << menus().boxShown;
            return false;
        }
        const QPoint at(qRound(found->x), qRound(found->y));
        qInfo() << "icon" << texture << "at" << at << found->size;
        QTest::mouseMove(view, at);
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at, 50);
        return true;
    }

    // The prepared folder that path links to becomes a folder of this home holding links to its entries,
    // so that files can be added beside them without touching the shared prepared data.
    static bool ownFolder(const QString &path)
    {
        const QFileInfo info(path);
        if (info.exists() && !info.isSymLink())
            return true;
        const QString source = info.exists() ? info.symLinkTarget() : QString();
        QFile::remove(path);
        if (!QDir().mkpath(path))
            return false;
        if (source.isEmpty())
            return true;
        for (const QString &entry : QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!QFile::link(source + "/" + entry, path + "/" + entry))
                return false;
        return true;
    }

    QQuickWindow *waitForBox(QmlBoxSlot &box, double opacity)
    {
        if (!QTest::qWaitFor([&] { return box.window && box.window->isVisible() && box.window->isExposed(); },
                             60000))
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(box.window.data());
        (void)QTest::qWaitFor([&] { return window && std::abs(window->opacity() - opacity) < 1e-3; }, 10000);
        return window;
    }

    // Waits until the box has slid in to the view's left edge.
    void waitInPlace(QQuickWindow *box)
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            box->x() == view->mapToGlobal(QPoint(0, 0)).x() && menus().slideVelocity == 0, 10000);
    }

    void click(QQuickWindow *window, QQuickItem *item)
    {
        QVERIFY(item && item->isVisible());
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item));
    }

    // The item takes the keyboard focus of its window (other windows of the display may hold it).
    bool focus(QQuickWindow *window, QQuickItem *item)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            window->requestActivate();
            if (QTest::qWaitFor([&] { return item->hasActiveFocus(); }, 5000))
                return true;
        }
        return false;
    }

    // The home box opened from the icon bar and a click on its tile: the home box goes.
    void openFromHomeTile(const char *tile)
    {
        QVERIFY(clickIcon("newspaper"));
        QQuickWindow *home = waitForBox(menus().homeBox, 1.0);
        QVERIFY(home);
        clickTile(home, tile);
    }

    // The text box once shown and faded in to its opacity; null when it did not show.
    QQuickWindow *shownTextBox()
    {
        return waitForBox(menus().messageBox, menus().anchorBoite->property("Trans").toDouble());
    }

    // The text box slid in to the view's left edge at the width of the settings, seen in the picture of
    // the name, then closed with its back arrow.
    void closeTextBox(QQuickWindow *box, const QString &picture)
    {
        waitInPlace(box);
        QTRY_COMPARE(box->width(), view->InformationBoxWidth);
        QVERIFY(box->width() >= 300);
        grabOverSky(picture);
        click(box, itemById(box, "image_back"));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().messageBox.window, 10000);
    }

    // Turns the wheel over the home box's tile column, down or up, until the tile stands whole in it
    // (a box opened again keeps where its column was), and clicks it.
    void clickTile(QQuickWindow *box, const char *name)
    {
        QQuickItem *strip = itemById(box, "flickable2");
        QQuickItem *tile = itemById(box, name);
        QVERIFY(strip && tile);
        // The pictures are decoded off the GUI thread; until then a tile has no height to click.
        QTRY_VERIFY_WITH_TIMEOUT(picturesNotReady(box).isEmpty(), 20000);
        const QPointF over = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
        const auto place = [&] {
            const QRectF column = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
            const QRectF at = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
            return at.top() < column.top() ? 1 : at.bottom() > column.bottom() ? -1 : 0;
        };
        // A notch of the wheel at a time, each left to end its movement (a quick wheel flicks the
        // column on past the tile).
        const auto still = [&] { return !strip->property("moving").toBool(); };
        for (int turn = 0; turn < 80 && place() != 0; ++turn) {
            QWheelEvent wheel(over, box->mapToGlobal(over), QPoint(), QPoint(0, 120 * place()), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()));
            QCoreApplication::sendEvent(box, &wheel);
            QTest::qWait(20);
            QTRY_VERIFY_WITH_TIMEOUT(still(), 5000);
        }
        QVERIFY2(place() == 0, qPrintable(QString::number(strip->property("contentY").toDouble())));
        click(box, tile);
    }

    // The scene point of a text item where the link of that address is, (-1, -1) when none.
    static QPoint linkPlace(QQuickItem *text, const QString &wanted)
    {
        for (int y = 0; y < int(text->height()); y += 3)
            for (int x = 0; x < int(text->width()); x += 3) {
                QString link;
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                          Q_ARG(qreal, y));
                if (link == wanted)
                    return text->mapToScene(QPointF(x, y)).toPoint();
            }
        return QPoint(-1, -1);
    }

  public slots:
    void openUrl(const QUrl &url) { openedAddresses << url.toString(); }
    void recordHelpMouse() { helpMouse << sender()->property("mouse").toDouble(); }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The news of the local database, read at start within half a day of the last download, and the
        // picture of its title in the news folder (the textures folder is the shared prepared one:
        // the news folder lives beside it through a folder of its own).
        QVERIFY(testsupport::writeFile(data + "/html/news2.html", kNewsAnswer));
        // The tonight page as the set-up installs it.
        QVERIFY(QDir().mkpath(data + "/html/en"));
        QVERIFY(
            QFile::copy(e2e::TestDataDirectory() + "/html/en/tonight.html", data + "/html/en/tonight.html"));
        QVERIFY(ownFolder(data + "/textures"));
        QVERIFY(ownFolder(data + "/textures/notices"));
        QVERIFY(QDir().mkpath(data + "/textures/notices/News"));
        QImage green(400, 100, QImage::Format_RGB32);
        green.fill(QColor(0, 255, 0));
        QVERIFY(green.save(data + "/textures/notices/News/green.png"));
        machineZone = std::make_unique<MachineZone>(
            QDateTime::currentDateTimeUtc().time().hour() < 12 ? "Etc/GMT+12" : "Pacific/Kiritimati");
        // Paris, times in UT, the home box shown at start. The last news download as the program
        // writes it: the Julian day of the machine's clock, read in the machine's zone set above.
        const double nowJd = CalculsAstronomiques::JourJulienMaintenant();
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Windows animation=false\n"
                                      "[Divers]\n"
                                      "UniversalTime=true\n"
                                      "[Update Settings]\n"
                                      "Last news download=" +
                                      QByteArray::number(nowJd, 'f', 6) +
                                      "\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=UTC\n"
                                      "Daylight=false\n"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("qrc"), this, "openUrl");
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        // The view keeps the news download time of the settings file; the first frame is enough.
        program.options.newsRefreshDone = false;
        program.options.running = nullptr;
        QVERIFY(program.start());
        QVERIFY(MenusQML);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
        program.stop();
        machineZone.reset();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // At start the home box opens by itself with the news and, once searched, the events of today,
    // whose Moon phases are those published for these days.
    void homeBoxAtStart()
    {
        QQuickWindow *box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        QVERIFY(itemById(box, "flickable2")); // the landscape form on a landscape screen
        QTRY_VERIFY2(picturesNotReady(box).isEmpty(), qPrintable(picturesNotReady(box).join(' ')));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(box->geometry()));
        // Each tile's picture is held at the size it is drawn at, not at its file's (400 x 300): the
        // size read back is that of the picture loaded.
        const QList<QQuickItem *> tiles = itemById(box, "column1")->childItems();
        QCOMPARE(tiles.size(), 10);
        for (QQuickItem *tile : tiles) {
            const QSize held = tile->property("sourceSize").toSize();
            const QSizeF drawn(tile->property("paintedWidth").toReal(),
                               tile->property("paintedHeight").toReal());
            QVERIFY2(drawn.width() > 50 && held.width() <= std::ceil(drawn.width()) &&
                         held.height() <= std::ceil(drawn.height()) + 1,
                     qPrintable(QStringLiteral("%1: %2 x %3 held, %4 x %5 drawn")
                                    .arg(tile->property("source").toString())
                                    .arg(held.width())
                                    .arg(held.height())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        }

        // The day's events arrive from their search off the GUI thread.
        QTRY_VERIFY_WITH_TIMEOUT(!view->presentationEphemerides.isNull(), 120000);

        // The news of the local database, its picture served from the news folder.
        QQuickItem *text = itemById(box, "textArea1");
        QVERIFY(text);
        click(box, itemById(box, "tab1"));
        QTRY_VERIFY2(text->property("text").toString().contains("A new look at Andromeda"),
                     qPrintable(text->property("text").toString().left(400)));
        // The events tab's sky picture, of the box's size, is not held while the news tab shows.
        QQuickItem *sky = itemById(box, "image4");
        QVERIFY(!sky->isVisible());
        QCOMPARE(sky->property("status").toInt(), 0); // Image.Null
        QVERIFY(text->property("text").toString().contains("image://newsimg/green.png"));
        QObject *bridge = menus().anchorPresentation;
        const QString events = view->presentationEphemerides;
        click(box, itemById(box, "tab2"));
        QTRY_COMPARE(text->property("text").toString(), bridge->property("Ephemerides").toString());
        QVERIFY(sky->isVisible());
        QTRY_COMPARE(sky->property("status").toInt(), 1); // Image.Ready
        // Held at the height it is drawn at, not at its file's (1500 x 979).
        const QSize skyHeld = sky->property("sourceSize").toSize();
        QVERIFY2(skyHeld.height() <= std::ceil(sky->height()) && skyHeld.height() > 100 &&
                     skyHeld.width() < 1500,
                 qPrintable(QStringLiteral("%1 x %2 held, %3 x %4 drawn")
                                .arg(skyHeld.width())
                                .arg(skyHeld.height())
                                .arg(sky->width())
                                .arg(sky->height())));
        QVERIFY(!itemById(box, "image_font1")->isVisible());
        if (events.size() > 20)
            QVERIFY(text->property("text").toString().contains(events));
        else
            QVERIFY(text->property("text").toString().contains("Nothing to see today"));
        grabOverSky("today");

        // The days the list covers, the observer's today and tomorrow (a day without events has no
        // heading), and their Moon phases against the published ones.
        const QMap<QDate, QStringList> days = eventsByDay(events);
        const QDate today = QDateTime::currentDateTimeUtc().date();
        QVERIFY2(days.isEmpty() || (days.firstKey() >= today && days.lastKey() <= today.addDays(1)),
                 qPrintable(events));
        static const QRegularExpression phaseLine(
            QStringLiteral("(\\d\\d)h (\\d\\d)m\\s+(New Moon\\.|First quarter of Moon\\.|Full Moon\\.|"
                           "Last quarter of Moon\\.)"));
        for (auto day = days.cbegin(); day != days.cend(); ++day) {
            QStringList listed, published;
            for (const QString &line : day.value()) {
                const QRegularExpressionMatch m = phaseLine.match(line);
                if (m.hasMatch())
                    listed << m.captured(3) + " " + m.captured(1) + ":" + m.captured(2);
            }
            for (const MoonPhase &p : kMoonPhases)
                if (QDate(p.year, p.month, p.day) == day.key())
                    published << QStringLiteral("%1 %2:%3")
                                     .arg(QLatin1String(p.name))
                                     .arg(p.hour, 2, 10, QChar('0'))
                                     .arg(p.minute, 2, 10, QChar('0'));
            const bool covered = day.key() <= QDate(2027, 1, 7);
            if (!covered)
                continue;
            QCOMPARE(listed.size(), published.size());
            for (int i = 0; i < listed.size(); ++i) {
                // Same phase, within two minutes of the published time.
                QCOMPARE(listed[i].section(' ', 0, -2), published[i].section(' ', 0, -2));
                const QTime a = QTime::fromString(listed[i].section(' ', -1), "hh:mm");
                const QTime b = QTime::fromString(published[i].section(' ', -1), "hh:mm");
                QVERIFY2(std::abs(a.secsTo(b)) <= 120, qPrintable(listed[i] + " / " + published[i]));
            }
        }

        click(box, itemById(box, "tab1"));
        QTRY_COMPARE(text->property("text").toString(), bridge->property("News").toString());
        QVERIFY(itemById(box, "image_font1")->isVisible());
        grabOverSky("news");
    }

    // The larger and smaller buttons step the text size, which the next tick stores and saves.
    void textSize()
    {
        QQuickWindow *box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        QQuickItem *text = itemById(box, "textArea1");
        const int before = view->fonts_size;
        QCOMPARE(int(text->property("font").value<QFont>().pixelSize()), before);
        click(box, itemById(box, "image_font2"));
        QTRY_COMPARE(view->fonts_size, std::min(before + 1, 20));
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(ini, "Fonts/fonts size").toInt(), std::min(before + 1, 20),
                                  SettingsWriteWaitMs);
        QCOMPARE(int(text->property("font").value<QFont>().pixelSize()), std::min(before + 1, 20));
        click(box, itemById(box, "image_font1"));
        click(box, itemById(box, "image_font1"));
        QTRY_COMPARE(view->fonts_size, before - 1);
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(ini, "Fonts/fonts size").toInt(), before - 1,
                                  SettingsWriteWaitMs);
    }

    // The weather tile, reached by turning the wheel over the tile column, sends its word: the box closes
    // and the week forecast of the observing place goes to the browser.
    void tileSendsItsWord()
    {
        QQuickWindow *box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        openedAddresses.clear();
        clickTile(box, "image9");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        QCOMPARE(openedAddresses.size(), 1);
        QVERIFY2(openedAddresses[0].endsWith("/en/weather/week/48.857N-2.352E"),
                 qPrintable(openedAddresses[0]));
    }

    // The close picture and Escape close the box; the unticked check box is saved at once and keeps the
    // box closed at the next start; a place stored off the screen opens the box on the screen.
    void closedAndNotShownAgain()
    {
        QVERIFY(clickIcon("newspaper"));
        QQuickWindow *box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        QQuickItem *check = itemById(box, "checkBox");
        QVERIFY(check->property("checked").toBool());
        click(box, check);
        QTRY_VERIFY(!check->property("checked").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(ini, "Divers/Show presentation box").toString(),
                                  QStringLiteral("false"), SettingsWriteWaitMs);
        grabOverSky("unticked");
        click(box, itemById(box, "image"));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);

        QVERIFY(clickIcon("newspaper"));
        box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        QVERIFY(!itemById(box, "checkBox")->property("checked").toBool());
        QVERIFY(focus(box, itemById(box, "view")));
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);

        // The next start, with the box's place stored on a screen that is no longer there.
        program.stop();
        QSettings stored(ini, QSettings::IniFormat);
        QCOMPARE(stored.value("Divers/Show presentation box").toString(), QStringLiteral("false"));
        stored.setValue("Divers/Presentation box posx", 9000);
        stored.setValue("Divers/Presentation box posy", -4000);
        stored.sync();
        QVERIFY(program.start());
        QTRY_VERIFY_WITH_TIMEOUT(view->images > 60, 60000);
        QVERIFY(!menus().homeBox.window);
        QVERIFY(!menus().openedScreens.contains(QStringLiteral("ShowPresentation")));
        QVERIFY(clickIcon("newspaper"));
        box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(box->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(box->x())
                                .arg(box->y())
                                .arg(box->width())
                                .arg(box->height())));
        grabOverSky("reopened");
        click(box, itemById(box, "image"));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
    }

    // The help icon opens the help box over the sky: every picture loads, the sections stand where their
    // chain puts them, Down and Up turn the pages, the back arrow slides the box out.
    void helpBoxPages()
    {
        QVERIFY(clickIcon("help"));
        QQuickWindow *box = waitForBox(menus().helpBox, menus().anchorAide->property("Trans").toDouble());
        QVERIFY(box);
        QVERIFY2(picturesNotReady(box).isEmpty(), qPrintable(picturesNotReady(box).join(' ')));
        QCOMPARE(box->width(), 400);
        QQuickItem *page = itemById(box, "flickableMain");
        QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        // The page ends 40 pixels under its last section.
        QCOMPARE(content->height(), std::max(8341.0 + 40.0, double(box->height())));
        QCOMPARE(itemById(box, "rectangle2")->mapToItem(content, QPointF(0, 0)).y(), 40.0 + 3790.0);
        QCOMPARE(itemById(box, "groupBox10")->mapToItem(content, QPointF(0, 0)).y(), 40.0 + 5981.0);
        QQuickItem *last = itemById(box, "groupBox11");
        QCOMPARE(last->mapToItem(content, QPointF(0, last->height())).y(), 8341.0);
        QVERIFY(itemById(box, "manual_exp")->property("text").toString().contains("documentation"));
        grabOverSky("help-icons");

        QVERIFY(focus(box, page));
        for (int n = 0; n < 10; ++n)
            QTest::keyClick(box, Qt::Key_Down);
        QTRY_COMPARE(page->property("contentY").toDouble(), content->height() - box->height());
        // At the end of the page the last section fills the window down to the margin under it, and the
        // back arrow is in sight.
        QCOMPARE(last->mapToScene(QPointF(0, last->height())).y(), box->height() - 40.0);
        const QRectF arrow = itemById(box, "image_back")->mapRectToScene(QRectF(0, 0, 25, 25));
        QVERIFY(QRectF(0, 0, box->width(), box->height()).contains(arrow));
        grabOverSky("help-hotkeys");
        for (int n = 0; n < 10; ++n)
            QTest::keyClick(box, Qt::Key_Up);
        QTRY_COMPARE(page->property("contentY").toDouble(), 0.0);
        // A drag hands the pointer's x to the bridge (in the group's coordinates over a group, 10 pixels
        // less than the page's over a header bar), the release -500; the program leaves the box open.
        helpMouse.clear();
        QVERIFY(connect(menus().anchorAide, SIGNAL(Clicked()), this, SLOT(recordHelpMouse())));
        const QPoint inGroup = itemById(box, "groupBox8")->mapToScene(QPointF(100, 100)).toPoint();
        const QPoint onBar = itemById(box, "rectangle")->mapToScene(QPointF(100, 15)).toPoint();
        for (const QPoint &at : {inGroup, onBar}) {
            QTest::mousePress(box, Qt::LeftButton, {}, at);
            QTest::mouseMove(box, at + QPoint(20, 0));
            QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(20, 0));
        }
        disconnect(menus().anchorAide, SIGNAL(Clicked()), this, SLOT(recordHelpMouse()));
        QVERIFY2(helpMouse.contains(120.0) && helpMouse.contains(130.0) && helpMouse.count(-500.0) == 2,
                 qPrintable(QVariant::fromValue(helpMouse).toStringList().join(' ')));
        QVERIFY(menus().helpBox.window && menus().helpBox.window->isVisible());

        click(box, itemById(box, "image_back"));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().helpBox.window, 10000);
    }

    // A news article opens the news box next to the pointer with its picture from the news folder; the
    // name that tries to leave the folder is dropped; a press in the view closes it.
    void newsBox()
    {
        QVERIFY(!view->News2Articles.empty());
        // The pointer rests at (200, 300) of the view; the article is shown as a double click on its
        // marker shows it.
        QTest::mouseMove(view, QPoint(200, 300));
        QTRY_VERIFY(view->hoverX == 200 && view->hoverY == 300);
        view->ShowNews2Article(0);
        QQuickWindow *box = waitForBox(menus().news2Box, 1.0);
        QVERIFY(box);
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QCOMPARE(box->position(), origin + QPoint(210, 290));
        QCOMPARE(box->size(), QSize(300, 200));
        QQuickItem *text = itemById(box, "textEdit");
        QTRY_VERIFY2(text->property("text").toString().contains("A new look at Andromeda"),
                     qPrintable(text->property("text").toString().left(400)));
        // The picture of the folder is served; the one whose name leaves the folder is gone.
        QCOMPARE(menus().anchorNews2->property("text").toString().count("image://newsimg/green.png"), 1);
        QVERIFY(!menus().anchorNews2->property("text").toString().contains("NEWSIMAGES"));
        // The picture, 140 x 35, in the panel.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shot = box->grabWindow();
                int count = 0;
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x) {
                        const QColor c = shot.pixelColor(x, y);
                        count += c.green() > 200 && c.red() < 60 && c.blue() < 60;
                    }
                return count > 140 * 35 / 2;
            }(),
            10000);
        grabOverSky("news-box");
        // Of the article's links only the web address goes to the browser.
        openedAddresses.clear();
        const QPoint local = linkPlace(text, "orvalon3.ini");
        const QPoint web = linkPlace(text, "https://example.org/more");
        QVERIFY(local.x() >= 0 && web.x() >= 0);
        QTest::mouseClick(box, Qt::LeftButton, {}, local);
        QTest::mouseClick(box, Qt::LeftButton, {}, web);
        QTRY_COMPARE(openedAddresses, QStringList{"https://example.org/more"});
        QVERIFY(menus().news2Box.window);
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(900, 500));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().news2Box.window, 10000);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(900, 500));
    }

    // Without the lessons' pack and without a server that has it, the "Learning resources" tile says so in
    // the text box, with what to do.
    void learningTileWithoutPack()
    {
        QVERIFY(!QFile::exists(data + "/learning/learning.ini"));
        openFromHomeTile("image7");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(menus().messageBox.window && !view->moduleRunBusy, 60000);
        QQuickWindow *box = shownTextBox();
        QVERIFY(box);
        QCOMPARE(menus().anchorBoite->property("titre").toString(), QStringLiteral("Learn astronomy"));
        QQuickItem *text = itemById(box, "textBoite");
        QVERIFY(text && text->isVisible());
        QVERIFY2(text->property("text").toString().contains("\"learning.zip\", which") &&
                     text->property("text").toString().contains("choose \"Learning resources\" again"),
                 qPrintable(text->property("text").toString()));
        QVERIFY(!view->LancerLeCours);
        closeTextBox(box, "learning-without-pack");
    }

    // A lesson started from the home box: the "Learning resources" tile (its pack installed) shows the
    // lessons page in the text box; a lesson's "(read more...)" link starts it, its first step shows its
    // text in the same box and locks on the planet it names; the course bar's exit icon ends it and
    // takes the lock and the box away.
    void lessonFromTheHomeBox()
    {
        QVERIFY(testsupport::writeFile(data + "/learning/learning.ini",
                                       "[LEARNING_0]\nelement_en=The giant planet\nlink=12\n"));
        QVERIFY(testsupport::writeFile(data + "/learning/learning0.html",
                                       "[ELEMENT_0]\ntext_en=Jupiter is the largest planet.\nfollow=Jupiter\n"
                                       "[ELEMENT_1]\ntext_en=Its four large moons line up.\n"));
        QVERIFY(QFile::copy(e2e::TestDataDirectory() + "/html/en/learning.html",
                            data + "/html/en/learning.html"));
        {
            // The pack as an installation leaves it in the module list.
            QSettings modules(data + "/modules.ini", QSettings::IniFormat);
            int n = 0;
            while (modules.contains(QStringLiteral("file_%1/name").arg(n)))
                ++n;
            modules.setValue(QStringLiteral("file_%1/name").arg(n), "learning.zip");
            modules.setValue(QStringLiteral("file_%1/version").arg(n), 1);
            modules.setValue(QStringLiteral("file_%1/dir").arg(n), ".");
        }
        openFromHomeTile("image7");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        QQuickWindow *box = shownTextBox();
        QVERIFY(box);
        QCOMPARE(menus().anchorBoite->property("titre").toString(), QStringLiteral("Learn astronomy"));
        QQuickItem *text = itemById(box, "textBoite");
        QVERIFY(text);
        QPoint link(-1, -1);
        QTRY_VERIFY_WITH_TIMEOUT((link = linkPlace(text, "12")).x() >= 0, 10000);
        grabOverSky("lessons-page");
        QVERIFY(!view->LancerLeCours);
        QTest::mouseClick(box, Qt::LeftButton, {}, link);
        QTRY_VERIFY_WITH_TIMEOUT(view->LancerLeCours && menus().lessonRunning, 10000);
        // The first step: its text in the text box, the view locked on Jupiter.
        QTRY_COMPARE_WITH_TIMEOUT(menus().anchorBoite->property("texte").toString(),
                                  QStringLiteral("Jupiter is the largest planet."), 10000);
        QVERIFY(menus().messageBox.window && menus().messageBox.window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index >= 0 &&
                                     size_t(view->locked.index) < BodyNames.size() &&
                                     BodyNames[size_t(view->locked.index)] == QLatin1String("Jupiter"),
                                 10000);
        // Jupiter stands in the part of the view the text box leaves free, well right of the box's
        // edge, not at the view's centre next to it.
        const auto jupiterX = [&] {
            QVector3D direction;
            view->SpheriqueVersVecteur(true, direction, view->lockPointerAltitude, view->lockPointerAzimuth,
                                       1.0f);
            return (1.0f + view->mvpMatrix.map(direction).x()) * 0.5f * float(view->width());
        };
        const float boxRight = float(box->x() + box->width() - view->mapToGlobal(QPoint(0, 0)).x());
        QVERIFY(boxRight > 0.0f && boxRight < 0.6f * float(view->width()));
        QTRY_VERIFY2_WITH_TIMEOUT(view->LockPointerFound() &&
                                      jupiterX() > boxRight + 0.25f * (view->width() - boxRight) &&
                                      jupiterX() < float(view->width()),
                                  qPrintable(QStringLiteral("Jupiter at x %1, box edge at %2, view %3 wide")
                                                 .arg(jupiterX())
                                                 .arg(boxRight)
                                                 .arg(view->width())),
                                  10000);
        grabOverSky("lesson-step");
        // The course bar's exit icon ends the course.
        QVERIFY(clickIcon("stop_cours"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->LancerLeCours && !menus().lessonRunning, 10000);
        QCOMPARE(view->locked.index, qint64(-1));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().messageBox.window, 10000);
        // The view the course took is rebuilt (a mode switch) and its icon bars come back.
        QTRY_VERIFY_WITH_TIMEOUT(!view->changingMode && view->iconsShown, 30000);
    }

    // A lesson's "find" step: its text in the text box, a red arrow drawn towards the star the step
    // names, the view not turned onto it. The user follows the arrow with the compass and arrow keys;
    // once the star is at the centre of the view the box says "Congratulations !" and keeps saying it.
    void findTheStarLesson()
    {
        // The lessons list of the run is the one read above; its lesson is this one now.
        QVERIFY(testsupport::writeFile(data + "/learning/learning0.html",
                                       "[ELEMENT_0]\ntext_en=Find the Pole Star: follow the red arrow.\n"
                                       "follow=Polaris\nfind=STAR\n"));
        openFromHomeTile("image7");
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *box = shownTextBox();
        QVERIFY(box);
        QQuickItem *text = itemById(box, "textBoite");
        QVERIFY(text);
        QPoint link(-1, -1);
        QTRY_VERIFY_WITH_TIMEOUT((link = linkPlace(text, "12")).x() >= 0, 10000);
        QTest::mouseClick(box, Qt::LeftButton, {}, link);
        QTRY_VERIFY_WITH_TIMEOUT(view->LancerLeCours && view->findObjectExercise, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(menus().anchorBoite->property("texte").toString(),
                                  QStringLiteral("Find the Pole Star: follow the red arrow."), 10000);
        QCOMPARE(view->locked.kind, TYPE_STAR);
        QVERIFY(view->locked.index >= 0 && size_t(view->locked.index) < view->GaiaStarsLevel1.size());
        QCOMPARE(qint64(view->GaiaStarsLevel1[size_t(view->locked.index)].hd), qint64(8890));
        // Where the star is drawn, and how far from the centre of the view (pixels).
        const auto starOffset = [&] {
            float at[2] = {0.0f, 0.0f};
            view->ObjectToWindow(true, true, false, at, nullptr, view->lockedPlace[0], view->lockedPlace[1],
                                 0, 0);
            return QPointF(at[0] - view->LargeurVue / 2.0, at[1] - view->HauteurVue / 2.0);
        };
        const auto framesPass = [&](quint64 frames) {
            const quint64 until = view->images + frames;
            return QTest::qWaitFor([&] { return view->images >= until; }, 10000);
        };
        // The view stays where it was: the user has to find the star.
        QVERIFY(framesPass(10));
        const double start = std::hypot(starOffset().x(), starOffset().y());
        QVERIFY2(start > 100.0, qPrintable(QString::number(start)));
        QVERIFY(view->findObjectPending);
        // The red arrow on the sky.
        const auto redPixels = [&] {
            const QImage frame = view->grabFramebuffer();
            int count = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const QColor c = frame.pixelColor(x, y);
                    count += c.red() > 150 && c.green() < 60 && c.blue() < 60;
                }
            return count;
        };
        QVERIFY2(redPixels() > 200, qPrintable(QString::number(redPixels())));
        grabOverSky("find-the-star");
        // North first, then the arrow keys towards the star, a frame drawn after each.
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_N);
        QVERIFY(framesPass(2));
        int keys = 0;
        for (; keys < 400 && view->findObjectPending; ++keys) {
            const QPointF off = starOffset();
            const Qt::Key key = std::abs(off.y()) > std::abs(off.x())
                                    ? (off.y() < 0 ? Qt::Key_Up : Qt::Key_Down)
                                    : (off.x() < 0 ? Qt::Key_Left : Qt::Key_Right);
            QTest::keyClick(view, key);
            QVERIFY(framesPass(2));
        }
        qInfo() << "keys pressed to find the star:" << keys << "from" << start << "pixels away";
        QVERIFY2(!view->findObjectPending,
                 qPrintable(QStringLiteral("star still %1 pixels away")
                                .arg(std::hypot(starOffset().x(), starOffset().y()))));
        QVERIFY(std::hypot(starOffset().x(), starOffset().y()) < 50.0);
        QTRY_COMPARE_WITH_TIMEOUT(menus().anchorBoite->property("texte").toString(),
                                  QStringLiteral("Congratulations !"), 5000);
        // The step no longer writes its text over it.
        QVERIFY(framesPass(20));
        QCOMPARE(menus().anchorBoite->property("texte").toString(), QStringLiteral("Congratulations !"));
        QTRY_COMPARE_WITH_TIMEOUT(
            itemById(box, "textBoite")->property("text").toString().contains("Congratulations !"), true,
            5000);
        grabOverSky("find-the-star-found");
        QVERIFY(clickIcon("stop_cours"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->LancerLeCours && !view->findObjectExercise, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->changingMode && view->iconsShown, 30000);
    }

    // The Tonight tile, clicked as soon as the home box opens: the choice waits for the box's search of
    // today's events, then the home box closes, the text box titled "Tonight" shows the tonight page with
    // the text of the day, and the tonight tour starts. The course bar's "Pass..." icon, clicked beside
    // the box, moves the tour to its next step and leaves the box showing the page.
    void tonightTile()
    {
        openFromHomeTile("image5");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->tonightReady(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        QQuickWindow *box = shownTextBox();
        QVERIFY(box);
        QCOMPARE(menus().anchorBoite->property("titre").toString(), QStringLiteral("Tonight"));
        QQuickItem *text = itemById(box, "textBoite");
        QVERIFY(text && text->isVisible());
        const auto shown = [&] { return text->property("text").toString(); };
        QVERIFY2(shown().contains("<h2>Tonight</h2>") && shown().contains("Today, the sun rises at") &&
                     shown().contains("The moon rises at") && !shown().contains("EPHEMERIDES"),
                 qPrintable(shown().left(600)));
        QVERIFY(text->height() > 100);
        QVERIFY(!menus().informationBox.window);
        QVERIFY(view->LancerLeCours);
        // The course's sunrise is the observer's today (UT), not the machine's.
        const auto sunrise =
            std::find_if(view->LessonSteps.cbegin(), view->LessonSteps.cend(),
                         [](const auto &step) { return step.text_en.startsWith("Today, the sun rises at"); });
        QVERIFY(sunrise != view->LessonSteps.cend());
        const double sunriseDay = sunrise->JJ.toDouble();
        QCOMPARE(
            QDateTime::fromMSecsSinceEpoch(qint64((sunriseDay - 2440587.5) * 86400000.0), Qt::UTC).date(),
            QDateTime::currentDateTimeUtc().date());
        waitInPlace(box);
        grabOverSky("tonight");

        // "Pass...": the next step of the tour; the box stays and keeps the page.
        const int step = view->lessonStep;
        QVERIFY(clickIcon("forward", "Pass..."));
        QTRY_COMPARE_WITH_TIMEOUT(view->lessonStep, step + 1, 10000);
        // The click was released before the step moved on: a box it closes would be sliding out now.
        QCOMPARE(menus().slideVelocity, 0);
        QVERIFY(menus().messageBox.window && menus().messageBox.window->isVisible());
        QCOMPARE(menus().messageBox.window.data(), box);
        QVERIFY(shown().contains("Today, the sun rises at"));
        grabOverSky("tonight-next-step");
        // The course bar's exit icon ends the tour and takes the box away.
        QVERIFY(clickIcon("stop_cours"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->LancerLeCours, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().messageBox.window, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->changingMode && view->iconsShown, 30000);
    }

    // The Definitions tile opens the text box titled "Definitions" with the definitions page the set-up
    // installs, in English as the interface is.
    void definitionsTile()
    {
        QVERIFY(QFile::copy(e2e::TestDataDirectory() + "/html/en/definitions.html",
                            data + "/html/en/definitions.html"));
        openFromHomeTile("image8");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        QQuickWindow *box = shownTextBox();
        QVERIFY(box);
        QCOMPARE(menus().anchorBoite->property("titre").toString(), QStringLiteral("Definitions"));
        QQuickItem *text = itemById(box, "textBoite");
        QVERIFY(text && text->isVisible());
        QTRY_VERIFY2(text->property("text").toString().contains("<b>Azimuth</b>") &&
                         text->property("text").toString().contains("<b>Right ascension</b>"),
                     qPrintable(text->property("text").toString().left(300)));
        // The page is long: its text runs below the box.
        QVERIFY(text->height() > box->height());
        QVERIFY(!menus().informationBox.window);
        closeTextBox(box, "definitions");
    }

    // Without a web browser (none on the path, none named by the environment) the Weather tile says so in
    // a box, with the page's address.
    void weatherTileWithoutBrowser()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER"),
                         defaultBrowser = qgetenv("DEFAULT_BROWSER");
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        qputenv("PATH", empty.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            if (!browser.isEmpty())
                qputenv("BROWSER", browser);
            if (!defaultBrowser.isEmpty())
                qputenv("DEFAULT_BROWSER", defaultBrowser);
            QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        });
        openFromHomeTile("image9");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!menus().homeBox.window, 10000);
        QQuickWindow *box = shownTextBox();
        QVERIFY(box);
        QCOMPARE(menus().anchorBoite->property("titre").toString(), QStringLiteral("Weather"));
        QQuickItem *text = itemById(box, "textBoite");
        QVERIFY(text && text->isVisible());
        QVERIFY2(text->property("text").toString().contains("No web browser could be started") &&
                     text->property("text").toString().contains("/en/weather/week/48.857N-2.352E"),
                 qPrintable(text->property("text").toString()));
        closeTextBox(box, "weather-without-browser");
    }

    // A news answer of 480 KB of lists nested 32 deep, as a hostile service sends it, read at a start of
    // the program: the home box shows a page of it, and its News tab, left and clicked again, is laid
    // out without holding the GUI thread more than 100 ms.
    void hostileNewsAnswer()
    {
        program.stop();
        QVERIFY2(program.makeHome(), kNoTestData);
        QByteArray nested;
        for (int depth = 0; depth < 32; ++depth)
            nested += "<ul><li>item ";
        for (int depth = 0; depth < 32; ++depth)
            nested += "</li></ul>";
        QByteArray answer = "[RESULT]\r\n";
        constexpr int articles = 20;
        for (int n = 1; n <= articles; ++n) {
            const QByteArray i = QByteArray::number(n);
            answer += "date" + i + "=\"2026-12-01 20:00:00\"\r\ntitle_en" + i + "=\"Article " + i +
                      "\"\r\nabstract_en" + i + "=\"" + nested.repeated(1 + 24000 / nested.size()) +
                      "\"\r\nurl_en" + i + "=\"https://example.org/" + i + "\"\r\nRA" + i +
                      "=\"0 42 44.3\"\r\nDe" + i + "=\"41 16 9\"\r\n";
        }
        QVERIFY(answer.size() > 480000);
        QVERIFY(testsupport::writeFile(data + "/html/news2.html", answer));
        const double nowJd = CalculsAstronomiques::JourJulienMaintenant();
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Windows animation=false\n"
                                      "[Update Settings]\n"
                                      "Last news download=" +
                                      QByteArray::number(nowJd, 'f', 6) + "\n"));
        program.options.newsRefreshDone = false;
        program.options.running = nullptr;
        QVERIFY(program.start());
        QQuickWindow *box = waitForBox(menus().homeBox, 1.0);
        QVERIFY(box);
        QQuickItem *text = itemById(box, "textArea1");
        QVERIFY(text);
        // The articles come last first; the box holds a page of them.
        QObject *bridge = menus().anchorPresentation;
        const QString last = "Article " + QString::number(articles);
        QTRY_VERIFY2_WITH_TIMEOUT(bridge->property("News").toString().contains(last),
                                  qPrintable(bridge->property("News").toString().left(300)), 60000);
        const QString news = bridge->property("News").toString();
        QVERIFY2(news.size() <= MaxBoxTextLength + 64, qPrintable(QString::number(news.size())));
        QTRY_VERIFY_WITH_TIMEOUT(!view->presentationEphemerides.isNull(), 120000);
        click(box, itemById(box, "tab1"));
        QTRY_COMPARE(text->property("text").toString(), news);
        grabOverSky("hostile-news");

        guithread::Hold hold;
        click(box, itemById(box, "tab2"));
        QTRY_VERIFY(!text->property("text").toString().contains("Article "));
        QTest::qWait(300);
        hold.restart();
        click(box, itemById(box, "tab1"));
        QTRY_COMPARE(text->property("text").toString(), news);
        // The frames that show it.
        const quint64 images = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > images + 10, 10000);
        QTest::qWait(300);
        qInfo().noquote() << "News tab on the hostile answer:" << hold.figures();
        QVERIFY2(hold.longestMs() < 100, qPrintable(hold.figures()));
    }
};

QTEST_MAIN(HomeScreensTest)
#include "gltest_home_screens.moc"
