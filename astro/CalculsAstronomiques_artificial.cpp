// Artificial satellites from two-line element sets (NORAD models), and the
// built-in Keplerian element sets propagated to the current date.
#include "astro/CalculsAstronomiques.h"

#include "app/ChunkedPass.h"
#include "app/Units.h"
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

void CalculsAstronomiques::PropagerSatellitesListes(int threads,
                                                    const std::function<void(std::size_t)> &placed)
{
    const std::size_t count = std::min(ListeSatellites.size(), IndexListeSatellites.size());
    ModelesSatellitesListes.resize(count);
    // A record named twice in the list is written by its first entry only, so that no two threads
    // write one record. Worked out again only when the list's indexes or the records change.
    SatelliteListOwners &owners = satelliteListOwners;
    const auto listEnd = IndexListeSatellites.begin() + std::ptrdiff_t(count);
    if (owners.records != Satellites.size() ||
        !std::equal(IndexListeSatellites.begin(), listEnd, owners.indexes.begin(), owners.indexes.end())) {
        owners.indexes.assign(IndexListeSatellites.begin(), listEnd);
        owners.records = Satellites.size();
        std::vector<bool> named(Satellites.size(), false);
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t n = owners.indexes[i];
            const bool valid = n >= 0 && static_cast<std::size_t>(n) < Satellites.size();
            ModelesSatellitesListes[i].placesRecord = valid && !named[std::size_t(n)];
            if (valid)
                named[std::size_t(n)] = true;
        }
    }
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
        SatellitePassCosts &costs = satellitePassCosts;
        if (costs.parallelNs == 0.0)
            parallel = true;
        else if (costs.serialNs == 0.0)
            parallel = false;
        else {
            parallel = costs.parallelNs < costs.serialNs;
            if (++costs.sinceOtherWay >= SatellitePassRetry) {
                parallel = !parallel;
                costs.sinceOtherWay = 0;
            }
        }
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
    if (choosing && count > 0) {
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - passStart).count() /
            double(count);
        double &cost = parallel ? satellitePassCosts.parallelNs : satellitePassCosts.serialNs;
        // A way tried again after a while is measured afresh; one kept is smoothed over its passes.
        cost = cost == 0.0 || satellitePassCosts.sinceOtherWay == 0 ? ns : 0.75 * cost + 0.25 * ns;
    }
}

std::size_t CalculsAstronomiques::PendingSatelliteIntegrations() const
{
    return std::size_t(
        std::count_if(ModelesSatellitesListes.begin(), ModelesSatellitesListes.end(),
                      [](const ListedSatelliteModel &entry) { return entry.priming != nullptr; }));
}

void CalculsAstronomiques::CalculSatellitesArtificiels(bool planetarium, QMatrix4x4 mvp)
{
    if (Satellites.empty())
        return;
    // Every satellite turns with the Earth's pole frame: its rotation is built once per pass.
    const QMatrix4x4 earthFrame = PoleFrameRotation(3, planetarium);
    const DefPlanete &earth = Planete[BodyEarth];
    const DefPlanete &sun = Planete[BodySun];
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
