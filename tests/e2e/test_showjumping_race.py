"""An operator times a show jumping race on the real program under an X
server of its own: a new show jumping race made on the new-race screens,
five athletes typed on the athletes page, the timing screen opened from
the race's menu. Three horses are timed as at a show: F4 puts the horse in
wait, the LAP key of the device's event bar starts its countdown, START
starts it before the countdown runs out, one horse gets a penalty from a
side button of the device while it is on course, STOP takes its arrival
and F4 confirms its result, which brings the next horse in wait.

The race file read with sqlite3 holds for each horse its countdown marker,
its start (no longer a countdown start) and its stop, and on the start of
the penalised horse its penalty; each run time is the gap between the
START and STOP clicks at the race's precision, and the real-time ranking
orders the horses by penalty, then time. The picture of the timing screen
with the last horse's result and rank, before its confirmation, stays in
the build folder's screenshots/ as ShowJumpingRace.png."""

import re
import shutil
import time
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import (CLICK_LAG, MAIN_QML, START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL,
                                   TICKS_PER_SECOND, VOID_FLAGS, RaceFile, TimingScreenCase)

PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "AthletesMenu", "prgShowJumpingForm"]
# Show jumping is the fifth race type of the new-race screen.
KEYS_TO_SHOW_JUMPING = ["Right"] * 4
CONFIGURATION = "SJ_SJ"
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna"),
            ("4", "Neri", "Paolo"), ("5", "Gallo", "Sara")]
# The race's menu: Timing, Rankings, then Athletes; it keeps the entry
# last chosen.
KEYS_TO_ATHLETES = ["Right", "Right"]
KEYS_FROM_ATHLETES_TO_TIMING = ["Left", "Left"]

# The marker the worker stores at the countdown's impulse, and the aux bit
# it carries; the countdown's start carries it too until the horse starts.
COUNTDOWN_CHANNEL = 65524
AUX_BIT = 8
# The worker's statuses as it keeps them in the race's settings.
STATUS_KEY, BIB_KEY = "CurrentStatus", "CurrentBibNumber"
IDLE, WAITING, COUNTDOWN, HORSE_RUNNING, HORSE_ARRIVED = 0, 2, 8, 10, 13
# The side button whose quick entry is the second available penalty (4
# points unless changed).
PENALTY_BUTTON, PENALTY = "buttonB", 4.0

# Each horse: seconds from the LAP click to the START click, its run time
# (START to STOP), and whether it gets the penalty on course. The penalised
# horse is the fastest: it still ranks last.
HORSES = [(1.5, 6.0, True), (1.5, 9.0, False), (1.5, 7.5, False)]


