// The running time a board shows, in races of each program held in a real
// race file on a clock the test holds: from the page's start, from the
// programs' own timing, the running-time record of the serial lines, and
// the two tracks of the dual-lane programs on a text board read off its
// socket and on the serial lines.
#include "clockedboardfixture.h"
#include "testsupport.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/utils.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "serial/serial.h"

#include <QMutexLocker>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace Kx::Qiv3::Test::runningtime {

using UI::BoardFrames;
using UI::CyclicDisplayboard;
using UI::RunningDisplayboard;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// Ticks per second, so a tick is 20 microseconds and a hundredth is 500 ticks.
constexpr qint64 Second = 50000;
constexpr qint64 Tenth = Second / 10;
// The clock stands here; the athletes' starts lie before it.
constexpr qint64 Now = ClockedBoardTest::Now;
// The boards' default delay behind the true running time: 100 ms.
constexpr qint64 Delay = Tenth;
constexpr uint Address = 2;
// The page slot behind the serial running-time record. It has its own state, so a start written to
// Address does not reach it.
constexpr uint Serial = CyclicDisplayboard::SerialAddress;
constexpr uint Red = EventFlags::QPISTA_R;
constexpr uint Blue = EventFlags::QPISTA_B;

// Makes an event of bib 7 in run 1, a start unless another channel is given. The fresh id keeps
// two events of one race from being taken for the same.
EventPtr eventAt(qint64 ticks, qlonglong channel = Qiv3Enum::QSTART, boost::optional<qint64> aux = boost::none)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setBibNumber(7);
    event->setRun(1);
    event->setLogicalChannel(channel);
    event->setTicks(ticks);
    event->setTicksAux(aux);
    return event;
}

// The cases' set-up steps reach into the fixture.
class RunningTimeTest : public ClockedBoardTest
{
public:
    // The race was handed a bare pointer to the serial lines, so the race is closed first and the
    // lines are replaced after it. The new object also drops the records of the case before.
    void closeRace() override
    {
        ClockedBoardTest::closeRace();
        lines = std::make_unique<UI::Serial>();
    }

    // A race of the configuration with its serial lines and its boards;
    // withClient connects a text board to them.
    void open(const char* configuration, bool withClient = false)
    {
        // The order matters: the old race goes first, the new one becomes the open race and gets
        // its serial lines, and the board is built on it last. A test that reads text fields has
        // to ask for a client.
        closeRace();
        race = QSharedPointer<UI::RunningRace>(openRace(storeRace(QString::fromLatin1(configuration))).release());
        UI::CoreContext::setOpenRace(race);
        race->setOutputs(nullptr, lines.get());
        board = std::make_unique<RunningDisplayboard>(race.data());
        if (!withClient)
            return;
        client = std::make_unique<BoardClient>(board->serverPort());
        // A new client starts with an empty stream, so the reading position of the last one must
        // not be carried over.
        m_read = 0;
        ASSERT_TRUE(client->isConnected());
        // The client may see its connection before the board has accepted it; text drawn in
        // between could be lost to the test.
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, WaitMs));
    }

    // Hands out the board's own state for the slot, not a copy, so a set-up writes straight into
    // what the next running time is computed from. The board's mutex is held for the lookup.
    UI::BoardPageState& page(uint address)
    {
        QMutexLocker lock(&board->boardMutex());
        return board->boardPageState(address);
    }

    // Gives the program a worker on the first call and returns the same one afterwards, so several
    // set-up steps can add to it. The program owns the worker, and a newly opened race starts
    // without these settings.
    UI::SimpleStopwatchThread& stopwatchWorker()
    {
        auto& stopwatch = program<UI::PrgSimpleStopwatch>();
        if (!stopwatch.simpleStopwatchThread())
            stopwatch.setSimpleStopwatchThread(std::make_unique<UI::SimpleStopwatchThread>());
        return *stopwatch.simpleStopwatchThread();
    }

    // The same arrangement for show jumping: made on first use, owned by the program, shared by
    // the steps of a case.
    UI::ShowJumpingThread& showJumpingWorker()
    {
        auto& showJumping = program<UI::PrgShowJumping>();
        if (!showJumping.showJumpingThread())
            showJumping.setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
        return *showJumping.showJumpingThread();
    }

    // The text frames a board received since the last look, as "column:
    // text" with the text's blanks trimmed, for the line of the address.
    std::vector<std::string> textFields(uint address)
    {
        // A mark after the fields tells when they have all come.
        board->tab_printf(15 * 256, "mark");
        const QByteArray mark = markFrame();
        // Waits for at least a mark's length of new bytes. With fields in front of the mark that
        // is not yet the whole answer, so the next line goes on until the stream ends with it.
        const QByteArray stream = client->readAtLeast(m_read + mark.size(), WaitMs);
        pumpUntil([&] { return client->readAtLeast(0, 0).endsWith(mark); }, WaitMs);
        // Only the bytes after the last look count, so a second call in the same test does not
        // report the first call's fields again.
        const QByteArray fresh = client->received().mid(m_read);
        m_read = client->received().size();
        bool intact = false;
        std::vector<std::string> fields;
        for (const QByteArray& frame : splitFrames(fresh, &intact)) {
            if (frame == mark)
                continue;
            // The header carries the position, so the column is found by building the header of
            // each of the 36 columns and comparing. Frames for another line match none of them and
            // are left out.
            for (int column = 0; column < 36; ++column) {
                const int position = int(address * 256) + column;
                const QByteArray header = BoardFrames::textHeader(position, BoardFrames::TextKind);
                if (frame.startsWith(header)) {
                    // Cuts off the header and the two closing bytes, ETX and the check byte, which
                    // leaves the text.
                    const QByteArray text = frame.mid(header.size(), frame.size() - header.size() - 2);
                    fields.push_back(std::to_string(column) + ": " + text.trimmed().toStdString());
                }
            }
        }
        // Checked at the end so that a broken stream fails the test even when the fields happen to
        // match.
        EXPECT_TRUE(intact);
        return fields;
    }

    // Has to equal byte for byte what tab_printf sends for the same position and text; otherwise
    // textFields would wait in vain and report the mark as missing nowhere but in its result.
    static QByteArray markFrame()
    {
        QByteArray frame = BoardFrames::textHeader(15 * 256, BoardFrames::TextKind) + "mark";
        BoardFrames::closeFrame(frame);
        return frame;
    }

    // The records the serial lines were asked to send, as "letter text
    // time bib run", times in hundredths.
    std::vector<std::string> records() const
    {
        // One string a record keeps the tables readable: "R 0 500 bib 11 run 1" is first text R,
        // second text 0 and 5.00 s. An empty first text leaves a leading blank, a record without a
        // time shows "-", and a missing bib or run reads as 0. The list covers all sends since the
        // lines were made.
        std::vector<std::string> sent;
        for (const UI::Serial::RecordOutput& output : lines->sentRecords()) {
            const auto& record = output.record;
            // Dividing by 500 ticks drops what is below a hundredth.
            sent.push_back((output.firstText + QLatin1Char(' ') + output.secondText).toStdString() + " " +
                           (record.time ? std::to_string(*record.time / (Second / 100)) : std::string("-")) +
                           " bib " + std::to_string(record.bibNumber.value_or(0)) + " run " +
                           std::to_string(record.run.value_or(0)) + (output.group ? " group" : ""));
        }
        return sent;
    }

    std::unique_ptr<UI::Serial> lines = std::make_unique<UI::Serial>();

