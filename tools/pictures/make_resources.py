#!/usr/bin/env python3
"""Draws the pictures of the program's Qt resources (":/res/...") into a
build folder: the menus' and screens' pictograms (TGA 32-bit with alpha and
PNG, normal and red "_r" forms of the touch set), the back arrow, the body
and spacecraft pictures of the information screens, the Moon phases
moon0.jpg ... moon29.jpg rendered from the Moon map with the phase's
terminator and the earthshine on the dark side, the help box's gesture drawings, the home box's sky picture and
tiles and the splash pictures.

    make_resources.py --list
        prints the files it makes, relative to the output folder, one a line
    make_resources.py <output folder> <maps folder> [<Moon map> <Earth map> <horsehead picture>]
        draws them; the maps folder holds planets/2k_*.jpg and moons/*.jpg
        (the public data sources' textures set); a missing map gives a
        plain grey globe.

Deterministic: the same inputs give the same bytes."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Pictograms of the screens, 64 x 64, TGA (white on transparent).
SCREEN_TGA = (
    "3d", "about", "asteroid", "back", "bas", "camera", "cloud", "comet", "compass", "const", "constn",
    "coords", "copy", "day", "downward", "e", "exit", "find", "font", "forward", "galaxy", "help", "inf",
    "landscape", "laptop", "maintenance", "manual", "milkyway", "modules", "n", "nebulae", "nebulaen",
    "newspaper", "night", "occul", "open", "orbit", "photo", "planet", "planetarium", "play", "play2",
    "rapport", "realtime", "reverse", "rise", "s", "satellite", "save", "set", "settings", "star", "stop",
    "swap2", "telescope", "term", "time", "upward", "w", "zoom_1x", "zoom_in", "zoom_out",
)
# The touch menu's set, also in red ("_r").
TOUCH_TGA = (
    "asteroid", "camera", "comet", "compass", "const", "constn", "coords", "day", "exit", "find", "help",
    "inf", "landscape", "laptop", "nebulaen", "newspaper", "night", "occul", "orbit", "photo", "planet",
    "planetarium", "play", "play2", "realtime", "reverse", "settings", "star", "stop", "time", "zoom_1x",
)
# PNG pictograms of the menu bar and the touch bars.
MENU_PNG = (
    "3d", "about", "asteroid", "camera", "comet", "const", "coords", "exit", "find", "font", "help",
    "landscape", "laptop", "maintenance", "milkyway", "modules", "night", "occul", "open", "photo", "planet",
    "planetarium", "play", "play2", "realtime", "reverse", "satellite", "save", "settings", "star2", "stop",
    "telescope", "term", "time",
)
TOUCH_PNG = (
    "back", "camera", "exit", "find2", "help", "laptop", "newspaper", "night", "planetarium", "play", "play2",
    "realtime", "reverse", "settings", "stop", "time",
)
# Deep-sky legend pictures, in the colours of the sky's symbols.
LEGEND_PNG = {"ag": (255, 90, 90), "ao": (120, 230, 120), "ga": (130, 170, 255), "ne": (255, 120, 120)}
RED = (255, 0, 0)

# Body pictures of the information screens: file stem, map (below the maps
# folder, or a special source), flattening.
BODIES = (
    ("sun", "planets/2k_sun.jpg", 0.0), ("mercure", "planets/2k_mercury.jpg", 0.0),
    ("venus", "planets/2k_venus_atmosphere.jpg", 0.0), ("earth", "@earth", 0.0),
    ("mars", "planets/2k_mars.jpg", 0.0), ("jupiter", "planets/2k_jupiter.jpg", 0.065),
    ("saturn", "planets/2k_saturn.jpg", 0.098), ("uranus", "planets/2k_uranus.jpg", 0.02),
    ("neptune", "planets/2k_neptune.jpg", 0.017), ("pluto", "moons/pluto.jpg", 0.0),
    ("moon", "@moon", 0.0), ("io", "moons/io.jpg", 0.0), ("europa", "moons/europa.jpg", 0.0),
    ("ganymede", "moons/ganymede.jpg", 0.0), ("callisto", "moons/callisto.jpg", 0.0),
    ("mimas", "moons/mimas.jpg", 0.0), ("titan", "moons/titan.jpg", 0.0),
    ("enceladus", "moons/enceladus.jpg", 0.0), ("dione", "moons/dione.jpg", 0.0),
    ("rhea", "moons/rhea.jpg", 0.0), ("ariel", "moons/ariel.jpg", 0.0), ("miranda", "moons/miranda.jpg", 0.0),
    ("oberon", "moons/oberon.jpg", 0.0), ("titania", "moons/titania.jpg", 0.0),
    ("triton", "moons/triton.jpg", 0.0), ("umbriel", "moons/umbriel.jpg", 0.0),
    ("phobos", None, 0.0), ("deimos", None, 0.0),
)
BODY_SIZE = 100

# The home box's tiles, 400 x 300: file, top and bottom colours of the
# ground, what stands in the middle.
TILES = (
    ("planetarium-429707_1280.jpg", (8, 10, 30), (40, 30, 60), "planetarium"),
    ("cassini-92364_1280.jpg", (0, 0, 0), (10, 10, 25), "@saturn"),
    ("ephemerides.jpg", (10, 20, 40), (30, 50, 80), "laptop"),
    ("ephemerides2.jpg", (5, 8, 25), (60, 50, 90), "night"),
    ("eclipse.png", (0, 0, 0), (5, 5, 15), "@totality"),
    ("cours.jpg", (30, 15, 15), (70, 40, 30), "stop_cours_off"),
    ("black-and-white-dictionary.jpg", (25, 25, 25), (70, 70, 70), "manual"),
    ("meteo.jpg", (40, 70, 120), (120, 150, 190), "cloud"),
    ("manual.jpg", (20, 30, 50), (50, 70, 100), "help"),
    ("rate.jpg", (40, 20, 10), (90, 60, 20), "star"),
)


def outputs():
    """Every file made, relative to the output folder."""
    out = []
    icons = "res/icons/"
    out += [icons + n + ".tga" for n in SCREEN_TGA]
    out += [icons + n + "_r.tga" for n in TOUCH_TGA]
    out += [icons + "bas_rouge.tga"]
    out += [icons + n + ".png" for n in sorted(set(MENU_PNG) | set(TOUCH_PNG))]
    out += [icons + n + "_r.png" for n in TOUCH_PNG]
    out += [icons + n + ".png" for n in LEGEND_PNG]
    out += [icons + "ic_arrow_back_white_36pt_3x.png", icons + "close.png"]
    out += [icons + b[0] + ".tga" for b in BODIES]
    out += [icons + "totality.tga"]
    out += [icons + n for n in ("Voyager.png", "hubble.png", "iss.png", "star.png", "galaxy.png", "m31.png",
                                "m51.png", "HighScale.png", "sun-rise.png", "cassini.jpg")]
    out += [icons + "moon%d.jpg" % n for n in range(0, 30)]
    out += [icons + "gestures%d.jpg" % n for n in range(1, 7)]
    out += ["res/ciel.jpg", "res/logo_android.jpg", "res/Hubble_Sees_a_Horsehead_of_a_Different_Color2.jpg"]
    out += ["res/" + t[0] for t in TILES]
    return out


def make_all(folder, maps, moon_map, earth_map, horsehead):
    sys.path.insert(0, HERE)
    import draw
    import scenes
    from PIL import Image
    from pictograms import PICTOGRAMS

    icons = os.path.join(folder, "res", "icons")
    res = os.path.join(folder, "res")

    def pictogram(name, size, colour=(255, 255, 255), height=None, aspect=1.0):
        c = draw.Canvas(256, aspect)
        PICTOGRAMS[name](c)
        return c.picture(size, colour, height)

    def save(path, image):
        tmp = path + ".part" + os.path.splitext(path)[1]
        draw.save(image, tmp)
        os.replace(tmp, path)

    os.makedirs(icons, exist_ok=True)
    for n in SCREEN_TGA:
        save(os.path.join(icons, n + ".tga"), pictogram(n, 64))
    for n in TOUCH_TGA:
        save(os.path.join(icons, n + "_r.tga"), pictogram(n, 64, RED))
    save(os.path.join(icons, "bas_rouge.tga"), pictogram("bas", 54, (0x99, 0, 0)))
    for n in sorted(set(MENU_PNG) | set(TOUCH_PNG)):
        save(os.path.join(icons, n + ".png"), pictogram(n, 64, (205, 205, 205) if n == "find2" else (255, 255, 255)))
    for n in TOUCH_PNG:
        save(os.path.join(icons, n + "_r.png"), pictogram(n, 64, RED))
    for n, colour in LEGEND_PNG.items():
        save(os.path.join(icons, n + ".png"), pictogram(n, 40, colour))
    save(os.path.join(icons, "ic_arrow_back_white_36pt_3x.png"), pictogram("back", 128))
    save(os.path.join(icons, "close.png"), pictogram("close", 35, height=25))

    def open_map(path):
        if path and os.path.exists(path):
            return draw_open(path)
        return None

    def draw_open(path):
        Image.MAX_IMAGE_PIXELS = None
        image = Image.open(path)
        image.load()
        # Globes of 100 pixels need no more than a 1024-wide map.
        if image.size[0] > 1024:
            image = image.resize((1024, 512), Image.BOX)
        return image.convert("RGB")

    def body_map(source):
        if source == "@earth":
            return open_map(earth_map)
        if source == "@moon":
            return open_map(moon_map)
        if source is None:
            return None
        return open_map(os.path.join(maps, source))

    saturn_map = None
    for stem, source, flattening in BODIES:
        surface = body_map(source)
        if stem == "sun":
            picture = scenes.sun_disc(surface, BODY_SIZE)
        elif stem == "saturn":
            saturn_map = surface
            picture = scenes.body_globe(surface, BODY_SIZE, rings=True, flattening=flattening)
        else:
            picture = scenes.body_globe(surface, BODY_SIZE, flattening=flattening,
                                        plain=(150, 140, 130) if surface is None else None)
        save(os.path.join(icons, stem + ".tga"), picture)
    save(os.path.join(icons, "totality.tga"), scenes.totality(100))

    save(os.path.join(icons, "Voyager.png"), pictogram("voyager", 128))
    save(os.path.join(icons, "hubble.png"), pictogram("hubble", 128))
    save(os.path.join(icons, "iss.png"), pictogram("iss", 128))
    save(os.path.join(icons, "star.png"), pictogram("star", 128, (255, 235, 170)))
    save(os.path.join(icons, "galaxy.png"), pictogram("galaxy", 128, (200, 210, 255)))
    save(os.path.join(icons, "HighScale.png"), pictogram("highscale", 128))
    save(os.path.join(icons, "sun-rise.png"), pictogram("rise", 128, (255, 200, 90)))
    for stem, kind, ratio in (("m31", "G", 0.39), ("m51", "G", 0.85)):
        picture = scenes.deep_sky_standin(kind, ratio, size=256, seed=sum(map(ord, stem)))
        save(os.path.join(icons, stem + ".png"), picture)
    saturn = scenes.body_globe(saturn_map, 256, rings=True, flattening=0.098)
    save(os.path.join(icons, "cassini.jpg"), draw.on_ground(saturn))

    moon = open_map(moon_map)
    for n in range(0, 30):
        save(os.path.join(icons, "moon%d.jpg" % n), scenes.moon_phase(moon, n))
    for n in range(1, 7):
        save(os.path.join(icons, "gestures%d.jpg" % n), scenes.gesture(n))

    panorama = scenes.desert_panorama(2048)
    save(os.path.join(res, "ciel.jpg"), scenes.night_scene(1500, 979, panorama=panorama, stars=2500))
    logo = scenes.tile(1200, 1200, (6, 8, 30), (60, 30, 70), pictogram=None, stars=600, seed=9)
    logo.alpha_composite(scenes.body_globe(saturn_map, 700, rings=True, flattening=0.098), (250, 250))
    save(os.path.join(res, "logo_android.jpg"), logo)
    if horsehead and os.path.exists(horsehead):
        splash = Image.open(horsehead).convert("RGB")
        w, h = splash.size
        # The part above the title that the start-up picture carries in its lowest quarter (the splash
        # document writes its own title), around the nebula, cropped to 600 x 377 proportions and scaled.
        crop_h = int(h * 0.75)
        crop_w = min(w, int(round(crop_h * 600 / 377)))
        left = min(w - crop_w, max(0, int(w * 0.65) - crop_w // 2))
        splash = splash.crop((left, 0, left + crop_w, crop_h)).resize((600, 377), Image.LANCZOS)
    else:
        splash = scenes.night_scene(600, 377, panorama=panorama, stars=400)
    save(os.path.join(res, "Hubble_Sees_a_Horsehead_of_a_Different_Color2.jpg"), splash)
    for i, (name, top, bottom, middle) in enumerate(TILES):
        height = 301 if name.startswith("planetarium") else 300
        if middle == "@saturn":
            img = scenes.tile(400, height, top, bottom, picture=scenes.body_globe(saturn_map, 200, rings=True,
                                                                                  flattening=0.098),
                              seed=i + 20, scale=0.9)
        elif middle == "@totality":
            img = scenes.tile(400, height, top, bottom, picture=scenes.totality(200), seed=i + 20, scale=0.8)
        elif middle == "stop_cours_off":
            c = draw.Canvas(256)
            c.poly([(0.5, 0.16), (0.96, 0.36), (0.5, 0.56), (0.04, 0.36)])
            c.poly([(0.22, 0.46), (0.22, 0.66), (0.5, 0.78), (0.78, 0.66), (0.78, 0.46), (0.5, 0.58)])
            c.line([(0.88, 0.4), (0.88, 0.62)], 0.04)
            img = scenes.tile(400, height, top, bottom, picture=c.picture(186), seed=i + 20)
        else:
            img = scenes.tile(400, height, top, bottom, pictogram=middle, seed=i + 20)
        save(os.path.join(res, name), img if name.endswith(".png") else img.convert("RGB"))
    return 0


def main(argv):
    if argv[:1] == ["--list"]:
        print("\n".join(outputs()))
        return 0
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    padded = argv + [""] * (5 - len(argv))
    return make_all(*padded[:5])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
