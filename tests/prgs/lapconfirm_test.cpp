// The lap worker's confirmation of a stored lap impulse on a real race file:
// each case stores the athletes' starts and earlier laps, puts a lap impulse
// in the lap buffer, has the keypad and the boxes answer key by key, and
// reads back what the race file holds for the impulse, the worker's next
// state, and what went to the serial lines, the printer, the boards, the
// stop worker's mailbox and the real-time ranking.
#include "lapworkerfixture.h"

#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"

#include <QSignalSpy>
#include <boost/optional/optional_io.hpp>
#include <QTimer>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::LapThread;
using K = Qiv3Enum;
using Answer = ScriptedKeypad::Answer;

constexpr int AUTO_LAP = LapThread::AUTO_LAP;
constexpr int MANUAL_LAP = LapThread::MANUAL_LAP;
constexpr int NEXT_NUMBER = LapThread::NEXT_NUMBER;
constexpr int REFRESH = LapThread::REFRESH;
constexpr int SKIP_REQUESTED = LapThread::SKIP_REQUESTED;
constexpr int TimedOut = ScriptedKeypad::TimedOut;
constexpr uint Generic = K::QLAP_GENERIC;
constexpr uint Stop = K::QSTOP;
constexpr qint64 Lap = LAP_BIT_FLAG;
constexpr qint64 Skipped = LAP_BIT_FLAG | SKIPPED_FLAG;
constexpr qint64 Annulled = LAP_BIT_FLAG | ANN_FLAG;
constexpr auto Auto = SIEnum::LAP_MODE_AUTO;
constexpr auto Manual = SIEnum::LAP_MODE_MANUAL;
// The athlete whose lap count the cases turn into his finish, and one who
// never started.
constexpr uint Runner = 12;
constexpr uint NotStarted = 20;

class LapConfirmTest : public WithScriptedBoxes<LapWorkerTest>
{
protected:
    // A race in run 1 whose athletes 1 to 13 started a minute apart from
    // 10:00 (athlete 20 has none), in that lap mode and with that lap
    // count; the worker made for it with that lap line.
    DrivenLap& prepare(SIEnum::LapMode mode, uint lapToBeStop = 0, uint lapBib = 0, uint lapChannel = 1)
    {
        open(1);
        program().setLapMode(mode);
        race().setLapToBeStop(lapToBeStop);
        storeStartedAthletes(13);
        DrivenLap& w = worker(lapBib, lapChannel, 1);
        markOutputs();
        return w;
    }

    // Earlier laps of the athlete, a minute apart from 10:20.
    void storeLaps(uint bib, std::initializer_list<uint> laps)
    {
        for (const uint lap : laps)
            storeEvent(bib, 1, lap, ticksAt(10, 20 + int(lap)));
    }

    // The impulse taken into the lap state (AUTO_LAP or MANUAL_LAP), not run.
    void takeInto(DrivenLap& w, int state)
    {
        w.take(UI::SingleStartWorker::NewEventCommand);
        ASSERT_EQ(w.workerState(), state);
    }

    // What the race file holds at the impulse's time: "bib/lap/flag" each.
    std::vector<std::string> rowsAt(qint64 ticks) const { return eventRows(QStringLiteral("Ticks = ?"), ticks); }

    std::vector<std::string> purges() const
    {
        std::vector<std::string> requests;
        for (const auto& purge : race().realTimeRankingModel()->purges())
            requests.push_back(
                QStringLiteral("%1/%2/%3").arg(purge.bibNumber).arg(purge.run).arg(purge.logicalChannel).toStdString());
        return requests;
    }

    // The athletes whose queued board commands were dropped: "bib/run".
    std::vector<std::string> boardDrops() const
    {
        std::vector<std::string> drops;
        for (const auto& drop : board().removedCommands())
            drops.push_back(
                QStringLiteral("%1/%2").arg(drop.bibNumber.value_or(0)).arg(drop.run.value_or(0)).toStdString());
        return drops;
    }

    // The serial records of athletes changed on the fly: "kind bib/lap".
    std::vector<std::string> dynamicOutputs() const
    {
        std::vector<std::string> updates;
        for (const auto& update : serial.dynamicOutputUpdates())
            updates.push_back(QStringLiteral("%1 %2/%3")
                                  .arg(QLatin1Char(update.kind))
                                  .arg(update.bibNumber)
                                  .arg(update.logicalChannel)
                                  .toStdString());
        return updates;
    }

