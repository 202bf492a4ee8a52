"""An operator times the two training programs on the real program under an
X server of its own, each race made on the new-race screens in its training
configuration and its timing screen opened from the race's menu.

Training light: three athletes typed on the athletes page, started from the
START key of the device's event bar, one lap on the LAP key and three
arrivals on STOP, clicked at real intervals. The race file read with sqlite3
holds each athlete's start, the lap and each arrival with bib, run, channel
and flags, and net and lap times equal to the gaps between the clicks at the
race's precision.

Vintage cars training: a tube sequence of two stretches with their
reference times typed on the timing screen, then a car started on the key
the training tube plan maps to the first tube (START), over the middle tube
(LAP) and arriving at the last (STOP). The race file holds the start, the
passage and the arrival of the trials, their times as far apart as the
clicks, and the reference times their deviations are taken against.

The pictures of the timing screens stay in the build folder's screenshots/
as TrainingLightRace.png and VintageCarsTrainingRace.png."""

import json
import shutil
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import (CLICK_LAG, START_BIT, START_CHANNEL, STOP_BIT, STOP_CHANNEL, TICKS_PER_SECOND,
                                   VOID_FLAGS, RaceFile, TimingScreenCase, rounded)

LAP_BIT = 2
KIND_BITS = START_BIT | LAP_BIT | STOP_BIT
PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "AthletesMenu", "prgTrainingLightForm", "prgVintageCarsTrainingForm"]
# The race types after the nine of every version.
KEYS_TO_TRAINING_LIGHT = ["Right"] * 9
KEYS_TO_VINTAGE_CARS_TRAINING = ["Right"] * 10
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna")]
# The race's menu: athletes, groups, starting lists, then Timing.
KEYS_TO_TIMING = ["Right", "Right", "Right"]

# (seconds after the first click, event bar key): three starts, the first
# athlete's lap, the three arrivals in the order of the starts.
LIGHT_PLAN = [(0.0, "buttonSTA"), (3.0, "buttonSTA"), (6.0, "buttonSTA"), (9.0, "buttonLAP"),
              (12.0, "buttonSTO"), (14.0, "buttonSTO"), (16.5, "buttonSTO")]
LAP_CHANNEL = 1

# The training tube plan: the START key is tube 0, LAP tube 1, STOP tube 2.
# Two stretches with reference times of 5 s and 6 s (typed as seconds).
TUBES = [("0", "1", "5.00"), ("1", "2", "6.00")]
REFERENCES = [5 * TICKS_PER_SECOND, 6 * TICKS_PER_SECOND]
VINTAGE_PLAN = [(0.0, "buttonSTA"), (5.5, "buttonLAP"), (11.0, "buttonSTO")]


