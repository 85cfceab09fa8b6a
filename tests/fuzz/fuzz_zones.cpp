// Fuzzing entry of the catalogue zone readers: the first byte picks the
// format, the rest is the file content. Every parser must keep within the
// data and give a result for anything; the zone-table update must keep any
// table (even one that does not describe the list) within the list.
#include "catalogues/ZoneMerge.h"
#include "catalogues/ZoneReaders.h"

#include <QBuffer>

#include <array>
#include <cstdint>
#include <cstring>

#ifndef ZONE_FUZZ_ENTRY
#define ZONE_FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

namespace
{

struct FuzzEntry {
    std::int32_t endIndex = 0;
};

void replaceInTable(QByteArrayView data)
{
    // 61 end indices from the first 244 bytes, the zone from the next one, records from the rest.
    std::array<FuzzEntry, 61> table{};
    const qsizetype head = std::min<qsizetype>(data.size(), qsizetype(table.size() * 4));
    std::memcpy(table.data(), data.data(), std::size_t(head) / 4 * 4);
    std::vector<int> list(std::size_t(data.size() % 97), 7);
    const std::size_t zone = 1 + (data.size() > head ? std::uint8_t(data[head]) % 60 : 0);
    std::vector<int> records(std::size_t(data.size() % 13), 9);
    ReplaceZoneRecords(list, table.data(), table.size(), zone, std::move(records));
    // From the zone on, the end indices lie within the list and never decrease.
    for (std::size_t k = zone; k < table.size(); ++k)
        if (table[k].endIndex < 0 || std::size_t(table[k].endIndex) > list.size() ||
            (k > zone && table[k].endIndex < table[k - 1].endIndex))
            __builtin_trap();
}

} // namespace

extern "C" int ZONE_FUZZ_ENTRY(const std::uint8_t *bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView data(reinterpret_cast<const char *>(bytes) + 1, qsizetype(size - 1));
    HdToHrTable table;
    table.insert(39801, 2061);
    table.insert(0, 1);
    switch (bytes[0] % 11) {
    case 0:
        ParseBSC5Zone(data);
        break;
    case 1:
        ParseGaiaPart1Zone(data, 3, &table, 0.5);
        break;
    case 2: {
        std::vector<DefStarsLevel2> out;
        ParseGaiaPart23Zone(data, 3, out);
        break;
    }
    case 3: {
        std::vector<DefStarsLevel1Detail> out;
        ParseGaiaPart1Details(data, 3, table, 0.5, out);
        break;
    }
    case 4: {
        std::vector<DefStarsLevel2Detail> out;
        ParseGaiaPart23Details(data, 3, out);
        break;
    }
    case 5:
        ParseOpenNGCZone(data);
        break;
    case 6:
        ParseEDSCZone(data);
        break;
    case 7:
        ParseSACZone(data);
        break;
    case 8: {
        std::vector<GaiaTileStar> out;
        ParseGaiaTileBin(data, out);
        break;
    }
    case 9: {
        // The tile name from the first ten bytes, the answer from the rest.
        const QString tile = QString::fromLatin1(data.first(std::min<qsizetype>(10, data.size())));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ConvertGaiaTileText(data.sliced(std::min<qsizetype>(10, data.size())).toByteArray(), tile, out);
        if (out.size() % GaiaTileRecordSize != 0)
            __builtin_trap();
        break;
    }
    default:
        replaceInTable(data);
        break;
    }
    return 0;
}
