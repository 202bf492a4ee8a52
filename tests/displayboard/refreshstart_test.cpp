// Where a dynamic page's running time counts from, in races of each program
// held in a real race file: the athlete's start, last lap or stop, whether
// the athlete is on course, and what the board's page state keeps.
#include "../race/racefilefixture.h"
#include "fixtureevents.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "displayboard/runningdisplayboard.h"
#include "displayboard/linerefresher.h"
#include "displayboard/refreshstart.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::DisplayboardCommand;
using UI::RefreshStart;
using Outcome = RefreshStart::Outcome;

// Ticks per second, so one tick is 20 microseconds. With it, T below comes to 1,800,000,000 ticks,
// ten hours into the day, and the cases can subtract minutes from T without going below zero.
constexpr qint64 Second = 50000;
// The athletes' starts lie well inside the day.
constexpr qint64 T = 36000 * Second;

// The page's request and what the answer must hold; an event of none is no
// event, an event of 0 ticks is checked by presence only.
struct RefreshCase
{
    // Goes into SCOPED_TRACE, so a failed expectation inside the shared loop names the row it came
    // from.
    const char* name;
    // Handed to openCurrent, which gives each case a race of its own. It also decides which
    // program answers, so a setUp that casts to a program must match it.
    const char* configuration;
    // Changes the opened race before the events are stored. An empty function, written {} in the
    // table, is skipped.
    std::function<void(UI::RunningRace&)> setUp;
    std::vector<FixtureEvent> events;
    // The command and the page.
    boost::optional<uint> bib;
    // 100 stands for the second phase in the two-phase show-jumping cases, and the start event of
    // that phase is stored under the same run number.
    uint run;
    uint displayMode;
    // Passed to find() beside the command, not inside it.
    uint boardType;
    // Used twice in a request, as the command's boardIndex and as the channel argument of find(),
    // so the two cannot disagree.
    uint channel;
    // The rows pair 3 with channel 0 and 4 with channel 1, or use the serial value. It changes the
    // answer: with a lap at T + 10 s, channel 1 counts from that lap under 4 but from the start T
    // under Serial.
    uint cyclicEvent;
    // True in one row only, the simple stopwatch on the serial output whose stop at T + 30 s
    // becomes the start of the count.
    bool stopAfterFirstArrival;
    // The answer.
    Outcome outcome;
    // Ticks of the event the answer points to. It can differ from startTicks: a show-jumping start
    // at T after a 45 s countdown keeps the event at T while the count begins at T - 45 s.
    boost::optional<qint64> eventTicks;
    // An absolute time of day in ticks, not a duration. Rows that run without an event expect 0
    // here.
    qint64 startTicks;
    // Differs from startTicks in one row: with a base time of 10 s and 3000 ticks on the start
    // event, the stopwatch starts at T + 500000 and its phase at T + 503000.
    qint64 phaseStartTicks;
    // Needed beside baseTicks because none has two meanings there: true with none replaces the
    // base by nothing, as in show jumping without added runs, while false with none leaves it
    // alone, as in SHOW_GROUP.
    bool replacesBaseTicks;
    // Time to count on from, as a duration. In the consecutive two-phase case it is the first
    // phase, from T - 200 s to T - 130 s, so 70 s.
    boost::optional<qint64> baseTicks;
    // The group's index, expected as 2 in the SHOW_GROUP rows that run and as none elsewhere.
    boost::optional<uint> group;
    // False in the running row of the board without an athlete, whose pageBib and pageRun
    // therefore stay 0 although the command carries bib 7 and run 1.
    bool updatesPageState;
    uint pageBib;
    uint pageRun;
    boost::optional<qint64> referenceTicks = boost::none;
};

// Both tests open their race through this fixture. The first opens one for each row of its table,
// the second a single one that all its steps share.
class RefreshStartTest : public CurrentRaceTest
{
protected:
    // A race of the configuration with the events stored through its
    // events model.
    void openFixture(const RefreshCase& fixture)
    {
        // Has to come first, since the events model, the setUp and the stored events all work on
        // the race it opens.
        openCurrent(fixture.configuration);
        // The race takes ownership of the model through the unique_ptr, while the model itself is
        // built on the plain pointer to that race. It must be in place before the events are
        // stored through it.
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        if (fixture.setUp)
            fixture.setUp(*race);
        // Last on purpose: by now setUp has chosen the program's settings and created any groups,
        // so the events enter a race that is already configured.
        storeFixtureEvents(*race, stored, fixture.events);
    }

