/*
 * Builds the time-result record for one passage of a bib in a run. calcTimes looks up the start,
 * then takes the given event or searches for one, and hands over to a status path, a
 * penalties-only path or the main path. The main path works out lap, net and total times in
 * calcEventTimes and ends in closeTimes, which adds time limits, speeds and stopwatch values. The
 * record is filled in that order, and later steps read what earlier ones wrote: the total rests on
 * the net time, the closing steps on both. A time of none means there is no such time, which
 * differs from zero.
 */
#include "events/nettimes.h"

#include "events/eventslistmodelex.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/kxexception.h"
#include "core/raceparameters.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "events/eventpenalties.h"
#include "events/eventsearch.h"
#include "events/eventtimesrules.h"
#include "events/grouplookup.h"
#include "events/laptimes.h"
#include "events/logcategories.h"
#include "events/pointslookup.h"
#include "events/racestate.h"
#include "events/runtotals.h"
#include "events/showjumpingrounds.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace TimeRules;

namespace {

// Leaves the logical channel to the callers, since status records report STOP instead of the
// event's own channel.
void takeIdentity(EventTimes& record, const EventsListModelEx::EventPtr& source)
{
    record.event = source;
    record.bibNumber = bibOf(*source);
    record.idEvent = source->idEvent();
    record.run = runOf(*source);
    record.physicalChannel = quint32(source->PhysicalChannel());
}

// The rank flag of the first status the event carries, in the order given.
qint64 statusRankFlag(qint64 flag, bool withNp)
{
    // The order decides when several bits are set: FG together with EL gives FG.
    if (flag & FG_FLAG)
        return Qiv3Enum::QRANK_FG;
    if (flag & EL_FLAG)
        return Qiv3Enum::QRANK_EL;
    if (flag & NA_FLAG)
        return Qiv3Enum::QRANK_NA;
    if (withNp && (flag & NP_FLAG))
        return Qiv3Enum::QRANK_NP;
    // Also returned when no tested bit is set, or when NP is set but withNp is false. Callers
    // therefore make sure beforehand that there is a status bit.
    return Qiv3Enum::QRANK_SQ;
}

// Penalties without times: disqualified goes before not started.
qint64 penaltyOnlyRankFlag(qint64 flag)
{
    if (flag & FG_FLAG)
        return Qiv3Enum::QRANK_FG;
    if (flag & EL_FLAG)
        return Qiv3Enum::QRANK_EL;
    if (flag & SQ_FLAG)
        return Qiv3Enum::QRANK_SQ;
    if (flag & NP_FLAG)
        return Qiv3Enum::QRANK_NP;
    // NA needs no test of its own, because the caller has already seen one of the STATUS_ALL bits.
    return Qiv3Enum::QRANK_NA;
}

// The status is compared as a whole value, not bit by bit, so a combination of flags adds nothing.
// Flags are or-ed in and leave those of the current run in place.
void addStatusOfEarlierRuns(EventTimes& record, qint64 status, bool withNa)
{
    if (status == EL_FLAG)
        record.rankFlags |= Qiv3Enum::QRANK_EL;
    else if (status == SQ_FLAG)
        record.rankFlags |= Qiv3Enum::QRANK_SQ;
    else if (withNa && status == NA_FLAG)
        record.rankFlags |= Qiv3Enum::QRANK_NA;
}

} // namespace

// m_race is bound to the model's own pointer, not to a copy, so a race that goes away is seen here
// as null. The model must outlive this object.
NetTimes::NetTimes(EventsListModelEx& model)
    : m_model(model), m_race(model.m_race)
{
}

qint64 NetTimes::getTimeDifference(const Event& later, const Event& earlier)
{
    // value() throws for an event without a time stamp; timeBetween checks for that before it
    // calls this method.
    const qint64 earlierTicks = earlier.Ticks().value();
    qint64 difference = later.Ticks().value() - earlierTicks;
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    if (race && (race->isSimpleStopwatch() || race->isShowJumping())) {
        // Each stamp is reduced by its own auxiliary ticks. With stamps 1000 and 400 and auxiliary
        // ticks 50 and 20, the result is 600 - 50 + 20 = 570 before rounding. A missing auxiliary
        // value counts as 0.
        difference -= later.TicksAux().value_or(0);
        difference += earlier.TicksAux().value_or(0);
    }
    // Rounding comes last and once, so the two stamps don't each bring in a rounding error of
    // their own.
    DateTime::roundNetTime(difference);
    return difference;
}

