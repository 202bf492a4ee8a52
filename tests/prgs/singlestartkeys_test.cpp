// The single-start program's keys, line locks and status and running-time
// displays, on a race of a real race file with its three workers made but
// driven by the test: which worker a key reaches in each edit state, what
// the status display emits pass after pass, and the running time in each
// display mode.
#include "stopworkerfixture.h"

#include "core/datetime.h"
#include "core/semaenum.h"
#include "devices/sema.h"
#include "madeoutputs.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <atomic>
#include <map>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayboardCommand;
using UI::PrgSingleStart;
using UI::RunningRace;
using UI::RunningDisplayboard;
using UI::Sema;
using UI::SingleStartWorker;
using K = Qiv3Enum;
using S = SIEnum;

// A scripted keypad that counts the marks on its field.
class MarkedKeypad : public ScriptedKeypad
{
public:
    // Only adds up, so a test either sets the count to 0 before the key or compares it with the
    // value read before.
    void setError() override { ++errors; }
    int errors = 0;
};

// The edit statuses of the three areas.
struct Areas
{
    // The tables below fill these members by position, so the order start, lap, stop is part of
    // each case; swapping two members would silently change what the cases mean.
    S::EditStatus start;
    S::EditStatus lap;
    S::EditStatus stop;
};

// Joins the scripted program to the tests: the application hooks write what the program asks into
// the members below, setAreas puts the three workers in a given edit state, and the tests read
// back areas(), posted() and the recorded lists. Workers are present only after openWithWorkers,
// so the helpers that reach them need that call first.
class SingleStartKeysTest : public StopWorkerTest
{
protected:
    // The base fixture is set up first; then the program's hooks are replaced by lambdas that
    // record into this object. They capture this, so they may not stay installed after the fixture
    // is gone, and TearDown takes them out.
    void SetUp() override
    {
        StopWorkerTest::SetUp();
        auto hooks = std::make_shared<PrgSingleStart::ApplicationHooks>();
        // Text and duration are joined in one string, such as "Confirm bib number at arrival (1500
        // ms)", so a single comparison checks both.
        hooks->showMessage = [this](const QString& text, int timeoutMs) {
            boxMessages << QStringLiteral("%1 (%2 ms)").arg(text).arg(timeoutMs);
        };
        hooks->stopStatusRegistration = [this] { ++statusStops; };
        // Records the interval the program asks about and answers with the member of the same
        // name, so a test decides whether enough time has passed without waiting for a clock.
        hooks->isKeyTimeoutElapsed = [this](qint64 ms) {
            askedKeyTimeouts.push_back(ms);
            return isKeyTimeoutElapsed;
        };
        // The key stops here: it is recorded as queued and not passed on to a keypad, so a test
        // sees what the program would have handed to the entry.
        hooks->addKey = [this](int key) { queuedKeys.push_back(key); };
        // Alt counts as held for a set number of reads. With altHeldReads at 3 the reads numbered
        // 0, 1 and 2 answer true and the fourth answers false; with both counters at 0 Alt is not
        // held at all.
        hooks->isAltPressed = [this] { return altReads++ < altHeldReads; };
        // A timer the test has not set reads as 0. The lookup uses find, so asking for a timer
        // does not add an entry to the map.
        hooks->softwareTimerCount = [this](int index) {
            const auto found = timerCounts.find(index);
            return found == timerCounts.end() ? 0 : found->second;
        };
        PrgSingleStart::setApplicationHooks(hooks);
    }

    // The hooks are removed before the base fixture is torn down, while the members they write to
    // still exist. They are set through static functions, so leaving them in place would carry
    // them into the next test.
    void TearDown() override
    {
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        PrgSingleStart::setApplicationHooks(nullptr);
        StopWorkerTest::TearDown();
    }

    // The base hooks are installed first, so the two assignments here replace what the base put in
    // those places; the other way round the base could overwrite them.
    void installHooks(SingleStartWorker::ApplicationHooks& hooks) override
    {
        StopWorkerTest::installHooks(hooks);
        // keypadOf relies on this hook: its cast succeeds because the workers get a MarkedKeypad
        // from here.
        hooks.createKeypad = [] { return std::unique_ptr<UI::WorkerKeypad>(std::make_unique<MarkedKeypad>()); };
        // Besides recording the slot, it takes it out of the active set, so a later question
        // whether the slot still runs gets the answer that fits the stop.
        hooks.stopCyclicEvent = [this](int slot) {
            stoppedRegistrations.push_back(slot);
            activeCyclicEvents.erase(slot);
        };
    }

    // The race open with its three workers made as the program makes them,
    // not started: the test drives them.
    PrgSingleStart& openWithWorkers(uint currentRun = 1)
    {
        PrgSingleStart& prg = open(currentRun);
        // Each worker is given the program it belongs to and is then moved into it; from here on
        // the tests reach it only through the program's accessors.
        prg.setStartThread(std::make_unique<UI::StartThread>(&prg, nullptr));
        prg.setLapThread(std::make_unique<UI::LapThread>(&prg, nullptr));
        prg.setStopThread(std::make_unique<UI::StopThread>(&prg, nullptr));
        return prg;
    }

    // Writes the statuses straight into the workers, without any key, so a case can start from a
    // combination that keys alone might not lead to. A later call overwrites all three, which
    // keeps the cases of a table independent of each other.
    void setAreas(const Areas& areas)
    {
        program().startThread()->setEditStatus(areas.start);
        program().lapThread()->setEditStatus(areas.lap);
        program().stopThread()->setEditStatus(areas.stop);
    }

    // Reads the statuses back in the order setAreas takes them, so the result compares directly
    // with the Areas of a case.
    Areas areas() const
    {
        return {program().startThread()->editStatus(), program().lapThread()->editStatus(),
                program().stopThread()->editStatus()};
    }

    // Needs a worker whose keypad was made by the createKeypad hook above; with another kind of
    // keypad the cast gives null and there is nothing to refer to.
    static MarkedKeypad& keypadOf(SingleStartWorker& worker) { return *dynamic_cast<MarkedKeypad*>(worker.keypad()); }

    // Starts a new count of Alt reads. The default of 1000 stands for a key held throughout, 0 for
    // one not held, and a small number for one released in the middle of a loop that keeps reading
    // it.
    void holdAlt(int reads = 1000)
    {
        altReads = 0;
        altHeldReads = reads;
    }

    Sema& light() const { return *UI::lightOf(race()); }
    RunningDisplayboard& board() const { return *UI::boardsOf(race()); }

    // The mailboxes' commands of that code, per mailbox (start, lap, stop).
    std::vector<int> posted(int code)
    {
        // Counting takes the commands out of the mailboxes. Posting one entry command to the start
        // gives {1, 0, 0}, and asking again at once gives {0, 0, 0}; a test can therefore also
        // call this just to empty them.
        std::vector<int> counts;
        for (int mailbox : {0, 1, 2}) {
            int count = 0;
            while (takePosted(mailbox, code))
                ++count;
            counts.push_back(count);
        }
        return counts;
    }

    // The messages shown, in order, each with its duration in brackets.
    QStringList boxMessages;
    int statusStops = 0;
    // The answer of the timeout hook. It is true by default, so number keys pressed right after
    // one another are accepted unless a test turns it off.
    bool isKeyTimeoutElapsed = true;
    // One entry per question, holding the milliseconds asked about; an empty list proves that a
    // key did not consult the timeout.
    std::vector<qint64> askedKeyTimeouts;
    std::vector<int> queuedKeys;
    // Reads answered so far. The hook raises it on each read and holdAlt sets it back to 0.
    std::atomic<int> altReads{0};
    std::atomic<int> altHeldReads{0};
    // Remaining counts by timer index, as the softwareTimerCount hook reports them.
    std::map<int, int> timerCounts;
    std::vector<int> stoppedRegistrations;
};

// Lets EXPECT_EQ compare whole states, so a case also fails when a key changes an area it should
// have left alone.
bool operator==(const Areas& a, const Areas& b)
{
    return a.start == b.start && a.lap == b.lap && a.stop == b.stop;
}

// GoogleTest finds this operator through the namespace of Areas and prints the three statuses when
// a comparison fails; without it the message would show only raw bytes.
std::ostream& operator<<(std::ostream& os, const Areas& a)
{
    return os << "{start " << a.start << ", lap " << a.lap << ", stop " << a.stop << "}";
}

// Serves as the state both before and after in the case where a digit finds nothing to open.
constexpr Areas AllDisabled{S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_DISABLED};

// --- The arrows ---

struct ArrowCase
{
    // Printed by SCOPED_TRACE, so a failure inside the loop names its case.
    const char* name;
    Areas areas;
    // "start", "stop" or "none": the worker whose athlete moved.
    const char* moved;
};

