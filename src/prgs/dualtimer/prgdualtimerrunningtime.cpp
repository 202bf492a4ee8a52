// The running times and gaps of the four tracks, refreshed by the scheduler
// every 100 ms on its task thread: a lap's display hold that ran out, the
// running time of each track under way (the earlier runs added in the total
// display), the partner's live gap to a lap just passed and the final gap to
// a partner that finished.
#include "prgs/dualtimer/prgdualtimer.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "events/duallanes.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <algorithm>
#include <array>

namespace Kx::Qiv3::UI {

namespace {

// The running times are shown in tenths.
constexpr uint RunningTimeTenths = Qiv3Enum::TIME_PRECISION_DEC;

int lapHoldTimerOfTrack(int track)
{
    return TrackResultTimers[size_t(track - 1)];
}

bool isTrackLapHoldRunning(int track)
{
    const auto hooks = programWorkerHooks();
    return hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(lapHoldTimerOfTrack(track));
}

// A lap hold that ran out is stopped in the same step: each running-out is
// seen by one pass only.
bool takeRunOutLapHold(int track)
{
    const auto hooks = programWorkerHooks();
    if (!hooks || !hooks->takeSoftwareTimerCount)
        return false;
    const boost::optional<int> count = hooks->takeSoftwareTimerCount(lapHoldTimerOfTrack(track));
    return count && *count == 0;
}

} // namespace

// What one pass knows of the four tracks.
struct PrgDualTimer::TrackClocks
{
    std::array<qint64, DualTimerThread::TrackCount> running{};
    std::array<qint64, DualTimerThread::TrackCount> shown{};
    std::array<bool, DualTimerThread::TrackCount> holdRanOut{};
    // The couples' pending maximum gaps as the pass found them.
    std::array<uint, 2> maxGapSeen{};
};

void PrgDualTimer::showRunningTimeDualTimer(uint /*slot*/)
{
    ++m_runningTimeRefreshes;
    if (!race())
        return;
    // The worker is held, so that closing the race cannot delete it under
    // the pass.
    session().worker().change<DualTimerThread>([this](DualTimerThread* worker) {
        if (worker)
            refreshTrackClocks(*worker);
        return 0;
    });
}

void PrgDualTimer::refreshTrackClocks(DualTimerThread& worker)
{
    const RunningRace* open = race();
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // The starts and base times cannot change under the pass.
    QMutexLocker lock(&worker.eventsMutex());
    TrackClocks clocks;
    for (const auto couple : {DualTimerThread::CoupleA, DualTimerThread::CoupleB})
        clocks.maxGapSeen[size_t(couple)] = worker.coupleState(couple).maxGapPending;
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track) {
        // Read before the hold is taken: a lap stored meanwhile keeps the
        // gap it left pending.
        const int lap = worker.trackResult(track).lapChannel;
        if (takeRunOutLapHold(track)) {
            worker.clearPendingGap(track, lap);
            clocks.holdRanOut[size_t(track - 1)] = true;
        }
    }
    const bool isTotal = open->displayMode() == Qiv3Enum::SHOW_TOTAL;
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track) {
        const size_t index = size_t(track - 1);
        const Entities::EntityPtr<Entities::Event> start = worker.trackStarts().startEvent(track);
        clocks.running[index] = start ? now - start->Ticks().value_or(now) : 0;
        clocks.shown[index] = clocks.running[index];
        const uint excluded = coupleIndexOf(track) == 0 ? worker.excludedA() : worker.excludedB();
        if (isTotal && excluded == 0)
            clocks.shown[index] += worker.trackStarts().displayBaseTime(track);
    }
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track) {
        if (open->displayFlag(track, 1) && worker.trackStarts().startEvent(track))
            showTrackClock(worker, track, clocks);
    }
}

// Called with the worker's eventsMutex held.
void PrgDualTimer::showTrackClock(DualTimerThread& worker, int track, const TrackClocks& clocks)
{
    const int partner = track % 2 == 1 ? track + 1 : track - 1;
    const int first = std::min(track, partner);
    const size_t index = size_t(track - 1);
    const auto couple = DualTimerThread::Couple(coupleIndexOf(track));
    if (clocks.holdRanOut[index]) {
        if (!isTrackLapHoldRunning(partner)) {
            worker.updateGap(first, boost::none);
            worker.updateGap(first + 1, boost::none);
        }
        if (!worker.isRunningTimeShown(track))
            return;
        worker.updateTime(track, boost::none);
    }
    if (!worker.isRunningTimeShown(track))
        return;
    if (isTrackLapHoldRunning(track)) {
        // The track's lap time holds its display: the partner sees its gap
        // to that lap.
        const TrackResult held = worker.trackResult(track);
        if (held.pendingGap && worker.isRunningTimeShown(partner)) {
            const qint64 gap =
                clocks.shown[size_t(partner - 1)] - held.netTime - worker.trackStarts().displayBaseTime(track);
            worker.updateGap(partner, gap, RunningTimeTenths);
        }
        return;
    }
    worker.updateTime(track, clocks.shown[index], RunningTimeTenths);
    const uint ownFlag = trackFlagOf(track);
    if (worker.status(partner) != DTEnum::STOPPED_STATE) {
        worker.clearMaxGapPendingUnless(couple, ownFlag, clocks.maxGapSeen[size_t(couple)]);
        return;
    }
    const qint64 gap = clocks.running[index] - worker.trackResult(partner).netTime;
    if (gap > 0) {
        worker.updateGap(track, gap, RunningTimeTenths);
    } else if (gap < 0) {
        worker.updateGap(partner, gap, RunningTimeTenths);
        worker.clearMaxGapPendingUnless(couple, ownFlag, clocks.maxGapSeen[size_t(couple)]);
    }
}

} // namespace Kx::Qiv3::UI
