// The stop worker of the single-start program on real races of a real race
// file: finish impulses taken from the stop buffer are stored for the right
// athlete and run (in order, out of order, twice, without a start), with the
// net times and the real-time ranking that follow; each skip mode, the start
// light and the held-back radio impulse; the mailbox commands; the athlete
// expected next; not arrived; and the finish fields' focus.
#include "stopworkerfixture.h"

#include "devices/sema.h"
#include "madeoutputs.h"

#include <boost/optional/optional_io.hpp>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::SingleStartWorker;
using UI::StopThread;
using K = Qiv3Enum;

constexpr qint64 Stop = STOP_BIT_FLAG;
constexpr qint64 Second = 50000;

// Three athletes started a minute apart in run 1, a fourth without start.
class StopRaceTest : public StopWorkerTest
{
protected:
    UI::PrgSingleStart& openWithStarts(uint currentRun = 1)
    {
        UI::PrgSingleStart& prg = open(currentRun);
        storeAthletes({1, 2, 3, 4});
        for (uint bib = 1; bib <= 3; ++bib)
            storeStart(bib, 1, ticksAt(10, int(bib) - 1));
        return prg;
    }
};

// --- Finish assignment ---

struct FinishCase
{
    const char* name;
    // Finishes stored before (bib, seconds after 10:00).
    std::vector<std::pair<uint, int>> finishedBefore;
    uint stopNumber;
    uint carriedBib;
    // The impulse, seconds after 10:00.
    int impulseAt;
    StoredStop expected;
    uint stopNumberAfter;
    // The net time of the stored finish's athlete, in seconds.
    boost::optional<qint64> netSeconds;
    std::string ranking;
};

void PrintTo(const FinishCase& c, std::ostream* os)
{
    *os << c.name;
}

const qint64 At10 = UI::DateTime::qDateTimeToTicks(QDateTime(QDate::currentDate(), QTime(10, 0)));

// clang-format off
const FinishCase FinishCases[] = {
    // The athlete expected finishes after two others.
    {"InOrder", {{1, 180}, {2, 270}}, 3, 0, 315,
     {3, 1, Stop, At10 + 315 * Second}, 3, qint64(195), "1:1 | 3:2 | 2:3"},
    // The impulse carries a bib other than the one expected.
    {"OutOfOrderCarriedBib", {}, 1, 3, 210,
     {3, 1, Stop, At10 + 210 * Second}, 3, qint64(90), "3:1"},
    // A finish for an athlete who never started is kept, without a time.
    {"WithoutAStart", {{1, 180}}, 2, 4, 200,
     {4, 1, Stop, At10 + 200 * Second}, 4, boost::none, "1:1"},
};
// clang-format on

