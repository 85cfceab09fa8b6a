// Fuzz entry of the two-line element reader: the input bytes are split at the
// first line feed into two NUL-terminated element lines and parsed; the field
// converters run over the raw text; an accepted set is propagated with the
// model its ephemeris type selects and with every other model, at epoch and a
// day away. Built as a libFuzzer target under clang and replayed over a corpus
// of mutated element sets by a CTest under any compiler.
#include "astro/NoradModels.h"
#include "astro/TwoLineElements.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::size_t split = input.find('\n');
    const std::string line1 = input.substr(0, split);
    const std::string line2 = split == std::string::npos ? std::string() : input.substr(split + 1);

    TleChecksum(line1.c_str());
    TleChecksum(line2.c_str());
    TleFieldToFloat(input.c_str());
    TleExponentField(line1.c_str());
    TleEphemerisType(line1.c_str());

    TleElements elements;
    const int parsed = ParseTle(line1.c_str(), line2.c_str(), elements);
    if (parsed < 0 || elements.meanMotion <= 0.0)
        return 0;
    volatile double sink = 0.0;
    double r[3], v[3];
    const NoradModel selected = NoradSelectModel(TleEphemerisType(line1.c_str()), elements);
    for (NoradModel model :
         {selected, NoradModel::SGP, NoradModel::SGP4, NoradModel::SDP4, NoradModel::SGP8, NoradModel::SDP8})
        for (double t : {0.0, 1440.0, -100.0}) {
            NoradPropagate(model, elements, r, v, t);
            sink = sink + r[0] + v[2];
        }
    (void)sink;
    return 0;
}
