// The refreshers of other makers' boards: on every tick each sends its
// maker's line with the page's athlete and running time while its gate is
// open, and nothing while it is shut. The lines themselves are checked
// against their formats apart; here a refresher's bytes, read off the
// board's socket, must be those of its line writer given what the page
// shows.
#include "laneboardfixture.h"

#include "core/datetime.h"
#include "core/sjenum.h"
#include "core/utils.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace Kx::Qiv3::Test::vendorrefreshers {

using namespace laneboard;
// Ahead of any other test's second in the unity build.
using laneboard::Second;
using Board = UI::RunningDisplayboard;
using SpeedTrack = UI::FunctionDisplayboard::SpeedTrack;
using Refresher = void (CyclicDisplayboard::*)(uint);

// The page line handed to most refreshers. It is neither 0 nor 3, so the swimming rows can tell a
// line chosen by the ranking (0 or 3) from the page's own line (2).
constexpr uint Address = 2;
constexpr uint NoRank = UI::FunctionDisplayboard::AlgeNoRank;
constexpr qint64 HeldTime = 33 * Second;
// The points line is given this value as it is, while the penalty line is given it turned into
// ticks, 4 points counting as 4 seconds.
constexpr double HeldPenalty = 4.0;
constexpr uint RunningMode = Qiv3Enum::QFMT_RUNNING;
// The precision the start clock, HL975, Longines and Omega rows expect for a running time; their
// setups set no precision of their own.
constexpr uint Tenths = Qiv3Enum::TIME_PRECISION_DEC;
// Set as the race's precision in one Gemini row, which then expects 5 as the writer's third
// argument, where the other rows expect 4, or 3 with the running decimal.
constexpr uint TenThousandths = 5;
// Holding this timer must silence the start clock, HL975, Longines and Omega, but not Gemini,
// whose row expects the same line as without the hold.
constexpr uint FirstHold = CyclicDisplayboard::FirstTrackHoldTimer;
constexpr uint SecondHold = CyclicDisplayboard::SecondTrackHoldTimer;
// Holds the red speed track alone: its time is dropped from the line and its bib stays, while the
// blue track goes on as before.
constexpr uint RedSpeedHold = CyclicDisplayboard::RedSpeedHoldTimer;

// Catches both ways a line can leave the board, the socket and the start clock sender, so that a
// refresher and its line writer can be compared as one string.
class VendorRefreshersTest : public LaneBoardTest
{
public:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the sender is in place only
        // while the fixture stands.
        LaneBoardTest::SetUp();
        // The sender is shared by the whole class of boards, not held by one board, and it
        // captures this fixture by pointer.
        UI::FunctionDisplayboard::setStartClockSender(std::make_shared<const UI::FunctionDisplayboard::StartClockSender>(
            [this](UI::FunctionDisplayboard&, const QByteArray& frame) { startClockFrames.append(frame); }));
    }

    void TearDown() override
    {
        // Must be taken out before the fixture goes: the sender holds a pointer to it, and a later
        // test that sends to the start clock would write into a destroyed object.
        UI::FunctionDisplayboard::setStartClockSender(nullptr);
        LaneBoardTest::TearDown();
    }

    // What a call sent: the bytes on the boards' socket and the frames
    // handed to the start clock.
    std::string sentBy(const std::function<void()>& call)
    {
        // Emptied before each call, so that the frames of the writer's call are not counted again
        // with those of the refresher.
        startClockFrames.clear();
        const QByteArray wire = bytesSentBy(call);
        // Both routes go into one string, so the right bytes sent by the wrong route still fail
        // the comparison. The result is not empty even when nothing was sent, because the label is
        // part of it.
        return wire.toHex(' ').toStdString() + " | start clock: " + startClockFrames.toHex(' ').toStdString();
    }

    // Frames are appended end to end without a separator; the test compares their bytes, not where
    // one frame ends and the next begins.
    QByteArray startClockFrames;
};

// One row of the table. The configuration is opened first, then setUp changes the race, and only
// then are the writer and the refresher called.
struct VendorCase
{
    const char* name;
    const char* configuration;
    std::function<void(VendorRefreshersTest&)> setUp;
    Refresher refresher;
    uint address;
    // The line writer's call for what the page shows; none: nothing is sent.
    std::function<void(Board&)> line;
};

// For rows that test the page just as opening the configuration leaves it.
void nothing(VendorRefreshersTest&) {}

void firstTrackHidden(VendorRefreshersTest& test)
{
    test.race->setRaceBoardFlag(false);
}

