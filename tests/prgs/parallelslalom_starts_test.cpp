// The parallel slalom worker's starts, finishes and stop results on a real
// race file: impulses put into the raw-event buffers, turns of the loop
// taken, the stored events read back with sqlite3, and the boards, serial
// lines, printer, rankings, line locks and timers checked.
#include "parallelslalomstartsfixture.h"

#include "ranking/rankingslistmodelex.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

// --- Starts and finishes, one row per case ---

struct StartCase
{
    const char* name;
    PSEnum::StartMode mode;
    // The track statuses and the bib of track 2 before the impulse.
    PSEnum::Status status1;
    uint bib2;
    int buffer;
    uint channel;
    // Stored: "bib/run/channel/flags", statuses after, race flags, boards.
    const char* stored;
    const char* statusesAfter;
    const char* flags;
    std::vector<std::string> boards;
    std::vector<std::string> serial;
    std::vector<std::string> loads;
    // Track 2's status and the bib of track 1 before the impulse.
    PSEnum::Status status2 = PSEnum::RESET_STATE;
    uint bib1 = 10;
};

class StartTableTest : public StartsTest, public ::testing::WithParamInterface<StartCase>
{
};

const StartCase startCases[] = {
    {"SplitStartTrack1", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 0, 0, "10/1/0/20000001", "10", "1100",
     {"0:512 10/1 dm0 1/0"}, {"0:10/0"}, {"6=500"}},
    // The second start line arrives on the lap buffer as channel 1 and is
    // stored as the start of track 2.
    {"SplitStartTrack2OnChannel1", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 2, 1, "20/1/0/40000001", "01",
     "0011", {"1:512 20/1 dm0 0/1"}, {"0:20/0"}, {"5=500"}},
    // A start while track 1 runs is its skipped start (the events model
    // files a skipped event under its next progressive number).
    {"StartWhileTrack1Runs", PSEnum::START_SDOPPIATO, PSEnum::RUNNING_STATE, 20, 0, 0, "1/1/0/20008001", "10", "0000",
     {}, {"S:1/0"}, {}},
    {"SingleStartBothTracks", PSEnum::START_UNICO, PSEnum::RESET_STATE, 20, 0, 0, "10/1/0/20000001 20/1/0/40000001",
     "11", "1111", {"0:512 10/1 dm0 1/0", "1:512 20/1 dm0 1/1"}, {"0:10/0", "0:20/0"}, {"6=500", "5=500"}},
    // A second start while track 2 runs is its skipped start, on channel 0.
    {"SecondStartWhileTrack2Runs", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 2, 1, "1/1/0/40008001", "01",
     "0000", {}, {"S:1/0"}, {}, PSEnum::RUNNING_STATE},
    // Single start with neither track ready: nothing is stored, nothing
    // starts, the impulse is used up.
    {"SingleStartNeitherReady", PSEnum::START_UNICO, PSEnum::RESET_STATE, Worker::NoAthlete, 0, 0, "", "00", "0000", {},
     {}, {}, PSEnum::RESET_STATE, Worker::NoAthlete},
    // Only track 1 ready: nothing is stored for track 2.
    {"SingleStartOnlyTrack1", PSEnum::START_UNICO, PSEnum::RESET_STATE, Worker::NoAthlete, 0, 0, "10/1/0/20000001",
     "10", "1100", {"0:512 10/1 dm0 1/0"}, {"0:10/0"}, {"6=500"}},
    // A finish of a reset track waits in the locked stop buffer.
    {"FinishOfResetTrack", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 1, 65535, "", "00", "0000", {}, {}, {}},
    {"FinishOfResetTrack2", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 2, 2, "", "00", "0000", {}, {}, {}},
    // A stage input of either track is told to the light and used up.
    {"Stage1", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 2, Worker::Stage1Channel, "", "00", "0000", {}, {},
     {}},
    {"Stage2", PSEnum::START_SDOPPIATO, PSEnum::RESET_STATE, 20, 2, Worker::Stage2Channel, "", "00", "0000", {}, {},
     {}},
    // Without a start line any lap-line impulse is track 2's finish: its
    // first one starts both tracks.
    {"NoStartFinish2", PSEnum::START_NON_PRESENTE, PSEnum::RESET_STATE, 20, 2, 5,
     "20/1/0/40000001 10/1/0/20000001 20/1/65535/40000004", "12", "1100", {"0:512 10/1 dm0 1/2", "1:513 -/0 dm8 1/2", "1:128 20/1 dm0 1/2"},
     {"0:20/0", "0:10/0", "0:20/65535"}, {"6=500"}},
};

