// The simple stopwatch's worker: every impulse by its buffer and the
// worker's status, on a real race file, with what it stores, shows, puts on
// the boards, sends on the serial lines and prints.
#include "stopwatchworkerfixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <deque>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

namespace {

using namespace StopwatchTestNames;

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
    // The operator's answers to the boxes, in order.
    std::deque<int> answers = {};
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
     "E0 1 E0 1 LAP E0 1 LAP E0 1 LAP"},
    // The third stop impulse is the stop: the last lap (2) reaches 3 - 1.
    {"ThreeLapsToTheStop", [](auto& p) { laps(p, 3); },
     {{Start, 0}, {Stop, 10}, {Stop, 20}, {Stop, 30}, {Stop, 40}},
     "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1", "1 2",
     StartBoards + " " + lapBoards(1) + " " + lapBoards(2) + " " + StopBoards + " " + AfterStopBoards,
     "0:0 1:0 2:0 S:0 S:0", "E0 1 E0 1 LAP E0 1 LAP E0 1 LAP E0 1"},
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
     "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 2 0 0",
     // The new timing clears both boards and shows the athlete on them.
     StartBoards + " " + StopBoards + " 0:128:S 0:129:S 1:513:N 1:513:N 0:64:N 1:64:N 0:37:N 1:37:N",
     "0:0 S:0", "E0 1 E0 1"},
    // Impulses of the second lap input count apart from the laps.
    {"BoxEventsAreNumberedApart", [](auto& p) { laps(p, 2); },
     {{Start, 0}, {Lap, 5, qlonglong(P::QLAP2)}, {Stop, 10}, {Lap, 15, qlonglong(P::QLAP2)}, {Stop, 20}},
     "0/1/-/0/1/1 | 61441/536870912/-/0/1/1 | 1/2/-/0/1/1 | 61442/536870912/-/0/1/1 | 65535/4/1/0/1/1", "1 2",
     StartBoards + " 0:128:61441 0:129:61441 " + lapBoards(1) + " 0:128:61442 0:129:61442 " + StopBoards + " " +
         AfterStopBoards,
     "0:0 61441:0 1:0 61442:0 S:0", "E0 1 E0 1 E0 1 LAP E0 1 E0 1 LAP"},
    {"ASplitIsSentAndPrintedNeverStored", {}, {{Start, 0}, {Lap, 7.5}}, "0/1/-/0/1/1", "1", StartBoards, "0:0",
     "E0 1 LAP"},
    // A stop 1.5 s after a lap bounces within the 2 s block; 2.5 s after it
    // is the next lap.
    {"TheLapBlockDropsABounce", [](auto& p) { laps(p, 3), p.setTimeLapBlocked(200); },
     {{Start, 0}, {Stop, 10}, {Stop, 11.5}, {Stop, 12.5}}, "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/0/1/1", "1",
     StartBoards + " " + lapBoards(1) + " " + lapBoards(2), "0:0 1:0 2:0", "E0 1 E0 1 LAP E0 1 LAP"},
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
    // A lap impulse while frozen changes nothing when the start lies behind.
    {"ALapInPauseIsDropped", [](auto& p) { p.setStopTimeAfterArrival(1); }, {{Start, 0}, {Stop, 10}, {Lap, 12}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 3", StartBoards + " " + StopBoards + " 1:513:N 1:512:S", "0:0 S:0",
     "E0 1 E0 1"},
    // Frozen before a start that lies in the future: a lap impulse annuls
    // the start and moves it there; the timing stays frozen.
    {"ALapInPauseBeforeAFutureStartAnnulsAndMovesIt",
     [](auto& p) { p.setStopTimeAfterArrival(1), p.setBaseTime(-60 * TicksPerSecond); },
     {{Start, 0}, {Stop, 10}, {Lap, 20}}, "0/33/-/0/1/1 | 65535/4/1/0/1/1", "1 3",
     StartBoards + " " + StopBoards + " 1:513:N 1:512:S", "0:0 S:0 0:0", "E0 1 E0 1 RESET E0 1", "20"},
    // A start after the arrival: deleted, or kept aside for the next bib.
    {"AStartWhileStoppedDeletedIsDropped", {}, {{Start, 0}, {Stop, 10}, {Start, 20}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1", "1 2", StartBoards + " " + StopBoards + " " + AfterStopBoards, "0:0 S:0",
     "E0 1 E0 1", "", {}, {P::QKEY_F4}},
    {"AStartWhileStoppedManagedIsKeptAside", {}, {{Start, 0}, {Stop, 10}, {Start, 20}},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 0/1/-/0/2/1", "1 2", StartBoards + " " + StopBoards + " " + AfterStopBoards,
     "0:0 S:0 0:0", "E0 1 E0 1 E0 2", "", {}, {P::QKEY_F5, P::QKEY_F5}},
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
    answers = c.answers;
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


// --- Around the table ---

// With the stop line's hold-off switched off a stop right after a lap is
// the next lap.
TEST_F(StopwatchWorkerTest, TheLapBlockGivesWayToTheSwitchedOffHoldoff)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { laps(p, 3), p.setTimeLapBlocked(200); });
    isStopHoldoffOff = true;
    impulse(Start, 0);
    impulse(Stop, 10);
    impulse(Stop, 11.5);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/0/1/1");
}