def device_key_centre(name):
    """Where a key of the device picture (the side buttons, the function
    keys) lies in the main window, as main.qml places its touch area."""
    qml = MAIN_QML.read_text()
    found = re.search(rf'KeyArea \{{ objectName: "{name}"; x: (\d+); y: (\d+); width: (\d+); height: (\d+);', qml)
    if not found:
        raise AssertionError(f"main.qml no longer gives the place of {name}")
    x, y, width, height = (int(value) for value in found.groups())
    return x + width // 2, y + height // 2


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class ShowJumpingRaceOnTheScreen(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        # The race is made on the screen, as an operator makes it.
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def new_show_jumping_race(self):
        test_newrace.NewRaceOnTheScreen.start(self)
        return RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, KEYS_TO_SHOW_JUMPING, CONFIGURATION))

    def open_timing_with(self, race, athletes):
        op = self.operator
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press(*KEYS_TO_ATHLETES, "Return")
        op.wait_page("AthletesMenu")
        self.type_athletes(race.path, athletes)
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        op.press(*KEYS_FROM_ATHLETES_TO_TIMING, "Return")
        op.wait_page("prgShowJumpingForm")
        # The worker's thread, as the system names it (15 characters).
        self.assertTrue(self.app.wait_for_threads(["ShowJumpingThread"[:15]]), self.app.thread_names())

    def click_device_key(self, name):
        op = self.operator
        window, _ = self.main_window()
        x, y = device_key_centre(name)
        op.xdotool("mousemove", "--window", window, str(x), str(y))
        op.xdotool("click", "1")

    def worker_at(self, race, statuses, bib=None, timeout=20):
        """Waits until the worker keeps one of the statuses (and the bib,
        when given) in the race file; the status. A new race's worker
        announces no status before the first key: its reset stores the bib
        and leaves it idle."""
        deadline = time.monotonic() + timeout
        while True:
            status, current = race.setting(STATUS_KEY), race.setting(BIB_KEY)
            if status is None and current is not None:
                status = str(IDLE)
            if (status is not None and int(status) in statuses
                    and (bib is None or (current is not None and int(current) == bib))):
                return int(status)
            if time.monotonic() > deadline:
                raise AssertionError(f"the worker stays in status {status} with bib {current}, "
                                     f"not in {statuses} with bib {bib}")
            time.sleep(0.05)

    def events(self, race):
        """(bib, run, logical channel, flag, ticks, penalty) of the events
        that count, in the order of their times."""
        return [row for row in race.rows("SELECT BibNumber, Run, LogicalChannel, Flag, Ticks, Penalty FROM Events "
                                         "ORDER BY Ticks, RowIndex")
                if not row[3] & VOID_FLAGS]

    def of_channel(self, race, channel):
        """(bib, run, flag, ticks) of the events of a channel, as the click
        gaps are compared."""
        return [(bib, run, flag, ticks) for bib, run, logical, flag, ticks, _ in self.events(race)
                if logical == channel]

    def ranking(self, race):
        """(bib, run, net time, penalty) of the real-time ranking's rows on
        the stop channel, in the order of their ranks."""
        [(race_key,)] = race.rows("SELECT idRace FROM Races")
        return race.rows("SELECT BibNumber, Run, NetTime, Penalty FROM Rankings "
                         "WHERE idRankingSet = ? AND LogicalChannel = ? "
                         "ORDER BY RankingFlag, RankingPenalty, RankingNetTime, EventTime, BibNumber",
                         race_key, STOP_CHANNEL)

    def settled_screen(self):
        """What the window shows once two looks a moment apart agree: the
        running time no longer moves."""
        seen = []

        def unchanged(rows):
            seen.append(rows)
            if len(seen) < 2:
                return False
            time.sleep(0.3)
            return seen[-2] == rows

        return self.wait_for_screen(unchanged)

    def time_horse(self, race, bib, lap_to_start, run_seconds, penalised, clicked, last):
        op = self.operator
        if self.worker_at(race, (IDLE, WAITING), bib) == IDLE:
            op.press("F4")
            self.worker_at(race, (WAITING,), bib)
        clicked["buttonLAP"].append(self.click_event_key("buttonLAP"))
        self.worker_at(race, (COUNTDOWN,), bib)
        self.wait_until(clicked["buttonLAP"][-1] + lap_to_start)
        clicked["buttonSTA"].append(self.click_event_key("buttonSTA"))
        self.worker_at(race, (HORSE_RUNNING,), bib)
        if penalised:
            self.click_device_key(PENALTY_BUTTON)
            starts = lambda: [row for row in self.events(race)
                              if row[0] == bib and row[2] == START_CHANNEL and row[5] == PENALTY]
            self.assertTrue(race.wait_for(starts, 1), self.events(race))
        self.wait_until(clicked["buttonSTA"][-1] + run_seconds)
        clicked["buttonSTO"].append(self.click_event_key("buttonSTO"))
        self.worker_at(race, (HORSE_ARRIVED,), bib)
        if last:
            # The result and its rank on the screen before the confirmation.
            race.wait_for(lambda: self.ranking(race), len(HORSES))
            self.keep_screen("ShowJumpingRace.png", self.settled_screen())
        op.press("F4")
        # The confirmation brings the next horse in wait.
        self.worker_at(race, (WAITING,), bib + 1)

    def test_three_horses_timed_with_countdown_penalty_and_confirmation(self):
        race = self.new_show_jumping_race()
        self.open_timing_with(race, ATHLETES)

        clicked = {"buttonLAP": [], "buttonSTA": [], "buttonSTO": []}
        for index, (lap_to_start, run_seconds, penalised) in enumerate(HORSES):
            self.time_horse(race, index + 1, lap_to_start, run_seconds, penalised, clicked,
                            index == len(HORSES) - 1)

        bibs = [(bib, 1) for bib in range(1, len(HORSES) + 1)]
        stored = self.events(race)
        # Nothing else counts: no impulse lost, none left over.
        self.assertEqual(len(stored), 3 * len(HORSES), stored)
        markers = self.of_channel(race, COUNTDOWN_CHANNEL)
        starts = self.of_channel(race, START_CHANNEL)
        stops = self.of_channel(race, STOP_CHANNEL)
        for rows in (markers, starts, stops):
            self.assertEqual([(bib, run) for bib, run, _, _ in rows], bibs, stored)
        self.assertTrue(all(flag & AUX_BIT for _, _, flag, _ in markers), markers)
        # The countdown's start became the horse's start: no aux bit left.
        self.assertTrue(all(flag & START_BIT and not flag & AUX_BIT for _, _, flag, _ in starts), starts)
        self.assertTrue(all(flag & STOP_BIT and not flag & AUX_BIT for _, _, flag, _ in stops), stops)
        penalties = {bib: penalty or 0.0 for bib, _, channel, _, _, penalty in stored if channel == START_CHANNEL}
        self.assertEqual(penalties, {bib: PENALTY if penalised else 0.0
                                     for (bib, _), (_, _, penalised) in zip(bibs, HORSES)})

        # The stored impulses lie as far apart as their clicks.
        for key, rows in (("buttonLAP", markers), ("buttonSTA", starts), ("buttonSTO", stops)):
            self.assert_click_gaps(rows, clicked[key], starts[0][3], clicked["buttonSTA"][0])
        # Each run time is the gap between its START and STOP clicks at the
        # race's precision.
        net = self.net_times(race, starts, stops)
        for (bib, _), start_click, stop_click in zip(bibs, clicked["buttonSTA"], clicked["buttonSTO"]):
            self.assertAlmostEqual(net[bib] / TICKS_PER_SECOND, stop_click - start_click, delta=CLICK_LAG)

        # The real-time ranking: by penalty, then time (3, 2, then the
        # penalised 1).
        ranking = race.wait_for(lambda: self.ranking(race), len(HORSES))
        expected = sorted(bibs, key=lambda pair: (penalties[pair[0]], net[pair[0]]))
        self.assertEqual([(bib, run) for bib, run, _, _ in ranking], expected, ranking)
        self.assertEqual({bib: (time_, penalty) for bib, _, time_, penalty in ranking},
                         {bib: (net[bib], penalties[bib]) for bib, _ in bibs})
        self.quit()


if __name__ == "__main__":
    unittest.main()
