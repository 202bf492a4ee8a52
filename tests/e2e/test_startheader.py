"""The start header on the paper window: the real program prints it when it
starts, and not when it starts again after an unclean end, when the race the
killed run left open is recovered instead.

The picture of the paper with the header stays in the build folder's
screenshots/ as start-header.png."""

import signal
import time
import unittest

from test_newrace import NewRaceOnTheScreen
from test_screenshots import SCREENSHOT_DIR
from test_singlestart_printout import SingleStartRaceOnThePaper, ink
from test_singlestart_race import write_png

PRINTED = "Start header printed"
# How long the paper window may take to show what was printed.
PAPER_LAG = 10.0
# Long past the end of the start-up after the recovered race opened.
SETTLED = 5.0


class StartHeaderOnThePaper(NewRaceOnTheScreen):
    def setUp(self):
        super().setUp()
        self.app.settings_file.write_text("[General]\nCurrentLanguage=en_EN\nIsShowPrintoutWindow=true\n")

    paper_window = SingleStartRaceOnThePaper.paper_window
    paper_rows = SingleStartRaceOnThePaper.paper_rows

    def paper_with_ink(self):
        """The paper's rows once it shows something, and its size."""
        deadline = time.monotonic() + PAPER_LAG
        while True:
            rows, size = self.paper_rows()
            if ink(rows) > 0 or time.monotonic() > deadline:
                return rows, size
            time.sleep(0.2)

    def test_the_header_is_printed_at_start_and_not_after_an_unclean_end(self):
        self.start()
        self.operator.wait_log(PRINTED, timeout=30)
        rows, size = self.paper_with_ink()
        self.assertGreater(ink(rows), 0, "the start header is on the paper")
        picture = SCREENSHOT_DIR / "start-header.png"
        write_png(picture, size, rows)
        print(f"\nPicture of the paper with the start header: {picture}")
        self.quit()

        # A run killed with its race open leaves the race to recover.
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SI_AS"
        self.assertIsNotNone(self.app.start_until_logged("Race created:", timeout=60), self.app.log_text())
        self.app.kill()
        del self.app.env["QIVPRO_TEST_CREATE_RACE"]
        mark = len(self.app.log_text())
        self.assertIsNotNone(self.app.start_until_logged("Race recovered:", timeout=60), self.app.log_text())
        # The program has settled: its start-up is over.
        time.sleep(SETTLED)
        self.assertNotIn(PRINTED, self.app.log_text()[mark:])
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)


if __name__ == "__main__":
    unittest.main()
