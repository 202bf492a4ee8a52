// The refreshers that follow the swimming ranking's lines and lanes and the
// gap between the two tracks of the dual-lane programs, in races held in a
// real race file on a clock the test holds, read off a board's socket.
#include "laneboardfixture.h"

#include "displayboard/boardtimetext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace Kx::Qiv3::Test::rulerefreshers {

using namespace laneboard;
// Ahead of any other test's second in the unity build.
using laneboard::Second;

// Adds nothing to LaneBoardTest; the subclass gives the tests below a suite name of their own,
// while the race, the board and the timers come from the fixture.
class RuleRefreshersTest : public LaneBoardTest
{
};

// A running time on a graphic board in a race timed to the tenth: the
// running form hides the tenth and keeps its place blank.
std::string runningFrame(int x, int y, uint font, int width, qint64 ticks, char sign = 0)
{
    // The expected bytes are built through BoardTimeText and BoardFrames rather than spelled out,
    // so a case pins the position, font, width, time and sign and leaves the encoding of the
    // digits to those classes.
    UI::BoardTimeText::Field field;
    field.boardType = int(GraphicBoard);
    field.font = font;
    field.width = width;
    field.timeFormat = Qiv3Enum::QFMT_RUNNING | 0x0004;
    field.trailingBlanks = 1;
    field.ticks = ticks;
    field.sign = sign;
    QByteArray frame = BoardFrames::drawText(x, y, 0, font, UI::BoardTimeText::compose(field), false);
    // closeFrame completes the frame in place, so it has to follow the text and come before the
    // hex is taken; an unclosed frame would not match one read off the socket.
    BoardFrames::closeFrame(frame);
    // As spaced hex the frame is a printable string: a failed comparison shows the bytes, and the
    // frame can stand in the same list as the ones textField gives.
    return frame.toHex(' ').toStdString();
}

// A final time on a graphic board in a race timed to the tenth.
std::string finalFrame(int x, int y, uint font, qint64 ticks)
{
    // Width, trailing blanks and sign are left at the field's defaults, unlike in runningFrame.
    // The blanked graphic gap is the case that needs this form, with a time of 0 ticks.
    UI::BoardTimeText::Field field;
    field.boardType = int(GraphicBoard);
    field.font = font;
    field.timeFormat = Qiv3Enum::QFMT_RUNNING | 0x0003;
    field.ticks = ticks;
    QByteArray frame = BoardFrames::drawText(x, y, 0, font, UI::BoardTimeText::compose(field), false);
    BoardFrames::closeFrame(frame);
    return frame.toHex(' ').toStdString();
}

// One row of the table: a race to open, a set-up to run in it, the refresher to call and what the
// board's socket must then have received.
struct RefresherCase
{
    const char* name;
    const char* configuration;
    // Runs after the race is open, because the steps reach for the program and the worker of that
    // race.
    std::function<void(LaneBoardTest&)> setUp;
    // The refreshers share one signature, so a pointer to member lets a single loop drive them
    // all.
    void (CyclicDisplayboard::*refresher)(uint);
    uint address;
    // Compared as a whole and in order over all ticks together; an empty list demands that the
    // refresher sends nothing.
    std::vector<std::string> frames;
    // Ticks of the refresher; each draws the frames again.
    int ticks = 1;
};

