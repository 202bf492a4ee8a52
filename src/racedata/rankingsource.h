#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"

#include <atomic>

namespace Kx::Qiv3::UI {

class RaceState;

// A ranking the dual-lane starting lists are built from: its filter set to
// a run and a result type, computed, then read row by row in rank order
// (ranking/rankingslistmodelex.h serves it; the pages hand it in as the
// ranking model they show).
class RankingSource
{
public:
    using RankingPtr = Entities::EntityPtr<Entities::Ranking>;

    // Rank flags that put a row out of the ranking.
    static constexpr qint64 OutOfRankingFlags = 0xF8;

    // The race whose events it ranks; null for a ranking of no race.
    virtual RaceState* race() const = 0;
    // The default filter.
    virtual void resetFilter() = 0;
    virtual void setRankRun(uint run) = 0;
    virtual void setRankResultType(Qiv3Enum::RankDisplayMode type) = 0;
    // Writes the ranking anew from the race's events.
    virtual void calcRanking(bool refreshImmediately, const std::atomic<bool>* terminated) = 0;
    // Visible rows of the computed ranking, and the row at an index.
    virtual int getRankCount() = 0;
    virtual bool getRankData(int index, RankingPtr& row) = 0;

protected:
    ~RankingSource() = default;
};

} // namespace Kx::Qiv3::UI
