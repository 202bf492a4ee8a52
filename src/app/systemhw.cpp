#include "app/systemhw.h"

namespace Kx::Qiv3::UI {

SystemHw::SystemHw(QObject* parent) : QObject(parent) {}

void SystemHw::loadSettings() {}

void SystemHw::setSound(int frequency, int duration, bool external, bool internal)
{
    m_lastTone = Tone{frequency, duration, external, internal};
}

SystemHw::Tone SystemHw::lastTone() const
{
    return m_lastTone;
}

} // namespace Kx::Qiv3::UI
