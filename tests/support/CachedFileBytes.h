#pragma once
// The bytes of what the program's download caches keep, as the servers of the tests send them: a small
// picture of a format the program reads, and a binary Gaia tile of a given tile.
#include "catalogues/ZoneReaders.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <bit>

namespace testsupport
{

// A picture of side x side pixels (a gradient that seed shifts) encoded in format ("JPEG", "PNG").
inline QByteArray pictureBytes(const char *format = "JPEG", int side = 32, int seed = 0)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb((x * 8 + seed) & 0xff, (y * 8) & 0xff, (x + y + seed * 3) & 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A binary Gaia tile of tileName ("RRRmm+DDmm") holding count stars near its centre, of magnitude
// 13.5 and fainter.
inline QByteArray gaiaTileBytes(const QString &tileName, int count = 3)
{
    float ra = 0.0f, dec = 0.0f;
    GaiaTileCentre(tileName, ra, dec);
    QByteArray bytes;
    for (int n = 0; n < count; ++n) {
        char record[GaiaTileRecordSize];
        qToLittleEndian<quint32>(std::bit_cast<quint32>(ra + 0.001f * float(n)), record + GaiaTileLayout::Ra);
        qToLittleEndian<quint32>(std::bit_cast<quint32>(dec - 0.001f * float(n)),
                                 record + GaiaTileLayout::Dec);
        qToLittleEndian<qint16>(qint16(13500 + 100 * n), record + GaiaTileLayout::Magnitude);
        bytes.append(record, GaiaTileRecordSize);
    }
    return bytes;
}

} // namespace testsupport
