// The swimming results job: in a swimming race each results model rebuilds
// its rows on request, from the swimming worker's race memory (the lanes of
// the heats on the water) or from the events of the current heat, ranks
// them and hands them to the model in one update.
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/laneheats.h"
#include "events/racestate.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <QtConcurrent>

#include <functional>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using SwimmingHeat = LaneHeats::SwimmingHeat;
using Interrupted = std::function<bool()>;

constexpr int JobStopStepMs = 100;
constexpr uint LastHeat = Qiv3Enum::QMAX_RUN_NUMBER;

// Present with an athlete, neither disqualified nor withdrawn.
bool takesPart(uint laneFlags)
{
    constexpr uint required = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
    constexpr uint excluded = SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_RITIRATO;
    return (laneFlags & required) == required && (laneFlags & excluded) == 0;
}

bool isValidStart(const EventPtr& start)
{
    return start && !start->hasFlag(EventFlags::ANN_FLAG);
}

// The time from the start to the event; none when either lacks its time.
boost::optional<qint64> sinceStart(const EventPtr& event, const EventPtr& start)
{
    if (!event || !start || !event->Ticks() || !start->Ticks())
        return boost::none;
    return *event->Ticks() - *start->Ticks();
}

// The last heat a lane list shows: the current one, and in rowing the heats
// after it that have started and are not all finished.
uint lastShownHeat(const QMap<uint, SwimmingHeat>& heats, uint currentRun, bool rowing)
{
    constexpr uint onTheWater = SWEnum::FLAG_RACE_STARTED;
    constexpr uint tested = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_FINISH_ALL;
    uint next = currentRun + 1;
    while (rowing && next <= LastHeat && (heats.value(next).flags & tested) == onTheWater)
        ++next;
    return std::min(next - 1, LastHeat);
}

// The row of a lane: its laps on the side that applies, the time of its
// latest touch, and the backup time when the manual time was taken at the
// same lap.
Result laneRow(const SwimmingHeat& heat, uint run, uint lane, int side)
{
    const LaneHeats::Lane& record = heat.lanes[size_t(lane - 1)];
    const uint laps = record.laps[size_t(side)];
    const EventPtr& touch = record.touchEvent[size_t(side)];
    const EventPtr& manual = record.manualEvent[size_t(side)];
    Result row;
    qint64 flag = touch && touch->hasFlag(EventFlags::SWIMMING_AUTO_FLAG) ? EventFlags::SWIMMING_AUTO_FLAG : 0;
    if (laps != 0 && touch && isValidStart(heat.startEvent)) {
        row.rankingRunTime = sinceStart(touch, heat.startEvent);
        if (manual && record.manualLaps[size_t(side)] == laps) {
            row.ticksAux = sinceStart(manual, heat.startEvent);
            DateTime::roundNetTime(row.ticksAux);
            if (manual->hasFlag(EventFlags::SWIMMING_AUTO_FLAG))
                flag |= EventFlags::SWIMMING_AUTO_FLAG | EventFlags::SWIMMING_MANUAL_FLAG;
        }
    }
    row.netTime = row.rankingRunTime;
    DateTime::roundNetTime(row.netTime);
    // An automatic touch needs no comparison with the backup.
    if (row.netTime && row.ticksAux && !(flag & EventFlags::SWIMMING_AUTO_FLAG))
        row.auxTime2 = *row.ticksAux - *row.netTime;
    row.bibNumber = record.bibNumber;
    row.run = run;
    row.event = touch;
    if (touch)
        row.idEvent = touch->idEvent();
    row.lane = lane;
    row.lapNumber = laps;
    row.logicalChannel = laps == heat.totalLaps ? quint32(Qiv3Enum::QSTOP) : laps;
    row.rankFlags = flag;
    return row;
}

// Whether the row is listed before the other: more laps first; at equal
// laps the shorter time, then the lower lane. A lane without a time has no
// place among the timed ones and follows them, by lane, so that the ranks
// of the timed lanes are not cut short by it.
bool isAheadOf(const Result& row, const Result& other)
{
    if (row.lapNumber != other.lapNumber)
        return row.lapNumber > other.lapNumber;
    if (row.lapNumber != 0 && row.rankingRunTime != other.rankingRunTime) {
        if (!row.rankingRunTime || !other.rankingRunTime)
            return bool(row.rankingRunTime);
        return *row.rankingRunTime < *other.rankingRunTime;
    }
    return row.lane < other.lane;
}

