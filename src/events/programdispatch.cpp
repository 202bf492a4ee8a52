// What the open race's program adds to the dispatch of an impulse: the
// number typed in an edit menu, the impulses filed past the workers, the
// judge calls, the channel conversions, the swimming laps and what the
// boards and the running output make of a buffered impulse. The program
// answers through TimingProgram.
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/duallanes.h"
#include "events/eventslistmodelex.h"
#include "events/handleevents.h"
#include "events/laneheats.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/raweventslistmodel.h"
#include "events/resultsfeed.h"
#include "events/serialoutput.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using EventPtr = HandleEvents::EventPtr;
using namespace EventFlags;

constexpr int JudgeCallCommand = 16;

// The status of a track (1 to 4) of a dual-lane program; 0 for any other.
int trackStatusOf(const DualLanes& dual, int track)
{
    switch (track) {
    case 1:
        return dual.getTrackStatus1();
    case 2:
        return dual.getTrackStatus2();
    case 3:
        return dual.getTrackStatus3();
    case 4:
        return dual.getTrackStatus4();
    default:
        return 0;
    }
}

// The athlete on a track of a dual-lane program; 0 for none.
uint athleteOnTrack(const boost::optional<uint>& bibNumber)
{
    return bibNumber && *bibNumber != DisplayboardCommand::NO_TRACK_ATHLETE ? *bibNumber : 0;
}

// The board command that shows a competitor's running time.
// The printer's mode and attribute of the judge line.
constexpr uint JudgePrintMode = 1;
constexpr uint JudgePrintAttribute = 2;
// A judge impulse up to this long after the previous one is its bounce.
constexpr qint64 JudgeRepeatTicks = 5000;
// The line within a radio receiver's block is the judge's number; the
// blocks start at multiples of 16.
uint judgeNumber(qint64 physicalChannel)
{
    return isRadioChannel(int(physicalChannel)) ? uint(physicalChannel & 0x0F) : 0;
}

// The race's dual-lane program, when the race is a dual-lane one.
const DualLanes* dualLaneProgram(const RaceState& race)
{
    return race.isDualTimer() || race.isParallelSlalom() ? dualLanesOf(&race) : nullptr;
}

// What the boards' flags and result timers make of an impulse once it is in
// its buffer, program by program.
class BufferedEventDisplay
{
public:
    BufferedEventDisplay(const Event& event, RaceState& race, const HandleEvents::ApplicationHooks& hooks)
        : m_event(event), m_race(race), m_hooks(hooks), m_program(race.program())
    {
    }

    bool afterStart()
    {
        if (m_program)
            m_program->markImpulseBuffered(START_BIT_FLAG);
        if (m_program && m_program->clearsBoardAfterStart())
            m_race.clearDisplayFlags(1);
        return true;
    }

    bool afterStop()
    {
        if (m_program)
            m_program->markImpulseBuffered(STOP_BIT_FLAG);
        if (m_race.isDualTimer())
            return showDualTimerResult(StopItemsQueue);
        if (m_race.isParallelSlalom()) {
            showTrackResult(1);
            return true;
        }
        const bool isShowJumpingWithBib = m_race.isShowJumping() && m_event.BibNumber() != 0;
        if (!m_race.isSwimming() && !isShowJumpingWithBib)
            m_race.setDisplayFlag(1, 1, false);
        const bool keepsRunningTime = (m_program && m_program->keepsRunningTimeAfterStop()) || m_race.isSwimming()
                                      || m_race.isPcOnline();
        if (!keepsRunningTime && (boardShowsNoOne() || boardShowsStopWorkersNumber()))
            m_race.setDisplayFlag(1, 2, false);
        return true;
    }

