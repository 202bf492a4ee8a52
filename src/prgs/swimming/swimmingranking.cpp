// The ranking of one heat: its lanes ordered by laps and time, their ranks
// and arrival positions, the heat's finish marks, its leader's lap and the
// first arrival of the current heat, all written in one step under the
// memory lock; the rows then go to a rankings model.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/swimmingrules.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QUuid>

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

using Entities::Ranking;
using RankingPtr = Entities::EntityPtr<Ranking>;
using SwimmingLanes::laneOf;

// Ranks of a heat whose leader still swims are shown this much higher;
// lanes without a rank come after both.
constexpr uint ProvisionalOffset = 10;
constexpr uint UnrankedOffset = 20;
constexpr uint NoLapOffset = 240;
// Serves twice: the most laps behind the leader that still count, and the rank step for each of
// those laps.
constexpr uint MaxLapsBehind = 10;
// A lane's flags under this mask must equal FLAG_LANE_ABITATA: that bit set, and neither
// disqualified nor withdrawn.
constexpr uint RankedMask = SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_RITIRATO;
constexpr uint Excluded = SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_RITIRATO;

// A lane that takes part in the ranking: its laps on its side and its time
// from the heat's start.
struct RankedLane
{
    uint lane = 0;
    uint laps = 0;
    qint64 net = 0;
    // Starts as a copy of the exact time because DateTime::roundNetTime rounds its argument in
    // place.
    qint64 rounded = 0;
    Entities::EntityPtr<Entities::Event> touch;
    // Across heats: the heat and the athlete.
    uint run = 0;
    // Filled by the ranking across heats; the ranking of one heat leaves run, bib and heat number
    // at 0 and its rows take the bib from the heat's copy.
    uint bibNumber = 0;
    int heatNumber = 0;
};

// Behind the last lane of the same laps whose time is not later: equal
// times keep lane order.
void insertByTime(std::vector<RankedLane>& rows, const RankedLane& lane, bool lapsFirst)
{
    // Searches from the end towards the front. With laps first, and rows of (4 laps, 100), (4,
    // 120) and (3, 90), a lane of (4, 110) passes the last two and stops behind the first, since
    // 100 is not later than 110. Without laps first only the times count.
    auto at = rows.end();
    while (at != rows.begin()) {
        const RankedLane& before = *(at - 1);
        if (lapsFirst && before.laps > lane.laps)
            break;
        if ((!lapsFirst || before.laps == lane.laps) && before.net <= lane.net)
            break;
        --at;
    }
    rows.insert(at, lane);
}

// What one ranking found on its copy of the heat: the rows in rank order
// with their ranks, the channel and first lane the model is told, the first
// arrival, and the finish-all mark to store when it changed.
struct Outcome
{
    std::vector<RankedLane> rows;
    std::vector<uint> ranks;
    // QSTOP once the leader has swum the heat's total laps, otherwise the leader's lap.
    uint channel = 0;
    uint laneOfFirst = 0;
    Entities::EntityPtr<Entities::Event> winner;
    // Stays empty when the mark did not change, so the caller writes to the program's storage only
    // on a change.
    boost::optional<bool> finishAllStored;
};

// Ties are judged on the rounded times, the order on the exact ones.
std::vector<uint> rankNumbers(const std::vector<RankedLane>& rows, Qiv3Enum::RankType type)
{
    // For rounded times 50, 50, 60 the ranks are 1, 2, 3 with ORDINAL, 1, 1, 3 with COMPETITION
    // and 1, 1, 2 with any other type. Each row is compared just with the one before it, so the
    // rows must already be in order.
    std::vector<uint> ranks;
    uint given = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        if (index > 0 && rows[index].rounded == rows[index - 1].rounded) {
            if (type == Qiv3Enum::ORDINAL)
                ++given;
        } else {
            given = type == Qiv3Enum::COMPETITION ? uint(index) + 1 : given + 1;
        }
        ranks.push_back(given);
    }
    return ranks;
}

