#pragma once
// The news2 articles as HTML: the list of the home box's News tab, one article
// for the news box, and the pictures of their titles served by the "newsimg"
// image provider. Article texts come from the information lookup: they are HTML
// and are cleaned of scripts and event attributes before they are shown.
#include "catalogues/DefNews2.h"

#include <QFuture>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace newspages
{

// Host name and shown name of the news site whose articles are republished under a Creative Commons
// licence.
inline const QString PartnerSiteHost = QStringLiteral("theconversation.com");
inline const QString PartnerSiteName = QStringLiteral("The Conversation");

// Folder of the news pictures under the data directory.
inline const QString NewsPictureFolder = QStringLiteral("/textures/notices/News/");

// True when name (as captured from "NEWSIMAGES/<name>", or percent-decoded by the image provider)
// stays inside the pictures folder: not empty, not absolute, no ".." part, no backslash, no drive.
bool IsSafeNewsPictureName(const QString &name);

// html with every picture tag whose source is "NEWSIMAGES/<name>" replaced by a "newsimg" picture of
// the file dataDir + NewsPictureFolder + name, left aligned, scaled to at most maxWidth wide and then at
// most max(maxWidth, 120) high (each side at least 1). A tag whose file cannot be read, or whose name
// would leave the folder, is dropped, and so is every picture tag of any other source.
QString RewriteNewsImages(const QString &html, int maxWidth, const QString &dataDir);

// The whole list, newest (last) article first, in the interface language (2 French, 3 Spanish,
// otherwise English); articles without a title or abstract in that language are left out. Empty for
// an empty list.
QString BuildNews2ListHtml(const std::vector<News2Article> &articles, int language, const QString &dataDir);

// One article for the news box: title, abstract, authors and link, pictures 140 pixels wide.
QString News2ArticleHtml(const News2Article &article, int language, const QString &dataDir);

// The list (BuildNews2ListHtml, an empty but not null text for an empty list) and one article's text
// (News2ArticleHtml) made off the GUI thread: they clean outside HTML, which takes longer than a tick
// can wait. The text is the future's result once it has finished.
QFuture<QString> StartNews2ListHtml(std::vector<News2Article> articles, int language, const QString &dataDir);
QFuture<QString> StartNews2ArticleHtml(const News2Article &article, int language, const QString &dataDir);

// Top-left corner of the 300 x 200 news box for a pointer at pointer (view coordinates) in a view whose
// place on the screen is view: 10 pixels right of and above the pointer, kept inside the view.
QPoint News2ArticlePlace(const QRect &view, const QPoint &pointer);

// The news text of a "news" answer in the interface language (news_fr for 2, news_es for 3, otherwise
// news_en), cleaned, followed by "<br><br><br>".
QString NewsPageText(const QString &news_fr, const QString &news_en, const QString &news_es, int language);

} // namespace newspages
