// The operator's lap edits of a heat in the race memory: a lap added (and
// inserted among the laps found), a manual time made the official one, the
// heat's lap count changed with the re-labelling of its stored finishes and
// laps, and the rowing rearm countdown. An edit of the current heat parks the
// loop first and lets it go on at the end; other heats are edited under the
// memory lock while the loop runs.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QJsonValue>
#include <QMutexLocker>
#include <QUuid>

#include <utility>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using LapEditEventPtr = Entities::EntityPtr<Entities::Event>;
using SwimmingLanes::laneOf;

constexpr int LapEditMessageMs = 3000;
const QString LapEditGreen = QStringLiteral("#007743");
// Logical channel that stands in for the heat's last lap: in an 8-lap heat the eighth touch is
// stored under QSTOP and not under 8. Lookups and renumbering therefore have to translate the lap
// equal to totalLaps, and a new lap count means re-labelling stored events.
constexpr uint LapEditStop = Qiv3Enum::QSTOP;
// Official laps leave out manual times and void or status events; manual
// laps are the manual times among them.
constexpr qint64 OfficialLapExcluded = SWIMMING_MANUAL_FLAG | SKIPPED_FLAG | NA_FLAG | NP_FLAG | ANN_FLAG;
// Differs from the official mask just in letting SWIMMING_MANUAL_FLAG through. Neither mask holds
// SQ_FLAG, so the laps of a disqualified lane are still found.
constexpr qint64 ManualLapExcluded = SKIPPED_FLAG | NA_FLAG | NP_FLAG | ANN_FLAG;
// The events a lap-count change re-labels: neither speed, annulled nor not
// started.
constexpr qint64 RelabelExcluded = SPEED_BIT_FLAG | ANN_FLAG | NP_FLAG;
// The inserted-lap mark the rearm wait leaves out.
constexpr qint64 InsertedLapMark = FORCE_WRITE_FLAG;
// The lap dialogs: F1 to F3 empty, digits only.
constexpr int LapDigitsOnly = 0x10000;
constexpr int LapTextLength = 5;
constexpr int NetTimeTextLength = 8;
const QString NetTimeMask = QStringLiteral("00:00:00;0");
constexpr int NotSilent = 0;
constexpr int Silent = 1;
// Kind letters of the serial and print lines. A changed event goes out as withdrawn while it still
// has its old number and as shown once it has the new one; the filled letter marks laps that
// insertLap adds by itself.
constexpr char WithdrawnLine = 'a';
constexpr char ShownLine = '0';
constexpr char FilledLine = 'K';
// Lap channels lie below the swimming worker's own records (balance,
// lap operations) and the finish.
constexpr uint FirstRecordChannel = Qiv3Enum::QSWIMMING_BALANCE;

// Returns a reference into the lane, so a caller can set or clear bits in place. Side 0 uses
// flags, and a nonzero side uses flags2.
uint& lapEditSideFlags(LaneHeats::Lane& lane, int side)
{
    return side == 0 ? lane.flags : lane.flags2;
}

// Answers of askInput that count as a refusal: no key, F5 (the soft key labelled Cancel) and
// Escape. Other answers accept the text.
bool isLapEditCancel(int answer)
{
    return answer == 0 || answer == Qiv3Enum::QKEY_F5 || answer == Qiv3Enum::QKEY_ESCAPE;
}

// hh:mm:ss of a net time, as the time box takes it.
QString netTimeText(qint64 ticks)
{
    // Negative nets become zero and fractions of a second are dropped, so 3725.9 seconds are
    // handled as 3725.
    const qint64 seconds = qMax<qint64>(0, ticks) / TicksPerSecond;
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 01:02:05. Two is the
    // least width, so 100 hours or more would take three digits.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The parameter is taken by value because roundNetTime works in place; the caller's ticks stay as
// they were.
qint64 roundedLapNet(qint64 ticks)
{
    DateTime::roundNetTime(ticks);
    return ticks;
}

// A finish flagged as a lap and the other way round.
qint64 kindSwapped(qint64 flag, bool toFinish)
{
    // Clears one kind bit and sets the other, so an event is never both lap and finish. The
    // remaining bits, such as the manual, keyboard and disqualified marks, are carried over.
    return toFinish ? (flag & ~LAP_BIT_FLAG) | STOP_BIT_FLAG : (flag & ~STOP_BIT_FLAG) | LAP_BIT_FLAG;
}

} // namespace

// --- Shared steps of the edits ---

