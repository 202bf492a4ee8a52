// The operator's corrections that take laps back: a lane's official lap or
// manual time deleted with the laps after it renumbered, a heat cleared so
// that it can be started again, and the start time of a heat entered or
// moved. Each keeps the stored events and the race memory in step.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/swimmingcorrections.h"
#include "events/swimmingrules.h"
#include "prgs/programframe/workerkeypad.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>
#include <QUuid>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using SwimmingLanes::laneOf;

// The logical channel a manual finish gets when renumberManualLapsAfter turns it into a stop
// event.
constexpr uint DeletionStop = Qiv3Enum::QSTOP;
constexpr int DeletionNotSilent = 0;
// The pause that lets a running-time pass end before a heat is cleared.
constexpr int ClearHeatPauseMs = 100;
// The heat's start marks on the boards.
constexpr uint StartMarksCode = 37;
constexpr uint ClearedHeatMode = 8;
// A start's time shown for its correction.
constexpr uint StartTimeFormat = Qiv3Enum::QFMT_CRONO | Qiv3Enum::QLEFT_OVERWRITE;

// Lap counts are unsigned, so the subtraction stops at zero: a count of 1 reduced by a step of 2
// gives 0, not a huge number.
uint reducedBy(uint count, uint step)
{
    return count > step ? count - step : 0;
}

// Returns a reference into the record, so the caller edits one side's word alone, where
// setLaneBits writes both. Any side other than 0 means the second word.
uint& deletionSideFlags(LaneHeats::Lane& lane, int side)
{
    return side == 0 ? lane.flags : lane.flags2;
}

} // namespace

// --- An official lap deleted ---

