// The start worker's number entry on a real race file: each case puts the
// worker in one of its three entry states, has the keypad answer the entry
// key by key, and reads back what the race file holds, the worker's next
// state and numbers, the status shown, what the serial lines, the printer
// and the real-time ranking were asked, and what the operator was told.
#include "workertestsupport.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/programof.h"
#include "printer/printer.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "ranking/rankingslistmodelex.h"
#include "recordingserial.h"

#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::PrgSingleStart;
using UI::RunningRace;
using UI::SingleStartWorker;
using UI::StartThread;
using UI::WorkerKeypad;
using K = Qiv3Enum;

// In the hexadecimal flag column of the expected rows Start reads 1, Stop reads 4 and Dns reads
// 81. Annulling a start adds 20, so an annulled start reads 21 and an annulled did-not-start reads
// a1.
constexpr qint64 Start = START_BIT_FLAG;
constexpr qint64 Stop = STOP_BIT_FLAG;
constexpr qint64 Dns = START_BIT_FLAG | NP_FLAG;
// The clock runs at 50000 ticks a second here, so the first stored event lies at 180000000 ticks,
// one hour.
constexpr qint64 TicksOfFirst = 50000 * 3600;

using Answer = ScriptedKeypad::Answer;

// The worker with its entry states in reach of the test, which runs them
// on its own thread one turn at a time.
class EntryWorker : public StartThread
{
public:
    using StartThread::StartThread;
    using StartThread::runEventNoNumberEdit;
    using StartThread::runEventNumberEdit;
    using StartThread::runNumberEntry;

    // Runs one pass of an entry state without the worker's loop, so the test can look at the
    // worker between passes. A state other than the first two named here falls through to the
    // numberless entry, so a caller must pass one of the three entry states.
    void runTurn(int state)
    {
        // The state is set before the entry runs: an entry that leaves the state alone then reads
        // back as staying where it was, which the arrow and cancel tests rely on.
        setWorkerState(state);
        if (state == NUMBER_ENTRY)
            runNumberEntry();
        else if (state == EVENT_NUMBER_EDIT)
            runEventNumberEdit();
        else
            runEventNoNumberEdit();
    }
};

// Holds an open race, a worker that has not been started on a thread, and recorders for what the
// worker sends out. GoogleTest builds a new fixture for each test, so recorded messages, timers
// and the event clock start empty each time.
class StartEntryTest : public RaceFileTest, protected ScriptedOperatorBoxes
{
protected:
    // The order matters: mailboxes, message sink and hooks must be in place before the worker is
    // built, because building it asks the keypad hook for its keypad. A failed assertion in here
    // skips the test body, but TearDown still runs.
    void SetUp() override
    {
        RaceFileTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        // The sink captures this fixture, so TearDown has to take it out again before the fixture
        // goes.
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { messages << text; });
        installBoxes();
        auto hooks = std::make_shared<SingleStartWorker::ApplicationHooks>();
        // The worker receives the ownership of the keypad and the fixture keeps a plain pointer to
        // script it. Each worker built while the hook is set overwrites that pointer, a stop
        // worker included.
        hooks->createKeypad = [this]() -> std::unique_ptr<WorkerKeypad> {
            auto pad = std::make_unique<ScriptedKeypad>();
            keypad = pad.get();
            return pad;
        };
        // Notes the number of the timer that was to be stopped, so a test can check that an entry
        // ended its window.
        hooks->stopSoftwareTimer = [this](int timer) { stoppedTimers << timer; };
        SingleStartWorker::setApplicationHooks(hooks);

        m_race = QSharedPointer<RunningRace>::create(nullptr, storeRace(QStringLiteral("SI_AS")), true);
        // The outputs are the fixture's own recorder and printer. They are declared before the
        // race member, so they are destroyed after it.
        m_race->setOutputs(&printer, &serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        program = UI::programOf<UI::PrgSingleStart>(m_race);
        ASSERT_NE(program, nullptr);
        // Plain objects stand in for the input fields of the form. The keypad reports the object
        // name of the field it was offered, which is how a test tells a number entry from a run
        // entry. The form is their parent and deletes them.
        for (const char* name : {"txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory"}) {
            auto* field = new QObject(&form);
            field->setObjectName(QLatin1String(name));
        }
        worker = std::make_unique<EntryWorker>(program, &form);
        // Proves that building the worker went through the hook; the tests use this pointer
        // without checking it again.
        ASSERT_NE(keypad, nullptr);
    }

    // Takes things down against the order of SetUp: the worker goes first because it was given the
    // program and the form, then the race, and the mailboxes are unhooked from the context before
    // they are deleted. The keypad pointer is dangling once the worker is gone.
    void TearDown() override
    {
        worker.reset();
        UI::CoreContext::setOpenRace(nullptr);
        close(m_race);
        // The raw event buffers are static and outlive the race, so an impulse left in one would
        // reach the next test.
        UI::RawEventsListModel::clearAllEvents();
        SingleStartWorker::setApplicationHooks(nullptr);
        removeBoxes();
        UI::CoreContext::setInfoMessageSink({});
        UI::CoreContext::setMailboxes(nullptr);
        m_mailboxes.deleteMailboxes();
        RaceFileTest::TearDown();
    }

    UI::EventsListModelEx& events() { return *m_race->eventsModel(); }

    // A start or stop stored before the entry; its time is one second later
    // than the one stored before it.
    EventPtr store(uint bib, uint run, uint channel, qint64 flags)
    {
        // The first call gives 180000000 ticks, the second 180050000 and so on, so events stored
        // in one test have distinct, rising times whatever their number or run.
        const qint64 ticks = TicksOfFirst + 50000 * qint64(m_stored++);
        return events().store(boost::none, bib, run, channel, 1, ticks, flags);
    }

    // The race's events in row order as "bib/run/channel/flag", flag in
    // hexadecimal without the bits this device stamps on its own events.
    std::vector<std::string> storedRows() const
    {
        // Reads the database rather than the event list, so a change made in memory but not
        // written shows up as a difference. A start of 7 in run 1 reads "7/1/0/1", and a stop in
        // run 2 reads "7/2/65535/4", as the stop channel is stored as 65535.
        QSqlQuery query = exec(QStringLiteral("SELECT BibNumber, Run, LogicalChannel, Flag FROM Events "
                                              "WHERE idRace = ? ORDER BY RowIndex"),
                               {m_race->idRace()});
        std::vector<std::string> rows;
        while (query.next()) {
            // The stamped bits are masked out before the flag is printed, otherwise each expected
            // value would have to carry them.
            const qint64 flag = query.value(3).toLongLong() & ~(OWNER_FLAG | CONFIRMED_FLAG);
            rows.push_back(QStringLiteral("%1/%2/%3/%4")
                               .arg(query.value(0).toLongLong())
                               .arg(query.value(1).toLongLong())
                               .arg(query.value(2).toLongLong())
                               .arg(flag, 0, 16)
                               .toStdString());
        }
        return rows;
    }

