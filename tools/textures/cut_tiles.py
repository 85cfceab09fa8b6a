#!/usr/bin/env python3
"""Cuts an equirectangular body map into the surface tile pyramid of the data
directory: cache/textures2/<body folder>/<level folder>/tx_<x>_<y>.<ext>.

Level L has 8 x 2^(L-1) rows and 16 x 2^(L-1) columns of square tiles. Row y
is the y-th band from the north pole (the top of the map). Column c is the
band mesh's column c, which starts at longitude 0 and advances westwards
(column c spans longitudes -c w to -c w + w, w = 360 / columns); its file is
x = (-c) mod columns, so that file x holds longitudes x w to x w + w. Every
tile is stored north up and west on the left.

Every level is cut from the map resampled once to width x width / 2 pixels,
so a level-L tile is width / columns pixels square. Kinds:
  colour  the map's colours (jpg or png);
  relief  its grey values as 16-bit grey png (an 8-bit map is scaled by 257),
          never 0, so that no tile has blank first and last rows;
  flat    no map: one constant relief tile per level (value 1, below the
          renderer's datum), hard-linked to every tile position.
A tile file that exists is never replaced; the map is read only when a file
is missing.

Usage: cut_tiles.py --root DIR --folder NAME --kind colour|relief|flat
                    --ext jpg|png --width PIXELS [--levels 1,2,3]
                    [--west DEGREES] [--map FILE | --marble-level DIR]"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texturelib as tl  # noqa: E402


def tile_jobs(root, folder, kind, ext, levels):
    """(level, row, column, x, path) of every tile of the levels, rows outermost."""
    jobs = []
    for level in levels:
        rows, columns = tl.level_grid(level)
        for row in range(rows):
            for column in range(columns):
                x = tl.file_x(column, columns)
                jobs.append((level, row, column, x, os.path.join(root, tl.tile_file(folder, level, kind, x, row, ext))))
    return jobs


def missing(jobs):
    return [job for job in jobs if not os.path.lexists(job[4])]


def marble_mosaic(level_dir):
    """Joins one level of a Marble tile folder (<row>/<row>_<column>.jpg,
    six-digit numbers, every tile the same size) into one image."""
    from PIL import Image
    rows = sorted(d for d in os.listdir(level_dir) if d.isdigit())
    if not rows:
        raise ValueError("no tile rows in %s" % level_dir)
    grid = []
    for r in rows:
        names = sorted(n for n in os.listdir(os.path.join(level_dir, r)) if n.startswith(r + "_"))
        grid.append([os.path.join(level_dir, r, n) for n in names])
    first = tl.open_image(grid[0][0])
    w, h = first.size
    mosaic = Image.new(first.mode, (w * len(grid[0]), h * len(grid)))
    for i, line in enumerate(grid):
        if len(line) != len(grid[0]):
            raise ValueError("uneven tile rows in %s" % level_dir)
        for j, path in enumerate(line):
            mosaic.paste(tl.open_image(path), (j * w, i * h))
    return mosaic


def resampled(image, width, kind):
    """The map as a numpy array of width x width / 2: uint8 RGB or grey for
    colour, uint16 for relief."""
    import numpy as np
    from PIL import Image
    size = (width, width // 2)
    downscale = image.size[0] >= width
    if kind == "colour":
        if image.mode not in ("RGB", "L"):
            image = image.convert("RGB")
        return np.asarray(image.resize(size, Image.LANCZOS if downscale else Image.BICUBIC))
    # relief: work in floats on the 16-bit scale
    if image.mode in ("I;16", "I;16B", "I;16L", "I"):
        values = np.asarray(image, dtype=np.float32)
    else:
        values = np.asarray(image.convert("L"), dtype=np.float32) * 257.0
    field = Image.fromarray(values, mode="F").resize(size, Image.BOX if downscale else Image.BICUBIC)
    return np.clip(np.rint(np.asarray(field)), 1, 65535).astype(np.uint16)


def tile_image(array, kind):
    from PIL import Image
    if kind == "colour":
        return Image.fromarray(array)
    return Image.fromarray(array.astype("<u2"), mode="I;16")


def cut(root, folder, kind, ext, width, levels=(1, 2, 3), west=-180.0, load=None):
    """Writes the missing tiles; `load` gives the map (a PIL image) and is
    called only when a tile is missing. Returns the number of files written."""
    import numpy as np
    todo = missing(tile_jobs(root, folder, "colour" if kind == "colour" else "relief", ext, levels))
    if not todo:
        return 0
    written = 0
    if kind == "flat":
        first_of_level = {}
        for level, row, column, x, path in todo:
            columns = tl.level_grid(level)[1]
            size = max(1, width // columns)
            if level not in first_of_level:
                plain = np.full((size, size), tl.FLAT_RELIEF_VALUE, dtype=np.uint16)
                if tl.write_new(path, lambda p: tl.save_image(tile_image(plain, "relief"), p)):
                    written += 1
                first_of_level[level] = path
                continue
            source = first_of_level[level]

            def link(p, source=source):
                try:
                    os.link(source, p)
                except OSError:
                    shutil.copyfile(source, p)
            if tl.write_new(path, link):
                written += 1
        return written
    image = load()
    array = resampled(image, width, kind)
    for level, row, column, x, path in todo:
        columns = tl.level_grid(level)[1]
        size = width // columns
        start = int(round(((tl.column_west_longitude(column, columns) - west) % 360.0) / 360.0 * width))
        tile = np.take(array[row * size:(row + 1) * size], range(start, start + size), axis=1, mode="wrap")
        if kind == "colour" and not tile[0].any() and not tile[-1].any():
            # The reader refuses a tile whose first and last rows are all 0.
            tile = tile.copy()
            tile[0] = np.maximum(tile[0], 2)
        if tl.write_new(path, lambda p, t=tile: tl.save_image(tile_image(t, kind), p)):
            written += 1
    return written


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="data directory (tiles go below cache/textures2)")
    parser.add_argument("--folder", required=True, help="body folder, e.g. Earth-BlueMarble")
    parser.add_argument("--kind", choices=("colour", "relief", "flat"), required=True)
    parser.add_argument("--ext", choices=("jpg", "png"), required=True)
    parser.add_argument("--width", type=int, required=True, help="width of the resampled map, pixels")
    parser.add_argument("--levels", default="1,2,3", help="levels to cut, e.g. 1,2,3")
    parser.add_argument("--west", type=float, default=-180.0, help="longitude of the map's left edge, degrees east")
    source = parser.add_mutually_exclusive_group()
    source.add_argument("--map", help="equirectangular map file")
    source.add_argument("--marble-level", help="level folder of a Marble tile set")
    args = parser.parse_args(argv)
    levels = [int(v) for v in args.levels.split(",") if v]
    if args.kind != "flat" and not (args.map or args.marble_level):
        parser.error("--map or --marble-level is needed for colour and relief tiles")
    if args.width < 16 or args.width % (16 << (max(levels) - 1)):
        parser.error("--width must be a multiple of the finest level's columns")

    def load():
        return tl.open_image(args.map) if args.map else marble_mosaic(args.marble_level)
    n = cut(args.root, args.folder, args.kind, args.ext, args.width, levels, args.west, load)
    print("cut_tiles: %d files written under %s" % (n, os.path.join(args.root, tl.TILE_ROOT, args.folder)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
