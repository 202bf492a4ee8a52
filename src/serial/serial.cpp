#include "serial/serial.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

Serial::Serial(QObject* parent) : QObject(parent) {}

void Serial::loadSettings() {}

void Serial::serialOutEvent(bool, bool, const Entities::EntityPtr<Entities::Event>& event, char kind, bool)
{
    if (!event)
        return;
    QMutexLocker lock(&m_mutex);
    m_sentEvents.append(EventOutput{event, kind});
}

QVector<Serial::EventOutput> Serial::sentEvents() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentEvents;
}

} // namespace Kx::Qiv3::UI
