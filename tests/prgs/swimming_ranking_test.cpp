// The ranking of a swimming heat and across the heats of one race, read
// from the race's real rankings models: orders, rank types and ties on the
// rounded time, provisional and unranked values, the finish marks with
// empty, disqualified and withdrawn lanes, and the first arrival.
#include "swimmingloopfixture.h"

#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Kx::Qiv3::Test {
namespace swimming_loop {
namespace {

using UI::SwimmingThread;

constexpr uint Withdrawn = Inhabited | SWEnum::FLAG_LANE_RITIRATO;
constexpr uint Finished = SWEnum::FLAG_RACE_FINISH_ONE | SWEnum::FLAG_RACE_FINISH_ALL;

// One lane of a laid-out heat: its flags, laps and touch (seconds after
// the start; none: no touch).
struct LaidLane
{
    uint flags = 0;
    uint laps = 0;
    double seconds = -1;
};

class SwimmingRankingTest : public SwimmingLoopTest
{
protected:
    // Heat run of two laps, one timed end, started at Base, with the lanes
    // given (lane 1 first) and bibs 100 * run + lane.
    void layHeat(LoopWorker& worker, uint run, const std::vector<LaidLane>& lanes, int sex = 1)
    {
        auto start = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        start->setTicks(Base);
        worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_SET;
            heat.startEvent = start;
            heat.totalLaps = 2;
            heat.length = 50;
            heat.sex = sex;
            heat.heat = int(run);
            for (size_t lane = 0; lane < 10; ++lane) {
                const LaidLane laid = lane < lanes.size() ? lanes[lane] : LaidLane();
                LaneHeats::Lane& record = heat.lanes[lane];
                record = LaneHeats::Lane();
                record.bibNumber = uint(100 * run + lane + 1);
                record.flags = laid.flags;
                record.laps = {laid.laps, 0};
                if (laid.seconds >= 0) {
                    auto touch = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
                    touch->setTicks(Base + qint64(laid.seconds * Second));
                    touch->setRowIndex(qlonglong(run * 100 + lane));
                    record.touchEvent[0] = touch;
                }
            }
        });
    }

    LoopWorker& openRankedHeat()
    {
        LoopWorker& worker = openHeat({});
        m_program->setTotalSides(1);
        return worker;
    }

    static std::vector<uint> ranksOf(const LaneHeats::SwimmingHeat& heat)
    {
        std::vector<uint> ranks;
        for (const LaneHeats::Lane& lane : heat.lanes)
            ranks.push_back(lane.rank);
        return ranks;
    }
    static std::vector<uint> positionsOf(const LaneHeats::SwimmingHeat& heat)
    {
        std::vector<uint> positions;
        for (const LaneHeats::Lane& lane : heat.lanes)
            positions.push_back(lane.arrival);
        return positions;
    }
    // The ranks the model's views read, row by row.
    static std::vector<int> shownRanks(const UI::RankingsListModelEx& model)
    {
        const int role = model.roleNames().key(QByteArrayLiteral("RankingPosition"));
        std::vector<int> ranks;
        for (int row = 0; row < model.rowCount(); ++row)
            ranks.push_back(model.data(model.index(row), role).toInt());
        return ranks;
    }
    // The model's rows as "bib:rank".
    static std::vector<std::string> rowsOf(const UI::RankingsListModelEx& model)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto ranking = model.at(row);
            rows.push_back(std::to_string(ranking->BibNumber()) + ":" +
                           std::to_string(ranking->property("Rank").toInt()));
        }
        return rows;
    }
};

// Two times apart by less than the precision, within one step of it at
// whatever rounding: a tie.
constexpr double TieFirst = 60.0031;
constexpr double TieSecond = 60.0032;

