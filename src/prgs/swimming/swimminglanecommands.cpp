// The operator's commands on a lane of the current heat: absent or present,
// abandoned, disqualified or qualified again, locked. Each changes the
// lane's flags and the lane's stored events together, and tells the serial
// lines of every event it changed.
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
#include "events/serialoutput.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QUuid>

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

} // namespace Kx::Qiv3::UI
