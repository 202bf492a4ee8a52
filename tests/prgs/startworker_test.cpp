// The start worker of the single-start program on real races of a real race
// file: start impulses taken from the start buffer are stored for the right
// bib and run (individual, group, forerunner, each skip mode), the window
// after an impulse ends by time, by a skip or by the close of the race, the
// next athlete is chosen with its planned start, and did-not-start is
// declared where the rules allow it.
#include "workertestsupport.h"

#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "devices/sema.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "printer/printer.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "serial/serial.h"

#include <boost/optional/optional_io.hpp>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using Entities::EntityPtr;
using UI::PrgSingleStart;
using UI::RunningRace;
using UI::SingleStartWorker;
using UI::StartThread;

// Number of the software timer that the worker loads for the window after an impulse. It must
// equal the number the worker itself uses, because the skip test compares the recorded load with
// {27, 600}.
constexpr int StartTimer = 27;
// Given to the program in open() and expected back unchanged as the count of the timer load, so no
// conversion of units may happen between the preset and the timer.
constexpr uint EditTime = 600;

// The start worker with its turns in the test's hands; it also rests in
// the entry of a start stored without number.
using DrivenStart = DrivenWorker<StartThread, StartThread::EVENT_NO_NUMBER_EDIT>;

// Fixture with timers that exist only as a set and a list. A test usually calls open(), then
// worker(), then impulse(), and then hands the worker its command with take(). settle() lets the
// states that follow run until the worker rests, so a test that leaves it out looks at the worker
// before the next number has been chosen.
class StartWorkerTest : public SingleStartWorkerTest<DrivenStart>
{
protected:
    // Replaces the software timers, so that a window ends by what the test arranges and not by the
    // clock. The hooks capture this fixture and are valid only while it lives.
    void installHooks(SingleStartWorker::ApplicationHooks& hooks) override
    {
        // A timer runs exactly while its number is in the set. After a load with
        // timersRunWhenLoaded false this answers false at once, and the worker finds its window
        // already over.
        hooks.isSoftwareTimerRunning = [this](int timer) { return runningTimers.count(timer) > 0; };
        // The load is recorded even when the timer is not made to run, so a test can check timer
        // number and count in either mode.
        hooks.loadSoftwareTimer = [this](int timer, uint count) {
            loadedTimers.push_back({timer, count});
            if (timersRunWhenLoaded)
                runningTimers.insert(timer);
        };
        // Erasing a number that is not in the set does nothing, so a stop without a load is
        // harmless here. The skip test relies on the erase to see that the window stopped its
        // timer.
        hooks.stopSoftwareTimer = [this](int timer) { runningTimers.erase(timer); };
    }

    // A race opened as the application opens it, with automatic search of
    // the next start number and the start edit time of the presets.
    PrgSingleStart& open(bool isNew = true, uint currentRun = 1)
    {
        // openRace() takes run and newness in the opposite order to open(). bool and uint convert
        // into each other silently, so swapped arguments would compile and open the wrong run.
        PrgSingleStart& program = openRace(currentRun, isNew);
        program.setIsStartAutoSearch(true);
        program.setStartEditTime(EditTime);
        return program;
    }

    // The worker made as the program makes it, started with startNumber.
    DrivenStart& worker(uint startNumber = 0)
    {
        // The program is looked up through m_race, so open() has to come first. The tests that
        // loop over several races reset m_worker before they close the race it was made from.
        m_worker = std::make_unique<DrivenStart>(UI::programOf<UI::PrgSingleStart>(m_race), nullptr);
        m_worker->begin();
        m_worker->settle();
        // Set only after begin() and settle(), because begin() can restore a number saved with the
        // race and would replace one set earlier. The default 0 stands for no expected number.
        m_worker->setStartNumber(startNumber);
        return *m_worker;
    }

    // A start impulse of the start line, as the event handler queues it.
    void impulse(uint bib = 0, qint64 ticks = ticksAt(10, 0))
    {
        // A bib of 0 means that the impulse carries none, and the worker then uses its own
        // expected number. The event only goes into start buffer 0; nothing is stored until the
        // worker is given its command.
        EventPtr event = rawEvent(START_BIT_FLAG, Qiv3Enum::QSTART, ticks);
        event->setBibNumber(bib);
        RawEventsListModel::putEvent(0, event);
    }

    // Stores a start directly in the events model, without the worker, at 9:00 and so before the
    // impulses of 10:00. The assertion leaves only this helper when it fails; the calling test is
    // marked as failed but runs on.
    void storeStart(uint bib, uint run, qint64 flags = START_BIT_FLAG)
    {
        ASSERT_TRUE(m_race->eventsModel()->store(boost::none, bib, run, Qiv3Enum::QSTART, 1, ticksAt(9, 0), flags));
    }

    // A row of the race's starting list; a follower of a Gundersen start
    // names its reference.
    void plan(uint bib, uint run, const boost::optional<QDateTime>& startTime,
              const boost::optional<qint64>& reference = boost::none)
    {
        // Each row gets a fresh UUID as its key, so the same bib can be planned for several runs
        // without a clash of keys.
        auto entry = EntityPtr<Entities::StartingList>::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        entry->setBibNumber(bib);
        entry->setRun(run);
        // The bib also serves as the row index, which puts the list in bib order: 3 stands before
        // 4 whatever the order of the plan() calls.
        entry->setRowIndex(bib);
        entry->setStartTime(startTime);
        entry->setReference(reference);
        entry->setidRace(m_entity);
        // The row is added to the starting list model, and the separate model for the next start
        // is then refreshed, so the choice of the next athlete can follow at once.
        ASSERT_TRUE(m_race->startingListModel()->add(entry));
        m_race->nextStartingListModel()->refresh();
    }

    std::vector<uint> printedKinds() const { return lineTypesOn(paper.lines()); }

    // Numbers of the timers that count as running. Nothing here expires by itself: a number leaves
    // the set only when the worker stops the timer.
    std::set<int> runningTimers;
    std::vector<std::pair<int, uint>> loadedTimers;
    // False lets a window run out at the first look at its timer. With true the window stays open,
    // so a test must queue what ends it, such as a skip, before it calls take().
    bool timersRunWhenLoaded = false;
};

// --- One impulse ---

