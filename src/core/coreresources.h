#pragma once

namespace Kx::Qiv3::UI {

// Registers the resources the lower layers read (schema scripts, version
// text); they live in the static core library, whose initialisers the linker
// would otherwise leave out. Safe to call more than once.
void initCoreResources();

} // namespace Kx::Qiv3::UI
