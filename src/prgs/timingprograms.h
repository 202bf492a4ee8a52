#pragma once

namespace Kx::Qiv3::UI {

// Registers the creator of each program class for the program types it
// serves (events/timingprogramregistry.h). The application calls it at
// start-up, before any race opens; calling it again changes nothing.
void registerTimingPrograms();

} // namespace Kx::Qiv3::UI
