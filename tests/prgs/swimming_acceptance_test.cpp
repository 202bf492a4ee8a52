// The acceptance of lane impulses on heats of one and two pool ends and in
// each family of configurations (touch pads, the manual button, three
// manual timers, rowing): impulses classified as the event handler does
// and taken from the raw-event buffers by the worker's loop, what it stores
// read back with sqlite3, the lane's counters and flags, the lane line and
// the boards; and a heat of eight lanes timed from its start to its last
// finish with its ranking.
#include "swimmingloopfixture.h"

#include "core/entities/ranking.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <gtest/gtest.h>

#include <map>

namespace Kx::Qiv3::Test {
namespace swimming_acceptance_test {

using namespace swimming_loop;

// A lane input's impulse (its logical code) or a key of the stop input.
struct Impulse
{
    qint64 code;
    double seconds;
    qint64 physicalChannel = 1;
    int buffer = UI::LAP_EVENTS_BUFFER;
};

class SwimmingAcceptanceTest : public SwimmingLoopTest
{
protected:
    // The event handler's step for one impulse of this device: a lane
    // input's impulse is classified first and buffered for the loop when
    // its lane takes it, else kept as a skipped lap of the current heat; a
    // key goes to its buffer as it is. The loop then takes it.
    void takeImpulse(LoopWorker& worker, const Impulse& impulse)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + qint64(impulse.seconds * Second));
        event->setLogicalChannel(impulse.code);
        event->setPhysicalChannel(impulse.physicalChannel);
        event->setFlag(EventFlags::OWNER_FLAG);
        const bool laneInput = impulse.buffer == UI::LAP_EVENTS_BUFFER && !m_program->isRowing();
        if (laneInput && worker.classifyEvent(race().currentRun(), event) == 0) {
            ASSERT_TRUE(race().eventsModel()->skipRawEvent(event, race().currentRun(), EventFlags::LAP_BIT_FLAG));
            return;
        }
        UI::RawEventsListModel::putEvent(impulse.buffer, event);
        worker.turn();
    }

    // Lane 1's stored times after its start, in order:
    // "lane/channel/side/kind/flags", the side s0 or s1 (- for none), the
    // kind of the input (0 for none) and the flags L lap, S stop, A
    // balance, K stop key, Q disqualified, X skipped, M manual, G made by
    // the worker, 3 third manual time.
    std::string laneTimes(uint lane) const
    {
        return sqlite3(path(), QStringLiteral(
                                   "SELECT group_concat(Aux || '/' || LogicalChannel || '/' || "
                                   "(CASE (Flag >> 28) & 3 WHEN 1 THEN 's0' WHEN 2 THEN 's1' ELSE '-' END) || '/' || "
                                   "((Flag >> 32) & 31) || '/' || "
                                   "(CASE WHEN Flag & 2 THEN 'L' ELSE '' END) || (CASE WHEN Flag & 4 THEN 'S' ELSE '' END) || "
                                   "(CASE WHEN Flag & 8 THEN 'A' ELSE '' END) || (CASE WHEN Flag & 64 THEN 'K' ELSE '' END) || "
                                   "(CASE WHEN Flag & 512 THEN 'Q' ELSE '' END) || "
                                   "(CASE WHEN Flag & 32768 THEN 'X' ELSE '' END) || "
                                   "(CASE WHEN Flag & 33554432 THEN 'M' ELSE '' END) || "
                                   "(CASE WHEN Flag & 67108864 THEN 'G' ELSE '' END) || "
                                   "(CASE WHEN Flag & 134217728 THEN '3' ELSE '' END), ' ') "
                                   "FROM (SELECT * FROM Events WHERE Aux = %1 AND (Flag & 1) = 0 AND rowid > %2 "
                                   "ORDER BY rowid)")
                                   .arg(lane)
                                   .arg(QString::fromStdString(m_fromRow)));
    }

