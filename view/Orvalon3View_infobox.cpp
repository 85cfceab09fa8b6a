// The object information box as the calculation tick serves it: its tabs
// (Infos, Situation, Biblio) for the selected object, and its font-size, width
// and copy-to-browser requests.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "info/InformationBoxPages.h"
#include "screens/ClassMenusQML.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace
{

template <typename List> bool inList(const List &list, qint64 index)
{
    return index >= 0 && std::size_t(index) < list.size();
}

} // namespace

QString QOrvalon3View::SelectedObjectName() const
{
    const qint64 i = selectedIndex;
    switch (selectedType) {
    case TYPE_BODY:
        return inList(BodyNames, i) ? TranslateTableText(BodyNames[std::size_t(i)]) : QString();
    case TYPE_ASTEROID:
        return inList(Asteroides, i) ? Asteroides[std::size_t(i)].name : QString();
    case TYPE_COMET:
        return inList(Cometes, i) ? Cometes[std::size_t(i)].name : QString();
    case TYPE_EXOPLANET:
        return inList(Exoplanetes, i) ? Exoplanetes[std::size_t(i)].name : QString();
    case TYPE_COSMIC_FLOW_GALAXY:
        return inList(CosmicFlows, i) ? CosmicFlows[std::size_t(i)].name : QString();
    case TYPE_ADDITIONAL_OBJECT:
        return inList(ObjetsSupDef, i) ? ObjetsSupDef[std::size_t(i)].name : QString();
    case TYPE_OPENNGC_OBJECT:
        return inList(OpenNGCObjects, i) ? OpenNGCObjects[std::size_t(i)].name : QString();
    case TYPE_ARTIFICIAL_SATELLITE:
        return inList(Satellites, i) ? Satellites[std::size_t(i)].name : QString();
    case TYPE_CONSTELLATION:
        return inList(ConstellationNames, i) ? TranslateTableText(ConstellationNames[std::size_t(i)].Nom)
                                             : QString();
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
        return QString();
    }
}

QString QOrvalon3View::BuildSituationPage()
{
    // The object pages with positions and physical data come with the information pages;
    // until then the Situation tab shows the object's name in the default template.
    const QString name = SelectedObjectName();
    return name.isEmpty() ? QString() : BuildDefaultPage(QString(), name);
}

// The rise/set table's copy button: the rises, transits and sets of the Sun, the Moon and the
// planets written as a page and opened in the system browser.
static void serveRiseSetCopy(QOrvalon3View &view)
{
    QmlBoxSlot &box = MenusQML->riseSetBox;
    QObject *anchor = MenusQML->anchorLeversCouchers;
    if (!box.window || !anchor || !box.window->isVisible())
        return;
    if (anchor->property("commande").toString() != QLatin1String("copy"))
        return;
    anchor->setProperty("commande", QString());
    const QStringList rows = RiseTransitSetRows(view);
    QString text;
    for (int k = 0; k < 10 && k < rows.size(); ++k)
        text += TranslateTableText(BodyNames[std::size_t(RiseSetBodies[k])]) + QStringLiteral("<br>") +
                rows[k] + QStringLiteral("<br><br>");
    const QString page = view.BuildRisesSetsPage(QString(), view.Jour, view.Mois, view.Annee) + text;
    view.WriteTextFile(view.RepertoireDonnees, QStringLiteral("/html/index.html"), page);
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(view.RepertoireDonnees + QStringLiteral("/html/index.html")));
}

void QOrvalon3View::PollInformationBoxes()
{
    if (!MenusQML)
        return;
    serveRiseSetCopy(*this);
    QmlBoxSlot &box = MenusQML->informationBox;
    QObject *anchor = MenusQML->anchorInformations;
    if (!box.window || !anchor)
        return;
    if (!box.window->isVisible() || !MenusQML->infoBoxShown || selectedIndex == -1) {
        infoBox.Reset();
        infoWikiText.clear();
        infoBiblioText.clear();
        return;
    }
    if (infoBox.Observe(selectedIndex, selectedType)) {
        infoWikiText.clear();
        infoBiblioText.clear();
    }
    int tab = anchor->property("selectTab").toInt();

    const QString command = anchor->property("commande").toString();
    if (command.contains(QLatin1String("fontsize="))) {
        fonts_size = command.section(QLatin1Char('='), 1).toInt();
        anchor->setProperty("commande", QString());
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
    }
    bool copy = false;
    if (anchor->property("commande").toString().contains(QLatin1String("copy"))) {
        anchor->setProperty("commande", QString());
        copy = true;
        infoBox.refreshCounter = InformationBoxForceRefresh;
    }
    const double deltaX = anchor->property("mouseDeltaX").toDouble();
    if (deltaX != 0.0)
        InformationBoxWidth = int(deltaX + 10.0 - window()->x());

    if (!infoBox.RefreshDue())
        return;

    const auto copyToBrowser = [&](const QString &text) {
        if (!copy)
            return;
        WriteTextFile(RepertoireDonnees, QStringLiteral("/html/index.html"), text);
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(RepertoireDonnees + QStringLiteral("/html/index.html")));
    };
    const auto display = [&](int shown) {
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
                anchor->setProperty("biblio", infoBiblioText);
            }
            if (shown == 1 || shown == 3)
                QCoreApplication::processEvents();
        }
        infoBox.lastTab = shown;
    };

    if (selectedType == TYPE_CONSTELLATION) {
        anchor->setProperty("selectTab", 2);
        tab = 2;
    }
    if (tab == 2) {
        const QString page = BuildSituationPage();
        anchor->setProperty("TabUnique", selectedType == TYPE_CONSTELLATION);
        if (!page.isEmpty())
            anchor->setProperty("situation", page);
        copyToBrowser(page);
        display(2);
        return;
    }
    if (tab == infoBox.lastTab) {
        if (tab == 1 || tab == 3)
            copyToBrowser(tab == 1 ? infoWikiText : infoBiblioText);
        display(tab);
        return;
    }
    if (tab == 1) {
        // No encyclopedia source is reachable from here yet: the Infos text is the empty page.
        if (!WebViewActive)
            infoWikiText = BuildDefaultPage(infoWikiText, QString());
        copyToBrowser(infoWikiText);
        display(1);
    } else if (tab == 3) {
        if (infoBiblioText.isEmpty())
            infoBiblioText = BuildDefaultPage(QString(), QString());
        copyToBrowser(infoBiblioText);
        display(3);
    } else {
        display(tab);
    }
}
