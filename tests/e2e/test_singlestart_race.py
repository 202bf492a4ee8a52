"""An operator times a single-start race of five athletes on the real program
under an X server of its own: the athletes are typed on the athletes page,
the timing screen is opened from the race's menu, five start impulses and
then five finish impulses come from the START and STOP keys of the device's
event bar, clicked with the mouse at real intervals, and each finish is
confirmed with Return as on the device. The race file is read back with
sqlite3: the starts and finishes of bibs 1 to 5, net times equal to the
gaps between the impulses at the race's precision, and the real-time
ranking in the order of those times. The picture of the timing screen with
the last finish under review, its time and its rank, is taken from the X
server (the program's own pictures come only when a page is shown) and
stays in the build folder's screenshots/ as SingleStartRace.png."""

import ctypes
import ctypes.util
import re
import shutil
import signal
import sqlite3
import struct
import time
import unittest
import zlib
from pathlib import Path

import test_newrace
import test_racedata
import test_screenshots
from qivpro import BINARY
from test_screenshots import SCREENSHOT_DIR

PAGES = ["initialPage", "MainTimingMenu", "AthletesMenu", "prgSingleStartForm"]
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna"),
            ("4", "Neri", "Paolo"), ("5", "Gallo", "Sara")]
MAIN_QML = Path(__file__).resolve().parents[2] / "qml" / "main.qml"
EVENT_BUTTONS_PNG = MAIN_QML.parent / "resources" / "EventButtons.png"

TICKS_PER_SECOND = 50000
START_CHANNEL, STOP_CHANNEL = 0, 65535
START_BIT, STOP_BIT = 1, 4
# Annulled, skipped, skipped lap: an event with any of them does not count.
VOID_FLAGS = 32 | 32768 | 4194304

# Seconds after the first start impulse at which each athlete's start and
# finish impulses are given, bib 1 first: the net times of 12, 9, 14.5, 10.5
# and 16 s rank the athletes 2, 4, 1, 3, 5. The start worker keeps each start
# open for its edit window (6 s) before it takes the next impulse, so the
# starts are stored about 6 s apart; the finishes come late enough for that.
START_AT = [0.0, 4.0, 5.0, 16.0, 17.0]
FINISH_AT = [12.0, 13.0, 19.5, 26.5, 33.0]
# A run of 64 white pixels: the field of an open entry (the narrowest, the
# bib, is 72 wide).
OPEN_ENTRY_LINE = b"\xff" * 3 * 64
# How far a stored gap may be from the gap between the clicks: the click
# reaches the program through the X server and its event queue.
CLICK_LAG = 0.5


def qml_value(text, pattern, what):
    found = re.search(pattern, text, re.S)
    if not found:
        raise AssertionError(f"main.qml no longer gives {what}")
    return int(found.group(1))


def png_size(path):
    header = Path(path).read_bytes()[16:24]
    return int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big")


def event_bar_key_centre(name, window_width):
    """Where the event bar's touch area of that objectName lies in the main
    window: the bar lies below the device picture, across the window, and
    holds the EventButtons picture centred; each touch area is a column of
    that picture."""
    qml = MAIN_QML.read_text()
    picture_height = qml_value(qml, r"devicePictureHeight:\s*(\d+)", "the device picture's height")
    bar_height = qml_value(qml, r"eventBarHeight:\s*(\d+)", "the event bar's height")
    area_width = qml_value(qml, r"component EventArea: MouseArea \{.*?width:\s*(\d+)", "the touch areas' width")
    area_x = qml_value(qml, rf'objectName: "{name}"\s*x:\s*(\d+)', f"the place of {name}")
    buttons_width, _ = png_size(EVENT_BUTTONS_PNG)
    x = (window_width - buttons_width) // 2 + area_x + area_width // 2
    y = picture_height + bar_height // 2
    return x, y


