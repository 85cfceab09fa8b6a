// Constellation and Greek letter name tables.
//
// The common-name keys and the Greek letter names go through Qt translation
// (context "QObject") while the tables are built during static initialisation,
// before any translator exists, so they hold their source texts as keys.

#include "ephemeris/ConstellationNameTables.h"

#include "ConstellationLineData.h"

#include <QCoreApplication>
#include <QObject>

namespace
{

// Turns a compile-time table of 88 constellations into the ConstellationNames array used at run
// time, and holds the Greek letter names beside it. The literals stay in this plain-pointer record
// so the whole table is a constant expression; a static_assert can then compare its row order with
// the generated stick-figure data before the program is ever built. During static initialisation
// makeConstellationNames copies each row into QStrings and joins it to the figure line range of
// the same row number. That row number is the shared key, also stored by the picture placements,
// so rows cannot be reordered here alone.
struct ConstellationSource {
    // Compared character by character, case included, with the generated abbreviation of the same
    // row, so changing "CMa" to "Cma" stops the build unless the generated data changes with it.
    const char *abbreviation;
    // Plain ASCII in every row ("Bootes" has no diaeresis), which lets QString::fromLatin1 convert
    // it without loss. A name with characters outside Latin-1 would need another conversion.
    const char *latinName;
    // Latin genitive, as used after a star's letter: "Andromedae" in Alpha Andromedae. It is
    // stored in full for each row because it cannot be formed from the nominative by one rule
    // (Crux gives Crucis, while Puppis stays Puppis).
    const char *latinGenitive;
    // Translation source text of the common name. QT_TRANSLATE_NOOP marks the literal for Qt's
    // extraction tool and leaves it unchanged, so the exact spelling, "Centaure" included, is the
    // lookup key. Editing it here detaches the entry from translations filed under the old text.
    const char *nameKey;
    // Key for the genitive of the common name: nameKey with "Genitif" appended, as in "Sea
    // GoatGenitif". It is an identifier more than display text, since an untranslated lookup gives
    // back the key itself, suffix included. Keep the two keys of a row in step when one of them
    // changes.
    const char *genitiveKey;
    // Decimal hours, from 0.0 (Scl) to 23.7 (Tuc): 5.75 for Aur means 5 h 45 min, or 86.25
    // degrees. This differs from the packed "h.mm" form of the boundary vertices, so
    // PackedHoursMinutesToRadians must not be applied to it; that would read 5.75 as 5 h 75 min.
    double labelRightAscensionHours;
    // Decimal degrees, north positive, from -84.8 (Oct) to 80.0 (UMi): -62.75 for Cir means 62
    // degrees 45 arcminutes south. Like the right ascension it is not in the packed form, so
    // PackedDegreesMinutesToRadians does not fit it.
    double labelDeclinationDegrees;
};

// Row order is the constellation number; label RA in hours, Dec in degrees.
// clang-format off
constexpr ConstellationSource kConstellationSources[88] = {
    {"And", "Andromeda", "Andromedae", QT_TRANSLATE_NOOP("QObject", "Andromeda"), QT_TRANSLATE_NOOP("QObject", "AndromedaGenitif"), 0.5, 40.0}, // 0
    {"Ant", "Antlia", "Antliae", QT_TRANSLATE_NOOP("QObject", "Air Pump"), QT_TRANSLATE_NOOP("QObject", "Air PumpGenitif"), 10.4, -34.4}, // 1
    {"Aps", "Apus", "Apodis", QT_TRANSLATE_NOOP("QObject", "Bird of Paradise"), QT_TRANSLATE_NOOP("QObject", "Bird of ParadiseGenitif"), 15.5, -78.5}, // 2
    {"Aql", "Aquila", "Aquilae", QT_TRANSLATE_NOOP("QObject", "Eagle"), QT_TRANSLATE_NOOP("QObject", "EagleGenitif"), 19.7, 3.5}, // 3
    {"Aqr", "Aquarius", "Aquarii", QT_TRANSLATE_NOOP("QObject", "Water Carrier"), QT_TRANSLATE_NOOP("QObject", "Water CarrierGenitif"), 23.0, -13.5}, // 4
    {"Ari", "Aries", "Arietis", QT_TRANSLATE_NOOP("QObject", "Ram"), QT_TRANSLATE_NOOP("QObject", "RamGenitif"), 2.5, 22.0}, // 5
    {"Ara", "Ara", "Arae", QT_TRANSLATE_NOOP("QObject", "Altar"), QT_TRANSLATE_NOOP("QObject", "AltarGenitif"), 17.0, -56.0}, // 6
    {"Aur", "Auriga", "Aurigae", QT_TRANSLATE_NOOP("QObject", "Charioteer"), QT_TRANSLATE_NOOP("QObject", "CharioteerGenitif"), 5.75, 41.2}, // 7
    {"Boo", "Bootes", "Bootis", QT_TRANSLATE_NOOP("QObject", "Bear Driver"), QT_TRANSLATE_NOOP("QObject", "Bear DriverGenitif"), 14.7, 30.5}, // 8
    {"Cae", "Caelum", "Caeli", QT_TRANSLATE_NOOP("QObject", "Chisel"), QT_TRANSLATE_NOOP("QObject", "ChiselGenitif"), 4.75, -38.7}, // 9
    {"Cam", "Camelopardalus", "Camelopardalis", QT_TRANSLATE_NOOP("QObject", "Giraffe"), QT_TRANSLATE_NOOP("QObject", "GiraffeGenitif"), 5.9, 70.25}, // 10
    {"Cap", "Capricornus", "Capricorni", QT_TRANSLATE_NOOP("QObject", "Sea Goat"), QT_TRANSLATE_NOOP("QObject", "Sea GoatGenitif"), 21.0, -20.5}, // 11
    {"Car", "Carina", "Carinae", QT_TRANSLATE_NOOP("QObject", "Keel"), QT_TRANSLATE_NOOP("QObject", "KeelGenitif"), 9.0, -62.0}, // 12
    {"Cas", "Cassiopeia", "Cassiopeiae", QT_TRANSLATE_NOOP("QObject", "Cassiopeia"), QT_TRANSLATE_NOOP("QObject", "CassiopeiaGenitif"), 1.0, 60.0}, // 13
    {"Cen", "Centaurus", "Centauri", QT_TRANSLATE_NOOP("QObject", "Centaure"), QT_TRANSLATE_NOOP("QObject", "CentaureGenitif"), 13.0, -43.0}, // 14
    {"Cep", "Cepheus", "Cephei", QT_TRANSLATE_NOOP("QObject", "Cepheus"), QT_TRANSLATE_NOOP("QObject", "CepheusGenitif"), 22.0, 67.0}, // 15
    {"Cet", "Cetus", "Ceti", QT_TRANSLATE_NOOP("QObject", "Whale"), QT_TRANSLATE_NOOP("QObject", "WhaleGenitif"), 1.75, -8.0}, // 16
    {"Cha", "Chamaeleon", "Chamaeleontis", QT_TRANSLATE_NOOP("QObject", "Chameleon"), QT_TRANSLATE_NOOP("QObject", "ChameleonGenitif"), 10.51, -78.5}, // 17
    {"Cir", "Circinus", "Circini", QT_TRANSLATE_NOOP("QObject", "Compasses"), QT_TRANSLATE_NOOP("QObject", "CompassesGenitif"), 14.9, -62.75}, // 18
    {"CMa", "Canis Major", "Canis Majoris", QT_TRANSLATE_NOOP("QObject", "Big Dog"), QT_TRANSLATE_NOOP("QObject", "Big DogGenitif"), 6.7, -21.0}, // 19
    {"CMi", "Canis Minor", "Canis Minoris", QT_TRANSLATE_NOOP("QObject", "Little Dog"), QT_TRANSLATE_NOOP("QObject", "Little DogGenitif"), 7.6, 6.5}, // 20
    {"Cnc", "Cancer", "Cancri", QT_TRANSLATE_NOOP("QObject", "Crab"), QT_TRANSLATE_NOOP("QObject", "CrabGenitif"), 8.7, 18.1}, // 21
    {"Col", "Columba", "Columbae", QT_TRANSLATE_NOOP("QObject", "Dove"), QT_TRANSLATE_NOOP("QObject", "DoveGenitif"), 6.0, -38.0}, // 22
    {"Com", "Coma Berenices", "Comae Berenices", QT_TRANSLATE_NOOP("QObject", "Berenice's Hair"), QT_TRANSLATE_NOOP("QObject", "Berenice's HairGenitif"), 13.0, 25.0}, // 23
    {"CrA", "Corona Australis", "Coronae Australis", QT_TRANSLATE_NOOP("QObject", "Southern Crown"), QT_TRANSLATE_NOOP("QObject", "Southern CrownGenitif"), 18.9, -40.5}, // 24
    {"CrB", "Corona Borealis", "Coronae Borealis", QT_TRANSLATE_NOOP("QObject", "Northern Crown"), QT_TRANSLATE_NOOP("QObject", "Northern CrownGenitif"), 15.9, 32.5}, // 25
    {"Crt", "Crater", "Crateris", QT_TRANSLATE_NOOP("QObject", "Cup"), QT_TRANSLATE_NOOP("QObject", "CupGenitif"), 11.5, -14.7}, // 26
    {"Cru", "Crux", "Crucis", QT_TRANSLATE_NOOP("QObject", "Cross"), QT_TRANSLATE_NOOP("QObject", "CrossGenitif"), 12.5, -60.7}, // 27
    {"Crv", "Corvus", "Corvi", QT_TRANSLATE_NOOP("QObject", "Crow"), QT_TRANSLATE_NOOP("QObject", "CrowGenitif"), 12.4, -20.45}, // 28
    {"CVn", "Canes Venatici", "Canum Venaticorum", QT_TRANSLATE_NOOP("QObject", "Hunting Dog"), QT_TRANSLATE_NOOP("QObject", "Hunting DogGenitif"), 13.0, 39.5}, // 29
    {"Cyg", "Cygnus", "Cygni", QT_TRANSLATE_NOOP("QObject", "Swan"), QT_TRANSLATE_NOOP("QObject", "SwanGenitif"), 20.7, 43.0}, // 30
    {"Del", "Delphinus", "Delphini", QT_TRANSLATE_NOOP("QObject", "Dolphin"), QT_TRANSLATE_NOOP("QObject", "DolphinGenitif"), 20.55, 11.4}, // 31
    {"Dor", "Dorado", "Doradus", QT_TRANSLATE_NOOP("QObject", "Goldfish"), QT_TRANSLATE_NOOP("QObject", "GoldfishGenitif"), 5.25, -63.9}, // 32
    {"Dra", "Draco", "Draconis", QT_TRANSLATE_NOOP("QObject", "Dragon"), QT_TRANSLATE_NOOP("QObject", "DragonGenitif"), 18.5, 65.2}, // 33
    {"Equ", "Equuleus", "Equulei", QT_TRANSLATE_NOOP("QObject", "Foal"), QT_TRANSLATE_NOOP("QObject", "FoalGenitif"), 21.25, 7.0}, // 34
    {"Eri", "Eridanus", "Eridani", QT_TRANSLATE_NOOP("QObject", "River Eridanus"), QT_TRANSLATE_NOOP("QObject", "River EridanusGenitif"), 3.9, -18.5}, // 35
    {"For", "Fornax", "Fornacis", QT_TRANSLATE_NOOP("QObject", "Furnace"), QT_TRANSLATE_NOOP("QObject", "FurnaceGenitif"), 2.6, -34.5}, // 36
    {"Gem", "Gemini", "Geminorum", QT_TRANSLATE_NOOP("QObject", "Twins"), QT_TRANSLATE_NOOP("QObject", "TwinsGenitif"), 7.2, 24.0}, // 37
    {"Gru", "Grus", "Gruis", QT_TRANSLATE_NOOP("QObject", "Crane"), QT_TRANSLATE_NOOP("QObject", "CraneGenitif"), 22.7, -46.95}, // 38
    {"Her", "Hercules", "Herculis", QT_TRANSLATE_NOOP("QObject", "Hercules"), QT_TRANSLATE_NOOP("QObject", "HerculesGenitif"), 17.0, 34.0}, // 39
    {"Hor", "Horologium", "Horologii", QT_TRANSLATE_NOOP("QObject", "Clock"), QT_TRANSLATE_NOOP("QObject", "ClockGenitif"), 2.75, -52.5}, // 40
    {"Hya", "Hydra", "Hydrae", QT_TRANSLATE_NOOP("QObject", "Sea Monster"), QT_TRANSLATE_NOOP("QObject", "Sea MonsterGenitif"), 9.5, -15.5}, // 41
    {"Hyi", "Hydrus", "Hydri", QT_TRANSLATE_NOOP("QObject", "Water Snake"), QT_TRANSLATE_NOOP("QObject", "Water SnakeGenitif"), 2.4, -73.5}, // 42
    {"Ind", "Indus", "Indi", QT_TRANSLATE_NOOP("QObject", "Indian"), QT_TRANSLATE_NOOP("QObject", "IndianGenitif"), 21.1, -53.5}, // 43
    {"Lac", "Lacerta", "Lacertae", QT_TRANSLATE_NOOP("QObject", "Lizard"), QT_TRANSLATE_NOOP("QObject", "LizardGenitif"), 22.4, 46.5}, // 44
    {"Leo", "Leo", "Leonis", QT_TRANSLATE_NOOP("QObject", "Lion"), QT_TRANSLATE_NOOP("QObject", "LionGenitif"), 10.7, 17.0}, // 45
    {"Lep", "Lepus", "Leporis", QT_TRANSLATE_NOOP("QObject", "Hare"), QT_TRANSLATE_NOOP("QObject", "HareGenitif"), 5.25, -19.7}, // 46
    {"Lib", "Libra", "Librae", QT_TRANSLATE_NOOP("QObject", "Scales"), QT_TRANSLATE_NOOP("QObject", "ScalesGenitif"), 15.0, -16.05}, // 47
    {"LMi", "Leo Minor", "Leonis Minoris", QT_TRANSLATE_NOOP("QObject", "Little Lion"), QT_TRANSLATE_NOOP("QObject", "Little LionGenitif"), 10.4, 33.7}, // 48
    {"Lup", "Lupus", "Lupi", QT_TRANSLATE_NOOP("QObject", "Wolf"), QT_TRANSLATE_NOOP("QObject", "WolfGenitif"), 15.4, -44.7}, // 49
    {"Lyn", "Lynx", "Lyncis", QT_TRANSLATE_NOOP("QObject", "Lynx"), QT_TRANSLATE_NOOP("QObject", "LynxGenitif"), 7.7, 48.0}, // 50
    {"Lyr", "Lyra", "Lyrae", QT_TRANSLATE_NOOP("QObject", "Lyre"), QT_TRANSLATE_NOOP("QObject", "LyreGenitif"), 19.0, 35.0}, // 51
    {"Men", "Mensa", "Mensae", QT_TRANSLATE_NOOP("QObject", "Table"), QT_TRANSLATE_NOOP("QObject", "TableGenitif"), 5.5, -76.4}, // 52
    {"Mic", "Microscopium", "Microscopii", QT_TRANSLATE_NOOP("QObject", "Microscope"), QT_TRANSLATE_NOOP("QObject", "MicroscopeGenitif"), 21.0, -36.0}, // 53
    {"Mon", "Monoceros", "Monocerotis", QT_TRANSLATE_NOOP("QObject", "Unicorn"), QT_TRANSLATE_NOOP("QObject", "UnicornGenitif"), 7.2, -0.5}, // 54
    {"Mus", "Musca", "Muscae", QT_TRANSLATE_NOOP("QObject", "Fly"), QT_TRANSLATE_NOOP("QObject", "FlyGenitif"), 12.5, -72.0}, // 55
    {"Nor", "Norma", "Normae", QT_TRANSLATE_NOOP("QObject", "Rule"), QT_TRANSLATE_NOOP("QObject", "RuleGenitif"), 16.0, -49.0}, // 56
    {"Oct", "Octans", "Octantis", QT_TRANSLATE_NOOP("QObject", "Octant"), QT_TRANSLATE_NOOP("QObject", "OctantGenitif"), 21.5, -84.8}, // 57
    {"Oph", "Ophiuchus", "Ophiuchi", QT_TRANSLATE_NOOP("QObject", "Serpent Bearer"), QT_TRANSLATE_NOOP("QObject", "Serpent BearerGenitif"), 17.0, -1.6}, // 58
    {"Ori", "Orion", "Orionis", QT_TRANSLATE_NOOP("QObject", "Hunter"), QT_TRANSLATE_NOOP("QObject", "HunterGenitif"), 5.5, 1.0}, // 59
    {"Pav", "Pavo", "Pavonis", QT_TRANSLATE_NOOP("QObject", "Peacock"), QT_TRANSLATE_NOOP("QObject", "PeacockGenitif"), 19.0, -68.75}, // 60
    {"Peg", "Pegasus", "Pegasi", QT_TRANSLATE_NOOP("QObject", "Pegasus"), QT_TRANSLATE_NOOP("QObject", "PegasusGenitif"), 23.0, 20.0}, // 61
    {"Per", "Perseus", "Persei", QT_TRANSLATE_NOOP("QObject", "Perseus"), QT_TRANSLATE_NOOP("QObject", "PerseusGenitif"), 3.5, 44.8}, // 62
    {"Phe", "Phoenix", "Phoenicis", QT_TRANSLATE_NOOP("QObject", "Phoenix"), QT_TRANSLATE_NOOP("QObject", "PhoenixGenitif"), 1.0, -46.4}, // 63
    {"Pic", "Pictor", "Pictoris", QT_TRANSLATE_NOOP("QObject", "Easel"), QT_TRANSLATE_NOOP("QObject", "EaselGenitif"), 5.2, -50.6}, // 64
    {"PsA", "Piscis Austrinus", "Piscis Austrini", QT_TRANSLATE_NOOP("QObject", "Southern Fish"), QT_TRANSLATE_NOOP("QObject", "Southern FishGenitif"), 22.5, -32.4}, // 65
    {"Psc", "Pisces", "Piscium", QT_TRANSLATE_NOOP("QObject", "Fishes"), QT_TRANSLATE_NOOP("QObject", "FishesGenitif"), 1.0, 13.0}, // 66
    {"Pup", "Puppis", "Puppis", QT_TRANSLATE_NOOP("QObject", "Poop"), QT_TRANSLATE_NOOP("QObject", "PoopGenitif"), 7.8, -33.2}, // 67
    {"Pyx", "Pyxis", "Pyxidis", QT_TRANSLATE_NOOP("QObject", "Compass Box"), QT_TRANSLATE_NOOP("QObject", "Compass BoxGenitif"), 8.9, -29.5}, // 68
    {"Ret", "Reticulum", "Reticuli", QT_TRANSLATE_NOOP("QObject", "Net"), QT_TRANSLATE_NOOP("QObject", "NetGenitif"), 4.2, -62.5}, // 69
    {"Scl", "Sculptor", "Sculptoris", QT_TRANSLATE_NOOP("QObject", "Sculptor"), QT_TRANSLATE_NOOP("QObject", "SculptorGenitif"), 0.0, -30.0}, // 70
    {"Sco", "Scorpius", "Scorpii", QT_TRANSLATE_NOOP("QObject", "Scorpion"), QT_TRANSLATE_NOOP("QObject", "ScorpionGenitif"), 17.0, -33.0}, // 71
    {"Sct", "Scutum", "Scuti", QT_TRANSLATE_NOOP("QObject", "Shield"), QT_TRANSLATE_NOOP("QObject", "ShieldGenitif"), 18.7, -10.5}, // 72
    {"Ser", "Serpens", "Serpentis", QT_TRANSLATE_NOOP("QObject", "Snake"), QT_TRANSLATE_NOOP("QObject", "SnakeGenitif"), 15.7, 12.0}, // 73
    {"Sex", "Sextans", "Sextantis", QT_TRANSLATE_NOOP("QObject", "Sextant"), QT_TRANSLATE_NOOP("QObject", "SextantGenitif"), 10.25, -3.0}, // 74
    {"Sge", "Sagitta", "Sagittae", QT_TRANSLATE_NOOP("QObject", "Arrow"), QT_TRANSLATE_NOOP("QObject", "ArrowGenitif"), 19.6, 18.0}, // 75
    {"Sgr", "Sagittarius", "Sagittarii", QT_TRANSLATE_NOOP("QObject", "Archer"), QT_TRANSLATE_NOOP("QObject", "ArcherGenitif"), 18.55, -29.0}, // 76
    {"Tau", "Taurus", "Tauri", QT_TRANSLATE_NOOP("QObject", "Bull"), QT_TRANSLATE_NOOP("QObject", "BullGenitif"), 4.0, 17.4}, // 77
    {"Tel", "Telescopium", "Telescopii", QT_TRANSLATE_NOOP("QObject", "Telescope"), QT_TRANSLATE_NOOP("QObject", "TelescopeGenitif"), 19.1, -52.4}, // 78
    {"TrA", "Triangulum Australe", "Trianguli Australis", QT_TRANSLATE_NOOP("QObject", "Southern Triangle"), QT_TRANSLATE_NOOP("QObject", "Southern TriangleGenitif"), 16.0, -68.5}, // 79
    {"Tri", "Triangulum", "Trianguli", QT_TRANSLATE_NOOP("QObject", "Triangle"), QT_TRANSLATE_NOOP("QObject", "TriangleGenitif"), 2.0, 33.2}, // 80
    {"Tuc", "Tucana", "Tucanae", QT_TRANSLATE_NOOP("QObject", "Toucan"), QT_TRANSLATE_NOOP("QObject", "ToucanGenitif"), 23.7, -64.4}, // 81
    {"UMa", "Ursa Major", "Ursae Majoris", QT_TRANSLATE_NOOP("QObject", "Great Bear"), QT_TRANSLATE_NOOP("QObject", "Great BearGenitif"), 11.7, 57.0}, // 82
    {"UMi", "Ursa Minor", "Ursae Minoris", QT_TRANSLATE_NOOP("QObject", "Little Bear"), QT_TRANSLATE_NOOP("QObject", "Little BearGenitif"), 14.7, 80.0}, // 83
    {"Vel", "Vela", "Velorum", QT_TRANSLATE_NOOP("QObject", "Sails"), QT_TRANSLATE_NOOP("QObject", "SailsGenitif"), 9.4, -51.5}, // 84
    {"Vir", "Virgo", "Virginis", QT_TRANSLATE_NOOP("QObject", "Virgin"), QT_TRANSLATE_NOOP("QObject", "VirginGenitif"), 13.4, -4.9}, // 85
    {"Vol", "Volans", "Volantis", QT_TRANSLATE_NOOP("QObject", "Flying Fish"), QT_TRANSLATE_NOOP("QObject", "Flying FishGenitif"), 7.75, -69.8}, // 86
    {"Vul", "Vulpecula", "Vulpeculae", QT_TRANSLATE_NOOP("QObject", "Fox"), QT_TRANSLATE_NOOP("QObject", "FoxGenitif"), 20.25, 25.5}, // 87
};
// clang-format on

constexpr bool sameText(const char *a, const char *b)
{
    // Stops at the first difference or at the end of a. When b is the shorter text, its terminator
    // differs from the current character of a and ends the loop too, so neither pointer moves past
    // its own terminator. Both arguments must be non-null and null-terminated.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // Equal only if both texts ended together. "CMa" and "CMi" stop at the third character, where
    // 'a' differs from 'i'; "Cr" against "Crt" stops with the terminator against 't'. Both give
    // false, so a prefix does not count as a match.
    return *a == *b;
}

// The generated figure ranges are indexed by the same row numbers.
constexpr bool figureRangesFollowRows()
{
    // Walks this table's 88 rows and fails at the first abbreviation out of place. Only the
    // abbreviations are compared; the line ranges are taken to be in the same order as the
    // abbreviations generated with them.
    for (std::size_t row = 0; row < 88; ++row)
        if (!sameText(kConstellationSources[row].abbreviation, ConstellationFigureLineAbbreviations[row]))
            return false;
    // Catches surplus generated entries, which the loop does not look at: with 89 entries whose
    // first 88 match, the loop passes and this comparison returns false.
    return ConstellationFigureLineAbbreviations.size() == 88;
}
// Evaluated by the compiler, so it costs nothing at run time. Without it a reordered row would
// still compile, and a constellation would be given another one's figure lines.
static_assert(figureRangesFollowRows(), "the stick-figure ranges do not follow the constellation rows");

// Builds the run-time rows in one pass, keeping the source order so that row r here is row r of
// kConstellationSources and of the generated ranges.
std::array<DefConstellation, 88> makeConstellationNames()
{
    std::array<DefConstellation, 88> rows{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const ConstellationSource &source = kConstellationSources[row];
        // The figure of a row is the range of the line table generated from
        // the stick-figure data set, which holds the points of each figure.
        const auto &lines = ConstellationFigureLineRanges[row];
        // The initialisers are positional and must follow the member order of DefConstellation.
        // The label coordinates pass through in hours and degrees without conversion, and the two
        // 0.0 values have no counterpart in the source row. The last pair is the half-open range
        // of ConstellationLines rows: lines[0] is the first point of the figure, and lines[1] is
        // one past its last, so the point count is lines[1] - lines[0].
        rows[row] = DefConstellation{QString::fromLatin1(source.abbreviation),
                                     QString::fromLatin1(source.latinName),
                                     QString::fromLatin1(source.latinGenitive),
                                     QCoreApplication::translate("QObject", source.nameKey),
                                     QCoreApplication::translate("QObject", source.genitiveKey),
                                     source.labelRightAscensionHours,
                                     source.labelDeclinationDegrees,
                                     0.0,
                                     0.0,
                                     lines[0],
                                     lines[1]};
    }
    return rows;
}

} // namespace