// The worker that moved is recognised by its number leaving 0. Three athletes are stored and two
// of them have started, so there is somebody to move to at the start as well as at the finish.
TEST_F(SingleStartKeysTest, AnArrowMovesTheFirstEnabledAreaStopStartThenLap)
{
    // The stop wins over the start when both are enabled, and a suspended stop leaves the arrow to
    // the start. The lap has no athlete to move, and one active entry blocks the arrow even though
    // the start is enabled.
    const ArrowCase cases[] = {
        {"stop and start enabled", {S::START_EDIT_ENABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_ENABLED}, "stop"},
        {"start enabled", {S::START_EDIT_ENABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_DISABLED}, "start"},
        {"stop suspended, start enabled", {S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_SUSPENDED},
         "start"},
        {"lap enabled alone", {S::START_EDIT_DISABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_DISABLED}, "none"},
        {"an entry is active", {S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ACTIVE}, "none"},
    };
    PrgSingleStart& prg = openWithWorkers();
    storeAthletes({1, 2, 3});
    storeStart(1, 1, ticksAt(10, 0));
    storeStart(2, 1, ticksAt(10, 1));
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both numbers go back to 0 before each case; a number left by the case before would
        // otherwise be read as a move.
        prg.startThread()->setStartNumber(0);
        prg.stopThread()->setStopNumber(0);
        setAreas(c.areas);
        prg.onKeyPressed(K::QKEY_ARR_DOWN, 0);
        const bool startMoved = prg.startThread()->startNumber() != 0;
        const bool stopMoved = prg.stopThread()->stopNumber() != 0;
        // The expected word is made a std::string so that the contents are compared; two plain
        // character pointers would be compared by address.
        EXPECT_EQ(startMoved ? "start" : stopMoved ? "stop" : "none", std::string(c.moved));
        // The line above names the start first, so a key that moved both workers would still read
        // as "start"; this check tells the two apart.
        EXPECT_FALSE(startMoved && stopMoved);
    }
}

// --- The number keys ---

struct NumberKeyCase
{
    // Names the case in a failure, together with the key, since the table is run once per key.
    const char* name;
    Areas areas;
    // The full state expected, including the areas that must stay as they were.
    Areas after;
    // Commands 1 posted to the start, lap and stop mailboxes.
    std::vector<int> posted;
    // Whether the key itself goes on to the entry through the addKey hook. This is separate from
    // opening an entry: a key for an entry already open is queued without any command being
    // posted.
    bool queued;
};

// The search order here is start, stop, lap, unlike the arrows, which try the stop first. The one
// area chosen goes from enabled to active, its worker gets one command, and the key that opened
// the entry is queued as its first key.
TEST_F(SingleStartKeysTest, ADigitOpensTheFirstEnabledAreaStartStopThenLapOrGoesToTheOpenEntry)
{
    const Areas allEnabled{S::START_EDIT_ENABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_ENABLED};
    // Read the last case against the first: the start is enabled in both, but with the lap entry
    // already active the digit belongs to that entry, so no area changes, the counts are {0, 0, 0}
    // and the key is still queued.
    const NumberKeyCase cases[] = {
        {"all enabled", allEnabled, {S::START_EDIT_ACTIVE, S::LAP_EDIT_ENABLED, S::STOP_EDIT_ENABLED}, {1, 0, 0}, true},
        {"stop and lap enabled",
         {S::START_EDIT_DISABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_ENABLED},
         {S::START_EDIT_DISABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_ACTIVE},
         {0, 0, 1},
         true},
        {"lap enabled, start suspended",
         {S::START_EDIT_SUSPENDED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_DISABLED},
         {S::START_EDIT_SUSPENDED, S::LAP_EDIT_ACTIVE, S::STOP_EDIT_DISABLED},
         {0, 1, 0},
         true},
        {"nothing enabled", AllDisabled, AllDisabled, {0, 0, 0}, false},
        {"the lap entry is open",
         {S::START_EDIT_ENABLED, S::LAP_EDIT_ACTIVE, S::STOP_EDIT_DISABLED},
         {S::START_EDIT_ENABLED, S::LAP_EDIT_ACTIVE, S::STOP_EDIT_DISABLED},
         {0, 0, 0},
         true},
    };
    PrgSingleStart& prg = openWithWorkers();
    // Enter goes through the same cases with the same results as a digit: it opens an entry too.
    for (int key : {int(K::QKEY_5), int(K::QKEY_ENTER)}) {
        for (const NumberKeyCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " key " + std::to_string(key));
            queuedKeys.clear();
            setAreas(c.areas);
            prg.onKeyPressed(key, 0);
            EXPECT_EQ(areas(), c.after);
            // The count also empties the mailboxes, so the next case starts from none.
            EXPECT_EQ(posted(SingleStartWorker::NumberEntryCommand), c.posted);
            EXPECT_EQ(queuedKeys, c.queued ? std::vector<int>{key} : std::vector<int>{});
        }
    }
}

// The timeout hook takes the place of the clock: the first key finds the interval elapsed, the
// second does not.
TEST_F(SingleStartKeysTest, ANumberKeyWithin100MsOfTheLastQueuedOneIsDropped)
{
    PrgSingleStart& prg = openWithWorkers();
    setAreas({S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_DISABLED});
    prg.onKeyPressed(K::QKEY_5, 0);
    EXPECT_EQ(prg.startThread()->editStatus(), S::START_EDIT_ACTIVE);
    EXPECT_EQ(posted(SingleStartWorker::NumberEntryCommand), (std::vector<int>{1, 0, 0}));

    // The start entry is active by now, so the 7 would be queued as its next digit; only the
    // refused timeout keeps it out.
    isKeyTimeoutElapsed = false;
    prg.onKeyPressed(K::QKEY_7, 0);
    EXPECT_EQ(queuedKeys, std::vector<int>{K::QKEY_5});
    // Both keys asked, the accepted one included, and each asked about 100 ms.
    EXPECT_EQ(askedKeyTimeouts, (std::vector<qint64>{100, 100}));

    // Other keys are not number keys and are never held back.
    askedKeyTimeouts.clear();
    prg.onKeyPressed(K::QKEY_F2, 0);
    EXPECT_TRUE(askedKeyTimeouts.empty());
}

// --- The function keys ---

TEST_F(SingleStartKeysTest, F2FourTimesGoesThroughTheSkipModesBackToNone)
{
    // Every press emits both signals once, so the counts equal the number of presses. The modes
    // are read after each press, which pins down the order of the cycle and not just its end.
    PrgSingleStart& prg = openWithWorkers();
    QSignalSpy changed(&prg, &PrgSingleStart::autoSkipChanged);
    QSignalSpy refreshed(&prg, &PrgSingleStart::uiStatusRefresh);
    std::vector<S::SkipMode> modes;
    for (int press = 0; press < 4; ++press) {
        prg.onKeyPressed(K::QKEY_F2, 0);
        modes.push_back(prg.autoSkip());
    }
    EXPECT_EQ(modes, (std::vector<S::SkipMode>{S::SKIP_AUTO, S::SKIP_SEMIAUTO, S::SKIP_ALL, S::NO_AUTOSKIP}));
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(refreshed.count(), 4);
}

struct FunctionKeyCase
{
    const char* name;
    // A member of Qiv3Enum held as an int, the type onKeyPressed is given.
    int key;
    bool isGroupStart;
    S::EditStatus lap;
    bool isFastEdit;
    // Each case starts in automatic laps, so manual here means that the key switched the mode.
    S::LapMode lapModeAfter;
    // 0 or 1, read from whether the light is on after the key; the light is put off before it.
    int lightSwitchOns;
    int categoryBoxes;
};

// F3 may put a question to the operator, so these tests run on the scripted boxes and read the
// questions back from asked.
class SingleStartFunctionKeys : public WithScriptedBoxes<SingleStartKeysTest>
{
};

// The lap status alone decides between the two meanings of F3 and F4, while F5 acts only with the
// lap enabled. Fast edit turns off F4 and F5 whatever the lap status is.
TEST_F(SingleStartFunctionKeys, F3F4AndF5ActOnTheLapWhenItIsEnabledAndOnTheStartOtherwise)
{
    const auto manual = S::LAP_MODE_MANUAL;
    const auto automatic = S::LAP_MODE_AUTO;
    const FunctionKeyCase cases[] = {
        {"F3 single start, lap disabled: the category box", K::QKEY_F3, false, S::LAP_EDIT_DISABLED, false, automatic,
         0, 1},
        {"F3 group start, lap disabled: nothing", K::QKEY_F3, true, S::LAP_EDIT_DISABLED, false, automatic, 0, 0},
        {"F3 lap enabled: the skipped lap, no box", K::QKEY_F3, false, S::LAP_EDIT_ENABLED, false, automatic, 0, 0},
        {"F4 lap disabled: the start light", K::QKEY_F4, false, S::LAP_EDIT_DISABLED, false, automatic, 1, 0},
        {"F4 lap enabled: the lap's not arrived, no light", K::QKEY_F4, false, S::LAP_EDIT_ENABLED, false, automatic,
         0, 0},
        {"F4 in fast edit: nothing", K::QKEY_F4, false, S::LAP_EDIT_DISABLED, true, automatic, 0, 0},
        {"F5 lap enabled: manual laps", K::QKEY_F5, false, S::LAP_EDIT_ENABLED, false, manual, 0, 0},
        {"F5 lap disabled: nothing", K::QKEY_F5, false, S::LAP_EDIT_DISABLED, false, automatic, 0, 0},
        {"F5 in fast edit: nothing", K::QKEY_F5, false, S::LAP_EDIT_ENABLED, true, automatic, 0, 0},
    };
    PrgSingleStart& prg = openWithWorkers();
    for (const FunctionKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything a key of the table can change is set again for each case, so a switched lap
        // mode or a lit light does not leak into the next one.
        prg.setLapMode(S::LAP_MODE_AUTO);
        prg.setIsFastEditActive(c.isFastEdit);
        race().setIsGroupMode(c.isGroupStart);
        // The light is armed in manual mode and then put off, so F4 meant for the start shows as a
        // light that is on afterwards, and F4 meant for the lap as one still off.
        light().setSequenceMode(SemaEnum::SEQUENCE_MODE_MANUAL);
        light().setSequenceStatus(true);
        light().setSemaOff();
        asked.clear();
        setAreas({S::START_EDIT_DISABLED, c.lap, S::STOP_EDIT_ENABLED});
        prg.onKeyPressed(c.key, 0);
        EXPECT_EQ(prg.lapMode(), c.lapModeAfter);
        EXPECT_EQ(light().isOff() ? 0 : 1, c.lightSwitchOns) << "the light switched on";
        // Counts only the questions with this text, so other questions do not disturb the result.
        EXPECT_EQ(asked.filter(QStringLiteral("Insert category")).size(), c.categoryBoxes);
    }
    // F5 again brings the automatic laps back.
    prg.setIsFastEditActive(false);
    // The table proves the way from automatic to manual; starting from manual proves that the same
    // key goes back.
    prg.setLapMode(S::LAP_MODE_MANUAL);
    setAreas({S::START_EDIT_DISABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_DISABLED});
    prg.onKeyPressed(K::QKEY_F5, 0);
    EXPECT_EQ(prg.lapMode(), S::LAP_MODE_AUTO);
}

