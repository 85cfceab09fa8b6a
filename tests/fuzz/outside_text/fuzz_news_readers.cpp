// Fuzz target of the news readers: the news answer file, the news cache, the
// arXiv feed, and the news pages built from what they read (checked by the
// HTML oracle).
#include "FuzzEntry.h"
#include "HtmlOracle.h"
#include "catalogues/FileManager.h"
#include "info/NewsPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// True only when every byte was written. The file is closed on return, so the readers that open
// the path afterwards find the whole input; an empty input leaves an empty file and counts as
// written.
bool writeBytes(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}
} // namespace

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    // One folder serves all inputs of the process, so each input overwrites the two files of the
    // one before.
    static QTemporaryDir scratch;
    const QString root = scratch.path();
    QDir().mkpath(root + QStringLiteral("/cache"));
    QDir().mkpath(root + newspages::NewsPictureFolder);
    const QString answer = root + QStringLiteral("/news2.html");
    // The same bytes become the answer file and the cache. If either cannot be written the input
    // is skipped, not reported as a failure.
    if (!writeBytes(answer, data, size) || !writeBytes(root + QStringLiteral("/cache/news2.ini"), data, size))
        return 0;
    FileManager files;
    std::vector<News2Article> articles;
    files.LoadNews2Results(answer, &articles);
    files.LoadNewsCache(root);
    QString feed;
    files.ArxivFeedToHtml(answer, feed);
    // The articles are read once and rendered under three language numbers, each output going
    // through the oracle.
    for (int language : {1, 2, 3}) {
        const QString list = newspages::BuildNews2ListHtml(articles, language, root);
        QString unsafe = testsupport::UnsafeHtmlFound(list);
        if (!unsafe.isEmpty())
            FuzzPropertyFailed("news readers", qPrintable(unsafe));
        // An input that yields no article still has its list page checked, but back() needs at
        // least one.
        if (!articles.empty()) {
            unsafe =
                testsupport::UnsafeHtmlFound(newspages::News2ArticleHtml(articles.back(), language, root));
            if (!unsafe.isEmpty())
                FuzzPropertyFailed("news readers", qPrintable(unsafe));
        }
    }
    // The raw input also serves as page text and as a picture name. These results are not checked,
    // so only a crash or a sanitizer report can fail here.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    newspages::RewriteNewsImages(text, 140, root);
    newspages::IsSafeNewsPictureName(text);
    return 0;
}
