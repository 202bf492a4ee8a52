#pragma once

#include "app/cyclictask.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"

#include <QMutex>
#include <QObject>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>

class QThread;

namespace Kx::Qiv3::BizHW {
class Timer10ms;
}

namespace Kx::Qiv3::UI {

// The cyclic scheduler: runs the periodic jobs in 16 slots on a 10 ms tick in
// "CyclicHandler thread", and counts the application's software timers down
// on the same tick. process() sets it up inside its thread and returns; from
// then on the thread's event loop drives it until quit() is served.
//
// Each slot has a task of its own in a thread "CyclicTask <slot>" that runs
// the slot's callback when the tick wakes it; the tick itself only compares
// times and wakes threads.
//
// A job begins at the first tick at or after startTicks that lies less than
// windowTicks after a grid point phaseTicks + k * intervalMs * TicksPerMs
// (k >= 0: never before the origin phaseTicks); its first pass follows 1 ms
// later and the next every intervalMs. Late ticks are made up: the slot is
// woken on consecutive ticks until it is due in the future again.
//
// Callers keep the slot of their job in one of 16 entries, each reserved for
// one purpose (CyclicEventEntry), and stop the job by naming the entry.
// Stopping waits for a pass of the job that is running, so once
// stopCyclicEvent returns the job never runs again; the caller must
// therefore not hold a lock that the job's callback takes. A callback may
// stop its own entry (its own pass then simply ends) and may arm new jobs;
// two callbacks must not stop each other's entries, as each would wait for
// the other.
class CyclicHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr uint SlotCount = 16;
    static constexpr int EntryCount = 16;
    static constexpr qint64 TicksPerMs = TicksPerMillisecond;

    // The purpose of each entry; 8 to 15 have none.
    enum CyclicEventEntry {
        RunningTimeEntry = 0,
        SerialOutputEntry1 = 1,
        SerialOutputEntry2 = 2,
        DisplayboardPageEntry = 3, // + board index
        RunningDisplayboardEntry = 5,
        SemaEntry = 6,
        ProgramStatusEntry = 7
    };

    enum SlotState { WaitingForStart = 0, WaitingForWindow = 1, Running = 2, Idle = 3 };

    // Where the ticks come from: the 10 ms timer, or calls of
    // cyclicTimerTick() alone (so that a test can drive the scheduler tick by
    // tick against a clock it sets).
    enum class TickSource { Timer10ms, Manual };

    // A copy of a slot's timing record.
    struct SlotRecord
    {
        qint64 startTicks = 0;
        qint64 phaseTicks = 0;
        uint intervalMs = 0;
        qint64 intervalTicks = 0;
        qint64 windowTicks = 0;
        qint64 nextWakeTicks = 0;
        int state = Idle;
        // How often the tick has woken the slot's task since the scheduler
        // started.
        quint64 wakeCount = 0;
    };

    explicit CyclicHandler(QObject* parent = nullptr, TickSource tickSource = TickSource::Timer10ms);
    ~CyclicHandler() override;

    // Arms a free slot with a job and returns the slot, or nothing when no
    // slot is free, intervalMs is 0 or the scheduler is stopping. Slots are
    // handed out from 15 downwards; mode 1 leaves 15 and 14 alone. The
    // callback runs in the slot's own thread and receives the slot number.
    // When the slot's previous job still runs a pass, the call waits for it.
    boost::optional<uint> allocCyclicEvent(qint64 startTicks, qint64 phaseTicks, uint intervalMs, uint mode,
                                           const std::function<void(uint)>& callback, qint64 windowTicks);
    // Stops the job of the entry and arms the new one in its place as one
    // step, so that callers racing for the same entry cannot leave a job
    // running that no entry records. With keepSamePhase, a job of the entry
    // on the same time grid origin is kept as it is. Returns the entry's slot
    // afterwards.
    boost::optional<uint> replaceCyclicEvent(int index, bool keepSamePhase, qint64 startTicks, qint64 phaseTicks,
                                             uint intervalMs, uint mode, const std::function<void(uint)>& callback,
                                             qint64 windowTicks);
    // Frees the slot recorded in the entry and empties the entry, waiting
    // for a pass of the job that is running. Nothing for an entry of 16 or
    // more or an empty one.
    void stopCyclicEvent(int index);
    void stopAllCyclicEvents();
    void stopRunningTime();
    // Starts, or restarts, the refresh of the open race's running time in
    // entry 0 (cyclichandlerrunningtime.cpp). When the program's worker holds
    // what the reference is read from at that moment, the next tick tries
    // again, until an arming finds it free or the running time is stopped.
    virtual void enableRunningTimeCyclicEvent(Qiv3Enum::DisplayMode mode, bool checkSame);

