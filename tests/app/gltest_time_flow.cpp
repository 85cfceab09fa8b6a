// The observing clock and the events list as a user meets them: the whole program started as main()
// starts it on a fresh home (Paris, with summer time, on a machine in New York), its calculation tick
// and its frames running, every server on a closed loopback port.
// - A date typed in the date page is the instant time runs from when a time command starts it: the
//   normal-rate icon, P, Shift+P and Return.
// - A rate typed on the animation page takes effect while "Now" is ticked (it leaves real time), and
//   unticking "Now" leaves the clock where the computer's clock is.
// - The events of March 2027 give each time in Paris's offset of that instant (the Moon's phases
//   from PyEphem, before and after the change to summer time), in English as English writes it.
// - The first switch to navigation 3D fetches the cloud maps; their failure is logged with its
//   address and not shown in the loading window.
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace programtest;

namespace
{

double julianDayNow()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

double julianDayOf(const QDateTime &when)
{
    return double(when.toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

// Rich text as the eye reads it: tags dropped, entities and runs of spaces made single spaces.
QString plain(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return html.simplified();
}

} // namespace

// Every text a bridge property is given, through the property's change signal.
class PropertyRecorder : public QObject
{
    Q_OBJECT
  public:
    PropertyRecorder(QObject *bridge, const char *name) : m_bridge(bridge), m_name(name)
    {
        const QMetaObject *meta = bridge->metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        connect(bridge, property.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("changed()")));
    }
    QStringList texts;
  public slots:
    void changed() { texts << m_bridge->property(m_name).toString(); }

  private:
    QObject *m_bridge;
    const char *m_name;
};

class TimeFlowTest : public QObject
{
    Q_OBJECT