private:
    // How many bytes of the client's stream textFields has already looked at.
    int m_read = 0;
};

// --- getRunningTime ---

struct TimeCase
{
    // One call of getRunningTime: the race, its preparation, the arguments that vary and the
    // expected answers. Time, running state and letter are compared in every row; the optional
    // members are compared where a row gives them.
    const char* name;
    const char* configuration;
    std::function<void(RunningTimeTest&)> setUp;
    uint address;
    // Decides whether a place for the penalty ticks is passed or a null pointer. It is part of the
    // case because the show-jumping countdown answers a different time for each.
    bool wantsPenaltyTicks;
    qint64 time;
    bool running = true;
    // Checked when given.
    boost::optional<uint> precision = boost::none;
    boost::optional<qint64> penaltyTicks = boost::none;
    boost::optional<bool> onlySeconds = boost::none;
    // 0 means that no letter may be written.
    char letter = 0;
};

// Writes the page's start, base time and channel for bib 7 in run 1. The stopwatch cases pass a
// start of 0 and use it just to set the base or the channel, since their start comes from the
// worker.
void pageStart(RunningTimeTest& test, qint64 start, boost::optional<qint64> base = boost::none, uint channel = 0)
{
    UI::BoardPageState& state = test.page(Address);
    state.startTicks = start;
    state.baseTicks = base;
    state.channel = channel;
    state.bibNumber = 7;
    state.run = 1;
}

// A stopwatch started 20 s ago that has been paused 2 s.
void stopwatchStarted(RunningTimeTest& test, SSEnum::Configuration configuration)
{
    // The running time expected from this is 20 - 2 = 18 s, less the board's delay: 17.9 s.
    test.program<UI::PrgSimpleStopwatch>().setConfiguration(configuration);
    UI::SimpleStopwatchThread& worker = test.stopwatchWorker();
    worker.setStartEvent(eventAt(Now - 20 * Second));
    worker.setPauseTicks(2 * Second);
}

// A show-jumping round on course: started that long ago, in that state,
// with 4 faults so far.
void roundOnCourse(RunningTimeTest& test, qint64 elapsed, int state)
{
    UI::ShowJumpingThread& worker = test.showJumpingWorker();
    worker.setStartEvent(eventAt(Now - elapsed));
    worker.setState(state);
    // A fresh display replaces the worker's old one, so a case that needs more of its fields reads
    // it back after this call and adds them.
    UI::ShowJumpingThread::TimingDisplay display;
    display.currentPenalty = 4.0;
    worker.setTimingDisplay(display);
    // Sets the run of the text board's slot alone; the serial cases have to set the run of their
    // own slot themselves.
    test.page(Address).run = 1;
}

