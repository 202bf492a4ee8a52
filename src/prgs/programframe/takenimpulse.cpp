/*
 * Keeps one impulse as it arrived, from take() until clear() or putBack().
 */
#include "prgs/programframe/takenimpulse.h"

#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"

#include <utility>

namespace Kx::Qiv3::UI {

void TakenImpulse::take(int buffer, const EventPtr& event)
{
    m_buffer = buffer;
    m_arrived = event ? RawEventsListModel::copyOf(*event) : EventPtr();
}

void TakenImpulse::clear()
{
    m_buffer = -1;
    m_arrived.reset();
}

void TakenImpulse::putBack(const EventPtr& handled)
{
    qCWarning(lcPrgs) << "An impulse was not taken by the race file; it waits to be taken again";
    if (handled) {
        // A negative index means the handled object's kind has no buffer to be removed from.
        if (const int kindBuffer = RawEventsListModel::bufferOfKind(*handled); kindBuffer >= 0)
            RawEventsListModel::removeFromBuffer(kindBuffer, handled);
    }
    // Both members are emptied before the push, so nothing stays held even when there was no copy
    // to return.
    EventPtr arrived = std::exchange(m_arrived, EventPtr());
    const int buffer = std::exchange(m_buffer, -1);
    if (arrived && buffer >= 0)
        RawEventsListModel::pushEventForRetry(buffer, arrived);
}

} // namespace Kx::Qiv3::UI
