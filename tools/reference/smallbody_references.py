#!/usr/bin/python3
"""Reference places of (1) Ceres and 1P/Halley for the small-body test of the
prepared data (tests/app/gltest_small_bodies.cpp): an independent two-body
propagation of the same elements the set-up writes into the data directory,
by PyEphem 4.1.4 (Debian package python3-ephem, EllipticalBody).

The elements are read from the Minor Planet Center excerpts of the public data
(samples/mpc), the lines the set-up copies unchanged into data/mpc5000.dat
and data/Soft00Cmt.txt: MPCORB's Ceres line (epoch 2025 May 5.0 TT) and
CometEls' Halley line (perihelion 2061 Sep 10.36 TT as the line gives
it, elements epoch 2024 Sep 7), read by the columns of the MPC export formats.

For each instant (UT) and body the script prints:
  - the apparent geocentric right ascension and declination of date (g_ra,
    g_dec) and the astrometric J2000 place (a_ra, a_dec), degrees;
  - the distance from the Earth, AU: PyEphem's (to the place the light left,
    a light time earlier) and the geometric one at the instant (the body's
    place by Kepler's equation here, the Earth's from PyEphem's Sun), which
    is the one the page shows;
  - for the orbit lines the test looks at, the altitude and azimuth (degrees,
    refracted at 1013 hPa and 10 C, the observer of the test: Paris, 48.8566
    N, 2.3522 E, 0 m) of points of the body's orbit, its heliocentric places
    at the instant and at the instant plus or minus a span (by Kepler's
    equation here), seen from the Earth at the instant: where the orbit line
    is drawn in the sky.

Run: /usr/bin/python3 tools/reference/smallbody_references.py [<public data folder>]
(default: ../shared/data next to the project)."""
import math
import os
import sys

import ephem

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "data")
MPC = os.path.join(DATA, "samples", "mpc")
J2000 = ephem.Date("2000/1/1.5")

INSTANTS = ["2026/1/15 18:00:00", "2061/7/20 03:00:00"]
# The orbit lines looked at, where the body stands well above the horizon: the days before and after
# the instant of the orbit points.
ORBIT_SPANS = {("2026/1/15 18:00:00", "Ceres"): 10.0, ("2061/7/20 03:00:00", "Halley"): 5.0}


def column(line, first, last):
    return line[first - 1:last]


def packed_date(code):
    """The date of an MPC packed epoch ("K2555" -> 2025/5/5)."""
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    century = {"I": 1800, "J": 1900, "K": 2000}[code[0]]
    return "%d/%d/%d" % (century + int(code[1:3]), digits.index(code[3]), digits.index(code[4]))


def elements(name):
    """The elements of the excerpt's line of the body, in degrees, AU and a date of the mean anomaly."""
    if name == "Ceres":
        with open(os.path.join(MPC, "MPCORB_excerpt_first10.dat")) as f:
            line = f.readline()
        return {"epoch_M": packed_date(column(line, 21, 25)), "M": float(column(line, 27, 35)),
                "om": float(column(line, 38, 46)), "Om": float(column(line, 49, 57)),
                "inc": float(column(line, 60, 68)), "e": float(column(line, 71, 79)),
                "a": float(column(line, 93, 103))}
    with open(os.path.join(MPC, "CometEls_excerpt.txt")) as f:
        line = next(l for l in f if l.startswith("0001P"))
    q, e = float(column(line, 31, 39)), float(column(line, 42, 49))
    return {"epoch_M": "%s/%s/%s" % (column(line, 15, 18), column(line, 20, 21), column(line, 23, 29).strip()),
            "M": 0.0, "om": float(column(line, 52, 59)), "Om": float(column(line, 62, 69)),
            "inc": float(column(line, 72, 79)), "e": e, "a": q / (1.0 - e)}


def elliptical_body(el):
    body = ephem.EllipticalBody()
    body._epoch_M = ephem.Date(el["epoch_M"])
    body._epoch = J2000
    for key in ("M", "om", "Om", "inc", "e", "a"):
        setattr(body, "_" + key, el[key])
    return body


