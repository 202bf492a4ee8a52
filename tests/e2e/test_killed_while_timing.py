"""An operator times a single-start race on the real program under an X
server of its own, clicking the START key of the event bar at a steady
pace, and the program is killed (SIGKILL) at random moments. Each time it is
started again as the operator starts it: the normal start reopens the race
of the unclean end, the operator goes back to the timing screen and goes on
clicking. At the end the program is closed cleanly and the race opened once
more, so that the impulses still waiting are filed.

Read back with sqlite3: every impulse the program took (its raw record in
the raw-event database) is a start in the race file exactly once, every
click given well before a kill or a clean close is among them, none more
than were clicked, no start is stored twice, and PRAGMA integrity_check is
ok on both files after every kill."""

import random
import re
import sqlite3
import time
import unittest
import uuid
from pathlib import Path

from test_singlestart_race import MAIN_QML, START_CHANNEL, VOID_FLAGS, TimingScreenCase

CYCLES = 10
ATHLETES = 200
# The pace of the clicks, and how long before a kill a click must have
# been given to count as taken: the X server and the program's event queue
# lie between the two.
CLICK_EVERY = 0.25
TAKEN_WITHIN = 0.5
# The start worker's window after each start, in 10 ms steps: longer than
# the gap between clicks, so that impulses queue up and every kill and the
# clean close leave some of them waiting, to be filed at the next opening.
START_WINDOW = 100
REPLAYED = re.compile(r"Race recovery done, (\d+) waiting impulses replayed")
CREATED = re.compile(r'Race created: "([^"]+)"')
MENU_MODEL = MAIN_QML.parent / "menudata" / "PrgSingleStart" / "MenuSingleStartModel.qml"


def timing_entry_index():
    """The place of Timing in the race's menu."""
    names = re.findall(r'ListElement\s*\{\s*name:\s*"(\w+)"', MENU_MODEL.read_text())
    return names.index("TimingMenu")


