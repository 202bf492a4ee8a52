#pragma once

#include "events/cyclicscheduler.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {

// The scheduler as the boards see it, without a clock of its own: which
// entries are armed and which were stopped, and each armed event's
// interval and pass, which a test runs itself. Used on the test's thread
// only.
struct PassingScheduler
{
    struct Armed
    {
        uint intervalMs = 0;
        UI::CyclicScheduler::Callback pass;
    };
    // The slot armed in each entry, and the event of each slot.
    std::map<int, uint> armed;
    std::vector<int> stops;
    std::map<uint, Armed> events;
    uint nextSlot = 1;

    std::shared_ptr<const UI::CyclicScheduler> make()
    {
        auto scheduler = std::make_shared<UI::CyclicScheduler>();
        scheduler->alloc = [this](qint64, qint64, uint intervalMs, uint, const UI::CyclicScheduler::Callback& pass,
                                  qint64) -> boost::optional<uint> {
            events[nextSlot] = {intervalMs, pass};
            return nextSlot++;
        };
        scheduler->stop = [this](int entry) {
            stops.push_back(entry);
            armed.erase(entry);
        };
        scheduler->eventId = [this](int entry) -> boost::optional<uint> {
            const auto found = armed.find(entry);
            return found == armed.end() ? boost::none : boost::optional<uint>(found->second);
        };
        scheduler->setEventId = [this](int entry, const boost::optional<uint>& slot) {
            if (slot)
                armed[entry] = *slot;
            else
                armed.erase(entry);
        };
        return scheduler;
    }

    bool stopped(int entry) const { return std::count(stops.begin(), stops.end(), entry) > 0; }

    // The event armed in the entry; null when none is.
    const Armed* armedIn(int entry) const
    {
        const auto found = armed.find(entry);
        return found == armed.end() ? nullptr : &events.at(found->second);
    }

    // Runs a pass of the event armed in the entry, as its interval comes.
    void pass(int entry) const
    {
        if (const Armed* event = armedIn(entry))
            event->pass(armed.at(entry));
    }

    void forget()
    {
        armed.clear();
        stops.clear();
        events.clear();
    }
};

// A passing scheduler that the boards use while it lives, in place of the
// scheduler installed before it.
class InstalledPassingScheduler : public PassingScheduler
{
public:
    InstalledPassingScheduler()
        : m_previous(UI::CyclicScheduler::installed())
    {
        UI::CyclicScheduler::install(make());
    }
    ~InstalledPassingScheduler() { UI::CyclicScheduler::install(m_previous); }
    InstalledPassingScheduler(const InstalledPassingScheduler&) = delete;
    InstalledPassingScheduler& operator=(const InstalledPassingScheduler&) = delete;

private:
    std::shared_ptr<const UI::CyclicScheduler> m_previous;
};

} // namespace Kx::Qiv3::Test