// --- The start light on F4 ---

struct StartLightCase
{
    const char* name;
    SemaEnum::SemaSequenceMode mode;
    // The state of the light before the key; the setup is checked against it before the key is
    // pressed.
    bool isOff;
    bool isArmed;
    bool hasRepetition;
    // What the light is afterwards and whether it was switched (on, off or
    // restarted off), or re-synchronised with the clock.
    bool isOffAfter;
    // Taken from the isOffChanged signal and not from a comparison of states, since a light that
    // is off and started again ends off as well: the autostart case is off before and after and
    // still counts as switched.
    bool switched;
    bool resynchronised;
};

// In manual mode the key simply turns the light over. In the automatic modes it does nothing
// unless the sequence is armed; when armed it puts the light off, except for an automatic light
// that is off and has a repetition time, which is started again in step with the clock.
TEST_F(SingleStartKeysTest, TheStartLightKeyFollowsTheSequenceMode)
{
    using M = SemaEnum;
    const StartLightCase cases[] = {
        {"manual, off: on", M::SEQUENCE_MODE_MANUAL, true, true, false, false, true, false},
        {"manual, on: off", M::SEQUENCE_MODE_MANUAL, false, true, false, true, true, false},
        {"automatic, not armed: nothing", M::SEQUENCE_MODE_AUTO, true, false, true, true, false, false},
        {"automatic, armed, on: off", M::SEQUENCE_MODE_AUTO, false, true, true, true, true, false},
        {"autostart, armed, off: restarted", M::SEQUENCE_MODE_AUTOSTART, true, true, true, true, true, false},
        {"automatic, armed, off, no repetition: off", M::SEQUENCE_MODE_AUTO, true, true, false, true, true, false},
        {"automatic, armed, off, with repetition: in step with the clock", M::SEQUENCE_MODE_AUTO, true, true, true,
         false, true, true},
    };
    PrgSingleStart& prg = openWithWorkers();
    constexpr qint64 Minute = 60 * TicksPerSecond;
    // Alpine ski: its first step 10 s before the start.
    constexpr qint64 FirstStep = 10 * TicksPerSecond;
    for (const StartLightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sequence is stopped before the mode, the start and the period are changed, and armed
        // again only for the cases that want it, so no case inherits a running light.
        light().setSequenceStatus(false);
        light().setSequenceMode(c.mode);
        // The first start was due an hour and a half ago, every 2 minutes.
        const qint64 now = UI::DateTime::getDateTime();
        // Gives a whole second in the past. With the clock at 12:00:00.4 the first start is
        // 10:29:40, and periods of 2 minutes from there fall on 11:59:40 and 12:01:40; the next
        // start is then 100 s ahead, which leaves room for the first step 10 s before it.
        const qint64 firstStart = now - now % TicksPerSecond - 90 * Minute - 20 * TicksPerSecond;
        // The light keeps date and time apart: the date is the start rounded down to a whole day
        // and the time is the remainder. Their sum gives the start again, which is how it is read
        // back after the key.
        light().setStartDate(firstStart - firstStart % UI::DateTime::QH24);
        light().setStartTime(firstStart % UI::DateTime::QH24);
        // A repetition time is set for every case at first; the cases without one lose it only
        // after the light has been armed.
        light().changeRepetitionTimeWhenIsOff(QVariant(2 * Minute));
        if (c.isArmed)
            light().setSequenceStatus(true);
        // Arming leaves a manual light off, so the case that starts with it on needs this extra
        // step.
        if (c.isArmed && c.mode == M::SEQUENCE_MODE_MANUAL && !c.isOff)
            light().setActivationTime();
        // In the automatic modes it is the reverse: arming leaves the light on, and the cases that
        // start with it off put it off here.
        if (c.isArmed && c.mode != M::SEQUENCE_MODE_MANUAL && c.isOff)
            light().setSemaOff();
        if (!c.hasRepetition)
            light().changeRepetitionTimeWhenIsOff(QVariant());
        // These two check the setup itself and end the test if the light is not in the state the
        // case describes; the results below would mean nothing then.
        ASSERT_EQ(light().isSequenceRunning(), c.isArmed);
        ASSERT_EQ(light().isOff(), c.isOff);
        stoppedRegistrations.clear();
        // The spies are made after the setup, so they count only what the key does.
        QSignalSpy switched(&light(), &Sema::isOffChanged);
        QSignalSpy refreshed(&prg, &PrgSingleStart::uiStatusRefresh);

        prg.onKeyPressed(K::QKEY_F4, 0);

        EXPECT_EQ(light().isOff(), c.isOffAfter);
        EXPECT_EQ(switched.count() > 0, c.switched);
        EXPECT_EQ(light().isSequenceRunning(), c.isArmed);
        // Dereferences date and time, which both hold a value since the setup above.
        const qint64 start = *light().startDate() + *light().startTime();
        if (c.resynchronised) {
            // The start moves to the next whole minute that leaves room for
            // the steps before it; the run resumes on its grid of periods,
            // with its first step still ahead.
            const qint64 after = UI::DateTime::getDateTime();
            // The margin of one second allows for the time that passes between the key and this
            // reading of the clock. With the key at 12:00:55 a start at 12:01:00 would leave 5 s
            // for a step that needs 10, so 12:02:00 is the start that fits.
            EXPECT_GT(start - FirstStep, after - TicksPerSecond);
            // The upper limit is one minute plus the first step: in the example at 12:00:55 the
            // start at 12:02:00 is 65 s away, within the 70 s allowed.
            EXPECT_LE(start, after + Minute + FirstStep);
            EXPECT_EQ(start % Minute, 0);
            ASSERT_TRUE(light().nextStart());
            EXPECT_GE(*light().nextStart() - FirstStep, after - after % TicksPerSecond);
            // The periods are still counted from the old first start and not from the moved one.
            // With a first start at 10:29:40 the run goes on at a time such as 12:01:40, which is
            // no whole minute.
            EXPECT_EQ((*light().nextStart() - firstStart) % (2 * Minute), 0);
        } else {
            EXPECT_EQ(start, firstStart);
        }
        // The light stops its own pass: the key waits for none.
        EXPECT_TRUE(stoppedRegistrations.empty());
        const bool isAutomaticAndArmed = c.mode != M::SEQUENCE_MODE_MANUAL && c.isArmed;
        // The screen is refreshed once whenever an armed automatic light is acted on, and not for
        // a manual light or one that is not armed.
        EXPECT_EQ(refreshed.count(), isAutomaticAndArmed ? 1 : 0);
    }
}

// --- The area keys ---

struct AreaKeyCase
{
    const char* name;
    int key;
    Areas areas;
    Areas after;
    // Either the key changes the selection or it asks for a refresh: no case in the table does
    // both.
    int refreshes;
    // The focus request of the resumed entry (empty: none).
    const char* focus;
};

// Selecting an area turns it from disabled to enabled, or from suspended back to active, and the
// area left behind goes from enabled to disabled or from active to suspended. An entry set aside
// by B is thus picked up where it was by C.
TEST_F(SingleStartKeysTest, AnAreaKeySelectsItsAreaOrOnlyRefreshesWhenItIsSelected)
{
    const AreaKeyCase cases[] = {
        {"A, start enabled: refresh", K::QKEY_A,
         {S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_DISABLED},
         {S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_DISABLED}, 1, ""},
        {"A, stop enabled: start selected", K::QKEY_A,
         {S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ENABLED},
         {S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_DISABLED}, 0, ""},
        {"B, stop active: its entry set aside", K::QKEY_B,
         {S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ACTIVE},
         {S::START_EDIT_DISABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_SUSPENDED}, 0, ""},
        {"C, stop suspended: its entry resumes with the focus", K::QKEY_C,
         {S::START_EDIT_DISABLED, S::LAP_EDIT_ENABLED, S::STOP_EDIT_SUSPENDED},
         {S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ACTIVE}, 0, "stop"},
        {"C, stop active: refresh", K::QKEY_C,
         {S::START_EDIT_SUSPENDED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ACTIVE},
         {S::START_EDIT_SUSPENDED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ACTIVE}, 1, ""},
    };
    PrgSingleStart& prg = openWithWorkers();
    // The resumed entry asks for the focus of the field its status belongs to; with this status
    // that is the stop number, whose signal is watched below.
    prg.stopThread()->setUiStatus(S::STATUS_STOP_NUMBER_EDIT);
    for (const AreaKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own state and not from the one the case before left.
        setAreas(c.areas);
        QSignalSpy refreshed(&prg, &PrgSingleStart::uiStatusRefresh);
        QSignalSpy stopFocus(prg.stopThread(), &UI::StopThread::forceFocusTxtStopNumber);
        prg.onKeyPressed(c.key, 0);
        EXPECT_EQ(areas(), c.after);
        EXPECT_EQ(refreshed.count(), c.refreshes);
        EXPECT_EQ(stopFocus.count(), std::string(c.focus) == "stop" ? 1 : 0);
    }
}