class FinishAssignment : public StopRaceTest, public ::testing::WithParamInterface<FinishCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, FinishAssignment, ::testing::ValuesIn(FinishCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(FinishAssignment, StoresTheImpulseForTheRightAthleteWithItsNetTimeAndRank)
{
    const FinishCase& c = GetParam();
    openWithStarts();
    for (const auto& [bib, seconds] : c.finishedBefore)
        storeStop(bib, 1, At10 + seconds * Second);
    DrivenStop& stop = worker(c.stopNumber);
    finishImpulse(At10 + c.impulseAt * Second, c.carriedBib);

    const std::vector<int> states = takeImpulse();

    EXPECT_TRUE(states.empty()) << "the review waits for the operator";
    EXPECT_EQ(stop.workerState(), SingleStartWorker::EVENT_NUMBER_EDIT);
    const std::vector<StoredStop> stops = storedStops();
    ASSERT_EQ(stops.size(), c.finishedBefore.size() + 1);
    EXPECT_EQ(stops.back(), c.expected);
    EXPECT_EQ(stop.stopNumber(), c.stopNumberAfter);
    ASSERT_TRUE(stop.finishUnderReview());
    EXPECT_EQ(stop.finishUnderReview()->BibNumber(), c.expected.bib);
    const boost::optional<qint64> net = netTime(uint(c.expected.bib), 1);
    EXPECT_EQ(net ? boost::optional<qint64>(*net / Second) : boost::none, c.netSeconds);
    EXPECT_EQ(realTimeRanking(), c.ranking);
    EXPECT_EQ(RawEventsListModel::bufferSize(StopBuffer), 0);
}

// Without a race run, a carried bib takes his run from the finish list.
TEST_F(StopRaceTest, ACarriedBibTakesTheRunItIsExpectedInWithoutARaceRun)
{
    open(0);
    storeAthletes({7});
    storeStart(7, 1, ticksAt(10, 0));
    storeStop(7, 1, ticksAt(10, 2));
    storeStart(7, 2, ticksAt(10, 5));
    DrivenStop& stop = worker(0, 1);
    QSignalSpy runs(&stop, &StopThread::stopRunChanged);
    finishImpulse(ticksAt(10, 7), 7);

    takeImpulse();

    ASSERT_EQ(storedStops().size(), 2U);
    EXPECT_EQ(storedStops().back(), (StoredStop{7, 2, Stop, ticksAt(10, 7)}));
    EXPECT_EQ(stop.stopRun(), 2U);
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_EQ(runs.last().at(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(netTime(7, 2), boost::optional<qint64>(120 * Second));
}

// A second finish of the same athlete and run: the earlier one was made
// here, the operator keeps it, and the new finish loses its number; the
// operator then skips it.
TEST_F(StopRaceTest, ASecondFinishOfTheSameRunKeptByTheOperatorLosesItsNumber)
{
    openWithStarts();
    DrivenStop& stop = worker(2);
    finishImpulse(At10 + 200 * Second);
    takeImpulse();
    ASSERT_EQ(storedStops().size(), 1U);
    finishImpulse(At10 + 260 * Second, 2);
    takeImpulse();
    ASSERT_EQ(storedStops().size(), 2U);
    EXPECT_EQ(storedStops().back().bib, 2);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::EVENT_NUMBER_EDIT);

    // Showing it finds the earlier finish; "no" (no box answers yes) keeps
    // that one.
    keypad->answers.push_back({0, K::QKEY_F});
    stop.step();
    stop.settle();

    const std::vector<StoredStop> stops = storedStops();
    ASSERT_EQ(stops.size(), 2U);
    EXPECT_EQ(stops.front(), (StoredStop{2, 1, Stop, At10 + 200 * Second}));
    // The boards let go of the number the new finish lost.
    const std::vector<std::string> commands = boardCommands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "64/0/1"), commands.end());
    EXPECT_TRUE(stops.back().flag & SKIPPED_FLAG);
    EXPECT_EQ(netTime(2, 1), boost::optional<qint64>(140 * Second));
    EXPECT_EQ(realTimeRanking(), "2:1");
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
}

// Three finishes in a row, each confirmed: the athlete expected next follows
// the finish list, and the real-time ranking orders them by net time.
TEST_F(StopRaceTest, ConfirmedFinishesMoveTheFinishToTheNextAthleteOfTheList)
{
    openWithStarts();
    DrivenStop& stop = worker();
    stop.take(SingleStartWorker::SettingsCommand);
    stop.settle();
    ASSERT_EQ(stop.stopNumber(), 1U) << "the first of the finish list";
    const int seconds[] = {200, 230, 250};
    for (const int at : seconds) {
        keypad->answers.push_back({stop.stopNumber(), K::QKEY_ENTER});
        finishImpulse(At10 + at * Second);
        takeImpulse();
        stop.settle();
        if (stop.workerState() == SingleStartWorker::EVENT_NUMBER_EDIT) {
            stop.step();
            stop.settle();
        }
    }

    EXPECT_EQ(storedStops(), (std::vector<StoredStop>{{1, 1, Stop, At10 + 200 * Second},
                                                      {2, 1, Stop, At10 + 230 * Second},
                                                      {3, 1, Stop, At10 + 250 * Second}}));
    EXPECT_EQ(realTimeRanking(), "3:1 | 2:2 | 1:3");
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
    EXPECT_EQ(stop.stopNumber(), 0U) << "nobody left on course";
}

// --- Skip modes, edit menu, start light ---

struct SkipCase
{
    const char* name;
    SIEnum::SkipMode mode;
    bool inEdit;
    uint stopNumber;
    // Stored for the athlete (else skipped) and the state after the turn.
    bool isStoredForAthlete;
    int state;
    uint stopNumberAfter;
};

