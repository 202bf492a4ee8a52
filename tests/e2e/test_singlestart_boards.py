"""An operator times a single-start race of three athletes on the real
program under an X server of its own while three text boards listen on the
board server: "Running Time" on board line A, "Num Time" on line B and
"Rank Num Time" on line C, the board list written into the race file with
sqlite3 together with short stop and lap pauses. The athletes are typed on
the athletes page in a first run; the second run opens the race with its
boards, and each athlete starts and finishes from the event bar before the
next one starts, each finish confirmed with Return as on the device.

A TCP client on 127.0.0.1 splits what the boards receive into frames and
checks every check byte. While an athlete runs, the running time on each line
grows at the race's refresh interval; once his finish is on the boards, the
lines carry exactly the frames built here from the frame rules and from the
net time, bib and rank read back from the race file, at the race's precision.
No other board line receives anything. The picture of the board emulator's
window, which comes with the timing screen when the settings ask for it,
after the last finish stays in the build folder's screenshots/ as
SingleStartBoards.png; its path is printed.

A second run shows the race on a pixel board: the Zintel variant of the
"Graphic Time" page on board line 0 and the graphic emulator two modules
wide. The client reads the running times and the final time drawn across
the band, and the picture of the emulator window taken while the board holds
the finish (SingleStartZintelBoard.png) shows the final time's characters
lit and nothing else."""

import re
import socket
import sqlite3
import threading
import time
import unittest
import uuid

from test_displayboard import LISTENING, free_port
from test_screenshots import SCREENSHOT_DIR, read_png
from test_singlestart_race import CLICK_LAG, START_CHANNEL, RaceFile, TimingScreenCase, window_rows, write_png

ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca"), ("3", "Verdi", "Anna")]
# Seconds each athlete runs, bib 1 first: the ranks after each finish are
# 1, 2 and 2 (the third passes the second).
RUNS = [4.0, 5.0, 4.5]
TICKS_PER_SECOND = 50000

# The pages of the board lines, as the race's board list keeps them.
RUNNING_TIME, RANK_NUM_TIME, NUM_TIME = 0, 2, 34
BOARD_PAGES = {0: RUNNING_TIME, 1: NUM_TIME, 2: RANK_NUM_TIME}
# The pauses, in seconds, for which the boards hold a finish or a lap.
STOP_PAUSE, LAP_PAUSE = 1, 1

ESC, ETX = 0x1B, 0x03
TEXT_LINE = ord("S")
# The boards' visualisation of times (the race's default: running), and the
# length of the time formatter's layout without its trailing blank.
QFMT_RUNNING = 8192
FULL_LAYOUT_LENGTH = 13
# How far a refresh may come off its interval on this machine, as a share of
# the interval.
REFRESH_SLACK = 0.5
# How much sooner than the stop pause a hold may end (the scheduler's tick),
# and how much later than the pause a finish may be blanked: the blanking is
# queued by the program's workers, which need not wait for the hold.
HOLD_SLACK = 0.1
CLEAR_DELAY = 1.5


def check_byte(frame_start):
    """The 7-bit sum of a frame's bytes up to and including its ETX."""
    return (sum(frame_start) + ETX) & 0x7F


def text_frame(line, column, text):
    """The text-line frame for a board line: ESC, its address letter, 'S',
    the column in two digits, the text, ETX and the check byte."""
    body = bytes([ESC, ord("A") + line, TEXT_LINE]) + f"{column:02d}".encode() + text.encode("latin-1")
    return body + bytes([ETX, check_byte(body)])


