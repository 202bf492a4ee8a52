// The lap worker: its impulses, commands and states, the lap line and the
// slots of the lap area.
#include "prgs/singlestart/lapthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The format words of the lap time field: a running time, and a time of
// day.
constexpr uint RunningTimeFormat =
    uint(Qiv3Enum::QFMT_RUNNING) | uint(Qiv3Enum::QLEFT_OVERWRITE) | uint(Qiv3Enum::QRIGHT_OVERWRITE);
constexpr uint TimeOfDayFormat = uint(Qiv3Enum::QFMT_CRONO);
// The board mode that takes the running time off before a lap is shown.
constexpr uint RemoveRunningTimeMode = 8;

// Both bounds are inclusive. The parameter is signed so that a negative number handed to a slot
// fails here instead of wrapping to a large unsigned one.
bool isLapNumber(int logicalChannel)
{
    return logicalChannel >= 1 && logicalChannel <= int(Qiv3Enum::QMAX_LAP_NUMBER);
}

} // namespace

// Built once on the first call and shared by reference from then on. The values are positional, so
// an entry put in or moved shifts the meaning of those behind it. The three focus slots line up
// with the first three field names; txtLapRank has none.
const SingleStartWorker::Profile& LapThread::workerProfile()
{
    static const Profile profile{
        "LapThread",
        LapWorkerMailbox,
        2, // raw-event buffer
        {"txtLapNumber", "txtLapTime", "txtLap", "txtLapRank"},
        {SLOT(onLapNumberCheckFocus()), SLOT(onLapTimeCheckFocus()), SLOT(onLapCheckFocus())},
        Qt::DirectConnection,
        SIEnum::LAP_EDIT_DISABLED,
        SIEnum::STATUS_LAP_SELECTED,
        28, // entry timer
        {NumberEntryCommand, RefreshCommand, EventChangedCommand, LapEventChangedCommand, NewEventCommand},
        {IDLE, NUMBER_ENTRY, NEXT_NUMBER, REFRESH, AUTO_LAP, MANUAL_LAP},
        true, // an unknown state refreshes
        true, // entry timer stopped when idle
        false, // entry timer stopped on quit
        {{SIGNAL(lapChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapNumberChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapRankChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapRunChanged(QString)), Qt::AutoConnection},
         {SIGNAL(lapTimeChanged(QString)), Qt::AutoConnection},
         {SIGNAL(uiStatusChanged(SIEnum::UiStatus)), Qt::AutoConnection},
         {SIGNAL(uiStatusRefresh()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtLapNumber()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtLap()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtLapTime()), Qt::AutoConnection}},
        {{{SIEnum::STATUS_LAP_NUMBER_EDIT, SIEnum::STATUS_LAP_NUMBER_NO_TIME_EDIT}, "forceFocusTxtLapNumber"},
         {{SIEnum::STATUS_LAP_EDIT}, "forceFocusTxtLap"},
         {{SIEnum::STATUS_LAP_TIME_EDIT, SIEnum::STATUS_LAP_TIME_EDIT_NO_EVENT}, "forceFocusTxtLapTime"}},
        "********~LapThread********"};
    return profile;
}

LapThread::LapThread(PrgSingleStart* program, QObject* form, QObject* parent)
    : SingleStartWorker(workerProfile(), program, form, parent)
{
    // Called from this body because the object is a LapThread by now: virtual calls reach its
    // overrides, which they would not do during the base constructor.
    construct();
}

LapThread::~LapThread() = default;

// The accessors capture this, so the list must not outlive the worker. The run is not among the
// saved values; finishConstruction() takes it from the race instead.
QVector<SingleStartWorker::SavedNumber> LapThread::savedNumbers()
{
    return {
        {"LapBibNumber", false, 0, [this] { return qint64(lapNumber()); }, [this](qint64 v) { setLapNumber(uint(v)); }},
        {"LapNumber", false, 1, [this] { return qint64(lapChannel()); }, [this](qint64 v) { setLapChannel(uint(v)); }},
    };
}

