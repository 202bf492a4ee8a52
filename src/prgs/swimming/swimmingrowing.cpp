// Rowing on the swimming worker: several heats run at once, so a start
// that finds the current heat under way starts the next ready one, and a
// lap or finish impulse is offered to the heats in turn until one claims
// it; the boat's lane comes from the input or from the operator.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/swimmingrules.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using SwimmingLanes::laneOf;
using K = Qiv3Enum;

// In a rowing event's logical channel this value marks a finish; acceptRowingImpulse swaps it in
// for the heat's last lap, so later tests compare with one value.
constexpr uint RowingFinish = K::QSTOP;
// A second start within 2 s of the last one is its bounce.
constexpr qint64 DoubleStartTicks = 100000;
constexpr int RowingMessageMs = 2000;
// The inputs of the odd line-input pods: boats 9 and 10 onwards.
constexpr qint64 FirstPodInput = 16;
// 175 closes the last block of sixteen with bit 16 clear (160 to 175), which rowingLaneOf reads as
// an odd pod.
constexpr qint64 LastPodInput = 175;

bool isStopInput(qint64 physical)
{
    return physical == K::QSTOP_KEY || physical == K::QSTOP_LINE;
}

bool isLapInput(qint64 physical)
{
    return physical == K::QLAP_KEY || physical == K::QLAP_LINE;
}

// Both flags count: startRowingHeat sets the one and clears the other in a single edit, and until
// then the heat gets no impulses.
bool isHeatRunning(uint flags)
{
    return (flags & SWEnum::FLAG_RACE_STARTED) && !(flags & SWEnum::FLAG_RACE_READY);
}

} // namespace

// Derives the boat's lane from the physical input alone, then checks it against the heat's record.
// The result is 0 when the number is no lane, the boat is not both present and in the race, or its
// lane is locked. classifyEvent passes this result on as its own.
uint SwimmingThread::rowingLaneOf(uint run, Entities::EntityPtr<Entities::Event>& event) const
{
    const qint64 physical = event->PhysicalChannel();
    // Inputs 16 to 31 have bit 16 set and count from lane 1, so 18 gives 2 + 1 = 3; inputs 32 to
    // 47 have it clear and count from lane 9, so 33 gives 1 + 9 = 10.
    const bool oddPod = physical >= FirstPodInput && physical <= LastPodInput && !(physical & 16);
    const uint candidate = uint(physical % 16) + (oddPod ? 9 : 1);
    uint lane = 0;
    if (SwimmingLanes::isLane(candidate)) {
        const uint flags = readHeat(run, [candidate](const SwimmingHeat& heat) { return laneOf(heat, candidate).flags; });
        const uint inRace = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
        if ((flags & inRace) == inRace && !(flags & SWEnum::FLAG_LANE_LOCKED))
            lane = candidate;
    }
    // Written for lane 0 too, so the event does not keep an earlier lane.
    event->setAux(qint64(lane));
    return lane;
}

// --- The rowing start ---

void SwimmingThread::rowingDoubleStart(EventPtr& event)
{
    // A start ends here in one of three ways: kept as a skipped bounce, kept as a skipped start
    // because no heat is ready, or used to start the next ready heat.
    EventsListModelEx* model = events();
    if (!model)
        return;
    const EventPtr last = lastStartEvent();
    // With the last start at 1,000,000 ticks, an impulse at 1,099,999 is a bounce and one at
    // 1,100,000 is not. If either time is missing the test is passed over.
    if (last && last->Ticks() && event->Ticks() && *event->Ticks() < *last->Ticks() + DoubleStartTicks) {
        if (!model->skipRawEvent(event, uint(last->Run()), START_BIT_FLAG)) {
            storeRefused(event);
            return;
        }
        Utils::showInfoMessage(tr("Double Start!!"), RowingMessageMs, QStringLiteral("#d29730"));
        return;
    }
    // The search runs down from the highest heat and stops at the current heat or at the first one
    // not ready, so the heat above it is the lowest of the ready ones at the top. With heat 3
    // current, 4 under way and 5 onwards ready, it stops at 4 and heat 5 starts.
    const uint current = currentRun();
    uint run = uint(Qiv3Enum::QMAX_RUN_NUMBER);
    while (run != current && run > 0
           && (readHeat(run, [](const SwimmingHeat& heat) { return heat.flags; }) & SWEnum::FLAG_RACE_READY))
        --run;
    if (run == uint(Qiv3Enum::QMAX_RUN_NUMBER)) {
        // No heat waits for a start: the impulse is kept as a skipped start
        // rather than lost.
        if (!model->skipRawEvent(event, current, START_BIT_FLAG))
            storeRefused(event);
        return;
    }
    startRowingHeat(run + 1, event);
}