struct ImpulseCase
{
    // Also becomes the name of the parameterized test, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    // The run the race is opened with. 0 means that runs are counted per athlete, so a bib with a
    // start in run 1 is stored in run 2; with 1 the same bib can't start again.
    uint currentRun;
    // Starts stored before, in the run given.
    std::vector<std::pair<uint, uint>> startedBefore;
    // The bib the worker expects. It is used when carriedBib is 0; otherwise the carried one goes
    // first, as in the row with 3 expected and 7 carried, which stores 7.
    uint startNumber;
    uint carriedBib;
    SIEnum::EditStatus editStatus;
    StoredEvent expected;
    // The state the impulse leaves the worker in, and its numbers then.
    int state;
    uint startNumberAfter;
    uint startRunAfter;
    QString serialKinds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImpulseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ImpulseCase& c, std::ostream* os)
{
    *os << c.name;
}

// The time the table expects, read from today's date when the program starts. It must be the same
// instant as the default ticksAt(10, 0) of impulse(), because the stored ticks are compared
// exactly.
const qint64 At10 = UI::DateTime::qDateTimeToTicks(QDateTime(QDate::currentDate(), QTime(10, 0)));

// clang-format off
const ImpulseCase ImpulseCases[] = {
    // Editing disabled: the start window runs out at once (no timer runs)
    // and the next bib is chosen.
    {"NumberedWindowRunsOutToTheNextBib", 1, {}, 3, 0, SIEnum::START_EDIT_DISABLED,
     {3, 1, START_BIT_FLAG, At10}, SingleStartWorker::IDLE, 4, 1, QStringLiteral("0")},
    // Editing enabled: the number is offered for confirmation.
    {"EditingEnabledOffersTheNumber", 1, {}, 3, 0, SIEnum::START_EDIT_ENABLED,
     {3, 1, START_BIT_FLAG, At10}, SingleStartWorker::EVENT_NUMBER_EDIT, 3, 1, QStringLiteral("0")},
    // The expected bib already started: the impulse is stored without number.
    {"StartedBibLeavesTheImpulseWithoutNumber", 1, {{3, 1}}, 3, 0, SIEnum::START_EDIT_ACTIVE,
     {0, 1, START_BIT_FLAG, At10}, StartThread::EVENT_NO_NUMBER_EDIT, 0, 1, QString()},
    // A bib carried by the impulse, runs counted per athlete: its next run.
    {"CarriedBibTakesItsNextRun", 0, {{7, 1}}, 3, 7, SIEnum::START_EDIT_ACTIVE,
     {7, 2, START_BIT_FLAG, At10}, SingleStartWorker::EVENT_NUMBER_EDIT, 7, 2, QStringLiteral("0")},
    // A carried bib that already started in the race's fixed run: no number.
    {"CarriedStartedBibInAFixedRunHasNoNumber", 1, {{7, 1}}, 3, 7, SIEnum::START_EDIT_ACTIVE,
     {0, 1, START_BIT_FLAG, At10}, StartThread::EVENT_NO_NUMBER_EDIT, 0, 1, QString()},
};
// clang-format on

class StartImpulse : public StartWorkerTest, public ::testing::WithParamInterface<ImpulseCase>
{
};

// The generator replaces the running index in the test name by the name of the case, so a single
// row can be chosen with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, StartImpulse, ::testing::ValuesIn(ImpulseCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Runs one impulse through the worker and compares three things: the record in the race file, the
// state and numbers the worker is left with, and what went out on the serial line.
TEST_P(StartImpulse, IsStoredForTheRightBibAndRun)
{
    const ImpulseCase& c = GetParam();
    open(true, c.currentRun);
    // The earlier starts are in the events model before the worker exists, so the impulse meets a
    // bib that already counts as started.
    for (const auto& [bib, run] : c.startedBefore)
        storeStart(bib, run);
    DrivenStart& start = worker(c.startNumber);
    // Set by hand because a race opened with run 0 fixes no run for the worker. In that case bib 7
    // has run 1 stored, and the worker must move from run 1 to run 2 by itself.
    start.setStartRun(1);
    start.setEditStatus(c.editStatus);
    // Created after the number and run are set, so it holds only changes that the impulse causes.
    QSignalSpy numbers(&start, &StartThread::startNumberChanged);
    impulse(c.carriedBib);

    start.take(SingleStartWorker::NewEventCommand);
    start.settle();

    const std::vector<StoredEvent> events = storedEvents();
    // An assertion and not an expectation, since back() on an empty vector is undefined. The one
    // extra record also shows that the impulse was stored once and not twice.
    ASSERT_EQ(events.size(), c.startedBefore.size() + 1);
    EXPECT_EQ(events.back(), c.expected);
    EXPECT_EQ(start.workerState(), c.state);
    EXPECT_EQ(start.startNumber(), c.startNumberAfter);
    EXPECT_EQ(start.startRun(), c.startRunAfter);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.last().at(0).toString(), QString::number(c.startNumberAfter));
    EXPECT_EQ(serialKinds(), c.serialKinds);
    // Storing takes the impulse out of the start buffer. If it stayed there, the next command
    // would store it again.
    EXPECT_TRUE(buffers.keys(0).isEmpty());
    // The start light saw the impulse first (and, running no sequence, let
    // it be stored).
    ASSERT_TRUE(UI::lightOf(*m_race));
    EXPECT_EQ(UI::lightOf(*m_race)->checkedEvents(), 1);
}

// The skip modes: only "skip all" stores the impulse as a skipped start at
// once, and "semi-automatic" chooses no next number.
struct SkipCase
{
    SIEnum::SkipMode mode;
    qint64 flag;
    qint64 storedBib;
    // With bib 3 expected, the two modes that go on by themselves give 4, the semi-automatic one
    // leaves 0, and skipping everything keeps 3, because bib 3 has not started.
    uint startNumberAfter;
};