def split_frames(stream):
    """The frames of a stream, and the bytes after the last whole one.
    Raises when a frame does not start with ESC or its check byte is
    wrong."""
    frames, pos = [], 0
    while pos < len(stream):
        if stream[pos] != ESC:
            raise AssertionError(f"no frame starts at byte {pos}: {stream[pos:pos + 40]!r}")
        # The header (ESC, address, kind, two position digits) holds no ETX.
        end = stream.find(bytes([ETX]), pos + 5)
        if end < 0 or end + 1 >= len(stream):
            break
        frame = stream[pos:end + 2]
        if frame[-1] != check_byte(frame[:-2]):
            raise AssertionError(f"wrong check byte in {frame!r}: {frame[-1]:#04x}, "
                                 f"expected {check_byte(frame[:-2]):#04x}")
        frames.append(frame)
        pos = end + 2
    return frames, stream[pos:]


def running_form(ticks, format_word):
    """What the time formatter gives for a positive time under a running
    format word, from the column the word's leading part starts at: the
    full layout, its leading zeros and separators blanked up to the limit
    of the value's size, the trailing digits the word hides cut off."""
    hidden, leading = format_word & 31, (format_word >> 8) & 31
    seconds, fraction = divmod(ticks, TICKS_PER_SECOND)
    hours, rest = divmod(seconds, 3600)
    minutes, seconds = divmod(rest, 60)
    text = list(f"{hours % 24:02d}:{minutes:02d}:{seconds:02d}.{fraction // 5:04d} ")
    limit = 0 if hours >= 10 else 1 if hours else 3 if minutes >= 10 else 4 if minutes else 7
    for column, character in enumerate(text):
        if column < leading or (column < limit and character in "0:"):
            text[column] = " "
        else:
            break
    return "".join(text[:FULL_LAYOUT_LENGTH - hidden])[leading:]


def time_word(width, hidden):
    """The running format word of a time written one column into a field of
    `width` characters, with `hidden` of the four decimals left out."""
    return (0x0C00 + hidden - width * 256) | QFMT_RUNNING


def finished_time_frames(line, field, ticks):
    """A finished time in a text field (column, width) at the race's
    precision, hundredths: a blank in the field's first column and the time
    in the others."""
    column, width = field
    return [text_frame(line, column, " "), text_frame(line, column + 1, running_form(ticks, time_word(width, 2)))]


def running_time_frame(line, field, ticks, decimal):
    """A running time in a text field (column, width): one column into the
    field, without decimal or with one, and as many blanks after it as
    keep the field as wide as a time in hundredths."""
    column, width = field
    hidden = 3 if decimal else 4
    return text_frame(line, column + 1, running_form(ticks, time_word(width, hidden)) + " " * (hidden - 2))


class RunningTimePage:
    """Page 0, "Running Time": the time over the whole nine-character line."""
    name = "Running Time"
    time_field = (0, 9)
    width = 9

    def bib_frames(self, line, bib):
        """What the page writes beside the running time while it runs."""
        return []

    def finish_frames(self, line, bib, net, rank):
        return finished_time_frames(line, self.time_field, net)

    def clear_frames(self, line):
        return [text_frame(line, 0, " " * self.width)]


class NumTimePage(RunningTimePage):
    """Page 34, "Num Time": the bib in three places, then a six-character
    time at column 3 (hundredths)."""
    name = "Num Time"
    time_field = (3, 6)

    def bib_frames(self, line, bib):
        return [text_frame(line, 0, f"{bib:3d}" if bib <= 999 else "---")]

    def finish_frames(self, line, bib, net, rank):
        return self.bib_frames(line, bib) + finished_time_frames(line, self.time_field, net)


class RankNumTimePage(RunningTimePage):
    """Page 2, "Rank Num Time": eighteen characters, the rank and the bib in
    digits in the left half, the time in the right half."""
    name = "Rank Num Time"
    time_field = (9, 9)
    width = 18

    def bib_frames(self, line, bib):
        return [text_frame(line, 0, f"    {bib:4d} ")]

    def finish_frames(self, line, bib, net, rank):
        return finished_time_frames(line, self.time_field, net) + [text_frame(line, 0, f"{rank:<3d} {bib:4d} ")]


