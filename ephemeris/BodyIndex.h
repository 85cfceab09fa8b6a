#pragma once
// Body index: the 41 solar-system body slots, used alike by
// CalculsAstronomiques::Planete, BodyNames and the apparent-place block
// (whose slots 0 to 10 are the bodies 0 to 10).

enum BodyIndex : int {
    BodySun = 0,
    BodyMercury = 1,
    BodyVenus = 2,
    BodyEarth = 3,
    BodyMars = 4,
    BodyJupiter = 5,
    BodySaturn = 6,
    BodyUranus = 7,
    BodyNeptune = 8,
    BodyPluto = 9,
    BodyMoon = 10,
    BodyIo = 11,
    BodyEuropa = 12,
    BodyGanymede = 13,
    BodyCallisto = 14,
    BodyGalileo = 15, // an empty entry
    BodyPhobos = 16,
    BodyDeimos = 17,
    BodyMimas = 18,
    BodyTitan = 19,
    BodyEnceladus = 20,
    BodyTethys = 21,
    BodyDione = 22,
    BodyRhea = 23,
    BodyHyperion = 24,
    BodyIapetus = 25,
    BodyPhoebe = 26,
    BodyMiranda = 27,
    BodyAriel = 28,
    BodyUmbriel = 29,
    BodyTitania = 30,
    BodyOberon = 31,
    BodyProteus = 32,
    BodyTriton = 33,
    BodyNereid = 34,
    BodyCharon = 35,
    BodyCalypso = 36,
    BodyHelene = 37,
    BodyTelesto = 38,
    BodyChosenStar = 39,  // the star chosen in navigation 3D
    BodyNotComputed = 40, // not computed
    BodyCount = 41        // number of body slots
};
