"""An operator times a lap race of three athletes over three laps on the real
program under an X server of its own, from the device's event bar and its
keys: each athlete starts (START key), passes lap 1 (LAP key) and lap 2 (AUX
key, which the factory assignment of the channels counts as the second lap)
in the automatic lap mode, passes lap 3 and finishes (STOP key), the clicks
at real intervals. The laps 1 and 2 carry no bib: the lap worker gives each
to the athlete expected next at that lap; the athletes keep their order on
the course, so that athlete is always the one clicked for.

The event bar has no key of its own for a third lap, and in the automatic
mode a second LAP impulse of an athlete would be his lap 1 again. So once
the second laps are in, the operator selects the intermediate area (the
device's B key, F7 on a keyboard) and switches to the manual lap mode (F5).
Each third lap is then a LAP impulse that opens the bib entry of the lap
line: the operator types the bib, F5 opens the lap field, he types 3 and
Return, and Return confirms the lap. Back on the arrival area (the device's
C key, F8) he confirms each finish with Return as on the device.

The race file is read back with sqlite3: per athlete his start, laps 1, 2
and 3 and finish in run 1, at the gaps of the clicks, and the real-time
ranking in the order of the net times. The picture of the timing screen with
the last automatic lap on the lap line stays in the build folder's
screenshots/ as SingleStartLapRace.png."""

import time
import unittest

from test_singlestart_race import (START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL, VOID_FLAGS, TimingScreenCase,
                                   shows_open_entry)

ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna")]
LAP_BIT = 2
THIRD_LAP = 3
# The program's lap modes as the race keeps them (setting "LapMode").
MANUAL_LAP_MODE = "1"
# The points of the course in their order: the logical channel each passage
# is stored on, the event bar's key clicked for it, and the seconds after
# the first start at which each athlete (bib 1 first) passes there. The
# start worker holds each start for its edit window (6 s) before it takes
# the next impulse: the third start is stored about 12 s after the first,
# before its athlete's lap 1. The last lap 2 leaves its time on the lap line
# for the lap display time (5 s) before the operator changes the lap mode;
# each third lap takes the operator a few seconds of typing. Every point is
# passed in the order of the starts; the net times of 38, 36.5 and 37 s rank
# the athletes 2, 3, 1.
COURSE = [(START_CHANNEL, "buttonSTA", [0.0, 4.0, 5.0]),
          (1, "buttonLAP", [8.0, 10.0, 13.0]),
          (2, "buttonAUX", [14.5, 16.0, 17.5]),
          (THIRD_LAP, "buttonLAP", [25.0, 29.0, 33.0]),
          (STOP_CHANNEL, "buttonSTO", [38.0, 40.5, 42.0])]
KIND_BITS = {START_CHANNEL: START_BIT, 1: LAP_BIT, 2: LAP_BIT, THIRD_LAP: LAP_BIT, STOP_CHANNEL: STOP_BIT}
# The keys of the device's keypad that select the intermediate and the
# arrival area (B and C share their codes with F7 and F8), and the key that
# switches the lap mode while the intermediate area is selected; in the bib
# entry of a lap the same key opens the lap field.
SELECT_LAP_AREA, SELECT_ARRIVAL_AREA, SWITCH_LAP_MODE, OPEN_LAP_FIELD = "F7", "F8", "F5", "F5"
# Typing over what a field shows: the operator clears it first, as many
# places as a bib can have.
CLEAR_FIELD = ["BackSpace"] * 5
# The lap line holds a lap's time for the program's lap display time (5 s):
# the picture is taken in that time, once the line has settled.
LAP_LINE_SETTLE = 0.5
# A run of the colour of the areas' frames this long is the top or bottom
# edge of an area (start, intermediate, arrival) of the timing screen.
AREA_FRAME = b"\x6b" * 3 * 400
# A run of 36 white pixels: an open entry also in a field as narrow as the
# lap field (44 wide), which the bib and time fields' open entries exceed.
OPEN_NARROW_ENTRY_LINE = b"\xff" * 3 * 36


