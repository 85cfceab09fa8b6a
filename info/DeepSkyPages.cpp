// Deep-sky designations and the OpenNGC and EDSC pages from deepsky.html.
#include "info/ObjectPages.h"

#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace infopages
{

namespace
{

// Kilometres in a light-year as the pages count them, and light-years in a parsec.
constexpr double kKmPerLightYear = 9460730459974.744;
// Multiplied by the constant above, this gives about 3.0857e13 km in a parsec. The distance
// conversions below rely on that product.
constexpr double kLightYearsPerParsec = 3.2616;
// rad: a zone whose centre lies within this of the object may hold its counterpart (the largest
// zone, a polar-cap third, reaches about 0.4 rad from its centre).
constexpr double kCounterpartZoneRadius = 0.6;

// One catalogue entry of a record: the prefix as printed and the number in that catalogue. A
// number of 0 means that the record is not listed there. The prefix points to a string literal, so
// it needs no owner.
struct Catalogue {
    const char *prefix;
    qint64 number;
};

// The eight catalogues of an EDSC record in the default order.
std::array<Catalogue, 8> cataloguesOf(qint32 ngc, qint32 ic, qint32 messier, qint32 caldwell, qint32 barnard,
                                      qint32 ldn, qint32 lbn, qint64 pgc)
{
    // The 32-bit numbers widen to qint64, which the PGC number needs. addDesignations goes through
    // DesignationOrder instead, so the order here does not decide its output.
    return {{{"M", messier},
             {"NGC", ngc},
             {"IC", ic},
             {"C", caldwell},
             {"B", barnard},
             {"LDN", ldn},
             {"LBN", lbn},
             {"PGC", pgc}}};
}

// Joins prefix and number with one space, as in "NGC 224". The prefix tests below depend on that
// space.
QString designation(const char *prefix, qint64 number)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(number);
}

// The entries of a names list ("<br>"-separated, escaped HTML).
QStringList entriesOf(const QString &namesList)
{
    // Blank pieces are dropped, so the breaks that DeepSkyNamesList puts at both ends yield no
    // entries: "<br><br>M 31<br>NGC 224<br>" gives just "M 31" and "NGC 224".
    QStringList entries;
    for (const QString &e : namesList.split(QStringLiteral("<br>")))
        if (!e.trimmed().isEmpty())
            entries << e.trimmed();
    return entries;
}

// The space after the prefix is part of the test. Without it "M" would match "Mel 22" and "C"
// would match "Cl 14", and real catalogue numbers would be left out.
bool hasEntryOf(const QString &namesList, const QString &prefix)
{
    for (const QString &e : entriesOf(namesList))
        if (e.startsWith(prefix + QLatin1Char(' ')))
            return true;
    return false;
}

// Appends the designation of every catalogue number of the record that the list and the name do not
// name yet: a catalogue whose prefix begins an entry of the list, or the name, is skipped (so a C
// number is kept beside NGC and IC designations).
// The catalogues in the order their designations are listed.
constexpr const char *DesignationOrder[8] = {"M", "NGC", "C", "B", "IC", "LBN", "LDN", "PGC"};

// Extends namesList in place. With an empty list, the name "M 31" and a record holding M 31 and
// NGC 224, the M entry is skipped because the name begins with "M " and the list becomes "NGC
// 224<br>".
void addDesignations(QString &namesList, const DefNebulaBig &r, const QString &name, const QString &also)
{
    const auto catalogues = cataloguesOf(r.ngc, r.ic, r.messier, r.caldwell, r.barnard, r.ldn, r.lbn, r.pgc);
    // The outer loop fixes the listing order; the inner one only finds the record's number for
    // that prefix. The prefixes are distinct, so at most one entry matches in each round.
    for (const char *listed : DesignationOrder) {
        for (const Catalogue &c : catalogues) {
            // The prefixes are C strings from two separate tables, so their text is compared, not
            // their pointers.
            if (qstrcmp(c.prefix, listed) != 0 || c.number == 0)
                continue;
            const QString s = designation(c.prefix, c.number);
            const QString prefix = QLatin1String(c.prefix);
            // The first two tests drop a whole catalogue, while also drops just one exact
            // designation, the one the page already has as its title. The list is read again in
            // each round, so it includes what was appended before.
            if (hasEntryOf(namesList, prefix) || name.startsWith(prefix + QLatin1Char(' ')) || s == also)
                continue;
            // The list is HTML, so the designation is escaped before it joins the markup, and the
            // closing break keeps the next entry separate.
            namesList += EscapeText(s) + QStringLiteral("<br>");
        }
    }
}

// A position in radians: the apparent equatorial place of the date, and the horizontal place
// derived from it.
struct Place {
    double apparentRa = 0.0, apparentDec = 0.0, azimuth = 0.0, altitude = 0.0;
};

// Apparent place and horizontal place for the current date of a J2000 place.
Place placeOf(CalculsAstronomiques &c, double ra, double dec)
{
    Place p;
    // The time from CalculTemps is needed by the horizontal conversion at the end, which turns
    // right ascension into a direction for the observer.
    const double lst = c.CalculTemps();
    p.apparentRa = ra;
    p.apparentDec = dec;
    // The corrections change the pair in place and build on each other: precession moves the J2000
    // place to the date, then nutation and aberration refine it. The caller's J2000 values are
    // parameters by value and stay as they were.
    c.CorrectionPrecession(p.apparentRa, p.apparentDec, false);
    c.CorrectionNutation(p.apparentRa, p.apparentDec, false);
    c.CorrectionAberration(p.apparentRa, p.apparentDec, false);
    // The horizontal place must come last, since it uses the fully corrected coordinates.
    c.EquatorialVersHorizontal(p.azimuth, p.altitude, true, lst, p.apparentRa, p.apparentDec);
    return p;
}

// Fills the observer, apparent, horizontal and rise/set markers in planetarium mode only. The
// J2000 place at the end is written in either mode, under a second pair of names. fm serves both
// as the file manager and as the calculator.
void fillPlanetariumBlock(FileManager &fm, PageFill &fill, const Place &p, double j2000Ra, double j2000Dec)
{
    fill.show(QStringLiteral("PLANETARIUM"), fm.Planetarium);
    if (fm.Planetarium) {
        FillObserverMarkers(fm, fill, fm.LatitudeObservateur, fm.LongitudeObservateur);
        fill.set(QStringLiteral("ASC_DROITE_APP_DEGRES"), FormatRa(fm, p.apparentRa));
        fill.set(QStringLiteral("DEC_DROITE_APP_DEGRES"), FormatDegrees(fm, p.apparentDec));
        fill.set(QStringLiteral("ASC_DROITE_J2000_DEGRES"), FormatRa(fm, j2000Ra));
        fill.set(QStringLiteral("DEC_DROITE_J2000_DEGRES"), FormatDegrees(fm, j2000Dec));
        fill.set(QStringLiteral("AZIMUT_DEGRES"), FormatDegrees(fm, p.azimuth));
        fill.set(QStringLiteral("HAUTEUR_DEGRES"), FormatDegrees(fm, p.altitude));
        // -1 says that this is not a solar-system body, so the search works from the coordinates.
        // The apparent place is used because rising and setting belong to the sky of the date.
        FillRiseTransitSet(fm, fill, -1, p.apparentRa, p.apparentDec);
    }
    fill.set(QStringLiteral("ASC_DROITE_DEGRES"), FormatRa(fm, j2000Ra));
    fill.set(QStringLiteral("DEC_DROITE_DEGRES"), FormatDegrees(fm, j2000Dec));
}

// The deep-sky page's template in text and the fill that every deep-sky page starts with: the
// planetarium block of the object at ra, dec (rad, J2000) and the notice. False when the template
// cannot be read.
bool startDeepSkyPage(FileManager &fm, double ra, double dec, const QString &notice, QString &text,
                      PageFill &fill)
{
    // Computed before the template is read, but nothing is put in fill until the read has
    // succeeded, so a false result leaves fill untouched.
    const Place place = placeOf(fm, ra, dec);
    if (!ReadPageTemplate(fm, QStringLiteral("deepsky.html"), text))
        return false;
    fillPlanetariumBlock(fm, fill, place, ra, dec);
    FillNotice(fm, fill, notice);
    return true;
}

// Record sizes are in radians, while FormaterAngle is given degrees.
QString sizeText(const CalculsAstronomiques &c, double radians)
{
    return c.FormaterAngle(radians * units::RadiansToDegrees, false, true);
}

QString errorText(double error)
{
    if (error == 0.0)
        return QString();
    return QStringLiteral(" %1 %2").arg(QChar(0x00B1)).arg(error, 10, 'f', 6);
}

// Both 0 and 99 mark an absent value. The record fields are compared exactly after widening to
// double, which works because both numbers are exact in a float.
bool missing(double value)
{
    return value == 0.0 || value == 99.0;
}

// Values of the EDSC record shared by both pages: magnitudes, distance, parallax, redshift.
void fillEDSCValues(const CalculsAstronomiques &c, PageFill &fill, const DefNebulaBig &r, bool hideGeneric)
{
    // Only 99 means absent for a magnitude. Zero is a real brightness, which is why missing() is
    // not used here.
    const auto magnitude = [&](const QString &section, const QString &marker, float value) {
        if (value == 99.0f) {
            fill.hide(section);
        } else {
            fill.show(section, true);
            if (hideGeneric)
                fill.hide(QStringLiteral("MAGNITUDE"));
            fill.set(marker, FormatFixed(value, 2));
        }
    };
    // The section name is written with an underscore and the marker with a space before the last
    // letters. They are different keys, so both spellings must be kept.
    magnitude(QStringLiteral("MAGNITUDE_M_V"), QStringLiteral("MAGNITUDE M_V"), r.visualMagnitude);
    magnitude(QStringLiteral("MAGNITUDE_M_B"), QStringLiteral("MAGNITUDE M_B"), r.blueMagnitude);
    if (missing(r.distance)) {
        fill.hide(QStringLiteral("DISTANCE"));
    } else {
        // Kilometres in 1000 parsecs, so the record's distance counts in kiloparsecs. A distance
        // of 780 becomes about 2.4e19 km.
        const double toKm = kKmPerLightYear * kLightYearsPerParsec * 1000.0;
        fill.show(QStringLiteral("DISTANCE"), true);
        // The error is scaled by the same factor, so value and margin reach the formatter in the
        // same unit.
        fill.set(QStringLiteral("DISTANCE"),
                 c.FormaterDistance(double(r.distance) * toKm, double(r.distanceError) * toKm, true));
    }
    if (missing(r.parallax)) {
        fill.hide(QStringLiteral("PARALLAX"));
    } else {
        fill.show(QStringLiteral("PARALLAX"), true);
        // The parallax is printed in milliarcseconds with three decimals, its error with the six
        // decimals of errorText.
        fill.set(
            QStringLiteral("PARALLAX"),
            QStringLiteral("%1 %2 mas").arg(double(r.parallax), 10, 'f', 3).arg(errorText(r.parallaxError)));
    }
    // A redshift of exactly 0 counts as unknown and hides the section; a negative one, from an
    // object that approaches, is shown.
    if (missing(r.redshift)) {
        fill.hide(QStringLiteral("REDSHIFT"));
    } else {
        fill.show(QStringLiteral("REDSHIFT"), true);
        fill.set(QStringLiteral("REDSHIFT"),
                 QStringLiteral("%1 %2").arg(double(r.redshift), 10, 'f', 6).arg(errorText(r.redshiftError)));
    }
}

// Chooses between two mutually exclusive sections. Two axes fill TAILLE, a major axis alone fills
// TAILLE2 with one dimension, and a major axis of zero hides both, even if a minor axis is given.
void fillSizes(const CalculsAstronomiques &c, PageFill &fill, float major, float minor)
{
    if (major != 0.0f && minor != 0.0f) {
        fill.set(QStringLiteral("GRANDE_DIMENSION"), sizeText(c, major));
        fill.set(QStringLiteral("PETITE_DIMENSION"), sizeText(c, minor));
        fill.show(QStringLiteral("TAILLE"), true);
    } else {
        fill.hide(QStringLiteral("TAILLE"));
    }
    if (major != 0.0f && minor == 0.0f) {
        fill.set(QStringLiteral("DIMENSION"), sizeText(c, major));
        fill.show(QStringLiteral("TAILLE2"), true);
    } else {
        fill.hide(QStringLiteral("TAILLE2"));
    }
}

// Returns HTML, because the SOURCES marker is filled through setHtml. The address is passed twice,
// as the link target and as its visible text.
QString openNGCCredits()
{
    return QStringLiteral("OpenNGC is a database containing positions and main data of<br>NGC (New General "
                          "Catalogue) and IC (Index Catalogue) objects.<br>") +
           SafeLink(QStringLiteral("https://github.com/mattiaverga/OpenNGC"),
                    QStringLiteral("https://github.com/mattiaverga/OpenNGC")) +
           QStringLiteral("<br>");
}

// Credits for the sources behind the EDSC data. The page builders add them when an EDSC record
// contributed to the page.
QString referenceCredits()
{
    const QString simbad = QStringLiteral("https://simbad.cds.unistra.fr/simbad/");
    const QString ned = QStringLiteral("https://ned.ipac.caltech.edu/");
    const QString sharpless = QStringLiteral("https://cdsarc.cds.unistra.fr/viz-bin/cat/VII/20");
    return QStringLiteral("SIMBAD Astronomical Database<br>") + SafeLink(simbad, simbad) +
           QStringLiteral("<br>NED (NASA/IPAC EXTRAGALACTIC DATABASE)<br>") + SafeLink(ned, ned) +
           QStringLiteral("<br>Catalogue of HII Regions (Sharpless, 1959)<br>") +
           SafeLink(sharpless, sharpless) + QStringLiteral("<br>");
}

// The stored note of an object, or an empty string when there is none or it cannot be read.
QString noteOf(FileManager &fm, TYPE kind, qint64 index)
{
    QString note;
    // ReadNote takes an unsigned number, so a larger index is refused before the cast; with a
    // 32-bit unsigned, 4294967296 would wrap to 0 and fetch the note of another object. The text
    // is cleared on failure so that a partial read is not shown.
    if (index > qint64(std::numeric_limits<unsigned>::max()) || !fm.ReadNote(kind, unsigned(index), note))
        note.clear();
    return note;
}

// Records [begin, end) of zone z (1..60) of a deep-sky zone table, bounded by the list's size.
template <typename Zones>
void zoneRange(const Zones &zones, std::size_t z, std::size_t size, std::size_t &begin, std::size_t &end)
{
    // A zone stores only where it ends, so it begins where the previous one ends; this is why z
    // must be at least 1 and entry 0 serves as the lower bound of zone 1. A negative end counts as
    // 0.
    begin = std::size_t(std::max(0, zones[z - 1].endIndex));
    end = std::size_t(std::max(0, zones[z].endIndex));
    end = std::min(end, size);
    // Must follow the clipping of end. Ends of 100 and 250 with a list of 200 give [100, 200);
    // ends of 250 and 300 give [200, 200), an empty range instead of an inverted one.
    begin = std::min(begin, end);
}

// The matching record of the other catalogue nearest to (ra, dec), searched in the zones whose
// centre lies within kCounterpartZoneRadius of the object.
template <typename Zones, typename List, typename Match>
qint64 nearestMatch(const Zones &zones, const List &list, double ra, double dec, Match match)
{
    // Stays -1 when nothing matches, which the callers take as "no counterpart".
    qint64 best = -1;
    // Larger than any separation on a sphere, which is at most pi, so the first match found is
    // accepted.
    double bestSeparation = 10.0;
    for (std::size_t z = 1; z < zones.size(); ++z) {
        // Skips whole zones by their centre to avoid comparing names over the full catalogue. A
        // matching record in a zone beyond the radius is therefore not found.
        if (units::AngularSeparation({zones[z].centreRa, zones[z].centreDec}, {ra, dec}) >
            kCounterpartZoneRadius)
            continue;
        std::size_t begin = 0, end = 0;
        zoneRange(zones, z, list.size(), begin, end);
        for (std::size_t i = begin; i < end; ++i) {
            // The names decide and the distance only ranks: a close neighbour with another
            // designation is passed over, while a matching record is accepted at any distance
            // within the searched zones.
            if (!match(list[i]))
                continue;
            const double s = units::AngularSeparation({list[i].ra, list[i].dec}, {ra, dec});
            // The strict comparison keeps the earlier record when two matches are equally near.
            if (s < bestSeparation) {
                bestSeparation = s;
                best = qint64(i);
            }
        }
    }
    return best;
}

} // namespace

