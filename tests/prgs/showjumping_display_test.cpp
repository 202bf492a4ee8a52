// The show jumping running display, driven pass by pass with the race's
// clock set by the test: the countdown's tones and its automatic start, the
// limit flags, texts and tones while a horse runs, the automatic stop at the
// time limit and where it goes, the blinking hold of an intermediate time,
// and a pass that fails on a start without its auxiliary ticks.
#include "showjumpingworkerfixture.h"

#include "testsupport.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/showjumpingruns.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <map>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

constexpr qint64 Tenth = TicksPerTenth;
constexpr qint64 Pause = 2 * TicksPerSecond;
constexpr qint64 Precision = 500;
const char* const Warning = "tone(3686,300)";

class ShowJumpingDisplayTest : public ShowJumpingWorkerTest
{
protected:
    void SetUp() override
    {
        ShowJumpingWorkerTest::SetUp();
        // The application's timers as counts set by the test (-1 or absent:
        // stopped); one read at 0 is stopped in the same step.
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->takeSoftwareTimerCount = [this](int index) -> boost::optional<int> {
            // Taken by the running display's thread and the worker's.
            QMutexLocker lock(&m_timersMutex);
            const auto found = timers.find(index);
            if (found == timers.end() || found->second == -1)
                return boost::none;
            const int count = found->second;
            if (count == 0) {
                noted << QStringLiteral("stopTimer(%1)").arg(index);
                found->second = -1;
            }
            return count;
        };
        UI::setProgramWorkerHooks(workers);
        for (int buffer : {0, 1, 2})
            UI::RawEventsListModel::clearBuffer(buffer);
    }
    void TearDown() override
    {
        UI::Clock::reset();
        ShowJumpingWorkerTest::TearDown();
    }

    // The worker in the status given with the running display on.
    Worker& display(S::Status status, uint run = 1)
    {
        Worker& worker = openWorker(status);
        m_worker = &worker;
        race().restoreCurrentRun(run);
        race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
        race().setRunningTimeFlag(true);
        race().setRaceBoardFlag(true);
        clearOutputs();
        return worker;
    }

    // A start event of bib 7 stored in the race file (owned by this device)
    // or only in memory (another device's).
    EventPtr start(uint run, qint64 ticks, bool owned, qint64 flag = 0, boost::optional<qint64> ticksAux = qint64(0))
    {
        if (!owned) {
            EventPtr event = impulse(ticks, 1, P::QSTART);
            event->setBibNumber(7);
            event->setRun(run);
            event->setTicksAux(ticksAux);
            event->setTimeCorrection(qint64(0));
            event->setFlag(flag);
            return event;
        }
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = ticks;
        fields.ticksAux = ticksAux;
        fields.timeCorrection = qint64(0);
        EventPtr event = race().eventsModel()->store(boost::none, 7, run, P::QSTART, 1, flag | OWNER_FLAG, fields);
        if (!event)
            throw std::runtime_error("start refused");
        return event;
    }

    void withPause(Worker& worker, qint64 pause, boost::optional<qint64> previousTime = qint64(0))
    {
        auto trial = worker.trialState();
        trial.pauseTotal = pause;
        trial.previousTime = previousTime;
        worker.setTrialState(trial);
    }

    // One pass at the instant given; the worker then takes the limit bits
    // the pass handed over.
    void passAt(qint64 ticks)
    {
        UI::Clock::setFixedTicks(ticks);
        program().showRunningTimeShowJumping(0);
        if (m_worker)
            m_worker->takeLimitFlags();
    }
    // A pass in the middle of the tenth that starts at seconds after from.
    void passAtTenth(qint64 from, double seconds) { passAt(from + qint64(std::llround(seconds * 10)) * Tenth + Tenth / 2); }

