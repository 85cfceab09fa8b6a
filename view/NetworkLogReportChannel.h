#pragma once
// The log report page's channel. When the user has set a mail server of their
// own in the endpoint table ("smtp" in endpoints.ini, with the account's login
// as the keys "smtp_user" and "smtp_password" of its [Keys] group when the
// server asks for one), the report is mailed through it to the maker's report
// address; otherwise it is posted to the report server of the host table
// (endpoint "crash") with the user's address as the address to answer. The
// program itself holds no mail account.
#include "screens/LogReportChannel.h"

#include <QPointer>

#include <memory>

class LogReportSender;
class Smtp;

class NetworkLogReportChannel : public LogReportChannel
{
  public:
    NetworkLogReportChannel();
    ~NetworkLogReportChannel() override;
    bool AcceptsAddress(const QString &address) const override;
    bool Sending() const override;
    void Send(const QString &replyTo, const QString &comments, const QString &log, Done done) override;

  private:
    std::unique_ptr<LogReportSender> sender; // the posting sender, made at the first posted report
    QPointer<Smtp> mail;                     // the mail sender of the report under way, null otherwise
    bool posting = false;                    // a posted report is under way
};
