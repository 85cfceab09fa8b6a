// The astronomical events list against published instants, the period and
// output frame, the hour grid and the calendar notes.
//
// References (UT):
//  - Seasons and Moon phases 2024: published almanac values (US Naval
//    Observatory, "Earth's Seasons" and "Phases of the Moon" 2024).
//  - Total solar eclipse 2024 April 8 seen from Dallas, total lunar eclipse
//    2025 March 14, Mars oppositions 2022 and 2025, Jupiter-Saturn conjunction
//    2020 December 21, Venus greatest elongations 2023, occultation of Mars by
//    the Moon 2022 December 8 seen from London, conjunctions of Venus, Mercury
//    and Mars with the Sun: the dates are those of the
//    NASA eclipse catalogues (Espenak & Meeus) and of the almanacs; the
//    instants were computed with PyEphem 4.1.4 (Debian 12, python3-ephem):
//      /usr/bin/python3 tools/reference/events_references.py
//      Mars opposition 2022: 2022/12/8 05:41:27
//      Mars opposition 2025: 2025/1/16 02:38:19
//      Jupiter-Saturn least geocentric separation 2020: 2020/12/21 18:21:04 0.1018
//      Venus greatest elongation: 2023/6/4 11:47:29 45.398 east
//      Venus greatest elongation: 2023/10/23 23:54:07 46.415 west
//      Mars occultation London begins: 2022/12/8 05:00:24
//      Mars occultation London ends: 2022/12/8 05:59:32
//      Solar eclipse Dallas first contact: 2024/4/8 17:23:12
//      Solar eclipse Dallas last contact: 2024/4/8 20:02:40
//      Solar eclipse Dallas least separation: 2024/4/8 18:42:35 0.0071
//      Lunar eclipse 2025 least shadow distance: 2025/3/14 06:58:43 0.3171
//      Venus inferior conjunction 2023: 2023/8/13 11:15:24
//      Venus superior conjunction 2024: 2024/6/4 15:33:18
//      Mars conjunction with the Sun 2023: 2023/11/18 05:41:24
//      Mercury inferior conjunction 2024: 2024/4/11 23:02:46
//    (NASA gives greatest eclipse of 2025 March 14 at 06:58:43 TD-corrected UT,
//    totality at Dallas 18:40:43 to 18:44:35 UT.)
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "info/EventsList.h"
#include "info/FixedDateNotes.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFuture>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

struct Place {
    double latitude;      // degrees north
    double eastLongitude; // degrees east
};
const Place kDallas{32.7767, -96.7970};
const Place kLondon{51.5074, -0.1278};
const Place kParis{48.8566, 2.3522};
const Place kDelhi{28.6139, 77.2090};
const Place kBurgos{42.3439, -3.6969}; // on the path of the total solar eclipse of 2026 August 12

std::unique_ptr<CalculsAstronomiques> layerAt(const Place &place, double timeZone = 0.0)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->InitialiserElementsOrbitaux();
    c->LatitudeObservateur = place.latitude * units::DegreesToRadians;
    c->LongitudeObservateur = -place.eastLongitude * units::DegreesToRadians; // west positive
    c->AltitudeObservateur = 0.0;
    c->Temperature = 10.0;
    c->Pression = 1013.0;
    c->FuseauHoraire = timeZone;
    c->Annee = 2024;
    c->Mois = 5;
    c->Jour = 17;
    c->Heure = 21;
    c->Minute = 34;
    c->Seconde = 12;
    c->CalculPositions(true, 0, -1, TYPE_BODY, false, QMatrix4x4(), 1);
    return c;
}

// One tagged line of a list: Julian day and body of its tag, message after the tag.
struct EventLine {
    double julianDay;
    int body;
    QString message;
};

std::vector<EventLine> taggedLines(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("^<JJ=([0-9.]+) Planet=(-?[0-9]+)>(.*)$"));
    std::vector<EventLine> lines;
    for (const QString &piece : text.split(QStringLiteral("<br>"))) {
        const QRegularExpressionMatch m = tag.match(piece);
        if (m.hasMatch())
            lines.push_back({m.captured(1).toDouble(), m.captured(2).toInt(), m.captured(3)});
    }
    return lines;
}

QString monthList(CalculsAstronomiques &sky, int year, int month, bool universalTime = true)
{
    events::EventsListOptions options;
    options.universalTime = universalTime;
    return events::BuildEventsList(sky, options, year, month, 1, false, false);
}

double julianDayUT(int year, int month, int day, int hour, int minute, int second)
{
    return CalculsAstronomiques::DateVersJourJulien(day, month, year,
                                                    (hour + minute / 60.0 + second / 3600.0) / 24.0);
}

// The number in "(... degrees)" of a message.
double degreesOf(const QString &message)
{
    static const QRegularExpression number(QStringLiteral("\\(\\s*([0-9.]+) degrees\\)"));
    const QRegularExpressionMatch m = number.match(message);
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
}

// One event of the reference table of whole years (tests/info/data), see its header.
struct ReferenceEvent {
    double julianDay;
    int body;
    double minutes;  // tolerance
    double degrees;  // value in "(... degrees)", -1 none
    QString visible; // eclipses: "1" visible, "0" not; "-" otherwise
    QString text;    // what the line contains
};

std::vector<ReferenceEvent> referenceEvents(const QString &path)
{
    std::vector<ReferenceEvent> events;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return events;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 6)
            continue;
        events.push_back({f[0].toDouble(), f[1].toInt(), f[2].toDouble(), f[3].toDouble(), f[4], f[5]});
    }
    return events;
}

