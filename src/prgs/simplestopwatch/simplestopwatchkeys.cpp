// The operator's keys of the simple stopwatch's worker: the bib, run, lap
// count and time entries, the questions of the boxes, pause and resume and
// the start and stop corrections. They run on the worker's thread between
// two turns of its loop; impulses wait in their buffers meanwhile.
#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/stopwatchnames.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QScopedValueRollback>

namespace Kx::Qiv3::UI {

namespace {

using namespace StopwatchNames;
using K = Qiv3Enum;

// Upper limit of the bib entry, and also the point where setNextAthlete() stops treating the
// following bib as usable: 60000 goes the same way as bib 0.
constexpr uint MaxBibNumber = 59999;
constexpr uint MaxRun = 999;
constexpr uint MaxLapToBeStop = 61440;
// The flags that make a start not count as the athlete's valid start.
constexpr qint64 NotAValidStart = EventFlags::ANN_FLAG | EventFlags::NP_FLAG | EventFlags::NA_FLAG
                                  | EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG;
// The boxes' typed times and dates: digits only, eight characters.
constexpr int DigitsOnly = 65536;
constexpr int TimeLength = 8;
const QString TimeMask = QStringLiteral("00:00:00.0000;0");
const QString DateMask = QStringLiteral("00/00/0000;0");
constexpr int DateLength = 10;

bool isDigitKey(int key)
{
    return key >= K::QKEY_0 && key <= K::QKEY_9;
}

bool isBibKey(int key)
{
    return isDigitKey(key) || key == K::QKEY_ENTER || key == K::QKEY_RETURN || key == K::QKEY_SPECIAL;
}

// Cancels a keypad entry. Key 0 counts as a cancel too, so a result without any key is never taken
// as confirmed. Menu belongs here but not in closesBox(), where F5 takes its place.
bool isCancelKey(int key)
{
    return key == 0 || key == K::QKEY_ESCAPE || key == K::QKEY_MENU;
}

// The states in which a trial is open. RESET_STATE is left out on purpose: several keys do
// something quite different there, such as F4, which edits the run instead of annulling an event.
bool isTimingState(SSEnum::Status status)
{
    return status == SSEnum::RUNNING_STATE || status == SSEnum::STOPPED_STATE || status == SSEnum::PAUSE_STATE;
}

bool closesBox(int key)
{
    return key == 0 || key == K::QKEY_ESCAPE || key == K::QKEY_F5;
}

// The position in the list decides the key that answers: first is F1, fifth is F5. Ok is therefore
// F4 and Cancel is F5, which is why closesBox() includes F5.
QStringList okCancelKeys()
{
    return {QString(), QString(), QString(), SimpleStopwatchThread::tr("Ok"), SimpleStopwatchThread::tr("Cancel")};
}

} // namespace

// --- Dispatch ---

void SimpleStopwatchThread::onKeyPressed(int key, int modifiers)
{
    // A key that arrives while an entry or a box of an earlier key is open
    // would open a second one inside it.
    if (m_isHandlingKey || isInEdit())
        return;
    // The rollback puts the flag back on every return below. A plain reset at the end would be
    // missed by the early returns, and the keys would stay blocked.
    const QScopedValueRollback<bool> handling(m_isHandlingKey, true);
    const bool alt = (modifiers & Qt::AltModifier) != 0;
    // Bib keys are dealt with completely here. Outside RESET_STATE digits, Enter and Return are
    // swallowed, so a stray digit cannot change the athlete being timed; only QKEY_SPECIAL opens
    // the bib entry in any status.
    if (uiStatus() == SSEnum::STATUS_DEFAULT && isBibKey(key)) {
        if (status() != SSEnum::RESET_STATE && key != K::QKEY_SPECIAL)
            return;
        editBibNumber(key);
        return;
    }
    // Any key leaves the review first and then still has its own effect in the switch. A digit
    // pressed in review only leaves it, because the bib branch above asks for STATUS_DEFAULT.
    if (uiStatus() == SSEnum::STATUS_REVIEW) {
        setUiStatus(SSEnum::STATUS_DEFAULT);
        RawEventsListModel::isBufferedEvent(true, true);
    }
    switch (key) {
    case K::QKEY_F1:
        onSoftKeyF1(alt);
        break;
    case K::QKEY_F2:
        onSoftKeyF2(alt);
        break;
    case K::QKEY_F3:
        onSoftKeyF3();
        break;
    case K::QKEY_F4:
        onSoftKeyF4(alt);
        break;
    case K::QKEY_F5:
        if (alt)
            correctStartTime();
        break;
    default:
        break;
    }
}

// --- Entries ---

WorkerKeypad::NumberResult SimpleStopwatchThread::enterNumber(QObject* field, uint initial, uint min, uint max)
{
    // Without a keypad the result still carries the initial number, so a caller that compares it
    // with the old value sees no change.
    WorkerKeypad::NumberResult result;
    result.number = initial;
    WorkerKeypad* pad = keypad();
    if (!pad)
        return result;
    WorkerKeypad::NumberEntry entry;
    entry.field = field;
    entry.initial = initial;
    entry.min = min;
    entry.max = max;
    entry.exitKeys = WorkerKeypad::keyBits({TimeEntry::BitEscape, TimeEntry::BitMenu});
    // The number must be put back after a cancel because some callers read it without looking at
    // the key. In onSoftKeyF3(), typing 8 over a lap count of 5 and pressing Escape stores 5
    // again.
    result = pad->getNumber(entry);
    // A cancelled entry gives its start value back.
    if (isCancelKey(result.key))
        result.number = initial;
    return result;
}

// Returns the typed time and hands the closing key back through key. The key starts as Escape, so
// a missing keypad looks like a cancelled entry to the callers, which test for Escape before they
// use the time. F1 and F3 also end the entry, and presetBaseTime() tells them apart.
qint64 SimpleStopwatchThread::enterTime(qint64 initial, int& key)
{
    key = K::QKEY_ESCAPE;
    WorkerKeypad* pad = keypad();
    if (!pad)
        return initial;
    const quint64 exitKeys = WorkerKeypad::keyBits({TimeEntry::BitEscape, TimeEntry::BitF1, TimeEntry::BitF3});
    return pad->timeEntry().getTime(m_txtTime.data(), true, false, initial, exitKeys, false, &key);
}

// Opens the bib entry and takes the new number only if it was confirmed and differs from the
// current one. How the run is chosen depends on isHandleBibNumber() and on Alt at the end of the
// entry.
void SimpleStopwatchThread::editBibNumber(int key)
{
    if (isDigitKey(key)) {
        // The digit that opened the entry is also its first character. It goes back to the keypad
        // before getNumber() starts, otherwise typing 123 would enter 23.
        if (WorkerKeypad* pad = keypad())
            pad->putBackTypedKey(key);
    }
    setUiStatus(SSEnum::STATUS_EDIT_BIB_NUMBER);
    const uint bib = bibNumber();
    const WorkerKeypad::NumberResult entered = enterNumber(m_txtBibNumber.data(), bib, 1, MaxBibNumber);
    if (!isCancelKey(entered.key) && entered.number != bib) {
        const bool handlesBib = m_program && m_program->isHandleBibNumber();
        uint run = currentRun();
        // In this case the bib gets a run found by searchNextRun(), where 0 means none is
        // available. The entry is then refused before the race or the bib is touched. With Alt, or
        // when the program handles the bib, the current run stays and is loaded again below.
        if (!handlesBib && !entered.isAltPressed) {
            run = events() ? events()->searchNextRun(entered.number, 0, EventPtr(), K::QSTART) : 0;
            if (run == 0) {
                showMessage(tr("No race available!"));
                emit bibNumberChanged(QString::number(bib));
                emit runChanged(QStringLiteral("0"));
                setUiStatus(SSEnum::STATUS_DEFAULT);
                return;
            }
        }
        race()->setCurrentRun(run);
        setBibNumber(entered.number);
        announceBibAndRun();
        if (handlesBib || entered.isAltPressed)
            postCommand(ReloadRunCommand);
    }
    setUiStatus(SSEnum::STATUS_DEFAULT);
    storeCurrentBib();
}

// --- F1: review and the next athlete ---

void SimpleStopwatchThread::onSoftKeyF1(bool alt)
{
    const SSEnum::Status now = status();
    // Alt is what separates review from the next athlete while a trial is open. In RESET_STATE
    // there is no trial to leave, so F1 means review with or without Alt.
    if (now == SSEnum::RESET_STATE || (alt && isTimingState(now))) {
        setUiStatus(SSEnum::STATUS_REVIEW);
        return;
    }
    if (isTimingState(now))
        setNextAthlete();
}

// Tells whether this bib already has a start in this run that counts. A start carrying one of the
// NotAValidStart flags is passed over, so a run whose start was annulled is free again. Without an
// event model the answer is false and the run is treated as free.
bool SimpleStopwatchThread::hasValidStart(uint bib, uint run) const
{
    const EventsListModelEx* model = events();
    if (!model)
        return false;
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.bibNumber = bib;
    filter.run = run;
    filter.logicalChannel = K::QSTART;
    filter.nandMask = NotAValidStart;
    return bool(model->find(filter, true));
}

// When true, setNextAthlete() goes straight to a free run instead of asking about a start already
// stored. That needs a program that does not handle the bib itself and a race without an active
// network link.
bool SimpleStopwatchThread::skipsStartedBibs() const
{
    const RunningRace* open = race();
    const DeviceLink* link = open ? open->net() : nullptr;
    return m_program && !m_program->isHandleBibNumber() && !(link && link->isActive());
}

// The search uses bibNumber(), so the new bib must be set before this is called. With no event
// model, the run becomes 0.
void SimpleStopwatchThread::startNewTimingOfNextFreeRun()
{
    setStatus(SSEnum::RESET_STATE);
    const uint run = events() ? events()->searchNextRun(bibNumber(), 0, EventPtr(), K::QSTART) : 0;
    race()->setCurrentRun(run);
    postCommand(ClearRunCommand);
}

// Moves on to the next bib after a confirmation. The new bib then either gets an empty trial or,
// if it already has a valid start in the current run, has its stored trial loaded again, after a
// question when the program does not handle the bib itself.
void SimpleStopwatchThread::setNextAthlete()
{
    const bool handlesBib = m_program && m_program->isHandleBibNumber();
    if (!EventsListModelEx::askSure(handlesBib ? tr("Set next heat") : tr("Set next number")))
        return;
    EventsListModelEx* model = events();
    if (!model)
        return;
    // Printing has to come before setBibNumber() below, because it takes the bib and run of the
    // athlete who is about to be left.
    if (m_program && m_program->isPrintAllNetTimesAtStop()) {
        const EventPtr current = currentEvent();
        const EventPtr after = current ? model->getEventByRowIndex(current->RowIndex() + 1) : EventPtr();
        printAllData(bibNumber(), currentRun(), after, true, false);
    }
    const bool skipStarted = skipsStartedBibs();
    setBibNumber(nextBib(false));
    const uint bib = bibNumber();
    const uint run = currentRun();
    if (skipStarted || bib == 0 || bib > MaxBibNumber) {
        startNewTimingOfNextFreeRun();
    } else if (!hasValidStart(bib, run)) {
        setStatus(SSEnum::RESET_STATE);
        postCommand(ClearRunCommand);
    } else if (handlesBib) {
        printAllData(bib, run, EventPtr(), true, false);
        postCommand(ReloadRunCommand);
    } else {
        const QString title = QString::asprintf(qPrintable(tr("ATTENTION: competitor n.%u run %u already started")),
                                                bib, run);
        const QStringList keys{QString(), QString(), tr("Continue"), QString(), tr("Quit")};
        int answer = 0;
        // The box is asked again until it is answered with Continue or Quit. Any other result,
        // such as 0 or Escape, must not decide what happens to a stored trial.
        do
            answer = EventsListModelEx::askQuestion(title, keys, K::QKEY_F5);
        while (answer != K::QKEY_F3 && answer != K::QKEY_F5);
        if (answer == K::QKEY_F3) {
            printAllData(bib, run, EventPtr(), true, false);
            postCommand(ReloadRunCommand);
        } else {
            // Quit passes over the competitor who already started: nextBib() is taken a second
            // time and that bib gets a free run, without another question.
            setStatus(SSEnum::RESET_STATE);
            setBibNumber(nextBib(false));
            startNewTimingOfNextFreeRun();
        }
    }
    storeCurrentBib();
}

// --- F2: time mode, pause, resume and the stop correction ---

void SimpleStopwatchThread::onSoftKeyF2(bool alt)
{
    const SSEnum::Status now = status();
    if (now == SSEnum::RESET_STATE) {
        chooseTimeMode();
        return;
    }
    if (alt) {
        printAllData(bibNumber(), currentRun(), EventPtr(), true, false);
        return;
    }
    // F2 works as a toggle: any status other than PAUSE_STATE is paused, and a paused timing is
    // resumed. The one exception follows below: in CRONO_IPPODROMI, when the last impulse was a
    // stop, the key corrects the stop time.
    if (now != SSEnum::PAUSE_STATE) {
        pauseTiming();
        return;
    }
    const EventPtr last = lastAcquiredEvent();
    if (last && last->hasFlag(EventFlags::STOP_BIT_FLAG) && configuration() == SSEnum::CRONO_IPPODROMI)
        correctStopTime();
    else
        resumeTiming();
}

// Offers the time modes before a trial. STATUS_DEFAULT is set once at the end for all the
// branches, so presetBaseTime() may change the status and leave it changed.
void SimpleStopwatchThread::chooseTimeMode()
{
    if (!m_program)
        return;
    setUiStatus(SSEnum::STATUS_EDIT_TIME_MODE);
    const bool follows = m_program->isFollowTimeOfDay();
    const QStringList keys{tr("Preset Time"), tr("Start Time"),
                           follows ? tr("Unlock from T.of Day") : tr("Lock on T.of Day"), QString(), tr("Quit")};
    switch (EventsListModelEx::askQuestion(tr("Please select the mode"), keys, K::QKEY_F5)) {
    case K::QKEY_F1:
        presetBaseTime();
        break;
    case K::QKEY_F2:
        enterStartTime();
        break;
    case K::QKEY_F3:
        // The program and the stored setting both get the opposite of the value read before the
        // box opened. If the mode was on, the program gets false and the setting \"0\". The two
        // must stay in step.
        m_program->setIsFollowTimeOfDay(!follows);
        storeSetting(IsFollowTimeOfDayKey, follows ? QStringLiteral("0") : QStringLiteral("1"));
        m_program->setBaseTime(0);
        postCommand(ClearRunCommand);
        break;
    default:
        postCommand(ReloadRunCommand);
        break;
    }
    setUiStatus(SSEnum::STATUS_DEFAULT);
}

// A typed base or start time replaces the time of day as reference. m_program is used unchecked
// here and in the two callers; chooseTimeMode() has tested it before.
void SimpleStopwatchThread::stopFollowingTimeOfDay()
{
    m_program->setIsFollowTimeOfDay(false);
    storeSetting(IsFollowTimeOfDayKey, QStringLiteral("0"));
}

// The sign of the base time holds the direction, so only its size is shown and edited. Thirty
// seconds closed with F3 is stored as minus thirty, and closing the same entry later with F1 makes
// it count up again. After Escape the old value is shown and stored unchanged.
void SimpleStopwatchThread::presetBaseTime()
{
    setUiStatus(SSEnum::STATUS_EDIT_TIME);
    const qint64 old = m_program->baseTime();
    emit timeChanged(DateTime::displayTime(qlonglong(qAbs(old)), displayFormat()));
    // The page shows the time before the entry binds its field.
    Utils::processEvents(50, 0);
    int key = 0;
    const qint64 entered = enterTime(qAbs(old), key);
    if (key != K::QKEY_ESCAPE) {
        // Ended with Backward the time counts down towards zero.
        m_program->setBaseTime(key == K::QKEY_F3 ? -entered : entered);
        stopFollowingTimeOfDay();
        postCommand(ClearRunCommand);
    }
    emit timeChanged(baseTimeText());
    storeSetting(BaseTimeKey, QString::number(m_program->baseTime()));
}

void SimpleStopwatchThread::enterStartTime()
{
    int key = 0;
    const qint64 entered = enterTime(0, key);
    if (key == K::QKEY_ESCAPE) {
        emit timeChanged(baseTimeText());
        return;
    }
    stopFollowingTimeOfDay();
    auto start = EventPtr::create();
    start->setLogicalChannel(K::QSTART);
    start->setPhysicalChannel(K::QDUMMY_PHYSICAL_CHANNEL);
    // The entry gives only a time of day, while events carry the date in their ticks as well, so
    // the date is added here.
    start->setTicks(entered + DateTime::getDate());
    // The new trial comes first; the loop then takes the typed start as an
    // impulse of the start buffer.
    postCommand(ClearRunCommand);
    RawEventsListModel::putEvent(StartBuffer, start);
}

void SimpleStopwatchThread::pauseTiming()
{
    clearRunningTime();
    setBoardFlag(false);
    sendBoardAthlete(0);
    const EventPtr current = currentEvent();
    // With no current event the pause is treated like one at the start: the board shows the
    // athlete, as there is no lap or stop time to show.
    const uint channel = current ? uint(current->LogicalChannel()) : uint(K::QSTART);
    if (channel == K::QSTART)
        sendBoard(0, DisplayboardCommand::SHOW_ATHLETE, K::QNO_LOGICAL_CHANNEL);
    else
        sendBoard(0, DisplayboardCommand::SHOW_TIME, channel);
    const Result result = resultOf(lastAcquiredEvent());
    setStatus(SSEnum::PAUSE_STATE);
    showResult(result);
}

// The status before the pause is not remembered but worked out from the current event: with the
// stop flag it was stopped, otherwise, or with no event, it is running.
void SimpleStopwatchThread::resumeTiming()
{
    const EventPtr current = currentEvent();
    const bool stopped = current && current->hasFlag(EventFlags::STOP_BIT_FLAG);
    setStatus(stopped ? SSEnum::STOPPED_STATE : SSEnum::RUNNING_STATE);
    enableRunningTime();
    // Board 0 stays as it is when it is meant to hold the first arrival and the athlete has
    // stopped. Board 1 gets its running time back in every case.
    if (!(stopsBoardAfterFirstArrival() && stopped)) {
        sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, K::QNO_LOGICAL_CHANNEL);
        setBoardFlag(true);
    }
    sendBoard(1, DisplayboardCommand::START_RUNNING_TIME, K::QSTOP);
}

