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

QVector<RankingsListModelEx::Purge> RankingsListModelEx::purges() const
{
    QMutexLocker lock(&m_mutex);
    return m_purges;
}

} // namespace Kx::Qiv3::UI
