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

#include <QCoreApplication>
#include <QDesktopServices>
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

// The names under which the encyclopedia lookup asks for the selected object's Infos text, in
// order: the second is asked only when the first finds nothing. None for kinds without an entry.
std::vector<EncyclopediaLookup::Ask> infosAsks(const QOrvalon3View &v)
{
    const qint64 i = v.selected.index;
    const std::size_t k = std::size_t(i);
    std::vector<EncyclopediaLookup::Ask> asks;
    const auto lookUp = [&asks](const QString &name, const char *category, int language) {
        if (!name.isEmpty())
            asks.push_back({name, QLatin1String(category), language});
    };
    const ObjectFacts object = v.ObjectOfKind(v.selected.kind, i);
    // Per kind: the lookup category and the names it is asked under beside the record's name.
    switch (v.selected.kind) {
    case TYPE_OPENNGC_OBJECT:
        if (object.found) {
            lookUp(object.name, "cp", v.Language);
            lookUp(v.OpenNGCObjects[k].commonName, "cp", v.Language);
        }
        break;
    case TYPE_EDSC_OBJECT:
        if (inList(v.EDSCObjects, i)) {
            const DefNebulaBig &o = v.EDSCObjects[k];
            const auto designation = [&](const char *preferred) {
                return DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn, o.pgc,
                                          QLatin1String(preferred));
            };
            lookUp(designation("NGC"), "cp", v.Language);
            lookUp(designation("IC"), "cp", v.Language);
        }
        break;
    case TYPE_BODY:
        // Under its translated name, then under its English one.
        if (object.found) {
            lookUp(object.name, "planets", v.Language);
            lookUp(BodyNames[k], "planets", 1);
        }
        break;
    case TYPE_COMET:
    case TYPE_ASTEROID:
    case TYPE_ADDITIONAL_OBJECT: {
        const char *category = v.selected.kind == TYPE_COMET      ? "comets"
                               : v.selected.kind == TYPE_ASTEROID ? "asteroids"
                                                                  : "objectssups";
        if (object.found)
            lookUp(object.name, category, v.Language);
        break;
    }
    case TYPE_STAR: {
        const std::int64_t hd = selectedStarHd(v);
        if (hd == 0)
            break;
        const DefNomEtoile *star = properNameOf(hd);
        QString name = QString::number(hd);
        if (star)
            name = v.Language == 2 || v.Language == 3 ? TranslateTableText(star->Nom) : QString(star->Nom);
        lookUp(name, "starhd", v.Language);
        break;
    }
    default:
        break;
    }
    return asks;
}

// The texts under which arXiv is searched for the selected object's Biblio list, in order: the
// second is asked only when the first lists nothing. None for kinds without a search.
std::vector<EncyclopediaLookup::Ask> biblioAsks(const QOrvalon3View &v)
{
    const qint64 i = v.selected.index;
    const std::size_t k = std::size_t(i);
    std::vector<EncyclopediaLookup::Ask> asks;
    const auto search = [&asks](const QString &text) {
        if (!text.trimmed().isEmpty())
            asks.push_back({text, QString(), 1});
    };
    const ObjectFacts object = v.ObjectOfKind(v.selected.kind, i);
    // Per kind: the texts searched for beside the record's name (catalogue numbers, English body names).
    switch (v.selected.kind) {
    case TYPE_OPENNGC_OBJECT:
        if (object.found) {
            search(object.name);
            search(v.OpenNGCObjects[k].commonName);
        }
        break;
    case TYPE_EDSC_OBJECT:
        if (inList(v.EDSCObjects, i)) {
            const DefNebulaBig &o = v.EDSCObjects[k];
            search(DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn, o.lbn, o.pgc,
                                      QString()));
        }
        break;
    case TYPE_BODY:
        if (inList(BodyNames, i))
            search(BodyNames[k]);
        break;
    case TYPE_COMET:
    case TYPE_ASTEROID:
    case TYPE_ADDITIONAL_OBJECT:
        if (object.found)
            search(object.name);
        break;
    case TYPE_STAR: {
        const std::int64_t hd = selectedStarHd(v);
        if (hd == 0)
            break;
        const DefNomEtoile *star = properNameOf(hd);
        search(star && !star->Nom.isEmpty() ? QString(star->Nom) : QStringLiteral("hd %1").arg(hd));
        break;
    }
    default:
        break;
    }
    return asks;
}

} // namespace

