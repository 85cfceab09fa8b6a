"""Drawing pieces shared by the picture scripts: a vector canvas in unit
coordinates (0..1 across, y downwards) rasterised with supersampling, so that
one drawing gives every size; globes rendered from an equirectangular map;
seeded noise; and writers that never replace an existing file.

Needs Debian's python3-pil and python3-numpy (run with /usr/bin/python3).
Every picture is deterministic: the same script gives the same bytes."""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SUPERSAMPLE = 4


class Canvas:
    """A coverage mask drawn with shapes in unit coordinates. `ink(v)` is 255
    for drawing and 0 for cutting; `mask(size)` gives the grey coverage at a
    pixel size, `picture(size, colour)` the coloured RGBA picture."""

    def __init__(self, resolution=256, aspect=1.0):
        self.w = int(resolution * SUPERSAMPLE)
        self.h = int(round(resolution * SUPERSAMPLE / aspect))
        self.image = Image.new("L", (self.w, self.h), 0)
        self.d = ImageDraw.Draw(self.image)
        self.value = 255

    def p(self, x, y):
        return (x * self.w, y * self.h)

    def px(self, length):
        return max(1, int(round(length * self.w)))

    def cut(self):
        """Following shapes cut out of what is drawn."""
        self.value = 0
        return self

    def ink(self):
        self.value = 255
        return self

    def poly(self, pts):
        self.d.polygon([self.p(x, y) for x, y in pts], fill=self.value)
        return self

    def disc(self, cx, cy, r):
        self.d.ellipse([self.p(cx - r, cy - r), self.p(cx + r, cy + r)], fill=self.value)
        return self

    def ellipse(self, cx, cy, rx, ry):
        self.d.ellipse([self.p(cx - rx, cy - ry), self.p(cx + rx, cy + ry)], fill=self.value)
        return self

    def ring(self, cx, cy, r, w):
        self.d.ellipse([self.p(cx - r - w / 2, cy - r - w / 2), self.p(cx + r + w / 2, cy + r + w / 2)],
                       outline=self.value, width=self.px(w))
        return self

    def arc(self, cx, cy, r, start, end, w):
        """Arc of the circle from start to end degrees (0 = right, clockwise, as on screen)."""
        self.d.arc([self.p(cx - r - w / 2, cy - r - w / 2), self.p(cx + r + w / 2, cy + r + w / 2)],
                   start, end, fill=self.value, width=self.px(w))
        for a in (start, end):
            t = math.radians(a)
            self.disc(cx + r * math.cos(t), cy + r * math.sin(t), w / 2)
        return self

    def line(self, pts, w, caps=True):
        self.d.line([self.p(x, y) for x, y in pts], fill=self.value, width=self.px(w), joint="curve")
        if caps:
            for x, y in (pts[0], pts[-1]):
                self.disc(x, y, w / 2)
        return self

    def rect(self, x0, y0, x1, y1, radius=0.0):
        if radius > 0:
            self.d.rounded_rectangle([self.p(x0, y0), self.p(x1, y1)], radius=self.px(radius), fill=self.value)
        else:
            self.d.rectangle([self.p(x0, y0), self.p(x1, y1)], fill=self.value)
        return self

    def frame(self, x0, y0, x1, y1, w, radius=0.0):
        self.d.rounded_rectangle([self.p(x0, y0), self.p(x1, y1)], radius=self.px(radius),
                                 outline=self.value, width=self.px(w))
        return self

    def arrow(self, x0, y0, x1, y1, w, head=0.16):
        """A shaft from (x0, y0) with a filled head at (x1, y1)."""
        a = math.atan2(y1 - y0, x1 - x0)
        bx, by = x1 - head * 0.8 * math.cos(a), y1 - head * 0.8 * math.sin(a)
        self.line([(x0, y0), (bx, by)], w)
        self.poly([(x1, y1),
                   (x1 - head * math.cos(a - 0.5), y1 - head * math.sin(a - 0.5)),
                   (x1 - head * math.cos(a + 0.5), y1 - head * math.sin(a + 0.5))])
        return self

    def star(self, cx, cy, r, points=5, inner=0.45, turn=0.0):
        pts = []
        for i in range(points * 2):
            a = -math.pi / 2 + turn + i * math.pi / points
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return self.poly(pts)

    def mask(self, width, height=None):
        height = height or int(round(width * self.h / self.w))
        return self.image.resize((width, height), Image.BOX)

    def picture(self, width, colour=(255, 255, 255), height=None):
        m = self.mask(width, height)
        solid = Image.new("RGB", m.size, colour)
        solid.putalpha(m)
        return solid


