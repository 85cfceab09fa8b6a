#!/usr/bin/env python3
"""Reprojects a Milky Way panorama from galactic coordinates to J2000
equatorial coordinates, the frame of the sky backdrop picture.

Input: an equirectangular map in galactic longitude l and latitude b with the
galactic centre in the middle and l growing to the left (x = W (1/2 - l/360)).
The stored panorama (Solar System Scope, 8k_stars_milky_way.jpg) has the
galactic south pole at the top: the Large and Small Magellanic Clouds
(l 280.5, b -32.9 and l 302.8, b -44.3) and Orion (l 209, b -19) lie in its
upper half; --south-up reads it so. Without it, the north is at the top.

Output: an equirectangular map in right ascension and declination, J2000:
u = RA / 360 (RA 0 at the left edge, growing to the right), north at the top.
The panorama's stars are taken out of it (a grey opening of 9 pixels, which
at the 4096-pixel width is about 0.8 degree and wider than the bright stars'
halos in the photograph, then a blur of 2 pixels): the program draws every
star from its catalogues over the backdrop, which keeps only the diffuse
light of the Milky Way. With them the backdrop drew each star a second time, blurred, in the
photograph's colours, and lifted the dark sky between the stars.

The set-up makes the picture again when it made it itself with an earlier
making: a stamp next to it (<picture>.made) holds the making's number and the
picture's SHA-256. A picture without a stamp, or changed since it was stamped,
is the user's and is never replaced, unless it is byte for byte one of the
pictures the set-up wrote before it stamped them.

The rotation comes from the galactic frame's published definition in J2000:
north galactic pole RA 192.85948, Dec +27.12825 degrees; galactic longitude of
the north celestial pole 122.93192 degrees.

Usage: milkyway.py <input> <output> [--width PIXELS] [--south-up]"""
import argparse
import hashlib
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texturelib as tl  # noqa: E402

NGP_RA_DEG = 192.85948
NGP_DEC_DEG = 27.12825
NCP_GALACTIC_LONGITUDE_DEG = 122.93192

# Number of the making of the picture: 1 turned the panorama to equatorial
# coordinates with its stars; 2 takes the stars out. A picture the set-up
# made with a smaller number is made again.
MAKING = 2

# The pictures the set-up wrote from the stored panorama before it stamped
# them (Debian 12's Pillow writes them byte for byte): SHA-256, making.
UNSTAMPED_MAKINGS = {
    "57b9abbf9ab3b3f4a08a512f332d8f57232919558350e4b216749b3aa3f51e8f": 1,
    "db4797c35d714fbf7a6e43568fbbbb93afa00f9e6b47c45ce3a826407cc15c58": 2,
}


def galactic_axes():
    """Rows x, y, z of the galactic frame in equatorial J2000 coordinates, so
    that galactic = axes @ equatorial."""
    import numpy as np
    a, d = math.radians(NGP_RA_DEG), math.radians(NGP_DEC_DEG)
    z = np.array([math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d)])
    # The celestial pole seen from the galactic frame lies at longitude
    # NCP_GALACTIC_LONGITUDE_DEG: its part across z is cos(l) x + sin(l) y.
    pole = np.array([0.0, 0.0, 1.0])
    n = pole - pole.dot(z) * z
    n /= np.linalg.norm(n)
    m = np.cross(z, n)
    lon = math.radians(NCP_GALACTIC_LONGITUDE_DEG)
    x = math.cos(lon) * n - math.sin(lon) * m
    y = math.sin(lon) * n + math.cos(lon) * m
    return np.vstack([x, y, z])