// Offers the start to each lane in turn and keeps the last start event returned. The heat is
// marked as started only after the lanes, so a refusal before the first stored start leaves its
// record's start event and flags untouched here.
void SwimmingThread::startRowingHeat(uint run, EventPtr& event)
{
    EventPtr lastStart;
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        bool reused = false;
        bool refused = false;
        const EventPtr start = startLane(run, lane, event, !lastStart, reused, refused);
        // Once one lane has its start, a later refusal no longer stops the heat from starting.
        if (refused && !lastStart) {
            m_heldEvent.reset();
            return;
        }
        if (start)
            lastStart = start;
    }
    {
        // rowingDoubleStart measures the next bounce from this event, which lastStartEvent reads
        // under the same lock.
        QMutexLocker lock(&m_memoryMutex);
        if (lastStart)
            m_lastStartEvent = lastStart;
    }
    // Clearing the ready flag also takes the heat out of the search for the next heat to start.
    editHeat(run, [&lastStart](SwimmingHeat& heat) {
        heat.startEvent = lastStart;
        heat.flags = (heat.flags | SWEnum::FLAG_RACE_STARTED) & ~uint(SWEnum::FLAG_RACE_READY);
    });
    RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr; printer && lastStart) {
        printer->printLineFeed(1);
        printer->printEventLine(lastStart, PrintOutput::SwimmingStartKind, 0);
    }
    if (EventsListModelEx* model = events(); model && lastStart)
        saveInfoIndex(model->count(false));
}

// --- Lap and finish impulses ---

void SwimmingThread::rowingImpulse(EventPtr& event)
{
    // One reading of the clock serves all the heats, so their rearm windows are judged at the same
    // moment. Lower heat numbers are asked first, and a heat that declines has not changed the
    // event.
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    for (uint run = 1; run <= uint(Qiv3Enum::QMAX_RUN_NUMBER); ++run) {
        uint lap = 0;
        uint lane = 0;
        bool handled = false;
        acceptRowingImpulse(event, now, run, lap, lane, handled);
        if (handled || !m_heldEvent)
            return;
    }
}

// Gives the running heat with the greatest start time, or 0 when none runs. A start without ticks
// counts as 0, and on equal times the lower heat number stays.
uint SwimmingThread::latestStartedHeat() const
{
    QMutexLocker lock(&m_memoryMutex);
    uint latest = 0;
    qint64 latestTicks = 0;
    for (uint run = 1; run < HeatRecords; ++run) {
        const SwimmingHeat& heat = m_heats[size_t(run)];
        if (!isHeatRunning(heat.flags) || !heat.startEvent)
            continue;
        const qint64 ticks = heat.startEvent->Ticks().value_or(0);
        if (latest == 0 || ticks > latestTicks) {
            latest = run;
            latestTicks = ticks;
        }
    }
    return latest;
}

