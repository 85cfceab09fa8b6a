#!/usr/bin/python3
"""Reference values of the information pages, one row per (scene, object, line).

Run: /usr/bin/python3 tools/reference/page_references.py > tests/app/data/page_references.tsv
and  /usr/bin/python3 tools/reference/page_references.py --trajectory > tests/app/data/page-references/artemis2.xyz

Independent of the program: PyEphem 4.1.4 and python3-sgp4 2.21 (Debian 12),
Python's zoneinfo for the local clock, and the formulas named below. Each
scene is a place and a local civil instant in the place's zone (the
settings' date and hour); the test opens the
page of each object of the scene in the program and compares every line with
the row of that line, within the tolerance its own table states.

Lines (angles in degrees, distances in AU or km, times as local clock minutes
of the day, -1 when the page must show none; "none": the page leaves the line
out):
  apparent_ra/dec  apparent topocentric place, true equator of date, no
                   refraction (PyEphem ra/dec, pressure 0)
  j2000_ra/dec     the topocentric place referred to the mean equator and
                   equinox of J2000: the J2000 direction that PyEphem's own
                   reductions (its precession, nutation and annual aberration,
                   those of a FixedBody) carry to the apparent topocentric
                   place above, found by iteration. For a planet this is
                   PyEphem's astrometric place (a_ra, a_dec) less the
                   observer's parallax; PyEphem's astrometric Moon is its
                   geometric place, so the Moon is done this way too.
  date_ra/dec      the same place precessed to the mean equator and equinox of
                   date by PyEphem (the mean place of date)
  ecl_lon/lat      geocentric apparent ecliptic place of date: PyEphem's
                   apparent geocentric g_ra, g_dec turned onto the ecliptic of
                   the true obliquity (IAU 1980 mean obliquity, Meeus 22.2,
                   plus the largest nutation terms in obliquity, Meeus 22)
  altitude/azimuth refracted altitude (1013 hPa, 10 C as the first start sets
                   them) and azimuth from the north through the east
  earth_distance   AU (PyEphem earth_distance)
  observer_distance AU, from the observer: PyEphem's geocentric astrometric
                   vector less the observer's geocentric position (WGS84)
  helio_lon/lat    heliocentric ecliptic longitude and latitude (J2000) and
  sun_distance     the distance from the Sun (AU) at the instant itself
                   (PyEphem hlon, hlat, sun_distance, turned from the
                   ecliptic of date to J2000; a planet's at the light's
                   departure as PyEphem gives it and the planetarium places
                   it, a small body's one light time later, at the instant;
                   the Moon: the Earth's heliocentric vector plus its
                   geocentric one)
  diameter         apparent diameter, arcseconds (PyEphem size)
  magnitude        PyEphem mag
  phase            illuminated part of the disc, per cent (PyEphem phase)
  rise/transit/set the first of the local day (00:00 to 24:00 in the place's
                   zone): the centre (the Sun and the Moon by their upper limb)
                   at the standard 34' below the horizon, pressure 0
  all_day          on a day without a rise and a set, the page's words for the
                   side of the horizon it keeps (its altitude at the day's start)
  Asteroids and comets: PyEphem EllipticalBody built from the element lines of
  tests/app/data/page-references (mpc5000.dat: MPCORB records of (1) Ceres and
  (4) Vesta, epoch 2025-05-05, from samples/mpc/MPCORB_excerpt_first10.dat;
  Soft00Cmt.txt: 1P/Halley and 2P/Encke, epoch 2024-09-07, from
  samples/mpc/CometEls_excerpt.txt), the files the test gives the program: the
  same two-body propagation on both sides. Magnitudes: the H, G system for the
  asteroids, g + 5 log10(delta) + 2.5 k log10(r) for the comets (PyEphem's).
  Deep-sky objects: a PyEphem FixedBody at the OpenNGC v20220109 J2000 place
  (the catalogue the set-up prepares); magnitude and constellation the
  catalogue's V magnitude and PyEphem's constellation of the place.
  The artificial satellite (its elements from the program's own element file
  samples/tle/visual.txt, propagated by sgp4 in the TEME frame):
  apparent_ra/dec  topocentric TEME direction (the observer from GMST 1982,
                   WGS72 Earth radius and the geodetic latitude), its right
                   ascension taken to the true equinox (plus the equation of
                   the equinoxes, delta psi cos epsilon, Meeus ch. 22 terms)
  date_ra/dec      that place on the mean equator and equinox of date (the
                   transposed nutation matrix; no annual aberration, which a
                   satellite of the Earth shares)
  j2000_ra/dec     the place of date precessed to J2000 by PyEphem
  altitude/azimuth geometric altitude above the geodetic horizon, azimuth
  range_km         topocentric range
  magnitude        the page's words: no standard magnitude is published for
                   it (unknown while sunlit, in the Earth's shadow else)
  ecl_lon/lat      geocentric TEME direction, taken to the true equinox, on
                   the ecliptic of the true obliquity
  rise/transit/set the pass in progress or the next one within a day: the
                   geometric horizon crossed, found on 10 s steps and refined
                   by bisection, the culmination the highest altitude (golden
                   section); local clock minutes, -1 when no pass
  The probe (Artemis II, the Orion spacecraft): the program reads a table of its heliocentric positions,
  tests/app/data/page-references/artemis2.xyz, which this script writes (--trajectory): JPL Horizons'
  geocentric vectors of the spacecraft (samples/horizons/artemis2_vectors_3h_excerpt.txt, ecliptic of
  J2000, TDB, every 3 hours) plus the Earth's heliocentric place at each instant from JPL DE405 (Debian's
  casacore-data-jpl-de405, its Chebyshev series evaluated here, the Earth from the Earth-Moon barycentre
  and the Moon with the ratio of their masses). The reference does not use that table: it takes the
  spacecraft's place from Horizons' geocentric positions and velocities (a cubic Hermite curve between
  the two samples around the instant, TDB = UTC + 69.184 s, TT - UTC since 2017 with UT1 within a second
  of UTC), one light time earlier (the spacecraft moves with the Earth: no annual aberration, as for the
  Moon), less the observer's place (WGS84, PyEphem's sidereal time):
  apparent_ra/dec  that topocentric vector precessed (PyEphem) and turned onto the true equator (the
                   nutation of the Meeus ch. 22 terms)
  j2000_ra/dec, date_ra/dec  from the apparent place as for the planets (mean_place_j2000)
  ecl_lon/lat      the geocentric direction of date on the ecliptic of the true obliquity
  helio_lon/lat    the heliocentric direction (J2000 ecliptic) and
  sun_distance     distance of the same sum at the instant
  earth_distance, observer_distance  AU, geocentric and topocentric
  altitude/azimuth the topocentric place, refracted as PyEphem refracts (1013 hPa, 10 C)
  rise/transit/set the topocentric centre 34' below the horizon and its highest, searched on the local
                   day, the place recomputed at each instant (the spacecraft moves against the stars)
"""
import datetime
import math
import os
import sys
import zoneinfo

