// The sequence and starting-list files, read back by Python's json module:
// the members in ascending key order, four spaces per level, the content.
#include "testsupport.h"

#include "devices/tavicordevice.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace tavicorexportstest {

using UI::TavicorDevice;

// Prints the document as nested [key, value] pairs in file order, then
// whether the text is exactly Python's own indented, key-sorted form.
const char* const ReadBack = R"(
import json, sys
text = open(sys.argv[1], encoding="utf-8").read()
print(json.dumps(json.loads(text, object_pairs_hook=lambda pairs: [list(p) for p in pairs]), separators=(",", ":")))
print(text.rstrip("\n") == json.dumps(json.loads(text), indent=4, sort_keys=True, ensure_ascii=False))
)";

// Runs the script with the path as its argument and returns its two printed lines: the pairs, then
// True or False. A file that is missing or isn't valid JSON makes Python exit with an error, which
// fails the test here with Python's own message.
QStringList readBack(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(ReadBack), path});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The newline after the last print would otherwise add an empty third entry and break the
    // comparison with a two-entry list.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each test gets its own device and an empty folder, which is removed with its files when the test
// ends.
class TavicorExport : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TavicorDevice device;
};

TEST_F(TavicorExport, SequenceFileFromAFileUrl)
{
    const QString path = folder.filePath(QStringLiteral("my sequence.json"));
    const QVariantList steps{QVariantMap{{"time", -10}, {"color", 2}, {"sound", 1}, {"isFalseStartWindow", false}},
                             QVariantMap{{"time", 0}, {"color", 4}, {"sound", 3}, {"isFalseStartWindow", true}}};
    // The old content is longer than the new document. Spaces left behind it would still parse as
    // JSON, but the script strips only newlines before comparing, so its second line would be
    // False.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4096, ' '));
    old.close();

    EXPECT_TRUE(device.saveSequence("S1", "Alpine \u00E9", steps, QUrl::fromLocalFile(path).toString()));

    EXPECT_EQ(readBack(path),
              (QStringList{R"([["Sequence",[[["Color",2],["IsFalseStartWindow",false],["Sound",1],["Time",-10]],)"
                           R"([["Color",4],["IsFalseStartWindow",true],["Sound",3],["Time",0]]]],)"
                           R"(["SequenceId","S1"],["SequenceName","Alpine \u00e9"]])",
                           "True"}));
}

TEST_F(TavicorExport, SequenceFileThatCannotBeWrittenIsAFailure)
{
    // The folder "missing" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(device.saveSequence("S1", "A", {}, folder.filePath(QStringLiteral("missing/sequence.json"))));
}

TEST_F(TavicorExport, StartingListFileFromAPlainPath)
{
    const QString path = folder.filePath(QStringLiteral("list.json"));
    // One bib number is a number and the other a string, yet both are expected back as numbers;
    // the entry without a date gets no Date member.
    const QVariantList list{QVariantMap{{"bibNumber", 7}, {"time", "10:00:00"}, {"date", "16/12/2026"}},
                            QVariantMap{{"bibNumber", "12"}, {"time", "10:01:00"}}};

    device.saveStartingList("L1", "Heat", list, path);

    EXPECT_EQ(readBack(path),
              (QStringList{R"([["StartingList",[[["BibNumber",7],["Date","16/12/2026"],["Time","10:00:00"]],)"
                           R"([["BibNumber",12],["Time","10:01:00"]]]],["StartingListId","L1"],)"
                           R"(["StartingListName","Heat"]])",
                           "True"}));
}

} // namespace tavicorexportstest
} // namespace Kx::Qiv3::Test
