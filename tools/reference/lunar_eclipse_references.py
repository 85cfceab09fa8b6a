#!/usr/bin/python3
"""Circumstances of lunar eclipses, computed independently with PyEphem for
tests/astro/test_earth_shadow.cpp.

Debian 12's python3-ephem 4.1.4: the apparent geocentric places of the Sun and
the Moon (g_ra, g_dec, true equator of date) and their distances from the
Earth's centre. The Earth's shadow at the Moon's distance by Danjon's rule, the
rule of the eclipse canons of Espenak and Meeus (NASA):
    penumbra = 1.01 x Moon's parallax + Sun's radius + Sun's parallax
    umbra    = 1.01 x Moon's parallax - Sun's radius + Sun's parallax
with the Earth's equatorial radius 6378.137 km, the Sun's 696000 km and the
Moon's 1737.4 km. The greatest eclipse is the least distance of the Moon's
centre from the shadow's axis; the contacts are the instants where that
distance equals penumbra + Moon (P1, P4), umbra + Moon (U1, U4) and
umbra - Moon (U2, U3). Magnitudes: (radius + Moon's radius - distance) /
Moon's diameter, at the greatest eclipse.

Also printed: the mean share of the Sun's disc that the Moon's visible disc
still sees at the greatest eclipse (each point of a 400 x 400 grid over the
disc, the Sun and the enlarged Earth as discs seen from that point), and the
magnitude that share alone takes off the Moon's light.

Run:  /usr/bin/python3 tools/reference/lunar_eclipse_references.py
"""
import math

import ephem

EARTH_KM = 6378.137
SUN_KM = 696000.0
MOON_KM = 1737.4
AU_KM = 149597870.7


def geometry(t):
    s, m = ephem.Sun(), ephem.Moon()
    s.compute(t)
    m.compute(t)
    anti_ra, anti_dec = float(s.g_ra) + math.pi, -float(s.g_dec)
    dist = float(ephem.separation((anti_ra, anti_dec), (m.g_ra, m.g_dec)))
    sd, md = s.earth_distance * AU_KM, m.earth_distance * AU_KM
    moon_parallax = math.asin(EARTH_KM / md)
    sun_parallax = math.asin(EARTH_KM / sd)
    rs = math.asin(SUN_KM / sd)
    rm = math.asin(MOON_KM / md)
    return {
        'dist': dist, 'moon': rm, 'sun': rs, 'sunpar': sun_parallax, 'earth': 1.01 * moon_parallax,
        'umbra': 1.01 * moon_parallax - rs + sun_parallax,
        'penumbra': 1.01 * moon_parallax + rs + sun_parallax,
    }


def least(f, a, b):
    g = (math.sqrt(5) - 1) / 2
    for _ in range(100):
        c = b - g * (b - a)
        d = a + g * (b - a)
        if f(c) < f(d):
            b = d
        else:
            a = c
    return (a + b) / 2


def root(f, a, b):
    fa = f(a)
    if (fa > 0) == (f(b) > 0):
        return None
    for _ in range(60):
        m = (a + b) / 2
        if (f(m) > 0) == (fa > 0):
            a, fa = m, f(m)
        else:
            b = m
    return (a + b) / 2


def overlap(r1, r2, d):
    """Area common to two discs of radii r1, r2 whose centres are d apart."""
    if d >= r1 + r2:
        return 0.0
    if d <= abs(r1 - r2):
        return math.pi * min(r1, r2) ** 2
    a1 = math.acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1))
    a2 = math.acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2))
    return r1 * r1 * (a1 - math.sin(2 * a1) / 2) + r2 * r2 * (a2 - math.sin(2 * a2) / 2)


def disc_sunlight(g):
    """Mean share of the Sun seen over the Moon's disc (a point at x from the axis sees the Earth's
    centre x - Sun's parallax from the Sun's)."""
    n, total, count = 400, 0.0, 0
    for i in range(n):
        for j in range(n):
            u, v = (i + 0.5) / n * 2 - 1, (j + 0.5) / n * 2 - 1
            if u * u + v * v > 1:
                continue
            x = math.hypot(g['dist'] + u * g['moon'], v * g['moon'])
            d = x - g['sunpar']
            seen = 1.0 - overlap(g['sun'], g['earth'], max(d, 0.0)) / (math.pi * g['sun'] ** 2)
            total += seen
            count += 1
    return total / count


