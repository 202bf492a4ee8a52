#include "events/eventslistmodelex.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mutexheld.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

bool meetsFlags(qint64 flag, const EventFilter& filter)
{
    // An event asked for by its key is found even when annulled.
    const qint64 nandMask = filter.idEvent.isValid() ? filter.nandMask & ~EventFlags::ANN_FLAG : filter.nandMask;
    return (flag & nandMask) == 0 && (flag & filter.andMask) == filter.andMask
           && (filter.anyMask == 0 || (flag & filter.anyMask) != 0)
           && (filter.notAllMask == 0 || (flag & filter.notAllMask) != filter.notAllMask);
}

bool meetsOptional(const boost::optional<qint64>& value, const boost::optional<qint64>& required)
{
    return !required || (value && *value == *required);
}

bool meetsFilter(const Entities::Event& event, const EventFilter& filter)
{
    if (filter.idEvent.isValid()) {
        if (event.idEvent() != filter.idEvent)
            return false;
    } else if (filter.bibNumber != 0 && event.BibNumber() != qlonglong(filter.bibNumber)) {
        return false;
    }
    return (filter.logicalChannel == EventFilter::AnyLogicalChannel
            || event.LogicalChannel() == qlonglong(filter.logicalChannel))
           && (filter.physicalChannel == EventFilter::AnyPhysicalChannel
               || event.PhysicalChannel() == qlonglong(filter.physicalChannel))
           && (filter.run == 0 || event.Run() == qlonglong(filter.run)) && meetsFlags(event.Flag(), filter)
           && meetsOptional(event.Aux(), filter.aux) && meetsOptional(event.Aux2(), filter.aux2);
}

} // namespace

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

Entities::EntityPtr<Entities::Event> EventsListModelEx::store(const boost::optional<QUuid>& idEvent, uint bibNumber,
                                                              uint run, uint logicalChannel, uint physicalChannel,
                                                              const boost::optional<qint64>& ticks, qint64 flag)
{
    const QUuid key = idEvent ? *idEvent : QUuid::createUuid();
    auto event = Entities::EntityPtr<Entities::Event>::create(key.toString(QUuid::WithoutBraces));
    event->setBibNumber(bibNumber);
    event->setRun(run);
    event->setLogicalChannel(logicalChannel);
    event->setPhysicalChannel(physicalChannel);
    event->setTicks(ticks);
    event->setFlag(flag);
    QMutexLocker lock(&m_mutex);
    event->setRowIndex(m_events.size());
    m_events.append(event);
    return event;
}

Entities::EntityPtr<Entities::Event> EventsListModelEx::findPrevious(const QVariant&, qint64 bibNumber, qint64 run,
                                                                     qint64 logicalChannel,
                                                                     const Entities::EntityPtr<Entities::Event>&,
                                                                     qint64 andMask, qint64 nandMask) const
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_events.crbegin(); it != m_events.crend(); ++it) {
        const Entities::Event& event = **it;
        if (event.BibNumber() == bibNumber && event.Run() == run && event.LogicalChannel() == logicalChannel
            && (event.Flag() & andMask) == andMask && (event.Flag() & nandMask) == 0)
            return *it;
    }
    return {};
}

QVector<Entities::EntityPtr<Entities::Event>> EventsListModelEx::events() const
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

void EventsListModelEx::clearFilter(EventFilter& filter, bool backward) const
{
    filter = EventFilter();
    setSearchDirection(filter, backward);
}

void EventsListModelEx::setSearchDirection(EventFilter& filter, bool backward) const
{
    QMutexLocker lock(&m_mutex);
    filter.backward = backward;
    if (m_events.isEmpty()) {
        filter.cursor.reset();
        filter.bound.reset();
        return;
    }
    filter.cursor = backward ? m_events.last() : m_events.first();
    filter.bound = backward ? m_events.first() : m_events.last();
}

Entities::EntityPtr<Entities::Event> EventsListModelEx::find(const EventFilter& filter, bool wrap) const
{
    QMutexLocker lock(&m_mutex);
    const int count = m_events.size();
    if (count == 0)
        return {};
    const int lastRow = count - 1;
    const bool usableCursor = filter.cursor && filter.bound && filter.cursor->RowIndex() <= count;
    int found = -1;
    if (!usableCursor) {
        if (wrap)
            found = filter.backward ? walkLocked(filter, 0, lastRow, false) : walkLocked(filter, lastRow, 0, true);
    } else {
        const int cursorRow = int(qBound<qlonglong>(0, filter.cursor->RowIndex(), lastRow));
        const int boundRow = int(qBound<qlonglong>(0, filter.bound->RowIndex(), lastRow));
        found = walkLocked(filter, cursorRow, boundRow, filter.backward);
        if (found < 0 && wrap)
            found = walkLocked(filter, cursorRow, filter.backward ? lastRow : 0, !filter.backward);
    }
    return found < 0 ? Entities::EntityPtr<Entities::Event>() : m_events.at(found);
}

int EventsListModelEx::walkLocked(const EventFilter& filter, int first, int last, bool backward) const
{
    Q_ASSERT(isHeld(m_mutex));
    const int step = backward ? -1 : 1;
    for (int row = first; row >= 0 && row < m_events.size(); row += step) {
        if (meetsFilter(*m_events.at(row), filter))
            return row;
        if (row == last)
            break;
    }
    return -1;
}

} // namespace Kx::Qiv3::UI
