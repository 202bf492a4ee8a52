// The main loop's turn: the impulse of the previous turn confirmed, the
// next impulse chosen from the raw-event buffers by the start mode, a
// relay's finish turned into a lap, and the impulse applied by its kind.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/parallelslalom/takenimpulses.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// A finish that reaches a stopped track is kept as a skipped finish of it.
constexpr qint64 SkippedFinishFlags = EventFlags::SKIPPED_FLAG | EventFlags::STOP_BIT_FLAG;
constexpr char SkippedSerialCode = 'S';
// The lap numbers a relay turns into laps, and the answers of the next lap
// that drop the impulse.
constexpr uint RelayLapLimit = 30720;
constexpr uint DroppedLapAnswer = 61443;

// Whether a is later than b: an event without ticks is never later, and
// any event is later than one without ticks.
bool isLater(const Entities::EntityPtr<Entities::Event>& a, const Entities::EntityPtr<Entities::Event>& b)
{
    if (!a->Ticks())
        return false;
    if (!b->Ticks())
        return true;
    return *a->Ticks() > *b->Ticks();
}

} // namespace

void ParallelSlalomThread::startTurn()
{
    const QVector<EventPtr> held = std::exchange(m_heldEvents, {});
    EventsListModelEx* model = events();
    for (EventPtr event : held) {
        if (model)
            model->setConfirmed(event);
    }
}

void ParallelSlalomThread::takeNewEvent()
{
    TakenImpulses taken;
    EventPtr event;
    const boost::optional<int> selected = selectEvent(taken, event);
    if (!selected || !event)
        return;
    // The relay and the handlers change the impulse: as it arrived is how it
    // waits again when no handler stores it.
    const EventPtr arrived = RawEventsListModel::copyOf(*event);
    const int buffer = taken.bufferOf(event);
    const boost::optional<int> kind = convertRelayFinish(*selected, event);
    if (!kind) {
        dropImpulse(taken, event);
        return;
    }
    // Held before the handler runs: a turn that fails in it is abandoned,
    // and its impulse is confirmed on the next turn all the same.
    taken.handOn(event);
    m_heldEvents << event;
    const Outcome outcome = applyEvent(*kind, event);
    if (outcome == Outcome::Consumed || outcome == Outcome::Parked) {
        if (outcome == Outcome::Parked)
            m_heldEvents.removeAll(event);
        // The others the selection looked at went back unannounced: the
        // next turn takes them.
        if (RawEventsListModel::isBufferedEvent(false, false))
            postCommand(NewEventCommand);
        return;
    }
    m_heldEvents.removeAll(event);
    putBackAsArrived(event, arrived, buffer, outcome);
}

void ParallelSlalomThread::putBackAsArrived(const EventPtr& event, EventPtr arrived, int buffer, Outcome outcome)
{
    if (buffer < 0)
        return;
    if (outcome == Outcome::Refused) {
        withdrawRefusedCopy(event);
        RawEventsListModel::pushEventForRetry(buffer, arrived);
        return;
    }
    RawEventsListModel::pushEventUnannounced(buffer, arrived);
}

// A refused store puts the impulse it was given back into the buffer of its
// kind; the loop puts back the impulse as it arrived instead.
void ParallelSlalomThread::withdrawRefusedCopy(const EventPtr& copy)
{
    if (const int kindBuffer = RawEventsListModel::bufferOfKind(*copy); kindBuffer >= 0)
        RawEventsListModel::removeFromBuffer(kindBuffer, copy);
}

// --- The selection ---

boost::optional<int> ParallelSlalomThread::takeNextEvent(EventPtr& event)
{
    TakenImpulses taken;
    const boost::optional<int> kind = selectEvent(taken, event);
    if (kind)
        taken.handOn(event);
    return kind;
}

