// The two running-time outputs on a real race file: what a start command
// finds of the athlete, how its cyclic event is armed, how events bring it
// in step, and the records it puts on line A.
#include "../displayboard/fixtureevents.h"
#include "../race/racefilefixture.h"
#include "recordingscheduler.h"
#include "testsupport.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/serialenum.h"
#include "events/eventslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSignalSpy>
#include <QVector>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Kx::Qiv3::TestRunningOutputs {
namespace {

using Test::FixtureEvent;
using Output = UI::Serial::RunningTimeOutput;

// One second in clock ticks, so a tick is 20 microseconds. In the records below 2500 ticks show as
// 0500, which makes the last four digits of a time tenths of a millisecond.
constexpr qint64 Second = 50000;
// Ten o'clock in the morning as ticks since midnight. That is why an output without a bib shows
// 1001300000 when the clock stands 90 seconds later.
constexpr qint64 T = 36000 * Second;
constexpr uint Start = Qiv3Enum::QSTART;
constexpr uint Stop = Qiv3Enum::QSTOP;
// Matches a start whatever channel the output would otherwise ask for; the row
// AnyChannelFindsTheStart relies on it.
constexpr uint AnyChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;

// One running-time record as line A receives it.
struct RunningRecord
{
    // The fields keep the characters exactly as sent, padding zeros included, so a test compares
    // "00007" and not 7. The defaults stand for a block that could not be cut up.
    char letter = 0;
    std::string bib;
    char status = 0;
    std::string time;
    char day = 0;
    std::string run;
    std::string extra;
    std::string number;
};

// Two lead bytes, letter, five of bib, status, ten of time, day, three each of run, extra and
// number, then two blanks and CR LF: 2 + 1 + 5 + 1 + 10 + 1 + 9 + 4 = 33.
constexpr int RunningRecordLength = 33;

// Cuts a block at fixed offsets and converts nothing. The offsets follow the field widths, so a
// change of one width moves all the fields behind it and the length above.
RunningRecord parsed(const QByteArray& bytes)
{
    const std::string text = bytes.toStdString();
    RunningRecord record;
    // The indexing below needs the full length. A block of another size gives an empty record, so
    // the comparisons in the tests fail instead of reading past the end.
    if (text.size() != size_t(RunningRecordLength))
        return record;
    record.letter = text[2];
    record.bib = text.substr(3, 5);
    record.status = text[8];
    record.time = text.substr(9, 10);
    record.day = text[19];
    record.run = text.substr(20, 3);
    record.extra = text.substr(23, 3);
    record.number = text.substr(26, 3);
    return record;
}

// Checks the frame only: length, the two lead bytes and the closing blanks with CR LF. Two records
// mixed by concurrent senders would show here as a wrong length or a misplaced end.
bool isWholeRecord(const QByteArray& bytes)
{
    return bytes.size() == RunningRecordLength && bytes.at(0) == '\x14' && bytes.at(1) == ' '
           && bytes.endsWith("  \r\n");
}

// Every block the lines send, from whichever thread sends it.
class BlockCollector
{
public:
    explicit BlockCollector(UI::Serial& serial)
    {
        // The direct connection runs the lambda on the thread that emits the signal. With a queued
        // one, blocks would arrive only once the event loop ran, and a test could not tell an
        // immediate send from a delayed one.
        QObject::connect(
            &serial, &UI::Serial::sendSocketData, &m_context,
            [this](const QByteArray& bytes) {
                // Needed because several threads may emit at the same time, and the vector is not
                // made for concurrent appends.
                QMutexLocker lock(&m_mutex);
                m_blocks.append(bytes);
            },
            Qt::DirectConnection);
    }
    QVector<QByteArray> take()
    {
        QMutexLocker lock(&m_mutex);
        // Hands over the blocks and leaves the list empty in one step under the lock, so each
        // block is returned by exactly one take and the next take sees only later ones.
        return std::exchange(m_blocks, {});
    }

private:
    // Receiver object of the connection: when the collector is destroyed, Qt drops the connection
    // with it.
    QObject m_context;
    QMutex m_mutex;
    QVector<QByteArray> m_blocks;
};

// What the input worker puts into the record before it starts the output.
struct Command
{
    // The defaults describe the plainest case: bib 7, run 1, started on the start channel, no
    // finish to look for and no first time.
    uint bib = 7;
    boost::optional<uint> logicalChannel = Start;
    boost::optional<uint> run = 1u;
    boost::optional<uint> finishBib;
    boost::optional<uint> finishRun;
    boost::optional<uint> finishLogicalChannel;
    // First time in ticks, taken off the running time: with 5 * Second, a run of 3723 seconds
    // shows as 3718.
    boost::optional<qint64> offset = qint64(0);
    // Deliberately no whole step, in milliseconds: a start turns 250 into 100, so the tests see
    // the rounding as well.
    qint64 period = 250;
    // Left empty, the output gets the number of its own line, which is what a start accepts.
    boost::optional<int> id;
    char letter = 'A';
};

// Ties a real race, a recording scheduler and a fixed clock to one serial object. A test calls
// openWith, then either start or setRunningOutput, moves the clock or runs passes, and reads the
// result from recordsSent and runningOutput.
class RunningOutputsTest : public Test::CurrentRaceTest
{
protected:
    void SetUp() override
    {
        CurrentRaceTest::SetUp();
        // Installed before any output is started, so that each arming lands in the recorder and no
        // pass runs until a test asks for one.
        scheduler.install();
        // Running times become exact: a start at T reads 1:30 until a test moves the clock, hence
        // the 0001300000 in the formatter table.
        UI::Clock::setFixedTicks(T + 90 * Second);
    }

