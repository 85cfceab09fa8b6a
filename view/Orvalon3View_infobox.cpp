// The object information box as the calculation tick serves it: its tabs
// (Infos, Situation, Biblio) for the selected object, and its font-size, width
// and copy-to-browser requests.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "info/InformationBoxPages.h"
#include "info/ObjectPages.h"
#include "info/PageReaders.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "view/ObjectKindScreens.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace
{

template <typename List> bool inList(const List &list, qint64 index)
{
    return index >= 0 && std::size_t(index) < list.size();
}

// HD number of the selected star, 0 when none: from the 3D stars when they are loaded, else from the
// level-1 Gaia stars.
std::int64_t selectedStarHd(const QOrvalon3View &v)
{
    const qint64 i = v.selected.index;
    const std::size_t k = std::size_t(i);
    if (!(v.Etoiles3D.empty() ? inList(v.GaiaStarsLevel1, i) : inList(v.Etoiles3D, i)))
        return 0;
    return v.Etoiles3D.empty() ? std::int64_t(v.GaiaStarsLevel1[k].hd) : v.Etoiles3D[k].hd;
}

// The proper-name entry of HD number hd, null when the star has none.
const DefNomEtoile *properNameOf(std::int64_t hd)
{
    for (const DefNomEtoile &star : StarProperNames)
        if (std::int64_t(star.HD) == hd)
            return &star;
    return nullptr;
}

// The galaxy name is the record's name or common name, or one of its identifiers.
bool NamesGalaxy(const DefNebula &object, const QString &galaxy)
{
    if (galaxy.isEmpty())
        return false;
    if (object.name == galaxy || object.commonName == galaxy)
        return true;
    for (const QString &identifier : object.identifiers.split(QLatin1Char(',')))
        if (identifier.trimmed() == galaxy)
            return true;
    return false;
}

// Distance (Mpc) of the first cosmic-flows galaxy named by the object, 0 when none.
double galaxyDistanceOf(const std::vector<DefGalaxy> &galaxies, const DefNebula &object)
{
    for (const DefGalaxy &galaxy : galaxies)
        if (NamesGalaxy(object, galaxy.name))
            return galaxy.distance;
    return 0.0;
}

} // namespace

namespace kindscreens
{

// The asks of the Infos tab: the encyclopedia category of the kind, the language shown.
namespace
{
void lookUp(Asks &asks, const QString &name, const char *category, int language)
{
    if (!name.isEmpty())
        asks.push_back({name, QLatin1String(category), language});
}
// The asks of the Biblio tab: arXiv searched in English.
void search(Asks &asks, const QString &text)
{
    if (!text.trimmed().isEmpty())
        asks.push_back({text, QString(), 1});
}
} // namespace

Asks OpenNGCInfosAsks(const QOrvalon3View &v, qint64 i, const char *category)
{
    Asks asks;
    const ObjectFacts object = v.ObjectOfKind(TYPE_OPENNGC_OBJECT, i);
    if (object.found) {
        lookUp(asks, object.name, category, v.Language);
        lookUp(asks, v.OpenNGCObjects[std::size_t(i)].commonName, category, v.Language);
    }
    return asks;
}

Asks EDSCInfosAsks(const QOrvalon3View &v, qint64 i, const char *category)
{
    Asks asks;
    if (inList(v.EDSCObjects, i)) {
        const DefNebulaBig &o = v.EDSCObjects[std::size_t(i)];
        const auto designation = [&](const char *preferred) {
            return DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn, o.pgc,
                                      QLatin1String(preferred));
        };
        lookUp(asks, designation("NGC"), category, v.Language);
        lookUp(asks, designation("IC"), category, v.Language);
    }
    return asks;
}

Asks BodyInfosAsks(const QOrvalon3View &v, qint64 i, const char *category)
{
    Asks asks;
    // Under its translated name, then under its English one.
    const ObjectFacts object = v.ObjectOfKind(TYPE_BODY, i);
    if (object.found) {
        lookUp(asks, object.name, category, v.Language);
        lookUp(asks, BodyEnglishName(i), category, 1);
    }
    return asks;
}