// Unpacks the record for the function of the same name outside this namespace, which takes the
// catalogue numbers one by one. preferred names the catalogue asked for; an empty text asks for
// none in particular.
QString DeepSkyDesignation(const DefNebulaBig &o, const QString &preferred)
{
    return ::DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn, o.pgc,
                                preferred);
}

// Variant that gives an empty designation while no EDSC catalogue is loaded.
QString DeepSkyDesignation(const FileManager &fm, const DefNebulaBig &o, const QString &preferred)
{
    return fm.EDSCObjects.empty() ? QString() : DeepSkyDesignation(o, preferred);
}

// Turns an OpenNGC type code into readable text by an exact, case-sensitive match. A code that is
// not in the table is returned unchanged, so an unknown type still shows something on the page.
QString OpenNGCTypeText(const QString &code)
{
    // The table keeps source texts marked for the translation tools. The translation itself is
    // asked for at lookup, so the static table does not freeze a language.
    static const std::pair<const char *, const char *> types[] = {
        {"*", QT_TRANSLATE_NOOP("QOrvalon3View", "Star")},
        {"**", QT_TRANSLATE_NOOP("QOrvalon3View", "Double star")},
        {"*Ass", QT_TRANSLATE_NOOP("QOrvalon3View", "Association of stars")},
        {"OCl", QT_TRANSLATE_NOOP("QOrvalon3View", "Open Cluster")},
        {"GCl", QT_TRANSLATE_NOOP("QOrvalon3View", "Globular Cluster")},
        {"Cl+N", QT_TRANSLATE_NOOP("QOrvalon3View", "Star cluster + Nebula")},
        {"G", QT_TRANSLATE_NOOP("QOrvalon3View", "Galaxy")},
        {"GPair", QT_TRANSLATE_NOOP("QOrvalon3View", "Galaxy Pair")},
        {"GTrpl", QT_TRANSLATE_NOOP("QOrvalon3View", "Galaxy Triplet")},
        {"GGroup", QT_TRANSLATE_NOOP("QOrvalon3View", "Group of galaxies")},
        // The type field holds 5 characters: "GGroup" reads "GGrou".
        {"GGrou", QT_TRANSLATE_NOOP("QOrvalon3View", "Group of galaxies")},
        {"PN", QT_TRANSLATE_NOOP("QOrvalon3View", "Planetary Nebula")},
        {"HII", QT_TRANSLATE_NOOP("QOrvalon3View", "HII Ionized region")},
        {"DrkN", QT_TRANSLATE_NOOP("QOrvalon3View", "Dark Nebula")},
        {"EmN", QT_TRANSLATE_NOOP("QOrvalon3View", "Emission Nebula")},
        {"Neb", QT_TRANSLATE_NOOP("QOrvalon3View", "Nebula")},
        {"RfN", QT_TRANSLATE_NOOP("QOrvalon3View", "Reflection Nebula")},
        {"SNR", QT_TRANSLATE_NOOP("QOrvalon3View", "Supernova remnant")},
        {"Nova", QT_TRANSLATE_NOOP("QOrvalon3View", "Nova star")},
        {"NonEx", QT_TRANSLATE_NOOP("QOrvalon3View", "Nonexistent object")},
        {"Dup", QT_TRANSLATE_NOOP("QOrvalon3View",
                                  "Duplicated object(see NGC or IC columns to find the master object)")},
        {"Other", QT_TRANSLATE_NOOP("QOrvalon3View", "Other classification(see object notes)")}};
    for (const auto &[key, text] : types)
        if (code == QLatin1String(key))
            return TrView(text);
    return code;
}

