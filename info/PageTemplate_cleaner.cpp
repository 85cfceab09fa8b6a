// The cleaner of downloaded HTML (SanitizeRemoteHtml, see PageTemplate.h).
//
// The text is parsed by an HTML5 parser (gumbo) as the content of a "div", exactly as a web
// engine would read it, and the resulting tree is written out again from an allow-list:
// - elements of text and layout keep their tag; the elements that run script, load other
//   documents, submit or navigate (script, style, iframe, object, form, meta, base, svg, math,
//   template, ...) go with everything inside them; any other element is dropped and its content
//   kept;
// - an attribute is kept only when it is on the list, so that every event attribute, however it
//   is written, goes; "href" is kept on "a" and "src" on "img" only, when the address (entities
//   already decoded by the parser, blanks and control characters removed as a browser removes
//   them) is an http or https address with a host, a fragment, or a relative address that stays
//   inside the page's folder; a protocol-relative address is given the https scheme;
// - "style" attributes are kept only without anything that loads or computes (url, expression,
//   escapes, comments);
// - every text and attribute value is escaped again, comments are dropped.
// Nothing of the input is copied through as it was written: what comes out is what the parser
// understood, so a fragment that only becomes a tag once something around it is removed never
// becomes one.
#include "info/PageTemplate.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <vector>

