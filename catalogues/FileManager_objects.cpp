// Additional objects (probes, spacecraft, Lagrange points) from the
// definition files of the objects folder, and the release of their resources.
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QOpenGLBuffer>
#include <QOpenGLTexture>

namespace
{

// Julian day of an event date "YYYY-MM-DD hh:mm:ss" (seconds: everything after the last ":");
// each part read as a 32-bit float, an unreadable part 0.
double eventJulianDay(const QString &date)
{
    // Float holds whole numbers exactly up to 16,777,216, so years, days and hours lose nothing
    // here.
    const auto part = [](const QString &text) {
        bool ok = false;
        const float value = text.trimmed().toFloat(&ok);
        return ok ? static_cast<double>(value) : 0.0;
    };
    // Parts are taken by fixed position, so month and day need their leading zeros. A date with no
    // time still works: mid() past the end gives an empty text, which part() turns into 0.
    const double year = part(date.mid(0, 4));
    const double month = part(date.mid(5, 2));
    const double day = part(date.mid(8, 2));
    const double hour = part(date.mid(11, 2));
    const double minutes = part(date.mid(14, 2));
    // Taking all that follows the last colon keeps decimals of a second: "12:30:45.5" gives 45.5.
    const qsizetype colon = date.lastIndexOf(QLatin1Char(':'));
    const double seconds = colon < 0 ? 0.0 : part(date.mid(colon + 1));
    // The time goes in as a fraction of the day added to the Julian day's date parts. For 12:30:45
    // the sum is 0.5 + 12 + 0.0125 = 12.5125 hours, or about 0.52135 day.
    return CalculsAstronomiques::DateVersJourJulien(day, month, year,
                                                    (minutes / 60.0 + hour + seconds / 3600.0) / 24.0);
}

DefObjetSup readObjectDefinition(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    const auto text = [&](const char *key) { return inivalues::text(settings, QLatin1String(key)); };
    // Keeps the double, for values such as Julian days and orbital elements; single below narrows
    // to float.
    const auto real = [&](const char *key, double defaultValue = 0.0) {
        return inivalues::number(settings, QLatin1String(key), defaultValue);
    };
    const auto single = [&](const char *key, double defaultValue = 0.0) {
        return static_cast<float>(inivalues::number(settings, QLatin1String(key), defaultValue));
    };
    const auto flag = [&](const char *key, bool defaultValue = false) {
        return inivalues::boolean(settings, QLatin1String(key), defaultValue);
    };

    NameCuts names(NameKind::AdditionalObject, path);
    // Separate from names because tle_name is matched with the element files and so goes by the
    // satellite kind, not by that of additional objects.
    NameCuts satelliteNames(NameKind::Satellite, path);
    DefObjetSup object;
    object.name = names(text("name"));
    object.module = text("module");
    object.mesh = text("mesh");
    object.method = text("method");
    // The name of its set in the two-line element files.
    object.tle_name = satelliteNames(text("tle_name"));
    object.compute_name = text("compute_name");
    object.method_name = text("method_name");
    object.xyz_name = text("xyz_name");
    object.activate_object1 = text("activate_object1");
    object.activate_object2 = text("activate_object2");
    // Some keys default to something other than zero when absent: 1 here, for scale and for
    // mesh_normal_scale, 0.5 for mesh_attenuation_distance and true for mesh_ao. A 0 written in
    // the file still counts as 0.
    object.luminosity_mesh = single("luminosity_mesh", 1.0);
    object.diameter = real("diameter");
    object.scale = real("scale", 1.0);
    object.mesh_hierarchy = flag("mesh_hierarchy");
    object.mesh_ao = flag("mesh_ao", true);
    object.mesh_brillance = flag("mesh_brillance");
    object.mesh_normal_scale = single("mesh_normal_scale", 1.0);
    object.mesh_environnement = flag("mesh_environnement");
    object.mesh_attenuation_distance = single("mesh_attenuation_distance", 0.5);
    object.mesh_luminosite_libre = flag("mesh_luminosite_libre");
    object.mesh_relief_carte = single("mesh_relief_carte");
    object.axis = {single("axis.x"), single("axis.y"), single("axis.z")};
    object.axisRotation = single("axis.rotation");
    object.luxRotation = single("lux.rotation");
    object.spin = real("spin");
    object.around_earth = flag("around_earth");
    object.oriented_earth = flag("oriented_earth");
    object.oriented_trajectory = flag("oriented_trajectory");
    object.oriented_sun = flag("oriented_sun");
    object.direct = flag("direct");
    // Full precision: as 32-bit floats these Julian days would snap to quarter days.
    object.jj_begin = real("jj_begin");
    object.jj_end = real("jj_end");
    object.n = real("n");
    object.i = real("i");
    object.Epoch = real("Epoch");
    object.e = real("e");
    object.a = real("a");
    object.q = real("q");
    object.Peri = real("Peri");
    object.Node = real("Node");
    object.M = real("M");
    object.m1 = single("m1");
    object.menuName = names(text("menu_0/name"));
    object.menuUrl = text("menu_0/url");

    // Events are numbered from 0 and the first one without a name ends the list. A missing date
    // does not: its parts are all read as 0.
    for (int n = 0;; ++n) {
        const QString prefix = QStringLiteral("events_%1/").arg(n);
        const QString date = inivalues::text(settings, prefix + QStringLiteral("date"));
        const QString name = inivalues::text(settings, prefix + QStringLiteral("name"));
        if (name.isEmpty())
            break;
        object.events.push_back({names(name), eventJulianDay(date)});
    }
    return object;
}

// Releases the element lines, textures, buffers, vertex data and trajectory of each record of objects
// (the records stay, emptied of them).
void releaseObjectResources(std::vector<DefObjetSup> &objects)
{
    // Taken by reference, so the nulled pointers and emptied lists stay in the caller's records.
    // The OpenGL context of the textures and buffers, or one sharing with it, must be current,
    // since destroy() frees objects held by it.
    for (DefObjetSup &object : objects) {
        // These arrays belong to the record and must come from new[]. Deleting null does nothing,
        // and setting null afterwards makes a second release harmless.
        delete[] object.tleLine1;
        object.tleLine1 = nullptr;
        delete[] object.tleLine2;
        object.tleLine2 = nullptr;
        for (DefObjetMaterial &material : object.materials) {
            // Walks the addresses of the two pointers rather than copies, so that the reset to
            // null reaches the material. Each texture must belong to one slot only, or it would be
            // deleted twice.
            for (QOpenGLTexture **texture : {&material.texture1, &material.texture2}) {
                if (*texture == nullptr)
                    continue;
                (*texture)->destroy();
                delete *texture;
                *texture = nullptr;
            }
        }
        // Must come after the loop: the materials hold the texture pointers, and clearing first
        // would leak the textures.
        object.materials.clear();
        // A reference to the pointer, so the slot itself becomes null. The slots stay in place,
        // unlike the materials, which are removed.
        for (QOpenGLBuffer *&buffer : object.gpuBuffers) {
            if (buffer == nullptr)
                continue;
            buffer->destroy();
            delete buffer;
            buffer = nullptr;
        }
        delete[] object.vertexData;
        object.vertexData = nullptr;
        object.trajectory.clear();
    }
}

} // namespace