    bool afterLap()
    {
        const qint64 channel = m_event.LogicalChannel();
        if (m_program)
            m_program->markImpulseBuffered(LAP_BIT_FLAG);
        if (m_race.isParallelSlalom()) {
            if (channel == 2)
                showTrackResult(2);
            return true;
        }
        if (m_race.isDualTimer())
            return channel == 2 ? showDualTimerResult(LapItemsQueue) : true;
        if (m_race.isSingleStart() || m_race.isGroupStart()) {
            const bool manualWithoutNumber = m_program && m_program->awaitsLapNumber();
            if (!manualWithoutNumber && (boardShowsNoOne() || boardShowsStopWorkersNumber()))
                m_race.setDisplayFlag(1, 2, false);
            return true;
        }
        if (m_race.isPcOnline() || m_race.isSwimming())
            return true;
        const bool showJumpingPassage = (channel == 1 || channel == 2) && m_event.BibNumber() == 0;
        if ((!m_race.isShowJumping() || showJumpingPassage) && boardShowsNoOne())
            m_race.setDisplayFlag(1, 2, false);
        return true;
    }

private:
    enum Queue {
        StopItemsQueue,
        LapItemsQueue
    };
    // The software timer during which the dual timer's stops show nothing.
    static constexpr int DualTimerHoldTimer = 7;

    bool isTimerRunning(int timer) const
    {
        return m_hooks.isSoftwareTimerRunning && m_hooks.isSoftwareTimerRunning(timer);
    }

    // The track's flags go; a track showing its result keeps it on the
    // boards for the hold time.
    void showTrackResult(int track)
    {
        m_race.clearDisplayFlags(track);
        const DualLanes* dual = dualLaneProgram(m_race);
        const int timer = TrackResultTimers[size_t(track - 1)];
        const BoardOutput* board = m_race.displayboard();
        if (dual && trackStatusOf(*dual, track) == 1 && !isTimerRunning(timer) && m_hooks.startSoftwareTimer)
            m_hooks.startSoftwareTimer(timer, board ? board->resultHoldTime() : 0);
    }

    // The track of the first competitor waiting in the queue. With the
    // half-turn the impulse of one side belongs to the other track: it is
    // then not counted and shows nothing.
    bool showDualTimerResult(Queue queue)
    {
        const DualLanes* dual = dualLanesOf(&m_race);
        if (!dual || isTimerRunning(DualTimerHoldTimer))
            return true;
        const boost::optional<DualLanes::QueuedTrack> first = dual->firstQueuedTrack(queue == StopItemsQueue);
        if (!first || first->track < 1 || first->track > RaceState::DisplayTracks)
            return true;
        if (first->handedOver)
            return false;
        showTrackResult(first->track);
        return true;
    }

    boost::optional<uint> shownBib() const
    {
        const BoardOutput* board = m_race.displayboard();
        return board ? board->boardAthlete().bibNumber : boost::none;
    }

    bool boardShowsNoOne() const
    {
        const boost::optional<uint> shown = shownBib();
        return !shown || *shown == 0;
    }

    bool boardShowsStopWorkersNumber() const
    {
        const boost::optional<TimingProgram::AwaitedCompetitor> awaited =
            m_program ? m_program->awaitedCompetitor(STOP_BIT_FLAG) : boost::none;
        return awaited && shownBib() == boost::optional<uint>(awaited->bibNumber);
    }

    const Event& m_event;
    RaceState& m_race;
    const HandleEvents::ApplicationHooks& m_hooks;
    TimingProgram* m_program;
};

// A touch this soon after a started heat's start is the start's own bounce.
constexpr int StartedHeatState = 2;
constexpr qint64 StartBounceTicks = 100000;
// The heat flag that lets the climbing configuration sound its laps.
constexpr uint ClimbingLapToneFlag = 4;

bool isStartBounce(const LaneHeats::CurrentHeat& heat, qint64 ticks)
{
    if (heat.state <= StartedHeatState || !heat.startTicks)
        return false;
    const qint64 sinceStart = ticks - *heat.startTicks;
    return sinceStart >= 0 && sinceStart < StartBounceTicks;
}

// Whether the record of a running-output line is this competitor's.
bool isSameCompetitor(const SerialOutput::RunningTimeOutput& output, const HandleEvents::RunningOutputKey& key)
{
    const bool sameBib = output.bib
                         && (*output.bib == key.bibNumber
                             || (key.otherBibNumber && *output.bib == *key.otherBibNumber));
    return sameBib && output.run && *output.run == key.run;
}