// The settings a ranking follows, read before the memory is locked.
struct RankingRules
{
    uint sides = 1;
    // True ranks lanes of differing laps together, more laps first; false ranks only the lanes
    // that have as many laps as the leader.
    bool lapsFirst = false;
    uint totalLanes = LaneHeats::LaneCount;
    // When set, a ranking can add finish marks to the heat but not take them away.
    bool keepsFinishFlags = false;
    bool setsWinner = false;
    Qiv3Enum::RankType rankType = Qiv3Enum::ORDINAL;
};

// Ranks the lanes of the heat (a copy), writing their ranks and positions,
// the finish marks and the leader's lap into it. An event without its time
// throws before anything is written.
Outcome rankCopy(LaneHeats::SwimmingHeat& heat, const RankingRules& rules, Entities::EntityPtr<Entities::Event> winner)
{
    Outcome outcome;
    std::vector<RankedLane>& rows = outcome.rows;
    uint done = 0;
    uint maxLap = 0;
    // The side judged for each lane, kept so that the last loop counts laps on the same side as
    // the first.
    std::array<int, LaneHeats::LaneCount> sideOf{};
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        const LaneHeats::Lane& record = laneOf(heat, lane);
        const int side = SwimmingLaps::laneSide(heat, lane, rules.sides);
        sideOf[size_t(lane - 1)] = side;
        const uint flags = record.sideFlags(side);
        const uint laps = record.laps[size_t(side)];
        const auto& touch = record.touchEvent[size_t(side)];
        // The time is the difference between touch and start, so a lane lacking either event, or
        // without a lap yet, gets no row.
        if ((flags & RankedMask) == SWEnum::FLAG_LANE_ABITATA && laps != 0 && heat.startEvent && touch) {
            RankedLane entry{lane, laps, touch->Ticks().value() - heat.startEvent->Ticks().value(), 0, touch};
            entry.rounded = entry.net;
            DateTime::roundNetTime(entry.rounded);
            if (rules.lapsFirst) {
                maxLap = std::max(maxLap, laps);
                insertByTime(rows, entry, true);
            } else if (laps > maxLap) {
                // A lap ahead of every other lane: the ranking starts again.
                rows.assign(1, entry);
                maxLap = laps;
            } else if (laps == maxLap) {
                // A lane with fewer laps than the leader gets no row and is not counted as done
                // either. With 3, 4 and 3 laps on lanes 1 to 3, lane 2 drops lane 1 and lane 3 is
                // passed over.
                insertByTime(rows, entry, false);
            }
            continue;
        }
        // Lanes from which no arrival is awaited: disqualified or withdrawn ones, and those
        // present but without FLAG_LANE_ABITATA. They count towards the end of the heat without
        // being ranked.
        const bool excluded = (flags & SWEnum::FLAG_LANE_ABITATA) && (flags & Excluded);
        const bool empty = (flags & SWEnum::FLAG_LANE_PRESENTE) && !(flags & SWEnum::FLAG_LANE_ABITATA);
        if (excluded || empty)
            ++done;
    }
    // Read before the marks below change, as it is compared with the new mark to tell whether
    // there is something to store.
    const bool wasFinishAll = (heat.flags & SWEnum::FLAG_RACE_FINISH_ALL) != 0;
    uint offset = 0;
    // Without the check for rows, a heat with a total of 0 laps would pass as finished before
    // anyone touched.
    if (!rows.empty() && maxLap == heat.totalLaps) {
        heat.flags |= SWEnum::FLAG_RACE_FINISH_ONE;
        outcome.channel = Qiv3Enum::QSTOP;
        if (rules.setsWinner)
            winner = rows.front().touch;
        // With 8 lanes in total, 6 ranked and 2 done complete the heat; 5 ranked and 2 done do
        // not.
        if (uint(rows.size()) + done >= rules.totalLanes)
            heat.flags |= SWEnum::FLAG_RACE_FINISH_ALL;
        else if (!rules.keepsFinishFlags)
            heat.flags &= ~uint(SWEnum::FLAG_RACE_FINISH_ALL);
    } else {
        outcome.channel = maxLap;
        // The marks follow the present touches: if the leader no longer has the total laps, a
        // finish set by an earlier ranking is taken back.
        if (!rules.keepsFinishFlags)
            heat.flags &= ~uint(SWEnum::FLAG_RACE_FINISH_ONE | SWEnum::FLAG_RACE_FINISH_ALL);
        if (rules.setsWinner)
            winner.reset();
        // Two lanes of an unfinished heat get 11 and 12 instead of 1 and 2. The arrival printout
        // looks for positions 1 to 10, so it lists no lane until the leader has finished.
        offset = ProvisionalOffset;
    }
    const bool isFinishAll = (heat.flags & SWEnum::FLAG_RACE_FINISH_ALL) != 0;
    if (isFinishAll != wasFinishAll)
        outcome.finishAllStored = isFinishAll;
    // When the rules do not set the winner, this is the event passed in, so storing it again
    // changes nothing.
    outcome.winner = winner;
    heat.leaderLap = maxLap;
    outcome.ranks = rankNumbers(rows, rules.rankType);
    // The last loop takes rank 0 to mean not ranked; a rank left from an earlier ranking would
    // make it skip the lane.
    for (LaneHeats::Lane& record : heat.lanes) {
        record.rank = 0;
        record.arrival = 0;
    }
    for (size_t index = 0; index < rows.size(); ++index) {
        LaneHeats::Lane& record = laneOf(heat, rows[index].lane);
        record.rank = offset + outcome.ranks[index];
        // Built from the index and not from the rank, so tied lanes still have different arrivals:
        // ranks 1, 1, 3 go with arrivals 1, 2, 3.
        record.arrival = offset + uint(index) + 1;
    }
    const uint count = uint(rows.size());
    uint unranked = 0;
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        LaneHeats::Lane& record = laneOf(heat, lane);
        if (record.rank != 0)
            continue;
        ++unranked;
        const uint laps = record.laps[size_t(sideOf[size_t(lane - 1)])];
        // Unsigned: a lane left out of the ranking with more laps than the leader wraps to a huge
        // number and is placed with the lanes without laps.
        const uint behind = maxLap - laps;
        // With 3 lanes ranked and the leader at lap 6, a first unranked lane with 4 laps gets 3 +
        // 1 + 20 + 20 = 44, and a second without laps gets 3 + 240 + 2 = 245. Counting the
        // unranked lanes keeps these numbers distinct.
        record.rank = laps != 0 && behind <= MaxLapsBehind ? count + unranked + MaxLapsBehind * behind + UnrankedOffset
                                                           : count + NoLapOffset + unranked;
        record.arrival = record.rank;
    }
    outcome.laneOfFirst = rows.empty() ? 0 : rows.front().lane;
    return outcome;
}

