"""The application shows its main window under a real X server: the test
takes pictures of the main window and of a settings page through the
program's screenshot aid and checks that they show something. The pictures
stay in the build folder, in screenshots/ beside src/, for a person to look
at."""

import os
import shutil
import subprocess
import unittest
import zlib
from pathlib import Path

from qivpro import BINARY, RunningApplication

SCREENSHOT_DIR = Path(BINARY).resolve().parent.parent / "screenshots" if BINARY else None
SAVED = "Screenshot saved:"


def read_png(path):
    """Width, height and rows of pixel tuples of an 8-bit, non-interlaced
    RGB or RGBA PNG file (what Qt writes)."""
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, color_type, interlace = header[8], header[9], header[12]
    assert depth == 8 and color_type in (2, 6) and interlace == 0, header
    channels = 4 if color_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


class Xvfb:
    """A private X server on a free display."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


@unittest.skipUnless(BINARY and shutil.which("Xvfb"), "needs the application binary and Xvfb")
class Screenshots(unittest.TestCase):
    def setUp(self):
        self.xvfb = Xvfb()
        self.addCleanup(self.xvfb.stop)
        # Other end-to-end tests leave their pictures in the same folder.
        for name in ("main-window.png", "settings-page.png"):
            (SCREENSHOT_DIR / name).unlink(missing_ok=True)
        self.app = RunningApplication(display=self.xvfb.display)
        self.app.env["QIVPRO_SCREENSHOT_DIR"] = str(SCREENSHOT_DIR)
        self.app.env["QT_QUICK_BACKEND"] = "software"
        self.addCleanup(self.app.cleanup)
        self.app.start()

    def assert_shows_something(self, path, expected_size):
        width, height, rows = read_png(path)
        self.assertEqual((width, height), expected_size, path)
        colours = {pixel for row in rows[::4] for pixel in row[::4]}
        self.assertGreater(len(colours), 8, f"{path} is nearly blank: {len(colours)} colours")
        # Not one colour over most of the picture either.
        counts = {}
        for row in rows[::4]:
            for pixel in row[::4]:
                counts[pixel] = counts.get(pixel, 0) + 1
        self.assertLess(max(counts.values()) / sum(counts.values()), 0.95, path)
        return rows

    def test_main_window_and_settings_page_are_drawn(self):
        main_window = SCREENSHOT_DIR / "main-window.png"
        settings_page = SCREENSHOT_DIR / "settings-page.png"
        self.assertTrue(self.app.wait_for_log(f"{SAVED} {settings_page}", timeout=60), self.app.log_text())
        self.assertIn(f"{SAVED} {main_window}", self.app.log_text())

        # The emulated device: its picture around the 800 by 480 screen and
        # the event bar below.
        main_rows = self.assert_shows_something(main_window, (1222, 800))
        settings_rows = self.assert_shows_something(settings_page, (1222, 800))
        # The screen area changed when the settings page opened.
        screen = lambda rows: [row[211:1011:8] for row in rows[90:545:8]]
        self.assertNotEqual(screen(main_rows), screen(settings_rows))
        self.assertIsNone(self.app.process.poll(), "the application ended on its own")


if __name__ == "__main__":
    unittest.main()
