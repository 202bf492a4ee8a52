/*
 * Checks which instant the cyclic scheduler takes as the origin of the running-time refresh, and
 * when it arms, keeps, delays or drops that job. Helpers build a program with its worker and hand
 * both to the race that the fixture has made the open one. enable() then lets the scheduler look
 * up the start there, so a case must be set up before that call; armedOrigin() reads the result
 * back from the slot record. Tests move the scheduler on with tick(), but the passes run on
 * another thread, so their effects are waited for. The later tests set arming, stopping and
 * changes of the rows against each other on several threads.
 */
#include "schedulerfixture.h"
#include "prgs/programof.h"
#include "testracefile.h"
#include <QMutexLocker>

#include "core/entities/event.h"
#include "core/tlenum.h"
#include "core/vtenum.h"
#include "events/eventslistmodelex.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/traininglight/traininglightthread.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"
#include "race/runningrace.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <QSemaphore>

#include <atomic>
#include <bitset>
#include <functional>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Event;
using EventPtr = Entities::EntityPtr<Event>;
using UI::CyclicHandler;
using UI::RunningRace;

// The competitor started ten seconds before the test's clock.
constexpr qint64 T = SchedulerFixture::T0 - 500000;
// 50 ms, since a second is 50000 ticks. The expected origins lie this much after the reference: a
// start at T gives T + 2500.
constexpr qint64 HalfTenth = 2500;
// On a start it marks one given from the countdown; on a stored auxiliary impulse it makes the
// impulse count. The cases below expect an impulse with flag 0 to be passed over even when it is
// the latest.
constexpr qint64 AuxFlag = 8;
// Shared by the starts and the stored auxiliary impulses, so that a lookup by bib finds both.
constexpr uint Bib = 7;

// Each call makes an event with an id of its own, so two starts with the same ticks are still
// different events. The row index matters for two tracks: it decides which of them started first,
// whatever their ticks say.
EventPtr startEvent(qint64 ticks, qint64 flag = 0, uint run = 1, qlonglong rowIndex = 0)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(ticks);
    event->setFlag(flag);
    event->setBibNumber(Bib);
    event->setRun(run);
    event->setLogicalChannel(Qiv3Enum::QSTART);
    event->setRowIndex(rowIndex);
    return event;
}

// The race owns the program and the program its worker, so the returned reference is good only
// until the race gets another program. A null start stands for nobody on course; earlierRuns is
// the sum of the earlier runs in ticks, none when there is no such sum.
UI::PrgSingleStart& singleStart(RunningRace& race, const EventPtr& start,
                                const boost::optional<qint64>& earlierRuns = boost::none)
{
    auto program = std::make_unique<UI::PrgSingleStart>();
    auto worker = std::make_unique<UI::StopThread>();
    worker->setStart(start, earlierRuns);
    program->setStopThread(std::move(worker));
    race.setProgram(std::move(program));
    return *UI::programOf<UI::PrgSingleStart>(race);
}

// The start times are in seconds: 45 gives a countdown of 45 * 50000 = 2250000 ticks, and the
// second one applies to phase 2. What comes back is the worker inside the program the race now
// owns, so a case can still add starts to it before arming.
UI::ShowJumpingThread& showJumping(RunningRace& race, uint startTime = 45, uint startTime2 = 30)
{
    auto program = std::make_unique<UI::PrgShowJumping>();
    program->setStartTime(startTime);
    program->setStartTime2(startTime2);
    program->setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
    race.setProgram(std::move(program));
    return *UI::programOf<UI::PrgShowJumping>(race)->showJumpingThread();
}

// The auxiliary impulses of the bib in run 1, stored in the race's events.
void storeAuxEvents(RunningRace& race, std::initializer_list<std::pair<qint64, qint64>> ticksAndFlags)
{
    // The model has to be in place first, because the impulses are stored through it.
    race.setEventsModel(std::make_unique<UI::EventsListModelEx>(&race));
    for (const auto& [ticks, flag] : ticksAndFlags)
        race.eventsModel()->store(boost::none, Bib, 1, Qiv3Enum::QAUX, 4, ticks, flag);
}

// Start, pause and base time add up here: T + 5000 - 250000 + 2500 gives an origin of T - 242500.
// The base time is negative, so the shown time begins five seconds ahead. The configuration also
// selects which of the two refreshes the job is bound to.
UI::PrgSimpleStopwatch& simpleStopwatch(RunningRace& race, SSEnum::Configuration configuration)
{
    auto program = std::make_unique<UI::PrgSimpleStopwatch>();
    program->setConfiguration(configuration);
    program->setBaseTime(-250000);
    auto worker = std::make_unique<UI::SimpleStopwatchThread>();
    worker->setStartEvent(startEvent(T));
    worker->setPauseTicks(5000);
    program->setSimpleStopwatchThread(std::move(worker));
    race.setProgram(std::move(program));
    return *UI::programOf<UI::PrgSimpleStopwatch>(race);
}

