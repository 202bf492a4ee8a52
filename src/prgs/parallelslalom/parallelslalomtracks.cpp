// The state operations of the two tracks: the rebuild from the stored
// events, the start of a new heat and the skipped starts offered back.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/laptimes.h"
#include "events/raweventslistmodel.h"
#include "events/runtotals.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programservices.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

constexpr int BothTracks = int(EventFlags::QPISTA_R | EventFlags::QPISTA_B);
// The raw-event buffers a start offered again goes to: the start of track 1
// (or of both), and the second start of a split start.
constexpr int RawStartBuffer = 0;
constexpr int RawLapBuffer = 2;

bool hasInvalidResult(const Entities::EntityPtr<Entities::Event>& event)
{
    return event && (event->Flag() & ParallelSlalomThread::InvalidResultFlags) != 0;
}

bool isFinishPassage(const Entities::EntityPtr<Entities::Event>& event)
{
    return event && event->LogicalChannel() == Qiv3Enum::QSTOP;
}

} // namespace

// --- restoreTracks ---

void ParallelSlalomThread::restoreTracks(bool reenableBoard)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsExitProgram(false);
    stopRunningTimeDisplay();
    open->setDisplayFlag(1, 1, false);
    open->setDisplayFlag(2, 1, false);
    setIsDeleted(0);
    m_winnerTracks.store(0);
    if (reenableBoard) {
        if (BoardOutput* board = open->displayboard()) {
            board->setIsCleared(true);
            board->reenable(false, true);
        }
    }
    showRun(open->currentRun());

    const uint bib1 = bibNumber(1);
    const uint bib2 = bibNumber(2);
    // One athlete on both tracks: the operator enters the pair again.
    if (bib1 == bib2 && (bib1 != NoAthlete || reenableBoard)) {
        if (challengeNumber() == 0)
            setChallengeNumber(challengeOfRun(open->currentRun()));
        emit setFocusOnBibNumber1();
        return;
    }

    // The stored events are read without the events mutex; each track is
    // then taken whole under it.
    for (const int track : {1, 2}) {
        const RestoredTrack restored = readTrack(track, bibNumber(track));
        takeTrack(track, restored);
        showRestoredTrack(track, restored);
    }
    const bool anyInvalid = invalidTracks() != 0;
    m_boardDisplayMode.store(anyInvalid ? 0 : int(open->displayMode()));
    if (anyInvalid) {
        QMutexLocker lock(&m_eventsMutex);
        m_baseTimes.fill(0);
    }
    for (const int track : {1, 2}) {
        if (bibNumber(track) == NoAthlete)
            continue;
        switch (status(track)) {
        case PSEnum::RUNNING_STATE: showRunningTrack(track); break;
        case PSEnum::STOPPED_STATE: showStoppedTrack(track); break;
        default: showResetTrack(track); break;
        }
    }
    if (status(1) == PSEnum::RESET_STATE && status(2) == PSEnum::RESET_STATE)
        showResetGaps();

    const EventPtr start1 = startEvent(1);
    const EventPtr start2 = startEvent(2);
    if (start1)
        setChallengeNumber(int(start1->Aux().value_or(0)));
    else if (start2)
        setChallengeNumber(int(start2->Aux().value_or(0)));
    else
        setChallengeNumber(challengeOfRun(open->currentRun()));
    if (open->currentRun() == 0 && bibNumber(1) == NoAthlete && bibNumber(2) == NoAthlete)
        emit setFocusOnRun();
}

// The scheduler's stop does not wait for a pass under way, and the race's
// running-time flag does not say whether one is: a pass that began just
// before is always let end.
void ParallelSlalomThread::stopRunningTimeDisplay()
{
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    QThread::msleep(m_runningTimeSettleMs.load());
}

ParallelSlalomThread::RestoredTrack ParallelSlalomThread::readTrack(int track, uint bibNumber) const
{
    RestoredTrack restored;
    restored.bibNumber = bibNumber;
    EventsListModelEx* model = events();
    const RunningRace* open = race();
    if (bibNumber == NoAthlete || !model || !open)
        return restored;
    const uint trackRun = run(track);
    restored.start = model->findValidStart(bibNumber, trackRun, EventPtr(), nullptr, false, true, nullptr, boost::none);
    // A start is no passage: the track's passage is its latest lap or finish.
    restored.passage = LapTimes(*model).findLastPassage(QVariant(), bibNumber, trackRun, 0, EventFlags::START_BIT_FLAG,
                                                        boost::none, nullptr);
    if (open->displayMode() == Qiv3Enum::SHOW_TOTAL && open->bestTimeOfRuns() == 0) {
        boost::optional<qint64> base;
        const qint64 baseFlags =
            RunTotals(*model).calcBaseTime(QVariant(), bibNumber, trackRun, EventPtr(), boost::none, base);
        restored.baseTime = base.value_or(0);
        restored.isInvalid = (baseFlags & InvalidResultFlags) != 0;
    }
    if (restored.start && restored.passage) {
        qint64 netTime = restored.passage->Ticks().value_or(0) - restored.start->Ticks().value_or(0);
        DateTime::roundNetTime(netTime);
        restored.result = TrackResult{qint64(0), int(restored.passage->LogicalChannel()), netTime};
    }
    if (isFinishPassage(restored.passage))
        restored.status = hasInvalidResult(restored.passage) ? PSEnum::RESET_STATE : PSEnum::STOPPED_STATE;
    else
        restored.status = restored.start ? PSEnum::RUNNING_STATE : PSEnum::RESET_STATE;
    return restored;
}

