#!/usr/bin/python3
"""Independent reference values for tests/ephemeris/test_catalogue_readers.cpp.

Run with Debian's python3-erfa and python3-ephem (developer tools only):
    /usr/bin/python3 tools/reference/catalogue_references.py
The printed values are copied into the test with this command named.

1. FK4 (B1950) -> FK5 (J2000) by erfa.fk425 (SOFA iauFk425). Proper motions
   are given to erfa per tropical year as the catalogue's per-century values
   divided by 100 (the 6 x 6 matrix takes its velocity per tropical century).
2. Moon transit, rise and set by PyEphem 4.1.4 (ELP 2000-82): pressure 0 and
   horizon -0:34 (the upper limb at 34' below the horizon, topocentric),
   times UT; ephem.delta_t gives the deltaT the test uses for the same day.
"""
import math
import erfa
import ephem

AS = math.pi / 180 / 3600

print("# fk425: name, RA h m s, Dec d m s, pmRA s/cy, pmDec \"/cy, rv km/s, parallax \"")
print("#  -> r2000 rad, d2000 rad, pmRA rad/Julian cy, pmDec rad/Julian cy, parallax rad, rv km/s")
stars = [
    ("alphaCen", 14, 36, 11.250, -60, 37, 48.85, -49.486, 69.60, -22.2, 0.751),
    ("northern", 5, 12, 7.85, 45, 57, 20.1, 0.15, -42.0, 30.5, 0.077),
    ("noParallax", 20, 1, 2.5, -0.0, 30, 0.0, 1.2, 3.4, 0.0, 0.0),
]
for name, h, m, s, d, dm, ds, pmra, pmdec, rv, px in stars:
    r = (h * 3600 + m * 60 + s) * 2 * math.pi / 86400
    south = d < 0 or math.copysign(1, d) < 0
    dec = (abs(d) * 3600 + abs(dm) * 60 + abs(ds)) * AS * (-1 if south else 1)
    dr = pmra * 15 * AS / 100
    dd = pmdec * AS / 100
    r2, d2, dr2, dd2, p2, v2 = erfa.fk425(r, dec, dr, dd, px, rv)
    print("fk425", name, repr(r2), repr(d2), repr(dr2 * 100), repr(dd2 * 100), repr(p2 * AS), repr(v2))

print("# Moon: place (east lon deg, lat deg), start UT (JD), deltaT s; transit, rise before it, set after it (JD UT)")
cases = [
    ("Greenwich", 0.0, 51.4779, "2025/1/15 12:00"),
    ("Sydney", 151.2093, -33.8688, "2024/6/10 03:00"),
]
for name, lon, lat, start in cases:
    o = ephem.Observer()
    o.lon = str(lon)
    o.lat = str(lat)
    o.elevation = 0
    o.pressure = 0
    o.horizon = "-0:34"
    o.date = start
    moon = ephem.Moon()
    # The transit nearest to the start.
    nxt = o.next_transit(moon)
    prv = o.previous_transit(moon)
    t = nxt if abs(nxt - o.date) < abs(prv - o.date) else prv
    o.date = t
    rise = o.previous_rising(moon)
    o.date = t
    sett = o.next_setting(moon)
    dj = 2415020.0
    print("moon", name, lon, lat, repr(float(ephem.Date(start)) + dj), repr(ephem.delta_t(ephem.Date(start))),
          repr(float(t) + dj), repr(float(rise) + dj), repr(float(sett) + dj))

print("# Moon always up at Tromso: place, start UT (JD), deltaT s; the transit nearest the start (JD UT)")
o = ephem.Observer()
o.lon, o.lat, o.elevation, o.pressure, o.horizon = "18.9553", "69.6492", 0, 0, "-0:34"
o.date = "2025/1/12 12:00"
moon = ephem.Moon()
try:
    o.previous_rising(moon)
except ephem.AlwaysUpError:
    nxt = o.next_transit(moon)
    prv = o.previous_transit(moon)
    t = nxt if abs(nxt - o.date) < abs(prv - o.date) else prv
    print("moonup Tromso 18.9553 69.6492", repr(float(o.date) + 2415020.0), repr(ephem.delta_t(o.date)),
          repr(float(t) + 2415020.0))

print("# New moons (apparent geocentric conjunction in longitude), JD UT, and deltaT s at the first")
d1 = ephem.next_new_moon("2024/1/5")
d2 = ephem.next_new_moon(ephem.Date(d1 + 1))
print("newmoon", repr(float(d1) + 2415020.0), repr(float(d2) + 2415020.0), repr(ephem.delta_t(d1)))
