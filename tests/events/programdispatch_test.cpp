#include "../racedata/groupsfixture.h"
#include "paperrecorder.h"
#include "eventhandlerfixture.h"

#include "core/eventflags.h"
#include "core/psenum.h"
#include "core/sienum.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimminglaps.h"
#include "prgs/swimming/swimmingthread.h"
#include "printer/printer.h"
#include "ranking/resultslistmodel.h"
#include "recordingserial.h"

#include <QSignalSpy>

#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

namespace Flags = EventFlags;
using UI::RunningRace;

constexpr qint64 T0 = 10000000;
constexpr int StartLine = 1;
constexpr int LapLine = 2;
constexpr int StopLine = 3;

constexpr int SI = RunningRace::SingleStartProgram;
constexpr int SS = RunningRace::SimpleStopwatchProgram;
constexpr int PS = RunningRace::ParallelSlalomProgram;
constexpr int DT = RunningRace::DualTimerProgram;

// A dual-lane program whose tracks answer what the test gives them: their
// bibs and their statuses (tracks 1 to 4).
template <typename Program>
class TracksAnswered : public Program
{
public:
    std::array<boost::optional<uint>, 4> bibs;
    std::array<int, 4> statuses{};

    void setStatus(int track, int status)
    {
        if (track >= 1 && track <= int(statuses.size()))
            statuses[size_t(track - 1)] = status;
    }

    boost::optional<uint> getTrackBibNumber1() const override { return bibs[0]; }
    boost::optional<uint> getTrackBibNumber2() const override { return bibs[1]; }
    boost::optional<uint> getTrackBibNumber3() const override { return bibs[2]; }
    boost::optional<uint> getTrackBibNumber4() const override { return bibs[3]; }
    int getTrackStatus1() const override { return statuses[0]; }
    int getTrackStatus2() const override { return statuses[1]; }
    int getTrackStatus3() const override { return statuses[2]; }
    int getTrackStatus4() const override { return statuses[3]; }
};

// The single-start race of the handler's fixture with its three workers,
// the printer and serial lines that record what they are asked, and the
// workers' mailboxes.
class ProgramDispatchTest : public EventHandlerTest
{
protected:
    void SetUp() override
    {
        EventHandlerTest::SetUp();
        program().setStartThread(std::make_unique<UI::StartThread>());
        program().setLapThread(std::make_unique<UI::LapThread>());
        program().setStopThread(std::make_unique<UI::StopThread>());
        race->setOutputs(&printer, &serial);
        mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&mailboxes);
    }

    void TearDown() override
    {
        UI::CoreContext::setMailboxes(nullptr);
        mailboxes.deleteMailboxes();
        EventHandlerTest::TearDown();
    }

    UI::PrgSingleStart& program() { return *UI::programOf<UI::PrgSingleStart>(race); }

    // Where each impulse went: "buffer n" for a buffer, else the stored
    // events of the race as "bib/run/channel" with " skipped" for a skip.
    QString outcome()
    {
        QStringList parts;
        for (int index = 0; index < UI::EventBufferCount; ++index) {
            if (!buffers.buffer(index).events().isEmpty())
                parts.append(QStringLiteral("buffer %1").arg(index));
        }
        for (const EventPtr& event : race->eventsModel()->events()) {
            parts.append(QStringLiteral("%1/%2/%3%4")
                             .arg(event->BibNumber())
                             .arg(event->Run())
                             .arg(event->LogicalChannel())
                             .arg(event->hasFlag(Flags::SKIPPED_FLAG) ? QStringLiteral(" skipped") : QString()));
        }
        return parts.join(QStringLiteral(", "));
    }

    bool allRecordsConfirmed()
    {
        const auto records = rawRecords();
        return !records.isEmpty()
               && std::all_of(records.begin(), records.end(),
                              [](const EventPtr& record) { return record->hasFlag(Flags::CONFIRMED_FLAG); });
    }

    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    UI::WorkerMailboxes mailboxes;
};

struct SingleStartCase
{
    const char* name;
    SIEnum::SkipMode skipMode;
    bool isInEdit;
    // The edit menu's number for the next impulse without a bib (0: none)
    // and the kinds it may go to (0: any).
    uint numberInEditMenu;
    qint64 flagInEditMenu;
    bool isExitProgram;
    // The numbers the start and the stop worker wait for.
    uint startNumber;
    uint stopNumber;
    int line;
    // Where the impulse went (see outcome()).
    const char* outcome;
};

class SingleStartDispatchTest : public ProgramDispatchTest, public ::testing::WithParamInterface<SingleStartCase>
{
};

// For each single-start mode: whether the impulse reaches its worker's
// buffer, is stored by the dispatcher for a bib, or filed as skipped (run 1
// of the workers, under the next skip number). What the dispatcher files
// itself has its raw record confirmed.
TEST_P(SingleStartDispatchTest, FilesEachImpulseAsTheModeSays)
{
    const SingleStartCase& c = GetParam();
    program().setAutoSkip(c.skipMode);
    program().setIsInEdit(c.isInEdit);
    program().setNumberInEditMenu(c.numberInEditMenu);
    program().setFlagInEditMenu(c.flagInEditMenu);
    program().startThread()->setStartNumber(c.startNumber);
    program().stopThread()->setStopNumber(c.stopNumber);
    race->setIsExitProgram(c.isExitProgram);

    input(c.line, T0);

    EXPECT_EQ(outcome().toStdString(), c.outcome);
    const bool filedHere = !QString::fromLatin1(c.outcome).startsWith(QLatin1String("buffer"));
    EXPECT_EQ(allRecordsConfirmed(), filedHere);
}

