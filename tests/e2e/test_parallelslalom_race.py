"""An operator times a parallel slalom race on the real program under an X
server of its own: a new race in the snowboard configuration made on the
new-race screens, four athletes typed on the athletes page, the timing
screen opened from the race's menu, then two heats. For each heat the two
bibs are typed into the screen's bib fields (the program puts the focus in
the first one), the two tracks are started one after the other from the
keys of the device's event bar (split start) and finished, clicked at real
intervals, and the result is confirmed with Return and the box's Yes.

The snowboard preset puts the blue course (track 2) on the left of the
finish area: the START and STOP keys, logical channels 0 and 65535, serve
it, and the keys the race's channel map gives logical channels 1 and 2 (LAP
and AUX) serve the red course (track 1).

The race file read with sqlite3 holds per heat one start and one finish per
track with the track's flag and the challenge number, net times equal to the
gaps between the clicks at the race's precision, and the real-time ranking
of the four athletes in the order of those times. The picture of the timing
screen with the first heat's result stays in the build folder's
screenshots/ as ParallelSlalomRace.png."""

import json
import shutil
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import (CLICK_LAG, START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL, TICKS_PER_SECOND,
                                   VOID_FLAGS, RaceFile, TimingScreenCase)

SCREEN = "prgParallelSlalomForm"
BIB_FIELDS = ["txtBibNumber1", "txtBibNumber2"]
# The bib fields are listed too: the program logs where the keys go.
PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "AthletesMenu", "messageBox", SCREEN] + BIB_FIELDS
# Parallel is the fourth race type of the new-race screen.
KEYS_TO_PARALLEL = ["Right"] * 3
CONFIGURATION = "PS_SN"
# The race's menu: athletes, starting lists, then Timing.
KEYS_TO_TIMING = ["Right", "Right"]
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna"), ("4", "Neri", "Paolo")]
THREAD = "ParallelSlalomThread"[:15]

RED_TRACK, BLUE_TRACK = 536870912, 1073741824
# The physical channels of the event bar's keys.
KEY_CODES = {"buttonSTA": 5, "buttonLAP": 6, "buttonSTO": 7, "buttonAUX": 8}
# The logical channels of the second course's start and finish.
SECOND_START_CHANNEL, SECOND_FINISH_CHANNEL = 1, 2

