#include "serial/serial.h"

namespace Kx::Qiv3::UI {

Serial::Serial(QObject* parent) : QObject(parent) {}

void Serial::loadSettings() {}

} // namespace Kx::Qiv3::UI
