#include "prgs/showjumping/showjumpingthread.h"

#include "core/entities/event.h"
#include "prgs/showjumping/prgshowjumping.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

ShowJumpingThread::ShowJumpingThread(QObject* parent) : QObject(parent) {}

Entities::EntityPtr<Entities::Event> ShowJumpingThread::startEvent() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_startEvent;
}

void ShowJumpingThread::setStartEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_eventsMutex);
    m_startEvent = event;
}

Entities::EntityPtr<Entities::Event> ShowJumpingThread::phase2StartEvent() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_phase2StartEvent;
}

void ShowJumpingThread::setPhase2StartEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_eventsMutex);
    m_phase2StartEvent = event;
}

Entities::EntityPtr<Entities::Event> ShowJumpingThread::startEventOfRun(uint run) const
{
    return run <= PrgShowJumping::LastPhase1Run ? startEvent() : phase2StartEvent();
}

boost::optional<qint64> ShowJumpingThread::phaseTime() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_phaseTime;
}

void ShowJumpingThread::setPhaseTime(const boost::optional<qint64>& ticks)
{
    QMutexLocker lock(&m_eventsMutex);
    m_phaseTime = ticks;
}

boost::optional<uint> ShowJumpingThread::currentBibNumber() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_currentBibNumber;
}

void ShowJumpingThread::setCurrentBibNumber(const boost::optional<uint>& bibNumber)
{
    QMutexLocker lock(&m_eventsMutex);
    m_currentBibNumber = bibNumber;
}

} // namespace Kx::Qiv3::UI
