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
        {"a", "abbr", "acronym", "address", "article", "aside", "b", "bdi", "bdo", "big", "blockquote", "br",
         "caption", "center", "cite", "code", "col", "colgroup", "dd", "del", "details", "dfn", "div", "dl", "dt",
         "em", "figcaption", "figure", "font", "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "i",
         "img", "ins", "kbd", "li", "main", "mark", "nav", "ol", "p", "pre", "q", "rp", "rt", "ruby", "s", "samp",
         "section", "small", "span", "strike", "strong", "sub", "summary", "sup", "table", "tbody", "td", "tfoot",
         "th", "thead", "time", "tr", "tt", "u", "ul", "var", "wbr"});
    return tags;
}

// Elements dropped with their whole content.
const QSet<int> &droppedElements()
{
    static const QSet<int> tags = tagSet(
        {"script", "style", "iframe", "frame", "frameset", "noframes", "object", "embed", "applet", "param",
         "form", "input", "button", "select", "option", "optgroup", "datalist", "textarea", "keygen", "isindex",
         "title", "head", "meta", "link", "base", "noscript", "noembed", "template", "svg", "math", "xmp",
         "plaintext", "canvas", "audio", "video", "source", "track", "dialog", "menu", "menuitem", "marquee",
         "bgsound", "image"});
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
        QStringLiteral("class"),       QStringLiteral("id"),          QStringLiteral("title"),
        QStringLiteral("lang"),        QStringLiteral("dir"),         QStringLiteral("align"),
        QStringLiteral("valign"),      QStringLiteral("width"),       QStringLiteral("height"),
        QStringLiteral("border"),      QStringLiteral("bgcolor"),     QStringLiteral("color"),
        QStringLiteral("face"),        QStringLiteral("size"),        QStringLiteral("alt"),
        QStringLiteral("clear"),       QStringLiteral("cellpadding"), QStringLiteral("cellspacing"),
        QStringLiteral("colspan"),     QStringLiteral("rowspan"),     QStringLiteral("scope"),
        QStringLiteral("headers"),     QStringLiteral("span"),        QStringLiteral("start"),
        QStringLiteral("reversed"),    QStringLiteral("nowrap"),      QStringLiteral("abbr"),
        QStringLiteral("datetime"),    QStringLiteral("summary"),     QStringLiteral("hspace"),
        QStringLiteral("vspace"),      QStringLiteral("name")};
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
    for (const char *word : {"url", "expression", "javascript", "vbscript", "behavior", "binding", "image", "import",
                             "script", "var(", "attr("})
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
    const QString path = QUrl::fromPercentEncoding(a.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0).toUtf8());
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return QString();
    for (const QString &segment : path.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (segment == QLatin1String(".."))
            return QString();
    return a;
}

QString SanitizeRemoteHtml(const QString &html)
{
    const QByteArray utf8 = html.toUtf8();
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
        unsigned int next;  // next child to write
        QString closing;    // end tag written after the children; empty when the tag was dropped
    };
    std::vector<Frame> stack;
    const GumboNode *root = output->root;
    // The fragment's content is the children of the parser's "html" element.
    stack.push_back(Frame{root, 0, QString()});
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector *children = top.node->type == GUMBO_NODE_ELEMENT ? &top.node->v.element.children
                                                                            : nullptr;
        if (!children || top.next >= children->length) {
            out += top.closing;
            stack.pop_back();
            continue;
        }
        const GumboNode *child = static_cast<const GumboNode *>(children->data[top.next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
            out += EscapeText(text(child->v.text.text));
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboElement &e = child->v.element;
            if (e.tag_namespace != GUMBO_NAMESPACE_HTML || droppedElements().contains(int(e.tag)))
                break;
            if (!keptElements().contains(int(e.tag))) {
                stack.push_back(Frame{child, 0, QString()});
                break;
            }
            const QString name = text(gumbo_normalized_tagname(e.tag));
            out += QLatin1Char('<') + name;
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
                out += QLatin1Char(' ') + key + QLatin1String("=\"") + EscapeText(value) + QLatin1Char('"');
            }
            out += QLatin1Char('>');
            if (!voidElements().contains(int(e.tag)))
                stack.push_back(Frame{child, 0, QLatin1String("</") + name + QLatin1Char('>')});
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

} // namespace infopages
