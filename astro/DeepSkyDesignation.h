#pragma once
// Catalogue designation of a deep-sky object from its catalogue numbers
// ("M 42", "NGC 1976", ...), shared by the sky labels and the information pages.
#include <QString>

#include <cstdint>

struct DefNebula;

// preferred: empty for the first designation in the order M, NGC, IC, C, B, LDN, LBN, PGC, or one
// of those prefixes (case-sensitive) for that catalogue alone. Numbers are 0 when the object has
// none; the result is empty when no designation applies.
QString DeepSkyDesignation(std::int32_t ngc, std::int32_t ic, std::int32_t messier, std::int32_t caldwell,
                           std::int32_t barnard, std::int32_t ldn, std::int32_t lbn, std::int64_t pgc,
                           const QString &preferred);

// The name a deep-sky object is shown by: its common name, else its Messier designation (the first of its
// identifiers when they hold one), else its catalogue name.
QString DeepSkyDisplayName(const DefNebula &object);