TEST_F(StopRaceTest, EachSkipModeStoresTheImpulseForTheAthleteOrAsSkipped)
{
    const SkipCase cases[] = {
        {"no skip", SIEnum::NO_AUTOSKIP, false, 2, true, SingleStartWorker::EVENT_NUMBER_EDIT, 2},
        {"automatic", SIEnum::SKIP_AUTO, false, 2, false, SingleStartWorker::IDLE, 2},
        {"skip all", SIEnum::SKIP_ALL, false, 2, false, SingleStartWorker::IDLE, 2},
        {"edit menu", SIEnum::NO_AUTOSKIP, true, 2, false, SingleStartWorker::IDLE, 2},
        {"semi-automatic with number", SIEnum::SKIP_SEMIAUTO, false, 2, true, SingleStartWorker::EVENT_NUMBER_EDIT,
         2},
        {"semi-automatic without number", SIEnum::SKIP_SEMIAUTO, false, 0, false, SingleStartWorker::IDLE, 0},
    };
    for (const SkipCase& c : cases) {
        UI::PrgSingleStart& prg = openWithStarts();
        DrivenStop& stop = worker(c.stopNumber);
        stop.setStopNumber(c.stopNumber);
        prg.setAutoSkip(c.mode);
        prg.setIsInEdit(c.inEdit);
        finishImpulse(At10 + 200 * Second);

        takeImpulse();

        const std::vector<StoredStop> stops = storedStops();
        ASSERT_EQ(stops.size(), 1U) << c.name;
        EXPECT_EQ(stops.front().run, 1) << c.name;
        EXPECT_EQ(stops.front().ticks, At10 + 200 * Second) << c.name;
        EXPECT_EQ(bool(stops.front().flag & SKIPPED_FLAG), !c.isStoredForAthlete) << c.name;
        if (c.isStoredForAthlete) {
            EXPECT_EQ(stops.front().bib, qint64(c.stopNumber)) << c.name;
        }
        EXPECT_EQ(stop.workerState(), c.state) << c.name;
        EXPECT_EQ(stop.stopNumber(), c.stopNumberAfter) << c.name;
        EXPECT_EQ(realTimeRanking(), c.isStoredForAthlete ? "2:1" : "") << c.name;
        m_worker.reset();
        close(m_race);
    }
}

// The light takes a start gate's input over (judged against the race's
// start while no sequence runs): the worker leaves it alone.
TEST_F(StopRaceTest, TheStartLightTakesTheImpulseOfItsLineFirst)
{
    openWithStarts();
    UI::lightOf(race())->setSetTimeFalseStart(100);
    DrivenStop& stop = worker(2);
    finishImpulse(At10 + 200 * Second)->setLogicalChannel(0xFFF7);

    stop.take(SingleStartWorker::NewEventCommand);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::REFRESH);
    stop.settle();

    EXPECT_TRUE(storedStops().empty());
    EXPECT_EQ(UI::lightOf(race())->checkedEvents(), 1);
    EXPECT_EQ(RawEventsListModel::bufferSize(StopBuffer), 0);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
    EXPECT_EQ(stop.stopNumber(), 2U);
}

TEST_F(StopRaceTest, AnImpulseLocksTheStopLineWhenEachEventBreaksTheLine)
{
    UI::PrgSingleStart& prg = openWithStarts();
    prg.setIsBreakLineAfterEvent(true);
    race().setLineStatusStop(K::QSTOP, true);
    // The line families' locks of the application.
    std::set<int> lockedFamilies;
    race().setLineLockSource([&](UI::RunningRace::LineFamily family) { return lockedFamilies.count(family) > 0; });
    race().setLineLockSwitch([&](UI::RunningRace::LineFamily family, bool locked) {
        if (locked)
            lockedFamilies.insert(family);
        else
            lockedFamilies.erase(family);
    });
    DrivenStop& stop = worker(2);
    ASSERT_FALSE(race().isLineLocked(K::QSTOP));
    // An impulse that was itself held by the lock does not lock again.
    finishImpulse(At10 + 200 * Second, 0, 16, QWAS_LOCKED);
    takeImpulse();
    EXPECT_FALSE(race().isLineLocked(K::QSTOP));

    stop.setStopNumber(3);
    finishImpulse(At10 + 230 * Second);
    takeImpulse();

    EXPECT_TRUE(race().isLineLocked(K::QSTOP));
    EXPECT_EQ(storedStops().size(), 2U);
    race().setLineLockSource(nullptr);
    race().setLineLockSwitch(nullptr);
}

// What the last review decided is forgotten when the worker is idle again.
TEST_F(StopRaceTest, AnIdleTurnForgetsWhatTheLastReviewLeft)
{
    openWithStarts();
    DrivenStop& stop = worker(2);
    stop.setPendingKey(K::QKEY_F3);
    stop.setIsSameNumberConfirmed(true);
    stop.setPreviousState(SingleStartWorker::EVENT_NUMBER_EDIT);

    stop.take(SingleStartWorker::NewEventCommand);

    EXPECT_FALSE(stop.isKeyPending());
    EXPECT_FALSE(stop.isSameNumberConfirmed());
    EXPECT_EQ(stop.previousState(), SingleStartWorker::IDLE);
}

TEST_F(StopRaceTest, AnEmptyStopBufferStoresNothing)
{
    openWithStarts();
    DrivenStop& stop = worker(2);

    stop.take(SingleStartWorker::NewEventCommand);

    EXPECT_TRUE(storedStops().empty());
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
}

// --- The radio impulse held back ---

