#pragma once
// Writes small zip archives for the unpacking tests with minizip's writer:
// any entry name (hostile ones included), a Unix mode per entry (symbolic
// links, folders), deflated content.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

#include <minizip/zip.h>
#include <sys/stat.h>

namespace zipfixture
{
struct Entry {
    QByteArray name;
    QByteArray data;
    unsigned mode = S_IFREG | 0644; // S_IFLNK: data is the link target; S_IFDIR: name ends in "/"
};

inline Entry file(const QByteArray &name, const QByteArray &data)
{
    return Entry{name, data, S_IFREG | 0644};
}
inline Entry folder(const QByteArray &name)
{
    return Entry{name, QByteArray(), S_IFDIR | 0755};
}
inline Entry link(const QByteArray &name, const QByteArray &target)
{
    return Entry{name, target, S_IFLNK | 0777};
}

// Writes entries to path; false when minizip failed.
inline bool write(const QString &path, const QList<Entry> &entries)
{
    QFile::remove(path);
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry &entry : entries) {
        zip_fileinfo info{};
        info.external_fa = uLong(entry.mode) << 16;
        const uLong madeByUnix = (3u << 8) | 20u;
        if (zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, 0, 0) != ZIP_OK) {
            ok = false;
            break;
        }
        if (!entry.data.isEmpty() &&
            zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) != ZIP_OK)
            ok = false;
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Writes to path one entry name of unpackedBytes zero bytes, fed to the writer
// in pieces of 1 MiB (a "zip bomb": about a thousandth of that on disk).
inline bool writeZeros(const QString &path, const QByteArray &name, qint64 unpackedBytes)
{
    QFile::remove(path);
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_BEST_COMPRESSION, 1) == ZIP_OK;
    const QByteArray piece(1024 * 1024, '\0');
    for (qint64 done = 0; ok && done < unpackedBytes; done += piece.size()) {
        const int size = int(std::min<qint64>(piece.size(), unpackedBytes - done));
        ok = zipWriteInFileInZip(zip, piece.constData(), unsigned(size)) == ZIP_OK;
    }
    zipCloseFileInZip(zip);
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Rewrites, in the zip at path made of one entry, the unpacked size its local
// head and its directory announce (a header that lies about the content).
inline bool announceUnpackedSize(const QString &path, quint32 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const qsizetype central = bytes.lastIndexOf(QByteArray("PK\x01\x02", 4));
    if (!bytes.startsWith(QByteArray("PK\x03\x04", 4)) || central < 0)
        return false;
    const auto put = [&bytes, size](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xff);
    };
    put(22);           // local head: unpacked size
    put(central + 24); // directory entry: unpacked size
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

// The bytes of a zip made of entries (written through a file next to scratchPath).
inline QByteArray bytes(const QString &scratchPath, const QList<Entry> &entries)
{
    if (!write(scratchPath, entries))
        return QByteArray();
    QFile file(scratchPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray all = file.readAll();
    file.close();
    QFile::remove(scratchPath);
    return all;
}
} // namespace zipfixture
