// The countdown configuration of the stopwatch with impulses through the
// raw-event buffers and the race file read back with sqlite3: start against
// the length, stop, resume with its pause, the zero moved by a lap, the late
// real stop of a single countdown dropped and its automatic stop taken, a
// start while counting answered each way, the next repetition after a stop,
// the state rebuilt from the file, and the keys.
#include "stopwatchworkerfixture.h"

#include "core/clock.h"

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using namespace StopwatchTestNames;

// Seconds in these tests count from the fixture's base, and a countdown start is kept at the
// moment it will reach zero: with the 60 s length, an impulse at 0 gives a start at 60. Pauses and
// laps are checked against that moment.
class CountdownTest : public StopwatchWorkerTest
{
protected:
    // The fixed time set by a test belongs to the whole process, so it is released here. Otherwise
    // the next test would run on a stopped clock.
    void TearDown() override
    {
        UI::Clock::reset();
        StopwatchWorkerTest::TearDown();
    }

    // A countdown race of 60 s (single unless said otherwise), its worker
    // started.
    DrivenStopwatch& countdown(bool single = true, const std::function<void(UI::PrgSimpleStopwatch&)>& more = {})
    {
        // The length goes in as a negative base time. The extra settings are applied last, so a
        // test can override the length or the single mode chosen here.
        return start(QStringLiteral("SS_CO"), [single, more](UI::PrgSimpleStopwatch& p) {
            p.setBaseTime(-60 * TicksPerSecond);
            p.setIsSingleCountdown(single);
            if (more)
                more(p);
        });
    }

    // The labelled lines on the paper ("PAUSE 0:05.00"), trimmed.
    QStringList labelled() const
    {
        // Runs of blanks are collapsed before the comparison, so column padding on the paper does
        // not matter. No label is the beginning of another, so a line is listed at most once.
        QStringList found;
        for (const QString& line : paper.lines()) {
            const QString text = line.simplified();
            for (const char* label : {"PAUSE", "RESET", "SPLIT"}) {
                if (text.startsWith(QLatin1String(label)))
                    found << text;
            }
        }
        return found;
    }

    // Empties the worker's mailbox without waiting and returns the command codes in the order
    // posted, or an empty text if there were none. Tests also call it just to discard earlier
    // commands, so that the next reading shows only what the step under test posted.
    std::string pending()
    {
        QStringList codes;
        while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
            codes << QString::number(command->id);
        return codes.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(CountdownTest, StartStopAndResumeWithThePause)
{
    countdown();
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
    impulse(Start, 0);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    EXPECT_EQ(firstStartAt(), "60") << "the start lies the length ahead";
    EXPECT_TRUE(race().runningTimeFlag());
    EXPECT_GE(runningTimeStarts, 1);
    EXPECT_EQ(paper.lines().value(0), QStringLiteral("************************"));

    impulse(Stop, 20);
    EXPECT_EQ(worker->status(), SSEnum::STOPPED_STATE);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65535/4/1/0/1/1");
    EXPECT_EQ(labelled().size(), 1) << labelled().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(labelled().value(0).startsWith(QLatin1String("SPLIT")));

    paper.clear();
    impulse(Start, 25);
    // The pause is the resume less the stop: 25 - 20 = 5 s. The former stop moves from channel
    // 65535 to 65534 but keeps its flag 4, while the resume is stored on 65534 with flag 8 and the
    // 5 s.
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    EXPECT_EQ(worker->pauseTicks(), 5 * Second);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65534/4/1/0/1/1 | 65534/8/-/5/1/1")
        << "the stop becomes an auxiliary event, the resume carries the pause";
    ASSERT_EQ(labelled().size(), 1);
    EXPECT_TRUE(labelled().at(0).startsWith(QLatin1String("PAUSE"))) << labelled().at(0).toStdString();
    EXPECT_TRUE(labelled().at(0).contains(QLatin1String("5"))) << labelled().at(0).toStdString();

    // A second stop: the trial has one stop again.
    impulse(Stop, 40);
    EXPECT_EQ(worker->status(), SSEnum::STOPPED_STATE);
    // Counting by channel gives one because the stop at 20 left channel 65535 when the countdown
    // was resumed.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT count(*) FROM Events WHERE LogicalChannel = 65535")), "1");
}

TEST_F(CountdownTest, ALapMovesTheZeroAndPrintsWhatWasLeft)
{
    countdown();
    impulse(Start, 0);
    paper.clear();
    impulse(Lap, 10);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE) << "a lap keeps the status";
    // Zero moves from 60 to the lap's own moment, 10. What was left at the lap, 60 - 10 = 50 s, is
    // what the RESET line shows.
    EXPECT_EQ(firstStartAt(), "10");
    ASSERT_TRUE(worker->startEvent());
    EXPECT_EQ(worker->startEvent()->Ticks(), boost::optional<qint64>(ticksAt(10)));
    EXPECT_EQ(stored(), "0/1/-/0/1/1") << "the lap itself is not stored";
    ASSERT_EQ(labelled().size(), 1);
    EXPECT_TRUE(labelled().at(0).startsWith(QLatin1String("RESET")));
    EXPECT_TRUE(labelled().at(0).contains(QLatin1String("50"))) << labelled().at(0).toStdString();
}

TEST_F(CountdownTest, ALateRealStopIsDroppedAndTheAutomaticOneTaken)
{
    countdown(true);
    race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    impulse(Start, 0);
    impulse(Stop, 61);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE) << "the real stop came after zero";
    EXPECT_EQ(stored(), "0/1/-/0/1/1");

