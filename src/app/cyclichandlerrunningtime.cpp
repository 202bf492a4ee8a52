#include "app/cyclichandler.h"

#include "app/application.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/timingconstants.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

#include <algorithm>
#include <exception>

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using EventPtr = Entities::EntityPtr<Event>;

using EventFlags::ANN_FLAG;
using EventFlags::AUX_BIT_FLAG;
using EventFlags::NA_FLAG;
using EventFlags::SQ_FLAG;

// The refresh passes fall in the middle of the tenths of the time shown.
constexpr qint64 HalfTenthTicks = TicksPerTenth / 2;
constexpr uint RefreshIntervalMs = 100;
constexpr qint64 RefreshWindowTicks = RefreshIntervalMs * TicksPerMillisecond;

// What the open program offers for the running time: nothing yet (its worker
// does not exist, so the next program is asked), nothing to show, nothing
// known at the moment (its worker holds what tells it), or the reference
// time with the program's refresh routine.
struct RunningTimeSource
{
    enum Outcome { NotReady, NoStart, Busy, Found };

    Outcome outcome = NotReady;
    qint64 reference = 0;
    std::function<void(uint)> refresh;
};

RunningTimeSource notReady()
{
    return {};
}

RunningTimeSource noStart()
{
    return {RunningTimeSource::NoStart, 0, {}};
}

// A start without a time stamp is no start.
RunningTimeSource fromStartTicks(const boost::optional<qint64>& ticks, std::function<void(uint)> refresh,
                                 qint64 offset = 0)
{
    if (!ticks)
        return noStart();
    return {RunningTimeSource::Found, *ticks + offset, std::move(refresh)};
}

RunningTimeSource fromStart(const EventPtr& start, std::function<void(uint)> refresh, qint64 offset = 0)
{
    return fromStartTicks(start ? start->Ticks() : boost::none, std::move(refresh), offset);
}

// The latest auxiliary impulse of the start's bib and run that ended a
// countdown: not annulled, not arrived or disqualified.
EventPtr findCountdownEnd(const RunningRace& race, const Event& start)
{
    const EventsListModelEx* events = race.eventsModel();
    if (!events)
        return {};
    EventFilter filter;
    events->clearFilter(filter, true);
    filter.bibNumber = uint(start.BibNumber());
    filter.run = uint(start.Run());
    filter.logicalChannel = Qiv3Enum::QAUX;
    filter.andMask = AUX_BIT_FLAG;
    filter.nandMask = ANN_FLAG | NA_FLAG | SQ_FLAG;
    const EventPtr found = events->find(filter, false);
    return found && found->Ticks() ? found : EventPtr();
}

// A start taken from the end of a countdown (auxiliary flag) lies the
// countdown length after the moment the display counts from.
RunningTimeSource fromShowJumping(const RunningRace& race)
{
    PrgShowJumping* program = programOf<PrgShowJumping>(race);
    const ShowJumpingThread* worker = program ? program->showJumpingThread() : nullptr;
    if (!worker)
        return notReady();
    const EventPtr start = worker->startEventOfRun(race.currentRun());
    RunningTimeSource source =
        fromStart(start, [program](uint slot) { program->showRunningTimeShowJumping(slot); });
    if (source.outcome != RunningTimeSource::Found)
        return source;
    const bool afterCountdown = (start->Flag() & AUX_BIT_FLAG) != 0;
    if (afterCountdown)
        source.reference -= qint64(program->startTimeOfRun(uint(start->Run()))) * TicksPerSecond;
    if (worker->countdownTicks() != 0) {
        if (const EventPtr countdownEnd = findCountdownEnd(race, *start)) {
            const qint64 endTicks = *countdownEnd->Ticks();
            source.reference = afterCountdown ? endTicks : std::max(*start->Ticks(), endTicks);
        }
    }
    return source;
}

