// Accuracy self-test of the computation layer: runs the ordinary computation
// step for fixed dates and places and appends to a text an HTML report of the
// differences between the computed places and published ephemeris values
// built in below. Nothing in the program calls it; a developer runs it.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <QMatrix4x4>

#include <cmath>

namespace
{

// A reference heliocentric position: ecliptic J2000 axes, km, x toward the equinox.
struct ReferencePosition {
    const char *name;
    int slot; // Planete slot, -1 for the additional object named by name
    double x;
    double y;
    double z;
};

// 2004-06-08 00:00 UT.
constexpr ReferencePosition kPositions2004[] = {
    {"Soleil", 0, 0.0, 0.0, 0.0},
    {"Mercure", 1, 45902249.18135001, 18763584.25225732, -2679720.257308686},
    {"Venus", 2, -23952825.86628228, -105959370.405583, -66866.49187811464},
    {"Terre", 3, -32895970.9677242, -148241990.9586639, 1969.513703837991},
    {"Mars", 4, -155947898.7547283, 190766052.6631495, 7828191.409735724},
    {"Jupiter", 5, -803087009.9426178, 124070720.1449382, 17455750.72068243},
    {"Saturne", 6, -364535655.7073541, 1302414066.025125, -8160364.663658977},
    {"Uranus", 7, 2692587537.229685, -1320082709.023913, -39787187.60563594},
    {"Neptune", 8, 3100890905.719938, -3259068804.890338, -4344584.021715164},
    {"Pluton", 9, -726862227.0958337, -4497687794.3806, 691399144.8530303},
    {"Lune", 10, -32593963.20731785, -148458465.8567876, -30816.30799373984},
    {"Io", 11, -803500891.3495566, 124156477.0594335, 17453060.34149227},
    {"Europe", 12, -803519178.1775146, 123553939.3837715, 17436424.91701429},
    {"Ganymede", 13, -802035241.110952, 123878168.9030923, 17461027.82500578},
    {"Callisto", 14, -803231933.316305, 125948879.0285233, 17514802.23807942},
};
constexpr ReferencePosition kCassini2004 = {"Cassini", -1, -374884703.0086154, 1294227756.156558,
                                            -7079974.172630489};

// 2017-08-14 04:22 UT, in the order of the report.
constexpr ReferencePosition kPositions2017[] = {
    {"Saturne", 6, -103411544.1501738, -1501215995.21312, 30208947.09281212},
    {"Cassini", -1, -103404682.5243129, -1501163441.422683, 30176888.13819504},
    {"Mimas", 18, -103591657.6346463, -1501235492.948236, 30234971.31789714},
    {"Enceladus", 20, -103179216.1455611, -1501263181.783534, 30211196.5520286},
    {"Tethys", 21, -103689966.563879, -1501122943.568339, 30183414.78251928},
    {"Dione", 22, -103074917.4970523, -1501379801.835078, 30262338.9299264},
    {"Rhea", 23, -102992022.8967596, -1501512589.702531, 30324526.39673823},
    {"Titan", 19, -102353925.2868744, -1501731383.909728, 30369596.82369173},
    {"Hyperion", 24, -104704458.8945988, -1502093315.301715, 30772820.24956501},
    {"Iapetus", 25, -104267872.4393643, -1504582824.625322, 31161108.64626527},
    {"Calypso", 36, -103486767.2685947, -1500962427.744283, 30078665.82673365},
    {"Mars", 4, -165509739.8651889, 183221380.6876236, 7901400.997762069},
    {"Phobos", 16, -165506446.0614683, 183212963.9221055, 7899255.526946619},
    {"Deimos", 17, -165497378.8413869, 183202903.0604097, 7893911.017615035},
    {"Jupiter", 5, -721502405.3097063, -378896414.9386586, 17717909.83217455},
    {"Io", 11, -721469255.8552905, -378475449.0606363, 17733379.36701632},
    {"Europe", 12, -722093086.0471125, -379207334.07312, 17693732.76480804},
    {"Ganymede", 13, -720434685.3972672, -378933300.9032729, 17730647.1889538},
    {"Callisto", 14, -721130795.7812151, -380739684.6378282, 17664475.64089751},
    {"Uranus", 7, 2688065995.914255, 1285103317.341518, -30032932.87382519},
    {"Miranda", 27, 2688088349.211882, 1285115975.064504, -29905519.78499454},
    {"Ariel", 28, 2688205036.370804, 1285055915.043298, -30154795.92349052},
    {"Umbriel", 29, 2688270849.303537, 1285081940.394314, -29864462.89799011},
    {"Titania", 30, 2687732226.593758, 1285137607.007603, -30311115.81971776},
    {"Oberon", 31, 2687574011.751379, 1285166379.340215, -30342366.02550024},
    {"Triton", 33, 4271177658.619344, -1349264605.384065, -70452114.56315929},
};

// 2015-09-14 00:00 UT.
constexpr ReferencePosition kRosetta2015 = {"Rosetta", -1, -2952866.383178071, 194346927.845107,
                                            15664776.32161513};
constexpr ReferencePosition kComet2015 = {"67P/Churyumov-Gerasimenko", -1, -2952687.740955198,
                                          194346723.428865, 15664428.08989842};

// Reference sky places of a body: apparent and J2000 right ascension (hours) and declination (degrees),
// azimuth and altitude (degrees).
struct ReferencePlaces {
    double apparentRaHours;
    double apparentDecDegrees;
    double j2000RaHours;
    double j2000DecDegrees;
    double azimuthDegrees;
    double altitudeDegrees;
};

// Fixed dates and places of the report.
constexpr double kLatitude45 = units::QuarterPi;         // rad
constexpr double kLongitude3 = 0.05235987755982989;      // rad, west positive
constexpr double kLatitudeMinus50 = -0.8726646259971648; // rad
constexpr double kLongitude30 = 0.5235987755982988;      // rad, west positive
constexpr double kSiderealTime2017Degrees =
    25.28708041666667;                                       // local sidereal time at 3 deg, 2017-08-14 04:22
constexpr double kSiderealTime2017South = 6.253286137213518; // rad, the same at 30 deg
constexpr double kKausAustralisRa = 4.823005039494005;       // rad, of date
constexpr double kKausAustralisDec = -0.5999108730733453;    // rad, of date

// The observation settings the test changes and puts back.
struct ObservationSettings {
    double latitude, longitude, year, month, day, hours, minutes, seconds, pressure, timeZone;
};

// The report's measures over one computation layer: the dates it sets, the computation step, and the
// lines it writes.
class AccuracyRun
{
  public:
    explicit AccuracyRun(CalculsAstronomiques &sky) : sky(sky) {}