// Filled by dynamic initialisation, whose order between translation units is not fixed, so static
// initialisers elsewhere must not read it. The array is not const, so its rows can be changed
// after start-up.
std::array<DefConstellation, 88> ConstellationNames = makeConstellationNames();

// In alphabet order with a zero-based index: Alpha is 0, Khi 21, Omega 23, so a letter numbered
// from 1 needs 1 subtracted. As with the constellation keys, the spelling is what the translation
// lookup matches, so "Khi" has to stay as the translations have it.
const std::array<QString, 24> GreekLetterNames = {
    QObject::tr("Alpha"),   QObject::tr("Beta"),  QObject::tr("Gamma"),   QObject::tr("Delta"),
    QObject::tr("Epsilon"), QObject::tr("Zeta"),  QObject::tr("Eta"),     QObject::tr("Theta"),
    QObject::tr("Iota"),    QObject::tr("Kappa"), QObject::tr("Lambda"),  QObject::tr("Mu"),
    QObject::tr("Nu"),      QObject::tr("Xi"),    QObject::tr("Omicron"), QObject::tr("Pi"),
    QObject::tr("Rho"),     QObject::tr("Sigma"), QObject::tr("Tau"),     QObject::tr("Upsilon"),
    QObject::tr("Phi"),     QObject::tr("Khi"),   QObject::tr("Psi"),     QObject::tr("Omega"),
};