void LapThread::makeExtraConnection()
{
    const auto hooks = applicationHooks();
    QObject* timer = hooks && hooks->softwareTimer ? hooks->softwareTimer(LapDisplayTimer) : nullptr;
    if (!timer)
        return;
    // A direct connection runs the slot on the thread that emits timerEnd(), not on the worker's.
    // That is why the state of the held lap is kept under m_displayMutex.
    recordConnection(connect(timer, SIGNAL(timerEnd()), this, SLOT(onLapDisplayTimerRanOut()), Qt::DirectConnection));
    if (hooks->setSoftwareTimerEmitsEnd)
        hooks->setSoftwareTimerEmitsEnd(LapDisplayTimer, true);
}

void LapThread::finishConstruction()
{
    const QSharedPointer<RunningRace> open = race();
    if (!open)
        return;
    // A current run of 0 means that the race names none, and the lap line's own run is then left
    // as it is.
    if (open->currentRun() != 0)
        setLapRun(open->currentRun());
    if (open->isNewRace() == Qiv3Enum::RECALLED_RACE)
        loadSavedNumbers();
}

void LapThread::eventReceived()
{
    const QSharedPointer<RunningRace> open = race();
    if (open && open->isExitProgram())
        return;
    SingleStartWorker::eventReceived();
}

// Shows the stored bib and lap at once and blanks the rank; the time field is left to the posted
// RefreshCommand, which goes through handleRefresh() like any other refresh.
void LapThread::reinitialise()
{
    if (const QSharedPointer<RunningRace> open = race())
        setLapRun(open->currentRun());
    emit lapNumberChanged(QString::number(lapNumber()));
    emit lapChanged(QString::number(lapChannel()));
    emit lapRankChanged(QString());
    postToOwnMailbox(RefreshCommand);
}

bool LapThread::isLapModeManual() const
{
    return program() && program()->lapMode() == SIEnum::LAP_MODE_MANUAL;
}


void LapThread::goToState(int state)
{
    // The old state has to be saved before setWorkerState() overwrites it.
    setPreviousState(workerState());
    setWorkerState(state);
}

// --- The lap line ---

void LapThread::showLapBibNumber(const boost::optional<uint>& bibNumber)
{
    const uint bib = bibNumber.value_or(0);
    setLapNumber(bib);
    emit lapNumberChanged(QString::number(bib));
}

// Stores the lap and shows its text: none becomes lap 1, 5 shows "5" and the generic lap shows a
// letter. The stop channel is stored without a signal.
void LapThread::showLapChannel(const boost::optional<uint>& logicalChannel)
{
    if (!logicalChannel) {
        setLapChannel(1);
        emit lapChanged(QStringLiteral("1"));
        return;
    }
    setLapChannel(*logicalChannel);
    if (*logicalChannel == uint(Qiv3Enum::QLAP_GENERIC)) {
        //: Lap generic
        emit lapChanged(tr("G"));
    } else if (*logicalChannel != uint(Qiv3Enum::QSTOP)) {
        // A lap turned into the finish keeps the lap shown before it.
        emit lapChanged(QString::number(*logicalChannel));
    }
}

// Empties time and rank but leaves the hold and the remembered shown lap alone; a caller that
// wants those gone uses stopHeldLapTime() or forgetShownLap() as well.
void LapThread::clearLapLine(const boost::optional<uint>& bibNumber, const boost::optional<uint>& logicalChannel)
{
    showEventTime(EventPtr());
    showLapBibNumber(bibNumber);
    showLapChannel(logicalChannel);
    emit lapRankChanged(QString());
}