    // Gives each event sent to the serial lines as its kind and number, in sending order. When a
    // start changes from 5 to 8 the expected pair is "a 5", "0 8": first the withdrawal under the
    // old number, then the start under the new one.
    std::vector<std::string> serialKinds() const
    {
        std::vector<std::string> sent;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEvents())
            sent.push_back(QStringLiteral("%1 %2").arg(QLatin1Char(output.kind)).arg(output.event->BibNumber())
                               .toStdString());
        return sent;
    }

    // Gives each purge asked of the real-time ranking as "bib/run/channel". The helper does not
    // clear the list, so a test that runs several turns has to compare with what was there before.
    std::vector<std::string> purges() const
    {
        std::vector<std::string> requests;
        for (const auto& purge : m_race->realTimeRankingModel()->purges())
            requests.push_back(
                QStringLiteral("%1/%2/%3").arg(purge.bibNumber).arg(purge.run).arg(purge.logicalChannel).toStdString());
        return requests;
    }

    // Empties the mailbox while reading it, so a second call would not see the same commands. A
    // command that carries SetData reads like "0 bib 8", with 0 when the data has no number; other
    // commands give just their id, like "5".
    std::vector<std::string> mailbox(int index)
    {
        std::vector<std::string> commands;
        while (const auto command = UI::Utils::getMailboxCommand(index, 0)) {
            QString text = QString::number(command->id);
            if (const auto data = command->a.value<QSharedPointer<UI::SetData>>())
                text += QStringLiteral(" bib %1").arg(data->bibNumber.value_or(0));
            commands.push_back(text.toStdString());
        }
        return commands;
    }

    TestBufferOwner buffers;
    UI::Printer printer;
    UI::TestSerial::RecordingSerial serial;
    PrgSingleStart* program = nullptr;
    std::unique_ptr<EntryWorker> worker;
    // Owned by the worker; valid until that worker is destroyed.
    ScriptedKeypad* keypad = nullptr;
    QStringList messages;
    QList<int> stoppedTimers;

    RunningRace& race() { return *m_race; }
    QObject form;

private:
    UI::WorkerMailboxes m_mailboxes;
    QSharedPointer<RunningRace> m_race;
    // Counts the stored events to space their times.
    int m_stored = 0;
};

// --- NUMBER_ENTRY: a number typed while no start waits ---

struct NumberEntryCase
{
    // Becomes the last part of the GoogleTest name, so it may hold letters and digits but no
    // spaces or punctuation, and must be unique in its table.
    const char* name;
    // Starts stored before in run 1, as bib and flags.
    std::vector<std::pair<uint, qint64>> started;
    // The number the entry stands on before the operator types. After F3 the worker moves to the
    // next number if the typed number equals this one, and merely refreshes if it differs.
    uint entryNumber;
    // The race's run. 0 means that each athlete has a run of their own: number 7 with a start in
    // run 1 is then taken for run 2 instead of raising the question whether to annul.
    uint currentRun;
    std::vector<Answer> answers;
    // The operator's reply to a question such as whether to annul an existing start.
    bool sure;
    // Expected
    std::vector<std::string> rows;
    int nextState;
    uint startNumber;
    uint startRun;
    uint entryNumberAfter;
    std::vector<std::string> messages;
    std::vector<std::string> serial;
    // Numbers sent by themselves on the serial line, recorded apart from the events above.
    std::vector<uint> bibsSent;
};

