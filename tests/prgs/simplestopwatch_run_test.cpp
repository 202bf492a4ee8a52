// The simple stopwatch's run maintenance on a real race file: the state
// rebuilt from stored events, a new timing, the numbering after a deletion,
// the lap that is the finish with its questions, and the hippodrome check.
#include "stopwatchworkerfixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

namespace {

using namespace StopwatchTestNames;
using Changes = UI::EventsListModelEx::EventChanges;

constexpr qint64 StartFlag = EventFlags::START_BIT_FLAG;
constexpr qint64 LapFlag = EventFlags::LAP_BIT_FLAG;
constexpr qint64 StopFlag = EventFlags::STOP_BIT_FLAG;
constexpr qint64 BoxFlag = EventFlags::QPISTA_R;

class StopwatchRunTest : public StopwatchWorkerTest
{
protected:
    // One event stored for bib 1 in run 1 (or as given), at seconds after
    // the base.
    EventPtr put(qlonglong channel, qint64 flag, double at, boost::optional<qint64> aux = boost::none,
                 boost::optional<qint64> ticksAux = boost::none, uint bib = 1, uint run = 1)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = ticksAt(at);
        fields.aux = aux;
        fields.ticksAux = ticksAux;
        const uint physical = flag & StartFlag ? 1 : flag & StopFlag ? 2 : 3;
        EventPtr stored = race().eventsModel()->store(boost::none, bib, run, uint(channel), physical, flag, fields);
        EXPECT_TRUE(stored);
        return stored;
    }

    // The event as the race file has it after the change.
    EventPtr annul(EventPtr event)
    {
        Changes changes;
        changes.orMask = EventFlags::ANN_FLAG;
        EXPECT_TRUE(race().eventsModel()->modifyEvent(event, changes));
        return event;
    }

    // What the worker sent and printed from now on.
    void markOutputs()
    {
        boardMark = board().sentCommands().size();
        serialMark = serial.sentEvents().size();
        paper.clear();
        statuses->clear();
    }

    // The impulses waiting are taken as the loop takes them.
    void takeWaitingImpulses()
    {
        for (int turn = 0; turn < 20 && UI::RawEventsListModel::countBufferedEvents() > 0; ++turn)
            worker->take(W::NewEventCommand);
    }

    // Laps 1 to 3 of five timed and the state rebuilt from them.
    void timeThreeLapsOfFive();

    static std::string channelOf(const EventPtr& event)
    {
        if (!event)
            return "-";
        const qlonglong channel = event->LogicalChannel();
        return channel == Qiv3Enum::QSTOP ? "S" + std::to_string(event->Aux().value_or(0)) : std::to_string(channel);
    }

    std::string setting(const char* key)
    {
        return sqlite3(QStringLiteral("SELECT DataValue FROM Settings WHERE idRace = '%1' AND ParameterName = '%2'")
                           .arg(m_entity->idRace().toString(), QLatin1String(key)));
    }
};

// --- The state from the stored events ---

struct StoredEvent
{
    qlonglong channel;
    qint64 flag;
    double at;
    boost::optional<qint64> aux = boost::none;
    boost::optional<qint64> ticksAux = boost::none;
};

struct RebuildCase
{
    const char* name;
    std::function<void(PrgSimpleStopwatch&)> settings;
    std::vector<StoredEvent> events;
    int status;
    // The worker's start, last acquired, current, last lap and last box
    // events as their channels ("S<n>" the stop n, "-" none).
    std::string start, lastAcquired, current, lastLap, lastBox;
    qint64 pauseSeconds;
    std::string boards;
    bool boardStopsAfterArrival = false;
};

const StoredEvent TheStart{P::QSTART, StartFlag, 0};

void StopwatchRunTest::timeThreeLapsOfFive()
{
    start();
    race().setLapToBeStop(5);
    program->setCurrentLapToBeStop(5);
    for (const StoredEvent& e : {TheStart, StoredEvent{1, LapFlag, 10}, StoredEvent{2, LapFlag, 20},
                                 StoredEvent{3, LapFlag, 30}})
        put(e.channel, e.flag, e.at);
    worker->take(W::ReloadRunCommand);
    takeMailbox();
}

