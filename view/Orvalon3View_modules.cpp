// Module packs and 3D shapes on the main view: the installer run with the
// downloads box, the installation of one pack on demand, the module choices
// of the modules page, and the shape downloads of asteroids, comets and moons.
#include "view/Orvalon3View.h"

#include "app/Questions.h"
#include "ephemeris/NameTables.h"
#include "network/Internet.h"
#include "network/ModuleInstaller.h"
#include "network/ShapeDownload.h"
#include "screens/ClassMenusQML.h"
#include "view/ModuleChoices.h"
#include "view/RefreshRules.h"

#include <QEventLoop>
#include <QFile>

#include <utility>

namespace
{
const QString kModulesFile = QStringLiteral("/modules.ini");
} // namespace

// ---------------------------------------------------------------------------
// The downloads box
// ---------------------------------------------------------------------------
void QOrvalon3View::OpenDownloadsBox()
{
    if (MenusQML)
        MenusQML->ShowTelechargements();
}

bool QOrvalon3View::DownloadsBoxVisible() const
{
    return MenusQML && MenusQML->anchorTelechargements && MenusQML->downloadsBox.window &&
           MenusQML->downloadsBox.window->isVisible();
}

void QOrvalon3View::SetDownloadsProgress(float first, float second)
{
    if (!MenusQML || !MenusQML->anchorTelechargements)
        return;
    if (first >= 0.0f)
        MenusQML->anchorTelechargements->setProperty("progressbar1", first);
    if (second >= 0.0f)
        MenusQML->anchorTelechargements->setProperty("progressbar2", second);
}

QString QOrvalon3View::DownloadsCommand() const
{
    if (!MenusQML || !MenusQML->anchorTelechargements)
        return QString();
    return MenusQML->anchorTelechargements->property("command").toString();
}

void QOrvalon3View::ClearDownloadsCommand()
{
    if (MenusQML && MenusQML->anchorTelechargements)
        MenusQML->anchorTelechargements->setProperty("command", QString());
}

// ---------------------------------------------------------------------------
// Module installation
// ---------------------------------------------------------------------------
bool QOrvalon3View::StartModuleRun(ModuleRunFollowUp followUp)
{
    if (moduleRunBusy) {
        Trace(QStringLiteral("ERROR: a module installation already runs"));
        return false;
    }
    moduleRunBusy = true;
    moduleRunFollowUp = followUp;
    FirstInstallation = false;
    // The information strip counts as hidden during the run and as it was afterwards.
    moduleRunStripShown = MenusQML && MenusQML->stripShown;
    if (MenusQML)
        MenusQML->stripShown = false;

    ModuleRunSettings settings;
    settings.cacheFolder = tempDirectory;
    settings.dataDirectory = workingDirectory;
    settings.modulesFile = mainDataDirectory + kModulesFile;
    settings.servers = servers;
    settings.serverIndex = serverIndex;
    settings.firstRun = firstRunPending;
    firstRunPending = false;

    ModuleInstallHooks hooks;
    hooks.quitting = [this] { return closing || QuittingApplication; };
    hooks.boxVisible = [this] { return DownloadsBoxVisible(); };
    hooks.setProgress = [this](float first, float second) { SetDownloadsProgress(first, second); };
    hooks.readCommand = [this] { return DownloadsCommand(); };
    hooks.clearCommand = [this] {
        if (MenusQML)
            ClearDownloadsCommand();
    };
    // The question does not hold the tick: the run waits for the answer.
    hooks.askDependencies = [this](const QString &question, std::function<void(bool)> answered) {
        AskQuestion(this, title, question, std::move(answered));
    };
    hooks.log = [this](const QString &line) { Trace(line, 0); };
    hooks.newsDatabaseInstalled = [this] { ForgetNewsDownload(); };
    hooks.firstInstallationPlanned = [this] {
        InitVariables();
        FirstInstallation = true;
        SetOrbitalElementsDownload(JourJulienMaintenant());
    };
    moduleRun =
        new ModuleInstallation(internet, moduleList, onlineModules, ModulePlan, settings, hooks, this);
    moduleRun->Start();
    return true;
}

void QOrvalon3View::TakeOnlineModules(std::vector<DefVersions> &&catalogue)
{
    onlineModules = std::move(catalogue);
}

