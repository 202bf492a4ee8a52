#pragma once

#include "core/qiv3enum.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// How the rows of one ranking set are ranked. The members keep the order in
// which the ranking computation states them (and in which they are logged).
struct RankOptions {
    // How equal results share positions.
    Qiv3Enum::RankType rankType = Qiv3Enum::ORDINAL;
    QVariant idRankingSet;
    // Rank only the rows of this logical channel, of this ranking group.
    boost::optional<int> logicalChannel;
    boost::optional<int> rankingGroup;
    // A higher RankingPenalty ranks ahead (else a lower one).
    bool penaltyDescending = false;
    // On a full tie the higher bib ranks ahead (else the lower).
    bool bibDescending = false;
    // On a tie of times the earlier EventTime ranks ahead.
    bool arrivalOrder = false;
    // The slice of the ranked list; an offset needs a limit. Read by the
    // ranked lists only, not by the rank of one bib or the row at an offset.
    boost::optional<int> limit;
    boost::optional<int> offset;
    // A higher Run or Heat ranks ahead; a lower Lap (the laps an athlete is
    // behind in a laps race) ranks ahead.
    bool byRun = false;
    bool byHeat = false;
    bool byLap = false;
    // Rank only against the rows of the same Challenge and Run.
    bool byChallenge = false;
    // Times play no part: no net-time comparison, no tie-breaks.
    bool withoutNetTime = false;
    // Net time decides only between rows of heats above 99 (the second
    // phase); within one heat the bib separates equal rows.
    bool twoPhase = false;
};

// The same ranking: every member equal.
inline bool operator==(const RankOptions& a, const RankOptions& b)
{
    return a.rankType == b.rankType && a.idRankingSet == b.idRankingSet && a.logicalChannel == b.logicalChannel
           && a.rankingGroup == b.rankingGroup && a.penaltyDescending == b.penaltyDescending
           && a.bibDescending == b.bibDescending && a.arrivalOrder == b.arrivalOrder && a.limit == b.limit
           && a.offset == b.offset && a.byRun == b.byRun && a.byHeat == b.byHeat && a.byLap == b.byLap
           && a.byChallenge == b.byChallenge && a.withoutNetTime == b.withoutNetTime && a.twoPhase == b.twoPhase;
}

} // namespace Kx::Qiv3::Dal
