// The running-time display of the two tracks, run by the scheduler on its
// task thread: the lap holds that ran out, the running times and gaps in
// both display modes, the finish the maximum gap gives a late track, and
// the lamps whose time ran out.
#include "prgs/parallelslalom/prgparallelslalom.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/printoutput.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <array>

namespace Kx::Qiv3::UI {

namespace {

int lapHoldTimerOf(int track)
{
    return track == 1 ? PrgParallelSlalom::LapHoldTimer1 : PrgParallelSlalom::LapHoldTimer2;
}

// The count left of a software timer; -1 (stopped) without the scheduler.
int timerCount(int index)
{
    const auto hooks = programFrameHooks();
    return hooks && hooks->softwareTimerCount ? hooks->softwareTimerCount(index) : -1;
}

bool isTimerRunning(int index)
{
    const auto hooks = programWorkerHooks();
    return hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(index);
}

void stopTimer(int index)
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(index);
}

// A timer that ran out is stopped: true once, when it did.
bool takeExpiredTimer(int index)
{
    if (timerCount(index) != 0)
        return false;
    stopTimer(index);
    return true;
}

int flagOf(int track)
{
    return track == 1 ? int(EventFlags::QPISTA_R) : int(EventFlags::QPISTA_B);
}

} // namespace

// The finish the maximum gap gives a late track: its track and ticks.
struct PrgParallelSlalom::MaxGapStop
{
    int track = 1;
    qint64 ticks = 0;
};

// What one pass knows of both tracks: the running times since the starts,
// the times shown (the earlier runs added in the total display), which
// lap holds ran out in this pass, and the finish the maximum gap gave.
struct PrgParallelSlalom::RunningTimes
{
    std::array<qint64, 2> running{};
    std::array<qint64, 2> displayed{};
    std::array<bool, 2> holdExpired{};
    boost::optional<MaxGapStop> maxGapStop;
};

void PrgParallelSlalom::showRunningTime(uint /*slot*/)
{
    ++m_runningTimeRefreshes;
    if (!race())
        return;
    boost::optional<MaxGapStop> maxGapStop;
    // The worker is held, so that its thread's stop cannot delete it under
    // the pass.
    session().worker().change<ParallelSlalomThread>([this, &maxGapStop](ParallelSlalomThread* worker) {
        if (worker)
            maxGapStop = refreshRunningTimes(*worker).maxGapStop;
        return 0;
    });
    if (maxGapStop)
        giveMaxGapStop(*maxGapStop);
}

PrgParallelSlalom::RunningTimes PrgParallelSlalom::refreshRunningTimes(ParallelSlalomThread& worker)
{
    RunningRace* open = race();
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    QMutexLocker lock(&worker.eventsMutex());
    RunningTimes times;
    for (const int track : {1, 2}) {
        const size_t index = size_t(track - 1);
        if (takeExpiredTimer(lapHoldTimerOf(track))) {
            // The lap time no longer holds the track's display.
            TrackResult result = worker.result(track);
            result.pendingGap = boost::none;
            worker.setResult(track, result);
            times.holdExpired[index] = true;
        }
        const ParallelSlalomThread::EventPtr start = worker.startEvent(track);
        times.running[index] = start && start->Ticks() ? now - *start->Ticks() : 0;
        times.displayed[index] = times.running[index];
        if (worker.invalidTracks() == 0 && open->displayMode() == Qiv3Enum::SHOW_TOTAL)
            times.displayed[index] += worker.baseTime(track);
    }
    for (const int track : {1, 2}) {
        if (open->displayFlag(track, 1) && worker.startEvent(track))
            showTrackRunningTime(worker, track, times);
    }
    expireLampTimers();
    return times;
}

void PrgParallelSlalom::showTrackRunningTime(ParallelSlalomThread& worker, int track, RunningTimes& times)
{
    const int other = 3 - track;
    if (times.holdExpired[size_t(track - 1)]) {
        if (!isTimerRunning(lapHoldTimerOf(other))) {
            worker.showGap1(boost::none);
            worker.showGap2(boost::none);
        }
        if (!worker.isRunning(track))
            return;
        // Cleared, and drawn again below.
        (track == 1 ? worker.showTime1(boost::none) : worker.showTime2(boost::none));
    }
    if (!worker.isRunning(track))
        return;
    const RunningRace* open = race();
    const bool totalWithoutStart = startMode() == PSEnum::START_NON_PRESENTE && worker.invalidTracks() == 0 &&
                                   open->displayMode() == Qiv3Enum::SHOW_TOTAL && open->currentRun() != 1;
    if (totalWithoutStart)
        showTotalRunningTime(worker, track, times);
    else
        showNormalRunningTime(worker, track, times);
}

