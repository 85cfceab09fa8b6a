// Periodic refreshes of the time step: the orbital-element and catalogue
// packs every 14 days and the news every half day (the Hubble pointing is
// loaded by Orvalon3View_downloads.cpp). Each is started at one tick and
// taken up at a later one once its downloads have ended.
#include "view/Orvalon3View.h"

#include "app/DamagedDataFiles.h"
#include "info/PageReaders.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "view/RefreshRules.h"

#include <algorithm>

void QOrvalon3View::RefreshOrbitalDataAndNews(double nowJd)
{
    const refresh::OrbitalNewsDecision due =
        refresh::OrbitalAndNewsDue(nowJd, LastOrbitalParametersDownload, LastNewsDownload, images);
    // Not while an installation runs on the installed list: the refresh is still due at the tick
    // after that run has ended.
    // A refresh whose packs did not arrive is tried again an hour later, not at every tick, unless
    // the date was changed meanwhile or the user asked for an update (the update buttons of the
    // object-list pages zero the date and ask, each click anew).
    const bool retryDue = orbitalUpdateAsked || LastOrbitalParametersDownload != orbitalAttemptFor ||
                          nowJd - orbitalAttemptJd >= refresh::OrbitalRetryDays;
    if (due.orbital && !moduleRunBusy && retryDue)
        RefreshOrbitalData(nowJd);
    // An answer asked at an earlier tick is taken up once it has arrived, whatever the dates say.
    if (newsAnswerAsked || (due.news && nowJd - newsAttemptJd >= refresh::NewsRetryDays))
        RefreshNews(nowJd);
}

void QOrvalon3View::RefreshOrbitalData(double nowJd)
{
    OpenDownloadsBox();
    // The date moves only once the packs have been unpacked (FinishOrbitalRefresh).
    orbitalAttemptJd = nowJd;
    orbitalAttemptFor = LastOrbitalParametersDownload;
    ForgetModuleRunComplete();
    // The five orbital packs count as older than the catalogue, so that the
    // installation pass fetches them again.
    MarkOrbitalModulesOutdated();
    // The installation goes on after this tick; a later one takes up its end (FinishOrbitalRefresh).
    if (modulesListMissing || !StartModuleRun(ModuleRunFollowUp::OrbitalRefresh))
        FinishOrbitalRefresh();
}

void QOrvalon3View::FinishOrbitalRefresh()
{
    ReloadModulesList();
    if (moduleRunComplete) {
        SetOrbitalElementsDownload(orbitalAttemptJd);
        orbitalAttemptFor = LastOrbitalParametersDownload;
        WriteSettingsNow();
        Trace(QStringLiteral("Orbital parameters actualizated"), 0);
    } else {
        // Nothing arrived, or not every pack: the date stays, so the refresh is tried again.
        Trace(QStringLiteral("ERROR: orbital parameters not updated, the packs did not all arrive"), 0);
    }
    LoadOrbitalDataFiles();
    if (MenusQML)
        MenusQML->CloseTelechargements();
    // An update the user asked for and that could not reach its server says so (the periodic
    // retries of an offline machine only write their log line).
    if (orbitalUpdateAsked && !moduleRunComplete && MenusQML)
        MenusQML->ShowBox(title, NoInternetText(), fonts_size, nightModeFactor != 1.0f,
                          FitInformationBoxWidth());
    SetOrbitalUpdateAsked(false);
}

void QOrvalon3View::RefreshNews(double nowJd)
{
    if (newsAnswerAsked) {
        // Asked at an earlier tick: read once its transfer has ended, never waited for.
        if (!newsAnswerArrived)
            return;
        SetNewsAnswerAsked(false);
        if (ReadNews2Answer(RepertoireDonnees + QStringLiteral("/html/news2.html")))
            LastNewsDownload = newsAttemptJd;
        else
            ShowNewsRequestFailed();
        if (MenusQML)
            MenusQML->CloseTelechargements();
        return;
    }
    // The day is recorded only once an answer was read, so that an offline start tries again,
    // an hour later.
    newsAttemptJd = nowJd;
    if (LoadNews2(QStringLiteral("all"), QStringLiteral("news2"), Language))
        LastNewsDownload = nowJd;
    else if (!newsAnswerAsked)
        ShowNewsRequestFailed();
    if (!newsAnswerAsked && MenusQML)
        MenusQML->CloseTelechargements();
}

bool QOrvalon3View::NewsRequestFailed() const
{
    // An answer read records the day of its request as the last download.
    return newsAttemptJd > 0.0 && !newsAnswerAsked && LastNewsDownload < newsAttemptJd;
}

void QOrvalon3View::ShowNewsRequestFailed()
{
    // With articles of an earlier answer the list stays as it is.
    if (!News2Articles.empty() || news2ListMaking.isRunning())
        return;
    ShowPresentationNews(QStringLiteral(""));
}

void QOrvalon3View::TellDamagedDataFiles()
{
    if (!firstFrameDrawn || !MenusQML || MenusQML->boxShown)
        return;
    const QStringList lines = damageddata::TakeUntold();
    if (!lines.isEmpty())
        MenusQML->ShowBox(title, DamagedDataText(lines), fonts_size, nightModeFactor != 1.0f,
                          FitInformationBoxWidth());
}

QString QOrvalon3View::DamagedDataText(const QStringList &logLines)
{
    // The box names the first few files; the log has every line.
    constexpr qsizetype named = 6;
    QString text = tr("Some data files are damaged: what could not be read in them is left out of the sky.");
    text += QStringLiteral("<br>");
    for (qsizetype i = 0; i < std::min(named, logLines.size()); ++i) {
        QString line = logLines.at(i);
        if (line.startsWith(QLatin1String("ERROR: ")))
            line.remove(0, 7);
        text += QStringLiteral("<br>") + line.toHtmlEscaped();
    }
    if (logLines.size() > named)
        text += QStringLiteral("<br>") + tr("and %n more.", nullptr, int(logLines.size() - named));
    text += QStringLiteral("<br><br>") + tr("The log says why.");
    return text;
}

void QOrvalon3View::ForgetNewsDownload()
{
    LastNewsDownload = 0.0;
}
