// The stop worker's number entry and finish review on a real race file: each
// case puts the athlete's start and finish in the race, has the keypad and
// the boxes answer key by key, and reads back what the race file holds, the
// worker's next state and numbers, and what went to the serial lines, the
// printer, the boards and the real-time ranking.
#include "stopworkerfixture.h"

#include "madeoutputs.h"
#include "prgs/singlestart/startthread.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::StopThread;
using K = Qiv3Enum;

// The states are named again as plain ints because the case tables hold the expected next state in
// an int field.
constexpr int NUMBER_ENTRY = StopThread::NUMBER_ENTRY;
constexpr int EVENT_NUMBER_EDIT = StopThread::EVENT_NUMBER_EDIT;
constexpr int NEXT_NUMBER = StopThread::NEXT_NUMBER;
constexpr int REFRESH = StopThread::REFRESH;
constexpr int SKIP_REQUESTED = StopThread::SKIP_REQUESTED;
// The expected rows show these flags as decimal sums: a finish is 4, a not-arrived one 260 (4 +
// 256), a not-started one 132 (4 + 128). Annulling adds 32, so 36 is an annulled finish and 292 an
// annulled not-arrived one.
constexpr qint64 Stop = STOP_BIT_FLAG;
constexpr qint64 NotArrived = STOP_BIT_FLAG | NA_FLAG;
constexpr qint64 NotStarted = STOP_BIT_FLAG | NP_FLAG;
// Scripted in place of a key, it makes an entry end because its time ran out.
constexpr int TimedOut = ScriptedKeypad::TimedOut;
using Answer = ScriptedKeypad::Answer;

// Sets the scene for the cases below: prepare() builds race and worker, finishOf() stores a
// finish, and runNumberEntry(), review() or the worker's own step() plays one turn. The readers at
// the end turn what the race file, ranking model and boards hold into short strings, so that a
// failing comparison can be read directly.
class StopEntryTest : public WithScriptedBoxes<StopWorkerTest>
{
protected:
    // A race in run 1 whose athletes 7, 8 and 9 started; the worker made
    // for it with athlete at the finish.
    DrivenStop& prepare(uint stopNumber, uint currentRun = 1)
    {
        // The race has to be open before athletes and starts can be stored in it. A currentRun of
        // 0 opens it without a race run, which one of the run increase cases needs.
        open(currentRun);
        storeAthletes({7, 8, 9});
        // Each start gets its bib as the last part of its time, and finishOf() uses the same part,
        // so no two of these athletes share a start or a finish time.
        for (const uint bib : {7u, 8u, 9u})
            storeStart(bib, 1, ticksAt(10, 0, bib));
        DrivenStop& w = worker(stopNumber, 1);
        w.setStopNumber(stopNumber);
        w.setStopRun(1);
        // The previous state tells the worker whether a review is the first one or a repeat. IDLE
        // makes the next one a first review, the kind for which the time-out case expects a time
        // limit.
        w.setPreviousState(StopThread::IDLE);
        // Output is counted from here, so what the set-up caused does not show in
        // newSerialKinds(). Cases that add finishes or impulses and compare the output exactly
        // mark again afterwards.
        markOutputs();
        return w;
    }

    // Puts the finish straight into the race file without passing the stop buffer or the worker,
    // so no review has taken place yet and the buffer stays empty.
    EventPtr finishOf(uint bib, qint64 flags = Stop, uint run = 1)
    {
        return storeStop(bib, run, ticksAt(10, 1, bib), flags);
    }

    // One review of the finish, as the worker runs it after showing it.
    EventPtr review(DrivenStop& w, EventPtr finish)
    {
        // The review is handed the times already calculated, so they are worked out first, for the
        // bib and run the finish has at this moment. After a review that moved the finish, calling
        // this again calculates them for the new number.
        UI::EventTimes result;
        events().calcTimes(QVariant(), uint(finish->BibNumber()), uint(finish->Run()), K::QSTOP, finish, 1,
                           &result);
        // The state is set before the review, so a case that expects EVENT_NUMBER_EDIT afterwards
        // says that the finish is to be reviewed once more.
        w.setWorkerState(EVENT_NUMBER_EDIT);
        // A test has to go on with the returned event: it may be the same finish, a second one
        // without number, or none when the finish was annulled or skipped.
        return w.reviewStopEvent(finish, result, NEXT_NUMBER);
    }

    // One "bib/run/flag" string for each stored finish, annulled and skipped ones included:
    // "7/1/36" is bib 7 in run 1, annulled. The order is that of storedStops(), and the cases rely
    // on it when a second finish follows the first.
    std::vector<std::string> stopRows() const
    {
        std::vector<std::string> rows;
        for (const StoredStop& stop : storedStops())
            rows.push_back(QStringLiteral("%1/%2/%3").arg(stop.bib).arg(stop.run).arg(stop.flag).toStdString());
        return rows;
    }

    // The requests that took an athlete's run out of the real-time ranking, as "bib/run". The list
    // grows as the race goes on, so exact comparisons note its size first and look only at what
    // came later.
    std::vector<std::string> purges() const
    {
        std::vector<std::string> requests;
        for (const auto& purge : race().realTimeRankingModel()->purges())
            requests.push_back(QStringLiteral("%1/%2").arg(purge.bibNumber).arg(purge.run).toStdString());
        return requests;
    }

    // Like purges(), this returns the whole list of commands sent so far; a case cuts off what was
    // there before its own action.
    std::vector<std::string> boardCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& command : UI::boardsOf(race())->sentCommands())
            codes.push_back(QString::number(command.code).toStdString());
        return codes;
    }
};

// --- NUMBER_ENTRY: a number typed without an impulse ---

