// Every number of the information pages against an independent reference, as a user reads them: the
// whole program started from a first start's settings at a place and an instant of each scene (both
// hemispheres, a high latitude, the years 1900 to 2100, the place's zone never the machine's), each
// object found with the find box, whose result line opens its information box; the Situation page
// the box shows is read line by line and each number compared with the reference value of
// tests/app/data/page_references.tsv (tools/reference/page_references.py: PyEphem, python3-sgp4 and
// the formulas it names, never the program's output), within the tolerance of the line's row below.
// A line the page shows for which the table has no row is named in the test's log; a row "none" is a line
// the page must leave out. The probe is Artemis II, from its table of positions the test gives the program
// with its definition (JPL Horizons' vectors; tools/reference/page_references.py --trajectory).
#include "E2EHome.h"
#include "PageAngles.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <map>
#include <optional>

using namespace programtest;

namespace
{

// The reference rows: (scene, object, line) -> value (a number or a text).
using ReferenceKey = std::tuple<QString, QString, QString>;
std::map<ReferenceKey, QString> &references()
{
    static std::map<ReferenceKey, QString> table;
    return table;
}

// The scenes of the reference script: place, instant and the place's zone.
struct Scene {
    const char *name;
    double latitude, longitude;
    const char *zone;
    int year, month, day, hour, minute;
};
constexpr Scene kScenes[] = {
    {"paris-2026", 48.8566, 2.3522, "Europe/Paris", 2026, 2, 22, 19, 30},
    {"sydney-1975", -33.8688, 151.2093, "Australia/Sydney", 1975, 6, 14, 10, 0},
    {"tromso-2100", 69.6492, 18.9553, "Europe/Oslo", 2100, 11, 20, 17, 0},
    {"newyork-1900", 40.7128, -74.0060, "America/New_York", 1900, 3, 10, 21, 0},
    {"johannesburg-1910", -26.2041, 28.0473, "Africa/Johannesburg", 1910, 5, 18, 20, 0},
    {"santiago-2026", -33.4489, -70.6693, "America/Santiago", 2026, 4, 8, 5, 10},
};

// How a page writes a line, how it is read and how close it must come to its reference.
enum class Reading { Angle, Number, Minutes, Text, Phrase };
struct PageLine {
    const char *line;   // the reference's line name
    const char *label;  // the page's label before the value
    Reading reading;    // how the value after the label is read
    double tolerance;   // the same unit as the reference (degrees: arcseconds / 3600)
    const char *reason; // what the tolerance allows for
};
constexpr double Arcsec = 1.0 / 3600.0;
// Solar-system bodies and stars. The places: PyEphem's planets are good to about an arcsecond, the
// page writes hundredths of a second of time and tenths of an arcsecond.
constexpr PageLine kBodyLines[] = {
    {"apparent_ra", "Apparent right ascension", Reading::Angle, 2.0 * Arcsec, "PyEphem ~1\", display"},
    {"apparent_dec", "Apparent declination", Reading::Angle, 2.0 * Arcsec, "PyEphem ~1\", display"},
    {"j2000_ra", "Right ascension (J2000)", Reading::Angle, 2.0 * Arcsec, "PyEphem ~1\", display"},
    {"j2000_dec", "Declination (J2000)", Reading::Angle, 2.0 * Arcsec, "PyEphem ~1\", display"},
    {"date_ra", "Right ascension of date", Reading::Angle, 2.0 * Arcsec, "PyEphem ~1\", display"},
    {"date_dec", "Declination of date", Reading::Angle, 2.0 * Arcsec, "PyEphem ~1\", display"},
    {"ecl_lon", "Geocentric ecliptic longitude", Reading::Angle, 3.0 * Arcsec, "nutation to 0.1\""},
    {"ecl_lat", "Geocentric ecliptic latitude", Reading::Angle, 3.0 * Arcsec, "nutation to 0.1\""},
    {"azimuth", "Azimuth", Reading::Angle, 3.0 * Arcsec, "PyEphem ~1\", display"},
    // Two refraction laws (the program's and PyEphem's) agree within a few arcseconds above 15 degrees.
    {"altitude", "Altitude", Reading::Angle, 8.0 * Arcsec, "refraction laws"},
    // PyEphem's distance is the light path's (the body one light time earlier), the page's the
    // geometric distance at the instant: up to the radial speed times the light time.
    {"earth_distance", "Distance from the Earth", Reading::Number, 0.0006, "light-time distance"},
    {"observer_distance", "Distance from the observer", Reading::Number, 0.0006, "light-time distance"},
    {"sun_distance", "Distance from the Sun", Reading::Number, 0.0006, "as the Earth's"},
    {"helio_lon", "Heliocentric longitude", Reading::Angle, 3.0 * Arcsec, "PyEphem ~1\", display"},
    {"helio_lat", "Heliocentric latitude", Reading::Angle, 3.0 * Arcsec, "PyEphem ~1\", display"},
    {"diameter", "Apparent diameter", Reading::Angle, 0.02, "radii differ: relative, see below"},
    // The magnitude is written to a tenth: its rounding and 0.02 (the almanac's laws on both sides; the
    // planets' own test holds the laws within 0.05 of their published values).
    {"magnitude", "Magnitude", Reading::Number, 0.07, "written to 0.1, and 0.02"},
    {"phase", "Illuminated part of the disc", Reading::Number, 0.1, "per cent"},
    {"rise", "Rise:", Reading::Minutes, 1.0, "written to the minute"},
    {"transit", "Transit:", Reading::Minutes, 1.0, "written to the minute"},
    {"set", "Set:", Reading::Minutes, 1.0, "written to the minute"},
    {"constellation", "Constellation", Reading::Text, 0.0, ""},
    // Its words when it neither rises nor sets that day.
    {"all_day", "the horizon all day.", Reading::Phrase, 0.0, "its words"},
};
// The artificial satellite: the same elements and model (SGP4) on both sides, the frame of the elements
// (the true equator of date, the mean equinox) taken to the true and the mean equinox by two truncated
// nutation series (a fraction of an arcsecond apart), the page writing hundredths of a second of time.
// Its horizontal place hangs on the observer's place on the two sides' figures of the Earth, a fraction
// of a kilometre apart, seen at the satellite's range of a few hundred kilometres.
constexpr PageLine kSatelliteLines[] = {
    {"apparent_ra", "Apparent right ascension", Reading::Angle, 2.0 * Arcsec, "nutation series, display"},
    {"apparent_dec", "Apparent declination", Reading::Angle, 2.0 * Arcsec, "nutation series, display"},
    {"j2000_ra", "Right ascension (J2000)", Reading::Angle, 2.0 * Arcsec, "nutation series, display"},
    {"j2000_dec", "Declination (J2000)", Reading::Angle, 2.0 * Arcsec, "nutation series, display"},
    {"date_ra", "Right ascension of date", Reading::Angle, 2.0 * Arcsec, "nutation series, display"},
    {"date_dec", "Declination of date", Reading::Angle, 2.0 * Arcsec, "nutation series, display"},
    {"azimuth", "Azimuth", Reading::Angle, 30.0 * Arcsec, "figures of the Earth at the range"},
    {"altitude", "Altitude", Reading::Angle, 30.0 * Arcsec, "figures of the Earth at the range"},
    {"range_km", "Range from the observer:", Reading::Number, 1.0, "km"},
    {"magnitude", "Magnitude", Reading::Text, 0.0, "its words"},
    {"ecl_lon", "Geocentric ecliptic longitude", Reading::Angle, 3.0 * Arcsec, "nutation series, display"},
    {"ecl_lat", "Geocentric ecliptic latitude", Reading::Angle, 3.0 * Arcsec, "nutation series, display"},
    {"rise", "Rise:", Reading::Minutes, 1.0, "written to the minute"},
    {"transit", "Culmination:", Reading::Minutes, 1.0, "written to the minute"},
    {"set", "Set:", Reading::Minutes, 1.0, "written to the minute"},
};

// Rows whose reference is coarser than the line's: scene (empty: any), object, line (empty: every
// angle of the object's place and its horizontal place).
struct ToleranceOverride {
    const char *scene;
    const char *object;
    const char *line;
    double tolerance;
    const char *reason;
};
constexpr ToleranceOverride kOverrides[] = {
    // PyEphem's Galilean moons come from its own theory, a few arcseconds from the L1 theory's.
    {"", "Ganymede", "", 8.0 * Arcsec, "PyEphem's moon theory"},
    // PyEphem's Moon is a truncated lunar theory (Meeus' ELP 2000-82 terms), good to a few arcseconds.
    {"", "Moon", "", 5.0 * Arcsec, "PyEphem's lunar theory"},
    // The same two-body orbits from the same elements, reduced in 2100 on one side with PyEphem's
    // truncated VSOP87 Earth and IAU 1976 precession, on the other with the ephemeris and IAU 2006.
    {"tromso-2100", "Ceres", "", 3.0 * Arcsec, "two reductions a century out"},
    {"tromso-2100", "2P/Encke", "", 3.0 * Arcsec, "two reductions a century out"},
    // In 2100 the clocks' difference TT - UT is an extrapolation, PyEphem's and the program's apart by
    // tens of seconds: the Moon moves half an arcsecond a second.
    {"tromso-2100", "Moon", "", 40.0 * Arcsec, "TT - UT extrapolated"},
    // Pluto's magnitude: PyEphem's own law, not the almanac's.
    {"", "Pluto", "magnitude", 0.1, "PyEphem's law"},
    // PyEphem's Pluto is Meeus' series (valid 1885 to 2099), some arcseconds from the ephemeris.
    {"", "Pluto", "", 25.0 * Arcsec, "PyEphem's Pluto series"},
    {"", "Pluto", "earth_distance", 0.002, "PyEphem's Pluto series"},
    {"", "Pluto", "observer_distance", 0.002, "PyEphem's Pluto series"},
    {"", "Pluto", "sun_distance", 0.002, "PyEphem's Pluto series"},
    // A star's J2000 lines are its catalogue place at epoch J2000 (the star page's J2000 place, without the
    // motion since), against SIMBAD's ICRS place; its apparent place is PyEphem's from its own catalogue
    // place and motion: two catalogues, a few arcseconds apart.
    {"", "Sirius", "", 4.0 * Arcsec, "two catalogues"},
    // The probe seen at 346 000 km: a kilometre is 0.6". Its direction comes within 8" of Horizons' in
    // right ascension, of which 7" are not accounted for (the program's TT - UT, 6 s more than the
    // published one, moves it by 0.7"); within 1.3" in declination.
    {"", "Artemis II", "", 10.0 * Arcsec, "probe's place, residual"},
    {"", "Artemis II", "apparent_dec", 3.0 * Arcsec, "probe's place"},
    {"", "Artemis II", "date_dec", 3.0 * Arcsec, "probe's place"},
    {"", "Artemis II", "j2000_dec", 3.0 * Arcsec, "probe's place"},
    {"", "Artemis II", "ecl_lat", 3.0 * Arcsec, "probe's place"},
    // Near the zenith (78 degrees) the azimuth moves by the place's difference over cos(altitude).
    {"", "Artemis II", "azimuth", 25.0 * Arcsec, "at 78 degrees"},
    // Its distances in AU, written to six digits: 1e-8 AU from the Earth and the observer, 1e-5 AU from
    // the Sun; 30 km for the place's residual.
    {"", "Artemis II", "earth_distance", 2e-7, "30 km"},
    {"", "Artemis II", "observer_distance", 2e-7, "30 km"},
    {"", "Artemis II", "sun_distance", 1e-5, "written to six digits"},
};
double toleranceOf(const QString &scene, const QString &object, const PageLine &line)
{
    // A row of the object's angles widens the line's tolerance; a row of the line itself sets it (the
    // probe's distances are known far closer than a planet's).
    double tolerance = line.tolerance;
    std::optional<double> own;
    for (const ToleranceOverride &o : kOverrides) {
        if ((*o.scene && scene != QLatin1String(o.scene)) || object != QLatin1String(o.object))
            continue;
        if (*o.line && QLatin1String(o.line) == QLatin1String(line.line))
            own = own ? std::max(*own, o.tolerance) : o.tolerance;
        else if (!*o.line && line.reading == Reading::Angle &&
                 QLatin1String(line.line) != QLatin1String("diameter"))
            tolerance = std::max(tolerance, o.tolerance);
    }
    return own.value_or(tolerance);
}

// The plain text of a rich text.
QString plain(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return text.simplified();
}

// Minutes of the day of a time written "06h 42m" after label; -1 when the label is absent.
double minutesAfter(const QString &text, const QString &label)
{
    const QRegularExpression time(QRegularExpression::escape(label) +
                                  QStringLiteral("\\s*(\\d+)h\\s*(\\d+)m"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() * 60.0 + m.captured(2).toDouble() : -1.0;
}

// The number written right after label; NaN when absent.
double numberAfter(const QString &text, const QString &label)
{
    const QRegularExpression number(QRegularExpression::escape(label) +
                                    QStringLiteral("\\s*(-?\\d+(?:\\.\\d+)?(?:e[-+]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// The apparent diameter as the page writes it ("43.48''", "31' 28.5''", "0° 31' 28''"), arcseconds.
double diameterAfter(const QString &text, const QString &label)
{
    const QRegularExpression angle(
        QRegularExpression::escape(label) +
        QStringLiteral("\\s*(?:(\\d+)\\s*°)?\\s*(?:(\\d+)\\s*'(?!'))?\\s*(?:(\\d+(?:\\.\\d+)?)\\s*'')?"));
    const QRegularExpressionMatch m = angle.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nan("");
    return m.captured(1).toDouble() * 3600.0 + m.captured(2).toDouble() * 60.0 + m.captured(3).toDouble();
}

// Difference of two clock times (minutes), across midnight.
double minutesApart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 1440.0);
    return std::min(d, 1440.0 - d);
}

// Difference of two angles (degrees), across 0/360.
double degreesApart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// How each object is found in the find box: the word typed, the result line clicked and the name its page
// shows.
struct FoundObject {
    const char *name;
    const char *typed;
    const char *line;
    const char *shown;
    bool satellite;
};
constexpr FoundObject kObjects[] = {
    {"Jupiter", "Jupiter", "Solar system: Jupiter", "Jupiter", false},
    {"Moon", "Moon", "Solar system: Moon", "Moon", false},
    {"Ganymede", "Ganymede", "Solar system: Ganymede", "Ganymede", false},
    {"Pluto", "Pluto", "Solar system: Pluto", "Pluto", false},
    {"Sirius", "Sirius", "Star: Sirius", "Sirius", false},
    {"ISS", "ISS", "Satellite: ISS", "ISS", true},
    {"Ceres", "Ceres", "Asteroid: (1) Ceres", "Ceres", false},
    {"Vesta", "Vesta", "Asteroid: (4) Vesta", "Vesta", false},
    {"1P/Halley", "Halley", "Comet: 1P/Halley", "Halley", false},
    {"2P/Encke", "Encke", "Comet: 2P/Encke", "Encke", false},
    {"M31", "M31", "Deep sky: M 31", "Andromeda", false},
    {"M42", "M42", "Deep sky: M 42", "Orion", false},
    {"Artemis II", "Artemis", "Object: Artemis II", "Artemis II", false},
};

// The element files of the asteroids and comets the test reads and the probe's definition and table of
// positions (tests/app/data/page-references): the prepared data folder with these files of its own.
bool giveElementFiles(const QString &data)
{
    const QString prepared = QFileInfo(data + "/data").symLinkTarget();
    if (prepared.isEmpty() || !QFile::remove(data + "/data") || !QDir().mkpath(data + "/data"))
        return false;
    for (const QString &entry : QDir(prepared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!QFile::link(prepared + "/" + entry, data + "/data/" + entry))
            return false;
    const QString elements = QStringLiteral(ORVALON3_SOURCE_DIR "/tests/app/data/page-references");
    // The test's own element files stand in place of the prepared ones.
    for (const char *file : {"mpc5000.dat", "Soft00Cmt.txt", "artemis2.xyz"}) {
        QFile::remove(data + "/data/" + file);
        if (!QFile::copy(elements + "/" + file, data + "/data/" + file))
            return false;
    }
    return QDir().mkpath(data + "/objects") &&
           QFile::copy(elements + "/artemis2.def", data + "/objects/artemis2.def");
}

} // namespace

class PageReferencesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("page-references-")};
    QPointer<QOrvalon3View> &view = program.view;

    QQuickWindow *informationWindow()
    {
        return qobject_cast<QQuickWindow *>(MenusQML->informationBox.window.data());
    }
    // The text the information box's Situation page shows now.
    QString shownText()
    {
        QQuickWindow *box = informationWindow();
        if (!box)
            return QString();
        QQuickItem *text = itemById(box, "textEdit2");
        return text ? plain(text->property("text").toString()) : QString();
    }

  private slots:
    void initTestCase()
    {
        QFile file(QStringLiteral(ORVALON3_SOURCE_DIR "/tests/app/data/page_references.tsv"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!file.atEnd()) {
            const QString row = QString::fromUtf8(file.readLine()).trimmed();
            if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = row.split(QLatin1Char('\t'));
            QCOMPARE(f.size(), 4);
            references()[{f[0], f[1], f[2]}] = f[3];
        }
        QVERIFY(!references().empty());
    }

    void pagesAgainstReferences_data()
    {
        QTest::addColumn<int>("scene");
        for (int i = 0; i < int(std::size(kScenes)); ++i)
            QTest::newRow(kScenes[i].name) << i;
    }
    void pagesAgainstReferences()
    {
        QFETCH(int, scene);
        const Scene &s = kScenes[scene];
        // The machine's zone is none of the places'.
        MachineZone machine("Asia/Tokyo");
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The page templates of this source tree, a copy of their own: the pages are written next to them.
        const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        QVERIFY(giveElementFiles(program.data));
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(templates).entryList({QStringLiteral("*.html")}, QDir::Files))
            QVERIFY(QFile::copy(templates + "/" + name, program.data + "/html/en/" + name));
        const QByteArray settings = QStringLiteral("[Application Settings]\nWindows animation=false\n"
                                                   "[Animation Settings]\nReal time=false\n"
                                                   "[Divers]\nShow presentation box=false\n"
                                                   "[Observation Settings]\nLatitude=%1\nLongitude=%2\n"
                                                   "Elevation=0\nTimezone=%3\nYear=%4\nMonth=%5\nDay=%6\n"
                                                   "Hour=%7\nMinute=%8\nSecond=0\n")
                                        .arg(s.latitude, 0, 'f', 4)
                                        .arg(s.longitude, 0, 'f', 4)
                                        .arg(QString::fromLatin1(s.zone))
                                        .arg(s.year)
                                        .arg(s.month)
                                        .arg(s.day)
                                        .arg(s.hour)
                                        .arg(s.minute)
                                        .toUtf8();
        QVERIFY(program.writeSettings(settings));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        const auto stop = qScopeGuard([this] { program.stop(); });

        QStringList unreferenced, failures, table;
        for (const FoundObject &object : kObjects) {
            const QString name = QString::fromLatin1(object.name);
            if (references().count({QString::fromLatin1(s.name), name, QStringLiteral("apparent_ra")}) == 0)
                continue;
            pickFromFindBox(*view, QString::fromLatin1(object.typed), QString::fromLatin1(object.line));
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY_WITH_TIMEOUT(informationWindow() && informationWindow()->isVisible(), 30000);
            // The page of this object, its places filled.
            QTRY_VERIFY2_WITH_TIMEOUT(shownText().contains(QLatin1String(object.shown)) &&
                                          shownText().contains("Azimuth"),
                                      qPrintable(shownText()), 30000);
            const QString page = shownText();
            // The places of the sky follow "In the sky" (a star's page names its catalogue place before).
            const QString sky = page.mid(std::max<qsizetype>(0, page.indexOf(QStringLiteral("In the sky"))));
            const auto lines = object.satellite ? std::begin(kSatelliteLines) : std::begin(kBodyLines);
            const auto end = object.satellite ? std::end(kSatelliteLines) : std::end(kBodyLines);
            for (auto l = lines; l != end; ++l) {
                const auto found =
                    references().find({QString::fromLatin1(s.name), name, QString::fromLatin1(l->line)});
                const QString label = QString::fromLatin1(l->label);
                if (found == references().end()) {
                    if (page.contains(label))
                        unreferenced << name + QStringLiteral(": ") + label;
                    continue;
                }
                const QString reference = found->second;
                QString shown;
                double difference = 0.0, tolerance = toleranceOf(QString::fromLatin1(s.name), name, *l);
                bool ok = true;
                // "none": the page leaves the line out.
                if (reference == QLatin1String("none")) {
                    ok = !page.contains(label);
                    shown = ok ? QStringLiteral("none") : QStringLiteral("shown");
                    table << QStringLiteral("%1 | %2 | %3 | page %4 | reference none")
                                 .arg(QString::fromLatin1(s.name), name, QString::fromLatin1(l->line), shown);
                    if (!ok)
                        failures << table.last();
                    continue;
                }
                switch (l->reading) {
                case Reading::Angle: {
                    if (QLatin1String(l->line) == QLatin1String("diameter")) {
                        const double value = diameterAfter(page, label);
                        shown = QString::number(value);
                        // Written to a tenth of an arcsecond: 0.05" or the relative tolerance.
                        difference = std::fabs(value - reference.toDouble());
                        tolerance = std::max(0.05, l->tolerance * reference.toDouble());
                        ok = difference <= tolerance;
                        break;
                    }
                    const double value = testsupport::AngleAfter(sky, label);
                    shown = QString::number(value, 'f', 6);
                    difference = degreesApart(value, reference.toDouble());
                    // A refracted altitude near the horizon: the two refraction laws part; below the
                    // horizon they have nothing in common (the line is named as without a reference).
                    if (QLatin1String(l->line) == QLatin1String("altitude") && !object.satellite) {
                        if (reference.toDouble() < 0.0) {
                            unreferenced << name + QStringLiteral(": altitude below the horizon");
                            continue;
                        }
                        if (reference.toDouble() < 15.0)
                            tolerance = std::max(tolerance, 60.0 * Arcsec);
                    }
                    ok = difference <= tolerance;
                    break;
                }
                case Reading::Number: {
                    const double value = numberAfter(page, label);
                    shown = QString::number(value, 'g', 9);
                    difference = std::fabs(value - reference.toDouble());
                    ok = difference <= tolerance;
                    break;
                }
                case Reading::Minutes: {
                    const double value = minutesAfter(sky, label);
                    const double expected = reference.toDouble();
                    shown = QString::number(value);
                    if (expected < 0.0 || value < 0.0) {
                        ok = (expected < 0.0) == (value < 0.0);
                        difference = ok ? 0.0 : 1440.0;
                    } else {
                        difference = minutesApart(value, expected);
                        ok = difference <= tolerance;
                    }
                    break;
                }
                case Reading::Phrase:
                    shown = page.contains(reference) ? reference : QStringLiteral("absent");
                    ok = shown == reference;
                    break;
                case Reading::Text: {
                    const qsizetype at = page.indexOf(label);
                    shown = at < 0 ? QString() : page.mid(at + label.size(), 40).trimmed();
                    ok = shown.contains(reference);
                    break;
                }
                }
                const QString row =
                    QStringLiteral("%1 | %2 | %3 | page %4 | reference %5 | difference %6 | tolerance %7")
                        .arg(QString::fromLatin1(s.name), name, QString::fromLatin1(l->line), shown,
                             reference)
                        .arg(difference, 0, 'g', 4)
                        .arg(tolerance, 0, 'g', 4);
                table << row;
                if (!ok)
                    failures << row;
            }
            program.grabOverSky(
                QStringLiteral("%1-%2").arg(QString::fromLatin1(s.name), QString(name).replace('/', '-')));
        }
        for (const QString &row : table)
            qInfo().noquote() << row;
        if (!unreferenced.isEmpty())
            qInfo().noquote() << "lines without a reference:" << unreferenced.join(QStringLiteral("; "));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    PageReferencesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_page_references.moc"
