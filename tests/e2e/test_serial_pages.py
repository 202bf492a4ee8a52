"""An operator works the serial pages of a simple stopwatch
race on the real program under an X server of its own, with a client of the
serial line on 127.0.0.1.

From the race's settings (the settings icon, "Computer Communication") the
operator opens the protocol page, chooses the extended protocol and
confirms it; the event records of a start and a stop clicked on the event
bar then reach the client in that protocol (five-digit logical channels).
From the race's menu ("Computer Communication", "Download offline data to
PC") F1 downloads the race offline, and the client reads the two events
again; once the download has ended its wait box has closed, and Escape
leaves the page. The pictures of each page stay in the build folder's
screenshots/ (ProtocolType.png, DownloadData.png).

With the paper window asked for in the settings, it comes with the race's
timing screen and stays when the operator goes back to the race's menu; from
"Printouts" the operator prints the race statistics (the run offered, every
group) and, from "Other Printout", F1 prints the not-started list. The
paper shows both; its picture is PaperWindowPrintouts.png.

On a PC-online race the operator opens the upload page from the race's
menu while the client uploads the competitors and a start list; the page's
label follows the upload's messages (UploadData.png) and the race file holds
what was uploaded."""

import re
import shutil
import time
import unittest

import test_link
from qivpro import BINARY
from test_displayboard import free_port
from test_screenshots import SCREENSHOT_DIR
from test_serial_protocols import RECORD_END, RECORD_LEAD, SerialLine, channel_code, split_records
import test_singlestart_printout
from test_singlestart_printout import ink
from test_singlestart_race import RaceFile, TimingScreenCase, window_rows, write_png

CONFIGURATION = "SS_MO"
PAGES = ["initialPage", "MainTimingMenu", "prgSimpleStopwatchForm", "SettingsMenu",
         "CommunicationDevicesSetupForm", "ProtocolType", "ComputerCommunicationMenu", "DownloadData",
         "PrintoutsMenu", "OtherPrintoutForm", "PrintoutDNS"]
# How long the paper may take to show a printout.
PAPER_LAG = 10.0
STOPWATCH_MENU = test_link.QML / "menudata" / "PrgSimpleStopwatch" / "MenuSimpleStopwatchModel.qml"
OFFLINE_PAGE = test_link.QML / "menu" / "OffLineDataTransmission.qml"
# The upload page of a PC-online race (with bib assignment), reached from
# the race's menu.
PC_ONLINE_CONFIGURATION = "PC_BI"
UPLOAD_PAGES = ["initialPage", "MainTimingMenu", "ComputerCommunicationMenu", "UploadData"]
PC_ONLINE_MENU = test_link.QML / "menudata" / "PrgPcOnline" / "MenuPcOnlineModel.qml"
COMMUNICATION_MENU = test_link.QML / "menudata" / "MenuComputerCommunicationModel.qml"
# The objectName of the upload page's label, and how the program logs what
# the label shows.
UPLOAD_LABEL = "uploadMessage"
SCREEN_TEXT = "Screen text:"
UPLOADED_COMPETITORS = [(3, "ITA", "ROSSI", "MARIO"), (1, "FRA", "DUPONT", "JEAN"), (2, "GER", "MULLER", "ANNA")]
UPLOADED_START_LIST = [2, 3, 1]


def menu_index(model, name, left_out=()):
    """Where the menu of that model lists the entry of that name: its list
    elements, then the entries appended after them, those left out aside."""
    names = [entry for entry in re.findall(r'name: "([^"]+)"', model.read_text()) if entry not in left_out]
    if name not in names:
        raise AssertionError(f"the menu of {model.name} has no entry {name}")
    return names.index(name)


def stopwatch_menu_index(name):
    """Where the stopwatch race's menu lists the entry of that name (the
    hippodrome's entry comes only in its own configuration)."""
    return menu_index(STOPWATCH_MENU, name, ("HippodromeSequenceMenu",))


