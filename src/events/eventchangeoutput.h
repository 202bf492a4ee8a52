#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// The outputs of the events model after an event was added or changed
// outside the program worker: the workers' mailboxes, the serial lines, the
// displayboards with the bib's result and the printer. It works on the
// model and its open race, on the thread of the caller.
class EventChangeOutput
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit EventChangeOutput(EventsListModelEx& model);

    // The letter of an event's record on the serial lines: the first status
    // that applies.
    static char serialKindOf(const Entities::Event& event);
    // changed: the event existed before; fromNet: it came from another
    // device; single: not part of a batch; print: the printer may be used.
    // Nothing for an auxiliary event or an annulled skipped one.
    void handleEvent(const EventPtr& event, bool changed, bool fromNet, bool single, bool print, bool unused);

private:
    void sendChangedEvent(RaceState& race, const EventPtr& event);
    void sendOnLineOutput(RaceState& race, const EventPtr& event, bool changed);
    void refreshDisplayboards(RaceState& race, const EventPtr& event, EventTimes& record);
    void showOnDisplayboards(RaceState& race, const EventTimes& record);
    void printChangedEvent(RaceState& race, const EventPtr& event, bool fromNet, bool print,
                           const EventTimes& record);

    EventsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