struct NumberEntryCase
{
    // Becomes the last part of the test's name, so googletest needs it to be unique within the
    // table and made of letters and digits.
    const char* name;
    // Finishes stored before in run 1, as bib and flags.
    std::vector<std::pair<uint, qint64>> finished;
    // The athlete at the finish before the entry, which is also the number the keypad must offer
    // first.
    uint stopNumber;
    // Number typed, key that ended the entry, and optionally true for Alt, used up in order. F5
    // needs two answers: the first gives the athlete, the second the run.
    std::vector<Answer> answers;
    // The answer to the yes-or-no box asked before a finish is annulled through F1 or F3.
    bool sure;
    // The key pressed in the "exists" box: F3 displays, F4 annuls, F5 or Escape quits. Cases that
    // never reach that box carry F5 merely to fill the field.
    int questionKey;
    // Expected
    std::vector<std::string> stops;
    // REFRESH after most keys; NUMBER_ENTRY means the number is asked for again, and NEXT_NUMBER
    // that the athlete at the finish is done with.
    int nextState;
    // Equal to stopNumber when the key left the athlete alone, and 0 when he was cleared or
    // declared not arrived.
    uint stopNumberAfter;
    uint stopRunAfter;
    std::vector<std::string> messages;
    // One letter per record sent, in order: "a" for an annulled finish, "A" for a not-arrived one,
    // "0" for a finish sent as a result. "aA" is thus an annulment followed by a not-arrived.
    std::string serial;
    std::vector<std::string> purges;
    // Board command codes queued, in order.
    std::vector<std::string> board;
};

// googletest finds this by the argument's type, so it must stay in the namespace of the struct.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const NumberEntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs each row of the table through one number entry; a row describes the race before, the
// operator's answers and what must be left afterwards.
class StopNumberEntry : public StopEntryTest, public ::testing::WithParamInterface<NumberEntryCase>
{
};

// clang-format off
const NumberEntryCase NumberEntryCases[] = {
    {"EnterMakesTheNumberTheAthleteAtTheFinish", {}, 3, {{7, K::QKEY_ENTER}}, false, K::QKEY_F5,
     {}, REFRESH, 7, 1, {}, "", {}, {"513"}},
    {"EnterOnTheSameNumberChangesNothing", {}, 7, {{7, K::QKEY_RETURN}}, false, K::QKEY_F5,
     {}, REFRESH, 7, 1, {}, "", {}, {}},
    {"EscapeKeepsTheAthlete", {}, 3, {{7, K::QKEY_ESCAPE}}, false, K::QKEY_F5,
     {}, REFRESH, 3, 1, {}, "", {}, {}},
    {"ZeroClearsTheAthleteWhateverTheKey", {}, 3, {{0, K::QKEY_F3}}, false, K::QKEY_F5,
     {}, REFRESH, 0, 1, {}, "", {}, {"64"}},
    {"EnterOnAFinishedNumberQuitKeepsTheFinishAndTheAthlete", {{7, Stop}}, 3, {{7, K::QKEY_ENTER}}, false, K::QKEY_F5,
     {"7/1/4"}, REFRESH, 3, 1, {}, "", {}, {}},
    {"EnterOnAFinishedNumberEscapeIsQuit", {{7, Stop}}, 3, {{7, K::QKEY_ENTER}}, false, K::QKEY_ESCAPE,
     {"7/1/4"}, REFRESH, 3, 1, {}, "", {}, {}},
    {"EnterOnAFinishedNumberAnnulEventFreesTheNumber", {{7, Stop}}, 3, {{7, K::QKEY_ENTER}}, false, K::QKEY_F4,
     {"7/1/36"}, REFRESH, 7, 1, {}, "a", {"7/1"}, {}},
    {"F1WithoutFinishSaysNotAssigned", {}, 3, {{7, K::QKEY_F1}}, false, K::QKEY_F5,
     {}, REFRESH, 3, 1, {"Number 7 not assigned  !"}, "", {}, {}},
    {"F1AnnulsTheFinishWhenAgreed", {{7, Stop}}, 3, {{7, K::QKEY_F1}}, true, K::QKEY_F5,
     {"7/1/36"}, REFRESH, 3, 1, {}, "a", {"7/1"}, {}},
    {"F1DeclinedKeepsTheFinish", {{7, Stop}}, 3, {{7, K::QKEY_F1}}, false, K::QKEY_F5,
     {"7/1/4"}, REFRESH, 3, 1, {}, "", {}, {}},
    {"F2OnANotArrivedFinishSaysNotAssigned", {{7, NotArrived}}, 3, {{7, K::QKEY_F2}}, false, K::QKEY_F5,
     {"7/1/260"}, REFRESH, 3, 1, {"Number 7 not assigned  !"}, "", {}, {}},
    {"F3DeclaresTheAthleteAtTheFinishNotArrived", {}, 7, {{7, K::QKEY_F3}}, false, K::QKEY_F5,
     {"7/1/260"}, NEXT_NUMBER, 0, 1, {}, "A", {"7/1"}, {"66"}},
    {"F3DeclaresAnotherNumberNotArrived", {}, 3, {{7, K::QKEY_F3}}, false, K::QKEY_F5,
     {"7/1/260"}, REFRESH, 3, 1, {}, "A", {"7/1"}, {}},
    {"F3DeclinedAnnulmentChangesNothing", {{7, Stop}}, 7, {{7, K::QKEY_F3}}, false, K::QKEY_F5,
     {"7/1/4"}, NUMBER_ENTRY, 7, 1, {}, "", {}, {}},
    {"F3AfterAgreedAnnulmentStoresTheNotArrived", {{7, Stop}}, 7, {{7, K::QKEY_F3}}, true, K::QKEY_F5,
     {"7/1/36", "7/1/260"}, NEXT_NUMBER, 0, 1, {}, "aA", {"7/1"}, {"66"}},
    {"F4OnANotArrivedFinishIsRefused", {{7, NotArrived}}, 3, {{7, K::QKEY_F4}}, false, K::QKEY_F5,
     {"7/1/260"}, REFRESH, 3, 1, {"Can't edit DNF event"}, "", {}, {}},
    {"F4OnANotStartedFinishIsRefused", {{7, NotStarted}}, 3, {{7, K::QKEY_F4}}, false, K::QKEY_F5,
     {"7/1/132"}, REFRESH, 3, 1, {"Can't edit DNS event"}, "", {}, {}},
    {"AltF4SendsTheFinishAgain", {{7, Stop}}, 3, {{7, K::QKEY_F4, true}}, false, K::QKEY_F5,
     {"7/1/4"}, REFRESH, 3, 1, {}, "0", {}, {}},
    {"F5TakesTheRunThenTheKeyThatEndedIt", {}, 3, {{7, K::QKEY_F5}, {2, K::QKEY_ENTER}}, false, K::QKEY_F5,
     {}, REFRESH, 7, 2, {}, "", {}, {"513", "37"}},
    {"AnotherKeyEntersAgain", {}, 3, {{7, K::QKEY_A}}, false, K::QKEY_F5,
     {}, NUMBER_ENTRY, 3, 1, {}, "", {}, {}},
};
// clang-format on

