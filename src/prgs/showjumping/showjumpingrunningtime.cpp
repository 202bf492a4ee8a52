// The running display of show jumping, run by the scheduler every 100 ms on
// its task's thread: the countdown and the running time with their tones,
// the maximum-time and time-limit flags and texts, the automatic start when
// the countdown runs out and the automatic stop at the time limit (both put
// into the raw-event buffers, where the worker takes them like impulses),
// and the blinking hold of an intermediate time.
#include "prgs/showjumping/prgshowjumping.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/mailboxcommand.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventkeys.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QUuid>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

constexpr uint WarningHz = 3686;
constexpr uint WarningMs = 300;
constexpr uint LimitHz = 2800;
constexpr uint CountdownEndMs = 300;
constexpr uint LimitMs = 1000;
// The warning tones sound 5, 4, 3, 2 and 1 s before a limit.
bool isWarningTenth(qint64 tenthsBefore)
{
    return tenthsBefore > 0 && tenthsBefore <= 50 && tenthsBefore % 10 == 0;
}

// The count of a software timer that is not stopped, a timer run out to 0
// stopped in the same step; none without the scheduler.
boost::optional<int> takeTimerCount(int index)
{
    const auto hooks = programWorkerHooks();
    return hooks && hooks->takeSoftwareTimerCount ? hooks->takeSoftwareTimerCount(index) : boost::none;
}

void sound(uint frequencyHz, uint durationMs)
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->sound)
        hooks->sound(frequencyHz, durationMs);
}

void stopDisplay(RunningRace& open)
{
    open.setRunningTimeFlag(false);
    open.setRaceBoardFlag(false);
}

EventPtr automaticEvent(uint physicalChannel, uint logicalChannel)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setPhysicalChannel(physicalChannel);
    event->setLogicalChannel(logicalChannel);
    return event;
}

} // namespace

struct PrgShowJumping::RunningPass
{
    // The pass ended early: its timer step is skipped.
    bool ended = false;
    // The key of the start event whose limit bits change, and the bits.
    QVariant flaggedId;
    qint64 setBits = 0;
    qint64 clearBits = 0;
    // The automatic event and its buffer; none when nothing goes.
    EventPtr automatic;
    int buffer = -1;
    QString printed;
};

void PrgShowJumping::showRunningTimeShowJumping(uint /*slot*/)
{
    RunningRace* open = race();
    if (open && open->runningTimeFlag()) {
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        RunningPass pass;
        try {
            // The worker is held so that its stop cannot delete it under the
            // pass; the race file is written once it is released.
            withWorkerToChange<ShowJumpingThread>([this, open, now, &pass](ShowJumpingThread* worker) {
                if (!worker) {
                    pass.ended = true;
                    return 0;
                }
                refreshRunningTime(*worker, *open, now, pass);
                return 0;
            });
        } catch (const std::exception& exception) {
            // What the pass decided before the failure still goes (the limit
            // flags); the automatic event it was building does not.
            KX_LOG_EXCEPTION(exception);
            pass.ended = true;
        }
        try {
            finishRunningPass(*open, pass);
        } catch (const std::exception& exception) {
            KX_LOG_EXCEPTION(exception);
            return;
        }
        if (pass.ended)
            return;
    }
    // The penalty shown on the boards ran out: the timer is stopped.
    takeTimerCount(ShowJumpingThread::PenaltyBoardTimer);
}

void PrgShowJumping::refreshRunningTime(ShowJumpingThread& worker, RunningRace& open, qint64 now, RunningPass& pass)
{
    QMutexLocker lock(&worker.eventsMutex());
    switch (worker.status()) {
    case SJEnum::IDLE_COUNTDOWN:
    case SJEnum::COUNTDOWN:
    case SJEnum::COUNTDOWN_2:
        refreshCountdown(worker, open, now, pass);
        break;
    case SJEnum::IDLE_RUN:
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_1:
    case SJEnum::HORSE_RUNNING_2:
        refreshRunning(worker, open, now, pass);
        break;
    default:
        break;
    }
}

