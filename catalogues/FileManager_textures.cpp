// Star picture and landscape definitions (textures/Stars/*.def,
// textures/landscapes/*.def), one record per definition file.
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

// Records are appended to whatever EtoilesDef already holds, so a second call would list each
// picture twice. The result is true even when the folder gives no definition file.
bool FileManager::LoadStarsTextureDefs(const QString &dataDir)
{
    const QString folder = dataDir + QStringLiteral("/textures/Stars/");
    for (const QString &file : DefinitionFiles(folder)) {
        QSettings settings(folder + file, QSettings::IniFormat);
        DefEtoilesDef record;
        record.name =
            NameCuts(NameKind::StarPicture, folder + file)(inivalues::text(settings, QStringLiteral("name")));
        record.file = inivalues::text(settings, QStringLiteral("file"));
        record.preview = inivalues::text(settings, QStringLiteral("preview"));
        EtoilesDef.push_back(std::move(record));
    }
    return true;
}

// Appends one record per definition file, in the order DefinitionFiles gives them; that order
// fixes the index the two setters below take.
bool FileManager::LoadLandscapeDefs(const QString &dataDir)
{
    const QString folder = dataDir + QStringLiteral("/textures/landscapes/");
    for (const QString &file : DefinitionFiles(folder)) {
        QSettings settings(folder + file, QSettings::IniFormat);
        const auto text = [&](const char *key) { return inivalues::text(settings, QLatin1String(key)); };
        DefPaysagesDef record;
        record.name = NameCuts(NameKind::Landscape, folder + file)(text("name"));
        record.cube = inivalues::boolean(settings, QStringLiteral("cube"));
        record.is3d = inivalues::boolean(settings, QStringLiteral("3d"));
        record.preview = text("preview");
        // The cube flag is tested first, so a definition with both "cube" and "3d" set is read as
        // a cube and its mesh keys are ignored. Fields of the kinds not chosen keep the record's
        // initial values. Five faces are read, none for the top.
        if (record.cube) {
            record.cubeRight = text("cube_right");
            record.cubeLeft = text("cube_left");
            record.cubeFront = text("cube_front");
            record.cubeBack = text("cube_back");
            record.cubeDown = text("cube_down");
        } else if (record.is3d) {
            record.file = text("texture_sphere");
            record.mesh = text("mesh");
            record.scale = static_cast<float>(inivalues::number(settings, QStringLiteral("scale")));
            record.delta_pos_z =
                static_cast<float>(inivalues::number(settings, QStringLiteral("delta_pos_z")));
            // Unlike scale and delta_pos_z, this key is read with an explicit fallback, 0.001.
            record.walking_step =
                static_cast<float>(inivalues::number(settings, QStringLiteral("walking_step"), 0.001));
        } else {
            record.file = text("file");
        }
        PaysagesDef.push_back(std::move(record));
    }
    return true;
}

// The list is emptied first because loading only appends. The cubeLoaded and meshLoaded marks go
// with the old records, and an index kept from before may name another landscape if the files have
// changed.
bool FileManager::ReloadLandscapeDefs(const QString &dataDir)
{
    PaysagesDef.clear();
    return LoadLandscapeDefs(dataDir);
}

// An index past the end is ignored, so a call made after a reload has shortened the list does
// nothing.
void FileManager::SetLandscapeCubeLoaded(std::size_t k, bool loaded)
{
    if (k < PaysagesDef.size())
        PaysagesDef[k].cubeLoaded = loaded;
}

void FileManager::SetLandscapeMeshLoaded(std::size_t k, bool loaded)
{
    if (k < PaysagesDef.size())
        PaysagesDef[k].meshLoaded = loaded;
}
