"""An operator times a single-start race of three athletes on the real
program under an X server of its own, with the printer's paper window on the
screen as the settings ask. Each athlete starts and finishes from the event
bar and each finish is confirmed with Return, as on the device. The paper
window receives the event line of every start and finish and the result
block of every finish, and shows more paper after each of them. Its picture
after the last finish stays in the build folder's screenshots/ as
SingleStartPrintout.png; its path is printed."""

import re
import time
import unittest

from test_screenshots import SCREENSHOT_DIR
from test_singlestart_race import START_CHANNEL, STOP_CHANNEL, RaceFile, TimingScreenCase, window_rows, write_png

ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna")]
# Seconds each athlete runs.
RUNS = [3.0, 4.0, 3.5]
# What the paper needs to show a newly printed line, and how long it stays
# unchanged once a line and the block after it are printed.
PAPER_LAG = 5.0
PAPER_QUIET = 1.0


def ink(rows):
    """The number of pixels that are not white: how much the paper holds."""
    return sum(1 for row in rows for pixel in range(0, len(row), 3) if row[pixel:pixel + 3] != b"\xff\xff\xff")


class SingleStartRaceOnThePaper(TimingScreenCase):
    def setUp(self):
        super().setUp()
        self.app.settings_file.write_text("[General]\nCurrentLanguage=en_EN\nIsShowPrintoutWindow=true\n")

    def paper_window(self):
        """The paper window's X window and its size."""
        op = self.operator
        found = op.xdotool("search", "--sync", "--onlyvisible", "--name", "^Printout$").split()
        self.assertTrue(found, "the paper window is on the screen")
        window = found[0]
        geometry = re.search(r"Geometry: (\d+)x(\d+)", op.xdotool("getwindowgeometry", window))
        return window, (int(geometry.group(1)), int(geometry.group(2)))

    def paper_rows(self):
        window, size = self.paper_window()
        return window_rows(self.xvfb.display, window, size), size

    def wait_for_more_paper(self, before):
        """Waits until the paper shows more than it did and then stays
        unchanged for a moment; its ink."""
        deadline = time.monotonic() + PAPER_LAG
        now, changed = before, time.monotonic()
        while time.monotonic() < deadline:
            shown = ink(self.paper_rows()[0])
            if shown != now:
                now, changed = shown, time.monotonic()
            elif now != before and time.monotonic() - changed >= PAPER_QUIET:
                break
            time.sleep(0.1)
        return now

    def time_athlete(self, race, athlete):
        """Starts the athlete from the event bar, lets him run, finishes him
        and confirms the finish; the paper grows at the start and again at
        the finish."""
        before = ink(self.paper_rows()[0])
        self.click_event_key("buttonSTA")
        starts = race.wait_for(lambda: race.passages(START_CHANNEL), athlete)
        self.assertEqual(len(starts), athlete, starts)
        after_start = self.wait_for_more_paper(before)
        self.assertNotEqual(after_start, before, f"the start of athlete {athlete} is on the paper")
        time.sleep(RUNS[athlete - 1])
        self.click_event_key("buttonSTO")
        self.confirm_finish(race, athlete)
        finishes = race.wait_for(lambda: race.passages(STOP_CHANNEL), athlete)
        self.assertEqual(len(finishes), athlete, finishes)
        after_finish = self.wait_for_more_paper(after_start)
        self.assertNotEqual(after_finish, after_start, f"the finish of athlete {athlete} is on the paper")

    def test_three_athletes_started_and_finished_print_their_lines_on_the_paper(self):
        race = self.open_race_with(ATHLETES)
        self.assertIsInstance(race, RaceFile)
        for athlete in range(1, len(ATHLETES) + 1):
            self.time_athlete(race, athlete)
        rows, size = self.paper_rows()
        picture = SCREENSHOT_DIR / "SingleStartPrintout.png"
        write_png(picture, size, rows)
        self.assert_shows_something(picture, size)
        print(f"\nPicture of the paper after the last finish: {picture}")
        self.quit()


if __name__ == "__main__":
    unittest.main()