import ephem
from sgp4.api import Satrec, jday

SOURCE = '/work/shared/data/samples/tle/visual.txt'

# name, latitude N, longitude E, elevation m, zone, local civil instant in that zone (as the settings hold it)
SCENES = [
    ('paris-2026', 48.8566, 2.3522, 0, 'Europe/Paris', (2026, 2, 22, 19, 30, 0)),
    ('sydney-1975', -33.8688, 151.2093, 0, 'Australia/Sydney', (1975, 6, 14, 10, 0, 0)),
    ('tromso-2100', 69.6492, 18.9553, 0, 'Europe/Oslo', (2100, 11, 20, 17, 0, 0)),
    ('newyork-1900', 40.7128, -74.0060, 0, 'America/New_York', (1900, 3, 10, 21, 0, 0)),
    ('johannesburg-1910', -26.2041, 28.0473, 0, 'Africa/Johannesburg', (1910, 5, 18, 20, 0, 0)),
    # Artemis II on its way back from the Moon, between two samples of its table.
    ('santiago-2026', -33.4489, -70.6693, 0, 'America/Santiago', (2026, 4, 8, 5, 10, 0)),
]
# scene -> objects whose pages are read there
OBJECTS = {
    'paris-2026': ['Jupiter', 'Moon', 'Ganymede', 'Pluto', 'Sirius', 'ISS', 'Ceres', 'Vesta', '1P/Halley',
                   '2P/Encke', 'M31', 'M42'],
    'sydney-1975': ['Jupiter', 'Moon', 'Ganymede', 'Pluto', 'Sirius', 'Ceres', '1P/Halley', 'M42'],
    'tromso-2100': ['Jupiter', 'Moon', 'Ganymede', 'Pluto', 'Sirius', 'Ceres', '2P/Encke', 'M31'],
    # A century and more before the epochs of the small bodies' elements (2024-2025) a two-body orbit
    # from them is no place of the body, and the satellite's elements hold for days around their epoch:
    # neither is read in these years.
    'newyork-1900': ['Jupiter', 'Moon', 'Ganymede', 'Pluto', 'Sirius', 'M31', 'M42'],
    'johannesburg-1910': ['Jupiter', 'Moon', 'Ganymede', 'Pluto', 'Sirius', 'M31', 'M42'],
    'santiago-2026': ['Artemis II'],
}
HERE = os.path.dirname(os.path.abspath(__file__))
ELEMENTS = os.path.join(HERE, '..', '..', 'tests', 'app', 'data', 'page-references')
# OpenNGC v20220109 (NGC.csv): NGC 224 = M31, NGC 1976 = M42: J2000 place and V magnitude.
DEEP_SKY = {
    'M31': ('00:42:44.35', '+41:16:08.6', 3.44),
    'M42': ('05:35:16.48', '-05:23:22.8', 4.00),
}


def packed_epoch(text):
    """MPC packed date (K2555 = 2025 05 05) -> ephem.Date."""
    century = {'I': 1800, 'J': 1900, 'K': 2000}[text[0]]
    digit = lambda c: int(c) if c.isdigit() else ord(c) - ord('A') + 10
    return ephem.Date('%d/%d/%d' % (century + int(text[1:3]), digit(text[3]), digit(text[4])))


def small_body(name):
    """EllipticalBody of the named asteroid or comet from the test's element files."""
    b = ephem.EllipticalBody()
    b._epoch = ephem.J2000  # equinox of the elements
    if '/' not in name:
        for line in open(os.path.join(ELEMENTS, 'mpc5000.dat')):
            if line[166:194].split(')')[-1].strip() != name:
                continue
            b._H, b._G = float(line[8:13]), float(line[14:19])
            b._epoch_M = packed_epoch(line[20:25])
            b._M, b._om, b._Om = float(line[26:35]), float(line[37:46]), float(line[48:57])
            b._inc, b._e, b._a = float(line[59:68]), float(line[70:79]), float(line[92:103])
            return b
    for line in open(os.path.join(ELEMENTS, 'Soft00Cmt.txt')):
        if line[102:].split('  ')[0].strip() != name:
            continue
        day = float(line[22:29])
        b._epoch_M = ephem.Date('%s/%s/1' % (line[14:18], line[19:21])) + day - 1.0  # perihelion passage
        q, b._e = float(line[30:39]), float(line[41:49])
        b._om, b._Om, b._inc = float(line[51:59]), float(line[61:69]), float(line[71:79])
        b._a, b._M = q / (1.0 - b._e), 0.0
        b._g, b._k = float(line[91:95]), float(line[96:100])
        return b
    raise KeyError(name)