void PrgShowJumping::refreshCountdown(ShowJumpingThread& worker, RunningRace& open, qint64 now, RunningPass& pass)
{
    const SJEnum::Status status = worker.status();
    const EventPtr start = worker.getCurrentStartEvent();
    qint64 ticks = now;
    qint64 tenths = 0;
    const double penalty = worker.calcCurrentResult(ticks, false, &tenths);
    worker.setCurrentPenalty(penalty);
    if (ticks > 0 && start && start->hasFlag(OWNER_FLAG) && status != SJEnum::IDLE_COUNTDOWN
        && isTakeDelayAfterCountdown()) {
        stopDisplay(open);
        makeAutomaticStart(worker, pass);
        pass.printed = tr("END COUNTDOWN!") + QStringLiteral("\r\n");
        pass.ended = true;
        return;
    }
    worker.publishTime(ticks, uint(P::TIME_PRECISION_DEC));
    if (status == SJEnum::COUNTDOWN_2)
        worker.showLimits(penalty);
    else if (status == SJEnum::COUNTDOWN)
        worker.publishPenalty(penalty);
    if (!isClockAdvise())
        return;
    if (isWarningTenth(-tenths))
        sound(WarningHz, WarningMs);
    else if (tenths == 0)
        sound(LimitHz, CountdownEndMs);
}

// The start at the countdown's end: the instant the countdown was set to
// end, shifted by the time it stood still.
void PrgShowJumping::makeAutomaticStart(ShowJumpingThread& worker, RunningPass& pass) const
{
    const qint64 pauseTotal = worker.trialState().pauseTotal;
    const EventPtr phase2Start = worker.phase2StartEvent();
    EventPtr event = automaticEvent(uint(AutomaticStartChannel), P::QSTART);
    if (!phase2Start) {
        event->setTicks(worker.startEvent()->Ticks().value() + pauseTotal);
        pass.automatic = event;
        pass.buffer = START_EVENTS_BUFFER;
        return;
    }
    event->setTicks(phase2Start->Ticks().value() + pauseTotal);
    switch (typeOfStart2()) {
    case P::QLAP2:
    case P::QSTART2:
        event->setLogicalChannel(P::QLAP2);
        pass.buffer = LAP_EVENTS_BUFFER;
        break;
    case P::QSTART:
        pass.buffer = START_EVENTS_BUFFER;
        break;
    case P::QSTOP:
        event->setLogicalChannel(P::QSTOP);
        pass.buffer = STOP_EVENTS_BUFFER;
        break;
    default:
        return;
    }
    pass.automatic = event;
}

void PrgShowJumping::refreshRunning(ShowJumpingThread& worker, RunningRace& open, qint64 now, RunningPass& pass)
{
    const EventPtr start = worker.getCurrentStartEvent();
    if (!start)
        return;
    qint64 ticks = now;
    qint64 tenths = 0;
    const double penalty = worker.calcCurrentResult(ticks, false, &tenths);
    worker.setCurrentPenalty(penalty);
    worker.showLimits(penalty);

    const bool phase2 = ShowJumpingRuns::isPhase2(open.currentRun());
    const qint64 maxSeconds = phase2 ? maxTime2() : maxTime();
    const qint64 limitSeconds = phase2 ? timeLimit2() : timeLimit();
    const qint64 maxTimeBit = phase2 ? SJ_OVER_MAX_TIME2_FLAG : SJ_OVER_MAX_TIME_FLAG;
    qint64 flag = start->Flag();
    boost::optional<qint64> nextLimit;
    if (maxSeconds != 0 && tenths <= maxSeconds * 10)
        nextLimit = maxSeconds * 10;
    else if (limitSeconds != 0)
        nextLimit = limitSeconds * 10;

    QString text;
    if (maxSeconds != 0 && tenths >= maxSeconds * 10) {
        if (!(flag & maxTimeBit)) {
            flag |= maxTimeBit;
            text = tr("T > TMax");
        }
    } else {
        flag &= ~maxTimeBit;
    }
    if (limitSeconds != 0 && tenths >= limitSeconds * 10) {
        if (!(flag & SJ_OVER_TIME_LIMIT_FLAG)) {
            flag |= SJ_OVER_TIME_LIMIT_FLAG;
            text = tr("T > TLim");
        }
    } else {
        flag &= ~SJ_OVER_TIME_LIMIT_FLAG;
    }
    // One precision unit beyond the limit, so that the stop's time reads as
    // beyond it.
    const qint64 limitTicks = limitSeconds * TicksPerSecond + open.precisionTicks();
    if (!text.isEmpty())
        worker.publishMaxTime(text);
    const bool owned = start->hasFlag(OWNER_FLAG);
    if (flag != start->Flag() && owned) {
        pass.flaggedId = start->idEvent();
        pass.setBits = flag & ~start->Flag();
        pass.clearBits = start->Flag() & ~flag;
    }

    if (flag & SJ_OVER_TIME_LIMIT_FLAG) {
        stopDisplay(open);
        makeAutomaticStop(worker, limitTicks, owned, pass);
        if (isClockAdvise())
            sound(LimitHz, LimitMs);
    } else {
        if (isClockAdvise() && nextLimit) {
            if (isWarningTenth(*nextLimit - tenths))
                sound(WarningHz, WarningMs);
            else if (tenths == *nextLimit)
                sound(LimitHz, LimitMs);
        }
        showHeldOrRunningTime(worker, ticks);
    }
    worker.publishPenalty(penalty);
}

