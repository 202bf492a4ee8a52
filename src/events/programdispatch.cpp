// What the open race's program adds to the dispatch of an impulse: the
// single-start edit-menu number, skip modes and direct storage, the
// show-jumping judge call and the channel conversions of the parallel slalom
// and the simple stopwatch.
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/psenum.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/sienum.h"
#include "core/ssenum.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/grouplookup.h"
#include "events/handleevents.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "events/racestate.h"
#include "events/resultsfeed.h"

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using EventPtr = HandleEvents::EventPtr;
using namespace EventFlags;

constexpr int JudgeCallCommand = 16;
constexpr int StopResultCommand = 0;
// The board command that shows a competitor's running time.
// The printer's mode and attribute of the judge line.
constexpr uint JudgePrintMode = 1;
constexpr uint JudgePrintAttribute = 2;
// A judge impulse up to this long after the previous one is its bounce.
constexpr qint64 JudgeRepeatTicks = 5000;
// What an earlier start or stop of the bib must not carry to count, and an
// earlier lap.
constexpr qint64 EarlierStartOrStopNandMask = SKIPPED_LAP_FLAG | SKIPPED_FLAG | ANN_FLAG | SPEED_BIT_FLAG;
constexpr qint64 EarlierLapNandMask = SKIPPED_LAP_FLAG | SKIPPED_FLAG | ANN_FLAG;
// The workers' states in which a start is taken as a stop.
bool isRunningState(int state)
{
    return state == 1 || state == 2;
}

// The line within a radio receiver's block is the judge's number; the
// blocks start at multiples of 16.
uint judgeNumber(qint64 physicalChannel)
{
    return isRadioChannel(int(physicalChannel)) ? uint(physicalChannel & 0x0F) : 0;
}

// The parallel slalom with the blue course on the left: the channels of the
// two courses trade places.
qint64 swappedCourseChannel(qint64 channel, PSEnum::StartMode startMode)
{
    const bool singleStart = startMode == PSEnum::START_UNICO;
    switch (channel) {
    case Qiv3Enum::QSTART: return singleStart ? Qiv3Enum::QSTART : 1;
    case 1: return singleStart ? 1 : Qiv3Enum::QSTART;
    case 2: return Qiv3Enum::QSTOP;
    case Qiv3Enum::QSTOP: return 2;
    default: break;
    }
    if (channel > 2 && channel <= Qiv3Enum::QMAX_LAP_NUMBER)
        return channel % 2 == 1 ? channel + 1 : channel - 1;
    return channel;
}

// The single-start filing of one impulse that its worker cannot take now.
class SingleStartFiling
{
public:
    SingleStartFiling(HandleEvents& handler, RaceState& race, PrgSingleStart& program, EventsListModelEx& model,
                      StopThread& stopWorker)
        : m_handler(handler), m_race(race), m_program(program), m_model(model), m_stop(stopWorker)
    {
    }

    // The event stored for a bib by the last filing; null after a skip.
    const EventPtr& stored() const { return m_stored; }

    bool fileStart(EventPtr& event)
    {
        StartThread* start = m_program.startThread();
        if (!start)
            return false;
        const uint bib = uint(event->BibNumber());
        if (isDirect(bib, start->startNumber(), start->isEventPending())) {
            fileDirectStart(event, *start);
            return true;
        }
        if (bib == 0 && isSkipped(start->startNumber(), start->isEventPending())) {
            skip(event, start->startRun(), START_BIT_FLAG);
            return true;
        }
        return false;
    }

    bool fileLap(EventPtr& event)
    {
        LapThread* lap = m_program.lapThread();
        if (!lap)
            return false;
        const uint bib = uint(event->BibNumber());
        if (isDirect(bib, lap->lapNumber(), lap->isEventPending())) {
            fileDirectLap(event, *lap);
            return true;
        }
        if (bib == 0 && isLapSkipped(*lap)) {
            skip(event, m_stop.stopRun(), LAP_BIT_FLAG);
            return true;
        }
        return false;
    }

