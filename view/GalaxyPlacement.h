#pragma once
// Galactic to equatorial directions and the scene distance of a catalogue
// galaxy, for placing the cosmic-flows galaxies in navigation 3D. Pure.

// Galactic longitude l and latitude b (degrees, IAU 1958 system) -> right ascension in [0, 360] and
// declination in [-90, 90] (degrees) on the B1950.0 equator; right ascension 0 at the poles.
void GalactiqueVersEquatorial(double l, double b, double &ra, double &dec);

// Scene distance (million km) of a galaxy at distance and uncertainty (catalogue units): 1e12 x
// distance, moved beyond 1e13 by (2 r / 2147483647 - 1) x 1e12 x uncertainty, r a draw of the C
// library's rand() (0 .. 2147483647).
double GalaxySceneDistance(double distance, double uncertainty, int r);
