// The heats of the race memory: the current heat switched and the next free
// heat opened, a new heat's settings taken from the heat before it, heats
// loaded from their run definitions and rebuilt from the stored events.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/rundefinition.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/swimmingrules.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThread>

#include <limits>
#include <vector>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using SwimmingLanes::laneOf;
using HeatsEventPtr = Entities::EntityPtr<Entities::Event>;
using HeatsDefinitionPtr = Entities::EntityPtr<Entities::RunDefinition>;

// Run numbers index the race memory directly, and entry 0 is the session entry holding the lanes
// in use, so heats start at 1.
constexpr uint FirstHeatRun = 1;
constexpr uint LastHeatRun = Qiv3Enum::QMAX_RUN_NUMBER;
// What the search for a free heat gives when there is none.
constexpr uint NoFreeHeat = LastHeatRun + 1;
// The heat number is what a heat is called, kept in its heat field and stepped up or down. It is
// separate from the run number that indexes m_heats: run 7 may well be heat 2.
constexpr int FirstHeatNumber = 1;
constexpr int LastHeatNumber = SWEnum::QMAX_NUM_BATTERIA;
// Logical channels up to this one are lap numbers.
constexpr uint LastLapChannel = 61440;
// Event times are kept in ticks and settings in milliseconds; at 50 ticks to the millisecond one
// tick is 20 microseconds.
constexpr uint HeatsTicksPerMs = 50;
constexpr int HeatsMessageMs = 3000;
const QString HeatsGreen = QStringLiteral("#007743");
const QString HeatsOrange = QStringLiteral("#d29730");
constexpr int RunningTimeCyclicSlot = 7;
constexpr int SwitchPauseMs = 100;
// A setTrial mode: a new heat opened by the operator steps its number.
constexpr int NewHeatMode = 1;
// The header printout of a heat that starts.
constexpr int HeatHeaderPrintoutType = 1;
// The laps of a heat without a race length.
constexpr uint RowingDefaultLaps = 4;
constexpr uint SwimmingDefaultLaps = 1;

// These keys name values in the extra parameters of a run definition. loadHeatDefinition reads
// them back, so changing a text here makes values already stored under the old one fall back to
// their defaults.
const QString StepHeatExtraKey = QStringLiteral("StepHeat");
const QString QuellinExtraKey = QStringLiteral("IsQuellinInverted");
const QString RearmTimeExtraKey = QStringLiteral("RearmTime");
const QString RunPrintedExtraKey = QStringLiteral("IsRunPrinted");
const QString FinishAllExtraKey = QStringLiteral("IsRaceFinishAll");

// A lane keeps one flag word for each pool side. The reference lets the caller change the lane in
// place; a side other than 0 gives the second word.
uint& heatsSideWord(LaneHeats::Lane& lane, int side)
{
    return side == 0 ? lane.flags : lane.flags2;
}

// Moves a lane from one impulse state to the next. A word without the from bit stays as it is, so
// an impulse that comes out of turn advances nothing.
void replaceBit(uint& word, uint from, uint to)
{
    if (word & from)
        word = (word & ~from) | to;
}

// The heat number after the one given by the step rule, bounded to the heat
// numbers; bounded tells when the rule would have left them.
int steppedHeatNumber(int previous, int stepHeat, bool& bounded)
{
    bounded = false;
    // Counting down, heat 5 is followed by 4, while heat 1 stays 1 with bounded set, so that the
    // caller can ask for a new number.
    if (stepHeat == SWEnum::DECREASE_STEP_HEAT) {
        if (previous <= FirstHeatNumber) {
            bounded = true;
            return FirstHeatNumber;
        }
        return previous - 1;
    }
    if (stepHeat == SWEnum::INCREASE_STEP_HEAT) {
        if (previous >= LastHeatNumber) {
            bounded = true;
            return LastHeatNumber;
        }
        return previous + 1;
    }
    // With neither step rule the number is repeated and bounded stays false.
    return previous;
}

// A text column of a run definition holding a decimal number.
void readNumberColumn(const boost::optional<QString>& text, int& value)
{
    // An absent, blank or non-numeric text such as "12a" leaves ok false, and the value the caller
    // already holds is kept rather than set to 0.
    bool ok = false;
    const int read = text ? text->trimmed().toInt(&ok) : 0;
    if (ok)
        value = read;
}

} // namespace

// --- The next free heat and the switch to a heat ---

uint SwimmingThread::nextFreeHeat() const
{
    // The scan runs under one lock, so the answer fits a single state of the memory. The heat is
    // not reserved by it: it stays ready until a start is settled in it.
    QMutexLocker lock(&m_memoryMutex);
    uint highestInUse = 0;
    // Searching from the top finds the highest heat that is no longer ready. The unsigned counter
    // ends at 0, which fails the test against FirstHeatRun before it could wrap.
    for (uint run = LastHeatRun; run >= FirstHeatRun; --run) {
        if (!(m_heats[size_t(run)].flags & SWEnum::FLAG_RACE_READY)) {
            highestInUse = run;
            break;
        }
    }
    // The heat after the highest one in use is taken even when gaps lie below: with 1, 2 and 5 in
    // use the answer is 6, not 3. With none in use highestInUse is 0 and the answer is 1.
    if (highestInUse < LastHeatRun)
        return highestInUse + 1;
    // Gaps are reused once the last heat itself is in use, the lowest first.
    for (uint run = FirstHeatRun; run <= LastHeatRun; ++run) {
        if (m_heats[size_t(run)].flags & SWEnum::FLAG_RACE_READY)
            return run;
    }
    return NoFreeHeat;
}

