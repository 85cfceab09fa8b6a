// Fuzz entry of the exoplanet catalogue reader: every planet it keeps must be
// confirmed and inside the sky. Built as a libFuzzer target under clang
// (ORVALON3_LIBFUZZER_ENTRY) and replayed by fuzz_test_smallbodies_corpus.
#include "app/Units.h"
#include "astro/Exoplanets.h"

#include <cstddef>
#include <cstdint>

int FuzzExoplanets(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList refused;
    std::vector<DefExoplanet> planets;
    ReadExoplanetCatalogue(text, planets, &refused);
    for (const DefExoplanet &p : planets)
        if (p.status != QLatin1String("Confirmed") || !(p.raJ2000 >= 0.0 && p.raJ2000 <= units::TwoPi) ||
            !(p.decJ2000 >= -units::HalfPi && p.decJ2000 <= units::HalfPi) || p.name.size() > 999)
            __builtin_trap();
    return 0;
}

#ifdef ORVALON3_LIBFUZZER_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzExoplanets(data, size);
}
#endif