namespace infopages
{

namespace
{

QSet<int> tagSet(std::initializer_list<const char *> names)
{
    QSet<int> tags;
    for (const char *name : names) {
        const GumboTag tag = gumbo_tag_enum(name);
        if (tag != GUMBO_TAG_UNKNOWN)
            tags.insert(int(tag));
    }
    return tags;
}

// Elements written out with their tag.
const QSet<int> &keptElements()
{
    static const QSet<int> tags = tagSet(
        {"a",      "abbr",       "acronym", "address", "article", "aside",  "b",    "bdi",     "bdo",
         "big",    "blockquote", "br",      "caption", "center",  "cite",   "code", "col",     "colgroup",
         "dd",     "del",        "details", "dfn",     "div",     "dl",     "dt",   "em",      "figcaption",
         "figure", "font",       "footer",  "h1",      "h2",      "h3",     "h4",   "h5",      "h6",
         "header", "hr",         "i",       "img",     "ins",     "kbd",    "li",   "main",    "mark",
         "nav",    "ol",         "p",       "pre",     "q",       "rp",     "rt",   "ruby",    "s",
         "samp",   "section",    "small",   "span",    "strike",  "strong", "sub",  "summary", "sup",
         "table",  "tbody",      "td",      "tfoot",   "th",      "thead",  "time", "tr",      "tt",
         "u",      "ul",         "var",     "wbr"});
    return tags;
}

// Elements dropped with their whole content.
const QSet<int> &droppedElements()
{
    static const QSet<int> tags =
        tagSet({"script",   "style",    "iframe",  "frame",    "frameset", "noframes", "object", "embed",
                "applet",   "param",    "form",    "input",    "button",   "select",   "option", "optgroup",
                "datalist", "textarea", "keygen",  "isindex",  "title",    "head",     "meta",   "link",
                "base",     "noscript", "noembed", "template", "svg",      "math",     "xmp",    "plaintext",
                "canvas",   "audio",    "video",   "source",   "track",    "dialog",   "menu",   "menuitem",
                "marquee",  "bgsound",  "image"});
    return tags;
}

// Elements without content or end tag.
const QSet<int> &voidElements()
{
    static const QSet<int> tags = tagSet({"br", "hr", "img", "wbr", "col"});
    return tags;
}

// Attributes kept on any kept element (values are escaped; none of them holds an address).
const QSet<QString> &keptAttributes()
{
    static const QSet<QString> names = {
        QStringLiteral("class"),    QStringLiteral("id"),          QStringLiteral("title"),
        QStringLiteral("lang"),     QStringLiteral("dir"),         QStringLiteral("align"),
        QStringLiteral("valign"),   QStringLiteral("width"),       QStringLiteral("height"),
        QStringLiteral("border"),   QStringLiteral("bgcolor"),     QStringLiteral("color"),
        QStringLiteral("face"),     QStringLiteral("size"),        QStringLiteral("alt"),
        QStringLiteral("clear"),    QStringLiteral("cellpadding"), QStringLiteral("cellspacing"),
        QStringLiteral("colspan"),  QStringLiteral("rowspan"),     QStringLiteral("scope"),
        QStringLiteral("headers"),  QStringLiteral("span"),        QStringLiteral("start"),
        QStringLiteral("reversed"), QStringLiteral("nowrap"),      QStringLiteral("abbr"),
        QStringLiteral("datetime"), QStringLiteral("summary"),     QStringLiteral("hspace"),
        QStringLiteral("vspace"),   QStringLiteral("name")};
    return names;
}

// A style declaration that neither loads anything nor computes anything; lower-cased text
// without the escapes and comments of CSS (which could hide a word from this test).
bool isPlainStyle(const QString &value)
{
    const QString v = value.toLower();
    if (v.contains(QLatin1Char('\\')) || v.contains(QLatin1String("/*")) || v.contains(QLatin1Char('<')) ||
        v.contains(QLatin1Char('>')) || v.contains(QLatin1Char('@')) || v.contains(QLatin1Char('&')))
        return false;
    for (const char *word : {"url", "expression", "javascript", "vbscript", "behavior", "binding", "image",
                             "import", "script", "var(", "attr("})
        if (v.contains(QLatin1String(word)))
            return false;
    return true;
}

} // namespace

QString CleanAddress(const QString &address)
{
    // What a browser ignores in an address: blanks and control characters (removed everywhere,
    // which is stricter than a browser and so never lets one hide a scheme).
    QString a;
    a.reserve(address.size());
    for (const QChar c : address)
        if (c.unicode() > 0x20 && c.unicode() != 0x7f && !c.isSpace() && c.category() != QChar::Other_Format)
            a += c;
    if (a.isEmpty())
        return QString();
    if (a.startsWith(QLatin1String("//")) || a.startsWith(QLatin1String("\\\\")) ||
        a.startsWith(QLatin1String("/\\")) || a.startsWith(QLatin1String("\\/")))
        a = QStringLiteral("https://") + a.mid(2);
    // A colon before the first slash, question mark or number sign names a scheme.
    qsizetype colon = -1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar c = a[i];
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            break;
        if (c == QLatin1Char(':')) {
            colon = i;
            break;
        }
    }
    if (colon >= 0) {
        const QString scheme = a.left(colon).toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return QString();
        const QUrl url(a, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty() || a.contains(QLatin1Char('\\')))
            return QString();
        return a;
    }
    if (a.startsWith(QLatin1Char('#')))
        return a;
    // A relative address stays in the page's folder: no root, no climbing (also when the dots
    // are percent-encoded, as a browser decodes them).
    const QString path =
        QUrl::fromPercentEncoding(a.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0).toUtf8());
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return QString();
    for (const QString &segment : path.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (segment == QLatin1String(".."))
            return QString();
    return a;
}

