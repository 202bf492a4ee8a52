// The lap worker's editing of the lap line on a real race file: each case
// puts the athletes' laps (and finishes) in the race, has the keypad and the
// boxes answer key by key, and reads back what the race file holds, the
// worker's next state and lap line, and what went to the serial lines, the
// printer, the boards, the stop worker's mailbox and the real-time ranking.
#include "lapworkerfixture.h"

#include "prgs/programof.h"
#include "prgs/singlestart/stopthread.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::LapThread;
using K = Qiv3Enum;

constexpr int NUMBER_ENTRY = LapThread::NUMBER_ENTRY;
constexpr int REFRESH = LapThread::REFRESH;
constexpr SIEnum::LapMode Manual = SIEnum::LAP_MODE_MANUAL;
constexpr SIEnum::LapMode Auto = SIEnum::LAP_MODE_AUTO;
constexpr qint64 Lap = LAP_BIT_FLAG;
constexpr qint64 SkippedLap = LAP_BIT_FLAG | SKIPPED_LAP_FLAG;
constexpr qint64 NotArrived = STOP_BIT_FLAG | NA_FLAG;
constexpr uint Generic = K::QLAP_GENERIC;
using Answer = ScriptedKeypad::Answer;

// A test sets the scene through prepare(), scripts the keypad and the boxes, calls markOutputs()
// and then enter(), and reads the new...() helpers. The outputs are lists that keep growing, so
// the m_...Before members hold their sizes at the last mark and the helpers return only what came
// after it.
class LapEntryTest : public WithScriptedBoxes<LapWorkerTest>
{
protected:
    // The stop worker is made with a pointer to the program, so it is released here, before the
    // base classes take the rest of the fixture down.
    void TearDown() override
    {
        // A test that opened no race, or a race without this program, has nothing to release; the
        // check keeps program() from being called then.
        if (m_race && UI::programOf<UI::PrgSingleStart>(m_race))
            program().setStopThread(nullptr);
        WithScriptedBoxes::TearDown();
    }

    // A race in run 1 whose athletes 1 to 9 started; the lap worker made
    // for it with that lap line, in that lap mode.
    DrivenLap& prepare(uint lineBib, uint lineLap, SIEnum::LapMode mode = Manual)
    {
        open(1);
        storeStartedAthletes(9);
        program().setLapMode(mode);
        // Making the worker already runs its first states, and these can change the line: one
        // whose lap is stored may come back empty, and its run may be replaced by the race's. The
        // setters below therefore put number, lap and run in place once more.
        DrivenLap& w = worker(lineBib, lineLap, 1);
        w.setLapNumber(lineBib);
        w.setLapChannel(lineLap);
        w.setLapRun(1);
        // Texts and outputs from the worker's start must not count for the test. A test that
        // stores events or sends board commands afterwards has to mark again.
        clearLapTexts();
        markOutputs();
        return w;
    }

    EventPtr lapOf(uint bib, uint lap, qint64 flags = Lap)
    {
        // The last argument of the time depends on both bib and lap, so the laps stored here do
        // not share a time: bib 7 on lap 2 gives 7.2, bib 8 on lap 1 gives 8.1.
        return storeEvent(bib, 1, lap, ticksAt(10, 10, bib + lap / 10.0), flags);
    }

    // The pass of NUMBER_ENTRY that code 1 opens, from the line's number.
    void enter(DrivenLap& w)
    {
        // take() only brings the worker into the entry's state; step() then runs that single pass,
        // in which the scripted answers are used up. The script must therefore be set before this
        // helper is called.
        w.take(UI::SingleStartWorker::NumberEntryCommand);
        // A failed ASSERT returns from this helper only. The calling test goes on, so its later
        // expectations may fail as a consequence.
        ASSERT_EQ(w.workerState(), NUMBER_ENTRY);
        w.step();
    }

    // A stop worker beside the lap worker, showing that athlete.
    void stopWorkerShowing(uint bib)
    {
        // Both pointers are kept while the stop worker is made and put back after it, so that a
        // test's keypad->script() and its checks go on reaching the lap worker's keypad.
        ScriptedKeypad* lapPad = keypad;
        LapKeypad* lapPadOwn = lapKeypad;
        auto stop = std::make_unique<UI::StopThread>(&program(), nullptr);
        keypad = lapPad;
        lapKeypad = lapPadOwn;
        // This is the number that declareDNF() finds at the finish: equal to the athlete declared,
        // the stop worker's board is cleared; different, the stop worker is only told to refresh.
        stop->setStopNumber(bib);
        stop->setStopRun(1);
        // The program owns the stop worker from here on, and TearDown() gives it up again.
        program().setStopThread(std::move(stop));
    }

    // Every event but the starts, as "bib/channel/flag" (run 1 always).
    std::vector<std::string> editedEvents() const { return eventRows(QStringLiteral("LogicalChannel != 0")); }

