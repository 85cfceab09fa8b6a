#pragma once
// Where the log report page's report goes. The program keeps no mail account:
// the view supplies a channel that sends the report through the user's own
// mail server when one is configured, otherwise to the maker's report server
// with the user's address as the one to answer.
#include <QString>

#include <functional>

class LogReportChannel
{
  public:
    // Outcome of one report: sent true when it was delivered; detail says what failed.
    using Done = std::function<void(bool sent, const QString &detail)>;

    virtual ~LogReportChannel() = default;
    // True when address may be handed on as the address to answer (a plain
    // "local@domain" address, no spaces, line ends or other header characters).
    virtual bool AcceptsAddress(const QString &address) const = 0;
    // True while a report is on its way: no second one is started meanwhile.
    virtual bool Sending() const = 0;
    // Sends the comments and the log with replyTo (an accepted address); done runs
    // once, later, from the event loop.
    virtual void Send(const QString &replyTo, const QString &comments, const QString &log, Done done) = 0;
};
