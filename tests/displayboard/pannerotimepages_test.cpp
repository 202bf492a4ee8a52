// The Pannero time pages: what each answers about itself in every program,
// and what each command leaves on a text board read off the socket, on the
// hold timer of board set 0 and on the refresh channels, in races of real
// race files.
#include "clockedboardfixture.h"
#include "panneropagesfixture.h"
#include "fixtureevents.h"
#include "pageboard.h"
#include "passingscheduler.h"
#include "testsupport.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/dtenum.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "race/runningrace.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QUuid>
#include <QVector>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace pannerotimepages_test {

using namespace panneropages;
using UI::RaceParameters;

// --- Queries ---

struct PageAnswers
{
    // Number the page is asked under as a Pannero page. The command tables further down use the
    // same numbers, so 34 here is the page of the "num time" rows there.
    uint id;
    // Second number under which the same page answers. The query test expects the same text for
    // both numbers, apart from query 32, which names the board family.
    uint quarnLedId;
    // The name outside the dual-lane programs, and in them.
    const char* name;
    const char* dualName;
    // Expected answer to query 33, held as text. The two pages that answer "2", 23 and 2, are also
    // the ones whose command rows blank 18 characters instead of 9.
    const char* lines;
    // The sample of a race of hundredths with the point.
    const char* sample;
    // Expected answer to query 36. Page 1 is the one "Static" entry, and in its command rows
    // neither a start nor a clear touches a refresh channel.
    const char* kind;
    QVariantList programs;
    // Board set whose queries the page answers; another set gets nothing.
    uint answeringSet = 0;
    // The gap page guards no board set.
    bool anySet = false;
};

// Table behind the query test, one row for each page. The last two members have defaults, so a row
// spells them out just to differ, as the gap page does for anySet. Page 26 keeps answering set 0
// for its queries, although its command rows further down show it serving board set 1; do not
// carry one rule over to the other.
const std::vector<PageAnswers>& pageAnswers()
{
    // Built on the first call and kept for the rest of the run, which is why a reference to it can
    // be handed out and the loops can hold references to its rows.
    static const std::vector<PageAnswers> pages{
        {0, 242, "Running Time", "Time   Track", "1", " 34:56.78", "Dynamic", {0, 1, 2, 4, 3, 6, 7, 8}},
        {26, 257, "Time   Track", "Time   Track", "1", " 34:56.78", "Dynamic", {3, 6}},
        {21, 252, "Time + Split + Lap", "Time + Split + Lap", "1", " 34:56.78", "Dynamic", {2}},
        {23, 254, "Name Time", "Name Time", "2", "Name  34:56.78", "Dynamic", {0, 1, 2, 5, 8}},
        {24, 255, "Point Time", "Point Time", "1", "12  56.78", "Dynamic", {4}},
        // The bib's sample ignores the board's no-point setting.
        {34, 259, "Num Time", "Num Time   Track", "1", "123 56.78", "Dynamic", {0, 1, 2, 4, 3, 6, 8}},
        {2, 244, "Rank Num Time", "Rank Num Time", "2", "123 4567  34:56.78", "Dynamic", {0, 1, 2, 4, 8}},
        {1, 243, "Rank Num", "Rank Num", "1", "123 4567", "Static", {0, 1, 2, 8}},
        {27, 258, "Gap + Running + Gap", "Gap + Running + Gap", "1", " 34:56.78", "Dynamic", {3, 6}, 0, true},
    };
    return pages;
}

