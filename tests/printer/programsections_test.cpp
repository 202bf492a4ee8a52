// The timing programs' settings sections as the paper shows them, each with
// the settings a program hands in and the race values the section reads,
// and the pages' requests that make the open race's program hand its
// settings in.
#include "listprintoutsfixture.h"

#include "core/psenum.h"
#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "events/boardoutput.h"
#include "events/timingprogram.h"

#include <functional>
#include <string>
#include <vector>

namespace listprintouts_fixture {
namespace {

using Configuration = UI::PrintOutput;

// Prints the settings section of each timing program and compares the recorded lines with the
// expected paper. Most tests fill a settings struct by hand, put the values the section takes from
// elsewhere on the race, its board or the printer, and then print through printedBy. SetUp opens a
// race and resets its display mode and lap count, so a test only sets what differs. The last test
// takes the other path: it sets properties on the open race's program and calls the page requests,
// which print only if that program is the one asked for.
class ProgramSectionsTest : public ListPrintoutsTest
{
protected:
    // The order matters: the race is used directly after openFixture, so it has to be open by
    // then. The display mode and the laps are set here because several sections print them
    // although they are not in the settings struct.
    void SetUp() override
    {
        ListPrintoutsTest::SetUp();
        openFixture("SI_AS");
        giveBoards();
        race->setDisplayMode(Qiv3Enum::SHOW_MANCHE);
        race->setLapToBeStop(0);
    }

    // The paper of one print, saved for a person to read.
    Lines printedBy(const std::function<void()>& print, const QString& name)
    {
        // Without this, lines of an earlier print in the same test would be counted in, and the
        // checks for an empty paper in the last test would fail.
        paper.clear();
        print();
        paper.save(name);
        return paperLines(paper);
    }