SwimmingThread::EventPtr SwimmingThread::findLapEvent(uint run, uint bibNumber, uint lap, bool manual,
                                                      bool backward) const
{
    // Without an events list the result is an empty pointer, the same answer as for a lap that was
    // not found. Callers have to test it.
    EventsListModelEx* model = events();
    if (!model)
        return EventPtr();
    // The total is read from the heat at the time of the search, so after a change of the lap
    // count the same number can mean another channel. With 8 laps, lap 8 is looked up as QSTOP;
    // with 10 laps it is looked up as channel 8.
    const uint totalLaps = readHeat(run, [](const SwimmingHeat& heat) { return heat.totalLaps; });
    EventFilter filter;
    model->clearFilter(filter, backward);
    filter.run = run;
    filter.bibNumber = bibNumber;
    filter.logicalChannel = lap == totalLaps ? LapEditStop : lap;
    filter.nandMask = manual ? ManualLapExcluded : OfficialLapExcluded;
    // A manual search demands the manual flag, while the official one rejects it through its mask.
    // A touch and a manual time of the same lap are thus never taken for each other.
    filter.andMask = manual ? SWIMMING_MANUAL_FLAG : 0;
    // A lap's number names one live event of the lane: the whole list is
    // searched, since an inserted lap is stored after the laps it precedes.
    return model->find(filter, true);
}

void SwimmingThread::settleSideTouch(uint run, uint lane, int side, bool manual)
{
    // Reads the bib and the count together in one access. The search runs between this read and
    // the edit below because findLapEvent reads the heat itself.
    const auto seen = readHeat(run, [lane, side, manual](const SwimmingHeat& heat) {
        const Lane& record = laneOf(heat, lane);
        return std::make_pair(record.bibNumber, manual ? record.manualLaps[size_t(side)] : record.laps[size_t(side)]);
    });
    // A count of 0 means no lap on this side, so the stored event is emptied without a search.
    // Otherwise the pointer is brought in line with the counter, which must already hold its final
    // value.
    const EventPtr found = seen.second == 0 ? EventPtr() : findLapEvent(run, seen.first, seen.second, manual, true);
    editHeat(run, [&](SwimmingHeat& heat) {
        Lane& record = laneOf(heat, lane);
        (manual ? record.manualEvent : record.touchEvent)[size_t(side)] = found;
    });
}

void SwimmingThread::showLapEditMessage(const QString& text) const
{
    Utils::showInfoMessage(text, LapEditMessageMs, LapEditGreen);
}

void SwimmingThread::sendEditedEvent(const EventPtr& event, char kind) const
{
    // The serial output is reached through the open race; with no race, no serial output or no
    // event, nothing is sent.
    const RunningRace* open = race();
    if (SerialOutput* serial = open && event ? open->serial() : nullptr)
        serial->serialOutEvent(true, true, event, kind, false);
}

void SwimmingThread::showEditedHeat(uint run, bool allLanesChanged)
{
    RunningRace* open = race();
    // The ranking is computed before the lanes are marked and refreshed. Without an open race it
    // runs with a null model.
    calcRanking(run, open ? open->realTimeRankingModel() : nullptr, NotSilent);
    editHeat(run, [allLanesChanged](SwimmingHeat& heat) {
        // Lanes that have arrived are marked as changed in either case, since an edit can alter
        // their rank; the others are marked just when the caller says that the whole heat changed.
        for (Lane& record : heat.lanes)
            if (allLanesChanged || (record.flags & SWEnum::FLAG_LANE_ARRIVATA))
                record.flags |= SWEnum::FLAG_LANE_VARIATA;
    });
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
        refreshLaneDirection(lane, boost::none);
}

// --- A lap added ---

void SwimmingThread::addLap(uint run, uint lane, uint lap, qint64 ticks, bool showMessages)
{
    handOn(QStringLiteral("addLap %1/%2 lap %3 at %4 messages %5%6")
               .arg(run)
               .arg(lane)
               .arg(lap)
               .arg(ticks)
               .arg(showMessages)
               .arg(isWaiting() ? QStringLiteral(" (loop parked)") : QString()));
    if (!SwimmingLanes::isLane(lane) || !isHeatRun(run))
        return;
    const SwimmingHeat heat = swimmingHeat(run);
    // Lap 0 asks for the next lap. With 5 laps counted in an 8-lap heat this gives 6; with 8
    // counted it gives 9, which the next check refuses as already arrived.
    const uint wanted = lap != 0 ? lap : SwimmingLaps::maxLaps(heat, lane) + 1;
    if (wanted > heat.totalLaps) {
        if (showMessages)
            showLapEditMessage(tr("Lane is already arrived"));
        return;
    }
    // Net times are measured from the start event, so without its ticks no lap time can be formed.
    if (!heat.startEvent || !heat.startEvent->Ticks()) {
        if (showMessages)
            showLapEditMessage(tr("Lane is not started"));
        return;
    }
    // Ticks of 0 stand for the present moment; other values are taken as a time of day, not as a
    // net time.
    const qint64 at = ticks != 0 ? ticks : qint64(DateTime::getDateTime());
    // insertLap takes a net time of 0 as not given, so a difference that rounds to exactly 0 leads
    // to the time box.
    insertLap(run, lane, wanted, roundedLapNet(at - *heat.startEvent->Ticks()));
}

