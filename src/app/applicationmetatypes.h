#pragma once

#include <QStringList>

namespace Kx::Qiv3::UI {

// Registers, under the names that queued signals and variants spell, the
// types that travel between the program's threads and into the user
// interface. Repeating the registration is harmless.
void registerApplicationMetaTypes();

// The names registerApplicationMetaTypes registers, in its order.
QStringList applicationMetaTypeNames();

} // namespace Kx::Qiv3::UI
