#!/usr/bin/env python3
"""Counts the places where the program's code chooses behaviour by comparing a
kind outside the kinds' own table files.

Usage: count_kind_switches.py [--rev REV | --root DIR] [--list] [--check]

  --root DIR  the project folder to read (default: the folder above tools/)
  --rev REV   read the sources of a git revision instead (main, HEAD~3, ...)
  --list      print every place found, as file:line: text
  --check     exit with status 1 when a kind comparison, a chain or a case
              label on a kind is found outside the table files

What is counted, in the C++ sources of the layer folders (tests/ and tools/
aside), comments and string literals blanked:
  object kinds     a TYPE_... enumerator compared with ==, !=, <, >, <=, >=
  sky-label kinds  a SKY_LABEL_... enumerator or the SpaceLabelHidden /
                   SpaceLabelPlaceKind constants compared, and the type of a
                   SkyLabel compared with a bare number
  else-if chains   an `else if` whose condition holds one of the above
  case labels      `case` on one of the enumerators above
Printed for the record, not counted: identity checks of one particular object
(ObjectRef::names(kind, index): "is the lock the Sun") and comparisons of one
kind variable with another ("the same kind as the previous entry"), neither of
which chooses behaviour by kind; and comparisons with the values of the other
enumerations named ...Kind (settings, shapes, grids, telescope properties),
which are the kinds of other tables than the objects' and the sky labels'. The kinds' table files, where what a kind does
is written, are ROW_FILES below.
"""
import argparse
import os
import re
import subprocess
import sys

LAYERS = ("app", "ephemeris", "astro", "catalogues", "engine3d", "solarsystem", "screens", "info",
          "network", "telescope", "sky", "view")
ROW_FILES = {
    "astro/TYPE.h",
    "astro/KindRows.h",
    "astro/ComputedKinds.h",
    "astro/ComputedKinds.cpp",
    "catalogues/ObjectKinds.h",
    "catalogues/ObjectKinds.cpp",
    "solarsystem/SpaceLabelKinds.h",
    "solarsystem/SpaceViewKinds.h",
    "solarsystem/SpaceViewKinds.cpp",
    "sky/SkyLabelKinds.h",
    "view/ObjectKindScreens.h",
    "view/ObjectKindScreens.cpp",
}
SUFFIXES = (".h", ".cpp")

OBJECT_KIND = r"\bTYPE_[A-Z0-9_]+\b"
LABEL_KIND = r"\b(?:SKY_LABEL_[A-Z0-9_]+|SpaceLabelHidden|SpaceLabelPlaceKind)\b"
EQUALITY = r"(?:==|!=)"
# Relational operators only with spaces around them, so that template arguments (f<TYPE_BODY>) are not
# read as comparisons.
RELATIONAL = r"(?:<=|>=|<|>)"


def comparisons(value):
    """Regular expression of a comparison with an operand matching value."""
    return re.compile(
        r"(?:{eq}\s*\(?\s*{v})|(?:{v}\s*{eq})|(?:\s{rel}\s+{v})|(?:{v}\s+{rel}\s)".format(
            eq=EQUALITY, rel=RELATIONAL, v=value))


OBJECT_COMPARISON = comparisons(OBJECT_KIND)
LABEL_COMPARISON = comparisons(LABEL_KIND)
CASE_LABEL = re.compile(r"\bcase\s+(?:TYPE::)?(?:{}|{})\s*:".format(OBJECT_KIND, LABEL_KIND))
IDENTITY = re.compile(r"\.names\s*\(")
# A kind variable (a name ending in kind, Kind, type or Type, not an enumeration's scope) compared with
# another.
KIND_NAME = r"[\w.]*(?:[kK]ind|[tT]ype)\b(?!\s*(?:::|\())"
SAMENESS = re.compile(r"(?<![\w:]){k}\s*{eq}\s*{k}".format(k=KIND_NAME, eq=EQUALITY))
# A value of another enumeration of kinds (SettingKind::Flag, ShapeKind::Comet, GridKind::Equatorial...)
# compared: the kinds of other tables, outside the object and sky-label kinds.
OTHER_KIND = re.compile(r"(?:{eq}\s*\w*Kind::\w+)|(?:\w*Kind::\w+\s*{eq})".format(eq=EQUALITY))
# Names declared as a SkyLabel (SkyLabel label; const SkyLabel &a; for (SkyLabel &l : ...)).
SKY_LABEL_NAME = re.compile(r"\bSkyLabel\s*&?\s*(\w+)")
ELSE_IF = re.compile(r"\belse\s+if\s*\(")