    // Besides the serial records and the printer: the bibs sent, the board
    // commands, the ranking purges, the boards' refreshes, the messages and
    // the boxes asked.
    void markOutputs()
    {
        LapWorkerTest::markOutputs();
        // The lists of the serial lines, the boards and the ranking are left as they are and only
        // measured, while the two lists of the fixture's own boxes are emptied below. Those two
        // therefore need no mark.
        m_bibsBefore = serial.sentBibNumbers().size();
        m_boardBefore = board().sentCommands().size();
        m_resetsBefore = board().boardResets().size();
        m_purgesBefore = race().realTimeRankingModel()->purges().size();
        m_refreshedBefore = board().refreshedAthletes().size();
        messages.clear();
        asked.clear();
    }

    std::vector<uint> newSentBibs() const
    {
        // The list is held in one local so that both iterators belong to the same container.
        const QVector<uint> all = serial.sentBibNumbers();
        return std::vector<uint>(all.begin() + m_bibsBefore, all.end());
    }
    std::vector<std::string> newBoardCommands() const
    {
        const std::vector<std::string> all = boardCommands();
        return std::vector<std::string>(all.begin() + m_boardBefore, all.end());
    }
    std::vector<std::string> newPurges() const
    {
        std::vector<std::string> rows;
        const auto all = race().realTimeRankingModel()->purges();
        // Starts at the mark, so an older purge is left out. A purge of athlete 7's finish in run
        // 1 reads "7/1/65535", one of his first lap "7/1/1".
        for (int i = m_purgesBefore; i < all.size(); ++i)
            rows.push_back(QStringLiteral("%1/%2/%3").arg(all[i].bibNumber).arg(all[i].run).arg(all[i].logicalChannel)
                               .toStdString());
        return rows;
    }
    std::vector<uint> newRefreshedBibs() const
    {
        std::vector<uint> bibs;
        const auto all = board().refreshedAthletes();
        // A refresh that names no athlete appears as 0, so it cannot be mistaken for one of the
        // test's bibs.
        for (int i = m_refreshedBefore; i < all.size(); ++i)
            bibs.push_back(all[i].bibNumber.value_or(0));
        return bibs;
    }

    int m_bibsBefore = 0;
    int m_boardBefore = 0;
    int m_resetsBefore = 0;
    int m_purgesBefore = 0;
    int m_refreshedBefore = 0;
};

// --- NUMBER_ENTRY: one pass, key by key ---

struct EntryCase
{
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    SIEnum::LapMode mode;
    // Laps stored before in run 1 (bib, lap), and bibs with a finish.
    std::vector<std::pair<uint, uint>> laps;
    // Each of these bibs gets a plain finish, which the event rows show as channel 65535 with flag
    // 4.
    std::vector<uint> finished;
    // The number on the line before the entry; it is also the number the first entry has to offer.
    uint lineBib;
    uint lineLap;
    bool fastEdit;
    // One answer for each time the keypad is opened: the number in the field, the key that ends
    // the entry, and true where Alt is held. Two or more answers mean that the pass asks again
    // before it ends.
    std::vector<Answer> answers;
    // The answer to the yes-or-no question, as asked before a lap or a finish is annulled.
    bool sure;
    // The key that answers the "exists" box, whose buttons sit on F3 (Display), F4 (Annul Event)
    // and F5 (Quit). Cases that do not meet the box carry F5 as a filler.
    int questionKey;
    // Expected
    std::vector<std::string> events;
    // REFRESH when the key finished the entry, NUMBER_ENTRY when the number is to be asked for
    // again.
    int nextState;
    uint lapNumberAfter;
    uint lapChannelAfter;
    std::vector<std::string> messages;
    // One character for each record sent. A lap or finish that is annulled gives "a", a stored
    // not-finished gives "A", and a resent lap gives "0".
    std::string serial;
    std::vector<uint> sentBibs;
    std::vector<uint> printed;
    // Codes posted to the stop worker: 5 where a not-finished was stored, nothing in the other
    // cases.
    std::vector<int> stopMailbox;
    // Rows of the real-time ranking purged ("bib/run/channel"), and the
    // last lap text shown ("-": none).
    std::vector<std::string> purges;
    // The dash separates a pass that never wrote the lap field from one that wrote a text, such as
    // "2" for the next lap.
    std::string lapShown;
};

// GoogleTest finds this function through the argument's namespace. Without it a failing case would
// be printed as the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// A class of its own, because GoogleTest does not let TEST_F and TEST_P share one suite and the
// parameter needs WithParamInterface.
class LapNumberEntry : public LapEntryTest, public ::testing::WithParamInterface<EntryCase>
{
};

