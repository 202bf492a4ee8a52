// The training workers' event loop on a real race file: impulses put into
// the raw-event buffers, matched to the display rows, stored, shown and sent
// out, and the rows' time-outs.
#include "trainingeventfixture.h"

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::TrainingWorker;
// Has the value 262144 in the expected flags: a stop taken from radio is 4 + 262144 = 262148, and
// a skipped one has 32768 more, 294916.
constexpr qint64 Radio = EventFlags::RADIO_FLAG;

// A reference window of 1 s around 10 s of running time on the channel.
void windowAroundTenSeconds(UI::RunningRace& race, int channel)
{
    // The times compared with the window are running times, not clock times. After a start at 1 s
    // an impulse at 5 s has run 4 s and falls outside the 9 s to 11 s allowed.
    race.setReferenceData(channel, {10 * TicksPerSecond, 1, 1});
}

// Athlete 1 starts at 1 s and is declared not finished at 40 s (the
// maximum run time is 30 s); then a radio stop timed at seconds comes.
std::function<void(TrainingEventTest&, DrivenLight&)> timedOutThenRadioStop(double seconds, uint bib)
{
    // The values are captured by copy because the returned function runs later, when the
    // parameters are gone. The not-finished is stored at the limit, 1 + 30 = 31 s, so a radio stop
    // at 25 s is earlier than it and one at 45 s later.
    return [seconds, bib](TrainingEventTest& t, DrivenLight& w) {
        w.setMaxRunTime(30 * TicksPerSecond);
        t.start(w, 1);
        t.clockAt(40);
        w.idle();
        t.stop(w, seconds, bib, Radio);
    };
}

// The steps run on a fresh worker whose row 0 waits with bib 1, and all outputs are compared from
// the beginning. An empty text here means that nothing was stored or sent.
struct LightEventCase
{
    const char* name;
    std::function<void(TrainingEventTest&, DrivenLight&)> steps;
    // Events of the race file ("channel/flag/bib/run"), the rows
    // ("row:bib/run/status"), board commands, serial records, printed lines
    // ("E" kind bib: 0 time of day, 1 annulled, 3 not finished, 6 skipped).
    std::string stored;
    std::string rows;
    std::string boards;
    // Written as "channel:letter", with S before the colon for the stop channel and S after it for
    // a skipped impulse: "S:S" is a skipped arrival.
    std::string serial;
    std::string printed;
};

void PrintTo(const LightEventCase& c, std::ostream* os)
{
    *os << c.name;
}

using T = TrainingEventTest;
using L = DrivenLight;