INSTANTIATE_TEST_SUITE_P(
    SingleStartModes, SingleStartDispatchTest,
    ::testing::Values(
        SingleStartCase{"NoSkipStartGoesToItsWorker", SIEnum::NO_AUTOSKIP, false, 0, 0, false, 0, 0, StartLine,
                        "buffer 0"},
        SingleStartCase{"NoSkipStopGoesToItsWorker", SIEnum::NO_AUTOSKIP, false, 0, 0, false, 0, 0, StopLine,
                        "buffer 1"},
        SingleStartCase{"SkipAllStartWithoutBib", SIEnum::SKIP_ALL, false, 0, 0, false, 0, 0, StartLine,
                        "1/1/0 skipped"},
        // The edit menu gives the start bib 12: stored at once.
        SingleStartCase{"EditMenuStartIsStored", SIEnum::NO_AUTOSKIP, true, 12, 0, false, 0, 0, StartLine,
                        "12/1/0"},
        SingleStartCase{"EditMenuNumberOnlyForItsKind", SIEnum::NO_AUTOSKIP, true, 12, Flags::START_BIT_FLAG, false,
                        0, 0, StopLine, "1/1/65535 skipped"},
        SingleStartCase{"EditMenuWithoutNumberSkipsTheLap", SIEnum::NO_AUTOSKIP, true, 0, 0, false, 0, 0, LapLine,
                        "1/1/1 skipped"},
        SingleStartCase{"SkipAutoSkipsEveryStop", SIEnum::SKIP_AUTO, true, 12, 0, false, 0, 0, StopLine,
                        "1/1/65535 skipped"},
        SingleStartCase{"SkipAutoSkipsLapsWithoutBib", SIEnum::SKIP_AUTO, false, 0, 0, false, 0, 0, LapLine,
                        "1/1/1 skipped"},
        SingleStartCase{"SkipAutoLeavesStartsToTheWorker", SIEnum::SKIP_AUTO, false, 0, 0, false, 0, 0, StartLine,
                        "buffer 0"},
        // Semi-automatic with the program screen left: the workers' own
        // numbers are stored for them; without a number the impulse is
        // skipped.
        SingleStartCase{"SemiAutoLeftScreenStoresTheStartWorkersNumber", SIEnum::SKIP_SEMIAUTO, false, 0, 0, true, 7,
                        0, StartLine, "7/1/0"},
        SingleStartCase{"SemiAutoLeftScreenStoresTheStopWorkersNumber", SIEnum::SKIP_SEMIAUTO, false, 0, 0, true, 0,
                        9, StopLine, "9/1/65535"},
        SingleStartCase{"SemiAutoWithoutNumberSkipsTheStop", SIEnum::SKIP_SEMIAUTO, false, 0, 0, false, 0, 0,
                        StopLine, "1/1/65535 skipped"},
        SingleStartCase{"SemiAutoOnScreenLeavesTheStopToItsWorker", SIEnum::SKIP_SEMIAUTO, false, 0, 0, false, 0, 9,
                        StopLine, "buffer 1"}),
    [](const ::testing::TestParamInfo<SingleStartCase>& testCase) { return std::string(testCase.param.name); });

// A start stored by the dispatcher is sent and printed; for the start
// worker's own number the worker is told it has a start waiting and its
// number is used up.
TEST_F(ProgramDispatchTest, DirectStartIsSentPrintedAndTakesTheWorkersNumber)
{
    program().setAutoSkip(SIEnum::SKIP_SEMIAUTO);
    race->setIsExitProgram(true);
    program().startThread()->setStartNumber(7);
    input(StartLine, T0);
    ASSERT_EQ(serial.sentEvents().size(), 1);
    EXPECT_EQ(serial.sentEvents().first().kind, '0');
    EXPECT_EQ(serial.sentEvents().first().event->BibNumber(), 7);
    // One event line, of a time of day.
    const QStringList lines = paper.lines();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QLatin1Char('#')));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("TD 7 ")));
    EXPECT_TRUE(program().startThread()->isEventPending());
    EXPECT_EQ(program().startThread()->startNumber(), 0U);
}

// A start the dispatcher stores for the start worker's number shows the
// competitor's running time (command 512) on a board that shows it, or
// shows no one while the stop worker waits for it; in group mode while the
// board shows a member of its group, with the stop worker's bib and run.
struct RunningTimeCase
{
    const char* name;
    bool groupMode;
    boost::optional<uint> shownBib;
    uint stopNumber;
    bool stopAutoSearch;
    bool runningTimeOn;
    // The bib of the command sent; none when nothing is sent.
    boost::optional<uint> sentBib;
};

class RunningTimeBoardTest : public ProgramDispatchTest, public ::testing::WithParamInterface<RunningTimeCase>
{
};

TEST_P(RunningTimeBoardTest, DirectStartShowsTheRunningTimeWhereTheBoardAllows)
{
    const RunningTimeCase& c = GetParam();
    race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
    storeGroupRanges(*race, {{1, 6, 5, 5}});
    race->setIsGroupMode(c.groupMode);
    race->setRunningTimeFlag(c.runningTimeOn);
    UI::boardsOf(*race)->setBoardAthlete(c.shownBib, 1);
    program().setAutoSkip(SIEnum::SKIP_SEMIAUTO);
    program().setIsStopAutoSearch(c.stopAutoSearch);
    race->setIsExitProgram(true);
    program().startThread()->setStartNumber(7);
    program().stopThread()->setStopNumber(c.stopNumber);

    input(StartLine, T0);

    ASSERT_EQ(outcome().toStdString(), "7/1/0");
    const auto commands = UI::boardsOf(*race)->sentCommands();
    if (!c.sentBib) {
        EXPECT_TRUE(commands.isEmpty());
        return;
    }
    ASSERT_EQ(commands.size(), 1);
    const UI::RunningDisplayboard::BoardCommand& command = commands.first();
    EXPECT_EQ(command.board, 0);
    EXPECT_EQ(command.code, 512U);
    EXPECT_EQ(command.bibNumber, c.sentBib);
    EXPECT_EQ(command.run, 1U);
    EXPECT_EQ(command.logicalChannel, uint(Qiv3Enum::QNO_LOGICAL_CHANNEL));
    EXPECT_EQ(command.displayMode, uint(race->displayMode()));
    EXPECT_FALSE(command.stopPause || command.lapPause || command.value);
    EXPECT_TRUE(command.flag);
}

