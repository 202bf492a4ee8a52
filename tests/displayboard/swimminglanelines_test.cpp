// The swimming lane lines as a board reads them off the socket: the lanes of
// a heat by finishing place, with their time or their gap to the heat's
// winner and, on a wide line, the swimmer's name; in both line sizes.
#include "boardracetest.h"
#include "fixtureevents.h"
#include "graphicframes.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace swimminglanelines_test {

using namespace Kx::Qiv3;
using EventPtr = Entities::EntityPtr<Entities::Event>;
using Frames = std::vector<std::string>;
using Test::clearFrame;
using Test::drawFrame;
using Test::FixtureEvent;
using Test::storeFixtureEvents;

constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint Start = Qiv3Enum::QSTART;
constexpr uint Hundredths = Qiv3Enum::TIME_PRECISION_CEN;
constexpr qint64 TicksPerSecond = 50000;
constexpr qint64 HeatStart = 36000 * TicksPerSecond;
// The ranking has this many rows.
constexpr int RankingRows = 10;
// Heat 1 has this many lanes placed: a place above it is cleared.
constexpr uint HeatOnePlaced = 5;

// A time of the lane lines' column, in the boards' running format.
std::string laneTimeFrame(uint boardType, int y, uint font, qint64 ticks, char sign)
{
    return Test::timeFrame(boardType, 42, y, font, 48, Qiv3Enum::QFMT_RUNNING | Hundredths, ticks, sign);
}

// A lane of a fixture heat: its bib, stored arrival, the side its last lap
// ended on and the swimmer's time (none: no touch on that side).
struct FixtureLane
{
    uint lane;
    uint bib;
    uint arrival;
    int side;
    boost::optional<qint64> seconds100;
};

// Heat 1: the winner's arrival is stored as 11 and its lap ended on side 1,
// whose touch alone gives its time (side 0 holds an earlier lap); place 10
// is stored as 10, after a lane that touched with 0 stored; place 4 has no
// touch.
const std::vector<FixtureLane> HeatOne{
    {1, 44, 0, 0, 2900}, {2, 41, 2, 0, 3100}, {4, 42, 11, 1, 3000}, {5, 43, 10, 0, 4000},
    {7, 45, 3, 0, 3575}, {8, 46, 4, 0, boost::none},
};
// Heat 2: two of its three swimmers have finished.
const std::vector<FixtureLane> HeatTwo{{1, 51, 1, 0, 5000}, {3, 52, 2, 0, 5250}, {4, 53, 0, 0, boost::none}};
// Heat 3: all ten lanes placed, the last one stored as 20.
const std::vector<FixtureLane> HeatThree{{1, 61, 1, 0, 6010}, {2, 62, 2, 0, 6020}, {3, 63, 3, 0, 6030},
                                         {4, 64, 4, 0, 6040}, {5, 65, 5, 0, 6050}, {6, 66, 6, 0, 6060},
                                         {7, 67, 7, 0, 6070}, {8, 68, 8, 0, 6080}, {9, 69, 9, 0, 6090},
                                         {10, 70, 20, 0, 6100}};

// A swimming race of the race file with its events, a real-time ranking of
// ten rows, two heats in the worker's memory and swimmers' names; its board
// is read by a client on the loopback.
class SwimmingLaneLinesTest : public Test::BoardRaceTest
{
protected:
    void openSwimming()
    {
        openBoard("SW_MA");
        race->setTimePrecision(Hundredths);
        storeAthlete(42, "Li", "na");
        storeAthlete(45, "Ek", "bo");
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
        emit race->modelsReset();
        rankTenRows();

        program = UI::programOf<UI::PrgSwimming>(race);
        ASSERT_NE(program, nullptr);
        program->setTotalSides(2);
        auto worker = std::make_unique<UI::SwimmingThread>();
        worker->setSwimmingHeat(1, heatOf(1, HeatOne));
        worker->setSwimmingHeat(2, heatOf(2, HeatTwo));
        worker->setSwimmingHeat(3, heatOf(3, HeatThree));
        worker->setMemoryActive(true);
        program->setSwimmingThread(std::move(worker));
    }

