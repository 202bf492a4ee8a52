// The command queues of the two board sets: what producers queue is merged,
// held and shown on the pages of the board lines as the rules say, with the
// application's hold timers counted down by the scheduler's tick and the
// held commands shown by the board sets' execution tasks.
#include "schedulerfixture.h"
#include "testracefile.h"

#include "app/softwaretimers.h"
#include "app/timersoftware.h"
#include "displayboard/runningdisplayboard.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"

#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayboardCommand;
using UI::RunningRace;
using Command = DisplayboardCommand;

// The expected texts below print these channels as numbers: STOP as 65535, LAP1 as 1, START as 0
// and NONE as 65531. A changed enum value therefore breaks the expected lists, even where the
// queue still follows its rules.
constexpr uint STOP = Qiv3Enum::QSTOP;
constexpr uint LAP1 = Qiv3Enum::QLAP1;
constexpr uint START = Qiv3Enum::QSTART;
constexpr uint NONE = Qiv3Enum::QNO_LOGICAL_CHANNEL;
// The program type selects the rules, so the same steps can end differently. A second 512 for bib
// 4 is dropped under SI but shown again under PC, and a backlog that halves the hold under SI
// leaves it whole under SW.
constexpr int SI = RunningRace::SingleStartProgram;
constexpr int SS = RunningRace::SimpleStopwatchProgram;
constexpr int SW = RunningRace::SwimmingProgram;
constexpr int PC = RunningRace::PcOnlineProgram;

// One thing that happens to the boards, in the order of the case.
struct Step
{
    // The kind decides which of the fields below are read. Queue reads all but ticks, Tick reads
    // ticks, Lock reads set, bib and run, RemoveEvent reads bib, run and channel, and Remove reads
    // bib. SecondShowing and Clear read none.
    enum Kind { Queue, Tick, Lock, SecondShowing, Clear, RemoveEvent, Remove };
    Kind kind = Queue;
    uint set = 0;
    uint code = 0;
    // Must hold a value for RemoveEvent, which dereferences it without a check.
    boost::optional<uint> bib;
    uint channel = NONE;
    // boost::none queues a command without a hold. Shown last, such a command leaves the hold
    // timer stopped, which the cases expect as a count of -1.
    boost::optional<uint> hold;
    uint run = 1;
    uint mode = Qiv3Enum::SHOW_MANCHE;
    int ticks = 0;
};

// Relies on Step's default kind, Queue, and so does not set it. The hold is in counts of the hold
// timer, the same unit as ticks().
Step queue(uint set, uint code, boost::optional<uint> bib, uint channel, boost::optional<uint> hold = boost::none,
           uint run = 1, uint mode = Qiv3Enum::SHOW_MANCHE)
{
    Step step;
    step.set = set;
    step.code = code;
    step.bib = bib;
    step.channel = channel;
    step.hold = hold;
    step.run = run;
    step.mode = mode;
    return step;
}

// One tick takes one count off a running hold: after a hold of 10, ticks(9) leaves 1 and the next
// command still waits, while ticks(10) ends the hold and lets it through.
Step ticks(int count)
{
    Step step;
    step.kind = Step::Tick;
    step.ticks = count;
    return step;
}

// The lock covers bib and run together, for one board set. After lockOn(0, 12, 1) in single start,
// bib 13 and bib 12 of run 2 are kept off set 0, bib 12 of run 1 is shown, and set 1 still shows
// bib 13.
Step lockOn(uint set, uint bib, uint run)
{
    Step step;
    step.kind = Step::Lock;
    step.set = set;
    step.bib = bib;
    step.run = run;
    return step;
}

Step kindOnly(Step::Kind kind)
{
    Step step;
    step.kind = kind;
    return step;
}

// removeEventCommands (bib, run, channel), or removeCommands with the bib
// alone and the hold stopped.
Step removal(Step::Kind kind, uint bib, uint run = 1, uint channel = NONE)
{
    Step step;
    step.kind = kind;
    step.bib = bib;
    step.run = run;
    step.channel = channel;
    return step;
}

