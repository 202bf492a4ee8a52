// The dual timer's running-time refresh, one pass at a time with the race's
// clock and the lap display timers set by the test: the running times of
// the tracks under way, the final gap to a partner that finished, the
// partner's live gap while a lap holds the display and what follows when
// the hold runs out, the earlier runs added in the total display unless the
// couple is out of the totals, both couples of the four tracks, the pending
// maximum gaps; the worker's display calls recorded in order.
#include "dualtimerpassagesfixture.h"

#include "core/clock.h"
#include "prgs/duallane/tracktexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace Kx::Qiv3::Test {
namespace dualtimer_runningtime_test {

using namespace dualtimer_loop_test;
using dualtimer_passages::DualTimerPassages;
using S = std::vector<std::string>;
using TrackResult = UI::PrgBaseDual::TrackResult;
constexpr auto Stopped = DTEnum::STOPPED_STATE;
constexpr auto Running = DTEnum::RUNNING_STATE;
constexpr auto Reset = DTEnum::RESET_STATE;
constexpr uint RedTrack = uint(EventFlags::QPISTA_R);
constexpr uint BlueTrack = uint(EventFlags::QPISTA_B);
constexpr double Now = 41.5;
// A timer's count: stopped, run out, or running with steps left.
constexpr int Idle = -1;
constexpr int RanOut = 0;
constexpr int Holds = 300;

// One track as a pass finds it.
struct Lane
{
    boost::optional<double> start;
    bool isOnBoard = false;   // the race's running flag
    bool isShown = false;     // the worker's running time shown
    DTEnum::Status status = Reset;
    double net = 0;
    bool isPending = false;   // a lap's gap waits
    double base = 0;          // the display base time
    int timer = Idle;         // the lap display timer
};

const Lane Runs{0.0, true, true, Running};
const Lane NotStarted{};
Lane finished(double net)
{
    return Lane{0.0, false, false, Stopped, net};
}
Lane withBase(Lane lane, double base)
{
    lane.base = base;
    return lane;
}
Lane holding(double net, bool isPending = true)
{
    return Lane{0.0, true, true, Running, net, isPending, 0, Holds};
}

struct StatusCase
{
    const char* name;
    std::array<Lane, 4> lanes;
    S calls;
    Qiv3Enum::DisplayMode mode = Qiv3Enum::SHOW_MANCHE;
    uint excludedA = 0;
    std::array<uint, 2> maxGapBefore = {BlueTrack, BlueTrack};
    std::array<uint, 2> maxGapAfter = {BlueTrack, BlueTrack};
    std::vector<int> stopped = {}; // the timers stopped by the pass
    std::vector<int> pendingAfter = {};  // the tracks whose gap still waits
};

class DualTimerStatus : public DualTimerPassages
{
protected:
    void SetUp() override
    {
        DualTimerPassages::SetUp();
        UI::Clock::setFixedTicks(Base + qint64(Now * Second));
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&m_countsMutex);
            return counts.count(index) != 0;
        };
        hooks->takeSoftwareTimerCount = [this](int index) -> boost::optional<int> {
            QMutexLocker lock(&m_countsMutex);
            const auto at = counts.find(index);
            if (at == counts.end())
                return boost::none;
            const int count = at->second;
            if (count == 0)
                counts.erase(at);
            return count;
        };
        UI::setProgramWorkerHooks(hooks);
    }
    void TearDown() override
    {
        UI::Clock::reset();
        DualTimerPassages::TearDown();
    }

    void setTimer(int index, int count)
    {
        QMutexLocker lock(&m_countsMutex);
        if (count == Idle)
            counts.erase(index);
        else
            counts[index] = count;
    }

    void place(int track, const Lane& lane)
    {
        if (lane.start) {
            auto start = EventPtr::create(QStringLiteral("start%1").arg(track));
            start->setTicks(Base + qint64(*lane.start * Second));
            worker->trackStarts().setStartEvent(track, start);
        }
        worker->trackStarts().setDisplayBaseTime(track, qint64(lane.base * Second));
        race().setDisplayFlag(track, 1, lane.isOnBoard);
        worker->setRunningTimeShown(track, lane.isShown);
        worker->setStatus(track, lane.status);
        TrackResult result;
        result.netTime = qint64(lane.net * Second);
        result.lapChannel = lane.isPending || lane.timer != Idle ? 1 : 0;
        if (lane.isPending)
            result.pendingGap = qint64(0);
        worker->setTrackResult(track, result);
        setTimer(UI::TrackResultTimers[size_t(track - 1)], lane.timer);
    }

    // Every time and gap text the worker emits, as "time1(text)".
    void recordCalls()
    {
        using W = DualTimerThread;
        const std::pair<void (W::*)(QString), std::string> texts[] = {
            {&W::time1Changed, "time1"}, {&W::time2Changed, "time2"}, {&W::time3Changed, "time3"},
            {&W::time4Changed, "time4"}, {&W::gap1Changed, "gap1"},   {&W::gap2Changed, "gap2"},
            {&W::gap3Changed, "gap3"},   {&W::gap4Changed, "gap4"}};
        for (const auto& [signal, name] : texts) {
            QObject::connect(worker, signal, worker, [this, name = name](const QString& text) {
                QMutexLocker lock(&m_countsMutex);
                calls.push_back(name + "(" + text.toStdString() + ")");
            }, Qt::DirectConnection);
        }
    }

    S takeCalls()
    {
        QMutexLocker lock(&m_countsMutex);
        return std::exchange(calls, {});
    }

    // "@time1=41.5" stands for the running-time text of 41.5 s, "@gap2=-1.5"
    // for the gap text of -1.5 s, both in tenths.
    S expand(const S& list) const
    {
        S out;
        for (const std::string& text : list) {
            if (text.rfind('@', 0) != 0) {
                out.push_back(text);
                continue;
            }
            const std::string name = text.substr(1, text.find('=') - 1);
            const qint64 ticks = qint64(std::llround(std::stod(text.substr(text.find('=') + 1)) * Second));
            const QString shown = name.rfind("gap", 0) == 0 ? UI::TrackTexts::gapText(&race(), ticks, uint(3))
                                                             : UI::TrackTexts::timeText(&race(), ticks, uint(3));
            out.push_back(name + "(" + shown.toStdString() + ")");
        }
        return out;
    }

    std::map<int, int> counts;
    S calls;

