// The time-to-beat pages in a single-start race: five athletes ranked, a
// sixth on course. The board executes the commands as the programs send
// them, the time-to-beat worker runs turn by turn and the channel's cyclic
// event pass by pass, and a board client on the loopback reads what the
// boards show.
#include "../race/racefilefixture.h"
#include "boardclient.h"
#include "clockedboardfixture.h"
#include "fixtureevents.h"
#include "graphicframes.h"
#include "madeoutputs.h"
#include "passingscheduler.h"
#include "testsupport.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "displayboard/runningdisplayboard.h"
#include "displayboard/boardframes.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/timetobeatthread.h"

#include <QUuid>
#include <QVariantList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace timetobeatpages_test {

using namespace Kx::Qiv3;
namespace QivTest = Kx::Qiv3::Test;
using QivTest::clearFrame;
using QivTest::drawFrame;
using Command = UI::DisplayboardCommand;
using RankingPtr = UI::FunctionDisplayboard::RankingPtr;

// Every span in these tests is written in ticks, so a time of 47 s is 47 * Second and adds to or
// subtracts from T directly.
constexpr qint64 Second = TicksPerSecond;
constexpr qint64 T = QivTest::ClockedBoardTest::Now;
// Bibs 6 and 7 lie outside the ranked bibs 1 to 5, so neither has a rank of its own: a reference
// row that shows a rank always belongs to somebody else.
constexpr uint OnCourse = 6;
constexpr uint NextOnCourse = 7;
// The third of the ranking, whose 50 s the race holds as events too.
constexpr uint Ranked = 3;
// Lines of the pages: the time to beat, the next to beat, the large rank
// page (which does not count itself) and the large next to beat.
constexpr uint TimeToBeatLine = 0;
constexpr uint NextToBeatLine = 1;
constexpr uint RankBigLine = 2;
constexpr uint NextToBeatBigLine = 3;
// The running times are armed on the first channel's event, so this is the entry that the tests
// look up after a start and that pass() runs.
constexpr int ChannelEntry = UI::FunctionDisplayboard::FirstChannelEvent;

// Runs a whole race with its boards in one thread: the scheduler and the worker advance only when
// a test calls pass() or publish(). A test can therefore check the state between a command, the
// worker's answer to it and the drawing that follows.
class TimeToBeatPagesTest : public QivTest::ClockedBoardTest
{
protected:
    void SetUp() override
    {
        ClockedBoardTest::SetUp();
        // The installed scheduler is process-wide, so the one found here is kept and handed back
        // in TearDown(). Without that, later tests would go on using a scheduler that belongs to
        // this fixture.
        m_installed = UI::CyclicScheduler::installed();
        UI::CyclicScheduler::install(scheduler.make());
    }

    void TearDown() override
    {
        // The base tears down while the test scheduler is still installed, and only then does the
        // former one return. In the other order, whatever the base closes would meet a scheduler
        // it was not armed on.
        ClockedBoardTest::TearDown();
        UI::CyclicScheduler::install(m_installed);
    }

    // The worker was built on a bare pointer to the race, and boards points into an object the
    // race owns. Both are let go before the base closes the race, so neither is left dangling.
    void closeRace() override
    {
        worker.reset();
        boards = nullptr;
        ClockedBoardTest::closeRace();
    }