    void storeAthlete(uint bib, const char* surname, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, 'ITA')"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, surname, name});
    }

    void rankTenRows()
    {
        UI::RankingsListModelEx& model = *race->realTimeRankingModel();
        model.setRankRun(1);
        Entities::EntityList<Entities::Ranking> list;
        for (int rank = 1; rank <= RankingRows; ++rank) {
            auto row = UI::FunctionDisplayboard::RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            row->setidRankingSet(race->idRace());
            row->setBibNumber(100 + rank);
            row->setRun(1);
            row->setLogicalChannel(Stop);
            row->setProperty("Rank", rank);
            list.append(row);
        }
        model.updateList(list);
        model.setRankingUpdated(true);
    }

    // The heat with each swimmer's start and touch stored in the race; the
    // other side of a lane holds a lap half-way.
    UI::LaneHeats::SwimmingHeat heatOf(uint run, const std::vector<FixtureLane>& lanes)
    {
        UI::LaneHeats::SwimmingHeat heat;
        heat.totalLaps = 2;
        for (const FixtureLane& fixture : lanes) {
            UI::LaneHeats::Lane& lane = heat.lanes[fixture.lane - 1];
            lane.bibNumber = fixture.bib;
            lane.arrival = fixture.arrival;
            lane.laps = fixture.side == 0 ? std::array<uint, 2>{2, 1} : std::array<uint, 2>{1, 0};
            const qint64 touch = fixture.seconds100.value_or(0) * TicksPerSecond / 100;
            std::vector<FixtureEvent> events{{fixture.bib, run, Start, HeatStart},
                                             {fixture.bib, run, 1, HeatStart + touch / 2}};
            if (fixture.seconds100)
                events.push_back({fixture.bib, run, Stop, HeatStart + touch});
            const std::vector<EventPtr> kept = storeFixtureEvents(*race, stored, events);
            const int otherSide = 1 - fixture.side;
            lane.touchEvent[size_t(otherSide)] = kept[1];
            if (fixture.seconds100)
                lane.touchEvent[size_t(fixture.side)] = kept[2];
        }
        return heat;
    }

    UI::PrgSwimming* program = nullptr;
};

// The two line sizes: font, line height and the y of sub-lines 1 and 2.
struct Size
{
    const char* name;
    bool large;
    uint font;
    int height;
    int subLine1Y;
    int subLine2Y;
};

const Size Small{"8 px", false, 1, 8, 8, 16};
const Size Large{"12 px", true, 2, 12, 12, 12};

// What a case expects on the line.
enum class Line {
    Nothing,
    // Cleared over the line's width (90, or 180 when wide).
    Cleared,
    // The time column cleared over 90 pixels: the lane has no time.
    NoTime,
    // Place and lane, then the time (or the gap with its sign).
    Drawn,
};

struct LaneCase
{
    const char* name;
    uint boardType;
    uint run;
    uint place;
    uint subLine;
    bool gap;
    bool wide;
    uint highest;
    bool answer;
    Line line;
    // The text at x 0 and the time column of a drawn line.
    QByteArray laneText;
    qint64 ticks;
    char sign;
    // The name of a wide line (empty: the field is only cleared).
    QByteArray swimmer;
};

constexpr qint64 Hundredth = TicksPerSecond / 100;

