"""An operator imports the athletes of a workbook into a new single-start
race through the athletes page, on the real program under an X server of
its own: Alt F2 ("Import Excel") opens the import/export form, the operator
types the workbook's path and confirms with Return, and answers the
question whether the sheet has a header row with F4 ("Yes"). The list shows
the athletes (its picture stays in the build folder's screenshots/ as
AthletesImported.png) and the race file, read back with sqlite3, holds
them."""

import json
import shutil
import signal
import subprocess
import sys
import unittest

import test_racedata
from qivpro import BINARY

# Debian's Python has Debian's openpyxl; another one first in the path may
# lack it.
PYTHON = shutil.which("python3", path="/usr/bin") or sys.executable
WRITE_WORKBOOK = """
import json, sys, openpyxl
book = openpyxl.Workbook()
for row in json.loads(sys.argv[2]):
    book.active.append(row)
book.save(sys.argv[1])
"""
ROWS = [["Bib", "Surname", "Name", "Aux", "Nation"],
        [21, "Rossi", "Mario", "Club A", "ITA"],
        [22, "Müller", "Jörg", None, "GER"],
        [23, "O'Neil", "Ann", None, None]]


def has_openpyxl():
    return subprocess.run([PYTHON, "-c", "import openpyxl"], capture_output=True).returncode == 0


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool") and has_openpyxl(),
                     "needs the application binary, Xvfb, xdotool and python3-openpyxl")
class AthletesImportedFromAWorkbook(unittest.TestCase):
    athletes = test_racedata.RaceDataOnTheScreen.athletes
    wait_athletes = test_racedata.RaceDataOnTheScreen.wait_athletes
    keep_picture = test_racedata.RaceDataOnTheScreen.keep_picture
    start_on_the_athletes_page = test_racedata.RaceDataOnTheScreen.start_on_the_athletes_page

    def setUp(self):
        test_racedata.RaceDataOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(test_racedata.PAGES + ["ImportExcel", "messageBox"])

    def test_the_athletes_page_imports_a_workbook_through_the_import_export_form(self):
        workbook = self.app.home / "athletes.xlsx"
        subprocess.run([PYTHON, "-c", WRITE_WORKBOOK, str(workbook), json.dumps(ROWS)], check=True)
        op = self.operator
        race_file = self.start_on_the_athletes_page()

        op.press("alt+F2")
        op.wait_page("ImportExcel")
        op.type(str(workbook))
        op.press("Return")
        op.wait_page("messageBox")
        op.press("F4")
        expected = [(21, "Rossi", "Mario"), (22, "Müller", "Jörg"), (23, "O'Neil", "Ann")]
        self.wait_athletes(race_file, expected)
        op.wait_page("AthletesMenu")
        self.keep_picture("AthletesMenu", "AthletesImported.png")

        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)
        self.assertEqual(self.athletes(race_file), expected)


if __name__ == "__main__":
    unittest.main()
