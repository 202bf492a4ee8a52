// The parallel slalom's two scheduler callbacks: the running times and gaps
// of the tracks driven with the race's clock and the software timers set by
// the test, the finish the maximum gap gives a late track, the lamps whose
// time ran out, and the start light's colour and text on the screen.
#include "parallelslalomloopfixture.h"

#include "core/clock.h"

#include <gtest/gtest.h>

#include <future>

namespace Kx::Qiv3::Test {
namespace parallelslalom_display_test {

using Worker = UI::ParallelSlalomThread;
using UI::PrgParallelSlalom;
using S = std::vector<std::string>;
constexpr int Red = int(EventFlags::QPISTA_R);
constexpr int Blue = int(EventFlags::QPISTA_B);
constexpr auto Stopped = PSEnum::STOPPED_STATE;
constexpr auto Running = PSEnum::RUNNING_STATE;
constexpr auto Reset = PSEnum::RESET_STATE;

// One track as a pass finds it.
struct Track
{
    boost::optional<double> start;
    bool running = false;
    bool shownOnBoard = false;
    PSEnum::Status status = Reset;
    double net = 0;
    bool held = false;
    double base = 0;
    int lapHold = -1;
};

const Track Runs{0.0, true, true, Running};
const Track Idle{};
Track finished(double net)
{
    return Track{0.0, false, false, Stopped, net};
}

struct RunningCase
{
    const char* name;
    Track track1;
    Track track2;
    S texts;
    Qiv3Enum::DisplayMode mode = Qiv3Enum::SHOW_MANCHE;
    PSEnum::StartMode startMode = PSEnum::START_SDOPPIATO;
    uint currentRun = 1;
    int invalid = 0;
    // The timers stopped and whether track 1 still holds its lap time.
    std::vector<int> stops = {};
    bool held1After = false;
};

class DisplayTest : public ParallelSlalomLoopTest
{
protected:
    static constexpr double Now = 12.3;

    void SetUp() override
    {
        ParallelSlalomLoopTest::SetUp();
        UI::Clock::setFixedTicks(Base + qint64(Now * Second));
    }
    void TearDown() override
    {
        UI::Clock::reset();
        ParallelSlalomLoopTest::TearDown();
    }

    void place(Worker& worker, int track, const Track& t)
    {
        if (t.start) {
            auto start = EventPtr::create(QStringLiteral("start%1").arg(track));
            start->setTicks(Base + qint64(*t.start * Second));
            worker.setStartEvent(track, start);
        }
        worker.setIsRunning(track, t.running);
        race().setDisplayFlag(track, 1, t.shownOnBoard);
        worker.setStatus(track, t.status);
        Worker::TrackResult result;
        result.netTime = qint64(t.net * Second);
        if (t.held)
            result.pendingGap = 0;
        worker.setResult(track, result);
        worker.setBaseTime(track, qint64(t.base * Second));
        setTimer(track == 1 ? 11 : 10, t.lapHold);
    }

