#pragma once

#include "core/entities/entityptr.h"
#include "core/entities/event.h"

namespace Kx::Qiv3::UI {

// The impulse a worker's turn took from a raw-event buffer, kept as it
// arrived. The handling changes the taken object (bib, channel, flags); when
// the race file refuses its store, the copy as it arrived goes back to the
// head of its buffer to be taken again, and the turn confirms nothing.
//
// Threads: owned by one worker and used on its thread only.
class TakenImpulse
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // Keeps a copy of the impulse as it is now, and the buffer it came from.
    void take(int buffer, const EventPtr& event);
    // Forgets the impulse (its turn is over).
    void clear();
    bool isHeld() const { return bool(m_arrived); }
    int buffer() const { return m_buffer; }
    // The copy as it arrived; null when none is held.
    const EventPtr& arrived() const { return m_arrived; }
    // The race file refused the store of the handled object: a store that
    // put it back itself has it taken out again, and the arrived copy waits
    // at the head of its buffer for the next attempt. Nothing is held after.
    void putBack(const EventPtr& handled);

private:
    int m_buffer = -1;
    EventPtr m_arrived;
};

} // namespace Kx::Qiv3::UI
