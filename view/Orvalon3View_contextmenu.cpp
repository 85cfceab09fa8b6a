// Object context menu: a left double click or a long press on
// the view opens a small menu for the object under the pointer: its name,
// information, lock or unlock (a journey in navigation 3D), the telescope,
// centre, and the object's link. The menu marks the object with the sky
// pointer.
#include "view/Orvalon3View.h"

#include "astro/DeepSkyDesignation.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/ContextMenuRules.h"
#include "view/InteractionRules.h"
#include "view/ObjectKindScreens.h"

#include <QAction>
#include <QDebug>
#include <QMenu>

#include <cmath>
#include <exception>
#include <optional>

using contextmenu::Entry;
using interaction::IndexInList;

namespace
{

// Picks the object under a point of the sky picture, marks its place, runs a menu for it and
// carries out the chosen entry. What differs between kinds of object comes from the row that
// kindscreens::Of returns: title, record place, link, menu index and journey preparation. The
// title is asked before the menu opens because asking it also stores the place and shows the
// marker. The lock, the locked place and contextMenuOpen are view state shared by these steps, and
// the menu runs an event loop of its own, so they can change while it is open.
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
        // An exception can leave the menu's loop with the flag still set. ObjectContextMenu
        // returns early while it is set, so it is cleared here to let the next click open a menu.
        contextMenuOpen = false;
        Trace(QStringLiteral("ERROR: context menu: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        contextMenuOpen = false;
        Trace(QStringLiteral("ERROR: context menu"));
    }
}

void QOrvalon3View::ContextMenuPlaceFromHorizon(double azimuth, double altitude)
{
    // Only fields of view below 0.2 go through the refraction step. The altitude it returns is
    // used both for the conversion to the equator and for the stored place, so the two pairs stay
    // consistent.
    if (FieldOfView < 0.2f)
        altitude = CalculRefraction(true, altitude);
    double ra = 0.0, dec = 0.0;
    // The records' azimuths and this conversion both count from north through east.
    HorizontalVersEquatorial(ra, dec, TempsSideralLocal, LatitudeObservateur, azimuth, altitude);
    CorrectionPrecession(ra, dec, true);
    SetLockedPlace(ra, dec, azimuth, altitude);
    SetLockMarkerShown(true);
}

void QOrvalon3View::ContextMenuPlaceSeenFromCamera(const double position[3])
{
    // The scene's x axis runs the other way for the projection of the sky.
    const double mirrored[3] = {-position[0], position[1], position[2]};
    // A copy is mirrored, so the scene's own camera keeps its eye. Object and eye must be flipped
    // together: flipping one alone would change the direction from one to the other.
    auto camera = sceneCamera;
    camera.eye.setX(-camera.eye.x());
    double ra = 0.0, dec = 0.0;
    PositionVersCiel(mirrored, ra, dec, false, &camera, mvpMatrix);
    CorrectionPrecession(ra, dec, false);
    // Only the sky place is new here. The azimuth and altitude already in slots 2 and 3 are handed
    // back unchanged.
    SetLockedPlace(ra, dec, lockedPlace[2], lockedPlace[3]);
    SetLockMarkerShown(true);
}

void QOrvalon3View::ContextMenuPlace(double ra, double dec)
{
    SetLockedPlace(ra, dec, lockedPlace[2], lockedPlace[3]);
    SetLockMarkerShown(true);
}

// The most familiar designation wins: an HD number replaces the HIP one, and a proper name listed
// under that HD number replaces both. With hip 100 and hd 0 the title is "Star HY:100"; with hip
// 100 and hd 200 it is "Star HD:200" unless a name is listed for 200. Two zeros give an empty
// title.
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

// Not a plain query: the title functions of most kinds also move the locked place and show the
// marker. A kind without a title function gives an empty title and leaves both as they were.
QString QOrvalon3View::ContextMenuTitle(const PickedObject &p)
{
    const kindscreens::Row &row = kindscreens::Of(p.kind);
    return row.menuTitle ? row.menuTitle(*this, p) : QString();
}

// False when the kind has no place function or when that function finds no record. The functions
// below write ra and dec only on success, so the caller's values survive a failure.
bool QOrvalon3View::ContextMenuRecordPlace(const PickedObject &p, double &ra, double &dec) const
{
    const kindscreens::Row &row = kindscreens::Of(p.kind);
    return row.recordPlace && row.recordPlace(*this, p, ra, dec);
}

namespace kindscreens
{

// Menu titles: the title from the catalogue numbers or names, and the place of the object marked for the
// pointer.

QString StarMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    // The 3D list is used only in navigation 3D and once it has been filled. In the planetarium,
    // or before the list exists, the star comes from the level 1 catalogue through its own index.
    if (!v.Etoiles3D.empty() && !v.Planetarium) {
        const ObjectFacts f = v.ObjectOfKind(TYPE_STAR, p.star3D);
        if (!f.found)
            return QString();
        const double position[3] = {f.x, f.y, f.z};
        v.ContextMenuPlaceSeenFromCamera(position);
        // Read without a range check of its own: the facts found above for the same index stand
        // for it.
        const DefEtoile3D &s = v.Etoiles3D[size_t(p.star3D)];
        return v.ContextMenuStarTitle(s.hip, s.hd);
    }
    if (!IndexInList(p.star, v.GaiaStarsLevel1.size()))
        return QString();
    const DefStarsLevel1 &s = v.GaiaStarsLevel1[size_t(p.star)];
    v.ContextMenuPlace(s.ra, s.dec);
    return v.ContextMenuStarTitle(s.hip, s.hd);
}

// Gives no title, so the menu opens with an empty first line. The place is marked in the
// planetarium only; in navigation 3D the previous place and marker stay.
QString GaiaStarMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    const ObjectFacts f = v.ObjectOfKind(p.kind, p.indexOfKind());
    if (v.Planetarium && f.found)
        v.ContextMenuPlace(f.ra, f.dec);
    return QString();
}