    // The events waiting in the raw buffers: buffer/channel/physical/ticks.
    static std::string pushed()
    {
        QStringList out;
        for (int buffer : {0, 1, 2}) {
            EventPtr event;
            while (UI::RawEventsListModel::getEvent(buffer, event))
                out << QStringLiteral("%1/%2/%3/%4")
                           .arg(buffer)
                           .arg(event->LogicalChannel())
                           .arg(event->PhysicalChannel())
                           .arg(event->Ticks() ? QString::number(*event->Ticks()) : QStringLiteral("-"));
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }
    std::string tones() const
    {
        return noted.filter(QStringLiteral("tone")).join(QLatin1Char(' ')).toStdString();
    }
    std::string storedLimitFlags() const
    {
        return eventsValue(QStringLiteral("Flag & %1").arg(SJ_OVER_MAX_TIME_FLAG | SJ_OVER_MAX_TIME2_FLAG
                                                          | SJ_OVER_TIME_LIMIT_FLAG),
                           QStringLiteral("LogicalChannel = 0"));
    }

    std::map<int, int> timers;
    QMutex m_timersMutex;
    Worker* m_worker = nullptr;
};

// --- The countdown ---

struct CountdownCase
{
    const char* name;
    S::Status status;
    bool takeDelay;
    bool owned;
    uint typeOfStart2;
    // What the passes leave: the automatic start, the tones, the print.
    std::string pushed;
    int endTones;
    const char* printed;
};

class CountdownTest : public ShowJumpingDisplayTest, public ::testing::WithParamInterface<CountdownCase>
{
};

// The countdown ends 45 s after Base and stood still for 2 s; the passes
// run from 5.5 s before its (shifted) end to 0.3 s after it.
TEST_P(CountdownTest, TonesAndAutomaticStart)
{
    const CountdownCase& c = GetParam();
    const bool phase2 = c.status == S::COUNTDOWN_2;
    Worker& worker = display(c.status, phase2 ? 101 : 1);
    program().setIsTakeDelayAfterCountdown(c.takeDelay);
    program().setTypeOfStart2(c.typeOfStart2);
    const qint64 end = Base + 45 * Second;
    if (phase2) {
        worker.setStartEvent(start(1, Base - 100 * Second, true));
        worker.setPhase2StartEvent(start(101, end, c.owned, AUX_BIT_FLAG));
    } else {
        worker.setStartEvent(start(1, end, c.owned, AUX_BIT_FLAG));
    }
    withPause(worker, Pause);
    const qint64 shiftedEnd = end + Pause;
    for (double seconds = -5.5; seconds < 0.35; seconds += 0.1)
        passAtTenth(shiftedEnd, seconds);

    std::string expectedTones;
    for (int i = 0; i < 5; ++i)
        expectedTones += std::string(Warning) + " ";
    for (int i = 0; i < c.endTones; ++i)
        expectedTones += "tone(2800,300) ";
    expectedTones.pop_back();
    EXPECT_EQ(tones(), expectedTones);
    EXPECT_EQ(pushed(), c.pushed);
    EXPECT_EQ(printed(), c.printed);
    const bool started = std::string(c.printed).size() > 0;
    EXPECT_EQ(race().runningTimeFlag(), !started);
    EXPECT_EQ(race().raceBoardFlag(), !started);
}

const std::string EndTicks = std::to_string(36000LL * 50000 + 47 * 50000);
const std::string StartAt = "0/0/9/" + EndTicks;

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingDisplay, CountdownTest,
    ::testing::Values(
        CountdownCase{"Automatic", S::COUNTDOWN, true, true, 0, StartAt, 1, "END COUNTDOWN!|"},
        CountdownCase{"IdleCountdown", S::IDLE_COUNTDOWN, true, true, 0, "", 2, ""},
        CountdownCase{"WithoutDelaySetting", S::COUNTDOWN, false, true, 0, "", 2, ""},
        CountdownCase{"OtherDevicesStart", S::COUNTDOWN, true, false, 0, "", 2, ""},
        CountdownCase{"Phase2Start2", S::COUNTDOWN_2, true, true, P::QSTART2, "2/2/9/" + EndTicks, 1,
                      "END COUNTDOWN!|"},
        CountdownCase{"Phase2Lap2", S::COUNTDOWN_2, true, true, P::QLAP2, "2/2/9/" + EndTicks, 1,
                      "END COUNTDOWN!|"},
        CountdownCase{"Phase2Start", S::COUNTDOWN_2, true, true, P::QSTART, StartAt, 1, "END COUNTDOWN!|"},
        CountdownCase{"Phase2Stop", S::COUNTDOWN_2, true, true, P::QSTOP, "1/65535/9/" + EndTicks, 1,
                      "END COUNTDOWN!|"},
        CountdownCase{"Phase2OtherChannel", S::COUNTDOWN_2, true, true, 5, "", 1, "END COUNTDOWN!|"}),
    [](const ::testing::TestParamInfo<CountdownCase>& param) { return std::string(param.param.name); });

