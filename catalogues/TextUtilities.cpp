/*
 * Turns catalogue and definition-file text into values, finds pieces of text by tag, marker or
 * name, and filters damaged INI text. The angle readers share one field splitter and one rule: a
 * field that is not a number counts as 0, and the sign is taken from the text of the first field.
 * The INI readers apply their default only to a missing key, while a present but unreadable number
 * gives 0. The salvage step checks raw lines against the written form of names and values and
 * keeps only those that pass, recording a problem for each line it drops.
 */
#include "catalogues/TextUtilities.h"

#include "astro/DefObjetSup.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace
{

// A field of a sexagesimal text: decimal number with a point, blanks around
// ignored, anything else 0.
double fieldValue(const QString &field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// Splits at the first separator: first field before it, the rest after it
// (empty rest when there is no separator).
void splitFirst(const QString &text, QChar separator, QString &first, QString &rest)
{
    // Only the first separator counts, so "a:b:c" gives "a" and "b:c". The output first is written
    // before text is read again, so the two must not be the same string.
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        first = text;
        rest.clear();
        return;
    }
    first = text.left(at);
    rest = text.mid(at + 1);
}

// Cuts twice, so everything after the second separator is the third field; in "1:2:3:4" that is
// "3:4", which is not a number and counts as 0.
double threeFields(const QString &text, QChar separator)
{
    QString a, rest, b, c;
    splitFirst(text, separator, a, rest);
    splitFirst(rest, separator, b, c);
    const double degrees = fieldValue(a), minutes = fieldValue(b), seconds = fieldValue(c);
    // The sign is read from the text because a parsed -0 does not compare below 0. "-0 30 0" thus
    // gives -0.5, and "12 30 36" gives 12 + 0.5 + 0.01 = 12.51.
    if (a.trimmed().startsWith(QLatin1Char('-')))
        return degrees - minutes / 60.0 - seconds / 3600.0;
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Copies one line (up to its line feed, at most 69 characters) starting at
// from into buffer; returns the position after the line feed, or -1 when the
// text ends before it.
int copyLine(const char *text, int length, int from, char *line)
{
    const void *end = std::memchr(text + from, '\n', static_cast<std::size_t>(length - from));
    if (end == nullptr)
        return -1;
    const int lineEnd = static_cast<int>(static_cast<const char *>(end) - text);
    // At most 69 characters leave room for the terminator in a 70-byte buffer; the rest of a
    // longer line is skipped, since the position returned is taken from the real line end.
    const int kept = std::min(lineEnd - from, 69);
    std::memcpy(line, text + from, static_cast<std::size_t>(kept));
    line[kept] = '\0';
    return lineEnd + 1;
}

int afterLine(const char *text, int length, int from)
{
    const void *end = std::memchr(text + from, '\n', static_cast<std::size_t>(length - from));
    return end == nullptr ? -1 : static_cast<int>(static_cast<const char *>(end) - text) + 1;
}

} // namespace

QString ByteToHex(unsigned value)
{
    // The width is a minimum: 10 gives "0A" and 300 gives "12C".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

double SexagesimalToDouble(const QString &text)
{
    // A leading space would otherwise be the first separator, leaving the degrees field empty and
    // moving each number one field down.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return threeFields(text.mid(begin, end - begin), QLatin1Char(' '));
}

double ColonSexagesimalToDouble(const QString &text)
{
    return threeFields(text, QLatin1Char(':'));
}

double DegreesMinutesToDouble(const QString &text)
{
    QString a, b;
    splitFirst(text, QLatin1Char(' '), a, b);
    const double degrees = fieldValue(a), minutes = fieldValue(b);
    if (a.trimmed().startsWith(QLatin1Char('-')))
        return degrees - minutes / 60.0;
    return degrees + minutes / 60.0;
}

QString SimplifySpaces(const QString &text)
{
    QString result = text;
    // Line ends and tabs become spaces first, so that a mixed run such as CR, LF, tab also
    // collapses.
    for (QChar &c : result)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    // One pass only halves a run, so it repeats until no pair is left: four spaces become two,
    // then one.
    while (result.contains(QLatin1String("  ")))
        result.replace(QLatin1String("  "), QLatin1String(" "));
    return result.trimmed();
}

QString ExtractTagContent(const QString &document, const QString &tag)
{
    const QString opening = QLatin1Char('<') + tag;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = document.indexOf(opening, from);
        if (at < 0)
            return QString();
        const qsizetype next = at + opening.size();
        if (next < document.size()) {
            // The character after the name must end it; otherwise a search for "name" would stop
            // at "<names>". On a mismatch the search resumes one character further on.
            const QChar c = document.at(next);
            if (c != QLatin1Char('>') && c != QLatin1Char(' ') && c != QLatin1Char('\t') &&
                c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QLatin1Char('/')) {
                from = at + 1;
                continue;
            }
        }
        const qsizetype close = document.indexOf(QLatin1Char('>'), at);
        if (close < 0)
            return QString();
        // The first closing tag after the opening one ends the content, so an element nested in
        // another of the same name cuts the outer one short.
        const qsizetype closing = document.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), close);
        if (closing < 0)
            return QString();
        return document.mid(close + 1, closing - close - 1);
    }
}

