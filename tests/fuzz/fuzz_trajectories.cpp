// Fuzz entry of the trajectory table reader: every sample it keeps lies
// strictly between Julian days 2 000 000 and 3 000 000. Built as a libFuzzer
// target under clang (ORVALON3_LIBFUZZER_ENTRY) and replayed by
// fuzz_test_smallbodies_corpus.
#include "astro/Trajectories.h"

#include <cstddef>
#include <cstdint>

int FuzzTrajectories(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList refused;
    std::vector<TrajectorySample> samples;
    ReadTrajectoryText(text, samples, &refused);
    for (const TrajectorySample &s : samples)
        if (!(s.t > 2000000.0 && s.t < 3000000.0))
            __builtin_trap();
    return 0;
}

#ifdef ORVALON3_LIBFUZZER_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzTrajectories(data, size);
}
#endif
