#!/usr/bin/python3
"""Upper transits of the Moon at Paris around 2025 September 7, for the
test moonTransitOnlyOnItsDay (tests/astro/test_riseset.cpp).

PyEphem 4.1.4 (Debian package python3-ephem). Paris (2.3522 E, 48.8566 N,
0 m), no refraction. Printed in UT and in UTC+1.

Run: /usr/bin/python3 tools/reference/moon_transit_reference.py
"""
import ephem

o = ephem.Observer()
o.lon = '2.3522'
o.lat = '48.8566'
o.elevation = 0
o.pressure = 0
o.date = ephem.Date('2025/9/5 12:00:00')
moon = ephem.Moon()
for _ in range(4):
    t = o.next_transit(moon)
    print("UT", ephem.Date(t), "  UTC+1", ephem.Date(t + 1 / 24.0))
    o.date = t + 1e-3
