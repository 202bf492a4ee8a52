#include "rankingfixture.h"

#include "core/clock.h"
#include "core/entities/ranking.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "ranking/timetobeatthread.h"

#include <QMutexLocker>
#include <QThread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Model = UI::RankingsListModelEx;
using RankingPtr = Model::RankingPtr;
using UI::RunningDisplayboard;
using UI::TimeToBeatThread;

constexpr uint Athlete = 99;
// Where the test holds the clock: a whole number of milliseconds in ticks.
constexpr qint64 Now = 36000LL * 50000;
constexpr int PageCount = 2;

// One row of the real-time ranking: bib, net seconds, optional group.
struct Shown
{
    qlonglong bib;
    double seconds;
    boost::optional<qint64> group = boost::none;
};

// A race with a real-time ranking whose rows the test sets, boards whose
// slot 16 shows the athlete on course (its page counts from a start the
// held clock has passed), two time-to-beat pages, and the worker, driven
// turn by turn.
class TimeToBeatTest : public RankingRaceTest
{
protected:
    void SetUp() override
    {
        RankingRaceTest::SetUp();
        race->setDisplayboard(std::make_unique<RunningDisplayboard>());
        race->setRealTimeRankingModel(std::make_unique<Model>(race.data(), race->idRace(), true, true));
        realTime().setRankingUpdated(true);
        boards().setTimeToBeatPageCount(PageCount);
        worker = std::make_unique<TimeToBeatThread>(race.data());
        UI::Clock::setFixedTicks(Now);
    }

    void TearDown() override
    {
        UI::Clock::reset();
        worker.reset();
        RankingRaceTest::TearDown();
    }

    Model& realTime() { return *race->realTimeRankingModel(); }
    RunningDisplayboard& boards() { return *UI::boardsOf(*race); }

    // The rows as a reload leaves them: an unchanged row keeps its object.
    void show(const std::vector<Shown>& rows)
    {
        Entities::EntityList<Entities::Ranking> list;
        for (const Shown& shown : rows) {
            auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(shown.bib);
            row->setRun(1);
            row->setLogicalChannel(StopChannel);
            row->setNetTime(qint64(shown.seconds * Second));
            row->setRankingNetTime(qint64(shown.seconds * Second));
            row->setRankingGroup(shown.group);
            list.append(row);
        }
        realTime().updateList(list);
    }

    // The boards' slot shows the bib (none: no athlete) at that running
    // time.
    void onCourse(double seconds, const boost::optional<uint>& bib = Athlete, uint run = 1)
    {
        QMutexLocker lock(&boards().boardMutex());
        UI::BoardPageState& page = boards().boardPageState(RunningDisplayboard::RunningAthleteSlot);
        page.bibNumber = bib.value_or(0);
        page.run = run;
        page.startTicks = Now - boards().tickDelayTicks() - qint64(seconds * Second);
    }

    // One turn at that running time; the state as "pos P last B next B
    // best B" with the rows' bibs ("-" for none), "none" without a state.
    std::string turnAt(double seconds)
    {
        onCourse(seconds);
        worker->runTurn();
        return state();
    }

    std::string state() const
    {
        const UI::RunningRace::TimeToBeat current = race->timeToBeat();
        if (!current.timeToBeatPosition)
            return (current.lastBeatenRow || current.nextToBeatRow || current.bestRow) ? "rows without position"
                                                                                       : "none";
        const auto bib = [](const RankingPtr& row) {
            return row ? std::to_string(row->BibNumber()) : std::string("-");
        };
        return "pos " + std::to_string(*current.timeToBeatPosition) + " last " + bib(current.lastBeatenRow) +
               " next " + bib(current.nextToBeatRow) + " best " + bib(current.bestRow);
    }

    // The redraws the pages were told to make, taken as the pages take them.
    int takeRedraws()
    {
        int taken = 0;
        while (race->takeTimeToBeatRedraw())
            ++taken;
        return taken;
    }

    std::unique_ptr<TimeToBeatThread> worker;
};

const std::vector<Shown> FiftySixtySeventy = {{1, 50}, {2, 60}, {3, 70}};

