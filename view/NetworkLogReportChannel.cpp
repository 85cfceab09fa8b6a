#include "view/NetworkLogReportChannel.h"

#include "network/LogReport.h"
#include "network/MailText.h"

#include <QDebug>

NetworkLogReportChannel::NetworkLogReportChannel() = default;
NetworkLogReportChannel::~NetworkLogReportChannel() = default;

bool NetworkLogReportChannel::AcceptsAddress(const QString &address) const
{
    return IsStrictMailAddress(address);
}

void NetworkLogReportChannel::Send(const QString &replyTo, const QString &comments, const QString &log)
{
    if (!sender) {
        sender = std::make_unique<LogReportSender>();
        QObject::connect(sender.get(), &LogReportSender::finished, [](bool accepted, const QString &detail) {
            if (accepted)
                qInfo().noquote() << "Log report sent:" << detail;
            else
                qWarning().noquote() << "ERROR: log report not sent:" << detail;
        });
    }
    if (!sender->Send(LogReportEndpoint(), replyTo, comments, log))
        qWarning().noquote()
            << "ERROR: log report not sent (another report is on its way or no report server)";
}
