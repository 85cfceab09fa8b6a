"""Shared pieces of the texture set-up tools: the surface tile layout,
equirectangular map handling and files written without ever replacing one
that exists.

Needs Debian's python3-pil and python3-numpy (run the tools with
/usr/bin/python3)."""
import os

# Surface tile folders under the data directory, per body: folder, colour
# extension, relief extension.
TILE_ROOT = os.path.join("cache", "textures2")
TILE_BODIES = {
    "Earth": ("Earth-BlueMarble", "jpg", "png"),
    "Mars": ("Mars", "png", "png"),
    "Moon": ("Moon", "png", "png"),
}

# Relief samples are stored as 16-bit grey. Flat relief tiles hold this value
# everywhere: not 0 (the reader refuses a tile whose first and last rows are
# all 0) and below the renderer's default datum of 1/256, so no height shows.
FLAT_RELIEF_VALUE = 1


def level_grid(level):
    """Rows and columns of tile level 1 to 4: 8 x 16, 16 x 32, 32 x 64, 64 x 128."""
    if level < 1 or level > 4:
        raise ValueError("tile level out of range: %r" % level)
    columns = 16 << (level - 1)
    return columns // 2, columns


def file_x(column, columns):
    """x of a tile file: (-column) modulo the level's columns, in [0, columns)."""
    return (-column) % columns


def column_west_longitude(column, columns):
    """West edge of tile column `column`, degrees east. The band meshes lay
    column 0 from longitude 0 eastwards and advance towards decreasing
    longitude: column c spans [-c w, -c w + w] with w = 360 / columns."""
    return -column * 360.0 / columns


def level_folder(level, kind):
    """Level folder: "0".."3" for colour, "bump0".."bump3" for relief."""
    return ("bump%d" if kind == "relief" else "%d") % (level - 1)


def tile_file(folder, level, kind, x, y, ext):
    """Path of one tile below the data directory (or any root)."""
    return os.path.join(TILE_ROOT, folder, level_folder(level, kind), "tx_%d_%d.%s" % (x, y, ext))


def next_power_of_two(n):
    p = 1
    while p < n:
        p <<= 1
    return p


def open_image(path):
    """A PIL image, with the decompression-bomb guard lifted for the 8k maps."""
    from PIL import Image
    Image.MAX_IMAGE_PIXELS = None
    image = Image.open(path)
    image.load()
    return image


def write_new(target, save):
    """Writes `target` through `save(temporary path)` unless it exists; the
    file appears under its name only when complete. Returns True when written."""
    if os.path.lexists(target):
        return False
    write_file(target, save)
    return True


def write_file(target, save):
    """Writes `target` through `save(temporary path)`, replacing a file of that
    name only once the new one is complete."""
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    temporary = "%s.part.%d%s" % (target, os.getpid(), os.path.splitext(target)[1])
    try:
        save(temporary)
        os.replace(temporary, target)
    except BaseException:
        if os.path.exists(temporary):
            os.remove(temporary)
        raise


def save_image(image, path):
    """Saves by extension: JPEG at quality 88, PNG and TGA lossless."""
    ext = os.path.splitext(path)[1].lower()
    if ext in (".jpg", ".jpeg"):
        image.convert("RGB").save(path, "JPEG", quality=88)
    elif ext == ".png":
        image.save(path, "PNG", optimize=False, compress_level=6)
    elif ext == ".tga":
        image.save(path, "TGA")
    else:
        raise ValueError("unsupported image extension: %s" % path)