    void TearDown() override
    {
        // The serial object is a member and outlives this function, so it lets go of the race
        // before the base class tears its own things down.
        serial.setRunningRace(nullptr);
        // The fixed time is set through a static call and would otherwise stay in force for tests
        // that run later in the same process.
        UI::Clock::reset();
        CurrentRaceTest::TearDown();
    }

    // The order matters: the race is opened first, its events model is in place before events are
    // stored, and the serial object gets the race last, with the events already in it. The
    // configuration decides the discipline; SJ_SJ is the show jumping one in the start table.
    void openWith(const std::vector<FixtureEvent>& events, const char* configuration = "SI_AS")
    {
        openCurrent(configuration);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        Qiv3::Test::storeFixtureEvents(*race, stored, events);
        serial.setRunningRace(race.data());
    }

    // Fills the whole record for the line, then runs the start command and returns its answer.
    // False means the start was refused, as for a period below 100.
    bool start(int line, const Command& command)
    {
        serial.editRunningOutput(line, [&](Output& output) {
            output.bib = command.bib;
            output.logicalChannel = command.logicalChannel;
            output.run = command.run;
            output.finishBib = command.finishBib;
            output.finishRun = command.finishRun;
            output.finishLogicalChannel = command.finishLogicalChannel;
            output.offset = command.offset;
            output.period = command.period;
            output.shownNumber = 0u;
            output.extraNumber = 0u;
            output.id = command.id ? *command.id : line;
            output.letter = command.letter;
            output.target = {1, SerialEnum::SER_PCA};
            // State, running flag and both times are cleared, so whatever a test finds in them
            // afterwards was put there by the start command and not left by an earlier start on
            // the same line.
            output.state = 0;
            output.running = false;
            output.startTime = boost::none;
            output.finishTime = boost::none;
            return true;
        });
        return serial.startRunningTimeOutput(line);
    }

    // The records sent meanwhile, the queued ones delivered first.
    std::vector<RunningRecord> recordsSent()
    {
        // Records asked for through the queue are formatted only when the posted events are
        // delivered. Taking the blocks before this call would miss them and leave them to the next
        // check.
        QCoreApplication::sendPostedEvents(&serial);
        std::vector<RunningRecord> records;
        for (const QByteArray& bytes : sent.take()) {
            // EXPECT, because ASSERT needs a function returning void. A broken block is still
            // parsed, which is harmless since a wrong length yields an empty record.
            EXPECT_TRUE(isWholeRecord(bytes)) << bytes.toStdString();
            records.push_back(parsed(bytes));
        }
        return records;
    }

