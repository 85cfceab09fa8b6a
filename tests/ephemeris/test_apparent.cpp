// ComputeApparentPlaces: apparent places of the Sun, planets and Moon against
// Meeus' worked examples and two independent programs (swetest/DE431 and
// PyEphem), and the choice between the century files and the series.
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "TestSupport.h"
#include "app/Units.h"
#include "ephemeris/AnalyticalSeries.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"
#include "ephemeris/ephcom.h"
#include "test_ephemeris_references.h"

namespace
{

const char *const BodyName[11] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                  "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};

// Angle between two directions (right ascension/declination in degrees), arcseconds.
double SeparationArcsec(double a1, double d1, double a2, double d2)
{
    const Vector3d a(std::cos(d1 * units::DegreesToRadians) * std::cos(a1 * units::DegreesToRadians),
                     std::cos(d1 * units::DegreesToRadians) * std::sin(a1 * units::DegreesToRadians),
                     std::sin(d1 * units::DegreesToRadians));
    const Vector3d b(std::cos(d2 * units::DegreesToRadians) * std::cos(a2 * units::DegreesToRadians),
                     std::cos(d2 * units::DegreesToRadians) * std::sin(a2 * units::DegreesToRadians),
                     std::sin(d2 * units::DegreesToRadians));
    return std::atan2(a.Cross(b).Length(), a.Dot(b)) * units::RadiansToDegrees * 3600.0;
}

double Sexagesimal(double a, double b, double c)
{
    return a < 0 || b < 0 || c < 0 ? -(std::fabs(a) + std::fabs(b) / 60.0 + std::fabs(c) / 3600.0)
                                   : a + b / 60.0 + c / 3600.0;
}

// All bodies at a TT Julian day (no deltaT), geocentre-like observer, no refraction.
ApparentPlaceBlock AllBodies(double jdTT, std::int32_t flags = 0, const char *data = "", double axis = 0.0)
{
    OrbitElements request;
    request.semiMajorAxis = axis;
    return ComputeApparentPlaces(0, flags, data, jdTT, 0.0, 0.0, 0.0, 10.0, 0.0, request);
}

// Mars's constant heliocentric distance (AU) in the synthetic century file k.
double SyntheticMarsDistance(int k)
{
    return 7.5 + 0.01 * k;
}

// Writes a synthetic century file: one block over [first, last] where every
// body stands still (Sun at the origin, EMB at 1.3 AU, the planets on
// distinct constant positions; Mars at SyntheticMarsDistance(index)).
bool WriteSyntheticFile(const QString &path, int index, double first, double last)
{
    QDir().mkpath(QFileInfo(path).path());
    static ephcom_Header header; // large; zero-initialised once
    std::memset(&header, 0, sizeof(header));
    header.binary_version = 1;
    header.denum = 999;
    header.au = units::KmPerAU;
    header.emrat = 81.3;
    header.ss[0] = first;
    header.ss[1] = last;
    header.ss[2] = last - first;
    header.npt = 13;
    const int ncf = 3;
    int running = 3;
    for (int c = 0; c <= 10; ++c) {
        header.ipt[c][0] = running;
        header.ipt[c][1] = ncf;
        header.ipt[c][2] = 1;
        header.ncomponents[c] = 3;
        running += ncf * 3;
    }
    for (int c = 11; c < 13; ++c) {
        header.ipt[c][0] = running;
    }
    header.ncoeff = running - 1;
    header.ksize = 2 * header.ncoeff;
    header.max_ncf = ncf;
    header.cnam_length = 6;
    const char *names[3] = {"AU    ", "EMRAT ", "DENUM "};
    const double values[3] = {units::KmPerAU, 81.3, 999.0};
    header.ncon = header.nval = 3;
    for (int i = 0; i < 3; ++i) {
        std::memcpy(header.cnam[i], names[i], 6);
        header.cval[i] = values[i];
    }
    for (int t = 0; t < 3; ++t)
        std::snprintf(header.title_lines[t], sizeof(header.title_lines[t]), "%-84s",
                      "Synthetic test ephemeris");

    std::vector<double> block(static_cast<std::size_t>(header.ncoeff), 0.0);
    block[0] = first;
    block[1] = last;
    auto place = [&](int compact, double x, double y, double z) {
        const int start = static_cast<int>(header.ipt[compact][0]) - 1;
        block[static_cast<std::size_t>(start)] = x * units::KmPerAU;
        block[static_cast<std::size_t>(start + ncf)] = y * units::KmPerAU;
        block[static_cast<std::size_t>(start + 2 * ncf)] = z * units::KmPerAU;
    };
    for (int planet = 0; planet <= 8; ++planet) {
        const double a = 0.7 * planet;
        const double r = planet == 3 ? SyntheticMarsDistance(index) : 0.4 + 0.9 * planet;
        place(planet, r * std::cos(a), r * std::sin(a), planet == 3 ? 0.0 : 0.01 * planet);
    }
    place(2, 0.0, 1.3, 0.0);     // Earth-Moon barycentre
    place(9, 0.00257, 0.0, 0.0); // geocentric Moon
    place(10, 0.0, 0.0, 0.0);    // Sun
    FILE *out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    const QByteArray name = path.toLocal8Bit();
    const bool ok = ephcom_writebinary_header(name.constData(), out, &header) == 0 &&
                    ephcom_writebinary_block(name.constData(), out, &header, 0, block.data()) == 0;
    std::fclose(out);
    return ok;
}

// A planet within half a degree of the Sun's centre is hidden by the Sun;
// there the programs model the light deflection differently (up to 10" for
// Jupiter in conjunction in 2293), so such places are not compared.
bool BehindTheSun(int body, const ApparentPlace &p)
{
    return body >= 1 && body <= 9 && p.column[PlaceElongation] < 0.5;
}

// Apparent geocentric ecliptic longitude and latitude of date (true ecliptic
// and equinox, nutation in longitude and obliquity included), degrees, at TT:
// swetest 2.10.03 with the Swiss Ephemeris files of Debian 12 (JPL DE431),
// "swetest -bjJD -pP -fJlb", written by
//   /usr/bin/python3 tools/reference/apparent_ecliptic_references.py
struct EclipticReference {
    double jdTT;
    int body;
    double longitude, latitude;
};
const EclipticReference ApparentEclipticSwetest[] = {
    {2449000.500000, 1, 286.1761298, -1.5736529},  {2449000.500000, 2, 339.7365671, -0.6950814},
    {2449000.500000, 4, 105.6827146, 4.0937218},   {2449000.500000, 5, 194.2928999, 1.3545908},
    {2449000.500000, 6, 317.6633617, -1.0181142},  {2449000.500000, 7, 288.3824391, -0.4130138},
    {2449000.500000, 8, 288.8101223, 0.6708690},   {2449000.500000, 9, 234.9412888, 14.2452293},
    {2449000.500000, 10, 174.2671950, -5.1980779}, {2450000.500000, 1, 186.4582349, -0.5393960},
    {2450000.500000, 2, 209.5945668, 0.7061057},   {2450000.500000, 4, 232.2935211, -0.5564315},
    {2450000.500000, 5, 251.9169870, 0.3993060},   {2450000.500000, 6, 349.4923637, -2.3415367},
    {2450000.500000, 7, 296.5310436, -0.5555588},  {2450000.500000, 8, 292.7806421, 0.5220055},
    {2450000.500000, 9, 238.8587662, 12.9896412},  {2450000.500000, 10, 32.0592090, -0.5163075},
    {2451000.500000, 1, 127.6506316, 1.1642115},   {2451000.500000, 2, 73.6554213, -1.3069689},
    {2451000.500000, 4, 89.7457068, 0.5874607},    {2451000.500000, 5, 357.8234664, -1.2895322},
    {2451000.500000, 6, 32.2271603, -2.4119829},   {2451000.500000, 7, 311.8353184, -0.6745398},
    {2451000.500000, 8, 301.2457944, 0.3523015},   {2451000.500000, 9, 245.7327652, 12.2814046},
    {2451000.500000, 10, 240.3011486, 5.1181671},  {2452000.500000, 1, 351.1060102, -2.3982820},
    {2452000.500000, 2, 8.3858917, 7.8216831},     {2452000.500000, 4, 260.6712377, 0.3120440},
    {2452000.500000, 5, 67.6145090, -0.4740947},   {2452000.500000, 6, 57.7834208, -1.8088283},
    {2452000.500000, 7, 323.4930250, -0.6903653},  {2452000.500000, 8, 308.3451453, 0.1563876},
    {2452000.500000, 9, 255.2252283, 10.6299044},  {2452000.500000, 10, 95.5082203, -0.4599515},
    {2453000.500000, 1, 274.9147146, 2.3213552},   {2453000.500000, 2, 307.0632968, -1.8378294},
    {2453000.500000, 4, 6.1510303, -0.0616364},    {2453000.500000, 5, 168.8013691, 1.1854035},
    {2453000.500000, 6, 100.1642272, -0.6791751},  {2453000.500000, 7, 329.8664050, -0.7358745},
    {2453000.500000, 8, 311.5235824, -0.0247860},  {2453000.500000, 9, 260.3130770, 8.6282566},
    {2453000.500000, 10, 323.5987708, -5.1363050}, {2454000.500000, 1, 194.9366920, -0.1747396},
    {2454000.500000, 2, 169.5157147, 1.4199559},   {2454000.500000, 4, 188.9721439, 0.6532379},
    {2454000.500000, 5, 226.8290449, 0.8379998},   {2454000.500000, 6, 140.4129288, 0.8898692},
    {2454000.500000, 7, 342.0990242, -0.8108980},  {2454000.500000, 8, 317.3993233, -0.2152640},
    {2454000.500000, 9, 264.1544459, 7.2395306},   {2454000.500000, 10, 173.5580109, 0.1688370},
    {2455000.500000, 1, 64.2477386, -2.9721977},   {2455000.500000, 2, 41.5842469, -2.7184557},
    {2455000.500000, 4, 42.6680960, -0.8109586},   {2455000.500000, 5, 327.0060089, -0.8740583},
    {2455000.500000, 6, 165.7758029, 2.0808103},   {2455000.500000, 7, 356.5502552, -0.7625466},
    {2455000.500000, 8, 326.3738037, -0.3994050},  {2455000.500000, 9, 272.1228968, 5.7692713},
    {2455000.500000, 10, 21.8688947, 5.1482738},   {2456000.500000, 1, 6.6226753, 3.3728858},
    {2456000.500000, 2, 39.2998532, 2.0707059},    {2456000.500000, 4, 159.7443577, 3.9717207},
    {2456000.500000, 5, 39.5132809, -0.9208601},   {2456000.500000, 6, 208.4630137, 2.7195733},
    {2456000.500000, 7, 3.8992798, -0.6905558},    {2456000.500000, 8, 331.4665764, -0.5539187},
    {2456000.500000, 9, 279.3644698, 3.8840002},   {2456000.500000, 10, 250.1023827, 0.1716728},
    {2457000.500000, 1, 257.1419467, -1.1074083},  {2457000.500000, 2, 267.8710512, -0.6519684},
    {2457000.500000, 4, 303.1018553, -1.3271541},  {2457000.500000, 5, 142.6269983, 0.7644404},
    {2457000.500000, 6, 238.3601480, 1.9116123},   {2457000.500000, 7, 12.6418996, -0.6763938},
    {2457000.500000, 8, 334.9473163, -0.7386105},  {2457000.500000, 9, 282.3859382, 2.2050858},
    {2457000.500000, 10, 105.9987722, -5.0666004}, {2458000.500000, 1, 148.5808365, -2.0536812},
    {2458000.500000, 2, 130.5480699, 0.2301104},   {2458000.500000, 4, 149.1104660, 1.1670753},
    {2458000.500000, 5, 202.5559417, 1.0888737},   {2458000.500000, 6, 261.2558050, 1.1485780},
    {2458000.500000, 7, 28.1280104, -0.5954511},   {2458000.500000, 8, 342.8850756, -0.9391310},
    {2458000.500000, 9, 287.0030991, 0.6656588},   {2458000.500000, 10, 314.3902763, 0.9018119},
    {2459000.500000, 1, 92.9118822, 2.0502207},    {2459000.500000, 2, 75.9128074, 1.3569925},
    {2459000.500000, 4, 342.0334613, -2.3509289},  {2459000.500000, 5, 296.8173403, -0.2096764},
    {2459000.500000, 6, 301.6419230, -0.1516540},  {2459000.500000, 7, 38.5089302, -0.4466989},
    {2459000.500000, 8, 350.8145340, -1.0559832},  {2459000.500000, 9, 294.7080894, -0.9219316},
    {2459000.500000, 10, 171.2610875, 5.2014486},  {2460000.500000, 1, 320.1678361, -1.9791333},
    {2460000.500000, 2, 5.7372095, -0.8421288},    {2460000.500000, 4, 77.5549754, 2.4542077},
    {2460000.500000, 5, 10.9812268, -1.1176370},   {2460000.500000, 6, 328.7407168, -1.2688748},
    {2460000.500000, 7, 45.4118479, -0.3333932},   {2460000.500000, 8, 354.4052832, -1.1686930},
    {2460000.500000, 9, 299.3870962, -2.3397595},  {2460000.500000, 10, 38.6372302, 0.2476653},
    {2461000.500000, 1, 237.4846914, 0.7452108},   {2461000.500000, 2, 227.6290794, 1.0389952},
    {2461000.500000, 4, 251.9223149, -0.5778963},  {2461000.500000, 5, 115.0076719, 0.1337038},
    {2461000.500000, 6, 355.2033622, -2.4030964},  {2461000.500000, 7, 59.4672979, -0.2067308},
    {2461000.500000, 8, 359.4794532, -1.3584926},  {2461000.500000, 9, 301.7065235, -3.7642572},
    {2461000.500000, 10, 246.7008538, -4.9467379},
};

const double CenturyStart[12] = {2287195.5, 2323710.5, 2360234.5, 2396758.5, 2433282.5, 2469807.5,
                                 2506331.5, 2542855.5, 2579379.5, 2615904.5, 2652428.5, 2688952.5};

} // namespace

