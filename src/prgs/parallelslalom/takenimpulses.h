#pragma once

#include "core/entities/entityptr.h"

#include <QVector>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The impulses one turn of the parallel slalom loop took from the raw-event
// buffers. Each is settled once: handed on, used up (stored or dropped) or
// put back. Whatever is still open when the guard goes, a failure on the
// way included, returns to the head of its buffer unconfirmed: an impulse
// never leaves its buffer without an owner.
class TakenImpulses
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    TakenImpulses() = default;
    ~TakenImpulses();
    TakenImpulses(const TakenImpulses&) = delete;
    TakenImpulses& operator=(const TakenImpulses&) = delete;

    // The head of the buffer into event, kept open; false when the buffer
    // holds none.
    bool take(int buffer, EventPtr& event);
    // The buffer an open impulse came from; -1 for one that is not open.
    int bufferOf(const EventPtr& event) const;
    // Settled by its new owner.
    void handOn(const EventPtr& event);
    // Stored or dropped: nothing comes of it again.
    void useUp(const EventPtr& event);
    bool hasUsedUp() const { return m_usedUp; }
    // Back to the head of its buffer without a new announcement (its own was
    // used up); or announced after the retry delay, when the race file
    // refused it.
    void putBack(const EventPtr& event);
    void putBackForRetry(const EventPtr& event);

private:
    struct Open
    {
        EventPtr event;
        int buffer = -1;
    };
    // Removes the impulse from the open ones; its buffer, -1 when it was
    // not open.
    int settle(const EventPtr& event);

    QVector<Open> m_open;
    bool m_usedUp = false;
};

} // namespace Kx::Qiv3::UI
