#pragma once
// Keeping a catalogue list and its zone table in step: the records of zone n
// lie between the end index of entry n - 1 and that of entry n.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// Makes room in list for extra more records. The capacity grows at least geometrically: a list
// that zone after zone is appended to (the Gaia part-2 zones come into view one by one) is
// reallocated a logarithmic number of times, not once per zone.
template <class T> void ReserveForAppend(std::vector<T> &list, std::size_t extra)
{
    const std::size_t needed = list.size() + extra;
    if (needed > list.capacity())
        list.reserve(std::max(needed, list.capacity() * 2));
}

// Orders by magnitude, brightest first; a NaN magnitude sorts after every number (keeps the
// comparison a strict weak order whatever a file holds).
inline bool BrighterThan(float a, float b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

// Every zone range of a table emptied (each end index 0), before a catalogue is loaded.
template <class Table> void EmptyZoneRanges(Table &table)
{
    for (auto &entry : table)
        entry.endIndex = 0;
}

// A load that stopped at an unreadable zone leaves the later entries at end index 0: each is raised
// to the end of the zone before it, so that every zone range stays empty or forward.
template <class Table> void CloseZoneRanges(Table &table)
{
    for (std::size_t z = 1; z < table.size(); ++z)
        if (table[z].endIndex < table[z - 1].endIndex)
            table[z].endIndex = table[z - 1].endIndex;
}

// A catalogue loaded whole into its zone table: every range emptied, then load() (true when every zone
// was read); a load that stopped at an unreadable zone has the later ranges closed, and false.
template <class Table, class Load> bool LoadWholeZoneTable(Table &table, Load load)
{
    EmptyZoneRanges(table);
    if (load())
        return true;
    CloseZoneRanges(table);
    return false;
}

// Puts records in place of zone's current range [end(zone - 1), end(zone)) of list, then moves the
// end indices of zone and of every later entry so that each zone keeps its own range: loading a zone
// again replaces its records instead of adding them a second time, and a zone never loaded keeps an
// empty range. table has tableSize entries; zone runs from 1 to tableSize - 1.
template <class T, class Entry>
void ReplaceZoneRecords(std::vector<T> &list, Entry *table, std::size_t tableSize, std::size_t zone,
                        std::vector<T> &&records)
{
    using Index = decltype(Entry::endIndex);
    const std::int64_t size = static_cast<std::int64_t>(list.size());
    const std::int64_t begin = std::clamp<std::int64_t>(table[zone - 1].endIndex, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(table[zone].endIndex, begin, size);
    const std::int64_t count = static_cast<std::int64_t>(records.size());
    const auto at = list.begin() + begin;
    if (end - begin == count) {
        std::move(records.begin(), records.end(), at);
    } else {
        list.erase(at, list.begin() + end);
        list.insert(list.begin() + begin, std::make_move_iterator(records.begin()),
                    std::make_move_iterator(records.end()));
    }
    const std::int64_t delta = count - (end - begin);
    const std::int64_t newSize = static_cast<std::int64_t>(list.size());
    table[zone].endIndex = static_cast<Index>(begin + count);
    for (std::size_t k = zone + 1; k < tableSize; ++k) {
        const std::int64_t moved = static_cast<std::int64_t>(table[k].endIndex) + delta;
        table[k].endIndex =
            static_cast<Index>(std::clamp<std::int64_t>(moved, table[k - 1].endIndex, newSize));
    }
}
