"""Two devices share one race over the link between devices: two instances
of the real program, each with its own home folder (its own settings and
race files) and its own X server, are given one port for the link in their
settings before they start. Each creates its single-start race; on each the
operator opens the link's page from the race's settings ("Qiv Net") and
switches the link on, as the master on one and as a client on the other.

A start impulse given on the master from the device's event bar must land in
the client's race file, and an athlete typed on the client's athletes page
must land in the master's, both read with sqlite3. The link pages of both,
with their table of linked devices, are taken from the X servers and stay in
the build folder's screenshots/ as LinkMaster.png and LinkClient.png."""

import re
import shutil
import signal
import time
import unittest
from pathlib import Path

import test_newrace
import test_singlestart_race
from qivpro import BINARY
from test_displayboard import free_port
from test_screenshots import SAVED

QML = Path(__file__).resolve().parents[2] / "qml"
SETTINGS_MENU = QML / "menudata" / "MenuRaceSettingsModel.qml"
LINK_PAGE = "Qiv2NetConfiguration"
PAGES = ["initialPage", "MainTimingMenu", "AthletesMenu", "prgSingleStartForm", "SettingsMenu", LINK_PAGE]

# The link's own settings: where the master listens and the client connects.
LINK_ADDRESS_KEY = "NetServerAddress"
LINK_PORT_KEY = "NetServerPort"

MASTER_ATHLETE = ("1", "Rossi", "Mario")
CLIENT_ATHLETE = ("7", "Bruni", "Elena")
# Long enough for a lost message to be sent again and for the linked
# devices table to be read again (twice a second) before a picture.
LINK_TIMEOUT = 20
TABLE_REFRESHED = 1.5
# The whole test, starts and quits included.
WHOLE_TEST = 150


def settings_menu_index(name):
    """Where the race's settings menu lists the entry of that name."""
    names = re.findall(r'ListElement \{ name: "([^"]+)"', SETTINGS_MENU.read_text())
    if name not in names:
        raise AssertionError(f"the race's settings menu has no entry {name}")
    return names.index(name)


def value(text, pattern, group=1):
    """A number that a QML text gives, found by the pattern."""
    found = re.search(pattern, text, re.S | re.M)
    if not found:
        raise AssertionError(f"the QML no longer matches {pattern}")
    return int(found.group(group))


class DeviceOperator(test_newrace.Operator):
    """The operator of one device, whose page pictures go to a folder of
    its own: two programs saving the same page at once would spoil each
    other's file."""

    def __init__(self, app, display, pictures):
        super().__init__(app, display)
        self.pictures = pictures

    def wait_page(self, page):
        self.wait_log(f"{SAVED} {self.pictures / page}.png")