struct QueueCase
{
    // Used as the test's name suffix, so it must be unique among the cases and made of letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    int programType;
    std::vector<Step> steps;
    // What the pages showed, in order: "set:code/bib/run/channel", with
    // "/g<group>" when the command carries a group.
    std::vector<std::string> shown;
    // The count left in board set 0's hold timer; -1: stopped.
    int holdLeft;
    // The code of board set 0's current command at the end.
    uint current;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of QueueCase. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const QueueCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns a command into one comparable text: code 128 for bib 8, run 1, channel STOP and group 0 on
// board set 0 becomes "0:128/8/1/65535/g0". A command without a bib gets "-" in that place.
std::string shownText(const DisplayboardCommand& command)
{
    QString text = QStringLiteral("%1:%2/%3/%4/%5")
                       .arg(command.boardIndex)
                       .arg(command.code)
                       .arg(command.bibNumber ? QString::number(*command.bibNumber) : QStringLiteral("-"))
                       .arg(command.run)
                       .arg(command.logicalChannel);
    if (command.groupIndex)
        text += QStringLiteral("/g%1").arg(*command.groupIndex);
    // None of the expected texts has this ending, so a command that reaches a page with an event
    // attached fails the comparison.
    if (command.event)
        text += QStringLiteral("/with event");
    return text.toStdString();
}

// A race file with groups in run 1, open as the application's race, whose
// displayboard shows recording pages on board lines 5, 0 and 1.
class BoardQueues : public SchedulerFixture
{
protected:
    // Call this before any step runs, since board() and the steps use the race and displayboard
    // set up here. The models go in first because the groups are added through groupsModel().
    void openRace(int programType)
    {
        m_race = m_file.openRace();
        m_race->setProgramType(programType);
        m_race->setGroupsModel(std::make_unique<UI::GroupsListModelEx>(m_race.data()));
        m_race->setGroupBibsModel(std::make_unique<UI::GroupBibsListModelEx>(m_race.data()));
        m_race->groupsModel()->addGroup(1, 0, QStringLiteral("Group 1"));
        m_race->groupsModel()->addGroup(1, 0, 0, QStringLiteral("Group 1"), 1, 99);
        m_race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>(m_race.data()));
        application().setRunningRace(m_race);
        UI::DisplayFunctionMap pages;
        // Inserted out of order on purpose of the check in shownOnLine0(), which expects the calls
        // as 0, 1, 5: the order of serving must follow the line number and not the insertion.
        for (uint line : {5U, 0U, 1U})
            pages.insert(line, recordingPage());
        board().replaceActiveBdispFunctions(pages);
    }

    // The returned page captures this, so it must not be called after the fixture is gone. It may
    // run on the test's thread or on an execution task, hence the lock around m_calls.
    UI::DisplayFunction recordingPage()
    {
        return [this](DisplayboardCommand command, uint line) {
            QMutexLocker lock(&m_mutex);
            // Recorded before the throw below, so a failing page still counts as one of the three
            // calls that shownOnLine0() expects for each command.
            m_calls.append({line, shownText(command)});
            if (line == m_failingLine)
                throw std::runtime_error("page failure on purpose");
            return QVariant();
        };
    }

    // The cast gives null for any other kind of displayboard, and the result is dereferenced at
    // once, so openRace() must have run. It goes through m_race and thus still works after the
    // application has let go of the race.
    UI::RunningDisplayboard& board() { return *qobject_cast<UI::RunningDisplayboard*>(m_race->displayboard()); }
    UI::TimerSoftware& holdTimer(int set) { return *application().softwareTimers().timer(set); }

    void run(const Step& step)
    {
        const boost::optional<qint64> noState;
        switch (step.kind) {
        case Step::Queue:
            // The step's hold is passed for both hold arguments. Cases without a Tick step do not
            // wait anywhere, so they count on a command without a hold being shown by the time
            // this call returns.
            board().sendCommand(int(step.set), step.code, step.bib, step.run, step.channel, step.mode, step.hold,
                                step.hold, noState, true);
            break;
        case Step::Tick:
            tick(step.ticks);
            // Commands that follow a hold are shown by other threads, so reading the calls
            // straight after the tick could miss them. Both board sets must settle; a timeout is
            // reported, but the remaining steps still run.
            EXPECT_TRUE(waitUntil([this] { return isSettled(0) && isSettled(1); }));
            break;
        case Step::Lock: {
            DisplayboardCommand locked;
            locked.bibNumber = step.bib;
            locked.run = step.run;
            board().setLockedCommand(int(step.set), locked);
            break;
        }
        case Step::SecondShowing:
            // From here a finish is shown twice. With a hold of 40, ticks(40) ends the first
            // showing and brings the repeat as code 131, held for 20.
            board().setIsSecondShowing(true);
            break;
        case Step::Clear:
            board().setIsCleared(true);
            break;
        case Step::RemoveEvent:
            // Removing the event of the held command also ends its hold: with 10 counts set and
            // none used, the case expects a single tick to bring up the next command.
            board().removeEventCommands(*step.bib, step.run, step.channel);
            break;
        case Step::Remove:
            board().removeCommands(step.bib, boost::none, boost::none, true);
            break;
        }
    }

