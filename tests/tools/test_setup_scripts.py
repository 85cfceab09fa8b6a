"""The set-up scripts run by ./run.sh, run as a user runs them: a second run
does no work when nothing changed, and still does the work when something did
(a source edited or added, the program removed, a prepared data file removed,
a package list changed)."""
import os
import shutil
import subprocess
import tempfile
import unittest

PROJECT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def shim(folder, name, log):
    """A command of that name first on the PATH that notes its arguments in
    log and runs the real one."""
    real = shutil.which(name)
    path = os.path.join(folder, name)
    write(path, '#!/bin/sh\necho "$*" >>"%s"\nexec "%s" "$@"\n' % (log, real))
    os.chmod(path, 0o755)


class ScriptFolder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orvalon3-setup-")
        self.bin = os.path.join(self.dir, "shims")
        self.calls = os.path.join(self.dir, "calls.log")
        os.makedirs(self.bin)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def run_script(self, args, env=None):
        environment = dict(os.environ)
        environment["PATH"] = self.bin + os.pathsep + environment["PATH"]
        # The key of the project's installed packages lives in the test's own cache folder.
        environment["XDG_CACHE_HOME"] = self.path("cache")
        environment.update(env or {})
        if os.path.exists(self.calls):
            os.remove(self.calls)
        result = subprocess.run(["bash"] + args, capture_output=True, text=True, env=environment)
        if result.returncode != 0:
            raise AssertionError("%s failed (%d): %s%s" % (args, result.returncode, result.stdout, result.stderr))
        return result

    def called(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as f:
            return f.read().splitlines()


class BuildScriptTest(ScriptFolder):
    """tools/build.sh on a small project of its own: one program from the
    globbed sources of src/ and a folder of source data the build reads."""

    def setUp(self):
        super().setUp()
        self.root = self.path("project")
        os.makedirs(self.path("project", "tools"))
        shutil.copy(os.path.join(PROJECT, "tools", "build.sh"), self.path("project", "tools"))
        write(self.path("project", "CMakeLists.txt"),
              "cmake_minimum_required(VERSION 3.25)\nproject(Small C)\n"
              "set(ORVALON3_DATA_SOURCES ${CMAKE_SOURCE_DIR}/../data CACHE PATH \"\")\n"
              "file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)\n"
              "add_executable(small ${_src})\n")
        self.set_value(1)
        write(self.path("data", "table.txt"), "1\n")
        shim(self.bin, "cmake", self.calls)
        self.set_packages("bash 5.2\n")
        self.build()

    def set_packages(self, key):
        """The key tools/install-deps.sh writes when the project's packages change."""
        write(self.path("cache", "orvalon3", "installed-packages"), key)

    def set_value(self, value):
        write(self.path("project", "src", "main.c"),
              '#include <stdio.h>\nint main(void) { printf("%d\\n", ' + str(value) + '); return 0; }\n')

    def build(self):
        return self.run_script([self.path("project", "tools", "build.sh")],
                               {"ORVALON3_BUILD_TARGETS": "small", "ORVALON3_BUILD_DIR": self.path("project", "build")})

    def program_output(self):
        return subprocess.run([self.path("project", "build", "small")], capture_output=True, text=True).stdout.strip()

    def built(self):
        """True when the last run of the script ran the build."""
        return any(call.startswith("--build") for call in self.called())

    def test_second_run_builds_nothing(self):
        self.assertEqual(self.program_output(), "1")
        self.build()
        self.assertFalse(self.built(), self.called())
        self.assertEqual(self.program_output(), "1")

    def test_a_change_is_built(self):
        # (what changes, the program's output after the next run or None)
        cases = [
            ("edited source", lambda: self.set_value(2), "2"),
            ("added source", lambda: write(self.path("project", "src", "extra.c"), "int extra(void) { return 3; }\n"),
             None),
            ("removed program", lambda: os.remove(self.path("project", "build", "small")), "2"),
            ("changed source data", lambda: write(self.path("data", "table.txt"), "2\n"), None),
            ("removed source", lambda: os.remove(self.path("project", "src", "extra.c")), None),
            ("a package of the project upgraded", lambda: self.set_packages("bash 5.3\n"), None),
            ("no key of the packages", lambda: os.remove(self.path("cache", "orvalon3", "installed-packages")), None),
        ]
        for name, change, output in cases:
            with self.subTest(name):
                self.build()
                self.assertFalse(self.built(), "nothing changed before: " + name)
                change()
                self.build()
                self.assertTrue(self.built(), name + " was not built")
                if output is not None:
                    self.assertEqual(self.program_output(), output)
                if name == "added source":
                    self.assertTrue(os.path.exists(self.path("project", "build", "CMakeFiles", "small.dir", "src",
                                                             "extra.c.o")))

    def test_a_long_list_of_targets(self):
        # A list longer than a file name may be: built, then found up to date.
        targets = " ".join(["small"] * 60)
        env = {"ORVALON3_BUILD_TARGETS": targets, "ORVALON3_BUILD_DIR": self.path("project", "build")}
        self.set_value(4)
        self.run_script([self.path("project", "tools", "build.sh")], env)
        self.assertTrue(self.built())
        self.assertEqual(self.program_output(), "4")
        self.run_script([self.path("project", "tools", "build.sh")], env)
        self.assertFalse(self.built(), self.called())

    def test_configure_arguments_configure_again(self):
        self.run_script([self.path("project", "tools", "build.sh"), "-DSOMETHING=1"],
                        {"ORVALON3_BUILD_TARGETS": "small", "ORVALON3_BUILD_DIR": self.path("project", "build")})
        self.assertTrue(any(call.startswith("-S") for call in self.called()), self.called())
        self.assertTrue(self.built())


class PackageScriptTest(ScriptFolder):
    """tools/install-deps.sh with package lists of installed packages, on a
    copy of dpkg's database: its key (the project's packages and their
    versions) is rewritten when one of them changes, and only then, so that
    another package installed on the machine leaves the build's and the data
    preparation's stamps valid."""

    def setUp(self):
        super().setUp()
        os.makedirs(self.path("project", "tools"))
        shutil.copy(os.path.join(PROJECT, "tools", "install-deps.sh"), self.path("project", "tools"))
        shim(self.bin, "apt-get", self.calls)
        self.status = self.path("status")
        shutil.copy("/var/lib/dpkg/status", self.status)
        self.key = self.path("cache", "orvalon3", "installed-packages")

    def run_with_list(self, packages):
        """The key file's text and time after a run with that list."""
        write(self.path("project", "tools", "debian-packages.txt"), "# needed\n" + "\n".join(packages) + "\n")
        self.run_script([self.path("project", "tools", "install-deps.sh")],
                        {"HOME": self.path("home"), "ORVALON3_DPKG_STATUS": self.status})
        self.assertEqual(self.called(), [], "nothing was to be installed")
        with open(self.key) as f:
            return f.read(), os.stat(self.key).st_mtime_ns

    def edit_status(self, change):
        with open(self.status) as f:
            text = f.read()
        with open(self.status, "w") as f:
            f.write(change(text))

    def version_of(self, name):
        with open(self.status) as f:
            for stanza in f.read().split("\n\n"):
                fields = dict(line.split(": ", 1) for line in stanza.splitlines() if ": " in line)
                if fields.get("Package") == name and fields.get("Status") == "install ok installed":
                    return fields["Version"]
        self.fail(name + " is not installed")

    def test_the_key_follows_the_project_packages(self):
        bash = self.version_of("bash")
        key, time = self.run_with_list(["bash"])
        self.assertEqual(key, "bash %s\n" % bash)
        # (what changes in the database or the list, whether the key is rewritten)
        cases = [
            ("nothing", lambda: None, False),
            ("another package installed", lambda: self.edit_status(
                lambda t: t + "\nPackage: orvalon3-unrelated\nStatus: install ok installed\nVersion: 1.0\n"), False),
            ("the project's package upgraded", lambda: self.edit_status(
                lambda t: t.replace(
                    "\nVersion: %s\n" % bash, "\nVersion: 99:%s\n" % bash, 1)), True),
        ]
        for name, change, rewritten in cases:
            with self.subTest(name):
                os.utime(self.key, ns=(time - 10**9, time - 10**9))
                time -= 10**9
                change()
                new_key, new_time = self.run_with_list(["bash"])
                self.assertEqual(new_time != time, rewritten, new_key)
                self.assertEqual(new_key != key, rewritten, new_key)
                key, time = new_key, new_time
        key, _ = self.run_with_list(["bash", "coreutils"])
        self.assertEqual(sorted(line.split()[0] for line in key.splitlines()), ["bash", "coreutils"])


class DataScriptTest(ScriptFolder):
    """tools/prepare-data.sh on a copy of the prepared test data: a second run
    finds it complete without running the steps; a removed file is prepared
    again; a changed step makes the steps run."""

    def setUp(self):
        super().setUp()
        self.data = os.environ.get("ORVALON3_TEST_DATA", "")
        self.build_dir = os.environ.get("ORVALON3_BUILD_DIR", "")
        self.sources = os.environ.get("ORVALON3_DATA_SOURCES", "")
        if not all(os.path.isdir(d) for d in (self.data, self.build_dir, self.sources)):
            self.skipTest("needs the prepared test data, the build folder and the public data sets "
                          "(ORVALON3_TEST_DATA, ORVALON3_BUILD_DIR, ORVALON3_DATA_SOURCES)")
        if os.path.exists(os.path.join(self.data, "cat", "Gaia_EDR3_part_1", ".empty-placeholders")):
            self.skipTest("the test data has no Gaia zones: every preparation tries again to fetch them")
        # The scripts in a project folder of their own, so that a step can be changed.
        shutil.copytree(os.path.join(PROJECT, "tools"), self.path("project", "tools"), symlinks=True)
        # The data directory as hard links where the folders share a file
        # system (the preparation never writes into an existing file).
        os.makedirs(self.path("home"))
        if subprocess.run(["cp", "-al", self.data, self.path("home", "Orvalon3")], capture_output=True).returncode:
            shutil.rmtree(self.path("home", "Orvalon3"), ignore_errors=True)
            subprocess.run(["cp", "-a", self.data, self.path("home", "Orvalon3")], check=True)
        self.prepared = self.path("home", "Orvalon3")
        # The key tools/install-deps.sh writes for the project's installed packages.
        write(self.path("cache", "orvalon3", "installed-packages"), "bash 5.2\n")

    def prepare(self):
        result = self.run_script([self.path("project", "tools", "prepare-data.sh"), self.build_dir],
                                 {"HOME": self.path("home"), "ORVALON3_DATA_SOURCES": self.sources})
        return result.stdout

    def test_second_run_and_changes(self):
        self.assertIn("data directory ready", self.prepare())
        self.assertIn("data directory complete", self.prepare())
        # (what changes, the file that must be there after the next run)
        cases = [
            ("removed font", lambda: os.remove(os.path.join(self.prepared, "fonts", "quartz.ttf")),
             "fonts/quartz.ttf"),
            ("removed page", lambda: os.remove(os.path.join(self.prepared, "html", "en", "stars.html")),
             "html/en/stars.html"),
            ("removed star zone", lambda: os.remove(os.path.join(self.prepared, "cat", "BSC5", "07.dat")),
             "cat/BSC5/07.dat"),
            # The deep-sky zones' builder traces its steps: progress, not a complaint.
            ("removed deep-sky zone", lambda: os.remove(os.path.join(self.prepared, "cat", "openngc", "07.dat")),
             "cat/openngc/07.dat"),
            ("removed folder", lambda: shutil.rmtree(os.path.join(self.prepared, "fonts")), "fonts/symbol.ttf"),
            ("removed satellites", lambda: os.remove(os.path.join(self.prepared, "data", "visual.txt")),
             "data/visual.txt"),
            ("changed step", lambda: os.utime(self.path("project", "tools", "prepare.d", "50-fonts.sh")), None),
        ]
        for name, change, restored in cases:
            with self.subTest(name):
                change()
                self.assertIn("data directory ready", self.prepare(), name + ": the steps did not run")
                if restored:
                    self.assertTrue(os.path.getsize(os.path.join(self.prepared, restored)) > 0, restored)
                self.assertIn("data directory complete", self.prepare(), name + ": the next run ran the steps")
        # A language with page templates of its own gets them, the others get the English ones.
        for language in ("fr", "es"):
            os.remove(os.path.join(self.prepared, "html", language, "stars.html"))
        self.assertIn("data directory ready", self.prepare())
        for language, heading in (("fr", "Désignations"), ("es", "Designations")):
            with open(os.path.join(self.prepared, "html", language, "stars.html"), encoding="utf-8") as f:
                self.assertIn("<h3>%s</h3>" % heading, f.read(), language)
        # The satellites' element sets are the public samples until an update replaces them; an
        # updated file is the user's and is kept.
        with open(os.path.join(self.sources, "samples", "tle", "visual.txt"), "rb") as f:
            samples = f.read()
        visual = os.path.join(self.prepared, "data", "visual.txt")
        with open(visual, "rb") as f:
            self.assertEqual(f.read(), samples)
        os.remove(visual)
        write(visual, "ISS (ZARYA)\n")
        os.utime(self.path("project", "tools", "prepare.d", "55-satellites.sh"))
        self.assertIn("data directory ready", self.prepare())
        with open(visual) as f:
            self.assertEqual(f.read(), "ISS (ZARYA)\n")
        # A file the program writes and removes in a folder changes the folder
        # but leaves every prepared file there: still complete.
        write(os.path.join(self.prepared, "session.tmp"), "x")
        os.remove(os.path.join(self.prepared, "session.tmp"))
        self.assertIn("data directory complete", self.prepare())


if __name__ == "__main__":
    unittest.main()