void SwimmingThread::deleteLap(uint run, uint lane, uint lap, bool forceDeleteManual, bool report)
{
    // The lane's count is lowered first, then the stored event is annulled and the later ones
    // moved down, because the renumbering reads the lowered count as its limit. A manual time of
    // the same lap may follow the official one. With report false there is no pause, no ranking
    // and no message: only memory and events change.
    handOn(QStringLiteral("deleteLap %1/%2 lap %3 manual %4 report %5%6")
               .arg(run)
               .arg(lane)
               .arg(lap)
               .arg(forceDeleteManual)
               .arg(report)
               .arg(isWaiting() ? QStringLiteral(" (loop parked)") : QString()));
    EventsListModelEx* model = events();
    if (!SwimmingLanes::isLane(lane) || !isHeatRun(run) || !model) {
        if (report)
            showLapEditMessage(tr("Event not found!"));
        return;
    }
    const uint sides = poolSides();
    // With two sides in use, a side's count moves by two for each lap taken back, so a side at 4
    // falls to 2. With one side it falls to 3.
    const uint step = sides < 2 ? 1 : 2;
    // A copy from before the edits. The checks below read the old count and the old last touch
    // from it, while the bib number and the total of laps stay as they were.
    SwimmingHeat heat = swimmingHeat(run);
    int side = 0;
    // Lap 0 asks for the last lap of the side that laneSide picks; a given lap number decides its
    // own side.
    if (lap == 0) {
        side = SwimmingLaps::laneSide(heat, lane, sides);
        lap = laneOf(heat, lane).laps[size_t(side)];
    } else {
        side = SwimmingLaps::sideOfLap(heat, lap, sides);
    }
    const uint counted = laneOf(heat, lane).laps[size_t(side)];
    // Only a lap already counted can go. With a count of 4, lap 5 is refused, and lap 0 has become
    // 4 by now. On a side without laps, lap 0 stays 0 and is refused too.
    if (counted == 0 || lap == 0 || lap > counted) {
        if (report)
            showLapEditMessage(tr("Event not found!"));
        return;
    }
    const bool current = run == currentRun();
    // The loop is parked under the same two conditions that lead to showDeletionResult at the end,
    // which lets it go on. Changing one condition without the other would leave the loop parked or
    // resume it without a pause.
    if (report && current)
        pauseAndWait();
    // The first test keeps an empty touch from matching an empty winner. When the side's last
    // touch is the winner's, the gap measured from it no longer holds and is withdrawn.
    if (laneOf(heat, lane).touchEvent[size_t(side)] && laneOf(heat, lane).touchEvent[size_t(side)] == winnerEvent()) {
        if (RunningRace* open = race())
            open->setRunningTimeFlag(false);
        showGap(boost::none);
    }
    editHeat(run, [&](SwimmingHeat& edited) {
        // setAbandon puts the lane's first-side count at the total of laps, so a retired lane
        // standing at the total loses its retirement with this lap. The test has to come before
        // the reduction, after which the count no longer equals the total.
        Lane& record = laneOf(edited, lane);
        if (record.laps[size_t(side)] == edited.totalLaps && (record.sideFlags(side) & SWEnum::FLAG_LANE_RITIRATO))
            SwimmingLanes::setLaneBits(record, SWEnum::FLAG_LANE_RITIRATO, false);
        record.laps[size_t(side)] = reducedBy(record.laps[size_t(side)], step);
    });
    const uint bib = laneOf(heat, lane).bibNumber;
    const bool onlyManual = m_program && m_program->isOnlyManual();
    EventPtr official = findLapEvent(run, bib, lap, false, true);
    if (official) {
        // Keeps hold of the official event across the annulment, because its AUTO flag is still
        // needed to decide what happens to the manual time.
        const EventPtr deleted = official;
        model->annulEvent(official, false);
        renumberLapsAfter(lane, run, lap, deleted);
        // A manual-only configuration keeps its manual finish under its
        // lap number.
        EventPtr manual;
        if (onlyManual && lap == heat.totalLaps) {
            EventFilter filter;
            model->clearFilter(filter, true);
            filter.run = run;
            filter.bibNumber = bib;
            filter.logicalChannel = lap;
            filter.andMask = SWIMMING_MANUAL_FLAG;
            // An abandonment is stored as a stop with NA_FLAG, so excluding that flag keeps it
            // from being taken for the manual finish.
            filter.nandMask = SKIPPED_FLAG | NA_FLAG | NP_FLAG | ANN_FLAG;
            manual = model->find(filter, true);
        } else {
            manual = findLapEvent(run, bib, lap, true, true);
        }
        // The AUTO flag on either event ties the pair together, so the manual time goes with the
        // official lap even when the caller did not force it.
        const bool generated =
            (deleted->Flag() & SWIMMING_AUTO_FLAG) || (manual && (manual->Flag() & SWIMMING_AUTO_FLAG));
        // Otherwise the manual time is independent of the deleted touch and keeps its number and
        // its count.
        if (manual && (onlyManual || forceDeleteManual || generated)) {
            // The edit hands back the lowered count, which renumberManualLapsAfter takes as its
            // limit.
            const uint manualCount = editHeat(run, [&](SwimmingHeat& edited) {
                uint& manualLaps = laneOf(edited, lane).manualLaps[size_t(side)];
                manualLaps = reducedBy(manualLaps, step);
                return manualLaps;
            });
            const EventPtr manualDeleted = manual;
            EventsListModelEx::EventChanges changes;
            changes.orMask = ANN_FLAG;
            model->modifyEvent(manual, changes);
            renumberManualLapsAfter(lane, run, lap, manualCount, manualDeleted);
        } else if (!manual && onlyManual) {
            // In a manual-only configuration the manual count follows the official one even when
            // no manual event was found for this lap, and the later manual times still move down.
            const uint manualCount = editHeat(run, [&](SwimmingHeat& edited) {
                uint& manualLaps = laneOf(edited, lane).manualLaps[size_t(side)];
                manualLaps = reducedBy(manualLaps, step);
                return manualLaps;
            });
            renumberManualLapsAfter(lane, run, lap, manualCount, EventPtr());
        }
    }
    // Needed even when no stored event was found, since the side's count has been lowered in
    // either case.
    settleSideTouch(run, lane, side, false);
    if (!report)
        return;
    if (current)
        showDeletionResult(run, lane, side, true);
    showLapEditMessage(tr("Event deleted!"));
}

