#include "catalogues/FileManager.h"

FileManager::FileManager() = default;
FileManager::~FileManager() = default;