// The track changes whole under the events mutex the boards' state is read
// under: its status, running flag and records never come from two states.
// Only a running track runs its time; the display of a stopped one is
// settled by showStoppedTrack.
void ParallelSlalomThread::takeTrack(int track, const RestoredTrack& restored)
{
    if (restored.isInvalid)
        m_invalidTracks.fetch_or(flagOf(track));
    QMutexLocker lock(&m_eventsMutex);
    const size_t index = indexOf(track);
    m_startEvents[index] = restored.start;
    m_passageEvents[index] = restored.passage;
    m_baseTimes[index] = restored.baseTime;
    m_rankingBaseTimes[index] = restored.baseTime;
    m_results[index] = restored.result;
    setStatus(track, restored.status);
    setIsRunning(track, restored.status == PSEnum::RUNNING_STATE);
}

void ParallelSlalomThread::showRestoredTrack(int track, const RestoredTrack& restored)
{
    if (restored.bibNumber == NoAthlete) {
        showTrackBib(track, boost::none);
        showTime(track, boost::none, boost::none);
    } else {
        showTrackBib(track, restored.bibNumber);
        showTrackRun(track, run(track));
    }
    emitStatus(track, restored.status);
}

void ParallelSlalomThread::showRunningTrack(int track)
{
    RunningRace* open = race();
    open->setDisplayFlag(track, 1, true);
    open->setDisplayFlag(track, 2, true);
    setIsRunning(track, true);
    // One running-time display serves both tracks.
    const bool displayRuns = track == 2 && isRunning(1);
    const auto hooks = programWorkerHooks();
    if (!displayRuns && hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(open->displayMode()));
    queueBoardCommand(track, DisplayboardCommand::START_RUNNING_TIME, bibNumber(track), run(track), Qiv3Enum::QSTART,
                      uint(boardDisplayMode()));
}

// Both tracks stopped: the slower total shows its gap, and the faster is
// the winner (both for the same total).
void ParallelSlalomThread::showStoppedTrack(int track)
{
    const int other = otherOf(track);
    const qint64 total = baseTime(track) + result(track).netTime;
    if (status(other) == PSEnum::STOPPED_STATE) {
        const qint64 difference = total - (baseTime(other) + result(other).netTime);
        if (difference < 0) {
            showGap(other, -difference, boost::none);
            m_winnerTracks.store(flagOf(track));
        } else if (difference == 0) {
            showGap(1, boost::none, boost::none);
            showGap(2, boost::none, boost::none);
            m_winnerTracks.store(BothTracks);
        } else {
            showGap(track, difference, boost::none);
            m_winnerTracks.store(flagOf(other));
        }
    } else if (status(other) == PSEnum::RESET_STATE) {
        m_winnerTracks.store(flagOf(track));
    }
    setIsRunning(track, false);
    const bool noStart = m_prg && m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    showTime(track, noStart ? result(track).netTime : total, boost::none);
}

void ParallelSlalomThread::showResetTrack(int track)
{
    if (hasInvalidResult(passageEvent(track))) {
        showTime(track, boost::none, boost::none);
        showGap(track, boost::none, boost::none);
        setIsDeleted(isDeleted() | flagOf(track));
        return;
    }
    const bool noStart = m_prg && m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    showTime(track, noStart ? 0 : baseTime(track), boost::none);
}

// Before the start the totals of the earlier runs make the gap.
void ParallelSlalomThread::showResetGaps()
{
    if (bibNumber(1) == NoAthlete || bibNumber(2) == NoAthlete) {
        showGap(1, boost::none, boost::none);
        showGap(2, boost::none, boost::none);
        return;
    }
    const qint64 difference = baseTime(1) - baseTime(2);
    if (difference < 0) {
        showGap(2, -difference, boost::none);
    } else if (difference > 0) {
        showGap(1, difference, boost::none);
    } else {
        showGap(1, boost::none, boost::none);
        showGap(2, boost::none, boost::none);
    }
}

