/*
 * Carries a bib's earlier runs into the current one by finding each run's start and stop on the
 * model and adding up times and penalties. calcBaseTime walks the runs and either sums those that
 * count or, in best-of mode, collects the runs without a status, sorts them and adds the first
 * ones; a second show-jumping phase outside best-of goes to calcPhaseBaseTime instead. In a plain
 * sum one missing start or stop voids the total, while best-of passes over that run.
 * findValidStart fills in a total through calcBaseTime.
 */
#include "events/runtotals.h"

#include "events/eventslistmodelex.h"

#include "core/kxexception.h"
#include "events/eventpenalties.h"
#include "events/eventsearch.h"
#include "events/eventtimesrules.h"
#include "events/laptimes.h"
#include "events/logcategories.h"
#include "events/nettimes.h"
#include "events/showjumpingresult.h"
#include "events/startinglistlookup.h"
#include "events/timingprogram.h"

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace TimeRules;

namespace {

// The status of a dual-lane run that ended without a result; the last of
// them present wins.
qint64 dualRunStatus(qint64 flag, qint64 kept)
{
    // List order decides between bits set together: with NP_FLAG and EL_FLAG both present, EL_FLAG
    // is kept.
    for (const qint64 bit : {NP_FLAG, NA_FLAG, SQ_FLAG, EL_FLAG}) {
        if (flag & bit)
            kept = bit;
    }
    return kept;
}

} // namespace

RunTotals::RunTotals(EventsListModelEx& model)
    : m_model(model)
{
}

// Flag bits that keep an event out of the total's searches. Show jumping and the dual-lane
// programs replace the default mask, so a stop with EL_FLAG or SQ_FLAG stays findable there and
// calcBaseTime can still count the run.
qint64 RunTotals::totalsForbiddenMask(bool bestOfMode) const
{
    qint64 mask = VOID_OR_STATUS_MASK;
    if (m_model.m_race->isShowJumping())
        mask = ANN_FLAG | SKIPPED_FLAG;
    else if (m_model.m_race->isParallelOrDualTimer())
        mask = ANN_FLAG | SKIPPED_FLAG | NP_FLAG;
    if (bestOfMode)
        mask &= ~STATUS_ALL;
    return mask;
}

RunTotals::EventPtr RunTotals::startOfEarlierRun(EventSearch& search, uint bibNumber, uint run,
                                                                 qint64 forbidden) const
{
    if (m_model.m_race->isGroupStart())
        return search.findStart({}, bibNumber, run, EventPtr(), true, true, nullptr, 0);
    EventFilter filter = channelFilter(search, bibNumber, run, START, forbidden);
    return search.find(filter, false);
}

RunTotals::EventPtr RunTotals::stopOfEarlierRun(EventSearch& search, const EventPtr& start,
                                                                qint64 forbidden) const
{
    const TimingProgram* program = m_model.m_race->program();
    if (program && program->isLapsRace()) {
        EventFilter filter;
        filter.bibNumber = bibOf(*start);
        filter.run = runOf(*start);
        filter.nandMask = forbidden;
        return LapTimes(m_model).findFurthestPassage(filter, boost::none, nullptr, nullptr);
    }
    EventFilter filter = channelFilter(search, bibOf(*start), runOf(*start), STOP, forbidden, false);
    filter.cursor = start;
    return search.find(filter, false);
}