// A typed time that does not parse is refused with a message and changes
// nothing: a finish of 0 would be stored otherwise.
bool SimpleStopwatchThread::parseTypedTime(const QString& text, qint64& ticks) const
{
    if (DateTime::stringToTimeWithPoint(text, ticks, false, ':', '.'))
        return true;
    showMessage(tr("The time is not valid"));
    return false;
}

void SimpleStopwatchThread::correctStopTime()
{
    EventsListModelEx* model = events();
    const EventPtr start = startEvent();
    EventPtr last = lastAcquiredEvent();
    if (!model || !last || !start || !start->Ticks())
        return;
    const Result before = resultOf(last);
    QString text = DateTime::displayTime(before.netTime, uint(K::QFMT_CRONO));
    const int answer =
        EventsListModelEx::askInput(tr("Insert the time"), text, okCancelKeys(), DigitsOnly, TimeLength, TimeMask);
    if (closesBox(answer))
        return;
    qint64 typed = 0;
    if (!parseTypedTime(text, typed))
        return;
    EventsListModelEx::EventChanges changes;
    // The operator types a net time, but the event stores an absolute one. With a start at 36000
    // s, a typed 75.5 s gives a stop at 36075.5 s. This is why a start with ticks is required
    // above.
    changes.ticks = typed + *start->Ticks();
    changes.orMask = EventFlags::KEYB_FLAG;
    // Keeps the event from before the change, so that the members still pointing to its row can be
    // recognised after modifyEvent().
    const EventPtr old = last;
    if (!model->modifyEvent(last, changes))
        return;
    {
        // Both members are changed under one lock, so a reader holding the mutex cannot find one
        // already new and the other still old. The block releases it before the display, sending
        // and printing.
        QMutexLocker lock(&m_dataMutex);
        if (EventsListModelEx::isSameEventRow(m_lastAcquiredEvent, old))
            m_lastAcquiredEvent = last;
        if (EventsListModelEx::isSameEventRow(m_currentEvent, old))
            m_currentEvent = last;
    }
    const EventPtr current = currentEvent();
    const Result result = resultOf(current);
    showResult(result);
    updateResultsRow(result);
    sendEvent(last, SerialStored);
    const uint channel = current ? uint(current->LogicalChannel()) : uint(K::QSTOP);
    for (const uint code : {uint(DisplayboardCommand::SHOW_TIME), uint(DisplayboardCommand::SHOW_TIME_2), uint(DisplayboardCommand::SHOW_TIME_3)})
        sendBoard(0, code, channel);
    printEvent(current, false);
    if (m_program && !m_program->isPrintAllNetTimesAtStop())
        printResult(result, false);
}