# Strokes of the few letters and digits the pictograms show, in a unit box
# (x 0..1, y 0..1 downwards): lists of polylines.
GLYPHS = {
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "E": [[(1, 0), (0, 0), (0, 1), (1, 1)], [(0, 0.5), (0.75, 0.5)]],
    "S": [[(1, 0.1), (0.85, 0), (0.15, 0), (0, 0.15), (0, 0.38), (0.15, 0.5), (0.85, 0.5), (1, 0.62),
           (1, 0.85), (0.85, 1), (0.15, 1), (0, 0.9)]],
    "W": [[(0, 0), (0.25, 1), (0.5, 0.35), (0.75, 1), (1, 0)]],
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.22, 0.62), (0.78, 0.62)]],
    "1": [[(0.2, 0.25), (0.6, 0), (0.6, 1)]],
    "x": [[(0, 0.35), (1, 1)], [(1, 0.35), (0, 1)]],
    "i": [[(0.5, 0.35), (0.5, 1)]],
    "?": [[(0, 0.25), (0.2, 0), (0.8, 0), (1, 0.22), (1, 0.38), (0.5, 0.6), (0.5, 0.75)]],
    "3": [[(0, 0), (1, 0), (0.45, 0.42), (0.85, 0.45), (1, 0.7), (0.8, 1), (0.15, 1), (0, 0.85)]],
    "D": [[(0, 0), (0, 1), (0.55, 1), (1, 0.7), (1, 0.3), (0.55, 0), (0, 0)]],
}


def text(c, s, x, y, height, w, spacing=0.25):
    """Stroked text: each glyph height tall and 0.62 height wide, from (x, y) top left."""
    gw = height * 0.62
    for ch in s:
        for stroke in GLYPHS[ch]:
            c.line([(x + gw * u, y + height * v) for u, v in stroke], w)
        if ch == "i":
            c.disc(x + gw * 0.5, y + height * 0.1, w * 0.6)
        x += gw * (1 + spacing)


# --- Writers ---------------------------------------------------------------

def save(image, path):
    """Saves by extension: JPEG quality 90, PNG, or TGA 2.0 32-bit with
    alpha, uncompressed, origin at the bottom left (Qt's reader wants the
    TGA 2.0 footer)."""
    ext = os.path.splitext(path)[1].lower()
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if ext in (".jpg", ".jpeg"):
        image.convert("RGB").save(path, "JPEG", quality=90)
    elif ext == ".png":
        image.save(path, "PNG", compress_level=6)
    elif ext == ".tga":
        rgba = image.convert("RGBA")
        w, h = rgba.size
        a = np.asarray(rgba)[::-1, :, [2, 1, 0, 3]]
        header = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w & 255, w >> 8, h & 255, h >> 8, 32, 8])
        footer = bytes(8) + b"TRUEVISION-XFILE.\0"
        with open(path, "wb") as f:
            f.write(header + a.tobytes() + footer)
    else:
        raise ValueError("unsupported picture extension: %s" % path)


def write_new(target, make):
    """Writes the picture make() returns unless target exists; the file
    appears under its name only when complete. True when written."""
    if os.path.lexists(target):
        return False
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    ext = os.path.splitext(target)[1]
    temporary = "%s.part.%d%s" % (target, os.getpid(), ext)
    try:
        result = make()
        if isinstance(result, (bytes, str)):
            with open(temporary, "wb") as f:
                f.write(result.encode() if isinstance(result, str) else result)
        else:
            save(result, temporary)
        os.replace(temporary, target)
    except BaseException:
        if os.path.exists(temporary):
            os.remove(temporary)
        raise
    return True


# --- Noise and globes --------------------------------------------------------