    // Whether the stop worker was told of a finish of the bib in run 1.
    bool isStopWorkerToldOf(uint bib)
    {
        QVariant data;
        QVariant unused;
        if (!UI::Utils::findMailboxCommand(StopMailbox, UI::SingleStartWorker::EventChangedCommand, data, unused,
                                           true))
            return false;
        const auto set = data.value<QSharedPointer<UI::SetData>>();
        return set && set->bibNumber == bib && set->run == boost::optional<quint32>(1);
    }

};

// --- The automatic lap mode ---

struct AutoLapCase
{
    const char* name;
    // The lap line, and the impulse's carried bib and lap.
    uint lapBib;
    uint lapChannel;
    uint carriedBib;
    uint impulseLap;
    // Expected
    std::vector<std::string> rows;
    std::vector<int> states;
    std::string serial;
    std::vector<uint> printed;
};

void PrintTo(const AutoLapCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutoLapConfirmation : public LapConfirmTest, public ::testing::WithParamInterface<AutoLapCase>
{
};

// clang-format off
const AutoLapCase AutoLapCases[] = {
    {"RunningAthleteIsConfirmedAtOnce", Runner, 1, 0, 1,
     {"12/1/2"}, {AUTO_LAP, NEXT_NUMBER, REFRESH}, "0", {0}},
    {"GenericImpulseIsTheLapLinesLap", Runner, 3, 0, Generic,
     {"12/3/2"}, {AUTO_LAP, NEXT_NUMBER, REFRESH}, "0", {0}},
    {"AthleteWithoutStartIsSkipped", 0, 1, NotStarted, 1,
     {"1/1/32770"}, {AUTO_LAP, REFRESH}, "aS", {UI::PrintOutput::SkippedKind}},
    {"ImpulseWithoutNumberTakesTheAthleteExpectedThere", 0, 1, 0, 1,
     {"1/1/2"}, {AUTO_LAP, NEXT_NUMBER, REFRESH}, "0", {0}},
    {"ImpulseOfNoAthleteIsSkipped", Runner, 3, 0, 5,
     {"1/5/32770"}, {AUTO_LAP, REFRESH}, "aS", {UI::PrintOutput::SkippedKind}},
};
// clang-format on

TEST_P(AutoLapConfirmation, RunTimeDecidesBetweenStoringAndSkipping)
{
    const AutoLapCase& c = GetParam();
    DrivenLap& w = prepare(Auto, 0, c.lapBib, c.lapChannel);
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, c.carriedBib, c.impulseLap);

    EXPECT_EQ(takeImpulse(), c.states);

    EXPECT_EQ(rowsAt(at), c.rows);
    EXPECT_EQ(newSerialKinds(), c.serial);
    EXPECT_EQ(newPrintedLineTypes(), c.printed);
    // The keypad is never asked in the automatic mode.
    EXPECT_TRUE(keypad->offered.empty());
    EXPECT_EQ(w.workerState(), LapThread::IDLE);
}

