#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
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

ShowJumpingThread::TimingDisplay ShowJumpingThread::timingDisplay() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_timingDisplay;
}

void ShowJumpingThread::setTimingDisplay(const TimingDisplay& display)
{
    QMutexLocker lock(&m_eventsMutex);
    m_timingDisplay = display;
}

double ShowJumpingThread::elapsedTime(uint run, qint64& time) const
{
    const Entities::EntityPtr<Entities::Event> start = startEventOfRun(run);
    const TimingDisplay display = timingDisplay();
    if (start && start->Ticks()) {
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        time = now - *start->Ticks();
    } else {
        time = display.currentTime;
    }
    return display.currentPenalty;
}

double ShowJumpingThread::runPenalty(bool withPhase2) const
{
    const TimingDisplay display = timingDisplay();
    return display.phasePenalties[0] + (withPhase2 ? display.phasePenalties[1] : 0.0);
}

} // namespace Kx::Qiv3::UI
