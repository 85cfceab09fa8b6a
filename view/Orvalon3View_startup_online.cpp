// The start-up's online parameters (v.ini from its working copy, its
// scrambled cache copy or the web servers), the version check, the removal of
// obsolete modules and the interface language.
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/ContainedPaths.h"
#include "app/LanguageCodes.h"
#include "app/ProgramVersion.h"
#include "app/QtDialogsTranslator.h"
#include "network/Internet.h"
#include "network/ModuleInstaller.h"
#include "screens/ClassMenusQML.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QTranslator>
#include <QWindow>

namespace
{

bool isObsoleteModule(const QString &name)
{
    return name == QLatin1String("Gaia_DR2_part_2.zip") || name == QLatin1String("Gaia_DR2_part_3.zip");
}

} // namespace

QString QOrvalon3View::NoInternetText()
{
    return tr("The program cannot access the internet. Check your connection.");
}

void QOrvalon3View::LoadOnlineParametersAtStart()
{
    using namespace onlineparams;
    const QString plain = tempDirectory + QStringLiteral("/v.ini");
    const QString cache = mainDataDirectory + QStringLiteral("/cache/indice.dat");
    const bool cacheUsable = FileUsable(cache);
    const double now = JourJulienMaintenant();

    // A: where v.ini comes from.
    switch (ChooseSource(cacheUsable, IsNetworkOffline(), now, LastParametersDownload)) {
    case Source::RestoreOffline:
        RestoreFromCache(*this, cache, plain);
        Trace(QStringLiteral("No internet connection - online parameters served from cache"));
        break;
    case Source::Reuse:
        if (!FileUsable(plain))
            RestoreFromCache(*this, cache, plain);
        break;
    case Source::Download: {
        // B: the main server, then the second one; only a complete answer replaces v.ini.
        bool fetched =
            internet && internet->DownloadFileWait(plain, MainServerVersionUrl(), kDownloadTimeoutMs);
        if (!fetched) {
            mainServerDown = true;
            Trace(QStringLiteral("Main server down..."));
            fetched =
                internet && internet->DownloadFileWait(plain, SecondServerVersionUrl(), kDownloadTimeoutMs);
        }
        if (fetched && FileUsable(plain)) {
            StoreCache(*this, plain, cache);
        } else {
            if (cacheUsable)
                RestoreFromCache(*this, cache, plain);
            Trace(NoInternetText(), cacheUsable ? 0 : 1);
        }
        LastParametersDownload = now;
        break;
    }
    }

    // C: reading.
    servers.clear();
    std::vector<DefVersions> catalogue;
    const bool read = LoadOnlineParameters(plain, servers, catalogue, onlineVersion);
    TakeOnlineModules(std::move(catalogue));
    if (read) {
        QRandomGenerator random(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
        serverIndex = ChooseServerIndex(static_cast<int>(servers.size()), mainServerDown,
                                        [&random] { return random.generate(); });
        if (serverIndex >= 0)
            Trace(QStringLiteral("Server used : %1").arg(servers[static_cast<std::size_t>(serverIndex)].url));

        // D: version check.
        if (IsOlderVersion(QLatin1String(kProgramVersion), onlineVersion)) {
            if (MenusQML && MenusQML->logoBox.window && MenusQML->logoBox.window->isVisible())
                MenusQML->logoBox.window->close();
            CloseSplash();
            const int answer = ShowMessageBox(
                3, title,
                tr("A new version of Orvalon is available...\nDo you want to update the program ?"));
            if (answer == QMessageBox::Yes) {
                ShowMessageBox(2, title,
                               tr("Please download the latest AppImage of the program (see the "
                                  "Downloads/Linux section)"));
                ShutdownAndQuit();
            }
            if (MenusQML && MenusQML->logoBox.window)
                MenusQML->logoBox.window->show();
        }
        ReloadModulesList();
        // Packs due (a first installation, updates, requests), then the list as it now stands.
        PlanFirstInstallation(modulesListMissing);
        DownloadModules();
        ReloadModulesList();
    } else {
        ReloadModulesList();
        // The objects' resources released and their list made again from the definitions.
        const std::vector<DefVersions> modules = moduleList;
        LoadObjectDefs(workingDirectory, modules);
        LoadModuleDefs(workingDirectory, modules);
        Trace(LoadTleOfAdditionalObjects(mainDataDirectory)
                  ? QStringLiteral("Satellites parameters loaded successfully")
                  : QStringLiteral("ERROR: Can't load satellites parameters !"));
        Trace(LoadQsMag(mainDataDirectory) ? QStringLiteral("qs.mag parameters loaded successfully")
                                           : QStringLiteral("ERROR: Can't load qs.mag parameters !"));
        Trace(QStringLiteral("ERROR: no v.ini file"));
    }
}

bool QOrvalon3View::SaveModulesList()
{
    return WriteModulesFile(mainDataDirectory + QStringLiteral("/modules.ini"), moduleList);
}

void QOrvalon3View::RemoveObsoleteModules()
{
    bool removedAny = false;
    std::size_t i = 0;
    while (i < moduleList.size()) {
        if (!isObsoleteModule(moduleList[i].name)) {
            ++i;
            continue;
        }
        for (const QString &entry : moduleList[i].list) {
            if (entry.isEmpty() || entry.endsWith(QLatin1Char('/')))
                continue;
            // The list was written after a download: only a file of the data directory goes.
            const QString file = QFileInfo(entry).isAbsolute()
                                     ? entry
                                     : containedpaths::PathInside(mainDataDirectory, entry, true);
            if (!containedpaths::IsInside(file, mainDataDirectory)) {
                Trace(QStringLiteral("ERROR: %1 is outside the data directory, not deleted").arg(entry));
                continue;
            }
            if (QFile::remove(file))
                Trace(QStringLiteral("Erase %1 file ").arg(file));
            else
                Trace(QStringLiteral("ERROR: impossible to delete the %1 file").arg(file));
        }
        ForgetInstalledModule(i);
        removedAny = true;
        // The list on file is rewritten and read again; the examination goes on at the same
        // position, which now holds the entry that followed the removed one. When the file cannot be
        // written the list in memory stands (reading it again would bring the entry back).
        if (SaveModulesList())
            ReloadModulesList();
    }
    if (removedAny)
        Trace(tr("The Gaia DR2 catalogue is now obsolete. Please install the Gaia EDR3 part 1 & 2 present in "
                 "the "
                 "modules section to replace it."),
              2);
    star3dInstalled = HasStar3dModule();
    // The sky pass pages the Gaia part 2 and 3 zones only when their zone files are installed.
    gaiaZonesEnabled = IsGaiaEdr3Part2Installed(mainDataDirectory);
}

bool QOrvalon3View::HasStar3dModule() const
{
    return std::any_of(moduleList.begin(), moduleList.end(),
                       [](const DefVersions &module) { return module.name == QLatin1String("star3d"); });
}

void QOrvalon3View::LoadTranslation()
{
    if (Language == 0)
        SetLanguage(LanguageOfLocale(QLocale::system()));
    // A language without its translation file runs English, and the setting keeps what runs.
    if (!languages::TranslatedLanguages(mainDataDirectory).contains(languages::LanguageCode(Language)))
        SetLanguage(languages::English);
    InstallTranslation();
}

void QOrvalon3View::InstallTranslation()
{
    // English has a file too: the name tables hold keys ("SwanGenitif", "january", "Sun_alt") and a
    // few texts that only its translation turns into the English a reader expects.
    // A language whose file is missing gets the English one.
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    const QString prefix = mainDataDirectory + QStringLiteral("/orvalon3_");
    if (translator->load(prefix + languages::LanguageCode(Language)) ||
        translator->load(prefix + languages::LanguageCode(languages::English)))
        QCoreApplication::installTranslator(translator);
    // Qt's own dialogs (the file dialog, the standard buttons of the message boxes) speak the same
    // language when the system's Qt translations hold it; English is Qt's own.
    if (!qtTranslator)
        return;
    QCoreApplication::removeTranslator(qtTranslator);
    if (Language == languages::English)
        return;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTranslator->load(QStringLiteral("qtbase_") + languages::LanguageCode(Language), qtFolder))
        QCoreApplication::installTranslator(qtTranslator);
    else
        Trace(QStringLiteral("ERROR: Qt's translation qtbase_%1 is not in %2: Qt's dialogs stay in English")
                  .arg(languages::LanguageCode(Language), qtFolder));
}

void QOrvalon3View::SetSpeechLocale()
{
    if (!textToSpeech)
        return;
    const QLocale locale = Language == 2   ? QLocale(QLocale::French)
                           : Language == 3 ? QLocale(QLocale::Spanish)
                                           : QLocale(QLocale::English);
    textToSpeech->setProperty("locale", locale);
}

void QOrvalon3View::TakeUpStar3dModule()
{
    if (!star3dInstalled && HasStar3dModule())
        star3dInstalled = true;
}