TEST_F(RuleRefreshersTest, EachRefresherDrawsTheLinesItsRuleAllows)
{
    using C = CyclicDisplayboard;
    // The running times used throughout: red has run 30 s and blue 28 s, so the expected gaps can
    // be worked out by hand.
    const qint64 s30 = 30 * Second;
    const qint64 s28 = 28 * Second;
    const auto none = [](LaneBoardTest&) {};
    const auto emptyRanking = [](LaneBoardTest& test) { test.swimmingWorker(); };
    const auto tracks = [](const Tracks& shown, std::set<uint> timers = {}) {
        // Captures copies, because this step runs long after the arguments of tracks() are gone.
        return [shown, timers](LaneBoardTest& test) {
            publishTracks(test, shown);
            test.runningTimers = timers;
        };
    };
    // Both tracks running in the second run shown as a total, the red
    // athlete carrying 70 s of earlier runs, the blue one 20 s.
    const auto totals = [s30, s28](int slalomTotalMode) {
        // With total mode 0 the shown times become 30 + 70 = 100 s for red and 28 + 20 = 48 s for
        // blue; with mode 2 the cases expect the plain 30 s and 28 s again.
        return [s30, s28, slalomTotalMode](LaneBoardTest& test) {
            // The total mode belongs to the parallel slalom alone; the check lets the same step
            // serve the dual timer's race, which is run by another program.
            if (auto* slalom = UI::programOf<UI::PrgParallelSlalom>(test.race))
                slalom->setTotalMode(slalomTotalMode);
            publishTracks(test, {s30, s28});
            auto& dual = test.program<UI::PrgBaseDual>();
            // The state is read back after publishing and returned whole, so the starts set by
            // publishTracks survive and just the base times change.
            UI::PrgBaseDual::TrackBoardState state = dual.trackBoardState();
            state.baseTimes = {70 * Second, 20 * Second};
            dual.setTrackBoardState(state);
            test.race->setCurrentRun(2);
            test.race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
        };
    };
    const std::vector<RefresherCase> cases{
        // The swimming rank line.
        {"empty ranking: the first line shows the running time", "SW_A1", emptyRanking, &C::refreshSwimLaneTime9, 1,
         {textField(1, 9, "20.")}},
        {"empty ranking: no other line", "SW_A1", emptyRanking, &C::refreshSwimLaneTime9, 2, {}},
        {"three ranked, lane not armed: the fourth line", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace); }, &C::refreshSwimLaneTime3, 4,
         {textField(4, 3, "20.")}},
        {"three ranked, lane not armed: not the first line", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace); }, &C::refreshSwimLaneTime3, 1, {}},
        {"three ranked in a pool of three lanes: no line", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace, 3); }, &C::refreshSwimLaneTime3, 4, {}},
        {"the named lane armed: back to the first line", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace | ArmedLane); }, &C::refreshSwimLaneTime9, 1,
         {textField(1, 9, "20.")}},
        {"the named lane armed: not the fourth line", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace | ArmedLane); }, &C::refreshSwimLaneTime9, 4,
         {}},
        {"static ranking keeps the running time off the line below the ranked", "SW_A1",
         [](LaneBoardTest& test) {
             threeRanked(test, LaneInRace);
             test.program<UI::PrgSwimming>().setIsStaticRankingOnDisplayboard(true);
         },
         &C::refreshSwimLaneTime3, 4, {}},
        {"static ranking, empty: the first line", "SW_A1",
         [](LaneBoardTest& test) { test.program<UI::PrgSwimming>().setIsStaticRankingOnDisplayboard(true); },
         &C::refreshSwimLaneTime3, 1, {textField(1, 3, "20.")}},
        {"the running time not shown: nothing", "SW_A1",
         [](LaneBoardTest& test) { test.race->setRaceBoardFlag(false); }, &C::refreshSwimLaneTime9, 1, {}},
        {"a race without the swimming program: nothing", "SI_AS", none, &C::refreshSwimLaneTime9, 1, {}},
        {"graphic ranking: the fourth line's field", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimRanking, 4,
         {runningFrame(10, 4 * 24 + 12, 2, 0, PageElapsed)}},
        {"8-pixel lines: line 4 is the first sub-line of address 2", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimLane, 2,
         {runningFrame(42, 48, 1, 48, PageElapsed)}},
        {"8-pixel lines: address 1 holds lines 1 to 3", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimLane, 1, {}},
        {"12-pixel lines: line 4 is the second sub-line of address 2", "SW_A1",
         [](LaneBoardTest& test) { threeRanked(test, LaneInRace); }, &C::refreshGraphicSwimLanes, 2,
         {runningFrame(42, 48 + 12, 2, 48, PageElapsed)}},
        {"12-pixel lines, empty ranking: line 1 at address 1", "SW_A1", emptyRanking, &C::refreshGraphicSwimLanes,
         1, {runningFrame(42, 24, 2, 48, PageElapsed)}},

        // Two lanes a line.
        {"two lanes: only the lane in the race", "SW_A1",
         [](LaneBoardTest& test) { test.laneWords({{3, LaneInRace}, {4, SWEnum::FLAG_LANE_PRESENTE}}); },
         &C::refreshSwimTwoLanes, 1, {textField(1, 0, "20.")}},
        {"two lanes with a ranking: only the armed lane", "SW_A1",
         [](LaneBoardTest& test) {
             // Both lanes are in the race, so being in it cannot decide; lane 4 is armed and its
             // time lands at column 9, whereas lane 3 in the case before is drawn at column 0.
             test.laneWords({{3, LaneInRace}, {4, LaneInRace | ArmedLane}});
             test.swimmingRanking(2, 1);
         },
         &C::refreshSwimTwoLanes, 1, {textField(1, 9, "20.")}},
        {"two lanes in a dual-lane race: both tracks' running time", "PS_SN", tracks({s30, s28}),
         &C::refreshSwimTwoLanes, 1, {textField(1, 4, "30.")}},

        // The gap between the tracks.
        {"blue finished, red running: the red side's gap on every tick", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 25 * Second}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "+5."), textField(2, 0, "+5.")}, 2},
        {"blue finished later than the red running time: the gap with '-'", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 35 * Second}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "-5.")}},
        {"neither stopped, no hold: the gap blanked", "PS_SN", tracks({s30, s28}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "")}},
        {"neither stopped, timer 1 counting: no blanking", "PS_SN", tracks({s30, s28}, {1}),
         &C::refreshDualGapRunningGap, 2, {}},
        {"red result held: the blue running time past it", "PS_SN",
         tracks({s30, s28, 1, 1, 26 * Second, boost::none, true}, {0}), &C::refreshDualGapRunningGap, 2,
         {textField(2, 0, "+2.")}},
        {"red result held, blue time not shown: nothing", "PS_SN",
         tracks({s30, s28, 1, 1, 26 * Second, boost::none, false}, {0}), &C::refreshDualGapRunningGap, 2, {}},
        {"one start only: nothing", "PS_SN", tracks({s30, boost::none}), &C::refreshDualGapRunningGap, 2, {}},
        {"graphic gap: red, blue and the gap lines", "PS_SN", tracks({s30, s28, 1, 2, boost::none, 25 * Second}),
         &C::refreshGraphicDualGap, 1,
         {runningFrame(10, 24, 1, 0, s30), runningFrame(10, 32, 1, 0, s28),
          runningFrame(10, 40, 1, 0, 5 * Second, '+')}},
        {"graphic gap: an earlier running time shows no gap", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 35 * Second}), &C::refreshGraphicDualGap, 1,
         {runningFrame(10, 24, 1, 0, s30), runningFrame(10, 32, 1, 0, s28)}},
        {"graphic gap blanked with a zero time", "PS_SN", tracks({s30, s28}), &C::refreshGraphicDualGap, 1,
         {finalFrame(10, 40, 1, 0), runningFrame(10, 24, 1, 0, s30), runningFrame(10, 32, 1, 0, s28)}},

        // Two lines.
        {"two lines: red over blue", "PS_SN", tracks({s30, s28}), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 24, 2, 55, s30), runningFrame(35, 36, 2, 55, s28)}},
        {"two lines, red held: only blue", "PS_SN", tracks({s30, s28}, {0}), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 36, 2, 55, s28)}},
        {"two lines of a dual timer's total: the earlier runs added", "DT_SK", totals(0), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 24, 2, 55, s30 + 70 * Second), runningFrame(35, 36, 2, 55, s28 + 20 * Second)}},
        {"two lines of a parallel slalom's total", "PS_SN", totals(0), &C::refreshDualTwoLines, 1,
         {runningFrame(35, 24, 2, 55, s30 + 70 * Second), runningFrame(35, 36, 2, 55, s28 + 20 * Second)}},
        {"two lines in the slalom's compared-total mode: the run's own times", "PS_SN", totals(2),
         &C::refreshDualTwoLines, 1, {runningFrame(35, 24, 2, 55, s30), runningFrame(35, 36, 2, 55, s28)}},
    };
    for (const RefresherCase& c : cases) {
        // Names the case in each failure message, since all rows fail at the same line below.
        SCOPED_TRACE(c.name);
        // A race is opened per row, as the rows need different programs; it must come before the
        // set-up, which changes that race.
        open(c.configuration);
        c.setUp(*this);
        // Nothing is read between the ticks, so a refresher that draws again on its second tick
        // must leave its frame twice. A refresher that skips an unchanged gap would fail the
        // two-tick row.
        for (int tick = 0; tick < c.ticks; ++tick)
            ((*board).*c.refresher)(c.address);
        EXPECT_EQ(frames(), c.frames);
    }
}

} // namespace Kx::Qiv3::Test::rulerefreshers
