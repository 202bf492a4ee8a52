#include "prgs/swimming/swimmingthread.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "core/swenum.h"
#include "events/boardoutput.h"
#include "events/swimmingrules.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

using SwimmingLanes::laneOf;

// The requests kept for a look back are the latest ones: a race of many
// heats does not make them grow without end.
template <typename T>
void keepLatest(QVector<T>& kept, T request)
{
    if (kept.size() >= SwimmingThread::KeptRequests)
        kept.removeFirst();
    kept.append(std::move(request));
}

} // namespace

SwimmingThread::SwimmingThread(QObject* form, QObject* parent) : ProgramWorker(form, parent) {}

// A ranking printout still under way reads the worker: it ends first.
SwimmingThread::~SwimmingThread()
{
    QVector<QFuture<void>> jobs;
    {
        QMutexLocker lock(&m_printJobsMutex);
        jobs.swap(m_printJobs);
    }
    for (QFuture<void>& job : jobs)
        job.waitForFinished();
    for (const QMetaObject::Connection& connection : qAsConst(m_screenConnections))
        disconnect(connection);
    qCDebug(lcPrgs).noquote() << QStringLiteral("********~SwimmingThread********");
}

void SwimmingThread::setProgram(PrgSwimming* program)
{
    m_program = program;
    setRules(program);
}

// --- The pool ends and laps ---

uint SwimmingThread::poolSides() const
{
    const SwimmingRules* rules = m_rules.load();
    return rules ? rules->totalSides() : 1;
}

int SwimmingThread::sideOfLap(uint run, uint lap) const
{
    const uint sides = poolSides();
    return readHeat(run, [&](const SwimmingHeat& heat) { return SwimmingLaps::sideOfLap(heat, lap, sides); });
}

uint SwimmingThread::maxLaps(uint run, uint lane) const
{
    return readHeat(run, [&](const SwimmingHeat& heat) { return SwimmingLaps::maxLaps(heat, lane); });
}

int SwimmingThread::getLaneSide(uint run, uint lane) const
{
    const uint sides = poolSides();
    return readHeat(run, [&](const SwimmingHeat& heat) { return SwimmingLaps::laneSide(heat, lane, sides); });
}

int SwimmingThread::getManualLaneSide(uint run, uint lane) const
{
    const uint sides = poolSides();
    return readHeat(run, [&](const SwimmingHeat& heat) { return SwimmingLaps::manualLaneSide(heat, lane, sides); });
}

uint SwimmingThread::nextLap(uint run, uint lane, int side, bool store)
{
    // Only a lap that is counted changes the memory.
    const uint sides = poolSides();
    if (!store)
        return readHeat(run, [&](SwimmingHeat heat) { return SwimmingLaps::nextLap(heat, lane, side, sides, false); });
    return editHeat(run, [&](SwimmingHeat& heat) { return SwimmingLaps::nextLap(heat, lane, side, sides, true); });
}

uint SwimmingThread::nextManualLap(uint run, uint lane, int side, bool store)
{
    const uint sides = poolSides();
    if (!store)
        return readHeat(run,
                        [&](SwimmingHeat heat) { return SwimmingLaps::nextManualLap(heat, lane, side, sides, false); });
    return editHeat(run, [&](SwimmingHeat& heat) { return SwimmingLaps::nextManualLap(heat, lane, side, sides, true); });
}

int SwimmingThread::expectedSide(const Entities::EntityPtr<Entities::Event>& event, boost::optional<uint> run,
                                 boost::optional<uint> lane) const
{
    const qint64 flags = event ? event->Flag() : 0;
    const uint sides = poolSides();
    const bool rowing = SwimmingRules::isRowingConfiguration(configuration());
    if (!run)
        return SwimmingLaps::expectedSide(flags, nullptr, lane.value_or(0), sides, rowing);
    return readHeat(*run, [&](const SwimmingHeat& heat) {
        return SwimmingLaps::expectedSide(flags, &heat, lane.value_or(0), sides, rowing);
    });
}

