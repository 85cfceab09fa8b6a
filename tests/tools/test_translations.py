"""Every interface language that has a translation file translates every text
the program shows: each text lupdate finds in the program's sources, and each
literal handed to one of the program's own translating helpers, has a finished,
non-empty translation in the context the program looks it up in at run time,
and each translation keeps the %1..%n markers and the HTML tags of its source."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

PROJECT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCE_FOLDERS = ["app", "astro", "catalogues", "engine3d", "ephemeris", "info", "network", "screens", "sky",
                  "solarsystem", "telescope", "view", "resources/qml"]
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
# A function or lambda of one text argument that returns its translation in a fixed context:
# QString Tr(const char *text) { return QCoreApplication::translate("ClassMenusQML", text); }
HELPER = re.compile(r'(?:\w+::)?(\w+)(?:\(|\s*=\s*\[\]\()const char \*(\w+)\)\s*(?:const\s*)?\{\s*'
                    r'return QCoreApplication::translate\("(\w+)",\s*\2\);')
DECLARED = re.compile(r'(?:class|struct)\s+(\w+)[^;{]*\{(?:[^{}]|\{[^{}]*\})*?Q_DECLARE_TR_FUNCTIONS\((\w+)\)')
MARKER = re.compile(r'%(?:L?\d+|n)')
TAG = re.compile(r'</?([A-Za-z]\w*)')


def lupdate_program():
    found = os.environ.get("ORVALON3_LUPDATE") or shutil.which("lupdate")
    if not found and os.path.exists("/usr/lib/qt6/bin/lupdate"):
        found = "/usr/lib/qt6/bin/lupdate"
    return found


def literal_text(chunk):
    """The text of a run of adjacent C++ string literals."""
    text = "".join(m[1:-1] for m in re.findall(LITERAL, chunk))
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode("utf-8")


def source_files():
    for folder in SOURCE_FOLDERS[:-1]:
        for path in glob.glob(os.path.join(PROJECT, folder, "**", "*.[ch]*"), recursive=True):
            if path.endswith((".cpp", ".h")):
                yield path


def shown_texts():
    """The (context, source) pairs the program translates, with the numerus flag."""
    files = {}
    for path in source_files():
        with open(path, encoding="utf-8") as f:
            files[path] = f.read()
    helpers = {}          # helper name -> context
    file_context = {}     # file whose own tr() is a helper -> context
    class_context = {}    # class declaring another class's tr functions -> that context
    for path, text in files.items():
        for name, _, context in HELPER.findall(text):
            helpers[name] = context
            if name == "tr":
                file_context[os.path.realpath(path)] = context
        for cls, context in DECLARED.findall(text):
            class_context[cls] = context

    with tempfile.TemporaryDirectory() as folder:
        ts = os.path.join(folder, "found.ts")
        subprocess.run([lupdate_program(), "-silent", "-locations", "absolute"] + SOURCE_FOLDERS + ["-ts", ts],
                       cwd=PROJECT, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        root = ET.parse(ts).getroot()
    texts = {}
    for context in root.iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            where = [os.path.realpath(os.path.join(folder, l.get("filename"))) for l in message.iter("location")]
            runtime = class_context.get(name, name)
            for path in where:
                runtime = file_context.get(path, runtime)
            texts[(runtime, message.find("source").text)] = message.get("numerus") == "yes"
    for path, text in files.items():
        # A file's own tr() is followed in that file only; lupdate gives up on some of its calls.
        own = {"tr": file_context[os.path.realpath(path)]} if os.path.realpath(path) in file_context else {}
        for name, context in [h for h in helpers.items() if h[0] != "tr"] + list(own.items()):
            for call in re.finditer(r'(?<![\w.>:])' + name + r'\(\s*((?:' + LITERAL + r'\s*)+)\)', text):
                texts.setdefault((context, literal_text(call.group(1))), False)
    return texts


def read_translations(path):
    """(context, source) -> (finished, [forms]) of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if translation is None:
                forms = []
            elif message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.iter("numerusform")]
            else:
                forms = [translation.text or ""]
            found[(name, message.find("source").text)] = (kind not in ("unfinished", "obsolete", "vanished"), forms)
    return found


class Translations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not lupdate_program():
            raise RuntimeError("lupdate (Qt's linguist tools) is needed to list the program's texts")
        cls.texts = shown_texts()
        cls.files = sorted(p for p in glob.glob(os.path.join(PROJECT, "translations", "orvalon3_*.ts"))
                           if not p.endswith("_en.ts"))

    def test_the_sources_give_the_texts_of_every_screen(self):
        # The list itself reaches the menu bar, the icon-bar hints, the screens' documents and the
        # texts of the helpers lupdate cannot follow.
        for pair in [("QOrvalon3View", "Sky representation"), ("QOrvalon3View", "Find an object..."),
                     ("QOrvalon3View", "Exit learning mode..."), ("configuration_divers", "Languages:"),
                     ("QOrvalon3View", "%1 Full Moon.<br>"), ("QOrvalon3View", "Read more..."),
                     ("ClassMenusQML", "Invalid email address"), ("ClassMenusQML", "North"),
                     ("QObject", "SwanGenitif"), ("QObject", "january")]:
            self.assertIn(pair, self.texts)
        self.assertGreater(len(self.texts), 1400)

    def test_every_language_translates_every_text(self):
        self.assertTrue(self.files, "no translation besides English")
        for path in self.files:
            with self.subTest(language=os.path.basename(path)):
                found = read_translations(path)
                problems = []
                for (context, source), numerus in sorted(self.texts.items()):
                    finished, forms = found.get((context, source), (False, []))
                    if not finished or not forms or not all(f.strip() for f in forms):
                        problems.append("untranslated in %s: %r" % (context, source))
                for (context, source), (finished, forms) in sorted(found.items()):
                    for form in forms:
                        if sorted(MARKER.findall(form)) != sorted(MARKER.findall(source)):
                            problems.append("markers differ in %s: %r -> %r" % (context, source, form))
                        if sorted(TAG.findall(form)) != sorted(TAG.findall(source)):
                            problems.append("HTML tags differ in %s: %r -> %r" % (context, source, form))
                self.assertFalse(problems, "\n".join(problems[:40]) + "\n(%d in all)" % len(problems))


if __name__ == "__main__":
    unittest.main()
