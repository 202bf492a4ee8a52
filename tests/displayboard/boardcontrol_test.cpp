// The operations on the boards as a whole, on a single-start race in a real
// race file: the lock on one athlete and its release, blanking the boards
// and bringing them back, showing an athlete again after his finish was
// annulled, the rolling ranking, and showing the boards again after the
// rankings or the groups changed; read in the queues and off a board's
// socket.
#include "../racedata/groupsfixture.h"
#include "boardclient.h"
#include "clockedboardfixture.h"
#include "fixtureevents.h"
#include "testsupport.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/swenum.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/serial.h"

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Named apart: the unity build puts the test files together.
namespace boardcontrol_test {

using namespace Kx::Qiv3;
namespace QivTest = Kx::Qiv3::Test;
using QivTest::FixtureEvent;
using QivTest::pumpUntil;
using QivTest::splitFrames;
using UI::RunningDisplayboard;
using Command = UI::DisplayboardCommand;
using Frames = std::vector<std::string>;

// Event times are counted in ticks, so the offsets from Now below are multiples of this: an event
// at Now - 10 * Second lies ten seconds before the moment the fixture's clock shows.
constexpr qint64 Second = TicksPerSecond;
constexpr qint64 Now = QivTest::ClockedBoardTest::Now;
constexpr uint Bib = 7;
constexpr uint OtherBib = 8;
// Page 0 shows the running time on line 0; the probe on line 1 writes what
// reached it.
constexpr uint TimeLine = 0;
// The probe has a line of its own so that its frames can be told from page 0's by their header
// alone, which holds the position; probedOf sorts them that way.
constexpr uint ProbeLine = 1;
constexpr int MarkPosition = 15 * 256;

// Frames are compared as hex text, because a failed expectation then prints control bytes legibly:
// ESC followed by "A" reads "1b 41". A frame that begins with certain bytes also begins with their
// hex text, which probedOf relies on.
std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

// The expected frame is built with the BoardFrames functions rather than written out as bytes. The
// cases thus check which text stands on which line and in what order, and leave the encoding of a
// frame out of their scope.
std::string textFrame(uint line, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(int(line) * 256, UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// What the probe writes for a command: board set, code and bib.
QByteArray probeText(uint boardSet, uint code, const boost::optional<uint>& bib)
{
    // A missing bib is written as "-" and not as 0, because the boards send both and the cases
    // tell them apart: a blanking from clear() reaches the probe with "-", while the one closing a
    // swimming heat's results on board set 1 carries bib 0.
    const QString number = bib ? QString::number(*bib) : QStringLiteral("-");
    return QStringLiteral("%1:%2:%3").arg(boardSet).arg(code).arg(number).toLatin1();
}

// The expected side and the probe page both go through probeText, so a change to the probe's
// wording changes both together and needs no change in the cases.
std::string probed(uint boardSet, uint code, const boost::optional<uint>& bib = boost::none)
{
    return textFrame(ProbeLine, probeText(boardSet, code, bib));
}

// Page 0's clear: nine blanks at the start of its line.
const std::string TimeLineBlanked = textFrame(TimeLine, QByteArray(9, ' '));

// One call of the load hook of the hold timers: the board set it was for and the count loaded,
// which is compared with pauseScrollHundredths().
struct HoldLoad
{
    uint boardSet;
    uint count;
};

// Runs a board against a real race file and reads what it does from outside. A case calls open()
// first, which makes the race, the board, the two pages and the connected client; store(), send(),
// atFinish() and the frame readers need these. A case that loops over a table calls closeRace() at
// the end of each pass, so that the next open() begins with a fresh race and board.
class BoardControlTest : public QivTest::ClockedBoardTest
{
public:
    // The hold timers are set on the class, not on one board, so they would stay in force for the
    // cases that follow. Some of them capture a local vector or the fixture itself, which is gone
    // by then; they are taken away before the base class tears down the rest.
    void TearDown() override
    {
        RunningDisplayboard::setHoldTimers(nullptr);
        QivTest::ClockedBoardTest::TearDown();
    }

    void open(const char* configuration = "SI_AS")
    {
        // The configuration picks the program the race runs, so a case must name the one whose
        // program it later asks for: "SW_MA" before program<UI::PrgSwimming>(), for instance. The
        // default is the single start.
        stored = storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        race->setRealTimeRankingModel(
            std::make_unique<UI::RankingsListModelEx>(race.data(), race->idRace(), true, true));
        // The serial lines belong to the fixture and outlive the race. Records sent in one pass of
        // a table are therefore still in the list during the next, and a case that reads them has
        // to remember where its own begin.
        race->setOutputs(nullptr, &serial);
        board = std::make_unique<RunningDisplayboard>(race.data());
        // Emitted by hand once both models and the board exist, so that a slot connected to it
        // while they were being made runs with all of them in place.
        emit race->modelsReset();
        UI::DisplayFunctionMap pages;
        pages.insert(TimeLine, board->bdispFunctions().value(0));
        // The page function keeps the plain pointer instead of going through the fixture's member,
        // because RaceBoardsTest empties that member in closeRace() while the board still exists
        // in the race.
        RunningDisplayboard* shown = board.get();
        pages.insert(ProbeLine, [shown](Command command, uint line) {
            // The codes from GET_BOARD_TYPE to GET_NAME_WITH_DATA are questions to a page and draw
            // nothing, so the probe stays silent on them; otherwise they would turn up among the
            // expected frames. SHOW_ATHLETE is excepted by name, since the cases expect to see it
            // whatever its code is.
            const bool isQuery = command.code >= Command::GET_BOARD_TYPE && command.code <= Command::GET_NAME_WITH_DATA
                                 && command.code != Command::SHOW_ATHLETE;
            if (!isQuery)
                shown->tab_printf(int(line) * 256, "%s",
                                  probeText(command.boardIndex, command.code, command.bibNumber).constData());
            return QVariant();
        });
        board->replaceActiveBdispFunctions(pages);
        client = std::make_unique<QivTest::BoardClient>(board->serverPort());
        ASSERT_TRUE(client->isConnected());
        // The kernel may complete the connection before the server has accepted it, so
        // isConnected() alone is not enough. Frames written before the board counts the client
        // could miss it, and the first case to read would wait for them in vain.
        ASSERT_TRUE(pumpUntil([&] { return board->clientCount() > 0; }, QivTest::WaitMs));
    }

    // Sends one command to board set 0 with the board's own stop and lap pauses, as the run's time
    // unless the race or program decides otherwise. A case varies the code, the bib and the
    // channel; the channel matters for SHOW_TIME, where QSTOP makes it a finish time.
    void send(uint code, uint bib, uint logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL)
    {
        board->sendCommand(0, code, bib, 1, logicalChannel, Qiv3Enum::SHOW_MANCHE, board->stopHold(),
                           board->lapHold(), boost::none, false);
    }

    // The frames a call sent, up to a mark written after it; what was sent
    // before has arrived first.
    Frames framesOf(const std::function<void()>& call)
    {
        // The first mark flushes what earlier calls wrote. Without it, frames still on their way
        // from the setup would be counted as sent by this call. The size is taken after the flush
        // for the same reason.
        readUpToMark(client->received().size());
        const int before = client->received().size();
        call();
        return readUpToMark(before);
    }

    // Writes the mark and reads until the stream after the given offset ends with it. Bytes arrive
    // in order on the socket, so once the mark is there, everything written before it is there
    // too, and a call that sent nothing is recognised without waiting for a time to run out.
    Frames readUpToMark(int before)
    {
        board->tab_printf(MarkPosition, "mark");
        QByteArray mark = UI::BoardFrames::textHeader(MarkPosition, UI::BoardFrames::TextKind) + "mark";
        UI::BoardFrames::closeFrame(mark);
        // Asking for 0 bytes makes readAtLeast take what is waiting and return at once, since that
        // number is always reached. The event loop is kept turning by the pumpUntil around it,
        // until the mark is the last thing received.
        pumpUntil([&] { return client->readAtLeast(0, 0).mid(before).endsWith(mark); }, QivTest::WaitMs);
        QByteArray stream = client->received().mid(before);
        EXPECT_TRUE(stream.endsWith(mark));
        // The mark is removed before the split, so that an empty result means the call itself
        // wrote nothing. An empty stream counts as intact.
        stream.chop(mark.size());
        bool intact = false;
        Frames frames;
        for (const QByteArray& frame : splitFrames(stream, &intact))
            frames.push_back(described(frame));
        EXPECT_TRUE(intact);
        return frames;
    }

    // The frames the probe wrote, in order.
    Frames probedOf(const std::function<void()>& call)
    {
        const std::string probeHeader =
            described(UI::BoardFrames::textHeader(int(ProbeLine) * 256, UI::BoardFrames::TextKind));
        Frames probes;
        for (const std::string& frame : framesOf(call)) {
            if (frame.rfind(probeHeader, 0) == 0)
                probes.push_back(frame);
        }
        return probes;
    }

    // For cases in which page 0 and the probe both write and the order between their frames is not
    // what is being checked.
    static bool contains(const Frames& frames, const std::string& frame)
    {
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    // Puts the events into the race opened last and returns them in the order given, so that after
    // store({Start, Finish}) the finish is element 1. It needs the race entity that open() kept.
    std::vector<Entities::EntityPtr<Entities::Event>> store(const std::vector<FixtureEvent>& events)
    {
        return QivTest::storeFixtureEvents(*race, stored, events);
    }

    // The athlete the program's finish waits for.
    void atFinish(uint bib)
    {
        auto& prg = program<UI::PrgSingleStart>();
        // A worker the program already has is kept and merely given the athlete; a new one is made
        // when there is none.
        if (!prg.stopThread())
            prg.setStopThread(std::make_unique<UI::StopThread>(&prg));
        prg.stopThread()->setStopNumber(bib);
        prg.stopThread()->setStopRun(1);
    }

    // The race as it was stored in the file, set anew by each open(); store() needs it to attach
    // events to the race.
    Entities::EntityPtr<Entities::Race> stored;
    // The race's serial lines; no output is assigned unless a case does.
    UI::Serial serial;
};

// Start and Finish belong to the same athlete and run and lie 50 seconds apart. Stored alone,
// Start makes an athlete who is still running; stored with Finish, one who has a time.
const FixtureEvent Start{Bib, 1, Qiv3Enum::QSTART, Now - 60 * Second};
const FixtureEvent Finish{Bib, 1, Qiv3Enum::QSTOP, Now - 10 * Second};

TEST_F(BoardControlTest, ALockKeepsOtherAthletesOffBoardSetZeroUntilTheKeyReleasesIt)
{
    open();
    QSignalSpy lockChanges(board.get(), &RunningDisplayboard::isDisplayboardLockedChanged);

    // The finish channel is asked for, but no event is stored, so the athlete is shown without a
    // time. The next case stores a finish and gets SHOW_TIME from the same call.
    EXPECT_EQ(probedOf([&] { board->showCurrentAthlete(0, Bib, 1, Qiv3Enum::QSTOP); }),
              (Frames{probed(0, Command::SHOW_ATHLETE, Bib)}));
    EXPECT_TRUE(board->isDisplayboardLocked());
    EXPECT_EQ(board->boardAthlete().bibNumber, boost::optional<uint>(Bib));
    EXPECT_EQ(lockChanges.count(), 1);

    // Another athlete's commands are dropped; the locked one's still pass.
    EXPECT_TRUE(probedOf([&] { send(Command::SHOW_ATHLETE, OtherBib); }).empty());
    // The empty queue shows that the command was dropped and not put off. A queued one would
    // appear on the board as soon as the lock is released.
    EXPECT_TRUE(board->queuedCommands(0).isEmpty());
    EXPECT_EQ(board->currentCommand(0).bibNumber, boost::optional<uint>(Bib));
    EXPECT_EQ(probedOf([&] { send(Command::SHOW_ATHLETE, Bib); }), (Frames{probed(0, Command::SHOW_ATHLETE, Bib)}));

    // The key: the running time ends and the athlete is shown as he stands.
    EXPECT_EQ(probedOf([&] { board->handleLockKey(0, Bib, 1, Qiv3Enum::QSTOP); }),
              (Frames{probed(0, Command::STOP_RUNNING_TIME, 0u), probed(0, Command::SHOW_ATHLETE, Bib)}));
    EXPECT_FALSE(board->isDisplayboardLocked());
    EXPECT_EQ(lockChanges.count(), 2);
    EXPECT_EQ(probedOf([&] { send(Command::SHOW_ATHLETE, OtherBib); }),
              (Frames{probed(0, Command::SHOW_ATHLETE, OtherBib)}));
}

// The same call as in the case before, now with a finish in the file. The command becomes a finish
// time that carries the stop pause, as one sent when an athlete arrives would.
TEST_F(BoardControlTest, TheLockShowsTheFinishTimeWhenTheAthleteHasOne)
{
    open();
    store({Start, Finish});
    board->showCurrentAthlete(0, Bib, 1, Qiv3Enum::QSTOP);
    const Command shown = board->currentCommand(0);
    EXPECT_EQ(shown.code, uint(Command::SHOW_TIME));
    EXPECT_EQ(shown.logicalChannel, uint(Qiv3Enum::QSTOP));
    EXPECT_EQ(shown.holdTime, boost::optional<uint>(board->stopHold()));
}

TEST_F(BoardControlTest, AClearThatKeepsTheBoardsBlankActsOnceAndDropsCommandsUntilReenabled)
{
    open();
    send(Command::SHOW_ATHLETE, Bib);
    QSignalSpy clearedChanges(board.get(), &RunningDisplayboard::isClearedChanged);

    // All frames are read here, not just the probe's, because page 0 has to overwrite its running
    // time with blanks as well as the probe hearing of the command. Both board sets are cleared,
    // and the one probe page hears each of them.
    const Frames cleared = framesOf([&] { board->clear(true); });
    EXPECT_TRUE(board->isDisplayboardCleared());
    EXPECT_EQ(clearedChanges.count(), 1);
    EXPECT_TRUE(contains(cleared, TimeLineBlanked));
    EXPECT_TRUE(contains(cleared, probed(0, Command::CLEAR)));
    EXPECT_TRUE(contains(cleared, probed(1, Command::CLEAR)));
    for (int set : {0, 1}) {
        EXPECT_EQ(board->currentCommand(set).code, uint(Command::CLEAR)) << set;
        EXPECT_EQ(board->currentCommand(set).boardIndex, uint(set)) << set;
    }

    // The second clear does nothing, and nothing is shown while cleared;
    // a refresh is for boards that are shown.
    EXPECT_TRUE(framesOf([&] { board->clear(true); }).empty());
    // Compared with the same send after reenable(false) further down, which does reach the probe:
    // it is the cleared state that stops the command here, not the athlete or the code.
    EXPECT_TRUE(framesOf([&] { send(Command::SHOW_ATHLETE, Bib); }).empty());
    EXPECT_TRUE(framesOf([&] { board->reenable(true); }).empty());
    EXPECT_TRUE(board->isDisplayboardCleared());
    EXPECT_EQ(clearedChanges.count(), 1);

    board->reenable(false);
    EXPECT_FALSE(board->isDisplayboardCleared());
    EXPECT_TRUE(board->isReenabled());
    EXPECT_EQ(clearedChanges.count(), 2);
    EXPECT_EQ(probedOf([&] { send(Command::SHOW_ATHLETE, Bib); }), (Frames{probed(0, Command::SHOW_ATHLETE, Bib)}));
    // A plain re-enable is for cleared boards.
    EXPECT_TRUE(framesOf([&] { board->reenable(false); }).empty());
    EXPECT_EQ(clearedChanges.count(), 2);
}

TEST_F(BoardControlTest, AClearThatDoesNotKeepTheBoardsBlankLetsTheNextCommandThrough)
{
    open();
    send(Command::SHOW_ATHLETE, Bib);
    board->showCurrentAthlete(0, Bib, 1, Qiv3Enum::QSTOP);
    QSignalSpy clearedChanges(board.get(), &RunningDisplayboard::isClearedChanged);

    // The second argument makes the command CLEAR_NO_NAME instead of CLEAR. The first leaves the
    // boards open for what follows, so the cleared flag does not change and its signal is not
    // emitted, yet the lock on the athlete is gone, as the other athlete's command then shows.
    const Frames cleared = framesOf([&] { board->clear(false, true); });
    EXPECT_TRUE(contains(cleared, TimeLineBlanked));
    EXPECT_TRUE(contains(cleared, probed(0, Command::CLEAR_NO_NAME)));
    EXPECT_FALSE(board->isDisplayboardCleared());
    EXPECT_FALSE(board->isDisplayboardLocked());
    EXPECT_EQ(clearedChanges.count(), 0);
    EXPECT_EQ(probedOf([&] { send(Command::SHOW_ATHLETE, OtherBib); }),
              (Frames{probed(0, Command::SHOW_ATHLETE, OtherBib)}));
}

// What is stored and flagged before the boards are blanked, and the one command expected on board
// set 0 when they come back.
struct ReenableCase
{
    const char* name;
    std::vector<FixtureEvent> events;
    bool runningTimeShown;
    uint code;
    uint logicalChannel;
};

// The blanked boards keep no copy of what they showed; the command is worked out again from the
// athlete at the finish. With a start and the running time flag it is the running time, with a
// finish the time on QSTOP, and with no event the athlete alone.
TEST_F(BoardControlTest, ReenablingRebuildsTheBoardOfTheAthleteAtTheFinish)
{
    const ReenableCase cases[] = {
        {"running", {Start}, true, Command::START_RUNNING_TIME, Qiv3Enum::QNO_LOGICAL_CHANNEL},
        {"finished", {Start, Finish}, false, Command::SHOW_TIME, Qiv3Enum::QSTOP},
        {"waiting", {}, false, Command::SHOW_ATHLETE, Qiv3Enum::QNO_LOGICAL_CHANNEL},
    };
    for (const ReenableCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // For the waiting athlete this stores an empty list, which leaves him without a start.
        store(c.events);
        atFinish(Bib);
        race->setRunningTimeFlag(c.runningTimeShown);
        board->clear(true);

        EXPECT_EQ(probedOf([&] { board->reenable(false); }), (Frames{probed(0, c.code, Bib)}));
        const Command shown = board->currentCommand(0);
        EXPECT_EQ(shown.code, c.code);
        EXPECT_EQ(shown.bibNumber, boost::optional<uint>(Bib));
        EXPECT_EQ(shown.logicalChannel, c.logicalChannel);
        EXPECT_TRUE(board->queuedCommands(0).isEmpty());
        closeRace();
    }
}

// A program's state, the commands re-enabling shows for it (board set,
// code, bib, in order) and what stays queued.
struct ProgramReenableCase
{
    // A std::string because the show jumping names are put together from the state number while
    // the table is built.
    std::string name;
    const char* configuration;
    // Runs after open(), so that it finds the program of the race just opened. It must not be run
    // while the table is being built, when no race exists yet.
    std::function<void()> arrange;
    Frames shown;
};

// The swimmer in lane 3, whose state depends on the heat: he is the one still swimming in a heat
// under way and the last to arrive in a finished one.
constexpr uint LastSwimmer = 21;
// A finished heat carries the flags of the earlier stages as well, not FLAG_RACE_FINISH_ALL alone.
constexpr uint ArrivedHeat = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_FINISH_ONE
                             | SWEnum::FLAG_RACE_FINISH_ALL;

// The swimming heat of the current run with the heat's flags: lanes 1 and 2
// arrived (lane 2 first), lane 3 still swimming once the heat started
// (arrived last once the whole heat is in), lane 4 in the water but not
// started.
UI::LaneHeats::SwimmingHeat swimmingHeat(uint flags)
{
    constexpr uint Swimming = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;
    const bool allArrived = (flags & SWEnum::FLAG_RACE_FINISH_ALL) != 0;
    UI::LaneHeats::SwimmingHeat heat;
    heat.flags = flags;
    const auto inLane = [&heat](int lane, uint bib, uint arrival, uint laneFlags) {
        // Lanes are numbered from 1 and stored from 0, so lane 3 is element 2.
        UI::LaneHeats::Lane& entry = heat.lanes[size_t(lane - 1)];
        entry.bibNumber = bib;
        entry.arrival = arrival;
        entry.flags = laneFlags;
    };
    // The arrival order is deliberately not the lane order: lane 2 came first, so the results must
    // read bibs 8, 7, 21. Results listed by lane would read 7, 8, 21 and fail.
    inLane(1, Bib, 2, Swimming | SWEnum::FLAG_LANE_ARRIVATA);
    inLane(2, OtherBib, 1, Swimming | SWEnum::FLAG_LANE_ARRIVATA);
    if (allArrived)
        inLane(3, LastSwimmer, 3, Swimming | SWEnum::FLAG_LANE_ARRIVATA);
    else if (flags & SWEnum::FLAG_RACE_STARTED)
        inLane(3, LastSwimmer, 0, Swimming);
    else
        inLane(3, LastSwimmer, 0, SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA);
    // This swimmer lacks FLAG_LANE_PARTITA in every heat, so bib 22 belongs neither among the
    // lanes still swimming nor among the results, and no expected list names him.
    inLane(4, 22, 0, SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA);
    return heat;
}

// The program's worker keeps that heat as the current one.
void swimInHeat(UI::PrgSwimming& program, uint run, uint flags)
{
    // The heat is filed under the run given, and the current heat is set with the same flags.
    // Callers pass the race's current run; a heat filed under another run would not be the one the
    // boards are rebuilt from.
    auto worker = std::make_unique<UI::SwimmingThread>();
    worker->setSwimmingHeat(run, swimmingHeat(flags));
    worker->setCurrentHeat(UI::LaneHeats::CurrentHeat{3, Now, flags});
    program.setSwimmingThread(std::move(worker));
}

TEST_F(BoardControlTest, ReenablingRebuildsTheBoardsFromWhereEachProgramStands)
{
    // The current run is read when the case is arranged, not here, because each case opens a race
    // of its own.
    const auto inHeat = [this](uint flags) { swimInHeat(program<UI::PrgSwimming>(), race->currentRun(), flags); };
    const auto stopwatchAt = [this](int status, bool finished,
                                    SSEnum::Configuration configuration = SSEnum::NORMAL_MODE_CRONO_BASE) {
        auto& prg = program<UI::PrgSimpleStopwatch>();
        prg.setConfiguration(configuration);
        auto worker = std::make_unique<UI::SimpleStopwatchThread>();
        worker->setBibNumber(Bib);
        worker->setState(status);
        // The start and the finish are stored only for the stopwatch that has a time; element 1,
        // the finish, becomes the last event acquired. Without it the paused stopwatch has no time
        // to show and falls back to SHOW_ATHLETE.
        if (finished)
            worker->setLastAcquiredEvent(store({Start, Finish})[1]);
        prg.setSimpleStopwatchThread(std::move(worker));
    };
    const auto roundAt = [this](int state) {
        auto worker = std::make_unique<UI::ShowJumpingThread>();
        worker->setCurrentBibNumber(Bib);
        worker->setState(state);
        program<UI::PrgShowJumping>().setShowJumpingThread(std::move(worker));
    };
    const auto tracksAt = [this](int status1, int status2) {
        UI::DualLanes::TrackBoardState state;
        // There are four places for athletes, and a race of two tracks fills the first two; the
        // others are marked as having nobody.
        state.bibNumbers = {Bib, OtherBib, Command::NO_TRACK_ATHLETE, Command::NO_TRACK_ATHLETE};
        state.runs = {1, 1};
        state.statuses = {status1, status2};
        program<UI::PrgBaseDual>().setTrackBoardState(state);
    };
    // The expected commands list what board set 0 gets before what set 1 gets. For the finished
    // heat, set 0 has the times of bibs 8, 7 and 21, while set 1 has each of them as SHOW_TIME and
    // then SHOW_TIME_3, closed by a CLEAR. In the dual races each set follows one track: set 0 has
    // bib 7 and set 1 bib 8. The countdown sends nothing to set 1.
    std::vector<ProgramReenableCase> cases = {
        {"swimming heat over: the results in arrival order",
         "SW_MA",
         [=] { inHeat(ArrivedHeat); },
         {probed(0, Command::SHOW_TIME, OtherBib), probed(0, Command::SHOW_TIME, Bib),
          probed(0, Command::SHOW_TIME, LastSwimmer), probed(1, Command::SHOW_TIME, OtherBib),
          probed(1, Command::SHOW_TIME_3, OtherBib), probed(1, Command::SHOW_TIME, Bib),
          probed(1, Command::SHOW_TIME_3, Bib), probed(1, Command::SHOW_TIME, LastSwimmer),
          probed(1, Command::SHOW_TIME_3, LastSwimmer), probed(1, Command::CLEAR, 0u)}},
        {"swimming heat under way: the lanes still swimming",
         "SW_MA",
         [=] { inHeat(SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_STARTED); },
         {probed(0, Command::START_RUNNING_TIME, LastSwimmer), probed(1, Command::CLEAR, 0u)}},
        {"swimming heat ready", "SW_MA", [=] { inHeat(SWEnum::FLAG_RACE_READY); },
         {probed(0, Command::SHOW_ATHLETE), probed(1, Command::SHOW_ATHLETE)}},
        {"swimming heat not set up", "SW_MA", [=] { inHeat(0); },
         {probed(0, Command::CLEAR_NO_NAME, 0u), probed(1, Command::CLEAR_NO_NAME, 0u)}},
        {"stopwatch waiting for the start", "SS_AT", [=] { stopwatchAt(SSEnum::RESET_STATE, false); },
         {probed(0, Command::SHOW_ATHLETE, Bib), probed(1, Command::SHOW_ATHLETE, Bib)}},
        {"stopwatch running", "SS_AT", [=] { stopwatchAt(SSEnum::RUNNING_STATE, false); },
         {probed(0, Command::START_RUNNING_TIME, Bib), probed(1, Command::SHOW_ATHLETE, Bib)}},
        {"stopwatch stopped", "SS_AT", [=] { stopwatchAt(SSEnum::STOPPED_STATE, true); },
         {probed(0, Command::SHOW_TIME, Bib), probed(1, Command::SHOW_TIME, Bib)}},
        {"stopwatch paused without a time", "SS_AT", [=] { stopwatchAt(SSEnum::PAUSE_STATE, false); },
         {probed(0, Command::SHOW_ATHLETE, Bib), probed(1, Command::SHOW_ATHLETE, Bib)}},
        {"countdown running: board set 0 alone", "SS_AT",
         [=] { stopwatchAt(SSEnum::RUNNING_STATE, false, SSEnum::COUNTDOWN); },
         {probed(0, Command::START_RUNNING_TIME, Bib)}},
        {"dual timer: track 1 running", "DT_CY", [=] { tracksAt(UI::DualLanes::TrackRunning, 0); },
         {probed(0, Command::START_RUNNING_TIME, Bib), probed(1, Command::SHOW_ATHLETE, OtherBib)}},
        {"parallel slalom: track 2 running", "PS_SN",
         [=] { tracksAt(UI::DualLanes::TrackStopped, UI::DualLanes::TrackRunning); },
         {probed(0, Command::SHOW_ATHLETE, Bib), probed(1, Command::START_RUNNING_TIME, OtherBib)}},
    };
    // Show jumping uses board set 0 alone, and the state of the round picks the command: waiting
    // shows the rider, a pause, arrival or stopped clock shows his time, and the remaining two
    // states show the running time.
    const std::pair<int, uint> roundStates[] = {
        {SJEnum::WAITING, Command::SHOW_ATHLETE},      {SJEnum::WAITING_NO_COUNTDOWN, Command::SHOW_ATHLETE},
        {SJEnum::BARRAGE_PAUSE, Command::SHOW_TIME},   {SJEnum::HORSE_ARRIVED, Command::SHOW_TIME},
        {SJEnum::RUNNING_STOPPED, Command::SHOW_TIME}, {SJEnum::COUNTDOWN_STOPPED, Command::SHOW_TIME},
        {SJEnum::IDLE, Command::START_RUNNING_TIME},   {SJEnum::HORSE_RUNNING, Command::START_RUNNING_TIME},
    };
    for (const auto& [state, code] : roundStates)
        cases.push_back({"show jumping round in state " + std::to_string(state), "SJ_SJ", [=] { roundAt(state); },
                         {probed(0, code, Bib)}});

    for (const ProgramReenableCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.configuration);
        c.arrange();
        // Lowered before the boards come back, so that a raised flag afterwards can only be the
        // work of re-enabling.
        race->setRaceBoardFlag(false);
        board->clear(true);

        // The probe's frames are compared as a whole, so a missing, extra or misplaced command
        // fails the case. The queues are empty straight afterwards: even the results of a heat,
        // which carry a hold, have gone through.
        EXPECT_EQ(probedOf([&] { board->reenable(false); }), c.shown);
        for (int set : {0, 1})
            EXPECT_TRUE(board->queuedCommands(set).isEmpty()) << set;
        // The show-jumping boards may refresh the rider's running time again.
        EXPECT_EQ(race->raceBoardFlag(), std::string(c.configuration) == "SJ_SJ");
        closeRace();
    }
}

TEST_F(BoardControlTest, TheTracksOfADualLaneRaceCarryBothTracksStates)
{
    open("DT_CY");
    UI::DualLanes::TrackBoardState state;
    state.bibNumbers = {Bib, OtherBib, Command::NO_TRACK_ATHLETE, Command::NO_TRACK_ATHLETE};
    state.runs = {1, 1};
    // The two tracks are given different states and different athletes, so that values swapped
    // between the tracks would be noticed. Both board sets must carry the same four values,
    // although each shows its own track.
    state.statuses = {UI::DualLanes::TrackRunning, UI::DualLanes::TrackStopped};
    program<UI::PrgBaseDual>().setTrackBoardState(state);
    board->clear(true);
    board->reenable(false);
    for (int set : {0, 1}) {
        const Command shown = board->currentCommand(set);
        EXPECT_EQ(shown.boardIndex, uint(set));
        EXPECT_EQ(shown.status1, boost::optional<uint>(UI::DualLanes::TrackRunning)) << set;
        EXPECT_EQ(shown.status2, boost::optional<uint>(UI::DualLanes::TrackStopped)) << set;
        EXPECT_EQ(shown.bibNumber1, boost::optional<uint>(Bib)) << set;
        EXPECT_EQ(shown.bibNumber2, boost::optional<uint>(OtherBib)) << set;
    }
}

TEST_F(BoardControlTest, TheResultsOfASwumHeatAreFinishTimesHeldForTheStopPause)
{
    open("SW_MA");
    swimInHeat(program<UI::PrgSwimming>(), race->currentRun(), ArrivedHeat);
    board->clear(true);
    board->reenable(false);
    // The results go out in arrival order, so what remains as the current command is the third
    // one, for the swimmer who arrived last.
    const Command shown = board->currentCommand(0);
    EXPECT_EQ(shown.code, uint(Command::SHOW_TIME));
    EXPECT_EQ(shown.bibNumber, boost::optional<uint>(LastSwimmer));
    EXPECT_EQ(shown.logicalChannel, uint(Qiv3Enum::QSTOP));
    EXPECT_EQ(shown.holdTime, boost::optional<uint>(board->stopHold()));
}

// A state of the heat, whether a serial line is there to take the record, and whether the record
// is expected.
struct HeatRecordCase
{
    const char* name;
    uint heatFlags;
    // Whether a serial output is assigned at all.
    bool outputAssigned;
    bool recordSent;
};

// Brought back before its start, a heat is announced on the serial lines
// as the swimming worker announces it: the heat's record with every value
// zero.
TEST_F(BoardControlTest, ReenablingAHeatBeforeItsStartSendsTheHeatsEmptyRecord)
{
    const HeatRecordCase cases[] = {
        {"heat ready", SWEnum::FLAG_RACE_READY, true, true},
        {"heat not set up", 0, true, true},
        {"heat ready, no serial output", SWEnum::FLAG_RACE_READY, false, false},
        {"heat under way", SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_STARTED, true, false},
        {"heat over", ArrivedHeat, true, false},
    };
    for (const HeatRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in both directions for each case, because the serial lines are shared by the whole
        // table and would otherwise keep the previous assignment. It is done before the race is
        // opened.
        serial.setOutputAssignment(1, c.outputAssigned ? 1 : 0);
        open("SW_MA");
        // A run other than the first shows that the record takes its run from the race: the 4
        // expected below is the one value in it that is not zero. It has to be set before the heat
        // is made, since the heat is filed under the current run.
        race->setCurrentRun(4);
        swimInHeat(program<UI::PrgSwimming>(), race->currentRun(), c.heatFlags);
        board->clear(true);
        // The list still holds the records of earlier cases; those from this index on belong to
        // the call below.
        const int before = serial.sentRecords().size();

        board->reenable(false);

        // The athletes' records, if any, carry their bibs.
        QVector<UI::Serial::RecordOutput> sent;
        // The heat's own record is recognised by bib 0. Results sent for athletes are skipped, so
        // a finished heat may send those and still count as having sent no heat record.
        for (const UI::Serial::RecordOutput& record : serial.sentRecords().mid(before)) {
            if (record.record.bibNumber == boost::optional<uint>(0))
                sent.append(record);
        }
        // Asserted and not merely expected, because the checks below read the first element.
        ASSERT_EQ(sent.size(), c.recordSent ? 1 : 0);
        if (c.recordSent) {
            const UI::Serial::RecordOutput& record = sent.first();
            EXPECT_EQ(record.firstText, QStringLiteral("a"));
            EXPECT_EQ(record.secondText, QStringLiteral("0"));
            EXPECT_EQ(record.trackLetter, 0);
            EXPECT_EQ(record.record.run, boost::optional<uint>(4));
            EXPECT_EQ(record.record.time, boost::optional<qint64>(0));
            EXPECT_EQ(record.record.bibNumber, boost::optional<uint>(0));
            EXPECT_EQ(record.record.logicalChannel, boost::optional<uint>(0));
            EXPECT_EQ(record.record.lap, boost::optional<uint>(0));
            EXPECT_EQ(record.record.rank, boost::optional<uint>(0));
        }
        closeRace();
    }
}

TEST_F(BoardControlTest, ARaceThatForbidsResendingBringsTheBoardsBackBlank)
{
    open();
    store({Start});
    atFinish(Bib);
    race->setRunningTimeFlag(true);
    // The rest is set up like the "running" case above, which brings the running time back. With
    // resending forbidden the boards are no longer cleared, but their current command is still the
    // CLEAR, so they stay blank until something new is sent.
    race->setBoardResendForbidden(true);
    board->clear(true);
    EXPECT_TRUE(probedOf([&] { board->reenable(false); }).empty());
    EXPECT_FALSE(board->isDisplayboardCleared());
    EXPECT_EQ(board->currentCommand(0).code, uint(Command::CLEAR));
}

TEST_F(BoardControlTest, ReenablingWithoutResendingShowsNothing)
{
    open();
    atFinish(Bib);
    board->clear(true);
    // The second argument withholds the resend for this one call, with the same outcome as the
    // race's own setting: the boards accept commands again but show nothing yet.
    EXPECT_TRUE(probedOf([&] { board->reenable(false, false); }).empty());
    EXPECT_FALSE(board->isDisplayboardCleared());
    EXPECT_EQ(board->currentCommand(0).code, uint(Command::CLEAR));
}

TEST_F(BoardControlTest, ARefreshedFinishTimeWhoseEventWasAnnulledBlanksTheBoard)
{
    open();
    auto events = store({Start, Finish});
    send(Command::SHOW_TIME, Bib, Qiv3Enum::QSTOP);
    ASSERT_EQ(board->currentCommand(0).code, uint(Command::SHOW_TIME));

    // Still there: the time is shown again.
    EXPECT_EQ(probedOf([&] { board->refreshAthlete(Bib, 1); }), (Frames{probed(0, Command::SHOW_TIME, Bib)}));
    // Another athlete's refresh leaves the board alone.
    EXPECT_TRUE(framesOf([&] { board->refreshAthlete(OtherBib, 1); }).empty());

    // The finish disappears while the board still shows its time. The refresh then finds no event
    // for the command and turns it into a CLEAR instead of showing a time that no longer counts.
    ASSERT_TRUE(race->eventsModel()->annulEvent(events[1], false));
    const Frames refreshed = framesOf([&] { board->refreshAthlete(Bib, 1); });
    EXPECT_TRUE(contains(refreshed, TimeLineBlanked));
    EXPECT_TRUE(contains(refreshed, probed(0, Command::CLEAR, Bib)));
    const Command shown = board->currentCommand(0);
    EXPECT_EQ(shown.code, uint(Command::CLEAR));
    EXPECT_EQ(shown.bibNumber, boost::optional<uint>(Bib));
    // The blank carries no pause, unlike the time it replaced, so it does not ask to be held
    // against the next command.
    EXPECT_FALSE(shown.holdTime);
}

TEST_F(BoardControlTest, TheRollingRankingRunsThroughTheFirstNinetyNinePlacesAndStartsAgain)
{
    std::vector<HoldLoad> loads;
    auto timers = std::make_shared<RunningDisplayboard::HoldTimers>();
    // The timers record what is loaded and report that nothing is running, so each step can be
    // taken at once and no case has to wait for a real pause.
    timers->load = [&loads](uint set, uint count) { loads.push_back({set, count}); };
    timers->remaining = [](uint) { return 0u; };
    timers->isRunning = [](uint) { return false; };
    timers->stop = [](uint) {};
    RunningDisplayboard::setHoldTimers(timers);
    open();
    UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
    ranking.setRankRun(1);
    Entities::EntityList<Entities::Ranking> rows;
    // There are 120 places, more than the rolling ranking goes through, so the turn after place 99
    // comes from that limit and not from the end of the list. The net time grows with the place,
    // which makes bib and place the same number.
    for (qlonglong place = 1; place <= 120; ++place) {
        auto row = Entities::EntityPtr<Entities::Ranking>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        row->setidRankingSet(race->idRace());
        row->setBibNumber(place);
        row->setRun(1);
        row->setLogicalChannel(Qiv3Enum::QSTOP);
        row->setNetTime(place * Second);
        rows.append(row);
    }
    ranking.updateList(rows);
    ranking.setRankingUpdated(true);

    // Not rolling: the step does nothing.
    board->rankScrollStep();
    EXPECT_EQ(board->rankScrollTop(), 0u);
    EXPECT_TRUE(loads.empty());

    board->setRankScroll(1, 1);
    EXPECT_EQ(probedOf([&] { board->rankScrollStep(); }), (Frames{probed(1, Command::SCROLL_RANKING)}));
    EXPECT_EQ(board->rankScrollTop(), 2u);
    // The step above moved the top from 1 to 2. Of the 98 steps below, 97 lead from 3 to 99 and
    // the last returns to 1, which makes 99 tops in all and, with one hold per step, 99 loads.
    std::vector<uint> tops{2};
    for (int step = 0; step < 98; ++step) {
        board->rankScrollStep();
        tops.push_back(board->rankScrollTop());
    }
    std::vector<uint> expected;
    for (uint top = 2; top <= 99; ++top)
        expected.push_back(top);
    expected.push_back(1);
    EXPECT_EQ(tops, expected);

    // Each step holds board set 1 for the scroll pause; a scroll is never
    // what the set shows.
    ASSERT_EQ(loads.size(), 99u);
    for (const HoldLoad& load : loads) {
        EXPECT_EQ(load.boardSet, 1u);
        EXPECT_EQ(load.count, board->pauseScrollHundredths());
    }
    EXPECT_NE(board->currentCommand(1).code, uint(Command::SCROLL_RANKING));

    // Blank boards stand still; re-enabled, the ranking starts over.
    board->setRankScroll(40, 40);
    // With the boards blank the step leaves the top at 40. After re-enabling, the top is set to 40
    // once more, so the 1 that follows must come from starting over; an ordinary step would have
    // given 41.
    board->clear(true);
    board->rankScrollStep();
    EXPECT_EQ(board->rankScrollTop(), 40u);
    board->reenable(false, false);
    board->setRankScroll(40, 40);
    board->rankScrollStep();
    EXPECT_EQ(board->rankScrollTop(), 1u);
}

// A command as the tests compare it: code, channel, display mode, hold.
std::string commandText(const Command& command)
{
    // The bib is left out, so the cases check it separately. A missing hold reads "-", which keeps
    // a command that stays on the board apart from one with a hold of 0.
    return std::to_string(command.code) + " ch " + std::to_string(command.logicalChannel) + " mode "
           + std::to_string(command.displayMode) + " hold "
           + (command.holdTime ? std::to_string(*command.holdTime) : std::string("-"));
}

// Builds a command and formats it with the function above, so expected and actual texts share one
// format.
std::string commandText(uint code, uint channel, uint mode, const boost::optional<uint>& hold)
{
    Command command;
    command.code = code;
    command.logicalChannel = channel;
    command.displayMode = mode;
    command.holdTime = hold;
    return commandText(command);
}

// The hold timer of board set 0 counts from its load until the case stops
// it; board set 1's never counts.
class HeldBoardControlTest : public BoardControlTest
{
public:
    void SetUp() override
    {
        BoardControlTest::SetUp();
        auto timers = std::make_shared<RunningDisplayboard::HoldTimers>();
        // Loading set 0 begins a hold that lasts until the timer is stopped or the case lowers the
        // flag itself; loading set 1 changes nothing. While it lasts, commands to set 0 have to
        // queue, which lets a case read a whole sequence at rest.
        timers->load = [this](uint set, uint) { holding = holding || set == 0; };
        timers->remaining = [](uint) { return 0u; };
        timers->isRunning = [this](uint set) { return set == 0 && holding; };
        timers->stop = [this](uint set) { holding = holding && set != 0; };
        RunningDisplayboard::setHoldTimers(timers);
    }

    // What board set 0 shows and then what waits, in order.
    std::vector<std::string> shownThenQueued() const
    {
        // The current command comes first because it has already left the queue; the waiting ones
        // follow in the order they will be shown.
        std::vector<std::string> commands{commandText(board->currentCommand(0))};
        for (const auto& waiting : board->queuedCommands(0))
            commands.push_back(commandText(*waiting));
        return commands;
    }

    // Whether board set 0 is being held. The timer hooks read and write it, and cases set it
    // directly to begin or end a hold without any time passing.
    bool holding = false;
};

// An event, how the race and the boards are set to show times, and the commands it should lead to.
// These are given by a function because the pauses are known only once the board is open.
struct ShowEventCase
{
    const char* name;
    const char* configuration;
    FixtureEvent event;
    uint raceDisplayMode;
    bool lapsOnBoards;
    // The commands of board set 0, given the stop and the lap pause.
    std::function<std::vector<std::string>(uint stop, uint lap)> commands;
};

// One event shown on request: its own time outside the single start; a
// finish in the single start in turn as the run, the laps and the total, as
// the race shows them, the last one staying.
TEST_F(HeldBoardControlTest, AnEventShownOnRequestQueuesItsTimesInTurn)
{
    constexpr uint Stop = Qiv3Enum::QSTOP;
    constexpr uint Run = Qiv3Enum::SHOW_MANCHE;
    constexpr uint Lap = Qiv3Enum::SHOW_LAP;
    constexpr uint Total = Qiv3Enum::SHOW_TOTAL;
    constexpr uint Time = Command::SHOW_TIME;
    // The finish of a second run, for which run and total are different times. For a first run
    // they are the same, and the table expects the total alone.
    const FixtureEvent secondRunFinish{Bib, 2, Stop, Now - 10 * Second};
    // A lap time is an event on a numbered channel, here 2, and takes the lap pause instead of the
    // stop pause.
    const FixtureEvent lap{Bib, 1, 2, Now - 30 * Second};
    const ShowEventCase cases[] = {
        {"a finish outside the single start", "SS_AT", Finish, Total, true,
         [=](uint stop, uint) { return std::vector<std::string>{commandText(Time, Stop, Total, stop)}; }},
        {"a lap outside the single start", "SS_AT", lap, Run, false,
         [=](uint, uint lapPause) { return std::vector<std::string>{commandText(Time, 2, Run, lapPause)}; }},
        {"a lap of the single start", "SI_AS", lap, Run, true,
         [=](uint, uint lapPause) { return std::vector<std::string>{commandText(Time, 2, Run, lapPause)}; }},
        {"a finish", "SI_AS", Finish, Run, false,
         [=](uint, uint) { return std::vector<std::string>{commandText(Time, Stop, Run, boost::none)}; }},
        {"a finish of the second run shown as the total", "SI_AS", secondRunFinish, Total, false,
         [=](uint stop, uint) {
             // Two times share the stop pause: with a pause of 300 the run would be held for 150,
             // and the total then stays without a hold.
             return std::vector<std::string>{commandText(Time, Stop, Run, stop / 2),
                                             commandText(Time, Stop, Total, boost::none)};
         }},
        {"a finish of the first run shown as the total", "SI_AS", Finish, Total, false,
         [=](uint, uint) { return std::vector<std::string>{commandText(Time, Stop, Total, boost::none)}; }},
        {"a finish with the laps on the boards", "SI_AS", Finish, Run, true,
         [=](uint stop, uint) {
             // Three times share the stop pause: with a pause of 300 the run and the lap would be
             // held for 100 each. The total has no hold, so it stays until something else is sent.
             return std::vector<std::string>{commandText(Time, Stop, Run, stop / 3),
                                             commandText(Time, Stop, Lap, stop / 3),
                                             commandText(Time, Stop, Total, boost::none)};
         }},
        {"a finish with the laps on the boards of a race that shows laps", "SI_AS", Finish, Lap, true,
         [=](uint, uint) { return std::vector<std::string>{commandText(Time, Stop, Lap, boost::none)}; }},
    };
    for (const ShowEventCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.configuration);
        race->setDisplayMode(Qiv3Enum::DisplayMode(c.raceDisplayMode));
        board->setShowLap(c.lapsOnBoards);
        const auto events = store({Start, c.event});
        // A command waits for a hold on board set 0; the event's times
        // replace it.
        holding = true;
        // The hold makes this command wait, which the assertion confirms. Without something in the
        // queue the case could not show that the event's times replace what was waiting.
        send(Command::SHOW_ATHLETE, OtherBib);
        ASSERT_EQ(board->queuedCommands(0).size(), 1);
        holding = false;
        const int resetsBefore = board->boardResets().size();

        board->showEvent(events[1]);

        // Board set 0 is reset exactly once for the request, however many times follow; a reset
        // before each of them would throw away the ones already queued.
        EXPECT_EQ(board->boardResets().mid(resetsBefore), QVector<int>{0});
        // Loading the hold of the first time raises the flag again, so the times after it are
        // still in the queue and can be compared together with the one shown.
        EXPECT_EQ(shownThenQueued(), c.commands(board->stopHold(), board->lapHold()));
        EXPECT_EQ(board->currentCommand(0).bibNumber, boost::optional<uint>(Bib));
        closeRace();
    }
}

// A board set locked on an athlete shows no other athlete's event.
TEST_F(HeldBoardControlTest, AnEventShownOnRequestKeepsToTheLockedAthlete)
{
    open();
    const auto events = store({Start, Finish, {OtherBib, 1, Qiv3Enum::QSTOP, Now - 5 * Second}});
    board->showCurrentAthlete(0, Bib, 1, Qiv3Enum::QNO_LOGICAL_CHANNEL);
    // The hold is ended so that the lock alone can keep the other athlete's event away. Under a
    // hold it would merely have been queued.
    holding = false;
    const std::vector<std::string> locked = shownThenQueued();
    const int resetsBefore = board->boardResets().size();

    // Nothing is drawn, nothing is queued and the board set is not reset, so a refused event
    // leaves no trace. An empty event pointer is likewise ignored.
    EXPECT_TRUE(framesOf([&] { board->showEvent(events[2]); }).empty());
    EXPECT_EQ(shownThenQueued(), locked);
    EXPECT_TRUE(board->boardResets().mid(resetsBefore).isEmpty());
    EXPECT_TRUE(framesOf([&] { board->showEvent({}); }).empty());

    // The locked athlete's own event passes. It gives a single command, which has no hold because
    // nothing is to follow it.
    board->showEvent(events[1]);
    EXPECT_EQ(board->currentCommand(0).bibNumber, boost::optional<uint>(Bib));
    EXPECT_EQ(shownThenQueued(),
              (std::vector<std::string>{commandText(Command::SHOW_TIME, Qiv3Enum::QSTOP, 0, boost::none)}));
}

// The top of the rolling ranking before and after, where 0 means it is not rolling, and the window
// a page remembers afterwards, where 0 means it has forgotten it and must draw again.
struct ScrollRestartCase
{
    const char* name;
    uint top;
    bool rankingChanged;
    uint topAfter;
    uint shownAfter;
};

// A changed ranking starts the rolling ranking over, and every rolling page
// draws its window again at the next step.
TEST_F(BoardControlTest, AChangedRankingStartsTheRollingRankingOverOnEveryLine)
{
    const ScrollRestartCase cases[] = {
        {"rolling, ranking changed", 40, true, 1, 0},
        {"rolling, ranking unchanged", 40, false, 40, 40},
        {"not rolling, ranking changed", 0, true, 0, 40},
    };
    for (const ScrollRestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (uint line : {0u, 5u, 15u}) {
            // The lock lasts for one pass of this loop and is therefore free again before the
            // board is asked to refresh.
            QMutexLocker lock(&board->boardMutex());
            board->boardPageState(line).shownTopPosition = 40;
        }
        board->setRankScroll(c.top, c.top);
        race->setRankingChangedFlag(c.rankingChanged);

        board->refreshRankingCommands();

        EXPECT_EQ(board->rankScrollTop(), c.topAfter);
        // The flag is down afterwards in each of the cases, also when the ranking was not rolling:
        // the refresh uses the change up, and the next one starts nothing over unless the flag is
        // raised again.
        EXPECT_FALSE(race->rankingChangedFlag());
        for (uint line : {0u, 5u, 15u}) {
            QMutexLocker lock(&board->boardMutex());
            EXPECT_EQ(board->boardPageState(line).shownTopPosition, c.shownAfter) << line;
        }
        closeRace();
    }
}

// The race owns the boards, as an opened race does: the rankings and
// groups models reach them through it.
class RaceBoardsTest : public BoardControlTest
{
public:
    void openWithRaceBoards()
    {
        open();
        // From here on the race owns the board, while the fixture's pointer still refers to it so
        // that the inherited helpers keep working. One of the two must let go before both are
        // destroyed; closeRace() sees to that.
        race->setDisplayboard(std::unique_ptr<UI::BoardOutput>(board.get()));
    }

    void closeRace() override
    {
        // The fixture gives up its pointer without deleting, since the race deletes the board. The
        // comparison leaves the pointer alone when the race does not hold this board, in which
        // case the fixture remains its owner. It must come before the base class closes the race.
        if (race && race->displayboard() == board.get())
            board.release();
        BoardControlTest::closeRace();
    }
};

// The athlete whose time is shown when the ranking changes, and the commands the probe should then
// hear.
struct RankingChangeCase
{
    const char* name;
    // The time board set 0 shows: the finish of an athlete who has one, or
    // of one who has none.
    uint bib;
    Frames probes;
};

// A new ranking is drawn on every board: the finish time shown is passed
// again while its event is there, then every page hears of the new ranking
// with what its board set shows; the rolling ranking starts over.
TEST_F(RaceBoardsTest, ANewRankingShowsTheFinishAgainAndTellsEveryPage)
{
    // Both athletes are shown with SHOW_TIME, but a finish is stored for Bib alone. The athlete
    // without one therefore gets no second SHOW_TIME, while the two refreshes, one with the bib
    // shown and one without, arrive in both cases.
    const RankingChangeCase cases[] = {
        {"finished",
         Bib,
         {probed(0, Command::SHOW_TIME, Bib), probed(0, Command::REFRESH_RANKING, Bib),
          probed(0, Command::REFRESH_RANKING)}},
        {"no finish", OtherBib, {probed(0, Command::REFRESH_RANKING, OtherBib), probed(0, Command::REFRESH_RANKING)}},
    };
    for (const RankingChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        openWithRaceBoards();
        store({Start, Finish});
        send(Command::SHOW_TIME, c.bib, Qiv3Enum::QSTOP);
        ASSERT_EQ(board->currentCommand(0).code, uint(Command::SHOW_TIME));
        UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
        ranking.setRankRun(1);
        board->setRankScroll(40, 40);
        race->setRankingChangedFlag(true);

        // The ranking model is what is called here, not the board; the commands reach the probe
        // through the board the race owns. The top falls from 40 to 1 because the flag raised
        // above marks the ranking as changed.
        EXPECT_EQ(probedOf([&] { ranking.calcRanking(true); }), c.probes);
        EXPECT_EQ(board->rankScrollTop(), 1u);
        EXPECT_FALSE(race->rankingChangedFlag());
        closeRace();
    }
}

// The command on board set 0 when the groups are rebuilt and the group filter expected afterwards;
// none means that the rankings are not narrowed to a group.
struct GroupFollowCase
{
    const char* name;
    uint code;
    uint bib;
    boost::optional<int> rankGroup;
};

// After the groups are rebuilt the rankings show the group of the athlete
// whose running time board set 0 shows; nothing else moves the filter.
TEST_F(RaceBoardsTest, TheRankingsFollowTheGroupOfTheRunningTimeShownWhenTheGroupsAreRebuilt)
{
    openWithRaceBoards();
    // Bibs 1 to 7 form group 0 and bibs 8 to 20 group 1, so the cases' bibs 7 and 8 fall on either
    // side of the border and bib 30 lies outside both.
    UI::GroupsListModelEx& groups = QivTest::storeGroupRanges(*race, {{1, 0, 1, Bib}, {1, 1, OtherBib, 20}});
    emit race->modelsReset();
    UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
    // A group that none of the bibs belongs to. A filter still at 5 was left alone; 0, 1 or none
    // shows that it was moved.
    constexpr uint Unrelated = 5;
    const GroupFollowCase cases[] = {
        {"running, first group", Command::START_RUNNING_TIME, Bib, 0},
        {"running, second group", Command::START_RUNNING_TIME, OtherBib, 1},
        {"running, in no group", Command::START_RUNNING_TIME, 30, boost::none},
        {"not running", Command::SHOW_ATHLETE, Bib, int(Unrelated)},
    };
    for (const GroupFollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        send(c.code, c.bib);
        ASSERT_EQ(board->currentCommand(0).code, c.code);
        ASSERT_EQ(board->currentCommand(0).bibNumber, boost::optional<uint>(c.bib));
        // Set again for each case, because they share one race and the previous case may have
        // moved the filter.
        ranking.setRankGroup(boost::make_optional(Unrelated));

        ASSERT_TRUE(groups.refresh());

        EXPECT_EQ(ranking.rankGroup(), c.rankGroup);
    }
}

} // namespace boardcontrol_test