// The rows the rankings model takes: one per ranked lane, with the lane's
// bib, never stored.
Entities::EntityList<Ranking> rankingRows(uint run, const LaneHeats::SwimmingHeat& heat, const Outcome& outcome,
                                          const RankingsListModelEx* model, const PrgSwimming* program)
{
    Entities::EntityList<Ranking> list;
    list.reserve(int(outcome.rows.size()));
    const QVariant set = model ? model->idRankingSet() : QVariant();
    const QString sex = program ? program->getSexString(heat.sex) : QString();
    for (size_t index = 0; index < outcome.rows.size(); ++index) {
        const RankedLane& lane = outcome.rows[index];
        auto row = RankingPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        if (model)
            row->setidRankingSet(set);
        row->setBibNumber(laneOf(heat, lane.lane).bibNumber);
        row->setRun(run);
        row->setFlag(0);
        // The exact time goes here and the rounded one into NetTime, which is the one the standing
        // lines print.
        row->setRankingNetTime(lane.net);
        row->setNetTime(lane.rounded);
        row->setLogicalChannel(Qiv3Enum::QSTOP);
        row->setLap(lane.laps);
        row->setEventIndex(lane.touch->RowIndex());
        row->setEventTime(lane.touch->Ticks_());
        row->setHeat(qint64(heat.heat));
        row->setSex(sex);
        // The rank without the provisional offset: while the leader swims, the row says 1 where
        // the lane's record says 11.
        row->setProperty("Rank", int(outcome.ranks[index]));
        list.append(row);
    }
    return list;
}