void PrgParallelSlalom::showNormalRunningTime(ParallelSlalomThread& worker, int track, RunningTimes& times)
{
    const int other = 3 - track;
    const size_t index = size_t(track - 1);
    const auto showGap = [&worker](int shown, qint64 ticks) {
        (shown == 1 ? worker.showGap1(ticks, RunningTimePrecision) : worker.showGap2(ticks, RunningTimePrecision));
    };
    const auto clearMarkOfOther = [&worker, track] {
        if (worker.maxGapTrack() != flagOf(track))
            worker.setMaxGapTrack(0);
    };
    if (isTimerRunning(lapHoldTimerOf(track))) {
        // The track's lap time holds its display: the partner's gap to it.
        const TrackResult held = worker.result(track);
        if (held.pendingGap && worker.isRunning(other))
            showGap(other, times.displayed[size_t(other - 1)] - held.netTime - worker.baseTime(track));
        return;
    }
    (track == 1 ? worker.showTime1(times.displayed[index], RunningTimePrecision)
                : worker.showTime2(times.displayed[index], RunningTimePrecision));
    if (worker.status(other) != PSEnum::STOPPED_STATE) {
        clearMarkOfOther();
        return;
    }
    const qint64 gap = times.running[index] - worker.result(other).netTime;
    if (gap < 0) {
        showGap(other, gap);
        clearMarkOfOther();
    } else if (gap > 0) {
        checkMaxGap(worker, track, gap, times);
        showGap(track, gap);
    }
}

void PrgParallelSlalom::showTotalRunningTime(ParallelSlalomThread& worker, int track, RunningTimes& times)
{
    const int other = 3 - track;
    const size_t index = size_t(track - 1);
    const auto showGap = [&worker](int shown, const boost::optional<qint64>& ticks) {
        (shown == 1 ? worker.showGap1(ticks, RunningTimePrecision) : worker.showGap2(ticks, RunningTimePrecision));
    };
    const TrackResult own = worker.result(track);
    const TrackResult partner = worker.result(other);
    if (isTimerRunning(lapHoldTimerOf(track))) {
        const qint64 total = worker.baseTime(track) + own.netTime - partner.netTime - worker.baseTime(other);
        if (own.pendingGap && worker.isRunning(other) && total > 0)
            showGap(other, total);
        return;
    }
    (track == 1 ? worker.showTime1(times.displayed[index], RunningTimePrecision)
                : worker.showTime2(times.displayed[index], RunningTimePrecision));
    if (worker.status(other) != PSEnum::STOPPED_STATE) {
        if (worker.maxGapTrack() != flagOf(track))
            worker.setMaxGapTrack(0);
        return;
    }
    const qint64 gap = times.running[index] - partner.netTime;
    if (gap > 0)
        checkMaxGap(worker, track, gap, times);
    const qint64 total = gap - worker.baseTime(other) + worker.baseTime(track);
    if (total < 0) {
        showGap(other, total);
    } else if (total == 0) {
        showGap(1, boost::none);
        showGap(2, boost::none);
    } else {
        showGap(track, total);
    }
    if (gap < 0 && worker.maxGapTrack() != flagOf(track))
        worker.setMaxGapTrack(0);
}

// The late track is finished at the partner's time plus the maximum gap,
// once.
void PrgParallelSlalom::checkMaxGap(ParallelSlalomThread& worker, int track, qint64 gap, RunningTimes& times)
{
    if (isMaxGapExceeded(gap) && worker.maxGapTrack() != flagOf(track))
        decideMaxGapStop(worker, track, times);
}

void PrgParallelSlalom::decideMaxGapStop(ParallelSlalomThread& worker, int track, RunningTimes& times)
{
    RunningRace* open = race();
    for (const int each : {1, 2}) {
        worker.setIsRunning(each, false);
        open->clearDisplayFlags(each);
    }
    const ParallelSlalomThread::EventPtr start = worker.startEvent(track);
    times.maxGapStop = MaxGapStop{track, *start->Ticks() + maxGap() + worker.result(3 - track).netTime};
    worker.setMaxGapTrack(flagOf(track));
}

void PrgParallelSlalom::giveMaxGapStop(const MaxGapStop& decided)
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr) {
        QString line = tr("Max gap %6.6s overflow");
        line.replace(QStringLiteral("%6.6s"), getTrackColorString(decided.track - 1).left(6).rightJustified(6));
        printer->printText(1, 2, QStringLiteral("\r\n") + line + QStringLiteral("\r\n"), true);
    }
    ParallelSlalomThread::pushSyntheticStop(decided.track, decided.ticks);
}

void PrgParallelSlalom::expireLampTimers()
{
    const RunningRace* open = race();
    StartLight* light = open->sema();
    if (takeExpiredTimer(LampTimer1) && light && light->isOff())
        light->setTrack1Lamps(0, 0);
    if (takeExpiredTimer(LampTimer2) && light && light->isOff())
        light->setTrack2Lamps(0, 0);
}

} // namespace Kx::Qiv3::UI
