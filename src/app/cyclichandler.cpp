#include "app/cyclichandler.h"

#include "app/application.h"
#include "app/timer10ms.h"
#include "core/datetime.h"
#include "core/utils.h"
#include "core/workerthread.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

namespace Kx::Qiv3::UI {

namespace {

// Allocation searches the mask from this bit upwards: slot 31 - bit.
constexpr int FirstSlotBit = 16;
// Mode 1 keeps off slots 15 and 14.
constexpr int FirstSlotBitMode1 = 18;
constexpr int LastSlotBit = 31;

bool isEntryIndex(int index)
{
    return index >= 0 && index < CyclicHandler::EntryCount;
}

} // namespace

CyclicHandler::CyclicHandler(QObject* parent, TickSource tickSource) : QObject(parent), m_tickSource(tickSource)
{
    // Queued: the scheduler stops its tasks in its own thread.
    connect(this, &CyclicHandler::quit, this, &CyclicHandler::quitHandler, Qt::QueuedConnection);
}

// A scheduler deleted without having served quit() still owns running task
// threads, which must not outlive the slots they use.
CyclicHandler::~CyclicHandler()
{
    stopTasks();
}

void CyclicHandler::process()
{
    m_timer10ms = new BizHW::Timer10ms(this);
    startTasks();
    if (m_tickSource == TickSource::Timer10ms) {
        connect(m_timer10ms, &BizHW::Timer10ms::timeout, this, &CyclicHandler::cyclicTimerTick, Qt::DirectConnection);
        m_timer10ms->start();
    }
}

void CyclicHandler::startTasks()
{
    for (uint s = 0; s < SlotCount; ++s) {
        auto* thread = new QThread();
        thread->setObjectName(QStringLiteral("CyclicTask %1").arg(s));
        auto* task = new CyclicTask(s, &m_slots[s]);
        wireWorkerThread(task, thread);
        {
            QMutexLocker lock(&m_mutex);
            m_slotRecords[s].taskThread = thread;
        }
        m_tasks[s] = task;
        thread->start(QThread::HighPriority);
    }
}

// The scheduler lock is not held while the tasks end: a pass that is inside
// allocCyclicEvent or stopCyclicEvent at this moment needs it to finish.
bool CyclicHandler::stopTasks()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quitting.store(true);
    }
    for (CyclicTask* task : m_tasks) {
        if (task)
            emit task->quit();
    }
    for (CyclicTask*& task : m_tasks) {
        if (task)
            Utils::stopThread(&task, false, boost::none);
    }
    bool allEnded = true;
    {
        QMutexLocker lock(&m_mutex);
        for (uint s = 0; s < SlotCount; ++s) {
            if (!m_tasks[s])
                m_slotRecords[s].taskThread = nullptr;
            else
                allEnded = false;
        }
    }
    if (m_timer10ms)
        m_timer10ms->stop();
    return allEnded;
}

// The stopper repeats quit() while it waits, and the task stops serve this
// thread's events, so a repeated request arrives while the first is still
// being served: only the first acts. While a task is left running its slot
// must stay, so the thread does not end and the stopper leaves the scheduler
// to it.
void CyclicHandler::quitHandler()
{
    if (m_quitHandled)
        return;
    m_quitHandled = true;
    if (stopTasks())
        emit finished();
}

boost::optional<uint> CyclicHandler::allocCyclicEvent(qint64 startTicks, qint64 phaseTicks, uint intervalMs,
                                                      uint mode, const std::function<void(uint)>& callback,
                                                      qint64 windowTicks)
{
    return allocate({startTicks, phaseTicks, intervalMs, mode, windowTicks}, callback);
}

boost::optional<uint> CyclicHandler::allocate(const JobTiming& timing, const std::function<void(uint)>& callback)
{
    if (m_quitting.load() || timing.intervalMs == 0)
        return boost::none;
    boost::optional<Reservation> reservation;
    {
        QMutexLocker lock(&m_mutex);
        if (m_quitting.load())
            return boost::none;
        reservation = reserveSlotLocked(timing);
    }
    if (!reservation)
        return boost::none;
    armSlot(*reservation, callback);
    if (!activateSlot(*reservation))
        return boost::none;
    return reservation->slot;
}

