/*
 * Turns an event's optional penalty into a plain number that callers can add directly.
 */
#include "events/showjumpingrounds.h"

#include "core/entities/event.h"

namespace Kx::Qiv3::UI {

double ShowJumpingRounds::getEventPenaltyValue(const Entities::EntityPtr<Entities::Event>& event)
{
    return event && event->Penalty() ? *event->Penalty() : 0.0;
}

} // namespace Kx::Qiv3::UI
