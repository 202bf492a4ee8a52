// The running time of the stopwatch page, refreshed by the scheduler on its
// task thread: the run and lap times of a timing, the start a board shows
// once a countdown start reaches zero, and the countdown configuration's
// remaining time with its end (a single countdown) or its next period (a
// repeating one).
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QScopeGuard>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;

// Running times on the page: tenths, digits overwritten from both sides.
constexpr uint rtRunningFormat = Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_OVERWRITE | 3;
// The same after a stop: the gap layout.
constexpr uint rtStoppedFormat = Qiv3Enum::QFMT_GAP | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_OVERWRITE | 3;
// The board's start display is shown on any channel.
constexpr uint rtAnyChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
constexpr uint rtBoardStartCommand = 512;
constexpr uint rtBoardEndCommand = 513;

QString rtRunningText(qint64 ticks, uint format = rtRunningFormat)
{
    return DateTime::displayTime(qlonglong(ticks), format);
}

// The running time measured from a reference event, paused time left out.
qint64 rtElapsedSince(qint64 now, qint64 referenceTicks, qint64 referenceTicksAux, qint64 pauseTicks)
{
    return now + referenceTicksAux - referenceTicks - pauseTicks;
}

qint64 rtElapsedSince(qint64 now, const Entities::Event& reference, qint64 pauseTicks)
{
    return rtElapsedSince(now, reference.Ticks().value_or(0), reference.TicksAux().value_or(0), pauseTicks);
}

void rtSound(uint frequencyHz, uint durationMs)
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->sound)
        hooks->sound(frequencyHz, durationMs);
}

} // namespace

void PrgSimpleStopwatch::stopwatchRunningTimeCallback(uint slot)
{
    Q_UNUSED(slot)
    ++m_stopwatchRefreshes;
    RunningRace* open = race();
    if (!open)
        return;
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    withWorker<SimpleStopwatchThread>([this, open, now](const SimpleStopwatchThread* running) {
        if (running)
            refreshStopwatchTime(*open, *running, now);
        return 0;
    });
}

void PrgSimpleStopwatch::refreshStopwatchTime(RunningRace& open, const SimpleStopwatchThread& running, qint64 now)
{
    QMutexLocker lock(&running.dataMutex());
    if (running.status() == SSEnum::PAUSE_STATE)
        return;
    const EventPtr start = running.startEvent();
    const EventPtr last = running.lastAcquiredEvent();
    const EventPtr runReference = open.displayMode() == Qiv3Enum::SHOW_LAP ? last : start;
    if (!runReference)
        return;
    const qint64 pause = running.pauseTicks();
    const qint64 runTime = rtElapsedSince(now, *runReference, pause);
    const EventPtr lapReference = last ? last : start;
    if (lapReference) {
        const bool afterStop = lapReference->LogicalChannel() == qint64(Qiv3Enum::QSTOP);
        emit allTimesChanged(rtRunningText(runTime),
                             rtRunningText(rtElapsedSince(now, *lapReference, pause),
                                         afterStop ? rtStoppedFormat : rtRunningFormat));
    } else {
        emit timeChanged(rtRunningText(runTime));
    }
    if (runTime >= 0)
        showDelayedStart(open, running.bibNumber());
}

void PrgSimpleStopwatch::showDelayedStart(RunningRace& open, uint bibNumber)
{
    BoardOutput* board = open.displayboard();
    if (!board || board->pendingStartDelay() == 0 || board->currentCommand(0).code != rtBoardStartCommand)
        return;
    // Only the pass that clears the delay shows the start again.
    if (!board->takePendingStartDelay())
        return;
    const BoardOutput::BoardAthlete shown = board->boardAthlete();
    board->sendCommand(0, rtBoardEndCommand, shown.bibNumber, shown.run, rtAnyChannel, Qiv3Enum::NO_DISPLAY_MODE,
                       boost::none, boost::none, boost::none, false);
    board->sendCommand(0, rtBoardStartCommand, bibNumber, open.currentRun(), rtAnyChannel, uint(open.displayMode()),
                       boost::none, boost::none, boost::none, false);
}

