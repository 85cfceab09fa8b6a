#!/usr/bin/env python3
"""Checks that every project include points down the layer chain.

Usage: check_layer_includes.py <project folder>

The layers, from the bottom up (a layer may include its own headers and those
of the layers below it, never those of a layer above it or beside it):

  0  app          the frame library orvalon3_frame: start-up record, log
                  writer (Basic), data paths, crash capture, sessions; it
                  includes no other layer
  1  ephemeris    ephemeris engine and reference tables
  2  astro        astronomical computations (CalculsAstronomiques) and the
                  records they fill
  3  catalogues   catalogue and data files (FileManager), settings file
  4  engine3d     3D core (render3D, Utils3D, camera, text, models)
  5  solarsystem  solar-system bodies, shading passes, surface tiles,
                  workers                               } side by side:
     screens      Qt Quick screen manager and bridges   } none includes
     info         information pages and event lists     } another
     network      downloads, modules and mail           }
     telescope    INDI telescope client                 }
  6  sky          sky drawing passes; the planetarium view draws the bodies
                  of solarsystem as seen from the ground
  7  view         the main view (lifecycle, tick, interaction)
  8  app/program  main() and the main window: the top, above view, although
                  its folder lies inside app/

Every quoted include that names a project header must be written as its path
from the project folder ("astro/DefPlanete.h"), the one include root; a bare
name ("DefPlanete.h") or a relative path is reported as well, since it hides
which layer it reaches. Headers generated in the build folder are not project
headers here. A folder of C++ sources at the top of the project that is neither
a layer nor tests/, tools/ or resources/ is reported until it is placed above.

Each fault is printed as file:line: message; the exit status is 1 when there is
any, 0 otherwise.
"""
import os
import re
import sys

LAYER_RANK = {
    "app": 0,
    "ephemeris": 1,
    "astro": 2,
    "catalogues": 3,
    "engine3d": 4,
    "solarsystem": 5,
    "screens": 5,
    "info": 5,
    "network": 5,
    "telescope": 5,
    "sky": 6,
    "view": 7,
    "app/program": 8,
}
# Top-level folders outside the chain: tests, programs and data built on the layers.
NOT_LAYERS = {"tests", "tools", "resources", "cmake"}
SOURCE_SUFFIXES = (".h", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """Layer of a file path relative to the project folder (None outside every layer)."""
    parts = path.split("/")
    if len(parts) > 2 and parts[0] == "app" and parts[1] == "program":
        return "app/program"
    return parts[0] if parts[0] in LAYER_RANK and len(parts) > 1 else None


def layer_files(root):
    """Every source file of the layer folders, relative to root, and the faults of unplaced folders."""
    files, faults = [], []
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if not os.path.isdir(full) or top.startswith((".", "build")) or top in NOT_LAYERS:
            continue
        found = []
        for folder, dirs, names in os.walk(full):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            found += [os.path.relpath(os.path.join(folder, n), root) for n in sorted(names)
                      if n.endswith(SOURCE_SUFFIXES)]
        if not found:
            continue
        if top not in LAYER_RANK:
            faults.append(f"{top}/: folder of sources with no place in the layer order "
                          "(add it to tests/layers/check_layer_includes.py)")
            continue
        files += [f.replace(os.sep, "/") for f in found]
    return files, faults


def check(root):
    files, faults = layer_files(root)
    headers = {}
    paths = {f for f in files if f.endswith(".h")}
    for f in files:
        if f.endswith(".h"):
            headers.setdefault(os.path.basename(f), []).append(f)
    for f in files:
        own = layer_of(f)
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(1)
                where = f"{f}:{number}"
                if name not in paths and os.path.basename(name) in headers:
                    faults.append(f'{where}: "{name}" is not included from the project folder '
                                  f'(write "{headers[os.path.basename(name)][0]}")')
                    continue
                target = layer_of(name) if os.path.isfile(os.path.join(root, name)) else None
                if target is None or target == own:
                    continue
                if LAYER_RANK[target] > LAYER_RANK[own]:
                    faults.append(f'{where}: "{name}" points up the layer chain ({own} includes {target})')
                elif LAYER_RANK[target] == LAYER_RANK[own]:
                    faults.append(f'{where}: "{name}" points beside itself in the layer chain '
                                  f'({own} includes {target})')
    return faults


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_layer_includes.py <project folder>", file=sys.stderr)
        return 2
    faults = check(os.path.abspath(argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order")
        return 1
    print("every project include points down the layer chain")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
