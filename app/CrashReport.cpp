/*
 * Keeps the consent, the installation id and the day's count as one-line text files in the crash
 * directory, and posts a report as a multipart form. Functions that touch those files first check
 * CrashRecordsActive; when it is false they return a default and write nothing. ReportSender
 * handles one upload at a time: Send reads the report, hides the home path, cuts the text, takes
 * the form fields from the result and posts it; the bounded reader then calls Finished, which
 * emits Sent. The sender looks at neither consent nor quota and does not count a success: that is
 * left to its caller.
 */
#include "app/CrashReport.h"

#include "app/Endpoints.h"
#include "app/TransferBounds.h"

#include "app/CrashCapture.h"
#include "app/SessionTracking.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>

namespace
{

// The report server: one place for its host and its upload script.
constexpr const char *kReportScriptPath = "/crash/report.php";

constexpr const char *kConsentName = "consent.txt";
constexpr const char *kInstallIdName = "install-id.txt";
constexpr const char *kSentCountName = "sent-count.txt";

// Longest value of a form field, characters.
constexpr int kMaxFieldCharacters = 64;
// Bytes of the server's answer kept as the detail of an accepted upload.
constexpr qint64 kMaxAnswerBytes = 200;

const QStringList &fieldWhitelist()
{
    // A key missing here gets no form field of its own, but its line still travels in the attached
    // report text.
    static const QStringList keys = {
        QStringLiteral("format"),          QStringLiteral("reported_at"),
        QStringLiteral("install_id"),      QStringLiteral("exit"),
        QStringLiteral("session_start"),   QStringLiteral("clean_exit"),
        QStringLiteral("last_beat"),       QStringLiteral("stale_seconds"),
        QStringLiteral("version"),         QStringLiteral("build"),
        QStringLiteral("build_date"),      QStringLiteral("abi"),
        QStringLiteral("product"),         QStringLiteral("kernel"),
        QStringLiteral("module_base"),     QStringLiteral("offsets"),
        QStringLiteral("prev_version"),    QStringLiteral("prev_build"),
        QStringLiteral("prev_abi"),        QStringLiteral("prev_product"),
        QStringLiteral("prev_kernel"),     QStringLiteral("prev_session_start"),
        QStringLiteral("prev_clean_exit"),
    };
    return keys;
}

// Whole file, trimmed; empty when it cannot be read.
QString readTrimmed(const char *name)
{
    QFile file(CrashDirectoryFile(name));
    // An unset crash directory gives an empty path, which fails to open too, so callers see the
    // same empty string as for a missing file.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Replaces the file with one line; false when it cannot be written.
bool writeLine(const char *name, const QString &text)
{
    QFile file(CrashDirectoryFile(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The newline is taken off again by readTrimmed, so a stored word compares equal when it is
    // read back.
    return file.write((text + QLatin1Char('\n')).toUtf8()) >= 0;
}

QString &endpointReplacement()
{
    static QString endpoint;
    return endpoint;
}

std::function<CrashReportAnswer(QWidget *)> &questionReplacement()
{
    static std::function<CrashReportAnswer(QWidget *)> question;
    return question;
}

} // namespace

QString CrashReportServerHost()
{
    // Follows endpoints.ini but not an address set with SetCrashReportEndpoint.
    return endpoints::Host(QStringLiteral("crash"));
}

QString CrashReportEndpoint()
{
    if (!endpointReplacement().isEmpty())
        return endpointReplacement();
    // Base ends without a slash and the script path begins with one, so the two join cleanly even
    // when endpoints.ini names a port.
    return endpoints::Base(QStringLiteral("crash")) + QString::fromLatin1(kReportScriptPath);
}

void SetCrashReportEndpoint(const QString &endpoint)
{
    endpointReplacement() = endpoint;
}

QString ReadReportConsent()
{
    if (!CrashRecordsActive())
        return QStringLiteral("ask");
    const QString word = readTrimmed(kConsentName);
    // The match is exact and case-sensitive: "Auto" or a damaged file falls through to "ask" and
    // so cannot pass for consent.
    if (word == QLatin1String("auto") || word == QLatin1String("never") || word == QLatin1String("ask"))
        return word;
    return QStringLiteral("ask");
}

void WriteReportConsent(const QString &word)
{
    if (!CrashRecordsActive())
        return;
    QString stored = QStringLiteral("ask");
    if (word == QLatin1String("auto") || word == QLatin1String("never"))
        stored = word;
    writeLine(kConsentName, stored);
}

QString InstallId()
{
    if (!CrashRecordsActive())
        return QString();
    const QString stored = readTrimmed(kInstallIdName);
    // Only the length is checked. A file cut to 10 characters, say, is replaced by a fresh id.
    if (stored.size() >= 16 && stored.size() <= 40)
        return stored;
    QRandomGenerator *random = QRandomGenerator::global();
    // Four 32-bit numbers, each padded to 8 digits, give 4 x 8 = 32 characters, inside the range
    // accepted above; without the padding the length would vary.
    const QString id = QString::asprintf("%08x%08x%08x%08x", random->generate(), random->generate(),
                                         random->generate(), random->generate());
    writeLine(kInstallIdName, id);
    // The id is returned even when it could not be stored; the next call then draws another.
    return id;
}

int SentCountToday()
{
    if (!CrashRecordsActive())
        return 0;
    const QStringList parts = readTrimmed(kSentCountName).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A count stored under another date reads as 0, so the quota starts afresh at local midnight
    // with no clean-up step.
    if (parts.size() < 2 || parts.at(0) != QDate::currentDate().toString(Qt::ISODate))
        return 0;
    bool ok = false;
    const int count = parts.at(1).toInt(&ok, 10);
    return ok ? count : 0;
}

void IncrementSentCount()
{
    if (!CrashRecordsActive())
        return;
    // A stored 3 of today becomes 4; on a new day SentCountToday gives 0, so 1 is written over the
    // old date and count.
    const int count = SentCountToday() + 1;
    writeLine(kSentCountName,
              QDate::currentDate().toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(count));
}

void ClearSentReportFiles()
{
    if (!CrashRecordsActive())
        return;
    // Consent, id and count stay, as they must outlive the report. A file that is already gone is
    // no error here.
    QFile::remove(PendingReportFilePath());
    QFile::remove(CrashDirectoryFile("last-session.txt"));
    QFile::remove(QtMessagesLogPath());
}

QString WithoutHomePath(const QString &text)
{
    QStringList homes;
    const QString home = QDir::cleanPath(QDir::homePath());
    homes << home;
    // Resolves symbolic links, since a log may hold either form of the path; empty when the home
    // directory does not exist.
    const QString canonical = QFileInfo(home).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != home)
        homes << canonical;
    // The longer path first, so that it is not cut by the shorter one.
    std::sort(homes.begin(), homes.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });

    QString result = text;
    for (const QString &path : homes) {
        // An empty pattern would match between all characters and a lone "/" would match bare
        // separators, filling the text with "~".
        if (path.isEmpty() || path == QLatin1String("/"))
            continue;
        // The whole last component only: not followed by a letter, digit, "_" or "-".
        const QRegularExpression pattern(QRegularExpression::escape(path) + QStringLiteral("(?![\\w-])"),
                                         QRegularExpression::UseUnicodePropertiesOption);
        // With home "/home/al", "/home/al/x" becomes "~/x". The Unicode option makes an accented
        // letter count as a letter, so "/home/alé" stays whole.
        result.replace(pattern, QStringLiteral("~"));
    }
    return result;
}

QList<QPair<QString, QString>> ReportFormFields(const QByteArray &report)
{
    QStringList titles;
    for (const char *title : kReportSectionTitles)
        titles << QString::fromLatin1(title).trimmed();

    QList<QPair<QString, QString>> fields;
    for (const QString &line : QString::fromUtf8(report).split(QLatin1Char('\n'))) {
        // Only the header block carries fields: a log or settings line that
        // happens to start with a known key must not become one.
        if (titles.contains(line.trimmed()))
            break;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" (-1) and lines with nothing before it (0).
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!fieldWhitelist().contains(key))
            continue;
        // Only the first "=" separates, so a value may hold more of them. Trimming comes before
        // the cut, so outer blanks do not use up the 64 characters. A repeated key gives a
        // repeated field.
        fields.append({key, line.mid(equals + 1).trimmed().left(kMaxFieldCharacters)});
    }
    return fields;
}