// --- The limits while a horse runs ---

struct LimitCase
{
    const char* name;
    qint64 maxTime;
    qint64 timeLimit;
    bool phase2;
    double seconds;
    // The flags stored on the start, the text published, the tones.
    qint64 storedFlags;
    const char* text;
    const char* tones;
    bool stops;
};

class LimitTest : public ShowJumpingDisplayTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(LimitTest, FlagsTextsAndTonesAtTheBoundaries)
{
    const LimitCase& c = GetParam();
    Worker& worker = display(c.phase2 ? S::HORSE_RUNNING_2 : S::HORSE_RUNNING, c.phase2 ? 101 : 1);
    if (c.phase2) {
        program().setMaxTime2(c.maxTime);
        program().setTimeLimit2(c.timeLimit);
        program().setMaxTime(0);
        program().setTimeLimit(0);
        worker.setPhase2StartEvent(start(101, Base, true));
    } else {
        program().setMaxTime(c.maxTime);
        program().setTimeLimit(c.timeLimit);
        program().setMaxTime2(0);
        program().setTimeLimit2(0);
        worker.setStartEvent(start(1, Base, true));
    }
    program().setTypeOfStop(P::QSTOP);
    QSignalSpy maxTexts(&worker, &UI::ShowJumpingThread::maxTimeChanged);
    passAtTenth(Base, c.seconds);

    EXPECT_EQ(storedLimitFlags(), std::to_string(c.storedFlags));
    EXPECT_EQ(lastText(maxTexts), c.text);
    EXPECT_EQ(tones(), c.tones);
    const std::string stop = "1/65535/0/" + std::to_string(Base + c.timeLimit * Second + Precision);
    EXPECT_EQ(pushed(), c.stops ? stop : "");
    EXPECT_EQ(race().runningTimeFlag(), !c.stops);
    // The start the worker holds follows the stored flags.
    const EventPtr held = c.phase2 ? worker.phase2StartEvent() : worker.startEvent();
    EXPECT_EQ(held->Flag() & (SJ_OVER_MAX_TIME_FLAG | SJ_OVER_MAX_TIME2_FLAG | SJ_OVER_TIME_LIMIT_FLAG),
              c.storedFlags);
}