Entities::EntityPtr<Entities::Event> SwimmingThread::referenceStart() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_referenceStart;
}

void SwimmingThread::setReferenceStart(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_memoryMutex);
    m_referenceStart = event;
}

SwimmingThread::RunningTimeReference SwimmingThread::runningTimeReference() const
{
    QMutexLocker lock(&m_memoryMutex);
    return {m_referenceStart, m_winnerEvent, m_lastGap};
}

Entities::EntityPtr<Entities::Event> SwimmingThread::winnerEvent() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_winnerEvent;
}

void SwimmingThread::setWinnerEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_memoryMutex);
    m_winnerEvent = event;
}

void SwimmingThread::setLastGap(qint64 ticks)
{
    QMutexLocker lock(&m_memoryMutex);
    m_lastGap = ticks;
}

qint64 SwimmingThread::lastGap() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_lastGap;
}

Entities::EntityPtr<Entities::Event> SwimmingThread::lastStartEvent() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_lastStartEvent;
}

boost::optional<SwimmingThread::CurrentHeat> SwimmingThread::currentHeat() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_currentHeat;
}

void SwimmingThread::setCurrentHeat(const boost::optional<CurrentHeat>& heat)
{
    QMutexLocker lock(&m_memoryMutex);
    m_currentHeat = heat;
}

qint64 SwimmingThread::impulseKindOf(qint64 logicalChannel)
{
    const qint64 code = logicalChannel % 100;
    if ((code >= 11 && code <= 20) || (code >= 71 && code <= 80) || (code >= 91 && code <= 99) || code == 0)
        return ManualKind;
    if (code >= 31 && code <= 40)
        return TouchPadKind;
    if (code >= 51 && code <= 60)
        return BalanceKind;
    return 0;
}

SWEnum::Configuration SwimmingThread::configuration() const
{
    const SwimmingRules* rules = m_rules.load();
    return rules ? rules->configuration() : SWEnum::CONFIGURAZIONE_MANUALE;
}

// Runs on the event handler's thread, beside the loop that changes the same
// lane: the lane is read, rearmed and judged in one step under the memory
// lock; the event, still the handler's own, is changed outside it.
uint SwimmingThread::classifyEvent(uint run, Entities::EntityPtr<Entities::Event>& event)
{
    if (!event || !SwimmingRules::isLaneInput(event->LogicalChannel()))
        return 0;
    if (SwimmingRules::isRowingConfiguration(configuration()))
        return rowingLaneOf(run, event);
    const qint64 channel = event->LogicalChannel();
    const uint lane = channel % 10 == 0 ? 10 : uint(channel % 10);
    const uint sides = poolSides();
    const qint64 kind = impulseKindOf(channel);
    const boost::optional<qint64> ticks = event->Ticks();
    const qint64 physical = event->PhysicalChannel();
    struct Judged
    {
        int side = 0;
        uint lap = 0;
        uint totalLaps = 0;
        bool inHoldOff = true;
        bool taken = false;
        boost::optional<uint> armedBib;
    };
    const Judged judged = editHeat(run, [&](SwimmingHeat& heat) {
        Judged seen;
        seen.side = channel >= 100 ? 1 : 0;
        // Pods mounted the other way round report the other end.
        if (heat.isQuellinInverted && sides == 2)
            seen.side = 1 - seen.side;
        seen.lap = SwimmingLaps::nextLap(heat, lane, seen.side, sides, false);
        seen.totalLaps = heat.totalLaps;
        seen.inHoldOff = !ticks || SwimmingLaps::isInRearmTime(heat, lane, seen.side, *ticks);
        // A start pad after the last lap starts nobody.
        if (kind == BalanceKind && seen.lap > heat.totalLaps)
            return seen;
        const uint flags = laneOf(heat, lane).sideFlags(seen.side);
        // A locked lane takes only its manual buttons.
        if (!(flags & SWEnum::FLAG_LANE_PRESENTE) || ((flags & SWEnum::FLAG_LANE_LOCKED) && kind != ManualKind))
            return seen;
        if (ticks)
            seen.armedBib = rearmSides(heat, lane, *ticks);
        seen.taken = laneTakes(heat, lane, seen.side, kind, physical);
        return seen;
    });
    event->addFlags(judged.side != 1 ? SwimmingLaps::Side0Bit : SwimmingLaps::Side1Bit);
    event->addFlags(kind << ImpulseKindShift);
    event->setAux(qint64(lane));
    if (kind != BalanceKind) {
        const bool finish = judged.lap >= judged.totalLaps;
        event->setLogicalChannel(finish ? qint64(Qiv3Enum::QSTOP) : qint64(judged.lap));
        // The running time stops at the finishing touch itself, before the
        // loop has taken it.
        if (finish && kind == TouchPadKind && !judged.inHoldOff)
            raiseRunningTimeFlags(false);
    } else if (judged.lap <= judged.totalLaps) {
        event->setLogicalChannel(qint64(judged.lap) - 1);
    }
    // The boards are the loop's to write: the impulse path never waits
    // behind their queues.
    if (judged.armedBib) {
        QMutexLocker lock(&m_memoryMutex);
        m_armedToShow.push_back(qMakePair(lane, *judged.armedBib));
    }
    return judged.taken ? 1 : 0;
}