// Run 0 asks for the next free heat; another number asks for that heat. Without a race or a
// program the request is kept but nothing is switched.
void SwimmingThread::setTrial(uint newRun, bool showRaceConfigMenu, bool forceDisplay)
{
    keepHeatRequest(HeatRequest{QStringLiteral("setTrial"), newRun, 0, 0, showRaceConfigMenu, forceDisplay});
    RunningRace* open = race();
    if (!open || !m_program)
        return;
    const uint current = currentRun();
    // A forced display skips both tests, so the current heat can be shown again and an unprinted
    // one can be left without a question.
    if (!forceDisplay) {
        if (newRun == current)
            return;
        // Outside rowing, a heat whose printed flag is missing counts as not terminated, and the
        // operator must confirm leaving it. Refusing keeps the current heat.
        const bool printed = (currentHeatFlags() & SWEnum::FLAG_RACE_PRINTED) != 0;
        if (!printed && !m_program->isRowing() && !EventsListModelEx::askSure(tr("Heat not terminated")))
            return;
    }
    if (newRun == 0) {
        newRun = nextFreeHeat();
        // The next free heat is the current one when the current heat is still ready. Opening
        // another would leave an empty heat behind, so the operator is told and nothing changes.
        if (newRun == current) {
            Utils::showInfoMessage(tr("Can't set a new race, because this is not started!"), HeatsMessageMs,
                                   HeatsGreen);
            return;
        }
    }
    // This comes before the range check because NoFreeHeat is one past the last heat and would
    // otherwise be refused as out of range.
    if (newRun == NoFreeHeat) {
        if (!clearFullMemory())
            return;
        // No heat is free: the current heat is timed again.
        newRun = current;
    }
    if (!isHeatRun(newRun) || newRun < FirstHeatRun) {
        qCWarning(lcPrgs) << "Heat" << newRun << "was refused: heats go from 1 to" << LastHeatRun;
        return;
    }
    switchToHeat(newRun, current, showRaceConfigMenu);
}

// The question of a full memory; confirmed, the events of the current heat
// are annulled so that it can be timed again.
bool SwimmingThread::clearFullMemory()
{
    RunningRace* open = race();
    // The running time is stopped before the question is asked, so it does not go on while the
    // operator is deciding.
    open->setRunningTimeFlag(false);
    if (const auto workers = programWorkerHooks(); workers && workers->stopCyclicEvent)
        workers->stopCyclicEvent(RunningTimeCyclicSlot);
    if (!EventsListModelEx::askSure(tr("Attention: Race memory full. Delete last run")))
        return false;
    if (EventsListModelEx* model = events()) {
        EventFilter filter;
        model->clearFilter(filter, false);
        // The filter takes the events of the current heat that are not annulled yet. They get the
        // annulled flag and stay in the list, where eventsToRebuild and findLaneStart leave them
        // out.
        filter.run = currentRun();
        filter.nandMask = ANN_FLAG;
        EventStatus(*model).setAllFlags(filter, ANN_FLAG, 0, boost::none);
    }
    return true;
}

// The race loop is held while the heat changes and let go near the end. The caller has checked
// that a race and a program exist and that run is a valid heat.
void SwimmingThread::switchToHeat(uint run, uint previousRun, bool showRaceConfigMenu)
{
    RunningRace* open = race();
    if (const auto frame = programFrameHooks(); frame && frame->stopRunningTime)
        frame->stopRunningTime();
    // The running time is off, and 100 ms have passed, before the board is cleared; in the other
    // order a time still on its way could land on the cleared board.
    open->setRunningTimeFlag(false);
    QThread::msleep(SwitchPauseMs);
    BoardOutput* board = open->displayboard();
    if (board)
        board->clear(false, false);
    pauseAndWait();
    {
        // The reference start and the winner belong to the heat being left. They are dropped with
        // the loop held, and the lock ends with the block, before the ranking and results models
        // are called.
        QMutexLocker lock(&m_memoryMutex);
        m_referenceStart.reset();
        m_winnerEvent.reset();
    }
    if (RankingsListModelEx* ranking = open->realTimeRankingModel()) {
        ranking->clearRank();
        ranking->resetFilter();
    }
    if (ResultsListModel* results = open->resultsModel())
        results->clear();
    // The heat gets its settings before it becomes current, so whoever reacts to runChanged finds
    // it filled in. A heat that already has a run definition comes back from this call unchanged.
    initHeat(run, previousRun, NewHeatMode);
    open->setCurrentRun(run);
    emit runChanged(QString::number(run));
    // The row and lane selection refer to the heat just left and are cleared together.
    editHeat(run, [](SwimmingHeat& heat) { heat.flags &= ~uint(SWEnum::FLAG_RACE_ROW_SELECTED); });
    m_program->setSelectedLane(0);
    // The flag is read after initHeat, which sets it on a heat it fills in. It is still missing
    // when initHeat returned early, and then a swimming heat opens the configuration menu.
    const bool isSet = (readHeat(run, [](const SwimmingHeat& heat) { return heat.flags; }) & SWEnum::FLAG_RACE_SET) != 0;
    if (showRaceConfigMenu || (!m_program->isRowing() && !isSet)) {
        m_program->createRaceConfigMenu(true, false);
        if (m_program->isApplicationClosing())
            return;
        // The menu lets the loop go on when it closes: the switch goes on
        // with the loop held.
        pauseAndWait();
    }
    // From here on the heat keeps its own settings: initHeat does not copy the previous heat over
    // one that carries this flag.
    editHeat(run, [](SwimmingHeat& heat) { heat.flags |= SWEnum::FLAG_RACE_SET; });
    open->resetRunForTotal(int(run));
    const bool started = isStarted(run);
    if (started) {
        // A heat that is already under way is ranked again and its lanes are rearmed, all against
        // the same moment, so that lanes are not told apart by the time the loop takes.
        publishCurrentHeat();
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
            rearmLane(run, lane, now);
    } else {
        // A heat without a start is announced as free, gets its printed header and shows a time of
        // zero.
        m_program->sendFreeHeatOutputs(run, true);
        printHeader(HeatHeaderPrintoutType, run);
        emit timeChanged(DateTime::displayTime(0, open->timePrecision() | Qiv3Enum::QFMT_RUNNING
                                                      | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_SPACES));
    }
    refreshHeatDisplay();
    // The loop goes on only after the heat's memory, ranking and display agree on the new run.
    resumeAfterEdit();
    if (board) {
        if (started)
            board->reenable(true, true);
        else
            board->refreshRankGroup();
    }
    if (ResultsListModel* results = open->resultsModel())
        results->refresh();
    // The start is armed for a heat still waiting for one and disarmed for a heat that has it.
    // With the armed start not enabled the setting is left alone.
    if (m_program->isArmedStartEnabled())
        m_program->setIsArmedStart(!started);
    emit uiStatusRefresh();
}

