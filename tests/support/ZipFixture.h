#pragma once
// Writes small zip archives for the unpacking tests with minizip's writer:
// any entry name (hostile ones included), a Unix mode per entry (symbolic
// links, folders), deflated content.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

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