INSTANTIATE_TEST_SUITE_P(LapWorker, AutoLapConfirmation, ::testing::ValuesIn(AutoLapCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The lap count ---

struct LapCountCase
{
    const char* name;
    SIEnum::LapMode mode;
    uint lapToBeStop;
    // The group 10 to 15's TotalLaps; 0: no group.
    uint groupLaps;
    uint bib;
    uint lap;
    // A finish of the bib stored before, and whether the operator annuls it.
    bool hasStop;
    bool annulsStop;
    // Expected
    std::vector<std::string> rows;
    std::vector<std::string> printed;
    bool stopWorkerTold;
};

void PrintTo(const LapCountCase& c, std::ostream* os)
{
    *os << c.name;
}

class LapCount : public LapConfirmTest, public ::testing::WithParamInterface<LapCountCase>
{
};

// clang-format off
const LapCountCase LapCountCases[] = {
    {"RaceLapCountMakesTheThirdLapTheFinish", Auto, 3, 0, Runner, 3, false, false,
     {"12/65535/4"}, {"N 12 LAP  3 >>> STOP"}, true},
    {"GroupLapCountMakesTheThirdLapTheFinish", Auto, 5, 3, Runner, 3, false, false,
     {"12/65535/4"}, {"N 12 LAP  3 >>> STOP"}, true},
    {"LapBeforeTheCountStaysALap", Auto, 3, 0, Runner, 2, false, false,
     {"12/2/2"}, {}, false},
    {"NoLapIsEverTheFinishWhileTheRaceCountsNone", Auto, 0, 3, Runner, 3, false, false,
     {"12/3/2"}, {}, false},
    {"AthleteWithoutStartKeepsTheLap", Manual, 3, 0, NotStarted, 3, false, false,
     {"20/3/2"}, {}, false},
    {"AnnulledEarlierFinishGivesWayToTheLap", Manual, 3, 0, Runner, 3, true, true,
     {"12/65535/4"}, {"N 12 LAP  3 >>> STOP"}, true},
    {"KeptEarlierFinishTakesTheLapsNumber", Manual, 3, 0, Runner, 3, true, false,
     {"0/3/2"}, {}, false},
};
// clang-format on

TEST_P(LapCount, LapThatCompletesTheCountBecomesTheFinish)
{
    const LapCountCase& c = GetParam();
    DrivenLap& w = prepare(c.mode, c.lapToBeStop);
    if (c.groupLaps != 0)
        storeGroup(1, 0, c.groupLaps, 10, 15);
    for (uint earlier = 1; earlier < c.lap; ++earlier)
        storeLaps(c.bib, {earlier});
    if (c.hasStop)
        storeEvent(c.bib, 1, Stop, ticksAt(10, 40), STOP_BIT_FLAG);
    answerSure = c.annulsStop;
    questionKey = c.annulsStop ? int(K::QKEY_F4) : int(K::QKEY_F5);
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, c.bib, c.lap);
    keypad->script({{c.bib, K::QKEY_ENTER}});
    takeInto(w, c.mode == Auto ? AUTO_LAP : MANUAL_LAP);
    w.step();

    EXPECT_EQ(rowsAt(at), c.rows);
    EXPECT_EQ(newPrintedTexts(), c.printed);
    EXPECT_EQ(isStopWorkerToldOf(c.bib), c.stopWorkerTold);
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapCount, ::testing::ValuesIn(LapCountCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- A generic lap in the manual lap mode ---

struct GenericLapCase
{
    const char* name;
    uint lapToBeStop;
    uint bib;
    std::vector<uint> earlierLaps;
    // Expected
    std::vector<std::string> rows;
    std::vector<std::string> messages;
    int state;
    uint lapNumberAfter;
};

void PrintTo(const GenericLapCase& c, std::ostream* os)
{
    *os << c.name;
}

class GenericLap : public LapConfirmTest, public ::testing::WithParamInterface<GenericLapCase>
{
};

// clang-format off
const GenericLapCase GenericLapCases[] = {
    {"TakesTheRunningAthletesNextLap", 0, Runner, {1, 2},
     {"12/3/2"}, {}, NEXT_NUMBER, Runner},
    {"PastTheLastLapStaysGeneric", 0, Runner, {K::QMAX_LAP_NUMBER},
     {"12/65526/2"}, {"Lap number overflow !!!!"}, NEXT_NUMBER, Runner},
    {"OfAnAthleteNotRunningStaysGeneric", 0, NotStarted, {},
     {"20/65526/2"}, {"N.20 not running!"}, NEXT_NUMBER, NotStarted},
    {"OfAnAthleteWithoutStartIsHisStartWithALapCount", 3, NotStarted, {},
     {}, {"N.20 not running!"}, REFRESH, NotStarted},
};
// clang-format on

TEST_P(GenericLap, IsNumberedByTheAthletesLaps)
{
    const GenericLapCase& c = GetParam();
    DrivenLap& w = prepare(Manual, c.lapToBeStop);
    for (const uint lap : c.earlierLaps)
        storeLaps(c.bib, {lap});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, c.bib, Generic);
    keypad->script({{c.bib, K::QKEY_ENTER}});
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_EQ(texts(messages), std::vector<std::string>(c.messages.begin(), c.messages.end()));
    EXPECT_EQ(w.workerState(), c.state);
    EXPECT_EQ(w.lapNumber(), c.lapNumberAfter);
    if (c.state == REFRESH) {
        // The first passage is the athlete's start.
        EXPECT_EQ(storedEvents(qint64(K::QSTART)).back(), (StoredEvent{NotStarted, 1, START_BIT_FLAG, at}));
        EXPECT_EQ(newSerialKinds(), "0");
        EXPECT_EQ(newPrintedLineTypes(), std::vector<uint>{0});
    } else {
        EXPECT_EQ(rowsAt(at), c.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(LapWorker, GenericLap, ::testing::ValuesIn(GenericLapCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LapConfirmTest, GenericLapLeftWithUpIsGenericAgain)
{
    DrivenLap& w = prepare(Manual);
    storeLaps(Runner, {1, 2});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, Generic);
    keypad->script({{Runner, K::QKEY_ARR_UP}});
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_EQ(w.workerState(), MANUAL_LAP);
    EXPECT_EQ(rowsAt(at), std::vector<std::string>{"12/65526/2"});
}

// Only the lap numbered on the turn goes back to generic: a lap the
// operator gave its number with F5, or the next athlete's lap, stays as it
// is when the confirmation is left.
TEST_F(LapConfirmTest, LapGivenItsNumberStaysWhenTheConfirmationIsLeft)
{
    DrivenLap& w = prepare(Manual);
    storeLaps(Runner, {1, 2});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, Generic);
    keypad->script({{Runner, K::QKEY_F5}, {5, K::QKEY_ENTER}, {Runner, K::QKEY_ESCAPE}});
    takeInto(w, MANUAL_LAP);
    w.step();
    ASSERT_EQ(rowsAt(at), std::vector<std::string>{"12/5/2"});
    w.step();

    EXPECT_EQ(w.workerState(), MANUAL_LAP);
    EXPECT_EQ(rowsAt(at), std::vector<std::string>{"12/5/2"});
}

TEST_F(LapConfirmTest, AutoStoreTimeArmsOnlyTheFirstConfirmation)
{
    DrivenLap& w = prepare(Manual);
    program().setIsLapAutoStore(true);
    program().setLapEditTime(300);
    storeLaps(Runner, {1});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, 2);
    keypad->script({{Runner, K::QKEY_ESCAPE}, {Runner, TimedOut}});
    takeInto(w, MANUAL_LAP);
    w.step();
    ASSERT_EQ(w.workerState(), MANUAL_LAP);
    w.step();

    ASSERT_EQ(keypad->offered.size(), 2u);
    EXPECT_EQ(keypad->offered[0].timeout, boost::optional<quint32>(300));
    EXPECT_EQ(keypad->offered[1].timeout, boost::none);
    // Without a time the entry is left as the operator left it: nothing was
    // confirmed.
    EXPECT_EQ(w.workerState(), MANUAL_LAP);
    EXPECT_EQ(rowsAt(at), std::vector<std::string>{"12/2/2"});
    EXPECT_EQ(newSerialKinds(), "");
}

TEST_F(LapConfirmTest, AutoStoreTimeRunningOutConfirmsTheLap)
{
    DrivenLap& w = prepare(Manual);
    program().setIsLapAutoStore(true);
    storeLaps(Runner, {1});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, 2);
    keypad->script({{0, TimedOut}});
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
    EXPECT_EQ(newSerialKinds(), "0");
}

// --- Each key of the number entry ---

struct KeyCase
{
    const char* name;
    std::vector<Answer> answers;
    bool fastEdit;
    // An impulse waiting in the lap buffer behind the one confirmed.
    bool waiting;
    // Expected
    std::vector<std::string> rows;
    std::vector<std::string> waitingRows;
    int state;
    int pendingKey;
    bool copyPending;
    std::string serial;
    std::vector<uint> printed;
    std::vector<std::string> purges;
    std::vector<std::string> dynamicOutputs;
    std::vector<std::string> boardDrops;
    // The last user-interface status announced.
    SIEnum::UiStatus status = SIEnum::STATUS_LAP_NUMBER_EDIT;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LapKey : public LapConfirmTest, public ::testing::WithParamInterface<KeyCase>
{
};

const std::vector<std::string> None;
const std::vector<std::string> MovedTo11{"a 12/2", "0 11/2"};
const std::vector<std::string> Drop12{"12/1"};

// clang-format off
const KeyCase KeyCases[] = {
    {"EnterStoresTheLap", {{Runner, K::QKEY_ENTER}}, false, false,
     {"12/2/2"}, {}, NEXT_NUMBER, 0, false, "0", {0}, None, None, None},
    {"EscapeWithoutNumberAsksAgain", {{0, K::QKEY_ESCAPE}, {Runner, K::QKEY_ENTER}}, false, false,
     {"12/2/2"}, {}, NEXT_NUMBER, 0, false, "0", {0}, None, None, None},
    {"ReturnWithAnotherNumberRenumbers", {{11, K::QKEY_RETURN}}, false, false,
     {"11/2/2"}, {}, MANUAL_LAP, 0, false, "", {}, {"12/1/2"}, MovedTo11, Drop12},
    {"F1AnnulsTheLap", {{Runner, K::QKEY_F1}}, false, false,
     {"12/2/34"}, {}, REFRESH, 0, false, "a", {UI::PrintOutput::AnnulledKind}, {"12/1/2"}, None, Drop12},
    {"F2SkipsTheLap", {{Runner, K::QKEY_F2}}, false, true,
     {"1/2/32770"}, {}, REFRESH, 0, false, "aS", {UI::PrintOutput::SkippedKind}, {"12/1/2"}, None, Drop12},
    {"AltF2SkipsTheWaitingImpulsesToo", {{Runner, K::QKEY_F2, true}}, false, true,
     {"1/2/32770"}, {"2/1/32770"}, REFRESH, 0, false, "aSS",
     {UI::PrintOutput::SkippedKind, UI::PrintOutput::SkippedKind}, {"12/1/2"}, None, Drop12},
    {"F3WithAnotherNumberRenumbersThenStores", {{11, K::QKEY_F3}}, false, false,
     {"11/2/2"}, {}, MANUAL_LAP, K::QKEY_F3, false, "", {}, {"12/1/2"}, MovedTo11, Drop12},
    {"F3StoresTheLapAndACopyWithoutNumber", {{Runner, K::QKEY_F3}}, false, false,
     {"12/2/2", "0/2/2"}, {}, MANUAL_LAP, 0, true, "0", {0}, None, None, None},
    {"F3InFastEditStoresASkippedKeyboardCopy", {{Runner, K::QKEY_F3}, {Runner, K::QKEY_ESCAPE}}, true, false,
     {"12/2/2", "1/2/32832"}, {}, MANUAL_LAP, 0, false, "S", {UI::PrintOutput::SkippedKind}, None, None, None},
    {"F4WithAnotherNumberRenumbersThenCorrects", {{11, K::QKEY_F4}}, false, false,
     {"11/2/2"}, {}, MANUAL_LAP, K::QKEY_F4, false, "", {}, {"12/1/2"}, MovedTo11, Drop12},
    {"F4CorrectsTheTime", {{Runner, K::QKEY_F4}}, false, false,
     {"12/2/2"}, {}, NEXT_NUMBER, 0, false, "0", {0}, None, None, None, SIEnum::STATUS_LAP_TIME_EDIT},
    {"F4InFastEditDoesNothing", {{Runner, K::QKEY_F4}, {Runner, K::QKEY_ESCAPE}}, true, false,
     {"12/2/2"}, {}, MANUAL_LAP, 0, false, "", {}, None, None, None},
    {"F5EntersTheLap", {{Runner, K::QKEY_F5}, {4, K::QKEY_ENTER}}, false, false,
     {"12/4/2"}, {}, MANUAL_LAP, 0, false, "", {}, None, None, None, SIEnum::STATUS_LAP_EDIT},
    {"EscapeLeavesTheLapAsItIs", {{Runner, K::QKEY_ESCAPE}}, false, false,
     {"12/2/2"}, {}, MANUAL_LAP, 0, false, "", {}, None, None, None},
};
// clang-format on

TEST_P(LapKey, KeyDecidesWhatIsStoredAndWhatComesNext)
{
    const KeyCase& c = GetParam();
    DrivenLap& w = prepare(Manual);
    program().setIsFastEditActive(c.fastEdit);
    storeLaps(Runner, {1});
    const qint64 at = ticksAt(10, 30);
    const qint64 waitingAt = ticksAt(10, 31);
    lapImpulse(at, Runner, 2);
    if (c.waiting)
        lapImpulse(waitingAt, 0, 1);
    keypad->script(c.answers);
    w.setEditStatus(SIEnum::LAP_EDIT_ENABLED);
    QSignalSpy statuses(&w, &UI::SingleStartWorker::uiStatusChanged);
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_TRUE(keypad->isScriptDone());
    EXPECT_EQ(rowsAt(at), c.rows);
    if (c.waiting) {
        EXPECT_EQ(rowsAt(waitingAt), c.waitingRows);
    }
    EXPECT_EQ(w.workerState(), c.state);
    EXPECT_EQ(w.previousState(), MANUAL_LAP);
    EXPECT_EQ(w.pendingKey(), c.pendingKey);
    EXPECT_EQ(w.isCopyPending(), c.copyPending);
    EXPECT_EQ(newSerialKinds(), c.serial);
    EXPECT_EQ(newPrintedLineTypes(), c.printed);
    EXPECT_EQ(purges(), c.purges);
    EXPECT_EQ(dynamicOutputs(), c.dynamicOutputs);
    EXPECT_EQ(boardDrops(), c.boardDrops);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::UiStatus>(), SIEnum::STATUS_LAP_NUMBER_EDIT);
    EXPECT_EQ(statuses.last().at(0).value<SIEnum::UiStatus>(), c.status);
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapKey, ::testing::ValuesIn(KeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Keys acted on over more than one turn ---

TEST_F(LapConfirmTest, RenumberedLapTakesThePendingKeyWithoutAsking)
{
    DrivenLap& w = prepare(Manual);
    storeLaps(Runner, {1});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, 2);
    keypad->script({{11, K::QKEY_F3}});
    takeInto(w, MANUAL_LAP);
    w.step();
    w.step();

    EXPECT_EQ(keypad->offered.size(), 1u);
    EXPECT_EQ(rowsAt(at), (std::vector<std::string>{"11/2/2", "0/2/2"}));
    EXPECT_EQ(w.pendingKey(), 0);
    EXPECT_TRUE(w.isCopyPending());
}

// The copy is the event confirmed next: a confirmation without number
// annuls the copy, and the lap stored for the first athlete stays.
TEST_F(LapConfirmTest, ConfirmationWithoutNumberAfterACopyAnnulsTheCopyOnly)
{
    DrivenLap& w = prepare(Manual);
    storeLaps(Runner, {1});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, 2);
    keypad->script({{Runner, K::QKEY_F3}, {0, K::QKEY_ENTER}});
    takeInto(w, MANUAL_LAP);
    w.step();
    w.step();

    EXPECT_EQ(rowsAt(at), (std::vector<std::string>{"12/2/2", "0/2/34"}));
    EXPECT_EQ(w.workerState(), NEXT_NUMBER);
}

TEST_F(LapConfirmTest, AltF3TakesAFinishBackIntoTheLapBuffer)
{
    DrivenLap& w = prepare(Manual);
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, Stop);
    keypad->script({{Runner, K::QKEY_F3, true}});
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_EQ(rowsAt(at), std::vector<std::string>{"0/65535/2"});
    EXPECT_EQ(w.workerState(), MANUAL_LAP);
    EXPECT_EQ(newSerialKinds(), "a");
    EXPECT_EQ(newPrintedLineTypes(), std::vector<uint>{UI::PrintOutput::AnnulledKind});
    EventPtr requeued;
    ASSERT_TRUE(UI::RawEventsListModel::getEvent(LapBuffer, requeued));
    EXPECT_EQ(requeued->Ticks(), boost::optional<qint64>(at));
    EXPECT_EQ(requeued->LogicalChannel(), qint64(Stop));
}

// A lap whose store failed leaves nothing to confirm: the worker refreshes
// instead of meeting the same state on every turn.
TEST_F(LapConfirmTest, LapStateWithoutEventRefreshes)
{
    for (const int state : {AUTO_LAP, MANUAL_LAP}) {
        DrivenLap& w = m_race ? *m_worker : prepare(Manual);
        w.setCurrentLapEvent(EventPtr());
        w.setWorkerState(state);
        w.step();
        EXPECT_EQ(w.workerState(), REFRESH) << state;
    }
    EXPECT_TRUE(keypad->offered.empty());
}

// --- The waiting window ---

TEST_F(LapConfirmTest, SkipAskedWhileTheStartAreaEditsSkipsTheLap)
{
    DrivenLap& w = prepare(Manual);
    storeLaps(Runner, {1});
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, 2);
    if (!program().startThread())
        program().setStartThread(std::make_unique<UI::StartThread>(&program(), nullptr));
    program().startThread()->setEditStatus(SIEnum::START_EDIT_ACTIVE);
    bool wasWaiting = false;
    QTimer::singleShot(100, [&] {
        wasWaiting = w.isInWaitWindow() && w.workerState() == LapThread::WAIT_WINDOW;
        w.skipEvent();
    });
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_TRUE(wasWaiting);
    EXPECT_FALSE(w.isInWaitWindow());
    EXPECT_EQ(w.workerState(), REFRESH);
    EXPECT_EQ(w.previousState(), SKIP_REQUESTED);
    EXPECT_TRUE(keypad->offered.empty());
    // A skipped lap carries its progressive number in place of the bib.
    EXPECT_EQ(rowsAt(at), std::vector<std::string>{"1/2/32770"});
    EXPECT_EQ(purges(), std::vector<std::string>{"12/1/2"});
}