    // The entries: callers that arm a job with allocCyclicEvent record its
    // slot here.
    boost::optional<uint> cyclicEventId(int index) const;
    void setCyclicEventId(int index, const boost::optional<uint>& slot);
    bool isCyclicEventActive(int index) const { return bool(cyclicEventId(index)); }

    // Bit 31 - s is set while slot s is allocated.
    quint32 allocationMask() const;
    SlotRecord slotRecord(uint slot) const;
    // How many passes the slot's task has ended (every wake-up it took).
    quint64 passesEnded(uint slot) const { return slot < SlotCount ? m_slots[slot].passesEnded.load() : 0; }

public slots:
    void process();
    void quitHandler();
    void cyclicTimerTick();

signals:
    void quit();
    void finished();

private:
    struct Slot
    {
        SlotRecord record;
        // Taken by a caller that is arming the slot; no one else takes it
        // meanwhile.
        bool reserved = false;
        // Which job the slot holds; changes with every arming and with a
        // stop during one.
        quint64 generation = 0;
        QThread* taskThread = nullptr;
    };
    // A slot taken by a caller for a job it is about to arm.
    struct Reservation
    {
        uint slot;
        quint64 generation;
    };
    // A job taken out of service whose passes may still have to end.
    struct StoppedJob
    {
        uint slot;
        quint64 generation;
        QThread* taskThread;
    };
    // An arming of the running time to try again.
    struct RunningTimeArming
    {
        Qiv3Enum::DisplayMode mode;
        bool checkSame;
    };
    struct JobTiming
    {
        qint64 startTicks;
        qint64 phaseTicks;
        uint intervalMs;
        uint mode;
        qint64 windowTicks;
    };

    static quint32 slotBit(uint slot) { return 1u << (31 - slot); }

    boost::optional<Reservation> reserveSlotLocked(const JobTiming& timing);
    void armSlot(const Reservation& reservation, const std::function<void(uint)>& callback);
    bool activateSlot(const Reservation& reservation);
    boost::optional<uint> allocate(const JobTiming& timing, const std::function<void(uint)>& callback);
    boost::optional<StoppedJob> takeEntryLocked(int index);
    void disarmSlot(const StoppedJob& job);
    bool isEntryOnPhaseLocked(int index, qint64 phaseTicks) const;
    void setRunningTimeRetry(const boost::optional<RunningTimeArming>& arming);
    void retryRunningTime();

    void handleCyclicEvents();
    void serviceSlotLocked(uint slot, qint64 now);
    void startTasks();
    // False when a task did not end in time and still runs.
    bool stopTasks();

    const TickSource m_tickSource;
    std::array<CyclicSlot, SlotCount> m_slots;
    std::array<CyclicTask*, SlotCount> m_tasks{};
    BizHW::Timer10ms* m_timer10ms = nullptr;

    // Guards the slot records, the masks and the entries.
    mutable QMutex m_mutex;
    std::array<Slot, SlotCount> m_slotRecords;
    quint32 m_allocationMask = 0;
    quint64 m_lastGeneration = 0;
    std::array<boost::optional<uint>, EntryCount> m_cyclicEventIds;
    // The arming of the running time the next tick tries again; guarded by
    // m_mutex.
    boost::optional<RunningTimeArming> m_runningTimeRetry;
    // Set once the scheduler stops: nothing is allocated or serviced
    // afterwards.
    std::atomic<bool> m_quitting{false};
    // Only touched in the scheduler's thread.
    bool m_quitHandled = false;
};

} // namespace Kx::Qiv3::UI