    PaperRecorder paper{printer};
};

// --- Single start ---

struct SingleStartCase
{
    // Used both in the saved paper's name and as the suffix of the test's name, so it must be
    // unique in the suite and hold only letters, digits and underscores.
    const char* name;
    // Goes to the race, not into the settings. 0 prints as Disabled, another value as the number
    // itself.
    uint lapToBeStop;
    Qiv3Enum::DisplayMode displayMode;
    Configuration::SingleStartConfiguration settings;
    Lines expected;
};

// The parameter interface is added on its own because the fixture already derives from the test
// base class; TestWithParam would bring that base in a second time.
class SingleStartSection : public ProgramSectionsTest, public testing::WithParamInterface<SingleStartCase>
{};

TEST_P(SingleStartSection, ShowsTheSearchesTheRelayTheKeysAndTheOutputs)
{
    const SingleStartCase& row = GetParam();
    // These two replace the values from SetUp and must be set before the print, which reads them
    // from the race.
    race->setLapToBeStop(row.lapToBeStop);
    race->setDisplayMode(row.displayMode);
    EXPECT_EQ(printedBy([&] { printer.printSingleStartConfiguration(row.settings); },
                        QStringLiteral("section-single-start-%1").arg(QLatin1String(row.name))),
              row.expected);
}

// Sets only the four values the rows vary. The rest keep the struct's defaults, which is where the
// expected No for the next start and for Auto Assign arrivals comes from.
Configuration::SingleStartConfiguration singleStart(bool stopSearch, bool atStop, int lastLaps, bool lockDeletes)
{
    Configuration::SingleStartConfiguration settings;
    settings.isStopAutoSearch = stopSearch;
    settings.isPrintAllNetTimesAtStop = atStop;
    settings.lastLapsMode = lastLaps;
    settings.isLockKeyDeleteEvent = lockDeletes;
    return settings;
}

// The expected lines follow a paper 24 characters wide. "Times of Day printout:Yes" has 25, so its
// last letter falls on a line of its own. A text of exactly 24, such as "Auto Research
// arriv.:Yes", is followed by an empty line, while the same text with No has 23 and is not.
// Changing a label by one letter can therefore move or remove lines after it.
INSTANTIATE_TEST_SUITE_P(
    Rows, SingleStartSection,
    testing::Values(
        // No relay: "Disabled"; taking all laps prints no previous-laps line.
        SingleStartCase{"no_relay",
                        0,
                        Qiv3Enum::SHOW_MANCHE,
                        singleStart(true, true, Qiv3Enum::TAKE_LAPS_ALL, false),
                        {"Auto Research mode", "next start:No", "Auto Research arriv.:Yes", "",
                         "Auto Assign arrivals:No", "Last lap Relay:", "Disabled", "'LCK' Keys activity:",
                         "Keep events", "Show net Times:Run", "Times of Day printout:Ye", "s", "Print intermed.:",
                         "at arrival", "Auto lines block after e", "very event: No"}},
        // A relay of 3 laps, previous laps taken; a display mode without a
        // text runs on into the next line.
        SingleStartCase{"relay_and_countdown_mode",
                        3,
                        Qiv3Enum::SHOW_COUNTDOWN,
                        singleStart(false, false, Qiv3Enum::TAKE_LAPS, true),
                        {"Auto Research mode", "next start:No", "Auto Research arriv.:No", "Auto Assign arrivals:No",
                         "Last lap Relay:", "3", "'LCK' Keys activity:", "Delete event",
                         "Show net Times:Times of ", "Day printout:Yes", "Print intermed.:", "every event",
                         "Take previous laps:Yes", "Auto lines block after e", "very event: No"}}),
    [](const testing::TestParamInfo<SingleStartCase>& param) { return std::string(param.param.name); });

// --- Simple stopwatch ---

struct StopwatchCase
{
    const char* name;
    // Selects which lines are printed at all; the other values are handed in even where the
    // configuration does not show them.
    int configuration;
    // In ticks, 50000 to the second: 90000000 / 50000 = 1800 s, printed as 30:00. The countdown's
    // negative value must not appear on paper.
    qint64 startValue;
    // In hundredths of a second and cut, not rounded, to whole seconds: 99 prints as 0s.
    int timeLapBlocked;
    // 0 prints as Disabled, another value as the arrival's number.
    int stopTimeAfterArrival;
    // Kept apart from the settings because the section reads it from the race's board.
    bool boardStopsAfterFirst;
    Lines expected;
};

class SimpleStopwatchSection : public ProgramSectionsTest, public testing::WithParamInterface<StopwatchCase>
{};

TEST_P(SimpleStopwatchSection, ShowsWhatTheConfigurationUses)
{
    const StopwatchCase& row = GetParam();
    // The start time is expected without decimals under this precision.
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_SEC);
    race->displayboard()->setProperty("stopAfterFirstArrival", row.boardStopsAfterFirst);
    Configuration::SimpleStopwatchConfiguration settings;
    settings.configuration = row.configuration;
    settings.startValue = row.startValue;
    settings.timeLapBlocked = row.timeLapBlocked;
    settings.stopTimeAfterArrival = row.stopTimeAfterArrival;
    // The same for all rows, so a row without the START like STOP line shows that its
    // configuration leaves the line out, not that the value was off. The flag below reads "at new
    // race" here, where the single start section prints "at arrival" for the flag of the same
    // name.
    settings.isStartLikeStop = true;
    settings.isPrintAllNetTimesAtStop = true;
    EXPECT_EQ(printedBy([&] { printer.printSimpleStopwatchConfiguration(settings); },
                        QStringLiteral("section-simple-stopwatch-%1").arg(QLatin1String(row.name))),
              row.expected);
}

// The countdown row carries a hold-off of 250 on purpose: its lines must be missing because of the
// configuration and not because the value is 0. The last two rows cover both texts of the arrival
// number and of the board's stop.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimpleStopwatchSection,
    testing::Values(
        // A countdown: no start time, no hold-off block.
        StopwatchCase{"countdown",
                      SSEnum::COUNTDOWN,
                      -3000000,
                      250,
                      0,
                      false,
                      {"Print only split time:No", "", "START like STOP event:Ye", "s", "Auto confirm after STOP:", "No",
                       "Show net Times:Run", "Print net times:", "at new race"}},
        // A match clock of 30 minutes: the start time, then only the split
        // time and the display mode.
        StopwatchCase{"match_clock",
                      SSEnum::CRONO_BASE_PARTITA,
                      90000000,
                      0,
                      0,
                      false,
                      {"Start time:", "   30:00", "Print only split time:No", "", "Show net Times:Run"}},
        // 250 hundredths of hold-off are 2 s; no arrival stops the chrono.
        StopwatchCase{"normal",
                      SSEnum::NORMAL_MODE_CRONO_BASE,
                      0,
                      250,
                      0,
                      true,
                      {"Holdoff time:", "2s", "Stop chrono after arriva", "l number:", "Disabled",
                       "Stop Displayboard after ", "first:Enabled", "Print only split time:No", "",
                       "START like STOP event:Ye", "s", "Auto confirm after STOP:", "No", "Show net Times:Run",
                       "Print net times:", "at new race"}},
        StopwatchCase{"stops_after_arrival_4",
                      SSEnum::CONFIGURATION_100M,
                      0,
                      99,
                      4,
                      false,
                      {"Holdoff time:", "0s", "Stop chrono after arriva", "l number:", "4",
                       "Stop Displayboard after ", "first:Disabled", "Print only split time:No", "",
                       "START like STOP event:Ye", "s", "Auto confirm after STOP:", "No", "Show net Times:Run",
                       "Print net times:", "at new race"}}),
    [](const testing::TestParamInfo<StopwatchCase>& param) { return std::string(param.param.name); });