class RadioDelayTest : public StopRaceTest
{
protected:
    DrivenStop& radioRace(bool isDelayEdition, qlonglong delay)
    {
        UI::PrgSingleStart& prg = openWithStarts();
        UI::RunningRace::ApplicationState state;
        state.versionType = [isDelayEdition] {
            return isDelayEdition ? Qiv3Enum::VARNOK_VERSION : Qiv3Enum::STANDARD_VERSION;
        };
        race().setApplicationState(state);
        prg.setDelayRadioBEvent(delay);
        race().setRunningTimeFlag(true);
        race().setRaceBoardFlag(true);
        return worker(1);
    }
};

TEST_F(RadioDelayTest, AYoungRadioImpulseOfTheSecondFamilyWaitsForALaterTurn)
{
    DrivenStop& stop = radioRace(true, 25000);
    finishImpulse(UI::DateTime::getDateTime() - Second / 5, 0, 272);

    stop.take(SingleStartWorker::NewEventCommand);

    EXPECT_TRUE(storedStops().empty());
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
    EXPECT_EQ(RawEventsListModel::bufferSize(StopBuffer), 1) << "back at the end of the buffer";
    EXPECT_TRUE(race().runningTimeFlag());

    // Once older than the delay it is taken as any impulse.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            stop.take(SingleStartWorker::NewEventCommand);
            return !storedStops().empty();
        },
        5000));
    EXPECT_EQ(storedStops().front().bib, 1);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::EVENT_NUMBER_EDIT);
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_FALSE(race().raceBoardFlag());
}

TEST_F(RadioDelayTest, OtherChannelsOtherEditionsAndNoDelayHoldNothingBack)
{
    struct Case
    {
        const char* name;
        bool isDelayEdition;
        qlonglong delay;
        qlonglong channel;
        bool clearsBoardFlags;
    };
    const Case cases[] = {
        {"a line channel", true, 25000, 16, false},
        {"no delay", true, 0, 272, true},
        {"another edition", false, 25000, 272, false},
    };
    for (const Case& c : cases) {
        DrivenStop& stop = radioRace(c.isDelayEdition, c.delay);
        finishImpulse(UI::DateTime::getDateTime() - Second / 5, 0, c.channel);

        stop.take(SingleStartWorker::NewEventCommand);

        ASSERT_EQ(storedStops().size(), 1U) << c.name;
        EXPECT_EQ(storedStops().front().bib, 1) << c.name;
        EXPECT_EQ(race().raceBoardFlag(), !c.clearsBoardFlags) << c.name;
        EXPECT_EQ(race().runningTimeFlag(), !c.clearsBoardFlags) << c.name;
        m_worker.reset();
        close(m_race);
    }
}

// --- The commands ---

TEST_F(StopRaceTest, ANumberCommandSelectsAnAthleteStillOnCourseOnly)
{
    openWithStarts();
    storeStop(1, 1, At10 + 180 * Second);
    DrivenStop& stop = worker(2);

    stop.take(SingleStartWorker::NumberCommand, setDataOf(3));
    EXPECT_EQ(stop.workerState(), SingleStartWorker::REFRESH);
    stop.settle();
    EXPECT_EQ(stop.stopNumber(), 3U);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);

    // Finished already: ignored.
    stop.take(SingleStartWorker::NumberCommand, setDataOf(1));
    stop.settle();
    EXPECT_EQ(stop.stopNumber(), 3U);

    // Nobody: the next of the finish list is expected.
    stop.take(SingleStartWorker::NumberCommand, setDataOf(0));
    EXPECT_EQ(stop.workerState(), SingleStartWorker::NEXT_NUMBER);
    stop.settle();
    EXPECT_EQ(stop.stopNumber(), 2U);

    // Without a bib the command is nothing.
    stop.take(SingleStartWorker::NumberCommand, QVariant());
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
    EXPECT_EQ(stop.stopNumber(), 2U);
}

// The running time follows the start of the athlete at the finish: the
// boards get it, and the refresh starts again.
TEST_F(StopRaceTest, ARefreshFollowsTheStartOfTheAthleteOnCourseWithTheRunningTime)
{
    openWithStarts();
    DrivenStop& stop = worker(1);
    activeCyclicEvents.insert(RunningTimeSlot);
    runningTimeModes.clear();
    race().setRaceBoardFlag(false);
    race().setRunningTimeFlag(false);
    stop.setStart(EventPtr(), boost::none);
    const size_t commandsBefore = boardCommands().size();

    stop.take(SingleStartWorker::NumberCommand, setDataOf(2));

    ASSERT_TRUE(stop.startEvent());
    EXPECT_EQ(stop.startEvent()->BibNumber(), 2);
    EXPECT_EQ(stop.startEvent()->Ticks(), boost::optional<qint64>(ticksAt(10, 1)));
    const std::vector<std::string> commands = boardCommands();
    ASSERT_GE(commands.size(), commandsBefore + 2);
    EXPECT_EQ(commands[commands.size() - 1], "512/2/1");
    EXPECT_EQ(commands[commands.size() - 2].substr(0, 6), "513/-/");
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_TRUE(race().runningTimeFlag());
    EXPECT_EQ(runningTimeModes, std::vector<int>{int(program().effectiveDisplayMode())});

    // The same start again changes nothing.
    runningTimeModes.clear();
    stop.take(SingleStartWorker::RefreshCommand);
    EXPECT_TRUE(runningTimeModes.empty());
}