CrashReportAnswer AskCrashReportConsent(QWidget *parent)
{
    if (questionReplacement())
        return questionReplacement()(parent);

    // The box speaks the interface's language: the translation is installed before the offer.
    const auto tr = [](const char *text) { return QCoreApplication::translate("CrashReport", text); };
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(tr("Orvalon 3"));
    box.setText(tr("Orvalon3 did not finish properly during your last session."));
    box.setInformativeText(
        tr("May a short crash report be sent to help us correct the fault?\n\n"
           "It contains: the version and build number, the processor architecture, the device model, "
           "the system version, the time of the last normal redraw and the last 140 lines of the log.\n"
           "It contains no name, no address, no location and no list of your files. "
           "Reports are kept for 90 days."));
    QPushButton *send = box.addButton(tr("Send the report"), QMessageBox::AcceptRole);
    QPushButton *notNow = box.addButton(tr("Not this time"), QMessageBox::RejectRole);
    QPushButton *never = box.addButton(tr("Never ask again"), QMessageBox::DestructiveRole);
    box.setDefaultButton(notNow);
    // Enter, Escape and closing the window all come out as "Not this time", so a report goes out
    // only on a deliberate choice.
    box.setEscapeButton(notNow);
    box.exec();
    if (box.clickedButton() == send)
        return CrashReportAnswer::Send;
    if (box.clickedButton() == never)
        return CrashReportAnswer::Never;
    return CrashReportAnswer::NotNow;
}