PAGES = {RUNNING_TIME: RunningTimePage(), NUM_TIME: NumTimePage(), RANK_NUM_TIME: RankNumTimePage()}


def clock_seconds(found):
    """The whole seconds of a time text's hours, minutes and seconds, the
    first three groups of its match (hours and minutes may be missing)."""
    seconds = 0
    for part in found.groups()[:3]:
        if part is not None:
            seconds = seconds * 60 + int(part)
    return seconds


def shown_ticks(text):
    """The running time a field's text shows, in ticks; None for no time."""
    found = re.fullmatch(r" *(?:(\d+):)?(?:(\d+):)?(\d+)\.(\d?) *", text)
    if not found:
        return None
    tenths = int(found.group(4) or 0)
    return clock_seconds(found) * TICKS_PER_SECOND + tenths * TICKS_PER_SECOND // 10


class Boards:
    """A board client on the server: every frame it receives with the
    moment it came, split and checked as the bytes arrive."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.socket.settimeout(0.2)
        self.lock = threading.Lock()
        self.frames = []
        self.fault = None
        self.open = True
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        pending = b""
        while self.open:
            try:
                data = self.socket.recv(65536)
            except socket.timeout:
                continue
            except OSError:
                break
            if not data:
                break
            now = time.monotonic()
            try:
                frames, pending = split_frames(pending + data)
            except AssertionError as fault:
                with self.lock:
                    self.fault = str(fault)
                return
            with self.lock:
                self.frames.extend((now, frame) for frame in frames)

    def close(self):
        self.open = False
        self.reader.join(timeout=5)
        self.socket.close()

    def since(self, moment):
        """The frames that came from that moment on; fails on a broken
        stream."""
        with self.lock:
            if self.fault:
                raise AssertionError(self.fault)
            return [(at, frame) for at, frame in self.frames if at >= moment]

    def wait_quiet(self, quiet, timeout=20):
        """Waits until no frame has come for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self.lock:
                last = self.frames[-1][0] if self.frames else 0.0
            if time.monotonic() - last >= quiet:
                return
            time.sleep(0.05)


def on_line(frames, line):
    return [(at, frame) for at, frame in frames if frame[1] == ord("A") + line]


def frame_text(frame):
    return frame[5:-2].decode("latin-1")


class BoardRaceFile(RaceFile):
    def race_key(self):
        [(race_key,)] = self.rows("SELECT idRace FROM Races")
        return race_key

    def write(self, sql, *args):
        with sqlite3.connect(self.path, timeout=10) as db:
            db.execute(sql, args)

    def set_setting(self, name, value):
        if self.setting(name) is None:
            self.write("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) VALUES (?, ?, ?, ?)",
                       str(uuid.uuid4()), self.race_key(), name, str(value))
        else:
            self.write("UPDATE Settings SET DataValue = ? WHERE idRace = ? AND ParameterName = ?", str(value),
                       self.race_key(), name)

    def set_boards(self, pages):
        """The race's board list: the page of each board line."""
        self.write("DELETE FROM Displayboards")
        for line, page in pages.items():
            self.write("INSERT INTO Displayboards (idDisplayboard, idRace, RowIndex, DisplayboardIndex) "
                       "VALUES (?, ?, ?, ?)", str(uuid.uuid4()), self.race_key(), line, page)

    def shows_running_decimal(self):
        """Whether running times show a decimal: with the setting, and at a
        serial speed other than 1200."""
        decimal = self.setting("DisplayboardIsRunningTimeWithDecimal") == "1"
        return decimal and int(self.setting("DisplayboardSerialSpeed") or 1200) != 1200

    def refresh_interval(self):
        """Seconds between two refreshes of a running time: a tenth when it
        shows a decimal, else one."""
        return 0.1 if self.shows_running_decimal() else 1.0

    def ranked_finishes(self):
        """(bib, net time) of the real-time ranking, best first."""
        return [(bib, net) for bib, _, net, _ in self.real_time_ranking()]


