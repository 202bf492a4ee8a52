// The lap worker's editing of the lap line by the operator: the number typed
// on the lap number field and the keys that act on that athlete's lap (annul,
// substitute, duplicate, skipped lap, did not finish, time correction, lap
// entry, resend), the "exists" box, and the did-not-finish and skipped-lap
// declarations the slots use as well. All of it runs on the worker's thread
// and blocks it while the operator types; no lock is held across an entry
// or a box.
#include "prgs/singlestart/lapthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/printoutput.h"
#include "events/timeentry.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"

#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The keys that end the lap number entry (Enter and Return always do).
constexpr quint64 LapNumberEntryKeys = WorkerKeys::NumberEntry | WorkerKeys::Arrows;

constexpr char SerialNotArrived = 'A';
constexpr uint NoChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;

bool isArrowKey(int key)
{
    return key == Qiv3Enum::QKEY_ARR_UP || key == Qiv3Enum::QKEY_ARR_DOWN;
}

// A lap of the course: a skipped lap is declared on one only.
bool isLapNumber(uint logicalChannel)
{
    return logicalChannel >= 1 && logicalChannel <= uint(Qiv3Enum::QMAX_LAP_NUMBER);
}

} // namespace

// --- NUMBER_ENTRY ---

void LapThread::runNumberEntry()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (lapNumber() == 0) {
        setLapRun(raceCurrentRun());
        emit lapRunChanged(QString::number(lapRun()));
    }
    LapEdit edit;
    edit.lap = lapChannel();
    edit.number = m_entryNumber.load();
    edit.numberBefore = lapNumber();
    edit.runBefore = lapRun();
    takeTypedKeyBeforeEntry();
    bool isFirstPass = true;
    for (;;) {
        edit.answer = askLapNumber(edit.number);
        edit.number = edit.answer.number;
        takeRunOfTypedNumber(edit.number, edit.lap);
        if (isFirstPass && isLapModeManual() && isConfirmKey(edit.answer.key)) {
            // Confirmed at once: the athlete's next lap is the one edited.
            if (EventsListModelEx* events = raceObjects().events)
                edit.lap = events->nextLogicalChannel(edit.number, lapRun());
            showLapChannel(edit.lap < EventsListModelEx::PastLastLap ? edit.lap : 1u);
        }
        isFirstPass = false;
        followArrows(edit);
        if (edit.number == 0 || !enterLap(edit))
            break;
    }
    m_entryNumber.store(edit.number);
    actOnEntryKey(edit);
}

SingleStartWorker::EntryAnswer LapThread::askLapNumber(uint initial)
{
    announceUiStatus(SIEnum::STATUS_LAP_NUMBER_NO_TIME_EDIT);
    return askEntry(0, initial, 0, MaxAthleteNumber, LapNumberEntryKeys, boost::none);
}

// Where runs are chosen per athlete, the number typed brings its own run:
// its entry in the next-to list, else the next run without that lap.
void LapThread::takeRunOfTypedNumber(uint number, uint lap)
{
    if (raceCurrentRun() != 0 || number == 0)
        return;
    uint run = 0;
    if (NextTosListModelEx* nextTo = raceObjects().nextTo) {
        if (const auto entry = nextTo->getNextTo(boost::none, false, int(number), boost::none))
            run = uint(entry->Run());
    }
    if (run == 0)
        run = nextLapRunOf(number, lap);
    if (run != 0)
        setLapRun(run);
}

uint LapThread::nextLapRunOf(uint number, uint lap) const
{
    const EventsListModelEx* events = raceObjects().events;
    return events ? events->searchNextRun(number, lapRun(), EventPtr(), lap) : 0;
}

void LapThread::followArrows(LapEdit& edit)
{
    while (isArrowKey(edit.answer.key) && !isQuitRequested()) {
        uint number = edit.number;
        // Up at 1 or below leaves the number as it is, as the start entry
        // does: there is no athlete below 1 to step to.
        if (edit.answer.key == Qiv3Enum::QKEY_ARR_UP && number > 1)
            --number;
        else if (edit.answer.key == Qiv3Enum::QKEY_ARR_DOWN && number < MaxAthleteNumber)
            ++number;
        showLapBibNumber(number);
        showStoredLap(number, edit.lap);
        edit.answer = askLapNumber(number);
        edit.number = edit.answer.number;
        if (raceCurrentRun() == 0 && edit.number != 0) {
            if (const uint run = nextLapRunOf(edit.number, edit.lap))
                setLapRun(run);
        }
    }
}

