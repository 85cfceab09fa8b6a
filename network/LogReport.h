#pragma once
// The log report of the log box: the user's comments and the program's log,
// posted over HTTPS to the report server of the host table (endpoint "crash",
// script "/crash/log.php"), the way crash reports go. The program holds no
// mail account: the user's address travels as the "Reply-To" header, so that
// the maker can answer, and only when it passes IsStrictMailAddress.
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Subject of every log report.
inline constexpr const char *kLogReportSubject = "Rapport Orvalon 3";
// The maker's address that receives the log reports mailed through the user's own mail server.
inline constexpr const char *kLogReportAddress = "reports@orvalon3.org";

// Address of the log-report script on the report server.
QString LogReportEndpoint();

class LogReportSender : public QObject
{
    Q_OBJECT
  public:
    explicit LogReportSender(QObject *parent = nullptr);
    ~LogReportSender() override;

    // Posts one report: replyTo is the user's address, comments and log the two
    // texts (the body is comments, "\n\n\n" and log, the home folder written
    // "~", cut to kMaxReportBytes). False, with nothing sent, when replyTo is
    // not a strict address, when the endpoint is empty or while a report is in
    // flight; otherwise finished() follows. The upload and its answer keep to the bounds of
    // Carried::LogReport (app/TransferBounds.h).
    bool Send(const QString &endpoint, const QString &replyTo, const QString &comments, const QString &log);

  signals:
    // accepted: a 2xx answer without network error, read whole within its bounds; detail: the
    // server's short answer, the bound that cut the answer, or the error text, with " (HTTP status)".
    void finished(bool accepted, const QString &detail);

  private:
    // The upload in flight ended: answer is what was read of it, cut why it was cut (empty: whole).
    void Finished(const QByteArray &answer, const QString &cut);

    QNetworkAccessManager *manager = nullptr; // child of the sender
    QPointer<QNetworkReply> reply;            // the upload in flight
};