void LapThread::showEventTime(const EventPtr& event)
{
    {
        // The lock covers just the assignment. The signals below go out after it is released, so a
        // directly connected receiver can call shownTimeEvent() without meeting a mutex its own
        // thread holds.
        QMutexLocker lock(&m_displayMutex);
        m_shownTimeEvent = event;
    }
    if (!event) {
        emit lapTimeChanged(QString());
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    const uint precision = open ? open->timePrecision() : 0;
    emit lapTimeChanged(DateTime::displayTime(event->Ticks(), precision | TimeOfDayFormat));
}

// Picks the time that suits the board's display mode and returns whether there was one to show.
// With arm set the line is also held for the program's lap display time, or for a count of 0 when
// there is no program or no time.
bool LapThread::showLapTime(const EventTimes& result, bool arm)
{
    const QSharedPointer<RunningRace> open = race();
    boost::optional<qint64> time;
    switch (boardDisplayMode()) {
    case Qiv3Enum::SHOW_TOTAL:
        // The total gives way to the net time when it is missing or when the race counts the best
        // of its runs. A lap without a lap time falls back to the net time in the same way.
        time = result.totalTime && !(open && open->bestTimeOfRuns() != 0) ? result.totalTime : result.netTime;
        break;
    case Qiv3Enum::SHOW_LAP:
        time = result.lapTime ? result.lapTime : result.netTime;
        break;
    case Qiv3Enum::SHOW_MANCHE:
    case Qiv3Enum::SHOW_COUNTDOWN:
    case Qiv3Enum::SHOW_FORERUNNER:
        time = result.netTime;
        break;
    default:
        break;
    }
    // Tests whether a time is present, not its value: a time of 0 ticks is still shown.
    if (time) {
        const uint precision = open ? open->timePrecision() : 0;
        emit lapTimeChanged(DateTime::displayTime(*time, precision | RunningTimeFormat, open && open->isOnlySeconds()));
        if (arm)
            holdLapTime(result, program() ? program()->lapDisplayTime() : 0);
        return true;
    }
    // Held for no time at all: the line clears on the timer's next tick.
    if (arm)
        holdLapTime(result, 0);
    showEventTime(EventPtr());
    return false;
}

// The rank comes from the real-time ranking, which holds every lap: the
// ranking page's model may be filtered or show another run.
void LapThread::showLapRank(const EventTimes& result)
{
    RankingsListModelEx* ranking = raceObjects().realTimeRanking;
    // Rank 0 stands for no rank, also when there is no ranking model, and blanks the field.
    const int rank = ranking ? ranking->rankDisplay(result, int(boardDisplayMode())) : 0;
    emit lapRankChanged(rank != 0 ? QString::number(rank) : QString());
}

void LapThread::showRankOf(const EventPtr& event)
{
    // A null event is a normal input here: the searches that feed this method find nothing for an
    // athlete without a lap, and the old rank must then go.
    if (!event) {
        emit lapRankChanged(QString());
        return;
    }
    EventTimes result;
    calcResult(event, result);
    showLapRank(result);
}

void LapThread::showFurthestLapRank(uint bibNumber, uint run)
{
    const EventsListModelEx* events = raceObjects().events;
    showRankOf(events && bibNumber != 0 ? events->searchMaxLogicCh(bibNumber, run, 0, EDIT_EXCLUDED_FLAGS)
                                        : EventPtr());
}

// Selects a lap, or empties the line for bib 0. Example: the line shows bib 12, the race is in run
// 2 and the call brings bib 0. The line is cleared, run 2 is stored and announced whatever run was
// passed, and bib 0 is sent if send is set. A call with bib 12 again would redraw the line and
// send nothing.
void LapThread::setLapLine(uint bibNumber, uint run, uint logicalChannel, bool send)
{
    // Read before the line changes it: showing the bib makes it the lap
    // line's, and the serial lines would never hear of a new athlete.
    const uint previousBib = lapNumber();
    uint shownRun = run;
    if (bibNumber != 0) {
        showLapBibNumber(bibNumber);
        showLapChannel(logicalChannel);
        emit lapRankChanged(QString());
        setLapChannel(logicalChannel);
        setLapRun(run);
    } else {
        forgetShownLap();
        clearLapLine(boost::none, boost::none);
        if (const uint current = raceCurrentRun(); current != 0)
            setLapRun(current);
        shownRun = lapRun();
    }
    emit lapRunChanged(QString::number(shownRun));
    if (bibNumber != previousBib) {
        setLapNumber(bibNumber);
        if (send)
            sendBibNumber(bibNumber);
    }
}

// --- The held lap time ---

void LapThread::forgetShownLap()
{
    // An absent bib differs from any selected one, even from 0, so the next runRefresh() draws the
    // line anew.
    QMutexLocker lock(&m_displayMutex);
    m_shownBibNumber = boost::none;
    m_shownLapChannel = boost::none;
}

void LapThread::holdLapTime(const EventTimes& result, uint count)
{
    const auto hooks = applicationHooks();
    {
        QMutexLocker lock(&m_displayMutex);
        // runRefresh() compares these two with the selection and leaves the line alone while they
        // match, which keeps the held time on screen.
        m_shownBibNumber = result.bibNumber;
        m_shownLapChannel = result.logicalChannel;
        // Without the application's timer nothing would ever end the hold.
        m_isLapTimeHeld = hooks && hooks->loadSoftwareTimer;
    }
    // Loaded after the flag is set, so that even an immediate end finds a hold to finish, and
    // outside m_displayMutex: the timer's end comes in with the timer's lock held and then takes
    // that mutex, so calling the timer under it could lock in the opposite order.
    if (hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(LapDisplayTimer, count);
}

// Returns true to the caller that really ended a hold. Test and reset share one lock, so the
// worker and the timer's thread cannot both end the same one. The fields on screen are not
// touched.
bool LapThread::stopHeldLapTime()
{
    {
        QMutexLocker lock(&m_displayMutex);
        if (!m_isLapTimeHeld)
            return false;
        m_isLapTimeHeld = false;
        m_shownBibNumber = boost::none;
        m_shownLapChannel = boost::none;
    }
    if (const auto hooks = applicationHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(LapDisplayTimer);
    return true;
}

bool LapThread::isLapTimeHeld() const
{
    QMutexLocker lock(&m_displayMutex);
    return m_isLapTimeHeld;
}

boost::optional<uint> LapThread::shownBibNumber() const
{
    QMutexLocker lock(&m_displayMutex);
    return m_shownBibNumber;
}

boost::optional<uint> LapThread::shownLapChannel() const
{
    QMutexLocker lock(&m_displayMutex);
    return m_shownLapChannel;
}

LapThread::EventPtr LapThread::shownTimeEvent() const
{
    QMutexLocker lock(&m_displayMutex);
    return m_shownTimeEvent;
}

// After true the line is empty, with bib 0 and lap 1, so a caller that still needs the old
// selection must copy it first, as runRefresh() does.
bool LapThread::endHeldLapTime()
{
    if (!stopHeldLapTime())
        return false;
    lapTimeDisplayTimerEnd();
    return true;
}

void LapThread::lapTimeDisplayTimerEnd()
{
    stopHeldLapTime();
    forgetShownLap();
    clearLapLine(boost::none, boost::none);
    // Brings the line back to the race's run. With a current run of 0 the athlete's own run stays.
    if (const uint current = raceCurrentRun(); current != 0)
        setLapRun(current);
}

// The timer's tick thread, holding the timer's lock.
void LapThread::onLapDisplayTimerRanOut()
{
    {
        QMutexLocker lock(&m_displayMutex);
        // Ended by the worker meanwhile: the line shows something else now.
        if (!m_isLapTimeHeld)
            return;
        // Lowered here so that stopHeldLapTime(), called again further down, finds no hold and
        // leaves the timer alone, whose lock this thread already holds.
        m_isLapTimeHeld = false;
    }
    lapTimeDisplayTimerEnd();
}

// --- Start of processing and the commands ---

void LapThread::startProcessing()
{
    qCDebug(lcPrgs) << "********LapThread process********";
    setWorkerState(IDLE);
    setPreviousState(IDLE);
    setLapRun(raceCurrentRun());
    // Draws the restored selection without sending the bib to the serial lines.
    setLapLine(lapNumber(), lapRun(), lapChannel(), false);
    // A lap that already has an event needs no further impulse, so the worker starts by moving on
    // from it.
    if (lapNumber() != 0 && findChannelEvent(lapNumber(), lapRun(), lapChannel(), EDIT_EXCLUDED_FLAGS))
        setWorkerState(NEXT_NUMBER);
}

void LapThread::handleCommand(const MailboxCommand& command)
{
    // Clears what the last command left behind, so that a pending copy or key cannot act on the
    // new one.
    setPreviousState(IDLE);
    setIsCopyPending(false);
    setPendingKey(0);
    SingleStartWorker::handleCommand(command);
}

void LapThread::handleNumberEntry()
{
    m_entryNumber.store(lapNumber());
    goToState(NUMBER_ENTRY);
}

// With automatic laps the line first passes through NEXT_NUMBER, which blanks the old time and
// rank and then goes on to REFRESH itself. Semi-automatic skipping and other lap modes go straight
// to REFRESH and keep the selection. Without a program the automatic path is taken.
void LapThread::handleRefresh()
{
    const bool isSemiAuto = program() && program()->autoSkip() == SIEnum::SKIP_SEMIAUTO;
    const bool isAuto = !program() || program()->lapMode() == SIEnum::LAP_MODE_AUTO;
    goToState(isSemiAuto || !isAuto ? REFRESH : NEXT_NUMBER);
}

void LapThread::handleEventChanged(const MailboxCommand& command)
{
    Q_UNUSED(command)
    goToState(NEXT_NUMBER);
}

// Works on the lap line's athlete and run, not on data from a command. If no lap of his is left,
// the search gives null: the rank is blanked and the board is not touched.
void LapThread::handleLapEventChanged()
{
    const EventsListModelEx* events = raceObjects().events;
    const uint bib = lapNumber();
    const uint run = lapRun();
    const EventPtr furthest =
        events && bib != 0 ? events->searchMaxLogicChLap(bib, run, 0, EDIT_EXCLUDED_FLAGS) : EventPtr();
    showRankOf(furthest);
    // A lap that changed or went away is no longer the running time's origin.
    if (StopThread* stop = program() ? program()->stopThread() : nullptr)
        stop->holdLastLapOf(bib, run);
    BoardOutput* board = raceObjects().displayboard;
    if (furthest && board && board->isShowingRunningTime(bib, run))
        queueLapEventOnBoard(furthest);
}

// The board that shows the athlete's running time shows his changed lap for
// its pauses, then his running time again.
void LapThread::queueLapEventOnBoard(const EventPtr& furthest)
{
    BoardOutput* board = raceObjects().displayboard;
    const uint bib = uint(furthest->BibNumber());
    const uint run = uint(furthest->Run());
    const uint channel = uint(furthest->LogicalChannel());
    const uint mode = boardDisplayMode();
    const uint stopPause = board->stopHold();
    const uint lapPause = board->lapHold();
    // One lock spans the whole sequence, whose order matters: running time off, lap shown, running
    // time on again.
    BoardOutput::QueuesLocker lock(board, 0);
    queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, bib, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      RemoveRunningTimeMode);
    // A board that also shows laps alternates between its own mode and the lap time, splitting the
    // pauses in three. The division is by whole numbers: a pause of 10 becomes three of 3, 9 in
    // all. Otherwise the lap is shown once with the full pauses.
    if (board->showLap() && mode != uint(Qiv3Enum::SHOW_LAP)) {
        for (const uint shown : {mode, uint(Qiv3Enum::SHOW_LAP), mode})
            queueBoardCommand(DisplayboardCommand::SHOW_TIME, bib, run, channel, shown, stopPause / 3,
                              lapPause / 3);
    } else {
        queueBoardCommand(DisplayboardCommand::SHOW_TIME, bib, run, channel, mode, stopPause, lapPause);
    }
    queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, bib, run, Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
}

// --- The impulse ---

bool LapThread::skipsImpulse(const EventPtr& rawEvent) const
{
    if (!program())
        return false;
    const SIEnum::SkipMode mode = program()->autoSkip();
    // Editing holds back just the impulses without a bib; one that brings its athlete is still
    // processed.
    return mode == SIEnum::SKIP_AUTO || mode == SIEnum::SKIP_ALL
           || (rawEvent->BibNumber() == 0 && program()->isInEdit());
}

uint LapThread::impulseRun(uint carriedBib) const
{
    const EventsListModelEx* events = raceObjects().events;
    // The search is needed just for an impulse that brings a bib while the race has no current
    // run, since athletes may then be in different runs. In the other cases the line's run holds.
    if (carriedBib == 0 || raceCurrentRun() != 0 || !events)
        return lapRun();
    // The run after his last finish is the one he is on course in; none
    // past the last run number keeps the lap line's.
    const uint next = events->searchNextRun(carriedBib, lapRun(), EventPtr(), Qiv3Enum::QSTOP);
    return next != 0 ? next : lapRun();
}

void LapThread::skipImpulse(const EventPtr& rawEvent)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || !rawEvent)
        return;
    EventPtr raw = rawEvent;
    events->skipRawEvent(raw, impulseRun(uint(rawEvent->BibNumber())), LAP_BIT_FLAG);
}