void PrgSimpleStopwatch::countdownRunningTimeCallback(uint slot)
{
    Q_UNUSED(slot)
    ++m_countdownRefreshes;
    RunningRace* open = race();
    if (!open || !open->runningTimeFlag())
        return;
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // Copied with the worker held; acted on after, as what follows writes
    // the race file.
    const boost::optional<CountdownSeen> seen = withWorkerToChange<SimpleStopwatchThread>(
        [](SimpleStopwatchThread* running) -> boost::optional<CountdownSeen> {
            if (!running)
                return boost::none;
            QMutexLocker lock(&running->dataMutex());
            return CountdownSeen{running->startEvent(), running->pauseTicks()};
        });
    if (seen)
        refreshCountdownTime(*open, *seen, now);
}

void PrgSimpleStopwatch::refreshCountdownTime(RunningRace& open, const CountdownSeen& seen, qint64 now)
{
    const EventPtr& start = seen.start;
    const qint64 pause = seen.pauseTicks;
    if (!start || !start->Ticks())
        return;
    const qint64 startTicks = *start->Ticks();
    const qint64 startAux = start->TicksAux().value_or(0);
    const qint64 elapsed = rtElapsedSince(now, startTicks, startAux, pause);
    if (elapsed < 0) {
        emit timeChanged(rtRunningText(elapsed));
        return;
    }
    if (isSingleCountdown()) {
        endSingleCountdown(open, startTicks + pause - startAux);
        return;
    }
    const qint64 base = baseTime();
    if (base >= 0) {
        // No countdown length: the time counts up.
        emit timeChanged(rtRunningText(elapsed));
        return;
    }
    // A repeating countdown: its start moves on by whole periods, however
    // many ended since the last pass; only a single period ended beeps.
    qint64 periodStart = startTicks - base;
    int periods = 1;
    while (rtElapsedSince(now, periodStart, startAux, pause) >= 0) {
        periodStart -= base;
        ++periods;
    }
    if (periods == 1)
        rtSound(CountdownBeepHz, CountdownBeepMs);
    emit timeChanged(rtRunningText(rtElapsedSince(now, periodStart, startAux, pause)));
    moveCountdownStart(open, start, periodStart);
}

void PrgSimpleStopwatch::moveCountdownStart(RunningRace& open, const EventPtr& start, qint64 ticks)
{
    // A start the worker is replacing or has replaced (a lap reset, a new
    // trial) or a trial it ends or has ended (a stop) is left as it is; the
    // next pass moves the start if it still runs.
    if (!m_countdownStartMutex.tryLock())
        return;
    const auto unlock = qScopeGuard([this] { m_countdownStartMutex.unlock(); });
    const bool countsFromIt = withWorkerToChange<SimpleStopwatchThread>(
        [&start](SimpleStopwatchThread* running) { return running && running->isCountingFrom(start); });
    EventsListModelEx* model = open.eventsModel();
    if (!countsFromIt || !model)
        return;
    EventPtr moved = start;
    EventsStore::EventChanges changes;
    changes.ticks = ticks;
    if (!model->modifyEvent(moved, changes)) {
        qCWarning(lcPrgs) << "The race file refused the next period of the countdown";
        return;
    }
    withWorkerToChange<SimpleStopwatchThread>([&start, &moved](SimpleStopwatchThread* running) {
        if (running)
            running->followCountdownStart(start, moved);
        return 0;
    });
}

void PrgSimpleStopwatch::endSingleCountdown(RunningRace& open, qint64 zeroTicks)
{
    rtSound(CountdownBeepHz, CountdownBeepMs);
    open.setRunningTimeFlag(false);
    emit timeChanged(rtRunningText(0));
    // The worker takes the end as the stop impulse, ahead of any real one.
    EventPtr stop = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    stop->setTicks(zeroTicks);
    stop->setPhysicalChannel(qint64(Qiv3Enum::QDUMMY_PHYSICAL_CHANNEL));
    stop->setLogicalChannel(qint64(Qiv3Enum::QSTOP));
    RawEventsListModel::pushEvent(SimpleStopwatchThread::StopBuffer, stop);
}

} // namespace Kx::Qiv3::UI