Asks RecordNameInfosAsks(const QOrvalon3View &v, qint64 i, const char *category)
{
    Asks asks;
    const ObjectFacts object = v.ObjectOfKind(v.selected.kind, i);
    if (object.found)
        lookUp(asks, object.name, category, v.Language);
    return asks;
}

Asks StarInfosAsks(const QOrvalon3View &v, qint64, const char *category)
{
    Asks asks;
    const std::int64_t hd = selectedStarHd(v);
    if (hd == 0)
        return asks;
    const DefNomEtoile *star = properNameOf(hd);
    QString name = QString::number(hd);
    if (star)
        name = v.Language == 2 || v.Language == 3 ? TranslateTableText(star->Nom) : QString(star->Nom);
    lookUp(asks, name, category, v.Language);
    return asks;
}

Asks OpenNGCBiblioAsks(const QOrvalon3View &v, qint64 i, const char *)
{
    Asks asks;
    const ObjectFacts object = v.ObjectOfKind(TYPE_OPENNGC_OBJECT, i);
    if (object.found) {
        search(asks, object.name);
        search(asks, v.OpenNGCObjects[std::size_t(i)].commonName);
    }
    return asks;
}

Asks EDSCBiblioAsks(const QOrvalon3View &v, qint64 i, const char *)
{
    Asks asks;
    if (inList(v.EDSCObjects, i)) {
        const DefNebulaBig &o = v.EDSCObjects[std::size_t(i)];
        search(asks, DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn, o.pgc,
                                        QString()));
    }
    return asks;
}

Asks BodyBiblioAsks(const QOrvalon3View &, qint64 i, const char *)
{
    Asks asks;
    search(asks, BodyEnglishName(i));
    return asks;
}

Asks RecordNameBiblioAsks(const QOrvalon3View &v, qint64 i, const char *)
{
    Asks asks;
    const ObjectFacts object = v.ObjectOfKind(v.selected.kind, i);
    if (object.found)
        search(asks, object.name);
    return asks;
}

Asks StarBiblioAsks(const QOrvalon3View &v, qint64, const char *)
{
    Asks asks;
    const std::int64_t hd = selectedStarHd(v);
    if (hd == 0)
        return asks;
    const DefNomEtoile *star = properNameOf(hd);
    search(asks, star && !star->Nom.isEmpty() ? QString(star->Nom) : QStringLiteral("hd %1").arg(hd));
    return asks;
}

QString BodyEnglishName(qint64 i)
{
    return inList(BodyNames, i) ? QString(BodyNames[std::size_t(i)]) : QString();
}