// Goes from the record's type number to a code, then from the code to a text. An index outside the
// code table gives an empty string, whereas a known code without a text gives the code itself.
QString EDSCTypeText(int typeIndex)
{
    // The negative test comes before the cast, since a negative number cast to size_t would become
    // a huge one.
    if (typeIndex < 0 || std::size_t(typeIndex) >= FileManager::DeepSkyTypeCodes.size())
        return QString();
    const QString &code = FileManager::DeepSkyTypeCodes[std::size_t(typeIndex)];
    // Different codes may share one text, as "G" and "GX" do, so the text cannot be turned back
    // into the code.
    static const std::pair<const char *, const char *> types[] = {
        {"G", QT_TRANSLATE_NOOP("QOrvalon3View", "Galaxy")},
        {"GX", QT_TRANSLATE_NOOP("QOrvalon3View", "Galaxy")},
        {"AGX", QT_TRANSLATE_NOOP("QOrvalon3View", "Active Galaxy")},
        {"RG", QT_TRANSLATE_NOOP("QOrvalon3View", "Radio Galaxy")},
        {"IG", QT_TRANSLATE_NOOP("QOrvalon3View", "Interacting Galaxy")},
        {"GC", QT_TRANSLATE_NOOP("QOrvalon3View", "Globular Cluster")},
        {"OC", QT_TRANSLATE_NOOP("QOrvalon3View", "Open Cluster")},
        {"NB", QT_TRANSLATE_NOOP("QOrvalon3View", "Nebula")},
        {"PN", QT_TRANSLATE_NOOP("QOrvalon3View", "Planetary Nebula")},
        {"DN", QT_TRANSLATE_NOOP("QOrvalon3View", "Dark Nebula")},
        {"RN", QT_TRANSLATE_NOOP("QOrvalon3View", "Reflection Nebula")},
        {"HII", QT_TRANSLATE_NOOP("QOrvalon3View", "HII Region")},
        {"SNR", QT_TRANSLATE_NOOP("QOrvalon3View", "Supernova Remnant")},
        {"BN", QT_TRANSLATE_NOOP("QOrvalon3View", "Bipolar Nebula")},
        {"EN", QT_TRANSLATE_NOOP("QOrvalon3View", "Emission Nebula")},
        {"SA", QT_TRANSLATE_NOOP("QOrvalon3View", "Stellar Association")},
        {"SC", QT_TRANSLATE_NOOP("QOrvalon3View", "Star Cloud")},
        {"CL", QT_TRANSLATE_NOOP("QOrvalon3View", "Cluster")},
        {"IR", QT_TRANSLATE_NOOP("QOrvalon3View", "Infra-Red Object")},
        {"QSO", QT_TRANSLATE_NOOP("QOrvalon3View", "Quasar")},
        {"Q?", QT_TRANSLATE_NOOP("QOrvalon3View", "Possible Quasar")},
        {"ISM", QT_TRANSLATE_NOOP("QOrvalon3View", "Interstellar Matter")},
        {"EMO", QT_TRANSLATE_NOOP("QOrvalon3View", "Emission Object")},
        {"LIN", QT_TRANSLATE_NOOP("QOrvalon3View", "LINEAR-type Active Galaxies")},
        {"BLL", QT_TRANSLATE_NOOP("QOrvalon3View", "BL Lac Object")},
        {"BLA", QT_TRANSLATE_NOOP("QOrvalon3View", "Blazar")},
        {"MOC", QT_TRANSLATE_NOOP("QOrvalon3View", "Molecular Cloud")},
        {"YSO", QT_TRANSLATE_NOOP("QOrvalon3View", "Young Stellar Object")},
        {"PN?", QT_TRANSLATE_NOOP("QOrvalon3View", "Possible Planetary Nebula")},
        {"PPN", QT_TRANSLATE_NOOP("QOrvalon3View", "Protoplanetary Nebula")},
        {"*", QT_TRANSLATE_NOOP("QOrvalon3View", "Star")},
        {"**", QT_TRANSLATE_NOOP("QOrvalon3View", "Double Star")},
        {"MUL", QT_TRANSLATE_NOOP("QOrvalon3View", "Multiple Star")}};
    for (const auto &[key, text] : types)
        if (code == QLatin1String(key))
            return TrView(text);
    return code;
}

