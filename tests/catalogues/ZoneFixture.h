#pragma once
// A temporary data directory with the catalogue folders, and writers of zone
// files made of records encoded by ZoneRecordWriters.
#include "app/Basic.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ZoneFileFixture
{
  public:
    ZoneFileFixture()
    {
        for (const char *folder :
             {"cat/BSC5", "cat/Gaia_EDR3_part_1", "cat/Gaia_EDR3_part_2", "cat/Gaia_EDR3_part_3",
              "cat/openngc", "cat/EDSC", "cat/SAC", "cat/EDD", "cache/Gaia_EDR3"})
            QDir(dir.path()).mkpath(QLatin1String(folder));
    }
    QString dataDir() const { return dir.path(); }

    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    template <class Record, class Encode>
    static QByteArray records(const std::vector<Record> &list, Encode encode)
    {
        QByteArray bytes;
        for (const Record &r : list)
            bytes += encode(r);
        return bytes;
    }
    // Writes count zone files through fileOf(dataDir, zone), zone z holding bytesOf(z).
    void writeZones(int count, const std::function<QString(const QString &, quint32)> &fileOf,
                    const std::function<QByteArray(int)> &bytesOf) const
    {
        for (int z = 1; z <= count; ++z)
            write(fileOf(dataDir(), quint32(z)), bytesOf(z));
    }

  private:
    QTemporaryDir dir;
};

// The program-wide log redirected to a temporary file for the object's lifetime; lines() gives
// what was logged so far.
class LogCapture
{
  public:
    LogCapture() : file(std::make_unique<QFile>(dir.path() + QStringLiteral("/test.log")))
    {
        file->open(QIODevice::ReadWrite | QIODevice::Text | QIODevice::Truncate);
        previous = ProgramLogFile();
        SetProgramLogFile(file.get());
    }
    ~LogCapture() { SetProgramLogFile(previous); }
    QStringList lines() const
    {
        file->flush();
        QFile in(file->fileName());
        in.open(QIODevice::ReadOnly | QIODevice::Text);
        return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Lines that hold every one of the parts.
    QStringList matching(const QStringList &parts) const
    {
        QStringList found;
        for (const QString &line : lines()) {
            bool all = true;
            for (const QString &part : parts)
                all = all && line.contains(part);
            if (all)
                found << line;
        }
        return found;
    }

  private:
    QTemporaryDir dir;
    std::unique_ptr<QFile> file;
    QFile *previous = nullptr;
};