bool SwimmingThread::askInsertedLap(uint run, uint lane, uint& lap, qint64& netTime)
{
    // lap and netTime are both input and output: a 0 is asked for, another value is kept. A false
    // result means that nothing may be stored, though lap may already have been overwritten.
    const uint sides = poolSides();
    const SwimmingHeat heat = swimmingHeat(run);
    const Lane record = laneOf(heat, lane);
    const int side = SwimmingLaps::laneSide(heat, lane, sides);
    const uint found = record.laps[size_t(side)];
    const QStringList softKeys{QString(), QString(), QString(), tr("Ok"), tr("Cancel")};
    if (lap == 0) {
        QString text = QString::number(found);
        const QString title = tr("Lap to insert (last found %1)").arg(found).left(127);
        if (isLapEditCancel(
                EventsListModelEx::askInput(title, text, softKeys, LapDigitsOnly, LapTextLength, QString())))
            return false;
        // Text that is not a number becomes 0 and is refused by the range check below.
        lap = text.trimmed().toUInt();
    }
    // Accepted laps run from 1 to totalLaps, and a lane whose current side already counts the full
    // distance takes no further lap. The check also covers numbers handed in by the caller.
    if (lap == 0 || lap > heat.totalLaps || found >= heat.totalLaps)
        return false;
    if (netTime != 0)
        return true;
    // The time box starts with the time of the lap that now has this number, or with the lane's
    // last touch if the new lap lies beyond the laps found. With no usable time it starts at
    // 00:00:00. In a lane with 5 laps, inserting lap 3 proposes the time of the present lap 3.
    EventPtr proposedFrom;
    if (lap <= found)
        proposedFrom = findLapEvent(run, record.bibNumber, lap, false, true);
    else if (found > 0)
        proposedFrom = record.touchEvent[size_t(side)];
    qint64 proposed = 0;
    if (proposedFrom && proposedFrom->Ticks() && *proposedFrom->Ticks() > 0 && heat.startEvent
        && heat.startEvent->Ticks())
        proposed = roundedLapNet(*proposedFrom->Ticks() - *heat.startEvent->Ticks());
    QString text = netTimeText(proposed);
    if (isLapEditCancel(EventsListModelEx::askInput(tr("New Time"), text, softKeys, 0, NetTimeTextLength, NetTimeMask)))
        return false;
    qint64 typed = 0;
    // The time must parse and be above zero, so accepting the untouched 00:00:00 inserts nothing.
    if (!DateTime::stringToTimeWithPoint(text, typed, false, ':', '.') || typed <= 0)
        return false;
    netTime = typed;
    return true;
}

SwimmingThread::EventPtr SwimmingThread::storeInsertedLap(uint run, uint lane, uint logicalChannel, qint64 kindFlag,
                                                          int side, qint64 net, qint64 physicalChannel)
{
    EventsListModelEx* model = events();
    // The heat is copied here, and record below points into this copy, so it stays valid while the
    // model stores the event.
    const SwimmingHeat heat = swimmingHeat(run);
    if (!model || !heat.startEvent || !heat.startEvent->Ticks())
        return EventPtr();
    const Lane& record = laneOf(heat, lane);
    auto raw = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The net time is turned back into a time of day. The caller's net was formed by subtracting
    // the same start, so start 1000 and net 250 give 1250.
    raw->setTicks(*heat.startEvent->Ticks() + net);
    raw->setPhysicalChannel(physicalChannel);
    raw->setLogicalChannel(qint64(logicalChannel));
    raw->setAux(qint64(lane));
    // A lane disqualified on this side passes the mark on to the new event, so that the added lap
    // agrees with the lane's state. KEYB_FLAG below marks it as entered by hand.
    const qint64 disqualified = (record.sideFlags(side) & SWEnum::FLAG_LANE_SQUALIFICATO) ? SQ_FLAG : 0;
    const EventPtr stored =
        model->storeRawEvent(record.bibNumber, raw, run, kindFlag | KEYB_FLAG | disqualified | InsertedLapMark);
    if (!stored)
        qCWarning(lcPrgs) << "The lap inserted into lane" << lane << "of heat" << run << "was not stored";
    return stored;
}

void SwimmingThread::printInsertedLap(const EventPtr& event, char kind) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open && event ? open->printer() : nullptr)
        printer->printEventLine(event, PrintOutput::TimeOfDayKind, PrintOutput::PrintAlways);
    sendEditedEvent(event, kind);
}

