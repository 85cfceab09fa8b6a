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

// The element sets of the file at path (line 1 then line 2); false (said on stderr) when the file
// cannot be read or holds none.
bool readElementSets(const QString &path, std::vector<Lines> &sets)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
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
        return false;
    }
    return true;
}

// Ticks of later propagation timed one second apart.
constexpr int Ticks = 50;

// Figures of the fresh and kept blocks.
struct BlockFigures {
    int deep = 0, resonant = 0, computable = 0;
    double freshSeconds = 0.0, firstTickSeconds = 0.0;
    double bestSerial = 1e30, bestParallel = 1e30;
    bool identical = false;  // parallel == serial, bit for bit
    bool sameResults = true; // kept and fresh blocks give the same results
    double worst = 0.0;      // km, largest distance of kept from fresh blocks
};

// Fresh blocks, then kept blocks serial and parallel over the later ticks, then kept against fresh.
BlockFigures timeBlocks(const std::vector<Lines> &sets, int satellites)
{
    BlockFigures f;
    Tick fresh, serial, parallel;
    for (Tick *tick : {&fresh, &serial, &parallel}) {
        tick->position.assign(3 * static_cast<std::size_t>(satellites), 0.0);
        tick->result.assign(static_cast<std::size_t>(satellites), 0);
    }

    // Fresh blocks, as the step did before keeping them: one tick is enough to time.
    auto start = std::chrono::steady_clock::now();
    propagateFresh(sets, satellites, 0, fresh);
    f.freshSeconds = seconds(start);

    // Kept blocks: built once; the first tick integrates from the epochs.
    std::vector<NoradSatellite> keptSerial(static_cast<std::size_t>(satellites));
    std::vector<NoradSatellite> keptParallel(static_cast<std::size_t>(satellites));
    for (int i = 0; i < satellites; ++i) {
        const Lines &l = sets[static_cast<std::size_t>(i) % sets.size()];
        NoradSatelliteInit(keptSerial[static_cast<std::size_t>(i)], l.line1, l.line2);
        NoradSatelliteInit(keptParallel[static_cast<std::size_t>(i)], l.line1, l.line2);
        const NoradSatellite &s = keptSerial[static_cast<std::size_t>(i)];
        if (s.parseResult == 0 && s.model == NoradModel::SDP4) {
            ++f.deep;
            f.resonant += std::get<NoradModelParamsSDP4>(s.params).deep.iresfl != 0;
        }
    }
    start = std::chrono::steady_clock::now();
    propagateKept(keptParallel, 0, parallel, true);
    f.firstTickSeconds = seconds(start);
    propagateKept(keptSerial, 0, serial, false);
    f.identical = serial.position == parallel.position && serial.result == parallel.result;
    for (int i = 0; i < satellites; ++i)
        f.computable += serial.result[static_cast<std::size_t>(i)] == NoradSuccess;

    // Later ticks, one second apart.
    for (int tick = 1; tick <= Ticks; ++tick) {
        start = std::chrono::steady_clock::now();
        propagateKept(keptSerial, tick, serial, false);
        f.bestSerial = std::min(f.bestSerial, seconds(start));
        start = std::chrono::steady_clock::now();
        propagateKept(keptParallel, tick, parallel, true);
        f.bestParallel = std::min(f.bestParallel, seconds(start));
        f.identical = f.identical && serial.position == parallel.position && serial.result == parallel.result;
    }

    // How far the kept blocks, stepped tick after tick, are from fresh blocks at the last tick.
    propagateFresh(sets, satellites, Ticks, fresh);
    for (int i = 0; i < satellites; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        f.sameResults = f.sameResults && fresh.result[k] == serial.result[k];
        if (fresh.result[k] != NoradSuccess || serial.result[k] != NoradSuccess)
            continue;
        f.worst = std::max(f.worst, std::hypot(fresh.position[3 * k] - serial.position[3 * k],
                                               fresh.position[3 * k + 1] - serial.position[3 * k + 1],
                                               fresh.position[3 * k + 2] - serial.position[3 * k + 2]));
    }
    return f;
}

// The computation step of listed satellites (Paris, 2026 June 25, 0h UT).
std::unique_ptr<CalculsAstronomiques> makeStep(const std::vector<Lines> &sets, int listed)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->LatitudeObservateur = 48.8566 * units::DegreesToRadians;
    c->LongitudeObservateur = units::LongitudeFromEastDegrees(2.3522);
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
}