RunningTimeSource fromSimpleStopwatch(const RunningRace& race)
{
    PrgSimpleStopwatch* program = programOf<PrgSimpleStopwatch>(race);
    const SimpleStopwatchThread* worker = program ? program->simpleStopwatchThread() : nullptr;
    if (!worker)
        return notReady();
    std::function<void(uint)> refresh;
    if (program->configuration() == SSEnum::COUNTDOWN)
        refresh = [program](uint slot) { program->countdownRunningTimeCallback(slot); };
    else
        refresh = [program](uint slot) { program->stopwatchRunningTimeCallback(slot); };
    // The start and the pause as one copy: a resume changes them together.
    const boost::optional<StopwatchRules::WorkerClock> clock = program->workerClock();
    if (!clock)
        return notReady();
    return fromStart(clock->startEvent, std::move(refresh), clock->pauseTicks + program->baseTime());
}

RunningTimeSource fromSingleStart(const RunningRace& race)
{
    PrgSingleStart* program = programOf<PrgSingleStart>(race);
    const StopThread* worker = program ? program->stopThread() : nullptr;
    if (!worker)
        return notReady();
    return fromStart(worker->startEvent(), [program](uint slot) { program->showRunningTime(slot); });
}

RunningTimeSource fromSwimming(const RunningRace& race)
{
    PrgSwimming* program = programOf<PrgSwimming>(race);
    const SwimmingThread* worker = program ? program->swimmingThread() : nullptr;
    if (!worker)
        return notReady();
    return fromStart(worker->referenceStart(), [program](uint slot) { program->showRunningTimeSwimming(slot); });
}

RunningTimeSource fromParallelSlalom(const RunningRace& race)
{
    PrgParallelSlalom* program = programOf<PrgParallelSlalom>(race);
    if (!program || !program->parallelSlalomThread())
        return notReady();
    return fromStart(program->getFirstStartEvent(), [program](uint slot) { program->showRunningTime(slot); });
}

RunningTimeSource fromDualTimer(const RunningRace& race)
{
    PrgDualTimer* program = programOf<PrgDualTimer>(race);
    if (!program || !program->dualTimerThread())
        return notReady();
    return fromStart(program->getFirstStartEvent(),
                     [program](uint slot) { program->showRunningTimeDualTimer(slot); });
}

// The lowest row whose athlete is on course. The rows are read with the
// worker's display mutex held and only when the row mutex is free at once;
// the copy holds plain values only.
RunningTimeSource fromTrainingRows(const PrgTraining& program, std::function<void(uint)> refresh)
{
    QVector<DisplayRowTimes> rows;
    switch (program.rowsForDisplay(rows)) {
    case PrgTraining::RowsRead::NoWorker:
        return notReady();
    case PrgTraining::RowsRead::Busy:
        return {RunningTimeSource::Busy, 0, {}};
    case PrgTraining::RowsRead::Read:
        break;
    }
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (row->isOnCourse())
            return fromStartTicks(row->startTicks, std::move(refresh));
    }
    return noStart();
}

RunningTimeSource fromTrainingLight(const RunningRace& race)
{
    PrgTrainingLight* program = programOf<PrgTrainingLight>(race);
    if (!program)
        return notReady();
    return fromTrainingRows(*program, [program](uint slot) { program->showRunningTimeTrainingLight(slot); });
}

RunningTimeSource fromVintageCarsTraining(const RunningRace& race)
{
    PrgVintageCarsTraining* program = programOf<PrgVintageCarsTraining>(race);
    if (!program)
        return notReady();
    return fromTrainingRows(*program,
                            [program](uint slot) { program->showRunningTimeVintageCarsTraining(slot); });
}

// The first program whose worker exists decides. PC online shows no running
// time.
RunningTimeSource findRunningTimeSource(const RunningRace& race)
{
    using Probe = RunningTimeSource (*)(const RunningRace&);
    static constexpr Probe probes[] = {fromShowJumping,    fromSimpleStopwatch, fromSingleStart,
                                       fromSwimming,       fromParallelSlalom,  fromDualTimer,
                                       fromTrainingLight,  fromVintageCarsTraining};
    for (Probe probe : probes) {
        RunningTimeSource source = probe(race);
        if (source.outcome != RunningTimeSource::NotReady)
            return source;
    }
    return noStart();
}

