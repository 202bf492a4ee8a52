// The swimming lane and rank pages as a board reads them off the socket: one
// lane or one place per text line, the athlete on course with his lane, one
// lane or place per graphic band and groups of two or three of them, on a
// heat of eight lanes with a tie, empty lanes and a lane still swimming,
// with the static ranking off and on and with the pool's lanes counted from
// 0. The same heat drives the other makers' swimming pages: the ALGE
// ranking lines and the OSM6 and Ares consoles, read byte for byte.
#include "boardracetest.h"
#include "fixtureevents.h"
#include "graphicframes.h"
#include "osm6consoleline.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "displayboard/boardframes.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QUuid>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swimminglanepages_test {

using namespace Kx::Qiv3;
using Cmd = UI::DisplayboardCommand;
using Frames = std::vector<std::string>;
using Test::clearFrame;
using Test::drawFrame;

constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr uint Start = Qiv3Enum::QSTART;
constexpr uint Hundredths = Qiv3Enum::TIME_PRECISION_CEN;
constexpr qint64 TicksPerSecond = 50000;
constexpr qint64 Hundredth = TicksPerSecond / 100;
constexpr qint64 HeatStart = 36000 * TicksPerSecond;
constexpr uint NoBib = 0;
constexpr uint Finished = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA
                          | SWEnum::FLAG_LANE_ARRIVATA;
// Armed for its last touch: on course, not yet placed.
constexpr uint OnCourse =
    SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA | SWEnum::FLAG_LANE_ARMATA;
constexpr uint NotStarted = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
constexpr uint EmptyLane = SWEnum::FLAG_LANE_PRESENTE;

// A lane of the fixture heat: bib, place (ties share one), order of
// arrival, flag word, laps and the finish time.
struct HeatLane
{
    uint lane;
    uint bib;
    uint place;
    uint order;
    uint flags;
    uint laps;
    boost::optional<qint64> hundredths;
};

// Eight lanes in use, two laps: lanes 2 and 5 touch together (place 2,
// orders 2 and 3), lane 4 still swims its last lap, lane 6 is empty, lane
// 8 has no swimmer; five lanes are ranked, lane 1 first.
const std::vector<HeatLane> EightLanes{
    {1, 201, 1, 1, Finished, 2, 3000},  {2, 202, 2, 2, Finished, 2, 3050}, {3, 203, 4, 4, Finished, 2, 3100},
    {4, 204, 0, 0, OnCourse, 1, boost::none}, {5, 205, 2, 3, Finished, 2, 3050}, {6, 0, 0, 0, EmptyLane, 0, boost::none},
    {7, 207, 5, 5, Finished, 2, 3200},  {8, 0, 0, 0, 0, 0, boost::none},
};
constexpr int RankedLanes = 5;

class SwimmingLanePagesTest : public Test::BoardRaceTest
{
protected:
    void openHeat()
    {
        openBoard("SW_MA");
        race->setTimePrecision(Hundredths);
        race->setCurrentRun(1);
        storeAthlete(205, "Ro", "sa");
        race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
        emit race->modelsReset();
        program = UI::programOf<UI::PrgSwimming>(race);
        ASSERT_NE(program, nullptr);
        program->setTotalSides(1);
        program->setTotalLanes(8);
        auto worker = std::make_unique<UI::SwimmingThread>();
        worker->setSwimmingHeat(1, heatOf(EightLanes));
        worker->setMemoryActive(true);
        program->setSwimmingThread(std::move(worker));
        rank(Stop, 1);
    }