// Each program gets a bare race and a board, without a race file, and each page is asked under
// both of its numbers. Just two things move the expected answers: a dual-lane program selects
// dualName, and the Quarn LED number changes answer 32. The list of programs a page offers is
// expected to stay the same whichever program is running.
TEST(PanneroTimePages, AnswerTheirQueriesInEveryProgramAndOnQuarnLed)
{
    const std::vector<int> programs{RaceParameters::SingleStartProgram,     RaceParameters::GroupStartProgram,
                                    RaceParameters::SimpleStopwatchProgram, RaceParameters::ParallelSlalomProgram,
                                    RaceParameters::ShowJumpingProgram,     RaceParameters::SwimmingProgram,
                                    RaceParameters::DualTimerProgram};
    for (const int program : programs) {
        SCOPED_TRACE(testing::Message() << "program " << program);
        // A new race for each program, so no setting carries over from the one before. It is
        // declared ahead of the board, which receives a pointer to it, and is therefore destroyed
        // after the board.
        UI::RunningRace running;
        running.setProgramType(program);
        // The samples in the table are written in hundredths, such as " 34:56.78", so another
        // precision here would no longer fit them.
        running.setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        PageBoard board(&running);
        // The programs that time two lanes. The choice matters for pages 0 and 34, whose two names
        // differ: page 0 is "Running Time" elsewhere and "Time   Track" here. The other rows
        // repeat the same name in both columns.
        const bool dualLane = program == RaceParameters::ParallelSlalomProgram
                              || program == RaceParameters::DualTimerProgram;
        for (const PageAnswers& page : pageAnswers()) {
            SCOPED_TRACE(testing::Message() << "page " << page.id);
            // Both numbers run through the same expectations, so a page that answers under one
            // number and not under the other fails here.
            for (const uint id : {page.id, page.quarnLedId}) {
                const bool quarnLed = id == page.quarnLedId;
                const uint set = page.answeringSet;
                // The one query whose expected answer depends on which of the two numbers was
                // used.
                expectAnswer(ask(board, id, 32, set), quarnLed ? "Quarn LED" : "Pannero");
                expectAnswer(ask(board, id, 33, set), page.lines);
                expectAnswer(ask(board, id, 34, set), dualLane ? page.dualName : page.name);
                expectAnswer(ask(board, id, 35, set), page.sample);
                expectAnswer(ask(board, id, 36, set), page.kind);
                expectAnswer(ask(board, id, 38, set), "");
                expectAnswer(ask(board, id, 40, set), page.programs);
                // Codes that are neither queries nor served commands.
                for (const uint code : {39u, 41u, 44u, 45u, 46u, 47u, 48u, 49u})
                    EXPECT_FALSE(ask(board, id, code, set).isValid()) << code;
                // The name query has just been answered for the page's own set, so an invalid
                // answer for the next set can be put down to the set alone. With answeringSet 0
                // the set tried is 1. The gap page is left out because it answers whatever the
                // set, and the Quarn LED numbers are not checked for this.
                if (!page.anySet && !quarnLed) {
                    EXPECT_FALSE(ask(board, id, 34, set + 1).isValid());
                }
            }
        }
    }
}

// --- Commands on the boards ---