QString QOrvalon3View::SelectedObjectName() const
{
    const qint64 i = selected.index;
    // Per kind: the EDSC objects and the stars are named from their catalogue numbers, which the facts lack.
    switch (selected.kind) {
    case TYPE_EDSC_OBJECT:
        if (!inList(EDSCObjects, i))
            return QString();
        {
            const DefNebulaBig &o = EDSCObjects[std::size_t(i)];
            for (const char *preferred : {"NGC", "M", "IC"}) {
                const QString name = DeepSkyDesignation(o.ngc, o.ic, o.messier, o.caldwell, o.barnard, o.ldn,
                                                        o.lbn, o.pgc, QString::fromLatin1(preferred));
                if (!name.isEmpty())
                    return name;
            }
        }
        return QString();
    case TYPE_STAR:
        if (!inList(GaiaStarsLevel1, i))
            return QString();
        for (const DefNomEtoile &star : StarProperNames)
            if (star.HD == GaiaStarsLevel1[std::size_t(i)].hd && star.HD != 0)
                return TranslateTableText(star.Nom);
        return GaiaStarsLevel1[std::size_t(i)].hd != 0
                   ? QStringLiteral("HD %1").arg(GaiaStarsLevel1[std::size_t(i)].hd)
                   : QString();
    default:
        return ObjectOfKind(selected.kind, i).name;
    }
}