TEST_F(SingleStartKeysTest, DAndFSkipTheOpenEntryAndWithAltDeclareTheAthleteOut)
{
    PrgSingleStart& prg = openWithWorkers();
    storeAthletes({4, 5});
    // Athlete 5 has a start, so he can be declared not arrived; athlete 4 has none, so he can be
    // declared not started.
    storeStart(5, 1, ticksAt(10, 0));
    MarkedKeypad& startKeypad = keypadOf(*prg.startThread());
    MarkedKeypad& stopKeypad = keypadOf(*prg.stopThread());

    // Without Alt the open entries end with the skip keys.
    startKeypad.isOpen = stopKeypad.isOpen = true;
    // Alt is read through the hook here, not from the modifiers argument, which stays 0 in both
    // halves of the test.
    holdAlt(0);
    prg.onKeyPressed(K::QKEY_D, 0);
    prg.onKeyPressed(K::QKEY_F, 0);
    EXPECT_EQ(startKeypad.endedWith, std::vector<int>{K::QKEY_D});
    EXPECT_EQ(stopKeypad.endedWith, std::vector<int>{K::QKEY_F});
    // The one event is the start stored above: skipping an open entry stores nothing.
    EXPECT_EQ(storedEvents().size(), 1u);

    // With Alt: athlete 4 did not start, athlete 5 did not arrive.
    startKeypad.isOpen = stopKeypad.isOpen = false;
    setAreas({S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ENABLED});
    prg.startThread()->setStartNumber(4);
    prg.stopThread()->setStopNumber(5);
    holdAlt();
    prg.onKeyPressed(K::QKEY_D, 0);
    prg.onKeyPressed(K::QKEY_F, 0);
    const std::vector<StoredEvent> events = storedEvents();
    // The start of athlete 5 plus the two declarations, in the order of the keys. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].bib, 4);
    EXPECT_TRUE(events[1].flag & EventFlags::NP_FLAG);
    EXPECT_EQ(events[2].bib, 5);
    EXPECT_TRUE(events[2].flag & EventFlags::NA_FLAG);
    // Still the one key from the first half: with Alt held neither key reached a keypad.
    EXPECT_EQ(startKeypad.endedWith.size(), 1u);
    EXPECT_EQ(stopKeypad.endedWith.size(), 1u);
}

TEST_F(SingleStartKeysTest, MenuLeavesOnlyWithoutAltAndWhenNothingWaits)
{
    PrgSingleStart& prg = openWithWorkers();
    QSignalSpy closing(&prg, &PrgSingleStart::closing);

    // Alt comes in with the modifiers here; the hook answers that it is not held, so the argument
    // alone keeps the program open, and without a message.
    prg.onKeyPressed(K::QKEY_MENU, Qt::AltModifier);
    EXPECT_EQ(closing.count(), 0);
    EXPECT_TRUE(boxMessages.isEmpty());

    // An entry that was only set aside still counts as waiting, so the program stays open and the
    // message says which number to confirm.
    setAreas({S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_SUSPENDED});
    prg.onKeyPressed(K::QKEY_MENU, 0);
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(texts(boxMessages), std::vector<std::string>{"Confirm bib number at arrival (1500 ms)"});
    EXPECT_FALSE(race().isExitProgram());

    setAreas({S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ENABLED});
    prg.onKeyPressed(K::QKEY_MENU, 0);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(race().isExitProgram());
    // Leaving stops the registration of the status display once; the refused attempts before did
    // not touch it.
    EXPECT_EQ(statusStops, 1);
    // The casts bring the three worker types to their common base, which the braced list needs to
    // have one element type.
    for (SingleStartWorker* worker : {static_cast<SingleStartWorker*>(prg.startThread()),
                                      static_cast<SingleStartWorker*>(prg.lapThread()),
                                      static_cast<SingleStartWorker*>(prg.stopThread())})
        EXPECT_TRUE(worker->isPaused());
}

// --- Leaving with an entry open ---

struct ReviewCase
{
    const char* name;
    // 0 start, 1 lap, 2 stop.
    int area;
    S::UiStatus uiStatus;
    // Whether the worker's keypad has an entry open. The status alone is not enough, as it stays
    // in place after the entry has ended.
    bool isEntryOpen;
    bool isReview;
};

// Escape ends a manual entry and the time and run entries; the review of
// an impulse just stored only starts again on it, so the screen gives
// Escape to the quit check instead, which says what to confirm.
TEST_F(SingleStartKeysTest, EscapeIsAnEntrysOwnUnlessTheEntryReviewsAStoredImpulse)
{
    // Two conditions must meet for a review: a status that belongs to a stored impulse and an open
    // keypad. The first and fourth cases share their status and differ only in the keypad, and the
    // statuses with NO_TIME belong to numbers typed without an impulse.
    const ReviewCase cases[] = {
        {"finish under review", 2, S::STATUS_STOP_NUMBER_EDIT, true, true},
        {"finish number typed without impulse", 2, S::STATUS_STOP_NUMBER_NO_TIME_EDIT, true, false},
        {"finish time corrected", 2, S::STATUS_STOP_TIME_EDIT, true, false},
        {"finish reviewed before, entry over", 2, S::STATUS_STOP_NUMBER_EDIT, false, false},
        {"start under review", 0, S::STATUS_START_NUMBER_EDIT, true, true},
        {"start stored without number", 0, S::STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT, true, true},
        {"start run typed", 0, S::STATUS_START_RUN_EDIT, true, false},
        {"lap under review", 1, S::STATUS_LAP_NUMBER_EDIT, true, true},
        {"lap number typed without impulse", 1, S::STATUS_LAP_NUMBER_NO_TIME_EDIT, true, false},
    };
    PrgSingleStart& prg = openWithWorkers();
    QSignalSpy closing(&prg, &PrgSingleStart::closing);
    // The place in this array is the area number of the cases: 0 start, 1 lap, 2 stop.
    SingleStartWorker* const byArea[] = {prg.startThread(), prg.lapThread(), prg.stopThread()};
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        SingleStartWorker& worker = *byArea[c.area];
        MarkedKeypad& pad = keypadOf(worker);
        worker.setUiStatus(c.uiStatus);
        pad.isOpen = c.isEntryOpen;
        pad.errors = 0;
        boxMessages.clear();

        EXPECT_EQ(prg.isReviewOpen(), c.isReview);
        // Whatever the entry, the screen stays while one is open, and says so
        // on the entry's field.
        EXPECT_EQ(prg.requestQuit(), !c.isEntryOpen);
        // The mark goes to the keypad of the entry that keeps the screen open, once per request.
        EXPECT_EQ(pad.errors, c.isEntryOpen ? 1 : 0);
        EXPECT_EQ(texts(boxMessages), c.isEntryOpen
                                          ? std::vector<std::string>{"Please confirm the entered data (1500 ms)"}
                                          : std::vector<std::string>{});
        // The cases move from one worker to another, so this entry must be closed before the next
        // case; left open it would still hold the screen and count as a review.
        pad.isOpen = false;
        worker.setUiStatus(S::STATUS_DEFAULT);
    }
    // Of all the cases only the one whose entry is over lets the program go, so the signal came
    // once.
    EXPECT_EQ(closing.count(), 1);
}

// --- The event editor ---

TEST_F(SingleStartKeysTest, TheEventEditorOpensWhenNothingWaitsAndGivesTheImpulsesBackWhenLeft)
{
    PrgSingleStart& prg = openWithWorkers();
    UI::RankingsListModelEx& ranking = *race().realTimeRankingModel();
    // The ranking may already have been asked to compute again while the race was opened, so the
    // test looks for one request more and not for a fixed number.
    const int redoneBefore = ranking.redoRequests().size();

    // Opening the editor goes through the same check as leaving the program: an entry set aside
    // refuses it with the same message, and the edit state stays off.
    setAreas({S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_SUSPENDED});
    EXPECT_FALSE(prg.requestEditMenu());
    EXPECT_FALSE(prg.isInEdit());
    EXPECT_EQ(texts(boxMessages), std::vector<std::string>{"Confirm bib number at arrival (1500 ms)"});

    setAreas({S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ENABLED});
    EXPECT_TRUE(prg.requestEditMenu());
    EXPECT_TRUE(prg.isInEdit());

    // Called only to empty the mailboxes, so the count after leaving the editor holds just the
    // commands that leaving posts.
    posted(SingleStartWorker::SettingsCommand);
    prg.leaveEditMenu();
    EXPECT_FALSE(prg.isInEdit());
    // The start and stop workers read their numbers anew; the real-time
    // ranking is computed again from the corrected events.
    EXPECT_EQ(posted(SingleStartWorker::SettingsCommand), (std::vector<int>{1, 0, 1}));
    // Asserted and not merely expected, since the next line reads the last request of the list.
    ASSERT_EQ(ranking.redoRequests().size(), redoneBefore + 1);
    EXPECT_TRUE(ranking.redoRequests().last().isRefreshAthletes);
}

