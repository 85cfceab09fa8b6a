/*
 * Posts a log report as a multipart form and tells the outcome through one signal. Send checks its
 * arguments, builds the form, posts it and hands the reply to ReadBoundedAnswer, whose callback
 * leads to Finished. The reply pointer ties the two together: while it is set, Send refuses
 * another report. Finished clears it before it emits, so a slot connected to the signal can send
 * again at once.
 */
#include "network/LogReport.h"

#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/TransferBounds.h"
#include "network/MailText.h"

#include <QDebug>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace
{
constexpr const char *kLogScriptPath = "/crash/log.php";
// Bytes of the server's answer kept as the detail of an accepted report.
constexpr qint64 kMaxAnswerBytes = 200;

QHttpPart textPart(const QString &name, const QByteArray &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value);
    return part;
}
} // namespace

QString LogReportEndpoint()
{
    return endpoints::Base(QStringLiteral("crash")) + QString::fromLatin1(kLogScriptPath);
}

LogReportSender::LogReportSender(QObject *parent) : QObject(parent), manager(new QNetworkAccessManager(this))
{
}

LogReportSender::~LogReportSender()
{
    // abort() can emit the reply's signals before it returns, so those connected to this object
    // are cut first.
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
}

bool LogReportSender::Send(const QString &endpoint, const QString &replyTo, const QString &comments,
                           const QString &log)
{
    if (reply || endpoint.isEmpty())
        return false;
    if (!IsStrictMailAddress(replyTo)) {
        qWarning().noquote() << "ERROR: log report not sent, the address is refused:" << replyTo.left(80);
        return false;
    }
    // The home folder is replaced before the size check: a path split by the cut would no longer
    // match.
    QByteArray body = WithoutHomePath(comments + QStringLiteral("\n\n\n") + log).toUtf8();
    if (body.size() > kMaxReportBytes) {
        body.truncate(kMaxReportBytes);
        body += "\n(...coupe : rapport trop volumineux)\n";
    }

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(textPart(QStringLiteral("subject"), QByteArray(kLogReportSubject)));
    QHttpPart logPart = textPart(QStringLiteral("report"), body);
    // Setting the header again replaces the disposition given by textPart; the file name makes
    // this part a file upload.
    logPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QStringLiteral("form-data; name=\"report\"; filename=\"orvalon3-log.txt\""));
    form->append(logPart);

    QNetworkRequest request{QUrl(endpoint)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Orvalon3"));
    request.setRawHeader("X-Orvalon-Report", "log");
    // The strict check has left only ASCII without spaces or line ends, so toLatin1 loses nothing
    // and the value stays one header line.
    request.setRawHeader("Reply-To", replyTo.toLatin1());
    // A redirect is an answer, not an acceptance: the report is never re-posted elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    const PlainHttpConnection connection(request);
    QNetworkReply *posted = manager->post(request, form);
    // The form is read while the upload runs, so it must live as long as the reply, which now owns
    // it.
    form->setParent(posted);
    reply = posted;
    // The answer is read within its row's bounds, as the crash report's.
    QPointer<LogReportSender> self(this);
    ReadBoundedAnswer(posted, BoundsOf(Carried::LogReport), connection,
                      [self, posted](const QByteArray &answer, const QString &cut) {
                          // The sender may be gone, or the answer may belong to an upload that is
                          // no longer the current one; both are ignored.
                          if (self && self->reply == posted)
                              self->Finished(answer, cut);
                      });
    return true;
}

void LogReportSender::Finished(const QByteArray &answer, const QString &cut)
{
    QNetworkReply *done = reply;
    reply.clear();
    if (!done)
        return;
    // Without an HTTP answer the attribute is empty and status is 0. A 302, not followed here,
    // brings no network error but fails the range test.
    const int status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool accepted =
        cut.isEmpty() && done->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    QString detail;
    if (accepted)
        detail = QString::fromUtf8(answer.left(kMaxAnswerBytes)).trimmed();
    else if (!cut.isEmpty())
        detail = QStringLiteral("%1 cut: %2 (HTTP %3)").arg(CarriedName(Carried::LogReport), cut).arg(status);
    else
        detail = done->errorString() + QStringLiteral(" (HTTP %1)").arg(status);
    done->deleteLater();
    emit finished(accepted, detail);
}
