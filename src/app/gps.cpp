#include "app/gps.h"

namespace Kx::Qiv3::UI {

GPS::GPS(QObject* parent) : QObject(parent) {}

void GPS::loadSettings() {}

} // namespace Kx::Qiv3::UI