TEST_F(RunningTimeTest, TheBoardsTimeFollowsTheClockByProgram)
{
    // A fault shown as time counts one second, so the 4 faults of roundOnCourse become 4 s in
    // ticks.
    const qint64 FourFaults = 4 * Second;
    // Most running times are expected 100 ms behind the clock: a start 10.05 s ago gives 9.95 s,
    // and with 60 s of earlier runs a start 10 s ago gives 69.9 s. The exceptions are the times
    // that do not run, such as a stored time or the faults, and the current time shown when there
    // is no start.
    const std::vector<TimeCase> cases{
        {"start 10.05 s ago, 100 ms behind", "SI_AS",
         [](RunningTimeTest& t) { pageStart(t, Now - 10 * Second - 5 * Second / 100); }, Address, false,
         9 * Second + 95 * Second / 100},
        {"SHOW_TOTAL adds the previous runs", "SI_AS",
         [](RunningTimeTest& t) {
             t.race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
             pageStart(t, Now - 10 * Second, 60 * Second);
         },
         Address, false, 70 * Second - Delay},
        {"no start: the current time", "SI_AS", {}, Address, false, Now},
        {"PC-online counts whole seconds from the day's start", "PC_AS",
         [](RunningTimeTest& t) { pageStart(t, 0); }, Address, false, Now - Delay, true, 5u},
        {"stopwatch: from its start, less the pause", "SS_BA",
         [](RunningTimeTest& t) { stopwatchStarted(t, SSEnum::NORMAL_MODE_CRONO_BASE); }, Address, false,
         18 * Second - Delay},
        {"stopwatch: SHOW_TOTAL without CRONO_BASE_PARTITA adds nothing", "SS_BA",
         [](RunningTimeTest& t) {
             // The same base of 60 s is given here and in the next case; the stopwatch's
             // configuration alone decides whether it is added, 17.9 s here against 77.9 s there.
             t.race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
             stopwatchStarted(t, SSEnum::NORMAL_MODE_CRONO_BASE);
             pageStart(t, 0, 60 * Second);
         },
         Address, false, 18 * Second - Delay},
        {"stopwatch: SHOW_TOTAL in CRONO_BASE_PARTITA adds the base", "SS_BA",
         [](RunningTimeTest& t) {
             t.race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
             stopwatchStarted(t, SSEnum::CRONO_BASE_PARTITA);
             pageStart(t, 0, 60 * Second);
         },
         Address, false, 78 * Second - Delay},
        {"stopwatch: the serial lines hold the first arrival", "SS_BA",
         [](RunningTimeTest& t) {
             stopwatchStarted(t, SSEnum::NORMAL_MODE_CRONO_BASE);
             // The expected 3 s are the 5 s since this event less the 2 s of pause, without the
             // board's delay. The next case has the same event but not the option and expects 17.9
             // s.
             t.stopwatchWorker().setLastAcquiredEvent(eventAt(Now - 5 * Second, Qiv3Enum::QSTOP));
             t.board->setStopAfterFirstArrival(true);
         },
         Serial, false, 3 * Second},
        {"stopwatch: without stopAfterFirstArrival the serial lines keep running", "SS_BA",
         [](RunningTimeTest& t) {
             stopwatchStarted(t, SSEnum::NORMAL_MODE_CRONO_BASE);
             t.stopwatchWorker().setLastAcquiredEvent(eventAt(Now - 5 * Second, Qiv3Enum::QSTOP));
         },
         Serial, false, 18 * Second - Delay},
        {"stopwatch: the second channel shows the stop", "SS_BA",
         [](RunningTimeTest& t) {
             stopwatchStarted(t, SSEnum::NORMAL_MODE_CRONO_BASE);
             t.stopwatchWorker().setLastAcquiredEvent(eventAt(Now - 5 * Second, Qiv3Enum::QSTOP));
             // Channel 1 on the page brings the acquired event into play on a text board as well:
             // 5 - 2 = 3 s, this time with the delay taken off.
             pageStart(t, 0, boost::none, 1);
         },
         Address, false, 3 * Second - Delay},
        {"show jumping countdown below the delay, penalty ticks wanted", "SJ_SJ",
         [](RunningTimeTest& t) { roundOnCourse(t, Delay / 2, SJEnum::COUNTDOWN); }, Address, true,
         Delay / 2 - Delay, false, boost::none, FourFaults, boost::none, 'P'},
        {"show jumping countdown below the delay, no penalty ticks", "SJ_SJ",
         [](RunningTimeTest& t) { roundOnCourse(t, Delay / 2, SJEnum::COUNTDOWN_2); }, Address, false, Delay / 2,
         false},
        {"show jumping countdown past the delay, penalty ticks wanted", "SJ_SJ",
         [](RunningTimeTest& t) { roundOnCourse(t, 2 * Second, SJEnum::COUNTDOWN); }, Address, true, 0, false,
         boost::none, FourFaults, boost::none, 'P'},
        {"show jumping countdown past the delay, no penalty ticks", "SJ_SJ",
         [](RunningTimeTest& t) { roundOnCourse(t, 2 * Second, SJEnum::COUNTDOWN_2); }, Address, false, 0, false},
        {"show jumping on course with penalty ticks", "SJ_SJ",
         [](RunningTimeTest& t) { roundOnCourse(t, 30 * Second, SJEnum::IDLE_COUNTDOWN); }, Address, true,
         30 * Second - Delay, true, boost::none, FourFaults, false, 'P'},
        {"show jumping: the penalty timer shows the faults as seconds", "SJ_SJ",
         [](RunningTimeTest& t) {
             roundOnCourse(t, 30 * Second, SJEnum::IDLE_COUNTDOWN);
             // Timer 8 counting turns the time into the faults: 4 s instead of the 29.9 s of the
             // round, no longer running and marked as seconds only.
             t.runningTimers.insert(8);
         },
         Address, false, FourFaults, false, boost::none, boost::none, true, 'P'},
        {"show jumping before the barrage: the stored time", "SJ_SJ",
         [](RunningTimeTest& t) {
             roundOnCourse(t, 30 * Second, SJEnum::BARRAGE_PAUSE);
             UI::ShowJumpingThread::TimingDisplay display = t.showJumpingWorker().timingDisplay();
             // The stored 33 s are shown as they are, without the delay; the next case leaves the
             // field unset and falls back to the current time.
             display.storedTime = 33 * Second;
             t.showJumpingWorker().setTimingDisplay(display);
         },
         Address, false, 33 * Second, false, boost::none, boost::none, boost::none, 'P'},
        {"show jumping before the barrage without a stored time", "SJ_SJ",
         [](RunningTimeTest& t) { roundOnCourse(t, 30 * Second, SJEnum::BARRAGE_PAUSE); }, Address, true, Now},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.configuration);
        // The row without a start has an empty function, and calling one would throw.
        if (c.setUp)
            c.setUp(*this);
        // Start values no row expects, so a result that getRunningTime leaves unwritten shows up
        // as a mismatch.
        qint64 time = -1;
        qint64 penaltyTicks = -1;
        uint precision = 99;
        char letter = 0;
        bool running = false;
        bool onlySeconds = false;
        // The null pointers are answers this test does not ask for; the one for the penalty ticks
        // is chosen by the row.
        board->getRunningTime(c.address, &time, nullptr, c.wantsPenaltyTicks ? &penaltyTicks : nullptr, &precision,
                              &letter, &running, true, &onlySeconds, nullptr, nullptr);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(running, c.running);
        EXPECT_EQ(letter, c.letter);
        if (c.precision) {
            EXPECT_EQ(precision, *c.precision);
        }
        if (c.penaltyTicks) {
            EXPECT_EQ(penaltyTicks, *c.penaltyTicks);
        }
        if (c.onlySeconds) {
            EXPECT_EQ(onlySeconds, *c.onlySeconds);
        }
    }
}