boost::optional<int> ParallelSlalomThread::selectEvent(TakenImpulses& taken, EventPtr& event)
{
    if (!RawEventsListModel::bufferHasEvents(START_EVENTS_BUFFER) &&
        !RawEventsListModel::bufferHasEvents(STOP_EVENTS_BUFFER) &&
        !RawEventsListModel::bufferHasEvents(LAP_EVENTS_BUFFER))
        return boost::none;
    const bool withoutStart = m_prg && m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    const boost::optional<int> kind = withoutStart ? takeWithoutStart(taken, event) : takeWithStart(taken, event);
    // An impulse that was dropped or stored as skipped may hide others
    // behind it: the next turn looks again. A turn that used nothing up does
    // not: what waits then waits for the next announcement (a refused store
    // brings its own after the retry delay), and the loop does not spin on
    // it.
    if (!kind && taken.hasUsedUp() && RawEventsListModel::isBufferedEvent(false, false))
        postCommand(NewEventCommand);
    return kind;
}

boost::optional<int> ParallelSlalomThread::takeWithStart(TakenImpulses& taken, EventPtr& event)
{
    EventPtr candidate;
    int candidateKind = StartKind;
    taken.take(START_EVENTS_BUFFER, candidate);

    EventPtr stop;
    if (taken.take(STOP_EVENTS_BUFFER, stop)) {
        if (status(1) == PSEnum::STOPPED_STATE) {
            storeSkippedFinish(taken, 1, stop);
        } else if (candidate && isLater(stop, candidate)) {
            taken.putBack(stop);
        } else {
            if (candidate)
                taken.putBack(candidate);
            candidate = stop;
            candidateKind = Finish1Kind;
        }
    }

    EventPtr lap;
    if (taken.take(LAP_EVENTS_BUFFER, lap)) {
        if (candidate && isLater(lap, candidate)) {
            taken.putBack(lap);
        } else {
            if (candidate)
                taken.putBack(candidate);
            const boost::optional<int> kind = classifyLapBufferEvent(taken, lap);
            if (kind)
                event = lap;
            return kind;
        }
    }
    if (!candidate)
        return boost::none;
    event = candidate;
    return candidateKind;
}

boost::optional<int> ParallelSlalomThread::classifyLapBufferEvent(TakenImpulses& taken, const EventPtr& event)
{
    const uint channel = uint(event->LogicalChannel());
    if (channel == Qiv3Enum::QLAP1) {
        if (m_prg && m_prg->startMode() == PSEnum::START_SDOPPIATO)
            return SecondStartKind;
        // The start light may be deciding on this line: its decision ends
        // before the impulse goes.
        if (isDragster()) {
            const RunningRace* open = race();
            if (const StartLight* light = open ? open->sema() : nullptr) {
                light->lightMutex()->lock();
                light->lightMutex()->unlock();
            }
        }
        dropImpulse(taken, event);
        return boost::none;
    }
    if (channel == Qiv3Enum::QLAP2) {
        if (status(2) != PSEnum::STOPPED_STATE)
            return Finish2Kind;
        storeSkippedFinish(taken, 2, event);
        return boost::none;
    }
    if (channel == Stage1Channel || channel == Stage2Channel)
        return StageKind;
    if (channel > LastLapChannel || channel == 0) {
        dropImpulse(taken, event);
        return boost::none;
    }
    // Laps within the hold of the track's lap time are bounces of the same
    // passage, unless the race counts its laps.
    const int track = channel % 2 == 1 ? 1 : 2;
    const RunningRace* open = race();
    if (isLapHoldRunning(track) && open && open->lapToBeStop() == 0) {
        dropImpulse(taken, event);
        return boost::none;
    }
    return track == 1 ? Lap1Kind : Lap2Kind;
}

bool ParallelSlalomThread::hasAthleteOnTrack(int track) const
{
    return bibNumber(track) != NoAthlete && (isDeleted() & flagOf(track)) == 0;
}