    void storeAthlete(uint bib, const char* surname, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                            "VALUES (?, ?, ?, ?, ?, 'ITA')"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), bib, surname, name});
    }

    // The heat's ranking as the worker hands it over: its ranked lanes in
    // order, made at the lap, the lane that leads.
    void rank(uint channel, uint leader)
    {
        Entities::EntityList<Entities::Ranking> list;
        for (int index = 1; index <= RankedLanes; ++index) {
            for (const HeatLane& lane : EightLanes) {
                if (lane.order != uint(index))
                    continue;
                auto row = UI::FunctionDisplayboard::RankingPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
                row->setidRankingSet(race->idRace());
                row->setBibNumber(lane.bib);
                row->setRun(1);
                row->setLogicalChannel(Stop);
                row->setProperty("Rank", lane.place);
                list.append(row);
            }
        }
        race->realTimeRankingModel()->copySwimmingRank(list, channel, leader);
    }

    UI::LaneHeats::SwimmingHeat heatOf(const std::vector<HeatLane>& lanes)
    {
        UI::LaneHeats::SwimmingHeat heat;
        heat.totalLaps = 2;
        for (const HeatLane& fixture : lanes) {
            UI::LaneHeats::Lane& lane = heat.lanes[fixture.lane - 1];
            lane.bibNumber = fixture.bib;
            lane.rank = fixture.place;
            lane.arrival = fixture.order;
            lane.flags = fixture.flags;
            lane.flags2 = fixture.flags;
            lane.laps = {fixture.laps, 0};
            if (fixture.bib == NoBib)
                continue;
            std::vector<Kx::Qiv3::Test::FixtureEvent> events{{fixture.bib, 1, Start, HeatStart}};
            if (fixture.hundredths)
                events.push_back({fixture.bib, 1, Stop, HeatStart + *fixture.hundredths * Hundredth});
            const auto kept = Kx::Qiv3::Test::storeFixtureEvents(*race, stored, events);
            if (fixture.hundredths)
                lane.touchEvent[0] = kept.back();
        }
        return heat;
    }

    void editLane(uint number, uint flags)
    {
        program->swimmingThread()->editHeat(1, [&](UI::LaneHeats::SwimmingHeat& heat) {
            heat.lanes[number - 1].flags = flags;
            heat.lanes[number - 1].flags2 = flags;
        });
    }

    // The frames the page sent for the command on the line: text frames as
    // "line.column:[text]", graphic frames in hex.
    Frames pageFrames(uint page, const Cmd& command, uint line)
    {
        Frames described;
        for (const std::string& frame : framesOf([&] { board->bdispFunctions().value(page)(command, line); }))
            described.push_back(textOrHex(frame));
        return described;
    }

    // The bytes the page sent for the command on the line as they came: the
    // other makers' lines are no frames of ours. The client reads up to a
    // mark of ours written after the call.
    QByteArray vendorBytes(uint page, const Cmd& command, uint line)
    {
        const int before = client->readAtLeast(0, 0).size();
        board->bdispFunctions().value(page)(command, line);
        const int markPosition = 15 * 256;
        board->tab_printf(markPosition, "mark");
        QByteArray mark = UI::BoardFrames::textHeader(markPosition, UI::BoardFrames::TextKind) + "mark";
        UI::BoardFrames::closeFrame(mark);
        Kx::Qiv3::Test::pumpUntil([&] { return client->readAtLeast(0, 0).mid(before).endsWith(mark); },
                                  Kx::Qiv3::Test::WaitMs);
        QByteArray sent = client->received().mid(before);
        EXPECT_TRUE(sent.endsWith(mark));
        sent.chop(mark.size());
        return sent;
    }

    bool refreshes(uint channel, uint line)
    {
        QMutexLocker lock(&board->boardMutex());
        return board->cyclicFunctions(int(channel)).contains(line);
    }

    QVariant answer(uint page, uint code, uint line, uint boardIndex = 0)
    {
        Cmd query;
        query.code = code;
        query.boardIndex = boardIndex;
        return board->bdispFunctions().value(page)(query, line);
    }

    static std::string textOrHex(const std::string& hex)
    {
        const std::string described =
            Kx::Qiv3::Test::textFrameDescription(QByteArray::fromHex(QByteArray::fromStdString(hex)));
        return described.empty() ? hex : described;
    }

    static std::string text(uint line, int column, const std::string& shown)
    {
        return std::to_string(line) + "." + std::to_string(column) + ":[" + shown + "]";
    }

    // A time in the text column right of the 9-character head, or in the
    // one-line page's column 3: a blank, then the time.
    static Frames longTime(uint line, const std::string& time)
    {
        return {text(line, 9, " "), text(line, 10, "   " + time)};
    }
    static Frames shortTime(uint line, const std::string& time)
    {
        return {text(line, 3, " "), text(line, 4, time)};
    }

    // A graphic time field as the board writes it.
    std::string graphicTime(uint boardType, int x, int y, uint operation, uint font, int width, qint64 ticks)
    {
        const Frames frames = framesOf([&] {
            board->writeField(boardType, x, y, operation, Hundredths, font, width, ticks, '\0', boost::none);
        });
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? std::string() : frames.front();
    }

    static Cmd command(uint code, uint boardIndex, boost::optional<uint> bib = boost::none, uint channel = Stop)
    {
        Cmd made;
        made.code = code;
        made.boardIndex = boardIndex;
        made.bibNumber = bib;
        made.run = 1;
        made.logicalChannel = channel;
        made.displayMode = 0;
        return made;
    }

    UI::PrgSwimming* program = nullptr;
};

std::string blanks(int count)
{
    return std::string(size_t(count), ' ');
}