def stamp(t):
    return str(ephem.Date(t))


print('# python3-ephem', ephem.__version__, '; times UT')
for name, start in (('2028-12-31 total', '2028/12/31 12:00'), ('2025-03-14 total', '2025/3/14 3:00'),
                    ('2022-11-08 total', '2022/11/8 7:00'), ('2026-08-28 partial', '2026/8/28 0:00'),
                    ('2023-10-28 partial', '2023/10/28 16:00'), ('2024-03-25 penumbral', '2024/3/25 3:00')):
    a = float(ephem.Date(start))
    b = a + 8 * ephem.hour
    tm = least(lambda t: geometry(t)['dist'], a, b)
    g = geometry(tm)
    umbral = (g['umbra'] + g['moon'] - g['dist']) / (2 * g['moon'])
    penumbral = (g['penumbra'] + g['moon'] - g['dist']) / (2 * g['moon'])
    print(name, 'greatest', stamp(tm), 'JD %.6f' % (tm + 2415020.0), 'umbral %.4f penumbral %.4f' % (umbral, penumbral),
          'distance %.4f deg' % math.degrees(g['dist']))
    for label, edge in (('P', lambda g: g['penumbra'] + g['moon']), ('U', lambda g: g['umbra'] + g['moon']),
                        ('T', lambda g: g['umbra'] - g['moon'])):
        f = lambda t: geometry(t)['dist'] - edge(geometry(t))
        t1, t2 = root(f, a, tm), root(f, tm, b)
        if t1 is not None:
            print('   %s contacts %s JD %.6f   %s JD %.6f' % (label, stamp(t1), t1 + 2415020.0, stamp(t2),
                                                             t2 + 2415020.0))
    share = disc_sunlight(g)
    print('   mean sunlight over the disc %.5f  (%s mag)' % (
        share, '%.3f' % (-2.5 * math.log10(share)) if share > 0 else 'no sunlight'))

# The drawn Moon over Tokyo (35.6762 N, 139.6503 E): the geocentric places of the Moon's centre and of the
# shadow's axis (the antisolar point) turned into altitude and azimuth (from the north through the east)
# with the apparent sidereal time, without refraction: the direction in which the shadow lies on the disc.
tokyo = ephem.Observer()
tokyo.lat, tokyo.lon, tokyo.elevation, tokyo.pressure = '35.6762', '139.6503', 0, 0


def horizontal(ra, dec, lst, lat):
    h = lst - ra
    alt = math.asin(math.sin(lat) * math.sin(dec) + math.cos(lat) * math.cos(dec) * math.cos(h))
    az = math.atan2(-math.cos(dec) * math.sin(h), math.sin(dec) * math.cos(lat) - math.cos(dec) * math.sin(lat) * math.cos(h))
    return math.degrees(alt), math.degrees(az) % 360.0


for when in ('2028/12/31 15:40', '2028/12/31 16:52', '2029/1/1 16:52'):
    tokyo.date = when
    s, m = ephem.Sun(), ephem.Moon()
    s.compute(tokyo)
    m.compute(tokyo)
    lst, lat = float(tokyo.sidereal_time()), float(tokyo.lat)
    g = geometry(ephem.Date(when))
    print('Tokyo', when, 'UT: Moon (geocentric) alt %.4f az %.4f' % horizontal(float(m.g_ra), float(m.g_dec), lst, lat),
          ' axis alt %.4f az %.4f' % horizontal(float(s.g_ra) + math.pi, -float(s.g_dec), lst, lat),
          ' umbral magnitude %.3f' % ((g['umbra'] + g['moon'] - g['dist']) / (2 * g['moon'])),
          ' Moon topocentric alt %.2f, illuminated %.4f' % (math.degrees(float(m.alt)), m.moon_phase),
          ' mean sunlight over the disc %.5f' % disc_sunlight(g))
