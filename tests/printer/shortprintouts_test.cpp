// The short printouts as the paper shows them: the start header, the runs
// left out of the total time, the synchronisation reports, the speed bases
// and the swimming program's special lengths.
#include "listprintoutsfixture.h"

#include "core/corecontext.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "testsupport.h"

#include <QMap>

#include <functional>
#include <string>
#include <vector>

namespace listprintouts_fixture {
namespace {

// 10 February 2026 in ticks from 1970.
constexpr qint64 RaceDay = qint64(20494) * 86400 * TicksPerSecond;

// --- The start header ---

struct HeaderCase
{
    // Becomes the suffix of the test's name through the generator below, so it must be unique in
    // the suite and hold just letters, digits and underscores.
    const char* name;
    Printer::ReleaseInfo info;
    Lines expected;
};

// Needs no race: the printer gets its release information from a source the test installs, so the
// plain parameterised base is enough.
class StartHeader : public testing::TestWithParam<HeaderCase>
{};

// The number is printed whole in decimal, then as seven bits with the lowest first: 5 is 1 + 4, so
// bits 0 and 2 give 1010000. 128 sets bit 7 alone, which lies past the seven shown, so its bits
// read 0000000 while the decimal still says 128.
TEST_P(StartHeader, ShowsTheVersionAndTheSevenLowestGroupBits)
{
    Printer printer;
    PaperRecorder paper(printer);
    // A copy, which the source below captures by value, so the function held by the printer refers
    // to nothing outside itself.
    const Printer::ReleaseInfo info = GetParam().info;
    printer.setReleaseInfoSource([info] { return info; });
    printer.printReleaseVersion();
    EXPECT_EQ(paperLines(paper), GetParam().expected);
    EXPECT_EQ(printer.releaseVersionPrints(), 1);
}

// The rows cover one mixed pattern, no bit, all seven bits and the first value that no longer fits
// in seven.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartHeader,
    testing::Values(
        HeaderCase{"channel_5",
                   {QStringLiteral("1.19.3"), QStringLiteral("02/02/2026"), 5},
                   {"QivPro By Corvantis", "Version 1.19.3", "of 02/02/2026", "", "Brevane Ch./Group Id:",
                    "5 (1010000)"}},
        HeaderCase{"channel_0", {QStringLiteral("1.19.3"), QStringLiteral("02/02/2026"), 0},
                   {"QivPro By Corvantis", "Version 1.19.3", "of 02/02/2026", "", "Brevane Ch./Group Id:",
                    "0 (0000000)"}},
        HeaderCase{"channel_127", {QStringLiteral("1.19.3"), QStringLiteral("02/02/2026"), 127},
                   {"QivPro By Corvantis", "Version 1.19.3", "of 02/02/2026", "", "Brevane Ch./Group Id:",
                    "127 (1111111)"}},
        HeaderCase{"channel_128_shows_seven_bits", {QStringLiteral("1.19.3"), QStringLiteral("02/02/2026"), 128},
                   {"QivPro By Corvantis", "Version 1.19.3", "of 02/02/2026", "", "Brevane Ch./Group Id:",
                    "128 (0000000)"}},
        // A version that cannot be read leaves the labels alone.
        HeaderCase{"unreadable_version", {QString(), QString(), 5},
                   {"QivPro By Corvantis", "Version ", "of ", "", "Brevane Ch./Group Id:", "5 (1010000)"}}),
    [](const testing::TestParamInfo<HeaderCase>& param) { return std::string(param.param.name); });

// --- The race's printouts ---
// The time formatter leaves a blank after a time of day, and the running
// format blanks the hour and minute fields that are 0.

class ShortPrintoutsTest : public ListPrintoutsTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the calls below build on its fixture, and TearDown undoes the
        // steps with the base last.
        ListPrintoutsTest::SetUp();
        UI::CoreContext::setPhysicalChannelNames({{Line, QStringLiteral("LINE 3")}});
        // The format belongs to the application context, not to this fixture, so the former value
        // is kept for TearDown. Without it the day-first format would leak into later tests of the
        // same process.
        dateFormat = UI::CoreContext::dateFormat();
        UI::CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY);
        openFixture("SI_AS");
    }
    void TearDown() override
    {
        // The names are emptied, whereas the date format goes back to the value SetUp found.
        UI::CoreContext::setPhysicalChannelNames({});
        UI::CoreContext::setDateFormat(dateFormat);
        ListPrintoutsTest::TearDown();
    }

    static constexpr int Line = 3;
    int dateFormat = 0;
    // Attached to the inherited printer, which as part of the base is built before this member and
    // destroyed after it.
    PaperRecorder paper{printer};
};

