#pragma once
// Catalogue preparation: the builders that turn public source catalogues
// into the program's binary zone files (OpenNGC, EDSC, BSC5, Gaia EDR3 parts
// 1 to 3, Gaia level files), and the zone grids they share (the running
// program takes the Gaia part-1 zone centres from the same grid). Nothing in
// the running program calls the builders; the command-line tool
// orvalon3-build-zones and the data set-up run them. Every builder reads its
// sources whole, writes each zone file through a BufferedQFile (an existing
// file of the same name is replaced) and logs what it refused. Output folders
// must exist.
#include "astro/ZoneIndexEntry.h"
#include "catalogues/ZoneBuilderOutput.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// --- Deep-sky zone grid: 60 cells in 7 declination bands of 180/7 degrees,
// numbered from 1, band after band from the south pole northwards and, within
// a band, eastward from right ascension 0. Band 0 has 3 cells, band i from 1
// to 6 the whole part of 14 cos(centre declination) cells (8, 12, 14, 12, 8, 3),
// so the 60 cells match the 60 zone files the readers load and every
// direction of the sky belongs to exactly one of them.
struct DeepSkyZoneCell {
    double centreRa = 0.0;  // rad, cell centre right ascension
    double centreDec = 0.0; // rad, cell centre declination (computed in single precision)
    double bandCells = 0.0; // number of cells of the cell's band
};
struct DeepSkyZoneGrid {
    static constexpr int CellCount = 60;
    // degrees: half height of a band (180/7/2, single precision)
    static constexpr double HalfBandHeight = 12.857142448425293;
    std::array<DeepSkyZoneCell, CellCount> cells; // cell n at index n - 1

    DeepSkyZoneGrid();
    // Cell number (1..60) of a direction in degrees (J2000): the cell whose half-open windows
    // [lower, upper) of declination and right ascension hold it. A right ascension outside
    // [0, 360) is wrapped, a declination beyond +-90 clamped (+90 belongs to the northern cap);
    // a non-finite value counts as 0.
    int cellOf(double raDegrees, double decDegrees) const;
};

// Writes the 60 deep-sky zone files of rows: the bytes encode(row) of each row go, in list order, to
// the zone of the row's raDegrees and decDegrees (degrees J2000); zoneFile(zone) names the file of a
// zone from 1. False at the first file that cannot be written.
template <class Row, class Encode, class ZoneFile>
bool WriteDeepSkyZones(const std::vector<Row> &rows, Encode encode, ZoneFile zoneFile)
{
    const DeepSkyZoneGrid grid;
    std::vector<QByteArray> zones(DeepSkyZoneGrid::CellCount);
    for (const Row &row : rows)
        zones[static_cast<std::size_t>(grid.cellOf(row.raDegrees, row.decDegrees) - 1)] += encode(row);
    return zonebuilder::writeZoneFiles(zones, zoneFile);
}

// --- OpenNGC (semicolon-separated NGC.csv layout, 31 columns; a first header line)
struct OpenNGCSourceRow {
    double raDegrees = 0.0;         // degrees J2000 (0 when empty)
    double decDegrees = 0.0;        // degrees J2000 (0 when empty)
    float magnitude = 20.0f;        // mag: V, else B, else 20
    double surfaceBrightness = 0.0; // mag/arcsec^2, 0 when empty
    double majorDegrees = 0.0;      // degrees, major axis
    double minorDegrees = 0.0;      // degrees, minor axis
    std::uint8_t positionAngle = 0; // degrees, low 8 bits of the source value
    int messier = 0;                // Messier number, 0 none
    QString name;                   // normalised: "NGC 224", "IC 1"
    QString commonName;             // first common name
    QString type;                   // object type code ("G", "OCl" ...)
    QString constellation;          // constellation abbreviation
    QString hubbleType;             // morphological type
    QString nedNotes;               // notes of the extragalactic database
    QString openNGCNotes;           // notes of the catalogue
    QString identifiers;            // normalised, led by "M %1," for a Messier object
};
// Most rows a deep-sky source may hold.
inline constexpr int OpenNGCMaximumRows = 50000;
// Rows of one NGC.csv text (first line is the header; every later line is a row, the first one
// included). Fields are UTF-8; a double-quoted field may hold ';'; a CR before the line feed is
// dropped; missing fields are empty; non-numeric numbers read as 0. At most `room` rows are added.
void ParseOpenNGCSource(QByteArrayView text, std::vector<OpenNGCSourceRow> &rows,
                        int room = OpenNGCMaximumRows);
