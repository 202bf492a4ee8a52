/*
 * Lists the ranked rows of one ranking set and serves them to the views. The filter, guarded by
 * its own mutex, is written by the property setters and read by rankOptions and rankedRows, which
 * build the rows block by block whenever the base list asks its data source for them. A worker
 * thread computes ranks and a refresh job reloads the rows; both must have stopped before the list
 * goes. Rank queries, start lists, page choices and incremental ranking are passed to helpers made
 * for one call. The last part turns a row into role values, reading the athlete, group name and
 * gaps on demand.
 */
#include "ranking/rankingslistmodelex.h"

#include "biz/rolevalues.h"
#include "core/entities/athlete.h"
#include "core/kxexception.h"
#include "core/showjumpingruns.h"
#include "core/signalsema.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "db/openpool.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/handlerankingthread.h"
#include "ranking/incrementalranking.h"
#include "ranking/logcategories.h"
#include "ranking/rankingpage.h"
#include "ranking/rankqueries.h"
#include "ranking/startlistsfromranking.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Kx::Qiv3::UI {

using Entities::Ranking;

// The base class gets an empty data source first, because the real one calls rankedRows, which
// needs members that are not yet set at that point. Without a race or a valid set the list stays
// passive: no set is cleared and no worker starts.
RankingsListModelEx::RankingsListModelEx(RaceState* race, const QVariant& idRankingSet, bool isRealTime,
                                         bool noRankingThread, QObject* parent)
    : Biz::RankingsListModel(parent, DataSource(), false),
      m_race(race),
      m_isRealTime(isRealTime),
      m_firstPhasePairing(race && race->programType() == RaceParameters::ShowJumpingProgram && !isRealTime),
      m_isForerunnerEnabled(race && race->isForerunnerEnabled()),
      m_idRankingSet(idRankingSet)
{
    setDataSource([this] { return rankedRows(); });
    // This reads m_race and m_isRealTime, so it has to follow the initializer list, and it comes
    // before the worker starts so that the worker finds a complete filter.
    resetFilter();
    if (!m_race || !m_idRankingSet.isValid())
        return;
    // A finish asks for the rank of its bib at once: a count in the index.
    Dal_QxORM::addRankingsLookupIndex();
    // The set is emptied before the worker exists, so this clearing cannot remove rows that the
    // worker has just computed.
    biz().clearRankingSet(m_idRankingSet);
    if (m_isRealTime)
        removeUnusedRankingSets();
    if (!noRankingThread)
        startRankingWorker();
}

RankingsListModelEx::~RankingsListModelEx()
{
    // The worker holds a pointer to this list, so it has to end before clearRank empties the set;
    // otherwise it could write rows after the clearing or use members already destroyed.
    stopWorkers();
    if (m_race && idRankingSet().isValid())
        clearRank();
}

// The worker that serves redoRanking, and the reload job that brings the
// computed rows to the views.
void RankingsListModelEx::startRankingWorker()
{
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("HandleRanking thread"));
    m_handleRankingThread = new HandleRankingThread(m_race, this);
    wireWorkerThread(m_handleRankingThread, thread);
    connect(m_handleRankingThread, &HandleRankingThread::rankingThreadFinished, this,
            &RankingsListModelEx::rankingThreadFinished);
    // The thread starts only after the signal is connected, so that even a very short first
    // computation is announced to the list.
    thread->start(QThread::InheritPriority);
    startRefreshJob();
}

// The reload job first, so that no reload is asked of a worker that has
// gone; the worker's stop waits for the computation in progress.
void RankingsListModelEx::stopWorkers()
{
    stopRefreshJob();
    // The pointer is passed by address and tested again on each round, so the loop ends when the
    // stop succeeds or when there is no worker, as in a list made with noRankingThread. Until then
    // the caller is blocked.
    while (m_handleRankingThread && !Utils::stopThread(&m_handleRankingThread, true, boost::none))
        qCWarning(lcRanking) << "The ranking worker has not ended yet; waiting for it";
}