// --- A heat's first settings ---

void SwimmingThread::initHeat(uint newRun, uint oldRun, int mode)
{
    // The request is kept before the checks, so it is recorded even when the heat turns out to
    // need nothing.
    keepHeatRequest(HeatRequest{QStringLiteral("initHeat"), newRun, oldRun, mode, false, false});
    if (!isHeatRun(newRun) || newRun < FirstHeatRun || !isHeatRun(oldRun))
        return;
    RunningRace* open = race();
    // A heat with a run definition takes its settings from there through loadRunDefinitions;
    // copying the previous heat over them would lose them.
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    if (!definitions || definitions->getSingleByRun(newRun))
        return;
    bool warn = false;
    bool takesPrevious = false;
    // The previous heat is copied out first, so the edit of the new heat works on fixed values and
    // need not read another heat meanwhile.
    const SwimmingHeat previous = swimmingHeat(oldRun);
    editHeat(newRun, [&](SwimmingHeat& heat) {
        // Run 0 is the session entry and has no race settings to hand on, and a heat already set
        // keeps its own. In both cases the second edit below is skipped too.
        if (oldRun == 0 || (heat.flags & SWEnum::FLAG_RACE_SET))
            return;
        takesPrevious = true;
        heat.totalLaps = previous.totalLaps;
        heat.length = previous.length;
        heat.rearmTime = previous.rearmTime;
        heat.event = previous.event;
        heat.stepHeat = previous.stepHeat;
        heat.isQuellinInverted = previous.isQuellinInverted;
        // Only a new heat opened by the operator steps the number: after heat 5 with the
        // decreasing rule comes 4. In another mode the previous number is repeated.
        heat.heat = mode == NewHeatMode ? steppedHeatNumber(previous.heat, previous.stepHeat, warn) : previous.heat;
        heat.style = previous.style;
        heat.sex = previous.sex;
    });
    // The message waits until the edit is over. It appears when the rule ran into the first or
    // last heat number, and the number may then be a repeat.
    if (warn)
        Utils::showInfoMessage(tr("WARNING: input new heat"), HeatsMessageMs, HeatsOrange);
    if (takesPrevious) {
        editHeat(newRun, [&](SwimmingHeat& heat) {
            // A heat number of 0 means none was given. If the previous heat has 0 and no step
            // rule, stepping gives 0 again and the lower bound turns it into 1.
            if (heat.heat == 0) {
                bool unused = false;
                heat.heat = newRun == FirstHeatRun
                                ? FirstHeatNumber
                                : std::max(FirstHeatNumber, steppedHeatNumber(previous.heat, previous.stepHeat, unused));
            }
            if (heat.totalLaps == 0)
                heat.totalLaps = newRun == FirstHeatRun ? 1 : previous.totalLaps;
            if (newRun != FirstHeatRun) {
                if (heat.event == 0)
                    heat.event = previous.event;
                if (heat.style == 0)
                    heat.style = previous.style;
                if (heat.sex == 0)
                    heat.sex = previous.sex;
                heat.rearmTime = previous.rearmTime;
            }
        });
    }
    // The heat counts as set even when nothing was copied, and its definition is asked for last,
    // once the settings are in place.
    editHeat(newRun, [](SwimmingHeat& heat) { heat.flags |= SWEnum::FLAG_RACE_SET; });
    if (m_program)
        m_program->ensureRunDefinition(newRun);
}

// --- The heats from their run definitions ---