const RebuildCase RebuildCases[] = {
    {"NothingStoredIsAReset", {}, {}, SSEnum::RESET_STATE, "-", "-", "-", "-", "-", 0, ""},
    {"OnlyAStartRuns", {}, {TheStart}, SSEnum::RUNNING_STATE, "0", "-", "0", "-", "-", 0, "0:50:0 0:512:0"},
    {"LapsWithoutAStopRun", {}, {TheStart, {1, LapFlag, 10}, {2, LapFlag, 20}}, SSEnum::RUNNING_STATE, "0", "2", "2", "2",
     "-", 0, "0:50:2 0:512:0"},
    {"AStopStops", {}, {TheStart, {1, LapFlag, 10}, {P::QSTOP, StopFlag, 20, 1}}, SSEnum::STOPPED_STATE, "0", "S1", "S1",
     "1", "-", 0, "0:512:0 1:512:S"},
    {"TheBoardStopsAfterTheFirstArrival", {}, {TheStart, {P::QSTOP, StopFlag, 20, 1}}, SSEnum::STOPPED_STATE, "0", "S1",
     "S1", "-", "-", 0, "0:128:S 1:512:S", true},
    // The first stop found is the last acquired event; two stops reach the
    // arrival limit.
    {"TwoStopsReachTheArrivalLimit", [](auto& p) { p.setStopTimeAfterArrival(2); },
     {TheStart, {1, LapFlag, 10}, {2, LapFlag, 20}, {P::QSTOP, StopFlag, 30, 1}, {P::QSTOP, StopFlag, 31, 2}},
     SSEnum::PAUSE_STATE, "0", "S1", "S2", "2", "-", 0, ""},
    {"OneStopBelowTheArrivalLimit", [](auto& p) { p.setStopTimeAfterArrival(2); },
     {TheStart, {P::QSTOP, StopFlag, 30, 1}}, SSEnum::STOPPED_STATE, "0", "S1", "S1", "-", "-", 0, "0:512:0 1:512:S"},
    // Box events are not the current event; the pause comes from the
    // current event's auxiliary ticks.
    {"BoxEventsAndThePause", {}, {TheStart, {61441, BoxFlag, 5}, {1, LapFlag, 10, boost::none, 4 * TicksPerSecond}},
     SSEnum::RUNNING_STATE, "0", "1", "1", "1", "61441", 4, "0:50:1 0:512:0"},
};

class StopwatchRebuild : public StopwatchRunTest, public ::testing::WithParamInterface<RebuildCase>
{
};

TEST_P(StopwatchRebuild, TheStateComesFromTheStoredEvents)
{
    const RebuildCase& c = GetParam();
    start(QStringLiteral("SS_AT"), c.settings);
    board().setProperty("stopAfterFirstArrival", c.boardStopsAfterArrival);
    for (const StoredEvent& e : c.events)
        put(e.channel, e.flag, e.at, e.aux, e.ticksAux);
    // Another bib's events and an annulled lap of this one change nothing.
    put(P::QSTART, StartFlag, 1, boost::none, boost::none, 2);
    annul(put(7, LapFlag, 40));
    markOutputs();
    worker->take(W::ReloadRunCommand);
    EXPECT_EQ(int(worker->status()), c.status);
    EXPECT_EQ(statusSequence(), std::to_string(c.status));
    EXPECT_EQ(channelOf(worker->startEvent()), c.start);
    EXPECT_EQ(channelOf(worker->lastAcquiredEvent()), c.lastAcquired);
    EXPECT_EQ(channelOf(worker->currentEvent()), c.current);
    EXPECT_EQ(channelOf(worker->lastLapEvent()), c.lastLap);
    EXPECT_EQ(channelOf(worker->lastBoxEvent()), c.lastBox);
    EXPECT_EQ(worker->pauseTicks(), c.pauseSeconds * TicksPerSecond);
    EXPECT_EQ(boards(), c.boards);
    EXPECT_EQ(runningTimeStarts, 1);
    EXPECT_FALSE(race().isExitProgram());
}