TEST_F(SwimmingRankingTest, RankTypesShareRanksOnTheRoundedTime)
{
    struct Case
    {
        Qiv3Enum::RankType type;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {Qiv3Enum::COMPETITION, {"101:1", "102:1", "103:3"}},
        {Qiv3Enum::DENSE, {"101:1", "102:1", "103:2"}},
        {Qiv3Enum::ORDINAL, {"101:1", "102:2", "103:3"}},
    };
    LoopWorker& worker = openRankedHeat();
    m_program->setTotalLanes(7);
    layHeat(worker, 1,
            {{Inhabited, 2, TieFirst}, {Inhabited, 2, TieSecond}, {Inhabited, 2, 61}, {Inhabited, 1, 30},
             {Inhabited, 0, -1}, {Present, 0, -1}, {Disqualified, 2, 59}});
    UI::RankingsListModelEx& model = *race().realTimeRankingModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        race().setRankType(c.type);
        const auto rows = worker.rankHeat(1, &model, false);
        std::vector<std::string> ranked;
        for (const auto& row : rows)
            ranked.push_back(std::to_string(row->BibNumber()) + ":" + std::to_string(row->property("Rank").toInt()));
        EXPECT_EQ(ranked, c.rows);
        ASSERT_EQ(model.rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(model.at(row)->BibNumber(), rows[row]->BibNumber());
        const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
        for (size_t lane = 0; lane < 3; ++lane)
            EXPECT_EQ(std::to_string(heat.lanes[lane].bibNumber) + ":" + std::to_string(heat.lanes[lane].rank),
                      c.rows[lane]);
        // Ranked lanes, then a lane a lap behind, lanes without laps, the
        // disqualified lane (at the leader's lap) and the lanes not in the
        // pool.
        std::vector<uint> ranks = ranksOf(heat);
        for (size_t lane = 0; lane < 3; ++lane)
            ranks[lane] = 0;
        EXPECT_EQ(ranks, (std::vector<uint>{0, 0, 0, 34, 245, 246, 27, 248, 249, 250}));
        EXPECT_EQ(positionsOf(heat)[0], 1u);
        EXPECT_EQ(positionsOf(heat)[1], 2u);
        EXPECT_EQ(positionsOf(heat)[2], 3u);
        EXPECT_EQ(heat.flags & Finished, uint(SWEnum::FLAG_RACE_FINISH_ONE));
        EXPECT_EQ(heat.leaderLap, 2u);
        EXPECT_EQ(model.rankLogicalChannel(), uint(Qiv3Enum::QSTOP));
        EXPECT_EQ(model.laneOfFirst(), 1u);
        ASSERT_TRUE(worker.winnerEvent());
        EXPECT_EQ(worker.winnerEvent(), heat.lanes[0].touchEvent[0]);
    }
}