void SwimmingThread::loadRunDefinitions(const boost::optional<uint>& run)
{
    handOn(QStringLiteral("loadRunDefinitions %1").arg(run ? QString::number(*run) : QStringLiteral("-")));
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    if (!open || !definitions || !m_program)
        return;
    const bool onlyOne = run.has_value();
    // Loading a single heat must not touch the current run or the lane flags, since
    // loadLaneConfiguration replaces the lane flags of the whole memory.
    if (!onlyOne)
        loadLaneConfiguration();
    const bool rowing = m_program->isRowing();
    const qint64 defaultRearm = rowing ? RowingRearmSeconds : SwimmingRearmSeconds;
    boost::optional<qint64> lastRearm;
    uint highestRun = 0;
    bool anyRow = false;
    // The rows at one moment: nothing else is waited for under the model's
    // lock.
    QVector<HeatsDefinitionPtr> rows;
    definitions->lock();
    for (int row = 0, count = definitions->rowCount(); row < count; ++row)
        rows.append(definitions->get(row));
    definitions->unlock();
    for (const HeatsDefinitionPtr& definition : qAsConst(rows)) {
        if (!definition)
            continue;
        // The run is compared as a 64-bit value before it is narrowed; a negative run turned into
        // uint first would become a large number and the message would name the wrong heat.
        const qint64 heatRun = definition->Run();
        if (onlyOne && heatRun != qint64(*run))
            continue;
        if (heatRun == qint64(SwimmingLanes::SessionRun)) {
            // The lanes in use are read above; the row is no heat.
            qCInfo(lcPrgs) << "The run definition of run 0 holds the lanes in use: as a heat it was passed over";
            continue;
        }
        if (heatRun < qint64(FirstHeatRun) || heatRun > qint64(LastHeatRun)) {
            qCWarning(lcPrgs) << "The run definition of run" << heatRun << "was passed over: heats go from 1 to"
                              << LastHeatRun;
            continue;
        }
        anyRow = true;
        highestRun = std::max(highestRun, uint(heatRun));
        const boost::optional<qint64> rearm = loadHeatDefinition(uint(heatRun), definition, *definitions);
        // The rearm time kept is that of the last row in list order that has parameters. Rows
        // without parameters leave it alone.
        if (rearm)
            lastRearm = rearm;
    }
    if (!anyRow)
        return;
    // Heats beyond the highest one loaded inherit that rearm time. With definitions for runs 1 to
    // 3 and the last parameters on run 3, heats 4 onwards take the rearm time of run 3; without
    // parameters they take the sport's default.
    const qint64 laterRearm = lastRearm.value_or(defaultRearm);
    QMutexLocker lock(&m_memoryMutex);
    for (uint later = highestRun + 1; later <= LastHeatRun; ++later)
        m_heats[size_t(later)].rearmTime = laterRearm;
}

// The current heat, the output catch-up and the lanes in use as the race
// file keeps them; every heat takes the lanes in use.
void SwimmingThread::loadLaneConfiguration()
{
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open->runDefinitionsModel();
    // The current run falls back to 1 and the info index to 0 when the race has no stored value.
    // saveCurrentNumbers writes the run under the same key.
    open->setCurrentRun(open->loadUIntValue(open->idRace(), RunningRace::CurrentRunKey, 1));
    m_infoIndex.store(open->loadIntValue(open->idRace(), InfoIndexKey, 0));
    std::array<bool, LaneCount> present{};
    uint inUse = 0;
    // The model is asked before the memory lock is taken, and the lanes in use are counted on the
    // way for the program.
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        present[size_t(lane - 1)] = definitions->getLaneIsPresent(SwimmingLanes::SessionRun, int(lane));
        inUse += present[size_t(lane - 1)] ? 1 : 0;
    }
    {
        QMutexLocker lock(&m_memoryMutex);
        SwimmingHeat& session = m_heats[SwimmingLanes::SessionRun];
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
            SwimmingLanes::setLaneBits(laneOf(session, lane), SWEnum::FLAG_LANE_PRESENTE, present[size_t(lane - 1)]);
        // Both flag words are copied whole, not just the in-use bit, so arrivals, withdrawals and
        // similar lane state in the heats are replaced. Heat definitions and events must be
        // applied after this, not before.
        for (SwimmingHeat& heat : m_heats) {
            for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
                laneOf(heat, lane).flags = laneOf(session, lane).flags;
                laneOf(heat, lane).flags2 = laneOf(session, lane).flags2;
            }
        }
    }
    m_program->setTotalLanes(inUse);
}

