// The simple stopwatch's worker: every impulse by its buffer and the
// worker's status, on a real race file, with what it stores, shows, puts on
// the boards, sends on the serial lines and prints.
#include "stopwatchworkerfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

namespace {

using P = Qiv3Enum;
using UI::PrgSimpleStopwatch;
using W = UI::SimpleStopwatchThread;

constexpr int Start = W::StartBuffer;
constexpr int Stop = W::StopBuffer;
constexpr int Lap = W::LapBuffer;

// One impulse of a case: buffer, seconds after the base, the logical
// channel it arrives with (none: its buffer's), a bib it carries and
// auxiliary ticks of its own.
struct Step
{
    int buffer;
    double at;
    boost::optional<qlonglong> channel = boost::none;
    uint bib = 0;
    boost::optional<qint64> ticksAux = boost::none;
};

struct ImpulseCase
{
    const char* name;
    std::function<void(PrgSimpleStopwatch&)> settings;
    std::vector<Step> steps;
    // The race file's events, "channel/flag/Aux/TicksAux seconds/bib/run".
    std::string stored;
    // The statuses announced, in order.
    std::string statuses;
    std::string boards;
    std::string serial;
    std::string printed;
    // Where the first start lies ("midnight" or seconds); empty: not asked.
    std::string startAt = "";
    // Starts stored before, as bib and run.
    std::vector<std::pair<uint, uint>> earlierStarts = {};
};

void laps(PrgSimpleStopwatch& p, int count)
{
    p.setCurrentLapToBeStop(count);
}

// Board commands as "board:code:channel" (N: no channel, S: the stop);
// serial records as "channel:mark"; paper as "E<kind> <bib>" for an event
// line and the labels of the time lines.
const std::string StartBoards = "0:512:N";
const std::string StopBoards = "0:513:N 0:128:S 0:129:S 0:130:S";
const std::string AfterStopBoards = "1:513:N 1:512:S 0:512:S";

std::string lapBoards(int lap)
{
    const std::string channel = std::to_string(lap);
    return "0:513:N 0:128:" + channel + " 0:129:" + channel + " 0:512:S";
}

const ImpulseCase ImpulseCases[] = {
    // The defaults: the first stop is the arrival, every later one the next
    // stop number, and the timing stays stopped.
    {"StartThenStopWithTheDefaults", {}, {{Start, 0}, {Stop, 10}, {Stop, 12}, {Stop, 14}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1 | 65535/4/3/0/1/1", "1 2",
     StartBoards + " " + StopBoards + " " + AfterStopBoards, "0:0 S:0 S:0 S:0", "E0 1 E0 1 E0 1 E0 1"},
    {"NothingRunsInReset", {}, {{Stop, 1}, {Lap, 2}}, "", "", "", "", ""},
    {"ALapInStoppedIsDropped", {}, {{Start, 0}, {Stop, 10}, {Lap, 11}}, "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 2",
     StartBoards + " " + StopBoards + " " + AfterStopBoards, "0:0 S:0", "E0 1 E0 1"},
    {"NoLapCountEveryStopIsALap", [](auto& p) { laps(p, 0); }, {{Start, 0}, {Stop, 10}, {Stop, 20}, {Stop, 30}},
     "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/0/1/1 | 3/2/-/0/1/1", "1",
     StartBoards + " " + lapBoards(1) + " " + lapBoards(2) + " " + lapBoards(3), "0:0 1:0 2:0 3:0",
     "E0 1 E0 1 E0 1 E0 1"},
    // The third stop impulse is the stop: the last lap (2) reaches 3 - 1.
    {"ThreeLapsToTheStop", [](auto& p) { laps(p, 3); },
     {{Start, 0}, {Stop, 10}, {Stop, 20}, {Stop, 30}, {Stop, 40}},
     "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1", "1 2",
     StartBoards + " " + lapBoards(1) + " " + lapBoards(2) + " " + StopBoards + " " + AfterStopBoards,
     "0:0 1:0 2:0 S:0 S:0", "E0 1 E0 1 E0 1 E0 1 E0 1"},
    // The arrival freezes the timing: the next stop impulse is dropped.
    {"ArrivalLimitOneFreezesAtTheArrival", [](auto& p) { p.setStopTimeAfterArrival(1); },
     {{Start, 0}, {Stop, 10}, {Stop, 12}}, "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 3",
     StartBoards + " " + StopBoards + " 1:513:N 1:512:S", "0:0 S:0", "E0 1 E0 1"},
    {"ArrivalLimitTwoFreezesAtTheSecondStop", [](auto& p) { p.setStopTimeAfterArrival(2); },
     {{Start, 0}, {Stop, 10}, {Stop, 12}, {Stop, 14}}, "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1", "1 2 3",
     StartBoards + " " + StopBoards + " " + AfterStopBoards + " 0:513:N 0:128:S 1:513:N 1:128:S", "0:0 S:0 S:0",
     "E0 1 E0 1"},
    // A start resumes the frozen timing; the 10 s paused go with every
    // later event as its auxiliary ticks.
    {"AStartResumesAfterTheFreeze", [](auto& p) { p.setStopTimeAfterArrival(1); },
     {{Start, 0}, {Stop, 10}, {Start, 20}, {Stop, 30}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/10/1/1", "1 3 2 3",
     StartBoards + " " + StopBoards + " 1:513:N 1:512:S 0:512:0 0:513:N 0:128:S 1:513:N 1:128:S", "0:0 S:0 S:0",
     "E0 1 E0 1 PauseT"},
    {"AStopWithItsOwnGapPrintsIt", {}, {{Start, 0}, {Stop, 10}, {Stop, 12, boost::none, 0, 3 * TicksPerSecond}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1", "1 2",
     StartBoards + " " + StopBoards + " " + AfterStopBoards, "0:0 S:0 S:0", "E0 1 E0 1 GAP GR. E0 1"},
    // The arrival ends the athlete's timing at once.
    {"NewRaceAfterStop", [](auto& p) { p.setIsNewRaceAfterStop(true); }, {{Start, 0}, {Stop, 10}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 2 0", StartBoards + " " + StopBoards + " 0:128:S 0:129:S 1:513:N",
     "0:0 S:0", "E0 1 E0 1"},
    // Impulses of the second lap input count apart from the laps.
    {"BoxEventsAreNumberedApart", [](auto& p) { laps(p, 2); },
     {{Start, 0}, {Lap, 5, qlonglong(P::QLAP2)}, {Stop, 10}, {Lap, 15, qlonglong(P::QLAP2)}, {Stop, 20}},
     "0/1/-/0/1/1 | 61441/536870912/-/0/1/1 | 1/2/-/0/1/1 | 61442/536870912/-/0/1/1 | 65535/4/1/0/1/1", "1 2",
     StartBoards + " 0:128:61441 0:129:61441 " + lapBoards(1) + " 0:128:61442 0:129:61442 " + StopBoards + " " +
         AfterStopBoards,
     "0:0 61441:0 1:0 61442:0 S:0", "E0 1 E0 1 E0 1 E0 1 E0 1"},
    {"ASplitIsSentAndPrintedNeverStored", {}, {{Start, 0}, {Lap, 7.5}}, "0/1/-/0/1/1", "1", StartBoards, "0:0",
     "E0 1 LAP"},
    // A stop 1.5 s after a lap bounces within the 2 s block; 2.5 s after it
    // is the next lap.
    {"TheLapBlockDropsABounce", [](auto& p) { laps(p, 3), p.setTimeLapBlocked(200); },
     {{Start, 0}, {Stop, 10}, {Stop, 11.5}, {Stop, 12.5}}, "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/0/1/1", "1",
     StartBoards + " " + lapBoards(1) + " " + lapBoards(2), "0:0 1:0 2:0", "E0 1 E0 1 E0 1"},
    {"TimeOfDay", [](auto& p) { p.setIsFollowTimeOfDay(true); }, {{Start, 0}, {Stop, 10}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 2", StartBoards + " " + StopBoards + " " + AfterStopBoards, "0:0 S:0",
     "E0 1 E0 1", "midnight"},
    // A base time of -60 s puts the start 60 s after its impulse; a lap
    // impulse before that starts the timing there.
    {"NegativeBaseTimeAndALapBeforeTheStart", [](auto& p) { p.setBaseTime(-60 * TicksPerSecond); },
     {{Start, 0}, {Lap, 20}, {Stop, 30}}, "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 2",
     StartBoards + " 0:513:N 0:512:N " + StopBoards + " " + AfterStopBoards, "0:0 0:0 S:0", "E0 1 RESET E0 1 E0 1",
     "20"},
    {"ANegativeBaseTimeAloneStartsLater", [](auto& p) { p.setBaseTime(-60 * TicksPerSecond); }, {{Start, 0}},
     "0/1/-/0/1/1", "1", StartBoards, "0:0", "E0 1", "60"},
    // A carried bib is timed in its next run.
    {"ACarriedBibHasItsNextRun", {}, {{Start, 0, boost::none, 7}, {Stop, 10}},
     "0/1/-/-/7/1 | 0/1/-/0/7/2 | 65535/4/1/0/7/2", "1 2", StartBoards + " " + StopBoards + " " + AfterStopBoards,
     "0:0 S:0", "E0 7 E0 7", "", {{7, 1}}},
    // With the bibs handled, the next bib without a start in the run.
    {"ACarriedBibWithBibHandlingIsTheNextFree", [](auto& p) { p.setIsHandleBibNumber(true); },
     {{Start, 0, boost::none, 7}, {Stop, 10}}, "0/1/-/-/7/1 | 0/1/-/-/8/1 | 0/1/-/0/9/1 | 65535/4/1/0/9/1", "1 2",
     StartBoards + " " + StopBoards + " " + AfterStopBoards, "0:0 S:0", "E0 9 E0 9", "", {{7, 1}, {8, 1}}},
};

class ImpulseTable : public StopwatchWorkerTest, public ::testing::WithParamInterface<ImpulseCase>
{
};

TEST_P(ImpulseTable, EachImpulseByItsBufferAndStatus)
{
    const ImpulseCase& c = GetParam();
    start(QStringLiteral("SS_AT"), c.settings);
    for (const auto& earlier : c.earlierStarts)
        storeStart(earlier.first, earlier.second);
    for (const Step& step : c.steps)
        impulse(step.buffer, step.at, step.channel, step.bib, step.ticksAux);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(statusSequence(), c.statuses);
    EXPECT_EQ(boards(), c.boards);
    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(printed(), c.printed);
    if (!c.startAt.empty()) {
        EXPECT_EQ(firstStartAt(), c.startAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImpulseTable, ::testing::ValuesIn(ImpulseCases),
                         [](const ::testing::TestParamInfo<ImpulseCase>& row) { return row.param.name; });

} // namespace

} // namespace Kx::Qiv3::Test
