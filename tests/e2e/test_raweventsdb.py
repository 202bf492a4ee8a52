"""The raw-event database "RawEventsDB.db" is there, with its table, from the
start of the program on; the file is read with the sqlite3 tool."""

import signal
import subprocess
import unittest

from qivpro import RunningApplication

STARTED = "********Application::init********"
# The event handler's thread starts once the database is ready; Linux keeps
# the first 15 bytes of a thread name.
EVENT_HANDLER = "HandleEvents thread"[:15]
COLUMNS = ("idRawEvent,idRace,RowIndex,BibNumber,Ticks,TicksAux,PhysicalChannel,"
           "LogicalChannel,Penalty,RadioSpeed,Aux,Flag,DeviceId")


def sqlite3(path, statement):
    done = subprocess.run(["sqlite3", "-batch", str(path), statement],
                          capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise AssertionError(f"sqlite3 failed on {statement!r}: {done.stderr}")
    return done.stdout.strip()


class RawEventsDatabase(unittest.TestCase):
    def setUp(self):
        self.app = RunningApplication()
        self.addCleanup(self.app.cleanup)
        self.database = self.app.data_dir / "RawEventsDB.db"

    def run_once(self):
        logged_before = len(self.app.log_text())
        self.app.start()
        self.assertTrue(self.app.wait_for_log(STARTED, since=logged_before), self.app.log_text())
        self.assertTrue(self.app.wait_for_threads([EVENT_HANDLER]), self.app.thread_names())
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)

    def columns(self):
        return sqlite3(self.database,
                       "SELECT group_concat(name, ',') FROM pragma_table_info('RawEvents')")

    def test_the_first_start_creates_the_database_and_the_next_keeps_its_rows(self):
        self.run_once()
        self.assertEqual(self.columns(), COLUMNS)
        self.assertEqual(sqlite3(self.database, "SELECT name FROM sqlite_master WHERE type = 'trigger'"),
                         "RawEventsRowIndex")
        self.assertEqual(sqlite3(self.database, "PRAGMA journal_mode"), "wal")
        self.assertIn("Bootstrap DB " + str(self.database), self.app.log_text())

        sqlite3(self.database, "INSERT INTO RawEvents (idRawEvent, idRace, BibNumber, Ticks, PhysicalChannel, "
                               "LogicalChannel, Flag) VALUES ('e1', 'r1', 7, 50000, 1, 0, 1)")
        self.run_once()
        self.assertEqual(self.columns(), COLUMNS)
        self.assertEqual(sqlite3(self.database, "SELECT idRawEvent, RowIndex, BibNumber FROM RawEvents"),
                         "e1|1|7")

    def test_a_damaged_database_is_made_anew_at_start(self):
        self.app.data_dir.mkdir(parents=True)
        self.database.write_bytes(b"no database at all " * 300)
        self.run_once()
        self.assertEqual(self.columns(), COLUMNS)
        self.assertEqual(sqlite3(self.database, "SELECT count(*) FROM RawEvents"), "0")


if __name__ == "__main__":
    unittest.main()