// --- The labels of the keys ---

struct KeyLabelsCase
{
    const char* name;
    bool isGroupStart;
    S::EditStatus lap;
    bool isFastEdit;
    S::SkipMode skipMode;
    S::LapMode lapMode;
    // In the order of the keys: the second to fifth labels go with F2 to F5.
    std::vector<std::string> softKeys;
};

// Each soft key is labelled with what it does in that state, and left
// blank where it does nothing (the key tests above say what each does).
TEST_F(SingleStartKeysTest, TheSoftKeysAreLabelledWithWhatTheyDoNow)
{
    const auto automatic = S::LAP_MODE_AUTO;
    const auto manual = S::LAP_MODE_MANUAL;
    // Between them the cases show the four skip modes, both lap modes and both meanings of the
    // third and fourth key. In fast edit the last two labels are empty, as F4 and F5 do nothing
    // then, while the skipped lap stays available.
    const KeyLabelsCase cases[] = {
        {"single start, lap idle", false, S::LAP_EDIT_DISABLED, false, S::NO_AUTOSKIP, automatic,
         {"Edit events", "No autoskip", "Category", "Start light", ""}},
        {"group start, lap idle", true, S::LAP_EDIT_DISABLED, false, S::SKIP_AUTO, automatic,
         {"Edit events", "Autoskip", "", "Start light", ""}},
        {"lap enabled, automatic laps", false, S::LAP_EDIT_ENABLED, false, S::SKIP_SEMIAUTO, automatic,
         {"Edit events", "Semi-autoskip", "Skipped lap", "Lap DNF", "Laps: auto"}},
        {"lap enabled, manual laps", false, S::LAP_EDIT_ENABLED, false, S::SKIP_ALL, manual,
         {"Edit events", "Skip all", "Skipped lap", "Lap DNF", "Laps: manual"}},
        {"fast edit", false, S::LAP_EDIT_ENABLED, true, S::NO_AUTOSKIP, automatic,
         {"Edit events", "No autoskip", "Skipped lap", "", ""}},
    };
    PrgSingleStart& prg = openWithWorkers();
    for (const KeyLabelsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The labels depend on this state alone, so the cases set it directly and read the texts
        // without pressing a key.
        race().setIsGroupMode(c.isGroupStart);
        prg.setIsFastEditActive(c.isFastEdit);
        prg.setAutoSkip(c.skipMode);
        prg.setLapMode(c.lapMode);
        setAreas({S::START_EDIT_DISABLED, c.lap, S::STOP_EDIT_ENABLED});
        EXPECT_EQ(texts(prg.softKeyTexts()), c.softKeys);
    }
    // The flag stands for Alt. The first three labels stay the same, and the two skip labels turn
    // into DNS and DNF, as D and F declare the athlete out when Alt is held.
    EXPECT_EQ(texts(prg.sideKeyTexts(false)),
              (std::vector<std::string>{"START", "LAP", "STOP", "Skip START", "", "Skip STOP"}));
    EXPECT_EQ(texts(prg.sideKeyTexts(true)), (std::vector<std::string>{"START", "LAP", "STOP", "DNS", "", "DNF"}));

    // A key that changes what a label says has the screen read them again.
    QSignalSpy changed(&prg, &PrgSingleStart::softKeysChanged);
    prg.onKeyPressed(K::QKEY_F2, 0);
    // At least once is enough here, since one key may change more than one thing a label depends
    // on; the direct call below has a single cause and must emit exactly once.
    EXPECT_GE(changed.count(), 1);
    changed.clear();
    prg.onSiEditStatusChanged(S::LAP_EDIT_DISABLED);
    EXPECT_EQ(changed.count(), 1);
}

// --- Alt and the arrows: the ranking on the boards ---