// --- F3: the lap count ---

void SimpleStopwatchThread::onSoftKeyF3()
{
    RunningRace* open = race();
    if (!open || !m_program)
        return;
    // Zero means that no lap count is set. If neither the race nor the program has one during a
    // running trial, F3 makes the coming lap the last without an entry.
    if (status() == SSEnum::RUNNING_STATE && open->lapToBeStop() == 0 && m_program->currentLapToBeStop() == 0) {
        const EventPtr lastLap = lastLapEvent();
        // A lap's logical channel is its number: after lap 3 the value is 4, and before any lap it
        // is 1.
        const int lap = lastLap ? int(lastLap->LogicalChannel()) + 1 : 1;
        m_program->setCurrentLapToBeStop(lap);
        storeSetting(CurrentLapToBeStopKey, QString::number(lap));
        refreshLapNumber();
        emit uiStatusRefresh();
        return;
    }
    setUiStatus(SSEnum::STATUS_EDIT_LAP);
    const WorkerKeypad::NumberResult entered =
        enterNumber(m_txtMaxLapNumber.data(), open->lapToBeStop(), 0, MaxLapToBeStop);
    setUiStatus(SSEnum::STATUS_DEFAULT);
    setLapToBeStop(int(entered.number));
}

// --- F4: annul and the run ---