void SetCrashReportQuestion(std::function<CrashReportAnswer(QWidget *)> question)
{
    questionReplacement() = std::move(question);
}

// The manager is a child of the sender and its replies are children of the manager, so destroying
// the sender also ends an upload in flight.
ReportSender::ReportSender(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

ReportSender::~ReportSender() = default;

void ReportSender::Send(const QString &endpoint, const QString &reportPath)
{
    // These cases return without emitting Sent, so a caller must not wait for an outcome.
    if (m_reply || endpoint.isEmpty() || reportPath.isEmpty())
        return;

    QFile file(reportPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // Emitted from within Send itself, so the receiver must be connected before the call.
        emit Sent(reportPath, false, QStringLiteral("rapport illisible"));
        return;
    }
    // Everything sent comes from this text: the home folder is written "~" in it.
    QByteArray report = WithoutHomePath(QString::fromUtf8(file.read(4 * kMaxReportBytes))).toUtf8();
    file.close();
    // Measured after the home path is replaced, because that changes the length; up to 4 x 204800
    // = 819200 bytes were read. The marker is added on top of the limit.
    if (report.size() > kMaxReportBytes) {
        report.truncate(kMaxReportBytes);
        report += "\n(...coupe : rapport trop volumineux)\n";
    }

    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Taken from the cut text, so the fields agree with the attached file.
    const auto fields = ReportFormFields(report);
    for (const auto &field : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(field.first));
        part.setBody(field.second.toUtf8());
        body->append(part);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"report\"; filename=\"orvalon3-crash.txt\""));
    filePart.setBody(report);
    body->append(filePart);
    QHttpPart devicePart;
    devicePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                         QStringLiteral("form-data; name=\"device\""));
    // Names the system running now, whereas the report's fields describe what was recorded in it.
    devicePart.setBody(QSysInfo::prettyProductName().toUtf8());
    body->append(devicePart);

    QNetworkRequest request{QUrl(endpoint)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Orvalon3"));
    request.setRawHeader("X-Orvalon-Report", "1");
    // A redirect is an answer, not an acceptance: the report is never re-posted elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    const PlainHttpConnection connection(request);
    QNetworkReply *reply = m_manager->post(request, body);
    // Set before the reader starts, because its callback compares against m_reply; it also makes a
    // further Send return at once.
    m_reply = reply;
    // The manager does not own the body, which must last as long as the upload; as a child of the
    // reply it is freed with it.
    body->setParent(reply);
    m_reportPath = reportPath;

    // The answer is read within its row's bounds: a flood, a drip or silence ends the upload as
    // not accepted, its connection closed.
    QPointer<ReportSender> self(this);
    ReadBoundedAnswer(reply, BoundsOf(Carried::CrashReport), connection,
                      [self, reply](const QByteArray &answer, const QString &cut) {
                          // The first test covers a sender destroyed meanwhile, the second a reply
                          // that is no longer the current one, so Finished runs at most once per
                          // upload.
                          if (self && self->m_reply == reply)
                              self->Finished(answer, cut);
                      });
}

void ReportSender::Finished(const QByteArray &answer, const QString &cut)
{
    QNetworkReply *reply = m_reply;
    // Cleared before Sent is emitted, so that a receiver may call Send again straight from its
    // slot.
    m_reply.clear();
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // All conditions are needed: a redirect left unfollowed, such as 302, can arrive without a
    // network error and fails on the status alone. Without any HTTP answer the status is 0.
    const bool accepted = cut.isEmpty() && error == QNetworkReply::NoError && status >= 200 && status <= 299;
    QString detail;
    if (accepted)
        detail = QString::fromUtf8(answer.left(kMaxAnswerBytes)).trimmed();
    else if (!cut.isEmpty())
        detail =
            QStringLiteral("%1 cut: %2 (HTTP %3)").arg(CarriedName(Carried::CrashReport), cut).arg(status);
    else
        detail = reply->errorString() + QStringLiteral(" (HTTP %1)").arg(status);

    // Copied and cleared before the signal, since a slot that starts the next upload sets
    // m_reportPath anew.
    const QString path = m_reportPath;
    m_reportPath.clear();
    // Deferred deletion, because this runs inside a callback working on the reply; the multipart
    // body goes with it.
    reply->deleteLater();
    emit Sent(path, accepted, detail);
}
