// Artificial satellites from two-line element sets (NORAD models), and the
// built-in Keplerian element sets propagated to the current date.
#include "astro/CalculsAstronomiques.h"

#include "app/ChunkedPass.h"
#include "app/Units.h"
#include "astro/GeodeticParallax.h"
#include "astro/NoradModels.h"
#include "astro/NoradSatellite.h"
#include "astro/SceneGeometry.h"
#include "astro/TwoLineElements.h"
#include "ephemeris/AnalyticalSeries.h"
#include "ephemeris/ApparentPlaces.h"

#include <QByteArray>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{

// Eccentric anomaly E (e < 1, in [-pi, pi]) or hyperbolic anomaly H (e > 1), rad, from the ephemeris
// engine's solvers.
double solveKepler(double M, double e)
{
    return e < 1.0 ? EccentricAnomaly(M, e) : HyperbolicAnomaly(M, e);
}

// Workers of the long resonance integrations: one thread less than the process's cores, so that the
// tick's thread keeps a core; idle threads end after a while.
QThreadPool &integrationPool()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::max(1, UsableCores() - 1));
        return true;
    }();
    (void)sized;
    return pool;
}

// Hands the integration of the entry's model to tsince to a worker. The worker holds the job only
// while the entry still wants it: a job dropped by its entry (new lines, the list or the layer gone)
// is skipped.
void startIntegration(ListedSatelliteModel &entry, double tsince)
{
    auto job = std::make_shared<SatellitePriming>();
    job->norad = entry.norad;
    job->tsince = tsince;
    entry.priming = job;
    integrationPool().start([weak = std::weak_ptr<SatellitePriming>(job)] {
        const std::shared_ptr<SatellitePriming> held = weak.lock();
        if (!held)
            return;
        double p[3];
        NoradSatellitePropagate(held->norad, held->tsince, p, nullptr);
        held->ready.store(true, std::memory_order_release);
    });
}

} // namespace

void CalculsAstronomiques::SetSatelliteDistances(std::size_t n, const LockedDistances &distances)
{
    if (n >= Satellites.size())
        return;
    DefSatellites &satellite = Satellites[n];
    if (distances.observer)
        satellite.observerDistance = *distances.observer;
    if (distances.apparentRadius)
        satellite.apparentRadius = *distances.apparentRadius;
    if (distances.sun)
        satellite.sunDistance = *distances.sun;
    if (distances.nearSide)
        satellite.nearDistance = *distances.nearSide;
}

void CalculsAstronomiques::ObservateurSatellites(double &julianDay, double observer[3]) const
{
    double rhoSinPhi = 0.0, rhoCosPhi = 0.0;
    GeodeticParallaxFactors(LatitudeObservateur, AltitudeObservateur, rhoSinPhi, rhoCosPhi);
    // The elements are propagated to the instant of the observing date itself (UT).
    julianDay = JourJulien;
    ObserverGeocentricPosition(julianDay, units::LongitudeEastRadians(LongitudeObservateur), rhoCosPhi,
                               rhoSinPhi, observer);
}

bool CalculsAstronomiques::PropagerTLE(const char lines[2][70], double &x, double &y, double &z,
                                       double &rightAscension, double &declination, double &altitude,
                                       double &azimuth, double &range) const
{
    double t = 0.0;
    double observer[3] = {0.0, 0.0, 0.0};
    ObservateurSatellites(t, observer);

    NoradSatellite satellite;
    if (NoradSatelliteInit(satellite, lines[0], lines[1]) != 0)
        return false;
    double p[3] = {0.0, 0.0, 0.0};
    if (NoradSatellitePropagate(satellite, (t - satellite.elements.epoch) * 1440.0, p, nullptr) !=
        NoradSuccess)
        return false;

    x = p[1];
    y = p[0];
    z = p[2];
    TopocentricRaDecRange(observer, p, rightAscension, declination, range);
    EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, rightAscension, declination);
    return true;
}

int CalculsAstronomiques::SatellitePassThreads(std::size_t count)
{
    const auto cores = std::size_t(UsableCores());
    return int(std::clamp<std::size_t>(count / SatellitesPerExtraThread, 1, cores));
}