TEST_P(StopNumberEntry, KeyDecidesWhatIsStoredAndWhatComesNext)
{
    const NumberEntryCase& c = GetParam();
    DrivenStop& w = prepare(c.stopNumber);
    // The finishes are stored before the marks below are taken, so storing them cannot be mistaken
    // for output of the entry.
    for (const auto& [bib, flags] : c.finished)
        finishOf(bib, flags);
    // Both boxes get their answers before the worker runs, since they are asked from inside
    // runNumberEntry().
    answerSure = c.sure;
    questionKey = c.questionKey;
    keypad->script(c.answers);
    const int boardBefore = UI::boardsOf(race())->sentCommands().size();
    const int purgesBefore = race().realTimeRankingModel()->purges().size();
    markOutputs();
    // The spy has to exist before the entry runs, because the first status it sends is checked
    // below.
    QSignalSpy statuses(&w, &UI::SingleStartWorker::uiStatusChanged);

    // runNumberEntry() is called directly, without the worker's loop, so the state it would have
    // been called in is set by hand.
    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();

    EXPECT_EQ(stopRows(), c.stops);
    EXPECT_EQ(w.workerState(), c.nextState);
    EXPECT_EQ(w.stopNumber(), c.stopNumberAfter);
    EXPECT_EQ(w.stopRun(), c.stopRunAfter);
    EXPECT_EQ(texts(messages), c.messages);
    EXPECT_EQ(newSerialKinds(), c.serial);
    // The list is kept in a variable because both iterators below must come from the same vector;
    // two calls of purges() would give iterators into different ones.
    const std::vector<std::string> allPurges = purges();
    EXPECT_EQ(std::vector<std::string>(allPurges.begin() + purgesBefore, allPurges.end()), c.purges);
    const std::vector<std::string> codes = boardCodes();
    EXPECT_EQ(std::vector<std::string>(codes.begin() + boardBefore, codes.end()), c.board);
    // Stops the case here when no status came, as first() on an empty list is not allowed.
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::UiStatus>(), SIEnum::STATUS_STOP_NUMBER_NO_TIME_EDIT);
    ASSERT_FALSE(keypad->offered.empty());
    EXPECT_EQ(keypad->offered.front().initial, c.stopNumber);
    // A number entry without an impulse waits for the operator without a limit; a time limit is
    // offered in the review of a finish.
    EXPECT_FALSE(keypad->offered.front().timeout);
}

// The row's name ends the test's name, as in
// StopWorker/StopNumberEntry.KeyDecidesWhatIsStoredAndWhatComesNext/EscapeKeepsTheAthlete, so one
// row can be run by filter.
INSTANTIATE_TEST_SUITE_P(StopWorker, StopNumberEntry, ::testing::ValuesIn(NumberEntryCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The "exists" box is asked with the channel's name; the ranking page's
// model is never touched by the worker.
TEST_F(StopEntryTest, TheExistsBoxNamesTheStopAndOnlyTheRealTimeRankingIsPurged)
{
    DrivenStop& w = prepare(3);
    finishOf(7);
    questionKey = K::QKEY_F4;
    keypad->script({{7, K::QKEY_ENTER}});
    // Noted after the set-up, so that the comparison at the end covers the entry alone.
    const int pagePurges = race().rankingModel()->purges().size();

    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();

    ASSERT_EQ(asked.size(), 1);
    // The labels between the bars stand for F1 to F5 in order, and the empty ones for keys without
    // a choice. Display is therefore F3, Annul Event F4 and Quit F5, the keys the cases put into
    // questionKey.
    EXPECT_EQ(asked.first(), QStringLiteral("STOP exists! [||Display|Annul Event|Quit]"));
    EXPECT_EQ(purges().back(), "7/1");
    EXPECT_EQ(race().rankingModel()->purges().size(), pagePurges);
}

// "Display" shows the finish's result on the first board and keeps it.
TEST_F(StopEntryTest, TheExistsBoxDisplayShowsTheResultAndKeepsTheFinish)
{
    DrivenStop& w = prepare(3);
    EventPtr finish = finishOf(7);
    questionKey = K::QKEY_F3;
    const int boardBefore = UI::boardsOf(race())->sentCommands().size();

    // Asked directly, without a number entry around it. The result is false because the finish
    // still stands after Display, so the number has not become free.
    EXPECT_FALSE(w.askEventExists(finish));

    const QVector<UI::RunningDisplayboard::BoardCommand> sent = UI::boardsOf(race())->sentCommands();
    // Exactly one command may be added; the test stops otherwise, since back() would then describe
    // some other command.
    ASSERT_EQ(sent.size(), boardBefore + 1);
    EXPECT_EQ(sent.back().code, uint(UI::DisplayboardCommand::SHOW_TIME));
    // A command without a bib reads as 0 here and fails the comparison.
    EXPECT_EQ(sent.back().bibNumber.value_or(0), 7u);
    EXPECT_EQ(sent.back().logicalChannel, uint(K::QSTOP));
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"7/1/4"}));
}

