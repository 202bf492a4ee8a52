// The starts, second starts, stage inputs and finishes of the two tracks:
// the events they store, the tracks they start and close, the boards, the
// serial lines and the printer they feed, and the line locked after them.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimesrules.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

constexpr char StoredSerialCode = '0';
// How long a track's start lamp stays lit, in scheduler ticks.
constexpr uint LampTicks = 500;
// The line a finish line lock names for the track on the left and the one
// on the right of the finish area.
constexpr int LeftFinishLine = 2;
constexpr int RightFinishLine = int(Qiv3Enum::QSTOP);

int lampTimerOf(int track)
{
    return track == 1 ? PrgParallelSlalom::LampTimer1 : PrgParallelSlalom::LampTimer2;
}

} // namespace

// --- The common steps ---

ParallelSlalomThread::EventPtr ParallelSlalomThread::storeForTrack(int track, EventPtr& impulse, qint64 kindFlag)
{
    EventsListModelEx* model = events();
    if (!model)
        return {};
    impulse->setAux(challengeNumber());
    return model->storeRawEvent(bibNumber(track), impulse, run(track), flagOf(track) | kindFlag);
}

ParallelSlalomThread::EventPtr ParallelSlalomThread::startTrack(int track, EventPtr& impulse)
{
    const EventPtr stored = storeForTrack(track, impulse, EventFlags::START_BIT_FLAG);
    if (!stored)
        return {};
    setStartEvent(track, stored);
    setIsRunning(track, true);
    setStatus(track, PSEnum::RUNNING_STATE);
    emitStatus(track, PSEnum::RUNNING_STATE);
    queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, bibNumber(track), run(track), Qiv3Enum::QSTART,
                      uint(boardDisplayMode()), boost::none);
    if (status(otherOf(track)) != PSEnum::RUNNING_STATE)
        enableRunningTime();
    sendAndPrint(stored);
    loadTimer(lampTimerOf(track), LampTicks);
    return stored;
}

ParallelSlalomThread::EventPtr ParallelSlalomThread::skipForTrack(int track, EventPtr& impulse)
{
    EventsListModelEx* model = events();
    if (!model)
        return {};
    return model->skipRawEvent(impulse, run(track), flagOf(track) | EventFlags::START_BIT_FLAG);
}

void ParallelSlalomThread::sendAndPrint(const EventPtr& stored)
{
    const RunningRace* open = race();
    if (!open || !stored)
        return;
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stored, StoredSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stored, PrintOutput::TimeOfDayKind, 0);
}

void ParallelSlalomThread::loadTimer(int index, uint count)
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(index, count);
}

void ParallelSlalomThread::enableRunningTime()
{
    const RunningRace* open = race();
    if (const auto hooks = programWorkerHooks(); open && hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(open->displayMode()));
}

// The race's running-time and board flags of the track.
void ParallelSlalomThread::setTrackRaceFlags(int track, bool on)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setDisplayFlag(track, 1, on);
    open->setDisplayFlag(track, 2, on);
}

bool ParallelSlalomThread::checkDualStart(int track, const EventPtr& impulse, boost::optional<qint64>* reaction1,
                                          boost::optional<qint64>* reaction2)
{
    const RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    return light &&
           light->checkDualStart(impulse, 1, bibNumber(track), run(track), startEvent(track), reaction1, reaction2) ==
               1;
}

// The operator is still typing the second athlete's bib.
bool ParallelSlalomThread::isSecondBibBeingTyped() const
{
    return m_bibNumber2Focus->load();
}

// Only after a confirmed impulse, and for a start only where starts are
// given.
void ParallelSlalomThread::lockLineAfter(int kind, const EventPtr& impulse)
{
    RunningRace* open = race();
    if (!open || !m_prg || !m_prg->isBreakLineAfterEvent() || !impulse ||
        (impulse->Flag() & EventFlags::CONFIRMED_FLAG) == 0)
        return;
    const PSEnum::StartMode mode = m_prg->startMode();
    const bool blueOnLeft = m_prg->leftTrackSide() == uint(EventFlags::QPISTA_B);
    switch (kind) {
    case StartKind:
        if (mode != PSEnum::START_NON_PRESENTE)
            open->setLineLocked(true, blueOnLeft ? 1 : 0);
        break;
    case SecondStartKind:
        if (mode == PSEnum::START_SDOPPIATO)
            open->setLineLocked(true, blueOnLeft ? 0 : 1);
        break;
    case Finish1Kind:
        open->setLineLocked(true, blueOnLeft ? LeftFinishLine : RightFinishLine);
        break;
    case Finish2Kind:
        open->setLineLocked(true, blueOnLeft ? RightFinishLine : LeftFinishLine);
        break;
    default:
        break;
    }
}

