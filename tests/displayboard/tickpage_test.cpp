// The Tick page (the serial lines' running-time record that every command
// passes before the boards' pages) and the gap renderer of the gap pages,
// on real race files with a board client on 127.0.0.1.
#include "fixtureevents.h"
#include "passingscheduler.h"
#include "rankingboardfixture.h"

#include "core/clock.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "events/cyclicscheduler.h"
#include "displayboard/runningdisplayboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tickpage_test {

using namespace Kx::Qiv3;
using Command = UI::DisplayboardCommand;

// 36000 seconds put the fixed clock at ten hours, so the starts that startAthletes places ten
// seconds earlier still lie at a positive time.
constexpr qint64 Now = 36000 * TicksPerSecond;
constexpr int SerialEntry = int(UI::CyclicDisplayboard::SerialEvent);
constexpr int ChannelZeroEntry = UI::FunctionDisplayboard::FirstChannelEvent;

// The defaults describe a stop of athlete 12 in run 1, so a test names just what it varies.
// Passing boost::none as the bib makes a command without an athlete, which is not the same as
// leaving the argument out.
Command commandOf(uint code, uint boardIndex, const boost::optional<uint>& bib = 12, uint channel = Qiv3Enum::QSTOP)
{
    Command command;
    command.code = code;
    command.boardIndex = boardIndex;
    command.bibNumber = bib;
    command.run = 1;
    command.logicalChannel = channel;
    return command;
}

// Runs each test against a board with a connected client, a clock fixed at Now and a scheduler
// whose armed entries and stops can be read back. Tests act through pageTick or renderGap, then
// compare either the recorded scheduler calls or the frames that framesOf collects. Tests that
// walk through several race programs call reopen for each, which gives them a new board, so state
// set on the board has to be set again afterwards.
class TickPageTest : public Kx::Qiv3::Test::RankingBoardTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the clock fixed after it; TearDown goes through the
        // same order, so the clock is still fixed while the base fixture closes its race.
        Kx::Qiv3::Test::RankingBoardTest::SetUp();
        UI::Clock::setFixedTicks(Now);
    }

    void TearDown() override
    {
        Kx::Qiv3::Test::RankingBoardTest::TearDown();
        UI::Clock::reset();
    }

    // A race of another program in place of the open one.
    void reopen(const char* configuration)
    {
        closeOpen();
        openBoard(configuration);
    }

    // Takes things down from the user to the used: the client before the board it is connected to,
    // the board before its race, and CoreContext's open race before that race is closed, so
    // nothing is left pointing at a closed one. The scheduler forgets last, which also drops
    // whatever the teardown itself asked of it.
    void closeOpen()
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        scheduler.forget();
    }

    // Athletes on course since ten seconds ago.
    void startAthletes(std::initializer_list<qlonglong> bibs)
    {
        // A race opened without an events model gets one here, and modelsReset announces it before
        // the starts are stored. A second call for the same race keeps the model it finds.
        if (!race->eventsModel()) {
            race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
            emit race->modelsReset();
        }
        std::vector<Kx::Qiv3::Test::FixtureEvent> starts;
        for (qlonglong bib : bibs)
            starts.push_back({bib, 1, Qiv3Enum::QSTART, Now - 10 * TicksPerSecond});
        Kx::Qiv3::Test::storeFixtureEvents(*race, stored, starts);
    }

    // What the lower layer's time field draws for that gap: the frames the
    // gap page is expected to send.
    std::vector<std::string> gapFrames(uint line, uint boardType, uint variant, qint64 gap)
    {
        // The expected frames come from the same board as the tested ones, at its own race time
        // precision, so the tests fix which gap is shown and where, not how a time is encoded.
        // With sign set, a leader's negative gap is drawn with its minus.
        UI::FunctionDisplayboard::TimeLine field;
        field.row = line;
        field.boardType = boardType;
        field.fontKind = variant;
        field.ticks = gap;
        field.precision = board->raceTimePrecision();
        field.sign = true;
        return framesOf([&] { board->writeTimeField(field); });
    }

    std::vector<std::string> blankFrames(uint line, uint boardType, uint variant)
    {
        return framesOf([&] { board->clearField(line, boardType, variant); });
    }

    Kx::Qiv3::Test::InstalledPassingScheduler scheduler;
};

bool endsWith(const std::vector<std::string>& frames, const std::vector<std::string>& tail)
{
    // An empty tail counts as a failure, since otherwise a helper that drew nothing would match
    // anything. The size check has to come before std::equal, which would read past the front of a
    // shorter list.
    return !tail.empty() && frames.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), frames.rbegin());
}