// The time-to-beat worker's slot reads the same computation.
TEST_F(RunningTimeTest, TheSlotOfTheAthleteOnCourseAnswersItsRunningTime)
{
    open("SI_AS");
    qint64 ticks = -1;
    // An empty slot answers false and leaves the caller's value alone, unlike the text board's
    // slot, which falls back to the current time. The -1 below proves that nothing was written.
    EXPECT_FALSE(board->getRunningTime(RunningDisplayboard::RunningAthleteSlot, &ticks));
    EXPECT_EQ(ticks, -1);
    UI::BoardPageState& state = page(RunningDisplayboard::RunningAthleteSlot);
    state.bibNumber = 12;
    state.run = 2;
    state.startTicks = Now - 42 * Second;
    EXPECT_TRUE(board->getRunningTime(RunningDisplayboard::RunningAthleteSlot, &ticks));
    // 42 s since the start less the 100 ms of delay, so 41.9 s: the slot lags like the boards.
    EXPECT_EQ(ticks, 42 * Second - Delay);
    EXPECT_EQ(board->slotAthlete(RunningDisplayboard::RunningAthleteSlot).bibNumber, 12u);
    EXPECT_EQ(board->slotAthlete(RunningDisplayboard::RunningAthleteSlot).run, 2u);
}

// --- The serial running-time record ---

struct SerialCase
{
    // One send of the serial running-time record: how the race is prepared, the records that must
    // come out, and whether the boards still show a running time afterwards.
    const char* name;
    const char* configuration;
    std::function<void(RunningTimeTest&)> setUp;
    std::vector<std::string> records;
    // The race's board flag after the send. It is false where the set-up cleared it and also where
    // a countdown was reached, which switches it off during the send.
    bool boardRunningAfter = true;
};

// The common ground of the serial cases: output 3 assigned, the running time shown, bib 7 in run
// 2. The cases then undo or add single points, so this has to be called before their own changes.
// A start of 0 is passed where the time comes from a worker or from the day's start.
void serialOnCourse(RunningTimeTest& test, qint64 start, uint displayMode = Qiv3Enum::SHOW_MANCHE)
{
    test.lines->setOutputAssignment(3, 1);
    test.race->setRaceBoardFlag(true);
    test.race->setDisplayMode(Qiv3Enum::DisplayMode(displayMode));
    UI::BoardPageState& state = test.page(Serial);
    state.startTicks = start;
    state.bibNumber = 7;
    state.run = 2;
}

