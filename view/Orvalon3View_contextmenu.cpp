// Object context menu: a left double click or a long press on
// the view opens a small menu for the object under the pointer: information,
// lock or unlock (a journey in navigation 3D), centre, and the object's link.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/InteractionRules.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QMenu>

using interaction::IndexInList;

namespace
{

const char *const kMenuStyle =
    "QMenu {background-color: rgb(50, 50, 50);}QMenu { font-family: Arial; font-size: 16px; color: #cccccc; "
    "padding: 2px 2px 2px 2px; border: 2px solid transparent; background-color: rgb(50, 50, 50); }QMenu::item "
    "{ font-family: Arial; font-size: 16px; color: #cccccc; padding: 2px 10px 2px 10px; border: 2px solid "
    "transparent; background-color: rgb(50, 50, 50); }QMenu::item:selected {background-color: rgb(100, 100, "
    "100);  border: 2px solid transparent; color: #050505;}QMenu::separator { height: 5px; margin: 2px 2px 2px "
    "2px; }";

// The picked object: its kind and one index per family.
struct Picked {
    qint32 kind = 0;
    qint64 star = -1, star2 = -1, star3 = -1, tileStar = -1, tile = -1, star3D = -1, body = -1, objetSup = -1,
           nebula = -1, nebulaBig = -1, comet = -1, asteroid = -1, exoplanet = -1, galaxy = -1, satellite = -1,
           constellation = -1, spare = -1, news = -1;
    qint64 indexOfKind() const
    {
        switch (kind) {
        case TYPE_STAR:
            return star3D >= 0 ? star3D : star;
        case TYPE_GAIA_PART2_STAR:
            return star2;
        case TYPE_GAIA_PART3_STAR:
            return star3;
        case TYPE_TILE_STAR:
            return tileStar;
        case TYPE_BODY:
            return body;
        case TYPE_ASTEROID:
            return asteroid;
        case TYPE_COMET:
            return comet;
        case TYPE_EXOPLANET:
            return exoplanet;
        case TYPE_COSMIC_FLOW_GALAXY:
            return galaxy;
        case TYPE_ADDITIONAL_OBJECT:
            return objetSup;
        case TYPE_OPENNGC_OBJECT:
            return nebula;
        case TYPE_EDSC_OBJECT:
            return nebulaBig;
        case TYPE_ARTIFICIAL_SATELLITE:
            return satellite;
        case TYPE_CONSTELLATION:
            return constellation;
        case TYPE_NEWS_ARTICLE:
            return news;
        default:
            return -1;
        }
    }
};

} // namespace

void QOrvalon3View::ShowObjectContextMenu(double x, double y)
{
    if (ClassMenusQML *m = MenusQML) {
        if (m->downloadsShown || m->loadingShown)
            return;
        if (m->textBox.shown && m->textBox.window && m->textBox.window->isVisible())
            m->textBox.shown = false;
        if (m->news2Box.shown && m->news2Box.window && m->news2Box.window->isVisible())
            m->news2Box.shown = false;
    }
    ObjectContextMenu(x, y);
}