// A start (or a stop) of the competitor the line waits for (or shows
// running): its time is taken and the line told what to send.
bool applyToRunningOutput(SerialOutput::RunningTimeOutput& output, const HandleEvents::RunningOutputKey& key,
                          qint64 channel, qint64 ticks, bool isCronoCut, bool& send, bool& restart)
{
    if (!isSameCompetitor(output, key))
        return false;
    const bool sameChannel = output.logicalChannel && qint64(*output.logicalChannel) == channel;
    if ((output.state == 1 || output.state == 6) && sameChannel) {
        output.startTime = ticks;
        if (isCronoCut)
            DateTime::roundNetTime(output.startTime);
        if (!output.finishTime) {
            output.state = 3;
            output.running = true;
            send = !(output.offset && *output.offset != 0);
        } else {
            output.running = false;
            output.state = 4;
            send = true;
        }
        restart = true;
        return true;
    }
    const bool isGenericLap = channel == Qiv3Enum::QLAP_GENERIC;
    if (output.state == 2 && (sameChannel || isGenericLap)) {
        output.finishTime = ticks;
        output.running = false;
        if (!isGenericLap) {
            output.state = 4;
            send = true;
        }
        return true;
    }
    return false;
}

} // namespace

void HandleEvents::assignNumberInEdit(EventPtr& event, qint64 kindBit)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    TimingProgram* program = race && race->isSingleStart() ? race->program() : nullptr;
    if (!event || !program || event->BibNumber() != 0)
        return;
    if (const boost::optional<uint> number = program->takeNumberInEdit(kindBit))
        event->setBibNumber(*number);
}

bool HandleEvents::isJudgeCall(const Event& event, const RaceState& race)
{
    const TimingProgram* program = race.isShowJumping() ? race.program() : nullptr;
    return program && event.BibNumber() != 0 && program->takesJudgeCalls();
}

// A call within the repeat spacing after the previous one is that call's
// bounce and dropped; every other call is printed and handed to the worker.
void HandleEvents::fileJudgeCall(const Event& event, RaceState& race, bool isRecovery,
                                 const ApplicationHooks& hooks)
{
    const qint64 ticks = event.Ticks().value_or(0);
    const bool isRepeat =
        m_lastJudgeTicks && ticks >= *m_lastJudgeTicks && ticks - *m_lastJudgeTicks <= JudgeRepeatTicks;
    m_lastJudgeTicks = ticks;
    if (isRepeat)
        return;
    if (PrintOutput* printer = race.printer())
        printer->printText(JudgePrintMode, JudgePrintAttribute,
                           QStringLiteral("Judge: %1\r\n").arg(judgeNumber(event.PhysicalChannel())));
    Utils::postMailboxCommand(ProgramWorkerMailbox, JudgeCallCommand, QVariant(qint64(event.BibNumber())), QVariant());
    playTone(hooks, StartTone, isRecovery);
}

// The parallel slalom's course swap and the starts taken as stops.
void HandleEvents::convertChannels(Event& event, const RaceState& race)
{
    const TimingProgram* program = race.program();
    const qint64 channel = event.LogicalChannel();
    event.setLogicalChannel(program ? program->convertedChannel(channel) : channel);
}

bool HandleEvents::fileSingleStartDirectly(EventPtr& event, RaceState& race, qint64 kindBit, EventPtr& stored)
{
    TimingProgram* program = race.program();
    if (!program || race.isSwimming())
        return false;
    return program->fileImpulseDirectly(*this, race, event, kindBit, stored);
}

