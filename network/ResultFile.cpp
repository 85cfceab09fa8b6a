/*
 * Builds an INI text from key and value pairs and saves it in one step. Add collects the pairs in
 * order, Text turns them into bytes with QuotedValue escaping each value, and Write puts those
 * bytes on disk.
 */
#include "network/ResultFile.h"

#include <QSaveFile>

namespace
{
bool isHexDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace

void ResultFile::Add(const QString &key, const QString &value)
{
    m_lines.append({key, value});
}

QByteArray ResultFile::QuotedValue(const QString &value)
{
    // The INI reader turns a text that starts with "@" into a special value
    // ("@Invalid()", "@ByteArray(...)") unless the "@" is doubled.
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray out = "\"";
    bool afterHexEscape = false;
    // UCS-4 gives one unit per character, so one outside the 16-bit range is not split into
    // surrogates.
    for (const char32_t c : text.toUcs4()) {
        // A hex digit right after a "\x" escape would be read as part of it.
        if (afterHexEscape && isHexDigit(c)) {
            // The flag stays set, so a whole run of hex digits is escaped: byte 1 followed by "ab"
            // becomes "\x1\x61\x62".
            out += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        afterHexEscape = false;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x" + QByteArray::number(uint(c), 16);
                afterHexEscape = true;
            } else {
                out += QString::fromUcs4(&c, 1).toUtf8();
            }
            break;
        }
    }
    out += '"';
    return out;
}

QByteArray ResultFile::Text(bool fromLocalDatabase) const
{
    QByteArray text = "[RESULT]\r\n";
    for (const auto &[key, value] : m_lines)
        text += key.toUtf8() + '=' + QuotedValue(value) + "\r\n";
    if (fromLocalDatabase)
        text += "From local database\r\n";
    return text;
}

bool ResultFile::Write(const QString &path, bool fromLocalDatabase) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the old file in place.
    file.write(Text(fromLocalDatabase));
    return file.commit();
}