// A timing whose last lap and last box event hold the last channels.
class FullChannels : public StopwatchWorkerTest
{
protected:
    void startWithFullLapAndBoxChannels()
    {
        start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { laps(p, 0); });
        impulse(Start, 0);
        UI::EventsListModelEx& events = *race().eventsModel();
        worker->setLastLapEvent(
            events.store(boost::none, 1, 1, P::QMAX_LAP_NUMBER, 2, ticksAt(5), EventFlags::LAP_BIT_FLAG));
        worker->setLastBoxEvent(
            events.store(boost::none, 1, 1, P::LastSplitChannel, 3, ticksAt(6), EventFlags::QPISTA_R));
    }
};

// The last lap the count holds and the last box channel give way to the
// next impulse, which takes their channel.
TEST_F(FullChannels, TheLapAndBoxCapsAnnulTheLastAndTakeItsChannel)
{
    startWithFullLapAndBoxChannels();
    impulse(Stop, 10);
    impulse(Lap, 11, qlonglong(P::QLAP2));
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 61440/34/-/-/1/1 | 65280/536870944/-/-/1/1 | 61440/2/-/0/1/1 | "
                        "65280/536870912/-/0/1/1");
}

// While the race file refuses the new lap or box event, the one it would
// replace on the full channel stays; it gives way once the new one is
// stored.
TEST_F(FullChannels, TheLapAndBoxCapsKeepTheLastWhileTheNewOneIsRefused)
{
    startWithFullLapAndBoxChannels();
    const std::string before = stored();
    exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); END"));
    impulse(Stop, 10);
    impulse(Lap, 11, qlonglong(P::QLAP2));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 2);
    exec(QStringLiteral("DROP TRIGGER refuseEvents"));
    worker->take(W::NewEventCommand);
    worker->take(W::NewEventCommand);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 61440/34/-/-/1/1 | 65280/536870944/-/-/1/1 | 61440/2/-/0/1/1 | "
                        "65280/536870912/-/0/1/1");
}

// Without a bib every impulse is consumed and nothing is timed.
TEST_F(StopwatchWorkerTest, BibZeroTimesNothing)
{
    start();
    worker->setBibNumber(0);
    impulse(Start, 0);
    impulse(Stop, 10);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(statusSequence(), "");
}

// A carried bib that has no run left: the start is dropped with the
// message, and the stopwatch still waits for a start.
TEST_F(StopwatchWorkerTest, ACarriedBibWithoutAFreeRunIsDropped)
{
    start();
    storeStart(7, P::QMAX_RUN_NUMBER);
    impulse(Start, 0, boost::none, 7);
    EXPECT_EQ(infoMessages, QStringList{QStringLiteral("No trial available!")});
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/-/7/999");
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
}

