#pragma once
// The log report page's channel: the report is posted to the report server of
// the host table (endpoint "crash") with the user's address as the address to
// answer, never mailed with an account of the program.
#include "screens/LogReportChannel.h"

#include <memory>

class LogReportSender;

class NetworkLogReportChannel : public LogReportChannel
{
  public:
    NetworkLogReportChannel();
    ~NetworkLogReportChannel() override;
    bool AcceptsAddress(const QString &address) const override;
    void Send(const QString &replyTo, const QString &comments, const QString &log) override;

  private:
    std::unique_ptr<LogReportSender> sender; // the last report's sender, made at the first report
};