// The frames of a case, in order.
Frames joined(std::initializer_list<Frames> parts)
{
    Frames all;
    for (const Frames& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// --- Queries ---

struct QueryCase
{
    uint page;
    uint line;
    uint code;
    uint boardIndex;
    bool fromZero;
    QVariant expected;
};

TEST_F(SwimmingLanePagesTest, PagesAnswerTheirNamesSamplesAndLinesPerBoardSet)
{
    const uint name = Cmd::GET_NAME;
    const uint sample = Cmd::GET_SAMPLE;
    const uint second = Cmd::GET_SAMPLE_2;
    const std::vector<QueryCase> cases{
        {43, 1, Cmd::GET_BOARD_TYPE, 0, false, "Pannero"},
        {43, 1, Cmd::GET_LINES, 0, false, " 2"},
        {51, 1, name, 0, false, "Lane Rank Time Name"},
        {117, 1, sample, 0, false, "34 345678"},
        {43, 1, sample, 0, false, "L12 R34   34:56.78"},
        {43, 1, name, 1, false, QVariant()},
        {41, 3, name, 0, false, "Lane 3 RRank Time"},
        {41, 3, name, 0, true, "Lane 2 RRank Time"},
        {49, 3, sample, 1, false, "Lane 3 R34  34:56.78 Name"},
        {115, 3, sample, 1, false, " 3 345678"},
        {41, 3, Cmd::GET_KIND, 0, false, "Static"},
        {41, 0, Cmd::GET_BOARD_TYPE, 0, false, QVariant()},
        {41, 11, Cmd::GET_BOARD_TYPE, 0, false, QVariant()},
        {42, 4, name, 0, false, "R 4 LLane Time"},
        {42, 4, sample, 0, false, "R 4 L34   34:56.78"},
        {42, 4, sample, 1, false, "R 4 L34  34:56.78"},
        {50, 4, sample, 1, false, "R 4 L34  34:56.78 Name"},
        {42, 4, Cmd::GET_KIND, 1, false, "Dynamic"},
        {42, 4, second, 1, false, ""},
        {47, 2, name, 0, false, "L 2 RRank Time"},
        {47, 2, name, 1, false, "L 2 RRank Time  "},
        {47, 2, sample, 1, true, "L 1  R12      "},
        {47, 2, Cmd::GET_LINES, 1, false, "1"},
        {47, 0, name, 1, false, QVariant()},
        {48, 5, name, 1, false, "R 5 LLane Time"},
        {48, 5, sample, 0, false, "R 5 L12"},
        {48, 11, name, 0, false, QVariant()},
        {58, 2, name, 1, false, "L3-4  Rank Time"},
        {54, 1, name, 1, false, "L2-4  Rank Time"},
        {54, 4, name, 1, false, QVariant()},
        {46, 1, second, 1, false, "L 2 R34  34:56.78 Name"},
        {53, 0, name, 1, true, "L 0 RRank Time"},
        {45, 0, second, 1, false, "L 1 R34  34:56.78 Name"},
        {55, 4, name, 1, false, "R10-10 Lane Time"},
        {59, 1, sample, 1, false, "Ranking 1-2 "},
        {57, 1, second, 1, false, "R12 L34  34:56.78 Name"},
        {52, 1, Cmd::GET_KIND, 1, false, "Dynamic"},
        {52, 1, Cmd::GET_PROGRAMS, 1, false, QVariantList{5}},
    };
    openHeat();
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " line " << c.line << " code " << c.code << " set "
                                        << c.boardIndex << (c.fromZero ? " from 0" : ""));
        program->setIsLaneNumberFrom0(c.fromZero);
        const QVariant answered = answer(c.page, c.code, c.line, c.boardIndex);
        EXPECT_EQ(answered, c.expected) << answered.toString().toStdString() << " / "
                                        << c.expected.toString().toStdString();
    }
}

// --- Text boards ---

// A page's command on a line, the heat's settings, and what the board gets:
// our frames, or the other makers' bytes.
template <typename Sent>
struct PageCase
{
    const char* name;
    uint page;
    uint line;
    Cmd command;
    bool staticRanking;
    bool fromZero;
    Sent expected;
};
using TextCase = PageCase<Frames>;

TEST_F(SwimmingLanePagesTest, TextPagesShowTheHeatLaneByLaneAndPlaceByPlace)
{
    const uint show = Cmd::SHOW_TIME;
    const Frames name205{text(5, 18, blanks(18)), text(5, 18, "RO Sa             ")};
    const std::vector<TextCase> cases{
        // One lane per line (41, 49, 115): the line is the lane.
        {"a lane's place and time", 41, 1, command(show, 1, 201u), false, false,
         joined({{text(1, 0, "L 1 R 1  ")}, longTime(1, "30.00")})},
        {"lanes that touch together share their place", 41, 5, command(show, 1, 205u), false, false,
         joined({{text(5, 0, "L 5 R 2  ")}, longTime(5, "30.50")})},
        {"a lane of another swimmer's command", 41, 5, command(show, 1, 202u), false, false, {}},
        {"every lane of a command without a bib", 41, 2, command(show, 1, NoBib), false, false,
         joined({{text(2, 0, "L 2 R 2  ")}, longTime(2, "30.50")})},
        {"the swimmer's name on the four-line page", 49, 5, command(show, 1, 205u), false, false,
         joined({{text(5, 0, "L 5 R 2  ")}, longTime(5, "30.50"), name205})},
        {"the place alone on the one-line page", 115, 5, command(show, 1, 205u), false, false,
         joined({{text(5, 0, " 2")}, shortTime(5, "30.50")})},
        {"a lane still swimming shows nothing at a finish", 41, 4, command(show, 1, 204u), false, false, {}},
        {"an empty lane is blanked", 41, 6, command(show, 1, NoBib), false, false, {text(6, 0, blanks(36))}},
        {"a lap without a time blanks the time and the place", 41, 1, command(show, 1, 201u, 1), false, false,
         {text(1, 0, "L 1 R 1  "), text(1, 9, blanks(9)), text(1, 0, "L 1 R    "), text(1, 9, blanks(9))}},
        {"board set 0 is not served", 41, 1, command(show, 0, 201u), false, false, {}},
        {"the lane head of a heat set up", 41, 3, command(Cmd::SHOW_ATHLETE, 1), false, false,
         {text(3, 0, "L 3 R    ")}},
        {"no head on the one-line page", 115, 3, command(Cmd::SHOW_ATHLETE, 1), false, false,
         {text(3, 0, blanks(36))}},
        {"no head for an empty lane", 41, 8, command(Cmd::SHOW_ATHLETE, 1), false, false, {text(8, 0, blanks(36))}},
        {"a clear without the name keeps the head", 41, 3, command(Cmd::CLEAR_NO_NAME, 1), false, false,
         {text(3, 0, "L 3 R    "), text(3, 9, blanks(9))}},
        {"a clear", 41, 3, command(Cmd::CLEAR, 1), false, false, {text(3, 0, blanks(36))}},
        {"the pool's lanes counted from 0", 41, 1, command(show, 1, 201u), false, true,
         joined({{text(1, 0, "L 0 R 1  ")}, longTime(1, "30.00")})},
        {"static ranking: a started lane", 41, 1, command(show, 1, 201u), true, false,
         joined({{text(1, 0, "L 1 R 1  ")}, longTime(1, "30.00")})},
        {"static ranking: a lane armed for its finish is left", 41, 4, command(show, 1, 204u), true, false, {}},
        {"static ranking: a clear without the name spares a lane on course", 41, 4,
         command(Cmd::CLEAR_NO_NAME, 1), true, false, {text(4, 0, "L 4 R    "), text(4, 9, blanks(9))}},
        // One place per line (42, 50, 116): the line is the place.
        {"the place's lane and time", 42, 1, command(show, 1, NoBib), false, false,
         joined({longTime(1, "30.00"), {text(1, 0, "R 1 L 1  ")}})},
        {"the second of a tie on its own line, with the shared place", 42, 3, command(show, 1, NoBib), false, false,
         joined({longTime(3, "30.50"), {text(3, 0, "R 2 L 5  ")}})},
        {"a place beyond the ranked lanes", 42, 6, command(show, 1, NoBib), false, false, {}},
        {"the lane number alone on the one-line page", 116, 4, command(show, 1, NoBib), false, false,
         joined({shortTime(4, "31.00"), {text(4, 0, " 3")}})},
        {"lanes counted from 0", 42, 3, command(show, 1, NoBib), false, true,
         joined({longTime(3, "30.50"), {text(3, 0, "R 2 L 4  ")}})},
        {"the name of the place's swimmer", 50, 3, command(show, 1, NoBib), false, false,
         joined({longTime(3, "30.50"), {text(3, 0, "R 2 L 5  "), text(3, 18, blanks(18)),
                                        text(3, 18, "RO Sa             ")}})},
        {"the place head of a heat set up", 42, 2, command(Cmd::SHOW_ATHLETE, 1), false, false,
         {text(2, 0, "R 2 L   ")}},
        {"a place beyond the pool's lanes is only blanked", 42, 9, command(Cmd::CLEAR, 1), false, false,
         {text(9, 0, blanks(9)), text(9, 9, blanks(27))}},
        {"a clear keeps the place head", 42, 4, command(Cmd::CLEAR, 1), false, false,
         {text(4, 0, "R 4 L   "), text(4, 9, blanks(27))}},
        {"static ranking: a clear without the name spares a started lane", 42, 2,
         command(Cmd::CLEAR_NO_NAME, 1, 202u), true, false, {}},
        {"a clear without the name of the live ranking", 42, 2, command(Cmd::CLEAR_NO_NAME, 1, 205u), false, false,
         {text(2, 0, "R 2 L   "), text(2, 9, blanks(27))}},
        // The athlete on course with his lane (43, 51, 117), board set 0.
        {"the athlete's lane and place beside his time", 43, 0, command(show, 0, 205u), false, false,
         joined({longTime(0, "30.50"), {text(0, 0, "L 5 R 2  ")}})},
        {"an athlete in no lane", 43, 0, command(show, 0, 999u), false, false,
         {text(0, 9, blanks(9)), text(0, 0, blanks(9))}},
        {"the athlete's lane number on the one-line page", 117, 0, command(show, 0, 203u), false, false,
         joined({shortTime(0, "31.00"), {text(0, 0, " 3")}})},
        {"the lane-time page serves board set 0 only", 43, 0, command(show, 1, 205u), false, false, {}},
        {"a clear of the lane-time page", 43, 0, command(Cmd::CLEAR, 0), false, false, {text(0, 0, blanks(36))}},
    };
    openHeat();
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        program->setIsStaticRankingOnDisplayboard(c.staticRanking);
        program->setIsLaneNumberFrom0(c.fromZero);
        board->invalidateLines(c.line, true, true, true);
        EXPECT_EQ(pageFrames(c.page, c.command, c.line), c.expected);
    }
}

// While the heat's leader is armed for a further lap, a lap's ranking stays
// off the boards; the finish shows.
TEST_F(SwimmingLanePagesTest, AnArmedLeaderHoldsTheLapsButNotTheFinish)
{
    openHeat();
    editLane(1, Finished | SWEnum::FLAG_LANE_ARMATA);
    EXPECT_EQ(pageFrames(42, command(Cmd::SHOW_TIME, 1, NoBib, 1), 2), Frames{});
    EXPECT_EQ(pageFrames(48, command(Cmd::SHOW_TIME, 1, NoBib, 1), 2), Frames{});
    EXPECT_EQ(pageFrames(42, command(Cmd::SHOW_TIME, 1, NoBib, Stop), 2),
              joined({longTime(2, "30.50"), {text(2, 0, "R 2 L 2  ")}}));
    program->setIsStaticRankingOnDisplayboard(true);
    EXPECT_FALSE(pageFrames(42, command(Cmd::SHOW_TIME, 1, NoBib, 1), 2).empty());
}

// With the static ranking a clear without the name blanks only the places
// whose lane has not started; the one-line page blanks nine characters.
TEST_F(SwimmingLanePagesTest, StaticRankingClearsOnlyPlacesNotSwimming)
{
    openHeat();
    program->setIsStaticRankingOnDisplayboard(true);
    editLane(7, NotStarted);
    EXPECT_EQ(pageFrames(42, command(Cmd::CLEAR_NO_NAME, 1, 207u), 5),
              (Frames{text(5, 0, "R 5 L   "), text(5, 9, blanks(27))}));
    EXPECT_EQ(pageFrames(116, command(Cmd::CLEAR_NO_NAME, 1, NoBib), 5), (Frames{text(5, 0, blanks(9))}));
    EXPECT_EQ(pageFrames(42, command(Cmd::CLEAR_NO_NAME, 1, 201u), 5), Frames{});
    // Lane 7's band of the lane page: its head stays, its time goes.
    EXPECT_EQ(pageFrames(41, command(Cmd::CLEAR_NO_NAME, 1, 207u), 7),
              (Frames{text(7, 0, "L 7 R    "), text(7, 9, blanks(9))}));
}

// --- Graphic bands: one lane or place per band ---

TEST_F(SwimmingLanePagesTest, OneLanePerBandShowsLaneAndPlaceOrPlaceAndLane)
{
    openHeat();
    const uint show = Cmd::SHOW_TIME;
    // Lane & Ranking (47): the band of lane 5 shows its shared place.
    EXPECT_EQ(pageFrames(47, command(show, 1, 205u), 5),
              (Frames{drawFrame(1, 0, 120, 0x80, 2, "L\xff  5"), drawFrame(1, 40, 120, 0x80, 2, "R\xff  2"),
                      graphicTime(1, 10, 132, 0, 2, 0, 3050 * Hundredth)}));
    // A lane without a swimmer is blanked; one still on course is left.
    EXPECT_EQ(pageFrames(47, command(show, 1, NoBib), 6), (Frames{clearFrame(1, 0, 144, 90, 24, 0)}));
    EXPECT_EQ(pageFrames(47, command(show, 1, 204u), 4), Frames{});
    // A heat set up: the lane label on the lanes in use.
    EXPECT_EQ(pageFrames(47, command(Cmd::SHOW_ATHLETE, 1), 3),
              (Frames{clearFrame(1, 0, 72, 90, 24, 0x80), drawFrame(1, 0, 72, 0, 2, "L\xff  3")}));
    EXPECT_EQ(pageFrames(47, command(Cmd::SHOW_ATHLETE, 1), 8), (Frames{clearFrame(1, 0, 192, 90, 24, 0)}));
    // Board set 0 draws nothing.
    EXPECT_EQ(pageFrames(47, command(show, 0, 205u), 5), Frames{});
    // With the lanes counted from 0, line 1 is lane 0.
    program->setIsLaneNumberFrom0(true);
    EXPECT_EQ(pageFrames(47, command(Cmd::SHOW_ATHLETE, 1), 1),
              (Frames{clearFrame(1, 0, 24, 90, 24, 0x80), drawFrame(1, 0, 24, 0, 2, "L\xff  0")}));
    program->setIsLaneNumberFrom0(false);

    // Ranking & Lane (48): the third place is lane 5's, at the shared place 2.
    EXPECT_EQ(pageFrames(48, command(show, 1, NoBib), 3),
              (Frames{drawFrame(1, 0, 72, 0x80, 2, "R\xff  2"), drawFrame(1, 40, 72, 0x80, 2, "L\xff  5"),
                      graphicTime(1, 10, 84, 0, 2, 0, 3050 * Hundredth)}));
    EXPECT_EQ(pageFrames(48, command(show, 1, NoBib), 6), Frames{});
    // Clears: a place beyond the pool is blanked, the others keep their label.
    EXPECT_EQ(pageFrames(48, command(Cmd::CLEAR_NO_NAME, 1), 9), (Frames{clearFrame(1, 0, 216, 90, 24, 0)}));
    EXPECT_EQ(pageFrames(48, command(Cmd::CLEAR_NO_NAME, 1), 4),
              (Frames{clearFrame(1, 0, 96, 90, 24, 0), drawFrame(1, 0, 96, 0, 2, "R\xff  4")}));
    // The first place's zero time on a heat set up.
    EXPECT_EQ(pageFrames(48, command(Cmd::SHOW_ATHLETE, 1), 1),
              (Frames{graphicTime(1, 10, 36, 0, 2, 0, 0), drawFrame(1, 0, 24, 0, 2, "R\xff  1")}));
    // Static ranking: a place whose lane is not swimming with a lap is
    // blanked to its labels.
    program->setIsStaticRankingOnDisplayboard(true);
    editLane(7, NotStarted);
    program->swimmingThread()->editHeat(1, [](UI::LaneHeats::SwimmingHeat& heat) { heat.lanes[6].laps = {1, 0}; });
    EXPECT_EQ(pageFrames(48, command(show, 1, NoBib), 5),
              (Frames{clearFrame(1, 8, 120, 32, 12, 0x80), clearFrame(1, 48, 120, 42, 12, 0x80),
                      clearFrame(1, 0, 132, 90, 12, 0)}));
}

