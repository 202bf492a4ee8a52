#include "ranking/rankingcomputation.h"

#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/psenum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "db/dbsession.h"
#include "events/duallanes.h"
#include "events/eventslistmodelex.h"
#include "events/laptimes.h"
#include "events/racestate.h"
#include "events/runtotals.h"
#include "events/showjumpingresult.h"
#include "events/showjumpingrounds.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/logcategories.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QScopeGuard>
#include <QUuid>

#include <cstdlib>

namespace Kx::Qiv3::UI {

namespace Flags = EventFlags;
using Entities::Ranking;

namespace {

constexpr uint Stop = Qiv3Enum::QSTOP;
// The lap count of a run without any passage. A count, not a channel: the
// reference's channel 0 keeps the laps mode from ever reading it.
constexpr qint64 NoPassageLapCount = 65535;
// The rows a computation keeps before it writes them, so that a large set
// does not wait in memory.
constexpr int RowsPerWrite = 1024;
// Results that are a status rather than a time: eliminated, disqualified,
// not arrived, not started.
constexpr qint64 StatusFlags = Flags::EL_FLAG | Flags::SQ_FLAG | Flags::NA_FLAG | Flags::NP_FLAG;
// The status of the last rank flag bit, which has no name: a show-jumping
// result beyond the time limit.
constexpr qint64 RankBeyondTimeLimit = 2;

// The concourse types whose run has a first and a second phase.
bool isTwoPhaseConcourse(SJEnum::ConcourseType type)
{
    return type == SJEnum::TWO_PHASES_CONS || type == SJEnum::TWO_PHASES_SEP || type == SJEnum::BARRAGE;
}

} // namespace

RankingComputation::RankingComputation(RankingsListModelEx& model, const std::atomic<bool>* terminated)
    : m_model(model),
      m_race(*model.race()),
      m_events(*model.race()->eventsModel()),
      m_groups(model.race()->groupsModel()),
      m_showJumping(model.isShowJumping() ? showJumpingRoundsOf(model.race()) : nullptr),
      m_search(*model.race()->eventsModel(), model.race()),
      m_terminated(terminated),
      m_filter(model.eventFilter()),
      m_rankChannel(m_filter.logicalChannel),
      m_resultType(model.rankResultType()),
      m_isTotal(m_resultType == Qiv3Enum::RANK_TOTAL || m_resultType == Qiv3Enum::RANK_CHALLENGE_TOTAL),
      m_takeOtherRun(model.isTakeOtherRun()),
      m_bestOf(m_race.bestTimeOfRuns())
{
    m_lapsMode = model.isLapsMode();
    if (m_lapsMode)
        if (const TimingProgram* program = m_race.program())
            m_lastLapsMode = program->lastLapsMode();
    const StopwatchRules* stopwatch = stopwatchRulesOf(&m_race);
    m_stopwatchBibs = stopwatch && stopwatch->isHandleBibNumber();
    if (m_race.programType() == RaceParameters::SwimmingProgram)
        m_extraNandMask = Flags::SWIMMING_MANUAL_FLAG;
}

bool RankingComputation::run()
{
    m_run = m_filter.run;
    if (m_showJumping && m_run >= 1 && !ShowJumpingRuns::isPhase2(m_run)) {
        const SJEnum::ConcourseType type = m_showJumping->getConcourseType(int(m_run));
        const bool onePhase = type == SJEnum::ONE_PHASE || type == SJEnum::POINTS_RACE
                              || type == SJEnum::POINTS_RACE_WITH_CON_ELIMINATED;
        if (!onePhase && m_showJumping->getPhaseRankType(int(m_run)) != SJEnum::BASED_ON_1ST_PHASE)
            m_run = ShowJumpingRuns::phase2Run(m_run);
    }
    if (m_resultType == Qiv3Enum::RANK_CHALLENGE_RUN || m_resultType == Qiv3Enum::RANK_CHALLENGE_TOTAL)
        m_filter.nandMask &= ~(Flags::NA_FLAG | Flags::SQ_FLAG);
    if (!m_model.isRealTime()) {
        if (const boost::optional<int> group = m_model.rankGroup()) {
            m_everyGroup = *group == -1;
            m_group = uint(m_everyGroup ? 0 : *group);
        }
    }
    if (m_lapsMode && m_rankChannel == Stop) {
        if (m_groups && m_groups->exist(m_run)) {
            for (const auto& group : LapTimes(m_events).searchMaxLogicChForGroup(m_run, m_filter.andMask,
                                                                                   m_filter.nandMask | 0x181))
                m_groupReferences.append(
                    group ? Reference{group->lapCount, group->logicalChannel, group->time} : Reference{});
        }
        m_filter.logicalChannel = EventFilter::AnyLogicalChannel;
    }
    do {
        m_filter.run = m_run;
        if (pass() == Outcome::Stop) {
            writeNewRows();
            return false;
        }
        addNotStartedRows();
        addStopwatchRows();
    } while (nextPass());
    writeNewRows();
    return true;
}

// One scan over the events of the pass's run, first to last.
RankingComputation::Outcome RankingComputation::pass()
{
    m_lastCheckedRun = boost::none;
    EventFilter scan = m_filter;
    m_search.setSearchDirection(scan, false);
    while (scan.cursor) {
        if (m_terminated && m_terminated->load(std::memory_order_relaxed))
            break;
        const EventPtr event = m_search.find(scan, false);
        if (!event)
            break;
        if (process(event) == Outcome::Stop)
            return Outcome::Stop;
        scan.cursor = m_search.move(event, 1);
        scan.bound = m_search.last();
    }
    return Outcome::Next;
}

uint RankingComputation::bibOf(const Entities::Event& event, bool& valid) const
{
    valid = true;
    if (!m_stopwatchBibs)
        return uint(event.BibNumber());
    valid = bool(event.Aux2());
    return valid ? uint(*event.Aux2()) : 0;
}

uint RankingComputation::storedRun(uint run) const
{
    return m_showJumping ? ShowJumpingRuns::fold(run) : run;
}

// The group filter and, for totals, the runs that count in them.
bool RankingComputation::takesAthlete(uint bibNumber, uint run) const
{
    if (m_group && (!m_groups || m_groups->isOfGroup(bibNumber, run, m_group) != m_group))
        return false;
    return !(m_isTotal && m_model.isUseRunsForTotal() && !m_race.getRunsForTotal(int(run)));
}

boost::optional<uint> RankingComputation::groupOfRow(uint bibNumber, uint run) const
{
    if (m_group)
        return m_group;
    if (m_model.isRealTime() && m_groups)
        return m_groups->getGroup(bibNumber, run);
    return boost::none;
}

RankingComputation::Outcome RankingComputation::process(const EventPtr& event)
{
    Row row;
    bool valid = false;
    row.bibNumber = bibOf(*event, valid);
    row.run = uint(event->Run());
    if (!valid || !takesAthlete(row.bibNumber, row.run))
        return Outcome::Next;
    m_lastCheckedRun = row.run;
    if (m_model.isChallengeEvent(event))
        row.challenge = event->Aux();
    row.group = groupOfRow(row.bibNumber, row.run);
    row.event = event;
    if (!fillResult(row, event))
        return Outcome::Next;

    // The time and the penalty (or speed, which ranks as a penalty).
    const EventTimes& record = row.record;
    const boost::optional<double> penalty = m_race.useAveragePenalty() ? record.averagePenalty : record.penalty;
    boost::optional<qint64> time;
    boost::optional<double> value;
    switch (m_resultType) {
    case Qiv3Enum::RANK_RUN:
    case Qiv3Enum::RANK_CHALLENGE_RUN:
        time = record.netTime;
        value = penalty;
        break;
    case Qiv3Enum::RANK_TOTAL:
    case Qiv3Enum::RANK_CHALLENGE_TOTAL:
        time = record.totalWithPenalty ? record.totalWithPenalty : record.totalTime;
        value = record.totalWithPenalty ? boost::none : penalty;
        break;
    case Qiv3Enum::RANK_LAP:
        time = record.lapTime;
        break;
    case Qiv3Enum::RANK_AVG_SPEED:
        time = record.lapSpeed ? boost::none : record.lapTime;
        value = record.lapSpeed;
        break;
    case Qiv3Enum::RANK_AVG_SPEED_ST:
        time = record.averageSpeed ? boost::none : record.netTime;
        value = record.averageSpeed;
        break;
    case Qiv3Enum::RANK_RADIO_SPEED:
        time = record.radioSpeed ? boost::none : record.radioSpeedTime;
        value = record.radioSpeed;
        break;
    default:
        qCWarning(lcRanking) << "Ranking of an unknown result type" << int(m_resultType) << "stopped";
        return Outcome::Stop;
    }
    const bool byTime = m_resultType == Qiv3Enum::RANK_RUN || m_resultType == Qiv3Enum::RANK_CHALLENGE_RUN || m_isTotal;
    if (byTime && !time && !m_race.isHandlePenaltiesWithoutTimes())
        value = boost::none;

    const qint64 eventFlag = row.event ? row.event->Flag() : 0;
    if (!time && !value && !(eventFlag & (StatusFlags | Flags::FG_FLAG)))
        return Outcome::Next;
    if (m_showJumping && m_model.isRealTime() && (eventFlag & Flags::BEYOND_TIME_LIMIT_FLAG))
        return Outcome::Next;
    if (isExcludedByItsStop(row))
        return Outcome::Next;
    storeIfNew(row, storedChannel(record, row), time, value, collectRankFlags(row), row.run);
    return Outcome::Next;
}

// In a laps race every athlete belongs to the finish ranking, the ones
// behind with the time of their furthest passage and the laps they miss:
// listed under the passage's own channel they would be missing from it.
uint RankingComputation::storedChannel(const EventTimes& record, const Row& row) const
{
    if (m_lapsMode && m_rankChannel == Stop)
        return Stop;
    if (record.logicalChannel == EventFilter::AnyLogicalChannel && row.event)
        return uint(row.event->LogicalChannel());
    return record.logicalChannel;
}

// The result record of the athlete; false when the athlete has none here.
bool RankingComputation::fillResult(Row& row, const EventPtr& scanned)
{
    if (m_showJumping && m_rankChannel == Stop && m_takeOtherRun) {
        // Earlier runs are added at the start of the run: the row of the
        // run itself holds the whole round.
        SJEnum::WhenAddTime mode = addModeOf(row.run);
        if (mode == SJEnum::ADD_TIME_AND_PENALTY_AT_END)
            mode = SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING;
        else if (mode == SJEnum::ADD_ONLY_TIME_AT_END)
            mode = SJEnum::ADD_ONLY_TIME_AT_BEGINNING;
        ShowJumpingResult(m_events).calcRunResult(row.bibNumber, row.run, Stop, EventPtr(), &row.record, false,
                                                  nullptr, nullptr, mode, false, SJEnum::HORSE_ARRIVED, false, nullptr,
                                                  nullptr);
    } else if (m_rankChannel != Stop || !m_lapsMode) {
        if (m_showJumping)
            calcShowJumpingRun(row, scanned);
        else
            calcTimes(row, scanned);
        if (m_showJumping) {
            const qint64 mask = m_filter.nandMask;
            const qint64 flags = row.record.rankFlags;
            if (((flags & Qiv3Enum::QRANK_FG) && (mask & Flags::FG_FLAG))
                || ((flags & Qiv3Enum::QRANK_EL) && (mask & Flags::EL_FLAG))
                || ((flags & Qiv3Enum::QRANK_NA) && (mask & Flags::NA_FLAG))
                || ((flags & Qiv3Enum::QRANK_SQ) && (mask & Flags::SQ_FLAG)))
                return false;
        }
    } else if (!fillLapsResult(row, scanned)) {
        return false;
    }
    if (m_showJumping)
        m_model.showJumpingGetResultForRanking(row.record, row.event);
    return true;
}

void RankingComputation::calcTimes(Row& row, const EventPtr& event)
{
    m_events.calcTimes(QVariant(), 0, 0, 0, event, m_isTotal ? 1 : 0, &row.record, nullptr, m_bestOf,
                       m_extraNandMask);
    row.event = event;
}

void RankingComputation::calcShowJumpingRun(Row& row, const EventPtr& scanned)
{
    ShowJumpingResult(m_events).calcRunResult(row.bibNumber, row.run, Stop, EventPtr(), &row.record, false, nullptr,
                                              nullptr, SJEnum::NO_ADD_TIMES, false, SJEnum::HORSE_ARRIVED, false,
                                              nullptr, nullptr);
    row.event = row.record.event ? row.record.event : scanned;
}

// Laps mode: an athlete behind the leaders is ranked by the laps missing
// to the reference passage.
bool RankingComputation::fillLapsResult(Row& row, const EventPtr& scanned)
{
    const bool runHasGroups = m_groups && m_groups->exist(row.run);
    const boost::optional<Reference> reference = referenceOf(row.group, row.run);
    if (!reference || reference->logicalChannel == 0 || (runHasGroups && m_groupReferences.isEmpty())) {
        calcTimes(row, scanned);
        return true;
    }
    const qint64 andMask = m_filter.andMask;
    const qint64 nandMask = m_filter.nandMask;
    if (const EventPtr atReference = m_events.findPrevious(QVariant(), row.bibNumber, row.run,
                                                           uint(reference->logicalChannel), EventPtr(), andMask,
                                                           nandMask)) {
        calcTimes(row, atReference);
        return true;
    }
    const qint64 finishBonus = reference->logicalChannel == Stop ? 1 : 0;
    uint ownLaps = 0;
    const LapTimes laps(m_events);
    EventPtr passage =
        laps.findLastPassage(QVariant(), row.bibNumber, row.run, andMask, nandMask | 0x2280, boost::none, &ownLaps);
    if (passage && (passage->Flag() & Flags::NA_FLAG)) {
        passage = laps.findLastLapPassage(QVariant(), row.bibNumber, row.run, andMask, nandMask | 0x2380, boost::none);
        row.rankFlags = Qiv3Enum::QRANK_NA;
    }
    if ((passage && (passage->Flag() & Flags::NP_FLAG)) || (scanned->Flag() & Flags::NP_FLAG)) {
        row.rankFlags = Qiv3Enum::QRANK_NP;
        passage.reset();
    }
    if (passage) {
        const bool takesAll = m_lastLapsMode == Qiv3Enum::TAKE_LAPS_ALL
                              || m_lastLapsMode == Qiv3Enum::TAKE_LAPS_WITHOUT_ALL;
        const bool behindGroup =
            reference->time && (!passage->Ticks() || *passage->Ticks() < *reference->time);
        if (m_race.programType() == RaceParameters::GroupStartProgram && behindGroup && !takesAll)
            return false;
        const qint64 channel = passage->LogicalChannel();
        row.lap = reference->lapCount - channel + finishBonus;
        if (row.rankFlags == qint64(Qiv3Enum::QRANK_NA))
            row.lap = reference->lapCount - channel - (finishBonus ? 0 : 1);
        calcTimes(row, passage);
    } else {
        const EventPtr status = notStartedOrArrived(row.bibNumber, row.run);
        if (!status)
            return false;
        row.lap = reference->lapCount + finishBonus;
        calcTimes(row, status);
    }
    if (m_lastLapsMode == Qiv3Enum::TAKE_LAPS_WITHOUT || m_lastLapsMode == Qiv3Enum::TAKE_LAPS_WITHOUT_ALL)
        row.lap = 0;
    return true;
}

// The group's furthest passage when groups are ranked by their own, else
// the furthest passage of the run; none for a group beyond the list.
boost::optional<RankingComputation::Reference> RankingComputation::referenceOf(const boost::optional<uint>& group,
                                                                               uint run)
{
    if (!m_groupReferences.isEmpty() && group) {
        if (*group >= uint(m_groupReferences.size()))
            return boost::none;
        return m_groupReferences.at(int(*group));
    }
    if (!m_runReference || m_runReferenceRun != run) {
        uint lapCount = 0;
        const EventPtr furthest = LapTimes(m_events).findLastPassage(QVariant(), 0, run, m_filter.andMask,
                                                                     m_filter.nandMask | 0x2381, boost::none,
                                                                     &lapCount);
        Reference reference{NoPassageLapCount, 0, boost::none};
        if (furthest)
            reference = Reference{lapCount, furthest->LogicalChannel(), furthest->Ticks()};
        m_runReference = reference;
        m_runReferenceRun = run;
    }
    return m_runReference;
}

RankingComputation::EventPtr RankingComputation::notStartedOrArrived(uint bibNumber, uint run) const
{
    EventFilter filter;
    m_search.setSearchDirection(filter, false);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.anyMask = Flags::NP_FLAG | Flags::NA_FLAG;
    filter.nandMask = Flags::VOID_EVENT_FLAGS;
    return m_search.find(filter, false);
}

// An intermediate ranking leaves out an athlete whose run ended without a
// time.
bool RankingComputation::isExcludedByItsStop(const Row& row) const
{
    if (m_bestOf != 0 || m_rankChannel == Stop || !row.event)
        return false;
    const EventPtr stop = m_search.findStop(QVariant(), row.bibNumber, row.run, row.event, boost::none);
    return stop && (stop->Flag() & StatusFlags);
}

qint64 RankingComputation::collectRankFlags(const Row& row) const
{
    if (row.rankFlags)
        return *row.rankFlags;
    const qint64 flag = row.event ? row.event->Flag() : 0;
    qint64 rankFlags = row.record.rankFlags;
    if (m_showJumping && (flag & Flags::OUT_AFTER_PHASE1_FLAG))
        rankFlags |= Qiv3Enum::QRANK_OUT_AFTER_PHASE1;
    if (m_showJumping && (flag & Flags::BEYOND_TIME_LIMIT_FLAG))
        rankFlags |= RankBeyondTimeLimit;
    if (m_bestOf == 0) {
        if (flag & Flags::EL_FLAG)
            rankFlags |= Qiv3Enum::QRANK_EL;
        if (flag & Flags::SQ_FLAG)
            rankFlags |= Qiv3Enum::QRANK_SQ;
        if (flag & Flags::NA_FLAG)
            rankFlags |= Qiv3Enum::QRANK_NA;
        if (flag & Flags::NP_FLAG)
            rankFlags |= Qiv3Enum::QRANK_NP;
    }
    if (flag & Flags::FG_FLAG)
        rankFlags |= Qiv3Enum::QRANK_FG;
    return rankFlags;
}

// The first result met per athlete wins: per group, and per run unless the
// runs are merged. A row without a group meets the rows of the bib in any
// group.
void RankingComputation::storeIfNew(const Row& row, uint logicalChannel, const boost::optional<qint64>& time,
                                    const boost::optional<double>& penalty, qint64 rankFlags, qint64 heat)
{
    const uint run = storedRun(row.run);
    const RowKey key = rowKey(row.bibNumber, run, logicalChannel);
    const bool written = row.group ? m_groupRowsWritten.contains({key, *row.group}) : m_rowsWritten.contains(key);
    if (written)
        return;
    m_newRows.append(newRow(m_model, row.bibNumber, run, logicalChannel, row.lap, row.group, heat, row.challenge,
                            time, penalty, row.event, rankFlags));
    if (m_newRows.size() >= RowsPerWrite)
        writeNewRows();
    m_rowsWritten.insert(key);
    if (row.group)
        m_groupRowsWritten.insert({key, *row.group});
}

// One insert after the other in the computation's transaction, without the
// row read back that a single add gives.
void RankingComputation::writeNewRows()
{
    if (m_newRows.isEmpty())
        return;
    // The computation's own rows: the visible rows are not touched, so the
    // model's lock is not needed.
    m_model.biz().addRankingRows(m_newRows);
    m_newRows.clear();
}

RankingComputation::RowKey RankingComputation::rowKey(uint bibNumber, uint run, uint logicalChannel) const
{
    const quint64 runPart = m_bestOf || m_takeOtherRun ? 0 : (run & 0xFFFF);
    const quint64 channelPart = m_lapsMode ? 0 : (logicalChannel & 0xFFFF);
    return quint64(bibNumber) << 32 | runPart << 16 | channelPart;
}

// Rows for the athletes marked not started (or, in the stopwatch, not
// arrived) in the run, without a time.
void RankingComputation::addStatusRows(EventFilter filter, qint64 rankFlags, qint64 lap)
{
    const qint64 heat = m_lastCheckedRun ? qint64(*m_lastCheckedRun) : 1;
    m_search.setSearchDirection(filter, false);
    while (filter.cursor) {
        const EventPtr event = m_search.find(filter, false);
        if (!event)
            break;
        filter.cursor = m_search.move(event, 1);
        Row row;
        bool valid = false;
        row.bibNumber = bibOf(*event, valid);
        row.run = uint(event->Run());
        if (!valid || !takesAthlete(row.bibNumber, row.run))
            continue;
        row.group = groupOfRow(row.bibNumber, uint(heat));
        if (m_model.isChallengeEvent(event))
            row.challenge = event->Aux();
        row.event = event;
        row.lap = lap;
        storeIfNew(row, Stop, boost::none, boost::none, rankFlags, heat);
    }
}

void RankingComputation::addNotStartedRows()
{
    if (m_rankChannel != Stop || m_bestOf != 0 || (m_filter.nandMask & Flags::NP_FLAG))
        return;
    EventFilter filter = m_filter;
    filter.andMask = Flags::NP_FLAG;
    if (!m_race.isGroupMode()) {
        filter.logicalChannel = Qiv3Enum::QSTART;
        filter.nandMask &= ~Flags::START_BIT_FLAG;
    } else {
        filter.logicalChannel = m_rankChannel;
    }
    if (m_lapsMode)
        writeNewRows();
    addStatusRows(filter, Qiv3Enum::QRANK_NP, m_lapsMode ? lapOfLastRow() : 0);
}

void RankingComputation::addStopwatchRows()
{
    if (!m_stopwatchBibs || m_rankChannel != Stop || m_bestOf != 0)
        return;
    // The marks are stored on the auxiliary channel, a not started one with
    // the start bit: neither bit may keep them out.
    EventFilter filter = m_filter;
    filter.logicalChannel = Qiv3Enum::QAUX;
    filter.nandMask &= ~(Flags::AUX_BIT_FLAG | Flags::START_BIT_FLAG);
    if (!(m_filter.nandMask & Flags::NP_FLAG)) {
        filter.andMask = Flags::NP_FLAG;
        addStatusRows(filter, Qiv3Enum::QRANK_NP, 0);
    }
    if (!(m_filter.nandMask & Flags::NA_FLAG)) {
        filter.andMask = Flags::NA_FLAG;
        addStatusRows(filter, Qiv3Enum::QRANK_NA, 0);
    }
}

// The laps of the last row of the set, in rank order; the rows made so far
// must be written first.
qint64 RankingComputation::lapOfLastRow() const
{
    const QVariant set = m_model.idRankingSet();
    const int count = m_model.biz().count(set, boost::none, boost::none);
    if (count == 0)
        return 0;
    Dal::RankOptions options = m_model.rankOptions(boost::none, boost::none);
    options.byRun = false;
    options.byHeat = false;
    options.byChallenge = false;
    options.withoutNetTime = false;
    options.twoPhase = false;
    options.limit = 1;
    options.offset = count - 1;
    const auto last = m_model.biz().listRank(options);
    return last.isEmpty() ? 0 : last.first()->Lap();
}

// The further passes, decided on the pass's run in this order: the
// show-jumping pairing of a second phase with its first, the runs of a
// best-of total, the next group, the earlier runs when runs are merged.
bool RankingComputation::nextPass()
{
    if (m_terminated && m_terminated->load(std::memory_order_relaxed))
        return false;
    bool pairingAsked = false;
    if (m_showJumping && m_bestOf == 0 && m_model.firstPhasePairing()) {
        if (m_pairedPass) {
            m_run = m_secondPhaseRun;
            m_pairedPass = false;
        } else if (ShowJumpingRuns::isPhase2(m_run)) {
            m_secondPhaseRun = m_run;
            m_run = ShowJumpingRuns::fold(m_run);
            m_pairedPass = true;
            pairingAsked = true;
        }
        if (!pairingAsked && m_takeOtherRun && m_run != 0) {
            --m_run;
            return m_run != 0 && m_run != ShowJumpingRuns::Phase2Offset;
        }
    }
    if (m_bestOf != 0 && m_isTotal) {
        if (m_run != 0)
            --m_run;
        return m_run != 0 && m_run >= m_bestOf;
    }
    if (pairingAsked)
        return true;
    if (m_everyGroup && m_groups && m_groups->exist(m_run, *m_group + 1)) {
        m_group = *m_group + 1;
        return true;
    }
    if (m_takeOtherRun && m_run != 0) {
        --m_run;
        if (m_run == 0)
            return false;
        if (m_everyGroup)
            m_group = 0u;
        return true;
    }
    return false;
}

SJEnum::WhenAddTime RankingComputation::addModeOf(uint run) const
{
    const uint phaseRun = storedRun(run);
    if (!m_showJumping || m_showJumping->getConcourseType(int(phaseRun)) != SJEnum::ONE_PHASE)
        return SJEnum::NO_ADD_TIMES;
    return m_showJumping->addPreviousRuns();
}

Entities::EntityPtr<Ranking> RankingComputation::newRow(const RankingsListModelEx& model, uint bibNumber, uint run,
                                                        uint logicalChannel, qint64 lap,
                                                        const boost::optional<uint>& group,
                                                        const boost::optional<qint64>& heat,
                                                        const boost::optional<qint64>& challenge,
                                                        const boost::optional<qint64>& time,
                                                        const boost::optional<double>& penalty, const EventPtr& event,
                                                        qint64 rankFlags)
{
    const TimingProgram* program = programOfRace(model.m_race);
    const ShowJumpingRounds* showJumping = model.isShowJumping() && program ? program->showJumpingRounds() : nullptr;
    auto row = Entities::EntityPtr<Ranking>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    row->setidRankingSet(model.idRankingSet());
    row->setBibNumber(bibNumber);
    row->setRun(run);
    row->setLogicalChannel(logicalChannel);
    if (time) {
        row->setNetTime(*time);
        row->setRankingNetTime(*time);
    }
    row->setLap(lap);
    row->setChallenge(challenge);
    row->setHeat(heat);
    if (penalty)
        row->setPenalty(*penalty);
    const bool penaltyRanks = !showJumping || model.m_race->showPenaltyInRanking(int(run))
                              || program->ranksEqualPenaltiesEqually()
                              || (!ShowJumpingRuns::isPhase2(heat.value_or(0))
                                  && isTwoPhaseConcourse(showJumping->getConcourseType(int(run)))
                                  && program->ranksEqualPenaltiesEquallyInFirstPhase());
    if (penalty && penaltyRanks)
        row->setRankingPenalty(Utils::round(*penalty * TicksPerSecond, 0));
    if (group)
        row->setRankingGroup(qint64(*group));
    row->setFlag(event ? event->Flag() : 0);
    row->setRankingFlag(rankFlags);
    if (showJumping && time && showJumping->optimalTime() != 0) {
        const SJEnum::PhaseRankType rankType = showJumping->getPhaseRankType(int(run));
        const qint64 distance = showJumping->optimalTime() * TicksPerSecond - *time;
        if (rankType == SJEnum::BASED_ON_OPTIMAL_TIME_ONE_SIDE)
            row->setRankingNetTime(distance);
        else if (rankType == SJEnum::BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE)
            row->setRankingNetTime(std::llabs(distance));
    }
    const bool arrivalOrder = model.m_race->tieMode() == Qiv3Enum::TIE_ARRIVAL_ORDER
                              || (showJumping && program->ranksEqualPenaltiesEqually());
    if (event && event->Ticks() && arrivalOrder)
        row->setEventTime(*event->Ticks());
    if (event)
        row->setEventIndex(event->RowIndex());
    return row;
}


// --- The model's side of the computation ---

namespace {

// Enough for the pages a computation of tens of thousands of rows changes
// (32 MiB at most, taken only as pages are read).
const QString ComputationCacheSize = QStringLiteral("PRAGMA cache_size = -32768");

} // namespace

void RankingsListModelEx::calcRanking(bool refreshImmediately, const std::atomic<bool>* terminated)
{
    if (!m_race || !m_race->eventsModel())
        return;
    m_isRankingUpdated = false;
    askWholeReload();
    const boost::optional<bool> ranked = writeRankingSet(terminated);
    if (!ranked)
        return;
    m_isRankingUpdated = *ranked;
    // The reload tells the boards, which look events up under their board
    // sets' locks: the events model's lock is free by now.
    reloadAfterComputation(refreshImmediately);
}

boost::optional<bool> RankingsListModelEx::writeRankingSet(const std::atomic<bool>* terminated)
{
    EventsListModelEx& events = *m_race->eventsModel();
    // The events model's lock before the race file, as every writer of an
    // event takes them: the other order would leave an event being stored
    // waiting for this transaction while it waits for the event, until the
    // file's busy timeout refuses the event.
    events.lock();
    const auto unlockEvents = qScopeGuard([&events] { events.unlock(); });
    // One transaction for the whole set: readers never see it half
    // written, and a failure or a termination leaves the set as the last
    // computation wrote it. The visible rows stay until the reload
    // replaces what changed; the model's lock is not taken meanwhile, so
    // a single-row update waiting for the file cannot hold it up.
    Dal_QxORM::DbSession session;
    // The set's old and new rows and their index entries stay in memory
    // until the commit: pages spilled to the file halfway are written
    // twice.
    session.callQuery(ComputationCacheSize);
    biz().clearRankingSet(idRankingSet());
    const int programType = m_race->programType();
    const bool ranks = isEnabled() && programType != RaceParameters::PcOnlineProgram;
    if (ranks && events.rowCount() > 0) {
        RankingComputation computation(*this, terminated);
        if (!computation.run() || (terminated && terminated->load())) {
            session.rollback();
            return boost::none;
        }
    }
    session.commit();
    return ranks;
}

// A reload the job made while the set was being written may have read the
// set before the commit: the rows to show are those of the whole set.
void RankingsListModelEx::reloadAfterComputation(bool refreshImmediately)
{
    askWholeReload();
    if (refreshImmediately)
        refresh();
    else
        requestRefresh();
}

void RankingsListModelEx::clearRank()
{
    askWholeReload();
    try {
        QMutexLocker locker(mutex());
        syncViews();
        dropRows(0, rows().size());
        biz().clearRankingSet(idRankingSet());
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    m_isRankingUpdated = false;
}

RankingsListModelEx::RankingPtr RankingsListModelEx::addRankingRow(uint bibNumber, uint run, uint logicalChannel, qint64 lap,
                                        const boost::optional<uint>& group, const boost::optional<qint64>& heat,
                                        const boost::optional<qint64>& challenge, const boost::optional<qint64>& time,
                                        const boost::optional<double>& penalty, const EventPtr& event,
                                        qint64 rankFlags, bool refresh)
{
    const RankingPtr row = RankingComputation::newRow(*this, bibNumber, run, logicalChannel, lap, group, heat,
                                                      challenge, time, penalty, event, rankFlags);
    {
        QMutexLocker locker(mutex());
        biz().add(row);
    }
    if (refresh)
        requestRefresh();
    return row;
}

bool RankingsListModelEx::isChallengeEvent(const EventPtr& event) const
{
    if (!event || !m_race || !event->Aux())
        return false;
    const int type = m_race->programType();
    if (type != RaceParameters::ParallelSlalomProgram && type != RaceParameters::DualTimerProgram)
        return false;
    const DualLanes* dual = dualLanesOf(m_race);
    if (!dual || !dual->isRankingByChallenges())
        return false;
    const uint run = uint(event->Run());
    return dual->runsChallenges() && (!dual->isUsePhaseBracket() || DualLanes::isBracketRun(run));
}

void RankingsListModelEx::showJumpingGetResultForRanking(EventTimes& record, const EventPtr& event)
{
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_race);
    if (!showJumping || !event)
        return;
    try {
        EventsListModelEx& events = *m_race->eventsModel();
        const uint run = uint(event->Run());
        if (isTwoPhaseConcourse(showJumping->getConcourseType(int(run)))) {
            const SJEnum::PhaseRankType rankType = showJumping->getPhaseRankType(int(run));
            if (rankType == SJEnum::BASED_ON_TOTAL) {
                boost::optional<qint64> base;
                RunTotals(events).calcBaseTime(QVariant(), uint(event->BibNumber()), run, event, boost::none, base);
                if (base && record.totalTime)
                    record.totalTime = *record.totalTime + *base;
                else if (base && record.netTime)
                    record.netTime = *record.netTime + *base;
            } else if (rankType == SJEnum::BASED_ON_1ST_PHASE
                       || rankType == SJEnum::BASED_ON_POINT_SECOND_AND_TIME_FIRST) {
                const uint firstPhase = ShowJumpingRuns::fold(run);
                const boost::optional<double> before = record.penalty;
                double phasePenalty = 0;
                const SJEnum::WhenAddTime mode = showJumping->getConcourseType(int(firstPhase)) == SJEnum::ONE_PHASE
                                                     ? showJumping->addPreviousRuns()
                                                     : SJEnum::NO_ADD_TIMES;
                ShowJumpingResult(events).calcRunResult(uint(event->BibNumber()), firstPhase, Stop, EventPtr(), &record,
                                                        false, nullptr, &phasePenalty, mode, false,
                                                        SJEnum::HORSE_ARRIVED, false, nullptr, nullptr);
                record.penalty = rankType == SJEnum::BASED_ON_1ST_PHASE ? boost::optional<double>(phasePenalty)
                                                                       : before;
                record.run = run;
            }
        }
        if (ShowJumpingResult::hasPhaseFlag(event))
            record.penalty = boost::none;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

bool RankingsListModelEx::isRankingRowChanged(const Ranking& a, const Ranking& b)
{
    return a.BibNumber() != b.BibNumber() || a.Run() != b.Run() || a.LogicalChannel() != b.LogicalChannel()
           || a.Heat() != b.Heat() || a.Sex() != b.Sex() || a.Category() != b.Category()
           || a.Challenge() != b.Challenge() || a.RankingGroup() != b.RankingGroup() || a.Lap() != b.Lap()
           || a.NetTime() != b.NetTime() || a.EventTime() != b.EventTime() || a.EventIndex() != b.EventIndex()
           || a.RankingFlag() != b.RankingFlag() || a.Flag() != b.Flag() || a.RankingNetTime() != b.RankingNetTime()
           || !Utils::isEqualDouble(a.Penalty(), b.Penalty())
           || !Utils::isEqualDouble(a.RankingPenalty(), b.RankingPenalty());
}

} // namespace Kx::Qiv3::UI
