#include "events/eventgenerator.h"

namespace Kx::Qiv3::UI {

EventGenerator::EventGenerator(QObject* parent) : QObject(parent) {}

void EventGenerator::generateEvent(int type, bool isDown)
{
    m_lastType = type;
    m_lastIsDown = isDown;
    ++m_generatedCount;
    emit eventGenerated();
}

} // namespace Kx::Qiv3::UI
