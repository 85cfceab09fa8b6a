#pragma once
// Catalogue and data-file layer of the view chain; holds the settings file
// reader and writer.
#include "CalculsAstronomiques.h"

#include <QString>

class FileManager : public CalculsAstronomiques {
public:
    FileManager();
    ~FileManager() override;

    // Settings file orvalon3.ini: returns 1 when the file is missing, otherwise
    // the QSettings status (0 no error, 1 AccessError, 2 FormatError).
    int ChargementCFG(const QString &path);
    // Writes every group; empty path = main settings file. QSettings status.
    int SauvegardeCFG(const QString &path);
    // Writes only the start counter. QSettings status.
    int SauvegardeCompteurDemarrages(const QString &path);
};
