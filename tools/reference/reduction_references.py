#!/usr/bin/python3
"""Independent reference values for the tests of the time scales, precession,
nutation and constellation lookup (tests/ephemeris/test_*.cpp).

Run with Debian's python3-erfa and python3-ephem (developer tools only):
    /usr/bin/python3 tools/reference/reduction_references.py
The printed values are copied into the tests with this command named.
"""
import math
import erfa
import ephem

AS = math.pi / 180 / 3600

print("# erfa.gmst06(uta, utb, tta, ttb) in radians")
for ut, tt in [(2451545.0, 2451545.0), (2446895.5, 2446895.5), (2446896.30625, 2446896.30625),
               (2460000.25, 2460000.25 + 69.2 / 86400)]:
    print("gmst06", ut, tt, repr(erfa.gmst06(ut, 0.0, tt, 0.0)))

print("# erfa.nut00b(tt) dpsi, deps in radians")
for tt in [2446895.5, 2451545.0, 2460000.5, 2400000.5 + 53736.0]:
    dpsi, deps = erfa.nut00b(tt, 0.0)
    print("nut00b", tt, repr(dpsi), repr(deps))

print("# erfa.obl06(tt) radians")
for tt in [2446895.5, 2451545.0, 2470000.5]:
    print("obl06", tt, repr(erfa.obl06(tt, 0.0)))

print("# erfa.ltpecl/ltpequ: P_A = ecl[0], X_A = equ[0], Y_A = equ[1]; eps_A = angle between poles")
for epj in [-2000.0, 1000.0, 2000.0, 2500.0, 6000.0]:
    ecl = erfa.ltpecl(epj)
    equ = erfa.ltpequ(epj)
    eps = math.acos(sum(a * b for a, b in zip(ecl, equ)))
    jd = 2451545.0 + (epj - 2000.0) * 365.25
    print("ltp", jd, repr(ecl[0]), repr(equ[0]), repr(equ[1]), repr(eps))

print("# erfa.ltp(epj): long-term precession matrix J2000 -> mean equator of date; star vectors")
for epj in [-1000.0, 3000.0]:
    rp = erfa.ltp(epj)
    jd = 2451545.0 + (epj - 2000.0) * 365.25
    for ra, dec in [(0.5, 0.3), (4.0, -1.0)]:
        v = erfa.s2c(ra, dec)
        w = rp @ v
        r, d = erfa.c2s(w)
        print("ltp_rotate", jd, ra, dec, repr(erfa.anp(r)), repr(d))

print("# ephem.constellation((ra, dec) J2000 radians)")
for name, ra, dec in [("Vega", "18:36:56.336", "38:47:01.28"), ("Betelgeuse", "5:55:10.305", "7:24:25.43"),
                      ("Polaris", "2:31:49.09", "89:15:50.8"), ("Sirius", "6:45:08.917", "-16:42:58.02"),
                      ("Acrux", "12:26:35.9", "-63:05:56.7"),
                      ("Serpens Cauda side", "18:18:00", "-12:00:00"), ("Scutum side", "18:18:00", "-5:00:00"),
                      ("near Ori/Tau", "5:46:00", "22:00:00"), ("near Ori/Tau 2", "5:52:00", "22:00:00")]:
    s = ephem.FixedBody()
    s._ra = ephem.hours(ra)
    s._dec = ephem.degrees(dec)
    s._epoch = ephem.J2000
    s.compute(ephem.J2000, epoch=ephem.J2000)
    print("constellation", name, repr(float(ephem.hours(ra))), repr(float(ephem.degrees(dec))),
          ephem.constellation(s))