void QOrvalon3View::ContinueModuleRun()
{
    // A run waited for by DownloadModules (start-up) is ended there.
    if (!moduleRun || !moduleRun->Ended() || moduleRunFollowUp == ModuleRunFollowUp::None)
        return;
    const ModuleRunFollowUp followUp = moduleRunFollowUp;
    EndModuleRun();
    if (followUp == ModuleRunFollowUp::OrbitalRefresh)
        FinishOrbitalRefresh();
    else if (followUp == ModuleRunFollowUp::ModuleChoices && !closing)
        FinishModuleChoices();
    else if (followUp == ModuleRunFollowUp::PackInstallation)
        FinishPackInstallation();
}

bool QOrvalon3View::EndModuleRun()
{
    const ModuleRunResult result = moduleRun ? moduleRun->Result() : ModuleRunResult();
    if (moduleRun)
        moduleRun->deleteLater();
    moduleRun = nullptr;
    moduleRunBusy = false;
    moduleRunFollowUp = ModuleRunFollowUp::None;
    moduleRunComplete = !result.refused && !result.quit && !result.cancelled && result.failed.isEmpty() &&
                        !result.installed.isEmpty();
    if (result.refused || result.quit)
        return false;

    if (FirstInstallation) {
        LoadOrbitalDataFiles();
        if (scale_box != 1.0) {
            if (MenusQML && MenusQML->logoBox.window && MenusQML->logoBox.window->isVisible())
                MenusQML->logoBox.window->close();
            CloseSplash();
            Trace(
                tr("Orvalon will stop to adapt the settings to your screen. Please restart it afterwards..."),
                4);
            ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
            ShutdownAndQuit();
        }
    }
    if (MenusQML)
        MenusQML->stripShown = moduleRunStripShown;
    return true;
}

