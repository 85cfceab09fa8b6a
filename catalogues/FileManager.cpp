/*
 * Creates and destroys the FileManager here because startCatalogues, a unique_ptr, needs the
 * complete StartCatalogueReadAhead, which the header only forward-declares.
 */
#include "catalogues/FileManager.h"
#include "catalogues/StartCatalogues.h"

FileManager::FileManager() = default;
FileManager::~FileManager() = default;