INSTANTIATE_TEST_SUITE_P(
    RunningTimes, RunningTimeBoardTest,
    ::testing::Values(RunningTimeCase{"BoardShowsTheCompetitor", false, 7u, 9, false, false, 7u},
                      RunningTimeCase{"BoardShowsAnother", false, 8u, 7, true, false, boost::none},
                      RunningTimeCase{"EmptyBoardWhileTheStopWaitsForIt", false, boost::none, 7, false, false, 7u},
                      RunningTimeCase{"EmptyBoardWhileTheStopSearches", false, 0u, 0, true, false, 7u},
                      RunningTimeCase{"EmptyBoardWhileTheStopWaitsForAnother", false, boost::none, 9, true, false,
                                      boost::none},
                      RunningTimeCase{"RunningTimeAlreadyShown", false, 7u, 9, false, true, boost::none},
                      RunningTimeCase{"GroupModeShowsNoMember", true, 4u, 3, false, false, boost::none}),
    [](const ::testing::TestParamInfo<RunningTimeCase>& testCase) { return std::string(testCase.param.name); });

// Once an impulse is in its buffer the display flags of the track it ends
// are cleared (all eight are set before), and a track showing its result
// keeps it on the boards: its result timer is loaded with the board's hold
// time (300) unless it runs already.
struct DisplayFlagsCase
{
    const char* name;
    int programType;
    int line;
    // The lap line's logical channel.
    qint64 lapChannel;
    // Dual timer: the track (0 to 3) of the first competitor in the stop
    // and lap queues, the half-turn options.
    int queueTrack;
    bool halfTurn;
    bool changeTrackAfterStart;
    // The track whose status is 1 (showing a result), the timer running.
    int resultTrack;
    int runningTimer;
    // The worker's state (show jumping, stopwatch) and the stopwatch's
    // configuration.
    int workerState;
    SSEnum::Configuration configuration;
    boost::optional<uint> shownBib;
    // The flags afterwards, tracks 1 to 4, two each; the timers started.
    const char* flags;
    const char* timers;
};

class DisplayFlagsTest : public ProgramDispatchTest, public ::testing::WithParamInterface<DisplayFlagsCase>
{
protected:
    void SetUp() override
    {
        ProgramDispatchTest::SetUp();
        auto hooks = application.hooks();
        hooks->isSoftwareTimerRunning = [this](int timer) { return timer == runningTimer; };
        hooks->startSoftwareTimer = [this](int timer, uint count) {
            startedTimers.append(QStringLiteral("%1:%2").arg(timer).arg(count));
        };
        HandleEvents::setApplicationHooks(hooks);
    }

