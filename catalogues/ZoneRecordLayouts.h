#pragma once
// Byte layouts of the binary zone-file records, defined once for their
// readers (ZoneReaders.h) and their writers (ZoneRecordWriters.h): the
// offset of each field from the start of its record and the width of the
// text fields, in bytes. All numbers are little-endian; angles are in
// degrees on disk unless a field says otherwise.
#include <QtGlobal>

// One BSC5 star.
namespace BSC5Layout
{
inline constexpr qsizetype Hd = 0;             // qint32, HD number, 0 when none
inline constexpr qsizetype Hr = 4;             // qint32, HR number
inline constexpr qsizetype Ra = 8;             // qint32, units of 0.00001 degree
inline constexpr qsizetype Dec = 12;           // qint32, units of 0.00001 degree
inline constexpr qsizetype PmRa = 16;          // qint16, mas/yr, proper motion in RA x cos(dec)
inline constexpr qsizetype PmDec = 18;         // qint16, mas/yr
inline constexpr qsizetype Magnitude = 20;     // qint16, mag x 100
inline constexpr qsizetype ColourIndex = 22;   // qint16, mag x 100
inline constexpr qsizetype Constellation = 24; // 3 characters
inline constexpr qsizetype ConstellationWidth = 3;
inline constexpr qsizetype Flamsteed = 27; // quint8
inline constexpr qsizetype Bayer = 28;     // 4 characters
inline constexpr qsizetype BayerWidth = 4;
inline constexpr qsizetype SpectralType = 32; // up to 20 characters, NUL-padded
inline constexpr qsizetype SpectralTypeWidth = 20;
inline constexpr qsizetype Size = 52;
} // namespace BSC5Layout

// One Gaia EDR3 star: the first 26 bytes are common to the three parts; part 1 adds 10 more.
namespace GaiaLayout
{
inline constexpr qsizetype Ra = 0;          // float, degrees, J2000
inline constexpr qsizetype Dec = 4;         // float, degrees, J2000
inline constexpr qsizetype PmRa = 8;        // qint16, mas/yr x 100
inline constexpr qsizetype PmDec = 10;      // qint16, mas/yr x 100
inline constexpr qsizetype Parallax = 12;   // float, mas
inline constexpr qsizetype Magnitude = 16;  // qint16, mag G x 1000
inline constexpr qsizetype SourceId = 18;   // qint64, Gaia source identifier
inline constexpr qsizetype Part23Size = 26; // parts 2 and 3 end here
inline constexpr qsizetype Hip = 26;        // qint32, Hipparcos number (part 1)
inline constexpr qsizetype Hd = 30;         // qint32, HD number (part 1)
inline constexpr qsizetype Spectral = 34;   // 2 characters (part 1)
inline constexpr qsizetype SpectralWidth = 2;
inline constexpr qsizetype Part1Size = 36;
} // namespace GaiaLayout

// One deep-sky object of the OpenNGC and SAC zones: a common head of 79 bytes, then texts that
// differ by catalogue. Texts are UTF-8, space-padded.
namespace DeepSkyLayout
{
inline constexpr qsizetype Ra = 0;                 // float, degrees, J2000
inline constexpr qsizetype Dec = 4;                // float, degrees, J2000
inline constexpr qsizetype Magnitude = 8;          // float, mag
inline constexpr qsizetype SurfaceBrightness = 12; // float, mag/arcsec^2
inline constexpr qsizetype Major = 16;             // float, degrees
inline constexpr qsizetype Minor = 20;             // float, degrees
inline constexpr qsizetype PositionAngle = 24;     // quint8, degrees
inline constexpr qsizetype Name = 25;              // OpenNGC: name; SAC: object designation
inline constexpr qsizetype NameWidth = 17;
inline constexpr qsizetype CommonName = 42; // OpenNGC: common name; SAC: other designations
inline constexpr qsizetype CommonNameWidth = 18;
inline constexpr qsizetype Type = 60; // type code
inline constexpr qsizetype TypeWidth = 5;
inline constexpr qsizetype Constellation = 65;
inline constexpr qsizetype ConstellationWidth = 3;
inline constexpr qsizetype MorphologicalType = 68; // OpenNGC: Hubble type; SAC: class
inline constexpr qsizetype MorphologicalTypeWidth = 11;
inline constexpr qsizetype HeadSize = 79;
// OpenNGC tail
inline constexpr qsizetype OpenNGCNedNotes = 79;        // database notes
inline constexpr qsizetype OpenNGCCatalogueNotes = 179; // catalogue notes
inline constexpr qsizetype OpenNGCIdentifiers = 279;    // identifiers
inline constexpr qsizetype OpenNGCNoteWidth = 100;      // width of each of the three
inline constexpr qsizetype OpenNGCSize = 379;
// SAC tail
inline constexpr qsizetype SACDescription = 79; // NGC description
inline constexpr qsizetype SACDescriptionWidth = 55;
inline constexpr qsizetype SACNotes = 134; // notes
inline constexpr qsizetype SACNotesWidth = 86;
inline constexpr qsizetype SACSize = 220;
} // namespace DeepSkyLayout

// One EDSC object.
namespace EDSCLayout
{
inline constexpr qsizetype Ra = 0;               // float, degrees, J2000
inline constexpr qsizetype Dec = 4;              // float, degrees, J2000
inline constexpr qsizetype BlueMagnitude = 8;    // float, mag, 99 unknown
inline constexpr qsizetype VisualMagnitude = 12; // float, mag, 99 unknown
inline constexpr qsizetype TypeCode = 16;        // quint8, index into the deep-sky type codes
inline constexpr qsizetype MajorArcmin = 17;     // float, arcmin
inline constexpr qsizetype MinorArcmin = 21;     // float, arcmin
inline constexpr qsizetype PositionAngle = 25;   // quint16, degrees
inline constexpr qsizetype Redshift = 27;        // float
inline constexpr qsizetype RedshiftError = 31;   // float
inline constexpr qsizetype Parallax = 35;        // float, mas
inline constexpr qsizetype ParallaxError = 39;   // float, mas
inline constexpr qsizetype Distance = 43;        // float, kpc
inline constexpr qsizetype DistanceError = 47;   // float, kpc
inline constexpr qsizetype Ngc = 51;             // quint16, 0 none
inline constexpr qsizetype Ic = 53;              // quint16, 0 none
inline constexpr qsizetype Messier = 55;         // quint8, 0 none
inline constexpr qsizetype Caldwell = 56;        // quint16, 0 none
inline constexpr qsizetype Barnard = 58;         // quint16, 0 none
inline constexpr qsizetype Ldn = 60;             // quint16, 0 none
inline constexpr qsizetype Lbn = 62;             // quint16, 0 none
inline constexpr qsizetype Pgc = 64;             // quint32, 0 none
inline constexpr qsizetype Size = 68;
} // namespace EDSCLayout

// One star of a binary Gaia cache tile.
namespace GaiaTileLayout
{
inline constexpr qsizetype Ra = 0;        // float, rad, J2000
inline constexpr qsizetype Dec = 4;       // float, rad, J2000
inline constexpr qsizetype Magnitude = 8; // qint16, mag x 1000
inline constexpr qsizetype Size = 10;
} // namespace GaiaTileLayout
