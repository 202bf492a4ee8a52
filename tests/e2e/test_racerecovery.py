"""The race left open by a run that was killed is reopened by the next run.

The first run creates its race through the test hook QIVPRO_TEST_CREATE_RACE
(a configuration code), which does what the new-race form does: it creates a
race database file in the data directory and opens a race in it."""

import re
import signal
import sqlite3
import unittest
from pathlib import Path

from qivpro import ApplicationTestCase

STARTED = "********Application::init********"
CREATED = re.compile(r'Race created: "([^"]+)"')
RECOVERED = re.compile(r'Race recovered: "([^"]+)"')


class RaceRecovery(ApplicationTestCase):
    def test_a_race_created_in_one_run_is_recovered_by_the_next_after_a_kill(self):
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SI_AS"
        found = CREATED.search(self.start("Race created:"))
        self.assertIsNotNone(found)
        race_file = Path(found.group(1))
        self.assertEqual(race_file.parent, self.app.data_dir)
        self.assertRegex(race_file.name, r"^QivProDB_\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d\.\d{3}\.qdb$")
        self.assertEqual(self.app.setting("LastRaceDB"), str(race_file))
        self.assertEqual(self.app.setting("RaceCorrectlyClosed"), "false")

        self.app.kill()
        del self.app.env["QIVPRO_TEST_CREATE_RACE"]
        found = RECOVERED.search(self.start("Race recovered:"))
        self.assertIsNotNone(found)
        self.assertEqual(Path(found.group(1)), race_file)
        self.assertEqual(sorted(self.app.data_dir.glob("QivProDB_*.qdb")), [race_file])

        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)
        self.assertEqual(self.app.setting("RaceCorrectlyClosed"), "true")
        with sqlite3.connect(race_file) as db:
            self.assertEqual(db.execute("SELECT RaceName, idConfiguration FROM Races").fetchall(),
                             [("Test race", "SI_AS")])


if __name__ == "__main__":
    unittest.main()