def rounded(ticks, unit, threshold, iaaf_rule):
    """The race's rounding of a net time: truncated to the unit, then up by
    one unit for any remainder under the rounding-up rule, else for one of
    at least the threshold (0: never)."""
    remainder = ticks % unit
    ticks -= remainder
    if (iaaf_rule and remainder > 0) or (not iaaf_rule and threshold and remainder >= threshold):
        ticks += unit
    return ticks


class XImage(ctypes.Structure):
    """The head of libX11's XImage, up to the colour masks."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def window_rows(display, window, size):
    """What the X server shows of a window: its rows as RGB bytes."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    assert connection, f"cannot open the X display {display}"
    try:
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = xlib.XGetImage(connection, int(window), 0, 0, size[0], size[1], all_planes, z_pixmap).contents
        assert image.bits_per_pixel == 32, image.bits_per_pixel
        raw = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    finally:
        xlib.XCloseDisplay(connection)
    rows = []
    for y in range(size[1]):
        pixels = raw[y * image.bytes_per_line:y * image.bytes_per_line + 4 * size[0]]
        rgb = bytearray(3 * size[0])
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
        rows.append(bytes(rgb))
    return rows


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size[0], size[1], 8, 2, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows))
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def shows_open_entry(rows):
    """Whether a field of the screen holds an open keypad entry: the field
    is then white, and no text draws a white line that long."""
    return any(OPEN_ENTRY_LINE in row for row in rows)


