#include "prgs/swimming/swimmingthread.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

SwimmingThread::SwimmingThread(QObject* parent) : QObject(parent) {}

Entities::EntityPtr<Entities::Event> SwimmingThread::referenceStart() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_referenceStart;
}

void SwimmingThread::setReferenceStart(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_memoryMutex);
    m_referenceStart = event;
}

SwimmingThread::Heat SwimmingThread::heat(uint run) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_heats.value(run);
}

void SwimmingThread::setHeat(uint run, const Heat& heat)
{
    QMutexLocker lock(&m_memoryMutex);
    m_heats.insert(run, heat);
}

bool SwimmingThread::setLaneDisqualified(uint run, uint bibNumber, bool disqualified)
{
    QMutexLocker lock(&m_memoryMutex);
    const auto found = m_heats.find(run);
    if (bibNumber == 0 || found == m_heats.end())
        return false;
    for (Lane& lane : *found) {
        if (lane.bibNumber != bibNumber)
            continue;
        const auto mark = [disqualified](uint& word) {
            word = disqualified ? word | FLAG_LANE_SQUALIFICATO : word & ~FLAG_LANE_SQUALIFICATO;
        };
        mark(lane.flags);
        mark(lane.flags2);
        return true;
    }
    return false;
}

void SwimmingThread::printResults(const Entities::EntityPtr<Entities::Event>&, uint heat)
{
    QMutexLocker lock(&m_memoryMutex);
    m_printedHeats.append(heat);
}

QVector<uint> SwimmingThread::printedHeats() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_printedHeats;
}

} // namespace Kx::Qiv3::UI
