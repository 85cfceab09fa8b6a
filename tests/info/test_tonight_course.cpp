// The "Tonight" text and course, the rise/transit/set rows and the Galilean
// moon series, on a computation layer placed by the test.
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "info/GalileanSeries.h"
#include "info/TonightCourse.h"

#include <QMatrix4x4>
#include <QtTest>

#include <memory>

using namespace tonight;

namespace
{

// Layer at a place (degrees, east positive) and a civil date in UT, positions computed.
std::unique_ptr<CalculsAstronomiques> layerAt(double latitude, double eastLongitude, int year, int month,
                                              int day)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->InitialiserElementsOrbitaux();
    c->LatitudeObservateur = latitude * units::DegreesToRadians;
    c->LongitudeObservateur = -eastLongitude * units::DegreesToRadians;
    c->SinLatitude = std::sin(c->LatitudeObservateur);
    c->CosLatitude = std::cos(c->LatitudeObservateur);
    c->Temperature = 10.0;
    c->Pression = 1013.0;
    c->FuseauHoraire = 0.0;
    c->Annee = year;
    c->Mois = month;
    c->Jour = day;
    c->Heure = 21;
    c->Minute = 34;
    c->Seconde = 12;
    c->CalculTemps();
    c->CalculPositions(true, 0, -1, TYPE_BODY, false, QMatrix4x4(), 0);
    return c;
}

// Minutes of the day of a "12h 25m" text; -1 for anything else.
int minutesOf(const QString &text)
{
    const QRegularExpression form(QStringLiteral("^(\\d\\d)h (\\d\\d)m$"));
    const QRegularExpressionMatch m = form.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

TonightOptions optionsAt(const QDateTime &now, const QString &today, const QString &tomorrow)
{
    TonightOptions o;
    o.now = now;
    o.computePositions = [](CalculsAstronomiques &sky) {
        sky.CalculPositions(true, 0, -1, TYPE_BODY, false, QMatrix4x4(), 0);
    };
    o.eventsOfDay = [now, today, tomorrow](CalculsAstronomiques &, int, int, int day) {
        return day == now.date().day() ? today : tomorrow;
    };
    return o;
}

} // namespace

class TonightCourseTest : public QObject
{
    Q_OBJECT

