#pragma once
// News articles: the illustrated "news2" articles of the information lookup and
// the entries of the older news cache.
#include <QDateTime>
#include <QString>

#include <cstdint>

// One news2 article with its texts in French, English and Spanish; the sky marker
// of the same index is engine3d's News2Item.
struct News2Article {
    bool shown = false; // its marker is offered for picking by the frame drawing
    QDateTime date;     // publication date and time; invalid when unreadable
    QString title_fr, abstract_fr, url_fr, authors_fr, site_fr; // French texts (HTML)
    QString title_en, abstract_en, url_en, authors_en, site_en; // English texts (HTML)
    QString title_es, abstract_es, url_es, authors_es, site_es; // Spanish texts (HTML)
    QString object_name;                                        // name of the object the article is about
    std::int64_t type = -1;   // TYPE of the object; 0 when not given or not a number
    std::int64_t object = -1; // index of the object in its list; 0 when not given or not a number
    double ra = 0.0;          // rad, right ascension of the article's place in the sky
    double dec = 0.0;         // rad, declination of the article's place
    double extra1 = 0.0;      // not filled by the reader
    double extra2 = 0.0;      // not filled by the reader
};

// One entry of "/cache/news2.ini".
struct NewsCacheItem {
    QString date_fr, news_fr, unused, url_fr; // French date, text and address; unused stays empty
    QString date_en, news_en, url_en;         // English
    QString date_es, news_es, url_es;         // Spanish
    QString date_ru, news_ru, url_ru;         // Russian
    QString module_name, module_android_name; // module the entry belongs to
    std::int32_t link = 0;                    // number of the entry (news-link command)
};