boost::optional<qint64> NetTimes::timeBetween(const Event& later, const Event& earlier)
{
    if (!later.Ticks() || !earlier.Ticks())
        return boost::none;
    return getTimeDifference(later, earlier);
}

qint64 NetTimes::getSplitDifference(const EventPtr& a, const EventPtr& b, const EventPtr& reference)
{
    if (!reference)
        return 0;
    // Unrounded, the reference would cancel out. Subtracting two rounded differences keeps the
    // result in step with the times as rounded one by one. Both a and b must be non-null and, like
    // the reference, have time stamps.
    return NetTimes::getTimeDifference(*a, *reference) - NetTimes::getTimeDifference(*b, *reference);
}

QString NetTimes::getInfo(const EventPtr& event)
{
    if (!event || !event->Extra() || event->Extra()->isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(event->Extra()->toUtf8());
    // Text that isn't valid JSON parses to a null document, so it ends here like an array does,
    // with an empty result.
    if (!document.isObject())
        return {};
    const QJsonValue info = document.object().value(InfoKey);
    if (info.isUndefined() || info.isNull())
        return {};
    // The way through QVariant also turns numbers and booleans into text; QJsonValue::toString
    // would give an empty string for them.
    return info.toVariant().toString();
}

void NetTimes::changeAllTimesCronoCut()
{
    try {
        // Each change takes the update lock and then the list lock; holding
        // the list lock across the pass would take them the other way round
        // and could deadlock with a worker that stores meanwhile. The pass
        // walks a snapshot instead.
        const QVector<EventPtr> list = m_model.events();
        for (EventPtr event : list) {
            if (!event->Ticks() && !event->TicksAux())
                continue;
            EventChanges changes;
            // Copies are rounded and handed over as changes, so the event itself is altered
            // through modifyEvent alone.
            boost::optional<qint64> ticks = event->Ticks();
            boost::optional<qint64> ticksAux = event->TicksAux();
            DateTime::roundNetTime(ticks);
            DateTime::roundNetTime(ticksAux);
            changes.ticks = ticks;
            changes.ticksAux = ticksAux;
            m_model.modifyEvent(event, changes);
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        // The failure ends the pass and reaches the caller. Events modified before it keep their
        // rounded stamps, as nothing here takes them back.
        throw;
    }
}

NetTimes::EventPtr NetTimes::calcTimes(const QVariant& idEvent, uint bibNumber, uint run,
                                                         uint logicalChannel, const EventPtr& givenEvent, int mode,
                                                         EventTimes* record, EventPtr* eventOut, uint bestOf,
                                                         qint64 extraNandMask, bool useGundersenReference,
                                                         bool reset)
{
    // Done before the refusals below, so that a refused request leaves no values of an earlier
    // call behind. With reset off, existing values and rank flags stay and the later steps add to
    // them.
    if (reset)
        record->reset();
    if (eventOut)
        eventOut->reset();
    if (givenEvent && givenEvent->hasFlag(SKIPPED_LAP_FLAG))
        return {};
    if (!m_race)
        return {};
    // This path returns null even when it filled the record, because no start is looked up. Null
    // alone therefore doesn't tell a caller that the request was refused.
    if (m_race->isHandlePenaltiesWithoutTimes()) {
        calcPenaltiesWithoutTimes(bibNumber, run, logicalChannel, givenEvent, *record, eventOut);
        return {};
    }
    // A given event overrides the bib, run and channel arguments, so the check that follows judges
    // the event's own values.
    if (givenEvent) {
        bibNumber = bibOf(*givenEvent);
        run = runOf(*givenEvent);
        logicalChannel = channelOf(*givenEvent);
    }
    if (bibNumber == 0 || run == 0 || logicalChannel == ANY_CHANNEL)
        return {};

    EventSearch search(m_model, m_race);
    // The start is looked up before the event is judged, so the group and the forerunner mark can
    // be in the record even when the result is only a status.
    const EventPtr start = search.findStart(idEvent, bibNumber, run, givenEvent, true, false, &record->group, 0);
    record->start = start;
    if (start) {
        takeGundersenReference(search, idEvent, bibNumber, run, givenEvent, start, useGundersenReference, *record);
        if (start->hasFlag(FORERUNNER_FLAG))
            record->rankFlags |= Qiv3Enum::QRANK_FORERUNNER;
    }

    const qint64 forbidden = resultForbiddenMask(bestOf, extraNandMask);
    EventPtr event = givenEvent;
    // The search gets the forbidden mask with its filter. A given event hasn't passed that filter,
    // so its flags are tested separately below. The search may find nothing; calcMainTimes handles
    // a null event.
    if (!event) {
        EventFilter filter = channelFilter(search, bibNumber, run, logicalChannel, forbidden);
        filter.idEvent = idEvent;
        event = search.find(filter, false);
    } else if (event->Flag() & forbidden) {
        calcStatusTimes(event, mode, bestOf, *record);
        return start;
    }
    calcMainTimes(bibNumber, run, logicalChannel, event, start, mode, bestOf, *record, eventOut);
    return start;
}

// The forbidden mask of a result event: void events always, the status
// events too unless best-of totals need to see them.
qint64 NetTimes::resultForbiddenMask(uint bestOf, qint64 extraNandMask) const
{
    qint64 mask = VOID_MASK;
    // Swimming forbids NP and NA events, show jumping adds no status of its own, and the other
    // races leave out the whole STATUS_NP_NA_SQ set as long as bestOf is 0.
    if (m_race->isSwimming())
        mask |= NP_FLAG | NA_FLAG;
    else if (!m_race->isShowJumping() && bestOf == 0)
        mask |= STATUS_NP_NA_SQ;
    mask |= extraNandMask;
    // Must come last: best-of totals clear these bits even where the swimming branch or
    // extraNandMask has just set them.
    if (bestOf != 0)
        mask &= ~STATUS_NP_NA_SQ;
    return mask;
}

void NetTimes::takeGundersenReference(EventSearch& search, const QVariant& idEvent, uint bibNumber,
                                               uint run, const EventPtr& event, const EventPtr& start,
                                               bool useGundersenReference, EventTimes& record) const
{
    const TimingProgram* program = m_race->program();
    const GroupLookup* groups = m_race->groupLookup();
    if (!program || !program->takesPursuitReferenceStart() || start->Run() == 1
        || !groups || !groups->exist(runOf(*start)) || !useGundersenReference)
        return;
    // Differs from the search for the start only in the sixth argument. Without stopwatch rules,
    // closeTimes later measures the net time from this event instead of the start.
    record.referenceStart = search.findStart(idEvent, bibNumber, run, event, true, true, &record.group, 0);
}

// The given event is excluded from results: the record tells its status.
void NetTimes::calcStatusTimes(const EventPtr& event, int mode, uint bestOf, EventTimes& record) const
{
    // An event can also arrive here for a void bit or one from extraNandMask. Without a status bit
    // it skips the next block and keeps its own channel.
    record.logicalChannel = channelOf(*event);
    // Not started is a status in every program: a single-start athlete
    // marked not started must not come out as a record without one.
    if (event->Flag() & STATUS_ALL) {
        takeIdentity(record, event);
        record.rankFlags |= statusRankFlag(event->Flag(), true);
        record.logicalChannel = STOP;
    }
    if (!m_race->isParallelOrDualTimer() || !(record.rankFlags & (Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NA)))
        return;
    // Instead of no time, the bib gets a huge one that compares as slower than real results, and a
    // larger one still when it carries OUT_AFTER_PHASE1_FLAG.
    record.netTime = event->hasFlag(OUT_AFTER_PHASE1_FLAG) ? HUNDRED_DAYS : TEN_DAYS;
    if (mode != 1)
        return;
    boost::optional<qint64> total;
    const qint64 status = RunTotals(m_model).calcBaseTime({}, record.bibNumber, record.run, {}, bestOf, total);
    if (status != 0 && m_race->getRunsForTotal(int(record.run)) && total) {
        record.previousRunsTime = total;
        // The same huge value goes on top of each bib's earlier runs, so between two bibs with
        // equal net times here the one with the smaller earlier total still has the smaller sum.
        record.totalTime = addTicks(*total, *record.netTime);
        // NA of the earlier runs is taken over here; the other callers leave it out.
        addStatusOfEarlierRuns(record, status, true);
    }
}

// Whether the result of the run carries the earlier runs' time.
bool NetTimes::asksForEarlierRuns(uint run, uint bestOf) const
{
    if (m_race->isShowJumping()) {
        const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_race);
        // Run number alone doesn't decide in show jumping: with bestOf 0, only a phase 2 of a
        // TWO_PHASES_CONS competition carries earlier time. In other races run 2 already does.
        return bestOf != 0
               || (ShowJumpingRuns::isPhase2(run) && showJumping
                   && showJumping->getConcourseType(int(run)) == SJEnum::TWO_PHASES_CONS);
    }
    return run > 1 || bestOf != 0;
}

// Pursuit start: the earlier runs count in whole seconds.
void NetTimes::roundGundersenTotal(uint run, boost::optional<qint64>& total) const
{
    const TimingProgram* program = m_race->program();
    // The total is changed in place. Callers do this before they store previousRunsTime or add the
    // net time, so both use the same whole seconds.
    if (program && program->isPursuitStart() && run != 1)
        DateTime::roundTime(total, TicksPerSecond, 0);
}

void NetTimes::calcMainTimes(uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                                      const EventPtr& start, int mode, uint bestOf, EventTimes& record,
                                      EventPtr* eventOut) const
{
    // With bestOf 0 a status ends the work here and closeTimes isn't reached. Best-of totals go
    // on, and calcEventTimes weighs the status through isExcludedFromBestOf.
    if (bestOf == 0 && takeStatusOfStartOrEvent(event, start, record))
        return;
    if (!event) {
        // Without a passage there is no net or total time to set, but in mode 1 the record still
        // shows what the bib brings from its earlier runs.
        if (mode == 1 && !m_race->isSwimming() && asksForEarlierRuns(run, bestOf)) {
            boost::optional<qint64> total;
            double penaltySum = 0;
            const qint64 status = RunTotals(m_model).calcBaseTime({}, bibNumber, run, {}, bestOf, total, &penaltySum);
            // A status of 0 means that an earlier counted run has no result, so the total isn't
            // used then.
            if (status != 0 && m_race->getRunsForTotal(int(run)) && total
                && (bestOf == 0 || record.logicalChannel != STOP)) {
                roundGundersenTotal(run, total);
                record.previousRunsTime = total;
                addStatusOfEarlierRuns(record, status, false);
            }
        }
        return;
    }
    // The exits above come first, so for a status or a missing event eventOut stays null, as
    // calcTimes reset it. An NA event is still handed out.
    if (eventOut)
        *eventOut = event;
    // NA events get this far where the forbidden mask lets them through, as in show jumping. They
    // keep their own channel and get no times.
    if (event->hasFlag(NA_FLAG) && bestOf == 0) {
        takeIdentity(record, event);
        record.logicalChannel = channelOf(*event);
        record.rankFlags |= Qiv3Enum::QRANK_NA;
        if (start && isPointsRaceWithEliminated(run))
            EventPenalties(m_model).calcRunPenalty(event, start, nullptr, &record.penalty, nullptr);
        return;
    }
    const EventPtr previous = calcEventTimes(bibNumber, run, logicalChannel, event, start, mode, bestOf, record);
    // Runs however early calcEventTimes returned, so the closing steps have to test the optional
    // times before they use them.
    closeTimes(event, previous, bestOf, record);
}

// Not started, or another status of the start or of the event: the record
// tells it instead of times. True when it did.
bool NetTimes::takeStatusOfStartOrEvent(const EventPtr& event, const EventPtr& start,
                                                 EventTimes& record) const
{
    const auto carries = [](const EventPtr& e, qint64 bits) { return e && (e->Flag() & bits); };
    // NP on either event goes before the other statuses. The identity then comes from the start if
    // there is one, even when the event carried the flag.
    if (carries(start, NP_FLAG) || carries(event, NP_FLAG)) {
        takeIdentity(record, start ? start : event);
        record.rankFlags |= Qiv3Enum::QRANK_NP;
        record.logicalChannel = STOP;
        return true;
    }
    if (!carries(start, STATUS_FG_EL_SQ) && !carries(event, STATUS_FG_EL_SQ))
        return false;
    // When both carry a status, the event's wins: a start with EL and an event with SQ are
    // reported as SQ.
    const EventPtr source = carries(event, STATUS_FG_EL_SQ) ? event : start;
    takeIdentity(record, source);
    record.rankFlags |= statusRankFlag(source->Flag() & STATUS_FG_EL_SQ, false);
    record.logicalChannel = STOP;
    // In this kind of competition the penalty stored on the source event fills both fields as it
    // stands, without a call to calcRunPenalty.
    if (isPointsRaceWithEliminated(runOf(*source))) {
        record.penalty = source->Penalty();
        record.eventPenalty = source->Penalty();
    }
    return true;
}

bool NetTimes::isPointsRaceWithEliminated(uint run) const
{
    // Other races, and show jumping without rounds, end up with a null pointer and the answer
    // false, so callers needn't check the kind of race.
    const ShowJumpingRounds* showJumping = m_race->isShowJumping() ? showJumpingRoundsOf(m_race) : nullptr;
    return showJumping && showJumping->getConcourseType(int(run)) == SJEnum::POINTS_RACE_WITH_CON_ELIMINATED;
}

// The times of an event that counts: lap, net time, total and penalties.
// Returns the previous passage.
NetTimes::EventPtr NetTimes::calcEventTimes(uint bibNumber, uint run, uint logicalChannel,
                                                              const EventPtr& event, const EventPtr& foundStart,
                                                              int mode, uint bestOf, EventTimes& record) const
{
    EventPtr start = foundStart;
    const EventPtr previous = LapTimes(m_model).calcLapTime(record.idEvent, bibNumber, run, logicalChannel, event,
                                                            start, &record.lapTime, &record.lapSpeed, bestOf);
    takeIdentity(record, event);
    record.logicalChannel = channelOf(*event);
    if (start)
        EventPenalties(m_model).calcRunPenalty(event, start, &record.eventPenalty, &record.penalty,
                                               &record.averagePenalty);
    record.ticksAux = event->TicksAux();
    // Show jumping reads the correction from the start, and from the event only when there is no
    // start. It is recorded there but addToTotal doesn't add it.
    record.timeCorrection = (m_race->isShowJumping() && start) ? start->TimeCorrection() : event->TimeCorrection();
    record.radioSpeedTime = event->RadioSpeed();
    record.aux = event->Aux();
    record.aux2 = event->Aux2();
    if (previous)
        record.previousChannel = channelOf(*previous);
    // With bestOf 0, FG and EL have already ended in takeStatusOfStartOrEvent, so these two marks
    // serve the best-of totals.
    if (event->hasFlag(FG_FLAG))
        record.rankFlags |= Qiv3Enum::QRANK_FG;
    if (event->hasFlag(EL_FLAG))
        record.rankFlags |= Qiv3Enum::QRANK_EL;
    if (stopwatchRulesOf(m_race) && event->hasFlag(QPISTA_R))
        record.rankFlags |= Qiv3Enum::QRANK_SPLIT;

    // The run doesn't count for the best-of total, so the steps that build a total from several
    // runs are skipped. The previous passage is still returned for the closing steps.
    if (bestOf != 0 && isExcludedFromBestOf(event, start)) {
        boost::optional<qint64> total;
        double penaltySum = 0;
        const qint64 status = RunTotals(m_model).calcBaseTime({}, 0, 0, event, bestOf, total, &penaltySum);
        if (status != 0 && m_race->getRunsForTotal(int(run))) {
            // The base total only decides whether a time is shown; the figure stored as total is
            // this run's own net time.
            if (total && start) {
                record.netTime = NetTimes::timeBetween(*event, *start);
                record.totalTime = record.netTime;
            } else {
                record.totalTime = boost::none;
            }
            record.penalty = penaltySum;
            record.rankFlags |= Qiv3Enum::QRANK_SQ;
            if (isPointsRaceWithEliminated(run)) {
                record.penalty = event->Penalty();
                record.eventPenalty = event->Penalty();
            }
        }
        return previous;
    }
    // Net and total times are measured from the start, so without one only the lap, penalty and
    // identity values set so far remain.
    if (!start)
        return previous;
    // A start passage has no net time. In mode 1 it shows the time carried over from earlier runs
    // instead.
    if (channelOf(*event) == START) {
        if (mode == 1 && !m_race->isSwimming() && asksForEarlierRuns(run, bestOf)) {
            boost::optional<qint64> total;
            double penaltySum = 0;
            const qint64 status = RunTotals(m_model).calcBaseTime({}, 0, 0, event, bestOf, total, &penaltySum);
            if (status != 0 && m_race->getRunsForTotal(int(run)) && total
                && (bestOf == 0 || record.logicalChannel != STOP)) {
                roundGundersenTotal(run, total);
                record.previousRunsTime = total;
                addStatusOfEarlierRuns(record, status, false);
            }
        }
        return previous;
    }
    record.netTime = NetTimes::timeBetween(*event, *start);
    // Either the net time is the total already, or addEarlierRuns builds it. When that returns
    // false, addToTotal is skipped and its best-of total gets no correction or points on top.
    if (isNetTimeTheTotal(run, channelOf(*event), mode, bestOf))
        record.totalTime = record.netTime;
    else if (!addEarlierRuns(run, event, bestOf, record))
        return previous;
    addToTotal(bibNumber, run, event, record);
    return previous;
}

bool NetTimes::isExcludedFromBestOf(const EventPtr& event, const EventPtr& start) const
{
    // The two sets differ in one flag: NP excludes through a start, NA through a stop. A status on
    // an intermediate passage doesn't exclude the run by itself.
    constexpr qint64 startStatus = EL_FLAG | SQ_FLAG | NP_FLAG;
    constexpr qint64 stopStatus = EL_FLAG | SQ_FLAG | NA_FLAG;
    return (start && (start->Flag() & startStatus)) || (channelOf(*event) == START && (event->Flag() & startStatus))
           || (channelOf(*event) == STOP && (event->Flag() & stopStatus));
}

bool NetTimes::isNetTimeTheTotal(uint run, uint channel, int mode, uint bestOf) const
{
    // In mode 1 with bestOf 0, outside swimming and show jumping, run 1 gives true and run 2
    // false. With bestOf 1 an intermediate passage gives true, while the stop needs the total from
    // calcBaseTime.
    if ((bestOf == 1 && channel != STOP) || mode != 1 || m_race->isSwimming())
        return true;
    if (m_race->isShowJumping())
        return !asksForEarlierRuns(run, bestOf);
    return run < 2 && bestOf == 0;
}

// The total over the counted runs; false when the closing steps follow
// directly (best-of totals).
bool NetTimes::addEarlierRuns(uint run, const EventPtr& event, uint bestOf, EventTimes& record) const
{
    boost::optional<qint64> total;
    double penaltySum = 0;
    const qint64 status = RunTotals(m_model).calcBaseTime({}, 0, 0, event, bestOf, total, &penaltySum);
    if (status != 0 && m_race->getRunsForTotal(int(run)) && total) {
        // Up to the stop, or without best-of, this run's time is added to the earlier total. At
        // the stop of a best-of, the total from calcBaseTime is taken as it is and nothing is
        // added.
        if (bestOf == 0 || channelOf(*event) != STOP) {
            roundGundersenTotal(run, total);
            record.previousRunsTime = total;
            const ShowJumpingRounds* showJumping = m_race->isShowJumping() ? showJumpingRoundsOf(m_race) : nullptr;
            // A BARRAGE keeps only the penalty of its own run. Elsewhere the earlier ones are
            // added: 4 from before and 8 now give 12.
            if (!showJumping || showJumping->getConcourseType(int(run)) != SJEnum::BARRAGE)
                record.penalty = penaltySum + record.penalty.value();
            addStatusOfEarlierRuns(record, status, false);
            // Without a time of the run there is no total either.
            if (record.netTime) {
                qint64 sum = addTicks(*total, *record.netTime);
                DateTime::roundNetTime(sum);
                record.totalTime = sum;
            }
        } else {
            record.penalty = penaltySum;
            record.totalTime = total;
        }
    } else if (status == 0 && bestOf == 0 && m_race->isSingleGroupStart() && record.netTime) {
        // An earlier counted run has no result: neither has the total.
        record.rankFlags |= Qiv3Enum::QRANK_SQ;
    }
    return bestOf == 0;
}

// What else goes into the total: Table C penalties in show jumping, the
// time correction elsewhere, judges' points counted as time.
void NetTimes::addToTotal(uint bibNumber, uint run, const EventPtr& event, EventTimes& record) const
{
    if (!record.totalTime)
        return;
    if (m_race->isShowJumping()) {
        const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_race);
        // Runs from 100 up read their table through a second accessor, with the run number
        // unchanged; closeTimes splits the time limits in the same way.
        const QString table = !showJumping ? QString()
                              : run < 100  ? showJumping->getTableFISE(int(run))
                                           : showJumping->getTableFISE2(int(run));
        // Table C turns the penalty into time: a penalty of 4 adds four seconds' worth of ticks.
        if (event->Penalty() && table == QLatin1String("C"))
            record.totalTime = addTicks(*record.totalTime, secondsToTicksSaturated(*event->Penalty()));
    } else {
        record.totalTime = addTicks(*record.totalTime, record.timeCorrection.value_or(0));
    }
    if (m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_TIME) {
        // The event's channel is passed as the judge, and the logical channel is left open.
        const double points = judgesPoints(bibNumber, run, ANY_CHANNEL, channelOf(*event));
        // With a factor of 1000, 2.5 points add 2500 ticks. The sum is worked out in double for
        // fractional points, and the cast back drops any fraction of a tick.
        const double total = double(*record.totalTime) + double(m_race->penaltyFactorInTime()) * points;
        record.totalTime = qint64(total);
    }
}

