#pragma once

#include "core/entities/entityptr.h"
#include "events/showjumpingrounds.h"

#include <QMutex>
#include <QObject>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

// The worker of the show jumping program. So far it keeps the state of the
// trial on course that the running-time display reads from another thread:
// the start events of the two phases, the countdown and the first phase's
// time.
class ShowJumpingThread : public QObject
{
    Q_OBJECT

public:
    explicit ShowJumpingThread(QObject* parent = nullptr);

    // The start of phase 1 (runs up to 99) and of phase 2 (runs above 99).
    Entities::EntityPtr<Entities::Event> startEvent() const;
    void setStartEvent(const Entities::EntityPtr<Entities::Event>& event);
    Entities::EntityPtr<Entities::Event> phase2StartEvent() const;
    void setPhase2StartEvent(const Entities::EntityPtr<Entities::Event>& event);
    // The start event of the phase a run belongs to.
    Entities::EntityPtr<Entities::Event> startEventOfRun(uint run) const;

    // The countdown before the start, in ticks; 0 while none is set.
    qint64 countdownTicks() const { return m_countdownTicks.load(std::memory_order_relaxed); }
    void setCountdownTicks(qint64 ticks) { m_countdownTicks.store(ticks, std::memory_order_relaxed); }

    // The state of the round (10, 11 and 12 follow a stop).
    int state() const { return m_state.load(std::memory_order_relaxed); }
    void setState(int state) { m_state.store(state, std::memory_order_relaxed); }

    // The bib on course; none between rounds.
    boost::optional<uint> currentBibNumber() const;
    void setCurrentBibNumber(const boost::optional<uint>& bibNumber);

    // The time of the first phase, once it has one.
    boost::optional<qint64> phaseTime() const;
    void setPhaseTime(const boost::optional<qint64>& ticks);

    // What the running-time display and the boards read of the round on
    // course, as the worker last published it.
    using TimingDisplay = ShowJumpingRounds::TimingDisplay;
    TimingDisplay timingDisplay() const;
    void setTimingDisplay(const TimingDisplay& display);
    // The time elapsed on course in the run (from the start of its phase;
    // the displayed time without one) into time; answers the faults so far.
    double elapsedTime(uint run, qint64& time) const;
    // The penalty of the run's events: phase 1, with phase 2 added when
    // asked.
    double runPenalty(bool withPhase2) const;

private:
    std::atomic<int> m_state{0};
    mutable QRecursiveMutex m_eventsMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    Entities::EntityPtr<Entities::Event> m_phase2StartEvent;
    boost::optional<qint64> m_phaseTime;
    boost::optional<uint> m_currentBibNumber;
    std::atomic<qint64> m_countdownTicks{0};
    TimingDisplay m_timingDisplay;
};

} // namespace Kx::Qiv3::UI