  private slots:
    void moonPhaseSentences_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("moonlight");
        QTest::newRow("0.1 new") << 0.1 << "New Moon." << false;
        QTest::newRow("-0.1 waning crescent") << -0.1 << "Waning crescent." << false;
        QTest::newRow("0.3 waxing crescent") << 0.3 << "Waxing crescent." << false;
        QTest::newRow("0.5 first quarter") << 0.5 << "First quarter of Moon." << false;
        QTest::newRow("-0.5 last quarter") << -0.5 << "Last quarter of Moon." << false;
        QTest::newRow("0.75 gibbous, no moonlight") << 0.75 << "Waxing gibbous." << false;
        QTest::newRow("0.9 waxing gibbous") << 0.9 << "Waxing gibbous." << true;
        QTest::newRow("-0.9 full") << -0.9 << "Full Moon." << true;
        QTest::newRow("-0.8 waning gibbous") << -0.8 << "Waning gibbous." << true;
        QTest::newRow("1.0 full") << 1.0 << "Full Moon." << true;
    }
    void moonPhaseSentences()
    {
        QFETCH(double, phase);
        QFETCH(QString, sentence);
        QFETCH(bool, moonlight);
        QCOMPARE(MoonPhaseSentence(phase), QStringLiteral("The Moon Phase is : ") + sentence);
        QCOMPARE(MoonLightsTheSky(phase), moonlight);
    }

    // Waxing while the Moon is less than half a turn east of the Sun.
    void phaseSign()
    {
        const double sun = 1.0;
        QCOMPARE(SignedMoonPhase(0.3f, sun, sun + 0.5), double(0.3f));
        QCOMPARE(SignedMoonPhase(0.3f, sun, sun - 0.5), -double(0.3f));
        QCOMPARE(SignedMoonPhase(0.3f, 6.0, 0.2), double(0.3f)); // across the equinox
    }

    // Token lines become steps at their instant; plain lines and "After midnight:" keep the instant
    // and the body of the step before them.
    void eventSteps()
    {
        DefLessonStep working;
        working.mode = QStringLiteral("Planetarium");
        std::vector<DefLessonStep> course;
        QString result;
        const QString events = QStringLiteral("Monday 3 May 2021<date><br>"
                                              "<JJ=2459338.1234567890 Planet=5>Jupiter at quadrature.<br>"
                                              "Note of the day.<br>"
                                              "<JJ=2459338.5 Planet=12>Io something.<br>"
                                              "<JJ=0 Planet=2>Nothing.<br>"
                                              "<JJ=2459338.6 Moon=10>No body part.<br>"
                                              "<JJ=2459338.7>No space.<br>"
                                              "<JJ=2459338.8 Planet=x>Not a number gives the Sun.<br>");
        AppendEventSteps(events, working, course, result);
        QCOMPARE(int(course.size()), 4);
        QCOMPARE(course[0].text_en, QStringLiteral("Monday 3 May 2021<date>"));
        QCOMPARE(course[1].JJ, QStringLiteral("2459338.1234567890"));
        QCOMPARE(course[1].follow, QStringLiteral("Jupiter"));
        QCOMPARE(course[1].text_fr, QStringLiteral("Jupiter at quadrature."));
        QCOMPARE(course[2].text_es, QStringLiteral("Note of the day."));
        QCOMPARE(course[2].JJ, course[1].JJ);
        QCOMPARE(course[2].follow, QStringLiteral("Jupiter"));
        QCOMPARE(course[3].follow, QStringLiteral("Sun"));
        for (const DefLessonStep &step : course) {
            QVERIFY(step.text_bg.isEmpty());
            QCOMPARE(step.realtime, QStringLiteral("False"));
            QCOMPARE(step.mode, QStringLiteral("Planetarium"));
        }
        QVERIFY(result.startsWith(QStringLiteral("Monday 3 May 2021<date>Jupiter at quadrature.Note")));
        QCOMPARE(CourseJulianDay(2459338.12346), QStringLiteral("2459338.1235"));
        QCOMPARE(CourseJulianDay(12.5), QStringLiteral("   12.5000"));
    }

    // Meeus, Astronomical Algorithms, 2nd ed., example 15.a: Venus at Boston (42 deg 20' N,
    // 71 deg 05' W) on 1988 March 20: rising 12h25m, transit 19h41m, setting 2h55m UT.
    void venusAtBoston()
    {
        auto sky = layerAt(42.3333, -71.0833, 1988, 3, 20);
        const double pressure = sky->Pression;
        const QStringList plain = RiseTransitSetRows(*sky, TonightOptions(), QDate(), true);
        QCOMPARE(plain.size(), 20);
        QCOMPARE_NEAR(minutesOf(plain[4]), 12 * 60 + 25, 3);
        QCOMPARE_NEAR(minutesOf(plain[5]), 2 * 60 + 55, 3);
        const QStringList rows = RiseTransitSetRows(*sky, TonightOptions(), QDate(), false);
        QCOMPARE(rows.size(), 10);
        const QRegularExpression transit(QStringLiteral("Transit: </td><td>(\\d\\dh \\d\\dm)  </td>"));
        const QRegularExpressionMatch m = transit.match(rows[2]);
        QVERIFY2(m.hasMatch(), qPrintable(rows[2]));
        QCOMPARE_NEAR(minutesOf(m.captured(1)), 19 * 60 + 41, 3);
        QVERIFY(rows[2].startsWith(QStringLiteral("<tr><td>Rise:</td><td>")));
        // The layer's own date, time and pressure are back.
        QCOMPARE(sky->Annee, 1988.0);
        QCOMPARE(sky->Jour, 20.0);
        QCOMPARE(sky->Heure, 21.0);
        QCOMPARE(sky->Minute, 34.0);
        QCOMPARE(sky->Pression, pressure);
    }

    // A date given to the rows replaces the layer's date only while they are computed; the finish
    // step runs once, after the restore.
    void rowsOfAnotherDate()
    {
        auto sky = layerAt(42.3333, -71.0833, 2000, 1, 1);
        int finished = 0;
        double dayAtFinish = 0.0;
        TonightOptions o;
        o.finish = [&](CalculsAstronomiques &s) {
            ++finished;
            dayAtFinish = s.JourJulien;
        };
        const QStringList plain = RiseTransitSetRows(*sky, o, QDate(1988, 3, 20), true);
        QCOMPARE_NEAR(minutesOf(plain[4]), 12 * 60 + 25, 3);
        QCOMPARE(finished, 1);
        QCOMPARE(sky->Annee, 2000.0);
        QCOMPARE_NEAR(dayAtFinish, 2451545.0 + (21 * 60 + 34 + 12 / 60.0) / 1440.0 - 0.5, 1e-6);
    }

    // Before 2020 Dec 21, 14:50 UT the text ends with the great conjunction note; Jupiter and Saturn
    // were about 0.10 deg apart (6.1' at 18h UT, the closest) that afternoon.
    void summaryBeforeTheConjunction()
    {
        auto sky = layerAt(48.8566, 2.3522, 2024, 5, 17);
        const QDateTime now(QDate(2020, 12, 21), QTime(14, 0));
        TonightOptions o = optionsAt(now, QString(), QStringLiteral("Later note.<br>"));
        std::vector<DefLessonStep> course(3);
        const QString text = BuildTonightSummary(*sky, o, course);
        QVERIFY(text.startsWith(QStringLiteral("Attention, this module is under development.")));
        QVERIFY(text.contains(QStringLiteral("Today, the sun rises at ")));
        QVERIFY(text.contains(QStringLiteral("After midnight:Later note.")));
        QVERIFY2(text.endsWith(QStringLiteral("currently separated by 0.10 degrees.")), qPrintable(text));
        QCOMPARE(int(course.size()), 6); // warning, Sun, Moon, after midnight, note, conjunction
        QCOMPARE(course[1].follow, QStringLiteral("Mercury"));
        QCOMPARE(course[1].field_of_view, QStringLiteral("0.6"));
        QCOMPARE(course[2].follow, QStringLiteral("Moon"));
        QCOMPARE(course[2].animationX, QStringLiteral("400.0"));
        QCOMPARE(course[3].follow, QStringLiteral("Moon"));
        QCOMPARE(course[5].follow, QStringLiteral("Jupiter"));
        // Sunrise in Paris on 2020 Dec 21 is at 8h42m CET, 7h42m UT (almanac, upper limb); the step starts
        // 0.02 day after it.
        const double sunrise = CalculsAstronomiques::DateVersJourJulien(21, 12, 2020, (7 * 60 + 42) / 1440.0);
        QCOMPARE_NEAR(course[1].JJ.toDouble(), sunrise + 0.02, 4.0 / 1440.0);
        QString sentences;
        for (const DefLessonStep &step : course)
            sentences += step.text_en;
        QCOMPARE(sentences, text);
        QCOMPARE(sky->Annee, 2024.0);
        QCOMPARE(sky->Pression, 1013.0);
    }

    void summaryAfterTheConjunction()
    {
        auto sky = layerAt(48.8566, 2.3522, 2024, 5, 17);
        TonightOptions o = optionsAt(QDateTime(QDate(2021, 5, 3), QTime(22, 0)), QStringLiteral("Note.<br>"),
                                     QStringLiteral("x<br>"));
        std::vector<DefLessonStep> course;
        const QString text = BuildTonightSummary(*sky, o, course);
        QVERIFY(!text.contains(QStringLiteral("great conjunction")));
        QVERIFY(!text.contains(QStringLiteral("After midnight:"))); // next day's text of 5 characters or less
        QCOMPARE(course.back().text_en, QStringLiteral("x"));
    }

    // Refraction would lift Jupiter and not its moons near the horizon: the series is free of it.
    void galileanSeries()
    {
        auto sky = layerAt(48.8566, 2.3522, 2024, 5, 17);
        const double before = sky->JourJulien;
        QList<double> io, europa, ganymede, callisto;
        int recomputed = 0;
        const auto recompute = [&](CalculsAstronomiques &) { ++recomputed; };
        galilean::GalileanMoonSeries(*sky, io, europa, ganymede, callisto, 5, 2459500.5, 0, recompute);
        galilean::GalileanMoonSeries(*sky, io, europa, ganymede, callisto, 6, 2459500.5, 24, recompute);
        QVERIFY(io.isEmpty() && callisto.isEmpty());
        QCOMPARE(recomputed, 2);

        io = {7.0};
        galilean::GalileanMoonSeries(*sky, io, europa, ganymede, callisto, 5, 2459500.5, 48, recompute);
        QCOMPARE(sky->JourJulien, before);
        QCOMPARE(sky->Pression, 1013.0);
        QCOMPARE(io.size(), 49);
        QCOMPARE(io.first(), 7.0);
        QCOMPARE(callisto.size(), 48);
        // Greatest elongations (Jupiter at 4.0 AU, 2021 Oct): Io about 2.3', Callisto about 10.5'.
        const double arcmin = units::DegreesToRadians / 60.0;
        bool ioEast = false, ioWest = false;
        for (int i = 1; i < io.size(); ++i) {
            QVERIFY2(std::abs(io[i]) < 3.0 * arcmin, qPrintable(QString::number(io[i] / arcmin)));
            ioEast |= io[i] < 0.0;
            ioWest |= io[i] > 0.0;
        }
        QVERIFY(ioEast && ioWest); // Io goes round in 42.5 hours
        double widest = 0.0;
        for (double v : callisto)
            widest = std::max(widest, std::abs(v));
        QVERIFY(widest < 11.0 * arcmin);
        QVERIFY(widest > 1.0 * arcmin);
        // An hour apart Io moves by less than 0.5' (17 km/s at 4 AU); the sign alone flips when it
        // passes Jupiter's right ascension north or south of the disc.
        for (int i = 2; i < io.size(); ++i)
            QVERIFY(std::abs(std::abs(io[i]) - std::abs(io[i - 1])) < 0.5 * arcmin);
    }
};

QTEST_GUILESS_MAIN(TonightCourseTest)
#include "test_tonight_course.moc"