    // Declared before the serial object and so destroyed after it; its destructor puts the
    // previously installed scheduler back.
    RecordingScheduler scheduler;
    UI::Serial serial;
    // Must come after the serial object, because it connects to it while being constructed.
    BlockCollector sent{serial};
};

// --- The start command ---

struct StartCase
{
    // Becomes part of the test's name, where googletest takes only letters, digits and underscores
    // and wants each name once.
    const char* name;
    const char* configuration;
    std::vector<FixtureEvent> events;
    Command command;
    // State after the start: 0 at rest, 1 waiting for a start, 2 running, 3 start found with the
    // first record still to go, 4 finish found with the final time still to go. Sending the record
    // later turns 1 into 6, 3 into 2 and 4 into 5.
    int state;
    boost::optional<qint64> startTime;
    boost::optional<qint64> finishTime;
    // The event armed: its mode, start and tolerance.
    uint mode;
    // Mode 1 goes with a start that was found and is aligned to it; mode 0 has no start to align
    // to, and its armed time is 0.
    qint64 armedAt;
    // In ticks: 500 is 10 ms for an output aligned to a start, 5000 is 100 ms for one without.
    qint64 tolerance;
};

// googletest finds this by argument lookup, so it stays in the namespace of the type. Failures
// then name the row instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

// The finish takes the bib and run of the command as they are at this moment, so set those first.
// The command is a copy and the caller's own stays unchanged.
Command withFinish(Command command, uint channel = Stop)
{
    command.finishBib = command.bib;
    command.finishRun = command.run;
    command.finishLogicalChannel = channel;
    return command;
}

// Bib 0 is a valid argument: such an output looks for no athlete and shows the time of day, state
// 2.
Command withBib(uint bib, boost::optional<uint> channel = Start)
{
    Command command;
    command.bib = bib;
    command.logicalChannel = channel;
    return command;
}

// The offset is in ticks, so 4000 is 80 ms and 12000 is 240 ms.
Command withOffset(qint64 offset)
{
    Command command;
    command.offset = offset;
    return command;
}

// In the last two rows the first time moves the armed start. 4000 arms at T + 4000, but 12000 arms
// at T + 7000, 5000 ticks earlier. Those 5000 ticks are one 100 ms interval, so the passes keep
// the same phase. A flagged start counts as absent, except that NP_FLAG also puts the output to
// rest.
const StartCase StartCases[] = {
    {"NoStartYet", "SI_AS", {}, Command(), 1, boost::none, boost::none, 0, 0, 5000},
    {"StartFound", "SI_AS", {{7, 1, Start, T}}, Command(), 3, T, boost::none, 1, T, 500},
    {"StartOfAnotherRun", "SI_AS", {{7, 2, Start, T}}, Command(), 1, boost::none, boost::none, 0, 0, 5000},
    {"StartOfAnotherBib", "SI_AS", {{8, 1, Start, T}}, Command(), 1, boost::none, boost::none, 0, 0, 5000},
    {"AnyChannelFindsTheStart", "SI_AS", {{7, 1, Start, T}}, withBib(7, AnyChannel), 3, T, boost::none, 1, T, 500},
    {"AnnulledStartIsNone", "SI_AS", {{7, 1, Start, T, EventFlags::ANN_FLAG}}, Command(), 1, boost::none,
     boost::none, 0, 0, 5000},
    {"SkippedStartIsNone", "SI_AS", {{7, 1, Start, T, EventFlags::SKIPPED_FLAG}}, Command(), 1, boost::none,
     boost::none, 0, 0, 5000},
    {"SkippedLapStartIsNone", "SI_AS", {{7, 1, Start, T, EventFlags::SKIPPED_LAP_FLAG}}, Command(), 1,
     boost::none, boost::none, 0, 0, 5000},
    {"AnnulledStartBeforeAValidOne", "SI_AS",
     {{7, 1, Start, T - Second, EventFlags::ANN_FLAG}, {7, 1, Start, T}}, Command(), 3, T, boost::none, 1, T, 500},
    {"NotStartedStopsTheOutput", "SI_AS", {{7, 1, Start, T, EventFlags::NP_FLAG}}, Command(), 0, boost::none,
     boost::none, 0, 0, 5000},
    {"SpeedImpulseStartsOutsideShowJumping", "SI_AS", {{7, 1, Start, T, EventFlags::SPEED_BIT_FLAG}}, Command(), 3,
     T, boost::none, 1, T, 500},
    {"ShowJumpingSkipsSpeedImpulses", "SJ_SJ", {{7, 1, Start, T, EventFlags::SPEED_BIT_FLAG}}, Command(), 1,
     boost::none, boost::none, 0, 0, 5000},
    {"ShowJumpingSkipsDisqualified", "SJ_SJ", {{7, 1, Start, T, EventFlags::SQ_FLAG}}, Command(), 1, boost::none,
     boost::none, 0, 0, 5000},
    {"StartAndFinishFound", "SI_AS", {{7, 1, Start, T}, {7, 1, Stop, T + 60 * Second}}, withFinish(Command()), 4, T,
     T + 60 * Second, 1, T, 500},
    {"FinishWithoutStart", "SI_AS", {{7, 1, Stop, T + 60 * Second}}, withFinish(Command()), 1, boost::none,
     T + 60 * Second, 0, 0, 5000},
    {"FinishNotArrived", "SI_AS", {{7, 1, Start, T}, {7, 1, Stop, T + 60 * Second, EventFlags::NA_FLAG}},
     withFinish(Command()), 0, T, boost::none, 1, T, 500},
    {"NoBibRunsTheTimeOfDay", "SI_AS", {{7, 1, Start, T}}, withBib(0), 2, boost::none, boost::none, 0, 0, 5000},
    {"FirstTimeShiftsTheAlignment", "SI_AS", {{7, 1, Start, T}}, withOffset(4000), 3, T, boost::none, 1, T + 4000,
     500},
    {"LongFirstTimeIsArmedAhead", "SI_AS", {{7, 1, Start, T}}, withOffset(12000), 3, T, boost::none, 1,
     T + 12000 - 5000, 500},
};

// Runs the test once for each row of the start table, with a fresh fixture each time.
class StartCommandTest : public RunningOutputsTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StartCommandTest, FindsTheAthleteAndArmsTheOutput)
{
    const StartCase& c = GetParam();
    openWith(c.events, c.configuration);

    ASSERT_TRUE(start(2, c.command));

