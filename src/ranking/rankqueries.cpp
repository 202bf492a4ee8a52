/*
 * Answers questions about a computed ranking: the place of a bib, the rows around it, rows by
 * position and counts. Rank questions meet in rankingPosition, which takes the bib's own row when
 * no reference row is wanted and scans the visible rows otherwise. Rows out of the ranking stay in
 * the list, so getRank and getRankAndGap test the flags before they report a rank. The visible
 * list is read under the model's mutex, and the race may be null. In rankingPosition a failure is
 * logged and becomes rank 0 with empty rows.
 */
#include "ranking/rankqueries.h"

#include "core/datetime.h"
#include "core/entities/athlete.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/logcategories.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using Entities::Ranking;

namespace {

// An eliminated, disqualified, not arrived, not started or out-of-time row:
// it has no rank, shows no gap and is nobody's reference.
bool isOutOfRanking(const RankQueries::RankingPtr& row)
{
    // A null row answers false here and in isInRanking as well, so neither test is the plain
    // negation of the other.
    return row && (row->RankingFlag() & RankingsListModelEx::OutOfRankingFlags);
}

bool isInRanking(const RankQueries::RankingPtr& row)
{
    return row && !isOutOfRanking(row);
}

int rankOf(const RankQueries::RankingPtr& row)
{
    // 0 stands for no rank: it comes from a null row and from a row whose Rank property converts
    // to no number.
    return row ? row->property("Rank").toInt() : 0;
}

boost::optional<int> asInt(const boost::optional<uint>& value)
{
    return value ? boost::optional<int>(int(*value)) : boost::none;
}

} // namespace

RankQueries::RankQueries(RankingsListModelEx& model) : m_model(model), m_race(model.m_race) {}

int RankQueries::getRank(uint bibNumber, uint run, uint logicalChannel)
{
    RankingPtr row;
    const int position = rankingPosition(bibNumber, run, logicalChannel, boost::none, &row);
    // No reference row is asked for, so this rank comes from the bib's own row and the run plays
    // no part in it. Whatever number an out-of-ranking row carries is hidden.
    return isOutOfRanking(row) ? 0 : position;
}

QString RankQueries::getGap(uint bibNumber, uint run, uint logicalChannel)
{
    return getRankAndGap(bibNumber, run, logicalChannel).value(QStringLiteral("Gap")).toString();
}

// Starts from rank 0 and an empty gap, the answer for an unknown bib and for one out of the
// ranking. With net times of 61500 for the row and 60000 for the first row, the gap text is made
// from 1500.
QVariantMap RankQueries::getRankAndGap(uint bibNumber, uint run, uint logicalChannel)
{
    RankingPtr row;
    RankingPtr first;
    // Asking for the first row makes rankingPosition scan the visible rows, so the rank and both
    // net times come from the same list.
    const int position = rankingPosition(bibNumber, run, logicalChannel, boost::none, &row, &first);
    QVariantMap answer{{QStringLiteral("Rank"), 0}, {QStringLiteral("Gap"), QString()}};
    if (!isInRanking(row))
        return answer;
    answer[QStringLiteral("Rank")] = position;
    // The leader has no gap, and neither has a time equal to the leader's.
    if (position > 1 && first)
        answer[QStringLiteral("Gap")] = DateTime::displayTimeGap(qlonglong(row->NetTime() - first->NetTime()));
    return answer;
}

int RankQueries::rankingPosition(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                                 const boost::optional<uint>& group, RankingPtr* row, RankingPtr* firstRow,
                                 RankingPtr* previousRow, RankingPtr* nextRow)
{
    const auto resetOutputs = [&] {
        for (RankingPtr* output : {row, firstRow, previousRow, nextRow}) {
            if (output)
                output->reset();
        }
    };
    // Emptied first, because positionInVisibleRows leaves the outputs untouched when it does not
    // find the bib.
    resetOutputs();
    try {
        // The bib's own row is enough unless a reference row is wanted: those depend on the order
        // of the visible list.
        if (!firstRow && !previousRow && !nextRow)
            return rankOfStoredRow(bibNumber, logicalChannel, group, row);
        return positionInVisibleRows(bibNumber, run, logicalChannel, group, row, firstRow, previousRow, nextRow);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        // rankOfStoredRow hands out the row before it may go on to getRankOfBib, so a failure
        // there would otherwise leave a row beside rank 0.
        resetOutputs();
        return 0;
    }
}