// One heat from its definition; the rearm time its parameters hold, none
// when it has no parameters.
boost::optional<qint64> SwimmingThread::loadHeatDefinition(uint run, const HeatsDefinitionPtr& definition,
                                                          const RunDefinitionsListModelEx& definitions)
{
    const bool rowing = m_program->isRowing();
    // A missing, zero or negative race length falls back to the pool length, with 4 laps for
    // rowing and 1 for swimming.
    const boost::optional<qint64> raceLength = definition->RaceLength();
    const uint length = raceLength && *raceLength > 0 ? uint(*raceLength) : m_program->poolLength();
    const uint totalLaps = raceLength && *raceLength > 0 ? m_program->lapsForLength(uint(*raceLength))
                                                         : (rowing ? RowingDefaultLaps : SwimmingDefaultLaps);
    // Blank parameters count as none: the heat then keeps its step rule, inversion and rearm time,
    // and the caller gets no rearm time to pass on.
    const bool hasExtra = definition->Extra() && !definition->Extra()->trimmed().isEmpty();
    boost::optional<qint64> rearm;
    if (hasExtra)
        rearm = definitions.getExtraLongLong(RearmTimeExtraKey, definition,
                                             rowing ? RowingRearmSeconds : SwimmingRearmSeconds);
    const int stepHeat = definitions.getExtraEnum(StepHeatExtraKey, definition, SWEnum::DECREASE_STEP_HEAT);
    const bool quellin = definitions.getExtraBool(QuellinExtraKey, definition, false);
    const bool printed = definitions.getExtraBool(RunPrintedExtraKey, definition, false);
    const bool finishAll = definitions.getExtraBool(FinishAllExtraKey, definition, false);
    const std::array<boost::optional<qint64>, LaneCount> bibs{
        definition->Lane1(), definition->Lane2(), definition->Lane3(), definition->Lane4(), definition->Lane5(),
        definition->Lane6(), definition->Lane7(), definition->Lane8(), definition->Lane9(), definition->Lane10()};
    editHeat(run, [&](SwimmingHeat& heat) {
        heat.flags |= SWEnum::FLAG_RACE_SET;
        heat.length = length;
        // At least one lap is kept, because a finish is stored as the heat's total of laps and 0
        // could not be told from no touch.
        heat.totalLaps = std::max(1u, totalLaps);
        readNumberColumn(definition->EventName(), heat.event);
        if (definition->Heat())
            heat.heat = int(*definition->Heat());
        readNumberColumn(definition->Sex(), heat.sex);
        readNumberColumn(definition->Style(), heat.style);
        if (hasExtra) {
            heat.stepHeat = stepHeat;
            heat.isQuellinInverted = quellin;
            heat.rearmTime = *rearm;
            // The printed and finish-all flags are only added here; a false parameter does not
            // clear a flag already on the heat.
            if (printed)
                heat.flags |= SWEnum::FLAG_RACE_PRINTED;
            if (finishAll)
                heat.flags |= SWEnum::FLAG_RACE_FINISH_ALL;
        }
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
            const boost::optional<qint64>& bib = bibs[size_t(lane - 1)];
            // A bib that is absent, negative or too large for an int is skipped and the lane keeps
            // the one it had.
            if (bib && *bib >= 0 && *bib <= std::numeric_limits<int>::max())
                laneOf(heat, lane).bibNumber = uint(*bib);
        }
    });
    // The lanes are settled after the edit, because each one reads back the bib just stored and
    // may search the event list for its start.
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
        settleLaneAthlete(run, lane);
    return rearm;
}

// A lane without an athlete gets its placeholder bib; a lane whose start
// says not started, or without a start nor an athlete, is not inhabited.
void SwimmingThread::settleLaneAthlete(uint run, uint lane)
{
    const Lane record = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane); });
    const bool inUse = (record.flags & SWEnum::FLAG_LANE_PRESENTE) != 0;
    // A lane not in use gets the placeholder even if a bib was stored. The placeholder is the base
    // plus the lane number, so two lanes do not share one.
    const uint bib = inUse && record.bibNumber != 0 ? record.bibNumber : PrgSwimming::PlaceholderBibBase + lane;
    HeatsEventPtr start = record.startEvent;
    // A start already held by the lane is kept; the list is searched only when there is none, with
    // the bib just settled.
    if (!start)
        start = findLaneStart(run, bib, 0);
    // With a start, its not-started flag decides. Without one, a bib above the highest athlete
    // number means that nobody is in the lane.
    const bool absent = start ? (start->Flag() & NP_FLAG) != 0 : bib > uint(SWEnum::QMAX_ATHLETE_NUMBER);
    editHeat(run, [&](SwimmingHeat& heat) {
        Lane& edited = laneOf(heat, lane);
        edited.bibNumber = bib;
        edited.startEvent = start;
        SwimmingLanes::setLaneBits(edited, SWEnum::FLAG_LANE_ABITATA, !absent);
    });
}

// The lane start of the bib in the run, neither annulled nor skipped nor a
// manual time, carrying the bits asked for.
SwimmingThread::EventPtr SwimmingThread::findLaneStart(uint run, uint bibNumber, qint64 andMask) const
{
    EventsListModelEx* model = events();
    if (!model)
        return EventPtr();
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.run = run;
    filter.bibNumber = bibNumber;
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.andMask = andMask;
    // The not-started flag is not among those excluded, so settleLaneAthlete can still find such a
    // start and read the absence from it.
    filter.nandMask = ANN_FLAG | SKIPPED_FLAG | SWIMMING_MANUAL_FLAG;
    return model->find(filter, false);
}

// --- The heats rebuilt from the stored events ---