// --- Training light, dual timer, parallel slalom, PC online ---

TEST_F(ProgramSectionsTest, TrainingLightShowsNoLapModeAndTheConfirmTimesInSeconds)
{
    // This mode has no text of its own, so the next label follows directly after "Show net Times:"
    // and the joined text wraps at 24 characters.
    race->setDisplayMode(Qiv3Enum::SHOW_LAP);
    // The three times are ticks and are cut towards zero: 125000 / 50000 = 2.5 prints as 2, and
    // -75000 / 50000 = -1.5 prints as -1, not -2. The leading false gives "every event".
    const Configuration::TrainingLightConfiguration settings{false, 125000, 50000, -75000};
    EXPECT_EQ(printedBy([&] { printer.printTrainingLightConfiguration(settings); },
                        QStringLiteral("section-training-light")),
              (Lines{"Show net Times:Times of ", "Day printout:Yes", "Print intermed.:", "every event",
                     "Start Confirm Time[s]:2", "Lap Confirm Time[s]:1", "Stop Confirm Time[s]:-1"}));
}

TEST_F(ProgramSectionsTest, DualTimerShowsTheRaceDisplayAndPassagesWithItsOwnSettings)
{
    // The section mixes three sources: display mode and number of events come from the race, the
    // times of day line from the printer, and only the half turn and the hold-off from the
    // settings.
    race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    race->setLapToBeStop(4);
    printer.setIsPrintCrono(false);
    // The 12 is already in seconds and is printed as it stands, unlike the stopwatch's hold-off in
    // hundredths. "Times of Day printout:No" fills the 24 characters exactly, hence the empty line
    // after it.
    EXPECT_EQ(printedBy([&] { printer.printDualTimerConfiguration({true, 12}); }, QStringLiteral("section-dual-timer")),
              (Lines{"Show net Times:Total", "Times of Day printout:No", "", "Discard half turn:Yes", "Holdoff time:",
                     "12s", "Number of events (Lap>>S", "top):  4"}));
}

struct SlalomCase
{
    const char* name;
    // A plain int, so that a row can hand in a value no start mode has.
    int startMode;
    Lines expected;
};

