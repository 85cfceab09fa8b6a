#!/usr/bin/python3
"""Rise, transit and set of the Sun, the Moon, Mars and Jupiter for the rise/set tests.

PyEphem 4.1.4 (Debian package python3-ephem). For each place and local day
(00:00 to 24:00 of the place's civil clock) the first rise, upper transit and
set inside the day, by the almanacs' rule: the Sun and the Moon by their upper
limb, the planets by their centre, the standard refraction of 34' taken into
the horizon (horizon -0:34, pressure 0, so that PyEphem adds no refraction of
its own). Printed as local clock times, "-" when the day has none, then the
same as seconds after local midnight (-1 for none) for the test tables.

Run: /usr/bin/python3 tools/reference/riseset_screens_reference.py
"""
import ephem

PLACES = (
    # name, east longitude deg, latitude deg, civil zone offset hours that day, local day
    ("Paris", 2.3522, 48.8566, 1.0, "2026/1/15"),
    ("Sydney", 151.2093, -33.8688, 11.0, "2026/1/15"),
)
BODIES = (("Sun", ephem.Sun, False), ("Moon", ephem.Moon, False),
          ("Mars", ephem.Mars, True), ("Jupiter", ephem.Jupiter, True))


def observer(lon, lat, when):
    o = ephem.Observer()
    o.lon = str(lon)
    o.lat = str(lat)
    o.elevation = 0
    o.pressure = 0
    o.horizon = '-0:34'
    o.date = when
    return o


for name, lon, lat, zone, day in PLACES:
    start = ephem.Date(ephem.Date(day) - zone / 24.0)
    end = start + 1.0
    for body_name, make, centre in BODIES:
        events = []
        for kind in ("rise", "transit", "set"):
            o = observer(lon, lat, start)
            body = make()
            try:
                if kind == "rise":
                    t = o.next_rising(body, use_center=centre)
                elif kind == "set":
                    t = o.next_setting(body, use_center=centre)
                else:
                    t = o.next_transit(body)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                t = None
            events.append(None if t is None or t >= end else (float(t) - float(start)) * 86400.0)
        if events[0] is None and events[2] is None:
            events[1] = None
        shown = ["-" if e is None else "%02d:%02d:%02d" % (int(e) // 3600, int(e) % 3600 // 60, int(e) % 60)
                 for e in events]
        seconds = ["-1" if e is None else str(int(round(e))) for e in events]
        print(name, day, body_name, *shown, "|", *seconds)
