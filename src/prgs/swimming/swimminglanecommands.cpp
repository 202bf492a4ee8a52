// The operator's commands on a lane of the current heat: absent or present,
// abandoned, disqualified or qualified again, locked. Each changes the
// lane's flags and the lane's stored events together, and tells the serial
// lines of every event it changed. Also the starts of a heat's lanes taken
// from an event of the list.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using SwimmingLanes::laneOf;
using LaneCommandEventPtr = Entities::EntityPtr<Entities::Event>;

constexpr int LaneCommandMessageMs = 3000;
const QString LaneCommandGreen = QStringLiteral("#007743");
// A confirmation title is at most this long.
constexpr int MaxTitleLength = 63;

// The events of a lane the serial lines are told of again: neither manual
// times nor skipped nor annulled.
constexpr qint64 NotResentFlags = SWIMMING_MANUAL_FLAG | SKIPPED_FLAG | ANN_FLAG;

} // namespace

QString SwimmingThread::laneCommandTitle(const QString& text, uint lane) const
{
    const uint shown = m_program ? m_program->getValueFromLaneNumber(lane) : lane;
    return QString(text).replace(QStringLiteral("%u"), QString::number(shown)).left(MaxTitleLength);
}

// The current heat and the lane's record, when the lane is one of the pool.
bool SwimmingThread::laneCommandTarget(uint lane, uint& run, Lane& record) const
{
    if (!SwimmingLanes::isLane(lane) || !m_program || !race())
        return false;
    run = currentRun();
    if (run == 0 || !isHeatRun(run))
        return false;
    record = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane); });
    return true;
}

// A new lane event of now, stored through the events list.
SwimmingThread::EventPtr SwimmingThread::storeLaneMark(uint run, uint lane, uint bibNumber, uint logicalChannel,
                                                      qint64 flags)
{
    EventsListModelEx* model = events();
    if (!model)
        return EventPtr();
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    auto raw = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    raw->setTicks(now);
    raw->setLogicalChannel(logicalChannel);
    raw->setPhysicalChannel(0);
    raw->setAux(qint64(lane));
    const EventPtr stored = model->storeRawEvent(bibNumber, raw, run, flags);
    if (!stored)
        qCWarning(lcPrgs) << "The race file refused the mark of lane" << lane << "of heat" << run;
    return stored;
}

void SwimmingThread::sendLaneEvent(const EventPtr& event, char kind) const
{
    const RunningRace* open = race();
    if (SerialOutput* serial = open ? open->serial() : nullptr)
        serial->serialOutEvent(true, true, event, kind, false);
}

