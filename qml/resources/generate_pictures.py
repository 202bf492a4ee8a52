#!/usr/bin/env python3
"""Draws the plain pictures of the user interface (icons, the device body,
the event buttons) as PNG files beside this script. Run it again after
changing a picture here; the PNG files are kept in the repository."""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def rgba(color, alpha=255):
    color = color.lstrip("#")
    return (int(color[0:2], 16), int(color[2:4], 16), int(color[4:6], 16), alpha)


class Picture:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(background) * width for _ in range(height)]

    def put(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            row = self.pixels[y]
            row[4 * x:4 * x + 4] = color

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            row = self.pixels[y]
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                row[4 * x:4 * x + 4] = color

    def frame(self, x0, y0, x1, y1, thickness, color):
        self.rect(x0, y0, x1, y0 + thickness, color)
        self.rect(x0, y1 - thickness, x1, y1, color)
        self.rect(x0, y0, x0 + thickness, y1, color)
        self.rect(x1 - thickness, y0, x1, y1, color)

    def disc(self, cx, cy, radius, color, inner=0.0):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= radius:
                    self.put(x, y, color)

    def polygon(self, points, color):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                if self._inside(x + 0.5, y + 0.5, points):
                    self.put(x, y, color)

    @staticmethod
    def _inside(x, y, points):
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside

    def line(self, x0, y0, x1, y1, thickness, color):
        length = math.hypot(x1 - x0, y1 - y0) or 1
        nx, ny = -(y1 - y0) / length * thickness / 2, (x1 - x0) / length * thickness / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def save(self, name):
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        (HERE / name).write_bytes(data)


WHITE = rgba("ffffff")
BLACK = rgba("000000")
YELLOW = rgba("eee230")
GREEN = rgba("2fda98")
RED = rgba("ff0a44")
ORANGE = rgba("ff8309")
MINT = rgba("0bf192")
GREY = rgba("949494")


def arrow(name, size, color, pointing_left):
    p = Picture(size, size)
    m = size / 2
    if pointing_left:
        p.polygon([(size * 0.2, m), (size * 0.55, size * 0.2), (size * 0.55, size * 0.8)], color)
        p.rect(size * 0.5, m - size * 0.1, size * 0.85, m + size * 0.1, color)
    else:
        p.polygon([(size * 0.8, m), (size * 0.45, size * 0.2), (size * 0.45, size * 0.8)], color)
        p.rect(size * 0.15, m - size * 0.1, size * 0.5, m + size * 0.1, color)
    p.save(name)


def corner_icon(name, color, shape):
    p = Picture(36, 36)
    p.disc(18, 18, 17, color, inner=14)
    if shape == "sync":
        p.line(18, 18, 18, 8, 3, color)
        p.line(18, 18, 26, 18, 3, color)
    elif shape == "test":
        p.rect(11, 11, 25, 25, color)
    else:
        p.disc(18, 18, 7, color)
    p.save(name)


def menu_icon(name, color, shape):
    p = Picture(64, 64)
    p.frame(4, 4, 60, 60, 3, color)
    if shape == "plus":
        p.rect(29, 16, 35, 48, color)
        p.rect(16, 29, 48, 35, color)
    elif shape == "list":
        for y in (18, 30, 42):
            p.rect(16, y, 48, y + 5, color)
    elif shape == "clock":
        p.disc(32, 32, 18, color, inner=15)
        p.line(32, 32, 32, 19, 3, color)
        p.line(32, 32, 42, 32, 3, color)
    elif shape == "bars":
        p.rect(16, 20, 48, 27, color)
        p.rect(16, 37, 48, 44, color)
    elif shape == "wave":
        for x in range(14, 50):
            y = 32 + 9 * math.sin((x - 14) / 36 * 2 * math.pi)
            p.rect(x, y - 2, x + 1, y + 2, color)
    elif shape == "dot":
        p.disc(32, 32, 12, color)
    elif shape == "person":
        p.disc(32, 22, 7, color)
        p.rect(22, 32, 42, 48, color)
    else:
        p.polygon([(32, 14), (50, 48), (14, 48)], color)
    p.save(name)


def status_icon(name, color, bars=0, kind="dot"):
    p = Picture(16, 16)
    if kind == "battery":
        p.frame(1, 4, 14, 12, 1, color)
        p.rect(14, 6, 16, 10, color)
        for i in range(bars):
            p.rect(3 + i * 2.2, 6, 4.6 + i * 2.2, 10, color)
    elif kind == "signal":
        for i in range(4):
            c = color if i < bars else rgba("6b6b6b")
            p.rect(1 + i * 4, 13 - 3 * (i + 1), 4 + i * 4, 14, c)
    elif kind == "ring":
        p.disc(8, 8, 7, color, inner=5)
        p.disc(8, 8, 2, color)
    elif kind == "cross":
        p.line(2, 2, 14, 14, 2.5, color)
        p.line(14, 2, 2, 14, 2.5, color)
    else:
        p.disc(8, 8, 6, color)
    p.save(name)


def device_body():
    p = Picture(1222, 700, rgba("2b2b2b"))
    p.frame(0, 0, 1222, 700, 6, rgba("4a4a4a"))
    p.rect(200, 50, 1022, 560, rgba("111111"))
    keys = [(0, 53, 100, 100), (0, 192, 100, 100), (0, 332, 100, 100),
            (1122, 53, 100, 100), (1122, 192, 100, 100), (1122, 332, 100, 100)]
    for x, y, w, h in keys:
        p.disc(x + w / 2, y + h / 2, 38, rgba("5a5a5a"))
    for x in (238, 400, 558, 720, 880):
        p.rect(x + 6, 598, x + 98, 688, rgba("5a5a5a"))
    p.disc(1166, 644, 36, rgba("7a6a1a"))
    p.save("Layout Qiv3.png")


def event_buttons():
    p = Picture(464, 80)
    colors = [rgba("007743"), rgba("eee230"), rgba("d12f2f"), rgba("2c7ef9")]
    for i, x in enumerate((1, 128, 256, 382)):
        p.disc(x + 40, 40, 36, colors[i])
    p.save("EventButtons.png")


# The lines of a show jumping course and the colour of their gates.
COURSE_LINES = {"STA": GREEN, "STO": RED, "AUX": rgba("3a8dde"), "LAP2": ORANGE}


def course_picture(lines):
    """A show jumping course through its timing lines, left to right: one
    gate per line in the line's colour, the path between them; a gate
    that ends a phase stands on a bar."""
    p = Picture(322, 282, WHITE)
    p.frame(0, 0, 322, 282, 2, GREY)
    step = 280 / (len(lines) - 1)
    xs = [21 + i * step for i in range(len(lines))]
    ys = [141 if i in (0, len(lines) - 1) else (101 if i % 2 else 181) for i in range(len(lines))]
    for i in range(len(lines) - 1):
        p.line(xs[i], ys[i], xs[i + 1], ys[i + 1], 3, BLACK)
    for i, line in enumerate(lines):
        x, y = xs[i], ys[i]
        p.rect(x - 4, y - 30, x + 4, y + 30, COURSE_LINES[line])
        p.disc(x, y - 34, 7, COURSE_LINES[line])
        if 0 < i < len(lines) - 1:
            p.rect(x - 12, y + 34, x + 12, y + 38, GREY)
    (HERE / "phases").mkdir(exist_ok=True)
    p.save("phases/" + "-".join(lines) + ".png")


def course_pictures():
    ends = ["STA", "STO"]
    phase1_ends = ["STA", "STO", "AUX"]
    phase2_starts = ["STA", "STO", "AUX", "LAP2"]
    for end in ends:
        course_picture(["STA", end])
        for phase1_end in phase1_ends:
            course_picture(["STA", phase1_end, end])
            for phase2_start in phase2_starts:
                course_picture(["STA", phase1_end, phase2_start, end])


def main():
    arrow("freccia_indietro.png", 46, YELLOW, True)
    arrow("freccia_indietro_sync.png", 46, RED, True)
    arrow("freccia_indietro_test.png", 46, ORANGE, True)
    arrow("freccia_indietro_settings.png", 46, MINT, True)
    arrow("freccia_next.png", 32, rgba("363636"), False)
    arrow("freccia_menu_red.png", 30, RED, False)
    arrow("freccia_menu_or.png", 30, ORANGE, False)
    arrow("freccia_menu_gr.png", 30, MINT, False)
    arrow("freccia_menu_yl.png", 30, YELLOW, False)
    corner_icon("sync.png", WHITE, "sync")
    corner_icon("syncCOL.png", RED, "sync")
    corner_icon("test.png", WHITE, "test")
    corner_icon("testCOL.png", ORANGE, "test")
    corner_icon("settings.png", WHITE, "settings")
    corner_icon("settingsCOL.png", MINT, "settings")

    for name, shape in [("nuova_gara.png", "plus"), ("richiama_gara.png", "list"),
                        ("p_singole.png", "person"), ("p_gruppi.png", "bars"),
                        ("cronometro.png", "clock"), ("parallelo.png", "bars"),
                        ("equitazione.png", "triangle"), ("nuoto.png", "wave"),
                        ("pc_online.png", "list"), ("autostoriche.png", "dot"),
                        ("inseguimento.png", "triangle")]:
        menu_icon(name, YELLOW, shape)
    for name, shape in [("fasi_equi.png", "bars"), ("penalita_equi.png", "triangle"),
                        ("settings_equi.png", "dot")]:
        menu_icon(name, MINT, shape)
    course_pictures()
    Picture(64, 64).save("empty.png")

    small = Picture(32, 32)
    small.line(6, 17, 13, 24, 4, GREEN)
    small.line(13, 24, 26, 8, 4, GREEN)
    small.save("confirm.png")
    small.save("confirm_gr2.png")
    faded = Picture(32, 32)
    faded.line(6, 17, 13, 24, 4, rgba("1e533f"))
    faded.line(13, 24, 26, 8, 4, rgba("1e533f"))
    faded.save("confirm_gr2_tr.png")
    cancel = Picture(32, 32)
    cancel.line(7, 7, 25, 25, 4, rgba("d12f2f"))
    cancel.line(25, 7, 7, 25, 4, rgba("d12f2f"))
    cancel.save("cancel.png")
    edit = Picture(32, 32)
    edit.line(8, 24, 24, 8, 5, rgba("363636"))
    edit.save("edit.png")
    garbage = Picture(32, 32)
    garbage.rect(9, 10, 23, 27, rgba("363636"))
    garbage.rect(7, 6, 25, 9, rgba("363636"))
    garbage.save("garbage_nero.png")
    gps = Picture(32, 32)
    gps.disc(16, 16, 12, rgba("363636"), inner=9)
    gps.disc(16, 16, 4, rgba("363636"))
    gps.save("gps_nero.png")
    info = Picture(24, 24)
    info.disc(12, 12, 11, WHITE, inner=9)
    info.rect(11, 10, 13, 18, WHITE)
    info.rect(11, 6, 13, 8, WHITE)
    info.save("info_icon.png")
    alt = Picture(40, 25)
    alt.frame(2, 2, 38, 23, 2, BLACK)
    alt.save("alt.png")
    select = Picture(16, 16)
    select.polygon([(3, 6), (13, 6), (8, 12)], BLACK)
    select.save("select_arrows_black.png")

    for level in range(1, 6):
        status_icon(f"batteriaSmall_Charge_{level}.png", WHITE, level, "battery")
        status_icon(f"batteriaSmall_Charge_{level}B.png", GREEN, level, "battery")
    for level in range(5):
        status_icon(f"GSM_{level}.png", WHITE, level, "signal")
        status_icon(f"wifi_{level}.png", WHITE, level, "signal")
    status_icon("tempWarning.png", rgba("d12f2f"))
    status_icon("rete_on_ok.png", GREEN, kind="ring")
    status_icon("rete_on_nosync.png", YELLOW, kind="ring")
    status_icon("rete_on.png", GREY, kind="ring")
    status_icon("calibrazione.png", ORANGE)
    status_icon("gps.png", WHITE, kind="ring")
    status_icon("gps_synced.png", GREEN, kind="ring")
    status_icon("gps_no_synced.png", YELLOW, kind="ring")
    status_icon("gps_no.png", rgba("d12f2f"), kind="cross")
    status_icon("notouch.png", rgba("d12f2f"), kind="cross")
    status_icon("BT.png", rgba("2c7ef9"))
    status_icon("BT_r.png", rgba("d12f2f"))
    status_icon("stampa_pausa.png", YELLOW)
    status_icon("stampaKO.png", rgba("d12f2f"))
    status_icon("cartaKO.png", rgba("d12f2f"), kind="cross")

    for name, color in [("MicButton.png", rgba("cccccc")), ("TabButton.png", rgba("cccccc")),
                        ("LampButton.png", rgba("eee230"))]:
        button = Picture(60, 60)
        button.disc(30, 30, 26, color)
        button.save(name)
    logo = Picture(300, 120)
    logo.frame(0, 0, 300, 120, 6, YELLOW)
    logo.polygon([(40, 20), (120, 60), (40, 100)], YELLOW)
    logo.rect(140, 50, 270, 70, YELLOW)
    logo.save("LogoQivPro.png")
    event_buttons()
    device_body()


if __name__ == "__main__":
    main()
