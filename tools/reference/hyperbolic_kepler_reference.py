#!/usr/bin/python3
"""Heliocentric two-body positions of two near-parabolic comets for the test
cometsNearTheParabola (tests/ephemeris/test_series.cpp).

Elements: the Minor Planet Center's one-line comet orbits of
data/samples/mpc/CometEls_excerpt.txt (J2000 ecliptic):
  C/2023 A3 (Tsuchinshan-ATLAS), MPEC 2024-R10: perihelion 2024 09 27.7408 TT,
    q = 0.391411 AU, e = 1.000091 (hyperbolic, a = q / (e - 1), about 4300 AU),
    peri 308.4937, node 21.5594, incl 139.1105 degrees;
  C/2020 F3 (NEOWISE), MPEC 2021-O56: perihelion 2020 07 4.4061 TT,
    q = 0.294606 AU, e = 0.999241 (elliptic, a = q / (1 - e), about 388 AU),
    peri 37.3860, node 61.0972, incl 129.1538 degrees.
Two-body motion with Gauss's constant k = 0.01720209895; mean anomaly
k t / a^1.5 from the perihelion time.

Kepler's equation is solved by mpmath (Debian package python3-mpmath) at 60
significant digits, independent of the program's double-precision solvers.
Output rows: comet (0 = C/2023 A3, 1 = C/2020 F3), JD (TT), heliocentric
ecliptic longitude and latitude (degrees, J2000), distance (AU).

Run: /usr/bin/python3 tools/reference/hyperbolic_kepler_reference.py
"""
import mpmath as mp

mp.mp.dps = 60
deg = mp.pi / 180
k = mp.mpf("0.01720209895")

# perihelion JD (TT; JD of 2024 Sep 0.0 is 2460553.5, of 2020 Jul 0.0 2459030.5), q, e, peri,
# node, incl, days from perihelion
COMETS = [
    (mp.mpf("2460553.5") + mp.mpf("27.7408"), "0.391411", "1.000091", "308.4937", "21.5594", "139.1105",
     ["0", "0.05", "-0.3", "0.3", "-0.5", "2", "-30", "365"]),
    (mp.mpf("2459030.5") + mp.mpf("4.4061"), "0.294606", "0.999241", "37.3860", "61.0972", "129.1538",
     ["0.01", "0.05", "-0.05", "1", "-5", "100"]),
]

for index, (T, q, e, w, node, inc, days) in enumerate(COMETS):
    q, e = mp.mpf(q), mp.mpf(e)
    w, node, inc = mp.mpf(w) * deg, mp.mpf(node) * deg, mp.mpf(inc) * deg
    for dt in days:
        t = mp.mpf(dt)
        if e > 1:
            a = q / (e - 1)
            M = k * t / a ** mp.mpf("1.5")
            H = mp.findroot(lambda h: e * mp.sinh(h) - h - M, M / (e - 1)) if M != 0 else mp.mpf(0)
            r = a * (e * mp.cosh(H) - 1)
            v = 2 * mp.atan(mp.sqrt((e + 1) / (e - 1)) * mp.tanh(H / 2))
        else:
            a = q / (1 - e)
            M = k * t / a ** mp.mpf("1.5")
            E = mp.findroot(lambda x: x - e * mp.sin(x) - M, M / (1 - e))
            r = a * (1 - e * mp.cos(E))
            v = 2 * mp.atan(mp.sqrt((1 + e) / (1 - e)) * mp.tan(E / 2))
        u = w + v
        lon = node + mp.atan2(mp.sin(u) * mp.cos(inc), mp.cos(u))
        lat = mp.asin(mp.sin(u) * mp.sin(inc))
        lon = mp.fmod(lon / deg + 720, 360)
        print("            {%d, %s, %s, %s, %s}," % (index, mp.nstr(T + t, 17), mp.nstr(lon, 15),
                                                   mp.nstr(lat / deg, 15), mp.nstr(r, 15)))
