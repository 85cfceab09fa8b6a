#pragma once
// Where the log report page's report goes. The program keeps no mail account:
// the view supplies a channel that posts the report to the maker's report
// server with the user's address as the one to answer.
#include <QString>

class LogReportChannel
{
  public:
    virtual ~LogReportChannel() = default;
    // True when address may be handed on as the address to answer (a plain
    // "local@domain" address, no spaces, line ends or other header characters).
    virtual bool AcceptsAddress(const QString &address) const = 0;
    // Sends the comments and the log with replyTo (an accepted address).
    virtual void Send(const QString &replyTo, const QString &comments, const QString &log) = 0;
};