// Each mode gets its own race, so bib 3 has not started yet and exactly one record can be expected
// every time.
TEST_F(StartWorkerTest, EachSkipModeStoresTheImpulseAndChoosesTheNextBibAsItSays)
{
    const SkipCase cases[] = {
        {SIEnum::NO_AUTOSKIP, START_BIT_FLAG, 3, 4},
        {SIEnum::SKIP_AUTO, START_BIT_FLAG, 3, 4},
        {SIEnum::SKIP_SEMIAUTO, START_BIT_FLAG, 3, 0},
        // A skipped start carries the first progressive number.
        {SIEnum::SKIP_ALL, START_BIT_FLAG | SKIPPED_FLAG, 1, 3},
    };
    for (const SkipCase& c : cases) {
        PrgSingleStart& program = open();
        program.setAutoSkip(c.mode);
        DrivenStart& start = worker(3);
        impulse();

        start.take(SingleStartWorker::NewEventCommand);
        start.settle();

        const std::vector<StoredEvent> events = storedEvents();
        ASSERT_EQ(events.size(), 1U) << "mode " << int(c.mode);
        EXPECT_EQ(events.front().bib, c.storedBib) << "mode " << int(c.mode);
        // The mask cuts the comparison down to the two flags that tell a start from a skipped
        // start; other bits of the record do not matter here.
        EXPECT_EQ(events.front().flag & (START_BIT_FLAG | SKIPPED_FLAG), c.flag) << "mode " << int(c.mode);
        EXPECT_EQ(start.startNumber(), c.startNumberAfter) << "mode " << int(c.mode);
        EXPECT_EQ(start.workerState(), SingleStartWorker::IDLE) << "mode " << int(c.mode);
        // The worker goes before the race is closed, because it was made from the program of that
        // race. The next turn of the loop then opens a new race and makes a new worker.
        m_worker.reset();
        close(m_race);
    }
}

TEST_F(StartWorkerTest, AnImpulseInTheEditMenuIsStoredSkippedAndChangesNothing)
{
    PrgSingleStart& program = open();
    // The edit mode belongs to the program and not to the worker, so the worker has to ask for it
    // when the impulse arrives.
    program.setIsInEdit(true);
    DrivenStart& start = worker(3);
    impulse();

    start.take(SingleStartWorker::NewEventCommand);

    ASSERT_EQ(storedEvents().size(), 1U);
    EXPECT_TRUE(storedEvents().front().flag & SKIPPED_FLAG);
    EXPECT_EQ(start.startNumber(), 3U);
    EXPECT_EQ(start.workerState(), SingleStartWorker::IDLE);
    // Kind 0 is what a numbered start sends in the impulse cases. Its absence shows that the
    // skipped impulse was not announced as a start.
    EXPECT_FALSE(serialKinds().contains(QLatin1Char('0')));
}

// The command can reach the worker when no impulse waits, for example when an earlier turn has
// already taken it. It must then leave number and state as they were.
TEST_F(StartWorkerTest, AnEmptyStartBufferStoresNothing)
{
    open();
    DrivenStart& start = worker(3);

    start.take(SingleStartWorker::NewEventCommand);

    EXPECT_TRUE(storedEvents().empty());
    EXPECT_EQ(start.workerState(), SingleStartWorker::IDLE);
    EXPECT_EQ(start.startNumber(), 3U);
}

// In group mode the number is the group: its start line is a group line.
TEST_F(StartWorkerTest, AGroupStartIsStoredForTheGroupAndPrintedAsAGroupLine)
{
    open();
    // Set before the worker is made, so the number 2 it starts with is read as a group from the
    // beginning.
    m_race->setIsGroupMode(true);
    DrivenStart& start = worker(2);
    impulse();

    start.take(SingleStartWorker::NewEventCommand);
    start.settle();

    ASSERT_EQ(storedEvents().size(), 1U);
    EXPECT_EQ(storedEvents().front().bib, 2);
    // Line type 11 is the group's start line; the skip test shows type 0 for the start of a single
    // athlete.
    EXPECT_EQ(printedKinds(), std::vector<uint>{11});
}

// The board is given bib 3 in run 1 first, and the impulse for the same bib then has to produce
// exactly one command. There is no settle(), so the command must go out while the impulse is being
// handled and not with the choice of the next bib.
TEST_F(StartWorkerTest, AnIndividualStartIsShownRunningWhenTheBoardHoldsItsBib)
{
    open();
    UI::boardsOf(*m_race)->setBoardAthlete(3U, 1);
    DrivenStart& start = worker(3);
    impulse();

    start.take(SingleStartWorker::NewEventCommand);

    const QVector<UI::RunningDisplayboard::BoardCommand> sent = UI::boardsOf(*m_race)->sentCommands();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().code, 512U);
    EXPECT_EQ(sent.front().bibNumber, boost::optional<uint>(3));
    EXPECT_EQ(sent.front().run, 1U);
    EXPECT_TRUE(m_race->raceBoardFlag());
}

// The category puts each started bib into its group; a forerunner's start is
// marked as such and joins no group.
TEST_F(StartWorkerTest, ACategoryPutsTheStartedBibIntoItsGroupAndAForerunnerIntoNone)
{
    open();
    DrivenStart& start = worker(3);
    // Categories count from 1 and group indexes from 0, so category 2 puts bib 3 into the group
    // with index 1, which is what isOfGroup() returns below.
    start.setCategory(2);
    impulse();
    start.take(SingleStartWorker::NewEventCommand);
    start.settle();
    EXPECT_EQ(m_race->groupsModel()->isOfGroup(3, 1, 1U), boost::optional<uint>(1));

    m_race->setIsForerunnerEnabled(true);
    // Enabling the forerunner mode does not change the number directly. It posts a number command
    // to mailbox 0, which may arrive a little later, so the test waits up to a second for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending(0) > 0; }, 1000));
    QVariant a;
    QVariant b;
    // The last argument takes the command out of the mailbox, and its data lands in a. The test
    // then hands both to take(), since no loop of the worker's own is running to serve the
    // mailbox.
    ASSERT_TRUE(UI::Utils::findMailboxCommand(0, SingleStartWorker::NumberCommand, a, b, true));
    start.take(SingleStartWorker::NumberCommand, a);
    start.settle();
    EXPECT_EQ(start.startNumber(), 1U);
    // Bib 4, chosen after the start of 3, is saved so that the normal order can be resumed after
    // the forerunners. The default 99 would show that nothing had been saved.
    EXPECT_EQ(m_race->loadUIntValue(m_entity->idRace(), QStringLiteral("BibNumberBeforeForerunner"), 99), 4U);
    impulse();
    start.take(SingleStartWorker::NewEventCommand);
    start.settle();

    const std::vector<StoredEvent> events = storedEvents();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events.back().bib, 1);
    EXPECT_TRUE(events.back().flag & FORERUNNER_FLAG);
    EXPECT_FALSE(m_race->groupsModel()->isOfGroup(1, 1, 1U));
}