// Builds the HTML list that entriesOf and addDesignations work on. The common name "Andromeda"
// with the identifiers "M 31,NGC 224" gives "<br>Andromeda<br>M 31<br>NGC 224<br>".
QString DeepSkyNamesList(const DefNebula &o)
{
    QString ids = EscapeText(o.identifiers);
    // The commas become breaks only after the escaping; in the other order the breaks themselves
    // would be escaped and shown as text.
    ids.replace(QLatin1Char(','), QStringLiteral("<br>"));
    QString list = QStringLiteral("<br>") + EscapeText(o.commonName) + QStringLiteral("<br>") + ids;
    // Trailing blanks go before the last break is added. Empty fields still leave breaks behind,
    // so the result is not an empty string even without any name; use entriesOf to test for
    // content.
    while (list.endsWith(QLatin1Char(' ')))
        list.chop(1);
    return list + QStringLiteral("<br>");
}

// Full name, then the Latin name in brackets. An abbreviation that is not in the table is returned
// whole.
QString DeepSkyConstellationText(const QString &abbreviation)
{
    // Both sides are cut to three characters, so a longer spelling in either source still matches
    // when it begins alike.
    const QString a = abbreviation.left(3);
    for (const DefConstellation &c : ConstellationNames)
        if (c.Abreviation.left(3) == a)
            return TranslateTableText(c.Nom) + QStringLiteral(" (") + c.NomLatin + QLatin1Char(')');
    return abbreviation;
}