def strip_code(text):
    """The text with comments and string and character literals blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def condition_at(text, start):
    """The parenthesised condition opening at text[start] == '('."""
    depth = 0
    for j in range(start, len(text)):
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return text[start:j + 1]
    return text[start:]


def label_number_comparison(code):
    """Comparisons of a SkyLabel's type with a bare number, in one file's code; None without SkyLabels."""
    names = set(SKY_LABEL_NAME.findall(code)) - {"const"}
    if not names:
        return None
    alternatives = "|".join(sorted(re.escape(n) for n in names))
    return re.compile(r"\b(?:{n})\.type\s*(?:{eq}|{rel})\s*-?\d+\b|\b\d+\s*{eq}\s*(?:{n})\.type\b".format(
        n=alternatives, eq=EQUALITY, rel=RELATIONAL))


def scan(text):
    """Findings of one source file: {category: [(line, text)]}, in line order."""
    code = strip_code(text)
    lines = text.split("\n")
    found = {category: [] for category, _ in TITLES}

    def add(category, offset):
        line = line_of(code, offset)
        found[category].append((line, lines[line - 1].strip()))

    numbered = label_number_comparison(code)
    label_patterns = [LABEL_COMPARISON] + ([numbered] if numbered else [])
    for m in OBJECT_COMPARISON.finditer(code):
        add("object", m.start())
    for pattern in label_patterns:
        for m in pattern.finditer(code):
            add("label", m.start())
    for m in CASE_LABEL.finditer(code):
        add("case", m.start())
    for m in ELSE_IF.finditer(code):
        condition = condition_at(code, m.end() - 1)
        if any(p.search(condition) for p in [OBJECT_COMPARISON] + label_patterns):
            add("chain", m.start())
    for m in IDENTITY.finditer(code):
        add("identity", m.start())
    for m in SAMENESS.finditer(code):
        add("sameness", m.start())
    for m in OTHER_KIND.finditer(code):
        add("other", m.start())
    for places in found.values():
        places.sort()
    return found


def sources_from_root(root):
    for layer in LAYERS:
        top = os.path.join(root, layer)
        for folder, dirs, names in os.walk(top):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    full = os.path.join(folder, name)
                    with open(full, encoding="utf-8", errors="replace") as f:
                        yield os.path.relpath(full, root).replace(os.sep, "/"), f.read()


def sources_from_rev(root, rev):
    listing = subprocess.run(["git", "-C", root, "ls-tree", "-r", "--name-only", rev], check=True,
                             capture_output=True, text=True).stdout.split("\n")
    for path in listing:
        if path.split("/")[0] in LAYERS and path.endswith(SUFFIXES):
            text = subprocess.run(["git", "-C", root, "show", "{}:{}".format(rev, path)], check=True,
                                  capture_output=True, text=True, errors="replace").stdout
            yield path, text


TITLES = [
    ("object", "object-kind comparisons (TYPE_...) outside the table files"),
    ("label", "sky-label-kind comparisons outside the table files"),
    ("chain", "else-if chains on a kind outside the table files"),
    ("case", "case labels on a kind outside the table files"),
    ("identity", "not counted: identity checks of one object, ObjectRef::names(kind, index)"),
    ("sameness", "not counted: one kind variable compared with another"),
    ("other", "not counted: values of other enumerations of kinds compared (Name::Value)"),
]
COUNTED = ("object", "label", "chain", "case")


def count(sources):
    """{category: {path: [(line, text)]}} over the sources outside the table files."""
    totals = {category: {} for category, _ in TITLES}
    for path, text in sources:
        if path in ROW_FILES:
            continue
        for category, places in scan(text).items():
            if places:
                totals[category][path] = places
    return totals


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--rev")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    sources = sources_from_rev(args.root, args.rev) if args.rev else sources_from_root(args.root)
    totals = count(sources)
    for category, title in TITLES:
        files = totals[category]
        number = sum(len(places) for places in files.values())
        print("{}: {} in {} files".format(title, number, len(files)))
        for path in sorted(files, key=lambda p: (-len(files[p]), p)):
            print("  {:5d}  {}".format(len(files[path]), path))
            if args.list:
                for line, text in files[path]:
                    print("         {}:{}: {}".format(path, line, text))
    if args.check and any(totals[c] for c in COUNTED):
        print("ERROR: a kind is compared outside its table files: read what it does from its row")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
