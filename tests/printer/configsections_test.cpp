// The configuration sections as the paper shows them: the main lines, the
// time precision, the net-time display mode, the groups and all speed bases.
#include "listprintoutsfixture.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/datetime.h"
#include "events/boardoutput.h"
#include "events/displayboardlist.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <string>
#include <vector>

namespace listprintouts_fixture {
namespace {


// Each test here opens a race, sets only what its section prints, clears the paper, calls one
// print method of the printer and compares the lines on the paper with the expected text. The
// expected lines include the blank ones, so a changed feed fails a test just as a changed word
// does.
class ConfigSectionsTest : public ListPrintoutsTest
{
protected:
    void SetUp() override
    {
        ListPrintoutsTest::SetUp();
        // Needs the base set-up to have run first. The tests then use the opened race through the
        // race pointer without checking it.
        openFixture("SI_AS");
    }

    // Records what the printer puts out from the moment the test object is built, so a test clears
    // it just before the print call it checks; otherwise earlier output would be compared too.
    PaperRecorder paper{printer};
};

// --- Main lines ---

struct MainLinesCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char* name;
    // Runs after the settings common to all cases, so a case states only its differences and can
    // replace a common value.
    std::function<void(UI::RunningRace&)> setUp;
    Lines expected;
};

class MainLines : public ConfigSectionsTest, public testing::WithParamInterface<MainLinesCase>
{};

TEST_P(MainLines, ShowTheFiltersTheLogicalChannelsAndTheHoldOffs)
{
    UI::RunningRace& open = *race;
    open.setPhysic2Logic(1, Qiv3Enum::QSTART);
    open.setPhysic2Logic(2, 5);
    open.setPhysic2Logic(3, Qiv3Enum::QSTOP);
    open.setPhysic2Logic(4, Qiv3Enum::QMANUAL);
    open.setHoldoffTimes(Qiv3Enum::QSTART, 100);
    open.setHoldoffTimes(5, 40);
    open.setHoldoffTimes(Qiv3Enum::QSTOP, 2);
    // All four filters start switched off, so the filter block of a case depends on its own set-up
    // and not on what the opened race holds.
    open.setIsNoiseFilterStartOn(false);
    open.setIsNoiseFilterLapOn(false);
    open.setIsNoiseFilterStopOn(false);
    open.setIsNoiseFilterAuxOn(false);
    GetParam().setUp(open);
    paper.clear();
    printer.printMainLines();
    EXPECT_EQ(paperLines(paper), GetParam().expected);
}

// A printer on a serial line needs both: every feed is a carriage return
// and then a line feed.
TEST_F(ConfigSectionsTest, TheMainLinesFeedsAreCarriageReturnThenLineFeed)
{
    race->setIsNoiseFilterStartOn(true);
    race->setIsNoiseFilterLapOn(false);
    race->setIsNoiseFilterStopOn(false);
    race->setIsNoiseFilterAuxOn(false);
    paper.clear();
    printer.printMainLines();
    QString bytes;
    // The pieces are joined before the comparison, so it does not matter how the printer splits
    // its output. The raw text is needed because a list of lines no longer shows which characters
    // ended them.
    for (const PaperRecorder::Piece& piece : paper.pieces())
        bytes += piece.text;
    // Only the beginning is compared; the table rows are left to the cases of MainLines. With the
    // start filter alone switched on, exactly one filter line stands before the blank line.
    EXPECT_TRUE(bytes.startsWith(QStringLiteral("\r\nNoise filter:\r\nLine  Start\r\n\r\nMAIN LINES:\r\n")))
        << bytes.left(60).toStdString();
}

// Each row fills the paper's width, so its line end leaves an empty line.
const Lines MainLinesTable = {"MAIN LINES:", "Line  | Logic  | Tdis", "", "Start | START  |  100 ms", "",
                              "Lap   | LAP  5 |   40 ms", "", "Stop  | STOP   |    2 ms", ""};

// Takes the head by value and appends to that copy, so the shared table stays unchanged and calls
// can be nested: feeds, then table, then the Aux row.
Lines withLines(Lines head, const Lines& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainLines,
    testing::Values(
        // No filter: only the two feeds before the table.
        MainLinesCase{"no_filter", [](UI::RunningRace&) {},
                      withLines({"", ""}, withLines(MainLinesTable, {"Aux   | MANUAL |    0 ms", "", "", ""}))},
        MainLinesCase{"start_and_stop_filters",
                      [](UI::RunningRace& r) {
                          // Two filters on give two lines, and the two left off give none. The
                          // names are padded to five characters, hence the space after Stop in the
                          // expected text.
                          r.setIsNoiseFilterStartOn(true);
                          r.setIsNoiseFilterStopOn(true);
                      },
                      withLines({"", "Noise filter:", "Line  Start", "Line  Stop ", ""},
                                withLines(MainLinesTable, {"Aux   | MANUAL |    0 ms", "", "", ""}))},
        // Vintage cars: tubes and manual lines, from the channel's number.
        MainLinesCase{"vintage_car_tubes",
                      [](UI::RunningRace& r) {
                          // The paper is 24 characters wide. A row such as Start with M 2 fills it
                          // exactly and leaves an empty line, while the five-digit numbers of the
                          // Stop and Aux rows make them 28 long, so their last four characters
                          // wrap to a line of their own and no empty line follows.
                          r.setProgramType(UI::RaceParameters::VintageCarsTrainingProgram);
                          // Channel 3 is expected as M 2 and channel 2 as T 2, so both share the
                          // number and differ in the letter. The hold-offs were set before this
                          // remapping, and the rows still expect 100 ms and 40 ms: they stay with
                          // the line.
                          r.setPhysic2Logic(1, 3);
                          r.setPhysic2Logic(2, 2);
                      },
                      {"", "", "MAIN LINES:", "Line  | Logic  | Tdis", "", "Start |  M 2   |  100 ms", "",
                       "Lap   |  T 2   |   40 ms", "", "Stop  |  M 32768   |    ", "2 ms", "Aux   |  M 32763   |    ",
                       "0 ms", "", ""}}),
    [](const testing::TestParamInfo<MainLinesCase>& param) { return std::string(param.param.name); });

// --- Time precision ---

class TimePrecision : public ConfigSectionsTest, public testing::WithParamInterface<PrecisionCase>
{};

// The rounding value picks the second line: 0 gives the round off method and 5 the round up from
// .5, unless the IAAF rule is set. The chrono cut only turns the third line from No to Yes.
TEST_P(TimePrecision, ShowsThePrecisionItsRoundingAndTheChronoCut)
{
    const PrecisionCase& row = GetParam();
    race->setTimePrecision(row.precision);
    race->setIsIaafRule(row.iaaf);
    race->setTimeRounding(row.rounding);
    race->setIsCronoCut(row.cronoCut);
    paper.clear();
    printer.printTimePrecision();
    EXPECT_EQ(paperLines(paper), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TimePrecision,
    testing::Values(
        PrecisionCase{"hundredths_cut_off", Qiv3Enum::TIME_PRECISION_CEN, false, 0, false,
                      {"Accu.Net Times:1/100s", "Round off method", "Round off Chrono: No", ""}},
        PrecisionCase{"seconds_rounded_up", Qiv3Enum::TIME_PRECISION_SEC, false, 5, true,
                      {"Accu.Net Times:1s", "Round up method>=.5", "Round off Chrono: Yes", ""}},
        // The rule wins over any rounding.
        PrecisionCase{"ten_thousandths_rule", Qiv3Enum::TIME_PRECISION_DMIL, true, 5, false,
                      {"Accu.Net Times:1/10000s", "IAAF Rule", "Round off Chrono: No", ""}}),
    [](const testing::TestParamInfo<PrecisionCase>& param) { return std::string(param.param.name); });

TEST_F(ConfigSectionsTest, WithoutARaceThePrecisionPrintsNothing)
{
    closeFixture();
    // The fixture is closed before the test lets go of its own pointer, so the printer is called
    // with no race open.
    race.reset();
    paper.clear();
    printer.printTimePrecision();
    // Checks the raw pieces, so even a lone line feed would fail the test.
    EXPECT_TRUE(paper.pieces().isEmpty());
}

TEST_F(ConfigSectionsTest, TheDisplayModeOfNetTimes)
{
    const struct
    {
        Qiv3Enum::DisplayMode mode;
        const char* line;
    } rows[] = {{Qiv3Enum::SHOW_MANCHE, "Show net Times:Run"},
                {Qiv3Enum::SHOW_TOTAL, "Show net Times:Total"},
                {Qiv3Enum::SHOW_LAP, "Show net Times:Lap"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        race->setDisplayMode(row.mode);
        // Needed in each pass, or the second mode would be compared with the lines of the first
        // one as well.
        paper.clear();
        printer.printTotalTimesShowMode();
        EXPECT_EQ(paperLines(paper), (Lines{row.line}));
    }
}

// --- Groups ---

TEST_F(ConfigSectionsTest, GroupsWithTheirBibCountsAndRanges)
{
    using Kx::Qiv3::Test::GroupRange;
    // The second number is the group, counted from 0 and printed from 1. Group 0 holds bibs 1 to
    // 10 and the single bib 15, which makes 11; group 1 holds 20 to 29, which makes 10. A range
    // with equal ends prints as one bib.
    Kx::Qiv3::Test::storeGroupRanges(*race, {GroupRange{1, 0, 1, 10}, GroupRange{1, 0, 15, 15},
                                             GroupRange{1, 1, 20, 29}});
    paper.clear();
    printer.printGroups();
    EXPECT_EQ(paperLines(paper), (Lines{"Groups Structure   ", "#1 Group 1 (11)", "from     1 to    10",
                                     "   15", "", "#2 Group 2 (10)", "from    20 to    29", "", "", ""}));
}

// A range stored without its last bib is one bib; one without its first
// bib is not counted (the race file may hold either).
TEST_F(ConfigSectionsTest, RangesWithoutABibAreCountedAsTheyPrint)
{
    using Kx::Qiv3::Test::GroupRange;
    UI::GroupsListModelEx& groups =
        Kx::Qiv3::Test::storeGroupRanges(*race, {GroupRange{1, 0, 500, 500}, GroupRange{1, 0, 7, 9}});
    // With its last bib unset, 500 still prints and counts as one. The range 7 to 9 loses its
    // first bib in the next statement and drops out of both the list and the count, so the group
    // shows 1.
    exec(QStringLiteral("UPDATE GroupBibs SET BibTo = -1 WHERE BibFrom = 500"), {});
    exec(QStringLiteral("UPDATE GroupBibs SET BibFrom = -1 WHERE BibFrom = 7"), {});
    // The statements above change the stored rows behind the model's back, so it has to read them
    // again before printing.
    groups.refresh();
    paper.clear();
    printer.printGroups();
    EXPECT_EQ(paperLines(paper), (Lines{"Groups Structure   ", "#1 Group 1 (1)", "  500", "", "", ""}));
}

// Bibs are read at their full width (the last 32-bit value is a bib, not
// "unset"), and a range of bib 0 alone is a range like any other: the
// ranges after it are listed and counted too.
TEST_F(ConfigSectionsTest, RangesAreReadAtFullWidthAndBibZeroIsARange)
{
    using Kx::Qiv3::Test::GroupRange;
    UI::GroupsListModelEx& groups = Kx::Qiv3::Test::storeGroupRanges(
        *race, {GroupRange{1, 0, 100, 100}, GroupRange{1, 0, 200, 202}, GroupRange{1, 0, 300, 300}});
    exec(QStringLiteral("UPDATE GroupBibs SET BibFrom = 0, BibTo = 0 WHERE BibFrom = 100"), {});
    // Both ends lie above 4294967295, so a 32-bit read would change them. The total is 1 bib for
    // 0, 3 for this range and 1 for the last, which makes 5.
    exec(QStringLiteral("UPDATE GroupBibs SET BibFrom = 5000000000, BibTo = 5000000002 WHERE BibFrom = 200"), {});
    // This value has all 32 bits set, the same pattern as -1 in a signed 32-bit number, so a
    // narrow read would take it for an unset bib.
    exec(QStringLiteral("UPDATE GroupBibs SET BibFrom = 4294967295, BibTo = 4294967295 WHERE BibFrom = 300"), {});
    groups.refresh();
    paper.clear();
    printer.printGroups();
    // The range's line is wider than the paper: it wraps.
    EXPECT_EQ(paperLines(paper), (Lines{"Groups Structure   ", "#1 Group 1 (5)", "    0", "from 5000000000 to 50000",
                                     "00002", "4294967295", "", "", ""}));
}

TEST_F(ConfigSectionsTest, NoGroupsDefined)
{
    paper.clear();
    printer.printGroups();
    EXPECT_EQ(paperLines(paper), (Lines{"Groups not defined    ", "", ""}));
}

// --- All speed bases ---

TEST_F(ConfigSectionsTest, AllSpeedBasesNameTheirUnit)
{
    race->setIsMultibase(true);
    race->setSpeedMaxRange(Qiv3Enum::KM_M);
    // Lengths are in centimetres: 150000 is 1500 m and prints as 1km 500m, while the 2000 below
    // prints as 20m 0cm. The average length set for the start channel appears as the stretch from
    // start to stop.
    race->setAverageSpeedLength(Qiv3Enum::QSTART, 150000);
    race->setRadioSpeedLength(Qiv3Enum::QSTOP, 2000);
    paper.clear();
    printer.printAllSpeedBases();
    EXPECT_EQ(paperLines(paper), (Lines{"SPEED BASE", "Speed base range:", "Kilometer/Meter", "AVERAGE SPEED BASE",
                                     "L.Start-Stop:1km 500m", "", "RADIO SPEED BASE", "Stop:20m 0cm", "", ""}));
}

// --- Automatic starts ---

TEST_F(ConfigSectionsTest, AutomaticStartSequencesInTheirThreeForms)
{
    using Sequence = UI::RunningRace::AutostartSequence;
    const qint64 start = UI::DateTime::qDateTimeToTicks(QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    Sequence withoutLastBib;
    withoutLastBib.firstBib = 1U;
    withoutLastBib.run = 1;
    // Interval starts: from the start time, 30 s apart.
    Sequence intervals;
    intervals.firstBib = 10U;
    intervals.lastBib = 20U;
    intervals.increment = 2;
    intervals.startTime = start;
    // The interval is held in ticks, and the paper shows it in seconds.
    intervals.interval = 30 * TicksPerSecond;
    intervals.run = 1;
    // A pursuit started by hand, and one started at a time.
    Sequence manual;
    // No increment and no start time are set. The missing time gives the manual start line, and
    // the sequence prints as a pursuit just like the copy below with its increment of -1.
    manual.firstBib = 1U;
    manual.lastBib = 9U;
    manual.run = 2;
    Sequence pursuit = manual;
    pursuit.increment = -1;
    pursuit.startTime = start;
    pursuit.run = 3;
    // The order of this list gives the printed numbers, so the three complete sequences appear as
    // 2, 3 and 4.
    race->setAutostartSequences({withoutLastBib, intervals, manual, pursuit});
    paper.clear();
    printer.printAutostart();
    paper.save(QStringLiteral("autostart"));
    // The date in the device's own day and month order.
    int first = 0;
    int second = 0;
    int year = 0;
    // The expected date uses the format set in the application's context, so the test holds for
    // either order: 14 March gives 14/03/2026 with the day first and 03/14/2026 with the month
    // first.
    UI::DateTime::ticksToDisplayDate(start, first, second, year, UI::CoreContext::dateFormat());
    const QString day = QString::asprintf("%02d/%02d/%04d", first, second, year);
    // The sequence skipped for its missing last bib still takes number 1.
    EXPECT_EQ(paperLines(paper),
              (Lines{"AUTOMATIC START LIST", "", "Sequence  2  Run    1", "fr  N. 10 toN.20", "increment 2",
                     " hh 10:30:00.0000 ", " of " + day.toStdString(), "Interval     30 s", "", "",
                     "Sequence  3  Run    2", "fr  N. 1 toN.9", "Pursuit (Gundersen)", "Manual START",
                     "Sequence  4  Run    3", "fr  N. 1 toN.9", "Pursuit (Gundersen)", " hh 10:30:00.0000 ",
                     " of " + day.toStdString(), ""}));
}

TEST_F(ConfigSectionsTest, NoAutomaticStartSequence)
{
    UI::RunningRace::AutostartSequence withoutFirstBib;
    withoutFirstBib.lastBib = 4U;
    // An empty list and a list whose only sequence lacks its first bib must print the same single
    // message.
    for (const QVector<UI::RunningRace::AutostartSequence>& sequences :
         {QVector<UI::RunningRace::AutostartSequence>{}, QVector<UI::RunningRace::AutostartSequence>{withoutFirstBib}}) {
        race->setAutostartSequences(sequences);
        paper.clear();
        printer.printAutostart();
        EXPECT_EQ(paperLines(paper), (Lines{"No sequence defined !!"}));
    }
}

// --- Displayboards ---

TEST_F(ConfigSectionsTest, TheDisplayboardsShowEveryAddressWithAPage)
{
    giveBoards();
    UI::BoardOutput* board = race->displayboard();
    // Stops the test here if there is no board, since the lines below use the pointers directly.
    ASSERT_NE(board, nullptr);
    ASSERT_NE(race->displayboardsModel(), nullptr);
    board->setStopPause(5);
    board->setLapPause(12);
    paper.clear();
    printer.printConfigDisplayboard();
    // Without boards: the pauses only.
    const Lines head{"DISPLAYB. CONFIGURATION", "", "Visualization pause", "STOP     5 s", "LAP     12 s",
                     "Virtual Scoreboard:"};
    Lines expected = head;
    expected.push_back("");
    EXPECT_EQ(paperLines(paper), expected);

    // Pages on addresses 0 and 3; the others show none.
    QJsonArray boards;
    // Each pair is an address and the index of its page. The page on address 3 is expected with
    // the number 2, so that number is neither the address nor the index.
    for (const auto& [line, page] : {std::pair<int, int>{0, 0}, std::pair<int, int>{3, 3}})
        boards.append(QJsonObject{{QStringLiteral("RowIndex"), line}, {QStringLiteral("DisplayboardIndex"), page}});
    ASSERT_TRUE(race->displayboardsModel()->convertJSonArray(boards));
    board->recreateBdispFunctions();
    paper.clear();
    printer.printConfigDisplayboard();
    paper.save(QStringLiteral("displayboards"));
    // Starts again from the head, because the first check added a closing blank line that must now
    // come after the addresses.
    expected = head;
    for (const char* line : {"ADDRESS:  0", "   1 Pannero", "Running Time", "ADDRESS:  3", "   2 Pannero", "Athlete Name", ""})
        expected.push_back(line);
    EXPECT_EQ(paperLines(paper), expected);
}

} // namespace
} // namespace listprintouts_fixture