    // The race with its five ranked athletes (40 to 60 s) and the starts of
    // the athletes to come; the boards owned by the race, as the
    // application has them, and their client.
    void open(uint rankChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL)
    {
        const Entities::EntityPtr<Entities::Race> stored = storeRace(QStringLiteral("SI_AS"));
        // The opened race passes from its single owner to a shared pointer, because the fixture
        // and the core context both hold it from here on.
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        // Bib 3 runs from 200 s to 150 s before T, which gives the same 50 s as its ranking row.
        // Bib 6 has been running for 47 s at T and bib 7 for 20 s, and neither has a stop.
        QivTest::storeFixtureEvents(*race, stored,
                                 {{Ranked, 1, Qiv3Enum::QSTART, T - 200 * Second},
                                  {Ranked, 1, Qiv3Enum::QSTOP, T - 150 * Second},
                                  {OnCourse, 1, Qiv3Enum::QSTART, T - 47 * Second},
                                  {NextOnCourse, 1, Qiv3Enum::QSTART, T - 20 * Second}});
        race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
        UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
        // The rows added below are all of run 1. The channel is left to the caller, and by default
        // the ranking is tied to no channel.
        ranking.setRankRun(1);
        ranking.setRankLogicalChannel(rankChannel);
        Entities::EntityList<Entities::Ranking> rows;
        // Net times climb in steps of 5 s: bib 1 gets 35 + 5 = 40 s, bib 3 gets 50 s and bib 5
        // gets 60 s. Rank and bib are the same number, so rows can be read either way in the
        // expectations.
        for (qlonglong bib = 1; bib <= 5; ++bib) {
            // Each row gets a fresh identifier, so the five stay distinct entities in the list.
            auto row = RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(bib);
            row->setRun(1);
            row->setLogicalChannel(Qiv3Enum::QSTOP);
            row->setLap(1);
            row->setNetTime((35 + 5 * bib) * Second);
            row->setRankingNetTime((35 + 5 * bib) * Second);
            row->setProperty("Rank", int(bib));
            rows.append(row);
        }
        ranking.updateList(rows);
        ranking.setRankingUpdated(true);
        race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>(race.data()));
        boards = UI::boardsOf(*race);
        ASSERT_NE(boards, nullptr);
        // The signal is sent once the events, the ranking and the boards are all in place, so that
        // whatever listens to it finds the complete race.
        emit race->modelsReset();
        client = std::make_unique<QivTest::BoardClient>(boards->serverPort());
        ASSERT_TRUE(client->isConnected());
        // A connection made on the client's side does not mean that the server has taken it in
        // yet. Waiting for the server's own count ensures that the first frames of a test have a
        // receiver.
        ASSERT_TRUE(QivTest::pumpUntil([&] { return boards->clientCount() > 0; }, QivTest::WaitMs));
        // The worker is made but not started as a thread. Its turns are run by publish(), which
        // keeps the moment of each publication in the test's hands.
        worker = std::make_unique<UI::TimeToBeatThread>(race.data());

        UI::DisplayFunctionMap pages;
        pages.insert(TimeToBeatLine, boards->bdispFunctions().value(91));
        pages.insert(NextToBeatLine, boards->bdispFunctions().value(92));
        pages.insert(RankBigLine, boards->bdispFunctions().value(97));
        pages.insert(NextToBeatBigLine, boards->bdispFunctions().value(98));
        boards->replaceActiveBdispFunctions(pages);
        boards->checkSelectedDisplayboards(false);
    }

    // Runs the call and returns the frames it made the boards send, as the client reads them.
    // Direct calls of page functions and scheduler passes are both measured this way.
    std::vector<std::string> framesOf(const std::function<void()>& call)
    {
        return QivTest::framesSentBy(*client, *boards, call);
    }

    // Sends the start through the full command path, so all the pages set up in open() receive it.
    // Tests that want one page alone call its function from the table instead.
    void start(uint bib, uint channel = Qiv3Enum::QSTART)
    {
        boards->sendCommand(0, Command::START_RUNNING_TIME, bib, 1, channel, Qiv3Enum::SHOW_MANCHE, boost::none,
                            boost::none, boost::none, true);
    }

    // The worker's slot shows the athlete on course, as the serial tick
    // keeps it.
    void onCourse(uint bib, qint64 startTicks)
    {
        // The slot is shared with the time-to-beat worker, so its three values are written under
        // the board mutex and are read as a set.
        QMutexLocker lock(&boards->boardMutex());
        UI::BoardPageState& slot = boards->boardPageState(UI::RunningDisplayboard::RunningAthleteSlot);
        slot.bibNumber = bib;
        slot.run = 1;
        slot.startTicks = startTicks;
    }

    // Turns of the worker until it publishes nothing new.
    void publish()
    {
        // The number of turns is constant and no turn is checked for a result; three are taken as
        // enough for the state to settle.
        for (int turn = 0; turn < 3; ++turn)
            worker->runTurn();
    }

    std::vector<std::string> pass()
    {
        return framesOf([&] { scheduler.pass(ChannelEntry); });
    }

    QivTest::PassingScheduler scheduler;
    // Not owned: the race holds the boards, and closeRace() clears this pointer before the race
    // goes.
    UI::RunningDisplayboard* boards = nullptr;
    std::unique_ptr<UI::TimeToBeatThread> worker;