    // Nothing more will run without a tick: the queue is empty, or a hold
    // keeps it.
    bool isSettled(int set) { return board().isQueueEmpty(set) || holdTimer(set).isRunning(); }

    // The commands the page of line 0 showed; every command reached the
    // lines in the order 0, 1, 5.
    std::vector<std::string> shownOnLine0()
    {
        QMutexLocker lock(&m_mutex);
        std::vector<std::string> shown;
        // Takes the calls in groups of three, one for each board line, so six calls give two
        // texts. This needs commands shown one after another; if both board sets were showing at
        // once, their calls could mix within a group.
        for (int call = 0; call < m_calls.size(); call += 3) {
            EXPECT_LE(call + 3, m_calls.size());
            // An incomplete last group has already been reported above; leaving here keeps the
            // indexing below within the list.
            if (call + 3 > m_calls.size())
                break;
            EXPECT_EQ(m_calls[call].first, 0U);
            EXPECT_EQ(m_calls[call + 1].first, 1U);
            EXPECT_EQ(m_calls[call + 2].first, 5U);
            EXPECT_EQ(m_calls[call + 1].second, m_calls[call].second);
            EXPECT_EQ(m_calls[call + 2].second, m_calls[call].second);
            shown.push_back(m_calls[call].second);
        }
        return shown;
    }

    // Declared before m_race so that it is destroyed after it, and the fixture's hold on the race
    // is released while the file object still exists.
    TestRaceFile m_file;
    QSharedPointer<RunningRace> m_race;
    uint m_failingLine = 99;
    // Guards m_calls, which the pages append to and shownOnLine0() reads.
    QMutex m_mutex;
    QVector<QPair<uint, std::string>> m_calls;
};

// Adds the parameter in a class of its own, so that BoardQueues can also serve a plain TEST_F.
class BoardQueueRules : public BoardQueues, public ::testing::WithParamInterface<QueueCase>
{
};

TEST_P(BoardQueueRules, MergeHoldAndShowTheCommands)
{
    const QueueCase& c = GetParam();
    openRace(c.programType);
    for (const Step& step : c.steps)
        run(step);
    EXPECT_EQ(shownOnLine0(), c.shown);
    // The count shows which hold was really applied. With five lap times of 400 waiting behind a
    // hold of 10, ticks(10) shows the first of them with 200 left in single start and 400 in the
    // swimming program.
    EXPECT_EQ(holdTimer(0).count(), c.holdLeft);
    // Where nothing was shown, the cases expect code 64 here.
    EXPECT_EQ(board().currentCommand(0).code, c.current);
    // Drops the application's reference to the race before the fixture is torn down. The checks
    // above are EXPECTs, which do not return on failure, so this line is reached even when they
    // fail.
    application().setRunningRace({});
}

const std::string Shown37_1 = "0:37/1/1/65531/g0";