void SimpleStopwatchThread::onSoftKeyF4(bool alt)
{
    const SSEnum::Status now = status();
    if (now == SSEnum::RESET_STATE) {
        editRun();
        return;
    }
    if (alt || !isTimingState(now))
        return;
    EventsListModelEx* model = events();
    EventPtr current = currentEvent();
    if (!model || !current || !model->askAnnulEvent(current))
        return;
    removeResultsRow(current);
    // Without its start the trial has no time to run from, so the running time is cleared and the
    // board goes back to the athlete.
    if (current->LogicalChannel() == K::QSTART) {
        clearRunningTime();
        setBoardFlag(false);
        sendBoardAthlete(0);
        sendBoard(0, DisplayboardCommand::SHOW_ATHLETE, K::QNO_LOGICAL_CHANNEL);
    }
    postCommand(ReloadRunCommand);
}

void SimpleStopwatchThread::editRun()
{
    RunningRace* open = race();
    if (!open)
        return;
    setUiStatus(SSEnum::STATUS_EDIT_RUN);
    const uint run = enterNumber(m_txtRun.data(), currentRun(), 1, MaxRun).number;
    EventsListModelEx* model = events();
    if (m_program && m_program->isHandleBibNumber()) {
        // Looks for the first bib without a start in the chosen run. If bibs 1 and 2 have started
        // in run 3, the result is bib 3. Without a model it stays 1.
        uint bib = 1;
        while (model && model->existStart(bib, run))
            ++bib;
        open->setCurrentRun(run);
        setBibNumber(bib);
        announceBibAndRun();
        sendBoard(0, DisplayboardCommand::SHOW_ATHLETE, K::QNO_LOGICAL_CHANNEL);
        sendBoard(1, DisplayboardCommand::SHOW_ATHLETE, K::QNO_LOGICAL_CHANNEL);
        storeCurrentBib();
    } else if (!hasValidStart(bibNumber(), run)) {
        open->setCurrentRun(run);
        emit runChanged(QString::number(run));
    } else {
        askAboutStoredRun(run);
    }
    setUiStatus(SSEnum::STATUS_DEFAULT);
}