// Whether two heats swim the same race: length, event, sex and style.
bool isSameRace(const LaneHeats::SwimmingHeat& one, const LaneHeats::SwimmingHeat& other)
{
    return one.length == other.length && one.event == other.event && one.sex == other.sex
           && one.style == other.style;
}

} // namespace

// Ranks by time, at one lap, the lanes of every started heat of the same race, the asked one
// included if started. It works on a copy of the heats and takes the times from the stored
// touches. A run that is no heat, or is the session's, returns at once and leaves the model as it
// was.
void SwimmingThread::calcHeatRanking(uint run, uint lap, RankingsListModelEx*& model)
{
    if (!isHeatRun(run) || run == SwimmingLanes::SessionRun)
        return;
    const QMap<uint, SwimmingHeat> all = heats();
    const SwimmingHeat asked = all.value(run);
    // The touches of the last lap are looked up under QSTOP, those of the other laps under their
    // lap number.
    const uint channel = lap == asked.totalLaps ? uint(Qiv3Enum::QSTOP) : lap;
    const uint sides = poolSides();
    EventsListModelEx* stored = events();
    std::vector<RankedLane> rows;
    for (auto heat = all.cbegin(); heat != all.cend(); ++heat) {
        const SwimmingHeat& record = heat.value();
        if (heat.key() == SwimmingLanes::SessionRun || !(record.flags & SWEnum::FLAG_RACE_STARTED)
            || !isSameRace(record, asked) || !stored)
            continue;
        try {
            const int side = SwimmingLaps::sideOfLap(record, lap, sides);
            for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
                const LaneHeats::Lane& entry = laneOf(record, lane);
                const uint laps = entry.laps[size_t(side)];
                if ((entry.sideFlags(side) & RankedMask) != SWEnum::FLAG_LANE_ABITATA || laps == 0
                    || !record.startEvent || !entry.touchEvent[size_t(side)])
                    continue;
                // The copy of the heat decides whether the lane takes part, but its touch there
                // may belong to a later lap; the time at the asked lap comes from the stored
                // event.
                const Entities::EntityPtr<Entities::Event> found =
                    stored->findInDatabase(QVariant(), entry.bibNumber, heat.key(), channel);
                if (!found)
                    continue;
                RankedLane row{lane, laps, found->Ticks().value() - record.startEvent->Ticks().value(), 0, found};
                row.rounded = row.net;
                DateTime::roundNetTime(row.rounded);
                // A lane number repeats from heat to heat, so the row carries its own run, bib and
                // heat number.
                row.run = heat.key();
                row.bibNumber = entry.bibNumber;
                row.heatNumber = record.heat;
                // By time alone. Heats come in ascending run order, so equal times stay ordered by
                // run, then by lane.
                insertByTime(rows, row, false);
            }
        } catch (const std::exception& failure) {
            // The rows so far go; the next heats are ranked all the same.
            KX_LOG_EXCEPTION(failure);
            rows.clear();
        }
    }
    const RunningRace* open = race();
    const std::vector<uint> ranks = rankNumbers(rows, open ? open->rankType() : Qiv3Enum::ORDINAL);
    Entities::EntityList<Ranking> list;
    const QVariant set = model ? model->idRankingSet() : QVariant();
    for (size_t index = 0; index < rows.size(); ++index) {
        const RankedLane& lane = rows[index];
        auto row = RankingPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        row->setidRankingSet(set);
        row->setBibNumber(lane.bibNumber);
        row->setRun(lane.run);
        row->setFlag(0);
        row->setRankingNetTime(lane.net);
        row->setNetTime(lane.rounded);
        row->setLogicalChannel(lap);
        row->setLap(lane.laps);
        row->setEventIndex(lane.touch->RowIndex());
        row->setEventTime(lane.touch->Ticks_());
        row->setHeat(qint64(lane.heatNumber));
        row->setSex(m_program ? m_program->getSexString(all.value(lane.run).sex) : QString());
        // printStandingsByHeats reads this property back as the rank to print, and counts on from
        // the previous row if it is not there.
        row->setProperty("Rank", int(ranks[index]));
        list.append(row);
    }
    // An empty list is copied too, so the model does not keep the rows of the lap before.
    if (model)
        model->copyRank(list);
}

