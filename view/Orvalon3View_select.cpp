// Selection of an object for the information box: every index is
// checked against its own list (0 <= index < size), for every kind.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/InteractionRules.h"

#include <cstddef>

using interaction::IndexInList;

namespace
{

// Whether index (and tile for a tile star) names an entry of the list of that kind.
bool validIndex(const QOrvalon3View &v, qint64 index, int type, int tile)
{
    switch (type) {
    case TYPE_STAR:
        return v.Etoiles3D.empty() ? IndexInList(index, v.GaiaStarsLevel1.size())
                                   : IndexInList(index, v.Etoiles3D.size());
    case TYPE_GAIA_PART2_STAR:
        return IndexInList(index, v.GaiaStarsLevel2.size());
    case TYPE_GAIA_PART3_STAR:
        return IndexInList(index, v.GaiaStarsLevel3.size());
    case TYPE_TILE_STAR:
        return IndexInList(tile, v.GaiaTiles.size()) &&
               IndexInList(index, v.GaiaTiles[std::size_t(tile)].stars.size());
    case TYPE_BODY:
        return index <= 40 && IndexInList(index, v.Planete.size());
    case TYPE_ASTEROID:
        return IndexInList(index, v.Asteroides.size());
    case TYPE_COMET:
        return IndexInList(index, v.Cometes.size());
    case TYPE_EXOPLANET:
        return IndexInList(index, v.Exoplanetes.size());
    case TYPE_COSMIC_FLOW_GALAXY:
        return IndexInList(index, v.CosmicFlows.size());
    case TYPE_ADDITIONAL_OBJECT:
        return IndexInList(index, v.ObjetsSupDef.size());
    case TYPE_OPENNGC_OBJECT:
        return IndexInList(index, v.OpenNGCObjects.size());
    case TYPE_EDSC_OBJECT:
        return IndexInList(index, v.EDSCObjects.size());
    case TYPE_ARTIFICIAL_SATELLITE:
        return IndexInList(index, v.Satellites.size());
    case TYPE_CONSTELLATION:
        return IndexInList(index, ConstellationNames.size());
    default:
        return false;
    }
}

} // namespace

void QOrvalon3View::SelectObject(qint64 index, int type, int tile)
{
    // The open box slides out to the left (a step of 1000 px closes it at once).
    if (ClassMenusQML *m = MenusQML)
        m->slideVelocity = -1000;
    if (validIndex(*this, index, type, tile)) {
        selectedIndex = index;
        selectedType = type;
        if (type == TYPE_TILE_STAR)
            selectedZone = tile;
    }
    // Valid or not, the information box is armed; the tick opens it for the selection.
    infoBoxRequest = true;
    infoBoxDelay = 0;
}
