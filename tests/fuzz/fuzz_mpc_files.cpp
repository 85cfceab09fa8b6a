// Fuzz entry of the Minor Planet Center element readers: the bytes are read as
// a numbered-asteroid file (from the first "00001" and from the start, with
// both magnitude ranges), line by line as a comet file, and their first bytes
// as a packed date. Built as a libFuzzer target under clang
// (ORVALON3_LIBFUZZER_ENTRY) and replayed by fuzz_test_smallbodies_corpus.
#include "catalogues/MinorPlanetFiles.h"

#include <cstddef>
#include <cstdint>

int FuzzMpcFiles(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList refused;
    std::vector<DefAsteroids> asteroids;
    ReadAsteroidLines(text, text.indexOf("00001"), -10.0f, 500.0f, 1000, asteroids, &refused);
    ReadAsteroidLines(text, 0, 0.0f, 500.0f, 2000, asteroids, &refused);
    for (const DefAsteroids &a : asteroids)
        if (a.name.isEmpty() || a.name.size() > 30 || a.H < -10.0f || a.H > 500.0f)
            __builtin_trap();

    for (const QByteArray &line : text.split('\n')) {
        DefComets comet;
        QString why;
        const CometLineResult result = ReadCometLine(QString::fromUtf8(line), comet, &why);
        if ((result == CometLineResult::Accepted) != why.isEmpty())
            __builtin_trap();
    }
    MpcPackedDateToJD(QString::fromLatin1(text.left(8)));
    return 0;
}

#ifdef ORVALON3_LIBFUZZER_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzMpcFiles(data, size);
}
#endif
