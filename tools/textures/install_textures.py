#!/usr/bin/env python3
"""Installs the pictures of the data directory from the public sources:

- the body maps of textures/ under the names the program loads (stored maps
  of the data sources' textures set, Debian's xplanet-images and
  marble-qt-data), converted where the program wants another format;
- textures/MilkyWay.jpg, the stored galactic panorama turned to J2000
  equatorial coordinates with its stars taken out (milkyway.py), and the sky-sphere module that shows
  it (milkyway_module.py: modules/milkyway.def and its modules.ini entry);
- the flat relief map of the Moon, moonbump1k.jpg (no relief source);
- the sprites white, halo, halo2, Stars/etoile, lens and lens2 (sprites.py);
- the surface tile levels 1 to 3 of the Earth, the Moon and Mars under
  cache/textures2 (cut_tiles.py): colour tiles from their maps, relief tiles
  from the Earth's height map, flat relief tiles for the Moon and Mars.

A file that exists is never replaced, except a Milky Way picture the set-up
made itself with an earlier making (milkyway.py), and a run with nothing to do
reads no picture. Says what it does before each step that takes more than a moment.

Usage: install_textures.py <data directory> <data sources folder>"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texturelib as tl  # noqa: E402
import cut_tiles  # noqa: E402

XPLANET = "/usr/share/xplanet/images"  # Debian package xplanet-images
MARBLE = "/usr/share/marble/data/maps"  # Debian package marble-qt-data

# Body maps: file under textures/, then where it comes from: ("stored", path
# below the sources' textures folder) or (Debian package, full path).
BODY_MAPS = (
    ("sun.jpg", "stored", "planets/2k_sun.jpg"),
    ("earth.jpg", "marble-qt-data", MARBLE + "/earth/bluemarble/bluemarble.jpg"),
    ("earthnight.jpg", "xplanet-images", XPLANET + "/night.jpg"),
    ("earthnormal.jpg", "stored", "planets/2k_earth_normal_map.tif"),
    ("earthspecular.jpg", "stored", "planets/2k_earth_specular_map.tif"),
    ("mercury.jpg", "stored", "planets/2k_mercury.jpg"),
    ("venus.jpg", "stored", "planets/2k_venus_atmosphere.jpg"),
    ("venus2.jpg", "stored", "planets/2k_venus_surface.jpg"),
    ("mars.png", "stored", "planets/2k_mars.jpg"),
    ("jupiter.jpg", "stored", "planets/2k_jupiter.jpg"),
    ("saturn.jpg", "stored", "planets/2k_saturn.jpg"),
    ("saturn-rings.png", "stored", "planets/2k_saturn_ring_alpha.png"),
    ("uranus.jpg", "stored", "planets/2k_uranus.jpg"),
    ("neptune.jpg", "stored", "planets/2k_neptune.jpg"),
    ("pluto.jpg", "stored", "moons/pluto.jpg"),
    ("moon.jpg", "marble-qt-data", MARBLE + "/moon/clementine/clementine.jpg"),
) + tuple(("%s.jpg" % m, "stored", "moons/%s.jpg" % m) for m in (
    "io", "europa", "ganymede", "callisto", "mimas", "titan", "enceladus", "ariel", "dione",
    "iapetus", "miranda", "oberon", "rhea", "tethys", "titania", "triton", "umbriel"))

# Relief maps of the bodies with no relief source: a flat map, white as the
# renderer's own stand-in for a missing height map (the body looks the same),
# so that the program finds the file it loads. Name under textures/, side.
FLAT_RELIEF_MAPS = (("moonbump1k.jpg", (64, 32)),)

# Surface tiles: body, kind, extension, width of the resampled map, source.
# Widths: the source's width rounded up to a power of two, at most 4096 for
# jpg and 2048 for png and relief tiles, so that the three levels stay within
# some 60 MB; a level-L tile is width / (16 x 2^(L-1)) pixels square.
TILE_LEVELS = (1, 2, 3)
TILE_SETS = (
    ("Earth", "colour", 4096, ("marble-qt-data", MARBLE + "/earth/bluemarble/bluemarble.jpg")),
    ("Earth", "relief", 2048, ("marble-qt-data", MARBLE + "/earth/srtm/3")),
    ("Moon", "colour", 2048, ("marble-qt-data", MARBLE + "/moon/clementine/clementine.jpg")),
    ("Moon", "flat", 2048, None),
    ("Mars", "colour", 2048, ("stored", "planets/2k_mars.jpg")),
    ("Mars", "flat", 2048, None),
)


def source_path(kind, path, stored):
    return os.path.join(stored, path) if kind == "stored" else path


def say(text):
    print("prepare-data: %s" % text, flush=True)


def warn(text):
    sys.stderr.write("prepare-data: %s\n" % text)


def install_map(target, source):
    """Copies the map, or converts it when the extensions differ."""
    if os.path.splitext(source)[1].lower() == os.path.splitext(target)[1].lower():
        return tl.write_new(target, lambda p: shutil.copyfile(source, p))
    return tl.write_new(target, lambda p: tl.save_image(tl.open_image(source), p))


def neutral_grey(image):
    """A grey image for a map whose three channels are equal (half the size as png)."""
    import numpy as np
    if image.mode == "RGB":
        a = np.asarray(image)
        if (a[..., 0] == a[..., 1]).all() and (a[..., 1] == a[..., 2]).all():
            return image.convert("L")
    return image


def unavailable(origin, path, stored, what, missing_notes):
    where = source_path(origin, path, stored)
    if os.path.exists(where):
        return False
    if origin == "stored":
        missing_notes.add("the stored textures (%s) are missing; %s skipped" % (stored, what))
    else:
        missing_notes.add("Debian package %s is not installed; %s skipped" % (origin, what))
    return True


def install(data, sources):
    stored = os.path.join(sources, "textures")
    textures = os.path.join(data, "textures")
    notes = set()

    todo = [(name, origin, path) for name, origin, path in BODY_MAPS
            if not os.path.lexists(os.path.join(textures, name))]
    if todo:
        say("installing %d body textures" % len(todo))
    for name, origin, path in todo:
        if not unavailable(origin, path, stored, "textures/" + name, notes):
            install_map(os.path.join(textures, name), source_path(origin, path, stored))

    for name, size in FLAT_RELIEF_MAPS:
        def flat(path, size=size):
            from PIL import Image
            tl.save_image(Image.new("L", size, 255), path)
        tl.write_new(os.path.join(textures, name), flat)

    import milkyway
    milky_way = os.path.join(textures, "MilkyWay.jpg")
    panorama = os.path.join(stored, "sky", "8k_stars_milky_way.jpg")
    if not milkyway.needs_making(milky_way):
        milkyway.stamp(milky_way)
    elif not unavailable("stored", panorama, stored, "textures/MilkyWay.jpg", notes):
        say("turning the Milky Way panorama to equatorial coordinates, its stars taken out (about 15 s)")
        milkyway.convert(panorama, milky_way, width=4096, south_up=True)
    status = 0
    if os.path.exists(milky_way):
        import milkyway_module
        status = milkyway_module.install(data)

    import sprites
    sprites.generate(textures)

    for body, kind, width, origin in TILE_SETS:
        folder, colour_ext, relief_ext = tl.TILE_BODIES[body]
        ext = colour_ext if kind == "colour" else relief_ext
        level_kind = "colour" if kind == "colour" else "relief"
        jobs = cut_tiles.tile_jobs(data, folder, level_kind, ext, TILE_LEVELS)
        if not cut_tiles.missing(jobs):
            continue
        if origin is not None and unavailable(origin[0], origin[1], stored,
                                              "the %s %s tiles" % (body, kind), notes):
            continue
        if kind != "flat":
            say("cutting the %s %s tiles, levels 1 to 3" % (body, kind))
        where = source_path(origin[0], origin[1], stored) if origin else None

        def load(where=where):
            if os.path.isdir(where):
                return cut_tiles.marble_mosaic(where)
            return neutral_grey(tl.open_image(where))
        cut_tiles.cut(data, folder, kind, ext, width, TILE_LEVELS, -180.0, load)
    for note in sorted(notes):
        warn(note)
    return status


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    return install(argv[0], argv[1])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
