"""The race's GSM modem in message mode on line A, on the real program under
an X server of its own: a client on 127.0.0.1 plays the modem.

The modem's type, its line and its phone numbers are stored in the race's
settings while the program is not running and read as the race opens. The
client answers the modem's initialisation as a modem does; an athlete is
started and finished from the event bar, and the client takes one message
per stored event and phone number, each decoding to its event's record.
Then it offers two messages when the program lists the unread ones: the one
from a listed number is stored as an event of the text-message channel, the
one from another number is not. The race file is read back with sqlite3."""

import socket
import threading
import time
import unittest

from test_displayboard import free_port
from test_serial_protocols import (CONNECT_TIMEOUT, MODEM_ON_LINE_A, STANDARD_STOP, channel_code, put_setting,
                                   time_of_day_payload)
from test_singlestart_race import ATHLETES, START_CHANNEL, STOP_CHANNEL, TICKS_PER_SECOND, RaceFile, TimingScreenCase

# The race's modem settings: message mode on line A, two phone numbers.
MESSAGE_MODE = "2"
NUMBERS = ["+393331234567", "+393407654321"]
STRANGER = "+441234567890"
# The physical channel of the events received as text messages.
TEXT_MESSAGE_CHANNEL = 218
# The device's own standard layout on the line.
STANDARD_PROTOCOL = 1
END_OF_BODY = b"\x1a"
# How long the steps may take: the modem waits ten seconds after each
# message, and lists its messages every ten seconds or so.
READY_TIMEOUT = 60
MESSAGES_TIMEOUT = 120
RECEIVED_TIMEOUT = 60


def event_text(bib, run, physical_channel, logical_channel, ticks):
    """The 36 characters of an event's message record: the event's fields,
    its time of day and date, and the tenths digit that keys the
    scrambling."""
    channel = STANDARD_STOP if logical_channel == STOP_CHANNEL else logical_channel
    payload = time_of_day_payload(ticks)
    return (f"R 0{bib:05d}{channel:03d}{channel_code(physical_channel):>3.3}{run:03d}{payload}"
            f"{payload[6]}").encode("ascii")


def scrambled(record):
    """The message text of a record: each byte but the last one keyed by the
    last, in groups of four turned round, as hexadecimal digits."""
    key = record[-1]
    data = bytes(byte ^ key for byte in record[:-1]) + bytes([key])
    turned = b"".join(data[group:group + 4][::-1] for group in range(0, len(data), 4))
    return turned.hex().upper().encode("ascii")


def unscrambled(body):
    """The record a message text carries, its key byte cleared."""
    data = bytes.fromhex(body[:72].decode("ascii"))
    turned = b"".join(data[group:group + 4][::-1] for group in range(0, len(data), 4))
    key = turned[-1]
    return bytes(byte ^ key for byte in turned[:-1]) + b"\0"


class ModemPlayer(threading.Thread):
    """A GSM modem on line A: answers each command as a modem in text mode
    does, takes the messages the program sends, and lists the messages
    offered to it once, when the program asks for its messages."""

    def __init__(self, port):
        super().__init__(daemon=True)
        self.port = port
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.commands = []
        self.messages = []
        self.offered = []
        self.next_index = 1
        self.socket = None

    def offer(self, sender, record):
        with self.lock:
            self.offered.append((sender, scrambled(record)))

    def sent_messages(self):
        with self.lock:
            return list(self.messages)

    def sent_commands(self):
        with self.lock:
            return list(self.commands)

    def stop(self):
        self.stopping.set()
        self.join(5)
        if self.socket:
            self.socket.close()

    def connect(self):
        deadline = time.monotonic() + CONNECT_TIMEOUT
        while not self.stopping.is_set() and time.monotonic() < deadline:
            try:
                self.socket = socket.create_connection(("127.0.0.1", self.port), timeout=1)
                self.socket.settimeout(0.2)
                return True
            except OSError:
                time.sleep(0.2)
        return False

    def run(self):
        if not self.connect():
            return
        pending = b""
        number = None
        while not self.stopping.is_set():
            try:
                data = self.socket.recv(65536)
            except socket.timeout:
                continue
            except OSError:
                return
            if not data:
                return
            pending += data
            while True:
                if number is not None:
                    end = pending.find(END_OF_BODY)
                    if end < 0:
                        break
                    body, pending = pending[:end], pending[end + 1:]
                    with self.lock:
                        self.messages.append((number, body))
                        reference = len(self.messages)
                    number = None
                    self.reply(f"\r\n+CMGS: {reference}\r\n\r\nOK\r\n")
                    continue
                end = pending.find(b"\r")
                if end < 0:
                    break
                command, pending = pending[:end].strip(b"\n"), pending[end + 1:]
                if command:
                    number = self.answer(command.decode("latin-1"))

    def reply(self, text):
        self.socket.sendall(text.encode("latin-1"))

    def answer(self, command):
        """Answers one command; the number of a message whose text comes
        next."""
        with self.lock:
            self.commands.append(command)
        if command == "AT+CNUM":
            self.reply('\r\n+CNUM: "","+390000000001",145\r\n\r\nOK\r\n')
        elif command == "AT+CSMS=1":
            self.reply("\r\n+CSMS: 1,1,1\r\n\r\nOK\r\n")
        elif command == "AT+COPS?":
            self.reply('\r\n+COPS: 0,0,"NET ONE"\r\n\r\nOK\r\n')
        elif command == "AT+CSQ":
            self.reply("\r\n+CSQ: 17,99\r\n\r\nOK\r\n")
        elif command.startswith("AT+CMGS="):
            self.reply("\r\n> ")
            return command[len("AT+CMGS="):].strip('"')
        elif command.startswith("AT+CMGL="):
            with self.lock:
                offered, self.offered = self.offered, []
            listing = ""
            for sender, body in offered:
                listing += (f'\r\n+CMGL: {self.next_index},"REC UNREAD","{sender}",,"26/12/17,10:15:31+04"\r\n'
                            f"{body.decode('ascii')}\r\n")
                self.next_index += 1
            self.reply(listing + "\r\nOK\r\n")
        else:
            self.reply("\r\nOK\r\n")
        return None