// Each opening makes a new set for the ranking page: the sets of earlier
// openings are of no use any more. The real-time model is the first of the
// race's two; its own set stays.
void RankingsListModelEx::removeUnusedRankingSets()
{
    biz().removeRankingSetsExcept({m_idRankingSet});
}

// --- Properties ---

template <typename Change>
bool RankingsListModelEx::changeFilter(Change change)
{
    // The change runs under the filter lock and tells whether the value differed. The setters emit
    // their signals after this returns, so that a directly connected slot can read the property
    // back without meeting a lock its own thread still holds. For the same reason the change
    // itself must not call a getter of the filter.
    QMutexLocker locker(&m_filterMutex);
    return change();
}

QVariant RankingsListModelEx::idRankingSet() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_idRankingSet;
}

void RankingsListModelEx::setIdRankingSet(const QVariant& value)
{
    // The exchange stores the new value and hands back the old one, so the comparison and the
    // write are a single step under the lock. The other setters written this way follow the same
    // pattern.
    if (changeFilter([&] { return std::exchange(m_idRankingSet, value) != value; }))
        emit idRankingSetChanged();
}

uint RankingsListModelEx::rankRun() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter.run;
}

void RankingsListModelEx::setRankRun(uint run)
{
    // Second-phase runs are stored as their first-phase run in show jumping, so the getter can
    // return another run than the one written.
    const uint stored = isShowJumping() ? ShowJumpingRuns::fold(run) : run;
    // The comparison is with the run as written: a second-phase run always
    // announces its first-phase run.
    const bool changed = changeFilter([&] {
        if (m_eventFilter.run == run)
            return false;
        m_eventFilter.run = stored;
        return true;
    });
    if (changed)
        emit rankRunChanged();
}

uint RankingsListModelEx::rankLogicalChannel() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter.logicalChannel;
}

void RankingsListModelEx::setRankLogicalChannel(uint channel)
{
    // A stopwatch that does not handle bibs marks its finish times with Aux 1.
    const boost::optional<qint64> aux =
        channel == Qiv3Enum::QSTOP && isStopwatchWithoutBibs() ? boost::optional<qint64>(1) : boost::none;
    const bool changed = changeFilter([&] {
        if (m_eventFilter.logicalChannel == channel)
            return false;
        // The marker and the channel change under one lock, so a copy taken by eventFilter cannot
        // pair the new channel with the old marker. Any channel other than QSTOP clears the
        // marker.
        m_eventFilter.aux = aux;
        m_eventFilter.logicalChannel = channel;
        return true;
    });
    if (changed)
        emit rankLogicalChannelChanged();
}

uint RankingsListModelEx::rankNandbit() const
{
    // Only the lower 32 bits are shown: a mask of 0x100000005 reads as 5. Code that needs the
    // whole mask uses nandMask.
    return uint(nandMask() & 0xFFFFFFFF);
}

qint64 RankingsListModelEx::nandMask() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter.nandMask;
}

void RankingsListModelEx::setRankNandbit(uint mask)
{
    // The written mask has 32 bits and replaces the whole 64-bit value, so the upper half becomes
    // zero.
    if (changeFilter([&] { return std::exchange(m_eventFilter.nandMask, qint64(mask)) != qint64(mask); }))
        emit rankNandbitChanged();
}

boost::optional<int> RankingsListModelEx::rankGroup() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_rankGroup;
}

QVariant RankingsListModelEx::rankGroupValue() const
{
    const boost::optional<int> group = rankGroup();
    if (!group)
        return QVariant();
    // Groups count from 0 inside and from 1 in the property: a stored 0 reads as 1 and a stored 2
    // as 3. The value -1, every group apart, is the same on both sides, and no group gives an
    // invalid value.
    return *group >= 0 ? *group + 1 : -1;
}

void RankingsListModelEx::setRankGroup(const QVariant& value)
{
    boost::optional<int> wanted;
    // The reverse of rankGroupValue: 3 is stored as 2, -1 stays -1, and an invalid value removes
    // the group.
    if (value.isValid())
        wanted = value.toInt() == -1 ? -1 : value.toInt() - 1;
    if (changeFilter([&] { return std::exchange(m_rankGroup, wanted) != wanted; }))
        emit rankGroupChanged();
}