# Each heat: the bibs of track 1 (red) and track 2 (blue), and its clicks,
# (seconds after the heat's first click, track, start or finish). The net
# times, 6 and 8 s in the first heat, 7 and 5 s in the second, rank the
# athletes 4, 1, 3, 2.
HEATS = [
    ((1, 2), [(0.0, 2, "start"), (1.0, 1, "start"), (7.0, 1, "finish"), (8.0, 2, "finish")]),
    ((3, 4), [(0.0, 2, "start"), (1.5, 1, "start"), (5.0, 2, "finish"), (8.5, 1, "finish")]),
]
TRACK_FLAGS = {1: RED_TRACK, 2: BLUE_TRACK}


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class ParallelSlalomRaceOnTheScreen(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        # The race is made on the screen, as an operator makes it.
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def new_parallel_race(self):
        """A new snowboard parallel slalom race from the main menu's New
        Race, with the proposed name and date; its file."""
        test_newrace.NewRaceOnTheScreen.start(self)
        return RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, KEYS_TO_PARALLEL, CONFIGURATION))

    def track_keys(self, race):
        """The event bar's key of each track's start and finish, from the
        race's channel map and the course on the left."""
        logical = {int(physical): channel for physical, channel in json.loads(race.setting("Physic2Logic")).items()}

        def key_of(channel):
            [key] = [key for key, code in KEY_CODES.items() if logical.get(code) == channel]
            return key

        # The snowboard preset's course on the left of the finish area, which
        # the program serves with the START and STOP lines.
        self.assertEqual(int(race.setting("LeftTrackSide")), BLUE_TRACK)
        left, right = 2, 1
        return {(left, "start"): key_of(START_CHANNEL), (left, "finish"): key_of(STOP_CHANNEL),
                (right, "start"): key_of(SECOND_START_CHANNEL), (right, "finish"): key_of(SECOND_FINISH_CHANNEL)}

    def events(self, race):
        """(bib, run, logical channel, flag, ticks, challenge) of the events
        that count, in the order of their times."""
        return [row for row in race.rows("SELECT BibNumber, Run, LogicalChannel, Flag, Ticks, Aux FROM Events "
                                         "ORDER BY Ticks, RowIndex")
                if not row[3] & VOID_FLAGS]

    def type_bibs(self, race, bibs):
        """Types the heat's bibs into the two bib fields: the program puts
        the focus in the first one, Return takes each entry on to the next
        field, and after the second to the screen."""
        op = self.operator
        op.wait_log(f"Focus on: {BIB_FIELDS[0]}")
        for bib, next_focus in zip(bibs, BIB_FIELDS[1:] + [SCREEN]):
            op.type(str(bib))
            op.press("Return")
            op.wait_log(f"Focus on: {next_focus}")
        stored = race.wait_for(lambda: [1] if (race.setting("CurrentBibNumber1"), race.setting("CurrentBibNumber2"))
                               == tuple(str(bib) for bib in bibs) else [], 1)
        self.assertTrue(stored, (race.setting("CurrentBibNumber1"), race.setting("CurrentBibNumber2")))

    def time_heat(self, race, plan, keys):
        """Clicks the heat's plan; each click waits for the impulse before
        it in the race file. The moments of the clicks by (track, kind)."""
        before = len(self.events(race))
        clicked = {}
        first = None
        for done, (seconds, track, kind) in enumerate(plan):
            self.assertGreaterEqual(len(race.wait_for(lambda: self.events(race), before + done)), before + done)
            if first is not None:
                self.wait_until(first + seconds)
            moment = self.click_event_key(keys[(track, kind)])
            first = moment if first is None else first
            clicked[(track, kind)] = moment
        return clicked

    def confirm_result(self):
        """Return on the screen asks whether the result is confirmed; Yes
        closes the challenge, and the program puts the focus in the first
        bib field for the next pair."""
        op = self.operator
        op.press("Return")
        op.wait_page("messageBox")
        op.press("F4")

    def test_two_heats_timed_from_the_event_bar_are_stored_and_ranked(self):
        op = self.operator
        race = self.new_parallel_race()
        self.type_athletes_from_the_race_menu(race, ATHLETES)
        op.press(*KEYS_TO_TIMING, "Return")
        op.wait_page(SCREEN)
        self.assertTrue(self.app.wait_for_threads([THREAD]), self.app.thread_names())
        keys = self.track_keys(race)

        net = {}
        for heat, (bibs, plan) in enumerate(HEATS, start=1):
            self.type_bibs(race, bibs)
            clicked = self.time_heat(race, plan, keys)
            # Both finishes ranked: the heat's result is on the screen.
            ranked = race.wait_for(race.real_time_ranking, 2 * heat)
            self.assertEqual(len(ranked), 2 * heat, ranked)
            if heat == 1:
                self.keep_screen("ParallelSlalomRace.png", self.wait_for_screen(lambda shown: True))
            self.confirm_result()

            # One start and one finish per track, with its athlete, the
            # track's flag and the heat's challenge number.
            stored = self.events(race)[4 * (heat - 1):]
            self.assertEqual(len(stored), 4, stored)
            for track, bib in zip((1, 2), bibs):
                mine = [row for row in stored if row[3] & TRACK_FLAGS[track]]
                self.assertEqual([(b, run, channel, flag & (START_BIT | STOP_BIT), challenge)
                                  for b, run, channel, flag, _, challenge in mine],
                                 [(bib, 1, START_CHANNEL, START_BIT, heat), (bib, 1, STOP_CHANNEL, STOP_BIT, heat)])
                self.assertFalse(any(row[3] & TRACK_FLAGS[3 - track] for row in mine), mine)
                (_, _, _, _, start, _), (_, _, _, _, stop, _) = mine
                # The stored gaps are those between the clicks.
                self.assertAlmostEqual((stop - start) / TICKS_PER_SECOND,
                                       clicked[(track, "finish")] - clicked[(track, "start")], delta=CLICK_LAG)
                net.update(self.net_times(race, [(bib, 1, 0, start)], [(bib, 1, 0, stop)]))
            self.assertAlmostEqual(
                (min(row[4] for row in stored if row[3] & RED_TRACK) -
                 min(row[4] for row in stored if row[3] & BLUE_TRACK)) / TICKS_PER_SECOND,
                clicked[(1, "start")] - clicked[(2, "start")], delta=CLICK_LAG)
            # The challenge is closed: the pair's bibs are cleared.
            self.assertTrue(race.wait_for(lambda: [1] if race.setting("LastBibNumber") == str(bibs[1]) else [], 1),
                            race.setting("LastBibNumber"))

        # Nothing else was stored: no impulse skipped or left without a bib.
        self.assertEqual(race.rows("SELECT COUNT(*) FROM Events"), [(8,)])
        # The real-time ranking: every athlete with his net time, the best
        # first (with the plan's gaps: 4, 1, 3, 2).
        self.assertEqual(sorted(net, key=net.get), [4, 1, 3, 2])
        self.assert_real_time_ranking(race, net)
        self.quit()


if __name__ == "__main__":
    unittest.main()