private:
    std::shared_ptr<const UI::CyclicScheduler> m_installed;
};

// The rank and bib a reference row of the 12-unit font starts with.
std::string referenceRow(uint line, int rank, uint bib)
{
    // The two bytes after the rank are the UTF-8 form of one character, U+00FF, which toLatin1()
    // turns into the single byte 0xFF. Rank 3 with bib 3 thus gives "3 ", 0xFF and "  3": the rank
    // left-aligned in two places, the bib right-aligned in three.
    return drawFrame(1, 0, int(line) * 24, 0x80, 2, QString::asprintf("%-2d\xc3\xbf%3u", rank, bib).toLatin1());
}

std::string bigReferenceRow(uint line, int rank)
{
    return drawFrame(1, 0, int(line) * 24, 0x80, 4, QString::asprintf("%-3d", rank).toLatin1());
}

long countOf(const std::vector<std::string>& frames, const std::string& frame)
{
    // Frames are compared whole, so a row with the right rank but another position or font does
    // not count. Tests use 1 for drawn once and 0 for not drawn.
    return long(std::count(frames.begin(), frames.end(), frame));
}

// Follows one change through its stages: the start raises the request, the worker takes it and
// sets one redraw for each counting page, and the next pass uses those redraws up. The same is
// then repeated for a change that comes from time passing instead of from a command.
TEST_F(TimeToBeatPagesTest, EachCountingPageRedrawsItsReferenceOnceAfterEveryPublishedChange)
{
    open();
    // Pages 91, 92 and 98 count themselves; the large rank page does not.
    EXPECT_EQ(boards->pageCount(), 3);
    EXPECT_EQ(boards->timeToBeatPageCount(), 3);

    start(OnCourse);
    ASSERT_NE(scheduler.armedIn(ChannelEntry), nullptr);
    EXPECT_TRUE(race->timeToBeatResetRequested());
    // The start is moved back by the boards' tick delay as well as by the 47 s. A reading taken at
    // T less that delay therefore still comes to exactly 47 s.
    onCourse(OnCourse, T - boards->tickDelayTicks() - 47 * Second);
    publish();
    EXPECT_FALSE(race->timeToBeatResetRequested());
    EXPECT_EQ(race->timeToBeatRedraws(), 3);

    // At 47 s the best time is bib 1's, the next to beat bib 3's (50 s).
    const auto first = pass();
    // At 47 s the times of 40 s and 45 s are already gone, so 50 s is the first one still ahead.
    // The best time stays on its line although it can no longer be beaten.
    EXPECT_EQ(countOf(first, referenceRow(TimeToBeatLine, 1, 1)), 1) << ::testing::PrintToString(first);
    EXPECT_EQ(countOf(first, referenceRow(NextToBeatLine, 3, 3)), 1);
    EXPECT_EQ(countOf(first, bigReferenceRow(NextToBeatBigLine, 3)), 1);
    // The three redraws were used by the three pages in a single pass. A page drawing its
    // reference twice would use up another page's share.
    EXPECT_EQ(race->timeToBeatRedraws(), 0);
    // Nothing new: the next pass draws the running times only.
    const auto second = pass();
    EXPECT_EQ(countOf(second, referenceRow(TimeToBeatLine, 1, 1)), 0);
    EXPECT_EQ(countOf(second, referenceRow(NextToBeatLine, 3, 3)), 0);
    // The pass must still send something; otherwise the two zero counts above would also hold for
    // a board that had stopped drawing.
    EXPECT_FALSE(second.empty());

    // Six seconds later bib 3 is beaten: the worker publishes a change.
    UI::Clock::setFixedTicks(T + 6 * Second);
    // The running time is now 47 + 6 = 53 s, past bib 3's 50 s, so the next to beat becomes bib 4
    // with 55 s. No command was sent: the worker finds the change from the clock alone.
    publish();
    EXPECT_EQ(race->timeToBeatRedraws(), 3);
    const auto changed = pass();
    // The best time is still bib 1's, yet its row is drawn again, because a published change gives
    // every counting page a redraw whether or not its own row differs.
    EXPECT_EQ(countOf(changed, referenceRow(TimeToBeatLine, 1, 1)), 1);
    EXPECT_EQ(countOf(changed, referenceRow(NextToBeatLine, 4, 4)), 1) << ::testing::PrintToString(changed);
    EXPECT_EQ(countOf(changed, bigReferenceRow(NextToBeatBigLine, 4)), 1);
    const auto after = pass();
    EXPECT_EQ(countOf(after, referenceRow(NextToBeatLine, 4, 4)), 0);
    EXPECT_EQ(race->timeToBeatRedraws(), 0);
}

