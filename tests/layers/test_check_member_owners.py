#!/usr/bin/env python3
"""The owner check on a small view chain written in a temporary folder: each kind of write outside a
member's owner is reported with its file and line, reads and the owner's own writes are not, and the
table's own faults are named."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves nothing in the source folder
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import check_member_owners  # noqa: E402

HEADERS = {
    "engine3d/FrameState.h": """#pragma once
struct FrameState {
    float fieldOfView = 0.75f; // rad
    bool changingMode = false;
};
""",
    "astro/DefComet.h": """#pragma once
struct DefComet {
    double x = 0.0;
    QString name;
};
""",
    "astro/Sky.h": """#pragma once
#include "astro/DefComet.h"
class Sky
{
  public:
    std::vector<DefComet> Comets; // the comets
    double Latitude = 0.0, Longitude = 0.0;
    static constexpr int Count = 3;
    void Place(double &latitude, const double &longitude);
    void Read(const std::vector<DefComet> &list);
    void Fill(std::vector<DefComet> &list);
    void Step();
};
""",
    "engine3d/render3D.h": """#pragma once
#include "astro/Sky.h"
#include "engine3d/FrameState.h"
class render3D : public Sky
{
  public:
    FrameState frameState;
    float &FieldOfView = frameState.fieldOfView; // rad
    const float &shownField = frameState.fieldOfView;
    bool &modeSwitching = frameState.changingMode;
    int images = 0;
    QMatrix4x4 sceneMatrix;
    void SetFieldOfView(float field);
    void Draw();
};
""",
    "view/Orvalon3View.h": """#pragma once
#include "engine3d/render3D.h"
class QOrvalon3View : public QWidget, public render3D
{
    Q_OBJECT
  public:
    QOrvalon3View();
    bool closing = false;
    void Zoom(int direction);
    void Tick();
    bool InlineRead() const { return closing; }
};
void ResetView(QOrvalon3View &view);
""",
}

OWNED = {
    "engine3d/render3D_field.cpp": """#include "engine3d/render3D.h"
void render3D::SetFieldOfView(float field)
{
    FieldOfView = field;
}
""",
    "engine3d/render3D_draw.cpp": """#include "engine3d/render3D.h"
void render3D::Draw()
{
    const float cone = 1.4f * FieldOfView; // reads only
    if (images % 5 == 0 && shownField > cone)
        ++images;
    sceneMatrix.setToIdentity();
    frameState.changingMode = false;
}
""",
    "astro/Sky.cpp": """#include "astro/Sky.h"
void Sky::Step()
{
    Comets.clear();
    for (auto &c : Comets)
        c.x = 1.0;
    Latitude = 0.5;
    Longitude = 0.25;
    Read(Comets);
}
""",
    "view/Orvalon3View.cpp": """#include "view/Orvalon3View.h"
QOrvalon3View::QOrvalon3View()
{
    closing = false;
}
void QOrvalon3View::Zoom(int direction)
{
    const int images = direction * 2; // a local of the member's name
    int closing = images;
    closing += 1;
    SetFieldOfView(FieldOfView * 0.5f);
}
""",
}

TABLE = """# test owners
images\tengine3d/render3D_draw.cpp
sceneMatrix\tengine3d/render3D_draw.cpp
frameState\tengine3d/render3D_draw.cpp
frameState.fieldOfView\tengine3d/render3D_field.cpp
Comets\tastro/Sky.cpp
Latitude\tastro/Sky.cpp
Longitude\tastro/Sky.cpp
closing\tview/Orvalon3View.cpp
"""


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def tick(body):
    """view/Orvalon3View_tick.cpp with body as the tick's body."""
    return {"view/Orvalon3View_tick.cpp": '#include "view/Orvalon3View.h"\nvoid QOrvalon3View::Tick()\n{\n'
            + body + "}\n"}


