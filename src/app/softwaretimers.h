#pragma once

#include <memory>

namespace Kx::Qiv3::UI {

class TimerSoftware;

// The application's software timers, at fixed indices for as long as the
// application object lives. The cyclic scheduler counts them down; timers 0
// and 1 hold the commands of the open race's displayboards 0 and 1.
class SoftwareTimers
{
public:
    static constexpr int Count = 33;

    SoftwareTimers();
    ~SoftwareTimers();
    SoftwareTimers(const SoftwareTimers&) = delete;
    SoftwareTimers& operator=(const SoftwareTimers&) = delete;

    // Null for an index outside 0 to 32.
    TimerSoftware* timer(int index) const;
    // One countdown step of every timer, then the wake-up of the open race's
    // displayboard worker 0 or 1 whose timer has run out; the scheduler's tick
    // runs it under its lock. True when timer 0 ran out in this step.
    bool countDown();
    // The rest of a tick, after the scheduler's lock: a simple stopwatch
    // race whose board 0 is free again may refresh it.
    void refreshBoardAfterCountDown(bool timer0Served);
    // Stops all timers (when a race closes).
    void stopAll();

private:
    std::unique_ptr<TimerSoftware[]> m_timers;
};

} // namespace Kx::Qiv3::UI