// The net time of an earlier run with what goes into it; a group start's
// time correction goes to the total instead (groupCorrection).
qint64 RunTotals::earlierRunTime(const EventPtr& start, const EventPtr& stop, uint run,
                                         qint64& groupCorrection) const
{
    qint64 time = NetTimes::getTimeDifference(*stop, *start);
    const TimingProgram* program = m_model.m_race->program();
    // Judges' points become ticks through the race's factor: at a factor of 1000, 2.5 points add
    // 2500. The sum is made in double and cut back to whole ticks.
    if (program && program->addsPenaltiesAsTime() && m_model.m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_TIME) {
        const double points = m_model.judgesPoints(bibOf(*stop), runOf(*stop), ANY_CHANNEL, ANY_CHANNEL);
        time = qint64(double(time) + double(m_model.m_race->penaltyFactorInTime()) * points);
    }
    // The correction comes from a different event by race type: show jumping reads it from the
    // start, the others from the stop. For a group start it goes into the caller's accumulator and
    // the returned time stays without it.
    if (m_model.m_race->isGroupStart())
        groupCorrection = addTicks(groupCorrection, stop->TimeCorrection().value_or(0));
    else if (m_model.m_race->isShowJumping())
        time = addTicks(time, start->TimeCorrection().value_or(0));
    else
        time = addTicks(time, stop->TimeCorrection().value_or(0));
    if (m_model.m_race->isShowJumping() && program && stop->Penalty() && program->addsRunPenaltyToTime(run))
        time = addTicks(time, secondsToTicksSaturated(*stop->Penalty()));
    return time;
}

// A show-jumping run as its result counts: time and penalties.
qint64 RunTotals::showJumpingRunTime(const EventPtr& stop, double& penalty) const
{
    EventTimes record;
    boost::optional<qint64> time;
    EventPtr start;
    // Without updateFlags the result changes no event.
    ShowJumpingResult(m_model).calcRunResult(0, 0, 0, stop, &record, false, &time, &penalty, SJEnum::NO_ADD_TIMES,
                                             false, SJEnum::HORSE_ARRIVED, false, nullptr, &start);
    // A run without a time enters as 0 ticks. When the start that calcRunResult reports has a
    // phase flag, penalty points also count as seconds, so 4 points add 4 seconds, and penalty is
    // still handed back for the caller's separate sum.
    qint64 total = time.value_or(0);
    if (ShowJumpingResult::hasPhaseFlag(start))
        total = addTicks(total, secondsToTicksSaturated(penalty));
    return total;
}

