#pragma once
// One solar-system body slot of CalculsAstronomiques::Planete.
// Scene frame: heliocentric, J2000 ecliptic axes, millions of km, with
// x = R cos B sin L (toward longitude 90 deg), y = R cos B cos L (toward the
// equinox), z = R sin B. 1 AU = 149.5978707 million km.
#include "ephemeris/BodyIndex.h"
#include "ephemeris/Vector3d.h"

#include <cstdint>
#include <vector>

struct DefPlanete {
    double Azimut = 0.0;              // rad, from north through east, [0, 2pi)
    double Hauteur = 0.0;             // rad, altitude above the horizon
    double LongitudeEcliptique = 0.0; // rad, apparent geocentric ecliptic longitude of date
    double LatitudeEcliptique = 0.0;  // rad, apparent geocentric ecliptic latitude of date
    double DistanceTerre =
        0.0; // from the Earth: AU for slots 0-10, million km for slots 11-38, in any mode and call order
    double topocentricDistance =
        0.0;                     // AU, from the observer's place on the Earth's surface (moons: planetarium)
    double DistanceSoleil = 0.0; // million km, from the Sun
    double Diametre = 0.0;       // km, physical diameter
    double DiametreApparent = 0.0;    // rad, apparent diameter of the whole disc
    double AscensionDroite = 0.0;     // rad, RA of the observed place, [0, 2pi)
    double Declinaison = 0.0;         // rad, declination of the observed place
    float Magnitude = 0.0f;           // mag, apparent magnitude
    double AnglePhase = 0.0;          // rad, geocentric minus heliocentric longitude folded into [0, pi]
    float Phase = 0.0f;               // 0..1, illuminated fraction of the disc
    double LongitudeHelio = 0.0;      // rad, heliocentric ecliptic longitude (J2000), [0, 2pi)
    double LatitudeHelio = 0.0;       // rad, heliocentric ecliptic latitude (J2000)
    double AscensionDroiteCiel = 0.0; // rad, sky angle 1 (J2000 RA, or screen-derived angle in navigation 3D)
    double DeclinaisonCiel = 0.0;     // rad, sky angle 2, companion of AscensionDroiteCiel
    double AscensionDroiteTopo = 0.0; // rad, apparent topocentric RA before refraction, [0, 2pi)
    double DeclinaisonTopo = 0.0;     // rad, topocentric declination before refraction
    double AscensionDroiteTopoBrute = 0.0; // rad, the same RA, not reduced
    double DeclinaisonTopoBrute = 0.0;     // rad, the same declination
    double Elongation = 0.0;               // rad, body minus Sun ecliptic longitude folded into [0, pi]
    double X = 0.0;                        // million km, scene frame
    double Y = 0.0;                        // million km, scene frame
    double Z = 0.0;                        // million km, scene frame
    double DistanceObservateur = 0.0;      // million km, from PositionObservateur
    double DistanceSurface = 0.0;          // million km, DistanceObservateur - Diametre / 2000000
    double MeridienOrigine = 0.0;          // rad, prime-meridian angle W of date
    double DecalageAzimut = 0.0;        // rad, azimuth from 3D positions minus azimuth of the apparent place
    double DecalageHauteur = 0.0;       // rad, the same for the altitude
    double DifferenceLongitude = 0.0;   // rad, LongitudeEcliptique - LongitudeHelio, not folded
    float MagnitudeAbsolue = 0.0f;      // mag, magnitude parameter H
    std::uint8_t Classe = 0;            // class byte (slot 39 only: the chosen star's class)
    std::vector<Vector3d> Orbite;       // million km, scene frame: points of the drawn orbit line
    std::int32_t IndexOrientation = -1; // index of a navigation-view orientation record, -1 none
};
