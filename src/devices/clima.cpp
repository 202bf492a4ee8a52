#include "devices/clima.h"

namespace Kx::Qiv3::UI {

Clima::Clima(QObject* parent) : QObject(parent) {}

void Clima::loadSettings() {}

void Clima::processClima()
{
    ++m_processClimaCount;
}

} // namespace Kx::Qiv3::UI