    // The race's group of index 2 in run 1 (its starts carry bib 3), with
    // the bibs from to.
    static void withGroup(UI::RunningRace& opened, int from, int to)
    {
        // Generated here so that both inserts can use it: it is the key of the Groups row and the
        // reference in the GroupBibs row.
        const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Run 1 and index 2 are fixed in the statement, so a case using this helper has to ask for
        // run 1 and expect group 2.
        exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName) "
                            "VALUES (?, ?, 1, 2, 'Juniors')"),
             {group, opened.idRace()});
        // Both ends of the range belong to the group. From 12 to 12 is the single bib 12, and its
        // stop ends the group's time; from 10 to 19 the same stop leaves nine bibs without one, so
        // the group's time runs on.
        exec(QStringLiteral("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, ?, ?)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), group, from, to});
    }
};

// The show-jumping program timing with its worker; the countdowns of the
// two phases are 45 s and 30 s.
void withShowJumpingWorker(UI::RunningRace& race, SJEnum::WhenAddTime adds,
                           SJEnum::ConcourseType concourse = SJEnum::ONE_PHASE)
{
    // Gives null when the race is of another program. The assertion then leaves this helper only,
    // not the test that called it, which is also why the helper returns void.
    auto* program = UI::programOf<UI::PrgShowJumping>(race);
    ASSERT_NE(program, nullptr);
    // Only created and handed over to the program here; nothing in this helper starts it.
    program->setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
    program->setAddPreviousRuns(adds);
    program->setConcourseType(concourse);
    // In seconds. The cases show how it is used: a start at T flagged AUX_BIT_FLAG counts from T -
    // 45 s in run 1, while an unflagged one counts from T itself.
    program->setStartTime(45);
    // The countdown of the second phase, which moves the flagged start of run 100 from T to T - 30
    // s.
    program->setStartTime2(30);
}

// A show-jumping rider's first round of 70 s and the second round started.
const std::vector<FixtureEvent> SecondRound{
    {4, 1, Qiv3Enum::QSTART, T - 200 * Second},
    {4, 1, Qiv3Enum::QSTOP, T - 130 * Second},
    {4, 2, Qiv3Enum::QSTART, T},
};
// The same first round, and the second phase started after its countdown.
const std::vector<FixtureEvent> SecondPhase{
    {4, 1, Qiv3Enum::QSTART, T - 200 * Second},
    {4, 1, Qiv3Enum::QSTOP, T - 130 * Second},
    {4, 100, Qiv3Enum::QSTART, T, AUX_BIT_FLAG},
};

