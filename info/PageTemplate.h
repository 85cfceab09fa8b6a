#pragma once
// The page-template engine of the information pages: the
// template of the interface language, the page cycle (read, fill, save,
// return), the value markers and the BALISE_<NAME>_DEBUT / _FIN sections, and
// the text helpers every builder uses (escaping, safe links, number formats).
//
// Markers are substituted in one pass over the template text: at each place
// the longest known marker word that stands there as a whole word (no
// upper-case letter, digit or underscore on either side) is taken, and the text put in its place
// is never scanned again. So LAT_GEO_DEGRES is never read as LAT_GEO, TEXTE2 as
// TEXTE or NIMAGES as MAG, whatever order the builder sets them in, and a note
// or notice that contains a marker word comes out as written. A marker set
// twice keeps its first value, as a plain replacement would (the word is gone
// from the page after the first one).
//
// A hidden section becomes an HTML comment; a hidden section inside another
// hidden one adds no second comment, and "--" inside a hidden part is broken
// up, so that a comment never ends early.
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class CalculsAstronomiques;
class FileManager;

namespace infopages
{

// The ten language folders of the page templates (languages::LanguageCode of 1..10), English first.
const QStringList &LanguageFolders();
// "/html/<folder>/<page>" under the data directory.
QString TemplatePath(int language, const QString &page);

// The marker words of every template the program fills (value markers and section markers).
const QStringList &KnownMarkers();

// HTML-escaped plain text (&, <, >, ", ').
QString EscapeText(const QString &text);
// True when url is an absolute http or https address with a host.
bool IsWebAddress(const QString &url);
// An "a" element to url showing text (escaped); the escaped text alone when url is not an
// http or https address.
QString SafeLink(const QString &url, const QString &text);
// Plain text (as the parser read it) made HTML, for the text of cleaned HTML outside links; what
// it returns is written as it is, so it escapes the text it keeps.
using TextLinker = std::function<QString(const QString &text)>;

// What the cleaner reads and writes: input characters read (the rest is not read), output
// characters (no more content is written past them), elements nested with their tag, and
// formatting elements (b, i, a, font ...) open at once; a start tag beyond the last two is left out,
// what it holds stays. They keep the parser's time linear in the length.
inline constexpr qsizetype MaxCleanedLength = 2000000;
inline constexpr qsizetype MaxCleanedOutput = 1000000;
inline constexpr int MaxCleanedDepth = 32;
inline constexpr int MaxOpenFormatting = 16;

// Downloaded HTML made safe to show and to open from a local file (PageTemplate_cleaner.cpp): parsed
// as HTML and written out again from an allow-list of elements and attributes; elements that run
// script, load documents or navigate removed with their content, every attribute not on the list
// (event attributes included) removed, addresses kept only when CleanAddress keeps them, text and
// values escaped, comments and control characters removed. Cleaning the result again gives it
// back unchanged. With a linker, the text outside links is written by it (on the parsed text,
// never inside a tag or an attribute); the result is then the cleaned HTML with its text linked.
// Takes time linear in the length; safe to call from any thread.
QString SanitizeRemoteHtml(const QString &html, const TextLinker &linker = TextLinker());
// An address of downloaded HTML (entities already decoded) as a page may use it: an http or https
// address with a host ("//host/..." given the https scheme), a fragment, or a relative address that
// neither starts at a root nor climbs out of its folder ("..", also percent-encoded); blanks and
// control characters removed. Empty when the address is refused.
QString CleanAddress(const QString &address);

// Number formats of the pages.
QString FormatGeneral(double value);             // 6 significant digits, shorter of fixed and exponent
QString FormatFixed(double value, int decimals); // fixed notation

// The values of one page, then the page itself.
class PageFill
{
  public:
    // Value of a marker from plain text (escaped). False when the marker already had a value
    // (the first value stays).
    bool set(const QString &marker, const QString &text);
    // Value of a marker from HTML the program built or sanitised (not escaped).
    bool setHtml(const QString &marker, const QString &html);
    // Section BALISE_<name>_DEBUT ... BALISE_<name>_FIN shown (markers removed) or hidden (the
    // section becomes an HTML comment). False when the section was already decided.
    bool show(const QString &name, bool shown);
    bool hide(const QString &name) { return show(name, false); }
    // True when the marker (or "BALISE_<name>_DEBUT" for a section) has a value.
    bool has(const QString &marker) const { return values.contains(marker); }
    bool decided(const QString &section) const;
    // The template with every marker that has a value replaced, in one pass.
    QString apply(const QString &templateText) const;

  private:
    enum class Kind { Value, OpenHidden, CloseHidden, Shown };
    struct Entry {
        QString text;
        Kind kind = Kind::Value;
    };
    QHash<QString, Entry> values;
};

// The page cycle against the data directory of fm.
// Reads the template of the interface language into text; on failure logs
// "Error: Failed to open the %1 file" (data directory + template path) and returns false.
bool ReadPageTemplate(FileManager &fm, const QString &page, QString &text);
// True when index is an entry of list.
template <typename List> bool InList(const List &list, qint64 index)
{
    return index >= 0 && quint64(index) < quint64(list.size());
}
// The opening of a page of one record: the entry index of list, with the template page read into text
// (ReadPageTemplate); null (no page) when index is outside the list or the template cannot be read.
template <typename List>
const typename List::value_type *OpenRecordPage(FileManager &fm, const List &list, qint64 index,
                                                const QString &page, QString &text)
{
    if (!InList(list, index) || !ReadPageTemplate(fm, page, text))
        return nullptr;
    return &list[std::size_t(index)];
}
// Writes the page to "/html/index.html"; returns the page, or an empty text after logging
// "Error: Failed to save the %1 file" when it cannot be written.
QString SavePage(FileManager &fm, const QString &page);

// Translations: the main view's context and the base object class's.
QString TrView(const char *text);
QString TrObject(const char *text);

// Angles (radians in): right ascension in hours form, other angles in degrees form.
QString FormatRa(const CalculsAstronomiques &c, double radians);
QString FormatDegrees(const CalculsAstronomiques &c, double radians);
// Rise, transit or set time (an angle of the day, brought into 0..2 pi), rounded to the minute.
QString FormatEventTime(const CalculsAstronomiques &c, double dayAngle);

// Address of the folder of the notice pictures: "file:///" + data directory + "/textures/notices".
QString NoticeImagesAddress(const FileManager &fm);
// A notice (downloaded HTML) ready for the page: sanitised, with its NIMAGES words pointing at the
// notice pictures' folder.
QString PrepareNotice(const FileManager &fm, const QString &notice);
// The same with the pictures' folder given (NoticeImagesAddress); safe to call from any thread.
QString PrepareNotice(const QString &notice, const QString &imagesAddress);

} // namespace infopages