// What follows a deletion in the current heat: the lane rearmed and shown,
// the heat ranked, the loop let go on and the boards redrawn when the
// leader's lap changed.
void SwimmingThread::showDeletionResult(uint run, uint lane, int side, bool official)
{
    // Expects the loop parked by the caller and resumes it exactly once, at one of two places:
    // before the boards are redrawn for a manual time, after it for an official lap.
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    rearmLane(run, lane, now);
    refreshLaneDisplay(lane, true, side);
    RunningRace* open = race();
    calcRanking(run, open ? open->realTimeRankingModel() : nullptr, DeletionNotSilent);
    // Taking a lap back can change the places of the lanes already arrived, so they are marked as
    // changed once the new ranking is there.
    editHeat(run, [](SwimmingHeat& heat) {
        for (Lane& record : heat.lanes)
            if (record.flags & SWEnum::FLAG_LANE_ARRIVATA)
                record.flags |= SWEnum::FLAG_LANE_VARIATA;
    });
    const uint sides = poolSides();
    // For an official lap, the lane now stands one below the leader's lap: with the leader at 6
    // and the lane back at 5, the boards showed a lap that is gone. For a manual time the question
    // is whether the lane's next lap is the last of the heat. It is put to a copy, so the race
    // memory cannot change.
    const bool leaderLapReached = readHeat(run, [&](const SwimmingHeat& heat) {
        if (official)
            return laneOf(heat, lane).laps[size_t(SwimmingLaps::laneSide(heat, lane, sides))] + 1 == heat.leaderLap;
        SwimmingHeat copy = heat;
        return SwimmingLaps::nextLap(copy, lane, SwimmingLaps::laneSide(heat, lane, sides), sides, false)
               == heat.totalLaps;
    });
    if (!official)
        resumeAfterEdit();
    if (BoardOutput* board = leaderLapReached && open ? open->displayboard() : nullptr) {
        board->clear(false, true);
        board->reenable(false, true);
    }
    if (official)
        resumeAfterEdit();
    refreshLaneDirection(lane, boost::none);
    refreshResultsList();
}

// A side left without laps (manual laps) has no last touch (manual time)
// either; true when it was so.
bool SwimmingThread::forgetEmptySide(uint run, uint lane, int side, bool manual)
{
    // The count is tested and the event dropped in the same edit, so no other edit can come
    // between the two.
    return editHeat(run, [&](SwimmingHeat& edited) {
        Lane& record = laneOf(edited, lane);
        if ((manual ? record.manualLaps : record.laps)[size_t(side)] != 0)
            return false;
        (manual ? record.manualEvent : record.touchEvent)[size_t(side)].reset();
        return true;
    });
}

// Moves the official events after the deleted lap down by one number. The caller must have lowered
// the side's count and annulled the event first: the count is read from memory here and limits the
// loop, and the annulled event has freed the first number.
void SwimmingThread::renumberLapsAfter(uint lane, uint run, uint lap, const EventPtr& deleted)
{
    Q_UNUSED(deleted)
    EventsListModelEx* model = events();
    const uint sides = poolSides();
    const SwimmingHeat heat = swimmingHeat(run);
    const int side = SwimmingLaps::sideOfLap(heat, lap, sides);
    const Lane& record = laneOf(heat, lane);
    if (forgetEmptySide(run, lane, side, false) || !model)
        return;
    const uint counted = record.laps[size_t(side)];
    bool moved = false;
    // Goes upwards, so each number is free before the next event takes it. In a heat of 8, a lane
    // at 5 laps that lost lap 3 now counts 4: event 4 becomes 3, event 5 becomes 4, and the loop
    // ends at 5. A lap without an event is passed over.
    for (uint newNumber = lap; counted >= newNumber && newNumber < heat.totalLaps;) {
        const uint next = newNumber + 1;
        EventPtr found = findLapEvent(run, record.bibNumber, next, false, false);
        if (found) {
            // Sent while the event still carries its old number, so that the serial lines drop
            // that one before they get the new.
            sendEditedEvent(found, 'a');
            EventsListModelEx::EventChanges changes;
            changes.logicalChannel = newNumber;
            // The new number is below the total of laps, so a former finish cannot remain a stop
            // and becomes an ordinary lap.
            changes.flag = (found->Flag() & ~STOP_BIT_FLAG) | LAP_BIT_FLAG;
            if (model->modifyEvent(found, changes)) {
                sendEditedEvent(found, '0');
                moved = true;
            }
        }
        newNumber = next;
    }
    if (moved && run == currentRun())
        refreshResultsList();
}

