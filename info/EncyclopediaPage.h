#pragma once
// The encyclopedia text of an object: chosen by language from the answer of the
// information lookup, its article reference read, and the downloaded article
// turned into the text shown.
#include <QString>

#include <functional>

namespace encyclopedia
{

// The text of the interface language (2 French, 3 Spanish, any other value English), with every
// "<w " widened to "<wikipedia " and every line feed made "<br>".
QString PrepareEncyclopediaText(const QString &fr, const QString &en, const QString &es, int language);

// The address between the first "<wikipedia " and the next ">"; empty when there is none.
QString ArticleAddress(const QString &text);

// The encyclopedia result of a prepared text. Without an article address (or one that is not an http or
// https address) the text itself. With the web view, the address alone. Otherwise download(address,
// target) saves the article at target and the cleaned article is the result; the text itself when the
// saved file cannot be read or is empty.
QString
EncyclopediaResult(const QString &text, bool webView, const QString &target,
                   const std::function<void(const QString &address, const QString &target)> &download);

} // namespace encyclopedia
