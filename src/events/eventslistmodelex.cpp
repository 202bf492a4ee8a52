#include "events/eventslistmodelex.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

EventsListModelEx::EventsListModelEx(QObject* parent) : QObject(parent) {}

bool EventsListModelEx::isRunning(uint bibNumber, uint run, const Entities::EntityPtr<Entities::Event>& event) const
{
    if (event) {
        bibNumber = uint(event->BibNumber());
        run = uint(event->Run());
    }
    QMutexLocker lock(&m_mutex);
    return m_running.contains(qMakePair(bibNumber, run));
}

void EventsListModelEx::setRunning(uint bibNumber, uint run, bool running)
{
    QMutexLocker lock(&m_mutex);
    if (running)
        m_running.insert(qMakePair(bibNumber, run));
    else
        m_running.remove(qMakePair(bibNumber, run));
}

} // namespace Kx::Qiv3::UI
