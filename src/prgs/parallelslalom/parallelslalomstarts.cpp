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
#include "prgs/logcategories.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

constexpr char StoredSerialCode = '0';
// The line a finish line lock names for the track on the left and the one
// on the right of the finish area.
constexpr int LeftFinishLine = 2;
constexpr int RightFinishLine = int(Qiv3Enum::QSTOP);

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
    if (stored)
        runTrackFrom(track, stored, true);
    return stored;
}

void ParallelSlalomThread::runTrackFrom(int track, const EventPtr& start, bool sendOut)
{
    {
        QMutexLocker lock(&m_eventsMutex);
        setStartEvent(track, start);
        setIsRunning(track, true);
        setStatus(track, PSEnum::RUNNING_STATE);
    }
    emitStatus(track, PSEnum::RUNNING_STATE);
    queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, bibNumber(track), run(track), Qiv3Enum::QSTART,
                      uint(boardDisplayMode()), boost::none);
    if (status(otherOf(track)) != PSEnum::RUNNING_STATE)
        enableRunningTime();
    if (sendOut)
        sendAndPrint(start);
    loadTimer(lampTimerOf(track), LampTicks);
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
    // A finish the maximum gap annulled goes out as annulled, never as a
    // valid passage.
    if (stored->hasFlag(EventFlags::ANN_FLAG)) {
        sendAnnulled(stored);
        return;
    }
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

// --- An impulse stored in parts ---

// Whether the part of the impulse that belongs to the track was stored by
// an earlier try whose later store the race file refused.
bool ParallelSlalomThread::isPartStored(const EventPtr& impulse, int track) const
{
    return (m_storedParts.tracks & flagOf(track)) != 0 && m_storedParts.key == impulse->idEvent().toString();
}

void ParallelSlalomThread::notePartStored(const EventPtr& impulse, int track)
{
    const QString key = impulse->idEvent().toString();
    if (m_storedParts.key != key)
        m_storedParts = StoredParts{key, 0};
    m_storedParts.tracks |= flagOf(track);
}

// The race file refused a store after others of the same impulse: the
// impulse waits as it arrived and is tried again, and the try stores only
// what is missing.
ParallelSlalomThread::Outcome ParallelSlalomThread::refusedAfterParts(int track, const char* what)
{
    qCWarning(lcPrgs) << "The race file refused the" << what << "of track" << track
                      << "; the impulse waits and is tried again";
    return Outcome::Refused;
}

// --- Kind 0: the start ---

ParallelSlalomThread::Outcome ParallelSlalomThread::handleStartImpulse(EventPtr& event)
{
    RunningRace* open = race();
    if (!open || !m_prg)
        return Outcome::Waiting;
    boost::optional<qint64> reaction1;
    boost::optional<qint64> reaction2;
    // A retry of an impulse stored in parts was judged by the light before.
    const bool lightTook = !isPartStored(event, 1) && checkDualStart(1, event, &reaction1, &reaction2);
    const bool single = m_prg->startMode() == PSEnum::START_UNICO;
    const bool bothReset = status(1) == PSEnum::RESET_STATE && status(2) == PSEnum::RESET_STATE;
    const int deleted = isDeleted();
    const bool track1Out = (deleted & flagOf(1)) != 0;
    const bool track2Out = (deleted & flagOf(2)) != 0;
    // No track runs alone in a single start: while the second athlete's
    // bib is typed the start is track 1's skipped start, offered again once
    // the heat is armed.
    if (single && !track1Out && !track2Out && bothReset && bibNumber(1) != NoAthlete && bibNumber(2) == NoAthlete &&
        isSecondBibBeingTyped()) {
        if (lightTook && keepLightStartSkipped(1, event))
            return Outcome::Consumed;
        return skipForTrack(1, event) ? Outcome::Consumed : Outcome::Refused;
    }
    const LightStart light1 = lightTook ? takeLightStart(1, event) : LightStart::TrackOwn;
    if (light1 == LightStart::Moved) {
        lockLineAfter(StartKind, event);
        return Outcome::Consumed;
    }

    if (isPartStored(event, 1)) {
        // Track 1's part is in the race file already.
    } else if (light1 == LightStart::Started) {
        notePartStored(event, 1);
    } else if (!track1Out && status(1) == PSEnum::RESET_STATE && bibNumber(1) != NoAthlete) {
        if (isDragster())
            event->setTicksAux(reaction1);
        if (!startTrack(1, event))
            return Outcome::Refused;
        setTrackRaceFlags(1, true);
        notePartStored(event, 1);
    } else if (!(single && bothReset)) {
        if (!skipForTrack(1, event))
            return Outcome::Refused;
        notePartStored(event, 1);
    }

    if (single && !track2Out && bibNumber(2) != NoAthlete && status(2) == PSEnum::RESET_STATE) {
        if (isDragster())
            event->setTicksAux(reaction2);
        if (!startTrack(2, event))
            return refusedAfterParts(2, "start");
        setTrackRaceFlags(2, true);
    }
    m_storedParts = StoredParts{};
    lockLineAfter(StartKind, event);
    return Outcome::Consumed;
}