private:
    QMutex m_countsMutex;
};

class DualTimerStatusPass : public DualTimerStatus, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(DualTimerStatusPass, OnePassShowsTheTracksUnderWay)
{
    const StatusCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_SQ"));
    race().setDisplayMode(c.mode);
    for (int track = 1; track <= 4; ++track)
        place(track, c.lanes[size_t(track - 1)]);
    for (const auto couple : {DualTimerThread::CoupleA, DualTimerThread::CoupleB}) {
        DualTimerThread::CoupleState state = worker->coupleState(couple);
        state.excluded = couple == DualTimerThread::CoupleA ? c.excludedA : 0;
        state.maxGapPending = c.maxGapBefore[size_t(couple)];
        worker->setCoupleState(couple, state);
    }
    takeStoppedTimers();
    recordCalls();

    program.showRunningTimeDualTimer(0);

    EXPECT_EQ(takeCalls(), expand(c.calls));
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, c.maxGapAfter[0]);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleB).maxGapPending, c.maxGapAfter[1]);
    std::vector<int> pending;
    for (int track = 1; track <= 4; ++track) {
        if (worker->trackResult(track).pendingGap)
            pending.push_back(track);
    }
    EXPECT_EQ(pending, c.pendingAfter);
    // A timer that ran out is stopped by the pass, and seen by it alone.
    for (const int timer : c.stopped)
        EXPECT_EQ(counts.count(timer), 0U) << timer;
    takeCalls();
    program.showRunningTimeDualTimer(0);
    for (const std::string& call : takeCalls())
        EXPECT_NE(call, "time1()") << "a second pass sees no run-out";
}

