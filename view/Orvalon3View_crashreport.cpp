// The main view's share of the crash reports: the consent question asked a
// few seconds into a session that follows an unclean end, and the upload of
// the pending report with its outcome.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "app/CrashCapture.h"
#include "app/CrashReport.h"

#include <QTimer>

void QOrvalon3View::OfferCrashReport()
{
    const bool pending = !PendingCrashReportPath.isEmpty();
    const QString consent = ReadReportConsent();
    Trace(QStringLiteral("TRACE RAPPORT entree : rapport_en_attente=%1 consentement=%2 deja_propose=%3")
              .arg(pending ? 1 : 0)
              .arg(consent)
              .arg(CrashReportOffered ? 1 : 0));
    if (IsDebugBuild()) {
        Trace(QStringLiteral("TRACE RAPPORT skipped: debug build, nothing is offered or sent"));
        return;
    }
    if (CrashReportOffered || !pending)
        return;
    CrashReportOffered = true;

    const QString endpoint = CrashReportEndpoint();
    if (consent == QLatin1String("auto")) {
        SendCrashReport(endpoint);
        return;
    }
    if (consent == QLatin1String("never"))
        return;
    switch (AskCrashReportConsent(this)) {
    case CrashReportAnswer::Send:
        WriteReportConsent(QStringLiteral("auto"));
        SendCrashReport(endpoint);
        break;
    case CrashReportAnswer::Never:
        WriteReportConsent(QStringLiteral("never"));
        break;
    case CrashReportAnswer::NotNow:
        break;
    }
}

void QOrvalon3View::SendCrashReport(const QString &endpoint)
{
    if (PendingCrashReportPath.isEmpty())
        return;
    if (IsDebugBuild()) {
        TraceDiag(QStringLiteral("RAPPORT plantage skipped: debug build (nothing sent to %1)")
                      .arg(CrashReportServerHost()));
        return;
    }
    if (SentCountToday() >= kDailyReportQuota) {
        TraceDiag(QStringLiteral("RAPPORT plantage ignore : quota journalier atteint"));
        return;
    }
    if (!CrashReportSender) {
        CrashReportSender = new ReportSender(this);
        connect(CrashReportSender, &ReportSender::Sent, this,
                [this](const QString &reportPath, bool accepted, const QString &detail) {
                    TraceDiag(QStringLiteral("RAPPORT plantage : %1 (%2) fichier=%3")
                                  .arg(accepted ? QStringLiteral("envoye") : QStringLiteral("non envoye"),
                                       detail, reportPath));
                    if (!accepted)
                        return;
                    IncrementSentCount();
                    ClearSentReportFiles();
                    PendingCrashReportPath.clear();
                    // The session timer keeps running: the running session's
                    // record must stay fresh so that a later crash in this run
                    // is reported with its true last beat.
                });
    }
    CrashReportSender->Send(endpoint, PendingCrashReportPath);
}

void QOrvalon3View::SetPendingCrashReport(const QString &path)
{
    PendingCrashReportPath = path;
}