// The EDSC objects and the stars are named from their catalogue numbers, which the facts lack.
QString EDSCName(const QOrvalon3View &v, qint64 i)
{
    if (!inList(v.EDSCObjects, i))
        return QString();
    const DefNebulaBig &o = v.EDSCObjects[std::size_t(i)];
    for (const char *preferred : {"NGC", "M", "IC"}) {
        const QString name = DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn,
                                                o.pgc, QString::fromLatin1(preferred));
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

QString StarName(const QOrvalon3View &v, qint64 i)
{
    if (!inList(v.GaiaStarsLevel1, i))
        return QString();
    for (const DefNomEtoile &star : StarProperNames)
        if (star.HD == v.GaiaStarsLevel1[std::size_t(i)].hd && star.HD != 0)
            return TranslateTableText(star.Nom);
    return v.GaiaStarsLevel1[std::size_t(i)].hd != 0
               ? QStringLiteral("HD %1").arg(v.GaiaStarsLevel1[std::size_t(i)].hd)
               : QString();
}

QString StarPage(QOrvalon3View &v, qint64 i, qint32)
{
    return v.Planetarium ? infopages::BuildGaiaStarPage(v, i, v.SelectedObjectNotice())
                         : infopages::BuildStarPage3D(v, i);
}

QString TileStarPage(QOrvalon3View &v, qint64 i, qint32 zone)
{
    return infopages::BuildTileStarPage(v, zone, i);
}

// With the catalogue distance (Mpc) of the cosmic-flows galaxy it names, which the facts lack.
QString OpenNGCPage(QOrvalon3View &v, qint64 i, qint32)
{
    if (!inList(v.OpenNGCObjects, i))
        return QString();
    return infopages::BuildDeepSkyPageNGC(v, i, v.SelectedObjectNotice(),
                                          galaxyDistanceOf(v.CosmicFlows, v.OpenNGCObjects[std::size_t(i)]));
}

// A galaxy with an OpenNGC record gets that record's page, with the galaxy's distance.
QString GalaxyPage(QOrvalon3View &v, qint64 i, qint32)
{
    const ObjectFacts galaxy = v.ObjectOfKind(TYPE_COSMIC_FLOW_GALAXY, i);
    if (galaxy.found)
        for (std::size_t k = 0; k < v.OpenNGCObjects.size(); ++k)
            if (NamesGalaxy(v.OpenNGCObjects[k], galaxy.name))
                return infopages::BuildDeepSkyPageNGC(v, qint64(k), QString(),
                                                      v.CosmicFlows[std::size_t(i)].distance);
    return QString();
}

QString ConstellationPage(QOrvalon3View &v, qint64 i, qint32)
{
    return infopages::BuildConstellationPage(v, i, v.infoWikiText);
}

} // namespace kindscreens

namespace
{

// The asks of the selected object's Infos text (encyclopedia) and Biblio list (arXiv); none for kinds
// without them.
std::vector<EncyclopediaLookup::Ask> infosAsks(const QOrvalon3View &v)
{
    const kindscreens::Row &row = kindscreens::Of(v.selected.kind);
    return row.infosAsks ? row.infosAsks(v, v.selected.index, row.category) : kindscreens::Asks();
}

std::vector<EncyclopediaLookup::Ask> biblioAsks(const QOrvalon3View &v)
{
    const kindscreens::Row &row = kindscreens::Of(v.selected.kind);
    return row.biblioAsks ? row.biblioAsks(v, v.selected.index, row.category) : kindscreens::Asks();
}

} // namespace

QString QOrvalon3View::SelectedObjectName() const
{
    const kindscreens::Row &row = kindscreens::Of(selected.kind);
    return row.shownName ? row.shownName(*this, selected.index)
                         : ObjectOfKind(selected.kind, selected.index).name;
}

QString QOrvalon3View::SelectedObjectNotice()
{
    if (infoNoticeAsked)
        return infoNoticeText;
    infoNoticeAsked = true;
    infoNoticeText.clear();
    const qint64 i = selected.index;
    const kindscreens::Row &row = kindscreens::Of(selected.kind);
    // The notice is asked under the kind's encyclopedia category (a star's in the planetarium only).
    const QString category = row.category && (Planetarium || !row.noticeInPlanetarium)
                                 ? QString::fromLatin1(row.category)
                                 : QString();
    const QString name = SelectedObjectName();
    if (!internet || category.isEmpty() || name.isEmpty())
        return infoNoticeText;
    // A body whose translated name finds nothing is asked again under its English name.
    const QString englishName = row.englishName ? row.englishName(i) : QString();
    // The notice is read from the local information database and prepared for the pages off the GUI
    // thread; the pages show it from the refresh after it has come. The reads go one after another, as
    // they share their answer file.
    static QThreadPool noticeReads;
    noticeReads.setMaxThreadCount(1);
    Internet *const engine = internet;
    const QString answer = RepertoireDonnees + QStringLiteral("/html/wikin.html");
    const int shownLanguage = Language;
    const QString imagesAddress = infopages::NoticeImagesAddress(*this);
    infoNoticeMaking = QtConcurrent::run(&noticeReads, [=] {
        QString notice;
        int language = shownLanguage;
        engine->ConsultInformation(answer, language, category, -1, name, QStringLiteral("notice"));
        pagereaders::ReadSimplifiedDescription(answer, shownLanguage, notice);
        if (notice.isEmpty() && !englishName.isEmpty()) {
            int english = 1;
            engine->ConsultInformation(answer, english, category, -1, englishName, QStringLiteral("notice"));
            pagereaders::ReadSimplifiedDescription(answer, 1, notice);
        }
        return infopages::PrepareNotice(notice, imagesAddress);
    });
    return infoNoticeText;
}