const StatusCase statusCases[] = {
    // A running track whose partner has not started: its time, no gap,
    // and a pending maximum gap of the partner goes.
    {"PartnerNotStarted", {Runs, NotStarted, NotStarted, NotStarted}, {"@time1=41.5"}, Qiv3Enum::SHOW_MANCHE, 0,
     {BlueTrack, BlueTrack}, {0, BlueTrack}},
    {"OwnMaxGapKept", {Runs, NotStarted, NotStarted, NotStarted}, {"@time1=41.5"}, Qiv3Enum::SHOW_MANCHE, 0,
     {RedTrack, BlueTrack}, {RedTrack, BlueTrack}},
    // The final gap to a partner that finished, on the track behind.
    {"PartnerStoppedFaster", {Runs, finished(40.0), NotStarted, NotStarted}, {"@time1=41.5", "@gap1=1.5", "gap2()"}},
    {"PartnerStoppedAtTheSameTime", {Runs, finished(41.5), NotStarted, NotStarted}, {"@time1=41.5"}},
    {"PartnerStoppedSlower", {Runs, finished(43.0), NotStarted, NotStarted}, {"@time1=41.5", "@gap2=-1.5", "gap1()"},
     Qiv3Enum::SHOW_MANCHE, 0, {BlueTrack, BlueTrack}, {0, BlueTrack}},
    {"Track2BehindAFinishedTrack1", {finished(40.0), Runs, NotStarted, NotStarted},
     {"@time2=41.5", "@gap2=1.5", "gap1()"}},
    {"Track2AheadOfAFinishedTrack1", {finished(43.0), Runs, NotStarted, NotStarted},
     {"@time2=41.5", "@gap1=-1.5", "gap2()"}, Qiv3Enum::SHOW_MANCHE, 0, {RedTrack, BlueTrack}, {0, BlueTrack}},
    {"Track2KeepsItsOwnMaxGap", {finished(43.0), Runs, NotStarted, NotStarted},
     {"@time2=41.5", "@gap1=-1.5", "gap2()"}, Qiv3Enum::SHOW_MANCHE, 0, {BlueTrack, RedTrack},
     {BlueTrack, RedTrack}},
    // Track 1's lap holds its display: track 2 sees its gap to the lap,
    // track 1's running time stays as the lap left it.
    {"LapHoldShowsThePartnersLiveGap", {holding(20.0), Runs, NotStarted, NotStarted},
     {"@gap2=21.5", "gap1()", "@time2=41.5"}, Qiv3Enum::SHOW_MANCHE, 0, {BlueTrack, BlueTrack},
     {BlueTrack, BlueTrack}, {}, {1}},
    {"LapHoldWithoutPendingGap", {holding(20.0, false), Runs, NotStarted, NotStarted}, {"@time2=41.5"}},
    {"LapHoldOfTrack2", {Runs, holding(30.0), NotStarted, NotStarted}, {"@time1=41.5", "@gap1=11.5", "gap2()"},
     Qiv3Enum::SHOW_MANCHE, 0, {RedTrack, BlueTrack}, {RedTrack, BlueTrack}, {}, {2}},
    // The hold ran out: the pending gap and both gaps go, the running time
    // resumes.
    {"LapHoldRanOut", {Lane{0.0, true, true, Running, 20.0, true, 0, RanOut}, Runs, NotStarted, NotStarted},
     {"gap1()", "gap2()", "time1()", "@time1=41.5", "@time2=41.5"}, Qiv3Enum::SHOW_MANCHE, 0,
     {RedTrack, BlueTrack}, {0, BlueTrack}, {11}},
    {"LapHoldRanOutWhileThePartnerHolds",
     {Lane{0.0, true, true, Running, 20.0, true, 0, RanOut}, holding(25.0, false), NotStarted, NotStarted},
     {"time1()", "@time1=41.5"}, Qiv3Enum::SHOW_MANCHE, 0, {RedTrack, BlueTrack}, {RedTrack, BlueTrack}, {11}},
    {"LapHoldRanOutOnATrackNotShown", {Lane{0.0, true, false, Running, 20.0, true, 0, RanOut}, NotStarted,
                                       NotStarted, NotStarted},
     {"gap1()", "gap2()"}, Qiv3Enum::SHOW_MANCHE, 0, {BlueTrack, BlueTrack}, {BlueTrack, BlueTrack}, {11}},
    {"LapHoldRanOutWithoutStart", {Lane{boost::none, false, false, Reset, 20.0, true, 0, RanOut}, NotStarted,
                                   NotStarted, NotStarted},
     {}, Qiv3Enum::SHOW_MANCHE, 0, {BlueTrack, BlueTrack}, {BlueTrack, BlueTrack}, {11}},
    // Shown only while on the board and shown by the worker.
    {"NotOnTheBoard", {Lane{0.0, false, true, Running}, NotStarted, NotStarted, NotStarted}, {}},
    {"RunningTimeNotShown", {Lane{0.0, true, false, Running}, NotStarted, NotStarted, NotStarted}, {}},
    // The total display adds the earlier runs, the final gap does not.
    {"TotalAddsTheBase", {withBase(Runs, 60.0), finished(40.0), NotStarted, NotStarted},
     {"@time1=101.5", "@gap1=1.5", "gap2()"}, Qiv3Enum::SHOW_TOTAL},
    {"TotalLiveGapTakesBothBases", {withBase(holding(20.0), 60.0), withBase(Runs, 50.0), NotStarted, NotStarted},
     {"@gap2=11.5", "gap1()", "@time2=91.5"}, Qiv3Enum::SHOW_TOTAL, 0, {RedTrack, BlueTrack},
     {0, BlueTrack}, {}, {1}},
    {"TotalWithCoupleAExcluded",
     {withBase(Runs, 60.0), withBase(Runs, 60.0), withBase(Runs, 60.0), withBase(Runs, 60.0)},
     {"@time1=41.5", "@time2=41.5", "@time3=101.5", "@time4=101.5"}, Qiv3Enum::SHOW_TOTAL, RedTrack,
     {BlueTrack, BlueTrack}, {0, 0}},
    // Couple B on tracks 3 and 4, with its own timers and maximum gap.
    {"CoupleBFinalGap", {NotStarted, NotStarted, Runs, finished(40.0)}, {"@time3=41.5", "@gap3=1.5", "gap4()"}},
    {"CoupleBAheadOfItsPartner", {NotStarted, NotStarted, finished(43.0), Runs},
     {"@time4=41.5", "@gap3=-1.5", "gap4()"}, Qiv3Enum::SHOW_MANCHE, 0, {RedTrack, RedTrack}, {RedTrack, 0}},
    {"CoupleBLapHold", {NotStarted, NotStarted, holding(20.0), Runs}, {"@gap4=21.5", "gap3()", "@time4=41.5"},
     Qiv3Enum::SHOW_MANCHE, 0, {BlueTrack, RedTrack}, {BlueTrack, 0}, {}, {3}},
    {"CoupleBLapHoldRanOut", {NotStarted, NotStarted, Runs, Lane{0.0, true, true, Running, 20.0, true, 0, RanOut}},
     {"@time3=41.5", "gap3()", "gap4()", "time4()", "@time4=41.5"}, Qiv3Enum::SHOW_MANCHE, 0,
     {BlueTrack, BlueTrack}, {BlueTrack, 0}, {12}},
    {"BothCouples", {Runs, finished(40.0), finished(43.0), Runs},
     {"@time1=41.5", "@gap1=1.5", "gap2()", "@time4=41.5", "@gap3=-1.5", "gap4()"}},
};

