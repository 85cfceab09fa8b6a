// Propagates 10 000 satellites per tick the way the computation step does and
// prints the time of one tick, three ways:
//  - fresh: every tick parses both element lines, selects the model,
//    initialises a new block and propagates it (a deep-space block with
//    resonance integrates from its epoch every time), one satellite after the
//    other;
//  - kept, serial: each satellite's block is built once and kept, so that the
//    resonance integrator goes on from the state it reached at the last tick;
//  - kept, parallel: the same with the satellites spread over the cores.
// The element sets are taken in turn from a two-line element file (default:
// the verification set of Vallado et al. shipped by Debian's python3-sgp4),
// each propagated to twenty years after its own epoch, then one second further
// per tick. The tool checks that the parallel positions are bit for bit the
// serial ones, and prints how far the kept blocks are from fresh ones. Last,
// the satellite part of the computation step itself (PropagerSatellitesListes:
// kept models, element-line check, topocentric place) with 100 to 10 000
// satellites listed, on 2026 June 25, twenty years after most of the epochs:
// on one thread, on the threads the step chooses and on every core the process may use,
// optionally with LOAD busy threads spinning beside it.
// Usage: bench_norad [element file] [satellites] [load]
#include "app/ChunkedPass.h"
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/NoradSatellite.h"
#include "astro/TwoLineElements.h"

