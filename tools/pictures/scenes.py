"""Pictures that are scenes rather than pictograms: the desert landscape
(sphere panorama, cube faces, flat fallback, previews), the cloud dome, star
sprites, deep-sky stand-ins, galaxy shapes, body globes, Moon phases, the
home box's sky and tiles, the splash and the help box's gestures. Each
function returns a PIL image; nothing here writes a file."""
import math

import numpy as np
from PIL import Image, ImageDraw

import draw
from draw import Canvas, fractal_noise, globe
from pictograms import PICTOGRAMS

# --- Desert landscape ----------------------------------------------------------

SAND = np.array([0.80, 0.56, 0.32])
ROCK = np.array([0.50, 0.36, 0.26])
DARK_ROCK = np.array([0.22, 0.18, 0.16])


def desert_profile(columns, seed=27):
    """Height of the skyline above the horizon, degrees, per panorama column
    (wraps around): low dunes everywhere, a few rock buttes and ridges."""
    t = np.arange(columns) / columns
    rng = np.random.default_rng(seed)
    dunes = 1.0 + 2.5 * fractal_noise((1, columns), seed, octaves=6, base=6)[0]
    rocks = np.zeros(columns)
    for _ in range(7):
        centre = rng.random()
        width = 0.012 + 0.03 * rng.random()
        height = 3.5 + 4.5 * rng.random()
        d = np.abs(((t - centre + 0.5) % 1.0) - 0.5) / width
        # Buttes: flat tops and steep flanks.
        rocks = np.maximum(rocks, height * np.clip(1.6 - d ** 2.5, 0, 1) ** 0.35)
    ridge = 2.5 * fractal_noise((1, columns), seed + 1, octaves=7, base=3)[0] ** 2
    return dunes + np.maximum(rocks, ridge)


def desert_panorama(width=4096, seed=27):
    """Full 2:1 equirectangular RGBA panorama: columns are azimuth, the middle
    row is the horizon, the top row the zenith; the sky is transparent."""
    height = width // 2
    profile = desert_profile(width, seed)
    # Only the rows up to just above the highest rock are drawn; the sky above stays transparent.
    first = max(0, int((90.0 - profile.max() - 2.0) * height / 180.0))
    rows = np.arange(first, height)
    alt = (90.0 - (rows + 0.5) * 180.0 / height)[:, None]  # degrees per row
    shape = (height - first, width)
    noise = fractal_noise(shape, seed + 2, octaves=6, base=8)
    fine = fractal_noise(shape, seed + 3, octaves=4, base=64)
    # Rock where the skyline stands above the dunes, sand below, with ripples on the sand.
    rockiness = np.clip((profile[None, :] - 3.2) / 1.5, 0, 1) * np.clip((alt + 1.5) / 3.0, 0, 1)
    ripples = 0.5 + 0.5 * np.sin((alt * 9.0 + 6 * noise) * 2.0)
    sand = SAND[None, None, :] * (0.8 + 0.25 * noise[..., None] + 0.08 * ripples[..., None])
    rock = ROCK[None, None, :] * (0.7 + 0.5 * noise[..., None] + 0.3 * fine[..., None])
    strata = 0.9 + 0.1 * np.sin(alt * 5.0 + noise * 6)
    rock = rock * strata[..., None]
    colour = sand * (1 - rockiness[..., None]) + rock * rockiness[..., None]
    # Ground darkens towards the nadir (the observer's own shadowed ground).
    colour = colour * np.clip(1.0 + alt / 140.0, 0.5, 1.0)[..., None]
    # A soft one-pixel edge on the skyline.
    alpha = np.clip((profile[None, :] - alt) / (180.0 / height) + 0.5, 0, 1)
    pixels = np.zeros((height, width, 4), dtype=np.uint8)
    drawn = np.concatenate([np.clip(colour, 0, 1), alpha[..., None]], axis=2)
    pixels[first:] = (drawn * 255 + 0.5).astype(np.uint8)
    return Image.fromarray(pixels, "RGBA")