// Picks one identifier out of the comma-separated list, Messier before NGC wherever they stand:
// "NGC 224,M 31" gives "M 31". With neither present the whole text is returned.
QString DeepSkyKeyIdentifier(const QString &identifiers)
{
    for (const char *prefix : {"M ", "NGC "}) {
        const qsizetype start = identifiers.indexOf(QLatin1String(prefix));
        if (start < 0)
            continue;
        const qsizetype comma = identifiers.indexOf(QLatin1Char(','), start);
        // Without a following comma the identifier runs to the end of the text.
        return comma < 0 ? identifiers.mid(start) : identifiers.mid(start, comma - start);
    }
    return identifiers;
}

// Index of the EDSC record for an OpenNGC object, or -1. A record matches when its NGC, IC or M
// designation equals the object's name or its key identifier, and nearestMatch settles between
// several.
qint64 FindEDSCCounterpart(const FileManager &fm, const DefNebula &o)
{
    if (fm.EDSCObjects.empty())
        return -1;
    const QString key = DeepSkyKeyIdentifier(o.identifiers);
    const auto match = [&](const DefNebulaBig &r) {
        // The designation is asked for under each of the three catalogues, because the OpenNGC
        // side may carry the object under another one than the record's default.
        for (const char *p : {"NGC", "IC", "M"}) {
            const QString d = DeepSkyDesignation(r, QLatin1String(p));
            // The empty test matters: a record without a designation would otherwise equal an
            // object whose key is empty.
            if (!d.isEmpty() && (d == o.name || d == key))
                return true;
        }
        return false;
    };
    return nearestMatch(fm.EDSCZones, fm.EDSCObjects, o.ra, o.dec, match);
}

