// The simple stopwatch's operator keys on a real race file: each key in a
// status and configuration with the keypad and the boxes answered from the
// test's script, and what the race file, the settings, the mailbox, the
// boards, the serial lines and the paper got.
#include "stopwatchworkerfixture.h"
#include "workertestsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

namespace {

using namespace StopwatchTestNames;

// The worker takes the modifiers as a plain int, and 0 in a row means that none is held.
constexpr int Alt = Qt::AltModifier;
constexpr qint64 Second = TicksPerSecond;

// The keypad with its time entries answered too: the ticks and the key
// that ended each; none left, Escape.
class TimedKeypad : public ScriptedKeypad
{
public:
    // Answers one time entry from the script and notes the value it was opened with. With the
    // script used up, the entry counts as cancelled and returns its initial value, so rows about a
    // cancelled entry simply give no answer.
    qint64 getTime(QObject*, bool, bool, const boost::optional<qint64>& initial, quint64, bool, int* keyOut) override
    {
        // An entry opened without a value is noted as 0, so the list grows by one per entry and
        // its size tells how many were opened.
        timeInitials.push_back(initial.value_or(0));
        if (timeAnswers.empty()) {
            *keyOut = P::QKEY_ESCAPE;
            return initial.value_or(0);
        }
        // Copied before the pop, which destroys the front element.
        const auto answer = timeAnswers.front();
        timeAnswers.pop_front();
        *keyOut = answer.second;
        return answer.first;
    }
    // Ticks and ending key of the entries to come. The key matters as much as the time: F3 after
    // 90 s stores -90 s as the base, Return stores +90 s.
    std::deque<std::pair<qint64, int>> timeAnswers;
    std::vector<qint64> timeInitials;
};

// Adds scripted time entries and text boxes to the worker fixture. The accessors are public
// because the checks in the table are free lambdas, which cannot reach the protected members of a
// fixture.
class StopwatchKeyTest : public StopwatchWorkerTest
{
public:
    // What the rows' own checks read.
    W* theWorker() const { return worker; }
    TimedKeypad* pad() const { return keypad; }
    UI::RunningRace& theRace() const { return race(); }
    PrgSimpleStopwatch* prg() const { return program; }
    QStringList messages() const { return infoMessages; }
    QStringList inputs() const { return inputTitles; }
    std::string times() { return storedTimes(); }
    std::string query(const QString& sql) { return sqlite3(sql); }
    qint64 at(double seconds) const { return ticksAt(seconds); }
    // The run headers on the paper once every print job has ended.
    int printedRunHeaders() const
    {
        // Printing goes on after the key returns, so a count taken at once could miss lines that
        // are still on their way.
        EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
        // A run header is recognised by its row of asterisks, so the count does not depend on the
        // text printed with it.
        return paper.lines().filter(QStringLiteral("************************")).size();
    }

protected:
    // The base fixture goes first, since its hooks are copied and only the keypad and the key
    // output are replaced. The copy leaves the installed object untouched, and the remaining hooks
    // stay in force.
    void SetUp() override
    {
        StopwatchWorkerTest::SetUp();
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<TimedKeypad>();
            // The caller owns the keypad; this pointer only looks at it and is valid as long as
            // that owner keeps it. If a second keypad is made, the test sees the newer one.
            keypad = pad.get();
            return pad;
        };
        // Keys meant for the page are noted instead of being sent, so the focus tests can compare
        // them.
        hooks->emitKey = [this](int key, QObject*) { emittedKeys.push_back(key); };
        UI::setProgramWorkerHooks(hooks);
        // The input box is a plain function without an object, so it finds the running test
        // through this pointer. It is set before the box is installed.
        s_keys = this;
        UI::EventsListModelEx::setOperatorInputBox(&inputBox);
    }

    // The reverse of the setup: the box is taken out before the pointer it uses becomes null, and
    // the base fixture is torn down last.
    void TearDown() override
    {
        UI::EventsListModelEx::setOperatorInputBox(nullptr);
        s_keys = nullptr;
        StopwatchWorkerTest::TearDown();
    }

