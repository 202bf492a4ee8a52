"""A computer on the serial line loads the competitors and the start list of
a new single-start race on the real program, under an X server of its own;
the race is timed from the event bar, and the computer's requests are
answered as the race file says: a counted request for finishes and its
confirmation, a run-time request and a status request.

The client on 127.0.0.1 sends the uploads framed by their words and reads
the answers; the race file is read back with sqlite3."""

import time
import unittest

from test_displayboard import free_port
import test_serial_protocols
from test_serial_protocols import STANDARD, SerialLine, event_record, time_of_day_payload, time_payload
from test_singlestart_race import STOP_CHANNEL, RaceFile, TimingScreenCase

COMPETITORS = [(1, "ITA", "ROSSI", "MARIO"), (2, "FRA", "DUPONT", "JEAN"), (3, "GER", "MULLER", "ANNA"),
               (4, "AUT", "HUBER", "EVA"), (5, "SUI", "KELLER", "MAX")]
REQUESTED_LEAD = b"\x12"
STATUS_LEAD = b"\x18"
# The confirmed and sent marks of the counted letter "b".
CONFIRMED_B = 1 << 58
SENT_B = 1 << 61
# The line's protocol: the device's own standard layout.
STANDARD_PROTOCOL = 1


def requested_record(continuation, number, bib, run, physical_channel, logical_channel, kind, payload):
    """A requested record on line A's request: the event record's fields
    after its own header."""
    tail = event_record(STANDARD, 0, bib, run, physical_channel, logical_channel, kind, payload)[12:]
    return REQUESTED_LEAD + f"R SF{continuation}A{number:05d}".encode("ascii") + tail


class SerialUploadsOfTheTimedRace(TimingScreenCase):
    # The timing steps of the serial line's race, without its own tests.
    time_one_after_another = test_serial_protocols.SerialLineOfTheTimedRace.time_one_after_another
    events_in_time_order = test_serial_protocols.SerialLineOfTheTimedRace.events_in_time_order
    run_times = test_serial_protocols.SerialLineOfTheTimedRace.run_times

    def send(self, line, text):
        line.socket.sendall(text if isinstance(text, bytes) else text.encode("ascii"))

    def wait_rows(self, race, sql, count, timeout=20):
        deadline = time.monotonic() + timeout
        rows = race.rows(sql)
        while len(rows) < count and time.monotonic() < deadline:
            time.sleep(0.1)
            rows = race.rows(sql)
        return rows

    def test_uploaded_lists_are_timed_and_requests_answered(self):
        port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"SerialOutputProtocol={STANDARD_PROTOCOL}\nSerialServerAddress=127.0.0.1\nSerialServerPort={port}\n")
        op = self.operator
        race = RaceFile(self.start_on_the_athletes_page())
        line = SerialLine(port)
        self.addCleanup(line.close)

        upload = "$STARTL\r\n" + "".join(f"{bib:05d}\r\n{nation}\r\n{surname}\r\n{name}\r\n"
                                          for bib, nation, surname, name in COMPETITORS) + "$STOPL\r\n"
        self.send(line, upload)
        athletes = self.wait_rows(race, "SELECT BibNumber, Nation, Surname, Name FROM Athletes ORDER BY BibNumber",
                                  len(COMPETITORS))
        self.assertEqual(athletes, [tuple(row) for row in COMPETITORS])

        self.send(line, "$STARTP\r\nMS 001\r\n" + "".join(f"{bib:05d}\r\n" for bib, *_ in COMPETITORS)
                  + "$STOPP\r\n")
        entries = self.wait_rows(race, "SELECT BibNumber, Run FROM StartingLists ORDER BY RowIndex",
                                 len(COMPETITORS))
        self.assertEqual(entries, [(bib, 1) for bib, *_ in COMPETITORS])

        op.press("Escape")
        op.wait_page("MainTimingMenu")
        self.open_timing_screen("Right", "Right", "Right")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))
        self.time_one_after_another(race)
        events = self.events_in_time_order(race)
        times = self.run_times(race, events)
        line.read(1, timeout=2)
        finishes = [(bib, run, ticks, physical) for bib, run, ticks, physical, logical in events
                    if logical == STOP_CHANNEL]

        # Two finishes counted, then confirmed.
        self.send(line, "\x11R A00100002b255001000S")
        got = line.read(2 * 40)
        expected = [requested_record(cont, 1, bib, run, physical, STOP_CHANNEL, "0", time_of_day_payload(ticks))
                    for cont, (bib, run, ticks, physical) in zip("RE", finishes[:2])]
        self.assertEqual(got, b"".join(expected))
        marks = race.rows("SELECT BibNumber, Flag FROM Events WHERE LogicalChannel = ? ORDER BY Ticks", STOP_CHANNEL)
        self.assertEqual([bool(flag & SENT_B) for _, flag in marks], [True, True, False, False, False])
        self.send(line, "\x11R A00200000q255001000S")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            marks = race.rows("SELECT BibNumber, Flag FROM Events WHERE LogicalChannel = ? ORDER BY Ticks",
                              STOP_CHANNEL)
            if all(bool(flag & CONFIRMED_B) == (bib <= 2) for bib, flag in marks):
                break
            time.sleep(0.1)
        self.assertEqual([bool(flag & CONFIRMED_B) for _, flag in marks], [True, True, False, False, False])

        # The run time of bib 3 and the program's version.
        bib, run, _, physical = finishes[2]
        self.send(line, "\x11R A00300003" + "1" + "255001000S")
        got = line.read(40)
        self.assertEqual(got, requested_record("E", 3, bib, run, physical, STOP_CHANNEL, "1",
                                               time_payload(times[bib], False)))
        self.send(line, "\x16R A0049001S")
        self.assertEqual(line.read(24), STATUS_LEAD + b"R AE0049001" + b"0010190000\r\n")
        self.quit()


if __name__ == "__main__":
    unittest.main()
