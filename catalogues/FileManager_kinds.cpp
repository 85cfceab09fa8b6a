// The place, size, magnitude and name of an object by kind and index, read
// from the record list of its kind. The name is the record's own (translated
// for the bodies and for the constellations' common names); the stars and the
// EDSC objects have none here (the information box names them from their
// catalogue numbers).
#include "catalogues/FileManager.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

namespace
{

template <class List> bool inList(qint64 index, const List &list)
{
    return index >= 0 && std::uint64_t(index) < std::uint64_t(list.size());
}

// The horizontal place of a record.
void takeHorizontal(ObjectFacts &f, double azimuth, double altitude)
{
    f.horizontal = true;
    f.azimuth = azimuth;
    f.altitude = altitude;
}

// The scene place of a record with x, y, z members.
template <class Record> void takeScene(ObjectFacts &f, const Record &r)
{
    f.inScene = true;
    f.x = r.x;
    f.y = r.y;
    f.z = r.z;
}

// A catalogue star or deep-sky record: J2000 place and magnitude.
template <class Record> void takeSky(ObjectFacts &f, const Record &r, float magnitude)
{
    f.ra = double(r.ra);
    f.dec = double(r.dec);
    f.magnitude = double(magnitude);
}

// An asteroid or a comet: their records have the same fields.
template <class Record> void takeMinorBody(ObjectFacts &f, const Record &r)
{
    takeScene(f, r);
    f.ra = r.raJ2000;
    f.dec = r.decJ2000;
    f.distance = r.observerDistance;
    f.diameterKm = double(r.diameter);
    f.apparentSize = 2.0 * double(r.angularRadius);
    f.magnitude = double(r.magnitude);
    takeHorizontal(f, r.azimuth, r.altitude);
    f.name = r.name;
}

// A catalogue star: of the 3D star list when it is in use, else of Gaia part 1; of parts 2 and 3; of
// a tile. False when the index is outside its list.
bool takeCatalogueStar(ObjectFacts &f, const FileManager &m, TYPE kind, qint64 index, qint64 tile)
{
    const std::size_t n = std::size_t(index);
    switch (kind) {
    case TYPE_STAR:
        if (!m.Etoiles3D.empty()) {
            if (!inList(index, m.Etoiles3D))
                return false;
            const DefEtoile3D &e = m.Etoiles3D[n];
            takeScene(f, e);
            f.distance = double(e.distance);
            f.magnitude = double(e.apparentMagnitude);
            return true;
        }
        if (!inList(index, m.GaiaStarsLevel1))
            return false;
        takeSky(f, m.GaiaStarsLevel1[n], m.GaiaStarsLevel1[n].magnitude);
        return true;
    case TYPE_GAIA_PART2_STAR:
        if (!inList(index, m.GaiaStarsLevel2))
            return false;
        takeSky(f, m.GaiaStarsLevel2[n], m.GaiaStarsLevel2[n].magnitude);
        return true;
    case TYPE_GAIA_PART3_STAR:
        if (!inList(index, m.GaiaStarsLevel3))
            return false;
        takeSky(f, m.GaiaStarsLevel3[n], m.GaiaStarsLevel3[n].magnitude);
        return true;
    default: // TYPE_TILE_STAR
        if (!inList(tile, m.GaiaTiles) || !inList(index, m.GaiaTiles[std::size_t(tile)].stars))
            return false;
        takeSky(f, m.GaiaTiles[std::size_t(tile)].stars[n],
                m.GaiaTiles[std::size_t(tile)].stars[n].magnitude);
        return true;
    }
}

} // namespace

ObjectFacts FileManager::ObjectOfKind(TYPE kind, qint64 index, qint64 tile) const
{
    ObjectFacts f;
    const std::size_t n = std::size_t(index);
    switch (kind) {
    case TYPE_STAR:
    case TYPE_GAIA_PART2_STAR:
    case TYPE_GAIA_PART3_STAR:
    case TYPE_TILE_STAR:
        if (!takeCatalogueStar(f, *this, kind, index, tile))
            return f;
        break;
    case TYPE_BODY: {
        if (index > 40 || !inList(index, Planete))
            return f;
        const DefPlanete &b = Planete[n];
        f.inScene = true;
        f.x = b.X;
        f.y = b.Y;
        f.z = b.Z;
        f.ra = b.AscensionDroite;
        f.dec = b.Declinaison;
        f.distance = b.DistanceObservateur;
        f.diameterKm = b.Diametre;
        f.apparentSize = b.DiametreApparent;
        f.magnitude = double(b.Magnitude);
        takeHorizontal(f, b.Azimut, b.Hauteur);
        if (n < BodyNames.size())
            f.name = TranslateTableText(BodyNames[n]);
        break;
    }
    case TYPE_ASTEROID:
        if (!inList(index, Asteroides))
            return f;
        takeMinorBody(f, Asteroides[n]);
        break;
    case TYPE_COMET:
        if (!inList(index, Cometes))
            return f;
        takeMinorBody(f, Cometes[n]);
        break;
    case TYPE_EXOPLANET: {
        if (!inList(index, Exoplanetes))
            return f;
        const DefExoplanet &e = Exoplanetes[n];
        f.ra = e.raJ2000;
        f.dec = e.decJ2000;
        takeHorizontal(f, e.azimuth, e.altitude);
        f.name = e.name;
        break;
    }
    case TYPE_COSMIC_FLOW_GALAXY: {
        if (!inList(index, CosmicFlows))
            return f;
        const DefGalaxy &g = CosmicFlows[n];
        takeScene(f, g);
        f.distance = g.cameraDistance;
        f.apparentSize = g.diameter / 60.0 * units::DegreesToRadians;
        f.name = g.name;
        break;
    }
    case TYPE_ADDITIONAL_OBJECT: {
        if (!inList(index, ObjetsSupDef))
            return f;
        const DefObjetSup &o = ObjetsSupDef[n];
        takeScene(f, o);
        f.ra = o.raJ2000;
        f.dec = o.decJ2000;
        f.distance = o.observerDistance;
        f.diameterKm = o.diameter;
        f.apparentSize = o.apparentDiameter;
        f.magnitude = double(o.magnitude);
        takeHorizontal(f, o.azimuth, o.altitude);
        f.name = o.name;
        break;
    }
    case TYPE_OPENNGC_OBJECT: {
        if (!inList(index, OpenNGCObjects))
            return f;
        const DefNebula &o = OpenNGCObjects[n];
        takeSky(f, o, o.magnitude);
        f.name = o.name;
        break;
    }
    case TYPE_EDSC_OBJECT: {
        if (!inList(index, EDSCObjects))
            return f;
        const DefNebulaBig &o = EDSCObjects[n];
        takeSky(f, o, o.visualMagnitude);
        break;
    }
    case TYPE_ARTIFICIAL_SATELLITE: {
        if (!inList(index, Satellites))
            return f;
        const DefSatellites &s = Satellites[n];
        takeScene(f, s);
        f.ra = s.rightAscension;
        f.dec = s.declination;
        f.distance = s.observerDistance;
        f.diameterKm = s.size;
        f.apparentSize = 2.0 * s.apparentRadius;
        f.magnitude = double(s.standardMagnitude);
        takeHorizontal(f, s.azimuth, s.altitude);
        f.name = s.name;
        break;
    }
    case TYPE_CONSTELLATION:
        if (!inList(index, ConstellationNames))
            return f;
        f.name = TranslateTableText(ConstellationNames[n].Nom);
        break;
    default:
        return f;
    }
    f.found = true;
    return f;
}
