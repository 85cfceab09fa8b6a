// Source reading, number fields and zone-file writing of the zone builders.
#include "catalogues/ZoneBuilderOutput.h"

#include "catalogues/BufferedQFile.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zonebuilder
{

namespace
{

// The field without blanks (spaces, tabs, CR), as a NUL-terminated copy for the number parsers.
QByteArray compact(QByteArrayView field)
{
    // Blanks inside the field go too, not just those at its ends: "- 1 2" becomes "-12".
    QByteArray out;
    out.reserve(field.size());
    for (char c : field)
        if (c != ' ' && c != '\t' && c != '\r')
            out.append(c);
    return out;
}

} // namespace

bool readSource(const QString &path, QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ERROR: cannot open the catalogue source" << path << ":"
                             << file.errorString();
        data.clear();
        return false;
    }
    data = file.readAll();
    // readAll has no failure result of its own and may return only part of the file, so the error
    // state decides.
    if (file.error() != QFileDevice::NoError) {
        qWarning().noquote() << "ERROR: cannot read the catalogue source" << path << ":"
                             << file.errorString();
        data.clear();
        return false;
    }
    return true;
}

bool writeZoneFile(const QString &path, const QByteArray &bytes)
{
    // ReadWrite does not ask for truncation; without this removal, the tail of a longer old file
    // could remain after the new bytes.
    if (QFile::exists(path) && !QFile::remove(path)) {
        qWarning().noquote() << "ERROR: cannot replace the zone file" << path;
        return false;
    }
    BufferedQFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        qWarning().noquote() << "ERROR: cannot create the zone file" << path << ":" << file.errorString();
        return false;
    }
    bool ok = file.write(bytes) == bytes.size();
    // flush stands before ok so that it runs even after a short write.
    ok = file.flush() && ok;
    file.QFileDevice::close();
    // An error from the close counts as well; earlier failures are already held in ok.
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok) {
        qWarning().noquote() << "ERROR: cannot write the zone file" << path;
        // No partial zone file stays behind; the previous one is already gone by now.
        QFile::remove(path);
    }
    return ok;
}

double number(QByteArrayView field)
{
    const QByteArray text = compact(field);
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::int64_t integer(QByteArrayView field)
{
    const QByteArray text = compact(field);
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // A fraction fails as a whole: "12.5" gives 0, not 12.
    return ok ? value : 0;
}

std::uint64_t unsigned64(QByteArrayView field)
{
    const QByteArray text = compact(field);
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    return ok ? value : 0;
}

std::uint32_t unsigned32(QByteArrayView field)
{
    const std::uint64_t value = unsigned64(field);
    // A bare cast would wrap, turning 4294967297 into 1; here it gives 0.
    return value <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(value) : 0;
}

void normaliseDirection(double &raDegrees, double &decDegrees)
{
    if (!std::isfinite(raDegrees))
        raDegrees = 0.0;
    if (!std::isfinite(decDegrees))
        decDegrees = 0.0;
    // fmod keeps the sign: 725 becomes 5, but -30 stays -30 and needs the turn added below to
    // reach 330.
    raDegrees = std::fmod(raDegrees, 360.0);
    if (raDegrees < 0.0)
        raDegrees += 360.0;
    // A tiny negative such as -1e-20 rounds to exactly 360 when the turn is added.
    if (raDegrees >= 360.0)
        raDegrees = 0.0;
    decDegrees = std::clamp(decDegrees, -90.0, 90.0);
}

} // namespace zonebuilder