def deg(a):
    return math.degrees(float(a))


def mean_obliquity(jd_tt):
    t = (jd_tt - 2451545.0) / 36525.0
    return math.radians(23.439291111 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t ** 3) / 3600.0)


def nutation_obliquity(jd_tt):
    """Meeus chapter 22, the terms above 0.1 arcsecond: radians."""
    t = (jd_tt - 2451545.0) / 36525.0
    omega = math.radians(125.04452 - 1934.136261 * t)
    l_sun = math.radians(280.4665 + 36000.7698 * t)
    l_moon = math.radians(218.3165 + 481267.8813 * t)
    return math.radians((9.20 * math.cos(omega) + 0.57 * math.cos(2 * l_sun) + 0.10 * math.cos(2 * l_moon) -
                         0.09 * math.cos(2 * omega)) / 3600.0)


def nutation_longitude(jd_tt):
    """Meeus chapter 22, the terms above 0.1 arcsecond: delta psi, radians."""
    t = (jd_tt - 2451545.0) / 36525.0
    omega = math.radians(125.04452 - 1934.136261 * t)
    l_sun = math.radians(280.4665 + 36000.7698 * t)
    l_moon = math.radians(218.3165 + 481267.8813 * t)
    return math.radians((-17.20 * math.sin(omega) - 1.32 * math.sin(2 * l_sun) - 0.23 * math.sin(2 * l_moon) +
                         0.21 * math.sin(2 * omega)) / 3600.0)


def nutation_turn(v, jd_tt, to_mean):
    """A vector on the true equator and equinox of date turned onto the mean ones (to_mean: the transposed
    nutation matrix R1(-eps) R3(dpsi) R1(eps + deps), Meeus ch. 22 terms), or back."""
    eps = mean_obliquity(jd_tt)
    true = eps + nutation_obliquity(jd_tt)
    dpsi = nutation_longitude(jd_tt)

    def r1(a, x):
        c, s = math.cos(a), math.sin(a)
        return [x[0], c * x[1] + s * x[2], -s * x[1] + c * x[2]]

    def r3(a, x):
        c, s = math.cos(a), math.sin(a)
        return [c * x[0] + s * x[1], -s * x[0] + c * x[1], x[2]]
    if to_mean:
        return r1(-eps, r3(dpsi, r1(true, v)))
    return r1(-true, r3(-dpsi, r1(eps, v)))


def ecliptic(ra, dec, eps):
    lon = math.atan2(math.sin(ra) * math.cos(eps) + math.tan(dec) * math.sin(eps), math.cos(ra))
    lat = math.asin(math.sin(dec) * math.cos(eps) - math.cos(dec) * math.sin(eps) * math.sin(ra))
    return math.degrees(lon) % 360.0, math.degrees(lat)


def vector(ra, dec, r=1.0):
    return [r * math.cos(dec) * math.cos(ra), r * math.cos(dec) * math.sin(ra), r * math.sin(dec)]


def angles(v):
    return math.atan2(v[1], v[0]) % (2 * math.pi), math.atan2(v[2], math.hypot(v[0], v[1]))


def precessed(ra, dec, from_epoch, to_epoch):
    e = ephem.Equatorial(ra, dec, epoch=from_epoch)
    p = ephem.Equatorial(e, epoch=to_epoch)
    return float(p.ra), float(p.dec)


def rotate_to_j2000(v, date):
    """A vector on the equator of date turned to J2000 (precession only)."""
    r = math.sqrt(sum(c * c for c in v))
    ra, dec = angles(v)
    return vector(*precessed(ra, dec, date, ephem.J2000), r)


def geodetic_observer(lat, height_m, lst, a_km, f):
    """Geocentric position (km) of a place on the ellipsoid, on the equator of the sidereal time lst."""
    phi = math.radians(lat)
    c = 1.0 / math.sqrt(math.cos(phi) ** 2 + (1 - f) ** 2 * math.sin(phi) ** 2)
    s = (1 - f) ** 2 * c
    return [(a_km * c + height_m / 1000.0) * math.cos(phi) * math.cos(lst),
            (a_km * c + height_m / 1000.0) * math.cos(phi) * math.sin(lst),
            (a_km * s + height_m / 1000.0) * math.sin(phi)]


def local_minutes(date, zone):
    dt = ephem.Date(date).datetime().replace(tzinfo=datetime.timezone.utc).astimezone(zone)
    return dt.hour * 60 + dt.minute + dt.second / 60.0


def ut_of(local, zone):
    """The UT instant (naive datetime) of a local civil time (year, month, day, hour, minute, second)."""
    return datetime.datetime(*local, tzinfo=zone).astimezone(datetime.timezone.utc).replace(tzinfo=None)


def local_day_start(when, zone):
    """UT instant (ephem.Date) of 00:00 of the local day of when."""
    local = when.replace(tzinfo=datetime.timezone.utc).astimezone(zone)
    midnight = datetime.datetime(local.year, local.month, local.day, tzinfo=zone)
    return ephem.Date(midnight.astimezone(datetime.timezone.utc).replace(tzinfo=None))


