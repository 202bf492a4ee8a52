#include "ranking/rankingthread.h"

#include "core/kxexception.h"
#include "events/racestate.h"
#include "ranking/logcategories.h"
#include "ranking/rankingslistmodelex.h"

#include <exception>

namespace Kx::Qiv3::UI {

RankingThread::RankingThread(RaceState* race, RankingsListModelEx* model, bool isRefreshAthletes, QObject* parent)
    : QObject(parent), m_race(race), m_model(model), m_isRefreshAthletes(isRefreshAthletes)
{
    connect(this, &RankingThread::quit, this, &RankingThread::quitHandler, Qt::DirectConnection);
}

void RankingThread::process()
{
    if (compute() && !m_quitRequested)
        emit rankingCreated();
    m_hasReturned = true;
    emit finished();
}

// A failure of the athlete reload or of the computation counts as a
// terminated computation: it is logged and the worker still finishes, so
// that the next request can start.
bool RankingThread::compute()
{
    try {
        if (m_isRefreshAthletes)
            m_model->refreshAthleteTable();
        m_model->calcRanking(false, &m_terminated);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    } catch (...) {
        qCWarning(lcRanking) << "The ranking computation failed";
    }
    return false;
}

void RankingThread::quitHandler()
{
    m_quitRequested = true;
    m_terminated = true;
}

} // namespace Kx::Qiv3::UI
