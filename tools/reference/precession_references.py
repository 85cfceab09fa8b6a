#!/usr/bin/python3
"""Places precessed from the mean equator and equinox of J2000 to those of a date, by PyEphem 4.1.4
(Debian 12; libastro's precession, the IAU 1976 angles of Lieske et al. 1977), for the rows of
tests/astro/test_precession_j2000.cpp. The IAU 2006 angles the program uses part from the IAU 1976
ones by at most 0.4 arcsecond a century from J2000 at these places.

Run: /usr/bin/python3 tools/reference/precession_references.py
"""
import math

import ephem

DATES = [('1900 January 1.0', '1900/1/1'), ('1950 June 1.0', '1950/6/1'), ('2100 November 20.5', '2100/11/20 12:00'),
         ('2150 January 1.0', '2150/1/1')]
PLACES = [(215.55, -13.07), (36.4, 18.95), (101.29, -16.72), (10.0, 80.0), (280.0, -75.0)]


def main():
    for label, date in DATES:
        d = ephem.Date(date)
        for ra, dec in PLACES:
            e = ephem.Equatorial(math.radians(ra), math.radians(dec), epoch=ephem.J2000)
            p = ephem.Equatorial(e, epoch=d)
            print('QTest::newRow("%s, %g %g") << %.6f << %.3f << %.3f << %.7f << %.7f;' %
                  (label, ra, dec, float(d) + 2415020.0, ra, dec, math.degrees(float(p.ra)),
                   math.degrees(float(p.dec))))


if __name__ == '__main__':
    main()