// Which entry of the first count of the satellite list places each record: a record named twice in
// the list is written by its first entry only, so that no two threads write one record. Worked out
// again only when the list's indexes or the records change.
static void markRecordOwners(CalculsAstronomiques &c, std::size_t count)
{
    CalculsAstronomiques::SatelliteListOwners &owners = c.satelliteListOwners;
    const auto listEnd = c.IndexListeSatellites.begin() + std::ptrdiff_t(count);
    if (owners.records == c.Satellites.size() &&
        std::equal(c.IndexListeSatellites.begin(), listEnd, owners.indexes.begin(), owners.indexes.end()))
        return;
    owners.indexes.assign(c.IndexListeSatellites.begin(), listEnd);
    owners.records = c.Satellites.size();
    std::vector<bool> named(c.Satellites.size(), false);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t n = owners.indexes[i];
        const bool valid = n >= 0 && static_cast<std::size_t>(n) < c.Satellites.size();
        c.ModelesSatellitesListes[i].placesRecord = valid && !named[std::size_t(n)];
        if (valid)
            named[std::size_t(n)] = true;
    }
}

// The way of the next pass: the one whose passes cost less lately, the other way tried again every
// SatellitePassRetry passes; each is tried first, the parallel one before the serial one.
static bool chooseParallelPass(CalculsAstronomiques::SatellitePassCosts &costs)
{
    if (costs.parallelNs == 0.0)
        return true;
    if (costs.serialNs == 0.0)
        return false;
    bool parallel = costs.parallelNs < costs.serialNs;
    if (++costs.sinceOtherWay >= CalculsAstronomiques::SatellitePassRetry) {
        parallel = !parallel;
        costs.sinceOtherWay = 0;
    }
    return parallel;
}

// The cost of a pass (nanoseconds an entry) the way it went: a way tried again after a while is
// measured afresh; one kept is smoothed over its passes.
static void recordPassCost(CalculsAstronomiques::SatellitePassCosts &costs, bool parallel, double ns)
{
    double &cost = parallel ? costs.parallelNs : costs.serialNs;
    cost = cost == 0.0 || costs.sinceOtherWay == 0 ? ns : 0.75 * cost + 0.25 * ns;
}

void CalculsAstronomiques::PropagerSatellitesListes(int threads,
                                                    const std::function<void(std::size_t)> &placed)
{
    const std::size_t count = std::min(ListeSatellites.size(), IndexListeSatellites.size());
    ModelesSatellitesListes.resize(count);
    markRecordOwners(*this, count);
    double t = 0.0;
    double observer[3] = {0.0, 0.0, 0.0};
    ObservateurSatellites(t, observer);

    // Each list entry owns its model and its result, so the entries are computed in any order and on
    // any thread with the same result as one after the other. A short list stays on this thread; a
    // longer one goes the way (serial or parallel) whose passes cost less lately, the other way tried
    // again every SatellitePassRetry passes. The first of each is parallel (it may integrate from the
    // epochs).
    const bool choosing = threads <= 0 && SatellitePassThreads(count) > 1;
    bool parallel = false;
    if (threads <= 0 && !choosing)
        threads = 1;
    if (choosing) {
        parallel = chooseParallelPass(satellitePassCosts);
        threads = parallel ? SatellitePassThreads(count) : 1;
    }
    const auto passStart = std::chrono::steady_clock::now();
    const auto propagate = [&](std::size_t i) {
        ListedSatelliteModel &entry = ModelesSatellitesListes[i];
        const std::int64_t n = IndexListeSatellites[i];
        entry.listed = n >= 0 && static_cast<std::size_t>(n) < Satellites.size();
        if (!entry.listed)
            return;
        const DefSatellites &record = Satellites[static_cast<std::size_t>(n)];
        // A new satellite at this list place, or new element lines: parse and initialise afresh.
        if (!entry.built || entry.line1 != record.line1 || entry.line2 != record.line2) {
            entry.line1 = record.line1;
            entry.line2 = record.line2;
            char lines[2][TleLineBufferSize] = {};
            CopyTleLine(lines[0], record.line1);
            CopyTleLine(lines[1], record.line2);
            NoradSatelliteInit(entry.norad, lines[0], lines[1]);
            entry.built = true;
            entry.priming.reset();
        }
        if (entry.norad.parseResult != 0)
            return;
        // A worker's integration: taken over once finished, waited for by nobody.
        if (entry.priming) {
            if (!entry.priming->ready.load(std::memory_order_acquire)) {
                entry.result = SatelliteIntegrationPending;
                return;
            }
            entry.norad = entry.priming->norad;
            entry.priming.reset();
        }
        const double tsince = (t - entry.norad.elements.epoch) * 1440.0;
        if (satelliteIntegrationsOnWorkers &&
            NoradResonanceStepsTo(entry.norad, tsince) > ResonanceStepsInStep) {
            startIntegration(entry, tsince);
            entry.result = SatelliteIntegrationPending;
            return;
        }
        double p[3] = {0.0, 0.0, 0.0};
        entry.result = NoradSatellitePropagate(entry.norad, tsince, p, nullptr);
        if (entry.result != NoradSuccess)
            return;
        entry.x = p[1];
        entry.y = p[0];
        entry.z = p[2];
        TopocentricRaDecRange(observer, p, entry.rightAscension, entry.declination, entry.range);
    };
    ChunkedPass(std::int64_t(count), SatelliteChunk, threads, [&](std::int64_t k) {
        const std::size_t i = std::size_t(k);
        propagate(i);
        const ListedSatelliteModel &entry = ModelesSatellitesListes[i];
        if (placed && entry.listed && entry.placesRecord && entry.norad.parseResult == 0)
            placed(i);
    });
    if (choosing && count > 0)
        recordPassCost(
            satellitePassCosts, parallel,
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - passStart).count() /
                double(count));
}

