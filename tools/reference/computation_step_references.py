#!/usr/bin/python3
"""Reference places for the computation-step tests (tests/astro/test_computation_step.cpp).

Source: PyEphem 4.1.4 (Debian 12 package python3-ephem; VSOP87 and ELP 2000-82
based, its own refraction law with the given temperature and pressure).

Run from the repository root:
  /usr/bin/python3 tools/reference/computation_step_references.py

The printed values are committed by hand into the test's table, each row with
the observer and date of this script. PyEphem's ra/dec for an observer are the
apparent topocentric place before refraction; alt is refracted; earth_distance
is topocentric for an observer, so the geocentric distance (AU) is taken from
a second computation for the date alone.
"""
import math

import ephem

CASES = [
    # name, latitude deg, east longitude deg, height m, UTC date
    ("Paris", 48.8566, 2.3522, 35.0, "2024/03/15 16:45:00"),
    ("Sydney", -33.8688, 151.2093, 50.0, "2023/07/01 08:00:00"),
]

for name, lat, lon, height, date in CASES:
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = height
    o.temp = 10.0
    o.pressure = 1013.0
    o.date = date
    print(f"# {name} {lat} {lon} {height} m, {date} UTC, 10 C, 1013 hPa")
    for slot, body in [(0, ephem.Sun()), (10, ephem.Moon()), (5, ephem.Jupiter()), (4, ephem.Mars())]:
        body.compute(o.date)
        geocentric = body.earth_distance
        body.compute(o)
        print(f'{slot:2d} {body.name:8s} alt {math.degrees(body.alt):.6f} az {math.degrees(body.az):.6f} '
              f'ra {math.degrees(body.ra):.6f} dec {math.degrees(body.dec):.6f} '
              f'dist_au {geocentric:.9f}')
    # Sun-Moon separation (topocentric apparent places), degrees
    s, m = ephem.Sun(o), ephem.Moon(o)
    print(f"   separation {math.degrees(ephem.separation(s, m)):.6f}")

# Total solar eclipse of 2024 April 8, near greatest eclipse (25.29 N, 104.14 W, 18:17:20 UTC)
o = ephem.Observer()
o.lat, o.lon, o.elevation = "25.2900", "-104.1400", 1400.0
o.temp, o.pressure = 10.0, 1013.0
o.date = "2024/04/08 18:17:20"
s, m = ephem.Sun(o), ephem.Moon(o)
print(f"# eclipse 25.29 -104.14 1400 m 2024/04/08 18:17:20 UTC: separation {math.degrees(ephem.separation(s, m)):.6f}")

# Artificial satellite: the ISS element set of the sample file
# /work/shared/data/samples/tle/visual.txt (epoch 2026 day 52.765), seen from Paris.
# PyEphem propagates with SGP4; range in km. The satellite routine propagates to the step's
# UT + 0.0000248 day (2.14272 s), so the reference is taken at that instant.
iss = ephem.readtle(
    "ISS (ZARYA)",
    "1 25544U 98067A   26052.76529868  .00010666  00000+0  20704-3 0  9990",
    "2 25544  51.6320 151.0701 0008512 119.8639 240.3195 15.48189327553866")
o = ephem.Observer()
o.lat, o.lon, o.elevation = "48.8566", "2.3522", 35.0
o.temp, o.pressure = 10.0, 1013.0
o.date = ephem.Date("2026/02/22 03:58:00") + 0.0000248
iss.compute(o)
print(f"# ISS from Paris 2026/02/22 03:58:00 UTC + 0.0000248 day: alt {math.degrees(iss.alt):.6f} az {math.degrees(iss.az):.6f} "
      f"range_km {iss.range / 1000.0:.4f}")

# Asteroid and comet from the sample element files (/work/shared/data/samples/mpc): (1) Ceres of
# MPCORB_excerpt_first10.dat (epoch K2555 = JD 2460800.5) and 2P/Encke of CometEls_excerpt.txt
# (perihelion 2023 10 22.5325 = JD 2460240.0325), apparent geocentric places of date (g_ra, g_dec)
# and geocentric distance for 2025/01/15 00:00 UTC.
ceres = ephem.EllipticalBody()
ceres._inc, ceres._Om, ceres._om = 10.58780, 80.25221, 73.27343
ceres._a, ceres._e, ceres._M = 2.7660512, 0.0794013, 188.70269
ceres._epoch_M = ephem.Date(2460800.5 - 2415020.0)
ceres._epoch = ephem.Date("2000/1/1.5")
ceres._H, ceres._G = 3.34, 0.15
encke = ephem.EllipticalBody()
encke._inc, encke._Om, encke._om = 11.3392, 334.0148, 187.2837
encke._e = 0.846983
encke._a = 0.339450 / (1.0 - 0.846983)
encke._M = 0.0
encke._epoch_M = ephem.Date(2460240.0325 - 2415020.0)
encke._epoch = ephem.Date("2000/1/1.5")
encke._g, encke._k = 11.5, 6.0
for name, body in [("Ceres", ceres), ("Encke", encke)]:
    body.compute("2025/01/15 00:00:00")
    print(f"# {name} 2025/01/15 00:00 UTC: g_ra {math.degrees(body.g_ra):.6f} g_dec {math.degrees(body.g_dec):.6f} "
          f"earth_distance {body.earth_distance:.7f} sun_distance {body.sun_distance:.7f}")
