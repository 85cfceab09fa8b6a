// Times the brightness passes of the star levels: level 1 with one thread and
// with its three, level 2 with one and with its two. Prints the best of the runs.
#include "BenchEngine.h"
#include "view/StarLevelPasses.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>

namespace
{

using bench::BenchEngine;

// Calls the pass runs times and returns the shortest time in milliseconds, since other load on the
// machine can only lengthen a run. With runs at zero or below nothing is called and the starting
// 1e30 comes back.
template <class Pass> double bestMs(int runs, Pass &&pass)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        pass();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int stars = 1800000, runs = 10;
    // Stopping one short of the end guarantees that args[i + 1] exists; an option given last
    // without its value is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--stars")
            stars = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
    }
    BenchEngine engine;
    engine.FieldOfView = 0.75f;
    engine.UpdateStarBrightnessTable();
    // The fixed seed gives the same magnitudes at each start, so timings of separate runs compare
    // like with like.
    QRandomGenerator random(3);
    std::vector<DefStarsLevel1> level1(static_cast<size_t>(stars));
    // bounded(16.0) draws from 0 up to 16, so magnitudes span -1 to 15: a draw of 8 gives 7. Level
    // 2 below spans 10 to 22, still under the limit of 30.
    for (DefStarsLevel1 &s : level1)
        s.magnitude = float(random.bounded(16.0) - 1.0);
    std::vector<DefStarsLevel2> level2(static_cast<size_t>(stars));
    for (DefStarsLevel2 &s : level2)
        s.magnitude = float(random.bounded(12.0) + 10.0);
    const float limit = 30.0f; // every star computed: the full cost
    const double one =
        bestMs(runs, [&] { StarBrightnessPass(level1, engine.starBrightnessTable, limit, 1); });
    const double three =
        bestMs(runs, [&] { StarBrightnessPass(level1, engine.starBrightnessTable, limit, Level1Threads); });
    const double two1 =
        bestMs(runs, [&] { StarBrightnessPass(level2, engine.starBrightnessTable, limit, 1); });
    const double two2 = bestMs(
        runs, [&] { StarBrightnessPass(level2, engine.starBrightnessTable, limit, OtherLevelThreads); });
    std::printf("level 1, %d stars: 1 thread %.2f ms, %d threads %.2f ms\n", stars, one, Level1Threads,
                three);
    std::printf("level 2, %d stars: 1 thread %.2f ms, %d threads %.2f ms\n", stars, two1, OtherLevelThreads,
                two2);
    return 0;
}
