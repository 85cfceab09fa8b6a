// Sky tables of the scene start-up: the Gaia part-2/3 zone grid, star
// designations from BSC5, constellation label places in radians.
#include "view/SkyTables.h"

#include "app/Units.h"

#include <QHash>

#include <cmath>
#include <cstring>

// Fills a zone grid of the sky, gives bright Gaia stars their Bayer and Flamsteed designations,
// and turns label places into radians. The designation pass joins Gaia stars to BSC5 records and
// name records by HD number, using the two lookup helpers to turn catalogue text into a letter and
// a constellation row. Results go into the caller's tables. Label conversion touches only
// coordinates, which the designation pass does not read, so those two may run in either order.
int FillGaiaPart23ZoneGrid(std::array<ZoneIndexEntry, 3162> &table)
{
    constexpr double bandHeight = units::Pi / 50.0;
    // Zones count from 1, so entry 0 is left untouched and the return value is zone - 1.
    int zone = 1;
    for (int b = 0; b < 50; ++b) {
        const double dec = (b + 0.5) * bandHeight - units::HalfPi;
        // The zone count shrinks with the cosine so that zones keep a similar width towards the
        // poles. Band 0 lies at -88.2 degrees: 100 cos is 3.14, so it gets 3 zones, centred at 60,
        // 180 and 300 degrees.
        const int n = int(std::trunc(100.0 * std::cos(dec)));
        for (int k = 0; k < n && zone < int(table.size()); ++k, ++zone) {
            ZoneIndexEntry &entry = table[size_t(zone)];
            entry.centreRa = (k + 0.5) * units::TwoPi / n;
            entry.centreDec = dec;
            entry.cellCount = double(n);
        }
    }
    return zone - 1;
}

namespace
{

// The first three characters of a catalogue text field, trailing blanks removed.
QString firstThree(const char *text)
{
    if (!text)
        return QString();
    // strnlen stops at three characters, so a field without a terminating zero is not read past
    // them.
    return QString::fromLatin1(text, qsizetype(strnlen(text, 3))).trimmed();
}

} // namespace

char GreekLetterCode(const char *bayer, int *letterIndex)
{
    // Symbol-font letters of beta .. omega (alpha is 'a').
    static const char letters[] = "bgdezhqiklmnxoprstujcyw";
    // Set before the early returns, so a failed lookup leaves -1 rather than the caller's old
    // value.
    if (letterIndex)
        *letterIndex = -1;
    QString text = firstThree(bayer);
    if (text.isEmpty())
        return 0;
    // The bright-star catalogue writes chi "Chi"; the letter's name key is "Khi".
    if (text == QLatin1String("Chi"))
        text = QStringLiteral("Khi");
    for (int g = 0; g < int(GreekLetterNames.size()); ++g) {
        if (GreekLetterNames[size_t(g)].left(3) == text) {
            if (letterIndex)
                *letterIndex = g;
            // The string starts at beta, hence the shift by one: "Bet" is index 1 and yields
            // letters[0], 'b'.
            return g == 0 ? 'a' : letters[g - 1];
        }
    }
    return 0;
}

int ConstellationRowOf(const char *abbreviation)
{
    // A null or blank field comes back empty and matches no row.
    const QString text = firstThree(abbreviation);
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < int(ConstellationNames.size()); ++row)
        if (ConstellationNames[size_t(row)].Abreviation.left(3) == text)
            return row;
    return -1;
}