// clang-format off
const EntryCase EntryCases[] = {
    {"EscapeLeavesTheLine", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_ESCAPE}}, false, K::QKEY_F5,
     {"7/1/2"}, REFRESH, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"ZeroClearsTheLineWhateverTheKey", Manual, {{7, 1}}, {}, 3, 1, false, {{0, K::QKEY_F3}}, false, K::QKEY_F5,
     {"7/1/2"}, REFRESH, 0, 1, {}, "", {}, {}, {}, {}, "-"},
    {"ManualEnterTakesTheNumberAtItsNextLap", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_ENTER}}, false,
     K::QKEY_F5, {"7/1/2"}, REFRESH, 7, 2, {}, "", {7}, {}, {}, {}, "2"},
    {"ManualEnterOnTheLineNumberSendsNothing", Manual, {}, {}, 7, 1, false, {{7, K::QKEY_RETURN}}, false, K::QKEY_F5,
     {}, REFRESH, 7, 1, {}, "", {}, {}, {}, {}, "1"},
    {"ManualEnterOnAFinishedNumberShowsLapOne", Manual, {}, {7}, 3, 4, false, {{7, K::QKEY_ENTER}}, false,
     K::QKEY_F5, {"7/65535/4"}, REFRESH, 7, 1, {}, "", {7}, {}, {}, {}, "1"},
    {"AutoEnterWithoutLapClearsTheLine", Auto, {}, {}, 3, 1, false, {{7, K::QKEY_ENTER}}, false, K::QKEY_F5,
     {}, REFRESH, 0, 1, {}, "", {}, {}, {}, {}, "-"},
    {"EnterOnAStoredLapQuitKeepsTheLapAndTheLine", Auto, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_ENTER}}, false,
     K::QKEY_F5, {"7/1/2"}, REFRESH, 3, 1, {}, "", {7, 3}, {}, {}, {}, "-"},
    {"EnterOnAStoredLapAnnulEventFreesTheNumber", Auto, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_ENTER}}, false,
     K::QKEY_F4, {"7/1/34"}, REFRESH, 7, 1, {}, "a", {7, 7}, {1}, {}, {"7/1/1"}, "-"},
    {"ManualEnterAfterTheLapEntryFindsTheStoredLap", Manual, {{7, 1}}, {}, 3, 1, false,
     {{7, K::QKEY_F5}, {1, K::QKEY_ENTER}, {7, K::QKEY_ENTER}}, false, K::QKEY_F5,
     {"7/1/2"}, REFRESH, 3, 1, {}, "", {7, 3}, {}, {}, {}, "-"},
    {"F1WithoutLapSaysNotAssigned", Manual, {}, {}, 3, 1, false, {{7, K::QKEY_F1}}, false, K::QKEY_F5,
     {}, REFRESH, 3, 1, {"Number 7 not assigned  !"}, "", {}, {}, {}, {}, "-"},
    {"F1AnnulsTheLapWhenAgreed", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F1}}, true, K::QKEY_F5,
     {"7/1/34"}, REFRESH, 3, 1, {}, "a", {}, {1}, {}, {"7/1/1"}, "-"},
    {"F1DeclinedKeepsTheLap", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F1}}, false, K::QKEY_F5,
     {"7/1/2"}, REFRESH, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"F2WithoutLapSaysNotAssigned", Manual, {}, {}, 3, 1, false, {{7, K::QKEY_F2}}, false, K::QKEY_F5,
     {}, REFRESH, 3, 1, {"Number 7 not assigned  !"}, "", {}, {}, {}, {}, "-"},
    {"AltF2DuplicatesTheLapAndEntersAgain", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F2, true}}, false,
     K::QKEY_F5, {"7/1/2"}, NUMBER_ENTRY, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"F3WithoutLapStoresASkippedLap", Manual, {}, {}, 3, 2, false, {{7, K::QKEY_F3}}, false, K::QKEY_F5,
     {"7/2/4194306"}, REFRESH, 3, 2, {}, "", {}, {7}, {}, {"7/1/2"}, "-"},
    {"F3OnAStoredLapMarksItSkipped", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F3}}, false, K::QKEY_F5,
     {"7/1/4194306"}, REFRESH, 3, 1, {}, "a", {}, {1, 7}, {}, {"7/1/1"}, "-"},
    {"F3WithoutALapNumberSaysNotAssigned", Auto, {}, {}, 3, Generic, false, {{7, K::QKEY_F3}}, false, K::QKEY_F5,
     {}, REFRESH, 3, Generic, {"Number 7 not assigned  !"}, "", {}, {}, {}, {}, "-"},
    {"AltF3DeclaresNotFinished", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F3, true}}, false, K::QKEY_F5,
     {"7/1/2", "7/65535/260"}, REFRESH, 3, 1, {}, "A", {}, {3}, {5}, {"7/1/65535"}, "-"},
    {"AltF3WithAKeptFinishStoresNothing", Manual, {}, {7}, 3, 1, false, {{7, K::QKEY_F3, true}}, false, K::QKEY_F5,
     {"7/65535/4"}, REFRESH, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"AltF3AfterTheFinishIsAnnulledStoresTheNotFinished", Manual, {}, {7}, 3, 1, false, {{7, K::QKEY_F3, true}}, true,
     K::QKEY_F5, {"7/65535/36", "7/65535/260"}, REFRESH, 3, 1, {}, "aA", {}, {1, 3}, {5}, {"7/1/65535"}, "-"},
    {"F4LeftWithoutChangeRefreshes", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F4}}, false, K::QKEY_F5,
     {"7/1/2"}, REFRESH, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"F4InFastEditEntersAgain", Manual, {{7, 1}}, {}, 3, 1, true, {{7, K::QKEY_F4}}, false, K::QKEY_F5,
     {"7/1/2"}, NUMBER_ENTRY, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"AltF4ResendsTheLap", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_F4, true}}, false, K::QKEY_F5,
     {"7/1/2"}, REFRESH, 3, 1, {}, "0", {}, {0}, {}, {}, "-"},
    {"AltF4InFastEditEntersAgain", Manual, {{7, 1}}, {}, 3, 1, true, {{7, K::QKEY_F4, true}}, false, K::QKEY_F5,
     {"7/1/2"}, NUMBER_ENTRY, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"AltF4WithoutLapRefreshes", Manual, {}, {}, 3, 1, true, {{7, K::QKEY_F4, true}}, false, K::QKEY_F5,
     {}, REFRESH, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"F5TheLapEntryEndedByAKeyActsOnThatLap", Manual, {{7, 1}, {7, 2}}, {}, 3, 1, false,
     {{7, K::QKEY_F5}, {2, K::QKEY_F1}}, true, K::QKEY_F5,
     {"7/1/2", "7/2/34"}, REFRESH, 3, 1, {}, "a", {}, {1}, {}, {"7/1/2"}, "-"},
    {"F5InFastEditEntersAgain", Manual, {}, {}, 3, 1, true, {{7, K::QKEY_F5}}, false, K::QKEY_F5,
     {}, NUMBER_ENTRY, 3, 1, {}, "", {}, {}, {}, {}, "-"},
    {"AnotherKeyEntersAgain", Manual, {{7, 1}}, {}, 3, 1, false, {{7, K::QKEY_A}}, false, K::QKEY_F5,
     {"7/1/2"}, NUMBER_ENTRY, 3, 1, {}, "", {}, {}, {}, {}, "-"},
};
// clang-format on