class LinkedDevice(test_singlestart_race.TimingScreenCase):
    """One instance of the program with a new single-start race, driven on
    its own X server: the steps of the single-start tests on one of two
    devices. Not a test of its own."""

    def __init__(self, role, port, addresses):
        super().__init__()
        self.role = role
        self.link_port = port
        self.setUp()
        home = self.app.home
        pictures = home / "pages"
        pictures.mkdir()
        self.app.env["QIVPRO_SCREENSHOT_DIR"] = str(pictures)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        board_port, serial_port = addresses
        # The servers of both programs on ports of their own; the link on
        # the port they share.
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"DisplayboardServerAddress=127.0.0.1\nDisplayboardServerPort={board_port}\n"
            f"SerialServerAddress=127.0.0.1\nSerialServerPort={serial_port}\n"
            f"{LINK_ADDRESS_KEY}=127.0.0.1\n{LINK_PORT_KEY}={port}\n")
        self.operator = DeviceOperator(self.app, self.xvfb.display, pictures)
        self.race = None

    def __str__(self):
        return f"the {self.role}"

    def start_on_the_athletes_page(self):
        self.race = test_singlestart_race.RaceFile(super().start_on_the_athletes_page())
        return self.race.path

    def wait_athletes(self, race_file, expected, timeout=10):
        """The athletes typed are stored, beside those of the other side."""
        deadline = time.monotonic() + timeout
        while not set(expected) <= set(self.athletes(race_file)) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertLessEqual(set(expected), set(self.athletes(race_file)))

    def open_link_page(self):
        """From the race's menu: the settings icon in the top band's corner,
        then the link's entry of the race's settings menu."""
        self.click_settings_icon()
        self.operator.wait_page("SettingsMenu")
        self.operator.press(*["Right"] * settings_menu_index(LINK_PAGE), "Return")
        self.operator.wait_page(LINK_PAGE)

    def click_settings_icon(self):
        """The settings icon is the rightmost of the top band's corner
        icons."""
        band = (QML / "customcontrols" / "PageTopBand.qml").read_text()
        band_width = value(band, r"^Item \{.*?width:\s*(\d+)")
        right_margin = value(band, r"anchors.rightMargin:\s*(\d+)")
        icons_y = value(band, r"anchors.rightMargin:\s*\d+\s*y:\s*(\d+)")
        icon = value(band, r"component CornerIcon: Image \{.*?width:\s*(\d+)")
        self.click_on_screen(band_width - right_margin - icon // 2, icons_y + icon // 2)

    def switch_link_on(self, master):
        """On the link's page the master's role is set first, then the link
        is switched on; it is on once it listens or has connected."""
        if master:
            self.click_link_switch("isMaster")
        self.click_link_switch("isActive")
        self.operator.wait_log(f"listening on 127.0.0.1 port {self.link_port}" if master
                               else f"connected to 127.0.0.1 port {self.link_port}", timeout=LINK_TIMEOUT)

    def click_link_switch(self, key):
        """Clicks the switch of that property on the link's page: the page
        lays out one row of a label and a switch per property in a grid."""
        page = (QML / "menu" / f"{LINK_PAGE}.qml").read_text()
        base = (QML / "customcontrols" / "BaseForm.qml").read_text()
        keys = re.findall(r'owner: "\w+", key: "(\w+)"', page)
        if key not in keys:
            raise AssertionError(f"the link's page has no switch {key}")
        grid = (r"Grid \{\s*(?:id: \w+\s*)?x: page.marginLeftForm \+ (\d+)\s*y: (\d+)\s*columns: (\d+)\s*"
                r"columnSpacing: (\d+)\s*rowSpacing: (\d+)")
        grid_x, grid_y, columns, column_spacing, row_spacing = (value(page, grid, group) for group in range(1, 6))
        row = r"Row \{\s*property string label.*?spacing: (\d+)\s*Text \{\s*width: (\d+)\s*height: (\d+)"
        label_spacing, label_width, label_height = (value(page, row, group) for group in range(1, 4))
        toggle = r"SwitchItem \{.*?width: (\d+)\s*height: (\d+)"
        switch_width, switch_height = value(page, toggle), value(page, toggle, 2)
        cell_width = label_width + label_spacing + switch_width
        cell_height = max(label_height, switch_height)
        column, line = keys.index(key) % columns, keys.index(key) // columns
        x = (value(base, r"property int marginLeftForm:\s*(\d+)") + grid_x + column * (cell_width + column_spacing)
             + label_width + label_spacing + switch_width // 2)
        y = grid_y + line * (cell_height + row_spacing) + cell_height // 2
        self.click_on_screen(x, y)

    def click_on_screen(self, x, y):
        """Clicks a point of the device's screen below its information bar,
        where the pages are."""
        main = (QML / "main.qml").read_text()
        left = value(main, r"screenX:\s*isEmulator \? (\d+)")
        top = value(main, r"screenY:\s*isEmulator \? (\d+)") + value(main, r"toolBarHeight:\s*(\d+)")
        op = self.operator
        window, _ = self.main_window()
        op.mark = len(self.app.log_text())
        op.xdotool("mousemove", "--window", window, str(left + x), str(top + y))
        op.xdotool("click", "1")

    def leave_link_page(self):
        """Back to the race's menu."""
        op = self.operator
        op.press("Escape")
        op.wait_page("SettingsMenu")
        op.press("Escape")
        op.wait_page("MainTimingMenu")

    def keep_link_page(self, name):
        """The link's page as the X server shows it now."""
        test_singlestart_race.SCREENSHOT_DIR.mkdir(parents=True, exist_ok=True)
        self.keep_screen(name, self.wait_for_screen(lambda rows: True, timeout=0))


def starts(race):
    return race.rows("SELECT BibNumber, Run, LogicalChannel, Ticks FROM Events WHERE LogicalChannel = ? "
                     "ORDER BY Ticks", test_singlestart_race.START_CHANNEL)


def wait_for(what, expected, timeout=LINK_TIMEOUT):
    """What `what` gives once it holds `expected`, or when the time is up."""
    deadline = time.monotonic() + timeout
    found = what()
    while expected not in found and time.monotonic() < deadline:
        time.sleep(0.1)
        found = what()
    return found


class TookTooLong(Exception):
    pass


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class TwoLinkedDevices(unittest.TestCase):
    def setUp(self):
        port = free_port()
        self.master = LinkedDevice("master", port, (free_port(), free_port()))
        self.addCleanup(self.master.doCleanups)
        self.client = LinkedDevice("client", port, (free_port(), free_port()))
        self.addCleanup(self.client.doCleanups)
        # The clock stops before the programs are stopped, whatever happened.
        previous = signal.signal(signal.SIGALRM, self.took_too_long)
        self.addCleanup(signal.signal, signal.SIGALRM, previous)
        signal.alarm(WHOLE_TEST)
        self.addCleanup(signal.alarm, 0)

    @staticmethod
    def took_too_long(signum, frame):
        raise TookTooLong(f"the two linked devices were not done within {WHOLE_TEST} s")

    def start_client_on_the_race_menu(self):
        client = self.client
        client.app.start()
        created = test_newrace.CREATED.search(client.operator.wait_log("Race created:", timeout=60))
        client.race = test_singlestart_race.RaceFile(Path(created.group(1)))
        client.operator.wait_page("initialPage")
        client.operator.focus_window()
        client.operator.press("Menu")
        client.operator.wait_page("MainTimingMenu")

    def test_an_impulse_on_the_master_and_an_athlete_on_the_client_reach_the_other_race_file(self):
        master, client = self.master, self.client

        # The master's race has an athlete before the link is on; the client's
        # race is new.
        master.start_on_the_athletes_page()
        master.type_athletes(master.race.path, [MASTER_ATHLETE])
        master.operator.press("Escape")
        master.operator.wait_page("MainTimingMenu")
        self.start_client_on_the_race_menu()

        master.open_link_page()
        master.switch_link_on(master=True)
        client.open_link_page()
        client.switch_link_on(master=False)

        # A client that connects gets the master's whole race: the link is up
        # once the master's athlete is in the client's race file.
        bib, surname, name = MASTER_ATHLETE
        from_master = (int(bib), surname, name)
        self.assertIn(from_master, wait_for(lambda: client.athletes(client.race.path), from_master),
                      "the client never got the master's race: the link did not come up")
        time.sleep(TABLE_REFRESHED)
        master.keep_link_page("LinkMaster.png")
        client.keep_link_page("LinkClient.png")

        # An athlete typed on the client goes to the master when the client
        # leaves its athletes page.
        client.leave_link_page()
        client.operator.press("Return")
        client.operator.wait_page("AthletesMenu")
        client.type_athletes(client.race.path, [CLIENT_ATHLETE])
        client.operator.press("Escape")
        client.operator.wait_page("MainTimingMenu")
        bib, surname, name = CLIENT_ATHLETE
        from_client = (int(bib), surname, name)
        self.assertIn(from_client, wait_for(lambda: master.athletes(master.race.path), from_client),
                      "the athlete typed on the client never reached the master's race file")

        # A start impulse from the master's event bar: its start reaches the
        # client's race file as the master stored it.
        master.leave_link_page()
        master.open_timing_screen("Right", "Right", "Right")
        master.click_event_key("buttonSTA")
        stored = master.race.wait_for(lambda: starts(master.race), 1)
        self.assertEqual([(int(MASTER_ATHLETE[0]), 1)], [(bib, run) for bib, run, _, _ in stored], stored)
        self.assertIn(stored[0], wait_for(lambda: starts(client.race), stored[0]),
                      "the master's start never reached the client's race file")

        for device in (master, client):
            device.app.send(signal.SIGTERM)
            self.assertEqual(device.app.wait(), 0, f"{device} did not quit cleanly")


if __name__ == "__main__":
    unittest.main()