// Adds to the timers counted as running and keeps those already there, unlike the tracks setup
// below, which replaces the whole set. Combined with it, this one has to come second.
void holding(VendorRefreshersTest& test, uint timer)
{
    test.runningTimers.insert(timer);
}

void secondTrackShown(VendorRefreshersTest& test)
{
    test.race->setSecondTrackBoardFlag(true);
}

void runningDecimal(VendorRefreshersTest& test)
{
    test.board->setIsRunningTimeWithDecimal(true);
}

// A rider's result held before the barrage: 33 s with 4 penalty points.
void heldRider(VendorRefreshersTest& test)
{
    // Needs a show-jumping program in the open race, so the rows that use this setup open SJ_SJ.
    auto& showJumping = test.program<UI::PrgShowJumping>();
    showJumping.setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
    // The program owns the worker from here on; this is only a reference to it, good as long as
    // the program keeps that worker.
    UI::ShowJumpingThread& worker = *showJumping.showJumpingThread();
    // In this state the rows expect the stored 33 s in place of the elapsed time, with the final
    // marks: 'A' on the ALGE time line, 'S' for Gemini and '1' for Telecron.
    worker.setState(SJEnum::BARRAGE_PAUSE);
    UI::ShowJumpingThread::TimingDisplay display;
    display.currentPenalty = HeldPenalty;
    display.storedTime = HeldTime;
    worker.setTimingDisplay(display);
    // Also opens the second track's gate, so that the same setup serves refreshAlgeLine2, which
    // sends nothing while that track is not shown.
    secondTrackShown(test);
}

// Without a time the track keeps its defaults and carries only the bib, as expected for a held
// track or one not yet started. With a time it is also marked as running; the two are set
// together.
SpeedTrack speedTrack(boost::optional<uint> bib, boost::optional<qint64> runningTime = boost::none)
{
    SpeedTrack track;
    track.bib = bib;
    if (runningTime) {
        track.running = true;
        track.time = runningTime;
    }
    return track;
}

// The time text of a swimming board's running time in a race timed to the
// tenth.
QByteArray swimmingTime(qint64 ticks)
{
    // Zeroed, so that the text ends at a null byte wherever the formatter stops.
    char buffer[32] = {};
    // The formatter returns the index of the first character to show; the text is read from there,
    // leaving out what lies before it in the buffer.
    const uint start = UI::DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), 0x300 | RunningMode | 4);
    return QByteArray(buffer + start);
}

std::function<void(VendorRefreshersTest&)> both(std::function<void(VendorRefreshersTest&)> first,
                                                std::function<void(VendorRefreshersTest&)> second)
{
    // The two setups are captured by value, because the table calls them long after the arguments
    // of this call are gone. They run in the order given, so the second can override the first.
    return [first, second](VendorRefreshersTest& test) {
        first(test);
        second(test);
    };
}

