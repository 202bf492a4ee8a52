#include "race/openraceturn.h"

#include "race/openrace.h"
#include "race/runningrace.h"

#include <QMutex>
#include <QWeakPointer>

namespace Kx::Qiv3::UI {

namespace {

// Guards the withdrawn race and the count of the turns holding a race.
QMutex& turnsMutex()
{
    static QMutex mutex;
    return mutex;
}

// Weak, so that a race destroyed after its teardown is not kept alive and a
// later race can never be taken for it.
QWeakPointer<RunningRace>& withdrawnRace()
{
    static QWeakPointer<RunningRace> race;
    return race;
}

int& turnsHoldingARace()
{
    static int turns = 0;
    return turns;
}

} // namespace

OpenRaceTurn::OpenRaceTurn()
{
    QSharedPointer<RunningRace> open = OpenRace::current();
    const QMutexLocker lock(&turnsMutex());
    if (open && open != withdrawnRace().toStrongRef()) {
        m_race = std::move(open);
        ++turnsHoldingARace();
    }
}

// The race is let go before the count drops, so that the last reference,
// and the race's destruction, stay with the thread that closes it.
OpenRaceTurn::~OpenRaceTurn()
{
    if (!m_race)
        return;
    m_race.reset();
    const QMutexLocker lock(&turnsMutex());
    --turnsHoldingARace();
}

void OpenRaceTurn::withdraw(const QSharedPointer<RunningRace>& race)
{
    const QMutexLocker lock(&turnsMutex());
    withdrawnRace() = race;
}

bool OpenRaceTurn::hasTurnsUnderWay()
{
    const QMutexLocker lock(&turnsMutex());
    return turnsHoldingARace() > 0;
}

bool OpenRaceTurn::isWithdrawn() const
{
    const QMutexLocker lock(&turnsMutex());
    return m_race && m_race == withdrawnRace().toStrongRef();
}

} // namespace Kx::Qiv3::UI