TEST_F(LapConfirmTest, WaitingWindowEndsWithTheLapAreaActive)
{
    DrivenLap& w = prepare(Manual);
    EventPtr lap = storeEvent(Runner, 1, 1, ticksAt(10, 30));
    QSignalSpy statuses(&w, &UI::SingleStartWorker::editStatusChanged);
    w.setWorkerState(MANUAL_LAP);
    w.waitStartWorker(lap);

    EXPECT_EQ(w.workerState(), MANUAL_LAP);
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.first().at(0).value<SIEnum::EditStatus>(), SIEnum::LAP_EDIT_ACTIVE);
    EXPECT_EQ(rowsAt(ticksAt(10, 30)), std::vector<std::string>{"12/1/2"});
}

// --- The first board (the race shows totals) ---

struct BoardCase
{
    const char* name;
    // The stop worker's athlete (0: none), the board's lap pages.
    uint stopNumber;
    bool showLap;
    uint lapToBeStop;
    uint lap;
    std::vector<std::string> commands;
};

void PrintTo(const BoardCase& c, std::ostream* os)
{
    *os << c.name;
}

class LapOnBoard : public LapConfirmTest, public ::testing::WithParamInterface<BoardCase>
{
};

// clang-format off
const BoardCase BoardCases[] = {
    {"LapOfTheAthleteAtTheFinishThenHisRunningTime", Runner, false, 0, 1,
     {"513/12/1/65531/8", "128/12/1/1/1/300/200", "512/12/1/65531/1"}},
    {"LapPagesInThirdsWhenTheBoardShowsLaps", Runner, true, 0, 2,
     {"513/12/1/65531/8", "128/12/1/2/1/100/66", "128/12/1/2/2/100/66", "128/12/1/2/1/100/66",
      "512/12/1/65531/1"}},
    {"FirstLapIsOnePageEvenWhenTheBoardShowsLaps", Runner, true, 0, 1,
     {"513/12/1/65531/8", "128/12/1/1/1/300/200", "512/12/1/65531/1"}},
    {"LapOfAnotherAthleteStaysOffTheBoard", 7, false, 0, 1,
     {}},
    {"LastLapStaysThenTheFinishIsShown", Runner, false, 3, 3,
     {"513/12/1/65531/8", "128/12/1/3/1/300/200", "513/12/1/65531/8", "128/12/1/65535/1/300/200"}},
};
// clang-format on