namespace
{
// The record's name; the place: horizontal in the planetarium for the solar-system kinds, else
// through skyPlace (none when null).
QString factsTitle(QOrvalon3View &v, const PickedObject &p, bool horizonInPlanetarium,
                   void (*skyPlace)(QOrvalon3View &, const PickedObject &, const ObjectFacts &))
{
    const ObjectFacts f = v.ObjectOfKind(p.kind, p.indexOfKind());
    if (!f.found)
        return QString();
    // The horizontal place comes first because it fills both coordinate pairs, whereas a sky place
    // leaves azimuth and altitude as they were. With neither, the name is still returned and
    // nothing is marked.
    if (horizonInPlanetarium && v.Planetarium)
        v.ContextMenuPlaceFromHorizon(f.azimuth, f.altitude);
    else if (skyPlace)
        skyPlace(v, p, f);
    return f.name;
}
void recordSkyPlace(QOrvalon3View &v, const PickedObject &, const ObjectFacts &f)
{
    v.ContextMenuPlace(f.ra, f.dec);
}
} // namespace

QString BodyMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    // Away from the planetarium, a body's sky place of J2000, kept beside its apparent one.
    return factsTitle(v, p, true, [](QOrvalon3View &view, const PickedObject &picked, const ObjectFacts &) {
        // Runs only after factsTitle has found the body's facts, which is what this direct index
        // relies on.
        view.ContextMenuPlace(view.Planete[size_t(picked.body)].AscensionDroiteCiel,
                              view.Planete[size_t(picked.body)].DeclinaisonCiel);
    });
}

QString MinorBodyMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    return factsTitle(v, p, true, recordSkyPlace);
}

// In navigation 3D there is no place function to fall back on, so an exoplanet gets its name but
// no new marker.
QString ExoplanetMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    return factsTitle(v, p, true, nullptr);
}

QString GalaxyMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    // A galaxy has no sky place.
    return factsTitle(v, p, false, nullptr);
}

QString RecordMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    return factsTitle(v, p, false, recordSkyPlace);
}

QString OpenNGCMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    const ObjectFacts f = v.ObjectOfKind(p.kind, p.nebula);
    if (!f.found)
        return QString();
    v.ContextMenuPlace(f.ra, f.dec);
    return OpenNGCShownName(v.OpenNGCObjects[size_t(p.nebula)]);
}

QString OpenNGCShownName(const DefNebula &n)
{
    if (!n.commonName.isEmpty())
        return n.commonName;
    // The test looks for "M " anywhere in the comma-separated identifiers, and the part before the
    // first comma is returned: "M 31,UGC 454" is shown as "M 31".
    if (n.identifiers.contains(QLatin1String("M ")))
        return n.identifiers.section(QLatin1Char(','), 0, 0);
    return n.name;
}

