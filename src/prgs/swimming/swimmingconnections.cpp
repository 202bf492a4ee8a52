// The swimming worker's side towards its program and page: the second half
// of its construction, the slots the page reaches through the program, the
// lane selection and touch indicators, the direction arrows, the heat's
// display, the reset of the run display and the ranking printout job.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/swimmingrules.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using SwimmingLanes::laneOf;
using namespace SwimmingBoard;

// The pause before the boards are told that a run was cleared.
constexpr int ResetPauseMs = 100;
// Touch-indicator codes of the status lines: lane inputs up to 200.
constexpr uint LastIndicatorCode = 200;
constexpr uint FarSideCode = 100;
// The header printout the page's print key asks for.
constexpr int HeaderPrintout = 4;

// Gives null without a form or a matching child, so the caller tests the result before connecting.
QObject* findChildNamed(QObject* form, const char* name)
{
    return form ? form->findChild<QObject*>(QLatin1String(name)) : nullptr;
}

} // namespace

// --- The second half of the construction ---

void SwimmingThread::connectToProgram(PrgSwimming* program)
{
    // A null program is stored too, before the return, and leaves the signals unconnected.
    setProgram(program);
    if (!program)
        return;
    QObject* page = form();
    // The page's objects are known just as QObject, hence the connection by signal name. Being
    // queued, the slot runs from the event loop of this object's thread and not inside the page's
    // call.
    if (QObject* run = findChildNamed(page, "txtRun"))
        m_screenConnections << connect(run, SIGNAL(checkFocus()), this, SLOT(onRunCheckFocus()), Qt::QueuedConnection);
    if (QObject* laps = findChildNamed(page, "txtMaxLapNumber"))
        m_screenConnections << connect(laps, SIGNAL(checkFocus()), this, SLOT(onMaxLapNumberCheckFocus()),
                                       Qt::QueuedConnection);
    // Time and gap are queued explicitly. The connections without a type are direct when the
    // signal is emitted in the receiver's thread and queued otherwise. All handles are kept in
    // m_screenConnections.
    m_screenConnections << connect(this, &SwimmingThread::timeChanged, program, &PrgSwimming::timeChanged,
                                   Qt::QueuedConnection)
                        << connect(this, &SwimmingThread::gapChanged, program, &PrgSwimming::gapChanged,
                                   Qt::QueuedConnection)
                        << connect(this, &SwimmingThread::runChanged, program, &PrgSwimming::runChanged)
                        << connect(this, &SwimmingThread::uiStatusRefresh, program, &PrgSwimming::uiStatusRefresh)
                        << connect(this, &SwimmingThread::lapNumberChanged, program, &PrgSwimming::lapNumberChanged)
                        << connect(this, &SwimmingThread::uiStatusChanged, program, &PrgSwimming::uiStatusChanged)
                        << connect(this, &SwimmingThread::laneLapChanged, program, &PrgSwimming::laneLapChanged)
                        << connect(this, &SwimmingThread::laneTimeChanged, program, &PrgSwimming::laneTimeChanged)
                        << connect(this, &SwimmingThread::laneFlagChanged, program,
                                   QOverload<uint, int, SWEnum::StatusLane, uint>::of(&PrgSwimming::laneFlagChanged))
                        << connect(this, &SwimmingThread::laneManualChanged, program,
                                   &PrgSwimming::laneManualChanged)
                        << connect(this, &SwimmingThread::laneTouchpadChanged, program,
                                   &PrgSwimming::laneTouchpadChanged)
                        << connect(this, &SwimmingThread::laneBalanceChanged, program,
                                   &PrgSwimming::laneBalanceChanged)
                        << connect(this, &SwimmingThread::laneDirectionChanged, program,
                                   &PrgSwimming::laneDirectionChanged)
                        << connect(program, &PrgSwimming::rightMenuModeChanged, this,
                                   &SwimmingThread::onRightMenuModeChanged);
    const std::shared_ptr<const ProgramWorkerHooks> workers = programWorkerHooks();
    if (QObject* application = workers && workers->eventSource ? workers->eventSource() : nullptr) {
        // A connection by name to a missing signal fails at run time, so the signal is looked up
        // first. The lookup needs the normalized signature, without a space after the comma.
        if (application->metaObject()->indexOfSignal("statusLineEvent(uint,bool)") >= 0)
            m_screenConnections << connect(application, SIGNAL(statusLineEvent(uint, bool)), this,
                                           SLOT(onStatusLineEvent(uint, bool)), Qt::QueuedConnection);
    }
    // The end of the rowing pulse switches the device output off again.
    if (QObject* pulse = workers && workers->softwareTimer ? workers->softwareTimer(PulseTimer) : nullptr) {
        // Direct, so the output is switched off in the thread that emits timerEnd, without waiting
        // for this object's event loop. The connection is made before the timer is told to emit
        // its end, so that no end goes unheard.
        m_screenConnections << connect(
            pulse, SIGNAL(timerEnd()), this, SLOT(onPulseEnd()), Qt::DirectConnection);
        if (workers->setSoftwareTimerEmitsEnd)
            workers->setSoftwareTimerEmitsEnd(PulseTimer, true);
    }
}