void SwimmingThread::insertLap(uint run, uint lane, uint lap, qint64 netTime)
{
    // Order matters from here on: ask, store or renumber the events, raise the lane's counter,
    // then refresh and print. The counter is raised only once the event is stored, so a failed
    // store leaves no counted lap without an event.
    if (!SwimmingLanes::isLane(lane) || !isHeatRun(run))
        return;
    if (!askInsertedLap(run, lane, lap, netTime))
        return;
    const uint sides = poolSides();
    // Read anew after the dialogs, so the branch below is chosen from the present counts and not
    // from those askInsertedLap checked.
    const SwimmingHeat before = swimmingHeat(run);
    if (!before.startEvent || !before.startEvent->Ticks())
        return;
    EventsListModelEx* model = events();
    if (!model)
        return;
    // Refers to the snapshot, not to the live heat. The renumbering loop below therefore starts
    // from the old count, whatever the edits on the way change.
    const Lane& record = laneOf(before, lane);
    const uint found = record.laps[size_t(SwimmingLaps::laneSide(before, lane, sides))];
    const int side = SwimmingLaps::sideOfLap(before, lap, sides);
    const uint totalLaps = before.totalLaps;
    const bool current = run == currentRun();
    EventPtr stored;
    if (lap > found) {
        const bool finish = lap == totalLaps;
        // A lap equal to the total is stored as the finish, with the QSTOP channel and the stop
        // bit, since findLapEvent looks for it there.
        stored = storeInsertedLap(run, lane, finish ? LapEditStop : lap, finish ? STOP_BIT_FLAG : LAP_BIT_FLAG, side,
                                  netTime, 0);
        if (!stored)
            return;
        // The touch is set and the counter raised in one edit, so a reader of the heat does not
        // see one without the other. The count after the edit is what the signal reports.
        const uint counted = editHeat(run, [&](SwimmingHeat& heat) {
            laneOf(heat, lane).touchEvent[size_t(side)] = stored;
            SwimmingLaps::nextLap(heat, lane, side, sides, true);
            return laneOf(heat, lane).laps[size_t(side)];
        });
        emit laneLapChanged(lane, side, counted);
    } else {
        // The laps from the inserted one on move up, the highest first, so
        // that no two live laps share a number on the way.
        const uint step = sides < 2 ? 1 : 2;
        // With two ends a side has every second lap, hence the step of 2. Inserting lap 3 when the
        // side counts 5 moves 5 to 7 and 3 to 5, and then 3 is free. With one end, 8 laps and 7
        // found, inserting lap 6 turns 7 into the finish and 6 into 7.
        for (uint lapFound = record.laps[size_t(side)]; lapFound >= lap && lapFound > 0;) {
            EventPtr moved = findLapEvent(run, record.bibNumber, lapFound, false, true);
            if (moved) {
                // Sent before modifyEvent, while the event still has the number under which it was
                // reported earlier.
                sendEditedEvent(moved, WithdrawnLine);
                const uint renumbered = lapFound + step;
                const bool finish = renumbered == totalLaps;
                EventsListModelEx::EventChanges changes;
                changes.logicalChannel = finish ? LapEditStop : renumbered;
                // The kind bit has to follow the channel: the lap that reaches the total gets the
                // stop bit, and the others stay laps.
                changes.flag = kindSwapped(moved->Flag(), finish);
                if (model->modifyEvent(moved, changes)) {
                    if (finish)
                        editHeat(run, [&](SwimmingHeat& heat) { laneOf(heat, lane).touchEvent[size_t(side)] = moved; });
                    sendEditedEvent(moved, ShownLine);
                }
            }
            // The counter is unsigned. With lapFound 1 and a step of 2 the subtraction would wrap
            // to a huge number and the loop would go on.
            if (lapFound < step)
                break;
            lapFound -= step;
        }
        // Stored after the renumbering, when its number is no longer taken. It is a plain lap,
        // because it precedes laps already found.
        stored = storeInsertedLap(run, lane, lap, LAP_BIT_FLAG, side, netTime, 0);
        if (!stored)
            return;
        editHeat(run, [&](SwimmingHeat& heat) { SwimmingLaps::nextLap(heat, lane, side, sides, true); });
    }
    if (current)
        showEditedHeat(run, false);
    printInsertedLap(stored, ShownLine);
    // Laps skipped on the way to the inserted one are filled at its time.
    const uint countedNow =
        readHeat(run, [&](const SwimmingHeat& heat) { return laneOf(heat, lane).laps[size_t(side)]; });
    // Applies when the lap was put more than one step ahead. With one end, 4 laps found and lap 7
    // inserted, a counter raised to 5 leaves 7 - 5 = 2 rounds, which store laps 5 and 6 and bring
    // the counter to 7.
    if (lap > countedNow) {
        // Filled laps take over the physical channel of the start event, while the lap entered by
        // the operator is stored with channel 0.
        const qint64 physical = before.startEvent->PhysicalChannel();
        for (uint k = 1; k <= lap - countedNow; ++k) {
            const int fillSide = SwimmingLaps::sideOfLap(before, k, sides);
            const uint channel =
                readHeat(run, [&](const SwimmingHeat& heat) { return laneOf(heat, lane).laps[size_t(fillSide)]; });
            const EventPtr filled = storeInsertedLap(run, lane, channel, LAP_BIT_FLAG, fillSide, netTime, physical);
            if (!filled)
                break;
            printInsertedLap(filled, FilledLine);
            editHeat(run, [&](SwimmingHeat& heat) { SwimmingLaps::nextLap(heat, lane, fillSide, sides, true); });
        }
    }
    refreshLaneDirection(lane, boost::none);
    if (current)
        refreshResultsList();
}