// Asks RefreshStart::find directly, without a board or a refresher, so a failure here lies in how
// the start is chosen and not in how a page is armed.
TEST_F(RefreshStartTest, EachProgramCountsFromItsOwnStart)
{
    constexpr uint Manche = Qiv3Enum::SHOW_MANCHE;
    constexpr uint Lap = Qiv3Enum::SHOW_LAP;
    constexpr uint Group = Qiv3Enum::SHOW_GROUP;
    constexpr uint Board = DisplayboardCommand::GEMINI_BOARD;
    constexpr uint NoAthlete = DisplayboardCommand::BOARD_TYPE_DYNAMIC_NO_ATHLETE;
    constexpr uint Serial = RefreshStart::SerialCyclicEvent;
    // Typed, unlike boost::none, so that it can be the other branch of the conditional expressions
    // in the loop, where the first branch is a plain qint64.
    const boost::optional<qint64> none;
    const std::vector<RefreshCase> cases{
        {"single start, on course", "SI_AS", {}, {{7, 1, Qiv3Enum::QSTART, T}},
         7u, 1, Manche, Board, 0, 3, false,
         Outcome::Run, T, T, T, true, 0, boost::none, true, 7, 1},
        {"single start, SHOW_LAP from the last lap, an aux lap passed over", "SI_AS", {},
         {{7, 1, Qiv3Enum::QSTART, T}, {7, 1, 1, T + 10 * Second}, {7, 1, 2, T + 20 * Second},
          {7, 1, 3, T + 30 * Second, AUX_BIT_FLAG}},
         7u, 1, Lap, Board, 0, 3, false,
         Outcome::Run, T + 20 * Second, T + 20 * Second, T + 20 * Second, true, 0, boost::none, true, 7, 1},
        {"single start, second channel from the last lap", "SI_AS", {},
         {{7, 1, Qiv3Enum::QSTART, T}, {7, 1, 1, T + 10 * Second}},
         7u, 1, Manche, Board, 1, 4, false,
         Outcome::Run, T + 10 * Second, T + 10 * Second, T + 10 * Second, true, 0, boost::none, true, 7, 1},
        {"single start, second channel on the serial output keeps the start", "SI_AS", {},
         {{7, 1, Qiv3Enum::QSTART, T}, {7, 1, 1, T + 10 * Second}},
         7u, 1, Manche, Board, 1, Serial, false,
         Outcome::Run, T, T, T, true, 0, boost::none, true, 7, 1},
        {"single start, finished", "SI_AS", {}, {{7, 1, Qiv3Enum::QSTART, T}, {7, 1, Qiv3Enum::QSTOP, T + 60 * Second}},
         7u, 1, Manche, Board, 0, 3, false,
         Outcome::NothingToRun, none, 0, 0, false, none, boost::none, false, 0, 0},
        {"single start, not started", "SI_AS", {}, {{7, 1, Qiv3Enum::QSTART, T, NP_FLAG}},
         7u, 1, Manche, Board, 0, 3, false,
         Outcome::NothingToRun, none, 0, 0, false, none, boost::none, false, 0, 0},
        {"single start, no athlete asked", "SI_AS", {}, {{7, 1, Qiv3Enum::QSTART, T}},
         boost::none, 1, Manche, Board, 0, 3, false,
         Outcome::NothingToRun, none, 0, 0, false, none, boost::none, false, 0, 0},
        {"SHOW_GROUP, the group's start, an annulled one passed over", "SI_AS", {},
         {{3, 1, Qiv3Enum::QSTART, T}, {3, 1, Qiv3Enum::QSTART, T + 5 * Second, ANN_FLAG}},
         3u, 1, Group, Board, 0, 3, false,
         Outcome::Run, T, T, T, false, none, 2u, true, 3, 1},
        {"group start, SHOW_GROUP: the group's start while one of it is on course", "GS_MA",
         [](UI::RunningRace& opened) { withGroup(opened, 10, 19); },
         {{3, 1, Qiv3Enum::QSTART, T}, {12, 1, Qiv3Enum::QSTOP, T + 50 * Second}},
         3u, 1, Group, Board, 0, 3, false,
         Outcome::Run, T, T, T, false, none, 2u, true, 3, 1},
        {"group start, SHOW_GROUP: the whole group arrived", "GS_MA",
         [](UI::RunningRace& opened) { withGroup(opened, 12, 12); },
         {{3, 1, Qiv3Enum::QSTART, T}, {12, 1, Qiv3Enum::QSTOP, T + 50 * Second}},
         3u, 1, Group, Board, 0, 3, false,
         Outcome::NothingToRun, none, 0, 0, false, none, boost::none, false, 0, 0},
        {"pursuit with reference start, the bib's reference", "SI_AS",
         [](UI::RunningRace& opened) {
             // Both settings are needed for this row, and it is the only one that expects a
             // reference event. The annulled start at T - 10 s must not be taken; the valid one at
             // T serves as start and as reference.
             auto* program = UI::programOf<UI::PrgSingleStart>(opened);
             ASSERT_NE(program, nullptr);
             program->setIsGundersen(true);
             program->setIsReferenceTimeGundersen(true);
         },
         {{5, 1, Qiv3Enum::QSTART, T - 10 * Second, ANN_FLAG}, {5, 1, Qiv3Enum::QSTART, T}},
         5u, 1, Manche, Board, 0, 3, false,
         Outcome::Run, T, T, T, true, 0, boost::none, true, 5, 1, T},
        {"show jumping, previous runs added", "SJ_SJ",
         [](UI::RunningRace& opened) { withShowJumpingWorker(opened, SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING); },
         SecondRound, 4u, 2, Manche, Board, 0, 3, false,
         Outcome::Run, T, T, T, true, 0, boost::none, true, 4, 2},
        {"show jumping, second phase: its countdown, the first phase's time kept", "SJ_SJ",
         [](UI::RunningRace& opened) {
             // Consecutive phases carry the first phase's 70 s over as base ticks, although
             // previous runs are not added.
             withShowJumpingWorker(opened, SJEnum::NO_ADD_TIMES, SJEnum::TWO_PHASES_CONS);
         },
         SecondPhase, 4u, 100, Manche, Board, 0, 3, false,
         Outcome::Run, T, T - 30 * Second, T - 30 * Second, true, 70 * Second, boost::none, true, 4, 100},
        {"show jumping, second phase of separate phases: no time kept", "SJ_SJ",
         [](UI::RunningRace& opened) {
             // Same events and countdown as the row before. Only the concourse type differs, and
             // with separate phases the base is replaced by none.
             withShowJumpingWorker(opened, SJEnum::NO_ADD_TIMES, SJEnum::TWO_PHASES_SEP);
         },
         SecondPhase, 4u, 100, Manche, Board, 0, 3, false,
         Outcome::Run, T, T - 30 * Second, T - 30 * Second, true, none, boost::none, true, 4, 100},
        {"show jumping, previous runs not added", "SJ_SJ",
         [](UI::RunningRace& opened) { withShowJumpingWorker(opened, SJEnum::NO_ADD_TIMES); },
         SecondRound, 4u, 2, Manche, Board, 0, 3, false,
         Outcome::Run, T, T, T, true, none, boost::none, true, 4, 2},
        {"show jumping, a start after the countdown began the countdown's length before", "SJ_SJ",
         [](UI::RunningRace& opened) { withShowJumpingWorker(opened, SJEnum::NO_ADD_TIMES); },
         {{4, 1, Qiv3Enum::QSTART, T, AUX_BIT_FLAG}},
         4u, 1, Manche, Board, 0, 3, false,
         Outcome::Run, T, T - 45 * Second, T - 45 * Second, true, none, boost::none, true, 4, 1},
        {"show jumping, a later end of the countdown", "SJ_SJ",
         [](UI::RunningRace& opened) { withShowJumpingWorker(opened, SJEnum::NO_ADD_TIMES); },
         {{4, 1, Qiv3Enum::QSTART, T, 0, T}, {4, 1, Qiv3Enum::QAUX, T + 2 * Second, AUX_BIT_FLAG},
          {4, 1, Qiv3Enum::QAUX, T + 3 * Second, AUX_BIT_FLAG | ANN_FLAG}},
         4u, 1, Manche, Board, 0, 3, false,
         Outcome::Run, T, T + 2 * Second, T + 2 * Second, true, none, boost::none, true, 4, 1},
        {"show jumping, no start", "SJ_SJ",
         [](UI::RunningRace& opened) { withShowJumpingWorker(opened, SJEnum::NO_ADD_TIMES); }, {},
         4u, 1, Manche, Board, 0, 3, false,
         Outcome::NothingToRun, none, 0, 0, true, none, boost::none, false, 0, 0},
        {"PC-online, no event needed", "PC_AS", {}, {},
         9u, 1, Manche, Board, 0, 3, false,
         Outcome::Run, none, 0, 0, false, none, boost::none, true, 9, 1},
        {"simple stopwatch, first channel: start and offset, phase with the aux time", "SS_BA",
         [](UI::RunningRace& opened) { UI::programOf<UI::PrgSimpleStopwatch>(opened)->setBaseTime(10 * Second); },
         {{1, 1, Qiv3Enum::QSTART, T, 0, 3000}},
         1u, 1, Manche, Board, 0, 3, false,
         Outcome::Run, T, T + 10 * Second, T + 10 * Second + 3000, true, 0, boost::none, true, 1, 1},
        {"simple stopwatch, second channel: the stop", "SS_BA", {},
         {{1, 1, Qiv3Enum::QSTART, T}, {1, 1, 1, T + 10 * Second}, {1, 1, Qiv3Enum::QSTOP, T + 30 * Second}},
         1u, 1, Manche, Board, 1, 4, false,
         Outcome::Run, T + 30 * Second, T + 30 * Second, T + 30 * Second, true, 0, boost::none, true, 1, 1},
        {"simple stopwatch, second channel: else the last lap", "SS_BA", {},
         {{1, 1, Qiv3Enum::QSTART, T}, {1, 1, 1, T + 10 * Second}, {1, 1, 2, T + 15 * Second, AUX_BIT_FLAG}},
         1u, 1, Manche, Board, 1, 4, false,
         Outcome::Run, T + 10 * Second, T + 10 * Second, T + 10 * Second, true, 0, boost::none, true, 1, 1},
        {"simple stopwatch, second channel: neither", "SS_BA", {}, {{1, 1, Qiv3Enum::QSTART, T}},
         1u, 1, Manche, Board, 1, 4, false,
         Outcome::NothingToRun, none, 0, 0, true, none, boost::none, false, 0, 0},
        {"simple stopwatch, second channel on the serial output, running on", "SS_BA", {},
         {{1, 1, Qiv3Enum::QSTART, T}},
         1u, 1, Manche, Board, 1, Serial, false,
         Outcome::ArmNothing, none, 0, 0, true, none, boost::none, false, 0, 0},
        {"simple stopwatch, second channel on the serial output, stopping at the arrival", "SS_BA", {},
         {{1, 1, Qiv3Enum::QSTART, T}, {1, 1, Qiv3Enum::QSTOP, T + 30 * Second}},
         1u, 1, Manche, Board, 1, Serial, true,
         Outcome::Run, T + 30 * Second, T + 30 * Second, T + 30 * Second, true, 0, boost::none, true, 1, 1},
        {"board without an athlete", "SI_AS", {}, {{7, 1, Qiv3Enum::QSTOP, T}},
         7u, 1, Manche, NoAthlete, 0, 3, false,
         Outcome::Run, none, 0, 0, false, none, boost::none, false, 0, 0},
    };
    // The rows do not depend on one another, since each opens its race again and builds a new
    // command. They can be reordered or extended freely.
    for (const RefreshCase& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        openFixture(fixture);
        DisplayboardCommand command;
        command.bibNumber = fixture.bib;
        command.run = fixture.run;
        command.displayMode = fixture.displayMode;
        command.boardIndex = fixture.channel;
        // The answer is compared as a whole afterwards, so a row has to fill in every field that a
        // running page would take over.
        const RefreshStart::Answer answer = RefreshStart::find(race.data(), command, fixture.boardType,
                                                               fixture.channel, fixture.cyclicEvent,
                                                               fixture.stopAfterFirstArrival);
        // Checked for each row, before the loop decides whether the remaining fields matter.
        EXPECT_EQ(answer.outcome, fixture.outcome);
        // NothingToRun and ArmNothing are judged by the outcome alone. What their rows hold in the
        // later columns, such as replacesBaseTicks, is not compared.
        if (fixture.outcome != Outcome::Run)
            continue;
        // An answer without an event becomes none, so a row expecting none fails if an event turns
        // up, and the other way round.
        EXPECT_EQ(answer.event ? answer.event->Ticks() : none, fixture.eventTicks);
        EXPECT_EQ(answer.startTicks, fixture.startTicks);
        EXPECT_EQ(answer.phaseStartTicks, fixture.phaseStartTicks);
        EXPECT_EQ(answer.replacesBaseTicks, fixture.replacesBaseTicks);
        EXPECT_EQ(answer.baseTicks, fixture.baseTicks);
        EXPECT_EQ(answer.group, fixture.group);
        EXPECT_EQ(answer.updatesPageState, fixture.updatesPageState);
        EXPECT_EQ(answer.pageBibNumber, fixture.pageBib);
        EXPECT_EQ(answer.pageRun, fixture.pageRun);
        // Rows that leave the last column out get none by default and so also check that no
        // reference event is given.
        EXPECT_EQ(answer.referenceEvent ? answer.referenceEvent->Ticks() : none, fixture.referenceTicks);
    }
}