void CopyLinesAfterSystemMarker(const char *text, int length, bool suppress, DefObjetSup *record)
{
    if (text == nullptr || length <= 0)
        return;
    static const char marker[] = "SYSTEM)";
    const int markerLength = static_cast<int>(sizeof(marker) - 1);
    int at = -1;
    // The bound keeps each comparison inside the text; a text shorter than the marker skips the
    // loop and leaves at at -1.
    for (int i = 0; i + markerLength <= length; ++i)
        if (std::memcmp(text + i, marker, markerLength) == 0) {
            at = i;
            break;
        }
    if (at <= 0)
        return;
    // The first call moves past the rest of the marker's line, the second past the line below it.
    // A result of -1 means the text ended first and must not be used as an offset.
    int position = afterLine(text, length, at);
    if (position >= 0)
        position = afterLine(text, length, position);
    if (position < 0)
        return;
    // Both lines go to local buffers first, so a text that ends within the second one leaves the
    // record untouched.
    char first[70], second[70];
    position = copyLine(text, length, position, first);
    if (position < 0 || copyLine(text, length, position, second) < 0)
        return;
    if (record == nullptr || suppress)
        return;
    // The buffers belong to the record's list and are released with its other resources.
    if (record->tleLine1 == nullptr)
        record->tleLine1 = new char[70];
    if (record->tleLine2 == nullptr)
        record->tleLine2 = new char[70];
    // All 70 bytes are written, so buffers the record already has must be at least that large.
    std::memcpy(record->tleLine1, first, sizeof(first));
    std::memcpy(record->tleLine2, second, sizeof(second));
}

qsizetype FindNameLine(const QByteArray &text, const QByteArray &name)
{
    // A blank name would otherwise match the first blank line.
    if (name.trimmed().isEmpty())
        return -1;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        // The last line may lack a line feed; it then ends with the text, and start passes the
        // size, which ends the loop.
        if (end < 0)
            end = text.size();
        // trimmed() drops blanks, tabs and the carriage return of a CR LF line end.
        if (QByteArrayView(text).sliced(start, end - start).trimmed() == QByteArrayView(name).trimmed())
            return start;
        start = end + 1;
    }
    return -1;
}

QStringList DefinitionFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The match may be anywhere in the name, so "a.def.bak" is kept too.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return !name.contains(QLatin1String(".def")); }),
                names.end());
    return names;
}

namespace inivalues
{

QString text(const QSettings &settings, const QString &key, const QString &defaultValue)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultValue;
    // QVariant::toString() gives an empty text for a list of several items, so the list is joined
    // here: "a,b" comes back as "a, b".
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

namespace
{
// The value of key, its trimmed text read by parse (a QString conversion with an ok flag); defaultValue
// when the key is missing, 0 when the text is not a number.
template <class T, class Parse>
T parsedValue(const QSettings &settings, const QString &key, T defaultValue, Parse parse)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    // Unlike text(), this does not join lists: an unquoted "1,5" is split by QSettings, its
    // toString() is empty and the result is 0.
    const T result = parse(value.toString().trimmed(), &ok);
    return ok ? result : T(0);
}
} // namespace

double number(const QSettings &settings, const QString &key, double defaultValue)
{
    return parsedValue(settings, key, defaultValue,
                       [](const QString &t, bool *ok) { return t.toDouble(ok); });
}

int integer(const QSettings &settings, const QString &key, int defaultValue)
{
    // toInt accepts whole numbers in the int range only, so "3.5" or an overflowing value gives 0.
    return parsedValue(settings, key, defaultValue, [](const QString &t, bool *ok) { return t.toInt(ok); });
}

