// Star brightness levels: the 60-entry table against its formula, the level
// passes with and without their threads, the catalogue magnitudes that the
// passes must leave alone, and the limiting magnitude of a level.
#include "astro/CalculsAstronomiques.h"
#include "view/StarLevelPasses.h"

#include "RenderTestFixture.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include <sched.h>

using namespace testsupport;

namespace
{

// The brightness of magnitude m by the published law of the table, in double precision:
// s x base^(-0.5 i), i = floor(2 m + 0.5), base = (fov / 0.8)^0.3 x (1 - c) / 3 + 1.4.
double expectedBrightness(double m, double contrast, double fov, double scale)
{
    const double base = std::pow(fov / 0.8, 0.3) * (1.0 - contrast) / 3.0 + 1.4;
    const int i = m <= 0.0 ? 0 : int(2.0 * m + 0.5);
    return i > 59 ? 0.0 : scale * std::pow(base, -0.5 * i);
}

std::vector<DefStarsLevel1> randomStars(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<DefStarsLevel1> stars(static_cast<size_t>(count));
    for (DefStarsLevel1 &s : stars) {
        s.magnitude = float(random.bounded(34.0) - 2.0); // -2 .. 32 mag
        s.work = 0.123f;
    }
    return stars;
}

bool sameRecords(const std::vector<DefStarsLevel1> &a, const std::vector<DefStarsLevel1> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i].magnitude, &b[i].magnitude, sizeof(float)) != 0 ||
            std::memcmp(&a[i].work, &b[i].work, sizeof(float)) != 0)
            return false;
    return true;
}

} // namespace

class StarLevelsTest : public QObject
{
    Q_OBJECT
  private slots:
    void tableAgainstTheFormula_data()
    {
        QTest::addColumn<float>("contrast");
        QTest::addColumn<float>("fov");
        QTest::addColumn<float>("scale");
        QTest::newRow("default contrast, fov 0.75") << 1.079f << 0.75f << 1.0f;
        QTest::newRow("contrast 0.5, fov 0.1, scale 3") << 0.5f << 0.1f << 3.0f;
        QTest::newRow("contrast 0, fov 1.5, scale 0.4") << 0.0f << 1.5f << 0.4f;
    }
    void tableAgainstTheFormula()
    {
        QFETCH(float, contrast);
        QFETCH(float, fov);
        QFETCH(float, scale);
        EngineUnderTest engine;
        engine.ContrasteEtoiles = contrast;
        engine.FieldOfView = fov;
        engine.starBrightnessScale = scale;
        engine.Magnitude0 = 6.0f + fov; // a key the shared table has not been built with
        engine.UpdateStarBrightnessTable();
        for (float m : {-1.5f, 0.0f, 0.2f, 1.0f, 3.7f, 6.5f, 12.24f, 29.4f, 29.8f, 40.0f}) {
            const double expected = expectedBrightness(m, contrast, fov, scale);
            QCOMPARE_NEAR2(engine.StarBrightnessLookup(m), expected, 2e-6 * scale,
                           qPrintable(QString::number(m)));
        }
    }

    void zeroScaleKeepsTheTable()
    {
        EngineUnderTest engine;
        engine.ContrasteEtoiles = 0.3f;
        engine.FieldOfView = 0.42f;
        engine.starBrightnessScale = 2.0f;
        engine.Magnitude0 = 7.77f;
        engine.UpdateStarBrightnessTable();
        const auto before = engine.starBrightnessTable;
        engine.starBrightnessScale = 0.0f;
        engine.FieldOfView = 0.9f;
        engine.UpdateStarBrightnessTable();
        QCOMPARE(engine.starBrightnessTable, before);
    }

