"""The include check (scripts/check-layers) on copies of the tree.

Each case copies the script, its list of remaining crossings, the layer file
and the sources into a temporary folder, adds or removes an include the way a
developer would, and runs the check there.
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="qiv-layers-test."))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.tree = folder / "tree"
        (self.tree / "scripts").mkdir(parents=True)
        (self.tree / "cmake").mkdir()
        for name in ("check-layers", "check-layers.baseline"):
            shutil.copy2(ROOT / "scripts" / name, self.tree / "scripts" / name)
        shutil.copy2(ROOT / "cmake" / "QivLayers.cmake", self.tree / "cmake")
        shutil.copytree(ROOT / "src", self.tree / "src")
        shutil.copytree(ROOT / "tests", self.tree / "tests", ignore=shutil.ignore_patterns("fuzz", "e2e", "qml"))

    def run_check(self, *arguments):
        return subprocess.run([sys.executable, str(self.tree / "scripts" / "check-layers"), *arguments],
                              capture_output=True, text=True, timeout=120)

    def add_source(self, path, text):
        target = self.tree / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)

    def first_including(self, folder, included):
        for path in sorted((self.tree / "src" / folder).rglob("*")):
            if path.suffix in (".h", ".cpp") and f'#include "{included}/' in path.read_text(errors="replace"):
                return path
        self.skipTest(f"no file of {folder}/ includes {included}/ any more")

    def test_the_tree_as_it_is_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_an_include_against_the_order_fails(self):
        cases = [
            # (file added, include, what the report names)
            ("src/db/extra.cpp", '#include "events/handleevents.h"\n', "timing is above db"),
            ("tests/dal/extra_test.cpp", '#include "app/application.h"\n', "app is above dal"),
            ("src/events/extra.cpp", '#include "prgs/singlestart/prgsinglestart.h"\n', "events/ includes prgs/"),
            ("src/ranking/extra.cpp", '#include "race/runningrace.h"\n', "ranking/ includes race/"),
            # The output folders share a place: neither comes before the other.
            ("src/printer/extra.cpp", '#include "serial/modem.h"\n', "printer/ includes serial/"),
        ]
        for path, include, reported in cases:
            with self.subTest(path=path, include=include):
                self.add_source(path, include)
                result = self.run_check()
                (self.tree / path).unlink()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(reported, result.stdout)

    def test_an_include_along_the_order_passes(self):
        self.add_source("src/prgs/extra.cpp", '#include "events/handleevents.h"\n#include "race/runningrace.h"\n')
        self.add_source("src/printer/extra.cpp", '#include "prgs/logcategories.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_crossing_removed_asks_for_the_list_to_be_lowered_and_update_lowers_it(self):
        path = self.first_including("events", "prgs")
        text = path.read_text()
        removed = text.count('#include "prgs/')
        path.write_text("\n".join(line for line in text.splitlines() if not line.startswith('#include "prgs/')))
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("lower the list", result.stdout)

        listed = (self.tree / "scripts" / "check-layers.baseline").read_text()
        before = int(next(line for line in listed.splitlines() if line.startswith("events -> prgs ")).split()[-1])
        self.run_check("--update")
        listed = (self.tree / "scripts" / "check-layers.baseline").read_text()
        self.assertIn(f"events -> prgs {before - removed}\n", listed)
        self.assertEqual(self.run_check().returncode, 0)

        # The update never raises a count: an include put back fails again.
        path.write_text(text)
        self.run_check("--update")
        self.assertEqual(self.run_check().returncode, 1)


if __name__ == "__main__":
    unittest.main()