class OwnerCheck(unittest.TestCase):
    def faults(self, extra, table=TABLE):
        with tempfile.TemporaryDirectory(prefix="owners_check_") as root:
            os.symlink(os.path.join(ROOT, "tools"), os.path.join(root, "tools"))
            write_tree(root, {**HEADERS, **OWNED, **extra})
            path = os.path.join(root, "owners.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write(table)
            return check_member_owners.check(root, path)

    def test_owners_alone_write(self):
        self.assertEqual(self.faults({}), [])

    def test_each_foreign_write_named_with_its_line(self):
        owner = "outside its owner engine3d/render3D_field.cpp"
        cases = [
            ("assignment through the alias", tick("    FieldOfView = 0.75f;\n"),
             f"view/Orvalon3View_tick.cpp:4: frameState.fieldOfView written (=) {owner}"),
            ("the record's field by its own name", tick("    int a = 0;\n    frameState.fieldOfView *= 2.0f;\n"),
             f"view/Orvalon3View_tick.cpp:5: frameState.fieldOfView written (*=) {owner}"),
            ("a local reference to the record",
             tick("    FrameState &state = frameState;\n    state.fieldOfView = 1.0f;\n"),
             f"view/Orvalon3View_tick.cpp:5: frameState.fieldOfView written (= (through state)) {owner}"),
            ("a local reference to the field", tick("    float &field = FieldOfView;\n    field -= 0.1f;\n"),
             f"view/Orvalon3View_tick.cpp:5: frameState.fieldOfView written (-= (through field)) {owner}"),
            ("increment", tick("    images++;\n"),
             "view/Orvalon3View_tick.cpp:4: images written (++) outside its owner engine3d/render3D_draw.cpp"),
            ("prefix decrement", tick("    --images;\n"),
             "view/Orvalon3View_tick.cpp:4: images written (--) outside its owner engine3d/render3D_draw.cpp"),
            ("mutating method", tick("    sceneMatrix.translate(0.0f, 1.0f, 0.0f);\n"),
             "view/Orvalon3View_tick.cpp:4: sceneMatrix written (translate()) outside its owner "
             "engine3d/render3D_draw.cpp"),
            ("non-const reference argument", tick("    Place(Latitude, Longitude);\n"),
             "view/Orvalon3View_tick.cpp:4: Latitude written (Place() argument) outside its owner astro/Sky.cpp"),
            ("a table's records through a loop", tick("    for (DefComet &comet : Comets)\n        comet.name = "
                                                      "QString();\n"),
             "view/Orvalon3View_tick.cpp:5: Comets[].name written (= (through comet)) outside its owner "
             "astro/Sky.cpp"),
            ("a table passed on", tick("    Fill(Comets);\n"),
             "view/Orvalon3View_tick.cpp:4: Comets written (Fill() argument) outside its owner astro/Sky.cpp"),
            ("address taken", tick("    double *p = &Longitude;\n"),
             "view/Orvalon3View_tick.cpp:4: Longitude written (address taken) outside its owner astro/Sky.cpp"),
            ("through a view reference in a free function",
             {"view/Reset.cpp": '#include "view/Orvalon3View.h"\nvoid ResetView(QOrvalon3View &view)\n{\n'
                                "    view.closing = true;\n}\n"},
             "view/Reset.cpp:4: closing written (=) outside its owner view/Orvalon3View.cpp"),
            ("a pass of the lower layer",
             {"engine3d/render3D_pass.cpp": '#include "engine3d/render3D.h"\nstatic void f(render3D *r)\n'
                                            "{\n    r->modeSwitching = true;\n}\n"},
             "engine3d/render3D_pass.cpp:4: frameState.changingMode written (=) outside its owner "
             "engine3d/render3D_draw.cpp"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(extra), [expected])

    def test_reads_and_locals_are_no_writes(self):
        cases = [
            ("reads", tick("    const float f = FieldOfView + shownField;\n    if (images == 3 && !closing)\n"
                           "        Read(Comets);\n    const auto &list = Comets;\n    double y = list[0].x;\n")),
            ("a local hides the member", tick("    float FieldOfView = 0.1f;\n    FieldOfView = 0.2f;\n"
                                              "    for (int images = 0; images < 3; ++images)\n        ;\n")),
            ("a parameter hides the member",
             {"view/Orvalon3View_zoom.cpp": '#include "view/Orvalon3View.h"\nstatic void z(int images)\n{\n'
                                            "    images = 4;\n}\n"}),
            ("a free function does not see the members",
             {"view/Helpers.cpp": "static int images = 0;\nvoid Count()\n{\n    images = 1;\n}\n"}),
            ("a const reference to the view",
             {"view/Read.cpp": '#include "view/Orvalon3View.h"\nbool Shown(const QOrvalon3View &view)\n{\n'
                               "    return view.closing == true;\n}\n"}),
            ("comparison of an address", tick("    const bool same = &Latitude == &Longitude;\n")),
        ]
        for name, extra in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(extra), [])

    def test_table_faults(self):
        cases = [
            ("no row", TABLE.replace("closing\tview/Orvalon3View.cpp\n", ""),
             ["view/Orvalon3View.cpp:4: closing written (=), and no row of owners.tsv names its owner"]),
            ("not a member", TABLE + "Clossing\tview/Orvalon3View.cpp\n",
             ["owners.tsv:10: Clossing is no member or fact of the view chain"]),
            ("no such file", TABLE.replace("Comets\tastro/Sky.cpp", "Comets\tastro/Sky.cpp astro/Skies.cpp"),
             ["owners.tsv:6: astro/Skies.cpp does not exist",
              "owners.tsv:6: astro/Skies.cpp no longer writes Comets: take it out of the row"]),
            ("a shared row", TABLE.replace("Latitude\tastro/Sky.cpp", "Latitude\tastro/Sky.cpp view/Orvalon3View.cpp"),
             ["owners.tsv:7: view/Orvalon3View.cpp no longer writes Latitude: take it out of the row"]),
            ("malformed", TABLE + "closing view/Orvalon3View.cpp\n",
             ["owners.tsv:10: a row is a member or fact, a tab and its owner file(s)"]),
        ]
        for name, table, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults({}, table), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
