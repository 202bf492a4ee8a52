#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

RankingsListModelEx::RankingsListModelEx(QObject* parent) : QObject(parent) {}

uint RankingsListModelEx::rankRun() const
{
    QMutexLocker lock(&m_mutex);
    return m_rankRun;
}

void RankingsListModelEx::setRankRun(uint run)
{
    QMutexLocker lock(&m_mutex);
    m_rankRun = run;
}

bool RankingsListModelEx::rankPurge(qlonglong bibNumber, uint run, uint logicalChannel, bool refresh,
                                    bool waitIfNotComputed)
{
    QMutexLocker lock(&m_mutex);
    m_purges.append(Purge{bibNumber, run, logicalChannel, refresh, waitIfNotComputed});
    return true;
}

bool RankingsListModelEx::rankDisplay(const EventTimes& record, int displayMode)
{
    QMutexLocker lock(&m_mutex);
    m_displays.append(Display{record, displayMode});
    return true;
}

QVector<RankingsListModelEx::Display> RankingsListModelEx::displays() const
{
    QMutexLocker lock(&m_mutex);
    return m_displays;
}

void RankingsListModelEx::setIsEnabled(bool value)
{
    if (m_isEnabled.exchange(value, std::memory_order_relaxed) != value)
        emit isEnabledChanged();
}

void RankingsListModelEx::redoRanking(bool isRefreshAthletes, bool isResetFilters)
{
    QMutexLocker lock(&m_mutex);
    m_isRankingUpdated = false;
    m_redoRequests.append(Redo{isRefreshAthletes, isResetFilters});
}

QVector<RankingsListModelEx::Redo> RankingsListModelEx::redoRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_redoRequests;
}

QVector<RankingsListModelEx::Purge> RankingsListModelEx::purges() const
{
    QMutexLocker lock(&m_mutex);
    return m_purges;
}

} // namespace Kx::Qiv3::UI