EventTimes ParallelSlalomThread::timesOf(const EventPtr& stored, uint bestOf)
{
    EventTimes times;
    if (EventsListModelEx* model = events())
        model->calcTimes(QVariant(), 0, 0, 0, stored,
                         bestOf != 0 ? TimeRules::WithEarlierRunsMode : 0, &times, nullptr, bestOf);
    return times;
}

// --- Kind 0: the start ---

ParallelSlalomThread::Outcome ParallelSlalomThread::handleStartImpulse(EventPtr& event)
{
    RunningRace* open = race();
    if (!open || !m_prg)
        return Outcome::Waiting;
    boost::optional<qint64> reaction1;
    boost::optional<qint64> reaction2;
    if (checkDualStart(1, event, &reaction1, &reaction2))
        return Outcome::Consumed;
    const bool single = m_prg->startMode() == PSEnum::START_UNICO;
    const bool bothReset = status(1) == PSEnum::RESET_STATE && status(2) == PSEnum::RESET_STATE;
    const int deleted = isDeleted();
    const bool track1Out = (deleted & flagOf(1)) != 0;
    const bool track2Out = (deleted & flagOf(2)) != 0;
    if (single && !track1Out && !track2Out && bothReset && bibNumber(1) != NoAthlete && bibNumber(2) == NoAthlete &&
        isSecondBibBeingTyped()) {
        return skipForTrack(1, event) ? Outcome::Consumed : Outcome::Refused;
    }

    bool stored = false;
    if (!track1Out && status(1) == PSEnum::RESET_STATE && bibNumber(1) != NoAthlete) {
        if (isDragster())
            event->setTicksAux(reaction1);
        if (!startTrack(1, event))
            return Outcome::Refused;
        setTrackRaceFlags(1, true);
        stored = true;
    } else if (!(single && bothReset)) {
        if (!skipForTrack(1, event))
            return Outcome::Refused;
        stored = true;
    }

    if (single && !track2Out && bibNumber(2) != NoAthlete && status(2) == PSEnum::RESET_STATE) {
        if (isDragster())
            event->setTicksAux(reaction2);
        if (startTrack(2, event))
            setTrackRaceFlags(2, true);
        else if (!stored)
            return Outcome::Refused;
        else
            RawEventsListModel::removeFromBuffer(RawEventsListModel::bufferOfKind(*event), event);
    }
    lockLineAfter(StartKind, event);
    return Outcome::Consumed;
}

// --- Kind 3: the second start of a split start ---

ParallelSlalomThread::Outcome ParallelSlalomThread::handleSecondStart(EventPtr& event)
{
    if (!race())
        return Outcome::Waiting;
    if (checkDualStart(2, event, nullptr, nullptr))
        return Outcome::Consumed;
    event->setLogicalChannel(Qiv3Enum::QSTART);
    if ((isDeleted() & flagOf(2)) != 0 || status(2) != PSEnum::RESET_STATE || bibNumber(2) == NoAthlete) {
        if (!skipForTrack(2, event))
            return Outcome::Refused;
    } else {
        if (!startTrack(2, event))
            return Outcome::Refused;
        setTrackRaceFlags(2, true);
    }
    lockLineAfter(SecondStartKind, event);
    return Outcome::Consumed;
}

// --- Kind 6: a dragster stage input ---

ParallelSlalomThread::Outcome ParallelSlalomThread::handleStageInput(int track, EventPtr& event)
{
    checkDualStart(track, event, nullptr, nullptr);
    return Outcome::Consumed;
}

// --- Kinds 1 and 4: the finishes ---

ParallelSlalomThread::Outcome ParallelSlalomThread::handleFinish(int track, EventPtr& event)
{
    if (!race() || !m_prg)
        return Outcome::Waiting;
    Outcome outcome = Outcome::Consumed;
    if (m_prg->startMode() == PSEnum::START_NON_PRESENTE && status(track) != PSEnum::STOPPED_STATE) {
        outcome = finishWithoutStart(track, event);
    } else if (status(track) == PSEnum::RUNNING_STATE) {
        outcome = finishRunning(track, event);
    } else {
        // The operator deals with it through the line-lock box.
        RawEventsListModel::putEvent(LOCKED_STOP_EVENTS_BUFFER, event);
        outcome = Outcome::Parked;
    }
    if (outcome != Outcome::Refused)
        lockLineAfter(track == 1 ? Finish1Kind : Finish2Kind, event);
    return outcome;
}