// The rank pages keep their running time on board set 1's channel: a stop
// of board set 1 ends it, a stop of board set 0 ends only board set 0's.
TEST_F(SwimmingLanePagesTest, RankPagesRunTheirTimeOnBoardSetOnesChannel)
{
    openHeat();
    const auto refreshes = [this](uint channel, uint line) {
        QMutexLocker lock(&board->boardMutex());
        return board->cyclicFunctions(int(channel)).contains(line);
    };
    for (const uint page : {42u, 116u, 48u}) {
        SCOPED_TRACE(page);
        pageFrames(page, command(Cmd::START_RUNNING_TIME, 1, 204u), 6);
        EXPECT_TRUE(refreshes(1, 6));
        EXPECT_FALSE(refreshes(0, 6));
        pageFrames(page, command(Cmd::STOP_RUNNING_TIME, 0), 6);
        EXPECT_TRUE(refreshes(1, 6));
        pageFrames(page, command(Cmd::STOP_RUNNING_TIME, 1), 6);
        EXPECT_FALSE(refreshes(1, 6));
    }
    // The lane band's running athlete runs on board set 0's channel.
    pageFrames(53, command(Cmd::START_RUNNING_TIME, 0, 204u), 3);
    EXPECT_TRUE(refreshes(0, 3));
    pageFrames(53, command(Cmd::STOP_RUNNING_TIME, 0), 3);
    EXPECT_FALSE(refreshes(0, 3));
}

// --- Graphic bands: groups of lanes and places ---

TEST_F(SwimmingLanePagesTest, GroupsOfLanesAndPlacesShareABand)
{
    openHeat();
    const uint show = Cmd::SHOW_TIME;
    const auto laneTime = [this](int y, uint font, qint64 hundredths) {
        return graphicTime(1, 42, y, 0x80, font, 48, hundredths * Hundredth);
    };
    const std::string end = drawFrame(1, 0, 0, 0, 0, "");
    // Lanes 1 and 2 on band 1 in two rows of 12.
    EXPECT_EQ(pageFrames(58, command(show, 1, NoBib), 1),
              (Frames{drawFrame(1, 0, 24, 0x80, 2, "1 \xffR 1"), laneTime(24, 2, 3000),
                      drawFrame(1, 0, 36, 0x80, 2, "2 \xffR 2"), laneTime(36, 2, 3050), end}));
    // Lanes 2 to 4 on band 1 in rows of 8: lane 4 still swims.
    EXPECT_EQ(pageFrames(54, command(show, 1, NoBib), 1),
              (Frames{drawFrame(1, 0, 24, 0x80, 1, "2 \xffR 2"), laneTime(24, 1, 3050),
                      drawFrame(1, 0, 32, 0x80, 1, "3 \xffR 4"), laneTime(32, 1, 3100), end}));
    // Lanes 5 to 7: the empty lane 6 is blanked.
    EXPECT_EQ(pageFrames(54, command(show, 1, NoBib), 2),
              (Frames{drawFrame(1, 0, 48, 0x80, 1, "5 \xffR 2"), laneTime(48, 1, 3050),
                      clearFrame(1, 0, 56, 90, 8, 0x80), drawFrame(1, 0, 64, 0x80, 1, "7 \xffR 5"),
                      laneTime(64, 1, 3200), end}));
    // A heat set up: the lanes in use get their label.
    EXPECT_EQ(pageFrames(58, command(Cmd::SHOW_ATHLETE, 1), 3),
              (Frames{drawFrame(1, 0, 72, 0x80, 2, "5 \xff"), clearFrame(1, 0, 84, 90, 12, 0), end}));
    // Places 1 and 2, then places 3 and 4.
    EXPECT_EQ(pageFrames(59, command(show, 1, NoBib), 1),
              (Frames{drawFrame(1, 0, 24, 0x80, 2, "1 \xffL 1"), laneTime(24, 2, 3000),
                      drawFrame(1, 0, 36, 0x80, 2, "2 \xffL 2"), laneTime(36, 2, 3050), end}));
    EXPECT_EQ(pageFrames(59, command(show, 1, NoBib), 2),
              (Frames{drawFrame(1, 0, 48, 0x80, 2, "3 \xffL 5"), laneTime(48, 2, 3050),
                      drawFrame(1, 0, 60, 0x80, 2, "4 \xffL 3"), laneTime(60, 2, 3100), end}));
    // Places 4 to 6 in rows of 8: place 6 is beyond the ranking.
    EXPECT_EQ(pageFrames(55, command(show, 1, NoBib), 2),
              (Frames{drawFrame(1, 0, 48, 0x80, 1, "4 \xffL 3"), laneTime(48, 1, 3100),
                      drawFrame(1, 0, 56, 0x80, 1, "5 \xffL 7"), laneTime(56, 1, 3200), end}));
    // The fourth band of three holds place 10 alone.
    EXPECT_EQ(pageFrames(55, command(Cmd::SHOW_ATHLETE, 1), 4),
              (Frames{clearFrame(1, 0, 96, 90, 24, 0x80)}));
    // One lane per band, board set 1: lane 5's result row.
    EXPECT_EQ(pageFrames(53, command(show, 1, 205u), 4),
              (Frames{drawFrame(1, 0, 112, 0x80, 1, "5 \xffR 2"),
                      graphicTime(1, 42, 112, 0, 1, 48, 3050 * Hundredth)}));
    // Board set 0: the athlete's time in the band.
    EXPECT_EQ(pageFrames(53, command(show, 0, 205u), 4), (Frames{graphicTime(1, 10, 99, 0, 2, 0, 3050 * Hundredth)}));
}

// --- Other makers' boards: the ALGE ranking lines and the consoles ---