    // Writes an event straight into the race file, past the impulse buffers, so the worker knows
    // nothing of it until it reloads its run. The time is in seconds after the base; the rows use
    // negative ones for events that already happened.
    EventPtr put(qlonglong channel, qint64 flag, double at, boost::optional<qint64> aux = boost::none, uint bib = 1,
                 uint run = 1)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = ticksAt(at);
        fields.aux = aux;
        // Starts are stored on physical channel 1 and the other events on 2.
        const uint physical = flag & EventFlags::START_BIT_FLAG ? 1 : 2;
        EventPtr stored = race().eventsModel()->store(boost::none, bib, run, uint(channel), physical, flag, fields);
        EXPECT_TRUE(stored);
        return stored;
    }

    // The commands posted to the programs' mailbox, taken out of it.
    std::string posted()
    {
        // Reading empties the mailbox, so a second call gives an empty string. The tests use this
        // to drop what the setup posted. The timeout of 0 means that the loop does not wait for
        // commands still to come.
        QStringList codes;
        while (const auto command = UI::Utils::getMailboxCommand(UI::ProgramWorkerMailbox, 0))
            codes << QString::number(command->id);
        return codes.join(QLatin1Char(' ')).toStdString();
    }

    // A setting that was never stored gives an empty string, which a row can expect in order to
    // show that nothing was saved.
    std::string setting(const QString& key)
    {
        return sqlite3(QStringLiteral("SELECT DataValue FROM Settings WHERE idRace = '%1' AND ParameterName = '%2'")
                           .arg(m_entity->idRace().toString(), key));
    }

    // The stored events as "channel/flag/seconds after the base/run".
    std::string storedTimes()
    {
        // Two flag bits are masked out so that the rows need not list them. A start 100 s before
        // the base reads "0/1/-100/1". The order is fixed in the inner query because group_concat
        // takes the rows as they come.
        return sqlite3(QStringLiteral("SELECT group_concat(r, ' | ') FROM (SELECT LogicalChannel || '/' || "
                                      "(Flag & ~%1) || '/' || ((Ticks - %2) / %3) || '/' || Run AS r FROM Events "
                                      "WHERE idRace = '%4' ORDER BY RowIndex)")
                           .arg(EventFlags::CONFIRMED_FLAG | EventFlags::OWNER_FLAG)
                           .arg(base)
                           .arg(Second)
                           .arg(m_entity->idRace().toString()));
    }

    // Filled by the keypad hook, so it stays null until a worker has asked for its keypad.
    TimedKeypad* keypad = nullptr;
    std::vector<int> emittedKeys;
    // Text and ending key for each text box to come, used up from the front.
    std::deque<std::pair<QString, int>> inputAnswers;
    QStringList inputTitles;

private:
    // The title is noted even when no answer is left. In that case the box closes with F5 and
    // leaves the caller's text as it was, so an unexpected box changes nothing but is still
    // visible in the titles.
    static int inputBox(const QString& title, QString& text, const QStringList&, int, int, const QString&)
    {
        s_keys->inputTitles << title;
        if (s_keys->inputAnswers.empty())
            return P::QKEY_F5;
        const auto answer = s_keys->inputAnswers.front();
        s_keys->inputAnswers.pop_front();
        text = answer.first;
        return answer.second;
    }
    // Points to the test now running and is null between tests.
    static inline StopwatchKeyTest* s_keys = nullptr;
};

// --- One row per key ---

using Answer = ScriptedKeypad::Answer;

// One key press. The columns up to the inputs describe the state before the key and the answers it
// will meet, those after them what must have come of it. Rows are filled by position, so a new
// field has to go to the end or into every row.
struct KeyCase
{
    const char* name;
    const char* code;
    // May be empty. It is handed to the start of the program, so the settings are in place before
    // the worker begins.
    std::function<void(PrgSimpleStopwatch&)> settings;
    // The stored events and steps before the key ("running": a start,
    // "stopped": a start and a stop, "paused": running then F2, "reset":
    // nothing).
    const char* before;
    // The key under test, pressed once after the setup and with the scripts loaded.
    int key;
    int modifiers;
    // Number entries in order: value, ending key and, where a row gives it, whether Alt was held.
    std::vector<Answer> numbers;
    std::deque<std::pair<qint64, int>> times;
    // Answers to the boxes that offer several choices, given as the key pressed.
    std::deque<int> questions;
    // Answers to the yes-or-no questions, true for yes.
    std::deque<bool> sure;
    std::deque<std::pair<QString, int>> inputs;
    // What follows the key.
    int status;
    // The state of the operator's display, kept apart from the timing status: a review can be open
    // while the timing runs on.
    int uiStatus;
    // Command numbers in the order posted, so "17 13" means that 17 went out first.
    std::string commands;
    // What the boards got after the key; the setup's own output is left out.
    std::string boards;
    // The serial output after the key. A "*" leaves it unchecked.
    std::string serial;
    // The boxes asked, in order.
    QStringList asked;
    // Setting rows "Key=value" that must be stored.
    std::vector<std::pair<QString, std::string>> settings2;
    // Has a default, so rows with nothing more to check can leave it out.
    std::function<void(StopwatchKeyTest&)> check = {};
};