    void prepareProgram(const DisplayFlagsCase& c)
    {
        race->setProgramType(c.programType);
        if (c.programType != RunningRace::SingleStartProgram)
            race->setProgram(nullptr);
        if (c.programType == RunningRace::DualTimerProgram) {
            auto program = std::make_unique<TracksAnswered<UI::PrgDualTimer>>();
            program->setIsHandleHalfTurn(c.halfTurn);
            program->setIsChangeTrackAfterStart(c.changeTrackAfterStart);
            program->setStatus(c.resultTrack, 1);
            // The first marker expected at the line of the impulse (the
            // down lane's is the stop line, the up lane's the lap line),
            // stored in the race file as the lists keep them.
            UI::DualTimerItemsListModelEx* before =
                c.line == StopLine ? program->listBeforeDown() : program->listBeforeUp();
            {
                auto item = Entities::EntityPtr<Entities::DualTimerItem>::create(
                    QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
                item->setidRace(raceEntity);
                item->setQueueIndex(before->listType());
                item->setItemIndex(c.queueTrack);
                ASSERT_TRUE(before->add(item));
            }
            race->setProgram(std::move(program));
        } else if (c.programType == RunningRace::ParallelSlalomProgram) {
            auto program = std::make_unique<TracksAnswered<UI::PrgParallelSlalom>>();
            program->setLeftTrackSide(uint(Flags::QPISTA_R));
            program->setStatus(c.resultTrack, 1);
            race->setProgram(std::move(program));
        } else if (c.programType == RunningRace::ShowJumpingProgram) {
            auto program = std::make_unique<UI::PrgShowJumping>();
            program->setTypeOfStop(0);
            program->setShowJumpingThread(std::make_unique<UI::ShowJumpingThread>());
            program->showJumpingThread()->setState(c.workerState);
            race->setProgram(std::move(program));
        } else if (c.programType == RunningRace::SimpleStopwatchProgram) {
            auto program = std::make_unique<UI::PrgSimpleStopwatch>();
            program->setConfiguration(c.configuration);
            program->setSimpleStopwatchThread(std::make_unique<UI::SimpleStopwatchThread>());
            program->simpleStopwatchThread()->setState(c.workerState);
            race->setProgram(std::move(program));
        } else {
            program().stopThread()->setStopNumber(9);
        }
    }

    QString flags() const
    {
        QString text;
        for (int track = 1; track <= RunningRace::DisplayTracks; ++track)
            text += QStringLiteral("%1%2").arg(race->displayFlag(track, 1)).arg(race->displayFlag(track, 2));
        return text;
    }

    int runningTimer = -1;
    QStringList startedTimers;
};

TEST_P(DisplayFlagsTest, ClearsTheFlagsOfTheTrackTheImpulseEnds)
{
    const DisplayFlagsCase& c = GetParam();
    runningTimer = c.runningTimer;
    prepareProgram(c);
    race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
    UI::boardsOf(*race)->setResultHoldTime(300);
    UI::boardsOf(*race)->setBoardAthlete(c.shownBib, 1);
    race->setPhysic2Logic(LapLine, uint(c.lapChannel));
    for (int track = 1; track <= RunningRace::DisplayTracks; ++track) {
        race->setDisplayFlag(track, 1, true);
        race->setDisplayFlag(track, 2, true);
    }

    input(c.line, T0);

    ASSERT_TRUE(onlyBufferedEvent()) << "the impulse is in its buffer";
    EXPECT_EQ(flags().toStdString(), c.flags);
    EXPECT_EQ(startedTimers.join(QLatin1Char(' ')).toStdString(), c.timers);
}

constexpr int SJ = RunningRace::ShowJumpingProgram;
constexpr auto NoConfig = SSEnum::NORMAL_MODE_CRONO_BASE;
const boost::optional<uint> NoOne;

INSTANTIATE_TEST_SUITE_P(
    DisplayFlags, DisplayFlagsTest,
    ::testing::Values(
        DisplayFlagsCase{"DualTimerStopEndsTheQueuesTrack", DT, StopLine, 1, 2, false, false, 3, -1, 0, NoConfig,
                         NoOne, "11110011", "13:300"},
        DisplayFlagsCase{"DualTimerStopWithoutResultStartsNoTimer", DT, StopLine, 1, 0, false, false, 3, -1, 0,
                         NoConfig, NoOne, "00111111", ""},
        DisplayFlagsCase{"DualTimerHalfTurnHandsTheStopOver", DT, StopLine, 1, 0, true, false, 1, -1, 0, NoConfig,
                         NoOne, "11111111", ""},
        DisplayFlagsCase{"DualTimerHalfTurnAfterTheTrackChange", DT, StopLine, 1, 1, true, true, 2, -1, 0, NoConfig,
                         NoOne, "11111111", ""},
        DisplayFlagsCase{"DualTimerShowsNothingWhileHeld", DT, StopLine, 1, 2, false, false, 3, 7, 0, NoConfig, NoOne,
                         "11111111", ""},
        DisplayFlagsCase{"DualTimerLapOfTheOtherSide", DT, LapLine, 2, 1, true, false, 2, -1, 0, NoConfig, NoOne,
                         "11111111", ""},
        DisplayFlagsCase{"DualTimerLapOnItsSide", DT, LapLine, 2, 0, true, false, 1, -1, 0, NoConfig, NoOne,
                         "00111111", "11:300"},
        DisplayFlagsCase{"DualTimerLapOtherThanTwo", DT, LapLine, 3, 0, false, false, 1, -1, 0, NoConfig, NoOne,
                         "11111111", ""},
        DisplayFlagsCase{"SlalomStopEndsTrackOne", PS, StopLine, 1, 0, false, false, 1, -1, 0, NoConfig, NoOne,
                         "00111111", "11:300"},
        DisplayFlagsCase{"SlalomCourseTwoStopEndsTrackTwo", PS, LapLine, 2, 0, false, false, 2, -1, 0, NoConfig,
                         NoOne, "11001111", "10:300"},
        DisplayFlagsCase{"SlalomResultTimerAlreadyRunning", PS, LapLine, 2, 0, false, false, 2, 10, 0, NoConfig, NoOne,
                         "11001111", ""},
        DisplayFlagsCase{"SingleStartStopWithAnEmptyBoard", SI, StopLine, 1, 0, false, false, 0, -1, 0, NoConfig,
                         NoOne, "00111111", ""},
        DisplayFlagsCase{"SingleStartStopWhileTheBoardShowsAnother", SI, StopLine, 1, 0, false, false, 0, -1, 0,
                         NoConfig, 8u, "01111111", ""},
        DisplayFlagsCase{"SingleStartStopOfTheShownCompetitor", SI, StopLine, 1, 0, false, false, 0, -1, 0, NoConfig,
                         9u, "00111111", ""},
        DisplayFlagsCase{"SingleStartLapWithAnEmptyBoard", SI, LapLine, 1, 0, false, false, 0, -1, 0, NoConfig, NoOne,
                         "10111111", ""},
        DisplayFlagsCase{"ShowJumpingStartAfterTheRoundEnded", SJ, StartLine, 1, 0, false, false, 0, -1, 10, NoConfig,
                         NoOne, "00111111", ""},
        DisplayFlagsCase{"ShowJumpingStartDuringTheRound", SJ, StartLine, 1, 0, false, false, 0, -1, 2, NoConfig,
                         NoOne, "11111111", ""},
        DisplayFlagsCase{"CountdownStartWhileItCounts", SS, StartLine, 1, 0, false, false, 0, -1, 1, SSEnum::COUNTDOWN,
                         NoOne, "00111111", ""},
        DisplayFlagsCase{"StopwatchStopKeepsTheRunningTime", SS, StopLine, 1, 0, false, false, 0, -1, 2, NoConfig,
                         NoOne, "01111111", ""}),
    [](const ::testing::TestParamInfo<DisplayFlagsCase>& testCase) { return std::string(testCase.param.name); });

// A swimming lap: the lane that takes it gets it through the lap buffer;
// an impulse no lane takes is filed as a skipped lap of the current run
// with the lap its classification predicted (the finish, 65535, for the
// heat's last lap), its lane, side and kind kept on the stored event, and
// listed in the results in their sequence-with-lane mode, unless it is the
// start's own bounce on a pad (under 2 s after a started heat's start) or
// no heat is being swum. Rowing impulses and the generic lap go to the
// worker as they came.
struct SwimmingLapCase
{
    const char* name;
    SWEnum::Configuration configuration;
    // The lane input's code (touch pads 31 to 40, manual buttons 11 to 20,
    // + 100 at the far end) and the flags of its lane (3) on both sides.
    qint64 channel;
    uint laneFlags;
    // The current heat: none when its state is -1; its start this long
    // before the impulse; its flags.
    int heatState;
    qint64 startBefore;
    uint heatFlags;
    const char* outcome;
    // The lane written into the impulse (0: none); results rows added; tone.
    qint64 lane;
    int resultRows;
    bool tone;
    // The pool's timed ends and the heat's laps.
    uint sides = 1;
    uint totalLaps = 1;
    // The side bit and kind the classification gave the impulse, kept on
    // the buffered or the stored skipped event (0: none).
    qint64 classified = 0;
};

class SwimmingLapTest : public ProgramDispatchTest, public ::testing::WithParamInterface<SwimmingLapCase>
{
};

constexpr qint64 SideBits = UI::SwimmingLaps::Side0Bit | UI::SwimmingLaps::Side1Bit;
constexpr qint64 KindBits = qint64(0x1F) << 32;

TEST_P(SwimmingLapTest, EachLapGoesToItsLaneOrIsFiledAsSkipped)
{
    const SwimmingLapCase& c = GetParam();
    race->setProgram(nullptr);
    race->setProgramType(RunningRace::SwimmingProgram);
    auto program = std::make_unique<UI::PrgSwimming>();
    program->setConfiguration(c.configuration);
    program->setTotalSides(c.sides);
    program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
    UI::SwimmingThread& worker = *program->swimmingThread();
    UI::SwimmingThread::SwimmingHeat heat;
    heat.totalLaps = c.totalLaps;
    heat.lanes[2].flags = c.laneFlags;
    heat.lanes[2].flags2 = c.laneFlags;
    worker.setSwimmingHeat(race->currentRun(), heat);
    if (c.heatState >= 0) {
        worker.setCurrentHeat(UI::SwimmingThread::CurrentHeat{c.heatState, T0 - c.startBefore, c.heatFlags});
        // The heat's start, which the results time its rows from.
        EventPtr start = EventPtr::create(newEventKey());
        start->setRun(race->currentRun());
        start->setTicks(T0 - c.startBefore);
        worker.setReferenceStart(start);
    }
    race->setProgram(std::move(program));
    race->setResultsModel(std::make_unique<UI::ResultsListModel>(race.data()));
    race->resultsModel()->setResultMode(UI::ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX);
    race->setPhysic2Logic(LapLine, uint(c.channel));

    input(LapLine, T0);

    EXPECT_EQ(outcome().toStdString(), c.outcome);
    const bool toWorker = QString::fromLatin1(c.outcome) == QLatin1String("buffer 2");
    EXPECT_EQ(allRecordsConfirmed(), !toWorker);
    const QVector<EventPtr> stored = race->eventsModel()->events();
    const EventPtr event = toWorker ? onlyBufferedEvent() : stored.isEmpty() ? EventPtr() : stored.first();
    if (event) {
        EXPECT_EQ(event->Aux(), c.lane ? boost::optional<qint64>(c.lane) : boost::none);
        EXPECT_EQ(event->Flag() & (SideBits | KindBits), c.classified);
        // What the classification left alone keeps the channel it came with.
        if (c.classified == 0) {
            EXPECT_EQ(event->LogicalChannel(), c.channel);
        }
    }
    EXPECT_EQ(race->resultsModel()->rowCount(), c.resultRows);
    QMutexLocker lock(&application.mutex);
    EXPECT_EQ(application.tones.contains(HandleEvents::LapTone), c.tone);
}

constexpr uint PresentArmed = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ARMATA;
constexpr uint PresentLocked = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_LOCKED;
// The configuration whose pad input is the lane's button; the test sets
// the pool's ends itself.
constexpr auto ButtonOnPad = SWEnum::CONFIGURAZIONE_MANUALE;
constexpr qint64 TouchAtFinish = UI::SwimmingLaps::Side0Bit | (qint64(UI::SwimmingThread::TouchPadKind) << 32);
constexpr qint64 TouchAtFarEnd = UI::SwimmingLaps::Side1Bit | (qint64(UI::SwimmingThread::TouchPadKind) << 32);
constexpr qint64 ManualAtFinish = UI::SwimmingLaps::Side0Bit | (qint64(UI::SwimmingThread::ManualKind) << 32);

INSTANTIATE_TEST_SUITE_P(
    SwimmingLaps, SwimmingLapTest,
    ::testing::Values(
        SwimmingLapCase{"TouchOfAnArmedLane", ButtonOnPad, 33, PresentArmed, 3, 500000, 0, "buffer 2", 3, 0, true, 1, 1,
                        TouchAtFinish},
        SwimmingLapCase{"TouchOfAnUnarmedLaneIsSkipped", ButtonOnPad, 33, SWEnum::FLAG_LANE_PRESENTE, 3, 500000, 0,
                        "1/1/65535 skipped", 3, 1, true, 1, 1, TouchAtFinish},
        SwimmingLapCase{"ManualButtonOfALockedLane", ButtonOnPad, 13, PresentLocked, 3, 500000, 0, "buffer 2", 3, 0,
                        true, 1, 1, ManualAtFinish},
        SwimmingLapCase{"TouchOfALockedLaneIsSkipped", ButtonOnPad, 33, PresentLocked | SWEnum::FLAG_LANE_ARMATA, 3,
                        500000, 0, "1/1/65535 skipped", 3, 1, true, 1, 1, TouchAtFinish},
        SwimmingLapCase{"TouchAt1_5sAfterTheStartIsItsBounce", ButtonOnPad, 33, 0, 3, 75000, 0, "", 0, 0, true},
        SwimmingLapCase{"TouchAt2_5sAfterTheStartIsSkipped", ButtonOnPad, 33, 0, 3, 125000, 0, "1/1/65535 skipped", 3, 1,
                        true, 1, 1, TouchAtFinish},
        SwimmingLapCase{"TouchBeforeTheHeatStartedIsSkipped", ButtonOnPad, 33, 0, 2, 75000, 0, "1/1/65535 skipped", 3,
                        1, true, 1, 1, TouchAtFinish},
        SwimmingLapCase{"TouchWithoutHeatIsIgnored", ButtonOnPad, 33, 0, -1, 0, 0, "", 0, 0, true},
        // Four laps in a pool timed at both ends: the first lap ends at the
        // far end, the second at the finish end; a skipped one keeps the
        // lap it would have counted.
        SwimmingLapCase{"FarEndTouchOfTheFirstOfFourLapsIsSkippedAsLap1", SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI, 133,
                        SWEnum::FLAG_LANE_PRESENTE, 3, 500000, 0, "1/1/1 skipped", 3, 1, true, 2, 4, TouchAtFarEnd},
        SwimmingLapCase{"FinishEndTouchOfFourLapsIsSkippedAsLap2", SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI, 33,
                        SWEnum::FLAG_LANE_PRESENTE, 3, 500000, 0, "1/1/2 skipped", 3, 1, true, 2, 4, TouchAtFinish},
        SwimmingLapCase{"FarEndTouchOfAnArmedLaneOfFourLaps", SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI, 133,
                        PresentArmed, 3, 500000, 0, "buffer 2", 3, 0, true, 2, 4, TouchAtFarEnd},
        // The generic lap of the AUX line is no lane's, whatever lane its
        // code might be read as (lane 6, which is not in use here).
        SwimmingLapCase{"GenericLapGoesToTheWorkerAsItCame", SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI,
                        Qiv3Enum::QLAP_GENERIC, PresentArmed, 3, 500000, 0, "buffer 2", 0, 0, true, 2, 4},
        SwimmingLapCase{"RowingImpulsesAllGoToTheWorker", SWEnum::CONFIGURAZIONE_CANOTTAGGIO, 33, 0, 3, 500000, 0,
                        "buffer 2", 0, 0, true},
        SwimmingLapCase{"ClimbingSoundsOnlyWithItsHeatFlag", SWEnum::CONFIGURAZIONE_CLIMBING, 33, 0, 3, 500000, 0,
                        "1/1/65535 skipped", 3, 1, false, 1, 1, TouchAtFinish},
        SwimmingLapCase{"ClimbingHeatWithTheFlagSounds", SWEnum::CONFIGURAZIONE_CLIMBING, 33, 0, 3, 500000, 4,
                        "1/1/65535 skipped", 3, 1, true, 1, 1, TouchAtFinish}),
    [](const ::testing::TestParamInfo<SwimmingLapCase>& testCase) { return std::string(testCase.param.name); });

// A bib that has its start (or its finish) already: the second is skipped.
TEST_F(ProgramDispatchTest, SecondDirectStopOfABibIsSkipped)
{
    program().setIsInEdit(true);
    program().setNumberInEditMenu(12);
    input(StopLine, T0);
    program().setNumberInEditMenu(12);
    input(StopLine, T0 + 100000);
    EXPECT_EQ(outcome().toStdString(), "12/1/65535, 1/1/65535 skipped");
    const auto requests = program().stopThread()->resultRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().bibNumber, 12U);
}