    const Output output = serial.runningOutput(2);
    EXPECT_EQ(output.state, c.state);
    EXPECT_EQ(output.startTime, c.startTime);
    EXPECT_EQ(output.finishTime, c.finishTime);
    EXPECT_TRUE(output.running);
    // The command asked for 250 ms; the output itself keeps the rounded period, not just the armed
    // event.
    EXPECT_EQ(output.period, qint64(100));
    // Stopped before it is armed again, and armed under its own number.
    const std::vector<std::string> calls = scheduler.calls();
    // At least a stop, an allocation and the storing of its slot; it also keeps front and back
    // below from reading an empty list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "stop 2");
    EXPECT_EQ(calls.back(), "set 2 1");
    RecordingScheduler::Allocation armed;
    ASSERT_TRUE(scheduler.armedIn(2, &armed));
    EXPECT_EQ(armed.mode, c.mode);
    EXPECT_EQ(armed.start, c.armedAt);
    EXPECT_EQ(armed.reference, c.armedAt);
    EXPECT_EQ(armed.tolerance, c.tolerance);
    EXPECT_EQ(armed.intervalMs, 100u);
    EXPECT_FALSE(scheduler.armedIn(1)) << "the other output stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Starts, StartCommandTest, ::testing::ValuesIn(StartCases),
                         [](const ::testing::TestParamInfo<StartCase>& testCase) { return std::string(testCase.param.name); });

// 1000 ms and more give a one-second interval, 100 to 999 a tenth, and anything less, negative
// values included, is refused. So 2500 becomes 1000 and 999 becomes 100.
TEST_F(RunningOutputsTest, PeriodIsTenthsOrSecondsAndBelowATenthNothing)
{
    openWith({});
    const struct
    {
        qint64 period;
        boost::optional<uint> interval;
    } periods[] = {{250, 100u}, {2500, 1000u}, {1000, 1000u}, {999, 100u}, {100, 100u}, {99, boost::none},
                   {50, boost::none}, {-5, boost::none}};
    for (const auto& row : periods) {
        SCOPED_TRACE(row.period);
        Command command;
        command.period = row.period;
        EXPECT_EQ(start(1, command), bool(row.interval));
        RecordingScheduler::Allocation armed;
        // The rows share one entry, so this also shows that a refused period leaves nothing armed:
        // the row with 99 follows one that armed entry 1, and only the stop clears it.
        const bool isArmed = scheduler.armedIn(1, &armed);
        EXPECT_EQ(isArmed, bool(row.interval));
        if (row.interval && isArmed) {
            EXPECT_EQ(armed.intervalMs, *row.interval);
        }
        EXPECT_EQ(scheduler.calls().front(), "stop 1");
        // Clears the recorded calls so that the first call of the next row is its own; armed
        // entries and allocations stay.
        scheduler.forget();
    }
}

// Only numbers 1 and 2 name an output, and a bib must be present and not reserved. The record is
// set directly here because the start helper cannot leave the number empty.
TEST_F(RunningOutputsTest, ReservedBibsAndOtherNumbersAreNotStarted)
{
    openWith({{7, 1, Start, T}});
    const struct
    {
        const char* name;
        boost::optional<uint> bib;
        boost::optional<int> id;
    } refusals[] = {{"reserved bib", 60000u, 1}, {"no bib", boost::none, 1}, {"number 3", 7u, 3},
                    {"number 0", 7u, 0}, {"no number", 7u, boost::none}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Output before;
        before.bib = refusal.bib;
        before.id = refusal.id;
        before.period = 250;
        before.logicalChannel = Start;
        before.run = 1u;
        // A state that a start from an empty record does not give, so any write by the refused
        // start would show.
        before.state = 5;
        serial.setRunningOutput(1, before);
        EXPECT_FALSE(serial.startRunningTimeOutput(1));
        EXPECT_EQ(serial.runningOutput(1).state, 5) << "nothing changed";
        EXPECT_EQ(serial.runningOutput(1).startTime, boost::none);
    }
    // Refusal comes before the scheduler is touched, so not even a stop is recorded. A period
    // below a tenth differs: it stops the entry first.
    EXPECT_TRUE(scheduler.calls().empty());
    EXPECT_FALSE(serial.startRunningTimeOutput(0));
    EXPECT_FALSE(serial.startRunningTimeOutput(3));
    EXPECT_TRUE(recordsSent().empty());
}

// The athlete's start was annulled: a zero time, frozen, is sent once.
TEST_F(RunningOutputsTest, AnnulledStartSendsOneFrozenZero)
{
    openWith({{7, 1, Start, T, EventFlags::ANN_FLAG}});
    ASSERT_TRUE(start(1, Command()));
    EXPECT_EQ(serial.runningOutput(1).state, 1);

    // Delivering the queue formats the waiting output: state 1 sends its zero and becomes 6, in
    // which the passes below send nothing more.
    std::vector<RunningRecord> records = recordsSent();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].letter, 'A');
    EXPECT_EQ(records[0].bib, "00007");
    EXPECT_EQ(records[0].status, 'd');
    EXPECT_EQ(records[0].time, "0000000000");
    EXPECT_EQ(serial.runningOutput(1).state, 6);
    for (int pass = 0; pass < 3; ++pass)
        scheduler.pass(1);
    EXPECT_TRUE(recordsSent().empty());
}