QString EDSCMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    const ObjectFacts f = v.ObjectOfKind(p.kind, p.nebulaBig);
    if (!f.found)
        return QString();
    v.ContextMenuPlace(f.ra, f.dec);
    const DefNebulaBig &n = v.EDSCObjects[size_t(p.nebulaBig)];
    // The designation is composed from the record's catalogue numbers, so the name in the facts is
    // not used for this kind.
    return DeepSkyDesignation(n.ngc, n.ic, n.messier, n.caldwell, n.barnard, n.ldn, n.lbn, n.pgc, QString());
}

QString ConstellationMenuTitle(QOrvalon3View &v, const PickedObject &p)
{
    // The name from the facts; the place of the label, which they lack.
    const ObjectFacts f = v.ObjectOfKind(p.kind, p.constellation);
    if (!f.found)
        return QString();
    const DefConstellation &c = ConstellationNames[size_t(p.constellation)];
    // The highlight is set while the menu is being prepared, before any entry is chosen, and
    // closing the menu does not take it back here.
    v.SetHighlightedConstellation(int(p.constellation));
    v.ContextMenuPlace(c.AscensionDroite, c.Declinaison);
    return f.name;
}

QString SetiMenuTitle(QOrvalon3View &, const PickedObject &)
{
    return QStringLiteral("Seti@Home");
}

// Record places: the places the facts do not give (part-1 star, minor body's of-date place,
// constellation label), or the sky place the record keeps.

bool StarRecordPlace(const QOrvalon3View &v, const PickedObject &p, double &ra, double &dec)
{
    // The catalogue index is checked here even though it was valid when picked, because the place
    // is asked again after the menu has closed.
    if (!IndexInList(p.star, v.GaiaStarsLevel1.size()))
        return false;
    ra = v.GaiaStarsLevel1[size_t(p.star)].ra;
    dec = v.GaiaStarsLevel1[size_t(p.star)].dec;
    return true;
}

namespace
{
// Works for any list whose records have raOfDate and decOfDate. The precession correction is
// applied to the caller's variables, so the record keeps its of-date place.
template <class List>
bool ofDatePlace(const QOrvalon3View &v, const List &list, qint64 index, double &ra, double &dec)
{
    if (!IndexInList(index, list.size()))
        return false;
    ra = list[size_t(index)].raOfDate;
    dec = list[size_t(index)].decOfDate;
    v.CorrectionPrecession(ra, dec, true);
    return true;
}
} // namespace

bool AsteroidRecordPlace(const QOrvalon3View &v, const PickedObject &p, double &ra, double &dec)
{
    return ofDatePlace(v, v.Asteroides, p.asteroid, ra, dec);
}

bool CometRecordPlace(const QOrvalon3View &v, const PickedObject &p, double &ra, double &dec)
{
    return ofDatePlace(v, v.Cometes, p.comet, ra, dec);
}

bool FactsRecordPlace(const QOrvalon3View &v, const PickedObject &p, double &ra, double &dec)
{
    const ObjectFacts f = v.ObjectOfKind(p.kind, p.indexOfKind());
    if (!f.found)
        return false;
    ra = f.ra;
    dec = f.dec;
    return true;
}

bool ConstellationRecordPlace(const QOrvalon3View &, const PickedObject &p, double &ra, double &dec)
{
    if (!IndexInList(p.constellation, ConstellationNames.size()))
        return false;
    ra = ConstellationNames[size_t(p.constellation)].AscensionDroite;
    dec = ConstellationNames[size_t(p.constellation)].Declinaison;
    return true;
}

// Links of navigation 3D: the record's own link caption and address.

bool AdditionalObjectMenuLink(const QOrvalon3View &v, const PickedObject &p, QString &name, QString &url)
{
    // A stale index leaves both texts empty. ObjectContextMenu ignores the returned value and
    // tests the caption, so the menu then has no link entry.
    if (!IndexInList(p.objetSup, v.ObjetsSupDef.size()))
        return false;
    name = v.ObjetsSupDef[size_t(p.objetSup)].menuName;
    url = v.ObjetsSupDef[size_t(p.objetSup)].menuUrl;
    return true;
}