TEST_P(StartTableTest, AnImpulseStoresItsEventsAndStartsItsTrack)
{
    const StartCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, c.mode);
    worker.setBibNumber(1, c.bib1);
    worker.setBibNumber(2, c.bib2);
    worker.setStatus(1, c.status1);
    worker.setStatus(2, c.status2);
    board().clearCommands(0);
    const auto before = board().dualLaneCommands().size();
    impulse(c.buffer, c.channel, 1.0, QStringLiteral("i"));
    timerLoads();
    QSignalSpy parked(race().eventsModel(), &UI::EventsListModelEx::lockRawEvent);
    const int checked = light().checkedEvents();

    turns(worker);

    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(statuses(worker), c.statusesAfter);
    EXPECT_EQ(trackFlags(), c.flags);
    std::vector<std::string> boards = boardCommands();
    boards.erase(boards.begin(), boards.begin() + before);
    EXPECT_EQ(boards, c.boards);
    const bool stage = c.channel == Worker::Stage1Channel || c.channel == Worker::Stage2Channel;
    EXPECT_EQ(light().checkedEvents(), checked + (stage || c.buffer == StartBuffer || c.channel == 1 ? 1 : 0));
    EXPECT_EQ(serialKinds(), c.serial);
    EXPECT_EQ(timerLoads(), c.loads);
    if (std::string(c.name).rfind("FinishOfReset", 0) == 0) {
        EXPECT_EQ(buffers.keys(UI::LOCKED_STOP_EVENTS_BUFFER).join(',').toStdString(), "i");
        // Its raw record is marked parked too: a replay does not time it.
        ASSERT_EQ(parked.size(), 1);
        EXPECT_EQ(parked.front().front().toString(), QStringLiteral("i"));
    } else {
        EXPECT_EQ(waiting(), "||");
        EXPECT_EQ(parked.size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomStarts, StartTableTest, ::testing::ValuesIn(startCases),
                         [](const ::testing::TestParamInfo<StartCase>& row) { return row.param.name; });

// Without a start line, a first finish leaves the other track running; its
// running time is shown again unless its own finish already waits: for a
// finish of track 1 a channel 2 impulse on the lap line, for one of track 2
// any impulse on the stop line.
struct HoldCase
{
    const char* name;
    int track;
    int waitingBuffer;
    uint waitingChannel;
    bool held;
};

class HoldTableTest : public StartsTest, public ::testing::WithParamInterface<HoldCase>
{
};

const HoldCase holdCases[] = {
    {"Track1WithTrack2FinishWaiting", 1, UI::LAP_EVENTS_BUFFER, 2, true},
    {"Track1WithAnotherLapLineImpulse", 1, UI::LAP_EVENTS_BUFFER, 5, false},
    {"Track1WithNothingWaiting", 1, -1, 0, false},
    {"Track2WithAStopWaiting", 2, UI::STOP_EVENTS_BUFFER, 65535, true},
    {"Track2WithNothingWaiting", 2, -1, 0, false},
};

TEST_P(HoldTableTest, TheOtherTracksRunningTimeWaitsForItsOwnFinish)
{
    const HoldCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_NON_PRESENTE);
    const auto before = board().dualLaneCommands().size();
    impulse(c.track == 1 ? StopBuffer : LapBuffer, c.track == 1 ? 65535 : 2, 1.0, QStringLiteral("f"));
    if (c.waitingBuffer >= 0)
        impulse(c.waitingBuffer, c.waitingChannel, 2.0, QStringLiteral("w"));

    turns(worker, 1);

    const int other = c.track == 1 ? 2 : 1;
    EXPECT_EQ(statuses(worker), c.track == 1 ? "21" : "12");
    EXPECT_EQ(trackFlags(), c.held ? "0000" : (c.track == 1 ? "0011" : "1100"));
    EXPECT_EQ(worker.isRunning(other), !c.held);
    std::vector<std::string> restarted;
    const auto asked = board().dualLaneCommands();
    for (auto index = before; index < asked.size(); ++index)
        if (asked[index].command.code == UI::DisplayboardCommand::START_RUNNING_TIME)
            restarted.push_back(std::to_string(asked[index].command.board));
    EXPECT_EQ(restarted, c.held ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(other - 1)});
    // The waiting impulse stays where it was, untouched.
    if (c.waitingBuffer >= 0) {
        EXPECT_EQ(buffers.keys(c.waitingBuffer).join(',').toStdString(), "w");
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomStarts, HoldTableTest, ::testing::ValuesIn(holdCases),
                         [](const ::testing::TestParamInfo<HoldCase>& row) { return row.param.name; });

// Single start with bib 1 entered and the cursor in the empty bib 2 field:
// the operator is still typing, the start is track 1's skipped start and
// neither track runs.
TEST_F(StartsTest, ASingleStartWhileTheSecondBibIsTypedIsSkipped)
{
    UI::PrgParallelSlalom& program = openSlalom();
    QQuickWindow window;
    QObject form;
    auto* field = new QQuickItem(window.contentItem());
    field->setObjectName(QStringLiteral("txtBibNumber2"));
    field->setParent(&form);
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    TurningWorker& worker = makeWorker(program, PSEnum::START_UNICO, &form);
    worker.setBibNumber(2, Worker::NoAthlete);
    impulse(StartBuffer, 0, 1.0, QStringLiteral("s"));

    turns(worker);

    EXPECT_EQ(storedEvents(), "1/1/0/20008001");
    EXPECT_EQ(statuses(worker), "00");
    EXPECT_EQ(trackFlags(), "0000");
    // Typed: the next start starts track 1.
    field->setFocus(false);
    impulse(StartBuffer, 0, 2.0, QStringLiteral("s2"));
    turns(worker);
    EXPECT_EQ(storedEvents(), "1/1/0/20008001 10/1/0/20000001");
}

// The stored start carries the challenge as its Aux. A dragster start
// carries the reaction time the light gives as its TicksAux; the light of
// this edition judges no start: even an impulse before its sequence began
// starts the tracks, with no reaction time.
TEST_F(StartsTest, DragsterStartsCarryTheLightsAnswer)
{
    UI::PrgParallelSlalom& program = openSlalom(true, QStringLiteral("PS_DR"));
    TurningWorker& worker = makeWorker(program, PSEnum::START_UNICO);
    worker.setChallengeNumber(3);
    light().setSequenceStartTime(Base + Second / 2);
    const int checked = light().checkedEvents();
    impulse(StartBuffer, 0, 0.2, QStringLiteral("early"));

    turns(worker);

    EXPECT_EQ(storedDetails(), "10/1/0/20000001 a3 t-, 20/1/0/40000001 a3 t-");
    EXPECT_EQ(statuses(worker), "11");
    EXPECT_EQ(light().checkedEvents(), checked + 1);
    EXPECT_EQ(waiting(), "||");
}

// Without a start line the first finish starts both tracks from itself:
// three events from one impulse, the net time 0 for its track, and the
// other track's finish timed from it.
TEST_F(StartsTest, NoStartFirstFinishStartsBothTracksAndTimesTheOther)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_NON_PRESENTE);
    impulse(StopBuffer, 65535, 1.0, QStringLiteral("f1"));
    turns(worker);
    EXPECT_EQ(storedEvents(), "10/1/0/20000001 20/1/0/40000001 10/1/65535/20000004");
    EXPECT_EQ(statuses(worker), "21");
    EXPECT_EQ(worker.result(1).netTime, 0);
    EXPECT_EQ(trackFlags(), "0011");
    EXPECT_EQ(timerLoads(), std::vector<std::string>{"5=500"});

    impulse(LapBuffer, 2, 31.0, QStringLiteral("f2"));
    turns(worker);
    EXPECT_EQ(storedEvents(), "10/1/0/20000001 20/1/0/40000001 10/1/65535/20000004 20/1/65535/40000004");
    EXPECT_EQ(statuses(worker), "22");
    EXPECT_EQ(worker.result(2).netTime, 30 * Second);
    EXPECT_EQ(netTimes(), "10=0 20=30000");
    EXPECT_EQ(timerLoads(), std::vector<std::string>{"6=500"});
}

