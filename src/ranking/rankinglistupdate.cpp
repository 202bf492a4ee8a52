#include "ranking/rankingslistmodelex.h"

#include "biz/athletesbiz.h"
#include "core/kxexception.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/boardoutput.h"
#include "events/racestate.h"
#include "ranking/handlerankingthread.h"
#include "ranking/incrementalranking.h"
#include "ranking/logcategories.h"

#include <QMutexLocker>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent>

namespace Kx::Qiv3::UI {

using Entities::Athlete;
using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Ranking;

namespace {

// The rank a program gave a row it hands over. It is no column: a row whose
// columns did not change may still rank otherwise (the race's rank type
// changed, a tie appeared above it), and the row kept in its place would
// go on showing the rank it had.
bool isGivenRankChanged(const Ranking& a, const Ranking& b)
{
    return a.property("Rank") != b.property("Rank");
}

// A heat ranking of the swimming worker is told apart by what its boards
// and lists show: the penalties, category, challenge, group and event time
// play no part there.
bool isSwimmingRowChanged(const Ranking& a, const Ranking& b)
{
    return a.BibNumber() != b.BibNumber() || a.Run() != b.Run() || a.LogicalChannel() != b.LogicalChannel()
           || a.Lap() != b.Lap() || a.NetTime() != b.NetTime() || a.RankingNetTime() != b.RankingNetTime()
           || a.Heat() != b.Heat() || a.Sex() != b.Sex() || a.EventIndex() != b.EventIndex() || a.Flag() != b.Flag()
           || a.RankingFlag() != b.RankingFlag() || isGivenRankChanged(a, b);
}

// A ranking a program made and handed over whole (the swimming worker's
// across heats), or reloaded from the set: the model's own comparison, and
// the rank given.
bool isHandedRowChanged(const Ranking& a, const Ranking& b)
{
    return RankingsListModelEx::isRankingRowChanged(a, b) || isGivenRankChanged(a, b);
}

// How long the closing side sleeps between two looks at the reload job.
constexpr ulong RefreshJobStopStepMs = 100;

} // namespace

// --- Row diff ---

void RankingsListModelEx::updateList(EntityList<Ranking> list)
{
    try {
        replaceRowsByPosition(list, &isRankingRowChanged);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void RankingsListModelEx::updateSwimmingList(EntityList<Ranking> list, uint rankLogicalChannel, uint laneOfFirst)
{
    try {
        replaceSwimmingRows(list, rankLogicalChannel, laneOfFirst);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// The filter becomes the plain one of the heat's channel, as the boards
// that show the heat ranking read it.
void RankingsListModelEx::replaceSwimmingRows(const EntityList<Ranking>& list, uint rankLogicalChannel,
                                              uint laneOfFirst)
{
    QMutexLocker locker(mutex());
    EventFilter filter;
    filter.logicalChannel = rankLogicalChannel;
    {
        QMutexLocker filterLocker(&m_filterMutex);
        m_eventFilter = filter;
    }
    m_laneOfFirst = laneOfFirst;
    replaceRowsByPosition(list, &isSwimmingRowChanged);
}

// The rows are changed on the calling thread, the views hear of it on the
// model's: no blocking call into the model's thread is made under
// m_updateMutex, which a refresh on the model's thread may be waiting for.
void RankingsListModelEx::copyRank(EntityList<Ranking> list)
{
    try {
        QMutexLocker update(&m_updateMutex);
        replaceRowsByPosition(list, &isHandedRowChanged);
        m_isRankingUpdated = true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void RankingsListModelEx::copySwimmingRank(EntityList<Ranking> list, uint rankLogicalChannel, uint laneOfFirst)
{
    try {
        QMutexLocker update(&m_updateMutex);
        replaceSwimmingRows(list, rankLogicalChannel, laneOfFirst);
        m_isRankingUpdated = true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// --- Reload ---

bool RankingsListModelEx::refresh()
{
    // The real-time rows of a swimming race are the heat rankings the
    // swimming worker hands over; the set holds none of them.
    if (m_isRealTime && m_race && m_race->programType() == RaceParameters::SwimmingProgram)
        return false;
    try {
        QMutexLocker update(&m_updateMutex);
        QVector<QVariant> changedRows;
        {
            QMutexLocker request(&m_requestMutex);
            if (!std::exchange(m_isWholeReloadAsked, false))
                changedRows.swap(m_changedRows);
            m_changedRows.clear();
        }
        QMutexLocker locker(mutex());
        const EntityList<Ranking> fresh = reloadedRows(changedRows);
        m_isReloading = true;
        const auto reloaded = qScopeGuard([this] { m_isReloading = false; });
        // The set's rows carry the rank they were loaded or moved with.
        replaceRowsByPosition(fresh, &isHandedRowChanged);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
    if (m_race && idRankingSet() == m_race->idRace()) {
        if (BoardOutput* boards = m_race->displayboard())
            boards->redrawBoards();
        emit refreshAfterRank();
    }
    return true;
}

SignalSema RankingsListModelEx::requestSema() const
{
    return m_isRealTime ? SIGNAL_SEMA_ONLINE_RANKING : SIGNAL_SEMA_RANKING;
}

void RankingsListModelEx::requestRefresh()
{
    QMutexLocker locker(&m_requestMutex);
    m_isWholeReloadAsked = true;
    Utils::clearSema(requestSema());
    Utils::signalSema(requestSema());
}

void RankingsListModelEx::askWholeReload()
{
    QMutexLocker locker(&m_requestMutex);
    m_isWholeReloadAsked = true;
}

void RankingsListModelEx::requestRowRefresh(const QVariant& idRanking)
{
    QMutexLocker locker(&m_requestMutex);
    m_changedRows.append(idRanking);
    Utils::clearSema(requestSema());
    Utils::signalSema(requestSema());
}

// Nothing asked beyond written rows: they are moved in the rows of the
// last reload when that tells the ranked set. Called with the list mutex.
EntityList<Ranking> RankingsListModelEx::reloadedRows(const QVector<QVariant>& changedRows)
{
    const boost::optional<Dal::RankOptions> before = oneBlockOptions();
    const boost::optional<Dal::RankOptions> loaded = std::exchange(m_reloadedOptions, boost::none);
    boost::optional<EntityList<Ranking>> rows;
    if (!changedRows.isEmpty() && before && loaded && *before == *loaded
        && !m_isForerunnerEnabled)
        rows = IncrementalReload(*this, *loaded).rowsAfter(changedRows, m_reloadedRows);
    // Rows moved in by rank are ranked in order already.
    const bool moved = bool(rows);
    if (!rows)
        rows = rankedRows();
    m_reloadedRows = *rows;
    // A filter changed meanwhile ranks otherwise: the next reload reads the
    // whole set.
    const boost::optional<Dal::RankOptions> after = oneBlockOptions();
    if (before && after && *before == *after && !m_isForerunnerEnabled
        && (moved || IncrementalReload::isRankedInOrder(*rows)))
        m_reloadedOptions = after;
    return *rows;
}

boost::optional<Dal::RankOptions> RankingsListModelEx::oneBlockOptions() const
{
    if (!m_race)
        return boost::none;
    const uint channel = rankLogicalChannel();
    if (channel == EventFilter::AnyLogicalChannel)
        return boost::none;
    const Dal::RankOptions options = rankOptions(int(channel), rankGroup());
    return IncrementalReload::isOneOrdinalBlock(options) ? boost::optional<Dal::RankOptions>(options) : boost::none;
}

void RankingsListModelEx::itemsChanged(ItemsChange, int, int, const EntityList<Ranking>&)
{
    if (!m_isReloading)
        m_reloadedOptions = boost::none;
}

// --- Reload job ---

void RankingsListModelEx::startRefreshJob()
{
    if (!m_refreshJob.isFinished())
        return;
    {
        QMutexLocker locker(&m_requestMutex);
        m_isRefreshJobQuit = false;
    }
    if (m_race)
        connect(m_race, &RaceState::isForerunnerEnabledChanged, this,
                &RankingsListModelEx::onForerunnerEnabledChanged, Qt::UniqueConnection);
    m_refreshJob = QtConcurrent::run(QThreadPool::globalInstance(), [this] { runRefreshJob(); });
}

void RankingsListModelEx::runRefreshJob()
{
    Utils::setCurrentThreadName(m_isRealTime ? QStringLiteral("OnlineRefreshByThread")
                                             : QStringLiteral("RefreshByThread"));
    while (!isRefreshJobQuit()) {
        if (!Utils::waitSema(requestSema(), -1)) {
            qCWarning(lcRanking) << "The ranking has no request semaphore: its reload job ends";
            break;
        }
        if (isRefreshJobQuit())
            break;
        refresh();
    }
    Dal_QxORM::removeDatabaseByThread();
}

bool RankingsListModelEx::isRefreshJobQuit()
{
    QMutexLocker locker(&m_requestMutex);
    return m_isRefreshJobQuit;
}

void RankingsListModelEx::stopRefreshJob()
{
    if (m_refreshJob.isFinished())
        return;
    {
        QMutexLocker locker(&m_requestMutex);
        m_isRefreshJobQuit = true;
        Utils::clearSema(requestSema());
        Utils::signalSema(requestSema());
    }
    while (!m_refreshJob.isFinished()) {
        Utils::processEvents(RefreshJobStopStepMs, 0);
        // The semaphore is the application's, not the model's: should
        // another job on it have taken the wake-up, this one gets another.
        QMutexLocker locker(&m_requestMutex);
        if (!m_refreshJob.isFinished() && !Utils::isSemaSignalled(requestSema()))
            Utils::signalSema(requestSema());
    }
}

void RankingsListModelEx::onForerunnerEnabledChanged(bool value)
{
    if (m_isForerunnerEnabled.exchange(value) == value)
        return;
    askWholeReload();
    refresh();
}

// --- Athletes, visible rows, recomputation ---

void RankingsListModelEx::refreshAthleteTable()
{
    if (!m_race)
        return;
    const EntityList<Athlete> athletes = Biz::AthletesBiz().listFilter(m_race->idRace());
    QHash<QString, EntityPtr<Athlete>> table;
    for (const EntityPtr<Athlete>& athlete : athletes) {
        if (athlete && athlete->BibNumber())
            table.insert(QString::number(*athlete->BibNumber()), athlete);
    }
    QMutexLocker locker(mutex());
    m_athleteTable.swap(table);
}

EntityPtr<Athlete> RankingsListModelEx::athleteOfBib(qint64 bibNumber) const
{
    QMutexLocker locker(mutex());
    return m_athleteTable.value(QString::number(bibNumber));
}

RankingsListModelEx::RankingPtr RankingsListModelEx::findVisibleRow(const QVariant& idRankingSet, int bibNumber) const
{
    QMutexLocker locker(mutex());
    for (const RankingPtr& row : rows()) {
        if (row && row->idRankingSet() == idRankingSet && row->BibNumber() == qint64(bibNumber))
            return row;
    }
    return {};
}

void RankingsListModelEx::redoRanking(bool isRefreshAthletes, bool isResetFilters)
{
    {
        QMutexLocker lock(&m_requestsMutex);
        keepRecent(m_redoRequests, Redo{isRefreshAthletes, isResetFilters});
    }
    m_isRankingUpdated = false;
    if (isResetFilters)
        resetFilter();
    // A PC-online race has no ranking.
    if (!m_race || m_race->programType() == RaceParameters::PcOnlineProgram)
        return;
    if (m_handleRankingThread)
        m_handleRankingThread->postCommand(isRefreshAthletes ? HandleRankingThread::RefreshAthletesCommand
                                                             : HandleRankingThread::ComputeCommand);
}

} // namespace Kx::Qiv3::UI