int RankQueries::rankOfStoredRow(uint bibNumber, const boost::optional<uint>& logicalChannel,
                                 const boost::optional<uint>& group, RankingPtr* row)
{
    QMutexLocker locker(m_model.mutex());
    // The real-time rows of a swimming race are the heats the worker hands
    // over: only the model holds them.
    const bool swimmingRealTime =
        m_model.m_isRealTime && m_race && m_race->programType() == RaceParameters::SwimmingProgram;
    // The row of the channel asked for: a bib ranked on several channels has
    // one row each, and their flags may differ.
    const QVariant set = m_model.idRankingSet();
    const RankingPtr found = swimmingRealTime ? m_model.findVisibleRow(set, int(bibNumber))
                                              : m_model.biz().getElement(set, int(bibNumber), boost::none,
                                                                         asInt(logicalChannel), boost::none);
    if (row)
        *row = found;
    if (!found)
        return 0;
    // A row that carries its rank answers directly; otherwise getRankOfBib works the rank out from
    // the set, still under the mutex.
    if (found->property("Rank").isValid())
        return rankOf(found);
    return getRankOfBib(bibNumber, logicalChannel, group);
}

int RankQueries::positionInVisibleRows(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                                       const boost::optional<uint>& group, RankingPtr* row,
                                       RankingPtr* firstRow, RankingPtr* previousRow, RankingPtr* nextRow)
{
    // A row takes part when it is of the group and of the channel asked
    // for: the other rows belong to other blocks of the ranking.
    GroupsListModelEx* groups = m_race ? m_race->groupsModel() : nullptr;
    const auto ofChannel = [&](const RankingPtr& candidate) {
        return !logicalChannel || uint(candidate->LogicalChannel()) == *logicalChannel;
    };
    const auto belongsToBlock = [&](const RankingPtr& candidate) {
        return ofChannel(candidate)
               && (!group
                   || (groups
                       && groups->isOfGroup(uint(candidate->BibNumber()), uint(candidate->Run()), *group) == group));
    };
    // The rows hold the run as the model stores it, so the run asked for is converted before it is
    // compared.
    const qint64 wantedRun = m_model.storedRun(run);
    const int count = getRankCount();
    RankingPtr first;
    RankingPtr previous;
    RankingPtr target;
    int index = 0;
    bool firstSeen = false;
    RankingPtr candidate;
    // Each getRankData takes the mutex for one row only, so the list can shrink during the scan; a
    // false answer then ends the loop before count is reached.
    for (; index < count && getRankData(index, candidate); ++index) {
        // The bib's own row is matched without the group: that filter applies only to the rows
        // around it.
        if (candidate->BibNumber() == qint64(bibNumber) && candidate->Run() == wantedRun && ofChannel(candidate)) {
            target = candidate;
            break;
        }
        if (!belongsToBlock(candidate))
            continue;
        // Suppose a ranked row A and below it a disqualified row B stand above the bib. With a
        // group, previous stays A; without one, B clears it and there is no previous row.
        const bool inRanking = isInRanking(candidate);
        if (group) {
            // Of a group: the nearest rows of the group that rank.
            if (inRanking && !first)
                first = candidate;
            if (inRanking)
                previous = candidate;
        } else {
            // Of the whole ranking: its first row and the row just above.
            if (!firstSeen)
                first = inRanking ? candidate : RankingPtr();
            previous = inRanking ? candidate : RankingPtr();
        }
        // Set by a row out of the ranking too: without a group, a lower row then never takes the
        // place of the first one.
        firstSeen = true;
    }
    if (!target)
        return 0;
    // When no first row was found above it, a ranked bib is its own reference, at a difference of
    // 0.
    if (!first && isInRanking(target))
        first = target;
    RankingPtr next;
    // Goes on below the bib's row and stops at the first row of the block. If that row is out of
    // the ranking there is no next row; no lower one is tried.
    for (++index; index < count && getRankData(index, candidate); ++index) {
        if (belongsToBlock(candidate)) {
            next = isInRanking(candidate) ? candidate : RankingPtr();
            break;
        }
    }
    if (row)
        *row = target;
    if (firstRow)
        *firstRow = first;
    if (previousRow)
        *previousRow = previous;
    if (nextRow)
        *nextRow = next;
    return rankOf(target);
}

bool RankQueries::getRankData(int index, RankingPtr& row)
{
    try {
        QMutexLocker locker(m_model.mutex());
        row = m_model.rows().value(index);
        return bool(row);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        row.reset();
        return false;
    }
}

