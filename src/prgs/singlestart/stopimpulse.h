#pragma once

#include "core/entities/entityptr.h"

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class StopThread;

// The finish impulse of the stop worker: taken from the stop buffer,
// skipped, left to the start light, held back while a radio impulse is too
// young, or stored for the athlete at the finish (or the bib the impulse
// carries) and then reviewed. It runs on the worker's thread, where the
// worker calls it, and works on the worker's state.
class StopImpulse
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit StopImpulse(StopThread& worker) : m_worker(worker) {}

    // One impulse of the stop buffer, if there is one.
    void handleNewEvent();

private:
    // A radio impulse of the second family younger than the radio delay
    // (the edition with that delay only).
    bool holdsBackRadioImpulse(const EventPtr& rawEvent) const;
    void takeCarriedBib(const EventPtr& rawEvent);

    StopThread& m_worker;
};

} // namespace Kx::Qiv3::UI