class TextMessageModemOnLineA(TimingScreenCase):
    def wait(self, condition, timeout, what, modem):
        """Waits for the condition; the failure names the modem's last
        commands."""
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"{what} within {timeout} s; the modem's last commands: {modem.sent_commands()[-6:]}")
            time.sleep(0.1)

    def test_messages_go_to_every_number_and_listed_numbers_feed_the_race(self):
        port = free_port()
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"SerialOutputProtocol={STANDARD_PROTOCOL}\nSerialServerAddress=127.0.0.1\nSerialServerPort={port}\n")
        race = RaceFile(self.start_on_the_athletes_page())
        self.type_athletes(race.path, ATHLETES[:1])
        self.quit()
        put_setting(race.path, "ModemType", MESSAGE_MODE)
        put_setting(race.path, "ModemSerialType", MODEM_ON_LINE_A)
        put_setting(race.path, "PhoneNumbers", ",".join(NUMBERS))

        modem = ModemPlayer(port)
        modem.start()
        self.addCleanup(modem.stop)
        self.reopen_on_the_race_menu(race.path)
        self.assertEqual(race.setting("ModemType"), MESSAGE_MODE)
        # Initialised: the signal quality is the last step before it is
        # ready.
        self.wait(lambda: "AT+CSQ" in modem.sent_commands(), READY_TIMEOUT, "the modem initialised", modem)
        commands = modem.sent_commands()
        for step in ("AT", "AT&F", "ATE0", "AT+CREG=1", "AT+CNUM", "AT+CMGF=1", "AT+CSMS=1", "AT+COPS?"):
            self.assertIn(step, commands)

        self.open_timing_screen("Right", "Right", "Right")
        self.assertTrue(self.app.wait_for_threads(["StartThread", "StopThread", "LapThread"]))
        self.click_event_key("buttonSTA")
        race.wait_for(lambda: race.passages(START_CHANNEL), 1)
        time.sleep(2)
        self.click_event_key("buttonSTO")
        self.confirm_finish(race, 1)
        events = race.rows("SELECT BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel FROM Events ORDER BY Ticks")
        self.assertEqual([(bib, logical) for bib, _, _, _, logical in events],
                         [(1, START_CHANNEL), (1, STOP_CHANNEL)])

        # One message per event and number, each the event's record.
        expected = sorted((number, event_text(bib, run, physical, logical, ticks)[:35] + b"\0")
                          for bib, run, ticks, physical, logical in events for number in NUMBERS)
        self.wait(lambda: len(modem.sent_messages()) >= len(expected), MESSAGES_TIMEOUT,
                  f"{len(expected)} messages sent", modem)
        time.sleep(1)
        received = sorted((number, unscrambled(body)) for number, body in modem.sent_messages())
        self.assertEqual(received, expected)

        # A message from a listed number feeds the race; one from another
        # number does not.
        offered_at = events[-1][2] + 60 * TICKS_PER_SECOND
        modem.offer(STRANGER, event_text(2, 1, 1, START_CHANNEL, offered_at))
        modem.offer(NUMBERS[1], event_text(3, 1, 1, START_CHANNEL, offered_at))
        stored = "SELECT BibNumber, Run, LogicalChannel, PhysicalChannel, Ticks FROM Events WHERE BibNumber > 1"
        self.wait(lambda: race.rows(stored), RECEIVED_TIMEOUT, "the listed number's message stored", modem)
        time.sleep(2)
        self.assertEqual(race.rows(stored), [(3, 1, START_CHANNEL, TEXT_MESSAGE_CHANNEL,
                                              offered_at - offered_at % (TICKS_PER_SECOND // 10000))])
        self.quit()


if __name__ == "__main__":
    unittest.main()
