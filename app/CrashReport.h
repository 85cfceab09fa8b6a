#pragma once
// Crash report consent, installation id, daily quota and upload. The stored
// answers live in the crash directory: "consent.txt" ("auto", "never" or
// "ask"), "install-id.txt" and "sent-count.txt" (local date and count).
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

// Address of the report server's upload script (HTTPS, path "/crash/report.php").
QString CrashReportEndpoint();
// Replaces the report address (tests point it at a local server); empty restores it.
void SetCrashReportEndpoint(const QString &endpoint);
// Host of the report server, as named in the log.
QString CrashReportServerHost();
// Reports accepted by the server per local calendar day.
inline constexpr int kDailyReportQuota = 5;
// Largest report sent, bytes; a longer one is cut and marked.
inline constexpr qint64 kMaxReportBytes = 204800;

// Stored consent: "auto", "never" or "ask" ("ask" when missing, unreadable or in a debug build).
QString ReadReportConsent();
// Stores "auto" or "never" when the word is exactly that, else "ask".
void WriteReportConsent(const QString &word);
// Installation id (16 to 40 characters; created as 32 hex digits); empty in a debug build.
QString InstallId();
// Number of reports accepted today (local date); 0 when none or unreadable.
int SentCountToday();
// Stores today's local date with SentCountToday() + 1.
void IncrementSentCount();
// Removes "pending.txt", "last-session.txt" and "qt-messages.log" of the crash directory.
void ClearSentReportFiles();

// The text with every occurrence of the home folder's path ($HOME, and its
// canonical form when that differs) replaced by "~", so that a report names
// no login; a path that merely starts with the same letters ("/home/al" in
// "/home/alice") is left alone. The text is unchanged when the home is "/".
QString WithoutHomePath(const QString &text);

// Form fields (key, value) of a report: the whitelisted key=value lines of its
// header block, the lines before the first section title; values trimmed and
// cut to 64 characters, in the order of the lines.
QList<QPair<QString, QString>> ReportFormFields(const QByteArray &report);

// Answer to the question whether a crash report may be sent.
enum class CrashReportAnswer {
    Send,   // "Send the report"
    NotNow, // "Not this time"
    Never   // "Never ask again"
};
// Asks the user with a question box over parent (or the replacement installed below).
CrashReportAnswer AskCrashReportConsent(QWidget *parent);
// Replaces the question box (tests); an empty function restores the box.
void SetCrashReportQuestion(std::function<CrashReportAnswer(QWidget *)> question);

// Posts a crash report as an HTTP multipart form and tells the outcome.
class ReportSender : public QObject
{
    Q_OBJECT
  public:
    explicit ReportSender(QObject *parent = nullptr);
    ~ReportSender() override;

    // Posts the report file at reportPath to endpoint; nothing while an upload is in flight. The
    // upload and its answer keep to the bounds of Carried::CrashReport (app/TransferBounds.h).
    void Send(const QString &endpoint, const QString &reportPath);

  signals:
    // Outcome: accepted is true for a 2xx answer without network error, read whole within its
    // bounds; detail is the server's short answer, the bound that cut the answer ("crash report
    // answer cut: more than 4096 bytes (HTTP 200)") or the error text, with " (HTTP status)".
    void Sent(const QString &reportPath, bool accepted, const QString &detail);

  private:
    // The upload in flight ended: answer is what was read of it, cut why it was cut (empty: whole).
    void Finished(const QByteArray &answer, const QString &cut);

    // Network access of the uploads (child of the sender).
    QNetworkAccessManager *m_manager = nullptr;
    // Reply of the upload in flight (null when none).
    QPointer<QNetworkReply> m_reply;
    // Path of the report being sent.
    QString m_reportPath;
};