// Track 1 (red) and track 2 (blue), with their base times.
void setTracks(UI::TrackStarts& tracks, qlonglong redRow, qlonglong blueRow)
{
    // Starts and base times both differ between the tracks, so the origin tells which track was
    // taken. In a total, red gives T + 1000 + 2500 - 100000 = T - 96500 and blue T + 2000 + 2500 -
    // 200000 = T - 195500.
    tracks.setStartEvent(1, startEvent(T + 1000, Qiv3Enum::QPISTA_R, 1, redRow));
    tracks.setStartEvent(2, startEvent(T + 2000, Qiv3Enum::QPISTA_B, 1, blueRow));
    tracks.setDisplayBaseTime(1, 100000);
    tracks.setDisplayBaseTime(2, 200000);
}

// The same tracks as the parallel slalom's worker keeps them.
void setTracks(UI::ParallelSlalomThread& worker, qlonglong redRow, qlonglong blueRow)
{
    // Same numbers as for the dual timer, so both programs can be held to the same arithmetic.
    worker.setStartEvent(1, startEvent(T + 1000, Qiv3Enum::QPISTA_R, 1, redRow));
    worker.setStartEvent(2, startEvent(T + 2000, Qiv3Enum::QPISTA_B, 1, blueRow));
    worker.setBaseTime(1, 100000);
    worker.setBaseTime(2, 200000);
}

// A dual timer that answers its tracks' starts and base times itself, not
// through its worker's record (which stays empty).
class AnsweringDualTimer : public UI::PrgDualTimer
{
public:
    // The base times answered below, 150000 and 300000, differ from those of setTracks(), so an
    // origin taken from anywhere else would show in the result.
    AnsweringDualTimer(qlonglong redRow, qlonglong blueRow)
            : red(startEvent(T + 1000, Qiv3Enum::QPISTA_R, 1, redRow)),
              blue(startEvent(T + 2000, Qiv3Enum::QPISTA_B, 1, blueRow))
    {
        // The worker is present but has no starts: an origin can then come only from the
        // overridden answers.
        setDualTimerThread(std::make_unique<UI::DualTimerThread>());
    }

    EventPtr getStartEvent1() const override { return red; }
    EventPtr getStartEvent2() const override { return blue; }
    // The lower row index wins: rows 6 and 2 give blue, although its start is 1000 ticks later
    // than red's.
    EventPtr getFirstStartEvent() const override { return earlierStart(red, blue); }
    qint64 getDisplayBaseTime1() const override { return 150000; }
    qint64 getDisplayBaseTime2() const override { return 300000; }

    // Kept as members so that repeated questions are answered with the same event object.
    EventPtr red;
    EventPtr blue;
};

// A null start is allowed and gives a row that has a status but no reference.
UI::DisplayRow row(int status, const EventPtr& start)
{
    UI::DisplayRow displayRow;
    displayRow.status = status;
    displayRow.startEvent = start;
    return displayRow;
}

// The worker of a training light program without a thread of its own.
UI::TrainingWorker& trainingLightRows(RunningRace& race)
{
    // The worker is given the program's plain pointer before the program moves into the race.
    // Moving the unique_ptr does not move the object, so that pointer stays good as long as the
    // race keeps the program.
    auto program = std::make_unique<UI::PrgTrainingLight>();
    program->setTrainingLightThread(std::make_unique<UI::TrainingLightThread>(program.get(), nullptr));
    race.setProgram(std::move(program));
    return *UI::programOf<UI::PrgTrainingLight>(race)->trainingLightThread();
}

class RunningTime : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the handler and the application used from here on belong to it.
        SchedulerFixture::SetUp();
        // A race of a race file, where its events are stored.
        race = QSharedPointer<RunningRace>::create(nullptr, raceFile.race(), false);
        // The application and the fixture both hold the race, so a test can take it away from the
        // application and still have the object.
        application().setRunningRace(race);
    }

    // Without checkSame a running job is stopped and armed anew even if its reference has not
    // changed; with it, a job on the same reference is left as it runs.
    void enable(Qiv3Enum::DisplayMode mode = Qiv3Enum::SHOW_MANCHE, bool checkSame = false)
    {
        handler.enableRunningTimeCyclicEvent(mode, checkSame);
    }

    boost::optional<uint> runningTimeSlot() const { return handler.cyclicEventId(CyclicHandler::RunningTimeEntry); }

    // The time grid origin of the running-time job; none without one.
    boost::optional<qint64> armedOrigin() const
    {
        // Both the entry and the allocation are asked, so an entry that names a slot no longer in
        // use counts as no job.
        const boost::optional<uint> slot = runningTimeSlot();
        // Slot 0 is the highest bit of the mask: slot 15 is bit 31 - 15 = 16. The test for an
        // empty slot comes first because the shift reads its value.
        if (!slot || (handler.allocationMask() & (1u << (31 - *slot))) == 0)
            return boost::none;
        return handler.slotRecord(*slot).phaseTicks;
    }

    // Ticks until the running-time job has passed once.
    bool runsOnce(const std::function<uint()>& passes)
    {
        // The count is compared with its value at entry, so passes made earlier do not satisfy the
        // wait.
        const uint before = passes();
        // At most 30 ticks are given. The short sleep after each lets the other thread make its
        // pass, and the final wait covers a pass that was admitted but has not finished counting
        // yet.
        for (int i = 0; i < 30 && passes() == before; ++i) {
            tick();
            QThread::msleep(2);
        }
        return waitUntil([&] { return passes() > before; }, 1000);
    }

    // Declared before the race, so it is destroyed after the fixture's pointer to the race is
    // released.
    TestRaceFile raceFile;
    QSharedPointer<RunningRace> race;
};