// --- The window after a numbered impulse ---

TEST_F(StartWorkerTest, ASkipDuringTheWindowSkipsTheStartAndKeepsTheNumber)
{
    // The window is kept open by a running timer and ended by a skip. The start has already been
    // sent and printed by then, so it must be withdrawn, and bib 3 stays the expected one.
    open();
    timersRunWhenLoaded = true;
    DrivenStart& start = worker(3);
    impulse();
    // Queued, so that it runs only when the worker serves its events inside the window. A direct
    // call would come before the impulse was taken and would find no start to skip.
    QMetaObject::invokeMethod(&start, "skipEvent", Qt::QueuedConnection);

    start.take(SingleStartWorker::NewEventCommand);
    start.settle();

    const std::vector<StoredEvent> events = storedEvents();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events.front().bib, 1) << "the first progressive number";
    EXPECT_TRUE(events.front().flag & SKIPPED_FLAG);
    EXPECT_EQ(start.startNumber(), 3U);
    EXPECT_EQ(start.workerState(), SingleStartWorker::IDLE);
    // The start went out, then its withdrawal and annul line (the events
    // model adds the skip's own record and line).
    EXPECT_TRUE(serialKinds().startsWith(QStringLiteral("0a"))) << serialKinds().toStdString();
    // Checked first because the next two lines index into the list. Type 0 is the start line and
    // type 1 the line that annuls it, in that order.
    ASSERT_GE(printedKinds().size(), 2U);
    EXPECT_EQ(printedKinds()[0], 0U);
    EXPECT_EQ(printedKinds()[1], 1U);
    EXPECT_EQ(loadedTimers, (std::vector<std::pair<int, uint>>{{StartTimer, EditTime}}));
    EXPECT_TRUE(runningTimers.empty());
}

TEST_F(StartWorkerTest, EditingEnabledDuringTheWindowOpensTheNumberEdit)
{
    open();
    timersRunWhenLoaded = true;
    DrivenStart& start = worker(3);
    QSignalSpy requests(&start, &SingleStartWorker::editStatusChanged);
    impulse();
    // Queued for the same reason as a skip: the status must change while the window is open. Set
    // earlier, it would test the plain case of editing enabled before the impulse.
    QMetaObject::invokeMethod(
        &start, [&start] { start.setEditStatus(SIEnum::START_EDIT_ENABLED); }, Qt::QueuedConnection);

    start.take(SingleStartWorker::NewEventCommand);

    EXPECT_EQ(start.workerState(), SingleStartWorker::EVENT_NUMBER_EDIT);
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().at(0).value<SIEnum::EditStatus>(), SIEnum::START_EDIT_ACTIVE);
    // The entry that opens has no time limit, so it waits for the operator even though the window
    // before it was timed.
    EXPECT_EQ(start.entryTimeout(), boost::none);
    EXPECT_EQ(storedEvents().size(), 1U);
}

// --- The next athlete ---

// A planned start is a date and time: it is kept in ticks exactly.
TEST_F(StartWorkerTest, ThePlannedStartOfTheNextBibIsItsDateAndTime)
{
    // Opened as an existing race, so that begin() restores the number and run saved below. The
    // worker() helper is not used here because it would overwrite the restored number.
    open(false);
    const QDateTime afternoon(QDate::currentDate(), QTime(14, 30, 0));
    plan(3, 1, afternoon.addSecs(-60));
    plan(4, 1, afternoon);
    m_race->saveValue(QStringLiteral("StartNumber"), QStringLiteral("4"));
    m_race->saveValue(QStringLiteral("CurrentStartRun"), QStringLiteral("1"));
    m_worker = std::make_unique<DrivenStart>(UI::programOf<UI::PrgSingleStart>(m_race), nullptr);
    m_worker->begin();
    EXPECT_EQ(m_worker->startNumber(), 4U);
    EXPECT_EQ(m_worker->plannedStartTime(), boost::optional<qint64>(UI::DateTime::qDateTimeToTicks(afternoon)));

    // The start of 3 and the choice that follows give 4 the same time.
    m_worker->setStartNumber(3);
    // Cleared so that the time found at the end can come only from the choice of bib 4 after the
    // start of 3, not from what begin() had restored.
    m_worker->setPlannedStartTime(boost::none);
    impulse();
    m_worker->take(SingleStartWorker::NewEventCommand);
    m_worker->settle();
    EXPECT_EQ(m_worker->startNumber(), 4U);
    EXPECT_EQ(m_worker->plannedStartTime(), boost::optional<qint64>(UI::DateTime::qDateTimeToTicks(afternoon)));
}

// The steps run in order on one worker, so each expected number also shows what a refused command
// leaves behind: 8 is taken, then kept through the started bib 5, the empty data and the refresh,
// until 0 clears it.
TEST_F(StartWorkerTest, TheNumberCommandsChooseTheExpectedBib)
{
    open();
    storeStart(5, 1);
    DrivenStart& start = worker(3);
    QSignalSpy numbers(&start, &StartThread::startNumberChanged);
    struct Step
    {
        int code;
        QVariant a;
        uint startNumber;
    };
    const Step steps[] = {
        {SingleStartWorker::NumberCommand, setDataOf(8), 8},
        // A bib that started already is not taken.
        {SingleStartWorker::NumberCommand, setDataOf(5), 8},
        // Without a bib the command is the poster's error.
        {SingleStartWorker::NumberCommand, QVariant::fromValue(QSharedPointer<UI::SetData>::create()), 8},
        // A refresh keeps an expected bib that has not started.
        {SingleStartWorker::RefreshCommand, QVariant(), 8},
        {SingleStartWorker::NumberCommand, setDataOf(0), 0},
    };
    for (const Step& step : steps) {
        start.take(step.code, step.a);
        start.settle();
        EXPECT_EQ(start.startNumber(), step.startNumber) << "code " << step.code;
        EXPECT_EQ(start.workerState(), SingleStartWorker::IDLE);
    }
    EXPECT_EQ(numbers.last().at(0).toString(), QStringLiteral("0"));
}