// Decides what happens when the typed run already has a valid start. Delete annuls its events and
// begins again in that run, Continue prints and reloads them, and Quit leaves the current run
// number unchanged and clears the trial.
void SimpleStopwatchThread::askAboutStoredRun(uint run)
{
    const uint bib = bibNumber();
    const QString title =
        QString::asprintf(qPrintable(tr("ATTENTION: competitor n.%u run %u already present in memory")), bib, run);
    const QStringList keys{tr("Delete"), QString(), tr("Continue"), QString(), tr("Quit")};
    int answer = 0;
    do
        answer = EventsListModelEx::askQuestion(title, keys, K::QKEY_F5);
    while (answer != K::QKEY_F1 && answer != K::QKEY_F3 && answer != K::QKEY_F5);
    if (answer == K::QKEY_F1) {
        race()->setCurrentRun(run);
        annulStoredRun(bib, run);
        setStatus(SSEnum::RESET_STATE);
        postCommand(ClearRunCommand);
    } else if (answer == K::QKEY_F3) {
        printAllData(bib, run, EventPtr(), true, false);
        race()->setCurrentRun(run);
        postCommand(ReloadRunCommand);
    } else {
        setStatus(SSEnum::RESET_STATE);
        postCommand(ClearRunCommand);
    }
}

