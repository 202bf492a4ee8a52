#pragma once

#include "core/entities/event.h"
#include "core/entities/ranking.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;
class RaceState;
struct Result;

// The ranking set kept up to date one result at a time between two full
// computations: the athlete's row written or removed at once, a full
// computation asked of the ranking worker where one result cannot tell the
// new order. Runs where the model's caller runs, under the model's list
// lock as RankingsListModelEx::rankDisplay and rankPurge describe.
class IncrementalRanking
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

    explicit IncrementalRanking(RankingsListModelEx& model);

    int rankDisplay(const Result& result, int mode);
    bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh, bool waitIfNotComputed);

private:
    // Has the ranking worker compute the whole ranking (nothing in a
    // PC-online race or without a worker).
    void askFullComputation();
    // The incremental update with the model mutex held; see rankDisplay.
    // written: the set was written (the boards and the race are told).
    int rankDisplayLocked(const Result& result, int mode, bool& written);
    // The channel a result ranks on: the last lap of the athlete's group is
    // its finish.
    uint rankedChannelOf(const Result& result) const;
    // The time and penalty a result ranks with in a display mode; false for
    // a mode of no kind.
    bool rankedTimeOf(const Result& result, int mode, boost::optional<qint64>& time,
                      boost::optional<double>& penalty) const;
    // Whether a result of the run belongs to the ranking shown now.
    bool isRankedRun(uint run) const;
    // Writes the values of fresh into the stored row and saves it, when any
    // of them differs.
    void updateStoredRow(const RankingPtr& stored, const RankingPtr& fresh);

    RankingsListModelEx& m_model;
    RaceState* const m_race;
};

} // namespace Kx::Qiv3::UI