def observer(scene, pressure, date):
    _, lat, lon, elevation, _, _ = scene
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), elevation
    o.pressure, o.temp = pressure, 10.0
    o.date = date
    return o


def body_of(name):
    if name == 'Sirius':
        return ephem.star('Sirius')
    if name in DEEP_SKY:
        b = ephem.FixedBody()
        b._ra, b._dec, b._epoch = ephem.hours(DEEP_SKY[name][0]), ephem.degrees(DEEP_SKY[name][1]), ephem.J2000
        return b
    if name in ('Ceres', 'Vesta') or '/' in name:
        return small_body(name)
    return getattr(ephem, name)()


def mean_place_j2000(ra, dec, date):
    """The J2000 direction (rad) that PyEphem's reductions of a fixed body (precession, nutation, annual
    aberration) carry to the apparent place ra, dec (rad, true equator of date) at date."""
    x, y = ra, dec
    for _ in range(8):
        f = ephem.FixedBody()
        f._ra, f._dec, f._epoch = x, y, ephem.J2000
        f.compute(date)
        x += (ra - float(f.g_ra) + math.pi) % (2 * math.pi) - math.pi
        y += dec - float(f.g_dec)
    return x % (2 * math.pi), y


def searched_events(scene, name, zone, start):
    """A planet's moon, for which PyEphem has no rise or set: its own altitude (34' below the horizon,
    no refraction) and hour angle sampled every ten minutes of the local day and bisected."""
    o = observer(scene, 0, start)

    def at(t):
        o.date = t
        b = body_of(name)
        b.compute(o)
        ha = (float(o.sidereal_time()) - float(b.ra) + math.pi) % (2 * math.pi) - math.pi
        return float(b.alt) + math.radians(34 / 60.0), ha

    return day_events(at, start, zone)


def day_events(at, start, zone):
    """Rise, transit and set (local minutes, -1 none) of the local day from start: at(t) gives the
    altitude above the event's horizon and the hour angle (radians), sampled every ten minutes and
    bisected."""
    def solve(f, a, b):
        fa = f(a)
        for _ in range(40):
            m = (a + b) / 2
            if (f(m) > 0) == (fa > 0):
                a, fa = m, f(m)
            else:
                b = m
        return (a + b) / 2
    out = [-1, -1, -1]
    n = 144
    for k in range(n):
        a, b = start + k / n, start + (k + 1) / n
        (ha_a, hh_a), (ha_b, hh_b) = at(a), at(b)
        if out[0] == -1 and ha_a < 0 <= ha_b:
            out[0] = local_minutes(solve(lambda t: at(t)[0], a, b), zone)
        if out[2] == -1 and ha_a >= 0 > ha_b:
            out[2] = local_minutes(solve(lambda t: at(t)[0], a, b), zone)
        if out[1] == -1 and hh_a < 0 <= hh_b and hh_b - hh_a < math.pi:
            out[1] = local_minutes(solve(lambda t: at(t)[1], a, b), zone)
    return out


def phase_angle(b):
    """Degrees, from the illuminated fraction k (cos a = 2k - 1)."""
    return math.degrees(math.acos(max(-1.0, min(1.0, 2.0 * float(b.phase) / 100.0 - 1.0))))


def magnitude(name, b):
    """Jupiter: the Astronomical Almanac's law since 2018 (Mallama & Hilton 2018, phase angles below
    12 degrees), V = -9.395 + 5 log10(r d) - 3.7e-4 a + 6.16e-4 a^2; the Moon: Allen's law
    (Astrophysical Quantities), V = -12.73 + 0.026 a + 4e-9 a^4, the Moon's mean distance; each from
    PyEphem's geometry. Pluto: PyEphem's own magnitude."""
    a = phase_angle(b)
    if name == 'Jupiter':
        return -9.395 + 5 * math.log10(float(b.sun_distance) * float(b.earth_distance)) - 3.7e-4 * a + 6.16e-4 * a * a
    if name == 'Moon':
        return -12.73 + 0.026 * a + 4e-9 * a ** 4
    return float(b.mag)


def diameter(name, b):
    """Arcseconds. Pluto: its diameter 2376.6 km (New Horizons, Nimmo et al. 2017) at PyEphem's
    distance (PyEphem's own size of Pluto is an older, larger one); the others PyEphem's size."""
    if name == 'Pluto':
        return math.degrees(2376.6 / (float(b.earth_distance) * ephem.meters_per_au / 1000.0)) * 3600.0
    return float(b.size)


def events(scene, name, zone, instant):
    """First rise, transit and set of the local day (local minutes, -1 none)."""
    start = local_day_start(instant, zone)
    end = ephem.Date(start + 1)
    if name == 'Ganymede':
        return searched_events(scene, name, zone, start)
    out = []
    for kind in ('rise', 'transit', 'set'):
        o = observer(scene, 0, start)
        o.horizon = '-0:34'
        b = body_of(name)
        centre = name not in ('Sun', 'Moon')
        try:
            if kind == 'rise':
                t = o.next_rising(b, use_center=centre)
            elif kind == 'transit':
                t = o.next_transit(b)
            else:
                t = o.next_setting(b, use_center=centre)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            t = None
        out.append(local_minutes(t, zone) if t is not None and t < end else -1)
    return out