TEST_P(LapNumberEntry, KeyDecidesWhatIsStoredAndWhatComesNext)
{
    const EntryCase& c = GetParam();
    DrivenLap& w = prepare(c.lineBib, c.lineLap, c.mode);
    // The laps come after prepare(), so that the worker's start does not find them and settle the
    // line before the entry opens.
    for (const auto& [bib, lap] : c.laps)
        lapOf(bib, lap);
    // Finishes lie in a later minute than the laps of lapOf(), which keeps an athlete's events in
    // a believable order.
    for (const uint bib : c.finished)
        storeEvent(bib, 1, K::QSTOP, ticksAt(10, 20, bib), STOP_BIT_FLAG);
    program().setIsFastEditActive(c.fastEdit);
    // All answers have to be in place before enter(), because the pass asks its boxes and the
    // keypad while step() runs.
    answerSure = c.sure;
    questionKey = c.questionKey;
    keypad->script(c.answers);
    // Marked a second time, because the events stored since prepare() may have left outputs of
    // their own.
    markOutputs();

    enter(w);

    // Flags add up. A lap is 2; annulled it is 2 + 32 = 34, and marked as skipped 2 + 4194304 =
    // 4194306, in the same row. A finish is 4, annulled 36, and the not-finished stored after it
    // is a row of its own with 4 + 256 = 260.
    EXPECT_EQ(editedEvents(), c.events);
    // The same key can lead to either state. F4 left without a change gives REFRESH, but
    // NUMBER_ENTRY in fast edit; Alt+F4 in fast edit enters again only if there is a lap, and
    // without one gives REFRESH.
    EXPECT_EQ(w.workerState(), c.nextState);
    // The number stays 3 where the key acts on the athlete typed but leaves the line alone,
    // becomes 7 where Enter takes him, and 0 where the line is cleared.
    EXPECT_EQ(w.lapNumber(), c.lapNumberAfter);
    // In manual mode Enter picks the athlete's next lap: with lap 1 stored, 7 gets lap 2. An
    // athlete with a finish but no laps gets lap 1, although the line stood on lap 4.
    EXPECT_EQ(w.lapChannel(), c.lapChannelAfter);
    EXPECT_EQ(texts(messages), c.messages);
    EXPECT_EQ(newSerialKinds(), c.serial);
    // With Enter on a stored lap, the typed 7 goes out before the "exists" box is answered. Quit
    // then brings the line's own number back, giving 7 and 3; Annul Event keeps the athlete and
    // sends 7 twice.
    EXPECT_EQ(newSentBibs(), c.sentBibs);
    EXPECT_EQ(newPrintedLineTypes(), c.printed);
    EXPECT_EQ(takePostedCodes(StopMailbox), c.stopMailbox);
    EXPECT_EQ(newPurges(), c.purges);
    EXPECT_EQ(lapLine().lap, c.lapShown);
    // An answer left over would mean that the pass ended before it had asked as often as the case
    // expects.
    EXPECT_TRUE(keypad->isScriptDone());
    // front() needs an element, so this must stop the test rather than merely report.
    ASSERT_FALSE(keypad->offered.empty());
    EXPECT_EQ(keypad->offered.front().initial, c.lineBib);
    // An entry opened by command waits for its key; a timeout here could close it without one.
    EXPECT_FALSE(keypad->offered.front().timeout);
    ASSERT_FALSE(uiStatuses.empty());
    // The number entry announces itself before a key is acted on, so its status comes first; F4
    // and F5 may add others after it.
    EXPECT_EQ(uiStatuses.front(), int(SIEnum::STATUS_LAP_NUMBER_NO_TIME_EDIT));
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapNumberEntry, ::testing::ValuesIn(EntryCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Where the race has no current run, the number typed brings the run of
// its entry in the next-to list; the line's number goes out again when only
// the run changed, and not when neither did.
TEST_F(LapEntryTest, WithoutCurrentRunTheNumberBringsItsRun)
{
    // Zero means that the race has no current run, so the worker has to find the run from the
    // athlete himself.
    open(0);
    storeStartedAthletes(3, 2);
    program().setLapMode(Manual);
    // The line already holds number 2, but in run 1, while the athletes stored above started in
    // run 2. Typing the same number thus changes the run and nothing else.
    DrivenLap& w = worker(2, 1, 1);
    w.setLapRun(1);
    w.setLapChannel(1);
    markOutputs();

    keypad->script({{2, K::QKEY_ENTER}});
    enter(w);
    EXPECT_EQ(w.lapRun(), 2u);
    EXPECT_EQ(w.lapNumber(), 2u);
    EXPECT_EQ(w.lapChannel(), 1u);
    // The bib is unchanged, yet it goes out, because the run went from 1 to 2. The second pass
    // below finds both unchanged and sends nothing.
    EXPECT_EQ(newSentBibs(), (std::vector<uint>{2}));

    markOutputs();
    keypad->script({{2, K::QKEY_ENTER}});
    enter(w);
    EXPECT_EQ(w.lapRun(), 2u);
    EXPECT_TRUE(newSentBibs().empty());
}

// Alt+F4 sends the lap as a record cut to its timing marks; the lap the
// events list holds keeps its own flags.
TEST_F(LapEntryTest, AltF4SendsACutRecordAndTheListedLapKeepsItsFlags)
{
    DrivenLap& w = prepare(3, 1);
    // The extra flag gives the stored lap something to lose, so that cutting the listed event
    // instead of a copy would be noticed.
    lapOf(7, 1, Lap | KEYB_FLAG);
    keypad->script({{7, K::QKEY_F4, true}});
    markOutputs();
    enter(w);
    ASSERT_EQ(newSerialKinds().size(), 1U);
    const auto sent = serial.sentEvents();
    EXPECT_EQ(sent.last().event->Flag(), 0);
    // The lap is looked up in the model again rather than taken from lapOf(), so the check
    // concerns what the events list really holds.
    const EventPtr listed = events().findPrevious(QVariant(), 7, 1, 1, EventPtr(), 0, EDIT_EXCLUDED_FLAGS);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->Flag() & (Lap | KEYB_FLAG), Lap | KEYB_FLAG);
}

// The lap time and rank of an athlete reached with the arrows are shown
// while the entry waits on him; an athlete without that lap blanks them.
TEST_F(LapEntryTest, ArrowsShowTheStoredLapOfTheNumberReached)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(6, 1);
    // Each answer gives the number standing in the field when the key is pressed. Up from 7 leads
    // to 6, up from 6 leads to 5, and Escape ends the entry there.
    keypad->script({{7, K::QKEY_ARR_UP}, {6, K::QKEY_ARR_UP}, {5, K::QKEY_ESCAPE}});
    enter(w);
    ASSERT_EQ(lapNumberTexts, (QStringList{QStringLiteral("6"), QStringLiteral("5")}));
    // Guards the access to the last but one text, which would lie outside a shorter list.
    ASSERT_GE(lapTimeTexts.size(), 2);
    EXPECT_FALSE(lapTimeTexts.at(lapTimeTexts.size() - 2).isEmpty()) << "the lap of 6";
    EXPECT_TRUE(lapTimeTexts.last().isEmpty()) << "5 has no lap";
    EXPECT_EQ(w.workerState(), REFRESH);
}

