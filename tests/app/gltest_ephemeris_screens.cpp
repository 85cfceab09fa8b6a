// The ephemeris screens, the loading window and the download box as a user
// meets them, over the drawn sky: the whole program started as main() starts
// it on a fresh home (Paris, 2025 June 21 at noon UT, the clock standing), its
// calculation tick and its frames running, its module catalogue served on the
// loopback interface. Real clicks on the icon bar open the ephemeris box; its
// buttons give the rise and set table of the day and the events of a month
// (checked against PyEphem), the copy icons export what the tables show, a bad
// year is refused with a message; the mode icon's switch shows the loading
// window; a probe picked in the find box downloads its pack under the download
// box, whose "Cancel..." stops it. Any QML warning fails the test.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

// Rich text as the eye reads it: tags dropped, entities and runs of spaces made single spaces.
QString plain(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return html.simplified();
}

// Minutes of a day from a time shown as "06h 42m".
int shownMinutes(const QString &text)
{
    static const QRegularExpression hm(QStringLiteral("(\\d\\d)h (\\d\\d)m"));
    const QRegularExpressionMatch m = hm.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// Minutes of a day from a reference "hh:mm:ss", rounded to the minute as the table rounds.
int referenceMinutes(const char *hms)
{
    const QStringList p = QString::fromLatin1(hms).split(':');
    return int(std::lround(p[0].toInt() * 60 + p[1].toInt() + p[2].toInt() / 60.0));
}

// A pack's bytes: 96 KiB that no compressor shrinks, served 2 KiB every 100 ms (about 5 s).
QByteArray packBytes()
{
    QByteArray bytes(96 * 1024, Qt::Uninitialized);
    QRandomGenerator random(20250621);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

} // namespace

class EphemerisScreensTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-ephemeris-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    std::unique_ptr<LocalFileServer> server;
    QStringList opened; // addresses the program handed to the browser

    ClassMenusQML &menus() { return *MenusQML; }

    // The ephemeris box opened from its icon, faded in.
    QQuickWindow *openEphemerisBox()
    {
        if (!clickIcon(*view, QStringLiteral("laptop.tga")))
            return nullptr;
        return shownAtOpacity(menus().ephemeridesBox,
                              menus().anchorEphemerides->property("Trans").toDouble());
    }

    // The field's text replaced by typing, without Return.
    static void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        programtest::typeInto(window, field, text, {Qt::Key_Delete, Qt::CaseSensitive, false});
    }

    // Chooses the month entry of the box's month picker with real clicks.
    static void chooseMonth(QQuickWindow *box, int index)
    {
        QQuickItem *combo = itemByName(box, "comboBox_mois");
        QVERIFY(combo);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(combo));
        // The entry of the list that opened (not the picker's own text).
        const QString name = MenusQML->anchorEphemerides->property("liste_mois").toStringList().value(index);
        const auto entryOfList = [&]() -> QQuickItem * {
            QQuickItem *found = nullptr;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
                for (QQuickItem *child : parent->childItems()) {
                    if (found || !child->isVisible() || child == combo)
                        continue;
                    if (child->property("text").toString() == name &&
                        QString::fromLatin1(child->metaObject()->className())
                            .startsWith("QQuickMnemonicLabel"))
                        found = child;
                    walk(child);
                }
            };
            walk(box->contentItem());
            return found;
        };
        QQuickItem *entry = nullptr;
        if (!QTest::qWaitFor([&] { return (entry = entryOfList()) != nullptr; }, 10000)) {
            QStringList texts;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
                for (QQuickItem *child : parent->childItems()) {
                    if (child->isVisible() && !child->property("text").toString().isEmpty())
                        texts << QStringLiteral("%1:%2").arg(QLatin1String(child->metaObject()->className()),
                                                             child->property("text").toString());
                    walk(child);
                }
            };
            walk(box->contentItem());
            QFAIL(qPrintable(name + " not in " + texts.join(", ")));
        }
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(entry));
        QTRY_COMPARE_WITH_TIMEOUT(combo->property("currentIndex").toInt(), index, 10000);
        // The list is gone before anything else is clicked.
        QObject *popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
    }

    // Clicks the button and reports whether its busy indicator came up before the box went.
    static bool clickShowsBusy(QQuickWindow *box, const char *button, const char *indicator)
    {
        QPointer<QQuickItem> busy = itemByName(box, QString::fromLatin1(indicator));
        if (!busy || busy->isVisible())
            return false;
        auto shown = std::make_shared<bool>(false);
        QObject::connect(busy, &QQuickItem::visibleChanged, busy, [busy, shown] {
            if (busy && busy->isVisible())
                *shown = true;
        });
        click(box, button);
        return *shown;
    }

    static void click(QQuickWindow *window, const char *name)
    {
        QQuickItem *item = itemByName(window, QString::fromLatin1(name));
        QVERIFY2(item, name);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(item));
    }

    // The rows of the results table shown, as plain text.
    QStringList shownRows(QQuickWindow *table)
    {
        QStringList rows;
        for (int k = 0;; ++k) {
            QQuickItem *row = itemByName(table, QStringLiteral("rowText_%1").arg(k));
            if (!row)
                break;
            rows << plain(row->property("text").toString());
        }
        return rows;
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The page templates, a copy of their own: the exports are written next to them.
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, data + "/html/en/" + name));

        // The module catalogue of the main server, on loopback: the Voyager pack (optional, not
        // installed), sent slowly. No cached catalogue: the program asks the server at start-up.
        server = std::make_unique<LocalFileServer>();
        QVERIFY(server->isListening());
        LocalFileServer::Route pack;
        pack.body = packBytes();
        pack.mode = LocalFileServer::Mode::Trickle;
        pack.trickleBytes = 2048;
        pack.trickleIntervalMs = 100;
        server->setRoute("/packs/voyager.zip", pack);
        // A base pack is installed (as after a first start), the Voyager pack is not.
        const QByteArray base = "name=base.zip\nurl=[server]/packs/base.zip\ndir=\nversion=1\nsize=1\n"
                                "optional=false\n";
        server->setFile("/version301-qt6.htm",
                        "[General]\nver_lin=3.0.316\n"
                        "[server_0]\nname=local\nurl=" +
                            server->base().toUtf8() + "\n[file_0]\nos=LWM\n" + base +
                            "[file_1]\nname=voyager.zip\nurl=[server]/packs/voyager.zip\n"
                            "dir=\nos=LWM\nversion=1\nsize=96\noptional=true\n");
        QFile::remove(data + "/cache/indice.dat");
        QVERIFY(testsupport::writeFile(data + "/modules.ini", "[file_0]\n" + base));
        QVERIFY(testsupport::writeFile(data + "/endpoints.ini",
                                       "[Endpoints]\nmain=" + server->base().toUtf8() + "\n"));

        // Paris, 2025 June 21 at noon, times in UT, the clock standing, no home box.
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "UniversalTime=true\n"
                                      "[Observation Settings]\n"
                                      "Year=2025\nMonth=6\nDay=21\nHour=12\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=0\n"
                                      "GPS=false\nCountry=France\nTimezone=UTC\n"
                                      "Daylight=false\nTemperature=10\nPressure=1013\n"
                                      "Use weather server=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        program.options.size = QSize(1280, 900);
        // The lengthy loads show the loading window only once the start-up is past its first ticks.
        program.options.running = [](const QOrvalon3View &view) { return view.images_depuis_debut > 60; };
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QVERIFY(view->heuresTU);
        view->openInBrowser = [this](const QUrl &url) { opened << url.toLocalFile(); };
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init()
    {
        qmlWarnings().clear();
        opened.clear();
    }
    void cleanup()
    {
        // A failed step leaves no box for the next one.
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().ephemeridesBox.window && !menus().riseSetBox.window &&
                                     !menus().ephemeridesResults.window,
                                 10000);
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    // The box from its icon: the pickers on the simulation's month and year; its second
    // "Compute..." gives the day's rises, transits and sets of Paris, checked against PyEphem.
    void riseSetTableOfParis()
    {
        QQuickWindow *box = openEphemerisBox();
        QVERIFY(box);
        QVERIFY(itemByName(box, "comboBox_mois") && itemByName(box, "textField_annee"));
        QCOMPARE(itemByName(box, "comboBox_mois")->property("currentIndex").toInt(), 5);
        QCOMPARE(itemByName(box, "textField_annee")->property("text").toString(), QStringLiteral("2025"));
        QCOMPARE(menus().anchorEphemerides->property("currentMois").toString().toLower(),
                 QStringLiteral("june"));
        program.grabOverSky("box");

        QVERIFY(clickShowsBusy(box, "button_leverscouchers", "busyIndicator2"));
        QQuickWindow *table = shownWindow(menus().riseSetBox);
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().ephemeridesBox.window, 10000); // the table replaced the box
        QTRY_VERIFY_WITH_TIMEOUT(table->opacity() >= 0.79, 10000);

        // Rises, transits and sets at Paris (48.8566 N, 2.3522 E, sea level) on 2025 June 21, UT,
        // from PyEphem 4.1.4 (Debian's python3-ephem): horizon -0:34, no pressure (the standard
        // refraction in the horizon), the Sun's and the Moon's upper limb, the planets' centres:
        //   o = ephem.Observer(); o.lat, o.lon = '48.8566', '2.3522'; o.pressure = 0
        //   o.horizon = '-0:34'; o.date = '2025/6/21 00:00'
        //   o.next_rising(b, use_center=planet), o.next_transit(b), o.next_setting(b, use_center=planet)
        struct Reference {
            const char *card;
            const char *rise, *transit, *set;
            int toleranceMinutes;
        };
        const Reference references[] = {
            {"Sun", "03:47:01", "11:52:27", "19:57:52", 1},
            {"Moon", "00:31:27", "07:52:22", "15:33:37", 1},
            {"Mars", "09:11:18", "16:09:26", "23:06:57", 1},
            {"Jupiter", "04:01:05", "12:02:22", "20:03:38", 1},
        };
        for (const Reference &r : references) {
            QQuickItem *times = itemByName(table, QStringLiteral("times_%1").arg(QLatin1String(r.card)));
            QVERIFY2(times && times->isVisible(), r.card);
            const QString text = plain(times->property("text").toString());
            static const QRegularExpression rows(
                QStringLiteral("Rise: (\\S+ \\S+) Transit: (\\S+ \\S+) Set: (\\S+ \\S+)"));
            const QRegularExpressionMatch m = rows.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(r.card), text)));
            const char *expected[] = {r.rise, r.transit, r.set};
            for (int k = 0; k < 3; ++k) {
                const int shown = shownMinutes(m.captured(k + 1));
                const int reference = referenceMinutes(expected[k]);
                QVERIFY2(shown >= 0 && std::abs(shown - reference) <= r.toleranceMinutes,
                         qPrintable(QStringLiteral("%1 event %2: shown %3, reference %4")
                                        .arg(QLatin1String(r.card))
                                        .arg(k)
                                        .arg(m.captured(k + 1), QLatin1String(expected[k]))));
            }
        }
        // The header names the day; the Moon's card shows its phase's picture (2 days before the
        // last quarter of June 18: a waning Moon).
        QVERIFY2(plain(menus().anchorLeversCouchers->property("situation").toString()).contains("2025"),
                 qPrintable(menus().anchorLeversCouchers->property("situation").toString()));
        QQuickItem *moon = itemByName(table, "picture_Moon");
        QVERIFY(moon);
        QTRY_COMPARE_WITH_TIMEOUT(moon->property("status").toInt(), 1, 10000); // Image.Ready
        QVERIFY2(moon->property("source").toString().contains(QRegularExpression("moon(1[6-9]|2\\d)$")),
                 qPrintable(moon->property("source").toString()));
        program.grabOverSky("risesets");

        // The copy icon: the table shown goes to the browser, as shown, though the view's date moves.
        view->Jour = 22;
        click(table, "image_copy");
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{data + "/html/index.html"}, 10000);
        const QString page = plain(QString::fromUtf8(testsupport::readFile(data + "/html/index.html")));
        const QString sun = plain(itemByName(table, "times_Sun")->property("text").toString());
        QVERIFY2(page.contains("Sun " + sun), qPrintable(page));
        QVERIFY2(page.contains("Mars " + plain(itemByName(table, "times_Mars")->property("text").toString())),
                 qPrintable(page));
        view->Jour = 21;

        // A file that cannot be written: nothing opened, the failure in the log.
        QVERIFY(QFile::remove(data + "/html/index.html"));
        QVERIFY(QDir().mkpath(data + "/html/index.html"));
        opened.clear();
        click(table, "image_copy");
        QTRY_VERIFY_WITH_TIMEOUT(menus().anchorLeversCouchers->property("commande").toString().isEmpty(),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"))
                                     .contains("ERROR: Failed to save the " + data + "/html/index.html file"),
                                 10000);
        QVERIFY(opened.isEmpty());
        QVERIFY(QDir(data + "/html/index.html").removeRecursively());

        click(table, "image_back");
        QTRY_VERIFY_WITH_TIMEOUT(!menus().riseSetBox.window, 10000);
    }

    // A year that is no year of the ephemerides is refused with a message; the box comes back.
    void badYearRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("words") << "next";
        QTest::newRow("before the ephemerides") << "1200";
    }
    void badYearRefused()
    {
        QFETCH(QString, typed);
        QQuickWindow *box = openEphemerisBox();
        QVERIFY(box);
        chooseMonth(box, 0);
        typeInto(box, itemByName(box, "textField_annee"), typed);
        const QString logBefore = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
        menus().openedScreens.clear();
        // Every text the text box is given from here on. The icon's hint comes to the same box once
        // the pointer, still on the icon it clicked, has rested there 50 frames: on a slow machine
        // that is after the message.
        QStringList texts;
        const QMetaObject::Connection textsGiven =
            connect(menus().anchorTexte, &AnchorTexte::TextChanged, this,
                    [&] { texts << menus().anchorTexte->property("text").toString(); });
        click(box, "button_ephemerides");
        // The box is opened anew on the month chosen and the simulation's year, with the message.
        // The text box shows it (a box that closes itself after a few seconds: on a loaded machine it
        // may be gone before it is looked at, so its opening is what is checked).
        const QString message = QStringLiteral("The year must be a whole number from 1550 to 2650.");
        QTRY_VERIFY_WITH_TIMEOUT(texts.contains(message), 10000);
        disconnect(textsGiven);
        QVERIFY(menus().openedScreens.contains(QStringLiteral("ShowTexte")));
        QVERIFY(!menus().openedScreens.contains(QStringLiteral("ShowEphemerides")));
        box = shownWindow(menus().ephemeridesBox);
        QVERIFY(box);
        QCOMPARE(itemByName(box, "comboBox_mois")->property("currentIndex").toInt(), 0);
        QCOMPARE(itemByName(box, "textField_annee")->property("text").toString(), QStringLiteral("2025"));
        QVERIFY(!itemByName(box, "busyIndicator1")->isVisible());
        QVERIFY(QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"))
                    .mid(logBefore.size())
                    .contains("ERROR: events list refused"));
        program.grabOverSky("bad-year-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        menus().CloseAll();
        QTRY_VERIFY(!menus().ephemeridesBox.window);
    }

    // January 2025 typed and chosen in the box: the events of the month computed off the GUI
    // thread, three of Mars's rows checked against PyEphem; a click on the closest approach moves the
    // simulation there and selects Mars; the copy exports the list shown.
    void marsEventsOfJanuary2025()
    {
        QQuickWindow *box = openEphemerisBox();
        QVERIFY(box);
        chooseMonth(box, 0);
        typeInto(box, itemByName(box, "textField_annee"), QStringLiteral("2025"));
        QVERIFY(clickShowsBusy(box, "button_ephemerides", "busyIndicator1"));
        // The frames go on while the month is searched.
        const int framesBefore = view->images_depuis_debut;
        QQuickWindow *table = shownWindow(menus().ephemeridesResults, 180000);
        QVERIFY(table);
        QVERIFY2(view->images_depuis_debut > framesBefore, "no frame drawn during the search");
        QTRY_VERIFY_WITH_TIMEOUT(table->opacity() >= 0.79, 10000);
        const QStringList rows = shownRows(table);
        QVERIFY(rows.size() > 10);
        QVERIFY(rows.last().isEmpty());

        // Events of January 2025 at Paris, UT, from PyEphem 4.1.4 (Debian's python3-ephem):
        //   /usr/bin/python3 tools/reference/events_references.py years 2025 2025
        // (geocentric apparent ecliptic longitudes of date for the opposition and the conjunction,
        // the least geocentric distance for the approach):
        //   2025/1/12 13:36:42  Mars is nearest of the Earth (a flat least: within 35 minutes)
        //   2025/1/14 03:48:49  Mars and Moon are in conjunction (within 2 minutes)
        //   2025/1/16 02:38:19  Mars is at opposition with the Sun (within 2 minutes)
        // and the distance at the approach, ephem.Mars() computed at 2025/1/12 13:36:42:
        // earth_distance 0.64228 AU = 96.084 million km.
        struct Event {
            int day;
            const char *words;
            const char *when;
            int toleranceMinutes;
        };
        const Event events[] = {
            {12, "Mars is nearest of the Earth", "13:36:42", 35},
            {14, "Mars and Moon are in conjunction", "03:48:49", 2},
            {16, "Mars is at opposition with the Sun", "02:38:19", 2},
        };
        QString day;
        QMap<QString, QString> shownAt; // event words -> "day|time|row index"
        for (int k = 0; k < rows.size(); ++k) {
            const QString row =
                menus().anchorEphemeridesResults->property("liste_ephemerides").toStringList().value(k);
            if (row.contains("<date>")) {
                day = rows[k].section(' ', 1, 1);
                // The month as English writes it.
                QVERIFY2(rows[k].section(' ', 2, 2) == QStringLiteral("January"), qPrintable(rows[k]));
                continue;
            }
            // One body is in conjunction, two are.
            static const QRegularExpression plural(QStringLiteral(
                "(?<!and )\\b(Mercury|Venus|Mars|Jupiter|Saturn|Uranus|Neptune|Pluto) are in conjunction"));
            QVERIFY2(!rows[k].contains(plural), qPrintable(rows[k]));
            for (const Event &e : events)
                if (rows[k].contains(QLatin1String(e.words)))
                    shownAt[QLatin1String(e.words)] = day + "|" + rows[k].left(8) + "|" + QString::number(k);
        }
        // Pluto passes behind the Sun on January 21 (PyEphem: equal ecliptic longitudes of date at
        // 12-13 h UT): one body, in English.
        QVERIFY2(rows.join('\n').contains(
                     QRegularExpression(QStringLiteral("Pluto is in\\s+conjunction with the Sun"))),
                 qPrintable(rows.join('\n')));
        int approach = -1;
        for (const Event &e : events) {
            const QString at = shownAt.value(QLatin1String(e.words));
            QVERIFY2(!at.isEmpty(), qPrintable(QLatin1String(e.words) + "\n" + rows.join('\n')));
            QCOMPARE(at.section('|', 0, 0).toInt(), e.day);
            const int shown = shownMinutes(at.section('|', 1, 1));
            const int reference = referenceMinutes(e.when);
            QVERIFY2(
                std::abs(shown - reference) <= e.toleranceMinutes,
                qPrintable(QStringLiteral("%1: shown %2, reference %3")
                               .arg(QLatin1String(e.words), at.section('|', 1, 1), QLatin1String(e.when))));
            if (QLatin1String(e.words).startsWith(QLatin1String("Mars is nearest")))
                approach = at.section('|', 2, 2).toInt();
        }
        // The distance line under the approach: (0.642 AU, 96.1 million km).
        const int nearest = int(rows.indexOf(QRegularExpression(".*Mars is nearest of the Earth.*")));
        static const QRegularExpression distance(
            QStringLiteral("\\(\\s*([0-9.]+) AU, ([0-9.]+) million km\\)"));
        const QRegularExpressionMatch d = distance.match(rows.value(nearest) + " " + rows.value(nearest + 1));
        QVERIFY2(d.hasMatch(), qPrintable(rows.value(nearest + 1)));
        QVERIFY2(std::abs(d.captured(1).toDouble() - 0.64228) < 0.0005, qPrintable(d.captured(0)));
        QVERIFY2(std::abs(d.captured(2).toDouble() - 96.084) < 0.1, qPrintable(d.captured(0)));
        program.grabOverSky("events");

        // A click on the approach's row: the simulation moves to its moment, Mars selected.
        QQuickItem *row = itemByName(table, QStringLiteral("rowText_%1").arg(approach));
        QVERIFY(row);
        QQuickItem *list = itemByName(table, "listView");
        QQuickItem *panel = itemByName(table, "content_panel");
        QVERIFY(panel);
        const double rowOnPanel = row->mapToItem(panel, QPointF(0, 0)).y();
        // The wheel over the rows scrolls the table until the row is in sight: a notch at a time, each
        // flick run to its end (a click on a page still moving would only stop it).
        QQuickItem *flickable = itemByName(table, "flickableMain");
        QVERIFY(flickable && list);
        const auto moving = [&] {
            return flickable->property("moving").toBool() || list->property("moving").toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (moving())
                    return false;
                if (row->mapToScene(QPointF(0, row->height())).y() <= table->height() - 5)
                    return true;
                const QPointF at(100, table->height() / 2.0);
                QWheelEvent wheel(at, table->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(table, &wheel);
                return false;
            }(),
            30000);
        QVERIFY2(row->mapToScene(QPointF(0, 0)).y() >= 100,
                 qPrintable(QString::number(row->mapToScene(QPointF(0, 0)).y())));
        // The page scrolls as one: the row keeps its place on the background panel, which lies
        // wholly behind it.
        QCOMPARE(row->mapToItem(panel, QPointF(0, 0)).y(), rowOnPanel);
        QVERIFY(QRectF(0, 0, panel->width(), panel->height())
                    .contains(row->mapRectToItem(panel, QRectF(0, 0, row->width(), row->height()))));
        // Where the view draws a place low in the south before the click: the view is not turned by it.
        const auto southPoint = [&] {
            float window[2] = {0, 0};
            QVector3D point;
            view->ObjectToWindow(false, true, false, window, &point, 0, 0, M_PI, 20.0 * M_PI / 180.0);
            return QPointF(window[0], window[1]);
        };
        const QPointF southBefore = southPoint();
        const qint64 lockedBefore = view->locked.index;
        const bool followBefore = view->lockedFollow;
        QTest::mouseClick(table, Qt::LeftButton, {}, sceneCentre(row));
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(view->observationJd - 2460688.0671572) * 1440.0 < 35.0,
                                  qPrintable(QStringLiteral("%1 after a click at %2, %3 on \"%4\"")
                                                 .arg(view->observationJd, 0, 'f', 5)
                                                 .arg(sceneCentre(row).x())
                                                 .arg(sceneCentre(row).y())
                                                 .arg(rows.value(approach))),
                                  10000);
        QCOMPARE(view->Annee, 2025.0);
        QCOMPARE(view->Mois, 1.0);
        QCOMPARE(view->Jour, 12.0);
        // Mars is the selected object; the lock is left as it was and the view stays where it looked
        // (Mars is below the horizon at that moment: a view following it would turn to the ground).
        QTRY_COMPARE_WITH_TIMEOUT(view->selected.index, qint64(4), 10000);
        QCOMPARE(view->selected.kind, TYPE_BODY);
        QCOMPARE(view->locked.index, lockedBefore);
        QCOMPARE(view->lockedFollow, followBefore);
        const auto framesBefore2 = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images >= framesBefore2 + 5, 20000);
        const QPointF southAfter = southPoint();
        QVERIFY2(std::hypot(southAfter.x() - southBefore.x(), southAfter.y() - southBefore.y()) < 1.0,
                 qPrintable(QStringLiteral("south drawn at %1, %2 before the click, %3, %4 after")
                                .arg(southBefore.x())
                                .arg(southBefore.y())
                                .arg(southAfter.x())
                                .arg(southAfter.y())));
        QVERIFY(menus().ephemeridesResults.window &&
                menus().ephemeridesResults.window->isVisible()); // the table stays
        program.grabOverSky("events-scrolled");

        // The copy exports the list shown.
        click(table, "image_copy");
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{data + "/html/index.html"}, 10000);
        const QString page = plain(QString::fromUtf8(testsupport::readFile(data + "/html/index.html")));
        for (const QString &shown : rows)
            QVERIFY2(page.contains(shown), qPrintable(shown));
        menus().CloseAll();
        QTRY_VERIFY(!menus().ephemeridesResults.window);
    }

    // The mode icon: the switch to navigation 3D is a lengthy load; the loading window
    // shows "Loading..." at the view's lower right meanwhile, and goes once the load is over.
    void loadingWindowDuringModeSwitch()
    {
        QVERIFY(view->Planetarium);
        // The boxes of the test before are gone and the icon bar is idle again before the click; on a
        // loaded machine a click in the middle of a box's closing is taken by the closing: it is
        // clicked again then.
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
        QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        if (!QTest::qWaitFor([&] { return view->changingMode || !view->Planetarium; }, 5000))
            QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        QQuickWindow *loading = shownWindow(menus().loadingBox, 20000);
        QVERIFY(loading);
        QVERIFY(view->changingMode || !view->Planetarium);
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QCOMPARE(loading->size(), QSize(340, 70));
        QCOMPARE(loading->position(), origin + QPoint(view->width() - 320, view->height() - 140));
        QQuickItem *caption = itemByName(loading, "text1");
        QVERIFY(caption && caption->isVisible());
        QCOMPARE(caption->property("text").toString(), QStringLiteral("Loading..."));
        QVERIFY(itemByName(loading, "busyIndicator")->isVisible());
        QCOMPARE(loading->opacity(), menus().anchorChargement->property("Trans").toDouble());
        program.grabOverSky("loading");
        // Over once the load is done: the window goes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!menus().loadingBox.window, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->changingMode, 60000);
    }

    // The Voyager 1 picture of the find box needs its pack: the download box shows the download
    // from the loopback server with its bars; "Cancel..." stops it, nothing of the pack is kept
    // or installed, and the box goes.
    void downloadBoxCancelled()
    {
        // In navigation 3D already (the step before), so that the pick asks for no mode switch and
        // no loading window, which would keep the download box off the screen.
        QVERIFY(!view->Planetarium);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().loadingBox.window, 60000);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        QVERIFY(find);
        QQuickItem *tile = nullptr;
        // The picture above the name "Voyager 1" takes the click.
        QTRY_VERIFY_WITH_TIMEOUT((tile = itemByName(find, QStringLiteral("pick Voyager 1"))) != nullptr,
                                 10000);
        // The Down key scrolls the box until the picture is in sight.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (tile->mapToScene(QPointF(0, tile->height())).y() > find->height() - 5) {
                    find->requestActivate();
                    QTest::keyClick(find, Qt::Key_Down);
                }
                return tile->mapToScene(QPointF(0, tile->height())).y() <= find->height() - 5;
            }(),
            60000);

        // The download runs inside the tick that took the pick: what the user does meanwhile is
        // done from a timer, as the events of the running download are handled.
        bool boxSeen = false, cancelled = false, loadingAlongside = false;
        double barSeen = 0.0;
        QString lineSeen;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QQuickWindow *>(menus().downloadsBox.window.data());
            if (cancelled || !box || !box->isVisible() || !box->isExposed())
                return;
            boxSeen = true;
            // The loading window and the download box never share the screen.
            if (menus().loadingBox.window && menus().loadingBox.window->isVisible())
                loadingAlongside = true;
            QQuickItem *bar = itemByName(box, "progressBar1");
            barSeen = bar ? bar->property("value").toDouble() : 0.0;
            if (QQuickItem *line = itemByName(box, "textEdit"))
                lineSeen = line->property("text").toString();
            if (barSeen < 10.0 || box->opacity() < 0.79)
                return;
            const QPoint origin = view->mapToGlobal(QPoint(0, 0));
            QCOMPARE(box->position(), origin + QPoint(view->width() - 320, view->height() - 154));
            program.grabOverSky("download");
            if (QQuickItem *cancel = itemByName(box, "text1"))
                QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(cancel));
            cancelled = true;
        });
        user.start();
        QTest::mouseClick(find, Qt::LeftButton, {}, sceneCentre(tile));
        QTRY_VERIFY_WITH_TIMEOUT(cancelled, 120000);
        user.stop();
        QVERIFY(boxSeen);
        QVERIFY(!loadingAlongside);
        QVERIFY2(barSeen >= 10.0 && barSeen < 100.0, qPrintable(QString::number(barSeen)));
        QVERIFY2(lineSeen.contains("voyager.zip"), qPrintable(lineSeen));
        // The job stops at its next poll: the box goes, the pack is neither kept nor recorded.
        QTRY_VERIFY_WITH_TIMEOUT(!menus().downloadsBox.window, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->moduleRunBusy, 10000);
        QVERIFY(!view->ModuleIsInstalled(QStringLiteral("voyager.zip"), QString()));
        QVERIFY(!testsupport::readFile(data + "/modules.ini").contains("voyager"));
        QVERIFY(!server->requestedPaths().contains("/packs/base.zip"));
        QStringList left;
        for (const QString &folder : {data, view->tempDirectory})
            for (const QFileInfo &file : QDir(folder).entryInfoList({"voyager*"}, QDir::Files | QDir::Hidden))
                left << file.filePath();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        QCOMPARE(menus().anchorTelechargements->property("command").toString(), QString());
        QVERIFY(QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"))
                    .contains("Downloading voyager.zip pack v1"));
        QVERIFY(server->requestedPaths().contains("/packs/voyager.zip"));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication app(argc, argv);
    EphemerisScreensTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "gltest_ephemeris_screens.moc"
