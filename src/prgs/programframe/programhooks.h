#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVector>

#include <boost/optional.hpp>

#include <functional>
#include <memory>

class QThread;

namespace Kx::Qiv3::UI {

class TimingProgram;
class WorkerKeypad;

// What the program objects need of the application around them; the
// application installs it. Without it no message is shown, the application
// never closes, the scheduler is not asked and no line lock reaches a
// program.
struct ProgramFrameHooks
{
    virtual ~ProgramFrameHooks() = default;
    // The message box, closing by itself after timeoutMs.
    std::function<void(const QString& text, int timeoutMs)> showMessage;
    // The application or its race is closing.
    std::function<bool()> isClosing;
    // The scheduler's registration of the program's status callback (every
    // 100 ms), and the running-time display.
    std::function<void()> stopStatusRegistration;
    std::function<void(std::function<void(uint)> callback)> startStatusRegistration;
    std::function<void()> stopRunningTime;
    // Whether the operator holds the Alt key of the device.
    std::function<bool()> isAltPressed;
    // The count left of the application's software timer of that index.
    std::function<int(int index)> softwareTimerCount;
    // Binds the device's line locks to the program's line-lock slots (by
    // their names, which every program shares); the connections are cut
    // with the screen's.
    std::function<QVector<QMetaObject::Connection>(TimingProgram& program)> connectLineLocks;
    // Ends the operator boxes the worker's thread waits in, and every one it
    // asks until it finishes, as if cancelled: a worker whose program closes
    // must not wait for an answer nobody gives.
    std::function<void(QThread* asker)> withdrawBoxes;
    // Switches the device's outputs: the bits of setMask on, those of
    // clearMask off (no effect on the desktop).
    std::function<void(uint first, uint second, uint setMask, uint clearMask)> setOutputs;
    // The object that emits isClosingChanged() when the application starts
    // closing; a modal page's wait ends with it.
    std::function<QObject*()> closingNotifier;
    // Hides the wait indicator before a modal page waits for the operator.
    std::function<void()> hideWaitPlease;
    // Shows the wait indicator over a long operation (with Esc, with the
    // gauge).
    std::function<void(bool showEsc, bool showGauge)> showWaitPlease;
};

// What the program workers need of the application around them. Without
// them a worker has no keypad entry, gets no impulse announcements and sees
// no software timer running.
struct ProgramWorkerHooks
{
    std::function<std::unique_ptr<WorkerKeypad>()> createKeypad;
    // The object that emits eventReceived() whenever an impulse waits.
    std::function<QObject*()> eventSource;
    // The application's software timer of that index, as an object
    // emitting timerEnd(); null when there is none.
    std::function<QObject*(int index)> softwareTimer;
    std::function<bool(int index)> isSoftwareTimerRunning;
    // Stops the timer under its own lock when it runs.
    std::function<void(int index)> stopSoftwareTimer;
    std::function<void(int index, bool enabled)> setSoftwareTimerEmitsEnd;
    // Loads the timer with a count of 10 ms steps, which starts it.
    std::function<void(int index, uint count)> loadSoftwareTimer;
    // Under the timer's own lock: a running timer with more than count
    // steps left keeps count steps; a stopped one stays stopped.
    std::function<void(int index, uint count)> shortenSoftwareTimer;
    // In one step under the timer's own lock: the count of a timer that is
    // not stopped (none when it is, or when there is no such timer); one
    // that has run out to 0 is stopped in the same step.
    std::function<boost::optional<int>(int index)> takeSoftwareTimerCount;
    // Whether the cyclic registration of that slot runs.
    std::function<bool(int slot)> isCyclicEventActive;
    // Stops the cyclic registration of that slot, waiting for a pass that
    // runs.
    std::function<void(int slot)> stopCyclicEvent;
    // Starts (or restarts) the refresh of the athlete's running time in
    // that display mode.
    std::function<void(int displayMode)> enableRunningTime;
    // Whether the operator switched the stop line's hold-off off.
    std::function<bool()> isStopHoldoffSwitchedOff;
    // Delivers a key press and release to a program page, as a key of the
    // device.
    std::function<void(int key, QObject* receiver)> emitKey;
    // The typed-key queue: the key is queued for the entry that reads it
    // when at least intervalMs passed since the previous queued key; false
    // when it came sooner and was dropped.
    std::function<bool(int key, qint64 intervalMs)> queueTypedKey;
    // The application's event beep, and a tone on the external and the
    // internal sounder.
    std::function<void()> eventBeep;
    std::function<void(uint frequencyHz, uint durationMs)> sound;
};

// The installed hooks; any thread. Null removes them.
void setProgramFrameHooks(std::shared_ptr<const ProgramFrameHooks> hooks);
std::shared_ptr<const ProgramFrameHooks> programFrameHooks();
// Withdraws the boxes of the worker's own thread through the installed
// hooks (nothing without them, nor for a worker without a thread of its
// own).
void withdrawWorkerBoxes(const ProgramFrameHooks* hooks, const QObject* worker);
void setProgramWorkerHooks(std::shared_ptr<const ProgramWorkerHooks> hooks);
std::shared_ptr<const ProgramWorkerHooks> programWorkerHooks();

} // namespace Kx::Qiv3::UI