// --- A manual time made official ---

void SwimmingThread::assignBackup(uint run, uint lane, uint lap)
{
    handOn(QStringLiteral("assignBackup %1/%2 lap %3").arg(run).arg(lane).arg(lap));
    EventsListModelEx* model = events();
    if (!SwimmingLanes::isLane(lane) || !isHeatRun(run) || !model)
        return;
    const bool current = run == currentRun();
    // The loop is parked before the heat is copied, so no new touch can come between the checks
    // below and the storing. Every way out from here has to let it go on.
    if (current)
        pauseAndWait();
    const uint sides = poolSides();
    const SwimmingHeat heat = swimmingHeat(run);
    const Lane record = laneOf(heat, lane);
    // Lap 0 takes the last manual lap. The lap number only selects the side; the time used is that
    // side's latest manual event.
    const uint manualLap = lap != 0 ? lap : SwimmingLaps::maxManualLaps(heat, lane);
    const int side = SwimmingLaps::sideOfLap(heat, manualLap, sides);
    // Common exit of the refusals. It resumes the loop before showing the message; a return that
    // bypassed it would leave the current heat parked.
    const auto endRefused = [&](const boost::optional<QString>& message) {
        if (current)
            resumeAfterEdit();
        if (message)
            showLapEditMessage(*message);
    };
    if (record.flags & SWEnum::FLAG_LANE_RITIRATO) {
        // A withdrawn lane keeps its times; the parked loop goes on.
        endRefused(boost::none);
        return;
    }
    EventPtr touch = record.touchEvent[size_t(side)];
    const EventPtr manual = record.manualEvent[size_t(side)];
    if (!manual || !manual->Ticks()) {
        endRefused(tr("Manual time of day not present in memory"));
        return;
    }
    // Stays unset where no lap time can be derived, and the lane is then refreshed without one.
    boost::optional<qint64> lapTime;
    bool touchAnnulled = false;
    // With a touch at lap 4, manual lap 3 is refused as older, manual lap 4 replaces the touch,
    // and manual lap 5 gives the difference of the two as lap time. Manual lap 6 is stored too,
    // but without a lap time. With no touch yet, only manual lap 1 has one, measured from the
    // start.
    if (!touch) {
        if (manual->LogicalChannel() == 1 && heat.startEvent && heat.startEvent->Ticks())
            lapTime = *manual->Ticks() - *heat.startEvent->Ticks();
    } else if (manual->LogicalChannel() < touch->LogicalChannel()) {
        endRefused(tr("Manual time can't be assigned"));
        return;
    } else if (manual->LogicalChannel() == touch->LogicalChannel()) {
        // The old touch is annulled first, so that two live official events do not share one lap
        // number.
        touchAnnulled = model->annulEvent(touch, false);
    } else if (manual->LogicalChannel() == touch->LogicalChannel() + 1 && touch->Ticks()) {
        lapTime = *manual->Ticks() - *touch->Ticks();
    }
    // The official time is a new event with the ticks and channels of the manual one. The manual
    // event itself is not altered and can still be found as such.
    auto copy = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    copy->setTicks(*manual->Ticks());
    copy->setPhysicalChannel(manual->PhysicalChannel());
    copy->setLogicalChannel(manual->LogicalChannel());
    copy->setAux(qint64(lane));
    const bool finish = manual->LogicalChannel() == qint64(LapEditStop);
    const qint64 disqualified = (record.sideFlags(side) & SWEnum::FLAG_LANE_SQUALIFICATO) ? SQ_FLAG : 0;
    // SWIMMING_MANUAL_FLAG is left out on purpose of the lookup: findLapEvent accepts an event as
    // an official lap only without it.
    const EventPtr stored = model->storeRawEvent(record.bibNumber, copy, run,
                                                 (finish ? STOP_BIT_FLAG : LAP_BIT_FLAG) | KEYB_FLAG | disqualified);
    if (!stored) {
        qCWarning(lcPrgs) << "The manual time of lane" << lane << "of heat" << run << "was not made official";
        endRefused(boost::none);
        return;
    }
    const uint counted = editHeat(run, [&](SwimmingHeat& memory) {
        Lane& edited = laneOf(memory, lane);
        edited.touchEvent[size_t(side)] = stored;
        // A replaced touch was already counted, so the counter stays. Otherwise the official count
        // catches up with the manual one, for instance from 4 to 5.
        if (!touchAnnulled)
            edited.laps[size_t(side)] = edited.manualLaps[size_t(side)];
        return edited.laps[size_t(side)];
    });
    emit laneLapChanged(lane, side, counted);
    if (current)
        showEditedHeat(run, false);
    refreshLaneDirection(lane, lapTime);
    sendEditedEvent(stored, ShownLine);
    if (current) {
        resumeAfterEdit();
        refreshResultsList();
    }
}