// The search in the other direction, from an EDSC record to the OpenNGC list. A record without any
// designation cannot be matched by name, so it ends at once with -1.
qint64 FindOpenNGCCounterpart(const FileManager &fm, const DefNebulaBig &r)
{
    const QString d1 = DeepSkyDesignation(r, QString());
    if (d1.isEmpty())
        return -1;
    // A record known by its Messier number may be listed in OpenNGC under its NGC number, so that
    // one is tried too: "M 31" also looks for "NGC 224".
    const QString d2 =
        d1.startsWith(QLatin1Char('M')) ? DeepSkyDesignation(r, QStringLiteral("NGC")) : QString();
    const auto match = [&](const DefNebula &o) {
        // d2 is compared only when it is not empty, since an empty d2 would match the many objects
        // that may lack a common name.
        return o.name == d1 || (!d2.isEmpty() && (o.name == d2 || o.commonName == d2));
    };
    return nearestMatch(fm.OpenNGCZones, fm.OpenNGCObjects, r.ra, r.dec, match);
}

// Builds the page of an OpenNGC object, enriched with its EDSC counterpart if there is one, and
// returns what SavePage gives. An index outside the list or an unreadable template gives an empty
// string. distanceMpc is in megaparsecs, with 0 for none.
QString BuildDeepSkyPageNGC(FileManager &fm, qint64 index, const QString &notice, double distanceMpc)
{
    if (!InList(fm.OpenNGCObjects, index))
        return QString();
    const DefNebula &o = fm.OpenNGCObjects[std::size_t(index)];
    // An index into EDSCObjects, not into the OpenNGC list, or -1. It decides below which values
    // and which credits the page carries.
    const qint64 counterpart = FindEDSCCounterpart(fm, o);
    QString names = DeepSkyNamesList(o);
    const QString constellation = DeepSkyConstellationText(o.constellation);
    const QString type = OpenNGCTypeText(o.typeCode);
    QString text;
    PageFill fill;
    if (!startDeepSkyPage(fm, o.ra, o.dec, notice, text, fill))
        return QString();
    fill.set(QStringLiteral("TYPE_OBJET"), type);
    fill.set(QStringLiteral("CONSTELLATION"), constellation);
    fill.set(QStringLiteral("CLASSE"), o.morphologicalType);
    fill.set(QStringLiteral("DESCRIPTION"), o.nedNotes);
    fill.set(QStringLiteral("NOTESCP"), o.catalogueNotes);
    // The distance is deliberately not among the sections hidden here: it stays undecided so that
    // the caller's distance can still be used further down.
    if (counterpart < 0) {
        fill.hide(QStringLiteral("MAGNITUDE_M_V"));
        fill.hide(QStringLiteral("MAGNITUDE_M_B"));
        fill.hide(QStringLiteral("REDSHIFT"));
        fill.hide(QStringLiteral("PARALLAX"));
    } else {
        const DefNebulaBig &r = fm.EDSCObjects[std::size_t(counterpart)];
        // Must run before names is written to the page. No single designation is excluded; the
        // object's own catalogue is already skipped through its name.
        addDesignations(names, r, o.name, QString());
        fillEDSCValues(fm, fill, r, true);
    }
    if (o.surfaceBrightness != 0.0f) {
        fill.show(QStringLiteral("MAGNITUDE_SURFACE"), true);
        fill.set(QStringLiteral("MAGNITUDE_SURFACE"), FormatFixed(o.surfaceBrightness, 2));
    } else {
        fill.hide(QStringLiteral("MAGNITUDE_SURFACE"));
    }
    fill.show(QStringLiteral("MAGNITUDE"), true);
    fill.set(QStringLiteral("MAGNITUDE"), FormatFixed(o.magnitude, 2));
    fillSizes(fm, fill, o.majorAxis, o.minorAxis);
    fill.set(QStringLiteral("ID_CP1"), o.name);
    fill.setHtml(QStringLiteral("ID_CP2"), names);
    // names holds breaks even without a name in it, so its entries are tested rather than the
    // string.
    fill.show(QStringLiteral("NOM2"), !entriesOf(names).isEmpty());
    // The caller's distance (a cosmic-flows galaxy) only when the counterpart decided nothing.
    if (!fill.decided(QStringLiteral("DISTANCE"))) {
        if (distanceMpc == 0.0) {
            fill.hide(QStringLiteral("DISTANCE"));
        } else {
            fill.show(QStringLiteral("DISTANCE"), true);
            // Megaparsecs to kilometres, hence the factor of a million where the EDSC distance
            // uses a thousand: 0.78 here and 780 there both give about 2.4e19 km. The error is
            // passed as 0.
            fill.set(QStringLiteral("DISTANCE"),
                     fm.FormaterDistance(distanceMpc * kKmPerLightYear * kLightYearsPerParsec * 1000000.0,
                                         0.0, false));
        }
    }
    fill.set(QStringLiteral("NOTES"), noteOf(fm, TYPE_OPENNGC_OBJECT, index));
    const QString display = DeepSkyDisplayName(o);
    fill.show(QStringLiteral("NOM"), !display.isEmpty());
    fill.set(QStringLiteral("ID_CP"), display);
    FillDateMarkers(fm, fill);
    // The reference credits are added only if the EDSC record supplied data.
    fill.setHtml(QStringLiteral("SOURCES"),
                 openNGCCredits() + (counterpart >= 0 ? referenceCredits() : QString()));
    return SavePage(fm, fill.apply(text));
}