bool SatelliteMenuLink(const QOrvalon3View &v, const PickedObject &p, QString &name, QString &url)
{
    if (!IndexInList(p.satellite, v.Satellites.size()))
        return false;
    name = v.Satellites[size_t(p.satellite)].linkCaption;
    url = v.Satellites[size_t(p.satellite)].linkAddress;
    return true;
}

// A star is known by its Etoiles3D index while that list exists, else by its catalogue index.
qint64 StarMenuIndex(const QOrvalon3View &view, const PickedObject &picked)
{
    return view.Etoiles3D.empty() ? picked.star : picked.star3D;
}

} // namespace kindscreens

// Returns only after the menu has closed and the chosen entry has run. The picked object, its
// index and its link are held in locals, so the choice applies to what was under the pointer at
// the click, whatever is picked meanwhile.
void QOrvalon3View::ObjectContextMenu(double x, double y)
{
    PickedObject p;
    if (!PickContextMenuObject(x, y, p))
        return;
    ClassMenusQML *m = MenusQML;
    // A second click can arrive through the event loop of an open menu. It is refused here, before
    // the title function could move the marker away from the first object.
    if (contextMenuOpen)
        return;
    const kindscreens::MenuIndex menuIndex = kindscreens::Of(p.kind).menuIndex;
    const qint64 index = menuIndex ? menuIndex(*this, p) : p.indexOfKind();
    const bool pickedLocked = contextmenu::IsLocked(Planetarium, lockedFollow, locked.index, locked.kind,
                                                    lockedTileIndex, p.kind, index, p.tile);

    const QString titleText = ContextMenuTitle(p);

    // The link entry of navigation 3D: per kind, the record's link caption and address (not facts).
    QString linkName, linkUrl;
    if (!Planetarium)
        if (const kindscreens::MenuLink link = kindscreens::Of(p.kind).menuLink)
            link(*this, p, linkName, linkUrl);
    // A lock that is not being followed is dropped as soon as a menu opens in the planetarium.
    // This has to come after IsLocked, which reads the lock to decide what the menu offers.
    if (Planetarium && !lockedFollow) {
        SetLock(TYPE_NONE, -1);
    }

    QMenu menu;
    menu.addAction(titleText);
    menu.addSeparator();
    contextmenu::MenuInput input;
    input.planetarium = Planetarium;
    input.kind = p.kind;
    input.locked = pickedLocked;
    input.telescopeConnected = telescopeConnected;
    // The caption alone decides whether the entry is offered. The address is examined only when
    // the entry is chosen.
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
    // The menu opens beside the pointer, 20 px to its right: (x, y) is a point of the sky picture.
    const QPoint global = SkyToGlobal(QPoint(int(x) + 20, int(y)));
    contextMenuOpen = true;
    // Blocks until the menu closes, while other events go on being handled. A runContextMenu
    // function, when set, takes the place of exec and must return the chosen action or null.
    QAction *chosenAction = runContextMenu ? runContextMenu(&menu, global) : menu.exec(global);
    contextMenuOpen = false;
    if (m && m->textBox.window)
        m->textBox.shown = false;

    // Closed without a choice: the marker goes away, but the place stored by the title function
    // stays.
    if (!chosenAction) {
        SetLockMarkerShown(false);
        IgnoreNextMove();
        SetLockedCenterOnce(true);
        return;
    }
    // The chosen entry is known by its text.
    const QString chosenText = chosenAction->text();
    std::optional<Entry> chosen;
    // The texts are compared through the same expression that filled the menu, so the two must be
    // changed together. If two entries shared a text, the first would be taken.
    for (Entry entry : entries)
        if ((entry == Entry::Link ? linkName : ContextMenuEntryText(entry)) == chosenText) {
            chosen = entry;
            break;
        }

    // Set for every choice, the title line included; the unlock entry and the planetarium's lock
    // entries set it back to false afterwards.
    SetLockedCenterOnce(true);
    // The lists may have changed during the menu's event loop: every index is checked again.
    StoreContextMenuPlace(p);
    if (kindscreens::Of(p.kind).choiceShowsPointer)
        SetLockMarkerShown(true);
    // The title line is an action like the others. Choosing it matches no entry, so the place is
    // refreshed but nothing is run.
    if (!chosen)
        return;
    RunContextMenuEntry(*chosen, p, index, linkUrl);
}

