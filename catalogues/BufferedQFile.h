#pragma once
// A QFile that collects writes in memory and passes them to the file in
// blocks of about one mebibyte (the tile converter and the zone builders
// write many records of a few bytes each).
#include <QByteArray>
#include <QFile>
#include <QString>

class BufferedQFile : public QFile
{
  public:
    // Pending bytes above this count are written through at once.
    static constexpr qsizetype BufferLimit = 0xFFFFF;

    // File at path with an empty buffer; open it with QFile::open.
    explicit BufferedQFile(const QString &path);
    // Writes the pending bytes when the file is still open, then closes it.
    ~BufferedQFile() override;

    // Writes the pending bytes through; true when every byte was written (or none was pending).
    // The buffer is empty afterwards either way.
    bool flush();
    // Writes the pending bytes through (a failure stops the writing), empties the buffer, closes.
    void close() override;

  protected:
    // Appends to the buffer (len < 0: data is NUL-terminated); once more than BufferLimit bytes are
    // pending they are written through. Returns len, or -1 when writing through failed.
    qint64 writeData(const char *data, qint64 len) override;

  private:
    // Writes the whole buffer through QFileDevice::writeData and empties it; false on a failed call.
    bool writeThrough();

    QByteArray pending; // bytes written but not yet passed to the file
};
