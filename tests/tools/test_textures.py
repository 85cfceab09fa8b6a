"""Texture set-up tools run on small synthetic pictures in a temporary folder:
the tile pyramid's folders and names, the column rule of the tile files, the
Milky Way reprojection to J2000 and the generated sprites."""
import hashlib
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "textures")

try:
    import numpy as np
    from PIL import Image
except ImportError:  # the tools need Debian's python3-pil and python3-numpy
    np = None


def run_tool(script, *args):
    result = subprocess.run([sys.executable, os.path.join(TOOLS, script)] + [str(a) for a in args],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("%s failed (%d): %s" % (script, result.returncode, result.stderr))
    return result


def expected_file_x(longitude, columns):
    """The band mesh's column c spans longitudes [-c w, -c w + w] (it starts
    at longitude 0 and advances westwards); its file is x = (-c) mod columns."""
    w = 360.0 / columns
    column = (-math.floor(longitude / w)) % columns
    return (-column) % columns


@unittest.skipIf(np is None, "python3-pil and python3-numpy are needed")
class TexturesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orvalon3-textures-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    # -- tile pyramid -------------------------------------------------------

    def write_map(self, name, array, mode=None):
        path = self.path(name)
        Image.fromarray(array, mode=mode).save(path)
        return path

    def marker_map(self, width, markers, west=-180.0):
        """A grey map (value 40) with a white 3 x 3 marker at each (lon, lat)."""
        height = width // 2
        a = np.full((height, width, 3), 40, dtype=np.uint8)
        for lon, lat in markers:
            x = int(((lon - west) % 360.0) / 360.0 * width)
            y = int((90.0 - lat) / 180.0 * height)
            a[y - 1:y + 2, x - 1:x + 2] = 255
        return a

    def tiles_of(self, folder, level_folder):
        return sorted(os.listdir(self.path("cache", "textures2", folder, level_folder)))

    def test_pyramid_layout(self):
        """Every level has rows x columns square tiles tx_<x>_<y> in folders
        0..3 (colour) and bump0..bump3 (relief), as 16-bit grey for relief."""
        width = 1024
        a = np.random.default_rng(7).integers(1, 255, (width // 2, width, 3), dtype=np.uint8)
        colour = self.write_map("colour.png", a)
        relief = self.write_map("relief.png", a[..., 0].copy(), mode="L")
        run_tool("cut_tiles.py", "--root", self.dir, "--folder", "Earth-BlueMarble", "--kind", "colour",
                 "--ext", "jpg", "--width", width, "--levels", "1,2,3,4", "--map", colour)
        run_tool("cut_tiles.py", "--root", self.dir, "--folder", "Earth-BlueMarble", "--kind", "relief",
                 "--ext", "png", "--width", width, "--levels", "1,2,4", "--map", relief)
        run_tool("cut_tiles.py", "--root", self.dir, "--folder", "Moon", "--kind", "flat",
                 "--ext", "png", "--width", width, "--levels", "1,2")
        self.assertEqual(sorted(os.listdir(self.path("cache", "textures2", "Earth-BlueMarble"))),
                         ["0", "1", "2", "3", "bump0", "bump1", "bump3"])
        self.assertEqual(sorted(os.listdir(self.path("cache", "textures2", "Moon"))), ["bump0", "bump1"])
        for level, rows, columns in ((1, 8, 16), (2, 16, 32), (3, 32, 64), (4, 64, 128)):
            size = width // columns
            for folder, level_folder, ext in (("Earth-BlueMarble", str(level - 1), "jpg"),
                                              ("Earth-BlueMarble", "bump%d" % (level - 1), "png"),
                                              ("Moon", "bump%d" % (level - 1), "png")):
                if (folder == "Moon" and level > 2) or level_folder == "bump2":
                    continue
                with self.subTest(folder=folder, level=level, kind=level_folder):
                    names = self.tiles_of(folder, level_folder)
                    expected = sorted("tx_%d_%d.%s" % (x, y, ext) for x in range(columns) for y in range(rows))
                    self.assertEqual(names, expected)
                    for name in (names[0], names[len(names) // 2], names[-1]):
                        with Image.open(self.path("cache", "textures2", folder, level_folder, name)) as image:
                            self.assertEqual(image.size, (size, size), name)
                            mode, v = image.mode, np.asarray(image)
                        if ext == "png":
                            self.assertIn(mode, ("I", "I;16"), name)  # 16-bit grey
                            # the reader refuses a tile whose first and last rows are all 0
                            self.assertTrue(v[0].any() or v[-1].any(), name)
                            if folder == "Moon":
                                self.assertTrue((v == 1).all(), "flat relief is 1 everywhere: %s" % name)

    def test_column_rule(self):
        """A marker at a known longitude and latitude lands in tile
        tx_<(-column) mod columns>_<row>, for maps whose left edge is at
        -180 or at 0 degrees, colour and relief alike."""
        width = 1024
        markers = ((30.0, 40.0), (-100.0, -60.0), (179.0, 10.0), (-1.0, 80.0), (100.0, 2.0))
        for west, kind, ext in ((-180.0, "colour", "png"), (-180.0, "relief", "png"), (0.0, "colour", "jpg")):
            root = self.path("%s%d" % (kind, west))
            a = self.marker_map(width, markers, west)
            source = self.write_map("m.png", a if kind == "colour" else a[..., 0].copy(),
                                    None if kind == "colour" else "L")
            run_tool("cut_tiles.py", "--root", root, "--folder", "Mars", "--kind", kind, "--ext", ext,
                     "--width", width, "--levels", "1,2,3", "--west", west, "--map", source)
            for level, rows, columns in ((1, 8, 16), (2, 16, 32), (3, 32, 64)):
                folder = os.path.join(root, "cache", "textures2", "Mars",
                                      ("bump%d" if kind == "relief" else "%d") % (level - 1))
                lit = set()
                for name in os.listdir(folder):
                    with Image.open(os.path.join(folder, name)) as image:
                        v = np.asarray(image)
                    if v.max() >= (200 * 257 if kind == "relief" else 200):
                        lit.add(name)
                expected = {"tx_%d_%d.%s" % (expected_file_x(lon, columns),
                                             int((90.0 - lat) // (180.0 / rows)), ext)
                            for lon, lat in markers}
                with self.subTest(west=west, kind=kind, level=level):
                    self.assertEqual(lit, expected)

    def test_existing_tiles_are_kept(self):
        """A tile that exists is not replaced; the missing ones are written."""
        width = 256
        source = self.write_map("c.png", np.full((width // 2, width, 3), 90, dtype=np.uint8))
        mine = self.path("cache", "textures2", "Moon", "0", "tx_3_2.png")
        os.makedirs(os.path.dirname(mine))
        with open(mine, "wb") as f:
            f.write(b"user's own tile")
        out = run_tool("cut_tiles.py", "--root", self.dir, "--folder", "Moon", "--kind", "colour",
                       "--ext", "png", "--width", width, "--levels", "1", "--map", source)
        self.assertIn(" 127 files", out.stdout)
        with open(mine, "rb") as f:
            self.assertEqual(f.read(), b"user's own tile")
        out = run_tool("cut_tiles.py", "--root", self.dir, "--folder", "Moon", "--kind", "colour",
                       "--ext", "png", "--width", width, "--levels", "1", "--map", self.path("absent.png"))
        self.assertIn(" 0 files", out.stdout)  # nothing to do: the map is not even read

    # -- Milky Way ----------------------------------------------------------

    def galactic_map(self, width, south_up):
        """Black galactic map: red spot at the galactic centre, green cap
        around the north galactic pole (b > 85), blue spot at the north
        celestial pole's galactic place (l 122.93192, b +27.12825)."""
        height = width // 2
        a = np.zeros((height, width, 3), dtype=np.uint8)
        x = (np.arange(width) + 0.5) / width
        y = (np.arange(height) + 0.5) / height
        lon = np.radians((0.5 - x) * 360.0)[None, :]
        lat = np.radians((y - 0.5) * 180.0 if south_up else (0.5 - y) * 180.0)[:, None]
        v = np.stack(np.broadcast_arrays(np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)), -1)

        def near(l_deg, b_deg, radius_deg):
            lo, la = math.radians(l_deg), math.radians(b_deg)
            d = np.array([math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la)])
            return v @ d > math.cos(math.radians(radius_deg))
        a[near(0.0, 0.0, 3.0), 0] = 255
        a[near(0.0, 90.0, 5.0), 1] = 255
        a[near(122.93192, 27.12825, 3.0), 2] = 255
        return a

    @staticmethod
    def centroid(channel):
        """Mean direction (RA, Dec in degrees) of the lit pixels of an
        equirectangular RA/Dec map with u = RA / 360, weighted by solid angle."""
        h, w = channel.shape
        ys, xs = np.nonzero(channel > 128)
        ra = np.radians((xs + 0.5) / w * 360.0)
        dec = np.radians(90.0 - (ys + 0.5) / h * 180.0)
        weight = np.cos(dec)
        v = np.stack([np.cos(dec) * np.cos(ra), np.cos(dec) * np.sin(ra), np.sin(dec)], -1) * weight[:, None]
        m = v.sum(0)
        m /= np.linalg.norm(m)
        return math.degrees(math.atan2(m[1], m[0])) % 360.0, math.degrees(math.asin(m[2]))

    def assertDirection(self, got, ra, dec, tolerance_deg):
        a1, d1, a2, d2 = map(math.radians, (got[0], got[1], ra, dec))
        sep = math.degrees(math.acos(min(1.0, math.sin(d1) * math.sin(d2)
                                         + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2))))
        self.assertLess(sep, tolerance_deg, "got RA %.3f Dec %.3f, expected RA %.3f Dec %.3f" %
                        (got[0], got[1], ra, dec))

    def test_milky_way_reprojection(self):
        """Galactic centre at RA 266.405, Dec -28.936; north galactic pole at
        RA 192.85948, Dec +27.12825 (J2000, published values); the north
        celestial pole's galactic place at Dec +90. With the galactic south at
        the top of the input (--south-up) and with the north at the top."""
        for south_up in (True, False):
            with self.subTest(south_up=south_up):
                source = self.write_map("galactic.png", self.galactic_map(720, south_up))
                target = self.path("MilkyWay-%d.png" % south_up)
                args = [source, target, "--width", 720] + (["--south-up"] if south_up else [])
                run_tool("milkyway.py", *args)
                with Image.open(target) as image:
                    out = np.asarray(image)
                self.assertEqual(out.shape, (360, 720, 3))
                self.assertDirection(self.centroid(out[..., 0]), 266.405, -28.936, 0.5)
                self.assertDirection(self.centroid(out[..., 1]), 192.85948, 27.12825, 0.5)
                self.assertGreater(self.centroid(out[..., 2])[1], 89.5)

    def test_milky_way_without_stars(self):
        """The backdrop keeps the band's diffuse light and loses the
        photograph's stars, faint points and a bright star's 4-pixel halo
        alike (the program draws every star from its catalogues): a band of
        level 40 along the galactic equator with stars of 255 on it and off
        it gives the band at 40 and nothing brighter."""
        width = 720
        a = np.zeros((width // 2, width, 3), dtype=np.uint8)
        a[170:190, :] = 40  # |b| < 5 degrees
        for x, y, r in ((100, 60, 0), (300, 180, 1), (500, 250, 2), (650, 120, 4)):
            a[y - r:y + r + 1, x - r:x + r + 1] = 255
        source = self.write_map("galactic-stars.png", a)
        target = self.path("MilkyWay-starless.png")
        run_tool("milkyway.py", source, target, "--width", width)
        with Image.open(target) as image:
            out = np.asarray(image).astype(int)
        self.assertLessEqual(out.max(), 42)
        # The galactic centre (RA 266.405, Dec -28.936) lies on the band.
        self.assertAlmostEqual(out[int((90.0 + 28.936) / 180.0 * 360), int(266.405 / 360.0 * width)].mean(), 40,
                               delta=2)

    # -- sprites ------------------------------------------------------------

    SPRITE_SIZES = {"halo.tga": 256, "halo2.tga": 256, os.path.join("Stars", "etoile.tga"): 64,
                    os.path.join("Stars", "default.tga"): 64, "lens.tga": 128, "lens2.tga": 128}

    def test_sprites(self):
        """Each sprite has its size, RGBA, a bright middle (the centre, or the
        ring of the ring ghost) and a black, transparent edge; white is opaque
        white; an existing sprite is kept."""
        run_tool("sprites.py", self.dir)
        with Image.open(self.path("white.tga")) as image:
            white = np.asarray(image)
        self.assertEqual(white.shape, (8, 8, 4))
        self.assertTrue((white == 255).all())
        for name, size in self.SPRITE_SIZES.items():
            with self.subTest(sprite=name):
                with Image.open(self.path(name)) as image:
                    self.assertEqual(image.size, (size, size))
                    self.assertEqual(image.mode, "RGBA")
                    a = np.asarray(image).astype(int)
                c = size // 2
                r = np.hypot(*np.meshgrid(np.arange(size) + 0.5 - c, np.arange(size) + 0.5 - c)) / c
                if name == "lens.tga":
                    self.assertGreater(a[r < 0.9, 3].max(), 200)
                    self.assertLess(a[c, c, 3], 64)  # a ring: its centre is dim
                else:
                    self.assertGreater(a[c - 1:c + 1, c - 1:c + 1, :3].min(), 150)
                    self.assertGreater(a[c - 1:c + 1, c - 1:c + 1, 3].min(), 150)
                edge = np.concatenate([a[0], a[-1], a[:, 0], a[:, -1]])
                self.assertEqual(edge.max(), 0, "edge pixels must be black and transparent")
                self.assertLessEqual(a[r >= 0.97].max(), 0)
        # The star profile: a bright core in soft, wide wings, so that a star two or three pixels
        # wide keeps most of its light and a bright one shows a glow over most of its quad.
        # It is drawn with the source alpha as the blend factor: what it adds is colour x alpha.
        with Image.open(self.path(os.path.join("Stars", "default.tga"))) as image:
            rgba = np.asarray(image).astype(float) / 255.0
        alpha = rgba[..., 0] * rgba[..., 3]
        c = 32
        r = np.hypot(*np.meshgrid(np.arange(64) + 0.5 - c, np.arange(64) + 0.5 - c)) / c
        ring = lambda lo, hi: alpha[(r >= lo) & (r < hi)].mean()
        self.assertGreater(ring(0.0, 0.1), 0.9)
        self.assertGreater(ring(0.2, 0.3), 0.6)
        self.assertGreater(ring(0.55, 0.6), 0.2)
        self.assertLess(ring(0.55, 0.6), 0.5)
        self.assertGreater(alpha[24:40, 24:40].mean(), 0.6)
        with open(self.path("halo.tga"), "wb") as f:
            f.write(b"mine")
        run_tool("sprites.py", self.dir)
        with open(self.path("halo.tga"), "rb") as f:
            self.assertEqual(f.read(), b"mine")


@unittest.skipIf(np is None, "python3-pil and python3-numpy are needed")
class MilkyWayRemadeTest(unittest.TestCase):
    """The set-up makes the Milky Way picture again when it made it itself
    with an earlier making, and never replaces a picture the user put
    there."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orvalon3-milkyway-")
        self.target = os.path.join(self.dir, "textures", "MilkyWay.jpg")
        sys.path.insert(0, TOOLS)
        import milkyway
        self.milkyway = milkyway

    def tearDown(self):
        sys.path.remove(TOOLS)
        shutil.rmtree(self.dir)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def write(self, path, data):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def stamp_text(self, making, data):
        return ("making %d\nsha256 %s\n" % (making, hashlib.sha256(data).hexdigest())).encode()

    def starry_panorama(self):
        """A galactic map with a band and stars on it."""
        a = np.zeros((180, 360, 3), dtype=np.uint8)
        a[85:95, :] = 40
        a[40:43, 100:103] = 255
        a[88:91, 200:203] = 255
        path = os.path.join(self.dir, "galactic.png")
        Image.fromarray(a).save(path)
        return path

    def test_made_again_only_when_the_setups_own(self):
        """What the picture's making does with what it finds at its place:
        a stamped picture of an earlier making is made again and stamped
        anew; its own current picture, a picture changed since its stamp, a
        picture without a stamp and a link are left as they are."""
        source = self.starry_panorama()
        made = self.path_made(source)
        user = self.read(made)[:100] + b"the user's own picture"
        stamp = self.milkyway.stamp_path(self.target)
        # name, picture found, its stamp, written again
        cases = (
            ("nothing there", None, None, True),
            ("an earlier making, stamped", b"starry", self.stamp_text(1, b"starry"), True),
            ("the current making, stamped", self.read(made), self.stamp_text(2, self.read(made)), False),
            ("changed by the user since its stamp", user, self.stamp_text(1, b"starry"), False),
            ("the user's own, no stamp", user, None, False),
            ("a link", "link", None, False),
        )
        for name, picture, stamped, written in cases:
            with self.subTest(name):
                for path in (self.target, stamp):
                    if os.path.lexists(path):
                        os.remove(path)
                if picture == "link":
                    other = os.path.join(self.dir, "mine.jpg")
                    self.write(other, user)
                    os.symlink(other, self.target)
                elif picture is not None:
                    self.write(self.target, picture)
                if stamped is not None:
                    self.write(stamp, stamped)
                run_tool("milkyway.py", source, self.target, "--width", 360)
                if written:
                    self.assertEqual(self.read(self.target), self.read(made))
                    self.assertEqual(self.read(stamp), self.stamp_text(2, self.read(made)))
                else:
                    self.assertEqual(os.path.islink(self.target), picture == "link")
                    self.assertEqual(self.read(self.target), user if picture == "link" else picture)
                    self.assertEqual(self.read(stamp) if os.path.exists(stamp) else None, stamped)

    def path_made(self, source):
        """The current making's picture of `source`, made in a folder of its own."""
        path = os.path.join(self.dir, "made", "MilkyWay.jpg")
        run_tool("milkyway.py", source, path, "--width", 360)
        return path

    def test_pictures_of_the_setups_before_the_stamp(self):
        """The pictures the set-up wrote from the stored panorama before it
        stamped them: the starry one of the first making is made again
        without its stars; one of the current making only gets its stamp."""
        sources = os.environ.get("ORVALON3_DATA_SOURCES", "")
        panorama = os.path.join(sources, "textures", "sky", "8k_stars_milky_way.jpg")
        if not os.path.isfile(panorama):
            self.skipTest("the stored panorama is not there (ORVALON3_DATA_SOURCES)")
        import texturelib as tl
        image = tl.open_image(panorama)
        while image.size[0] >= 4 * 4096:
            image = image.reduce(2)
        # The first making: the panorama turned to equatorial coordinates, its stars kept.
        os.makedirs(os.path.dirname(self.target))
        tl.save_image(self.milkyway.reproject(image, 4096, True), self.target)
        starry = self.read(self.target)
        self.assertEqual(self.milkyway.picture_making(self.target), 1)
        self.assertTrue(self.milkyway.convert(panorama, self.target))
        starless = self.read(self.target)
        self.assertNotEqual(starless, starry)
        self.assertEqual(self.milkyway.read_stamp(self.target), (2, hashlib.sha256(starless).hexdigest()))
        # The same picture written before the stamp: recognised, stamped, not made again.
        os.remove(self.milkyway.stamp_path(self.target))
        self.assertFalse(self.milkyway.needs_making(self.target))
        self.milkyway.stamp(self.target)
        self.assertEqual(self.read(self.target), starless)
        self.assertEqual(self.milkyway.read_stamp(self.target), (2, hashlib.sha256(starless).hexdigest()))


class MilkyWayModuleTest(unittest.TestCase):
    """The Milky Way module: its definition, and its entry added to a module
    list that keeps every entry it had (the program ends the list at the
    first group without a name)."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orvalon3-module-")
        os.makedirs(os.path.join(self.dir, "textures"))
        open(os.path.join(self.dir, "textures", "MilkyWay.jpg"), "wb").close()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def modules_ini(self, text=None):
        path = os.path.join(self.dir, "modules.ini")
        if text is not None:
            with open(path, "w") as f:
                f.write(text)
        with open(path) as f:
            return f.read()

    def test_module_list_cases(self):
        entry = "name=MilkyWayPanorama\ndir=.\nlist=modules/milkyway.def\n"
        cases = (
            ("no list", None, "[file_0]\n" + entry),
            ("the program's empty list", "", "[file_0]\n" + entry),
            ("one pack", "[file_0]\nname=Deep sky\nlist=a, b\n",
             "[file_0]\nname=Deep sky\nlist=a, b\n\n[file_1]\n" + entry),
            ("already listed", "[file_0]\nname=MilkyWayPanorama\n", "[file_0]\nname=MilkyWayPanorama\n"),
        )
        for name, before, after in cases:
            with self.subTest(name):
                path = os.path.join(self.dir, "modules.ini")
                if os.path.exists(path):
                    os.remove(path)
                if before is not None:
                    self.modules_ini(before)
                run_tool("milkyway_module.py", self.dir)
                run_tool("milkyway_module.py", self.dir)  # a second run adds nothing
                self.assertEqual(self.modules_ini(), after)

    def test_list_ending_with_an_unnamed_group_is_refused(self):
        self.modules_ini("[file_0]\nname=A\n[file_1]\nurl=x\n")
        result = subprocess.run([sys.executable, os.path.join(TOOLS, "milkyway_module.py"), self.dir],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(self.modules_ini(), "[file_0]\nname=A\n[file_1]\nurl=x\n")

    def test_definition(self):
        run_tool("milkyway_module.py", self.dir)
        with open(os.path.join(self.dir, "modules", "milkyway.def")) as f:
            keys = dict(line.strip().split("=", 1) for line in f if "=" in line)
        self.assertEqual(keys["module"], "MilkyWayPanorama")
        self.assertEqual(keys["sphere"], "true")
        self.assertEqual(keys["sphere_texture"], "MilkyWay.jpg")
        # The vault adds a x a x the screen luminosity (first value 2.1) times the picture, with
        # a = l x 1.2 x 0.943 - 1.5 x 20 / 255 at night: the picture at its own brightness.
        a = float(keys["luminosity"]) * 1.2 * 0.943 - 1.5 * 20 / 255
        self.assertAlmostEqual(a * a * 2.1, 1.0, places=4)
        self.assertAlmostEqual(float(keys["planetarium_EulerAngles_pitch"]), math.pi / 4, places=6)

    def test_definition_of_an_earlier_setup(self):
        """A definition the earlier set-up wrote (luminosity 0.883704, the picture 1.63 times its own
        brightness at night) is brought up to date; one of the user's own is kept."""
        definition = os.path.join(self.dir, "modules", "milkyway.def")
        os.makedirs(os.path.dirname(definition))
        for name, text, kept in (
                ("earlier set-up", None, False),
                ("the user's own", "module=MilkyWayPanorama\nluminosity=0.5\n", True)):
            with self.subTest(name):
                if text is None:
                    run_tool("milkyway_module.py", self.dir)
                    with open(definition) as f:
                        text = f.read().replace("luminosity=0.713779", "luminosity=0.883704")
                    self.assertIn("luminosity=0.883704", text)
                with open(definition, "w") as f:
                    f.write(text)
                run_tool("milkyway_module.py", self.dir)
                with open(definition) as f:
                    after = f.read()
                self.assertEqual(after == text, kept)
                if not kept:
                    self.assertIn("luminosity=0.713779", after)


if __name__ == "__main__":
    unittest.main()