class RaceFile:
    """The race file as sqlite3 reads it while the program writes it."""

    def __init__(self, path):
        self.path = path

    def rows(self, sql, *args):
        with sqlite3.connect(self.path, timeout=10) as db:
            return db.execute(sql, args).fetchall()

    def setting(self, name):
        values = self.rows("SELECT DataValue FROM Settings WHERE ParameterName = ?", name)
        return values[-1][0] if values else None

    def passages(self, channel):
        """(bib, run, flag, ticks) of the events of a logical channel that
        count, in the order of their times."""
        return [row for row in self.rows("SELECT BibNumber, Run, Flag, Ticks FROM Events WHERE LogicalChannel = ? "
                                         "ORDER BY Ticks", channel)
                if not row[2] & VOID_FLAGS]

    def real_time_ranking(self):
        """(bib, run, net time, ranking flag) of the finishes of the
        real-time ranking set (the race's own key), best first."""
        [(race_key,)] = self.rows("SELECT idRace FROM Races")
        return self.rows("SELECT BibNumber, Run, NetTime, RankingFlag FROM Rankings "
                         "WHERE idRankingSet = ? AND LogicalChannel = ? ORDER BY RankingFlag, RankingNetTime",
                         race_key, STOP_CHANNEL)

    def wait_for(self, what, expected_length, timeout=20):
        deadline = time.monotonic() + timeout
        while len(what()) < expected_length and time.monotonic() < deadline:
            time.sleep(0.05)
        return what()


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class TimingScreenCase(unittest.TestCase):
    """A new single-start race on the real program under an X server of its
    own, timed from the event bar: the steps the race tests share."""

    def setUp(self):
        test_newrace.NewRaceOnTheScreen.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SI_AS"

    athletes = test_racedata.RaceDataOnTheScreen.athletes
    wait_athletes = test_racedata.RaceDataOnTheScreen.wait_athletes
    type_athletes = test_racedata.RaceDataOnTheScreen.type_athletes
    start_on_the_athletes_page = test_racedata.RaceDataOnTheScreen.start_on_the_athletes_page
    assert_shows_something = test_screenshots.Screenshots.assert_shows_something

    def open_timing_screen(self, *keys_to_timing):
        # The race's menu keeps the entry last chosen.
        op = self.operator
        op.press(*keys_to_timing, "Return")
        op.wait_page("prgSingleStartForm")

    def reopen_on_the_race_menu(self, race_file):
        """Starts the program again, after a quit, with the race of that file
        open, and opens the race's menu."""
        op = self.operator
        self.app.env.pop("QIVPRO_TEST_CREATE_RACE", None)
        self.app.env["QIVPRO_TEST_OPEN_RACE"] = str(race_file)
        # What the new run logs, from its start on.
        op.mark = len(self.app.log_text())
        self.app.start()
        op.wait_log("Race opened:", timeout=60)
        op.wait_page("initialPage")
        op.focus_window()
        op.press("Menu")
        op.wait_page("MainTimingMenu")

    def type_athletes_from_the_race_menu(self, race, athletes):
        """From the first page: the race's menu, its first entry the
        athletes page with the athletes typed, and back to the menu."""
        op = self.operator
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Return")
        op.wait_page("AthletesMenu")
        self.type_athletes(race.path, athletes)
        op.press("Escape")
        op.wait_page("MainTimingMenu")

    def open_race_with(self, athletes):
        """Types the athletes on the athletes page of the new race and opens
        the timing screen, the last entry of the race's menu, with its three
        workers running; the race file."""
        op = self.operator
        race = RaceFile(self.start_on_the_athletes_page())
        self.type_athletes(race.path, athletes)
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        self.open_timing_screen("Right", "Right", "Right")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))
        return race

    def main_window(self):
        """The X window of the program and its width and height."""
        op = self.operator
        window = op.xdotool("search", "--sync", "--onlyvisible", "--name", "^QivPro ").split()[0]
        geometry = re.search(r"Geometry: (\d+)x(\d+)", op.xdotool("getwindowgeometry", window))
        return window, (int(geometry.group(1)), int(geometry.group(2)))

    def click_event_key(self, name):
        """Clicks a key of the event bar; the moment of the click."""
        op = self.operator
        window, (width, _) = self.main_window()
        x, y = event_bar_key_centre(name, width)
        op.xdotool("mousemove", "--window", window, str(x), str(y))
        before = time.monotonic()
        op.xdotool("click", "1")
        return (before + time.monotonic()) / 2

    def click_plan(self, plan, before_click, after_click):
        """Clicks the event bar's keys of the plan, (seconds after the first
        click, key) pairs, in the order of their seconds. Before waiting for
        its moment, and again after the click, each click is told to the
        callbacks with its key and how many clicks of that key came before
        it. The moments of the clicks, by key."""
        clicked = {key: [] for _, key in plan}
        first = time.monotonic()
        for planned, key in sorted(plan):
            before_click(key, len(clicked[key]))
            self.wait_until(first + planned)
            clicked[key].append(self.click_event_key(key))
            after_click(key, len(clicked[key]) - 1)
        return clicked

    def wait_for_screen(self, condition, timeout=10):
        """Waits until what the window shows meets the condition; its rows."""
        window, size = self.main_window()
        deadline = time.monotonic() + timeout
        while True:
            rows = window_rows(self.xvfb.display, window, size)
            if condition(rows) or time.monotonic() > deadline:
                return rows
            time.sleep(0.05)

    def keep_screen(self, name, rows):
        """Keeps what the window showed as a picture of that name."""
        picture = SCREENSHOT_DIR / name
        _, size = self.main_window()
        write_png(picture, size, rows)
        self.assert_shows_something(picture, size)

    def confirm_finish(self, race, athlete, picture=None):
        """Waits for the athlete's finish in the race file and for its review
        on the screen, then confirms it with Return as the operator does.
        The review shows the finish's time and rank: a picture asked for is
        taken then, since the confirmation clears the finish area."""
        finishes = race.wait_for(lambda: race.passages(STOP_CHANNEL), athlete)
        self.assertEqual(len(finishes), athlete, finishes)
        rows = self.wait_for_screen(shows_open_entry)
        self.assertTrue(shows_open_entry(rows), f"no review of finish {athlete} on the screen")
        if picture:
            self.keep_screen(picture, rows)
        self.operator.press("Return")
        rows = self.wait_for_screen(lambda shown: not shows_open_entry(shown))
        self.assertFalse(shows_open_entry(rows), f"the review of finish {athlete} stays open after Return")

    def wait_until(self, moment):
        time.sleep(max(0.0, moment - time.monotonic()))

    def assert_click_gaps(self, stored, clicked, first_ticks, first_click):
        """The stored times, in order, lie as far from the first start as
        their clicks from the first start click."""
        self.assertEqual(len(stored), len(clicked), stored)
        for (_, _, _, ticks), moment in zip(stored, clicked):
            self.assertAlmostEqual((ticks - first_ticks) / TICKS_PER_SECOND, moment - first_click, delta=CLICK_LAG)

    def net_times(self, race, starts, finishes):
        """Each athlete's net time, the gap between his start and finish at
        the race's precision and rounding, by bib."""
        unit = int(race.setting("TimeRounding1"))
        threshold = int(race.setting("TimeRounding2"))
        iaaf_rule = race.setting("IsIaafRule") == "1"
        self.assertEqual(unit, 500)  # hundredths: the race's precision 2
        return {bib: rounded(stop - start, unit, threshold, iaaf_rule)
                for (bib, _, _, start), (_, _, _, stop) in zip(starts, finishes)}

    def assert_real_time_ranking(self, race, net):
        """The real-time ranking: every athlete in run 1 with his net time,
        the best first."""
        ranking = race.wait_for(race.real_time_ranking, len(net))
        self.assertEqual([(bib, run, time_, flag) for bib, run, time_, flag in ranking],
                         [(bib, 1, net[bib], 0) for bib in sorted(net, key=net.get)])

    def quit(self):
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)

    def time_the_plan(self, race, last_picture=None):
        """Starts and finishes the five athletes of the plan from the event
        bar, each finish once its athlete is at the finish, and confirms
        every finish; the picture asked for is taken of the last one under
        review. The moments of the clicks, by key."""

        def before_click(key, earlier):
            if key == "buttonSTO":
                athlete = earlier + 1
                self.assertGreaterEqual(len(race.wait_for(lambda: race.passages(START_CHANNEL), athlete)), athlete)

        def after_click(key, earlier):
            if key == "buttonSTO":
                athlete = earlier + 1
                self.confirm_finish(race, athlete, last_picture if athlete == len(START_AT) else None)

        plan = [(at, "buttonSTA") for at in START_AT] + [(at, "buttonSTO") for at in FINISH_AT]
        return self.click_plan(plan, before_click, after_click)