// Name normalisation ("NGC0224" -> "NGC 224", "IC0001" -> "IC 1").
QString NormaliseOpenNGCName(const QString &name);
// Identifiers normalisation ("PGC 00123" -> "PGC 123"), with "M %1," in front when messier != 0.
QString NormaliseOpenNGCIdentifiers(const QString &identifiers, int messier);
// Writes zones 1..60 of "/cat/openngc/NN.dat" under dataDir from the sources (NGC.csv, then its
// addendum in the same layout). False when no source can be read (nothing written) or a zone
// file cannot be written.
bool BuildOpenNGCZoneFilesFrom(const QStringList &sources, const QString &dataDir);

// --- EDSC (tab-separated catalogue text after the "# --- DATA ---" line)
struct EDSCSourceRow {
    double raDegrees = 0.0;                      // degrees J2000
    double decDegrees = 0.0;                     // degrees J2000
    float blueMagnitude = 0.0f;                  // mag
    float visualMagnitude = 0.0f;                // mag
    std::uint8_t typeCode = 0;                   // index into FileManager::DeepSkyTypeCodes, 0 when unknown
    float majorArcmin = 0.0f;                    // arcmin
    float minorArcmin = 0.0f;                    // arcmin
    std::int32_t positionAngle = 0;              // degrees
    float redshift = 0.0f, redshiftError = 0.0f; // redshift and its uncertainty
    float parallax = 0.0f, parallaxError = 0.0f; // mas
    float distance = 0.0f, distanceError = 0.0f; // kpc
    std::uint32_t ngc = 0, ic = 0, messier = 0, caldwell = 0, barnard = 0; // catalogue numbers, 0 none
    std::int32_t ldn = 0, lbn = 0;                                         // Lynds numbers, 0 none
    std::int64_t pgc = 0;                                                  // PGC number, 0 none
};
// Most rows the EDSC source may hold.
inline constexpr int EDSCMaximumRows = 94663;
// Data rows after the first "# --- DATA ---" line ('#' lines and empty lines skipped); false when
// the marker is missing. typeCodes: the type texts in code order.
bool ParseEDSCSource(QByteArrayView text, const QStringList &typeCodes, std::vector<EDSCSourceRow> &rows);
// Object of a list that names PGC number pgc as a whole identifier ("PGC 12" matches "PGC 12" in
// "UGC 5,PGC 12" but not "PGC 123"): index of the first, -1 when none.
int FindPGCIdentifier(const std::vector<QString> &identifiers, std::int64_t pgc);
// Completes NGC, IC and Messier numbers of the rows from the OpenNGC objects (names and
// identifiers texts, same order) that list their PGC number.
void CrossIdentifyEDSC(std::vector<EDSCSourceRow> &rows, const std::vector<QString> &names,
                       const std::vector<QString> &identifiers);
// Writes zones 1..60 of "/cat/EDSC/NN.dat" under dataDir from the source file, cross-identified
// with the OpenNGC objects given. False when the source cannot be read or has no data marker, or a
// zone file cannot be written.
bool BuildEDSCZoneFilesFrom(const QString &source, const QString &dataDir, const QStringList &typeCodes,
                            const std::vector<QString> &openNGCNames,
                            const std::vector<QString> &openNGCIdentifiers);

// --- SAC deep-sky database 8.1 ('|'-separated text; the first byte of a line precedes field 1)
struct SACSourceRow {
    double raDegrees = 0.0;         // degrees J2000 (field 5 "hh mm.m" x 15; 0 when empty)
    double decDegrees = 0.0;        // degrees J2000 (field 6 "+dd mm"; 0 when empty)
    float magnitude = 0.0f;         // mag, 0 when none
    float surfaceBrightness = 0.0f; // mag/arcsec^2, 0 when none
    double majorDegrees = 0.0;      // degrees, larger size (0 when none)
    double minorDegrees = 0.0;      // degrees, smaller size (0 when none)
    std::uint8_t positionAngle = 0; // degrees, low 8 bits of the source value
    QString object;                 // object designation (field 1)
    QString other;                  // other designations (field 2)
    QString type;                   // object type of the database (field 3)
    QString constellation;          // constellation (field 4)
    QString sacClass;               // class (field 14)
    QString ngcDescription;         // NGC description (field 18)
    QString notes;                  // notes (field 19)
};
// Most lines of a SAC source, its header line included.
inline constexpr int SACMaximumLines = 10400;
// degrees: a SAC size ("12.5 m" arcmin, "30 s" arcsec, "1.2 d" or bare degrees); 0 when empty or
// not a number.
double SACSizeToDegrees(QByteArrayView field);
// Objects of a SAC text, in file order: every line after the first (the header) that holds a '|'.
// A CR before the line feed is dropped; texts are UTF-8 when they read as such, else Latin-1;
// missing fields are empty and non-numeric numbers read as 0. Lines beyond SACMaximumLines are
// left out with a log line.
std::vector<SACSourceRow> ParseSACSource(QByteArrayView text);
// Writes zones 1..60 of "/cat/SAC/NN.dat" under dataDir from the source file. False when the
// source cannot be read or a zone file cannot be written (the zones before it stay).
bool BuildSACZoneFilesFrom(const QString &source, const QString &dataDir);

