"""The phone app on the serial line server of the real program: an operator
times a single-start race of five athletes from the event bar, then a client
of the serial line's TCP port talks to the program as the phone app does.
Its messages are built with the protocol compiler (protoc --encode) from the
project's schema files and framed as the app frames them (0x00, eight
hexadecimal digits of the length, the COBS block); what the program writes
is taken apart the same way and read with protoc --decode.

The client asks for the information and for all events, acknowledges each
chunk of events as it comes, and must receive exactly the race's event
history, row by row in order, as sqlite3 reads it from the race file. It
then sends an event of its own, which the race file must hold afterwards
marked as an event of the phone app."""

import pathlib
import re
import socket
import subprocess
import time
import unittest
import uuid

from test_displayboard import free_port
import test_serial_protocols
from test_singlestart_race import ATHLETES, TimingScreenCase

PROTO_DIR = pathlib.Path(__file__).resolve().parents[2] / "proto"
ENVELOPE = "protoQiv3.Envelope"
FROM_APP_FLAG, OWNER_FLAG, AUX_FLAG, STOP_FLAG = 16384, 131072, 8, 4
STOP_CHANNEL = 65535
FRAME_TIMEOUT = 15


def protoc(mode, data):
    return subprocess.run(["protoc", f"--{mode}={ENVELOPE}", "-I", str(PROTO_DIR), "protobuf_envelope.proto"],
                          input=data, capture_output=True, check=True).stdout


def cobs_encode(data):
    out, block = bytearray(), bytearray()
    for byte in data:
        if byte == 0:
            out += bytes([len(block) + 1]) + block
            block = bytearray()
        else:
            block.append(byte)
            if len(block) == 254:
                out += b"\xff" + block
                block = bytearray()
    return bytes(out + bytes([len(block) + 1]) + block)


def cobs_decode(data):
    out, at = bytearray(), 0
    while at < len(data):
        code = data[at]
        out += data[at + 1:at + code]
        at += code
        if code < 255 and at < len(data):
            out.append(0)
    return bytes(out)


def frame(text):
    """The frame of the envelope written in protoc's text format."""
    block = cobs_encode(protoc("encode", text.encode()))
    return b"\x00" + b"%08X" % len(block) + block


def number(text, field):
    match = re.search(rf"^\s*{field}: (-?\d+)$", text, re.MULTILINE)
    return int(match.group(1)) if match else 0


class PhoneApp(test_serial_protocols.SerialLine):
    """The app's side of the serial line: frames sent and the envelopes
    received as protoc's text."""

    def __init__(self, port):
        super().__init__(port)
        self.pending = b""

    def send(self, text):
        self.socket.sendall(frame(text))

    def next_envelope(self, accept, timeout=FRAME_TIMEOUT):
        """The next envelope the program writes that `accept` takes; the
        ones before it are passed over."""
        deadline = time.monotonic() + timeout
        self.socket.settimeout(0.2)
        while time.monotonic() < deadline:
            start = self.pending.find(b"\x00")
            if start >= 0 and len(self.pending) >= start + 9:
                length = int(self.pending[start + 1:start + 9], 16)
                if len(self.pending) >= start + 9 + length:
                    block = self.pending[start + 9:start + 9 + length]
                    self.pending = self.pending[start + 9 + length:]
                    text = protoc("decode", cobs_decode(block)).decode()
                    if accept(text):
                        return text
                    continue
            try:
                data = self.socket.recv(65536)
            except socket.timeout:
                continue
            if not data:
                break
            self.pending += data
        raise AssertionError("the program wrote no such envelope")


def header_id(text):
    header = re.search(r"^header \{\n(.*?)^\}", text, re.MULTILINE | re.DOTALL)
    return number(header.group(1), "msg_id") if header else 0


class PhoneAppOfTheTimedRace(TimingScreenCase):
    time_one_after_another = test_serial_protocols.SerialLineOfTheTimedRace.time_one_after_another

    def test_app_gets_the_event_history_in_acknowledged_chunks_and_stores_its_own_event(self):
        port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\nSerialServerAddress=127.0.0.1\n"
            f"SerialServerPort={port}\n")
        race = self.open_race_with(ATHLETES)
        self.time_one_after_another(race)
        [(race_key,)] = race.rows("SELECT idRace FROM Races")
        history = race.rows("SELECT idEvent, BibNumber, Flag FROM HistoricalEvents WHERE idRace = ? ORDER BY id",
                            race_key)
        app = PhoneApp(port)
        self.addCleanup(app.close)

        app.send("header { msg_id: 1 } request { request_info {} }")
        info = app.next_envelope(lambda text: "response_info" in text)
        self.assertIn('device_type: "QIVPRO"', info)
        self.assertEqual(number(info, "events_count"), len(history))
        self.assertIn(f'current_id_race: "{race_key}"', info)

        app.send("header { msg_id: 2 } request { request_all_events { from: 1 } }")
        received = []
        last_index = 0
        while last_index < len(history):
            chunk = app.next_envelope(lambda text: re.search(r"^events \{", text, re.MULTILINE) is not None)
            last_index = number(chunk, "last_index")
            received += zip(re.findall(r'^    id_event: "(.*)"$', chunk, re.MULTILINE),
                            [int(bib) for bib in re.findall(r"^    bib_number: (\d+)$", chunk, re.MULTILINE)])
            app.send(f"header {{ msg_id: {100 + last_index} }} ack {{ msg_id: {header_id(chunk)} }}")
        # A single-start race sends no event without a bib, and the app's
        # and the aux events only when forced.
        expected = [(key, bib) for key, bib, flag in history if bib != 0 and not flag & (FROM_APP_FLAG | AUX_FLAG)]
        self.assertEqual(received, expected)

        key = str(uuid.uuid4())
        app.send(f'header {{ msg_id: 77 }} events {{ race_event {{ id_event: "{key}" bib_number: 9 run: 1 '
                 f"physical_channel: 2 logical_channel: {STOP_CHANNEL} flag: {STOP_FLAG} "
                 "ticks { value: 2500000000 } } }")
        ack = app.next_envelope(lambda text: re.search(r"^ack \{", text, re.MULTILINE) is not None)
        self.assertEqual(number(ack.split("ack {", 1)[1], "msg_id"), 77)
        stored = race.rows("SELECT BibNumber, Flag FROM Events WHERE idEvent = ?", key)
        self.assertEqual(len(stored), 1, stored)
        bib, flag = stored[0]
        self.assertEqual(bib, 9)
        self.assertEqual(flag & (FROM_APP_FLAG | OWNER_FLAG | STOP_FLAG), FROM_APP_FLAG | OWNER_FLAG | STOP_FLAG)
        self.quit()


if __name__ == "__main__":
    unittest.main()