// Unlike the property setter, this takes the group counted from 0, so the first group is 0 here
// and 1 there. It asks for a reload itself and does not emit rankGroupChanged. The result tells
// whether the group differed; when it did not, nothing is reloaded.
bool RankingsListModelEx::setRankGroup(const boost::optional<uint>& group)
{
    const boost::optional<int> wanted = group ? boost::optional<int>(int(*group)) : boost::none;
    // The update lock covers the new group, the flag and the reload request, so that whoever takes
    // this lock sees the three together. It is taken before the filter lock, and other code that
    // needs both must keep that order.
    QMutexLocker update(&m_updateMutex);
    if (!changeFilter([&] { return std::exchange(m_rankGroup, wanted) != wanted; }))
        return false;
    m_isGroupChanged = true;
    requestRefresh();
    return true;
}

uint RankingsListModelEx::rankBibNumber() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter.bibNumber;
}

void RankingsListModelEx::setRankBibNumber(uint bib)
{
    if (changeFilter([&] { return std::exchange(m_eventFilter.bibNumber, bib) != bib; }))
        emit rankBibNumberChanged();
}

void RankingsListModelEx::setIsEnabled(bool value)
{
    // The atomic exchange lets just one of several threads writing the same new value see the old
    // one, so the change is announced once. The relaxed order means that the flag must not be used
    // to publish other data.
    if (m_isEnabled.exchange(value, std::memory_order_relaxed) != value)
        emit isEnabledChanged();
}

void RankingsListModelEx::setMaxLogicalChannel(int value)
{
    if (m_maxLogicalChannel.exchange(value) != value)
        emit maxLogicalChannelChanged();
}

bool RankingsListModelEx::isTakeOtherRun() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_isTakeOtherRun;
}

void RankingsListModelEx::setIsTakeOtherRun(bool value)
{
    if (changeFilter([&] { return std::exchange(m_isTakeOtherRun, value) != value; }))
        emit isTakeOtherRunChanged();
}

Qiv3Enum::RankDisplayMode RankingsListModelEx::rankResultType() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_rankResultType;
}

void RankingsListModelEx::setRankResultType(Qiv3Enum::RankDisplayMode type)
{
    if (changeFilter([&] { return std::exchange(m_rankResultType, type) != type; }))
        emit rankResultTypeChanged();
}

void RankingsListModelEx::setRankLimit(const boost::optional<int>& limit)
{
    // The result is dropped: a new limit emits no signal and asks for no reload, so it takes
    // effect when the rows are next read. The offset works the same way.
    changeFilter([&] { return std::exchange(m_rankLimit, limit) != limit; });
}

boost::optional<int> RankingsListModelEx::rankLimit() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_rankLimit;
}

void RankingsListModelEx::setRankOffset(const boost::optional<int>& offset)
{
    changeFilter([&] { return std::exchange(m_rankOffset, offset) != offset; });
}

EventFilter RankingsListModelEx::eventFilter() const
{
    // The filter is copied whole under one lock, so its fields belong together, which separate
    // calls to the single getters do not ensure.
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter;
}

// Puts the event filter, the group and the other-run choice back to their starting values. The
// ranking set, limit, offset and result type are kept, and no change signal is emitted.
void RankingsListModelEx::resetFilter()
{
    EventFilter filter;
    filter.logicalChannel = Qiv3Enum::QSTOP;
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    // A real-time list of a program that ranks laps starts with every channel, which makes
    // rankedRows build one block for each channel.
    if (m_isRealTime && program && program->ranksLaps())
        filter.logicalChannel = EventFilter::AnyLogicalChannel;
    const bool swimming = m_race && m_race->programType() == RaceParameters::SwimmingProgram;
    filter.nandMask = swimming ? SwimmingNandMask : DefaultNandMask;
    filter.run = 1;
    // The same marker that setRankLogicalChannel sets for QSTOP; without it the starting filter
    // would differ from one reached by choosing that channel.
    if (isStopwatchWithoutBibs())
        filter.aux = 1;
    // The new filter is prepared outside the lock and put in place in one step, so readers see the
    // old filter or the new one, not a mixture.
    QMutexLocker locker(&m_filterMutex);
    m_eventFilter = filter;
    m_rankGroup = boost::none;
    m_isTakeOtherRun = false;
}