// F5 opens the lap entry; a confirmed lap goes back to the number entry
// (true), any other key ends the pass with that key.
bool LapThread::enterLap(LapEdit& edit)
{
    while (edit.answer.key == Qiv3Enum::QKEY_F5 && !isFastEdit() && !isQuitRequested()) {
        announceUiStatus(SIEnum::STATUS_LAP_EDIT);
        const EntryAnswer lap = askEntry(2, edit.lap, 0, uint(Qiv3Enum::QMAX_LAP_NUMBER), LapEntryKeys, boost::none);
        edit.lap = lap.number;
        if (isConfirmKey(lap.key))
            return true;
        edit.answer = EntryAnswer{edit.number, lap.key, lap.alt};
    }
    return false;
}

LapThread::EventPtr LapThread::lapEventOf(uint bibNumber, uint lap) const
{
    return findChannelEvent(bibNumber, lapRun(), lap, EDIT_EXCLUDED_FLAGS);
}

void LapThread::showExistingLap(const EventPtr& event)
{
    EventTimes result;
    calcResult(event, result);
    if (showLapTime(result, false))
        showLapRank(result);
    else
        showEventTime(event);
}

void LapThread::showStoredLap(uint bibNumber, uint lap)
{
    if (const EventPtr event = lapEventOf(bibNumber, lap)) {
        showExistingLap(event);
        return;
    }
    // No lap of that athlete: the line must not go on showing another's.
    showEventTime(EventPtr());
    emit lapRankChanged(QString());
}

void LapThread::endEntryPass(int state)
{
    setPreviousState(NUMBER_ENTRY);
    setWorkerState(state);
}

void LapThread::actOnEntryKey(LapEdit& edit)
{
    const uint number = edit.number;
    if (number == 0) {
        setLapNumber(0);
        endEntryPass(REFRESH);
        return;
    }
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(number, lapRun());
    EventPtr event = lapEventOf(number, edit.lap);
    const bool alt = edit.answer.alt;
    switch (edit.answer.key) {
    case Qiv3Enum::QKEY_ESCAPE:
        endEntryPass(REFRESH);
        return;
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
        confirmLapNumber(edit, event);
        return;
    case Qiv3Enum::QKEY_F1:
        if (!event) {
            Utils::bibNumberNotFound(number);
            endEntryPass(REFRESH);
        } else if (alt) {
            if (program())
                program()->setManualCategory(number, uint(event->Run()));
            endEntryPass(REFRESH);
        } else {
            annulTypedLap(number, event);
        }
        return;
    case Qiv3Enum::QKEY_F2:
        if (!event) {
            Utils::bibNumberNotFound(number);
            setPreviousState(REFRESH);
            setWorkerState(REFRESH);
        } else if (alt) {
            if (EventsListModelEx* events = raceObjects().events)
                events->duplicateEvent(event);
            endEntryPass(NUMBER_ENTRY);
        } else {
            substituteLapNumber(number, edit.lap, event);
        }
        return;
    case Qiv3Enum::QKEY_F3:
        if (alt)
            declareDNF(number);
        else if (event)
            declareSkippedLap(number, lapRun(), edit.lap, event);
        else if (lapRun() == 0 || !isLapNumber(edit.lap))
            Utils::bibNumberNotFound(number);
        else
            declareSkippedLap(number, lapRun(), edit.lap);
        endEntryPass(REFRESH);
        return;
    case Qiv3Enum::QKEY_F4:
        if (alt && !event)
            endEntryPass(REFRESH);
        else if (isFastEdit())
            endEntryPass(NUMBER_ENTRY);
        else if (alt)
            resendLap(number, edit.lap);
        else
            correctLapTime(number, edit.lap, event);
        return;
    case Qiv3Enum::QKEY_BDISP:
        // The displayboard key ends the entry like the soft keys: it is the
        // program's to act on, and the entry opens again.
        if (program())
            program()->onHandleBDispKey(alt);
        endEntryPass(NUMBER_ENTRY);
        return;
    default:
        // F5 in fast edit and the keys without action: the entry opens again.
        endEntryPass(NUMBER_ENTRY);
        return;
    }
}

