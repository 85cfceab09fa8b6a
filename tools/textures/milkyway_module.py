#!/usr/bin/env python3
"""Installs the Milky Way panorama of textures/MilkyWay.jpg as the data
directory's sky-sphere module, the backdrop the program draws near the Sun
only when a sky-sphere module is installed:

- modules/milkyway.def, the module's definition: its sphere is the panorama
  itself, turned as the program turns the Milky Way panorama;
- an entry of that module in modules.ini, the list of installed modules that
  the program checks every definition against. A modules.ini that exists
  keeps all its entries; the module's entry is added at its end when no entry
  names it.

Both pictures on the sphere read the same way: the module sphere's mesh holds
its picture with the north at its first row, as the Milky Way sphere holds the
panorama the program turns upside down when it loads it.

Usage: milkyway_module.py <data directory>"""
import os
import re
import sys

MODULE = "MilkyWayPanorama"
DEFINITION = "modules/milkyway.def"
PICTURE = "MilkyWay.jpg"

# Planetarium turn of the panorama, radians: a quarter of a right angle about
# the first axis sets the sphere's pole on the celestial pole, as for the
# Milky Way panorama (45 degrees).
PLANETARIUM_PITCH = 0.7853982

# Luminosity of the module sphere. The textured vault draws its picture at the
# level a = luminosity x 1.2 x 0.943 x the vault luminosity (first value 1)
# less 1.5 x the sky's blue level / 255 (20 at night), with the opacity a too,
# and the scene luminosity ("Screen luminosity", first value 2.1) multiplies
# its colour: what it adds is a x a x 2.1 times the picture. With a x a x 2.1
# = 1 at night the picture shows at its own brightness, and the dark sky
# between the stars stays as dark as the panorama has it.
NIGHT_SKY_BLUE = 20
FIRST_SCREEN_LUMINOSITY = 2.1
LUMINOSITY = ((1.0 / FIRST_SCREEN_LUMINOSITY) ** 0.5 + 1.5 * NIGHT_SKY_BLUE / 255.0) / (1.2 * 0.943)
# The luminosity an earlier set-up wrote (the picture at its own level before
# the scene luminosity and the opacity, 1.63 times brighter at night): its
# definition is brought up to date.
EARLIER_LUMINOSITIES = (1.0 / (1.2 * 0.943),)


def definition_text(luminosity=LUMINOSITY):
    return ("module=%s\n"
            "name=Milky Way\n"
            "sphere=true\n"
            "sphere_texture=%s\n"
            "luminosity=%.6f\n"
            "planetarium_EulerAngles_pitch=%.7f\n"
            "planetarium_EulerAngles_yaw=0\n"
            "planetarium_EulerAngles_roll=0\n"
            "navigation_EulerAngles_pitch=0\n"
            "navigation_EulerAngles_yaw=0\n"
            "navigation_EulerAngles_roll=0\n") % (MODULE, PICTURE, luminosity, PLANETARIUM_PITCH)


def listed_modules(text):
    """The names of the module list's entries ("file_0", "file_1" ... up to
    the first group without a name) and the number of the next group, or None
    when that group exists with an empty name (nothing can follow it)."""
    groups = {}
    current = None
    for line in text.splitlines():
        line = line.strip()
        header = re.fullmatch(r"\[(.*)\]", line)
        if header:
            current = header.group(1)
            groups.setdefault(current, None)
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            if key.strip() == "name":
                groups[current] = value.strip().strip('"')
    names = []
    index = 0
    while groups.get("file_%d" % index):
        names.append(groups["file_%d" % index])
        index += 1
    return names, (None if ("file_%d" % index) in groups else index)


def add_to_list(path):
    """Adds the module's entry to the module list; returns False when the list
    cannot take it."""
    text = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
    names, index = listed_modules(text)
    if MODULE in names:
        return True
    if index is None:
        return False
    if text and not text.endswith("\n"):
        text += "\n"
    if text:
        text += "\n"
    text += "[file_%d]\nname=%s\ndir=.\nlist=%s\n" % (index, MODULE, DEFINITION)
    temporary = "%s.part.%d" % (path, os.getpid())
    with open(temporary, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(text)
    os.replace(temporary, path)
    return True


def install(data):
    """Installs the definition and the list entry when the panorama exists."""
    if not os.path.exists(os.path.join(data, "textures", PICTURE)):
        sys.stderr.write("prepare-data: textures/%s missing; the Milky Way module is not installed\n" % PICTURE)
        return 1
    definition = os.path.join(data, DEFINITION)
    earlier = False
    if os.path.isfile(definition) and not os.path.islink(definition):
        with open(definition, encoding="utf-8", errors="surrogateescape") as f:
            earlier = f.read() in [definition_text(value) for value in EARLIER_LUMINOSITIES]
    if earlier or not os.path.lexists(definition):
        os.makedirs(os.path.dirname(definition), exist_ok=True)
        temporary = "%s.part.%d" % (definition, os.getpid())
        with open(temporary, "w", encoding="utf-8") as f:
            f.write(definition_text())
        os.replace(temporary, definition)
    if not add_to_list(os.path.join(data, "modules.ini")):
        sys.stderr.write("prepare-data: modules.ini ends with an entry without a name; "
                         "the Milky Way module is not added to it\n")
        return 1
    return 0


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    return install(argv[0])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