constexpr qint64 Max1 = SJ_OVER_MAX_TIME_FLAG;
constexpr qint64 Max2 = SJ_OVER_MAX_TIME2_FLAG;
constexpr qint64 Limit = SJ_OVER_TIME_LIMIT_FLAG;

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingDisplay, LimitTest,
    ::testing::Values(LimitCase{"FiveSecondsBeforeMax", 60, 120, false, 55.0, 0, "<none>", Warning, false},
                      LimitCase{"JustBelowMax", 60, 120, false, 59.9, 0, "<none>", "", false},
                      LimitCase{"AtMax", 60, 120, false, 60.0, Max1, "T > TMax", "tone(2800,1000)", false},
                      LimitCase{"TowardsTheLimit", 60, 120, false, 115.0, Max1, "T > TMax", Warning, false},
                      LimitCase{"AtTheLimit", 60, 120, false, 120.0, Max1 | Limit, "T > TLim", "tone(2800,1000)",
                                true},
                      LimitCase{"OnlyALimit", 0, 120, false, 115.0, 0, "<none>", Warning, false},
                      LimitCase{"BothLimitsOff", 0, 0, false, 200.0, 0, "<none>", "", false},
                      LimitCase{"Phase2AtMax", 60, 120, true, 60.0, Max2, "T > TMax", "tone(2800,1000)", false},
                      LimitCase{"Phase2AtTheLimit", 30, 90, true, 90.0, Max2 | Limit, "T > TLim",
                                "tone(2800,1000)", true}),
    [](const ::testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

TEST_F(ShowJumpingDisplayTest, TheMaxTimeFlagIsStoredOnceAndClearsBelowTheMax)
{
    Worker& worker = display(S::HORSE_RUNNING);
    program().setMaxTime(60);
    program().setTimeLimit(120);
    worker.setStartEvent(start(1, Base, true));
    passAtTenth(Base, 60.0);
    const EventPtr flagged = worker.startEvent();
    passAtTenth(Base, 60.1);
    EXPECT_EQ(worker.startEvent(), flagged);
    EXPECT_EQ(storedLimitFlags(), std::to_string(SJ_OVER_MAX_TIME_FLAG));
    // A time correction brought the time back below the maximum.
    passAtTenth(Base, 50.0);
    EXPECT_EQ(storedLimitFlags(), "0");
}

// The worker writes a penalty while a pass has the start in hand (here from
// the limit text the pass publishes): the limit bit joins the penalty, the
// penalty is not written back away.
TEST_F(ShowJumpingDisplayTest, APenaltyWrittenWhileThePassFlagsTheStartStays)
{
    Worker& worker = display(S::HORSE_RUNNING);
    program().setMaxTime(60);
    program().setTimeLimit(120);
    worker.setStartEvent(start(1, Base, true));
    bool written = false;
    QObject::connect(&worker, &UI::ShowJumpingThread::maxTimeChanged, &worker, [&] {
        if (written)
            return;
        written = true;
        worker.handle(Worker::RadioPenaltyCommand, 4.0);
    }, Qt::DirectConnection);
    passAtTenth(Base, 60.0);
    ASSERT_TRUE(written);
    EXPECT_EQ(eventsValue(QStringLiteral("Penalty"), QStringLiteral("LogicalChannel = 0")), "4.0");
    EXPECT_EQ(storedLimitFlags(), std::to_string(SJ_OVER_MAX_TIME_FLAG));
    EXPECT_EQ(UI::PrgShowJumping::getEventPenalty(worker.startEvent()), 4.0);
    EXPECT_TRUE(worker.startEvent()->hasFlag(SJ_OVER_MAX_TIME_FLAG));
}

// The next horse's start is held by the time the worker takes the bits:
// neither start gets them.
TEST_F(ShowJumpingDisplayTest, LimitBitsForAStartNoLongerHeldAreDropped)
{
    Worker& worker = display(S::HORSE_RUNNING);
    program().setMaxTime(60);
    program().setTimeLimit(120);
    worker.setStartEvent(start(1, Base, true));
    m_worker = nullptr;
    passAtTenth(Base, 60.0);
    const EventPtr next = start(1, Base + 200 * Second, true);
    worker.setStartEvent(next);
    worker.takeLimitFlags();
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(Flag & %1, ',')").arg(SJ_OVER_MAX_TIME_FLAG)), "0,0");
    EXPECT_EQ(worker.startEvent(), next);
}

// --- The automatic stop ---

struct StopCase
{
    const char* name;
    S::Status status;
    uint typeOfStop1;
    uint typeOfStop;
    const char* buffer;
};

class AutomaticStopTest : public ShowJumpingDisplayTest, public ::testing::WithParamInterface<StopCase>
{
};

// The start's own time correction and auxiliary ticks and the pauses move
// the stop; it lies one precision unit beyond the limit.
TEST_P(AutomaticStopTest, RoutedByTheStopChannelOfThePhase)
{
    const StopCase& c = GetParam();
    Worker& worker = display(c.status);
    program().setMaxTime(0);
    program().setTimeLimit(100);
    program().setTypeOfStop1(c.typeOfStop1);
    program().setTypeOfStop(c.typeOfStop);
    const qint64 aux = 3 * Tenth;
    EventPtr held = start(1, Base, true, 0, aux);
    UI::EventsListModelEx::EventChanges correction;
    correction.timeCorrection = 4 * Second;
    ASSERT_TRUE(race().eventsModel()->modifyEvent(held, correction));
    worker.setStartEvent(held);
    withPause(worker, Pause);
    // The time on course is now - pause - start + aux + correction.
    passAtTenth(Base + Pause - aux - 4 * Second, 100.0);
    const qint64 ticks = Base - aux - 4 * Second + 100 * Second + Precision + Pause;
    EXPECT_EQ(pushed(), std::string(c.buffer) + "/0/" + std::to_string(ticks));
}

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingDisplay, AutomaticStopTest,
    ::testing::Values(StopCase{"Phase1ByStart2", S::HORSE_RUNNING_1, P::QSTART2, P::QSTOP, "2/2"},
                      StopCase{"Phase1ByStop", S::HORSE_RUNNING_1, P::QSTOP, P::QSTART, "1/65535"},
                      StopCase{"Phase1ByOther", S::HORSE_RUNNING_1, P::QLAP1, P::QSTOP, "0/0"},
                      StopCase{"OnePhaseByStop", S::HORSE_RUNNING, P::QSTART2, P::QSTOP, "1/65535"},
                      StopCase{"OnePhaseByOther", S::HORSE_RUNNING, P::QSTOP, P::QSTART2, "0/0"},
                      StopCase{"IdleRunByStop", S::IDLE_RUN, P::QSTART, P::QSTOP, "1/65535"}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

TEST_F(ShowJumpingDisplayTest, APhase2StopOfConsecutivePhasesTakesOffTheFirstPhasesTime)
{
    Worker& worker = display(S::HORSE_RUNNING_2, 101);
    program().setConcourseType(SJEnum::TWO_PHASES_CONS);
    program().setMaxTime2(0);
    program().setTimeLimit2(90);
    program().setTypeOfStop(P::QSTOP);
    worker.setStartEvent(start(1, Base - 50 * Second, true));
    worker.setPhase2StartEvent(start(101, Base, true));
    withPause(worker, 0, 30 * Second);
    // 60 s of phase 2 after 30 s of phase 1.
    passAtTenth(Base, 60.0);
    EXPECT_EQ(pushed(), "1/65535/0/" + std::to_string(Base + 90 * Second + Precision - 30 * Second));
}

TEST_F(ShowJumpingDisplayTest, AnotherDevicesStartStopsTheDisplayButPushesAndStoresNothing)
{
    Worker& worker = display(S::HORSE_RUNNING);
    program().setMaxTime(60);
    program().setTimeLimit(120);
    worker.setStartEvent(start(1, Base, false));
    QSignalSpy maxTexts(&worker, &UI::ShowJumpingThread::maxTimeChanged);
    passAtTenth(Base, 60.0);
    passAtTenth(Base, 60.1);
    // The flag lives in this pass only: the text goes out again.
    EXPECT_EQ(maxTexts.count(), 2);
    noted.clear();
    passAtTenth(Base, 120.0);
    EXPECT_EQ(pushed(), "");
    EXPECT_EQ(tones(), "tone(2800,1000)");
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_FALSE(race().raceBoardFlag());
    EXPECT_EQ(worker.startEvent()->Flag(), 0);
    EXPECT_EQ(eventsValue(QStringLiteral("count(*)")), "0");
}

TEST_F(ShowJumpingDisplayTest, AStartWithoutAuxiliaryTicksAtTheLimitIsLoggedAndStopsNothing)
{
    Worker& worker = display(S::HORSE_RUNNING);
    program().setMaxTime(0);
    program().setTimeLimit(120);
    timers[UI::ShowJumpingThread::PenaltyBoardTimer] = 0;
    worker.setStartEvent(start(1, Base, true, 0, boost::none));
    LogCapture log;
    passAtTenth(Base, 120.0);
    EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(
        QStringLiteral("Kx::Qiv3::UI::PrgShowJumping::showRunningTimeShowJumping")));
    EXPECT_EQ(pushed(), "");
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_FALSE(race().raceBoardFlag());
    // The pass ended before its timer step.
    EXPECT_FALSE(noted.contains(QStringLiteral("stopTimer(8)")));
}

// --- The held intermediate time and the timer step ---

struct HoldCase
{
    int count;
    const char* visible;
    bool stops;
};

class HoldTest : public ShowJumpingDisplayTest, public ::testing::WithParamInterface<HoldCase>
{
};

TEST_P(HoldTest, AHeldTimeBlinksInsteadOfTheRunningTime)
{
    const HoldCase& c = GetParam();
    Worker& worker = display(S::HORSE_RUNNING);
    worker.setStartEvent(start(1, Base, true));
    timers[UI::ShowJumpingThread::IntermediateTimer] = c.count;
    QSignalSpy visible(&program(), &UI::PrgShowJumping::timeVisibleChanged);
    QSignalSpy times(&worker, &UI::ShowJumpingThread::timeChanged);
    passAtTenth(Base, 12.3);
    EXPECT_EQ(visible.isEmpty() ? "-" : visible.last().at(0).toBool() ? "shown" : "hidden", std::string(c.visible));
    EXPECT_EQ(times.isEmpty(), c.count != -1);
    EXPECT_EQ(noted.contains(QStringLiteral("stopTimer(16)")), c.stops);
}

INSTANTIATE_TEST_SUITE_P(ShowJumpingDisplay, HoldTest,
                         ::testing::Values(HoldCase{400, "hidden", false}, HoldCase{390, "hidden", false},
                                           HoldCase{380, "shown", false}, HoldCase{32, "shown", false},
                                           HoldCase{0, "hidden", true}, HoldCase{-1, "-", false}));

TEST_F(ShowJumpingDisplayTest, ThePenaltyTimerThatRanOutIsStoppedEvenWithTheDisplayOff)
{
    Worker& worker = display(S::IDLE);
    Q_UNUSED(worker)
    race().setRunningTimeFlag(false);
    timers[UI::ShowJumpingThread::PenaltyBoardTimer] = 0;
    passAt(Base);
    EXPECT_TRUE(noted.contains(QStringLiteral("stopTimer(8)")));
    timers[UI::ShowJumpingThread::PenaltyBoardTimer] = 5;
    noted.clear();
    passAt(Base);
    EXPECT_FALSE(noted.contains(QStringLiteral("stopTimer(8)")));
}

// --- Under load ---

// The running display runs on the scheduler's thread while the worker
// resets, restores and replaces its start events on its own, and the
// user-interface thread reads what the form shows: under the sanitizers no
// report, and nothing hangs.
TEST_F(ShowJumpingDisplayTest, TheDisplayTheWorkerAndTheScreenTogether)
{
    constexpr int Rounds = 1000;
    UI::Clock::reset();
    Worker& worker = display(S::HORSE_RUNNING);
    UI::ShowJumpingThread::setRunningDisplayStopMs(0);
    program().setMaxTime(1);
    program().setTimeLimit(2);
    program().setIsClockAdvise(true);
    qint64 now = 0;
    UI::DateTime::getCurrentTicks(now);
    std::vector<EventPtr> starts;
    for (int index = 0; index < 4; ++index)
        starts.push_back(start(1, now - index * Second, index % 2 == 0, 0, qint64(0)));
    std::atomic<bool> done{false};
    TestThread scheduler([&] {
        while (!done) {
            program().showRunningTimeShowJumping(0);
            QThread::usleep(200);
        }
    });
    TestThread workerThread([&] {
        for (int round = 0; round < Rounds; ++round) {
            switch (round % 4) {
            case 0: worker.resetForNextCompetitor(); break;
            case 1: worker.restoreCurrentRun(true); break;
            case 2:
                // A penalty, and the limit bits the display handed over.
                worker.handle(Worker::RadioPenaltyCommand, 1.0);
                worker.takeLimitFlags();
                break;
            default:
                worker.setStartEvent(starts[size_t(round) % starts.size()]);
                worker.setStatus(round % 2 ? S::HORSE_RUNNING : S::COUNTDOWN, false, false);
                break;
            }
            race().setRunningTimeFlag(true);
        }
        done = true;
    });
    QSignalSpy times(&program(), &UI::PrgShowJumping::timeChanged);
    while (!done) {
        (void)worker.trialState();
        (void)program().getRunningStartEvent();
        (void)program().getPhase();
        QCoreApplication::processEvents();
    }
    UI::ShowJumpingThread::setRunningDisplayStopMs(UI::ShowJumpingThread::DefaultRunningDisplayStopMs);
    EXPECT_TRUE(done);
}

} // namespace
} // namespace Kx::Qiv3::Test