    bool fileStop(EventPtr& event)
    {
        const uint bib = uint(event->BibNumber());
        if (m_program.autoSkip() == SIEnum::SKIP_AUTO) {
            skip(event, m_stop.stopRun(), STOP_BIT_FLAG);
            return true;
        }
        const bool ownNumberLeftScreen = m_program.autoSkip() == SIEnum::NO_AUTOSKIP && m_race.isExitProgram()
                                         && bib != 0 && bib == m_stop.stopNumber();
        if (isDirect(bib, m_stop.stopNumber(), m_stop.isEventPending()) || ownNumberLeftScreen) {
            fileDirectStop(event);
            return true;
        }
        if (bib == 0 && isSkipped(m_stop.stopNumber(), m_stop.isEventPending())) {
            skip(event, m_stop.stopRun(), STOP_BIT_FLAG);
            return true;
        }
        return false;
    }

private:
    bool isInEditOrSkipAll() const
    {
        return m_program.isInEdit() || m_program.autoSkip() == SIEnum::SKIP_ALL;
    }

    bool isDirect(uint bib, uint workerNumber, bool pending) const
    {
        if (bib != 0 && isInEditOrSkipAll())
            return true;
        return m_program.autoSkip() == SIEnum::SKIP_SEMIAUTO && m_race.isExitProgram()
               && (bib != 0 || (workerNumber != 0 && !pending));
    }

    bool isSkipped(uint workerNumber, bool pending) const
    {
        return isInEditOrSkipAll()
               || (m_program.autoSkip() == SIEnum::SKIP_SEMIAUTO && (workerNumber == 0 || pending));
    }

    bool isLapSkipped(const LapThread& lap) const
    {
        if (m_program.autoSkip() == SIEnum::SKIP_AUTO || isInEditOrSkipAll())
            return true;
        const bool workerTakesIt =
            lap.lapNumber() != 0 && !lap.isEventPending() && m_program.lapMode() == SIEnum::LAP_MODE_MANUAL;
        return m_program.autoSkip() == SIEnum::SKIP_SEMIAUTO && !workerTakesIt;
    }

    void skip(EventPtr& event, uint run, qint64 kindBit)
    {
        event->addFlags(CONFIRMED_FLAG);
        if (!m_model.skipRawEvent(event, run, kindBit))
            qCWarning(lcEvents) << "Skipped impulse not stored; its record stays for a later recovery:"
                                << event->idEvent();
        else
            confirm(event);
    }

    void confirm(const EventPtr& event) { m_handler.confirmEventById(event->idEvent()); }

    // Stores the impulse for the bib and run; null when the store failed.
    EventPtr store(EventPtr& event, uint bib, uint run, qint64 kindBit)
    {
        event->addFlags(CONFIRMED_FLAG);
        EventPtr stored = m_model.storeRawEvent(bib, event, run, kindBit);
        if (stored)
            confirm(event);
        m_stored = stored;
        return stored;
    }


    void sendAndPrint(const EventPtr& stored)
    {
        if (SerialOutput* serial = m_race.serial())
            serial->serialOutEvent(true, true, stored, '0', false);
        if (PrintOutput* printer = m_race.printer())
            printer->printEventLine(stored, 0U, 0);
    }

    // The result block after a stored lap or stop, when the worker has a
    // result with a time.
    void sendAndPrintResult(const EventPtr& stored, bool isStop)
    {
        EventTimes result;
        const uint bib = uint(stored->BibNumber());
        if (!m_stop.computeResult(bib, uint(stored->Run()), &result))
            return;
        sendAndPrint(stored);
        PrintOutput* printer = m_race.printer();
        if (!printer || !result.netTime)
            return;
        if (isStop && m_program.isPrintAllNetTimesAtStop())
            printer->printEventResult(bib, uint(stored->Run()), true);
        else if (isStop)
            printer->printEventTimes(bib, true, &result);
        else if (!m_program.isPrintAllNetTimesAtStop())
            printer->printEventTimes(bib, false, &result);
    }