// Bib 7 runs 12.3456 s; 999 and 1000 finish in 10 s; 9 is on course;
// 12 has no events.
const std::vector<FixtureEvent> SingleStart{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + 617280},
    {999, 1, Qiv3Enum::QSTART, T - 50 * TicksPerSecond},
    {999, 1, Qiv3Enum::QSTOP, T - 40 * TicksPerSecond},
    {1000, 1, Qiv3Enum::QSTART, T - 50 * TicksPerSecond},
    {1000, 1, Qiv3Enum::QSTOP, T - 40 * TicksPerSecond},
    {9, 1, Qiv3Enum::QSTART, T - 5 * TicksPerSecond},
};
// Rider 4 rides 55 s with 4 faults; rider 5 is eliminated.
const std::vector<FixtureEvent> ShowJumping{
    {4, 1, Qiv3Enum::QSTART, T - 200 * TicksPerSecond, 0, boost::none, 4.0},
    {4, 1, Qiv3Enum::QSTOP, T - 145 * TicksPerSecond},
    {5, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond, EventFlags::BEYOND_TIME_LIMIT_FLAG},
    {5, 1, Qiv3Enum::QSTOP, T - 20 * TicksPerSecond},
};
// Athlete 3 starts 100 s and stops 39 s before T, a run of 61 s. The stopwatch row of page 21
// expects exactly that time, so both must change together.
const std::vector<FixtureEvent> Stopwatch{
    {3, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {3, 1, Qiv3Enum::QSTOP, T - 39 * TicksPerSecond},
};
// Red 11 and blue 12 started 100 s ago and run on.
const std::vector<FixtureEvent> NoEvents{};

// Setup for the gap rows: publishes a state in which both tracks have finished, red 11 in 30 s and
// blue 12 in 31 s, so the gap shown is one second. The board is left unnamed because the setup
// functions of the table share one signature and this one needs the race alone.
void withFinishedTracks(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    auto* program = UI::programOf<UI::PrgDualTimer>(race);
    // A fatal assertion leaves just the function it stands in, which must return void. The calling
    // test is not ended by it.
    ASSERT_NE(program, nullptr);
    UI::PrgBaseDual::TrackBoardState state;
    // Bibs, runs and statuses have to agree with the command built by bothTracks, which names the
    // same 11 and 12, run 1 and status 2. The two remaining bib places hold 0.
    state.bibNumbers = {11, 12, 0, 0};
    state.runs = {1, 1};
    state.statuses = {2, 2};
    // The two times must differ, because the index below is found by comparing the value: 30 s
    // goes to place 0 and 31 s to place 1. With equal times both results would land in place 0 and
    // the second track would have none.
    for (const qint64 net : {30 * TicksPerSecond, 31 * TicksPerSecond}) {
        UI::Result result;
        result.logicalChannel = Stop;
        result.netTime = net;
        state.results.at(net == 30 * TicksPerSecond ? 0 : 1) = result;
    }
    // Handed over once both results are filled in, since the program is given the state as a
    // whole.
    program->setTrackBoardState(state);
}

// The first swimmer has arrived; the board stops the running times then
// or not.
std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)> firstSwimmerArrived(bool stopAfterFirstArrival)
{
    // The flag is captured by value: the returned function runs after this one has ended, when its
    // parameter no longer exists.
    return [=](UI::RunningRace& race, UI::RunningDisplayboard& board) {
        auto* program = UI::programOf<UI::PrgSwimming>(race);
        ASSERT_NE(program, nullptr);
        // The arrival and the board's setting work together. With both true, the start rows of
        // pages 23 and 2 expect nothing sent and no channel touched. With the setting false, page
        // 23 handles the start as usual: nobody is running, so it blanks 18 characters and stops
        // channel 0.
        program->setFirstArrival(true);
        board.setStopAfterFirstArrival(stopAfterFirstArrival);
    };
}

// Makes a command that carries both tracks at once, for the gap rows that show a time. The code is
// a parameter so that SHOW_TIME and SHOW_TIME_HALF can be tried with otherwise equal commands and
// be held to the same line.
CommandEdit bothTracks(uint code)
{
    return [=](DisplayboardCommand& c) {
        c.code = code;
        c.bibNumber1 = 11u;
        c.bibNumber2 = 12u;
        c.status1 = 2u;
        c.status2 = 2u;
        c.run = 1;
        c.logicalChannel = Stop;
    };
}

// The blank line of the nine-character pages, written from column 0. An expected value of Blank9
// means that a frame of spaces is sent, which is not the same as an empty value, where nothing is
// sent.
const QByteArray Blank9 = textFrame(Line, 0, blanks(9));
// The same for pages 23 and 2, whose text spans 18 characters.
const QByteArray Blank18 = textFrame(Line, 0, blanks(18));