void SimpleStopwatchThread::annulStoredRun(uint bib, uint run)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    // Takes the events of all channels, not just the start, so no lap or stop of the old trial
    // remains valid. Events already annulled are skipped and not withdrawn a second time.
    for (EventPtr event : model->events()) {
        if (!event || event->BibNumber() != qlonglong(bib) || event->Run() != qlonglong(run)
            || event->hasFlag(EventFlags::ANN_FLAG))
            continue;
        annulAndWithdraw(event);
    }
}

// --- Alt+F5: the start correction ---

void SimpleStopwatchThread::correctStartTime()
{
    const EventPtr start = startEvent();
    if (!isTimingState(status()) || !start || !start->Ticks())
        return;
    const qint64 startTicks = *start->Ticks();
    QString timeText = DateTime::displayTime(qlonglong(startTicks));
    const int answer =
        EventsListModelEx::askInput(tr("Insert start time"), timeText,
                                    {tr("Date"), QString(), QString(), tr("Ok"), tr("Cancel")}, DigitsOnly,
                                    TimeLength, TimeMask);
    if (closesBox(answer))
        return;
    qint64 time = 0;
    if (!parseTypedTime(timeText, time))
        return;
    // The typed time replaces only the time of day; the day comes from the old start unless F1
    // asks for a new date. A change from 10:00 to 09:58 thus stays on the same day.
    qint64 day = DateTime::getOnlyDate(qlonglong(startTicks)) * TicksPerDay;
    if (answer == K::QKEY_F1) {
        QString dateText = DateTime::displayDate(qlonglong(startTicks));
        const int dateAnswer = EventsListModelEx::askInput(tr("Insert start date"), dateText, okCancelKeys(),
                                                           DigitsOnly, DateLength, DateMask);
        // Closing the date box drops the typed time too: nothing has been written up to this
        // point.
        if (closesBox(dateAnswer))
            return;
        if (!DateTime::stringToDateWithPoint(dateText, day, '/')) {
            showMessage(tr("The date is not valid"));
            return;
        }
    }
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    EventsStore::EventChanges changes;
    changes.ticks = day + time;
    const EventPtr changed = writeStartChange(changes);
    if (changed) {
        QMutexLocker lock(&m_dataMutex);
        followStart(start, changed);
    }
    // Runs whether or not the change was written, because the running time was stopped above and
    // would otherwise stay stopped after a failure.
    enableRunningTime();
    if (!changed)
        return;
    sendEvent(changed, SerialStored);
    emit startTimeChanged(startTimeText(changed));
    const bool option = (m_program && m_program->isPrintStartTime()) || configuration() == SSEnum::AUTOMOBILISMO;
    printEvent(changed, option);
    // Net times count from the start, so the run is loaded again after the start has moved.
    postCommand(ReloadRunCommand);
}