def all_day(scene, name, zone, instant, rise, setting):
    """The page's words for a day without a rise and a set: on which side of the horizon (lowered by 34',
    the Sun and the Moon by their upper limb) the body stands at the start of the local day; 'none' (the
    page says nothing) on a day it rises or sets."""
    if rise != -1 or setting != -1:
        return 'none'
    o = observer(scene, 0, local_day_start(instant, zone))
    b = body_of(name)
    b.compute(o)
    limb = float(b.radius) if name in ('Sun', 'Moon') else 0.0
    above = float(b.alt) + math.radians(34 / 60.0) + limb > 0.0
    return 'Above the horizon all day.' if above else 'Below the horizon all day.'


def solar_system_rows(scene, name, date):
    """The body's place in the solar system: heliocentric ecliptic longitude and latitude (J2000), distance
    from the Sun (AU); and its distance from the observer (AU): the geocentric astrometric vector less the
    observer's geocentric position (WGS84, equator of date turned to J2000)."""
    _, lat, _, elevation, _, _ = scene
    if name == 'Moon':
        # PyEphem's heliocentric Moon is its geocentric place: the Earth's heliocentric vector (PyEphem's
        # Sun reversed) plus the Moon's geometric geocentric one, J2000 equator, onto the J2000 ecliptic.
        sun, moon = ephem.Sun(), ephem.Moon()
        sun.compute(date)
        moon.compute(date)
        v = [-a + m for a, m in zip(vector(float(sun.a_ra), float(sun.a_dec), float(sun.earth_distance)),
                                    vector(float(moon.a_ra), float(moon.a_dec), float(moon.earth_distance)))]
        e = ephem.Ecliptic(ephem.Equatorial(*angles(v), epoch=ephem.J2000), epoch=ephem.J2000)
        rows = [('helio_lon', deg(e.lon) % 360.0), ('helio_lat', deg(e.lat)),
                ('sun_distance', math.sqrt(sum(c * c for c in v)))]
    else:
        # The planets' heliocentric place on the page is where the light seen now left them (as the
        # planetarium places them), PyEphem's own; a small body's is where it is at the instant.
        b = body_of(name)
        later = date
        for _ in range(2 if (name in ('Ceres', 'Vesta') or '/' in name) else 0):
            b.compute(ephem.Date(later))
            later = date + float(b.earth_distance) * ephem.meters_per_au / 299792458.0 / 86400.0
        b.compute(ephem.Date(later))
        # PyEphem's heliocentric place is on the ecliptic and equinox of date: turned to J2000.
        e = ephem.Ecliptic(ephem.Equatorial(ephem.Ecliptic(b.hlon, b.hlat, epoch=date), epoch=ephem.J2000),
                           epoch=ephem.J2000)
        rows = [('helio_lon', deg(e.lon) % 360.0), ('helio_lat', deg(e.lat)),
                ('sun_distance', float(b.sun_distance))]
    o = observer(scene, 0, date)
    b = body_of(name)
    b.compute(o)
    geo = vector(float(b.a_ra), float(b.a_dec), float(b.earth_distance) * ephem.meters_per_au / 1000.0)
    here = rotate_to_j2000(geodetic_observer(lat, elevation, float(o.sidereal_time()), 6378.137, 1 / 298.257223563),
                           date)
    topo = math.sqrt(sum((g - h) ** 2 for g, h in zip(geo, here)))
    rows += [('observer_distance', topo * 1000.0 / ephem.meters_per_au)]
    return rows


def body_rows(scene, name):
    label, lat, lon, elevation, zone_name, instant = scene
    zone = zoneinfo.ZoneInfo(zone_name)
    when = ut_of(instant, zone)
    date = ephem.Date(when)
    o = observer(scene, 0, date)
    b = body_of(name)
    b.compute(o)
    rows = [('apparent_ra', deg(b.ra)), ('apparent_dec', deg(b.dec))]
    ra0, dec0 = mean_place_j2000(float(b.ra), float(b.dec), date)
    rows += [('j2000_ra', math.degrees(ra0)), ('j2000_dec', math.degrees(dec0))]
    rad, decd = precessed(ra0, dec0, ephem.J2000, date)
    rows += [('date_ra', math.degrees(rad)), ('date_dec', math.degrees(decd))]
    if name in DEEP_SKY:
        # The page's J2000 line is the catalogue place; it shows no place of date and no ecliptic place.
        rows = [r for r in rows if r[0] not in ('j2000_ra', 'j2000_dec', 'date_ra', 'date_dec')]
        rows += [('j2000_ra', deg(b._ra)), ('j2000_dec', deg(b._dec))]
        rows += [('magnitude', DEEP_SKY[name][2]), ('constellation', ephem.constellation(b)[1])]
    elif name != 'Sirius':
        jd_tt = float(date) + 2415020.0 + 69.0 / 86400.0
        eps = mean_obliquity(jd_tt) + nutation_obliquity(jd_tt)
        lon_e, lat_e = ecliptic(float(b.g_ra), float(b.g_dec), eps)
        rows += [('ecl_lon', lon_e), ('ecl_lat', lat_e)]
        if name not in ('Ganymede',):
            rows += solar_system_rows(scene, name, date)
        if name in ('Ceres', 'Vesta') or '/' in name:
            # The element files give no diameter (the page's 0 has no reference).
            rows += [('earth_distance', float(b.earth_distance)), ('magnitude', float(b.mag))]
            # A comet's page shows no lit part of a disc (its magnitude law has no phase).
            rows += [('phase', 'none' if '/' in name else float(b.phase))]
        elif name != 'Ganymede':
            rows += [('earth_distance', float(b.earth_distance)), ('diameter', diameter(name, b))]
            rows += [('magnitude', magnitude(name, b)), ('phase', float(b.phase))]
    else:
        # The star's catalogue place as the page names it (J2000.0, epoch 2000): SIMBAD's ICRS place of
        # Sirius, 06 45 08.917 -16 42 58.02; its V magnitude -1.46 (Hipparcos, SIMBAD).
        rows = [r for r in rows if r[0] not in ('j2000_ra', 'j2000_dec', 'date_ra', 'date_dec')]
        rows += [('j2000_ra', (6 + 45 / 60.0 + 8.917 / 3600.0) * 15.0), ('j2000_dec', -(16 + 42 / 60.0 + 58.02 / 3600.0))]
        rows += [('magnitude', -1.46)]
        rows += [('constellation', ephem.constellation(b)[1])]
    r = observer(scene, 1013.0, date)
    b.compute(r)
    rows += [('altitude', deg(b.alt)), ('azimuth', deg(b.az))]
    rise, transit, setting = events(scene, name, zone, when)
    rows += [('rise', rise), ('transit', transit), ('set', setting)]
    rows += [('all_day', all_day(scene, name, zone, when, rise, setting))]
    return rows