struct ReferenceCase
{
    const char* name;
    // Run on the fixture's race before arming; it leaves the program, its worker and any stored
    // impulses in place.
    std::function<void(RunningRace&)> setUp;
    Qiv3Enum::DisplayMode mode;
    // None means that the mode or the state of the program gives no reference, and no job may then
    // be armed.
    boost::optional<qint64> expectedOrigin;
};

// GoogleTest finds this by its name and signature and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunningTimeReference : public RunningTime, public ::testing::WithParamInterface<ReferenceCase>
{
};

TEST_P(RunningTimeReference, ArmsEntryZeroOnTheReferenceOfTheOpenProgram)
{
    const ReferenceCase& c = GetParam();
    c.setUp(*race);
    enable(c.mode);
    EXPECT_EQ(armedOrigin(), c.expectedOrigin);
    // The slot can be read only when a job is expected, since without one the optional is empty.
    if (c.expectedOrigin) {
        const CyclicHandler::SlotRecord record = handler.slotRecord(*runningTimeSlot());
        // The reference is carried by the phase alone, and the start field stays 0. Interval and
        // window describe the same span: 100 ms at 50 ticks per millisecond is 5000 ticks.
        EXPECT_EQ(record.startTicks, 0);
        EXPECT_EQ(record.intervalMs, 100u);
        EXPECT_EQ(record.windowTicks, 5000);
        EXPECT_EQ(*runningTimeSlot(), 15u) << "mode 0";
    }
}

const boost::optional<qint64> Nothing;