void LapThread::confirmLapNumber(const LapEdit& edit, EventPtr& event)
{
    const uint number = edit.number;
    if (!event) {
        if (isLapModeManual()) {
            if (number != edit.numberBefore || lapRun() != edit.runBefore) {
                setLapNumber(number);
                sendBibNumber(number);
            }
            showLapChannel(edit.lap < EventsListModelEx::PastLastLap ? edit.lap : 1u);
        } else {
            // Automatic laps take the next impulse for nobody in particular.
            setLapNumber(0);
        }
        endEntryPass(REFRESH);
        return;
    }
    showExistingLap(event);
    const uint former = lapNumber();
    setLapNumber(number);
    sendBibNumber(number);
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    const uint channel = uint(event->LogicalChannel());
    if (askEventExists(event)) {
        dropBoardCommands(bib, run, channel);
        setLapNumber(number);
        sendBibNumber(number);
        forgetLapInTotal(bib, run, channel);
    } else {
        setLapNumber(former);
        sendBibNumber(former);
    }
    endEntryPass(REFRESH);
}

void LapThread::annulTypedLap(uint number, EventPtr& event)
{
    showEventTime(event);
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    const uint channel = uint(event->LogicalChannel());
    EventsListModelEx* events = raceObjects().events;
    if (events && events->askAnnulEvent(event)) {
        dropBoardCommands(bib, run, channel);
        forgetLapInTotal(bib, run, channel);
        showRunningTimeOrRefresh(number, lapRun(), channel);
    }
    endEntryPass(REFRESH);
}

void LapThread::correctLapTime(uint number, uint lap, EventPtr& event)
{
    announceUiStatus(event ? SIEnum::STATUS_LAP_TIME_EDIT : SIEnum::STATUS_LAP_TIME_EDIT_NO_EVENT);
    showEventTime(event);
    const uint run = lapRun();
    if (correctTimeByEntry(event, number, run, lap, LAP_BIT_FLAG)) {
        Utils::processEvents(HandOverMs, 0);
        if (BoardOutput* board = raceObjects().displayboard)
            board->refreshAthlete(number, run);
    }
    endEntryPass(REFRESH);
}

// The lap looked up afresh goes out again as a plain record.
void LapThread::resendLap(uint number, uint lap)
{
    if (const EventPtr event = lapEventOf(number, lap))
        resendPlainRecord(*event);
    endEntryPass(REFRESH);
}

// --- The substitute box ---

void LapThread::substituteLapNumber(uint number, uint lap, EventPtr& event)
{
    showEventTime(event);
    showLapBibNumber(number);
    const boost::optional<uint> typed = askSubstituteNumber(number);
    if (!typed) {
        endEntryPass(NUMBER_ENTRY);
        return;
    }
    const uint substitute = *typed;
    const uint run = lapRun();
    BoardOutput* board = raceObjects().displayboard;
    if (substitute != number) {
        if (EventsListModelEx* events = raceObjects().events) {
            EventPtr other = lapEventOf(substitute, lap);
            if (!other)
                events->changeEvent(event, substitute, run, lap, true, true);
            else
                events->annulOrSwapBibNumber(event, other);
        }
        redoRanking();
        printLapTimes(number, lap);
        showLapAfterSubstitute(substitute, lap);
    }
    if (board) {
        board->refreshAthlete(number, run);
        board->refreshAthlete(substitute, run);
    }
    endEntryPass(REFRESH);
}

void LapThread::printLapTimes(uint bibNumber, uint lap) const
{
    const EventPtr event = lapEventOf(bibNumber, lap);
    PrintOutput* printer = raceObjects().printer;
    if (!event || !printer)
        return;
    EventTimes record;
    calcResult(event, record);
    printer->printEventTimes(bibNumber, false, &record);
}

// The lap now the substitute's takes his running time off the first board
// for the lap's result there.
void LapThread::showLapAfterSubstitute(uint substitute, uint lap)
{
    const EventPtr event = lapEventOf(substitute, lap);
    if (!event)
        return;
    const uint run = lapRun();
    const QSharedPointer<RunningRace> open = race();
    BoardOutput* board = raceObjects().displayboard;
    if (board && board->isShowingRunningTime(substitute, run)) {
        BoardOutput::QueuesLocker lock(board, 0);
        queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, run, NoChannel,
                          uint(Qiv3Enum::NO_DISPLAY_MODE));
        const uint mode =
            open && open->bestTimeOfRuns() != 0 ? uint(Qiv3Enum::SHOW_MANCHE) : boardDisplayMode();
        queueBoardCommand(DisplayboardCommand::SHOW_TIME, substitute, run, uint(event->LogicalChannel()), mode,
                          board->stopHold(), board->lapHold());
    }
    printLapTimes(substitute, lap);
}

// --- The "exists" box ---

