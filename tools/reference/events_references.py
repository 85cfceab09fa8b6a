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
