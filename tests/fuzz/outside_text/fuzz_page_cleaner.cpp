// Fuzz target of the page-template engine and the cleaner of downloaded HTML.
// The input is cleaned; the oracle parses the output again and fails when a
// script-capable element, an event attribute or an address outside http(s)
// and the page's folder survives, or when cleaning the output again changes
// it. The information page's builder links the arXiv references of the same
// text: its output must hold no event attribute, and no quote or markup inside
// an attribute value. For one input in eight, the input repeated to 16 KB and
// to four times that is cleaned: the second may not take more than ten times
// as long as the first, and 100 ms (the cleaner's time is linear in the
// length, however the repeated text nests). The same bytes are also a template
// filled with values cut from them.
#include "FuzzEntry.h"
#include "HtmlOracle.h"
#include "info/ObjectPages.h"
#include "info/PageTemplate.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <algorithm>
#include <ctime>

namespace
{

// Processor time of this thread to clean html, ns: a thread that waits for the processor (the run
// is niced on a shared machine) does not count.
qint64 cleaningTime(const QString &html)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    const QString clean = infopages::SanitizeRemoteHtml(html);
    (void)clean;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return (qint64(end.tv_sec) - qint64(start.tv_sec)) * 1000000000 + (end.tv_nsec - start.tv_nsec);
}

} // namespace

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
    const QString malformed = testsupport::MalformedTagFound(clean);
    if (!malformed.isEmpty())
        FuzzPropertyFailed("page cleaner",
                           qPrintable(QStringLiteral("tag written unlike the cleaner: ") + malformed));
    const QString address = infopages::CleanAddress(text.left(2000));
    if (!address.isEmpty() && !testsupport::UnsafeHtmlFound(
                                   QStringLiteral("<a href=\"%1\">a</a>").arg(infopages::EscapeText(address)))
                                   .isEmpty())
        FuzzPropertyFailed("page cleaner", "an address refused by the oracle was kept");

    // The information page's builder: arXiv references linked on the cleaned text.
    const QString linked = infopages::CleanWithArxivLinks(text);
    const QString linkedUnsafe = testsupport::UnsafeHtmlFound(linked);
    if (!linkedUnsafe.isEmpty())
        FuzzPropertyFailed("page builder", qPrintable(linkedUnsafe));
    const QString linkedMalformed = testsupport::MalformedTagFound(linked);
    if (!linkedMalformed.isEmpty())
        FuzzPropertyFailed("page builder",
                           qPrintable(QStringLiteral("quote or markup in a value: ") + linkedMalformed));

    // Linear time: the input repeated (which nests it when it leaves elements open). The shorter of
    // two runs each, and a second measure before a failure is reported.
    if (!text.isEmpty() && qHashBits(data, size) % 8 == 0) {
        QString block;
        while (block.size() < 16384)
            block += text;
        const QString larger = block.repeated(4);
        qint64 small = 0, large = 0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            small = std::min(cleaningTime(block), cleaningTime(block));
            large = std::min(cleaningTime(larger), cleaningTime(larger));
            if (large <= 10 * small + 100000000)
                break;
        }
        if (large > 10 * small + 100000000)
            FuzzPropertyFailed(
                "page cleaner",
                qPrintable(QStringLiteral("time not linear: %1 ms for %2 characters, %3 ms for four "
                                          "times as many")
                               .arg(double(small) / 1e6)
                               .arg(block.size())
                               .arg(double(large) / 1e6)));
    }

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
