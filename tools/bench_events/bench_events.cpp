// Times the events list of one month (default April 2024, the month of a total
// solar eclipse, seen from Dallas in universal time) and of the twelve months
// of its year, one after the other on the calling thread, and prints how many
// hours the detection pass marked for the minute walk.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "info/EventsList.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Processor time of the calling thread, seconds: what a run costs on one core, even on a machine
// busy with other work, where the elapsed time also counts the waits for a core.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int markedHours(const events::EventsList &list)
{
    int n = 0;
    for (int d = 1; d < events::kDayCount; ++d)
        for (int h = 0; h < 24; ++h)
            n += list.HourGrid().IsMarked(d, h) ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int year = argc > 1 ? std::atoi(argv[1]) : 2024;
    const int month = argc > 2 ? std::atoi(argv[2]) : 4;

    CalculsAstronomiques sky;
    sky.InitialiserElementsOrbitaux();
    sky.LatitudeObservateur = 32.7767 * units::DegreesToRadians;
    sky.LongitudeObservateur = units::LongitudeFromWestDegrees(96.7970);
    sky.FuseauHoraire = -5.0;
    sky.Annee = year;
    sky.Mois = month;
    sky.Jour = 1;
    sky.CalculPositions(true, 0, -1, TYPE_BODY, false, QMatrix4x4(), 1);

    events::EventsListOptions options;
    options.universalTime = true;
    events::EventsList list;

    std::vector<double> runs, cpuRuns;
    QString text;
    for (int k = 0; k < 5; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        text = list.Build(sky, options, year, month, 1, false, false);
        cpuRuns.push_back(threadSeconds() - cpuStart);
        runs.push_back(seconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(runs.begin(), runs.end());
    std::sort(cpuRuns.begin(), cpuRuns.end());
    std::printf(
        "events list %04d-%02d: best %.3f s, median %.3f s over %zu runs (processor time: best %.3f s, "
        "median %.3f s); %d hours walked by the minute, %lld lines\n",
        year, month, runs.front(), runs[runs.size() / 2], runs.size(), cpuRuns.front(),
        cpuRuns[cpuRuns.size() / 2], markedHours(list),
        static_cast<long long>(text.count(QLatin1String("<br>"))));

    double total = 0.0, cpuTotal = 0.0, slowest = 0.0;
    int slowestMonth = 1;
    for (int m = 1; m <= 12; ++m) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        list.Build(sky, options, year, m, 1, false, false);
        cpuTotal += threadSeconds() - cpuStart;
        const double s = seconds(std::chrono::steady_clock::now() - start);
        total += s;
        if (s > slowest) {
            slowest = s;
            slowestMonth = m;
        }
    }
    std::printf("events list of the year %04d: %.3f s, processor time %.3f s (slowest month %02d: %.3f s)\n",
                year, total, cpuTotal, slowestMonth, slowest);
    return 0;
}
