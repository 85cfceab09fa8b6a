#!/usr/bin/env python3
"""Draws the pictures the program reads from the data directory's textures
folder and installs the missing ones:

- icons/*.tga: the icon bar's pictograms and the sky's deep-sky symbols,
  white on a transparent ground;
- landscapes/: the default landscape "landscape-sand-rock-desert" (a 2:1
  sphere panorama of dunes and rock buttes with a transparent sky), the same
  scene as cube faces ("landscape-sand-rock-desert-cube"), the flat fallback
  "landscape", their .def files and -preview.jpg tiles;
- nuages.tga (the cloud dome), ostar.jpg ... mstar.jpg (star sprites by
  spectral class), two more star pictures of Stars/ with their .def;
- CP/default1.jpg, CP/default2.jpg and CP/CP.ini with stand-in pictures of
  the objects it names, drawn from each object's type, size and orientation
  in the OpenNGC catalogue of the data sources;
- EDD/{I,Sa,Sb,Sc,SBa,SBb,SBc}.tga (galaxy shapes).

A file that exists is never replaced; when nothing is missing the script
only looks at the file names (no picture library is loaded).

Usage: install_pictures.py <data directory> <data sources folder>"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The icon bar's pictures (view/IconBarRules.cpp), the markers of the view
# and the deep-sky symbols of the sky pass.
BAR_ICONS = (
    "const", "constn", "star", "planet", "nebulaen", "comet", "asteroid", "landscape", "day", "cloud",
    "coords", "orbit", "camera", "play2", "stop", "realtime", "play", "reverse", "occul", "laptop", "find",
    "photo", "planetarium", "night", "open", "save", "time", "back", "forward", "upward", "downward",
    "zoom_in", "zoom_out", "zoom_1x", "n", "e", "s", "w", "swap2", "compass", "newspaper", "inf",
    "settings", "help", "exit", "sound_on", "sound_off", "stop_cours", "menu", "top", "pointeur",
)
SKY_SYMBOLS = ("ne", "ga", "ag", "ao")
BAR_ICON_SIZE = 64  # the bar draws its slots 40 pixels high in an 800-pixel view, more on larger ones
SYMBOL_SIZE = 64

DESERT = "landscape-sand-rock-desert"
CUBE = DESERT + "-cube"
FLAT = "landscape"

SPECTRAL_CLASSES = ("ostar", "bstar", "fstar", "gstar", "kstar", "mstar")
GALAXY_TYPES = ("I", "Sa", "Sb", "Sc", "SBa", "SBb", "SBc")

# Star pictures of Stars/ besides the default one: file stem, shown name.
STAR_LOOKS = (("spikes", "Spikes"), ("disc", "Disc"))

# Deep-sky pictures of CP.ini: the name the catalogue matches ("M 31" is
# the Messier label of the OpenNGC record) and the record's name in
# OpenNGC's NGC.csv. Entry 11 is the picture the sky pass lays on every
# globular cluster, so it is one.
DEEP_SKY = (
    ("M 31", "NGC0224"), ("M 42", "NGC1976"), ("M 51", "NGC5194"), ("M 57", "NGC6720"),
    ("M 1", "NGC1952"), ("M 8", "NGC6523"), ("M 27", "NGC6853"), ("M 33", "NGC0598"),
    ("M 81", "NGC3031"), ("M 82", "NGC3034"), ("M 104", "NGC4594"), ("M 13", "NGC6205"),
    ("M 101", "NGC5457"), ("M 20", "NGC6514"), ("M 16", "NGC6611"),
)
OPENNGC = os.path.join("catalogues", "openngc", "v20231203", "NGC.csv")


def say(text):
    print("prepare-data: %s" % text, flush=True)


def standin_file(name):
    return "standin-%s.jpg" % name.replace(" ", "").lower()


def targets(textures):
    """Every file this script installs, relative to the textures folder, with
    the job that makes it."""
    t = []
    for name in BAR_ICONS:
        t.append((os.path.join("icons", name + ".tga"), ("icon", name, BAR_ICON_SIZE)))
    for name in SKY_SYMBOLS:
        t.append((os.path.join("icons", name + ".tga"), ("icon", name, SYMBOL_SIZE)))
    land = "landscapes"
    t += [
        (os.path.join(land, DESERT + ".png"), ("panorama",)),
        (os.path.join(land, DESERT + ".def"), ("def", DESERT)),
        (os.path.join(land, DESERT + "-preview.jpg"), ("preview", DESERT)),
        (os.path.join(land, CUBE + ".def"), ("def", CUBE)),
        (os.path.join(land, CUBE + "-preview.jpg"), ("preview", CUBE)),
        (os.path.join(land, CUBE + "-down.png"), ("floor",)),
        (os.path.join(land, FLAT + ".png"), ("flat",)),
        (os.path.join(land, FLAT + ".def"), ("def", FLAT)),
        (os.path.join(land, FLAT + "-preview.jpg"), ("preview", FLAT)),
    ]
    for face, _ in CUBE_FACE_NAMES:
        t.append((os.path.join(land, "%s-%s.png" % (CUBE, face)), ("face", face)))
    t.append(("nuages.tga", ("clouds",)))
    for name in SPECTRAL_CLASSES:
        t.append((name + ".jpg", ("sprite", name)))
    for stem, shown in STAR_LOOKS:
        t.append((os.path.join("Stars", stem + ".tga"), ("look", stem)))
        t.append((os.path.join("Stars", stem + ".def"), ("lookdef", stem, shown)))
    t.append((os.path.join("CP", "default1.jpg"), ("blob", False)))
    t.append((os.path.join("CP", "default2.jpg"), ("blob", True)))
    t.append((os.path.join("CP", "CP.ini"), ("cpini",)))
    for name, record in DEEP_SKY:
        t.append((os.path.join("CP", standin_file(name)), ("standin", name, record)))
    for kind in GALAXY_TYPES:
        t.append((os.path.join("EDD", kind + ".tga"), ("galaxy", kind)))
    return t


CUBE_FACE_NAMES = (("right", "cube_right"), ("front", "cube_front"), ("left", "cube_left"), ("back", "cube_back"))


def landscape_definition(name):
    if name == CUBE:
        lines = ["name=%s" % CUBE, "cube=true"]
        lines += ["%s=%s-%s.png" % (key, CUBE, face) for face, key in CUBE_FACE_NAMES]
        lines += ["cube_down=%s-down.png" % CUBE]
    else:
        lines = ["name=%s" % name, "file=%s.png" % name]
    lines.append("preview=%s-preview.jpg" % name)
    return "\n".join(lines) + "\n"


def openngc_records(sources, wanted):
    """Type, major and minor axes (arc minutes) of the wanted NGC.csv records."""
    path = os.path.join(sources, OPENNGC)
    found = {}
    if not os.path.exists(path):
        return found
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter=";"):
            if row["Name"] in wanted:
                def number(key, default):
                    try:
                        return float(row[key])
                    except (TypeError, ValueError):
                        return default
                major = number("MajAx", 1.0)
                found[row["Name"]] = (row["Type"], major, number("MinAx", major))
    return found


def cp_ini():
    lines = []
    for i, (name, _) in enumerate(DEEP_SKY):
        lines += ["[Object number %d]" % i, "File=%s" % standin_file(name), "Name=%s" % name, "Scale=1",
                  "RA=0", "De=0", "RA translation=0", "De translation=0", "Rotation=0", ""]
    return "\n".join(lines)


def install(data, sources):
    textures = os.path.join(data, "textures")
    missing = [(rel, job) for rel, job in targets(textures) if not os.path.lexists(os.path.join(textures, rel))]
    if not missing:
        return 0
    sys.path.insert(0, HERE)
    try:
        import draw
        import scenes
        from pictograms import PICTOGRAMS
    except ImportError as error:
        sys.stderr.write("prepare-data: python3-pil and python3-numpy are needed to draw the pictures (%s); "
                         "icons, landscapes and deep-sky pictures skipped.\n" % error)
        return 0
    say("drawing %d pictures (icons, landscapes, clouds, star sprites, deep-sky stand-ins)" % len(missing))
    cache = {}

    def panorama():
        if "panorama" not in cache:
            cache["panorama"] = scenes.desert_panorama()
        return cache["panorama"]

    records = openngc_records(sources, {record for _, record in DEEP_SKY})

    def make(job):
        kind = job[0]
        if kind == "icon":
            c = draw.Canvas(256)
            PICTOGRAMS[job[1]](c)
            return c.picture(job[2])
        if kind == "panorama":
            return panorama()
        if kind == "def":
            return landscape_definition(job[1])
        if kind == "preview":
            if job[1] == FLAT:
                return scenes.landscape_preview(scenes.flat_panorama())
            return scenes.landscape_preview(panorama())
        if kind == "face":
            centre = dict(scenes.CUBE_FACES)[job[1]]
            return scenes.cube_face(panorama(), centre)
        if kind == "floor":
            return scenes.cube_floor()
        if kind == "flat":
            return scenes.flat_panorama()
        if kind == "clouds":
            return scenes.clouds()
        if kind == "sprite":
            return scenes.star_sprite(scenes.SPECTRAL[job[1]])
        if kind == "look":
            return scenes.star_look(spikes=job[1] == "spikes", hard=job[1] == "disc")
        if kind == "lookdef":
            return "name=%s\nfile=%s.tga\npreview=%s.tga\n" % (job[2], job[1], job[1])
        if kind == "blob":
            return scenes.nebula_blob(galaxy=job[1])
        if kind == "cpini":
            return cp_ini()
        if kind == "standin":
            kind_code, major, minor = records.get(job[2], ("Neb", 1.0, 1.0))
            code = {"Cl+N": "Neb", "HII": "Neb", "EmN": "Neb", "RfN": "Neb"}.get(kind_code, kind_code)
            seed = sum(map(ord, job[1]))
            return scenes.deep_sky_standin(code, minor / major if major > 0 else 1.0, seed=seed)
        if kind == "galaxy":
            return scenes.galaxy_shape(job[1])
        raise ValueError(kind)

    if not records:
        sys.stderr.write("prepare-data: the OpenNGC catalogue (%s) is missing; the deep-sky stand-ins are "
                         "drawn as generic nebulae.\n" % os.path.join(sources, OPENNGC))
    for rel, job in missing:
        draw.write_new(os.path.join(textures, rel), lambda job=job: make(job))
    return 0


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    return install(argv[0], argv[1])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
