#pragma once

namespace Kx::Qiv3::UI {

// Points the hooks through which the timing subsystems reach the
// application the program runs (applicationInstance) at it: the raw-event
// buffers with the boxes and questions around them, what the events model
// stamps events with, and the flags, signals and tones of the event handler. (The open race they read from the core
// context.) Calling it again changes nothing.
void attachTimingSubsystems();

} // namespace Kx::Qiv3::UI
