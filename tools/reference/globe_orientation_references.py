#!/usr/bin/python3
"""Reference orientations of the Moon's, Mars's and Jupiter's globes seen from
Paris, for the observer-view globe tests (tests/sky/gltest_observer_globes.cpp),
and of the same globes and the Earth's seen from a camera close to them, for
the space-view globe tests (tests/solarsystem/gltest_space_globes.cpp).

Sources:
- places: PyEphem 4.1.4 (Debian 12 package python3-ephem), geometric
  (pressure 0, no refraction) topocentric altitude and azimuth, astrometric
  J2000 place and geocentric distance;
- rotation elements: the IAU Working Group on Cartographic Coordinates and
  Rotational Elements, Archinal et al. 2011 (Celest. Mech. Dyn. Astr. 109,
  101-135; the 2009 report): Mars alpha0 = 317.68143 - 0.1061 T,
  delta0 = 52.88650 - 0.0609 T, W = 176.630 + 350.89198226 d; Jupiter
  alpha0 = 268.056595 - 0.006499 T, delta0 = 64.495303 + 0.002413 T,
  W = 284.95 + 870.5360000 d (System III); Uranus alpha0 = 257.311,
  delta0 = -15.175, W = 203.81 - 501.1600928 d; the Moon's pole with its main
  terms alpha0 = 269.9949 + 0.0031 T - 3.8787 sin E1 - 0.1204 sin E2,
  delta0 = 66.5392 + 0.0130 T + 1.5419 cos E1 + 0.0239 cos E2
  (E1 = 125.045 - 0.0529921 d, E2 = 250.089 - 0.1059842 d);
- the Moon's sub-observer point: PyEphem's libration in latitude and
  longitude (geocentric optical libration).

The sub-observer point of Mars and Jupiter is worked out here from those
elements: the direction from the body to the observer in the body's frame
(north pole, prime meridian at W taken at the date minus the light time).
Longitudes are east-positive (Jupiter's System III longitude is their
negative).

Space view: the camera stands a few radii from the body on the line from the
body to the Earth (to the Sun for the Earth itself), so that it sees the
sub-Earth (sub-solar) point and no light time: W is taken at the date itself.
The Earth's sub-solar point is the Sun's apparent declination and its apparent
right ascension less the Greenwich apparent sidereal time (PyEphem); its pole
is the WGCCRE one, alpha0 = 0.00 - 0.641 T, delta0 = 90.00 - 0.557 T. Each
row gives the pole (J2000 right ascension and declination) and the
sub-camera latitude and east longitude.

Run from the repository root:
  /usr/bin/python3 tools/reference/globe_orientation_references.py

The printed rows are committed by hand into the test's table.
"""
import math

import ephem

LAT, LON, HEIGHT = 48.8566, 2.3522, 35.0  # Paris
LIGHT_DAY_PER_AU = 0.0057755183            # days of light time per AU
J2000 = 2451545.0
DJD = 2415020.0                            # PyEphem's date zero as a Julian day

CASES = [
    # body, UTC date
    ("Moon", "2025/01/09 19:00:00"),
    ("Moon", "2025/03/10 21:00:00"),
    ("Mars", "2025/01/16 00:00:00"),
    ("Mars", "2024/11/20 03:00:00"),
    ("Jupiter", "2024/12/07 23:00:00"),
    ("Jupiter", "2025/02/01 19:30:00"),
]


def sind(x):
    return math.sin(math.radians(x))


def cosd(x):
    return math.cos(math.radians(x))


def unit(ra, dec):
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def elements(body, d):
    T = d / 36525.0
    if body == "Earth":
        return -0.641 * T, 90.0 - 0.557 * T, None
    if body == "Uranus":
        return 257.311, -15.175, 203.81 - 501.1600928 * d
    if body == "Mars":
        return 317.68143 - 0.1061 * T, 52.88650 - 0.0609 * T, 176.630 + 350.89198226 * d
    if body == "Jupiter":
        return 268.056595 - 0.006499 * T, 64.495303 + 0.002413 * T, 284.95 + 870.5360000 * d
    E1 = 125.045 - 0.0529921 * d
    E2 = 250.089 - 0.1059842 * d
    return (269.9949 + 0.0031 * T - 3.8787 * sind(E1) - 0.1204 * sind(E2),
            66.5392 + 0.0130 * T + 1.5419 * cosd(E1) + 0.0239 * cosd(E2), None)


