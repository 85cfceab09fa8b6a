#pragma once
// Analytical theories of the natural satellites of Mars, Jupiter, Saturn and
// Uranus. Every position function takes a Julian day in Terrestrial Time and
// writes the satellite's position relative to the centre of its planet, in AU,
// rectangular, ecliptic and equinox of J2000 (x, y, z in that order).
//
// The Uranian (GUST86), Martian and Saturnian (TASS 1.7) theories keep a
// process-wide element cache: the series are evaluated on a one-day lattice
// and interpolated linearly in between. These caches are not guarded: call
// them from one thread (the computation step) only. The Galilean theory and the
// co-orbital series of Saturn keep no state.
//
// Elements, six doubles per satellite: first the mean motion (rad/day;
// GUST86, TASS 1.7) or the semi-major axis (AU; Mars, L1), then the mean
// longitude (rad), k = e cos(varpi), h = e sin(varpi), q = sin(i/2) cos(node),
// p = sin(i/2) sin(node), in the theory's own reference plane.

// --- Uranus: GUST86 (0 Miranda, 1 Ariel, 2 Umbriel, 3 Titania, 4 Oberon)
// index 0..4, day JD TT -> position AU, ecliptic J2000, Uranus-centred
void UranusSatellitePosition(int index, double position[3], double day);
// As above; cached elements of seriesDay (JD TT) moved by Keplerian motion to positionDay (JD TT)
void UranusSatellitePositionAt(int index, double position[3], double seriesDay, double positionDay);
// elements[30]: the six elements of the five satellites at t days from JD 2444239.5 (TT); Uranus equator
void Gust86Elements(double elements[30], double t);

// --- Mars: series of Phobos and Deimos (0 Phobos, 1 Deimos)
// index 0..1, day JD TT -> position AU, ecliptic J2000, Mars-centred
void MarsSatellitePosition(int index, double position[3], double day);
// As above; cached elements of seriesDay (JD TT) moved by Keplerian motion to positionDay (JD TT)
void MarsSatellitePositionAt(int index, double position[3], double seriesDay, double positionDay);
// elements[12]: Phobos then Deimos at x = JD TT - 2451545 + 6491.5 days; Mars equator frame, a in AU
void MarsSatelliteElements(double elements[12], double x);
// elements[6]: satellite index (0 Phobos, 1 Deimos) at x days as above; a in AU
void MarsSatelliteSeries(int index, double elements[6], double x);

// --- Jupiter: L1 (0 Io, 1 Europa, 2 Ganymede, 3 Callisto); no cache, reentrant
// index 0..3, day JD TT -> position AU, ecliptic J2000, Jupiter-centred
void GalileanSatellitePosition(int index, double position[3], double day);

// --- Saturn: TASS 1.7 (0 Mimas, 1 Enceladus, 2 Tethys, 3 Dione, 4 Rhea, 5 Titan, 6 Iapetus, 7 Hyperion)
// index 0..7, day JD TT -> position AU, ecliptic J2000, Saturn-centred
void SaturnSatellitePosition(int index, double position[3], double day);
// As above; cached elements of seriesDay (JD TT) moved by Keplerian motion to positionDay (JD TT)
void SaturnSatellitePositionAt(int index, double position[3], double seriesDay, double positionDay);
// elements[48]: the six elements of the eight satellites at t days from JD 2444240.0 (TT); Saturn equator
void Tass17Elements(double elements[48], double t);

// --- Saturn: co-orbital satellites (0 Helene, 1 Telesto, 2 Calypso); no state
// index, day JD TT -> position AU, ecliptic J2000, Saturn-centred; returns 0, or -1 for another
// index (position left untouched)
int SaturnCoorbitalPosition(int index, double position[3], double day);
