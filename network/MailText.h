#pragma once
// The texts of a log-report mail: the strict check of a mail address, the
// message as it goes after the SMTP "DATA" command, and the reading of one
// line of the server's replies.
#include <QByteArray>
#include <QString>

// True for a plain address "local@domain" that can be written into a header
// or an SMTP command as it is: at most 254 characters; the local part 1 to 64
// of the characters A-Z a-z 0-9 ! # $ % & ' * + / = ? ^ _ ` { | } ~ - and dots
// (no dot first, last or doubled); the domain two or more labels of A-Z a-z
// 0-9 and "-" (1 to 63 each, no "-" first or last) joined by single dots.
// Spaces, line ends, quotes, brackets, commas and every other byte are refused.
bool IsStrictMailAddress(const QString &address);

// The message text sent after "DATA", without the final ".": the header lines
// "To:", "From:", "Subject:", a UTF-8 plain-text declaration, an empty line,
// then the body. Every line ends in CR LF (a lone CR, a lone LF or CR LF in
// the body all become one CR LF) and every line that begins with "." gets a
// second "." (the server removes it again), so that no body line can end the
// message early. The result ends in CR LF.
QByteArray ComposeMailMessage(const QString &to, const QString &from, const QString &subject,
                              const QString &body);

// One line of an SMTP reply, line end removed, as the sender reads it.
struct SmtpReplyLine {
    int code = 0;           // the three-digit code the line starts with; 0 when it starts with none
    bool continued = false; // "NNN-...": more lines of the same reply follow
    bool last = false;      // "NNN" or "NNN ...": the reply's last line
};
SmtpReplyLine ReadSmtpReplyLine(const QString &line);
