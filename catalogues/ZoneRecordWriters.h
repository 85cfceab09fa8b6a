#pragma once
// Encoders of the binary zone-file records, for the catalogue builders and
// the test fixtures: each takes the values in the file's own units and
// returns the record's bytes (little-endian). Scaled 16-bit fields are
// rounded in single precision (halves away from zero) and saturate at the
// ends of the 16-bit range instead of wrapping.
#include <QByteArray>
#include <QString>

#include <cstdint>

// round(value x scale) in single precision, clamped to [-32768, 32767]; NaN gives 0.
qint16 SaturatedScaledInt16(double value, float scale);

// One BSC5 star as written on disk (52 bytes).
struct BSC5FileRecord {
    qint32 hd = 0;                    // HD number, 0 when none
    qint32 hr = 0;                    // HR number
    double raDegrees = 0.0;           // degrees, stored in units of 0.00001 degree
    double decDegrees = 0.0;          // degrees, stored in units of 0.00001 degree
    double pmRa = 0.0;                // mas/yr (RA x cos dec), stored rounded to whole mas/yr
    double pmDec = 0.0;               // mas/yr, stored rounded to whole mas/yr
    double magnitude = 0.0;           // mag, stored x 100
    double colourIndex = 0.0;         // mag, stored x 100
    QByteArray constellation = "   "; // 3 characters
    quint8 flamsteed = 0;             // Flamsteed number
    QByteArray bayer = "    ";        // 4 characters
    QByteArray spectralType;          // up to 20 characters, NUL-padded
};
QByteArray EncodeBSC5Record(const BSC5FileRecord &r);

// One Gaia EDR3 star as written on disk (36 bytes for part 1, the first 26 for parts 2 and 3).
struct GaiaFileRecord {
    float raDegrees = 0.0f;     // degrees, J2000
    float decDegrees = 0.0f;    // degrees, J2000
    double pmRa = 0.0;          // mas/yr, stored x 100
    double pmDec = 0.0;         // mas/yr, stored x 100
    float parallax = 0.0f;      // mas
    double magnitude = 0.0;     // mag G, stored x 1000
    qint64 sourceId = 0;        // Gaia source identifier
    qint32 hip = 0;             // Hipparcos number (part 1)
    qint32 hd = 0;              // HD number (part 1)
    QByteArray spectral = "  "; // first two spectral characters (part 1)
};
QByteArray EncodeGaiaPart1Record(const GaiaFileRecord &r);
QByteArray EncodeGaiaPart23Record(const GaiaFileRecord &r);

// One deep-sky object as written in the OpenNGC (379 bytes) and SAC (220 bytes) zone files.
// Texts are written as UTF-8, cut at a character boundary and padded with spaces.
struct DeepSkyFileRecord {
    float raDegrees = 0.0f;         // degrees, J2000
    float decDegrees = 0.0f;        // degrees, J2000
    float magnitude = 0.0f;         // mag
    float surfaceBrightness = 0.0f; // mag/arcsec^2
    float majorDegrees = 0.0f;      // degrees
    float minorDegrees = 0.0f;      // degrees
    quint8 positionAngle = 0;       // degrees
    QString name;                   // OpenNGC: name (17); SAC: object designation (17)
    QString commonName;             // OpenNGC: common name (18); SAC: other designations (18)
    QString type;                   // type code (5)
    QString constellation;          // constellation (3)
    QString morphologicalType;      // OpenNGC: Hubble type (11); SAC: class (11)
    QString nedNotes;               // OpenNGC: database notes (100); SAC: NGC description (55)
    QString catalogueNotes;         // OpenNGC: catalogue notes (100); SAC: notes (86)
    QString identifiers;            // OpenNGC only: identifiers (100)
};
QByteArray EncodeOpenNGCRecord(const DeepSkyFileRecord &r);
QByteArray EncodeSACRecord(const DeepSkyFileRecord &r);
// A deep-sky file record holding the fields that the OpenNGC and SAC source rows name alike: the
// place, magnitude, surface brightness, sizes and position angle (degrees, mag), the type and the
// constellation; the names and notes from the row fields that the catalogue keeps them in.
template <class Row>
DeepSkyFileRecord DeepSkyFileRecordOf(const Row &row, QString Row::*name, QString Row::*commonName,
                                      QString Row::*morphologicalType, QString Row::*nedNotes,
                                      QString Row::*catalogueNotes)
{
    DeepSkyFileRecord r;
    r.raDegrees = static_cast<float>(row.raDegrees);
    r.decDegrees = static_cast<float>(row.decDegrees);
    r.magnitude = row.magnitude;
    r.surfaceBrightness = static_cast<float>(row.surfaceBrightness);
    r.majorDegrees = static_cast<float>(row.majorDegrees);
    r.minorDegrees = static_cast<float>(row.minorDegrees);
    r.positionAngle = row.positionAngle;
    r.type = row.type;
    r.constellation = row.constellation;
    r.name = row.*name;
    r.commonName = row.*commonName;
    r.morphologicalType = row.*morphologicalType;
    r.nedNotes = row.*nedNotes;
    r.catalogueNotes = row.*catalogueNotes;
    return r;
}

// One EDSC object as written on disk (68 bytes).
struct EDSCFileRecord {
    float raDegrees = 0.0f;                              // degrees, J2000
    float decDegrees = 0.0f;                             // degrees, J2000
    float blueMagnitude = 99.0f;                         // mag, 99 unknown
    float visualMagnitude = 99.0f;                       // mag, 99 unknown
    quint8 typeCode = 0;                                 // index into the deep-sky type codes
    float majorArcmin = 0.0f;                            // arcmin
    float minorArcmin = 0.0f;                            // arcmin
    quint16 positionAngle = 0;                           // degrees
    float redshift = 0.0f, redshiftError = 0.0f;         // redshift and its uncertainty
    float parallax = 0.0f, parallaxError = 0.0f;         // mas
    float distance = 0.0f, distanceError = 0.0f;         // kpc
    quint16 ngc = 0, ic = 0;                             // catalogue numbers, 0 none
    quint8 messier = 0;                                  // Messier number, 0 none
    quint16 caldwell = 0, barnard = 0, ldn = 0, lbn = 0; // catalogue numbers, 0 none
    quint32 pgc = 0;                                     // PGC number, 0 none
};
QByteArray EncodeEDSCRecord(const EDSCFileRecord &r);

// One star of a binary Gaia tile (10 bytes): ra, dec rad (J2000), magnitude stored round(x 1000).
QByteArray EncodeGaiaTileRecord(float raRadians, float decRadians, double magnitude);