def fractal_noise(shape, seed, octaves=5, base=4, persistence=0.55, wrap_x=True):
    """Value noise in [0, 1] of the given (rows, columns) shape, smooth and
    seeded; wraps horizontally when wrap_x (for panoramas)."""
    rng = np.random.default_rng(seed)
    rows, cols = shape
    total = np.zeros(shape, dtype=np.float64)
    amplitude, norm = 1.0, 0.0
    for o in range(octaves):
        cells_x = base * (2 ** o)
        cells_y = max(2, int(round(cells_x * rows / cols)))
        grid = rng.random((cells_y + 1, cells_x + 1))
        if wrap_x:
            grid[:, -1] = grid[:, 0]
        ys = np.linspace(0, cells_y, rows, endpoint=False)
        xs = np.linspace(0, cells_x, cols, endpoint=False)
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        ty = ys - y0
        tx = xs - x0
        ty = ty * ty * (3 - 2 * ty)
        tx = tx * tx * (3 - 2 * tx)
        a = grid[y0][:, x0]
        b = grid[y0][:, x0 + 1]
        c = grid[y0 + 1][:, x0]
        d = grid[y0 + 1][:, x0 + 1]
        top = a + (b - a) * tx[None, :]
        bottom = c + (d - c) * tx[None, :]
        total += amplitude * (top + (bottom - top) * ty[:, None])
        norm += amplitude
        amplitude *= persistence
    return total / norm


def globe(surface, size, sun=(0.0, 0.0, 1.0), ambient=0.0, limb=0.25, flattening=0.0, tilt=0.0):
    """RGBA picture of a sphere size x size wearing the equirectangular map
    `surface` (a PIL image, longitude -180..180 left to right, or None for a
    plain grey), seen from +z with north up and longitude 0 facing the
    viewer, lit by the unit vector sun (x right, y up, z towards the viewer):
    the terminator falls where the sun is at the horizon. Transparent outside
    the disc; the edge is antialiased."""
    ss = 3
    n = size * ss
    c = (np.arange(n) + 0.5) / n * 2 - 1
    x, y = np.meshgrid(c, -c)
    y = y / (1 - flattening)
    r2 = x * x + y * y
    inside = r2 <= 1.0
    z = np.sqrt(np.clip(1 - r2, 0, 1))
    if tilt:
        ct, st = math.cos(tilt), math.sin(tilt)
        x, y = x * ct - y * st, x * st + y * ct
    lat = np.arcsin(np.clip(y, -1, 1))
    lon = np.arctan2(x, z)
    if surface is not None:
        m = np.asarray(surface.convert("RGB"), dtype=np.float64) / 255.0
        mh, mw = m.shape[:2]
        u = ((lon / (2 * math.pi) + 0.5) * mw).astype(int) % mw
        v = np.clip(((0.5 - lat / math.pi) * mh).astype(int), 0, mh - 1)
        colour = m[v, u]
    else:
        colour = np.full(x.shape + (3,), 0.62)
    sx, sy, sz = sun
    norm = math.sqrt(sx * sx + sy * sy + sz * sz) or 1.0
    # Lighting with the unrotated normal (the disc's own x, y, z).
    xn, yn = np.meshgrid(c, -c)
    yn = yn / (1 - flattening)
    light = (xn * sx + yn * sy + z * sz) / norm
    # A narrow twilight band softens the terminator over a pixel or two.
    light = np.clip(light * 6.0 + 0.5, 0, 1) * (1 - limb + limb * np.clip(light, 0, 1) ** 0.5)
    light = ambient + (1 - ambient) * light
    rgb = np.clip(colour * light[..., None], 0, 1)
    alpha = inside.astype(np.float64)
    out = np.concatenate([rgb, alpha[..., None]], axis=2)
    out = out.reshape(size, ss, size, ss, 4)
    a = out[..., 3].mean(axis=(1, 3))
    premult = (out[..., :3] * out[..., 3:4]).mean(axis=(1, 3))
    col = np.where(a[..., None] > 0, premult / np.maximum(a[..., None], 1e-9), 0)
    pixels = np.concatenate([col, a[..., None]], axis=2)
    return Image.fromarray((pixels * 255 + 0.5).astype(np.uint8), "RGBA")


def on_ground(picture, ground=(0, 0, 0)):
    """The RGBA picture laid on a solid ground (for JPEG files)."""
    base = Image.new("RGBA", picture.size, ground + (255,))
    base.alpha_composite(picture)
    return base.convert("RGB")


def blur(image, radius):
    return image.filter(ImageFilter.GaussianBlur(radius))