// Arrow up lowers the number and arrow down raises it, as in a list sorted by number: 5 goes to 4,
// and 4 to 5. At the ends it stays put: up from 1 or 0 changes nothing, and down from 59999 stays
// at 59999.
TEST_F(StopEntryTest, ArrowsStepTheNumberAndStopAtTheEnds)
{
    struct Step
    {
        uint typed;
        int key;
        // The number the keypad must show when the entry opens again after the arrow.
        uint offeredNext;
    };
    const Step steps[] = {
        {5, K::QKEY_ARR_UP, 4}, {4, K::QKEY_ARR_DOWN, 5}, {1, K::QKEY_ARR_UP, 1},
        {0, K::QKEY_ARR_UP, 0}, {59999, K::QKEY_ARR_DOWN, 59999}, {59998, K::QKEY_ARR_DOWN, 59999},
    };
    DrivenStop& w = prepare(3);
    for (const Step& step : steps) {
        // The keypad keeps its list over the whole test, so it is emptied for each step; otherwise
        // index 1 would belong to an earlier one.
        keypad->offered.clear();
        // The arrow alone would leave the entry open, so Escape ends it. The 5 typed with Escape
        // is thrown away, which is why the athlete at the finish is still 3 after each step.
        keypad->script({{step.typed, step.key}, {5, K::QKEY_ESCAPE}});
        w.setWorkerState(NUMBER_ENTRY);
        w.runNumberEntry();
        ASSERT_EQ(keypad->offered.size(), 2u) << step.typed;
        EXPECT_EQ(keypad->offered[1].initial, step.offeredNext) << step.typed;
        EXPECT_EQ(w.workerState(), REFRESH);
        EXPECT_EQ(w.stopNumber(), 3u);
    }
    EXPECT_TRUE(stopRows().empty());
}

// After an arrow the number reached is entered again, and the key that
// ends that entry is acted on.
TEST_F(StopEntryTest, ArrowThenEnterTakesTheNumberReached)
{
    DrivenStop& w = prepare(3);
    // 8 with arrow up reaches 7, and Enter on 7 makes it the athlete at the finish in place of 3,
    // all within one call.
    keypad->script({{8, K::QKEY_ARR_UP}, {7, K::QKEY_ENTER}});
    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();
    EXPECT_EQ(w.stopNumber(), 7u);
    EXPECT_EQ(w.workerState(), REFRESH);
}

// The stored finish never went through the buffer, so the one impulse found there is the
// duplicate. The state stays NUMBER_ENTRY, leaving the entry open for the next number.
TEST_F(StopEntryTest, AltF2DuplicatesTheFinishIntoTheStopBuffer)
{
    DrivenStop& w = prepare(3);
    finishOf(7);
    keypad->script({{7, K::QKEY_F2, true}});
    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();
    EXPECT_EQ(w.workerState(), NUMBER_ENTRY);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(StopBuffer), 1);
}

// --- The substitute box ---

TEST_F(StopEntryTest, SubstituteAsksAgainUntilANumberInRangeThenMovesTheFinish)
{
    // The box comes back for 0 and 60000, which lie outside the range, and for "abc", which is no
    // number. The fourth answer, 9, is taken, hence four boxes.
    DrivenStop& w = prepare(3);
    finishOf(7);
    inputAnswers = {{QStringLiteral("0"), K::QKEY_F4},
                    {QStringLiteral("60000"), K::QKEY_F4},
                    {QStringLiteral("abc"), K::QKEY_F4},
                    {QStringLiteral("9"), K::QKEY_F4}};
    keypad->script({{7, K::QKEY_F2}});
    const int redoBefore = race().realTimeRankingModel()->redoRequests().size();

    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();

    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.first(), QStringLiteral("Substitute N.7 with N. [|||Ok|Cancel]"));
    // The row itself changes its number from 7 to 9: there is still one finish, and no annulled
    // one is left behind for 7.
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"9/1/4"}));
    // The number given up, 7, becomes the athlete at the finish, although 3 stood there before.
    EXPECT_EQ(w.stopNumber(), 7u);
    EXPECT_EQ(w.workerState(), REFRESH);
    // A moved finish changes the ranking, so it must be worked out again. How many requests that
    // takes is left open.
    EXPECT_GT(race().realTimeRankingModel()->redoRequests().size(), redoBefore);
}

// The parameter is the key that leaves the substitute box: F5 for Cancel, Escape, or 0 for no key.
class SubstituteLeft : public StopEntryTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SubstituteLeft, LeavesTheFinishAsItWas)
{
    DrivenStop& w = prepare(3);
    finishOf(7);
    // 9 would be a valid number, so it is the key alone that keeps the finish from moving.
    inputAnswers = {{QStringLiteral("9"), GetParam()}};
    keypad->script({{7, K::QKEY_F2}});
    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"7/1/4"}));
    // A box left without a substitution goes back to the number entry, while a completed one ends
    // in REFRESH.
    EXPECT_EQ(w.workerState(), NUMBER_ENTRY);
    EXPECT_EQ(w.stopNumber(), 3u);
}

INSTANTIATE_TEST_SUITE_P(StopWorker, SubstituteLeft, ::testing::Values(int(K::QKEY_F5), int(K::QKEY_ESCAPE), 0));

