#pragma once

#include <QSharedPointer>

namespace Kx::Qiv3::UI {

class RunningRace;

// The race open in the program, for the timing subsystems that read it
// without being handed it. There is one store of the open race: the core
// context (CoreContext::openRace), which the owner of the open race (the
// application object) sets and clears; this is the same race seen as a
// RunningRace.
namespace OpenRace {

// The open race; null when none is open or what the core context holds is
// not a running race. Any thread.
QSharedPointer<RunningRace> current();

} // namespace OpenRace
} // namespace Kx::Qiv3::UI