// GoogleTest finds this by the type's namespace and prints the case name in a failure; without it
// the report would show the raw bytes of the struct.
void PrintTo(const NumberEntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface because the fixture already derives from a GoogleTest class;
// TestWithParam would bring in that base a second time.
class NumberEntry : public StartEntryTest, public ::testing::WithParamInterface<NumberEntryCase>
{
};

// Short names for the tables. Inside EntryWorker the same names still mean the enumerators
// inherited from StartThread.
constexpr int NUMBER_ENTRY = StartThread::NUMBER_ENTRY;
constexpr int REFRESH = StartThread::REFRESH;
constexpr int NEXT_NUMBER = StartThread::NEXT_NUMBER;

// clang-format off
const NumberEntryCase NumberEntryCases[] = {
    {"EnterTakesAFreeNumber", {}, 5, 1, {{7, K::QKEY_ENTER}}, false,
     {}, REFRESH, 7, 1, 7, {}, {}, {7}},
    {"ZeroClearsTheNumberWhateverTheKey", {}, 5, 1, {{0, K::QKEY_F3}}, false,
     {}, REFRESH, 0, 1, 0, {}, {}, {}},
    {"EscapeLeavesEverything", {}, 5, 1, {{7, K::QKEY_ESCAPE}}, false,
     {}, REFRESH, 0, 1, 5, {}, {}, {}},
    {"EnterOnAStartedNumberDeclinedKeepsTheStart", {{7, Start}}, 5, 1, {{7, K::QKEY_ENTER}}, false,
     {"7/1/0/1"}, REFRESH, 0, 1, 5, {}, {}, {}},
    {"EnterOnAStartedNumberAnnulsItWhenAgreed", {{7, Start}}, 5, 1, {{7, K::QKEY_ENTER}}, true,
     {"7/1/0/21"}, REFRESH, 7, 1, 5, {}, {"a 7"}, {7}},
    // A start marked as a speed impulse is not the athlete's start, yet the
    // athlete is on course.
    {"EnterOnARunningNumberIsRefused", {{7, Start | SPEED_BIT_FLAG}}, 5, 1, {{7, K::QKEY_ENTER}}, false,
     {"7/1/0/11"}, REFRESH, 0, 1, 5, {"This athlete is already running"}, {}, {}},
    {"RunsPerAthleteMoveAStartedNumberToItsNextRun", {{7, Start}}, 5, 0, {{7, K::QKEY_ENTER}}, false,
     {"7/1/0/1"}, REFRESH, 7, 2, 7, {}, {}, {7}},
    {"F1OnANumberWithoutStartSaysSo", {}, 5, 1, {{7, K::QKEY_F1}}, false,
     {}, REFRESH, 0, 1, 5, {"Number 7 not assigned  !"}, {}, {}},
    {"F1AnnulsTheStartWhenAgreed", {{7, Start}}, 5, 1, {{7, K::QKEY_F1}}, true,
     {"7/1/0/21"}, REFRESH, 0, 1, 5, {}, {"a 7"}, {}},
    {"F2OnADnsStartIsRefused", {{7, Dns}}, 5, 1, {{7, K::QKEY_F2}}, false,
     {"7/1/0/81"}, REFRESH, 0, 1, 5, {"Number 7 not assigned  !"}, {}, {}},
    {"F3StoresANotStartedStartAndGoesOnWhenOffered", {}, 7, 1, {{7, K::QKEY_F3}}, false,
     {"7/1/0/81"}, NEXT_NUMBER, 0, 1, 7, {}, {"P 7"}, {}},
    {"F3OnAnotherNumberRefreshes", {}, 5, 1, {{7, K::QKEY_F3}}, false,
     {"7/1/0/81"}, REFRESH, 0, 1, 5, {}, {"P 7"}, {}},
    {"F3DeclinedAnnulmentStoresNothing", {{7, Start}}, 7, 1, {{7, K::QKEY_F3}}, false,
     {"7/1/0/1"}, REFRESH, 0, 1, 7, {}, {}, {}},
    {"F3AfterAgreedAnnulmentStoresTheDns", {{7, Start}}, 7, 1, {{7, K::QKEY_F3}}, true,
     {"7/1/0/21", "7/1/0/81"}, NEXT_NUMBER, 0, 1, 7, {}, {"a 7", "P 7"}, {}},
    {"F4OnADnsStartIsRefused", {{7, Dns}}, 7, 1, {{7, K::QKEY_F4}}, false,
     {"7/1/0/81"}, REFRESH, 0, 1, 7, {"Can't edit DNS event"}, {}, {}},
    {"F5TakesTheRunThenTheNumber", {}, 5, 1, {{7, K::QKEY_F5}, {3, K::QKEY_ENTER}}, false,
     {}, REFRESH, 7, 3, 7, {}, {}, {7}},
};
// clang-format on

TEST_P(NumberEntry, KeyDecidesWhatIsStoredAndWhatComesNext)
{
    // Take F3AfterAgreedAnnulmentStoresTheDns: 7 has a start in run 1 and the operator agrees to
    // annul it. Its row turns from 1 to 21, a second row 81 is added, and the line carries "a 7"
    // and then "P 7". The typed 7 equals the entry number, so the worker goes on to the next
    // number.
    const NumberEntryCase& c = GetParam();
    race().setCurrentRun(c.currentRun);
    for (const auto& [bib, flags] : c.started)
        store(bib, 1, K::QSTART, flags);
    // The worker's run is set apart from the race's run. With race run 0 this 1 is where the
    // worker starts, and finding the start of 7 in run 1 moves it to 2.
    worker->setStartRun(1);
    worker->setEntryNumber(c.entryNumber);
    answerSure = c.sure;
    for (const Answer& answer : c.answers)
        keypad->answers.push_back(answer);
    // Connected before the turn, since a spy records just the signals emitted after it was made.
    QSignalSpy statuses(worker.get(), &SingleStartWorker::uiStatusChanged);

    worker->runTurn(NUMBER_ENTRY);

    EXPECT_EQ(storedRows(), c.rows);
    EXPECT_EQ(worker->workerState(), c.nextState);
    EXPECT_EQ(worker->startNumber(), c.startNumber);
    EXPECT_EQ(worker->startRun(), c.startRun);
    EXPECT_EQ(worker->entryNumber(), c.entryNumberAfter);
    EXPECT_EQ(texts(messages), c.messages);
    EXPECT_EQ(serialKinds(), c.serial);
    const QVector<uint> bibsSent = serial.sentBibNumbers();
    EXPECT_EQ(std::vector<uint>(bibsSent.begin(), bibsSent.end()), c.bibsSent);
    // An assertion that ends the test, as taking the first element of an empty list below would be
    // undefined.
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::UiStatus>(), SIEnum::STATUS_START_NUMBER_NO_TIME_EDIT);
    ASSERT_FALSE(keypad->offered.empty());
    EXPECT_EQ(keypad->offered.front().field, QStringLiteral("txtStartNumber"));
    // 59999 is the highest number; the arrow test stops at it and the substitute dialog refuses
    // 60000.
    EXPECT_EQ(keypad->offered.front().max, 59999u);
}

