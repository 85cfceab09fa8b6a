/*
 * Text side of sending a mail over SMTP: it tests an address, builds the message in the form the
 * DATA command takes, and reads one line of a server's reply. The functions keep no state between
 * calls and open no connection.
 */
#include "network/MailText.h"

#include <QList>
#include <QStringList>

namespace
{
bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool isLocalPartCharacter(QChar c)
{
    // The dot is not among the marks, since its place matters: IsStrictMailAddress admits it
    // itself.
    static const QString marks = QStringLiteral("!#$%&'*+/=?^_`{|}~-");
    return isAsciiLetterOrDigit(c) || marks.contains(c);
}

bool isDomainLabel(QStringView label)
{
    // The empty test comes first because front() and back() need a character.
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar c : label)
        if (!isAsciiLetterOrDigit(c) && c != u'-')
            return false;
    return true;
}
} // namespace

bool IsStrictMailAddress(const QString &address)
{
    if (address.isEmpty() || address.size() > 254)
        return false;
    const qsizetype at = address.indexOf(u'@');
    // Covers a missing sign (-1) and an empty local part (0), so local.front() below is valid; a
    // second sign makes the two indexes differ.
    if (at <= 0 || at != address.lastIndexOf(u'@'))
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (local.size() > 64 || local.front() == u'.' || local.back() == u'.' || local.contains(u".."))
        return false;
    for (const QChar c : local)
        if (c != u'.' && !isLocalPartCharacter(c))
            return false;
    // Empty parts are kept: "a@b..c" gives an empty label and is refused, as is "a@localhost" with
    // its single label.
    const auto labels = domain.split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QStringView label : labels)
        if (!isDomainLabel(label))
            return false;
    return true;
}

QByteArray ComposeMailMessage(const QString &to, const QString &from, const QString &subject,
                              const QString &body)
{
    // A header value is one line: a line end in it would start a header of its own.
    const auto oneLine = [](QString value) {
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return value;
    };
    QString text = QStringLiteral("To: ") + oneLine(to) + QLatin1Char('\n') + QStringLiteral("From: ") +
                   oneLine(from) + QLatin1Char('\n') + QStringLiteral("Subject: ") + oneLine(subject) +
                   QLatin1Char('\n') + QStringLiteral("MIME-Version: 1.0\n") +
                   QStringLiteral("Content-Type: text/plain; charset=UTF-8\n") +
                   QStringLiteral("Content-Transfer-Encoding: 8bit\n") + QLatin1Char('\n') + body;
    // Pairs go first; otherwise "\r\n" would become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Drops the empty entry after a final line end. With an empty body the text ends in two line
    // ends, so one empty line remains to close the headers.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray message;
    for (const QString &line : lines) {
        // A line holding a single dot ends the mail in SMTP, so a leading dot is doubled: ".x"
        // goes out as "..x". The closing dot is not added here.
        if (line.startsWith(QLatin1Char('.')))
            message += '.';
        message += line.toUtf8();
        message += "\r\n";
    }
    return message;
}

SmtpReplyLine ReadSmtpReplyLine(const QString &line)
{
    SmtpReplyLine reply;
    bool numeric = line.size() >= 3;
    for (int i = 0; numeric && i < 3; ++i)
        numeric = line.at(i) >= u'0' && line.at(i) <= u'9';
    if (!numeric)
        return reply;
    reply.code = line.left(3).toInt();
    // "250-SIZE" is continued, "250 OK" and a bare "250" are last, and "250x" is neither, though
    // its code is still 250.
    reply.continued = line.size() > 3 && line.at(3) == u'-';
    reply.last = line.size() == 3 || line.at(3) == u' ';
    return reply;
}