double NetTimes::judgesPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const
{
    // This method is public and can be called without calcTimes having checked the race, so a
    // missing race counts as no points.
    const PointsLookup* points = m_race ? m_race->pointsLookup() : nullptr;
    return points ? points->getPoints(bibNumber, run, logicalChannel, judge) : 0.0;
}

void NetTimes::closeTimes(const EventPtr& event, const EventPtr& previous, uint bestOf,
                                   EventTimes& record) const
{
    if (m_race->isShowJumping() && record.totalTime) {
        if (const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_race)) {
            const qint64 limit = record.run < 100 ? showJumping->getTimeLimit(record.run)
                                                  : showJumping->getTimeLimit2(record.run);
            // The limit is in seconds and 0 means none. With a limit of 60, exactly 60 seconds
            // still passes and one tick more sets EL; the times themselves stay in the record.
            if (limit != 0 && *record.totalTime > limit * TicksPerSecond)
                record.rankFlags |= Qiv3Enum::QRANK_EL;
        }
    }
    // Kept in a field of its own, so totalTime remains as addToTotal left it.
    if (bestOf == 0 && m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_TIME && record.totalTime && record.penalty)
        record.totalWithPenalty = addTicks(*record.totalTime, secondsToTicksSaturated(*record.penalty));
    EventPenalties(m_model).calcEventSpeeds(event, &record, previous);
    const StopwatchRules* stopwatch = stopwatchRulesOf(m_race);
    if (!stopwatch) {
        // Comes after the total and the speeds, which were worked out before this change; only the
        // net time is measured anew from the reference start.
        if (record.referenceStart)
            record.netTime = NetTimes::timeBetween(*event, *record.referenceStart);
        return;
    }
    closeStopwatchTimes(*stopwatch, record);
}

