"""Runs the real application binary the way a user starts it, in a private
home folder, and gives the tests its files."""

import os
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

BINARY = os.environ.get("QIVPRO_BINARY", "")


class RunningApplication:
    def __init__(self, home=None, display=None):
        self._own_home = None
        if home is None:
            self._own_home = tempfile.TemporaryDirectory(prefix="qivpro-e2e-")
            home = self._own_home.name
        self.home = Path(home)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env["HOME"] = str(self.home)
        self.env.pop("QT_QPA_PLATFORM", None)
        if display is None:
            self.env.pop("DISPLAY", None)
            self.env.pop("WAYLAND_DISPLAY", None)
        else:
            self.env["DISPLAY"] = display
        self.process = None
        self.output = self.home / "stdout.txt"

    @property
    def data_dir(self):
        return self.home / ".local" / "share" / "Corvantis" / "QivPro"

    @property
    def log_file(self):
        return self.data_dir / "QivPro.log"

    @property
    def settings_file(self):
        return self.home / ".config" / "Corvantis" / "QivPro.conf"

    def start(self):
        with open(self.output, "ab") as out:
            self.process = subprocess.Popen([BINARY], env=self.env, stdout=out,
                                            stderr=subprocess.STDOUT, cwd=self.home)
        return self

    def log_text(self):
        try:
            return self.log_file.read_text(errors="replace")
        except FileNotFoundError:
            return ""

    def wait_for_log(self, text, timeout=30, since=0):
        """Waits for text in the log, looking only past the first `since`
        characters (a restarted program appends to the same log)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.log_text()[since:]:
                return True
            if self.process.poll() is not None:
                return text in self.log_text()[since:]
            time.sleep(0.1)
        return False

    def start_until_logged(self, text, timeout=30):
        """Starts the program and waits for text in what this run logs;
        gives that part of the log, or None when the text never came."""
        logged_before = len(self.log_text())
        self.start()
        if not self.wait_for_log(text, timeout=timeout, since=logged_before):
            return None
        return self.log_text()[logged_before:]

    def settings_text(self):
        try:
            return self.settings_file.read_text(errors="replace")
        except FileNotFoundError:
            return ""

    def setting(self, key):
        """The value of a key of the settings file's general section, or None."""
        for line in self.settings_text().splitlines():
            name, sep, value = line.partition("=")
            if sep and name.strip() == key:
                return value.strip()
        return None

    def thread_names(self):
        """The names the operating system shows for the process's threads."""
        names = []
        for comm in Path(f"/proc/{self.process.pid}/task").glob("*/comm"):
            try:
                names.append(comm.read_text().strip())
            except OSError:
                pass
        return names

    def wait_for_threads(self, names, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if set(names) <= set(self.thread_names()):
                return True
            time.sleep(0.05)
        return False

    def kill(self):
        self.process.kill()
        self.process.wait(timeout=30)

    def send(self, signum):
        self.process.send_signal(signum)

    def wait(self, timeout=30):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def cleanup(self):
        self.stop()
        if self._own_home is not None:
            self._own_home.cleanup()


class ApplicationTestCase(unittest.TestCase):
    """A test that runs the real binary, cleaned up whatever happens."""

    def setUp(self):
        self.app = RunningApplication()
        self.addCleanup(self.app.cleanup)

    def start(self, marker):
        logged = self.app.start_until_logged(marker)
        self.assertIsNotNone(logged, self.app.log_text())
        return logged