// Each row gives a name, the page, the race file, the precision, the events, the command, the
// bytes expected on the board and the refresh channels expected to stop. Optional members follow:
// the hold expectation, the channel expected to be armed, and a setup run on race and board. Rows
// that need a later member must fill the ones before it, hence the 0 and boost::none ahead of a
// setup.
std::vector<CommandCase> commandCases()
{
    // The precision a row opens its race with decides the layout its time is expected in: Dec goes
    // with tenths, Cen with shifted hundredths, Dmil with ten-thousandths. The penalty line on
    // page 34 departs from this: its race runs in tenths, but 4 faults are written as 4 whole
    // seconds marked with P.
    constexpr uint Dec = Qiv3Enum::TIME_PRECISION_DEC;
    constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
    constexpr uint Dmil = Qiv3Enum::TIME_PRECISION_DMIL;
    using C = DisplayboardCommand;
    // Bib 7's stop minus its start in SingleStart. At 50000 ticks to the second, 617280 ticks are
    // 12.3456 s. A change to the events has to be repeated here.
    const qint64 net7 = 617280;
    // Two frames in the order they are expected: the bib, padded on the left to three places at
    // column 0, then the time from column 4. Both time commands of page 34 share this value,
    // because they are expected to render alike.
    const QByteArray numTime7 = textFrame(Line, 0, "  7") + textFrame(Line, 4, runningFormatted(net7, TenthsLayout - 0x500));
    // Many rows come in pairs that differ in one input, and the pair carries the rule. A start for
    // bib 9, who has no stop, arms channel 0, while one for the finished 999 blanks the line and
    // stops that channel. On page 26 a stop ends channel 1 when the first track's status is 2 and
    // leaves it alone when it is 1. Change one row of a pair only with the other in view.
    return {
        // Page 34: the bib in three places and the time beside it.
        {"num time: bib and time", 34, "SI_AS", Dec, SingleStart, athlete(C::SHOW_TIME, 7u), numTime7, {}},
        {"num time: second time line renders alike", 34, "SI_AS", Dec, SingleStart, athlete(C::SHOW_TIME_2, 7u),
         numTime7, {}},
        {"num time: bib 999 in three places", 34, "SI_AS", Dec, SingleStart, athlete(C::SHOW_TIME, 999u),
         textFrame(Line, 0, "999") + textFrame(Line, 4, runningFormatted(10 * TicksPerSecond, TenthsLayout - 0x500)),
         {}},
        {"num time: bib 1000 is dashes", 34, "SI_AS", Dec, SingleStart, athlete(C::SHOW_TIME, 1000u),
         textFrame(Line, 0, "---") + textFrame(Line, 4, runningFormatted(10 * TicksPerSecond, TenthsLayout - 0x500)),
         {}},
        {"num time: hundredths take six characters from column 3", 34, "SI_AS", Cen, SingleStart,
         athlete(C::SHOW_TIME, 7u),
         textFrame(Line, 0, "  7") + textFrame(Line, 3, " ")
             + textFrame(Line, 4, runningFormatted(net7, HundredthsShiftedLayout - 0x600)),
         {}},
        {"num time: no athlete blanks the line and ends the hold", 34, "SI_AS", Dec, NoEvents,
         athlete(C::SHOW_TIME, 12u), Blank9 + textFrame(Line, 3, blanks(9)), {}, 2},
        {"num time: eliminated rider", 34, "SJ_SJ", Dec, ShowJumping, athlete(C::SHOW_TIME, 5u),
         textFrame(Line, 0, "  5") + textFrame(Line, 3, " Elim."), {}},
        {"num time: penalty line of a rider", 34, "SJ_SJ", Dec, ShowJumping, athlete(C::SHOW_JUMPING_TIME, 4u),
         textFrame(Line, 4, " ") + textFrame(Line, 5, runningFormatted(4 * TicksPerSecond, SecondsShiftedLayout - 0x500, 'P')),
         {}},
        {"num time: clear", 34, "SI_AS", Dec, NoEvents, athlete(C::CLEAR, 7u), Blank9, {0}},
        {"num time: athlete cleared", 34, "SI_AS", Dec, NoEvents, athlete(C::CLEAR_ATHLETE, 7u), Blank9, {0}},
        {"num time: clear of the second track in a dual timer", 34, "DT_CY", Dec, NoEvents, onSet(C::CLEAR, 0, {}, 1u),
         Blank9, {}},
        {"num time: stop", 34, "SI_AS", Dec, NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"num time: start of a finished athlete", 34, "SI_AS", Dec, SingleStart,
         athlete(C::START_RUNNING_TIME, 999u), Blank9 + textFrame(Line, 0, "999"), {0}},
        {"num time: start without bib", 34, "SI_AS", Dec, SingleStart,
         athlete(C::START_RUNNING_TIME, boost::none), Blank9 + textFrame(Line, 0, "---"), {0}},
        {"num time: start of an athlete on course", 34, "SI_AS", Dec, SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), textFrame(Line, 0, "  9"), {}, 0, 0},
        {"num time: start in group mode", 34, "SI_AS", Dec, SingleStart,
         athlete(C::START_RUNNING_TIME, 9u, Stop, inMode(Qiv3Enum::SHOW_GROUP)), textFrame(Line, 0, "   "), {}, 0,
         0},
        {"num time: not served", 34, "SI_AS", Dec, SingleStart, athlete(C::CLEAR_DUAL_LANES, 7u), {}, {}},

        // Page 26: only board set 1's commands, on channel 1.
        {"track 2: board set 0 is not served", 26, "DT_CY", Dec, NoEvents, onSet(C::CLEAR, 0, 2u, 2u), {}, {}},
        {"track 2: run ended", 26, "DT_CY", Dec, NoEvents, onSet(C::RESET_RUNNING, 1), {}, {1}},
        {"track 2: clear of the other track", 26, "DT_CY", Dec, NoEvents, onSet(C::CLEAR, 1, {}, 2u), Blank9, {1}},
        {"track 2: clear of its own track", 26, "DT_CY", Dec, NoEvents, onSet(C::CLEAR_NO_NAME, 1, {}, 1u), Blank9,
         {}},
        {"track 2: stop with the first track in another state", 26, "DT_CY", Dec, NoEvents,
         onSet(C::STOP_RUNNING_TIME, 1, 2u), {}, {1}},
        {"track 2: stop with the first track showing", 26, "DT_CY", Dec, NoEvents, onSet(C::STOP_RUNNING_TIME, 1, 1u),
         {}, {}},
        {"track 2: start with nobody running", 26, "DT_CY", Dec, NoEvents, onSet(C::START_RUNNING_TIME, 1), Blank9,
         {1}},

        // Page 21: the stopwatch's time, always stopping channel 0.
        {"time split lap: stopwatch time", 21, "SS_BA", Dmil, Stopwatch, athlete(C::SHOW_TIME, 3u),
         textFrame(Line, 0, runningFormatted(61 * TicksPerSecond, TenThousandthsLayout - 0x900)), {}},
        {"time split lap: clear of the second track", 21, "SS_BA", Dmil, NoEvents, onSet(C::CLEAR, 0, {}, 1u), Blank9,
         {0}},
        {"time split lap: stop", 21, "SS_BA", Dmil, NoEvents, onSet(C::STOP_RUNNING_TIME, 0, {}, 1u), {}, {0}},
        {"time split lap: dual-lane clear is not served", 21, "SS_BA", Dmil, NoEvents, onSet(C::CLEAR_DUAL_LANES, 0),
         {}, {}},

        // Page 23: name and time over 18 characters.
        {"name time: clear", 23, "SI_AS", Dec, NoEvents, athlete(C::CLEAR, 7u), Blank18, {0}},
        {"name time: time at column 9", 23, "SI_AS", Dmil, SingleStart, athlete(C::SHOW_TIME, 7u),
         textFrame(Line, 9, runningFormatted(net7, TenThousandthsLayout - 0x900)), {}},
        {"name time: no start in swimming after the first arrival", 23, "SW_MA", Dec, NoEvents,
         athlete(C::START_RUNNING_TIME, 7u), {}, {}, 0, boost::none, firstSwimmerArrived(true)},
        {"name time: start in swimming that goes on after the first arrival", 23, "SW_MA", Dec, NoEvents,
         athlete(C::START_RUNNING_TIME, 7u), Blank18, {0}, 0, boost::none, firstSwimmerArrived(false)},
        {"name time: start of an athlete on course", 23, "SI_AS", Dec, SingleStart, athlete(C::START_RUNNING_TIME, 9u),
         {}, {}, 0, 0},
        {"name time: stop", 23, "SI_AS", Dec, NoEvents, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},

        // Page 24: whole penalty seconds and a six-character time.
        {"point time: penalty and time", 24, "SJ_SJ", Dmil, ShowJumping, athlete(C::SHOW_TIME, 4u),
         textFrame(Line, 0, " 4") + textFrame(Line, 3, runningFormatted(55 * TicksPerSecond, TenThousandthsLayout - 0x600)),
         {}},
        {"point time: dual-lane clear", 24, "SJ_SJ", Dec, NoEvents, athlete(C::CLEAR_DUAL_LANES, 4u), Blank9, {0}},
        {"point time: start with nobody running", 24, "SJ_SJ", Dec, NoEvents, athlete(C::START_RUNNING_TIME, 4u),
         Blank9, {0}},

        // Page 2: rank and bib beside the time.
        {"rank num time: no athlete blanks 18 characters", 2, "SI_AS", Dmil, NoEvents, athlete(C::SHOW_TIME, 12u),
         textFrame(Line, 9, blanks(9)) + Blank18, {}, 2},
        {"rank num time: clear", 2, "SI_AS", Dec, NoEvents, athlete(C::CLEAR_ATHLETE, 7u), Blank18, {0}},
        {"rank num time: start with nobody running", 2, "SI_AS", Dec, NoEvents, athlete(C::START_RUNNING_TIME, 7u),
         Blank18, {0}},
        {"rank num time: no start in swimming after the first arrival", 2, "SW_MA", Dec, NoEvents,
         athlete(C::START_RUNNING_TIME, 7u), {}, {}, 0, boost::none, firstSwimmerArrived(true)},
        {"rank num time: start of an athlete on course", 2, "SI_AS", Dec, SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), {}, {}, 0, 0},

        // Page 1: the bib in four places, no refresh.
        {"rank num: athlete", 1, "SI_AS", Dec, NoEvents, athlete(C::SHOW_ATHLETE, 7u), textFrame(Line, 0, "       7 "),
         {}},
        {"rank num: bib above four places", 1, "SI_AS", Dec, NoEvents, athlete(C::SHOW_ATHLETE, 12345u), Blank9, {}},
        {"rank num: start in group mode", 1, "SI_AS", Dec, NoEvents,
         athlete(C::START_RUNNING_TIME, 7u, Stop, inMode(Qiv3Enum::SHOW_GROUP)), Blank9, {}},
        {"rank num: start", 1, "SI_AS", Dec, NoEvents, athlete(C::START_RUNNING_TIME, 1234u),
         textFrame(Line, 0, "    1234 "), {}},
        {"rank num: clear leaves the refresh", 1, "SI_AS", Dec, NoEvents, athlete(C::CLEAR, 7u), Blank9, {}},

        // Page 27: the gap of the two tracks, stopping by board set.
        {"gap: athlete blanks", 27, "DT_CY", Dec, NoEvents, onSet(C::SHOW_ATHLETE, 0), Blank9, {}},
        {"gap: track clear blanks", 27, "DT_CY", Dec, NoEvents, onSet(C::CLEAR_TRACK, 1), Blank9, {}},
        {"gap: dual-lane clear stops channel 0", 27, "DT_CY", Dec, NoEvents, onSet(C::CLEAR_DUAL_LANES, 1), Blank9,
         {0}},
        {"gap: clear of set 0, other track in another state", 27, "DT_CY", Dec, NoEvents, onSet(C::CLEAR, 0, {}, 2u),
         Blank9, {0}},
        {"gap: clear of set 0, its track showing", 27, "DT_CY", Dec, NoEvents, onSet(C::CLEAR, 0, {}, 1u), Blank9, {}},
        {"gap: clear of set 1, other track in another state", 27, "DT_CY", Dec, NoEvents,
         onSet(C::CLEAR_ATHLETE, 1, 2u), Blank9, {0, 1}},
        {"gap: stop of set 1", 27, "DT_CY", Dec, NoEvents, onSet(C::STOP_RUNNING_TIME, 1, 2u), {}, {0, 1}},
        {"gap: stop of set 1, its track showing", 27, "DT_CY", Dec, NoEvents, onSet(C::STOP_RUNNING_TIME, 1, 1u), {},
         {}},
        {"gap: one second between the finished tracks", 27, "DT_CY", Dmil, DualTracks, bothTracks(C::SHOW_TIME),
         textFrame(Line, 0, runningFormatted(TicksPerSecond, TenThousandthsLayout - 0x900, '+')), {}, 0, boost::none,
         withFinishedTracks},
        {"gap: the half line too", 27, "DT_CY", Dmil, DualTracks, bothTracks(C::SHOW_TIME_HALF),
         textFrame(Line, 0, runningFormatted(TicksPerSecond, TenThousandthsLayout - 0x900, '+')), {}, 0, boost::none,
         withFinishedTracks},
        {"gap: no times, no gap", 27, "DT_CY", Dec, NoEvents, onSet(C::SHOW_TIME, 0), Blank9, {}},
        {"gap: start with nobody running", 27, "DT_CY", Dec, NoEvents, onSet(C::START_RUNNING_TIME, 0), Blank9, {}, 0,
         boost::none, duel()},
        {"gap: start in a duel", 27, "DT_CY", Dec, DualRunning, onSet(C::START_RUNNING_TIME, 0), {}, {}, 0, 0,
         duel()},
        {"gap: start in a run not ranked as a duel", 27, "DT_CY", Dec, DualRunning,
         onSet(C::START_RUNNING_TIME, 0), Blank9, {}, 0, boost::none, duel({false})},
        {"gap: start in a qualification run of a bracket", 27, "DT_CY", Dec, DualRunning,
         onSet(C::START_RUNNING_TIME, 0), Blank9, {}, 0, boost::none, duel({true, true})},
        {"gap: start in a duel while the race shows no gaps", 27, "DT_CY", Dec, DualRunning,
         onSet(C::START_RUNNING_TIME, 0), Blank9, {}, 0, boost::none, duel({true, false, false})},
    };
}