// The request flag stays up until the worker takes it, so publish() runs between the steps.
// Without it, a flag left from an earlier start would hide whether the next one asked.
TEST_F(TimeToBeatPagesTest, ANewAthleteRequestsATimeToBeatAndTheSameStartedAgainDoesNot)
{
    open();
    start(OnCourse);
    EXPECT_TRUE(race->timeToBeatResetRequested());
    // No athlete has been put in the worker's slot in this test, and the worker takes the request
    // all the same.
    publish();
    ASSERT_FALSE(race->timeToBeatResetRequested());
    // The same athlete started again in the same run.
    start(OnCourse);
    EXPECT_FALSE(race->timeToBeatResetRequested());
    // Another athlete.
    start(NextOnCourse);
    EXPECT_TRUE(race->timeToBeatResetRequested());
    publish();
    // The same athlete in another run.
    boards->sendCommand(0, Command::START_RUNNING_TIME, NextOnCourse, 2, Qiv3Enum::QSTART, Qiv3Enum::SHOW_MANCHE,
                        boost::none, boost::none, boost::none, true);
    EXPECT_TRUE(race->timeToBeatResetRequested());
    publish();
    // A clear asks for one even with nothing running.
    boards->sendCommand(0, Command::CLEAR, boost::none, 1, 0, Qiv3Enum::SHOW_MANCHE, boost::none, boost::none,
                        boost::none, true);
    EXPECT_TRUE(race->timeToBeatResetRequested());
}

// The request rule of every page that draws from the time-to-beat rows, by
// what board set 0 shows and the channel of the ranking shown.
TEST_F(TimeToBeatPagesTest, TheRequestFollowsTheAthleteTheRunAndTheRankingsChannel)
{
    open();
    // The shown fields describe the command board set 0 already holds, and bib and run describe
    // the one that arrives. A request is due when bib or run differs, or when the ranking is tied
    // to a channel other than the one shown; a ranking tied to no channel never causes one by
    // itself.
    const struct
    {
        const char* name;
        boost::optional<uint> shownBib;
        uint shownRun;
        uint shownChannel;
        uint rankChannel;
        boost::optional<uint> bib;
        uint run;
        bool requests;
    } cases[]{
        {"the same athlete and run", OnCourse, 1, Qiv3Enum::QSTART, Qiv3Enum::QNO_LOGICAL_CHANNEL, OnCourse, 1, false},
        {"another athlete", OnCourse, 1, Qiv3Enum::QSTART, Qiv3Enum::QNO_LOGICAL_CHANNEL, NextOnCourse, 1, true},
        {"another run", OnCourse, 1, Qiv3Enum::QSTART, Qiv3Enum::QNO_LOGICAL_CHANNEL, OnCourse, 2, true},
        {"an athlete after none", boost::none, 1, Qiv3Enum::QSTART, Qiv3Enum::QNO_LOGICAL_CHANNEL, OnCourse, 1,
         true},
        {"none after none", boost::none, 1, Qiv3Enum::QSTART, Qiv3Enum::QNO_LOGICAL_CHANNEL, boost::none, 1, false},
        {"a ranking of another lap", OnCourse, 1, Qiv3Enum::QSTART, Qiv3Enum::QLAP2, OnCourse, 1, true},
        {"a ranking of the lap shown", OnCourse, 1, Qiv3Enum::QLAP2, Qiv3Enum::QLAP2, OnCourse, 1, false},
    };
    for (const auto& c : cases) {
        // Page 97 is in the list as the exception: it runs through the same cases and must leave
        // the flag down in all of them.
        for (uint id : {91u, 92u, 98u, 72u, 73u, 74u, 97u}) {
            SCOPED_TRACE(std::string(c.name) + " on page " + std::to_string(id));
            race->realTimeRankingModel()->setRankLogicalChannel(c.rankChannel);
            Command shown;
            shown.code = Command::START_RUNNING_TIME;
            shown.bibNumber = c.shownBib;
            shown.run = c.shownRun;
            shown.logicalChannel = c.shownChannel;
            // The shown command is put in place directly, without running any page, so the flag
            // can only be raised by the page call below.
            boards->setCurrentCommand(0, shown);
            // Taking the request lowers the flag that the preceding page or case may have left up.
            race->takeTimeToBeatReset();
            ASSERT_FALSE(race->timeToBeatResetRequested());
            Command running = shown;
            running.bibNumber = c.bib;
            running.run = c.run;
            // The arriving command is always on the start channel. In the last case it therefore
            // differs from the ranking's lap while the shown command matches it, and no request is
            // due: the shown channel is the one that counts.
            running.logicalChannel = Qiv3Enum::QSTART;
            boards->bdispFunctions().value(id)(running, 4);
            // The large rank page never asks.
            EXPECT_EQ(race->timeToBeatResetRequested(), c.requests && id != 97);
        }
    }
}