TEST_F(SingleStartKeysTest, AltWithAnArrowDoesNothingAtAllWhileTheBoardsCannotShowTheRanking)
{
    PrgSingleStart& prg = openWithWorkers();
    storeAthletes({1, 2});
    storeStart(1, 1, ticksAt(10, 0));
    storeStop(1, 1, ticksAt(10, 1));
    setAreas({S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ENABLED});
    // Two separate reasons for the boards not to take the ranking: they are blanked, or they hold
    // an athlete.
    const std::function<void()> blocked[] = {
        [this] { board().clear(true, false); },
        [this] {
            // The block before left the boards blanked; they are shown again first, so that the
            // held athlete is the only obstacle left.
            board().reenable(false, false);
            board().setBoardAthlete(7u, 1);
        },
    };
    for (const auto& block : blocked) {
        block();
        // Alt must count as held for the whole key; the count starts anew for each obstacle.
        holdAlt();
        prg.onKeyPressed(K::QKEY_ARR_DOWN, 0);
        // The key must not fall back to its meaning without Alt either: both areas are enabled,
        // and a plain arrow would have moved one of them.
        EXPECT_EQ(prg.stopThread()->stopNumber(), 0u);
        EXPECT_EQ(prg.startThread()->startNumber(), 0u);
        EXPECT_TRUE(boardCommands().empty());
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(SingleStartKeysTest, AltWithAnArrowShowsTheRanksOneByOneWhileAltIsHeld)
{
    PrgSingleStart& prg = openWithWorkers();
    storeAthletes({1, 2});
    // Bib 1 runs from 10:00 to 10:02:00 and takes 2:00; bib 2 runs from 10:01 to 10:02:30 and
    // takes 1:30. Bib 2 therefore has rank 1 although he arrived last, so the order on the boards
    // shows the rank and not the arrival.
    storeStart(1, 1, ticksAt(10, 0));
    storeStart(2, 1, ticksAt(10, 1));
    storeStop(1, 1, ticksAt(10, 2));
    storeStop(2, 1, ticksAt(10, 2, 30));
    ASSERT_EQ(realTimeRanking(), "2:1 | 1:2");
    // Two different values, so that a mix-up of the finish and lap pauses in the commands sent
    // would show.
    board().setStopHold(300);
    board().setLapHold(200);
    prg.stopThread()->setStopNumber(2);
    activeCyclicEvents.insert(RunningTimeSlot);
    setAreas({S::START_EDIT_DISABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_ENABLED});

    // Alt is read by the key, then once per rank: two ranks shown.
    holdAlt(3);
    prg.onKeyPressed(K::QKEY_ARR_UP, 0);

    EXPECT_EQ(boardCommands(), (std::vector<std::string>{"513/-/0", "128/2/1", "128/1/1", "512/2/1"}));
    // The command at index 1 is the first rank shown: it carries the finish channel and both
    // pauses set on the boards above.
    const auto sent = board().sentCommands();
    EXPECT_EQ(sent[1].logicalChannel, uint(K::QSTOP));
    EXPECT_EQ(sent[1].stopPause, boost::optional<uint>(300));
    EXPECT_EQ(sent[1].lapPause, boost::optional<uint>(200));
    EXPECT_EQ(texts(messages),
              (std::vector<std::string>{"Added rank 1 on displayboard", "Added rank 2 on displayboard"}));
    // The arrow itself did not move the athlete at the finish.
    EXPECT_EQ(prg.stopThread()->stopNumber(), 2u);
}

// --- The light and displayboard keys ---

struct LampKeyCase
{
    const char* name;
    // Passed to the handler directly as its argument; the Alt hook plays no part here.
    bool alt;
    // Whether an activation time waits on the light. Without one the key has nothing to settle.
    bool pending;
    SemaEnum::SemaSequenceMode mode;
    Areas areas;
    // The keypad entries open: start, lap, stop.
    std::array<bool, 3> openEntries;
    // Null when no message is expected; the test adds the duration of 1500 ms to the text.
    const char* message;
    // The keypad marked (start, lap, stop; -1 none).
    int marked;
    // Whether the key gets as far as the sequence choice, seen from the refresh that follows it.
    bool sequenceChoice;
};

// The key acts only with Alt, a waiting activation and a light that is not manual. It then looks
// for an active area, next for an open keypad, and only when it finds neither does it go on to the
// sequence choice.
TEST_F(SingleStartKeysTest, TheLightKeyNamesWhatWaitsOrOpensTheSequenceChoice)
{
    using M = SemaEnum;
    const Areas idle{S::START_EDIT_ENABLED, S::LAP_EDIT_DISABLED, S::STOP_EDIT_DISABLED};
    const std::array<bool, 3> none{false, false, false};
    // The two searches have different orders. Among the active areas the start is named first,
    // then the stop, then the lap; among the open keypads the lap is marked before the stop. A
    // suspended start is passed over in favour of the active stop.
    const LampKeyCase cases[] = {
        {"without Alt", false, true, M::SEQUENCE_MODE_AUTO, idle, none, nullptr, -1, false},
        {"nothing pending", true, false, M::SEQUENCE_MODE_AUTO, idle, none, nullptr, -1, false},
        {"manual light", true, true, M::SEQUENCE_MODE_MANUAL, idle, none, nullptr, -1, false},
        {"start entry", true, true, M::SEQUENCE_MODE_AUTO,
         {S::START_EDIT_ACTIVE, S::LAP_EDIT_ACTIVE, S::STOP_EDIT_ACTIVE}, none, "Confirm bib number in start", -1,
         false},
        {"stop entry before lap entry", true, true, M::SEQUENCE_MODE_AUTOSTART,
         {S::START_EDIT_SUSPENDED, S::LAP_EDIT_ACTIVE, S::STOP_EDIT_ACTIVE}, none, "Confirm bib number at arrival", -1,
         false},
        {"lap entry", true, true, M::SEQUENCE_MODE_AUTO,
         {S::START_EDIT_DISABLED, S::LAP_EDIT_ACTIVE, S::STOP_EDIT_ENABLED}, none,
         "Confirm bib number at intermediate", -1, false},
        {"open lap and stop keypads", true, true, M::SEQUENCE_MODE_AUTO, idle, {false, true, true},
         "Please confirm the entered data", 1, false},
        {"open stop keypad", true, true, M::SEQUENCE_MODE_AUTO, idle, {false, false, true},
         "Please confirm the entered data", 2, false},
        {"nothing waits", true, true, M::SEQUENCE_MODE_AUTOSTART, idle, none, nullptr, -1, true},
    };
    PrgSingleStart& prg = openWithWorkers();
    SingleStartWorker* const workers[] = {prg.startThread(), prg.lapThread(), prg.stopThread()};
    for (const LampKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxMessages.clear();
        light().setSequenceMode(c.mode);
        // Set again for each case, because a message or the sequence choice in the case before has
        // dropped it.
        light().setPendingActivationTime(c.pending ? boost::optional<qint64>(ticksAt(12, 0)) : boost::none);
        setAreas(c.areas);
        std::vector<int> errorsBefore;
        for (int i = 0; i < 3; ++i) {
            keypadOf(*workers[i]).isOpen = c.openEntries[size_t(i)];
            // The keypads keep their counts through the loop, so only the difference over this one
            // key tells which of them was marked.
            errorsBefore.push_back(keypadOf(*workers[i]).errors);
        }
        QSignalSpy refreshed(&prg, &PrgSingleStart::uiStatusRefresh);

        prg.onHandleLampKey(c.alt);

        const QStringList expected =
            c.message ? QStringList{QStringLiteral("%1 (1500 ms)").arg(QLatin1String(c.message))} : QStringList();
        EXPECT_EQ(texts(boxMessages), texts(expected));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(keypadOf(*workers[i]).errors - errorsBefore[size_t(i)], i == c.marked ? 1 : 0) << i;
        EXPECT_EQ(refreshed.count(), c.sequenceChoice ? 1 : 0);
        // A message drops the activation that waited, and so does the
        // sequence choice when it ends.
        EXPECT_EQ(bool(light().pendingActivationTime()), c.pending && !c.message && !c.sequenceChoice);
    }
}

// Describes the boards before the key, the athlete at the finish, and the request expected in the
// short form that the test builds from the state of the boards.
struct DisplayboardKeyCase
{
    const char* name;
    bool alt;
    bool cleared;
    uint heldBib;
    uint stopNumber;
    // What the boards were asked: "reenable", "clear", "lock 5/2",
    // "show 5/2" or "".
    const char* request;
};

// With Alt the key turns blanking over, whoever is shown. Without Alt it does nothing on blanked
// boards or with nobody at the finish; otherwise it brings up the athlete at the finish.
TEST_F(SingleStartKeysTest, TheDisplayboardKeyBlanksShowsOrHoldsTheAthleteAtTheFinish)
{
    const DisplayboardKeyCase cases[] = {
        {"Alt, blanked: shown again", true, true, 0, 5, "reenable"},
        {"Alt: blanked", true, false, 9, 5, "clear"},
        {"blanked: nothing", false, true, 9, 5, ""},
        {"board holds an athlete: the lock key", false, false, 9, 5, "lock 5/2"},
        {"board holds bib 0: the athlete at the finish", false, false, 0, 5, "show 5/2"},
        {"nobody at the finish: nothing", false, false, 0, 0, ""},
    };
    PrgSingleStart& prg = openWithWorkers();
    // The run at the finish is 2 and the one held on the boards is 1, so the request also shows
    // where the run was taken from.
    prg.stopThread()->setStopRun(2);
    for (const DisplayboardKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.cleared ? board().clear(true, false) : board().reenable(false, false);
        board().setBoardAthlete(c.heldBib, 1);
        // An empty command replaces what the boards showed, so a bib found there after the key was
        // put there by the key.
        board().setCurrentCommand(0, UI::DisplayboardCommand());
        prg.stopThread()->setStopNumber(c.stopNumber);
        // Read before the key, since blanking can only be recognised as a change from this state.
        const bool wasCleared = board().isCleared();

        prg.onHandleBDispKey(c.alt);

        // Read off the boards: blanked or shown again, or the athlete they
        // show now, locked on him or released.
        QString request;
        if (wasCleared && !board().isCleared())
            request = QStringLiteral("reenable");
        if (!wasCleared && board().isCleared())
            request = QStringLiteral("clear");
        const UI::DisplayboardCommand shown = board().currentCommand(0);
        if (request.isEmpty() && shown.bibNumber && *shown.bibNumber != 0) {
            const RunningDisplayboard::BoardAthlete held = board().boardAthlete();
            // True when the boards hold the very athlete they show. From bib 0 the key leaves 5/2
            // both shown and held, which reads as "show 5/2"; with bib 9 held it shows 5/2 without
            // holding him, which reads as "lock 5/2".
            const bool locked = held.bibNumber == shown.bibNumber && held.run == shown.run;
            request = QStringLiteral("%1 %2/%3")
                          .arg(locked ? QStringLiteral("show") : QStringLiteral("lock"))
                          .arg(*shown.bibNumber)
                          .arg(shown.run);
        }
        EXPECT_EQ(request.toStdString(), c.request);
        // Alt reverses the blanking in either direction, and without Alt it stays as it was.
        EXPECT_EQ(board().isCleared(), c.alt ? !c.cleared : c.cleared);
    }
}

// --- The line locks ---

struct LineLockCase
{
    const char* title;
    RunningRace::LineFamily family;
    // The two slots of the family, called through member pointers so that one loop serves all
    // four: the first receives a change of the lock, the second is the operator's own request.
    void (PrgSingleStart::*changed)(bool);
    void (PrgSingleStart::*handle)();
};

TEST_F(SingleStartKeysTest, EachLineLockOpensTheBoxOfItsLinesUnderItsTitle)
{
    const LineLockCase cases[] = {
        {"START LCK", RunningRace::StartLines, &PrgSingleStart::onLineStatusStartLockedChanged,
         &PrgSingleStart::onLineStatusStartLockedHandle},
        {"LAP LCK", RunningRace::LapLines, &PrgSingleStart::onLineStatusLapLockedChanged,
         &PrgSingleStart::onLineStatusLapLockedHandle},
        {"STOP LCK", RunningRace::StopLines, &PrgSingleStart::onLineStatusStopLockedChanged,
         &PrgSingleStart::onLineStatusStopLockedHandle},
        {"AUX LCK", RunningRace::AuxLines, &PrgSingleStart::onLineStatusAuxLockedChanged,
         &PrgSingleStart::onLineStatusAuxLockedHandle},
    };
    PrgSingleStart& prg = openWithWorkers();
    // One locked impulse on line 7, which each family in turn holds.
    EventPtr locked = rawEvent(EventFlags::STOP_BIT_FLAG, 7, ticksAt(11, 0));
    RawEventsListModel::putEvent(UI::LOCKED_STOP_EVENTS_BUFFER, locked);
    for (const LineLockCase& c : cases) {
        SCOPED_TRACE(c.title);
        race().resetAllLineStatus();
        switch (c.family) {
        case RunningRace::StartLines:
            race().setLineStatusStart(7, true);
            break;
        case RunningRace::LapLines:
            race().setLineStatusLap(7, true);
            break;
        case RunningRace::StopLines:
            race().setLineStatusStop(7, true);
            break;
        case RunningRace::AuxLines:
            race().setLineStatusAux(7, true);
            break;
        }
        const QString box = QStringLiteral("Handle 1 %1 events").arg(QLatin1String(c.title));
        buffers.asked.clear();
        (prg.*c.handle)();
        EXPECT_EQ(texts(buffers.asked), texts({box}));

        // A line just locked, or released without the popup, opens nothing.
        buffers.asked.clear();
        // The argument false means that a lock was released, which opens the box only while the
        // popup is allowed; true means a line was just locked. The two silent combinations come
        // first, and the last call combines release and popup.
        race().setIsDisplayEventLockedWithPopup(false);
        (prg.*c.changed)(false);
        race().setIsDisplayEventLockedWithPopup(true);
        (prg.*c.changed)(true);
        EXPECT_TRUE(buffers.asked.isEmpty());
        (prg.*c.changed)(false);
        EXPECT_EQ(texts(buffers.asked), texts({box}));
    }
    buffers.asked.clear();
    prg.onAllLineStatusLockedHandle();
    EXPECT_EQ(buffers.asked.size(), 1);
}

// --- The status display ---

// Every signal of the status display, as "signal(arguments)" in the order
// emitted.
class StatusRecorder
{
public:
    // The helpers below each build a slot that writes the signal under the given name, so all
    // connections add to one list and the order between different signals is kept.
    explicit StatusRecorder(PrgSingleStart& prg)
    {
        const auto text = [this](const char* name) {
            return [this, name](const QString& value) { emitted << QStringLiteral("%1(%2)").arg(name, value); };
        };
        const auto flag = [this](const char* name) {
            return [this, name](bool value) {
                emitted << QStringLiteral("%1(%2)").arg(QLatin1String(name), value ? "true" : "false");
            };
        };
        // Gauge signals carry the value and its maximum, and both are written, so
        // "startGauge(300,600)" also checks the range.
        const auto gauge = [this](const char* name) {
            return [this, name](int value, int maxValue) {
                emitted << QStringLiteral("%1(%2,%3)").arg(name).arg(value).arg(maxValue);
            };
        };
        using P = PrgSingleStart;
        m_connections << QObject::connect(&prg, &P::startMemoryChanged, text("start"))
                      << QObject::connect(&prg, &P::lapMemoryChanged, text("lap"))
                      << QObject::connect(&prg, &P::stopMemoryChanged, text("stop"))
                      << QObject::connect(&prg, &P::statusDisplayboardChanged, text("board"))
                      << QObject::connect(&prg, &P::numberDisplayboardChanged, text("bib"))
                      << QObject::connect(&prg, &P::gaugeDisplayboardChanged,
                                          [this](int value) { emitted << QStringLiteral("hold(%1)").arg(value); })
                      << QObject::connect(&prg, &P::timerStartGaugeChanged, gauge("startGauge"))
                      << QObject::connect(&prg, &P::timerLapGaugeChanged, gauge("lapGauge"))
                      << QObject::connect(&prg, &P::timerStopGaugeChanged, gauge("stopGauge"))
                      << QObject::connect(&prg, &P::semaRedChanged, flag("red"))
                      << QObject::connect(&prg, &P::semaYellowChanged, flag("yellow"))
                      << QObject::connect(&prg, &P::semaGreenChanged, flag("green"))
                      << QObject::connect(&prg, &P::semaTimeChanged, text("light"));
    }
    // The slots point at this recorder and were connected without a receiver object that would end
    // them, so they must be cut here; a later signal would otherwise write into a recorder that is
    // gone.
    ~StatusRecorder()
    {
        for (const QMetaObject::Connection& connection : qAsConst(m_connections))
            QObject::disconnect(connection);
    }
    // What the passes emitted, and forgotten.
    std::vector<std::string> take() { return texts(std::exchange(emitted, QStringList())); }

    QStringList emitted;

private:
    QList<QMetaObject::Connection> m_connections;
};

// The display remembers what it last emitted and sends only differences. On the first pass there
// is nothing to compare with, so every value goes out, even the empty and zero ones.
TEST_F(SingleStartKeysTest, TheFirstPassShowsEverythingAndAnIdleScreenGetsNoSignalAfterIt)
{
    PrgSingleStart& prg = openWithWorkers();
    StatusRecorder status(prg);
    prg.onStatusCycle(7);
    EXPECT_EQ(status.take(),
              (std::vector<std::string>{"start(0)", "lap(0)", "stop(0)", "board()", "bib()", "hold(0)",
                                        "startGauge(0,600)", "lapGauge(0,500)", "stopGauge(0,500)", "yellow(false)",
                                        "red(false)", "green(false)", "light()"}));
    prg.onStatusCycle(7);
    prg.onStatusCycle(7);
    EXPECT_TRUE(status.take().empty());

    // Nothing at all while the program is left.
    race().setIsExitProgram(true);
    EventPtr impulse = rawEvent(EventFlags::STOP_BIT_FLAG, K::QSTOP, ticksAt(11, 0));
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, impulse);
    prg.onStatusCycle(7);
    EXPECT_TRUE(status.take().empty());
}

TEST_F(SingleStartKeysTest, TheMemoriesCountWaitingAndLockedImpulses)
{
    PrgSingleStart& prg = openWithWorkers();
    // This pass uses up the signals of the first display before the recorder is connected, so only
    // the changes made by the test are recorded.
    prg.onStatusCycle(7);
    StatusRecorder status(prg);
    std::vector<EventPtr> impulses;
    // The size is read before the impulse is added, so the impulses get the seconds 0, 1, 2 and so
    // on after 11:00 and no two share a time.
    const auto put = [&impulses](int buffer, qint64 flag, qlonglong channel) {
        impulses.push_back(rawEvent(flag, channel, ticksAt(11, 0, double(impulses.size()))));
        RawEventsListModel::putEvent(buffer, impulses.back());
    };
    put(UI::STOP_EVENTS_BUFFER, EventFlags::STOP_BIT_FLAG, K::QSTOP);
    put(UI::STOP_EVENTS_BUFFER, EventFlags::STOP_BIT_FLAG, K::QSTOP);
    put(UI::LOCKED_STOP_EVENTS_BUFFER, EventFlags::STOP_BIT_FLAG, K::QSTOP);
    prg.onStatusCycle(7);
    // The number before the sign counts the waiting impulses and the one after it the locked ones;
    // without a lock the second part is left out.
    EXPECT_EQ(status.take(), std::vector<std::string>{"stop(2#1)"});

    // A locked start line shows its empty lock; a locked family that holds
    // a lap line locks the laps.
    race().setLineStatusStart(K::QSTART, true);
    race().setLineStatusLap(1, true);
    std::set<int> lockedFamilies{RunningRace::StartLines};
    // Replaces the answer to whether a family is locked; the line status set above still has to
    // name a line of it.
    race().setLineLockSource([&lockedFamilies](RunningRace::LineFamily family) {
        return lockedFamilies.count(int(family)) > 0;
    });
    prg.onStatusCycle(7);
    EXPECT_EQ(status.take(), std::vector<std::string>{"start(0#0)"});
    lockedFamilies.insert(RunningRace::LapLines);
    prg.onStatusCycle(7);
    EXPECT_EQ(status.take(), std::vector<std::string>{"lap(0#0)"});

    // With neither locks nor impulses left, the three memories go back to the short form in a
    // single pass.
    lockedFamilies.clear();
    for (int buffer : {UI::STOP_EVENTS_BUFFER, UI::LOCKED_STOP_EVENTS_BUFFER})
        RawEventsListModel::clearBuffer(buffer);
    prg.onStatusCycle(7);
    // The source refers to the local set by reference, so it is taken out before the set goes out
    // of scope.
    race().setLineLockSource(nullptr);
    EXPECT_EQ(status.take(), (std::vector<std::string>{"start(0)", "lap(0)", "stop(0)"}));
}

// The character changes on each pass whose number divides by 4. The first one therefore stays for
// three passes, 1 to 3, and the later ones for four.
TEST_F(SingleStartKeysTest, TheBoardCharacterBlinksEveryFourPassesWhileItShowsARunningTime)
{
    PrgSingleStart& prg = openWithWorkers();
    DisplayboardCommand running;
    running.code = DisplayboardCommand::START_RUNNING_TIME;
    running.bibNumber = 12u;
    running.run = 1;
    board().setCurrentCommand(0, running);
    // The blinking needs the boards' refresh registered in this slot; the end of the test removes
    // it and the character goes blank.
    activeCyclicEvents.insert(3);
    StatusRecorder status(prg);
    std::vector<std::string> characters;
    // Seventeen passes include the change on pass 16 and one more that must leave the character
    // alone.
    for (int pass = 1; pass <= 17; ++pass) {
        prg.onStatusCycle(7);
        for (const std::string& signal : status.take()) {
            // The text "board(" is six characters long, so the character at index 6 is the one
            // shown: "board(2)" on pass 4 becomes "4:2".
            if (signal.rfind("board(", 0) == 0)
                characters.push_back(std::to_string(pass) + ":" + signal.substr(6, 1));
        }
    }
    EXPECT_EQ(characters, (std::vector<std::string>{"1:1", "4:2", "8:1", "12:2", "16:1"}));

    // Without the boards' refresh the running time does not blink.
    activeCyclicEvents.erase(3);
    prg.onStatusCycle(7);
    EXPECT_EQ(status.take(), std::vector<std::string>{"board()"});
}

// The cases form a sequence: each lists only what differs from the state the case before left, so
// moving or removing one changes what the next has to emit.
struct BoardStatusCase
{
    const char* name;
    uint code;
    boost::optional<uint> bib;
    uint logicalChannel;
    bool pauseTimerRuns;
    int remaining;
    std::vector<std::string> emitted;
};

TEST_F(SingleStartKeysTest, TheBoardStatusShowsTheKindOfTimeItsBibAndHowLongItStays)
{
    // The hold is a percentage of the pause for that kind of time: 150 left of 300 at the finish
    // gives 50, and 50 left of 200 at a lap gives 25. With 250 left of 200 there is no hold
    // signal, so the value stays at the 0 of the case before, and a stopped timer gives 0 again.
    const BoardStatusCase cases[] = {
        {"a finish, half its hold left", DisplayboardCommand::SHOW_TIME, 7u, K::QSTOP, true, 150,
         {"board(T)", "bib(7)", "hold(50)"}},
        {"a lap, its hold used up", DisplayboardCommand::SHOW_TIME, 7u, 1, true, 0, {"board(L)", "hold(0)"}},
        {"a lap, more left than its hold", DisplayboardCommand::SHOW_TIME, 8u, 1, true, 250, {"bib(8)"}},
        {"a lap within its hold", DisplayboardCommand::SHOW_TIME, 8u, 1, true, 50, {"hold(25)"}},
        {"the same, the timer stopped", DisplayboardCommand::SHOW_TIME, 8u, 1, false, 50, {"hold(0)"}},
        {"cleared athlete", DisplayboardCommand::CLEAR, 8u, K::QSTOP, false, 0, {"board()", "bib()"}},
        {"not arrived (a bit of 64)", DisplayboardCommand::CLEAR_ATHLETE, 9u, K::QSTOP, false, 0, {}},
        {"bib 0", DisplayboardCommand::SHOW_TIME, 0u, K::QSTOP, false, 0, {"board(T)"}},
        {"no bib", DisplayboardCommand::SHOW_ATHLETE, boost::none, K::QSTOP, false, 0, {"board()"}},
        {"the athlete shown", DisplayboardCommand::SHOW_ATHLETE, 11u, K::QSTOP, false, 0, {"bib(11)"}},
    };
    PrgSingleStart& prg = openWithWorkers();
    board().setStopHold(300);
    board().setLapHold(200);
    // Uses up the first full display, so that the first case is compared with an empty board.
    prg.onStatusCycle(7);
    StatusRecorder status(prg);
    for (const BoardStatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayboardCommand command;
        command.code = c.code;
        command.bibNumber = c.bib;
        command.run = 1;
        command.logicalChannel = c.logicalChannel;
        board().setCurrentCommand(0, command);
        runningTimers.clear();
        // The remaining count is given in either case; only a timer that is listed as running
        // makes it count.
        if (c.pauseTimerRuns)
            runningTimers.insert(0);
        timerCounts[0] = c.remaining;
        prg.onStatusCycle(7);
        EXPECT_EQ(status.take(), c.emitted);
    }
}

// Each pass compares with the one before: the second of the two passes emits nothing, because the
// timers have not moved in between.
TEST_F(SingleStartKeysTest, TheEntryGaugesAndTheLightAreEmittedWhenTheyChangeOnly)
{
    PrgSingleStart& prg = openWithWorkers();
    prg.onStatusCycle(7);
    StatusRecorder status(prg);

    // Timer 27 feeds the gauge of the start and timer 29 that of the stop; their maxima of 600 and
    // 500 are the ones seen on the first pass.
    timerCounts[27] = 300;
    timerCounts[29] = 20;
    prg.onStatusCycle(7);
    prg.onStatusCycle(7);
    EXPECT_EQ(status.take(), (std::vector<std::string>{"startGauge(300,600)", "stopGauge(20,500)"}));

    struct LightStep
    {
        SemaEnum::SemaColor colour;
        const char* text;
        std::vector<std::string> emitted;
    };
    // Colour and text are compared separately, so a new text alone emits only the light signal. A
    // new colour emits all three lamps, the lit one first, even those already dark. Pixel lights
    // the yellow lamp but is a colour of its own, so going on to yellow emits the lamps again.
    const LightStep steps[] = {
        {SemaEnum::SEMA_COLOR_GREEN, "00:05", {"green(true)", "red(false)", "yellow(false)", "light(00:05)"}},
        {SemaEnum::SEMA_COLOR_GREEN, "00:05", {}},
        {SemaEnum::SEMA_COLOR_GREEN, "00:04", {"light(00:04)"}},
        {SemaEnum::SEMA_COLOR_RED, "00:04", {"red(true)", "green(false)", "yellow(false)"}},
        {SemaEnum::SEMA_COLOR_PIXEL, "00:03", {"yellow(true)", "red(false)", "green(false)", "light(00:03)"}},
        {SemaEnum::SEMA_COLOR_YELLOW, "00:03", {"yellow(true)", "red(false)", "green(false)"}},
        {SemaEnum::SEMA_COLOR_OFF, "", {"yellow(false)", "red(false)", "green(false)", "light()"}},
    };
    for (const LightStep& step : steps) {
        SCOPED_TRACE(step.text);
        light().setDisplay(QLatin1String(step.text), step.colour);
        prg.onStatusCycle(7);
        EXPECT_EQ(status.take(), step.emitted);
    }
}

// --- The running time ---

struct RunningTimeCase
{
    const char* name;
    // Chooses the point the time counts from: the start, the start with the earlier runs added, or
    // the last lap.
    K::DisplayMode mode;
    // The start and the last lap, this long ago (ticks); the total of the
    // earlier runs.
    qint64 startAgo;
    // Empty when the athlete has not passed a lap yet; the worker then gets an empty event.
    boost::optional<qint64> lapAgo;
    boost::optional<qint64> total;
    // The time shown counts from this long ago; none: nothing shown.
    boost::optional<qint64> shownFrom;
    // The whole days on course, sent as a second argument beside the time and left empty below one
    // day.
    const char* days;
};

TEST_F(SingleStartKeysTest, TheRunningTimeCountsFromWhatTheDisplayModeAsks)
{
    constexpr qint64 Second = TicksPerSecond;
    constexpr qint64 Day = UI::DateTime::QH24;
    // The run ignores the lap and the earlier total, so it shows 65 s although both are given. The
    // total adds 30 s and shows 95 s. The lap counts from the last one, 20 s ago, and falls back
    // to the start while there is none.
    const RunningTimeCase cases[] = {
        {"run", K::SHOW_MANCHE, 65 * Second, 20 * Second, 30 * Second, 65 * Second, ""},
        {"total", K::SHOW_TOTAL, 65 * Second, boost::none, 30 * Second, 95 * Second, ""},
        {"total without earlier runs", K::SHOW_TOTAL, 65 * Second, boost::none, boost::none, 65 * Second, ""},
        {"lap", K::SHOW_LAP, 65 * Second, 20 * Second, boost::none, 20 * Second, ""},
        {"lap before the first lap", K::SHOW_LAP, 65 * Second, boost::none, boost::none, 65 * Second, ""},
        {"two days on course", K::SHOW_MANCHE, 2 * Day + 3600 * Second, boost::none, boost::none,
         2 * Day + 3600 * Second, "2"},
        {"a gap is no running time", K::SHOW_GAP, 65 * Second, boost::none, boost::none, boost::none, ""},
    };
    PrgSingleStart& prg = openWithWorkers();
    UI::StopThread& stop = *prg.stopThread();
    race().setRunningTimeFlag(true);
    for (const RunningTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        race().setDisplayMode(c.mode);
        // The start and lap are placed relative to this reading, so the expected time does not
        // depend on when the test runs.
        const qint64 now = UI::DateTime::getDateTime();
        stop.setStart(rawEvent(EventFlags::START_BIT_FLAG, K::QSTART, now - c.startAgo), c.total);
        stop.setLastLapEvent(c.lapAgo ? rawEvent(EventFlags::LAP_BIT_FLAG, 1, now - *c.lapAgo) : EventPtr());
        QSignalSpy shown(&prg, &PrgSingleStart::stopTimeChanged);
        prg.showRunningTime(0);
        const qint64 after = UI::DateTime::getDateTime();
        if (!c.shownFrom) {
            // A gap is not counted by the running clock, so the slot emits no signal at all, not
            // even an empty text.
            EXPECT_EQ(shown.count(), 0);
            continue;
        }
        // Asserted because the text is read from the first signal just below.
        ASSERT_EQ(shown.count(), 1);
        // The time read lies between the clock before and after the pass.
        const QString text = shown.first().at(0).toString();
        const auto format = [](qint64 ticks) { return UI::DateTime::displayTime(qlonglong(ticks), 8227, false); };
        // Accepts the time as it was before the pass or after it, so a step of the clock between
        // the two readings does not fail the case.
        EXPECT_TRUE(text == format(*c.shownFrom) || text == format(*c.shownFrom + after - now))
            << text.toStdString() << " for " << format(*c.shownFrom).toStdString();
        EXPECT_EQ(shown.first().at(1).toString().toStdString(), c.days);
    }
}

// Three passes, each lacking one thing: the flag, the start event, and a time in the start event.
// The mode would show a running time in each of them.
TEST_F(SingleStartKeysTest, TheRunningTimeStaysBlankWithoutItsFlagOrAStart)
{
    PrgSingleStart& prg = openWithWorkers();
    UI::StopThread& stop = *prg.stopThread();
    race().setDisplayMode(K::SHOW_MANCHE);
    QSignalSpy shown(&prg, &PrgSingleStart::stopTimeChanged);

    race().setRunningTimeFlag(false);
    stop.setStart(rawEvent(EventFlags::START_BIT_FLAG, K::QSTART, ticksAt(10, 0)), boost::none);
    prg.showRunningTime(0);
    race().setRunningTimeFlag(true);
    stop.setStart(EventPtr(), boost::none);
    prg.showRunningTime(0);
    // An event is present here but carries no time, which must be treated like a missing start.
    stop.setStart(rawEvent(EventFlags::START_BIT_FLAG, K::QSTART, boost::none), boost::none);
    prg.showRunningTime(0);

    EXPECT_EQ(shown.count(), 0);
    // The passes are counted even though none of them showed anything, so the silence does not
    // come from passes that were not run.
    EXPECT_EQ(prg.runningTimeRefreshes(), 3u);
}

} // namespace
} // namespace Kx::Qiv3::Test