INSTANTIATE_TEST_SUITE_P(StartWorker, NumberEntry, ::testing::ValuesIn(NumberEntryCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Arrow up offers the typed number minus one and arrow down the typed number plus one, within 1 to
// 59999. Without a neighbour in that range the entry number stays at 5: this holds for up from 1
// or 0 and for down from 59999.
TEST_F(StartEntryTest, ArrowsOfferTheNeighbourNumberAndStopAtTheEnds)
{
    struct Step
    {
        // What the keypad returns for the entry. The neighbour is counted from this and not from
        // the entry number 5: 59998 with arrow down gives 59999.
        uint typed;
        int key;
        uint offered;
    };
    const Step steps[] = {
        {5, K::QKEY_ARR_UP, 4},     {4, K::QKEY_ARR_DOWN, 5},     {1, K::QKEY_ARR_UP, 5},
        {0, K::QKEY_ARR_UP, 5},     {59999, K::QKEY_ARR_DOWN, 5}, {59998, K::QKEY_ARR_DOWN, 59999},
    };
    worker->setStartNumber(3);
    worker->setEntryNumber(5);
    for (const Step& step : steps) {
        keypad->answers.push_back({step.typed, step.key});
        worker->runTurn(NUMBER_ENTRY);
        EXPECT_EQ(worker->workerState(), NUMBER_ENTRY) << step.typed;
        EXPECT_EQ(worker->entryNumber(), step.offered) << step.typed;
        // Puts the entry back to 5, so each step begins alike and an unchanged 5 can be expected
        // at the ends.
        if (step.offered != 5)
            worker->setEntryNumber(5);
    }
    // Browsing with the arrows must touch neither the number being started nor the race file.
    EXPECT_EQ(worker->startNumber(), 3u);
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(StartEntryTest, TypedKeyBeforeTheEntryIsDroppedWhenAConfirmationOrTheBoardKeyAndElseKept)
{
    // An Enter left over from before would confirm the new entry at once, so it is thrown away
    // before the entry opens. Escape ends each of the three entries without storing anything.
    keypad->typedKeys = {K::QKEY_ENTER};
    keypad->answers.push_back({7, K::QKEY_ESCAPE});
    worker->runTurn(NUMBER_ENTRY);
    EXPECT_TRUE(keypad->typedKeys.empty());

    // Digits typed ahead are the beginning of the number and must survive, in their order.
    keypad->typedKeys = {K::QKEY_5, K::QKEY_6};
    keypad->answers.push_back({7, K::QKEY_ESCAPE});
    worker->runTurn(NUMBER_ENTRY);
    EXPECT_EQ(std::vector<int>(keypad->typedKeys.begin(), keypad->typedKeys.end()),
              (std::vector<int>{K::QKEY_5, K::QKEY_6}));

    // Just the board key at the front is taken out; the 5 behind it stays for the entry.
    keypad->typedKeys = {K::QKEY_BDISP, K::QKEY_5};
    keypad->answers.push_back({7, K::QKEY_ESCAPE});
    worker->runTurn(NUMBER_ENTRY);
    EXPECT_EQ(std::vector<int>(keypad->typedKeys.begin(), keypad->typedKeys.end()), (std::vector<int>{K::QKEY_5}));
}

// A not-started start the race file refuses is not stored, and the made-up
// event does not come back later as a start impulse of the start buffer.
TEST_F(StartEntryTest, ARefusedNotStartedStartLeavesNoImpulseBehind)
{
    // SQLite aborts each insert into Events from here on, which makes storing the not-started
    // start fail while the rest of the race file still works.
    exec(QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'refused'); "
                        "END"));
    worker->setStartRun(1);
    worker->setEntryNumber(7);
    keypad->answers.push_back({7, K::QKEY_F3});

    worker->runTurn(NUMBER_ENTRY);

    EXPECT_TRUE(storedRows().empty());
    EXPECT_TRUE(serialKinds().empty());
    // Buffer 0 is the one from which the worker takes start impulses; an event left there would
    // later be handled as a real start.
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(0), 0);
}

// A not-started start replacing one that reached the finish takes the
// athlete out of the real-time ranking, whatever run it ranks.
TEST_F(StartEntryTest, ANotStartedStartOverAFinishedAthletePurgesItsResult)
{
    // The ranking shows run 1 by runs; the athlete is in run 2.
    race().setCurrentRun(1);
    // Neither reason to purge an ordinary annulled start applies here: the ranking goes by runs
    // and shows run 1, and run 2 does not count for the total. The purge expected below therefore
    // comes from the athlete having a finish.
    race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    race().setRunsForTotal(2, false);
    store(7, 2, K::QSTART, Start);
    store(7, 2, K::QSTOP, Stop);
    worker->setStartRun(2);
    worker->setEntryNumber(7);
    answerSure = true;
    keypad->answers.push_back({7, K::QKEY_F3});

    worker->runTurn(NUMBER_ENTRY);

    EXPECT_EQ(storedRows(), (std::vector<std::string>{"7/2/0/21", "7/2/65535/4", "7/2/0/81"}));
    // Looks at the last request alone, so earlier ones are left open. It names number 7, run 2 and
    // the stop channel 65535.
    const std::vector<std::string> requests = purges();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "7/2/65535");
    // The worker goes back to the race's run.
    EXPECT_EQ(worker->startRun(), 1u);
    // The typed number equals the entry number, which in the table leads to the next number. Here
    // the run also falls back from 2 to 1, and the worker refreshes instead.
    EXPECT_EQ(worker->workerState(), REFRESH);
}

// Alt F4 sends the start again as a plain record; the start itself keeps
// its flags, in the list and in the race file.
TEST_F(StartEntryTest, AResentStartKeepsItsFlags)
{
    store(7, 1, K::QSTART, Start);
    race().setCurrentRun(1);
    worker->setStartRun(1);
    worker->setEntryNumber(7);
    // The third value is the Alt key; F4 without it asks for an edit of the start.
    keypad->answers.push_back({7, K::QKEY_F4, true});

    worker->runTurn(NUMBER_ENTRY);

    ASSERT_EQ(serial.sentEvents().size(), 1);
    EXPECT_EQ(serial.sentEvents().first().kind, '0');
    // The record sent must have its lower 32 flag bits clear, while the start it was made from
    // keeps its start bit. This fails if the worker clears the flags on the shared event instead
    // of on a copy.
    EXPECT_EQ(serial.sentEvents().first().event->Flag() & 0xFFFFFFFF, 0);
    // Looks the start up in the event list in memory; the row check below covers the race file.
    const EventPtr start = events().findPrevious(QVariant(), 7, 1, K::QSTART, EventPtr(), 0, EDIT_EXCLUDED_FLAGS);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->hasFlag(Start));
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"7/1/0/1"}));
    EXPECT_EQ(worker->workerState(), NEXT_NUMBER);
}

// --- The substitute dialog ---

TEST_F(StartEntryTest, SubstituteMovesTheStartToAFreeNumberAfterRefusingNumbersOutOfRange)
{
    store(7, 1, K::QSTART, Start);
    worker->setStartRun(1);
    worker->setEntryNumber(7);
    keypad->answers.push_back({7, K::QKEY_F2});
    // The dialog has Ok as its fourth button and Cancel as its fifth, so F4 confirms and F5
    // cancels. 0 and 60000 lie outside 1 to 59999 and "x" is no number, so each of them brings the
    // question back until 9 is accepted.
    inputAnswers = {{QStringLiteral("0"), K::QKEY_F4},
                    {QStringLiteral("60000"), K::QKEY_F4},
                    {QStringLiteral("x"), K::QKEY_F4},
                    {QStringLiteral("9"), K::QKEY_F4}};

    worker->runTurn(NUMBER_ENTRY);

    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.first(), QStringLiteral("Substitute N.7 with N. [|||Ok|Cancel]"));
    const std::vector<std::string> rows = storedRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "9/1/0/1");
    EXPECT_EQ(worker->startNumber(), 9u);
    EXPECT_EQ(worker->entryNumber(), 9u);
    // The replaced 7 was the number the entry stood on, so the worker goes on to the next number.
    // In the following test the entry stands on 5 and the worker refreshes.
    EXPECT_EQ(worker->workerState(), NEXT_NUMBER);
    EXPECT_FALSE(race().realTimeRankingModel()->redoRequests().isEmpty());
}