// Each output's event formats its own record; the running time counts from
// the start, less the first time.
TEST_F(RunningOutputsTest, EachOutputsPassSendsItsOwnRunningTime)
{
    openWith({{7, 1, Start, T}, {8, 1, Start, T + 30 * Second}});
    Command first;
    first.offset = 5 * Second;
    ASSERT_TRUE(start(1, first));
    Command second = withBib(8);
    second.letter = 'B';
    ASSERT_TRUE(start(2, second));
    // Takes away the record each start sends, so that the two passes below account for all that
    // follows.
    ASSERT_EQ(recordsSent().size(), 2u);

    UI::Clock::setFixedTicks(T + 3723 * Second + 2500);
    // Output 2 runs first, so the order of the records shows which pass produced which.
    scheduler.pass(2);
    scheduler.pass(1);
    const std::vector<RunningRecord> records = recordsSent();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].letter, 'B');
    EXPECT_EQ(records[0].bib, "00008");
    EXPECT_EQ(records[0].status, 'D');
    // 3723 seconds less the later start of 30 are 3693, or 1:01:33, and 2500 ticks add 0.05
    // seconds. Output 1 takes off its first time of 5 seconds instead and reads 1:01:58.05.
    EXPECT_EQ(records[0].time, "0101330500");
    EXPECT_EQ(records[0].day, '0');
    EXPECT_EQ(records[0].run, "001");
    EXPECT_EQ(records[0].extra, "000");
    EXPECT_EQ(records[1].letter, 'A');
    EXPECT_EQ(records[1].time, "0101580500");
    EXPECT_EQ(serial.runningOutput(1).state, 2);
}

// Without a computed ranking, or without a race, the number field is
// dashes; with one it shows the output's number.
TEST_F(RunningOutputsTest, NumberFieldNeedsAComputedRanking)
{
    openWith({{7, 1, Start, T}, {7, 1, Stop, T + 60 * Second}});
    if (!race->rankingModel())
        race->setRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data()));
    // Set explicitly, so the result does not depend on what opening the race left in the ranking
    // model.
    race->rankingModel()->setRankingUpdated(false);
    ASSERT_TRUE(start(1, withFinish(Command())));
    std::vector<RunningRecord> records = recordsSent();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].status, 'd');
    EXPECT_EQ(records[0].time, "0001000000");
    EXPECT_EQ(records[0].number, "---");
    EXPECT_EQ(serial.runningOutput(1).state, 5);

    race->rankingModel()->setRankingUpdated(true);
    // The final time goes out once, leaving state 5. Putting the state back to 4 makes the next
    // pass send it again, now with a number to show.
    serial.editRunningOutput(1, [](Output& output) {
        output.state = 4;
        output.shownNumber = 12u;
        return true;
    });
    scheduler.pass(1);
    records = recordsSent();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].number, "012");

    // The output keeps its start and finish times without the race, so the record still goes out
    // and only its number field changes.
    serial.setRunningRace(nullptr);
    serial.editRunningOutput(1, [](Output& output) {
        output.state = 4;
        return true;
    });
    scheduler.pass(1);
    records = recordsSent();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].number, "---");
}

// The formatter's advance: what each state sends and the state it leaves.
TEST_F(RunningOutputsTest, FormatterAdvancesTheState)
{
    openWith({});
    const struct
    {
        // Status D marks a time that moves, d a frozen one. Rows without a time expect no record,
        // and their status is not looked at.
        const char* name;
        int state;
        bool running;
        boost::optional<uint> bib;
        boost::optional<qint64> startTime;
        boost::optional<qint64> finishTime;
        int stateAfter;
        char status;
        const char* time;
    } rows[] = {
        {"waiting sends zero", 1, true, 7u, boost::none, boost::none, 6, 'd', "0000000000"},
        {"first running record", 3, true, 7u, T, boost::none, 2, 'D', "0001300000"},
        {"running", 2, true, 7u, T, boost::none, 2, 'D', "0001300000"},
        {"held", 2, false, 7u, T, boost::none, 2, 0, nullptr},
        {"no bib shows the time of day", 2, true, 0u, T, boost::none, 2, 'D', "1001300000"},
        {"finished", 4, false, 7u, T, T + 61 * Second, 5, 'd', "0001010000"},
        {"finished without its start", 4, false, 7u, boost::none, T, 4, 0, nullptr},
        {"final time sent", 5, false, 7u, T, T + Second, 5, 0, nullptr},
        {"zero sent", 6, true, 7u, boost::none, boost::none, 6, 0, nullptr},
        {"at rest", 0, true, 7u, T, boost::none, 0, 0, nullptr},
    };
    // Each row replaces the whole output, so nothing carries over from the state the previous row
    // left.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Output output;
        output.state = row.state;
        output.running = row.running;
        output.bib = row.bib;
        output.run = 1u;
        output.startTime = row.startTime;
        output.finishTime = row.finishTime;
        output.letter = 'C';
        output.target = {1, SerialEnum::SER_PCA};
        serial.setRunningOutput(2, output);
        // Called directly, with no pass and no armed event: what is sent depends on the output
        // alone. The finished row gives 61 seconds, 0001010000, and moves from 4 to 5.
        serial.formatRunningRecord(2);
        EXPECT_EQ(serial.runningOutput(2).state, row.stateAfter);
        const std::vector<RunningRecord> records = recordsSent();
        ASSERT_EQ(records.size(), row.time ? 1u : 0u);
        if (row.time) {
            EXPECT_EQ(records[0].status, row.status);
            EXPECT_EQ(records[0].time, row.time);
        }
    }
}