// Finds the athlete for an automatic lap; a bib carried by the impulse wins. Example: the line
// waits for bib 7 in lap 2. An impulse without a bib on channel 2 gives 7, a generic lap is
// rewritten to channel 2 and gives 7, and channel 3 gives 0, so it is stored without an athlete.
uint LapThread::autoLapBibNumber(const EventPtr& rawEvent) const
{
    const uint carried = uint(rawEvent->BibNumber());
    const uint bib = lapNumber();
    if (carried != 0 || bib == 0)
        return carried;
    const uint channel = lapChannel();
    if (uint(rawEvent->LogicalChannel()) == channel)
        return bib;
    if (channel != 0 && rawEvent->LogicalChannel() == Qiv3Enum::QLAP_GENERIC) {
        rawEvent->setLogicalChannel(channel);
        return bib;
    }
    return 0;
}

// Takes one raw impulse and either skips it, leaves it to the start light or stores it as a lap.
// The order counts: skipping is decided before the start light is asked, and run and line are
// settled before storeRawEvent() reads them.
void LapThread::handleNewEvent()
{
    EventsListModelEx* events = raceObjects().events;
    EventPtr raw;
    if (!events || !takeRawEvent(raw))
        return;
    if (skipsImpulse(raw)) {
        skipImpulse(raw);
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    if (open && open->sema() && open->sema()->checkEvent(raw) == 1) {
        // Taken by the start light: the loop confirms it on its next turn.
        goToState(REFRESH);
        return;
    }
    // An impulse flagged QWAS_LOCKED does not lock the lines.
    if (open && program() && program()->isBreakLineAfterEvent() && !raw->hasFlag(QWAS_LOCKED))
        open->setAllLinesLocked(true);
    const uint carried = uint(raw->BibNumber());
    // Must come before storing, which files the lap under lapRun().
    if (carried != 0 && raceCurrentRun() == 0)
        setLapRun(impulseRun(carried));
    // A held line still names the athlete of the previous lap. Without this reset an impulse
    // without a bib could be credited to him. The bib is 0 afterwards, so under semi-automatic
    // skipping an impulse that ends a hold is itself skipped just below.
    if (stopHeldLapTime()) {
        setLapNumber(0);
        setLapChannel(1);
        showEventTime(EventPtr());
    }
    const SIEnum::SkipMode skipMode = program() ? program()->autoSkip() : SIEnum::NO_AUTOSKIP;
    if (skipMode == SIEnum::SKIP_SEMIAUTO && lapNumber() == 0) {
        skipImpulse(raw);
        return;
    }
    const SIEnum::LapMode lapMode = program() ? program()->lapMode() : SIEnum::LAP_MODE_AUTO;
    int nextState = AUTO_LAP;
    uint bib = 0;
    if (lapMode == SIEnum::LAP_MODE_AUTO) {
        bib = autoLapBibNumber(raw);
    } else if (lapMode == SIEnum::LAP_MODE_MANUAL) {
        // Unlike the automatic mode, the line's bib is taken whatever channel the impulse came in
        // on.
        bib = carried != 0 ? carried : lapNumber();
        nextState = MANUAL_LAP;
    } else {
        // A lap mode that numbers no lap: the impulse is kept in the race
        // file rather than lost once its raw record is confirmed.
        qCWarning(lcPrgs) << "LapThread: lap mode" << int(lapMode) << "stores no lap; impulse skipped";
        skipImpulse(raw);
        return;
    }
    const EventPtr stored = events->storeRawEvent(bib, raw, lapRun(), LAP_BIT_FLAG);
    if (!stored) {
        // The raw event went back to its buffer unconfirmed; the next
        // announcement brings it again.
        holdRawEvent(EventPtr());
        return;
    }
    setCurrentLapEvent(stored);
    goToState(nextState);
}

// --- The states ---

void LapThread::runState(int state)
{
    // NEXT_NUMBER leads to REFRESH and REFRESH to IDLE, so a state not listed here also comes to
    // rest through the default branch.
    switch (state) {
    case AUTO_LAP:
        runAutoLap();
        break;
    case MANUAL_LAP:
        runManualLap();
        break;
    case NUMBER_ENTRY:
        runNumberEntry();
        break;
    case NEXT_NUMBER:
        runNextNumber();
        break;
    case REFRESH:
        runRefresh();
        break;
    default:
        goToState(REFRESH);
        break;
    }
}

void LapThread::runNextNumber()
{
    if (lapNumber() == 0 && raceCurrentRun() == 0) {
        lapTimeDisplayTimerEnd();
        NextTosListModelEx* nextTo = raceObjects().nextTo;
        const NextTosListModelEx::NextToPtr first =
            nextTo ? nextTo->getNextTo(boost::none, true, boost::none, boost::none) : NextTosListModelEx::NextToPtr();
        // With neither an athlete nor a current run to go by, the run comes from the first entry
        // of the next-to list, or is 1 if that has none.
        setLapRun(first && first->Run() != 0 ? uint(first->Run()) : 1);
    } else {
        const bool isManual = program() && program()->lapMode() == SIEnum::LAP_MODE_MANUAL;
        // Example in manual mode: bib 7, lap 2 is selected. If that lap is already stored, the
        // line is emptied to bib 0, lap 1. If not, 7 and 2 stay and just time and rank are
        // blanked, unless a held time is still on show.
        if (isManual && findChannelEvent(lapNumber(), lapRun(), lapChannel(), EDIT_EXCLUDED_FLAGS))
            lapTimeDisplayTimerEnd();
        else if (!(isLapTimeHeld() && lapNumber() != 0))
            clearLapLine(lapNumber(), lapChannel());
    }
    goToState(REFRESH);
}

void LapThread::runRefresh()
{
    if (const QSharedPointer<RunningRace> open = race())
        open->setRaceBoardFlag(true);
    // Copied up front because endHeldLapTime() resets the line to bib 0 and lap 1 before
    // setLapLine() draws the selection again.
    const uint bib = lapNumber();
    const uint run = lapRun();
    const uint channel = lapChannel();
    if (shownBibNumber() != boost::optional<uint>(bib) || shownLapChannel() != boost::optional<uint>(channel)) {
        // The line selected is shown again after the hold ends, which
        // would otherwise leave it empty.
        if (!endHeldLapTime())
            showEventTime(EventPtr());
        // After an ended hold the line's bib is 0, so a selected athlete counts as new and is
        // sent. Without a hold the bib is unchanged and nothing is sent.
        setLapLine(bib, run, channel, true);
    }
    // With an impulse waiting the status is not announced, as handling that impulse will change
    // the line again.
    if (!isImpulseDue())
        announceRefreshedStatus();
    goToState(IDLE);
}

// Buffered impulses count just when handleNewEvent() could turn them into laps. In the skipping
// modes, during editing and for a semi-automatic line without a bib the answer is no, so that the
// status is still announced.
bool LapThread::isImpulseDue() const
{
    if (program()) {
        const SIEnum::SkipMode mode = program()->autoSkip();
        if (mode == SIEnum::SKIP_AUTO || mode == SIEnum::SKIP_ALL || program()->isInEdit()
            || (mode == SIEnum::SKIP_SEMIAUTO && lapNumber() == 0))
            return false;
    }
    return !isLapBufferEmpty();
}

void LapThread::announceRefreshedStatus()
{
    // Read before anything below changes it, since the branches depend on the status as it was. An
    // active or enabled edit ends up enabled, a suspended one disabled, and other states just get
    // the refresh signal.
    const SIEnum::EditStatus status = editStatus();
    setUiStatus(SIEnum::STATUS_LAP_SELECTED);
    if (status == SIEnum::LAP_EDIT_ACTIVE || status == SIEnum::LAP_EDIT_ENABLED) {
        emit uiStatusChanged(SIEnum::STATUS_LAP_SELECTED);
        emit editStatusChanged(SIEnum::LAP_EDIT_ENABLED);
        return;
    }
    if (status == SIEnum::LAP_EDIT_SUSPENDED)
        emit editStatusChanged(SIEnum::LAP_EDIT_DISABLED);
    emit uiStatusRefresh();
}

bool LapThread::isLapBufferEmpty() const
{
    return !RawEventsListModel::bufferHasEvents(profile().rawEventBuffer);
}

// --- The slots ---

// Along the list of the lap line's lap: without a lap the list query
// answers the athlete's own entry, and the arrows would never move.
void LapThread::onArrow(bool backward)
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    if (!nextTo)
        return;
    const uint bib = lapNumber();
    const uint channel = lapChannel();
    // Example: bib 7 in lap 2 steps along list 2 in the arrow's direction. With bib 0 or a channel
    // that is no lap number, neither a list nor a direction is passed.
    const boost::optional<uint> list = bib != 0 && isLapNumber(int(channel)) ? boost::optional<uint>(channel)
                                                                              : boost::none;
    const NextTosListModelEx::NextToPtr found =
        nextTo->getNextTo(list, true, int(bib), list ? boost::optional<bool>(!backward) : boost::none);
    if (found)
        setLapLine(uint(found->BibNumber()), uint(found->Run()), uint(found->LogicalChannel()), true);
}