// --- A manual lap deleted ---

void SwimmingThread::deleteManualLap(uint run, uint lane, uint lap)
{
    // Annuls a manual time and moves the later ones down; the official lap stays unless it was
    // made from that time. A manual-only configuration is turned away, since there deleteLap takes
    // back the manual time together with the lap.
    handOn(QStringLiteral("deleteManualLap %1/%2 lap %3").arg(run).arg(lane).arg(lap));
    if (m_program && m_program->isOnlyManual())
        return;
    EventsListModelEx* model = events();
    if (!SwimmingLanes::isLane(lane) || !isHeatRun(run) || !model) {
        showLapEditMessage(tr("Event not found!"));
        return;
    }
    const uint sides = poolSides();
    const uint step = sides < 2 ? 1 : 2;
    const SwimmingHeat heat = swimmingHeat(run);
    const int side = SwimmingLaps::manualLaneSide(heat, lane, sides);
    // Refers to the copy above, so its counts are still the old ones after the edits below.
    const Lane& record = laneOf(heat, lane);
    const uint manualCount = record.manualLaps[size_t(side)];
    if (lap == 0)
        lap = manualCount;
    // The upper limit is the side's count of official laps, not of manual times.
    if (manualCount == 0 || lap == 0 || lap > record.laps[size_t(side)]) {
        showLapEditMessage(tr("Event not found!"));
        return;
    }
    const bool current = run == currentRun();
    if (current)
        pauseAndWait();
    const uint reduced = editHeat(run, [&](SwimmingHeat& edited) {
        uint& manualLaps = laneOf(edited, lane).manualLaps[size_t(side)];
        manualLaps = reducedBy(manualLaps, step);
        return manualLaps;
    });
    EventPtr manual = findLapEvent(run, record.bibNumber, lap, true, true);
    // This way out comes after the pause, so the loop has to be let go on here as well.
    if (!manual) {
        if (current)
            resumeAfterEdit();
        return;
    }
    const EventPtr manualDeleted = manual;
    EventsListModelEx::EventChanges annul;
    annul.orMask = ANN_FLAG;
    model->modifyEvent(manual, annul);
    // Only the side that lost its manual time has this flag cleared; the lane's other side keeps
    // its own.
    editHeat(run, [&](SwimmingHeat& edited) {
        deletionSideFlags(laneOf(edited, lane), side) &= ~uint(SWEnum::FLAG_LANE_LIMITE);
    });
    renumberManualLapsAfter(lane, run, lap, reduced, manualDeleted);
    settleSideTouch(run, lane, side, true);
    EventPtr official = findLapEvent(run, record.bibNumber, lap, false, false);
    if (official && (official->Flag() & SWIMMING_AUTO_FLAG)) {
        // The touch was made from this manual time: it goes with it.
        const EventPtr touch =
            readHeat(run, [&](const SwimmingHeat& memory) { return laneOf(memory, lane).touchEvent[size_t(side)]; });
        if (touch && touch == winnerEvent()) {
            if (RunningRace* open = race())
                open->setRunningTimeFlag(false);
            showGap(boost::none);
        }
        // The count must fall before renumberLapsAfter is called, which reads it from memory as
        // its limit.
        editHeat(run, [&](SwimmingHeat& edited) {
            uint& laps = laneOf(edited, lane).laps[size_t(side)];
            laps = reducedBy(laps, step);
        });
        const EventPtr deleted = official;
        model->annulEvent(official, false);
        renumberLapsAfter(lane, run, lap, deleted);
        settleSideTouch(run, lane, side, false);
    }
    if (current)
        showDeletionResult(run, lane, side, false);
    showLapEditMessage(tr("Event deleted!"));
}