    void setDate(double year, double month, double day, double hours, double minutes, double seconds)
    {
        sky.SetDateFields(year, month, day, hours, minutes, seconds);
    }
    void compute(bool planetarium)
    {
        sky.CalculTemps();
        sky.CalculPositions(planetarium, 2, -1, TYPE_BODY, false, sky.MatriceVueProjection,
                            sky.UtiliserFichiersEphemerides);
    }
    // Local sidereal time in [0, 360) degrees (the layer keeps it unreduced).
    double siderealDegrees() const
    {
        return CalculsAstronomiques::ModuloPositif(sky.TempsSideralLocal, units::TwoPi) *
               units::RadiansToDegrees;
    }
    QString siderealHoursText() const { return sky.FormaterAngle(siderealDegrees(), true, false); }
    double deltaTSeconds() const { return sky.DeltaTJours * 86400.0; }

    // The additional object standing for a spacecraft or comet: the first of all records but the last
    // with that name, else the last record; -1 when there is no record at all.
    std::int64_t findObject(const QString &name) const
    {
        if (sky.ObjetsSupDef.empty())
            return -1;
        for (std::size_t n = 0; n + 1 < sky.ObjetsSupDef.size(); ++n)
            if (sky.ObjetsSupDef[n].name == name)
                return static_cast<std::int64_t>(n);
        return static_cast<std::int64_t>(sky.ObjetsSupDef.size() - 1);
    }
    // Stored positions are in scene order (longitude 90 deg, equinox, pole): the reference is in ecliptic
    // order (equinox, longitude 90 deg, pole), so the first two stored components are swapped back.
    QString positionLine(const ReferencePosition &reference, double sceneX, double sceneY,
                         double sceneZ) const
    {
        const double computed[3] = {sceneY, sceneX, sceneZ};
        const double expected[3] = {reference.x, reference.y, reference.z};
        return sky.ErreurPosition(QString::fromUtf8(reference.name), computed, expected);
    }
    QString bodyLine(const ReferencePosition &reference) const
    {
        const DefPlanete &body = sky.Planete[static_cast<std::size_t>(reference.slot)];
        return positionLine(reference, body.X, body.Y, body.Z);
    }
    // An object that is missing (no additional object at all) gives no line.
    QString objectLine(std::int64_t n, const ReferencePosition &reference) const
    {
        if (n < 0)
            return QString();
        const DefObjetSup &object = sky.ObjetsSupDef[static_cast<std::size_t>(n)];
        return positionLine(reference, object.x, object.y, object.z);
    }
    void interpolate(std::int64_t n)
    {
        if (n >= 0)
            sky.InterpolerTrajectoire(n, sky.JourJulien);
    }
    // Apparent, J2000, converted and stored horizontal places of one body, one line each.
    QString placeLines(const QString &name, std::size_t slot, const ReferencePlaces &r) const
    {
        const DefPlanete &body = sky.Planete[slot];
        QString text = sky.ErreurADDec(name + QStringLiteral(" (ADDEC app)"), body.AscensionDroite,
                                       body.Declinaison, r.apparentRaHours, r.apparentDecDegrees);
        text += sky.ErreurADDec(name + QStringLiteral(" (ADDEC)"), body.AscensionDroiteCiel,
                                body.DeclinaisonCiel, r.j2000RaHours, r.j2000DecDegrees);
        text += sky.ErreurAZHA(name + QStringLiteral(" (AZHAUT)"), false, body.AscensionDroite,
                               body.Declinaison, r.azimuthDegrees, r.altitudeDegrees);
        text += sky.ErreurAZHA(name + QStringLiteral(" (AZHAUT DIRECT)"), true, body.Azimut, body.Hauteur,
                               r.azimuthDegrees, r.altitudeDegrees);
        return text;
    }

