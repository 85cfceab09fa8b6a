#!/usr/bin/python3
"""Compares the satellite theories with python3-ephem (Debian package
python3-ephem 4.1.4, Bureau des Longitudes tables 1999-2040).

Usage (from the source root, after building build-sattheory):
  /usr/bin/python3 tools/reference/satellite_theories_ephem.py POSITION_TOOL "2017/8/14 04:22"
POSITION_TOOL prints "x y z" (AU, ecliptic J2000) for "<J|S|U> <index> <jd>":
a ten-line main() calling GalileanSatellitePosition, SaturnSatellitePosition or
UranusSatellitePosition, built with
  g++ -std=c++20 -I. pos.cpp build-sattheory/astro/liborvalon3_astro.a \
      build-sattheory/ephemeris/liborvalon3_ephemeris.a -o pos

ephem gives each moon's offset from its planet in planet radii (x east, y
south, z towards the Earth). The script projects the theory's vector on the
same axes (the planet's astrometric J2000 direction) and prints the angle
between the two 3D directions, in km at the moon's distance. ephem evaluates
the moons at the light-time-corrected UT date, so the theory is called at
UT - light time.

Result for 2017/8/14 04:22 (km): Io 160, Europa 66, Ganymede 499, Callisto 774,
Mimas 775, Enceladus 291, Tethys 72, Dione 130, Rhea 304, Titan 165,
Hyperion 5612, Iapetus 2665, Miranda 535, Ariel 374, Umbriel 1106,
Titania 692, Oberon 1087. Table B of the accuracy report agrees with ephem
on Hyperion within 660 km: the Hyperion series differs from both by about
5000 km.
"""
import math
import subprocess
import sys

import ephem

EPS = math.radians(23.4392911)


def theory(tool, planet, index, jd):
    return [float(v) for v in subprocess.check_output([tool, planet, str(index), repr(jd)]).split()]


def ecliptic_to_equator(v):
    x, y, z = v
    return [x, y * math.cos(EPS) - z * math.sin(EPS), y * math.sin(EPS) + z * math.cos(EPS)]


def sky_axes(ra, dec):
    east = [-math.sin(ra), math.cos(ra), 0.0]
    north = [-math.sin(dec) * math.cos(ra), -math.sin(dec) * math.sin(ra), math.cos(dec)]
    towards = [-math.cos(dec) * math.cos(ra), -math.cos(dec) * math.sin(ra), -math.sin(dec)]
    return east, north, towards


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


SYSTEMS = {
    "J": (ephem.Jupiter, [ephem.Io, ephem.Europa, ephem.Ganymede, ephem.Callisto], [0, 1, 2, 3]),
    "S": (ephem.Saturn, [ephem.Mimas, ephem.Enceladus, ephem.Tethys, ephem.Dione, ephem.Rhea, ephem.Titan,
                         ephem.Hyperion, ephem.Iapetus], [0, 1, 2, 3, 4, 5, 7, 6]),
    "U": (ephem.Uranus, [ephem.Miranda, ephem.Ariel, ephem.Umbriel, ephem.Titania, ephem.Oberon], [0, 1, 2, 3, 4]),
}


def main(tool, dates):
    for text in dates:
        date = ephem.Date(text)
        jd_ut = float(date) + 2415020.0
        for key, (planet_class, moons, indices) in SYSTEMS.items():
            planet = planet_class(date)
            light_time = planet.earth_distance * 149597870.7 / 299792.458 / 86400.0
            east, north, towards = sky_axes(float(planet.a_ra), float(planet.a_dec))
            for moon_class, index in zip(moons, indices):
                moon = moon_class(date)
                v = ecliptic_to_equator(theory(tool, key, index, jd_ut - light_time))
                ours = [dot(v, east), -dot(v, north), dot(v, towards)]
                theirs = [moon.x, moon.y, moon.z]
                cosine = dot(ours, theirs) / math.sqrt(dot(ours, ours) * dot(theirs, theirs))
                km = math.acos(min(1.0, cosine)) * math.sqrt(dot(ours, ours)) * 149597870.7
                print(f"{text} {moon_class.__name__:10s} {km:8.0f} km")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