// Works like renumberLapsAfter on the manual times, but the limit is the count the caller has
// already lowered. With 3 manual times and the second deleted, count is 2: event 3 becomes 2 and
// the loop ends.
void SwimmingThread::renumberManualLapsAfter(uint lane, uint run, uint lap, uint count, const EventPtr& deleted)
{
    Q_UNUSED(deleted)
    EventsListModelEx* model = events();
    const uint sides = poolSides();
    const SwimmingHeat heat = swimmingHeat(run);
    const int side = SwimmingLaps::sideOfLap(heat, lap, sides);
    const Lane& record = laneOf(heat, lane);
    if (forgetEmptySide(run, lane, side, true) || !model)
        return;
    const SWEnum::Configuration variant = configuration();
    const bool finishFromManual = variant == SWEnum::CONFIGURAZIONE_MANUALE
                                  || variant == SWEnum::CONFIGURAZIONE_CANOTTAGGIO
                                  || variant == SWEnum::CONFIGURAZIONE_CLIMBING;
    for (uint newNumber = lap; count >= newNumber && newNumber < heat.totalLaps;) {
        const uint next = newNumber + 1;
        EventPtr found = findLapEvent(run, record.bibNumber, next, true, false);
        if (found) {
            // An event stored one past the last lap, such as 9 in a heat of 8, becomes the stop
            // event. Every other one takes the new number as an ordinary lap. The LAP and STOP
            // flags are exchanged to match the channel.
            const bool finish = uint(found->LogicalChannel()) == heat.totalLaps + 1;
            EventsListModelEx::EventChanges changes;
            changes.logicalChannel = finish ? DeletionStop : newNumber;
            changes.flag = finish ? (found->Flag() & ~LAP_BIT_FLAG) | STOP_BIT_FLAG
                                  : (found->Flag() & ~STOP_BIT_FLAG) | LAP_BIT_FLAG;
            if (model->modifyEvent(found, changes) && finish && finishFromManual) {
                // In the variants above, the manual time that has become the finish also counts as
                // a touch, so a new event with its time and channels goes through acceptTouch.
                // This happens only if the list accepted the change.
                auto touch = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
                touch->setTicks(found->Ticks());
                touch->setPhysicalChannel(found->PhysicalChannel());
                touch->setLogicalChannel(found->LogicalChannel());
                acceptTouch(run, touch, lane, 2, 2, boost::none);
            }
        }
        newNumber = next;
    }
}

// --- A heat cleared for a new start ---

bool SwimmingThread::deleteTrial(uint run, bool askConfirmation)
{
    // Returns false only before anything is changed: the run is not a heat, or the operator said
    // no. For the current heat, the wait message shown and the loop parked here are both undone by
    // announceClearedHeat; another heat needs neither.
    handOn(QStringLiteral("deleteTrial %1 ask %2").arg(run).arg(askConfirmation));
    if (!isHeatRun(run))
        return false;
    if (askConfirmation && !EventsListModelEx::askSure(tr("Annul start")))
        return false;
    const bool current = run == currentRun();
    RunningRace* open = race();
    if (current) {
        const auto frame = programFrameHooks();
        if (frame && frame->showWaitPlease)
            frame->showWaitPlease(false, true);
        if (frame && frame->stopRunningTime)
            frame->stopRunningTime();
        if (open)
            open->setRunningTimeFlag(false);
        QThread::msleep(ClearHeatPauseMs);
        pauseAndWait();
        // The lock ends with this block, before clearHeatForNewStart begins its own edits of the
        // memory.
        QMutexLocker lock(&m_memoryMutex);
        m_referenceStart.reset();
        m_winnerEvent.reset();
    }
    clearHeatForNewStart(run, current);
    if (current)
        announceClearedHeat(run);
    return true;
}

