// The stop worker's interactive side: the finish number typed without an
// impulse, the review of a finish just stored, the "exists" box and the
// waiting window before a duplicate finish is handled.
#include "prgs/singlestart/stopthread.h"

#include "core/entities/event.h"

namespace Kx::Qiv3::UI {

// STUBS — being built.

} // namespace Kx::Qiv3::UI
