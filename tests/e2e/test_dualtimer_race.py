"""An operator times a dual timer race on the real program under an X
server of its own: a new skating race on two tracks made on the new-race
screens, four athletes typed on the athletes page, the timing screen opened
from the race menu's Timing entry, then two couples. For each couple the
bibs of tracks 1 and 2 are typed into the screen's bib fields, one click on
the START key of the device's event bar starts both tracks, and the
passages of both lanes are clicked on the event bar until both tracks
finish after their laps: the down lane on the STOP key, the up lane on the
key the race's channel map gives logical channel 2. Each track's next
passage waits until its marker has moved on to the lane's line (the lap
hold-off). F5 and the box's Yes confirm the couple's result.

The race file read with sqlite3 holds per couple two starts with their
track and couple flags and challenge number, the laps with their lap
numbers, one finish per track, net times equal to the click gaps at the
race's precision, and the real-time ranking of the four athletes in the
order of those times. The picture of the timing screen with the first
couple's result stays in the build folder's screenshots/ as
DualTimerRace.png."""

import json
import shutil
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import (CLICK_LAG, START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL, TICKS_PER_SECOND,
                                   VOID_FLAGS, RaceFile, TimingScreenCase)

SCREEN = "prgDualTimerForm"
BIB_FIELDS = ["txtBibNumber1", "txtBibNumber2"]
# The bib fields are listed too: the program logs where the keys go.
PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "AthletesMenu", "messageBox", SCREEN, "txtRun"] + BIB_FIELDS
# Dual Timer is the ninth race type of the new-race screen.
KEYS_TO_DUAL_TIMER = ["Right"] * 8
CONFIGURATION = "DT_SK"
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna"), ("4", "Neri", "Paolo")]
THREAD = "DualTimerThread"[:15]

FIRST_TRACK, SECOND_TRACK = 0x20000000, 0x40000000
COUPLE_A = 0x4000000
TRACK_FLAGS = {1: FIRST_TRACK, 2: SECOND_TRACK}
# The physical channels of the event bar's keys.
KEY_CODES = {"buttonSTA": 5, "buttonLAP": 6, "buttonSTO": 7, "buttonAUX": 8}
UP_LANE_CHANNEL = 2
# The lap hold-off of the race's preset, and the margin a marker may take
# beyond it on a loaded machine.
HOLD_OFF = 10.0
MARKER_MARGIN = 2.5

