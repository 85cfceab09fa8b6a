// Buffered writing of the tile converter and the zone builders.
#include "catalogues/BufferedQFile.h"

#include <cstring>

// Gathers small writes in pending and hands them on in large blocks. QFile's write calls arrive in
// writeData, and writeThrough passes the bytes down when the limit is exceeded, on flush, on close
// or at destruction. A failed block is dropped, not retried.
BufferedQFile::BufferedQFile(const QString &path) : QFile(path) {}

BufferedQFile::~BufferedQFile()
{
    if (isOpen())
        writeThrough();
    pending.clear();
}

bool BufferedQFile::writeThrough()
{
    qint64 written = 0;
    const qint64 total = pending.size();
    while (written < total) {
        // One call may take fewer bytes than offered, so the loop resumes after those already
        // written.
        const qint64 n = QFileDevice::writeData(pending.constData() + written, total - written);
        if (n <= 0) {
            pending.clear();
            return false;
        }
        written += n;
    }
    pending.clear();
    // Push what QFileDevice may still hold to the operating system.
    return QFileDevice::flush();
}

qint64 BufferedQFile::writeData(const char *data, qint64 len)
{
    if (len < 0)
        len = static_cast<qint64>(std::strlen(data));
    pending.append(data, static_cast<qsizetype>(len));
    if (pending.size() <= BufferLimit)
        return len;
    return writeThrough() ? len : -1;
}

bool BufferedQFile::flush()
{
    if (pending.isEmpty())
        return true;
    return writeThrough();
}

void BufferedQFile::close()
{
    if (isOpen())
        writeThrough();
    pending.clear();
    QFileDevice::close();
}
