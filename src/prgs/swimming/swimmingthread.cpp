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

} // namespace Kx::Qiv3::UI
