"""An operator times a simple stopwatch race on the real program under an X
server of its own: a new motor-racing stopwatch race made on the new-race
screens (race type, configuration, race data), its menu's Timing entry,
the lap count set to 3 through the lap-count field (F3 opens it, the
operator types the count and Return), then START and three STOPs clicked on
the device's event bar at real intervals: a stop impulse before the lap
count is reached is a lap, the third the stop. The motor-racing
configuration blocks no lap after an impulse, so the clicks can come seconds
apart. The race file is read back with
sqlite3: the start, the laps and the stop of bib 1 in run 1 with their
channels and flags, and net and lap times (the gaps between the stored
impulses at the race's precision and rounding) equal to the gaps between the
clicks. The picture of the timing screen with the times stays in the build
folder's screenshots/ as StopwatchRace.png."""

import shutil
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import (CLICK_LAG, START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL, TICKS_PER_SECOND,
                                   VOID_FLAGS, RaceFile, TimingScreenCase, rounded)

PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "prgSimpleStopwatchForm"]
# The simple stopwatch is the third race type of the new-race screen.
KEYS_TO_STOPWATCH = ["Right", "Right"]
CONFIGURATION = "SS_MO"
LAP_BIT = 2
LAP_COUNT = "3"
# (seconds after the start click, event bar key, logical channel, kind bit)
PLAN = [(0.0, "buttonSTA", START_CHANNEL, START_BIT),
        (3.0, "buttonSTO", 1, LAP_BIT),
        (5.5, "buttonSTO", 2, LAP_BIT),
        (9.0, "buttonSTO", STOP_CHANNEL, STOP_BIT)]


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class StopwatchRaceOnTheScreen(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        # The race is made on the screen, as an operator makes it.
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def new_stopwatch_race(self):
        """A new motor-racing stopwatch race from the main menu's New Race,
        with the proposed name and date; its file."""
        return RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, KEYS_TO_STOPWATCH, CONFIGURATION))

    def events(self, race):
        """(logical channel, bib, run, flag, ticks) of the events that count,
        in the order of their times."""
        return [row for row in race.rows("SELECT LogicalChannel, BibNumber, Run, Flag, Ticks FROM Events "
                                         "ORDER BY Ticks")
                if not row[3] & VOID_FLAGS]

    def test_start_laps_and_stop_from_the_event_bar(self):
        op = self.operator
        test_newrace.NewRaceOnTheScreen.start(self)
        race = self.new_stopwatch_race()

        # Timing is the first entry of the race's menu.
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Return")
        op.wait_page("prgSimpleStopwatchForm")
        # The worker's thread, as the system names it (15 characters).
        self.assertTrue(self.app.wait_for_threads(["SimpleStopwatch"]), self.app.thread_names())

        # The lap count through its field.
        op.press("F3")
        op.press(*(["BackSpace"] * 3))
        op.type(LAP_COUNT)
        op.press("Return")
        self.assertTrue(race.wait_for(lambda: [1] if race.setting("CurrentLapToBeStop") == LAP_COUNT else [], 1),
                        race.setting("CurrentLapToBeStop"))

        clicked = []
        first = None
        for seconds, key, _, _ in PLAN:
            if first is not None:
                self.wait_until(first + seconds)
            moment = self.click_event_key(key)
            first = moment if first is None else first
            clicked.append(moment)
        stored = race.wait_for(lambda: self.events(race), len(PLAN))
        self.assertEqual([(channel, bib, run, flag & (START_BIT | LAP_BIT | STOP_BIT))
                          for channel, bib, run, flag, _ in stored],
                         [(channel, 1, 1, bit) for _, _, channel, bit in PLAN])

        # Net times from the start and lap times from the passage before, at
        # the race's precision and rounding, as far apart as the clicks.
        unit = int(race.setting("TimeRounding1"))
        threshold = int(race.setting("TimeRounding2"))
        iaaf_rule = race.setting("IsIaafRule") == "1"
        ticks = [row[4] for row in stored]
        for i in range(1, len(PLAN)):
            net = rounded(ticks[i] - ticks[0], unit, threshold, iaaf_rule)
            lap = rounded(ticks[i] - ticks[i - 1], unit, threshold, iaaf_rule)
            self.assertAlmostEqual(net / TICKS_PER_SECOND, clicked[i] - clicked[0], delta=CLICK_LAG)
            self.assertAlmostEqual(lap / TICKS_PER_SECOND, clicked[i] - clicked[i - 1], delta=CLICK_LAG)

        rows = self.wait_for_screen(lambda shown: True)
        self.keep_screen("StopwatchRace.png", rows)
        self.quit()


if __name__ == "__main__":
    unittest.main()