// A start while the timing runs, answered each way.
const QString StartQuestion = QStringLiteral("Event START acquired\nDelete event?");
const QString NewRaceQuestion = QStringLiteral("Go to the new race?");

TEST_F(StopwatchWorkerTest, AStartDuringATimingDeletedIsDropped)
{
    start();
    impulse(Start, 0);
    answers = {P::QKEY_F4};
    impulse(Start, 5);
    EXPECT_EQ(asked, QStringList{StartQuestion});
    EXPECT_EQ(stored(), "0/1/-/0/1/1");
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    QVariant a, b;
    EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, W::ReloadRunCommand, a, b, true));
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
}

TEST_F(StopwatchWorkerTest, AStartDuringATimingForANewRaceStartsTheNextBib)
{
    start();
    impulse(Start, 0);
    answers = {P::QKEY_F5, P::QKEY_F4};
    impulse(Start, 5);
    EXPECT_EQ(asked, (QStringList{StartQuestion, NewRaceQuestion}));
    // The start waits again for the next athlete's timing.
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(Start), 1);
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
    EXPECT_EQ(worker->bibNumber(), 2U);
    worker->take(W::NewEventCommand);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 0/1/-/0/2/1");
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    EXPECT_EQ(program->getLastStartEvent()->BibNumber(), 2);
}

TEST_F(StopwatchWorkerTest, AStartDuringATimingManagedIsKeptAsideForTheNextBib)
{
    start();
    impulse(Start, 0);
    const EventPtr own = program->getLastStartEvent();
    answers = {P::QKEY_F5, P::QKEY_F5};
    impulse(Start, 5);
    // Kept for the next athlete; the timing goes on as it was.
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 0/1/-/0/2/1");
    EXPECT_EQ(program->getLastStartEvent(), own);
    EXPECT_EQ(worker->bibNumber(), 1U);
    EXPECT_EQ(statusSequence(), "1");
    EXPECT_EQ(serialRecords(), "0:0 0:0");
    EXPECT_EQ(printed(), "E0 1 E0 2");
}

// A split is the running time at its impulse: sent as a record of the
// previous device generation and as an online line, printed, never stored.
TEST_F(StopwatchWorkerTest, ASplitGoesOutWithTheRunningTime)
{
    start();
    impulse(Start, 0);
    impulse(Lap, 7.5);
    const auto records = serial.sentRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().record.time.value_or(0), qint64(7.5 * Second));
    EXPECT_EQ(records.first().record.logicalChannel.value_or(0), W::SplitRecordChannel);
    EXPECT_EQ(records.first().firstText, QStringLiteral("a"));
    const auto lines = serial.eventLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().ticks, qint64(7.5 * Second));
    EXPECT_EQ(lines.last().logicalChannel, uint(P::QSTOP));
    EXPECT_EQ(lines.last().kind, W::SplitLineKind);
    EXPECT_TRUE(paper.text().contains(QStringLiteral("7.50"))) << paper.text().toStdString();
}

// The arrival ends the athlete's timing at once: the next bib waits with the
// run cleared, so that a start already waiting behind the stop times the
// next athlete, whatever commands come after it.
TEST_F(StopwatchWorkerTest, ANewRaceAfterTheStopMovesToTheNextBib)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { p.setIsNewRaceAfterStop(true); });
    impulse(Start, 0);
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    putAnnounced(Stop, 10);
    putAnnounced(Start, 20);
    takeMailbox();
    EXPECT_EQ(worker->bibNumber(), 2U);
    EXPECT_EQ(storedText(m_entity, QStringLiteral("CurrentBibNumber")), "2");
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    ASSERT_TRUE(program->getLastStartEvent());
    EXPECT_EQ(program->getLastStartEvent()->BibNumber(), 2);
    impulse(Stop, 30);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 0/1/-/0/2/1 | 65535/4/1/0/2/1");
}

