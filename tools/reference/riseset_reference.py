#!/usr/bin/python3
"""Rise, transit and set of the Sun and the Moon for the rise/set test.

PyEphem 4.1.4 (Debian package python3-ephem). Paris (2.3522 E, 48.8566 N,
0 m), local day 2024 March 15 in UTC+1 (from 2024 March 14 23:00 UT).
Two definitions for each body:
  - geometric: the centre at the altitude the program's method aims at, no
    refraction (pressure 0): the Sun at -0.833087 deg (-0.01454 rad), the Moon
    at 0 deg (topocentric);
  - standard: PyEphem's default (upper limb, refraction at 1010 mbar, 10 C);
  - almanac: the almanacs' rule the program follows: the upper limb with the
    standard 34' of refraction in the horizon (horizon -0:34, pressure 0).
Printed times are local clock times (UT + 1 h).

Run: /usr/bin/python3 tools/reference/riseset_reference.py
"""
import ephem


def observer(pressure, horizon):
    o = ephem.Observer()
    o.lon = '2.3522'
    o.lat = '48.8566'
    o.elevation = 0
    o.pressure = pressure
    o.temp = 10
    o.horizon = horizon
    o.date = ephem.Date('2024/3/14 23:00:00')
    return o


for name, body in (("Sun", ephem.Sun()), ("Moon", ephem.Moon())):
    definitions = {
        "geometric": (0, '-0.833087' if name == "Sun" else '0', True),
        "standard": (1010, '0', False),
        "almanac": (0, '-0:34', False),
    }
    for label, (pressure, horizon, centre) in definitions.items():
        rise = observer(pressure, horizon).next_rising(body, use_center=centre)
        transit = observer(pressure, horizon).next_transit(body)
        setting = observer(pressure, horizon).next_setting(body, use_center=centre)
        print(name, label, *(ephem.Date(t + 1 / 24.0) for t in (rise, transit, setting)))