struct RunsCase
{
    const char* name;
    // Run numbers to take out of the total. The order does not matter, as each one just switches a
    // flag of the race.
    std::vector<int> leftOut;
    // The lines between the two title lines and the closing empty line, both of which the test
    // adds itself.
    Lines rows;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class RunsLeftOut : public ShortPrintoutsTest, public testing::WithParamInterface<RunsCase>
{};

// Neighbouring runs collapse into one row: 3, 5, 6, 7 print as "Run 3" and "Runs 5..7", because
// the missing 4 ends the first stretch.
TEST_P(RunsLeftOut, GroupsConsecutiveRunsLeftOutOfTheTotal)
{
    // Puts all runs back into the total first, so that the loop leaves out exactly the runs of the
    // case whatever the race file held.
    race->resetRunsForTotal(true);
    for (const int run : GetParam().leftOut)
        race->setRunsForTotal(run, false);
    paper.clear();
    printer.printRunForTotalTime();
    Lines expected{"Runs excluded for", "Total time calculation"};
    expected.insert(expected.end(), GetParam().rows.begin(), GetParam().rows.end());
    expected.push_back("");
    EXPECT_EQ(paperLines(paper), expected);
}

// Both ends are included, so 1 and 999 give 999 runs; a first run above the last gives an empty
// list.
std::vector<int> runsFromTo(int first, int last)
{
    std::vector<int> runs;
    for (int run = first; run <= last; ++run)
        runs.push_back(run);
    return runs;
}

// Run 999 is the last one listed, so the cases touch it from both sides: alone, as the end of the
// full range, and with 1000 and 1001 just beyond it.
INSTANTIATE_TEST_SUITE_P(Rows, RunsLeftOut,
                         testing::Values(RunsCase{"none", {}, {"No runs excluded"}},
                                         RunsCase{"a_run_and_a_range", {3, 5, 6, 7}, {"Run 3", "Runs 5..7"}},
                                         RunsCase{"every_run", runsFromTo(1, 999), {"Runs 1..999"}},
                                         RunsCase{"the_last_run", {999}, {"Run 999"}},
                                         // Runs past the last are never listed.
                                         RunsCase{"beyond_the_last_run", {1000, 1001}, {"No runs excluded"}}),
                         [](const testing::TestParamInfo<RunsCase>& param) { return std::string(param.param.name); });

// Without a race there is nothing to say about its runs: a warning, no
// paper.
TEST_F(ShortPrintoutsTest, WithoutARaceTheRunsLeftOutPrintNothing)
{
    // The fixture is closed while the race still exists; the reset then drops the test's own
    // pointer to it.
    closeFixture();
    race.reset();
    paper.clear();
    // Must be alive before the print call, or the warning would be logged before the capture
    // listens.
    Kx::Qiv3::Test::LogCapture log;
    printer.printRunForTotalTime();
    EXPECT_TRUE(paper.pieces().isEmpty());
    EXPECT_TRUE(log.types().contains(QtWarningMsg)) << log.messages().join(QLatin1Char('\n')).toStdString();
}

// The title is wider than the paper: its last blank wraps.
const std::string SynchronizedTitle[] = {"    SYNCHRONIZED        ", " "};

// This overload takes the hour and the date as text and prints them as given, so the hour has
// neither fractions nor the formatter's trailing blank.
TEST_F(ShortPrintoutsTest, TheSynchronisationReportWithTheEnteredTexts)
{
    paper.clear();
    printer.printSync(Line, QStringLiteral("10:00:00"), QStringLiteral("10/02/2026"));
    EXPECT_EQ(paperLines(paper), (Lines{"", SynchronizedTitle[0], SynchronizedTitle[1], "Line: LINE 3",
                                     "Date: 10/02/2026", "Hour: 10:00:00"}));
}

TEST_F(ShortPrintoutsTest, TheSynchronisationReportWithTheTimeSet)
{
    // 10 * 60 minutes make ten o'clock and 120 ten-thousandths make 0.0120 s. The date line comes
    // from the same tick value, which is why the race day is added.
    const qint64 time = RaceDay + 10 * 60 * TicksPerMinute + 120 * TicksPerTenThousandth;
    paper.clear();
    printer.printSync(Line, time, QStringLiteral(" GPS"));
    EXPECT_EQ(paperLines(paper), (Lines{"", SynchronizedTitle[0], SynchronizedTitle[1], "Line: LINE 3 GPS",
                                     "Date: 10/02/2026", "Hour: 10:00:00.0120 "}));
    // A channel without a name: the label alone.
    paper.clear();
    // Index 3 below is the line label, after the empty line and the two pieces of the title.
    printer.printSync(7, time);
    EXPECT_EQ(paperLines(paper).at(3), "Line: ");
}

struct TestSyncCase
{
    const char* name;
    // Ticks since midnight; the test adds the race day before printing.
    qint64 timeOfDay;
    // Without the blank that follows a time of day, which the test appends.
    const char* hour;
    // The whole line with its padding: the signed seconds end at column 13, so "+30.0000" has one
    // leading blank fewer than "+0.0120".
    const char* deviation;
};

class SynchronisationTest : public ShortPrintoutsTest, public testing::WithParamInterface<TestSyncCase>
{};

// The sign tells the side of the minute: 09:59:59.9880 is 0.0120 s short of 10:00, so it prints
// -0.0120 and not +59.9880.
TEST_P(SynchronisationTest, PrintsTheDistanceToTheNearestFullMinute)
{
    paper.clear();
    EXPECT_TRUE(printer.printTestSync(Line, RaceDay + GetParam().timeOfDay));
    EXPECT_EQ(paperLines(paper), (Lines{"", "  SYNCHRONIZATION TEST", "Line: LINE 3", "Date: 10/02/2026",
                                     std::string("Hour: ") + GetParam().hour + " ", "Diff. full minute:",
                                     GetParam().deviation, ""}));
}

// 600 minutes are 10:00 as a time of day, a full minute from which the cases step away on both
// sides.
constexpr qint64 TenHours = 600 * TicksPerMinute;

// Half a minute is equally far from both neighbours and counts from the minute already passed,
// hence +30.0000. An exact minute prints a plus sign too.
INSTANTIATE_TEST_SUITE_P(
    Rows, SynchronisationTest,
    testing::Values(
        TestSyncCase{"after_the_minute", TenHours + 120 * TicksPerTenThousandth, "10:00:00.0120", "      +0.0120"},
        TestSyncCase{"before_the_minute", TenHours - 120 * TicksPerTenThousandth, "09:59:59.9880", "      -0.0120"},
        TestSyncCase{"half_a_minute_after", TenHours + 30 * TicksPerSecond, "10:00:30.0000", "     +30.0000"},
        TestSyncCase{"on_the_minute", TenHours, "10:00:00.0000", "      +0.0000"}),
    [](const testing::TestParamInfo<TestSyncCase>& param) { return std::string(param.param.name); });

// --- Speed bases ---

struct SpeedBaseCase
{
    const char* name;
    // The defaults describe an average-speed printout of a single-start race with several bases in
    // metres and centimetres, so a case states just what differs.
    bool radio = false;
    bool multibase = true;
    // Picks the pair of units: 150000 prints as 1km 500m under KM_M, while M_CM prints metres and
    // centimetres.
    Qiv3Enum::SpeedMaxRange range = Qiv3Enum::M_CM;
    int programType = UI::RaceParameters::SingleStartProgram;
    // Lengths in centimetres, so 5050 prints as 50m 50cm. The key is a lap number or one of the
    // channel constants.
    QMap<int, uint> lengths;
    // The lines after the title.
    Lines rows;
};

class SpeedBases : public ShortPrintoutsTest, public testing::WithParamInterface<SpeedBaseCase>
{};

TEST_P(SpeedBases, PrintTheRowsOfTheLengthsSet)
{
    const SpeedBaseCase& row = GetParam();
    // The program type changes the labels: the vintage car training program prints "L.Tr1" where
    // the others print "L.Lap1".
    race->setProgramType(row.programType);
    race->setIsMultibase(row.multibase);
    race->setSpeedMaxRange(row.range);
    for (auto length = row.lengths.cbegin(); length != row.lengths.cend(); ++length) {
        if (row.radio)
            race->setRadioSpeedLength(length.key(), length.value());
        else
            race->setAverageSpeedLength(length.key(), length.value());
    }
    paper.clear();
    printer.printSpeedBases(row.radio);
    Lines expected{row.radio ? "RADIO SPEED BASE" : "AVERAGE SPEED BASE"};
    expected.insert(expected.end(), row.rows.begin(), row.rows.end());
    // No closing empty line is added here, unlike in the other tests: the rows bring their own,
    // because the message for nothing defined is not followed by one.
    EXPECT_EQ(paperLines(paper), expected);
}

// The change runs last, on a row that is already filled, so it can override the defaults as well
// as the arguments.
SpeedBaseCase base(const char* name, QMap<int, uint> lengths, Lines rows,
                   const std::function<void(SpeedBaseCase&)>& change = {})
{
    SpeedBaseCase row;
    row.name = name;
    row.lengths = std::move(lengths);
    row.rows = std::move(rows);
    // The default argument is an empty std::function, and calling that would throw.
    if (change)
        change(row);
    return row;
}

// These share the key space of the lengths with the lap numbers, so one map can hold a start, some
// laps and a stop.
constexpr int StartChannel = Qiv3Enum::QSTART;
constexpr int StopChannel = Qiv3Enum::QSTOP;

const auto Radio = [](SpeedBaseCase& c) { c.radio = true; };
const auto OneBase = [](SpeedBaseCase& c) { c.multibase = false; };

// Only neighbouring laps of equal length share a row: 500, 700, 500 gives three rows, since lap 2
// separates the equal ones. With one base the average printout ignores numbered laps, so a length
// for lap 1 alone counts as nothing defined, while the radio printout takes lap 1 and ignores lap
// 2: 123456 cm is 1234 m 56 cm, shown as 234m 56cm.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpeedBases,
    testing::Values(
        base("laps_and_final_lap", {{1, 10000}, {2, 10000}, {3, 10000}, {4, 5050}, {StopChannel, 2000}},
             {"L.Lap1..3:100m 0cm", "L.Lap4:50m 50cm", "L.LapF-Stop:20m 0cm", ""}),
        base("kilometres", {{StartChannel, 150000}, {2, 250000}, {3, 250000}, {4, 250000}, {5, 250000}},
             {"L.Start-Stop:1km 500m", "L.Lap2..5:2km 500m", ""},
             [](SpeedBaseCase& c) { c.range = Qiv3Enum::KM_M; }),
        // The metres are those below a kilometre.
        base("metres_below_a_kilometre", {{StartChannel, 123456}}, {"L.Start-Stop:234m 56cm", ""}),
        base("nothing_set", {}, {"Nothing definited Base"}),
        base("only_a_stop", {{StopChannel, 2000}}, {"L.LapF-Stop:20m 0cm", ""}),
        base("a_lap_between_laps_of_nothing", {{3, 500}}, {"L.Lap3:5m 0cm", ""}),
        base("equal_laps_interrupted", {{1, 500}, {2, 700}, {3, 500}},
             {"L.Lap1:5m 0cm", "L.Lap2:7m 0cm", "L.Lap3:5m 0cm", ""}),
        base("vintage_car_trials", {{StartChannel, 500}, {1, 500}, {StopChannel, 500}},
             {"L.Start-Stop:5m 0cm", "L.Tr1:5m 0cm", "L.TrF-Stop:5m 0cm", ""},
             [](SpeedBaseCase& c) { c.programType = UI::RaceParameters::VintageCarsTrainingProgram; }),
        base("one_base_split_only", {{Qiv3Enum::QAUX, 2500}}, {"L.Split:25m 0cm", ""}, OneBase),
        base("one_base_lap_and_split", {{Qiv3Enum::QLAP_GENERIC, 40000}, {Qiv3Enum::QAUX, 2500}},
             {"L.Lap:400m 0cm", "L.Split:25m 0cm", ""}, OneBase),
        base("one_base_nothing", {{1, 500}}, {"Nothing definited Base"}, OneBase),
        base("radio_start_and_stop", {{StartChannel, 1050}, {StopChannel, 2000}},
             {"L.Start:10m 50cm", "Stop:20m 0cm", ""}, Radio),
        base("radio_last_lap_on_its_own",
             [] {
                 // Built in a lambda called on the spot, as an initialiser list cannot hold a
                 // loop.
                 QMap<int, uint> lengths;
                 for (int lap = 1; lap <= 14; ++lap)
                     lengths.insert(lap, 1000);
                 // A different length ends the range at lap 14; the next case gives lap 15 the
                 // common length and it joins the others.
                 lengths.insert(15, 1200);
                 return lengths;
             }(),
             {"L.Lap1..14:10m 0cm", "L.Lap15:12m 0cm", ""}, Radio),
        base("radio_every_lap",
             [] {
                 QMap<int, uint> lengths;
                 for (int lap = 1; lap <= 15; ++lap)
                     lengths.insert(lap, 1000);
                 return lengths;
             }(),
             {"L.Lap1..15:10m 0cm", ""}, Radio),
        // One base: the first lap's length, read as 32-bit parts.
        base("radio_one_base_lap", {{1, 123456}, {2, 999}}, {"L.Lap:234m 56cm", ""},
             [](SpeedBaseCase& c) {
                 c.radio = true;
                 c.multibase = false;
             }),
        base("radio_nothing", {}, {"No defined basis"}, Radio)),
    [](const testing::TestParamInfo<SpeedBaseCase>& param) { return std::string(param.param.name); });

