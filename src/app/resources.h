#pragma once

namespace Kx::Qiv3::UI {

// The resource trees are compiled into the static library; a program that
// links it calls this once so that the linker keeps them and Qt sees them.
void initResources();

} // namespace Kx::Qiv3::UI