QString QOrvalon3View::BuildSituationPage()
{
    const QString page = buildObjectPage();
    if (!page.isEmpty())
        return page;
    // Kinds without a page of their own, and a data directory without the page templates, show
    // the object's name.
    const QString name = SelectedObjectName();
    return name.isEmpty() ? QString() : BuildDefaultPage(QString(), name);
}

QString QOrvalon3View::buildObjectPage()
{
    const kindscreens::Row &row = kindscreens::Of(selected.kind);
    return row.page ? row.page(*this, selected.index, selected.zone) : QString();
}

// The rise/set table's copy button: the table shown (its header and the rows of the Sun, the
// Moon and the planets, as the opener wrote them into the bridge) written as a page and opened in
// the system browser.
static void serveRiseSetCopy(QOrvalon3View &view)
{
    QmlBoxSlot &box = MenusQML->riseSetBox;
    QObject *anchor = MenusQML->anchorLeversCouchers;
    if (!box.window || !anchor || !box.window->isVisible())
        return;
    if (anchor->property("commande").toString() != QLatin1String("copy"))
        return;
    anchor->setProperty("commande", QString());
    const QStringList rows = anchor->property("liste_ephemerides").toStringList();
    QString text;
    for (int k = 0; k < 10 && k < rows.size(); ++k)
        text += TranslateTableText(BodyNames[std::size_t(RiseSetBodies[k])]) + QStringLiteral("<br>") +
                rows[k] + QStringLiteral("<br><br>");
    view.ExportTablePage(anchor->property("situation").toString() + text);
}

// The lookups of the selection cancelled, its texts and its notice forgotten.
static void forgetSelectionTexts(QOrvalon3View &view)
{
    view.wikiLookup.Cancel();
    view.biblioLookup.Cancel();
    view.infoWikiText.clear();
    view.infoBiblioText.clear();
    view.infoNoticeText.clear();
    view.infoNoticeAsked = false;
    view.infoNoticeMaking = QFuture<QString>();
}

// The default template with two texts; without that template, the built-in page. The texts come
// cleaned from their lookups.
static QString defaultPageOf(QOrvalon3View &view, const QString &text, const QString &second)
{
    const QString page = infopages::BuildDefaultPageOfCleaned(view, text, second);
    return page.isEmpty() ? BuildDefaultPage(text + second, QString()) : page;
}

// The situation tab's page in the box. A kind whose situation page is its only tab (onlyTabCategory,
// the constellations) carries its encyclopedia text, asked once per selection; the page is built again
// when the answer has come (a new selection empties the text).
static void prepareSituationTab(QOrvalon3View &view, QObject *anchor, const char *onlyTabCategory)
{
    if (onlyTabCategory && view.ObjectOfKind(view.selected.kind, view.selected.index).found) {
        if (!view.wikiLookup.started)
            view.StartEncyclopediaLookup(
                view.wikiLookup, {{view.SelectedObjectName(), QLatin1String(onlyTabCategory), view.Language}},
                &QOrvalon3View::ReadWikiAnswer);
        view.infoWikiText = view.wikiLookup.finished ? view.wikiLookup.text : QString();
    }
    const QString page = view.BuildSituationPage();
    anchor->setProperty("TabUnique", onlyTabCategory != nullptr);
    if (!page.isEmpty())
        anchor->setProperty("situation", BoundedBoxText(page));
}