// Builds the page of an EDSC object. Magnitudes, distance and sizes come from the record itself;
// constellation, class, descriptions and surface brightness exist only in OpenNGC and need a
// counterpart. Failures give an empty string, as in BuildDeepSkyPageNGC.
QString BuildDeepSkyPageEDSC(FileManager &fm, qint64 index, const QString &notice)
{
    if (!InList(fm.EDSCObjects, index))
        return QString();
    const DefNebulaBig &r = fm.EDSCObjects[std::size_t(index)];
    const QString d1 = DeepSkyDesignation(fm, r, QString());
    const qint64 counterpart = FindOpenNGCCounterpart(fm, r);
    // Points into the OpenNGC list and is null without a counterpart, so that list must not change
    // while the page is being built.
    const DefNebula *cp =
        counterpart >= 0 ? &std::as_const(fm.OpenNGCObjects)[std::size_t(counterpart)] : nullptr;
    QString names;
    // The name whose catalogue addDesignations leaves out. The counterpart's name replaces it
    // below, since its names list is then the one being extended.
    QString workingName = d1;
    QString constellation;
    if (cp) {
        constellation = DeepSkyConstellationText(cp->constellation);
        workingName = cp->name;
        names = DeepSkyNamesList(*cp);
    }
    // Also runs without a counterpart: names then starts empty and receives the record's other
    // designations. d1 is excluded because it is already the page's title.
    addDesignations(names, r, workingName, d1);
    const QString type = EDSCTypeText(r.typeCode);
    QString text;
    PageFill fill;
    if (!startDeepSkyPage(fm, r.ra, r.dec, notice, text, fill))
        return QString();
    if (d1.isEmpty()) {
        fill.hide(QStringLiteral("NOM"));
    } else {
        fill.set(QStringLiteral("ID_CP1"), d1);
        fill.show(QStringLiteral("NOM"), true);
    }
    if (entriesOf(names).isEmpty()) {
        fill.hide(QStringLiteral("NOM2"));
    } else {
        fill.setHtml(QStringLiteral("ID_CP2"), names);
        fill.show(QStringLiteral("NOM2"), true);
    }
    // The display name of the counterpart is preferred; otherwise the record's own designation is
    // used, which may be empty.
    fill.set(QStringLiteral("ID_CP"), cp ? DeepSkyDisplayName(*cp) : d1);
    fill.set(QStringLiteral("TYPE_OBJET"), type);
    if (cp) {
        if (cp->surfaceBrightness == 0.0f) {
            fill.hide(QStringLiteral("MAGNITUDE_SURFACE"));
        } else {
            fill.show(QStringLiteral("MAGNITUDE_SURFACE"), true);
            fill.set(QStringLiteral("MAGNITUDE_SURFACE"), FormatFixed(cp->surfaceBrightness, 2));
        }
        fill.set(QStringLiteral("CLASSE"), cp->morphologicalType);
        fill.set(QStringLiteral("DESCRIPTION"), cp->nedNotes);
        fill.set(QStringLiteral("NOTESCP"), cp->catalogueNotes);
        fill.set(QStringLiteral("CONSTELLATION"), constellation);
    } else {
        fill.hide(QStringLiteral("MAGNITUDE_SURFACE"));
        // These four have no source without a counterpart, so they are set to an empty text
        // instead of being left undecided.
        for (const char *m : {"CLASSE", "DESCRIPTION", "NOTESCP", "CONSTELLATION"})
            fill.set(QLatin1String(m), QString());
    }
    // The record has separate V and B magnitudes and no general one. The general section is hidden
    // here once, so fillEDSCValues is called with hideGeneric false.
    fill.hide(QStringLiteral("MAGNITUDE"));
    fillEDSCValues(fm, fill, r, false);
    // The sizes are the EDSC record's own, even when the counterpart has axes too.
    fillSizes(fm, fill, r.majorAxis, r.minorAxis);
    fill.set(QStringLiteral("NOTES"), noteOf(fm, TYPE_EDSC_OBJECT, index));
    FillDateMarkers(fm, fill);
    // The reference credits apply to any EDSC page; the OpenNGC credits follow only when a
    // counterpart was used.
    fill.setHtml(QStringLiteral("SOURCES"),
                 referenceCredits() + QStringLiteral("<br>") + (cp ? openNGCCredits() : QString()));
    return SavePage(fm, fill.apply(text));
}

} // namespace infopages
