// The finish area of the stop worker on a real race file: a stored finish
// shown with its time, rank and result pages on the first board (each
// page sequence once), the time texts and status texts of the time field,
// the athlete (or group) the arrow keys and the list select, and what the
// first board gets for an athlete without a start.
#include "stopworkerfixture.h"

#include "racedata/groupslistmodelex.h"

#include "madeoutputs.h"
#include "prgs/singlestart/startthread.h"

#include <QSignalSpy>
#include <QTimer>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::RunningDisplayboard;
using UI::StopThread;

constexpr uint StopPause = 100;
constexpr uint LapPause = 60;

// The name of a table's case in the test's name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& caseInfo)
{
    return caseInfo.param.name;
}

class StopDisplayTest : public StopWorkerTest
{
protected:
    void SetUp() override
    {
        StopWorkerTest::SetUp();
        s_asked.clear();
        s_isSure = false;
        UI::EventsListModelEx::setOperatorBoxes(&s_boxes);
    }

    void TearDown() override
    {
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        StopWorkerTest::TearDown();
    }

    // The operator's answer to every question, and the questions asked.
    static inline QStringList s_asked;
    static inline bool s_isSure = false;

    // The first board with its result hold times.
    RunningDisplayboard& board() const
    {
        RunningDisplayboard& shown = *UI::boardsOf(*m_race);
        shown.setStopHold(StopPause);
        shown.setLapHold(LapPause);
        return shown;
    }

    // The commands queued from index on, as
    // "code/bib/run/channel/mode/stop pause/lap pause" ("-" for none).
    std::vector<std::string> commandsFrom(int index) const
    {
        const auto optional = [](const boost::optional<uint>& value) {
            return value ? QString::number(*value) : QStringLiteral("-");
        };
        std::vector<std::string> commands;
        const QVector<RunningDisplayboard::BoardCommand> sent = UI::boardsOf(*m_race)->sentCommands();
        for (int i = index; i < sent.size(); ++i) {
            const RunningDisplayboard::BoardCommand& c = sent.at(i);
            commands.push_back(QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                                   .arg(c.code)
                                   .arg(optional(c.bibNumber))
                                   .arg(c.run)
                                   .arg(c.logicalChannel)
                                   .arg(c.displayMode)
                                   .arg(optional(c.stopPause), optional(c.lapPause))
                                   .toStdString());
        }
        return commands;
    }
    int sentCount() const { return UI::boardsOf(*m_race)->sentCommands().size(); }

    // The board's own threads take the lock for a moment on every tick: a
    // lock the finish kept would not come free at all.
    bool isFirstBoardUnlocked() const
    {
        QMutex* lock = UI::boardsOf(*m_race)->boardSetMutex(0);
        if (!lock->tryLock(5000))
            return false;
        lock->unlock();
        return true;
    }

    // Athlete 7's finish of the run, 90 s after his start; the runs before
    // it finished in 60 s each.
    EventPtr finishOfSeven(uint run)
    {
        for (uint earlier = 1; earlier < run; ++earlier) {
            storeStart(7, earlier, ticksAt(9, int(earlier)));
            storeStop(7, earlier, ticksAt(9, int(earlier) + 1));
        }
        storeStart(7, run, ticksAt(11, 0));
        return storeStop(7, run, ticksAt(11, 1, 30));
    }

    static QString lastText(const QSignalSpy& spy, int argument = 0)
    {
        return spy.isEmpty() ? QStringLiteral("<none>") : spy.last().at(argument).toString();
    }

private:
    static bool askSure(const QString& title)
    {
        s_asked << title;
        return s_isSure;
    }
    static int askQuestion(const QString& title, const QStringList&, int escKey, int)
    {
        s_asked << title;
        return escKey;
    }
    static inline const UI::EventsListModelEx::OperatorBoxes s_boxes{&askSure, &askQuestion};
};

// --- The result pages ---

// A table of cases on the fixture.
template <typename Case>
class StopTableTest : public StopDisplayTest, public ::testing::WithParamInterface<Case>
{
};

struct PagesCase
{
    const char* name;
    uint run;
    Qiv3Enum::DisplayMode mode;
    uint bestTimeOfRuns;
    bool showsLaps;
    // Another athlete still expected at the finish.
    bool isAnotherExpected;
    bool isReenabled;
    std::vector<std::string> pages;
};

