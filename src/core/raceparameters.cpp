/*
 * Ties the rounding threshold to the time precision and answers which program the race runs. The
 * threshold is kept in ticks but set in tenths of the unit, so a change of precision converts it
 * through timeRounding() and back. The atomics are relaxed: each value is whole, but a reader may
 * see a new unit beside an old threshold.
 */
#include "core/raceparameters.h"

#include "core/poenum.h"
#include "core/programcodes.h"
#include "core/timingconstants.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

RaceParameters::RaceParameters(QObject* parent) : QObject(parent) {}

RaceParameters::~RaceParameters() = default;

qint64 RaceParameters::unitOfPrecision(uint precision)
{
    switch (precision) {
    case Qiv3Enum::TIME_PRECISION_DMIL:
        return TicksPerTenThousandth;
    case Qiv3Enum::TIME_PRECISION_MIL:
        return TicksPerMillisecond;
    case Qiv3Enum::TIME_PRECISION_CEN:
        return TicksPerHundredth;
    case Qiv3Enum::TIME_PRECISION_DEC:
        return TicksPerTenth;
    case Qiv3Enum::TIME_PRECISION_SEC:
        return TicksPerSecond;
    default:
        return 0;
    }
}

void RaceParameters::setTimePrecision(uint precision)
{
    // Read before the unit changes, because timeRounding() divides by the stored unit. With 5
    // tenths, going from a unit of 1000 ticks to one of 100 moves the threshold from 500 to 50.
    const qlonglong tenths = timeRounding();
    m_timePrecision.store(precision, std::memory_order_relaxed);
    // An unknown code gives 0 and leaves the previous unit in place.
    if (const qint64 unit = unitOfPrecision(precision))
        m_precisionTicks.store(unit, std::memory_order_relaxed);
    m_roundingTicks.store(precisionTicks() * tenths / 10, std::memory_order_relaxed);
}

qlonglong RaceParameters::timeRounding() const
{
    const qint64 unit = precisionTicks();
    return unit == 0 ? 0 : roundingTicks() * 10 / unit;
}

void RaceParameters::setTimeRounding(qlonglong tenths)
{
    m_roundingTicks.store(precisionTicks() * tenths / 10, std::memory_order_relaxed);
}

void RaceParameters::setPointPrecision(Qiv3Enum::PointPrecision precision)
{
    // The exchange returns the old value in the same atomic step, so two threads writing the same
    // new value announce it once.
    if (m_pointPrecision.exchange(precision, std::memory_order_relaxed) != precision)
        emit pointPrecisionChanged();
}

void RaceParameters::setCurrentRun(uint run)
{
    if (m_currentRun.exchange(run, std::memory_order_relaxed) != run)
        emit currentRunChanged();
}

QMap<int, int> RaceParameters::logicalChannels() const
{
    QMutexLocker locker(&m_channelsMutex);
    return m_logicalChannels;
}

void RaceParameters::setLogicalChannels(const QMap<int, int>& channels)
{
    QMutexLocker locker(&m_channelsMutex);
    m_logicalChannels = channels;
}

bool RaceParameters::isProgram(const QString& idProgram) const
{
    const int type = ProgramCodes::typeOf(idProgram);
    // Without the first test, a code that maps to NoProgramType would match a race that has no
    // program object.
    return type != NoProgramType && type == programType();
}

bool RaceParameters::isVintageCarsPcOnline() const
{
    return isPcOnline() && pcOnlineConfiguration() == POEnum::AUTOSTORICHE;
}

bool RaceParameters::isVintageCarsRace() const
{
    return isVintageCarsPcOnline() || isVintageCarsTraining();
}

} // namespace Kx::Qiv3::UI