// The athlete the start worker has on the start is first in the finish
// list: the finish waits for the next one; the boards follow the starter.
TEST_F(StopRaceTest, TheStartersAthleteFirstInTheFinishListSendsTheFinishOn)
{
    UI::PrgSingleStart& prg = openWithStarts();
    storeStop(1, 1, At10 + 180 * Second);
    storeStop(2, 1, At10 + 200 * Second);
    prg.setStartThread(std::make_unique<UI::StartThread>(&prg, nullptr));
    prg.startThread()->setStartNumber(3);
    prg.startThread()->setStartRun(1);
    DrivenStop& stop = worker(3);
    stop.setStopNumber(3);
    stop.setLastFinishedNumber(2);

    stop.take(SingleStartWorker::RefreshCommand);

    EXPECT_EQ(stop.workerState(), SingleStartWorker::NEXT_NUMBER);
    EXPECT_EQ(stop.lastFinishedNumber(), 0U);

    // Another athlete at the finish, the board holding the starter's
    // athlete: the board shows the starter's running time.
    stop.settle();
    prg.startThread()->setStartNumber(4);
    UI::boardsOf(race())->setBoardAthlete(4U, 1);
    stop.take(SingleStartWorker::RefreshCommand);
    EXPECT_EQ(boardCommands().back(), "512/4/1");
}

TEST_F(StopRaceTest, ARefreshOfAFinishedAthleteMovesToTheNextOne)
{
    openWithStarts();
    DrivenStop& stop = worker(1);
    storeStop(1, 1, At10 + 180 * Second);

    stop.take(SingleStartWorker::RefreshCommand);
    stop.settle();

    EXPECT_EQ(stop.stopNumber(), 2U);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
    const QVector<UI::RunningDisplayboard::BoardAthlete> refreshed = UI::boardsOf(race())->refreshedAthletes();
    ASSERT_FALSE(refreshed.isEmpty());
    EXPECT_EQ(refreshed.first().bibNumber, boost::optional<uint>(1));
}

TEST_F(StopRaceTest, ANewRaceRunMovesTheFinishToThatRun)
{
    openWithStarts();
    storeStart(2, 2, ticksAt(11, 0));
    DrivenStop& stop = worker(3);
    race().setCurrentRun(2);

    stop.take(SingleStartWorker::SettingsCommand);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::NEXT_NUMBER);
    stop.settle();

    EXPECT_EQ(stop.stopRun(), 2U);
    EXPECT_EQ(stop.stopNumber(), 2U);
}

TEST_F(StopRaceTest, AFinishChangedElsewhereMovesOnOrRefreshes)
{
    openWithStarts();
    DrivenStop& stop = worker(2);

    // Another athlete's finish: a refresh is posted, the worker stays idle.
    stop.take(SingleStartWorker::EventChangedCommand, setDataOf(3, 1U));
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
    EXPECT_TRUE(takePosted(StopMailbox, SingleStartWorker::RefreshCommand));

    // The athlete at the finish now has a finish: it is shown and the next
    // one follows him in the list.
    storeStop(2, 1, At10 + 200 * Second);
    stop.take(SingleStartWorker::EventChangedCommand, setDataOf(2, 1U));
    EXPECT_EQ(stop.workerState(), SingleStartWorker::NEXT_NUMBER);
    stop.settle();
    EXPECT_EQ(stop.stopNumber(), 3U);

    // Without data: the next athlete is chosen.
    stop.take(SingleStartWorker::EventChangedCommand);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::NEXT_NUMBER);
}

