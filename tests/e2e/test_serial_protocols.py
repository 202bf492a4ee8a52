"""An operator times a single-start race of five athletes on the real program
under an X server of its own, once in each of several output protocols of the
serial line, chosen in the program's settings before it starts together with
the address and port of the serial line server. The athletes are typed on
the athletes page, the timing screen is opened from the race's menu, and
each athlete is started and finished from the event bar, each finish
confirmed with Return, before the next one starts.

A client on 127.0.0.1 reads the serial line from before the first start.
Afterwards the race file is read back with sqlite3 and the records the line
must have carried are built from the record layouts: every event's own
record with its time of day and date, and after a finish its run time and
its total time (the line's default items: times of day, run times and total
times; no laps), numbered from 0 in the order they are sent; in the timing equipment's
protocols the same events and results in that equipment's records (in the
plain model only the results, each with the finish's rank). The bytes
the client read must be exactly these, record by record and in order."""

import datetime
import socket
import sqlite3
import time
import unittest
import uuid

from test_displayboard import free_port
from test_singlestart_race import (ATHLETES, START_CHANNEL, STOP_CHANNEL, TICKS_PER_SECOND, RaceFile,
                                   TimingScreenCase, rounded)

# Seconds after the first start click at which each athlete is started and
# finished, bib 1 first. The start worker takes one start in each edit window
# (6 s), so every start comes after the window of the one before it; every
# finish is confirmed before the next start. The line then sends the events
# in the order of their times.
START_AT = [0.0, 6.5, 13.0, 19.5, 26.0]
FINISH_AT = [3.0, 10.5, 15.5, 23.0, 28.0]

# The output protocols: the setting's value and the layout of the event
# records.
STANDARD, EXTENDED = "standard", "extended"
MODEL_8001, TIMY, PLAIN_ALGE = "8001", "timy", "alge"
PROTOCOLS = {
    "ALGE": (2, PLAIN_ALGE),
    "CORVANTIS STANDARD PROTOCOL": (1, STANDARD),
    "CORVANTIS EXTENDED PROTOCOL": (0, EXTENDED),
    "FINISH LYNX": (4, STANDARD),
    "ALGE TIMY": (5, TIMY),
    "ALGE 8001": (6, MODEL_8001),
}
# The race's time precisions whose plain timing-equipment records carry
# thousandths (ten-thousandths and thousandths); the others hundredths.
THOUSANDTHS_PRECISIONS = (0, 1)
SECONDS_PRECISION = 5
DEFAULT_PRECISION = 2
# The radio modem's record: a lead byte, no line end. The modem's serial
# type of line A, as the race stores it.
RADIO_LEAD = b"\x17"
RADIO_MODEM_PROTOCOL = 3
MODEM_ON_LINE_A = "1"
# The timing equipment's records end with a carriage return alone.
EQUIPMENT_RECORD_END = b"\r"

RECORD_LEAD = b"\x10"
RECORD_END = b"\r\n"
# The program character of the single-start program.
SINGLE_START = "S"
TIME_OF_DAY, RUN_TIME, TOTAL_TIME = "0", "1", "2"
TICKS_PER_DAY = 24 * 3600 * TICKS_PER_SECOND
TICKS_PER_TEN_THOUSANDTH = TICKS_PER_SECOND // 10000
# Logical channels in the standard layout's three digits.
STANDARD_STOP = 255
# How long the client waits for the server and for the last records, in
# seconds.
CONNECT_TIMEOUT = 30
RECORDS_TIMEOUT = 10
# Quiet on the line that tells that nothing more is coming.
QUIET = 0.5


def channel_code(physical_channel):
    """The three-character code of a physical channel; an empty text for a
    channel without a code."""
    fixed = {1: "000", 2: "001", 3: "015", 4: "016", 5: "100", 6: "101", 7: "115", 8: "116", 9: "200",
             10: "300", 11: "301", 12: "315", 217: "900", 218: "901"}
    if physical_channel in fixed:
        return fixed[physical_channel]
    blocks = [(16, 160, lambda k: f"4{k // 16}{k % 16}" if k % 16 < 8 else ""),
              (176, 16, lambda k: f"{500 + k}"), (192, 16, lambda k: f"{600 + k}"),
              (224, 64, lambda k: f"{516 + k}"), (544, 16, lambda k: f"{580 + k}")]
    for first, count, code in blocks:
        if first <= physical_channel < first + count:
            return code(physical_channel - first)
    return ""


