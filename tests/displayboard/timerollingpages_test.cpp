// Board set 0 of the swimming pages that put the athlete's time beside the
// heat's rolling ranking (narrow 60, 61 and wide 62, 63): what each command
// leaves on the line as a client on 127.0.0.1 reads it, on the refresh
// channels, on board set 0's hold and on the cached names of the line; and
// the running time armed only until the heat's first swimmer arrives.
#include "panneropagesfixture.h"

#include "prgs/swimming/prgswimming.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace timerollingpages_test {

using namespace panneropages;
using UI::BoardFrames;
using C = DisplayboardCommand;

constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
constexpr int Y = int(Line) * 24;
constexpr uint Pelora = 1;
constexpr uint FirstLap = 1;
constexpr uint SecondLap = 2;

// Swimmer 7 passed the first lap 20 s after his start and finished in
// 40 s; 9 swims since 5 s ago; 12 has not started.
constexpr qint64 Lap7 = 20 * TicksPerSecond;
constexpr qint64 Net7 = 40 * TicksPerSecond;
constexpr qint64 Run9 = 5 * TicksPerSecond;
const std::vector<FixtureEvent> Heat{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, FirstLap, T - 100 * TicksPerSecond + Lap7},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + Net7},
    {9, 1, Qiv3Enum::QSTART, T - Run9},
};

// What the heat's worker knows when the command comes.
enum class HeatState {
    // No ranking yet.
    Unranked,
    // Swimmer 7 leads the ranking of the finish.
    Ranked,
    // A swimmer of the heat has arrived: the running time is not shown.
    Arrived,
};

void setUpHeat(HeatState state, UI::RunningRace& race)
{
    auto* swimming = UI::programOf<UI::PrgSwimming>(race);
    ASSERT_NE(swimming, nullptr);
    swimming->setFirstArrival(state == HeatState::Arrived);
    if (state != HeatState::Ranked)
        return;
    rankedFirstWith(race, 7, Net7);
}

// The page's line drawn over by a case: a time field of the page's font and
// width, or a blank of the page's part of the band.
enum class Drawn {
    Nothing,
    ZeroTime,
    LapTime,
    Blank,
};

struct TimeRollingCase
{
    const char* name;
    uint page;
    HeatState heat;
    CommandEdit command;
    Drawn drawn;
    QVector<int> resets;
    int holdReleases = 0;
    boost::optional<int> armedChannel = boost::none;
    // The clear forgets the top the line's ranking drew.
    bool forgetsShownTop = false;
};

// The shape of each page: its part of the band, its time field and the
// cached name rows of the line a blank forgets.
struct PageShape
{
    int width;
    uint font;
    int fieldWidth;
    std::vector<bool> forgotten;
};

PageShape shapeOf(uint page)
{
    switch (page) {
    case 62:
        return {180, 4, 0, {true, true, false}};
    case 63:
        return {180, 4, 0, {true, true, true}};
    default:
        return {90, 6, 90, {false, false, false}};
    }
}

CommandEdit onBoardSet(uint boardIndex, CommandEdit edit)
{
    return [=](C& c) {
        edit(c);
        c.boardIndex = boardIndex;
    };
}

class TimeRollingPagesTest : public ArmedPanneroPagesTest
{
protected:
    void openHeat(HeatState state)
    {
        openFixture("SW_MA", Cen, Heat, [state](UI::RunningRace& opened, UI::RunningDisplayboard&) {
            setUpHeat(state, opened);
        });
    }

    QByteArray timeField(const PageShape& shape, qint64 ticks)
    {
        board->writeField(Pelora, 0, Y, 0, Cen, shape.font, shape.fieldWidth, ticks, '\0', boost::none);
        return framesUpToMark();
    }

    static QByteArray blankOf(const PageShape& shape)
    {
        QByteArray frame = BoardFrames::clearRectangle(0, Y, shape.width, 24, 0);
        BoardFrames::closeFrame(frame);
        return frame;
    }

    void cacheNames()
    {
        for (int row = 0; row < 3; ++row)
            board->lineCacheEntry(int(Line) * 3 + row) = QStringLiteral("name");
    }

    std::vector<bool> forgottenNames()
    {
        std::vector<bool> forgotten;
        for (int row = 0; row < 3; ++row)
            forgotten.push_back(board->lineCacheEntry(int(Line) * 3 + row).isEmpty());
        return forgotten;
    }

    void expectCase(const TimeRollingCase& c)
    {
        SCOPED_TRACE(c.name);
        openHeat(c.heat);
        const PageShape shape = shapeOf(c.page);
        QByteArray expected;
        switch (c.drawn) {
        case Drawn::Nothing:
            break;
        case Drawn::ZeroTime:
            expected = timeField(shape, 0);
            break;
        case Drawn::LapTime:
            expected = timeField(shape, Lap7);
            break;
        case Drawn::Blank:
            expected = blankOf(shape);
            break;
        }
        cacheNames();
        const uint shownTop = 5;
        board->boardPageState(Line).shownTopPosition = shownTop;
        expectCommandOutcome(c.page, c.command, expected, c.resets, c.holdReleases, c.armedChannel);
        // Only a blank of a wide page forgets the names cached for the line.
        const std::vector<bool> kept{false, false, false};
        EXPECT_EQ(forgottenNames(), c.drawn == Drawn::Blank ? shape.forgotten : kept);
        EXPECT_EQ(board->boardPageState(Line).shownTopPosition, c.forgetsShownTop ? 0u : shownTop);
    }
};

