// Services of the information, events and module code that the command
// handlers call: module lookup, the events and rises-and-sets lists and pages,
// the tonight summary, the news pages and the box openers of the handlers.
#include "view/Orvalon3View.h"

#include "info/EncyclopediaPage.h"
#include "info/EventsList.h"
#include "info/EventsPages.h"
#include "info/GalileanSeries.h"
#include "info/NewsPages.h"
#include "info/ObjectPages.h"
#include "info/PageReaders.h"
#include "info/PageTemplate.h"
#include "info/TonightCourse.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "view/CommandRules.h"
#include "view/InformationBoxRules.h"

#include <QFileInfo>

// --- Modules
QString QOrvalon3View::FindModuleName(const QString &text) const
{
    // The first module of the catalogue whose name contains the text (case-sensitive).
    for (const DefVersions &module : onlineModules)
        if (module.name.contains(text))
            return module.name;
    return QString();
}

// --- Information pages and events
// Options of an events search for the view: its UT option, its language, and the observer's zone with
// the daylight-saving rule the view's clock follows (always with the GPS, else with "Daylight").
static events::EventsListOptions eventsListOptions(const QOrvalon3View &view)
{
    events::EventsListOptions options;
    options.universalTime = view.heuresTU;
    options.language = view.Language;
    options.timeZoneId = view.TimeZoneId;
    options.daylightSaving = view.UseGps || view.Daylight;
    return options;
}

// Options of the tonight computations: the view's UT option, the observer's clock now, the events of a day
// and a planetarium computation step; finish puts the view's mode flags back and recomputes its positions.
static tonight::TonightOptions tonightOptions(QOrvalon3View &view, bool planetarium, bool animating)
{
    QOrvalon3View *v = &view;
    tonight::TonightOptions options;
    options.universalTime = view.heuresTU;
    options.now = view.ObserverClockNow();
    const auto step = [v](CalculsAstronomiques &) {
        v->CalculPositions(true, v->images, v->locked.index, v->locked.kind, false, v->mvpMatrix, 0);
    };
    options.computePositions = step;
    options.eventsOfDay = [v, step](CalculsAstronomiques &sky, int year, int month, int day) {
        events::EventsListOptions eventOptions = eventsListOptions(*v);
        eventOptions.recomputePositions = step;
        return events::BuildEventsList(sky, eventOptions, year, month, day, true, true);
    };
    options.finish = [v, planetarium, animating](CalculsAstronomiques &) {
        v->SetPlanetarium(planetarium);
        v->SetTimeAnimating(animating);
        v->CalculPositions(v->Planetarium, v->images, v->locked.index, v->locked.kind, false, v->mvpMatrix,
                           0);
    };
    return options;
}

// The dates of the rows are the view's: the callers that want today's rows put today into the date first.
QStringList QOrvalon3View::RiseTransitSetRows(double, bool plainTimes)
{
    const tonight::TonightOptions options = tonightOptions(*this, Planetarium, timeAnimating);
    SetPlanetarium(true);
    SetTimeAnimating(false);
    return tonight::RiseTransitSetRows(*this, options, QDate(), plainTimes);
}

void QOrvalon3View::GalileanMoonSeries(QList<double> &io, QList<double> &europa, QList<double> &ganymede,
                                       QList<double> &callisto, int body, double startJulianDay, int count)
{
    galilean::GalileanMoonSeries(
        *this, io, europa, ganymede, callisto, body, startJulianDay, count, [this](CalculsAstronomiques &) {
            CalculPlanetesEtSatellites(Planetarium, locked.index, locked.kind, false, mvpMatrix, 0);
        });
}

QFuture<QString> QOrvalon3View::StartEventsSearch(int year, int month, int day)
{
    const events::EventsListOptions options = eventsListOptions(*this);
    const bool singleDay = day > 0;
    return events::StartEventsSearch(*this, options, year, month, singleDay ? day : 1, singleDay, false);
}

void QOrvalon3View::StartEventsMonthSearch(int year, int month)
{
    connect(&eventsMonthSearch, &QFutureWatcher<QString>::finished, this, &QOrvalon3View::EventsMonthArrived,
            Qt::UniqueConnection);
    eventsMonthSearch.setFuture(StartEventsSearch(year, month, 0));
}