// A resume after a pause keeps the time frozen at the pause: a pause taken
// before adds to the new one.
TEST_F(StopwatchWorkerTest, AResumeAddsThePauseToThePausesBefore)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { laps(p, 0); });
    impulse(Start, 0);
    worker->setPauseTicks(5 * Second);
    impulse(Stop, 10);
    worker->setStatus(SSEnum::PAUSE_STATE);
    impulse(Start, 20);
    EXPECT_EQ(worker->pauseTicks(), 15 * Second);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    // The lap's time is what the running time goes on from.
    impulse(Stop, 30);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 1/2/-/5/1/1 | 2/2/-/15/1/1");
}

// The split is the running time shown at its impulse: the time paused is
// not in it, as it is in no lap of the timing.
TEST_F(StopwatchWorkerTest, ASplitAfterAPauseLeavesThePauseOut)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { laps(p, 0); });
    impulse(Start, 0);
    impulse(Stop, 10);
    worker->setStatus(SSEnum::PAUSE_STATE);
    impulse(Start, 15);
    impulse(Lap, 20);
    impulse(Stop, 25);
    const auto records = serial.sentRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().record.time.value_or(0), 15 * Second);
    // The lap after it counts the same way: 25 s less the 5 s paused.
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 1/2/-/0/1/1 | 2/2/-/5/1/1");
}

// A start kept aside is another athlete's: the pause of the running timing
// is none of its time.
TEST_F(StopwatchWorkerTest, AStartKeptAsideCarriesNoPauseOfTheRunningTiming)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { laps(p, 0); });
    impulse(Start, 0);
    impulse(Stop, 10);
    worker->setStatus(SSEnum::PAUSE_STATE);
    impulse(Start, 15);
    answers = {P::QKEY_F5, P::QKEY_F5};
    impulse(Start, 20);
    EXPECT_EQ(worker->pauseTicks(), 5 * Second);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 1/2/-/0/1/1 | 0/1/-/0/2/1");
}

// The worker follows its start where the race file moved it: the running
// time and the readers count from there, and a later lap no longer lies
// before it.
TEST_F(StopwatchWorkerTest, TheWorkerFollowsAStartMovedByALap)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { p.setBaseTime(-60 * TicksPerSecond); });
    impulse(Start, 0);
    impulse(Lap, 20);
    impulse(Lap, 30);
    EXPECT_EQ(firstStartAt(), "20");
    ASSERT_TRUE(program->getLastStartEvent());
    EXPECT_EQ(program->getLastStartEvent()->Ticks().value_or(0), ticksAt(20));
    EXPECT_EQ(program->getLastAcquiredEvent(), program->getLastStartEvent());
    EXPECT_EQ(printed(), "E0 1 RESET E0 1 LAP");
    const auto records = serial.sentRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().record.time.value_or(0), 10 * Second);
}

TEST_F(StopwatchWorkerTest, TheWorkerFollowsAStartMovedByAResume)
{
    start();
    impulse(Start, 0);
    worker->setStatus(SSEnum::PAUSE_STATE);
    impulse(Start, 20);
    EXPECT_EQ(firstStartAt(), "20");
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    ASSERT_TRUE(program->getLastStartEvent());
    EXPECT_EQ(program->getLastStartEvent()->Ticks().value_or(0), ticksAt(20));
    EXPECT_EQ(worker->currentEvent(), program->getLastStartEvent());
    EXPECT_EQ(program->getLastAcquiredEvent(), program->getLastStartEvent());
    impulse(Stop, 30);
    EXPECT_EQ(serialRecords(), "0:0 0:0 S:0");
}