// The encyclopedia tab's text, asked once per selection; until the answer has come the default page
// shows no text. A lookup that found nothing says so, and why when the internet cannot be reached.
static void prepareEncyclopediaTab(QOrvalon3View &view)
{
    if (!view.wikiLookup.started)
        view.StartEncyclopediaLookup(view.wikiLookup, infosAsks(view), &QOrvalon3View::ReadWikiAnswer);
    QString found = view.wikiLookup.finished ? view.wikiLookup.text : QString();
    if (view.wikiLookup.finished && found.isEmpty())
        found = QOrvalon3View::NoDescriptionText();
    view.infoWikiText = view.WebViewActive ? found : defaultPageOf(view, found, QString());
}

// The bibliography tab's list, asked once per selection (without a download engine, nothing is
// asked); until the list has come the default page shows no text, and the page is built again when
// it has.
static void prepareBibliographyTab(QOrvalon3View &view)
{
    if (!view.infoBiblioText.isEmpty())
        return;
    if (!view.biblioLookup.started)
        view.StartArxivLookup(view.biblioLookup, biblioAsks(view));
    view.infoBiblioText = defaultPageOf(view, view.biblioLookup.text, QString());
}

void QOrvalon3View::PollInformationBoxes()
{
    if (!MenusQML)
        return;
    serveRiseSetCopy(*this);
    ContinueInformationLookups();
    QmlBoxSlot &box = MenusQML->informationBox;
    QObject *anchor = MenusQML->anchorInformations;
    if (!box.window || !anchor)
        return;
    if (!box.window->isVisible() || !MenusQML->infoBoxShown) {
        infoBox.Reset();
        forgetSelectionTexts(*this);
        return;
    }
    // The box's requests count whatever it shows: an object's pages or one titled page.
    ApplyInformationFontSize(anchor);
    // A copy refreshes the content at once and then exports the page the box shows.
    bool copy = false;
    if (anchor->property("commande").toString().contains(QLatin1String("copy"))) {
        anchor->setProperty("commande", QString());
        copy = true;
        ForceInfoBoxRefresh();
    }
    const auto exportAfterRefresh = qScopeGuard([this, &copy] {
        if (copy)
            ExportShownInformation();
    });
    const int deltaX = anchor->property("mouseDeltaX").toInt();
    if (deltaX != 0)
        SetInformationBoxWidth(
            InformationBoxWidthForHandle(deltaX, window()->x(), LargeurVue > 0 ? int(LargeurVue) : width()));
    if (selected.index == -1) {
        infoBox.Reset();
        forgetSelectionTexts(*this);
        return;
    }
    if (infoBox.Observe(selected.index, selected.kind))
        forgetSelectionTexts(*this);
    int tab = anchor->property("selectTab").toInt();

    if (!infoBox.RefreshDue())
        return;

    // A kind whose situation page is its only tab (the constellations) shows that tab.
    const char *const onlyTabCategory = kindscreens::Of(selected.kind).onlyTabCategory;
    if (onlyTabCategory) {
        anchor->setProperty("selectTab", 2);
        tab = 2;
    }
    if (tab == 2) {
        prepareSituationTab(*this, anchor, onlyTabCategory);
        ShowInformationTab(anchor, 2);
        return;
    }
    if (tab == infoBox.lastTab) {
        ShowInformationTab(anchor, tab);
        return;
    }
    if (tab == 1)
        prepareEncyclopediaTab(*this);
    else if (tab == 3)
        prepareBibliographyTab(*this);
    ShowInformationTab(anchor, tab);
}

