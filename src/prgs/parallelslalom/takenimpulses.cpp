/*
 * Keeps a ledger of impulses taken from the raw event buffers, so that one left unsettled goes
 * back to its buffer when the object is destroyed. A successful take opens an entry; handOn,
 * useUp, putBack and putBackForRetry close it through settle, and the destructor returns what is
 * still open.
 */
#include "prgs/parallelslalom/takenimpulses.h"

#include "core/entities/event.h"
#include "core/kxexception.h"
#include "events/raweventslistmodel.h"

#include <exception>

namespace Kx::Qiv3::UI {

TakenImpulses::~TakenImpulses()
{
    // The last taken goes back first, so that each buffer keeps its order.
    while (!m_open.isEmpty()) {
        Open open = m_open.takeLast();
        // An exception leaving a destructor would end the program, so a failed push is logged and
        // the remaining entries still get their turn.
        try {
            RawEventsListModel::pushEventUnannounced(open.buffer, open.event);
        } catch (const std::exception& e) {
            KX_LOG_EXCEPTION(e);
        }
    }
}

bool TakenImpulses::take(int buffer, EventPtr& event)
{
    EventPtr head;
    if (!RawEventsListModel::getEvent(buffer, head) || !head)
        return false;
    m_open.append({head, buffer});
    event = head;
    return true;
}

int TakenImpulses::bufferOf(const EventPtr& event) const
{
    for (const Open& open : m_open) {
        if (open.event == event)
            return open.buffer;
    }
    return -1;
}

int TakenImpulses::settle(const EventPtr& event)
{
    for (int index = 0; index < m_open.size(); ++index) {
        if (m_open[index].event == event)
            return m_open.takeAt(index).buffer;
    }
    return -1;
}

void TakenImpulses::handOn(const EventPtr& event)
{
    settle(event);
}

void TakenImpulses::useUp(const EventPtr& event)
{
    settle(event);
    m_usedUp = true;
}

void TakenImpulses::putBack(const EventPtr& event)
{
    EventPtr back = event;
    // For an event with no open entry settle gives -1, so a repeated putBack pushes nothing twice.
    if (const int buffer = settle(event); buffer >= 0)
        RawEventsListModel::pushEventUnannounced(buffer, back);
}

void TakenImpulses::putBackForRetry(const EventPtr& event)
{
    EventPtr back = event;
    if (const int buffer = settle(event); buffer >= 0)
        RawEventsListModel::pushEventForRetry(buffer, back);
}

} // namespace Kx::Qiv3::UI
