/*
 * Builds a timing input stamped with the current time for a requested channel and edge, and hands
 * it on by signal after noting the request.
 */
#include "events/eventgenerator.h"

#include "core/datetime.h"

namespace Kx::Qiv3::UI {

EventGenerator::EventGenerator(QObject* parent) : QObject(parent)
{
    registerTimingUnitMessages();
}

protoTimingd::EventInput EventGenerator::makeInput(int type, bool isDown)
{
    protoTimingd::EventInput input;
    input.set_eventid(NoInputEventId);
    input.set_ticks(DateTime::getDateTime());
    input.set_type(static_cast<protoTimingd::EventType>(type));
    input.set_edge(isDown ? protoTimingd::EDGE_FALLING : protoTimingd::EDGE_RISING);
    return input;
}

void EventGenerator::generateEvent(int type, bool isDown)
{
    // Stored before the signals, so a directly connected slot reads this request.
    m_lastType = type;
    m_lastIsDown = isDown;
    ++m_generatedCount;
    emit signalEvent(makeInput(type, isDown));
    emit eventGenerated();
}

} // namespace Kx::Qiv3::UI