void LapThread::onArrUp()
{
    onArrow(true);
}

void LapThread::onArrDown()
{
    onArrow(false);
}

void LapThread::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    WorkerKeypad* pad = keypad();
    // True implies that there is a keypad, which is why its later uses need no null test.
    const bool wasEntryOpen = pad && pad->isEntryOpen();
    // The range tests come before the casts to unsigned. A lap that already has an event is not
    // selected again; the keypad just gets its focus back.
    if (isLapNumber(logicalChannel) && bibNumber >= 0 && run >= 0 && raceObjects().events
        && !findChannelEvent(uint(bibNumber), uint(run), uint(logicalChannel), EDIT_EXCLUDED_FLAGS)) {
        // Blanking the time is enough here, as bib, lap and run are replaced right below.
        if (stopHeldLapTime())
            emit lapTimeChanged(QString());
        setLapRun(uint(run));
        showLapBibNumber(uint(bibNumber));
        showLapChannel(uint(logicalChannel));
        if (wasEntryOpen)
            pad->resetTimeout();
        postToOwnMailbox(RefreshCommand);
    }
    if (wasEntryOpen)
        pad->setActiveFocus();
}

void LapThread::onDeclareDNF()
{
    const uint bib = lapNumber();
    if (bib == 0)
        return;
    declareDNF(bib);
    postToOwnMailbox(RefreshCommand);
}