class TrainingRaceCase(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        # The race is made on the screen, as an operator makes it.
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def new_training_race(self, keys_to_type, configuration):
        """A new race of the program's training configuration from the main
        menu's New Race, with the proposed name and date; its file."""
        test_newrace.NewRaceOnTheScreen.start(self)
        return RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, keys_to_type, configuration))

    def open_timing(self, form, thread):
        op = self.operator
        op.press(*KEYS_TO_TIMING, "Return")
        op.wait_page(form)
        # The worker's thread, as the system names it (15 characters).
        self.assertTrue(self.app.wait_for_threads([thread[:15]]), self.app.thread_names())

    def events(self, race):
        """(logical channel, bib, run, kind bits, ticks, aux) of the events
        that count, in the order of their times."""
        return [(channel, bib, run, flag & KIND_BITS, ticks, aux)
                for channel, bib, run, flag, ticks, aux in race.rows(
                    "SELECT LogicalChannel, BibNumber, Run, Flag, Ticks, Aux FROM Events ORDER BY Ticks, RowIndex")
                if not flag & VOID_FLAGS]

    def precision(self, race):
        unit = int(race.setting("TimeRounding1"))
        self.assertEqual(unit, 500)  # hundredths, as the training presets set
        return unit, int(race.setting("TimeRounding2")), race.setting("IsIaafRule") == "1"

    def assert_gap(self, later, earlier, clicked_later, clicked_earlier, precision):
        gap = rounded(later - earlier, *precision)
        self.assertAlmostEqual(gap / TICKS_PER_SECOND, clicked_later - clicked_earlier, delta=CLICK_LAG)

    def click(self, plan, race, before_click):
        """Clicks the plan's keys at their moments; the moments, in order."""
        clicked = []
        first = None
        for seconds, key in plan:
            before_click(len(clicked))
            if first is not None:
                self.wait_until(first + seconds)
            moment = self.click_event_key(key)
            first = moment if first is None else first
            clicked.append(moment)
        return clicked


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class TrainingLightRaceOnTheScreen(TrainingRaceCase):
    def test_three_athletes_started_lapped_and_arrived_from_the_event_bar(self):
        race = self.new_training_race(KEYS_TO_TRAINING_LIGHT, "TL_TR")
        self.type_athletes_from_the_race_menu(race, ATHLETES)
        self.open_timing("prgTrainingLightForm", "trainingLightThread")

        # Each click waits for the passage before it in the race file.
        clicked = self.click(LIGHT_PLAN, race,
                             lambda done: self.assertGreaterEqual(len(race.wait_for(lambda: self.events(race),
                                                                                    done)), done))
        stored = race.wait_for(lambda: self.events(race), len(LIGHT_PLAN))
        self.assertEqual([(channel, bib, run, kind) for channel, bib, run, kind, _, _ in stored],
                         [(START_CHANNEL, 1, 1, START_BIT), (START_CHANNEL, 2, 1, START_BIT),
                          (START_CHANNEL, 3, 1, START_BIT), (LAP_CHANNEL, 1, 1, LAP_BIT),
                          (STOP_CHANNEL, 1, 1, STOP_BIT), (STOP_CHANNEL, 2, 1, STOP_BIT),
                          (STOP_CHANNEL, 3, 1, STOP_BIT)])
        # Nothing else was stored: no impulse skipped or left without a bib.
        self.assertEqual(race.rows("SELECT COUNT(*) FROM Events"), [(len(LIGHT_PLAN),)])

        # The net times (start to arrival) and the lap's time from its start
        # are the gaps between the clicks at the race's precision.
        precision = self.precision(race)
        ticks = [row[4] for row in stored]
        for athlete in range(3):
            self.assert_gap(ticks[4 + athlete], ticks[athlete], clicked[4 + athlete], clicked[athlete], precision)
        self.assert_gap(ticks[3], ticks[0], clicked[3], clicked[0], precision)

        rows = self.wait_for_screen(lambda shown: True)
        self.keep_screen("TrainingLightRace.png", rows)
        self.quit()


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class VintageCarsTrainingRaceOnTheScreen(TrainingRaceCase):
    def setUp(self):
        super().setUp()
        # The vintage cars training configurations belong to their own
        # version of the device.
        self.app.settings_file.write_text("[General]\nCurrentLanguage=en_EN\nVersionType=2\n")

    def test_a_tube_sequence_typed_then_a_car_timed_over_its_tubes(self):
        op = self.operator
        race = self.new_training_race(KEYS_TO_VINTAGE_CARS_TRAINING, "VT_TR")
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        self.open_timing("prgVintageCarsTrainingForm", "vintageCarsTrainingThread")

        # F5 puts the tube sequence in edit on its first field; each
        # stretch's first tube comes from the stretch before.
        op.press("F5")
        for index, (from_tube, to_tube, reference) in enumerate(TUBES):
            if index == 0:
                op.type(from_tube)
            op.press("Tab")
            op.type(to_tube)
            op.press("Tab")
            op.type(reference)
            op.press("Tab")
        op.press("Return")
        self.assertTrue(race.wait_for(lambda: [1] if race.setting("ReferenceTimes") else [], 1),
                        "the reference times are not in the race file")

        clicked = self.click(VINTAGE_PLAN, race,
                             lambda done: self.assertGreaterEqual(len(race.wait_for(lambda: self.events(race),
                                                                                    done)), done))
        stored = race.wait_for(lambda: self.events(race), len(VINTAGE_PLAN))
        # The start, the passage of the middle tube (trial 1) and the
        # arrival (trial 2) of car 1 in run 1.
        self.assertEqual([(channel, bib, run, kind, aux) for channel, bib, run, kind, _, aux in stored],
                         [(START_CHANNEL, 1, 1, START_BIT, None), (1, 1, 1, LAP_BIT, 1),
                          (STOP_CHANNEL, 1, 1, STOP_BIT, 2)])
        precision = self.precision(race)
        ticks = [row[4] for row in stored]
        for trial in (1, 2):
            self.assert_gap(ticks[trial], ticks[trial - 1], clicked[trial], clicked[trial - 1], precision)

        # The trials against the references typed: each deviation is the
        # trial's time less its reference.
        references = json.loads(race.setting("ReferenceTimes"))
        self.assertEqual([references.get("1"), references.get("2")], REFERENCES, references)
        for trial in (1, 2):
            deviation = rounded(ticks[trial] - ticks[trial - 1], *precision) - REFERENCES[trial - 1]
            planned = (VINTAGE_PLAN[trial][0] - VINTAGE_PLAN[trial - 1][0]) * TICKS_PER_SECOND - REFERENCES[trial - 1]
            self.assertAlmostEqual(deviation / TICKS_PER_SECOND, planned / TICKS_PER_SECOND, delta=CLICK_LAG)

        rows = self.wait_for_screen(lambda shown: True)
        self.keep_screen("VintageCarsTrainingRace.png", rows)
        self.quit()


if __name__ == "__main__":
    unittest.main()