// When the running status is announced, a reader already finds the pause
// and the start the resume gave: they change together.
TEST_F(StopwatchWorkerTest, AResumeAnnouncesItsStatusWithItsPauseAndStart)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { laps(p, 0); });
    std::vector<UI::StopwatchRules::WorkerClock> seen;
    QObject::connect(
        worker, &Worker::statusChanged, worker,
        [&](SSEnum::Status now, SSEnum::Status) {
            if (now == SSEnum::RUNNING_STATE && program->workerClock())
                seen.push_back(*program->workerClock());
        },
        Qt::DirectConnection);
    impulse(Start, 0);
    // Resumed with the start as the last event: the start moves.
    worker->setStatus(SSEnum::PAUSE_STATE);
    impulse(Start, 5);
    impulse(Stop, 10);
    // Resumed after a lap: 5 s paused.
    worker->setStatus(SSEnum::PAUSE_STATE);
    impulse(Start, 15);
    ASSERT_EQ(seen.size(), 3U);
    ASSERT_TRUE(seen.at(1).startEvent);
    EXPECT_EQ(seen.at(1).startEvent->Ticks().value_or(0), ticksAt(5));
    EXPECT_EQ(seen.at(1).pauseTicks, 0);
    EXPECT_EQ(seen.at(2).pauseTicks, 5 * Second);
}

// --- The race file refuses ---

// A write the race file refuses leaves the impulse, as it arrived, at the
// front of its buffer; taken again once the file takes writes, it is
// stored as it would have been at first.
struct RefusedCase
{
    const char* name;
    std::function<void(PrgSimpleStopwatch&)> settings;
    std::vector<Step> before;
    Step refused;
    std::string stored;
    std::string printed;
    std::string startAt = "";
};

const RefusedCase RefusedCases[] = {
    {"TheArrival", {}, {{Start, 0}}, {Stop, 10}, "0/1/-/0/1/1 | 65535/4/1/0/1/1", "E0 1 E0 1"},
    {"AStartBeforeItsBaseTime", [](auto& p) { p.setBaseTime(-60 * TicksPerSecond); }, {}, {Start, 0},
     "0/1/-/0/1/1", "E0 1", "60"},
    {"ABoxEvent", {}, {{Start, 0}}, {Lap, 5, qlonglong(P::QLAP2)}, "0/1/-/0/1/1 | 61441/536870912/-/0/1/1",
     "E0 1 E0 1"},
    {"AFurtherStopWithItsGap", {}, {{Start, 0}, {Stop, 10}}, {Stop, 12, boost::none, 0, 3 * TicksPerSecond},
     "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1", "E0 1 E0 1 GAP GR. E0 1"},
};

class RefusedWrites : public StopwatchWorkerTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedWrites, TheImpulseWaitsAsItArrivedAndIsStoredOnceTaken)
{
    const RefusedCase& c = GetParam();
    start(QStringLiteral("SS_AT"), c.settings);
    for (const Step& step : c.before)
        impulse(step.buffer, step.at, step.channel, step.bib, step.ticksAux);
    exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); END"));
    const Step& r = c.refused;
    impulse(r.buffer, r.at, r.channel, r.bib, r.ticksAux);
    ASSERT_EQ(UI::RawEventsListModel::bufferSize(r.buffer), 1);
    const EventPtr waiting = buffers.buffer(r.buffer).events().first();
    EXPECT_EQ(waiting->Ticks().value_or(0), ticksAt(r.at));
    EXPECT_EQ(waiting->TicksAux().value_or(-1), r.ticksAux.value_or(-1));
    EXPECT_FALSE(waiting->Aux());
    EXPECT_EQ(waiting->LogicalChannel(), r.channel ? *r.channel
                                         : r.buffer == Start ? qlonglong(P::QSTART)
                                         : r.buffer == Stop  ? qlonglong(P::QSTOP)
                                                             : qlonglong(P::QLAP1));
    EXPECT_FALSE(waiting->hasFlag(EventFlags::CONFIRMED_FLAG));
    exec(QStringLiteral("DROP TRIGGER refuseEvents"));
    worker->take(W::NewEventCommand);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(printed(), c.printed);
    if (!c.startAt.empty()) {
        EXPECT_EQ(firstStartAt(), c.startAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWrites, ::testing::ValuesIn(RefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& row) { return row.param.name; });

// A move of the start the race file refuses is no move: the stopwatch stays
// as it was, nothing goes out, and the impulse waits to be taken again.
TEST_F(StopwatchWorkerTest, ARefusedResumeLeavesTheStopwatchPaused)
{
    start();
    impulse(Start, 0);
    worker->setStatus(SSEnum::PAUSE_STATE);
    exec(QStringLiteral("CREATE TRIGGER refuseChanges BEFORE UPDATE ON Events BEGIN SELECT RAISE(ABORT, 'no'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuseCopies BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'no'); END"));
    impulse(Start, 20);
    EXPECT_EQ(worker->status(), SSEnum::PAUSE_STATE);
    EXPECT_EQ(statusSequence(), "1 3");
    EXPECT_EQ(serialRecords(), "0:0");
    EXPECT_EQ(program->getLastStartEvent()->Ticks().value_or(0), ticksAt(0));
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(Start), 1);
    exec(QStringLiteral("DROP TRIGGER refuseChanges"));
    exec(QStringLiteral("DROP TRIGGER refuseCopies"));
    worker->take(W::NewEventCommand);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    EXPECT_EQ(firstStartAt(), "20");
    EXPECT_EQ(serialRecords(), "0:0 0:0");
}