class SingleStartRaceOnTheScreen(TimingScreenCase):
    def test_five_athletes_started_and_finished_from_the_event_bar_are_stored_and_ranked(self):
        race = self.open_race_with(ATHLETES)
        clicked = self.time_the_plan(race, "SingleStartRace.png")

        starts = race.wait_for(lambda: race.passages(START_CHANNEL), len(ATHLETES))
        finishes = race.passages(STOP_CHANNEL)
        # Nothing else was stored: no impulse skipped or left without a bib.
        self.assertEqual(race.rows("SELECT COUNT(*) FROM Events"), [(2 * len(ATHLETES),)])
        bibs = [(int(bib), 1) for bib, _, _ in ATHLETES]
        self.assertEqual([(bib, run) for bib, run, _, _ in starts], bibs)
        self.assertEqual([(bib, run) for bib, run, _, _ in finishes], bibs)
        self.assertTrue(all(flag & START_BIT for _, _, flag, _ in starts), starts)
        self.assertTrue(all(flag & STOP_BIT for _, _, flag, _ in finishes), finishes)

        # The stored gaps are those between the clicks; each net time is its
        # athlete's gap at the race's precision and rounding.
        for kind, rows in (("buttonSTA", starts), ("buttonSTO", finishes)):
            self.assert_click_gaps(rows, clicked[kind], starts[0][3], clicked["buttonSTA"][0])

        # The real-time ranking: every athlete with his net time, the best
        # first (with the plan's gaps: 2, 4, 1, 3, 5).
        self.assert_real_time_ranking(race, self.net_times(race, starts, finishes))
        self.quit()


if __name__ == "__main__":
    unittest.main()