bool boolean(const QSettings &settings, const QString &key, bool defaultValue)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultValue;
    // Read through text(), so a value split at its commas counts as its joined text. Any word not
    // listed below is true, "no" and "0.0" included.
    const QString word = text(settings, key).trimmed();
    return !(word.isEmpty() || word == QLatin1String("0") ||
             word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QByteArray unescapeSpacesInNames(const QByteArray &iniText)
{
    QList<QByteArray> lines = iniText.split('\n');
    for (QByteArray &line : lines) {
        if (!line.contains("%20"))
            continue;
        if (line.trimmed().startsWith('[')) {
            line.replace("%20", " ");
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        // Only the part before the first "=" changes: "My%20Key=a%20b" becomes "My Key=a%20b".
        line = line.left(equals).replace("%20", " ") + line.mid(equals);
    }
    return lines.join('\n');
}

namespace
{

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A group or key name as QSettings writes it: letters, digits, "_", "-", ".", "\\" (for "/"),
// spaces (after the "%20" pass) and escapes "%XX" or "%UXXXX"; not empty.
bool isWrittenName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-' || c == '.' || c == '\\' || c == ' ')
            continue;
        if (c != '%')
            return false;
        // "%U" announces four digits, as in "%U00E9", and a bare "%" two, as in "%E9".
        const qsizetype digits = i + 1 < name.size() && name[i + 1] == 'U' ? 4 : 2;
        const qsizetype first = digits == 4 ? i + 2 : i + 1;
        // An escape cut off by the end of the name is refused before its digits are read.
        if (first + digits > name.size())
            return false;
        for (qsizetype d = first; d < first + digits; ++d)
            if (!isHexDigit(name[d]))
                return false;
        // Stops on the last digit, as the loop's own increment then moves past the escape.
        i = first + digits - 1;
    }
    return true;
}

// A value as QSettings writes it: UTF-8 text without control characters (it escapes them), its
// quotes closed and no "\\" escape left open at its end (QSettings would read on into the next lines).
bool isWrittenValue(QByteArrayView value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return false;
        if (c == '\\') {
            // Skips the escaped character, so that an escaped quote does not open or close a
            // quoted part.
            if (++i == value.size())
                return false;
        } else if (c == '"') {
            quoted = !quoted;
        }
    }
    if (quoted)
        return false;
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a later
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoded for the decoder's error flag alone: the bytes must be UTF-8.
    [[maybe_unused]] const QString decoded = decoder.decode(value);
    return !decoder.hasError();
}

} // namespace

SalvagedIni salvage(const QByteArray &iniText)
{
    SalvagedIni result;
    QList<QByteArray> lines = iniText.split('\n');
    // The text after the last end of line: empty for a whole file, a cut line otherwise.
    const QByteArray last = lines.takeLast();
    // Put back so that the cut line still gets its number and a problem entry in the loop.
    if (!last.isEmpty())
        lines.append(last);
    // Starts true because keys may stand before any group header.
    bool groupSound = true;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        // The carriage return is dropped here, so kept lines end in a line feed alone.
        if (line.endsWith('\r'))
            line.chop(1);
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (n == lines.size() - 1 && !last.isEmpty()) {
            result.problems << where + QStringLiteral("cut short (no end of line)");
            break;
        }
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            result.text += '\n';
            continue;
        }
        if (trimmed.startsWith(';')) {
            // A control character would end the comment early for QSettings (a carriage return
            // starts a line of its own).
            if (std::any_of(line.cbegin(), line.cend(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
                result.problems << where + QStringLiteral("a comment with control characters");
            else
                result.text += line + '\n';
            continue;
        }
        if (trimmed.startsWith('[')) {
            // The test for "]" comes first, so a lone "[" never reaches the slice, whose length
            // would be negative. "[]" gives an empty name and is refused.
            groupSound =
                trimmed.endsWith(']') && isWrittenName(QByteArrayView(trimmed).sliced(1, trimmed.size() - 2));
            if (groupSound)
                result.text += trimmed + '\n';
            else
                result.problems << where + QStringLiteral("a damaged group header");
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Its header was left out, so a key kept here would fall into the previous sound group.
        // The state lasts until the next header, and only the first reason that applies is
        // recorded for a line.
        if (!groupSound) {
            result.problems << where + QStringLiteral("under a damaged group header");
        } else if (equals < 0) {
            result.problems << where + QStringLiteral("no \"=\"");
        } else if (!isWrittenName(QByteArrayView(line).first(equals).trimmed())) {
            result.problems << where + QStringLiteral("a key name with characters a key never holds");
        } else if (!isWrittenValue(QByteArrayView(line).sliced(equals + 1))) {
            result.problems << where + QStringLiteral("a value that is not text");
        } else {
            // The line is kept untrimmed, so blanks around the name and value stay as they were;
            // an empty value, as in "a=", passes too.
            result.text += line + '\n';
            ++result.keys;
        }
    }
    return result;
}

} // namespace inivalues