TEST_F(StopwatchWorkerTest, ARefusedMoveOfAFutureStartLeavesItWhereItWas)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { p.setBaseTime(-60 * TicksPerSecond); });
    impulse(Start, 0);
    exec(QStringLiteral("CREATE TRIGGER refuseChanges BEFORE UPDATE ON Events BEGIN SELECT RAISE(ABORT, 'no'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuseCopies BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'no'); END"));
    impulse(Lap, 20);
    EXPECT_EQ(printed(), "E0 1");
    EXPECT_EQ(serialRecords(), "0:0");
    EXPECT_EQ(program->getLastStartEvent()->Ticks().value_or(0), ticksAt(60));
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(Lap), 1);
    exec(QStringLiteral("DROP TRIGGER refuseChanges"));
    exec(QStringLiteral("DROP TRIGGER refuseCopies"));
    worker->take(W::NewEventCommand);
    EXPECT_EQ(firstStartAt(), "20");
    EXPECT_EQ(printed(), "E0 1 RESET E0 1");
}

// --- Commands ---

// A start list arrived: the next bib with a free run is offered; without
// one the stopwatch keeps its bib and run and goes on taking impulses.
TEST_F(StopwatchWorkerTest, TheNextBibWithAndWithoutAFreeRun)
{
    start();
    storeStart(1, 1);
    worker->take(W::NextBibCommand);
    EXPECT_EQ(worker->bibNumber(), 2U);
    EXPECT_EQ(race().currentRun(), 1U);
    EXPECT_EQ(storedText(m_entity, QStringLiteral("CurrentBibNumber")), "2");
    EXPECT_EQ(boards(), "0:37:N 1:37:N");

    // Bib 2 has used up its runs.
    storeStart(2, P::QMAX_RUN_NUMBER);
    worker->take(W::NextBibCommand);
    EXPECT_EQ(infoMessages, QStringList{QStringLiteral("No race available!")});
    EXPECT_EQ(worker->bibNumber(), 2U);
    EXPECT_EQ(race().currentRun(), 1U);
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
    impulse(Start, 0);
    impulse(Stop, 10);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 0/1/-/-/2/999 | 0/1/-/0/2/1 | 65535/4/1/0/2/1");
}