// True only when a menu should open for p. A false result may still have had effects: a news
// article shown, the lock cleared, or a redraw of the boxes requested. The coordinates are rounded
// in place, so the caller goes on with whole pixels.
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
    // The size of the first navigation icon serves as a margin on the left, right and top; the
    // bottom has none. With a size of 40 and a width of 1000, x below 40 or above 960 and y below
    // 40 are refused. Without that icon the margin is 0.
    const double d = navigationIcons[0].slot != -1 ? navigationIcons[0].size : 0.0;
    const double w = LargeurVue > 0 ? LargeurVue : width();
    if (x < d || x > w - d || y < d)
        return false;

    // A pickForContextMenu function, when set, replaces the view's own pick. It must fill
    // otherKindIndex itself, since pickedIndex is copied only in the other branch.
    if (pickForContextMenu)
        p = pickForContextMenu(x, y);
    else {
        PickObject(&p.kind, &p.star, &p.star2, &p.star3, &p.tileStar, &p.tile, &p.star3D, &p.body,
                   &p.objetSup, &p.nebula, &p.nebulaBig, &p.comet, &p.asteroid, &p.exoplanet, &p.galaxy,
                   &p.satellite, &p.constellation, &p.seti, &p.news, x, y, 1);
        p.otherKindIndex = pickedIndex;
    }
    const ObjectRef picked{p.kind, p.indexOfKind()};
    // Picking either moon in navigation 3D asks for its module. The pick carries on whatever comes
    // of it, so the menu still opens.
    if (!Planetarium && (picked.names(TYPE_BODY, BodyPhobos) || picked.names(TYPE_BODY, BodyDeimos)))
        InstallModule(QStringLiteral("phobos-deimos.zip"), QString());
    const kindscreens::Row &row = kindscreens::Of(p.kind);
    if (row.pickedNothing) {
        // A click on empty sky releases the object in the planetarium. In navigation 3D the lock
        // and the marker are left alone.
        if (Planetarium) {
            SetLock(TYPE_NONE, -1);
            SetLockedCenterOnce(false);
            SetLockedFollow(false);
            SetLockMarkerShown(false);
        }
        return false;
    }
    if (row.newsArticle) {
        // A picked article never gets a menu, even when news is not shown on the map or the index
        // no longer fits the list.
        if (NewsOnMap && IndexInList(p.news, News2List.size())) {
            ShowNews2Article(p.news);
            contextMenuOpen = false;
        }
        return false;
    }
    return true;
}

// Refreshes the place from the record after the menu has closed, writing equatorial and horizontal
// coordinates together so that centring aims at the same point as the marker. Outside the
// planetarium, or without a record place, what the title function stored stays in force.
void QOrvalon3View::StoreContextMenuPlace(const PickedObject &p)
{
    double ra = 0.0, dec = 0.0;
    if (Planetarium && ContextMenuRecordPlace(p, ra, dec)) {
        double azimuth = 0.0, altitude = 0.0;
        EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, ra, dec);
        SetLockedPlace(ra, dec, azimuth, altitude);
    }
}

// The index is the one worked out before the menu opened. For a star it points into the 3D list if
// that list existed then, which is why journeys take their indices from p instead.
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
            const kindscreens::Row &row = kindscreens::Of(p.kind);
            // A kind that does not store its lock, or a negative index, leaves the lock as it is,
            // but following is still switched on below.
            if (row.planetariumLockStores && index >= 0) {
                SetLock(p.kind, index);
                // For these kinds the index goes with a tile, and both are compared later to tell
                // whether an object is the locked one.
                if (row.lockNamesTile)
                    lockedTileIndex = int(p.tile);
            }
            SetLockedFollow(true);
            SetLockedCenterOnce(false);
        } else {
            ContextMenuJourney(p);
        }
        break;
    case Entry::Unlock:
        // The index is dropped first and the kind kept. The planetarium then clears the kind too
        // and hides the marker, while navigation 3D keeps the kind and forgets the tile.
        SetLock(locked.kind, -1);
        SetLockedCenterOnce(false);
        SetLockedFollow(false);
        if (Planetarium) {
            SetLock(TYPE_NONE, locked.index);
            SetLockMarkerShown(false);
        } else {
            lockedTileIndex = -1;
        }
        break;
    case Entry::Center:
        // Slots 2 and 3 are azimuth and altitude, as last stored by the title function or by
        // StoreContextMenuPlace.
        LookTowards(float(lockedPlace[2]), float(lockedPlace[3]));
        break;
    case Entry::Link: {
        const QUrl url(linkUrl);
        // The address comes from the object's record, so it has to pass this rule before a browser
        // is started. A refusal and a failed start are both only logged.
        if (contextmenu::LinkAllowed(url)) {
            if (!OpenInBrowser(url))
                Trace(QStringLiteral("ERROR: no web browser could be started for %1").arg(url.toString()));
        } else {
            Trace(QStringLiteral("ERROR: link refused: ") + linkUrl);
        }
        break;
    }
    }
}