std::size_t CalculsAstronomiques::PendingSatelliteIntegrations() const
{
    return std::size_t(
        std::count_if(ModelesSatellitesListes.begin(), ModelesSatellitesListes.end(),
                      [](const ListedSatelliteModel &entry) { return entry.priming != nullptr; }));
}

void CalculsAstronomiques::SatelliteGeocentricPlace(DefSatellites &satellite, const double p[3]) const
{
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (r <= 0.0)
        return;
    EquatorialVersEcliptique(units::FoldTwoPi(std::atan2(p[1], p[0]) + EquationDesEquinoxes()),
                             std::asin(p[2] / r), satellite.geoLongitude, satellite.geoLatitude);
}

double CalculsAstronomiques::EquationDesEquinoxes() const
{
    return NutationLongitude * std::cos(Obliquite + NutationObliquite);
}

bool CalculsAstronomiques::SatelliteSunlit(const double p[3], const double sunDirection[3])
{
    const double along = p[0] * sunDirection[0] + p[1] * sunDirection[1] + p[2] * sunDirection[2];
    const double across[3] = {p[0] - along * sunDirection[0], p[1] - along * sunDirection[1],
                              p[2] - along * sunDirection[2]};
    return along >= 0.0 ||
           std::sqrt(across[0] * across[0] + across[1] * across[1] + across[2] * across[2]) >= norad::XKMPER;
}

float CalculsAstronomiques::SatelliteMagnitude(float standardMagnitude, const double p[3],
                                               const double observer[3], const double sunDirection[3])
{
    if (!(standardMagnitude < 20.0f) || !SatelliteSunlit(p, sunDirection))
        return 20.0f;
    const double v[3] = {observer[0] - p[0], observer[1] - p[1], observer[2] - p[2]};
    const double range = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (range <= 0.0)
        return 20.0f;
    // The lit fraction of a sphere at the phase angle (Sun - satellite - observer).
    const double cosPhase =
        (v[0] * sunDirection[0] + v[1] * sunDirection[1] + v[2] * sunDirection[2]) / range;
    const double lit = 0.5 * (1.0 + cosPhase);
    if (lit <= 1e-6)
        return 20.0f;
    // 15.75 = 2.5 log10(1000 km squared over one half): the standard magnitude's range and phase.
    return float(double(standardMagnitude) - 15.75 + 2.5 * std::log10(range * range / lit));
}