namespace
{

// Tags of the HTML5 parser, for the bounding pass below.
using TagSet = std::array<bool, GUMBO_TAG_LAST + 1>;

TagSet makeTagSet(std::initializer_list<const char *> names)
{
    TagSet set{};
    for (const char *name : names)
        set[gumbo_tag_enum(name)] = true;
    set[GUMBO_TAG_UNKNOWN] = false;
    return set;
}

// Elements without content: their start tag opens nothing.
const TagSet &voidTags()
{
    static const TagSet set =
        makeTagSet({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image",
                    "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
    return set;
}

// Elements whose content is text up to their end tag.
const TagSet &rawTextTags()
{
    static const TagSet set =
        makeTagSet({"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"});
    return set;
}

// Formatting elements: the parser opens them again after a block that closed them.
const TagSet &formattingTags()
{
    static const TagSet set = makeTagSet(
        {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
    return set;
}

// Elements of text inside a line (formatting ones included): an end tag of another such element
// closes them.
const TagSet &phrasingTags()
{
    static const TagSet set =
        makeTagSet({"a",      "b",      "big", "code",  "em",   "font",   "i",      "nobr", "s",    "small",
                    "strike", "strong", "tt",  "u",     "abbr", "bdi",    "bdo",    "cite", "data", "del",
                    "dfn",    "ins",    "kbd", "label", "mark", "output", "q",      "rp",   "rt",   "ruby",
                    "samp",   "span",   "sub", "sup",   "time", "var",    "acronym"});
    return set;
}

// Elements that stop the search of an end tag for an open element.
const TagSet &scopeBoundaryTags()
{
    static const TagSet set = makeTagSet({"applet", "caption", "html", "table", "td", "th", "marquee",
                                          "object", "template", "button", "svg", "math"});
    return set;
}

// Start tags that close an open paragraph.
const TagSet &paragraphClosingTags()
{
    static const TagSet set = makeTagSet(
        {"address", "article",  "aside",      "blockquote", "center",  "details", "dialog", "dir",  "div",
         "dl",      "fieldset", "figcaption", "figure",     "footer",  "header",  "hgroup", "main", "menu",
         "nav",     "ol",       "p",          "section",    "summary", "ul",      "h1",     "h2",   "h3",
         "h4",      "h5",       "h6",         "pre",        "listing", "li",      "dd",     "dt"});
    return set;
}

// Elements of a table's structure, and the elements whose end makes the parser forget the
// formatting elements opened inside them.
const TagSet &tableStructureTags()
{
    static const TagSet set = makeTagSet({"td", "th", "tr", "tbody", "thead", "tfoot", "table", "caption"});
    return set;
}
const TagSet &formattingMarkerTags()
{
    static const TagSet set = makeTagSet({"td", "th", "caption", "marquee", "object", "applet", "template"});
    return set;
}

bool isHeading(GumboTag tag)
{
    return tag == GUMBO_TAG_H1 || tag == GUMBO_TAG_H2 || tag == GUMBO_TAG_H3 || tag == GUMBO_TAG_H4 ||
           tag == GUMBO_TAG_H5 || tag == GUMBO_TAG_H6;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isTagSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

// The stack of elements the bound follows, with its counts by tag and of open formatting elements.
struct BoundedStack {
    struct Open {
        GumboTag tag;
        QString name;         // the name of an element the parser does not know
        int formattingAtOpen; // open formatting elements when it opened
    };
    std::vector<Open> open;
    std::array<int, GUMBO_TAG_LAST + 1> openCount{}; // open elements by tag
    int formatting = 0;

    bool foreign() const { return openCount[GUMBO_TAG_SVG] + openCount[GUMBO_TAG_MATH] > 0; }
    void popTo(qsizetype index)
    {
        while (qsizetype(open.size()) > index) {
            const Open &top = open.back();
            if (formattingMarkerTags()[top.tag])
                formatting = top.formattingAtOpen; // the tree builder forgets those opened inside
            else if (formattingTags()[top.tag])
                formatting = qMax(0, formatting - 1);
            --openCount[top.tag];
            open.pop_back();
        }
    }
    // Index of the nearest open element for which matches holds, searched from the top while allowed
    // holds for the elements passed; -1 when none.
    template <class Matches, class Allowed> qsizetype nearest(Matches matches, Allowed allowed) const
    {
        for (qsizetype k = qsizetype(open.size()) - 1; k >= 0; --k) {
            if (matches(open[std::size_t(k)]))
                return k;
            if (!allowed(open[std::size_t(k)]))
                return -1;
        }
        return -1;
    }
    static auto is(std::initializer_list<GumboTag> tags)
    {
        return [tags](const Open &o) { return std::find(tags.begin(), tags.end(), o.tag) != tags.end(); };
    }
    static bool inTable(const Open &o)
    {
        return o.tag != GUMBO_TAG_TABLE && o.tag != GUMBO_TAG_TEMPLATE && o.tag != GUMBO_TAG_HTML;
    }
    static bool phrasing(const Open &o) { return phrasingTags()[o.tag]; }
    static bool inScope(const Open &o) { return !scopeBoundaryTags()[o.tag]; }

    // The element an end tag closes, and those above it, where the tree builder surely closes them.
    void closeByEndTag(GumboTag tag, const QString &name)
    {
        const auto same = [&](const Open &o) { return o.tag == tag && o.name == name; };
        qsizetype k = -1;
        if (openCount[tag] == 0) {
            // nothing of that name is open
        } else if (foreign()) {
            // Inside svg or math only the innermost element is closed by its end tag here.
            if (same(open.back()))
                k = qsizetype(open.size()) - 1;
        } else if (phrasingTags()[tag] || tag == GUMBO_TAG_UNKNOWN) {
            // Closed where only text elements stand above it; across a block the tree builder ignores
            // the tag or moves elements rather than closing them.
            k = nearest(same, phrasing);
        } else if (tableStructureTags()[tag]) {
            k = nearest(same, inTable);
        } else {
            k = nearest(same, inScope);
            if (k >= 0 && tag == GUMBO_TAG_LI)
                for (std::size_t j = std::size_t(k) + 1; j < open.size(); ++j)
                    if (open[j].tag == GUMBO_TAG_UL || open[j].tag == GUMBO_TAG_OL)
                        k = -1;
        }
        if (k >= 0)
            popTo(k);
    }
    // Closes the tree builder surely makes before opening an element of tag.
    void closeBeforeStart(GumboTag tag)
    {
        if (paragraphClosingTags()[tag] && openCount[GUMBO_TAG_P] > 0) {
            const qsizetype p = nearest(is({GUMBO_TAG_P}), inScope);
            if (p >= 0)
                popTo(p);
        }
        const auto passable = [](const Open &o) {
            return phrasingTags()[o.tag] || o.tag == GUMBO_TAG_ADDRESS || o.tag == GUMBO_TAG_DIV ||
                   o.tag == GUMBO_TAG_P;
        };
        qsizetype k = -1;
        if (tag == GUMBO_TAG_LI && openCount[GUMBO_TAG_LI] > 0)
            k = nearest(is({GUMBO_TAG_LI}), passable);
        else if ((tag == GUMBO_TAG_DD || tag == GUMBO_TAG_DT) &&
                 openCount[GUMBO_TAG_DD] + openCount[GUMBO_TAG_DT] > 0)
            k = nearest(is({GUMBO_TAG_DD, GUMBO_TAG_DT}), passable);
        else if ((tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) &&
                 openCount[GUMBO_TAG_TD] + openCount[GUMBO_TAG_TH] > 0)
            k = nearest(is({GUMBO_TAG_TD, GUMBO_TAG_TH}), inTable);
        else if (tag == GUMBO_TAG_TR && openCount[GUMBO_TAG_TR] > 0)
            k = nearest(is({GUMBO_TAG_TR}), inTable);
        else if ((tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TFOOT) &&
                 openCount[GUMBO_TAG_TBODY] + openCount[GUMBO_TAG_THEAD] + openCount[GUMBO_TAG_TFOOT] > 0)
            k = nearest(is({GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT}), inTable);
        else if (isHeading(tag) && !open.empty() && isHeading(open.back().tag))
            k = qsizetype(open.size()) - 1;
        if (k >= 0)
            popTo(k);
    }
};

// The end of a tag's attributes from i (just after its name): the index after its ">", or n.
qsizetype boundedTagEnd(QStringView in, qsizetype i)
{
    const qsizetype n = in.size();
    while (i < n) {
        while (i < n && (isTagSpace(in[i]) || in[i] == QLatin1Char('/')))
            ++i;
        if (i >= n)
            return n;
        if (in[i] == QLatin1Char('>'))
            return i + 1;
        ++i; // first character of an attribute name ("=" included)
        while (i < n && !isTagSpace(in[i]) && in[i] != QLatin1Char('/') && in[i] != QLatin1Char('>') &&
               in[i] != QLatin1Char('='))
            ++i;
        while (i < n && isTagSpace(in[i]))
            ++i;
        if (i < n && in[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && isTagSpace(in[i]))
                ++i;
            if (i < n && (in[i] == QLatin1Char('"') || in[i] == QLatin1Char('\''))) {
                const qsizetype close = in.indexOf(in[i], i + 1);
                if (close < 0)
                    return n;
                i = close + 1;
            } else {
                while (i < n && !isTagSpace(in[i]) && in[i] != QLatin1Char('>'))
                    ++i;
            }
        }
    }
    return n;
}

// The index after a comment, a "<!" or "<?" declaration or a bogus end tag starting at i (just after
// its "<"); -1 when the text ends inside it.
qsizetype boundedDeclarationEnd(QStringView in, qsizetype i)
{
    if (in.mid(i).startsWith(QLatin1String("!--"))) {
        // A comment ends at "-->" or "--!>" ("<!-->" and "<!--->" are whole comments).
        const qsizetype j = i + 3;
        if (in.mid(j).startsWith(QLatin1Char('>')))
            return j + 1;
        if (in.mid(j).startsWith(QLatin1String("->")))
            return j + 2;
        const qsizetype a = in.indexOf(QLatin1String("-->"), j);
        const qsizetype b = in.indexOf(QLatin1String("--!>"), j);
        if (a < 0 && b < 0)
            return -1;
        return (b < 0 || (a >= 0 && a < b)) ? a + 3 : b + 4;
    }
    const qsizetype gt = in.indexOf(QLatin1Char('>'), i);
    if (gt < 0)
        return -1;
    return gt + 1;
}

// The input cut to the length the cleaner reads, with the start tags removed that would open an
// element deeper than MaxCleanedDepth, or a formatting element beyond MaxOpenFormatting open ones.
//
// The HTML5 tree builder looks through its stack of open elements at nearly every tag, so that its
// time grows with the length times the nesting depth: bounding the depth makes it linear. The
// depth is followed by a tokenizer of tags, comments and raw text, and a stack that closes an
// element only where the tree builder surely closes it too (an end tag over text elements only or
// within a block's scope, a paragraph, list item, heading or cell implied closed), so that it is
// never shallower than the tree builder's stack: its depth plus the formatting elements the tree
// builder may open again (and the table sections it adds) bound the tree builder's.
// Nothing here makes the text safe: the parser and the writer do, whatever this pass lets through.
QString boundedMarkup(const QString &html)
{
    const QStringView in = QStringView(html).left(qMin(html.size(), MaxCleanedLength));
    const qsizetype n = in.size();
    BoundedStack stack;
    QString out;
    qsizetype copied = 0; // in[0, copied) is in out
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = in.indexOf(QLatin1Char('<'), i);
        if (lt < 0 || lt + 1 >= n)
            break;
        i = lt + 1;
        const QChar c = in[i];
        if (c == QLatin1Char('!') || c == QLatin1Char('?') ||
            (c == QLatin1Char('/') && !(i + 1 < n && isAsciiLetter(in[i + 1])))) {
            i = boundedDeclarationEnd(in, i);
            if (i < 0)
                break;
            continue;
        }
        const bool end = c == QLatin1Char('/');
        if (end)
            ++i;
        else if (!isAsciiLetter(c))
            continue;
        qsizetype nameEnd = i;
        while (nameEnd < n && !isTagSpace(in[nameEnd]) && in[nameEnd] != QLatin1Char('/') &&
               in[nameEnd] != QLatin1Char('>'))
            ++nameEnd;
        const QByteArray latin = in.mid(i, nameEnd - i).toString().toLower().toUtf8();
        const GumboTag tag = gumbo_tagn_enum(latin.constData(), unsigned(latin.size()));
        const QString name = tag == GUMBO_TAG_UNKNOWN ? QString::fromUtf8(latin) : QString();
        i = boundedTagEnd(in, nameEnd);
        if (i >= n && in[n - 1] != QLatin1Char('>'))
            break; // a tag cut by the end of the text is no tag
        if (end) {
            stack.closeByEndTag(tag, name);
            continue;
        }
        if (!stack.foreign()) {
            if (rawTextTags()[tag]) {
                // Text up to the first "</name" (the tree builder ends it there or later).
                const qsizetype close =
                    in.indexOf(QLatin1String("</") + QLatin1String(latin), i, Qt::CaseInsensitive);
                if (close < 0)
                    break;
                i = close;
                continue;
            }
            if (tag == GUMBO_TAG_PLAINTEXT)
                break;
            if (voidTags()[tag])
                continue;
            stack.closeBeforeStart(tag);
        }
        const bool formattingElement = !stack.foreign() && formattingTags()[tag];
        if (stack.open.size() >= std::size_t(MaxCleanedDepth) ||
            (formattingElement && stack.formatting >= MaxOpenFormatting)) {
            // Too deep: the start tag goes, what it held stays.
            out += in.mid(copied, lt - copied);
            copied = i;
            continue;
        }
        stack.open.push_back(BoundedStack::Open{tag, name, stack.formatting});
        ++stack.openCount[tag];
        if (formattingElement)
            ++stack.formatting;
    }
    if (copied == 0)
        return n == html.size() ? html : in.toString();
    out += in.mid(copied);
    return out;
}

// A text or attribute value of the parser as it is written, so that it reads back the same: the
// controls and non-characters the parser reports (or replaces) are left out, a carriage return
// becomes the line feed the parser makes of it.
QString readableText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r')
            kept += QLatin1Char('\n');
        else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\f') || (u >= 0x7f && u <= 0x9f) ||
                 (u >= 0xfdd0 && u <= 0xfdef) || u == 0xfffe || u == 0xffff)
            continue;
        else
            kept += c;
    }
    return kept;
}

// The start tag written for the kept element e named name: its kept attributes (links and pictures
// with a cleaned address, plain styles, the attributes of the kept list) with their values escaped,
// then, after the start tags the parser drops a line feed after, that line feed.
QString startTagOf(const GumboElement &e, const QString &name)
{
    const auto text = [](const char *s) { return QString::fromUtf8(s); };
    QString tag = QLatin1Char('<') + name;
    for (unsigned int i = 0; i < e.attributes.length; ++i) {
        const auto *attribute = static_cast<const GumboAttribute *>(e.attributes.data[i]);
        if (attribute->attr_namespace != GUMBO_ATTR_NAMESPACE_NONE)
            continue;
        const QString key = text(attribute->name).toLower();
        QString value = text(attribute->value);
        if ((key == QLatin1String("href") && e.tag == GUMBO_TAG_A) ||
            (key == QLatin1String("src") && e.tag == GUMBO_TAG_IMG)) {
            value = CleanAddress(value);
            if (value.isEmpty())
                continue;
        } else if (key == QLatin1String("style")) {
            if (!isPlainStyle(value))
                continue;
        } else if (!keptAttributes().contains(key)) {
            continue;
        }
        tag += QLatin1Char(' ') + key + QLatin1String("=\"") + EscapeText(readableText(value)) +
               QLatin1Char('"');
    }
    tag += QLatin1Char('>');
    if ((e.tag == GUMBO_TAG_PRE || e.tag == GUMBO_TAG_LISTING) && e.children.length > 0) {
        const auto *first = static_cast<const GumboNode *>(e.children.data[0]);
        if ((first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) &&
            (first->v.text.text[0] == '\n' || first->v.text.text[0] == '\r'))
            tag += QLatin1Char('\n');
    }
    return tag;
}

// One parse and write of text (see the file comment). With textOnly only the text is written.
// When linked is given, a second output is written beside the first, where the text outside
// links goes through linker.
QString cleanOnce(const QString &html, bool textOnly, const TextLinker *linker, QString *linked)
{
    const QByteArray utf8 = boundedMarkup(html).toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.fragment_context = GUMBO_TAG_DIV;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    if (!output)
        return QString();

    const auto text = [](const char *s) { return QString::fromUtf8(s); };
    QString out;
    out.reserve(html.size());
    // Depth-first walk with an explicit stack (deeply nested input cannot exhaust the call stack).
    struct Frame {
        const GumboNode *node;
        unsigned int next; // next child to write
        QString closing;   // end tag written after the children; empty when the tag was dropped
        int depth;         // elements written with their tag around the children
        int formatting;    // formatting elements among them
        bool inLink;       // an "a" is among the node and its parents
    };
    std::vector<Frame> stack;
    // The fragment's content is the children of the parser's "html" element.
    stack.push_back(Frame{output->root, 0, QString(), 0, 0, false});
    const auto write = [&](const QString &s) {
        out += s;
        if (linked)
            *linked += s;
    };
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector *children =
            top.node->type == GUMBO_NODE_ELEMENT ? &top.node->v.element.children : nullptr;
        // Past the output bound no more is written: the open elements are closed.
        if (!children || top.next >= children->length || out.size() >= MaxCleanedOutput) {
            write(top.closing);
            stack.pop_back();
            continue;
        }
        const Frame parent = top;
        const GumboNode *child = static_cast<const GumboNode *>(children->data[top.next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE: {
            const QString readable = readableText(text(child->v.text.text));
            const QString escaped = EscapeText(readable);
            out += escaped;
            if (linked)
                *linked += parent.inLink || !*linker ? escaped : (*linker)(readable);
            break;
        }
        case GUMBO_NODE_ELEMENT: {
            const GumboElement &e = child->v.element;
            if (e.tag_namespace != GUMBO_NAMESPACE_HTML || droppedElements().contains(int(e.tag)))
                break;
            const bool isLink = parent.inLink || e.tag == GUMBO_TAG_A;
            const bool formattingElement = formattingTags()[e.tag];
            if (textOnly || !keptElements().contains(int(e.tag)) || parent.depth >= MaxCleanedDepth ||
                (formattingElement && parent.formatting >= MaxOpenFormatting)) {
                stack.push_back(Frame{child, 0, QString(), parent.depth, parent.formatting, isLink});
                break;
            }
            const QString name = text(gumbo_normalized_tagname(e.tag));
            write(startTagOf(e, name));
            if (!voidElements().contains(int(e.tag)))
                stack.push_back(Frame{child, 0, QLatin1String("</") + name + QLatin1Char('>'),
                                      parent.depth + 1, parent.formatting + (formattingElement ? 1 : 0),
                                      isLink});
            break;
        }
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_COMMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        }
    }
    gumbo_destroy_output(&options, output);
    return out;
}

} // namespace

QString SanitizeRemoteHtml(const QString &html, const TextLinker &linker)
{
    // What is written is read back the same way: the output is cleaned again, and a text the parser
    // would read as another tree (misnested markup that the writer's tree does not survive) is
    // cleaned once more; one that still changes is kept as its text alone.
    QString current = cleanOnce(html, false, nullptr, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        QString linked;
        const QString again = cleanOnce(current, false, &linker, linker ? &linked : nullptr);
        if (again == current)
            return linker ? linked : current;
        current = again;
    }
    current = cleanOnce(current, true, nullptr, nullptr);
    if (!linker)
        return current;
    QString linked;
    cleanOnce(current, false, &linker, &linked);
    return linked;
}

} // namespace infopages
