#!/usr/bin/python3
"""Instants at which the ISS of the program's own element file (samples/tle/visual.txt, the set
"ISS (ZARYA)", epoch 2026-02-21) stands high over Paris in a dark sky, once sunlit and once in the
Earth's shadow, for tests/app/gltest_satellite_dot.cpp.

python3-sgp4 2.21 (WGS72) propagates the elements; the TEME position is turned by the IAU 1982
Greenwich mean sidereal time, the observer on the WGS84 ellipsoid; the altitude is refracted by
Bennett's formula at 1013 hPa and 10 C (what the first start sets). The Sun is PyEphem 4.1.4's. Sunlit:
outside the cylinder of the Earth's radius (6378 km) behind the Earth from the Sun.

Run: /usr/bin/python3 tools/reference/satellite_dot_reference.py
"""
import datetime
import math

import ephem
from sgp4.api import Satrec, jday

SOURCE = '/work/shared/data/samples/tle/visual.txt'
LATITUDE, LONGITUDE = 48.8566, 2.3522


def gmst(jd):
    t = (jd - 2451545.0) / 36525.0
    s = 67310.54841 + (876600.0 * 3600 + 8640184.812866) * t + 0.093104 * t * t - 6.2e-6 * t ** 3
    return math.radians((s % 86400.0) / 240.0)


def main():
    lines = open(SOURCE).read().splitlines()
    for i, line in enumerate(lines):
        if line.strip() == 'ISS (ZARYA)':
            sat = Satrec.twoline2rv(lines[i + 1], lines[i + 2])
    phi = math.radians(LATITUDE)
    f = 1 / 298.257223563
    c = 1 / math.sqrt(math.cos(phi) ** 2 + (1 - f) ** 2 * math.sin(phi) ** 2)
    s = (1 - f) ** 2 * c
    found = {}
    start = datetime.datetime(2026, 2, 22, 0, 0, 0)
    for k in range(3 * 86400 // 10):
        t = start + datetime.timedelta(seconds=10 * k)
        jd, fr = jday(t.year, t.month, t.day, t.hour, t.minute, t.second)
        _, p, _ = sat.sgp4(jd, fr)
        theta = gmst(jd + fr) + math.radians(LONGITUDE)
        here = [6378.137 * c * math.cos(phi) * math.cos(theta), 6378.137 * c * math.cos(phi) * math.sin(theta),
                6378.137 * s * math.sin(phi)]
        v = [a - b for a, b in zip(p, here)]
        r = math.sqrt(sum(x * x for x in v))
        zenith = [math.cos(phi) * math.cos(theta), math.cos(phi) * math.sin(theta), math.sin(phi)]
        north = [-math.sin(phi) * math.cos(theta), -math.sin(phi) * math.sin(theta), math.cos(phi)]
        east = [-math.sin(theta), math.cos(theta), 0.0]
        alt = math.degrees(math.asin(sum(a * b for a, b in zip(v, zenith)) / r))
        az = math.degrees(math.atan2(sum(a * b for a, b in zip(v, east)), sum(a * b for a, b in zip(v, north)))) % 360
        if alt < 45.0:
            continue
        o = ephem.Observer()
        o.lat, o.lon, o.date = str(LATITUDE), str(LONGITUDE), t
        sun = ephem.Sun(o)
        if math.degrees(float(sun.alt)) > -15.0:
            continue
        d = [math.cos(sun.g_dec) * math.cos(sun.g_ra), math.cos(sun.g_dec) * math.sin(sun.g_ra), math.sin(sun.g_dec)]
        along = sum(a * b for a, b in zip(p, d))
        across = math.sqrt(sum((a - along * b) ** 2 for a, b in zip(p, d)))
        lit = along >= 0 or across >= 6378.0
        if lit in found:
            continue
        refraction = 1.02 / math.tan(math.radians(alt + 10.3 / (alt + 5.11))) / 60.0 * 1013 / 1010 * 283 / 283
        found[lit] = (t, alt + refraction, az, math.degrees(float(sun.alt)))
        print('%s UTC: %s, altitude %.4f (refracted), azimuth %.4f, Sun %.1f' %
              (t, 'sunlit' if lit else 'in the shadow', alt + refraction, az, math.degrees(float(sun.alt))))
        if len(found) == 2:
            return


if __name__ == '__main__':
    main()
