#!/usr/bin/python3
"""Moon rise, set and upper transit over many local days, for the rise/set test.

PyEphem 4.1.4 (Debian package python3-ephem). For each place and local day
(00:00 to 24:00 of the place's zone clock) the first rise, set and upper
transit of the Moon inside the day, by the almanacs' rule that the program
follows: the topocentric upper limb crossing the horizon lowered by the
standard 34' of refraction (horizon -0:34, pressure 0 so that PyEphem adds no
refraction of its own), and the upper meridian passage (also on a day on
which the Moon neither rises nor sets: it culminates all the same).
Printed as rows of the test table: east longitude and latitude (degrees),
zone (hours), year, month, day, then rise, set and transit as local clock
seconds, -1 when the day has none.
A day with an event within 2 minutes of its midnight is left out (an event
that close to the day's edge belongs to either day within the minute).

Run: /usr/bin/python3 tools/reference/moon_riseset_table.py
"""
import datetime
import math

import ephem

PLACES = (
    # name, east longitude deg, latitude deg, zone hours
    ("Paris", 2.3522, 48.8566, 1.0),
    ("Reykjavik", -21.9426, 64.1466, 0.0),
    ("Sydney", 151.2093, -33.8688, 10.0),
)
FIRST = datetime.date(2025, 1, 2)
DAYS = 60
STEP = 4


def observer(lon, lat, when):
    o = ephem.Observer()
    o.lon = str(lon)
    o.lat = str(lat)
    o.elevation = 0
    o.pressure = 0
    o.horizon = '-0:34'
    o.date = when
    return o


def local_seconds(event, start):
    return (float(event) - float(start)) * 86400.0


for name, lon, lat, zone in PLACES:
    for k in range(0, DAYS, STEP):
        day = FIRST + datetime.timedelta(days=k)
        start = ephem.Date(ephem.Date(day.strftime('%Y/%m/%d')) - zone / 24.0)
        end = ephem.Date(start + 1.0)
        moon = ephem.Moon()
        events = []
        for kind in ("rise", "set", "transit"):
            o = observer(lon, lat, start)
            try:
                if kind == "rise":
                    t = o.next_rising(moon)
                elif kind == "set":
                    t = o.next_setting(moon)
                else:
                    t = o.next_transit(moon)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                t = None
            events.append(None if t is None or t >= end else local_seconds(t, start))
        near_midnight = any(e is not None and (e < 120 or e > 86400 - 120) for e in events)
        if near_midnight:
            continue
        cells = " << ".join("-1" if e is None else str(int(round(e))) for e in events)
        print(f'QTest::newRow("{name} {day.isoformat()}") << {lon} << {lat} << {zone} << {day.year} '
              f'<< {day.month} << {day.day} << {cells};')