// Simple stopwatch: the sequence number of a stop and the time from the
// stop of sequence 1; a countdown shows the time still to run.
void NetTimes::closeStopwatchTimes(const StopwatchRules& stopwatch, EventTimes& record) const
{
    if (record.logicalChannel == STOP && record.aux)
        record.auxNumber = quint32(*record.aux);
    // Stops numbered 2 and up show the time since stop 1 of the same bib and run in place of lap
    // values.
    if (record.aux && *record.aux > 1) {
        record.lapTime = boost::none;
        record.lapSpeed = boost::none;
        EventSearch search(m_model, m_race);
        EventFilter filter;
        // The search begins at the record's event and goes back to earlier stops; from a start it
        // goes forward.
        const bool backward = channelOf(*record.event) != START;
        search.clearFilter(filter, backward);
        filter.cursor = record.event;
        filter.bibNumber = record.bibNumber;
        filter.run = record.run;
        filter.logicalChannel = STOP;
        filter.nandMask = VOID_MASK;
        filter.aux = 1;
        // If stop 1 isn't found, sequenceTime is left as it was.
        if (const EventPtr first = search.find(filter, false))
            record.sequenceTime = NetTimes::timeBetween(*record.event, *first);
    }
    const qint64 offset = stopwatch.baseTime();
    // A negative offset is required: the formula below divides by it and relies on its sign.
    if (stopwatch.configuration() == SSEnum::COUNTDOWN && record.netTime && *record.netTime > 0 && offset < 0) {
        // The remaining time: as many countdowns taken off as fit.
        const qint64 net = *record.netTime;
        // With an offset of -60, a net time of 61 becomes 61 - 2 × 60 = -59, and 150 becomes 150 -
        // 3 × 60 = -30. The result lies above the offset and is at most 0. Taking 1 off before the
        // division makes an exact 60 come out as 0 instead of -60.
        record.netTime = net + ((net - 1) / -offset + 1) * offset;
    }
}

