// The corrections of the swimming heats in the events list: another lane
// for a touch, the start of a heat moved to another heat, a heat's start
// time, an event turned into a heat's start. The heat of an event is its
// Run, its lane its Aux, and the swimming worker keeps the bib of every lane
// of every heat. Where a correction writes several events, all of them are
// written before anything is sent or printed; a refused write puts the
// earlier ones back, so that the heat is either corrected or as it was.
#include "events/swimmingcorrections.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventstatus.h"
#include "events/laneheats.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/serialoutput.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

// The swimming worker hears of changed lanes through StateChangedCommand
// (with lane and heat) and of changed starts of a heat through this command
// (with the heat).
constexpr int HeatStartsChangedCommand = 14;

constexpr qint64 AnnulledOrSkipped = ANN_FLAG | SKIPPED_FLAG;
// The live starts of a heat: its heat starts, and those whose time moves.
constexpr qint64 HeatStartExcluded = VOID_EVENT_FLAGS | FORERUNNER_FLAG;
constexpr qint64 RetimedStartExcluded = EDIT_EXCLUDED_FLAGS;
// The events of a heat sent again after an automatic start moved.
constexpr qint64 ResentExcluded = AnnulledOrSkipped | START_BIT_FLAG;
// The manual touches an event is compared by.
constexpr qint64 ManualTouchFlags = SWIMMING_MANUAL_FLAG | SWIMMING_3_MANUAL_FLAG;

bool isLane(qint64 lane)
{
    return lane >= 1 && lane <= LaneHeats::LaneCount;
}

void postLaneChanged(qint64 lane, uint heat)
{
    Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant(lane), QVariant(qint64(heat)));
}

void postHeatStartsChanged(uint heat)
{
    Utils::postMailboxCommand(ProgramWorkerMailbox, HeatStartsChangedCommand, QVariant(qint64(heat)), QVariant());
}

boost::optional<uint> heatNumber(int run)
{
    return run >= 1 && run <= Qiv3Enum::QMAX_RUN_NUMBER ? boost::optional<uint>(uint(run)) : boost::none;
}

} // namespace

SwimmingCorrections::SwimmingCorrections(EventsListModelEx& model)
    : m_model(model),
      m_race(model.m_race),
      m_corrections(model)
{
}

LaneHeats* SwimmingCorrections::openSwimmingWorker() const
{
    return m_race && m_race->isSwimming() ? laneHeatsOf(m_race) : nullptr;
}

void SwimmingCorrections::swimmingTouchMasks(const Event& event, qint64& andMask, qint64& nandMask)
{
    andMask = event.Flag() & ManualTouchFlags;
    nandMask |= ManualTouchFlags & ~event.Flag();
}

// The live starts of the heat, in list order.
QVector<SwimmingCorrections::EventPtr> SwimmingCorrections::liveHeatStarts(uint heat, qint64 nandMask) const
{
    const EventSearch search(m_model, m_race);
    EventFilter filter = EventQueries::bibRunFilter(search, 0, heat);
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.nandMask = nandMask;
    QVector<EventPtr> starts;
    EventQueries::forEachMatch(search, filter, [&starts](const EventPtr& start) {
        starts.append(start);
        return true;
    });
    return starts;
}

// Asks before the live starts of the heat are annulled and annuls them,
// the latest first; what was written is added to written, and put back
// when a write is refused. Nothing is sent or printed here
// (announceHeatStartAnnulment, once every write of the correction was
// taken).
SwimmingCorrections::HeatStartAnnulment SwimmingCorrections::annulHeatStarts(uint heat, QVector<WrittenChange>& written)
{
    const QVector<EventPtr> starts = liveHeatStarts(heat, HeatStartExcluded);
    if (starts.isEmpty())
        return HeatStartAnnulment::NoStart;
    const Event& latest = *starts.last();
    if (!latest.Ticks())
        throw Exceptions::KxException(QStringLiteral("heat start without time"));
    const QString question = EventsListModelEx::tr("Annul previous %1 (%2)")
                                 .arg(Utils::getLogicalChannelString(uint(latest.LogicalChannel()), 0),
                                      DateTime::displayCronoTime(*latest.Ticks()));
    if (!EventStatus::askSure(question))
        return HeatStartAnnulment::Refused;
    EventsListModelEx::EventChanges annul;
    annul.orMask = ANN_FLAG;
    for (auto it = starts.crbegin(); it != starts.crend(); ++it) {
        EventPtr start = *it;
        if (!m_model.modifyEvent(start, annul)) {
            m_corrections.revertWrites(written);
            return HeatStartAnnulment::Failed;
        }
        written.append({*it, start});
    }
    return HeatStartAnnulment::Annulled;
}