// --- BSC5 (Yale Bright Star Catalogue, 5th revised edition, fixed-column "catalog" file)
struct BSC5SourceStar {
    std::int32_t hr = 0;        // HR number
    std::int32_t hd = 0;        // HD number, 0 none
    double raDegrees = 0.0;     // degrees, J2000
    double decDegrees = 0.0;    // degrees, J2000
    double vMagnitude = 0.0;    // mag V
    double colourIndex = 0.0;   // mag B-V, 0 when not given
    double pmRa = 0.0;          // mas/yr, proper motion in RA x cos(dec), J2000
    double pmDec = 0.0;         // mas/yr, proper motion in declination
    double parallax = 0.0;      // mas, 0 when not given
    QByteArray constellation;   // 3 characters, blanks when the source gives none
    std::uint8_t flamsteed = 0; // Flamsteed number, 0 none
    QByteArray bayer;           // 4 characters: Greek letter abbreviation + superscript, blanks when none
    QByteArray spectralType;    // up to 20 characters, trailing blanks removed
};
// Stars of the catalogue text, in HR order; entries without a position or a V magnitude (objects
// removed from the catalogue) and lines that do not read are left out. Bytes past the end of a
// line count as blanks.
std::vector<BSC5SourceStar> ParseBSC5Catalogue(QByteArrayView text);
// The stars of the catalogue file at path (ParseBSC5Catalogue); empty, with a log line, when the file
// cannot be read or gives no star.
std::vector<BSC5SourceStar> ReadBSC5Catalogue(const QString &path);
// Three-letter constellation of a direction (degrees, J2000) from the constellation boundaries.
QByteArray ConstellationAbbreviation(double raDegrees, double decDegrees);
// Number of BSC5 zone files.
inline constexpr int BSC5ZoneCount = 50;
// Zone (1..50) of every star: compact cells whose centre, as the zone loader derives it (the
// midpoints of the zone's right-ascension and declination bounds), is the nearest zone centre
// of every star of the zone.
std::vector<int> AssignBSC5Zones(const std::vector<BSC5SourceStar> &stars);
// rad: the zone centre the loader derives from the stars (degrees) of one zone.
void BSC5ZoneCentre(const std::vector<BSC5SourceStar> &stars, const std::vector<int> &zones, int zone,
                    float &raCentre, float &decCentre);
// Writes "/cat/BSC5/01.dat".."50.dat" under dataDir from the catalogue file; stars without a
// constellation get the one of their direction. False when the source cannot be read or holds
// no star, or a zone file cannot be written.
bool BuildBSC5ZoneFilesFrom(const QString &catalogue, const QString &dataDir);