// The page's band is split in two: the time to beat at y 0 and the athlete's own row 12 units
// lower. The page function is called directly, so neither the worker nor a pass takes part.
TEST_F(TimeToBeatPagesTest, TheFinishShowsTheAthletesRankBelowTheTimeToBeat)
{
    open();
    // Bib 3 at 50 s, third; bib 99 has no time.
    Command finish;
    finish.code = Command::SHOW_TIME;
    finish.bibNumber = 3u;
    finish.run = 1;
    finish.logicalChannel = Qiv3Enum::QSTOP;
    finish.programFlag = true;
    const auto frames = framesOf([&] { boards->bdispFunctions().value(91)(finish, 0); });
    EXPECT_EQ(countOf(frames, referenceRow(0, 1, 1)), 1) << ::testing::PrintToString(frames);
    EXPECT_EQ(countOf(frames, drawFrame(1, 0, 12, 0x80, 2, "3 \xff  3")), 1);
    // A ranked athlete's row is drawn without blanking the lower half first; the clear belongs
    // only to an athlete with no time.
    EXPECT_EQ(countOf(frames, clearFrame(1, 0, 12, 180, 24, 0)), 0);
    Command none = finish;
    none.bibNumber = 99u;
    const auto blank = framesOf([&] { boards->bdispFunctions().value(91)(none, 0); });
    EXPECT_EQ(countOf(blank, clearFrame(1, 0, 12, 180, 24, 0)), 1) << ::testing::PrintToString(blank);
    // Board set 1 is not served.
    finish.boardIndex = 1;
    EXPECT_TRUE(framesOf([&] { boards->bdispFunctions().value(91)(finish, 0); }).empty());
}

