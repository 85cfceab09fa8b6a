// Fuzz target of the page-template engine and the cleaner of downloaded HTML.
// The input is cleaned; the oracle parses the output again and fails when a
// script-capable element, an event attribute or an address outside http(s)
// and the page's folder survives, or when cleaning the output again changes
// it. The same bytes are also a template filled with values cut from them.
#include "FuzzEntry.h"
#include "HtmlOracle.h"
#include "info/PageTemplate.h"

#include <QByteArray>
#include <QString>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    if (size > 200000)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString clean = infopages::SanitizeRemoteHtml(text);
    const QString unsafe = testsupport::UnsafeHtmlFound(clean);
    if (!unsafe.isEmpty())
        FuzzPropertyFailed("page cleaner", qPrintable(unsafe));
    if (infopages::SanitizeRemoteHtml(clean) != clean)
        FuzzPropertyFailed("page cleaner", "cleaning the cleaned text changed it");
    const QString address = infopages::CleanAddress(text.left(2000));
    if (!address.isEmpty() &&
        !testsupport::UnsafeHtmlFound(QStringLiteral("<a href=\"%1\">a</a>").arg(infopages::EscapeText(address))).isEmpty())
        FuzzPropertyFailed("page cleaner", "an address refused by the oracle was kept");

    // The template engine: the input as a template, values and sections cut from it.
    infopages::PageFill fill;
    const QStringList &markers = infopages::KnownMarkers();
    for (qsizetype i = 0; i < markers.size() && i < text.size(); ++i) {
        const QString value = text.mid(i * 7 % qMax<qsizetype>(1, text.size()), 40);
        switch (text.at(i).unicode() % 4) {
        case 0:
            fill.set(markers[i], value);
            break;
        case 1:
            fill.setHtml(markers[i], infopages::SanitizeRemoteHtml(value));
            break;
        default:
            fill.show(markers[i], text.at(i).unicode() % 4 == 2);
        }
    }
    const QString page = fill.apply(text);
    (void)page;
    return 0;
}
