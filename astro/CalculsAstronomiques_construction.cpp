// Construction of the computation layer: every record, table and member at its
// start value. Most values come from the member initialisers of the header;
// the order below is that of the start-up contract of the layer.
#include "astro/CalculsAstronomiques.h"

#include "ephemeris/ApparentPlaces.h"

CalculsAstronomiques::CalculsAstronomiques()
{
    // Zone tables: every field zero.
    BSC5Zones.fill(ZoneIndexEntry{});
    OpenNGCZones.fill(ZoneIndexEntryDeepSky{});
    EDSCZones.fill(ZoneIndexEntryDeepSky{});
    GaiaZonesLevel1.fill(ZoneIndexEntry{});
    GaiaZonesLevel2.fill(ZoneIndexEntry{});

    // Record vectors empty, index tables all -1 (none), no exoplanet locked.
    Etoiles3D.clear();
    Asteroides.clear();
    Cometes.clear();
    ObjetsSupDef.clear();
    IndexListeCometes = IndexListeVide();
    IndexListeAsteroides = IndexListeVide();
    IndexListeSatellites = IndexListeVide();
    IndexExoplaneteVerrouillee = -1;

    // Observer's atmosphere.
    SetPressure(1013.0);
    SetTemperature(10.0);

    // Body slots: all numbers 0, no orbit line, no orientation record.
    Planete.fill(DefPlanete{});
    PolesPlanetes.fill(QVector3D(0.0f, 0.0f, 0.0f));

    // The sky and view-projection matrices start as the identity; no separation computed yet (1.0,
    // marked computed); the century files are always allowed.
    MatriceCiel.setToIdentity();
    MatriceVueProjection.setToIdentity();
    SeparationSoleilLune = 1.0;
    SeparationSoleilLuneCalculee = true;
    UtiliserFichiersEphemerides = 1;

    // Sky pass state: Gaia part 1 in use, parts 2 and 3 not; working limiting magnitude.
    ZonesGaia1Utilisees = true;
    ZonesGaia23Utilisees = false;
    MagnitudeLimiteTravail = 7.5f;
}

CalculsAstronomiques::~CalculsAstronomiques()
{
    // The century file of the apparent-place module is closed with the layer; no apparent place may be
    // computed after this.
    CloseApparentPlaceFile();
}