    CalculsAstronomiques &sky;
};

// 2004-06-08 at 45 deg north, 3 deg east, out of planetarium mode: heliocentric positions of the bodies
// and of Cassini (returned: its record, -1 when none).
std::int64_t ReportHeliocentric2004(AccuracyRun &run, QString &report)
{
    CalculsAstronomiques &sky = run.sky;
    sky.SetPressure(0.0);
    sky.SetTimeZoneOffset(0.0);
    sky.SetObserverPlace(kLatitude45, kLongitude3);
    run.setDate(2004.0, 6.0, 8.0, 0.0, 0.0, 0.0);
    run.compute(false);
    sky.SetAccuracyReportSwitches(true, true);
    report += QStringLiteral("deltaT = %1 s      hs = %2<br><br>")
                  .arg(run.deltaTSeconds())
                  .arg(run.siderealHoursText());
    for (const ReferencePosition &reference : kPositions2004)
        report += run.bodyLine(reference);
    const std::int64_t cassini = run.findObject(QString::fromUtf8(kCassini2004.name));
    run.interpolate(cassini);
    report += run.objectLine(cassini, kCassini2004);
    return cassini;
}

// 2017-08-14 04:22: Cassini among Saturn's satellites, and the other satellite systems.
void ReportSatelliteSystems2017(AccuracyRun &run, QString &report, std::int64_t cassini)
{
    run.setDate(2017.0, 8.0, 14.0, 4.0, 22.0, 0.0);
    run.compute(false);
    run.interpolate(cassini);
    report += QStringLiteral("<br><br>Situation de Cassini le 14/08/2017<br><br>");
    for (const ReferencePosition &reference : kPositions2017)
        report += reference.slot < 0 ? run.objectLine(cassini, reference) : run.bodyLine(reference);
}

// 2015-09-14: Rosetta and its comet (returned: the comet's record, -1 when none).
std::int64_t ReportRosettaAndComet2015(AccuracyRun &run, QString &report)
{
    run.setDate(2015.0, 9.0, 14.0, 0.0, 0.0, 0.0);
    run.compute(false);
    const std::int64_t rosetta = run.findObject(QString::fromUtf8(kRosetta2015.name));
    run.interpolate(rosetta);
    report += QStringLiteral("<br><br>Situation de Rosetta le 14/09/2015<br><br>");
    report += run.objectLine(rosetta, kRosetta2015);
    run.compute(false);
    const std::int64_t comet = run.findObject(QString::fromUtf8(kComet2015.name));
    run.interpolate(comet);
    report += QStringLiteral("<br><br>Situation de 67/PChuryumov-Gerasimenko le 14/09/2015<br><br>");
    report += run.objectLine(comet, kComet2015);
    return comet;
}

// Planetarium mode, 2017-08-14 04:22:00 at 45 deg north: sidereal time and sky places.
void ReportPlanetariumMode2017(AccuracyRun &run, QString &report)
{
    report += QStringLiteral("<br><br>Erreurs dans le mode planetarium<br><br>");
    run.setDate(2017.0, 8.0, 14.0, 4.0, 22.0, 0.0);
    run.compute(true);
    report += QStringLiteral("deltaT = %1 s<br><br>").arg(run.deltaTSeconds());
    const double siderealError = std::remainder(run.siderealDegrees() - kSiderealTime2017Degrees, 360.0);
    report += QStringLiteral("TSL = %1 s   erreur tsl = %2<br><br>")
                  .arg(run.siderealHoursText(), run.sky.FormaterAngle(siderealError, false, true));
    report += run.placeLines(QStringLiteral("Saturne"), 6,
                             {17.373406740833335, -21.938201616666667, 17.355747222222224,
                              -21.924055555555558, 278.138788, -39.601185});
    report += QStringLiteral("<br>");
    report += run.placeLines(QStringLiteral("Jupiter"), 5,
                             {13.193976324166666, -6.357229966666666, 13.179047087499999, -6.266714661111111,
                              11.655606, -50.826522});
    report += QStringLiteral("<br>");
    report += run.placeLines(
        QStringLiteral("Lune"), 10,
        {2.6408618, 9.435908922222222, 2.6252064766666665, 9.361447836111111, 156.446074, 52.351689});
    report += QStringLiteral("<br>");
}

// 2049-12-30: Jupiter.
void ReportJupiter2049(AccuracyRun &run, QString &report)
{
    run.setDate(2049.0, 12.0, 30.0, 0.0, 0.0, 0.0);
    run.compute(true);
    const CalculsAstronomiques &sky = run.sky;
    const DefPlanete &jupiter = sky.Planete[BodyJupiter];
    report += sky.ErreurADDec(QStringLiteral("JUPITER (ADDEC app)"), jupiter.AscensionDroite,
                              jupiter.Declinaison, 8.28572191111111, 20.165587591666664);
    report += sky.ErreurAZHA(QStringLiteral("Jupiter (AZHAUT)"), false, jupiter.AscensionDroite,
                             jupiter.Declinaison, 127.288197, 55.852366);
    report += sky.ErreurAZHA(QStringLiteral("Jupiter (AZHAUT DIRECT)"), true, jupiter.Azimut, jupiter.Hauteur,
                             127.288197, 55.852366);
}

// 2017-08-14 04:22:00 at 50 deg south, 30 deg east: sidereal time, Saturn, Kaus Australis.
void ReportSouthernSky2017(AccuracyRun &run, QString &report, std::int64_t comet)
{
    CalculsAstronomiques &sky = run.sky;
    run.setDate(2017.0, 8.0, 14.0, 4.0, 22.0, 0.0);
    run.compute(true);
    run.interpolate(comet);
    sky.SetObserverPlace(kLatitudeMinus50, kLongitude30);
    run.compute(true);
    report += QStringLiteral("<br><br>deltaT=%1 s      tsl=%2  ")
                  .arg(run.deltaTSeconds())
                  .arg(run.siderealHoursText());
    report += QStringLiteral("Erreur tsl : %2 ''<br><br>")
                  .arg(CalculsAstronomiques::ReplierAngle(sky.TempsSideralLocal - kSiderealTime2017South) *
                       units::RadiansToArcseconds);
    const DefPlanete &saturn = sky.Planete[BodySaturn];
    report += sky.ErreurADDec(QStringLiteral("Saturne (ADDEC app)"), saturn.AscensionDroite,
                              saturn.Declinaison, 17.373594444444446, -21.93813888888889);
    report += sky.ErreurAZHA(QStringLiteral("Saturne (AZHAUT)"), false, saturn.AscensionDroite,
                             saturn.Declinaison, 249.96997222, 11.916722);
    report += sky.ErreurAZHA(QStringLiteral("Saturne (AZHAUT DIRECT)"), true, saturn.Azimut, saturn.Hauteur,
                             249.96997222, 11.916722);
    report += sky.ErreurAZHA(QStringLiteral("Etoile Kaus Australis (AZHAUT)"), false, kKausAustralisRa,
                             kKausAustralisDec, 251.44438888888888, 30.451055555555556);
}

} // namespace