bool RankingsListModelEx::isShowJumping() const
{
    return m_race && m_race->programType() == RaceParameters::ShowJumpingProgram;
}

bool RankingsListModelEx::isStopwatchWithoutBibs() const
{
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    return program && program->bibSource() == TimingProgram::BibSource::NoBib;
}

bool RankingsListModelEx::isLapsMode() const
{
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    return program && program->isLapsRace();
}

// --- Rows ---

Dal::RankOptions RankingsListModelEx::rankOptions(const boost::optional<int>& logicalChannel,
                                                  const boost::optional<int>& group) const
{
    Dal::RankOptions options;
    // The race is used without a check, so callers must have made sure there is one, as rankedRows
    // does at its start.
    options.rankType = m_race->rankType();
    options.logicalChannel = logicalChannel;
    options.rankingGroup = group;
    options.penaltyDescending = m_race->penaltyOrder() == Qiv3Enum::PENALTY_DESC;
    options.bibDescending = m_race->tieMode() == Qiv3Enum::TIE_FIRST_HIGHER;
    options.arrivalOrder = m_race->tieMode() == Qiv3Enum::TIE_ARRIVAL_ORDER;
    options.byLap = isLapsMode();
    options.byHeat = isShowJumping();
    if (const TimingProgram* program = m_race->program()) {
        options.withoutNetTime = program->ranksEqualPenaltiesEqually();
        options.twoPhase = program->ranksEqualPenaltiesEquallyInFirstPhase();
    }
    // The race and its program are asked before the lock is taken, and the list's own settings are
    // then read under a single hold, so that set, limit and offset come from the same moment.
    QMutexLocker locker(&m_filterMutex);
    options.idRankingSet = m_idRankingSet;
    options.limit = m_rankLimit;
    options.offset = m_rankOffset;
    options.byRun = m_isTakeOtherRun;
    options.byChallenge =
        m_rankResultType == Qiv3Enum::RANK_CHALLENGE_RUN || m_rankResultType == Qiv3Enum::RANK_CHALLENGE_TOTAL;
    return options;
}

void RankingsListModelEx::updateMaxLogicalChannel(int channel)
{
    setMaxLogicalChannel(channel);
}

// Every group apart (-1): group by group, and within a group channel by
// channel, each block in its own rank order. Otherwise the set (of the
// group when one is set), channel by channel when any channel is ranked.
Entities::EntityList<Ranking> RankingsListModelEx::rankedRows()
{
    // An empty list is also the answer when forerunners are enabled, whatever the set holds.
    if (!m_race || m_isForerunnerEnabled)
        return {};
    const QVariant set = idRankingSet();
    const boost::optional<int> group = rankGroup();
    const uint channel = rankLogicalChannel();
    const bool anyChannel = channel == EventFilter::AnyLogicalChannel;
    Entities::EntityList<Ranking> rows;
    const auto appendRanked = [&](int logicalChannel, const boost::optional<int>& rowGroup) {
        // Each call adds one block with its own ranks. The limit and the offset go into each
        // query, not to the joined list, so with two blocks a limit of 3 can give up to six rows.
        // gapValue relies on the blocks following one another unmixed.
        rows.append(biz().listRankAsList(rankOptions(logicalChannel, rowGroup)));
    };
    if (group && *group == -1) {
        updateMaxLogicalChannel(biz().maxLogicalChannel(set, boost::none));
        // Run 0 is taken as run 1, since the number of groups is asked for a definite run.
        const uint run = rankRun() ? rankRun() : 1;
        const int groupCount = m_race->groupsModel() ? m_race->groupsModel()->count(run) : 0;
        // The order of the loops sets the order of the rows: with two groups and channels 1 and 2
        // in both, the blocks are group 0 channel 1, group 0 channel 2, group 1 channel 1, group 1
        // channel 2. A single chosen channel becomes a list of one, so both cases share the loop.
        for (int g = 0; g < groupCount; ++g) {
            const QVector<int> channels = anyChannel ? biz().getLogicalChannelList(set, g) : QVector<int>{int(channel)};
            for (const int c : channels)
                appendRanked(c, g);
        }
        return rows;
    }
    updateMaxLogicalChannel(biz().maxLogicalChannel(set, group));
    if (!anyChannel) {
        appendRanked(int(channel), group);
        return rows;
    }
    // The channels are those of the whole set, while the group, if there is one, is applied in
    // each query.
    for (const int c : biz().getLogicalChannelList(set, boost::none))
        appendRanked(c, group);
    return rows;
}