// An event, when given, replaces bibNumber and run. With bestOf absent or 0, the runs before run
// are summed; a positive bestOf asks for that many of the bib's best runs, and run no longer sets
// the upper end.
qint64 RunTotals::calcBaseTime(const QVariant& /*ignored*/, uint bibNumber, uint run, const EventPtr& event,
                                       const boost::optional<uint>& bestOf, boost::optional<qint64>& totalOut,
                                       double* penaltySumOut, uint* bestRunOut) const
{
    try {
        if (penaltySumOut)
            *penaltySumOut = 0;
        if (!m_model.m_race) {
            totalOut = boost::none;
            return 0;
        }
        const bool bestOfMode = bestOf && *bestOf != 0;
        const qint64 forbidden = totalsForbiddenMask(bestOfMode);
        if (event) {
            bibNumber = bibOf(*event);
            run = runOf(*event);
        }
        const TimingProgram* program = m_model.m_race->program();
        const StartingListLookup* startingList = m_model.m_race->startingListLookup();
        // The earlier runs are searched under the bib the starting list returns for this run. The
        // translation has to follow the event override, whose bib it converts, and precede the
        // zero test, which also covers its result.
        if (bibNumber != 0 && program && program->isPursuitStart() && startingList)
            bibNumber = uint(startingList->getOldBibNumberGundersen(int(bibNumber), run));
        // run must be at least 1 from here on, because run - 1 below is unsigned and would wrap to
        // the largest uint.
        if (bibNumber == 0 || run == 0) {
            totalOut = boost::none;
            return 0;
        }
        if (m_model.m_race->isShowJumping() && ShowJumpingRuns::isPhase2(run) && !bestOfMode)
            return calcPhaseBaseTime(bibNumber, run, totalOut, penaltySumOut);

        // For run 1 this is 0: in a plain sum the loop does not execute and the call succeeds with
        // a total of 0.
        uint lastRun = run - 1;
        if (bestOfMode) {
            if (m_model.m_race->isGroupStart()) {
                lastRun = const_cast<EventsListModelEx&>(m_model).getMaxRun(bibNumber);
            } else {
                EventFilter filter;
                filter.bibNumber = bibNumber;
                filter.nandMask = forbidden;
                const EventPtr last = LapTimes(m_model).findLastMatching(filter);
                lastRun = last ? runOf(*last) : 0;
            }
        }
        const uint firstRun = (m_model.m_race->isShowJumping() && run > 1) ? run - 1 : 1;
        const bool dualLane = m_model.m_race->isParallelOrDualTimer();
        EventSearch search(m_model, m_model.m_race);
        qint64 total = 0;
        qint64 dualStatus = 0;
        QVector<Entities::RunEntry> entries;
        for (uint r = firstRun; r <= lastRun && r != 0; ++r) {
            if (!m_model.m_race->getRunsForTotal(int(r)))
                continue;
            const EventPtr start = startOfEarlierRun(search, bibNumber, r, forbidden);
            if (!start) {
                if (bestOfMode)
                    continue;
                totalOut = boost::none;
                return 0;
            }
            if (bestOfMode && (start->Flag() & (EL_FLAG | FG_FLAG | SQ_FLAG | NP_FLAG)))
                continue;
            const EventPtr stop = stopOfEarlierRun(search, start, forbidden);
            if (!stop) {
                if (bestOfMode)
                    continue;
                totalOut = boost::none;
                return 0;
            }
            // A status stop may have no time: such a run counts by its
            // status (or is passed over), never by a time.
            const bool timed = start->Ticks() && stop->Ticks();
            // Show jumping passes because its time comes from ShowJumpingResult; a dual-lane
            // status is replaced by a fixed time; a status in best-of gets through here only to be
            // kept out of the entries.
            const bool countsByStatus = m_model.m_race->isShowJumping()
                                        || (bestOfMode ? (stop->Flag() & STATUS_ALL) != 0
                                                       : dualLane && (stop->Flag() & (EL_FLAG | SQ_FLAG | NA_FLAG | NP_FLAG)));
            if (!timed && !countsByStatus) {
                if (bestOfMode)
                    continue;
                totalOut = boost::none;
                return 0;
            }
            const qint64 time = timed ? earlierRunTime(start, stop, r, total) : 0;
            boost::optional<double> runPenalty;
            EventPenalties(m_model).calcRunPenalty(stop, start, nullptr, &runPenalty, nullptr);
            if (!bestOfMode) {
                if (m_model.m_race->isShowJumping()) {
                    double penalty = 0;
                    total = addTicks(total, showJumpingRunTime(stop, penalty));
                    if (penaltySumOut)
                        *penaltySumOut += penalty;
                } else {
                    // A dual-lane status adds a fixed span instead of a measured time, so a
                    // 60-second run followed by one with EL_FLAG totals ten days and 60 seconds.
                    if (dualLane && (stop->Flag() & (EL_FLAG | SQ_FLAG | NA_FLAG | NP_FLAG)))
                        total = addTicks(total, stop->hasFlag(OUT_AFTER_PHASE1_FLAG) ? HUNDRED_DAYS : TEN_DAYS);
                    else
                        total = addTicks(total, time);
                    if (penaltySumOut)
                        *penaltySumOut += runPenalty.value_or(0.0);
                }
            } else if (!(stop->Flag() & STATUS_ALL)) {
                Entities::RunEntry entry;
                entry.run = r;
                entry.penalty = runPenalty;
                if (m_model.m_race->isShowJumping()) {
                    double penalty = 0;
                    entry.ticks = showJumpingRunTime(stop, penalty);
                } else {
                    entry.ticks = time;
                    if (program && program->addsPenaltiesAsTime()
                        && m_model.m_race->penaltyMode() == Qiv3Enum::PENALTY_MODE_TIME)
                        entry.ticks = addTicks(entry.ticks, secondsToTicksSaturated(runPenalty.value_or(0.0)));
                }
                entries.append(entry);
            }
            dualStatus = dualRunStatus(stop->Flag(), dualStatus);
        }
        if (!bestOfMode) {
            totalOut = total;
        } else {
            Entities::sortRunEntries(entries, m_model.m_race->penaltyOrder());
            // With total still 0, bestOf 2 and sorted ticks of 300, 400 and 500, the total becomes
            // 700 and bestRunOut names the run of 300. Fewer entries than asked for give no total.
            if (entries.size() >= int(*bestOf)) {
                if (bestRunOut)
                    *bestRunOut = entries.first().run;
                for (int i = 0; i < int(*bestOf); ++i) {
                    total = addTicks(total, entries.at(i).ticks);
                    if (penaltySumOut)
                        *penaltySumOut += entries.at(i).penalty.value_or(0.0);
                }
                totalOut = total;
            } else {
                totalOut = boost::none;
            }
        }
        if (dualLane)
            return dualStatus != 0 ? dualStatus : 1;
        // Best-of returns 0 here when no run qualified; with one entry and bestOf 2 it returns 1
        // beside an empty totalOut, so a caller has to check totalOut too.
        return (bestOfMode && entries.isEmpty()) ? 0 : 1;
    } catch (const std::exception& failure) {
        // totalOut may still hold its old value when an exception arrives, so the 0 is what tells
        // the caller not to use it; findValidStart clears it on that basis.
        KX_LOG_EXCEPTION(failure);
        return 0;
    }
}

