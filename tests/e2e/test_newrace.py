"""An operator creates races on the screen, recalls one from the race list
and deletes another, with the keys of a keyboard on the real program under
an X server of its own. The race files are read back with sqlite3.

The program saves a picture of each page named in QIVPRO_SCREENSHOT_PAGES
whenever that page has settled on the screen and logs it; the test waits for
those lines before its next key, so it never types into a page that is not
there yet. The last pictures stay in the build folder's screenshots/."""

import os
import re
import shutil
import signal
import sqlite3
import subprocess
import unittest
from pathlib import Path

from qivpro import BINARY, RunningApplication
from test_screenshots import SAVED, SCREENSHOT_DIR, Xvfb

PAGES = ["initialPage", "RaceSelectionMenu", "RaceConfigurationForm", "RaceDataForm", "RecallRacesMenuForm",
         "messageBox", "MainTimingMenu"]
QML = Path(__file__).resolve().parents[2] / "qml"
NEW_DATABASE = re.compile(r'New race database: "([^"]+)"')
CREATED = re.compile(r'Race created: "([^"]+)"')


class Operator:
    """Drives the program's window with xdotool and follows its log."""

    def __init__(self, app, display):
        self.app = app
        self.env = dict(os.environ, DISPLAY=display)
        self.mark = 0

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True, timeout=30).stdout

    def focus_window(self):
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^QivPro ").split()[0]
        self.xdotool("windowfocus", "--sync", window)

    def press(self, *keys):
        """Marks the log, then presses the keys one after the other."""
        self.mark = len(self.app.log_text())
        self.xdotool("key", "--delay", "80", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def wait_log(self, text, timeout=20):
        """Waits for text logged since the last key pressed; the text after
        it up to the end of its line."""
        if not self.app.wait_for_log(text, timeout=timeout, since=self.mark):
            raise AssertionError(f"not logged: {text}\n{self.app.log_text()[self.mark:]}")
        log = self.app.log_text()[self.mark:]
        return log[log.index(text):].splitlines()[0]

    def wait_page(self, page):
        self.wait_log(f"{SAVED} {SCREENSHOT_DIR / page}.png")

    def wait_new_database(self):
        return Path(NEW_DATABASE.search(self.wait_log("New race database:")).group(1))


@unittest.skipUnless(BINARY and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs the application binary, Xvfb and xdotool")
class NewRaceOnTheScreen(unittest.TestCase):
    def setUp(self):
        self.xvfb = Xvfb()
        self.addCleanup(self.xvfb.stop)
        self.app = RunningApplication(display=self.xvfb.display)
        self.app.env["QIVPRO_SCREENSHOT_DIR"] = str(SCREENSHOT_DIR)
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)
        self.app.env["QT_QUICK_BACKEND"] = "software"
        self.addCleanup(self.app.cleanup)
        # A first start would ask for the language.
        self.app.settings_file.parent.mkdir(parents=True, exist_ok=True)
        self.app.settings_file.write_text("[General]\nCurrentLanguage=en_EN\n")
        self.operator = Operator(self.app, self.xvfb.display)

    def start(self):
        self.operator.mark = len(self.app.log_text())
        self.app.start()
        self.operator.wait_page("initialPage")
        self.operator.focus_window()

    def quit(self):
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)

    def race_files(self):
        return sorted(self.app.data_dir.glob("QivProDB_*.qdb"))

    def races(self, race_file):
        with sqlite3.connect(race_file) as db:
            return db.execute("SELECT RaceName, idConfiguration, date(RaceDate) FROM Races").fetchall()

    def open_configurations(self, *keys_on_race_types):
        """From the main menu with New Race highlighted to the configurations
        of a race type; the file of the new race."""
        op = self.operator
        op.press("Return")
        op.wait_page("RaceSelectionMenu")
        op.press(*keys_on_race_types, "Return")
        op.wait_page("RaceConfigurationForm")
        race_file = op.wait_new_database()
        self.assertTrue(race_file.exists())
        return race_file

    def make_race(self, keys_on_race_types, configuration):
        """A new race of the configuration from the main menu's New Race,
        with the proposed name and date: the race type reached with the
        keys, the configuration chosen by its place in its program's list
        (its version's configurations, in list order); its file."""
        op = self.operator
        race_file = NewRaceOnTheScreen.open_configurations(self, *keys_on_race_types)
        with sqlite3.connect(race_file) as db:
            shown = [row[0] for row in db.execute(
                "SELECT shown.idConfiguration FROM Configurations AS shown JOIN Configurations AS chosen "
                "ON shown.idProgram = chosen.idProgram AND shown.VersionType = chosen.VersionType "
                "WHERE chosen.idConfiguration = ? ORDER BY shown.RowIndex", (configuration,))]
        op.press(*(["Down"] * shown.index(configuration)), "F5")
        op.wait_page("RaceDataForm")
        op.press("F5")
        op.wait_log("Race created:", timeout=60)
        op.wait_page("initialPage")
        with sqlite3.connect(race_file) as db:
            self.assertEqual(db.execute("SELECT idConfiguration FROM Races").fetchall(), [(configuration,)])
        return race_file

    def click_back_icon(self):
        """Clicks the back icon of the page on show, in the top band's
        corner of the device's screen."""
        main = (QML / "main.qml").read_text()
        band = (QML / "customcontrols" / "PageTopBand.qml").read_text()

        def value(text, pattern):
            return int(re.search(pattern, text, re.S).group(1))

        x = value(main, r"screenX:\s*isEmulator \? (\d+)") + value(band, r"id: backIcon.*?x:\s*(\d+)")
        y = (value(main, r"screenY:\s*isEmulator \? (\d+)") + value(main, r"toolBarHeight:\s*(\d+)")
             + value(band, r"id: backIcon.*?y:\s*(\d+)"))
        size = value(band, r"id: backIcon.*?width:\s*(\d+)")
        op = self.operator
        window = op.xdotool("search", "--sync", "--onlyvisible", "--name", "^QivPro ").split()[0]
        op.mark = len(self.app.log_text())
        op.xdotool("mousemove", "--window", window, str(x + size // 2), str(y + size // 2))
        op.xdotool("click", "1")

    def give_up_with_the_menu_key(self, race_file):
        op = self.operator
        op.press("Menu")
        op.wait_page("initialPage")
        op.wait_log("New race abandoned:")
        self.assertFalse(race_file.exists())

    def test_create_recall_and_delete_races_from_the_screen(self):
        op = self.operator
        self.start()

        # Going home from either new-race page leaves no file behind; back
        # from the race data to the configurations keeps it, back from the
        # configurations to the race types does not.
        self.give_up_with_the_menu_key(self.open_configurations())
        race_file = self.open_configurations()
        op.press("Return")
        op.wait_page("RaceDataForm")
        op.press("Escape")
        op.wait_page("RaceConfigurationForm")
        self.assertTrue(race_file.exists())
        op.press("Return")
        op.wait_page("RaceDataForm")
        self.give_up_with_the_menu_key(race_file)
        race_file = self.open_configurations()
        op.press("Escape")
        op.wait_page("RaceSelectionMenu")
        op.wait_log("New race abandoned:")
        self.assertFalse(race_file.exists())
        op.press("Escape")
        op.wait_page("initialPage")
        self.assertEqual(self.race_files(), [])

        # Single starts, the second configuration (Nordic Ski), a name and a
        # date of our own.
        first = self.open_configurations()
        op.press("Down", "F5")
        op.wait_page("RaceDataForm")
        op.press("Down", "ctrl+a")
        op.type("Nordic sprint")
        op.press("Return", "ctrl+a")
        op.type("01012025")
        op.press("F5")
        self.assertEqual(Path(CREATED.search(op.wait_log("Race created:")).group(1)), first)
        op.wait_page("initialPage")
        self.assertEqual(self.race_files(), [first])
        self.assertEqual(self.races(first), [("Nordic sprint", "SI_NS", "2025-01-01")])
        self.assertEqual(self.app.setting("LastRaceDB"), str(first))

        # The first page offers the way back to the new race: its back icon,
        # labelled with the race, opens the race's menu.
        self.click_back_icon()
        op.wait_page("MainTimingMenu")
        op.press("Escape")
        op.wait_page("initialPage")
        self.quit()

        # The next run: a group-start race with the proposed name and date.
        self.start()
        second = self.open_configurations("Right")
        op.press("F5")
        op.wait_page("RaceDataForm")
        op.press("F5")
        op.wait_log("Race created:")
        op.wait_page("initialPage")
        self.assertEqual(self.race_files(), sorted([first, second]))
        [(name, configuration, _)] = self.races(second)
        self.assertRegex(name, r" #1$")
        self.assertEqual(configuration, "GS_MA")

        # The list shows the newest race first: the first race is below it.
        op.press("Right", "Return")
        op.wait_page("RecallRacesMenuForm")
        op.press("Down", "F1")
        self.assertEqual(op.wait_log("Race recalled:"), f'Race recalled: "{first}"')
        op.wait_page("initialPage")
        self.assertEqual(self.app.setting("LastRaceDB"), str(first))

        # The second race goes, after the question.
        op.press("Return")
        op.wait_page("RecallRacesMenuForm")
        op.press("F2")
        op.wait_page("messageBox")
        op.press("F4")
        self.assertEqual(op.wait_log("Race deleted:"), f'Race deleted: "{second}"')
        op.wait_page("RecallRacesMenuForm")
        self.assertEqual(self.race_files(), [first])
        self.assertEqual(self.races(first), [("Nordic sprint", "SI_NS", "2025-01-01")])
        self.quit()


if __name__ == "__main__":
    unittest.main()