QString QOrvalon3View::SelectedObjectNotice()
{
    if (infoNoticeAsked)
        return infoNoticeText;
    infoNoticeAsked = true;
    infoNoticeText.clear();
    const qint64 i = selected.index;
    QString name, category;
    // Per kind: the category the notice is asked under (the name comes from the facts).
    switch (selected.kind) {
    case TYPE_BODY:
        category = QStringLiteral("planets");
        break;
    case TYPE_ASTEROID:
        category = QStringLiteral("asteroids");
        break;
    case TYPE_COMET:
        category = QStringLiteral("comets");
        break;
    case TYPE_EXOPLANET:
        category = QStringLiteral("exoplanetes");
        break;
    case TYPE_ADDITIONAL_OBJECT:
        category = QStringLiteral("objectssups");
        name = ObjectOfKind(selected.kind, i).name;
        break;
    case TYPE_ARTIFICIAL_SATELLITE:
        category = QStringLiteral("satellites");
        break;
    case TYPE_OPENNGC_OBJECT:
    case TYPE_EDSC_OBJECT:
        category = QStringLiteral("cp");
        break;
    case TYPE_STAR:
        if (Planetarium)
            category = QStringLiteral("starhd");
        break;
    default:
        break;
    }
    if (name.isEmpty() && selected.kind != TYPE_ADDITIONAL_OBJECT)
        name = SelectedObjectName();
    if (!internet || category.isEmpty() || name.isEmpty())
        return infoNoticeText;
    // A body whose translated name finds nothing is asked again under its English name.
    const QString englishName =
        selected.kind == TYPE_BODY && inList(BodyNames, i) ? QString(BodyNames[std::size_t(i)]) : QString();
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
    const qint64 i = selected.index;
    // Per kind: the page builder, and the galaxies' catalogue distance (Mpc), which the facts lack.
    switch (selected.kind) {
    case TYPE_STAR:
        return Planetarium ? infopages::BuildGaiaStarPage(*this, i, SelectedObjectNotice())
                           : infopages::BuildStarPage3D(*this, i);
    case TYPE_GAIA_PART2_STAR:
        return infopages::BuildGaiaPart2StarPage(*this, i);
    case TYPE_GAIA_PART3_STAR:
        return infopages::BuildGaiaPart3StarPage(*this, i);
    case TYPE_TILE_STAR:
        return infopages::BuildTileStarPage(*this, selected.zone, i);
    case TYPE_BODY:
        return infopages::BuildPlanetPage(*this, i, SelectedObjectNotice());
    case TYPE_ASTEROID:
        return infopages::BuildAsteroidPage(*this, i, SelectedObjectNotice());
    case TYPE_COMET:
        return infopages::BuildCometPage(*this, i, SelectedObjectNotice());
    case TYPE_EXOPLANET:
        return infopages::BuildExoplanetPage(*this, i, SelectedObjectNotice());
    case TYPE_ADDITIONAL_OBJECT:
        return infopages::BuildProbePage(*this, i, SelectedObjectNotice());
    case TYPE_ARTIFICIAL_SATELLITE:
        return infopages::BuildSatellitePage(*this, i, SelectedObjectNotice());
    case TYPE_OPENNGC_OBJECT:
        if (!inList(OpenNGCObjects, i))
            return QString();
        return infopages::BuildDeepSkyPageNGC(*this, i, SelectedObjectNotice(),
                                              galaxyDistanceOf(CosmicFlows, OpenNGCObjects[std::size_t(i)]));
    case TYPE_EDSC_OBJECT:
        return infopages::BuildDeepSkyPageEDSC(*this, i, SelectedObjectNotice());
    case TYPE_COSMIC_FLOW_GALAXY: {
        // A galaxy with an OpenNGC record gets that record's page, with the galaxy's distance.
        const ObjectFacts galaxy = ObjectOfKind(selected.kind, i);
        if (galaxy.found)
            for (std::size_t k = 0; k < OpenNGCObjects.size(); ++k)
                if (NamesGalaxy(OpenNGCObjects[k], galaxy.name))
                    return infopages::BuildDeepSkyPageNGC(*this, qint64(k), QString(),
                                                          CosmicFlows[std::size_t(i)].distance);
        break;
    }
    case TYPE_CONSTELLATION:
        return infopages::BuildConstellationPage(*this, i, infoWikiText);
    default:
        break;
    }
    return QString();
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
    const auto forgetNotice = [this] {
        infoNoticeText.clear();
        infoNoticeAsked = false;
        infoNoticeMaking = QFuture<QString>();
    };
    const auto forget = [this, &forgetNotice] {
        infoBox.Reset();
        wikiLookup.Cancel();
        biblioLookup.Cancel();
        infoWikiText.clear();
        infoBiblioText.clear();
        forgetNotice();
    };
    if (!box.window->isVisible() || !MenusQML->infoBoxShown) {
        forget();
        return;
    }
    // The box's requests count whatever it shows: an object's pages or one titled page.
    ApplyInformationFontSize(anchor);
    // A copy refreshes the content at once and then exports the page the box shows.
    bool copy = false;
    if (anchor->property("commande").toString().contains(QLatin1String("copy"))) {
        anchor->setProperty("commande", QString());
        copy = true;
        infoBox.refreshCounter = InformationBoxForceRefresh;
    }
    const auto exportAfterRefresh = qScopeGuard([this, &copy] {
        if (copy)
            ExportShownInformation();
    });
    const int deltaX = anchor->property("mouseDeltaX").toInt();
    if (deltaX != 0)
        InformationBoxWidth =
            InformationBoxWidthForHandle(deltaX, window()->x(), LargeurVue > 0 ? int(LargeurVue) : width());
    if (selected.index == -1) {
        forget();
        return;
    }
    if (infoBox.Observe(selected.index, selected.kind)) {
        wikiLookup.Cancel();
        biblioLookup.Cancel();
        infoWikiText.clear();
        infoBiblioText.clear();
        forgetNotice();
    }
    int tab = anchor->property("selectTab").toInt();

    if (!infoBox.RefreshDue())
        return;

    // The default template with two texts; without that template, the built-in page.
    // The texts come cleaned from their lookups.
    const auto defaultPage = [this](const QString &text, const QString &second) {
        const QString page = infopages::BuildDefaultPageOfCleaned(*this, text, second);
        return page.isEmpty() ? BuildDefaultPage(text + second, QString()) : page;
    };

    if (selected.kind == TYPE_CONSTELLATION) {
        anchor->setProperty("selectTab", 2);
        tab = 2;
    }
    if (tab == 2) {
        // A constellation's page carries its encyclopedia text, asked once per selection; the page
        // is built again when the answer has come (a new selection empties the text).
        if (selected.kind == TYPE_CONSTELLATION && inList(ConstellationNames, selected.index)) {
            if (!wikiLookup.started)
                StartEncyclopediaLookup(wikiLookup,
                                        {{SelectedObjectName(), QStringLiteral("const"), Language}},
                                        &QOrvalon3View::ReadWikiAnswer);
            infoWikiText = wikiLookup.finished ? wikiLookup.text : QString();
        }
        const QString page = BuildSituationPage();
        anchor->setProperty("TabUnique", selected.kind == TYPE_CONSTELLATION);
        if (!page.isEmpty())
            anchor->setProperty("situation", BoundedBoxText(page));
        ShowInformationTab(anchor, 2);
        return;
    }
    if (tab == infoBox.lastTab) {
        ShowInformationTab(anchor, tab);
        return;
    }
    if (tab == 1) {
        // Asked once per selection; until the answer has come the default page shows no text.
        if (!wikiLookup.started)
            StartEncyclopediaLookup(wikiLookup, infosAsks(*this), &QOrvalon3View::ReadWikiAnswer);
        const QString found = wikiLookup.finished ? wikiLookup.text : QString();
        infoWikiText = WebViewActive ? found : defaultPage(found, QString());
        ShowInformationTab(anchor, 1);
    } else if (tab == 3) {
        // Asked once per selection (without a download engine, nothing is asked); until the list has
        // come the default page shows no text, and the page is built again when it has.
        if (infoBiblioText.isEmpty()) {
            if (!biblioLookup.started)
                StartArxivLookup(biblioLookup, biblioAsks(*this));
            infoBiblioText = defaultPage(biblioLookup.text, QString());
        }
        ShowInformationTab(anchor, 3);
    } else {
        ShowInformationTab(anchor, tab);
    }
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
        fonts_size = size;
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
                anchor->setProperty("site_url", infoWikiText);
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
    const auto open = [this](const QUrl &url) {
        if (openInBrowser)
            openInBrowser(url);
        else
            QDesktopServices::openUrl(url);
    };
    const int tab = anchor->property("selectTab").toInt();
    const char *shown = tab == 1 ? "wiki" : tab == 3 ? "biblio" : "situation";
    if (tab == 1 && WebViewActive && IsWebAddress(anchor->property("site_url").toString())) {
        // The web view shows an article: the browser opens the article itself.
        open(QUrl(anchor->property("site_url").toString()));
        return;
    }
    const QString text = anchor->property(shown).toString();
    if (text.isEmpty()) {
        Trace(QStringLiteral("ERROR: nothing shown to copy in the information box"));
        return;
    }
    ExportTablePage(text);
}