TEST_F(TimeRollingPagesTest, BoardSetZeroFollowsTheSwimmersTimeInEachPageShape)
{
    const auto show = [](uint channel, boost::optional<uint> bib = 7u) {
        return athlete(C::SHOW_TIME, bib, channel);
    };
    const std::vector<TimeRollingCase> cases{
        // A zero time when the swimmer comes on the line.
        {"narrow zero time", 60, HeatState::Unranked, athlete(C::SHOW_ATHLETE, 9u), Drawn::ZeroTime, {}},
        {"narrow three-row zero time", 61, HeatState::Unranked, athlete(C::SHOW_ATHLETE, 9u), Drawn::ZeroTime, {}},
        {"wide zero time", 62, HeatState::Unranked, athlete(C::SHOW_ATHLETE, 9u), Drawn::ZeroTime, {}},
        {"wide three-row zero time", 63, HeatState::Ranked, athlete(C::SHOW_ATHLETE, 9u), Drawn::ZeroTime, {}},
        // The three clears stop channel 0 and blank the page's part.
        {"narrow clear", 60, HeatState::Unranked, athlete(C::CLEAR, 7u), Drawn::Blank, {0}, 0, {}, true},
        {"narrow clear without name", 61, HeatState::Unranked, athlete(C::CLEAR_NO_NAME, 7u), Drawn::Blank, {0}, 0,
         {}, true},
        {"wide clear", 62, HeatState::Unranked, athlete(C::CLEAR, 7u), Drawn::Blank, {0}, 0, {}, true},
        {"wide clear of the athlete", 62, HeatState::Unranked, athlete(C::CLEAR_ATHLETE, 7u), Drawn::Blank, {0}, 0,
         {}, true},
        {"wide three-row clear without name", 63, HeatState::Unranked, athlete(C::CLEAR_NO_NAME, 7u),
         Drawn::Blank, {0}, 0, {}, true},
        {"wide clear of the dual lanes is not served", 62, HeatState::Unranked,
         athlete(C::CLEAR_DUAL_LANES, 7u), Drawn::Nothing, {}},
        // The finish leaves the line to the heat's ranking, even with a time.
        {"narrow finish", 60, HeatState::Ranked, show(Stop), Drawn::Blank, {}, 1},
        {"wide finish", 62, HeatState::Ranked, show(Stop), Drawn::Blank, {}, 1},
        {"wide three-row finish", 63, HeatState::Ranked, show(Stop), Drawn::Blank, {}, 1},
        // A swimmer out of the ranking: board set 0 moves on at once.
        {"wide finish of a swimmer not ranked", 62, HeatState::Ranked, show(Stop, 12u), Drawn::Nothing, {}, 1},
        {"wide finish without a ranking", 62, HeatState::Unranked, show(Stop), Drawn::Nothing, {}, 1},
        {"wide finish without a swimmer", 62, HeatState::Ranked, show(Stop, boost::none), Drawn::Nothing, {}, 1},
        {"narrow lap without a ranking", 60, HeatState::Unranked, show(FirstLap), Drawn::Nothing, {}, 1},
        {"wide three-row lap without a ranking", 63, HeatState::Unranked, show(FirstLap), Drawn::Nothing, {}, 1},
        // A lap of a ranked swimmer shows the lap's time; a lap not passed
        // blanks the part and moves on.
        {"narrow lap time", 60, HeatState::Ranked, show(FirstLap), Drawn::LapTime, {}},
        {"wide lap time", 62, HeatState::Ranked, show(FirstLap), Drawn::LapTime, {}},
        {"wide three-row lap time", 63, HeatState::Ranked, show(FirstLap), Drawn::LapTime, {}},
        {"narrow lap not passed", 61, HeatState::Ranked, show(SecondLap), Drawn::Blank, {}, 1},
        {"wide lap not passed", 62, HeatState::Ranked, show(SecondLap), Drawn::Blank, {}, 1},
        {"wide three-row lap not passed", 63, HeatState::Ranked, show(SecondLap), Drawn::Blank, {}, 1},
        // The running time.
        {"narrow stop of the running time", 60, HeatState::Unranked, athlete(C::STOP_RUNNING_TIME, 9u),
         Drawn::Nothing, {0}},
        {"wide stop of the running time", 63, HeatState::Unranked, athlete(C::STOP_RUNNING_TIME, 9u),
         Drawn::Nothing, {0}},
        {"narrow start of a swimmer in the water", 60, HeatState::Unranked, athlete(C::START_RUNNING_TIME, 9u),
         Drawn::Nothing, {}, 0, 0},
        {"narrow three-row start of a swimmer in the water", 61, HeatState::Unranked,
         athlete(C::START_RUNNING_TIME, 9u), Drawn::Nothing, {}, 0, 0},
        {"wide start of a swimmer in the water", 62, HeatState::Unranked, athlete(C::START_RUNNING_TIME, 9u),
         Drawn::Nothing, {}, 0, 0},
        {"wide three-row start of a swimmer in the water", 63, HeatState::Ranked,
         athlete(C::START_RUNNING_TIME, 9u), Drawn::Nothing, {}, 0, 0},
        {"narrow start after the first arrival", 60, HeatState::Arrived, athlete(C::START_RUNNING_TIME, 9u),
         Drawn::Nothing, {}},
        {"wide start after the first arrival", 62, HeatState::Arrived, athlete(C::START_RUNNING_TIME, 9u),
         Drawn::Nothing, {}},
        {"wide three-row start after the first arrival", 63, HeatState::Arrived,
         athlete(C::START_RUNNING_TIME, 9u), Drawn::Nothing, {}},
        {"narrow start of a swimmer not started", 61, HeatState::Unranked, athlete(C::START_RUNNING_TIME, 12u),
         Drawn::Blank, {0}},
        {"wide start of a swimmer not started", 62, HeatState::Unranked, athlete(C::START_RUNNING_TIME, 12u),
         Drawn::Blank, {0}},
        {"wide three-row start of a swimmer who finished", 63, HeatState::Unranked,
         athlete(C::START_RUNNING_TIME, 7u), Drawn::Blank, {0}},
        // Codes board set 0 does not carry out.
        {"wide scroll on board set 0", 62, HeatState::Ranked, athlete(C::SCROLL_RANKING, 7u), Drawn::Nothing, {}},
        {"wide refresh on board set 0", 63, HeatState::Ranked, athlete(C::REFRESH_RANKING, 7u), Drawn::Nothing, {}},
        // Board set 1 rolls the ranking: it neither shows nor arms a time;
        // its clear draws nothing and forgets the top shown, the others do
        // nothing.
        {"wide zero time on board set 1", 62, HeatState::Ranked, onBoardSet(1, athlete(C::SHOW_ATHLETE, 9u)),
         Drawn::Nothing, {}},
        {"wide start on board set 1", 63, HeatState::Unranked, onBoardSet(1, athlete(C::START_RUNNING_TIME, 9u)),
         Drawn::Nothing, {}},
        {"narrow stop on board set 1", 60, HeatState::Unranked, onBoardSet(1, athlete(C::STOP_RUNNING_TIME, 9u)),
         Drawn::Nothing, {}},
        {"wide clear on board set 1", 62, HeatState::Unranked, onBoardSet(1, athlete(C::CLEAR, 7u)), Drawn::Nothing,
         {}, 0, {}, true},
        {"wide clear of the athlete on board set 1", 63, HeatState::Unranked,
         onBoardSet(1, athlete(C::CLEAR_ATHLETE, 7u)), Drawn::Nothing, {}},
        {"narrow clear without name on board set 1", 61, HeatState::Unranked,
         onBoardSet(1, athlete(C::CLEAR_NO_NAME, 7u)), Drawn::Nothing, {}},
        // No third board set.
        {"wide clear on board set 2", 62, HeatState::Unranked, onBoardSet(2, athlete(C::CLEAR, 7u)), Drawn::Nothing,
         {}},
        {"wide start on board set 2", 63, HeatState::Unranked, onBoardSet(2, athlete(C::START_RUNNING_TIME, 9u)),
         Drawn::Nothing, {}},
    };
    for (const TimeRollingCase& c : cases)
        expectCase(c);
}