// A substitute number whose start is a did-not-start: that start is annulled
// and the substituted start takes its number.
TEST_F(StartEntryTest, SubstituteOverANotStartedNumberAnnulsThatStart)
{
    store(7, 1, K::QSTART, Start);
    store(9, 1, K::QSTART, Dns);
    worker->setStartRun(1);
    worker->setEntryNumber(5);
    keypad->answers.push_back({7, K::QKEY_F2});
    inputAnswers = {{QStringLiteral("9"), K::QKEY_F4}};

    worker->runTurn(NUMBER_ENTRY);

    // The first row is the old start of 7, now carrying 9 with its flags unchanged. The second is
    // the did-not-start of 9, whose 81 became a1 by the annulled bit 20.
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"9/1/0/1", "9/1/0/a1"}));
    EXPECT_EQ(worker->workerState(), REFRESH);
}

// The dialog is answered with 9 but left by Cancel, by Escape, or with no key at all. In each case
// the start keeps number 7 and the number entry stays open.
TEST_F(StartEntryTest, SubstituteCancelledOrUnanswerableChangesNothing)
{
    // The casts give the list one element type, as it could not be deduced from key enumerators
    // mixed with a plain 0.
    for (const int key : {int(K::QKEY_F5), int(K::QKEY_ESCAPE), 0}) {
        store(7, 1, K::QSTART, Start);
        // Taken anew in each round, because the annulled starts of earlier rounds stay in the race
        // file.
        const std::vector<std::string> before = storedRows();
        worker->setEntryNumber(7);
        worker->setWorkerState(NUMBER_ENTRY);
        keypad->answers.push_back({7, K::QKEY_F2});
        inputAnswers = {{QStringLiteral("9"), key}};
        worker->runTurn(NUMBER_ENTRY);
        EXPECT_EQ(storedRows(), before) << key;
        EXPECT_EQ(worker->workerState(), NUMBER_ENTRY) << key;
        EventPtr start = events().findPrevious(QVariant(), 7, 1, K::QSTART, EventPtr(), 0, EDIT_EXCLUDED_FLAGS);
        ASSERT_TRUE(start);
        // Removes the start from play, so that the next round can store a new start for 7 in the
        // same run.
        events().annulEvent(start, false);
    }
}

// --- EVENT_NUMBER_EDIT: the number of a start just stored ---

struct EventEditCase
{
    const char* name;
    // Number and run of starts stored earlier; unlike in NumberEntryCase the second value is not
    // the flags.
    std::vector<std::pair<uint, uint>> started;
    // The start just stored (E) with its number.
    uint storedNumber;
    uint currentRun;
    int previousState;
    std::vector<Answer> answers;
    bool sure;
    std::vector<std::string> rows;
    int nextState;
    // Assigning a number leaves the entry number as it was, 5 in the table. A declined question
    // about a taken number clears it to 0, and an arrow moves it to the next number to start.
    uint entryNumberAfter;
    std::vector<std::string> messages;
    std::vector<std::string> serial;
};

// Lets a failure report show the case name.
void PrintTo(const EventEditCase& c, std::ostream* os)
{
    *os << c.name;
}

class EventNumberEdit : public StartEntryTest, public ::testing::WithParamInterface<EventEditCase>
{
};

constexpr int EVENT_NUMBER_EDIT = StartThread::EVENT_NUMBER_EDIT;
constexpr int EVENT_NO_NUMBER_EDIT = StartThread::EVENT_NO_NUMBER_EDIT;
constexpr int REQUEUE = StartThread::REQUEUE;
// Short for the state that says a number was changed during the entry and is being looked at
// again.
constexpr int CHANGED = StartThread::NUMBER_CHANGED_IN_ENTRY;

// clang-format off
const EventEditCase EventEditCases[] = {
    {"ConfirmingTheShownNumberAcceptsUnchanged", {}, 5, 1, REFRESH, {{5, K::QKEY_ENTER}}, false,
     {"5/1/0/1"}, NEXT_NUMBER, 5, {}, {}},
    {"AnotherFreeNumberIsAssigned", {}, 5, 1, REFRESH, {{8, K::QKEY_ENTER}}, false,
     {"8/1/0/1"}, NEXT_NUMBER, 5, {}, {"a 5", "0 8"}},
    {"F3AssignsThenPutsTheImpulseBack", {}, 5, 1, REFRESH, {{8, K::QKEY_F3}}, false,
     {"8/1/0/1"}, REQUEUE, 5, {}, {"a 5", "0 8"}},
    {"ATakenNumberDeclinedClearsTheEntry", {{8, 1}}, 5, 1, REFRESH, {{8, K::QKEY_ENTER}}, false,
     {"8/1/0/1", "5/1/0/1"}, EVENT_NUMBER_EDIT, 0, {}, {}},
    {"ATakenNumberAnnulledWhenAgreed", {{8, 1}}, 5, 1, REFRESH, {{8, K::QKEY_ENTER}}, true,
     {"8/1/0/21", "8/1/0/1"}, NEXT_NUMBER, 5, {}, {"a 8", "0 8"}},
    {"F1AnnulsTheStart", {}, 5, 1, REFRESH, {{5, K::QKEY_F1}}, false,
     {"5/1/0/21"}, REFRESH, 5, {}, {"a 5"}},
    {"F2SkipsTheStart", {}, 5, 1, REFRESH, {{5, K::QKEY_F2}}, false,
     {"1/1/0/8001"}, REFRESH, 5, {}, {"a 5", "a 5", "S 1"}},
    {"ArrowsOfferTheNextNumberToStart", {}, 5, 1, REFRESH, {{5, K::QKEY_ARR_DOWN}}, false,
     {"5/1/0/1"}, EVENT_NUMBER_EDIT, 6, {}, {}},
    {"OtherKeysChangeNothing", {}, 5, 1, REFRESH, {{9, K::QKEY_ESCAPE}}, false,
     {"5/1/0/1"}, EVENT_NUMBER_EDIT, 5, {}, {}},
};
// clang-format on