// The ranking page may show another run: the athlete declared not arrived
// elsewhere leaves the real-time ranking, the page's model is not asked.
TEST_F(StopRaceTest, ANotArrivedFinishElsewhereIsPurgedFromTheRealTimeRanking)
{
    openWithStarts();
    storeStop(1, 1, At10 + 180 * Second);
    storeStop(3, 1, At10 + 330 * Second);
    ASSERT_EQ(realTimeRanking(), "1:1 | 3:2");
    race().rankingModel()->setRankRun(2);
    DrivenStop& stop = worker(3);
    stop.setStopNumber(3);
    const int pageRequests = race().rankingModel()->purges().size();
    EventPtr earlier = events().findPrevious(QVariant(), 3, 1, K::QSTOP, EventPtr(), 0, 0);
    ASSERT_TRUE(earlier && events().annulEvent(earlier, false));
    storeStop(3, 1, At10 + 300 * Second, Stop | NA_FLAG);
    const int realTimeRequests = race().realTimeRankingModel()->purges().size();
    const int removalsBefore = UI::boardsOf(race())->removedEventCommands().size();

    stop.take(SingleStartWorker::EventChangedCommand, setDataOf(3, 1U));

    // The athlete's queued board commands are dropped, whatever channel.
    const auto drops = UI::boardsOf(race())->removedCommands();
    ASSERT_FALSE(drops.isEmpty());
    EXPECT_EQ(drops.last().bibNumber, boost::optional<uint>(3));
    EXPECT_EQ(drops.last().run, boost::optional<uint>(1));
    EXPECT_EQ(drops.last().logicalChannel, boost::optional<uint>(K::QNO_LOGICAL_CHANNEL));
    EXPECT_EQ(UI::boardsOf(race())->removedEventCommands().size(), removalsBefore);

    const auto purged = race().realTimeRankingModel()->purges();
    ASSERT_EQ(purged.size(), realTimeRequests + 1);
    EXPECT_EQ(purged.last().bibNumber, 3);
    EXPECT_EQ(purged.last().run, 1U);
    EXPECT_EQ(purged.last().logicalChannel, uint(K::QSTOP));
    race().realTimeRankingModel()->refresh();
    EXPECT_EQ(describeRanking(*race().realTimeRankingModel()), "1:1");
    EXPECT_EQ(race().rankingModel()->purges().size(), pageRequests);
    EXPECT_EQ(boardCommands().back(), "66/0/0");
    EXPECT_EQ(stop.stopNumber(), 0U);
    EXPECT_EQ(stop.workerState(), SingleStartWorker::NEXT_NUMBER);
}

// The ranking page shows another run while a finish is stored: the finish
// reaches the real-time ranking at once, the page's model is left alone.
TEST_F(StopRaceTest, AStoredFinishReachesTheRealTimeRankingWhateverThePageShows)
{
    openWithStarts();
    storeStop(1, 1, At10 + 180 * Second);
    ASSERT_EQ(realTimeRanking(), "1:1");
    race().rankingModel()->setRankRun(2);
    const int pageDisplays = race().rankingModel()->displays().size();
    DrivenStop& stop = worker(2);
    ASSERT_EQ(stop.stopNumber(), 2U);
    finishImpulse(At10 + 270 * Second);
    takeImpulse();
    keypad->answers.push_back({2, K::QKEY_ENTER});

    stop.step();
    stop.settle();

    EXPECT_EQ(storedStops().back(), (StoredStop{2, 1, Stop, At10 + 270 * Second}));
    race().realTimeRankingModel()->refresh();
    EXPECT_EQ(describeRanking(*race().realTimeRankingModel()), "1:1 | 2:2");
    EXPECT_EQ(race().rankingModel()->displays().size(), pageDisplays);
    EXPECT_EQ(stop.stopNumber(), 3U) << "the next athlete on course";
}

// --- The athlete expected next ---

TEST_F(StopRaceTest, TheNextAthleteFollowsTheLastFinishedOneInTheFinishList)
{
    struct Case
    {
        const char* name;
        bool autoSearch;
        uint lastFinished;
        uint stopNumberAfter;
    };
    const Case cases[] = {
        {"after the last finished", true, 2, 3},
        {"from the first without a last finished", true, 0, 1},
        {"no search: the athlete stays", false, 2, 2},
    };
    for (const Case& c : cases) {
        UI::PrgSingleStart& prg = openWithStarts();
        prg.setIsStopAutoSearch(c.autoSearch);
        DrivenStop& stop = worker(2);
        stop.setStopNumber(2);
        stop.setLastFinishedNumber(c.lastFinished);
        const std::string listed = finishList().toStdString();

        stop.goToState(SingleStartWorker::NEXT_NUMBER);
        EXPECT_EQ(stop.settle(), (std::vector<int>{SingleStartWorker::NEXT_NUMBER, SingleStartWorker::REFRESH}))
            << c.name;

        EXPECT_EQ(stop.stopNumber(), c.stopNumberAfter) << c.name << ", finish list " << listed;
        EXPECT_EQ(stop.lastFinishedNumber(), c.autoSearch ? 0U : c.lastFinished) << c.name;
        m_worker.reset();
        close(m_race);
    }
}

