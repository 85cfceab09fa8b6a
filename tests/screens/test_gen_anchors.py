#!/usr/bin/env python3
"""The bridge class generator: a table with a fault stops the build with a
message naming it, and a sound table gives a class whose stores signal the
NOTIFY signal first."""
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "..", "tools", "gen_anchors", "gen_anchors.py")
spec = importlib.util.spec_from_file_location("gen_anchors", GENERATOR)
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)

SOUND = [
    "class\tAnchorSample",
    "context\tanchorsample",
    "signal\tCheckedChanged",
    "signal\tValueChanged",
    "property\tCoef\tfloat\t1.0\tCheckedChanged\t-\tsetC",
    "property\tscale\tdouble\t1.0\tCheckedChanged\tValueChanged\tcheckPost_slider_scale",
    "property\tday\tbool\t-\tCheckedChanged\tCheckedChanged\tcheckPost_day",
    "property\tnight\tbool\ttrue\tCheckedChanged\tCheckedChanged\tcheckPost_night",
    "property\tnames\tQStringList\tempty\tValueChanged\tValueChanged\t-",
    "method\tsetC\tvoid\tfloat\tCoef\t-",
    "method\tcheckPost_slider_scale\tvoid\tdouble\tscale\tValueChanged",
    "method\tcheckPost_day\tvoid\tbool\tday\tCheckedChanged",
    "method\tcheckPost_night\tvoid\tbool\tnight\tCheckedChanged",
]


def replace(rows, old, new):
    return [new if r == old else r for r in rows]


class GeneratorTest(unittest.TestCase):
    def run_table(self, rows, name="AnchorSample"):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, name + ".tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# comment\n\n" + "\n".join(rows) + "\n")
            cls = gen.read_table(path)
            return gen.generate(cls)

    def test_faults_are_named(self):
        cases = [
            ("setter of an unknown property",
             replace(SOUND, "method\tcheckPost_day\tvoid\tbool\tday\tCheckedChanged",
                     "method\tcheckPost_day\tvoid\tbool\tdays\tCheckedChanged"), "unknown property 'days'"),
            ("setter column naming another method",
             replace(SOUND, "property\tday\tbool\t-\tCheckedChanged\tCheckedChanged\tcheckPost_day",
                     "property\tday\tbool\t-\tCheckedChanged\tCheckedChanged\tcheckPost_night"), "names"),
            ("undeclared signal",
             replace(SOUND, "property\tnames\tQStringList\tempty\tValueChanged\tValueChanged\t-",
                     "property\tnames\tQStringList\tempty\tTextChanged\tTextChanged\t-"), "'TextChanged'"),
            ("unknown type",
             replace(SOUND, "property\tnames\tQStringList\tempty\tValueChanged\tValueChanged\t-",
                     "property\tnames\tQStringLst\tempty\tValueChanged\tValueChanged\t-"), "unknown type"),
            ("setter of another type",
             replace(SOUND, "method\tcheckPost_slider_scale\tvoid\tdouble\tscale\tValueChanged",
                     "method\tcheckPost_slider_scale\tvoid\tint\tscale\tValueChanged"), "takes int"),
            ("property declared twice", SOUND + ["property\tday\tbool\t-\tCheckedChanged\tCheckedChanged\t-"],
             "declared twice"),
            ("unknown row kind", SOUND + ["pair\tday\tnight"], "unknown row kind 'pair'"),
            ("unknown accessor", SOUND + ["method\tget_other\tint\tint\t-\t-"], "no known accessor"),
            ("column missing", SOUND + ["property\tx\tint\t0\tCheckedChanged\t-"], "7 columns"),
            ("initial value of a string", SOUND + ["property\tt\tQString\tabc\tValueChanged\t-\t-"],
             "starts empty"),
        ]
        for label, rows, message in cases:
            with self.subTest(label):
                with self.assertRaises(gen.TableError) as raised:
                    self.run_table(rows)
                self.assertIn(message, str(raised.exception))

    def test_file_named_after_its_class(self):
        with self.assertRaises(gen.TableError):
            self.run_table(SOUND, name="AnchorOther")

    def test_sound_table(self):
        header, source = self.run_table(SOUND)
        self.assertIn("Q_PROPERTY(float Coef READ read_Coef WRITE write_Coef NOTIFY CheckedChanged)", header)
        self.assertIn("float read_Coef() const { return float(m_Coef); }", header)
        self.assertIn("double m_Coef = 1.0;", header)
        self.assertIn('static constexpr const char *ContextProperty = "anchorsample";', header)
        self.assertIn("Q_INVOKABLE void setC(float value);", header)
        self.assertIn("bool m_night = true;", header)
        # The NOTIFY signal first, then the signal the screens have always had; a write that used to emit
        # nothing emits its NOTIFY signal.
        self.assertIn("void AnchorSample::write_scale(double value)\n{\n    m_scale = value;\n"
                      "    emit CheckedChanged();\n    emit ValueChanged();\n}", source)
        self.assertIn("void AnchorSample::setC(float value)\n{\n    m_Coef = value;\n    emit CheckedChanged();\n}",
                      source)
        self.assertIn("void AnchorSample::checkPost_day(bool value)\n{\n    m_day = value;\n    emit CheckedChanged();\n}",
                      source)
        # Declaration order: properties and methods in the table's order.
        self.assertLess(header.index("Q_PROPERTY(double scale"), header.index("Q_PROPERTY(bool day"))
        self.assertLess(header.index("setC("), header.index("checkPost_slider_scale("))


if __name__ == "__main__":
    unittest.main()