class TestApparent : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        CloseApparentPlaceFile();
        TimeScales.mode = 0; // the input Julian day is TT
        TimeScales.deltaTOverride = 0.0;
    }
    void cleanupTestCase() { CloseApparentPlaceFile(); }

    // Meeus, Astronomical Algorithms (2nd ed.), ex. 25.b: apparent longitude of
    // the Sun 1992 October 13.0 TD = 199 deg 54' 21.818" (full VSOP87, 0.01");
    // ex. 25.a: alpha = 13h13m31.4s, delta = -7 deg 47' 06" (low-accuracy
    // method, good to 0.01 degree).
    void meeusSun()
    {
        const ApparentPlace &sun = AllBodies(2448908.5).slot[0];
        const double lambda = sun.column[9] / units::DegreesToRadians;
        QCOMPARE_NEAR(lambda * 3600.0, Sexagesimal(199, 54, 21.818) * 3600.0, 0.5); // arcseconds
        const double alpha = sun.column[7] / units::DegreesToRadians;
        const double delta = sun.column[8] / units::DegreesToRadians;
        QCOMPARE_NEAR(alpha, 15.0 * Sexagesimal(13, 13, 31.4), 0.01);
        QCOMPARE_NEAR(delta, Sexagesimal(-7, 47, 6), 0.01);
    }

    // Meeus ex. 47.a, the Moon 1992 April 12 0h TD: lambda = 133.162655 deg
    // (mean equinox of date) with the nutation +0.004610 deg, beta =
    // -3.229126 deg, distance 368409.7 km, alpha = 134.688470 deg, delta =
    // 13.768368 deg. Meeus' truncated ELP-2000/82 is good to about 10" in
    // longitude and 4" in latitude.
    void meeusMoon()
    {
        const ApparentPlace &moon = AllBodies(2448724.5).slot[10];
        QCOMPARE_NEAR(moon.column[9] / units::DegreesToRadians * 3600.0, (133.162655 + 0.004610) * 3600.0,
                      10.0); // arcseconds
        QCOMPARE_NEAR(moon.column[10] / units::DegreesToRadians * 3600.0, -3.229126 * 3600.0,
                      4.0); // arcseconds
        QCOMPARE_NEAR(moon.column[3] * units::KmPerAU, 368409.7, 10.0);
        QVERIFY(SeparationArcsec(moon.column[7] / units::DegreesToRadians,
                                 moon.column[8] / units::DegreesToRadians, 134.688470, 13.768368) < 10.0);
        // Columns 0/1 and 16/17 repeat the apparent ecliptic place.
        QCOMPARE(moon.column[PlaceLongitude], moon.column[ApparentLongitude]);
        QCOMPARE(moon.column[J2000Latitude], moon.column[ApparentLatitude]);
    }

    // Apparent geocentric right ascension and declination of every body in
    // series mode against swetest (JPL DE431, IAU 2006/2000A precession and
    // nutation), every 21 years 1600-2580. Tolerances: the measured worst plus
    // a margin; the series' own differences from DE431 (see test_series)
    // dominate, the reduction models add a few tenths of an arcsecond.
    void seriesAgainstSwetest()
    {
        //                             Sun  Me   Ve  Ea   Ma   Ju   Sa   Ur   Ne   Pl    Moon
        const double tolerance[11] = {1.0, 1.0, 1.0, 0, 1.0, 2.0, 1.0, 3.5, 9.0, 20.0, 3.5};
        double worst[11] = {};
        double worstJd[11] = {};
        double lastJd = 0.0;
        ApparentPlaceBlock block;
        for (const ApparentReference &r : ApparentSwetest) {
            if (r.jdTT != lastJd) {
                block = AllBodies(r.jdTT);
                lastJd = r.jdTT;
            }
            const ApparentPlace &p = block.slot[r.body];
            if (BehindTheSun(r.body, p))
                continue;
            const double error = SeparationArcsec(p.column[ApparentRA] * units::RadiansToDegrees,
                                                  p.column[ApparentDec] * units::RadiansToDegrees,
                                                  r.rightAscension, r.declination);
            if (error > worst[r.body]) {
                worst[r.body] = error;
                worstJd[r.body] = r.jdTT;
            }
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                qInfo("%-8s worst %.3f arcsec at JD %.1f", BodyName[b], worst[b], worstJd[b]);
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
        }
    }

    // The same against PyEphem (VSOP87 and ELP 2000-82 truncated to about an
    // arcsecond, IAU 1976/1980 precession and nutation, its own deltaT for
    // the UT it is given): a second, looser check of the whole chain. PyEphem's
    // Pluto holds only from about 1885 to 2099: it is compared over 1900-2100.
    void seriesAgainstPyEphem()
    {
        // PyEphem's Moon is Moshier's lunar theory as well (hence the close
        // agreement); swetest is the independent check of the Moon.
        //                             Sun  Me   Ve  Ea   Ma   Ju   Sa   Ur    Ne    Pl    Moon
        const double tolerance[11] = {3.5, 3.5, 3.5, 0, 3.5, 3.0, 4.5, 10.0, 20.0, 20.0, 1.0};
        double worst[11] = {};
        double lastJd = 0.0;
        ApparentPlaceBlock block;
        for (const ApparentReference &r : ApparentPyEphem) {
            if (r.jdTT != lastJd) {
                block = AllBodies(r.jdTT);
                lastJd = r.jdTT;
            }
            const ApparentPlace &p = block.slot[r.body];
            if (BehindTheSun(r.body, p) || (r.body == 9 && std::fabs(r.jdTT - J2000) > 36525.0))
                continue;
            worst[r.body] =
                std::max(worst[r.body], SeparationArcsec(p.column[ApparentRA] * units::RadiansToDegrees,
                                                         p.column[ApparentDec] * units::RadiansToDegrees,
                                                         r.rightAscension, r.declination));
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                qInfo("%-8s worst %.3f arcsec against PyEphem", BodyName[b], worst[b]);
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
        }
    }

    // The distance from the observer's place: the Moon from Luxor (25.6872 N, 32.6396 E, sea level) at
    // 2027-08-02 10:40 UTC, 77 degrees high during the eclipse. PyEphem 4.1.4 (Observer, no refraction):
    // 0.0023474516 AU from the observer, 0.0023890168 AU from the Earth's centre. The day is given as
    // entered (the minute of deltaT moves the distance by well under the tolerance).
    void topocentricDistanceOfTheMoon()
    {
        OrbitElements request;
        request.semiMajorAxis = 0.0;
        const ApparentPlaceBlock block =
            ComputeApparentPlaces(0, 0, "", 2461619.9444444445, -32.6396, 25.6872, 0.0, 10.0, 0.0, request);
        const double *moon = block.slot[BodyMoon].column;
        QCOMPARE_NEAR(moon[PlaceEarthDistance], 0.0023890168, 3e-7);
        QCOMPARE_NEAR(moon[TopocentricDistance], 0.0023474516, 3e-7);
    }

    // Apparent ecliptic longitude and latitude (columns 9 and 10) of the planets
    // and the Moon against swetest, 1993-2025. The apparent place is on the true
    // equator, so it is turned to the ecliptic by the true obliquity; the mean
    // obliquity would move the latitude by the nutation in obliquity times the
    // sine of the longitude, up to about 9.6".
    void apparentEclipticAgainstSwetest()
    {
        //                             Sun Me   Ve   Ea Ma   Ju   Sa   Ur   Ne   Pl   Moon
        const double tolerance[11] = {0, 0.5, 0.5, 0, 0.5, 0.75, 0.5, 0.5, 0.75, 0.75, 0.5};
        double worstLongitude[11] = {};
        double worstLatitude[11] = {};
        double lastJd = 0.0;
        ApparentPlaceBlock block;
        for (const EclipticReference &r : ApparentEclipticSwetest) {
            if (r.jdTT != lastJd) {
                block = AllBodies(r.jdTT);
                lastJd = r.jdTT;
            }
            const ApparentPlace &p = block.slot[r.body];
            if (BehindTheSun(r.body, p))
                continue;
            const double longitude =
                std::remainder(p.column[ApparentLongitude] * units::RadiansToDegrees - r.longitude, 360.0) *
                3600.0 * std::cos(r.latitude * units::DegreesToRadians);
            const double latitude =
                (p.column[ApparentLatitude] * units::RadiansToDegrees - r.latitude) * 3600.0;
            worstLongitude[r.body] = std::max(worstLongitude[r.body], std::fabs(longitude));
            worstLatitude[r.body] = std::max(worstLatitude[r.body], std::fabs(latitude));
        }
        for (int b = 1; b <= 10; ++b) {
            if (b == 3)
                continue;
            qInfo("%-8s worst %.3f arcsec in longitude, %.3f in latitude", BodyName[b], worstLongitude[b],
                  worstLatitude[b]);
            QVERIFY2(worstLongitude[b] <= tolerance[b] && worstLatitude[b] <= tolerance[b], BodyName[b]);
        }
    }

    // Century file by input Julian day: lower bounds inclusive, upper exclusive.
    void centuryFileChoice_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<QString>("name");
        for (int k = 0; k < 11; ++k) {
            const QString name = QString("/data/de438/ascp%1.bin").arg(1550 + 100 * k, 5, 10, QChar('0'));
            QTest::newRow(qPrintable(name + " first day")) << CenturyStart[k] << name;
            QTest::newRow(qPrintable(name + " last instant")) << CenturyStart[k + 1] - 1e-6 << name;
        }
        QTest::newRow("before 1550") << 2287195.5 - 1e-6 << QString();
        QTest::newRow("2650-01-01") << 2688952.5 << QString();
    }

    void centuryFileChoice()
    {
        QFETCH(double, jd);
        QFETCH(QString, name);
        QCOMPARE(QString(CenturyFileName(jd)), name);
    }

    // File mode with synthetic century files: the file of the date's century
    // is read (Mars stands at that file's distance); each boundary day reads
    // the later file; a date outside a file's span, a missing file, a cleared
    // flag, body 99 or an all-zero record run the series.
    void fileModeChoosesTheCenturyFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray data = dir.path().toLocal8Bit();
        for (int k = 0; k < 11; ++k) {
            const QString name = QString("/data/de438/ascp%1.bin").arg(1550 + 100 * k, 5, 10, QChar('0'));
            // Like the real files, each one overlaps its neighbours a little.
            QVERIFY(
                WriteSyntheticFile(dir.path() + name, k, CenturyStart[k] - 2.0, CenturyStart[k + 1] + 2.0));
        }
        for (int k = 0; k < 11; ++k) {
            // First day of the century: that century's file.
            ApparentPlaceBlock b = AllBodies(CenturyStart[k], 1, data.constData(), -1.0);
            QCOMPARE_NEAR2(b.slot[4].column[2], SyntheticMarsDistance(k), 1e-9,
                           qPrintable(QString::number(k)));
            QCOMPARE_NEAR(b.slot[4].column[18], SyntheticMarsDistance(k), 1e-9);
            // Half a day later still the same file, already open.
            b = AllBodies(CenturyStart[k] + 0.5, 1, data.constData(), -1.0);
            QCOMPARE_NEAR(b.slot[4].column[2], SyntheticMarsDistance(k), 1e-9);
        }
        // The slot of the Sun in file mode: the Earth is the file's barycentre
        // less the Moon's share.
        const ApparentPlaceBlock sunFromFile = AllBodies(2451545.0, 1, data.constData(), -1.0);
        QCOMPARE_NEAR(sunFromFile.slot[0].column[2], std::hypot(1.3, 0.00257 / 82.3), 1e-9);

        // Requests that must run the series (Mars back near its real distance).
        const double jd = 2451545.0;
        auto seriesMars = [&](const ApparentPlaceBlock &block) {
            return block.slot[BodyMars].column[PlaceSunDistance] < 1.7;
        };
        QVERIFY(seriesMars(AllBodies(jd, 0, data.constData(), -1.0)));        // flag bit 0 clear
        QVERIFY(seriesMars(AllBodies(jd, 1, data.constData(), 0.0)));         // all-zero record
        QVERIFY(seriesMars(AllBodies(2688952.5, 1, data.constData(), -1.0))); // no file from 2650 on
        // Body 99 never reads the files and leaves slots 1 to 10 as the last
        // all-bodies call left them.
        const ApparentPlaceBlock before = AllBodies(jd, 1, data.constData(), -1.0);
        QVERIFY(apparentPlaceState.fileMode);
        OrbitElements request;
        request.semiMajorAxis = -1.0;
        const ApparentPlaceBlock element =
            ComputeApparentPlaces(99, 1, data.constData(), jd + 3.0, 0, 0, 0, 10, 0, request);
        QVERIFY(!apparentPlaceState.fileMode);
        for (int slot = 1; slot <= 10; ++slot) {
            for (int c = 0; c < 22; ++c)
                QCOMPARE(element.slot[slot].column[c], before.slot[slot].column[c]);
        }
    }

    // Outside the span of the chosen file the series take over. So do dates
    // so close to either end that the reads at TT or at the light-time
    // instants would fall outside the file: those reads would fail and leave
    // the slots of an earlier call. After a file-mode call, a series-mode call
    // in the same century takes its Earth from the open file.
    void fileSpanAndOpenFileEarth()
    {
        QTemporaryDir dir;
        const QByteArray data = dir.path().toLocal8Bit();
        QVERIFY(WriteSyntheticFile(dir.path() + "/data/de438/ascp01950.bin", 4, 2440000.5, 2450000.5));
        QCOMPARE_NEAR(AllBodies(2440001.0, 1, data.constData(), -1.0).slot[4].column[2],
                      SyntheticMarsDistance(4), 1e-9);
        // The span's end is inclusive (input taken as TT here).
        QCOMPARE_NEAR(AllBodies(2450000.5, 1, data.constData(), -1.0).slot[4].column[2],
                      SyntheticMarsDistance(4), 1e-9);
        // The last minute of the span given in UT: TT lies past the file's end.
        TimeScales.mode = 2;
        TimeScales.deltaTOverride = 64.0;
        const ApparentPlaceBlock lastMinute =
            AllBodies(2450000.5 - 30.0 / 86400.0, 1, data.constData(), -1.0);
        QVERIFY(!apparentPlaceState.fileMode);
        QVERIFY(lastMinute.slot[BodyMars].column[PlaceSunDistance] < 1.7);
        QVERIFY(std::isfinite(lastMinute.slot[BodyMars].column[ApparentRA]));
        TimeScales.mode = 0;
        TimeScales.deltaTOverride = 0.0;
        // The span's first instant: the light-time reads would precede the file.
        QVERIFY(AllBodies(2440000.5, 1, data.constData(), -1.0).slot[BodyMars].column[PlaceSunDistance] <
                1.7);
        QVERIFY(AllBodies(2450000.6, 1, data.constData(), -1.0).slot[BodyMars].column[PlaceSunDistance] <
                1.7);
        QVERIFY(AllBodies(2440000.4, 1, data.constData(), -1.0).slot[BodyMars].column[PlaceSunDistance] <
                1.7);
        // Series call (flags 0) inside the span with the file still open:
        // planets from the series, the Earth (Sun at 1.3 AU) from the file.
        AllBodies(2445000.5, 1, data.constData(), -1.0);
        const ApparentPlaceBlock series = AllBodies(2445001.5);
        QVERIFY(series.slot[4].column[2] < 1.7);
        QCOMPARE_NEAR(series.slot[0].column[2], 1.3, 1e-3);
    }

    // A missing century file falls back silently to the series: the block is
    // the one a series-mode call gives.
    void missingFileFallsBackToSeries()
    {
        QTemporaryDir dir;
        const QByteArray data = dir.path().toLocal8Bit();
        const double jd = 2455000.5;
        const ApparentPlaceBlock requested = AllBodies(jd, 1, data.constData(), -1.0);
        CloseApparentPlaceFile();
        const ApparentPlaceBlock series = AllBodies(jd + 1.0);
        const ApparentPlaceBlock seriesAgain = AllBodies(jd);
        for (int s = 0; s < 12; ++s) {
            for (int c = 0; c < 22; ++c)
                QCOMPARE(requested.slot[s].column[c], seriesAgain.slot[s].column[c]);
        }
        Q_UNUSED(series);
        // Slot 11 is never written.
        for (int c = 0; c < 22; ++c)
            QCOMPARE(requested.slot[11].column[c], 0.0);
    }

    // A data directory path far longer than 255 characters still finds its file.
    void longDataDirectory()
    {
        QTemporaryDir dir;
        QString root = dir.path();
        while (root.size() < 320)
            root += "/a-rather-long-folder-name-for-the-ephemeris-data";
        QVERIFY(root.size() > 300);
        QVERIFY(WriteSyntheticFile(root + "/data/de438/ascp01950.bin", 4, CenturyStart[4], CenturyStart[5]));
        const QByteArray data = root.toLocal8Bit();
        const ApparentPlaceBlock b = AllBodies(2451545.0, 1, data.constData(), -1.0);
        QCOMPARE_NEAR(b.slot[4].column[2], SyntheticMarsDistance(4), 1e-9);
    }

    // The real JPL DE405 file (converted from Debian's casacore table by
    // tools/de405 into the build folder) in the place of the 1950 century file:
    // file mode and series mode agree to about an arcsecond.
    void realFileAgreesWithSeries()
    {
        const QString de405 = QString(ORVALON3_BINARY_DIR) + "/tools/de405/de405.bin";
        if (!QFileInfo::exists(de405))
            QSKIP("the DE405 binary of tools/de405 is not in this build");
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/data/de438");
        QVERIFY(QFile::link(de405, dir.path() + "/data/de438/ascp01950.bin"));
        const QByteArray data = dir.path().toLocal8Bit();
        //                             Sun  Me   Ve  Ea   Ma   Ju   Sa   Ur   Ne   Pl   Moon
        const double tolerance[11] = {1.0, 1.0, 1.0, 0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.5, 2.0};
        double worst[11] = {};
        for (double jd = 2437000.5; jd < 2469800.0; jd += 1000.25) {
            const ApparentPlaceBlock file = AllBodies(jd, 1, data.constData(), -1.0);
            QVERIFY(apparentPlaceState.fileMode);
            CloseApparentPlaceFile();
            const ApparentPlaceBlock series = AllBodies(jd);
            for (int b = 0; b <= 10; ++b) {
                if (b == 3)
                    continue;
                worst[b] = std::max(
                    worst[b], SeparationArcsec(file.slot[b].column[ApparentRA] * units::RadiansToDegrees,
                                               file.slot[b].column[ApparentDec] * units::RadiansToDegrees,
                                               series.slot[b].column[ApparentRA] * units::RadiansToDegrees,
                                               series.slot[b].column[ApparentDec] * units::RadiansToDegrees));
            }
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                qInfo("%-8s DE405 file against series: worst %.3f arcsec", BodyName[b], worst[b]);
        }
        for (int b = 0; b <= 10; ++b) {
            if (b != 3)
                QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
        }
    }
};

QTEST_GUILESS_MAIN(TestApparent)
#include "test_apparent.moc"