std::ostream& operator<<(std::ostream& os, const PagesCase& c)
{
    return os << c.name;
}

using StopResultPagesTest = StopTableTest<PagesCase>;

// The running time comes off first; the pages carry the board's hold times
// (halved for run and total, a third each around a lap page).
TEST_P(StopResultPagesTest, AFinishQueuesItsResultPagesOnTheFirstBoardUnderItsLock)
{
    const PagesCase& c = GetParam();
    open(c.run);
    race().setDisplayMode(c.mode);
    race().setBestTimeOfRuns(c.bestTimeOfRuns);
    storeAthletes({7, 9});
    EventPtr finish = finishOfSeven(c.run);
    if (c.isAnotherExpected)
        storeStart(9, c.run, ticksAt(11, 1));
    RunningDisplayboard& shown = board();
    shown.setShowLap(c.showsLaps);
    if (c.isReenabled) {
        shown.clear(true);
        shown.reenable(false, false);
    }
    DrivenStop& stop = worker(0, c.run);
    const int before = sentCount();

    UI::EventTimes result;
    ASSERT_TRUE(stop.showStopEvent(finish, result));

    std::vector<std::string> expected{"513/7/" + std::to_string(c.run) + "/65531/8/-/-"};
    for (const std::string& page : c.pages)
        expected.push_back("128/7/" + std::to_string(c.run) + "/65535/" + page);
    EXPECT_EQ(commandsFrom(before), expected);
    EXPECT_TRUE(isFirstBoardUnlocked());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StopResultPagesTest,
    ::testing::Values(
        PagesCase{"TotalOfRunTwoWithBestOfRunsRunFirst", 2, Qiv3Enum::SHOW_TOTAL, 2, false, true, false,
                  {"0/50/30", "1/50/30"}},
        PagesCase{"TotalOfRunTwoTotalFirst", 2, Qiv3Enum::SHOW_TOTAL, 0, false, true, false, {"1/50/30", "0/50/30"}},
        PagesCase{"LastFinishKeepsTheTotalWithoutHoldTimes", 2, Qiv3Enum::SHOW_TOTAL, 0, false, false, false,
                  {"1/50/30", "0/50/30", "1/0/0"}},
        PagesCase{"LastFinishOnReenabledBoardsHoldsTheTotal", 2, Qiv3Enum::SHOW_TOTAL, 0, false, false, true,
                  {"1/50/30", "0/50/30", "1/50/30"}},
        PagesCase{"TotalOfRunOneIsOnePage", 1, Qiv3Enum::SHOW_TOTAL, 0, false, true, false, {"1/100/60"}},
        PagesCase{"LapsShownBetweenTwoResultPages", 1, Qiv3Enum::SHOW_MANCHE, 0, true, true, false,
                  {"0/33/20", "2/33/20", "0/33/20"}},
        PagesCase{"LapModeShowsOnePage", 1, Qiv3Enum::SHOW_LAP, 0, true, true, false, {"2/100/60"}},
        PagesCase{"PlainResultIsOnePage", 1, Qiv3Enum::SHOW_MANCHE, 0, false, true, false, {"0/100/60"}}),
    caseName<PagesCase>);

// With the best time of runs there is no total to show: the run's own time,
// marked as such.
TEST_F(StopDisplayTest, TotalModeWithBestOfRunsShowsTheRunTimeWithTheNoTotalMark)
{
    open(2);
    race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    race().setBestTimeOfRuns(2);
    storeAthletes({7});
    EventPtr finish = finishOfSeven(2);
    DrivenStop& stop = worker(0, 2);
    QSignalSpy times(&stop, &StopThread::stopTimeChanged);
    QSignalSpy noTotal(&stop, &StopThread::noTotalVisibleChanged);

    UI::EventTimes result;
    ASSERT_TRUE(stop.showStopEvent(finish, result));

    ASSERT_TRUE(result.netTime);
    EXPECT_EQ(*result.netTime, 90 * TicksPerSecond);
    EXPECT_EQ(lastText(times), UI::DateTime::displayTime(qint64(90 * TicksPerSecond), 2 | 0x2060u, false));
    ASSERT_FALSE(noTotal.isEmpty());
    EXPECT_TRUE(noTotal.last().at(0).toBool());
}