// Armed, the line shows the swimmer's running time at each pass of channel
// 0's event: in the narrow pages in the large time font over 90 units, in
// the wide pages across the band.
TEST_F(TimeRollingPagesTest, ArmedRunningTimeRunsAtEachPass)
{
    for (const uint page : {60u, 61u, 62u, 63u}) {
        SCOPED_TRACE(page);
        openHeat(HeatState::Unranked);
        const PageShape shape = shapeOf(page);
        DisplayboardCommand start;
        athlete(C::START_RUNNING_TIME, 9u)(start);
        board->bdispFunctions().value(page)(start, Line);
        framesUpToMark();
        ASSERT_EQ(channelHoldingLine(), boost::optional<int>(0));
        const int entry = UI::FunctionDisplayboard::FirstChannelEvent;
        const PassingScheduler::Armed* armed = scheduler.armedIn(entry);
        ASSERT_NE(armed, nullptr);
        EXPECT_EQ(armed->intervalMs, 1000u);
        for (const qint64 later : {qint64(0), TicksPerSecond}) {
            board->writeRunningField(Pelora, 0, Y, 0, Cen, shape.font, shape.fieldWidth, Run9 + later, '\0',
                                     false);
            const QByteArray expected = framesUpToMark();
            UI::Clock::setFixedTicks(T + BoardDelay + later);
            scheduler.pass(entry);
            EXPECT_EQ(readable(framesUpToMark()), readable(expected)) << later;
        }
        UI::Clock::setFixedTicks(T);
        scheduler.forget();
    }
}

} // namespace timerollingpages_test
} // namespace Kx::Qiv3::Test
