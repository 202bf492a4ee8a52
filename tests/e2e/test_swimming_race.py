"""An operator times a heat of a manual swimming race on the real program
under an X server of its own: a new race of the manual configuration made
on the new-race screens, the race menu's Timing entry, the session's and
the heat's configuration pages when the program shows them (four lanes, two
laps), the start given on the START key of the device's event bar, then
each lane's two touches (the lap at the timed end, then the finish) given
by clicking the lane's cell on the timing screen, which in the desktop build
is the lane's input of the line-input pods. The lane cells' places come
from the program's log of the screen's items.

The race file read with sqlite3 holds one start per lane, each lane's lap
and finish with the lane in Aux, the finish on the finish channel, net
times equal to the click gaps at the race's precision and rounding, and the
heat's ranking (the lanes by net time, and the places their flags show)
in the order the lanes arrived. The picture of the finished
heat stays in the build folder's screenshots/ as SwimmingRace.png."""

import re
import shutil
import time
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import (CLICK_LAG, START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL, TICKS_PER_SECOND,
                                   VOID_FLAGS, RaceFile, TimingScreenCase, rounded)

SCREEN = "prgSwimmingForm"
SESSION_PAGE = "formSessionConfigSwimming"
RACE_PAGE = "formRaceConfigSwimming"
PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "messageBox", SCREEN, SESSION_PAGE, RACE_PAGE, "txtLapNumber"]
# Swimming is the sixth race type of the new-race screen.
KEYS_TO_SWIMMING = ["Right"] * 5
CONFIGURATION = "SW_MA"
THREAD = "SwimmingThread"
LANES = [1, 2, 3, 4]
LAPS = 2
# The lanes' cells (near end, the one input of a manual lane) and the laps
# field, whose places the program logs.
CELLS = {lane: f"touchCell{lane}_0_0" for lane in LANES}
SESSION_ITEMS = [f"switchLane{lane}" for lane in range(1, 11)] + ["btnConfirm"]
RACE_ITEMS = ["txtLapNumber", "btnConfirm"]
# From a lane switch's centre to a point its knob covers when on, and its
# track when off.
SWITCH_KNOB_OFFSET = 0
PLACED = list(CELLS.values()) + SESSION_ITEMS + RACE_ITEMS + ["buttonC"]
# The lanes' flags at the timed end, whose place the program logs as their
# text.
FLAGS = {lane: f"flagCanvas{lane}_0" for lane in LANES}
SHOWN_TEXT = re.compile(r"Screen text: (flagCanvas\d+_0): (\d*)")
PLACE = re.compile(r"Screen place: (\w+): (-?\d+) (-?\d+) (\d+) (\d+)")
# The lanes' touches in seconds after the start: the laps first, then the
# finishes, each lane's two touches farther apart than the heat's rearm time
# (10 s). The lanes arrive 3, 1, 4, 2.
TOUCHES = {1: [11.0, 24.0], 2: [11.6, 26.0], 3: [12.2, 23.0], 4: [12.8, 25.0]}
ARRIVAL_ORDER = [3, 1, 4, 2]


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class SwimmingRaceOnTheScreen(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        self.app.env["QIVPRO_SCREEN_TEXTS"] = ",".join(PLACED + list(FLAGS.values()))
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def new_swimming_race(self):
        test_newrace.NewRaceOnTheScreen.start(self)
        return RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, KEYS_TO_SWIMMING, CONFIGURATION))

    def places(self, since=0):
        """The last place logged since that point of the log of each item
        named, by name: its centre."""
        found = {}
        for name, x, y, width, height in PLACE.findall(self.app.log_text()[since:]):
            found[name] = (int(x) + int(width) // 2, int(y) + int(height) // 2)
        return found

    def wait_places(self, names, timeout=20, since=0):
        deadline = time.monotonic() + timeout
        while True:
            found = self.places(since)
            if all(name in found for name in names) or time.monotonic() > deadline:
                return found
            time.sleep(0.1)

    def click_at(self, point):
        """Clicks the point of the window; the moment of the click."""
        op = self.operator
        window, _ = self.main_window()
        op.xdotool("mousemove", "--window", window, str(point[0]), str(point[1]))
        before = time.monotonic()
        op.xdotool("click", "1")
        return (before + time.monotonic()) / 2

    def lane_events(self, race):
        """(bib, run, logical channel, flag, ticks, aux) of the events that
        count, in the order of their times."""
        return [row for row in race.rows("SELECT BibNumber, Run, LogicalChannel, Flag, Ticks, Aux FROM Events "
                                         "ORDER BY Ticks, RowIndex")
                if not row[3] & VOID_FLAGS]

    def configure_heat(self, race):
        """The session's page, shown on the screen's first opening, leaves
        lanes 1 to 4 in use; the heat's page, opened by side button C, takes
        the heat's two laps."""
        op = self.operator
        op.wait_page(SESSION_PAGE)
        places = self.wait_places(SESSION_ITEMS, since=op.mark)
        for name in SESSION_ITEMS:
            self.assertIn(name, places, self.app.log_text()[op.mark:][-3000:])
        # A switch that is on shows its yellow knob on its right half.
        rows = self.wait_for_screen(lambda shown: True)
        for lane in range(1, 11):
            if (lane in LANES) != self.switch_is_on(rows, places[f"switchLane{lane}"]):
                self.click_at(places[f"switchLane{lane}"])
        rows = self.wait_for_screen(
            lambda shown: all((lane in LANES) == self.switch_is_on(shown, places[f"switchLane{lane}"])
                              for lane in range(1, 11)))
        for lane in range(1, 11):
            self.assertEqual(self.switch_is_on(rows, places[f"switchLane{lane}"]), lane in LANES, f"lane {lane}")
        op.mark = len(self.app.log_text())
        self.click_at(places["btnConfirm"])
        op.wait_page(SCREEN)
        # The lanes in use are checked by the heat's starts, one per lane.
        self.lanes_in_use = len(LANES)

        places = self.wait_places(["buttonC"])
        op.mark = len(self.app.log_text())
        self.click_at(places["buttonC"])
        op.wait_page(RACE_PAGE)
        places = self.wait_places(RACE_ITEMS, since=op.mark)
        for name in RACE_ITEMS:
            self.assertIn(name, places, self.app.log_text()[op.mark:][-3000:])
        self.click_at(places["txtLapNumber"])
        op.wait_log("Focus on: txtLapNumber")
        op.press("End", "BackSpace", "BackSpace", "BackSpace")
        op.type(str(LAPS))
        op.mark = len(self.app.log_text())
        self.click_at(places["btnConfirm"])
        op.wait_page(SCREEN)
        stored = race.wait_for(lambda: [1] if self.stored_length(race) == LAPS * self.lap_length(race) else [], 1)
        self.assertTrue(stored, self.stored_length(race))

    @staticmethod
    def switch_is_on(rows, centre):
        """Whether the switch centred there shows its knob, yellow, on the
        right rather than grey on the left."""
        x, y = centre[0] + SWITCH_KNOB_OFFSET, centre[1]
        red, green, blue = rows[y][3 * x:3 * x + 3]
        return red > 180 and green > 180 and blue < 120

    def lap_length(self, race):
        """A lap of a pool timed at one end: there and back."""
        return 2 * int(race.setting("PoolLength") or 25)

    def stored_length(self, race):
        rows = race.rows("SELECT RaceLength FROM RunDefinitions WHERE Run = 1")
        return rows[0][0] if rows else None

    def test_a_heat_timed_on_the_lane_cells_is_stored_and_ranked(self):
        op = self.operator
        race = self.new_swimming_race()
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        # The first opening of the timing screen asks for the session first.
        op.press("Return")
        self.configure_heat(race)
        self.assertTrue(self.app.wait_for_threads([THREAD]), self.app.thread_names())
        places = self.wait_places(CELLS.values())
        for lane, name in CELLS.items():
            self.assertIn(name, places, f"the cell of lane {lane}")

        before = len(self.lane_events(race))
        start = self.click_event_key("buttonSTA")
        starts = race.wait_for(lambda: [row for row in self.lane_events(race) if row[3] & START_BIT],
                               self.lanes_in_use)
        plan = sorted((seconds, lane) for lane, times in TOUCHES.items() for seconds in times)
        clicked = {lane: [] for lane in LANES}
        for done, (seconds, lane) in enumerate(plan):
            self.wait_until(start + seconds)
            clicked[lane].append(self.click_at(places[CELLS[lane]]))
            race.wait_for(lambda: self.lane_events(race), before + len(starts) + done + 1)
        self.keep_screen("SwimmingRace.png", self.wait_for_screen(lambda shown: True))

        events = self.lane_events(race)
        starts = [row for row in events if row[3] & START_BIT]
        # One start per lane in use, with the lane in Aux, at the same time.
        started = {row[5]: row for row in starts}
        self.assertEqual(len(started), len(starts), starts)
        self.assertEqual(sorted(started), list(range(1, self.lanes_in_use + 1)), starts)
        self.assertTrue(all(row[2] == START_CHANNEL and row[1] == 1 and row[4] == starts[0][4] for row in starts),
                        starts)
        net = {}
        for lane in LANES:
            bib, start_ticks = started[lane][0], started[lane][4]
            # A touch may be stored with a copy of the same moment (its
            # backup): one row per moment.
            touches = []
            for row in events:
                if row[5] == lane and not row[3] & START_BIT and row[4] not in [t[4] for t in touches]:
                    touches.append(row)
            self.assertEqual(len(touches), LAPS, [row for row in events if row[5] == lane])
            lap, finish = touches
            self.assertFalse(lap[3] & STOP_BIT, lap)
            self.assertTrue(finish[3] & STOP_BIT, finish)
            self.assertEqual(finish[2], STOP_CHANNEL)
            for row, moment in zip(touches, clicked[lane]):
                self.assertEqual(row[0], bib)
                self.assertAlmostEqual((row[4] - start_ticks) / TICKS_PER_SECOND, moment - start, delta=CLICK_LAG)
            net[lane] = self.net_time(race, finish[4] - start_ticks)
        # The heat's ranking: the lanes by their net times, in the order
        # they arrived.
        self.assertEqual(sorted(net, key=net.get), ARRIVAL_ORDER)
        # The places the lanes' flags show follow the arrivals.
        places = race.wait_for(self.shown_places, len(LANES))
        self.assertEqual(sorted(places, key=places.get), ARRIVAL_ORDER, places)
        self.quit()

    def shown_places(self):
        """The place each lane's flag shows last, by lane; lanes without one
        are left out."""
        shown = {}
        for name, text in SHOWN_TEXT.findall(self.app.log_text()):
            lane = next((lane for lane, flag in FLAGS.items() if flag == name), None)
            if lane is not None:
                shown[lane] = int(text) if text else 0
        return {lane: place for lane, place in shown.items() if place}

    def net_time(self, race, ticks):
        unit = int(race.setting("TimeRounding1"))
        threshold = int(race.setting("TimeRounding2"))
        iaaf_rule = race.setting("IsIaafRule") == "1"
        # Tenths, rounded up from the half: the manual configuration's.
        self.assertEqual((unit, threshold), (5000, 2500))
        return rounded(ticks, unit, threshold, iaaf_rule)


if __name__ == "__main__":
    unittest.main()