INSTANTIATE_TEST_SUITE_P(Tracks, DualTimerStatusPass, ::testing::ValuesIn(statusCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerStatus, WithoutWorkerAPassDoesNothing)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    setTimer(11, RanOut);
    const uint passes = program.runningTimeRefreshes();

    program.showRunningTimeDualTimer(0);

    EXPECT_EQ(program.runningTimeRefreshes(), passes + 1);
    EXPECT_EQ(counts.count(11), 1U) << "no timer is taken";
}

// A lap stored by the worker between the pass's look at the track and the
// hold's running-out keeps the gap it left pending.
TEST_F(DualTimerStatus, AClearLeavesWhatTheWorkerSetSince)
{
    openWithWorker(QStringLiteral("DT_CY"));
    TrackResult result;
    result.lapChannel = 2;
    result.pendingGap = qint64(0);
    worker->setTrackResult(1, result);

    worker->clearPendingGap(1, 1);
    EXPECT_TRUE(worker->trackResult(1).pendingGap);
    worker->clearPendingGap(1, 2);
    EXPECT_FALSE(worker->trackResult(1).pendingGap);
    EXPECT_EQ(worker->trackResult(1).lapChannel, 2);

    // So does a maximum gap the worker marked after the pass looked.
    DualTimerThread::CoupleState state = worker->coupleState(DualTimerThread::CoupleA);
    state.maxGapPending = BlueTrack;
    worker->setCoupleState(DualTimerThread::CoupleA, state);
    worker->clearMaxGapPendingUnless(DualTimerThread::CoupleA, RedTrack, 0);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, BlueTrack);
    worker->clearMaxGapPendingUnless(DualTimerThread::CoupleA, RedTrack, BlueTrack);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, 0U);
}

} // namespace dualtimer_runningtime_test
} // namespace Kx::Qiv3::Test