TEST_F(StartWorkerTest, TheListAndTheArrowsMoveTheExpectedBib)
{
    open();
    storeStart(5, 1);
    DrivenStart& start = worker(3);
    QSignalSpy numbers(&start, &StartThread::startNumberChanged);

    // Only a start of the list's pick is taken, and only one not started.
    start.onNextItemSelected(9, 1, Qiv3Enum::QSTOP);
    // Refused because bib 5 has a start in run 1. The checks below show that a refused pick
    // changes no number and posts no command.
    start.onNextItemSelected(5, 1, Qiv3Enum::QSTART);
    EXPECT_EQ(start.startNumber(), 3U);
    EXPECT_EQ(pending(0), 0);
    start.onNextItemSelected(9, 1, Qiv3Enum::QSTART);
    EXPECT_EQ(start.startNumber(), 9U);
    EXPECT_EQ(pending(0), 1);

    start.onArrDown();
    EXPECT_EQ(start.startNumber(), 10U);
    start.onArrUp();
    start.onArrUp();
    EXPECT_EQ(start.startNumber(), 8U);
    // Only the arrows send the bib on the serial line: 9 becomes 10, then 9 and 8 on the way up.
    // The 9 picked from the list before them is not among the sent numbers.
    EXPECT_EQ(serial.sentBibNumbers(), (QVector<uint>{10, 9, 8}));
    EXPECT_EQ(numbers.last().at(0).toString(), QStringLiteral("8"));
}

// The refresh announces the start area as selected once no impulse waits;
// an impulse still waiting leaves the status to its own turn.
struct RefreshCase
{
    SIEnum::EditStatus editStatus;
    bool impulseWaits;
    int uiStatusSignals;
    std::vector<SIEnum::EditStatus> requests;
    // Counts the plain refresh signal. It takes the place of the status change when editing is
    // suspended or disabled, so a row expects one of the two signals, or neither when an impulse
    // waits.
    int uiRefreshes;
};

// One race and one worker serve all rows. The row with a waiting impulse has to be the last,
// because its impulse stays in the buffer and would hold back the announcement in any row after
// it.
TEST_F(StartWorkerTest, TheRefreshAnnouncesTheStartAreaAsItsEditStatusSays)
{
    const RefreshCase cases[] = {
        {SIEnum::START_EDIT_ACTIVE, false, 1, {SIEnum::START_EDIT_ENABLED}, 0},
        {SIEnum::START_EDIT_ENABLED, false, 1, {SIEnum::START_EDIT_ENABLED}, 0},
        {SIEnum::START_EDIT_SUSPENDED, false, 0, {SIEnum::START_EDIT_DISABLED}, 1},
        {SIEnum::START_EDIT_DISABLED, false, 0, {}, 1},
        {SIEnum::START_EDIT_ACTIVE, true, 0, {}, 0},
    };
    open();
    DrivenStart& start = worker(3);
    for (const RefreshCase& c : cases) {
        start.setEditStatus(c.editStatus);
        // Starts from a status other than the selected one, so that the change made by the refresh
        // can be seen.
        start.setUiStatus(SIEnum::STATUS_START_NUMBER_EDIT);
        if (c.impulseWaits)
            impulse();
        QSignalSpy uiStatus(&start, &SingleStartWorker::uiStatusChanged);
        QSignalSpy requests(&start, &SingleStartWorker::editStatusChanged);
        QSignalSpy refreshes(&start, &SingleStartWorker::uiStatusRefresh);
        // The commands in these mailboxes pile up from row to row, so only the difference is
        // compared. Each refresh passes one on to mailbox 1 and one to mailbox 2, even while an
        // impulse waits.
        const int stopBefore = pending(2);
        const int lapBefore = pending(1);

        start.setWorkerState(SingleStartWorker::REFRESH);
        start.settle();

        std::vector<SIEnum::EditStatus> requested;
        for (const QList<QVariant>& request : requests)
            requested.push_back(request.at(0).value<SIEnum::EditStatus>());
        EXPECT_EQ(uiStatus.count(), c.uiStatusSignals) << int(c.editStatus);
        EXPECT_EQ(requested, c.requests) << int(c.editStatus);
        EXPECT_EQ(refreshes.count(), c.uiRefreshes) << int(c.editStatus);
        EXPECT_EQ(start.uiStatus(), c.impulseWaits ? SIEnum::STATUS_START_NUMBER_EDIT : SIEnum::STATUS_START_SELECTED);
        EXPECT_EQ(pending(2), stopBefore + 1);
        EXPECT_EQ(pending(1), lapBefore + 1);
        EXPECT_EQ(start.workerState(), SingleStartWorker::IDLE);
    }
}

// A requeue stores the same impulse once more, without number, for another
// athlete.
TEST_F(StartWorkerTest, ARequeuedImpulseIsStoredAgainWithItsTime)
{
    open();
    DrivenStart& start = worker(3);
    // Active editing makes the worker stop in the number entry after it has stored the start.
    // Otherwise it would go on to bib 4 and the impulse could not be requeued from there.
    start.setEditStatus(SIEnum::START_EDIT_ACTIVE);
    // A time other than the default 10:00, so the second record can have it only from the impulse
    // that was put back.
    impulse(0, ticksAt(11, 15));
    start.take(SingleStartWorker::NewEventCommand);
    ASSERT_EQ(start.workerState(), SingleStartWorker::EVENT_NUMBER_EDIT);

    start.setWorkerState(StartThread::REQUEUE);
    start.settle();
    EXPECT_TRUE(start.isRequeued());
    EXPECT_EQ(start.startNumber(), 0U);
    // The requeue puts the impulse back into the buffer and sets the number to 0. Nothing is
    // stored yet; that is left to the next command, which finds the impulse like a new one.
    EXPECT_EQ(buffers.keys(0).size(), 1);
    start.take(SingleStartWorker::NewEventCommand);

    const std::vector<StoredEvent> events = storedEvents();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0], (StoredEvent{3, 1, START_BIT_FLAG, ticksAt(11, 15)}));
    EXPECT_EQ(events[1], (StoredEvent{0, 1, START_BIT_FLAG, ticksAt(11, 15)}));
    EXPECT_EQ(start.workerState(), StartThread::EVENT_NO_NUMBER_EDIT);
}

// --- Category ---

struct CategoryAnswer
{
    int key;
    QString typed;
};
// The input box is replaced through a plain function pointer, which can't capture anything, so the
// answer to give and the soft keys seen pass through these two globals.
CategoryAnswer categoryAnswer;
QStringList categorySoftKeys;