// A skipped impulse is still stored, with 32768 added to the flag of its kind: 32769 for a start,
// 32770 for a lap, 32772 for an arrival. None is dropped, apart from the input the start light
// takes for itself.
const LightEventCase LightEventCases[] = {
    {"a start with row 0 free", [](T& t, L& w) { t.start(w, 1); }, "0/1/1/1", "0:1/1/136", "0:513:N 0:512:0",
     "0:0", "E0 1"},
    {"a start with row 0 occupied pushes the rows",
     [](T& t, L& w) {
         // The second start comes before the first has timed out. Athlete 1 is pushed to row 1
         // still in its start display (136), and row 0 is prepared for bib 2, which takes the
         // impulse.
         t.start(w, 1);
         t.start(w, 2);
     },
     "0/1/1/1 | 0/1/2/1", "0:2/1/136 1:1/1/136", "0:513:N 0:512:0", "0:0 0:0", "E0 1 E0 2"},
    {"a seventh start with six athletes on course is skipped",
     [](T& t, L& w) {
         // Six starts fill rows 0 to 5. The seventh finds no row to push into, so it is stored as
         // skipped and the rows stay as the sixth start left them.
         for (int second = 1; second <= 7; ++second)
             t.start(w, second);
     },
     "0/1/1/1 | 0/1/2/1 | 0/1/3/1 | 0/1/4/1 | 0/1/5/1 | 0/1/6/1 | 0/32769/k/1",
     "0:6/1/136 1:5/1/136 2:4/1/136 3:3/1/136 4:2/1/136 5:1/1/136", "0:513:N 0:512:0",
     "0:0 0:0 0:0 0:0 0:0 0:0 0:S", "E0 1 E0 2 E0 3 E0 4 E0 5 E0 6 E6 1"},
    {"a start gate's input taken by the start light is not stored",
     [](T& t, L& w) {
         t.light().setSetTimeFalseStart(100);
         t.impulse(w, TrainingWorker::StartBuffer, 1, 0xFFF7);
     },
     "", "0:1/1/1", "", "", ""},
    {"a start carrying another bib takes it with its next run",
     [](T& t, L& w) {
         // A start of bib 7 in run 1, one minute before the base, makes run 2 its next one. The
         // impulse's bib then overrides the bib 1 waiting in row 0.
         ASSERT_TRUE(t.race().eventsModel()->store(boost::none, 7, 1, Qiv3Enum::QSTART, 1, t.ticksAt(-60),
                                                    EventFlags::START_BIT_FLAG));
         t.start(w, 1, 7);
     },
     "0/1/7/1 | 0/1/7/2", "0:7/2/136", "0:513:N 0:512:0", "0:0", "E0 7"},
    {"a start carrying a bib without a next run keeps row 0's athlete",
     [](T& t, L& w) {
         // With run 999 used there is no next run for bib 7. The impulse is not lost: it is booked
         // on the athlete already waiting in row 0.
         ASSERT_TRUE(t.race().eventsModel()->store(boost::none, 7, Qiv3Enum::QMAX_RUN_NUMBER, Qiv3Enum::QSTART, 1,
                                                    t.ticksAt(-60), EventFlags::START_BIT_FLAG));
         t.start(w, 1, 7);
     },
     "0/1/7/999 | 0/1/1/1", "0:1/1/136", "0:513:N 0:512:0", "0:0", "E0 1"},
    {"laps go to the earliest matching row, then the next, then are skipped",
     [](T& t, L& w) {
         // The lap at 4 s goes to athlete 1, who started first, and the one at 5 s to athlete 2.
         // At 6 s both rows still show a lap (status 16), so the third finds no row and is stored
         // as skipped.
         t.start(w, 1);
         t.start(w, 2);
         t.lap(w, 4);
         t.lap(w, 5);
         t.lap(w, 6);
     },
     "0/1/1/1 | 0/1/2/1 | 1/2/1/1 | 1/2/2/1 | 1/32770/k/1", "0:2/1/16 1:1/1/16",
     "0:513:N 0:512:0 0:513:N 0:128:1 0:513:N 0:512:0", "0:0 0:0 1:0 1:0 1:S",
     "E0 1 E0 2 E0 1 LAP E0 2 LAP E6 1"},
    {"a lap outside the reference window is skipped",
     [](T& t, L& w) {
         windowAroundTenSeconds(t.race(), 1);
         t.start(w, 1);
         t.lap(w, 5);
     },
     "0/1/1/1 | 1/32770/k/1", "0:1/1/136", "0:513:N 0:512:0", "0:0 1:S", "E0 1 E6 1"},
    {"an arrival without bib goes to the athlete who started earliest",
     [](T& t, L& w) {
         t.start(w, 1);
         t.start(w, 2);
         t.stop(w, 5);
     },
     "0/1/1/1 | 0/1/2/1 | 65535/4/1/1", "0:2/1/136 1:1/1/96", "0:513:N 0:512:0 0:513:N 0:128:S 0:513:N 0:512:0",
     "0:0 0:0 S:0", "E0 1 E0 2 E0 1"},
    {"an arrival on row 0 while the last row is free pushes the rows first",
     [](T& t, L& w) {
         // Athlete 1 is still in row 0 when the arrival comes. The rows are pushed first, so the
         // arrival is shown in row 1 and row 0 is ready with bib 2 for the next start.
         t.start(w, 1);
         t.stop(w, 5);
     },
     "0/1/1/1 | 65535/4/1/1", "0:2/1/1 1:1/1/96", "0:513:N 0:512:0 0:513:N 0:128:S 0:513:N 0:37:0", "0:0 S:0",
     "E0 1 E0 1"},
    {"an arrival outside every window is skipped",
     [](T& t, L& w) {
         // The running time is 4 s, outside the window, so the stop is stored as skipped and
         // athlete 1 stays on course. The rows have been pushed all the same, which leaves the
         // start display in row 1.
         windowAroundTenSeconds(t.race(), Qiv3Enum::QSTOP);
         t.start(w, 1);
         t.stop(w, 5);
     },
     "0/1/1/1 | 65535/32772/k/1", "0:2/1/1 1:1/1/136", "0:513:N 0:512:0", "0:0 S:S", "E0 1 E6 1"},
    {"a radio stop replaces the automatic not-finished inside its window",
     timedOutThenRadioStop(25, 0),
     "0/1/1/1 | 65535/2340/1/1 | 65535/262148/1/1", "0:2/1/1", "0:513:N 0:512:0 0:513:N 0:37:0", "0:0 S:A S:a S:0",
     "E0 1 E3 1 E1 1 E0 1"},
    {"a radio stop of another bib leaves the not-finished alone",
     timedOutThenRadioStop(25, 5),
     "0/1/1/1 | 65535/2308/1/1 | 65535/294916/k/1", "0:2/1/1", "0:513:N 0:512:0 0:513:N 0:37:0", "0:0 S:A S:S",
     "E0 1 E3 1 E6 1"},
    {"a late radio stop outside the window is kept as a skipped stop",
     [](T& t, L& w) {
         // The window is set before the shared steps run. A stop at 25 s means 24 s of running
         // time, outside 9 s to 11 s, so the automatic not-finished stays (2308, without the 32 of
         // an annulment).
         windowAroundTenSeconds(t.race(), Qiv3Enum::QSTOP);
         timedOutThenRadioStop(25, 0)(t, w);
     },
     "0/1/1/1 | 65535/2308/1/1 | 65535/294916/k/1", "0:2/1/1", "0:513:N 0:512:0 0:513:N 0:37:0", "0:0 S:A S:S",
     "E0 1 E3 1 E6 1"},
    {"a later radio stop is handled as an arrival",
     timedOutThenRadioStop(45, 0),
     "0/1/1/1 | 65535/2308/1/1 | 65535/294916/k/1", "0:2/1/1", "0:513:N 0:512:0 0:513:N 0:37:0", "0:0 S:A S:S",
     "E0 1 E3 1 E6 1"},
    // An athlete whose bib was taken from its row runs below the arriving
    // one: the arrival without bib moves below it.
    {"an arrival without bib moves below the rows still running",
     [](T& t, L& w) {
         t.start(w, 1);
         t.start(w, 2);
         UI::DisplayRow unnamed;
         unnamed.status = UI::TrainingRowBits::Running;
         w.setRow(2, unnamed);
         t.stop(w, 5);
     },
     "0/1/1/1 | 0/1/2/1 | 65535/4/1/1", "0:2/1/136 1:-/-/8 2:1/1/96",
     "0:513:N 0:512:0 0:513:N 0:128:S 0:513:N 0:512:0", "0:0 0:0 S:0", "E0 1 E0 2 E0 1"},
    // An impulse no rule can place is kept as a skipped passage of its kind.
    {"a lap of a row whose start has no time is skipped in a window",
     [](T& t, L& w) {
         windowAroundTenSeconds(t.race(), 1);
         t.start(w, 1);
         // Without a time on the start no running time can be computed, so a window cannot be
         // checked and the lap is skipped. The next case has no window and takes the same lap.
         t.untimeStart(w, 0);
         t.lap(w, 3);
     },
     "0/1/1/1 | 1/32770/k/1", "0:1/1/136", "0:513:N 0:512:0", "0:0 1:S", "E0 1 E6 1"},
    {"a lap of a row whose start has no time is taken without a window",
     [](T& t, L& w) {
         t.start(w, 1);
         t.untimeStart(w, 0);
         t.lap(w, 3);
     },
     "0/1/1/1 | 1/2/1/1", "0:1/1/16", "0:513:N 0:512:0 0:513:N 0:128:1 0:513:N 0:512:0", "0:0 1:0", "E0 1 E0 1 LAP"},
    {"an arrival of a row whose start has no time is skipped in a window",
     [](T& t, L& w) {
         windowAroundTenSeconds(t.race(), Qiv3Enum::QSTOP);
         t.start(w, 1);
         t.start(w, 2);
         // Row 1 holds athlete 1 after the second start. Its start loses its time, and athlete 2,
         // with 1 s of running time, is outside the window, so neither row can take the arrival.
         t.untimeStart(w, 1);
         t.stop(w, 3);
     },
     "0/1/1/1 | 0/1/2/1 | 65535/32772/k/1", "0:2/1/136 1:1/1/136", "0:513:N 0:512:0", "0:0 0:0 S:S",
     "E0 1 E0 2 E6 1"},
    {"a start while row 0 has no athlete is skipped",
     [](T& t, L& w) {
         // An empty row 0 has no bib to book the start on, and the impulse brings none. The
         // following case shows that a bib in the impulse is enough.
         w.setRow(0, UI::DisplayRow());
         t.start(w, 1);
     },
     "0/32769/k/1", "", "", "0:S", "E6 1"},
    {"a start with a bib while row 0 has none gives row 0 the bib",
     [](T& t, L& w) {
         w.setRow(0, UI::DisplayRow());
         t.start(w, 1, 7);
     },
     "0/1/7/1", "0:7/1/136", "0:513:N 0:512:0", "0:0", "E0 7"},
};