TEST_P(EventNumberEdit, KeyDecidesTheNumberOfTheStoredStart)
{
    // Take ATakenNumberAnnulledWhenAgreed: 8 has a start and the start just stored has 5. Typing 8
    // and agreeing turns the first row into "8/1/0/21" and renumbers the second to "8/1/0/1",
    // while the line carries "a 8" and then "0 8".
    const EventEditCase& c = GetParam();
    race().setCurrentRun(c.currentRun);
    // Stored before the start being edited, so these rows come first in the expected list.
    for (const auto& [bib, run] : c.started)
        store(bib, run, K::QSTART, Start);
    worker->setStartRun(1);
    worker->setCurrentEvent(store(c.storedNumber, 1, K::QSTART, Start), false);
    // The entry shows the number the start already has, so Enter on 5 confirms it and sends
    // nothing.
    worker->setEntryNumber(c.storedNumber);
    worker->setPreviousState(c.previousState);
    // Gives the entry a time window; the check on the offer below expects the keypad to have been
    // told of it.
    worker->setEntryTimeout(600u);
    answerSure = c.sure;
    for (const Answer& answer : c.answers)
        keypad->answers.push_back(answer);
    QSignalSpy statuses(worker.get(), &SingleStartWorker::uiStatusChanged);

    worker->runTurn(EVENT_NUMBER_EDIT);

    EXPECT_EQ(storedRows(), c.rows);
    EXPECT_EQ(worker->workerState(), c.nextState);
    EXPECT_EQ(worker->entryNumber(), c.entryNumberAfter);
    EXPECT_EQ(texts(messages), c.messages);
    EXPECT_EQ(serialKinds(), c.serial);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::UiStatus>(), SIEnum::STATUS_START_NUMBER_EDIT);
    ASSERT_FALSE(keypad->offered.empty());
    EXPECT_TRUE(keypad->offered.front().timeout);
    // 0 is outside the range offered here, whereas the plain number entry accepts 0 to clear the
    // number.
    EXPECT_EQ(keypad->offered.front().min, 1u);
    // The entry window's timer is stopped once the entry ended.
    EXPECT_TRUE(stoppedTimers.contains(27));
}

INSTANTIATE_TEST_SUITE_P(StartWorker, EventNumberEdit, ::testing::ValuesIn(EventEditCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartEntryTest, ANumberChangedInTheEntryThatHasNoStartIsAssigned)
{
    // The entry was refused once (8 runs) and now shows 8 as a number
    // changed in the entry; the operator types 9, which has no start: there
    // is nothing to annul, and 9 is assigned without a question.
    store(8, 1, K::QSTART, Start);
    // 5 is the start being numbered, 8 is the number shown and 9 is the one typed, so a mix-up of
    // the three would change a different row.
    race().setCurrentRun(1);
    worker->setStartRun(1);
    worker->setCurrentEvent(store(5, 1, K::QSTART, Start), false);
    worker->setEntryNumber(8);
    worker->setPreviousState(CHANGED);
    keypad->answers = {{9, K::QKEY_ENTER}};

    worker->runTurn(EVENT_NUMBER_EDIT);

    EXPECT_EQ(storedRows(), (std::vector<std::string>{"8/1/0/1", "9/1/0/1"}));
    EXPECT_EQ(worker->workerState(), NEXT_NUMBER);
    // No question may appear, although the shown number 8 does have a start.
    EXPECT_TRUE(asked.isEmpty());
}

// A number the race file refuses to write leaves the start as it was, sends
// no withdrawal of its number and keeps the entry open.
TEST_F(StartEntryTest, ARefusedNumberLeavesTheStartAndTheEntryOpen)
{
    race().setCurrentRun(1);
    worker->setStartRun(1);
    worker->setCurrentEvent(store(5, 1, K::QSTART, Start), false);
    worker->setEntryNumber(5);
    worker->setPreviousState(REFRESH);
    // Giving the stored start another number updates its row, so the trigger lets inserts pass and
    // fails just that step.
    exec(QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON Events BEGIN SELECT RAISE(ABORT, 'refused'); "
                        "END"));
    keypad->answers = {{8, K::QKEY_ENTER}};

    worker->runTurn(EVENT_NUMBER_EDIT);

    EXPECT_EQ(storedRows(), (std::vector<std::string>{"5/1/0/1"}));
    // A withdrawal "a 5" sent before the write had succeeded would tell the receiver that 5 is
    // gone while the race file still has it.
    EXPECT_TRUE(serialKinds().empty());
    EXPECT_EQ(worker->workerState(), EVENT_NUMBER_EDIT);
}

// F4 and F5 edit the time and the run of the stored start and come back to
// its number entry, which then checks the number before assigning it.
TEST_F(StartEntryTest, TimeAndRunEditsComeBackToTheNumberEntry)
{
    race().setCurrentRun(1);
    worker->setStartRun(1);
    worker->setCurrentEvent(store(5, 1, K::QSTART, Start), false);
    worker->setEntryNumber(5);
    worker->setPreviousState(REFRESH);
    worker->setEntryTimeout(600u);
    // The first turn uses up one answer, as F4 leads to the time correction. The second turn uses
    // two: F5 opens the run field and Enter takes run 2 there.
    keypad->answers = {{6, K::QKEY_F4}, {6, K::QKEY_F5}, {2, K::QKEY_ENTER}};
    QSignalSpy statuses(worker.get(), &SingleStartWorker::uiStatusChanged);

    worker->runTurn(EVENT_NUMBER_EDIT);
    EXPECT_EQ(worker->workerState(), EVENT_NUMBER_EDIT);
    // The typed 6 is kept as the entry number but not yet written, so the stored row still says 5
    // at the end.
    EXPECT_EQ(worker->entryNumber(), 6u);
    EXPECT_EQ(worker->previousState(), EVENT_NO_NUMBER_EDIT);
    worker->runTurn(EVENT_NUMBER_EDIT);
    EXPECT_EQ(worker->workerState(), EVENT_NUMBER_EDIT);
    EXPECT_EQ(worker->startRun(), 2u);
    // The window of 600 set above is gone after the run edit, so the entry that follows is not cut
    // short.
    EXPECT_FALSE(worker->entryTimeout());

    std::vector<int> shown;
    for (const QList<QVariant>& status : statuses)
        shown.push_back(int(status.at(0).value<SIEnum::UiStatus>()));
    EXPECT_EQ(shown, (std::vector<int>{SIEnum::STATUS_START_NUMBER_EDIT, SIEnum::STATUS_START_TIME_EDIT,
                                       SIEnum::STATUS_START_NUMBER_EDIT, SIEnum::STATUS_START_RUN_EDIT}));
    // Ends the test if an offer is missing, since the lines below index the third one.
    ASSERT_EQ(keypad->offered.size(), 3u);
    EXPECT_EQ(keypad->offered[2].field, QStringLiteral("txtStartRun"));
    EXPECT_EQ(keypad->offered[2].initial, 1u);
    EXPECT_EQ(keypad->offered[2].max, 999u);
    // Nothing was stored: the time correction was left.
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"5/1/0/1"}));
}

