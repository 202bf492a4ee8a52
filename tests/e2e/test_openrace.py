"""A race opened by one run and closed by SIGTERM is opened again by the next
run with its parameters.

The first run creates its race through the test hook QIVPRO_TEST_CREATE_RACE
(a configuration code); the second opens the race file through the test hook
QIVPRO_TEST_OPEN_RACE (a file path), as the race list does when the operator
opens a race."""

import re
import signal
import sqlite3
import unittest
from pathlib import Path

from qivpro import ApplicationTestCase

CREATED = re.compile(r'Race created: "([^"]+)"')
OPEN = re.compile(r"Race open: (\w+) run (\d+) precision (\d+) laps (\d+)")
TIME_TO_BEAT = "Time to beat th"  # the thread's name as the system keeps it


def settings_of(race_file):
    with sqlite3.connect(race_file) as db:
        return dict(db.execute("SELECT ParameterName, DataValue FROM Settings"))


class OpenRace(ApplicationTestCase):
    def terminate(self):
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)

    def test_a_race_closed_by_sigterm_opens_again_with_its_parameters(self):
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SJ_SJ"
        log = self.start("Race created:")
        race_file = Path(CREATED.search(log).group(1))
        self.assertTrue(self.app.wait_for_threads([TIME_TO_BEAT]), self.app.thread_names())
        self.terminate()
        stored = settings_of(race_file)
        self.assertIn("TimePrecision", stored)
        self.assertEqual(self.app.setting("RaceCorrectlyClosed"), "true")

        # The operator's choices, as the race stores them.
        with sqlite3.connect(race_file) as db:
            db.execute("UPDATE Settings SET DataValue = '2' WHERE ParameterName = 'CurrentRun'")
            db.execute("UPDATE Settings SET DataValue = '4' WHERE ParameterName = 'TimePrecision'")
        stored = settings_of(race_file)

        del self.app.env["QIVPRO_TEST_CREATE_RACE"]
        self.app.env["QIVPRO_TEST_OPEN_RACE"] = str(race_file)
        log = self.start("Race opened:")
        opened = OPEN.findall(log)
        self.assertEqual(len(opened), 1, log)
        self.assertEqual(opened[0][:3], ("SJ", "2", "4"))
        self.assertTrue(self.app.wait_for_threads([TIME_TO_BEAT]), self.app.thread_names())
        self.terminate()
        # The close saved what the opening had read back: nothing changed.
        self.assertEqual(settings_of(race_file), stored)
        with sqlite3.connect(race_file) as db:
            self.assertEqual(db.execute("SELECT RaceName, idConfiguration FROM Races").fetchall(),
                             [("Test race", "SJ_SJ")])


if __name__ == "__main__":
    unittest.main()