// The month's events become the results table's lines and the text its copy exports, under the
// place's page.
void QOrvalon3View::EventsMonthArrived()
{
    if (!MenusQML)
        return;
    eventsHtml = eventsMonthSearch.result();
    if (MenusQML->ephemeridesBox.window)
        MenusQML->ephemeridesBox.shown = false;
    MenusQML->ShowEphemerides(BuildEventsPage(QString()), commandrules::EventLines(eventsHtml));
}

QString QOrvalon3View::BuildEventsPage(const QString &events)
{
    return events::BuildEventsPage(*this, Language, heuresTU, events);
}

QString QOrvalon3View::BuildRisesSetsPage(const QString &rows, double day, double month, double year)
{
    return events::BuildRisesSetsPage(*this, Language, heuresTU, rows, day, month, year);
}

QString QOrvalon3View::BuildTonightSummary()
{
    const tonight::TonightOptions options = tonightOptions(*this, Planetarium, timeAnimating);
    SetPlanetarium(true);
    SetTimeAnimating(false);
    return tonight::BuildTonightSummary(*this, options, LessonSteps);
}

QString QOrvalon3View::BuildNewsHtml()
{
    return infopages::BuildLessonListHtml(LessonsList, Language);
}

void QOrvalon3View::StartNews2List()
{
    connect(&news2ListMaking, &QFutureWatcher<QString>::finished, this, &QOrvalon3View::News2ListArrived,
            Qt::UniqueConnection);
    news2ListMaking.setFuture(newspages::StartNews2ListHtml(News2Articles, Language, RepertoireDonnees));
}

void QOrvalon3View::News2ListArrived()
{
    // The home box lays out what it is given at once, on the GUI thread: a page of it at most.
    ShowPresentationNews(BoundedBoxText(news2ListMaking.result()));
}

QString QOrvalon3View::NewsTabText(const QString &list) const
{
    if (News2Articles.empty() && NewsRequestFailed())
        return QStringLiteral("<p>") + NoInternetText() + QStringLiteral("</p>");
    return list;
}

QString QOrvalon3View::RewriteNewsImages(const QString &html, int maxWidth)
{
    return newspages::RewriteNewsImages(html, maxWidth, RepertoireDonnees);
}

bool QOrvalon3View::LoadNews2(const QString &name, const QString &rubriques, int language)
{
    if (!internet)
        return false;
    if (LookupChannelBusy())
        return false; // one answer on the lookup channel at a time
    const QString path = RepertoireDonnees + QStringLiteral("/html/news2.html");
    switch (internet->StartConsultInformation(path, language, rubriques, -1, name, QStringLiteral("news2"))) {
    case Internet::LookupStart::Answered:
        return ReadNews2Answer(path);
    case Internet::LookupStart::Started:
        SetNewsAnswerAsked(true);
        return false;
    case Internet::LookupStart::Refused:
        break;
    }
    return false;
}

bool QOrvalon3View::ReadNews2Answer(const QString &path)
{
    std::vector<News2Article> articles;
    if (!QFileInfo(path).isFile() || !LoadNews2Results(path, &articles))
        return false;
    News2Articles = std::move(articles);
    // The sky markers of the articles, index for index.
    News2List.clear();
    for (const News2Article &article : News2Articles) {
        News2Item marker;
        marker.objectName = article.object_name;
        marker.objectType = kindFromCode(article.type);
        marker.ra = article.ra;
        marker.dec = article.dec;
        News2List.push_back(marker);
    }
    StartNews2List();
    return true;
}

QString QOrvalon3View::BuildNewsPage(QString &name, const QString &rubriques, int language)
{
    if (!internet)
        return QString();
    const QString path = RepertoireDonnees + QStringLiteral("/html/news.html");
    int asked = language;
    internet->ConsultInformation(path, asked, rubriques, -1, name, QStringLiteral("news"));
    QString fr, en, es, biblio;
    ReadInformationResult(path, &name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          &fr, &en, &es, &biblio);
    return newspages::NewsPageText(fr, en, es, language);
}

