#pragma once

#include <QtGlobal>

#include <boost/optional.hpp>

#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

// The application's cyclic scheduler as the timing subsystems use it: the
// periodic events of the boards' dynamic pages and of the serial lines'
// running-time outputs, each recorded in an entry of the scheduler's event
// table. The application installs it; a board or line takes the one
// installed when it needs it.
struct CyclicScheduler
{
    using Callback = std::function<void(uint slot)>;

    // Arms an event; the slot, or nothing when none is free.
    std::function<boost::optional<uint>(qint64 activationTicks, qint64 referenceTicks, uint intervalMs, uint mode,
                                        const Callback& callback, qint64 toleranceTicks)>
        alloc;
    // Stops the entry's event, waiting for a pass of it that is running.
    std::function<void(int entry)> stop;
    std::function<boost::optional<uint>(int entry)> eventId;
    std::function<void(int entry, const boost::optional<uint>& slot)> setEventId;

    bool isActive(int entry) const { return bool(eventId(entry)); }

    static void install(std::shared_ptr<const CyclicScheduler> scheduler);
    static std::shared_ptr<const CyclicScheduler> installed();
};

} // namespace Kx::Qiv3::UI
