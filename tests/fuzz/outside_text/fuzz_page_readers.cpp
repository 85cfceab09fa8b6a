// Fuzz target of the readers of saved pages: the weather page, the orientation
// page, the encyclopedia page (its cleaned article checked by the HTML oracle),
// the simplified descriptions and the information answer file.
#include "FuzzEntry.h"
#include "HtmlOracle.h"
#include "catalogues/FileManager.h"
#include "info/PageReaders.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    const QString path = scratch.path() + QStringLiteral("/page.html");
    {
        // The inner scope closes the file, which flushes it, before the readers below open it by
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    double pressure = 0.0, temperature = 0.0, ra = 0.0, dec = 0.0;
    // The ranges are checked only when the reader reports success. A temperature of -274.0 passes
    // and -274.5 fails, a limit just below absolute zero (-273.15 °C).
    if (pagereaders::ParseWeatherPage(path, pressure, temperature) &&
        (pressure < 0.0 || temperature < -274.0))
        FuzzPropertyFailed("page readers", "weather values out of their range");
    pagereaders::ExtractSkyPosition(path, ra, dec);
    QString article;
    // The page address is the same for every input; only the file's content varies. The article
    // goes to the oracle only when the cleaner accepts the page.
    if (pagereaders::CleanWikipediaPage(path, article,
                                        QStringLiteral("https://fr.m.wikipedia.org/wiki/Mars"))) {
        const QString unsafe = testsupport::UnsafeHtmlFound(article);
        if (!unsafe.isEmpty())
            FuzzPropertyFailed("page readers", qPrintable(unsafe));
    }
    QString simplified;
    // The same string takes the result of all three languages and is not cleared in between, so
    // each call after the first may start with text already in it.
    for (int language : {1, 2, 3})
        pagereaders::ReadSimplifiedDescription(path, language, simplified);
    FileManager files;
    QString nameFr, nameEn, nameEs, wikiFr, wikiEn, wikiEs, simplFr, simplEn, simplEs, newsFr, newsEn, newsEs,
        biblio;
    // Reads the same file once more, now as an answer file. Each output has its own string and
    // none is checked, so this call tests only that reading ends without a crash.
    files.ReadInformationResult(path, &nameFr, &nameEn, &nameEs, &wikiFr, &wikiEn, &wikiEs, &simplFr,
                                &simplEn, &simplEs, &newsFr, &newsEn, &newsEs, &biblio);
    return 0;
}