    void passesKeepCatalogueMagnitudes()
    {
        EngineUnderTest engine;
        engine.ContrasteEtoiles = 1.079f;
        engine.FieldOfView = 0.75f;
        engine.starBrightnessScale = 1.0f;
        engine.Magnitude0 = 5.5f;
        engine.UpdateStarBrightnessTable();
        std::vector<DefStarsLevel1> stars(4);
        stars[0].magnitude = -1.5f; // Sirius-like: keeps its magnitude, gets T[0]
        stars[1].magnitude = 29.8f; // index 60: brightness 0
        stars[2].magnitude = 12.0f; // above the limit: keeps its brightness
        stars[3].magnitude = 0.0f;
        for (DefStarsLevel1 &s : stars)
            s.work = 0.5f;
        StarBrightnessPass(stars, engine.starBrightnessTable, 30.0f, Level1Threads);
        stars[2].work = 0.5f;
        StarBrightnessPass(stars, engine.starBrightnessTable, 11.0f, Level1Threads);
        QCOMPARE(stars[0].magnitude, -1.5f);
        QCOMPARE(stars[0].work, engine.starBrightnessTable[0]);
        QCOMPARE(stars[1].work, 0.0f);
        QCOMPARE(stars[2].work, 0.5f);
        QCOMPARE(stars[3].magnitude, 0.0f);
        QCOMPARE(stars[3].work, engine.starBrightnessTable[0]);

        std::vector<DefStarsLevel2> faint(2);
        faint[0].magnitude = -0.5f;
        faint[1].magnitude = 8.0f;
        StarBrightnessPass(faint, engine.starBrightnessTable, 20.0f, OtherLevelThreads);
        QCOMPARE(faint[0].magnitude, -0.5f);
        QCOMPARE(faint[0].work[0], engine.starBrightnessTable[0]);
        QCOMPARE(faint[1].work[0], engine.starBrightnessTable[16]);

        std::vector<GaiaTileZone> tiles(1);
        tiles[0].stars.resize(1);
        tiles[0].stars[0].magnitude = -0.2f;
        TileStarBrightnessPass(tiles, engine.starBrightnessTable, OtherLevelThreads);
        QCOMPARE(tiles[0].stars[0].magnitude, -0.2f);
        QCOMPARE(tiles[0].stars[0].work, engine.starBrightnessTable[0]);
    }

    void threadsGiveTheSameRecords()
    {
        EngineUnderTest engine;
        engine.ContrasteEtoiles = 0.8f;
        engine.FieldOfView = 0.3f;
        engine.starBrightnessScale = 1.7f;
        engine.Magnitude0 = 4.25f;
        engine.UpdateStarBrightnessTable();
        // More than three chunks per thread, and a last chunk that is not full.
        const std::vector<DefStarsLevel1> start = randomStars(10 * 1000 + 457, 7);
        std::vector<DefStarsLevel1> serial = start, parallel = start;
        StarBrightnessPass(serial, engine.starBrightnessTable, 15.0f, 1);
        StarBrightnessPass(parallel, engine.starBrightnessTable, 15.0f, Level1Threads);
        QVERIFY(sameRecords(serial, parallel));
        QVERIFY(!sameRecords(serial, start));

        std::vector<GaiaTileZone> tiles(23), tilesSerial;
        QRandomGenerator random(11);
        for (GaiaTileZone &tile : tiles) {
            tile.stars.resize(size_t(random.bounded(50)));
            for (GaiaTileStar &s : tile.stars)
                s.magnitude = float(random.bounded(25.0));
        }
        tilesSerial = tiles;
        TileStarBrightnessPass(tiles, engine.starBrightnessTable, OtherLevelThreads);
        TileStarBrightnessPass(tilesSerial, engine.starBrightnessTable, 1);
        for (size_t t = 0; t < tiles.size(); ++t)
            for (size_t i = 0; i < tiles[t].stars.size(); ++i)
                QCOMPARE(tiles[t].stars[i].work, tilesSerial[t].stars[i].work);
    }