// The athlete's running time against a ranking of one group, scanned from
// the top.
TEST_F(TimeToBeatTest, RunningTimeFindsReachedNextAndBestRows)
{
    struct Case
    {
        double seconds;
        const char* state;
    };
    const Case cases[] = {
        {55, "pos 2 last 1 next 2 best 1"},
        {45, "pos 1 last - next 1 best 1"},
        // A time equal to a ranked one has reached it.
        {50, "pos 2 last 1 next 2 best 1"},
        {75, "pos 4 last 3 next - best 1"},
    };
    show(FiftySixtySeventy);
    for (const Case& c : cases) {
        race->requestTimeToBeatReset();
        worker->runTurn();
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(turnAt(c.seconds), c.state);
        EXPECT_EQ(takeRedraws(), PageCount);
    }
}

// Rows of another group advance the position but are never the reached,
// best or next row; a ranking without group counts only rows without one.
TEST_F(TimeToBeatTest, RowsOfAnotherGroupAreSkipped)
{
    struct Case
    {
        QVariant rankGroup;
        double seconds;
        const char* state;
    };
    const Case cases[] = {
        {1, 57, "pos 4 last 1 next 2 best 1"},
        {1, 52, "pos 2 last 1 next 2 best 1"},
        {1, 45, "pos 1 last - next 1 best 1"},
        {2, 57, "pos 4 last 4 next - best 4"},
        {QVariant(), 57, "pos 4 last 5 next - best 5"},
    };
    for (const Case& c : cases) {
        realTime().setRankGroup(c.rankGroup);
        show({{1, 50, 0}, {4, 55, 1}, {5, 56}, {2, 60, 0}});
        race->requestTimeToBeatReset();
        worker->runTurn();
        SCOPED_TRACE(c.rankGroup.toString().toStdString() + " at " + std::to_string(c.seconds));
        EXPECT_EQ(turnAt(c.seconds), c.state);
    }
}