// The tests are named by index because GoogleTest accepts only letters, digits and underscores in
// a parameter name, and the case names hold spaces and commas. For a total, the earlier runs move
// the origin back: T + 2500 - 3125000 = T - 3122500, so the display starts from 62.5 s.
INSTANTIATE_TEST_SUITE_P(
    RunningTimePrograms, RunningTimeReference,
    ::testing::Values(
        ReferenceCase{"single start, run time", [](RunningRace& r) { singleStart(r, startEvent(T)); },
                      Qiv3Enum::SHOW_MANCHE, T + HalfTenth},
        ReferenceCase{"single start, total over 62.5 s of earlier runs",
                      [](RunningRace& r) { singleStart(r, startEvent(T), 3125000); }, Qiv3Enum::SHOW_TOTAL,
                      T + HalfTenth - 3125000},
        ReferenceCase{"single start, total without earlier runs", [](RunningRace& r) { singleStart(r, startEvent(T)); },
                      Qiv3Enum::SHOW_TOTAL, T + HalfTenth},
        ReferenceCase{"single start, group", [](RunningRace& r) { singleStart(r, startEvent(T)); },
                      Qiv3Enum::SHOW_GROUP, T + HalfTenth},
        ReferenceCase{"single start, gap", [](RunningRace& r) { singleStart(r, startEvent(T)); }, Qiv3Enum::SHOW_GAP,
                      Nothing},
        ReferenceCase{"single start, no display", [](RunningRace& r) { singleStart(r, startEvent(T)); },
                      Qiv3Enum::NO_DISPLAY_MODE, Nothing},
        ReferenceCase{"single start, nobody on course", [](RunningRace& r) { singleStart(r, EventPtr()); },
                      Qiv3Enum::SHOW_MANCHE, Nothing},
        ReferenceCase{"single start without stop worker",
                      [](RunningRace& r) { r.setProgram(std::make_unique<UI::PrgSingleStart>()); },
                      Qiv3Enum::SHOW_MANCHE, Nothing},
        ReferenceCase{"show jumping, start from the countdown of 45 s",
                      [](RunningRace& r) { showJumping(r).setStartEvent(startEvent(T, AuxFlag)); },
                      Qiv3Enum::SHOW_MANCHE, T - 2250000 + HalfTenth},
        ReferenceCase{"show jumping, phase 2 start from the countdown of 30 s",
                      [](RunningRace& r) {
                          // The current run matches the run of the phase 2 start. The second start
                          // time then counts: 30 * 50000 = 1500000, which puts the origin at T -
                          // 1497500.
                          r.setCurrentRun(101);
                          showJumping(r).setPhase2StartEvent(startEvent(T, AuxFlag, 101));
                      },
                      Qiv3Enum::SHOW_MANCHE, T - 1500000 + HalfTenth},
        ReferenceCase{"show jumping, countdown set: annulled auxiliary passed over",
                      [](RunningRace& r) {
                          UI::ShowJumpingThread& worker = showJumping(r);
                          worker.setStartEvent(startEvent(T));
                          // The countdown is set but not taken off the origin here, as the start
                          // does not carry the auxiliary flag.
                          worker.setCountdownTicks(500000);
                          // The two later impulses carry an annulling flag each and drop out,
                          // which leaves T + 1000 as the latest and T + 3500 as the origin.
                          storeAuxEvents(r, {{T + 1000, AuxFlag}, {T + 9000, AuxFlag | Qiv3Enum::QANN},
                                             {T + 8000, AuxFlag | Qiv3Enum::QNA}});
                      },
                      Qiv3Enum::SHOW_MANCHE, T + 1000 + HalfTenth},
        ReferenceCase{"show jumping, countdown set: the later of start and auxiliary",
                      [](RunningRace& r) {
                          UI::ShowJumpingThread& worker = showJumping(r);
                          worker.setStartEvent(startEvent(T));
                          worker.setCountdownTicks(500000);
                          // The impulse is earlier than the start, so the start remains the
                          // reference: the later of T - 1000 and T.
                          storeAuxEvents(r, {{T - 1000, AuxFlag}});
                      },
                      Qiv3Enum::SHOW_MANCHE, T + HalfTenth},
        ReferenceCase{"show jumping, start from the countdown with its auxiliary impulse",
                      [](RunningRace& r) {
                          UI::ShowJumpingThread& worker = showJumping(r);
                          worker.setStartEvent(startEvent(T, AuxFlag));
                          worker.setCountdownTicks(500000);
                          // With the auxiliary flag on the start, its impulse is the reference
                          // even though it is earlier, so the origin is T - 1000 + 2500 = T +
                          // 1500. The impulse at T + 5000 lacks the flag and must not win by being
                          // later.
                          storeAuxEvents(r, {{T - 1000, AuxFlag}, {T + 5000, 0}});
                      },
                      Qiv3Enum::SHOW_MANCHE, T - 1000 + HalfTenth},
        ReferenceCase{"show jumping, two phases as one count on from phase 1 whatever the mode",
                      [](RunningRace& r) {
                          r.setCurrentRun(101);
                          // A gap display arms nothing for a single start; here the type of course
                          // overrides the mode.
                          r.setDisplayMode(Qiv3Enum::SHOW_GAP);
                          UI::ShowJumpingThread& worker = showJumping(r);
                          UI::programOf<UI::PrgShowJumping>(r)->setConcourseType(SJEnum::TWO_PHASES_CONS);
                          worker.setPhase2StartEvent(startEvent(T, 0, 101));
                          // Phase 1 took 20 s. Taking it off the origin, T + 2500 - 1000000 = T -
                          // 997500, makes the clock go on from 20 s instead of from zero.
                          worker.setPhaseTime(1000000);
                      },
                      Qiv3Enum::SHOW_GAP, T + HalfTenth - 1000000},
        ReferenceCase{"show jumping, phase 1 without start", [](RunningRace& r) { showJumping(r); },
                      Qiv3Enum::SHOW_MANCHE, Nothing},
        ReferenceCase{"simple stopwatch, pause and base time",
                      [](RunningRace& r) { simpleStopwatch(r, SSEnum::NORMAL_MODE_CRONO_BASE); },
                      Qiv3Enum::SHOW_MANCHE, T + 5000 - 250000 + HalfTenth},
        ReferenceCase{"swimming, start of the heat",
                      [](RunningRace& r) {
                          auto program = std::make_unique<UI::PrgSwimming>();
                          program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
                          program->swimmingThread()->setReferenceStart(startEvent(T));
                          r.setProgram(std::move(program));
                      },
                      Qiv3Enum::SHOW_MANCHE, T + HalfTenth},
        ReferenceCase{"parallel slalom, total from the red track that started first",
                      [](RunningRace& r) {
                          auto program = std::make_unique<UI::PrgParallelSlalom>();
                          program->setParallelSlalomThread(std::make_unique<UI::ParallelSlalomThread>());
                          // Red has the lower row, 3 against 4, so its start and its base time are
                          // used together.
                          setTracks(*program->parallelSlalomThread(), 3, 4);
                          r.setProgram(std::move(program));
                      },
                      Qiv3Enum::SHOW_TOTAL, T + 1000 + HalfTenth - 100000},
        ReferenceCase{"dual timer, total from the blue track that started first",
                      [](RunningRace& r) {
                          auto program = std::make_unique<UI::PrgDualTimer>();
                          program->setDualTimerThread(std::make_unique<UI::DualTimerThread>());
                          // Blue has the lower row, 1 against 5, and is taken although red has the
                          // earlier ticks. Comparing ticks would give T - 96500 instead of T -
                          // 195500.
                          setTracks(program->dualTimerThread()->trackStarts(), 5, 1);
                          r.setProgram(std::move(program));
                      },
                      Qiv3Enum::SHOW_TOTAL, T + 2000 + HalfTenth - 200000},
        ReferenceCase{"dual-lane answers, total from the red track that started first",
                      [](RunningRace& r) { r.setProgram(std::make_unique<AnsweringDualTimer>(2, 6)); },
                      Qiv3Enum::SHOW_TOTAL, T + 1000 + HalfTenth - 150000},
        ReferenceCase{"dual-lane answers, total from the blue track that started first",
                      [](RunningRace& r) { r.setProgram(std::make_unique<AnsweringDualTimer>(6, 2)); },
                      Qiv3Enum::SHOW_TOTAL, T + 2000 + HalfTenth - 300000},
        ReferenceCase{"dual timer, run time", [](RunningRace& r) {
                          auto program = std::make_unique<UI::PrgDualTimer>();
                          program->setDualTimerThread(std::make_unique<UI::DualTimerThread>());
                          // Same tracks as for the total, but the base time is left out in this
                          // mode: T + 2000 + 2500 = T + 4500.
                          setTracks(program->dualTimerThread()->trackStarts(), 5, 1);
                          r.setProgram(std::move(program));
                      },
                      Qiv3Enum::SHOW_LAP, T + 2000 + HalfTenth},
        ReferenceCase{"training light, rows 2 and 5 running: row 5",
                      [](RunningRace& r) {
                          UI::TrainingWorker& rows = trainingLightRows(r);
                          rows.setRow(2, row(TLEnum::STATUS_RUNNING, startEvent(T)));
                          // Row 5 is started one second after row 2, so the origin shows which of
                          // them was taken.
                          rows.setRow(5, row(TLEnum::STATUS_RUNNING, startEvent(T + 50000)));
                      },
                      Qiv3Enum::SHOW_MANCHE, T + 50000 + HalfTenth},
        ReferenceCase{"training light, free and finished rows are passed over",
                      [](RunningRace& r) {
                          UI::TrainingWorker& rows = trainingLightRows(r);
                          // A row that shows a lap is still on course and counts. The rows after
                          // it are stopped or cleared and must not hide it, though their starts
                          // are later.
                          rows.setRow(1, row(TLEnum::STATUS_SHOW_LAP, startEvent(T)));
                          rows.setRow(4, row(TLEnum::STATUS_SHOW_STOP, startEvent(T + 1000)));
                          rows.setRow(5, row(TLEnum::STATUS_CLEARED, startEvent(T + 2000)));
                      },
                      Qiv3Enum::SHOW_MANCHE, T + HalfTenth},
        ReferenceCase{"training light, running row without start",
                      [](RunningRace& r) {
                          UI::TrainingWorker& rows = trainingLightRows(r);
                          rows.setRow(1, row(TLEnum::STATUS_RUNNING, startEvent(T)));
                          // The running row without a start is the one taken, and the search does
                          // not fall back to row 1. Nothing is armed rather than a time of another
                          // row.
                          rows.setRow(3, row(TLEnum::STATUS_RUNNING, EventPtr()));
                      },
                      Qiv3Enum::SHOW_MANCHE, Nothing},
        ReferenceCase{"training light, nobody running", [](RunningRace& r) { trainingLightRows(r); },
                      Qiv3Enum::SHOW_MANCHE, Nothing},
        ReferenceCase{"vintage cars training, row 40 of 60",
                      [](RunningRace& r) {
                          auto program = std::make_unique<UI::PrgVintageCarsTraining>();
                          program->setVintageCarsTrainingThread(
                              std::make_unique<UI::VintageCarsTrainingThread>(program.get(), nullptr));
                          // A high row index shows that the search covers this program's longer
                          // list and does not end at the row count of a smaller one.
                          program->vintageCarsTrainingThread()->setRow(40, row(VTEnum::STATUS_RUNNING, startEvent(T)));
                          r.setProgram(std::move(program));
                      },
                      Qiv3Enum::SHOW_MANCHE, T + HalfTenth},
        ReferenceCase{"PC online",
                      [](RunningRace& r) {
                          r.setProgramType(RunningRace::PcOnlineProgram);
                          r.setProgram(std::make_unique<UI::PrgPcOnline>());
                      },
                      Qiv3Enum::SHOW_MANCHE, Nothing}),
    [](const ::testing::TestParamInfo<ReferenceCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST_F(RunningTime, RefreshWaitsForTheReferenceAndThenRunsEvery100Ms)
{
    // The start is the present moment, so the origin lies 2500 ticks ahead and the job has to wait
    // for it.
    UI::PrgSingleStart& program = singleStart(*race, startEvent(now()));
    enable();
    const uint slot = *runningTimeSlot();
    int admittedOn = -1;
    for (int ticks = 1; ticks <= 20 && admittedOn < 0; ++ticks) {
        tick();
        // The first tick that finds the job running is recorded. Five ticks of 10 ms make the 50
        // ms to the origin; the limit of 20 ends the loop if the job is never admitted.
        if (handler.slotRecord(slot).state == CyclicHandler::Running)
            admittedOn = ticks;
    }
    EXPECT_EQ(admittedOn, 5) << "50 ms after the start";
    EXPECT_TRUE(runsOnce([&] { return program.runningTimeRefreshes(); }));
    // Read only after a pass was seen, so the first wake is already counted. The ten ticks that
    // follow span 100 ms, one interval, and must add exactly one.
    const quint64 wakes = handler.slotRecord(slot).wakeCount;
    tick(10);
    EXPECT_EQ(handler.slotRecord(slot).wakeCount, wakes + 1);
}

TEST_F(RunningTime, SimpleStopwatchBindsTheRefreshOfItsConfiguration)
{
    for (SSEnum::Configuration configuration : {SSEnum::COUNTDOWN, SSEnum::CONFIGURATION_60M}) {
        UI::PrgSimpleStopwatch& program = simpleStopwatch(*race, configuration);
        enable();
        const bool countdown = configuration == SSEnum::COUNTDOWN;
        // Only the counter of the chosen configuration is waited for; the other must still be 0
        // afterwards, which shows that the job was not bound to both.
        EXPECT_TRUE(runsOnce([&] {
            return countdown ? program.countdownRefreshes() : program.stopwatchRefreshes();
        })) << configuration;
        EXPECT_EQ(countdown ? program.stopwatchRefreshes() : program.countdownRefreshes(), 0u);
        // The job is stopped before the program goes, because its refresh is bound to that
        // program. The reference above is not to be used after the next line.
        handler.stopRunningTime();
        race->setProgram(nullptr);
    }
}

TEST_F(RunningTime, CheckSameKeepsAJobOnTheSameReference)
{
    singleStart(*race, startEvent(T));
    // With nothing armed yet there is no job to keep, so this call arms one even with checkSame.
    enable(Qiv3Enum::SHOW_MANCHE, true);
    const boost::optional<uint> first = runningTimeSlot();
    ASSERT_TRUE(first);
    // The reference is ten seconds old, so the job need not wait for it and is running after these
    // ticks. A job armed anew would be waiting again, which is how the checks below tell the two
    // apart.
    tick(2);
    ASSERT_EQ(handler.slotRecord(*first).state, CyclicHandler::Running);

    enable(Qiv3Enum::SHOW_MANCHE, true);
    EXPECT_EQ(runningTimeSlot(), first);
    EXPECT_EQ(handler.slotRecord(*first).state, CyclicHandler::Running) << "left as it runs";
    // Just the bit of the first slot is set: the second call took no further slot.
    EXPECT_EQ(handler.allocationMask(), 1u << (31 - *first));

    enable(Qiv3Enum::SHOW_MANCHE, false);
    // Read again, since the new job need not get the slot of the old one.
    const boost::optional<uint> second = runningTimeSlot();
    ASSERT_TRUE(second);
    EXPECT_EQ(handler.slotRecord(*second).state, CyclicHandler::WaitingForStart) << "stopped and armed again";
    EXPECT_EQ(armedOrigin(), boost::optional<qint64>(T + HalfTenth));
    // One bit in all, so the slot of the stopped job was given back.
    EXPECT_EQ(std::bitset<32>(handler.allocationMask()).count(), 1u);

    // The start moves by one second. The reference is then no longer the same, and checkSame does
    // not keep the old job.
    UI::programOf<UI::PrgSingleStart>(race)->stopThread()->setStart(startEvent(T + 50000), boost::none);
    enable(Qiv3Enum::SHOW_MANCHE, true);
    EXPECT_EQ(armedOrigin(), boost::optional<qint64>(T + 50000 + HalfTenth)) << "a new start is a new reference";
}

TEST_F(RunningTime, AModeWithoutRunningTimeLeavesTheRunningJob)
{
    singleStart(*race, startEvent(T));
    enable();
    const boost::optional<uint> slot = runningTimeSlot();
    // This mode has no reference of its own. The call neither arms a job nor stops the one that
    // runs, so slot and origin stay as they were.
    enable(Qiv3Enum::SHOW_GAP);
    EXPECT_EQ(runningTimeSlot(), slot);
    EXPECT_EQ(armedOrigin(), boost::optional<qint64>(T + HalfTenth));
}

TEST_F(RunningTime, WithoutARaceNothingChanges)
{
    // Only the application lets go of the race; the program has no part in the result.
    application().setRunningRace(nullptr);
    enable();
    EXPECT_EQ(runningTimeSlot(), boost::none);
    EXPECT_EQ(handler.allocationMask(), 0u);
}

TEST_F(RunningTime, WithoutAFreeSlotTheEntryStaysEmpty)
{
    singleStart(*race, startEvent(T));
    // Every slot is taken by other jobs first. The start itself would give a reference, so a
    // missing entry can only come from the lack of a slot.
    for (uint s = 0; s < CyclicHandler::SlotCount; ++s)
        ASSERT_TRUE(allocate());
    enable();
    EXPECT_EQ(runningTimeSlot(), boost::none);
}

// The training rows are read with the worker's display mutex held and only
// when the row mutex is free at once. A start arms the running time once: an
// arming that finds the worker busy is tried again on the following ticks
// until the rows are free, and a stop of the running time drops it.
class BusyTrainingWorker
{
public:
    // Returns only once the other thread holds the row mutex, so an arming right after it is sure
    // to find the rows busy. The program must outlive this object, as the thread keeps a reference
    // to its mutex.
    explicit BusyTrainingWorker(UI::PrgTraining& program)
            : m_holder([this, &program] {
                  QMutexLocker lock(&program.rowMutex());
                  m_held = true;
                  while (!m_release.load())
                      QThread::msleep(1);
              })
    {
        while (!m_held.load())
            QThread::msleep(1);
    }
    // Lets the thread go also when a test ends early; destroying a std::thread that is still
    // joinable would end the process.
    ~BusyTrainingWorker() { release(); }

    void release()
    {
        // The flag is set before the join, or the join would wait for ever. After it the mutex is
        // free, and a second call finds nothing to join.
        m_release = true;
        if (m_holder.joinable())
            m_holder.join();
    }

private:
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_release{false};
    // Declared last on purpose: members are initialised in this order, and the thread reads both
    // flags as soon as it starts.
    std::thread m_holder;
};

TEST_F(RunningTime, AnArmingThatFindsTheTrainingWorkerBusyIsTakenUpOnTheNextTicks)
{
    UI::TrainingWorker& rows = trainingLightRows(*race);
    rows.setRow(3, row(TLEnum::STATUS_RUNNING, startEvent(T)));
    BusyTrainingWorker busy(*UI::programOf<UI::PrgTrainingLight>(*race));
    enable();
    // The busy worker gives no reference at once, and enable() comes back without waiting for it.
    EXPECT_EQ(armedOrigin(), boost::none);
    tick(3);
    EXPECT_EQ(armedOrigin(), boost::none) << "still busy";
    busy.release();
    // One tick is enough and enable() is not called again: the arming left over from the first
    // call is carried out here.
    tick();
    EXPECT_EQ(armedOrigin(), T + HalfTenth) << "armed without another start";
    const boost::optional<uint> slot = runningTimeSlot();
    // Further ticks must not repeat the arming, which could move the job to another slot.
    tick(5);
    EXPECT_EQ(runningTimeSlot(), slot) << "armed once";
}

TEST_F(RunningTime, StoppingTheRunningTimeDropsTheArmingLeftForTheNextTick)
{
    UI::TrainingWorker& rows = trainingLightRows(*race);
    rows.setRow(3, row(TLEnum::STATUS_RUNNING, startEvent(T)));
    BusyTrainingWorker busy(*UI::programOf<UI::PrgTrainingLight>(*race));
    enable();
    // The stop comes while the rows are still held, when the arming is pending and there is no job
    // to stop yet. The three ticks after the release would have been enough to carry it out.
    handler.stopRunningTime();
    busy.release();
    tick(3);
    EXPECT_EQ(armedOrigin(), boost::none);
}

// The reference is looked for while the worker changes the statuses and
// copies the rows: every look finds a whole row or none.
TEST_F(RunningTime, TheTrainingRowsAreReadWhileTheWorkerChangesThem)
{
    UI::TrainingWorker& rows = trainingLightRows(*race);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // The starts stay within T to T + 9999, and this range gives the limits checked below: an
        // origin from T + 2500 up to, but not including, T + 12500.
        for (int pass = 0; pass < 10000; ++pass) {
            const int index = pass % rows.rowCount();
            rows.setRow(index, row(TLEnum::STATUS_CLEARED, startEvent(T + pass)));
            // Odd passes make the row running and even ones stopped, so the search meets rows that
            // count and rows that do not.
            rows.setRowStatus(index, pass % 2 ? TLEnum::STATUS_RUNNING : TLEnum::STATUS_SHOW_STOP);
            rows.swapRows(index, (index + 1) % rows.rowCount(), false);
            if (pass % 100 == 0)
                rows.copyRow(index, (index + 2) % rows.rowCount(), false);
            // A start of a shown row corrected in place: the rows share it.
            QMutexLocker lock(&rows.program()->rowMutex());
            // The start is null for a row that has none. The row mutex is held while the ticks
            // change, because other rows and the search may be using the same event object.
            if (const EventPtr start = rows.row((index + 3) % rows.rowCount()).startEvent)
                start->setTicks(T + pass);
        }
        done = true;
    });
    int armed = 0;
    // Arming goes on for as long as the worker makes changes. A look without an origin is allowed;
    // one with an origin must lie within the range of the starts.
    while (!done.load()) {
        enable();
        if (const boost::optional<qint64> origin = armedOrigin()) {
            ++armed;
            EXPECT_GE(*origin, T + HalfTenth);
            EXPECT_LT(*origin, T + HalfTenth + 10000);
        }
    }
    worker.join();
    // Without this the test would pass even if the rows had been found busy on every look.
    EXPECT_GT(armed, 0);
}

