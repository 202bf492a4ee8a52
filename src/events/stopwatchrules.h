#pragma once

#include "core/entities/entityptr.h"
#include "core/ssenum.h"

#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The settings of the simple stopwatch that the events model and the
// rankings follow, and its worker's clock that the boards read. The
// stopwatch program implements them; the race reaches them through
// TimingProgram::stopwatchRules(). The settings are atomic reads.
class StopwatchRules
{
public:
    virtual ~StopwatchRules() = default;

    virtual SSEnum::Configuration configuration() const = 0;
    // The time the stopwatch counts from (ticks); a countdown's is negative.
    virtual qlonglong baseTime() const = 0;
    // Whether a start prints its time of day.
    virtual bool isPrintStartTime() const = 0;
    // Whether the stopwatch keeps athletes' bibs (in the second aux value).
    virtual bool isHandleBibNumber() const = 0;

    // The stopwatch's worker as the boards read it, taken at one moment: the
    // start it counts from, the last event it took, the ticks spent paused,
    // the countdown value and the time it shows now (ticks).
    struct WorkerClock
    {
        Entities::EntityPtr<Entities::Event> startEvent;
        Entities::EntityPtr<Entities::Event> lastAcquiredEvent;
        qint64 pauseTicks = 0;
        qint64 timeOffset = 0;
        qint64 currentTime = 0;
    };
    // None while there is no worker. Never for the worker's own thread: the
    // worker is reached through its program's slot, whose lock the worker
    // never takes.
    virtual boost::optional<WorkerClock> workerClock() const = 0;

    // The athlete the stopwatch's worker times, as the boards rebuild him:
    // his bib (in the race's current run), the worker's state
    // (SSEnum::Status) and the last event it took for him (null: none).
    struct CurrentAthlete
    {
        uint bibNumber = 0;
        int status = 0;
        Entities::EntityPtr<Entities::Event> lastEvent;
    };
    // None while there is no worker.
    virtual boost::optional<CurrentAthlete> currentAthlete() const = 0;
};

} // namespace Kx::Qiv3::UI