// While the time grows the scan goes on from where it stopped; the pages
// are told to redraw only when the state changes.
TEST_F(TimeToBeatTest, GrowingTimeContinuesAndRedrawsOnChangeOnly)
{
    show(FiftySixtySeventy);
    EXPECT_EQ(turnAt(45), "pos 1 last - next 1 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
    EXPECT_EQ(turnAt(49), "pos 1 last - next 1 best 1");
    EXPECT_EQ(takeRedraws(), 0);
    EXPECT_EQ(turnAt(55), "pos 2 last 1 next 2 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
    EXPECT_EQ(turnAt(59), "pos 2 last 1 next 2 best 1");
    EXPECT_EQ(takeRedraws(), 0);
    EXPECT_EQ(turnAt(65), "pos 3 last 2 next 3 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
    // The time fell below the reached row: a new athlete, a fresh scan.
    EXPECT_EQ(turnAt(40), "pos 1 last - next 1 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
}

// Above every ranked time the state stays, even when the time falls,
// until the ranking grows.
TEST_F(TimeToBeatTest, AboveAllTimesStaysUntilTheRankingGrows)
{
    show(FiftySixtySeventy);
    EXPECT_EQ(turnAt(75), "pos 4 last 3 next - best 1");
    takeRedraws();
    EXPECT_EQ(turnAt(45), "pos 4 last 3 next - best 1");
    EXPECT_EQ(takeRedraws(), 0);
    show({{1, 50}, {2, 60}, {3, 70}, {4, 80}});
    EXPECT_EQ(turnAt(45), "pos 1 last - next 1 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
}

// A reload that leaves the rows alone keeps their objects: nothing to
// redraw. A changed row is a new object.
TEST_F(TimeToBeatTest, UnchangedReloadKeepsTheState)
{
    show(FiftySixtySeventy);
    EXPECT_EQ(turnAt(55), "pos 2 last 1 next 2 best 1");
    takeRedraws();
    show(FiftySixtySeventy);
    EXPECT_EQ(turnAt(56), "pos 2 last 1 next 2 best 1");
    EXPECT_EQ(takeRedraws(), 0);
    show({{1, 50}, {6, 58}, {2, 60}, {3, 70}});
    EXPECT_EQ(turnAt(59), "pos 3 last 6 next 2 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
}

// The athlete's own ranked row, reached by the scan or found at the stored
// position: nothing is left to beat.
TEST_F(TimeToBeatTest, OwnRowClearsTheState)
{
    show({{1, 50}, {Athlete, 60}, {3, 70}});
    EXPECT_EQ(turnAt(45), "pos 1 last - next 1 best 1");
    takeRedraws();
    EXPECT_EQ(turnAt(55), "none");
    EXPECT_EQ(takeRedraws(), PageCount);
    EXPECT_EQ(turnAt(65), "none");
    EXPECT_EQ(takeRedraws(), 0);
}

// The state is kept only for the athlete on course in the ranked run of a
// computed ranking; otherwise it is cleared once, with one redraw.
TEST_F(TimeToBeatTest, StateNeedsAnAthleteOfTheRankedRunAndAComputedRanking)
{
    struct Case
    {
        const char* name;
        int programType;
        boost::optional<uint> bib;
        uint run;
        bool computed;
        const char* state;
    };
    constexpr int SingleStart = UI::RunningRace::SingleStartProgram;
    constexpr int ShowJumping = UI::RunningRace::ShowJumpingProgram;
    const Case cases[] = {
        {"athlete of the run", SingleStart, Athlete, 1, true, "pos 2 last 1 next 2 best 1"},
        {"no athlete", SingleStart, boost::none, 1, true, "none"},
        {"bib 0", SingleStart, 0u, 1, true, "none"},
        {"another run", SingleStart, Athlete, 2, true, "none"},
        {"ranking being computed", SingleStart, Athlete, 1, false, "none"},
        {"second phase", ShowJumping, Athlete, 100, true, "pos 2 last 1 next 2 best 1"},
        {"second phase outside show jumping", SingleStart, Athlete, 100, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race->setProgramType(c.programType);
        realTime().setRankRun(1);
        show(FiftySixtySeventy);
        realTime().setRankingUpdated(true);
        EXPECT_EQ(turnAt(55), "pos 2 last 1 next 2 best 1");
        takeRedraws();

        realTime().setRankingUpdated(c.computed);
        onCourse(56, c.bib, c.run);
        worker->runTurn();
        EXPECT_EQ(state(), c.state);
        const bool cleared = std::string(c.state) == "none";
        EXPECT_EQ(takeRedraws(), cleared ? PageCount : 0);
        worker->runTurn();
        EXPECT_EQ(takeRedraws(), 0);
    }
}

// A page that starts asks for a fresh scan: the state goes at the end of
// the turn without a redraw, and the next turn scans from the top.
TEST_F(TimeToBeatTest, PageResetClearsAtTheEndOfTheTurn)
{
    show(FiftySixtySeventy);
    EXPECT_EQ(turnAt(55), "pos 2 last 1 next 2 best 1");
    takeRedraws();
    race->requestTimeToBeatReset();
    EXPECT_EQ(turnAt(56), "none");
    EXPECT_FALSE(race->timeToBeatResetRequested());
    EXPECT_EQ(takeRedraws(), 0);
    EXPECT_EQ(turnAt(57), "pos 2 last 1 next 2 best 1");
    EXPECT_EQ(takeRedraws(), PageCount);
}

// On its thread the worker keeps the state turn after turn, and its quit
// ends the loop.
TEST_F(TimeToBeatTest, WorkerThreadKeepsTheStateUntilQuit)
{
    show(FiftySixtySeventy);
    onCourse(55);
    auto* thread = new QThread();
    auto* running = worker.release();
    running->moveToThread(thread);
    QObject::connect(thread, &QThread::started, running, &TimeToBeatThread::process);
    QObject::connect(running, &TimeToBeatThread::finished, thread, &QThread::quit, Qt::DirectConnection);
    thread->start();
    EXPECT_TRUE(serveUntil([&] { return state() == "pos 2 last 1 next 2 best 1"; }));
    onCourse(65);
    EXPECT_TRUE(serveUntil([&] { return state() == "pos 3 last 2 next 3 best 1"; }));
    EXPECT_TRUE(UI::Utils::stopThread(&running, true, boost::none));
    EXPECT_EQ(running, nullptr);
}

} // namespace
} // namespace Kx::Qiv3::Test
