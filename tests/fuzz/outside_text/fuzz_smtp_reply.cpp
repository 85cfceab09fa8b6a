// Fuzz target of the mail sender's texts: every line of the input read as a
// line of an SMTP reply, and the input as the body of a report mail, whose
// composed message must keep every line ended by CR LF and never hold a line
// that is a lone "." (which would end the message early).
#include "FuzzEntry.h"
#include "network/MailText.h"

#include <QStringList>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const SmtpReplyLine read = ReadSmtpReplyLine(line);
        if (read.code < 0 || read.code > 999 || (read.continued && read.last) ||
            (read.code == 0 && (read.continued || read.last) && !line.startsWith(QLatin1String("000"))))
            FuzzPropertyFailed("smtp reply", "inconsistent reading of a reply line");
    }
    IsStrictMailAddress(text.left(300));
    const QByteArray message = ComposeMailMessage(QStringLiteral("reports@orvalon3.example"),
                                                  QStringLiteral("user@example.org"), text.left(100), text);
    if (!message.endsWith("\r\n"))
        FuzzPropertyFailed("smtp reply", "message does not end with CR LF");
    const QList<QByteArray> lines = message.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].endsWith('\r') || lines[i].chopped(1).contains('\r'))
            FuzzPropertyFailed("smtp reply", "a line of the message is not ended by CR LF alone");
        if (lines[i] == ".\r")
            FuzzPropertyFailed("smtp reply", "a lone dot line would end the message early");
    }
    return 0;
}