// The race file refuses a later store of an impulse that stored its first
// part: the tracks keep what was stored and nothing else changes; the
// impulse waits as it arrived and its retry stores only the rest, once,
// with each event sent once. No track is closed without its finish.
TEST_F(StartsTest, ARefusedLaterStoreIsTriedAgainForTheRest)
{
    struct Row
    {
        const char* name;
        PSEnum::StartMode mode;
        // The impulse, and the inserts the race file refuses meanwhile.
        int buffer;
        uint channel;
        const char* refused;
        const char* storedWhileRefused;
        const char* statusesWhileRefused;
        const char* flagsWhileRefused;
        const char* storedAfter;
        const char* statusesAfter;
        std::vector<std::string> serialAfter;
    };
    const std::vector<Row> rows{
        {"single start, track 2 refused", PSEnum::START_UNICO, StartBuffer, 0, "(NEW.Flag & 1073741824) != 0",
         "10/1/0/20000001", "10", "1100", "10/1/0/20000001 20/1/0/40000001", "11", {"0:10/0", "0:20/0"}},
        {"no start, the other start refused", PSEnum::START_NON_PRESENTE, StopBuffer, 65535,
         "(NEW.Flag & 1073741824) != 0", "10/1/0/20000001", "00", "0000",
         "10/1/0/20000001 20/1/0/40000001 10/1/65535/20000004", "21", {"0:10/0", "0:20/0", "0:10/65535"}},
        {"no start, the finish refused", PSEnum::START_NON_PRESENTE, StopBuffer, 65535, "NEW.LogicalChannel = 65535",
         "10/1/0/20000001 20/1/0/40000001", "01", "0000", "10/1/0/20000001 20/1/0/40000001 10/1/65535/20000004", "21",
         {"0:10/0", "0:20/0", "0:10/65535"}},
    };
    for (const Row& row : rows) {
        exec(QStringLiteral("DELETE FROM Events"));
        UI::PrgParallelSlalom& program = openSlalom();
        TurningWorker& worker = makeWorker(program, row.mode);
        const int sentBefore = serial.sentEvents().size();
        exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events WHEN %1 BEGIN SELECT "
                            "RAISE(ABORT, 'full'); END")
                 .arg(QLatin1String(row.refused)));
        impulse(row.buffer, row.channel, 1.0, QStringLiteral("i"));
        turns(worker, 3);
        EXPECT_EQ(storedEvents(), row.storedWhileRefused) << row.name;
        EXPECT_EQ(statuses(worker), row.statusesWhileRefused) << row.name;
        EXPECT_EQ(trackFlags(), row.flagsWhileRefused) << row.name;
        EXPECT_EQ(buffers.keys(row.buffer).join(',').toStdString(), "i") << row.name;
        // Track 1 is not closed without its finish.
        EXPECT_NE(worker.result(1).lapChannel, int(Qiv3Enum::QSTOP)) << row.name;

        exec(QStringLiteral("DROP TRIGGER refuseEvents"));
        turns(worker);
        EXPECT_EQ(storedEvents(), row.storedAfter) << row.name;
        EXPECT_EQ(statuses(worker), row.statusesAfter) << row.name;
        EXPECT_EQ(serialKinds(sentBefore), row.serialAfter) << row.name;
        EXPECT_EQ(waiting(), "||") << row.name;
        closeAll();
    }
}

// A refused finish of a running track leaves the track, its race flags and
// the lap holds as they were.
TEST_F(StartsTest, ARefusedFinishLeavesTheRunningTrackAsItWas)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    turns(worker);
    setTimer(UI::PrgParallelSlalom::LapHoldTimer1, 40);
    setTimer(UI::PrgParallelSlalom::LapHoldTimer2, 30);
    const std::string flags = trackFlags();
    exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); END"));
    impulse(StopBuffer, 65535, 20.0, QStringLiteral("f1"));
    turns(worker, 2);
    EXPECT_EQ(statuses(worker), "10");
    EXPECT_EQ(trackFlags(), flags);
    EXPECT_TRUE(worker.isRunning(1));
    EXPECT_EQ(timerCount(UI::PrgParallelSlalom::LapHoldTimer1), 40);
    EXPECT_EQ(timerCount(UI::PrgParallelSlalom::LapHoldTimer2), 30);
    exec(QStringLiteral("DROP TRIGGER refuseEvents"));
    turns(worker);
    EXPECT_EQ(statuses(worker), "20");
    EXPECT_EQ(netTimes(), "10=20000");
    EXPECT_EQ(timerCount(UI::PrgParallelSlalom::LapHoldTimer1), 0);
}

// The finish line locked after a confirmed event, by the side of the track.
TEST_F(StartsTest, TheLineOfTheEventIsLockedByTheTrackSide)
{
    struct Row
    {
        uint leftSide;
        int buffer;
        uint channel;
        const char* locked;
    };
    const Row rows[] = {
        {uint(Blue), StartBuffer, 0, "1"},  {uint(Red), StartBuffer, 0, "0"},
        {uint(Blue), StopBuffer, 65535, "2"}, {uint(Red), StopBuffer, 65535, "65535"},
        {uint(Blue), LapBuffer, 2, "65535"},  {uint(Red), LapBuffer, 2, "2"},
        {uint(Blue), LapBuffer, 1, "0"},    {uint(Red), LapBuffer, 1, "1"},
    };
    for (const Row& row : rows) {
        UI::PrgParallelSlalom& program = openSlalom();
        TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
        program.setIsBreakLineAfterEvent(true);
        program.setLeftTrackSide(row.leftSide);
        recordLineLocks();
        if (row.buffer != StartBuffer && row.channel != 1) {
            storeStart(10, 1, 1, 0.0);
            storeStart(20, 1, 2, 0.0);
            worker.setStatus(PSEnum::RUNNING_STATE);
        }
        impulse(row.buffer, row.channel, 1.0, QStringLiteral("i"));
        turns(worker);
        EXPECT_EQ(lockedLines(), row.locked) << row.leftSide << " " << row.buffer << " " << row.channel;
        closeAll();
    }
}

// --- Stop results ---

struct StopCase
{
    const char* name;
    PSEnum::StartMode mode;
    // Seconds of the finishes of tracks 1 and 2 (negative: none), in the
    // order given; both start at 0.
    double finish1;
    double finish2;
    bool finish2First;
    qint64 maxGap;
    bool autoMaxGap;
    // The valid finishes' net times at the end, the winner, the max-gap
    // track.
    const char* netTimesAfter;
    int winner;
    int maxGapTrack;
    std::vector<std::string> printed;
    // The last ranking row of each bib: "bib=net/total" in ms.
    const char* ranked = "10=30000/30000 20=30000/30000";
    std::vector<std::string> annulledSent = {};
    // Every finish sent to the serial lines, in order: "code:bib" (none:
    // not checked).
    std::vector<std::string> finishesSent = {};
};

class StopTableTest : public StartsTest, public ::testing::WithParamInterface<StopCase>
{
};

constexpr int Red = int(EventFlags::QPISTA_R);
constexpr int Blue = int(EventFlags::QPISTA_B);
constexpr int Both = Red | Blue;