def observer(date):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(LAT), str(LON), HEIGHT
    o.pressure = 0.0
    o.date = date
    return o


for name, date in CASES:
    o = observer(date)
    body = getattr(ephem, name)()
    body.compute(o)
    sun = ephem.Sun(o)
    jd_tt = float(o.date) + DJD + ephem.delta_t(o.date) / 86400.0
    tau = body.earth_distance * LIGHT_DAY_PER_AU
    d = jd_tt - tau - J2000
    a0, d0, W = elements(name, d)
    # The pole of date seen from Paris (geometric altitude and azimuth).
    pole = ephem.FixedBody()
    pole._ra, pole._dec, pole._epoch = math.radians(a0), math.radians(d0), ephem.J2000
    pole.compute(o)
    if name == "Moon":
        geocentric = ephem.Moon(o.date)
        lat, lon = math.degrees(geocentric.libration_lat), math.degrees(geocentric.libration_long)
    else:
        P = unit(math.radians(a0), math.radians(d0))
        Q = (-sind(a0), cosd(a0), 0.0)  # ascending node of the body's equator on the J2000 equator
        M = tuple(q * cosd(W) + c * sind(W) for q, c in zip(Q, cross(P, Q)))
        E = cross(P, M)                 # east longitude 90
        u = unit(float(body.a_ra), float(body.a_dec))
        s = tuple(-x for x in u)        # from the body to the observer
        lat = math.degrees(math.asin(dot(s, P)))
        lon = math.degrees(math.atan2(dot(s, E), dot(s, M)))
    print(f'{name:8s} "{date}" alt {math.degrees(body.alt):.4f} az {math.degrees(body.az):.4f} '
          f'pole_alt {math.degrees(pole.alt):.4f} pole_az {math.degrees(pole.az):.4f} '
          f'sub_lat {lat:.3f} sub_lon_east {lon:.3f} '
          f'sun_alt {math.degrees(sun.alt):.4f} sun_az {math.degrees(sun.az):.4f} '
          f'elongation {math.degrees(ephem.separation(body, sun)):.1f} light_min {tau * 1440:.2f}')


# The space view: body, UTC date; the camera on the line from the body to the Earth (the Sun).
SPACE_CASES = CASES + [
    ("Uranus", "2024/11/17 00:00:00"),
    ("Earth", "2025/03/20 12:00:00"),
    ("Earth", "2025/06/21 06:00:00"),
]


def sub_point(P, a0, W, s):
    Q = (-sind(a0), cosd(a0), 0.0)
    M = tuple(q * cosd(W) + c * sind(W) for q, c in zip(Q, cross(P, Q)))
    E = cross(P, M)
    return math.degrees(math.asin(dot(s, P))), math.degrees(math.atan2(dot(s, E), dot(s, M)))


print("space view: camera near the body, towards the Earth (the Sun for the Earth)")
for name, date in SPACE_CASES:
    t = ephem.Date(date)
    jd_tt = float(t) + DJD + ephem.delta_t(t) / 86400.0
    d = jd_tt - J2000
    a0, d0, W = elements(name, d)
    P = unit(math.radians(a0), math.radians(d0))
    if name == "Earth":
        greenwich = ephem.Observer()
        greenwich.lat, greenwich.lon, greenwich.elevation = "0", "0", 0.0
        greenwich.date = t
        sun = ephem.Sun(greenwich)
        lat = math.degrees(float(sun.g_dec))
        lon = math.degrees(float(sun.g_ra) - float(greenwich.sidereal_time()))
        lon = (lon + 180.0) % 360.0 - 180.0
    elif name == "Moon":
        geocentric = ephem.Moon(t)
        lat, lon = math.degrees(geocentric.libration_lat), math.degrees(geocentric.libration_long)
    else:
        body = getattr(ephem, name)(t)
        u = unit(float(body.a_ra), float(body.a_dec))
        lat, lon = sub_point(P, a0, W, tuple(-x for x in u))
    print(f'{name:8s} "{date}" pole_ra {a0:.4f} pole_dec {d0:.4f} sub_lat {lat:.3f} sub_lon_east {lon:.3f}')
