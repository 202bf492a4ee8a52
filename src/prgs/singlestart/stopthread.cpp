#include "prgs/singlestart/stopthread.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

StopThread::StopThread(QObject* parent) : QObject(parent) {}

Entities::EntityPtr<Entities::Event> StopThread::currentEvent() const
{
    QMutexLocker lock(&m_athleteMutex);
    return m_currentEvent;
}

void StopThread::setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_athleteMutex);
    m_currentEvent = event;
}

} // namespace Kx::Qiv3::UI
