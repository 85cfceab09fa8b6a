#pragma once
// Small stateless conversions between texts and values, and the value
// readers shared by the definition-file loaders (INI files read through
// QSettings). Font types and packed colours live in FontsColors.h.
#include <QSettings>
#include <QString>
#include <QStringList>

struct DefObjetSup;

// Two upper-case hexadecimal digits (more when value > 255), left-padded with "0".
QString ByteToHex(unsigned value);

// "a b c" (single spaces; leading/trailing spaces removed first) -> a + b/60 + c/3600,
// each part subtracted when a carries a minus sign (also "-0"); units of a (degrees or hours).
double SexagesimalToDouble(const QString &text);
// "a:b:c" -> a + b/60 + c/3600, negative form as above; nothing trimmed; units of a.
double ColonSexagesimalToDouble(const QString &text);
// "a b" (first space separates) -> a + b/60, negative form as above; units of a.
double DegreesMinutesToDouble(const QString &text);

// CR, LF and tab become spaces, runs of spaces become one, ends trimmed.
QString SimplifySpaces(const QString &text);
// Content of the first <tag ...>...</tag> element of document (tag matched
// case-sensitively as a whole name); empty text when absent or not closed.
QString ExtractTagContent(const QString &document, const QString &tag);

// Element lines after a "SYSTEM)" marker (at a position above 0) of a zero-terminated
// text of length bytes: the line of the marker and the next one are skipped, the two
// following lines (at most 69 characters each) are copied into the record's two
// 70-byte buffers (created when missing) unless suppress is set or record is null.
// Nothing happens when the text ends before those lines are complete.
void CopyLinesAfterSystemMarker(const char *text, int length, bool suppress, DefObjetSup *record);

// Byte offset of the start of the first line of text that is name as a whole (blanks,
// tabs and a carriage return around it ignored; case-sensitive); -1 when none.
qsizetype FindNameLine(const QByteArray &text, const QByteArray &name);

// Names of the regular, visible files of folder whose name contains ".def" (case-sensitive), by
// name ignoring case; none when the folder is missing.
QStringList DefinitionFiles(const QString &folder);

// --- Values of definition files (QSettings, INI form)
namespace inivalues
{

// Text of key; defaultValue when absent. A value the INI reader split at its
// commas comes back joined with ", ".
QString text(const QSettings &settings, const QString &key, const QString &defaultValue = QString());
// Number of key; defaultValue when absent, 0 when present but not a number.
double number(const QSettings &settings, const QString &key, double defaultValue = 0.0);
// 32-bit integer of key; defaultValue when absent, 0 when present but not an integer.
int integer(const QSettings &settings, const QString &key, int defaultValue = 0);
// Boolean of key: defaultValue when absent; false for "", "0" and "false" (any case), else true.
bool boolean(const QSettings &settings, const QString &key, bool defaultValue = false);

// INI text with "%20" turned back into a space in section headers and key names
// (values are kept as written), so that people can read and edit the file.
QByteArray unescapeSpacesInNames(const QByteArray &iniText);

// The readable part of an INI text in the form QSettings writes.
struct SalvagedIni {
    QByteArray text;      // the sound lines, each ended by "\n", in their order
    QStringList problems; // one description per line left out ("line 12: no \"=\""), in line order
    int keys = 0;         // key lines kept
    bool damaged() const { return !problems.isEmpty(); }
};
// Keeps the lines of iniText that read as QSettings (and the "%20" pass) writes them: group
// headers "[name]", key lines "name=value", blank lines and ";" comments. Left out, each with a
// problem: a line without "=", a group or key name with characters never written in one, a value
// with control characters or bytes that are not UTF-8, the key lines under a damaged group header,
// and a last line without its end of line (a file cut short).
SalvagedIni salvage(const QByteArray &iniText);

} // namespace inivalues
