"""The check of named constants (scripts/check-constants) on copies of the tree.

Each case copies the script and src/ into a temporary folder, adds a source
the way a developer would, and runs the check there: it has to fail, naming
the file, the line and the literal, when a tick rate or a mailbox number is
spelled out, and pass when the values only look alike.
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


class ConstantsCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="qiv-constants-test."))
        cls.tree = cls.folder / "tree"
        (cls.tree / "scripts").mkdir(parents=True)
        shutil.copy2(ROOT / "scripts" / "check-constants", cls.tree / "scripts" / "check-constants")
        shutil.copytree(ROOT / "src", cls.tree / "src")
        shutil.copytree(ROOT / "qml", cls.tree / "qml")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    # --- helpers ---

    def run_check(self):
        return subprocess.run([sys.executable, str(self.tree / "scripts" / "check-constants")],
                              cwd=self.folder, capture_output=True, text=True, timeout=120)

    def findings_with(self, relative, text):
        """The check's findings with one more source in the tree; the tree
        is as before afterwards."""
        path = self.tree / relative
        self.assertFalse(path.exists(), relative)
        path.write_text(text, encoding="utf-8")
        try:
            result = self.run_check()
        finally:
            path.unlink()
        lines = result.stdout.splitlines()
        self.assertEqual(result.returncode, 1 if lines[:-1] else 0, result.stdout + result.stderr)
        return lines[:-1]

    # --- cases ---

    def test_the_tree_as_it_is_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "0 literal(s) outside their homes\n")

    def test_a_tick_rate_spelled_out_in_a_lower_folder_fails(self):
        cases = [
            ("src/events/probe.cpp", "50000", "TicksPerSecond"),
            ("src/db/probe.cpp", "50'000", "TicksPerSecond"),
            ("src/events/probe.cpp", "50000LL", "TicksPerSecond"),
            ("src/core/probe.h", "50000.0", "TicksPerSecond"),
            ("src/dal/probe.cpp", "3'000'000", "TicksPerMinute"),
            ("src/db/probe.cpp", "180000000ull", "TicksPerHour"),
            ("src/events/probe.cpp", "4'320'000'000LL", "TicksPerDay"),
        ]
        for relative, literal, name in cases:
            with self.subTest(literal=literal):
                source = f"// A probe.\n#pragma once\n\nconstexpr long long Probe = {literal};\n"
                self.assertEqual(self.findings_with(relative, source),
                                 [f"{relative}:4: {literal} is {name} (src/core/timingconstants.h)"])

    def test_a_tick_rate_spelled_out_in_a_document_fails(self):
        cases = [
            ("qml/Gap.qml", "Item {\n    function seconds(ticks) { return ticks / 50000 }\n}\n", 2, "50000"),
            ("qml/js/Minutes.js", "// 3000000 in a comment is no code\nvar perMinute = 3000000\n", 2, "3000000"),
        ]
        for relative, text, line, literal in cases:
            with self.subTest(relative):
                findings = self.findings_with(relative, text)
                self.assertEqual(len(findings), 1, findings)
                self.assertTrue(findings[0].startswith(f"{relative}:{line}: {literal} is "), findings)

    def test_a_tick_rate_in_a_document_string_passes(self):
        self.assertEqual(self.findings_with("qml/Label50000.qml", 'Text { text: "50000 ticks" }\n'), [])

    def test_values_that_only_look_like_a_tick_rate_pass(self):
        cases = [
            "// One second is 50000 ticks.\nint a = 1;",
            "/* 3000000 ticks,\n   a minute */ int a = 1;",
            'const char* text = "50000";',
            "const char* text = R\"(\n50000 \")\" \n)\";",
            "char c = '5'; int a = 150000 + 500000 + 5000;",
            "unsigned mask = 0xC350; int x50000 = 1;",
            "double penalty = 50000.5;",
            "int bound = 50000; // not-a-tick-rate: the largest bib a list may hold",
        ]
        for text in cases:
            with self.subTest(text=text):
                self.assertEqual(self.findings_with("src/events/probe.cpp", text + "\n"), [])

    def test_a_marker_without_its_reason_does_not_excuse(self):
        self.assertEqual(self.findings_with("src/events/probe.cpp", "int bound = 50000; // not-a-tick-rate:\n"),
                         ["src/events/probe.cpp:1: 50000 is TicksPerSecond (src/core/timingconstants.h)"])

    def test_a_mailbox_number_passed_to_a_mailbox_function_fails(self):
        # The line named is the literal's own.
        cases = [
            ("Utils::postMailboxCommand(3, 13);", 3, "3", "postMailboxCommand"),
            ("Utils::postMailboxCommand(\n        2, 7);", 4, "2", "postMailboxCommand"),
            ("auto c = Utils::getMailboxCommand(0, 50);", 3, "0", "getMailboxCommand"),
            ("Utils::findMailboxCommand(1, -1, a, b, false);", 3, "1", "findMailboxCommand"),
            ("boxes->mailbox(5)->clear();", 3, "5", "mailbox"),
            # The marker is for tick rates alone.
            ("Utils::postMailboxCommand(3, 13); // not-a-tick-rate: a probe", 3, "3", "postMailboxCommand"),
        ]
        for call, line, number, function in cases:
            with self.subTest(call=call):
                source = f"void probe()\n{{\n    {call}\n}}\n"
                self.assertEqual(self.findings_with("src/race/probe.cpp", source),
                                 [f"src/race/probe.cpp:{line}: {number} passed as the index of {function} "
                                  "(WorkerMailbox, core/mailboxcommand.h)"])

    def test_a_number_passed_as_a_semaphore_fails(self):
        source = "void probe()\n{\n    mailboxes->semaphore(6)->clear();\n}\n"
        self.assertEqual(self.findings_with("src/app/probe.cpp", source),
                         ["src/app/probe.cpp:3: 6 passed as the index of semaphore (SignalSema, core/signalsema.h)"])

    def test_named_mailboxes_with_numbered_commands_pass(self):
        source = ("void probe()\n{\n    Utils::postMailboxCommand(ProgramWorkerMailbox, 13, 3);\n"
                  "    Utils::getMailboxCommand(profile.mailbox, 50);\n"
                  "    postToOwnMailbox(5);\n}\n")
        self.assertEqual(self.findings_with("src/race/probe.cpp", source), [])


if __name__ == "__main__":
    unittest.main()
