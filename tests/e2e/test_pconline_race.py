"""An operator times passages of a PC-online race with bib assignment on the
real program under an X server of its own: the race is made on the new-race
screens (race type, configuration, race data), its menu's Timing entry
opens the passage page, and for each of three athletes the operator types
the bib and Return, then a passage comes from a key of the device's event
bar, clicked with the mouse. The first and the third passage are confirmed
with Return within their confirmation window, the second window runs out
by itself. Each bib is typed after the window before it closed: had a
window stayed open, the next bib would have gone to its passage instead. The
race file is read back with sqlite3: the three passages and nothing else, in
order, each with its bib, run 1, the channel of its key and its flags (the
kind of its key, taken by the device itself, neither annulled nor skipped).
The picture of the passage page with the three rows
stays in the build folder's screenshots/ as PcOnlineRace.png."""

import shutil
import time
import unittest

import test_newrace
from qivpro import BINARY
from test_singlestart_race import START_BIT, STOP_BIT, RaceFile, TimingScreenCase

PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "MainTimingMenu",
         "prgPcOnlineForm"]
# PC-online is the seventh race type of the new-race screen.
KEYS_TO_PC_ONLINE = ["Right"] * 6
CONFIGURATION = "PC_BI"
LAP_BIT = 2
# The soft keys' band in the picture of the window (rows, columns, the Alt
# mark at its right end left out): dark text on the yellow band where a key
# has a function.
SOFT_KEYS_BAND = (range(524, 542), range(215, 960))
# The event was taken by this device.
OWNER_FLAG = 131072
# (bib, event bar key, logical channel, kind bit, confirmed with Return)
PLAN = [("1", "buttonSTA", 0, START_BIT, True),
        ("2", "buttonLAP", 1, LAP_BIT, False),
        ("3", "buttonSTO", 65535, STOP_BIT, True)]


def labelled_pixels(rows, band):
    """How many pixels of the band show text."""
    ys, xs = band
    return sum(1 for y in ys for x in xs if max(rows[y][3 * x:3 * x + 3]) < 100)


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class PcOnlineRaceOnTheScreen(TimingScreenCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        # The race is made on the screen, as an operator makes it.
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)

    def passages(self, race):
        """(bib, run, logical channel, flags) of every stored event, in the
        order they were stored."""
        return race.rows("SELECT BibNumber, Run, LogicalChannel, Flag FROM Events ORDER BY RowIndex")

    def test_three_passages_with_their_bibs_from_the_event_bar(self):
        op = self.operator
        test_newrace.NewRaceOnTheScreen.start(self)
        race = RaceFile(test_newrace.NewRaceOnTheScreen.make_race(self, KEYS_TO_PC_ONLINE, CONFIGURATION))

        # Timing is the first entry of the race's menu.
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Return")
        op.wait_page("prgPcOnlineForm")
        # The worker's thread, as the system names it (15 characters).
        self.assertTrue(self.app.wait_for_threads(["PcOnlineThread"]), self.app.thread_names())
        # The confirmation window of the race, in seconds.
        window = int(race.setting("TimeToConfirm"))
        self.assertGreater(window, 2)

        for count, (bib, key, _, _, confirmed) in enumerate(PLAN, start=1):
            # The bib typed and taken with Return, as the next passage's.
            op.type(bib)
            time.sleep(0.3)
            op.press("Return")
            time.sleep(1.0)
            clicked = self.click_event_key(key)
            stored = race.wait_for(lambda: self.passages(race), count)
            if len(stored) != count:
                self.keep_screen("PcOnlineRace.png", self.wait_for_screen(lambda shown: True))
            self.assertEqual(len(stored), count, stored)
            if confirmed:
                # Within the window.
                time.sleep(1.0)
                op.press("Return")
                time.sleep(1.0)
            else:
                # The window runs out by itself.
                self.wait_until(clicked + window + 1.5)

        stored = race.wait_for(lambda: self.passages(race), len(PLAN))
        self.assertEqual(stored, [(int(bib), 1, channel, OWNER_FLAG | bit) for bib, _, channel, bit, _ in PLAN])

        # Once the entries ended, the page has the keys again and its soft
        # keys show their functions.
        rows = self.wait_for_screen(lambda shown: labelled_pixels(shown, SOFT_KEYS_BAND) > 0)
        self.keep_screen("PcOnlineRace.png", rows)
        self.assertGreater(labelled_pixels(rows, SOFT_KEYS_BAND), 0, "the soft keys show no function")
        self.quit()


if __name__ == "__main__":
    unittest.main()