class KilledWhileTiming(TimingScreenCase):
    maxDiff = None

    def setUp(self):
        super().setUp()
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = "initialPage,MainTimingMenu,prgSingleStartForm"
        self.clicks = []
        self.seen = {}

    def connect(self, path):
        return sqlite3.connect(path, timeout=10)

    def raw_events_file(self):
        return self.app.data_dir / "RawEventsDB.db"

    def prepare_race(self):
        """A new race, closed cleanly; then its athletes and a short start
        window are written into its file, as another device would have
        sent them."""
        self.app.start()
        race_file = Path(CREATED.search(self.operator.wait_log("Race created:", timeout=60)).group(1))
        self.operator.wait_page("initialPage")
        self.quit()
        del self.app.env["QIVPRO_TEST_CREATE_RACE"]
        with self.connect(race_file) as db:
            [(race_key,)] = db.execute("SELECT idRace FROM Races").fetchall()
            db.executemany("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name) VALUES (?, ?, ?, ?, ?)",
                           [(str(uuid.uuid4()), race_key, bib, f"Athlete{bib}", "Test") for bib in
                            range(1, ATHLETES + 1)])
            db.execute("DELETE FROM Settings WHERE ParameterName = 'StartEditTime'")
            db.execute("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) VALUES (?, ?, ?, ?)",
                       (str(uuid.uuid4()), race_key, "StartEditTime", str(START_WINDOW)))
        return race_file

    def go_to_timing_screen(self):
        op = self.operator
        op.focus_window()
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press(*(["Right"] * timing_entry_index()), "Return")
        op.wait_page("prgSingleStartForm")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))

    def start_and_time(self, marker):
        self.operator.mark = len(self.app.log_text())
        self.app.start()
        self.operator.wait_log(marker, timeout=60)
        self.operator.wait_page("initialPage")
        self.go_to_timing_screen()

    def click_for(self, seconds):
        """Clicks START at the steady pace for about that long; the moment
        after the last click."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.clicks.append(self.click_event_key("buttonSTA"))
            time.sleep(CLICK_EVERY)
        return time.monotonic()

    def starts(self, race_file):
        with self.connect(race_file) as db:
            return db.execute("SELECT idEvent, BibNumber, Ticks, Flag FROM Events WHERE LogicalChannel = ?",
                              (START_CHANNEL,)).fetchall()

    def raw_records(self):
        with self.connect(self.raw_events_file()) as db:
            rows = db.execute("SELECT idRawEvent, Flag, PhysicalChannel, LogicalChannel, Ticks FROM RawEvents").fetchall()
        self.seen.update({row[0]: row[1:] for row in rows})
        return [(key, flag) for key, flag, _, _, _ in rows]

    def assert_integrity(self, *files):
        for path in files:
            with self.connect(path) as db:
                self.assertEqual(db.execute("PRAGMA integrity_check").fetchall(), [("ok",)], path)

    def assert_no_start_twice(self, starts):
        keys = [key for key, _, _, _ in starts]
        self.assertEqual(len(keys), len(set(keys)), "a start stored twice")
        ticks = [ticks for _, _, ticks, _ in starts]
        self.assertEqual(len(ticks), len(set(ticks)), "one impulse stored as two starts")

    def test_every_impulse_survives_random_kills_exactly_once(self):
        race_file = self.prepare_race()
        self.app.env["QIVPRO_TEST_OPEN_RACE"] = str(race_file)
        self.start_and_time("Race opened:")
        del self.app.env["QIVPRO_TEST_OPEN_RACE"]

        # What the program took, by the keys of its raw records: a clean
        # close forgets the records of what was stored, so they are read
        # after every end.
        taken = set()
        kills = []
        rng = random.Random()
        for cycle in range(CYCLES):
            self.click_for(rng.uniform(1.0, 3.0))
            # A random moment after the last click, while the workers store.
            time.sleep(rng.uniform(0.0, CLICK_EVERY))
            kills.append(time.monotonic())
            self.app.kill()
            surely_taken = sum(1 for moment in self.clicks if moment < kills[-1] - TAKEN_WITHIN)
            self.assert_integrity(race_file, self.raw_events_file())
            self.assert_no_start_twice(self.starts(race_file))
            self.assertLessEqual(len(self.starts(race_file)), len(self.clicks))
            taken |= {key for key, _ in self.raw_records()}
            self.assertGreaterEqual(len(taken), surely_taken, f"cycle {cycle}: impulses not kept")
            self.start_and_time("Race recovered:")

        self.click_for(2.0)
        time.sleep(TAKEN_WITHIN)
        taken |= {key for key, _ in self.raw_records()}
        self.quit()
        self.assert_integrity(race_file, self.raw_events_file())
        waiting = [key for key, flag in self.raw_records() if not flag & 2097152]
        self.assertTrue(waiting, "nothing waited at the clean close")
        replayed = [int(count) for count in REPLAYED.findall(self.app.log_text())]
        self.assertEqual(len(replayed), CYCLES, "a restart did not end its recovery")
        self.assertGreater(sum(replayed), 0, "no restart found an impulse waiting")

        # The race opened again: what still waited is filed.
        self.app.env["QIVPRO_TEST_OPEN_RACE"] = str(race_file)
        self.start_and_time("Race opened:")
        self.assertTrue(set(waiting) <= taken)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            stored = {key for key, _, _, _ in self.starts(race_file)}
            if taken <= stored:
                break
            time.sleep(0.2)
        starts = self.starts(race_file)
        self.assert_no_start_twice(starts)
        stored = {key for key, _, _, _ in starts}
        self.assertEqual({key: self.seen[key] for key in taken - stored}, {},
                         f"impulses the program took are not in the race file ({len(stored)} stored)")
        self.assertEqual(stored - taken, set(), "starts of no impulse the program took")
        # Only a click given just before a kill may not have reached the
        # program.
        unsure = sum(1 for moment in self.clicks if any(kill - TAKEN_WITHIN <= moment < kill for kill in kills))
        self.assertGreaterEqual(len(starts), len(self.clicks) - unsure)
        self.assertLessEqual(len(starts), len(self.clicks))
        self.assertTrue(all(not flag & VOID_FLAGS for _, _, _, flag in starts), starts)
        self.assertEqual(sorted(bib for _, bib, _, _ in starts), list(range(1, len(starts) + 1)))
        self.quit()
        self.assert_integrity(race_file, self.raw_events_file())
        print(f"{len(self.clicks)} clicks, {len(starts)} starts, {CYCLES} kills, {sum(replayed)} impulses replayed "
              f"after the kills, {len(waiting)} waiting at the clean close")


if __name__ == "__main__":
    unittest.main()
