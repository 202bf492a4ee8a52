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
#include "prgs/parallelslalom/prgparallelslalom.h"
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
    EventPtr event;
    boost::optional<int> kind = takeNextEvent(event);
    if (!kind || !event)
        return;
    m_heldEvents << event;
    kind = convertRelayFinish(*kind, event);
    if (kind)
        applyEvent(*kind, event);
}

// --- The selection ---

boost::optional<int> ParallelSlalomThread::takeNextEvent(EventPtr& event)
{
    if (!RawEventsListModel::bufferHasEvents(START_EVENTS_BUFFER) &&
        !RawEventsListModel::bufferHasEvents(STOP_EVENTS_BUFFER) &&
        !RawEventsListModel::bufferHasEvents(LAP_EVENTS_BUFFER))
        return boost::none;
    const bool withoutStart = m_prg && m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    const boost::optional<int> kind = withoutStart ? takeWithoutStart(event) : takeWithStart(event);
    // An impulse that was dropped or stored as skipped may hide others
    // behind it: the next turn looks again.
    if (!kind && RawEventsListModel::isBufferedEvent(false, false))
        postCommand(NewEventCommand);
    return kind;
}

boost::optional<int> ParallelSlalomThread::takeWithStart(EventPtr& event)
{
    EventPtr candidate;
    int candidateKind = StartKind;
    int candidateBuffer = START_EVENTS_BUFFER;
    RawEventsListModel::getEvent(START_EVENTS_BUFFER, candidate);

    EventPtr stop;
    if (RawEventsListModel::getEvent(STOP_EVENTS_BUFFER, stop) && stop) {
        if (status(1) == PSEnum::STOPPED_STATE) {
            storeSkippedFinish(1, stop);
        } else if (candidate && isLater(stop, candidate)) {
            RawEventsListModel::pushEvent(STOP_EVENTS_BUFFER, stop);
        } else {
            if (candidate)
                RawEventsListModel::pushEvent(START_EVENTS_BUFFER, candidate);
            candidate = stop;
            candidateKind = Finish1Kind;
            candidateBuffer = STOP_EVENTS_BUFFER;
        }
    }

    EventPtr lap;
    if (RawEventsListModel::getEvent(LAP_EVENTS_BUFFER, lap) && lap) {
        if (candidate && isLater(lap, candidate)) {
            RawEventsListModel::pushEvent(LAP_EVENTS_BUFFER, lap);
        } else {
            if (candidate)
                RawEventsListModel::pushEvent(candidateBuffer, candidate);
            const boost::optional<int> kind = classifyLapBufferEvent(lap);
            if (kind)
                event = lap;
            else
                dropImpulse(lap);
            return kind;
        }
    }
    if (!candidate)
        return boost::none;
    event = candidate;
    return candidateKind;
}

boost::optional<int> ParallelSlalomThread::classifyLapBufferEvent(EventPtr& event)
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
        return boost::none;
    }
    if (channel == Qiv3Enum::QLAP2) {
        if (status(2) != PSEnum::STOPPED_STATE)
            return Finish2Kind;
        storeSkippedFinish(2, event);
        return boost::none;
    }
    if (channel == Stage1Channel || channel == Stage2Channel)
        return StageKind;
    if (channel > LastLapChannel || channel == 0)
        return boost::none;
    // Laps within the hold of the track's lap time are bounces of the same
    // passage, unless the race counts its laps.
    const int track = channel % 2 == 1 ? 1 : 2;
    const RunningRace* open = race();
    if (isLapHoldRunning(track) && open && open->lapToBeStop() == 0)
        return boost::none;
    return track == 1 ? Lap1Kind : Lap2Kind;
}

boost::optional<int> ParallelSlalomThread::takeWithoutStart(EventPtr& event)
{
    EventPtr dropped;
    if (RawEventsListModel::getEvent(START_EVENTS_BUFFER, dropped))
        dropImpulse(dropped);

    EventPtr candidate;
    if (status(1) == PSEnum::STOPPED_STATE) {
        EventPtr stop;
        if (RawEventsListModel::getEvent(STOP_EVENTS_BUFFER, stop) && stop)
            storeSkippedFinish(1, stop);
    } else if (bibNumber(1) != NoAthlete && (isDeleted() & flagOf(1)) == 0) {
        RawEventsListModel::getEvent(STOP_EVENTS_BUFFER, candidate);
    }

    EventPtr lap;
    if (status(2) == PSEnum::STOPPED_STATE) {
        if (RawEventsListModel::getEvent(LAP_EVENTS_BUFFER, lap) && lap) {
            if (lap->LogicalChannel() == Qiv3Enum::QLAP2)
                storeSkippedFinish(2, lap);
            else
                dropImpulse(lap);
        }
    } else if (bibNumber(2) != NoAthlete && (isDeleted() & flagOf(2)) == 0) {
        RawEventsListModel::getEvent(LAP_EVENTS_BUFFER, lap);
        if (lap) {
            if (candidate && !isLater(candidate, lap)) {
                RawEventsListModel::pushEvent(LAP_EVENTS_BUFFER, lap);
            } else {
                if (candidate)
                    RawEventsListModel::pushEvent(STOP_EVENTS_BUFFER, candidate);
                event = lap;
                return Finish2Kind;
            }
        }
    }
    if (!candidate)
        return boost::none;
    event = candidate;
    return Finish1Kind;
}

// The finish of a track that already finished: stored as its skipped
// finish (the track's number as bib and run), sent and printed, so that
// nothing the line gave is lost.
void ParallelSlalomThread::storeSkippedFinish(int track, EventPtr& event)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model)
        return;
    event->setLogicalChannel(Qiv3Enum::QSTOP);
    event->setAux(challengeNumber());
    EventPtr stored = model->storeRawEvent(uint(track), event, uint(track), flagOf(track) | SkippedFinishFlags);
    if (!stored)
        return;
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stored, SkippedSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stored, PrintOutput::SkippedKind, PrintOutput::PrintAlways);
}

// A dropped impulse is confirmed with the turn's impulse: it was taken
// over, and is never replayed.
void ParallelSlalomThread::dropImpulse(const EventPtr& event)
{
    if (event)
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

void ParallelSlalomThread::applyEvent(int kind, EventPtr& event)
{
    switch (kind) {
    case StartKind:
        handleStartImpulse(event);
        break;
    case SecondStartKind:
        handleSecondStart(event);
        break;
    case Finish1Kind:
        handleFinish(1, event);
        break;
    case Finish2Kind:
        handleFinish(2, event);
        break;
    case StageKind:
        handleStageInput(event->LogicalChannel() == Stage1Channel ? 1 : 2, event);
        break;
    case Lap1Kind:
    case Lap2Kind:
        if (handleLap(kind == Lap1Kind ? 1 : 2, event))
            emit uiStatusRefresh();
        break;
    default:
        break;
    }
}

void ParallelSlalomThread::handleStartImpulse(EventPtr& /*event*/) {}

void ParallelSlalomThread::handleSecondStart(EventPtr& /*event*/) {}

void ParallelSlalomThread::handleFinish(int /*track*/, EventPtr& /*event*/) {}

void ParallelSlalomThread::handleStageInput(int /*track*/, EventPtr& /*event*/) {}

boost::optional<EventTimes> ParallelSlalomThread::handleLap(int /*track*/, EventPtr& /*event*/)
{
    return boost::none;
}

} // namespace Kx::Qiv3::UI