boost::optional<uint> CyclicHandler::replaceCyclicEvent(int index, bool keepSamePhase, qint64 startTicks,
                                                        qint64 phaseTicks, uint intervalMs, uint mode,
                                                        const std::function<void(uint)>& callback, qint64 windowTicks)
{
    if (!isEntryIndex(index))
        return boost::none;
    boost::optional<StoppedJob> stopped;
    boost::optional<Reservation> reservation;
    {
        QMutexLocker lock(&m_mutex);
        if (keepSamePhase && isEntryOnPhaseLocked(index, phaseTicks))
            return m_cyclicEventIds[size_t(index)];
        stopped = takeEntryLocked(index);
        if (!m_quitting.load() && intervalMs != 0)
            reservation = reserveSlotLocked({startTicks, phaseTicks, intervalMs, mode, windowTicks});
        if (reservation)
            m_cyclicEventIds[size_t(index)] = reservation->slot;
    }
    if (stopped)
        disarmSlot(*stopped);
    if (!reservation)
        return boost::none;
    armSlot(*reservation, callback);
    // A caller that replaced the entry meanwhile has cancelled this job.
    if (!activateSlot(*reservation))
        return boost::none;
    return reservation->slot;
}

// The caller's own slot is skipped when the caller is a pass: its callback
// cannot be replaced while it runs.
boost::optional<CyclicHandler::Reservation> CyclicHandler::reserveSlotLocked(const JobTiming& timing)
{
    QThread* const caller = QThread::currentThread();
    const int firstBit = timing.mode == 1 ? FirstSlotBitMode1 : FirstSlotBit;
    for (int bit = firstBit; bit <= LastSlotBit; ++bit) {
        const uint s = uint(LastSlotBit - bit);
        Slot& slot = m_slotRecords[s];
        if ((m_allocationMask & slotBit(s)) != 0 || slot.reserved || slot.taskThread == caller)
            continue;
        slot.reserved = true;
        slot.generation = ++m_lastGeneration;
        SlotRecord& record = slot.record;
        record.startTicks = timing.startTicks;
        record.phaseTicks = timing.phaseTicks;
        record.intervalMs = timing.intervalMs;
        // 64-bit, so that no interval wraps to a zero period.
        record.intervalTicks = qint64(timing.intervalMs) * TicksPerMs;
        record.windowTicks = timing.windowTicks;
        record.nextWakeTicks = 0;
        record.state = WaitingForStart;
        return Reservation{s, slot.generation};
    }
    return boost::none;
}

// Taking the run lock waits for a pass of the slot's previous job, so the
// callback is never replaced while it runs.
void CyclicHandler::armSlot(const Reservation& reservation, const std::function<void(uint)>& callback)
{
    CyclicSlot& slot = m_slots[reservation.slot];
    QMutexLocker lock(&slot.runLock);
    slot.callback = callback;
    slot.armedGeneration = reservation.generation;
}

bool CyclicHandler::activateSlot(const Reservation& reservation)
{
    QMutexLocker lock(&m_mutex);
    Slot& slot = m_slotRecords[reservation.slot];
    slot.reserved = false;
    if (slot.generation != reservation.generation || m_quitting.load())
        return false;
    m_allocationMask |= slotBit(reservation.slot);
    return true;
}

void CyclicHandler::stopCyclicEvent(int index)
{
    boost::optional<StoppedJob> job;
    {
        QMutexLocker lock(&m_mutex);
        job = takeEntryLocked(index);
    }
    if (job)
        disarmSlot(*job);
}

boost::optional<CyclicHandler::StoppedJob> CyclicHandler::takeEntryLocked(int index)
{
    if (!isEntryIndex(index) || !m_cyclicEventIds[size_t(index)])
        return boost::none;
    const uint s = *m_cyclicEventIds[size_t(index)];
    m_cyclicEventIds[size_t(index)].reset();
    if (s >= SlotCount)
        return boost::none;
    Slot& slot = m_slotRecords[s];
    const bool allocated = (m_allocationMask & slotBit(s)) != 0;
    if (!allocated && !slot.reserved)
        return boost::none;
    const StoppedJob job{s, slot.generation, slot.taskThread};
    m_allocationMask &= ~slotBit(s);
    // A job still being armed is cancelled: its caller sees the new
    // generation and does not start it.
    if (slot.reserved)
        slot.generation = ++m_lastGeneration;
    return job;
}

// The tick no longer wakes the slot; taking the run lock waits for the pass
// that may be running, and disarming makes a wake-up the task has not yet
// taken do nothing.
void CyclicHandler::disarmSlot(const StoppedJob& job)
{
    CyclicSlot& slot = m_slots[job.slot];
    if (job.taskThread && QThread::currentThread() == job.taskThread) {
        // A callback stopping its own job: this thread is that pass and holds
        // the run lock already.
        if (slot.armedGeneration == job.generation)
            slot.armedGeneration = 0;
        return;
    }
    QMutexLocker lock(&slot.runLock);
    if (slot.armedGeneration == job.generation)
        slot.armedGeneration = 0;
}