// --- The focus slots: a touch on a field is the key that edits it ---

void SimpleStopwatchThread::onBibNumberCheckFocus()
{
    if (uiStatus() == SSEnum::STATUS_DEFAULT && status() == SSEnum::RESET_STATE)
        sendKeyToForm(K::QKEY_RETURN);
}

void SimpleStopwatchThread::onRunCheckFocus()
{
    // The reset test matters here: with a trial open, F4 would ask to annul the current event
    // instead of editing the run.
    if (uiStatus() == SSEnum::STATUS_DEFAULT && status() == SSEnum::RESET_STATE)
        sendKeyToForm(K::QKEY_F4);
}

void SimpleStopwatchThread::onMaxLapNumberCheckFocus()
{
    // No test of the timing status, since F3 also works during a trial. There a touch can set the
    // coming lap as the last one, as onSoftKeyF3() describes.
    if (uiStatus() == SSEnum::STATUS_DEFAULT)
        sendKeyToForm(K::QKEY_F3);
}

void SimpleStopwatchThread::onTimeCheckFocus()
{
    // During a trial these keys would move to the next athlete or pause the timing, so the touch
    // counts only in RESET_STATE.
    if (uiStatus() == SSEnum::STATUS_DEFAULT && status() == SSEnum::RESET_STATE)
        sendKeyToForm(configuration() == SSEnum::COUNTDOWN ? K::QKEY_F1 : K::QKEY_F2);
}

// The page belongs to the user interface's thread, which may be deleting
// it: only that thread looks it up (through the program, which outlives its
// worker).
void SimpleStopwatchThread::sendKeyToForm(int key)
{
    if (!m_program)
        return;
    // The lambda gets a copy of the pointer instead of this, so it does not touch the worker when
    // it runs later. As the program is also the context object, Qt runs the call in the program's
    // thread and drops it if the program is destroyed first.
    PrgSimpleStopwatch* program = m_program;
    QMetaObject::invokeMethod(
        program,
        [program, key] {
            const auto hooks = programWorkerHooks();
            if (QObject* page = program->form(); page && hooks && hooks->emitKey)
                hooks->emitKey(key, page);
        },
        Qt::QueuedConnection);
}

} // namespace Kx::Qiv3::UI
