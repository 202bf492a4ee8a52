import signal
import time
import unittest

from qivpro import RunningApplication

STARTED = "********Application::init********"


class StartAndStop(unittest.TestCase):
    def setUp(self):
        self.app = RunningApplication()
        self.addCleanup(self.app.cleanup)
        self.app.start()
        self.assertTrue(self.app.wait_for_log(STARTED), self.app.log_text())

    def test_stays_up_headless_and_ends_cleanly_on_sigterm(self):
        time.sleep(1.5)
        self.assertIsNone(self.app.process.poll(), "the application ended on its own")
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)
        log = self.app.log_text()
        lines = log.splitlines()
        self.assertIn("SIGTERM", [line.split("|")[-1] for line in lines])
        quit_markers = [line for line in lines if line.endswith("********Application::aboutToQuit********")]
        self.assertEqual(len(quit_markers), 1, log)
        self.assertTrue(lines[0].startswith("DEBUG|"), lines[0])

    def test_sigint_quits_through_the_same_path(self):
        self.app.send(signal.SIGINT)
        self.assertEqual(self.app.wait(), 0)
        self.assertIn("********Application::aboutToQuit********", self.app.log_text())

    def test_fatal_signal_is_logged_and_ends_the_process(self):
        self.app.send(signal.SIGSEGV)
        self.assertEqual(self.app.wait(), -signal.SIGSEGV)
        log = self.app.log_text()
        fatal = [line for line in log.splitlines() if line.startswith("ERROR|") and line.endswith("|SIGSEGV")]
        self.assertEqual(len(fatal), 1, log)
        # The stack trace follows the signal's line.
        after = log.split(fatal[0], 1)[1].strip().splitlines()
        self.assertTrue(after, "no stack trace after the signal line")
        self.assertNotIn("********Application::aboutToQuit********", log)


if __name__ == "__main__":
    unittest.main()
