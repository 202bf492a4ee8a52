#pragma once

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

// What one scheduler slot shares between the scheduler and the slot's task.
// The scheduler owns it, so it outlives the task: a caller that stops a job
// while the scheduler shuts down still finds the locks.
struct CyclicSlot
{
    // Held by the task while a pass runs the callback. Whoever takes it knows
    // that no pass of the slot is running.
    QMutex runLock;
    QMutex waitLock;
    QWaitCondition wakeCondition;

    // Under waitLock: a wake-up not yet taken by the task, and the job it was
    // meant for.
    bool wakePending = false;
    quint64 wakeGeneration = 0;

    // Under runLock: the job the slot is armed with; generation 0 means none.
    // A wake-up runs the callback only when it was meant for this job, so a
    // wake-up of a stopped job that the task takes late does nothing.
    std::function<void(uint)> callback;
    quint64 armedGeneration = 0;

    // Passes the task has ended, the wake-ups that came during them dropped:
    // a wake-up after this count grew runs a pass of its own.
    std::atomic<quint64> passesEnded{0};
};

// The worker of one scheduler slot, in its own thread "CyclicTask <slot>": it
// sleeps until the scheduler wakes it and then runs the slot's callback once.
// A wake-up that comes while a pass runs is lost, so a slow callback delays
// only itself.
class CyclicTask : public QObject
{
    Q_OBJECT

public:
    CyclicTask(uint index, CyclicSlot* slot, QObject* parent = nullptr);

    uint index() const { return m_index; }

    // Called by the scheduler's tick: wakes the task for the job of that
    // generation.
    static void wake(CyclicSlot& slot, quint64 generation);

public slots:
    void process();
    void quitHandler();

signals:
    void quit();
    void finished();

private:
    // Sleeps until woken; the generation the wake-up was meant for, 0 after a
    // quit.
    quint64 waitForWakeUp();
    void runPass(quint64 generation);
    void dropWakeUps();

    const uint m_index;
    CyclicSlot* const m_slot;
    std::atomic<bool> m_quitRequested{false};
};

} // namespace Kx::Qiv3::UI