// --- Requests as they were made ---

QVector<RankingsListModelEx::Display> RankingsListModelEx::displays() const
{
    // A copy is returned under the lock, so the caller can walk through it while further requests
    // are recorded. The two methods below do the same with their own lists.
    QMutexLocker lock(&m_requestsMutex);
    return m_displays;
}

QVector<RankingsListModelEx::Redo> RankingsListModelEx::redoRequests() const
{
    QMutexLocker lock(&m_requestsMutex);
    return m_redoRequests;
}

QVector<RankingsListModelEx::Purge> RankingsListModelEx::purges() const
{
    QMutexLocker lock(&m_requestsMutex);
    return m_purges;
}

void RankingsListModelEx::closeThread()
{
    ++m_closeThreadRequests;
    // The request is counted before the wait, so the count rises even while the worker is still
    // finishing its computation.
    stopWorkers();
}

QVariantList RankingsListModelEx::rankingChoices() const
{
    return RankingPage::rankingChoices(m_race);
}

void RankingsListModelEx::showRanking(const QVariantMap& choice)
{
    // The helper lives only for this call and works on this list, so whatever has to last between
    // calls must be kept outside it. This holds for all the helpers made this way here.
    RankingPage(*this).showRanking(choice);
}

void RankingsListModelEx::setIsFollowingEvents(bool value)
{
    RankingPage(*this).setIsFollowingEvents(value);
}

bool RankingsListModelEx::bibo(int toBeInverted, const QVariant& toBeInserted, int run, bool extract)
{
    return StartListsFromRanking(*this).bibo(toBeInverted, toBeInserted, run, extract);
}

bool RankingsListModelEx::gundersenList(const QVariant& toBeInserted, int run, const QString& startBib,
                                        const QString& maxTime, const QString& startTime, const QString& startDate)
{
    return StartListsFromRanking(*this).gundersenList(toBeInserted, run, startBib, maxTime, startTime, startDate);
}

uint RankingsListModelEx::storedRun(uint run) const
{
    // Folds as setRankRun does, so that a run given by a caller can be compared with the run in
    // the filter.
    return isShowJumping() ? ShowJumpingRuns::fold(run) : run;
}

int RankingsListModelEx::getRank(uint bibNumber, uint run, uint logicalChannel)
{
    return RankQueries(*this).getRank(bibNumber, run, logicalChannel);
}

QString RankingsListModelEx::getGap(uint bibNumber, uint run, uint logicalChannel)
{
    return RankQueries(*this).getGap(bibNumber, run, logicalChannel);
}

QVariantMap RankingsListModelEx::getRankAndGap(uint bibNumber, uint run, uint logicalChannel)
{
    return RankQueries(*this).getRankAndGap(bibNumber, run, logicalChannel);
}

int RankingsListModelEx::rankingPosition(uint bibNumber, uint run, const boost::optional<uint>& logicalChannel,
                                         const boost::optional<uint>& group, RankingPtr* row, RankingPtr* firstRow,
                                         RankingPtr* previousRow, RankingPtr* nextRow)
{
    return RankQueries(*this).rankingPosition(bibNumber, run, logicalChannel, group, row, firstRow, previousRow,
                                              nextRow);
}