// --- The heat's lap count ---

void SwimmingThread::swapLaneSides(uint run)
{
    // Counters, flags and events have to be swapped together, because each index stands for one
    // end of the pool. A second call puts the sides back, which changeTotalLaps uses when the
    // operator declines; the changed mark remains.
    editHeat(run, [](SwimmingHeat& heat) {
        for (Lane& record : heat.lanes) {
            std::swap(record.laps[0], record.laps[1]);
            std::swap(record.manualLaps[0], record.manualLaps[1]);
            std::swap(record.flags, record.flags2);
            std::swap(record.touchEvent[0], record.touchEvent[1]);
            std::swap(record.manualEvent[0], record.manualEvent[1]);
            record.flags |= SWEnum::FLAG_LANE_VARIATA;
        }
    });
}

void SwimmingThread::changeTotalLaps(uint run, uint totalLaps)
{
    // Refusing 0 also protects finishAtTotalLaps, which subtracts 1 from the unsigned count.
    if (!isHeatRun(run) || totalLaps == 0)
        return;
    const SwimmingHeat heat = swimmingHeat(run);
    const uint oldTotal = heat.totalLaps;
    if (totalLaps == oldTotal)
        return;
    const bool current = run == currentRun();
    // Before the start there are no finishes or laps to re-label, so changing the number and the
    // display is enough and the loop need not be parked.
    if (!(heat.flags & SWEnum::FLAG_RACE_STARTED)) {
        editHeat(run, [totalLaps](SwimmingHeat& edited) { edited.totalLaps = totalLaps; });
        if (current) {
            for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
                refreshLaneDirection(lane, boost::none);
            refreshLapNumber();
        }
        return;
    }
    if (current) {
        if (RunningRace* open = race())
            open->setRunningTimeFlag(false);
        pauseAndWait();
        if (const auto workers = programWorkerHooks(); workers && workers->stopCyclicEvent)
            workers->stopCyclicEvent(PrgSwimming::WorkerStatusCyclicEvent);
    }
    // The new total is written before the re-labelling, because findLapEvent reads it from the
    // heat to decide which lap is the finish.
    editHeat(run, [totalLaps](SwimmingHeat& edited) { edited.totalLaps = totalLaps; });
    // With two ends a lap count of the other parity ends every lap at the
    // other end.
    const bool swapped = poolSides() == 2 && ((oldTotal ^ totalLaps) & 1U) != 0;
    if (swapped)
        swapLaneSides(run);
    if (!relabelForTotalLaps(run, oldTotal, totalLaps)) {
        // The operator is asked before any event is modified, so after a refusal it is enough to
        // restore the total and the sides.
        editHeat(run, [oldTotal](SwimmingHeat& edited) { edited.totalLaps = oldTotal; });
        if (swapped)
            swapLaneSides(run);
    }
    if (current) {
        showEditedHeat(run, true);
        resumeAfterEdit();
    }
    refreshLapNumber();
}