def heliocentric(el, date):
    """The heliocentric J2000 ecliptic vector (AU) of the two-body orbit of the elements at date (TT
    taken as UT: a minute of motion, far below what the test reads), by Kepler's equation here."""
    t = float(ephem.Date(date)) - float(ephem.Date(el["epoch_M"]))
    a, e = el["a"], el["e"]
    n = math.radians(0.9856076686) / a ** 1.5
    M = math.radians(el["M"]) + n * t
    E = M
    for _ in range(100):
        E -= (E - e * math.sin(E) - M) / (1.0 - e * math.cos(E))
    nu = 2.0 * math.atan2(math.sqrt(1 + e) * math.sin(E / 2), math.sqrt(1 - e) * math.cos(E / 2))
    r = a * (1.0 - e * math.cos(E))
    i, O, w = (math.radians(el[key]) for key in ("inc", "Om", "om"))
    u = w + nu
    return (r * (math.cos(O) * math.cos(u) - math.sin(O) * math.sin(u) * math.cos(i)),
            r * (math.sin(O) * math.cos(u) + math.cos(O) * math.sin(u) * math.cos(i)),
            r * math.sin(u) * math.sin(i))


def earth(date):
    """The Earth's heliocentric J2000 ecliptic vector (AU) at date, from PyEphem's Sun."""
    sun = ephem.Sun()
    sun.compute(date, epoch=J2000)
    ecliptic = ephem.Ecliptic(sun, epoch=J2000)
    d = sun.earth_distance
    lon, lat = float(ecliptic.lon), float(ecliptic.lat)
    return (-d * math.cos(lat) * math.cos(lon), -d * math.cos(lat) * math.sin(lon), -d * math.sin(lat))


def observer(date):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = "48.8566", "2.3522", 0
    o.pressure, o.temp = 1013, 10
    o.date = date
    return o


def seen(point, date):
    """(altitude, azimuth) in degrees of a heliocentric point seen from the Earth at date."""
    e = earth(date)
    v = [point[k] - e[k] for k in range(3)]
    lon = math.atan2(v[1], v[0])
    lat = math.atan2(v[2], math.hypot(v[0], v[1]))
    equatorial = ephem.Equatorial(ephem.Ecliptic(lon, lat, epoch=J2000), epoch=J2000)
    star = ephem.FixedBody()
    star._ra, star._dec, star._epoch = equatorial.ra, equatorial.dec, J2000
    star.compute(observer(date))
    return math.degrees(star.alt), math.degrees(star.az)


for date in INSTANTS:
    for name in ("Ceres", "Halley"):
        el = elements(name)
        body = elliptical_body(el)
        body.compute(observer(date))
        e = earth(date)
        p = heliocentric(el, date)
        geometric = math.sqrt(sum((p[k] - e[k]) ** 2 for k in range(3)))
        print("%s %-6s JD %.5f apparent %.5f %+.5f J2000 %.5f %+.5f distance %.5f (geometric %.5f)" % (
            date, name, float(ephem.Date(date)) + 2415020.0, math.degrees(body.g_ra), math.degrees(body.g_dec),
            math.degrees(body.a_ra), math.degrees(body.a_dec), body.earth_distance, geometric))
        span = ORBIT_SPANS.get((date, name))
        if span is None:
            continue
        # The body's own place by this propagation, as a check of it against PyEphem's.
        alt, az = seen(heliocentric(el, date), date)
        print("    orbit point    0 d: altitude %.4f azimuth %.4f (PyEphem %.4f %.4f)" % (
            alt, az, math.degrees(body.alt), math.degrees(body.az)))
        for days in (-span, span):
            alt, az = seen(heliocentric(el, ephem.Date(date) + days), date)
            print("    orbit point %+7.1f d: altitude %.4f azimuth %.4f" % (days, alt, az))