// A repeated review of the same finish sends nothing again; the first
// showing after an impulse does.
TEST_F(StopDisplayTest, TheSameFinishShownTwiceQueuesNothingTheSecondTime)
{
    open();
    storeAthletes({7});
    EventPtr finish = finishOfSeven(1);
    DrivenStop& stop = worker();
    UI::EventTimes result;
    ASSERT_TRUE(stop.showStopEvent(finish, result));
    const int afterFirst = sentCount();
    ASSERT_GT(afterFirst, 0);

    ASSERT_TRUE(stop.showStopEvent(finish, result));
    EXPECT_EQ(sentCount(), afterFirst);

    stop.setPreviousState(UI::SingleStartWorker::IDLE);
    stop.setWorkerState(UI::SingleStartWorker::EVENT_NUMBER_EDIT);
    ASSERT_TRUE(stop.showStopEvent(finish, result));
    EXPECT_EQ(commandsFrom(afterFirst).size(), 2U);
}

TEST_F(StopDisplayTest, NothingIsShownOfAMissingFinishOrOneWithoutChannel)
{
    open();
    DrivenStop& stop = worker();
    UI::EventTimes result;
    EventPtr none;
    EXPECT_FALSE(stop.showStopEvent(none, result));
    EventPtr startChannel = rawEvent(STOP_BIT_FLAG, Qiv3Enum::QSTART, ticksAt(10, 0));
    startChannel->setRun(1);
    EXPECT_FALSE(stop.showStopEvent(startChannel, result));
}

// The rank comes from the real-time ranking: the ranking page's model,
// switched to another run, has nothing to do with it.
TEST_F(StopDisplayTest, TheRankShownIsTheRealTimeRankingsWhateverTheRankingPageShows)
{
    open();
    storeAthletes({7, 9});
    storeStart(9, 1, ticksAt(10, 0));
    storeStop(9, 1, ticksAt(10, 1));
    realTimeRanking();
    race().rankingModel()->setRankRun(2);
    EventPtr finish = finishOfSeven(1);
    DrivenStop& stop = worker();
    QSignalSpy ranks(&stop, &StopThread::stopRankChanged);

    UI::EventTimes result;
    ASSERT_TRUE(stop.showStopEvent(finish, result));

    EXPECT_EQ(lastText(ranks), QStringLiteral("2"));
    EXPECT_EQ(realTimeRanking(), "9:1 | 7:2");
}

// --- A second finish of the bib in the run ---

struct DuplicateCase
{
    const char* name;
    uint logicalChannel;
    bool isSure;
    int questions;
    // Both events of the channel afterwards: bib and flag.
    std::vector<std::pair<qint64, qint64>> stored;
    // The first command queued: the board cleared, the result shown, or
    // none ("").
    const char* firstCommand;
};

std::ostream& operator<<(std::ostream& os, const DuplicateCase& c)
{
    return os << c.name;
}

class StopDuplicateTest : public StopTableTest<DuplicateCase>
{
protected:
    // Athlete 7 started; his first finish (or lap) stored on this device,
    // the second one to show.
    EventPtr secondOfSeven(uint logicalChannel)
    {
        const qint64 kind = logicalChannel == Qiv3Enum::QSTOP ? STOP_BIT_FLAG : LAP_BIT_FLAG;
        storeAthletes({7});
        storeStart(7, 1, ticksAt(11, 0));
        EXPECT_TRUE(events().store(boost::none, 7, 1, logicalChannel, 16, ticksAt(11, 1), kind | OWNER_FLAG));
        return events().store(boost::none, 7, 1, logicalChannel, 16, ticksAt(11, 2), kind);
    }
};