TEST_F(LapEntryTest, ArrowsStepTheNumberAndStopAtTheEnds)
{
    struct Step
    {
        uint typed;
        int key;
        uint offeredNext;
    };
    // Up lowers the number and Down raises it. Up stops at 1, and leaves 0 as it is; Down goes
    // from 59998 to 59999 and stays there.
    const Step steps[] = {
        {5, K::QKEY_ARR_UP, 4},  {4, K::QKEY_ARR_DOWN, 5},         {1, K::QKEY_ARR_UP, 1},
        {0, K::QKEY_ARR_UP, 0},  {59999, K::QKEY_ARR_DOWN, 59999}, {59998, K::QKEY_ARR_DOWN, 59999},
    };
    DrivenLap& w = prepare(3, 1);
    for (const Step& step : steps) {
        // Emptied for each step, so that index 0 is the entry's first offer and index 1 the number
        // after the arrow.
        keypad->offered.clear();
        keypad->script({{step.typed, step.key}, {5, K::QKEY_ESCAPE}});
        // The worker is reused for all steps, so each one starts again from the line's number.
        w.setLapNumber(3);
        enter(w);
        ASSERT_EQ(keypad->offered.size(), 2u) << step.typed;
        EXPECT_EQ(keypad->offered[1].initial, step.offeredNext) << step.typed;
        EXPECT_EQ(w.workerState(), REFRESH);
    }
    // Neither the arrows nor Escape may leave an event behind after all six steps.
    EXPECT_TRUE(editedEvents().empty());
}