bool RankingsListModelEx::getRankData(int index, RankingPtr& row)
{
    return RankQueries(*this).getRankData(index, row);
}

bool RankingsListModelEx::getRankDataByPosition(uint position, const boost::optional<uint>& group, RankingPtr* row,
                                                RankingPtr* firstRow)
{
    return RankQueries(*this).getRankDataByPosition(position, group, row, firstRow);
}

int RankingsListModelEx::getRankCount()
{
    return RankQueries(*this).getRankCount();
}

RankingsListModelEx::HeatRankingState RankingsListModelEx::heatRankingState()
{
    // The row count and the lane are read under one hold of the list lock, so a reload that takes
    // this lock comes before both or after both.
    QMutexLocker locker(mutex());
    HeatRankingState state;
    state.rows = getRankCount();
    state.laneOfFirst = m_laneOfFirst.load();
    return state;
}

uint RankingsListModelEx::getRankCountByGroup()
{
    return RankQueries(*this).getRankCountByGroup();
}

bool RankingsListModelEx::isEmpty()
{
    return RankQueries(*this).isEmpty();
}

void RankingsListModelEx::calcGap(const RankingPtr& row, const RankingPtr& referenceRow, qint64* timeGap,
                                  qint64* penaltyTicks, int* precision, qint64* lapGap, bool relative)
{
    RankQueries(*this).calcGap(row, referenceRow, timeGap, penaltyTicks, precision, lapGap, relative);
}

int RankingsListModelEx::getRankOfBib(uint bibNumber, const boost::optional<uint>& logicalChannel,
                                      const boost::optional<uint>& group)
{
    return RankQueries(*this).getRankOfBib(bibNumber, logicalChannel, group);
}

Entities::EntityPtr<Entities::Athlete> RankingsListModelEx::getAthleteOfRow(const RankingPtr& row)
{
    // athleteValue calls this on a const list through a const_cast while data holds the list lock,
    // so the lookup has to remain free of changes to the list.
    return RankQueries(*this).getAthleteOfRow(row);
}

int RankingsListModelEx::rankDisplay(const Result& result, int mode)
{
    return IncrementalRanking(*this).rankDisplay(result, mode);
}

bool RankingsListModelEx::rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh,
                                    bool waitIfNotComputed)
{
    return IncrementalRanking(*this).rankPurge(bibNumber, run, logicalChannel, refresh, waitIfNotComputed);
}

// What the views see of a ranking row: its columns, its rank, its athlete,
// its group and its gaps to the leader of its block. Editing a row is the
// business list's (the columns only, stored at once).

namespace {

// data treats the numbers from RankingPositionRole to PenaltyGapRole as one range, 356 to 369,
// which is exactly as many numbers as the table in roleNames has entries. A new role outside the
// range would be taken for a column.
static_assert(RankingsListModelEx::RankingPositionRole == 356 && RankingsListModelEx::GroupNameRole == 365 && RankingsListModelEx::PenaltyGapRole == 369,
              "the role numbers are those the pages and printouts use");

QVariant athleteTextOrEmpty(const boost::optional<QString>& value)
{
    // A missing text becomes a valid, empty string and not an invalid value, so the views always
    // get text for these roles.
    return value.value_or(QString());
}

// The row's own text when it has one, else the athlete's.
QVariant ownOrAthleteText(const boost::optional<QString>& own, const boost::optional<QString>& athletes)
{
    // Only a missing text falls back to the athlete: a row whose own text is set but empty shows
    // the empty text.
    return own ? QVariant(*own) : athleteTextOrEmpty(athletes);
}

int rankOf(const Entities::Ranking& row)
{
    // A row without a rank gives 0 here, so gapValue does not take it for a leader.
    return row.property("Rank").toInt();
}

} // namespace