// The order matters: the old start is read and printed as annulled before the memory forgets it,
// then the events are annulled, then the lanes are emptied and shown.
void SwimmingThread::clearHeatForNewStart(uint run, bool current)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    const EventPtr start = readHeat(run, [](const SwimmingHeat& heat) { return heat.startEvent; });
    if (start && !(start->Flag() & ANN_FLAG)) {
        if (PrintOutput* printer = open ? open->printer() : nullptr)
            printer->printEventLine(start, PrintOutput::AnnulledKind, PrintOutput::PrintAlways);
    }
    editHeat(run, [](SwimmingHeat& heat) {
        // An assignment, so any other flag of the old race goes. The ready flag is also what lets
        // takesRecoveredStart accept a new start.
        heat.flags = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET;
        heat.leaderLap = 0;
        heat.startEvent.reset();
        heat.leaderTicks = boost::none;
    });
    if (model) {
        EventFilter filter;
        model->clearFilter(filter, false);
        filter.run = run;
        // The marks of absent lanes are left alone, in step with the inhabited bit kept below, so
        // an absent lane is still absent at the next start.
        filter.nandMask = NP_FLAG | ANN_FLAG;
        EventStatus(*model).setAllFlags(filter, ANN_FLAG, 0, 'a');
    }
    editHeat(run, [](SwimmingHeat& heat) {
        for (Lane& record : heat.lanes) {
            record.rank = 0;
            record.arrival = 0;
            record.balanceEvent.reset();
            // A side in use keeps only its presence and whether it is inhabited, and is marked as
            // changed. Arrival, retirement, disqualification and lock are dropped. A side not in
            // use keeps its word.
            for (uint* word : {&record.flags, &record.flags2})
                if (*word & SWEnum::FLAG_LANE_PRESENTE)
                    *word =
                        SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_VARIATA | (*word & SWEnum::FLAG_LANE_ABITATA);
            record.laps = {};
            record.manualLaps = {};
            record.touchEvent = {};
            record.manualEvent = {};
        }
    });
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        if (current) {
            refreshLaneDisplay(lane, true, 0);
            refreshLaneDisplay(lane, true, 1);
        }
        refreshLaneDirection(lane, boost::none);
    }
}

void SwimmingThread::announceClearedHeat(uint run)
{
    RunningRace* open = race();
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr) {
        ranking->clearRank();
        ranking->resetFilter();
    }
    if (BoardOutput* board = open ? open->displayboard() : nullptr) {
        using namespace SwimmingBoard;
        for (const int each : {0, 1})
            board->sendCommand(each, ClearResultCode, 0u, 0, RankingChannel, ClearedHeatMode, boost::none, boost::none,
                               boost::none, false);
        board->sendCommand(0, LeaderLaneCode, boost::none, 0, RankingChannel, ClearedHeatMode, boost::none, boost::none,
                           boost::none, false);
        board->sendCommand(1, LeaderLaneCode, boost::none, run, RankingChannel, ClearedHeatMode, boost::none,
                           boost::none, boost::none, false);
        for (const int each : {0, 1})
            board->sendCommand(each, StartMarksCode, boost::none, run, RankingChannel, ClearedHeatMode, boost::none,
                               boost::none, boost::none, false);
    }
    // Only the heat's number is filled in: the annulment concerns the whole heat, not one lane.
    if (SerialOutput* serial = open ? open->serial() : nullptr; serial && serial->hasAssignedOutput()) {
        SerialOutput::OutputRecord record;
        record.run = run;
        serial->serialOutRecord(record, QStringLiteral("a"), QStringLiteral("0"), 0, 1, false);
    }
    // The loop goes on only now, with events, memory and boards cleared, so it does not meet a
    // half-cleared heat.
    resumeAfterEdit();
    if (const auto workers = programWorkerHooks(); workers && workers->stopSoftwareTimer)
        workers->stopSoftwareTimer(PrgSwimming::RearmTimer);
    refreshResultsList();
    if (m_program && m_program->isArmedStartEnabled())
        m_program->setIsArmedStart(true);
    emit uiStatusRefresh();
    if (const auto frame = programFrameHooks(); frame && frame->hideWaitPlease)
        frame->hideWaitPlease();
}

// --- The start time of a heat ---