bool includes(const std::vector<std::string>& frames, const std::vector<std::string>& part)
{
    // The part must appear as one unbroken run of frames. std::search finds an empty part in any
    // list, so that case is refused first.
    return !part.empty() && std::search(frames.begin(), frames.end(), part.begin(), part.end()) != frames.end();
}

// --- The Tick page ---

struct ServedCase
{
    const char* configuration;
    uint boardIndex;
    bool served;
};

// On a board set the page serves, the query codes get fixed answers: "Tick" for most, "1" for 33
// and "Dynamic" for 36. Code 40 stays invalid even there. On a set it does not serve, all seven
// codes must give an invalid answer, which leaves them open for the board's other pages.
TEST_F(TickPageTest, AnswersAsTickOnlyForTheBoardSetsItServes)
{
    const std::vector<ServedCase> cases{
        {"SI_AS", 0, true},  {"SI_AS", 1, false}, {"SW_MA", 0, false}, {"SW_MA", 1, true},
        {"SS_CO", 1, true},  {"DT_CY", 1, true},  {"PS_AS", 1, true},  {"SJ_SJ", 1, false},
    };
    for (const ServedCase& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " board set " + std::to_string(c.boardIndex));
        reopen(c.configuration);
        const auto answer = [&](uint code) { return board->pageTick(commandOf(code, c.boardIndex), 0); };
        if (!c.served) {
            for (uint code : {32u, 33u, 34u, 35u, 36u, 38u, 40u})
                EXPECT_FALSE(answer(code).isValid()) << code;
            continue;
        }
        for (uint code : {32u, 34u, 35u, 38u})
            EXPECT_EQ(answer(code).toString(), QStringLiteral("Tick")) << code;
        EXPECT_EQ(answer(33).toString(), QStringLiteral("1"));
        EXPECT_EQ(answer(36).toString(), QStringLiteral("Dynamic"));
        EXPECT_FALSE(answer(40).isValid());
    }
}

struct EndCase
{
    const char* name;
    const char* configuration;
    uint boardIndex;
    uint code;
    boost::optional<uint> status1;
    boost::optional<uint> status2;
    bool cleared;
    bool ends;
};