def wait_box_border():
    """The colour of the border of the offline download's wait box, as the
    window's rows hold it."""
    found = re.search(r'id: waitBox.*?border\.color: "#([0-9a-fA-F]{6})"', OFFLINE_PAGE.read_text(), re.S)
    if not found:
        raise AssertionError("the offline page no longer gives its wait box's border colour")
    return bytes.fromhex(found.group(1))


def shows_wait_box(rows):
    """Whether the window shows the download's wait box: its border, of a
    colour nothing else of the page has, runs round it."""
    border = wait_box_border()
    return sum(row.count(border) for row in rows) > 300


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class SerialPagesOfAStopwatchRace(TimingScreenCase):
    click_settings_icon = test_link.LinkedDevice.click_settings_icon
    click_on_screen = test_link.LinkedDevice.click_on_screen
    paper_window = test_singlestart_printout.SingleStartRaceOnThePaper.paper_window
    paper_rows = test_singlestart_printout.SingleStartRaceOnThePaper.paper_rows

    configuration = CONFIGURATION
    pages = PAGES

    def setUp(self):
        TimingScreenCase.setUp(self)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(self.pages)
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = self.configuration
        self.port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"SerialOutputProtocol=1\nSerialServerAddress=127.0.0.1\nSerialServerPort={self.port}\n")

    def start_on_the_race_menu(self):
        """Starts the program with its new race and a client on the serial
        line, and opens the race's menu; the race file and the line."""
        op = self.operator
        self.app.start()
        race = RaceFile(re.search(r'Race created: "([^"]+)"', op.wait_log("Race created:", timeout=60)).group(1))
        op.wait_page("initialPage")
        op.focus_window()
        line = SerialLine(self.port)
        self.addCleanup(line.close)
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        return race, line

    def go_to_entry(self, index):
        """From the first entry of a menu to the entry of that index: Down
        moves by a row of four."""
        op = self.operator
        keys = ["Down"] * (index // 4) + ["Right"] * (index % 4)
        if keys:
            op.press(*keys)

    def extended_records_of(self, race, received):
        """The events of the race file whose extended event record is among
        the records received: bib, group 0, run, channel code and the
        logical channel in five digits."""
        records = [record for record in split_records(received, RECORD_END) if record.startswith(RECORD_LEAD)]
        found = []
        for bib, run, physical, logical in race.rows(
                "SELECT BibNumber, Run, PhysicalChannel, LogicalChannel FROM Events ORDER BY Ticks"):
            field = f"{bib:05d}000{run:03d}{channel_code(physical):>3.3}{logical:05d}".encode("ascii")
            if any(field in record for record in records):
                found.append((bib, logical))
        return found

    def test_protocol_and_offline_download_from_the_pages(self):
        op = self.operator
        race, line = self.start_on_the_race_menu()

        # The protocol page, from the race's settings.
        self.click_settings_icon()
        op.wait_page("SettingsMenu")
        op.press(*["Right"] * test_link.settings_menu_index("CommunicationDevicesSetupForm"), "Return")
        op.wait_page("CommunicationDevicesSetupForm")
        op.press("Right", "Right", "Return")
        op.wait_page("ProtocolType")
        # The standard protocol is chosen; the extended one comes next.
        # Confirming goes back to the menu.
        op.press("Right", "Return")
        op.wait_page("CommunicationDevicesSetupForm")
        op.press("Escape")
        op.wait_page("SettingsMenu")
        op.press("Escape")
        op.wait_page("MainTimingMenu")

        # A start and a stop on the event bar go out in the chosen protocol.
        op.press("Return")
        op.wait_page("prgSimpleStopwatchForm")
        self.click_event_key("buttonSTA")
        race.wait_for(lambda: race.rows("SELECT * FROM Events"), 1)
        time.sleep(1.5)
        self.click_event_key("buttonSTO")
        events = race.wait_for(lambda: race.rows("SELECT * FROM Events"), 2)
        self.assertEqual(len(events), 2, events)
        online = line.read(1)
        self.assertEqual(len(self.extended_records_of(race, online)), 2, online)
        # The menu key leaves the timing screen for the first page, and
        # opens the race's menu from there.
        op.press("Menu")
        op.wait_page("initialPage")
        op.press("Menu")
        op.wait_page("MainTimingMenu")

        # The offline download: F1 on its page.
        self.go_to_entry(stopwatch_menu_index("ComputerCommunicationMenu"))
        op.press("Return")
        op.wait_page("ComputerCommunicationMenu")
        op.press("Return")
        op.wait_page("DownloadData")
        op.press("F1")
        offline = line.read(1)
        self.assertEqual(len(self.extended_records_of(race, offline)), 2, offline)
        # The wait box of the download holds the keys until the download
        # ends; then it closes and Escape leaves the page, however the end
        # and the box's opening crossed.
        op.wait_log("Offline download ended")
        rows = self.wait_for_screen(lambda shown: not shows_wait_box(shown))
        self.assertFalse(shows_wait_box(rows), "the download's wait box stays after the download")
        op.press("Escape")
        op.wait_page("ComputerCommunicationMenu")
        op.press("Escape")
        op.wait_page("MainTimingMenu")

        print(f"\nPictures of the pages: {SCREENSHOT_DIR}")
        self.quit()

    def wait_for_more_paper(self, before):
        """Waits until the paper shows more ink than it did; its ink."""
        deadline = time.monotonic() + PAPER_LAG
        while time.monotonic() < deadline:
            shown = ink(self.paper_rows()[0])
            if shown != before:
                time.sleep(1.0)
                return ink(self.paper_rows()[0])
            time.sleep(0.1)
        return before

    def test_race_statistics_and_not_started_list_printed_from_the_menus(self):
        op = self.operator
        self.app.settings_file.write_text(self.app.settings_file.read_text() + "IsShowPrintoutWindow=true\n")
        self.app.start()
        op.wait_log("Race created:", timeout=60)
        op.wait_page("initialPage")
        op.focus_window()
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        # The paper comes with the race's timing screen; it stays when the
        # operator goes back to the race's menu.
        op.press("Return")
        op.wait_page("prgSimpleStopwatchForm")
        paper = ink(self.paper_rows()[0])
        op.press("Menu")
        op.wait_page("initialPage")
        op.press("Menu")
        op.wait_page("MainTimingMenu")
        self.go_to_entry(stopwatch_menu_index("PrintoutsMenu"))
        op.press("Return")
        op.wait_page("PrintoutsMenu")

        # The race statistics: the run offered, then every group.
        op.press("Right", "Right", "Return")
        time.sleep(1.0)
        op.press("Return")
        time.sleep(1.0)
        op.press("Return")
        after_statistics = self.wait_for_more_paper(paper)
        self.assertNotEqual(after_statistics, paper, "the race statistics are on the paper")

        # The not-started list, from the other printouts, printed with F1.
        op.press("Left", "Left", "Return")
        op.wait_page("OtherPrintoutForm")
        op.press("Right", "Right", "Return")
        op.wait_page("PrintoutDNS")
        op.press("F1")
        after_list = self.wait_for_more_paper(after_statistics)
        self.assertNotEqual(after_list, after_statistics, "the not-started list is on the paper")

        rows, size = self.paper_rows()
        picture = SCREENSHOT_DIR / "PaperWindowPrintouts.png"
        write_png(picture, size, rows)
        self.assert_shows_something(picture, size)
        print(f"\nPicture of the paper: {picture}")
        op.press("Escape")
        op.wait_page("OtherPrintoutForm")
        self.quit()


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class UploadPageOfAPcOnlineRace(TimingScreenCase):
    """The operator opens the upload page of a PC-online race from its menu
    ("Computer Communication", "Upload data from PC"); a client on the
    serial line uploads the competitors, then a start list, a piece at a
    time. After each piece the page's label shows the upload's message in
    place of the one before, as the program logs the label's text (the
    screen-text aid). The race file holds the athletes and the start list
    in the order uploaded. The picture of the page with the last message is
    UploadData.png."""
    configuration = PC_ONLINE_CONFIGURATION
    pages = UPLOAD_PAGES
    setUp = SerialPagesOfAStopwatchRace.setUp
    start_on_the_race_menu = SerialPagesOfAStopwatchRace.start_on_the_race_menu
    go_to_entry = SerialPagesOfAStopwatchRace.go_to_entry

    def upload_page_texts(self):
        """The texts the upload page's label showed, in order."""
        return re.findall(rf"{SCREEN_TEXT} {UPLOAD_LABEL}: (.*)", self.app.log_text()[self.shown_from:])

    def send_and_see(self, line, text, message):
        """Sends a piece of an upload and waits for the label's message."""
        line.socket.sendall(text.encode("ascii"))
        self.operator.wait_log(f"{SCREEN_TEXT} {UPLOAD_LABEL}: {message}\n")

    def test_the_upload_page_follows_a_start_list_uploaded_by_the_client(self):
        op = self.operator
        self.app.env["QIVPRO_SCREEN_TEXTS"] = UPLOAD_LABEL
        race, line = self.start_on_the_race_menu()
        self.go_to_entry(menu_index(PC_ONLINE_MENU, "ComputerCommunicationMenu"))
        op.press("Return")
        op.wait_page("ComputerCommunicationMenu")
        self.go_to_entry(menu_index(COMMUNICATION_MENU, "UploadData"))
        op.press("Return")
        op.wait_page("UploadData")
        self.shown_from = op.mark
        op.wait_log(f"{SCREEN_TEXT} {UPLOAD_LABEL}: Ready to receive...\n")

        # The competitors: the count so far as each one comes.
        line.socket.sendall(b"$STARTL\r\n")
        for count, (bib, nation, surname, name) in enumerate(UPLOADED_COMPETITORS, start=1):
            self.send_and_see(line, f"{bib:05d}\r\n{nation}\r\n{surname}\r\n{name}\r\n", f"Record N.= {count}")
        line.socket.sendall(b"$STOPL\r\n")
        athletes = race.wait_for(
            lambda: race.rows("SELECT BibNumber, Nation, Surname, Name FROM Athletes ORDER BY BibNumber"),
            len(UPLOADED_COMPETITORS))
        self.assertEqual(athletes, sorted(UPLOADED_COMPETITORS))

        # The start list of run 1: the run, then each start with its bib.
        self.send_and_see(line, "$STARTP\r\nMS 001\r\n", "Run    N.=   1")
        for count, bib in enumerate(UPLOADED_START_LIST, start=1):
            self.send_and_see(line, f"{bib:05d}\r\n", f"Start = {count} Number = {bib:5d}")
        line.socket.sendall(b"$STOPP\r\n")
        entries = race.wait_for(lambda: race.rows("SELECT BibNumber, Run FROM StartingLists ORDER BY RowIndex"),
                                len(UPLOADED_START_LIST))
        self.assertEqual(entries, [(bib, 1) for bib in UPLOADED_START_LIST])

        # Each message in place of the one before, none left out.
        self.assertEqual(self.upload_page_texts(),
                         ["Ready to receive..."]
                         + [f"Record N.= {count}" for count in range(1, len(UPLOADED_COMPETITORS) + 1)]
                         + ["Run    N.=   1"]
                         + [f"Start = {count} Number = {bib:5d}"
                            for count, bib in enumerate(UPLOADED_START_LIST, start=1)])
        self.keep_screen("UploadData.png", self.wait_for_screen(lambda shown: True))
        print(f"\nPicture of the upload page: {SCREENSHOT_DIR / 'UploadData.png'}")
        op.press("Escape")
        op.wait_page("ComputerCommunicationMenu")
        self.quit()


if __name__ == "__main__":
    unittest.main()
