#include "devices/clima.h"

namespace Kx::Qiv3::UI {

Clima::Clima(QObject* parent) : QObject(parent) {}

void Clima::loadSettings() {}

} // namespace Kx::Qiv3::UI