const StopCase stopCases[] = {
    {"FirstFinisherOtherRunning", PSEnum::START_UNICO, 30.0, -1, false, 0, false, "10=30000", 0, 0,
     {"0/0:STOP RED  ", "1/2:      30.000\r\n"}},
    {"SecondFinisherBehind", PSEnum::START_UNICO, 30.0, 30.4, false, 0, false, "10=30000 20=30400", Red, 0,
     {"0/0:STOP RED  ", "0/0:STOP BLUE ", "0/0:GAP BLUE  "}, "10=30000/30000 20=30400/30400"},
    {"SecondFinisherAhead", PSEnum::START_UNICO, 30.4, 30.0, true, 0, false, "20=30000 10=30400", Blue, 0,
     {"0/0:STOP BLUE ", "0/0:STOP RED  ", "0/0:GAP RED   "}, "10=30400/30400 20=30000/30000"},
    {"EqualTotals", PSEnum::START_UNICO, 30.0, 30.0, false, 0, false, "10=30000 20=30000", Both, 0,
     {"0/0:STOP RED  ", "0/0:STOP BLUE "}, "10=30000/30000 20=30000/30000"},
    // Track 2 slower by more than 0.50 s: its stop is annulled (and sent
    // as annulled) and comes back at exactly 30.50 s.
    {"MaxGapLaterSlower", PSEnum::START_UNICO, 30.0, 30.6, false, 25000, true, "10=30000 20=30500", Red, Blue,
     {"0/0:STOP RED  ", "1/2:\r\nMax gap BLUE overflow\r\n", "0/0:STOP BLUE ", "0/0:GAP BLUE  "},
     "10=30000/30000 20=30500/30500", {"a:20/65535"}, {"0:10", "a:20", "0:20"}},
    // The same without a start line: the corrected stop is still the
    // track's finish.
    {"MaxGapLaterSlowerNoStart", PSEnum::START_NON_PRESENTE, 30.0, 30.6, false, 25000, true, "10=30000 20=30500", Red,
     Blue, {"0/0:STOP RED  ", "1/2:\r\nMax gap BLUE overflow\r\n", "0/0:STOP BLUE ", "0/0:GAP R BLUE"},
     "10=30000/30000 20=30500/30500", {"a:20/65535"}, {"0:10", "a:20", "0:20"}},
    // Track 1 first at 31.00, track 2 at 30.20: track 1 is timed again at
    // 30.70 and track 2 keeps one valid finish: its first one is annulled
    // once its copy is stored.
    {"MaxGapEarlierSlower", PSEnum::START_SDOPPIATO, 31.0, 30.2, false, 25000, true, "20=30200 10=30700", Blue, Red,
     {"0/0:STOP RED  ", "0/0:STOP RED annulled!\r\n", "1/2:\r\nMax gap RED overflow\r\n"},
     "10=30700/30700 20=30200/30200", {"a:10/65535", "a:20/65535"}, {"0:10", "a:10", "0:20", "a:20", "0:20", "0:10"}},
    {"MaxGapEarlierSlowerSingleStart", PSEnum::START_UNICO, 31.0, 30.2, false, 25000, true, "20=30200 10=30700", Blue,
     Red, {"0/0:STOP RED  ", "0/0:STOP RED annulled!\r\n", "1/2:\r\nMax gap RED overflow\r\n"},
     "10=30700/30700 20=30200/30200", {"a:10/65535", "a:20/65535"}, {"0:10", "a:10", "0:20", "a:20", "0:20", "0:10"}},
    {"MaxGapEarlierSlowerNoStart", PSEnum::START_NON_PRESENTE, 31.0, 30.2, false, 25000, true, "20=30200 10=30700",
     Blue, Red, {"0/0:STOP RED  ", "0/0:STOP RED annulled!\r\n", "1/2:\r\nMax gap RED overflow\r\n"},
     "10=30700/30700 20=30200/30200", {"a:10/65535", "a:20/65535"}, {"0:10", "a:10", "0:20", "a:20", "0:20", "0:10"}},
    {"MaxGapOff", PSEnum::START_UNICO, 30.0, 31.0, false, 25000, false, "10=30000 20=31000", Red, 0,
     {"0/0:STOP RED  ", "0/0:STOP BLUE "}, "10=30000/30000 20=31000/31000"},
    {"MaxGapZero", PSEnum::START_UNICO, 30.0, 31.0, false, 0, true, "10=30000 20=31000", Red, 0,
     {"0/0:STOP RED  ", "0/0:STOP BLUE "}, "10=30000/30000 20=31000/31000"},
    // A negative maximum turns the check off, as 0 does.
    {"MaxGapNegative", PSEnum::START_UNICO, 30.0, 31.0, false, -25000, true, "10=30000 20=31000", Red, 0,
     {"0/0:STOP RED  ", "0/0:STOP BLUE "}, "10=30000/30000 20=31000/31000"},
};

TEST_P(StopTableTest, TheFinishesSettleTheHeat)
{
    const StopCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, c.mode);
    program.setMaxGap(c.maxGap);
    program.setIsAutoMaxGap(c.autoMaxGap);
    if (c.mode == PSEnum::START_SDOPPIATO) {
        impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
        impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
        turns(worker);
    } else if (c.mode == PSEnum::START_UNICO) {
        impulse(StartBuffer, 0, 0.0, QStringLiteral("s"));
        turns(worker);
    } else {
        // Both tracks started by a first finish of an earlier athlete
        // would muddle the times: the starts are stored before.
        worker.setStartEvent(1, storeStart(10, 1, 1, 0.0));
        worker.setStartEvent(2, storeStart(20, 1, 2, 0.0));
        worker.setStatus(PSEnum::RUNNING_STATE);
    }
    paper.clear();
    const auto finish = [&](int track, double seconds) {
        if (seconds < 0)
            return;
        impulse(track == 1 ? StopBuffer : LapBuffer, track == 1 ? 65535u : 2u, seconds,
                QStringLiteral("f%1").arg(track));
        turns(worker);
    };
    if (c.finish2First) {
        finish(2, c.finish2);
        finish(1, c.finish1);
    } else {
        finish(1, c.finish1);
        finish(2, c.finish2);
    }

    EXPECT_EQ(netTimes(), c.netTimesAfter);
    EXPECT_EQ(worker.winnerTracks(), c.winner);
    EXPECT_EQ(worker.maxGapTrack(), c.maxGapTrack);
    EXPECT_EQ(waiting(), "||");
    const std::vector<std::string> printed =
        printedWith({"STOP", "GAP", "overflow", "   30.000\r\n"});
    for (const std::string& line : c.printed)
        EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line << "\n" << ::testing::PrintToString(printed);
    if (c.finish2 < 0)
        return;
    EXPECT_EQ(statuses(worker), "22");
    // One valid finish per athlete and run.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(n, ' ') FROM (SELECT count(*) AS n FROM Events "
                                             "WHERE LogicalChannel = 65535 AND (Flag & 32800) = 0 GROUP BY "
                                             "BibNumber ORDER BY BibNumber)")),
              "1 1");
    // The ranking rows fed: the last of each bib holds its final net time,
    // and as its total (no earlier runs).
    std::map<uint, std::string> ranked;
    for (const auto& display : race().realTimeRankingModel()->displays())
        ranked[display.record.bibNumber] = std::to_string(display.record.netTime.value_or(-1) / 50) + "/" +
                                           std::to_string(display.record.totalTime.value_or(-1) / 50);
    std::string rankedText;
    for (const auto& [bib, times] : ranked)
        rankedText += (rankedText.empty() ? "" : " ") + std::to_string(bib) + "=" + times;
    EXPECT_EQ(rankedText, c.ranked);
    // The stop the maximum gap annulled on the other track goes to the
    // serial lines as annulled.
    std::vector<std::string> annulled;
    for (const std::string& sent : serialKinds())
        if (sent.rfind("a:", 0) == 0)
            annulled.push_back(sent);
    EXPECT_EQ(annulled, c.annulledSent);
    if (c.finishesSent.empty())
        return;
    std::vector<std::string> finishes;
    for (const auto& sent : serial.sentEvents())
        if (sent.event->LogicalChannel() == Qiv3Enum::QSTOP)
            finishes.push_back(std::string(1, sent.kind) + ":" + std::to_string(sent.event->BibNumber()));
    EXPECT_EQ(finishes, c.finishesSent);
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomStops, StopTableTest, ::testing::ValuesIn(stopCases),
                         [](const ::testing::TestParamInfo<StopCase>& row) { return row.param.name; });