// Switches the program to heats, where the bib number counts them: the same F1 then asks for the
// next heat instead of the next number.
void handlesBibs(PrgSimpleStopwatch& p)
{
    p.setIsHandleBibNumber(true);
}

// The rows share one setup, so neighbours can be read as pairs. F1 in a running trial asks before
// moving on, while Alt with F1 opens the review without a question. A cancelled bib entry still
// saves the bib, as 1, whereas a refused one saves nothing, hence the empty expected value.
const KeyCase KeyCases[] = {
    {"ADigitWhileRunningIsIgnored", "SS_AT", {}, "running", P::QKEY_5, 0, {}, {}, {}, {}, {}, 1, 0, "", "", "", {}, {},
     [](StopwatchKeyTest& t) { EXPECT_TRUE(t.pad()->offered.empty()); }},
    {"SpecialWhileRunningOpensTheBibEntry", "SS_AT", {}, "running", P::QKEY_SPECIAL, 0, {{7, P::QKEY_RETURN}}, {}, {},
     {}, {}, 1, 0, "", "", "", {}, {{"CurrentBibNumber", "7"}},
     [](StopwatchKeyTest& t) {
         EXPECT_EQ(t.theWorker()->bibNumber(), 7u);
         // Checked with ASSERT because the next lines read element 0, which must exist.
         ASSERT_EQ(t.pad()->offered.size(), 1u);
         EXPECT_EQ(t.pad()->offered[0].min, 1u);
         EXPECT_EQ(t.pad()->offered[0].max, 59999u);
     }},
    {"ADigitStartsTheBibEntryWithIt", "SS_AT", {}, "reset", P::QKEY_4, 0, {{42, P::QKEY_RETURN}}, {}, {}, {}, {}, 0, 0,
     "", "", "", {}, {{"CurrentBibNumber", "42"}},
     [](StopwatchKeyTest& t) {
         // The digit that opened the entry has to be passed on to the keypad as its first key;
         // otherwise an operator typing 42 would get 2.
         EXPECT_EQ(t.pad()->typedKeys, std::deque<int>{P::QKEY_4});
         EXPECT_EQ(t.theRace().currentRun(), 1u);
     }},
    {"TheSameBibPostsNothingButIsSaved", "SS_AT", {}, "reset", P::QKEY_RETURN, 0, {{1, P::QKEY_RETURN}}, {}, {}, {}, {},
     0, 0, "", "", "", {}, {{"CurrentBibNumber", "1"}}},
    {"ACancelledBibEntryIsSaved", "SS_AT", {}, "reset", P::QKEY_RETURN, 0, {{5, P::QKEY_ESCAPE}}, {}, {}, {}, {}, 0, 0,
     "", "", "", {}, {{"CurrentBibNumber", "1"}}},
    // The bib's run 1 is used: the next free run is taken, unless Alt
    // continues the stored trial.
    {"ANewBibTakesItsFreeRun", "SS_AT", {}, "bib3used", P::QKEY_RETURN, 0, {{3, P::QKEY_RETURN}}, {}, {}, {}, {}, 0, 0,
     "", "", "", {}, {{"CurrentBibNumber", "3"}}, [](StopwatchKeyTest& t) { EXPECT_EQ(t.theRace().currentRun(), 2u); }},
    {"AltKeepsTheRunAndResynchronises", "SS_AT", {}, "bib3used", P::QKEY_RETURN, 0, {{3, P::QKEY_RETURN, true}}, {},
     {}, {}, {}, 0, 0, "13", "", "", {}, {{"CurrentBibNumber", "3"}},
     [](StopwatchKeyTest& t) { EXPECT_EQ(t.theRace().currentRun(), 1u); }},
    {"ABibWithoutAFreeRunIsRefused", "SS_AT", {}, "bib9full", P::QKEY_RETURN, 0, {{9, P::QKEY_RETURN}}, {}, {}, {}, {},
     0, 0, "", "", "", {}, {{"CurrentBibNumber", ""}},
     [](StopwatchKeyTest& t) {
         // The setup stored bib 9 with the highest run number, so no run after it is left. The
         // worker must stay on bib 1 and tell the operator why.
         EXPECT_EQ(t.theWorker()->bibNumber(), 1u);
         EXPECT_EQ(t.messages(), QStringList{QStringLiteral("No race available!")});
     }},
    {"F1InResetReviews", "SS_AT", {}, "reset", P::QKEY_F1, 0, {}, {}, {}, {}, {}, 0, SSEnum::STATUS_REVIEW, "", "", "",
     {}, {}},
    {"AltF1WhileRunningReviews", "SS_AT", {}, "running", P::QKEY_F1, Alt, {}, {}, {}, {}, {}, 1,
     SSEnum::STATUS_REVIEW, "", "", "", {}, {}},
    {"SetNextAnsweredNo", "SS_AT", {}, "running", P::QKEY_F1, 0, {}, {}, {}, {false}, {}, 1, 0, "", "", "",
     {"Set next number"}, {}},
    {"SetNextSkipsToANewTiming", "SS_AT", {}, "running", P::QKEY_F1, 0, {}, {}, {}, {true}, {}, 0, 0, "12", "", "",
     {"Set next number"}, {{"CurrentBibNumber", "*"}}},
    {"SetNextHeatOfAStartedHeatContinuesIt", "SS_AT", handlesBibs, "running2", P::QKEY_F1, 0, {}, {}, {}, {true}, {},
     1, 0, "13", "", "", {"Set next heat"}, {{"CurrentBibNumber", "2"}},
     [](StopwatchKeyTest& t) { EXPECT_EQ(t.printedRunHeaders(), 1); }},
    {"LockOnTheTimeOfDay", "SS_AT", {}, "reset", P::QKEY_F2, 0, {}, {}, {P::QKEY_F3}, {}, {}, 0, 0, "12", "", "",
     {"Please select the mode"}, {{"IsFollowTimeOfDay", "1"}}},
    {"PresetTimeBackwardIsNegative", "SS_AT", {}, "reset", P::QKEY_F2, 0, {}, {{90 * Second, P::QKEY_F3}},
     {P::QKEY_F1}, {}, {}, 0, 0, "12", "", "", {"Please select the mode"},
     {{"BaseTime", std::to_string(-90 * Second)}, {"IsFollowTimeOfDay", "0"}},
     [](StopwatchKeyTest& t) { EXPECT_EQ(t.prg()->baseTime(), -90 * Second); }},
    {"PresetTimeCancelledKeepsTheBase", "SS_AT", {}, "reset", P::QKEY_F2, 0, {}, {}, {P::QKEY_F1}, {}, {}, 0, 0, "",
     "", "", {"Please select the mode"}, {{"BaseTime", "0"}}},
    {"StartTimeQueuesATypedStart", "SS_AT", {}, "reset", P::QKEY_F2, 0, {}, {{3600 * Second, P::QKEY_RETURN}},
     {P::QKEY_F2}, {}, {}, 0, 0, "12", "", "", {"Please select the mode"}, {{"IsFollowTimeOfDay", "0"}},
     [](StopwatchKeyTest& t) {
         // The typed start is not stored directly. It waits in the start buffer like a real
         // impulse, to be taken by the new trial that was asked for. One hour typed means one hour
         // after today's midnight.
         EventPtr typed;
         ASSERT_TRUE(UI::RawEventsListModel::getEvent(Start, typed));
         EXPECT_EQ(typed->Ticks().value_or(0), UI::DateTime::getDate() + 3600 * Second);
     }},
    {"TheTimeModeQuitResynchronises", "SS_AT", {}, "reset", P::QKEY_F2, 0, {}, {}, {P::QKEY_F5}, {}, {}, 0, 0, "13",
     "", "", {"Please select the mode"}, {}},
    {"F2PausesARunningTiming", "SS_AT", {}, "running", P::QKEY_F2, 0, {}, {}, {}, {}, {}, 3, 0, "", "0:513:N 0:37:N",
     "", {}, {}},
    {"AltF2PrintsAllData", "SS_AT", {}, "running", P::QKEY_F2, Alt, {}, {}, {}, {}, {}, 1, 0, "", "", "", {}, {},
     [](StopwatchKeyTest& t) { EXPECT_EQ(t.printedRunHeaders(), 1); }},
    {"F2ResumesAPause", "SS_AT", {}, "paused", P::QKEY_F2, 0, {}, {}, {}, {}, {}, 1, 0, "", "0:512:N 1:512:S", "", {},
     {}},
    {"F3WhileRunningStopsAtTheNextLap", "SS_AT", [](auto& p) { p.setCurrentLapToBeStop(0); }, "running", P::QKEY_F3, 0,
     {}, {}, {}, {}, {}, 1, 0, "", "", "", {}, {{"CurrentLapToBeStop", "1"}}},
    {"F3InResetEntersTheLapCount", "SS_AT", {}, "reset", P::QKEY_F3, 0, {{4, P::QKEY_RETURN}}, {}, {}, {}, {}, 0, 0,
     "", "", "", {}, {{"LapToBeStop", "4"}, {"CurrentLapToBeStop", "4"}}},
    {"F3CancelledAppliesTheLapCountAgain", "SS_AT", {}, "reset", P::QKEY_F3, 0, {{4, P::QKEY_ESCAPE}}, {}, {}, {}, {},
     0, 0, "", "", "", {}, {{"CurrentLapToBeStop", "1"}}},
    {"F4AnnulsTheStart", "SS_AT", {}, "running", P::QKEY_F4, 0, {}, {}, {}, {true}, {}, 1, 0, "17 13",
     "0:513:N 0:37:N", "*", {"*"}, {},
     [](StopwatchKeyTest& t) { EXPECT_EQ(t.times(), "0/33/-100/1"); }},
    {"AltF4WhileTimingDoesNothing", "SS_AT", {}, "running", P::QKEY_F4, Alt, {}, {}, {}, {}, {}, 1, 0, "", "", "", {},
     {}},
    {"F4InResetEntersTheRun", "SS_AT", {}, "reset", P::QKEY_F4, 0, {{2, P::QKEY_RETURN}}, {}, {}, {}, {}, 0, 0, "", "",
     "", {}, {}, [](StopwatchKeyTest& t) { EXPECT_EQ(t.theRace().currentRun(), 2u); }},
    {"AStoredRunDeleted", "SS_AT", {}, "run2used", P::QKEY_F4, 0, {{2, P::QKEY_RETURN}}, {}, {P::QKEY_F1}, {}, {}, 0, 0,
     "12", "", "0:a", {"ATTENTION: competitor n.1 run 2 already present in memory"}, {},
     [](StopwatchKeyTest& t) {
         // Deleting keeps the row in the file and only changes its flag from 1 to 33. Run 2
         // becomes current although its old start is still stored.
         EXPECT_EQ(t.theRace().currentRun(), 2u);
         EXPECT_EQ(t.times(), "0/33/-100/2");
     }},
    {"AStoredRunContinued", "SS_AT", {}, "run2used", P::QKEY_F4, 0, {{2, P::QKEY_RETURN}}, {}, {P::QKEY_F3}, {}, {}, 0,
     0, "13", "", "", {"ATTENTION: competitor n.1 run 2 already present in memory"}, {},
     [](StopwatchKeyTest& t) {
         // Continuing prints the run's header again, where deleting or quitting is not expected
         // to.
         EXPECT_EQ(t.theRace().currentRun(), 2u);
         EXPECT_EQ(t.printedRunHeaders(), 1);
     }},
    {"AStoredRunQuit", "SS_AT", {}, "run2used", P::QKEY_F4, 0, {{2, P::QKEY_RETURN}}, {}, {P::QKEY_F5}, {}, {}, 0, 0,
     "12", "", "", {"ATTENTION: competitor n.1 run 2 already present in memory"}, {},
     [](StopwatchKeyTest& t) { EXPECT_EQ(t.theRace().currentRun(), 1u); }},
    {"TheRunOfHeatsTakesTheFirstFreeHeat", "SS_AT", handlesBibs, "run2used", P::QKEY_F4, 0, {{2, P::QKEY_RETURN}}, {},
     {}, {}, {}, 0, 0, "", "0:37:N 1:37:N", "", {}, {{"CurrentBibNumber", "2"}},
     [](StopwatchKeyTest& t) {
         // Run 2 of heat 1 already has a start, so heat 2 of the same run is taken without a
         // question.
         EXPECT_EQ(t.theWorker()->bibNumber(), 2u);
         EXPECT_EQ(t.theRace().currentRun(), 2u);
     }},
    {"AltF5CorrectsTheStartTime", "SS_AT", {}, "running", P::QKEY_F5, Alt, {}, {}, {}, {},
     {{QStringLiteral("10:00:00.0000"), P::QKEY_F4}}, 1, 0, "13", "", "0:0", {}, {},
     [](StopwatchKeyTest& t) {
         // Only a time of day is typed, so the day must come from the stored start. Today's date
         // would be wrong for a start made before midnight.
         const qint64 day = UI::DateTime::getOnlyDate(t.at(-100)) * TicksPerDay;
         // Ten hours are 36000 s, or 1800000000 ticks after the midnight of that day.
         EXPECT_EQ(t.query(QStringLiteral("SELECT Ticks FROM Events WHERE LogicalChannel = 0")),
                   std::to_string(day + 10 * 3600 * Second));
         EXPECT_EQ(t.inputs(), QStringList{QStringLiteral("Insert start time")});
     }},
    {"AnInvalidStartTimeChangesNothing", "SS_AT", {}, "running", P::QKEY_F5, Alt, {}, {}, {}, {},
     {{QStringLiteral("25:61:00.0000"), P::QKEY_F4}}, 1, 0, "", "", "", {}, {},
     [](StopwatchKeyTest& t) {
         // The refused text leaves the start as the setup stored it, with its flag and its time
         // unchanged.
         EXPECT_EQ(t.times(), "0/1/-100/1");
         EXPECT_EQ(t.messages(), QStringList{QStringLiteral("The time is not valid")});
     }},
    {"F5WithoutAltDoesNothing", "SS_AT", {}, "running", P::QKEY_F5, 0, {}, {}, {}, {}, {}, 1, 0, "", "", "", {}, {},
     [](StopwatchKeyTest& t) { EXPECT_TRUE(t.inputs().isEmpty()); }},
    {"TheHippodromeStopTimeIsCorrected", "SS_IP", [](auto& p) { p.setStopTimeAfterArrival(1); }, "stopped",
     P::QKEY_F2, 0, {}, {}, {}, {}, {{QStringLiteral("00:01:00.0000"), P::QKEY_F4}}, 3, 0, "",
     "0:128:S 0:129:S 0:130:S", "S:0", {}, {},
     [](StopwatchKeyTest& t) {
         // The typed minute is a running time, not a time of day: start at -100 s plus 60 s puts
         // the stop at -40 s. The setup had stored it at -50 s.
         EXPECT_EQ(t.times(), "0/1/-100/1 | 65535/68/-40/1");
         EXPECT_EQ(t.inputs(), QStringList{QStringLiteral("Insert the time")});
     }},
};