def satellite_rows(scene, name):
    label, lat, lon, elevation, zone_name, instant = scene
    zone = zoneinfo.ZoneInfo(zone_name)
    lines = open(SOURCE).read().splitlines()
    for i, line in enumerate(lines):
        if line.strip() == 'ISS (ZARYA)':
            l1, l2 = lines[i + 1], lines[i + 2]
            break
    sat = Satrec.twoline2rv(l1, l2)
    phi = math.radians(lat)

    def gmst(jd):
        # GMST 1982 (Vallado), the angle of the TEME frame.
        t = (jd - 2451545.0) / 36525.0
        s = 67310.54841 + (876600.0 * 3600 + 8640184.812866) * t + 0.093104 * t * t - 6.2e-6 * t ** 3
        return math.radians((s % 86400.0) / 240.0)

    def place(jd):
        e, p, _ = sat.sgp4(jd, 0.0)
        theta = gmst(jd) + math.radians(lon)
        here = geodetic_observer(lat, elevation, theta, 6378.135, 1 / 298.26)
        v = [a - b for a, b in zip(p, here)]
        r = math.sqrt(sum(c * c for c in v))
        zenith = [math.cos(phi) * math.cos(theta), math.cos(phi) * math.sin(theta), math.sin(phi)]
        north = [-math.sin(phi) * math.cos(theta), -math.sin(phi) * math.sin(theta), math.cos(phi)]
        east = [-math.sin(theta), math.cos(theta), 0.0]
        up = sum(a * b for a, b in zip(v, zenith)) / r
        az = math.atan2(sum(a * b for a, b in zip(v, east)), sum(a * b for a, b in zip(v, north)))
        return p, v, r, math.asin(up), az % (2 * math.pi)

    jd0, fr0 = jday(*ut_of(instant, zone).timetuple()[:6])
    now = jd0 + fr0
    p, v, r, alt, az = place(now)
    # TEME: the true equator of date and the mean equinox; the true equinox lies the equation of the
    # equinoxes (delta psi cos epsilon) east of it along the true equator.
    eps = mean_obliquity(now) + nutation_obliquity(now)
    equinoxes = nutation_longitude(now) * math.cos(eps)
    ra, dec = angles(v)
    ra = (ra + equinoxes) % (2 * math.pi)
    rows = [('apparent_ra', math.degrees(ra)), ('apparent_dec', math.degrees(dec)),
            ('altitude', math.degrees(alt)), ('azimuth', math.degrees(az)), ('range_km', r)]
    # The mean place of date (no annual aberration: the satellite shares the Earth's motion), and that
    # place precessed to J2000 by PyEphem.
    mra, mdec = angles(nutation_turn(vector(ra, dec), now, True))
    rows += [('date_ra', math.degrees(mra)), ('date_dec', math.degrees(mdec))]
    jra, jdec = precessed(mra, mdec, ephem.Date(now - 2415020.0), ephem.J2000)
    rows += [('j2000_ra', math.degrees(jra)), ('j2000_dec', math.degrees(jdec))]
    gra, gdec = angles(p)
    rows += list(zip(('ecl_lon', 'ecl_lat'), ecliptic((gra + equinoxes) % (2 * math.pi), gdec, eps)))
    # No standard magnitude is published for it: the page says so while it is sunlit (outside the
    # cylinder of the Earth's radius behind the Earth from PyEphem's Sun), else that it is in the shadow.
    sun = ephem.Sun()
    sun.compute(ephem.Date(now - 2415020.0))
    d = vector(float(sun.g_ra), float(sun.g_dec))
    along = sum(a * b for a, b in zip(p, d))
    across = math.sqrt(sum((a - along * b) ** 2 for a, b in zip(p, d)))
    lit = along >= 0.0 or across >= 6378.0
    rows += [('magnitude', 'unknown (no standard magnitude)' if lit else "in the Earth's shadow")]

    step = 10.0 / 86400.0
    up = lambda t: place(t)[3] > 0.0

    def cross(a, b):
        ua = up(a)
        while abs(b - a) > 0.2 / 86400.0:
            m = (a + b) / 2
            if up(m) == ua:
                a = m
            else:
                b = m
        return (a + b) / 2

    t = now
    if up(now):
        while up(t - step):
            t -= step
        rise = cross(t - step, t)
        t = now
    else:
        while not up(t) and t < now + 1.0:
            t += step
        rise = cross(t - step, t) if t < now + 1.0 else None
    if rise is None:
        rows += [('rise', -1), ('transit', -1), ('set', -1)]
        return rows
    while up(t):
        t += step
    setting = cross(t - step, t)
    a, b = rise, setting
    g = (math.sqrt(5) - 1) / 2
    while b - a > 0.2 / 86400.0:
        c, d = b - g * (b - a), a + g * (b - a)
        if place(c)[3] > place(d)[3]:
            b = d
        else:
            a = c
    top = (a + b) / 2

    def minutes(jd):
        return local_minutes(ephem.Date(jd - 2415020.0), zone)
    rows += [('rise', minutes(rise)), ('transit', minutes(top)), ('set', minutes(setting))]
    return rows