    void fileDirectStart(EventPtr& event, StartThread& start)
    {
        const uint eventBib = uint(event->BibNumber());
        const bool ownNumber = eventBib == 0 || eventBib == start.startNumber();
        const uint bib = ownNumber ? start.startNumber() : eventBib;
        if (!ownNumber && m_race.currentRun() != 0
            && m_model.findPrevious(QVariant(), bib, start.startRun(), Qiv3Enum::QSTART, EventPtr(), 0,
                                    EarlierStartOrStopNandMask)) {
            skip(event, start.startRun(), START_BIT_FLAG);
            return;
        }
        const uint run = m_race.currentRun() != 0 ? start.startRun()
                                                  : m_model.searchNextRun(bib, 1, EventPtr(), Qiv3Enum::QSTART);
        const EventPtr stored = store(event, bib, run, START_BIT_FLAG);
        if (!stored)
            return;
        if (ownNumber) {
            start.setIsEventPending(true);
            start.setStartNumber(0);
            showRunningTime(*stored);
        }
        sendAndPrint(stored);
    }

    // Whether the board may show the running time of this start: it shows
    // the competitor, or shows no one while the stop worker waits for it;
    // in group mode, while it shows a member of the stored number's group.
    bool isBoardForRunningTime(const BoardOutput& board, uint bib, uint run) const
    {
        const BoardOutput::BoardAthlete shown = board.boardAthlete();
        if (m_race.isGroupMode()) {
            const GroupLookup* groups = m_race.groupLookup();
            return groups && shown.bibNumber && bib != 0
                   && groups->isOfGroup(*shown.bibNumber, shown.run, bib - 1).has_value();
        }
        if (shown.bibNumber && *shown.bibNumber != 0)
            return *shown.bibNumber == bib && shown.run == run;
        const bool stopWaitsForIt = m_stop.stopNumber() == bib && m_stop.stopRun() == run;
        return stopWaitsForIt || (m_stop.stopNumber() == 0 && m_program.isStopAutoSearch());
    }

    void showRunningTime(const Event& stored)
    {
        const uint bib = uint(stored.BibNumber());
        const uint run = uint(stored.Run());
        BoardOutput* board = m_race.displayboard();
        if (!board || m_race.runningTimeFlag() || m_program.autoSkip() == SIEnum::SKIP_ALL
            || !m_model.isRunning(bib, run) || !isBoardForRunningTime(*board, bib, run))
            return;
        const bool groupMode = m_race.isGroupMode();
        board->sendCommand(0, BoardOutput::RunningTimeCommand, groupMode ? m_stop.stopNumber() : bib,
                           groupMode ? m_stop.stopRun() : run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                           uint(m_race.displayMode()), boost::none, boost::none, boost::none, true);
    }

    void fileDirectLap(EventPtr& event, LapThread& lap)
    {
        const uint eventBib = uint(event->BibNumber());
        const bool ownNumber = eventBib == 0 || eventBib == lap.lapNumber();
        const uint bib = ownNumber ? m_stop.stopNumber() : eventBib;
        const uint run = m_stop.stopRun();
        qint64 channel = event->LogicalChannel();
        if (channel == Qiv3Enum::QLAP_GENERIC) {
            channel = m_model.nextLogicalChannel(bib, run);
            if (channel > Qiv3Enum::QMAX_LAP_NUMBER) {
                skip(event, run, LAP_BIT_FLAG);
                return;
            }
        }
        const GroupLookup* groups = m_race.groupLookup();
        const uint totalLaps =
            groups ? groups->getTotalLaps(bib, run, boost::none, m_race.lapToBeStop()) : m_race.lapToBeStop();
        if (totalLaps != 0 && channel == qint64(totalLaps))
            channel = Qiv3Enum::QSTOP;
        if (m_model.findPrevious(QVariant(), bib, run, uint(channel), EventPtr(), 0, EarlierLapNandMask)) {
            skip(event, run, LAP_BIT_FLAG);
            return;
        }
        event->setLogicalChannel(channel);
        const bool isStop = channel == Qiv3Enum::QSTOP;
        const EventPtr stored = store(event, bib, run, isStop ? STOP_BIT_FLAG : LAP_BIT_FLAG);
        if (!stored)
            return;
        if (ownNumber)
            lap.setIsEventPending(true);
        sendAndPrintResult(stored, isStop);
    }