// Most cases open with a held command, because the rules for dropping and merging act on what
// waits behind it. Lap times of bibs 5, 6 and 7 with holds of 100 show bib 5 and queue the others;
// the finish of bib 8 then drops 6 and 7, cuts the hold of 5 short and sets 300. Likewise a
// waiting 512 and 513 for bib 2 vanish, and only a 128 queued after them is shown.
INSTANTIATE_TEST_SUITE_P(
    Rules, BoardQueueRules,
    ::testing::Values(
        QueueCase{"ACommandWithoutHoldIsShownAtOnce",
                  SI,
                  {queue(0, 37, 1U, NONE), queue(1, 37, 2U, NONE)},
                  {Shown37_1, "1:37/2/1/65531/g0"},
                  -1,
                  37},
        QueueCase{"AFinishTimeDropsTheLapTimesWaiting",
                  SI,
                  {queue(0, 128, 5U, LAP1, 100U), queue(0, 128, 6U, LAP1, 100U), queue(0, 128, 7U, LAP1, 100U),
                   queue(0, 128, 8U, STOP, 300U)},
                  {"0:128/5/1/1/g0", "0:128/8/1/65535/g0"},
                  300,
                  128},
        QueueCase{"AHeldLapTimeIsCutShortByAFinish",
                  SI,
                  {queue(0, 128, 5U, LAP1, 100U), ticks(20), queue(0, 128, 5U, STOP, 300U)},
                  {"0:128/5/1/1/g0", "0:128/5/1/65535/g0"},
                  300,
                  128},
        QueueCase{"AHeldFinishKeepsTheNextBackUntilTheTickEndsIt",
                  SI,
                  {queue(0, 128, 5U, STOP, 10U), queue(0, 37, 6U, NONE), ticks(9)},
                  {"0:128/5/1/65535/g0"},
                  1,
                  128},
        QueueCase{"TheExecutionTaskShowsTheHeldCommandsSuccessor",
                  SI,
                  {queue(0, 128, 5U, STOP, 10U), queue(0, 37, 6U, NONE), ticks(10)},
                  {"0:128/5/1/65535/g0", "0:37/6/1/65531/g0"},
                  -1,
                  37},
        QueueCase{"StartStopAndTimeWaitingShowTheTimeOnly",
                  SI,
                  {queue(0, 128, 1U, STOP, 5U), queue(0, 512, 2U, START), queue(0, 513, 2U, NONE),
                   queue(0, 128, 2U, STOP), ticks(5)},
                  {"0:128/1/1/65535/g0", "0:128/2/1/65535/g0"},
                  -1,
                  128},
        QueueCase{"StartAndStopWaitingShowNothingAndLeaveNothing",
                  SI,
                  {queue(0, 128, 1U, STOP, 5U), queue(0, 512, 2U, START), queue(0, 513, 2U, NONE), ticks(5),
                   queue(0, 37, 3U, NONE)},
                  {"0:128/1/1/65535/g0", "0:37/3/1/65531/g0"},
                  -1,
                  37},
        QueueCase{"AStopWaitingAfterTheRunningTimeShownIsPassedOver",
                  SI,
                  {queue(0, 512, 3U, START, 5U), queue(0, 513, 3U, NONE), queue(0, 128, 3U, STOP), ticks(5)},
                  {"0:512/3/1/0/g0", "0:128/3/1/65535/g0"},
                  -1,
                  128},
        QueueCase{"ABacklogOfTimesHalvesTheHold",
                  SI,
                  {queue(0, 37, 1U, NONE, 10U), queue(0, 128, 2U, LAP1, 400U), queue(0, 128, 3U, LAP1, 400U),
                   queue(0, 128, 4U, LAP1, 400U), queue(0, 128, 5U, LAP1, 400U), queue(0, 128, 6U, LAP1, 400U),
                   ticks(10)},
                  {Shown37_1, "0:128/2/1/1/g0"},
                  200,
                  128},
        QueueCase{"ASwimmingBacklogKeepsTheWholeHold",
                  SW,
                  {queue(0, 37, 1U, NONE, 10U), queue(0, 128, 2U, LAP1, 400U), queue(0, 128, 3U, LAP1, 400U),
                   queue(0, 128, 4U, LAP1, 400U), queue(0, 128, 5U, LAP1, 400U), queue(0, 128, 6U, LAP1, 400U),
                   ticks(10)},
                  {Shown37_1, "0:128/2/1/1/g0"},
                  400,
                  128},
        QueueCase{"ALockedBoardSetShowsItsAthleteOnly",
                  SI,
                  {lockOn(0, 12, 1), queue(0, 37, 13U, NONE), queue(0, 37, 12U, NONE, boost::none, 2),
                   queue(0, 37, 12U, NONE), queue(1, 37, 13U, NONE)},
                  {"0:37/12/1/65531/g0", "1:37/13/1/65531/g0"},
                  -1,
                  37},
        QueueCase{"ALockedSimpleStopwatchShowsNothing",
                  SS,
                  {lockOn(0, 12, 1), queue(0, 37, 12U, NONE)},
                  {},
                  -1,
                  64},
        QueueCase{"GroupModeCarriesTheGroupOfTheNumber",
                  SI,
                  {queue(0, 37, 3U, NONE, boost::none, 1, Qiv3Enum::SHOW_GROUP), queue(0, 128, 7U, STOP),
                   queue(0, 37, 7U, NONE, boost::none, 2), queue(0, 64, 7U, NONE)},
                  {"0:37/3/1/65531/g2", "0:128/7/1/65535/g0", "0:37/7/2/65531/g0", "0:64/7/1/65531"},
                  -1,
                  64},
        QueueCase{"ARepeatedRunningTimeIsDroppedInSingleStart",
                  SI,
                  {queue(0, 512, 4U, START), queue(0, 512, 4U, START), queue(0, 512, 5U, START)},
                  {"0:512/4/1/0/g0", "0:512/5/1/0/g0"},
                  -1,
                  512},
        QueueCase{"ARepeatedRunningTimeIsShownAgainInPcOnline",
                  PC,
                  {queue(0, 512, 4U, START), queue(0, 512, 4U, START)},
                  {"0:512/4/1/0/g0", "0:512/4/1/0/g0"},
                  -1,
                  512},
        QueueCase{"AFinishIsShownAgainWithHalfTheHold",
                  SI,
                  {kindOnly(Step::SecondShowing), queue(0, 128, 9U, STOP, 40U), ticks(40)},
                  {"0:128/9/1/65535/g0", "0:131/9/1/65535/g0"},
                  20,
                  131},
        QueueCase{"ClearedBoardsQueueNothing",
                  SI,
                  {kindOnly(Step::Clear), queue(0, 37, 1U, NONE)},
                  {},
                  -1,
                  64},
        QueueCase{"AChangedEventTakesItsWaitingCommandsAlong",
                  SI,
                  {queue(0, 128, 1U, STOP, 10U), queue(0, 128, 5U, LAP1), queue(0, 37, 6U, NONE),
                   removal(Step::RemoveEvent, 5, 1, LAP1), ticks(10)},
                  {"0:128/1/1/65535/g0", "0:37/6/1/65531/g0"},
                  -1,
                  37},
        QueueCase{"AChangedEventOfTheHeldCommandEndsTheHold",
                  SI,
                  {queue(0, 128, 1U, STOP, 10U), queue(0, 37, 6U, NONE), removal(Step::RemoveEvent, 1, 1, STOP),
                   ticks(1)},
                  {"0:128/1/1/65535/g0", "0:37/6/1/65531/g0"},
                  -1,
                  37},
        QueueCase{"RemovingAnAthletesCommandsStopsItsHold",
                  SI,
                  {queue(0, 128, 1U, STOP, 10U), queue(0, 37, 1U, NONE), queue(0, 37, 6U, NONE),
                   removal(Step::Remove, 1), ticks(1)},
                  {"0:128/1/1/65535/g0", "0:37/6/1/65531/g0"},
                  -1,
                  37}),
    [](const ::testing::TestParamInfo<QueueCase>& param) { return std::string(param.param.name); });

// A page that fails is logged; the other lines still get the command, and
// the command leaves the queue, so that the next one is shown.
TEST_F(BoardQueues, APageThatFailsLeavesTheOtherLinesAndTheQueueServed)
{
    openRace(SI);
    m_failingLine = 1;
    // The hold of 10 keeps the second command in the queue, so the page fails once for a command
    // shown at once and once for one that had to wait.
    board().sendCommand(0, Command::SHOW_TIME, 1U, 1, STOP, 0, 10U, 10U, boost::none, true);
    board().sendCommand(0, Command::SHOW_ATHLETE, 2U, 1, NONE, 0, boost::none, boost::none, boost::none, true);
    run(ticks(10));
    EXPECT_EQ(shownOnLine0(), (std::vector<std::string>{"0:128/1/1/65535/g0", "0:37/2/1/65531/g0"}));
    // Checked separately because the wait after the ticks also accepts a queue that is still kept
    // by a running hold.
    EXPECT_TRUE(board().isQueueEmpty(0));
    application().setRunningRace({});
}

} // namespace
} // namespace Kx::Qiv3::Test
