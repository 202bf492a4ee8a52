#pragma once

#include <QString>

namespace Kx::Qiv3::UI {

// The name of a serial line (a SerialEnum::SerialType) as the pages show
// it: "Computer A", "Computer B", "Computer USB", "Bluetooth", "Server TCP";
// empty for any other.
QString serialLineName(int line);

} // namespace Kx::Qiv3::UI