    void fileDirectStop(EventPtr& event)
    {
        const uint eventBib = uint(event->BibNumber());
        const uint run = m_stop.stopRun();
        if (eventBib != 0 && eventBib != m_stop.stopNumber()) {
            if (m_model.findPrevious(QVariant(), eventBib, run, Qiv3Enum::QSTOP, EventPtr(), 0,
                                     EarlierStartOrStopNandMask)) {
                skip(event, run, STOP_BIT_FLAG);
                return;
            }
            if (const EventPtr stored = store(event, eventBib, run, STOP_BIT_FLAG))
                sendAndPrintResult(stored, true);
            return;
        }
        m_stop.setIsEventPending(true);
        const EventPtr stored = store(event, m_stop.stopNumber(), run, STOP_BIT_FLAG);
        if (!stored)
            return;
        EventTimes result;
        if (!m_stop.computeResult(uint(stored->BibNumber()), run, &result))
            return;
        auto data = QSharedPointer<SetData>::create();
        data->bibNumber = 0;
        Utils::postMailboxCommand(StopWorkerMailbox, StopResultCommand, QVariant::fromValue(data));
        sendAndPrint(stored);
    }

    HandleEvents& m_handler;
    RaceState& m_race;
    PrgSingleStart& m_program;
    EventsListModelEx& m_model;
    StopThread& m_stop;
    EventPtr m_stored;
};

const PrgBaseDual* dualLaneProgram(const RaceState& race)
{
    if (race.isDualTimer())
        return programOf<PrgDualTimer>(race);
    return race.isParallelSlalom() ? programOf<PrgParallelSlalom>(race) : nullptr;
}

// What the boards' flags and result timers make of an impulse once it is in
// its buffer, program by program.
class BufferedEventDisplay
{
public:
    BufferedEventDisplay(const Event& event, RaceState& race, const HandleEvents::ApplicationHooks& hooks)
        : m_event(event), m_race(race), m_hooks(hooks), m_singleStart(programOf<PrgSingleStart>(race))
    {
    }

    bool afterStart()
    {
        if (m_singleStart) {
            if (StartThread* start = m_singleStart->startThread())
                start->setIsEventPending(true);
        }
        if (isShowJumpingRoundEnded() || isCountdownRunning())
            m_race.clearDisplayFlags(1);
        return true;
    }

    bool afterStop()
    {
        if (m_singleStart) {
            if (StopThread* stop = m_singleStart->stopThread())
                stop->setIsEventPending(true);
        }
        if (m_race.isDualTimer())
            return showDualTimerResult(StopItemsQueue);
        if (m_race.isParallelSlalom()) {
            showTrackResult(1);
            return true;
        }
        const bool isShowJumpingWithBib = m_race.isShowJumping() && m_event.BibNumber() != 0;
        if (!m_race.isSwimming() && !isShowJumpingWithBib)
            m_race.setDisplayFlag(1, 1, false);
        const SimpleStopwatchThread* stopwatch = stopwatchWorker();
        const bool keepsRunningTime = (stopwatch && stopwatch->state() == 2) || m_race.isSwimming()
                                      || m_race.isPcOnline();
        if (!keepsRunningTime && (boardShowsNoOne() || boardShowsStopWorkersNumber()))
            m_race.setDisplayFlag(1, 2, false);
        return true;
    }

