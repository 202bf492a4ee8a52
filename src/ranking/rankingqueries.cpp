#include "ranking/rankingslistmodelex.h"

#include "core/datetime.h"
#include "core/entities/athlete.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/handlerankingthread.h"
#include "ranking/logcategories.h"
#include "ranking/rankingcomputation.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

namespace Kx::Qiv3::UI {

using Entities::Ranking;
using RankingPtr = RankingsListModelEx::RankingPtr;

namespace {

constexpr uint Finish = Qiv3Enum::QSTOP;

// An eliminated, disqualified, not arrived, not started or out-of-time row:
// it has no rank, shows no gap and is nobody's reference.
bool isOutOfRanking(const RankingPtr& row)
{
    return row && (row->RankingFlag() & RankingsListModelEx::OutOfRankingFlags);
}

bool isInRanking(const RankingPtr& row)
{
    return row && !isOutOfRanking(row);
}

// Whether a row ranks a lap passage rather than a finish. In laps mode
// the computation lists every athlete under the finish channel, the ones
// behind with their furthest passage: the row's event tells which it is.
bool isOnLap(const RankingPtr& row)
{
    return row && (row->LogicalChannel() != qint64(Finish) || !(row->Flag() & EventFlags::STOP_BIT_FLAG));
}

int rankOf(const RankingPtr& row)
{
    return row ? row->property("Rank").toInt() : 0;
}

boost::optional<int> asInt(const boost::optional<uint>& value)
{
    return value ? boost::optional<int>(int(*value)) : boost::none;
}

// The rank flag of each status a result's event may carry.
constexpr std::pair<qint64, qint64> StatusRankFlags[] = {
    {EventFlags::EL_FLAG, Qiv3Enum::QRANK_EL},
    {EventFlags::SQ_FLAG, Qiv3Enum::QRANK_SQ},
    {EventFlags::NA_FLAG, Qiv3Enum::QRANK_NA},
    {EventFlags::NP_FLAG, Qiv3Enum::QRANK_NP},
};

qint64 rankFlagsOfEvent(const Entities::Event* event)
{
    qint64 rankFlags = 0;
    for (const auto& [status, rankFlag] : StatusRankFlags) {
        if (event && (event->Flag() & status))
            rankFlags |= rankFlag;
    }
    return rankFlags;
}

} // namespace

// --- QML queries ---

int RankingsListModelEx::getRank(uint bibNumber, uint run, uint logicalChannel)
{
    RankingPtr row;
    const int position = rankingPosition(bibNumber, run, logicalChannel, boost::none, &row);
    return isOutOfRanking(row) ? 0 : position;
}

QString RankingsListModelEx::getGap(uint bibNumber, uint run, uint logicalChannel)
{
    return getRankAndGap(bibNumber, run, logicalChannel).value(QStringLiteral("Gap")).toString();
}

QVariantMap RankingsListModelEx::getRankAndGap(uint bibNumber, uint run, uint logicalChannel)
{
    RankingPtr row;
    RankingPtr first;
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

// --- Positions ---

int RankingsListModelEx::rankingPosition(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                                         const boost::optional<uint>& group, RankingPtr* row, RankingPtr* firstRow,
                                         RankingPtr* previousRow, RankingPtr* nextRow)
{
    const auto resetOutputs = [&] {
        for (RankingPtr* output : {row, firstRow, previousRow, nextRow}) {
            if (output)
                output->reset();
        }
    };
    resetOutputs();
    try {
        if (!firstRow && !previousRow && !nextRow)
            return rankOfStoredRow(bibNumber, logicalChannel, group, row);
        return positionInVisibleRows(bibNumber, run, logicalChannel, group, row, firstRow, previousRow, nextRow);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        resetOutputs();
        return 0;
    }
}

int RankingsListModelEx::rankOfStoredRow(uint bibNumber, const boost::optional<uint>& logicalChannel,
                                         const boost::optional<uint>& group, RankingPtr* row)
{
    QMutexLocker locker(mutex());
    // The real-time rows of a swimming race are the heats the worker hands
    // over: only the model holds them.
    const bool swimmingRealTime = m_isRealTime && m_race && m_race->programType() == RaceParameters::SwimmingProgram;
    // The row of the channel asked for: a bib ranked on several channels has
    // one row each, and their flags may differ.
    const RankingPtr found = swimmingRealTime ? findVisibleRow(idRankingSet(), int(bibNumber))
                                              : biz().getElement(idRankingSet(), int(bibNumber), boost::none,
                                                                 asInt(logicalChannel), boost::none);
    if (row)
        *row = found;
    if (!found)
        return 0;
    if (found->property("Rank").isValid())
        return rankOf(found);
    return getRankOfBib(bibNumber, logicalChannel, group);
}

int RankingsListModelEx::positionInVisibleRows(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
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
    const qint64 wantedRun = storedRun(run);
    const int count = getRankCount();
    RankingPtr first;
    RankingPtr previous;
    RankingPtr target;
    int index = 0;
    bool firstSeen = false;
    RankingPtr candidate;
    for (; index < count && getRankData(index, candidate); ++index) {
        if (candidate->BibNumber() == qint64(bibNumber) && candidate->Run() == wantedRun && ofChannel(candidate)) {
            target = candidate;
            break;
        }
        if (!belongsToBlock(candidate))
            continue;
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
        firstSeen = true;
    }
    if (!target)
        return 0;
    if (!first && isInRanking(target))
        first = target;
    RankingPtr next;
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

bool RankingsListModelEx::getRankData(int index, RankingPtr& row)
{
    try {
        QMutexLocker locker(mutex());
        row = rows().value(index);
        return bool(row);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        row.reset();
        return false;
    }
}

bool RankingsListModelEx::getRankDataByPosition(uint position, const boost::optional<uint>& group, RankingPtr* row,
                                                RankingPtr* firstRow)
{
    if (row)
        row->reset();
    if (firstRow)
        firstRow->reset();
    QMutexLocker locker(mutex());
    const Entities::EntityList<Ranking>& shown = rows();
    // Positions count from 1: there is no row at 0.
    if (position == 0 || uint(shown.size()) < position)
        return false;
    const bool lapRanks = isLapRankCount();
    if (!lapRanks && !group) {
        if (row)
            *row = shown.at(int(position) - 1);
        if (firstRow)
            *firstRow = shown.first();
        return true;
    }
    const qint64 furthestChannel = maxLogicalChannel();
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
    if (firstRow)
        firstRow->reset();
    return false;
}

int RankingsListModelEx::getRankCount()
{
    QMutexLocker locker(mutex());
    return rankingComputed() ? int(rows().size()) : 0;
}

uint RankingsListModelEx::getRankCountByGroup()
{
    QMutexLocker locker(mutex());
    if (!rankingComputed())
        return 0;
    if (!isLapRankCount())
        return uint(rows().size());
    // Every group apart (-1) is not one group of the set.
    boost::optional<int> group = rankGroup();
    if (group && *group < 0)
        group = boost::none;
    try {
        return uint(biz().count(idRankingSet(), maxLogicalChannel(), group));
    } catch (const std::exception& failure) {
        // The boards ask from their own thread: a failed count shows none.
        KX_LOG_EXCEPTION(failure);
        return 0;
    }
}

bool RankingsListModelEx::isEmpty()
{
    QMutexLocker locker(mutex());
    return !rankingComputed() || rows().isEmpty();
}

void RankingsListModelEx::calcGap(const RankingPtr& row, const RankingPtr& referenceRow, qint64* timeGap,
                                  qint64* penaltyTicks, int* precision, qint64* lapGap, bool relative)
{
    if (lapGap) {
        if (row && referenceRow && isLapsMode())
            *lapGap += row->Lap() - referenceRow->Lap();
        else
            *lapGap = 0;
    }
    if (timeGap) {
        const bool gapToReference = !isShowJumping() && relative && referenceRow && referenceRow != row;
        const qint64 own = row ? row->NetTime() : 0;
        *timeGap = gapToReference && row ? own - referenceRow->NetTime() : own;
    }
    if (penaltyTicks)
        *penaltyTicks = row ? Utils::secondsToTicks(row->Penalty()) : 0;
    if (precision)
        *precision = int(Utils::getPenaltyPrecision());
}

int RankingsListModelEx::getRankOfBib(uint bibNumber, const boost::optional<uint>& logicalChannel,
                                      const boost::optional<uint>& group)
{
    if (!m_race)
        return 0;
    // The options of the listing itself, so that the rank of one bib is the
    // one the rows show.
    return biz().listRankBib(rankOptions(asInt(logicalChannel), asInt(group)), int(bibNumber));
}

// --- The athlete of a row ---

Entities::EntityPtr<Entities::Athlete> RankingsListModelEx::getAthleteOfRow(const RankingPtr& row)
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
    return athleteOfBib(bibNumber);
}

// --- The incremental paths ---

void RankingsListModelEx::askFullComputation()
{
    if (m_race && m_race->programType() != RaceParameters::PcOnlineProgram && m_handleRankingThread)
        m_handleRankingThread->postCommand(HandleRankingThread::ComputeCommand);
}

bool RankingsListModelEx::isLapRankCount() const
{
    if (!m_isRealTime || !m_race)
        return false;
    const int type = m_race->programType();
    const TimingProgram* program = m_race->program();
    return (type == RaceParameters::SingleStartProgram || type == RaceParameters::GroupStartProgram) && program
           && program->ranksLaps();
}

uint RankingsListModelEx::storedRun(uint run) const
{
    constexpr uint phase = TimingProgram::SecondPhaseRunOffset;
    return isShowJumping() && run > phase ? run - phase : run;
}

int RankingsListModelEx::rankDisplay(const Result& result, int mode)
{
    {
        QMutexLocker lock(&m_requestsMutex);
        keepRecent(m_displays, Display{result, mode});
    }
    if (!m_race || !isEnabled())
        return 0;
    int rank = 0;
    bool written = false;
    try {
        QMutexLocker locker(mutex());
        rank = rankDisplayLocked(result, mode, written);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    if (written) {
        if (BoardOutput* displayboard = m_race->displayboard())
            displayboard->resetRankingBlock();
        m_race->setRankingChangedFlag(true);
    }
    return rank;
}

int RankingsListModelEx::rankDisplayLocked(const Result& result, int mode, bool& written)
{
    const uint bibNumber = result.bibNumber;
    const uint run = result.run;
    const EventPtr& event = result.event;
    if (result.rankFlags & Qiv3Enum::QRANK_FORERUNNER)
        return 0;
    const uint logicalChannel = rankedChannelOf(result);
    const uint rankChannel = rankLogicalChannel();
    if (rankChannel != EventFilter::AnyLogicalChannel && rankChannel != logicalChannel)
        return 0;
    if (!rankingComputed()) {
        askFullComputation();
        return 0;
    }
    // In laps mode a first finish while the leader is still on a lap
    // reorders the athletes by their laps: only a full computation can.
    if (isLapsMode() && logicalChannel == Finish && isOnLap(rows().value(0))) {
        m_isRankingUpdated = false;
        askFullComputation();
        return 1;
    }
    boost::optional<qint64> time;
    boost::optional<double> penalty;
    if (!rankedTimeOf(result, mode, time, penalty) || !time || !isRankedRun(run))
        return 0;

    const uint rowRun = storedRun(run);
    const uint bestOf = m_race->bestTimeOfRuns();
    const boost::optional<qint64> challenge = isChallengeEvent(event) ? event->Aux() : boost::optional<qint64>();
    const qint64 rankFlags = rankFlagsOfEvent(event.data());
    const boost::optional<uint>& group = result.group;
    RankingPtr stored;
    if (logicalChannel != 0) {
        stored = biz().getElement(idRankingSet(), int(bibNumber),
                                  bestOf != 0 ? boost::optional<int>() : boost::optional<int>(int(rowRun)),
                                  int(logicalChannel), boost::none);
    }
    if (stored) {
        // The row the builder would make of this result: the same ranked
        // time and penalty rules as a computation.
        updateStoredRow(stored, RankingComputation::newRow(*this, bibNumber, rowRun, logicalChannel, 0, group,
                                                           qint64(run), challenge, time, penalty, event, rankFlags));
    } else {
        addRankingRow(bibNumber, rowRun, logicalChannel, 0, group, qint64(run), challenge, time, penalty, event,
                      rankFlags, true);
    }
    written = true;
    // A result out of the ranking has no rank, whatever place its row takes.
    if (rankFlags & OutOfRankingFlags)
        return 0;
    return getRankOfBib(bibNumber, logicalChannel, group);
}

// The last lap of the athlete's group is its finish.
uint RankingsListModelEx::rankedChannelOf(const Result& result) const
{
    const uint lapToBeStop = m_race->lapToBeStop();
    const GroupsListModelEx* groups = m_race->groupsModel();
    if (lapToBeStop != 0 && result.logicalChannel != 0 && groups
        && groups->getTotalLaps(result.bibNumber, result.run, boost::none, lapToBeStop) == result.logicalChannel)
        return Finish;
    return result.logicalChannel;
}

bool RankingsListModelEx::rankedTimeOf(const Result& result, int mode, boost::optional<qint64>& time,
                                       boost::optional<double>& penalty) const
{
    if (isShowJumping()) {
        time = result.totalTime;
        penalty = result.penalty;
        return true;
    }
    const boost::optional<double> chosenPenalty =
        m_race->useAveragePenalty() ? result.averagePenalty : result.penalty;
    if (mode == 0 && m_race->bestTimeOfRuns() != 0)
        mode = 1;
    if (mode == 0) {
        time = result.netTime;
        penalty = chosenPenalty;
        return true;
    }
    if (mode != 1)
        return false;
    // A time with its penalty added ranks alone.
    if (result.totalWithPenalty) {
        time = result.totalWithPenalty;
    } else {
        time = result.totalTime;
        penalty = chosenPenalty;
    }
    return true;
}

// The current run; any run when the best run counts; the other phase of a
// show-jumping run; any run of a dual-lane race that chooses runs per
// athlete.
bool RankingsListModelEx::isRankedRun(uint run) const
{
    const uint currentRun = m_race->currentRun();
    if (run == currentRun || m_race->bestTimeOfRuns() != 0)
        return true;
    const uint phase = TimingProgram::SecondPhaseRunOffset;
    if (isShowJumping() && (run == currentRun + phase || run + phase == currentRun))
        return true;
    return currentRun == 0 && m_race->program() && m_race->program()->isDualLane();
}

void RankingsListModelEx::updateStoredRow(const RankingPtr& stored, const RankingPtr& fresh)
{
    const bool arrivalOrder = m_race->tieMode() == Qiv3Enum::TIE_ARRIVAL_ORDER
                              || (m_race->program() && m_race->program()->ranksEqualPenaltiesEqually());
    const bool rowChanged = stored->Flag() != fresh->Flag() || stored->Lap() != 0
                            || !Utils::isEqualDouble(stored->Penalty(), fresh->Penalty())
                            || stored->NetTime() != fresh->NetTime()
                            || stored->RankingNetTime() != fresh->RankingNetTime()
                            || !Utils::isEqualDouble(stored->RankingPenalty(), fresh->RankingPenalty())
                            || stored->RankingFlag() != fresh->RankingFlag()
                            || stored->Challenge() != fresh->Challenge()
                            || stored->RankingGroup() != fresh->RankingGroup()
                            || (arrivalOrder && stored->EventTime() != fresh->EventTime());
    if (!rowChanged)
        return;
    stored->setFlag(fresh->Flag());
    stored->setLap(0);
    stored->setNetTime(fresh->NetTime());
    stored->setRankingNetTime(fresh->RankingNetTime());
    stored->setPenalty(fresh->Penalty());
    stored->setRankingPenalty(fresh->RankingPenalty());
    stored->setChallenge(fresh->Challenge());
    stored->setRankingGroup(fresh->RankingGroup());
    stored->setRankingFlag(fresh->RankingFlag());
    if (arrivalOrder)
        stored->setEventTime(fresh->EventTime());
    biz().update(stored);
    requestRefresh();
}

bool RankingsListModelEx::rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh,
                                    bool waitIfNotComputed)
{
    {
        QMutexLocker lock(&m_requestsMutex);
        keepRecent(m_purges, Purge{bibNumber, run, logicalChannel, refresh, waitIfNotComputed});
    }
    if (bibNumber == 0 || run == 0 || !m_race)
        return false;
    if (!rankingComputed()) {
        askFullComputation();
        if (waitIfNotComputed)
            QThread::msleep(50);
        return false;
    }
    try {
        {
            QMutexLocker locker(mutex());
            biz().removeElement(idRankingSet(), int(bibNumber), int(storedRun(run)), int(logicalChannel));
        }
        if (refresh)
            requestRefresh();
        m_race->setRankingChangedFlag(true);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