void SwimmingThread::setAbsentPresent(uint lane)
{
    uint run = 0;
    Lane record;
    if (!laneCommandTarget(lane, run, record))
        return;
    const SwimmingHeat heat = swimmingHeat(run);
    uint inUse = 0;
    uint absent = 0;
    for (uint other = SwimmingLanes::FirstLane; other <= SwimmingLanes::LastLane; ++other) {
        const uint flags = laneOf(heat, other).flags;
        if (!(flags & SWEnum::FLAG_LANE_PRESENTE))
            continue;
        ++inUse;
        absent += (flags & SWEnum::FLAG_LANE_ABITATA) ? 0 : 1;
    }
    const bool setAbsent = (record.flags & SWEnum::FLAG_LANE_ABITATA) != 0;
    if (setAbsent && absent + 1 >= inUse) {
        Utils::showInfoMessage(tr("Unable to set everyone as absent!"), LaneCommandMessageMs, LaneCommandGreen);
        return;
    }
    const QString title =
        laneCommandTitle(setAbsent ? tr("Set absent lane %u") : tr("Set present lane %u"), lane);
    if (record.laps[0] != 0 && !EventsListModelEx::askSure(title))
        return;
    pauseAndWait();
    race()->setRunningTimeFlag(false);
    const bool started = (record.flags & SWEnum::FLAG_LANE_PARTITA) != 0;
    EventsListModelEx* model = events();
    if (setAbsent) {
        editHeat(run, [lane](SwimmingHeat& edited) {
            SwimmingLanes::setLaneBits(laneOf(edited, lane), SWEnum::FLAG_LANE_ABITATA, false);
        });
        EventPtr start;
        if (started) {
            start = findLaneStart(run, record.bibNumber, 0);
            if (start && model) {
                EventsListModelEx::EventChanges changes;
                changes.orMask = NP_FLAG;
                model->modifyEvent(start, changes);
            }
        } else {
            start = storeLaneMark(run, lane, record.bibNumber, Qiv3Enum::QSTART, START_BIT_FLAG | NP_FLAG);
            if (start)
                editHeat(run, [lane, &start](SwimmingHeat& edited) { laneOf(edited, lane).startEvent = start; });
        }
        if (start)
            sendLaneEvent(start, 'P');
    } else {
        editHeat(run, [lane](SwimmingHeat& edited) {
            SwimmingLanes::setLaneBits(laneOf(edited, lane), SWEnum::FLAG_LANE_ABITATA, true);
        });
        if (started) {
            if (EventPtr start = findLaneStart(run, record.bibNumber, 0); start && model) {
                EventsListModelEx::EventChanges changes;
                changes.andMask = ~NP_FLAG;
                model->modifyEvent(start, changes);
            }
            resendLaneEvents(run, record.bibNumber);
        } else if (EventPtr start = findLaneStart(run, record.bibNumber, NP_FLAG); start && model) {
            EventsListModelEx::EventChanges changes;
            changes.orMask = ANN_FLAG;
            model->modifyEvent(start, changes);
            sendLaneEvent(start, 'a');
        }
    }
    editHeat(run, [lane](SwimmingHeat& edited) {
        SwimmingLanes::setLaneBits(laneOf(edited, lane), SWEnum::FLAG_LANE_VARIATA, true);
    });
    m_program->setTotalLanes(inUse);
    showLaneCommandResult(run, lane, true);
}

// Every event of the lane in the heat, in list order, to the serial lines
// as shown again.
void SwimmingThread::resendLaneEvents(uint run, uint bibNumber)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    EventSearch search(*model, race());
    EventFilter filter;
    search.clearFilter(filter, false);
    filter.run = run;
    filter.bibNumber = bibNumber;
    filter.nandMask = NotResentFlags;
    for (EventPtr event = search.find(filter, false); event; event = search.find(filter, false)) {
        sendLaneEvent(event, '0');
        const EventPtr next = search.move(event, 1);
        if (!next)
            break;
        filter.cursor = next;
    }
}

// What follows a lane command: the heat ranked and shown again (a heat
// without a start: the lane alone), and the loop let go on.
void SwimmingThread::showLaneCommandResult(uint run, uint lane, bool boardLeaderCleared)
{
    RunningRace* open = race();
    if (isStarted(run)) {
        rankHeat(run, open->realTimeRankingModel(), false);
        editHeat(run, [](SwimmingHeat& heat) {
            for (Lane& record : heat.lanes) {
                if (record.flags & SWEnum::FLAG_LANE_ARRIVATA)
                    record.flags |= SWEnum::FLAG_LANE_VARIATA;
                if (record.flags2 & SWEnum::FLAG_LANE_ARRIVATA)
                    record.flags2 |= SWEnum::FLAG_LANE_VARIATA;
            }
        });
        refreshHeatDisplay();
    } else {
        refreshLaneDisplay(lane, true, 0);
        refreshLaneDisplay(lane, true, 1);
        refreshLaneDirection(lane, boost::none);
        if (BoardOutput* board = boardLeaderCleared ? open->displayboard() : nullptr)
            board->sendCommand(1, SwimmingBoard::LeaderLaneCode, 0u, run, SwimmingBoard::RankingChannel,
                               SwimmingBoard::ResultClearMode, boost::none, boost::none, boost::none, false);
    }
    resumeAfterEdit();
    if (m_program->rightMenuMode() == SWEnum::TIME_SEQUENCE) {
        if (ResultsListModel* results = open->resultsModel())
            results->refresh();
    }
}