// A countdown of that length whose stopwatch has run 60 s.
void countdownAtSixty(RunningTimeTest& test, qint64 countdown)
{
    serialOnCourse(test, 0);
    test.program<UI::PrgSimpleStopwatch>().setConfiguration(SSEnum::COUNTDOWN);
    UI::SimpleStopwatchThread& worker = test.stopwatchWorker();
    // The extra delay cancels the one the board takes off, so the running time compared with the
    // countdown is exactly 60 s.
    worker.setStartEvent(eventAt(Now - 60 * Second - Delay));
    // Against the 60 s, a countdown of 90 s goes on as "A 0 6000", one of 60 s counts as reached
    // and gives "a 0 6000", one of 45 s is held at 4500, and a negative one is sent as 0.
    worker.setTimeOffset(countdown);
}

TEST_F(RunningTimeTest, TheSerialLinesGetTheRunningTimeRecord)
{
    // Placed so that the delayed running time is exactly 12 s, which the records show as 1200
    // hundredths.
    const qint64 start = Now - 12 * Second - Delay;
    // The first letter follows the race's display mode: A, B or C, and none for the gap. It turns
    // to lower case when a countdown is reached. The second text is 0 unless the program supplies
    // a letter of its own, such as P in show jumping.
    const std::vector<SerialCase> cases{
        {"no output assigned: nothing", "SI_AS",
         [&](RunningTimeTest& t) {
             serialOnCourse(t, start);
             // Has to come after serialOnCourse, which assigns the output.
             t.lines->setOutputAssignment(3, 0);
         },
         {}},
        {"SHOW_MANCHE: A", "SI_AS", [&](RunningTimeTest& t) { serialOnCourse(t, start); },
         {"A 0 1200 bib 7 run 2"}},
        {"SHOW_TOTAL: B", "SI_AS", [&](RunningTimeTest& t) { serialOnCourse(t, start, Qiv3Enum::SHOW_TOTAL); },
         {"B 0 1200 bib 7 run 2"}},
        {"SHOW_LAP: C", "SI_AS", [&](RunningTimeTest& t) { serialOnCourse(t, start, Qiv3Enum::SHOW_LAP); },
         {"C 0 1200 bib 7 run 2"}},
        {"SHOW_COUNTDOWN: A", "SI_AS",
         [&](RunningTimeTest& t) { serialOnCourse(t, start, Qiv3Enum::SHOW_COUNTDOWN); },
         {"A 0 1200 bib 7 run 2"}},
        {"SHOW_GAP: no letter", "SI_AS", [&](RunningTimeTest& t) { serialOnCourse(t, start, Qiv3Enum::SHOW_GAP); },
         {" 0 1200 bib 7 run 2"}},
        {"no running time on the boards: nothing", "SI_AS",
         [&](RunningTimeTest& t) {
             serialOnCourse(t, start);
             t.race->setRaceBoardFlag(false);
         },
         {}, false},
        {"PC-online sends without it", "PC_AS",
         [&](RunningTimeTest& t) {
             serialOnCourse(t, 0);
             t.race->setRaceBoardFlag(false);
         },
         {"A 0 " + std::to_string((Now - Delay) / 500) + " bib 7 run 2"}, false},
        {"a group start's group page marks the record", "GS_MA",
         [&](RunningTimeTest& t) {
             serialOnCourse(t, start);
             t.page(Serial).displayMode = Qiv3Enum::SHOW_GROUP;
         },
         {"A 0 1200 bib 7 run 2 group"}},
        {"stopwatch first arrival: T", "SS_BA",
         [&](RunningTimeTest& t) {
             serialOnCourse(t, 0);
             t.board->setStopAfterFirstArrival(true);
             t.stopwatchWorker().setStartEvent(eventAt(Now - 20 * Second));
             // The record shows the 8 s since this event, with no pause set and no delay taken
             // off, and carries T in place of the first letter.
             t.stopwatchWorker().setLastAcquiredEvent(eventAt(Now - 8 * Second, Qiv3Enum::QSTOP));
         },
         {"T 0 800 bib 7 run 2"}},
        {"countdown not reached", "SS_BA", [](RunningTimeTest& t) { countdownAtSixty(t, 90 * Second); },
         {"A 0 6000 bib 7 run 2"}},
        {"countdown reached: its value, lower case, the boards stop", "SS_BA",
         [](RunningTimeTest& t) { countdownAtSixty(t, 60 * Second); }, {"a 0 6000 bib 7 run 2"}, false},
        {"countdown passed in SHOW_TOTAL", "SS_BA",
         [](RunningTimeTest& t) {
             countdownAtSixty(t, 45 * Second);
             // Set after countdownAtSixty, which goes through serialOnCourse and would put
             // SHOW_MANCHE back. The total's letter B then appears in lower case.
             t.race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
         },
         {"b 0 4500 bib 7 run 2"}, false},
        {"negative countdown: 0", "SS_BA", [](RunningTimeTest& t) { countdownAtSixty(t, -Second); },
         {"a 0 0 bib 7 run 2"}, false},
        {"show jumping: P and its further time", "SJ_SJ",
         [&](RunningTimeTest& t) {
             serialOnCourse(t, 0);
             t.page(Serial).run = 1;
             roundOnCourse(t, 30 * Second, SJEnum::IDLE_COUNTDOWN);
             // serialOnCourse left run 2 in this slot and roundOnCourse writes the run of the
             // other one, so the round's run is set here.
             t.page(Serial).run = 1;
             // Read, changed and set back, so the 4 faults given by roundOnCourse stay in the
             // display.
             UI::ShowJumpingThread::TimingDisplay display = t.showJumpingWorker().timingDisplay();
             display.currentOptionalTime = 5 * Second;
             t.showJumpingWorker().setTimingDisplay(display);
         },
         {"A P 2990 bib 7 run 1"}},
    };
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.configuration);
        c.setUp(*this);
        // The record is sent by a direct call, not by a timer, so exactly one send stands behind
        // each list.
        board->sendSerialRunningTime(0);
        EXPECT_EQ(records(), c.records);
        // Read after the send, because reaching a countdown is meant to show in this flag.
        EXPECT_EQ(race->raceBoardFlag(), c.boardRunningAfter);
    }
}