// Without a start line the first finish starts both tracks' clocks.
ParallelSlalomThread::Outcome ParallelSlalomThread::finishWithoutStart(int track, EventPtr& impulse)
{
    const int other = otherOf(track);
    EventsListModelEx* model = events();
    if (!model)
        return Outcome::Waiting;
    setIsRunning(track, false);
    setTrackRaceFlags(track, false);
    EventPtr otherStarted;
    EventPtr finish;
    qint64 netTime = 0;
    if (!startEvent(track)) {
        impulse->setLogicalChannel(Qiv3Enum::QSTART);
        const EventPtr start = storeForTrack(track, impulse, EventFlags::START_BIT_FLAG);
        if (!start) {
            setIsRunning(track, true);
            setTrackRaceFlags(track, true);
            return Outcome::Refused;
        }
        setStartEvent(track, start);
        if (bibNumber(other) != NoAthlete && (isDeleted() & flagOf(other)) == 0) {
            otherStarted = storeForTrack(other, impulse, EventFlags::START_BIT_FLAG);
            if (otherStarted) {
                setStartEvent(other, otherStarted);
                setStatus(other, PSEnum::RUNNING_STATE);
                emitStatus(other, PSEnum::RUNNING_STATE);
            } else {
                RawEventsListModel::removeFromBuffer(RawEventsListModel::bufferOfKind(*impulse), impulse);
            }
        }
        impulse->setLogicalChannel(Qiv3Enum::QSTOP);
        finish = storeForTrack(track, impulse, EventFlags::STOP_BIT_FLAG);
    } else {
        impulse->setLogicalChannel(Qiv3Enum::QSTOP);
        finish = storeForTrack(track, impulse, EventFlags::STOP_BIT_FLAG);
        if (!finish) {
            setIsRunning(track, true);
            setTrackRaceFlags(track, true);
            return Outcome::Refused;
        }
        const EventPtr start = startEvent(track);
        netTime = impulse->Ticks().value_or(0) - (start ? start->Ticks().value_or(0) : 0);
        DateTime::roundNetTime(netTime);
    }
    if (!finish) {
        // The start is stored: the impulse is not given again, and the
        // track's finish waits for the operator's correction.
        RawEventsListModel::removeFromBuffer(RawEventsListModel::bufferOfKind(*impulse), impulse);
    }
    setResult(track, TrackResult{qint64(0), int(Qiv3Enum::QSTOP), netTime});
    setStatus(track, PSEnum::STOPPED_STATE);
    emitStatus(track, PSEnum::STOPPED_STATE);

    if (status(other) == PSEnum::RUNNING_STATE) {
        if (!holdsOtherRunningTime(track)) {
            setIsRunning(other, true);
            setTrackRaceFlags(other, true);
            queueTrackCommand(other, DisplayboardCommand::START_RUNNING_TIME, bibNumber(other), run(other),
                              Qiv3Enum::QSTART, uint(boardDisplayMode()), boost::none);
        }
        enableRunningTime();
    }
    sendAndPrint(startEvent(track));
    if (otherStarted)
        sendAndPrint(otherStarted);
    if (finish) {
        EventTimes times = timesOf(finish, 0);
        handleStop(track, times);
        sendAndPrint(finish);
    }
    loadTimer(track == 1 ? PrgParallelSlalom::LampTimer2 : PrgParallelSlalom::LampTimer1, LampTicks);
    return Outcome::Consumed;
}

// A finish of the other track already waits: its own finish follows, and
// its running time is not shown again meanwhile.
bool ParallelSlalomThread::holdsOtherRunningTime(int track) const
{
    const int otherBuffer = track == 1 ? LAP_EVENTS_BUFFER : STOP_EVENTS_BUFFER;
    EventPtr waiting;
    if (!RawEventsListModel::getEvent(otherBuffer, waiting) || !waiting)
        return false;
    EventPtr back = waiting;
    RawEventsListModel::pushEventUnannounced(otherBuffer, back);
    return track == 2 || waiting->LogicalChannel() == Qiv3Enum::QLAP2;
}

ParallelSlalomThread::Outcome ParallelSlalomThread::finishRunning(int track, EventPtr& impulse)
{
    setTrackRaceFlags(track, false);
    for (const int timer : {PrgParallelSlalom::LapHoldTimer1, PrgParallelSlalom::LapHoldTimer2}) {
        const auto hooks = programWorkerHooks();
        if (hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(timer))
            loadTimer(timer, 0);
    }
    impulse->setLogicalChannel(Qiv3Enum::QSTOP);
    const EventPtr finish = storeForTrack(track, impulse, EventFlags::STOP_BIT_FLAG);
    if (!finish) {
        setTrackRaceFlags(track, true);
        return Outcome::Refused;
    }
    EventTimes times = timesOf(finish, 0);
    handleStop(track, times);
    sendAndPrint(finish);
    return Outcome::Consumed;
}

} // namespace Kx::Qiv3::UI