// Plays the whole table through one fixture object, as gtest creates one for each test and not for
// each row. What a row needs therefore has to be in the row itself, in its events, command and
// setup, and not in what an earlier row left behind.
TEST_F(PanneroPagesTest, CommandsLeaveTheirLineTheHoldAndTheRefreshAsThePageSays)
{
    for (const CommandCase& c : commandCases()) {
        // The checks sit in a shared helper, so without the row's name a failure would not tell
        // which case broke.
        SCOPED_TRACE(c.name);
        expectCommandCase(c);
    }
}

// The dual timer of four tracks offers no gap page, whatever mode its
// tracks publish.
TEST_F(PanneroPagesTest, GapPageIsNotOfferedWhileTheDualTimerTimesTheTracksApart)
{
    // Comes first, as the race and the board used below belong to the opened fixture. DT_CY is a
    // dual timer race, which the lookup of PrgDualTimer relies on.
    openFixture("DT_CY", Qiv3Enum::TIME_PRECISION_DEC, NoEvents, {});
    auto* program = UI::programOf<UI::PrgDualTimer>(race);
    ASSERT_NE(program, nullptr);
    DisplayboardCommand query;
    // The query goes straight to the page's own method and not through a page number, so the test
    // sees this page's answer alone.
    query.code = DisplayboardCommand::GET_PROGRAMS;
    UI::PrgBaseDual::TrackBoardState state;
    // Published once and left in place for both checks. Between them just the configuration
    // changes, so the different answers cannot come from the mode.
    state.mode = 2;
    program->setTrackBoardState(state);
    // The counterpart to the last check: with mode 2 published and the configuration still as
    // opened, the page offers its usual programs 3 and 6. Without it, an answer that is empty from
    // the start would go unnoticed.
    EXPECT_EQ(board->pageGapRunningGap(query, Line), QVariant(QVariantList{3, 6}));
    program->setConfiguration(DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
    // The page still answers, with a list that has no programs in it. That differs from the
    // invalid answer expected for a query that is not served.
    EXPECT_EQ(board->pageGapRunningGap(query, Line), QVariant(QVariantList{}));
}

// --- Running times armed ---


// Rider 4 on course since 100 s ago, without faults so far; stopwatch
// athlete 3 and dual-lane athletes 11 and 12 since 100 s ago too.
const std::vector<FixtureEvent> RiderOnCourse{
    {4, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
};
// A start without a stop keeps athlete 3 running, so the time shown follows the clock: 100 s at T
// is 1:40, and one second later 1:41.
const std::vector<FixtureEvent> StopwatchOnCourse{
    {3, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
};

// Covers what the table above leaves open: there a start on course shows which channel is armed,
// here the channel is also made to pass. Each case holds a start command and the two lines
// expected from successive redraws, one second of running time apart.
TEST_F(ArmedPanneroPagesTest, AnArmedPageRedrawsItsLineAtEachPassOfItsChannel)
{
    using C = DisplayboardCommand;
    constexpr uint Dec = Qiv3Enum::TIME_PRECISION_DEC;
    // Start for the second track: board set 1 and blue's bib 12, both as the command's own bib and
    // as that of track 2. The case that uses it expects channel 1 to be armed, where the other
    // three expect channel 0.
    const auto onSecondTrack = [](DisplayboardCommand& c) {
        c.code = C::START_RUNNING_TIME;
        c.boardIndex = 1;
        c.bibNumber = 12u;
        c.bibNumber2 = 12u;
        c.run = 1;
    };
    // The running form of a time to the tenth keeps the tenth's place
    // blank.
    const QByteArray at100 = textFrame(Line, 0, "   1:40. ");
    // One second on from the line above and again nine characters long, so each redraw covers the
    // whole of the previous one. On page 24 the time has six characters and starts at column 3,
    // which ends it at the same place.
    const QByteArray at101 = textFrame(Line, 0, "   1:41. ");
    // The empty braces inside each arming case say that the start itself sends no line and stops
    // no channel. The text appears with the redraws, whose two expected lines follow the case.
    const std::vector<ArmedCase> cases{
        {{"time split lap: the stopwatch's running time", 21, "SS_BA", Dec, StopwatchOnCourse,
          athlete(C::START_RUNNING_TIME, 3u), {}, {}, 0, 0},
         at100, at101},
        {{"point time: faults and running time", 24, "SJ_SJ", Dec, RiderOnCourse,
          athlete(C::START_RUNNING_TIME, 4u), {}, {}, 0, 0},
         textFrame(Line, 0, " 0") + textFrame(Line, 3, "1:40. "),
         textFrame(Line, 0, " 0") + textFrame(Line, 3, "1:41. ")},
        {{"second track: its running time", 26, "DT_CY", Dec, DualRunning, onSecondTrack, {}, {}, 0, 1,
          redOnCourseBlueFinished(true)},
         at100, at101},
        // Red runs 100 s against blue's 95 s.
        {{"gap in a duel: the running track against the finished one", 27, "DT_CY", Dec, DualRunning,
          onSet(C::START_RUNNING_TIME, 0), {}, {}, 0, 0, redOnCourseBlueFinished(false)},
         textFrame(Line, 0, "     +5. "), textFrame(Line, 0, "     +6. ")},
    };
    for (const ArmedCase& c : cases) {
        SCOPED_TRACE(c.arming.name);
        // Takes the arming command and both redraws together, as the second line has a meaning
        // just in relation to the first: a page that drew once and then stood still would match
        // the first line and fail on the second.
        expectArmedCase(c);
    }
}

} // namespace pannerotimepages_test
} // namespace Kx::Qiv3::Test