TEST_F(SwimmingLaneLinesTest, ShowsTheLaneAtEachPlaceInBothSizes)
{
    const std::vector<LaneCase> cases{
        {"the winner stored as 11, timed on side 1", 1, 1, 1, 0, false, false, 0, true, Line::Drawn,
         "1 \xffL4 ", 3000 * Hundredth, 0, {}},
        {"place 2", 1, 1, 2, 1, false, false, 0, true, Line::Drawn, "2 \xffL2 ", 3100 * Hundredth, 0, {}},
        {"place 10 of a heat of five placed lanes", 1, 1, 10, 2, false, false, 0, true, Line::Cleared, {}, 0, 0,
         {}},
        {"place 10 found from a stored 20", 1, 3, 10, 2, false, false, 0, true, Line::Drawn, "10\xffL10",
         6100 * Hundredth, 0, {}},
        {"place 5, the last placed", 1, 1, 5, 0, false, false, 0, true, Line::Nothing, {}, 0, 0, {}},
        {"the pixel board", 13, 1, 2, 1, false, false, 0, true, Line::Drawn, "2 \xffL2 ", 3100 * Hundredth, 0, {}},
        {"gap: the winner's own time", 1, 1, 1, 1, true, false, 0, true, Line::Drawn, "1 \xffL4 ",
         3000 * Hundredth, 0, {}},
        {"gap: place 2 behind the winner", 1, 1, 2, 1, true, false, 0, true, Line::Drawn, "2 \xffL2 ",
         100 * Hundredth, '+', {}},
        {"gap: place 10 behind the winner", 13, 3, 10, 0, true, false, 0, true, Line::Drawn, "10\xffL10",
         90 * Hundredth, '+', {}},
        {"a place without a touch", 1, 1, 4, 1, false, false, 0, true, Line::NoTime, {}, 0, 0, {}},
        {"a stored 0 is not placed", 1, 2, 10, 1, false, false, 0, true, Line::Cleared, {}, 0, 0, {}},
        {"two finished lanes: place 1", 1, 2, 1, 0, false, false, 0, true, Line::Drawn, "1 \xffL1 ",
         5000 * Hundredth, 0, {}},
        {"two finished lanes: place 2", 1, 2, 2, 1, false, false, 0, true, Line::Drawn, "2 \xffL3 ",
         5250 * Hundredth, 0, {}},
        {"two placed lanes: place 3 is cleared", 1, 2, 3, 2, false, false, 0, true, Line::Cleared, {}, 0, 0, {}},
        {"highest 2, place 3", 1, 1, 3, 1, false, false, 2, false, Line::Cleared, {}, 0, 0, {}},
        {"highest 2, place 3, wide", 1, 1, 3, 1, false, true, 2, false, Line::Cleared, {}, 0, 0, {}},
        {"highest 3, place 3", 1, 1, 3, 1, false, false, 3, true, Line::Drawn, "3 \xffL7 ", 3575 * Hundredth, 0,
         {}},
        {"above the placed lanes", 1, 1, 6, 1, false, false, 0, true, Line::Cleared, {}, 0, 0, {}},
        {"above the placed lanes, wide", 13, 1, 11, 0, false, true, 0, true, Line::Cleared, {}, 0, 0, {}},
        {"wide with the name", 1, 1, 1, 1, false, true, 0, true, Line::Drawn, "1 \xffL4 ", 3000 * Hundredth, 0,
         "LI Na"},
        {"wide gap with the name", 1, 1, 3, 0, true, true, 0, true, Line::Drawn, "3 \xffL7 ", 575 * Hundredth,
         '+', "EK Bo"},
        {"wide without a name", 1, 1, 2, 1, false, true, 0, true, Line::Drawn, "2 \xffL2 ", 3100 * Hundredth, 0,
         {}},
        {"wide without a touch", 1, 1, 4, 1, false, true, 0, true, Line::NoTime, {}, 0, 0, {}},
    };
    openSwimming();
    const uint row = 2;
    for (const Size& size : {Small, Large}) {
        for (const LaneCase& c : cases) {
            SCOPED_TRACE(testing::Message() << size.name << ": " << c.name);
            board->setIsRankingTimeInGap(c.gap);
            board->invalidateLines(row, true, true, true);
            UI::DisplayboardCommand command;
            command.boardType = c.boardType;
            command.run = c.run;
            bool answer = !c.answer;
            const Frames frames = framesOf([&] {
                answer = size.large ? board->showSwimmingLaneLinesLarge(command, c.place, row, c.subLine, c.wide,
                                                                        0x80, c.highest)
                                    : board->showSwimmingLaneLines(command, c.place, row, c.subLine, c.wide, 0x80,
                                                                   c.highest);
            });
            EXPECT_EQ(answer, c.answer);
            const int subY = c.subLine == 0 ? 0 : c.subLine == 1 ? size.subLine1Y : size.subLine2Y;
            const int y = 24 * int(row) + subY;
            Frames expected;
            switch (c.line) {
            case Line::Nothing:
                break;
            case Line::Cleared:
                expected.push_back(clearFrame(c.boardType, 0, y, c.wide ? 180 : 90, size.height, 0x80));
                break;
            case Line::NoTime:
                expected.push_back(clearFrame(c.boardType, 0, y, 90, size.height, 0x80));
                break;
            case Line::Drawn:
                expected.push_back(drawFrame(c.boardType, 0, y, 0x80, size.font, c.laneText));
                expected.push_back(laneTimeFrame(c.boardType, y, size.font, c.ticks, c.sign));
                break;
            }
            if (c.wide && (c.line == Line::Drawn || c.line == Line::NoTime)) {
                expected.push_back(clearFrame(c.boardType, 95, y, 90, size.height, 0x80));
                if (!c.swimmer.isEmpty())
                    expected.push_back(drawFrame(c.boardType, 95, y, 0x80, size.font, c.swimmer));
            }
            EXPECT_EQ(frames, expected);
            // A cleared line is drawn anew: its name is no longer cached.
            if (c.line == Line::Cleared) {
                const int key = int(row) * 3 + int(size.large ? (c.subLine != 0 ? 1 : 0) : c.subLine);
                EXPECT_EQ(board->lineCacheEntry(key), QString());
            }
        }
    }
}

