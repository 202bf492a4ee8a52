"""An operator times a single-start race of five athletes from the event bar
on the real program under an X server of its own, opens the rankings page
and exports the ranking shown to a workbook: the soft key "Export Excel"
(F5) opens the import/export form, which offers a new file in the
documents folder, and Return confirms it. The workbook, read back with
openpyxl, has the list's captions in its first row and the athletes in the
order of the screen, with their net times as the race shows them. The
picture of the rankings page stays in the build folder's screenshots/ as
RankingsExportPage.png."""

import json
import shutil
import subprocess
import sys
import unittest

from qivpro import BINARY
import test_pdfreports as pdf_test
from test_pdfreports import shown_time, wait_for_document
from test_singlestart_race import ATHLETES, TimingScreenCase
import test_singlestart_rankings as rankings_test

# Debian's Python has Debian's openpyxl; another one first in the path may
# lack it.
PYTHON = shutil.which("python3", path="/usr/bin") or sys.executable
READ_WORKBOOK = """
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[None if cell is None else str(cell) for cell in row] for row in sheet.iter_rows(values_only=True)]))
"""


def has_openpyxl():
    return subprocess.run([PYTHON, "-c", "import openpyxl"], capture_output=True).returncode == 0


def workbook_rows(path):
    """The rows of the workbook's sheet, each a list of cell texts (None for
    an empty cell)."""
    out = subprocess.run([PYTHON, "-c", READ_WORKBOOK, str(path)], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool") and has_openpyxl(),
                     "needs the application binary, Xvfb, xdotool and python3-openpyxl")
class RankingsWorkbookOfASingleStartRace(TimingScreenCase):
    open_rankings = rankings_test.RankingsOfASingleStartRace.open_rankings
    expected_ranking = rankings_test.RankingsOfASingleStartRace.expected_ranking
    wait_for_lines = rankings_test.RankingsOfASingleStartRace.wait_for_lines
    timed_race_on_rankings_page = pdf_test.RankingsReportOfASingleStartRace.timed_race_on_rankings_page

    def setUp(self):
        super().setUp()
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(rankings_test.PAGES + ["ExportExcel"])

    def test_the_rankings_page_exports_the_ranking_through_the_import_export_form(self):
        op = self.operator
        _, net = self.timed_race_on_rankings_page("RankingsExportPage.png")

        op.press("F5")
        op.wait_page("ExportExcel")
        op.press("Return")
        book = wait_for_document(self, "Ranking_*.xlsx")
        sheet = workbook_rows(book)

        # The captions as the list shows them, the name's last.
        self.assertEqual(sheet[0], ["Rank", "Bib", "Net time", "Gap", "Name"])
        # The athletes as the screen lists them: best first.
        names = {int(bib): f"{surname} {name}" for bib, surname, name in ATHLETES}
        order = sorted(net, key=net.get)
        self.assertEqual(len(sheet), 1 + len(order), sheet)
        for rank, (bib, row) in enumerate(zip(order, sheet[1:]), start=1):
            self.assertEqual(row[0], str(rank), row)
            self.assertEqual(row[1], str(bib), row)
            self.assertEqual(row[2].strip(), shown_time(net[bib]), row)
            self.assertEqual(row[4], names[bib], row)
        self.quit()


if __name__ == "__main__":
    unittest.main()