def flat_panorama(width=1024):
    """The plain fallback: flat sand below the horizon, transparent above."""
    height = width // 2
    noise = fractal_noise((height, width), 5, octaves=5, base=8)
    colour = SAND[None, None, :] * (0.75 + 0.3 * noise[..., None])
    alpha = np.zeros((height, width))
    alpha[height // 2:, :] = 1.0
    pixels = np.concatenate([colour, alpha[..., None]], axis=2)
    return Image.fromarray((np.clip(pixels, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


def sample_panorama(panorama, azimuth, altitude):
    """Nearest samples of the panorama at azimuth (0..2 pi, column 0 at 0)
    and altitude (radians) arrays."""
    a = np.asarray(panorama)
    h, w = a.shape[:2]
    u = ((azimuth / (2 * math.pi)) % 1.0 * w).astype(int) % w
    v = np.clip(((0.5 - altitude / math.pi) * h).astype(int), 0, h - 1)
    return a[v, u]


# Cube faces: name, azimuth of the face's centre (radians). The sides cover
# 90 degrees of azimuth and -45..+45 degrees of altitude on the plane through
# their four corners, as the cube pass lays them.
CUBE_FACES = (("right", 0.5 * math.pi), ("front", 0.0), ("left", 1.5 * math.pi), ("back", math.pi))


def cube_face(panorama, centre, size=1024):
    """One side face re-projected from the panorama: the face is the plane
    x = cos 45 cos 45 through the corners at azimuth and altitude +-45
    degrees; column 0 is the face's right edge (azimuth centre + 45)."""
    s = (np.arange(size) + 0.5) / size * 2 - 1
    t = 1 - (np.arange(size) + 0.5) / size * 2
    S, T = np.meshgrid(-s, t)
    x = 0.5
    y = 0.5 * S
    z = math.sqrt(0.5) * T
    azimuth = centre + np.arctan2(y, x)
    altitude = np.arctan2(z, np.sqrt(x * x + y * y))
    return Image.fromarray(sample_panorama(panorama, azimuth, altitude), "RGBA")


def cube_floor(size=512):
    noise = fractal_noise((size, size), 9, octaves=5, base=6, wrap_x=False)
    colour = SAND[None, None, :] * (0.55 + 0.25 * noise[..., None])
    return Image.fromarray((np.clip(colour, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def landscape_preview(panorama, width=256, height=128):
    """The horizon band of the panorama (altitude -20..+25) over a dusk sky."""
    a = panorama
    w, h = a.size
    top = int((0.5 - 25 / 180) * h)
    bottom = int((0.5 + 20 / 180) * h)
    band = a.crop((0, top, w // 3, bottom)).resize((width, height), Image.LANCZOS)
    sky = night_sky_gradient(width, height, (40, 60, 110), (150, 110, 120))
    sky.alpha_composite(band)
    return sky.convert("RGB")


# --- Sky -------------------------------------------------------------------------

def night_sky_gradient(width, height, top, bottom):
    t = np.linspace(0, 1, height)[:, None, None]
    top = np.array(top, dtype=np.float64)[None, None, :]
    bottom = np.array(bottom, dtype=np.float64)[None, None, :]
    rgb = np.broadcast_to(top * (1 - t) + bottom * t, (height, width, 3))
    alpha = np.full((height, width, 1), 255.0)
    return Image.fromarray(np.concatenate([rgb, alpha], axis=2).astype(np.uint8), "RGBA")


def star_field(image, count, seed, region=1.0, colourful=True):
    """Sprinkles stars over the top `region` part of an RGBA image."""
    rng = np.random.default_rng(seed)
    d = ImageDraw.Draw(image)
    w, h = image.size
    for _ in range(count):
        x = rng.random() * w
        y = rng.random() * h * region
        m = rng.random() ** 3
        r = 0.4 + 1.8 * m
        tint = rng.choice([(255, 255, 255), (200, 215, 255), (255, 230, 200), (255, 205, 170)]) \
            if colourful else (255, 255, 255)
        level = 0.35 + 0.65 * m
        col = tuple(int(c * level) for c in tint) + (255,)
        d.ellipse([x - r, y - r, x + r, y + r], fill=col)
    return image


def clouds(width=1024, seed=11):
    """The cloud dome: white clouds with alpha, columns azimuth, top row the
    zenith, bottom row the horizon (hemisphere mapping)."""
    height = width // 2
    n = fractal_noise((height, width), seed, octaves=7, base=5)
    # Towards the zenith, where every column meets, each row becomes even, so that the clouds do not
    # swirl into a point there.
    w = np.clip((np.arange(height) / height) / 0.25, 0, 1)[:, None]
    n = n * w + n.mean(axis=1, keepdims=True) * (1 - w)
    alpha = np.clip((n - 0.48) * 3.2, 0, 1) ** 1.3
    shade = 0.78 + 0.22 * fractal_noise((height, width), seed + 1, octaves=4, base=10)
    rgb = np.stack([shade, shade, shade * 1.02], axis=2)
    pixels = np.concatenate([np.clip(rgb, 0, 1), alpha[..., None]], axis=2)
    return Image.fromarray((pixels * 255 + 0.5).astype(np.uint8), "RGBA")


# Colours of the star sprites by spectral class (blackbody-like tints).
SPECTRAL = {
    "ostar": (155, 176, 255), "bstar": (170, 191, 255), "fstar": (248, 247, 255),
    "gstar": (255, 244, 234), "kstar": (255, 210, 161), "mstar": (255, 170, 110),
}


def star_sprite(colour, size=256, spikes=False):
    """A star's glow on black: a white-hot core in a coloured halo."""
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    core = np.exp(-(r / 0.08) ** 2)
    halo = (1 + (r / 0.16) ** 2) ** -1.6 * np.clip((1 - r) / 0.2, 0, 1)
    col = np.array(colour, dtype=np.float64) / 255
    rgb = core[..., None] * 1.0 + halo[..., None] * col[None, None, :]
    if spikes:
        sp = (np.exp(-(x / 0.012) ** 2) + np.exp(-(y / 0.012) ** 2)) * np.clip(1 - r, 0, 1) ** 2
        rgb = rgb + 0.7 * sp[..., None] * col[None, None, :]
    return Image.fromarray((np.clip(rgb, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def star_look(size=64, spikes=False, hard=False):
    """A star picture of textures/Stars (white, alpha = brightness)."""
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    if hard:
        v = np.clip((0.45 - r) / 0.08, 0, 1) + 0.25 * np.exp(-(r / 0.5) ** 2)
    else:
        v = np.exp(-(r / 0.22) ** 2) + 0.3 * (1 + (r / 0.2) ** 2) ** -1.5
    if spikes:
        v = v + 0.6 * (np.exp(-(x / 0.035) ** 2) + np.exp(-(y / 0.035) ** 2)) * np.clip(1 - r, 0, 1) ** 2
    v = np.clip(v, 0, 1) * np.clip((0.98 - r) / 0.1, 0, 1)
    v8 = (np.sqrt(v) * 255 + 0.5).astype(np.uint8)
    return Image.merge("RGBA", [Image.fromarray(v8)] * 4)


# --- Deep sky ----------------------------------------------------------------------

def deep_sky_standin(kind, axis_ratio, size=512, seed=0):
    """A stand-in picture of a deep-sky object on black, drawn from its type
    (OpenNGC type code), with its major axis across the picture (x, as the
    sky pass lays the generic shapes) and its minor axis from axis_ratio."""
    rng_seed = 1000 + seed
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    q = max(0.15, min(1.0, axis_ratio))
    u, v = x, y / q  # major axis along x
    r = np.sqrt(u * u + v * v) / 0.9
    noise = fractal_noise((size, size), rng_seed, octaves=6, base=4, wrap_x=False)
    edge = np.clip((1.0 - np.sqrt(x * x + y * y)) / 0.08, 0, 1)
    if kind == "G":
        phi = np.arctan2(v, u)
        arms = 0.5 + 0.5 * np.cos(2 * (phi - 2.2 * np.log(r + 0.05)))
        disc = np.exp(-r / 0.28)
        bulge = np.exp(-(r / 0.1) ** 2)
        lum = disc * (0.55 + 0.45 * arms * (0.6 + 0.4 * noise)) + bulge
        lum = np.clip(lum, 0, 1) ** 0.55
        col = np.stack([lum * 1.0, lum * 0.92, lum * 0.84 + 0.12 * disc * arms], 2)
    elif kind == "PN":
        ring = np.exp(-((r - 0.5) / 0.14) ** 2) * (0.7 + 0.3 * noise)
        inner = 0.35 * np.exp(-(r / 0.45) ** 2)
        col = np.stack([ring * 1.0 + inner * 0.3, ring * 0.55 + inner * 0.9, ring * 0.35 + inner * 0.9], 2)
    elif kind == "GCl":
        rng = np.random.default_rng(rng_seed)
        col = np.zeros((size, size, 3))
        img = Image.new("RGB", (size, size))
        d = ImageDraw.Draw(img)
        for _ in range(3000):
            rr = abs(rng.standard_normal()) * 0.22
            a = rng.random() * 2 * math.pi
            px = (0.5 + rr * math.cos(a) * 0.5) * size
            py = (0.5 + rr * math.sin(a) * 0.5) * size
            m = 0.3 + 0.7 * rng.random() ** 2
            t = rng.choice([(255, 240, 210), (255, 220, 170), (220, 230, 255)])
            d.ellipse([px - 1.2, py - 1.2, px + 1.2, py + 1.2], fill=tuple(int(k * m) for k in t))
        col = np.asarray(img, dtype=np.float64) / 255
        col = col + 0.5 * np.exp(-(np.sqrt(x * x + y * y) / 0.2) ** 2)[..., None] * np.array([1, 0.93, 0.8])
    elif kind == "SNR":
        fil = np.clip(1 - np.abs(noise - 0.5) * 8, 0, 1) * np.exp(-(r / 0.8) ** 4)
        glow = 0.4 * np.exp(-(r / 0.5) ** 2)
        col = np.stack([fil * 1.0 + glow * 0.7, fil * 0.45 + glow * 0.7, fil * 0.3 + glow * 0.9], 2)
    else:  # emission and reflection nebulae, HII regions, clusters with nebulosity
        wisps = np.clip(noise * 1.6 - 0.35, 0, 1) ** 1.5
        body = np.exp(-(r / 0.65) ** 2)
        dark = np.clip(1.2 - fractal_noise((size, size), rng_seed + 7, octaves=5, base=6, wrap_x=False) * 1.8, 0, 1)
        lum = np.clip(2.2 * body * wisps * (0.45 + 0.55 * dark), 0, 1) ** 0.7
        col = np.stack([lum * 1.0, lum * 0.42, lum * 0.5 + 0.2 * body * wisps], 2)
    col = np.clip(col * edge[..., None], 0, 1)
    return Image.fromarray((col * 255 + 0.5).astype(np.uint8), "RGB")


def galaxy_shape(hubble, size=512):
    """Face-on galaxy of a Hubble type (I, Sa, Sb, Sc, SBa, SBb, SBc) on
    black, alpha equal to the brightness."""
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    phi = np.arctan2(y, x)
    noise = fractal_noise((size, size), len(hubble) * 7 + ord(hubble[-1]), octaves=6, base=4, wrap_x=False)
    if hubble == "I":
        lum = np.exp(-r / 0.3) * np.clip(noise * 1.8 - 0.3, 0, 1) * 1.4
    else:
        wind = {"a": 5.0, "b": 3.0, "c": 1.8}[hubble[-1]]
        bulge_size = {"a": 0.16, "b": 0.11, "c": 0.07}[hubble[-1]]
        rr = r
        if hubble.startswith("SB"):
            bar = np.exp(-(np.abs(x) / 0.32) ** 4 - (np.abs(y) / 0.05) ** 2)
            start = 0.3
        else:
            bar = 0.0
            start = 0.05
        arms = 0.5 + 0.5 * np.cos(2 * (phi - wind * np.log(np.maximum(rr, start) / start)))
        arms = arms ** 3 * np.clip((rr - start * 0.7) / 0.1, 0, 1)
        disc = np.exp(-rr / 0.3)
        lum = disc * (0.35 + 1.2 * arms * (0.6 + 0.5 * noise)) + np.exp(-(rr / bulge_size) ** 2) + 0.45 * bar
        lum = np.clip(lum, 0, 1) ** 0.7
    lum = np.clip(lum * np.clip((1 - r) / 0.1, 0, 1), 0, 1)
    rgb = np.stack([lum, lum * 0.95, lum * 0.9 + 0.1 * lum * (1 - lum)], 2)
    pixels = np.concatenate([rgb, lum[..., None]], 2)
    return Image.fromarray((np.clip(pixels, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


def nebula_blob(size=256, galaxy=False):
    """The generic deep-sky shapes: a soft elongated galaxy glow, or a
    patchy nebula glow (grey, on black)."""
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    if galaxy:
        lum = np.exp(-r / 0.25) + 0.6 * np.exp(-(r / 0.08) ** 2)
    else:
        noise = fractal_noise((size, size), 3, octaves=5, base=4, wrap_x=False)
        lum = np.exp(-(r / 0.55) ** 2) * (0.5 + 0.7 * noise)
    lum = np.clip(lum * np.clip((1 - r) / 0.15, 0, 1), 0, 1)
    return Image.fromarray((lum * 255 + 0.5).astype(np.uint8), "L").convert("RGB")


# --- Bodies and the Moon --------------------------------------------------------

def moon_phase(moon_map, number, size=200):
    """The Moon at phase number 0..29 of the home box's card and the rise and
    set table: 0 is new Moon, 14.5 full, 29 the next new Moon; lit on the
    right while waxing. The dark side keeps the earthshine, strongest when
    the Earth seen from the Moon is full (at new Moon), so that the disc shows
    at every phase."""
    angle = number * (360.0 / 29.0)  # degrees along the lunation
    fraction = angle / 180.0 if angle <= 180.0 else (360.0 - angle) / 180.0
    i = math.acos(max(-1.0, min(1.0, 2 * fraction - 1)))  # phase angle
    side = 1.0 if angle <= 180.0 else -1.0
    sun = (side * math.sin(i), 0.0, math.cos(i))
    earthshine = 0.02 + 0.16 * (1.0 - fraction) ** 2
    return draw.on_ground(globe(moon_map, size, sun, ambient=earthshine, limb=0.1))


def body_globe(surface, size=100, sun=(-0.45, 0.25, 0.86), rings=False, flattening=0.0, plain=None):
    """A body lit from the upper left; Saturn with its rings."""
    if rings:
        inner = int(size * 0.58)
        ball = globe(surface, inner, sun, ambient=0.08, flattening=flattening)
        out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        ring = Canvas(size)
        ring.ellipse(0.5, 0.5, 0.49, 0.16)
        ring.cut().ellipse(0.5, 0.5, 0.33, 0.1).ink()
        ring_front = ring.picture(size, (214, 192, 150))
        back = Canvas(size)
        back.rect(0, 0, 1, 0.5)
        back_mask = back.mask(size)
        band = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        band.paste(ring_front, (0, 0), back_mask)
        out.alpha_composite(band)
        out.alpha_composite(ball, ((size - inner) // 2, (size - inner) // 2))
        front = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        front_mask = Image.eval(back_mask, lambda v: 255 - v)
        front.paste(ring_front, (0, 0), front_mask)
        out.alpha_composite(front)
        return out
    if plain is not None:
        surface = Image.new("RGB", (8, 4), plain)
    return globe(surface, size, sun, ambient=0.08, flattening=flattening)


def sun_disc(surface, size=100):
    pic = globe(surface, int(size * 0.8), (0, 0, 1), ambient=1.0, limb=0.0)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    glow = np.clip((1 - r) / 0.25, 0, 1) * 0.8
    g = np.stack([np.full_like(r, 1.0), np.full_like(r, 0.75), np.full_like(r, 0.3), glow], 2)
    out = Image.fromarray((g * 255).astype(np.uint8), "RGBA")
    off = (size - pic.size[0]) // 2
    out.alpha_composite(pic, (off, off))
    return out


def totality(size=100):
    """A total solar eclipse: a black disc in a white corona."""
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    phi = np.arctan2(y, x)
    streamers = 0.6 + 0.4 * np.cos(4 * phi) ** 2
    corona = np.clip((r - 0.42) / 0.03, 0, 1) * np.exp(-(r - 0.42) / (0.18 * streamers))
    corona = corona * np.clip((1 - r) / 0.1, 0, 1)
    disc = r < 0.42
    rgb = np.stack([corona, corona * 0.97, corona * 0.92], 2)
    alpha = np.where(disc, 1.0, corona)
    pixels = np.concatenate([rgb, alpha[..., None]], 2)
    return Image.fromarray((np.clip(pixels, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


# --- Screens ------------------------------------------------------------------------

def night_scene(width, height, seed=3, panorama=None, stars=900):
    """A night sky over the desert skyline (the home box's sky picture)."""
    img = night_sky_gradient(width, height, (6, 8, 22), (38, 44, 78))
    # A faint Milky Way band across the picture.
    noise = fractal_noise((height, width), seed, octaves=6, base=4, wrap_x=False)
    yy, xx = np.mgrid[0:height, 0:width]
    band = np.exp(-((yy - (0.15 * height + 0.45 * xx * height / width)) / (0.12 * height)) ** 2)
    glow = (band * (0.4 + 0.6 * noise) * 60).astype(np.float64)
    arr = np.asarray(img).astype(np.float64)
    arr[..., :3] += glow[..., None] * np.array([0.9, 0.9, 1.0])
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
    star_field(img, stars, seed)
    if panorama is not None:
        w, h = panorama.size
        top = int((0.5 - 12 / 180) * h)
        bottom = int((0.5 + 6 / 180) * h)
        skyline = panorama.crop((w // 2, top, w // 2 + w // 4, bottom)).resize((width, int(height * 0.3)))
        dark = Image.eval(skyline.convert("RGB"), lambda v: int(v * 0.18))
        dark.putalpha(skyline.getchannel("A"))
        img.alpha_composite(dark, (0, height - dark.size[1]))
    return img.convert("RGB")


def tile(width, height, top, bottom, pictogram=None, picture=None, seed=1, stars=120, scale=0.62):
    """A home-box tile: a gradient with stars and a pictogram or a picture in the middle."""
    img = night_sky_gradient(width, height, top, bottom)
    star_field(img, stars, seed)
    if picture is not None:
        s = int(min(width, height) * scale)
        pic = picture.resize((s, s), Image.LANCZOS) if picture.size != (s, s) else picture
        img.alpha_composite(pic, ((width - s) // 2, (height - s) // 2))
    if pictogram is not None:
        c = Canvas(256)
        PICTOGRAMS[pictogram](c)
        s = int(min(width, height) * scale)
        img.alpha_composite(c.picture(s), ((width - s) // 2, (height - s) // 2))
    return img


# Gestures of the help box: (finger dots: (x, y) on the hand's picture,
# motion arrows: ((x0, y0), (x1, y1)), rings: (x, y, r)).
GESTURES = {
    1: dict(fingers=[(0.46, 0.3)], arrows=[((0.52, 0.18), (0.86, 0.18))]),
    2: dict(fingers=[(0.4, 0.3), (0.58, 0.3)], arrows=[((0.36, 0.16), (0.16, 0.08)), ((0.62, 0.16), (0.84, 0.08))]),
    3: dict(fingers=[(0.4, 0.3), (0.58, 0.3)], arrows=[((0.16, 0.08), (0.36, 0.16)), ((0.84, 0.08), (0.62, 0.16))]),
    4: dict(fingers=[(0.4, 0.3), (0.52, 0.28)], arrows=[((0.56, 0.14), (0.88, 0.14))]),
    5: dict(fingers=[(0.4, 0.3), (0.58, 0.3)], turn=True),
    6: dict(fingers=[(0.46, 0.3)], rings=[(0.46, 0.3, 0.08), (0.46, 0.3, 0.13)]),
}


def gesture(number, size=250):
    """Grey line drawing of a hand on white with dark dots on the touching
    fingertips and the motion's arrows or rings."""
    spec = GESTURES[number]
    two = len(spec["fingers"]) == 2
    outline = Canvas(size)
    fill = Canvas(size)
    # Palm and fingers: pointing fingers up, the others folded.
    for cv, grow in ((outline, 0.022), (fill, 0.0)):
        cv.rect(0.32 - grow, 0.52 - grow, 0.72 + grow, 0.92 + grow, 0.08 + grow)
        for (x, y) in spec["fingers"]:
            cv.line([(x, y), (x + (0.52 - x) * 0.3, 0.6)], 0.1 + 2 * grow)
        if not two:
            cv.line([(0.58, 0.46), (0.6, 0.6)], 0.1 + 2 * grow)
        cv.line([(0.66, 0.5), (0.68, 0.62)], 0.095 + 2 * grow)
        cv.line([(0.34, 0.7), (0.22, 0.56)], 0.1 + 2 * grow)
    lines = Canvas(size)
    lines.image.paste(outline.image)
    lines.cut()
    lines.image.paste(Image.new("L", lines.image.size, 0), (0, 0), fill.image)
    lines.ink()
    for (x0, y0), (x1, y1) in spec.get("arrows", []):
        lines.arrow(x0, y0, x1, y1, 0.025, head=0.07)
    for (x, y, r) in spec.get("rings", []):
        lines.ring(x, y, r, 0.018)
    if spec.get("turn"):
        lines.arc(0.49, 0.3, 0.17, 200, 330, 0.025)
        lines.arc(0.49, 0.3, 0.17, 20, 150, 0.025)
        lines.poly([(0.66, 0.18), (0.6, 0.25), (0.69, 0.27)])
        lines.poly([(0.32, 0.42), (0.38, 0.35), (0.29, 0.33)])
    img = Image.new("RGBA", (size, size), (255, 255, 255, 255))
    img.alpha_composite(lines.picture(size, (120, 120, 120)))
    dots = Canvas(size)
    for (x, y) in spec["fingers"]:
        dots.disc(x, y, 0.03)
    img.alpha_composite(dots.picture(size, (40, 40, 40)))
    return img.convert("RGB")
