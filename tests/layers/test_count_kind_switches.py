#!/usr/bin/env python3
"""The kind-comparison counter (tools/count_kind_switches.py) on small project
trees written in a temporary folder: each way of choosing behaviour by a kind
outside the kinds' table files is found at its line, the table files and the
identity checks are not counted, and --check fails only on a counted place."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves nothing in the source folder
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import count_kind_switches  # noqa: E402
from test_check_layer_includes import write_tree  # noqa: E402


# What a kind does read from its row; kinds compared only in the table files; identity checks; a
# comparison in a comment, in a string and in a test.
CLEAN = {
    "astro/TYPE.h": "enum class TYPE { TYPE_NONE, TYPE_BODY };\n",
    "catalogues/ObjectKinds.cpp": "bool IsBodySlot(TYPE k) { return objectKind(k).recordKind == TYPE_BODY; }\n",
    "sky/SkyLabelKinds.h": "constexpr bool f(int k) { return k == SKY_LABEL_BODY; }\n",
    "sky/render3D_pass.cpp": "void Pass()\n{\n"
                             "    if (objectKind(entry.kind).notesByName)\n"
                             "        Draw();\n"
                             "    // entry.kind == TYPE_BODY in a comment\n"
                             "    Trace(\"kind == TYPE_BODY\");\n"
                             "    if (locked.names(TYPE_BODY, BodySun))\n"
                             "        Sun();\n"
                             "    if (entry.kind != previousKind)\n"
                             "        Flush();\n"
                             "    f<TYPE_BODY>(x);\n"
                             "}\n",
    "tests/sky/test_pass.cpp": "QVERIFY(kind == TYPE_BODY);\n",
}


def counts(extra):
    with tempfile.TemporaryDirectory(prefix="kind_switches_") as root:
        write_tree(root, {**CLEAN, **extra})
        return count_kind_switches.count(count_kind_switches.sources_from_root(root))


class KindSwitchCount(unittest.TestCase):
    def test_clean_tree_counts_nothing(self):
        totals = counts({})
        for category in count_kind_switches.COUNTED:
            self.assertEqual(totals[category], {}, category)
        self.assertEqual(totals["identity"], {"sky/render3D_pass.cpp": [(7, "if (locked.names(TYPE_BODY, BodySun))")]})
        self.assertEqual(totals["sameness"], {"sky/render3D_pass.cpp": [(9, "if (entry.kind != previousKind)")]})

    def test_each_way_found_at_its_line(self):
        cases = [
            ("object kind compared", "object", "view/V.cpp", "void f()\n{\n    if (locked.kind == TYPE_STAR)\n}\n",
             [(3, "if (locked.kind == TYPE_STAR)")]),
            ("kind on the left, negated", "object", "view/V.cpp", "bool b = TYPE_COMET != kind;\n",
             [(1, "bool b = TYPE_COMET != kind;")]),
            ("relational", "object", "sky/S.cpp", "if (item.objectType > TYPE_NONE)\n",
             [(1, "if (item.objectType > TYPE_NONE)")]),
            ("two on a line", "object", "info/I.cpp", "x = k == TYPE_BODY || k == TYPE_COMET;\n",
             [(1, "x = k == TYPE_BODY || k == TYPE_COMET;"), (1, "x = k == TYPE_BODY || k == TYPE_COMET;")]),
            ("sky label enumerator", "label", "sky/L.cpp", "if (label.type == SKY_LABEL_OPENNGC)\n",
             [(1, "if (label.type == SKY_LABEL_OPENNGC)")]),
            ("surface place constant", "label", "solarsystem/P.cpp", "ok = a.type != SpaceLabelPlaceKind;\n",
             [(1, "ok = a.type != SpaceLabelPlaceKind;")]),
            ("sky label as a bare number", "label", "sky/L.cpp",
             "void h()\n{\n    SkyLabel &a = labels[0];\n    if (a.type != 6)\n        return;\n}\n",
             [(4, "if (a.type != 6)")]),
            ("case label", "case", "engine3d/E.cpp", "switch (k) {\ncase TYPE_BODY:\n    break;\n}\n",
             [(2, "case TYPE_BODY:")]),
        ]
        for name, category, path, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(counts({path: text})[category], {path: expected})

    def test_else_if_chain_with_its_condition_over_lines(self):
        text = ("if (kind == TYPE_BODY)\n    a();\nelse if (ready &&\n         kind == TYPE_COMET)\n    b();\n"
                "else if (ready)\n    c();\n")
        totals = counts({"solarsystem/S.cpp": text})
        self.assertEqual(totals["chain"], {"solarsystem/S.cpp": [(3, "else if (ready &&")]})
        self.assertEqual(len(totals["object"]["solarsystem/S.cpp"]), 2)

    def test_a_number_compared_with_a_type_that_is_no_sky_label(self):
        # Without a SkyLabel in the file, a record's type compared with a number is not a label kind.
        totals = counts({"solarsystem/P.cpp": "if (location.type == 11)\n"})
        self.assertEqual(totals["label"], {})

    def test_check_status(self):
        with tempfile.TemporaryDirectory(prefix="kind_switches_") as root:
            write_tree(root, CLEAN)
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(count_kind_switches.main(["--root", root, "--check"]), 0)
            write_tree(root, {"view/V.cpp": "bool b = kind == TYPE_BODY;\n"})
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                self.assertEqual(count_kind_switches.main(["--root", root, "--check", "--list"]), 1)
            self.assertIn("view/V.cpp:1: bool b = kind == TYPE_BODY;", out.getvalue())


if __name__ == "__main__":
    unittest.main(verbosity=2)