// An impulse handed to a worker's buffer marks that worker.
TEST_F(ProgramDispatchTest, BufferedImpulsesMarkTheirWorkers)
{
    input(StartLine, T0);
    input(LapLine, T0);
    EXPECT_TRUE(program().startThread()->isEventPending());
    EXPECT_TRUE(program().lapThread()->isEventPending());
    EXPECT_FALSE(program().stopThread()->isEventPending());
}

// A show-jumping judge's radio impulse (bib 5 from line 2 of the first
// radio port) is printed and handed to the worker as a call; nothing is
// stored and its bounce is dropped.
TEST_F(ProgramDispatchTest, ShowJumpingJudgeImpulseIsACallNotAnEvent)
{
    race->setProgram(nullptr);
    race->setProgramType(RunningRace::ShowJumpingProgram);
    race->setProgram(std::make_unique<UI::PrgShowJumping>());
    UI::programOf<UI::PrgShowJumping>(race)->setIsPenaltyFromTolmar(true);
    for (qint64 ticks : {T0, T0 + 5000, T0 + 10010}) {
        auto event = EventPtr::create(newEventKey());
        event->setidRace(race->race());
        event->setBibNumber(5);
        event->setPhysicalChannel(178);
        event->setTicks(ticks);
        EventPtr record;
        EXPECT_FALSE(handler->putRawEvent(event, record, false, false, false));
    }
    QStringList printed;
    for (const UI::TestPaper::PaperRecorder::Piece& piece : paper.pieces())
        printed.append(QStringLiteral("%1 %2").arg(piece.largeLF ? 0 : 1).arg(piece.text));
    EXPECT_EQ(printed, (QStringList{QStringLiteral("1 Judge: 2\r\n"), QStringLiteral("1 Judge: 2\r\n")}));
    QStringList calls;
    while (const auto command = UI::Utils::getMailboxCommand(3, 0))
        calls.append(QStringLiteral("%1 %2 %3").arg(command->id).arg(command->a.toLongLong()).arg(command->b.isValid() ? 1 : 0));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("16 5 0"), QStringLiteral("16 5 0")}));
    EXPECT_TRUE(outcome().isEmpty());
}