// In the dual program, board set 0 is decided by status2 and set 1 by status1. For set 0 a status2
// of 1 or none keeps the tick and 2 ends it; for set 1 a status1 of 1 keeps it and 0 ends it.
// Reset (42) ends it even with status2 at 1. In swimming, code 513 on set 1 ends the tick once the
// boards are cleared.
TEST_F(TickPageTest, EndsTheTickOnTheStopsAndClearsByProgramRules)
{
    const boost::optional<uint> none;
    const std::vector<EndCase> cases{
        {"single start stop", "SI_AS", 0, 513, none, none, false, true},
        {"single start clear", "SI_AS", 0, 64, none, none, false, true},
        {"single start athlete cleared", "SI_AS", 0, 66, none, none, false, true},
        {"single start reset", "SI_AS", 0, 42, none, none, false, true},
        {"single start time keeps it", "SI_AS", 0, 128, none, none, false, false},
        {"dual: second track stays", "DT_CY", 0, 513, none, 1u, false, false},
        {"dual: no track state stays", "DT_CY", 0, 64, none, none, false, false},
        {"dual: first track stops", "DT_CY", 0, 66, none, 2u, false, true},
        {"dual: reset always ends", "DT_CY", 0, 42, none, 1u, false, true},
        {"dual set 1: other track stays", "DT_CY", 1, 513, 1u, none, false, false},
        {"dual set 1: its track stops", "DT_CY", 1, 64, 0u, none, false, true},
        {"swimming set 0 does nothing", "SW_MA", 0, 64, none, none, true, false},
        {"swimming set 1 heat on", "SW_MA", 1, 513, none, none, false, false},
        {"swimming set 1 boards cleared", "SW_MA", 1, 513, none, none, true, true},
        {"stopwatch set 1 stop", "SS_CO", 1, 513, none, none, false, true},
        {"single start set 1 not served", "SI_AS", 1, 64, none, none, false, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(c.configuration);
        // Has to follow reopen, which replaces the board and would lose the flag.
        board->setIsCleared(c.cleared);
        Command command = commandOf(c.code, c.boardIndex);
        command.status1 = c.status1;
        command.status2 = c.status2;
        board->pageTick(command, 0);
        // The check works in both directions: a case that should keep the tick fails if pageTick
        // stops the serial entry.
        EXPECT_EQ(scheduler.stopped(SerialEntry), c.ends);
    }
}

TEST_F(TickPageTest, StartArmsTheSerialEventForAnAthleteOnCourse)
{
    openRanking();
    startAthletes({12});
    board->pageTick(commandOf(Command::START_RUNNING_TIME, 0, 12, Qiv3Enum::QNO_LOGICAL_CHANNEL), 0);
    EXPECT_EQ(scheduler.armed.count(SerialEntry), 1u);
    EXPECT_TRUE(race->raceBoardFlag());
    // No board line's refresher comes with it.
    EXPECT_EQ(scheduler.armed.count(ChannelZeroEntry), 0u);

    board->pageTick(commandOf(Command::STOP_RUNNING_TIME, 0, 12, Qiv3Enum::QNO_LOGICAL_CHANNEL), 0);
    EXPECT_EQ(scheduler.armed.count(SerialEntry), 0u);

    // An athlete who has not started ends the tick at once.
    scheduler.stops.clear();
    // The recorded stops were emptied just before, so the stop from the previous command cannot
    // satisfy the last check. Athlete 13 has no stored start, as startAthletes was given 12 alone.
    board->pageTick(commandOf(Command::START_RUNNING_TIME, 0, 13, Qiv3Enum::QNO_LOGICAL_CHANNEL), 0);
    EXPECT_EQ(scheduler.armed.count(SerialEntry), 0u);
    EXPECT_TRUE(scheduler.stopped(SerialEntry));
}

// --- The gap renderer ---

struct GapCase
{
    const char* name;
    uint bib;
    uint boardType;
    uint variant;
    qint64 gap;
};

// The sign depends on who is shown. Leader 11 gets his time minus the runner-up's, 3000000 -
// 3050000 = -50000 ticks or -1.00 s; athlete 13 gets his time minus the leader's, +100000 ticks or
// +2.00 s.
TEST_F(TickPageTest, ShowsTheGapToTheLeaderOrTheLeadersToTheRunnerUp)
{
    openRanking();
    const uint line = 2;
    // Rows: 11 at 60.00 s leads 12 by one second, 13 is two seconds behind.
    const std::vector<GapCase> cases{
        {"leader on a text board", 11, 0, 1, 3000000 - 3050000},
        {"second on a text board", 12, 0, 1, 3050000 - 3000000},
        {"third on the narrow band", 13, 1, 1, 3100000 - 3000000},
        {"third on the whole band", 13, 1, 2, 3100000 - 3000000},
        {"second on the pixel board", 12, 13, 2, 3050000 - 3000000},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames =
            framesOf([&] { board->renderGap(commandOf(Command::SHOW_TIME, 0, c.bib), line, c.boardType, c.variant); });
        const auto expected = gapFrames(line, c.boardType, c.variant, c.gap);
        // Just the end of the output is compared, so frames sent ahead of the gap do not matter.
        EXPECT_TRUE(endsWith(frames, expected))
            << ::testing::PrintToString(expected) << "\n" << ::testing::PrintToString(frames);
    }
}

struct GapPageCase
{
    uint id;
    uint boardType;
    uint variant;
};

TEST_F(TickPageTest, GapPagesDrawThroughTheRenderer)
{
    openRanking();
    const uint line = 4;
    // The Pannero gap page, the narrow and the whole-band graphic pages, and
    // the whole-band page on the pixel board.
    const std::vector<GapPageCase> cases{{101, 0, 1}, {94, 1, 1}, {36, 1, 2}, {152, 13, 2}};
    for (const GapPageCase& c : cases) {
        SCOPED_TRACE(c.id);
        const UI::DisplayFunction page = board->bdispFunctions().value(c.id);
        // Stops the test on an id without a page, before an empty function would be called.
        ASSERT_TRUE(bool(page));
        const auto frames = framesOf([&] { page(commandOf(Command::SHOW_TIME, 0, 12), line); });
        EXPECT_TRUE(endsWith(frames, gapFrames(line, c.boardType, c.variant, 3050000 - 3000000)))
            << ::testing::PrintToString(frames);
    }
}

// A ranking of one row leaves the leader nobody to be compared with. The field must then be drawn
// as a time of 0 ticks and not blanked, unlike the athlete without a rank in the next test. The
// model is filled by hand because openRanking would bring the other rows.
TEST_F(TickPageTest, TheLeaderWithoutRunnerUpShowsNoGap)
{
    openBoard("SI_AS");
    race->setRealTimeRankingModel(
        std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
    emit race->modelsReset();
    UI::RankingsListModelEx& model = *race->realTimeRankingModel();
    model.setRankRun(1);
    Entities::EntityList<Entities::Ranking> list;
    auto row = looseRow(11, 3000000);
    row->setidRankingSet(race->idRace());
    row->setLogicalChannel(Qiv3Enum::QSTOP);
    list.append(row);
    model.updateList(list);
    model.setRankingUpdated(true);

    const auto frames = framesOf([&] { board->renderGap(commandOf(Command::SHOW_TIME, 0, 11), 1, 1, 2); });
    const auto expected = gapFrames(1, 1, 2, 0);
    EXPECT_TRUE(endsWith(frames, expected)) << ::testing::PrintToString(frames);
}

TEST_F(TickPageTest, BlanksTheGapWithoutARankOrOnClears)
{
    openRanking();
    const uint line = 3;
    const auto blank = blankFrames(line, 1, 1);
    // An athlete the ranking does not hold, and a time without a bib.
    EXPECT_TRUE(endsWith(framesOf([&] { board->renderGap(commandOf(Command::SHOW_TIME, 0, 77), line, 1, 1); }),
                         blank));
    EXPECT_TRUE(endsWith(
        framesOf([&] { board->renderGap(commandOf(Command::SHOW_TIME, 0, boost::none), line, 1, 1); }), blank));
    for (uint code : {Command::SHOW_ATHLETE, Command::CLEAR, Command::CLEAR_ATHLETE}) {
        SCOPED_TRACE(code);
        // Raised before each command, so that finding it lowered afterwards proves renderGap did
        // it. In the same way, mid(resetsBefore) leaves the resets of this one command, which must
        // be exactly one, for board set 0.
        race->setRaceBoardFlag(true);
        const int resetsBefore = board->boardResets().size();
        EXPECT_TRUE(endsWith(framesOf([&] { board->renderGap(commandOf(code, 0), line, 1, 1); }), blank));
        EXPECT_FALSE(race->raceBoardFlag());
        EXPECT_EQ(board->boardResets().mid(resetsBefore), QVector<int>{0});
    }
    // A query draws nothing.
    EXPECT_TRUE(framesOf([&] { board->renderGap(commandOf(Command::GET_NAME, 0), line, 1, 1); }).empty());
}

// A start for the athlete whose time is already shown must arm the refresher without blanking the
// gap. The later check on athlete 13 also proves that the blank frames are not empty, without
// which the first EXPECT_FALSE would mean nothing.
TEST_F(TickPageTest, RearmingForTheAthleteShownKeepsTheGap)
{
    openRanking();
    startAthletes({12, 13});
    const uint line = 1;
    // The executor keeps the time shown as board set 0's current command.
    board->sendCommand(0, Command::SHOW_TIME, 12u, 1, Qiv3Enum::QSTOP, Qiv3Enum::SHOW_MANCHE, boost::none,
                       boost::none, boost::none, true);
    const auto blank = blankFrames(line, 0, 1);
    const auto start = [&](uint bib) {
        return framesOf([&] {
            board->renderGap(commandOf(Command::START_RUNNING_TIME, 0, bib, Qiv3Enum::QSTOP), line, 0, 1);
        });
    };
    EXPECT_FALSE(includes(start(12), blank));
    EXPECT_EQ(scheduler.armed.count(ChannelZeroEntry), 1u);
    // Another athlete's start blanks the gap before it is armed.
    EXPECT_TRUE(includes(start(13), blank));
}

// On board set 1 SHOW_ATHLETE draws a gap of 0 ticks, where the ranking races blank the field, and
// CLEAR blanks it and resets set 1 instead of set 0.
TEST_F(TickPageTest, StopwatchShowsItsGapOnBoardSetOneOnly)
{
    reopen("SS_CO");
    const uint line = 0;
    // Board set 0 of the simple stopwatch is left to its other pages.
    EXPECT_TRUE(framesOf([&] { board->renderGap(commandOf(Command::CLEAR, 0), line, 0, 1); }).empty());
    const auto zero = gapFrames(line, 0, 1, 0);
    EXPECT_TRUE(endsWith(framesOf([&] { board->renderGap(commandOf(Command::SHOW_ATHLETE, 1), line, 0, 1); }), zero));
    const int resetsBefore = board->boardResets().size();
    EXPECT_TRUE(
        endsWith(framesOf([&] { board->renderGap(commandOf(Command::CLEAR, 1), line, 0, 1); }), blankFrames(line, 0, 1)));
    EXPECT_EQ(board->boardResets().mid(resetsBefore), QVector<int>{1});
    // Without a stop of the athlete a time draws nothing.
    EXPECT_TRUE(framesOf([&] { board->renderGap(commandOf(Command::SHOW_TIME, 1), line, 0, 1); }).empty());
}

} // namespace tickpage_test