// After the arrows the number reached is acted on with the key that ends
// its entry.
TEST_F(LapEntryTest, ArrowThenF1AnnulsTheLapOfTheNumberReached)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(6, 1);
    answerSure = true;
    // The first answer moves from 7 to 6 and the second ends the entry on 6. The lap annulled must
    // be that of 6, not of the 7 typed first or the 3 on the line.
    keypad->script({{7, K::QKEY_ARR_UP}, {6, K::QKEY_F1}});
    enter(w);
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"6/1/34"}));
}

// Alt+F1 asks for the athlete's category; Alt+F2 queues a copy of the lap
// as a new lap impulse; F4 edits the time field with the status of
// a lap with or without time.
TEST_F(LapEntryTest, AltF1AsksTheCategoryOfTheAthlete)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(7, 1);
    keypad->script({{7, K::QKEY_F1, true}});
    enter(w);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Insert category"))) << asked.first().toStdString();
    // Asking for the category must not touch the lap itself.
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/1/2"}));
    EXPECT_EQ(w.workerState(), REFRESH);
}

TEST_F(LapEntryTest, AltF2QueuesACopyOfTheLap)
{
    DrivenLap& w = prepare(3, 1);
    const EventPtr lap = lapOf(7, 1);
    keypad->script({{7, K::QKEY_F2, true}});
    enter(w);
    // The copy waits in the lap buffer like an impulse from a timing line. It is not in the events
    // list yet, which is why the key table still expects a single row for Alt+F2.
    ASSERT_EQ(UI::RawEventsListModel::bufferSize(LapBuffer), 1);
    EventPtr copy;
    ASSERT_TRUE(UI::RawEventsListModel::getEvent(LapBuffer, copy));
    // The two defaults differ on purpose: if both events had no time, 0 and -1 would still not
    // compare equal.
    EXPECT_EQ(copy->Ticks().value_or(0), lap->Ticks().value_or(-1));
    EXPECT_EQ(copy->LogicalChannel(), 1);
}

class LapTimeEdit : public LapEntryTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LapTimeEdit, ShowsTheStatusAndTimeOfTheLapFound)
{
    // True stores lap 1 for athlete 7 first, false leaves him without one; the key sequence is the
    // same.
    const bool hasLap = GetParam();
    DrivenLap& w = prepare(3, 1);
    if (hasLap)
        lapOf(7, 1);
    keypad->script({{7, K::QKEY_F4}});
    enter(w);
    // Two statuses: the number entry's own, then the one of the time field that F4 opens.
    ASSERT_EQ(uiStatuses.size(), 2u);
    EXPECT_EQ(uiStatuses.back(), int(hasLap ? SIEnum::STATUS_LAP_TIME_EDIT : SIEnum::STATUS_LAP_TIME_EDIT_NO_EVENT));
    ASSERT_FALSE(lapTimeTexts.isEmpty());
    // A stored lap must fill the field and a missing one must leave it empty, so the two sides are
    // compared as truth values.
    EXPECT_EQ(!lapTimeTexts.last().isEmpty(), hasLap);
    EXPECT_EQ(w.workerState(), REFRESH);
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapTimeEdit, ::testing::Bool());

// --- The substitute box ---

TEST_F(LapEntryTest, SubstituteAsksAgainUntilANumberInRangeThenMovesTheLap)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(7, 1);
    // The first three answers are refused: 0 is below the range, 60000 is above the highest number
    // 59999, and "abc" is no number. F4 is the box's fourth button, Ok, so a refused answer opens
    // the box again.
    inputAnswers = {{QStringLiteral("0"), K::QKEY_F4},
                    {QStringLiteral("60000"), K::QKEY_F4},
                    {QStringLiteral("abc"), K::QKEY_F4},
                    {QStringLiteral("8"), K::QKEY_F4}};
    keypad->script({{7, K::QKEY_F2}});
    // Counted before the entry, to see that moving the lap makes the ranking work again.
    const int redoBefore = race().realTimeRankingModel()->redoRequests().size();
    markOutputs();

    enter(w);

    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.first(), QStringLiteral("Substitute N.7 with N. [|||Ok|Cancel]"));
    // The lap is moved, not copied: 8 holds it and no row is left for 7.
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"8/1/2"}));
    EXPECT_EQ(w.workerState(), REFRESH);
    EXPECT_GT(race().realTimeRankingModel()->redoRequests().size(), redoBefore);
    // Only the new number has a lap whose times are printed; both are shown
    // again on the boards.
    const QStringList lines = paper.lines();
    // The last such line is taken, because the paper may hold earlier ones from the preparation.
    const int number = int(lines.lastIndexOf(QRegularExpression(QStringLiteral("N \\d+ .*"))));
    ASSERT_GE(number, 0);
    EXPECT_TRUE(lines.at(number).startsWith(QStringLiteral("N 8 "))) << "the times are the new number's";
    ASSERT_GT(lines.size(), number + 1);
    EXPECT_TRUE(lines.at(number + 1).startsWith(QStringLiteral("   LAP  "))) << "a lap's times, not a stop's";
    // The first 7 is the entry's own refresh; then the old number and the new one are shown again.
    EXPECT_EQ(newRefreshedBibs(), (std::vector<uint>{7, 7, 8}));
}