// A tagged line, and whether the not-visible note follows it.
struct ListedLine {
    EventLine line;
    bool notVisibleAfter;
};

const QString kNotVisible = QStringLiteral("(This event will not be visible from the observation site.)");

std::vector<ListedLine> listedLines(const QString &text)
{
    std::vector<ListedLine> lines;
    const std::vector<EventLine> tagged = taggedLines(text);
    for (std::size_t k = 0; k < tagged.size(); ++k) {
        if (tagged[k].message == kNotVisible)
            continue;
        const bool note = k + 1 < tagged.size() && tagged[k + 1].message == kNotVisible &&
                          tagged[k + 1].julianDay == tagged[k].julianDay;
        lines.push_back({tagged[k], note});
    }
    return lines;
}

} // namespace

class TestEventsList : public QObject
{
    Q_OBJECT
  private slots:
    void publishedInstants_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("eastLongitude");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("body");
        QTest::addColumn<double>("expected");  // Julian day UT
        QTest::addColumn<double>("tolerance"); // minutes
        QTest::addColumn<double>("degrees");   // value in "(... degrees)", -1 none
        QTest::addColumn<double>("degreesTolerance");

        const auto row = [](const char *name, const Place &p, int y, int mo, const char *message, int body,
                            double jd, double minutes, double degrees = -1.0, double degreesTolerance = 0.0) {
            QTest::newRow(name) << p.latitude << p.eastLongitude << y << mo << QString::fromUtf8(message)
                                << body << jd << minutes << degrees << degreesTolerance;
        };
        row("March equinox 2024", kParis, 2024, 3, "Spring equinox", 0, julianDayUT(2024, 3, 20, 3, 6, 0), 3);
        row("June solstice 2024", kParis, 2024, 6, "Summer solstice", 0, julianDayUT(2024, 6, 20, 20, 51, 0),
            3);
        row("September equinox 2024", kParis, 2024, 9, "Autumn equinox", 0,
            julianDayUT(2024, 9, 22, 12, 44, 0), 3);
        row("December solstice 2024", kParis, 2024, 12, "Winter solstice", 0,
            julianDayUT(2024, 12, 21, 9, 20, 0), 3);
        row("new Moon 2024-01-11", kParis, 2024, 1, "New Moon", 10, julianDayUT(2024, 1, 11, 11, 57, 0), 3);
        row("full Moon 2024-01-25", kParis, 2024, 1, "Full Moon", 10, julianDayUT(2024, 1, 25, 17, 54, 0), 3);
        row("full Moon 2024-03-25", kParis, 2024, 3, "Full Moon", 10, julianDayUT(2024, 3, 25, 7, 0, 0), 3);
        row("new Moon 2024-04-08", kParis, 2024, 4, "New Moon", 10, julianDayUT(2024, 4, 8, 18, 21, 0), 3);
        row("total solar eclipse at Dallas", kDallas, 2024, 4, "Full solar eclipse", 0,
            julianDayUT(2024, 4, 8, 18, 42, 35), 3, 0.0, 0.07);
        row("solar eclipse first contact at Dallas", kDallas, 2024, 4, "Beginning of the solar eclipse", 0,
            julianDayUT(2024, 4, 8, 17, 23, 12), 3);
        row("solar eclipse last contact at Dallas", kDallas, 2024, 4, "Ending of the solar eclipse", 0,
            julianDayUT(2024, 4, 8, 20, 2, 40), 3);
        row("total lunar eclipse 2025-03-14", kDallas, 2025, 3, "Full lunar eclipse", 0,
            julianDayUT(2025, 3, 14, 6, 58, 43), 3, 0.317, 0.03);
        row("Mars opposition 2022", kParis, 2022, 12, "Mars is at opposition with the Sun", 0,
            julianDayUT(2022, 12, 8, 5, 41, 27), 5);
        row("Mars opposition 2025", kParis, 2025, 1, "Mars is at opposition with the Sun", 0,
            julianDayUT(2025, 1, 16, 2, 38, 19), 5);
        row("Venus inferior conjunction 2023", kParis, 2023, 8,
            "Venus is in conjunction inferior with the Sun", 0, julianDayUT(2023, 8, 13, 11, 15, 24), 5);
        row("Venus superior conjunction 2024", kParis, 2024, 6,
            "Venus is in conjunction superior with the Sun", 0, julianDayUT(2024, 6, 4, 15, 33, 18), 5);
        row("Mars behind the Sun 2023", kParis, 2023, 11, "Mars are in conjunction  with the Sun.", 4,
            julianDayUT(2023, 11, 18, 5, 41, 24), 5);
        row("Mercury inferior conjunction 2024", kParis, 2024, 4,
            "Mercury are in conjunction inferior with the Sun.", 1, julianDayUT(2024, 4, 11, 23, 2, 46), 5);
        row("occultation of Mars from London, disappearance", kLondon, 2022, 12,
            "Moon occults Mars (beginning)", 10, julianDayUT(2022, 12, 8, 5, 0, 24), 3);
        row("occultation of Mars from London, reappearance", kLondon, 2022, 12, "Moon occults Mars (ending)",
            10, julianDayUT(2022, 12, 8, 5, 59, 32), 3);
        // Neptune behind the Moon seen from Paris, 2024 September 18, from 08:07:36 to 08:41:59 UT: the
        // whole occultation lies between two whole hours (reference of whole years, tests/info/data).
        row("occultation of Neptune between two whole hours, disappearance", kParis, 2024, 9,
            "Moon occults Neptune (beginning)", 10, julianDayUT(2024, 9, 18, 8, 7, 36), 2);
        row("occultation of Neptune between two whole hours, reappearance", kParis, 2024, 9,
            "Moon occults Neptune (ending)", 10, julianDayUT(2024, 9, 18, 8, 41, 59), 2);
        // The least separations of two slow planets and the greatest elongations are flat extremes: the
        // separation changes by 0.2 arcsecond in the hour around 18:21, the elongation by a few arcseconds
        // in the hours around its greatest value. Their day and value are the point.
        row("Jupiter-Saturn conjunction 2020", kParis, 2020, 12, "Jupiter and Saturn  are in conjunction", 5,
            julianDayUT(2020, 12, 21, 18, 21, 4), 30, 0.1, 0.05);
        row("Venus greatest eastern elongation 2023", kParis, 2023, 6, "greatest Venus elongation eastern", 2,
            julianDayUT(2023, 6, 4, 11, 47, 29), 120, 45.4, 0.1);
        row("Venus greatest western elongation 2023", kParis, 2023, 10, "greatest Venus elongation western",
            2, julianDayUT(2023, 10, 23, 23, 54, 7), 120, 46.4, 0.1);
    }

    void publishedInstants()
    {
        QFETCH(double, latitude);
        QFETCH(double, eastLongitude);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, message);
        QFETCH(int, body);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        QFETCH(double, degrees);
        QFETCH(double, degreesTolerance);

        auto sky = layerAt({latitude, eastLongitude});
        const QString text = monthList(*sky, year, month);
        std::vector<EventLine> found;
        for (const EventLine &line : taggedLines(text))
            if (line.message.contains(message))
                found.push_back(line);
        QVERIFY2(found.size() == 1,
                 qPrintable(
                     QStringLiteral("%1 line(s) with \"%2\" in:\n%3").arg(found.size()).arg(message, text)));
        QCOMPARE(found[0].body, body);
        QCOMPARE_NEAR((found[0].julianDay - expected) * 1440.0, 0.0, tolerance);
        if (degrees >= 0.0)
            QCOMPARE_NEAR(degreesOf(found[0].message), degrees, degreesTolerance);
    }

    // Every event of 2024, 2025 and 2026 seen from Paris, month by month in universal time, against
    // the independent reference: each reference event is listed once, within its tolerance, and no
    // line is listed that the reference does not hold. Events on either side of a month's edge are
    // in exactly one month.
    void wholeYearsAtParis()
    {
        const std::vector<ReferenceEvent> reference = referenceEvents(
            QStringLiteral(ORVALON3_SOURCE_DIR "/tests/info/data/events_paris_2024_2026.txt"));
        QVERIFY(reference.size() > 500);
        auto sky = layerAt(kParis);
        std::vector<ListedLine> listed;
        for (int year = 2024; year <= 2026; ++year)
            for (int month = 1; month <= 12; ++month)
                for (const ListedLine &line : listedLines(monthList(*sky, year, month)))
                    listed.push_back(line);

        // A conjunction stated within 0.05 degrees of a limit may fall on either side of it.
        const auto nearLimit = [](double degrees) {
            return std::fabs(degrees - 10.0) < 0.05 || std::fabs(degrees - 0.25) < 0.01;
        };
        std::vector<int> used(listed.size(), 0);
        QStringList faults;
        double worst = 0.0; // minutes, over the events held to 2 minutes
        for (const ReferenceEvent &event : reference) {
            std::vector<std::size_t> found;
            for (std::size_t k = 0; k < listed.size(); ++k) {
                const EventLine &line = listed[k].line;
                if (line.body == event.body && line.message.contains(event.text) &&
                    std::fabs(line.julianDay - event.julianDay) * 1440.0 <= event.minutes)
                    found.push_back(k);
            }
            const QString what =
                QStringLiteral("%1 at JD %2").arg(event.text).arg(event.julianDay, 0, 'f', 5);
            if (found.size() != 1) {
                if (!(found.empty() && event.degrees >= 0 && nearLimit(event.degrees)))
                    faults << QStringLiteral("%1: listed %2 times").arg(what).arg(found.size());
                for (const std::size_t k : found)
                    ++used[k];
                continue;
            }
            const ListedLine &line = listed[found[0]];
            ++used[found[0]];
            if (event.minutes <= 2.0)
                worst = std::max(worst, std::fabs(line.line.julianDay - event.julianDay) * 1440.0);
            if (event.degrees >= 0.0 && std::fabs(degreesOf(line.line.message) - event.degrees) > 0.06)
                faults << QStringLiteral("%1: %2 degrees, reference %3")
                              .arg(what)
                              .arg(degreesOf(line.line.message))
                              .arg(event.degrees);
            if (event.visible != QLatin1String("-") &&
                line.notVisibleAfter != (event.visible == QLatin1String("0")))
                faults << QStringLiteral("%1: visibility note %2").arg(what).arg(line.notVisibleAfter);
        }
        for (std::size_t k = 0; k < listed.size(); ++k)
            if (used[k] == 0 && !nearLimit(degreesOf(listed[k].line.message)))
                faults << QStringLiteral("not in the reference: JD %1 %2")
                              .arg(listed[k].line.julianDay, 0, 'f', 5)
                              .arg(listed[k].line.message);
        for (const QString &fault : faults)
            qWarning("%s", qPrintable(fault));
        qInfo("%zu reference events, %zu lines listed; worst difference of the events held to 2 minutes: "
              "%.2f minutes",
              reference.size(), listed.size(), worst);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    void monthEdges_data()
    {
        // Events in the last or first hour of a month, from the reference of whole years at Paris
        // (tests/info/data): each is listed in its own month, at its minute, and not in the other.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month"); // the event's month; the other one is the next or the previous
        QTest::addColumn<int>("otherMonth");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("body");
        QTest::addColumn<double>("expected");
        QTest::newRow("Mercury's inferior conjunction at 23:41 on 31 July 2025")
            << 2025 << 7 << 8 << "Mercury are in conjunction inferior with the Sun." << 1
            << julianDayUT(2025, 7, 31, 23, 41, 4);
        QTest::newRow("first quarter at 23:54 on 29 September 2025, a day before the month's end")
            << 2025 << 9 << 10 << "First quarter of Moon." << 10 << julianDayUT(2025, 9, 29, 23, 53, 45);
        QTest::newRow("full Moon at 23:57 on 29 June 2026")
            << 2026 << 6 << 7 << "Full Moon." << 10 << julianDayUT(2026, 6, 29, 23, 56, 36);
        QTest::newRow("new Moon at 00:45 on 28 February 2025, the last day")
            << 2025 << 2 << 3 << "New Moon." << 10 << julianDayUT(2025, 2, 28, 0, 44, 46);
    }

    void monthEdges()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, otherMonth);
        QFETCH(QString, message);
        QFETCH(int, body);
        QFETCH(double, expected);
        auto sky = layerAt(kParis);
        std::vector<EventLine> found;
        for (const EventLine &line : taggedLines(monthList(*sky, year, month)))
            if (line.message.contains(message) && line.body == body &&
                std::fabs(line.julianDay - expected) < 1.0)
                found.push_back(line);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE_NEAR((found[0].julianDay - expected) * 1440.0, 0.0, 2.0);
        for (const EventLine &line : taggedLines(monthList(*sky, year, otherMonth)))
            QVERIFY2(!(line.message.contains(message) && std::fabs(line.julianDay - expected) < 1.0),
                     qPrintable(line.message));
    }

    void eclipseKinds_data()
    {
        // Kinds and greatest phases: NASA's eclipse catalogues (Espenak & Meeus) for the kinds, the
        // instants and separations from the reference of tools/reference/events_references.py:
        //   years 2024 2026 (Paris), and for Burgos, on the path of totality:
        //   eclipse 42.3439 -3.6969 2026/8/12 -> 2026/8/12 18:29:13 0.0015 Full magnitude 1.015
        //   eclipse 48.8566 2.3522 2026/8/12  -> 2026/8/12 18:17:16 0.0451 Partial magnitude 0.932
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("eastLongitude");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("expected"); // Julian day UT
        QTest::addColumn<double>("degrees");
        QTest::newRow("penumbral lunar eclipse 2024-03-25")
            << kParis.latitude << kParis.eastLongitude << 2024 << 3 << "Penumbral lunar eclipse"
            << julianDayUT(2024, 3, 25, 7, 12, 48) << 0.956;
        QTest::newRow("partial lunar eclipse 2024-09-18")
            << kParis.latitude << kParis.eastLongitude << 2024 << 9 << "Partial lunar eclipse"
            << julianDayUT(2024, 9, 18, 2, 44, 12) << 1.001;
        QTest::newRow("total lunar eclipse 2025-03-14")
            << kParis.latitude << kParis.eastLongitude << 2025 << 3 << "Full lunar eclipse"
            << julianDayUT(2025, 3, 14, 6, 58, 43) << 0.317;
        QTest::newRow("solar eclipse 2026-08-12 at Paris, magnitude 0.93")
            << kParis.latitude << kParis.eastLongitude << 2026 << 8 << "Partial solar eclipse"
            << julianDayUT(2026, 8, 12, 18, 17, 16) << 0.0451;
        QTest::newRow("solar eclipse 2026-08-12 at Burgos, on the path of totality")
            << kBurgos.latitude << kBurgos.eastLongitude << 2026 << 8 << "Full solar eclipse"
            << julianDayUT(2026, 8, 12, 18, 29, 13) << 0.0015;
    }

    void eclipseKinds()
    {
        QFETCH(double, latitude);
        QFETCH(double, eastLongitude);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, kind);
        QFETCH(double, expected);
        QFETCH(double, degrees);
        auto sky = layerAt({latitude, eastLongitude});
        const QString text = monthList(*sky, year, month);
        // Any kind of the same body's eclipse on that day.
        const QRegularExpression anyKind(
            QStringLiteral("(Full|Partial|Penumbral|Annular) %1").arg(kind.section(QLatin1Char(' '), 1)));
        std::vector<EventLine> found;
        for (const EventLine &line : taggedLines(text))
            if (line.message.contains(anyKind) && std::fabs(line.julianDay - expected) < 1.0)
                found.push_back(line);
        QVERIFY2(found.size() == 1, qPrintable(text));
        QVERIFY2(found[0].message.contains(kind), qPrintable(found[0].message));
        QCOMPARE_NEAR((found[0].julianDay - expected) * 1440.0, 0.0, 2.0);
        if (degrees >= 0.0)
            QCOMPARE_NEAR(degreesOf(found[0].message), degrees, 0.01);
    }

    // The phase angle of the Moon (0 at full Moon) is its apparent longitude less the Sun's, less 180
    // degrees: annual aberration displaces the Sun, not the antisolar direction.
    void moonPhaseAngleMatchesApparentLongitudes()
    {
        auto sky = layerAt(kParis);
        // Four dates of 2024 and 2025, in the layer's UT clock (time zone 0).
        for (const auto &[year, month, day, hour] : {std::tuple{2024, 1, 25, 12}, std::tuple{2024, 3, 25, 7},
                                                     std::tuple{2024, 7, 9, 19}, std::tuple{2025, 4, 7, 2}}) {
            sky->Annee = year;
            sky->Mois = month;
            sky->Jour = day;
            sky->Heure = hour;
            sky->Minute = sky->Seconde = 0.0;
            sky->CalculTemps();
            sky->CalculPlanetesEtSatellites(true, -1, TYPE_BODY, true, QMatrix4x4(), 1);
            double expected =
                (sky->Planete[BodyMoon].LongitudeEcliptique - sky->Planete[BodySun].LongitudeEcliptique) *
                    units::RadiansToDegrees -
                180.0;
            expected = std::fmod(expected + 720.0, 360.0);
            double difference = sky->Planete[BodyMoon].DifferenceLongitude - expected;
            difference -= 360.0 * std::round(difference / 360.0);
            QCOMPARE_NEAR(difference * 3600.0, 0.0, 1.0);
        }
    }

    // A month without an event of a kind lists none of that kind.
    void monthWithoutKind_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("no solar eclipse, Dallas, May 2024") << 2024 << 5 << "solar eclipse";
        QTest::newRow("no lunar eclipse, January 2024") << 2024 << 1 << "lunar eclipse";
        QTest::newRow("no equinox or solstice, February 2024") << 2024 << 2 << "equinox|solstice";
        QTest::newRow("no opposition, March 2024") << 2024 << 3 << "opposition";
        QTest::newRow("no full Moon, February 2018") << 2018 << 2 << "Full Moon";
        QTest::newRow("no greatest elongation of Venus, July 2024") << 2024 << 7 << "greatest Venus";
        QTest::newRow("no 1 AU crossing, January 2024") << 2024 << 1 << "exactly 1 AU";
        QTest::newRow("no aphelion, January 2024") << 2024 << 1 << "farthest";
    }

    void monthWithoutKind()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, pattern);
        auto sky = layerAt(kDallas);
        const QString text = monthList(*sky, year, month);
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(QRegularExpression(pattern)), qPrintable(text));
    }

    void closePassOfTheMoonIsNoConjunction()
    {
        // Seen from London the Moon covered Mars on 2022 December 8 from 05:00 to 06:00 UT. The pair's
        // conjunction is the least separation seen from the Earth's centre, at 04:14, where London saw
        // them 0.6 degrees apart; a pass of 0.25 degrees or less is an occultation and gets no
        // conjunction line.
        auto sky = layerAt(kLondon);
        const QString text = monthList(*sky, 2022, 12);
        const double start = julianDayUT(2022, 12, 8, 0, 0, 0);
        for (const EventLine &line : taggedLines(text))
            if (line.julianDay >= start && line.julianDay < start + 1.0 &&
                line.message.contains(QLatin1String("Mars and Moon")))
                QVERIFY2(degreesOf(line.message) > 0.25, qPrintable(line.message));
        QVERIFY(text.contains(QLatin1String("Moon occults Mars (beginning)")));
        QVERIFY(text.contains(QLatin1String("Moon occults Mars (ending)")));
    }

    void eclipseVisibility_data()
    {
        // The total lunar eclipse of 2025 March 14 (penumbra from 03:57 to 10:00 UT, greatest at 06:59
        // UT) was seen from the Americas; at Paris the Moon set at sunrise, a little before the greatest
        // phase but after the partial phase began: visible; at Delhi (UT+5:30) the Moon stayed below the
        // horizon from the beginning to the end: not visible.
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("eastLongitude");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Dallas") << kDallas.latitude << kDallas.eastLongitude << true;
        QTest::newRow("Paris, setting during the eclipse") << kParis.latitude << kParis.eastLongitude << true;
        QTest::newRow("Delhi") << kDelhi.latitude << kDelhi.eastLongitude << false;
    }

    void eclipseVisibility()
    {
        QFETCH(double, latitude);
        QFETCH(double, eastLongitude);
        QFETCH(bool, visible);
        auto sky = layerAt({latitude, eastLongitude});
        const QStringList pieces = monthList(*sky, 2025, 3).split(QStringLiteral("<br>"));
        qsizetype at = -1;
        for (qsizetype k = 0; k < pieces.size(); ++k)
            if (pieces[k].contains(QLatin1String("Full lunar eclipse")))
                at = k;
        QVERIFY(at >= 0 && at + 1 < pieces.size());
        const bool notVisibleLine = pieces[at + 1].startsWith(QLatin1String("<JJ=")) &&
                                    pieces[at + 1].endsWith(QLatin1String(
                                        "(This event will not be visible from the observation site.)"));
        QCOMPARE(notVisibleLine, !visible);
    }

    void russianForms()
    {
        // Interface language 5: the conjunction line begins with the conjunction words and uses the
        // second forms of the names; day headers take the short weekdays (2020 December 21: a Monday).
        auto sky = layerAt(kParis);
        events::EventsListOptions options;
        options.universalTime = true;
        options.language = 5;
        const QString text = events::BuildEventsList(*sky, options, 2020, 12, 1, false, false);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral(
                     "Planet=5>18h [0-5][0-9]m +are in conjunction Jupiter_alt and Saturn_alt"))),
                 qPrintable(text));
        QVERIFY(text.contains(QLatin1String("Mo 21 december 2020<date><br>")));
        QVERIFY(!text.contains(QLatin1String("Monday")));
    }

    void earthSunExtremes_data()
    {
        // Published almanac values 2024: perihelion January 3 at about 00:39 UT, 147 100 632 km;
        // aphelion July 5 at about 05:06 UT, 152 100 527 km. The distance is flat there: the day and
        // the distance are the point.
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("km");
        QTest::newRow("perihelion 2024")
            << 1 << "nearest of the Sun" << julianDayUT(2024, 1, 3, 0, 39, 0) << 147100632.0;
        QTest::newRow("aphelion 2024")
            << 7 << "farthest of the Sun" << julianDayUT(2024, 7, 5, 5, 6, 0) << 152100527.0;
    }

    void earthSunExtremes()
    {
        QFETCH(int, month);
        QFETCH(QString, message);
        QFETCH(double, expected);
        QFETCH(double, km);
        auto sky = layerAt(kParis);
        const QString text = monthList(*sky, 2024, month);
        std::vector<EventLine> found;
        for (const EventLine &line : taggedLines(text))
            if (line.message.contains(message))
                found.push_back(line);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE_NEAR((found[0].julianDay - expected) * 24.0, 0.0, 12.0);
        static const QRegularExpression distance(QStringLiteral("\\(\\s*([0-9.]+) km\\)"));
        QCOMPARE_NEAR(distance.match(found[0].message).captured(1).toDouble(), km, 20000.0);
    }

    void layerStateComesBack()
    {
        auto sky = layerAt(kParis, 1.0);
        const double before[] = {sky->Annee,  sky->Mois,    sky->Jour,          sky->Heure,
                                 sky->Minute, sky->Seconde, sky->FuseauHoraire, sky->Pression};
        const double jd = sky->JourJulien;
        const double moonRa = sky->Planete[BodyMoon].AscensionDroite;
        monthList(*sky, 2024, 3);
        const double after[] = {sky->Annee,  sky->Mois,    sky->Jour,          sky->Heure,
                                sky->Minute, sky->Seconde, sky->FuseauHoraire, sky->Pression};
        for (std::size_t i = 0; i < std::size(before); ++i)
            QCOMPARE(after[i], before[i]);
        QCOMPARE(sky->JourJulien, jd);
        QCOMPARE(sky->Planete[BodyMoon].AscensionDroite, moonRa);
    }

    void localClockAndHeaders()
    {
        // Paris in local time (UTC+1): the March 2024 full Moon at 07:00 UT is listed at 08:00 under
        // its local day; day headers name weekday, day, month and year.
        auto sky = layerAt(kParis, 1.0);
        events::EventsListOptions options;
        events::EventsList list;
        const QString text = list.Build(*sky, options, 2024, 3, 1, false, false);
        QVERIFY(text.contains(QLatin1String("Monday 25 march 2024<date><br>")));
        const int header = text.indexOf(QLatin1String("Monday 25 march 2024<date><br>"));
        const int next = text.indexOf(QLatin1String("<date>"), header + 30);
        const QString day = text.mid(header, next < 0 ? -1 : next - header);
        QVERIFY2(day.contains(QRegularExpression(QStringLiteral("Planet=10>0[78]h 0[0-3]m  Full Moon"))),
                 qPrintable(day));
        // Every day with lines has its header, a day without any has none; March 2024 has 31 days.
        int headers = 0;
        for (int d = 1; d <= 31; ++d) {
            const bool listed =
                text.contains(QRegularExpression(QStringLiteral(" %1 march 2024<date><br>").arg(d)));
            QCOMPARE(listed, !list.DayEventTexts()[std::size_t(d)].isEmpty());
            headers += listed ? 1 : 0;
        }
        QCOMPARE(text.count(QLatin1String("<date>")), headers);
        QVERIFY(text.startsWith(QLatin1String("Friday 1 march 2024<date><br>")) ||
                list.DayEventTexts()[1].isEmpty());
    }

    void calendarNotesInTheList()
    {
        auto sky = layerAt(kParis);
        const QString december = monthList(*sky, 2024, 12);
        for (const auto &[header, note] :
             {std::pair{"Thursday 12 december 2024<date><br>", "Sigma Hydrids"},
              std::pair{"Saturday 14 december 2024<date><br>", "Geminids"},
              std::pair{"Wednesday 18 december 2024<date><br>", "enters in the Archer"}}) {
            const int at = december.indexOf(QLatin1String(header));
            QVERIFY2(at >= 0, header);
            int next = december.indexOf(QLatin1String("<date>"), at + int(qstrlen(header)));
            if (next < 0)
                next = december.size();
            // The note closes its day, after the day's event lines, without a tag.
            const QString day = december.mid(at, next - at);
            QStringList pieces = day.split(QStringLiteral("<br>"), Qt::SkipEmptyParts);
            if (next < december.size())
                pieces.removeLast(); // the next day's header
            QVERIFY2(pieces.last().contains(QLatin1String(note)), qPrintable(day));
            QVERIFY(!pieces.last().contains(QLatin1String("<JJ=")));
        }

        // Single-day mode for 13 December reports the 13th and the 14th, each followed by "<br>".
        events::EventsListOptions options;
        options.universalTime = true;
        const QString twoDays = events::BuildEventsList(*sky, options, 2024, 12, 13, true, false);
        QVERIFY2(
            twoDays.contains(QLatin1String("Geminids meteor shower, from 4th to 17th december.<br><br>")),
            qPrintable(twoDays));
        QVERIFY(twoDays.contains(QLatin1String("Saturday 14 december 2024<date><br>")));
        QVERIFY(!twoDays.contains(QLatin1String("12 december")));
        QVERIFY(!twoDays.contains(QLatin1String("15 december")));

        // Day-only mode for 3 January: the day's lines with the Quadrantids, no header.
        const QString dayOnly = events::BuildEventsList(*sky, options, 2024, 1, 3, true, true);
        QVERIFY2(dayOnly.endsWith(
                     QLatin1String("Maximum of Quadrantids meteor shower, from 1th to 5th january.<br><br>")),
                 qPrintable(dayOnly));
        QVERIFY(!dayOnly.contains(QLatin1String("<date>")));
    }

    void singleDayFindsSeason()
    {
        // A single day in the middle of a month starts from primed trackers as the month does: the
        // March equinox of 2024 (03:06 UT on the 20th) is found from the 19th.
        auto sky = layerAt(kParis);
        events::EventsListOptions options;
        options.universalTime = true;
        const QString text = events::BuildEventsList(*sky, options, 2024, 3, 19, true, false);
        std::vector<EventLine> found;
        for (const EventLine &line : taggedLines(text))
            if (line.message.contains(QLatin1String("Spring equinox")))
                found.push_back(line);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE_NEAR((found[0].julianDay - julianDayUT(2024, 3, 20, 3, 6, 0)) * 1440.0, 0.0, 3.0);
    }

    // The search of the home box runs on the thread pool with a layer of its own made from the
    // settings of the caller's layer, while the GUI thread goes on computing: both give the texts they
    // give alone, and the pooled one has the published instant. References: US Naval Observatory,
    // "Phases of the Moon" and "Earth's Seasons" 2024 (UT).
    void searchOnThePoolBesideTheGuiThread_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("eastLongitude");
        QTest::addColumn<double>("timeZone");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("published");
        const auto row = [](const char *name, const Place &place, double timeZone, int year, int month,
                            int day, const char *message, double published) {
            QTest::newRow(name) << place.latitude << place.eastLongitude << timeZone << year << month << day
                                << QString::fromLatin1(message) << published;
        };
        row("full Moon 2024-01-25 17:54 UT, Paris", kParis, 1.0, 2024, 1, 25, "Full Moon",
            julianDayUT(2024, 1, 25, 17, 54, 0));
        row("new Moon 2024-04-08 18:21 UT, Dallas", kDallas, -5.0, 2024, 4, 8, "New Moon",
            julianDayUT(2024, 4, 8, 18, 21, 0));
        row("March equinox 2024-03-20 03:06 UT, Delhi", kDelhi, 5.5, 2024, 3, 20, "Spring equinox",
            julianDayUT(2024, 3, 20, 3, 6, 0));
    }

    void searchOnThePoolBesideTheGuiThread()
    {
        QFETCH(double, latitude);
        QFETCH(double, eastLongitude);
        QFETCH(double, timeZone);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, message);
        QFETCH(double, published);
        auto sky = layerAt({latitude, eastLongitude}, timeZone);
        events::EventsListOptions options;
        const QString inPlace = events::BuildEventsList(*sky, options, year, month, day, true, false);
        auto other = layerAt(kLondon);
        const QString otherAlone = events::BuildEventsList(*other, options, 2022, 12, 8, true, false);
        QVERIFY(otherAlone.contains(QLatin1String("Moon occults Mars (beginning)")));

        QFuture<QString> pooled = events::StartEventsSearch(*sky, options, year, month, day, true, false);
        // The GUI thread's own searches while the pooled one runs.
        int rounds = 0;
        do {
            QCOMPARE(events::BuildEventsList(*other, options, 2022, 12, 8, true, false), otherAlone);
            ++rounds;
        } while (!pooled.isFinished());
        QVERIFY(rounds >= 1);

        const QString text = pooled.result();
        QCOMPARE(text, inPlace);
        std::vector<EventLine> found;
        for (const EventLine &line : taggedLines(text))
            if (line.message.contains(message))
                found.push_back(line);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE_NEAR((found[0].julianDay - published) * 1440.0, 0.0, 3.0);
    }

    void monthLengths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("February of a leap year") << 2024 << 2 << 29;
        QTest::newRow("February") << 2023 << 2 << 28;
        QTest::newRow("February 2100") << 2100 << 2 << 28;
        QTest::newRow("April") << 2024 << 4 << 30;
        QTest::newRow("December") << 2024 << 12 << 31;
    }

    void monthLengths()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        CalculsAstronomiques sky;
        sky.FuseauHoraire = 5.5;
        QCOMPARE(events::DaysInMonth(sky, year, month), days);
    }

    void hourGrid_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("row"); // -1: nothing marked
        QTest::addColumn<int>("flag");
        QTest::newRow("hour 1") << 5 << 1 << 5 << 0;
        QTest::newRow("hour 23") << 5 << 23 << 5 << 22;
        QTest::newRow("midnight: last hour of the day before") << 5 << 0 << 4 << 23;
        QTest::newRow("hour 24") << 5 << 24 << 5 << 23;
        QTest::newRow("hour 25") << 5 << 25 << 6 << 0;
        QTest::newRow("hour -1") << 5 << -1 << 4 << 22;
        QTest::newRow("hour -2") << 5 << -2 << 4 << 21;
        QTest::newRow("warm-up day 0, hour 3") << 0 << 3 << 0 << 2;
        QTest::newRow("day 0, midnight: refused") << 0 << 0 << -1 << -1;
        QTest::newRow("day 0, hour 24") << 0 << 24 << 0 << 23;
        QTest::newRow("day 1, hour -1: the warm-up day") << 1 << -1 << 0 << 22;
        QTest::newRow("day 0, hour -1: refused") << 0 << -1 << -1 << -1;
        QTest::newRow("day 219, hour 25: refused") << 219 << 25 << -1 << -1;
        QTest::newRow("hour 26: refused") << 5 << 26 << -1 << -1;
        QTest::newRow("day 220, hour 5: refused") << 220 << 5 << -1 << -1;
    }

    void hourGrid()
    {
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, row);
        QFETCH(int, flag);
        events::EventHourGrid grid;
        grid.Clear();
        grid.MarkEventHour(day, hour);
        int marked = 0;
        for (int d = 0; d < events::kDayCount; ++d)
            for (int h = 0; h < 24; ++h)
                if (grid.IsMarked(d, h)) {
                    ++marked;
                    QCOMPARE(d, row);
                    QCOMPARE(h, flag);
                }
        QCOMPARE(marked, row < 0 ? 0 : 1);
    }

    void fixedDateNotes()
    {
        std::set<std::pair<int, int>> dates;
        for (const events::FixedDateNote &note : events::FixedDateNotes) {
            QVERIFY(note.month >= 1 && note.month <= 12 && note.day >= 1 && note.day <= 31);
            QVERIFY2(dates.insert({note.month, note.day}).second, note.line);
            QVERIFY(QByteArray(note.line).endsWith("<br>"));
        }
        QCOMPARE(dates.size(), std::size_t(36));
        QCOMPARE(events::FixedDateNoteText(1, 3),
                 QStringLiteral("Maximum of Quadrantids meteor shower, from 1th to 5th january.<br>"));
        QCOMPARE(events::FixedDateNoteText(9, 8),
                 QStringLiteral("Maximum of Delta Aurigids meteor shower, from 10th to 18th october.<br>"));
        QCOMPARE(
            events::FixedDateNoteText(2, 14),
            QStringLiteral("From mid-February to early March, zodiacal light is possible in the evening, at "
                           "sunset.<br>"));
        QCOMPARE(events::FixedDateNoteText(12, 18),
                 QStringLiteral("The Sun enters in the Archer constellation.<br>"));
        QVERIFY(events::FixedDateNoteText(1, 1).isEmpty());
        QVERIFY(events::FixedDateNoteText(11, 30).isEmpty());
        for (int month = 1; month <= 12; ++month)
            QVERIFY(events::FixedDateNoteText(month, 1).isEmpty());
    }

    // Paris searched from a layer whose offset is December's (UT+1): each Moon phase is given in the
    // zone's offset at its instant, on both sides of the change to summer time. References: PyEphem
    // 4.1.4 (Debian's python3-ephem), ephem.next_new_moon, next_first_quarter_moon, next_full_moon and
    // next_last_quarter_moon from the 1st of the month, UT; Paris's clock from the zone database with
    // summer time, UT+1 without it.
    void zoneClockAcrossSummerTime_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("summerTime");
        QTest::addColumn<QStringList>("phasesUT"); // "d hh:mm:ss" of new, first quarter, full, last quarter
        const QStringList march = {"8 09:29:24", "15 16:25:07", "22 10:43:43", "30 00:53:51"};
        QTest::newRow("March 2027, the change on the 28th") << 3 << true << march;
        QTest::newRow("March 2027, standard time only") << 3 << false << march;
        QTest::newRow("July 2027") << 7 << true
                                   << QStringList{"4 03:01:59", "10 18:38:56", "18 15:44:49", "26 16:54:49"};
    }
    void zoneClockAcrossSummerTime()
    {
        QFETCH(int, month);
        QFETCH(bool, summerTime);
        QFETCH(QStringList, phasesUT);
        auto sky = layerAt(kParis, 1.0);
        events::EventsListOptions options;
        options.timeZoneId = "Europe/Paris";
        options.daylightSaving = summerTime;
        const QString text = events::BuildEventsList(*sky, options, 2027, month, 1, false, false);
        const char *const phases[] = {"New Moon.", "First quarter of Moon.", "Full Moon.",
                                      "Last quarter of Moon."};
        const QTimeZone paris("Europe/Paris");
        static const QRegularExpression header(QStringLiteral("^\\S+ (\\d+) \\S+ 2027<date>$"));
        static const QRegularExpression line(
            QStringLiteral("^<JJ=[0-9.]+ Planet=10>(\\d\\d)h (\\d\\d)m\\s+(.*)$"));
        for (std::size_t k = 0; k < std::size(phases); ++k) {
            const QDateTime ut(QDate(2027, month, phasesUT[int(k)].section(' ', 0, 0).toInt()),
                               QTime::fromString(phasesUT[int(k)].section(' ', 1, 1), "hh:mm:ss"), Qt::UTC);
            const QDateTime local = summerTime ? ut.toTimeZone(paris) : ut.toOffsetFromUtc(3600);
            const int reference = int(std::lround(local.time().msecsSinceStartOfDay() / 60000.0));
            int day = 0;
            QString found;
            for (const QString &piece : text.split(QStringLiteral("<br>"))) {
                const QRegularExpressionMatch h = header.match(piece);
                if (h.hasMatch())
                    day = h.captured(1).toInt();
                const QRegularExpressionMatch m = line.match(piece);
                if (m.hasMatch() && m.captured(3) == QLatin1String(phases[k]))
                    found = QStringLiteral("%1 %2:%3").arg(day).arg(m.captured(1), m.captured(2));
            }
            QVERIFY2(!found.isEmpty(), qPrintable(QLatin1String(phases[k]) + "\n" + text));
            const int shown =
                found.section(' ', 1, 1).section(':', 0, 0).toInt() * 60 + found.section(':', 1, 1).toInt();
            QVERIFY2(found.section(' ', 0, 0).toInt() == local.date().day() &&
                         std::abs(shown - reference) <= 2,
                     qPrintable(QStringLiteral("%1 listed on the %2, the clock reads %3")
                                    .arg(QLatin1String(phases[k]), found, local.toString("d hh:mm:ss"))));
        }
        // The layer's offset is the one it had before the search.
        QCOMPARE(sky->FuseauHoraire, 1.0);
    }
};

QTEST_GUILESS_MAIN(TestEventsList)
#include "test_events_list.moc"
