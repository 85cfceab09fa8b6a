// Fuzz entry of the definition-file and text readers: the input bytes become
// every definition file of a scratch data directory (and a text file), all
// readers run over them, the eyepieces are saved and read again, and the
// text conversions run over the same bytes. Built as a libFuzzer target
// under clang and replayed over a corpus by a CTest under any compiler.
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace
{

// Each path is appended to the scratch root, hence the leading slash. All the files receive the
// same bytes, so one input holding several formats can reach every reader.
const char *const kDefinitionFiles[] = {"/dss.ini",
                                        "/data/locations.ini",
                                        "/learning/learning.ini",
                                        "/learning/learning0.html",
                                        "/data/3d_shapes_asteroids.ini",
                                        "/data/3d_shapes_comets.ini",
                                        "/data/3d_shapes_moons.ini",
                                        "/eyefields.ini",
                                        "/pack.ini",
                                        "/patch.ini",
                                        "/textures/Stars/a.def",
                                        "/textures/landscapes/a.def",
                                        "/objects/a.def",
                                        "/modules/a.def",
                                        "/textures/CP/CP.ini",
                                        "/modules.ini",
                                        "/v.ini",
                                        "/notes.ini",
                                        "/page.html"};

const QTemporaryDir &scratch()
{
    // Created on the first call and kept for the whole process, so successive inputs reuse one
    // directory; QTemporaryDir deletes it when the static is destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

void writeAll(const QString &root, const QByteArray &bytes)
{
    for (const char *name : kDefinitionFiles) {
        const QString path = root + QLatin1String(name);
        // mkpath() creates the missing parent folders and also succeeds when they already exist,
        // as they do from the second input on.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Truncation keeps the tail of a longer earlier input out of this one. Files outside the
        // list, such as v2.ini, are not reset here.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The explicit size keeps embedded NUL bytes, which a plain C string constructor would stop
    // at.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString root = scratch().path();
    writeAll(root, bytes);

    FileManager manager;
    manager.RepertoireDonnees = root;
    std::vector<DefDSS> dss;
    manager.LoadDSSList(root, dss);
    // This member is static, so its value outlives each FileManager. Resetting it makes a run
    // depend on its own input and not on the one before, which keeps failures reproducible.
    FileManager::lastLocationsBody = -1;
    manager.Planetarium = true;
    manager.Planete[BodyMoon].DistanceObservateur = 0.001;
    manager.LoadSurfaceLocations(-1);
    manager.LoadLessonsList(root);
    manager.LoadLesson(root + QStringLiteral("/learning/learning0.html"));
    manager.LoadAsteroidShapes(root);
    manager.LoadCometShapes(root);
    manager.LoadMoonShapes(root);
    manager.LoadEyepieces();
    // Zero means the save succeeded. A second manager reads the result back, so nothing held in
    // memory by the first can stand in for what is on disk.
    if (manager.SaveEyepieces() == 0) {
        FileManager again;
        again.RepertoireDonnees = root;
        again.LoadEyepieces();
    }
    manager.LoadPackVersion();
    manager.LoadPatchVersion();
    manager.LoadStarsTextureDefs(root);
    manager.LoadLandscapeDefs(root);
    std::vector<DefVersions> modules;
    manager.LoadModulesList(root + QStringLiteral("/modules.ini"), modules);
    // One entry is added by hand so that the two loaders below get a non-empty list even when the
    // input yields no module.
    DefVersions any;
    any.name = QStringLiteral("m");
    modules.push_back(any);
    manager.LoadObjectDefs(root, modules);
    manager.LoadModuleDefs(root, modules);
    manager.LoadSkyboxFace(root + QStringLiteral("/modules/a.def"), 3);
    manager.LoadNebulasParameters();
    std::vector<DefServer> servers;
    std::vector<DefVersions> catalogue;
    QString version;
    manager.LoadOnlineParameters(root + QStringLiteral("/v.ini"), servers, catalogue, version);
    // The reverse step runs only if scrambling succeeded, and it writes to a third name so that
    // v.ini keeps the input bytes.
    if (manager.ScrambleFile(root + QStringLiteral("/v.ini"), root + QStringLiteral("/indice.dat")))
        manager.UnscrambleFile(root + QStringLiteral("/indice.dat"), root + QStringLiteral("/v2.ini"));
    QString note;
    for (TYPE kind : {TYPE_STAR, TYPE_BODY, TYPE_ASTEROID, TYPE_COMET, TYPE_EXOPLANET, TYPE_OPENNGC_OBJECT})
        manager.ReadNote(kind, 3, note);
    QString page;
    manager.ReadTextFile(root, QStringLiteral("/page.html"), page);
    // The page goes to a different name, leaving the input file as it was.
    manager.WriteTextFile(root, QStringLiteral("/page2.html"), page);
    manager.FreeObjetsSupDef();

    // Text conversions over the same bytes; the marker reader gets a buffer without a final NUL.
    const QString text = QString::fromUtf8(bytes);
    // The results are dropped on purpose: a run checks that arbitrary text is survived, not which
    // number comes out.
    SexagesimalToDouble(text);
    ColonSexagesimalToDouble(text);
    DegreesMinutesToDouble(text);
    SimplifySpaces(text);
    ExtractTagContent(text, QStringLiteral("id"));
    // A QByteArray keeps a NUL after its data, which could hide a read past the end. The vector
    // holds exactly the input bytes, so a memory checker can see such a read.
    std::vector<char> raw(bytes.begin(), bytes.end());
    DefObjetSup record;
    CopyLinesAfterSystemMarker(raw.data(), static_cast<int>(raw.size()), false, &record);
    // The caller owns both line buffers. Each pointer must be null or come from new[]; delete[] on
    // null does nothing.
    delete[] record.tleLine1;
    delete[] record.tleLine2;
    // libFuzzer expects 0 for a normal run, and the corpus test compares the result with 0.
    return 0;
}
