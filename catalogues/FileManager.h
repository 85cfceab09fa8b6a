#pragma once
// Catalogue and data-file layer of the view chain; holds the settings file
// reader and writer.
#include "CalculsAstronomiques.h"
#include "SettingsValues.h"

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class FileManager : public CalculsAstronomiques, public SettingsValues
{
  public:
    FileManager();
    ~FileManager() override;

    // --- Settings file orvalon3.ini (INI form; angles in degrees on file)
    // Reads the file into the settings members; 1 when no file exists at path
    // (nothing changed), otherwise the QSettings status (0 no error,
    // 1 AccessError, 2 FormatError); a file over MaxSettingsFileSize is refused (2).
    int ChargementCFG(const QString &path);
    // Writes every group; empty path = main settings file. QSettings status;
    // 0 without touching any file while QuittingApplication is set.
    int SauvegardeCFG(const QString &path);
    // Writes only "Application Settings/starts"; empty path = main file. QSettings status.
    int SauvegardeCompteurDemarrages(const QString &path);
    // After a write: status 1/2 logs the failure; status 0 rewrites the file at
    // path with "%20" turned back into spaces in group and key names (values kept),
    // replacing the file atomically. Returns true when the file was rewritten.
    bool FinaliseSettingsFile(const QString &path, int status);

    // Values of every setting when no settings file exists (the view's defaults).
    void InitSettingsDefaults();
    // Font, size and colour of the nineteen label classes at start-up.
    void SetDefaultFontsColors();
    // Object lists of a first run (three asteroids, one comet, two satellites), mapped.
    void SetFirstRunObjectLists();
    // Fills the three index tables from the name lists and the loaded record vectors.
    void MapObjectLists();

    // Entry i of table = index of the first record whose name equals names[i]
    // ignoring case, -1 when none; entries past the list are -1. nameOf(record) -> QString.
    template <class Records, class NameOf>
    static void MapNamesToIndex(const std::vector<QString> &names, const Records &records, NameOf nameOf,
                                std::array<std::int64_t, TailleIndexListes> &table)
    {
        table.fill(-1);
        // Walking backwards leaves the first record of each name in the hash.
        QHash<QString, std::int64_t> firstByName;
        for (std::size_t r = records.size(); r-- > 0;)
            firstByName.insert(nameOf(records[r]).toCaseFolded(), static_cast<std::int64_t>(r));
        const std::size_t count = std::min(names.size(), table.size());
        for (std::size_t i = 0; i < count; ++i)
            table[i] = firstByName.value(names[i].toCaseFolded(), -1);
    }

    // Largest settings file the reader accepts, bytes.
    static constexpr qint64 MaxSettingsFileSize = 16 * 1024 * 1024;

    // --- State around the settings file
    bool QuittingApplication = false; // set on the way out: SauvegardeCFG writes nothing
    bool FirstPositionFix = false;    // next position fix taken without smoothing
    qint32 FileVersionNumber = 0;     // last part of "Divers/Version ini" of the last file read
    QStringList SettingsLog;          // lines this object logged about the settings file, oldest first

  private:
    // Sets every key of every group, in the writer's order.
    void writeAllGroups(QSettings &settings);
    // Logs a line through the log writer and keeps it in SettingsLog.
    void traceSettings(const QString &text);
};