// Stands in for the operator: it keeps the soft keys offered and returns the prepared text and
// key. The text is filled in even for Escape, so the code under test has to ignore it by itself.
int answerCategoryBox(const QString&, QString& text, const QStringList& softKeys, int, int, const QString&)
{
    categorySoftKeys = softKeys;
    text = categoryAnswer.typed;
    return categoryAnswer.key;
}

struct CategoryCase
{
    const char* name;
    // -1 stands for the forerunner mode, 0 for no category, and a positive number for a category.
    int categoryBefore;
    CategoryAnswer answer;
    int categoryAfter;
    // The first soft key names the mode that F1 would switch to, so it reads ON while the
    // forerunner mode is off and OFF while it is on.
    const char* firstSoftKey;
    const char* shown;
};

TEST_F(StartWorkerTest, TheCategoryBoxSetsTheGroupOrTheForerunnerMode)
{
    const CategoryCase cases[] = {
        {"group typed", 0, {Qt::Key_F5, QStringLiteral("4")}, 4, "Forerunner ON", "4"},
        {"zero typed", 2, {Qt::Key_Enter, QStringLiteral("0")}, 2, "Forerunner ON", "2"},
        {"forerunner on", 2, {Qt::Key_F1, QString()}, -1, "Forerunner ON", "Forerunner"},
        {"forerunner off", -1, {Qt::Key_F1, QString()}, 0, "Forerunner OFF", ""},
        {"no category", 3, {Qt::Key_F3, QString()}, 0, "Forerunner ON", ""},
        {"left", 3, {Qt::Key_Escape, QStringLiteral("7")}, 3, "Forerunner ON", "3"},
    };
    UI::EventsListModelEx::setOperatorInputBox(&answerCategoryBox);
    for (const CategoryCase& c : cases) {
        open();
        DrivenStart& start = worker(3);
        start.setCategory(c.categoryBefore);
        // Brings the race's own forerunner mode into line with the category, since the category is
        // set here without going through the box.
        m_race->setIsForerunnerEnabled(c.categoryBefore == -1);
        categoryAnswer = c.answer;
        QSignalSpy shown(&start, &StartThread::categoryChanged);

        start.editCategory();

        EXPECT_EQ(start.category(), c.categoryAfter) << c.name;
        EXPECT_EQ(categorySoftKeys.value(0), QString::fromLatin1(c.firstSoftKey)) << c.name;
        EXPECT_EQ(m_race->isForerunnerEnabled(), c.categoryAfter == -1) << c.name;
        // Saving and announcing are checked only for a real change. The typed 0 with Enter keeps
        // category 2, and Escape keeps 3 although 7 was typed.
        if (c.categoryAfter != c.categoryBefore) {
            EXPECT_EQ(storedText(m_entity, QStringLiteral("Category")), std::to_string(c.categoryAfter)) << c.name;
            ASSERT_FALSE(shown.isEmpty()) << c.name;
            EXPECT_EQ(shown.last().at(0).toString(), QString::fromLatin1(c.shown)) << c.name;
        }
        m_worker.reset();
        close(m_race);
    }
    UI::EventsListModelEx::setOperatorInputBox(nullptr);
}

// --- The category picked from the race's groups ---

struct PickedCategoryCase
{
    const char* name;
    // How the operator leaves the box, and the text it then holds.
    int key;
    const char* text;
    // The group the next athlete to start is stored in; empty: in none.
    const char* storedGroup;
};

TEST_F(StartWorkerTest, TheCategoryPickedFromTheGroupsIsStoredWithTheNextStart)
{
    const PickedCategoryCase cases[] = {
        {"the second group, confirmed", Qt::Key_F5, "2", "Women"},
        {"the first group, with Enter", Qt::Key_Enter, "1", "Men"},
        {"no category", Qt::Key_F3, "", ""},
        {"the box left", Qt::Key_Escape, "2", ""},
    };
    QVariantMap offered;
    PickedCategoryCase answer{};
    auto hooks = std::make_shared<PrgSingleStart::ApplicationHooks>();
    hooks->askWithChoices = [&](const QString&, QString& text, const QStringList&, int, int,
                                const QVariantMap& choices) {
        offered = choices;
        text = QString::fromLatin1(answer.text);
        return answer.key;
    };
    PrgSingleStart::setApplicationHooks(hooks);
    // The deleter runs when the test is left, also through a failed assertion, even though the
    // pointer it holds is null. It is declared after offered and answer and so runs before they
    // are destroyed, which matters because the hook refers to both.
    const std::shared_ptr<void> removeHooks(nullptr, [](void*) { PrgSingleStart::setApplicationHooks(nullptr); });
    for (const PickedCategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        UI::GroupsListModelEx* groups = m_race->groupsModel();
        // The groups belong to run 1 and are added with indexes 0 and 1. The box offers them as
        // categories 1 and 2.
        groups->addGroup(1, 0, QStringLiteral("Men"));
        groups->addGroup(1, 1, QStringLiteral("Women"));
        DrivenStart& start = worker(3);
        answer = c;
        offered.clear();

        start.editCategory();
        // The groups of the run the next start is for, by category number.
        std::vector<std::string> choices;
        // QVariantMap iterates in the order of its keys, so the choices come out as 1 and then 2
        // and can be compared as a list.
        for (auto choice = offered.cbegin(); choice != offered.cend(); ++choice)
            choices.push_back((choice.key() + QLatin1Char(' ') + choice.value().toString()).toStdString());
        EXPECT_EQ(choices, (std::vector<std::string>{"1 Men", "2 Women"}));
        impulse();
        start.take(SingleStartWorker::NewEventCommand);
        start.settle();

        ASSERT_EQ(storedEvents().size(), 1U);
        EXPECT_EQ(storedEvents().front().bib, 3);
        // Reads the result from the race file and not from the model. A group holds ranges of
        // bibs, so bib 3 belongs to the one whose range includes it; no row gives an empty name.
        const auto groupInFile = [this] {
            QSqlQuery query = exec(QStringLiteral("SELECT GroupName FROM GroupBibs JOIN Groups "
                                                  "ON Groups.idGroup = GroupBibs.idGroup WHERE Groups.idRace = ? "
                                                  "AND Run = 1 AND BibFrom <= 3 AND BibTo >= 3"),
                                   {m_entity->idRace()});
            return query.next() ? query.value(0).toString() : QString();
        };
        const QString expected = QString::fromLatin1(c.storedGroup);
        // The group may reach the file later than the start does, so the query is repeated for up
        // to three seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return groupInFile() == expected; }, 3000)) << groupInFile().toStdString();
        m_worker.reset();
        close(m_race);
    }
}