// The rankings model shows the ranks the worker gave, whatever ranked the
// same rows before: a rank type changed between two rankings of one heat,
// and a tie that appears above rows whose own times did not change.
TEST_F(SwimmingRankingTest, TheModelShowsTheRanksTheWorkerGave)
{
    LoopWorker& worker = openRankedHeat();
    m_program->setTotalLanes(3);
    UI::RankingsListModelEx& realTime = *race().realTimeRankingModel();
    UI::RankingsListModelEx& page = *race().rankingModel();
    struct Case
    {
        const char* what;
        Qiv3Enum::RankType type;
        double firstSeconds;
        std::vector<int> ranks;
    };
    // Lane 1 ties lane 2 on the rounded time, or is ahead of it.
    const Case cases[] = {
        {"competition, a tie", Qiv3Enum::COMPETITION, TieFirst, {1, 1, 3}},
        {"dense, the same rows", Qiv3Enum::DENSE, TieFirst, {1, 1, 2}},
        {"ordinal, the same rows", Qiv3Enum::ORDINAL, TieFirst, {1, 2, 3}},
        {"dense, no tie", Qiv3Enum::DENSE, 59, {1, 2, 3}},
        {"dense, the tie comes back", Qiv3Enum::DENSE, TieFirst, {1, 1, 2}},
        {"competition, no tie", Qiv3Enum::COMPETITION, 59, {1, 2, 3}},
        {"competition, the tie comes back", Qiv3Enum::COMPETITION, TieFirst, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        race().setRankType(c.type);
        layHeat(worker, 1, {{Inhabited, 2, c.firstSeconds}, {Inhabited, 2, TieSecond}, {Inhabited, 2, 61}});
        for (UI::RankingsListModelEx* model : {&realTime, &page}) {
            const auto rows = worker.rankHeat(1, model, false);
            std::vector<int> given;
            for (const auto& row : rows)
                given.push_back(row->property("Rank").toInt());
            EXPECT_EQ(given, c.ranks) << "the worker's rows";
            EXPECT_EQ(shownRanks(*model), c.ranks) << (model == &page ? "the page's model" : "the real-time model");
        }
        const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
        for (size_t lane = 0; lane < 3; ++lane)
            EXPECT_EQ(int(heat.lanes[lane].rank), c.ranks[lane]) << "lane " << lane + 1;
    }
}

// The ranking across heats reaches the model through the same door.
TEST_F(SwimmingRankingTest, TheModelShowsTheRanksOfTheHeatsRankedTogether)
{
    using namespace EventFlags;
    LoopWorker& worker = openRankedHeat();
    layHeat(worker, 1, {{Inhabited, 2, TieFirst}, {Inhabited, 2, 63}});
    layHeat(worker, 2, {{Inhabited, 2, TieSecond}});
    UI::EventsListModelEx& events = *race().eventsModel();
    for (const auto& [bib, run, seconds] : {std::tuple<uint, uint, double>{101, 1, TieFirst}, {102, 1, 63},
                                            {201, 2, TieSecond}}) {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + qint64(seconds * Second);
        events.store(boost::none, bib, run, Qiv3Enum::QSTOP, 1, STOP_BIT_FLAG, fields);
    }
    UI::RankingsListModelEx* model = race().rankingModel();
    const std::pair<Qiv3Enum::RankType, std::vector<int>> cases[] = {
        {Qiv3Enum::COMPETITION, {1, 1, 3}},
        {Qiv3Enum::DENSE, {1, 1, 2}},
        {Qiv3Enum::ORDINAL, {1, 2, 3}},
    };
    for (const auto& [type, ranks] : cases) {
        SCOPED_TRACE(int(type));
        race().setRankType(type);
        worker.calcHeatRanking(1, 2, model);
        EXPECT_EQ(shownRanks(*model), ranks);
    }
}

// While the leader swims the ranks are provisional (ten more) and the
// first arrival is forgotten; the real-time order keeps only the lanes at
// the leader's lap, the static one every lane by laps, then time.
TEST_F(SwimmingRankingTest, OrdersAndProvisionalRanksFollowTheLeader)
{
    struct Case
    {
        const char* name;
        bool isStatic;
        std::vector<LaidLane> lanes;
        std::vector<std::string> rows;
        std::vector<uint> ranks;
        uint channel;
    };
    const std::vector<Case> cases{
        {"real time, a lap ahead",
         false,
         {{Inhabited, 1, 30}, {Inhabited, 1, 29}, {Inhabited, 2, 62}},
         {"103:1"},
         {32, 33, 1, 244, 245, 246, 247, 248, 249, 250},
         Qiv3Enum::QSTOP},
        {"static, laps then time",
         true,
         {{Inhabited, 1, 30}, {Inhabited, 1, 29}, {Inhabited, 2, 62}},
         {"103:1", "102:2", "101:3"},
         {3, 2, 1, 244, 245, 246, 247, 248, 249, 250},
         Qiv3Enum::QSTOP},
        {"the leader still swimming",
         false,
         {{Inhabited, 1, 30}, {Inhabited, 1, 29}, {Inhabited, 0, -1}},
         {"102:1", "101:2"},
         {12, 11, 243, 244, 245, 246, 247, 248, 249, 250},
         1},
    };
    LoopWorker& worker = openRankedHeat();
    UI::RankingsListModelEx& model = *race().realTimeRankingModel();
    race().setRankType(Qiv3Enum::COMPETITION);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setIsStaticRankingOnDisplayboard(c.isStatic);
        layHeat(worker, 1, c.lanes);
        worker.setWinnerEvent(EventPtr::create(QStringLiteral("earlier")));
        worker.calcRanking(1, &model, 0);
        EXPECT_EQ(rowsOf(model), c.rows);
        const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
        EXPECT_EQ(ranksOf(heat), c.ranks);
        EXPECT_EQ(model.rankLogicalChannel(), c.channel);
        EXPECT_EQ(bool(worker.winnerEvent()), c.channel == Qiv3Enum::QSTOP);
        EXPECT_EQ((heat.flags & SWEnum::FLAG_RACE_FINISH_ONE) != 0, c.channel == Qiv3Enum::QSTOP);
    }
}

// Only a ranking of the current heat changes the first arrival.
TEST_F(SwimmingRankingTest, AnotherHeatLeavesTheFirstArrivalAlone)
{
    LoopWorker& worker = openRankedHeat();
    layHeat(worker, 2, {{Inhabited, 1, 30}});
    const EventPtr winner = EventPtr::create(QStringLiteral("winner"));
    worker.setWinnerEvent(winner);
    worker.calcRanking(2, race().rankingModel(), 0);
    EXPECT_EQ(worker.winnerEvent(), winner);
    EXPECT_EQ(worker.swimmingHeat(2).lanes[0].rank, 11u);
}