// The operator decides between two finishes stored here; outside the
// manual lap mode a second lap simply loses its number.
TEST_P(StopDuplicateTest, TheSecondFinishOrTheFirstIsKept)
{
    const DuplicateCase& c = GetParam();
    open();
    EventPtr second = secondOfSeven(c.logicalChannel);
    DrivenStop& stop = worker();
    const int before = sentCount();
    s_isSure = c.isSure;

    UI::EventTimes result;
    ASSERT_TRUE(stop.showStopEvent(second, result));

    EXPECT_EQ(s_asked.size(), c.questions);
    std::vector<std::pair<qint64, qint64>> stored;
    for (const StoredStop& row : storedEvents(qint64(c.logicalChannel)))
        stored.emplace_back(row.bib, row.flag);
    EXPECT_EQ(stored, c.stored);
    const std::vector<std::string> commands = commandsFrom(before);
    EXPECT_EQ(commands.empty() ? std::string() : commands.front(), c.firstCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Duplicates, StopDuplicateTest,
    ::testing::Values(DuplicateCase{"FirstKeptSecondLosesItsNumber", Qiv3Enum::QSTOP, false, 1,
                                    {{7, STOP_BIT_FLAG}, {0, STOP_BIT_FLAG}}, "64/0/1/65531/8/-/-"},
                      DuplicateCase{"FirstAnnulledSecondShown", Qiv3Enum::QSTOP, true, 1,
                                    {{7, STOP_BIT_FLAG | ANN_FLAG}, {7, STOP_BIT_FLAG}}, "513/7/1/65531/8/-/-"},
                      DuplicateCase{"SecondLapLosesItsNumberUnasked", Qiv3Enum::QLAP1, true, 0,
                                    {{7, LAP_BIT_FLAG}, {0, LAP_BIT_FLAG}}, ""}),
    caseName<DuplicateCase>);

// Skipped in the waiting window, the second finish has nothing to show and
// the first is not put in question.
TEST_F(StopDuplicateTest, ASecondFinishSkippedInTheWaitingWindowIsNotShown)
{
    open();
    EventPtr second = secondOfSeven(Qiv3Enum::QSTOP);
    DrivenStop& stop = worker();
    if (!program().startThread())
        program().setStartThread(std::make_unique<UI::StartThread>(&program(), nullptr));
    program().startThread()->setEditStatus(SIEnum::START_EDIT_ACTIVE);
    QTimer::singleShot(50, [&stop] { stop.skipEvent(); });
    stop.setWorkerState(UI::SingleStartWorker::EVENT_NUMBER_EDIT);
    const int before = sentCount();

    UI::EventTimes result;
    EXPECT_FALSE(stop.showStopEvent(second, result));

    EXPECT_TRUE(s_asked.isEmpty());
    EXPECT_EQ(stop.workerState(), UI::SingleStartWorker::REFRESH);
    ASSERT_FALSE(storedStops().empty());
    EXPECT_EQ(storedStops().front(), (StoredStop{7, 1, STOP_BIT_FLAG, ticksAt(11, 1)}));
    for (const std::string& command : commandsFrom(before))
        EXPECT_NE(command.rfind("128/", 0), 0U) << command;
}

// --- The time field ---

struct TimeCase
{
    const char* name;
    boost::optional<qint64> ticks;
    uint precision;
    const char* time;
    const char* date;
};

std::ostream& operator<<(std::ostream& os, const TimeCase& c)
{
    return os << c.name;
}

using StopTimeTextTest = StopTableTest<TimeCase>;

TEST_P(StopTimeTextTest, TheTimeAndTheDaysOfANetTime)
{
    const TimeCase& c = GetParam();
    open();
    race().setTimePrecision(c.precision);
    DrivenStop& stop = worker();
    QSignalSpy times(&stop, &StopThread::stopTimeChanged);

    stop.showTime(c.ticks);

    ASSERT_EQ(times.size(), 1);
    EXPECT_EQ(times.last().at(0).toString(), QString::fromLatin1(c.time));
    EXPECT_EQ(times.last().at(1).toString(), QString::fromLatin1(c.date));
}

constexpr qint64 Day = 4320000000LL;
constexpr qint64 Second = 50000;

INSTANTIATE_TEST_SUITE_P(
    Times, StopTimeTextTest,
    ::testing::Values(TimeCase{"NoTime", boost::none, 2, "", ""},
                      TimeCase{"UnderADay", 3723 * Second + 25000, 2, " 1:02:03.50   ", ""},
                      TimeCase{"OverADay", Day + 3723 * Second + 25000, 2, " 1:02:03.50   ", "1"},
                      TimeCase{"OverTwoDays", 2 * Day + 61 * Second, 2, "    1:01.00   ", "2"},
                      TimeCase{"SecondPrecision", 3723 * Second, 5, " 1:02:03\xff     ", ""},
                      TimeCase{"SecondPrecisionOverADay", Day + 61 * Second, 5, "    1:01\xff     ", "1"}),
    caseName<TimeCase>);

struct StatusCase
{
    const char* name;
    qint64 flags;
    bool forceTime;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const StatusCase& c)
{
    return os << c.name;
}

using StopStatusTextTest = StopTableTest<StatusCase>;

// A finish marked not arrived, not started or disqualified shows the mark;
// any other, or any with the time forced, its time of day.
TEST_P(StopStatusTextTest, TheTimeFieldOfTheCurrentFinish)
{
    const StatusCase& c = GetParam();
    open();
    race().setTimePrecision(2);
    DrivenStop& stop = worker();
    QSignalSpy times(&stop, &StopThread::stopTimeChanged);
    EventPtr finish = rawEvent(STOP_BIT_FLAG | c.flags, Qiv3Enum::QSTOP, ticksAt(10, 15, 42.5));

    stop.setCurrentEvent(finish, c.forceTime);

    ASSERT_EQ(times.size(), 1);
    EXPECT_EQ(times.last().at(0).toString(), QString::fromLatin1(c.text));
    EXPECT_EQ(times.last().at(1).toString(), QString());
    EXPECT_EQ(stop.currentEvent(), finish);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StopStatusTextTest,
    ::testing::Values(StatusCase{"NotArrived", NA_FLAG, false, "DNF"},
                      StatusCase{"NotStarted", NP_FLAG, false, "DNS"},
                      StatusCase{"Disqualified", SQ_FLAG, false, "DSQ"},
                      StatusCase{"NotArrivedBeforeNotStarted", NA_FLAG | NP_FLAG, false, "DNF"},
                      StatusCase{"Plain", 0, false, "10:15:42.50_00"},
                      StatusCase{"NotArrivedWithTheTimeForced", NA_FLAG, true, "10:15:42.50_00"}),
    caseName<StatusCase>);

TEST_F(StopDisplayTest, AFinishShownInAModeWithoutNetTimeShowsItsTimeOfDay)
{
    open();
    race().setTimePrecision(2);
    race().setDisplayMode(Qiv3Enum::SHOW_GAP);
    storeAthletes({7});
    EventPtr finish = finishOfSeven(1);
    DrivenStop& stop = worker();
    QSignalSpy times(&stop, &StopThread::stopTimeChanged);

    UI::EventTimes result;
    ASSERT_TRUE(stop.showStopEvent(finish, result));

    EXPECT_EQ(lastText(times), QStringLiteral("11:01:30.00_00"));
    EXPECT_EQ(stop.currentEvent(), finish);
}

// --- The athlete selected ---

TEST_F(StopDisplayTest, AListEntryOfAnotherChannelOrOfAFinishedAthleteChangesNothing)
{
    open();
    storeAthletes({4, 7, 8});
    storeStart(4, 1, ticksAt(10, 0));
    storeStop(4, 1, ticksAt(10, 1));
    storeStart(8, 1, ticksAt(10, 2));
    DrivenStop& stop = worker(7, 1);
    while (takePosted(StopMailbox, UI::SingleStartWorker::RefreshCommand)) {
    }

    stop.onNextItemSelected(8, 1, Qiv3Enum::QSTART);
    stop.onNextItemSelected(4, 1, Qiv3Enum::QSTOP);
    EXPECT_EQ(stop.stopNumber(), 7U);
    EXPECT_FALSE(takePosted(StopMailbox, UI::SingleStartWorker::RefreshCommand));

    QSignalSpy numbers(&stop, &StopThread::stopNumberChanged);
    stop.onNextItemSelected(8, 1, Qiv3Enum::QSTOP);
    EXPECT_EQ(stop.stopNumber(), 8U);
    EXPECT_EQ(lastText(numbers), QStringLiteral("8"));
    EXPECT_TRUE(takePosted(StopMailbox, UI::SingleStartWorker::RefreshCommand));
}

struct WithoutStartCase
{
    const char* name;
    boost::optional<uint> heldBib;
    std::vector<std::string> commands;
};

std::ostream& operator<<(std::ostream& os, const WithoutStartCase& c)
{
    return os << c.name;
}

using StopWithoutStartTest = StopTableTest<WithoutStartCase>;

// An athlete without a start is announced on the first board only while it
// holds no one, or the athlete who was at the finish.
TEST_P(StopWithoutStartTest, AnAthleteWithoutStartIsAnnouncedUnlessTheBoardHoldsSomeoneElse)
{
    const WithoutStartCase& c = GetParam();
    open();
    race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    storeAthletes({3, 5, 8});
    DrivenStop& stop = worker(5, 1);
    board().setBoardAthlete(c.heldBib, 1);
    const int before = sentCount();

    stop.selectAthlete(8, 1, true, true);

    EXPECT_EQ(commandsFrom(before), c.commands);
    EXPECT_EQ(stop.stopNumber(), 8U);
    EXPECT_EQ(serial.sentBibNumbers().back(), 8U);
}

INSTANTIATE_TEST_SUITE_P(WithoutStart, StopWithoutStartTest,
                         ::testing::Values(WithoutStartCase{"HoldingTheAthleteAtTheFinish", 5U, {"37/8/1/65531/0/-/-"}},
                                           WithoutStartCase{"HoldingNoOne", boost::none, {"37/8/1/65531/0/-/-"}},
                                           WithoutStartCase{"HoldingAThirdAthlete", 3U, {}}),
                         caseName<WithoutStartCase>);

// The arrow keys move along the finish list from the athlete at the finish.
TEST_F(StopDisplayTest, TheArrowKeysMoveAlongTheFinishList)
{
    open();
    storeAthletes({4, 6, 8});
    storeStart(4, 1, ticksAt(10, 0));
    storeStart(6, 1, ticksAt(10, 1));
    storeStart(8, 1, ticksAt(10, 2));
    ASSERT_EQ(finishList(), QStringLiteral("4,6,8"));
    DrivenStop& stop = worker();
    stop.selectAthlete(4, 1, false, false);

    stop.onArrDown();
    EXPECT_EQ(stop.stopNumber(), 6U);
    stop.onArrDown();
    EXPECT_EQ(stop.stopNumber(), 8U);
    stop.onArrUp();
    EXPECT_EQ(stop.stopNumber(), 6U);
    EXPECT_TRUE(stop.startEvent());
}

// Groups 1 to 4 of one athlete each (bib = 10 × group + 1).
class StopGroupArrowsTest : public StopDisplayTest
{
protected:
    DrivenStop& groupRace(std::initializer_list<uint> started, std::initializer_list<uint> finished)
    {
        open();
        race().setIsGroupMode(true);
        storeAthletes({11, 21, 31, 41});
        for (uint group = 1; group <= 4; ++group)
            race().groupsModel()->addToGroup(1, group - 1, 10 * group + 1);
        for (const uint group : started)
            storeStart(group, 1, ticksAt(10, int(group)));
        for (const uint group : finished)
            storeStop(10 * group + 1, 1, ticksAt(10, int(group) + 10));
        return worker();
    }
};

TEST_F(StopGroupArrowsTest, FinishedGroupsArePassedOverUpToOneNotStartedOrRunning)
{
    DrivenStop& stop = groupRace({1, 2, 3}, {2});
    stop.selectGroup(1, 1, false);

    stop.onArrDown();
    EXPECT_EQ(stop.stopGroupNumber(), 3U) << "2 has finished, 3 runs";
    stop.onArrDown();
    EXPECT_EQ(stop.stopGroupNumber(), 4U) << "4 has not started";
    stop.onArrUp();
    EXPECT_EQ(stop.stopGroupNumber(), 3U);
    EXPECT_EQ(stop.stopNumber(), 0U);
}

TEST_F(StopGroupArrowsTest, TheGroupStaysWhenOnlyFinishedGroupsFollow)
{
    DrivenStop& stop = groupRace({1, 2, 3, 4}, {2, 3, 4});
    stop.selectGroup(1, 1, false);

    stop.onArrDown();

    EXPECT_EQ(stop.stopGroupNumber(), 1U);
}

// A started group runs on the first board in group mode.
TEST_F(StopGroupArrowsTest, AStartedGroupRunsOnTheFirstBoard)
{
    DrivenStop& stop = groupRace({1, 2}, {});
    const int before = sentCount();
    QSignalSpy label(&stop, &StopThread::stopGroupLabelVisibleChanged);

    stop.selectGroup(2, 1, true);

    EXPECT_EQ(commandsFrom(before), (std::vector<std::string>{"513/-/0/65531/4/-/-", "512/2/1/65531/4/-/-"}));
    EXPECT_TRUE(race().raceBoardFlag());
    ASSERT_FALSE(label.isEmpty());
    EXPECT_TRUE(label.last().at(0).toBool());
    EXPECT_TRUE(stop.startEvent());
}

} // namespace
} // namespace Kx::Qiv3::Test