// --- The fields of the start area ---

struct FocusCase
{
    const char* name;
    // Name of the slot, called through the meta-object system. A misspelt name is not found by the
    // compiler but by the assertion on invokeMethod().
    const char* slot;
    int state;
    SIEnum::EditStatus editStatus;
    SIEnum::UiStatus uiStatus;
    bool isAltHeld;
    // What follows: the edit status asked for, the one set, entry opened
    // (code 1), the key ending the running entry, a focus request.
    std::vector<SIEnum::EditStatus> requests;
    SIEnum::EditStatus editStatusAfter;
    int entryCommands;
    std::vector<int> endedWith;
    int focusRequests;
};

// The rows share one worker, and the state, edit status and display status are forced for each of
// them. A row need not be reachable from the one before it.
TEST_F(StartWorkerTest, TheFieldsOfTheStartAreaOpenTheirEntries)
{
    using S = SIEnum;
    using W = SingleStartWorker;
    // clang-format off
    const FocusCase cases[] = {
        {"number in the window", "onStartNumberCheckFocus", W::WAIT_WINDOW, S::START_EDIT_DISABLED, S::STATUS_START_SELECTED, false, {S::START_EDIT_ENABLED}, S::START_EDIT_DISABLED, 0, {}, 0},
        {"number being edited", "onStartNumberCheckFocus", W::IDLE, S::START_EDIT_ACTIVE, S::STATUS_START_NUMBER_EDIT, false, {}, S::START_EDIT_ACTIVE, 0, {}, 1},
        {"number enabled", "onStartNumberCheckFocus", W::IDLE, S::START_EDIT_ENABLED, S::STATUS_START_SELECTED, false, {}, S::START_EDIT_ACTIVE, 1, {}, 0},
        {"number disabled", "onStartNumberCheckFocus", W::IDLE, S::START_EDIT_DISABLED, S::STATUS_START_SELECTED, false, {S::START_EDIT_ACTIVE}, S::START_EDIT_DISABLED, 1, {}, 0},
        {"run in the event entry", "onStartRunCheckFocus", W::EVENT_NUMBER_EDIT, S::START_EDIT_ACTIVE, S::STATUS_START_NUMBER_EDIT, false, {}, S::START_EDIT_ACTIVE, 0, {Qiv3Enum::QKEY_F5}, 0},
        {"run with Alt", "onStartRunCheckFocus", W::NUMBER_ENTRY, S::START_EDIT_ACTIVE, S::STATUS_START_NUMBER_NO_TIME_EDIT, true, {}, S::START_EDIT_ACTIVE, 0, {}, 0},
        {"run when idle", "onStartRunCheckFocus", W::IDLE, S::START_EDIT_ACTIVE, S::STATUS_START_NUMBER_EDIT, false, {}, S::START_EDIT_ACTIVE, 0, {}, 0},
        {"run being edited", "onStartRunCheckFocus", W::EVENT_NUMBER_EDIT, S::START_EDIT_ACTIVE, S::STATUS_START_RUN_EDIT, false, {}, S::START_EDIT_ACTIVE, 0, {}, 1},
        {"run while suspended", "onStartRunCheckFocus", W::NUMBER_ENTRY, S::START_EDIT_SUSPENDED, S::STATUS_START_NUMBER_NO_TIME_EDIT, false, {S::START_EDIT_ACTIVE}, S::START_EDIT_SUSPENDED, 0, {Qiv3Enum::QKEY_F5}, 0},
        {"time in the event entry", "onStartTimeCheckFocus", W::EVENT_NUMBER_EDIT, S::START_EDIT_ACTIVE, S::STATUS_START_NUMBER_EDIT, false, {}, S::START_EDIT_ACTIVE, 0, {Qiv3Enum::QKEY_F4}, 0},
        {"time in the number entry", "onStartTimeCheckFocus", W::NUMBER_ENTRY, S::START_EDIT_ACTIVE, S::STATUS_START_NUMBER_NO_TIME_EDIT, false, {}, S::START_EDIT_ACTIVE, 0, {}, 0},
    };
    // clang-format on
    open();
    DrivenStart& start = worker(3);
    for (const FocusCase& c : cases) {
        QVariant a;
        QVariant b;
        // Takes out the entry commands that earlier rows left, one at a time until none is found.
        // Otherwise the count of mailbox 0 would include them.
        while (UI::Utils::findMailboxCommand(0, W::NumberEntryCommand, a, b, true)) {
        }
        keypad->endedWith.clear();
        keypad->isAltHeld = c.isAltHeld;
        start.setWorkerState(c.state);
        start.setEditStatus(c.editStatus);
        start.setUiStatus(c.uiStatus);
        QSignalSpy requests(&start, &W::editStatusChanged);
        int focusRequests = 0;
        // Any of the three focus signals is counted, so a row checks whether focus was asked for,
        // not which field asked.
        for (const auto signal : {&StartThread::forceFocusTxtStartNumber, &StartThread::forceFocusTxtStartRun,
                                  &StartThread::forceFocusTxtStartTime})
            QObject::connect(&start, signal, &start, [&focusRequests] { ++focusRequests; });

        // A direct connection runs the slot before the call returns, so its effects can be checked
        // at once.
        ASSERT_TRUE(QMetaObject::invokeMethod(&start, c.slot, Qt::DirectConnection)) << c.name;

        std::vector<S::EditStatus> requested;
        for (const QList<QVariant>& request : requests)
            requested.push_back(request.at(0).value<S::EditStatus>());
        EXPECT_EQ(requested, c.requests) << c.name;
        EXPECT_EQ(start.editStatus(), c.editStatusAfter) << c.name;
        EXPECT_EQ(pending(0), c.entryCommands) << c.name;
        EXPECT_EQ(keypad->endedWith, c.endedWith) << c.name;
        EXPECT_EQ(focusRequests, c.focusRequests) << c.name;
        // The lambdas above refer to focusRequests, which ends with this turn of the loop. They
        // stay connected as long as the worker lives, so without this a signal in the next row
        // would write to a variable that is gone.
        QObject::disconnect(&start, nullptr, &start, nullptr);
    }
}