// Decides first whether this heat claims the impulse, then finds the lane, and last hands the
// touch on. The decision works on a copy of the heat, so changes go through editHeat and not
// through that copy.
void SwimmingThread::acceptRowingImpulse(EventPtr& event, qint64 now, uint run, uint& lap, uint& lane,
                                         bool& handled)
{
    handled = false;
    lane = 0;
    const SwimmingHeat heat = swimmingHeat(run);
    if (!heat.startEvent || (heat.flags & SWEnum::FLAG_RACE_FINISH_ALL))
        return;
    lap = uint(event->LogicalChannel());
    if (lap == heat.totalLaps)
        lap = RowingFinish;
    if (!isHeatRunning(heat.flags))
        return;
    // The window opens at the leader's last pass and lasts rearmTime seconds; without a leader
    // time it is closed.
    const bool inWindow = heat.leaderTicks && now - *heat.leaderTicks <= heat.rearmTime * TicksPerSecond;
    const uint current = currentRun();
    const qint64 physical = event->PhysicalChannel();
    const SWEnum::Configuration variant = configuration();
    const bool withoutNumbers = variant == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    if (m_program && m_program->isAssignRowingEventsOnlyToCurrentRun()) {
        if (lap != RowingFinish || run != current)
            return;
    } else if (lap == RowingFinish) {
        // With 4 laps and the leader at 3, the finish belongs to this heat. Once the leader is at
        // 4 and the window has closed, only the latest started heat still claims it.
        const bool leaderStillOut = heat.leaderLap < heat.totalLaps || (heat.leaderLap == heat.totalLaps && inWindow);
        if (!leaderStillOut && latestStartedHeat() != run)
            return;
    } else {
        if (withoutNumbers)
            return;
        // With the leader at lap 2, lap 3 is claimed as a new lead while nobody has finished, and
        // lap 2 only within the window; a lap input is claimed by the current heat whatever its
        // lap.
        const bool newLeader = !(heat.flags & SWEnum::FLAG_RACE_FINISH_ONE) && lap > heat.leaderLap;
        if (!newLeader && !(run == current && isLapInput(physical)) && !(lap == heat.leaderLap && inWindow))
            return;
    }
    // From here the impulse is this heat's even if no lane is found, so rowingImpulse does not
    // offer it to the next heat.
    handled = true;
    qint64 kind = TouchPadKind;
    if (isStopInput(physical) && event->LogicalChannel() == qint64(RowingFinish) && !withoutNumbers) {
        if (physical == K::QSTOP_KEY)
            kind = KeyboardKind;
        if (run == current && heat.startEvent->Ticks() && event->Ticks()) {
            const EventPtr winner = winnerEvent();
            // The first finish shows the net time since the start, later ones the gap to the
            // winner; both go up before the operator is asked for the lane.
            if (!(heat.flags & SWEnum::FLAG_RACE_FINISH_ONE)) {
                qint64 net = *event->Ticks() - *heat.startEvent->Ticks();
                DateTime::roundNetTime(net);
                showTime(net);
            } else if (winner && winner->Ticks()) {
                qint64 gap = *event->Ticks() - *winner->Ticks();
                DateTime::roundNetTime(gap);
                showGap(gap);
            }
        }
        lane = promptStartedLane(run).value_or(0);
    } else if (!isLapInput(physical) || withoutNumbers) {
        // These impulses name no boat, so they are recorded with the time alone and skip the lane
        // handling below.
        if (physical == K::QAUX_LINE || withoutNumbers) {
            pulseOutput();
            recordWithoutLane(run, event, heat);
            lane = 0;
            return;
        }
        event->setLogicalChannel(qint64(lap));
        lane = rowingLaneOf(run, event);
    } else {
        if (physical == K::QLAP_KEY)
            kind = KeyboardKind;
        // Another heat's post without a lane is asked for as the current
        // heat's is: the boat's pass is the operator's to place.
        lane = promptStartedLane(run).value_or(0);
        if (lane != 0) {
            // The boat's own count replaces the lap the impulse came with: after 2 counted laps
            // this pass is lap 3, while a boat already finished keeps the finish value.
            const uint counted = maxLaps(run, lane);
            lap = counted == RowingFinish ? RowingFinish : counted + 1;
            event->setLogicalChannel(qint64(lap));
        }
    }
    if (lane == 0)
        return;
    const uint channel = uint(event->LogicalChannel());
    const bool newLeader =
        (channel == RowingFinish && heat.leaderLap != heat.totalLaps) || (channel != RowingFinish && channel > heat.leaderLap);
    // The lane's flags are read afresh, and before rearmLane, which may arm the lane and so hide
    // whether it was armed when the boat arrived.
    if (run == current && channel == RowingFinish
        && (readHeat(run, [lane](const SwimmingHeat& record) { return laneOf(record, lane).flags; })
            & SWEnum::FLAG_LANE_ARMATA))
        raiseRunningTimeFlags(false);
    // This restarts the window that inWindow measures for the impulses that follow.
    if (newLeader && event->Ticks())
        editHeat(run, [&event](SwimmingHeat& record) { record.leaderTicks = event->Ticks(); });
    rearmLane(run, lane, event->Ticks().value_or(now));
    acceptTouch(run, event, lane, StopSourceOf, kind, 0);
}

void SwimmingThread::pulseOutput() const
{
    if (const auto frame = programFrameHooks(); frame && frame->setOutputs)
        frame->setOutputs(0, 0, SwimmingThread::PulseBit, 0);
    if (const auto workers = programWorkerHooks(); workers && workers->loadSoftwareTimer)
        workers->loadSoftwareTimer(SwimmingThread::PulseTimer, SwimmingThread::PulseCount);
}

// The finish channel and the heat number are set first, because the serial line, the stored event
// and the printouts all take them from the event.
void SwimmingThread::recordWithoutLane(uint run, EventPtr& event, const SwimmingHeat& heat)
{
    event->setLogicalChannel(qint64(RowingFinish));
    event->setRun(run);
    RunningRace* open = race();
    SerialOutput* serial = open ? open->serial() : nullptr;
    if (serial)
        serial->serialOutEvent(true, true, event, '0', false);
    EventPtr recorded = event;
    if (configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI) {
        EventsListModelEx* model = events();
        // From here the event returned by the list is the one printed. A refusal ends the method
        // before the net time and the printouts, though the serial line has already gone out.
        recorded = model ? model->skipRawEvent(event, run, STOP_BIT_FLAG) : EventPtr();
        if (!recorded) {
            storeRefused(event);
            return;
        }
        addToResultsList(recorded);
    }
    if (serial && heat.startEvent && heat.startEvent->Ticks() && event->Ticks())
        sendNetTimeLines(*serial, *event->Ticks() - *heat.startEvent->Ticks(), run, *event);
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printEventLine(recorded, PrintOutput::TimeOfDayKind, PrintOutput::PrintAlways);
    printResults(recorded, 0);
}

} // namespace Kx::Qiv3::UI