    // "@time1=12.3" stands for the running-time text of 12.3 s, "@gap2=-1"
    // for the gap text of -1 s, both in tenths.
    S expand(const S& list) const
    {
        S out;
        for (const std::string& text : list) {
            if (text.rfind("@", 0) != 0) {
                out.push_back(text);
                continue;
            }
            const std::string name = text.substr(1, text.find('=') - 1);
            const qint64 ticks = qint64(std::llround(std::stod(text.substr(text.find('=') + 1)) * Second));
            const QString shownText = name.rfind("gap", 0) == 0
                                          ? UI::TrackTexts::gapText(&race(), ticks, uint(3))
                                          : UI::TrackTexts::timeText(&race(), ticks, uint(3));
            out.push_back(name + "(" + shownText.toStdString() + ")");
        }
        return out;
    }
};

class RunningTimeTest : public DisplayTest, public ::testing::WithParamInterface<RunningCase>
{
};

const RunningCase runningCases[] = {
    {"OneTrackRuns", Runs, Idle, {"@time1=12.3"}},
    {"BothTracksRun", Runs, Track{1.0, true, true, Running}, {"@time1=12.3", "@time2=11.3"}},
    {"TrackNotOnTheBoardsShowsNothing", Track{0.0, true, false, Running}, Idle, {}},
    {"TrackNotRunningShowsNothing", Track{0.0, false, true, Running}, Idle, {}},
    {"TotalAddsTheEarlierRuns", Track{0.0, true, true, Running, 0, false, 60}, Idle, {"@time1=72.3"},
     Qiv3Enum::SHOW_TOTAL},
    {"AnInvalidTotalAddsNothing", Track{0.0, true, true, Running, 0, false, 60}, Idle, {"@time1=12.3"},
     Qiv3Enum::SHOW_TOTAL, PSEnum::START_SDOPPIATO, 1, Red},
    // The gap to a finished partner, on the track behind.
    {"PartnerFinishedEarlier", Runs, finished(10), {"@time1=12.3", "@gap1=2.3", "gap2()"}},
    {"PartnerFinishedLater", Runs, finished(15), {"@time1=12.3", "@gap2=-2.7", "gap1()"}},
    {"PartnerFinishedAtTheSameTime", Runs, finished(12.3), {"@time1=12.3"}},
    {"Track2BehindAFinishedTrack1", finished(10), Track{0.0, true, true, Running}, {"@time2=12.3", "@gap2=2.3",
                                                                                   "gap1()"}},
    // A lap time holds the track: the partner sees its gap to it.
    {"LapHoldOfTrack1", Track{0.0, true, true, Running, 5, true, 0, 30}, Track{0.0, true, true, Running},
     {"@gap2=7.3", "gap1()", "@time2=12.3"}, Qiv3Enum::SHOW_MANCHE, PSEnum::START_SDOPPIATO, 1, 0, {}, true},
    {"LapHoldOfTrack1PartnerNotRunning", Track{0.0, true, true, Running, 5, true, 0, 30}, Idle, {},
     Qiv3Enum::SHOW_MANCHE, PSEnum::START_SDOPPIATO, 1, 0, {}, true},
    // The hold ran out: the gaps go (unless the partner holds), the time
    // runs again.
    {"LapHoldExpired", Track{0.0, true, true, Running, 5, true, 0, 0}, Idle,
     {"gap1()", "gap2()", "time1()", "@time1=12.3"}, Qiv3Enum::SHOW_MANCHE, PSEnum::START_SDOPPIATO, 1, 0, {11}},
    {"LapHoldExpiredWhilePartnerHolds", Track{0.0, true, true, Running, 5, true, 0, 0},
     Track{0.0, true, true, Running, 4, true, 0, 30}, {"time1()", "@time1=12.3", "@gap1=8.3", "gap2()"},
     Qiv3Enum::SHOW_MANCHE, PSEnum::START_SDOPPIATO, 1, 0, {11}},
    {"LapHoldExpiredOnAStoppedDisplay", Track{0.0, false, true, Running, 5, true, 0, 0}, Idle, {"gap1()", "gap2()"},
     Qiv3Enum::SHOW_MANCHE, PSEnum::START_SDOPPIATO, 1, 0, {11}},
    // Without a start, in the total display of a later run, the gap counts
    // the earlier runs too.
    {"TotalWithoutStartAhead", Track{0.0, true, true, Running, 0, false, 30}, Track{0.0, false, false, Stopped, 10,
                                                                                    false, 31},
     {"@time1=42.3", "@gap1=1.3", "gap2()"}, Qiv3Enum::SHOW_TOTAL, PSEnum::START_NON_PRESENTE, 2},
    {"TotalWithoutStartLevel", Track{0.0, true, true, Running, 0, false, 28.7},
     Track{0.0, false, false, Stopped, 10, false, 31}, {"@time1=41", "gap1()", "gap2()"}, Qiv3Enum::SHOW_TOTAL,
     PSEnum::START_NON_PRESENTE, 2},
    {"TotalWithoutStartBehind", Track{0.0, true, true, Running, 0, false, 27},
     Track{0.0, false, false, Stopped, 10, false, 31}, {"@time1=39.3", "@gap2=-1.7", "gap1()"}, Qiv3Enum::SHOW_TOTAL,
     PSEnum::START_NON_PRESENTE, 2},
    {"TotalWithoutStartLapHold", Track{0.0, true, true, Running, 5, true, 30, 30},
     Track{0.0, true, true, Running, 3, false, 31}, {"@gap2=1", "gap1()", "@time2=43.3"}, Qiv3Enum::SHOW_TOTAL,
     PSEnum::START_NON_PRESENTE, 2, 0, {}, true},
    // The first run, or an invalid total, is shown as usual.
    {"NoStartFirstRunIsNormal", Track{0.0, true, true, Running, 0, false, 30},
     Track{0.0, false, false, Stopped, 10, false, 31}, {"@time1=42.3", "@gap1=2.3", "gap2()"}, Qiv3Enum::SHOW_TOTAL,
     PSEnum::START_NON_PRESENTE, 1},
};

TEST_P(RunningTimeTest, ShowsTheTracksTimesAndGaps)
{
    const RunningCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    Worker& worker = giveWorker(program);
    race().restoreCurrentRun(c.currentRun);
    race().setDisplayMode(c.mode);
    program.setStartMode(c.startMode);
    worker.setInvalidTracks(c.invalid);
    place(worker, 1, c.track1);
    place(worker, 2, c.track2);
    shown.clear();
    timerStops();

    program.showRunningTime(0);

    EXPECT_EQ(shownTexts(), expand(c.texts));
    EXPECT_EQ(timerStops(), c.stops);
    EXPECT_EQ(bool(worker.result(1).pendingGap), c.held1After);
    EXPECT_EQ(waiting(), "||");
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomDisplay, RunningTimeTest, ::testing::ValuesIn(runningCases),
                         [](const ::testing::TestParamInfo<RunningCase>& row) { return row.param.name; });

// --- The maximum gap ---

struct MaxGapCase
{
    const char* name;
    int late;
    double now;
    bool autoMaxGap;
    qint64 maxGap;
    bool generated;
};

class MaxGapTest : public DisplayTest, public ::testing::WithParamInterface<MaxGapCase>
{
};

const MaxGapCase maxGapCases[] = {
    {"Track1PastTheGap", 1, 23.02, true, 3 * 50000, true},
    {"Track2PastTheGap", 2, 23.02, true, 3 * 50000, true},
    {"ExactlyAtTheGap", 1, 23.0, true, 3 * 50000, false},
    {"AutomaticGapOff", 1, 25.0, false, 3 * 50000, false},
    {"NoGapSet", 1, 25.0, true, 0, false},
    // A negative maximum turns the check off, as none does.
    {"NegativeGap", 1, 25.0, true, -3 * 50000, false},
};

TEST_P(MaxGapTest, TheLateTrackFinishesAtThePartnersTimePlusTheGapOnce)
{
    const MaxGapCase& c = GetParam();
    UI::Clock::setFixedTicks(Base + qint64(c.now * Second));
    PrgParallelSlalom& program = openSlalom();
    program.setStartMode(PSEnum::START_SDOPPIATO);
    Worker& worker = giveWorker(program);
    race().restoreCurrentRun(1);
    program.setMaxGap(c.maxGap);
    program.setIsAutoMaxGap(c.autoMaxGap);
    const int done = 3 - c.late;
    place(worker, c.late, Runs);
    place(worker, done, finished(20));
    race().setDisplayFlag(done, 2, true);
    paper.clear();

    program.showRunningTime(0);
    program.showRunningTime(0);

    const std::string buffered = waiting();
    if (!c.generated) {
        EXPECT_EQ(buffered, "||");
        EXPECT_TRUE(printedPieces().empty());
        EXPECT_EQ(worker.maxGapTrack(), 0);
        EXPECT_TRUE(worker.isRunning(c.late));
        return;
    }
    // The finish waits on the late track's finish line, at exactly the
    // start plus the partner's time plus the gap.
    const int buffer = c.late == 1 ? UI::STOP_EVENTS_BUFFER : UI::LAP_EVENTS_BUFFER;
    const QVector<EventPtr> events = buffers.buffer(buffer).events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first()->Ticks().value_or(0), Base + 23 * Second);
    EXPECT_EQ(uint(events.first()->LogicalChannel()), c.late == 1 ? uint(Qiv3Enum::QSTOP) : uint(Qiv3Enum::QLAP2));
    EXPECT_EQ(events.first()->PhysicalChannel(), 0);
    EXPECT_EQ(worker.maxGapTrack(), c.late == 1 ? Red : Blue);
    EXPECT_FALSE(worker.isRunning(1));
    EXPECT_FALSE(worker.isRunning(2));
    EXPECT_EQ(trackFlags(), "0000");
    // Printed once, with the late track's colour in six places.
    const QString colour = program.getTrackColorString(c.late - 1).left(6).rightJustified(6);
    EXPECT_EQ(printedPieces(), (S{"1/2:\r\nMax gap " + colour.toStdString() + " overflow\r\n"}));
    // The worker takes it as the late track's finish.
    Worker::EventPtr taken;
    EXPECT_EQ(worker.takeNextEvent(taken).value_or(-1), c.late == 1 ? Worker::Finish1Kind : Worker::Finish2Kind);
}

// The finish the maximum gap gives is printed and put on the finish line
// with the worker's events free: the printer's and the buffers' locks come
// after it elsewhere.
TEST_F(DisplayTest, TheMaxGapFinishIsPrintedAndPutWithTheEventsFree)
{
    UI::Clock::setFixedTicks(Base + qint64(23.02 * Second));
    PrgParallelSlalom& program = openSlalom();
    program.setStartMode(PSEnum::START_SDOPPIATO);
    Worker& worker = giveWorker(program);
    race().restoreCurrentRun(1);
    program.setMaxGap(3 * Second);
    program.setIsAutoMaxGap(true);
    place(worker, 1, Runs);
    place(worker, 2, finished(20));
    const auto eventsAreFree = [&worker] {
        return std::async(std::launch::async, [&worker] {
                   if (!worker.eventsMutex().tryLock())
                       return false;
                   worker.eventsMutex().unlock();
                   return true;
               })
            .get();
    };
    std::vector<bool> freeWhilePrinting;
    std::vector<bool> freeWhilePutting;
    const QMetaObject::Connection printing = QObject::connect(
        &printer, &UI::Printer::newText, &printer,
        [&](const QString&, bool) { freeWhilePrinting.push_back(eventsAreFree()); }, Qt::DirectConnection);
    buffers.onAnnounce = [&] { freeWhilePutting.push_back(eventsAreFree()); };

    program.showRunningTime(0);

    QObject::disconnect(printing);
    buffers.onAnnounce = nullptr;
    EXPECT_EQ(freeWhilePrinting, std::vector<bool>{true});
    EXPECT_EQ(freeWhilePutting, std::vector<bool>{true});
    EXPECT_EQ(waiting(), "|" + buffers.keys(UI::STOP_EVENTS_BUFFER).join(',').toStdString() + "|");
    EXPECT_EQ(buffers.buffer(UI::STOP_EVENTS_BUFFER).events().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomDisplay, MaxGapTest, ::testing::ValuesIn(maxGapCases),
                         [](const ::testing::TestParamInfo<MaxGapCase>& row) { return row.param.name; });

// A running track clears the mark of the other track; the mark of its own
// stays, so that its finish is given once.
TEST_F(DisplayTest, TheMaxGapMarkOfTheOtherTrackIsCleared)
{
    PrgParallelSlalom& program = openSlalom();
    Worker& worker = giveWorker(program);
    race().restoreCurrentRun(1);
    place(worker, 1, Runs);
    place(worker, 2, finished(20));
    for (const int mark : {Red, Blue}) {
        worker.setMaxGapTrack(mark);
        program.showRunningTime(0);
        EXPECT_EQ(worker.maxGapTrack(), mark == Red ? Red : 0) << mark;
    }
    place(worker, 2, Runs);
    worker.setMaxGapTrack(Red);
    program.showRunningTime(0);
    EXPECT_EQ(worker.maxGapTrack(), 0);
}

// --- The lamps ---

TEST_F(DisplayTest, LampsWhoseTimeRanOutGoOutWhileTheLightIsOff)
{
    PrgParallelSlalom& program = openSlalom();
    giveWorker(program);
    for (const bool off : {true, false}) {
        switchLight(off);
        light().setTrack1Lamps(1, 1);
        light().setTrack2Lamps(1, 1);
        setTimer(6, 0);
        setTimer(5, 4);
        timerStops();
        program.showRunningTime(0);
        EXPECT_EQ(timerStops(), (std::vector<int>{6})) << off;
        EXPECT_EQ(light().track1Lamps(), off ? qMakePair(0, 0) : qMakePair(1, 1)) << off;
        EXPECT_EQ(light().track2Lamps(), qMakePair(1, 1)) << off;
        setTimer(5, 0);
        program.showRunningTime(0);
        EXPECT_EQ(timerStops(), (std::vector<int>{5})) << off;
        EXPECT_EQ(light().track2Lamps(), off ? qMakePair(0, 0) : qMakePair(1, 1)) << off;
    }
}

TEST_F(DisplayTest, WithoutAWorkerThePassDoesNothing)
{
    PrgParallelSlalom& program = openSlalom();
    setTimer(6, 0);
    program.showRunningTime(0);
    EXPECT_TRUE(timerStops().empty());
}

// --- The start light on the screen ---

TEST_F(DisplayTest, TheStartLightIsShownOnlyWhenItsColourOrTextChanges)
{
    PrgParallelSlalom& program = openSlalom();
    QStringList emitted;
    recordStartLight(program, emitted);
    const auto show = [&](const QString& text, SemaEnum::SemaColor colour) {
        emitted.clear();
        light().setDisplay(text, colour);
        program.showStartLight(7);
        return texts(emitted);
    };
    EXPECT_EQ(show("10", SemaEnum::SEMA_COLOR_RED), (S{"red(1)", "green(0)", "yellow(0)", "time(10)"}));
    EXPECT_EQ(show("10", SemaEnum::SEMA_COLOR_RED), S{});
    EXPECT_EQ(show("9", SemaEnum::SEMA_COLOR_RED), S{"time(9)"});
    EXPECT_EQ(show("9", SemaEnum::SEMA_COLOR_YELLOW), (S{"yellow(1)", "red(0)", "green(0)"}));
    // Each colour of its own is shown again, even with the same lamp.
    EXPECT_EQ(show("9", SemaEnum::SEMA_COLOR_PIXEL), (S{"yellow(1)", "red(0)", "green(0)"}));
    EXPECT_EQ(show("8", SemaEnum::SEMA_COLOR_PIXEL), S{"time(8)"});
    EXPECT_EQ(show("GO", SemaEnum::SEMA_COLOR_GREEN), (S{"green(1)", "red(0)", "yellow(0)", "time(GO)"}));
    EXPECT_EQ(show("", SemaEnum::NO_SEMA_COLOR), (S{"yellow(0)", "red(0)", "green(0)", "time()"}));
}

} // namespace parallelslalom_display_test
} // namespace Kx::Qiv3::Test