INSTANTIATE_TEST_SUITE_P(Cases, StopwatchRebuild, ::testing::ValuesIn(RebuildCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A lap younger than the block time loads the block with what is left of
// it; a stop stops the block.
TEST_F(StopwatchRunTest, TheLapBlockGoesOnAfterARebuild)
{
    start(QStringLiteral("SS_AT"), [](auto& p) { p.setTimeLapBlocked(60000); });
    put(P::QSTART, StartFlag, 0);
    put(1, LapFlag, 290);
    worker->take(W::ReloadRunCommand);
    // 600 s of block from 10 s ago (and the moments the test took since):
    // somewhat less than 590 s left.
    EXPECT_GE(lapTimer.count, 58000);
    EXPECT_LE(lapTimer.count, 59000);

    put(P::QSTOP, StopFlag, 295, 1);
    const int stops = lapTimer.stops;
    worker->take(W::ReloadRunCommand);
    EXPECT_GT(lapTimer.stops, stops);
}

// An edited event of another bib only reaches its outputs; one of the
// current run is sent and rebuilt into the state.
TEST_F(StopwatchRunTest, AChangedEventOfAnotherRunOnlyReachesTheSerialLines)
{
    start();
    put(P::QSTART, StartFlag, 0);
    const EventPtr elsewhere = put(P::QSTOP, StopFlag, 10, 1, boost::none, 5, 1);
    markOutputs();
    worker->take(W::ReloadRunCommand, QVariant::fromValue(elsewhere));
    EXPECT_EQ(serialRecords(), "S:0");
    EXPECT_EQ(statusSequence(), "");
    const EventPtr annulled = annul(elsewhere);
    worker->take(W::ReloadRunCommand, QVariant::fromValue(annulled));
    EXPECT_EQ(serialRecords(), "S:0 S:a");
    EXPECT_EQ(int(worker->status()), SSEnum::RESET_STATE);
}

// --- A new timing ---

TEST_F(StopwatchRunTest, ANewTimingTakesTheBibsFreeRun)
{
    start();
    race().setLapToBeStop(3);
    race().setIsNewRaceEntry(true);
    put(P::QSTART, StartFlag, 0);
    put(P::QSTOP, StopFlag, 10, 1);
    worker->take(W::ReloadRunCommand);
    ASSERT_EQ(int(worker->status()), SSEnum::STOPPED_STATE);
    markOutputs();
    QSignalSpy laps(worker, &W::lapNumberChanged);
    worker->take(UI::ClearRunCommand);
    EXPECT_EQ(statusSequence(), "0");
    EXPECT_FALSE(worker->startEvent());
    EXPECT_FALSE(worker->lastAcquiredEvent());
    EXPECT_FALSE(worker->currentEvent());
    EXPECT_EQ(worker->pauseTicks(), 0);
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(program->currentLapToBeStop(), 3);
    EXPECT_EQ(setting("CurrentLapToBeStop"), "3");
    ASSERT_GE(laps.count(), 1);
    EXPECT_EQ(laps.at(0).at(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(laps.at(0).at(1).toString(), QStringLiteral("3"));
    // Run 1 is used: the bib goes on in run 2.
    EXPECT_EQ(worker->bibNumber(), 1u);
    EXPECT_EQ(race().currentRun(), 2u);
    EXPECT_EQ(setting("CurrentBibNumber"), "1");
    EXPECT_EQ(boards(), "1:513:N 0:64:N 1:64:N 0:37:N 1:37:N");
    EXPECT_TRUE(infoMessages.isEmpty());
}

TEST_F(StopwatchRunTest, ANewTimingWithoutAFreeRunHoldsTheImpulsesBack)
{
    start();
    put(P::QSTART, StartFlag, 0, boost::none, boost::none, 1, Qiv3Enum::QMAX_RUN_NUMBER);
    worker->take(UI::ClearRunCommand);
    EXPECT_EQ(infoMessages, QStringList{QStringLiteral("No race available!")});
    EXPECT_EQ(worker->bibNumber(), 0u);
    EXPECT_EQ(setting("CurrentBibNumber"), "0");
    // Without a bib an impulse is only consumed.
    const std::string before = stored();
    impulse(Start, 20);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(int(worker->status()), SSEnum::RESET_STATE);
}

// --- A deleted event ---

TEST_F(StopwatchRunTest, LapsAfterADeletedLapMoveDown)
{
    start(QStringLiteral("SS_AT"), [](auto& p) { p.setCurrentLapToBeStop(0); });
    put(P::QSTART, StartFlag, 0);
    std::vector<EventPtr> laps;
    for (int lap = 1; lap <= 4; ++lap)
        laps.push_back(put(lap, LapFlag, 10 * lap));
    put(61441, BoxFlag, 25);
    annul(laps[1]);
    markOutputs();
    worker->take(UI::EventAnnulledCommand, QVariant(laps[1]->RowIndex()));
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/34/-/-/1/1 | 2/2/-/-/1/1 | 3/2/-/-/1/1 | 61441/536870912/-/-/1/1");
    EXPECT_EQ(serialRecords(), "3:a 2:0 4:a 3:0");
    EXPECT_EQ(channelOf(worker->lastAcquiredEvent()), "3");
    EXPECT_EQ(int(worker->status()), SSEnum::RUNNING_STATE);
}

// Box events are numbered apart: a deleted one moves the later box events
// down and leaves the laps alone.
TEST_F(StopwatchRunTest, BoxEventsAfterADeletedBoxEventMoveDown)
{
    start(QStringLiteral("SS_AT"), [](auto& p) { p.setCurrentLapToBeStop(0); });
    put(P::QSTART, StartFlag, 0);
    const EventPtr firstBox = put(61441, BoxFlag, 5);
    put(1, LapFlag, 10);
    put(61442, BoxFlag, 15);
    put(2, LapFlag, 20);
    const EventPtr deleted = annul(firstBox);
    markOutputs();
    worker->take(UI::EventAnnulledCommand, QVariant(deleted->RowIndex()));
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 61441/536870944/-/-/1/1 | 1/2/-/-/1/1 | 61441/536870912/-/-/1/1 | 2/2/-/-/1/1");
    EXPECT_EQ(serialRecords(), "61442:a 61441:0");
    EXPECT_EQ(channelOf(worker->lastBoxEvent()), "61441");
    EXPECT_EQ(channelOf(worker->lastAcquiredEvent()), "2");
}

TEST_F(StopwatchRunTest, StopsAfterADeletedStopAreNumberedAgainAndTheDeletionIsPrinted)
{
    start();
    put(P::QSTART, StartFlag, 0);
    std::vector<EventPtr> stops;
    for (int stop = 1; stop <= 3; ++stop)
        stops.push_back(put(P::QSTOP, StopFlag, 10 * stop, stop));
    annul(stops[1]);
    markOutputs();
    worker->take(UI::EventAnnulledCommand, QVariant(stops[1]->RowIndex()));
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 65535/4/1/-/1/1 | 65535/36/2/-/1/1 | 65535/4/2/-/1/1");
    EXPECT_EQ(serialRecords(), "S:a S:0");
    EXPECT_TRUE(paper.lines().join(QLatin1Char('\n')).contains(QStringLiteral("# 2 deleted")));

    // An index that no longer exists changes nothing.
    markOutputs();
    worker->take(UI::EventAnnulledCommand, QVariant(999));
    EXPECT_EQ(serialRecords(), "");
    EXPECT_EQ(statusSequence(), "");
}

// --- The lap that is the finish ---

struct LapCountCase
{
    const char* name;
    int before;
    std::vector<StoredEvent> events;
    int after;
    bool yes;
    std::string question;
    // The race file after the impulses put back were taken again.
    std::string stored;
    std::string serial;
};

const LapCountCase LapCountCases[] = {
    {"RaisingAfterTheStopYes", 1, {TheStart, {P::QSTOP, StopFlag, 10, 1}}, 3, true,
     "ATTENTION: STOP already present in memory. Delete STOP",
     "0/1/-/-/1/1 | 65535/36/1/-/1/1 | 1/2/-/0/1/1", "S:a 1:0"},
    {"RaisingAfterTheStopNo", 1, {TheStart, {P::QSTOP, StopFlag, 10, 1}}, 3, false,
     "ATTENTION: STOP already present in memory. Delete STOP", "0/1/-/-/1/1 | 65535/4/1/-/1/1", ""},
    // Laps 2 and 3 go: the first is taken as the stop, the second as a
    // further stop.
    {"LoweringBelowTheLapsYes", 5, {TheStart, {1, LapFlag, 10}, {2, LapFlag, 20}, {3, LapFlag, 30}}, 2, true,
     "ATTENTION: change LAP to STOP",
     "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/34/-/-/1/1 | 3/34/-/-/1/1 | 65535/4/1/0/1/1 | 65535/4/2/0/1/1",
     "3:a 2:a S:0 S:0"},
    {"LoweringBelowTheLapsNo", 5, {TheStart, {1, LapFlag, 10}, {2, LapFlag, 20}, {3, LapFlag, 30}}, 2, false,
     "ATTENTION: change LAP to STOP", "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/2/-/-/1/1 | 3/2/-/-/1/1", ""},
};

class StopwatchLapCount : public StopwatchRunTest, public ::testing::WithParamInterface<LapCountCase>
{
};

TEST_P(StopwatchLapCount, AConflictWithTheStoredRunIsAsked)
{
    const LapCountCase& c = GetParam();
    start();
    race().setLapToBeStop(uint(c.before));
    program->setCurrentLapToBeStop(c.before);
    for (const StoredEvent& e : c.events)
        put(e.channel, e.flag, e.at, e.aux, e.ticksAux);
    worker->take(W::ReloadRunCommand);
    markOutputs();
    sureAnswers.push_back(c.yes);
    worker->setLapToBeStop(c.after);
    EXPECT_EQ(asked, QStringList{QString::fromStdString(c.question)});
    EXPECT_EQ(race().lapToBeStop(), uint(c.after));
    EXPECT_EQ(program->currentLapToBeStop(), c.after);
    EXPECT_EQ(setting("LapToBeStop"), std::to_string(c.after));
    EXPECT_EQ(setting("CurrentLapToBeStop"), std::to_string(c.after));
    takeMailbox();
    takeWaitingImpulses();
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(serialRecords(), c.serial);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopwatchLapCount, ::testing::ValuesIn(LapCountCases),
                         [](const auto& param) { return std::string(param.param.name); });

// An impulse arrived before the change still has its command waiting: that
// command must not take the laps put back against the state of before the
// annulment (where each seems earlier than the last lap and is refused).
// Every impulse is taken once the rebuild has run, in time order.
TEST_F(StopwatchRunTest, ACommandWaitingBeforeTheLapCountChangeTakesThePutBackLapsAfterTheRebuild)
{
    timeThreeLapsOfFive();
    putAnnounced(Stop, 40);
    sureAnswers.push_back(true);
    worker->setLapToBeStop(2);
    takeMailbox();
    takeWaitingImpulses();
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/34/-/-/1/1 | 3/34/-/-/1/1 | 65535/4/1/0/1/1 | "
                        "65535/4/2/0/1/1 | 65535/4/3/0/1/1");
}

// Asked on another thread (the program's), the question is answered there,
// but nothing is annulled until the worker takes the walk from its mailbox:
// the worker never stores a lap while the walk reads the run.
TEST_F(StopwatchRunTest, ALapCountChangedOnAnotherThreadIsWalkedOnTheWorkersThread)
{
    timeThreeLapsOfFive();
    const std::string before = stored();
    sureAnswers.push_back(true);
    std::thread asking([this] { worker->setLapToBeStop(2); });
    asking.join();
    EXPECT_EQ(asked, QStringList{QStringLiteral("ATTENTION: change LAP to STOP")});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    takeMailbox();
    takeWaitingImpulses();
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/34/-/-/1/1 | 3/34/-/-/1/1 | 65535/4/1/0/1/1 | "
                        "65535/4/2/0/1/1");
}

// A walk still waiting when a later change raises the count again bounds
// the run by the count of when it runs: the laps the later count keeps are
// neither annulled nor sent again.
TEST_F(StopwatchRunTest, AWaitingWalkBoundsTheRunByTheCountOfWhenItRuns)
{
    timeThreeLapsOfFive();
    const std::string before = stored();
    sureAnswers.push_back(true);
    std::thread lowering([this] { worker->setLapToBeStop(2); });
    lowering.join();
    std::thread raising([this] { worker->setLapToBeStop(5); });
    raising.join();
    markOutputs();
    takeMailbox();
    takeWaitingImpulses();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(serialRecords(), "");
}

// The race file keeps lap 2: the walk ends there, so lap 1 stays as it is
// and only lap 3, later than every kept event, is taken again (as the
// stop). Walking on would annul lap 1 and put back an impulse earlier than
// the kept lap 2, which would then be refused and lost.
TEST_F(StopwatchRunTest, TheWalkEndsAtTheFirstEventTheRaceFileKeeps)
{
    timeThreeLapsOfFive();
    exec(QStringLiteral("CREATE TRIGGER keepLap2 BEFORE UPDATE ON Events WHEN OLD.LogicalChannel = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    sureAnswers.push_back(true);
    worker->setLapToBeStop(1);
    takeMailbox();
    takeWaitingImpulses();
    exec(QStringLiteral("DROP TRIGGER keepLap2"));
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/2/-/-/1/1 | 3/34/-/-/1/1 | 65535/4/1/0/1/1");
}

// A confirmed change whose walk still waits when the worker quits is not
// dropped with the mailbox: the worker runs it, and takes the impulses it
// put back, before it ends.
TEST_F(StopwatchRunTest, AWalkStillWaitingWhenTheWorkerQuitsIsTakenBeforeItEnds)
{
    timeThreeLapsOfFive();
    sureAnswers.push_back(true);
    std::thread asking([this] { worker->setLapToBeStop(2); });
    asking.join();
    worker->quitHandler();
    worker->process();
    QVariant a, b;
    EXPECT_FALSE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, W::TakeAgainCommand, a, b, false));
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/34/-/-/1/1 | 3/34/-/-/1/1 | 65535/4/1/0/1/1 | "
                        "65535/4/2/0/1/1");
}

// Impulses put back before the worker's thread ran (the constructor's walk)
// lost their announcements with the cleared mailbox: the worker's start
// announces each again, and the loop then takes them.
TEST_F(StopwatchRunTest, ImpulsesWaitingWhenTheWorkerStartsAreAnnounced)
{
    timeThreeLapsOfFive();
    EventPtr first = rawEvent(0, Qiv3Enum::QSTOP, ticksAt(40));
    EventPtr second = rawEvent(0, Qiv3Enum::QSTOP, ticksAt(50));
    UI::RawEventsListModel::putEvent(Stop, first);
    UI::RawEventsListModel::putEvent(Stop, second);
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    worker->begin();
    takeMailbox();
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/-/-/1/1 | 2/2/-/-/1/1 | 3/2/-/-/1/1 | 4/2/-/0/1/1 | 65535/4/1/0/1/1");
}

TEST_F(StopwatchRunTest, AnUnchangedLapCountAsksNothing)
{
    start();
    race().setLapToBeStop(2);
    put(P::QSTART, StartFlag, 0);
    put(P::QSTOP, StopFlag, 10, 1);
    worker->take(W::ReloadRunCommand);
    worker->setLapToBeStop(2);
    worker->setLapToBeStop(0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(setting("LapToBeStop"), "0");
}

// --- The hippodrome check ---

constexpr int LineA = 11;
constexpr int LineB = 12;
constexpr int LineC = 13;

struct HippodromeCase
{
    const char* name;
    // The events stored before: the start and the passages taken.
    std::vector<StoredEvent> events;
    qint64 pauseSeconds;
    int line;
    double at;
    // "-" refused, else the channel given ("S" the stop).
    std::string taken;
    int sequenceIndex = 0;
};

const HippodromeCase HippodromeCases[] = {
    {"TheFirstPointInItsWindow", {TheStart}, 0, LineA, 10, "1"},
    {"TheFirstPointBeforeItsWindow", {TheStart}, 0, LineA, 4, "-"},
    {"TheFirstPointAfterItsWindow", {TheStart}, 0, LineA, 31, "-"},
    {"ThePauseCountsNot", {TheStart}, 10, LineA, 35, "1"},
    {"TheLastPointIsTheStop", {TheStart, {1, LapFlag, 10}, {2, LapFlag, 20}}, 0, LineC, 40, "S"},
    {"APointMaySkipAhead", {TheStart, {1, LapFlag, 10}}, 0, LineC, 40, "S"},
    {"AnEarlierPointIsRefused", {TheStart, {1, LapFlag, 10}, {2, LapFlag, 20}}, 0, LineA, 40, "-"},
    {"AnotherLineIsRefused", {TheStart}, 0, 99, 10, "-"},
    {"NothingWithoutAStart", {}, 0, LineA, 10, "-"},
    {"NothingAfterTheStop", {TheStart, {P::QSTOP, StopFlag, 30, 1}}, 0, LineC, 40, "-"},
    // An index beyond the loaded sequences selects none: every impulse is
    // taken as it is.
    {"AnIndexBeyondTheSequencesAcceptsAll", {}, 0, 99, 10, "5", 7},
};

class StopwatchHippodrome : public StopwatchRunTest, public ::testing::WithParamInterface<HippodromeCase>
{
};

TEST_P(StopwatchHippodrome, ThePassageIsCheckedAgainstTheSequence)
{
    const HippodromeCase& c = GetParam();
    start(QStringLiteral("SS_IP"));
    UI::HippodromeSequence sequence;
    sequence.Name = QStringLiteral("Mile");
    sequence.Items = {UI::HippodromeItem{5 * TicksPerSecond, 30 * TicksPerSecond, 400, LineA},
                      UI::HippodromeItem{0, 0, 800, LineB}, UI::HippodromeItem{0, 0, 1600, LineC}};
    program->setHippodromeSequences({sequence});
    program->setCurrentHippodromeSequence(c.sequenceIndex);
    program->setCurrentLapToBeStop(3);
    for (const StoredEvent& e : c.events)
        put(e.channel, e.flag, e.at, e.aux, e.ticksAux);
    worker->take(W::ReloadRunCommand);
    worker->setPauseTicks(c.pauseSeconds * TicksPerSecond);
    EventPtr raw = rawEvent(0, 5, ticksAt(c.at));
    raw->setPhysicalChannel(c.line);
    const bool accepted = worker->checkHippodromeEvent(raw, *program);
    const qlonglong channel = raw->LogicalChannel();
    EXPECT_EQ(accepted ? (channel == P::QSTOP ? std::string("S") : std::to_string(channel)) : std::string("-"),
              c.taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopwatchHippodrome, ::testing::ValuesIn(HippodromeCases),
                         [](const auto& param) { return std::string(param.param.name); });

// An annulled current passage ends the sequence.
TEST_F(StopwatchRunTest, AnAnnulledCurrentPassageEndsTheSequence)
{
    start(QStringLiteral("SS_IP"));
    UI::HippodromeSequence sequence;
    sequence.Items = {UI::HippodromeItem{0, 0, 400, LineA}, UI::HippodromeItem{0, 0, 800, LineB}};
    program->setHippodromeSequences({sequence});
    program->setCurrentHippodromeSequence(0);
    program->setCurrentLapToBeStop(2);
    put(P::QSTART, StartFlag, 0);
    const EventPtr first = put(1, LapFlag, 10);
    worker->take(W::ReloadRunCommand);
    first->addFlags(EventFlags::ANN_FLAG);
    EventPtr raw = rawEvent(0, 5, ticksAt(20));
    raw->setPhysicalChannel(LineB);
    EXPECT_FALSE(worker->checkHippodromeEvent(raw, *program));
}

// --- A recalled race ---

TEST_F(StopwatchRunTest, ARecalledRaceGoesOnWithItsNumbers)
{
    start();
    race().saveValue(QStringLiteral("CurrentBibNumber"), QStringLiteral("17"));
    race().saveValue(QStringLiteral("CurrentRun"), QStringLiteral("4"));
    race().saveValue(QStringLiteral("CurrentLapToBeStop"), QStringLiteral("6"));
    worker->loadCurrentNumbers();
    EXPECT_EQ(worker->bibNumber(), 17u);
    EXPECT_EQ(race().currentRun(), 4u);
    EXPECT_EQ(program->currentLapToBeStop(), 6);
}

} // namespace

} // namespace Kx::Qiv3::Test

namespace Kx::Qiv3::Test {

namespace {

// --- Stress ---

// The event handler's thread checks passages against the sequence and the
// user-interface thread changes the lap count while the worker, on its own
// thread, times a start and 1,000 stop impulses. The lap count goes from far
// beyond the impulses down to the first laps and back, each change confirmed:
// the laps past the new count, and then the stops, are annulled and put back
// into the stop buffer while the worker times. The buffers announce what is
// put back as the application does. Once the changes stop, every impulse ends
// as exactly one event that is not annulled: a walk begun while the worker
// stores a lap would let that lap escape it, and the impulses put back behind
// it would be refused as earlier than that lap. The sanitizer builds run it
// too.
TEST_F(StopwatchRunTest, TheHippodromeCheckAndTheLapCountWhileAThousandImpulsesAreTimed)
{
    constexpr int Impulses = 1000;
    // Far beyond the impulses: every stop impulse is a lap.
    constexpr int FarLap = 5000;
    // Low enough that nearly every lap already taken is past it.
    constexpr int LowLap = 2;
    constexpr int CountChanges = 6;
    // The worker goes on timing between two changes.
    constexpr int ChangeEveryMs = 300;
    program = &open(QStringLiteral("SS_IP"));
    program->setTimeLapBlocked(0);
    program->setStopTimeAfterArrival(0);
    UI::HippodromeSequence sequence;
    sequence.Items = {UI::HippodromeItem{0, 0, 400, 21}, UI::HippodromeItem{0, 0, 800, 22},
                      UI::HippodromeItem{0, 0, 1600, 23}};
    program->setHippodromeSequences({sequence});
    program->setCurrentHippodromeSequence(0);
    QObject page;
    UI::SimpleStopwatchThread* running = startWorkerThread(page);
    ASSERT_NE(running, nullptr);
    running->setLapToBeStop(FarLap);
    buffers.onAnnounce = [running] { running->eventReceived(); };
    std::atomic<bool> done{false};
    std::atomic<int> checks{0};
    std::thread handler([&] {
        int line = 21;
        while (!done.load()) {
            EventPtr raw = rawEvent(0, 5, UI::DateTime::getDateTime());
            raw->setPhysicalChannel(line);
            line = line == 23 ? 21 : line + 1;
            static_cast<void>(running->checkHippodromeEvent(raw, *program));
            ++checks;
        }
    });
    const auto put = [&](int buffer, qint64 ticks, qlonglong channel) {
        EventPtr raw = rawEvent(0, channel, ticks);
        UI::RawEventsListModel::putEvent(buffer, raw);
    };
    put(Start, ticksAt(0), P::QSTART);
    // The passages come numbered as the check numbers them.
    for (int i = 1; i <= Impulses; ++i)
        put(Stop, ticksAt(0.01 * i), i);
    const QString idRace = m_entity->idRace().toString();
    // The events past the start that are not annulled, and their distinct
    // times.
    const auto kept = [&] {
        return sqlite3(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT Ticks) FROM Events "
                                      "WHERE idRace = '%1' AND Flag & 6 AND NOT Flag & %2")
                           .arg(idRace)
                           .arg(EventFlags::ANN_FLAG));
    };
    const std::string allKept = std::to_string(Impulses) + " " + std::to_string(Impulses);
    QElapsedTimer waited;
    waited.start();
    bool far = false;
    for (int change = 0; change < CountChanges; ++change) {
        QElapsedTimer timing;
        timing.start();
        while (timing.elapsed() < ChangeEveryMs) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        sureAnswers.assign(1, true);
        running->setLapToBeStop(far ? FarLap : LowLap);
        far = !far;
    }
    // A slow machine may still be timing when the changes end: once every
    // impulse is in, one last change down gives the final shape whatever
    // the changes overlapped.
    const auto waitUntilAllKept = [&] {
        while ((UI::RawEventsListModel::countBufferedEvents() > 0 || kept() != allKept) && waited.elapsed() < 60000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    };
    waitUntilAllKept();
    sureAnswers.assign(1, true);
    running->setLapToBeStop(LowLap);
    // Each change's walk was posted before this mark: once the worker took
    // it, every walk has run and put its impulses back (a walk not yet run
    // leaves the run complete for a moment).
    constexpr int QueueMark = 999;
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, QueueMark);
    const auto markWaits = [] {
        QVariant a;
        QVariant b;
        return UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, QueueMark, a, b, false);
    };
    while ((markWaits() || UI::RawEventsListModel::countBufferedEvents() > 0 || kept() != allKept)
           && waited.elapsed() < 60000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    done = true;
    handler.join();
    buffers.onAnnounce = nullptr;
    sureAnswers.clear();
    EXPECT_GT(checks.load(), 0);
    // The questions were really asked and answered.
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(kept(), allKept);
    // The final shape, in time order: a hippodrome passage put back comes
    // as a stop impulse, so after the first change down the first lap stays
    // and every later impulse is a stop, numbered 1 to 999 in time order.
    std::string shape = "1/2/-";
    for (int stop = 1; stop < Impulses; ++stop)
        shape += "," + std::to_string(P::QSTOP) + "/" + std::to_string(StopFlag) + "/" + std::to_string(stop);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT group_concat(r) FROM (SELECT LogicalChannel || '/' || (Flag & %1) || "
                                     "'/' || ifnull(Aux, '-') AS r FROM Events WHERE idRace = '%2' AND Flag & 6 "
                                     "AND NOT Flag & %3 ORDER BY Ticks)")
                          .arg(LapFlag | StopFlag)
                          .arg(idRace)
                          .arg(EventFlags::ANN_FLAG)),
              shape);
}

} // namespace

} // namespace Kx::Qiv3::Test
