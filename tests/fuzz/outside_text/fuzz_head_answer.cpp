// Fuzz target of the reader of the mirror's answer heads: the input is cut at
// every blank line ("\r\n\r\n") and each piece read as one answer head. A head
// that is read must have an "HTTP/1." status line whose second word is the
// three-digit status, and a "Connection" header naming "close" must close.
#include "FuzzEntry.h"
#include "network/HeadAnswer.h"

#include <QList>

#include <algorithm>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype start = 0;
    while (start <= input.size()) {
        qsizetype end = input.indexOf("\r\n\r\n", start);
        if (end < 0)
            end = input.size();
        const QByteArray head = input.mid(start, end - start);
        HeadAnswer answer;
        if (ParseHeadAnswer(head, answer)) {
            const QList<QByteArray> lines = head.split('\n');
            const QByteArray statusLine = lines.value(0).trimmed();
            const QByteArray code = statusLine.split(' ').value(1);
            if (!statusLine.startsWith("HTTP/1."))
                FuzzPropertyFailed("head answer", "read an answer without an HTTP/1.x status line");
            if (answer.status < 0 || answer.status > 999 ||
                code != QByteArray::number(answer.status).rightJustified(3, '0'))
                FuzzPropertyFailed("head answer", "the status is not the three digits of the status line");
            const bool closing = std::any_of(lines.begin() + 1, lines.end(), [](const QByteArray &line) {
                const QByteArray lower = line.trimmed().toLower();
                return lower.startsWith("connection:") && lower.mid(11).contains("close");
            });
            if (closing && answer.keepAlive)
                FuzzPropertyFailed("head answer", "a connection the server closes is kept");
        }
        start = end + 4;
    }
    return 0;
}