void SwimmingThread::rebuildRaceMemory(bool allHeats, const boost::optional<uint>& lane,
                                       const boost::optional<uint>& run)
{
    handOn(QStringLiteral("rebuildRaceMemory %1 %2 %3")
               .arg(allHeats)
               .arg(lane ? QString::number(*lane) : QStringLiteral("-"))
               .arg(run ? QString::number(*run) : QStringLiteral("-")));
    RunningRace* open = race();
    if (open && allHeats)
        open->setIsExitProgram(false);
    const uint current = currentRun();
    HeatRange range;
    // A given run wins over allHeats; with neither, the current heat is rebuilt. The range is
    // checked afterwards, so a current run of 0 is refused as well.
    if (run) {
        range.firstRun = range.lastRun = *run;
    } else if (allHeats) {
        range.firstRun = FirstHeatRun;
        range.lastRun = LastHeatRun;
    } else {
        range.firstRun = range.lastRun = current;
    }
    if (range.firstRun < FirstHeatRun || range.lastRun > LastHeatRun) {
        qCWarning(lcPrgs) << "The rebuild of heat" << range.firstRun << "was passed over: heats go from 1 to"
                          << LastHeatRun;
        return;
    }
    if (lane) {
        if (!SwimmingLanes::isLane(*lane)) {
            qCWarning(lcPrgs) << "The rebuild of lane" << *lane << "was passed over: lanes go from 1 to" << LaneCount;
            return;
        }
        range.firstLane = range.lastLane = *lane;
    }
    // The start state is taken before the lanes are reset, as the rebuild wipes it, and compared
    // afterwards so that the boards hear only of a real change.
    const bool wasStarted = isStarted(current);
    const QVector<EventPtr> stored = eventsToRebuild(range, lane);
    const QVector<uint> otherRowingHeats = applyRebuild(range, stored);
    // Ranking runs after applyRebuild has released the memory lock. These heats are ranked without
    // a ranking model; the current one goes through publishCurrentHeat with the real-time model.
    for (const uint other : otherRowingHeats)
        rankHeat(other, nullptr, true);
    if (range.contains(current))
        publishCurrentHeat();
    refreshTimeAndGap();
    const bool isStartedNow = isStarted(current);
    if (open && wasStarted != isStartedNow)
        announceStartChange(current, isStartedNow);
    finishRebuild(range);
}

// The events a rebuild walks, in list order: neither annulled nor skipped,
// of the one heat rebuilt, of the lane rebuilt.
QVector<SwimmingThread::EventPtr> SwimmingThread::eventsToRebuild(const HeatRange& range,
                                                                   const boost::optional<uint>& lane) const
{
    QVector<EventPtr> found;
    EventsListModelEx* model = events();
    if (!model)
        return found;
    const RunningRace* open = race();
    EventSearch search(*model, open);
    EventFilter filter;
    search.clearFilter(filter, false);
    filter.nandMask = ANN_FLAG | SKIPPED_FLAG;
    // The filter can hold a single run. For several heats it is left open and applyRebuild sorts
    // the events by their own run.
    if (range.firstRun == range.lastRun)
        filter.run = range.firstRun;
    if (lane)
        filter.aux = qint64(*lane);
    for (EventPtr event = search.find(filter, false); event; event = search.find(filter, false)) {
        found.append(event);
        // The cursor moves one event past the match before the next search, so the walk goes
        // forward and ends when there is no event after it.
        const EventPtr next = search.move(event, 1);
        if (!next)
            break;
        filter.cursor = next;
    }
    return found;
}

// The lanes of the heats reset and the events applied, in one step under
// the memory lock; the heats of a rowing race other than the current one,
// to be ranked again.
QVector<uint> SwimmingThread::applyRebuild(const HeatRange& range, const QVector<EventPtr>& stored)
{
    const uint sides = poolSides();
    const bool threeManual = SwimmingRules::isThreeManualConfiguration(configuration());
    const bool rowing = m_program && m_program->isRowing();
    // A balance event counts while it is younger than the false start time plus 500 ms. With a
    // false start time of 1000 ms the window is 1500 * 50 = 75000 ticks.
    const qint64 balanceWindow =
        ((m_program ? m_program->timeFalseStartPost() : 0) + 500) * qint64(HeatsTicksPerMs);
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    const uint current = currentRun();
    QVector<uint> otherRowingHeats;
    QMutexLocker lock(&m_memoryMutex);
    // The lanes are cleared and refilled under the same lock, so other holders of the lock do not
    // see a half-built heat.
    for (uint run = range.firstRun; run <= range.lastRun; ++run) {
        for (uint lane = range.firstLane; lane <= range.lastLane; ++lane)
            resetLaneForRebuild(laneOf(m_heats[size_t(run)], lane));
    }
    for (const EventPtr& event : stored) {
        const boost::optional<qint64> aux = event->Aux();
        // An event without a lane, or with lane 0, belongs to no lane and is skipped silently; a
        // lane or run outside the limits is logged, since it would index past the memory.
        if (!aux || *aux == 0)
            continue;
        const qint64 heatRun = event->Run();
        if (*aux < qint64(SwimmingLanes::FirstLane) || *aux > qint64(SwimmingLanes::LastLane)) {
            qCWarning(lcPrgs) << "An event of lane" << *aux << "in run" << heatRun
                              << "was passed over in the rebuild: lanes go from 1 to" << LaneCount;
            continue;
        }
        if (heatRun < qint64(FirstHeatRun) || heatRun > qint64(LastHeatRun)) {
            qCWarning(lcPrgs) << "An event of run" << heatRun << "was passed over in the rebuild: heats go from 1 to"
                              << LastHeatRun;
            continue;
        }
        const uint lane = uint(*aux);
        if (!range.contains(uint(heatRun)) || lane < range.firstLane || lane > range.lastLane)
            continue;
        applyRebuildEvent(m_heats[size_t(heatRun)], lane, *event, event, sides, threeManual,
                          now - event->Ticks_() < balanceWindow);
    }
    for (uint run = range.firstRun; run <= range.lastRun; ++run) {
        SwimmingHeat& heat = m_heats[size_t(run)];
        // Leader and start are worked out after all events are in, because they compare the lanes
        // with each other.
        settleHeatStart(heat, sides);
        // For the current heat the reference start follows the result even when it is empty, so an
        // annulled start does not linger.
        if (run == current)
            m_referenceStart = heat.startEvent;
        else if (rowing && heat.startEvent)
            otherRowingHeats.append(run);
    }
    return otherRowingHeats;
}