void QOrvalon3View::ObjectContextMenu(double x, double y)
{
    ClassMenusQML *m = MenusQML;
    if (!firstFrameDrawn) {
        contextMenuOpen = false;
        return;
    }
    if (m && m->touchMenuShown)
        return;
    if (contextMenuOpen)
        return;
    qDebug() << "Click on object";
    x = std::round(x);
    y = std::round(y);
    const double d = navigationIcons[0].slot != -1 ? navigationIcons[0].size : 0.0;
    const double w = LargeurVue > 0 ? LargeurVue : width();
    if (x < d || x > w - d || y < d)
        return;

    Picked p;
    PickObject(&p.kind, &p.star, &p.star2, &p.star3, &p.tileStar, &p.tile, &p.star3D, &p.body, &p.objetSup,
               &p.nebula, &p.nebulaBig, &p.comet, &p.asteroid, &p.exoplanet, &p.galaxy, &p.satellite,
               &p.constellation, &p.spare, &p.news, x, y, 1);
    if (!Planetarium && p.kind == TYPE_BODY && (p.body == 16 || p.body == 17))
        InstallModule(QStringLiteral("phobos-deimos.zip"), QString());
    if (p.kind == 0) {
        if (Planetarium) {
            lockedIndex = -1;
            lockedType = 0;
            lockedFollow = lockedCenterOnce = false;
            lockMarkerShown = false;
        }
        return;
    }
    const qint64 index = p.indexOfKind();
    // The locked test (in the planetarium only while the lock is followed).
    bool locked = lockedIndex != -1 && lockedType == p.kind && index == lockedIndex &&
                  (p.kind != TYPE_TILE_STAR || p.tile == lockedTileIndex);
    if (Planetarium && !lockedFollow)
        locked = false;

    // Title (an index outside its list gives an empty title).
    QString titleText;
    switch (p.kind) {
    case TYPE_STAR:
        if (p.star3D < 0 && IndexInList(p.star, GaiaStarsLevel1.size())) {
            const DefStarsLevel1 &s = GaiaStarsLevel1[size_t(p.star)];
            if (s.hip != 0)
                titleText = tr("Star HY:%1").arg(s.hip);
            if (s.hd != 0)
                titleText = tr("Star HD:%1").arg(s.hd);
            lockedPlace[0] = s.ra;
            lockedPlace[1] = s.dec;
            lockMarkerShown = true;
        } else if (IndexInList(p.star3D, Etoiles3D.size())) {
            const DefEtoile3D &s = Etoiles3D[size_t(p.star3D)];
            if (s.hip != 0)
                titleText = tr("Star HY:%1").arg(s.hip);
            if (s.hd != 0)
                titleText = tr("Star HD:%1").arg(s.hd);
        }
        break;
    case TYPE_BODY:
        if (p.body >= 0 && p.body <= 40 && IndexInList(p.body, BodyNames.size())) {
            titleText = QObject::tr(BodyNames[size_t(p.body)].toUtf8().constData());
            if (IndexInList(p.body, Planete.size())) {
                const DefPlanete &b = Planete[size_t(p.body)];
                lockedPlace[0] = b.AscensionDroite;
                lockedPlace[1] = b.Declinaison;
                lockedPlace[2] = b.Azimut;
                lockedPlace[3] = b.Hauteur;
                lockMarkerShown = true;
            }
        }
        break;
    case TYPE_ASTEROID:
        if (IndexInList(p.asteroid, Asteroides.size()))
            titleText = Asteroides[size_t(p.asteroid)].name;
        break;
    case TYPE_COMET:
        if (IndexInList(p.comet, Cometes.size()))
            titleText = Cometes[size_t(p.comet)].name;
        break;
    case TYPE_COSMIC_FLOW_GALAXY:
        if (IndexInList(p.galaxy, CosmicFlows.size()))
            titleText = CosmicFlows[size_t(p.galaxy)].name;
        break;
    case TYPE_ADDITIONAL_OBJECT:
        if (IndexInList(p.objetSup, ObjetsSupDef.size())) {
            const DefObjetSup &o = ObjetsSupDef[size_t(p.objetSup)];
            titleText = o.name;
            lockedPlace[0] = o.raJ2000;
            lockedPlace[1] = o.decJ2000;
            lockMarkerShown = true;
        }
        break;
    case TYPE_OPENNGC_OBJECT:
        if (IndexInList(p.nebula, OpenNGCObjects.size())) {
            const DefNebula &n = OpenNGCObjects[size_t(p.nebula)];
            titleText = !n.commonName.isEmpty() ? n.commonName
                        : n.identifiers.contains(QLatin1String("M ")) ? n.identifiers.section(QLatin1Char(','), 0, 0)
                                                                      : n.name;
            lockedPlace[0] = n.ra;
            lockedPlace[1] = n.dec;
            lockMarkerShown = true;
        }
        break;
    case TYPE_ARTIFICIAL_SATELLITE:
        if (IndexInList(p.satellite, Satellites.size()))
            titleText = Satellites[size_t(p.satellite)].name;
        break;
    case TYPE_CONSTELLATION:
        if (IndexInList(p.constellation, ConstellationNames.size())) {
            titleText = QObject::tr(ConstellationNames[size_t(p.constellation)].Nom.toUtf8().constData());
            highlightedConstellation = int(p.constellation);
        }
        break;
    case 18:
        titleText = QStringLiteral("Seti@Home");
        break;
    default:
        break;
    }

    QMenu menu;
    menu.setStyleSheet(QString::fromLatin1(kMenuStyle));
    menu.addAction(titleText);
    menu.addSeparator();
    QAction *information = nullptr, *lockAction = nullptr, *unlockAction = nullptr, *centre = nullptr,
            *link = nullptr;
    QString linkUrl;
    if (Planetarium) {
        if (!lockedFollow) {
            lockedIndex = -1;
            lockedType = 0;
        }
        information = menu.addAction(QObject::tr("Information"));
        if (locked)
            unlockAction = menu.addAction(QObject::tr("Unlock object"));
        else
            lockAction = menu.addAction(QObject::tr("Lock on object"));
        if (telescopeConnected)
            menu.addAction(QObject::tr("Follow with telescope"))->setData(QStringLiteral("lock"));
        centre = menu.addAction(QObject::tr("Center"));
    } else {
        information = menu.addAction(tr("Informations"));
        if (p.kind == TYPE_ADDITIONAL_OBJECT && IndexInList(p.objetSup, ObjetsSupDef.size()) &&
            !ObjetsSupDef[size_t(p.objetSup)].menuName.isEmpty()) {
            link = menu.addAction(ObjetsSupDef[size_t(p.objetSup)].menuName);
            linkUrl = ObjetsSupDef[size_t(p.objetSup)].menuUrl;
        }
        if (p.kind != TYPE_OPENNGC_OBJECT && p.kind != TYPE_EDSC_OBJECT && p.kind != TYPE_CONSTELLATION) {
            if (locked)
                unlockAction = menu.addAction(QObject::tr("Unlock object"));
            else
                lockAction = menu.addAction(QObject::tr("Lock on object"));
        }
    }
    const QPoint global = mapToGlobal(QPoint(int(x) + 20, int(y)));
    contextMenuOpen = true;
    QAction *chosen = runContextMenu ? runContextMenu(&menu, global) : menu.exec(global);
    contextMenuOpen = false;
    if (m && m->textBox.window)
        m->textBox.shown = false;

    if (!chosen) {
        lockMarkerShown = false;
        ignoreNextMove = true;
        lockedCenterOnce = true;
        return;
    }
    lockedCenterOnce = true;
    if (p.kind != TYPE_EXOPLANET && p.kind != TYPE_COSMIC_FLOW_GALAXY && p.kind != 18 && p.kind != 0)
        lockMarkerShown = true;
    // The lists may have changed during the menu's event loop: every index is checked again.
    const qint64 idx = p.indexOfKind();
    if (chosen == information) {
        SelectObject(idx, p.kind, int(p.tile));
    } else if (chosen == lockAction || chosen->data().toString() == QLatin1String("lock")) {
        if (Planetarium) {
            switch (p.kind) {
            case TYPE_STAR: case TYPE_GAIA_PART2_STAR: case TYPE_GAIA_PART3_STAR: case TYPE_TILE_STAR:
            case TYPE_BODY: case TYPE_ASTEROID: case TYPE_COMET: case TYPE_EXOPLANET:
            case TYPE_ADDITIONAL_OBJECT: case TYPE_OPENNGC_OBJECT: case TYPE_EDSC_OBJECT:
            case TYPE_ARTIFICIAL_SATELLITE: case TYPE_CONSTELLATION:
                lockedType = p.kind;
                lockedIndex = idx;
                if (p.kind == TYPE_TILE_STAR)
                    lockedTileIndex = int(p.tile);
                break;
            default:
                break;
            }
            lockedFollow = true;
            lockedCenterOnce = false;
        } else {
            lockedType = p.kind;
            journeyStartCamera[0] = sceneCamera.eye.x();
            journeyStartCamera[1] = sceneCamera.eye.y();
            journeyStartCamera[2] = sceneCamera.eye.z();
            switch (p.kind) {
            case TYPE_STAR: {
                const qint64 entry = InitEtoiles3d(p.star >= 0 ? p.star : p.star3D, false);
                if (entry != -1 && IndexInList(entry, Etoiles3D.size()))
                    journeyPending = entry;
                break;
            }
            case TYPE_BODY:
                if (p.body >= 0 && p.body <= 40) {
                    DownloadMoonShape(int(p.body));
                    journeyPending = p.body;
                }
                break;
            case TYPE_ASTEROID:
                DownloadAsteroidShape(p.asteroid);
                journeyPending = p.asteroid;
                break;
            case TYPE_COMET:
                DownloadCometShape(p.comet);
                journeyPending = p.comet;
                break;
            case TYPE_COSMIC_FLOW_GALAXY:
                InitEtoiles3d(-1, false);
                journeyPending = p.galaxy;
                break;
            case TYPE_ADDITIONAL_OBJECT:
            case TYPE_ARTIFICIAL_SATELLITE:
                journeyPending = idx;
                break;
            default:
                break;
            }
            infoBoxDelay = 0;
            StartJourney(-1, p.kind);
        }
    } else if (chosen == unlockAction) {
        lockedIndex = -1;
        lockedFollow = lockedCenterOnce = false;
        if (Planetarium) {
            lockedType = 0;
            lockMarkerShown = false;
        } else {
            lockedTileIndex = -1;
        }
    } else if (chosen == centre) {
        LookTowards(float(lockedPlace[2]), float(lockedPlace[3]));
    } else if (chosen == link && !linkUrl.isEmpty()) {
        const QUrl url(linkUrl);
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            if (openInBrowser)
                openInBrowser(url);
            else
                QDesktopServices::openUrl(url);
        }
    }
}
