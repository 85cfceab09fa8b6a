#!/usr/bin/env python3
"""Generates the view's small sprite pictures into a textures folder:

  white.tga         8 x 8     opaque white (stands in for missing textures)
  halo.tga          256 x 256 the Sun's glow: a bright core in a wide glare
  halo2.tga         256 x 256 a softer, wider glow (the Sun's second quad and
                              the twilight glow)
  Stars/etoile.tga  64 x 64   a star's glow: a small core in a faint halo
  Stars/default.tga 64 x 64   the picture of every star of the sky (the same
                              glow), named by the star-picture definition
                              Stars/default.def ("Default")
  lens.tga          128 x 128 lens-flare ghost: a thin bright ring
  lens2.tga         128 x 128 lens-flare ghost: a soft disc with a brighter rim

Every glow and ghost is white on a transparent ground, its alpha equal to its
brightness, and falls to exactly 0 (black, transparent) before the picture's
edge, so that no square outline shows when it is drawn with additive blending.
A file that exists is never replaced.

Usage: sprites.py <textures folder>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texturelib as tl  # noqa: E402


def _radius(size):
    """Distance of each pixel centre from the picture centre, 1 at the middle of an edge."""
    import numpy as np
    c = (np.arange(size) + 0.5) / size * 2.0 - 1.0
    return np.hypot(c[None, :], c[:, None])


def _taper(r, start=0.8, end=0.97):
    """1 up to radius `start`, falling smoothly to 0 at `end`, 0 beyond."""
    import numpy as np
    t = np.clip((r - start) / (end - start), 0.0, 1.0)
    return 1.0 - t * t * (3.0 - 2.0 * t)


def _glow_halo(r):
    import numpy as np
    return np.exp(-(r / 0.07) ** 2) + 0.08 / (r * r / 0.01 + 1.0) + 0.25 * np.exp(-(r / 0.35) ** 2)


def _glow_halo2(r):
    import numpy as np
    return np.exp(-(r / 0.45) ** 2)


def _glow_star(r):
    import numpy as np
    return np.exp(-(r / 0.12) ** 2) + 0.15 * np.exp(-(r / 0.45) ** 2)


def _ghost_ring(r):
    import numpy as np
    return np.exp(-((r - 0.72) / 0.06) ** 2) + 0.06 * (r < 0.72)


def _ghost_disc(r):
    import numpy as np
    return 0.55 * (1.0 / (1.0 + np.exp((r - 0.62) / 0.03))) + 0.45 * np.exp(-((r - 0.6) / 0.05) ** 2)


# file name, size in pixels, brightness as a function of the radius
SPRITES = (
    ("halo.tga", 256, _glow_halo),
    ("halo2.tga", 256, _glow_halo2),
    (os.path.join("Stars", "etoile.tga"), 64, _glow_star),
    (os.path.join("Stars", "default.tga"), 64, _glow_star),
    ("lens.tga", 128, _ghost_ring),
    ("lens2.tga", 128, _ghost_disc),
)


def sprite_image(size, brightness):
    """RGBA sprite whose grey colour and alpha both equal the brightness
    profile times the edge taper (premultiplied, for additive blending),
    scaled so that its brightest pixel is 255."""
    import numpy as np
    from PIL import Image
    r = _radius(size)
    value = brightness(r) * _taper(r)
    value = value / value.max()
    level = np.clip(np.rint(value * 255.0), 0, 255).astype(np.uint8)
    rgba = np.dstack([level, level, level, level])
    return Image.fromarray(rgba, mode="RGBA")


def generate(textures):
    """Writes the missing sprites below `textures`; returns the files written."""
    written = []

    def white(path):
        import numpy as np
        from PIL import Image
        tl.save_image(Image.fromarray(np.full((8, 8, 4), 255, dtype=np.uint8), mode="RGBA"), path)
    if tl.write_new(os.path.join(textures, "white.tga"), white):
        written.append("white.tga")
    for name, size, brightness in SPRITES:
        if tl.write_new(os.path.join(textures, name), lambda p: tl.save_image(sprite_image(size, brightness), p)):
            written.append(name)

    def definition(path):
        with open(path, "w", encoding="utf-8") as out:
            out.write("name=Default\nfile=default.tga\npreview=default.tga\n")
    if tl.write_new(os.path.join(textures, "Stars", "default.def"), definition):
        written.append(os.path.join("Stars", "default.def"))
    return written


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    generate(argv[0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
