#pragma once
// Lists a page shows: the names of a list of records, and a list of texts as
// the page takes it.
#include <QString>
#include <QStringList>

#include <iterator>
#include <vector>

// The names (record.name) of records, in list order.
template <typename Records> QStringList NamesOf(const Records &records)
{
    QStringList names;
    names.reserve(qsizetype(std::size(records)));
    for (const auto &record : records)
        names << record.name;
    return names;
}

// The texts, in order.
inline QStringList TextList(const std::vector<QString> &texts)
{
    return QStringList(texts.begin(), texts.end());
}
