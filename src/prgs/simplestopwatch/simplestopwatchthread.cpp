#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

SimpleStopwatchThread::SimpleStopwatchThread(QObject* parent) : QObject(parent) {}

Entities::EntityPtr<Entities::Event> SimpleStopwatchThread::startEvent() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_startEvent;
}

void SimpleStopwatchThread::setStartEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_dataMutex);
    m_startEvent = event;
}

} // namespace Kx::Qiv3::UI