// The order matters: the camera is remembered before anything is fetched, and the preparation must
// leave the target through SetJourneyPending before StartJourney, which is given -1 instead of an
// index. SetLock changes the kind only and keeps the index of the current lock.
void QOrvalon3View::ContextMenuJourney(const PickedObject &p)
{
    if (ClassMenusQML *m = MenusQML) {
        if (m->textBox.window && m->textBox.window->isVisible())
            m->textBox.shown = false;
        if (m->news2Box.window && m->news2Box.window->isVisible())
            m->news2Box.shown = false;
    }
    SetLock(p.kind, locked.index);
    RememberJourneyStartCamera();
    // The star list or the shape a journey needs, fetched before it starts (commands).
    if (const kindscreens::JourneyPreparation prepare = kindscreens::Of(p.kind).journeyPreparation)
        prepare(*this, p);
    RestartSelectionDelay();
    StartJourney(-1, p.kind);
}

namespace kindscreens
{

// Creating the list may give the star an index it did not have when picked, so the returned entry
// is used for the pending journey and for the new marker place. If that entry has no facts, no
// target is set.
void StarJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    // The entry of the 3D star list, which exists from here on.
    const qint64 entry = v.InitEtoiles3d(p.star >= 0 ? p.star : p.star3D, false);
    const ObjectFacts star = v.ObjectOfKind(TYPE_STAR, entry);
    if (star.found) {
        v.SetJourneyPending(entry);
        const double position[3] = {star.x, star.y, star.z};
        v.ContextMenuPlaceSeenFromCamera(position);
    }
}

void BodyJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    // Only bodies 0 to 40 that are also in the list are accepted: 40 passes the first test, 41
    // does not and leaves no pending target.
    if (p.body >= 0 && p.body <= 40 && IndexInList(p.body, v.Planete.size())) {
        v.DownloadMoonShape(int(p.body));
        v.SetJourneyPending(p.body);
    }
}

void AsteroidJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    // The index is checked again because the list may have changed while the menu was open. The
    // shape is requested before the target is set.
    if (IndexInList(p.asteroid, v.Asteroides.size())) {
        v.DownloadAsteroidShape(p.asteroid);
        v.SetJourneyPending(p.asteroid);
    }
}

void CometJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    if (IndexInList(p.comet, v.Cometes.size())) {
        v.DownloadCometShape(p.comet);
        v.SetJourneyPending(p.comet);
    }
}

void GalaxyJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    // Called with -1 to have the star list ready without naming a star, so the returned entry is
    // ignored.
    v.InitEtoiles3d(-1, false);
    if (IndexInList(p.galaxy, v.CosmicFlows.size()))
        v.SetJourneyPending(p.galaxy);
}

void AdditionalObjectJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    if (IndexInList(p.objetSup, v.ObjetsSupDef.size()))
        v.SetJourneyPending(p.objetSup);
}

void SatelliteJourneyPreparation(QOrvalon3View &v, const PickedObject &p)
{
    if (IndexInList(p.satellite, v.Satellites.size()))
        v.SetJourneyPending(p.satellite);
}

} // namespace kindscreens

// These texts also identify the chosen action afterwards, so within one menu they need to differ
// from each other.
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
    // The caption belongs to the object's record, so the callers supply it themselves and this
    // case falls through to the empty text.
    case Entry::Link:
        break;
    }
    return QString();
}