// The timing equipment's form: tenths only at a tenth's pace, nothing
// without a period.
TEST_F(RunningOutputsTest, TimingEquipmentFormShowsTenthsAtATenthsPace)
{
    openWith({});
    serial.setOutputProtocol(SerialEnum::ALGE_8001_PROTOCOL);
    const struct
    {
        boost::optional<qint64> period;
        const char* expected;
    } rows[] = {{100, "007.     0:01:01.0    \r"}, {1000, "007.     0:01:01      \r"}, {boost::none, nullptr}};
    for (const auto& row : rows) {
        Output output;
        output.state = 4;
        output.bib = 7u;
        output.startTime = T;
        output.finishTime = T + 61 * Second;
        output.period = row.period;
        output.target = {1, SerialEnum::SER_PCA};
        serial.setRunningOutput(2, output);
        serial.formatRunningRecord(2);
        QCoreApplication::sendPostedEvents(&serial);
        // Taken raw, since recordsSent would reject these blocks for not having the 33-byte frame.
        const QVector<QByteArray> blocks = sent.take();
        ASSERT_EQ(blocks.size(), row.expected ? 1 : 0);
        if (row.expected) {
            EXPECT_EQ(blocks.first(), QByteArray(row.expected));
        }
    }
}

// Only line A reaches the clients; an output without its letter writes
// nothing.
TEST_F(RunningOutputsTest, RecordsGoToTheTargetLineOnly)
{
    openWith({});
    const struct
    {
        int line;
        boost::optional<char> letter;
        size_t records;
    } rows[] = {{SerialEnum::SER_PCA, 'A', 1}, {SerialEnum::SER_ALL, 'A', 1}, {SerialEnum::SER_PCB, 'A', 0},
                {SerialEnum::SER_NONE, 'A', 0}, {SerialEnum::SER_PCA, boost::none, 0}};
    // State 1 is set anew in each row, because sending the zero once would otherwise silence the
    // rows after it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        Output output;
        output.state = 1;
        output.bib = 7u;
        output.letter = row.letter;
        output.target = {1, row.line};
        serial.setRunningOutput(1, output);
        serial.formatRunningRecord(1);
        EXPECT_EQ(recordsSent().size(), row.records);
    }
}

// --- Events bringing the outputs in step ---

enum class Key { StartKey, FinishKey, Neither };

