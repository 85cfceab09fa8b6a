// Object context menu: a left double click or a long press on
// the view opens a small menu for the object under the pointer: its name,
// information, lock or unlock (a journey in navigation 3D), the telescope,
// centre, and the object's link. The menu marks the object with the sky
// pointer.
#include "view/Orvalon3View.h"

#include "astro/DeepSkyDesignation.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/ContextMenuRules.h"
#include "view/InteractionRules.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QMenu>

#include <cmath>
#include <exception>
#include <optional>

using contextmenu::Entry;
using interaction::IndexInList;

namespace
{

const char *const kMenuStyle =
    "QMenu {background-color: rgb(50, 50, 50);}QMenu { font-family: Arial; font-size: 16px; color: #cccccc; "
    "padding: 2px 2px 2px 2px; border: 2px solid transparent; background-color: rgb(50, 50, 50); "
    "}QMenu::item "
    "{ font-family: Arial; font-size: 16px; color: #cccccc; padding: 2px 10px 2px 10px; border: 2px solid "
    "transparent; background-color: rgb(50, 50, 50); }QMenu::item:selected {background-color: rgb(100, 100, "
    "100);  border: 2px solid transparent; color: #050505;}QMenu::separator { height: 5px; margin: 2px 2px "
    "2px "
    "2px; }";

} // namespace

