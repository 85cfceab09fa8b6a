// Star pages: FillStarPageMarkers and the page of a navigation-3D star
// (stars3D.html), the Gaia part-1 star page (stars.html) and the part-2,
// part-3 and tile star pages (stars2.html).
#include "info/ObjectPages.h"

#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneReaders.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

#include <cmath>
#include <limits>
#include <utility>

namespace infopages
{

namespace
{

// Light years are the distance unit of this page. The first factor turns them into astronomical
// units for the parallax, the second into parsecs. Together they agree with the definition of the
// parsec: 3.2616 ly is about 206267 au, which gives a parallax of 999.99 mas.
constexpr double kAuPerLightYear = 63241.077;
constexpr double kLightYearsPerParsec = 3.2616;

// Names a BSC5 star gives: Bayer letter, genitive and constellation text.
struct BrightStarNames {
    QString bayer, genitive, constellation;
};

// Whatever finds no match keeps a plain fallback: the Bayer text stays as the catalogue has it,
// the constellation stays its three-letter abbreviation, and the genitive stays empty. Callers
// trim the fields before they test them, since a Bayer text may carry blanks.
BrightStarNames namesOf(const DefEtoile &star, int language)
{
    BrightStarNames names;
    const QString bayer = QString::fromLatin1(star.bayer).left(3);
    if (!bayer.trimmed().isEmpty()) {
        names.bayer = bayer;
        // Two-letter names (Mu, Nu, Xi, Pi) are compared without the blank that pads them.
        for (const QString &greek : GreekLetterNames)
            if (greek.left(3) == bayer.trimmed()) {
                names.bayer = TranslateTableText(greek);
                break;
            }
    }
    const QString abbreviation = QString::fromLatin1(star.constellation).left(3);
    names.constellation = abbreviation;
    for (const DefConstellation &c : ConstellationNames)
        if (c.Abreviation.left(3) == abbreviation) {
            // Only Russian takes its genitive from CleGenitif; the other languages show the Latin
            // genitive.
            names.genitive = language == LanguageRussian ? TranslateTableText(c.CleGenitif)
                                                         : TranslateTableText(c.GenitifLatin);
            names.constellation =
                TranslateTableText(c.Nom) + QStringLiteral(" (") + c.NomLatin + QLatin1Char(')');
            break;
        }
    return names;
}

QString properName(qint64 hd)
{
    // Zero stands for a star without an HD number. Without this test, a table entry that also had
    // 0 would lend its name to such a star.
    if (hd == 0)
        return QString();
    for (const DefNomEtoile &s : StarProperNames)
        if (s.HD == hd)
            return TranslateTableText(s.Nom);
    return QString();
}

// The last BSC5 star with this HD number, or null.
const DefEtoile *brightStarByHd(const FileManager &fm, qint64 hd)
{
    if (hd == 0)
        return nullptr;
    // The loop runs to the end on purpose, so a later duplicate wins. The pointer leads into
    // fm.BSC5Stars and holds only as long as that list is not changed.
    const DefEtoile *found = nullptr;
    for (const DefEtoile &s : fm.BSC5Stars)
        if (s.hd == hd)
            found = &s;
    return found;
}

// Distance of the nearest-record search: RA difference folded into [0, pi], no cos(dec) factor.
double recordDistance(double ra1, double dec1, double ra2, double dec2)
{
    // The fold matters around RA 0: 0.001 and 6.282 rad are about 0.0022 apart, not 6.281. As the
    // RA difference is not scaled by cos(dec), it counts for more than its size on the sky at high
    // declinations, nearly six times at 80 degrees.
    const double dRa = units::FoldHalfTurn(ra1 - ra2);
    const double dDec = dec1 - dec2;
    return std::sqrt(dRa * dRa + dDec * dDec);
}

template <typename Records> qsizetype nearestRecord(const Records &records, double ra, double dec)
{
    // The result stays -1 when there are no records, and callers must test for it before indexing.
    // The starting distance is far above what coordinates in radians can reach, so the first valid
    // record is taken. The strict comparison keeps the earlier of two equally near records.
    qsizetype best = -1;
    double bestDistance = 5e10;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        const double d = recordDistance(records[std::size_t(i)].ra, records[std::size_t(i)].dec, ra, dec);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The apparent and horizontal place for the date of a J2000 place with its proper motion (mas/yr,
// the right-ascension motion on the sky, times cos dec).
void placeForDate(CalculsAstronomiques &c, double ra, double dec, double pmRa, double pmDec, PageStar &star)
{
    // The time computed here is used again for the horizontal conversion at the end, so both
    // belong to the same instant.
    const double lst = c.CalculTemps();
    const double masToRad = units::DegreesToRadians / 3600.0 / 1000.0;
    const double cosDec = std::cos(dec);
    // The motion is given on the sky, so it is divided by cos(dec) to get the change of the RA
    // coordinate: 100 mas/yr at 60 degrees of declination becomes 200 mas/yr. Next to a pole the
    // division would blow up, and the RA motion is taken as 0.
    const double raRate = std::fabs(cosDec) > 1e-9 ? pmRa * masToRad / cosDec : 0.0;
    double r = ra, d = dec;
    // Each call changes r and d in place, and the order counts: the proper motion belongs to the
    // J2000 frame, so it comes before precession; nutation then corrects the mean place of date,
    // and aberration comes last.
    c.AppliquerMouvementPropre(r, d, raRate, pmDec * masToRad);
    c.CorrectionPrecession(r, d, false);
    c.CorrectionNutation(r, d, false);
    c.CorrectionAberration(r, d, false);
    star.apparentRa = r;
    star.apparentDec = d;
    c.EquatorialVersHorizontal(star.azimuth, star.altitude, true, lst, r, d);
}

QString noteOf(FileManager &fm, TYPE kind, quint64 key)
{
    QString note;
    // Notes have 32-bit keys. A larger key is refused rather than cut, because 4294967296 would
    // turn into 0 and fetch the note of another object. A negative number cast to quint64 is also
    // above the limit. The text is cleared on failure, so the page gets an empty note.
    if (key > quint64(std::numeric_limits<unsigned>::max()) || !fm.ReadNote(kind, unsigned(key), note))
        note.clear();
    return note;
}

QString finishStarPage(FileManager &fm, const QString &page, const PageStar &star, const QString &notice)
{
    QString text;
    // An unreadable template gives an empty string, and no page is saved.
    if (!ReadPageTemplate(fm, page, text))
        return QString();
    PageFill fill;
    // The manager is passed twice because it serves both as the astronomical layer, for formats
    // and dates, and as the source of files. The markers must all be in fill before apply runs on
    // the text.
    FillStarPageMarkers(fm, fm, fill, star, notice);
    return SavePage(fm, fill.apply(text));
}

} // namespace

// Sections and values are separate things that may share a name, as with PARALLAXE: show and hide
// switch the section, set gives the text of the marker. Absent data is recognised by zero or an
// empty string. No path fails, so the result is true.
bool FillStarPageMarkers(CalculsAstronomiques &c, const FileManager &fm, PageFill &fill, const PageStar &s,
                         const QString &notice)
{
    // Planetarium block.
    fill.show(QStringLiteral("PLANETARIUM"), s.planetarium);
    if (s.planetarium)
        FillPlanetariumPlaceMarkers(c, fill, s, -1);
    // Designations.
    if (!s.bayer.isEmpty()) {
        // The genitive follows the letter or number, so callers must fill it together with the
        // Bayer or Flamsteed field; otherwise the text ends in a blank.
        fill.set(QStringLiteral("LETTRE_BAYER"), QStringLiteral("%1 %2").arg(s.bayer, s.genitive));
        fill.show(QStringLiteral("BAYER"), true);
    } else {
        fill.hide(QStringLiteral("BAYER"));
    }
    if (s.flamsteed != 0) {
        fill.set(QStringLiteral("NUMEROFLAMSTEED"), QStringLiteral("%1 %2").arg(s.flamsteed).arg(s.genitive));
        fill.show(QStringLiteral("FLAMSTEED"), true);
    } else {
        fill.hide(QStringLiteral("FLAMSTEED"));
    }
    // A catalogue number of 0 means that the star is not in that catalogue; its whole section is
    // hidden and its marker is left unset.
    const auto number = [&fill](const QString &section, const QString &marker, qint64 value) {
        if (value != 0) {
            fill.set(marker, QString::number(value));
            fill.show(section, true);
        } else {
            fill.hide(section);
        }
    };
    number(QStringLiteral("BRIGHTSTAR"), QStringLiteral("NUMEROBRIGHTSTAR"), s.hr);
    number(QStringLiteral("DRAPER"), QStringLiteral("NUMEROHENRYDRAPER"), s.hd);
    number(QStringLiteral("HIPPARCOS"), QStringLiteral("NUMERO_HIPPARCOS"), s.hip);
    number(QStringLiteral("GAIA"), QStringLiteral("NUMERO_GAIA"), s.gaiaId);
    if (!s.constellation.isEmpty()) {
        fill.show(QStringLiteral("CONSTELLATION"), true);
        fill.set(QStringLiteral("CONSTELLATION"), s.constellation);
    } else {
        fill.hide(QStringLiteral("CONSTELLATION"));
    }
    // Parallax and proper-motion sections.
    fill.show(QStringLiteral("PARALLAXE"), s.distanceLy != 0.0);
    fill.show(QStringLiteral("MVTPROP"), s.pmRa != 0.0 || s.pmDec != 0.0);
    // Place of the catalogue epoch, in both modes.
    fill.set(QStringLiteral("ASC_DROITE_DEGRES"), FormatRa(c, s.j2000Ra));
    fill.set(QStringLiteral("DEC_DROITE_DEGRES"), FormatDegrees(c, s.j2000Dec));
    // Magnitude, colour, parallax, distances, proper motions.
    fill.set(QStringLiteral("MAG"), FormatFixed(s.magnitude, 1));
    fill.set(QStringLiteral("INDICECOULEUR"), FormatFixed(s.colourIndex, 2));
    // The parallax is the angle under which 1 au is seen from the star. With a distance of 0 the
    // division gives infinity and the angle 90 degrees; that number is still set, but the section
    // around it was hidden above.
    const double parallaxMas =
        std::atan(1.0 / (kAuPerLightYear * s.distanceLy)) * units::RadiansToDegrees * 3600.0 * 1000.0;
    fill.set(QStringLiteral("PARALLAXE"), FormatFixed(parallaxMas, 2));
    // The _UA markers receive light years as they stand; only the _PC markers are converted, so
    // 32.616 ly is shown as 10.00 pc.
    fill.set(QStringLiteral("DISTANCE_UA"), FormatFixed(s.distanceLy, 2));
    fill.set(QStringLiteral("DISTANCE_PC"), FormatFixed(s.distanceLy / kLightYearsPerParsec, 2));
    fill.set(QStringLiteral("DISTANCE3D_UA"), FormatFixed(s.distance3dLy, 2));
    fill.set(QStringLiteral("DISTANCE3D_PC"), FormatFixed(s.distance3dLy / kLightYearsPerParsec, 2));
    fill.set(QStringLiteral("PMRA"), FormatFixed(s.pmRa, 2));
    fill.set(QStringLiteral("PMDEC"), FormatFixed(s.pmDec, 2));
    // Spectral class.
    if (!s.spectralClass.isEmpty() && s.spectralClass.front() != QChar(0) &&
        !s.spectralClass.trimmed().isEmpty()) {
        // The class must hold real text: blanks only, or a NUL in front, count as no class. The
        // test for an empty string has to come first, since front() needs at least one character.
        fill.show(QStringLiteral("CLASSESPECTRALE"), true);
        fill.set(QStringLiteral("CLASSESPECTRALE"), s.spectralClass.trimmed());
    } else {
        fill.hide(QStringLiteral("CLASSESPECTRALE"));
    }
    // Note; notice; name; date.
    fill.set(QStringLiteral("NOTES"), s.note);
    FillNotice(fm, fill, notice);
    // A single blank counts as no name, just like an empty string. The NOM section is then hidden,
    // but ID_ETOILE still gets the translated word for a star, so the marker is never left open.
    if (s.idText != QLatin1String(" ") && !s.idText.isEmpty()) {
        fill.set(QStringLiteral("ID_ETOILE"), s.idText);
        fill.show(QStringLiteral("NOM"), true);
    } else {
        fill.hide(QStringLiteral("NOM"));
        fill.set(QStringLiteral("ID_ETOILE"), TrView("star"));
    }
    FillDateMarkers(c, fill);
    return true;
}

// The list entry gives the catalogue numbers, and the BSC5 star with the same HD number adds
// names, spectral class and colour. An index outside the list gives an empty string.
QString BuildStarPage3D(FileManager &fm, qint64 index)
{
    if (!InList(fm.Etoiles3D, index))
        return QString();
    const DefEtoile3D &entry = fm.Etoiles3D[std::size_t(index)];
    PageStar star;
    // This runs before the star's own fields are filled, so nothing it writes can replace them.
    TakeObserverFields(fm, star);
    const DefEtoile *bright = nullptr;
    // The bright-star list is searched only down to magnitude 6.5, about the limit of that
    // catalogue, which spares fainter stars a full scan.
    if (entry.apparentMagnitude <= 6.5f && !fm.BSC5Stars.empty())
        bright = brightStarByHd(fm, entry.hd);
    BrightStarNames names;
    if (bright) {
        const QString name = properName(bright->hd);
        if (!name.isEmpty())
            star.idText = name;
        names = namesOf(*bright, fm.Language);
    }
    fm.CalculTemps();
    star.hd = entry.hd;
    star.hip = entry.hip;
    // Negative numbers become 0, that is "none"; a direct cast would turn -1 into 4294967295.
    star.hr = std::uint32_t(std::max<qint32>(entry.hr, 0));
    if (bright) {
        // A BSC5 value replaces the entry's number only when it is not 0.
        if (bright->hr != 0)
            star.hr = std::uint32_t(bright->hr);
        if (names.bayer.trimmed() != QString())
            star.bayer = names.bayer;
        star.genitive = names.genitive;
        if (!names.constellation.trimmed().isEmpty())
            star.constellation = names.constellation;
        star.flamsteed = bright->flamsteed;
        star.spectralClass = QString::fromLatin1(bright->spectralType);
        // The catalogue keeps the colour index in hundredths: 65 becomes 0.65.
        star.colourIndex = float(bright->colourIndex) / 100.0f;
    }
    // The note of a star is kept under its HD number (its list index when it has none).
    star.note = noteOf(fm, TYPE_STAR, entry.hd != 0 ? quint64(entry.hd) : quint64(index));
    return finishStarPage(fm, QStringLiteral("stars3D.html"), star, QString());
}

// The list entry only leads to the zone. The page is built from the detail record read from that
// zone, then corrected with the BSC5 counterpart when there is one.
QString BuildGaiaStarPage(FileManager &fm, qint64 index, const QString &notice)
{
    if (!InList(fm.GaiaStarsLevel1, index))
        return QString();
    const DefStarsLevel1 &listed = fm.GaiaStarsLevel1[std::size_t(index)];
    std::vector<DefStarsLevel1Detail> details;
    // The zone is tested first, so a value of 0 or below is never cast to unsigned and handed to
    // the reader.
    if (listed.zone <= 0 || !fm.ReadGaiaPart1ZoneDetails(fm.RepertoireDonnees, details, quint32(listed.zone)))
        return QString();
    // The list entry and its details are paired by position, not by index. No distance limit
    // applies here, so -1 comes back only when no record can be compared, as with an empty zone.
    const qsizetype nearest = nearestRecord(details, listed.ra, listed.dec);
    if (nearest < 0)
        return QString();
    const DefStarsLevel1Detail &detail = details[std::size_t(nearest)];

    // The bright-star counterpart: by HD number when the star has one, otherwise the nearest BSC5
    // star within 1e-4 rad.
    const DefEtoile *bright = nullptr;
    if (detail.magnitude <= 6.5f && !fm.BSC5Stars.empty()) {
        bright = brightStarByHd(fm, detail.hd);
        if (!bright) {
            const qsizetype b = nearestRecord(fm.BSC5Stars, detail.ra, detail.dec);
            // Here a limit is needed, because the nearest bright star may be anywhere in the sky.
            // 1e-4 rad is about 20.6 arcseconds in declination.
            if (b >= 0 && recordDistance(fm.BSC5Stars[std::size_t(b)].ra, fm.BSC5Stars[std::size_t(b)].dec,
                                         detail.ra, detail.dec) <= 1e-4)
                bright = &std::as_const(fm.BSC5Stars)[std::size_t(b)];
        }
    }
    // The record clips a motion faster than 327.67 mas/yr; such a bright star moves as its BSC5
    // entry gives (Sirius, Arcturus, Procyon...).
    float pmRa = detail.pmRa, pmDec = detail.pmDec;
    // Both components are replaced together even if only one is clipped, so the direction of the
    // motion comes from a single source. A BSC5 entry with no motion at all is not used.
    if (bright && (GaiaMotionClipped(pmRa) || GaiaMotionClipped(pmDec)) &&
        (bright->pmRa != 0.0f || bright->pmDec != 0.0f)) {
        pmRa = bright->pmRa;
        pmDec = bright->pmDec;
    }
    PageStar star;
    TakeObserverFields(fm, star);
    // The counterpart's HD number comes first, because a star matched by position may have none in
    // its own record.
    const QString name = properName(bright ? bright->hd : detail.hd);
    if (!name.isEmpty())
        star.idText = name;
    placeForDate(fm, detail.ra, detail.dec, pmRa, pmDec, star);
    star.j2000Ra = detail.ra;
    star.j2000Dec = detail.dec;
    star.pmRa = pmRa;
    star.pmDec = pmDec;
    star.magnitude = detail.magnitude;
    // Zero and negative distances become 0, which hides the parallax section.
    star.distanceLy = detail.distance > 0.0f ? double(detail.distance) : 0.0;
    star.hd = detail.hd;
    star.hip = detail.hip;
    star.gaiaId = detail.sourceId;
    star.spectralClass = detail.spectralType;
    if (bright) {
        const BrightStarNames names = namesOf(*bright, fm.Language);
        if (bright->hr != 0)
            star.hr = std::uint32_t(bright->hr);
        if (!names.bayer.trimmed().isEmpty())
            star.bayer = names.bayer;
        if (!names.genitive.trimmed().isEmpty())
            star.genitive = names.genitive;
        star.flamsteed = bright->flamsteed;
        if (!names.constellation.trimmed().isEmpty())
            star.constellation = names.constellation;
        star.spectralClass = QString::fromLatin1(bright->spectralType);
        star.colourIndex = float(bright->colourIndex) / 100.0f;
        // The bright-star catalogue's V magnitude: the Gaia G magnitude of a star this bright is
        // saturated (Sirius -1.1 for V -1.46).
        star.magnitude = bright->magnitude;
        // The HD number fills a gap only, and must be settled before the note is looked up, as it
        // is the key of the note.
        if (star.hd == 0)
            star.hd = bright->hd;
    } else if (detail.hr != 0) {
        star.hr = std::uint32_t(detail.hr);
    }
    star.note = noteOf(fm, TYPE_STAR, star.hd != 0 ? quint64(star.hd) : quint64(index));
    return finishStarPage(fm, QStringLiteral("stars.html"), star, notice);
}

namespace
{

// The page of a Gaia part 2 or 3 star: its entry of the list, its details read by readDetails from its zone.
using ZoneDetailsReader = bool (FileManager::*)(const QString &, std::vector<DefStarsLevel2Detail> &,
                                                quint32);
// Parts 2 and 3 share this path and differ only in list, note kind and zone reader. These stars
// have no HD, HR or Hipparcos number set here, nor a name, so the page identifies them by their
// Gaia number.
QString part23Page(FileManager &fm, const std::vector<DefStarsLevel2> &list, qint64 index, TYPE kind,
                   ZoneDetailsReader readDetails)
{
    if (!InList(list, index))
        return QString();
    const DefStarsLevel2 &listed = list[std::size_t(index)];
    std::vector<DefStarsLevel2Detail> details;
    // The reader is not called at all for a zone of 0 or below, because the left side is tested
    // first.
    const bool read =
        listed.zone > 0 && (fm.*readDetails)(fm.RepertoireDonnees, details, quint32(listed.zone));
    if (!read)
        return QString();
    const qsizetype nearest = nearestRecord(details, listed.ra, listed.dec);
    if (nearest < 0)
        return QString();
    const DefStarsLevel2Detail &d = details[std::size_t(nearest)];
    PageStar star;
    star.idText.clear();
    TakeObserverFields(fm, star);
    placeForDate(fm, d.ra, d.dec, d.pmRa, d.pmDec, star);
    star.j2000Ra = d.ra;
    star.j2000Dec = d.dec;
    star.pmRa = d.pmRa;
    star.pmDec = d.pmDec;
    star.gaiaId = d.sourceId;
    star.magnitude = d.magnitude;
    star.note = noteOf(fm, kind, quint64(nearest));
    return finishStarPage(fm, QStringLiteral("stars2.html"), star, QString());
}

} // namespace

QString BuildGaiaPart2StarPage(FileManager &fm, qint64 index)
{
    return part23Page(fm, fm.GaiaStarsLevel2, index, TYPE_GAIA_PART2_STAR,
                      &FileManager::ReadGaiaPart2ZoneDetails);
}

QString BuildGaiaPart3StarPage(FileManager &fm, qint64 index)
{
    return part23Page(fm, fm.GaiaStarsLevel3, index, TYPE_GAIA_PART3_STAR,
                      &FileManager::ReadGaiaPart3ZoneDetails);
}

QString BuildTileStarPage(FileManager &fm, qint64 tileIndex, qint64 starIndex)
{
    // The tile index must be checked first, since the second test already indexes the tile list
    // with it.
    if (!InList(fm.GaiaTiles, tileIndex) || !InList(fm.GaiaTiles[std::size_t(tileIndex)].stars, starIndex))
        return QString();
    const GaiaTileStar &t = fm.GaiaTiles[std::size_t(tileIndex)].stars[std::size_t(starIndex)];
    PageStar star;
    star.idText.clear();
    TakeObserverFields(fm, star);
    // No proper motion is passed for a tile star, so its place for the date differs from J2000
    // only by precession, nutation and aberration.
    placeForDate(fm, t.ra, t.dec, 0.0, 0.0, star);
    star.j2000Ra = t.ra;
    star.j2000Dec = t.dec;
    star.magnitude = t.magnitude;
    star.note = noteOf(fm, TYPE_TILE_STAR, quint64(starIndex));
    return finishStarPage(fm, QStringLiteral("stars2.html"), star, QString());
}

} // namespace infopages