void SwimmingThread::onPulseEnd()
{
    if (const auto frame = programFrameHooks(); frame && frame->setOutputs)
        frame->setOutputs(0, 0, 0, PulseBit);
}

// Brings the worker to the state before a first start: heat memory first, then ranking and
// results, then the page. The running time flags are lowered before the reference events are
// dropped.
void SwimmingThread::setUpForRace()
{
    RunningRace* open = race();
    const qint64 rearmTime = m_program && m_program->isRowing() ? RowingRearmSeconds : SwimmingRearmSeconds;
    raiseRunningTimeFlags(false);
    {
        // The lock covers the heat memory alone and ends before the models are cleared and the
        // signals go out, so directly connected slots do not run while it is held.
        QMutexLocker lock(&m_memoryMutex);
        m_referenceStart.reset();
        m_winnerEvent.reset();
        for (SwimmingHeat& heat : m_heats) {
            heat.flags = SWEnum::FLAG_RACE_READY;
            heat.rearmTime = rearmTime;
            for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
                Lane& record = laneOf(heat, lane);
                // Until a heat is set up, each lane carries its own number as bib, so lane 4 has
                // bib 4. Both flag words start out equal.
                record.bibNumber = lane;
                record.flags = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
                record.flags2 = record.flags;
            }
        }
    }
    if (open) {
        if (RankingsListModelEx* ranking = open->realTimeRankingModel()) {
            ranking->clearRank();
            ranking->resetFilter();
        }
        if (ResultsListModel* results = open->resultsModel())
            results->clear();
        // A recalled race brings its own definitions. They are loaded after the defaults above,
        // which would otherwise overwrite them.
        if (open->isNewRace() == Qiv3Enum::RECALLED_RACE)
            loadRunDefinitions(boost::none);
    }
    emit timeChanged(QString());
    emit runChanged(QString());
    emit gapChanged(QString());
    emit lapNumberChanged(QString(), QString());
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        // Both sides are cleared whatever the pool has now, so nothing stays on a side that is no
        // longer used.
        for (const int side : {0, 1}) {
            emit laneLapChanged(lane, side, 0);
            emit laneTimeChanged(lane, side, QString());
            emit laneFlagChanged(lane, side, SWEnum::STATUS_LANE_PRESENTE, 0);
        }
        emit laneDirectionChanged(lane, SWEnum::NO_SIDE, 0, 0);
    }
}

// --- Keys and indicators ---

void SwimmingThread::onKeyPressed(int key, int)
{
    if (!m_program)
        return;
    const uint run = currentRun();
    // The page hears of the selection once, changed or not.
    const auto select = [this](int lane) {
        if (m_program->selectedLane() == lane)
            emit m_program->selectedLaneChanged();
        else
            m_program->setSelectedLane(lane);
    };
    // Escape drops the selection: the row flag goes from the heat and lane 0 stands for no lane.
    if (key == Qt::Key_Escape) {
        editHeat(run, [](SwimmingHeat& heat) { heat.flags &= ~uint(SWEnum::FLAG_RACE_ROW_SELECTED); });
        select(0);
        return;
    }
    if (key < Qt::Key_0 || key > Qt::Key_9)
        return;
    const uint digit = uint(key - Qt::Key_0);
    // With lanes counted from 0, key 0 is lane 1 and key 9 is lane 10. Otherwise keys 1 to 9 are
    // their own lanes and key 0 is lane 10.
    const uint lane = m_program->isLaneNumberFrom0() ? digit + 1 : (digit == 0 ? 10u : digit);
    // Whether a lane is in use is read from the session's record, while the selection flag goes
    // into the current heat. A key for an unused lane leaves the selection as it was.
    const bool inUse = readHeat(SwimmingLanes::SessionRun,
                                [lane](const SwimmingHeat& session) { return SwimmingLanes::isLaneInUse(session, lane); });
    if (!inUse)
        return;
    editHeat(run, [](SwimmingHeat& heat) { heat.flags |= SWEnum::FLAG_RACE_ROW_SELECTED; });
    select(int(lane));
}

