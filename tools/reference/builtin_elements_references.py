#!/usr/bin/python3
"""Reference distances of Phobos and Deimos from Mars, for the test of the
built-in element sets (tests/astro/test_builtin_elements.cpp).

Debian's python3-ephem (4.1.4, libastro's Mars-moon theory) gives each moon's
offset from Mars in Mars radii; the distance is their length. The moon is seen
at the time light left Mars, so the light time Earth-Mars (earth_distance AU
x 499.004784 s) is printed with each row for the test to remove. Dates are
Julian days handed to ephem as its UT dates.

Run:  /usr/bin/python3 tools/reference/builtin_elements_references.py
"""
import math

import ephem

print("// jd, light time (days), Phobos distance, Deimos distance (Mars radii, python3-ephem %s)"
      % ephem.__version__)
for k in range(0, 13):
    jd = 2451545.0 + 0.05 * k
    date = ephem.Date(jd - 2415020.0)
    phobos, deimos, mars = ephem.Phobos(date), ephem.Deimos(date), ephem.Mars(date)
    light = mars.earth_distance * 499.004784 / 86400.0
    rp = math.sqrt(phobos.x ** 2 + phobos.y ** 2 + phobos.z ** 2)
    rd = math.sqrt(deimos.x ** 2 + deimos.y ** 2 + deimos.z ** 2)
    print("{%.2f, %.9f, %.6f, %.6f}," % (jd, light, rp, rd))