TEST_F(RunningTime, WorkersArmingAtOnceLeaveOneRecordedJob)
{
    singleStart(*race, startEvent(T));
    // Run by three threads at once, 900 armings in all, each of which stops the job before it and
    // takes a slot again.
    auto armRepeatedly = [this] {
        for (int i = 0; i < 300; ++i)
            enable();
    };
    std::thread first(armRepeatedly);
    std::thread second(armRepeatedly);
    armRepeatedly();
    first.join();
    second.join();

    const boost::optional<uint> slot = runningTimeSlot();
    ASSERT_TRUE(slot);
    // The mask must hold just the slot that the entry names. A further bit would be a job that
    // stopRunningTime() could not find, and the last check would then fail too.
    EXPECT_EQ(handler.allocationMask(), 1u << (31 - *slot)) << "no job left without an entry";
    handler.stopRunningTime();
    EXPECT_EQ(handler.allocationMask(), 0u);
}

// The stop worker writes the time field of the finish right after it stops
// the refresh: a pass under way ends first, and what the pass wrote reaches
// the field before the worker's text.
TEST_F(RunningTime, APassUnderWayEndsBeforeTheStopWorkerRewritesTheTimeField)
{
    UI::PrgSingleStart program;
    // Serves as the receiver and lives on the test's thread. A signal emitted on another thread is
    // therefore queued and reaches the list only in sendPostedEvents(), in the order of emission.
    QObject field;
    QStringList received;
    QObject::connect(&program, &UI::PrgSingleStart::stopTimeChanged, &field,
                     [&received](const QString& text, const QString&) { received << text; });

    QSemaphore passEntered;
    QSemaphore passMayEnd;
    std::atomic<bool> passEnded{false};
    handler.replaceCyclicEvent(
        CyclicHandler::RunningTimeEntry, false, 0, 0, 100, 0,
        [&](uint) {
            // Tells the test that a pass is under way, then holds it there. The text is emitted
            // before passEnded is set, so a stop that waited for the end finds the text already
            // queued.
            passEntered.release();
            passMayEnd.acquire();
            emit program.stopTimeChanged(QStringLiteral("0:12.3"), QString());
            passEnded = true;
        },
        5000);

    // The worker reaches the scheduler through the application's hooks.
    const auto applicationHooks = UI::SingleStartWorker::applicationHooks();
    // A copy, so that only the two scheduler hooks are replaced and the application's own set can
    // be put back unchanged at the end.
    auto hooks = std::make_shared<UI::SingleStartWorker::ApplicationHooks>(
        applicationHooks ? *applicationHooks : UI::SingleStartWorker::ApplicationHooks());
    std::atomic<bool> stopAsked{false};
    std::atomic<bool> stopReturned{false};
    std::atomic<bool> passEndedBeforeStopReturned{false};
    hooks->isCyclicEventActive = [this](int slot) { return handler.isCyclicEventActive(slot); };
    hooks->stopCyclicEvent = [&](int slot) {
        // Set before the call, so the test knows the stop has been asked for while it may still be
        // waiting. Whether the pass has ended is read directly after the stop returns, before
        // anything else can happen in between.
        stopAsked = true;
        handler.stopCyclicEvent(slot);
        passEndedBeforeStopReturned = passEnded.load();
        stopReturned = true;
    };
    UI::SingleStartWorker::setApplicationHooks(hooks);
    auto worker = std::make_unique<UI::StopThread>(&program, nullptr);
    QCoreApplication::sendPostedEvents();
    // Drops whatever was emitted while the worker was made; only the text of the pass and that of
    // the worker are to be compared.
    received.clear();
    // A pass left blocked would keep the scheduler from ending.
    const std::shared_ptr<void> releasePass(nullptr, [&passMayEnd](void*) { passMayEnd.release(); });

    bool entered = false;
    // Each tick is followed by a wait of up to 20 ms for the pass to begin on its thread, and the
    // count of 30 limits the whole.
    for (int i = 0; i < 30 && !entered; ++i) {
        tick();
        entered = passEntered.tryAcquire(1, 20);
    }
    ASSERT_TRUE(entered) << "no pass began";
    // Started only after the assertion above, which leaves the test when it fails: a thread still
    // joinable at that point would end the process. The checks up to the join are EXPECTs for the
    // same reason.
    std::thread workerThread([&worker] { worker->clearCurrentEvent(); });
    EXPECT_TRUE(waitUntil([&] { return stopAsked.load(); }));
    // Gives a stop that does not wait the time to return, so that the next check can notice it.
    QThread::msleep(20);
    EXPECT_FALSE(stopReturned.load()) << "the stop did not wait for the pass";
    passMayEnd.release();
    workerThread.join();
    EXPECT_TRUE(stopReturned.load());
    // Delivers the queued texts of the pass and the worker to the list, on this thread.
    QCoreApplication::sendPostedEvents();

    EXPECT_TRUE(passEndedBeforeStopReturned.load());
    // The empty text is the worker's and must come last; the other order would leave a running
    // time in the field after it was cleared.
    EXPECT_EQ(received, (QStringList{QStringLiteral("0:12.3"), QString()}));
    EXPECT_FALSE(handler.isCyclicEventActive(CyclicHandler::RunningTimeEntry));
    // The worker goes while the hooks it was made with are still set. They refer to variables of
    // this test, so the application's own are put back before the test ends.
    worker.reset();
    UI::SingleStartWorker::setApplicationHooks(applicationHooks);
}

} // namespace
} // namespace Kx::Qiv3::Test