struct UpdateCase
{
    const char* name;
    // Numbered as in the formatter table: 0 at rest, 1 and 6 waiting before and after the zero, 3
    // and 2 running before and after the first record, 4 and 5 finished before and after the final
    // time.
    int state;
    bool running;
    bool hasStart;
    bool hasFinish;
    boost::optional<qint64> offset;
    // Whether the scheduler already holds an event for the output, which decides if an unchanged
    // start has to arm one.
    bool armed;
    // In this table S is skipped, A not arrived, P not started and a annulled; 0, K and C bring a
    // time.
    char kind;
    Key key;
    qint64 ticks;
    // Afterwards.
    int stateAfter;
    boost::optional<qint64> startAfter;
    boost::optional<qint64> finishAfter;
    bool runningAfter;
    // Whether a record is asked for through the queued signal; the formatting itself is not part
    // of these cases.
    bool sent;
    // Whether a new event is allocated. Keeping the old one keeps the phase of the passes.
    bool rescheduled;
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr qint64 OldStart = T;
constexpr qint64 OldFinish = T + 50 * Second;
constexpr qint64 NewTime = T + 70 * Second;
const boost::optional<qint64> None;

// StartAfterItsFinishFinishes shows how the parts combine: state 6 with a finish already known
// receives NewTime as start, so it becomes 4, stops running, asks for its record and is armed
// again. The two SameStart rows differ only in running and armed, and only the unarmed one
// allocates.
const UpdateCase UpdateCases[] = {
    {"SkippedChangesNothing", 2, true, true, false, 0, true, 'S', Key::StartKey, NewTime, 2, OldStart, None, true, false,
     false},
    {"NotArrivedOfTheStartKeyRests", 2, true, true, false, 0, true, 'A', Key::StartKey, NewTime, 0, OldStart, None, false,
     false, false},
    {"NotStartedOfTheFinishKeyRests", 5, false, true, true, 0, true, 'P', Key::FinishKey, NewTime, 0, OldStart,
     OldFinish, false, false, false},
    {"NotArrivedOfAnotherAthlete", 2, true, true, false, 0, true, 'A', Key::Neither, NewTime, 2, OldStart, None, true,
     false, false},
    {"AnnulledStartWhileWaiting", 6, false, false, false, 0, true, 'a', Key::StartKey, NewTime, 6, None, None, true,
     false, false},
    {"AnnulledStartWhileRunning", 2, true, true, false, 0, true, 'a', Key::StartKey, NewTime, 1, None, None, true, true,
     false},
    {"AnnulledStartAfterTheFinish", 5, false, true, true, 0, true, 'a', Key::StartKey, NewTime, 1, None, OldFinish, true,
     true, false},
    {"AnnulledFinishRunsAgain", 5, false, true, true, 0, true, 'a', Key::FinishKey, NewTime, 3, OldStart, None, true,
     true, false},
    {"AnnulledFinishWhileWaiting", 1, false, false, true, 0, true, 'a', Key::FinishKey, NewTime, 1, None, None, true,
     false, false},
    {"AnnulledFinishWhileRunning", 3, false, true, false, 0, true, 'a', Key::FinishKey, NewTime, 3, OldStart, None, true,
     false, false},
    {"AnnulmentOfAnotherAthleteLetsItRun", 2, false, true, false, 0, true, 'a', Key::Neither, NewTime, 2, OldStart,
     None, true, false, false},
    {"StartWhileWaitingRuns", 1, false, false, false, 0, true, '0', Key::StartKey, NewTime, 3, NewTime, None, true, true,
     true},
    {"StartWithAFirstTimeIsNotSentAtOnce", 6, false, false, false, qint64(500), true, '0', Key::StartKey, NewTime, 3,
     NewTime, None, true, false, true},
    {"StartAfterItsFinishFinishes", 6, false, false, true, 0, true, 'K', Key::StartKey, NewTime, 4, NewTime, OldFinish,
     false, true, true},
    {"SameStartWhileArmedKeepsThePhase", 2, false, true, false, 0, true, '0', Key::StartKey, OldStart, 2, OldStart, None,
     true, false, false},
    {"SameStartWhileNotArmedArms", 2, true, true, false, 0, false, '0', Key::StartKey, OldStart, 2, OldStart, None, true,
     false, true},
    {"NewStartWhileRunningRearms", 3, true, true, false, 0, true, 'C', Key::StartKey, NewTime, 3, NewTime, None, true,
     false, true},
    {"NewStartAfterTheFinishSendsAgain", 5, false, true, true, 0, true, '0', Key::StartKey, NewTime, 4, NewTime,
     OldFinish, false, true, false},
    {"FinishWhileRunning", 2, true, true, false, 0, true, '0', Key::FinishKey, NewTime, 4, OldStart, NewTime, false,
     true, false},
    {"FinishWhileWaitingIsKept", 1, false, false, false, 0, true, '0', Key::FinishKey, NewTime, 1, None, NewTime, true,
     false, false},
    {"FinishOfAnotherRunIsNoFinish", 2, false, true, false, 0, true, '0', Key::Neither, NewTime, 2, OldStart, None,
     true, false, false},
    {"OutputAtRestIsLeftAlone", 0, false, true, false, 0, true, '0', Key::StartKey, NewTime, 0, OldStart, None, false,
     false, false},
};

class UpdateTest : public RunningOutputsTest, public ::testing::WithParamInterface<UpdateCase>
{
};

// Output 2 follows bib 7 from the start (channel 0, run 1) to the finish
// (stop, run 1); output 1 is at rest.
TEST_P(UpdateTest, EventBringsTheOutputInStep)
{
    const UpdateCase& c = GetParam();
    openWith({});
    // The output is written directly, without a start command, so no allocation exists before the
    // event and the count below belongs to the event alone.
    Output before;
    before.id = 2;
    before.period = 100;
    before.letter = 'A';
    before.target = {1, SerialEnum::SER_PCA};
    before.bib = 7u;
    before.logicalChannel = Start;
    before.run = 1u;
    before.finishBib = 7u;
    before.finishLogicalChannel = Stop;
    before.finishRun = 1u;
    before.offset = c.offset;
    before.state = c.state;
    before.running = c.running;
    if (c.hasStart)
        before.startTime = OldStart;
    if (c.hasFinish)
        before.finishTime = OldFinish;
    serial.setRunningOutput(2, before);
    if (c.armed) {
        // Only marks the entry as taken. No allocation stands behind slot 99, so this test reads
        // the allocation list and does not look up what is armed in entry 2.
        UI::CyclicScheduler::installed()->setEventId(2, 99u);
        // Drops the recorded "set 2 99", so that the first call seen afterwards comes from the
        // event.
        scheduler.forget();
    }
    QSignalSpy due(&serial, &UI::Serial::serialOutDynamicAsync);

    // Neither is a stop in run 2: the bib stays 7, and the run alone keeps it from matching the
    // start or the finish.
    const uint channel = c.key == Key::StartKey ? Start : Stop;
    const uint run = c.key == Key::Neither ? 2 : 1;
    // The first argument asks for the record through the signal rather than formatting it here,
    // which is what the spy counts.
    serial.updateDynamicOutput(1, 7, channel, run, c.kind, c.ticks);

    const Output after = serial.runningOutput(2);
    EXPECT_EQ(after.state, c.stateAfter);
    EXPECT_EQ(after.startTime, c.startAfter);
    EXPECT_EQ(after.finishTime, c.finishAfter);
    EXPECT_EQ(after.running, c.runningAfter);
    EXPECT_EQ(due.count(), c.sent ? 1 : 0);
    if (c.sent) {
        EXPECT_EQ(due.at(0).at(0).toInt(), 2);
    }
    const size_t allocations = scheduler.allocations().size();
    EXPECT_EQ(allocations, c.rescheduled ? 1u : 0u);
    if (c.rescheduled && allocations == 1) {
        const RecordingScheduler::Allocation armed = scheduler.allocations().front();
        EXPECT_EQ(armed.mode, 1u);
        // The first time moves the armed start: with a new start and an offset of 500, the event
        // is armed at NewTime + 500.
        EXPECT_EQ(armed.start, *c.startAfter + c.offset.value_or(0));
        EXPECT_EQ(scheduler.calls().front(), "stop 2");
    }
    // Output 1 was never filled, so an event for output 2 must not wake it.
    EXPECT_EQ(serial.runningOutput(1).state, 0);
}

INSTANTIATE_TEST_SUITE_P(Events, UpdateTest, ::testing::ValuesIn(UpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& testCase) { return std::string(testCase.param.name); });

// An event handled on the caller's thread formats at once: the finish's
// final time goes out before the call returns.
TEST_F(RunningOutputsTest, DirectUpdateSendsTheFinalTimeAtOnce)
{
    openWith({{7, 1, Start, T}});
    Command command = withFinish(Command());
    ASSERT_TRUE(start(1, command));
    // Clears the record of the start, so the one checked below can only be the finish.
    recordsSent();

    serial.updateDynamicOutput(0, 7, Stop, 1, '0', T + 75 * Second);
    std::vector<RunningRecord> records;
    // Taken without delivering posted events. recordsSent would deliver them first and so hide a
    // final time that had only been queued.
    for (const QByteArray& bytes : sent.take())
        records.push_back(parsed(bytes));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].status, 'd');
    // The finish at T + 75 seconds less the start at T gives 1:15.
    EXPECT_EQ(records[0].time, "0001150000");
    EXPECT_EQ(serial.runningOutput(1).state, 5);
    scheduler.pass(1);
    EXPECT_TRUE(recordsSent().empty()) << "the final time is sent once";
}