QString QOrvalon3View::ReadWikiAnswer(EncyclopediaLookup &lookup, const QString &path, int language)
{
    QString nameFr, fr, en, es, biblio;
    ReadInformationResult(path, &nameFr, nullptr, nullptr, &fr, &en, &es, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, &biblio);
    const QString text = encyclopedia::PrepareEncyclopediaText(fr, en, es, language);
    // The article the answer names is downloaded as the lookup's next stage; until it has come (and
    // when it cannot be read) the answer's own text is the result.
    lookup.article = encyclopedia::ArticleToFetch(text, WebViewActive);
    const QString result = encyclopedia::EncyclopediaResult(text, WebViewActive);
    // The answer's own text is shown as rich text and written to the page the copy button opens in the
    // browser: it is cleaned like every other downloaded text, off the GUI thread (an article address
    // stays as it is).
    if (!result.isEmpty() && !infopages::IsWebAddress(result))
        lookup.making = infopages::StartCleanWithArxivLinks(result);
    return result;
}

QString QOrvalon3View::ReadSimplifiedAnswer(EncyclopediaLookup &, const QString &path, int language)
{
    QString text;
    pagereaders::ReadSimplifiedDescription(path, language, text);
    return text;
}

bool QOrvalon3View::LookupChannelBusy() const
{
    // A lookup whose text is being made may still read its answer file, which the channel would write.
    const auto travelling = [](const EncyclopediaLookup &lookup) {
        return (lookup.inFlight && !lookup.arrived) || lookup.making.isValid();
    };
    return newsAnswerAsked || travelling(wikiLookup) || travelling(lessonLookup) || travelling(biblioLookup);
}

void QOrvalon3View::StartEncyclopediaLookup(EncyclopediaLookup &lookup,
                                            std::vector<EncyclopediaLookup::Ask> asks,
                                            EncyclopediaReader read)
{
    lookup.Cancel();
    lookup.started = true;
    lookup.asks = std::move(asks);
    ContinueEncyclopediaLookup(lookup, read);
}

bool QOrvalon3View::ContinueEncyclopediaLookup(EncyclopediaLookup &lookup, EncyclopediaReader read)
{
    if (lookup.Idle())
        return false;
    const QString path = RepertoireDonnees + QStringLiteral("/html/wiki.html");
    const QString articlePath = RepertoireDonnees + QStringLiteral("/html/wiki2.html");
    const auto found = [&](int language) {
        lookup.article.clear();
        lookup.text = (this->*read)(lookup, path, language);
        lookup.asks.erase(lookup.asks.begin());
        // An answer that only names its article has found it.
        return !lookup.text.isEmpty() || !lookup.article.isEmpty();
    };
    const auto finish = [&] {
        lookup.asks.clear();
        lookup.article.clear();
        lookup.finished = true;
        return true;
    };
    // A text being made of the answer is taken up at a later tick; one that has come to nothing lets
    // the next name be asked, as an empty answer does.
    const auto settle = [&] { return lookup.making.isValid() ? false : finish(); };
    if (lookup.making.isValid()) {
        if (!lookup.making.isFinished())
            return false;
        lookup.text = lookup.making.result();
        lookup.making = QFuture<QString>();
        if (lookup.article.isEmpty() && (!lookup.text.isEmpty() || lookup.asks.empty()))
            return finish();
    }
    // The article named by the answer: asked when the channel is free, the answer's text kept when it
    // cannot be asked.
    const auto fetchArticle = [&] {
        if (!internet)
            return finish();
        if (LookupChannelBusy() || !internet->channelDone[8])
            return false; // asked again at a later tick
        if (!internet->DownloadFileChannel8(articlePath, lookup.article))
            return finish();
        lookup.inFlight = true;
        lookup.arrived = false;
        return false;
    };
    if (lookup.inFlight) {
        if (!lookup.arrived)
            return false;
        const bool mine = lookup.TakeArrived();
        if (mine && !lookup.article.isEmpty()) {
            // The article's transfer has ended: its cleaned body, or the answer's text when the page
            // cannot be read (a failed transfer leaves no file), made off the GUI thread.
            lookup.making = encyclopedia::StartDownloadedArticle(lookup.text, articlePath, lookup.article);
            lookup.asks.clear();
            lookup.article.clear();
            return false;
        }
        if (mine && !lookup.asks.empty() && found(lookup.asks.front().language))
            return lookup.article.isEmpty() ? settle() : fetchArticle();
    }
    if (lookup.making.isValid())
        return false;
    if (!lookup.article.isEmpty())
        return fetchArticle();
    while (!lookup.asks.empty()) {
        if (!internet)
            return finish();
        if (LookupChannelBusy())
            return false; // asked again at a later tick
        const EncyclopediaLookup::Ask ask = lookup.asks.front();
        int language = ask.language;
        switch (internet->StartConsultInformation(path, language, ask.category, -1, ask.name,
                                                  QStringLiteral("wiki"))) {
        case Internet::LookupStart::Answered:
            if (found(ask.language))
                return lookup.article.isEmpty() ? settle() : fetchArticle();
            break;
        case Internet::LookupStart::Started:
            lookup.inFlight = true;
            lookup.arrived = false;
            return false;
        case Internet::LookupStart::Refused:
            lookup.asks.erase(lookup.asks.begin());
            break;
        }
    }
    lookup.text.clear();
    return finish();
}

