"""An operator times a single-start race of five athletes from the event bar
on the real program under an X server of its own, as the race test does,
and then reads the rankings: after the last finish he leaves the timing
screen with Escape, comes back and leaves it with the Menu key, opens
"Rankings" from the race's menu and reads the five athletes in rank order
with their net times; back on the timing screen a sixth athlete is timed,
and the rankings page ranks him too. What the pages show is read from the
X server (the rows of the rankings drawn on the screen) and from the race
file (the rows of the rankings page's own ranking set, with sqlite3). The
pictures of the timing screen with its ranking and of the rankings page
stay in the build folder's screenshots/ as SingleStartRanking.png and
RankingsPage.png."""

import shutil
import time
import unittest
from pathlib import Path

import test_singlestart_race as race_test
from qivpro import BINARY
from test_singlestart_race import ATHLETES, START_CHANNEL, STOP_CHANNEL, TimingScreenCase, qml_value

SIXTH = ("6", "Ferri", "Marco")
PAGES = ["initialPage", "MainTimingMenu", "AthletesMenu", "prgSingleStartForm", "RankingsMenu"]
QML = Path(__file__).resolve().parents[2] / "qml"
# A pixel of the rankings' text: the rows are written in white, the titles
# and captions in colours.
TEXT_LEVEL = 215
# Seconds after the sixth start at which he finishes.
SIXTH_NET = 11.0


def screen_origin():
    """Where the device's 800 by 480 screen lies in the main window."""
    text = race_test.MAIN_QML.read_text()
    x = qml_value(text, r"screenX:\s*isEmulator \? (\d+)", "the screen's place")
    y = qml_value(text, r"screenY:\s*isEmulator \? (\d+)", "the screen's place")
    status_line = qml_value(text, r"toolBarHeight:\s*(\d+)", "the status line's height")
    return x, y + status_line


def text_lines(rows, left, top, right, bottom):
    """The lines of white text drawn in a region of the window: runs of
    pixel rows holding text, apart from each other."""
    lines, inside = 0, False
    for y in range(top, bottom):
        row = rows[y]
        has_text = any(min(row[3 * x:3 * x + 3]) >= TEXT_LEVEL for x in range(left, right))
        if has_text and not inside:
            lines += 1
        inside = has_text
    return lines


class TimingScreenRanking:
    """The region of the real-time ranking's rows on the timing screen."""

    def __init__(self):
        text = (QML / "prgs" / "PrgSingleStart" / "PrgSingleStart.qml").read_text()
        left, top = screen_origin()
        areas_x = qml_value(text, r'id: areasColumn.*?x:\s*(\d+)', "the areas' place")
        areas_width = qml_value(text, r"areasWidth:\s*(\d+)", "the areas' width")
        column_top = qml_value(text, r"columnTop:\s*(\d+)", "the columns' top")
        list_y = qml_value(text, r'id: realTimeRanking.*?y:\s*(\d+)', "the ranking's rows")
        self.region = (left + areas_x + areas_width + 10, top + column_top + list_y,
                       left + 800 - 50, top + 455 - 30)

    def lines(self, rows):
        return text_lines(rows, *self.region)


class RankingsPageRows:
    """The region of the rows on the rankings page."""

    def __init__(self):
        text = (QML / "menu" / "Ranking.qml").read_text()
        left, top = screen_origin()
        bar_y = qml_value(text, r'id: choiceBar.*?y:\s*(\d+)', "the choice bar's place")
        bar_height = qml_value(text, r'id: choiceBar.*?height:\s*(\d+)', "the choice bar's height")
        header_height = qml_value(text, r'id: header.*?height:\s*(\d+)', "the header's height")
        list_top = bar_y + bar_height + 4 + header_height
        self.region = (left + 50, top + list_top + 2, left + 750, top + 455 - 30)

    def lines(self, rows):
        return text_lines(rows, *self.region)


def page_ranking(race):
    """(bib, run, net time, ranking flag) of the finishes of the rankings
    page's ranking set (any set but the race's own), best first."""
    [(race_key,)] = race.rows("SELECT idRace FROM Races")
    return race.rows("SELECT BibNumber, Run, NetTime, RankingFlag FROM Rankings "
                     "WHERE idRankingSet <> ? AND LogicalChannel = ? ORDER BY RankingFlag, RankingNetTime",
                     race_key, STOP_CHANNEL)


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class RankingsOfASingleStartRace(TimingScreenCase):
    def setUp(self):
        super().setUp()
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)

    def wait_for_lines(self, region, count, timeout=20):
        rows = self.wait_for_screen(lambda shown: region.lines(shown) == count, timeout)
        self.assertEqual(region.lines(rows), count)
        return rows

    def open_rankings(self, race, expected):
        """Opens the rankings page from the race's menu, the entry right of
        Timing; waits for the ranking of the expected net times, in the race
        file and on the screen."""
        op = self.operator
        op.press("Right", "Return")
        op.wait_page("RankingsMenu")
        ranked = race.wait_for(lambda: page_ranking(race), len(expected))
        deadline = time.monotonic() + 20
        while ranked != expected and time.monotonic() < deadline:
            time.sleep(0.1)
            ranked = page_ranking(race)
        self.assertEqual(ranked, expected)
        return self.wait_for_lines(RankingsPageRows(), len(expected))

    def expected_ranking(self, race, net):
        return [(bib, 1, net[bib], 0) for bib in sorted(net, key=net.get)]

    def test_the_rankings_page_reads_the_athletes_in_rank_order_and_follows_a_new_finish(self):
        op = self.operator
        race = self.open_race_with(ATHLETES + [SIXTH])
        self.time_the_plan(race)
        starts = race.wait_for(lambda: race.passages(START_CHANNEL), len(ATHLETES))
        net = self.net_times(race, starts, race.passages(STOP_CHANNEL))

        # The timing screen shows the real-time ranking of the five.
        self.assert_real_time_ranking(race, net)
        self.keep_screen("SingleStartRanking.png", self.wait_for_lines(TimingScreenRanking(), len(ATHLETES)))

        # Nothing waits: Escape leaves; shown again, the Menu key leaves.
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        op.press("Return")
        op.wait_page("prgSingleStartForm")
        op.press("Menu")
        op.wait_page("MainTimingMenu")

        # The rankings page: the five in rank order with their net times.
        self.keep_screen("RankingsPage.png", self.open_rankings(race, self.expected_ranking(race, net)))

        # Back on the timing screen (the entry left of Rankings), a sixth
        # athlete starts and finishes.
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        op.press("Left", "Return")
        op.wait_page("prgSingleStartForm")
        self.click_event_key("buttonSTA")
        sixth_starts = race.wait_for(lambda: race.passages(START_CHANNEL), len(ATHLETES) + 1)
        self.assertEqual(sixth_starts[-1][0], int(SIXTH[0]))
        time.sleep(SIXTH_NET)
        self.click_event_key("buttonSTO")
        self.confirm_finish(race, len(ATHLETES) + 1)
        finishes = race.passages(STOP_CHANNEL)
        self.assertEqual(finishes[-1][0], int(SIXTH[0]))
        net = self.net_times(race, sixth_starts, finishes)

        # The rankings page ranks him with the five.
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        self.open_rankings(race, self.expected_ranking(race, net))
        self.quit()


if __name__ == "__main__":
    unittest.main()