// A not-arrived finish of the new number gives way to the finish moved
// onto it.
TEST_F(StopEntryTest, SubstituteOntoANotArrivedFinishAnnulsIt)
{
    DrivenStop& w = prepare(3);
    finishOf(7);
    finishOf(9, NotArrived);
    inputAnswers = {{QStringLiteral("9"), K::QKEY_F4}};
    keypad->script({{7, K::QKEY_F2}});
    w.setWorkerState(NUMBER_ENTRY);
    w.runNumberEntry();
    // The first row is the finish of 7, now carrying 9. The second is the old not-arrived finish
    // of 9, kept in the file as annulled: 4 + 256 + 32 = 292.
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"9/1/4", "9/1/292"}));
}

// --- The review of a stored finish ---

struct ReviewCase
{
    const char* name;
    // With the not-arrived or not-started flag the time cannot be edited, so F4 on such a finish
    // gives a message and sends nothing.
    qint64 finishFlags;
    std::vector<Answer> answers;
    // Impulses waiting in the stop buffer.
    int waiting;
    // Expected
    std::vector<std::string> stops;
    // EVENT_NUMBER_EDIT has the finish reviewed again, NEXT_NUMBER means it is settled, and
    // REFRESH follows an annulled, skipped or refused one.
    int nextState;
    // False when the finish was annulled or skipped, as nothing is left to review then.
    bool returnsFinish;
    // As in the number entry, with "S" for a skipped finish. Skipping annuls the number first, so
    // one skipped finish gives "aS", and one with two waiting impulses "aSSS".
    std::string serial;
    std::vector<std::string> purges;
    std::vector<std::string> messages;
    // Alt+F2 empties the buffer while F2 leaves the waiting impulse there. Alt+F3 adds one,
    // because the impulse is put back.
    int waitingAfter;
    // Athletes whose queued board commands were dropped.
    std::vector<uint> dropped;
};

void PrintTo(const ReviewCase& c, std::ostream* os)
{
    *os << c.name;
}

// Plays one review of bib 7's finish for each row, except that a row whose first answer is no
// number, or asks for the run, uses further answers within that same review.
class StopReview : public StopEntryTest, public ::testing::WithParamInterface<ReviewCase>
{
};

// clang-format off
const ReviewCase ReviewCases[] = {
    {"EnterConfirms", Stop, {{7, K::QKEY_ENTER}}, 0,
     {"7/1/4"}, NEXT_NUMBER, true, "0", {}, {}, 0, {}},
    {"ZeroIsNoAnswerAndTheEntryRunsAgain", Stop, {{0, K::QKEY_ENTER}, {0, K::QKEY_A}, {7, K::QKEY_RETURN}}, 0,
     {"7/1/4"}, NEXT_NUMBER, true, "0", {}, {}, 0, {}},
    {"EnterWithAnotherNumberMovesTheFinishAndReviewsAgain", Stop, {{8, K::QKEY_ENTER}}, 0,
     {"8/1/4"}, EVENT_NUMBER_EDIT, true, "", {"7/1"}, {}, 0, {7}},
    {"F1Annuls", Stop, {{7, K::QKEY_F1}}, 0,
     {"7/1/36"}, REFRESH, false, "a", {"7/1"}, {}, 0, {7}},
    {"F2Skips", Stop, {{7, K::QKEY_F2}}, 1,
     {"1/1/32772"}, REFRESH, false, "aS", {"7/1"}, {}, 1, {7}},
    {"SkipStopKeySkips", Stop, {{7, K::QKEY_F}}, 0,
     {"1/1/32772"}, REFRESH, false, "aS", {"7/1"}, {}, 0, {7}},
    {"AltF2SkipsTheWaitingImpulsesToo", Stop, {{7, K::QKEY_F2, true}}, 2,
     {"1/1/32772", "2/1/32772", "3/1/32772"}, REFRESH, false, "aSSS", {"7/1"}, {}, 0, {7}},
    {"AltF3PutsTheImpulseBackAndKeepsTheFinishWithoutNumber", Stop, {{7, K::QKEY_F3, true}}, 0,
     {"0/1/4"}, EVENT_NUMBER_EDIT, true, "a", {"7/1"}, {}, 1, {7}},
    {"F4OnANotArrivedFinishIsRefused", NotArrived, {{7, K::QKEY_F4}}, 0,
     {"7/1/260"}, REFRESH, true, "", {}, {"Can't edit DNF event"}, 0, {}},
    {"F4OnANotStartedFinishIsRefused", NotStarted, {{7, K::QKEY_F4}}, 0,
     {"7/1/132"}, REFRESH, true, "", {}, {"Can't edit DNS event"}, 0, {}},
    {"F4CorrectsTheTimeThenGoesOn", Stop, {{7, K::QKEY_F4}}, 0,
     {"7/1/4"}, NEXT_NUMBER, true, "0", {}, {}, 0, {}},
    {"F5TakesTheRun", Stop, {{7, K::QKEY_F5}, {2, K::QKEY_ENTER}}, 0,
     {"7/2/4"}, EVENT_NUMBER_EDIT, true, "", {}, {}, 0, {}},
    {"EscapeReviewsAgain", Stop, {{7, K::QKEY_ESCAPE}}, 0,
     {"7/1/4"}, EVENT_NUMBER_EDIT, true, "", {}, {}, 0, {}},
};
// clang-format on