// Median ms per tick of the step over Ticks + 1 ticks with threadCount threads.
double stepMedian(CalculsAstronomiques &c, int threadCount)
{
    std::vector<double> ms;
    for (int tick = 0; tick <= Ticks; ++tick) {
        const auto t0 = std::chrono::steady_clock::now();
        c.PropagerSatellitesListes(threadCount);
        ms.push_back(seconds(t0) * 1e3);
        c.JourJulien += 1.0 / 86400.0;
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

struct StepRow {
    int listed, chosen;
    double serial, chosenMs, all;
};

// Timings of the computation step's own loop.
struct StepFigures {
    std::vector<StepRow> rows;
    bool identical = true; // every thread count == 1 thread, bit for bit
    double firstSeconds = 0.0;
};

// The step's listed satellites of every step's thread count are the same, bit for bit.
bool stepsAgree(const CalculsAstronomiques &serialStep, const CalculsAstronomiques &chosenStep,
                const CalculsAstronomiques &allStep)
{
    bool same = true;
    for (std::size_t i = 0; i < serialStep.ModelesSatellitesListes.size(); ++i) {
        const ListedSatelliteModel &a = serialStep.ModelesSatellitesListes[i];
        for (const CalculsAstronomiques *other : {&chosenStep, &allStep}) {
            const ListedSatelliteModel &b = other->ModelesSatellitesListes[i];
            const double va[6] = {a.x, a.y, a.z, a.rightAscension, a.declination, a.range};
            const double vb[6] = {b.x, b.y, b.z, b.rightAscension, b.declination, b.range};
            same = same && a.result == b.result && std::memcmp(va, vb, sizeof va) == 0;
        }
    }
    return same;
}

// The computation step's own loop, for several list lengths: one thread, the threads the step chooses
// itself, and every core the process may use, each the median of its ticks; load busy threads spin
// beside it, as other programs load a machine.
StepFigures timeComputationStep(const std::vector<Lines> &sets, int satellites, int load, int cores)
{
    StepFigures f;
    std::atomic<bool> stopBurners{false};
    std::vector<std::thread> burners;
    for (int b = 0; b < load; ++b)
        burners.emplace_back([&stopBurners] {
            volatile double x = 1.0;
            while (!stopBurners.load(std::memory_order_relaxed))
                x = x * 1.0000001 + 1e-9;
        });
    for (int listed : {100, 300, 600, 1200, 2500, 5000, satellites}) {
        listed = std::min<int>(listed, int(CalculsAstronomiques::TailleIndexListes));
        if (listed > satellites || (!f.rows.empty() && f.rows.back().listed == listed))
            continue;
        auto serialStep = makeStep(sets, listed), chosenStep = makeStep(sets, listed),
             allStep = makeStep(sets, listed);
        const auto start = std::chrono::steady_clock::now();
        chosenStep->PropagerSatellitesListes();
        f.firstSeconds = seconds(start);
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
        f.rows.push_back(row);
        f.identical = stepsAgree(*serialStep, *chosenStep, *allStep) && f.identical;
    }
    stopBurners = true;
    for (std::thread &burner : burners)
        burner.join();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVALON3_BENCH_TLE);
    const int satellites = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    // Busy threads that spin beside the computation step's table, as other programs load a machine.
    const int load = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    std::vector<Lines> sets;
    if (!readElementSets(path, sets))
        return 1;

    const BlockFigures b = timeBlocks(sets, satellites);
    const int cores = UsableCores();
    const StepFigures step = timeComputationStep(sets, satellites, load, cores);

    std::printf(
        "%d satellites from %zu element sets of %s: %d deep space (%d resonant), %d computable 20 years "
        "after their epochs\n",
        satellites, sets.size(), qPrintable(path), b.deep, b.resonant, b.computable);
    std::printf("fresh blocks, serial:           %9.2f ms per tick\n", b.freshSeconds * 1e3);
    std::printf("kept blocks, first tick:        %9.2f ms (integration from the epochs, %d threads)\n",
                b.firstTickSeconds * 1e3, omp_get_max_threads());
    std::printf("kept blocks, serial:            %9.3f ms per tick (best of %d)\n", b.bestSerial * 1e3,
                Ticks);
    std::printf("kept blocks, parallel:          %9.3f ms per tick (best of %d, %d threads)\n",
                b.bestParallel * 1e3, Ticks, omp_get_max_threads());
    std::printf("parallel == serial, bit for bit: %s\n", b.identical ? "yes" : "NO");
    std::printf("kept vs fresh after %d ticks: same results %s, largest distance %.6f km\n", Ticks,
                b.sameResults ? "yes" : "NO", b.worst);
    std::printf("computation step (PropagerSatellitesListes), first tick of %d satellites %.2f ms; median ms "
                "per tick (best of 3 runs of %d ticks), %d busy threads beside it:\n",
                step.rows.empty() ? 0 : step.rows.back().listed, step.firstSeconds * 1e3, Ticks + 1, load);
    std::printf("  listed   1 thread   chosen (threads)   %d threads\n", cores);
    for (const StepRow &row : step.rows)
        std::printf("  %6d  %9.3f  %9.3f (%2d)      %9.3f\n", row.listed, row.serial, row.chosenMs,
                    row.chosen, row.all);
    std::printf("computation step, every thread count == 1 thread, bit for bit: %s\n",
                step.identical ? "yes" : "NO");
    return b.identical && step.identical ? 0 : 2;
}