def lap_area(rows):
    """What the intermediate area, the second of the screen's three, shows:
    its rows from its top edge to its bottom edge, from its left to its right
    edge (the ranking beside it changes as athletes finish)."""
    edges = [y for y, row in enumerate(rows) if AREA_FRAME in row]
    assert len(edges) == 6, f"not three areas on the timing screen: frame edges at {edges}"
    left = rows[edges[2]].index(AREA_FRAME) - 3 * 8
    right = left + len(AREA_FRAME) + 3 * 40
    return [row[left:right] for row in rows[edges[2]:edges[3] + 1]]


def shows_any_entry(rows):
    return any(OPEN_NARROW_ENTRY_LINE in row for row in rows)


def shows_open_lap_field_entry(rows):
    """Whether the lap field, narrower than the bib field, holds the open
    entry (and no wider field does)."""
    return shows_any_entry(rows) and not shows_open_entry(rows)


def points_of(key):
    """The logical channels of the points the key is clicked for, in the
    order of the course."""
    return [channel for channel, clicked_key, _ in COURSE if clicked_key == key]


def point_of_click(key, earlier):
    """The point and the athlete (1 first) of a click of the key after that
    many earlier clicks of it."""
    return points_of(key)[earlier // len(ATHLETES)], earlier % len(ATHLETES) + 1


def eventually(condition, timeout=10):
    deadline = time.monotonic() + timeout
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.05)
    return condition()