void SwimmingCorrections::announceHeatStartAnnulment(const QVector<WrittenChange>& written)
{
    if (written.isEmpty())
        return;
    m_corrections.printEventLine(written.first().before, PrintOutput::SwimmingStartKind, 0);
    for (const WrittenChange& change : written)
        m_model.sendEvent(change.before, 'a');
}

// --- Lane ---

bool SwimmingCorrections::changeSwimmingLaneFromListView(int row, const QString& lane)
{
    try {
        EventPtr event = m_model.get(row);
        LaneHeats* worker = openSwimmingWorker();
        bool isNumber = false;
        const int newLane = lane.trimmed().toInt(&isNumber);
        if (!event || !worker || !isNumber || !isLane(newLane) || event->Aux() == qint64(newLane))
            return false;
        const uint heat = uint(event->Run());
        const qint64 newFlag = event->Flag() & ~AnnulledOrSkipped;
        const uint laneBib = worker->heat(heat)[size_t(newLane - 1)].bibNumber;
        qint64 andMask = 0;
        qint64 nandMask = HeatStartExcluded;
        swimmingTouchMasks(*event, andMask, nandMask);
        // A lane without an athlete is held by the event on that lane.
        EventPtr existing;
        if (laneBib != 0) {
            existing =
                m_corrections.latestOutside(laneBib, heat, uint(event->LogicalChannel()), nandMask, andMask, event);
        } else {
            const EventSearch search(m_model, m_race);
            EventFilter filter;
            search.clearFilter(filter, true);
            filter.run = heat;
            filter.logicalChannel = uint(event->LogicalChannel());
            filter.aux = newLane;
            filter.andMask = andMask;
            filter.nandMask = nandMask;
            existing = search.find(filter, false);
        }
        if (existing && !EventStatus::askSure(EventsListModelEx::tr("Lane %1 exists, substitute").arg(newLane)))
            return false;
        const boost::optional<qint64> formerLane = event->Aux();
        QVector<WrittenChange> written;
        if (existing) {
            const EventPtr before = existing;
            EventsListModelEx::EventChanges takeOver;
            takeOver.bibNumber = uint(event->BibNumber());
            takeOver.aux = formerLane.value_or(0);
            takeOver.flag = newFlag;
            if (!m_model.modifyEvent(existing, takeOver))
                return false;
            written.append({before, existing});
        }
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = laneBib;
        changes.aux = newLane;
        changes.flag = newFlag;
        if (!m_model.modifyEvent(event, changes)) {
            m_corrections.revertWrites(written);
            return false;
        }
        if (existing)
            m_model.sendEvent(existing, 'C');
        m_model.sendEvent(event, existing ? 'C' : '0');
        worker->calcRanking(heat, m_race->rankingModel(), 0);
        if (existing)
            worker->printResults(existing, 0);
        worker->printResults(event, 0);
        if (formerLane)
            postLaneChanged(*formerLane, heat);
        postLaneChanged(newLane, heat);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- Moving a heat's start to another heat ---

// The bib a start takes in the heat it moves to: its lane's athlete there,
// or without bib numbers the lane number (which the heat's lane then
// holds, remembered in laneBibs as lane and bib).
uint SwimmingCorrections::bibOfMovedStart(const Event& start, uint heat, QVector<QPair<uint, uint>>& laneBibs) const
{
    const qint64 lane = start.Aux().value_or(0);
    if (!isLane(lane))
        return uint(start.BibNumber());
    const SwimmingRules* swimming = swimmingRulesOf(m_race);
    if (swimming->isUsingBibNumbers())
        return swimming->laneHeats()->heat(heat)[size_t(lane - 1)].bibNumber;
    laneBibs.append({uint(lane), uint(lane)});
    return uint(lane);
}

bool SwimmingCorrections::changeSwimmingStartRunFromListView(int row, int run)
{
    try {
        const EventPtr event = m_model.get(row);
        LaneHeats* worker = openSwimmingWorker();
        const boost::optional<uint> heat = heatNumber(run);
        if (!event || !worker || !heat)
            return false;
        if (event->Run() == qlonglong(*heat) && !event->hasFlag(AnnulledOrSkipped))
            return false;
        const uint fromHeat = uint(event->Run());
        QVector<WrittenChange> annulments;
        const HeatStartAnnulment annulment = annulHeatStarts(*heat, annulments);
        if (annulment == HeatStartAnnulment::Refused || annulment == HeatStartAnnulment::Failed)
            return false;
        QVector<WrittenChange> moves;
        QVector<QPair<uint, uint>> laneBibs;
        const QVector<EventPtr> starts = liveHeatStarts(fromHeat, HeatStartExcluded);
        for (auto it = starts.crbegin(); it != starts.crend(); ++it) {
            EventPtr start = *it;
            EventsListModelEx::EventChanges move;
            move.bibNumber = bibOfMovedStart(*start, *heat, laneBibs);
            move.run = *heat;
            move.logicalChannel = Qiv3Enum::QSTART;
            move.flag = ((start->Flag() & ~(LAP_BIT_FLAG | STOP_BIT_FLAG)) | START_BIT_FLAG) & ~VOID_EVENT_FLAGS;
            if (!m_model.modifyEvent(start, move)) {
                m_corrections.revertWrites(moves);
                m_corrections.revertWrites(annulments);
                return false;
            }
            moves.append({*it, start});
        }
        // Without bib numbers the lanes of the heat hold the lane numbers.
        if (!laneBibs.isEmpty()) {
            worker->editLanes(*heat, [&laneBibs](LaneHeats::Heat& lanes) {
                for (const auto& laneBib : qAsConst(laneBibs))
                    lanes[size_t(laneBib.first - 1)].bibNumber = laneBib.second;
            });
        }
        announceHeatStartAnnulment(annulments);
        for (const WrittenChange& change : qAsConst(moves)) {
            m_model.sendEvent(change.before, 'a');
            m_model.sendEvent(change.after, 'C');
        }
        m_corrections.printEventLine(m_model.get(row), PrintOutput::TimeOfDayKind, 1);
        postHeatStartsChanged(fromHeat);
        postHeatStartsChanged(*heat);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- A heat's start time ---

bool SwimmingCorrections::changeSwimmingStartTicksFromListView(int row, const QString& timeStr)
{
    try {
        EventPtr event = m_model.get(row);
        if (!event)
            return false;
        if (!event->Ticks())
            throw Exceptions::KxException(QStringLiteral("start without time"));
        // Only the time of day changes.
        const boost::optional<qint64> ticks = EventCorrections::retimed(*event->Ticks(), timeStr, QString());
        if (!ticks || *ticks == *event->Ticks())
            return false;
        return changeSwimmingStartTicks(event, *ticks);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool SwimmingCorrections::changeSwimmingStartTicks(EventPtr& start, qint64 ticks)
{
    try {
        if (!start)
            return false;
        const uint heat = uint(start->Run());
        EventsListModelEx::EventChanges retime;
        retime.ticks = ticks;
        retime.orMask = KEYB_FLAG;
        QVector<WrittenChange> written;
        for (EventPtr heatStart : liveHeatStarts(heat, RetimedStartExcluded)) {
            const EventPtr before = heatStart;
            if (!m_model.modifyEvent(heatStart, retime)) {
                m_corrections.revertWrites(written);
                return false;
            }
            written.append({before, heatStart});
            if (EventsListModelEx::isSameEventRow(before, start))
                start = heatStart;
        }
        for (const WrittenChange& change : qAsConst(written))
            m_model.sendEvent(change.after, change.after->hasFlag(NP_FLAG) ? 'P' : 'K');
        // An automatic start moved: the heat's times are sent again.
        SerialOutput* serial = m_race ? m_race->serial() : nullptr;
        if (serial && !start->hasFlag(SWIMMING_MANUAL_FLAG)) {
            const EventSearch search(m_model, m_race);
            EventFilter filter = EventQueries::bibRunFilter(search, 0, heat);
            filter.nandMask = ResentExcluded;
            EventQueries::forEachMatch(search, filter, [serial](const EventPtr& event) {
                serial->serialOutEvent(true, false, event, '0', false);
                return true;
            });
        }
        m_corrections.printEventLine(start, PrintOutput::TimeOfDayKind, 1);
        postHeatStartsChanged(heat);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// --- An event turned into a heat's start ---

bool SwimmingCorrections::recoverySwimmingStartTimeFromListView(int row, int run)
{
    try {
        EventPtr event = m_model.get(row);
        LaneHeats* worker = openSwimmingWorker();
        const boost::optional<uint> heat = heatNumber(run);
        if (!event || !worker || !heat)
            return false;
        QVector<WrittenChange> annulments;
        const HeatStartAnnulment annulment = annulHeatStarts(*heat, annulments);
        if (annulment == HeatStartAnnulment::Refused || annulment == HeatStartAnnulment::Failed)
            return false;
        if (annulment == HeatStartAnnulment::Annulled) {
            announceHeatStartAnnulment(annulments);
            postHeatStartsChanged(*heat);
        }
        // A heat that did not take the start is told as a correction that
        // did not happen; the starts annulled before are rebuilt all the same.
        const bool taken = worker->recoverStartTime(event);
        postHeatStartsChanged(*heat);
        return taken;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
