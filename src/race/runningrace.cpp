#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

RunningRace::RunningRace(QObject* parent) : QObject(parent) {}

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

} // namespace Kx::Qiv3::UI