// A status line of a lane input lights the lane's indicator of its kind at
// its pool end.
void SwimmingThread::onStatusLineEvent(uint physicalChannel, bool)
{
    const RunningRace* open = race();
    if (!open)
        return;
    const uint code = open->getPhysic2Logic(int(physicalChannel));
    if (code == 0 || code > LastIndicatorCode)
        return;
    // Codes from 100 up belong to the far end. Turned pads swap the ends just in a pool with two
    // sides: code 111 is side 1, or side 0 when inverted.
    int side = code >= FarSideCode ? 1 : 0;
    const bool inverted = readHeat(currentRun(), [](const SwimmingHeat& heat) { return heat.isQuellinInverted; });
    if (inverted && poolSides() == 2)
        side = 1 - side;
    // The last digit is the lane, as in the channel labels: 27 is lane 7 and 30 is lane 10.
    const uint lane = code % 10 == 0 ? 10 : code % 10;
    switch (impulseKindOf(qint64(code))) {
    case ManualKind:
        emit laneManualChanged(lane, side);
        return;
    case TouchPadKind:
        emit laneTouchpadChanged(lane, side);
        return;
    case BalanceKind:
        emit laneBalanceChanged(lane, side);
        return;
    default:
        return;
    }
}

void SwimmingThread::onRightMenuModeChanged()
{
    refreshResultsList();
}

// --- The slots of the page ---

// The operation record of a lap added or removed by the operator.
void SwimmingThread::storeLapOperation(uint run, uint lane, uint logicalChannel, qint64 now)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    // The bib is read from the heat concerned, which need not be the current one; the lane travels
    // in the aux field, marked by AUX_BIT_FLAG.
    const uint bib = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane).bibNumber; });
    EventsListModelEx::NewEventFields fields;
    fields.ticks = now;
    fields.aux = qint64(lane);
    // A record that cannot be stored is just logged, and the caller goes on to change the lap.
    if (!model->store(boost::none, bib, run, logicalChannel, 0, AUX_BIT_FLAG, fields))
        qCWarning(lcPrgs) << "The lap operation of lane" << lane << "of heat" << run << "was not stored";
}

// Collects the lanes within a single read of the session's record, so the list reflects one state
// of it. The slots use it when they are given lane 0.
QVector<uint> SwimmingThread::lanesInUse() const
{
    return readHeat(SwimmingLanes::SessionRun, [](const SwimmingHeat& session) {
        QVector<uint> lanes;
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
            if (SwimmingLanes::isLaneInUse(session, lane))
                lanes << lane;
        return lanes;
    });
}

void SwimmingThread::onAddLap(int run, int lane, int lap)
{
    // The time is taken once, before any waiting, so the records and laps of all lanes carry the
    // same ticks.
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    const bool current = uint(run) == currentRun();
    // Just the current heat is being timed, so it alone is paused for the edit; resumeAfterEdit
    // must follow under the same condition.
    if (current)
        pauseAndWait();
    // Lane 0 means every lane in use. The last argument of addLap tells it whether a single lane
    // was asked for.
    const QVector<uint> lanes = lane == 0 ? lanesInUse() : QVector<uint>{uint(lane)};
    for (const uint each : lanes) {
        storeLapOperation(uint(run), each, Qiv3Enum::QSWIMMING_LAP_ADDED, now);
        addLap(uint(run), each, uint(lap), now, lane != 0);
    }
    if (current)
        resumeAfterEdit();
}