    // Where this case's rows begin: the race file keeps those of earlier
    // races of the test.
    void markFirstRow() { m_fromRow = sqlite3(path(), QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Events")); }
    std::string m_fromRow = "0";

    // Board 1's results and leader commands: "code bib/run/channel".
    std::vector<std::string> boardOneResults(int from) const
    {
        std::vector<std::string> shown;
        const auto sent = board().sentCommands();
        for (int index = from; index < sent.size(); ++index) {
            const auto& command = sent[index];
            if (command.board != 1 || (command.code != 128 && command.code != 68))
                continue;
            shown.push_back(std::to_string(command.code) + " " +
                            (command.bibNumber ? std::to_string(*command.bibNumber) : std::string("-")) + "/" +
                            std::to_string(command.run) + "/" + std::to_string(command.logicalChannel));
        }
        return shown;
    }
};

// Lane 1 (bib 101) and lane 2 of heat 1, started at 0 s with a rearm time
// of 10 s; each row's impulses in order, then, with autoTouchpad, idle
// turns at the time given.
TEST_F(SwimmingAcceptanceTest, LaneImpulsesOfEachConfigurationOnOneAndTwoEnds)
{
    using C = SWEnum::Configuration;
    constexpr qint64 Stop = Qiv3Enum::QSTOP;
    constexpr qint64 StopKey = Qiv3Enum::QSTOP_KEY;
    struct Case
    {
        const char* name;
        C configuration;
        uint sides, totalLaps;
        std::vector<Impulse> impulses;
        boost::optional<double> idleAt;
        const char* stored;
        std::array<uint, 2> laps;
        boost::optional<std::array<uint, 2>> manualLaps;
        // Lane 1's finish mark, its lap shown last per side ("-": none).
        bool arrived;
        const char* lapsShown;
        std::vector<std::string> boardOne;
    };
    const std::vector<Case> cases{
        {"touch pads at one end: a pad before the rearm time, a manual time before the touch, the touch, a pad "
         "within the rearm time, a balance, the finish, a manual time after it",
         C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 2,
         {{31, 5}, {11, 11.5}, {31, 12}, {31, 15.5}, {51, 20}, {31, 30}, {11, 31}},
         boost::none,
         "1/1/s0/8/LX 1/1/s0/16/LM 1/1/s0/8/L 1/65535/s0/8/LX 1/65517/s0/1/A 1/65535/s0/8/S 1/65535/s0/16/SM",
         {2, 0}, std::array<uint, 2>{2, 0}, true, "2/-",
         // Armed again for the finish while it leads the ranking: the
         // leader's line is cleared.
         {"128 101/1/1", "68 0/1/0", "128 101/1/65535"}},
        {"touch pads at two ends: the far end unarmed, then armed for lap 1; the stop key finishes at the "
         "finish end",
         C::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 2,
         {{131, 5}, {131, 12}, {Stop, 25, StopKey, UI::STOP_EVENTS_BUFFER}},
         boost::none,
         "1/1/s1/8/LX 1/1/s1/8/L 1/65535/-/0/SK",
         {2, 1}, std::array<uint, 2>{0, 0}, true, "2/1",
         {"128 101/1/1", "68 0/1/65531", "128 101/1/65535"}},
        {"the manual configuration: the lane button is the official and the manual time; a press after the "
         "finish is a skipped finish",
         C::CONFIGURAZIONE_MANUALE, 1, 1,
         {{31, 20}, {31, 21}},
         boost::none,
         "1/65535/s0/8/S 1/65535/s0/8/SMG 1/65535/s0/8/SX",
         {1, 0}, std::array<uint, 2>{1, 0}, true, "1/-",
         {"128 101/1/65535"}},
        {"three manual timers: the first is the manual time, the second from another timer the official one, "
         "the third kept beside them",
         C::CONFIGURAZIONE_3_MANUALI_1_LATO, 1, 1,
         {{11, 20, 5}, {71, 20.1, 6}, {91, 20.2, 7}},
         boost::none,
         "1/65535/s0/16/SM 1/65535/s0/16/S 1/65535/s0/16/S3",
         {1, 0}, std::array<uint, 2>{1, 0}, true, "1/-",
         {"128 101/1/65535"}},
        {"two ends: a touch made from the far end's manual time",
         C::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 2,
         {{111, 12}},
         17.5,
         "1/1/s1/16/LM 1/1/-/0/LG",
         {0, 1}, std::array<uint, 2>{0, 1}, false, "0/1",
         {"128 101/1/1", "128 0/1/1"}},
        {"rowing: the boat of the input finishes, and again",
         C::CONFIGURAZIONE_CANOTTAGGIO, 1, 2,
         {{Stop, 50, 16}, {Stop, 52, 16}},
         boost::none,
         "1/65535/-/0/S 1/65535/-/0/SMG 1/65535/-/0/SX",
         {2, 0}, boost::none, true, "2/-",
         {"128 101/1/65535"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaneBox::answers = {{QStringLiteral("1"), Qiv3Enum::QKEY_F4}};
        LoopWorker& worker = openHeat({Inhabited, Inhabited});
        m_program->setConfiguration(c.configuration);
        m_program->setTotalSides(c.sides);
        m_program->setAutoTouchpad(c.idleAt ? 5 : 0);
        worker.editHeat(1, [&c](LaneHeats::SwimmingHeat& heat) {
            heat.totalLaps = c.totalLaps;
            heat.rearmTime = 10;
        });
        std::map<int, uint> shownLaps;
        QObject::connect(&worker, &UI::SwimmingThread::laneLapChanged, [&shownLaps](uint lane, int side, uint lap) {
            if (lane == 1)
                shownLaps[side] = lap;
        });
        markFirstRow();
        impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
        worker.turn();
        const int boardFrom = board().sentCommands().size();
        for (const Impulse& each : c.impulses)
            takeImpulse(worker, each);
        if (c.idleAt) {
            UI::Clock::setFixedTicks(Base + qint64(*c.idleAt * Second));
            worker.idleRound();
            UI::Clock::reset();
        }

        EXPECT_EQ(laneTimes(1), c.stored);
        const LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[0];
        EXPECT_EQ(lane.laps, c.laps);
        if (c.manualLaps) {
            EXPECT_EQ(lane.manualLaps, *c.manualLaps);
        }
        EXPECT_EQ((lane.flags & SWEnum::FLAG_LANE_ARRIVATA) != 0, c.arrived);
        const auto shown = [&shownLaps](int side) {
            return shownLaps.count(side) ? std::to_string(shownLaps[side]) : std::string("-");
        };
        EXPECT_EQ(shown(0) + "/" + shown(1), c.lapsShown);
        EXPECT_EQ(boardOneResults(boardFrom), c.boardOne);
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
        closeAll();
    }
}

// Eight swimmers of a 2-lap heat on touch pads at one end, lanes 9 and 10
// in the pool but empty: every lap and finish through the buffers. Until
// the leader finishes the ranks are provisional; each finish is stored on
// the finish channel; the heat has all its lanes in only with the eighth,
// and the ranking lists the lanes in the order they arrived.
TEST_F(SwimmingAcceptanceTest, AHeatOfEightLanesIsTimedFromItsStartToItsLastFinish)
{
    LoopWorker& worker = openHeat(
        {Inhabited, Inhabited, Inhabited, Inhabited, Inhabited, Inhabited, Inhabited, Inhabited, Present, Present});
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
    m_program->setTotalSides(1);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) { heat.rearmTime = 10; });
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    forgetSent();
    for (uint lane = 1; lane <= 8; ++lane)
        takeImpulse(worker, {30 + lane, 25 + 0.1 * lane});
    LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    EXPECT_FALSE(heat.flags & SWEnum::FLAG_RACE_FINISH_ONE);
    for (uint lane = 1; lane <= 8; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_EQ(heat.lanes[lane - 1].laps[0], 1u);
        EXPECT_EQ(heat.lanes[lane - 1].rank, 10 + lane);
    }

    // Board 0's result line is cleared before a finish only while the first
    // track's running time or result is on it (from the sixth arrival on).
    const auto boardZeroClears = [this] {
        int clears = 0;
        for (const auto& command : board().sentCommands())
            clears += command.board == 0 && command.code == 513 ? 1 : 0;
        return clears;
    };
    const std::vector<uint> arrivals{5, 3, 1, 8, 2, 7, 4, 6};
    for (size_t index = 0; index < arrivals.size(); ++index) {
        SCOPED_TRACE(arrivals[index]);
        const bool trackShown = index >= 5;
        race().setDisplayFlag(1, 1, trackShown);
        const int clearsBefore = boardZeroClears();
        takeImpulse(worker, {30 + arrivals[index], 50 + 0.4 * double(index)});
        EXPECT_EQ(boardZeroClears() - clearsBefore, trackShown ? 1 : 0);
        const uint flags = worker.swimmingHeat(1).flags;
        EXPECT_TRUE(flags & SWEnum::FLAG_RACE_FINISH_ONE);
        EXPECT_EQ((flags & SWEnum::FLAG_RACE_FINISH_ALL) != 0, index + 1 == arrivals.size());
    }
    race().setDisplayFlag(1, 1, false);
    worker.idleRound();
    worker.idleRound();

    // The serial lines get every lap and finish, in the order stored, from
    // the output catch-up of the idle turns.
    EXPECT_EQ(serialCodes(), (std::vector<std::string>{"101:0", "102:0", "103:0", "104:0", "105:0", "106:0",
                                                       "107:0", "108:0", "105:0", "103:0", "101:0", "108:0",
                                                       "102:0", "107:0", "104:0", "106:0"}));
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(Aux || ':' || BibNumber, ' ') FROM (SELECT * FROM "
                                             "Events WHERE LogicalChannel = 65535 AND (Flag & 4) <> 0 ORDER BY rowid)")),
              "5:105 3:103 1:101 8:108 2:102 7:107 4:104 6:106");
    heat = worker.swimmingHeat(1);
    for (size_t index = 0; index < arrivals.size(); ++index) {
        const LaneHeats::Lane& lane = heat.lanes[arrivals[index] - 1];
        SCOPED_TRACE(arrivals[index]);
        EXPECT_EQ(lane.rank, index + 1);
        EXPECT_EQ(lane.arrival, index + 1);
        EXPECT_TRUE(lane.flags & SWEnum::FLAG_LANE_ARRIVATA);
    }
    // The empty lanes come after every ranked one.
    EXPECT_EQ(heat.lanes[8].rank, 8u + 240 + 1);
    EXPECT_EQ(heat.lanes[9].rank, 8u + 240 + 2);
    EXPECT_EQ(heat.leaderLap, 2u);
    ASSERT_TRUE(worker.winnerEvent());
    EXPECT_EQ(worker.winnerEvent()->BibNumber(), 105);

    UI::RankingsListModelEx* ranking = race().realTimeRankingModel();
    ASSERT_NE(ranking, nullptr);
    std::vector<qlonglong> ranked;
    for (int index = 0; index < ranking->getRankCount(); ++index) {
        UI::RankingsListModelEx::RankingPtr row;
        ASSERT_TRUE(ranking->getRankData(index, row));
        ranked.push_back(row->BibNumber());
        EXPECT_EQ(row->property("Rank").toInt(), index + 1);
        EXPECT_EQ(row->LogicalChannel(), Qiv3Enum::QSTOP);
    }
    EXPECT_EQ(ranked, (std::vector<qlonglong>{105, 103, 101, 108, 102, 107, 104, 106}));
    EXPECT_EQ(ranking->laneOfFirst(), 5u);
    EXPECT_TRUE(sqlite3(path(), QStringLiteral("SELECT Extra FROM RunDefinitions WHERE Run = 1"))
                    .find("\"IsRaceFinishAll\":true") != std::string::npos);
}

} // namespace swimming_acceptance_test
} // namespace Kx::Qiv3::Test