TEST_F(RunningTimeTest, TheShowJumpingRecordCarriesThePenalties)
{
    open("SJ_SJ");
    serialOnCourse(*this, 0);
    roundOnCourse(*this, 30 * Second, SJEnum::IDLE_COUNTDOWN);
    page(Serial).run = 1;
    UI::ShowJumpingThread::TimingDisplay display = showJumpingWorker().timingDisplay();
    // Two phases with different penalties: the record of run 1 must carry the 8.0 of the first, so
    // the 3.0 would give away a wrong index.
    display.phasePenalties = {8.0, 3.0};
    display.currentOptionalTime = 5 * Second;
    showJumpingWorker().setTimingDisplay(display);
    board->sendSerialRunningTime(0);
    const QVector<UI::Serial::RecordOutput> sent = lines->sentRecords();
    // Fatal, because the lines below read the first record.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].record.penalty, 4.0);
    EXPECT_EQ(sent[0].record.runPenalty, 8.0);
    // The expected value comes from the program's own rule, asked for the delayed time of 29.9 s
    // in run 1; the test fixes which time and run are passed, not the rule.
    EXPECT_EQ(sent[0].record.timePenalty,
              program<UI::PrgShowJumping>().getPenaltyMaxTime(30 * Second - Delay, 1));
    EXPECT_EQ(sent[0].record.furtherTime, 5 * Second);
    EXPECT_EQ(sent[0].record.format, UI::SerialOutput::OutputRecord::DefaultFormat);
}

// --- The dual-lane running times ---

// The two tracks as the program publishes them; a start of none is no
// start, a result of none no result.
struct Tracks
{
    // Elapsed times are those the board should show: publishTracks adds the delay when it places
    // the start, so 30 s here reads as 30 s there.
    boost::optional<qint64> redElapsed;
    boost::optional<qint64> blueElapsed;
    // In the cases 1 stands for a running track, 2 for a finished one and 0 for an idle one.
    int redStatus = 1;
    int blueStatus = 1;
    boost::optional<qint64> redResult = boost::none;
    boost::optional<qint64> blueResult = boost::none;
    // A result of a lap, not the finish.
    bool lapResults = false;
};

// One state of the two tracks, looked at twice: as drawn on the text board and as sent on the
// serial lines.
struct DualCase
{
    const char* name;
    Tracks tracks;
    uint currentTrack;
    // 0 for no filter, otherwise the colour the board is limited to. A row with a filter is
    // compared on the text board alone.
    uint filter;
    // The counting timers of the fixture: in these rows 0 holds the red result and 10 the blue
    // one.
    std::set<uint> holdTimers;
    // Board type 0 fields ("column: text") and the serial records.
    std::vector<std::string> fields;
    std::vector<std::string> records;
};

// Turns the short description into the state the dual-lane program publishes, with bib 11 on red
// and 12 on blue. It also sets the race's flags and puts it in run 1, so a test that needs another
// run has to set it afterwards.
void publishTracks(RunningTimeTest& test, const Tracks& tracks, uint currentTrack, int mode = 0)
{
    auto& dual = test.program<UI::PrgBaseDual>();
    UI::PrgBaseDual::TrackBoardState state;
    state.mode = mode;
    state.bibNumbers = {11, 12, 0, 0};
    state.runs = {1, 1};
    // Without an elapsed time the start event stays null, which is how a track without a start is
    // told apart from one that started just now.
    if (tracks.redElapsed)
        state.startEvents[0] = eventAt(Now - Delay - *tracks.redElapsed);
    if (tracks.blueElapsed)
        state.startEvents[1] = eventAt(Now - Delay - *tracks.blueElapsed);
    state.statuses = {tracks.redStatus, tracks.blueStatus};
    // The channel tells a finish from a lap. The row with a lap expects no red gap although blue
    // has a result and status 2.
    const uint channel = tracks.lapResults ? 1U : uint(Qiv3Enum::QSTOP);
    if (tracks.redResult) {
        UI::Result result;
        result.logicalChannel = channel;
        result.netTime = *tracks.redResult;
        state.results[0] = result;
    }
    if (tracks.blueResult) {
        UI::Result result;
        result.logicalChannel = channel;
        result.netTime = *tracks.blueResult;
        state.results[1] = result;
    }
    dual.setTrackBoardState(state);
    dual.setCurrentTrack(currentTrack);
    // Puts red on the left, which is why the expected fields have red at column 0 and blue at
    // column 9; a single time in the middle stands at column 4.
    dual.setLeftTrackSideDisplayboard(Red);
    // A track without a start also loses its flag, so the board is not asked to show a running
    // time for it.
    test.race->setRaceBoardFlag(bool(tracks.redElapsed));
    test.race->setSecondTrackBoardFlag(bool(tracks.blueElapsed));
    test.race->setCurrentRun(1);
}