void LapThread::onDeclareSkippedLap()
{
    const uint bib = lapNumber();
    const uint run = lapRun();
    const uint channel = lapChannel();
    // A skipped lap needs athlete, run and lap; a 0 in one of them means that nothing is selected.
    if (bib == 0 || run == 0 || channel == 0)
        return;
    declareSkippedLap(bib, run, channel);
    // Takes the athlete off the line, so that the next impulse is not credited to him; run and lap
    // stay for the refresh.
    showLapBibNumber(boost::none);
    postToOwnMailbox(RefreshCommand);
}

void LapThread::skipEvent()
{
    requestSkip(Qiv3Enum::QKEY_F);
}

bool LapThread::isLapAreaLocked() const
{
    // Asked by the touch slots of the three fields. The arrows and onNextItemSelected() do not ask
    // and can change the line during a hold.
    return (program() && program()->isInEdit()) || isLapTimeHeld();
}

void LapThread::onLapNumberCheckFocus()
{
    if (!isLapAreaLocked())
        openNumberFieldEntry();
}

void LapThread::touchConfirmationField(int key)
{
    // Read once, so that both comparisons see the same state even if the worker moves on
    // meanwhile. Lap and time can be opened just while a stored lap is in its automatic or manual
    // state.
    const int state = workerState();
    if (!isLapAreaLocked() && (state == AUTO_LAP || state == MANUAL_LAP))
        openFieldEntry(key);
}

void LapThread::onLapCheckFocus()
{
    touchConfirmationField(Qiv3Enum::QKEY_F5);
}

void LapThread::onLapTimeCheckFocus()
{
    touchConfirmationField(Qiv3Enum::QKEY_F4);
}

} // namespace Kx::Qiv3::UI