void QOrvalon3View::DownloadModules()
{
    if (!StartModuleRun(ModuleRunFollowUp::None))
        return;
    if (!moduleRun->Ended()) {
        QEventLoop loop;
        connect(moduleRun, &ModuleInstallation::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EndModuleRun();
}

namespace
{
// True when the installed entry is the pack named pack: by its name, or by the file its
// address ends in (older lists name some packs without their ".zip").
bool isPack(const DefVersions &module, const QString &pack)
{
    if (pack.isEmpty())
        return false;
    return module.name == pack || module.url.section(QLatin1Char('/'), -1) == pack;
}
} // namespace

bool QOrvalon3View::ModuleIsInstalled(const QString &file, const QString &alternative) const
{
    return std::any_of(moduleList.begin(), moduleList.end(), [&](const DefVersions &module) {
        return isPack(module, file) || isPack(module, alternative);
    });
}

void QOrvalon3View::ReloadModulesList()
{
    moduleList.clear();
    modulesListMissing = !LoadModulesList(mainDataDirectory + kModulesFile, moduleList);
}

void QOrvalon3View::MarkOrbitalModulesOutdated()
{
    refresh::MarkOrbitalModulesOutdated(moduleList);
}

void QOrvalon3View::ForgetInstalledModule(std::size_t i)
{
    moduleList.erase(moduleList.begin() + static_cast<std::ptrdiff_t>(i));
}

void QOrvalon3View::ReloadModuleDefinitions()
{
    ReloadModulesList();
    // The chosen landscape is kept by name (LandscapePath) across the reload.
    ReleaseLandscape();
    // The definition readers keep what installed modules bring: they are given the installed
    // list (as at start-up), so an offered pack that is not on disk brings nothing.
    const std::vector<DefVersions> installed = moduleList;
    LoadObjectDefs(workingDirectory, installed);
    LoadModuleDefs(workingDirectory, installed);
    ReloadLandscapeDefs(workingDirectory);
    Trace(LoadTleOfAdditionalObjects(workingDirectory)
              ? QStringLiteral("Satellites parameters loaded successfully")
              : QStringLiteral("ERROR: Can't load satellites parameters !"));
    Trace(LoadQsMag(workingDirectory) ? QStringLiteral("qs.mag parameters loaded successfully")
                                      : QStringLiteral("ERROR: Can't load qs.mag parameters !"));
}

bool QOrvalon3View::PackInstalled(const QString &file, const QString &alternative) const
{
    // A request the catalogue does not offer stays in the list as version -2: not installed.
    return std::any_of(moduleList.begin(), moduleList.end(), [&](const DefVersions &module) {
        return (isPack(module, file) || isPack(module, alternative)) && module.version != -2;
    });
}

bool QOrvalon3View::InstallModule(const QString &file, const QString &alternative, ModuleInstalled then)
{
    return InstallModules(QStringList{file}, alternative, std::move(then));
}

bool QOrvalon3View::InstallModules(const QStringList &packs, const QString &alternative, ModuleInstalled then)
{
    const auto missingPacks = [&] {
        QStringList missing;
        for (const QString &pack : packs)
            if (!PackInstalled(pack, alternative))
                missing << pack;
        return missing;
    };
    if (moduleRunBusy) {
        // The running installation works on moduleList: it is neither read again nor extended.
        const QStringList missing = missingPacks();
        if (missing.isEmpty())
            return true;
        Trace(QStringLiteral("ERROR: a module installation already runs, %1 not installed now")
                  .arg(missing.join(QStringLiteral(", "))));
        return false;
    }
    // modules.ini is what is on disk: start from it.
    std::vector<DefVersions> onDisk;
    if (LoadModulesList(mainDataDirectory + kModulesFile, onDisk))
        moduleList = onDisk;
    if (missingPacks().isEmpty())
        return true;
    bool asked = false;
    for (const QString &pack : packs) {
        if (ModuleIsInstalled(pack, alternative))
            continue; // installed, or already asked for by an earlier run (version -2)
        DefVersions request;
        request.name = pack;
        request.version = -2;
        request.list = QStringList();
        moduleList.push_back(request);
        asked = true;
    }
    if (asked)
        OpenDownloadsBox();
    moduleRunPacks = packs;
    moduleRunAlternative = alternative;
    moduleRunThen = std::move(then);
    // Not busy (checked above): the run starts, and a later tick takes up its end.
    StartModuleRun(ModuleRunFollowUp::PackInstallation);
    return false;
}

void QOrvalon3View::FinishPackInstallation()
{
    const QStringList packs = std::exchange(moduleRunPacks, QStringList());
    const QString alternative = std::exchange(moduleRunAlternative, QString());
    const ModuleInstalled then = std::exchange(moduleRunThen, ModuleInstalled());
    if (closing || QuittingApplication)
        return;
    FreeObjetsSupDef();
    ReloadModuleDefinitions();
    if (MenusQML)
        MenusQML->CloseTelechargements();
    // Callers go on with the feature only when its data is now on disk.
    bool installed = true;
    for (const QString &pack : packs) {
        if (PackInstalled(pack, alternative))
            continue;
        installed = false;
        Trace(QStringLiteral("ERROR: module %1 is not installed").arg(pack));
    }
    if (then)
        then(installed);
}

// ---------------------------------------------------------------------------
// Module choices of the modules page
// ---------------------------------------------------------------------------
void QOrvalon3View::ApplyModuleChoices()
{
    if (!MenusQML || !MenusQML->applyModuleChoices || moduleRunBusy)
        return;
    MenusQML->applyModuleChoices = false;
    OpenDownloadsBox();

    if (!ApplyModuleAnswers(onlineModules, MenusQML->moduleAnswers)) {
        Trace(QStringLiteral("ERROR: module choices ignored (%1 answers for %2 modules)")
                  .arg(MenusQML->moduleAnswers.size())
                  .arg(ModuleAnswerCount(onlineModules)));
        MenusQML->CloseTelechargements();
        return;
    }

    const ModuleRemoval removal = PlanModuleRemoval(onlineModules, moduleList, workingDirectory);
    for (const QString &path : removal.deleteFiles) {
        if (QFile::remove(path))
            Trace(QStringLiteral("Erase %1 file ").arg(path));
        else
            Trace(QStringLiteral("ERROR: impossible to delete the %1 file").arg(path));
    }
    for (const QString &path : removal.refused)
        Trace(QStringLiteral("ERROR: impossible to delete the %1 file").arg(path));
    if (!WriteModulesFile(mainDataDirectory + kModulesFile, moduleList))
        Trace(QStringLiteral("ERROR: Can't write %1").arg(mainDataDirectory + kModulesFile));
    ReloadModulesList();

    // The run goes on after this tick; its end is taken up by a later one (FinishModuleChoices).
    if (!StartModuleRun(ModuleRunFollowUp::ModuleChoices))
        FinishModuleChoices();
}

void QOrvalon3View::FinishModuleChoices()
{
    SetLock(TYPE_NONE, -1);
    SetLockedFollow(false);
    SetLockedCenterOnce(false);
    // The objects' resources go at once; their list is made again by the definitions' reload.
    FreeObjetsSupDef();
    ReloadModuleDefinitions();
    if (MenusQML)
        MenusQML->CloseTelechargements();
}

// ---------------------------------------------------------------------------
// 3D shape downloads
// ---------------------------------------------------------------------------
namespace
{
ShapeDownloadHooks shapeHooks(QOrvalon3View &view)
{
    ShapeDownloadHooks hooks;
    hooks.quitting = [&view] { return view.closing || view.QuittingApplication; };
    hooks.openBox = [&view] { view.OpenDownloadsBox(); };
    hooks.closeBox = [] {
        if (MenusQML)
            MenusQML->CloseTelechargements();
    };
    hooks.boxVisible = [&view] { return view.DownloadsBoxVisible(); };
    hooks.setProgress = [&view](float first, float second) { view.SetDownloadsProgress(first, second); };
    hooks.readCommand = [&view] { return view.DownloadsCommand(); };
    hooks.clearCommand = [&view] { view.ClearDownloadsCommand(); };
    hooks.showLoading = [&view] { view.ShowLoadingWindow(false); };
    hooks.log = [&view](const QString &line) { view.Trace(line, 0); };
    hooks.recordModel = [&view](ShapeKind kind, std::size_t index, const QString &file) {
        view.RecordShapeModel(kind, index, file);
    };
    return hooks;
}
} // namespace

void QOrvalon3View::StartShapeDownload(ShapeKind kind, const QString &name,
                                       const std::vector<DefShape3D> &list, float *diameter)
{
    if (shapeDownload) {
        // Asked while another is on its way (a click during the transfer): channel 5 and the box
        // are that one's.
        Trace(QStringLiteral("ERROR: a 3D shape download already runs, %1 not fetched now").arg(name));
        return;
    }
    auto *download = new ShapeDownload(internet, kind, list, workingDirectory, shapeHooks(*this), this);
    download->Start(name, diameter);
    if (download->Ended())
        delete download;
    else
        shapeDownload = download;
}

void QOrvalon3View::ContinueShapeDownload()
{
    if (shapeDownload && shapeDownload->Continue()) {
        shapeDownload->deleteLater();
        shapeDownload = nullptr;
    }
}

namespace
{

// The 3D shape of entry n of records, an asteroid or a comet, into shapes; missing (a log line of
// the form "ERROR: no asteroid %1 for a 3D shape") when n is outside records. The shape entry's mean
// diameter becomes the record's, written by the record's owner (setDiameter).
template <class Record>
void downloadSmallBodyShape(QOrvalon3View &v, ShapeKind kind, const std::vector<Record> &records, qint64 n,
                            const std::vector<DefShape3D> &shapes, const QString &missing,
                            void (CalculsAstronomiques::*setDiameter)(std::size_t, float))
{
    if (n < 0 || std::size_t(n) >= records.size()) {
        v.Trace(missing.arg(n));
        return;
    }
    const Record &record = records[std::size_t(n)];
    float diameter = record.diameter;
    v.StartShapeDownload(kind, record.name, shapes, &diameter);
    if (std::size_t(n) < records.size() && diameter != records[std::size_t(n)].diameter)
        (v.*setDiameter)(std::size_t(n), diameter);
}

} // namespace

void QOrvalon3View::DownloadAsteroidShape(qint64 n)
{
    downloadSmallBodyShape(*this, ShapeKind::Asteroid, Asteroides, n, AsteroidShapes,
                           QStringLiteral("ERROR: no asteroid %1 for a 3D shape"),
                           &CalculsAstronomiques::SetAsteroidDiameter);
}

void QOrvalon3View::DownloadCometShape(qint64 n)
{
    downloadSmallBodyShape(*this, ShapeKind::Comet, Cometes, n, CometShapes,
                           QStringLiteral("ERROR: no comet %1 for a 3D shape"),
                           &CalculsAstronomiques::SetCometDiameter);
}

void QOrvalon3View::DownloadMoonShape(int n)
{
    if (n < 0 || std::size_t(n) >= BodyNames.size()) {
        Trace(QStringLiteral("ERROR: no body %1 for a 3D shape").arg(n));
        return;
    }
    StartShapeDownload(ShapeKind::Moon, BodyNames[std::size_t(n)], MoonShapes, nullptr);
}

void QOrvalon3View::PlanFirstInstallation(bool planned)
{
    FirstInstallation = planned;
    firstRunPending = planned;
}

void QOrvalon3View::ForgetModuleRunComplete()
{
    moduleRunComplete = false;
}