TEST_F(RunningTimeTest, TheDualTracksShowTheirRunningTimesAndGaps)
{
    const qint64 s30 = 30 * Second;
    const qint64 s28 = 28 * Second;
    // A gap is the running time less the other track's result: red's 30 s against 35 s gives
    // "-5.", against 25 s "+5.", and blue's 28 s against 31 s gives "-3.". The serial record
    // carries the gap without its sign, 500 or 300, and a T record with the running time follows
    // it.
    const std::vector<DualCase> cases{
        {"red running, blue finished later: the gap with '-'", {s30, s28, 1, 2, boost::none, 35 * Second}, Red, 0,
         {}, {"0: -5."}, {"R 0 500 bib 11 run 1", "T 0 3000 bib 11 run 1"}},
        {"red running, blue finished earlier: the gap with '+'", {s30, s28, 1, 2, boost::none, 25 * Second}, Red, 0,
         {}, {"0: +5."}, {"R 0 500 bib 11 run 1", "T 0 3000 bib 11 run 1"}},
        {"the blue filter hides the red gap", {s30, s28, 1, 2, boost::none, 25 * Second}, Red, Blue, {}, {}, {}},
        {"blue stopped on a lap: the blue side, which waits for its turn",
         {s30, s28, 1, 2, boost::none, 25 * Second, true}, Red, 0, {}, {}, {}},
        {"blue running, red finished: the blue gap at column 9", {s30, s28, 2, 1, 31 * Second}, Blue, 0, {},
         {"9: -3."}, {"B 0 300 bib 12 run 1", "T 0 2800 bib 12 run 1"}},
        {"both running on the red track: red in the middle, both on the lines", {s30, s28}, Red, 0, {}, {"4: 30."},
         {"R 0 3000 bib 11 run 1", "B 0 2800 bib 12 run 1"}},
        {"both running on the blue track: blue in the middle", {s30, s28}, Blue, 0, {}, {"4: 28."},
         {"R 0 3000 bib 11 run 1", "B 0 2800 bib 12 run 1"}},
        {"both running, blue filter: the blue time in the middle", {s30, s28}, Red, Blue, {}, {"4: 28."},
         {"R 0 3000 bib 11 run 1", "B 0 2800 bib 12 run 1"}},
        {"blue idle on the red track: only red on the lines", {s30, s28, 1, 0}, Red, 0, {}, {"4: 30."},
         {"R 0 3000 bib 11 run 1"}},
        {"the track that is not followed shows nothing", {s30, boost::none}, Blue, 0, {}, {}, {}},
        {"red result held: blue against it", {s30, s28, 1, 1, 26 * Second}, Red, 0, {0}, {"9: +2."},
         {"B 0 200 bib 12 run 1", "T 0 2800 bib 12 run 1"}},
        {"red held without a result: the blue time", {s30, s28}, Red, 0, {0}, {"9: 28."},
         {"B 0 2800 bib 12 run 1"}},
        {"blue result held: red against it", {s30, s28, 1, 1, boost::none, 31 * Second}, Blue, 0, {10},
         {"0: -1."}, {"R 0 100 bib 11 run 1", "T 0 3000 bib 11 run 1"}},
        {"red held, red filter: blue's hold instead", {s30, s28, 1, 1, boost::none, 31 * Second}, Red, Red, {0},
         {"4: 30."}, {"R 0 3000 bib 11 run 1", "B 0 2800 bib 12 run 1"}},
        {"both holds running: nothing", {s30, s28, 1, 1, 26 * Second, 31 * Second}, Red, 0, {0, 10}, {}, {}},
    };
    for (const DualCase& c : cases) {
        SCOPED_TRACE(c.name);
        open("PS_SN", true);
        // With tenths as the precision, the running form hides the last digit, so 30 s reads "30."
        // on the board.
        race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
        publishTracks(*this, c.tracks, c.currentTrack);
        runningTimers = c.holdTimers;
        board->showDualRunningTime(Address, 0, 0, c.filter);
        EXPECT_EQ(textFields(Address), c.fields);
        // The filter is an argument of the board call and the serial call has none, so the records
        // are compared just for the rows without one.
        if (c.filter != 0)
            continue;
        lines->setOutputAssignment(1, 1);
        board->sendSerialRunningTime(0);
        EXPECT_EQ(records(), c.records);
    }
}

