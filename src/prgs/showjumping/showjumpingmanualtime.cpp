// The time the operator types for a missed or wrong impulse. The typed
// time becomes a new impulse at the head of a raw-event buffer, so the
// status machine takes it exactly as one from a line; which buffer and
// channel depend on the worker's status and the run's phase settings. A
// stop that the typed time replaces is annulled first (never deleted).
#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;

// The input box of the typed time: digits only, hh:mm:ss.dddd.
constexpr int ManualTimeDigitsOnly = 0x10000;
constexpr int ManualTimeLength = 8;
const QString ManualTimeMask = QStringLiteral("00:00:00.0000;0");

// A box closed without Ok, or not shown at all (no operator to type).
bool isManualTimeCancelled(int key)
{
    return key == 0 || key == P::QKEY_F5 || key == P::QKEY_ESCAPE;
}

// The end of a phase or a run on the channel set for it: the start line
// makes a start impulse, the stop line a stop, any other line a lap-2
// impulse.
ShowJumpingThread::ManualTimeTarget targetOfLine(uint line, bool othersAreLaps)
{
    if (line == P::QSTART)
        return {START_EVENTS_BUFFER, uint(P::QSTART), false};
    if (line == P::QSTOP || !othersAreLaps)
        return {STOP_EVENTS_BUFFER, uint(P::QSTOP), false};
    return {LAP_EVENTS_BUFFER, uint(P::QLAP2), false};
}

ShowJumpingThread::ManualTimeTarget withNewStatus(ShowJumpingThread::ManualTimeTarget target)
{
    target.takesNewStatus = true;
    return target;
}

} // namespace

boost::optional<ShowJumpingThread::ManualTimeTarget>
ShowJumpingThread::manualTimeTarget(SJEnum::Status status, uint logicalChannel, const PrgShowJumping& program)
{
    const bool isStart = logicalChannel == P::QSTART;
    const bool isStop = logicalChannel == P::QSTOP;
    if (!isStart && !isStop)
        return boost::none;
    const ManualTimeTarget start{START_EVENTS_BUFFER, uint(P::QSTART), false};
    switch (status) {
    case SJEnum::IDLE:
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN:
    case SJEnum::IDLE_COUNTDOWN:
    case SJEnum::IDLE_RUN:
    case SJEnum::BARRAGE_PAUSE:
    case SJEnum::COUNTDOWN:
    case SJEnum::COUNTDOWN_2:
        if (isStart)
            return start;
        return boost::none;
    case SJEnum::HORSE_RUNNING:
        if (isStart)
            return withNewStatus(start);
        return targetOfLine(program.typeOfStop(), false);
    case SJEnum::HORSE_RUNNING_1:
        if (isStart)
            return withNewStatus(start);
        return targetOfLine(program.typeOfStop1(), true);
    case SJEnum::HORSE_RUNNING_2:
        if (isStart)
            return withNewStatus(targetOfLine(program.typeOfStart2(), true));
        return targetOfLine(program.typeOfStop(), false);
    case SJEnum::HORSE_ARRIVED:
        if (isStop)
            return withNewStatus(targetOfLine(program.typeOfStop(), false));
        return boost::none;
    default: return boost::none;
    }
}

void ShowJumpingThread::insertManualTime(uint logicalChannel, SJEnum::Status newStatus, const EventPtr& reference)
{
    RunningRace* open = race();
    if (!open || !m_prg)
        return;
    auto typed = EventPtr::create();
    typed->setLogicalChannel(logicalChannel);
    typed->setPhysicalChannel(0u);
    open->setRunningTimeFlag(false);

    const bool referenceHasTime = reference && reference->Ticks();
    // Only the time of day is typed: a reference from another day keeps it.
    const qint64 dayBase = referenceHasTime ? DateTime::getOnlyDate(*reference->Ticks()) : DateTime::getDate();
    const qint64 prefill =
        referenceHasTime ? *reference->Ticks() : DateTime::roundTimeLowPrecision(DateTime::getDateTime());
    QString text = DateTime::displayTime(qlonglong(prefill));
    const int key = EventsListModelEx::askInput(tr("Insert the time"), text,
                                                {QString(), QString(), QString(), tr("Ok"), tr("Cancel")},
                                                ManualTimeDigitsOnly, ManualTimeLength, ManualTimeMask);
    qint64 time = 0;
    // A text that does not read as a time leaves 0: nothing is inserted.
    if (!isManualTimeCancelled(key) && !DateTime::stringToTimeWithPoint(text, time, false, ':', '.'))
        time = 0;
    if (time <= 0) {
        open->setRunningTimeFlag(true);
        publishTime(boost::none, boost::none);
        return;
    }
    typed->setTicks(dayBase + time);

    if (reference) {
        annulEvent(reference, true);
        Utils::clearSema(KeyRefreshSema);
    }
    if (const boost::optional<ManualTimeTarget> target = manualTimeTarget(status(), logicalChannel, *m_prg)) {
        if (target->takesNewStatus)
            setStatus(newStatus, false, false);
        typed->setLogicalChannel(target->logicalChannel);
        RawEventsListModel::pushEvent(target->buffer, typed);
    }
    publishTime(boost::none, boost::none);
}

} // namespace Kx::Qiv3::UI