// Expected bytes come from the line writers themselves, so a change of a maker's format does not
// break this test; a change in what is passed to the writer, or in when it is sent, does.
TEST_F(VendorRefreshersTest, EachSendsItsMakersLineWhileItsGateIsOpen)
{
    using C = CyclicDisplayboard;
    // Red (bib 11) runs 30 s and blue (bib 12) 28 s. The gap rows follow from these: 30 s against
    // blue's result of 25 s gives 5 s under bib 11, and 28 s against red's result of 26 s gives 2
    // s under bib 12.
    const qint64 s30 = 30 * Second;
    const qint64 s28 = 28 * Second;
    const auto held = [](uint timer) { return [timer](VendorRefreshersTest& test) { holding(test, timer); }; };
    // Publishes the tracks and then replaces the set of running timers; with the default empty set
    // no hold is left running.
    const auto tracks = [](const Tracks& shown, std::set<uint> timers = {}) {
        return [shown, timers](VendorRefreshersTest& test) {
            publishTracks(test, shown);
            test.runningTimers = timers;
        };
    };
    const auto twoTrackMode = [](VendorRefreshersTest& test) {
        auto& dual = test.program<UI::PrgBaseDual>();
        // The state is copied, changed in one field and set back whole, so the other fields keep
        // their values.
        UI::PrgBaseDual::TrackBoardState state = dual.trackBoardState();
        state.mode = UI::DualLanes::TwoTrackTimingMode;
        dual.setTrackBoardState(state);
    };
    // Differs from the empty ranking only by this flag, which moves the expected line from 0 to
    // the page's own address.
    const auto staticRanking = [](VendorRefreshersTest& test) {
        test.swimmingWorker();
        test.program<UI::PrgSwimming>().setIsStaticRankingOnDisplayboard(true);
    };
    // With three ranked, the running time belongs to the fourth place: index 3, with the text
    // starting with "4". The row that limits the race to three lanes has no such place and expects
    // nothing.
    const auto threeRankedNotArmed = [](VendorRefreshersTest& test) { threeRanked(test, LaneInRace); };
    const auto emptyRanking = [](VendorRefreshersTest& test) { test.swimmingWorker(); };
    const qint64 heldPenaltyTicks = UI::Utils::secondsToTicks(HeldPenalty);
    // Builds the athlete the page shows, bib 7 in run 1 without a rank, for the rows outside
    // swimming.
    const auto osm6Page = [](uint mode) {
        return [mode](Board& b) {
            UI::FunctionDisplayboard::Osm6Athlete athlete;
            athlete.bibNumber = 7;
            athlete.run = 1;
            athlete.mode = mode;
            athlete.noRank = true;
            athlete.ticks = PageElapsed;
            athlete.penalty = 0;
            b.osm6AthleteLines(athlete);
        };
    };
    // In the algeTimeLine rows the last argument tells the cases apart: '1' for a running time or
    // a gap, '2' with the running decimal, 'A' for a held result. A null writer means that the
    // gate is shut and nothing may be sent.
    const std::vector<VendorCase> cases{
        // ALGE lines.
        {"ALGE line of the first track", "SI_AS", nothing, &C::refreshAlgeLine, Address,
         [](Board& b) { b.algeTimeLine(Address, 7, PageElapsed, NoRank, '1'); }},
        {"ALGE line with the running decimal", "SI_AS", runningDecimal, &C::refreshAlgeLine, Address,
         [](Board& b) { b.algeTimeLine(Address, 7, PageElapsed, NoRank, '2'); }},
        {"ALGE line with the first track hidden", "SI_AS", firstTrackHidden, &C::refreshAlgeLine, Address, nullptr},
        {"ALGE line of the second track", "DT_SK", secondTrackShown, &C::refreshAlgeLine2, Address,
         [](Board& b) { b.algeTimeLine(Address, 7, PageElapsed, NoRank, '1'); }},
        {"ALGE second track held", "DT_SK", both(secondTrackShown, held(SecondHold)), &C::refreshAlgeLine2, Address,
         nullptr},
        {"ALGE second track not shown", "DT_SK", nothing, &C::refreshAlgeLine2, Address, nullptr},
        {"ALGE second track's final time is marked", "SJ_SJ", heldRider, &C::refreshAlgeLine2, Address,
         [](Board& b) { b.algeTimeLine(Address, 7, HeldTime, NoRank, 'A'); }},
        {"ALGE number, time and points", "SJ_SJ", heldRider, &C::refreshAlgeNumTimePoint, Address,
         [](Board& b) { b.algePointsLine(7, HeldTime, HeldPenalty, '1'); }},
        {"ALGE points with the first track hidden", "SJ_SJ", both(heldRider, firstTrackHidden),
         &C::refreshAlgeNumTimePoint, Address, nullptr},
        {"ALGE penalty line carries the round's state", "SJ_SJ", heldRider, &C::refreshAlgeNumRankPenTime, Address,
         [heldPenaltyTicks](Board& b) {
             // The last argument must match the state heldRider gives the worker.
             b.algePenaltyLine(7, HeldTime, heldPenaltyTicks, '1', NoRank, SJEnum::BARRAGE_PAUSE);
         }},
        {"ALGE penalty line without a show-jumping round", "SI_AS", nothing, &C::refreshAlgeNumRankPenTime, Address,
         nullptr},

        // ALGE swimming ranking: line k lies on address k - 1.
        {"ALGE ranking, empty: address 0", "SW_A1", emptyRanking, &C::refreshAlgeSwimRanking, 0,
         [](Board& b) { b.algeShortTimeLine(0, PageElapsed); }},
        {"ALGE ranking, empty: not address 1", "SW_A1", emptyRanking, &C::refreshAlgeSwimRanking, 1, nullptr},
        {"ALGE ranking, three ranked: address 3", "SW_A1", threeRankedNotArmed, &C::refreshAlgeSwimRanking, 3,
         [](Board& b) { b.algeShortTimeLine(3, PageElapsed); }},
        {"ALGE ranking with the first track hidden", "SW_A1", both(emptyRanking, firstTrackHidden),
         &C::refreshAlgeSwimRanking, 0, nullptr},

        // ALGE speed tracks.
        {"speed tracks: both running", "DT_SK", tracks({s30, s28}), &C::refreshAlgeSpeedTrack, Address,
         [s30, s28](Board& b) { b.algeSpeedLine(speedTrack(11u, s30), speedTrack(12u, s28)); }},
        {"speed tracks: the red track held keeps only its bib", "DT_SK", tracks({s30, s28}, {RedSpeedHold}),
         &C::refreshAlgeSpeedTrack, Address,
         [s28](Board& b) { b.algeSpeedLine(speedTrack(11u), speedTrack(12u, s28)); }},
        {"speed tracks: the blue track not started", "DT_SK", tracks({s30, boost::none}), &C::refreshAlgeSpeedTrack,
         Address, [s30](Board& b) { b.algeSpeedLine(speedTrack(11u, s30), speedTrack(12u)); }},
        {"speed tracks timed apart: no bib beside a running time", "DT_SK",
         [tracks, twoTrackMode, s30, s28](VendorRefreshersTest& test) {
             // The tracks are published first and the mode is changed afterwards, on top of
             // whatever state that left.
             tracks({s30, s28})(test);
             twoTrackMode(test);
         },
         &C::refreshAlgeSpeedTrack, Address,
         [s30, s28](Board& b) {
             // The reverse of a held track: the time is there and the bib is not. The empty
             // optional is spelled out so that the time can be given as the second argument.
             SpeedTrack red = speedTrack(boost::optional<uint>(), s30);
             SpeedTrack blue = speedTrack(boost::optional<uint>(), s28);
             red.code = blue.code = UI::FunctionDisplayboard::SpeedNoCode;
             b.algeSpeedLine(red, blue);
         }},

        // ALGE gap between the tracks.
        {"ALGE gap: the red running time against the blue result", "PS_SN",
         tracks({s30, s28, 1, 2, boost::none, 25 * Second}), &C::refreshAlgeGapRunningGap, Address,
         [](Board& b) { b.algeTimeLine(Address, 11, 5 * Second, NoRank, '1'); }},
        {"ALGE gap: the blue running time past the held red result", "PS_SN",
         tracks({s30, s28, 1, 1, 26 * Second, boost::none, true}, {FirstHold}), &C::refreshAlgeGapRunningGap,
         Address, [](Board& b) { b.algeTimeLine(Address, 12, 2 * Second, NoRank, '1'); }},
        {"ALGE gap blanked while both run", "PS_SN", tracks({s30, s28}), &C::refreshAlgeGapRunningGap, Address,
         [](Board& b) { b.algeClearLine(Address); }},
        {"ALGE gap with one start only", "PS_SN", tracks({s30, boost::none}), &C::refreshAlgeGapRunningGap, Address,
         nullptr},

        // Swimming boards.
        {"swimming board, empty ranking: the first line", "SW_A1", emptyRanking, &C::refreshOsm6AresLine, Address,
         [](Board& b) { b.osm6Line(0, "1   " + swimmingTime(PageElapsed)); }},
        {"swimming board, three ranked: the fourth line", "SW_A1", threeRankedNotArmed, &C::refreshOsm6AresLine,
         Address, [](Board& b) { b.osm6Line(3, "4   " + swimmingTime(PageElapsed)); }},
        {"swimming board, static ranking: the page's own line", "SW_A1", staticRanking, &C::refreshOsm6AresLine,
         Address, [](Board& b) { b.osm6Line(Address, "1   " + swimmingTime(PageElapsed)); }},
        {"swimming board, three ranked in three lanes: nothing", "SW_A1",
         [](VendorRefreshersTest& test) { threeRanked(test, LaneInRace, 3); }, &C::refreshOsm6AresLine, Address,
         nullptr},
        {"swimming board with the first track hidden", "SW_A1", both(emptyRanking, firstTrackHidden),
         &C::refreshOsm6AresLine, Address, nullptr},
        {"swimming board in a single start: the athlete's lines", "SI_AS", nothing, &C::refreshOsm6AresLine, Address,
         osm6Page(0)},
        {"swimming board in a dual race on channel 1 follows the second track", "DT_SK",
         [](VendorRefreshersTest& test) {
             // Only the second track's gate is open, so a line is sent only if the refresher picks
             // its gate by the page's channel. The next row keeps the same flags on channel 0 and
             // expects nothing.
             firstTrackHidden(test);
             secondTrackShown(test);
             // The page state is changed in place under the board's mutex. The lock ends with this
             // setup, before the writer or the refresher is called.
             QMutexLocker lock(&test.board->boardMutex());
             test.board->boardPageState(Address).channel = 1;
         },
         &C::refreshOsm6AresLine, Address, osm6Page(0)},
        {"swimming board in a dual race on channel 0 with the first track hidden", "DT_SK",
         both(firstTrackHidden, secondTrackShown), &C::refreshOsm6AresLine, Address, nullptr},

        // Running-time displays.
        {"Gemini", "SI_AS", nothing, &C::refreshGeminiRunningTime, Address,
         [](Board& b) { b.geminiTimeLine(7, PageElapsed, 4, 'R'); }},
        {"Gemini with the running decimal", "SI_AS", runningDecimal, &C::refreshGeminiRunningTime, Address,
         [](Board& b) { b.geminiTimeLine(7, PageElapsed, 3, 'R'); }},
        {"Gemini in ten-thousandths", "SI_AS",
         [](VendorRefreshersTest& test) { test.race->setTimePrecision(TenThousandths); }, &C::refreshGeminiRunningTime,
         Address, [](Board& b) { b.geminiTimeLine(7, PageElapsed, 5, 'R'); }},
        {"Gemini, final time", "SJ_SJ", heldRider, &C::refreshGeminiRunningTime, Address,
         [](Board& b) { b.geminiTimeLine(7, HeldTime, 4, 'S'); }},
        {"Gemini with the first track hidden", "SI_AS", firstTrackHidden, &C::refreshGeminiRunningTime, Address,
         nullptr},
        {"Gemini does not wait for the hold", "SI_AS", held(FirstHold), &C::refreshGeminiRunningTime, Address,
         [](Board& b) { b.geminiTimeLine(7, PageElapsed, 4, 'R'); }},
        {"start clock", "SI_AS", nothing, &C::refreshTavicorRunningTime, Address,
         [](Board& b) { b.startClockTimeLine(PageElapsed, Tenths, true, false); }},
        {"start clock held", "SI_AS", held(FirstHold), &C::refreshTavicorRunningTime, Address, nullptr},
        {"HL975", "SI_AS", nothing, &C::refreshHl975RunningTime, Address,
         [](Board& b) { b.hl975TimeLine(PageElapsed, Tenths, true, false); }},
        {"HL975 held", "SI_AS", held(FirstHold), &C::refreshHl975RunningTime, Address, nullptr},
        {"HL975 with the first track hidden", "SI_AS", firstTrackHidden, &C::refreshHl975RunningTime, Address,
         nullptr},
        {"Longines", "SI_AS", nothing, &C::refreshLonginesRunningTime, Address,
         [](Board& b) { b.longinesTimeLine(PageElapsed, Tenths, true, false); }},
        {"Longines held", "SI_AS", held(FirstHold), &C::refreshLonginesRunningTime, Address, nullptr},
        {"Omega", "SI_AS", nothing, &C::refreshOmegaRunningTime, Address,
         [](Board& b) { b.omegaTimeLine(PageElapsed, Tenths, true, false); }},
        {"Omega held", "SI_AS", held(FirstHold), &C::refreshOmegaRunningTime, Address, nullptr},
        {"Telecron while running", "SI_AS", nothing, &C::refreshTelecronRunningTime, Address,
         [](Board& b) { b.telecronTimeLine(7, PageElapsed, '0'); }},
        {"Telecron, final time", "SJ_SJ", heldRider, &C::refreshTelecronRunningTime, Address,
         [](Board& b) { b.telecronTimeLine(7, HeldTime, '1'); }},
        {"Telecron with the first track hidden", "SI_AS", firstTrackHidden, &C::refreshTelecronRunningTime, Address,
         nullptr},
    };
    for (const VendorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each row, and before the setup, which works on the race and board this
        // provides.
        open(c.configuration);
        c.setUp(*this);
        // What an empty call yields, measured rather than assumed; it stands for silence in the
        // comparisons below.
        const std::string nothingSent = sentBy([] {});
        // The writer is called on the same board after the setup, so it works under the same race
        // settings as the refresher.
        const std::string expected = c.line ? sentBy([&] { c.line(*board); }) : nothingSent;
        if (c.line) {
            // Without this, a writer that sent nothing would let a silent refresher pass.
            EXPECT_NE(expected, nothingSent);
        }
        // The address is the row's own, since the ALGE ranking rows use 0, 1 and 3. A mismatch is
        // reported under the row's name and the loop goes on to the next row.
        EXPECT_EQ(sentBy([&] { ((*board).*c.refresher)(c.address); }), expected);
    }
}

} // namespace Kx::Qiv3::Test::vendorrefreshers