// The earlier finisher slower by more than the maximum gap: until the later
// finisher's copy is stored, its own stored finish stays valid, so that the
// race file never holds both tracks without a valid finish. The
// running-time display, passing meanwhile with the heat long behind real
// time, neither clears the mark nor gives a second stop of its own.
TEST_F(StartsTest, TheRetimedHeatKeepsAValidFinishAndOneMaximumGapStop)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    program.setMaxGap(25000);
    program.setIsAutoMaxGap(true);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    impulse(StopBuffer, 65535, 31.0, QStringLiteral("f1"));
    turns(worker);
    paper.clear();
    const auto validStops = [this] {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '=' || ((Flag & 32) != 0), ' ') FROM "
                                              "(SELECT * FROM Events WHERE LogicalChannel = 65535 ORDER BY "
                                              "RowIndex)"));
    };
    const auto oneTurn = [&worker] {
        worker.handleCommand({Worker::NewEventCommand, {}, {}});
        worker.startTurn();
    };

    impulse(LapBuffer, 2, 30.2, QStringLiteral("f2"));
    oneTurn();
    EXPECT_EQ(validStops(), "10=1 20=0");
    EXPECT_EQ(worker.maxGapTrack(), Red);
    program.showRunningTime(0);
    EXPECT_EQ(worker.maxGapTrack(), Red);
    oneTurn();
    EXPECT_EQ(validStops(), "10=1 20=1 20=0");
    program.showRunningTime(0);
    turns(worker);
    program.showRunningTime(0);
    turns(worker);

    EXPECT_EQ(validStops(), "10=1 20=1 20=0 10=0");
    EXPECT_EQ(netTimes(), "20=30200 10=30700");
    EXPECT_EQ(worker.maxGapTrack(), Red);
    EXPECT_EQ(printedWith({"overflow"}), std::vector<std::string>{"1/2:\r\nMax gap RED overflow\r\n"});
    EXPECT_EQ(waiting(), "||");
    EXPECT_TRUE(buffers.keys(UI::LOCKED_STOP_EVENTS_BUFFER).isEmpty());
}

// A maximum gap off the race's precision while net times round up: the
// replacement lies the maximum past the other track's time and rounds past
// it, and is still no overflow. Each athlete ends with one valid finish,
// nothing waits and the overflow is printed once.
struct RoundedMaxGapCase
{
    const char* name;
    bool upwardRule;
    qlonglong roundingTenths;
    // Ticks of the maximum past half a second.
    qint64 offPrecision;
    double finish1;
    double finish2;
    // The track whose finish the maximum gives.
    int replaced;
};

class RoundedMaxGapTest : public StartsTest, public ::testing::WithParamInterface<RoundedMaxGapCase>
{
};

TEST_P(RoundedMaxGapTest, AReplacementRoundedUpFinishesItsTrackOnce)
{
    const RoundedMaxGapCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    race().setIsIaafRule(c.upwardRule);
    race().setTimeRounding(c.roundingTenths);
    const qint64 unit = race().precisionTicks();
    ASSERT_GT(unit, c.offPrecision);
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    program.setMaxGap(25000 + c.offPrecision);
    program.setIsAutoMaxGap(true);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    const auto finish = [&](int track, double seconds) {
        impulse(track == 1 ? StopBuffer : LapBuffer, track == 1 ? 65535u : 2u, seconds,
                QStringLiteral("f%1").arg(track));
        // More turns than a heat needs: a replacement taken as an overflow
        // again would go on past them.
        for (int turn = 0; turn < 16; ++turn) {
            worker.handleCommand({Worker::NewEventCommand, {}, {}});
            worker.startTurn();
        }
    };
    finish(1, c.finish1);
    finish(2, c.finish2);

    EXPECT_EQ(statuses(worker), "22");
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(worker.maxGapTrack(), c.replaced == 1 ? Red : Blue);
    // The overflow line once (the print header may name the maximum gap
    // among the program's settings).
    EXPECT_EQ(printedWith({"overflow"}).size(), 1U);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(n, ' ') FROM (SELECT count(*) AS n FROM Events "
                                             "WHERE LogicalChannel = 65535 AND (Flag & 32800) = 0 GROUP BY "
                                             "BibNumber ORDER BY BibNumber)")),
              "1 1");
    // The replaced track's net time is the other's plus the maximum,
    // rounded up to the next unit.
    EXPECT_EQ(worker.result(c.replaced).netTime, worker.result(3 - c.replaced).netTime + 25000 + unit);
}

INSTANTIATE_TEST_SUITE_P(
    ParallelSlalomStops, RoundedMaxGapTest,
    ::testing::Values(RoundedMaxGapCase{"LaterSlowerUnderTheUpwardRule", true, 0, 1, 30.0, 30.6, 2},
                      RoundedMaxGapCase{"LaterSlowerPastTheThreshold", false, 5, 25, 30.0, 30.6, 2},
                      RoundedMaxGapCase{"EarlierSlowerUnderTheUpwardRule", true, 0, 1, 31.0, 30.2, 1},
                      RoundedMaxGapCase{"EarlierSlowerPastTheThreshold", false, 5, 25, 31.0, 30.2, 1}),
    [](const ::testing::TestParamInfo<RoundedMaxGapCase>& row) { return row.param.name; });