void QOrvalon3View::ContinueInformationLookups()
{
    // The encyclopedia answer is read at the tick after it came; the box then shows it at once. An answer
    // that came for a box since closed frees the lookup channel all the same.
    if (ContinueEncyclopediaLookup(wikiLookup, &QOrvalon3View::ReadWikiAnswer)) {
        infoBox.refreshCounter = InformationBoxForceRefresh;
        infoBox.lastTab = -1;
        infoBox.lastPage = -1;
    }
    // The arXiv list likewise, for the Biblio tab.
    if (ContinueArxivLookup(biblioLookup)) {
        infoBiblioText.clear();
        infoBox.refreshCounter = InformationBoxForceRefresh;
        infoBox.lastTab = -1;
    }
    // The selected object's notice, once prepared.
    if (infoNoticeMaking.isValid() && infoNoticeMaking.isFinished()) {
        infoNoticeText = infoNoticeMaking.result();
        infoNoticeMaking = QFuture<QString>();
        infoBox.refreshCounter = InformationBoxForceRefresh;
    }
}

QString QOrvalon3View::NoDescriptionText()
{
    if (!IsNetworkOffline())
        return tr("No description of this object is available.");
    return tr("No description of this object is stored on this computer, and the information service "
              "cannot be reached.") +
           QStringLiteral(" ") + NoInternetText() + QStringLiteral(" ") +
           tr("Open this box again once the connection is back.");
}

void QOrvalon3View::ApplyInformationFontSize(QObject *anchor)
{
    const QString command = anchor->property("commande").toString();
    if (command.contains(QLatin1String("fontsize="))) {
        const int size = FontSizeOfRequest(command, fonts_size);
        if (size != command.section(QLatin1Char('='), 1).trimmed().toInt())
            Trace(QStringLiteral("ERROR: text size request \"%1\" kept within %2 to %3: %4")
                      .arg(command)
                      .arg(BoxFontSizeMin)
                      .arg(BoxFontSizeMax)
                      .arg(size));
        SetFontsSize(size);
        anchor->setProperty("commande", QString());
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
    }
}

void QOrvalon3View::ShowInformationTab(QObject *anchor, int shown)
{
    const int page = anchor->property("wiki_page").toInt();
    if (!(shown == infoBox.lastTab && page == infoBox.lastPage)) {
        if (shown == 1) {
            if (WebViewActive) {
                // An article is shown at its address; a text of the program as a page of the box.
                const bool article = IsWebAddress(infoWikiText);
                if (!article)
                    anchor->setProperty("wiki", infoWikiText);
                anchor->setProperty("site_url", article ? infoWikiText : QString());
            } else if (page != infoBox.lastPage) {
                anchor->setProperty("wiki", WikiChunkStyle + WikiPageChunk(infoWikiText, page));
                infoBox.lastPage = page;
            }
        } else if (shown == 3) {
            anchor->setProperty("biblio", BoundedBoxText(infoBiblioText));
        }
        if (shown == 1 || shown == 3)
            QCoreApplication::processEvents();
    }
    infoBox.lastTab = shown;
}

void QOrvalon3View::ExportShownInformation()
{
    QObject *anchor = MenusQML ? MenusQML->anchorInformations : nullptr;
    if (!anchor)
        return;
    const int tab = anchor->property("selectTab").toInt();
    const char *shown = tab == 1 ? "wiki" : tab == 3 ? "biblio" : "situation";
    if (tab == 1 && WebViewActive && IsWebAddress(anchor->property("site_url").toString())) {
        // The web view shows an article: the browser opens the article itself.
        if (!OpenInBrowser(QUrl(anchor->property("site_url").toString())))
            Trace(QStringLiteral("ERROR: no web browser could be started for %1")
                      .arg(anchor->property("site_url").toString()));
        return;
    }
    const QString text = anchor->property(shown).toString();
    if (text.isEmpty()) {
        Trace(QStringLiteral("ERROR: nothing shown to copy in the information box"));
        return;
    }
    ExportTablePage(text);
}

void QOrvalon3View::NoteEncyclopediaTransferEnded()
{
    wikiLookup.TransferEnded();
    biblioLookup.TransferEnded();
}

void QOrvalon3View::ForceInfoBoxRefresh()
{
    infoBox.refreshCounter = InformationBoxForceRefresh;
}

void QOrvalon3View::WaitForInfoNotice()
{
    infoNoticeMaking.waitForFinished();
}