// Show jumping phase 2: the phase-1 run is what is carried over.
qint64 RunTotals::calcPhaseBaseTime(uint bibNumber, uint run, boost::optional<qint64>& totalOut,
                                            double* penaltySumOut) const
{
    const uint firstPhaseRun = ShowJumpingRuns::fold(run);
    EventSearch search(m_model, m_model.m_race);
    const qint64 forbidden = totalsForbiddenMask(false);
    const EventPtr start = startOfEarlierRun(search, bibNumber, firstPhaseRun, forbidden);
    // Without a phase-1 start nothing is carried over and the result is a valid 0, whereas a start
    // without a stop voids the total below.
    if (!start) {
        totalOut = 0;
        return 1;
    }
    EventFilter filter = channelFilter(search, bibNumber, firstPhaseRun, STOP, forbidden, false);
    filter.cursor = start;
    const EventPtr stop = search.find(filter, false);
    if (!stop) {
        totalOut = boost::none;
        return 0;
    }
    qint64 time = addTicks(NetTimes::getTimeDifference(*stop, *start), start->TimeCorrection().value_or(0));
    boost::optional<double> penalty;
    EventPenalties(m_model).calcRunPenalty(stop, start, nullptr, &penalty, nullptr);
    // On a start with a phase flag the points count as seconds in the time and again as points in
    // penaltySumOut, which calcBaseTime zeroed before the call.
    if (ShowJumpingResult::hasPhaseFlag(start) && penalty)
        time = addTicks(time, secondsToTicksSaturated(*penalty));
    if (penaltySumOut)
        *penaltySumOut += penalty.value_or(0.0);
    totalOut = time;
    return 1;
}

RunTotals::EventPtr RunTotals::findValidStart(uint bibNumber, uint run, const EventPtr& event,
                                                              boost::optional<qint64>* totalOut, bool useGroups,
                                                              bool allowDnsDnf, boost::optional<uint>* groupOut,
                                                              const boost::optional<uint>& bestOf) const
{
    EventSearch search(m_model, m_model.m_race);
    const EventPtr start = search.findStart({}, bibNumber, run, event, useGroups, allowDnsDnf, groupOut, 0);
    if (!totalOut || (start && start->hasFlag(FORERUNNER_FLAG)))
        return start;
    // An explicit bestOf of 0 asks for the plain sum even if the race is set to best-of; an absent
    // one follows the race setting. In best-of the start comes back without a total.
    if ((bestOf && *bestOf != 0) || (!bestOf && m_model.m_race && m_model.m_race->bestTimeOfRuns() != 0)) {
        *totalOut = boost::none;
        return start;
    }
    // start may be null here, in which case calcBaseTime works from bibNumber and run; otherwise
    // the start's own bib and run take over.
    if (calcBaseTime({}, bibNumber, run, start, bestOf, *totalOut, nullptr, nullptr) == 0)
        *totalOut = boost::none;
    return start;
}

} // namespace Kx::Qiv3::UI