TEST_F(StartEntryTest, AStopWorkerWaitingForTheOldNumberFollowsTheNewOne)
{
    // Building the stop worker calls the keypad hook too, which points the fixture at the wrong
    // keypad; the start worker's pointer is saved and put back.
    ScriptedKeypad* startKeypad = keypad;
    auto stop = std::make_unique<UI::StopThread>(program, nullptr);
    keypad = startKeypad;
    // The stop worker waits for number 5 in run 1, the same number and run as the start that is
    // about to be renumbered.
    stop->setStopNumber(5);
    stop->setStopRun(1);
    program->setStopThread(std::move(stop));
    race().setCurrentRun(1);
    worker->setStartRun(1);
    worker->setCurrentEvent(store(5, 1, K::QSTART, Start), false);
    worker->setEntryNumber(5);
    worker->setPreviousState(REFRESH);
    keypad->answers = {{8, K::QKEY_ENTER}};

    worker->runTurn(EVENT_NUMBER_EDIT);

    EXPECT_EQ(storedRows(), (std::vector<std::string>{"8/1/0/1"}));
    EXPECT_EQ(worker->workerState(), NEXT_NUMBER);
    EXPECT_EQ(worker->startNumber(), 8u);
    // Reading a mailbox empties it, so each is read once. The new number 8 travels with the first
    // command; the second carries no number data.
    EXPECT_EQ(mailbox(2), (std::vector<std::string>{"0 bib 8"}));
    EXPECT_EQ(mailbox(1), (std::vector<std::string>{"5"}));
    // Lets the stop worker go while the race, the program and the hooks are still there.
    program->setStopThread(nullptr);
}

// The results of an annulled start leave the real-time ranking when the
// screen ranks totals the run counts in, or when the ranking shows its run
// (the race's current run, 1 here).
TEST_F(StartEntryTest, AnAnnulledStartIsPurgedFromTheRankingThatShowsIt)
{
    struct PurgeCase
    {
        Qiv3Enum::DisplayMode displayMode;
        bool runCountsForTotal;
        uint run;
        bool purged;
    };
    // Run 2 is purged from a ranking by totals if it counts, giving "5/2/65535", and is left alone
    // if it does not. In a ranking by runs the shown run decides: run 2 stays although it counts
    // for the total, and run 1 goes although it does not.
    const PurgeCase cases[] = {
        {Qiv3Enum::SHOW_TOTAL, true, 2, true},
        {Qiv3Enum::SHOW_TOTAL, false, 2, false},
        {Qiv3Enum::SHOW_MANCHE, true, 2, false},
        {Qiv3Enum::SHOW_MANCHE, false, 1, true},
    };
    race().setCurrentRun(1);
    // The ranking model keeps a run of its own, set here to match the race's current run.
    race().realTimeRankingModel()->setRankRun(1);
    for (const PurgeCase& c : cases) {
        race().setDisplayMode(c.displayMode);
        race().setRunsForTotal(int(c.run), c.runCountsForTotal);
        worker->setStartRun(c.run);
        // F1 annulled the start of the round before, so each round stores a new one to annul.
        worker->setCurrentEvent(store(5, c.run, K::QSTART, Start), false);
        worker->setEntryNumber(5);
        keypad->answers = {{5, K::QKEY_F1}};
        // Earlier rounds leave their purges in the list, so the round is judged by what it adds.
        const std::vector<std::string> before = purges();
        worker->runTurn(EVENT_NUMBER_EDIT);
        std::vector<std::string> expected = before;
        if (c.purged)
            expected.push_back(QStringLiteral("5/%1/65535").arg(c.run).toStdString());
        EXPECT_EQ(purges(), expected) << c.displayMode << " " << c.runCountsForTotal << " " << c.run;
    }
}

// --- EVENT_NO_NUMBER_EDIT: a start stored without a number ---

struct NoNumberCase
{
    const char* name;
    Answer answer;
    // Set for an impulse that was put back in its queue and taken again. Entering 0 then annuls
    // the start, and Escape without a number goes on; a start taken for the first time keeps
    // waiting in both cases.
    bool requeued;
    std::vector<std::string> rows;
    int nextState;
    uint entryNumberAfter;
    // Keys left waiting on the keypad after the turn. The key that ended the entry is put back for
    // the event entry, which acts on it.
    std::vector<int> typedKeys;
};