TEST_P(StopReview, KeyDecidesWhatIsStoredAndWhatComesNext)
{
    const ReviewCase& c = GetParam();
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7, c.finishFlags);
    // The waiting impulses come later than the finish under review. With two of them Alt+F2 skips
    // three finishes in all, stored under the progressive numbers 1, 2 and 3 in place of a bib.
    for (int i = 0; i < c.waiting; ++i)
        finishImpulse(ticksAt(10, 2, i));
    keypad->script(c.answers);
    // Marked after the finish and impulses are in place, so the serial letters belong to the
    // review alone.
    markOutputs();
    const int purgesBefore = race().realTimeRankingModel()->purges().size();

    const EventPtr reviewed = review(w, finish);

    EXPECT_EQ(stopRows(), c.stops);
    EXPECT_EQ(w.workerState(), c.nextState);
    EXPECT_EQ(bool(reviewed), c.returnsFinish);
    EXPECT_EQ(newSerialKinds(), c.serial);
    const std::vector<std::string> allPurges = purges();
    EXPECT_EQ(std::vector<std::string>(allPurges.begin() + purgesBefore, allPurges.end()), c.purges);
    EXPECT_EQ(texts(messages), c.messages);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(StopBuffer), c.waitingAfter);
    // No key may be left over for the next review. One does stay pending after F3 with another
    // number, which has its own test below.
    EXPECT_FALSE(w.isKeyPending());
    // Board commands still queued for a number become wrong once the finish leaves it, so they are
    // withdrawn for the old number, 7. A finish merely confirmed keeps its commands.
    std::vector<uint> dropped;
    for (const auto& request : UI::boardsOf(race())->removedCommands())
        dropped.push_back(request.bibNumber.value_or(0));
    EXPECT_EQ(dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(StopWorker, StopReview, ::testing::ValuesIn(ReviewCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StopEntryTest, AConfirmedFinishIsPrintedWithItsResult)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7);
    keypad->script({{7, K::QKEY_ENTER}});
    review(w, finish);
    const QStringList lines = paper.lines();
    EXPECT_EQ(lineTypesOn(lines).size(), 1u) << "one event line: " << lines.join(QLatin1Char('|')).toStdString();
    // Matching a string list against an expression asks for the whole line, so this finds the line
    // that begins with "#", the event line.
    const int eventLine = int(lines.indexOf(QRegularExpression(QStringLiteral("#.*"))));
    // Without an event line the index is -1, and the lines cut out below would start in the wrong
    // place.
    ASSERT_GE(eventLine, 0);
    // Skips the event line and the one after it, so the result block has to follow the event and
    // cannot be found ahead of it.
    const QStringList after = lines.mid(eventLine + 2);
    EXPECT_EQ(after.filter(QRegularExpression(QStringLiteral("^N 7 "))).size(), 1) << "then bib 7's result block";
}

// Two athletes on one impulse: the second finish has no number; Enter with
// number 0 there annuls it.
TEST_F(StopEntryTest, F3WithTheSameNumberStoresASecondFinishWhichZeroAnnuls)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7);
    keypad->script({{7, K::QKEY_F3}});

    const EventPtr second = review(w, finish);

    ASSERT_TRUE(second);
    EXPECT_EQ(second->BibNumber(), 0);
    EXPECT_EQ(w.workerState(), EVENT_NUMBER_EDIT);
    // This mark is what lets a zero annul the second finish further down. Without it zero counts
    // as no answer and the entry runs again, as one of the review cases shows.
    EXPECT_TRUE(w.isSameNumberConfirmed());
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"7/1/4", "0/1/4"}));
    // Both finishes come from the same impulse, so their times must agree to the tick.
    EXPECT_EQ(storedStops()[0].ticks, storedStops()[1].ticks);
    // The first finish is confirmed and sent by F3; the second one, still without a number, is not
    // sent yet.
    EXPECT_EQ(newSerialKinds(), "0");

    keypad->script({{0, K::QKEY_ENTER}});
    EventPtr again = second;
    // Nothing comes back because the unnumbered finish has been annulled, and the worker goes on
    // to the next number with the first finish untouched.
    EXPECT_FALSE(review(w, again));
    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"7/1/4", "0/1/36"}));
}

// The race file refuses the second finish: the first one stays, and a
// confirmation without number does not annul it.
TEST_F(StopEntryTest, ARefusedSecondFinishLeavesTheFirstAsItWas)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7);
    // The trigger refuses new rows but not changes to existing ones, so the first finish can still
    // be altered. It is created after finishOf(), which has to insert its row.
    exec(QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'refused'); "
                        "END"));
    keypad->script({{7, K::QKEY_F3}});

    EventPtr kept = review(w, finish);

    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->BibNumber(), 7);
    // The mark must stay off when no second finish was stored; otherwise the zero scripted below
    // would annul the athlete's real finish.
    EXPECT_FALSE(w.isSameNumberConfirmed());
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(StopBuffer), 0);
    // Zero is passed over as no answer, and the following 7 with Enter confirms. Both answers are
    // used by the one review.
    keypad->script({{0, K::QKEY_ENTER}, {7, K::QKEY_ENTER}});
    review(w, kept);
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"7/1/4"}));
    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
}

// F3 with another number moves the finish, and the next review acts on F3
// at once, without an entry.
TEST_F(StopEntryTest, F3WithAnotherNumberMovesTheFinishThenActsOnF3)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7);
    keypad->script({{8, K::QKEY_F3}});

    EventPtr moved = review(w, finish);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->BibNumber(), 8);
    // F3 could not be carried out at once, since the finish first had to move from 7 to 8. The key
    // is kept for the next review.
    EXPECT_TRUE(w.isKeyPending());
    EXPECT_EQ(w.pendingKey(), int(K::QKEY_F3));
    EXPECT_EQ(w.workerState(), EVENT_NUMBER_EDIT);

    // Emptied so that the check after the second review shows that no entry was opened there. No
    // new answer is scripted either: the pending F3 takes its place.
    keypad->offered.clear();
    const EventPtr second = review(w, moved);
    EXPECT_TRUE(keypad->offered.empty());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->BibNumber(), 0);
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"8/1/4", "0/1/4"}));
}