// Gives the table its own fixture type, with the case available through GetParam().
class StopwatchKeys : public StopwatchKeyTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Runs one row in three steps: bring the race and the worker into the state named, drop what that
// produced and load the scripts, then press the key and compare. The scripts must come after the
// setup, because the setup itself may press a key.
TEST_P(StopwatchKeys, TheKeyDoesWhatItsStatusAsks)
{
    const KeyCase& c = GetParam();
    start(QLatin1String(c.code), c.settings);
    const std::string before = c.before;
    if (before == "running" || before == "stopped" || before == "paused" || before == "running2") {
        // Both heats get a start. The worker moves to heat 2 for the reload, so it runs with that
        // start, and is then set back to 1. F1 therefore moves from heat 1 to a heat 2 that has
        // already started.
        if (before == "running2") {
            worker->setBibNumber(2);
            put(P::QSTART, EventFlags::START_BIT_FLAG, -100, boost::none, 1);
        }
        // Uses the worker's own number, which is 2 in the case of two heats and 1 otherwise.
        put(P::QSTART, EventFlags::START_BIT_FLAG, -100, boost::none, worker->bibNumber());
        if (before == "stopped")
            put(P::QSTOP, EventFlags::STOP_BIT_FLAG, -50, 1);
        // The events were written past the worker, so it has to rebuild its status from the file
        // before it counts as running or stopped.
        worker->take(W::ReloadRunCommand);
        if (before == "running2")
            worker->setBibNumber(1);
        // The pause is reached with the key itself, since no stored event of this setup stands for
        // it.
        if (before == "paused")
            worker->onKeyPressed(P::QKEY_F2, 0);
    } else if (before == "bib3used") {
        // These states store an event without a reload: the worker stays reset and meets the used
        // run only when the key looks for it.
        put(P::QSTART, EventFlags::START_BIT_FLAG, -100, boost::none, 3, 1);
    } else if (before == "bib9full") {
        // The highest run number there is, so a search for the next free run must fail.
        put(P::QSTART, EventFlags::START_BIT_FLAG, -100, boost::none, 9, Qiv3Enum::QMAX_RUN_NUMBER);
    } else if (before == "run2used") {
        put(P::QSTART, EventFlags::START_BIT_FLAG, -100, boost::none, 1, 2);
    }
    // Drops the commands of the setup; the expected ones are those of the key alone.
    posted();
    // A job still printing could add lines after the paper is cleared and be counted for the key.
    EXPECT_TRUE(waitFor([] { return !isPrinting(); }));
    paper.clear();
    // The marks remember how much had been sent before the key. The paused row shows why: its
    // setup already wrote to the boards, and the row lists only what resuming adds.
    boardMark = board().sentCommands().size();
    serialMark = serial.sentEvents().size();
    asked.clear();
    keypad->script(c.numbers);
    keypad->timeAnswers = c.times;
    answers = c.questions;
    sureAnswers = c.sure;
    inputAnswers = c.inputs;
    worker->onKeyPressed(c.key, c.modifiers);
    EXPECT_EQ(int(worker->status()), c.status);
    EXPECT_EQ(int(worker->uiStatus()), c.uiStatus);
    EXPECT_EQ(posted(), c.commands);
    EXPECT_EQ(boards(), c.boards);
    // A lone "*" in the row skips the comparison, here for the serial output and below for the
    // questions asked.
    if (c.serial != "*") {
        EXPECT_EQ(serialRecords(), c.serial);
    }
    if (!(c.asked.size() == 1 && c.asked.at(0) == QLatin1String("*"))) {
        EXPECT_EQ(asked, c.asked);
    }
    for (const auto& row : c.settings2) {
        // A "*" asks only that some value is stored; an empty expectation asks that none is.
        if (row.second == "*") {
            EXPECT_NE(setting(row.first), "") << row.first.toStdString();
        } else {
            EXPECT_EQ(setting(row.first), row.second) << row.first.toStdString();
        }
    }
    // Calling an empty std::function throws, so rows without a check are passed over.
    if (c.check)
        c.check(*this);
    // An answer left over means that the key opened fewer number entries than the row foresees.
    EXPECT_TRUE(keypad->isScriptDone());
}