void insertInOrder(QVector<Result>& rows, const Result& row)
{
    int position = rows.size();
    while (position > 0 && isAheadOf(row, rows.at(position - 1)))
        --position;
    rows.insert(position, row);
}

// One row per lane taking part in the heats shown; false when interrupted. Outside the list of
// missing lanes only the lanes level with the leading lap are shown; the
// leading lap counts the heats up to the one listed.
bool laneListRows(const QMap<uint, SwimmingHeat>& heats, uint currentRun, const TimingProgram& program,
                  const Interrupted& interrupted, QVector<Result>& rows)
{
    const SwimmingRules& swimming = *program.swimmingRules();
    const uint sides = swimming.totalSides();
    const bool onlyLeadingLap = swimming.rightMenuMode() != SWEnum::MISSING_LIST;
    uint maxLap = 0;
    const uint last = lastShownHeat(heats, currentRun, program.isRowing());
    for (uint run = currentRun; run <= last; ++run) {
        const SwimmingHeat heat = heats.value(run);
        for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
            const int side = LaneHeats::laneSide(heat, lane, sides);
            const LaneHeats::Lane& record = heat.lanes[size_t(lane - 1)];
            if (takesPart(record.sideFlags(side)))
                maxLap = std::max(maxLap, record.laps[size_t(side)]);
        }
        for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
            if (interrupted())
                return false;
            const int side = LaneHeats::laneSide(heat, lane, sides);
            const LaneHeats::Lane& record = heat.lanes[size_t(lane - 1)];
            if (!takesPart(record.sideFlags(side)))
                continue;
            if (onlyLeadingLap && record.laps[size_t(side)] != maxLap)
                continue;
            insertInOrder(rows, laneRow(heat, run, lane, side));
        }
    }
    return true;
}

// The configurations whose lanes are timed by hand, or boats: their manual
// times are not lane events of their own.
qint64 sequenceExclusionMask(SWEnum::Configuration configuration)
{
    switch (configuration) {
    case SWEnum::CONFIGURAZIONE_MANUALE:
    case SWEnum::CONFIGURAZIONE_CANOTTAGGIO:
    case SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI:
    case SWEnum::CONFIGURAZIONE_CLIMBING:
        return EventFlags::SWIMMING_MANUAL_FLAG;
    default:
        return EventFlags::START_BIT_FLAG;
    }
}

// Ties share a rank in the competition and dense rankings; the ordinal
// ranking counts them one by one. A tie needs the same time and laps.
void rankRows(QVector<Result>& rows, Qiv3Enum::RankType rankType)
{
    if (rows.isEmpty())
        return;
    qint64 previousTime = -1;
    quint32 previousLaps = rows.first().lapNumber;
    qint64 rank = 0;
    for (int position = 0; position < rows.size(); ++position) {
        Result& row = rows[position];
        if (!row.netTime)
            break;
        const bool tie = *row.netTime == previousTime && row.lapNumber == previousLaps;
        if (tie) {
            if (rankType == Qiv3Enum::ORDINAL)
                ++rank;
        } else {
            previousTime = *row.netTime;
            previousLaps = row.lapNumber;
            rank = rankType == Qiv3Enum::COMPETITION ? position + 1 : rank + 1;
        }
        row.rank = rank;
    }
}

} // namespace

Result ResultsListModel::heatEventRow(const EventPtr& event, qint64 sinceStart, const SwimmingHeat& heat)
{
    Result row;
    const qint64 lane = event->Aux().value_or(0);
    row.auxNumber = quint32(event->RowIndex());
    if (lane >= 1 && lane <= LaneHeats::LaneCount)
        row.bibNumber = heat.lanes[size_t(lane - 1)].bibNumber;
    row.logicalChannel = quint32(event->LogicalChannel());
    row.run = quint32(event->Run());
    row.rankingRunTime = sinceStart;
    row.netTime = sinceStart;
    DateTime::roundNetTime(row.netTime);
    row.idEvent = event->idEvent();
    row.event = event;
    row.lane = quint32(lane);
    row.lapNumber = row.logicalChannel == Qiv3Enum::QSTOP ? heat.totalLaps : row.logicalChannel;
    row.rankFlags = Entities::Event::eventFlagToRankFlag(event->Flag());
    return row;
}

// --- The job ---

void ResultsListModel::startSwimmingDataThread()
{
    if (!m_job.isFinished())
        return;
    m_jobQuit = false;
    m_job = QtConcurrent::run(QThreadPool::globalInstance(), [this] { runSwimmingDataThread(); });
}