void CalculsAstronomiques::SetAccuracyReportSwitches(bool first, bool second)
{
    AccuracyReportSwitches[0] = first;
    AccuracyReportSwitches[1] = second;
}

void CalculsAstronomiques::TestPrecision(QString &report)
{
    const ObservationSettings saved = {
        LatitudeObservateur, LongitudeObservateur, Annee, Mois, Jour, Heure, Minute, Seconde, Pression,
        FuseauHoraire};

    AccuracyRun run(*this);
    const std::int64_t cassini = ReportHeliocentric2004(run, report);
    ReportSatelliteSystems2017(run, report, cassini);
    const std::int64_t comet = ReportRosettaAndComet2015(run, report);
    ReportPlanetariumMode2017(run, report);
    ReportJupiter2049(run, report);
    ReportSouthernSky2017(run, report, comet);

    // The observation settings as they were; the sine and cosine of the latitude follow it, so the
    // horizontal conversions made before the next step use the restored place.
    SetObserverPlace(saved.latitude, saved.longitude);
    run.setDate(saved.year, saved.month, saved.day, saved.hours, saved.minutes, saved.seconds);
    SetPressure(saved.pressure);
    SetTimeZoneOffset(saved.timeZone);
    SetLatitudeTerms(std::sin(LatitudeObservateur), std::cos(LatitudeObservateur), RhoSinLatitudeGeo,
                     RhoCosLatitudeGeo);
}
