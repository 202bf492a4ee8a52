#include "devices/tavicordevice.h"

namespace Kx::Qiv3::UI {

TavicorDevice::TavicorDevice(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