void SwimmingThread::setAbandon(uint lane)
{
    uint run = 0;
    Lane record;
    if (!laneCommandTarget(lane, run, record))
        return;
    if (!EventsListModelEx::askSure(laneCommandTitle(tr("Abandon lane %u"), lane)))
        return;
    pauseAndWait();
    race()->setRunningTimeFlag(false);
    const EventPtr abandon = storeLaneMark(run, lane, record.bibNumber, Qiv3Enum::QSTOP, STOP_BIT_FLAG | NA_FLAG);
    editHeat(run, [lane, &abandon](SwimmingHeat& heat) {
        Lane& edited = laneOf(heat, lane);
        if (abandon) {
            edited.touchEvent[0] = abandon;
            edited.laps[0] = heat.totalLaps;
        }
        SwimmingLanes::setLaneBits(
            edited, SWEnum::FLAG_LANE_RITIRATO | SWEnum::FLAG_LANE_ARRIVATA | SWEnum::FLAG_LANE_VARIATA, true);
    });
    if (abandon)
        sendLaneEvent(abandon, 'A');
    showLaneCommandResult(run, lane, false);
}

void SwimmingThread::setDisqualifQualif(uint lane)
{
    uint run = 0;
    Lane record;
    if (!laneCommandTarget(lane, run, record))
        return;
    const bool requalify = (record.flags & SWEnum::FLAG_LANE_SQUALIFICATO) != 0;
    const QString title = laneCommandTitle(requalify ? tr("Re-qualify lane %u") : tr("Disqualify lane %u"), lane);
    if (!EventsListModelEx::askSure(title))
        return;
    pauseAndWait();
    race()->setRunningTimeFlag(false);
    if (EventsListModelEx* model = events()) {
        EventFilter filter;
        model->clearFilter(filter, false);
        filter.run = run;
        filter.bibNumber = record.bibNumber;
        filter.nandMask = ANN_FLAG | SKIPPED_FLAG;
        EventStatus(*model).setAllFlags(filter, requalify ? 0 : SQ_FLAG, requalify ? SQ_FLAG : 0,
                                        requalify ? '0' : 'Q');
    }
    editHeat(run, [lane, requalify](SwimmingHeat& heat) {
        Lane& edited = laneOf(heat, lane);
        SwimmingLanes::setLaneBits(edited, SWEnum::FLAG_LANE_SQUALIFICATO, !requalify);
        SwimmingLanes::setLaneBits(edited, SWEnum::FLAG_LANE_VARIATA, true);
    });
    showLaneCommandResult(run, lane, false);
}

// No question and no pause: only the lane's display changes.
void SwimmingThread::setLocked(uint lane)
{
    uint run = 0;
    Lane record;
    if (!laneCommandTarget(lane, run, record) || !(record.flags & SWEnum::FLAG_LANE_PRESENTE))
        return;
    editHeat(run, [lane](SwimmingHeat& heat) {
        Lane& edited = laneOf(heat, lane);
        const bool locked = !(edited.flags & SWEnum::FLAG_LANE_LOCKED);
        SwimmingLanes::setLaneBits(edited, SWEnum::FLAG_LANE_LOCKED, locked);
        SwimmingLanes::setLaneBits(edited, SWEnum::FLAG_LANE_VARIATA, true);
    });
    refreshLaneDisplay(lane, true, 0);
    refreshLaneDisplay(lane, true, 1);
}

// --- A heat's start taken from an event of the list ---

// The current heat takes a start only while it has none that counts: it is
// free, or its start is gone or annulled. The start is judged as the list
// holds it now: a correction just before (the old starts annulled) changed
// the list, not the memory's copy.
bool SwimmingThread::takesRecoveredStart(uint run) const
{
    const SwimmingHeat heat = swimmingHeat(run);
    if ((heat.flags & SWEnum::FLAG_RACE_READY) || !heat.startEvent)
        return true;
    EventPtr start = heat.startEvent;
    if (const EventsListModelEx* model = events()) {
        if (EventPtr listed = model->getEventByRowIndex(start->RowIndex()))
            start = listed;
    }
    return (start->Flag() & ANN_FLAG) != 0;
}

