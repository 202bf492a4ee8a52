#pragma once

namespace Kx::Qiv3::UI {

// Index of one of the application's signal semaphores. Only the indices that
// a component signals or waits on carry a name; the others exist as plain
// numbers below SIGNAL_SEMA_COUNT and keep their positions, so that the named
// ones never move.
enum SignalSema : int {
    SIGNAL_SEMA_SERIAL_SCHEDULER = 6,
    SIGNAL_SEMA_NEXT_TO_LISTS = 19,
    SIGNAL_SEMA_ONLINE_RANKING = 20,
    SIGNAL_SEMA_RANKING = 21,
    SIGNAL_SEMA_COUNT = 26
};

// What a semaphore holds per pending signal: nothing but its presence.
struct SemaToken
{
    bool operator==(const SemaToken&) const { return true; }
};

} // namespace Kx::Qiv3::UI