// Positions count only the rows that take part. When laps are ranked, the furthest channel is 3
// and the rows shown are of channels 3, 2 and 3, position 2 is the third row.
bool RankQueries::getRankDataByPosition(uint position, const boost::optional<uint>& group, RankingPtr* row,
                                        RankingPtr* firstRow)
{
    if (row)
        row->reset();
    if (firstRow)
        firstRow->reset();
    QMutexLocker locker(m_model.mutex());
    const Entities::EntityList<Ranking>& shown = m_model.rows();
    // Positions count from 1: there is no row at 0.
    if (position == 0 || uint(shown.size()) < position)
        return false;
    const bool lapRanks = isLapRankCount();
    // Without a filter the position is the index plus one. The check above leaves at least one row
    // in the list, which at() and first() need.
    if (!lapRanks && !group) {
        if (row)
            *row = shown.at(int(position) - 1);
        if (firstRow)
            *firstRow = shown.first();
        return true;
    }
    const qint64 furthestChannel = m_model.maxLogicalChannel();
    uint counted = 0;
    for (const RankingPtr& candidate : shown) {
        if (lapRanks && candidate->LogicalChannel() != furthestChannel)
            continue;
        if (group && candidate->RankingGroup() != boost::optional<qint64>(*group))
            continue;
        if (++counted == 1 && firstRow)
            *firstRow = candidate;
        if (counted == position) {
            if (row)
                *row = candidate;
            return true;
        }
    }
    // Fewer rows take part than the position asked for: the first row already handed out is
    // withdrawn, so that false comes with empty outputs.
    if (firstRow)
        firstRow->reset();
    return false;
}

int RankQueries::getRankCount()
{
    QMutexLocker locker(m_model.mutex());
    return m_model.rankingComputed() ? int(m_model.rows().size()) : 0;
}

uint RankQueries::getRankCountByGroup()
{
    QMutexLocker locker(m_model.mutex());
    if (!m_model.rankingComputed())
        return 0;
    // Only lap ranks need the filtered count of the set; in the other cases every visible row
    // counts.
    if (!isLapRankCount())
        return uint(m_model.rows().size());
    // Every group apart (-1) is not one group of the set.
    boost::optional<int> group = m_model.rankGroup();
    if (group && *group < 0)
        group = boost::none;
    try {
        return uint(m_model.biz().count(m_model.idRankingSet(), m_model.maxLogicalChannel(), group));
    } catch (const std::exception& failure) {
        // The boards ask from their own thread: a failed count shows none.
        KX_LOG_EXCEPTION(failure);
        return 0;
    }
}

bool RankQueries::isEmpty()
{
    QMutexLocker locker(m_model.mutex());
    return !m_model.rankingComputed() || m_model.rows().isEmpty();
}

// Each output is optional and filled on its own. With relative set and net times of 61500 and
// 60000, timeGap is 1500. Without a reference, with the row as its own reference or in show
// jumping, it is the row's own 61500, and a null row gives 0.
void RankQueries::calcGap(const RankingPtr& row, const RankingPtr& referenceRow, qint64* timeGap,
                          qint64* penaltyTicks, int* precision, qint64* lapGap, bool relative)
{
    if (lapGap) {
        if (row && referenceRow && m_model.isLapsMode())
            *lapGap += row->Lap() - referenceRow->Lap();
        else
            *lapGap = 0;
    }
    if (timeGap) {
        const bool gapToReference = !m_model.isShowJumping() && relative && referenceRow && referenceRow != row;
        const qint64 own = row ? row->NetTime() : 0;
        *timeGap = gapToReference && row ? own - referenceRow->NetTime() : own;
    }
    if (penaltyTicks)
        *penaltyTicks = row ? Utils::secondsToTicks(row->Penalty()) : 0;
    if (precision)
        *precision = int(Utils::getPenaltyPrecision());
}

int RankQueries::getRankOfBib(uint bibNumber, const boost::optional<uint>& logicalChannel,
                              const boost::optional<uint>& group)
{
    if (!m_race)
        return 0;
    // The options of the listing itself, so that the rank of one bib is the
    // one the rows show.
    return m_model.biz().listRankBib(m_model.rankOptions(asInt(logicalChannel), asInt(group)), int(bibNumber));
}

Entities::EntityPtr<Entities::Athlete> RankQueries::getAthleteOfRow(const RankingPtr& row)
{
    if (!row)
        return {};
    // The table is read under the model mutex (athleteOfBib); the reference
    // bib is looked up before, without holding it.
    qint64 bibNumber = row->BibNumber();
    // A pursuit run after the first shows the athlete of the bib's reference.
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    StartingListsListModelEx* startingLists = m_race ? m_race->startingListModel() : nullptr;
    if (program && program->isPursuitStart() && row->Run() > 1 && startingLists)
        bibNumber = startingLists->getOldBibNumberGundersen(int(bibNumber), uint(row->Run()));
    return m_model.athleteOfBib(bibNumber);
}

bool RankQueries::isLapRankCount() const
{
    // getRankDataByPosition and getRankCountByGroup both ask this, so positions and counts go over
    // to the furthest channel together. Group starts qualify as well as single starts, provided
    // the program ranks laps.
    if (!m_model.m_isRealTime || !m_race)
        return false;
    const int type = m_race->programType();
    const TimingProgram* program = m_race->program();
    return (type == RaceParameters::SingleStartProgram || type == RaceParameters::GroupStartProgram) && program
           && program->ranksLaps();
}

} // namespace Kx::Qiv3::UI
