"""The start header on the paper: the real program prints it when it starts,
and not when it starts again after an unclean end, when the race the killed
run left open is recovered instead.

The paper window shows on the timing screen of a single-start race; its
picture, with the header at the top of the paper, stays in the build
folder's screenshots/ as start-header.png."""

import signal
import time
import unittest

from test_screenshots import SCREENSHOT_DIR
import test_singlestart_printout as printout
from test_singlestart_race import TimingScreenCase, write_png

PRINTED = "Start header printed"
# Long past the end of the start-up after the recovered race opened.
SETTLED = 5.0


class StartHeaderOnThePaper(TimingScreenCase):
    def setUp(self):
        super().setUp()
        self.app.settings_file.write_text("[General]\nCurrentLanguage=en_EN\nIsShowPrintoutWindow=true\n")

    paper_window = printout.SingleStartRaceOnThePaper.paper_window
    paper_rows = printout.SingleStartRaceOnThePaper.paper_rows

    def test_the_header_is_printed_at_start_and_not_after_an_unclean_end(self):
        op = self.operator
        started = len(self.app.log_text())
        self.start_on_the_athletes_page()
        self.assertIn(PRINTED, self.app.log_text()[started:])
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        self.open_timing_screen("Right", "Right", "Right")
        rows, size = self.paper_rows()
        picture = SCREENSHOT_DIR / "start-header.png"
        write_png(picture, size, rows)
        print(f"\nPicture of the paper with the start header: {picture}")
        self.assertGreater(printout.ink(rows), 0, "the paper shows the header")

        # Killed with its race open: the next run recovers the race.
        self.app.kill()
        del self.app.env["QIVPRO_TEST_CREATE_RACE"]
        mark = len(self.app.log_text())
        self.assertIsNotNone(self.app.start_until_logged("Race recovered:", timeout=60), self.app.log_text())
        time.sleep(SETTLED)
        self.assertNotIn(PRINTED, self.app.log_text()[mark:])
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)


if __name__ == "__main__":
    unittest.main()
