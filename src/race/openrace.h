#pragma once

#include <QSharedPointer>

namespace Kx::Qiv3::UI {

class RunningRace;

// The race open in the program, for the timing subsystems that read it
// without being handed it. The owner of the open race (the application
// object) installs where it is found; until it does, no race is open.
namespace OpenRace {

// Gives the open race, null when none is open; any thread may call it.
using Source = QSharedPointer<RunningRace> (*)();

void setSource(Source source);
// The open race; null when none is open or no source is installed. Any
// thread.
QSharedPointer<RunningRace> current();

} // namespace OpenRace
} // namespace Kx::Qiv3::UI