void QOrvalon3View::ShowObjectContextMenu(double x, double y)
{
    if (MenusQML && !MenusQML->TakeViewPress())
        return;
    // A handler of the event loop: nothing may escape from it.
    try {
        ObjectContextMenu(x, y);
    } catch (const std::exception &e) {
        contextMenuOpen = false;
        Trace(QStringLiteral("ERROR: context menu: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        contextMenuOpen = false;
        Trace(QStringLiteral("ERROR: context menu"));
    }
}

void QOrvalon3View::ContextMenuPlaceFromHorizon(double azimuth, double altitude)
{
    if (FieldOfView < 0.2f)
        altitude = CalculRefraction(true, altitude);
    double ra = 0.0, dec = 0.0;
    // The records' azimuths and this conversion both count from north through east.
    HorizontalVersEquatorial(ra, dec, TempsSideralLocal, LatitudeObservateur, azimuth, altitude);
    CorrectionPrecession(ra, dec, true);
    lockedPlace[0] = ra;
    lockedPlace[1] = dec;
    lockedPlace[2] = azimuth;
    lockedPlace[3] = altitude;
    lockMarkerShown = true;
}

void QOrvalon3View::ContextMenuPlaceSeenFromCamera(const double position[3])
{
    // The scene's x axis runs the other way for the projection of the sky.
    const double mirrored[3] = {-position[0], position[1], position[2]};
    auto camera = sceneCamera;
    camera.eye.setX(-camera.eye.x());
    double ra = 0.0, dec = 0.0;
    PositionVersCiel(mirrored, ra, dec, false, &camera, mvpMatrix);
    CorrectionPrecession(ra, dec, false);
    lockedPlace[0] = ra;
    lockedPlace[1] = dec;
    lockMarkerShown = true;
}

void QOrvalon3View::ContextMenuPlace(double ra, double dec)
{
    lockedPlace[0] = ra;
    lockedPlace[1] = dec;
    lockMarkerShown = true;
}

QString QOrvalon3View::ContextMenuStarTitle(qint64 hip, qint64 hd) const
{
    QString title;
    if (hip != 0)
        title = tr("Star HY:%1").arg(hip);
    if (hd != 0) {
        title = tr("Star HD:%1").arg(hd);
        for (const DefNomEtoile &proper : StarProperNames)
            if (proper.HD == hd)
                title = QObject::tr(proper.Nom.toUtf8().constData());
    }
    return title;
}

QString QOrvalon3View::ContextMenuTitle(const PickedObject &p)
{
    // Per kind: the title from the catalogue numbers or names, and the places the facts lack.
    switch (p.kind) {
    case TYPE_STAR:
        if (!Etoiles3D.empty() && !Planetarium) {
            const ObjectFacts f = ObjectOfKind(TYPE_STAR, p.star3D);
            if (!f.found)
                return QString();
            const double position[3] = {f.x, f.y, f.z};
            ContextMenuPlaceSeenFromCamera(position);
            const DefEtoile3D &s = Etoiles3D[size_t(p.star3D)];
            return ContextMenuStarTitle(s.hip, s.hd);
        }
        if (!IndexInList(p.star, GaiaStarsLevel1.size()))
            return QString();
        ContextMenuPlace(GaiaStarsLevel1[size_t(p.star)].ra, GaiaStarsLevel1[size_t(p.star)].dec);
        return ContextMenuStarTitle(GaiaStarsLevel1[size_t(p.star)].hip, GaiaStarsLevel1[size_t(p.star)].hd);
    case TYPE_GAIA_PART2_STAR:
    case TYPE_GAIA_PART3_STAR: {
        const ObjectFacts f = ObjectOfKind(p.kind, p.indexOfKind());
        if (Planetarium && f.found)
            ContextMenuPlace(f.ra, f.dec);
        return QString();
    }
    case TYPE_BODY:
    case TYPE_ASTEROID:
    case TYPE_COMET:
    case TYPE_EXOPLANET:
    case TYPE_COSMIC_FLOW_GALAXY:
    case TYPE_ADDITIONAL_OBJECT:
    case TYPE_ARTIFICIAL_SATELLITE: {
        // The record's name; the place: horizontal in the planetarium for the solar-system kinds, the sky
        // place otherwise (a body's of J2000, kept beside its apparent one); a galaxy has no sky place.
        const ObjectFacts f = ObjectOfKind(p.kind, p.indexOfKind());
        if (!f.found)
            return QString();
        const bool fromHorizon = Planetarium && (p.kind == TYPE_BODY || p.kind == TYPE_ASTEROID ||
                                                 p.kind == TYPE_COMET || p.kind == TYPE_EXOPLANET);
        if (fromHorizon)
            ContextMenuPlaceFromHorizon(f.azimuth, f.altitude);
        else if (p.kind == TYPE_BODY)
            ContextMenuPlace(Planete[size_t(p.body)].AscensionDroiteCiel,
                             Planete[size_t(p.body)].DeclinaisonCiel);
        else if (p.kind != TYPE_EXOPLANET && p.kind != TYPE_COSMIC_FLOW_GALAXY)
            ContextMenuPlace(f.ra, f.dec);
        return f.name;
    }
    case TYPE_OPENNGC_OBJECT: {
        const ObjectFacts f = ObjectOfKind(p.kind, p.nebula);
        if (!f.found)
            return QString();
        ContextMenuPlace(f.ra, f.dec);
        const DefNebula &n = OpenNGCObjects[size_t(p.nebula)];
        if (!n.commonName.isEmpty())
            return n.commonName;
        if (n.identifiers.contains(QLatin1String("M ")))
            return n.identifiers.section(QLatin1Char(','), 0, 0);
        return n.name;
    }
    case TYPE_EDSC_OBJECT: {
        const ObjectFacts f = ObjectOfKind(p.kind, p.nebulaBig);
        if (!f.found)
            return QString();
        ContextMenuPlace(f.ra, f.dec);
        const DefNebulaBig &n = EDSCObjects[size_t(p.nebulaBig)];
        return DeepSkyDesignation(n.ngc, n.ic, n.messier, n.caldwell, n.barnard, n.ldn, n.lbn, n.pgc,
                                  QString());
    }
    case TYPE_CONSTELLATION: {
        // The name from the facts; the place of the label, which they lack.
        const ObjectFacts f = ObjectOfKind(p.kind, p.constellation);
        if (!f.found)
            return QString();
        const DefConstellation &c = ConstellationNames[size_t(p.constellation)];
        highlightedConstellation = int(p.constellation);
        ContextMenuPlace(c.AscensionDroite, c.Declinaison);
        return f.name;
    }
    case contextmenu::kSetiMarkerKind:
        return QStringLiteral("Seti@Home");
    default:
        return QString();
    }
}

bool QOrvalon3View::ContextMenuRecordPlace(const PickedObject &p, double &ra, double &dec) const
{
    // Per kind: places the facts do not give (part-1 star, minor body's of-date place, constellation label).
    switch (p.kind) {
    case TYPE_STAR:
        if (!IndexInList(p.star, GaiaStarsLevel1.size()))
            return false;
        ra = GaiaStarsLevel1[size_t(p.star)].ra;
        dec = GaiaStarsLevel1[size_t(p.star)].dec;
        return true;
    case TYPE_ASTEROID:
        if (!IndexInList(p.asteroid, Asteroides.size()))
            return false;
        ra = Asteroides[size_t(p.asteroid)].raOfDate;
        dec = Asteroides[size_t(p.asteroid)].decOfDate;
        CorrectionPrecession(ra, dec, true);
        return true;
    case TYPE_COMET:
        if (!IndexInList(p.comet, Cometes.size()))
            return false;
        ra = Cometes[size_t(p.comet)].raOfDate;
        dec = Cometes[size_t(p.comet)].decOfDate;
        CorrectionPrecession(ra, dec, true);
        return true;
    case TYPE_GAIA_PART2_STAR:
    case TYPE_GAIA_PART3_STAR:
    case TYPE_ADDITIONAL_OBJECT:
    case TYPE_OPENNGC_OBJECT:
    case TYPE_EDSC_OBJECT:
    case TYPE_ARTIFICIAL_SATELLITE: {
        // The sky place the record keeps.
        const ObjectFacts f = ObjectOfKind(p.kind, p.indexOfKind());
        if (!f.found)
            return false;
        ra = f.ra;
        dec = f.dec;
        return true;
    }
    case TYPE_CONSTELLATION:
        if (!IndexInList(p.constellation, ConstellationNames.size()))
            return false;
        ra = ConstellationNames[size_t(p.constellation)].AscensionDroite;
        dec = ConstellationNames[size_t(p.constellation)].Declinaison;
        return true;
    default:
        return false;
    }
}

void QOrvalon3View::ObjectContextMenu(double x, double y)
{
    PickedObject p;
    if (!PickContextMenuObject(x, y, p))
        return;
    ClassMenusQML *m = MenusQML;
    if (contextMenuOpen)
        return;
    // A star is known by its Etoiles3D index while that list exists, else by its catalogue index.
    const qint64 index = p.kind == TYPE_STAR ? (Etoiles3D.empty() ? p.star : p.star3D) : p.indexOfKind();
    const bool pickedLocked = contextmenu::IsLocked(Planetarium, lockedFollow, locked.index, locked.kind,
                                                    lockedTileIndex, p.kind, index, p.tile);

    const QString titleText = ContextMenuTitle(p);

    // The link entry of navigation 3D: per kind, the record's link caption and address (not facts).
    QString linkName, linkUrl;
    if (!Planetarium) {
        if (p.kind == TYPE_ADDITIONAL_OBJECT && IndexInList(p.objetSup, ObjetsSupDef.size())) {
            linkName = ObjetsSupDef[size_t(p.objetSup)].menuName;
            linkUrl = ObjetsSupDef[size_t(p.objetSup)].menuUrl;
        } else if (p.kind == TYPE_ARTIFICIAL_SATELLITE && IndexInList(p.satellite, Satellites.size())) {
            linkName = Satellites[size_t(p.satellite)].linkCaption;
            linkUrl = Satellites[size_t(p.satellite)].linkAddress;
        }
    }
    if (Planetarium && !lockedFollow) {
        locked.index = -1;
        locked.kind = TYPE_NONE;
    }

    QMenu menu;
    menu.addAction(titleText);
    menu.addSeparator();
    contextmenu::MenuInput input;
    input.planetarium = Planetarium;
    input.kind = p.kind;
    input.locked = pickedLocked;
    input.telescopeConnected = telescopeConnected;
    input.hasLink = !linkName.isEmpty();
    const std::vector<Entry> entries = contextmenu::Entries(input);
    for (Entry entry : entries)
        menu.addAction(entry == Entry::Link ? linkName : ContextMenuEntryText(entry));

    menu.setStyleSheet(QString::fromLatin1(kMenuStyle));
    if (m) {
        if (m->textBox.window)
            m->textBox.shown = false;
        if (m->news2Box.window)
            m->news2Box.shown = false;
    }
    // The menu opens beside the pointer, 20 px to its right: (x, y) is a point of the view.
    const QPoint global = mapToGlobal(QPoint(int(x) + 20, int(y)));
    contextMenuOpen = true;
    QAction *chosenAction = runContextMenu ? runContextMenu(&menu, global) : menu.exec(global);
    contextMenuOpen = false;
    if (m && m->textBox.window)
        m->textBox.shown = false;

    if (!chosenAction) {
        lockMarkerShown = false;
        ignoreNextMove = true;
        lockedCenterOnce = true;
        return;
    }
    // The chosen entry is known by its text.
    const QString chosenText = chosenAction->text();
    std::optional<Entry> chosen;
    for (Entry entry : entries)
        if ((entry == Entry::Link ? linkName : ContextMenuEntryText(entry)) == chosenText) {
            chosen = entry;
            break;
        }

    lockedCenterOnce = true;
    // The lists may have changed during the menu's event loop: every index is checked again.
    StoreContextMenuPlace(p);
    if (contextmenu::ChoiceShowsPointer(p.kind))
        lockMarkerShown = true;
    if (!chosen)
        return;
    RunContextMenuEntry(*chosen, p, index, linkUrl);
}

bool QOrvalon3View::PickContextMenuObject(double &x, double &y, PickedObject &p)
{
    ClassMenusQML *m = MenusQML;
    if (m) {
        if (m->stripShown && m->stripReady)
            m->raiseStripRequest = true;
        if (m->boxShown)
            m->redrawRequest = true;
    }
    if (!firstFrameDrawn) {
        contextMenuOpen = false;
        return false;
    }
    if (m && m->touchMenuShown)
        return false;
    qDebug() << "Click on object";
    x = std::round(x);
    y = std::round(y);
    const double d = navigationIcons[0].slot != -1 ? navigationIcons[0].size : 0.0;
    const double w = LargeurVue > 0 ? LargeurVue : width();
    if (x < d || x > w - d || y < d)
        return false;

    if (pickForContextMenu)
        p = pickForContextMenu(x, y);
    else
        PickObject(&p.kind, &p.star, &p.star2, &p.star3, &p.tileStar, &p.tile, &p.star3D, &p.body,
                   &p.objetSup, &p.nebula, &p.nebulaBig, &p.comet, &p.asteroid, &p.exoplanet, &p.galaxy,
                   &p.satellite, &p.constellation, &p.seti, &p.news, x, y, 1);
    if (!Planetarium && p.kind == TYPE_BODY && (p.body == 16 || p.body == 17))
        InstallModule(QStringLiteral("phobos-deimos.zip"), QString());
    if (p.kind == TYPE_NONE) {
        if (Planetarium) {
            locked.index = -1;
            locked.kind = TYPE_NONE;
            lockedFollow = lockedCenterOnce = false;
            lockMarkerShown = false;
        }
        return false;
    }
    if (p.kind == TYPE_NEWS_ARTICLE) {
        if (NewsOnMap && IndexInList(p.news, News2List.size())) {
            ShowNews2Article(p.news);
            contextMenuOpen = false;
        }
        return false;
    }
    return true;
}

void QOrvalon3View::StoreContextMenuPlace(const PickedObject &p)
{
    double ra = 0.0, dec = 0.0;
    if (Planetarium && contextmenu::PlanetariumPlaceFromRecord(p.kind) &&
        ContextMenuRecordPlace(p, ra, dec)) {
        double azimuth = 0.0, altitude = 0.0;
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, ra, dec);
        lockedPlace[0] = ra;
        lockedPlace[1] = dec;
        lockedPlace[2] = azimuth;
        lockedPlace[3] = altitude;
    }
}

void QOrvalon3View::RunContextMenuEntry(Entry chosen, const PickedObject &p, qint64 index,
                                        const QString &linkUrl)
{
    switch (chosen) {
    case Entry::Information:
    case Entry::Informations:
        SelectObject(index, p.kind, int(p.tile));
        break;
    case Entry::LockOn:
    case Entry::FollowWithTelescope:
        if (Planetarium) {
            if (contextmenu::PlanetariumLockStoresKind(p.kind) && index >= 0) {
                locked.kind = p.kind;
                locked.index = index;
                if (p.kind == TYPE_TILE_STAR)
                    lockedTileIndex = int(p.tile);
            }
            lockedFollow = true;
            lockedCenterOnce = false;
        } else {
            ContextMenuJourney(p);
        }
        break;
    case Entry::Unlock:
        locked.index = -1;
        lockedFollow = lockedCenterOnce = false;
        if (Planetarium) {
            locked.kind = TYPE_NONE;
            lockMarkerShown = false;
        } else {
            lockedTileIndex = -1;
        }
        break;
    case Entry::Center:
        LookTowards(float(lockedPlace[2]), float(lockedPlace[3]));
        break;
    case Entry::Link: {
        const QUrl url(linkUrl);
        if (contextmenu::LinkAllowed(url)) {
            if (openInBrowser)
                openInBrowser(url);
            else
                QDesktopServices::openUrl(url);
        } else {
            Trace(QStringLiteral("ERROR: link refused: ") + linkUrl);
        }
        break;
    }
    }
}

void QOrvalon3View::ContextMenuJourney(const PickedObject &p)
{
    if (ClassMenusQML *m = MenusQML) {
        if (m->textBox.window && m->textBox.window->isVisible())
            m->textBox.shown = false;
        if (m->news2Box.window && m->news2Box.window->isVisible())
            m->news2Box.shown = false;
    }
    locked.kind = p.kind;
    journeyStartCamera[0] = sceneCamera.eye.x();
    journeyStartCamera[1] = sceneCamera.eye.y();
    journeyStartCamera[2] = sceneCamera.eye.z();
    // Per kind: the star list or the shape a journey needs, fetched before it starts (commands).
    switch (p.kind) {
    case TYPE_STAR: {
        // The entry of the 3D star list, which exists from here on.
        const qint64 entry = InitEtoiles3d(p.star >= 0 ? p.star : p.star3D, false);
        const ObjectFacts star = ObjectOfKind(TYPE_STAR, entry);
        if (star.found) {
            journeyPending = entry;
            const double position[3] = {star.x, star.y, star.z};
            ContextMenuPlaceSeenFromCamera(position);
        }
        break;
    }
    case TYPE_BODY:
        if (p.body >= 0 && p.body <= 40 && IndexInList(p.body, Planete.size())) {
            DownloadMoonShape(int(p.body));
            journeyPending = p.body;
        }
        break;
    case TYPE_ASTEROID:
        if (IndexInList(p.asteroid, Asteroides.size())) {
            DownloadAsteroidShape(p.asteroid);
            journeyPending = p.asteroid;
        }
        break;
    case TYPE_COMET:
        if (IndexInList(p.comet, Cometes.size())) {
            DownloadCometShape(p.comet);
            journeyPending = p.comet;
        }
        break;
    case TYPE_COSMIC_FLOW_GALAXY:
        InitEtoiles3d(-1, false);
        if (IndexInList(p.galaxy, CosmicFlows.size()))
            journeyPending = p.galaxy;
        break;
    case TYPE_ADDITIONAL_OBJECT:
        if (IndexInList(p.objetSup, ObjetsSupDef.size()))
            journeyPending = p.objetSup;
        break;
    case TYPE_ARTIFICIAL_SATELLITE:
        if (IndexInList(p.satellite, Satellites.size()))
            journeyPending = p.satellite;
        break;
    default:
        break;
    }
    infoBoxDelay = 0;
    StartJourney(-1, p.kind);
}

QString QOrvalon3View::ContextMenuEntryText(contextmenu::Entry entry)
{
    switch (entry) {
    case Entry::Information:
        return QObject::tr("Information");
    case Entry::Informations:
        return tr("Informations");
    case Entry::LockOn:
        return QObject::tr("Lock on object");
    case Entry::Unlock:
        return QObject::tr("Unlock object");
    case Entry::FollowWithTelescope:
        return QObject::tr("Follow with telescope");
    case Entry::Center:
        return QObject::tr("Center");
    case Entry::Link:
        break;
    }
    return QString();
}
