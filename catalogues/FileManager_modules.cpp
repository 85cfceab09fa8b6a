// Sky-sphere definitions of installed modules (modules/*.def) and the faces
// of a sky-box definition.
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

// Reads each definition file of the folder and appends those whose module is installed to
// ModulesDef. The result is true even when no file is kept, so it does not tell whether anything
// was loaded.
bool FileManager::LoadModuleDefs(const QString &dataDir, const std::vector<DefVersions> &modules)
{
    const QString folder = dataDir + QStringLiteral("/modules/");
    for (const QString &file : DefinitionFiles(folder)) {
        QSettings settings(folder + file, QSettings::IniFormat);
        const auto single = [&](const char *key) {
            return static_cast<float>(inivalues::number(settings, QLatin1String(key)));
        };
        DefModulesDef record;
        record.module = inivalues::text(settings, QStringLiteral("module"));
        record.name =
            NameCuts(NameKind::Module, folder + file)(inivalues::text(settings, QStringLiteral("name")));
        record.sphere = inivalues::boolean(settings, QStringLiteral("sphere"));
        record.sphere_texture = inivalues::text(settings, QStringLiteral("sphere_texture"));
        record.luminosity = single("luminosity");
        record.planetarium_EulerAngles_pitch = single("planetarium_EulerAngles_pitch");
        record.planetarium_EulerAngles_yaw = single("planetarium_EulerAngles_yaw");
        record.planetarium_EulerAngles_roll = single("planetarium_EulerAngles_roll");
        record.navigation_EulerAngles_pitch = single("navigation_EulerAngles_pitch");
        record.navigation_EulerAngles_yaw = single("navigation_EulerAngles_yaw");
        record.navigation_EulerAngles_roll = single("navigation_EulerAngles_roll");
        // The test needs the module field, which is in the file itself, so the file is read first
        // and the record dropped here if its module is not installed.
        if (!ModuleInstalled(record.module, modules))
            continue;
        ModulesDef.push_back(std::move(record));
        // Set only when a record has been kept, and not reset here when none is.
        modulesLoaded = true;
    }
    return true;
}

QString FileManager::LoadSkyboxFace(const QString &path, int face)
{
    // The order is the face numbering: 1 is cube_right and 6 is cube_top. Moving an entry would
    // swap pictures between faces.
    static const char *const faces[] = {"cube_right", "cube_left", "cube_front",
                                        "cube_back",  "cube_down", "cube_top"};
    // The range test guards the array index below. Any other face number, or a path without
    // ".def", gives an empty string.
    if (!path.contains(QLatin1String(".def")) || face < 1 || face > 6)
        return QString();
    QSettings settings(path, QSettings::IniFormat);
    // Faces count from 1 and the array from 0, so face 3 reads faces[2], "cube_front".
    return inivalues::text(settings, QLatin1String(faces[face - 1]));
}
