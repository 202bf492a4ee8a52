#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

// The pause, resume and quit handshake between a program worker's loop and
// the threads that steer it. A worker starts paused. The loop waits in
// waitWhilePaused; the program object pauses it (and wakes the loop's
// mailbox take, so that the loop comes to the pause) and resumes it; the
// quit clears the pause for good. Every member may be called from any
// thread.
class WorkerPauseGate
{
public:
    // Asks for a pause; wake runs under the gate's lock, so that no resume
    // can slip in between the request and the loop's wake-up.
    void pause(const std::function<void()>& wake);
    void resume();
    // The loop is to end: the pause is cleared and a waiting loop woken.
    void quit();

    bool isPaused() const;
    // Whether the loop waits in the pause now.
    bool isWaiting() const;
    bool isQuitRequested() const { return m_quit.load(); }

    // Blocks while a pause is requested, unless mustFinishFirst (the loop
    // has a step to end first); false once the worker is to quit.
    bool waitWhilePaused(bool mustFinishFirst = false);

    // As waitWhilePaused, with whilePaused run each time the pause has
    // lasted another periodMs; it runs outside the gate's lock and the loop
    // is not counted as waiting meanwhile, so a caller pausing then waits
    // until the hook is done (the hook must not wait on the steering
    // threads).
    bool waitWhilePaused(const std::function<void()>& whilePaused, int periodMs);

private:
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
    bool m_pauseRequested = true;
    bool m_waiting = false;
    std::atomic<bool> m_quit{false};
};

} // namespace Kx::Qiv3::UI
