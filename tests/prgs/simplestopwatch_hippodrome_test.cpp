// The hippodrome sequences of the simple stopwatch: their file in a
// temporary Documents folder (written, read, repaired), the lists the editor
// and the menus read and write, and the selection applied to the worker's
// laps and to the race's average-speed lengths in the race file.
#include "stopwatchworkerfixture.h"
#include "testsupport.h"

#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "prgs/simplestopwatch/hippodromesequence.h"
#include "race/runningrace.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <limits>

#include <unistd.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::HippodromeItem;
using UI::HippodromeSequence;

// A sequence takes one line per item and repeats its code, name and total on each of them, so a
// sequence without items leaves no trace in the file. Times are whole seconds in the file and
// ticks in memory, at 50000 ticks to the second.
const QByteArray Header = "Code;Name;TotalDistance[m];PhysicalChannel;FromTime[s];ToTime[s];Distance[m]\n";

// The sequences as one line: "code/name/total:channel,from,to,distance ..."
// per sequence, separated by " | ".
std::string summary(const QVector<HippodromeSequence>& sequences)
{
    // Times are printed in the ticks the program holds, so a lost fraction of a second shows up in
    // a comparison. An empty list gives an empty string, which the load cases use for "nothing
    // read".
    QStringList parts;
    for (const HippodromeSequence& sequence : sequences) {
        QStringList items;
        for (const HippodromeItem& item : sequence.Items)
            items << QStringLiteral("%1,%2,%3,%4")
                         .arg(item.PhysicalChannel)
                         .arg(item.FromTime)
                         .arg(item.ToTime)
                         .arg(item.Distance);
        parts << QStringLiteral("%1/%2/%3:%4")
                     .arg(sequence.Code, sequence.Name)
                     .arg(sequence.TotalDistance)
                     .arg(items.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(" | ")).toStdString();
}

// The Documents folder of the case lies in the fixture's temporary HOME.
class HippodromeTest : public StopwatchWorkerTest
{
protected:
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    // The expected warning text of the folder test is built from this path, so it must stay the
    // very path the program makes for itself.
    QString folder() const { return documents() + QStringLiteral("/Corvantis/QivPro"); }
    QString filePath() const { return folder() + QStringLiteral("/HippodromeSequences.csv"); }

    // The folder is made first because QFile does not create parent folders. A failed open ends
    // only this helper, not the calling test: ASSERT returns from the function it stands in. The
    // file is closed as the helper returns, so the bytes are on disk before a load follows.
    void writeFile(const QByteArray& content) const
    {
        QDir().mkpath(folder());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The race's stored average-speed lengths, as sqlite3 reads them.
    std::string storedLengths() const { return storedSettings({QStringLiteral("AverageSpeedLeng")}); }

    // The braces give FromTime, ToTime, Distance and PhysicalChannel, not the column order of the
    // file. The distances fall from item to item (1600, 800, 0 of 2000 m), and the lengths test
    // relies on this: each stretch is the difference between two neighbours.
    static HippodromeSequence mile()
    {
        HippodromeSequence sequence;
        sequence.Code = QStringLiteral("M2");
        sequence.Name = QStringLiteral("Mile 2000");
        sequence.TotalDistance = 2000;
        // 12.7 s is 635000 ticks, deliberately not a whole second: the file can only hold 12,
        // while memory and the JSON list keep the 635000.
        sequence.Items = {HippodromeItem{int(12.7 * TicksPerSecond), 0, 1600, 21},
                          HippodromeItem{0, 90 * TicksPerSecond, 800, 22}, HippodromeItem{0, 0, 0, 23}};
        return sequence;
    }
};

// --- The file ---

TEST_F(HippodromeTest, SavedSequencesAreReadBackInWholeSecondsWithoutTheEmptyOnes)
{
    // The sequence without items stands between two others, so a save that stopped at it, or wrote
    // a line for it, would be noticed.
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    HippodromeSequence empty;
    empty.Code = QStringLiteral("E");
    empty.Name = QStringLiteral("Nothing yet");
    empty.TotalDistance = 1000;
    HippodromeSequence second;
    second.Code = QStringLiteral("T1");
    second.Name = QStringLiteral("Trot");
    second.TotalDistance = 1600;
    second.Items = {HippodromeItem{0, 0, 0, 24}};
    stopwatch.setHippodromeSequences({mile(), empty, second});

    stopwatch.saveHippodromeSequence();

    // No line begins with E, and the 12.7 s of the first item has become 12, cut and not rounded
    // to 13.
    EXPECT_EQ(readFile(filePath()).toStdString(), (Header + "M2;Mile 2000;2000;21;12;0;1600\n"
                                                            "M2;Mile 2000;2000;22;0;90;800\n"
                                                            "M2;Mile 2000;2000;23;0;0;0\n"
                                                            "T1;Trot;1600;24;0;0;0\n")
                                                               .toStdString());
    // The list in memory is emptied first; otherwise a load that did nothing would still find the
    // sequences that were saved.
    stopwatch.setHippodromeSequences({});
    stopwatch.loadHippodromeSequence();
    // The first time comes back as 12 * 50000 = 600000 ticks instead of the 635000 it had before
    // the save.
    EXPECT_EQ(summary(stopwatch.hippodromeSequences()),
              "M2/Mile 2000/2000:21,600000,0,1600 22,0,4500000,800 23,0,0,0 | T1/Trot/1600:24,0,0,0");
}

// The new list is written beside the old file and renamed over it: a link
// to the old file still reads the old list whole (a write in place would
// have changed it line by line), and no working file is left behind.
TEST_F(HippodromeTest, ASaveReplacesTheFileWholeAndLeavesNoWorkingFile)
{
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    const QByteArray old = Header + "OLD;Before;900;21;0;0;0\n";
    writeFile(old);
    const QString link = m_home.filePath(QStringLiteral("old-list.csv"));
    // A hard link is a second name for the same file content. A rename over the first name leaves
    // that content to the link, whereas a write in place would show through both names. Hard links
    // need one file system, so the link lies in the same temporary home.
    ASSERT_EQ(::link(QFile::encodeName(filePath()).constData(), QFile::encodeName(link).constData()), 0);
    stopwatch.setHippodromeSequences({mile()});

    stopwatch.saveHippodromeSequence();

    EXPECT_TRUE(readFile(filePath()).startsWith(Header + "M2;Mile 2000;2000;21;12;0;1600\n"));
    EXPECT_EQ(readFile(link), old);
    // Hidden files are listed too, so a working file with a leading dot would also be found. The
    // link lies outside this folder and does not count.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("HippodromeSequences.csv")}));
}

// One file content and what a load makes of it: the lines follow the header, and the result is in
// the form of summary().
struct LoadCase
{
    const char* name;
    QByteArray lines;
    std::string loaded;
};

// GoogleTest finds this by its name and prints the case name in a failure instead of the bytes of
// the struct.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the first case a change of code begins a new sequence, so A, B, A gives three. Name and total
// come from the first line of a group, which is why "ignored" and 1 vanish. In the range case
// 42949 s is 2147450000 ticks and still fits an int, while 42950 s would be 2147500000, above the
// limit of 2147483647.
const LoadCase LoadCases[] = {
    {"TwoGroupsOfOneCodeAreTwoSequences",
     "A;First;900;21;1;2;500\nA;ignored;1;22;3;4;0\nB;Other;400;23;0;0;0\nA;Again;700;24;5;6;0\n",
     "A/First/900:21,50000,100000,500 22,150000,200000,0 | B/Other/400:23,0,0,0 | A/Again/700:24,250000,300000,0"},
    // A hand-edited file: an empty line and a short one are skipped, and
    // the sequences after them are still read.
    {"ShortAndEmptyLinesAreSkipped",
     "A;First;900;21;1;2;500\n\nA;First;900;22\nB;Other;400;23;0;0;0\n",
     "A/First/900:21,50000,100000,500 | B/Other/400:23,0,0,0"},
    {"NumbersThatAreNotDecimalReadAsZero", "A;First;x9;0x15;1.5;-2;7\r\n", "A/First/0:0,0,-100000,7"},
    // 42950 s and more overflow a time: no bound rather than a wrapped time.
    {"SecondsBeyondTheRangeOfTimesReadAsZero", "A;First;900;21;42949;42950;0\nA;First;900;22;-99999999;9;0\n",
     "A/First/900:21,2147450000,0,0 22,0,450000,0"},
    {"AHeaderAloneHoldsNoSequence", "", ""},
};

class HippodromeLoad : public HippodromeTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(HippodromeLoad, TheFileIsReadLineByLine)
{
    // The file is written after the race is opened and the signal spy is set up just before the
    // load, so the one change counted is that of the explicit load.
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    writeFile(Header + GetParam().lines);
    QSignalSpy codes(&stopwatch, &UI::PrgSimpleStopwatch::hippodromeCodesChanged);
    stopwatch.loadHippodromeSequence();
    EXPECT_EQ(summary(stopwatch.hippodromeSequences()), GetParam().loaded);
    // One signal is expected for an empty result as well, since menus showing the old codes have
    // to drop them.
    EXPECT_EQ(codes.count(), 1);
    // Nothing was selected before, so a load that finds sequences selects the first, and one that
    // finds none leaves -1.
    EXPECT_EQ(stopwatch.currentHippodromeSequence(), GetParam().loaded.empty() ? -1 : 0);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HippodromeLoad, ::testing::ValuesIn(LoadCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HippodromeTest, AMissingFileLeavesNoSequenceAndNoSelection)
{
    // Setting the list changes memory only. No file exists here until something saves, so the load
    // below really meets a missing one.
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    stopwatch.setHippodromeSequences({mile()});
    stopwatch.setCurrentHippodromeSequence(0);
    QSignalSpy codes(&stopwatch, &UI::PrgSimpleStopwatch::hippodromeCodesChanged);

    stopwatch.loadHippodromeSequence();

    // A missing file counts as an empty list: the sequence held in memory is dropped, not kept.
    EXPECT_TRUE(stopwatch.hippodromeSequences().isEmpty());
    EXPECT_EQ(stopwatch.currentHippodromeSequence(), -1);
    EXPECT_EQ(codes.count(), 1);
    // The load makes the folder even though there is no file to read in it.
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    // The lost selection is written to the race's settings at once, so a recalled race does not
    // come back with index 0 of a list that is gone.
    EXPECT_EQ(storedSettings({QStringLiteral("CurrentHippodromeSequence")}), "CurrentHippodromeSequence=-1");
}

TEST_F(HippodromeTest, AFolderThatCannotBeMadeReadsAndWritesNothing)
{
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    stopwatch.setHippodromeSequences({mile()});
    stopwatch.setCurrentHippodromeSequence(0);
    // Documents is a plain file: no folder can be made in it.
    ASSERT_TRUE(QDir(documents()).removeRecursively());
    // An empty plain file takes the name of the folder, so making a path below it fails whatever
    // rights the test runs with.
    QFile blocker(documents());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy codes(&stopwatch, &UI::PrgSimpleStopwatch::hippodromeCodesChanged);
    QStringList warnings;
    {
        // The capture lives only in this block, around the two calls whose messages are wanted.
        // Other message types are filtered out below, so only warnings are compared.
        LogCapture log;
        stopwatch.saveHippodromeSequence();
        stopwatch.loadHippodromeSequence();
        for (int i = 0; i < log.messages().size(); ++i) {
            if (log.types().at(i) == QtWarningMsg)
                warnings << log.messages().at(i);
        }
    }
    // Unlike a missing file, a folder that cannot be made leaves the list, the selection and the
    // menus as they were, and the load emits no signal.
    EXPECT_EQ(summary(stopwatch.hippodromeSequences()), summary({mile()}));
    EXPECT_EQ(stopwatch.currentHippodromeSequence(), 0);
    EXPECT_EQ(codes.count(), 0);
    EXPECT_EQ(readFile(documents()).toStdString(), "");
    // The two spaces and the quotes belong to the message. It is expected twice, once from the
    // save and once from the load.
    const QString expected = QStringLiteral("Failed to create Documents Location work directory.  \"%1\"").arg(folder());
    EXPECT_EQ(warnings, QStringList({expected, expected}));
}

// --- The selection ---

struct RepairCase
{
    const char* name;
    // The index the race is left with before the file is written; the file then decides whether it
    // still points at a sequence.
    int storedIndex;
    QByteArray lines;
    int repaired;
    // The lap to stop at, as text. It equals the number of items in the selected sequence, and is
    // 1 when none is selected.
    std::string laps;
};

void PrintTo(const RepairCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the second case index 1 is B with two items, hence "2"; had the repair fallen back to A with
// its single item, the laps would be "1". An index is replaced by -1 only when the list is empty,
// and -1 by 0 only when it is not.
const RepairCase RepairCases[] = {
    {"NoneWithSequencesTakesTheFirst", -1, "A;First;900;21;0;0;500\nA;First;900;22;0;0;0\n", 0, "2"},
    {"AStoredIndexStaysAndIsApplied", 1, "A;First;900;21;0;0;0\nB;Second;800;22;0;0;400\nB;Second;800;23;0;0;0\n", 1,
     "2"},
    {"AnIndexWithoutSequencesIsNone", 1, "", -1, "1"},
    // Beyond the list: kept as the race stored it, and read as none.
    {"AnIndexBeyondTheListSelectsNone", 4, "A;First;900;21;0;0;0\n", 4, "1"},
};

class HippodromeRepair : public HippodromeTest, public ::testing::WithParamInterface<RepairCase>
{
};

TEST_P(HippodromeRepair, TheRecalledSelectionIsRepairedAndApplied)
{
    const RepairCase& c = GetParam();
    // The race keeps the index it was left with (it is saved again when
    // the race closes).
    open(QStringLiteral("SS_IP")).setCurrentHippodromeSequence(c.storedIndex);
    // The file is written only after the index was stored, so the first opening of the race cannot
    // have adjusted the index to it.
    writeFile(Header + c.lines);
    // The race recalled: its settings, then the file.
    UI::PrgSimpleStopwatch& recalled = open(QStringLiteral("SS_IP"), false);
    // At this point no driven worker is attached, so only the repair of the index is checked, not
    // its effect on the laps.
    EXPECT_EQ(recalled.currentHippodromeSequence(), c.repaired);
    // Read again with a worker: the selection reaches its laps.
    auto made = std::make_unique<DrivenStopwatch>(&recalled, nullptr);
    // The raw pointer is taken before the move, which hands the worker over to the program and
    // leaves the unique_ptr empty.
    worker = made.get();
    recalled.setSimpleStopwatchThread(std::move(made));
    worker->begin();
    recalled.loadHippodromeSequence();
    EXPECT_EQ(recalled.currentHippodromeSequence(), c.repaired);
    EXPECT_EQ(std::to_string(race().lapToBeStop()), c.laps);
    // Index 4 with a single sequence is kept but selects nothing, so the name must be empty
    // although the index is not -1.
    const bool selects = c.repaired >= 0 && c.repaired < recalled.hippodromeSequences().size();
    EXPECT_EQ(recalled.getCurrentHippodromeSequenceName().isEmpty(), !selects);
}

INSTANTIATE_TEST_SUITE_P(Cases, HippodromeRepair, ::testing::ValuesIn(RepairCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HippodromeTest, TheSelectionSetsTheLapsAndTheLengthsOfTheRace)
{
    // A running worker is needed here, because the selection is passed on to its laps.
    start(QStringLiteral("SS_IP"));
    UI::PrgSimpleStopwatch& stopwatch = *program;
    HippodromeSequence first;
    first.Code = QStringLiteral("S");
    first.TotalDistance = 1000;
    first.Items = {HippodromeItem{0, 0, 0, 21}};
    // mile() comes second, so the selection of index 1 cannot be mistaken for the default choice
    // of the first sequence.
    stopwatch.setHippodromeSequences({first, mile()});

    stopwatch.setCurrentHippodromeSequence(1);

    EXPECT_EQ(race().lapToBeStop(), 3U);
    EXPECT_EQ(stopwatch.currentLapToBeStop(), 3);
    // Lengths are stored in hundredths of the metres given. Key 0 holds the total, 2000 m as
    // 200000. The laps hold the differences: 2000 - 1600 = 400 m as 40000, then 1600 - 800 = 800 m
    // as 80000. The last stretch, 800 - 0, goes under 65535, the channel of the stop, instead of
    // 3.
    EXPECT_EQ(storedLengths(), "AverageSpeedLeng={\"0\":200000,\"1\":40000,\"2\":80000,\"65535\":80000}");
    EXPECT_EQ(storedSettings({QStringLiteral("CurrentHippodromeSequence")}), "CurrentHippodromeSequence=1");
    EXPECT_EQ(stopwatch.getCurrentHippodromeSequenceName().toStdString(), "Mile 2000");

    // Hand-edited distances beyond any track keep the largest length, and
    // points in the wrong order a stretch of 0, never a wrapped length.
    HippodromeSequence huge;
    huge.Code = QStringLiteral("H");
    huge.TotalDistance = std::numeric_limits<int>::max();
    // The first stretch runs from the largest int down to the smallest, which overflows an int
    // subtraction. The second runs from the smallest int to 5 and is negative.
    huge.Items = {HippodromeItem{0, 0, std::numeric_limits<int>::min(), 21}, HippodromeItem{0, 0, 5, 22}};
    stopwatch.setHippodromeSequences({first, mile(), huge});
    stopwatch.setCurrentHippodromeSequence(2);
    // Total and first stretch end at the largest 32-bit unsigned value. The negative last stretch
    // counts as 0 and leaves no entry, so key 65535 is absent.
    EXPECT_EQ(storedLengths(), "AverageSpeedLeng={\"0\":4294967295,\"1\":4294967295}");

    // Deselecting goes back to one lap and removes the lengths that the sequence had set.
    stopwatch.setCurrentHippodromeSequence(-1);
    EXPECT_EQ(race().lapToBeStop(), 1U);
    EXPECT_FALSE(race().isExistAverageSpeedLength());
}

TEST_F(HippodromeTest, OutsideTheHippodromeThereAreNoCodesAndNoSelection)
{
    // The file is read under this code as well, so the empty lists below come from the kind of
    // race and not from a lack of sequences.
    writeFile(Header + "A;First;900;21;0;0;0\n");
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_AT"));
    stopwatch.loadHippodromeSequence();
    ASSERT_EQ(stopwatch.hippodromeSequences().size(), 1);
    EXPECT_TRUE(stopwatch.getHippodromeCodes().isEmpty());
    EXPECT_TRUE(stopwatch.getHippodromeSequenceNames().isEmpty());
    // A length set by hand, in a race that does not use sequences. Neither selecting nor
    // deselecting may replace or clear it, as deselecting does in the hippodrome.
    race().setAverageSpeedLength(0, 5000);
    stopwatch.setCurrentHippodromeSequence(0);
    stopwatch.setCurrentHippodromeSequence(-1);
    EXPECT_EQ(stopwatch.currentHippodromeSequence(), -1);
    EXPECT_EQ(race().getAverageSpeedLength(0), 5000U);
}

// --- The editor's lists ---

TEST_F(HippodromeTest, TheJsonListIsTheEditorsAndIsStoredInTheFile)
{
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    stopwatch.setHippodromeSequences({mile()});
    // The literal below can be compared as text because a Qt JSON object writes its keys in
    // alphabetical order, whatever order the map was filled in.
    const QVariantList list = stopwatch.getListHippodromeSequence();
    const QString json = QString::fromUtf8(QJsonDocument::fromVariant(list).toJson(QJsonDocument::Compact));
    EXPECT_EQ(json.toStdString(),
              "[{\"Code\":\"M2\",\"Items\":[{\"Distance\":1600,\"FromTime\":635000,\"PhysicalChannel\":21,"
              "\"ToTime\":0},{\"Distance\":800,\"FromTime\":0,\"PhysicalChannel\":22,\"ToTime\":4500000},"
              "{\"Distance\":0,\"FromTime\":0,\"PhysicalChannel\":23,\"ToTime\":0}],\"Name\":\"Mile 2000\","
              "\"TotalDistance\":2000}]");
    // Emptied so that the sequence found afterwards can only come from the JSON text.
    stopwatch.setHippodromeSequences({});
    QSignalSpy codes(&stopwatch, &UI::PrgSimpleStopwatch::hippodromeCodesChanged);

    EXPECT_TRUE(stopwatch.setListHippodromeSequence(json));

    // Memory keeps the 635000 ticks of the JSON although the file written by the same call holds
    // 12 s: the list is not read back after the save.
    EXPECT_EQ(summary(stopwatch.hippodromeSequences()), summary({mile()}));
    EXPECT_EQ(codes.count(), 1);
    EXPECT_EQ(stopwatch.currentHippodromeSequence(), 0);
    EXPECT_TRUE(readFile(filePath()).startsWith(Header + "M2;Mile 2000;2000;21;12;0;1600\n"));
    EXPECT_EQ(stopwatch.getHippodromeCodes(), QVariantList({QStringLiteral("M2")}));
    EXPECT_EQ(stopwatch.getHippodromeSequenceNames(), QVariantList({QStringLiteral("Mile 2000")}));
}

// A ';' or a line break in a code or name would move the fields of the
// file's lines, and a code used twice would merge its sequences when read
// back: the list is refused whole, with a message.
TEST_F(HippodromeTest, ACodeOrNameTheFileCannotKeepIsRefused)
{
    UI::PrgSimpleStopwatch& stopwatch = open(QStringLiteral("SS_IP"));
    // An accepted list goes in first, so each refusal can be checked against a known list and
    // known file bytes.
    ASSERT_TRUE(stopwatch.setListHippodromeSequence(
        QStringLiteral("[{\"Code\":\"A\",\"Name\":\"Kept\",\"TotalDistance\":900,\"Items\":[{\"PhysicalChannel\":21,"
                       "\"FromTime\":0,\"ToTime\":0,\"Distance\":0}]}]")));
    const QByteArray kept = readFile(filePath());
    // The escaped \n becomes a real line break once the JSON is parsed. In the last entry the two
    // Z sequences are not neighbours in the list, but E between them has no items and writes no
    // line, so in the file they would touch and be read as one. The other entries have no items
    // either: codes and names are checked all the same.
    for (const char* refused : {"{\"Code\":\"A;B\",\"Name\":\"N\"}", "{\"Code\":\"A\",\"Name\":\"x;y\"}",
                                "{\"Code\":\"A\\nB\",\"Name\":\"N\"}",
                                "{\"Code\":\"E\",\"Name\":\"Between\"},{\"Code\":\"Z\",\"Name\":\"Again\",\"Items\":"
                                "[{\"PhysicalChannel\":2}]}"}) {
        messages.clear();
        // A valid sequence comes first each time, so a list taken over up to the bad entry would
        // show in the summary.
        const QString json = QStringLiteral("[{\"Code\":\"Z\",\"Name\":\"Fine\",\"Items\":[{\"PhysicalChannel\":1}]},%1]")
                                 .arg(QLatin1String(refused));
        EXPECT_FALSE(stopwatch.setListHippodromeSequence(json)) << refused;
        EXPECT_EQ(summary(stopwatch.hippodromeSequences()), "A/Kept/900:21,0,0,0") << refused;
        EXPECT_EQ(readFile(filePath()), kept) << refused;
        EXPECT_EQ(messages.size(), 1) << refused;
        // The editor can ask for the reason without storing anything; an empty string means that
        // the list is accepted.
        EXPECT_FALSE(stopwatch.hippodromeSequencesRefusal(json).isEmpty()) << refused;
    }
    // Distinct codes without a separator pass the same check.
    EXPECT_EQ(stopwatch.hippodromeSequencesRefusal(QStringLiteral(
                  "[{\"Code\":\"Z\",\"Name\":\"Fine\"},{\"Code\":\"Z2\",\"Name\":\"Also fine\"}]")),
              QString());
}

} // namespace
} // namespace Kx::Qiv3::Test