// The bib stays, so the lane keeps its athlete. In a side in use only the in-use and inhabited
// bits survive, with the changed bit added; the word of a side not in use is left alone.
void SwimmingThread::resetLaneForRebuild(Lane& lane)
{
    lane.rank = 0;
    lane.arrival = 0;
    lane.balanceEvent.reset();
    lane.startEvent.reset();
    lane.laps = {};
    lane.manualLaps = {};
    lane.touchEvent = {};
    lane.manualEvent = {};
    for (const int side : {0, 1}) {
        uint& word = heatsSideWord(lane, side);
        if (word & SWEnum::FLAG_LANE_PRESENTE)
            word = (word & (SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA)) | SWEnum::FLAG_LANE_VARIATA;
    }
}

void SwimmingThread::applyRebuildEvent(SwimmingHeat& heat, uint laneNumber, const Entities::Event& event,
                                       const EventPtr& stored, uint sides, bool threeManual, bool recentBalance)
{
    Lane& lane = laneOf(heat, laneNumber);
    const uint channel = uint(event.LogicalChannel());
    const qint64 flags = event.Flag();
    // Laps of the same parity as the total fall on side 0, where the finish is. With 4 laps, lap 2
    // gives (2 ^ 4) & 1 = 0 and lap 3 gives (3 ^ 4) & 1 = 1. Starts, stops and one-sided pools use
    // side 0.
    const int side = sides == 1 || channel == Qiv3Enum::QSTART || channel == Qiv3Enum::QSTOP
                         ? 0
                         : int((channel ^ heat.totalLaps) & 1);
    uint& word = heatsSideWord(lane, side);
    // These states are taken from whatever event carries the flag, before the channel is looked
    // at, so a lap or a stop can disqualify or withdraw a lane as well.
    if (flags & SQ_FLAG)
        SwimmingLanes::setLaneBits(lane, SWEnum::FLAG_LANE_SQUALIFICATO, true);
    if (flags & NA_FLAG)
        SwimmingLanes::setLaneBits(lane, SWEnum::FLAG_LANE_RITIRATO, true);
    if (flags & NP_FLAG)
        SwimmingLanes::setLaneBits(lane, SWEnum::FLAG_LANE_ABITATA, false);
    const auto manualImpulse = [&] {
        if (threeManual)
            replaceBit(word, SWEnum::FLAG_LANE_PRIMO_IMPULSO, SWEnum::FLAG_LANE_SECONDO_IMPULSO);
    };
    const auto thirdManualImpulse = [&] {
        if (threeManual)
            word &= ~uint(SWEnum::FLAG_LANE_TERZO_IMPULSO);
    };
    const auto touchImpulse = [&] {
        if (threeManual)
            replaceBit(word, SWEnum::FLAG_LANE_SECONDO_IMPULSO, SWEnum::FLAG_LANE_TERZO_IMPULSO);
    };
    // A stop counts as the last lap. A manual stop fills the manual fields and leaves the arrival
    // to the touch; a third manual one stores no event and only concerns the impulse state.
    if (channel == Qiv3Enum::QSTOP) {
        if (flags & SWIMMING_MANUAL_FLAG) {
            lane.manualLaps[size_t(side)] = heat.totalLaps;
            lane.manualEvent[size_t(side)] = stored;
            manualImpulse();
        } else if (flags & SWIMMING_3_MANUAL_FLAG) {
            thirdManualImpulse();
        } else {
            word |= SWEnum::FLAG_LANE_ARRIVATA;
            lane.laps[size_t(side)] = heat.totalLaps;
            lane.touchEvent[size_t(side)] = stored;
            touchImpulse();
        }
    } else if (channel == Qiv3Enum::QSTART) {
        SwimmingLanes::setLaneBits(lane, SWEnum::FLAG_LANE_PARTITA, true);
        lane.startEvent = stored;
    } else if (channel == Qiv3Enum::QSWIMMING_BALANCE) {
        if (recentBalance)
            lane.balanceEvent = stored;
    } else if (channel <= LastLapChannel) {
        if (flags & SWIMMING_MANUAL_FLAG) {
            // Only a higher lap replaces the stored one, so of two events for the same lap the
            // first in list order stays, and an older lap met later does not set the lane back.
            if (channel > lane.manualLaps[size_t(side)]) {
                lane.manualLaps[size_t(side)] = channel;
                lane.manualEvent[size_t(side)] = stored;
                manualImpulse();
            }
        } else if (flags & SWIMMING_3_MANUAL_FLAG) {
            // The third manual impulse counts only for the lap the touch has already reached on
            // this side.
            if (channel == lane.laps[size_t(side)])
                thirdManualImpulse();
        } else if (channel > lane.laps[size_t(side)]) {
            // A lap beyond the stored one takes the lane out of arrival. The lap is stored before
            // nextLap is asked, so that the answer is based on it; if the next lap is the last,
            // the lane is marked as arriving.
            word &= ~uint(SWEnum::FLAG_LANE_ARRIVATA);
            lane.laps[size_t(side)] = channel;
            lane.touchEvent[size_t(side)] = stored;
            if (SwimmingLaps::nextLap(heat, laneNumber, side, sides, false) == heat.totalLaps)
                word |= SWEnum::FLAG_LANE_IN_ARRIVO;
            touchImpulse();
        }
    }
    SwimmingLanes::setLaneBits(lane, SWEnum::FLAG_LANE_VARIATA, true);
}