    // The running-time refresh ends the countdown at zero.
    UI::Clock::setFixedTicks(ticksAt(62));
    // The clock stands at 62, two seconds past zero, yet the stop must be stored at 60: its time
    // comes from the countdown's end and not from when the refresh noticed it.
    program->countdownRunningTimeCallback(0);
    program->countdownRunningTimeCallback(0);
    worker->take(W::NewEventCommand);
    EXPECT_EQ(worker->status(), SSEnum::STOPPED_STATE);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65535/4/1/0/1/1");
    // The integer division yields whole seconds from the base. Physical channel 0 is checked along
    // with them.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT ((Ticks - %1) / %2) || '/' || PhysicalChannel FROM Events WHERE "
                                     "LogicalChannel = 65535")
                          .arg(base)
                          .arg(Second)),
              "60/0");
    // Neither the refused stop at 61 nor the automatic one may stay in the buffer, where a later
    // turn would take it.
    EXPECT_TRUE(buffers.buffer(Stop).events().isEmpty());
}

TEST_F(CountdownTest, AStartWhileCountingIsDeletedOrStartsTheNextRepetition)
{
    countdown();
    impulse(Start, 0);
    pending();
    // F4 answers the box by deleting the impulse: the stored events and the repetition stay as
    // they were. F5, used further down, moves on to repetition 2 instead.
    answers = {Qiv3Enum::QKEY_F4};
    impulse(Start, 5);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Event START acquired\nDelete event?")});
    EXPECT_EQ(pending(), "13");
    EXPECT_EQ(stored(), "0/1/-/0/1/1");
    EXPECT_EQ(worker->bibNumber(), 1u);

    answers = {Qiv3Enum::QKEY_F5};
    impulse(Start, 7);
    EXPECT_EQ(worker->bibNumber(), 2u);
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
    ASSERT_EQ(buffers.buffer(Start).events().size(), 1) << "the impulse waits for the new repetition";
    // The F5 answer only changed the repetition and left the impulse buffered. This second turn
    // takes it, and the start is then stored under bib 2.
    worker->take(W::NewEventCommand);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 0/1/-/0/2/1");
}

TEST_F(CountdownTest, ANewRepetitionFollowsAStopWhenAsked)
{
    countdown(true, [](UI::PrgSimpleStopwatch& p) { p.setIsNewRaceAfterStop(true); });
    impulse(Start, 0);
    pending();
    impulse(Stop, 20);
    EXPECT_EQ(worker->bibNumber(), 2u);
    EXPECT_EQ(storedSettings({QStringLiteral("CurrentBibNumber")}), "CurrentBibNumber=2");
    EXPECT_EQ(labelled().size(), 1) << "the split is printed";
    EXPECT_EQ(pending(), "12");
    // Reading the mailbox above also emptied it, so the clearing is handed to the worker here. The
    // start at 30 needs the reset state it leaves.
    worker->take(UI::ClearRunCommand);
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
    EXPECT_FALSE(worker->startEvent());
    impulse(Start, 30);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65535/4/1/0/1/1 | 0/1/-/0/2/1");
}

TEST_F(CountdownTest, TheStateIsRebuiltFromTheRaceFile)
{
    countdown();
    impulse(Start, 0);
    impulse(Stop, 20);
    impulse(Start, 25);
    // Forgotten, as after leaving the program, and rebuilt.
    worker->take(UI::ClearRunCommand);
    // The reload rebuilds the trial of the current bib and run, so both are set again after the
    // clearing.
    worker->setBibNumber(1);
    race().setCurrentRun(1);
    EXPECT_EQ(worker->status(), SSEnum::RESET_STATE);
    race().setIsExitProgram(true);
    worker->take(W::ReloadRunCommand);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
    EXPECT_EQ(worker->pauseTicks(), 5 * Second);
    ASSERT_TRUE(worker->startEvent());
    // The start stays at 60 and the 5 s pause is held apart in the worker; it is not added to give
    // 65.
    EXPECT_EQ(worker->startEvent()->Ticks(), boost::optional<qint64>(ticksAt(60)));
    EXPECT_FALSE(race().isExitProgram());
    EXPECT_TRUE(race().runningTimeFlag());

    // With a stop as the last event, the same reload must end stopped and leave the running time
    // off.
    impulse(Stop, 40);
    worker->take(UI::ClearRunCommand);
    worker->setBibNumber(1);
    race().setCurrentRun(1);
    worker->take(W::ReloadRunCommand);
    EXPECT_EQ(worker->status(), SSEnum::STOPPED_STATE);
    EXPECT_FALSE(race().runningTimeFlag());
}