class SingleStartLapRaceOnTheScreen(TimingScreenCase):
    def switch_to_manual_laps(self, race):
        """The operator selects the intermediate area and switches the lap
        mode to manual; the race keeps the mode."""
        self.operator.press(SELECT_LAP_AREA, SWITCH_LAP_MODE)
        self.assertTrue(eventually(lambda: race.setting("LapMode") == MANUAL_LAP_MODE),
                        f"{SWITCH_LAP_MODE} with the intermediate area selected left the lap mode at "
                        f"{race.setting('LapMode')}")

    def number_third_lap(self, race, athlete):
        """The operator makes the lap impulse just given the athlete's third
        lap: the bib in the open bib entry, F5 to the lap field, the lap and
        Return there, and Return to confirm the lap."""
        op = self.operator
        bib = ATHLETES[athlete - 1][0]
        rows = self.wait_for_screen(shows_open_entry)
        self.assertTrue(shows_open_entry(rows), f"no bib entry for the lap impulse of bib {bib}")
        op.press(*CLEAR_FIELD, *bib, OPEN_LAP_FIELD)
        rows = self.wait_for_screen(shows_open_lap_field_entry)
        self.assertTrue(shows_open_lap_field_entry(rows), f"{OPEN_LAP_FIELD} opened no lap entry for bib {bib}")
        op.press(*CLEAR_FIELD, str(THIRD_LAP), "Return")
        rows = self.wait_for_screen(shows_open_entry)
        self.assertTrue(shows_open_entry(rows), f"the lap of bib {bib} is not offered for confirmation")
        op.press("Return")
        rows = self.wait_for_screen(lambda shown: not shows_any_entry(shown))
        self.assertFalse(shows_any_entry(rows), f"the confirmation of lap {THIRD_LAP} of bib {bib} stays open")
        laps = race.wait_for(lambda: race.passages(THIRD_LAP), athlete)
        self.assertEqual([passed_bib for passed_bib, _, _, _ in laps],
                         [int(earlier_bib) for earlier_bib, _, _ in ATHLETES[:athlete]], laps)

    def test_three_athletes_timed_over_three_laps_and_the_finish_are_stored_and_ranked(self):
        race = self.open_race_with(ATHLETES)
        empty_lap_line = []
        course = [channel for channel, _, _ in COURSE]

        def before_click(key, earlier):
            channel, athlete = point_of_click(key, earlier)
            if channel == 1 and athlete == 1:
                # The lap line before any lap, long after the screen opened.
                empty_lap_line.extend(lap_area(self.wait_for_screen(lambda rows: True)))
            # An athlete passes a point once his passage of the one before
            # is stored.
            if channel != START_CHANNEL:
                previous = course[course.index(channel) - 1]
                passed = race.wait_for(lambda: race.passages(previous), athlete)
                self.assertGreaterEqual(len(passed), athlete, (channel, passed))

        def after_click(key, earlier):
            channel, athlete = point_of_click(key, earlier)
            last = athlete == len(ATHLETES)
            if channel == STOP_CHANNEL:
                self.confirm_finish(race, athlete)
            elif channel == THIRD_LAP:
                self.number_third_lap(race, athlete)
                if last:
                    self.operator.press(SELECT_ARRIVAL_AREA)
            elif channel == 2 and last:
                # The last automatic lap on the lap line: its bib, time and
                # lap.
                laps = race.wait_for(lambda: race.passages(channel), athlete)
                self.assertEqual(len(laps), athlete, laps)
                time.sleep(LAP_LINE_SETTLE)
                rows = self.wait_for_screen(lambda shown: lap_area(shown) != empty_lap_line)
                self.assertNotEqual(lap_area(rows), empty_lap_line, "the lap line shows no lap")
                self.keep_screen("SingleStartLapRace.png", rows)
                # The lap line holds a lap for the lap display time only:
                # then it shows no lap again.
                rows = self.wait_for_screen(lambda shown: lap_area(shown) == empty_lap_line)
                self.assertEqual(lap_area(rows), empty_lap_line, "the last lap stays on the lap line")
                self.switch_to_manual_laps(race)

        plan = [(at, key) for _, key, moments in COURSE for at in moments]
        clicked = self.click_plan(plan, before_click, after_click)
        # A confirmed third lap leaves the lap line at once.
        rows = self.wait_for_screen(lambda shown: lap_area(shown) == empty_lap_line)
        self.assertEqual(lap_area(rows), empty_lap_line, "the third lap stays on the lap line")

        # Per athlete his five passages in run 1, in the order of the
        # course, none void; nothing else was stored (no skipped impulse,
        # none left without a bib).
        race.wait_for(lambda: race.passages(STOP_CHANNEL), len(ATHLETES))
        events = race.rows("SELECT BibNumber, Run, LogicalChannel, Flag FROM Events ORDER BY BibNumber, Ticks")
        self.assertEqual([(bib, run, channel) for bib, run, channel, _ in events],
                         [(int(bib), 1, channel) for bib, _, _ in ATHLETES for channel in course])
        for bib, _, channel, flag in events:
            self.assertTrue(flag & KIND_BITS[channel], (bib, channel, flag))
            self.assertFalse(flag & VOID_FLAGS, (bib, channel, flag))

        # Each point's times, athlete by athlete, lie as far from the first
        # start as their clicks from the first start click.
        passages = {channel: race.passages(channel) for channel in course}
        first_start, first_click = passages[START_CHANNEL][0][3], clicked["buttonSTA"][0]
        for channel, key, _ in COURSE:
            stored = passages[channel]
            self.assertEqual([bib for bib, _, _, _ in stored], [int(bib) for bib, _, _ in ATHLETES], channel)
            round_of_key = points_of(key).index(channel)
            clicks = clicked[key][round_of_key * len(ATHLETES):(round_of_key + 1) * len(ATHLETES)]
            self.assert_click_gaps(stored, clicks, first_start, first_click)

        # The real-time ranking of the finishes by net time (with the
        # course's gaps: 2, 3, 1).
        net = self.net_times(race, passages[START_CHANNEL], passages[STOP_CHANNEL])
        self.assert_real_time_ranking(race, net)
        self.quit()


if __name__ == "__main__":
    unittest.main()