void QOrvalon3View::StartArxivLookup(EncyclopediaLookup &lookup, std::vector<EncyclopediaLookup::Ask> asks)
{
    lookup.Cancel();
    lookup.started = true;
    lookup.asks = std::move(asks);
    ContinueArxivLookup(lookup);
}

bool QOrvalon3View::ContinueArxivLookup(EncyclopediaLookup &lookup)
{
    if (lookup.Idle())
        return false;
    const QString path = RepertoireDonnees + QStringLiteral("/html/arxiv.html");
    const auto finish = [&] {
        lookup.asks.clear();
        lookup.finished = true;
        return true;
    };
    if (lookup.making.isValid()) {
        if (!lookup.making.isFinished())
            return false;
        lookup.text = lookup.making.result();
        lookup.making = QFuture<QString>();
        return finish();
    }
    if (lookup.inFlight) {
        if (!lookup.arrived)
            return false;
        if (lookup.TakeArrived() && !lookup.asks.empty()) {
            lookup.asks.erase(lookup.asks.begin());
            QString list;
            if (ArxivFeedToHtml(path, list)) {
                // The feed's titles, names and abstracts are outside text shown as rich text: cleaned
                // off the GUI thread, taken up at a later tick.
                lookup.making = infopages::StartCleanWithArxivLinks(list);
                return false;
            }
        }
    }
    while (!lookup.asks.empty()) {
        if (!internet)
            break;
        if (LookupChannelBusy() || !internet->channelDone[8])
            return false; // asked again at a later tick
        if (internet->AskArxiv(path, lookup.asks.front().name)) {
            lookup.inFlight = true;
            lookup.arrived = false;
            return false;
        }
        // A text without words, or a feed file that cannot be written: the next text.
        lookup.asks.erase(lookup.asks.begin());
    }
    lookup.text.clear();
    return finish();
}

void QOrvalon3View::ShowNews2Article(qint64 n)
{
    ClassMenusQML *m = MenusQML;
    if (!m || n < 0 || std::size_t(n) >= News2Articles.size())
        return;
    // The article's text is made off the GUI thread; the box opens where the pointer was when it was
    // asked, once the text has arrived. An article asked meanwhile takes its place.
    const QRect onScreen(SkyToGlobal(QPoint(0, 0)), QSize(LargeurVue, HauteurVue));
    news2ArticlePlace = newspages::News2ArticlePlace(onScreen, QPoint(hoverX, hoverY));
    connect(&news2ArticleMaking, &QFutureWatcher<QString>::finished, this,
            &QOrvalon3View::News2ArticleArrived, Qt::UniqueConnection);
    news2ArticleMaking.setFuture(
        newspages::StartNews2ArticleHtml(News2Articles[std::size_t(n)], Language, RepertoireDonnees));
}

void QOrvalon3View::News2ArticleArrived()
{
    if (ClassMenusQML *m = MenusQML)
        m->ShowNews2(news2ArticleMaking.result(), news2ArticlePlace.x(), news2ArticlePlace.y());
}

void QOrvalon3View::ShowPresentationNews(const QString &list)
{
    presentationNews = NewsTabText(list);
    if (ClassMenusQML *m = MenusQML)
        m->SetPresentationNews(presentationNews);
}

void QOrvalon3View::SetNewsAnswerAsked(bool asked)
{
    newsAnswerAsked = asked;
    newsAnswerArrived = false;
}

void QOrvalon3View::NoteNewsTransferEnded()
{
    newsAnswerArrived = newsAnswerArrived || newsAnswerAsked;
}
