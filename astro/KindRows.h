#pragma once
#include "astro/TYPE.h"

#include <cstddef>

// The row of a kind in a table of rows with a `kind` member (the per-kind tables of the data layer, the
// computation and the passes); null when the table has no row for it.
template <class Row, std::size_t N> constexpr const Row *RowOfKind(const Row (&rows)[N], TYPE kind)
{
    for (const Row &row : rows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The row of a kind, or none (the table's row for the kinds it does not know) when the table has no row
// for it.
template <class Row, std::size_t N>
constexpr const Row &RowOfKindOr(const Row (&rows)[N], TYPE kind, const Row &none)
{
    const Row *row = RowOfKind(rows, kind);
    return row ? *row : none;
}