// The boards read the tracks as the worker published them at the end of
// its turn: bibs, starts, statuses, running times, the lap and finish
// results with their channel, and a finish still waiting to be taken.
TEST_F(StartsTest, TheWorkerPublishesTheTracksTheBoardsRead)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    const UI::DualLanes& boards = program;
    const auto result = [&boards](int track) {
        const boost::optional<UI::Result> published = boards.getTrackResult(track);
        if (!published)
            return std::string("-");
        return std::to_string(published->logicalChannel) + "=" + std::to_string(published->netTime.value_or(-1) / 50);
    };
    const auto read = [&] {
        return std::to_string(boards.getTrackStatus(1)) + std::to_string(boards.getTrackStatus(2)) + " " +
               std::to_string(boards.getTrackBibNumber(1)) + "/" + std::to_string(boards.getTrackBibNumber(2)) + " " +
               result(1) + " " + result(2) + " " + (boards.getTrackStartEvent(1) ? "s" : "-") +
               (boards.getTrackStartEvent(2) ? "s" : "-") + " " + (boards.getTrackShowsRunningTime(1) ? "r" : "-") +
               (boards.getTrackShowsRunningTime(2) ? "r" : "-") + " " + (boards.hasPendingInput(1) ? "p" : "-") +
               (boards.hasPendingInput(2) ? "p" : "-");
    };
    const auto turn = [&] {
        turns(worker);
        worker.finishTurn();
    };
    worker.finishTurn();
    EXPECT_EQ(read(), "00 10/20 - - -- -- --");

    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turn();
    const std::string running = std::string(worker.isRunning(1) ? "r" : "-") + (worker.isRunning(2) ? "r" : "-");
    EXPECT_EQ(read(), "11 10/20 - - ss " + running + " --");

    impulse(LapBuffer, 3, 10.0, QStringLiteral("l1"));
    turn();
    EXPECT_EQ(read().substr(0, 18), "11 10/20 1=10000 -");

    // Track 1's finish waits: the boards see it pending until a turn takes
    // it.
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    worker.finishTurn();
    EXPECT_TRUE(boards.hasPendingInput(1));
    turn();
    EXPECT_FALSE(boards.hasPendingInput(1));
    EXPECT_EQ(boards.getTrackStatus(1), UI::DualLanes::TrackStopped);
    EXPECT_EQ(result(1), "65535=30000");
    EXPECT_FALSE(boards.getTrackShowsRunningTime(1));

    impulse(LapBuffer, 2, 30.4, QStringLiteral("f2"));
    turn();
    EXPECT_EQ(read(), "22 10/20 65535=30000 65535=30400 ss -- --");

    // A new heat: the tracks idle, no results.
    worker.handleCommand({Worker::NewHeatCommand, {}, {}});
    worker.finishTurn();
    EXPECT_EQ(boards.getTrackStatus(1), 0);
    EXPECT_EQ(boards.getTrackStatus(2), 0);
    EXPECT_EQ(result(1), "-");
    EXPECT_EQ(result(2), "-");
}

// Pages on every board line that note, each time a command runs them, the
// tracks as the boards read them then: "<status1><status2> <result1>
// <result2> <start1><start2> <running1><running2>", a result as
// "channel=ms" ("-": none). Only the commands of the worker (run on its
// thread, the test's, or after a hold on a board set's own) are noted: the
// ranking's refresh shows times from its own thread with the tracks as last
// published, whatever the worker is doing meanwhile. The pages go before
// the test's locals do.
class BoardReads
{
public:
    BoardReads(UI::RunningDisplayboard& board, const UI::DualLanes& lanes) : m_board(board)
    {
        UI::DisplayFunctionMap pages;
        for (uint line = 0; line < uint(UI::RunningDisplayboard::BoardLineCount); ++line) {
            pages.insert(line, [this, &lanes](UI::DisplayboardCommand, uint) {
                QThread* const running = QThread::currentThread();
                if (running != m_workerThread &&
                    !running->objectName().startsWith(QLatin1String("ExecuteCommandsByThread")))
                    return QVariant();
                const std::string read = readOf(lanes);
                QMutexLocker lock(&m_mutex);
                m_reads.push_back(read);
                return QVariant();
            });
        }
        m_board.replaceActiveBdispFunctions(pages);
    }
    ~BoardReads() { m_board.replaceActiveBdispFunctions({}); }

    static std::string readOf(const UI::DualLanes& lanes)
    {
        const auto result = [&lanes](int track) {
            const boost::optional<UI::Result> published = lanes.getTrackResult(track);
            return published && published->netTime
                       ? std::to_string(published->logicalChannel) + "=" + std::to_string(*published->netTime / 50)
                       : std::string("-");
        };
        return std::to_string(lanes.getTrackStatus(1)) + std::to_string(lanes.getTrackStatus(2)) + " " + result(1) +
               " " + result(2) + " " + (lanes.getTrackStartEvent(1) ? "s" : "-") +
               (lanes.getTrackStartEvent(2) ? "s" : "-") + " " + (lanes.getTrackShowsRunningTime(1) ? "r" : "-") +
               (lanes.getTrackShowsRunningTime(2) ? "r" : "-");
    }

    std::vector<std::string> take()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_reads, {});
    }

    // The reads of the pages that the commands of act ran, once the board
    // queues are empty (settled); the reads before act are dropped.
    std::vector<std::string> during(const std::function<void()>& act, const std::function<bool()>& settled)
    {
        EXPECT_TRUE(settled());
        take();
        act();
        EXPECT_TRUE(settled());
        return take();
    }

private:
    UI::RunningDisplayboard& m_board;
    QThread* const m_workerThread = QThread::currentThread();
    QMutex m_mutex;
    std::vector<std::string> m_reads;
};

// The boards run their pages as a command is queued: every page of the
// second finish reads both finishes, the right track ahead by the right gap,
// not the tracks as the previous turn left them.
TEST_F(StartsTest, TheBoardsReadTheFinishTheirCommandsBelongTo)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().restoreCurrentRun(1);
    const UI::DualLanes& boards = program;
    BoardReads reads(board(), boards);

    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    // The loop publishes at the end of each turn.
    worker.finishTurn();
    ASSERT_TRUE(waitForBoardQueues());
    const std::vector<std::string> first = reads.take();
    ASSERT_FALSE(first.empty()) << "the pages did not run";
    EXPECT_EQ(first.back().substr(0, 2), "21");

    impulse(LapBuffer, 2, 30.4, QStringLiteral("f2"));
    turns(worker);
    ASSERT_TRUE(waitForBoardQueues());
    const std::vector<std::string> second = reads.take();
    ASSERT_FALSE(second.empty());
    for (const std::string& read : second)
        EXPECT_EQ(read.substr(0, 26), "22 65535=30000 65535=30400");
    // Red ahead, blue 0.4 s behind: what the gap record is made from.
    const qint64 gap = *boards.getTrackResult(2)->netTime - *boards.getTrackResult(1)->netTime;
    EXPECT_EQ(gap / 50, 400);
}