void SwimmingThread::onDeleteLap(int run, int lane, int lap, bool forceDeleteManual, bool createExtraEvent)
{
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // A single lane is handed to deleteLap with true as its last argument and ends here. For lane
    // 0 the calls pass false, and ranking, rearming and display follow below, once for all lanes.
    if (lane != 0) {
        if (createExtraEvent)
            storeLapOperation(uint(run), uint(lane), Qiv3Enum::QSWIMMING_LAP_REMOVED, now);
        deleteLap(uint(run), uint(lane), uint(lap), forceDeleteManual, true);
        return;
    }
    const bool current = uint(run) == currentRun();
    if (current)
        pauseAndWait();
    for (const uint each : lanesInUse()) {
        if (createExtraEvent)
            storeLapOperation(uint(run), each, Qiv3Enum::QSWIMMING_LAP_REMOVED, now);
        deleteLap(uint(run), each, uint(lap), forceDeleteManual, false);
    }
    // Another heat is neither paused nor on display, so there is nothing to resume or refresh.
    // From here on the method must reach resumeAfterEdit.
    if (!current)
        return;
    RunningRace* open = race();
    // Read again because pausing and deleting took time, and the lanes are to be rearmed from the
    // present moment.
    DateTime::getCurrentTicks(now);
    calcRanking(uint(run), open ? open->realTimeRankingModel() : nullptr, 0);
    const uint sides = poolSides();
    for (uint each = SwimmingLanes::FirstLane; each <= SwimmingLanes::LastLane; ++each) {
        rearmLane(uint(run), each, now);
        // An arrived lane is marked as varied in both flag words. The side is worked out in the
        // same edit, from the laps left after the deletion, and then picks the display to refresh.
        const int side = editHeat(uint(run), [each, sides](SwimmingHeat& heat) {
            Lane& record = laneOf(heat, each);
            for (uint* word : {&record.flags, &record.flags2})
                if (*word & SWEnum::FLAG_LANE_ARRIVATA)
                    *word |= SWEnum::FLAG_LANE_VARIATA;
            return SwimmingLaps::laneSide(heat, each, sides);
        });
        refreshLaneDisplay(each, true, side);
        refreshLaneDirection(each, boost::none);
    }
    resumeAfterEdit();
    if (BoardOutput* board = open ? open->displayboard() : nullptr) {
        board->clear(false, true);
        board->reenable(false, true);
    }
    refreshResultsList();
}

void SwimmingThread::onAssignBackup(int run, int lane, int lap)
{
    assignBackup(uint(run), uint(lane), uint(lap));
}

void SwimmingThread::onDeleteManualLap(int run, int lane, int lap)
{
    deleteManualLap(uint(run), uint(lane), uint(lap));
}

void SwimmingThread::onDeleteTrial(int run)
{
    deleteTrial(uint(run), true);
}

void SwimmingThread::onEditStartTime()
{
    editStartTime(currentRun());
}

void SwimmingThread::onChangeRun(int newRun)
{
    // Selects an existing heat by number; onNewTrial passes run 0 and true to the same method
    // instead.
    setTrial(uint(newRun), false, false);
}

void SwimmingThread::onChangeMaxLapNumber(int maxLapNumber)
{
    // The program's setter is used so that the change takes the same way as other changes of the
    // total; without a program nothing happens.
    if (m_program)
        m_program->setTotalLaps(currentRun(), uint(maxLapNumber));
}

void SwimmingThread::onNewTrial()
{
    setTrial(0, true, false);
}

void SwimmingThread::onPrintHeader()
{
    printHeader(HeaderPrintout, currentRun());
}

void SwimmingThread::onPrintRanking(int printoutType)
{
    startPrintRanking(currentRun(), printoutType);
}

void SwimmingThread::startPrintRanking(uint run, int printoutType)
{
    QMutexLocker lock(&m_printJobsMutex);
    // Finished jobs are dropped before the new one is added, so the list does not grow with each
    // printout. The mutex guards the list, not the printing.
    m_printJobs.erase(std::remove_if(m_printJobs.begin(), m_printJobs.end(),
                                     [](const QFuture<void>& job) { return job.isFinished(); }),
                      m_printJobs.end());
    // Run and type are copied, so a change of heat during printing does not alter the job. The
    // worker is captured as a bare pointer and must outlive its jobs.
    m_printJobs << QtConcurrent::run([this, run, printoutType] { printRanking(run, printoutType); });
}

// --- What the slots hand on to ---

void SwimmingThread::printRanking(uint run, int printoutType)
{
    runRankingPrintout(run, printoutType);
}

// --- Direction arrows and the heat's display ---

namespace {

// The duration of the lane's next lap: the average of its laps so far.
boost::optional<qint64> estimatedLap(const EventPtr& last, const EventPtr& start, uint laps)
{
    // An average needs both times and at least one lap; QSTOP is a mark and not a count. With the
    // start at 0 s and the third lap at 90 s the estimate is 30 s.
    if (!last || !start || !last->Ticks() || !start->Ticks() || laps == 0 || laps == uint(Qiv3Enum::QSTOP))
        return boost::none;
    const qint64 swum = *last->Ticks() - *start->Ticks();
    return swum > 0 ? boost::make_optional(swum / qint64(laps)) : boost::none;
}

} // namespace