# Each couple: the bibs of tracks 1 and 2, and the seconds after the start
# of each track's passages (laps, then the finish); track 1 starts on the up
# lane and passes the down lane's line first, track 2 the other way round.
# The net times, 50.0 and 51.0 s in the first couple, 52.5 and 49.5 s in the
# second, rank the athletes 4, 1, 2, 3.
COUPLES = [
    ((1, 2), {1: [12.5, 25.0, 37.5, 50.0], 2: [13.0, 26.0, 39.0, 51.0]}),
    ((3, 4), {1: [13.0, 26.0, 39.5, 52.5], 2: [12.5, 25.0, 37.5, 49.5]}),
]


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class DualTimerRaceOnTheScreen(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        # The race is made on the screen, as an operator makes it.
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def new_dual_timer_race(self):
        test_newrace.NewRaceOnTheScreen.start(self)
        return RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, KEYS_TO_DUAL_TIMER, CONFIGURATION))

    def lane_keys(self, race):
        """The event bar's keys of the start, of the down lane's line (the
        stop line) and of the up lane's (logical channel 2)."""
        logical = {int(physical): channel for physical, channel in json.loads(race.setting("Physic2Logic")).items()}

        def key_of(channel):
            [key] = [key for key, code in KEY_CODES.items() if logical.get(code) == channel]
            return key

        return {"start": key_of(START_CHANNEL), "down": key_of(STOP_CHANNEL), "up": key_of(UP_LANE_CHANNEL)}

    def events(self, race):
        """(bib, run, logical channel, flag, ticks, challenge) of the events
        that count, in the order of their times."""
        return [row for row in race.rows("SELECT BibNumber, Run, LogicalChannel, Flag, Ticks, Aux FROM Events "
                                         "ORDER BY Ticks, RowIndex")
                if not row[3] & VOID_FLAGS]

    def type_bibs(self, race, bibs):
        """The first track's bib field has the focus, or the first digit
        typed on the screen opens it; Return takes each bib on to the next
        field, and after the second back to the screen. The fields propose
        a bib, selected: typing replaces it."""
        op = self.operator
        for field, (bib, next_focus) in enumerate(zip(bibs, BIB_FIELDS[1:] + [SCREEN])):
            op.type(str(bib))
            if field == 0:
                op.wait_log(f"Focus on: {BIB_FIELDS[0]}")
            op.press("Return")
            op.wait_log(f"Focus on: {next_focus}")
        stored = race.wait_for(lambda: [1] if (race.setting("CurrentBibNumber1"), race.setting("CurrentBibNumber2"))
                               == tuple(str(bib) for bib in bibs) else [], 1)
        self.assertTrue(stored, (race.setting("CurrentBibNumber1"), race.setting("CurrentBibNumber2")))

    def time_couple(self, race, passages, keys):
        """The start click, then each track's passages at their seconds after
        it, track 1 first on the down lane and alternating, track 2 the other
        way round; each click waits for the events before it in the race
        file. The moments of the start and of each track's passages."""
        before = len(self.events(race))
        start = self.click_event_key(keys["start"])
        self.assertGreaterEqual(len(race.wait_for(lambda: self.events(race), before + 2)), before + 2)
        plan = sorted((seconds, track, number) for track, times in passages.items()
                      for number, seconds in enumerate(times))
        clicked = {1: [], 2: []}
        for done, (seconds, track, number) in enumerate(plan):
            self.assertGreaterEqual(len(race.wait_for(lambda: self.events(race), before + 2 + done)),
                                    before + 2 + done)
            self.wait_until(start + seconds)
            down = (number % 2 == 0) == (track == 1)
            clicked[track].append(self.click_event_key(keys["down" if down else "up"]))
        return start, clicked

    def test_two_couples_timed_from_the_event_bar_are_stored_and_ranked(self):
        op = self.operator
        race = self.new_dual_timer_race()
        # The race menu: Timing first, the athletes third; the menu keeps the
        # entry last chosen.
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Right", "Right", "Return")
        op.wait_page("AthletesMenu")
        self.type_athletes(race.path, ATHLETES)
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        op.press("Left", "Left", "Return")
        op.wait_page(SCREEN)
        self.assertTrue(self.app.wait_for_threads([THREAD]), self.app.thread_names())
        # A new race may ask for its run first, then its laps (the program
        # puts the focus in the run field when it starts): Return takes those
        # proposed, and the first track's bib field is next.
        self.assertTrue(self.app.wait_for_log("Focus on: ", since=op.mark))
        if "Focus on: txtRun" in self.app.log_text()[op.mark:]:
            op.press("Return", "Return")
            op.wait_log(f"Focus on: {BIB_FIELDS[0]}")
        keys = self.lane_keys(race)
        laps = int(race.setting("LapToBeStop") or 4)
        self.assertEqual(laps, 4)

        net = {}
        for couple, (bibs, passages) in enumerate(COUPLES, start=1):
            self.type_bibs(race, bibs)
            start, clicked = self.time_couple(race, passages, keys)
            ranked = race.wait_for(race.real_time_ranking, 2 * couple)
            self.assertEqual(len(ranked), 2 * couple, ranked)
            if couple == 1:
                self.keep_screen("DualTimerRace.png", self.wait_for_screen(lambda shown: True))
            # F5 confirms the couple's result, once the box has a Yes.
            op.press("F5")
            op.wait_page("messageBox")
            op.press("F4")

            stored = [row for row in self.events(race) if row[5] == couple]
            for track, bib in zip((1, 2), bibs):
                mine = [row for row in stored if row[3] & TRACK_FLAGS[track]]
                self.assertTrue(all(row[3] & COUPLE_A for row in mine), mine)
                self.assertTrue(all(row[0] == bib and row[1] == 1 for row in mine), mine)
                starts = [row for row in mine if row[3] & START_BIT]
                finishes = [row for row in mine if row[3] & STOP_BIT]
                lap_rows = [row for row in mine if not row[3] & (START_BIT | STOP_BIT)]
                self.assertEqual(len(starts), 1, mine)
                self.assertEqual(len(finishes), 1, mine)
                self.assertEqual([row[2] for row in lap_rows], list(range(1, laps)), mine)
                self.assertEqual(starts[0][2], START_CHANNEL)
                self.assertEqual(finishes[0][2], STOP_CHANNEL)
                # The stored gaps are those between the clicks.
                passages_ticks = [row[4] for row in lap_rows] + [finishes[0][4]]
                for ticks, moment in zip(passages_ticks, clicked[track]):
                    self.assertAlmostEqual((ticks - starts[0][4]) / TICKS_PER_SECOND, moment - start,
                                           delta=CLICK_LAG)
                net.update(self.net_times(race, [(bib, 1, 0, starts[0][4])], [(bib, 1, 0, finishes[0][4])]))

        self.assertEqual(sorted(net, key=net.get), [4, 1, 2, 3])
        self.assert_real_time_ranking(race, net)
        self.quit()


if __name__ == "__main__":
    unittest.main()