TEST_F(SwimmingLaneLinesTest, NumbersTheLanesAsThePoolCountsThem)
{
    openSwimming();
    program->setIsLaneNumberFrom0(true);
    UI::DisplayboardCommand command;
    command.boardType = 1;
    command.run = 1;
    // The winner swims in lane 4, the pool's lane 3.
    const Frames frames = framesOf([&] { board->showSwimmingLaneLines(command, 1, 0, 0, false, 0x80, 0); });
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), drawFrame(1, 0, 0, 0x80, 1, "1 \xffL3 "));
}

TEST_F(SwimmingLaneLinesTest, DrawsNothingWithoutTheSwimmingProgram)
{
    openBoard("SI_AS");
    UI::DisplayboardCommand command;
    command.boardType = 1;
    command.run = 1;
    bool small = false;
    bool large = false;
    EXPECT_EQ(framesOf([&] {
                  small = board->showSwimmingLaneLines(command, 1, 0, 0, true, 0x80, 0);
                  large = board->showSwimmingLaneLinesLarge(command, 1, 0, 0, true, 0x80, 0);
              }),
              Frames{});
    EXPECT_TRUE(small);
    EXPECT_TRUE(large);
}

// The swimming pages of the athlete's time beside the heat's rolling ranking:
// board set 1 rolls the lanes by place for a finish, two rows of 12 units or
// three of 8, and draws nothing for a lap; board set 0 shows a zero time for
// the athlete.
TEST_F(SwimmingLaneLinesTest, TimeAndRollingPagesRollTheHeatsPlacesForAFinish)
{
    openSwimming();
    board->setRankScroll(1, 1);
    UI::DisplayboardCommand scroll;
    scroll.code = UI::DisplayboardCommand::SCROLL_RANKING;
    scroll.boardIndex = 1;
    scroll.run = 1;
    scroll.logicalChannel = Stop;
    const auto counted = [](const Frames& frames, const std::string& frame) {
        return std::count(frames.begin(), frames.end(), frame);
    };
    const Frames two = framesOf([&] { board->bdispFunctions().value(60)(scroll, 2); });
    EXPECT_EQ(counted(two, drawFrame(1, 0, 48, 0x80, 2, "1 \xffL4 ")), 1) << ::testing::PrintToString(two);
    EXPECT_EQ(counted(two, drawFrame(1, 0, 60, 0x80, 2, "2 \xffL2 ")), 1);
    EXPECT_EQ(board->rankScrollNextStart(), 3u);

    UI::DisplayboardCommand lap = scroll;
    lap.code = UI::DisplayboardCommand::SHOW_TIME;
    lap.logicalChannel = 1;
    EXPECT_EQ(framesOf([&] { board->bdispFunctions().value(61)(lap, 2); }), Frames{});

    UI::DisplayboardCommand finish = lap;
    finish.logicalChannel = Stop;
    const Frames three = framesOf([&] { board->bdispFunctions().value(61)(finish, 2); });
    EXPECT_EQ(counted(three, drawFrame(1, 0, 48, 0x80, 1, "1 \xffL4 ")), 1) << ::testing::PrintToString(three);
    EXPECT_EQ(counted(three, drawFrame(1, 0, 56, 0x80, 1, "2 \xffL2 ")), 1);
    EXPECT_EQ(counted(three, drawFrame(1, 0, 64, 0x80, 1, "3 \xffL7 ")), 1);

    UI::DisplayboardCommand athlete;
    athlete.code = UI::DisplayboardCommand::SHOW_ATHLETE;
    athlete.bibNumber = 42u;
    athlete.run = 1;
    const Frames zero = framesOf([&] { board->bdispFunctions().value(60)(athlete, 2); });
    EXPECT_EQ(zero, framesOf([&] { board->writeField(1, 0, 48, 0, Hundredths, 6, 90, qint64(0), '\0', boost::none); }));
    EXPECT_FALSE(zero.empty());
}