// The heat's leader and start from its lanes: the first lane in use with a
// start neither absent, annulled nor skipped starts the heat.
void SwimmingThread::settleHeatStart(SwimmingHeat& heat, uint sides)
{
    // The leader is the lane with the most laps, and among equals the one with the earliest touch.
    // With touches at lap 3 at ticks 900 and 850 and another at lap 2, the result is lap 3 at 850.
    uint leaderLap = 0;
    boost::optional<qint64> leaderTicks;
    EventPtr start;
    for (uint laneNumber = SwimmingLanes::FirstLane; laneNumber <= SwimmingLanes::LastLane; ++laneNumber) {
        const Lane& lane = laneOf(heat, laneNumber);
        bool inUse = false;
        for (uint side = 0; side < sides; ++side) {
            if (!(lane.sideFlags(int(side)) & SWEnum::FLAG_LANE_PRESENTE))
                continue;
            inUse = true;
            const uint laps = lane.laps[side];
            if (laps < leaderLap)
                continue;
            if (const EventPtr& touch = lane.touchEvent[side]) {
                const qint64 ticks = touch->Ticks_();
                // The lap is compared before leaderLap is raised below. Going from lap 2 at tick
                // 500 to lap 3 at tick 700 must take 700 although it is later; raised first, the
                // older tick would stay.
                if (!leaderTicks || laps > leaderLap || ticks < *leaderTicks)
                    leaderTicks = ticks;
            }
            leaderLap = laps;
        }
        if (inUse && !start && lane.startEvent && !(lane.startEvent->Flag() & (NP_FLAG | ANN_FLAG | SKIPPED_FLAG)))
            start = lane.startEvent;
    }
    heat.leaderLap = leaderLap;
    heat.leaderTicks = leaderTicks;
    heat.startEvent = start;
    // Started and ready exclude each other, and nextFreeHeat relies on the ready flag: a heat
    // whose starts are all absent, annulled or skipped counts as free again.
    if (start)
        heat.flags = (heat.flags | SWEnum::FLAG_RACE_STARTED) & ~uint(SWEnum::FLAG_RACE_READY);
    else
        heat.flags = (heat.flags | SWEnum::FLAG_RACE_READY) & ~uint(SWEnum::FLAG_RACE_STARTED);
}

// The current heat began or stopped being under way through a rebuild: the
// boards show its starter, or the heat as free.
void SwimmingThread::announceStartChange(uint run, bool started)
{
    // The race is not checked again here: the caller calls only when there is one.
    RunningRace* open = race();
    if (!started) {
        if (m_program)
            m_program->sendFreeHeatOutputs(run, true);
        return;
    }
    BoardOutput* board = open->displayboard();
    // The start is fetched from memory and held by its pointer, so the commands go to both board
    // sets without the heat being read again.
    const EventPtr start = readHeat(run, [](const SwimmingHeat& heat) { return heat.startEvent; });
    if (!board || !start)
        return;
    for (const int boardSet : {0, 1})
        board->sendCommand(boardSet, SwimmingBoard::ShowAthleteCode, uint(start->BibNumber()), run, 0,
                           SwimmingBoard::AthleteMode, boost::none, boost::none, boost::none, false);
}

void SwimmingThread::finishRebuild(const HeatRange& range)
{
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (board)
        board->refreshRankGroup();
    const uint current = currentRun();
    // The rebuild cleared the impulse state of the lanes, so lanes of a heat under way are
    // rearmed, limited to those that were rebuilt.
    if (range.contains(current) && isStarted(current)) {
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        for (uint lane = range.firstLane; lane <= range.lastLane; ++lane)
            rearmLane(current, lane, now);
    }
    // The results list is refreshed only while the right menu shows the time sequence; in another
    // mode this step is skipped.
    if (open && m_program && m_program->rightMenuMode() == SWEnum::TIME_SEQUENCE) {
        if (ResultsListModel* results = open->resultsModel())
            results->refresh();
    }
    refreshHeatDisplay();
    if (board)
        board->reenable(true, true);
}

// Marks the lanes as changed, makes the heat's start the reference and ranks the heat into the
// real-time model. A current run that is no heat is passed over.
void SwimmingThread::publishCurrentHeat()
{
    const uint run = currentRun();
    if (!isHeatRun(run) || run < FirstHeatRun)
        return;
    EventPtr start;
    {
        QMutexLocker lock(&m_memoryMutex);
        SwimmingHeat& heat = m_heats[size_t(run)];
        for (Lane& lane : heat.lanes)
            SwimmingLanes::setLaneBits(lane, SWEnum::FLAG_LANE_VARIATA, true);
        start = heat.startEvent;
        m_referenceStart = start;
    }
    RunningRace* open = race();
    if (!open)
        return;
    // The ranking is done after the lock's block has ended, and the run's total is reset first so
    // that it is built afresh.
    open->resetRunForTotal(int(run));
    rankHeat(run, open->realTimeRankingModel(), false);
}

// Stores the run that loadLaneConfiguration reads back when the race is loaded again.
void SwimmingThread::saveCurrentNumbers()
{
    if (RunningRace* open = race())
        open->saveValue(RunningRace::CurrentRunKey, QString::number(open->currentRun()));
}

} // namespace Kx::Qiv3::UI