// To show the total over the runs, the display counts on from the earlier
// runs' total (single start) or from the first track's base time (dual-lane
// programs).
void moveToTotal(const RunningRace& race, qint64& reference)
{
    if (const PrgSingleStart* program = programOf<PrgSingleStart>(race); program && program->stopThread()) {
        if (const boost::optional<qint64> total = program->stopThread()->startBaseTime())
            reference -= *total;
        return;
    }
    // A dual-lane program without a worker has no start, and so no first
    // track.
    const PrgBaseDual* dual = programOf<PrgBaseDual>(race);
    if (!dual)
        return;
    switch (dual->getFirstTrack()) {
    case Qiv3Enum::QPISTA_R:
        reference -= dual->getDisplayBaseTime1();
        break;
    case Qiv3Enum::QPISTA_B:
        reference -= dual->getDisplayBaseTime2();
        break;
    default:
        break;
    }
}

// Two phases scored as one: the second phase counts on from the first.
bool moveToSecondPhase(const RunningRace& race, qint64& reference)
{
    const PrgShowJumping* program = programOf<PrgShowJumping>(race);
    const ShowJumpingThread* worker = program ? program->showJumpingThread() : nullptr;
    if (!worker || race.currentRun() == 0 || program->concourseType() != SJEnum::TWO_PHASES_CONS)
        return false;
    const boost::optional<qint64> phaseTime = worker->phaseTime();
    if (!phaseTime)
        return false;
    reference -= *phaseTime;
    return true;
}

bool showsRunningTime(Qiv3Enum::DisplayMode mode)
{
    switch (mode) {
    case Qiv3Enum::SHOW_MANCHE:
    case Qiv3Enum::SHOW_LAP:
    case Qiv3Enum::SHOW_COUNTDOWN:
    case Qiv3Enum::SHOW_GROUP:
    case Qiv3Enum::SHOW_FORERUNNER:
        return true;
    default:
        return false;
    }
}

// Corrects the reference for the display mode; false when the mode shows no
// running time, so that whatever runs keeps running.
bool correctForDisplayMode(const RunningRace& race, Qiv3Enum::DisplayMode mode, qint64& reference)
{
    if (mode == Qiv3Enum::SHOW_TOTAL) {
        moveToTotal(race, reference);
        return true;
    }
    return moveToSecondPhase(race, reference) || showsRunningTime(mode);
}

} // namespace

void CyclicHandler::enableRunningTimeCyclicEvent(Qiv3Enum::DisplayMode mode, bool checkSame)
{
    try {
        // Held to the end: a race closing meanwhile keeps its program
        // objects until the turn let them go.
        const OpenRaceTurn turn;
        const QSharedPointer<RunningRace>& race = turn.race();
        if (!race)
            return;
        const RunningTimeSource source = findRunningTimeSource(*race);
        // An arming is made once per start: one that finds the worker busy
        // is tried again on the next tick rather than lost.
        setRunningTimeRetry(source.outcome == RunningTimeSource::Busy
                                ? boost::make_optional(RunningTimeArming{mode, checkSame})
                                : boost::none);
        if (source.outcome != RunningTimeSource::Found)
            return;
        qint64 reference = source.reference + HalfTenthTicks;
        if (!correctForDisplayMode(*race, mode, reference))
            return;
        // One step, so that two workers arming the refresh at once leave one
        // job in entry 0 and none unrecorded.
        replaceCyclicEvent(RunningTimeEntry, checkSame, 0, reference, RefreshIntervalMs, 0, source.refresh,
                           RefreshWindowTicks);
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::CyclicHandler::enableRunningTimeCyclicEvent",
                                           __FILE__, __LINE__);
    }
}

} // namespace Kx::Qiv3::UI
