#pragma once

#include "core/entities/entityptr.h"
#include "events/eventwire.h"

namespace Kx::Qiv3::Entities {
class Event;
}

// Between the events of the race and their forms on the links.
namespace Kx::Qiv3::UI::EventConversions {

// Every column of the event, its id as text without braces.
EventWire::Record recordOf(const Entities::Event& event);

// A new event holding what a peer sent, or null when the record cannot be
// an event: a present id that is not a UUID is refused rather than turned
// into the null id, which every such event would share. An absent id leaves
// the event without one (the merge gives it one). `refusal` tells why.
Entities::EntityPtr<Entities::Event> eventOf(const EventWire::Record& record, QString& refusal);

} // namespace Kx::Qiv3::UI::EventConversions