// --- Kind 3: the second start of a split start ---

ParallelSlalomThread::Outcome ParallelSlalomThread::handleSecondStart(EventPtr& event)
{
    if (!race())
        return Outcome::Waiting;
    const LightStart light2 =
        checkDualStart(2, event, nullptr, nullptr) ? takeLightStart(2, event) : LightStart::TrackOwn;
    event->setLogicalChannel(Qiv3Enum::QSTART);
    if (light2 != LightStart::TrackOwn) {
        // Track 2 runs from the light's start.
    } else if ((isDeleted() & flagOf(2)) != 0 || status(2) != PSEnum::RESET_STATE || bibNumber(2) == NoAthlete) {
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
        // The operator deals with it through the line-lock box; its raw
        // record says so, so that a replay parks it again rather than
        // handing it to a heat running then.
        if (EventsListModelEx* model = events())
            model->setLocked(event);
        RawEventsListModel::putEvent(LOCKED_STOP_EVENTS_BUFFER, event);
        outcome = Outcome::Parked;
    }
    if (outcome != Outcome::Refused)
        lockLineAfter(track == 1 ? Finish1Kind : Finish2Kind, event);
    return outcome;
}

// Without a start line the first finish starts both tracks' clocks. The
// track changes only once its finish is stored: a refused store leaves it
// as it was, and the impulse is tried again.
ParallelSlalomThread::Outcome ParallelSlalomThread::finishWithoutStart(int track, EventPtr& impulse)
{
    const int other = otherOf(track);
    if (!events())
        return Outcome::Waiting;
    const bool firstFinish = !startEvent(track) || isPartStored(impulse, track);
    bool otherStartedHere = false;
    if (firstFinish) {
        impulse->setLogicalChannel(Qiv3Enum::QSTART);
        if (!isPartStored(impulse, track)) {
            const EventPtr start = storeForTrack(track, impulse, EventFlags::START_BIT_FLAG);
            if (!start)
                return Outcome::Refused;
            setStartEvent(track, start);
            notePartStored(impulse, track);
        }
        if (hasAthleteOnTrack(other)) {
            if (!isPartStored(impulse, other)) {
                const EventPtr otherStart = storeForTrack(other, impulse, EventFlags::START_BIT_FLAG);
                if (!otherStart)
                    return refusedAfterParts(other, "start");
                setStartEvent(other, otherStart);
                setStatus(other, PSEnum::RUNNING_STATE);
                emitStatus(other, PSEnum::RUNNING_STATE);
                notePartStored(impulse, other);
            }
            otherStartedHere = true;
        }
    }
    impulse->setLogicalChannel(Qiv3Enum::QSTOP);
    const EventPtr finish = storeForTrack(track, impulse, EventFlags::STOP_BIT_FLAG);
    if (!finish)
        return firstFinish ? refusedAfterParts(track, "finish") : Outcome::Refused;
    m_storedParts = StoredParts{};
    annulReplacedStop(track, impulse);
    qint64 netTime = 0;
    if (!firstFinish) {
        const EventPtr start = startEvent(track);
        netTime = impulse->Ticks().value_or(0) - (start ? start->Ticks().value_or(0) : 0);
        DateTime::roundNetTime(netTime);
    }
    setIsRunning(track, false);
    setTrackRaceFlags(track, false);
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
    if (otherStartedHere)
        sendAndPrint(startEvent(other));
    EventTimes times = timesOf(finish, 0);
    handleStop(track, times);
    sendAndPrint(finishAfter(times, finish));
    loadTimer(track == 1 ? PrgParallelSlalom::LampTimer2 : PrgParallelSlalom::LampTimer1, LampTicks);
    return Outcome::Consumed;
}

// The finish as the stop result left it: annulled there, the race file
// holds it as a changed event.
ParallelSlalomThread::EventPtr ParallelSlalomThread::finishAfter(const EventTimes& settled, const EventPtr& stored)
{
    return settled.event && settled.event->hasFlag(EventFlags::ANN_FLAG) ? settled.event : stored;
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

// The track changes only once its finish is stored: a refused store leaves
// its flags and the lap holds as they were.
ParallelSlalomThread::Outcome ParallelSlalomThread::finishRunning(int track, EventPtr& impulse)
{
    impulse->setLogicalChannel(Qiv3Enum::QSTOP);
    const EventPtr finish = storeForTrack(track, impulse, EventFlags::STOP_BIT_FLAG);
    if (!finish)
        return Outcome::Refused;
    setTrackRaceFlags(track, false);
    for (const int timer : {PrgParallelSlalom::LapHoldTimer1, PrgParallelSlalom::LapHoldTimer2}) {
        const auto hooks = programWorkerHooks();
        if (hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(timer))
            loadTimer(timer, 0);
    }
    annulReplacedStop(track, impulse);
    EventTimes times = timesOf(finish, 0);
    handleStop(track, times);
    sendAndPrint(finishAfter(times, finish));
    return Outcome::Consumed;
}

} // namespace Kx::Qiv3::UI
