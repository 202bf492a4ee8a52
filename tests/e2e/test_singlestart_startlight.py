"""An operator times a single-start race of two athletes with the start
light creating the starts, on the real program under an X server of its
own: the athletes are typed on the athletes page, the light's sequence and
its created starts are switched on from the "Signal Lights" page of the
race's settings, the timing screen is opened, and the start-light key (F4)
is pressed once for each athlete. The light runs its manual Alpine ski
sequence (the first step at the next whole second after the key, the start
ten seconds later) and stores the start of the athlete due at its start
moment. The race file, read back with sqlite3, holds one start per athlete
at a whole second, 10 to 12 seconds after the key. Pictures of the timing
screen during the countdown and after the start stay in the build folder's
screenshots/ as StartLightCountdown.png and StartLightStarted.png."""

import time

import test_link
import test_singlestart_race
from test_singlestart_race import START_CHANNEL, TICKS_PER_SECOND, RaceFile

SIGNAL_LIGHTS_PAGE = "SignalLightsConfiguration"
PAGES = test_singlestart_race.PAGES + ["SettingsMenu", SIGNAL_LIGHTS_PAGE]
ATHLETES = [("1", "Rossi", "Mario"), ("2", "Bianchi", "Luca")]
# The page's rows: "Active Sequence" first, "Auto create start" fifth.
ACTIVE_SEQUENCE_ROW, AUTO_CREATE_START_ROW = 0, 4
# Alpine ski: the first step 10 s before the start, the last 10 s after it.
LEAD_SECONDS, TAIL_SECONDS = 10, 10
START_BIT, AUTO_BIT = 1, 2048


def local_ticks():
    """Now as the program's time base reads it: the local wall clock."""
    now = time.time()
    return int((now + time.localtime(now).tm_gmtoff) * TICKS_PER_SECOND)


class StartLightCreatesStarts(test_singlestart_race.TimingScreenCase):

    def setUp(self):
        super().setUp()
        self.app.env["QIVPRO_SCREENSHOT_PAGES"] = ",".join(PAGES)

    click_settings_icon = test_link.LinkedDevice.click_settings_icon
    click_on_screen = test_link.LinkedDevice.click_on_screen

    def switch_the_light_on(self, race):
        """On the "Signal Lights" page: the created starts, then the
        sequence; both are kept with the race at once."""
        op = self.operator
        self.click_settings_icon()
        op.wait_page("SettingsMenu")
        op.press(*["Right"] * test_link.settings_menu_index(SIGNAL_LIGHTS_PAGE), "Return")
        op.wait_page(SIGNAL_LIGHTS_PAGE)
        op.press("Down", *["Down"] * AUTO_CREATE_START_ROW, "Return")
        op.press(*["Up"] * (AUTO_CREATE_START_ROW - ACTIVE_SEQUENCE_ROW), "Return")
        deadline = time.monotonic() + 10
        while race.setting("SemaIsActive") != "1" and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(race.setting("SemaIsActive"), "1")
        op.press("Escape")
        op.wait_page("SettingsMenu")
        op.press("Escape")
        op.wait_page("MainTimingMenu")

    def wait_until_off(self, race):
        """Until the light has ended its run and waits for the key."""
        time.sleep(0.5)
        deadline = time.monotonic() + LEAD_SECONDS + TAIL_SECONDS + 5
        while race.setting("SemaIsOff") != "1" and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(race.setting("SemaIsOff"), "1")
        time.sleep(1.5)

    def generated_starts(self, race):
        return [row for row in race.passages(START_CHANNEL) if row[2] & (START_BIT | AUTO_BIT) == START_BIT | AUTO_BIT]

    def test_the_light_creates_each_athletes_start_at_its_start_moment(self):
        op = self.operator
        race = RaceFile(self.start_on_the_athletes_page())
        self.type_athletes(race.path, ATHLETES)
        op.press("Escape")
        op.wait_page("MainTimingMenu")
        self.switch_the_light_on(race)
        self.open_timing_screen("Right", "Right", "Right")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))
        self.assertEqual(race.setting("SemaIsGenerateStart"), "1")
        # Every key of the device is an activation request too: the keys
        # that left the page may have started a run, which is let end.
        self.wait_until_off(race)

        for athlete in range(1, len(ATHLETES) + 1):
            pressed = local_ticks()
            op.press("F4")
            if athlete == 1:
                time.sleep(LEAD_SECONDS / 2)
                self.keep_screen("StartLightCountdown.png", self.wait_for_screen(lambda rows: True, timeout=0))
            starts = race.wait_for(lambda: self.generated_starts(race), athlete, timeout=LEAD_SECONDS + 10)
            events = race.rows("SELECT BibNumber, Run, Flag, Ticks, LogicalChannel FROM Events")
            light = race.rows("SELECT ParameterName, DataValue FROM Settings WHERE ParameterName LIKE 'Sema%'")
            self.assertEqual(len(starts), athlete, f"{events}\n{light}\n{self.app.log_text()[-4000:]}")
            bib, run, _, ticks = starts[-1]
            self.assertEqual((bib, run), (athlete, 1))
            self.assertEqual(ticks % TICKS_PER_SECOND, 0, "the start moment is a whole second")
            self.assertGreaterEqual(ticks, pressed + LEAD_SECONDS * TICKS_PER_SECOND)
            self.assertLessEqual(ticks, pressed + (LEAD_SECONDS + 2) * TICKS_PER_SECOND)
            if athlete == 1:
                time.sleep(1)
                self.keep_screen("StartLightStarted.png", self.wait_for_screen(lambda rows: True, timeout=0))
            # The run ends with its last step; the light waits for the key.
            self.wait_until_off(race)

        self.assertEqual([row[0] for row in race.passages(START_CHANNEL)], [1, 2], "one start per athlete")
        self.quit()