struct ConversionCase
{
    const char* name;
    int programType;
    // Parallel slalom: the left course and the start mode.
    uint leftTrackSide;
    PSEnum::StartMode startMode;
    bool isStartLikeStop;
    // The state of the stopwatch, or of the slalom's courses 1 and 2.
    int state1;
    int state2;
    qint64 channelIn;
    qint64 channelOut;
};

class ChannelConversionTest : public ProgramDispatchTest, public ::testing::WithParamInterface<ConversionCase>
{
};

// The parallel slalom with the blue course on the left swaps the courses'
// channels; a start while running becomes a stop where starts count as
// stops.
TEST_P(ChannelConversionTest, ConvertsTheLogicalChannelBeforeRouting)
{
    const ConversionCase& c = GetParam();
    race->setProgram(nullptr);
    race->setProgramType(c.programType);
    if (c.programType == RunningRace::ParallelSlalomProgram) {
        auto slalom = std::make_unique<UI::PrgParallelSlalom>();
        slalom->setLeftTrackSide(c.leftTrackSide);
        slalom->setStartMode(c.startMode);
        slalom->setIsStartLikeStop(c.isStartLikeStop);
        slalom->setParallelSlalomThread(std::make_unique<UI::ParallelSlalomThread>());
        slalom->parallelSlalomThread()->setStatus(1, PSEnum::Status(c.state1));
        slalom->parallelSlalomThread()->setStatus(2, PSEnum::Status(c.state2));
        race->setProgram(std::move(slalom));
    } else {
        auto stopwatch = std::make_unique<UI::PrgSimpleStopwatch>();
        stopwatch->setIsStartLikeStop(c.isStartLikeStop);
        stopwatch->setSimpleStopwatchThread(std::make_unique<UI::SimpleStopwatchThread>());
        stopwatch->simpleStopwatchThread()->setState(c.state1);
        race->setProgram(std::move(stopwatch));
    }
    race->setPhysic2Logic(StartLine, uint(c.channelIn));
    input(StartLine, T0);
    const EventPtr filed = onlyBufferedEvent();
    ASSERT_TRUE(filed);
    EXPECT_EQ(filed->LogicalChannel(), c.channelOut);
}

constexpr uint Blue = uint(Flags::QPISTA_B);
constexpr uint Red = uint(Flags::QPISTA_R);
constexpr qint64 Stop = Qiv3Enum::QSTOP;

