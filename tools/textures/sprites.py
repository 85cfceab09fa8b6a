#!/usr/bin/env python3
"""Generates the view's small sprite pictures into a textures folder:

  white.tga         8 x 8     opaque white (stands in for missing textures)
  halo.tga          256 x 256 the Sun's glow: a bright core in a wide glare
  halo2.tga         256 x 256 a softer, wider glow (the Sun's second quad and
                              the twilight glow)
  Stars/etoile.tga  64 x 64   the horizon glow of the landscape: a small core
                              in a faint halo
  Stars/default.tga 64 x 64   the picture of every star of the sky, named by
                              the star-picture definition Stars/default.def
                              ("Default"): a point-spread profile, a bright
                              seeing core in the wide, soft wings of the eye's
                              and the optics' scattering (a Moffat profile),
                              so that a star keeps a bright middle when its
                              quad is only two or three pixels wide and a soft
                              edge when it is twenty
  lens.tga          128 x 128 lens-flare ghost: a thin bright ring
  lens2.tga         128 x 128 lens-flare ghost: a soft disc with a brighter rim

Every glow and ghost is white on a transparent ground, its alpha equal to its
brightness, and falls to exactly 0 (black, transparent) before the picture's
edge, so that no square outline shows when it is drawn with additive blending.
The star picture is drawn with the source alpha as the blend factor and
its texel times the star's colour: its colour and its alpha are both the
square root of the profile, so that a star adds its colour times the profile
itself (a picture whose colour and alpha were both the profile would add its
square: a pinpoint, and nothing for faint stars; a white picture with the
profile in its alpha alone would turn every bright star white, its colour
times the scene luminosity being clamped to 1 before the blend).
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


def _glow_horizon(r):
    """The landscape's horizon glow: a small core in a faint halo."""
    import numpy as np
    return np.exp(-(r / 0.12) ** 2) + 0.15 * np.exp(-(r / 0.45) ** 2)


def _glow_star(r):
    """Star point-spread profile: a Gaussian seeing core and Moffat wings
    (beta 2), the radius 1 at the middle of the picture's edge."""
    import numpy as np
    return 0.15 * np.exp(-(r / 0.1) ** 2) + 0.85 * (1.0 + (r / 0.6) ** 2) ** -2.0


def _ghost_ring(r):
    import numpy as np
    return np.exp(-((r - 0.72) / 0.06) ** 2) + 0.06 * (r < 0.72)


def _ghost_disc(r):
    import numpy as np
    return 0.55 * (1.0 / (1.0 + np.exp((r - 0.62) / 0.03))) + 0.45 * np.exp(-((r - 0.6) / 0.05) ** 2)


# file name, size in pixels, brightness as a function of the radius, colour
# and alpha the square root of the profile (the star picture)
SPRITES = (
    ("halo.tga", 256, _glow_halo, False),
    ("halo2.tga", 256, _glow_halo2, False),
    (os.path.join("Stars", "etoile.tga"), 64, _glow_horizon, False),
    (os.path.join("Stars", "default.tga"), 64, _glow_star, True),
    ("lens.tga", 128, _ghost_ring, False),
    ("lens2.tga", 128, _ghost_disc, False),
)


def sprite_image(size, brightness, root=False):
    """RGBA sprite whose grey colour and alpha both equal the brightness
    profile times the edge taper (premultiplied), or with `root` its square
    root, scaled so that the brightest pixel is 255."""
    import numpy as np
    from PIL import Image
    r = _radius(size)
    value = brightness(r) * _taper(r)
    value = value / value.max()
    if root:
        value = np.sqrt(value)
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
    for name, size, brightness, root in SPRITES:
        if tl.write_new(os.path.join(textures, name),
                        lambda p: tl.save_image(sprite_image(size, brightness, root), p)):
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