// The finishes of a finished heat become laps of the old count; a count
// below the touches of the lanes makes the touches at the new count their
// finish. False when the operator declines.
bool SwimmingThread::relabelForTotalLaps(uint run, uint oldTotal, uint newTotal)
{
    EventsListModelEx* model = events();
    if (!model)
        return true;
    const SwimmingHeat heat = swimmingHeat(run);
    // Collects the matches in a vector of its own, so the later modifyEvent calls do not disturb
    // the list being walked.
    const auto liveOfHeat = [model, run](const std::function<bool(uint channel)>& wanted) {
        QVector<EventPtr> found;
        for (const EventPtr& event : model->events())
            if (event && uint(event->Run()) == run && !(event->Flag() & RelabelExcluded)
                && wanted(uint(event->LogicalChannel())))
                found << event;
        return found;
    };
    if (heat.flags & SWEnum::FLAG_RACE_FINISH_ONE) {
        // Taken when a lane has already finished. Going from 8 to 10 turns the finishes into lap 8
        // and the lanes can go on; going from 8 to 6 does the same first, and finishAtTotalLaps
        // then annuls laps 7 and 8 and makes lap 6 the finish.
        if (!EventsListModelEx::askSure(tr("Stop") + QStringLiteral(" -> ") + tr("Lap") + QLatin1Char(' ')
                                        + QString::number(oldTotal)))
            return false;
        const bool finishedAll = (heat.flags & SWEnum::FLAG_RACE_FINISH_ALL) != 0;
        editHeat(run, [](SwimmingHeat& edited) {
            edited.flags &= ~uint(SWEnum::FLAG_RACE_FINISH_ONE | SWEnum::FLAG_RACE_FINISH_ALL);
        });
        if (finishedAll && m_program) {
            if (auto definition = m_program->ensureRunDefinition(run)) {
                if (RunDefinitionsListModelEx* definitions = race() ? race()->runDefinitionsModel() : nullptr) {
                    definitions->setExtraValue(QStringLiteral("IsRaceFinishAll"), definition, QJsonValue(true));
                    definitions->addOrUpdate(definition);
                }
            }
        }
        for (EventPtr finish : liveOfHeat([](uint channel) { return channel == LapEditStop; })) {
            // Manual times are re-labelled as well, but only official ones are withdrawn and sent
            // again on the serial line.
            const bool official = !(finish->Flag() & SWIMMING_MANUAL_FLAG);
            if (official)
                sendEditedEvent(finish, WithdrawnLine);
            EventsListModelEx::EventChanges changes;
            changes.logicalChannel = oldTotal;
            changes.flag = kindSwapped(finish->Flag(), false);
            if (model->modifyEvent(finish, changes) && official)
                sendEditedEvent(finish, ShownLine);
        }
        // The arrived mark is kept only on a side whose count equals the new total. After 8 to 10,
        // a lane that stopped at 8 is no longer arrived.
        editHeat(run, [newTotal](SwimmingHeat& edited) {
            for (Lane& record : edited.lanes)
                for (const int side : {0, 1})
                    if (record.laps[size_t(side)] != newTotal)
                        lapEditSideFlags(record, side) &= ~uint(SWEnum::FLAG_LANE_ARRIVATA);
        });
        if (newTotal < oldTotal)
            finishAtTotalLaps(run, oldTotal, newTotal);
    } else {
        // Nobody has finished and no live event stands at the new total, so there is nothing to
        // re-label and the operator is not asked.
        if (liveOfHeat([newTotal](uint channel) { return channel == newTotal; }).isEmpty())
            return true;
        if (!EventsListModelEx::askSure(tr("Lap") + QLatin1Char(' ') + QString::number(newTotal)
                                        + QStringLiteral(" -> ") + tr("Stop")))
            return false;
        finishAtTotalLaps(run, oldTotal, newTotal);
    }
    // The current heat is ranked into the real-time model, then the board is cleared before the
    // lanes are refreshed. Another heat is only ranked, silently and without a model, so that the
    // display of the running one is left alone.
    if (run == currentRun()) {
        RunningRace* open = race();
        calcRanking(run, open ? open->realTimeRankingModel() : nullptr, NotSilent);
        if (BoardOutput* board = open ? open->displayboard() : nullptr)
            board->clear(false, true);
        editHeat(run, [](SwimmingHeat& edited) {
            for (Lane& record : edited.lanes)
                if ((record.flags | record.flags2) & SWEnum::FLAG_LANE_ARRIVATA)
                    record.flags |= SWEnum::FLAG_LANE_VARIATA;
        });
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
            refreshLaneDirection(lane, boost::none);
    } else {
        calcRanking(run, nullptr, Silent);
    }
    return true;
}