QHash<int, QByteArray> RankingsListModelEx::roleNames() const
{
    QHash<int, QByteArray> roles = RankingsListModel::roleNames();
    // The row's Sex and Category are shown through the roles below.
    roles.remove(roleOf("Sex"));
    // Both columns are removed before the table is added. Otherwise the names Sex and Category
    // would each belong to two role numbers, and a lookup by name could reach the column, for
    // which columnRoleValue gives nothing.
    roles.remove(roleOf("Category"));
    const std::pair<int, const char*> table[] = {
        {RankingPositionRole, "RankingPosition"},
        {SurnameRole, "Surname"},
        {NameRole, "Name"},
        {AuxiliaryNameRole, "AuxiliaryName"},
        {NationRole, "Nation"},
        {SexRole, "Sex"},
        {BirthDateRole, "BirthDate"},
        {CategoryRole, "Category"},
        {GroupNameRole, "GroupName"},
        {AthleteGroupNameRole, "AthleteGroupName"},
        {ClubRole, "Club"},
        {NotesRole, "Notes"},
        {TimeGapRole, "TimeGap"},
        {PenaltyGapRole, "PenaltyGap"},
    };
    for (const auto& [role, name] : table)
        roles.insert(role, name);
    return roles;
}

// The list lock is held for the whole call, so that a reload on another
// thread waits until the value is read; the athlete and the group name are
// read inside it.
QVariant RankingsListModelEx::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(mutex());
    const RankingPtr row = index.isValid() ? at(index.row()) : RankingPtr();
    // An invalid index and a position without a row both end here, so the methods below can use
    // the row without checking it.
    if (!row)
        return QVariant();
    try {
        if (role >= RankingPositionRole && role <= PenaltyGapRole)
            return ownRoleValue(row, index.row(), role);
        return columnRoleValue(*row, index.row(), role);
    } catch (const std::exception& failure) {
        // The failure is reported and the cell stays empty, so that a failed lookup does not throw
        // through the view that asked for the value.
        Exceptions::inlineExceptionHandler(failure.what(), "RankingsListModelEx::data", __FILE__, __LINE__);
        return QVariant();
    }
}

// The business list's value, except for the columns the views read
// elsewhere (or not at all) and the run, which the views see folded to its
// first phase in show jumping.
QVariant RankingsListModelEx::columnRoleValue(const Entities::Ranking& row, int rowNumber, int role) const
{
    // The role numbers are looked up once, on the first call, and then shared by every list of
    // this class, which requires the columns to have the same numbers in all of them.
    static const int hiddenRoles[] = {roleOf("Sex"), roleOf("Category"), roleOf("EventTime"),
                                      roleOf("RankingPenalty"), roleOf("RankingNetTime")};
    if (std::find(std::begin(hiddenRoles), std::end(hiddenRoles), role) != std::end(hiddenRoles))
        return QVariant();
    static const int runRole = roleOf("Run");
    // The test for a positive run comes before the conversion to unsigned, which would turn -1
    // into 4294967295. Only the displayed value is folded; the row keeps its run.
    if (role == runRole && isShowJumping() && row.Run() > 0 && ShowJumpingRuns::isPhase2(uint(row.Run())))
        return qint64(ShowJumpingRuns::fold(uint(row.Run())));
    return roleValue(row, rowNumber, role);
}

QVariant RankingsListModelEx::ownRoleValue(const RankingPtr& row, int rowNumber, int role) const
{
    switch (role) {
    case RankingPositionRole: {
        const QVariant rank = row->property("Rank");
        // A row not yet ranked shows nothing, where converting directly would show 0.
        return rank.isValid() ? QVariant(rank.toInt()) : QVariant();
    }
    case GroupNameRole: {
        const GroupsListModelEx* groups = m_race ? m_race->groupsModel() : nullptr;
        const boost::optional<qint64> group = row->RankingGroup();
        // The test asks whether a group is set, not whether it is nonzero, so group 0 gets its
        // name too. The name is looked up with the row's stored run, not the folded one the views
        // see.
        return group && groups ? QVariant(groups->getGroupName(uint(row->Run()), uint(*group))) : QVariant();
    }
    case TimeGapRole:
    case PenaltyGapRole: return gapValue(*row, rowNumber, role);
    // Every other role of the range needs the athlete, so the lookup is spared for rank, group
    // name and gaps.
    default: return athleteValue(row, role);
    }
}