boost::optional<uint> SwimmingThread::rearmSides(SwimmingHeat& heat, uint lane, qint64 now) const
{
    const uint sides = poolSides();
    bool armed = false;
    for (uint side = 0; side < sides; ++side)
        armed = SwimmingLaps::rearmSide(heat, lane, int(side), sides, now) || armed;
    return armed ? boost::make_optional(laneOf(heat, lane).bibNumber) : boost::none;
}

void SwimmingThread::rearmLane(uint run, uint lane, qint64 now)
{
    if (!SwimmingLanes::isLane(lane))
        return;
    const boost::optional<uint> armedBib = editHeat(run, [&](SwimmingHeat& heat) { return rearmSides(heat, lane, now); });
    if (armedBib)
        showArmedOnBoard(lane, *armedBib);
}

bool SwimmingThread::isInRearmTime(uint run, uint lane, int side, qint64 ticks) const
{
    return readHeat(run, [&](const SwimmingHeat& heat) { return SwimmingLaps::isInRearmTime(heat, lane, side, ticks); });
}

bool SwimmingThread::getLaneRunState(uint run, uint lane) const
{
    if (!SwimmingLanes::isLane(lane))
        return false;
    const uint sides = poolSides();
    return readHeat(run, [&](const SwimmingHeat& heat) {
        return LaneHeats::isSwimmingWord(laneOf(heat, lane).sideFlags(SwimmingLaps::laneSide(heat, lane, sides)));
    });
}

// The static ranking board shows the athlete whose lane is armed again; on
// the real-time one, a lane armed again while it leads clears the leader's
// line.
void SwimmingThread::showArmedOnBoard(uint lane, uint bibNumber)
{
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (!m_program || !board)
        return;
    if (m_program->isStaticRankingOnDisplayboard()) {
        board->sendCommand(1, SwimmingBoard::LeaderLaneCode, bibNumber, currentRun(), 0, 0, boost::none, boost::none, boost::none,
                           false);
        return;
    }
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    if (!ranking)
        return;
    const RankingsListModelEx::HeatRankingState state = ranking->heatRankingState();
    if (state.rows > 0 && state.laneOfFirst == lane)
        board->sendCommand(1, SwimmingBoard::LeaderLaneCode, 0u, currentRun(), 0, 0, boost::none, boost::none, boost::none, false);
}

void SwimmingThread::showArmedByClassification()
{
    QVector<QPair<uint, uint>> armed;
    {
        QMutexLocker lock(&m_memoryMutex);
        armed.swap(m_armedToShow);
    }
    for (const auto& lane : qAsConst(armed))
        showArmedOnBoard(lane.first, lane.second);
}

