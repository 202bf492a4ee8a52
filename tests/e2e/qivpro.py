"""Runs the real application binary the way a user starts it, in a private
home folder, and gives the tests its files."""

import os
import signal
import subprocess
import tempfile
import time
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

    def wait_for_log(self, text, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.log_text():
                return True
            if self.process.poll() is not None:
                return text in self.log_text()
            time.sleep(0.1)
        return False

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