TEST_F(CountdownTest, ANextStartListWithoutFreeRunKeepsTheLoopGoing)
{
    countdown();
    // Every run of repetition 2 is taken.
    for (uint run = 1; run <= Qiv3Enum::QMAX_RUN_NUMBER; ++run)
        ASSERT_TRUE(race().eventsModel()->store(boost::none, 2, run, Qiv3Enum::QSTART, 1, ticksAt(-100),
                                                EventFlags::START_BIT_FLAG));
    // With no free run in repetition 2, the worker must stay on bib 1 and report it.
    worker->take(W::NextBibCommand);
    EXPECT_EQ(worker->bibNumber(), 1u);
    EXPECT_TRUE(infoMessages.contains(QStringLiteral("No race available!")));
    // Impulses are still taken.
    impulse(Start, 0);
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE);
}

// One key press: the state reached beforehand ("reset", "running" or "stopped"), the key, the
// yes-or-no answers, then the status, bib and posted command codes expected right after it.
struct CountdownKeyCase
{
    const char* name;
    const char* before;
    int key;
    std::deque<bool> sure;
    SSEnum::Status status;
    uint bib;
    std::string commands;
};

class CountdownKeys : public CountdownTest, public ::testing::WithParamInterface<CountdownKeyCase>
{
};

TEST_P(CountdownKeys, TheKeyDoesWhatItsStatusAsks)
{
    const CountdownKeyCase& c = GetParam();
    countdown();
    const std::string before = c.before;
    if (before != "reset")
        impulse(Start, 0);
    if (before == "stopped")
        impulse(Stop, 20);
    pending();
    sureAnswers = c.sure;
    // Read before the key, since F2 flips it and the new value is compared with the old one, both
    // in the program and in the race file.
    const bool single = program->isSingleCountdown();
    worker->onKeyPressedCountdown(c.key, 0);
    EXPECT_EQ(worker->status(), c.status);
    EXPECT_EQ(worker->bibNumber(), c.bib);
    EXPECT_EQ(pending(), c.commands);
    if (c.key == Qiv3Enum::QKEY_F2) {
        EXPECT_NE(program->isSingleCountdown(), single);
        EXPECT_EQ(storedSettings({QStringLiteral("IsSingleCountdown")}),
                  single ? "IsSingleCountdown=0" : "IsSingleCountdown=1");
    }
}

// The expected status is the one before the posted commands are taken. That is why F1 answered yes
// shows bib 2 still running, and F3 still shows the stopped state with "17 13" waiting.
const CountdownKeyCase CountdownKeyCases[] = {
    {"NewTrialAnsweredYes", "running", Qiv3Enum::QKEY_F1, {true}, SSEnum::RUNNING_STATE, 2, "12"},
    {"NewTrialAnsweredNo", "stopped", Qiv3Enum::QKEY_F1, {false}, SSEnum::STOPPED_STATE, 1, ""},
    {"F2SwitchesSingleAndCyclic", "running", Qiv3Enum::QKEY_F2, {}, SSEnum::RUNNING_STATE, 1, ""},
    {"F3DeletesTheStop", "stopped", Qiv3Enum::QKEY_F3, {true}, SSEnum::STOPPED_STATE, 1, "17 13"},
    {"F3WhileRunningDoesNothing", "running", Qiv3Enum::QKEY_F3, {true}, SSEnum::RUNNING_STATE, 1, ""},
    {"DigitsWhileRunningDoNothing", "running", Qiv3Enum::QKEY_5, {}, SSEnum::RUNNING_STATE, 1, ""},
};

// The name becomes part of the test's name, so each must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Countdown, CountdownKeys, ::testing::ValuesIn(CountdownKeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CountdownTest, DeletingTheStopAnnulsItAndTheStateFollows)
{
    countdown();
    impulse(Start, 0);
    impulse(Stop, 20);
    pending();
    sureAnswers = {true};
    worker->onKeyPressedCountdown(Qiv3Enum::QKEY_F3, 0);
    // Takes the commands F3 posted, which the key table leaves waiting. Only then does the status
    // follow the deleted stop.
    takeMailbox();
    EXPECT_EQ(worker->status(), SSEnum::RUNNING_STATE) << "the trial runs again without its stop";
}

} // namespace
} // namespace Kx::Qiv3::Test