// The lines without a line end are ended by the closing feed.
TEST_F(ShortPrintoutsTest, NothingDefinedEndsWithTheClosingFeed)
{
    race->setIsMultibase(true);
    paper.clear();
    printer.printSpeedBases(false);
    const QVector<PaperRecorder::Piece> pieces = paper.pieces();
    // Stops the test here on another count, since the indexed reads below need all four pieces:
    // the title, the message, and the closing feed as a large "\r" followed by "\n".
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces.at(1).text, QStringLiteral("Nothing definited Base"));
    EXPECT_TRUE(pieces.at(2).largeLF);
    EXPECT_EQ(pieces.at(2).text, QStringLiteral("\r"));
    EXPECT_EQ(pieces.at(3).text, QStringLiteral("\n"));
}

struct SpecialCase
{
    const char* name;
    // Keyed by slot from 0 and in whole metres, unlike the speed bases, which count laps from 1
    // and centimetres.
    QMap<int, uint> lengths;
    Lines rows;
};

class SpecialLengths : public ShortPrintoutsTest, public testing::WithParamInterface<SpecialCase>
{};

TEST_P(SpecialLengths, RunsOfEqualLengthsShareARow)
{
    paper.clear();
    // The lengths go to the printer directly; nothing is stored in the race first.
    printer.printSpecialLengths(GetParam().lengths);
    Lines expected{"Special length"};
    expected.insert(expected.end(), GetParam().rows.begin(), GetParam().rows.end());
    expected.push_back("");
    EXPECT_EQ(paperLines(paper), expected);
}

