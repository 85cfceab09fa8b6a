"""What ./run.sh builds is what a user gets: every file of the build folder that
./run.sh starts or that the set-up (tools/prepare-data.sh and its steps) runs or
installs into the data directory is made by the targets ./run.sh builds, not
only by the full build the test suite uses (a file only the test build makes
never reaches a user: the interface translations were such files once)."""
import fnmatch
import glob
import os
import re
import shutil
import subprocess
import unittest

PROJECT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# A path below the build folder as the scripts write it: $build/..., "$build"/..., ${build}/... and
# ./run.sh's ${ORVALON3_BUILD_DIR:-$root/build}/...
BUILD_PATH = re.compile(r'(?:\$build|\$\{build\}|\$\{ORVALON3_BUILD_DIR:-\$root/build\})"?/([\w./*\-]+)')


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def set_up_scripts():
    scripts = [os.path.join(PROJECT, "run.sh"), os.path.join(PROJECT, "tools", "prepare-data.sh")]
    return scripts + sorted(glob.glob(os.path.join(PROJECT, "tools", "prepare.d", "*.sh")))


def run_targets():
    """The targets ./run.sh has tools/build.sh build."""
    found = re.search(r'ORVALON3_BUILD_TARGETS="([^"]*)"', read(os.path.join(PROJECT, "run.sh")))
    return found.group(1).split() if found else []


class RunTargetsTest(unittest.TestCase):
    def setUp(self):
        self.build = os.environ.get("ORVALON3_BUILD_DIR", "")
        self.ninja = os.environ.get("ORVALON3_NINJA") or shutil.which("ninja")
        if not os.path.isfile(os.path.join(self.build, "build.ninja")) or not self.ninja:
            self.skipTest("needs a build folder made by Ninja (ORVALON3_BUILD_DIR) and ninja")

    def made_by(self, targets):
        """The files of the build folder (relative paths) that building the targets makes or needs: the
        nodes of Ninja's graph of the targets, which holds every dependency down to the sources (order-only
        ones and those behind phony targets included)."""
        result = subprocess.run([self.ninja, "-C", self.build, "-t", "graph"] + targets, capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        made = set()
        for label in re.findall(r'^"[^"]+" \[label="([^"]*)"\]$', result.stdout, re.MULTILINE):
            path = label if not os.path.isabs(label) else os.path.relpath(label, self.build)
            made.add(os.path.normpath(path))
        return made

    def all_outputs(self):
        """Every file the full build makes (relative paths)."""
        result = subprocess.run([self.ninja, "-C", self.build, "-t", "targets", "all"], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return {os.path.normpath(line.rsplit(": ", 1)[0]) for line in result.stdout.splitlines() if ": " in line}

    def test_every_file_the_set_up_takes_from_the_build_is_made_by_the_run_targets(self):
        targets = run_targets()
        self.assertTrue(targets, "no ORVALON3_BUILD_TARGETS in run.sh")
        made = self.made_by(targets)
        taken = {}
        for script in set_up_scripts():
            for pattern in BUILD_PATH.findall(read(script)):
                taken.setdefault(pattern.rstrip("/"), os.path.relpath(script, PROJECT))
        # The program, the three data tools and the translations at least: the scan reads the scripts.
        self.assertGreaterEqual(len(taken), 5, taken)
        outputs = self.all_outputs()
        for pattern, script in sorted(taken.items()):
            with self.subTest(pattern):
                files = [f for f in outputs if fnmatch.fnmatchcase(f, pattern)]
                if not files and any(f.startswith(pattern + "/") for f in outputs):
                    continue  # a folder the scripts look into; its files are named on their own
                self.assertTrue(files, "%s takes %s from the build folder, which no target of the build makes"
                                % (script, pattern))
                missing = [f for f in files if os.path.normpath(f) not in made]
                self.assertEqual(missing, [], "%s takes these files from the build folder, but the targets of "
                                 "run.sh (%s) do not make them" % (script, " ".join(targets)))


if __name__ == "__main__":
    unittest.main()
