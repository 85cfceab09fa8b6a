// Calls per second of ComputeApparentPlaces for all bodies, in series mode and
// (when a data directory holding data/de438/ascp01950.bin is given) in file
// mode, over successive dates one minute apart as the simulation tick asks.
//
// Usage: bench_apparent [data directory]
#include <chrono>
#include <cstdio>

#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/TimeScales.h"

namespace
{

// Runs calls for about a second; returns calls per second.
double Measure(const char *label, std::int32_t flags, const char *data, double axis)
{
    OrbitElements request;
    request.semiMajorAxis = axis;
    double jd = 2460000.5;
    double sink = 0.0;
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0.0;
    while (seconds < 1.0) {
        for (int i = 0; i < 200; ++i, ++calls) {
            const ApparentPlaceBlock block =
                ComputeApparentPlaces(0, flags, data, jd, -2.35, 48.85, 35.0, 15.0, 1013.25, request);
            sink += block.slot[BodyMoon].column[ApparentRA];
            jd += 1.0 / 1440.0;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double rate = calls / seconds;
    std::printf("%-12s %9.0f calls per second, %7.1f microseconds per call (file mode: %s)%s\n", label, rate,
                1e6 / rate, apparentPlaceState.fileMode ? "yes" : "no", sink == 12345.0 ? " " : "");
    return rate;
}

} // namespace

int main(int argc, char **argv)
{
    TimeScales.mode = 2;
    TimeScales.deltaTOverride = 69.2;
    Measure("series mode", 0, "", 0.0);
    if (argc > 1)
        Measure("file mode", 1, argv[1], -1.0);
    CloseApparentPlaceFile();
    return 0;
}
