// The rise, transit and set times on every screen that shows them, as a user meets them over the
// drawn sky: the whole program started as main() starts it on a fresh home, the clock standing at
// 21:30 local time on 2026 January 15, once at Paris and once at Sydney, each time on a machine
// whose own zone is another. The key F opens the find box, whose cards give the rise and set of
// the Sun and the planets; a card's picture (or the Moon found by its name) opens the body's page
// in the information box, which gives the rise, transit and set, each with its date; the ephemeris
// icon's "Compute..." gives the table of the day. Every time shown is within a minute of PyEphem
// by the almanacs' rule, and a time shown on two screens is the same on both. Any QML warning fails
// the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <functional>
#include <map>

using namespace programtest;

namespace
{

// Rise, transit and set of 2026 January 15, local civil day, from PyEphem 4.1.4 (Debian's
// python3-ephem) by the almanacs' rule: the Sun's and the Moon's upper limb, the planets' centres,
// the standard 34' of refraction in the horizon (horizon -0:34, pressure 0), seconds after local
// midnight, printed by
//     /usr/bin/python3 tools/reference/riseset_screens_reference.py
struct Reference {
    const char *body; // the English name the screens use
    int rise, transit, set;
};
const Reference ParisReferences[] = {
    {"Sun", 31125, 46799, 62497},    // 08:38:44 12:59:59 17:21:36
    {"Moon", 23496, 36661, 49673},   // 06:31:35 10:11:00 13:47:53
    {"Mars", 31348, 46469, 61607},   // 08:42:28 12:54:29 17:06:46
    {"Jupiter", 59884, 2240, 30724}, // 16:38:03 00:37:20 08:32:03
};
const Reference SydneyReferences[] = {
    {"Sun", 21568, 47065, 72540},    // 05:59:28 13:04:24 20:09:00
    {"Moon", 8453, 35668, 63128},    // 02:20:52 09:54:27 17:32:08
    {"Mars", 21136, 46759, 72368},   // 05:52:15 12:59:19 20:06:07
    {"Jupiter", 70863, 2626, 20521}, // 19:41:03 00:43:45 05:42:01
};

// Rich text as the eye reads it: style sheets and tags dropped, entities and runs of spaces made
// single spaces.
QString plain(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return html.simplified();
}

// Minutes of the day of a time written "06h 42m" after label in text (at its start when label is
// empty); -1 when absent.
int minutesAfter(const QString &text, const QString &label)
{
    const QRegularExpression time(QRegularExpression::escape(label) +
                                  QStringLiteral("\\s*(\\d\\d)h\\s*(\\d\\d)m"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// Seconds between a time shown (minutes of the day) and a reference (seconds of the day), across
// midnight.
int secondsApart(int shownMinutes, int referenceSeconds)
{
    const int d = std::abs(shownMinutes * 60 - referenceSeconds) % 86400;
    return std::min(d, 86400 - d);
}

// The three times of one body as one screen shows them (minutes of the day, -1 not shown).
struct Shown {
    int rise = -1, transit = -1, set = -1;
};

} // namespace

class RiseSetScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("rise-set-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    QQuickWindow *findBoxWithKey()
    {
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        if (find)
            (void)QTest::qWaitFor([&] { return menus().slideVelocity == 0; }, 10000);
        return find;
    }

    // A click on the box's back arrow; waits until the box has slid out and gone.
    static void closeWithArrow(QmlBoxSlot &slot, const char *arrowName)
    {
        auto *window = qobject_cast<QQuickWindow *>(slot.window.data());
        QVERIFY(window);
        QQuickItem *arrow = itemById(window, arrowName);
        QVERIFY2(arrow, arrowName);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(arrow));
        QTRY_VERIFY_WITH_TIMEOUT(!slot.window, 30000);
    }

    // The page of the information box once it names the body, as plain text.
    QString informationPage(const QString &body)
    {
        auto *box = qobject_cast<QQuickWindow *>(menus().informationBox.window.data());
        QString text;
        (void)QTest::qWaitFor(
            [&] {
                box = qobject_cast<QQuickWindow *>(menus().informationBox.window.data());
                QQuickItem *page = box ? itemById(box, "textEdit2") : nullptr;
                text = page ? plain(page->property("text").toString()) : QString();
                return box && box->isVisible() && text.contains(body) &&
                       text.contains(QStringLiteral("Rise:"));
            },
            30000);
        return text;
    }

    // The body's page opened from the find box: a click on its card's picture, or for the Moon (which
    // has no card) its name typed and its line clicked. The times it shows, each with its date.
    Shown fromInformationBox(const QString &body, const QString &day)
    {
        Shown shown;
        QQuickWindow *find = findBoxWithKey();
        if (!find) {
            qWarning("the find box did not open");
            return shown;
        }
        if (body == QLatin1String("Moon")) {
            QQuickItem *field = itemById(find, "searchField");
            if (!field)
                return shown;
            programtest::typeInto(find, field, body, {Qt::Key_Delete, Qt::CaseSensitive, false});
            // The line that names the body itself (after its kind, if any).
            const QRegularExpression named(QStringLiteral("(^|: )") + body + QStringLiteral("$"));
            QQuickItem *line = nullptr;
            QStringList lines;
            (void)QTest::qWaitFor(
                [&] {
                    lines.clear();
                    for (int i = 0; !line; ++i) {
                        QQuickItem *item = itemById(find, qPrintable(QStringLiteral("result %1").arg(i)));
                        if (!item)
                            break;
                        const QString text = plain(item->property("text").toString());
                        lines << text;
                        if (item->isVisible() && text.contains(named))
                            line = item;
                    }
                    return line != nullptr;
                },
                10000);
            if (!line) {
                qWarning().noquote() << "no result line for" << body << "in" << lines.join(" | ");
                return shown;
            }
            QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(line));
        } else {
            QQuickItem *picture = itemById(find, qPrintable(QStringLiteral("pick ") + body));
            if (!picture)
                return shown;
            // The card is scrolled into sight with the wheel, as a user brings it up.
            for (int step = 0; step < 400; ++step) {
                const QRectF at = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
                if (at.top() >= 0 && at.bottom() <= find->height())
                    break;
                const QPointF middle(find->width() / 2.0, find->height() / 2.0);
                QWheelEvent wheel(middle, find->mapToGlobal(middle), QPoint(),
                                  QPoint(0, at.top() < 0 ? 1200 : -1200), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(find, &wheel);
                QTest::qWait(20);
            }
            QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(picture));
        }
        const QString page = informationPage(body);
        program.grabOverSky(QStringLiteral("%1-%2-page").arg(place, body));
        // Each time is followed by the day it belongs to.
        const auto withDay = [&](const QString &label) {
            const QRegularExpression time(QRegularExpression::escape(label) +
                                          QStringLiteral("\\s*(\\d\\d)h\\s*(\\d\\d)m\\s*\\(([^)]*)\\)"));
            const QRegularExpressionMatch m = time.match(page);
            if (!m.hasMatch())
                return -1;
            if (m.captured(3).compare(day, Qt::CaseInsensitive) != 0) {
                qWarning().noquote() << label << "shown for" << m.captured(3) << "in" << page;
                return -2;
            }
            return m.captured(1).toInt() * 60 + m.captured(2).toInt();
        };
        shown.rise = withDay(QStringLiteral("Rise:"));
        shown.transit = withDay(QStringLiteral("Transit:"));
        shown.set = withDay(QStringLiteral("Set:"));
        if (shown.rise < 0 || shown.transit < 0 || shown.set < 0)
            qWarning().noquote() << body << "page:" << page;
        closeWithArrow(menus().informationBox, "image_back");
        return shown;
    }

    QString place;

  private slots:
    void initTestCase() { startCollectingQmlWarnings(); }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        if (MenusQML)
            menus().CloseAll();
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    void everyScreenOneTime_data()
    {
        QTest::addColumn<QByteArray>("machine");  // the process's zone
        QTest::addColumn<QByteArray>("observer"); // the zone chosen in the program
        QTest::addColumn<QByteArray>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("offset");  // hours, the observer's civil zone on that day
        QTest::addColumn<int>("references"); // 0 Paris, 1 Sydney
        QTest::newRow("Paris, machine in New York")
            << QByteArray("America/New_York") << QByteArray("Europe/Paris") << QByteArray("France") << 48.8566
            << 2.3522 << 1.0 << 0;
        QTest::newRow("Sydney, machine in Paris")
            << QByteArray("Europe/Paris") << QByteArray("Australia/Sydney") << QByteArray("Australia")
            << -33.8688 << 151.2093 << 11.0 << 1;
    }
    void everyScreenOneTime()
    {
        QFETCH(QByteArray, machine);
        QFETCH(QByteArray, observer);
        QFETCH(QByteArray, country);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, offset);
        QFETCH(int, references);
        place = QString::fromLatin1(observer).section('/', 1).toLower();
        const MachineZone zone(machine);
        program.stop();
        QVERIFY2(program.makeHome(), kNoTestData);
        // The page templates, a copy of their own: the pages are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, data + "/html/en/" + name));
        QVERIFY(program.writeSettings(
            "[Animation Settings]\nReal time=false\n"
            "[Divers]\nShow presentation box=false\n"
            "[Observation Settings]\n"
            "Year=2026\nMonth=1\nDay=15\nHour=21\nMinute=30\nSecond=0\n"
            "Latitude=" +
            QByteArray::number(latitude, 'f', 4) + "\nLongitude=" + QByteArray::number(longitude, 'f', 4) +
            "\nElevation=0\nGPS=false\nDaylight=true\nCountry=" + country + "\nTimezone=" + observer +
            "\nTemperature=10\nPressure=1013\n"
            "Use weather server=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->FuseauHoraire, offset);
        QCOMPARE(view->Jour, 15.0);
        QVERIFY(!view->heuresTU);

        std::map<QString, Reference> expected;
        for (const Reference &r : references == 0 ? ParisReferences : SydneyReferences)
            expected[QString::fromLatin1(r.body)] = r;
        const auto check = [&](const char *screen, const QString &body, const char *event, int shown,
                               int reference) {
            QVERIFY2(shown >= 0 && secondsApart(shown, reference) <= 60,
                     qPrintable(QStringLiteral("%1, %2 %3: shown %4:%5, PyEphem %6:%7:%8")
                                    .arg(QLatin1String(screen), body, QLatin1String(event))
                                    .arg(shown / 60)
                                    .arg(shown % 60, 2, 10, QLatin1Char('0'))
                                    .arg(reference / 3600)
                                    .arg(reference % 3600 / 60, 2, 10, QLatin1Char('0'))
                                    .arg(reference % 60, 2, 10, QLatin1Char('0'))));
        };
        std::map<QString, Shown> onCards, onPages, inTable;

        // The find box's cards: the rise and the set of the Sun and the planets.
        QQuickWindow *find = findBoxWithKey();
        QVERIFY(find);
        program.grabOverSky(place + "-find-box");
        for (const QString &body :
             {QStringLiteral("Sun"), QStringLiteral("Mars"), QStringLiteral("Jupiter")}) {
            QQuickItem *rise = itemById(find, qPrintable("rise " + body));
            QQuickItem *set = itemById(find, qPrintable("set " + body));
            QVERIFY2(rise && set && rise->isVisible() && set->isVisible(), qPrintable(body));
            onCards[body].rise = minutesAfter(rise->property("text").toString(), QString());
            onCards[body].set = minutesAfter(set->property("text").toString(), QString());
            check("find box", body, "rise", onCards[body].rise, expected[body].rise);
            check("find box", body, "set", onCards[body].set, expected[body].set);
        }
        closeWithArrow(menus().searchBox, "back");

        // The information box of each body, its times dated with the day shown.
        const QString day = QStringLiteral("15 January 2026");
        for (const QString &body : {QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mars"),
                                    QStringLiteral("Jupiter")}) {
            onPages[body] = fromInformationBox(body, day);
            check("information box", body, "rise", onPages[body].rise, expected[body].rise);
            check("information box", body, "transit", onPages[body].transit, expected[body].transit);
            check("information box", body, "set", onPages[body].set, expected[body].set);
        }

        // The rise and set table of the ephemeris box.
        view->activateWindow();
        QVERIFY(clickIcon(*view, QStringLiteral("laptop.tga")));
        QQuickWindow *box = shownWindow(menus().ephemeridesBox);
        QVERIFY(box);
        QQuickItem *compute = itemById(box, "button_leverscouchers");
        QVERIFY(compute);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(compute));
        QQuickWindow *table = shownWindow(menus().riseSetBox);
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(table->opacity() >= 0.79, 10000);
        program.grabOverSky(place + "-table");
        for (const QString &body : {QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mars"),
                                    QStringLiteral("Jupiter")}) {
            QQuickItem *times = itemById(table, qPrintable("times_" + body));
            QVERIFY2(times && times->isVisible(), qPrintable(body));
            const QString text = plain(times->property("text").toString());
            inTable[body] = {minutesAfter(text, QStringLiteral("Rise:")),
                             minutesAfter(text, QStringLiteral("Transit:")),
                             minutesAfter(text, QStringLiteral("Set:"))};
            check("table", body, "rise", inTable[body].rise, expected[body].rise);
            check("table", body, "transit", inTable[body].transit, expected[body].transit);
            check("table", body, "set", inTable[body].set, expected[body].set);
        }
        closeWithArrow(menus().riseSetBox, "image_back");

        // One time for one event on every screen.
        for (const auto &[body, t] : inTable) {
            QCOMPARE(onPages[body].rise, t.rise);
            QCOMPARE(onPages[body].transit, t.transit);
            QCOMPARE(onPages[body].set, t.set);
            if (onCards.count(body)) {
                QCOMPARE(onCards[body].rise, t.rise);
                QCOMPARE(onCards[body].set, t.set);
            }
        }
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication app(argc, argv);
    RiseSetScreensTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "gltest_rise_set_screens.moc"