boost::optional<int> ParallelSlalomThread::takeWithoutStart(TakenImpulses& taken, EventPtr& event)
{
    EventPtr dropped;
    if (taken.take(START_EVENTS_BUFFER, dropped))
        dropImpulse(taken, dropped);

    EventPtr candidate;
    if (status(1) == PSEnum::STOPPED_STATE) {
        EventPtr stop;
        if (taken.take(STOP_EVENTS_BUFFER, stop))
            storeSkippedFinish(taken, 1, stop);
    } else if (hasAthleteOnTrack(1)) {
        taken.take(STOP_EVENTS_BUFFER, candidate);
    }

    EventPtr lap;
    if (status(2) == PSEnum::STOPPED_STATE) {
        if (taken.take(LAP_EVENTS_BUFFER, lap)) {
            if (lap->LogicalChannel() == Qiv3Enum::QLAP2)
                storeSkippedFinish(taken, 2, lap);
            else
                dropImpulse(taken, lap);
        }
    } else if (hasAthleteOnTrack(2) && taken.take(LAP_EVENTS_BUFFER, lap)) {
        if (candidate && !isLater(candidate, lap)) {
            taken.putBack(lap);
        } else {
            if (candidate)
                taken.putBack(candidate);
            event = lap;
            return Finish2Kind;
        }
    }
    if (!candidate)
        return boost::none;
    event = candidate;
    return Finish1Kind;
}

// The finish of a track that already finished: stored as its skipped
// finish (the track's number as bib and run), sent and printed, so that
// nothing the line gave is lost. A copy is changed: the impulse as it
// arrived is what waits again when the race file refuses it.
void ParallelSlalomThread::storeSkippedFinish(TakenImpulses& taken, int track, const EventPtr& impulse)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model) {
        taken.putBack(impulse);
        return;
    }
    EventPtr skipped = RawEventsListModel::copyOf(*impulse);
    skipped->setLogicalChannel(Qiv3Enum::QSTOP);
    skipped->setAux(challengeNumber());
    EventPtr stored = model->storeRawEvent(uint(track), skipped, uint(track), flagOf(track) | SkippedFinishFlags);
    if (!stored) {
        withdrawRefusedCopy(skipped);
        taken.putBackForRetry(impulse);
        return;
    }
    taken.useUp(impulse);
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stored, SkippedSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stored, PrintOutput::SkippedKind, PrintOutput::PrintAlways);
}

// A dropped impulse is confirmed on the next turn: it was taken over, and
// is never replayed.
void ParallelSlalomThread::dropImpulse(TakenImpulses& taken, const EventPtr& event)
{
    taken.useUp(event);
    m_heldEvents << event;
}

bool ParallelSlalomThread::isLapHoldRunning(int track) const
{
    const auto hooks = programWorkerHooks();
    const int timer = track == 1 ? TrackTimers[0] : TrackTimers[1];
    return hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(timer);
}

bool ParallelSlalomThread::isDragster() const
{
    return m_prg && m_prg->configuration() == PSEnum::CONFIGURAZIONE_DRAGSTER;
}

// --- The relay ---

boost::optional<int> ParallelSlalomThread::convertRelayFinish(int kind, EventPtr& event)
{
    const RunningRace* open = race();
    EventsListModelEx* model = events();
    if (kind != Finish1Kind && kind != Finish2Kind)
        return kind;
    if (!open || !model || !m_prg || m_prg->startMode() == PSEnum::START_NON_PRESENTE || open->lapToBeStop() == 0)
        return kind;
    const int track = kind == Finish1Kind ? 1 : 2;
    const uint next = model->nextLogicalChannel(bibNumber(track), run(track));
    if (next > DroppedLapAnswer)
        return boost::none;
    if (next >= RelayLapLimit || next == open->lapToBeStop())
        return kind;
    event->setLogicalChannel(2 * next + uint(track));
    return track == 1 ? Lap1Kind : Lap2Kind;
}

// --- Applying an impulse ---

ParallelSlalomThread::Outcome ParallelSlalomThread::applyEvent(int kind, EventPtr& event)
{
    switch (kind) {
    case StartKind:
        return handleStartImpulse(event);
    case SecondStartKind:
        return handleSecondStart(event);
    case Finish1Kind:
        return handleFinish(1, event);
    case Finish2Kind:
        return handleFinish(2, event);
    case StageKind:
        return handleStageInput(event->LogicalChannel() == Stage1Channel ? 1 : 2, event);
    case Lap1Kind:
    case Lap2Kind: {
        boost::optional<EventTimes> timed;
        const Outcome outcome = handleLap(kind == Lap1Kind ? 1 : 2, event, timed);
        if (timed) {
            printSpeeds(*timed);
            emit uiStatusRefresh();
        }
        return outcome;
    }
    default:
        return Outcome::Waiting;
    }
}

} // namespace Kx::Qiv3::UI