// While the operator reviews the trials no impulse is announced; they wait
// in their buffers and are all taken once the review ends. The buffers
// announce them as the application does.
TEST_F(StopwatchWorkerTest, AReviewHoldsTheImpulsesInTheirBuffers)
{
    start();
    buffers.onAnnounce = [this] { worker->eventReceived(); };
    worker->setUiStatus(SSEnum::STATUS_REVIEW);
    for (const auto& [buffer, at] : std::vector<std::pair<int, double>>{{Start, 0}, {Stop, 10}, {Stop, 12}}) {
        EventPtr raw = rawEvent(0, buffer == Start ? P::QSTART : P::QSTOP, ticksAt(at));
        UI::RawEventsListModel::putEvent(buffer, raw);
    }
    EXPECT_FALSE(UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0));
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 3);
    worker->setUiStatus(SSEnum::STATUS_DEFAULT);
    while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
        worker->take(command->id);
    buffers.onAnnounce = nullptr;
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1");
}

// --- Stress ---

// The program's getters and a reader of the running time copy the worker's
// events on other threads while the worker, on its own thread, times a
// start and 1,000 stop impulses; every impulse ends up stored once, in
// order. The sanitizer builds run it too.
TEST_F(StopwatchWorkerTest, ReadersOnOtherThreadsWhileAThousandImpulsesAreTimed)
{
    constexpr int Impulses = 1000;
    program = &open(QStringLiteral("SS_AT"));
    program->setTimeLapBlocked(0);
    // Every impulse a lap: the race's count and the program's copy alike.
    race().setLapToBeStop(0);
    program->setCurrentLapToBeStop(0);
    QObject page;
    startWorkerThread(page);
    std::atomic<bool> done{false};
    std::atomic<int> clocks{0};
    const auto gettersReader = [&] {
        while (!done.load()) {
            const EventPtr startCopy = program->getLastStartEvent();
            const EventPtr last = program->getLastAcquiredEvent();
            if (startCopy && last && last->Ticks() && startCopy->Ticks() && *last->Ticks() < *startCopy->Ticks())
                ADD_FAILURE() << "a lap before its start";
            if (const auto athlete = program->currentAthlete(); athlete && athlete->lastEvent)
                static_cast<void>(athlete->lastEvent->LogicalChannel());
        }
    };
    // As the running time reads it: the start, the last event and the pause
    // taken at one moment.
    const auto runningTimeReader = [&] {
        while (!done.load()) {
            const auto clock = program->workerClock();
            if (clock && clock->startEvent && clock->lastAcquiredEvent) {
                const qint64 shown = clock->lastAcquiredEvent->Ticks().value_or(0)
                                     - clock->startEvent->Ticks().value_or(0) - clock->pauseTicks;
                if (shown < 0)
                    ADD_FAILURE() << "a negative running time";
                ++clocks;
            }
        }
    };
    std::thread getters(gettersReader);
    std::thread runningTime(runningTimeReader);
    const auto put = [&](int buffer, qint64 ticks, qlonglong channel) {
        EventPtr raw = rawEvent(0, channel, ticks);
        UI::RawEventsListModel::putEvent(buffer, raw);
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, W::NewEventCommand, QVariant(), QVariant());
    };
    put(Start, ticksAt(0), P::QSTART);
    for (int i = 1; i <= Impulses; ++i)
        put(Stop, ticksAt(0.01 * i), P::QSTOP);
    // The results list lives on this thread: it is served while waiting.
    QElapsedTimer waited;
    waited.start();
    const auto lastLap = [&] {
        const EventPtr last = program->getLastAcquiredEvent();
        return last ? last->LogicalChannel() : qlonglong(0);
    };
    while (lastLap() < Impulses && waited.elapsed() < 180000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    done = true;
    getters.join();
    runningTime.join();
    EXPECT_EQ(lastLap(), Impulses);
    EXPECT_GT(clocks.load(), 0);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT LogicalChannel) || ' ' || "
                                     "max(LogicalChannel) FROM Events WHERE idRace = '%1' AND Flag & 2")
                          .arg(m_entity->idRace().toString())),
              "1000 1000 1000");
}

} // namespace

} // namespace Kx::Qiv3::Test