    MachineZone machineZone{"America/New_York"};
    ProgramUnderTest program{QStringLiteral("time-flow-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    QString closedRoot;
    const QTimeZone paris{"Europe/Paris"};

    ClassMenusQML &menus() { return *MenusQML; }

    bool waitTicks(int count)
    {
        const qint32 until = view->tickRules.tickCount + count;
        return QTest::qWaitFor([&] { return !view || view->tickRules.tickCount >= until; }, 10000) && view;
    }

    void keyOnView(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
    }

    // Back to the computer's clock, time running forwards: Return turns it round when it runs
    // backwards, then the R key.
    void realTimeNow()
    {
        if (view->timeReversed) {
            keyOnView(Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!view->timeReversed, 10000);
        }
        keyOnView(Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(view->RealTime, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(std::fabs(view->observationJd - julianDayNow()) * 86400.0 < 1.0, 10000);
    }

    // The date page opened from the observation hub as a user opens it.
    QQuickWindow *openDatePage()
    {
        view->OpenObservationMenu();
        QQuickWindow *hub = shownWindow(menus().observationHub, 15000);
        if (!hub)
            return nullptr;
        QQuickItem *row = textItem(hub, QStringLiteral("Date and time..."));
        if (!row)
            return nullptr;
        QTest::mouseClick(hub, Qt::LeftButton, {}, row->mapToScene(QPointF(20, 10)).toPoint());
        return shownAtOpacity(menus().observationDatePage,
                              menus().anchorObservation->property("Trans").toDouble(), 15000);
    }

    // Types the text into the field with real keys and finishes the edit with Return.
    static void typeIntoField(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        programtest::typeInto(window, field, text, {Qt::Key_unknown, Qt::CaseInsensitive, true});
    }

  private slots:
    void initTestCase()
    {
        closedRoot = closedServerRoot();
        onlineparams::SetWebServers(closedRoot, closedRoot);
        SetMessageBoxFunction([](int kind, const QString &, const QString &text) {
            qInfo().noquote() << "box" << kind << text;
            return kind == 3 ? int(QMessageBox::No) : int(QMessageBox::Ok);
        });
        QVERIFY2(program.makeHome(), kNoTestData);
        QByteArray endpoints = "[Endpoints]\n";
        for (const char *key : {"main", "second", "information", "weather", "arxiv", "vizier", "crash"})
            endpoints += QByteArray(key) + "=" + closedRoot.toUtf8() + "\n";
        QVERIFY(testsupport::writeFile(data + "/endpoints.ini", endpoints));
        // The clock on the computer's, as a first start leaves it; Paris with its summer time.
        QVERIFY(program.writeSettings("[Animation Settings]\nReal time=true\n"
                                      "[Divers]\nShow presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nDaylight=true\nCountry=France\nTimezone=Europe/Paris\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        program.options.size = QSize(1280, 900);
        QVERIFY(program.start());
        QVERIFY(view->RealTime);
        QCOMPARE(view->TimeZoneId, QByteArray("Europe/Paris"));
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        onlineparams::SetWebServers(QString(), QString());
        endpoints::ResetToBuiltIn();
        SetMessageBoxFunction(nullptr);
    }
    void init()
    {
        qmlWarnings().clear();
        MenusQML->CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
    }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // 2027 January 1, 00:00:00 typed with real keys into the date page after "Define manually"; the
    // page closed; then a time command. The clock runs from the typed instant, forwards or backwards,
    // at the command's rate: the date shown is that of the typed day, not of the instant the page
    // was switched to manual.
    void typedDateIsWhereTimeRuns_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("direction");
        QTest::newRow("normal rate of the animation page") << "image_normal" << 1;
        QTest::newRow("P key") << "P" << 1;
        QTest::newRow("Shift+P key") << "Shift+P" << 1;
        QTest::newRow("Return key") << "Return" << -1;
    }
    void typedDateIsWhereTimeRuns()
    {
        QFETCH(QString, command);
        QFETCH(int, direction);
        realTimeNow();
        QQuickWindow *page = openDatePage();
        QVERIFY(page);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(itemById(page, "radioButton1")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->RealTime && itemById(page, "textInputHeu")->isVisible(), 15000);
        // Typed a few seconds after the switch, at a person's pace.
        typeIntoField(page, itemById(page, "textInputJour"), "1");
        typeIntoField(page, itemById(page, "textInputMois"), "january");
        typeIntoField(page, itemById(page, "textInputAnnee"), "2027");
        typeIntoField(page, itemById(page, "textInputHeu"), "0");
        typeIntoField(page, itemById(page, "textInputMin"), "0");
        typeIntoField(page, itemById(page, "textInputSec"), "0");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->Annee == 2027.0 && view->Mois == 1.0 && view->Jour == 1.0 &&
                                     view->Heure == 0.0 && view->Minute == 0.0 && view->Seconde == 0.0,
                                 30000);
        closePage(menus().observationDatePage);
        // 2027-01-01 00:00:00 in Paris (winter, UT+1) is 2026-12-31 23:00:00 UT.
        const double typed = julianDayOf(QDateTime(QDate(2027, 1, 1), QTime(0, 0), paris));

        QElapsedTimer since;
        since.start();
        if (command.startsWith("image_")) {
            keyOnView(Qt::Key_A);
            QQuickWindow *animation = shownWindow(menus().animationPage, 15000);
            QVERIFY(animation);
            QTest::mouseClick(animation, Qt::LeftButton, {},
                              sceneCentre(itemById(animation, qPrintable(command))));
        } else {
            const QKeySequence sequence(command);
            keyOnView(Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
        }
        QTRY_VERIFY_WITH_TIMEOUT(view->animationRunning, 10000);
        // The real tick runs the clock for a while.
        QVERIFY(waitTicks(25));
        const double jd = view->observationJd;
        const double rate = view->timeRate;
        const double elapsed = double(since.elapsed()) / 1000.0;
        const double runSeconds = (jd - typed) * 86400.0;
        QVERIFY2(runSeconds * direction >= -1.0 && std::fabs(runSeconds) <= rate * elapsed + 2.0,
                 qPrintable(QStringLiteral("%1: the clock is %2 s from the typed instant, at rate %3 after "
                                           "%4 s (date shown %5-%6-%7 %8:%9)")
                                .arg(command)
                                .arg(runSeconds, 0, 'f', 1)
                                .arg(rate)
                                .arg(elapsed, 0, 'f', 2)
                                .arg(view->Annee)
                                .arg(view->Mois)
                                .arg(view->Jour)
                                .arg(view->Heure)
                                .arg(view->Minute)));
        program.grabOverSky(QStringLiteral("typed-date-") +
                            QString(QTest::currentDataTag()).replace(' ', '-'));
    }

    // The animation page with "Now" ticked: a rate typed into its field leaves real time and runs the
    // clock at that rate from now, without a jump; ticking "Now" again, and unticking it a few
    // seconds later, leaves the clock at the computer's.
    void rateTypedOnTheAnimationPage()
    {
        realTimeNow();
        keyOnView(Qt::Key_A);
        QQuickWindow *page = shownWindow(menus().animationPage, 15000);
        QVERIFY(page);
        QQuickItem *now = itemById(page, "checkBox_tempsreel");
        QQuickItem *field = itemById(page, "textField_animation");
        QVERIFY(now && field);
        QVERIFY(now->property("checked").toBool());

        typeIntoField(page, field, "3600");
        QTRY_VERIFY_WITH_TIMEOUT(!view->RealTime && view->timeRate == 3600.0, 10000);
        QVERIFY(!now->property("checked").toBool());
        // From now on, one hour per second.
        const double startJd = view->observationJd;
        QVERIFY2(
            std::fabs(startJd - julianDayNow()) * 86400.0 < 3600.0 * 0.5,
            qPrintable(
                QStringLiteral("%1 s from the computer's clock").arg((startJd - julianDayNow()) * 86400.0)));
        QElapsedTimer since;
        since.start();
        QVERIFY(QTest::qWaitFor([&] { return since.elapsed() >= 1000; }, 5000));
        const double hours = (view->observationJd - startJd) * 24.0;
        const double seconds = double(since.elapsed()) / 1000.0;
        QVERIFY2(hours > seconds * 0.8 - 0.2 && hours < seconds * 1.2 + 0.2,
                 qPrintable(QStringLiteral("%1 h in %2 s").arg(hours).arg(seconds)));
        program.grabOverSky(QStringLiteral("animation-rate-typed"));

        // Rate 1, "Now" ticked, unticked five seconds later: the clock goes on from the computer's.
        typeIntoField(page, field, "1");
        QTRY_VERIFY_WITH_TIMEOUT(view->timeRate == 1.0, 10000);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(now));
        QTRY_VERIFY_WITH_TIMEOUT(view->RealTime, 10000);
        QElapsedTimer ticked;
        ticked.start();
        QVERIFY(QTest::qWaitFor([&] { return ticked.elapsed() >= 5000; }, 10000));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(now));
        QTRY_VERIFY_WITH_TIMEOUT(!view->RealTime, 10000);
        QVERIFY(waitTicks(5));
        const double gap = (view->observationJd - julianDayNow()) * 86400.0;
        QVERIFY2(std::fabs(gap) < 1.5, qPrintable(QStringLiteral("%1 s from the computer's clock").arg(gap)));
        closePage(menus().animationPage);
    }

    // The events of March 2027 at Paris: each time in the offset of its instant, UT+1 before the
    // change of 28 March and UT+2 after it. The Moon's phases from PyEphem 4.1.4 (Debian's
    // python3-ephem: ephem.next_new_moon and the like from 2027/3/1, UT), converted to Paris's clock by
    // the zone database: new Moon 8 March 09:29:24 UT, first quarter 15 March 16:25:07, full Moon
    // 22 March 10:43:43, last quarter 30 March 00:53:51 UT. The list reads as English: English
    // constellation names, one body "is" in conjunction, capitalised months, no space after "(".
    void eventsAcrossSummerTime()
    {
        realTimeNow();
        // A click in the middle of a closing box is taken by the closing: the icon is clicked again.
        QVERIFY(clickIcon(*view, QStringLiteral("laptop.tga")));
        if (!QTest::qWaitFor([&] { return bool(menus().ephemeridesBox.window); }, 10000))
            QVERIFY(clickIcon(*view, QStringLiteral("laptop.tga")));
        // Faded in and standing at its place, as a user sees it before choosing a month: a click while the
        // box still comes in can miss the list.
        QQuickWindow *box =
            shownAtOpacity(menus().ephemeridesBox, menus().anchorEphemerides->property("Trans").toDouble());
        QVERIFY(box);
        QTRY_VERIFY_WITH_TIMEOUT(menus().slideVelocity == 0, 10000);
        // March from the month picker, 2027 typed into the year.
        QQuickItem *months = itemByName(box, "comboBox_mois");
        QVERIFY(months);
        QObject *popup = months->property("popup").value<QObject *>();
        QVERIFY(popup);
        // A click the busy display lost is made again, as a user does when the list does not open.
        for (int click = 0; click < 3 && !popup->property("opened").toBool(); ++click) {
            QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(months));
            (void)QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 5000);
        }
        QVERIFY(popup->property("opened").toBool());
        for (int key = 0; key < 24 && months->property("highlightedIndex").toInt() != 2; ++key) {
            box->requestActivate();
            QTest::keyClick(box,
                            months->property("highlightedIndex").toInt() > 2 ? Qt::Key_Up : Qt::Key_Down);
        }
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(months->property("currentIndex").toInt(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 10000);
        programtest::typeInto(box, itemByName(box, "textField_annee"), QStringLiteral("2027"),
                              {Qt::Key_Delete, Qt::CaseSensitive, false});
        QQuickItem *button = itemByName(box, "button_ephemerides");
        QVERIFY(button);
        QTest::mouseClick(box, Qt::LeftButton, {}, sceneCentre(button));
        QQuickWindow *table = shownWindow(menus().ephemeridesResults, 240000);
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(table->opacity() >= 0.79, 10000);
        QStringList rows;
        for (int k = 0;; ++k) {
            QQuickItem *row = itemByName(table, QStringLiteral("rowText_%1").arg(k));
            if (!row)
                break;
            rows << row->property("text").toString();
        }
        QVERIFY(rows.size() > 10);

        struct Phase {
            const char *words;
            QDateTime ut;
        };
        const Phase phases[] = {
            {"New Moon.", QDateTime(QDate(2027, 3, 8), QTime(9, 29, 24), Qt::UTC)},
            {"First quarter of Moon.", QDateTime(QDate(2027, 3, 15), QTime(16, 25, 7), Qt::UTC)},
            {"Full Moon.", QDateTime(QDate(2027, 3, 22), QTime(10, 43, 43), Qt::UTC)},
            {"Last quarter of Moon.", QDateTime(QDate(2027, 3, 30), QTime(0, 53, 51), Qt::UTC)},
        };
        static const QRegularExpression hm(QStringLiteral("^(\\d\\d)h (\\d\\d)m"));
        QString day;
        QMap<QString, QString> shown; // phase -> "day hh:mm"
        for (const QString &html : rows) {
            const QString row = plain(html);
            if (html.contains("<date>")) {
                day = row.section(' ', 1, 1);
                QVERIFY2(row.section(' ', 2, 2) == QStringLiteral("March"), qPrintable(row));
                continue;
            }
            for (const Phase &p : phases)
                if (row.contains(QLatin1String(p.words))) {
                    const QRegularExpressionMatch m = hm.match(row);
                    QVERIFY2(m.hasMatch(), qPrintable(row));
                    shown[QLatin1String(p.words)] = day + " " + m.captured(1) + ":" + m.captured(2);
                }
        }
        const QString all = rows.join('\n');
        for (const Phase &p : phases) {
            const QDateTime local = p.ut.toTimeZone(paris);
            const QString at = shown.value(QLatin1String(p.words));
            QVERIFY2(!at.isEmpty(), qPrintable(QLatin1String(p.words) + "\n" + all));
            const QTime time = QTime::fromString(at.section(' ', 1, 1), "hh:mm");
            const int minutes = time.hour() * 60 + time.minute();
            const int reference = int(std::lround(local.time().msecsSinceStartOfDay() / 60000.0));
            QVERIFY2(at.section(' ', 0, 0).toInt() == local.date().day() &&
                         std::abs(minutes - reference) <= 2,
                     qPrintable(QStringLiteral("%1 shown on the %2, Paris's clock reads %3")
                                    .arg(QLatin1String(p.words), at, local.toString("d hh:mm:ss"))));
        }
        // English as English writes it.
        const QString text = plain(all);
        QVERIFY2(text.contains("The Sun enters the constellation Pisces."), qPrintable(text));
        // Mercury's greatest western elongation, 27.63 degrees on 17 March 2027 near 06:50 UT (PyEphem
        // 4.1.4: the largest ephem.Mercury(t).elong in steps of 10 minutes).
        static const QRegularExpression elongation(
            QStringLiteral("Mercury at greatest western elongation \\((\\d+\\.\\d) degrees\\)"));
        const QRegularExpressionMatch e = elongation.match(text);
        QVERIFY2(e.hasMatch() && std::fabs(e.captured(1).toDouble() - 27.63) < 0.1, qPrintable(text));
        for (const char *foreign : {"Fisches", "Archer", "( ", " are in conjunction with"})
            QVERIFY2(!text.contains(QLatin1String(foreign)),
                     qPrintable(QLatin1String(foreign) + "\n" + text));
        static const QRegularExpression plural(QStringLiteral(
            "(?<!and )\\b(Mercury|Venus|Mars|Jupiter|Saturn|Uranus|Neptune|Pluto) are in conjunction"));
        QVERIFY2(!text.contains(plural), qPrintable(text));
        static const QRegularExpression lowerMonth(
            QStringLiteral("\\b(january|february|march|april|june|july|august|september|october|"
                           "november|december)\\b"));
        QVERIFY2(!text.contains(lowerMonth), qPrintable(text));
        program.grabOverSky(QStringLiteral("events-march-2027"));
        menus().CloseAll();
        QTRY_VERIFY(!menus().ephemeridesResults.window);
    }

    // The first switch to navigation 3D fetches the cloud maps from the main server, which cannot be
    // reached: the log says so with the address, and the loading window never shows it.
    void optionalDownloadFailureNotShown()
    {
        QVERIFY(view->Planetarium);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
        PropertyRecorder loading(menus().anchorChargement, "Text");
        QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        if (!QTest::qWaitFor([&] { return view->changingMode || !view->Planetarium; }, 5000))
            QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        const QString failure =
            QStringLiteral("ERROR: Download failed %1/datas/cloudshi.jpg").arg(closedRoot);
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log")).contains(failure), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->changingMode && !menus().loadingBox.window,
                                 60000);
        for (const QString &shown : loading.texts)
            QVERIFY2(!shown.contains(QLatin1String("Download failed")), qPrintable(loading.texts.join('\n')));
        program.grabOverSky(QStringLiteral("navigation-3d"));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    TimeFlowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_time_flow.moc"