def reproject(image, width, south_up):
    """The equatorial map (PIL RGB image, width x width / 2) of a galactic map."""
    import numpy as np
    from PIL import Image
    source = np.asarray(image.convert("RGB"))
    sh, sw = source.shape[:2]
    height = width // 2
    axes = galactic_axes().astype(np.float64)
    out = np.empty((height, width, 3), dtype=np.uint8)
    ra = (np.arange(width) + 0.5) / width * 2.0 * math.pi
    cos_ra, sin_ra = np.cos(ra), np.sin(ra)
    step = 256
    for top in range(0, height, step):
        rows = np.arange(top, min(top + step, height))
        dec = math.pi / 2 - (rows + 0.5) / height * math.pi
        cd, sd = np.cos(dec)[:, None], np.sin(dec)[:, None]
        e = np.stack([cd * cos_ra, cd * sin_ra, np.broadcast_to(sd, cd.shape[:1] + (width,))], axis=-1)
        g = e @ axes.T
        lon = np.arctan2(g[..., 1], g[..., 0])
        lat = np.arcsin(np.clip(g[..., 2], -1.0, 1.0))
        # pixel centres of the source: x + 0.5 = W (1/2 - l / 2 pi)
        sx = (0.5 - lon / (2 * math.pi)) * sw - 0.5
        sy = ((0.5 + lat / math.pi) if south_up else (0.5 - lat / math.pi)) * sh - 0.5
        x0 = np.floor(sx)
        y0 = np.clip(np.floor(sy), 0, sh - 1)
        fx = (sx - x0)[..., None]
        fy = np.clip(sy - y0, 0.0, 1.0)[..., None]
        x0 = x0.astype(np.int64) % sw
        x1 = (x0 + 1) % sw
        y0 = y0.astype(np.int64)
        y1 = np.minimum(y0 + 1, sh - 1)
        value = ((source[y0, x0] * (1 - fx) + source[y0, x1] * fx) * (1 - fy)
                 + (source[y1, x0] * (1 - fx) + source[y1, x1] * fx) * fy)  # float32 from uint8 samples
        out[rows[0]:rows[-1] + 1] = np.clip(np.rint(value), 0, 255).astype(np.uint8)
    return Image.fromarray(out, mode="RGB")


def starless(image):
    """The picture without its point sources: stars narrower than the 9-pixel
    opening are removed, the band's glow and dark lanes are kept."""
    from PIL import ImageFilter
    opened = image.filter(ImageFilter.MinFilter(9)).filter(ImageFilter.MaxFilter(9))
    return opened.filter(ImageFilter.GaussianBlur(2))


def stamp_path(target):
    """The stamp of the picture at `target`."""
    return target + ".made"


def file_sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def read_stamp(target):
    """(making, SHA-256) of the stamp of `target`, or None when it has none
    that reads."""
    try:
        with open(stamp_path(target), encoding="ascii") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError):
        return None
    match = re.fullmatch(r"making (\d+)\nsha256 ([0-9a-f]{64})\n", text)
    return (int(match.group(1)), match.group(2)) if match else None


def picture_making(target):
    """The making with which the set-up wrote the picture at `target`, or None
    when it did not write it: none there, a link, or a picture the user put
    there (no stamp that matches it, and not one the set-up wrote unstamped)."""
    if os.path.islink(target) or not os.path.isfile(target):
        return None
    digest = file_sha256(target)
    stamp = read_stamp(target)
    if stamp is not None and stamp[1] == digest:
        return stamp[0]
    return UNSTAMPED_MAKINGS.get(digest)


def needs_making(target):
    """True when `target` is missing or the set-up made it with an earlier
    making."""
    if not os.path.lexists(target):
        return True
    making = picture_making(target)
    return making is not None and making < MAKING


def write_stamp(target):
    """Stamps the picture at `target` as made by the current making."""
    text = "making %d\nsha256 %s\n" % (MAKING, file_sha256(target))

    def save(path):
        with open(path, "w", encoding="ascii") as f:
            f.write(text)
    tl.write_file(stamp_path(target), save)


def stamp(target):
    """Stamps a picture of the current making that the set-up wrote before it
    stamped its pictures; nothing for any other picture."""
    if read_stamp(target) is None and picture_making(target) == MAKING:
        write_stamp(target)


def convert(source_path, target, width=4096, south_up=True):
    """Writes the equatorial map to `target`, with its stamp, when it is
    missing or the set-up made it with an earlier making (never over a
    picture the user put there). Returns True when written."""
    if not needs_making(target):
        return False

    def save(path):
        image = tl.open_image(source_path)
        # Sampling at most twice as fine as the output keeps it free of aliasing.
        while image.size[0] >= 4 * width:
            image = image.reduce(2)
        tl.save_image(starless(reproject(image, width, south_up)), path)
    tl.write_file(target, save)
    write_stamp(target)
    return True


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--width", type=int, default=4096)
    parser.add_argument("--south-up", action="store_true", help="the input has the galactic south pole at the top")
    args = parser.parse_args(argv)
    if args.width < 4 or args.width % 2:
        parser.error("--width must be even")
    convert(args.input, args.output, args.width, args.south_up)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