// Any mode other than 0 ranks silently, without touching the displayboard or the status; the
// returned rows are dropped.
void SwimmingThread::calcRanking(uint heat, RankingsListModelEx* model, int mode)
{
    rankHeat(heat, model, mode != 0);
}

Entities::EntityList<Entities::Ranking> SwimmingThread::rankHeat(uint run, RankingsListModelEx* model, bool silent)
{
    SwimmingHeat taken;
    return rankHeatTaking(run, model, silent, taken);
}

// Ranks the heat on a copy under the memory lock, writes the results back, and hands out in taken
// the heat as it stood at that moment. Storage, signal and models are served after the lock is
// released, from local copies. For a run that is no heat, or after a failure, taken stays as the
// caller gave it and the list is empty.
Entities::EntityList<Entities::Ranking> SwimmingThread::rankHeatTaking(uint run, RankingsListModelEx* model,
                                                                       bool silent, SwimmingHeat& taken)
{
    RunningRace* open = race();
    const uint current = currentRun();
    const bool showing = run == current && !silent;
    if (showing) {
        if (BoardOutput* board = open ? open->displayboard() : nullptr)
            board->resetRankingBlock();
    }
    const SWEnum::Configuration variant = configuration();
    RankingRules rules;
    rules.sides = poolSides();
    rules.lapsFirst = m_program && m_program->isStaticRankingOnDisplayboard();
    rules.totalLanes = m_program ? m_program->totalLanes() : uint(LaneCount);
    rules.setsWinner = run == current && variant != SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    rules.rankType = open ? open->rankType() : Qiv3Enum::ORDINAL;
    Outcome outcome;
    SwimmingHeat ranked;
    try {
        QMutexLocker lock(&m_memoryMutex);
        // The oldest request goes first, so the list never grows past KeptRequests.
        if (m_rankedHeats.size() >= KeptRequests)
            m_rankedHeats.removeFirst();
        m_rankedHeats.append(run);
        if (isHeatRun(run)) {
            SwimmingHeat& memory = m_heats[size_t(run)];
            ranked = memory;
            // Depends on the heat's own flags, so unlike the other rules it is read under the
            // lock, from the same copy that is ranked.
            rules.keepsFinishFlags =
                SwimmingRules::isRowingConfiguration(variant) && (ranked.flags & SWEnum::FLAG_RACE_PRINTED);
            // Works on the copy: if it throws, the heat in memory and the winner are still
            // untouched.
            outcome = rankCopy(ranked, rules, m_winnerEvent);
            for (size_t lane = 0; lane < ranked.lanes.size(); ++lane) {
                memory.lanes[lane].rank = ranked.lanes[lane].rank;
                memory.lanes[lane].arrival = ranked.lanes[lane].arrival;
            }
            // Replaces just the two finish marks and leaves the heat's other flags alone.
            memory.flags = (memory.flags & ~uint(SWEnum::FLAG_RACE_FINISH_ONE | SWEnum::FLAG_RACE_FINISH_ALL))
                           | (ranked.flags & (SWEnum::FLAG_RACE_FINISH_ONE | SWEnum::FLAG_RACE_FINISH_ALL));
            memory.leaderLap = ranked.leaderLap;
            m_winnerEvent = outcome.winner;
            taken = memory;
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        // Drops whatever was found, so the model below gets no rows, channel 0 and lane 0, and no
        // finish mark is stored.
        outcome = Outcome();
    }
    Entities::EntityList<Ranking> list = rankingRows(run, ranked, outcome, model, m_program.data());
    if (outcome.finishAllStored && m_program)
        m_program->storeRaceFinishAll(run, *outcome.finishAllStored);
    if (showing)
        emit uiStatusRefresh();
    if (model) {
        model->copySwimmingRank(list, outcome.channel, outcome.laneOfFirst);
        if (showing && open && m_program && m_program->rightMenuMode() != SWEnum::TIME_SEQUENCE) {
            if (ResultsListModel* results = open->resultsModel())
                results->refresh();
        }
    }
    return list;
}


} // namespace Kx::Qiv3::UI