// A new heat resets both tracks before its first board command: no page of
// it reads a reset track with the heat before's start, finish or running
// time.
TEST_F(StartsTest, ANewHeatIsReadResetByItsOwnCommands)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().restoreCurrentRun(1);
    BoardReads reads(board(), program);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    worker.finishTurn();
    ASSERT_EQ(BoardReads::readOf(program).substr(0, 2), "21");

    const std::vector<std::string> during = reads.during(
        [&worker] { worker.handleCommand({Worker::NewHeatCommand, {}, {}}); }, [this] { return waitForBoardQueues(); });
    ASSERT_FALSE(during.empty()) << "the new heat queued no command";
    for (const std::string& read : during)
        EXPECT_EQ(read, "00 - - -- --");
    worker.finishTurn();
    EXPECT_EQ(BoardReads::readOf(program), "00 - - -- --");
}

// A track a rebuild leaves reset is read reset whole, without a running
// time or a result, while the other track's commands run: one given a new
// athlete while it ran, and one whose finish is disqualified.
struct RebuiltResetCase
{
    const char* name;
    bool disqualified;
};

class RebuiltResetTest : public StartsTest, public ::testing::WithParamInterface<RebuiltResetCase>
{
};

TEST_P(RebuiltResetTest, ARebuiltResetTrackIsReadWhole)
{
    const RebuiltResetCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().restoreCurrentRun(1);
    BoardReads reads(board(), program);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    if (c.disqualified) {
        impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
        turns(worker);
        EventPtr finish = race().eventsModel()->findInDatabase(QVariant(), 10, 1, Qiv3Enum::QSTOP);
        ASSERT_TRUE(finish);
        UI::EventsListModelEx::EventChanges disqualified;
        disqualified.orMask = EventFlags::SQ_FLAG;
        ASSERT_TRUE(race().eventsModel()->modifyEvent(finish, disqualified));
    } else {
        worker.setBibNumber(1, 30);
    }
    worker.finishTurn();

    const std::vector<std::string> during = reads.during(
        [&worker] { worker.handleCommand({Worker::RebuildCommand, {}, {}}); }, [this] { return waitForBoardQueues(); });
    ASSERT_FALSE(during.empty()) << "the running track's command did not run";
    for (const std::string& read : during)
        EXPECT_EQ(read, c.disqualified ? "01 - - ss -r" : "01 - - -s -r");
    EXPECT_FALSE(worker.isRunning(1));
    EXPECT_TRUE(worker.isRunning(2));
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomStarts, RebuiltResetTest,
                         ::testing::Values(RebuiltResetCase{"NewAthleteWhileRunning", false},
                                           RebuiltResetCase{"DisqualifiedFinish", true}),
                         [](const ::testing::TestParamInfo<RebuiltResetCase>& row) { return row.param.name; });

// A finish or a lap waits for its own track only: the second start and the
// other track's laps do not count for it.
TEST_F(StartsTest, AnInputWaitsForItsOwnTrack)
{
    struct Row
    {
        int buffer;
        uint line;
        const char* pending;
    };
    const Row rows[] = {
        {StopBuffer, 65535, "p-"}, // track 1's finish
        {LapBuffer, 3, "p-"},      // track 1's lap
        {LapBuffer, 2, "-p"},      // track 2's finish
        {LapBuffer, 4, "-p"},      // track 2's lap
        {LapBuffer, 1, "--"},      // the second start
    };
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    const UI::DualLanes& boards = program;
    for (const Row& row : rows) {
        for (const int buffer : {StartBuffer, StopBuffer, LapBuffer})
            UI::RawEventsListModel::clearBuffer(buffer);
        impulse(row.buffer, row.line, 5.0, QStringLiteral("w"));
        worker.finishTurn();
        const std::string pending =
            std::string(boards.hasPendingInput(1) ? "p" : "-") + (boards.hasPendingInput(2) ? "p" : "-");
        EXPECT_EQ(pending, row.pending) << "line " << row.line;
    }
}

// The pages, the winner and the result blocks of a heat's stop results.
TEST_F(StartsTest, TheStopResultsFeedTheBoardsAndThePaper)
{
    struct Row
    {
        const char* name;
        PSEnum::StartMode mode;
        uint run;
        bool byChallenges;
        uint bib2;
        double finish2;
        // The boards' codes asked with the last finish, the winner, the
        // printed pieces holding a result word, in order.
        std::vector<std::string> codes;
        int winner;
        std::vector<std::string> printed;
    };
    const std::vector<Row> rows{
        {"only track 1", PSEnum::START_UNICO, 1, true, Worker::NoAthlete, -1, {"0:42", "0:128"}, Red, {}},
        {"head to head, gap", PSEnum::START_UNICO, 1, true, 20, 30.4,
         {"1:513", "1:128", "0:135", "1:129", "0:135", "1:130", "0:135", "1:131", "0:135"}, Red,
         {"0/0:GAP BLUE  ", "0/0:      +0.400"}},
        {"not head to head", PSEnum::START_UNICO, 1, false, 20, 30.4, {"1:513", "1:128"}, 0, {}},
        {"equal, second run", PSEnum::START_UNICO, 2, true, 20, 30.0, {"1:513", "1:128", "0:135"}, Both,
         {"1/2:Run result\r\n", "0/0:SAMETIME\r\n", "1/2:Race result\r\n", "0/0:SAMETIME"}},
        {"no start, gap", PSEnum::START_NON_PRESENTE, 1, true, 20, 30.4, {"1:513", "1:128", "0:135"}, Red,
         {"0/0:GAP R BLUE", "0/0:      +0.400"}},
    };
    for (const Row& row : rows) {
        exec(QStringLiteral("DELETE FROM Events"));
        UI::PrgParallelSlalom& program = openSlalom();
        TurningWorker& worker = makeWorker(program, row.mode);
        program.setIsRankingByChallenges(row.byChallenges);
        race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
        race().restoreCurrentRun(row.run);
        worker.setRun(1, row.run);
        worker.setRun(2, row.run);
        worker.setBibNumber(2, row.bib2);
        if (row.mode == PSEnum::START_NON_PRESENTE) {
            worker.setStartEvent(1, storeStart(10, row.run, 1, 0.0));
            worker.setStartEvent(2, storeStart(20, row.run, 2, 0.0));
            worker.setStatus(PSEnum::RUNNING_STATE);
        } else {
            impulse(StartBuffer, 0, 0.0, QStringLiteral("s"));
            turns(worker);
        }
        // The boards' codes and the paper of the last finish.
        auto before = board().dualLaneCommands().size();
        impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
        turns(worker);
        if (row.finish2 >= 0) {
            paper.clear();
            before = board().dualLaneCommands().size();
            impulse(LapBuffer, 2, row.finish2, QStringLiteral("f2"));
            turns(worker);
        }
        std::vector<std::string> codes;
        const auto asked = board().dualLaneCommands();
        for (auto index = before; index < asked.size(); ++index)
            codes.push_back(std::to_string(asked[index].command.board) + ":" +
                            std::to_string(asked[index].command.code));
        EXPECT_EQ(codes, row.codes) << row.name;
        EXPECT_EQ(worker.winnerTracks(), row.winner) << row.name;
        if (row.finish2 >= 0) {
            EXPECT_EQ(printedWith({"GAP", "+0.", "result", "SAMETIME"}), row.printed) << row.name;
        }
        closeAll();
    }
}

