"""An operator opens the menu of a new single-start race with the Menu key,
types its athletes on the athletes page and their starting list entries on
the starting list page with the keys of a keyboard, on the real program under an X server of its
own. The race file is read back with sqlite3; the pictures of the athletes
page and of the starting list page stay in the build folder's screenshots/
as AthleteList.png and StartingList.png."""

import re
import shutil
import signal
import sqlite3
import time
import unittest
from pathlib import Path

import test_newrace
from qivpro import BINARY
from test_screenshots import SCREENSHOT_DIR, read_png

PAGES = ["initialPage", "MainTimingMenu", "AthletesMenu", "StartListMenu"]
CREATED = re.compile(r'Race created: "([^"]+)"')
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna")]


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class RaceDataOnTheScreen(unittest.TestCase):
    def setUp(self):
        # The X server, the program and the operator of the new-race test,
        # with pages of its own and a new single-start race at the start.
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SI_AS"

    def athletes(self, race_file):
        with sqlite3.connect(race_file) as db:
            return db.execute("SELECT BibNumber, Surname, Name FROM Athletes ORDER BY BibNumber").fetchall()

    def wait_athletes(self, race_file, expected, timeout=10):
        deadline = time.monotonic() + timeout
        while self.athletes(race_file) != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.athletes(race_file), expected)

    def starting_list(self, race_file):
        with sqlite3.connect(race_file) as db:
            return db.execute("SELECT BibNumber, Run FROM StartingLists WHERE StartTime IS NOT NULL "
                              "ORDER BY RowIndex").fetchall()

    def wait_starting_list(self, race_file, expected, timeout=10):
        deadline = time.monotonic() + timeout
        while self.starting_list(race_file) != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.starting_list(race_file), expected)

    def type_athletes(self, race_file, athletes):
        """Types the athletes (bib, surname, name texts) on the athletes
        page and waits for them in the race file; the rows expected there."""
        op = self.operator
        for bib, surname, name in athletes:
            op.press("F1")
            op.type(bib)
            op.press("Tab")
            op.type(surname)
            op.press("Tab")
            op.type(name)
            op.press("Return")
        expected = [(int(bib), surname, name) for bib, surname, name in athletes]
        self.wait_athletes(race_file, expected)
        return expected

    def keep_picture(self, page, name):
        """Keeps the last picture of the page under the name; checks that it
        shows something."""
        picture = SCREENSHOT_DIR / name
        shutil.copyfile(SCREENSHOT_DIR / f"{page}.png", picture)
        _, _, rows = read_png(picture)
        colours = {pixel for row in rows[::4] for pixel in row[::4]}
        self.assertGreater(len(colours), 8, f"{picture} is nearly blank")

    def start_on_the_athletes_page(self):
        """Starts the program with its new race and opens the athletes page:
        Menu on the first page brings the race's menu, whose first entry is
        the athletes page. The race file."""
        op = self.operator
        self.app.start()
        race_file = Path(CREATED.search(op.wait_log("Race created:", timeout=60)).group(1))
        op.wait_page("initialPage")
        op.focus_window()
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Return")
        op.wait_page("AthletesMenu")
        return race_file

    def test_athletes_typed_on_the_athletes_page_are_stored(self):
        op = self.operator
        race_file = self.start_on_the_athletes_page()
        expected = self.type_athletes(race_file, ATHLETES)

        # Back to the race's menu and in again: the page lists them.
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        self.assertEqual(self.athletes(race_file), expected)
        op.press("Return")
        op.wait_page("AthletesMenu")
        self.keep_picture("AthletesMenu", "AthleteList.png")

        # The starting lists are the menu's third entry: each athlete gets
        # an entry with its bib, a start time and today's date.
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        op.press("Right", "Right", "Return")
        op.wait_page("StartListMenu")
        for index, (bib, _, _) in enumerate(ATHLETES):
            op.press("F1")
            op.type(bib)
            op.press("Return")
            op.type(f"10{index:02d}00")
            op.press("Return", "Return")
        self.wait_starting_list(race_file, [(int(bib), 1) for bib, _, _ in ATHLETES])

        # Out and in again: the page lists them with the athletes' names.
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        op.press("Return")
        op.wait_page("StartListMenu")
        self.keep_picture("StartListMenu", "StartingList.png")

        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)
        self.assertEqual(self.athletes(race_file), expected)


if __name__ == "__main__":
    unittest.main()