// The finish list is computed after the start worker has told this worker
// of a start: with nobody expected at the finish, the worker looks again
// once the list holds the athlete, so that his finish gets his number.
TEST_F(StopRaceTest, AStartReachingTheFinishListWhileNobodyIsExpectedBringsTheAthleteToTheFinish)
{
    struct Case
    {
        const char* name;
        bool autoSearch;
        uint atFinish;
        uint stopNumberAfter;
    };
    const Case cases[] = {
        {"nobody at the finish", true, 0, 1},
        {"an athlete already at the finish", true, 2, 2},
        {"no automatic search", false, 0, 0},
    };
    for (const Case& c : cases) {
        UI::PrgSingleStart& prg = open();
        prg.setIsStopAutoSearch(c.autoSearch);
        DrivenStop& stop = worker();
        stop.setStopNumber(c.atFinish);
        const int before = pending(2);

        storeStart(1, 1, ticksAt(10, 0, 5));

        const bool asked = pending(2) > before;
        EXPECT_EQ(asked, c.stopNumberAfter != c.atFinish) << c.name;
        if (asked) {
            stop.take(SingleStartWorker::RefreshCommand);
            stop.settle();
        }
        EXPECT_EQ(stop.stopNumber(), c.stopNumberAfter) << c.name;
        m_worker.reset();
        close(m_race);
    }
}

TEST_F(StopRaceTest, NobodyLeftOnCourseClearsTheBoardsAthlete)
{
    open();
    DrivenStop& stop = worker(0);

    stop.take(SingleStartWorker::SettingsCommand);
    stop.settle();

    EXPECT_EQ(stop.stopNumber(), 0U);
    ASSERT_FALSE(boardCommands().empty());
    EXPECT_EQ(boardCommands().back(), "64/0/1");
}

// --- Not arrived ---

TEST_F(StopRaceTest, NotArrivedIsDeclaredOnlyForAnAthleteStillOnCourseOutsideAnEntry)
{
    struct Case
    {
        const char* name;
        uint stopNumber;
        bool finishedBefore;
        SIEnum::EditStatus status;
        bool declared;
    };
    const Case cases[] = {
        {"on course", 2, false, SIEnum::STOP_EDIT_DISABLED, true},
        {"on course, editing enabled", 2, false, SIEnum::STOP_EDIT_ENABLED, true},
        {"already finished", 2, true, SIEnum::STOP_EDIT_DISABLED, false},
        {"nobody at the finish", 0, false, SIEnum::STOP_EDIT_DISABLED, false},
        {"an entry is active", 2, false, SIEnum::STOP_EDIT_ACTIVE, false},
    };
    for (const Case& c : cases) {
        openWithStarts();
        storeStop(1, 1, At10 + 180 * Second);
        if (c.finishedBefore)
            storeStop(2, 1, At10 + 200 * Second);
        DrivenStop& stop = worker(c.stopNumber);
        stop.setStopNumber(c.stopNumber);
        stop.setEditStatus(c.status);
        const size_t before = storedStops().size();
        const int sentBefore = serialKinds().size();
        const qint64 earliest = UI::DateTime::getDateTime();

        stop.declareDNF();

        const std::vector<StoredStop> stops = storedStops();
        ASSERT_EQ(stops.size(), before + (c.declared ? 1 : 0)) << c.name;
        EXPECT_EQ(takePosted(StopMailbox, SingleStartWorker::EventChangedCommand), c.declared) << c.name;
        if (c.declared) {
            EXPECT_EQ(stops.back().bib, 2) << c.name;
            EXPECT_EQ(stops.back().run, 1) << c.name;
            EXPECT_EQ(stops.back().flag, NA_FLAG | Stop) << c.name;
            EXPECT_GE(stops.back().ticks, earliest) << c.name;
            EXPECT_LE(stops.back().ticks, UI::DateTime::getDateTime()) << c.name;
            EXPECT_EQ(serialKinds().mid(sentBefore), QStringLiteral("A")) << c.name;
            EXPECT_EQ(boardCommands().back(), "66/0/0") << c.name;
            EXPECT_EQ(stop.stopNumber(), 0U) << c.name;
            const auto refreshed = UI::boardsOf(race())->refreshedAthletes();
            ASSERT_FALSE(refreshed.isEmpty()) << c.name;
            EXPECT_EQ(refreshed.last().bibNumber, boost::optional<uint>(0)) << c.name;
            EXPECT_EQ(refreshed.last().run, 1U) << c.name;
            EXPECT_EQ(netTime(2, 1), boost::none) << c.name;
            EXPECT_EQ(realTimeRanking(), "1:1") << c.name;

            // The command posted moves the finish on to the next athlete.
            stop.take(SingleStartWorker::EventChangedCommand);
            stop.settle();
            EXPECT_EQ(stop.stopNumber(), 3U) << c.name;
        } else {
            EXPECT_EQ(serialKinds().size(), sentBefore) << c.name;
        }
        m_worker.reset();
        close(m_race);
    }
}