// Emits the lane's arrow, the length of the lap under way and what is left of it, both in tenths.
// A caller that knows the lap's duration passes it as expected; otherwise the average is used.
void SwimmingThread::refreshLaneDirection(uint lane, const boost::optional<qint64>& expected)
{
    if (!SwimmingLanes::isLane(lane))
        return;
    const uint sides = poolSides();
    // Works on a copy of the heat, so laps, side and touches belong together.
    const SwimmingHeat heat = swimmingHeat(currentRun());
    const Lane& record = laneOf(heat, lane);
    const uint maxLap = record.maxLaps();
    const int side = SwimmingLaps::laneSide(heat, lane, sides);
    const EventPtr& last = record.touchEvent[size_t(side)];
    // All laps are done, so the arrow goes out. This comes before the parity tests, which would
    // still give a direction.
    if (maxLap == heat.totalLaps) {
        emit laneDirectionChanged(lane, SWEnum::NO_SIDE, 0, 0);
        return;
    }
    // Before the start or a first touch there is no time to count from, so just the direction is
    // sent, from the parity of the total alone.
    if (!heat.startEvent || !last) {
        const int direction = sides < 2 ? int(SWEnum::NO_SIDE) : (heat.totalLaps % 2 == 0 ? 1 : 0);
        emit laneDirectionChanged(lane, direction, 0, 0);
        return;
    }
    // The lowest bit of the exclusive or is 0 when an even number of laps is left. Of 4 laps, 1
    // done leaves 3 and gives direction 0; 2 done leaves 2 and gives 1.
    const int direction = sides < 2 ? int(SWEnum::NO_SIDE) : (((maxLap ^ heat.totalLaps) & 1) == 0 ? 1 : 0);
    const boost::optional<qint64> lapTicks = expected ? expected : estimatedLap(last, heat.startEvent, maxLap);
    if (!lapTicks || !last->Ticks()) {
        emit laneDirectionChanged(lane, direction, 0, 0);
        return;
    }
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // With the last touch at 90 s, a lap of 30 s and the clock at 100 s, 20 s are left, sent as
    // 200 of 300 tenths. A swimmer slower than expected would make this negative, so it is held at
    // 0.
    const qint64 remaining = (*last->Ticks() + *lapTicks - now) / TicksPerTenth;
    emit laneDirectionChanged(lane, direction, int(*lapTicks / TicksPerTenth), int(std::max<qint64>(remaining, 0)));
}

void SwimmingThread::refreshHeatDisplay()
{
    emit runChanged(QString::number(currentRun()));
    refreshLapNumber();
    const uint sides = poolSides();
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        refreshLaneDirection(lane, boost::none);
        // Refreshes just the sides the pool has, unlike setUpForRace, which clears both.
        for (uint side = 0; side < sides; ++side)
            refreshLaneDisplay(lane, true, int(side));
    }
}

// A run was cleared: the running time stops, the boards' result and lines
// are cleared, and the page shows the run without a start.
void SwimmingThread::resetRunDisplay()
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsNewRaceEntry(false);
    // The running time is stopped and its flag lowered before the pause, so that it is no longer
    // written when the clearing commands go out. The sleep blocks the calling thread.
    if (const auto frame = programFrameHooks(); frame && frame->stopRunningTime)
        frame->stopRunningTime();
    open->setRunningTimeFlag(false);
    QThread::msleep(ResetPauseMs);
    if (BoardOutput* board = open->displayboard()) {
        // The result line is cleared for the athlete the board holds in its running slot, whose
        // run can differ from the current one.
        const BoardOutput::BoardAthlete shown = board->slotAthlete(BoardOutput::RunningAthleteSlot);
        board->sendCommand(1, ClearResultCode, shown.bibNumber, shown.run, RankingChannel, ResultClearMode,
                           boost::none, boost::none, boost::none, false);
        for (const int boardSet : {0, 1})
            board->sendCommand(boardSet, ClearBoardCode, 0u, currentRun(), 0, 0, boost::none, boost::none,
                               boost::none, false);
    }
    open->setRaceBoardFlag(true);
    // Without a reference start, showRunningTimeSwimming has nothing to measure from and returns
    // without a signal.
    setReferenceStart(EventPtr());
    emit runChanged(QString::number(currentRun()));
    refreshLapNumber();
}

} // namespace Kx::Qiv3::UI