// The stop at the time limit, counted from the phase's start and shifted
// by the time the clock stood still; only a start of this device's own
// gets one.
void PrgShowJumping::makeAutomaticStop(ShowJumpingThread& worker, qint64 limitTicks, bool owned,
                                       RunningPass& pass) const
{
    const ShowJumpingThread::TrialState trial = worker.trialState();
    EventPtr reference = worker.phase2StartEvent();
    qint64 base = limitTicks;
    if (reference) {
        if (concourseType() == SJEnum::TWO_PHASES_CONS && trial.previousTime)
            base -= *trial.previousTime;
    } else {
        reference = worker.startEvent();
    }
    EventPtr event = automaticEvent(P::QDUMMY_PHYSICAL_CHANNEL, P::QSTOP);
    event->setTicks(reference->Ticks().value() - reference->TicksAux().value() - reference->TimeCorrection().value()
                    + base + trial.pauseTotal);
    if (!owned)
        return;
    const bool endsPhase1 = worker.status() == SJEnum::HORSE_RUNNING_1;
    const uint stopChannel = endsPhase1 ? typeOfStop1() : typeOfStop();
    if (endsPhase1 && stopChannel == P::QSTART2) {
        event->setLogicalChannel(P::QLAP2);
        pass.buffer = LAP_EVENTS_BUFFER;
    } else if (stopChannel == P::QSTOP) {
        pass.buffer = STOP_EVENTS_BUFFER;
    } else {
        event->setLogicalChannel(P::QSTART);
        pass.buffer = START_EVENTS_BUFFER;
    }
    pass.automatic = event;
}

// A held intermediate time stays on the screen and blinks (bit 32 of the
// 10 ms count changes every 320 ms); the running time comes back after it.
void PrgShowJumping::showHeldOrRunningTime(ShowJumpingThread& worker, qint64 ticks)
{
    const boost::optional<int> count = takeTimerCount(ShowJumpingThread::IntermediateTimer);
    if (!count) {
        worker.publishTime(ticks, uint(P::TIME_PRECISION_DEC));
        return;
    }
    // At 0 the hold is over (the timer was stopped with the count read):
    // the time is hidden once, the next pass shows the running time.
    emit timeVisibleChanged((*count & 32) != 0);
}

void PrgShowJumping::finishRunningPass(RunningRace& open, RunningPass& pass)
{
    if (pass.flaggedId.isValid()) {
        // The worker writes the bits onto the start it holds then, so that
        // nothing it wrote meanwhile is undone; the command comes before
        // an automatic stop's impulse, which reads them.
        Utils::postMailboxCommand(ProgramWorkerMailbox, ShowJumpingThread::LimitFlagsCommand, pass.flaggedId,
                                  QVariantList{pass.setBits, pass.clearBits});
    }
    if (pass.automatic && pass.buffer >= 0)
        RawEventsListModel::pushEvent(pass.buffer, pass.automatic);
    if (!pass.printed.isEmpty()) {
        if (PrintOutput* printer = open.printer())
            printer->printText(0, 0, pass.printed, false);
    }
}

} // namespace Kx::Qiv3::UI