TEST_F(TimeToBeatPagesTest, PagesAnswerTheirQueries)
{
    open();
    const QString sample = UI::FunctionDisplayboard::sampleText(9, boards->raceTimePrecision(), false);
    // Builds the answer as a list of variants. The comparison takes in the order, so {0, 1, 5, 4,
    // 8} must come back in just that sequence.
    const auto programs = [](std::initializer_list<int> types) {
        QVariantList list;
        for (int type : types)
            list.append(type);
        return QVariant(list);
    };
    const struct
    {
        uint id;
        uint code;
        QVariant expected;
    } cases[]{
        {91, 32, "Pelora"},
        {91, 33, "2"},
        {91, 34, "Time + Time To Beat"},
        {91, 35, QString("1 123 " + sample + " Name")},
        {91, 36, "Dynamic"},
        {91, 38, QString("R 123 " + sample + " Name")},
        {91, 40, programs({0, 1, 5, 4, 8})},
        {92, 34, "Time + Next To Beat"},
        {92, 38, "Next to beat"},
        {92, 40, programs({0, 1, 8})},
        {97, 33, "5"},
        {97, 34, "Rank Num Time Name BIG"},
        {97, 38, ""},
        {98, 34, "Next To Beat BIG"},
        {98, 33, "5"},
        {72, 32, "Pelora"},
        {72, 34, "Time + prev + next"},
        {72, 35, "Num Time Name + prev + next"},
        {72, 38, QString("1 123 " + sample + " Name")},
        {73, 32, "Pannero"},
        {73, 34, "Previous in rank"},
        {74, 34, "Next in rank"},
        {74, 40, programs({0, 1, 8})},
        {75, 34, "Rank Num Time Name"},
        {75, 35, QString("123 45678 " + UI::FunctionDisplayboard::sampleText(9, boards->raceTimePrecision(),
                                                                             boards->isTimeWithoutPoint()) +
                         " Name")},
        {75, 40, programs({0, 1, 2, 5, 8})},
        {182, 32, "Zintel"},
        {182, 34, "Time + Time To Beat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code));
        Command query;
        query.code = c.code;
        EXPECT_EQ(boards->bdispFunctions().value(c.id)(query, 0), c.expected);
        query.boardIndex = 1;
        // Another board set gets an invalid variant, which differs from an empty text: page 97
        // answers code 38 with "" on board set 0 and with nothing at all here.
        EXPECT_EQ(boards->bdispFunctions().value(c.id)(query, 0), QVariant());
    }
}

// The neighbour pages around a ranked athlete: bib 3 between bibs 2 and 4.
TEST_F(TimeToBeatPagesTest, NeighbourPagesDrawTheRowsAroundTheAthlete)
{
    open();
    Command finish;
    finish.code = Command::SHOW_TIME;
    finish.bibNumber = 3u;
    finish.run = 1;
    finish.logicalChannel = Qiv3Enum::QSTOP;
    finish.programFlag = true;
    const auto band = framesOf([&] { boards->bdispFunctions().value(72)(finish, 1); });
    EXPECT_EQ(countOf(band, drawFrame(1, 0, 24, 0x80, 1, "2 \xff   2")), 1) << ::testing::PrintToString(band);
    EXPECT_EQ(countOf(band, drawFrame(1, 0, 32, 0x80, 1, "3 \xff   3")), 1);
    EXPECT_EQ(countOf(band, drawFrame(1, 0, 40, 0x80, 1, "4 \xff   4")), 1);
    // Without the program's flag the athlete's rank is not shown.
    finish.programFlag = false;
    const auto unranked = framesOf([&] { boards->bdispFunctions().value(72)(finish, 1); });
    // The rank's two places are blank, and the bib takes three places here instead of the four it
    // has beside a rank.
    EXPECT_EQ(countOf(unranked, drawFrame(1, 0, 32, 0x80, 1, "  \xff  3")), 1)
        << ::testing::PrintToString(unranked);
    // The last has no one after him: the row is blanked.
    finish.programFlag = true;
    finish.bibNumber = 5u;
    const auto last = framesOf([&] { boards->bdispFunctions().value(72)(finish, 1); });
    EXPECT_EQ(countOf(last, clearFrame(1, 0, 40, 180, 8, 0x80)), 1) << ::testing::PrintToString(last);

    // The text lines: the previous and the next athlete, 36 blanks for the
    // first's previous.
    finish.bibNumber = 3u;
    // The line is invalidated in the same way before each of the two measured calls. Both start
    // from the same state, so their frames can be compared as whole lists.
    boards->invalidateLines(2, true, false, false);
    const auto previous = framesOf([&] { boards->bdispFunctions().value(73)(finish, 2); });
    boards->invalidateLines(2, true, false, false);
    RankingPtr second;
    RankingPtr third;
    // Positions in the ranking count from zero, so 1 is the second athlete and 2 the third.
    ASSERT_TRUE(race->realTimeRankingModel()->getRankData(1, second));
    ASSERT_TRUE(race->realTimeRankingModel()->getRankData(2, third));
    // The page's output is checked against the drawing call it should amount to: the second
    // athlete's line, with the third passed along as the athlete it relates to.
    const auto written = framesOf([&] { boards->showRankingLineNoLarge(2, 0, second, 0, 0, third, 0); });
    EXPECT_EQ(previous, written);
    finish.bibNumber = 1u;
    EXPECT_EQ(framesOf([&] { boards->bdispFunctions().value(73)(finish, 2); }),
              std::vector<std::string>{QivTest::textFrame(2 * 256, QByteArray(36, ' '))});
}

TEST_F(TimeToBeatPagesTest, TheBibOfTheRunningAthleteStandsBesideTheMarker)
{
    open();
    Command running;
    running.code = Command::START_RUNNING_TIME;
    running.run = 1;
    running.logicalChannel = Qiv3Enum::QSTART;
    // Each page has a highest bib it can show: 998 in three places and 9998 in four. From the next
    // number on, page 91 leaves the places blank, while pages 72 and 97 fill them with dashes.
    // Some literals are split after \xff because a hexadecimal escape would otherwise take in the
    // digits that follow.
    const struct
    {
        boost::optional<uint> bib;
        uint page;
        const char* text;
        int x;
        int y;
        uint font;
    } cases[]{
        {OnCourse, 91, "  \xff  6", 0, 12, 2},
        {998u, 91, "  \xff" "998", 0, 12, 2},
        {999u, 91, "  \xff   ", 0, 12, 2},
        {boost::none, 91, "  \xff   ", 0, 12, 2},
        {OnCourse, 72, "  \xff   6", 0, 8, 1},
        {9998u, 72, "  \xff" "9998", 0, 8, 1},
        {9999u, 72, "  \xff----", 0, 8, 1},
        {OnCourse, 97, "  6", 56, 0, 4},
        {999u, 97, "---", 56, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        running.bibNumber = c.bib;
        const auto frames = framesOf([&] { boards->bdispFunctions().value(c.page)(running, 0); });
        EXPECT_EQ(countOf(frames, drawFrame(1, c.x, c.y, 0x80, c.font, c.text)), 1)
            << ::testing::PrintToString(frames);
    }
}

// "Rank Num Time Name": the time from column 9 beside rank and bib; without
// a time the whole line is blanked at last.
TEST_F(TimeToBeatPagesTest, TheRankLineShowsTheTimeBesideRankAndBibOrBlanks)
{
    open();
    Command finish;
    finish.code = Command::SHOW_TIME;
    finish.bibNumber = Ranked;
    finish.run = 1;
    finish.logicalChannel = Qiv3Enum::QSTOP;
    finish.programFlag = true;
    const auto startsAt = [](const std::vector<std::string>& frames, int position) {
        const std::string header = QivTest::described(UI::BoardFrames::textHeader(position, UI::BoardFrames::TextKind));
        return std::count_if(frames.begin(), frames.end(),
                             [&](const std::string& frame) { return frame.rfind(header, 0) == 0; });
    };
    const auto shown = framesOf([&] { boards->bdispFunctions().value(75)(finish, 2); });
    EXPECT_EQ(startsAt(shown, 2 * 256 + 9), 1) << ::testing::PrintToString(shown);
    EXPECT_GE(startsAt(shown, 2 * 256), 1);
    finish.bibNumber = 99u;
    const auto blanked = framesOf([&] { boards->bdispFunctions().value(75)(finish, 2); });
    ASSERT_FALSE(blanked.empty());
    // Only the last frame is checked: other frames may come before it, but the line must end up
    // with 36 blanks.
    EXPECT_EQ(blanked.back(), QivTest::textFrame(2 * 256, QByteArray(36, ' ')));
    // The running time arms the right half and writes the bib in four
    // places on the left.
    Command running;
    running.code = Command::START_RUNNING_TIME;
    running.bibNumber = OnCourse;
    running.run = 1;
    running.logicalChannel = Qiv3Enum::QSTART;
    const auto started = framesOf([&] { boards->bdispFunctions().value(75)(running, 2); });
    // The text is nine characters long and fills columns 0 to 8, with the bib's last digit in
    // column 7. It ends just before column 9, where the time begins, so the two halves do not
    // overwrite each other.
    EXPECT_EQ(countOf(started, QivTest::textFrame(2 * 256, "       6 ")), 1) << ::testing::PrintToString(started);
    EXPECT_NE(scheduler.armedIn(ChannelEntry), nullptr);
}

} // namespace timetobeatpages_test