bool SwimmingThread::laneTakes(const SwimmingHeat& heat, uint lane, int side, qint64 kind,
                               qint64 physicalChannel) const
{
    const Lane& record = heat.lanes[size_t(lane - 1)];
    const uint flags = record.sideFlags(side);
    if (!(flags & SWEnum::FLAG_LANE_PRESENTE))
        return false;
    // A locked lane takes only its manual buttons.
    if ((flags & SWEnum::FLAG_LANE_LOCKED) && kind != ManualKind)
        return false;
    const SWEnum::Configuration variant = configuration();
    if (kind != TouchPadKind && kind != KeyboardKind) {
        // A manual time needs no arming, but with three manual timers the
        // side's second impulse from another timer than the first one's is
        // the lap's official time: that one waits for the side to be armed,
        // as a touch does.
        const auto& firstManual = record.manualEvent[size_t(side)];
        const bool officialTime = SwimmingRules::isThreeManualConfiguration(variant)
                                  && (flags & SWEnum::FLAG_LANE_SECONDO_IMPULSO)
                                  && !(firstManual && firstManual->PhysicalChannel() == physicalChannel);
        if (!officialTime)
            return true;
    }
    if (flags & SWEnum::FLAG_LANE_ARMATA)
        return true;
    return SwimmingRules::isButtonOnPadConfiguration(variant)
           && ((record.flags | record.flags2) & SWEnum::FLAG_LANE_ARRIVATA);
}

SwimmingThread::Heat SwimmingThread::heat(uint run) const
{
    return readHeat(run, [](const SwimmingHeat& heat) { return heat.lanes; });
}

void SwimmingThread::setHeat(uint run, const Heat& heat)
{
    editLanes(run, [&heat](Heat& lanes) { lanes = heat; });
}

void SwimmingThread::editLanes(uint run, const std::function<void(Heat&)>& edit)
{
    editHeat(run, [&edit](SwimmingHeat& record) { edit(record.lanes); });
}

SwimmingThread::SwimmingHeat SwimmingThread::swimmingHeat(uint run) const
{
    return readHeat(run, [](const SwimmingHeat& heat) { return heat; });
}

void SwimmingThread::setSwimmingHeat(uint run, const SwimmingHeat& heat)
{
    editHeat(run, [&heat](SwimmingHeat& record) { record = heat; });
}

// A copy of its own for the reader, taken at one moment: the worker goes on
// changing its records while the reader works.
QMap<uint, SwimmingThread::SwimmingHeat> SwimmingThread::heats() const
{
    QMutexLocker lock(&m_memoryMutex);
    QMap<uint, SwimmingHeat> copy;
    for (uint run = 0; run < HeatRecords; ++run)
        copy.insert(run, m_heats[size_t(run)]);
    return copy;
}

bool SwimmingThread::setLaneDisqualified(uint run, uint bibNumber, bool disqualified)
{
    if (bibNumber == 0)
        return false;
    return editHeat(run, [&](SwimmingHeat& heat) {
        for (Lane& lane : heat.lanes) {
            if (lane.bibNumber != bibNumber)
                continue;
            const auto mark = [disqualified](uint& word) {
                word = disqualified ? word | FLAG_LANE_SQUALIFICATO : word & ~FLAG_LANE_SQUALIFICATO;
            };
            mark(lane.flags);
            mark(lane.flags2);
            return true;
        }
        return false;
    });
}

uint SwimmingThread::laneAtPosition(uint run, uint position)
{
    constexpr int Silent = 1;
    calcRanking(run, nullptr, Silent);
    constexpr uint LastPosition = 11;
    constexpr uint Excluded = SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_RITIRATO;
    constexpr uint InRace = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
    return readHeat(run, [position](const SwimmingHeat& heat) {
        uint found = 0;
        uint foundPosition = 0;
        for (uint lane = 1; lane <= uint(LaneCount); ++lane) {
            const Lane& record = heat.lanes[size_t(lane - 1)];
            if (position != LastPosition) {
                if (position != 0 && record.arrival == position)
                    return lane;
                continue;
            }
            if ((record.flags & InRace) != InRace || (record.flags & Excluded) || record.arrival > 10)
                continue;
            if (record.arrival > foundPosition) {
                found = lane;
                foundPosition = record.arrival;
            }
        }
        return found;
    });
}