void PrintTo(const NoNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class EventNoNumberEdit : public StartEntryTest, public ::testing::WithParamInterface<NoNumberCase>
{
};

// clang-format off
const NoNumberCase NoNumberCases[] = {
    {"ANumberGoesOnToTheEventEntry", {8, K::QKEY_ENTER}, false, {"0/1/0/1"}, EVENT_NUMBER_EDIT, 8, {K::QKEY_ENTER}},
    {"F3KeepsItsKeyForTheEventEntry", {8, K::QKEY_F3}, false, {"0/1/0/1"}, EVENT_NUMBER_EDIT, 8, {K::QKEY_F3}},
    {"ZeroWaitsForANumber", {0, K::QKEY_ENTER}, false, {"0/1/0/1"}, EVENT_NO_NUMBER_EDIT, 0, {}},
    {"ZeroOnAPutBackImpulseAnnulsIt", {0, K::QKEY_ENTER}, true, {"0/1/0/21"}, NEXT_NUMBER, 0, {}},
    {"F1Annuls", {0, K::QKEY_F1}, false, {"0/1/0/21"}, REFRESH, 0, {}},
    {"F2Skips", {0, K::QKEY_F2}, false, {"1/1/0/8001"}, REFRESH, 0, {}},
    {"EscapeWithANumberRefreshes", {8, K::QKEY_ESCAPE}, false, {"0/1/0/1"}, REFRESH, 0, {}},
    {"EscapeWithoutNumberWaits", {0, K::QKEY_ESCAPE}, false, {"0/1/0/1"}, EVENT_NO_NUMBER_EDIT, 0, {}},
    {"EscapeWithoutNumberAfterARequeueGoesOn", {0, K::QKEY_ESCAPE}, true, {"0/1/0/1"}, NEXT_NUMBER, 0, {}},
};
// clang-format on

TEST_P(EventNoNumberEdit, KeyDecidesWhatBecomesOfTheNumberlessStart)
{
    // Take ANumberGoesOnToTheEventEntry: 8 and Enter leave the row at number 0. The 8 becomes the
    // entry number, Enter goes back to the typed keys and the state moves to the event entry,
    // which does the assigning.
    const NoNumberCase& c = GetParam();
    race().setCurrentRun(1);
    worker->setStartRun(1);
    // A start stored with number 0 has no athlete yet.
    worker->setCurrentEvent(store(0, 1, K::QSTART, Start), false);
    worker->setEntryNumber(0);
    worker->setIsRequeued(c.requeued);
    worker->setWorkerState(EVENT_NO_NUMBER_EDIT);
    keypad->answers.push_back(c.answer);
    QSignalSpy statuses(worker.get(), &SingleStartWorker::uiStatusChanged);

    worker->runTurn(EVENT_NO_NUMBER_EDIT);

    EXPECT_EQ(storedRows(), c.rows);
    EXPECT_EQ(worker->workerState(), c.nextState);
    EXPECT_EQ(worker->entryNumber(), c.entryNumberAfter);
    EXPECT_EQ(std::vector<int>(keypad->typedKeys.begin(), keypad->typedKeys.end()), c.typedKeys);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::UiStatus>(), SIEnum::STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT);
    ASSERT_FALSE(keypad->offered.empty());
    EXPECT_EQ(keypad->offered.front().initial, 0u);
}

INSTANTIATE_TEST_SUITE_P(StartWorker, EventNoNumberEdit, ::testing::ValuesIn(NoNumberCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartEntryTest, ANumberTypedForANumberlessStartIsStoredThroughTheEventEntry)
{
    race().setCurrentRun(1);
    worker->setStartRun(1);
    worker->setCurrentEvent(store(0, 1, K::QSTART, Start), false);
    // One answer for each of the two entries. The second 8 equals the shown number but not the
    // stored 0, so Enter has to write it, unlike a confirmation of a number the start already has.
    keypad->answers = {{8, K::QKEY_ENTER}, {8, K::QKEY_ENTER}};

    worker->runTurn(EVENT_NO_NUMBER_EDIT);
    // The second turn makes sense only if the first one handed over, so a wrong state ends the
    // test here.
    ASSERT_EQ(worker->workerState(), EVENT_NUMBER_EDIT);
    worker->runTurn(EVENT_NUMBER_EDIT);

    EXPECT_EQ(storedRows(), (std::vector<std::string>{"8/1/0/1"}));
    EXPECT_EQ(worker->workerState(), NEXT_NUMBER);
    // The put-back confirmation was dropped before the second entry.
    EXPECT_TRUE(keypad->typedKeys.empty());
}

// Both event entries need a current start. With none set they go back to refreshing without
// offering anything on the keypad.
TEST_F(StartEntryTest, AStartThatWentAwayLeavesTheEntryStatesWithoutAnEntry)
{
    for (const int state : {EVENT_NUMBER_EDIT, EVENT_NO_NUMBER_EDIT}) {
        worker->setCurrentEvent(EventPtr(), false);
        worker->runTurn(state);
        EXPECT_EQ(worker->workerState(), REFRESH) << state;
    }
    EXPECT_TRUE(keypad->offered.empty());
}

// On its own thread the worker runs the entries from its loop: code 1 opens
// the number entry, and a start impulse taken while the start area is
// active opens the entry of the stored start.
TEST_F(StartEntryTest, OnItsThreadTheWorkerTakesATypedNumberAndNumbersTheNextImpulse)
{
    race().setCurrentRun(1);
    // The fixture's own worker goes first, leaving one start worker and one keypad. Building the
    // new worker sets the keypad pointer again.
    worker.reset();
    StartThread* running = SingleStartWorker::createOnThread<StartThread>(program, &form);
    ScriptedKeypad* pad = keypad;
    pad->script({{7, K::QKEY_ENTER}, {8, K::QKEY_ENTER}});
    running->thread()->start();
    running->resumeWorker();
    // Waits up to five seconds, handling Qt events meanwhile. The command is posted once the
    // worker is idle, so the state seen below belongs to that command.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->workerState() == StartThread::IDLE; }, 5000));

    UI::Utils::postMailboxCommand(0, SingleStartWorker::NumberEntryCommand);
    // Waits for the number and the idle state together, because the number can be set before the
    // entry has finished.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return running->startNumber() == 7 && running->workerState() == StartThread::IDLE; }, 5000));

    running->setEditStatus(SIEnum::START_EDIT_ACTIVE);
    EventPtr impulse = rawEvent(Start, K::QSTART, TicksOfFirst);
    // The impulse is in the buffer before the command announces it, so the worker finds it when it
    // wakes.
    RawEventsListModel::putEvent(0, impulse);
    UI::Utils::postMailboxCommand(0, SingleStartWorker::NewEventCommand);
    // A finished script just says that the last answer was taken; the start may not be written
    // yet, so the row is awaited as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pad->isScriptDone() && storedRows() == std::vector<std::string>{
                                                                       "8/1/0/1"}; },
                                5000));

    std::vector<ScriptedKeypad::Offered> offered;
    {
        // The keypad goes with the worker.
        QMutexLocker lock(&pad->mutex);
        offered = pad->offered;
    }
    EXPECT_TRUE(SingleStartWorker::stopAtClose(&running));
    // Checked again after the stop, to see that closing the worker wrote nothing more.
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"8/1/0/1"}));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].field, QStringLiteral("txtStartNumber"));
    EXPECT_FALSE(offered[0].timeout);
    // The impulse was first given the typed 7 that was waiting, so the entry offered 7, and the
    // scripted 8 then replaced it.
    EXPECT_EQ(offered[1].initial, 7u);
    EXPECT_TRUE(offered[1].timeout);
}

} // namespace
} // namespace Kx::Qiv3::Test
