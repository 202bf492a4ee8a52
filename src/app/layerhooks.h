#pragma once

namespace Kx::Qiv3::UI {

// Points the hooks through which the timing subsystems reach the
// application the program runs (applicationInstance) at it: the open race
// and the raw-event buffers. Calling it again changes nothing.
void attachTimingSubsystems();

} // namespace Kx::Qiv3::UI
