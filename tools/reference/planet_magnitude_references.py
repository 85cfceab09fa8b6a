#!/usr/bin/python3
"""Reference magnitudes of the planets for tests/astro/test_planet_magnitudes.cpp.

The laws: The Astronomical Almanac's since 2018 (Mallama and Hilton, "Computing
apparent planetary magnitudes for The Astronomical Almanac", Astronomy and
Computing 25, 2018), as Debian 12's python3-skyfield 1.45 implements them
(skyfield.magnitudelib, an implementation of the paper by other hands than
ours), called with numbers only. The geometry: Debian 12's python3-ephem 4.1.4
(the planet's distances from the Sun and the Earth's centre, the Earth-Sun
distance for the phase angle, Saturn's earth_tilt and sun_tilt for its rings;
for Uranus the latitudes of the Earth and the Sun over its equator from the
IAU pole, right ascension 257.311 and declination -15.175 degrees, J2000).

Two tables are printed:
1. the laws alone at chosen geometries (phase angles across each law's ranges,
   as a spacecraft would see them too);
2. every planet seen from the Earth's centre at 0h UT of a list of dates.

Run:  /usr/bin/python3 tools/reference/planet_magnitude_references.py
"""
import math

import ephem
from skyfield import magnitudelib as ml

LAWS = {
    1: lambda r, d, a, s, e, y: ml._mercury_magnitude(r, d, a),
    2: lambda r, d, a, s, e, y: ml._venus_magnitude(r, d, a),
    4: lambda r, d, a, s, e, y: ml._mars_magnitude(r, d, a),
    5: lambda r, d, a, s, e, y: ml._jupiter_magnitude(r, d, a),
    6: lambda r, d, a, s, e, y: ml._saturn_magnitude(r, d, a, s, e),
    7: lambda r, d, a, s, e, y: ml._uranus_magnitude(r, d, a, planetographic(s), planetographic(e)),
    8: lambda r, d, a, s, e, y: ml._neptune_magnitude(r, d, a, y),
}
URANUS_FLATTENING = 0.02293


def planetographic(latitude):
    c = math.radians(latitude)
    k = (1 - URANUS_FLATTENING) ** 2
    return math.degrees(math.atan2(math.sin(c), k * math.cos(c)))


def vector(ra, dec):
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def uranus_latitudes(body, date):
    pole = vector(math.radians(257.311), math.radians(-15.175))
    eps = math.radians(23.4392911)
    # From the Earth to Uranus (astrometric J2000) and from the Sun to Uranus (heliocentric J2000 ecliptic).
    earth_to = vector(float(body.a_ra), float(body.a_dec))
    lon, lat = float(body.hlon), float(body.hlat)
    x, y, z = math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)
    sun_to = (x, y * math.cos(eps) - z * math.sin(eps), y * math.sin(eps) + z * math.cos(eps))
    dot = lambda a, b: sum(p * q for p, q in zip(a, b))
    return -math.degrees(math.asin(dot(pole, sun_to))), -math.degrees(math.asin(dot(pole, earth_to)))


print('// 1. body, r (AU), delta (AU), phase angle, Sun latitude, observer latitude, year, magnitude')
for body, rows in ((1, [(0.40, 1.10, a) for a in (1.0, 10.0, 40.0, 80.0, 110.0, 140.0, 165.0)]),
                   (2, [(0.72, 0.50, a) for a in (2.0, 40.0, 90.0, 150.0, 163.0, 170.0, 178.0)]),
                   (4, [(1.50, 0.80, a) for a in (0.5, 20.0, 45.0, 50.0, 55.0, 90.0)]),
                   (5, [(5.20, 4.50, a) for a in (0.2, 5.0, 11.0, 13.0, 60.0, 130.0)])):
    for r, d, a in rows:
        print('    {%d, %.2f, %.2f, %.1f, 0.0, 0.0, 2020.0, %.5f},' % (body, r, d, a, LAWS[body](r, d, a, 0, 0, 2020)))
for r, d, a, s, e in ((9.5, 8.6, 0.3, 26.0, 25.0), (9.5, 8.6, 3.0, 12.0, 10.0), (9.5, 8.6, 6.0, 2.0, 3.0),
                      (9.5, 8.6, 5.0, -3.0, 2.0)):
    print('    {6, %.2f, %.2f, %.1f, %.1f, %.1f, 2020.0, %.5f},' % (r, d, a, s, e, LAWS[6](r, d, a, s, e, 2020)))
for r, d, a, s, e in ((19.5, 18.6, 0.5, 60.0, 62.0), (19.5, 18.6, 2.9, -30.0, 20.0), (19.5, 18.6, 40.0, 10.0, 50.0)):
    print('    {7, %.2f, %.2f, %.1f, %.1f, %.1f, 2020.0, %.5f},' % (r, d, a, s, e, LAWS[7](r, d, a, s, e, 2020)))
for r, d, a, y in ((30.0, 29.0, 1.0, 1975.0), (30.0, 29.0, 1.0, 1990.0), (30.0, 29.0, 1.5, 2010.0),
                   (30.0, 29.0, 20.0, 2010.0)):
    print('    {8, %.2f, %.2f, %.1f, 0.0, 0.0, %.1f, %.5f},' % (r, d, a, y, LAWS[8](r, d, a, 0, 0, y)))

print('// 2. date (0h UT), body, phase angle (degrees), magnitude')
NAMES = {1: ephem.Mercury, 2: ephem.Venus, 4: ephem.Mars, 5: ephem.Jupiter, 6: ephem.Saturn, 7: ephem.Uranus,
         8: ephem.Neptune}
for date in ('1995/6/1', '2024/1/15', '2024/4/5', '2024/6/20', '2024/9/10', '2025/3/20', '2025/8/1',
             '2026/2/10', '2027/1/1', '2027/1/10', '2027/2/19', '2040/10/1'):
    sun = ephem.Sun(date)
    R = sun.earth_distance
    year = 2000.0 + (float(ephem.Date(date)) + 2415020.0 - 2451545.0) / 365.25
    for body, make in NAMES.items():
        b = make(date)
        r, d = b.sun_distance, b.earth_distance
        a = math.degrees(math.acos((r * r + d * d - R * R) / (2 * r * d)))
        s = e = 0.0
        if body == 6:
            s, e = math.degrees(float(b.sun_tilt)), math.degrees(float(b.earth_tilt))
        elif body == 7:
            s, e = uranus_latitudes(b, date)
        m = LAWS[body](r, d, a, s, e, year)
        print('    {"%s", %d, %.3f, %.4f},' % (date.replace('/', '-'), body, a, m))