    void chunksAreTakenInTurn()
    {
        // Every item once, whatever the thread count, chunk boundaries included.
        for (int threads : {1, 2, 3, 5}) {
            std::vector<int> seen(2503, 0);
            ChunkedPass(std::int64_t(seen.size()), 1000, threads,
                        [&seen](std::int64_t i) { ++seen[size_t(i)]; });
            QVERIFY2(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }),
                     qPrintable(QString::number(threads)));
        }
    }

    void chunkIsWalkedWholeByOneThread()
    {
        // One thread walks a whole chunk, item after item; the threads of the pass run its chunks.
        const std::int64_t count = 10 * 1000 + 1;
        std::vector<std::thread::id> thread(static_cast<size_t>(count));
        std::vector<std::int64_t> order;
        std::mutex orderLock;
        ChunkedPass(count, 1000, Level1Threads, [&](std::int64_t i) {
            thread[size_t(i)] = std::this_thread::get_id();
            if (i % 1000 == 0 || i % 1000 == 999 || i == count - 1) {
                const std::lock_guard<std::mutex> lock(orderLock);
                order.push_back(i);
            }
        });
        for (std::int64_t i = 0; i < count; ++i)
            QVERIFY(thread[size_t(i)] == thread[size_t(i / 1000 * 1000)]);
        // The first and last item of each chunk, in that order and next to each other.
        std::vector<std::int64_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted.size(), std::size_t(2 * 10 + 1));
        for (std::size_t k = 0; k + 1 < sorted.size(); k += 2) {
            const auto first = std::find(order.begin(), order.end(), sorted[k]);
            QVERIFY(first != order.end() && std::find(first, order.end(), sorted[k + 1]) != order.end());
        }
    }

    void passNeverWaitsForBusyPoolThreads()
    {
        // Every thread of the pool is held inside another pass (as on a machine whose cores are all
        // taken, where a pool thread starts late): a pass on this thread still ends, run by the
        // calling thread alone, and each item is run once.
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        std::atomic<int> held{0};
        std::thread holder([&] {
            ChunkedPass(64, 1, 64, [&](std::int64_t) {
                held.fetch_add(1);
                gate.wait();
            });
        });
        QTRY_COMPARE_WITH_TIMEOUT(held.load(), 64, 60000);
        auto pass = std::async(std::launch::async, [] {
            std::vector<int> seen(5000, 0);
            ChunkedPass(std::int64_t(seen.size()), 100, 8, [&seen](std::int64_t i) { ++seen[size_t(i)]; });
            return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
        });
        const bool endedAlone = pass.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        release.set_value();
        holder.join();
        QVERIFY2(endedAlone, "the pass waited for the pool threads held elsewhere");
        QVERIFY(pass.get());
    }

    void threadsFollowTheProcessCores_data()
    {
        QTest::addColumn<int>("cores");
        QTest::newRow("pinned to one core") << 1;
        QTest::newRow("pinned to two cores") << 2;
    }

    void threadsFollowTheProcessCores()
    {
        // A process pinned to fewer cores than the machine has (taskset, a container's cgroup): the
        // passes and the satellite step never ask for more threads than it may run on.
        QFETCH(int, cores);
        cpu_set_t was;
        CPU_ZERO(&was);
        QCOMPARE(sched_getaffinity(0, sizeof was, &was), 0);
        if (CPU_COUNT(&was) < cores)
            QSKIP("this process may use fewer cores than the case pins");
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &was)) {
                CPU_SET(cpu, &pinned);
                ++taken;
            }
        QCOMPARE(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        const auto restore = qScopeGuard([&was] { sched_setaffinity(0, sizeof was, &was); });

        QCOMPARE(UsableCores(), cores);
        std::set<std::thread::id> threads;
        std::mutex threadsLock;
        QCOMPARE(PassThreads(64), cores);
        QCOMPARE(PassThreads(Level1Threads), std::min(Level1Threads, cores));
        ChunkedPass(640, 1, PassThreads(64), [&](std::int64_t) {
            const std::lock_guard<std::mutex> lock(threadsLock);
            threads.insert(std::this_thread::get_id());
        });
        QVERIFY2(int(threads.size()) <= cores, qPrintable(QString::number(threads.size())));
        QVERIFY(CalculsAstronomiques::SatellitePassThreads(1000 * 1000) <= cores);
    }

    void limitingMagnitude()
    {
        // The magnitude at which the brightness falls to tan(0.2 fov), never below the floor.
        const float fov = 0.5f, scale = 1.3f, contrast = 0.9f;
        const float L = LevelLimitMagnitude(fov, scale, contrast, 0.0f, 0.2f);
        const double base = std::pow(fov / 0.8, 0.3) * (1.0 - contrast) / 3.0 + 1.4;
        QCOMPARE_NEAR(scale * std::pow(base, -double(L)), std::tan(0.2 * fov), 1e-5);
        QCOMPARE(LevelLimitMagnitude(fov, scale, contrast, 40.0f, 0.2f), 40.0f);
        QVERIFY(LevelLimitMagnitude(fov, scale, contrast, 0.0f, 0.1f) > L);
    }
};

QTEST_GUILESS_MAIN(StarLevelsTest)
#include "test_star_levels.moc"
