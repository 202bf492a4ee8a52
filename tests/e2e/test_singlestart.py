"""An operator opens the timing screen of a new single-start race from the
race's menu, on the real program under an X server of its own: the program
starts its start, stop and lap workers on their threads, Escape goes back to
the menu, and the program ends cleanly with the workers running. The picture
of the timing screen stays in the build folder's screenshots/ as
SingleStartTiming.png."""

import shutil
import signal
import unittest

import test_newrace
import test_racedata
from qivpro import BINARY

PAGES = ["initialPage", "MainTimingMenu", "prgSingleStartForm"]
WORKERS = ["StartThread", "StopThread", "LapThread"]


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class SingleStartTimingOnTheScreen(unittest.TestCase):
    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SI_AS"

    keep_picture = test_racedata.RaceDataOnTheScreen.keep_picture

    def test_the_timing_entry_opens_the_timing_screen_with_its_workers(self):
        op = self.operator
        self.app.start()
        op.wait_log("Race created:", timeout=60)
        op.wait_page("initialPage")
        op.focus_window()
        self.assertFalse(set(WORKERS) & set(self.app.thread_names()))

        # The timing entry is the last of the race's menu.
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Right", "Right", "Right", "Return")
        op.wait_page("prgSingleStartForm")
        self.assertTrue(self.app.wait_for_threads(WORKERS), self.app.thread_names())
        self.keep_picture("prgSingleStartForm", "SingleStartTiming.png")

        # Nothing waits for the operator: Escape leaves for the menu.
        op.press("Escape")
        op.wait_page("MainTimingMenu")

        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)


if __name__ == "__main__":
    unittest.main()