void SwimmingThread::editStartTime(uint run)
{
    // A heat without a timed start gets the entered time as a raw impulse; a heat that has one
    // gets its stored event corrected, and moveHeatStart carries the new time to the lanes.
    handOn(QStringLiteral("editStartTime %1").arg(run));
    if (!isHeatRun(run))
        return;
    const bool current = run == currentRun();
    RunningRace* open = race();
    if (current) {
        if (open)
            open->setRunningTimeFlag(false);
        pauseAndWait();
        if (const auto workers = programWorkerHooks(); workers && workers->stopCyclicEvent)
            workers->stopCyclicEvent(PrgSwimming::WorkerStatusCyclicEvent);
    }
    const EventPtr start = readHeat(run, [](const SwimmingHeat& heat) { return heat.startEvent; });
    WorkerKeypad* pad = keypad();
    QObject* field = form() ? form()->findChild<QObject*>(QStringLiteral("txtTime")) : nullptr;
    if (!start || !start->Ticks()) {
        // Zero stands for no entry, and also for a missing keypad; nothing is pushed then.
        const qint64 entered = pad ? pad->timeEntry().getTime(field, true, false, boost::none, 0, false, nullptr) : 0;
        if (entered != 0) {
            auto impulse = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            // The entry is a time of day, so the date is added to make full ticks.
            impulse->setTicks(entered + qint64(DateTime::getDate()));
            impulse->setLogicalChannel(0);
            impulse->setPhysicalChannel(0);
            RawEventsListModel::pushEvent(0, impulse);
        }
    } else if (EventsListModelEx* model = events(); model && pad) {
        emit timeChanged(
            DateTime::displayTime(qlonglong(*start->Ticks()), (open ? open->timePrecision() : 0u) | StartTimeFormat));
        // The correction works on a second pointer, so start still names the old event when
        // moveHeatStart looks it up by its id.
        EventPtr corrected = start;
        if (model->correctEvent(pad->timeEntry(), field, corrected, uint(start->BibNumber()), run,
                                uint(start->PhysicalChannel()), uint(start->LogicalChannel()), start->Flag(), false,
                                false, false)) {
            moveHeatStart(run, start);
        }
    }
    if (current)
        resumeAfterEdit();
}

// The corrected start's time given to every start of the heat and to the
// memory's, and the heat's times shown again.
void SwimmingThread::moveHeatStart(uint run, const EventPtr& before)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    EventFilter filter;
    model->clearFilter(filter, true);
    // The id outlives the correction: before may still hold the old time, while the list returns
    // the event with the new one.
    filter.idEvent = before->idEvent();
    EventPtr corrected = model->find(filter, true);
    if (!corrected || !corrected->Ticks())
        return;
    const qint64 ticks = *corrected->Ticks();
    SwimmingCorrections(*model).changeSwimmingStartTicks(corrected, ticks);
    // The lanes' starts are the heat's starts as the list now holds them.
    std::array<EventPtr, LaneCount> laneStarts;
    // The memory's lane starts may be outdated after the change in the list, so each is fetched
    // again by its id. All the lookups come before the edit, which then replaces the heat's start
    // and the lanes' starts together.
    const Heat lanes = heat(run);
    for (size_t index = 0; index < laneStarts.size(); ++index) {
        const EventPtr& old = lanes[index].startEvent;
        if (!old)
            continue;
        EventFilter byKey;
        model->clearFilter(byKey, true);
        byKey.idEvent = old->idEvent();
        laneStarts[index] = model->find(byKey, true);
    }
    editHeat(run, [&](SwimmingHeat& memory) {
        memory.startEvent = corrected;
        // A lane without a start, or whose start was not found in the list, keeps what it had.
        for (size_t index = 0; index < laneStarts.size(); ++index)
            if (laneStarts[index])
                memory.lanes[index].startEvent = laneStarts[index];
    });
    const bool current = run == currentRun();
    if (current) {
        {
            // The block releases the lock before the ranking is calculated. Only the current heat
            // has a reference start to move.
            QMutexLocker lock(&m_memoryMutex);
            m_referenceStart = corrected;
        }
        RunningRace* open = race();
        calcRanking(run, open ? open->realTimeRankingModel() : nullptr, DeletionNotSilent);
        refreshResultsList();
        refreshHeatDisplay();
        if (BoardOutput* board = open ? open->displayboard() : nullptr) {
            board->clear(false, true);
            board->reenable(false, true);
        }
    } else {
        refreshHeatDisplay();
    }
}

} // namespace Kx::Qiv3::UI
