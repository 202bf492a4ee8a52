#pragma once

#include "core/sjenum.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class ShowJumpingThread;

// The program object of show jumping races. So far it holds its worker, the
// settings the running-time display depends on and the running-time refresh.
class PrgShowJumping : public QObject
{
    Q_OBJECT

public:
    // Runs above this one are the second phase (or the second set of runs).
    static constexpr uint LastPhase1Run = 99;

    explicit PrgShowJumping(QObject* parent = nullptr);
    ~PrgShowJumping() override;

    ShowJumpingThread* showJumpingThread() const { return m_showJumpingThread.get(); }
    void setShowJumpingThread(std::unique_ptr<ShowJumpingThread> worker);

    SJEnum::ConcourseType concourseType() const { return m_concourseType.load(std::memory_order_relaxed); }
    void setConcourseType(SJEnum::ConcourseType type) { m_concourseType.store(type, std::memory_order_relaxed); }

    // Countdown lengths in whole seconds before phase 1 (runs up to 99) and
    // before phase 2 (runs above 99).
    uint startTime() const { return m_startTime.load(std::memory_order_relaxed); }
    void setStartTime(uint seconds) { m_startTime.store(seconds, std::memory_order_relaxed); }
    uint startTime2() const { return m_startTime2.load(std::memory_order_relaxed); }
    void setStartTime2(uint seconds) { m_startTime2.store(seconds, std::memory_order_relaxed); }
    // The countdown length of the phase a run belongs to.
    uint startTimeOfRun(uint run) const;

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeShowJumping(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<ShowJumpingThread> m_showJumpingThread;
    std::atomic<SJEnum::ConcourseType> m_concourseType{SJEnum::ONE_PHASE};
    std::atomic<uint> m_startTime{0};
    std::atomic<uint> m_startTime2{0};
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI
