#include "race/runningrace.h"

#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

RunningRace::RunningRace(QObject* parent) : QObject(parent) {}

RunningRace::~RunningRace() = default;

qint64 RunningRace::unitOfPrecision(uint precision)
{
    switch (precision) {
    case Qiv3Enum::TIME_PRECISION_DMIL:
        return 5;
    case Qiv3Enum::TIME_PRECISION_MIL:
        return 50;
    case Qiv3Enum::TIME_PRECISION_CEN:
        return 500;
    case Qiv3Enum::TIME_PRECISION_DEC:
        return 5000;
    case Qiv3Enum::TIME_PRECISION_SEC:
        return 50000;
    default:
        return 0;
    }
}

void RunningRace::setTimePrecision(uint precision)
{
    const qlonglong tenths = timeRounding();
    m_timePrecision.store(precision, std::memory_order_relaxed);
    if (const qint64 unit = unitOfPrecision(precision))
        m_precisionTicks.store(unit, std::memory_order_relaxed);
    m_roundingTicks.store(precisionTicks() * tenths / 10, std::memory_order_relaxed);
}

qlonglong RunningRace::timeRounding() const
{
    const qint64 unit = precisionTicks();
    return unit == 0 ? 0 : roundingTicks() * 10 / unit;
}

void RunningRace::setTimeRounding(qlonglong tenths)
{
    m_roundingTicks.store(precisionTicks() * tenths / 10, std::memory_order_relaxed);
}

void RunningRace::setPointPrecision(Qiv3Enum::PointPrecision precision)
{
    if (m_pointPrecision.exchange(precision, std::memory_order_relaxed) != precision)
        emit pointPrecisionChanged();
}

void RunningRace::setCurrentRun(uint run)
{
    if (m_currentRun.exchange(run, std::memory_order_relaxed) != run)
        emit currentRunChanged();
}

bool RunningRace::getRunsForTotal(int run) const
{
    QMutexLocker lock(&m_runsMutex);
    return m_runsForTotal.value(run, false);
}

void RunningRace::setRunsForTotal(int run, bool value)
{
    QMutexLocker lock(&m_runsMutex);
    m_runsForTotal.insert(run, value);
}

void RunningRace::setEventsModel(std::unique_ptr<EventsListModelEx> model)
{
    m_eventsModel = std::move(model);
}

void RunningRace::setGroupsModel(std::unique_ptr<GroupsListModelEx> model)
{
    m_groupsModel = std::move(model);
}

void RunningRace::setRealTimeRankingModel(std::unique_ptr<RankingsListModelEx> model)
{
    m_realTimeRankingModel = std::move(model);
}

void RunningRace::setNextStartingListModel(std::unique_ptr<StartingListsListModelEx> model)
{
    m_nextStartingListModel = std::move(model);
}

void RunningRace::setDisplayboard(std::unique_ptr<RunningDisplayboard> displayboard)
{
    m_displayboard = std::move(displayboard);
}

void RunningRace::setPrgSingleStart(std::unique_ptr<PrgSingleStart> program)
{
    m_prgSingleStart = std::move(program);
}

} // namespace Kx::Qiv3::UI
