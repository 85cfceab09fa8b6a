#!/usr/bin/python3
"""Jupiter's geocentric place for the Galilean-satellite test (Meeus 44.a date).

PyEphem 4.1.4 (Debian package python3-ephem). Prints Jupiter's light-time
corrected geometric ecliptic longitude and latitude of date (degrees) and its
distance from the Earth (AU) on 1992 December 16 at 0h UT.

Run: /usr/bin/python3 tools/reference/galilean_reference.py
"""
import math

import ephem

d = ephem.Date('1992/12/16 00:00:00')
j = ephem.Jupiter()
j.compute(d, epoch=d)
ecl = ephem.Ecliptic(ephem.Equatorial(j.a_ra, j.a_dec, epoch=d), epoch=d)
print(math.degrees(ecl.lon), math.degrees(ecl.lat), j.earth_distance)
