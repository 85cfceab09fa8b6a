// Lock-on and selection of an object by its kind and index.
#include "view/Orvalon3View.h"

#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

#include <cstddef>

namespace
{

// Whether index names an entry of the list of that kind.
bool validIndex(const QOrvalon3View &v, qint64 index, int type)
{
    if (index < 0)
        return false;
    const auto in = [index](const auto &list) { return std::size_t(index) < list.size(); };
    switch (type) {
    case TYPE_STAR:
        return v.Planetarium ? in(v.GaiaStarsLevel1) : in(v.Etoiles3D);
    case TYPE_GAIA_PART2_STAR:
        return in(v.GaiaStarsLevel2);
    case TYPE_GAIA_PART3_STAR:
        return in(v.GaiaStarsLevel3);
    case TYPE_TILE_STAR:
        return true;
    case TYPE_BODY:
        return in(BodyNames);
    case TYPE_ASTEROID:
        return in(v.Asteroides);
    case TYPE_COMET:
        return in(v.Cometes);
    case TYPE_EXOPLANET:
        return in(v.Exoplanetes);
    case TYPE_COSMIC_FLOW_GALAXY:
        return in(v.CosmicFlows);
    case TYPE_ADDITIONAL_OBJECT:
        return in(v.ObjetsSupDef);
    case TYPE_OPENNGC_OBJECT:
        return in(v.OpenNGCObjects);
    case TYPE_EDSC_OBJECT:
        return in(v.EDSCObjects);
    case TYPE_ARTIFICIAL_SATELLITE:
        return in(v.Satellites);
    case TYPE_CONSTELLATION:
        return in(ConstellationNames);
    default:
        return false;
    }
}

} // namespace

void QOrvalon3View::SelectObject(qint64 index, int type)
{
    if (!validIndex(*this, index, type))
        return;
    selectedIndex = index;
    selectedType = type;
    infoBoxRequest = true;
    infoBoxDelay = 0;
}

void QOrvalon3View::LockOn(qint64 index, int type)
{
    lockedIndex = index;
    lockedType = type;
    lockedFollow = true;
    lockedCenterOnce = true;
}