// The start of one lane in use: the chosen event itself for the first lane,
// a new event of the same time and line for every further one. A lane not
// inhabited keeps its mark: its start says not started, so that the heat
// read back from the race file leaves it empty. Null when the race file
// refused the store (the operator has been told).
SwimmingThread::EventPtr SwimmingThread::storeRecoveredStart(EventPtr& chosen, bool first, uint run, uint lane,
                                                             uint bibNumber, bool inhabited)
{
    EventsListModelEx* model = events();
    const qint64 flags = START_BIT_FLAG | (inhabited ? 0 : NP_FLAG);
    if (first) {
        EventsListModelEx::EventChanges taken;
        taken.bibNumber = bibNumber;
        taken.run = run;
        // Whatever line the event came from, it is a start now: kept on its
        // own channel, the rebuild would count it as a touch of the lane.
        taken.logicalChannel = Qiv3Enum::QSTART;
        taken.aux = qint64(lane);
        taken.flag = flags;
        EventPtr start = chosen;
        if (!model->modifyEvent(start, taken))
            return EventPtr();
        chosen = start;
        return start;
    }
    EventsListModelEx::NewEventFields fields;
    fields.ticks = chosen->Ticks();
    fields.aux = qint64(lane);
    return model->store(boost::none, bibNumber, run, Qiv3Enum::QSTART, uint(chosen->PhysicalChannel()), flags,
                        fields);
}

bool SwimmingThread::recoverStartTime(EventPtr& event)
{
    EventsListModelEx* model = events();
    if (!event || !model || !m_program)
        return false;
    if (EventPtr listed = model->getEventByRowIndex(event->RowIndex()))
        event = listed;
    if (!event->Ticks()) {
        qCWarning(lcPrgs) << "The event of row" << event->RowIndex() << "has no time: it cannot start a heat";
        return false;
    }
    const bool rowing = m_program->isRowing();
    const uint current = currentRun();
    const qint64 eventRun = event->Run();
    const uint run = rowing ? uint(std::clamp<qint64>(eventRun, 0, qint64(HeatRecords))) : current;
    if (run == SwimmingLanes::SessionRun || !isHeatRun(run)) {
        qCWarning(lcPrgs) << "The start of heat" << (rowing ? eventRun : qint64(current))
                          << "was refused: heats go from 1 to" << Qiv3Enum::QMAX_RUN_NUMBER;
        return false;
    }
    if (!rowing) {
        if (!takesRecoveredStart(run))
            return false;
        QMutexLocker lock(&m_memoryMutex);
        m_referenceStart.reset();
    }
    const bool usesBibs = m_program->isUsingBibNumbers();
    const SwimmingHeat heat = editHeat(run, [usesBibs](SwimmingHeat& edited) {
        if (!usesBibs) {
            for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
                laneOf(edited, lane).bibNumber = lane;
        }
        return edited;
    });
    EventPtr lastStart;
    bool stored = true;
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane && stored; ++lane) {
        const Lane& record = laneOf(heat, lane);
        if (!(record.flags & SWEnum::FLAG_LANE_PRESENTE))
            continue;
        const bool inhabited = (record.flags & SWEnum::FLAG_LANE_ABITATA) != 0;
        const EventPtr start = storeRecoveredStart(event, !lastStart, run, lane, record.bibNumber, inhabited);
        if (!start) {
            qCWarning(lcPrgs) << "The race file refused the start of lane" << lane << "of heat" << run;
            stored = false;
            break;
        }
        lastStart = start;
        editHeat(run, [lane, &start](SwimmingHeat& edited) { laneOf(edited, lane).startEvent = start; });
        if (run == current && inhabited) {
            QMutexLocker lock(&m_memoryMutex);
            if (!m_referenceStart)
                m_referenceStart = start;
        }
        if (inhabited)
            sendLaneEvent(start, '0');
        else if (record.bibNumber <= uint(SWEnum::QMAX_ATHLETE_NUMBER))
            sendLaneEvent(start, 'P');
    }
    if (!lastStart)
        return false;
    editHeat(run, [&lastStart](SwimmingHeat& edited) { edited.startEvent = lastStart; });
    if (!stored)
        return false;
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr) {
        printer->printLineFeed(1);
        printer->printEventLine(lastStart, PrintOutput::SwimmingStartKind, PrintOutput::PrintAlways);
    }
    return true;
}

} // namespace Kx::Qiv3::UI