INSTANTIATE_TEST_SUITE_P(Cases, StopwatchKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The review ends with the next key: key 0 (the trial browser closed) only
// ends it, and an impulse that waited meanwhile is announced again.
TEST_F(StopwatchKeyTest, TheReviewEndsWithTheNextKey)
{
    // No event is stored, so the worker is reset and F1 opens the review without a question.
    start();
    worker->onKeyPressed(P::QKEY_F1, 0);
    ASSERT_EQ(worker->uiStatus(), SSEnum::STATUS_REVIEW);
    EventPtr raw = rawEvent(0, P::QSTART, ticksAt(1));
    UI::RawEventsListModel::putEvent(Start, raw);
    // Read after the impulse went in, so an announcement made by putting it there does not count.
    // The increase has to come from the end of the review.
    const int announcedBefore = buffers.announced.load();
    worker->onKeyPressed(0, 0);
    EXPECT_EQ(worker->uiStatus(), SSEnum::STATUS_DEFAULT);
    EXPECT_GT(buffers.announced.load(), announcedBefore);
    // The impulse is announced but still waiting: ending the review does not take it, so the
    // status stays reset.
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
    EXPECT_EQ(int(worker->status()), SSEnum::RESET_STATE);
}

// The preset time's entry serves the thread's events before it opens; a key
// that comes meanwhile is refused, not handled inside the entry.
TEST_F(StopwatchKeyTest, AKeyDuringAnEntryIsRefused)
{
    start();
    asked.clear();
    // Both keys would find answers. If the second were handled as well, it would ask again and
    // leave a base of 30 s, so the test does not pass merely for want of answers.
    answers = {P::QKEY_F1, P::QKEY_F1};
    keypad->timeAnswers = {{90 * Second, P::QKEY_RETURN}, {30 * Second, P::QKEY_RETURN}};
    W* running = worker;
    // Queued, so it does not run here but when the thread's events are next served, which happens
    // inside the entry opened by the direct call below.
    QMetaObject::invokeMethod(
        running, [running] { running->onKeyPressed(P::QKEY_F2, 0); }, Qt::QueuedConnection);
    worker->onKeyPressed(P::QKEY_F2, 0);
    // Serves whatever is still queued. A second key merely put off until after the entry would be
    // handled here and noticed.
    QCoreApplication::processEvents();
    // One question, one time entry and the 90 s of the first key: the second left no trace.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Please select the mode")});
    EXPECT_EQ(keypad->timeInitials.size(), 1u);
    EXPECT_EQ(program->baseTime(), 90 * Second);
    EXPECT_EQ(int(worker->uiStatus()), SSEnum::STATUS_DEFAULT);
}

// --- The focus slots ---

struct FocusCase
{
    const char* name;
    const char* code;
    // The slot is given as a member pointer, so one test body serves the four fields.
    void (UI::SimpleStopwatchThread::*slot)();
    // Set directly on the worker, without events that would lead to it.
    int status;
    int uiStatus;
    // The key sent to the page; 0: none.
    int key;
};

// Each field has the key that edits it and the states that allow it. The lap count may be touched
// while running, the bib, run and time only in reset. The time field sends F2, but F1 in a
// countdown, where F1 enters the length.
const FocusCase FocusCases[] = {
    {"BibInReset", "SS_AT", &W::onBibNumberCheckFocus, 0, 0, P::QKEY_RETURN},
    {"BibWhileRunning", "SS_AT", &W::onBibNumberCheckFocus, 1, 0, 0},
    {"BibWhileEditing", "SS_AT", &W::onBibNumberCheckFocus, 0, SSEnum::STATUS_EDIT_RUN, 0},
    {"RunInReset", "SS_AT", &W::onRunCheckFocus, 0, 0, P::QKEY_F4},
    {"RunWhileStopped", "SS_AT", &W::onRunCheckFocus, 2, 0, 0},
    {"LapCountWhileRunning", "SS_AT", &W::onMaxLapNumberCheckFocus, 1, 0, P::QKEY_F3},
    {"LapCountInReview", "SS_AT", &W::onMaxLapNumberCheckFocus, 1, SSEnum::STATUS_REVIEW, 0},
    {"TimeInReset", "SS_AT", &W::onTimeCheckFocus, 0, 0, P::QKEY_F2},
    {"TimeInResetOfACountdown", "SS_CO", &W::onTimeCheckFocus, 0, 0, P::QKEY_F1},
    {"TimeWhilePaused", "SS_AT", &W::onTimeCheckFocus, 3, 0, 0},
};

class StopwatchFocus : public StopwatchKeyTest, public ::testing::WithParamInterface<FocusCase>
{
};

TEST_P(StopwatchFocus, ATouchSendsTheKeyThatEditsTheField)
{
    const FocusCase& c = GetParam();
    PrgSimpleStopwatch& prg = open(QLatin1String(c.code));
    QObject page;
    // The program makes its own worker here instead of the driven one, because only the slots are
    // called and no impulse is taken.
    prg.init(&page);
    W* running = prg.simpleStopwatchThread();
    ASSERT_NE(running, nullptr);
    running->setState(c.status);
    running->setUiStatus(SSEnum::UiStatus(c.uiStatus));
    (running->*c.slot)();
    // Lets queued calls run before the comparison, which also makes the expected absence of a key
    // meaningful.
    QCoreApplication::processEvents();
    EXPECT_EQ(emittedKeys, c.key ? std::vector<int>{c.key} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, StopwatchFocus, ::testing::ValuesIn(FocusCases),
                         [](const auto& param) { return std::string(param.param.name); });

// F1 in a reset countdown takes the countdown's length on the keypad, shown
// first with the length of now: entered, it is kept as the negative base
// time and a new trial is asked for, whose start impulse at S is stored at
// S plus that length; Escape keeps the length of before.
struct InitTimeCase
{
    const char* name;
    // The key that ends the entry, and the only thing in which the two cases' input differs.
    int key;
    // The base time expected afterwards, in ticks. A countdown's length is negative there.
    qint64 stored;
    std::string commands;
};

class CountdownInitTime : public StopwatchKeyTest, public ::testing::WithParamInterface<InitTimeCase>
{
};

// Follows the length from the keypad to the setting and on to the start stored for the next
// impulse.
TEST_P(CountdownInitTime, TheLengthIsEnteredOnTheKeypad)
{
    const InitTimeCase& c = GetParam();
    // Begins with 30 s, a length different from the one typed, so keeping and replacing can be
    // told apart.
    start(QStringLiteral("SS_CO"), [](PrgSimpleStopwatch& p) {
        p.setBaseTime(-30 * Second);
        p.setIsSingleCountdown(true);
    });
    posted();
    // The keypad returns 60 s in both cases; on Escape the value must be ignored although it is
    // there.
    keypad->timeAnswers = {{60 * Second, c.key}};
    worker->onKeyPressedCountdown(P::QKEY_F1, 0);
    // The base of -30 s is shown to the operator as a positive 30 s.
    EXPECT_EQ(keypad->timeInitials, (std::vector<qint64>{30 * Second}));
    EXPECT_EQ(program->baseTime(), c.stored);
    EXPECT_EQ(storedSettings({QStringLiteral("BaseTime")}), "BaseTime=" + std::to_string(c.stored));
    EXPECT_EQ(posted(), c.commands);
    EXPECT_EQ(worker->uiStatus(), SSEnum::STATUS_DEFAULT);
    // The posted command was already taken out for the comparison, so the new trial is begun by
    // hand, after Escape as well.
    worker->take(UI::ClearRunCommand);
    impulse(Start, 0);
    // The length is negative, so subtracting it moves the start later: 60 s after the impulse when
    // entered, 30 s when escaped.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT Ticks FROM Events WHERE LogicalChannel = 0")),
              std::to_string(ticksAt(0) - c.stored));
}

// The first result is written as a plain number, so it also pins the tick unit: 60 * 50000.
const InitTimeCase InitTimeCases[] = {
    // 00:01:00.0000 on the keypad: -3 000 000 ticks.
    {"Entered", P::QKEY_ENTER, -3000000, "12"},
    {"Escaped", P::QKEY_ESCAPE, -30 * Second, ""},
};

INSTANTIATE_TEST_SUITE_P(Countdown, CountdownInitTime, ::testing::ValuesIn(InitTimeCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

} // namespace Kx::Qiv3::Test