// Track 1 is shown on board set 0, track 2 on board set 1; each command
// carries the statuses and bibs of both tracks.
void ParallelSlalomThread::queueBoardCommand(int track, uint code, const boost::optional<uint>& bibNumber, uint run,
                                             uint logicalChannel, uint displayMode)
{
    queueTrackCommand(track, code, bibNumber, run, logicalChannel, displayMode, boost::none);
}

// --- resetRun ---

void ParallelSlalomThread::resetRun(bool boardCommand64, bool showTimes)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsNewRaceEntry(false);
    stopRunningTimeDisplay();
    open->setDisplayFlag(1, 1, false);
    open->setDisplayFlag(2, 1, false);
    // The boards run their pages as the first command is queued: the
    // tracks are reset whole before it.
    resetTracks();
    emit statusChanged(PSEnum::RESET_STATE);
    for (const int track : {1, 2})
        queueBoardCommand(track, DisplayboardCommand::STOP_RUNNING_TIME, boost::none, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
    const uint clearCode = boardCommand64 ? DisplayboardCommand::CLEAR : DisplayboardCommand::CLEAR_ATHLETE;
    for (const int track : {1, 2})
        queueBoardCommand(track, clearCode, boost::none, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
    StartLight* light = open->sema();
    if (light && light->isOff()) {
        light->setTrack1Lamps(0, 0);
        light->setTrack2Lamps(0, 0);
    }
    if (light)
        light->clearTrackStarts();
    setInvalidTracks(0);
    setIsDeleted(0);
    m_winnerTracks.store(0);
    if (showTimes) {
        for (const int track : {1, 2})
            showTime(track, bibNumber(track) != NoAthlete ? boost::optional<qint64>(0) : boost::none, boost::none);
        showGap(1, boost::none, boost::none);
        showGap(2, boost::none, boost::none);
    }
    showRun(open->currentRun());
    for (const int track : {1, 2})
        open->clearDisplayFlags(track);
    if (m_prg)
        m_prg->setCurrentTrack(0);
    stopTrackTimers();
}

void ParallelSlalomThread::stopTrackTimers()
{
    const auto hooks = programWorkerHooks();
    if (!hooks || !hooks->stopSoftwareTimer)
        return;
    for (const int timer : TrackTimers)
        hooks->stopSoftwareTimer(timer);
}

void ParallelSlalomThread::resetTracks()
{
    m_maxGapTrack.store(0);
    QMutexLocker lock(&m_eventsMutex);
    for (const int track : {1, 2}) {
        setStatus(track, PSEnum::RESET_STATE);
        setIsRunning(track, false);
    }
    m_results.fill(TrackResult());
    m_startEvents.fill(nullptr);
    m_passageEvents.fill(nullptr);
    m_baseTimes.fill(0);
    m_rankingBaseTimes.fill(0);
}

// --- checkSkippedStarts ---

void ParallelSlalomThread::checkSkippedStarts(int tracks)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model || !m_prg)
        return;
    // A lap race with a track on course keeps its impulses for the loop.
    if (open->lapToBeStop() != 0 && (status(1) != PSEnum::RESET_STATE || status(2) != PSEnum::RESET_STATE)) {
        RawEventsListModel::isBufferedEvent(true, true);
        return;
    }
    // The impulses of a false start are dropped for good.
    const StartLight* light = open->sema();
    const bool isFalseStartSet = light && light->falseStartSetTime() != 0;
    const QVector<EventPtr> skipped = PrgBaseDual::findSkippedStarts(*model, open, uint(tracks));
    if (skipped.isEmpty()) {
        if (isFalseStartSet)
            RawEventsListModel::deleteAllEvents();
        RawEventsListModel::isBufferedEvent(true, true);
        return;
    }
    m_prg->offerSkippedStarts(
        *model, skipped, uint(tracks),
        [this](const Entities::Event& stored) {
            PrgBaseDual::StartCopy copy;
            copy.event = startCopyFor(stored, &copy.buffer);
            return copy;
        },
        isFalseStartSet);
}

// A start of track 1, or of both tracks in a single start, is a start; a
// start of track 2 in a split start is its second start.
ParallelSlalomThread::EventPtr ParallelSlalomThread::startCopyFor(const Entities::Event& stored, int* buffer) const
{
    const bool singleStart = m_prg && m_prg->startMode() == PSEnum::START_UNICO;
    const bool isTrack1 = (stored.Flag() & EventFlags::QPISTA_R) != 0;
    auto copy = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    copy->setPhysicalChannel(stored.PhysicalChannel());
    copy->setTicks(stored.Ticks());
    if (singleStart || isTrack1) {
        copy->setLogicalChannel(Qiv3Enum::QSTART);
        *buffer = RawStartBuffer;
    } else {
        copy->setLogicalChannel(Qiv3Enum::QLAP1);
        *buffer = RawLapBuffer;
    }
    return copy;
}

} // namespace Kx::Qiv3::UI