class LightEventTest : public TrainingEventTest, public ::testing::WithParamInterface<LightEventCase>
{
};

// The steps drive the worker through its own loop, and the result is then read from each place it
// should have reached. A row that looks right while the race file or the serial line is wrong
// still fails.
TEST_P(LightEventTest, ImpulsesAreMatchedToTheRowsStoredAndSentOut)
{
    const LightEventCase& c = GetParam();
    DrivenLight& light = startLight();
    c.steps(*this, light);
    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(boards(), c.boards);
    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(printed(), c.printed);
    // Every impulse went to the race file or to the start light, and left
    // its buffer.
    for (int buffer : {TrainingWorker::StartBuffer, TrainingWorker::StopBuffer, TrainingWorker::LapBuffer})
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(buffer), 0);
}

INSTANTIATE_TEST_SUITE_P(Light, LightEventTest, ::testing::ValuesIn(LightEventCases));

// --- Time-outs ---

struct TimeoutCase
{
    const char* name;
    std::function<void(TrainingEventTest&, DrivenLight&)> steps;
    // Each entry: the clock (seconds after the base) of an idle turn, and
    // the rows after it ("row:bib/run/status").
    std::vector<std::pair<double, std::string>> turns;
    // Read once, after the last turn, so it also shows what the time-outs themselves stored, such
    // as the automatic not-finished.
    std::string stored;
};