// The wide swimming pages roll the heat's places across the whole band on
// board set 1: two rows of 12 units (62) or three of 8 (63), each with the
// swimmer's name in the right half; only a finish draws them, a scroll
// counts the rows drawn and the end check asks for a restart past the last
// place shown. Each case on a board of its own, read off the loopback.
struct WidePlace
{
    uint place;
    QByteArray laneText;
    qint64 ticks;
    QByteArray swimmer;
};

// Heat 1's places as the wide rows show them; place 5 has no lane, place 4
// no touch, and the places beyond the five lanes placed are cleared.
const std::vector<WidePlace> HeatOnePlaces{{1, "1 \xffL4 ", 3000 * Hundredth, "LI Na"},
                                           {2, "2 \xffL2 ", 3100 * Hundredth, {}},
                                           {3, "3 \xffL7 ", 3575 * Hundredth, "EK Bo"}};
constexpr uint PlaceWithoutTouch = 4;

Frames wideRowFrames(const Size& size, int y, uint place, uint highest)
{
    if (place > HeatOnePlaced || (highest != 0 && place > highest))
        return {clearFrame(1, 0, y, 180, size.height, 0x80)};
    if (place == PlaceWithoutTouch)
        return {clearFrame(1, 0, y, 90, size.height, 0x80), clearFrame(1, 95, y, 90, size.height, 0x80)};
    const auto shown = std::find_if(HeatOnePlaces.begin(), HeatOnePlaces.end(),
                                    [place](const WidePlace& p) { return p.place == place; });
    if (shown == HeatOnePlaces.end())
        return {};
    Frames frames{drawFrame(1, 0, y, 0x80, size.font, shown->laneText),
                  laneTimeFrame(1, y, size.font, shown->ticks, 0), clearFrame(1, 95, y, 90, size.height, 0x80)};
    if (!shown->swimmer.isEmpty())
        frames.push_back(drawFrame(1, 95, y, 0x80, size.font, shown->swimmer));
    return frames;
}

struct WideRollingCase
{
    const char* name;
    uint page;
    uint code;
    uint channel;
    uint boardIndex;
    uint top;
    uint highest;
    // The top the page drew on its last scroll.
    uint shownBefore;
    // The places drawn in rows 0, 1, 2; none: nothing is drawn.
    std::vector<uint> places;
    uint topAfter;
    uint nextStartAfter;
    bool restarts;
    uint shownAfter;
};

class WideRollingPagesTest : public SwimmingLaneLinesTest
{
protected:
    // A board of its own, its rolling state untouched.
    void freshBoard()
    {
        client.reset();
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
        emit race->modelsReset();
        client = std::make_unique<Kx::Qiv3::Test::BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(Kx::Qiv3::Test::pumpUntil([&] { return board->clientCount() > 0; }, Kx::Qiv3::Test::WaitMs));
    }
};