void DeriveStarDesignations(const std::vector<DefEtoile> &bsc5, const std::vector<DefStarsLevel1> &gaia,
                            std::vector<StarDesignation> &designations,
                            std::vector<DefNomEtoile> &properNames)
{
    QHash<qint64, size_t> bsc5ByHd;
    bsc5ByHd.reserve(qsizetype(bsc5.size()));
    for (size_t i = 0; i < bsc5.size(); ++i)
        if (bsc5[i].hd != 0 && !bsc5ByHd.contains(bsc5[i].hd))
            bsc5ByHd.insert(bsc5[i].hd, i);
    // Holds positions rather than pointers, because properNames may reallocate when records are
    // appended below.
    QHash<qint64, size_t> nameByHd;
    // Walking backwards lets earlier records overwrite later ones, so the first record of a
    // repeated HD number wins.
    for (size_t i = properNames.size(); i-- > 0;)
        nameByHd.insert(properNames[i].HD, i);

    designations.assign(gaia.size(), StarDesignation{});
    for (size_t s = 0; s < gaia.size(); ++s) {
        const DefStarsLevel1 &star = gaia[s];
        // The negated comparison also skips a star whose magnitude is NaN.
        if (!(star.magnitude < 5.0f) || star.hd == 0)
            continue;
        const auto found = bsc5ByHd.constFind(star.hd);
        if (found == bsc5ByHd.constEnd())
            continue;
        const DefEtoile &b = bsc5[found.value()];
        StarDesignation &d = designations[s];
        d.flamsteed = b.flamsteed;
        int letter = -1;
        d.greekLetter = GreekLetterCode(b.bayer, &letter);

        QString genitive, latinGenitive;
        const int row = ConstellationRowOf(b.constellation);
        if (row >= 0) {
            const DefConstellation &c = ConstellationNames[size_t(row)];
            // If the translated text still contains "Genitif", the translated Nom is used in its
            // place.
            genitive = TranslateTableText(c.CleGenitif);
            if (genitive.contains(QLatin1String("Genitif")))
                genitive = TranslateTableText(c.Nom);
            latinGenitive = TranslateTableText(c.GenitifLatin);
        }
        // Where the language's designation is the Latin one (English: "Beta Cygni"), it is not
        // repeated in brackets.
        const bool latinOnly = genitive == latinGenitive;
        QString bayerName, flamsteedName;
        if (letter >= 0) {
            const QString &name = GreekLetterNames[size_t(letter)];
            const QString shown = TranslateTableText(name);
            // The multi-argument arg() fills all places in one pass, so a percent sign inside a
            // name is not taken for a placeholder.
            bayerName = latinOnly ? QStringLiteral("%1 %2").arg(shown, latinGenitive)
                                  : QStringLiteral("%1 %2 (%3 %4)").arg(shown, genitive, name, latinGenitive);
        }
        if (b.flamsteed != 0)
            flamsteedName = latinOnly ? QStringLiteral("%1 %2").arg(int(b.flamsteed)).arg(latinGenitive)
                                      : QStringLiteral("%1 %2 (%3 %4)")
                                            .arg(int(b.flamsteed))
                                            .arg(genitive)
                                            .arg(int(b.flamsteed))
                                            .arg(latinGenitive);

        const auto named = nameByHd.constFind(b.hd);
        if (named != nameByHd.constEnd()) {
            // An existing record is updated in place, and an empty text never overwrites what it
            // already holds.
            DefNomEtoile &record = properNames[named.value()];
            if (!bayerName.isEmpty())
                record.Bayer = bayerName;
            if (!flamsteedName.isEmpty())
                record.Flamsteed = flamsteedName;
        } else if (!bayerName.isEmpty() || !flamsteedName.isEmpty()) {
            DefNomEtoile record;
            record.HD = b.hd;
            record.Bayer = bayerName;
            record.Flamsteed = flamsteedName;
            // The new position is entered in the hash at once, so a later Gaia star with the same
            // HD number updates this record instead of appending another.
            properNames.push_back(record);
            nameByHd.insert(b.hd, properNames.size() - 1);
        }
    }
}

void ConvertConstellationLabelPlaces(std::array<DefConstellation, 88> &constellations)
{
    // Multiplies in place with no mark of having run, so a second call would scale the radians
    // again. A first call turns 12 hours into pi.
    for (DefConstellation &c : constellations) {
        c.AscensionDroite *= units::HoursToRadians;
        c.Declinaison *= units::DegreesToRadians;
    }
}