// An ALGE ranking line: the line's letter, the lane's digit and the nine
// places of the time from the fourth on.
QByteArray algeRankLine(uint line, char lane, const QByteArray& time)
{
    return QByteArray(1, char('A' + line)) + "   C     " + lane + " " + time + "\r";
}

QByteArray algeRankClear(uint line)
{
    return QByteArray(1, char('A' + line)) + "   C" + QByteArray(16, ' ') + "\r";
}

// A console row of a place: its place, its lane, its time.
QByteArray consoleRow(int index, const char* row)
{
    return Kx::Qiv3::Test::consoleLine(index, row);
}

// A console line cleared: the lane's digit while the pool has the lane,
// twelve blanks past it.
QByteArray consoleCleared(std::initializer_list<int> indexes)
{
    QByteArray lines;
    for (const int index : indexes)
        lines += Kx::Qiv3::Test::consoleLine(
            index, index < 8 ? QByteArray::number(index + 1) + QByteArray(11, ' ') : QByteArray(12, ' '));
    return lines;
}

using VendorCase = PageCase<QByteArray>;

TEST_F(SwimmingLanePagesTest, VendorPagesShowTheLiveRankingPlaceByPlace)
{
    const uint show = Cmd::SHOW_TIME;
    const QByteArray allPlaces = consoleRow(0, "1 1    30.00") + consoleRow(1, "2 2    30.50")
                                 + consoleRow(2, "2 5    30.50") + consoleRow(3, "4 3    31.00")
                                 + consoleRow(4, "5 7    32.00");
    const std::vector<VendorCase> cases{
        // ALGE (308): the line is the place.
        {"alge: the first place's lane and time", 308, 0, command(show, 1, NoBib), false, false,
         algeRankLine(0, '1', "   30.00 ")},
        {"alge: the second of a tie on its own line", 308, 2, command(show, 1, NoBib), false, false,
         algeRankLine(2, '5', "   30.50 ")},
        {"alge: the last ranked place", 308, 4, command(show, 1, NoBib), false, false,
         algeRankLine(4, '7', "   32.00 ")},
        {"alge: a place beyond the ranking", 308, 5, command(show, 1, NoBib), false, false, {}},
        {"alge: the command's swimmer on his place", 308, 2, command(show, 1, 205u), false, false,
         algeRankLine(2, '5', "   30.50 ")},
        {"alge: a place of another swimmer", 308, 2, command(show, 1, 202u), false, false, {}},
        {"alge: lanes counted from 0", 308, 2, command(show, 1, NoBib), false, true,
         algeRankLine(2, '4', "   30.50 ")},
        {"alge: board set 0 shows no ranking", 308, 0, command(show, 0, NoBib), false, false, {}},
        {"alge: static ranking shows the finished", 308, 1, command(show, 1, NoBib), true, false,
         algeRankLine(1, '2', "   30.50 ")},
        // The consoles: every ranked place on its line, on 128 and 130.
        {"osm6: the ranking on lines 0 to 4", 222, 0, command(show, 1, NoBib), false, false, allPlaces},
        {"ares2: the same on 130", 123, 0, command(Cmd::SHOW_TIME_3, 1, NoBib), false, false, allPlaces},
        {"ares: the same", 122, 0, command(show, 1, NoBib), false, false, allPlaces},
        {"osm6: the command's swimmer alone", 222, 0, command(show, 1, 205u), false, false,
         consoleRow(2, "2 5    30.50")},
        {"osm6: lanes counted from 0", 222, 0, command(show, 1, 201u), false, true, consoleRow(0, "1 0    30.00")},
        {"osm6: board set 0 shows no athlete in swimming", 222, 0, command(show, 0, 205u), false, false, {}},
    };
    openHeat();
    for (const VendorCase& c : cases) {
        SCOPED_TRACE(c.name);
        program->setIsStaticRankingOnDisplayboard(c.staticRanking);
        program->setIsLaneNumberFrom0(c.fromZero);
        EXPECT_EQ(vendorBytes(c.page, c.command, c.line), c.expected);
    }
}

// An armed leader holds a lap's ranking off the lines, not the finish's;
// with the static ranking a place whose lane stopped short of the finish is
// blanked.
TEST_F(SwimmingLanePagesTest, VendorRankingWaitsForTheLeaderAndBlanksShortLanes)
{
    openHeat();
    editLane(1, Finished | SWEnum::FLAG_LANE_ARMATA);
    EXPECT_EQ(vendorBytes(308, command(Cmd::SHOW_TIME, 1, NoBib, 1), 2), QByteArray());
    EXPECT_EQ(vendorBytes(222, command(Cmd::SHOW_TIME, 1, NoBib, 1), 0), QByteArray());
    EXPECT_EQ(vendorBytes(308, command(Cmd::SHOW_TIME, 1, NoBib, Stop), 2), algeRankLine(2, '5', "   30.50 "));
    EXPECT_EQ(vendorBytes(222, command(Cmd::SHOW_TIME, 1, 202u, Stop), 0), consoleRow(1, "2 2    30.50"));
    program->setIsStaticRankingOnDisplayboard(true);
    EXPECT_EQ(vendorBytes(308, command(Cmd::SHOW_TIME, 1, NoBib, 1), 2), algeRankLine(2, '5', "   30.50 "));

    editLane(1, Finished);
    editLane(7, NotStarted);
    program->swimmingThread()->editHeat(1, [](UI::LaneHeats::SwimmingHeat& heat) { heat.lanes[6].laps = {1, 0}; });
    EXPECT_EQ(vendorBytes(308, command(Cmd::SHOW_TIME, 1, NoBib), 4), algeRankClear(4));
    EXPECT_EQ(vendorBytes(222, command(Cmd::SHOW_TIME, 1, 207u), 0), consoleCleared({4}));
}

