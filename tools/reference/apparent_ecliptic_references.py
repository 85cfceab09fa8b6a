#!/usr/bin/python3
"""Reference apparent ecliptic longitudes and latitudes of the planets and the
Moon for tests/ephemeris/test_apparent.cpp (apparentEclipticAgainstSwetest).

Source: swetest 2.10.03 (Debian 12 package swetest) with the Swiss Ephemeris
files of the packages swe-basic-data and swe-standard-data in
/usr/share/libswe/ephe (compressed JPL DE431). swetest's default place is the
apparent geocentric one on the true ecliptic and equinox of date (nutation in
longitude and in obliquity included); -bj takes the date as TT.

Dates: every 1000 days from JD 2449000.5 (1993) to 2461000.5 (2025), a span
in which the program's series keep the planets within about an arcsecond of
DE431, and over which the nutation in obliquity runs through its 18.6-year
cycle (up to about 9.6 arcseconds).

Run from the repository root:
  /usr/bin/python3 tools/reference/apparent_ecliptic_references.py
and paste the rows into the test.
"""
import subprocess

EPHE = "/usr/share/libswe/ephe"
# swetest planet letters with the program's body index.
BODIES = [("2", 1), ("3", 2), ("4", 4), ("5", 5), ("6", 6), ("7", 7), ("8", 8), ("9", 9), ("1", 10)]

for k in range(13):
    jd = 2449000.5 + 1000.0 * k
    for letter, index in BODIES:
        cmd = ["swetest", "-edir" + EPHE, "-head", "-g,", "-bj%.6f" % jd, "-p" + letter, "-fJlb"]
        out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
        fields = [f.strip() for f in out.splitlines()[0].split(",")]
        print("    {%.6f, %d, %.7f, %.7f}," % (jd, index, float(fields[1]), float(fields[2])))