void PrintTo(const TimeoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Athletes 1 and 2 started at 1 s and 2 s; athlete 1 arrives at 5 s.
void twoStartsFirstArrives(TrainingEventTest& t, DrivenLight& w)
{
    // The starts leave bib 2 in row 0 and bib 1 in row 1. The stop names bib 1, so the arrival is
    // in the lower row with the running athlete above it.
    t.start(w, 1);
    t.start(w, 2);
    t.stop(w, 5, 1);
}

// The turns lie on both sides of each limit. A start is shown for 6 s (1 s to 7 s), a lap for 3 s
// (8 s to 11 s) and an arrival for 30 s (5 s to 35 s). The maximum run time counts once it is
// reached: 30.9 s leaves the athlete on course, exactly 31 s ends the run.
const TimeoutCase TimeoutCases[] = {
    {"a start is shown, then cleared: the rows are pushed and row 0 prepared",
     [](T& t, L& w) { t.start(w, 1); },
     {{6.9, "0:1/1/136"}, {7.1, "0:2/1/1 1:1/1/8"}},
     "0/1/1/1"},
    {"a lap is shown, then the row runs again",
     [](T& t, L& w) {
         t.start(w, 1);
         // Lets the start display run out first, so that the lap meets an athlete already in row 1
         // and the return to status 8 comes from the lap's own time-out.
         t.clockAt(7.1);
         w.idle();
         t.lap(w, 8);
     },
     {{10.9, "0:2/1/1 1:1/1/16"}, {11.1, "0:2/1/1 1:1/1/8"}},
     "0/1/1/1 | 1/2/1/1"},
    {"an arrival goes once the next row is cleared",
     twoStartsFirstArrives,
     {{34.9, "0:3/1/1 1:2/1/8 2:1/1/96"}, {35.1, "0:3/1/1 1:2/1/8"}},
     "0/1/1/1 | 0/1/2/1 | 65535/4/1/1"},
    {"an arrival stays while the row below still runs",
     [](T& t, L& w) {
         t.start(w, 1);
         t.start(w, 2);
         // The arrival names bib 2, the athlete in the upper row. Rows are given free from the
         // bottom, so it has to wait while athlete 1 below it is on course, even after its 30 s.
         t.stop(w, 5, 2);
     },
     {{35.1, "0:3/1/1 1:2/1/96 2:1/1/136"}},
     "0/1/1/1 | 0/1/2/1 | 65535/4/2/1"},
    {"an athlete still on course at the maximum run time is not finished",
     [](T& t, L& w) {
         w.setMaxRunTime(30 * TicksPerSecond);
         t.start(w, 1);
     },
     {{30.9, "0:2/1/1 1:1/1/8"}, {31, "0:2/1/1"}},
     "0/1/1/1 | 65535/2308/1/1"},
    {"while an operator entry is open the rows stay",
     [](T& t, L& w) {
         w.setMaxRunTime(30 * TicksPerSecond);
         // A value other than 0 marks an open entry. At 100 s the run limit and the display times
         // are long over, and still no row is moved and no not-finished stored, so the operator's
         // row does not change under the entry.
         t.training->setCurrentUiStatusValue(1);
         twoStartsFirstArrives(t, w);
     },
     {{100, "0:2/1/136 1:1/1/96"}},
     "0/1/1/1 | 0/1/2/1 | 65535/4/1/1"},
};

class LightTimeoutTest : public TrainingEventTest, public ::testing::WithParamInterface<TimeoutCase>
{
};

TEST_P(LightTimeoutTest, RowsMoveOnWithTheClock)
{
    const TimeoutCase& c = GetParam();
    DrivenLight& light = startLight();
    c.steps(*this, light);
    // The turns build on one another: each starts from the rows the one before left, so their
    // clock values must rise.
    for (const auto& [seconds, rows] : c.turns) {
        clockAt(seconds);
        light.idle();
        EXPECT_EQ(rowsText(), rows) << "at " << seconds << " s";
    }
    EXPECT_EQ(storedEvents(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Light, LightTimeoutTest, ::testing::ValuesIn(TimeoutCases));

// --- The race file refusing a store ---

const QString RefuseEvents =
    QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); END");
// Ends the refusal by removing the trigger. The table itself is untouched, so the waiting impulse
// can go in on the next attempt.
const QString AcceptEvents = QStringLiteral("DROP TRIGGER refuseEvents");

// Each case covers another path to a store: with and without pushing rows, as a skipped passage,
// and in place of an earlier stop. The expectations are what an accepted impulse would have given
// at once.
struct RefusedCase
{
    const char* name;
    std::function<void(T&, L&)> before;
    // The impulse the race file refuses.
    std::function<void(T&, L&)> refused;
    // Events and rows once the race file takes it on the next turn.
    std::string stored;
    std::string rows;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Paths that change more than one thing matter most here. An arrival in row 0 pushes the rows
// before it is shown, and a radio stop annuls the not-finished (2308 + 32 = 2340) before taking
// its place; while the store is refused, none of that may remain.
const RefusedCase RefusedCases[] = {
    {"a start", [](T&, L&) {}, [](T& t, L& w) { t.start(w, 1); }, "0/1/1/1", "0:1/1/136"},
    {"a start that pushes the rows", [](T& t, L& w) { t.start(w, 1); }, [](T& t, L& w) { t.start(w, 2); },
     "0/1/1/1 | 0/1/2/1", "0:2/1/136 1:1/1/136"},
    {"a lap", [](T& t, L& w) { t.start(w, 1); }, [](T& t, L& w) { t.lap(w, 4); }, "0/1/1/1 | 1/2/1/1",
     "0:1/1/16"},
    {"an arrival that pushes the rows", [](T& t, L& w) { t.start(w, 1); }, [](T& t, L& w) { t.stop(w, 5); },
     "0/1/1/1 | 65535/4/1/1", "0:2/1/1 1:1/1/96"},
    {"an arrival outside the window kept as skipped",
     [](T& t, L& w) {
         windowAroundTenSeconds(t.race(), Qiv3Enum::QSTOP);
         t.start(w, 1);
     },
     [](T& t, L& w) { t.stop(w, 5); }, "0/1/1/1 | 65535/32772/k/1", "0:2/1/1 1:1/1/136"},
    {"a lap kept as skipped",
     [](T& t, L& w) {
         windowAroundTenSeconds(t.race(), 1);
         t.start(w, 1);
     },
     [](T& t, L& w) { t.lap(w, 5); }, "0/1/1/1 | 1/32770/k/1", "0:1/1/136"},
    {"a radio stop in place of the automatic not-finished",
     [](T& t, L& w) {
         w.setMaxRunTime(30 * TicksPerSecond);
         t.start(w, 1);
         t.clockAt(40);
         w.idle();
     },
     [](T& t, L& w) { t.stop(w, 25, 0, Radio); }, "0/1/1/1 | 65535/2340/1/1 | 65535/262148/1/1", "0:2/1/1"},
};

class RefusedStoreTest : public TrainingEventTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// While the race file refuses it, the impulse waits in its buffer as it
// arrived, unconfirmed, and the rows stay; once taken, it is stored once.
TEST_P(RefusedStoreTest, TheImpulseWaitsAndIsStoredOnce)
{
    const RefusedCase& c = GetParam();
    DrivenLight& light = startLight();
    c.before(*this, light);
    // Taken after the preparation and before the refusal, these texts are the state that the
    // refused attempt has to leave intact.
    const std::string storedBefore = storedEvents();
    const std::string rowsBefore = rowsText();
    // A confirmation would tell the sender that its impulse is stored. It must not go out while
    // the race file refuses the event.
    QSignalSpy confirmed(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent);
    exec(RefuseEvents);
    c.refused(*this, light);
    EXPECT_EQ(storedEvents(), storedBefore);
    EXPECT_EQ(rowsText(), rowsBefore);
    EXPECT_EQ(confirmed.count(), 0);
    // Exactly one: the impulse is neither lost nor put back twice.
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
    exec(AcceptEvents);
    // No new impulse is added here. The command makes the worker look at its buffers again, and
    // the idle turn after it would store a second copy if the impulse had stayed behind.
    light.turn(TrainingWorker::NewEventCommand);
    light.idle();
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(storedEvents(), c.stored);
    EXPECT_EQ(rowsText(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Light, RefusedStoreTest, ::testing::ValuesIn(RefusedCases));

// The not-finished at the maximum run time: while refused, the athlete
// stays on course; the next time-out stores it and frees the row.
TEST_F(TrainingEventTest, ARefusedNotFinishedKeepsTheAthleteOnCourse)
{
    DrivenLight& light = startLight();
    light.setMaxRunTime(30 * TicksPerSecond);
    start(light, 1);
    // This turn moves the athlete out of the start display into row 1, so the later turns at 31 s
    // and 32 s deal with nothing but the run limit.
    clockAt(10);
    light.idle();
    exec(RefuseEvents);
    clockAt(31);
    light.idle();
    // At 31 s the limit is reached but the store fails. The row must stay, or the athlete would
    // vanish from the course without any stop in the race file.
    EXPECT_EQ(rowsText(), "0:2/1/1 1:1/1/8");
    EXPECT_EQ(storedEvents(), "0/1/1/1");
    exec(AcceptEvents);
    clockAt(32);
    light.idle();
    EXPECT_EQ(rowsText(), "0:2/1/1");
    EXPECT_EQ(storedEvents(), "0/1/1/1 | 65535/2308/1/1");
}

// A vintage arrival is classified again from the impulse as it arrived,
// not from the bib and channel its refused store gave it.
TEST_F(TrainingEventTest, ARefusedVintageArrivalIsClassifiedAgain)
{
    // Two segments, tube 0 to 1 and tube 1 to 2. Channels are twice the tube number, so 0 is the
    // start, 2 the lap between the segments and 4 the arrival at tube 2.
    DrivenVintage& vintage = startVintage({{0, 1}, {1, 2}});
    race().setReferenceData(2, {10 * TicksPerSecond, 1, 1});
    impulse(vintage, TrainingWorker::StartBuffer, 1, 0);
    // Nine seconds after the start, the lower edge of the window of 9 s to 11 s, which still
    // counts as inside.
    impulse(vintage, TrainingWorker::StartBuffer, 10, 2);
    exec(RefuseEvents);
    impulse(vintage, TrainingWorker::StartBuffer, 20, 4);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/1/-/1/1");
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(TrainingWorker::StartBuffer), 1);
    exec(AcceptEvents);
    // The arrival is judged a second time. Had the refused attempt left its stop channel in the
    // impulse, the tube could no longer be read from it and the event would not come out as 65535
    // with tube 2.
    vintage.turn(TrainingWorker::NewEventCommand);
    vintage.idle();
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(TrainingWorker::StartBuffer), 0);
    EXPECT_EQ(stored(), "0/1/-/-/1/1 | 1/2/1/-/1/1 | 65535/4/2/-/1/1");
    EXPECT_EQ(rowsText(), "0:2/1/1 1:1/1/96");
}

// --- Vintage cars: the kind of a passage from the tube sequence ---

struct VintageCase
{
    const char* name;
    // Tube impulses: seconds after the base and logical channel (tube × 2,
    // odd for a manual passage).
    std::vector<std::pair<double, qlonglong>> impulses;
    // "channel/flag/Aux/TicksAux/bib/run" of the stored events, the rows (a
    // car on course 6 s after its start moves to row 1; row 0, cleared,
    // waits for the next car).
    std::string stored;
    // Shows where the time-outs have taken the car as well: with the last impulse at 5 s it is
    // still in row 0, with one at 10 s or later it is in row 1.
    std::string rows;
};

void PrintTo(const VintageCase& c, std::ostream* os)
{
    *os << c.name;
}

// The channel gives the tube: 2 is tube 1, 4 is tube 2, and 3 is a manual passage at tube 1,
// stored on channel 1 with flag 8. A passage that fits no expected tube, or fits it outside the
// window, keeps its raw channel and is stored as a skipped start (32769). With the start at 1 s, a
// lap at 5 s has run 4 s and is refused, while one at 10.5 s has run 9.5 s and is taken.
const VintageCase VintageCases[] = {
    {"a start at the first segment's tube", {{1, 0}}, "0/1/-/-/1/1", "0:1/1/136"},
    {"a lap and an arrival per segment", {{1, 0}, {10, 2}, {20, 4}},
     "0/1/-/-/1/1 | 1/2/1/-/1/1 | 65535/4/2/-/1/1", "0:2/1/1 1:1/1/96"},
    {"an odd channel is row 0's car's manual passage", {{1, 0}, {5, 3}}, "0/1/-/-/1/1 | 1/8/-/-/1/1",
     "0:1/1/136"},
    {"an unmatched tube is a skipped start", {{1, 6}}, "6/32769/-/-/1/1", "0:1/1/1"},
    {"a tube the car passed already is a skipped start", {{1, 0}, {10, 2}, {12, 2}},
     "0/1/-/-/1/1 | 1/2/1/-/1/1 | 2/32769/-/-/1/1", "0:2/1/1 1:1/1/16"},
    {"a lap outside the reference window is a skipped start", {{1, 0}, {5, 2}},
     "0/1/-/-/1/1 | 2/32769/-/-/1/1", "0:1/1/136"},
    {"a lap inside the reference window", {{1, 0}, {10.5, 2}}, "0/1/-/-/1/1 | 1/2/1/-/1/1", "0:2/1/1 1:1/1/16"},
};

class VintageClassificationTest : public TrainingEventTest, public ::testing::WithParamInterface<VintageCase>
{
};

TEST_P(VintageClassificationTest, PassagesTakeTheirKindFromTheTubes)
{
    const VintageCase& c = GetParam();
    DrivenVintage& vintage = startVintage({{0, 1}, {1, 2}});
    // The window of the first segment's end tube: 9 s to 11 s.
    race().setReferenceData(2, {10 * TicksPerSecond, 1, 1});
    // Every passage goes into the start buffer, so the buffer gives no hint of the kind; the
    // worker has to find it from the channel and the car's earlier tubes.
    for (const auto& [seconds, channel] : c.impulses)
        impulse(vintage, TrainingWorker::StartBuffer, seconds, channel);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(TrainingWorker::StartBuffer), 0);
}

INSTANTIATE_TEST_SUITE_P(Vintage, VintageClassificationTest, ::testing::ValuesIn(VintageCases));

// --- What a row shows of its passage, and what goes out ---

struct DisplayCase
{
    const char* name;
    std::function<void(TrainingEventTest&, DrivenLight&)> steps;
    // The row looked at, its last time (with "~": a time it showed), lap,
    // speed and rank texts ("?": none shown; "*": not looked at).
    int row;
    std::string time;
    std::string lap;
    std::string speed;
    std::string rank;
    // Unlike in the event cases, an empty text for the boards, the serial records or the printed
    // lines means that they are not compared.
    std::string boards;
    std::string serial;
    std::string printed;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives a lap at 3 s and a stop at 5 s of running time, so the final lap is the 2 s between them.
// The arrival moves the row from 0 to 1.
void startLapStop(TrainingEventTest& t, DrivenLight& w)
{
    t.start(w, 1);
    t.lap(w, 4);
    t.stop(w, 6);
}

const DisplayCase DisplayCases[] = {
    {"a lap", [](T& t, L& w) {
         t.start(w, 1);
         t.lap(w, 4.5);
     },
     0, "       3.50", "LAP 1        3.50 ", "", "?", "0:513:N 0:512:0 0:513:N 0:128:1 0:513:N 0:512:0", "0:0 1:0",
     "E0 1 E0 1 LAP"},
    {"a final lap", startLapStop, 1, "       5.00", "LAP F        2.00 ", "", "*", "", "", ""},
    {"the three speeds",
     [](T& t, L& w) {
         t.race().setIsMultibase(false);
         // 100 m a lap, 10 m of radio base, in centimetres.
         t.race().setAverageSpeedLength(Qiv3Enum::QLAP_GENERIC, 10000);
         // The lap length is 10000 cm, run in 10 s, and the radio base 1000 cm, crossed in the one
         // second passed with the impulse. Both are 10 m/s, so all three speeds must read 36.0
         // km/h.
         t.race().setRadioSpeedLength(1, 1000);
         t.start(w, 1);
         t.impulse(w, TrainingWorker::LapBuffer, 11, 1, 0, 0, qint64(TicksPerSecond));
     },
     1, "      10.00", "LAP 1       10.00 ", "SR 36.0kmh SA 36.0kmh SL 36.0kmh ", "?", "", "", ""},
    {"a not-finished passage",
     [](T& t, L& w) {
         // A limit of 3 s after the start at 1 s is reached at exactly 4 s. The same turn can free
         // the row and write further texts to it, so the case looks for a time shown at some
         // point, not for the last one.
         w.setMaxRunTime(3 * TicksPerSecond);
         t.start(w, 1);
         t.clockAt(4);
         w.idle();
     },
     0, "~DNF", "", "", "?", "0:513:N 0:512:0 0:513:N 0:37:0", "0:0 S:A", "E0 1 E3 1"},
    {"the run time in run display",
     [](T& t, L& w) {
         // Bib 2 has a finished run of 20 s, so the start naming it opens run 2. Run display shows
         // that run alone, 6 - 1 = 5 s; the next case shows 20 + 5 = 25 s from the same impulses.
         t.storeFinishedRun(2, 1, 20);
         t.start(w, 1, 2);
         t.stop(w, 6);
     },
     1, "       5.00", "", "", "", "", "", ""},
    {"the total time in total display",
     [](T& t, L& w) {
         t.race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
         t.storeFinishedRun(2, 1, 20);
         t.start(w, 1, 2);
         t.stop(w, 6);
     },
     1, "      25.00", "", "", "", "", "", ""},
    {"the stop rank",
     [](T& t, L& w) {
         t.start(w, 1);
         t.start(w, 2);
         // The ranking has to be ready before the first stop. Athlete 2 then arrives with 3 s and
         // athlete 1 with 7 s, which makes athlete 1 second; the first arrival has pushed that
         // athlete down to row 2.
         t.waitForRanking();
         t.stop(w, 5, 2);
         t.stop(w, 8, 1);
     },
     2, "       7.00", "", "", "2", "", "", ""},
};

class LightDisplayTest : public TrainingEventTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(LightDisplayTest, ARowShowsItsPassage)
{
    const DisplayCase& c = GetParam();
    DrivenLight& light = startLight();
    c.steps(*this, light);
    // Reading the first character needs a text that is not empty, so every case must give a time.
    if (c.time.front() == '~') {
        EXPECT_TRUE(texts->contains(QStringLiteral("time %1 %2").arg(c.row).arg(QString::fromStdString(c.time.substr(1)))))
            << texts->join(QLatin1String(" | ")).toStdString();
    } else {
        EXPECT_EQ(lastText("time", c.row), c.time);
    }
    EXPECT_EQ(lastText("lap", c.row), c.lap);
    EXPECT_EQ(lastText("speed", c.row), c.speed);
    if (c.rank != "*") {
        EXPECT_EQ(lastText("rank", c.row), c.rank);
    }
    if (!c.boards.empty()) {
        EXPECT_EQ(boards(), c.boards);
    }
    if (!c.serial.empty()) {
        EXPECT_EQ(serialRecords(), c.serial);
    }
    if (!c.printed.empty()) {
        EXPECT_EQ(printed(), c.printed);
    }
}

INSTANTIATE_TEST_SUITE_P(Light, LightDisplayTest, ::testing::ValuesIn(DisplayCases));

// --- The result block at an arrival ---

struct ResultBlockCase
{
    const char* name;
    bool printsAllNetTimesAtStop;
    // The athlete and time lines of the paper, blanks simplified.
    std::vector<std::string> lines;
};

void PrintTo(const ResultBlockCase& c, std::ostream* os)
{
    *os << c.name;
}

// With the option on, the lap is held back until the arrival and the athlete line is printed once.
// With it off, the lap is printed when it comes, and the arrival repeats the athlete line. The
// times follow from the impulses at 1 s, 3 s and 6 s: 2 s, 3 s and 5 s in total.
const ResultBlockCase ResultBlockCases[] = {
    {"every net time at the arrival", true, {"N 1 Run N.1", "LAP 1 2.00", "LAP F 3.00", "STOP T 5.00"}},
    {"each time as it comes", false,
     {"N 1 Run N.1", "LAP 1 2.00", "N 1 Run N.1", "LAP F 3.00", "STOP T 5.00"}},
};

class ResultBlockTest : public TrainingEventTest, public ::testing::WithParamInterface<ResultBlockCase>
{
};

TEST_P(ResultBlockTest, TheArrivalPrintsTheResultBlockAsTheOptionSays)
{
    const ResultBlockCase& c = GetParam();
    DrivenLight& light = startLight();
    training->setIsPrintAllNetTimesAtStop(c.printsAllNetTimesAtStop);
    start(light, 1);
    lap(light, 3);
    stop(light, 6);
    std::vector<std::string> lines;
    for (const QString& line : paper.lines()) {
        // Runs of blanks are reduced to one, so the comparison does not depend on the column
        // widths of the label. Lines that do not begin like an athlete, lap or total line are
        // passed over.
        const QString simple = line.simplified();
        if (simple.startsWith(QLatin1String("N ")) || simple.startsWith(QLatin1String("LAP"))
            || simple.startsWith(QLatin1String("STOP T")))
            lines.push_back(simple.toStdString());
    }
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Light, ResultBlockTest, ::testing::ValuesIn(ResultBlockCases));

// --- Row 0 re-armed for its athlete's next run ---

struct RearmCase
{
    const char* name;
    uint displayMode;
    // The state the finished row is in before it is shown again. It decides whether the row writes
    // a time; in each case the row ends up cleared.
    int status;
    // The run and time texts shown ("?": no time shown).
    std::string run;
    std::string time;
};

void PrintTo(const RearmCase& c, std::ostream* os)
{
    *os << c.name;
}

// The finished run took 20 s. Total display carries it over as the base of run 2, while run
// display begins at 0.00. In the last case the base is still set in the row, although no time is
// shown.
const RearmCase RearmCases[] = {
    {"total display shows the base time", Qiv3Enum::SHOW_TOTAL, UI::TrainingRowBits::ToClear, "2", "      20.00"},
    {"run display has no base time", Qiv3Enum::SHOW_MANCHE, UI::TrainingRowBits::ToClear, "2", "       0.00"},
    {"a row cleared without time shows none", Qiv3Enum::SHOW_TOTAL, UI::TrainingRowBits::ToClearNoTime, "2", "?"},
};

class RearmTest : public TrainingEventTest, public ::testing::WithParamInterface<RearmCase>
{
};

TEST_P(RearmTest, AFinishedTopRowWaitsForTheNextRun)
{
    const RearmCase& c = GetParam();
    DrivenLight& light = startLight();
    race().setDisplayMode(Qiv3Enum::DisplayMode(c.displayMode));
    // Gives athlete 1 a finished run 1 in the race file. The next run is taken from there, so row
    // 0 must come back with run 2.
    storeFinishedRun(1, 1, 20);
    UI::DisplayRow finished = light.row(0);
    finished.status = c.status;
    light.setRow(0, finished);
    QSignalSpy runs(&light, &TrainingWorker::runChanged);
    // Drops the texts sent while the row was prepared; what lastText finds afterwards, or does not
    // find, comes from showRow.
    texts->clear();

    light.showRow(0);

    // Stops the test here if no run was sent, since taking the last entry of an empty list is
    // undefined.
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_EQ(runs.last().at(1).toString().toStdString(), c.run);
    EXPECT_EQ(lastText("time", 0), c.time);
    EXPECT_EQ(light.row(0).status, UI::TrainingRowBits::Cleared);
    EXPECT_EQ(light.row(0).run.value_or(0), 2U);
    EXPECT_EQ(bool(light.row(0).baseTime), c.displayMode == Qiv3Enum::SHOW_TOTAL);
}

INSTANTIATE_TEST_SUITE_P(Light, RearmTest, ::testing::ValuesIn(RearmCases));

} // namespace
} // namespace Kx::Qiv3::Test