// A clear without the name: the live ranking blanks every line; the static
// ranking only the places whose lane stands, and the places past the pool.
TEST_F(SwimmingLanePagesTest, VendorClearsWithoutTheNameSpareSwimmingLanes)
{
    const uint clear = Cmd::CLEAR_NO_NAME;
    const std::vector<VendorCase> cases{
        {"alge: the live ranking", 308, 3, command(clear, 1, NoBib), false, false, algeRankClear(3)},
        {"alge: static, a place whose lane stands", 308, 3, command(clear, 1, NoBib), true, false,
         algeRankClear(3)},
        {"alge: static, the lane of the command", 308, 3, command(clear, 1, 203u), true, false, algeRankClear(3)},
        {"alge: static, another swimmer's place", 308, 3, command(clear, 1, 202u), true, false, {}},
        {"alge: static, a place without a lane", 308, 5, command(clear, 1, NoBib), true, false, {}},
        {"alge: static, a place past the pool", 308, 9, command(clear, 1, NoBib), true, false, algeRankClear(9)},
        {"alge: board set 0", 308, 3, command(clear, 0, NoBib), false, false, {}},
        {"osm6: the live ranking", 222, 0, command(clear, 1, NoBib), false, false,
         consoleCleared({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"osm6: static, the standing places and those past the pool", 222, 0, command(clear, 1, NoBib), true,
         false, consoleCleared({0, 1, 2, 3, 4, 8, 9})},
        {"ares: static, the command's place", 122, 0, command(clear, 1, 205u), true, false,
         consoleCleared({2, 8, 9})},
    };
    openHeat();
    for (const VendorCase& c : cases) {
        SCOPED_TRACE(c.name);
        program->setIsStaticRankingOnDisplayboard(c.staticRanking);
        EXPECT_EQ(vendorBytes(c.page, c.command, c.line), c.expected);
    }
    // A lane swimming again keeps its place.
    editLane(3, OnCourse);
    program->setIsStaticRankingOnDisplayboard(true);
    EXPECT_EQ(vendorBytes(308, command(clear, 1, NoBib), 3), QByteArray());
    EXPECT_EQ(vendorBytes(222, command(clear, 1, NoBib), 0), consoleCleared({0, 1, 2, 4, 8, 9}));
}

// The running time of the ALGE ranking runs on board set 1's channel; the
// consoles arm it for the first place whose lane has not touched, or for
// the first place of an empty ranking.
TEST_F(SwimmingLanePagesTest, VendorRankingPagesArmTheirRunningTime)
{
    openHeat();
    const Cmd start = command(Cmd::START_RUNNING_TIME, 1, 204u);
    const Cmd stop = command(Cmd::STOP_RUNNING_TIME, 1);
    vendorBytes(308, start, 6);
    EXPECT_TRUE(refreshes(1, 6));
    vendorBytes(308, stop, 6);
    EXPECT_FALSE(refreshes(1, 6));
    vendorBytes(308, command(Cmd::START_RUNNING_TIME, 0, 204u), 6);
    EXPECT_FALSE(refreshes(0, 6));
    EXPECT_FALSE(refreshes(1, 6));

    // Every ranked lane has touched: nothing arms.
    vendorBytes(222, start, 0);
    EXPECT_FALSE(refreshes(1, 0));
    // The second place's lane still swims: it arms, with that lane's swimmer.
    const auto order = [this](uint lane, uint arrival) {
        program->swimmingThread()->editHeat(
            1, [&](UI::LaneHeats::SwimmingHeat& heat) { heat.lanes[lane - 1].arrival = arrival; });
    };
    order(2, 0);
    order(4, 2);
    vendorBytes(222, command(Cmd::START_RUNNING_TIME, 1, NoBib), 0);
    EXPECT_TRUE(refreshes(1, 0));
    {
        QMutexLocker lock(&board->boardMutex());
        EXPECT_EQ(board->boardPageState(0).bibNumber, 204u);
    }
    vendorBytes(222, stop, 0);
    EXPECT_FALSE(refreshes(1, 0));
    // The static ranking arms for the first place only.
    program->setIsStaticRankingOnDisplayboard(true);
    vendorBytes(123, start, 0);
    EXPECT_FALSE(refreshes(1, 0));
    order(1, 0);
    order(4, 1);
    vendorBytes(123, command(Cmd::START_RUNNING_TIME, 1, NoBib), 0);
    EXPECT_TRUE(refreshes(1, 0));
    vendorBytes(123, stop, 0);
    EXPECT_FALSE(refreshes(1, 0));
    // Before any lane is ranked the first place arms with the command.
    program->setIsStaticRankingOnDisplayboard(false);
    order(4, 0);
    race->realTimeRankingModel()->copySwimmingRank(Entities::EntityList<Entities::Ranking>(), Stop, 0);
    vendorBytes(122, start, 0);
    EXPECT_TRUE(refreshes(1, 0));
    vendorBytes(122, stop, 0);
    EXPECT_FALSE(refreshes(1, 0));
}

} // namespace swimminglanepages_test