void CalculsAstronomiques::CalculSatellitesArtificiels(bool planetarium, QMatrix4x4 mvp)
{
    if (Satellites.empty())
        return;
    // Every satellite turns with the Earth's pole frame: its rotation is built once per pass.
    const QMatrix4x4 earthFrame = PoleFrameRotation(3, planetarium);
    const DefPlanete &earth = Planete[BodyEarth];
    const DefPlanete &sun = Planete[BodySun];
    // The observer and the direction of the Sun in the models' frame (the equator of date).
    double t = 0.0;
    double observer[3] = {0.0, 0.0, 0.0};
    ObservateurSatellites(t, observer);
    const double sunDirection[3] = {std::cos(sun.DeclinaisonTopo) * std::cos(sun.AscensionDroiteTopo),
                                    std::cos(sun.DeclinaisonTopo) * std::sin(sun.AscensionDroiteTopo),
                                    std::sin(sun.DeclinaisonTopo)};
    // Each entry's record is placed right after its propagation, on the thread that propagated it:
    // the placement reads only this step's shared state and writes only the entry's own record.
    PropagerSatellitesListes(0, [&](std::size_t i) {
        const ListedSatelliteModel &entry = ModelesSatellitesListes[i];
        const std::size_t index = static_cast<std::size_t>(IndexListeSatellites[i]);
        DefSatellites &satellite = Satellites[index];
        satellite.noradResult = entry.result;
        // Outside the model's domain at this date, or integrated on a worker: no position, the computed
        // fields left as they were.
        if (entry.result != NoradSuccess)
            return;
        const double ra = entry.rightAscension, dec = entry.declination;

        const QVector3D offset(static_cast<float>(entry.x / units::KmPerMillionKm),
                               static_cast<float>(entry.y / units::KmPerMillionKm),
                               static_cast<float>(entry.z / units::KmPerMillionKm));
        const QVector3D turned = earthFrame.map(offset);
        PlacerSatellitesPrecis(index, 3, double(turned.x()), double(turned.y()), double(turned.z()),
                               planetarium, mvp, TYPE_ARTIFICIAL_SATELLITE);

        satellite.rightAscension = ra;
        satellite.declination = dec;
        satellite.raTopocentric = ra;
        satellite.decTopocentric = dec;
        EquatorialVersHorizontal(satellite.azimuth, satellite.altitude, true, TempsSideralLocal, ra, dec);
        const double position[3] = {satellite.x, satellite.y, satellite.z};
        if (!planetarium)
            PositionVersCiel(position, satellite.rightAscension, satellite.declination, false, nullptr, mvp);

        const double d =
            scene::Length(satellite.x - PositionObservateur[0], satellite.y - PositionObservateur[1],
                          satellite.z - PositionObservateur[2]);
        satellite.apparentRadius = std::atan(satellite.size / (d * (2.0 * units::KmPerMillionKm)));
        satellite.observerDistance = d;
        satellite.range = entry.range;
        satellite.earthDistance =
            scene::Length(satellite.x - earth.X, satellite.y - earth.Y, satellite.z - earth.Z) /
            units::MillionKmPerAU;
        satellite.sunDistance = scene::Length(satellite.x - sun.X, satellite.y - sun.Y, satellite.z - sun.Z) /
                                units::MillionKmPerAU;
        const double p[3] = {entry.y, entry.x, entry.z}; // the model's order
        SatelliteGeocentricPlace(satellite, p);
        satellite.sunlit = SatelliteSunlit(p, sunDirection);
        satellite.magnitude = SatelliteMagnitude(satellite.standardMagnitude, p, observer, sunDirection);
    });
}