TEST_F(LapEntryTest, SubstituteToTheSameNumberChangesNothing)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(7, 1);
    inputAnswers = {{QStringLiteral("7"), K::QKEY_F4}};
    keypad->script({{7, K::QKEY_F2}});
    markOutputs();
    // Emptied so that a lap line printed earlier cannot satisfy or break the search below.
    paper.clear();

    enter(w);

    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/1/2"}));
    EXPECT_EQ(w.workerState(), REFRESH);
    EXPECT_FALSE(paper.lines().join(QLatin1Char('|')).contains(QStringLiteral("LAP  "))) << "no times printed";
    // The entry's own refresh, then the same athlete twice.
    EXPECT_EQ(newRefreshedBibs(), (std::vector<uint>{7, 7, 7}));
}

class LapSubstituteLeft : public LapEntryTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LapSubstituteLeft, LeavesTheLapAndEntersAgain)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(7, 1);
    // The box holds a valid number, 8, but is left with a key other than Ok. The number typed must
    // then count for nothing.
    inputAnswers = {{QStringLiteral("8"), GetParam()}};
    keypad->script({{7, K::QKEY_F2}});
    enter(w);
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/1/2"}));
    EXPECT_EQ(w.workerState(), NUMBER_ENTRY);
    // The line stood on 3 before. After the box was left the next entry starts from 7, so the
    // operator can go on with the same athlete.
    EXPECT_EQ(w.lapNumber(), 7u) << "the box shows the number it was asked for";
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapSubstituteLeft, ::testing::Values(int(K::QKEY_F5), int(K::QKEY_ESCAPE), 0));

// A number that has its own lap there: the events model's box decides.
TEST_F(LapEntryTest, SubstituteOntoANumberWithThatLapAsksTheSwapBox)
{
    DrivenLap& w = prepare(3, 1);
    lapOf(7, 1);
    lapOf(8, 1);
    // The first box is answered with Ok on 8, who already has lap 1. This leads to a second box,
    // answered by the F5 above.
    inputAnswers = {{QStringLiteral("8"), K::QKEY_F4}};
    questionKey = K::QKEY_F5;
    keypad->script({{7, K::QKEY_F2}});
    enter(w);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("8 exists!"))) << asked.last().toStdString();
    // Leaving the second box changes neither athlete's lap.
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/1/2", "8/1/2"}));
    EXPECT_EQ(w.workerState(), REFRESH);
}

// The board that runs the new number's time shows the lap he now has.
TEST_F(LapEntryTest, SubstituteShowsTheLapOnTheBoardThatRunsTheNewNumbersTime)
{
    DrivenLap& w = prepare(3, 2);
    lapOf(7, 2);
    // The two holds have different values, so that their order in the expected command, 300 before
    // 200, is checked too.
    board().setStopHold(300);
    board().setLapHold(200);
    // The board must be running 8's time before the entry starts. This command is sent ahead of
    // the mark and so does not count among the new ones.
    board().sendCommand(0, UI::DisplayboardCommand::START_RUNNING_TIME, 8u, 1, K::QNO_LOGICAL_CHANNEL, 0, boost::none,
                        boost::none, boost::none, false);
    inputAnswers = {{QStringLiteral("8"), K::QKEY_F4}};
    keypad->script({{7, K::QKEY_F2}});
    markOutputs();
    enter(w);
    // The second command shows bib 8, run 1 and lap 2, with the two holds from above at its end.
    // It names the new number, not the 7 who had the lap before.
    EXPECT_EQ(newBoardCommands(), (std::vector<std::string>{"513/-/1/65531/8", "128/8/1/2/1/300/200"}));
}

// --- The "exists" box ---

TEST_F(LapEntryTest, TheExistsBoxNamesTheLap)
{
    DrivenLap& w = prepare(3, 3, Auto);
    EventPtr lap = lapOf(7, 3);
    questionKey = K::QKEY_F5;
    // Quit gives false, and so does Display in the cases further down; both leave the stored lap
    // in place.
    EXPECT_FALSE(w.askEventExists(lap));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(),
              UI::Utils::getLogicalChannelString(3) + QStringLiteral(" exists! [||Display|Annul Event|Quit]"));
}

