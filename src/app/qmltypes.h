#pragma once

namespace Kx::Qiv3::UI {

// The module under which the user-interface documents import the program's
// own types.
inline constexpr const char* kQmlModuleUri = "corvantis.Qiv3";

// Registers the program's types with QML, in the order the documents expect.
void registerQmlTypes();

} // namespace Kx::Qiv3::UI