void CalculsAstronomiques::CalculElementsOrbitaux()
{
    const std::size_t count = std::min<std::size_t>(ElementsOrbitaux.size(), 8);
    for (std::size_t k = 0; k < count; ++k) {
        DefElementsOrbitaux &set = ElementsOrbitaux[k];
        if (set.kind == 1) {
            const double e = set.eccentricity;
            double M = (JourJulien - set.epoch) * set.meanMotion + set.meanAnomaly;
            double xo = 0.0, yo = 0.0;
            if (e < 1.0) {
                M = units::FoldTwoPi(M);
                const double E = solveKepler(M, e);
                const double a = set.q / (1.0 - e);
                xo = a * (std::cos(E) - e);
                yo = -a * std::sqrt(1.0 - e * e) * std::sin(E);
            } else if (e > 1.0) {
                // The mean anomaly of a hyperbola grows without bound: no reduction.
                const double H = solveKepler(M, e);
                const double a = set.q / (e - 1.0);
                xo = a * (e - std::cosh(H));
                yo = -a * std::sqrt(e * e - 1.0) * std::sinh(H);
            }
            // e = 1 exactly: no solution from these elements, offset (0, 0, 0).

            QMatrix4x4 R1, R2, R3;
            R1.rotate(static_cast<float>(set.periapsisArgument * units::RadiansToDegrees), 0.0f, -1.0f, 0.0f);
            R2.rotate(static_cast<float>(set.inclination * units::RadiansToDegrees), -1.0f, 0.0f, 0.0f);
            R3.rotate(static_cast<float>(set.node * units::RadiansToDegrees), 0.0f, -1.0f, 0.0f);
            const QMatrix4x4 rotation = R1 * (R2 * R3);
            const QVector3D v = rotation.map(QVector3D(static_cast<float>(xo), 0.0f, static_cast<float>(yo)));
            set.x = static_cast<double>(v.x()) * units::MillionKmPerAU;
            set.y = static_cast<double>(v.y()) * units::MillionKmPerAU;
            set.z = static_cast<double>(v.z()) * units::MillionKmPerAU;
        } else if (set.kind == 2) {
            OrbitElements elements;
            elements.epoch = set.epoch;
            // The set holds radians; the engine wants degrees.
            elements.inclination = set.inclination * units::RadiansToDegrees;
            elements.node = set.node * units::RadiansToDegrees;
            elements.perihelion = set.periapsisArgument * units::RadiansToDegrees;
            elements.semiMajorAxis = set.q;
            elements.dailyMotion = 0.0;
            elements.eccentricity = set.eccentricity;
            elements.meanAnomaly = set.meanAnomaly * units::RadiansToDegrees;
            elements.equinox = set.epoch;
            elements.magnitude = set.extraElement; // the magnitude of a kind-2 set
            const ApparentPlace place = placeOfElementBody(elements);
            const double *T = place.column;
            const double L = T[J2000Longitude], B = T[J2000Latitude], r = T[J2000Distance];
            set.x = r * std::cos(B) * std::sin(L) * units::MillionKmPerAU;
            set.y = r * std::cos(B) * std::cos(L) * units::MillionKmPerAU;
            set.z = r * std::sin(B) * units::MillionKmPerAU;
        }
    }
}

namespace
{

// The pass search: a day ahead (and back, for a pass in progress), sampled every minute, each event
// then solved to half a second. A pass shorter than the step can be missed; a low-orbit pass lasts
// several minutes above the horizon.
constexpr double PassSearchDays = 1.0;
constexpr double PassSearchStepDays = 60.0 / 86400.0;
constexpr double PassEventToleranceDays = 0.5 / 86400.0;

// The altitude of one satellite model seen from one observer, and the instants the pass search finds
// from it. A propagation that fails marks the search failed; what it returns is then of no use.
class PassAltitudes
{
  public:
    // model: initialised; latitude (rad, geodetic), height (m) and eastLongitude (rad) of the observer.
    PassAltitudes(const NoradSatellite &model, double latitude, double height, double eastLongitude)
        : model(model), east(eastLongitude), cosLatitude(std::cos(latitude)), sinLatitude(std::sin(latitude))
    {
        GeodeticParallaxFactors(latitude, height, rhoSinPhi, rhoCosPhi);
    }

    bool failed = false;

    // Geometric altitude (rad) above the geodetic horizon at a Julian day (UT): the topocentric vector
    // against the zenith, both in the model's frame.
    double at(double jd)
    {
        double observer[3] = {0.0, 0.0, 0.0};
        ObserverGeocentricPosition(jd, east, rhoCosPhi, rhoSinPhi, observer);
        double p[3] = {0.0, 0.0, 0.0};
        if (NoradSatellitePropagate(model, (jd - model.elements.epoch) * 1440.0, p, nullptr) !=
            NoradSuccess) {
            failed = true;
            return -units::Pi / 2.0;
        }
        const double theta = NoradGreenwichSiderealAngle(jd) + east;
        const double v[3] = {p[0] - observer[0], p[1] - observer[1], p[2] - observer[2]};
        const double range = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        const double up =
            v[0] * cosLatitude * std::cos(theta) + v[1] * cosLatitude * std::sin(theta) + v[2] * sinLatitude;
        return range > 0.0 ? std::asin(std::clamp(up / range, -1.0, 1.0)) : 0.0;
    }