// --- Skip and the finish fields ---

TEST_F(StopRaceTest, SkipEndsAnOpenEntryWithTheSkipKeyOrSkipsTheWaitingFinish)
{
    openWithStarts();
    DrivenStop& stop = worker(2);

    keypad->isOpen = true;
    stop.skipEvent();
    EXPECT_EQ(keypad->endedWith, std::vector<int>{K::QKEY_F});

    keypad->isOpen = false;
    stop.setWorkerState(SingleStartWorker::WAIT_WINDOW);
    stop.skipEvent();
    EXPECT_EQ(stop.workerState(), SingleStartWorker::SKIP_REQUESTED);

    stop.setWorkerState(SingleStartWorker::IDLE);
    stop.skipEvent();
    EXPECT_EQ(stop.workerState(), SingleStartWorker::IDLE);
}

TEST_F(StopRaceTest, TouchingTheFinishNumberOpensTheEntry)
{
    struct Case
    {
        const char* name;
        SIEnum::EditStatus status;
        int state;
        bool fastEdit;
        // The status asked of the program, the one set, and whether the
        // entry is asked for.
        boost::optional<SIEnum::EditStatus> asked;
        SIEnum::EditStatus statusAfter;
        bool entryPosted;
    };
    const Case cases[] = {
        {"enabled", SIEnum::STOP_EDIT_ENABLED, SingleStartWorker::IDLE, false, boost::none, SIEnum::STOP_EDIT_ACTIVE,
         true},
        {"disabled", SIEnum::STOP_EDIT_DISABLED, SingleStartWorker::IDLE, false, SIEnum::STOP_EDIT_ACTIVE,
         SIEnum::STOP_EDIT_DISABLED, true},
        {"waiting window", SIEnum::STOP_EDIT_DISABLED, SingleStartWorker::WAIT_WINDOW, false,
         SIEnum::STOP_EDIT_ENABLED, SIEnum::STOP_EDIT_DISABLED, false},
        {"fast edit", SIEnum::STOP_EDIT_ENABLED, SingleStartWorker::IDLE, true, boost::none,
         SIEnum::STOP_EDIT_ENABLED, false},
    };
    for (const Case& c : cases) {
        UI::PrgSingleStart& prg = openWithStarts();
        DrivenStop& stop = worker(2);
        prg.setIsFastEditActive(c.fastEdit);
        stop.setEditStatus(c.status);
        stop.setWorkerState(c.state);
        QSignalSpy asked(&stop, &SingleStartWorker::editStatusChanged);

        stop.onStopNumberCheckFocus();

        ASSERT_EQ(asked.size(), c.asked ? 1 : 0) << c.name;
        if (c.asked) {
            EXPECT_EQ(asked.first().at(0).value<SIEnum::EditStatus>(), *c.asked) << c.name;
        }
        EXPECT_EQ(stop.editStatus(), c.statusAfter) << c.name;
        EXPECT_EQ(takePosted(StopMailbox, SingleStartWorker::NumberEntryCommand), c.entryPosted) << c.name;
        m_worker.reset();
        close(m_race);
    }
}

TEST_F(StopRaceTest, TouchingTheRunOrTimeEndsTheNumberEntryWithItsKey)
{
    openWithStarts();
    DrivenStop& stop = worker(2);
    stop.setUiStatus(SIEnum::STATUS_STOP_NUMBER_EDIT);

    // Outside an entry state nothing happens.
    stop.onStopRunCheckFocus();
    stop.onStopTimeCheckFocus();
    EXPECT_TRUE(keypad->endedWith.empty());

    stop.setWorkerState(SingleStartWorker::EVENT_NUMBER_EDIT);
    stop.onStopRunCheckFocus();
    stop.onStopTimeCheckFocus();
    EXPECT_EQ(keypad->endedWith, (std::vector<int>{K::QKEY_F5, K::QKEY_F4}));

    // In the number entry the time is not edited, nor the run with Alt.
    keypad->endedWith.clear();
    stop.setWorkerState(SingleStartWorker::NUMBER_ENTRY);
    stop.onStopTimeCheckFocus();
    keypad->isAltHeld = true;
    stop.onStopRunCheckFocus();
    EXPECT_TRUE(keypad->endedWith.empty());
    keypad->isAltHeld = false;
    stop.onStopRunCheckFocus();
    EXPECT_EQ(keypad->endedWith, std::vector<int>{K::QKEY_F5});
}

} // namespace
} // namespace Kx::Qiv3::Test