// --- Gaia EDR3 parts 1 to 3 from two '|'-separated tables
struct SourceStarRow {
    double raDegrees = 0.0;       // degrees J2000
    double decDegrees = 0.0;      // degrees J2000
    float parallax = 0.0f;        // mas
    float column4 = 0.0f;         // bright-star table column 4, carried unchanged (level files)
    float pmRa = 0.0f;            // mas/yr, as in the source
    float pmDec = 0.0f;           // mas/yr, as in the source
    float magnitude = 0.0f;       // mag: G for Gaia rows, the bright-star magnitude otherwise
    float secondMagnitude = 0.0f; // mag, bright-star rows (column 7)
    std::uint64_t sourceId = 0;   // Gaia source identifier, 0 for added stars
    std::uint64_t hip = 0;        // Hipparcos number, 0 none
    std::uint64_t hd = 0;         // HD number, 0 none
    char spectral[6] = {' ', ' ', ' ', ' ', ' ', ' '}; // first bytes of the spectral type, blanks none
};
// Rows of a Gaia table (ra|dec|source id|parallax|pmra|pmdec|G) after the first "---" line;
// false when that line is missing. At most `room` rows are added.
bool ParseGaiaTable(QByteArrayView text, std::vector<SourceStarRow> &rows, std::size_t room = 7500000);
// Rows of a bright-star table (ra|dec|parallax|col4|pmra|pmdec|mag2|mag|sp|HIP|HD) after the first
// "---" line; a magnitude that reads 0 takes the second magnitude. False without that line.
bool ParseBrightStarTable(QByteArrayView text, std::vector<SourceStarRow> &rows, std::size_t room = 2600000);
// Merges the bright stars into the Gaia list: adds the bright stars (mag < 4) that have no Gaia
// counterpart, then gives every matched Gaia row the HD, HIP and spectral letters of its bright
// star (and its parallax and proper motions where the Gaia row has none). Returns the number of
// identified rows matched.
int MergeBrightStars(std::vector<SourceStarRow> &gaia, const std::vector<SourceStarRow> &bright);
// Zone (1..184) of the part-1 grid holding a direction (degrees): half-open windows, +90 in the
// northern cap, right ascension wrapped.
int GaiaPart1ZoneOf(double raDegrees, double decDegrees);
// Zone (1..3160) of the part-2/3 grid holding a direction (degrees), same rules.
int GaiaPart23ZoneOf(double raDegrees, double decDegrees);
// Centre (rad, J2000) of every Gaia part-1 zone 1..184 into table[1..184]: twelve declination bands of
// 15 degrees (northern bands from the equator to the pole, then the southern ones), 24, 22, 19, 15, 9
// and 3 zones from the equator, right ascension at the middle of each zone. Other fields untouched.
void FillGaiaPart1ZoneCentres(std::array<ZoneIndexEntry, 186> &table);
// Writes the Gaia EDR3 parts 1 (G <= 10), 2 (10 < G <= 12) and 3 (12 < G <= 13) under dataDir
// from the Gaia table and the bright-star table. False when a source cannot be read or a zone
// file cannot be written.
bool BuildGaiaEDR3ZoneFilesFrom(const QString &gaiaTable, const QString &brightTable, const QString &dataDir);
// Writes the 184 level-1 files "/GaiaNiveau1/NNN.dat" (mag <= 10, 38-byte records) and the
// level-3 families "/GaiaNiveau3-1" (10 < mag <= 11) and "/GaiaNiveau3-2" (11 < mag <= 12.5) of
// 3160 files each (16-byte records, zones of the part-2/3 grid) under dataDir from a bright-star
// table. False when the source cannot be read or a file cannot be written.
bool BuildGaiaLevelFilesFrom(const QString &table, const QString &dataDir);

// --- Tycho-2 (CDS I/259 tyc2.dat and suppl_1.dat) to the two tables of the Gaia builder
struct Tycho2Star {
    double raDegrees = 0.0;  // degrees, ICRS, epoch J2000
    double decDegrees = 0.0; // degrees, ICRS, epoch J2000
    double pmRa = 0.0;       // mas/yr, proper motion in RA x cos(dec); 0 when not given
    double pmDec = 0.0;      // mas/yr; 0 when not given
    double bt = 0.0;         // mag BT, 0 when not given
    double vt = 0.0;         // mag VT (Hp for some supplement stars), 0 when not given
    std::int32_t hip = 0;    // Hipparcos number, 0 none
};
// One line of tyc2.dat: the mean position at J2000, or for a star without one (flag 'X', no proper
// motion either) the observed Tycho-2 position as it is (epoch about J1991.5). False for a line too
// short or without a position or a magnitude.
bool ParseTycho2MainLine(QByteArrayView line, Tycho2Star &star);
// A bright-star catalogue spectral type from its class letter on: leading blanks and lower-case
// prefixes ("  M1-2Ia-Iab", "gK0", "sdG5", "kA2hA5mA7V") dropped; empty when nothing is left.
QByteArray SpectralTypeFromClass(QByteArrayView type);
// Spectral class letter (O, B, A, F, G, K, M) of a star of Tycho magnitudes BT and VT, from its
// Johnson B - V = 0.85 (BT - VT); ' ' when either magnitude is missing (0).
char SpectralLetterFromTycho(double bt, double vt);
// One line of suppl_1.dat: position brought from epoch J1991.25 to J2000 with the proper motion.
bool ParseTycho2SupplementLine(QByteArrayView line, Tycho2Star &star);
// mag: Gaia G from Tycho BT and VT (Evans et al. 2018, Gaia DR2 photometric relations):
// G - VT = -0.01077 - 0.0682 x - 0.2387 x^2 + 0.02342 x^3, x = BT - VT, with x kept inside the
// relation's range -0.2 .. 2.0; VT alone gives VT, BT alone gives BT.
double GaiaGFromTycho(double bt, double vt);
// Writes the Gaia table (gaiaOut: every star of G <= 13, source id 0, parallax 0) and the bright-star
// table (brightOut: the BSC5 stars, with HD, parallax and spectral type, and their HIP number
// from the nearest Tycho-2 Hipparcos star within 1 arcminute; then the other Tycho-2 Hipparcos
// stars) from the Tycho-2 files and the BSC5 catalogue. False when a file cannot be read or written.
bool ConvertTycho2ToTables(const QStringList &tycho2MainFiles, const QString &supplementFile,
                           const QString &bsc5Catalogue, const QString &gaiaOut, const QString &brightOut);