HORIZONS = '/work/shared/data/samples/horizons/artemis2_vectors_3h_excerpt.txt'
DE405 = '/usr/share/casacore/data/ephemerides/DE405'
PROBE_TABLE = os.path.join(ELEMENTS, 'artemis2.xyz')
TT_MINUS_UTC = 69.184  # seconds: 32.184 + 37 leap seconds (none since 2017)
KM_PER_AU = ephem.meters_per_au / 1000.0
# The obliquities of J2000 of Horizons' ecliptic (IAU 1976, 84381.448") and of the table the program
# reads (IAU 2006, 84381.406", the planetarium's ecliptic of J2000).
EPSILON_HORIZONS = math.radians(84381.448 / 3600.0)
EPSILON_J2000 = math.radians(84381.406 / 3600.0)


def horizons_states():
    """JD (TDB), position and velocity (km, km/s; Earth centre, ecliptic of J2000) of each record."""
    block = open(HORIZONS).read().split('$$SOE')[1].split('$$EOE')[0]
    records = []
    for line in block.splitlines():
        line = line.strip()
        if line[:1].isdigit():
            records.append([float(line.split()[0])])
        elif records and ('X =' in line or 'VX=' in line):
            records[-1] += [float(v) for v in line.replace('=', ' ').split()[1::2]]
    return [(r[0], r[1:4], r[4:7]) for r in records]


class DE405Earth:
    """The Earth's heliocentric place (km, ICRF equator) from DE405's Chebyshev series."""

    def __init__(self):
        import casacore.tables
        self.table = casacore.tables.table(DE405, ack=False)
        keys = self.table.getkeywords()
        self.emrat, self.days = float(keys['EMRAT']), float(keys['dMJD'])
        d = [int(v) for v in self.table.getcolkeywords('x')['Description']]
        self.pointers = [(d[c], d[13 + c], d[26 + c]) for c in range(13)]  # first, coefficients, intervals
        self.mjd = self.table.getcol('MJD')

    def body(self, which, jd):
        mjd = jd - 2400000.5
        k = int((mjd - self.mjd[0]) // self.days)
        x = self.table.getcell('x', k)
        first, count, intervals = self.pointers[which]
        u = (mjd - self.mjd[k]) / (self.days / intervals)
        interval = min(int(u), intervals - 1)
        tau = 2.0 * (u - interval) - 1.0
        cheb = [1.0, tau]
        while len(cheb) < count:
            cheb.append(2.0 * tau * cheb[-1] - cheb[-2])
        at = first - 3 + interval * count * 3  # the block's coefficients follow its two dates
        return [sum(x[at + i * count + n] * cheb[n] for n in range(count)) for i in range(3)]

    def heliocentric(self, jd):
        barycentre, moon, sun = self.body(2, jd), self.body(9, jd), self.body(10, jd)
        return [b - m / (1.0 + self.emrat) - s for b, m, s in zip(barycentre, moon, sun)]


def equator_to_ecliptic(v, eps=EPSILON_J2000):
    c, s = math.cos(eps), math.sin(eps)
    return [v[0], c * v[1] + s * v[2], -s * v[1] + c * v[2]]


def ecliptic_to_equator(v, eps=EPSILON_HORIZONS):
    c, s = math.cos(eps), math.sin(eps)
    return [v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]]


def write_probe_table():
    """The table the program reads: each Horizons record's instant and the spacecraft's heliocentric
    place (km, ecliptic of J2000 of the obliquity 84381.406"), in Horizons' layout without labels."""
    earth = DE405Earth()
    print('Artemis II (Orion, Horizons -1024): heliocentric positions, km, ecliptic of J2000 (obliquity')
    print('84381.406 arcseconds), TDB.')
    print('Written by tools/reference/page_references.py --trajectory: JPL Horizons geocentric vectors')
    print('(samples/horizons/artemis2_vectors_3h_excerpt.txt) plus the Earth of JPL DE405.')
    print('$$SOE')
    for jd, p, _ in horizons_states():
        place = [a + b for a, b in zip(ecliptic_to_equator(p), earth.heliocentric(jd))]
        print('%.9f = A.D. TDB' % jd)
        print(' ' + ' '.join('%.15E' % c for c in equator_to_ecliptic(place)))
    print('$$EOE')


def spacecraft_geocentric(states, jd):
    """Horizons' geocentric place (km, ecliptic of J2000) at jd (TDB): the cubic Hermite curve through
    the positions and velocities of the two records around it."""
    for k in range(len(states) - 1):
        if states[k][0] <= jd <= states[k + 1][0]:
            break
    else:
        raise ValueError('outside the table')
    (t0, p0, v0), (t1, p1, v1) = states[k], states[k + 1]
    h = (t1 - t0) * 86400.0
    u = (jd - t0) / (t1 - t0)
    h00, h10, h01, h11 = 2 * u ** 3 - 3 * u ** 2 + 1, u ** 3 - 2 * u ** 2 + u, -2 * u ** 3 + 3 * u ** 2, u ** 3 - u ** 2
    return [h00 * a + h10 * h * va + h01 * b + h11 * h * vb for a, va, b, vb in zip(p0, v0, p1, v1)]