class ParallelSlalomSection : public ProgramSectionsTest, public testing::WithParamInterface<SlalomCase>
{};

TEST_P(ParallelSlalomSection, ShowsTheGapAndTheStartSetup)
{
    Configuration::ParallelSlalomConfiguration settings;
    settings.startMode = GetParam().startMode;
    // On for all rows, although only the divided start prints it; the other rows prove that the
    // mode hides the line.
    settings.isStartLikeStop = true;
    settings.isAutoMaxGap = true;
    // In ticks, printed in tenths of a second and cut: 127500 / 50000 = 2.55 s, which is 25.5
    // tenths and prints as 25. The gap is printed even though the automatic gap is on.
    settings.maxGap = 127500;
    EXPECT_EQ(printedBy([&] { printer.printParallelSlalomConfiguration(settings); },
                        QStringLiteral("section-parallel-slalom-%1").arg(QLatin1String(GetParam().name))),
              GetParam().expected);
}

// The lines every start mode shares, before the start setup.
Lines slalomHead(Lines tail)
{
    // These lines do not depend on the start mode, so a change to them is made once here and not
    // in each row.
    Lines lines{"Times of Day printout:Ye", "s", "Print intermed.:", "every event", "", "Set auto max gap:Yes",
                "Max gap[1/10s]:25", "Auto lines block after e", "very event: No"};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// The answer to START like STOP stands on its own line here, where the stopwatch section runs it
// on and splits it after "Ye". An unknown mode keeps the label and prints an empty line in place
// of the text.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParallelSlalomSection,
    testing::Values(SlalomCase{"divided", PSEnum::START_SDOPPIATO,
                               slalomHead({"START like STOP event:", "Yes", "START Setup:", "Divided"})},
                    // Only a divided start says whether a start counts as a stop.
                    SlalomCase{"unique", PSEnum::START_UNICO, slalomHead({"START Setup:", "Unique"})},
                    SlalomCase{"not_present", PSEnum::START_NON_PRESENTE, slalomHead({"START Setup:", "Not present"})},
                    SlalomCase{"unknown_mode", 7, slalomHead({"START Setup:", ""})}),
    [](const testing::TestParamInfo<SlalomCase>& param) { return std::string(param.param.name); });

TEST_F(ProgramSectionsTest, PcOnlineShowsItsConfirmTime)
{
    // The value is in seconds and is printed unchanged.
    EXPECT_EQ(printedBy([&] { printer.printPcOnlineConfiguration({6}); }, QStringLiteral("section-pc-online")),
              (Lines{"Confirm time:6s"}));
}

// --- Show jumping ---

Configuration::ShowJumpingConfiguration showJumping(int concourseType)
{
    // Gives a complete set of values with different numbers for the two phases, such as a maximum
    // time of 72 and 50, so that a line showing the wrong phase's value is noticed.
    Configuration::ShowJumpingConfiguration settings;
    settings.concourseType = concourseType;
    // Follows from the concourse type and has to agree with it. A row that wants another type
    // therefore calls this function again instead of changing concourseType alone, which would
    // leave this flag as it was.
    settings.isTwoPhases = concourseType == SJEnum::TWO_PHASES_CONS || concourseType == SJEnum::TWO_PHASES_SEP
                           || concourseType == SJEnum::BARRAGE;
    settings.tableFISE = QStringLiteral("C");
    settings.tableFISE2 = QStringLiteral("A");
    settings.startTime = 45;
    settings.maxTime = 72;
    settings.timeLimit = 144;
    settings.startTime2 = 45;
    settings.maxTime2 = 50;
    settings.timeLimit2 = 100;
    settings.coeffMaxTime = 1;
    settings.coeffMaxTime2 = 1;
    // In ticks per penalty step: 50000 prints as 1.00 s and 212500 / 50000 as 4.25 s.
    settings.secondsForPoint = 50000;
    settings.secondsForPoint2 = 212500;
    settings.typeOfStop = Qiv3Enum::QSTOP;
    settings.typeOfStop1 = Qiv3Enum::QSTOP;
    settings.typeOfStart2 = Qiv3Enum::QSTART;
    settings.isBreakLineAfterEvent = true;
    return settings;
}