// The same event is shown in two ways: as DNS by default, and with its stored time when the second
// argument is true. An empty event still sends a signal, with an empty text that clears the field.
TEST_F(StartWorkerTest, TheStartTimeShowsADidNotStartUnlessItsTimeIsAskedFor)
{
    open();
    DrivenStart& start = worker(5);
    start.declareDNS();
    const EventPtr dns = m_race->eventsModel()->events().back();
    QSignalSpy times(&start, &StartThread::startTimeChanged);

    start.setCurrentEvent(dns, false);
    start.setCurrentEvent(dns, true);
    start.setCurrentEvent(EventPtr(), false);

    ASSERT_EQ(times.count(), 3);
    EXPECT_EQ(times.at(0).at(0).toString(), QStringLiteral("DNS"));
    EXPECT_EQ(times.at(1).at(0).toString(),
              UI::DateTime::displayTime(dns->Ticks(), m_race->timePrecision() + uint(Qiv3Enum::QFMT_CRONO)));
    EXPECT_FALSE(times.at(1).at(0).toString().isEmpty());
    EXPECT_EQ(times.at(2).at(0).toString(), QString());
}

// --- Did not start ---

struct DnsCase
{
    const char* name;
    SIEnum::EditStatus editStatus;
    uint startNumber;
    bool startedBefore;
    bool stored;
};

TEST_F(StartWorkerTest, DidNotStartIsStoredOnlyForAnExpectedBibThatHasNotStarted)
{
    const DnsCase cases[] = {
        {"disabled", SIEnum::START_EDIT_DISABLED, 5, false, true},
        {"enabled", SIEnum::START_EDIT_ENABLED, 5, false, true},
        {"being edited", SIEnum::START_EDIT_ACTIVE, 5, false, false},
        {"suspended edit", SIEnum::START_EDIT_SUSPENDED, 5, false, false},
        {"started", SIEnum::START_EDIT_DISABLED, 5, true, false},
        {"no number", SIEnum::START_EDIT_DISABLED, 0, false, false},
    };
    for (const DnsCase& c : cases) {
        open();
        if (c.startedBefore)
            storeStart(5, 1);
        DrivenStart& start = worker(c.startNumber);
        start.setEditStatus(c.editStatus);
        // Taken after the earlier start has been stored, so the checks below see only what
        // declareDNS() adds.
        const size_t before = storedEvents().size();
        const QString sentBefore = serialKinds();
        const size_t printedBefore = printedKinds().size();

        start.declareDNS();

        const std::vector<StoredEvent> events = storedEvents();
        ASSERT_EQ(events.size(), before + (c.stored ? 1 : 0)) << c.name;
        if (c.stored) {
            EXPECT_EQ(events.back().bib, 5) << c.name;
            EXPECT_EQ(events.back().run, 1) << c.name;
            // 129 is the value of both flags together, so the record must be a start and marked as
            // not started at the same time.
            EXPECT_EQ(events.back().flag & (START_BIT_FLAG | NP_FLAG), 129) << c.name;
            EXPECT_EQ(serialKinds().mid(sentBefore.size()), QStringLiteral("P")) << c.name;
            ASSERT_EQ(printedKinds().size(), printedBefore + 1) << c.name;
            EXPECT_EQ(printedKinds().back(), 2U) << c.name;
            // The worker is told to go on to the next bib.
            EXPECT_EQ(pending(0), 1) << c.name;
            start.take(SingleStartWorker::RefreshCommand);
            start.settle();
            // The record just stored makes bib 5 count as started, so the refresh does not keep it
            // and goes on to 6.
            EXPECT_EQ(start.startNumber(), 6U) << c.name;
        } else {
            EXPECT_EQ(serialKinds(), sentBefore) << c.name;
        }
        m_worker.reset();
        close(m_race);
        QVariant a;
        QVariant b;
        // take() was handed the refresh directly, so the copy that was posted still waits in
        // mailbox 0. It is removed here because the next row expects exactly one.
        while (UI::Utils::findMailboxCommand(0, SingleStartWorker::RefreshCommand, a, b, true)) {
        }
    }
}

TEST_F(StartWorkerTest, AGundersenReferenceCannotBeDeclaredNotStartedFromTheSecondRun)
{
    PrgSingleStart& program = open(true, 2);
    program.setIsGundersen(true);
    // Bib 9 names bib 5 as its reference in run 2, which makes 5 the first of a group. It has no
    // planned time, because only the reference matters here.
    plan(9, 2, boost::none, 5);
    DrivenStart& start = worker(5);
    start.setStartRun(2);

    start.declareDNS();

    EXPECT_TRUE(storedEvents().empty());
    // The refusal is told to the operator, and nothing is stored. The text is compared exactly, so
    // a change of wording has to be made here too.
    EXPECT_EQ(messages, QStringList{QStringLiteral("The first of a group should start in any case")});
}

// --- The close of the race ---

// The window of a start without number has no time limit: closing the race
// while it waits ends the worker all the same.
TEST_F(StartWorkerTest, ClosingTheRaceEndsTheWindowOfAStartWithoutNumber)
{
    open();
    storeStart(3, 1);
    // Here the worker runs on a thread of its own and not in the test's hands, because the point
    // is whether a thread that really waits can be ended.
    auto* start = SingleStartWorker::createOnThread<StartThread>(UI::programOf<UI::PrgSingleStart>(m_race), nullptr);
    start->thread()->start();
    start->resumeWorker();
    // Bib 3 started in the race's run: the impulse is stored without number.
    impulse(3);
    // The impulse has to be in the buffer before this call, since the worker looks there when it
    // is told of an event.
    start->eventReceived();
    // Serves this thread's events while it waits, for five seconds at most. Closing before the
    // worker has reached its window would not test the wait.
    ASSERT_TRUE(serveUntil([start] { return start->isInWaitWindow(); }, 5000));

    // Takes the address of the pointer and sets it to null once the worker has ended, so no one
    // can use the old worker afterwards.
    EXPECT_TRUE(SingleStartWorker::stopAtClose(&start));
    EXPECT_EQ(start, nullptr);
    // The earlier start of bib 3 and the impulse without number: closing the race ends the wait
    // but does not lose what was stored.
    EXPECT_EQ(storedEvents().size(), 2U);
}

} // namespace
} // namespace Kx::Qiv3::Test