INSTANTIATE_TEST_SUITE_P(
    ProgramChannels, ChannelConversionTest,
    ::testing::Values(
        ConversionCase{"SlalomSingleStartKeepsTheStart", PS, Blue, PSEnum::START_UNICO, false, 0, 0, 0, 0},
        ConversionCase{"SlalomSingleStartKeepsCourseTwosStart", PS, Blue, PSEnum::START_UNICO, false, 0, 0, 1, 1},
        ConversionCase{"SlalomStopBecomesCourseTwosStop", PS, Blue, PSEnum::START_UNICO, false, 0, 0, Stop, 2},
        ConversionCase{"SlalomCourseTwosStopBecomesTheStop", PS, Blue, PSEnum::START_UNICO, false, 0, 0, 2, Stop},
        ConversionCase{"SlalomLapThreeBecomesFour", PS, Blue, PSEnum::START_UNICO, false, 0, 0, 3, 4},
        ConversionCase{"SlalomLapSixBecomesFive", PS, Blue, PSEnum::START_UNICO, false, 0, 0, 6, 5},
        ConversionCase{"SlalomSplitStartsSwap", PS, Blue, PSEnum::START_SDOPPIATO, false, 0, 0, 0, 1},
        ConversionCase{"SlalomRedOnTheLeftKeepsItAll", PS, Red, PSEnum::START_SDOPPIATO, false, 0, 0, Stop, Stop},
        ConversionCase{"SlalomStartWhileCourseOneRunsIsItsStop", PS, Red, PSEnum::START_SDOPPIATO, true, 2, 0, 0,
                       Stop},
        ConversionCase{"SlalomCourseTwoStartWhileItRunsIsItsStop", PS, Red, PSEnum::START_SDOPPIATO, true, 0, 1, 1, 2},
        ConversionCase{"SlalomStartWhileStoppedStaysAStart", PS, Red, PSEnum::START_SDOPPIATO, true, 3, 0, 0, 0},
        ConversionCase{"StopwatchStartWhileRunningIsAStop", SS, Red, PSEnum::START_UNICO, true, 1, 0, 0, Stop},
        ConversionCase{"StopwatchStartWhileIdleStaysAStart", SS, Red, PSEnum::START_UNICO, true, 0, 0, 0, 0},
        ConversionCase{"StopwatchWithoutTheOptionKeepsTheStart", SS, Red, PSEnum::START_UNICO, false, 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ConversionCase>& testCase) { return std::string(testCase.param.name); });

// The running serial output. A line's record waits for a competitor's start
// (state 1 or 6) or shows it running (state 2); an accepted impulse of that
// bib, channel and run brings it in step.
struct RunningOutputCase
{
    const char* name;
    int programType;
    // Single start: the semi-automatic mode with the program screen left
    // (the dispatcher stores the impulse itself) and the lap mode.
    bool storedDirectly;
    SIEnum::LapMode lapMode;
    uint startNumber;
    uint stopNumber;
    // Dual-lane programs: the bibs on the red and the blue track.
    uint redBib;
    uint blueBib;
    int line;
    // The record of output line 2 before the impulse (line 1 stays empty).
    int state;
    uint bib;
    uint channel;
    uint run;
    bool stopTicksSet;
    qint64 firstTime;
    // Afterwards: the state, start and stop ticks, the running mark, whether
    // the line is sent and whether it is restarted.
    int stateAfter;
    bool startTaken;
    bool stopTaken;
    bool running;
    bool sent;
    bool restarted;
};

class RunningOutputTest : public ProgramDispatchTest, public ::testing::WithParamInterface<RunningOutputCase>
{
};

TEST_P(RunningOutputTest, AnAcceptedImpulseUpdatesTheLineOfItsCompetitor)
{
    const RunningOutputCase& c = GetParam();
    if (c.programType == RunningRace::DualTimerProgram) {
        race->setProgram(nullptr);
        race->setProgramType(RunningRace::DualTimerProgram);
        auto program = std::make_unique<TracksAnswered<UI::PrgDualTimer>>();
        program->bibs = {c.redBib, c.blueBib, boost::none, boost::none};
        race->setProgram(std::move(program));
    } else {
        program().setLapMode(c.lapMode);
        program().startThread()->setStartNumber(c.startNumber);
        program().stopThread()->setStopNumber(c.stopNumber);
        if (c.storedDirectly) {
            program().setAutoSkip(SIEnum::SKIP_SEMIAUTO);
            race->setIsExitProgram(true);
        }
    }
    UI::Serial::RunningTimeOutput before;
    before.state = c.state;
    before.bib = c.bib;
    before.logicalChannel = c.channel;
    before.run = c.run;
    if (c.stopTicksSet)
        before.finishTime = T0 - 1000;
    if (c.firstTime != 0)
        before.offset = c.firstTime;
    serial.setRunningOutput(2, before);
    QSignalSpy sent(&serial, &UI::Serial::serialOutDynamicAsync);

    input(c.line, T0);

    const UI::Serial::RunningTimeOutput after = serial.runningOutput(2);
    EXPECT_EQ(after.state, c.stateAfter);
    EXPECT_EQ(after.startTime, c.startTaken ? boost::optional<qint64>(T0) : boost::none);
    EXPECT_EQ(after.finishTime,
              c.stopTaken ? boost::optional<qint64>(T0) : before.finishTime);
    EXPECT_EQ(after.running, c.running);
    EXPECT_EQ(sent.size(), c.sent ? 1 : 0);
    if (c.sent && !sent.isEmpty()) {
        EXPECT_EQ(sent.at(0).at(0).toInt(), 2);
    }
    EXPECT_EQ(serial.runningOutputRestarts(), c.restarted ? QVector<int>{2} : QVector<int>{});
    EXPECT_EQ(serial.runningOutput(1).state, 0) << "the other line has no competitor";
}

constexpr auto Auto = SIEnum::LAP_MODE_AUTO;
constexpr auto Manual = SIEnum::LAP_MODE_MANUAL;

INSTANTIATE_TEST_SUITE_P(
    RunningOutputs, RunningOutputTest,
    ::testing::Values(
        // A start without bib belongs to the start worker's number.
        RunningOutputCase{"StartOfTheWaitingBibStartsItsLine", SI, false, Auto, 7, 0, 0, 0, StartLine, 1, 7, 0, 1,
                          false, 0, 3, true, false, true, true, true},
        RunningOutputCase{"StartAfterItsStopFinishesTheLine", SI, false, Auto, 7, 0, 0, 0, StartLine, 6, 7, 0, 1, true,
                          0, 4, true, false, false, true, true},
        RunningOutputCase{"StartWithAFirstTimeIsNotSentAgain", SI, false, Auto, 7, 0, 0, 0, StartLine, 1, 7, 0, 1,
                          false, 500, 3, true, false, true, false, true},
        RunningOutputCase{"StartOfAnotherBibLeavesTheLine", SI, false, Auto, 8, 0, 0, 0, StartLine, 1, 7, 0, 1, false,
                          0, 1, false, false, false, false, false},
        RunningOutputCase{"StartOfAnotherRunLeavesTheLine", SI, false, Auto, 7, 0, 0, 0, StartLine, 1, 7, 0, 2, false,
                          0, 1, false, false, false, false, false},
        // A stop belongs to the stop worker's number.
        RunningOutputCase{"StopOfTheRunningBibFinishesTheLine", SI, false, Auto, 0, 9, 0, 0, StopLine, 2, 9, 65535, 1,
                          false, 0, 4, false, true, false, true, false},
        RunningOutputCase{"ManualLapIsTheStopWorkersBib", SI, false, Manual, 0, 9, 0, 0, LapLine, 2, 9, 1, 1, false, 0,
                          4, false, true, false, true, false},
        RunningOutputCase{"AutomaticLapBelongsToNoOne", SI, false, Auto, 0, 9, 0, 0, LapLine, 2, 9, 1, 1, false, 0, 2,
                          false, false, false, false, false},
        // Stored by the dispatcher for the start worker's number: the stored
        // event's own record has started the line (aligned on the start,
        // its first record due on the grid) before the dispatcher looks.
        RunningOutputCase{"DirectlyStoredStartStartsItsLine", SI, true, Auto, 7, 0, 0, 0, StartLine, 1, 7, 0, 1,
                          false, 0, 3, true, false, true, false, false},
        // Without a bib, the red track's bib or the blue one's.
        RunningOutputCase{"DualTimerStartOfTheBlueBib", DT, false, Auto, 0, 0, 4, 5, StartLine, 1, 5, 0, 1, false, 0,
                          3, true, false, true, true, true}),
    [](const ::testing::TestParamInfo<RunningOutputCase>& testCase) { return std::string(testCase.param.name); });

// The hippodrome stopwatch numbers each passage by the chosen sequence: a
// lap line at point 1 in any window, the finish line at point 2 from 2 s
// after the start.
struct HippodromeCase
{
    const char* name;
    bool started;
    // The channel of the passage the worker took last (-1: none).
    qint64 currentChannel;
    int line;
    qint64 afterStart;
    // The buffer and channel the impulse gets; -1 when it is dropped.
    int buffer;
    qint64 channel;
};

class HippodromeTest : public ProgramDispatchTest, public ::testing::WithParamInterface<HippodromeCase>
{
};

TEST_P(HippodromeTest, EachPassageIsNumberedByTheChosenSequence)
{
    const HippodromeCase& c = GetParam();
    race->setProgram(nullptr);
    race->setProgramType(RunningRace::SimpleStopwatchProgram);
    auto stopwatch = std::make_unique<UI::PrgSimpleStopwatch>();
    stopwatch->setConfiguration(SSEnum::CRONO_IPPODROMI);
    UI::HippodromeSequence sequence;
    sequence.Code = QStringLiteral("M1");
    sequence.Items = {UI::HippodromeItem{0, 0, 800, LapLine}, UI::HippodromeItem{100000, 0, 0, StopLine}};
    stopwatch->setHippodromeSequences({sequence});
    stopwatch->setCurrentHippodromeSequence(0);
    stopwatch->setCurrentLapToBeStop(2);
    stopwatch->setSimpleStopwatchThread(std::make_unique<UI::SimpleStopwatchThread>());
    if (c.started) {
        auto start = EventPtr::create(newEventKey());
        start->setTicks(T0);
        stopwatch->simpleStopwatchThread()->setStartEvent(start);
    }
    if (c.currentChannel >= 0) {
        auto current = EventPtr::create(newEventKey());
        current->setLogicalChannel(c.currentChannel);
        stopwatch->simpleStopwatchThread()->setCurrentEvent(current);
    }
    race->setProgram(std::move(stopwatch));

    input(c.line, T0 + c.afterStart);

    const EventPtr filed = onlyBufferedEvent();
    if (c.buffer < 0) {
        EXPECT_FALSE(filed);
        EXPECT_TRUE(allRecordsConfirmed()) << "a dropped passage is never replayed";
        return;
    }
    ASSERT_TRUE(filed);
    EXPECT_EQ(bufferOf(filed->idEvent().toString()), c.buffer);
    EXPECT_EQ(filed->LogicalChannel(), c.channel);
}

INSTANTIATE_TEST_SUITE_P(
    HippodromeSequences, HippodromeTest,
    ::testing::Values(HippodromeCase{"FirstPointIsLapOne", true, -1, LapLine, 50000, UI::LAP_EVENTS_BUFFER, 1},
                      HippodromeCase{"LastPointIsTheFinish", true, 1, StopLine, 200000, UI::STOP_EVENTS_BUFFER, Stop},
                      HippodromeCase{"FinishMaySkipAPoint", true, -1, StopLine, 200000, UI::STOP_EVENTS_BUFFER, Stop},
                      HippodromeCase{"FinishBeforeItsWindowIsDropped", true, -1, StopLine, 50000, -1, 0},
                      HippodromeCase{"PointAlreadyPassedIsDropped", true, 1, LapLine, 150000, -1, 0},
                      HippodromeCase{"NothingAfterTheFinish", true, Stop, StopLine, 300000, -1, 0},
                      HippodromeCase{"NothingBeforeTheStart", false, -1, LapLine, 50000, -1, 0},
                      HippodromeCase{"StartIsNeverChecked", false, -1, StartLine, 0, UI::START_EVENTS_BUFFER, 0}),
    [](const ::testing::TestParamInfo<HippodromeCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Kx::Qiv3::Test