// The result pages carry both of the board's page durations: whole for a
// single page, a third each for the pages a head-to-head gap turns through.
TEST_F(StartsTest, TheResultPagesCarryBothPageDurations)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_UNICO);
    program.setIsRankingByChallenges(true);
    board().setStopHold(900);
    board().setLapHold(600);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s"));
    turns(worker);
    auto before = board().dualLaneCommands().size();
    const auto holds = [&before, this] {
        std::vector<std::string> out;
        const auto asked = board().dualLaneCommands();
        for (auto index = before; index < asked.size(); ++index) {
            const auto& command = asked[index].command;
            if (command.stopPause || command.lapPause)
                out.push_back(std::to_string(command.code) + ":" + std::to_string(command.stopPause.value_or(0)) +
                              "/" + std::to_string(command.lapPause.value_or(0)));
        }
        before = asked.size();
        return out;
    };
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    EXPECT_EQ(holds(), std::vector<std::string>{"128:900/600"});
    impulse(LapBuffer, 2, 30.4, QStringLiteral("f2"));
    turns(worker);
    EXPECT_EQ(holds(), (std::vector<std::string>{"128:300/200", "135:300/200", "129:300/200", "135:300/200",
                                                 "130:300/200", "135:300/200", "131:300/200", "135:300/200"}));
}

// Without a start line the screen shows the run's own time, while the
// paper adds the earlier runs' time; no speed lines are printed.
TEST_F(StartsTest, WithoutAStartLineTheScreenShowsTheRunTime)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_NON_PRESENTE);
    worker.setBaseTime(1, 60 * Second);
    worker.setStartEvent(1, storeStart(10, 1, 1, 0.0));
    worker.setStatus(1, PSEnum::RUNNING_STATE);
    worker.setBibNumber(2, Worker::NoAthlete);
    shown.clear();
    paper.clear();
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    EXPECT_NE(std::find(shown.begin(), shown.end(), QString::fromStdString(expanded({"@time1=30"}).front())),
              shown.end());
    EXPECT_EQ(printedWith({"STOP", "30.000", "Spe"}),
              (std::vector<std::string>{"0/0:STOP RED  ", "1/2:    1:30.000\r\n"}));
}

// The speed lines of a result: the average speed unless the passage is the
// first lap, the lap speed unless it is a start, the radio speed always.
TEST_F(StartsTest, TheSpeedLinesFollowThePassage)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    const std::string unit = race().getSpeedString().toStdString();
    const std::vector<std::pair<uint, std::vector<std::string>>> rows{
        {65535, {"ASpe", "LSpe", "RSpe"}}, {1, {"LSpe", "RSpe"}}, {0, {"ASpe", "RSpe"}}};
    for (const auto& [channel, labels] : rows) {
        UI::EventTimes times;
        times.logicalChannel = channel;
        times.averageSpeed = 12.5;
        times.lapSpeed = 10.25;
        times.radioSpeed = 8.0;
        paper.clear();
        worker.printSpeeds(times);
        std::vector<std::string> expected;
        for (const std::string& label : labels) {
            const double value = label == "ASpe" ? 12.5 : label == "LSpe" ? 10.25 : 8.0;
            expected.push_back("1/2:   " + label + " = " +
                               QString::asprintf("%6.3f", value).toStdString() + " " + unit + "\r\n");
        }
        EXPECT_EQ(printedPieces(), expected) << channel;
    }
}

// A heat in every start mode through the loop from the first impulse to
// both finishes: the net times follow the impulses' ticks.
TEST_F(StartsTest, AHeatIsTimedInEveryStartMode)
{
    for (const PSEnum::StartMode mode : {PSEnum::START_SDOPPIATO, PSEnum::START_UNICO, PSEnum::START_NON_PRESENTE}) {
        exec(QStringLiteral("DELETE FROM Events"));
        UI::PrgParallelSlalom& program = openSlalom();
        TurningWorker& worker = makeWorker(program, mode);
        if (mode == PSEnum::START_SDOPPIATO) {
            impulse(StartBuffer, 0, 1.0, QStringLiteral("s1"));
            impulse(LapBuffer, 1, 1.5, QStringLiteral("s2"));
        } else if (mode == PSEnum::START_UNICO) {
            impulse(StartBuffer, 0, 1.0, QStringLiteral("s"));
        }
        impulse(StopBuffer, 65535, 25.25, QStringLiteral("f1"));
        impulse(LapBuffer, 2, 27.5, QStringLiteral("f2"));
        turns(worker, 12);
        EXPECT_EQ(waiting(), "||") << mode;
        EXPECT_EQ(statuses(worker), "22") << mode;
        const char* expected = mode == PSEnum::START_SDOPPIATO ? "10=24250 20=26000"
                               : mode == PSEnum::START_UNICO   ? "10=24250 20=26500"
                                                               : "10=0 20=2250";
        EXPECT_EQ(netTimes(), expected) << mode;
        closeAll();
    }
}

// The stop result alone: a result without a net time changes nothing; the
// total display with a base time prints the run time after the total.
TEST_F(StartsTest, HandleStopPrintsTheRunTimeAfterATotal)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_UNICO);
    UI::EventTimes empty;
    worker.handleStop1(empty);
    EXPECT_EQ(statuses(worker), "00");

    race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    worker.restoreTracks(false);
    worker.setBaseTime(1, 60 * Second);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s"));
    turns(worker);
    paper.clear();
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    const std::vector<std::string> printed = printedWith({"STOP", "RUN TIME", "30.00"});
    EXPECT_EQ(printed, (std::vector<std::string>{"0/0:STOP RED  ", "1/2:    1:30.000\r\n", "0/0:RUN TIME  ",
                                                 "1/2:      30.000\r\n"}));
}

} // namespace
} // namespace Kx::Qiv3::Test
