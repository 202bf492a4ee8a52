#pragma once

namespace Kx::Qiv3::UI {

class TimeEntry;

// The keypad entry a single-start worker owns: the blocking number and time
// entry on a field of the program screen. The key control that does the work
// belongs to the application; it reaches the workers through this interface
// (the application installs the factory, SingleStartWorker::ApplicationHooks).
//
// Every member but timeEntry() may be called from any thread: the program
// object asks whether an entry is open and marks it erroneous, the worker's
// quit ends it from the thread that stops the worker.
class WorkerKeypad
{
public:
    virtual ~WorkerKeypad() = default;

    // Whether an entry runs now (a field is bound).
    virtual bool isEntryOpen() const = 0;
    // The worker quits: ends a running entry as if left without a key,
    // without waiting for it to return, also one that is only opening now;
    // does nothing between entries.
    virtual void quitEntry() = 0;
    // Marks the field of the running entry as erroneous.
    virtual void setError() = 0;
    // The entry as the event corrections take it; the worker's own thread.
    virtual TimeEntry& timeEntry() = 0;
};

} // namespace Kx::Qiv3::UI