bool CyclicHandler::isEntryOnPhaseLocked(int index, qint64 phaseTicks) const
{
    const boost::optional<uint>& entry = m_cyclicEventIds[size_t(index)];
    if (!entry || *entry >= SlotCount)
        return false;
    const Slot& slot = m_slotRecords[*entry];
    const bool inService = (m_allocationMask & slotBit(*entry)) != 0 || slot.reserved;
    return inService && slot.record.phaseTicks == phaseTicks;
}

void CyclicHandler::stopAllCyclicEvents()
{
    for (int index = 0; index < EntryCount; ++index)
        stopCyclicEvent(index);
}

void CyclicHandler::stopRunningTime()
{
    setRunningTimeRetry(boost::none);
    stopCyclicEvent(RunningTimeEntry);
}

void CyclicHandler::setRunningTimeRetry(const boost::optional<RunningTimeArming>& arming)
{
    QMutexLocker lock(&m_mutex);
    m_runningTimeRetry = arming;
}

// Outside the scheduler's mutex: the arming takes it, and may wait for a
// pass of the running time's job.
void CyclicHandler::retryRunningTime()
{
    boost::optional<RunningTimeArming> arming;
    {
        QMutexLocker lock(&m_mutex);
        arming = std::exchange(m_runningTimeRetry, boost::none);
    }
    if (arming && !m_quitting.load())
        enableRunningTimeCyclicEvent(arming->mode, arming->checkSame);
}

boost::optional<uint> CyclicHandler::cyclicEventId(int index) const
{
    if (!isEntryIndex(index))
        return boost::none;
    QMutexLocker lock(&m_mutex);
    return m_cyclicEventIds[size_t(index)];
}

void CyclicHandler::setCyclicEventId(int index, const boost::optional<uint>& slot)
{
    if (!isEntryIndex(index))
        return;
    QMutexLocker lock(&m_mutex);
    m_cyclicEventIds[size_t(index)] = slot;
}

quint32 CyclicHandler::allocationMask() const
{
    QMutexLocker lock(&m_mutex);
    return m_allocationMask;
}

CyclicHandler::SlotRecord CyclicHandler::slotRecord(uint slot) const
{
    if (slot >= SlotCount)
        return SlotRecord();
    QMutexLocker lock(&m_mutex);
    return m_slotRecords[slot].record;
}

void CyclicHandler::cyclicTimerTick()
{
    handleCyclicEvents();
}

void CyclicHandler::handleCyclicEvents()
{
    if (!applicationInstance || m_quitting.load())
        return;
    Application* application = nullptr;
    bool timer0Served = false;
    {
        QMutexLocker lock(&m_mutex);
        application = applicationInstance.data();
        if (!application || m_quitting.load())
            return;
        if (m_allocationMask != 0) {
            qint64 now = 0;
            DateTime::getCurrentTicks(now);
            quint32 pendingMask = m_allocationMask;
            while (pendingMask != 0) {
                const int bit = LastSlotBit - qCountLeadingZeroBits(pendingMask);
                pendingMask &= ~(1u << bit);
                serviceSlotLocked(uint(LastSlotBit - bit), now);
            }
        }
        timer0Served = application->softwareTimers().countDown();
    }
    application->softwareTimers().refreshBoardAfterCountDown(timer0Served);
    retryRunningTime();
}

void CyclicHandler::serviceSlotLocked(uint s, qint64 now)
{
    Slot& slot = m_slotRecords[s];
    SlotRecord& record = slot.record;
    switch (record.state) {
    case WaitingForStart:
        if (now - record.startTicks >= 0)
            record.state = WaitingForWindow;
        break;
    case WaitingForWindow: {
        // Grid points before the origin do not count: a job never begins
        // before its origin.
        const qint64 sinceOrigin = now - record.phaseTicks;
        if (sinceOrigin >= 0 && sinceOrigin % record.intervalTicks < record.windowTicks) {
            record.state = Running;
            record.nextWakeTicks = now + TicksPerMs;
        }
        break;
    }
    case Running:
        // A pass is never due more than one interval ahead unless the wall
        // clock was set back; the job then stays on its grid from the new
        // time instead of pausing for as long as the clock went back.
        if (record.nextWakeTicks - now > record.intervalTicks)
            record.nextWakeTicks -= (record.nextWakeTicks - now - 1) / record.intervalTicks * record.intervalTicks;
        if (now - record.nextWakeTicks >= 0) {
            record.nextWakeTicks += qint64(record.intervalMs) * TicksPerMs;
            ++record.wakeCount;
            CyclicTask::wake(m_slots[s], slot.generation);
        }
        break;
    default:
        break;
    }
}

} // namespace Kx::Qiv3::UI