TEST_F(WideRollingPagesTest, BoardSetOneRollsTheHeatsPlacesAcrossTheBand)
{
    const uint scroll = UI::DisplayboardCommand::SCROLL_RANKING;
    const uint refresh = UI::DisplayboardCommand::REFRESH_RANKING;
    const uint show = UI::DisplayboardCommand::SHOW_TIME;
    const uint clear = UI::DisplayboardCommand::CLEAR;
    const uint lap = 1;
    const std::vector<WideRollingCase> cases{
        {"two rows from the first place", 62, scroll, Stop, 1, 1, 0, 0, {1, 2}, 1, 3, false, 1},
        {"three rows from the first place", 63, scroll, Stop, 1, 1, 0, 0, {1, 2, 3}, 1, 4, false, 1},
        {"a place without a touch keeps its row", 62, scroll, Stop, 1, 3, 0, 0, {3, 4}, 3, 3, false, 3},
        {"places without a lane draw nothing in their rows", 63, scroll, Stop, 1, 5, 0, 0, {5, 6, 7}, 5, 4,
         false, 5},
        {"the last place and one past the ranking", 62, scroll, Stop, 1, 10, 0, 0, {10, 11}, 10, 3, true, 10},
        {"three rows past the highest place shown", 63, scroll, Stop, 1, 1, 2, 0, {1, 2, 3}, 1, 3, true, 1},
        {"the end check at the last window", 63, scroll, Stop, 1, 8, 0, 0, {8, 9, 10}, 8, 4, true, 8},
        {"a scroll at the top shown draws nothing but checks the end", 62, scroll, Stop, 1, 9, 0, 9, {}, 9, 1,
         true, 9},
        {"a scroll for a lap draws nothing and checks no end", 63, scroll, lap, 1, 10, 0, 0, {}, 10, 1, false, 0},
        {"a finish redraws without counting", 62, show, Stop, 1, 2, 0, 7, {2, 3}, 2, 1, false, 7},
        {"a lap draws nothing and checks no end", 62, show, lap, 1, 10, 0, 0, {}, 10, 1, false, 0},
        {"a refresh redraws without counting", 63, refresh, Stop, 1, 1, 0, 1, {1, 2, 3}, 1, 1, false, 1},
        {"a refresh at the end asks for a restart", 63, refresh, Stop, 1, 9, 0, 0, {9, 10, 11}, 9, 1, true, 0},
        {"a clear restarts the rolling and forgets the top shown", 62, clear, Stop, 1, 5, 0, 5, {}, 1, 1, false,
         0},
        {"a clear leaves a ranking that does not roll standing", 63, clear, Stop, 1, 0, 0, 5, {}, 0, 1, false, 0},
        {"a clear of the athlete does nothing on board set 1", 62, UI::DisplayboardCommand::CLEAR_ATHLETE, Stop, 1,
         5, 0, 5, {}, 5, 1, false, 5},
        {"a clear without name does nothing on board set 1", 63, UI::DisplayboardCommand::CLEAR_NO_NAME, Stop, 1,
         5, 0, 5, {}, 5, 1, false, 5},
        {"the board check starts the rolling", 62, UI::DisplayboardCommand::CHECK_RESET, Stop, 1, 0, 0, 0, {}, 1, 1,
         false, 0},
        {"the board check of board set 0 starts it too", 63, UI::DisplayboardCommand::CHECK_RESET, Stop, 0, 0, 0,
         0, {}, 1, 1, false, 0},
        {"board set 0 does not roll", 62, scroll, Stop, 0, 1, 0, 0, {}, 1, 1, false, 0},
        {"nor does a third board set", 63, show, Stop, 2, 1, 0, 0, {}, 1, 1, false, 0},
    };
    openSwimming();
    const uint line = 2;
    for (const WideRollingCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshBoard();
        board->setMaxScrollIndex(c.highest);
        board->setRankScroll(c.top, 1);
        board->boardPageState(line).shownTopPosition = c.shownBefore;
        UI::DisplayboardCommand command;
        command.code = c.code;
        command.boardIndex = c.boardIndex;
        command.run = 1;
        command.logicalChannel = c.channel;
        const Frames frames = framesOf([&] { board->bdispFunctions().value(c.page)(command, line); });
        const Size& size = c.page == 63 ? Small : Large;
        Frames expected;
        for (uint row = 0; row < c.places.size(); ++row) {
            const int subY = row == 0 ? 0 : row == 1 ? size.subLine1Y : size.subLine2Y;
            const Frames drawn = wideRowFrames(size, 24 * int(line) + subY, c.places.at(row), c.highest);
            expected.insert(expected.end(), drawn.begin(), drawn.end());
        }
        if (!c.places.empty())
            expected.push_back(drawFrame(1, 0, 0, 0, 0, ""));
        EXPECT_EQ(frames, expected);
        EXPECT_EQ(board->rankScrollTop(), c.topAfter);
        EXPECT_EQ(board->rankScrollNextStart(), c.nextStartAfter);
        EXPECT_EQ(board->rankScrollRestarts(), c.restarts);
        EXPECT_EQ(board->boardPageState(line).shownTopPosition, c.shownAfter);
    }
}

} // namespace swimminglanelines_test
