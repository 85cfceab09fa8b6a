#pragma once
// Independent check of cleaned HTML: the text is parsed again by the HTML5 parser, as a web
// engine would read it, and every element and attribute is looked at. Used by the cleaner's
// tests and by its fuzz target.
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <gumbo.h>

#include <vector>

namespace testsupport
{

// The first thing in html that could run script or leave the page's folder, described; empty
// when there is none. Looks for: a script-capable or document-loading element, an element of
// another namespace (svg, math), an event attribute, an address attribute whose address names
// a scheme other than http or https (blanks and control characters removed first, as a browser
// does), a "style" that loads or computes.
// The text is read as a page would hold it, with more of the page after it: a tag left open at
// its end is closed by what follows.
inline QString UnsafeHtmlFound(const QString &html)
{
    static const char *const forbiddenTags[] = {
        "script",   "style",     "iframe",  "frame",    "frameset", "object", "embed",    "applet",
        "form",     "meta",      "base",    "link",     "svg",      "math",   "template", "noscript",
        "textarea", "input",     "button",  "select",   "audio",    "video",  "source",   "isindex",
        "xmp",      "plaintext", "noembed", "noframes", "param",    "title"};
    static const char *const addressAttributes[] = {
        "href", "src",    "action", "formaction", "xlink:href", "background", "poster",  "srcset",
        "data", "lowsrc", "dynsrc", "longdesc",   "usemap",     "cite",       "codebase"};
    const QByteArray utf8 = html.toUtf8() + "\"'><br>";
    GumboOptions options = kGumboDefaultOptions;
    options.fragment_context = GUMBO_TAG_DIV;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    QString found;
    std::vector<const GumboNode *> pending{output->root};
    while (!pending.empty() && found.isEmpty()) {
        const GumboNode *node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEMPLATE) {
            found = QStringLiteral("template element");
            break;
        }
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboElement &e = node->v.element;
        const QString tag = e.tag == GUMBO_TAG_UNKNOWN
                                ? QString::fromUtf8(e.original_tag.data, int(e.original_tag.length)).toLower()
                                : QString::fromUtf8(gumbo_normalized_tagname(e.tag));
        if (node != output->root) {
            if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
                found = QStringLiteral("element of another namespace: ") + tag;
            for (const char *forbidden : forbiddenTags)
                if (tag == QLatin1String(forbidden))
                    found = QStringLiteral("element ") + tag;
        }
        for (unsigned int i = 0; i < e.attributes.length && found.isEmpty(); ++i) {
            const auto *a = static_cast<const GumboAttribute *>(e.attributes.data[i]);
            const QString name = QString::fromUtf8(a->name).toLower();
            const QString value = QString::fromUtf8(a->value);
            if (name.startsWith(QLatin1String("on"))) {
                found = QStringLiteral("event attribute ") + name;
                break;
            }
            QString plain;
            for (const QChar c : value)
                if (c.unicode() > 0x20 && c.unicode() != 0x7f && !c.isSpace())
                    plain += c.toLower();
            if (name == QLatin1String("style")) {
                for (const char *word : {"url", "expression", "javascript", "behavior", "binding", "import"})
                    if (plain.contains(QLatin1String(word)))
                        found = QStringLiteral("style with ") + QLatin1String(word);
                continue;
            }
            for (const char *address : addressAttributes) {
                if (name != QLatin1String(address))
                    continue;
                const qsizetype colon = plain.indexOf(QLatin1Char(':'));
                qsizetype end = plain.size();
                for (const char stop : {'/', '\\', '?', '#'}) {
                    const qsizetype at = plain.indexOf(QLatin1Char(stop));
                    if (at >= 0 && at < end)
                        end = at;
                }
                if (colon >= 0 && colon < end && !plain.startsWith(QLatin1String("http:")) &&
                    !plain.startsWith(QLatin1String("https:")))
                    found = QStringLiteral("address ") + name + QStringLiteral("=") + value;
                if (plain.startsWith(QLatin1Char('/')) || plain.startsWith(QLatin1Char('\\')))
                    found = QStringLiteral("rooted address ") + name + QStringLiteral("=") + value;
                const QString path =
                    QUrl::fromPercentEncoding(
                        plain.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0).toUtf8())
                        .replace(QLatin1Char('\\'), QLatin1Char('/'));
                if ((colon < 0 || colon >= end) &&
                    (path == QLatin1String("..") || path.startsWith(QLatin1String("../")) ||
                     path.contains(QLatin1String("/../")) || path.endsWith(QLatin1String("/.."))))
                    found = QStringLiteral("climbing address ") + name + QStringLiteral("=") + value;
            }
        }
        for (unsigned int i = e.children.length; i > 0; --i)
            pending.push_back(static_cast<const GumboNode *>(e.children.data[i - 1]));
    }
    gumbo_destroy_output(&options, output);
    return found;
}

// The first tag of cleaned html that is not written as the cleaner writes tags, quoted; empty when
// there is none. Cleaned text holds no "<" outside a tag, and a tag is a lower-case name with
// attributes name="value" whose values hold no quote, "<" or ">" (the cleaner escapes them): a quote
// inside a value, or markup put into a value after cleaning, shows here.
inline QString MalformedTagFound(const QString &html)
{
    static const QRegularExpression tag(
        QStringLiteral("\\G<(/[a-z][a-z0-9]*|[a-z][a-z0-9]*( [a-z][a-z0-9-]*=\"[^\"<>]*\")*)>"));
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        const QRegularExpressionMatch m = tag.match(html, at);
        if (!m.hasMatch())
            return html.mid(at, 120);
    }
    return QString();
}

} // namespace testsupport