bool LapThread::askEventExists(EventPtr& event)
{
    return askExistingEvent(event, false, [this](const Entities::Event& stored) {
        const uint channel = uint(stored.LogicalChannel());
        if (channel == uint(Qiv3Enum::QSTOP)) {
            // A lap turned into the finish shows as the finish does.
            if (StopThread* stop = program() ? program()->stopThread() : nullptr)
                stop->queueStopResults(stored);
            return;
        }
        BoardOutput* board = raceObjects().displayboard;
        queueBoardCommand(DisplayboardCommand::SHOW_TIME, uint(stored.BibNumber()), uint(stored.Run()), channel,
                          boardDisplayMode(), board->stopHold(), board->lapHold());
    });
}

// --- Did not finish and skipped lap ---

void LapThread::declareDNF(uint bibNumber)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || bibNumber == 0)
        return;
    const uint run = lapRun();
    EventPtr finish = findChannelEvent(bibNumber, run, Qiv3Enum::QSTOP, VOID_EVENT_FLAGS);
    if (finish && !events->askAnnulPreviousEvent(finish))
        return;
    const EventPtr stored = events->store(boost::none, bibNumber, run, Qiv3Enum::QSTOP, 0, DateTime::getDateTime(),
                                          STOP_BIT_FLAG | NA_FLAG);
    if (!stored)
        return;
    purgeRanking(bibNumber, run, Qiv3Enum::QSTOP);
    dropBoardCommands(bibNumber, run, NoChannel);
    const StopThread* stop = program() ? program()->stopThread() : nullptr;
    const int stopMailbox = StopThread::workerProfile().mailbox;
    if (stop && stop->stopNumber() == bibNumber && stop->stopRun() == run) {
        queueBoardCommand(DisplayboardCommand::CLEAR_ATHLETE, 0u, 0, NoChannel, uint(Qiv3Enum::NO_DISPLAY_MODE));
        Utils::postMailboxCommand(stopMailbox, EventChangedCommand, QVariant(), QVariant());
    } else {
        Utils::postMailboxCommand(stopMailbox, RefreshCommand, QVariant(), QVariant());
    }
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(bibNumber, run);
    sendEvent(stored, SerialNotArrived);
    printEvent(stored, PrintOutput::NotFinishedKind, false);
}

void LapThread::declareSkippedLap(uint bibNumber, uint run, uint logicalChannel, EventPtr event)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    if (!event) {
        event = events->store(boost::none, bibNumber, run, logicalChannel, 0, DateTime::getDateTime(),
                              LAP_BIT_FLAG | SKIPPED_LAP_FLAG);
        if (!event)
            return;
        printEvent(event, PrintOutput::SkippedLapKind, false);
    } else if (!events->skipLapEvent(event)) {
        return;
    }
    const uint bib = uint(event->BibNumber());
    const uint eventRun = uint(event->Run());
    const uint channel = uint(event->LogicalChannel());
    dropBoardCommands(bib, eventRun, channel);
    forgetLapInTotal(bib, eventRun, channel);
    showRunningTimeOrRefresh(bib, eventRun, channel);
}

// --- The lap gone from the ranking and the boards ---

void LapThread::forgetLapInTotal(uint bibNumber, uint run, uint logicalChannel)
{
    const QSharedPointer<RunningRace> open = race();
    if (boardDisplayMode() != uint(Qiv3Enum::SHOW_TOTAL) || !open || !open->getRunsForTotal(int(run)))
        return;
    purgeRanking(bibNumber, run, logicalChannel);
    showFurthestLapRank(bibNumber, run);
}

bool LapThread::boardShowsLap(uint bibNumber, uint run, uint logicalChannel) const
{
    const BoardOutput* board = raceObjects().displayboard;
    if (!board)
        return false;
    const DisplayboardCommand last = board->currentCommand(0);
    return last.bibNumber && *last.bibNumber == bibNumber && last.run == run && last.logicalChannel == logicalChannel;
}

void LapThread::showRunningTimeOrRefresh(uint bibNumber, uint run, uint logicalChannel)
{
    if (boardShowsLap(bibNumber, run, logicalChannel)) {
        queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, bibNumber, run, NoChannel,
                          boardDisplayMode());
        if (const QSharedPointer<RunningRace> open = race())
            open->setRaceBoardFlag(true);
    } else if (BoardOutput* board = raceObjects().displayboard) {
        board->refreshAthlete(bibNumber, run);
    }
}

} // namespace Kx::Qiv3::UI