TEST_P(LapOnBoard, FollowsTheAthleteAtTheFinish)
{
    const BoardCase& c = GetParam();
    DrivenLap& w = prepare(Auto, c.lapToBeStop);
    board().setStopHold(300);
    board().setLapHold(200);
    board().setShowLap(c.showLap);
    if (!program().stopThread())
        program().setStopThread(std::make_unique<UI::StopThread>(&program(), nullptr));
    program().stopThread()->setStopNumber(c.stopNumber);
    program().stopThread()->setStopRun(1);
    for (uint earlier = 1; earlier < c.lap; ++earlier)
        storeLaps(Runner, {earlier});
    const int before = board().sentCommands().size();
    lapImpulse(ticksAt(10, 30), Runner, c.lap);
    takeInto(w, AUTO_LAP);
    w.step();

    const std::vector<std::string> all = boardCommands();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.commands);
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapOnBoard, ::testing::ValuesIn(BoardCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The running time of the athlete at the finish counts, in the lap display
// mode, from his last lap: the one he had when the stop worker took him,
// then each lap of his the lap worker confirms; another athlete lets it go.
TEST_F(LapConfirmTest, TheRunningTimeInLapModeCountsFromTheHeldAthletesLastLap)
{
    DrivenLap& w = prepare(Auto);
    race().setDisplayMode(K::SHOW_LAP);
    race().setRunningTimeFlag(true);
    if (!program().stopThread())
        program().setStopThread(std::make_unique<UI::StopThread>(&program(), nullptr));
    UI::StopThread& stop = *program().stopThread();
    const qint64 firstLap = ticksAt(10, 21);
    storeEvent(Runner, 1, 1, firstLap);
    stop.selectAthlete(Runner, 1, false, false);
    const auto heldLapTicks = [&stop]() -> boost::optional<qint64> {
        const UI::LapThread::EventPtr lap = stop.lastLapEvent();
        return lap ? lap->Ticks() : boost::none;
    };
    EXPECT_EQ(heldLapTicks(), firstLap) << "taken with the athlete";

    lapImpulse(ticksAt(10, 25), 7, 1);
    takeInto(w, AUTO_LAP);
    w.step();
    EXPECT_EQ(heldLapTicks(), firstLap) << "another athlete's lap";

    const qint64 secondLap = ticksAt(10, 30);
    lapImpulse(secondLap, Runner, 2);
    takeInto(w, AUTO_LAP);
    w.step();
    ASSERT_EQ(heldLapTicks(), secondLap) << "the lap confirmed";
    QSignalSpy shown(&program(), &UI::PrgSingleStart::stopTimeChanged);
    const qint64 before = UI::DateTime::getDateTime();
    program().showRunningTime(0);
    const qint64 after = UI::DateTime::getDateTime();
    ASSERT_EQ(shown.count(), 1);
    const QString text = shown.first().at(0).toString();
    const auto format = [](qint64 ticks) { return UI::DateTime::displayTime(qlonglong(ticks), 8227, false); };
    EXPECT_TRUE(text == format(before - secondLap) || text == format(after - secondLap)) << text.toStdString();

    stop.selectAthlete(5, 1, false, false);
    EXPECT_EQ(heldLapTicks(), boost::none) << "an athlete without laps";
}

// --- The arrows: the lap moves along the list of its lap ---

struct ArrowCase
{
    const char* name;
    int key;
    std::vector<std::string> rows;
    std::vector<std::string> dynamicOutputs;
};

void PrintTo(const ArrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class LapArrow : public LapConfirmTest, public ::testing::WithParamInterface<ArrowCase>
{
};

// clang-format off
const ArrowCase ArrowCases[] = {
    {"UpTakesTheAthleteBefore", K::QKEY_ARR_UP, {"11/2/2"}, {"a 12/2", "0 11/2"}},
    {"DownTakesTheAthleteAfter", K::QKEY_ARR_DOWN, {"13/2/2"}, {"a 12/2", "0 13/2"}},
};
// clang-format on

TEST_P(LapArrow, MovesTheLapToTheNeighbourInTheList)
{
    const ArrowCase& c = GetParam();
    DrivenLap& w = prepare(Manual);
    for (const uint bib : {11u, 12u, 13u})
        storeEvent(bib, 1, 1, ticksAt(10, 20, bib));
    const qint64 at = ticksAt(10, 30);
    lapImpulse(at, Runner, 2);
    keypad->script({{Runner, c.key}});
    takeInto(w, MANUAL_LAP);
    w.step();

    EXPECT_EQ(rowsAt(at), c.rows);
    EXPECT_EQ(dynamicOutputs(), c.dynamicOutputs);
    EXPECT_EQ(purges(), std::vector<std::string>{"12/1/2"});
    // The next turn shows the lap for the new athlete.
    EXPECT_EQ(w.workerState(), MANUAL_LAP);
}

INSTANTIATE_TEST_SUITE_P(LapWorker, LapArrow, ::testing::ValuesIn(ArrowCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Group mode steps through groups, not athletes: the arrows do not end the
// lap number entry there.
TEST_F(LapConfirmTest, ArrowsEndTheEntryOutsideGroupModeOnly)
{
    for (const bool groupMode : {false, true}) {
        DrivenLap& w = m_race ? *m_worker : prepare(Manual);
        race().setIsGroupMode(groupMode);
        lapImpulse(ticksAt(10, 30, groupMode ? 1 : 0), Runner, 1);
        keypad->script({{Runner, K::QKEY_ESCAPE}});
        takeInto(w, MANUAL_LAP);
        w.step();
        ASSERT_FALSE(keypad->offered.empty());
        const quint64 keys = keypad->offered.back().exitKeys;
        EXPECT_EQ((keys & UI::WorkerKeys::Arrows) != 0, !groupMode) << groupMode;
        EXPECT_EQ(keys & UI::WorkerKeys::NumberEntry, UI::WorkerKeys::NumberEntry) << groupMode;
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