void ResultsListModel::runSwimmingDataThread()
{
    Utils::setCurrentThreadName(QStringLiteral("SwimmingDataThread"));
    while (waitForSwimmingRequest()) {
        try {
            if (const boost::optional<QVector<Result>> rows = swimmingPass())
                copy(*rows);
        } catch (const std::exception& failure) {
            Exceptions::inlineExceptionHandler(failure.what(), "ResultsListModel::refresh", __FILE__, __LINE__);
        }
        m_isResultsCompleted = true;
        if (!isSwimmingPassInterrupted())
            emit isResultsCompletedChanged();
    }
    Dal_QxORM::removeDatabaseByThread();
}

// A request made during a pass is not lost: the flag is tested before
// waiting, under the mutex its writers take.
bool ResultsListModel::waitForSwimmingRequest()
{
    QMutexLocker lock(&m_jobMutex);
    while (!m_jobQuit && !m_jobPending)
        m_jobCondition.wait(&m_jobMutex);
    m_jobPending = false;
    return !m_jobQuit;
}

void ResultsListModel::refresh()
{
    if (m_race && !m_race->isSwimming())
        return;
    ++m_refreshRequests;
    QMutexLocker lock(&m_jobMutex);
    m_jobPending = true;
    m_jobCondition.wakeAll();
}

void ResultsListModel::stopSwimmingDataThread()
{
    ++m_stopRequests;
    if (m_race && !m_race->isSwimming())
        return;
    endSwimmingDataThread();
}

// The job may be handing its rows to this thread: its events are served
// while waiting.
void ResultsListModel::endSwimmingDataThread()
{
    {
        QMutexLocker lock(&m_jobMutex);
        m_jobQuit = true;
        m_jobCondition.wakeAll();
    }
    while (!m_job.isFinished())
        Utils::processEvents(JobStopStepMs, 0);
}

ResultsListModel::~ResultsListModel()
{
    if (!m_job.isFinished())
        endSwimmingDataThread();
}

// --- One pass ---

boost::optional<QVector<Result>> ResultsListModel::swimmingPass() const
{
    const TimingProgram* program = programOfRace(m_race);
    const SwimmingRules* swimming = program ? program->swimmingRules() : nullptr;
    // The worker changes its memory while the pass runs, and may go with
    // its program: the pass works on the memory as it was when it began.
    const boost::optional<QMap<uint, SwimmingHeat>> snapshot = swimming ? swimming->heatsSnapshot() : boost::none;
    if (!snapshot)
        return boost::none;
    const QMap<uint, SwimmingHeat>& heats = *snapshot;
    const uint currentRun = m_race->currentRun();
    QVector<Result> rows;
    switch (resultMode()) {
    case MODE_SWIMMING_TIME_LIST:
        if (!laneListRows(heats, currentRun, *program, [this] { return isSwimmingPassInterrupted(); }, rows))
            return boost::none;
        break;
    case MODE_SWIMMING_TIME_SEQUENCE:
    case MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX:
        if (!heatEventRows(heats.value(currentRun), currentRun, swimming->configuration(), rows))
            return boost::none;
        break;
    default:
        break;
    }
    if (isSwimmingPassInterrupted())
        return boost::none;
    rankRows(rows, m_race->rankType());
    return rows;
}

// The lane events of the heat in the order they were taken; false when
// interrupted.
bool ResultsListModel::heatEventRows(const SwimmingHeat& heat, uint run, SWEnum::Configuration configuration,
                                     QVector<Result>& rows) const
{
    const EventsListModelEx* events = m_race->eventsModel();
    if (!events || !isValidStart(heat.startEvent))
        return true;
    const int mode = resultMode();
    const EventSearch search(*events, m_race);
    EventFilter filter;
    search.clearFilter(filter, false);
    filter.run = run;
    filter.nandMask = sequenceExclusionMask(configuration);
    const EventPtr last = search.last();
    while (const EventPtr event = search.find(filter, false)) {
        if (isSwimmingPassInterrupted())
            return false;
        const boost::optional<qint64> time = sinceStart(event, heat.startEvent);
        const bool timed = time && (*time > 0 || event->LogicalChannel() == Qiv3Enum::QSWIMMING_BALANCE);
        if (timed && isSequenceEvent(mode, configuration, *event))
            rows.append(heatEventRow(event, *time, heat));
        const EventPtr next = search.move(event, 1);
        if (!next)
            break;
        filter.cursor = next;
        filter.bound = last;
    }
    return true;
}

} // namespace Kx::Qiv3::UI
