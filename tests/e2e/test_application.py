import re
import signal
import unittest

from qivpro import RunningApplication

STARTED = "********Application::init********"
QUIT = "********Application::aboutToQuit********"

# Linux keeps the first 15 bytes of a thread name.
WORKER_THREADS = [name[:15] for name in (
    "CyclicHandler thread",
    "HandleEvents thread",
    "SerialPathFinder thread",
    "SerialScheduler thread",
    "Service thread",
    "Handle Protobuf BT Thread",
)]

LOG_LINE = re.compile(r"^(DEBUG|WARN|ERROR)\|\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\|[^|]*\|\w*\|")


class ApplicationRun(unittest.TestCase):
    def setUp(self):
        self.app = RunningApplication()
        self.addCleanup(self.app.cleanup)

    def start(self):
        logged_before = len(self.app.log_text())
        self.app.start()
        self.assertTrue(self.app.wait_for_log(STARTED, since=logged_before), self.app.log_text())

    def quit(self):
        self.app.send(signal.SIGTERM)
        self.assertEqual(self.app.wait(), 0)

    def test_the_six_application_workers_run_in_named_threads(self):
        self.start()
        self.assertTrue(self.app.wait_for_threads(WORKER_THREADS), self.app.thread_names())
        self.quit()

    def test_every_log_line_has_level_time_function_entity_and_message(self):
        self.start()
        self.quit()
        lines = self.app.log_text().splitlines()
        self.assertIn(QUIT, [line.split("|")[-1] for line in lines])
        in_stack_trace = False
        for line in lines:
            if LOG_LINE.match(line):
                in_stack_trace = line.endswith("|**stacktrace**")
                continue
            # Only a stack trace spreads over several lines.
            self.assertTrue(in_stack_trace, line)

    def test_a_clean_quit_is_recorded_in_the_settings(self):
        self.start()
        self.assertEqual(self.app.setting("ApplicationCorrectlyClosed"), "false")
        self.quit()
        self.assertEqual(self.app.setting("ApplicationCorrectlyClosed"), "true")
        markers = [line.split("|")[-1] for line in self.app.log_text().splitlines() if "|********" in line]
        # The serial lines go with the application object, after its quit.
        self.assertEqual(markers[-8:], [
            "********closeRace********",
            "********Init closeRace********",
            "********stopThread cyclicHandler********",
            "********saveSettings********",
            "********Application::deleteVars********",
            QUIT,
            "********~Serial Init********",
            "********~Serial********",
        ])

    def test_a_killed_run_is_taken_for_an_unclean_end_at_the_next_start(self):
        self.start()
        self.app.kill()
        self.assertEqual(self.app.setting("ApplicationCorrectlyClosed"), "false")

        self.start()
        self.assertTrue(self.app.wait_for_log("ApplicationCorrectlyClosed: false"), self.app.log_text())
        self.quit()
        self.assertEqual(self.app.setting("ApplicationCorrectlyClosed"), "true")

        self.start()
        self.quit()
        reports = [line.split("|")[-1] for line in self.app.log_text().splitlines()
                   if "ApplicationCorrectlyClosed:" in line]
        self.assertEqual(reports, ["ApplicationCorrectlyClosed: true", "ApplicationCorrectlyClosed: false",
                                   "ApplicationCorrectlyClosed: true"])


if __name__ == "__main__":
    unittest.main()
