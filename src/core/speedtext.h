#pragma once

#include <QString>

namespace Kx::Qiv3 {

// A speed as the operator reads it on a receipt and on the screen: three
// decimals, no unit.
QString speedText(double speed);

} // namespace Kx::Qiv3
