/*
 * Sends one log report at a time, by mail when an SMTP host is configured and otherwise by posting
 * it. Send refuses a new report while Sending is true, and both routes end in the same closure,
 * which logs the outcome and calls the caller's callback. The mail object is made anew for each
 * report, while the posting object is kept and reused.
 */
#include "view/NetworkLogReportChannel.h"

#include "app/Endpoints.h"
#include "network/LogReport.h"
#include "network/MailText.h"
#include "network/Smtp.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

NetworkLogReportChannel::NetworkLogReportChannel() = default;

NetworkLogReportChannel::~NetworkLogReportChannel()
{
    // A mail under way is abandoned. Its finished handler is tied to the mail object, so it cannot
    // run later with a dead channel.
    delete mail.data();
}

bool NetworkLogReportChannel::AcceptsAddress(const QString &address) const
{
    return IsStrictMailAddress(address);
}

bool NetworkLogReportChannel::Sending() const
{
    return posting || mail;
}

void NetworkLogReportChannel::Send(const QString &replyTo, const QString &comments, const QString &log,
                                   Done done)
{
    // Holds its own copy of done, since the result arrives after Send has returned. An empty done
    // is accepted.
    const auto tell = [done](bool sent, const QString &detail) {
        if (sent)
            qInfo().noquote() << "Log report sent:" << detail;
        else
            qWarning().noquote() << "ERROR: log report not sent:" << detail;
        if (done)
            done(sent, detail);
    };
    if (Sending()) {
        // Deferred to the event loop so that the callback does not run inside Send.
        QTimer::singleShot(0, [tell] { tell(false, QStringLiteral("another report is on its way")); });
        return;
    }

    // The user's own mail server.
    if (!endpoints::Host(QStringLiteral("smtp")).isEmpty()) {
        Smtp *smtp =
            new Smtp(replyTo, QString::fromLatin1(kLogReportAddress), QString::fromLatin1(kLogReportSubject),
                     comments + QStringLiteral("\n\n\n") + log, endpoints::Key(QStringLiteral("smtp_user")),
                     endpoints::Key(QStringLiteral("smtp_password")));
        mail = smtp;
        QObject::connect(smtp, &Smtp::finished, smtp, [this, smtp, tell](bool sent, const QString &detail) {
            // Cleared before tell, so the callback may start another report. The object is
            // emitting this signal, hence deleteLater.
            if (mail == smtp)
                mail = nullptr;
            smtp->deleteLater();
            tell(sent, detail);
        });
        return;
    }

    // The maker's report server.
    if (!sender) {
        sender = std::make_unique<LogReportSender>();
        // Connected once and first: Qt calls slots in connection order, so posting is false again
        // before tell runs.
        QObject::connect(sender.get(), &LogReportSender::finished, sender.get(),
                         [this](bool, const QString &) { posting = false; });
    }
    // The handler needs its own connection to remove itself, and that value exists only after
    // connect returns; the shared pointer bridges the gap.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sender.get(), &LogReportSender::finished, sender.get(),
                                   [connection, tell](bool accepted, const QString &detail) {
                                       QObject::disconnect(*connection);
                                       tell(accepted, detail);
                                   });
    if (!sender->Send(LogReportEndpoint(), replyTo, comments, log)) {
        // Otherwise this report's handler would also answer for the next one.
        QObject::disconnect(*connection);
        QTimer::singleShot(0, [tell] { tell(false, QStringLiteral("no report server")); });
        return;
    }
    posting = true;
}