// Penalties recorded without times: the record carries the penalty and,
// as its time, the event's time of day.
void NetTimes::calcPenaltiesWithoutTimes(uint bibNumber, uint run, uint logicalChannel,
                                                  const EventPtr& givenEvent, EventTimes& record,
                                                  EventPtr* eventOut) const
{
    EventPtr event = givenEvent;
    if (!event) {
        EventSearch search(m_model, m_race);
        // The mask keeps void, NP and SQ events out of the search. A given event isn't filtered,
        // so its status is looked at further down.
        EventFilter filter = channelFilter(search, bibNumber, run, logicalChannel, VOID_NP_SQ_MASK);
        event = search.find(filter, false);
        if (!event)
            return;
    }
    const bool found = EventPenalties(m_model).calcRunPenalty(event, {}, &record.eventPenalty, &record.penalty,
                                                              &record.averagePenalty);
    // A penalty found on an event without a time stamp gets time 0 instead of none. When none was
    // found, the stamp is taken as it is, present or not.
    record.netTime = (!found || event->Ticks()) ? event->Ticks() : boost::optional<qint64>(0);
    record.totalTime = record.netTime;
    takeIdentity(record, event);
    const GroupLookup* groups = m_race->groupLookup();
    // No start is searched on this path, so the group has to come from the lookup.
    if (groups)
        record.group = groups->getGroup(bibOf(*event), runOf(*event));
    // An event with a status goes into the record only; eventOut then stays null.
    if (event->Flag() & STATUS_ALL)
        record.rankFlags |= penaltyOnlyRankFlag(event->Flag());
    else if (eventOut)
        *eventOut = event;
}

} // namespace Kx::Qiv3::UI
