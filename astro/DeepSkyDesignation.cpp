// Catalogue designation of a deep-sky object.
#include "astro/DeepSkyDesignation.h"
#include "astro/DefNebula.h"

#include <utility>

QString DeepSkyDesignation(std::int32_t ngc, std::int32_t ic, std::int32_t messier, std::int32_t caldwell,
                           std::int32_t barnard, std::int32_t ldn, std::int32_t lbn, std::int64_t pgc,
                           const QString &preferred)
{
    // Order matters: it is the search priority when preferred is empty.
    const std::pair<QLatin1String, std::int64_t> catalogues[8] = {
        {QLatin1String("M"), messier},  {QLatin1String("NGC"), ngc},   {QLatin1String("IC"), ic},
        {QLatin1String("C"), caldwell}, {QLatin1String("B"), barnard}, {QLatin1String("LDN"), ldn},
        {QLatin1String("LBN"), lbn},    {QLatin1String("PGC"), pgc}};
    for (const auto &[prefix, number] : catalogues) {
        // Without a preference, zeros are skipped: messier 0 and ngc 1976 give "NGC 1976". With
        // one, the matching prefix ends the search even if its number is 0, giving an empty string
        // rather than another catalogue's number.
        if (preferred.isEmpty() ? number != 0 : prefix == preferred)
            return number != 0 ? QStringLiteral("%1 %2").arg(prefix).arg(number) : QString();
    }
    return QString();
}

QString DeepSkyDisplayName(const DefNebula &o)
{
    QString name = o.name;
    // Keeps the text before the first comma: "M 31,UGC 454" gives "M 31".
    if (o.identifiers.contains(QLatin1String("M ")))
        name = o.identifiers.section(QLatin1Char(','), 0, 0);
    // Tested last so that it overrides both earlier choices.
    if (!o.commonName.isEmpty())
        name = o.commonName;
    return name;
}
