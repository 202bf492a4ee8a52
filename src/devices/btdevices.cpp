#include "devices/btdevices.h"

namespace Kx::Qiv3::UI {

BTDevices::BTDevices(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
