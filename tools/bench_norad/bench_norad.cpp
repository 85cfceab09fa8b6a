// Propagates 10 000 satellites one step the way the computation tick does:
// parse both element lines, select the model, initialise a fresh parameter
// block and propagate to the current time. The element sets are taken in turn
// from a two-line element file (default: the shared CelesTrak sample).
#include "astro/NoradModels.h"
#include "astro/TwoLineElements.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(ORVALON3_BENCH_TLE);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    struct Lines {
        char line1[TleLineBufferSize];
        char line2[TleLineBufferSize];
    };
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
    const int satellites = 10000;
    const double julianDay = 2461094.5; // 2026 February 22, 0h UT
    double checksum = 0.0;
    int deep = 0;
    const int rounds = 20;
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < satellites; ++i) {
            const Lines &l = sets[static_cast<std::size_t>(i) % sets.size()];
            TleElements e;
            if (ParseTle(l.line1, l.line2, e) != 0)
                continue;
            const NoradModel model = NoradSelectModel(TleEphemerisType(l.line1), e);
            deep += model == NoradModel::SDP4 ? 1 : 0;
            double r[3];
            NoradPropagate(model, e, r, nullptr, (julianDay + 2.48e-5 - e.epoch) * 1440.0);
            checksum += r[0];
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
    }
    std::printf("%d satellites (%zu distinct sets, %d deep-space per round): best of %d rounds %.2f ms "
                "(%.2f us per satellite) [checksum %.3f]\n",
                satellites, sets.size(), deep / rounds, rounds, best * 1e3, best * 1e6 / satellites, checksum);
    return 0;
}