// The laps beyond the new count are annulled and the touches at it become
// the lanes' finishes.
void SwimmingThread::finishAtTotalLaps(uint run, uint oldTotal, uint newTotal)
{
    Q_UNUSED(oldTotal)
    EventsListModelEx* model = events();
    if (!model)
        return;
    // Both groups are gathered before the first change. The upper bound keeps the swimming
    // worker's own records, which have higher channels, from being annulled as laps.
    QVector<EventPtr> beyond;
    QVector<EventPtr> atTotal;
    for (const EventPtr& event : model->events()) {
        if (!event || uint(event->Run()) != run || (event->Flag() & RelabelExcluded))
            continue;
        const uint channel = uint(event->LogicalChannel());
        if (channel > newTotal && channel < FirstRecordChannel)
            beyond << event;
        else if (channel == newTotal)
            atTotal << event;
    }
    for (EventPtr event : beyond) {
        if (!(event->Flag() & SWIMMING_MANUAL_FLAG))
            sendEditedEvent(event, WithdrawnLine);
        EventsListModelEx::EventChanges changes;
        // Adds the annulled bit and keeps the rest. Such events no longer pass the lap filters or
        // RelabelExcluded, so raising the count again later does not bring them back.
        changes.orMask = ANN_FLAG;
        model->modifyEvent(event, changes);
    }
    // From now on the heat counts as having a finish, so a further change of the lap count takes
    // the first branch of relabelForTotalLaps.
    editHeat(run, [](SwimmingHeat& edited) { edited.flags |= SWEnum::FLAG_RACE_FINISH_ONE; });
    const uint sides = poolSides();
    for (EventPtr event : atTotal) {
        const bool manual = (event->Flag() & SWIMMING_MANUAL_FLAG) != 0;
        if (!manual)
            sendEditedEvent(event, WithdrawnLine);
        EventsListModelEx::EventChanges changes;
        changes.logicalChannel = LapEditStop;
        changes.flag = kindSwapped(event->Flag(), true);
        // An event that could not be changed is still a lap, so the lane is not given it as a
        // finish.
        if (!model->modifyEvent(event, changes))
            continue;
        if (!manual)
            sendEditedEvent(event, ShownLine);
        const uint bib = uint(event->BibNumber());
        editHeat(run, [&](SwimmingHeat& edited) {
            // Events are matched to lanes by bib number, and the first lane with it takes the
            // finish on side 0.
            for (Lane& record : edited.lanes) {
                if (record.bibNumber != bib)
                    continue;
                record.flags |= SWEnum::FLAG_LANE_VARIATA;
                (manual ? record.manualLaps : record.laps)[0] = newTotal;
                (manual ? record.manualEvent : record.touchEvent)[0] = event;
                break;
            }
        });
    }
    // A side counted beyond the new count stops at its last lap within it.
    const uint lastOfSide1 = sides < 2 ? newTotal : newTotal - 1;
    editHeat(run, [&](SwimmingHeat& edited) {
        for (Lane& record : edited.lanes) {
            for (std::array<uint, 2>* counters : {&record.laps, &record.manualLaps}) {
                (*counters)[0] = qMin((*counters)[0], newTotal);
                (*counters)[1] = qMin((*counters)[1], sides < 2 ? newTotal : lastOfSide1);
            }
        }
    });
    // Comes after the counters are capped, since settleSideTouch looks each event up by its side's
    // count. Otherwise a lane could still point to a lap annulled above.
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        for (const int side : {0, 1}) {
            settleSideTouch(run, lane, side, false);
            settleSideTouch(run, lane, side, true);
        }
    }
}

// --- The rowing rearm countdown ---

void SwimmingThread::restartRearmTimer()
{
    {
        // The lock covers just the restart counter and is released before the heat is read. The
        // counter rises even when the race is not rowing.
        QMutexLocker lock(&m_memoryMutex);
        ++m_rearmTimerRestarts;
    }
    if (!m_program || !m_program->isRowing())
        return;
    const auto workers = programWorkerHooks();
    const SwimmingHeat heat = swimmingHeat(currentRun());
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    const qint64 rearmTicks = heat.rearmTime * TicksPerSecond;
    // The countdown goes on only while the heat is not wholly finished and the leader passed
    // within the rearm time. A leader time later than now also leads to the stop below.
    if (!(heat.flags & SWEnum::FLAG_RACE_FINISH_ALL) && heat.leaderTicks && now >= *heat.leaderTicks
        && now - *heat.leaderTicks <= rearmTicks) {
        // Whole seconds since the leader are taken off: with a rearm time of 10 seconds and the
        // leader 3.4 seconds ago, 10 - 3 = 7 are left and the timer is loaded with 700.
        const qint64 leftSeconds = heat.rearmTime - (now - *heat.leaderTicks) / TicksPerSecond;
        if (workers && workers->loadSoftwareTimer)
            workers->loadSoftwareTimer(PrgSwimming::RearmTimer, uint(leftSeconds * 100));
        return;
    }
    // Reached when no countdown applies, so a timer loaded earlier does not run out for a leader
    // that no longer counts.
    if (workers && workers->stopSoftwareTimer)
        workers->stopSoftwareTimer(PrgSwimming::RearmTimer);
}

} // namespace Kx::Qiv3::UI