void SwimmingThread::printResults(const Entities::EntityPtr<Entities::Event>& event, uint lane)
{
    if (!event)
        return;
    {
        QMutexLocker lock(&m_memoryMutex);
        keepLatest(m_printedHeats, uint(event->Run()));
    }
    printResults(SWEnum::STAMPA_STANDARD, event, lane, false, nullptr, false);
}

QVector<uint> SwimmingThread::printedHeats() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_printedHeats;
}

QVector<uint> SwimmingThread::rankedHeats() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_rankedHeats;
}

// The loop may itself be held (a key entry, a box, a page it opened): the
// caller, often the user-interface thread, is not frozen for it. On the
// worker's own thread the request is only set: waiting there would wait for
// itself.
bool SwimmingThread::pauseAndWait()
{
    constexpr int PollMs = 1;
    pauseWorker();
    if (QThread::currentThread() == thread())
        return true;
    QElapsedTimer waited;
    waited.start();
    while (isRunning() && !isQuitRequested()) {
        if (isWaiting()) {
            // A step of the pause under way ends first; none begins after.
            QMutexLocker step(&m_pauseStepMutex);
            m_heldByEditor.store(true);
            return true;
        }
        if (waited.elapsed() >= PauseWaitLimitMs) {
            qCWarning(lcPrgs) << "The swimming worker did not pause within" << PauseWaitLimitMs
                              << "ms: it goes on unpaused";
            resumeWorker();
            return false;
        }
        QThread::msleep(PollMs);
    }
    // A loop that does not run (yet) parks at its first turn: the editor
    // holds the pause all the same.
    m_heldByEditor.store(true);
    return true;
}

// The page shows the heat again and the loop goes on; the program's status
// refresh, stopped by the edits, runs again.
void SwimmingThread::resumeAfterEdit()
{
    emit runChanged(QString::number(currentRun()));
    refreshLapNumber();
    m_heldByEditor.store(false);
    resumeWorker();
    refreshTimeAndGap();
    restartProgramStatus();
}

// The scheduler's status entry of the program replaced by a new one.
void SwimmingThread::restartProgramStatus()
{
    const QPointer<PrgSwimming> program = m_program;
    const auto frame = programFrameHooks();
    if (!program || !frame || !frame->startStatusRegistration)
        return;
    frame->startStatusRegistration([program](uint slot) {
        if (program)
            program->statusCallback(slot);
    });
}

// Every rebuild waiting is taken: each search starts from empty values, since
// values given are taken as what the command must carry.
void SwimmingThread::applyPendingRebuilds()
{
    constexpr std::array<int, 2> RebuildCommands{RebuildHeatsCommand, RebuildRunCommand};
    bool found = false;
    for (const int code : RebuildCommands) {
        for (;;) {
            QVariant a;
            QVariant b;
            if (!Utils::findMailboxCommand(ProgramWorkerMailbox, code, a, b, true))
                break;
            found = true;
        }
    }
    if (found)
        rebuildRaceMemory(true, boost::none, boost::none);
}

QVector<QPair<int, uint>> SwimmingThread::printedHeaders() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_printedHeaders;
}

void SwimmingThread::keepHeatRequest(const HeatRequest& request)
{
    QMutexLocker lock(&m_memoryMutex);
    keepLatest(m_heatRequests, request);
}

QVector<SwimmingThread::HeatRequest> SwimmingThread::heatRequests() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_heatRequests;
}

int SwimmingThread::rearmTimerRestarts() const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_rearmTimerRestarts;
}

} // namespace Kx::Qiv3::UI