// Holds the print helper for both the plain test below and the parameterised one, which could not
// share it if it stood in the parameterised class.
class ShowJumpingSectionTest : public ProgramSectionsTest
{
protected:
    Lines printed(const Configuration::ShowJumpingConfiguration& settings, const char* name)
    {
        return printedBy([&] { printer.printShowJumpingConfiguration(settings); },
                         QStringLiteral("section-show-jumping-%1").arg(QLatin1String(name)));
    }
};

TEST_F(ShowJumpingSectionTest, OnePhaseWithPenalties)
{
    // Sets the decimals of the penalty coefficient: 1 prints as 1.0 here, and 0.5 with the finer
    // precision of a later row as 0.50.
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_DEC);
    Configuration::ShowJumpingConfiguration settings = showJumping(SJEnum::ONE_PHASE);
    settings.addPreviousRuns = SJEnum::ADD_ONLY_TIME_AT_END;
    // The one place where a whole section built from these settings is compared, so it also fixes
    // the order of the lines. The rows further down only look for single lines.
    EXPECT_EQ(printed(settings, "one_phase"),
              (Lines{"Concourse:", "Single", "Table: C", "StartT.:  45 s", "TMax   :  72 s", "LimitT.: 144 s",
                     "Pen. T>Tmax 1.0 every 1.", "00 sec.", "Finish signal: STOP",
                     "Visualize penalty on dis", "playboard: No", "Delete after first phase", ": No",
                     "Auto lines block after e", "very event: Yes", "Take penalty for 2nd pha", "se: No",
                     "Penalty Ranking: Ascendi", "ng", "Equal penalty - equal ra", "nk: No",
                     "Start without countdown:", " No", "Point accuracy: Hundreds", "", "Take delay after countdo",
                     "wn: No", "Add previous run: Only t", "ime at the end"}));
}

struct ShowJumpingCase
{
    const char* name;
    // Gets the race and the settings by reference, because some of the lines depend on the race.
    // It starts from the one-phase settings and may replace them altogether.
    std::function<void(UI::RunningRace&, Configuration::ShowJumpingConfiguration&)> setUp;
    // Lines that must be there, and lines that must not.
    Lines present;
    // Compared as whole lines, so an entry must be spelled as the paper would wrap it. A text
    // longer than 24 characters could never match, and its check would pass without testing
    // anything.
    Lines absent;
};

class ShowJumpingSection : public ShowJumpingSectionTest, public testing::WithParamInterface<ShowJumpingCase>
{};

