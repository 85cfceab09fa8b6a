// Periodic refreshes of the time step: the orbital-element and catalogue
// packs every 14 days and the news every half day (the Hubble pointing is
// loaded by Orvalon3View_downloads.cpp).
#include "view/Orvalon3View.h"

#include "info/PageReaders.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "view/RefreshRules.h"

void QOrvalon3View::RefreshOrbitalDataAndNews(double nowJd)
{
    const refresh::OrbitalNewsDecision due =
        refresh::OrbitalAndNewsDue(nowJd, LastOrbitalParametersDownload, LastNewsDownload, images);
    if (due.orbital)
        RefreshOrbitalData(nowJd);
    if (due.news && nowJd - newsAttemptJd >= refresh::NewsRetryDays)
        RefreshNews(nowJd);
}

void QOrvalon3View::RefreshOrbitalData(double nowJd)
{
    OpenDownloadsBox();
    LastOrbitalParametersDownload = nowJd;
    // The five orbital packs count as older than the catalogue, so that the
    // installation pass fetches them again.
    refresh::MarkOrbitalModulesOutdated(moduleList);
    if (!modulesListMissing)
        DownloadModules();
    moduleList.clear();
    modulesListMissing = !LoadModulesList(mainDataDirectory + QStringLiteral("/modules.ini"), moduleList);
    WriteSettingsNow();
    Trace(QStringLiteral("Orbital parameters actualizated"), 0);
    LoadOrbitalDataFiles();
    if (MenusQML)
        MenusQML->CloseTelechargements();
}

void QOrvalon3View::RefreshNews(double nowJd)
{
    // The day is recorded only once an answer was read, so that an offline start tries again,
    // an hour later: each try waits on the network.
    newsAttemptJd = nowJd;
    if (LoadNews2(QStringLiteral("all"), QStringLiteral("news2"), Language))
        LastNewsDownload = nowJd;
    if (MenusQML)
        MenusQML->CloseTelechargements();
}