TEST_F(StopEntryTest, ArrowsMoveTheFinishAlongTheFinishList)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(8);
    // The neighbour is looked up before the review, as moving the finish changes the list. The
    // false asks for the entry below, the direction of arrow down.
    const UI::StopThread::FinishEntry below = w.finishEntryNextTo(8, 1, false);
    // Bib 0 would mean there is no neighbour, and the arrow would have nothing to move to.
    ASSERT_NE(below.bibNumber, 0u);
    keypad->script({{8, K::QKEY_ARR_DOWN}});

    const EventPtr moved = review(w, finish);

    ASSERT_TRUE(moved);
    EXPECT_EQ(uint(moved->BibNumber()), below.bibNumber);
    EXPECT_EQ(w.workerState(), EVENT_NUMBER_EDIT);
    // The number left behind, 8, goes out of the real-time ranking, since its finish now belongs
    // to another athlete.
    EXPECT_EQ(purges().back(), "8/1");
}

// A forerunner's finish is no result: confirmed, it is annulled and becomes
// the athlete's start of run 1 at the finish time.
TEST_F(StopEntryTest, AConfirmedForerunnerFinishBecomesTheStartOfRunOne)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7, Stop | FORERUNNER_FLAG);
    // prepare() already stored starts, bib 7's among them, so the new one is recognised by the
    // count growing by one.
    const size_t startsBefore = storedEvents(qint64(K::QSTART)).size();
    keypad->script({{7, K::QKEY_ENTER}});

    EXPECT_FALSE(review(w, finish));

    // The finish keeps its forerunner mark and gains the annulled one. The expected flag is built
    // from the constants, not written as a number.
    EXPECT_EQ(stopRows(), (std::vector<std::string>{QString::number(Stop | FORERUNNER_FLAG | ANN_FLAG)
                                                        .prepend(QStringLiteral("7/1/"))
                                                        .toStdString()}));
    const std::vector<StoredStop> starts = storedEvents(qint64(K::QSTART));
    ASSERT_EQ(starts.size(), startsBefore + 1);
    // The new start carries exactly the ticks of the finish, so no time is lost between the
    // forerunner's finish and his start.
    EXPECT_EQ(starts.back(), (StoredStop{7, 1, START_BIT_FLAG, finish->Ticks_()}));
    EXPECT_EQ(w.workerState(), REFRESH);
    EXPECT_EQ(w.stopNumber(), 7u);
    EXPECT_EQ(w.stopRun(), 1u);
    // One plain finish record goes out, and the annulment that follows adds no "a".
    EXPECT_EQ(newSerialKinds(), "0");
}

// The road of a finish: the impulse is stored for the athlete at the
// finish, the review confirms it, and the athlete reaches the real-time
// ranking.
TEST_F(StopEntryTest, AnImpulseReviewedAndConfirmedReachesTheRanking)
{
    DrivenStop& w = prepare(7);
    finishImpulse(ticksAt(10, 1, 30));
    keypad->script({{7, K::QKEY_ENTER}});

    // Taking the impulse stores the finish for bib 7, the athlete at the finish, and leaves it
    // under review; the step after it plays that review.
    takeImpulse();
    ASSERT_EQ(w.workerState(), EVENT_NUMBER_EDIT);
    w.step();
    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
    EXPECT_EQ(w.lastFinishedNumber(), 7u);
    // The ranking is read after the worker has settled, not straight after the confirmation.
    w.settle();

    EXPECT_EQ(stopRows(), (std::vector<std::string>{"7/1/4"}));
    EXPECT_EQ(realTimeRanking(), "7:1");
    EXPECT_EQ(newSerialKinds(), "0");
}

// --- Time-out and run increase ---

TEST_F(StopEntryTest, AutoStoreConfirmsByTimeOutButNotTheRepeatedReview)
{
    DrivenStop& w = prepare(7);
    program().setIsStopAutoStore(true);
    // This value must reach the keypad as the time limit of the first review.
    program().setStopEditTime(500);
    EventPtr finish = finishOf(7);
    w.setFinishUnderReview(finish);
    w.setPreviousState(StopThread::IDLE);
    w.setWorkerState(EVENT_NUMBER_EDIT);
    // The first answer moves the finish from 7 to 8, which calls for another review. The second
    // entry ends by time-out, though no limit may be offered for it.
    keypad->script({{8, K::QKEY_ENTER}, {8, TimedOut}});

    w.step();
    ASSERT_EQ(keypad->offered.size(), 1u);
    EXPECT_EQ(keypad->offered[0].timeout.value_or(0), 500u);
    EXPECT_EQ(w.workerState(), EVENT_NUMBER_EDIT);

    w.step();
    ASSERT_EQ(keypad->offered.size(), 2u);
    // On a repeated review the operator is already correcting the number, so it waits for him and
    // is not confirmed by itself.
    EXPECT_FALSE(keypad->offered[1].timeout);

    keypad->offered.clear();
    EventPtr other = finishOf(9);
    w.setFinishUnderReview(other);
    // Back to IDLE, so that the finish of 9 counts as a first review and gets its time limit
    // again.
    w.setPreviousState(StopThread::IDLE);
    w.setWorkerState(EVENT_NUMBER_EDIT);
    keypad->script({{9, TimedOut}});
    w.step();
    ASSERT_EQ(keypad->offered.size(), 1u);
    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"8/1/4", "9/1/4"}));
}

TEST_F(StopEntryTest, RunIncreaseStartsTheNextRunAtTheFinishTimeUntilTheLastRun)
{
    DrivenStop& w = prepare(7);
    // 3 is the last run. A finish in run 1 or 2 starts the next run, while one in run 3 ends
    // there.
    program().setStopToIncreaseRun(3);
    EventPtr finish = finishOf(7);
    keypad->script({{7, K::QKEY_ENTER}});

    review(w, finish);

    // The athlete stays at the finish for his next run, so the worker refreshes and does not ask
    // for another number.
    EXPECT_EQ(w.workerState(), REFRESH);
    EXPECT_EQ(w.stopNumber(), 7u);
    EXPECT_EQ(w.stopRun(), 2u);
    const std::vector<StoredStop> starts = storedEvents(qint64(K::QSTART));
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().bib, 7);
    EXPECT_EQ(starts.back().run, 2);
    EXPECT_EQ(starts.back().ticks, finish->Ticks_());

    // Already in the last run, this finish gives no further start, and the worker goes on to the
    // next number as after an ordinary confirmation.
    EventPtr third = finishOf(8, Stop, 3);
    keypad->script({{8, K::QKEY_ENTER}});
    review(w, third);
    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
}