#include <QByteArray>
#include <QFile>

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{

struct Lines {
    char line1[TleLineBufferSize];
    char line2[TleLineBufferSize];
};

struct Tick {
    std::vector<double> position; // km, three per satellite
    std::vector<int> result;      // NoradResult per satellite, -1 when the lines did not parse
};

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr double TwentyYearsMinutes = 20.0 * 365.25 * 1440.0;

// tsince of satellite i at tick k: twenty years after its epoch plus k seconds
double tsinceAt(int tick)
{
    return TwentyYearsMinutes + tick / 60.0;
}

void propagateKept(std::vector<NoradSatellite> &kept, int tick, Tick &out, bool parallel)
{
    const int n = static_cast<int>(kept.size());
    const double t = tsinceAt(tick);
#pragma omp parallel for schedule(dynamic, 64) if (parallel)
    for (int i = 0; i < n; ++i)
        out.result[static_cast<std::size_t>(i)] =
            kept[static_cast<std::size_t>(i)].parseResult != 0
                ? -1
                : NoradSatellitePropagate(kept[static_cast<std::size_t>(i)], t,
                                          &out.position[3 * static_cast<std::size_t>(i)], nullptr);
}

void propagateFresh(const std::vector<Lines> &sets, int count, int tick, Tick &out)
{
    const double t = tsinceAt(tick);
    for (int i = 0; i < count; ++i) {
        const Lines &l = sets[static_cast<std::size_t>(i) % sets.size()];
        NoradSatellite satellite;
        const std::size_t k = static_cast<std::size_t>(i);
        out.result[k] = NoradSatelliteInit(satellite, l.line1, l.line2) != 0
                            ? -1
                            : NoradSatellitePropagate(satellite, t, &out.position[3 * k], nullptr);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVALON3_BENCH_TLE);
    const int satellites = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    // Busy threads that spin beside the computation step's table, as other programs load a machine.
    const int load = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    std::vector<Lines> sets;
    QByteArray previous;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("2 ") && previous.startsWith("1 ")) {
            Lines l;
            CopyTleLine(l.line1, previous);
            CopyTleLine(l.line2, line);
            sets.push_back(l);
        }
        previous = line;
    }
    if (sets.empty()) {
        std::fprintf(stderr, "no element sets in %s\n", qPrintable(path));
        return 1;
    }

    Tick fresh, serial, parallel;
    for (Tick *tick : {&fresh, &serial, &parallel}) {
        tick->position.assign(3 * static_cast<std::size_t>(satellites), 0.0);
        tick->result.assign(static_cast<std::size_t>(satellites), 0);
    }

    // Fresh blocks, as the step did before keeping them: one tick is enough to time.
    auto start = std::chrono::steady_clock::now();
    propagateFresh(sets, satellites, 0, fresh);
    const double freshSeconds = seconds(start);

    // Kept blocks: built once; the first tick integrates from the epochs.
    std::vector<NoradSatellite> keptSerial(static_cast<std::size_t>(satellites));
    std::vector<NoradSatellite> keptParallel(static_cast<std::size_t>(satellites));
    int deep = 0, resonant = 0, computable = 0;
    for (int i = 0; i < satellites; ++i) {
        const Lines &l = sets[static_cast<std::size_t>(i) % sets.size()];
        NoradSatelliteInit(keptSerial[static_cast<std::size_t>(i)], l.line1, l.line2);
        NoradSatelliteInit(keptParallel[static_cast<std::size_t>(i)], l.line1, l.line2);
        const NoradSatellite &s = keptSerial[static_cast<std::size_t>(i)];
        if (s.parseResult == 0 && s.model == NoradModel::SDP4) {
            ++deep;
            resonant += std::get<NoradModelParamsSDP4>(s.params).deep.iresfl != 0;
        }
    }
    start = std::chrono::steady_clock::now();
    propagateKept(keptParallel, 0, parallel, true);
    const double firstTickSeconds = seconds(start);
    propagateKept(keptSerial, 0, serial, false);
    bool identical = serial.position == parallel.position && serial.result == parallel.result;
    for (int i = 0; i < satellites; ++i)
        computable += serial.result[static_cast<std::size_t>(i)] == NoradSuccess;

    // Later ticks, one second apart.
    const int ticks = 50;
    double bestSerial = 1e30, bestParallel = 1e30;
    for (int tick = 1; tick <= ticks; ++tick) {
        start = std::chrono::steady_clock::now();
        propagateKept(keptSerial, tick, serial, false);
        bestSerial = std::min(bestSerial, seconds(start));
        start = std::chrono::steady_clock::now();
        propagateKept(keptParallel, tick, parallel, true);
        bestParallel = std::min(bestParallel, seconds(start));
        identical = identical && serial.position == parallel.position && serial.result == parallel.result;
    }

    // How far the kept blocks, stepped tick after tick, are from fresh blocks at the last tick.
    propagateFresh(sets, satellites, ticks, fresh);
    double worst = 0.0;
    bool sameResults = true;
    for (int i = 0; i < satellites; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        sameResults = sameResults && fresh.result[k] == serial.result[k];
        if (fresh.result[k] != NoradSuccess || serial.result[k] != NoradSuccess)
            continue;
        worst = std::max(worst, std::hypot(fresh.position[3 * k] - serial.position[3 * k],
                                           fresh.position[3 * k + 1] - serial.position[3 * k + 1],
                                           fresh.position[3 * k + 2] - serial.position[3 * k + 2]));
    }

    // The computation step's own loop, for several list lengths: one thread, the threads the step
    // chooses itself, and every core the process may use, each the median of its ticks.
    const int cores = UsableCores();
    const auto makeStep = [&](int listed) {
        auto c = std::make_unique<CalculsAstronomiques>();
        c->LatitudeObservateur = 48.8566 * units::DegreesToRadians;
        c->LongitudeObservateur = -2.3522 * units::DegreesToRadians;
        c->AltitudeObservateur = 35.0;
        c->JourJulien = 2461216.5; // 2026 June 25, 0h UT
        for (int i = 0; i < listed; ++i) {
            const Lines &l = sets[static_cast<std::size_t>(i) % sets.size()];
            DefSatellites record;
            record.name = QString::number(i);
            record.line1 = QString::fromLatin1(l.line1);
            record.line2 = QString::fromLatin1(l.line2);
            c->Satellites.push_back(record);
            c->ListeSatellites.push_back(record.name);
            c->IndexListeSatellites[static_cast<std::size_t>(i)] = i;
        }
        return c;
    };
    const auto stepMedian = [&](CalculsAstronomiques &c, int threadCount) {
        std::vector<double> ms;
        for (int tick = 0; tick <= ticks; ++tick) {
            const auto t0 = std::chrono::steady_clock::now();
            c.PropagerSatellitesListes(threadCount);
            ms.push_back(seconds(t0) * 1e3);
            c.JourJulien += 1.0 / 86400.0;
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    struct StepRow {
        int listed, chosen;
        double serial, chosenMs, all;
    };
    std::vector<StepRow> stepRows;
    std::atomic<bool> stopBurners{false};
    std::vector<std::thread> burners;
    for (int b = 0; b < load; ++b)
        burners.emplace_back([&stopBurners] {
            volatile double x = 1.0;
            while (!stopBurners.load(std::memory_order_relaxed))
                x = x * 1.0000001 + 1e-9;
        });
    bool stepIdentical = true;
    double stepFirstSeconds = 0.0;
    for (int listed : {100, 300, 600, 1200, 2500, 5000, satellites}) {
        listed = std::min<int>(listed, int(CalculsAstronomiques::TailleIndexListes));
        if (listed > satellites || (!stepRows.empty() && stepRows.back().listed == listed))
            continue;
        auto serialStep = makeStep(listed), chosenStep = makeStep(listed), allStep = makeStep(listed);
        start = std::chrono::steady_clock::now();
        chosenStep->PropagerSatellitesListes();
        stepFirstSeconds = seconds(start);
        serialStep->PropagerSatellitesListes(1);
        allStep->PropagerSatellitesListes(cores);
        StepRow row{listed, CalculsAstronomiques::SatellitePassThreads(std::size_t(listed)), 0, 0, 0};
        // Interleaved, so that a change of the machine's load falls on all three alike.
        std::vector<double> serialMs, chosenMs, allMs;
        for (int round = 0; round < 3; ++round) {
            serialMs.push_back(stepMedian(*serialStep, 1));
            chosenMs.push_back(stepMedian(*chosenStep, 0));
            allMs.push_back(stepMedian(*allStep, cores));
        }
        row.serial = *std::min_element(serialMs.begin(), serialMs.end());
        row.chosenMs = *std::min_element(chosenMs.begin(), chosenMs.end());
        row.all = *std::min_element(allMs.begin(), allMs.end());
        stepRows.push_back(row);
        for (std::size_t i = 0; i < serialStep->ModelesSatellitesListes.size(); ++i) {
            const ListedSatelliteModel &a = serialStep->ModelesSatellitesListes[i];
            for (const CalculsAstronomiques *other : {chosenStep.get(), allStep.get()}) {
                const ListedSatelliteModel &b = other->ModelesSatellitesListes[i];
                const double va[6] = {a.x, a.y, a.z, a.rightAscension, a.declination, a.range};
                const double vb[6] = {b.x, b.y, b.z, b.rightAscension, b.declination, b.range};
                stepIdentical = stepIdentical && a.result == b.result && std::memcmp(va, vb, sizeof va) == 0;
            }
        }
    }
    stopBurners = true;
    for (std::thread &burner : burners)
        burner.join();

    std::printf(
        "%d satellites from %zu element sets of %s: %d deep space (%d resonant), %d computable 20 years "
        "after their epochs\n",
        satellites, sets.size(), qPrintable(path), deep, resonant, computable);
    std::printf("fresh blocks, serial:           %9.2f ms per tick\n", freshSeconds * 1e3);
    std::printf("kept blocks, first tick:        %9.2f ms (integration from the epochs, %d threads)\n",
                firstTickSeconds * 1e3, omp_get_max_threads());
    std::printf("kept blocks, serial:            %9.3f ms per tick (best of %d)\n", bestSerial * 1e3, ticks);
    std::printf("kept blocks, parallel:          %9.3f ms per tick (best of %d, %d threads)\n",
                bestParallel * 1e3, ticks, omp_get_max_threads());
    std::printf("parallel == serial, bit for bit: %s\n", identical ? "yes" : "NO");
    std::printf("kept vs fresh after %d ticks: same results %s, largest distance %.6f km\n", ticks,
                sameResults ? "yes" : "NO", worst);
    std::printf("computation step (PropagerSatellitesListes), first tick of %d satellites %.2f ms; median ms "
                "per tick (best of 3 runs of %d ticks), %d busy threads beside it:\n",
                stepRows.empty() ? 0 : stepRows.back().listed, stepFirstSeconds * 1e3, ticks + 1, load);
    std::printf("  listed   1 thread   chosen (threads)   %d threads\n", cores);
    for (const StepRow &row : stepRows)
        std::printf("  %6d  %9.3f  %9.3f (%2d)      %9.3f\n", row.listed, row.serial, row.chosenMs,
                    row.chosen, row.all);
    std::printf("computation step, every thread count == 1 thread, bit for bit: %s\n",
                stepIdentical ? "yes" : "NO");
    return identical && stepIdentical ? 0 : 2;
}