// "Display" resets the first board for the lap's result, unless it holds
// another athlete; the lap stays.
struct DisplayCase
{
    const char* name;
    // No value means that the board holds nobody and is free.
    boost::optional<uint> held;
    bool shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class LapExistsDisplay : public LapEntryTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(LapExistsDisplay, ShowsTheLapOnAFreeBoard)
{
    const DisplayCase& c = GetParam();
    DrivenLap& w = prepare(3, 2);
    EventPtr lap = lapOf(7, 2);
    board().setBoardAthlete(c.held, 1);
    board().setStopHold(300);
    board().setLapHold(200);
    questionKey = K::QKEY_F3;
    // The board is prepared before the mark, so what follows is caused by the key alone.
    markOutputs();

    EXPECT_FALSE(w.askEventExists(lap));

    const std::vector<std::string> shown{"128/7/1/2/1/300/200"};
    EXPECT_EQ(newBoardCommands(), c.shown ? shown : std::vector<std::string>{});
    // The value 0 is the index of the first board, the only one that may be reset. When another
    // athlete is held the list has to stay empty.
    EXPECT_EQ(board().boardResets().mid(m_resetsBefore), c.shown ? QVector<int>{0} : QVector<int>{});
    // This list is compared as a whole, without a mark, so the preparation must not clear a queue.
    EXPECT_EQ(board().clearedQueues(), c.shown ? QVector<int>{0} : QVector<int>{});
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/2/2"}));
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapExistsDisplay,
                         ::testing::Values(DisplayCase{"NoAthleteHeld", boost::none, true},
                                           DisplayCase{"ThatAthleteHeld", 7u, true},
                                           DisplayCase{"AnotherAthleteHeld", 5u, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Did not finish ---

TEST_F(LapEntryTest, NotFinishedOfTheAthleteAtTheFinishClearsTheStopWorkersBoard)
{
    DrivenLap& w = prepare(7, 1);
    stopWorkerShowing(7);
    markOutputs();
    w.declareDNF(7);
    // The not-finished is stored on the finish's channel 65535, with flag 4 + 256 = 260.
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/65535/260"}));
    EXPECT_EQ(newBoardCommands(), (std::vector<std::string>{"66/0/0/65531/8"}));
    // Code 7 is posted when the stop worker shows the athlete declared. With another athlete
    // there, code 5 is posted instead, as the next test shows.
    EXPECT_EQ(takePostedCodes(StopMailbox), (std::vector<int>{7}));
    EXPECT_EQ(newPurges(), (std::vector<std::string>{"7/1/65535"}));
    EXPECT_EQ(newSerialKinds(), "A");
    EXPECT_EQ(newPrintedLineTypes(), (std::vector<uint>{3}));
    EXPECT_EQ(newRefreshedBibs(), (std::vector<uint>{7}));
}

TEST_F(LapEntryTest, NotFinishedOfAnotherAthleteOnlyRefreshesTheStopWorker)
{
    DrivenLap& w = prepare(7, 1);
    stopWorkerShowing(5);
    markOutputs();
    w.declareDNF(7);
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/65535/260"}));
    // Athlete 5 is still at the finish, so his board must not be cleared because 7 gave up.
    EXPECT_TRUE(newBoardCommands().empty());
    EXPECT_EQ(takePostedCodes(StopMailbox), (std::vector<int>{5}));
}

// --- Skipped lap ---

TEST_F(LapEntryTest, SkippedLapWithoutEventIsStoredAndRefreshesTheAthlete)
{
    DrivenLap& w = prepare(7, 2);
    // In this mode no totals are shown, which is why no ranking row is purged below. The next test
    // sets the mode with totals and expects the purge.
    race().setDisplayMode(K::SHOW_MANCHE);
    markOutputs();
    w.declareSkippedLap(7, 1, 2);
    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/2/4194306"}));
    EXPECT_EQ(newPrintedLineTypes(), (std::vector<uint>{7}));
    // No stored lap had to be replaced, so no record goes out. With an event passed in, the next
    // test expects an "a".
    EXPECT_EQ(newSerialKinds(), "");
    // Commands still waiting for this athlete and this lap are taken out of the board's queue,
    // since the lap they would show does not count.
    const auto dropped = board().removedCommands();
    ASSERT_FALSE(dropped.isEmpty());
    EXPECT_EQ(dropped.last().bibNumber.value_or(0), 7u);
    EXPECT_EQ(dropped.last().logicalChannel.value_or(0), 2u);
    EXPECT_EQ(newRefreshedBibs(), (std::vector<uint>{7}));
    EXPECT_TRUE(newPurges().empty()) << "the race shows the run's times, not totals";
}

// The first board showing exactly that lap goes back to the athlete's
// running time; a race that shows totals loses the lap's ranking rows.
TEST_F(LapEntryTest, SkippedLapOnTheBoardShowsTheRunningTimeAgainAndLeavesTheTotalRanking)
{
    DrivenLap& w = prepare(7, 2);
    EventPtr lap = lapOf(7, 2);
    race().setDisplayMode(K::SHOW_TOTAL);
    // Run 1 has to count for the total, as the purge expected below concerns the ranking of
    // totals.
    race().setRunsForTotal(1, true);
    // The board shows exactly athlete 7, run 1, lap 2; this match makes it go back to his running
    // time.
    board().sendCommand(0, UI::DisplayboardCommand::SHOW_TIME, 7u, 1, 2, K::SHOW_TOTAL, 300u, 200u, boost::none,
                        false);
    // Set to false first, so that the true found at the end comes from the worker.
    race().setRaceBoardFlag(false);
    markOutputs();

    w.declareSkippedLap(7, 1, 2, lap);

    EXPECT_EQ(editedEvents(), (std::vector<std::string>{"7/2/4194306"}));
    EXPECT_EQ(newSerialKinds(), "a");
    // The lap printed as annulled comes first (1), then the skipped lap (7). Without a stored lap
    // only the 7 is printed.
    EXPECT_EQ(newPrintedLineTypes(), (std::vector<uint>{1, 7}));
    EXPECT_EQ(newBoardCommands(), (std::vector<std::string>{"512/7/1/65531/1"}));
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_EQ(newPurges(), (std::vector<std::string>{"7/1/2"}));
    EXPECT_TRUE(newRefreshedBibs().empty());
}

} // namespace
} // namespace Kx::Qiv3::Test