    // The crossing of the horizon between a (below or above) and b (the other side).
    double crossing(double a, double b)
    {
        const bool aboveAtA = at(a) > 0.0;
        while (std::fabs(b - a) > PassEventToleranceDays) {
            const double m = 0.5 * (a + b);
            if ((at(m) > 0.0) == aboveAtA)
                a = m;
            else
                b = m;
        }
        return 0.5 * (a + b);
    }

    // The first instant after from (within the search) at which the satellite is above (or below) the
    // horizon, stepping by step (negative: back in time); 0 when none.
    double firstSample(double from, double step, bool above)
    {
        for (double t = from + step; std::fabs(t - from) <= PassSearchDays + 1e-9; t += step) {
            if ((at(t) > 0.0) == above)
                return t;
            if (failed)
                return 0.0;
        }
        return 0.0;
    }

    // The instant of the highest altitude between rise and set: the best sample of the pass, then a
    // golden-section search about it.
    double culmination(double rise, double set)
    {
        double best = rise, bestAltitude = -1.0;
        for (double t = rise; t < set; t += PassSearchStepDays / 4.0) {
            const double h = at(t);
            if (h > bestAltitude) {
                best = t;
                bestAltitude = h;
            }
        }
        double a = std::max(rise, best - PassSearchStepDays / 4.0);
        double b = std::min(set, best + PassSearchStepDays / 4.0);
        const double g = (std::sqrt(5.0) - 1.0) / 2.0;
        while (b - a > PassEventToleranceDays) {
            const double c = b - g * (b - a), d = a + g * (b - a);
            if (at(c) > at(d))
                b = d;
            else
                a = c;
        }
        return 0.5 * (a + b);
    }

  private:
    NoradSatellite model;
    double east, cosLatitude, sinLatitude;
    double rhoSinPhi = 0.0, rhoCosPhi = 0.0;
};

} // namespace

SatellitePass CalculsAstronomiques::PassageSatellite(const QString &line1, const QString &line2) const
{
    SatellitePass pass;
    char lines[2][TleLineBufferSize] = {};
    CopyTleLine(lines[0], line1);
    CopyTleLine(lines[1], line2);
    NoradSatellite model;
    if (NoradSatelliteInit(model, lines[0], lines[1]) != 0)
        return pass;
    PassAltitudes altitudes(model, LatitudeObservateur, AltitudeObservateur,
                            units::LongitudeEastRadians(LongitudeObservateur));

    const double now = JourJulien;
    const bool upNow = altitudes.at(now) > 0.0;
    if (altitudes.failed)
        return pass;
    double riseSample = now; // a sample above the horizon in the pass
    if (upNow) {
        const double below = altitudes.firstSample(now, -PassSearchStepDays, false);
        if (altitudes.failed)
            return pass;
        if (below == 0.0) {
            pass.outcome = SatellitePass::AboveAllDay;
            return pass;
        }
        pass.rise = altitudes.crossing(below, below + PassSearchStepDays);
    } else {
        riseSample = altitudes.firstSample(now, PassSearchStepDays, true);
        if (altitudes.failed)
            return pass;
        if (riseSample == 0.0) {
            pass.outcome = SatellitePass::None;
            return pass;
        }
        pass.rise = altitudes.crossing(riseSample - PassSearchStepDays, riseSample);
    }
    const double setSample = altitudes.firstSample(riseSample, PassSearchStepDays, false);
    if (altitudes.failed)
        return pass;
    if (setSample == 0.0) {
        pass.outcome = SatellitePass::AboveAllDay;
        return pass;
    }
    pass.set = altitudes.crossing(setSample - PassSearchStepDays, setSample);
    pass.culmination = altitudes.culmination(pass.rise, pass.set);
    pass.culminationAltitude = altitudes.at(pass.culmination);
    pass.outcome = altitudes.failed ? SatellitePass::NotComputable : SatellitePass::Found;
    return pass;
}

// --- Writes of the satellites from the layers above (the lock pointer, the downloads)

void CalculsAstronomiques::SetSatelliteSkyPlace(std::size_t n, double ra, double dec)
{
    if (n >= Satellites.size())
        return;
    Satellites[n].rightAscension = ra;
    Satellites[n].declination = dec;
}

void CalculsAstronomiques::SetSatelliteOrientation(std::size_t n, double first, double second)
{
    if (n >= Satellites.size())
        return;
    Satellites[n].orientation[0] = first;
    Satellites[n].orientation[1] = second;
}
