#pragma once

#include "core/entities/entityptr.h"
#include "events/eventfilter.h"

#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The events list model of the open race. So far it keeps which athletes are
// on course and the events stored through it, in memory; the race database,
// the full queries and the edits come with the timing events subsystem.
class EventsListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit EventsListModelEx(QObject* parent = nullptr);

    // Whether the bib has started in the run and not finished yet. With an
    // event, its bib and run are asked about instead.
    bool isRunning(uint bibNumber, uint run,
                   const Entities::EntityPtr<Entities::Event>& event = Entities::EntityPtr<Entities::Event>()) const;
    void setRunning(uint bibNumber, uint run, bool running);

    // Creates an event with a new key (or idEvent) and the given fields and
    // adds it to the list.
    Entities::EntityPtr<Entities::Event> store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run,
                                               uint logicalChannel, uint physicalChannel,
                                               const boost::optional<qint64>& ticks, qint64 flag);
    // The latest event of the bib, run and logical channel that carries every
    // bit of andMask and none of nandMask; null when there is none. So far
    // the id and the event arguments are not used.
    Entities::EntityPtr<Entities::Event> findPrevious(const QVariant& idEvent, qint64 bibNumber, qint64 run,
                                                      qint64 logicalChannel,
                                                      const Entities::EntityPtr<Entities::Event>& event,
                                                      qint64 andMask, qint64 nandMask) const;
    // A copy of the list.
    QVector<Entities::EntityPtr<Entities::Event>> events() const;

    // Resets every condition of the filter and positions it for a search in
    // that direction over the whole list.
    void clearFilter(EventFilter& filter, bool backward) const;
    void setSearchDirection(EventFilter& filter, bool backward) const;
    // The first event from the filter's cursor towards its bound that meets
    // the filter; with wrap, failing that, the nearest one on the other side
    // of the cursor. Null when none. The filter is not changed. So far the
    // forerunner and bib-required rules of the race are not applied.
    Entities::EntityPtr<Entities::Event> find(const EventFilter& filter, bool wrap) const;

private:
    // The first position from first in the direction that meets the filter,
    // stopping after last or at the end of the list; -1 when none. The list
    // lock is held.
    int walkLocked(const EventFilter& filter, int first, int last, bool backward) const;

    mutable QMutex m_mutex;
    QSet<QPair<uint, uint>> m_running;
    QVector<Entities::EntityPtr<Entities::Event>> m_events;
};

} // namespace Kx::Qiv3::UI
