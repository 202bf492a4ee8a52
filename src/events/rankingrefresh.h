#pragma once

#include <QtGlobal>

namespace Kx::Qiv3::UI {

struct Result;

// What the code below the rankings asks of the real-time ranking after an
// event or the race's data changed: a row written or removed at once, or a
// complete computation (ranking/rankingslistmodelex.h serves it).
class RankingRefresh
{
public:
    // Asks the ranking worker for a complete computation; returns at once.
    virtual void redoRanking(bool isRefreshAthletes, bool isResetFilters) = 0;
    // Whether the rows are the result of a finished computation.
    virtual bool isRankingUpdated() const = 0;
    // The logical channel the ranking ranks.
    virtual uint rankLogicalChannel() const = 0;
    // The athlete's row written after one new result; the athlete's rank.
    virtual int rankDisplay(const Result& result, int mode) = 0;
    // Removes the bib's rows of that run and channel; false when nothing
    // could be removed.
    virtual bool rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh,
                           bool waitIfNotComputed) = 0;

protected:
    ~RankingRefresh() = default;
};

} // namespace Kx::Qiv3::UI
