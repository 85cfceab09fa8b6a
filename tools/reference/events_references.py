#!/usr/bin/python3
# Reference instants of the events list tests, from PyEphem 4.1.4 (Debian 12,
# python3-ephem), all UT:
#   /usr/bin/python3 tools/reference/events_references.py
# Oppositions and conjunctions from the apparent geocentric ecliptic longitudes
# of date; the occultation and the solar eclipse from the apparent topocentric
# places and the apparent radii for the observer (pressure 0: no refraction);
# the lunar eclipse from the geocentric distance of the Moon from the antisolar
# point; the greatest elongations from the geocentric elongation.
import math
import sys

import ephem


def lon_of_date(body, when):
    body.compute(when)
    eq = ephem.Equatorial(body.g_ra, body.g_dec, epoch=when)
    return float(ephem.Ecliptic(eq, epoch=when).lon)


def wrap(a):
    return (a + math.pi) % (2 * math.pi) - math.pi


def root(f, a, b):
    fa = f(a)
    for _ in range(80):
        m = (a + b) / 2
        fm = f(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return ephem.Date((a + b) / 2)


def minimum(f, a, b):
    g = (math.sqrt(5) - 1) / 2
    for _ in range(100):
        c = b - g * (b - a)
        d = a + g * (b - a)
        if f(c) < f(d):
            b = d
        else:
            a = c
    return ephem.Date((a + b) / 2), f((a + b) / 2)


def opposition(body, start, end):
    return root(lambda t: wrap(lon_of_date(body, t) - lon_of_date(ephem.Sun(), t) - math.pi),
                ephem.Date(start), ephem.Date(end))


def conjunction_in_longitude(b1, b2, start, end):
    return root(lambda t: wrap(lon_of_date(b1, t) - lon_of_date(b2, t)), ephem.Date(start), ephem.Date(end))


def observer(lat, lon):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation, o.pressure = str(lat), str(lon), 0, 0
    return o


def topocentric_gap(o, a, b, t, edge):
    o.date = t
    a.compute(o)
    b.compute(o)
    s = float(ephem.separation(a, b))
    return s - (float(a.radius) + (float(b.radius) if edge == 'sum' else 0.0))


def single_events():
    print('Mars opposition 2022:', opposition(ephem.Mars(), '2022/12/6', '2022/12/10'))
    print('Mars opposition 2025:', opposition(ephem.Mars(), '2025/1/14', '2025/1/18'))
    print('Jupiter-Saturn conjunction in longitude 2020:',
          conjunction_in_longitude(ephem.Jupiter(), ephem.Saturn(), '2020/12/20', '2020/12/23'))
    def jupiter_saturn(t):
        j, s = ephem.Jupiter(), ephem.Saturn()
        j.compute(t)
        s.compute(t)
        return float(ephem.separation(j, s))


    g = jupiter_saturn
    t, s = minimum(g, ephem.Date('2020/12/20'), ephem.Date('2020/12/23'))
    print('Jupiter-Saturn least geocentric separation 2020:', t, math.degrees(s))
    for start, end in (('2023/5/25', '2023/6/15'), ('2023/10/13', '2023/11/2')):
        v = ephem.Venus()
        t, e = minimum(lambda t: -(v.compute(t) or float(abs(v.elong))), ephem.Date(start), ephem.Date(end))
        v.compute(t)
        print('Venus greatest elongation:', t, math.degrees(abs(float(v.elong))), 'east' if float(v.elong) > 0 else 'west')

    london = observer(51.5074, -0.1278)
    moon, mars = ephem.Moon(), ephem.Mars()
    f = lambda t: topocentric_gap(london, moon, mars, t, 'moon')
    print('Mars occultation London begins:', root(f, ephem.Date('2022/12/8 4:00'), ephem.Date('2022/12/8 5:20')))
    print('Mars occultation London ends:', root(f, ephem.Date('2022/12/8 5:30'), ephem.Date('2022/12/8 7:00')))

    dallas = observer(32.7767, -96.7970)
    sun, moon = ephem.Sun(), ephem.Moon()
    f = lambda t: topocentric_gap(dallas, sun, moon, t, 'sum')
    print('Solar eclipse Dallas first contact:', root(f, ephem.Date('2024/4/8 16:30'), ephem.Date('2024/4/8 18:30')))
    print('Solar eclipse Dallas last contact:', root(f, ephem.Date('2024/4/8 19:00'), ephem.Date('2024/4/8 21:00')))


    def sun_moon(t):
        dallas.date = t
        sun.compute(dallas)
        moon.compute(dallas)
        return float(ephem.separation(sun, moon))


    t, s = minimum(sun_moon, ephem.Date('2024/4/8 18:00'), ephem.Date('2024/4/8 19:30'))
    print('Solar eclipse Dallas least separation:', t, math.degrees(s))


    def shadow(t):
        s, m = ephem.Sun(), ephem.Moon()
        s.compute(t)
        m.compute(t)
        anti = ephem.Equatorial(float(s.g_ra) + math.pi, -float(s.g_dec), epoch=t)
        return float(ephem.separation((anti.ra, anti.dec), (m.g_ra, m.g_dec)))


    t, d = minimum(shadow, ephem.Date('2025/3/14 5:00'), ephem.Date('2025/3/14 9:00'))
    print('Lunar eclipse 2025 least shadow distance:', t, math.degrees(d))

    print('Venus inferior conjunction 2023:',
          conjunction_in_longitude(ephem.Venus(), ephem.Sun(), '2023/8/10', '2023/8/16'))
    print('Venus superior conjunction 2024:',
          conjunction_in_longitude(ephem.Venus(), ephem.Sun(), '2024/6/1', '2024/6/8'))
    print('Mars conjunction with the Sun 2023:',
          conjunction_in_longitude(ephem.Mars(), ephem.Sun(), '2023/11/15', '2023/11/21'))
    print('Mercury inferior conjunction 2024:',
          conjunction_in_longitude(ephem.Mercury(), ephem.Sun(), '2024/4/9', '2024/4/14'))


# ---------------------------------------------------------------------------
# Every event of whole years seen from one place, as the events list states
# them, for the comparison of whole years:
#   /usr/bin/python3 tools/reference/events_references.py years 2024 2026 \
#       > tests/info/data/events_paris_2024_2026.txt
# One line per event: Julian day UT, body index of the line's tag, tolerance
# in minutes, the value in "(... degrees)" or -1, visibility of an eclipse
# (1 visible, 0 not, - not an eclipse) and the text the line contains.
# Extremes (least separations, greatest elongations, least and greatest
# distances) are flat: their tolerance is the half-width of the interval in
# which the quantity stays within 1 arcsecond (angles) or 1e-7 of its value
# (distances) of the extreme, found from its curvature, and at least 2
# minutes; crossings get 2 minutes, or more where PyEphem is less accurate
# (PYEPHEM_ACCURACY). Distances are fitted (see fitted_extreme).

PLANETS = {1: ephem.Mercury, 2: ephem.Venus, 4: ephem.Mars, 5: ephem.Jupiter, 6: ephem.Saturn,
           7: ephem.Uranus, 8: ephem.Neptune, 9: ephem.Pluto}
NAMES = {0: 'Sun', 1: 'Mercury', 2: 'Venus', 4: 'Mars', 5: 'Jupiter', 6: 'Saturn', 7: 'Uranus',
         8: 'Neptune', 9: 'Pluto', 10: 'Moon'}
PAIRS = [(1, 2), (1, 4), (1, 5), (1, 6), (1, 10), (2, 4), (2, 5), (2, 6), (2, 10), (4, 5), (4, 6),
         (4, 10), (5, 6), (5, 10), (6, 10)]
EARTH_RADIUS_KM = 6378.137
AU_KM = 149597870.7
# How far PyEphem's places may lie from a modern JPL ephemeris, arcseconds, where it is more than
# about 1 arcsecond (its truncated series; the ephemeris layer's test seriesAgainstPyEphem measures
# the same bounds): crossings of these planets get the time the quantity takes to change by it.
PYEPHEM_ACCURACY = {7: 10.0, 8: 20.0, 9: 20.0}
# PyEphem's Earth-Sun distance: a VSOP87 truncated to about an arcsecond, kept in single
# precision; 1e-6 AU is a fifth of an arcsecond's worth of it. The 1 AU crossings get the time the
# distance takes to change by it (4 to 5 minutes).
PYEPHEM_DISTANCE_ACCURACY = 1e-6
HOUR = 1.0 / 24
MINUTE = 1.0 / 1440
ARCSEC = math.radians(1.0 / 3600)


def make(b):
    return ephem.Moon() if b == 10 else ephem.Sun() if b == 0 else PLANETS[b]()


def geo(b, t):
    """Apparent geocentric place of date: (lon, lat) of the ecliptic of date, (ra, dec), distance AU."""
    body = make(b)
    body.compute(ephem.Date(t))
    eq = ephem.Equatorial(body.g_ra, body.g_dec, epoch=ephem.Date(t))
    ec = ephem.Ecliptic(eq, epoch=ephem.Date(t))
    return float(ec.lon), float(ec.lat), float(body.g_ra), float(body.g_dec), float(body.earth_distance)


def sep(ra1, dec1, ra2, dec2):
    c = math.cos(dec1) * math.cos(dec2) * math.cos(ra1 - ra2) + math.sin(dec1) * math.sin(dec2)
    return math.acos(max(-1.0, min(1.0, c)))


class Place:
    def __init__(self, lat, lon):
        self.o = observer(lat, lon)

    def topo(self, b, t):
        """Apparent topocentric (ra, dec), altitude, topocentric distance in AU (no refraction)."""
        self.o.date = ephem.Date(t)
        body = make(b)
        body.compute(self.o)
        d = float(body.earth_distance)
        topo_d = d - EARTH_RADIUS_KM / AU_KM * math.sin(float(body.alt))
        return float(body.ra), float(body.dec), float(body.alt), topo_d


def moon_radius(distance_au):
    # The Moon's radius as 0.272453 Earth radii.
    return math.asin(0.272453 * EARTH_RADIUS_KM / AU_KM / distance_au)


def sun_radius(distance_au):
    return math.radians(959.63 / 3600) / distance_au


def crossings(f, a, b, step=HOUR):
    """Roots of f between a and b (sign changes of hourly samples), refined by bisection."""
    out = []
    t0, f0 = a, f(a)
    t = a + step
    while t <= b:
        f1 = f(t)
        if (f0 < 0) != (f1 < 0) and abs(f1 - f0) < 1.0:
            lo, hi, flo = t0, t, f0
            for _ in range(40):
                m = (lo + hi) / 2
                fm = f(m)
                if (fm < 0) == (flo < 0):
                    lo, flo = m, fm
                else:
                    hi = m
            out.append(((lo + hi) / 2, f0 < f1))
        t0, f0 = t, f1
        t += step
    return out


def minima(f, a, b, step=HOUR):
    """Least values of f between a and b (local minima of hourly samples), refined by golden section."""
    out = []
    samples = []
    t = a
    while t <= b:
        samples.append((t, f(t)))
        t += step
    for k in range(1, len(samples) - 1):
        if samples[k][1] < samples[k - 1][1] and samples[k][1] <= samples[k + 1][1]:
            lo, hi = samples[k - 1][0], samples[k + 1][0]
            g = (math.sqrt(5) - 1) / 2
            for _ in range(60):
                c = hi - g * (hi - lo)
                d = lo + g * (hi - lo)
                if f(c) < f(d):
                    hi = d
                else:
                    lo = c
            tm = (lo + hi) / 2
            out.append((tm, f(tm)))
    return out


def flat_minutes(f, tm, eps, h=HOUR):
    """Half-width, minutes, of the interval around the extreme tm in which f stays within eps, from
    the curvature of f over +-h (days), which a kink of the reference series does not upset."""
    k = abs(f(tm + h) + f(tm - h) - 2 * f(tm)) / (h * h)
    half = math.sqrt(2 * eps / k) * 1440 if k > 0 else 1440.0
    return max(2.0, round(min(half, 1440.0)))


def fitted_extreme(f, t0, eps, half=1.0, step=20 * MINUTE):
    """Least or greatest value of a distance near t0 from a parabola fitted to samples over +-half
    days: PyEphem keeps distances in single precision (7 digits), too coarse for their flat
    extremes sampled one by one. Returns the instant, the value and the tolerance in minutes
    (as flat_minutes, from the fitted curvature)."""
    import numpy
    x = numpy.arange(-half, half + step / 2, step)
    c2, c1, c0 = numpy.polyfit(x, [f(t0 + v) for v in x], 2)
    dx = -c1 / (2 * c2)
    return t0 + dx, c0 + c1 * dx + c2 * dx * dx, max(2.0, round(math.sqrt(eps / abs(c2)) * 1440))


def wrap_pi(a):
    return (a + math.pi) % (2 * math.pi) - math.pi


def years(first, last, lat, lon):
    place = Place(lat, lon)
    a = float(ephem.Date('%d/1/1' % first)) - 2
    b = float(ephem.Date('%d/1/1' % (last + 1))) + 2
    events = []

    def add(t, body, minutes, degrees, visible, text):
        if float(ephem.Date('%d/1/1' % first)) <= t < float(ephem.Date('%d/1/1' % (last + 1))):
            events.append((t, body, minutes, degrees, visible, text))

    lon = lambda body, t: geo(body, t)[0]
    # Moon phases: Moon minus Sun 0 (new), 90 (first quarter), 180 (full), 270 (last quarter).
    for target, text in ((0, 'New Moon.'), (90, 'First quarter of Moon.'), (180, 'Full Moon.'),
                         (270, 'Last quarter of Moon.')):
        f = lambda t: wrap_pi(lon(10, t) - lon(0, t) - math.radians(target))
        for t, rising in crossings(f, a, b):
            if rising:
                add(t, 10, 2, -1, '-', text)
    # Seasons: the Sun's longitude 0, 90, 180, 270.
    for target, text in ((0, 'Spring equinox.'), (90, 'Summer solstice.'), (180, 'Autumn equinox.'),
                         (270, 'Winter solstice.')):
        f = lambda t: wrap_pi(lon(0, t) - math.radians(target))
        for t, rising in crossings(f, a, b, 6 * HOUR):
            if rising:
                add(t, 0, 2, -1, '-', text)
    # Oppositions and conjunctions with the Sun.
    for body in (1, 2, 4, 5, 6, 7, 8, 9):
        for target in (0, 180):
            if body in (1, 2) and target == 180:
                continue
            f = lambda t: wrap_pi(lon(body, t) - lon(0, t) - math.radians(target))
            for t, _ in crossings(f, a, b, 6 * HOUR):
                name = NAMES[body]
                near = geo(body, t)[4] < 1.0
                rate = abs(f(t + MINUTE) - f(t - MINUTE)) / 2  # radians per minute
                minutes = max(2.0, round(PYEPHEM_ACCURACY.get(body, 1.0) * ARCSEC / rate))
                if target == 180:
                    add(t, 0, minutes, -1, '-', '%s is at opposition with the Sun.' % name)
                elif body == 2:
                    add(t, 0, minutes, -1, '-',
                        'Venus is in conjunction %s with the Sun.' % ('inferior' if near else 'superior'))
                else:
                    kind = ('inferior' if near else 'superior') if body == 1 else ''
                    add(t, body, minutes, -1, '-', '%s are in conjunction %s with the Sun.' % (name, kind))
    # Conjunctions of two bodies: least geocentric separation, stated with the topocentric one.
    for i, j in PAIRS:
        def g(t):
            p, q = geo(i, t), geo(j, t)
            return sep(p[0], p[1], q[0], q[1])
        for t, s in minima(g, a, b):
            p, q = place.topo(i, t), place.topo(j, t)
            st = math.degrees(sep(p[0], p[1], q[0], q[1]))
            if st >= 10.0 or (j == 10 and st <= 0.25):
                continue
            add(t, i, flat_minutes(g, t, ARCSEC), st, '-',
                '%s and %s  are in conjunction' % (NAMES[i], NAMES[j]))
    # Greatest elongations of Mercury and Venus.
    for body in (1, 2):
        def e(t):
            p, s = geo(body, t), geo(0, t)
            return -sep(p[0], p[1], s[0], s[1])
        for t, v in minima(e, a, b, 6 * HOUR):
            east = wrap_pi(lon(body, t) - lon(0, t)) > 0
            add(t, body, flat_minutes(e, t, ARCSEC), math.degrees(-v), '-',
                'greatest %s elongation %s' % (NAMES[body], 'eastern' if east else 'western'))
    # Closest approaches of the planets.
    for body in (1, 2, 4, 5, 6, 7, 8, 9):
        d = lambda t: geo(body, t)[4]
        for t0, v in minima(d, a, b, 6 * HOUR):
            t, v, minutes = fitted_extreme(d, t0, 1e-7 * v)
            add(t, body, minutes, -1, '-', '%s  is nearest of the Earth' % NAMES[body])
    # Earth-Sun distance: least, greatest, 1 AU.
    r = lambda t: geo(0, t)[4]
    for t0, v in minima(r, a, b, 6 * HOUR):
        t, v, minutes = fitted_extreme(r, t0, 1e-7 * v)
        add(t, 0, minutes, -1, '-', 'The Earth is the nearest of the Sun')
    for t0, v in minima(lambda t: -r(t), a, b, 6 * HOUR):
        t, v, minutes = fitted_extreme(r, t0, 1e-7 * -v)
        add(t, 0, minutes, -1, '-', 'The Earth is the farthest of the Sun')
    for t, _ in crossings(lambda t: r(t) - 1.0, a, b, 6 * HOUR):
        rate = abs(r(t + 30 * MINUTE) - r(t - 30 * MINUTE)) / 60  # AU per minute
        add(t, 0, max(2.0, round(PYEPHEM_DISTANCE_ACCURACY / rate)), -1, '-',
            'The distance between Earth and Sun is exactly 1 AU.')
    # Occultations seen from the place: the planet's centre at the Moon's limb.
    for body in (1, 2, 4, 5, 6, 7, 8):
        def limb(t):
            m, p = place.topo(10, t), place.topo(body, t)
            return sep(m[0], m[1], p[0], p[1]) - moon_radius(m[3])
        # Only near the Moon's passes: sample every 10 minutes within a day of a close geocentric pass.
        for tc, s in minima(lambda t: sep(*geo(10, t)[:2], *geo(body, t)[:2]), a, b, 2 * HOUR):
            if s > math.radians(2.5):
                continue
            for t, rising in crossings(limb, tc - 0.3, tc + 0.3, 10 * MINUTE):
                add(t, 10, 2, -1, '-',
                    'Moon occults %s (%s).' % (NAMES[body], 'ending' if rising else 'beginning'))
    # Solar eclipses seen from the place.
    def sun_moon(t):
        s, m = place.topo(0, t), place.topo(10, t)
        return s, m, sep(s[0], s[1], m[0], m[1])
    for tc, s in minima(lambda t: sep(*geo(10, t)[:2], *geo(0, t)[:2]), a, b, 2 * HOUR):
        if s > math.radians(1.6):
            continue

        def overlap(t):
            sn, mn, d = sun_moon(t)
            return d - sun_radius(sn[3]) - moon_radius(mn[3])
        contacts = crossings(overlap, tc - 0.3, tc + 0.3, 5 * MINUTE)
        if not contacts:
            continue
        for t, rising in contacts:
            add(t, 0, 2, -1, '-', '%s of the solar eclipse.' % ('Ending' if rising else 'Beginning'))
        t1, t4 = contacts[0][0], contacts[-1][0]
        tm, _ = minima(lambda t: sun_moon(t)[2], t1 - MINUTE, t4 + MINUTE, MINUTE)[0]
        sn, mn, d = sun_moon(tm)
        rs, rm = sun_radius(sn[3]), moon_radius(mn[3])
        kind = 'Full' if d <= rm - rs else 'Annular' if d <= rs - rm else 'Partial'
        visible = any(sun_moon(t1 + k * MINUTE)[0][2] > 0 for k in range(int((t4 - t1) / MINUTE) + 1))
        add(tm, 0, flat_minutes(lambda t: sun_moon(t)[2], tm, ARCSEC), math.degrees(d), int(visible),
            '%s solar eclipse' % kind)
    # Lunar eclipses: the Moon against the Earth's shadow, geocentric, shadow radii by Danjon's rule.
    def shadow(t):
        s, m = geo(0, t), geo(10, t)
        t_ = sep(s[0] + math.pi, -s[1], m[0], m[1])
        moon_parallax = math.asin(EARTH_RADIUS_KM / AU_KM / m[4])
        sun_parallax = math.radians(8.794 / 3600) / s[4]
        rs, rm = sun_radius(s[4]), moon_radius(m[4])
        umbra = 1.01 * moon_parallax - rs + sun_parallax
        penumbra = 1.01 * moon_parallax + rs + sun_parallax
        return t_, rm, umbra, penumbra
    for tc, v in minima(lambda t: shadow(t)[0], a, b, HOUR):
        dist, rm, umbra, penumbra = shadow(tc)
        if dist >= penumbra + rm:
            continue
        umbral = (umbra + rm - dist) / (2 * rm)
        kind = 'Full' if umbral >= 1 else 'Partial' if umbral > 0 else 'Penumbral'
        inside = lambda t: shadow(t)[0] - shadow(t)[3] - shadow(t)[1]
        p = crossings(inside, tc - 0.3, tc + 0.3, 5 * MINUTE)
        visible = any(place.topo(10, p[0][0] + k * MINUTE)[2] > 0
                      for k in range(int((p[-1][0] - p[0][0]) / MINUTE) + 1))
        add(tc, 0, flat_minutes(lambda t: shadow(t)[0], tc, ARCSEC), math.degrees(dist), int(visible),
            '%s lunar eclipse' % kind)

    events.sort()
    for t, body, minutes, degrees, visible, text in events:
        print('%.7f\t%d\t%.0f\t%.3f\t%s\t%s\t# %s' % (t + 2415020.0, body, minutes, degrees, visible, text,
                                                    ephem.Date(t)))


if __name__ == '__main__' and len(sys.argv) > 1 and sys.argv[1] == 'years':
    print('# Events of %s to %s seen from latitude %s, longitude %s (east), UT, from PyEphem %s (Debian\'s'
          % (sys.argv[2], sys.argv[3], 48.8566, 2.3522, ephem.__version__))
    print('# python3-ephem): /usr/bin/python3 tools/reference/events_references.py years %s %s'
          % (sys.argv[2], sys.argv[3]))
    print('# Julian day UT, tag body, tolerance minutes, degrees or -1, eclipse visible (1/0/-), text')
    years(int(sys.argv[2]), int(sys.argv[3]), 48.8566, 2.3522)


def local_solar_eclipse(lat, lon, day):
    """Greatest phase of a solar eclipse at a place: instant, separation of the centres in degrees,
    kind from the apparent radii (Full: the Moon covers the Sun)."""
    place = Place(lat, lon)
    start = float(ephem.Date(day))

    def d(t):
        s, m = place.topo(0, t), place.topo(10, t)
        return sep(s[0], s[1], m[0], m[1]), sun_radius(s[3]), moon_radius(m[3])
    tm, _ = minima(lambda t: d(t)[0], start, start + 1, 10 * MINUTE)[0]
    v, rs, rm = d(tm)
    kind = 'Full' if v <= rm - rs else 'Annular' if v <= rs - rm else 'Partial'
    return ephem.Date(tm), math.degrees(v), kind, (rs + rm - v) / (2 * rs)


if __name__ == '__main__' and len(sys.argv) > 1 and sys.argv[1] == 'eclipse':
    # /usr/bin/python3 tools/reference/events_references.py eclipse <lat> <east lon> <yyyy/mm/dd>
    t, v, kind, magnitude = local_solar_eclipse(float(sys.argv[2]), float(sys.argv[3]), sys.argv[4])
    print('%s %.7f %.4f %s magnitude %.3f' % (t, float(t) + 2415020.0, v, kind, magnitude))


if __name__ == '__main__' and len(sys.argv) == 1:
    single_events()
