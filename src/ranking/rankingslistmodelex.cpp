#include "ranking/rankingslistmodelex.h"

#include "core/kxexception.h"
#include "core/signalsema.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "events/timingprogram.h"
#include "events/racestate.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/handlerankingthread.h"
#include "ranking/logcategories.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using Entities::Ranking;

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
    resetFilter();
    if (!m_race || !m_idRankingSet.isValid())
        return;
    biz().clearRankingSet(m_idRankingSet);
    if (m_isRealTime)
        removeUnusedRankingSets();
    if (!noRankingThread)
        startRankingWorker();
}

RankingsListModelEx::~RankingsListModelEx()
{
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
    thread->start(QThread::InheritPriority);
    startRefreshJob();
}

// The reload job first, so that no reload is asked of a worker that has
// gone; the worker's stop waits for the computation in progress.
void RankingsListModelEx::stopWorkers()
{
    stopRefreshJob();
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
    constexpr uint phase = TimingProgram::SecondPhaseRunOffset;
    const uint stored = isShowJumping() && run > phase ? run - phase : run;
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
        m_eventFilter.aux = aux;
        m_eventFilter.logicalChannel = channel;
        return true;
    });
    if (changed)
        emit rankLogicalChannelChanged();
}

uint RankingsListModelEx::rankNandbit() const
{
    return uint(nandMask() & 0xFFFFFFFF);
}

qint64 RankingsListModelEx::nandMask() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter.nandMask;
}

void RankingsListModelEx::setRankNandbit(uint mask)
{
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
    return *group >= 0 ? *group + 1 : -1;
}

void RankingsListModelEx::setRankGroup(const QVariant& value)
{
    boost::optional<int> wanted;
    if (value.isValid())
        wanted = value.toInt() == -1 ? -1 : value.toInt() - 1;
    if (changeFilter([&] { return std::exchange(m_rankGroup, wanted) != wanted; }))
        emit rankGroupChanged();
}

bool RankingsListModelEx::setRankGroup(const boost::optional<uint>& group)
{
    const boost::optional<int> wanted = group ? boost::optional<int>(int(*group)) : boost::none;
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
    changeFilter([&] { return std::exchange(m_rankLimit, limit) != limit; });
}

void RankingsListModelEx::setRankOffset(const boost::optional<int>& offset)
{
    changeFilter([&] { return std::exchange(m_rankOffset, offset) != offset; });
}

EventFilter RankingsListModelEx::eventFilter() const
{
    QMutexLocker locker(&m_filterMutex);
    return m_eventFilter;
}

void RankingsListModelEx::resetFilter()
{
    EventFilter filter;
    filter.logicalChannel = Qiv3Enum::QSTOP;
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    if (m_isRealTime && program && program->ranksLaps())
        filter.logicalChannel = EventFilter::AnyLogicalChannel;
    const bool swimming = m_race && m_race->programType() == RaceParameters::SwimmingProgram;
    filter.nandMask = swimming ? SwimmingNandMask : DefaultNandMask;
    filter.run = 1;
    if (isStopwatchWithoutBibs())
        filter.aux = 1;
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
    if (!m_race || m_isForerunnerEnabled)
        return {};
    const QVariant set = idRankingSet();
    const boost::optional<int> group = rankGroup();
    const uint channel = rankLogicalChannel();
    const bool anyChannel = channel == EventFilter::AnyLogicalChannel;
    Entities::EntityList<Ranking> rows;
    const auto appendRanked = [&](int logicalChannel, const boost::optional<int>& rowGroup) {
        rows.append(biz().listRankAsList(rankOptions(logicalChannel, rowGroup)));
    };
    if (group && *group == -1) {
        updateMaxLogicalChannel(biz().maxLogicalChannel(set, boost::none));
        const uint run = rankRun() ? rankRun() : 1;
        const int groupCount = m_race->groupsModel() ? m_race->groupsModel()->count(run) : 0;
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
    for (const int c : biz().getLogicalChannelList(set, boost::none))
        appendRanked(c, group);
    return rows;
}

// --- Requests as they were made ---

QVector<RankingsListModelEx::Display> RankingsListModelEx::displays() const
{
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
    stopWorkers();
}

} // namespace Kx::Qiv3::UI