// Every lane ranked or done without a rank finishes the heat, which its
// definition keeps; a lane taken back unfinishes it, and the key follows.
TEST_F(SwimmingRankingTest, TheHeatFinishesWhenEveryLaneIsRankedOrDone)
{
    LoopWorker& worker = openRankedHeat();
    m_program->setTotalLanes(10);
    std::vector<LaidLane> lanes;
    for (int lane = 0; lane < 6; ++lane)
        lanes.push_back({Inhabited, 2, 60.0 + lane});
    lanes.push_back({Disqualified, 2, 58});
    lanes.push_back({Withdrawn, 2, 57});
    lanes.push_back({Present, 0, -1});
    lanes.push_back({Present, 0, -1});
    layHeat(worker, 1, lanes);
    UI::RankingsListModelEx& model = *race().realTimeRankingModel();
    worker.calcRanking(1, &model, 0);
    EXPECT_EQ(worker.swimmingHeat(1).flags & Finished, Finished);
    const auto stored = [this] {
        return sqlite3(path(), QStringLiteral("SELECT json_extract(Extra, '$.IsRaceFinishAll') FROM RunDefinitions "
                                              "WHERE Run = 1"));
    };
    EXPECT_EQ(stored(), "1");
    EXPECT_EQ(model.rowCount(), 6);

    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[5].laps = {1, 0};
    });
    worker.calcRanking(1, &model, 0);
    EXPECT_EQ(worker.swimmingHeat(1).flags & Finished, uint(SWEnum::FLAG_RACE_FINISH_ONE));
    EXPECT_EQ(stored(), "0");
}

// A heat without a ranked lane: no rows, no first lane, channel 0.
TEST_F(SwimmingRankingTest, AnEmptyHeatGivesNoRows)
{
    LoopWorker& worker = openRankedHeat();
    layHeat(worker, 1, {{Present, 0, -1}, {Inhabited, 0, -1}});
    UI::RankingsListModelEx& model = *race().realTimeRankingModel();
    const auto rows = worker.rankHeat(1, &model, false);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.laneOfFirst(), 0u);
    EXPECT_EQ(model.rankLogicalChannel(), 0u);
    EXPECT_EQ(ranksOf(worker.swimmingHeat(1)), (std::vector<uint>{241, 242, 243, 244, 245, 246, 247, 248, 249, 250}));
}

// Across the started heats of one race, at a lap: by the stored time of
// that lap, heats of another race left out, no lane of the memory changed.
TEST_F(SwimmingRankingTest, TheHeatsOfOneRaceAreRankedTogether)
{
    using namespace EventFlags;
    LoopWorker& worker = openRankedHeat();
    race().setRankType(Qiv3Enum::COMPETITION);
    layHeat(worker, 1, {{Inhabited, 2, TieFirst}, {Inhabited, 2, 63}});
    layHeat(worker, 2, {{Inhabited, 2, 62}, {Disqualified, 2, 50}, {Inhabited, 2, TieSecond}});
    layHeat(worker, 3, {{Inhabited, 2, 40}}, 2);
    UI::EventsListModelEx& events = *race().eventsModel();
    const auto storeFinish = [&events](uint bib, uint run, double seconds) {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + qint64(seconds * Second);
        events.store(boost::none, bib, run, Qiv3Enum::QSTOP, 1, STOP_BIT_FLAG, fields);
    };
    storeFinish(101, 1, TieFirst);
    storeFinish(102, 1, 63);
    storeFinish(201, 2, 62);
    storeFinish(202, 2, 50);
    storeFinish(203, 2, TieSecond);
    storeFinish(301, 3, 40);
    const std::vector<uint> ranksBefore = ranksOf(worker.swimmingHeat(2));
    UI::RankingsListModelEx* model = race().rankingModel();
    worker.calcHeatRanking(1, 2, model);
    EXPECT_EQ(rowsOf(*model), (std::vector<std::string>{"101:1", "203:1", "201:3", "102:4"}));
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->at(1)->Run(), 2);
    EXPECT_EQ(model->at(1)->Heat_(), 2);
    EXPECT_EQ(model->at(0)->LogicalChannel(), 2);
    EXPECT_EQ(ranksOf(worker.swimmingHeat(2)), ranksBefore);
}

} // namespace
} // namespace swimming_loop
} // namespace Kx::Qiv3::Test
