"""The translation check (scripts/translations --check) on copies of the tree.

Each case copies the script, qml/, src/ and the translation files into a
temporary folder, changes the copy the way a developer would, and runs the
check there: it has to fail, naming the context, the text and the languages,
when the code holds a text a file lacks, and pass when nothing is lacking. It
must never rewrite the translation files it checks.
"""

import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
LOCALES = ("de_DE", "es_ES", "it_IT", "zh_CN")


class TranslationsCheckTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="qiv-translations-test."))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.tree = self.folder / "tree"
        (self.tree / "scripts").mkdir(parents=True)
        shutil.copy2(ROOT / "scripts" / "translations", self.tree / "scripts" / "translations")
        for part in ("qml", "src"):
            shutil.copytree(ROOT / part, self.tree / part)
        languages = self.tree / "resources" / "languages"
        languages.mkdir(parents=True)
        for locale in LOCALES:
            shutil.copy2(ROOT / "resources" / "languages" / f"QivPro_{locale}.ts", languages)
        self.scratch = self.folder / "scratch"
        self.scratch.mkdir()

    # --- helpers ---

    def ts_path(self, locale):
        return self.tree / "resources" / "languages" / f"QivPro_{locale}.ts"

    def ts_files(self):
        folder = self.tree / "resources" / "languages"
        return {path.name: path.read_bytes() for path in sorted(folder.iterdir())}

    def run_check(self, **environment):
        env = dict(os.environ, TMPDIR=str(self.scratch), **environment)
        before = self.ts_files()
        result = subprocess.run(["bash", str(self.tree / "scripts" / "translations"), "--check"],
                                cwd=self.folder, env=env, capture_output=True, text=True, timeout=120)
        # The check writes into copies of its own, and leaves none behind.
        self.assertEqual(self.ts_files(), before, "the check rewrote the translation files")
        self.assertEqual(list(self.scratch.iterdir()), [], "the check left its copies behind")
        return result

    def assert_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("translated in 4 languages", result.stdout)

    def assert_fails_listing(self, *lines):
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        listed = [line.strip() for line in result.stdout.splitlines()[1:]]
        for line in lines:
            self.assertIn(line, listed, result.stdout)
        return listed

    def replace_in_ts(self, locale, old, new):
        path = self.ts_path(locale)
        text = path.read_text(encoding="utf-8")
        self.assertEqual(text.count(old), 1, f"{old!r} in {path.name}")
        path.write_text(text.replace(old, new), encoding="utf-8")

    def write(self, relative, text):
        path = self.tree / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    # --- cases ---

    def test_the_tree_as_it_is_passes(self):
        self.assert_passes()

    def test_a_text_added_to_a_document_without_translation_fails(self):
        self.write("qml/menu/TranslationProbe.qml",
                   'import QtQuick 2.15\n\nItem {\n'
                   '    property string caption: qsTr("Probe caption of %1 laps")\n}\n')
        listed = self.assert_fails_listing(
            "TranslationProbe: 'Probe caption of %1 laps' -- missing in de_DE es_ES it_IT zh_CN")
        self.assertEqual(len(listed), 1, listed)

    def test_a_text_added_to_the_code_without_translation_fails(self):
        self.write("src/core/translationprobe.h",
                   "#pragma once\n#include <QObject>\n\nnamespace Kx::Qiv3::UI {\n\n"
                   "class TranslationProbe : public QObject\n{\n    Q_OBJECT\npublic:\n"
                   "    QString text() const { return tr(\"Probe message\\nsecond line\"); }\n"
                   "    QString other() const { return tr(\"DNS\", \"DID NOT STARTED\"); }\n"
                   "};\n\n} // namespace Kx::Qiv3::UI\n")
        self.assert_fails_listing(
            "Kx::Qiv3::UI::TranslationProbe: 'Probe message\\nsecond line' -- missing in de_DE es_ES it_IT zh_CN",
            "Kx::Qiv3::UI::TranslationProbe: 'DNS' (DID NOT STARTED) -- missing in de_DE es_ES it_IT zh_CN")

    def test_a_text_unfinished_in_one_language_fails(self):
        self.replace_in_ts("it_IT", "<translation>Nascondi online</translation>",
                           '<translation type="unfinished">Nascondi online</translation>')
        listed = self.assert_fails_listing("Ranking: 'Hide online' -- unfinished in it_IT")
        self.assertEqual(len(listed), 1, listed)

    def test_an_empty_translation_fails(self):
        self.replace_in_ts("zh_CN", "<translation>漏圈</translation>", "<translation></translation>")
        self.assert_fails_listing("Kx::Qiv3::UI::PrgSingleStart: 'Skipped lap' -- empty in zh_CN")

    def test_a_translation_that_lost_a_placeholder_fails(self):
        self.replace_in_ts("de_DE", "<translation>Wettkampf wiederhergestellt: %1 wartende Impulse",
                           "<translation>Wettkampf wiederhergestellt: wartende Impulse")
        self.replace_in_ts("es_ES", "<translation>¡N.%u no está en carrera!</translation>",
                           "<translation>¡N. no está en carrera!</translation>")
        listed = self.assert_fails_listing()
        joined = "\n".join(listed)
        self.assertRegex(joined, re.escape("Kx::Qiv3::UI::Application: 'Race recovered: %1 waiting impulses "
                                           "filed again' -- placeholders differ: ") + ".* in de_DE")
        self.assertRegex(joined, re.escape("Kx::Qiv3::UI::LapThread: 'N.%u not running!' -- placeholders differ: ")
                         + ".* in es_ES")
        self.assertEqual(len(listed), 2, listed)

    def test_a_translation_that_lost_a_line_break_fails(self):
        path = self.ts_path("es_ES")
        text = path.read_text(encoding="utf-8")
        # The first translation of the file that spans two lines, joined.
        match = re.search(r"<translation>([^<\n]+)\n([^<\n]+)</translation>", text)
        self.assertIsNotNone(match)
        joined = f"<translation>{match.group(1)} {match.group(2)}</translation>"
        path.write_text(text.replace(match.group(0), joined, 1), encoding="utf-8")
        listed = self.assert_fails_listing()
        self.assertTrue(any("line breaks differ" in line and line.endswith("in es_ES") for line in listed), listed)

    def test_texts_gone_from_the_code_do_not_fail(self):
        # Their translations stay in the files, marked vanished, for reuse.
        (self.tree / "qml" / "menu" / "Ranking.qml").unlink()
        self.assert_passes()

    def test_without_lupdate_the_check_says_so(self):
        result = self.run_check(QIV_LUPDATE=str(self.folder / "no-lupdate"))
        self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
        self.assertIn("lupdate not found", result.stderr)


if __name__ == "__main__":
    unittest.main()