bool FileManager::LoadObjectDefs(const QString &dataDir, const std::vector<DefVersions> &modules)
{
    // The records loaded before go, with their resources, before the definitions are read again.
    {
        // ReplaceObjects hands back the old records and leaves the table empty, so no record with
        // freed resources can be reached through it. The inner block destroys them before the new
        // files are read.
        std::vector<DefObjetSup> previous = ReplaceObjects({});
        releaseObjectResources(previous);
    }
    // Built apart from the table, which stays empty until the finished list goes in with one call.
    std::vector<DefObjetSup> loaded;
    const QString folder = dataDir + QStringLiteral("/objects/");
    for (const QString &file : DefinitionFiles(folder)) {
        // The module an object belongs to is named in its own file, so the file is read in full
        // before it can be accepted or dropped.
        DefObjetSup object = readObjectDefinition(folder + file);
        if (ModuleInstalled(object.module, modules))
            loaded.push_back(std::move(object));
    }
    ReplaceObjects(std::move(loaded));
    // True also when the folder gives no object; the table is then empty.
    return true;
}

// Unlike LoadObjectDefs, this keeps the records: names, orbital elements and events survive, while
// meshes, textures and trajectories must be loaded again before use. Calling it twice is harmless,
// as the first call leaves null pointers and empty lists.
void FileManager::FreeObjetsSupDef()
{
    // The records are taken out of the table while their resources go, then put back.
    std::vector<DefObjetSup> objects = ReplaceObjects({});
    releaseObjectResources(objects);
    // The same records return in the same order, so an index into the table means the same object
    // as before.
    ReplaceObjects(std::move(objects));
}