bool HandleEvents::fileSwimmingLap(EventPtr& event, RaceState& race, bool isRecovery,
                                   const ApplicationHooks& hooks)
{
    const SwimmingRules* program = race.isSwimming() ? swimmingRulesOf(&race) : nullptr;
    LaneHeats* worker = program ? program->laneHeats() : nullptr;
    if (!worker)
        return false;
    const uint run = race.currentRun();
    const SWEnum::Configuration configuration = program->configuration();
    // Rowing impulses find their boat in the worker's loop; a lap of the
    // whole race (the generic lap of the AUX line) is no lane's: the loop
    // takes both as they came.
    const bool isLaneImpulse = !SwimmingRules::isRowingConfiguration(configuration)
                               && SwimmingRules::isLaneInput(event->LogicalChannel());
    const boost::optional<LaneHeats::CurrentHeat> heat = worker->currentHeat();
    if (!isLaneImpulse || worker->classifyEvent(run, event) != 0) {
        RawEventsListModel::putEvent(LAP_EVENTS_BUFFER, event);
    } else if (heat && !isStartBounce(*heat, event->Ticks().value_or(0))) {
        fileSkippedSwimmingLap(event, race, run);
    } else {
        // No heat to file it in, or the start's own bounce on a pad.
        confirmEventById(event->idEvent());
    }
    const bool isClimbing = configuration == SWEnum::CONFIGURAZIONE_CLIMBING;
    if (!isClimbing || run == 0 || (heat && (heat->flags & ClimbingLapToneFlag)))
        playTone(hooks, LapTone, isRecovery);
    return true;
}

void HandleEvents::fileSkippedSwimmingLap(EventPtr& event, RaceState& race, uint run)
{
    EventsListModelEx* model = race.eventsModel();
    if (!model)
        return;
    event->addFlags(CONFIRMED_FLAG);
    const EventPtr stored = model->skipRawEvent(event, run, LAP_BIT_FLAG);
    if (!stored) {
        qCWarning(lcEvents) << "Skipped lap not stored; its record stays for a later recovery:" << event->idEvent();
        return;
    }
    confirmEventById(event->idEvent());
    ResultsFeed* results = race.resultsFeed();
    if (results && results->listsSpecialChannels())
        results->addEvent(stored);
}

bool HandleEvents::acceptHippodromePassage(EventPtr& event, const RaceState& race)
{
    const TimingProgram* program = race.isSimpleStopwatch() ? race.program() : nullptr;
    return !program || program->acceptsPassage(event);
}

boost::optional<HandleEvents::RunningOutputKey> HandleEvents::runningOutputKey(const Event& event,
                                                                               const RaceState& race,
                                                                               qint64 kindBit)
{
    RunningOutputKey key;
    key.bibNumber = uint(event.BibNumber());
    const TimingProgram* program = race.isSwimming() ? nullptr : race.program();
    const boost::optional<TimingProgram::AwaitedCompetitor> awaited =
        program ? program->awaitedCompetitor(kindBit) : boost::none;
    if (awaited) {
        if (key.bibNumber == 0)
            key.bibNumber = awaited->bibNumber;
        key.run = awaited->run;
    } else if (race.isParallelOrDualTimer()) {
        const DualLanes* dual = dualLaneProgram(race);
        if (key.bibNumber == 0 && dual) {
            key.bibNumber = athleteOnTrack(dual->getTrackBibNumber1());
            key.otherBibNumber = athleteOnTrack(dual->getTrackBibNumber2());
        }
        key.run = race.currentRun();
    } else {
        return boost::none;
    }
    if (key.bibNumber == 0 && !key.otherBibNumber)
        return boost::none;
    return key;
}

void HandleEvents::updateRunningSerialOutput(const Event& event, RaceState& race, qint64 kindBit)
{
    SerialOutput* serial = race.serial();
    const boost::optional<RunningOutputKey> key = runningOutputKey(event, race, kindBit);
    if (!serial || !key)
        return;
    const qint64 ticks = event.Ticks().value_or(0);
    for (int line = 1; line <= SerialOutput::RunningOutputLines; ++line) {
        bool send = false;
        bool restart = false;
        serial->editRunningOutput(line, [&](SerialOutput::RunningTimeOutput& output) {
            return applyToRunningOutput(output, *key, event.LogicalChannel(), ticks, race.isCronoCut(), send,
                                        restart);
        });
        if (send)
            emit serial->serialOutDynamicAsync(line);
        if (restart)
            serial->restartRunningOutput(line);
    }
}

bool HandleEvents::serveBufferedEvent(const Event& event, RaceState& race, qint64 kindBit,
                                      const ApplicationHooks& hooks)
{
    BufferedEventDisplay display(event, race, hooks);
    if (kindBit == START_BIT_FLAG)
        return display.afterStart();
    if (kindBit == STOP_BIT_FLAG)
        return display.afterStop();
    return display.afterLap();
}

} // namespace Kx::Qiv3::UI