    bool afterLap()
    {
        const qint64 channel = m_event.LogicalChannel();
        if (m_singleStart) {
            if (LapThread* lap = m_singleStart->lapThread())
                lap->setIsEventPending(true);
        }
        if (m_race.isParallelSlalom()) {
            if (channel == 2)
                showTrackResult(2);
            return true;
        }
        if (m_race.isDualTimer())
            return channel == 2 ? showDualTimerResult(LapItemsQueue) : true;
        if (m_singleStart && (m_race.isSingleStart() || m_race.isGroupStart())) {
            const LapThread* lap = m_singleStart->lapThread();
            const bool manualWithoutNumber =
                m_singleStart->lapMode() == SIEnum::LAP_MODE_MANUAL && (!lap || lap->lapNumber() == 0);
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
    // The software timer holding the result of each track (1 to 4), and the
    // one during which the dual timer's stops show nothing.
    static constexpr std::array<int, 4> TrackResultTimers{11, 10, 13, 12};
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
        const PrgBaseDual* dual = dualLaneProgram(m_race);
        const int timer = TrackResultTimers[size_t(track - 1)];
        const BoardOutput* board = m_race.displayboard();
        if (dual && dual->trackStatus(track) == 1 && !isTimerRunning(timer) && m_hooks.startSoftwareTimer)
            m_hooks.startSoftwareTimer(timer, board ? board->resultHoldTime() : 0);
    }

    // The track of the first competitor waiting in the queue. With the
    // half-turn the impulse of one side belongs to the other track: it is
    // then not counted and shows nothing.
    bool showDualTimerResult(Queue queue)
    {
        const PrgDualTimer* program = programOf<PrgDualTimer>(m_race);
        if (!program || isTimerRunning(DualTimerHoldTimer))
            return true;
        const DualTimerItemsListModelEx& items = queue == StopItemsQueue ? program->stopItems() : program->lapItems();
        const DualTimerItemsListModelEx::ItemPtr first = items.get(0);
        if (!first)
            return true;
        const int track = int(first->QueueIndex()) + 1;
        if (track < 1 || track > RaceState::DisplayTracks)
            return true;
        const bool oddTrack = track == 1 || track == 3;
        const bool handedOver = queue == StopItemsQueue ? program->isChangeTrackAfterStart() != oddTrack
                                                        : program->isChangeTrackAfterStart() == oddTrack;
        if (program->isHandleHalfTurn() && handedOver)
            return false;
        showTrackResult(track);
        return true;
    }

    bool isShowJumpingRoundEnded() const
    {
        const PrgShowJumping* program = m_race.isShowJumping() ? programOf<PrgShowJumping>(m_race) : nullptr;
        const ShowJumpingThread* worker = program ? program->showJumpingThread() : nullptr;
        if (!worker)
            return false;
        const int state = worker->state();
        return ((state == 10 || state == 12) && program->typeOfStop() == 0)
               || (state == 11 && program->typeOfStop1() == 0);
    }

    const SimpleStopwatchThread* stopwatchWorker() const
    {
        const PrgSimpleStopwatch* program =
            m_race.isSimpleStopwatch() ? programOf<PrgSimpleStopwatch>(m_race) : nullptr;
        return program ? program->simpleStopwatchThread() : nullptr;
    }

    bool isCountdownRunning() const
    {
        const SimpleStopwatchThread* worker = stopwatchWorker();
        const SSEnum::Configuration configuration =
            worker ? programOf<PrgSimpleStopwatch>(m_race)->configuration() : SSEnum::NORMAL_MODE_CRONO_BASE;
        return worker && (configuration == SSEnum::COUNTDOWN || configuration == SSEnum::STOPCOUNTDOWN)
               && worker->state() == 1;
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
        const StopThread* stop = m_singleStart ? m_singleStart->stopThread() : nullptr;
        return stop && shownBib() == boost::optional<uint>(stop->stopNumber());
    }

    const Event& m_event;
    RaceState& m_race;
    const HandleEvents::ApplicationHooks& m_hooks;
    PrgSingleStart* m_singleStart;
};

// A touch this soon after a started heat's start is the start's own bounce.
constexpr int StartedHeatState = 2;
constexpr qint64 StartBounceTicks = 100000;
// The heat flag that lets the climbing configuration sound its laps.
constexpr uint ClimbingLapToneFlag = 4;

bool isStartBounce(const SwimmingThread::CurrentHeat& heat, qint64 ticks)
{
    if (heat.state <= StartedHeatState || !heat.startTicks)
        return false;
    const qint64 sinceStart = ticks - *heat.startTicks;
    return sinceStart >= 0 && sinceStart < StartBounceTicks;
}

// Whether the record of a running-output line is this competitor's.
bool isSameCompetitor(const SerialOutput::RunningOutput& output, const HandleEvents::RunningOutputKey& key)
{
    const bool sameBib = output.bibNumber
                         && (*output.bibNumber == key.bibNumber
                             || (key.otherBibNumber && *output.bibNumber == *key.otherBibNumber));
    return sameBib && output.run && *output.run == key.run;
}

// A start (or a stop) of the competitor the line waits for (or shows
// running): its time is taken and the line told what to send.
bool applyToRunningOutput(SerialOutput::RunningOutput& output, const HandleEvents::RunningOutputKey& key,
                          qint64 channel, qint64 ticks, bool isCronoCut, bool& send, bool& restart)
{
    if (!isSameCompetitor(output, key))
        return false;
    const bool sameChannel = output.logicalChannel && qint64(*output.logicalChannel) == channel;
    if ((output.state == 1 || output.state == 6) && sameChannel) {
        output.startTicks = ticks;
        if (isCronoCut)
            DateTime::roundNetTime(output.startTicks);
        if (!output.stopTicks) {
            output.state = 3;
            output.isRunning = true;
            send = !(output.firstTime && *output.firstTime != 0);
        } else {
            output.isRunning = false;
            output.state = 4;
            send = true;
        }
        restart = true;
        return true;
    }
    const bool isGenericLap = channel == Qiv3Enum::QLAP_GENERIC;
    if (output.state == 2 && (sameChannel || isGenericLap)) {
        output.stopTicks = ticks;
        output.isRunning = false;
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
    PrgSingleStart* program = race && race->isSingleStart() ? programOf<PrgSingleStart>(race) : nullptr;
    if (!event || !program || event->BibNumber() != 0 || !program->isInEdit() || program->numberInEditMenu() == 0)
        return;
    const qint64 allowed = program->flagInEditMenu();
    if (allowed != 0 && (allowed & ~kindBit) != 0)
        return;
    event->setBibNumber(program->numberInEditMenu());
    program->setNumberInEditMenu(0);
}

bool HandleEvents::isJudgeCall(const Event& event, const RaceState& race)
{
    const PrgShowJumping* showJumping = race.isShowJumping() ? programOf<PrgShowJumping>(race) : nullptr;
    return showJumping && event.BibNumber() != 0 && showJumping->isPenaltyFromTolmar();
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

void HandleEvents::convertChannels(Event& event, const RaceState& race)
{
    qint64 channel = event.LogicalChannel();
    const PrgParallelSlalom* slalom = race.isParallelSlalom() ? programOf<PrgParallelSlalom>(race) : nullptr;
    if (slalom && slalom->leftTrackSide() == uint(QPISTA_B))
        channel = swappedCourseChannel(channel, slalom->startMode());

    const PrgSimpleStopwatch* stopwatch = race.isSimpleStopwatch() ? programOf<PrgSimpleStopwatch>(race) : nullptr;
    if (stopwatch && stopwatch->isStartLikeStop()) {
        const SimpleStopwatchThread* worker = stopwatch->simpleStopwatchThread();
        if (channel == Qiv3Enum::QSTART && worker && isRunningState(worker->state()))
            channel = Qiv3Enum::QSTOP;
    } else if (slalom && slalom->isStartLikeStop()) {
        const ParallelSlalomThread* worker = slalom->parallelSlalomThread();
        if (channel == Qiv3Enum::QSTART && worker && isRunningState(worker->courseState(1)))
            channel = Qiv3Enum::QSTOP;
        else if (channel == 1 && worker && isRunningState(worker->courseState(2)))
            channel = 2;
    }
    event.setLogicalChannel(channel);
}

bool HandleEvents::fileSingleStartDirectly(EventPtr& event, RaceState& race, qint64 kindBit, EventPtr& stored)
{
    PrgSingleStart* program = programOf<PrgSingleStart>(race);
    EventsListModelEx* model = race.eventsModel();
    StopThread* stop = program ? program->stopThread() : nullptr;
    if (!program || !model || !stop || race.isSwimming())
        return false;
    SingleStartFiling filing(*this, race, *program, *model, *stop);
    bool filed = false;
    if (kindBit == START_BIT_FLAG)
        filed = filing.fileStart(event);
    else if (kindBit == LAP_BIT_FLAG)
        filed = filing.fileLap(event);
    else
        filed = filing.fileStop(event);
    stored = filing.stored();
    return filed;
}

bool HandleEvents::fileSwimmingLap(EventPtr& event, RaceState& race, bool isRecovery,
                                   const ApplicationHooks& hooks)
{
    const PrgSwimming* program = race.isSwimming() ? programOf<PrgSwimming>(race) : nullptr;
    SwimmingThread* worker = program ? program->swimmingThread() : nullptr;
    if (!worker)
        return false;
    const uint run = race.currentRun();
    const SWEnum::Configuration configuration = program->configuration();
    const bool isRowing = configuration == SWEnum::CONFIGURAZIONE_CANOTTAGGIO
                          || configuration == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    const boost::optional<SwimmingThread::CurrentHeat> heat = worker->currentHeat();
    if (isRowing || worker->classifyEvent(run, event) != 0) {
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
    const PrgSimpleStopwatch* stopwatch = race.isSimpleStopwatch() ? programOf<PrgSimpleStopwatch>(race) : nullptr;
    const SimpleStopwatchThread* worker = stopwatch ? stopwatch->simpleStopwatchThread() : nullptr;
    if (!worker || event->LogicalChannel() == Qiv3Enum::QSTART
        || stopwatch->configuration() != SSEnum::CRONO_IPPODROMI || !stopwatch->currentSequence())
        return true;
    return worker->checkHippodromeEvent(event, *stopwatch);
}

boost::optional<HandleEvents::RunningOutputKey> HandleEvents::runningOutputKey(const Event& event,
                                                                               const RaceState& race,
                                                                               qint64 kindBit)
{
    RunningOutputKey key;
    key.bibNumber = uint(event.BibNumber());
    const PrgSingleStart* singleStart = programOf<PrgSingleStart>(race);
    if (singleStart && !race.isSwimming()) {
        const StartThread* start = singleStart->startThread();
        const StopThread* stop = singleStart->stopThread();
        const bool byStopWorker = kindBit == STOP_BIT_FLAG
                                  || (kindBit == LAP_BIT_FLAG && singleStart->lapMode() == SIEnum::LAP_MODE_MANUAL);
        if (kindBit == START_BIT_FLAG && start) {
            if (key.bibNumber == 0)
                key.bibNumber = start->startNumber();
            key.run = start->startRun();
        } else if (byStopWorker && stop) {
            if (key.bibNumber == 0)
                key.bibNumber = stop->stopNumber();
            key.run = stop->stopRun();
        } else {
            return boost::none;
        }
    } else if (race.isParallelOrDualTimer()) {
        const PrgBaseDual* dual = dualLaneProgram(race);
        if (key.bibNumber == 0 && dual) {
            key.bibNumber = dual->redBibNumber();
            key.otherBibNumber = dual->blueBibNumber();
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
        serial->editRunningOutput(line, [&](SerialOutput::RunningOutput& output) {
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