QVariant RankingsListModelEx::athleteValue(const RankingPtr& row, int role) const
{
    // The lookup only reads (the athlete table, the pursuit's reference
    // bib), though it is not declared const.
    const Entities::EntityPtr<Entities::Athlete> athlete =
        const_cast<RankingsListModelEx*>(this)->getAthleteOfRow(row);
    // Reads one field through a pointer to its getter and gives an empty optional when no athlete
    // was found, so the cases below need no check of their own.
    const auto field = [&](boost::optional<QString> (Entities::Athlete::*read)() const) {
        return athlete ? (athlete.data()->*read)() : boost::optional<QString>();
    };
    switch (role) {
    case SurnameRole: return athleteTextOrEmpty(field(&Entities::Athlete::Surname));
    case NameRole: return athleteTextOrEmpty(field(&Entities::Athlete::Name));
    case AuxiliaryNameRole: return athleteTextOrEmpty(field(&Entities::Athlete::AuxiliaryName));
    case NationRole: return athleteTextOrEmpty(field(&Entities::Athlete::Nation));
    case SexRole: return ownOrAthleteText(row->Sex(), field(&Entities::Athlete::Sex));
    case BirthDateRole: {
        const boost::optional<QString> birthDate = field(&Entities::Athlete::BirthDate);
        // Unlike the other athlete fields, a missing birth date gives an invalid value, not an
        // empty text, so the two can be told apart.
        return birthDate ? QVariant(*birthDate) : QVariant();
    }
    case CategoryRole: return ownOrAthleteText(row->Category(), field(&Entities::Athlete::Category));
    case AthleteGroupNameRole: return athleteTextOrEmpty(field(&Entities::Athlete::GroupName));
    case ClubRole: return athleteTextOrEmpty(field(&Entities::Athlete::Club));
    case NotesRole: return athleteTextOrEmpty(field(&Entities::Athlete::Notes));
    default: return QVariant();
    }
}

bool RankingsListModelEx::addQmlObject(const QVariantMap& entityMap)
{
    static const QString setKey = QStringLiteral("idRankingSet");
    // A set named by the caller is kept. A missing or null one is replaced by the current set,
    // because a row stored without it would not belong to this list's ranking.
    if (entityMap.contains(setKey) && !Biz::RoleValues::unwrapped(entityMap.value(setKey)).isNull())
        return RankingsListModel::addQmlObject(entityMap);
    QVariantMap inSet = entityMap;
    inSet.insert(setKey, idRankingSet());
    return RankingsListModel::addQmlObject(inSet);
}

// The gap to the leader of the row's block: the nearest row above with
// rank 1 (a block's rank counts from its first row, and rows tied for the
// lead all have rank 1). The leaders show an empty text; a row whose leader
// is not among the rows (cut off by a limit or an offset) shows none.
QVariant RankingsListModelEx::gapValue(const Entities::Ranking& row, int rowNumber, int role) const
{
    if (rankOf(row) == 1)
        return QString();
    // The search goes upwards and stops at the first leader, which keeps it inside the row's
    // block. With ranks 1, 2, 1, 2 the last row is measured against the third and not the first.
    // Rows that are missing or have another rank are passed over.
    for (int above = rowNumber - 1; above >= 0; --above) {
        const RankingPtr leader = at(above);
        if (!leader || rankOf(*leader) != 1)
            continue;
        // A net time of 75000 behind a leader with 72500 gives 2500, in the unit of the stored
        // times.
        if (role == TimeGapRole)
            return qint64(row.NetTime() - leader->NetTime());
        // The sign is kept: where higher penalties rank first, a row with 8 behind a leader with
        // 10 shows -2.
        return row.Penalty() - leader->Penalty();
    }
    return QVariant();
}

} // namespace Kx::Qiv3::UI
