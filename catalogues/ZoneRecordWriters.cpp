// Byte layouts of the zone-file records, written field by field.
#include "catalogues/ZoneRecordWriters.h"

#include "catalogues/ZoneRecordLayouts.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

namespace
{

// Turns one catalogue star or deep-sky object into the fixed-size little-endian record of its zone
// file or tile. Each encoder creates a zero-filled RecordBytes of the layout's size, writes its
// fields at the layout's offsets and returns the bytes. The Gaia parts share one helper for their
// common fields, and OpenNGC and SAC share another. Scaled numbers saturate instead of wrapping,
// and texts are cut or padded to their width, so a record's length never depends on its values.
// Offsets are not checked here, so an offset plus its field's width must stay within the record
// size.
class RecordBytes
{
  public:
    explicit RecordBytes(qsizetype size) : bytes(size, '\0') {}
    // Callers name V explicitly because it fixes the number of bytes written. Offsets need no
    // alignment: the Gaia source identifier, 8 bytes wide, starts at byte 18.
    template <class V> void integer(qsizetype offset, V value)
    {
        qToLittleEndian<V>(value, bytes.data() + offset);
    }
    void real(qsizetype offset, float value) { integer<quint32>(offset, std::bit_cast<quint32>(value)); }
    void raw(qsizetype offset, const QByteArray &text, qsizetype width, char pad)
    {
        // Longer text loses its tail without notice. The cut counts bytes, so multi-byte
        // characters go through text() instead.
        for (qsizetype i = 0; i < width; ++i)
            bytes[offset + i] = i < text.size() ? text.at(i) : pad;
    }
    // UTF-8, cut before a character that would not fit whole, padded with spaces.
    void text(qsizetype offset, const QString &value, qsizetype width)
    {
        QByteArray utf8 = value.toUtf8();
        if (utf8.size() > width) {
            qsizetype cut = width;
            // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a lead
            // byte. With width 2, "aé" (61 C3 A9) has a continuation byte at index 2, so cut
            // becomes 1 and the field holds "a" and a space.
            while (cut > 0 && (static_cast<unsigned char>(utf8.at(cut)) & 0xC0) == 0x80)
                --cut;
            utf8.truncate(cut);
        }
        raw(offset, utf8, width, ' ');
    }
    QByteArray bytes;
};

// Rounds halves away from zero and saturates at the 32-bit limits, since converting an
// out-of-range double to an integer is undefined.
qint32 roundedInt32(double value)
{
    const double r = std::round(value);
    // The negated comparison also catches NaN, which is stored as the minimum.
    if (!(r > std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(r);
}

// Fills bytes 0 to 25, which part 1 and parts 2/3 have in common.
void gaiaCommon(RecordBytes &b, const GaiaFileRecord &r)
{
    b.real(GaiaLayout::Ra, r.raDegrees);
    b.real(GaiaLayout::Dec, r.decDegrees);
    // Motions beyond the 16-bit range saturate: 400 mas/yr scales to 40000 and is stored as 32767,
    // which GaiaMotionClipped recognises when read back as 327.67.
    b.integer<qint16>(GaiaLayout::PmRa, SaturatedScaledInt16(r.pmRa, 100.0f));
    b.integer<qint16>(GaiaLayout::PmDec, SaturatedScaledInt16(r.pmDec, 100.0f));
    b.real(GaiaLayout::Parallax, r.parallax);
    b.integer<qint16>(GaiaLayout::Magnitude, SaturatedScaledInt16(r.magnitude, 1000.0f));
    b.integer<qint64>(GaiaLayout::SourceId, r.sourceId);
}

// The head alike in OpenNGC and SAC records: numbers, then the five short texts.
void deepSkyHead(RecordBytes &b, const DeepSkyFileRecord &r)
{
    using namespace DeepSkyLayout;
    b.real(Ra, r.raDegrees);
    b.real(Dec, r.decDegrees);
    b.real(Magnitude, r.magnitude);
    b.real(SurfaceBrightness, r.surfaceBrightness);
    b.real(Major, r.majorDegrees);
    b.real(Minor, r.minorDegrees);
    b.integer<quint8>(PositionAngle, r.positionAngle);
    b.text(Name, r.name, NameWidth);
    b.text(CommonName, r.commonName, CommonNameWidth);
    b.text(Type, r.type, TypeWidth);
    b.text(Constellation, r.constellation, ConstellationWidth);
    b.text(MorphologicalType, r.morphologicalType, MorphologicalTypeWidth);
}

} // namespace

// Scales and rounds in single precision, then saturates; a magnitude of 12.345 with scale 1000
// gives 12345.
qint16 SaturatedScaledInt16(double value, float scale)
{
    const float scaled = std::round(static_cast<float>(value) * scale);
    // NaN would fail both range comparisons below and reach the cast, so it is stored as 0.
    if (std::isnan(scaled))
        return 0;
    if (scaled <= static_cast<float>(std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (scaled >= static_cast<float>(std::numeric_limits<qint16>::max()))
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(scaled);
}

QByteArray EncodeBSC5Record(const BSC5FileRecord &r)
{
    using namespace BSC5Layout;
    RecordBytes b(Size);
    b.integer<qint32>(Hd, r.hd);
    b.integer<qint32>(Hr, r.hr);
    // Scaled in double precision, as a float cannot hold every step of 0.00001 degree: 83.63308
    // degrees becomes 8363308.
    b.integer<qint32>(Ra, roundedInt32(r.raDegrees * 100000.0));
    b.integer<qint32>(Dec, roundedInt32(r.decDegrees * 100000.0));
    b.integer<qint16>(PmRa, SaturatedScaledInt16(r.pmRa, 1.0f));
    b.integer<qint16>(PmDec, SaturatedScaledInt16(r.pmDec, 1.0f));
    b.integer<qint16>(Magnitude, SaturatedScaledInt16(r.magnitude, 100.0f));
    b.integer<qint16>(ColourIndex, SaturatedScaledInt16(r.colourIndex, 100.0f));
    b.raw(Constellation, r.constellation, ConstellationWidth, ' ');
    b.integer<quint8>(Flamsteed, r.flamsteed);
    b.raw(Bayer, r.bayer, BayerWidth, ' ');
    // Padded with NUL, unlike the space-padded constellation and Bayer fields.
    b.raw(SpectralType, r.spectralType, SpectralTypeWidth, '\0');
    return b.bytes;
}

QByteArray EncodeGaiaPart1Record(const GaiaFileRecord &r)
{
    RecordBytes b(GaiaLayout::Part1Size);
    gaiaCommon(b, r);
    b.integer<qint32>(GaiaLayout::Hip, r.hip);
    b.integer<qint32>(GaiaLayout::Hd, r.hd);
    b.raw(GaiaLayout::Spectral, r.spectral, GaiaLayout::SpectralWidth, ' ');
    return b.bytes;
}

// Leaves out the Hipparcos and HD numbers and the spectral type, which only part 1 has room for.
QByteArray EncodeGaiaPart23Record(const GaiaFileRecord &r)
{
    RecordBytes b(GaiaLayout::Part23Size);
    gaiaCommon(b, r);
    return b.bytes;
}

// The three notes of 100 bytes follow the 79-byte head, giving 379 bytes.
QByteArray EncodeOpenNGCRecord(const DeepSkyFileRecord &r)
{
    using namespace DeepSkyLayout;
    RecordBytes b(OpenNGCSize);
    deepSkyHead(b, r);
    b.text(OpenNGCNedNotes, r.nedNotes, OpenNGCNoteWidth);
    b.text(OpenNGCCatalogueNotes, r.catalogueNotes, OpenNGCNoteWidth);
    b.text(OpenNGCIdentifiers, r.identifiers, OpenNGCNoteWidth);
    return b.bytes;
}

// Takes the NGC description from nedNotes and the notes from catalogueNotes, in narrower fields
// than OpenNGC's; identifiers are not stored.
QByteArray EncodeSACRecord(const DeepSkyFileRecord &r)
{
    using namespace DeepSkyLayout;
    RecordBytes b(SACSize);
    deepSkyHead(b, r);
    b.text(SACDescription, r.nedNotes, SACDescriptionWidth);
    b.text(SACNotes, r.catalogueNotes, SACNotesWidth);
    return b.bytes;
}

QByteArray EncodeEDSCRecord(const EDSCFileRecord &r)
{
    using namespace EDSCLayout;
    RecordBytes b(Size);
    b.real(Ra, r.raDegrees);
    b.real(Dec, r.decDegrees);
    b.real(BlueMagnitude, r.blueMagnitude);
    b.real(VisualMagnitude, r.visualMagnitude);
    b.integer<quint8>(TypeCode, r.typeCode);
    // Sizes here are in arcminutes, whereas the OpenNGC and SAC head stores degrees.
    b.real(MajorArcmin, r.majorArcmin);
    b.real(MinorArcmin, r.minorArcmin);
    b.integer<quint16>(PositionAngle, r.positionAngle);
    b.real(Redshift, r.redshift);
    b.real(RedshiftError, r.redshiftError);
    b.real(Parallax, r.parallax);
    b.real(ParallaxError, r.parallaxError);
    b.real(Distance, r.distance);
    b.real(DistanceError, r.distanceError);
    b.integer<quint16>(Ngc, r.ngc);
    b.integer<quint16>(Ic, r.ic);
    b.integer<quint8>(Messier, r.messier);
    b.integer<quint16>(Caldwell, r.caldwell);
    b.integer<quint16>(Barnard, r.barnard);
    b.integer<quint16>(Ldn, r.ldn);
    b.integer<quint16>(Lbn, r.lbn);
    b.integer<quint32>(Pgc, r.pgc);
    return b.bytes;
}

// Positions are stored in radians as given, unlike the degrees of the zone files.
QByteArray EncodeGaiaTileRecord(float raRadians, float decRadians, double magnitude)
{
    RecordBytes b(GaiaTileLayout::Size);
    b.real(GaiaTileLayout::Ra, raRadians);
    b.real(GaiaTileLayout::Dec, decRadians);
    const double code = std::round(1000.0 * magnitude);
    // Clamped before the cast so that a magnitude above 32.767 is stored as 32767 and does not
    // wrap to a negative one.
    b.integer<qint16>(GaiaTileLayout::Magnitude, static_cast<qint16>(std::clamp(code, -32768.0, 32767.0)));
    return b.bytes;
}