TEST_F(RunningTimeTest, TheDualTimerTimesTwoTracksApart)
{
    open("DT_SK", true);
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
    // Mode 2 with a finished blue track and, below, both holds counting: a state in which the
    // parallel slalom would show a gap or nothing. The dual timer must still give each track its
    // own running time.
    publishTracks(*this, {30 * Second, 28 * Second, 1, 2, boost::none, 25 * Second}, Red, 2);
    runningTimers = {0, 10};
    board->showDualRunningTime(Address, 0, 0, 0);
    EXPECT_EQ(textFields(Address), (std::vector<std::string>{"0: 30.", "9: 28."}));
    // Clearing the second flag takes blue off the board while red goes on. The second look reports
    // one field, since textFields skips what it has already read.
    race->setSecondTrackBoardFlag(false);
    board->showDualRunningTime(Address, 0, 0, 0);
    EXPECT_EQ(textFields(Address), (std::vector<std::string>{"0: 30."}));
}

// Phase brackets in a run outside the bracket's own: the gap goes to the
// lines without the running time behind it.
TEST_F(RunningTimeTest, OutsideTheBracketRunsTheGapComesAlone)
{
    open("PS_SN");
    lines->setOutputAssignment(1, 1);
    // Red's 30 s against blue's 25 s: a gap of 500 hundredths in both sends, so the two differ
    // just in the T record.
    publishTracks(*this, {30 * Second, 28 * Second, 1, 2, boost::none, 25 * Second}, Red);
    auto& dual = program<UI::PrgBaseDual>();
    dual.setIsUsePhaseBracket(true);
    board->sendSerialRunningTime(0);
    EXPECT_EQ(records(), (std::vector<std::string>{"R 0 500 bib 11 run 1"}));
    UI::PrgBaseDual::TrackBoardState state = dual.trackBoardState();
    // The race stays in run 1; raising the base run to 10 is the one change between the sends, and
    // it brings the running time back behind the gap.
    state.boardBaseRun = 10;
    dual.setTrackBoardState(state);
    board->sendSerialRunningTime(0);
    // The records add up over both sends: the first entry is the one already checked above.
    EXPECT_EQ(records(), (std::vector<std::string>{"R 0 500 bib 11 run 1", "R 0 500 bib 11 run 1",
                                                   "T 0 3000 bib 11 run 1"}));
}

// In SHOW_TOTAL past the first run the tracks carry their earlier runs:
// shown and compared in the parallel slalom, compared only in its total
// mode 2 and in the dual timer.
TEST_F(RunningTimeTest, TotalsAreShownOrOnlyCompared)
{
    // A row of the totals table. The track times are the same in all rows; the program, its total
    // mode and the invalid tracks decide which sums enter the gap and the shown time.
    struct TotalCase
    {
        const char* name;
        const char* configuration;
        int totalMode;
        // Holds track flags, the same Red and Blue values used for the current track.
        uint invalidTracks;
        std::vector<std::string> records;
    };
    // Red has 30 s in this run and 70 s before, blue a result of 52 s and 20 s before. Shown
    // totals give 100 - 52 = 48 s and a time of 100 s; mode 2 gives 100 - 72 = 28 s but shows 30
    // s; the dual timer gives 48 s and shows 30 s. With blue invalid the plain times remain: 52 -
    // 30 = 22 s.
    const std::vector<TotalCase> cases{
        {"parallel slalom shows the totals", "PS_SN", 0, 0,
         {"R 0 4800 bib 11 run 2", "T 0 10000 bib 11 run 2"}},
        {"total mode 2 compares the totals only", "PS_SN", 2, 0,
         {"R 0 2800 bib 11 run 2", "T 0 3000 bib 11 run 2"}},
        {"the dual timer compares against the plain result", "DT_SK", 0, 0,
         {"R 0 4800 bib 11 run 2", "T 0 3000 bib 11 run 2"}},
        {"an invalid track drops the totals", "PS_SN", 0, uint(Blue),
         {"R 0 2200 bib 11 run 2", "T 0 3000 bib 11 run 2"}},
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.configuration);
        lines->setOutputAssignment(1, 1);
        // The dual timer's race has no parallel slalom program, so the row's total mode is then
        // passed over.
        if (auto* slalom = UI::programOf<UI::PrgParallelSlalom>(race))
            slalom->setTotalMode(c.totalMode);
        publishTracks(*this, {30 * Second, 28 * Second, 1, 2, boost::none, 52 * Second}, Red);
        auto& dual = program<UI::PrgBaseDual>();
        // Taken after publishTracks and returned whole, so the starts, statuses and result stay
        // beside the added base times.
        UI::PrgBaseDual::TrackBoardState state = dual.trackBoardState();
        state.baseTimes = {70 * Second, 20 * Second};
        state.invalidTracks = c.invalidTracks;
        dual.setTrackBoardState(state);
        // Has to follow publishTracks, which puts the race back in run 1, where no earlier runs
        // would count.
        race->setCurrentRun(2);
        race->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
        board->sendSerialRunningTime(0);
        EXPECT_EQ(records(), c.records);
    }
}

} // namespace Kx::Qiv3::Test::runningtime