// An existing start of the next run takes the finish time instead of a new
// one being stored.
TEST_F(StopEntryTest, RunIncreaseMovesAnExistingStartOfTheNextRun)
{
    DrivenStop& w = prepare(7);
    program().setStopToIncreaseRun(3);
    // The time, ticksAt(11, 0), differs from that of the finish, so the comparison at the end can
    // tell whether the start was moved.
    storeStart(7, 2, ticksAt(11, 0));
    EventPtr finish = finishOf(7);
    // Counted with the start of run 2 already in the file; an equal count afterwards shows that
    // the existing row was changed and none was added.
    const size_t startsBefore = storedEvents(qint64(K::QSTART)).size();
    keypad->script({{7, K::QKEY_ENTER}});

    review(w, finish);

    const std::vector<StoredStop> starts = storedEvents(qint64(K::QSTART));
    EXPECT_EQ(starts.size(), startsBefore);
    EXPECT_EQ(starts.back().run, 2);
    EXPECT_EQ(starts.back().ticks, finish->Ticks_());
}

// --- The waiting window ---

TEST_F(StopEntryTest, WithoutAStartEntryTheWaitingWindowReturnsAtOnce)
{
    DrivenStop& w = prepare(7);
    EventPtr finish = finishOf(7);
    QSignalSpy statuses(&w, &UI::SingleStartWorker::editStatusChanged);
    w.setWorkerState(EVENT_NUMBER_EDIT);
    w.waitStartWorker(finish);
    EXPECT_EQ(w.workerState(), EVENT_NUMBER_EDIT);
    EXPECT_FALSE(w.isInWaitWindow());
    // One status, the active stop edit, and no other: the worker never announced that it was
    // waiting.
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::EditStatus>(), SIEnum::STOP_EDIT_ACTIVE);
}

TEST_F(StopEntryTest, SkipDuringTheWaitingWindowSkipsTheFinish)
{
    DrivenStop& w = prepare(7);
    // The program may have no start worker yet. The new one is handed over to the program, which
    // owns it from then on; the test uses it just to mark a start entry as active.
    if (!program().startThread())
        program().setStartThread(std::make_unique<UI::StartThread>(&program(), nullptr));
    program().startThread()->setEditStatus(SIEnum::START_EDIT_ACTIVE);
    EventPtr finish = finishOf(7);
    bool wasWaiting = false;
    // waitStartWorker() does not return while the start entry is active, so the skip has to come
    // from a timer that fires during the wait. Should the wait end too early, wasWaiting stays
    // false and the test fails.
    QTimer::singleShot(100, [&] {
        wasWaiting = w.isInWaitWindow() && w.workerState() == StopThread::WAIT_WINDOW;
        w.skipEvent();
    });
    w.setWorkerState(EVENT_NUMBER_EDIT);

    w.waitStartWorker(finish);

    EXPECT_TRUE(wasWaiting);
    EXPECT_FALSE(w.isInWaitWindow());
    EXPECT_EQ(w.workerState(), REFRESH);
    // Left behind so that the worker's next turn can tell a skip from an ordinary return out of
    // the window.
    EXPECT_EQ(w.previousState(), SKIP_REQUESTED);
    // A skipped finish carries its progressive number in place of the bib.
    EXPECT_EQ(stopRows(), (std::vector<std::string>{"1/1/32772"}));
    EXPECT_EQ(purges().back(), "7/1");
}

// Without a race run each finish brings its own run back to the worker, but
// not past a run increase: the athlete stays at the finish in his next run.
TEST_F(StopEntryTest, RunIncreaseWithoutARaceRunKeepsTheAthleteInTheNextRun)
{
    // With run 0 the race has no run of its own, so the worker takes its run from each finish.
    DrivenStop& w = prepare(7, 0);
    program().setStopToIncreaseRun(3);
    // The worker's turn on a finish just stored, confirmed with Enter.
    const auto confirmByTurn = [&w, this](const EventPtr& finish) {
        // A whole turn is played with step(), not review(), because the worker's run must be
        // followed across the turn as well.
        w.setFinishUnderReview(finish);
        w.setPreviousState(StopThread::IDLE);
        w.setWorkerState(EVENT_NUMBER_EDIT);
        keypad->script({{uint(finish->BibNumber()), K::QKEY_ENTER}});
        w.step();
    };

    const EventPtr finish = finishOf(7);
    confirmByTurn(finish);

    EXPECT_EQ(w.workerState(), REFRESH);
    EXPECT_EQ(w.stopNumber(), 7u);
    // The finish was in run 1, yet the worker stands at run 2: the increase must not be
    // overwritten by the run of the finish.
    EXPECT_EQ(w.stopRun(), 2u);
    const std::vector<StoredStop> starts = storedEvents(qint64(K::QSTART));
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back(), (StoredStop{7, 2, START_BIT_FLAG, finish->Ticks_()}));

    // Run 3 is the last, so there is no increase, and the run of the finish does reach the worker,
    // taking it from 2 to 3.
    confirmByTurn(finishOf(8, Stop, 3));

    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
    EXPECT_EQ(w.lastFinishedNumber(), 8u);
    EXPECT_EQ(w.stopRun(), 3u);
}

} // namespace
} // namespace Kx::Qiv3::Test
