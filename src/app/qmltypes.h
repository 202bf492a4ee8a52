#pragma once

#include "core/constants.h"

namespace Kx::Qiv3::UI {

using Kx::Qiv3::kQmlModuleUri;

// Registers the program's types with QML, in the order the documents expect.
void registerQmlTypes();

} // namespace Kx::Qiv3::UI