// A page started through the board: armed for an athlete on course, kept
// for the same page again, nothing for an athlete who arrived.
struct PageStartStep
{
    // Names the step in the trace, which matters because the first two steps differ only in their
    // expected result.
    const char* name;
    uint bib;
    uint line;
    // Which of two refreshers the page hands over.
    int refresher;
    // One of the CyclicDisplayboard results, held as the uint that runCyclicFunction is compared
    // with.
    uint result;
    // The line's page state afterwards: its bib and start.
    uint pageBib;
    // None when no page was started on the line, which goes together with a pageBib of 0.
    boost::optional<qint64> pageStart;
};

// The steps share one board and build on each other: the second can only find its refresher kept
// because the first armed it. Their order is part of the test.
TEST_F(RefreshStartTest, ThePageStartAnswersByTheAthleteAndItsRefresher)
{
    // Only the configuration, the setUp and the events are read by openFixture. The request and
    // answer columns are filled in to complete the structure and are not compared in this test.
    RefreshCase race7{"", "SI_AS", {},
                      {{7, 1, Qiv3Enum::QSTART, T}, {8, 1, Qiv3Enum::QSTART, T - 90 * Second},
                       {8, 1, Qiv3Enum::QSTOP, T - 20 * Second}},
                      7u, 1, Qiv3Enum::SHOW_MANCHE, DisplayboardCommand::GEMINI_BOARD, 0, 3, false,
                      Outcome::Run, T, T, T, true, 0, boost::none, true, 7, 1};
    openFixture(race7);
    // Made after the race is open, because it is given the pointer to that race.
    UI::RunningDisplayboard board(race.data());
    // Only the addresses of these two variables count, as keys; their values are never read. They
    // must outlive the refreshers built on them.
    int first = 0;
    int second = 0;
    const UI::LineRefresher refreshers[] = {UI::LineRefresher::withKey([](uint) {}, &first),
                                            UI::LineRefresher::withKey([](uint) {}, &second)};
    // Bib 7 has a start and no stop, so it is on course. Bib 8 started at T - 90 s and stopped at
    // T - 20 s, so there is nothing left to refresh for it.
    const std::vector<PageStartStep> steps{
        {"first start", 7, 2, 0, UI::CyclicDisplayboard::RefreshArmed, 7, T},
        {"the same page again", 7, 2, 0, UI::CyclicDisplayboard::RefresherKept, 7, T},
        {"another page on the line", 7, 2, 1, UI::CyclicDisplayboard::RefreshArmed, 7, T},
        {"an athlete who arrived", 8, 3, 0, UI::CyclicDisplayboard::NothingToRefresh, 0, boost::none},
    };
    for (const PageStartStep& step : steps) {
        SCOPED_TRACE(step.name);
        DisplayboardCommand command;
        command.bibNumber = step.bib;
        command.run = 1;
        command.code = DisplayboardCommand::START_RUNNING_TIME;
        // The code START_RUNNING_TIME and the refresher go in together, and the result tells
        // whether the board took the refresher, kept the one it had or did nothing.
        EXPECT_EQ(board.runCyclicFunction(command, DisplayboardCommand::GEMINI_BOARD, step.line,
                                          refreshers[step.refresher], 0, 0, 3, true),
                  step.result);
        // Read back after each step, so that a kept refresher is also shown to leave bib and start
        // as they were.
        EXPECT_EQ(board.boardPageState(step.line).bibNumber, step.pageBib);
        EXPECT_EQ(board.boardPageState(step.line).startTicks, step.pageStart);
    }
    // Resets each channel while the race and the keys of the refreshers still exist, since locals
    // are destroyed as soon as the test returns.
    for (int channel = 0; channel < UI::FunctionDisplayboard::ChannelCount; ++channel)
        board.resetBoard(channel);
}

} // namespace
} // namespace Kx::Qiv3::Test