TEST_P(ShowJumpingSection, PrintsTheLinesOfItsConcourse)
{
    const ShowJumpingCase& row = GetParam();
    // The defaults come first and the row's changes after them, just before the print; the other
    // way round the changes would be lost.
    Configuration::ShowJumpingConfiguration settings = showJumping(SJEnum::ONE_PHASE);
    row.setUp(*race, settings);
    const Lines lines = printed(settings, row.name);
    // Looks for each line anywhere in the section, so neither order nor repetition is checked.
    for (const std::string& line : row.present)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (const std::string& line : row.absent)
        EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Switches the race from penalties to points, which changes the wording from "Pen." to "Pts" and
// prints the coefficient as 1 instead of 1.0. The change stays on this test's race, since each row
// runs on a fresh fixture.
void points(UI::RunningRace& race)
{
    race.setPenaltyPointVisualizationMode(Qiv3Enum::PTS);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShowJumpingSection,
    testing::Values(
        // Table A in points with the disqualified: one piece of two lines
        // in place of the table.
        ShowJumpingCase{"race_to_point_disqualified_included",
                        [](UI::RunningRace& r, Configuration::ShowJumpingConfiguration& s) {
                            points(r);
                            // With points shown, table A is replaced by "Race to point", which is
                            // why "Table: A" must be absent.
                            s.tableFISE = QStringLiteral("A");
                            // Adds the second line, "Disqualified included"; the two-phase row
                            // leaves it off and expects that line to be absent.
                            s.isTakeDisqualified = true;
                        },
                        {"Race to point", "Disqualified included", "Pts T>Tmax 1 every 1.00 ", "Points Ranking: Ascendin",
                         "Take point for 2nd phase", ": No"},
                        {"Table: A"}},
        // Two phases: the second phase, its finish signal and the first
        // phase's equal ranks are printed also for a race to points.
        ShowJumpingCase{"two_phases_race_to_point",
                        [](UI::RunningRace& r, Configuration::ShowJumpingConfiguration& s) {
                            points(r);
                            // Replaces all the settings, so it must come before the single changes
                            // below it. The start signal of phase 2 is filled in by this call, yet
                            // it must not be printed for this concourse.
                            s = showJumping(SJEnum::TWO_PHASES_CONS);
                            s.tableFISE = QStringLiteral("A");
                            // The value 2 reads as AUX for a finish signal; the barrage row hands
                            // in the same 2 as a start signal and gets "RADIO LAP 2".
                            s.typeOfStop1 = 2;
                        },
                        {"Race to point", "Phase 2:", "TMax   :  50 s", "Pts T>Tmax 1 every 4.25 ", "sec.",
                         "Ph1 finish sig.: AUX", "Equal penalty - equal ra", "nk (First Phase): No"},
                        {"Table Phase 1: A", "Disqualified included", "Ph2 start sig.: START"}},
        ShowJumpingCase{"barrage",
                        [](UI::RunningRace&, Configuration::ShowJumpingConfiguration& s) {
                            s = showJumping(SJEnum::BARRAGE);
                            // Of these rows, only the barrage expects the start signal of phase 2.
                            // "Ph2 start sig.: RADIO LAP 2" is 27 characters long, so it breaks
                            // after "LA" and both parts are listed.
                            s.typeOfStart2 = 2;
                        },
                        {"Consecutive Barrage", "Table Phase 1: C", "Table Phase 2: A", "Ph1 finish sig.: STOP",
                         "Ph2 start sig.: RADIO LA", "P 2"},
                        {"Ranking based on: Total"}},
        ShowJumpingCase{"two_scores_ranked_on_the_total",
                        [](UI::RunningRace&, Configuration::ShowJumpingConfiguration& s) {
                            s = showJumping(SJEnum::TWO_PHASES_SEP);
                            // The ranking rule is expected for two separate scores, whereas the
                            // barrage row requires this line to be absent.
                            s.phaseRankType = SJEnum::BASED_ON_TOTAL;
                            // The same value prints "Only time at the end" in the one-phase test.
                            // Setting it here shows that the line is missing because of the
                            // concourse type and not because nothing was chosen.
                            s.addPreviousRuns = SJEnum::ADD_ONLY_TIME_AT_END;
                        },
                        {"2, two scores", "Ranking based on: Total"},
                        {"Add previous run: Only t"}},
        // A points race is a single concourse without ranking rule or
        // previous runs.
        ShowJumpingCase{"points_race",
                        [](UI::RunningRace&, Configuration::ShowJumpingConfiguration& s) {
                            // This type is not among those that turn on the second phase, so the
                            // flag is false and no "Phase 2:" may appear, although the values of
                            // phase 2 are filled in.
                            s = showJumping(SJEnum::POINTS_RACE);
                        },
                        {"Single", "Table: C"},
                        {"Add previous run: No", "Phase 2:"}},
        // Subtracting the penalty ranks downwards and inverts the
        // coefficient.
        ShowJumpingCase{"subtracted_penalty",
                        [](UI::RunningRace& r, Configuration::ShowJumpingConfiguration& s) {
                            // The penalty in the race's point precision.
                            r.setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
                            // Turns the sign of the printed coefficient and the direction of the
                            // ranking: 0.5 prints as -0.50 and "Ascending" becomes "Descending".
                            s.isSubtractPenaltyIfMaxTime = true;
                            s.coeffMaxTime = 0.5;
                        },
                        {"Pen. T>Tmax -0.50 every ", "Penalty Ranking: Descend"},
                        {"Penalty Ranking: Ascendi"}},
        // Values outside their cases: the labels with nothing after them.
        ShowJumpingCase{"values_outside_their_cases",
                        [](UI::RunningRace& r, Configuration::ShowJumpingConfiguration& s) {
                            // Neither this number nor the 9 below has a text. The label must still
                            // be printed, with its trailing space, so the expected lines end in a
                            // blank.
                            r.setPointPrecision(Qiv3Enum::PointPrecision(7));
                            s.addPreviousRuns = 9;
                        },
                        {"Point accuracy: ", "Add previous run: "},
                        {}}),
    [](const testing::TestParamInfo<ShowJumpingCase>& param) { return std::string(param.param.name); });

// --- The pages' requests: the open race's program hands its settings in ---

TEST_F(ProgramSectionsTest, APageGetsTheSectionOfTheOpenRacesProgramOnly)
{
    // Replaces the race opened in SetUp; the program has to be fetched after this call, because it
    // belongs to the newly opened race.
    openFixture("SJ_SJ");
    UI::TimingProgram* program = race->program();
    ASSERT_NE(program, nullptr);
    // setProperty returns true only for a property the class declares, so a renamed property stops
    // the test here. 81 differs from the 72 used by hand-made settings, so the line below can only
    // come from the program.
    ASSERT_TRUE(program->setProperty("maxTime", 81));
    // No settings are passed: the request itself has to get them from the open race's program.
    const Lines jumping = printedBy([&] { printer.printConfigSoftwareShowJumping(); },
                                    QStringLiteral("section-show-jumping-of-the-race"));
    EXPECT_NE(std::find(jumping.begin(), jumping.end(), "TMax   :  81 s"), jumping.end());
    // The other programs' sections are not this race's.
    for (const auto& section : std::vector<std::function<void()>>{
             [&] { printer.printConfigSoftwarePseg(); }, [&] { printer.printConfigSoftwareSimpleStopwatch(); },
             [&] { printer.printConfigSoftwareTrainingLight(); }, [&] { printer.printConfigSoftwareDualTimer(); },
             [&] { printer.printConfigSoftwareParallelSlalom(); }, [&] { printer.printConfigSoftwarePcOnline(); },
             [&] { printer.printSpecialLength(); }})
        EXPECT_TRUE(printedBy(section, QStringLiteral("section-none")).empty());

    // The same check from the other side: with a single start race open, its own request prints
    // and the show jumping request does not.
    openFixture("SI_AS");
    // Set to true because the section prints No for this line when the value is left at its
    // default, as the single start rows show.
    ASSERT_TRUE(race->program()->setProperty("isStartAutoSearch", true));
    const Lines single = printedBy([&] { printer.printConfigSoftwarePseg(); }, QStringLiteral("section-single-start-of-the-race"));
    // Must be fatal, because the line read next is at index 1 and at() would throw on a shorter
    // paper. Index 0 is the heading "Auto Research mode".
    ASSERT_GE(single.size(), 2U);
    EXPECT_EQ(single.at(1), "next start:Yes");
    EXPECT_TRUE(printedBy([&] { printer.printConfigSoftwareShowJumping(); }, QStringLiteral("section-none")).empty());

    // Without a race nothing is printed.
    closeFixture();
    // From here on only the printer and the paper are used, not the race, which was closed just
    // before. The request must cope with that and leave the paper empty.
    EXPECT_TRUE(printedBy([&] { printer.printConfigSoftwarePseg(); }, QStringLiteral("section-none")).empty());
}

} // namespace
} // namespace listprintouts_fixture
