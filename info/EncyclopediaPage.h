#pragma once
// The encyclopedia text of an object: chosen by language from the answer of the
// information lookup, its article reference read, and the downloaded article
// turned into the text shown.
#include <QFuture>
#include <QString>

namespace encyclopedia
{

// The text of the interface language (2 French, 3 Spanish, any other value English), with every
// "<w " widened to "<wikipedia " and every line feed made "<br>".
QString PrepareEncyclopediaText(const QString &fr, const QString &en, const QString &es, int language);

// The address between the first "<wikipedia " and the next ">"; empty when there is none.
QString ArticleAddress(const QString &text);

// The encyclopedia result of a prepared text as the answer gives it. Without an article address (or
// one that is not an http or https address) the text itself. With the web view, the address alone.
// Otherwise the text itself, which the article (ArticleToFetch) replaces once it has been downloaded.
QString EncyclopediaResult(const QString &text, bool webView);

// The address of the article to download for a prepared text: its article address when it is an http
// or https address and the web view is not in use; empty otherwise.
QString ArticleToFetch(const QString &text, bool webView);

// The result once the article at address has been downloaded to target: the cleaned article, or
// text when the file cannot be read or is empty.
QString DownloadedArticle(const QString &text, const QString &target, const QString &address);
// The downloaded article (or text) made off the calling thread, cleaned with its arXiv references
// linked (infopages::CleanWithArxivLinks).
QFuture<QString> StartDownloadedArticle(const QString &text, const QString &target, const QString &address);

} // namespace encyclopedia