def logical_channel_field(layout, logical_channel):
    """The logical channel as the layout writes it: the extended layout as it
    is in five digits, the standard layout the start as 000 and the stop as
    255 (a single-start race without laps has no other channel)."""
    if layout == EXTENDED:
        return f"{logical_channel:05d}"
    if logical_channel == STOP_CHANNEL:
        return f"{STANDARD_STOP:03d}"
    assert logical_channel == START_CHANNEL, f"no standard channel for {logical_channel} here"
    return f"{logical_channel:03d}"


def clock(ticks):
    """Hours, minutes, seconds and ten-thousandths of the absolute time
    modulo one day."""
    time_of_day = abs(ticks) % TICKS_PER_DAY
    seconds, rest = divmod(time_of_day, TICKS_PER_SECOND)
    hours, seconds = divmod(seconds, 3600)
    minutes, seconds = divmod(seconds, 60)
    return hours, minutes, seconds, rest // TICKS_PER_TEN_THOUSANDTH


def time_of_day_payload(ticks):
    """The time of day and the date of an event's ticks (counted from 1970,
    local wall clock)."""
    hours, minutes, seconds, fraction = clock(ticks)
    date = datetime.date(1970, 1, 1) + datetime.timedelta(days=ticks // TICKS_PER_DAY)
    return f"{hours:02d}{minutes:02d}{seconds:02d}{fraction:04d}{date.day:02d}{date.month:02d}{date.year:04d}"


def time_payload(ticks, only_seconds):
    """A duration in the clock form (or in seconds when the race shows only
    seconds) and its sign field."""
    hours, minutes, seconds, fraction = clock(ticks)
    sign = f"{-1 if ticks < 0 else 0:+08d}"
    if only_seconds:
        return f"{(abs(ticks) % TICKS_PER_DAY) // TICKS_PER_SECOND:06d}{fraction:04d}{sign}"
    return f"{hours:02d}{minutes:02d}{seconds:02d}{fraction:04d}{sign}"


def event_record(layout, number, bib, run, physical_channel, logical_channel, kind, payload):
    """One event record of the device's own protocols, group field 0."""
    text = (f"R  {SINGLE_START}O{number:06d}{bib:05d}{0:03d}{run:03d}{channel_code(physical_channel):>3.3}"
            f"{logical_channel_field(layout, logical_channel)}{kind}{payload}  ")
    return RECORD_LEAD + text.encode("ascii") + RECORD_END


def split_records(stream, end=RECORD_END):
    """The records of a stream, each up to and including its line end; a
    last piece without one is kept as it is."""
    pieces = stream.split(end)
    records = [piece + end for piece in pieces[:-1]]
    return records + ([pieces[-1]] if pieces[-1] else [])


def equipment_time_text(ticks):
    """Hours, minutes, seconds and ten-thousandths: 13 characters."""
    hours, minutes, seconds, fraction = clock(ticks)
    return f"{hours:02d}:{minutes:02d}:{seconds:02d}.{fraction:04d}"


def equipment_record(model, bib, channel_text, ticks):
    """A record of the 8001 or TIMY model for bib 1 to 9999 with no group,
    no course letter, an ordinary impulse and no ranking position."""
    if model == MODEL_8001:
        text = f" {bib:04d} {channel_text:<4}{equipment_time_text(ticks)} 00"
    else:
        text = f" {bib:04d} {channel_text:<3} {equipment_time_text(ticks)} 00    "
    return text.encode("ascii") + EQUIPMENT_RECORD_END


def plain_equipment_record(bib, letter, ticks, precision, rank):
    """A result record of the plain model: bib, letter C (run time) or D
    (total time), the time with thousandths or hundredths by the race's
    precision, and the ranking position."""
    hours, minutes, seconds, fraction = clock(ticks)
    text = f"{bib:03d}{letter}    {hours:2d}:{minutes:02d}:{seconds:02d}."
    if precision in THOUSANDTHS_PRECISIONS:
        text += f"{fraction // 10:03d}{rank:02d}"
    else:
        hundredths = 0 if precision == SECONDS_PRECISION else fraction // 100
        text += f"{hundredths:02d} {rank:02d}"
    return text.encode("ascii") + EQUIPMENT_RECORD_END


def radio_record(bib, run, physical_channel, logical_channel, ticks):
    """The radio modem's record of an event of its own kind 0: bib, the
    standard layout's channel, the channel code, the run, the time of day
    and the date."""
    text = (f"R 0{bib:05d}{logical_channel_field(STANDARD, logical_channel)}"
            f"{channel_code(physical_channel):>3.3}{run:03d}{time_of_day_payload(ticks)}")
    return RADIO_LEAD + text.encode("ascii")


def radio_records(stream):
    """The radio records of a stream, each from its lead byte; bytes before
    the first lead are kept as they are."""
    pieces = stream.split(RADIO_LEAD)
    return ([pieces[0]] if pieces[0] else []) + [RADIO_LEAD + piece for piece in pieces[1:]]


def put_setting(race_file, name, value):
    """Stores a parameter of the race as the race stores its own."""
    with sqlite3.connect(race_file, timeout=10) as db:
        (race_id,) = db.execute("SELECT idRace FROM Races").fetchone()
        updated = db.execute("UPDATE Settings SET DataValue = ? WHERE ParameterName = ?", (value, name)).rowcount
        if not updated:
            db.execute("INSERT INTO Settings(idSetting, idRace, ParameterName, DataValue) VALUES (?, ?, ?, ?)",
                       (str(uuid.uuid4()), race_id, name, value))


class SerialLine:
    """A client of the serial line server. What the line carries waits in the
    socket until it is read."""

    def __init__(self, port):
        try:
            self.socket = socket.create_connection(("127.0.0.1", port), timeout=CONNECT_TIMEOUT)
        except OSError as refused:
            raise AssertionError(f"no serial line server on 127.0.0.1:{port}: {refused}") from None

    def read(self, length, timeout=RECORDS_TIMEOUT):
        """What the line carried: at least that many bytes unless the time
        runs out first, and then whatever comes until the line is quiet."""
        received = bytearray()
        deadline = time.monotonic() + timeout
        self.socket.settimeout(QUIET)
        while time.monotonic() < deadline:
            try:
                data = self.socket.recv(65536)
            except socket.timeout:
                if len(received) >= length:
                    break
                continue
            if not data:
                break
            received += data
        return bytes(received)

    def close(self):
        self.socket.close()


class SerialLineOfTheTimedRace(TimingScreenCase):
    def time_race_on_protocol(self, name):
        """Times the race with the line in the protocol of that name and
        compares what the client read with the records built from the race
        file."""
        value, layout = PROTOCOLS[name]
        port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"SerialOutputProtocol={value}\nSerialServerAddress=127.0.0.1\nSerialServerPort={port}\n")
        race = self.open_race_with(ATHLETES)
        line = SerialLine(port)
        self.addCleanup(line.close)

        self.time_one_after_another(race)
        events = self.events_in_time_order(race)
        expected = self.expected_records(race, layout, events)
        received = line.read(len(b"".join(expected)))
        self.quit()
        end = RECORD_END if layout in (STANDARD, EXTENDED) else EQUIPMENT_RECORD_END
        self.assert_same_records(split_records(received, end), expected, name)

    def time_one_after_another(self, race):
        """Starts and finishes the athletes from the event bar, each finish
        once its start is stored, each finish confirmed before the next
        start."""
        first = time.monotonic()
        for athlete, (start_at, finish_at) in enumerate(zip(START_AT, FINISH_AT), start=1):
            self.wait_until(first + start_at)
            self.click_event_key("buttonSTA")
            starts = race.wait_for(lambda: race.passages(START_CHANNEL), athlete)
            self.assertEqual(len(starts), athlete, starts)
            self.wait_until(first + finish_at)
            self.click_event_key("buttonSTO")
            self.confirm_finish(race, athlete)

    def events_in_time_order(self, race):
        """(bib, run, ticks, physical channel, logical channel) of every
        stored event by its time: one start, then one finish, of bib 1 to 5
        in turn, which is the order the plan gave them in."""
        events = race.rows("SELECT BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel FROM Events "
                           "ORDER BY Ticks")
        bibs = [int(bib) for bib, _, _ in ATHLETES]
        self.assertEqual([(bib, run, logical) for bib, run, _, _, logical in events],
                         [(bib, 1, channel) for bib in bibs for channel in (START_CHANNEL, STOP_CHANNEL)])
        return events

    def run_times(self, race, events):
        """Each finish's run time, by bib: finish ticks minus start ticks at
        the race's precision and rounding, which the race file's real-time
        ranking must show as well."""
        unit = int(race.setting("TimeRounding1"))
        threshold = int(race.setting("TimeRounding2"))
        iaaf_rule = race.setting("IsIaafRule") == "1"
        starts = {bib: ticks for bib, _, ticks, _, logical in events if logical == START_CHANNEL}
        times = {bib: rounded(ticks - starts[bib], unit, threshold, iaaf_rule)
                 for bib, _, ticks, _, logical in events if logical == STOP_CHANNEL}
        ranking = race.wait_for(race.real_time_ranking, len(times))
        self.assertEqual({bib: net for bib, _, net, _ in ranking}, times, "the ranking's net times")
        return times

    def expected_records(self, race, layout, events):
        """The records of the events in their order: each event's own record,
        a finish's run time and total time after it (the total of run 1 is
        its run time)."""
        only_seconds = race.setting("IsOnlySeconds") == "1"
        run_times = self.run_times(race, events)
        if layout == PLAIN_ALGE:
            precision = race.setting("TimePrecision")
            return self.expected_plain_records(events, run_times,
                                               DEFAULT_PRECISION if precision is None else int(precision))
        if layout in (MODEL_8001, TIMY):
            return self.expected_equipment_records(layout, events, run_times)
        # The record number counts the records sent, from 0.
        records = []
        for bib, run, ticks, physical, logical in events:
            records.append(event_record(layout, len(records), bib, run, physical, logical, TIME_OF_DAY,
                                        time_of_day_payload(ticks)))
            if logical == STOP_CHANNEL:
                payload = time_payload(run_times[bib], only_seconds)
                for kind in (RUN_TIME, TOTAL_TIME):
                    records.append(event_record(layout, len(records), bib, run, physical, logical, kind, payload))
        return records

    def expected_equipment_records(self, model, events, run_times):
        """Each event's own record with its channel (C0 the start, C1 the
        finish) and time of day; after a finish its run time (RT) and total
        time (TT)."""
        records = []
        for bib, _, ticks, _, logical in events:
            records.append(equipment_record(model, bib, "C0" if logical == START_CHANNEL else "C1", ticks))
            if logical == STOP_CHANNEL:
                for channel_text in ("RT", "TT"):
                    records.append(equipment_record(model, bib, channel_text, run_times[bib]))
        return records

    def expected_plain_records(self, events, run_times, precision):
        """Only the results: after each finish its run time (C) and total
        time (D), each with the rank the finish has among the finishes so
        far (bib 1 to 5 finish in turn)."""
        records = []
        finished = []
        for bib, _, _, _, logical in events:
            if logical != STOP_CHANNEL:
                continue
            finished.append(bib)
            rank = 1 + sum(1 for other in finished if run_times[other] < run_times[bib])
            for letter in ("C", "D"):
                records.append(plain_equipment_record(bib, letter, run_times[bib], precision, rank))
        return records

    def assert_same_records(self, received, expected, name):
        differences = [f"  {index}: expected {want!r}\n  {' ' * len(str(index))}  received {got!r}"
                       for index, (want, got) in enumerate(zip(expected, received)) if want != got]
        for index in range(len(expected), len(received)):
            differences.append(f"  {index}: not expected, received {received[index]!r}")
        for index in range(len(received), len(expected)):
            differences.append(f"  {index}: expected {expected[index]!r}, never received")
        if differences:
            self.fail(f"the serial line in {name} carried other records:\n" + "\n".join(differences))

    def test_corvantis_standard_protocol(self):
        self.time_race_on_protocol("CORVANTIS STANDARD PROTOCOL")

    def test_corvantis_extended_protocol(self):
        self.time_race_on_protocol("CORVANTIS EXTENDED PROTOCOL")

    def test_finish_lynx(self):
        self.time_race_on_protocol("FINISH LYNX")

    def test_radio_modem(self):
        """The modem's line is line A in the race's settings, stored while
        the program is not running and read as it opens the race: line A
        gets the radio record of every event, and nothing else (the results
        go to the other lines)."""
        port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"SerialOutputProtocol={RADIO_MODEM_PROTOCOL}\nSerialServerAddress=127.0.0.1\nSerialServerPort={port}\n")
        race = RaceFile(self.start_on_the_athletes_page())
        self.type_athletes(race.path, ATHLETES)
        self.quit()
        put_setting(race.path, "ModemSerialType", MODEM_ON_LINE_A)

        self.reopen_on_the_race_menu(race.path)
        self.open_timing_screen("Right", "Right", "Right")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))
        self.assertEqual(race.setting("ModemSerialType"), MODEM_ON_LINE_A)
        line = SerialLine(port)
        self.addCleanup(line.close)

        self.time_one_after_another(race)
        events = self.events_in_time_order(race)
        expected = [radio_record(bib, run, physical, logical, ticks)
                    for bib, run, ticks, physical, logical in events]
        received = line.read(len(b"".join(expected)))
        self.quit()
        self.assert_same_records(radio_records(received), expected, "RADIO MODEM")

    def test_alge(self):
        self.time_race_on_protocol("ALGE")

    def test_alge_timy(self):
        self.time_race_on_protocol("ALGE TIMY")

    def test_alge_8001(self):
        self.time_race_on_protocol("ALGE 8001")


if __name__ == "__main__":
    unittest.main()