// Timing threads bring both outputs in step, formatting on their own
// threads, while the cyclic task sends them from another: the sanitizers
// see no race and every record leaves whole.
TEST_F(RunningOutputsTest, EventsAndTheCyclicTaskShareTheOutputs)
{
    openWith({});
    Command first;
    first.finishBib = 7u;
    first.finishRun = 1u;
    first.finishLogicalChannel = Stop;
    // No event is stored, so both outputs begin waiting and get their starts and finishes from the
    // timing threads.
    ASSERT_TRUE(start(1, first));
    Command second = withBib(8);
    second.letter = 'B';
    second.finishBib = 8u;
    second.finishRun = 1u;
    second.finishLogicalChannel = Stop;
    ASSERT_TRUE(start(2, second));

    std::atomic<bool> done{false};
    std::thread cyclicTask([&] {
        // Passes run without pause until the timing threads are joined, so formatting overlaps
        // with the updates throughout.
        while (!done.load()) {
            scheduler.pass(1);
            scheduler.pass(2);
        }
    });
    const char kinds[] = {'0', 'K', 'a', '0', 'C', 'S'};
    const int iterations = 200;
    std::vector<std::thread> timing;
    for (int worker = 0; worker < 3; ++worker) {
        // The worker number is captured by value because the loop changes it while the threads
        // run.
        timing.emplace_back([&, worker] {
            for (int i = 0; i < iterations; ++i) {
                const uint bib = (i + worker) % 2 ? 7 : 8;
                const uint channel = (i / 2 + worker) % 2 ? Start : Stop;
                // The array has no closing zero, so its size is the count of kinds, 6. Worker 0
                // begins with a stop of bib 8 and kind 0, then a stop of bib 7 and kind K, then a
                // start of bib 8 and kind a.
                const char kind = kinds[size_t(i + worker) % sizeof(kinds)];
                // Every fifth event goes through the queue and the others format on the timing
                // thread, so both ways are mixed.
                serial.updateDynamicOutput(i % 5 == 0, bib, channel, 1, kind, T + i * Second);
            }
        });
    }
    // Timing threads first, then the flag, then the cyclic thread. All are joined before any
    // ASSERT, since leaving the function with a joinable std::thread ends the program.
    for (std::thread& thread : timing)
        thread.join();
    done.store(true);
    cyclicTask.join();
    // Delivers what the timing threads queued; all threads have ended, so no block can arrive
    // after the take.
    QCoreApplication::sendPostedEvents(&serial);

    const QVector<QByteArray> blocks = sent.take();
    // More than the one zero each output may send while waiting, so the updates really led to
    // records.
    EXPECT_GT(blocks.size(), 2);
    for (const QByteArray& bytes : blocks) {
        ASSERT_TRUE(isWholeRecord(bytes)) << bytes.toStdString();
        const RunningRecord record = parsed(bytes);
        EXPECT_TRUE(record.letter == 'A' || record.letter == 'B');
        EXPECT_TRUE(record.status == 'D' || record.status == 'd');
    }
}

} // namespace
} // namespace Kx::Qiv3::TestRunningOutputs
