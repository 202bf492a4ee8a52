"""An operator times a single-start race of five athletes from the event bar
on the real program under an X server of its own, opens the rankings page
and prints the ranking shown to a PDF report with its soft key (F3). The
report, read back with pdftotext, names the race and lists the athletes in
rank order with their net times. With two groups in the race file, the
program opened on it again prints the groups' ranking as one titled
section per group. A picture of the report's first page (pdftoppm) and one
of the rankings page stay in the build folder's screenshots/ as
RankingsReport.png, GroupsReport.png and RankingsReportPage.png."""

import re
import shutil
import sqlite3
import subprocess
import time
import unittest
import uuid

from qivpro import BINARY
from test_screenshots import SCREENSHOT_DIR
from test_singlestart_race import ATHLETES, START_CHANNEL, STOP_CHANNEL, TimingScreenCase
import test_singlestart_rankings as rankings_test

TICKS_PER_SECOND = 50000
RACE_DATE = "2026-02-14"
# Two groups of run 1 by bib ranges.
GROUPS = [("Juniors", 1, 2), ("Seniors", 3, 5)]


def shown_time(ticks):
    """A net time below an hour as the race shows it at its precision
    (hundredths): seconds, or minutes and seconds."""
    minutes, seconds = divmod(ticks / TICKS_PER_SECOND, 60)
    text = f"{seconds:05.2f}"
    return f"{int(minutes)}:{text}" if minutes else text.lstrip("0") or "0"


def store_groups(race_file):
    """The groups as the groups page stores them, written while the program
    is not running."""
    with sqlite3.connect(race_file) as db:
        [(race_key,)] = db.execute("SELECT idRace FROM Races").fetchall()
        for index, (name, first, last) in enumerate(GROUPS):
            group = str(uuid.uuid4())
            db.execute("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName, IsStartGroup) "
                       "VALUES (?, ?, 1, ?, ?, 0)", (group, race_key, index, name))
            db.execute("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, ?, ?)",
                       (str(uuid.uuid4()), group, first, last))


def wait_for_document(case, pattern, timeout=30):
    """The newest file of the pattern in the documents folder of the case's
    program once it has been written; the case fails without one."""
    documents = case.app.home / "Documents"
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = sorted(documents.glob(pattern))
        if found and found[-1].stat().st_size > 0:
            time.sleep(0.5)
            return found[-1]
        time.sleep(0.2)
    suffix = pattern.rsplit(".", 1)[-1]
    written = sorted(str(path) for path in case.app.home.rglob(f"*.{suffix}"))
    case.fail(f"no {pattern} in {documents} (files: {written}); the log's end:\n{case.app.log_text()[-3000:]}")


def pdf_pages(path):
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True, capture_output=True,
                          text=True).stdout
    return [page for page in text.split("\f") if page.strip()]


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool") and shutil.which("pdftotext"),
                     "needs the application binary, Xvfb, xdotool and poppler's tools")
class RankingsReportOfASingleStartRace(TimingScreenCase):
    open_rankings = rankings_test.RankingsOfASingleStartRace.open_rankings
    expected_ranking = rankings_test.RankingsOfASingleStartRace.expected_ranking
    wait_for_lines = rankings_test.RankingsOfASingleStartRace.wait_for_lines

    def setUp(self):
        super().setUp()
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(rankings_test.PAGES)
        self.app.env["QIVPRO_TEST_RACE_DATE"] = RACE_DATE

    def timed_race_on_rankings_page(self, picture):
        """Times the five athletes, opens the rankings page on their ranking
        and keeps a picture of it; the race and the athletes' net times."""
        race = self.open_race_with(ATHLETES)
        self.time_the_plan(race)
        starts = race.wait_for(lambda: race.passages(START_CHANNEL), len(ATHLETES))
        net = self.net_times(race, starts, race.passages(STOP_CHANNEL))
        self.operator.press("Escape")
        self.operator.wait_page("MainTimingMenu")
        rows = self.open_rankings(race, self.expected_ranking(race, net))
        self.keep_screen(picture, rows)
        return race, net

    def wait_for_report(self, timeout=30):
        return wait_for_document(self, "Ranking_*.pdf", timeout)

    def test_the_rankings_page_prints_the_ranking_to_a_pdf_report(self):
        op = self.operator
        race, net = self.timed_race_on_rankings_page("RankingsReportPage.png")

        op.press("F3")
        report = self.wait_for_report()
        pages = pdf_pages(report)
        self.assertEqual(len(pages), 1)
        page = pages[0]
        [(race_name,)] = race.rows("SELECT RaceName FROM Races")
        self.assertIn(race_name, page)
        self.assertIn("Ranking", page)
        self.assertRegex(page, r"\b14/02/2026\b|\b02/14/2026\b")
        # One line per athlete, best first: rank, bib, name, net time.
        order = sorted(net, key=net.get)
        places = []
        for rank, bib in enumerate(order, start=1):
            match = re.search(rf"^\s*{rank}\s+{bib}\s.*$", page, re.MULTILINE)
            self.assertIsNotNone(match, f"no line of rank {rank}, bib {bib} in\n{page}")
            self.assertIn(shown_time(net[bib]), match.group(0))
            places.append(match.start())
        self.assertEqual(places, sorted(places))

        picture = SCREENSHOT_DIR / "RankingsReport"
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", str(report),
                        str(picture)], check=True)
        self.assertTrue((SCREENSHOT_DIR / "RankingsReport.png").exists())
        self.quit()

        # The same race with two groups: the groups' ranking, one section
        # each, its athletes in rank order.
        store_groups(race.path)
        self.reopen_on_the_race_menu(race.path)
        op.press("Right", "Right", "Right", "Right", "Return")
        op.wait_page("RankingsMenu")
        op.press("Right")
        time.sleep(2)
        report.unlink()
        op.press("F3")
        report = self.wait_for_report()
        page = pdf_pages(report)[0]
        groups = [page.index(name) for name, _, _ in GROUPS]
        self.assertEqual(groups, sorted(groups), page)
        for index, (name, first, last) in enumerate(GROUPS):
            self.assertEqual(page.count(name), 1, page)
            end = groups[index + 1] if index + 1 < len(GROUPS) else len(page)
            section = page[groups[index]:end]
            members = sorted((bib for bib in net if first <= bib <= last), key=net.get)
            for rank, bib in enumerate(members, start=1):
                self.assertRegex(section, rf"(?m)^\s*{rank}\s+{bib}\s.*{re.escape(shown_time(net[bib]))}")
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", str(report),
                        str(SCREENSHOT_DIR / "GroupsReport")], check=True)
        self.quit()


if __name__ == "__main__":
    unittest.main()
