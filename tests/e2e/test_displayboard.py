"""Boards connect to the running program over TCP: the program listens where
its settings say while a race is open, a board that writes without pause adds
only a few lines to the log, and the program goes on serving boards."""

import signal
import socket
import time
import unittest

from qivpro import BINARY, RunningApplication

LISTENING = "Displayboard server listening on"
MEGABYTE = 1024 * 1024


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@unittest.skipUnless(BINARY, "needs the application binary")
class BoardsOfTheRunningProgram(unittest.TestCase):
    def setUp(self):
        self.app = RunningApplication()
        self.addCleanup(self.app.cleanup)
        self.port = free_port()
        self.app.settings_file.parent.mkdir(parents=True, exist_ok=True)
        self.app.settings_file.write_text(
            "[General]\nCurrentLanguage=en_EN\n"
            f"DisplayboardServerAddress=127.0.0.1\nDisplayboardServerPort={self.port}\n")
        self.app.env["QIVPRO_TEST_CREATE_RACE"] = "SI_AS"

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=10)

    def log_size(self):
        return len(self.app.log_text().encode(errors="replace"))

    def wait_for_quiet_log(self, quiet=1.0, timeout=30):
        """Waits until the log has not grown for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        size, since = self.log_size(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.log_size()
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return size
        return size

    def test_a_board_that_floods_the_server_adds_only_a_few_lines_to_the_log(self):
        self.app.start()
        self.assertTrue(self.app.wait_for_log(LISTENING, timeout=60), self.app.log_text()[-3000:])
        self.assertIn(f"127.0.0.1:{self.port}", self.app.log_text())
        before = self.wait_for_quiet_log()

        chunk = bytes(range(256)) * 256
        with self.connect() as board:
            for _ in range(100 * MEGABYTE // len(chunk)):
                board.sendall(chunk)
        after = self.wait_for_quiet_log()
        self.assertLess(after - before, 4096, self.app.log_text()[before:][:6000])

        # The program still serves boards, and ends cleanly.
        with self.connect() as board:
            board.sendall(b"still there")
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)

    def test_the_server_listens_only_where_the_settings_say(self):
        self.app.start()
        self.assertTrue(self.app.wait_for_log(LISTENING, timeout=60), self.app.log_text()[-3000:])
        with self.assertRaises(OSError):
            socket.create_connection(("127.0.0.2", self.port), timeout=5).close()
        self.connect().close()
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)


if __name__ == "__main__":
    unittest.main()