// The first length goes to slot 0, which prints as lap 1: 25, 12, 25 become laps 1, 2 and 3.
QMap<int, uint> lapSlots(std::initializer_list<uint> metres)
{
    QMap<int, uint> lengths;
    int slot = 0;
    for (const uint length : metres)
        lengths.insert(slot++, length);
    return lengths;
}

// The list covers ten laps even when the map is empty: missing slots count as 0, so they merge
// into "L.Lap1..10:0m". In the first case slots 0 to 7 print as laps 1 to 8, and slots 8 and 9 as
// laps 9 to 10.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecialLengths,
    testing::Values(SpecialCase{"two_runs", lapSlots({25, 25, 25, 25, 25, 25, 25, 25, 12, 12}),
                                {"L.Lap1..8:25m", "L.Lap9..10:12m"}},
                    SpecialCase{"all_equal", lapSlots({50, 50, 50, 50, 50, 50, 50, 50, 50, 50}), {"L.Lap1..10:50m"}},
                    SpecialCase{"none_set", {}, {"L.Lap1..10:0m"}},
                    SpecialCase{"a_single_slot", lapSlots({25, 12, 25, 25, 25, 25, 25, 25, 25, 25}),
                                {"L.Lap1:25m", "L.Lap2:12m", "L.Lap3..10:25m"}}),
    [](const testing::TestParamInfo<SpecialCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace listprintouts_fixture
