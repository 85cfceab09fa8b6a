#include "FileManager.h"

FileManager::FileManager() = default;
FileManager::~FileManager() = default;

int FileManager::ChargementCFG(const QString &) { return 1; }
int FileManager::SauvegardeCFG(const QString &) { return 0; }
int FileManager::SauvegardeCompteurDemarrages(const QString &) { return 0; }
