// Byte layouts of the zone-file records, written field by field.
#include "catalogues/ZoneRecordWriters.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

namespace
{

class RecordBytes
{
  public:
    explicit RecordBytes(qsizetype size) : bytes(size, '\0') {}
    template <class V> void integer(qsizetype offset, V value)
    {
        qToLittleEndian<V>(value, bytes.data() + offset);
    }
    void real(qsizetype offset, float value) { integer<quint32>(offset, std::bit_cast<quint32>(value)); }
    void raw(qsizetype offset, const QByteArray &text, qsizetype width, char pad)
    {
        for (qsizetype i = 0; i < width; ++i)
            bytes[offset + i] = i < text.size() ? text.at(i) : pad;
    }
    // UTF-8, cut before a character that would not fit whole, padded with spaces.
    void text(qsizetype offset, const QString &value, qsizetype width)
    {
        QByteArray utf8 = value.toUtf8();
        if (utf8.size() > width) {
            qsizetype cut = width;
            while (cut > 0 && (static_cast<unsigned char>(utf8.at(cut)) & 0xC0) == 0x80)
                --cut;
            utf8.truncate(cut);
        }
        raw(offset, utf8, width, ' ');
    }
    QByteArray bytes;
};

qint32 roundedInt32(double value)
{
    const double r = std::round(value);
    if (!(r > std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(r);
}

void gaiaCommon(RecordBytes &b, const GaiaFileRecord &r)
{
    b.real(0, r.raDegrees);
    b.real(4, r.decDegrees);
    b.integer<qint16>(8, SaturatedScaledInt16(r.pmRa, 100.0f));
    b.integer<qint16>(10, SaturatedScaledInt16(r.pmDec, 100.0f));
    b.real(12, r.parallax);
    b.integer<qint16>(16, SaturatedScaledInt16(r.magnitude, 1000.0f));
    b.integer<qint64>(18, r.sourceId);
}

// The first 79 bytes, alike in OpenNGC and SAC records: numbers, then the five short texts.
void deepSkyHead(RecordBytes &b, const DeepSkyFileRecord &r)
{
    b.real(0, r.raDegrees);
    b.real(4, r.decDegrees);
    b.real(8, r.magnitude);
    b.real(12, r.surfaceBrightness);
    b.real(16, r.majorDegrees);
    b.real(20, r.minorDegrees);
    b.integer<quint8>(24, r.positionAngle);
    b.text(25, r.name, 17);
    b.text(42, r.commonName, 18);
    b.text(60, r.type, 5);
    b.text(65, r.constellation, 3);
    b.text(68, r.morphologicalType, 11);
}

} // namespace

qint16 SaturatedScaledInt16(double value, float scale)
{
    const float scaled = std::round(static_cast<float>(value) * scale);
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
    RecordBytes b(52);
    b.integer<qint32>(0, r.hd);
    b.integer<qint32>(4, r.hr);
    b.integer<qint32>(8, roundedInt32(r.raDegrees * 100000.0));
    b.integer<qint32>(12, roundedInt32(r.decDegrees * 100000.0));
    b.integer<qint16>(20, SaturatedScaledInt16(r.magnitude, 100.0f));
    b.integer<qint16>(22, SaturatedScaledInt16(r.colourIndex, 100.0f));
    b.raw(24, r.constellation, 3, ' ');
    b.integer<quint8>(27, r.flamsteed);
    b.raw(28, r.bayer, 4, ' ');
    b.raw(32, r.spectralType, 20, '\0');
    return b.bytes;
}

QByteArray EncodeGaiaPart1Record(const GaiaFileRecord &r)
{
    RecordBytes b(36);
    gaiaCommon(b, r);
    b.integer<qint32>(26, r.hip);
    b.integer<qint32>(30, r.hd);
    b.raw(34, r.spectral, 2, ' ');
    return b.bytes;
}

QByteArray EncodeGaiaPart23Record(const GaiaFileRecord &r)
{
    RecordBytes b(26);
    gaiaCommon(b, r);
    return b.bytes;
}

QByteArray EncodeOpenNGCRecord(const DeepSkyFileRecord &r)
{
    RecordBytes b(379);
    deepSkyHead(b, r);
    b.text(79, r.nedNotes, 100);
    b.text(179, r.catalogueNotes, 100);
    b.text(279, r.identifiers, 100);
    return b.bytes;
}

QByteArray EncodeSACRecord(const DeepSkyFileRecord &r)
{
    RecordBytes b(220);
    deepSkyHead(b, r);
    b.text(79, r.nedNotes, 55);
    b.text(134, r.catalogueNotes, 86);
    return b.bytes;
}

QByteArray EncodeEDSCRecord(const EDSCFileRecord &r)
{
    RecordBytes b(68);
    b.real(0, r.raDegrees);
    b.real(4, r.decDegrees);
    b.real(8, r.blueMagnitude);
    b.real(12, r.visualMagnitude);
    b.integer<quint8>(16, r.typeCode);
    b.real(17, r.majorArcmin);
    b.real(21, r.minorArcmin);
    b.integer<quint16>(25, r.positionAngle);
    b.real(27, r.redshift);
    b.real(31, r.redshiftError);
    b.real(35, r.parallax);
    b.real(39, r.parallaxError);
    b.real(43, r.distance);
    b.real(47, r.distanceError);
    b.integer<quint16>(51, r.ngc);
    b.integer<quint16>(53, r.ic);
    b.integer<quint8>(55, r.messier);
    b.integer<quint16>(56, r.caldwell);
    b.integer<quint16>(58, r.barnard);
    b.integer<quint16>(60, r.ldn);
    b.integer<quint16>(62, r.lbn);
    b.integer<quint32>(64, r.pgc);
    return b.bytes;
}

QByteArray EncodeGaiaTileRecord(float raRadians, float decRadians, double magnitude)
{
    RecordBytes b(10);
    b.real(0, raRadians);
    b.real(4, decRadians);
    const double code = std::round(1000.0 * magnitude);
    b.integer<qint16>(8, static_cast<qint16>(std::clamp(code, -32768.0, 32767.0)));
    return b.bytes;
}