def line_name(line):
    return chr(ord("A") + line)


def frame_column(frame):
    return int(frame[3:5].decode())


class SingleStartRaceOnTheBoards(TimingScreenCase):
    def setUp(self):
        super().setUp()
        self.port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"DisplayboardServerAddress=127.0.0.1\nDisplayboardServerPort={self.port}\n"
            "IsShowDisplayboardEmulator=true\n")

    def race_with_boards(self):
        """A new race with the athletes typed in, closed, and its boards and
        pauses written into its file; the race file."""
        race = BoardRaceFile(self.start_on_the_athletes_page())
        self.type_athletes(race.path, ATHLETES)
        self.quit()
        race.set_boards(BOARD_PAGES)
        race.set_setting("DisplayboardStopPause", STOP_PAUSE)
        race.set_setting("DisplayboardLapPause", LAP_PAUSE)
        return race

    def open_with_boards(self, race):
        """Opens the race again with its boards, a board client connected,
        and the timing screen on show; the client."""
        op = self.operator
        del self.app.env["QIVPRO_TEST_CREATE_RACE"]
        self.app.env["QIVPRO_TEST_OPEN_RACE"] = str(race.path)
        op.mark = len(self.app.log_text())
        self.app.start()
        op.wait_log(LISTENING, timeout=60)
        boards = Boards(self.port)
        self.addCleanup(boards.close)
        op.wait_page("initialPage")
        op.focus_window()
        # The race's menu, its timing screen the fourth entry.
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        op.press("Right", "Right", "Right", "Return")
        op.wait_page("prgSingleStartForm")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))
        return boards

    def click_at(self, key):
        """Clicks a key of the event bar; the moment before the click."""
        before = time.monotonic()
        self.click_event_key(key)
        return before

    def running_times(self, line, frames, bib, decimal):
        """The running times a line received, (moment, ticks), each in the
        frame of its field; anything else it received is the bib its page
        shows beside the time."""
        page = PAGES[BOARD_PAGES[line]]
        shown = []
        for at, frame in frames:
            ticks = shown_ticks(frame_text(frame))
            if frame_column(frame) == page.time_field[0] + 1 and ticks is not None:
                self.assertEqual(frame, running_time_frame(line, page.time_field, ticks, decimal))
                shown.append((at, ticks))
            else:
                self.assertIn(frame, page.bib_frames(line, bib), "neither a running time nor the bib")
        return shown

    def assert_running_time_grows(self, line, frames, bib, started, finished, race):
        """While the athlete runs, a new running time comes every refresh
        interval, each a refresh interval past the one before and as far
        past the start as the clock."""
        interval = race.refresh_interval()
        # The start may blank the line once more before its running time.
        clear = PAGES[BOARD_PAGES[line]].clear_frames(line)
        while frames and frames[0][1] in clear:
            frames = frames[1:]
        shown = self.running_times(line, frames, bib, race.shows_running_decimal())
        self.assertGreaterEqual(len(shown), int((finished - started) / interval) - 1, shown)
        for (at, ticks), (next_at, next_ticks) in zip(shown, shown[1:]):
            self.assertAlmostEqual(next_at - at, interval, delta=interval * REFRESH_SLACK, msg=shown)
            self.assertGreater(next_ticks, ticks, shown)
            self.assertLessEqual((next_ticks - ticks) / TICKS_PER_SECOND, 2 * interval, shown)
        for at, ticks in shown:
            self.assertAlmostEqual(ticks / TICKS_PER_SECOND, at - started, delta=interval + CLICK_LAG, msg=shown)

    def assert_finish_shown(self, line, frames, bib, net, rank, decimal):
        """From the finish click on, the line receives the athlete's finish
        (a last running time may still come first; the ranking may have it
        drawn once more), then, after the stop pause, its blanks."""
        page = PAGES[BOARD_PAGES[line]]
        finish, clear = page.finish_frames(line, bib, net, rank), page.clear_frames(line)
        last_running = 0
        while last_running < len(frames) and frames[last_running][1] not in finish:
            last_running += 1
        self.running_times(line, frames[:last_running], bib, decimal)
        received = frames[last_running:]
        # The boards draw the shown finish again once the ranking has taken
        # it in: the same frames, before the blanks.
        shown = [frame for _, frame in received]
        repeats = max(1, (len(shown) - len(clear)) // len(finish))
        self.assertEqual(shown, finish * repeats + clear)
        self.assertLessEqual(repeats, 2, "the finish is drawn again once at most")
        held = received[len(finish) * repeats][0] - received[len(finish) - 1][0]
        self.assertGreaterEqual(held, STOP_PAUSE - HOLD_SLACK, "the finish is held for the stop pause")
        self.assertLessEqual(held, STOP_PAUSE + CLEAR_DELAY, "the finish stays after the stop pause")

    def time_athlete(self, race, boards, athlete, picture=None):
        """Starts the athlete from the event bar, lets him run, finishes him
        and confirms the finish, and waits for the boards to be blanked after
        the stop pause. Checks what the board lines received. A picture
        asked for is taken of the board emulator while it holds the finish."""
        bib = int(ATHLETES[athlete - 1][0])
        started = self.click_at("buttonSTA")
        starts = race.wait_for(lambda: race.passages(START_CHANNEL), athlete)
        self.assertEqual(len(starts), athlete, starts)
        self.wait_until(started + RUNS[athlete - 1])
        finished = self.click_at("buttonSTO")
        running = [(at, frame) for at, frame in boards.since(started) if at < finished]
        for line in BOARD_PAGES:
            with self.subTest(athlete=bib, line=line_name(line), page=PAGES[BOARD_PAGES[line]].name, running=True):
                self.assert_running_time_grows(line, on_line(running, line), bib, started, finished, race)

        if picture:
            self.wait_for_finish_frames(boards, finished)
            # The emulator window draws what the boards received a moment later.
            time.sleep(0.2)
            self.pictures.append(self.keep_boards_picture(picture))
        self.confirm_finish(race, athlete)
        ranking = race.wait_for(race.ranked_finishes, athlete)
        [(rank, net)] = [(index + 1, net) for index, (ranked, net) in enumerate(ranking) if ranked == bib]
        after = self.wait_for_clears(boards, finished)
        for line in BOARD_PAGES:
            with self.subTest(athlete=bib, line=line_name(line), page=PAGES[BOARD_PAGES[line]].name, finish=True):
                self.assert_finish_shown(line, on_line(after, line), bib, net, rank, race.shows_running_decimal())

    def wait_for_finish_frames(self, boards, finished):
        """Waits until every line has received something since the finish
        click, its finish, for at most the stop pause."""
        deadline = finished + STOP_PAUSE
        while time.monotonic() < deadline:
            if all(on_line(boards.since(finished), line) for line in BOARD_PAGES):
                return
            time.sleep(0.02)

    def wait_for_clears(self, boards, finished):
        """Waits until every line has been blanked after the finish, or for
        as long as that may take; what the lines received from the finish
        click on."""
        clears = [frame for line, page in BOARD_PAGES.items() for frame in PAGES[page].clear_frames(line)]
        deadline = finished + STOP_PAUSE + CLEAR_DELAY + 1.0
        while time.monotonic() < deadline:
            received = [frame for _, frame in boards.since(finished)]
            if all(frame in received for frame in clears):
                break
            time.sleep(0.05)
        boards.wait_quiet(0.3)
        return boards.since(finished)

    def keep_boards_picture(self, name, varied=True):
        """The picture of the board emulator's window, which the timing
        screen brought with it; the picture's path. A picture of the text
        boards is varied; the pixel board's has few colours."""
        op = self.operator
        emulator = op.xdotool("search", "--onlyvisible", "--name", "^Displayboard emulator").split()
        self.assertTrue(emulator, "the board emulator's window is on the screen")
        window = emulator[0]
        geometry = re.search(r"Geometry: (\d+)x(\d+)", op.xdotool("getwindowgeometry", window))
        size = (int(geometry.group(1)), int(geometry.group(2)))
        picture = SCREENSHOT_DIR / name
        write_png(picture, size, window_rows(self.xvfb.display, window, size))
        if varied:
            self.assert_shows_something(picture, size)
        return picture

    def test_three_athletes_started_and_finished_one_after_another_on_three_text_boards(self):
        race = self.race_with_boards()
        self.assertEqual(race.setting("TimePrecision"), "2", "the frames are built for hundredths")
        self.assertEqual(race.setting("DisplayboardVisualizationMode"), str(QFMT_RUNNING),
                         "the frames are built for the running visualisation")
        boards = self.open_with_boards(race)
        opened = time.monotonic()
        self.pictures = []
        for athlete in range(1, len(ATHLETES) + 1):
            last = athlete == len(ATHLETES)
            self.time_athlete(race, boards, athlete, "SingleStartBoards.png" if last else None)
        print(f"\nPicture of the boards holding the last finish: {self.pictures[0]}")

        # Text lines only, and only to the lines of the board list.
        received = boards.since(opened)
        self.assertEqual({frame[2] for _, frame in received}, {TEXT_LINE})
        self.assertLessEqual({frame[1] - ord("A") for _, frame in received}, set(BOARD_PAGES), received)
        self.quit()


# The Zintel variant of the "Graphic Time" page, and how the graphic board
# frames carry a drawn text: ESC, '@', 'S', x and y (16 bits each, low byte
# first), the operation, the font, the text, ETX and the check byte.
ZINTEL_GRAPHIC_TIME = 8
GRAPHIC_ADDRESS, DRAW_TEXT = ord("@"), ord("S")
TIME_FONT = 4
# The graphic emulator: its type, two modules of 128 by 32 LEDs side by
# side (the band is 256 pixels wide on the Zintel board), at a zoom that
# fits the test's screen; an LED is lit red.
GRAPHIC_EMULATOR, EMULATOR_COLUMNS, EMULATOR_ZOOM = 1, 2, 0.95
EMULATOR_MARGIN, LED_PITCH = 10, 5
BOARD_BLANK = "\xff"


def graphic_text(frame):
    """(x, y, font, text) of a graphic draw frame; None for another frame."""
    if frame[1] != GRAPHIC_ADDRESS or frame[2] != DRAW_TEXT:
        return None
    x, y = frame[3] | frame[4] << 8, frame[5] | frame[6] << 8
    return x, y, frame[8], frame[9:-2].decode("latin-1")


def graphic_ticks(text):
    """The time a graphic time field shows, in ticks, with the number of
    its decimals; None for no time. The board's blank code stands for the
    separators it hides; a running time keeps its point and blanks its
    decimals."""
    found = re.fullmatch(r" *(?:(\d+):)?(?:(\d+):)?(\d+)(?:\.(\d*))? *", text.replace(BOARD_BLANK, " "))
    if not found:
        return None
    decimals = found.group(4) or ""
    fraction = int(decimals) * TICKS_PER_SECOND // 10 ** len(decimals) if decimals else 0
    return clock_seconds(found) * TICKS_PER_SECOND + fraction, len(decimals)


def lit_columns(rows, width):
    """The picture's columns of lit (red) LEDs, grouped into the runs of
    lit columns that unlit ones separate: a run per character drawn."""
    red = sorted({x for row in rows for x, (r, g, b) in enumerate(row[:width]) if r > 180 and g < 90 and b < 90})
    runs = []
    for x in red:
        # Neighbouring LEDs of a character lie one pitch apart; a column
        # of unlit LEDs leaves two.
        if runs and x - runs[-1][-1] <= LED_PITCH * EMULATOR_ZOOM:
            runs[-1].append(x)
        else:
            runs.append([x])
    return runs


class SingleStartRaceOnAZintelBoard(SingleStartRaceOnTheBoards):
    # The three text boards' run is its parent's alone.
    test_three_athletes_started_and_finished_one_after_another_on_three_text_boards = None

    def test_graphic_time_on_a_zintel_board_shows_running_and_final_time(self):
        race = BoardRaceFile(self.start_on_the_athletes_page())
        self.type_athletes(race.path, ATHLETES[:1])
        self.quit()
        race.set_boards({0: ZINTEL_GRAPHIC_TIME})
        race.set_setting("DisplayboardStopPause", 3)
        race.set_setting("EmulatorDisplayboardType", GRAPHIC_EMULATOR)
        race.set_setting("EmulatorDisplayboardRows", 1)
        race.set_setting("EmulatorDisplayboardColumns", EMULATOR_COLUMNS)
        race.set_setting("EmulatorDisplayboardZoom", EMULATOR_ZOOM)
        boards = self.open_with_boards(race)

        started = self.click_at("buttonSTA")
        race.wait_for(lambda: race.passages(START_CHANNEL), 1)
        self.wait_until(started + RUNS[0])
        finished = self.click_at("buttonSTO")

        # The running time grows across the band of line 0, in pixels of
        # the Zintel board, as far past the start as the clock.
        running = []
        for at, frame in boards.since(started):
            drawn = graphic_text(frame)
            if at < finished and drawn and drawn[:3] == (0, 0, TIME_FONT) and graphic_ticks(drawn[3]):
                running.append((at, graphic_ticks(drawn[3])[0]))
        interval = race.refresh_interval()
        self.assertGreaterEqual(len(running), int(RUNS[0] / interval) - 1, running)
        for (_, ticks), (_, next_ticks) in zip(running, running[1:]):
            self.assertGreater(next_ticks, ticks, running)
        for at, ticks in running:
            self.assertAlmostEqual(ticks / TICKS_PER_SECOND, at - started, delta=interval + CLICK_LAG, msg=running)

        # The final time stands on the band while the board holds it.
        deadline = finished + STOP_PAUSE + CLEAR_DELAY
        final = None
        while final is None and time.monotonic() < deadline:
            shown = [graphic_text(frame) for _, frame in boards.since(finished)]
            decimal = [drawn for drawn in shown if drawn and graphic_ticks(drawn[3]) and graphic_ticks(drawn[3])[1] == 2]
            final = decimal[-1] if decimal else None
            time.sleep(0.05)
        self.assertIsNotNone(final, "a final time in hundredths reaches the board")
        time.sleep(0.3)
        picture = self.keep_boards_picture("SingleStartZintelBoard.png", varied=False)
        print(f"\nPicture of the Zintel board holding the finish: {picture}")

        self.confirm_finish(race, 1)
        [(bib, net)] = race.wait_for(race.ranked_finishes, 1)
        self.assertEqual(bib, 1)
        self.assertEqual(final[:3], (0, 0, TIME_FONT))
        self.assertEqual(graphic_ticks(final[3]), (net - net % (TICKS_PER_SECOND // 100), 2), final)

        # The emulator's picture: one run of lit LEDs per character of the
        # final time, within the band's two modules.
        width, height, rows = read_png(picture)
        characters = final[3].replace(BOARD_BLANK, " ").strip()
        runs = lit_columns(rows, width)
        self.assertEqual(len(runs), len(characters), f"{characters!r} in {[(r[0], r[-1]) for r in runs]}")
        self.assertLess(runs[-1][-1], EMULATOR_MARGIN + EMULATOR_COLUMNS * 128 * LED_PITCH * EMULATOR_ZOOM)
        self.quit()


if __name__ == "__main__":
    unittest.main()