def refracted(alt):
    """Saemundsson's refraction (Meeus 16.4) at 1013 hPa and 10 C, degrees."""
    h = math.degrees(alt)
    r = 1.02 / math.tan(math.radians(h + 10.3 / (h + 5.11))) / 60.0 * (1013.0 / 1010.0) * (283.0 / 283.0)
    return h + r


def probe_rows(scene, name):
    label, lat, lon, elevation, zone_name, instant = scene
    zone = zoneinfo.ZoneInfo(zone_name)
    states = horizons_states()
    earth = DE405Earth()
    ut = ephem.Date(ut_of(instant, zone))

    def topocentric(when):
        """Geocentric (light time taken) and topocentric vectors (km, J2000 equator) and the observer."""
        jd_tt = float(when) + 2415020.0 + TT_MINUS_UTC / 86400.0
        geo = ecliptic_to_equator(spacecraft_geocentric(states, jd_tt))
        o = observer(scene, 0, when)
        # The observer on the true equator of date (apparent sidereal time), turned to J2000.
        here = geodetic_observer(lat, elevation, float(o.sidereal_time()), 6378.137, 1 / 298.257223563)
        mean = nutation_turn(here, jd_tt, True)
        here = rotate_to_j2000(mean, when)
        for _ in range(3):
            r = math.sqrt(sum((g - h) ** 2 for g, h in zip(geo, here)))
            geo = ecliptic_to_equator(spacecraft_geocentric(states, jd_tt - r / 299792.458 / 86400.0))
        return geo, [g - h for g, h in zip(geo, here)], jd_tt

    geo, topo, jd_tt = topocentric(ut)
    j2000 = angles(topo)
    mean = precessed(j2000[0], j2000[1], ephem.J2000, ut)
    apparent = angles(nutation_turn(vector(*mean), jd_tt, False))
    # The J2000 and mean places as for the planets: the direction PyEphem's reductions (with the annual
    # aberration) carry to the apparent place, and it precessed to the date.
    j2000 = mean_place_j2000(apparent[0], apparent[1], ut)
    mean = precessed(j2000[0], j2000[1], ephem.J2000, ut)
    rows = [('apparent_ra', math.degrees(apparent[0])), ('apparent_dec', math.degrees(apparent[1])),
            ('j2000_ra', math.degrees(j2000[0])), ('j2000_dec', math.degrees(j2000[1])),
            ('date_ra', math.degrees(mean[0])), ('date_dec', math.degrees(mean[1]))]
    g = angles(geo)
    g_true = angles(nutation_turn(vector(*precessed(g[0], g[1], ephem.J2000, ut)), jd_tt, False))
    eps = mean_obliquity(jd_tt) + nutation_obliquity(jd_tt)
    rows += list(zip(('ecl_lon', 'ecl_lat'), ecliptic(g_true[0], g_true[1], eps)))
    helio = equator_to_ecliptic([a + b for a, b in zip(geo, earth.heliocentric(jd_tt))])
    hl = angles(helio)
    rows += [('helio_lon', math.degrees(hl[0])), ('helio_lat', math.degrees(hl[1])),
             ('sun_distance', math.sqrt(sum(c * c for c in helio)) / KM_PER_AU),
             ('earth_distance', math.sqrt(sum(c * c for c in geo)) / KM_PER_AU),
             ('observer_distance', math.sqrt(sum(c * c for c in topo)) / KM_PER_AU)]

    def horizontal(when):
        _, v, t = topocentric(when)
        m = precessed(*angles(v), ephem.J2000, when)
        ra, dec = angles(nutation_turn(vector(*m), t, False))
        o = observer(scene, 0, when)
        ha = float(o.sidereal_time()) - ra
        phi = math.radians(lat)
        alt = math.asin(math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(ha))
        az = math.atan2(-math.cos(dec) * math.sin(ha),
                        math.sin(dec) * math.cos(phi) - math.cos(dec) * math.sin(phi) * math.cos(ha))
        return alt, az % (2 * math.pi), (ha + math.pi) % (2 * math.pi) - math.pi

    alt, az, _ = horizontal(ut)
    rows += [('altitude', refracted(alt)), ('azimuth', math.degrees(az))]
    start = local_day_start(ut_of(instant, zone), zone)

    def at(t):
        alt, _, ha = horizontal(ephem.Date(t))
        return alt + math.radians(34 / 60.0), ha
    out = day_events(at, start, zone)
    # Followed through the day: a spacecraft near the Earth moves against the stars and its parallax
    # changes as the Earth turns, so its place at the instant, turned at the sidereal rate, would rise
    # a quarter of an hour off here.
    rows += [('rise', out[0]), ('transit', out[1]), ('set', out[2])]
    return rows


def main():
    print('# Reference values of the information pages: written by tools/reference/page_references.py')
    print('# (PyEphem 4.1.4, python3-sgp4, zoneinfo; see the script for each line). scene, object, line, value')
    if sys.argv[1:] == ['--trajectory']:
        return write_probe_table()
    for scene in SCENES:
        for name in OBJECTS[scene[0]]:
            if name == 'ISS':
                rows = satellite_rows(scene, name)
            elif name == 'Artemis II':
                rows = probe_rows(scene, name)
            else:
                rows = body_rows(scene, name)
            for line, value in rows:
                text = value if isinstance(value, str) else ('%.7f' % value)
                print('\t'.join((scene[0], name, line, text)))


if __name__ == '__main__':
    sys.exit(main())
