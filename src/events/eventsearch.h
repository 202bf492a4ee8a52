#pragma once

#include "core/entities/entityptr.h"
#include "events/eventfilter.h"
#include "events/eventrowindex.h"

#include <QMap>
#include <QMutex>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// The one in-memory search over the events of the open race, and the named
// searches the programs build on it: the start and the stop of a bib in a
// run, the previous event on a channel, a step to a neighbour. A search
// walks a snapshot of the list taken when it begins, so that a worker that
// appends meanwhile never moves the list under it; the RowIndex of each
// event is its position. A walk for a bib visits only that bib's rows. The race's forerunner mode and its bib rule apply
// to every walk.
class EventSearch
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // How a walk treats forerunner events. RaceMode: in the race's
    // forerunner mode only they match, otherwise never. Ordinary: never,
    // whatever the race's mode; for readers, such as a printout, that must
    // leave the forerunners on the course alone while the race stays in
    // that mode. Events of a used-up forerunner never match.
    enum class ForerunnerRule { RaceMode, Ordinary };

    // The race may be null: no forerunner mode, bibs required.
    EventSearch(const EventsListModelEx& model, const RaceState* race,
                ForerunnerRule forerunnerRule = ForerunnerRule::RaceMode);

    // Resets every condition of the filter and positions it for a search in
    // that direction over the whole list.
    void clearFilter(EventFilter& filter, bool backward) const;
    void setSearchDirection(EventFilter& filter, bool backward) const;
    // The first event from the filter's cursor towards its bound that meets
    // the filter; with wrap, failing that, the nearest on the other side of
    // the cursor (without a usable cursor the whole list against the
    // direction). Null when none.
    EventPtr find(const EventFilter& filter, bool wrap) const;
    // The event offset rows from the given one; null outside the list.
    EventPtr move(const EventPtr& event, int offset) const;
    EventPtr first() const;
    EventPtr last() const;
    bool isEmpty() const;
    // The event at that position of the list and true; false and a null
    // event when the index is negative or not below the count.
    bool getEventAtIndex(int index, EventPtr& event) const;
    // The last event of the list made or changed on this device; null when
    // none.
    EventPtr lastOwnerEvent() const;

    // The nearest event of the bib, run and channel that carries every bit
    // of andMask and none of nandMask: with an event, the event's, before it
    // or else after it; without, the latest. Null when none.
    EventPtr findPrevious(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel,
                          const EventPtr& event, qint64 andMask, qint64 nandMask) const;
    // The stop of a bib in a run: from a start forward first, from any other
    // event backward first; not annulled or skipped.
    EventPtr findStop(const QVariant& idEvent, uint bibNumber, uint run, const EventPtr& event,
                      const boost::optional<qint64>& aux) const;
    // The start of a bib in a run, as the program type has it (see the
    // source); group receives the bib's group where the program has one.
    EventPtr findStart(const QVariant& idEvent, uint bibNumber, uint run, const EventPtr& event, bool useGroups,
                       bool allowDnsDnf, boost::optional<uint>* group, qint64 extraNandMask);
    // find, remembering for the event's row and the channel the row found.
    EventPtr findCached(const EventFilter& filter, const EventPtr& event);

    // Show jumping: whether the bib's start in the run (as findStart finds
    // it for the event, when one is given) is marked over the time limit;
    // start receives that start. Other programs: false and a null start.
    bool isStartFlag31(uint bibNumber, uint run, const EventPtr& event, EventPtr* start);
    // Dual-lane programs: whether the bib's start in the run (the race's
    // current run when none is given) is on the blue / the red track.
    bool isStartPistaB(uint bibNumber, const boost::optional<uint>& run = boost::none);
    bool isStartPistaR(uint bibNumber, const boost::optional<uint>& run = boost::none);

private:
    struct Masks
    {
        qint64 andMask;
        qint64 nandMask;
        bool bibRequired;
    };
    Masks effectiveMasks(const EventFilter& filter) const;
    bool matches(const Entities::Event& event, const EventFilter& filter, const Masks& masks) const;
    int walk(const EventFilter& filter, const Masks& masks, int from, int to, bool backward) const;
    int walkRows(const EventFilter& filter, const Masks& masks, int from, int to, bool backward) const;
    int walkCandidates(const QVector<int>& candidates, const EventFilter& filter, const Masks& masks, int from,
                       int to, bool backward) const;
    bool isBibRequired() const;
    bool isGundersenReference(uint run, bool allowDnsDnf) const;
    // Whether the bib's start in the run carries every bit of the mask.
    bool startCarries(uint bibNumber, const boost::optional<uint>& run, qint64 mask);
    EventPtr findEarliestGroupStart(EventFilter& filter, const QVector<uint>& groupIndexes,
                                    boost::optional<uint>* group) const;

    // The snapshot, and the index of its rows that narrows a walk for a bib
    // to that bib's rows.
    IndexedEvents m_indexed;
    const RaceState* m_race;
    ForerunnerRule m_forerunnerRule;
    // (row of an event, logical channel) -> row of the event found for it.
    QMap<QPair<qint64, qint64>, qint64> m_startRowCache;
};

} // namespace Kx::Qiv3::UI
