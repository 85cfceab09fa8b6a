#!/usr/bin/env python3
"""The include check on small project trees written in a temporary folder:
each kind of wrong include is reported with its file and line, a tree that
keeps the order passes."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves nothing in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layer_includes  # noqa: E402


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


# A tree that keeps the order: each layer includes itself and the layers below.
GOOD = {
    "app/Basic.h": "#pragma once\n",
    "app/program/main.cpp": '#include "app/Basic.h"\n#include "view/View.h"\n',
    "ephemeris/Vector3d.h": '#pragma once\n#include "app/Basic.h"\n',
    "astro/DefPlanete.h": '#pragma once\n#include "ephemeris/Vector3d.h"\n#include <QString>\n',
    "catalogues/FileManager.h": '#pragma once\n#include "astro/DefPlanete.h"\n',
    "engine3d/render3D.h": '#pragma once\n#include "catalogues/FileManager.h"\n',
    "sky/render3D_stars.cpp": '#include "engine3d/render3D.h"\n#include "Generated.h"\n',
    "screens/Menus.h": '#pragma once\n#include "app/Basic.h"\n',
    "view/View.h": '#pragma once\n#include "engine3d/render3D.h"\n#include "screens/Menus.h"\n',
    "tests/astro/test_x.cpp": '#include "TestSupport.h"\n#include "view/View.h"\n',
    "tools/bench/bench.cpp": '#include "view/View.h"\n',
}


class IncludeCheck(unittest.TestCase):
    def faults(self, extra):
        with tempfile.TemporaryDirectory(prefix="layers_check_") as root:
            write_tree(root, {**GOOD, **extra})
            return check_layer_includes.check(root)

    def test_order_kept(self):
        self.assertEqual(self.faults({}), [])

    def test_each_wrong_include_named_with_its_line(self):
        cases = [
            ("upward record", {"astro/DefPlanete.h": '#pragma once\n#include "catalogues/FileManager.h"\n'},
             'astro/DefPlanete.h:2: "catalogues/FileManager.h" points up the layer chain '
             '(astro includes catalogues)'),
            ("engine above sky", {"engine3d/render3D.cpp": '#include "engine3d/render3D.h"\n\n'
                                  '#include "sky/SkyRecords.h"\n', "sky/SkyRecords.h": "#pragma once\n"},
             'engine3d/render3D.cpp:3: "sky/SkyRecords.h" points up the layer chain (engine3d includes sky)'),
            ("frame reaches the program", {"app/Basic.cpp": '#include "app/program/main.h"\n',
                                           "app/program/main.h": "#pragma once\n"},
             'app/Basic.cpp:1: "app/program/main.h" points up the layer chain (app includes app/program)'),
            ("view reaches the program", {"view/View.cpp": '#include "app/program/main.h"\n',
                                          "app/program/main.h": "#pragma once\n"},
             'view/View.cpp:1: "app/program/main.h" points up the layer chain (view includes app/program)'),
            ("sideways", {"solarsystem/Bodies.cpp": '#include "screens/Menus.h"\n'},
             'solarsystem/Bodies.cpp:1: "screens/Menus.h" points beside itself in the layer chain '
             '(solarsystem includes screens)'),
            ("bodies above the sky", {"solarsystem/Bodies.cpp": '#include "sky/StarQuads.h"\n',
                                      "sky/StarQuads.h": "#pragma once\n"},
             'solarsystem/Bodies.cpp:1: "sky/StarQuads.h" points up the layer chain '
             '(solarsystem includes sky)'),
            ("bare name", {"view/View.cpp": '#include "View.h"\n'},
             'view/View.cpp:1: "View.h" is not included from the project folder (write "view/View.h")'),
            ("relative path", {"sky/a.cpp": '// x\n#include "../engine3d/render3D.h"\n'},
             'sky/a.cpp:2: "../engine3d/render3D.h" is not included from the project folder '
             '(write "engine3d/render3D.h")'),
            ("spaced directive", {"ephemeris/a.c": '  #  include "astro/DefPlanete.h"\n'},
             'ephemeris/a.c:1: "astro/DefPlanete.h" points up the layer chain (ephemeris includes astro)'),
            ("unplaced folder", {"mail/Http.cpp": '#include "app/Basic.h"\n'},
             "mail/: folder of sources with no place in the layer order "
             "(add it to tests/layers/check_layer_includes.py)"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(extra), [expected])

    def test_exit_status(self):
        with tempfile.TemporaryDirectory(prefix="layers_check_") as root:
            write_tree(root, GOOD)
            self.assertEqual(check_layer_includes.main(["check", root]), 0)
            write_tree(root, {"astro/DefPlanete.h": '#include "view/View.h"\n'})
            self.assertEqual(check_layer_includes.main(["check", root]), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
