/*
 * Runs the loop of a race worker: commands taken from a mailbox go to handlers, and the states
 * those handlers leave behind are run one per turn. A profile supplies what differs between
 * workers, such as fields, slots, states, commands and timers. construct() binds fields, race
 * objects and connections; process() then turns until a quit is requested. Pause and quit reach
 * the loop from outside through the pause object and a wake command. The remaining methods are
 * steps that entries and reviews share: asking for numbers, moving, annulling or skipping events,
 * and keeping ranking, board, serial line and printer in step with each change.
 */
#include "prgs/singlestart/singlestartworker.h"

#include "core/entities/baseentity.h"
#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/substitutebox.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/openrace.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// A mailbox take returns at once when there are no mailboxes to wait on;
// the loop then rests this long between turns instead of spinning.
constexpr ulong NoMailboxRestMs = 50;
// The take's step: the worker's queued slots run between the steps.
constexpr int MailboxStepMs = 50;

} // namespace

void SingleStartWorker::showWorkerMessage(const QString& text)
{
    Utils::showInfoMessage(text, 3000, QStringLiteral("#d29730"));
}

void SingleStartWorker::setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks)
{
    setProgramWorkerHooks(std::move(hooks));
}

std::shared_ptr<const SingleStartWorker::ApplicationHooks> SingleStartWorker::applicationHooks()
{
    return programWorkerHooks();
}

SingleStartWorker::SingleStartWorker(const Profile& profile, PrgSingleStart* program, QObject* form,
                                     QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_program(program),
      m_form(form),
      m_editStatus(profile.disabledStatus),
      m_uiStatus(profile.selectedStatus)
{
    // Queued connections and invocations can carry these enums between threads only once their
    // types are registered under the names used in the signatures.
    qRegisterMetaType<SIEnum::EditStatus>("SIEnum::EditStatus");
    qRegisterMetaType<SIEnum::UiStatus>("SIEnum::UiStatus");
    // Without this hook the worker has no keypad; askEntry() then answers by itself instead of
    // waiting for an operator.
    if (const auto hooks = applicationHooks(); hooks && hooks->createKeypad)
        m_keypad = hooks->createKeypad();
}

SingleStartWorker::~SingleStartWorker()
{
    // Cut here while the worker's members still exist. QObject's own destructor would do it only
    // after they are gone, and a slot could run in between on a half-destroyed worker.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    qCDebug(lcPrgs) << m_profile.destructorLog;
}

void SingleStartWorker::construct()
{
    // The fields have to be bound before connectFocusSlots(), which passes over null fields and
    // would otherwise connect none of them.
    bindFields();
    takeRaceObjects();
    connectFocusSlots();
    makeExtraConnection();
    connectDisplaySignals();
    finishConstruction();
    connectQuitAndAnnouncements();
}

QObject* SingleStartWorker::field(int index) const
{
    // An index out of range and a field the form lacks both answer null. The sign is tested before
    // the cast to size_t, where -1 would become a huge index.
    return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)].data() : nullptr;
}

QSharedPointer<RunningRace> SingleStartWorker::race() const
{
    // The worker holds the race weakly, so this is null once the race is gone. Callers keep the
    // returned pointer in a local for as long as they use the race.
    return m_race.toStrongRef();
}

void SingleStartWorker::recordConnection(const QMetaObject::Connection& connection)
{
    // A failed connect gives a connection that tests false; it is left out, so the list holds just
    // what the destructor has to cut.
    if (connection)
        m_connections.append(connection);
}

// --- Construction ---

void SingleStartWorker::bindFields()
{
    if (!m_form)
        return;
    // The position in the profile's name list becomes the index for field() and for the focus
    // slots. A name the form does not have leaves a null entry.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i] = m_form->findChild<QObject*>(QString::fromLatin1(m_profile.fieldNames[i]));
}

void SingleStartWorker::takeRaceObjects()
{
    // The local strong pointer keeps the race alive while its objects are collected; the worker
    // itself keeps just the weak one. With no open race the race objects are left unset, which is
    // why the later steps test each of them.
    const QSharedPointer<RunningRace> open = OpenRace::current();
    m_race = open;
    if (!open)
        return;
    m_raceObjects.athletes = open->athletesModel();
    m_raceObjects.events = open->eventsModel();
    m_raceObjects.groups = open->groupsModel();
    // Only the start worker reads the next-starting list.
    m_raceObjects.nextStartingList = open->nextStartingListModel();
    m_raceObjects.displayboard = open->displayboard();
    m_raceObjects.realTimeRanking = open->realTimeRankingModel();
    m_raceObjects.points = open->pointsModel();
    m_raceObjects.nextTo = open->nextToModel();
    m_raceObjects.serial = open->serial();
    m_raceObjects.printer = open->printer();
}

void SingleStartWorker::connectFocusSlots()
{
    // Slot i belongs to field i, so the profile must not list more focus slots than there are
    // fields.
    for (size_t i = 0; i < m_profile.focusSlots.size(); ++i) {
        QObject* target = m_fields[i].data();
        // A connection by signature fails at run time with a warning when the signal is missing,
        // so the field is asked first.
        if (target && hasSignal(target, SIGNAL(checkFocus())))
            recordConnection(connect(target, SIGNAL(checkFocus()), this, m_profile.focusSlots[i],
                                     m_profile.focusDelivery));
    }
    if (m_form && hasSignal(m_form, SIGNAL(nextItemSelected(int, int, int))))
        recordConnection(connect(m_form, SIGNAL(nextItemSelected(int, int, int)), this,
                                 SLOT(onNextItemSelected(int, int, int))));
}

void SingleStartWorker::connectDisplaySignals()
{
    // The program object re-emits each signal it declares; one it lacks is
    // not shown by the screen either.
    if (!m_program)
        return;
    for (const Profile::DisplaySignal& display : m_profile.displaySignals) {
        // Signal is connected to signal: the same signature text serves both ends, so a display
        // signal must be declared identically in the worker and the program.
        if (hasSignal(m_program, display.signal))
            connect(this, display.signal, m_program, display.signal, display.delivery);
    }
}

void SingleStartWorker::connectQuitAndAnnouncements()
{
    if (const auto hooks = applicationHooks(); hooks && hooks->eventSource) {
        // With the direct connection eventReceived() runs in the emitting thread and can post even
        // while the worker is blocked. A queued call would have to wait until the worker processes
        // its events.
        if (QObject* source = hooks->eventSource())
            recordConnection(connect(source, SIGNAL(eventReceived()), this, SLOT(eventReceived()),
                                     Qt::DirectConnection));
    }
    // Direct for the same reason: the quit has to get through while the worker sits in a keypad
    // entry or waits on its mailbox.
    recordConnection(connect(this, &SingleStartWorker::quit, this, &SingleStartWorker::quitHandler,
                             Qt::DirectConnection));
}

// --- Pause, resume and quit ---

void SingleStartWorker::pauseWorker()
{
    // The wake command ends a mailbox wait in runIdle(), which then drops it; the next turn of
    // process() reaches waitWhilePaused().
    m_pause.pause([this] { postToOwnMailbox(WakeCommand); });
}

void SingleStartWorker::resumeWorker()
{
    m_pause.resume();
}

bool SingleStartWorker::isPaused() const
{
    return m_pause.isPaused();
}

bool SingleStartWorker::isWaiting() const
{
    return m_pause.isWaiting();
}

void SingleStartWorker::quitHandler()
{
    // The quit is set before the entry ends, so that the loop does not open
    // another one.
    m_pause.quit();
    if (m_profile.stopsEntryTimerOnQuit)
        stopEntryTimer();
    // Ended whether or not it looks open: the entry knows best whether it
    // runs, and ending none does nothing.
    if (m_keypad)
        m_keypad->quitEntry();
    // A worker waiting in runIdle() returns at once, and process() tests for the quit before it
    // starts another turn.
    postToOwnMailbox(WakeCommand);
}

bool SingleStartWorker::isKeypadEntryOpen() const
{
    return m_keypad && m_keypad->isEntryOpen();
}

void SingleStartWorker::eventReceived()
{
    // Does no more than post, because it runs in the emitter's thread. handleNewEvent() follows
    // later in the loop, provided the profile lists NewEventCommand.
    postToOwnMailbox(NewEventCommand);
}

void SingleStartWorker::postToOwnMailbox(int code, const QVariant& a, const QVariant& b) const
{
    Utils::postMailboxCommand(m_profile.mailbox, code, a, b);
}

// --- Focus ---

void SingleStartWorker::focusEditField()
{
    const SIEnum::UiStatus status = uiStatus();
    // The first request whose statuses contain the current one wins, so their order in the profile
    // matters. A status that no request lists moves no focus.
    for (const FocusRequest& request : m_profile.focusRequests) {
        if (request.statuses.contains(status)) {
            // The direct call emits the signal before returning. invokeMethod() looks the member
            // up by its bare name, so the profile holds that name and not the SIGNAL() text.
            QMetaObject::invokeMethod(this, request.signal, Qt::DirectConnection);
            return;
        }
    }
}

// --- Saved numbers ---

void SingleStartWorker::loadSavedNumbers()
{
    const QSharedPointer<RunningRace> open = race();
    if (!open)
        return;
    const QVariant idRace = open->idRace();
    for (const SavedNumber& number : savedNumbers()) {
        const QString key = QString::fromLatin1(number.key);
        // The same flag picks the reader here and the text form in saveCurrentNumbers(). Both must
        // agree, or a stored negative number would be read back as unsigned.
        if (number.isSigned)
            number.set(open->loadIntValue(idRace, key, number.defaultValue));
        else
            number.set(open->loadUIntValue(idRace, key, uint(number.defaultValue)));
    }
}

void SingleStartWorker::saveCurrentNumbers()
{
    const QSharedPointer<RunningRace> open = race();
    if (!open)
        return;
    for (const SavedNumber& number : savedNumbers()) {
        const qint64 value = number.get();
        // The getter gives 64 bits, narrowed here by sign: a value of -1 is saved as "-1" when
        // signed and as "4294967295" when not.
        const QString text = number.isSigned ? QString::number(qint32(value)) : QString::number(quint32(value));
        open->saveValue(QString::fromLatin1(number.key), text);
    }
}

// --- The loop ---

void SingleStartWorker::process()
{
    // The loop must run in the thread the worker lives in, since processEvents() delivers the
    // queued slots of the calling thread.
    Q_ASSERT(QThread::currentThread() == thread());
    // A failure while starting is logged, and the loop still begins, so the worker goes on taking
    // commands.
    try {
        startProcessing();
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    while (!m_pause.isQuitRequested()) {
        // process() keeps the thread until the quit, so the thread's own event loop does not get
        // to deliver queued slots; this call does so once per turn.
        QCoreApplication::processEvents();
        // Done before the pause wait, so that a raw event taken in the last turn does not stay
        // unconfirmed for as long as the worker is paused.
        confirmHeldRawEvent();
        if (!waitWhilePaused())
            break;
        try {
            runTurn();
        } catch (const std::exception& e) {
            // A failed state must not end the worker: the next command or
            // impulse finds it idle again.
            KX_LOG_EXCEPTION(e);
            setWorkerState(IDLE);
        }
    }
    emit finished();
}

void SingleStartWorker::confirmHeldRawEvent()
{
    // takeRawEvent() holds the event through the turn that handles it, and the next pass of the
    // loop confirms it, also when that turn ended in an exception.
    if (!m_heldRawEvent)
        return;
    if (m_raceObjects.events)
        m_raceObjects.events->setConfirmed(m_heldRawEvent);
    // Released even without an event list, so that no event is confirmed twice.
    m_heldRawEvent.reset();
}

bool SingleStartWorker::waitWhilePaused()
{
    const int state = workerState();
    return m_pause.waitWhilePaused(state == NEXT_NUMBER || state == REFRESH);
}

bool SingleStartWorker::isRunState(int state) const
{
    return m_profile.states.contains(state);
}

void SingleStartWorker::runTurn()
{
    const int state = workerState();
    // Idle is tested before the profile's states: commands are taken from the mailbox in this
    // state, so each other state has to lead back here sooner or later.
    if (state == IDLE) {
        runIdle();
        return;
    }
    if (isRunState(state)) {
        runState(state);
        return;
    }
    // A profile with this option has to list REFRESH among its own states. Otherwise REFRESH
    // itself would come back to this branch on each turn, overwriting the previous state with
    // REFRESH.
    if (m_profile.refreshUnknownState) {
        m_previousState = state;
        setWorkerState(REFRESH);
        return;
    }
    // A state the worker does not run would otherwise be met again on every
    // turn, and the loop would spin without ever taking a command.
    qCWarning(lcPrgs) << m_profile.threadName << "state" << state << "is not run; back to idle";
    setWorkerState(IDLE);
}

void SingleStartWorker::stopEntryTimer() const
{
    if (const auto hooks = applicationHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(m_profile.entryTimer);
}

// Receives just the commands that runIdle() has let through, which are those the profile lists,
// without the wake command.
void SingleStartWorker::handleCommand(const MailboxCommand& command)
{
    switch (command.id) {
    case NumberCommand:
        handleNumber(command);
        break;
    case NumberEntryCommand:
        handleNumberEntry();
        break;
    case SettingsCommand:
        handleSettingsChanged();
        break;
    case RefreshCommand:
        handleRefresh();
        break;
    case EventChangedCommand:
        handleEventChanged(command);
        break;
    case NextNumberCommand:
        handleNextNumber();
        break;
    case LapEventChangedCommand:
        handleLapEventChanged();
        break;
    case NewEventCommand:
        handleNewEvent();
        break;
    default:
        break;
    }
}

void SingleStartWorker::runState(int state)
{
    // A listed state that nothing leaves would be run again on every turn, so the plain answer is
    // to go back to idle.
    Q_UNUSED(state)
    setWorkerState(IDLE);
}

void SingleStartWorker::runIdle()
{
    if (m_profile.stopsEntryTimerWhenIdle)
        stopEntryTimer();
    const boost::optional<MailboxCommand> command = Utils::waitMailboxCommand(m_profile.mailbox, MailboxStepMs);
    if (!command) {
        Utils::processEvents(NoMailboxRestMs, 0);
        return;
    }
    // The command has already left the mailbox, so one the profile does not list is dropped for
    // good rather than kept for later.
    if (command->id != WakeCommand && m_profile.commands.contains(command->id))
        handleCommand(*command);
}

// --- What the workers' logic shares ---

bool SingleStartWorker::isConfirmKey(int key)
{
    return key == Qiv3Enum::QKEY_ENTER || key == Qiv3Enum::QKEY_RETURN;
}

QVariant SingleStartWorker::setDataOf(uint bibNumber, const boost::optional<quint32>& run)
{
    // The variant carries a shared pointer, so its copies refer to one SetData. It should not be
    // changed once it has been posted.
    auto data = QSharedPointer<SetData>::create();
    data->bibNumber = bibNumber;
    data->run = run;
    return QVariant::fromValue(data);
}

uint SingleStartWorker::raceCurrentRun() const
{
    const QSharedPointer<RunningRace> open = race();
    return open ? open->currentRun() : 0;
}

bool SingleStartWorker::isGroupMode() const
{
    const QSharedPointer<RunningRace> open = race();
    return open && open->isGroupMode();
}

SingleStartWorker::EventPtr SingleStartWorker::findChannelEvent(uint bibNumber, uint run, uint logicalChannel,
                                                                 qint64 nandMask) const
{
    const EventsListModelEx* events = raceObjects().events;
    if (!events)
        return {};
    return events->findPrevious(QVariant(), bibNumber, run, logicalChannel, EventPtr(), 0, nandMask);
}

void SingleStartWorker::sendBibNumber(uint bibNumber) const
{
    if (SerialOutput* serial = raceObjects().serial)
        serial->sendSetBibNumber(bibNumber);
}

void SingleStartWorker::sendEvent(const EventPtr& event, char kind) const
{
    if (SerialOutput* serial = raceObjects().serial)
        serial->serialOutEvent(true, true, event, kind, false);
}

void SingleStartWorker::printEvent(const EventPtr& event, uint lineType, bool option) const
{
    if (PrintOutput* printer = raceObjects().printer; printer && event)
        printer->printEventLine(event, lineType, option ? 1u : 0u);
}

bool SingleStartWorker::entryTakesFocus() const
{
    // During fast edit or in the menu the entry opens without the focus, so it does not pull the
    // operator out of the field in use. Without a program nothing competes for it.
    return !program() || (!program()->isFastEditActive() && !program()->isInMenu());
}

void SingleStartWorker::takeTypedKeyBeforeEntry()
{
    WorkerKeypad* pad = keypad();
    if (!pad)
        return;
    // A key typed before the entry opens is sorted here. Enter and Return are dropped, so that
    // they cannot confirm an entry the operator has not seen yet; the board display key goes to
    // the program; the rest is put back for the entry.
    const int key = pad->takeTypedKey();
    if (key == 0 || isConfirmKey(key))
        return;
    if (key == Qiv3Enum::QKEY_BDISP) {
        if (program())
            program()->onHandleBDispKey(pad->isAltPressed());
        return;
    }
    pad->putBackTypedKey(key);
}

boost::optional<uint> SingleStartWorker::entryTimeout() const
{
    // An optional is a flag and a value. Without the lock, a reader in another thread could see
    // one of them changed and the other not yet.
    QMutexLocker lock(&m_entryTimeoutMutex);
    return m_entryTimeout;
}

void SingleStartWorker::setEntryTimeout(const boost::optional<uint>& steps)
{
    QMutexLocker lock(&m_entryTimeoutMutex);
    m_entryTimeout = steps;
}

boost::optional<uint> SingleStartWorker::askSubstituteNumber(uint number) const
{
    // A number that names no athlete is asked again; leaving the box ends.
    for (;;) {
        // Each new box starts from the number first asked about, not from the one just refused.
        const SubstituteBox::Answer answer = SubstituteBox::ask(number, QString::number(number));
        if (!answer.confirmed)
            return boost::none;
        if (answer.number && SubstituteBox::isAthleteNumber(*answer.number))
            return answer.number;
    }
}

bool SingleStartWorker::takeRawEvent(EventPtr& raw)
{
    // The caller may use raw only when the answer is true. Holding it here is what makes
    // confirmHeldRawEvent() confirm it on the next pass of the loop.
    if (!RawEventsListModel::getEvent(m_profile.rawEventBuffer, raw) || !raw)
        return false;
    holdRawEvent(raw);
    return true;
}

bool SingleStartWorker::isCyclicEventActive(int slot)
{
    const auto hooks = applicationHooks();
    return hooks && hooks->isCyclicEventActive && hooks->isCyclicEventActive(slot);
}

// The edit statuses of an area follow each other from its disabled one:
// disabled, enabled, active, suspended.
SIEnum::EditStatus SingleStartWorker::areaEditStatus(int step) const
{
    // Step 1 is enabled, 2 active and 3 suspended: with a disabled status of value 4, step 2 gives
    // 6. This relies on each area's four enumerators being consecutive and in this order.
    return SIEnum::EditStatus(int(m_profile.disabledStatus) + step);
}

void SingleStartWorker::touchNumberField()
{
    if (m_program && m_program->isFastEditActive())
        return;
    openNumberFieldEntry();
}

// (A) The lap area opens its number entry in fast edit too.
void SingleStartWorker::openNumberFieldEntry()
{
    const SIEnum::EditStatus enabled = areaEditStatus(1);
    const SIEnum::EditStatus active = areaEditStatus(2);
    // In this state the worker can be inside the loop of waitWhileStartWorkerEdits(), so the
    // enabled status is announced and no entry is asked for.
    if (workerState() == WAIT_WINDOW) {
        emit editStatusChanged(enabled);
        return;
    }
    const SIEnum::EditStatus status = editStatus();
    // An active area already has its entry open or asked for. Posting again would open a second
    // one after it, so just the focus is moved.
    if (status == active) {
        focusEditField();
        return;
    }
    // From enabled the worker sets the status itself; from disabled or suspended it asks through
    // the signal and leaves the change to the receiver.
    if (status == enabled)
        setEditStatus(active);
    else
        emit editStatusChanged(active);
    // Posted last, so that the status is set or asked for before handleNumberEntry() can run.
    postToOwnMailbox(NumberEntryCommand);
}

// The run and time fields are edited from inside the number entry: the key
// that opens their entry ends the running number entry. A suspended area is
// made the active one by the program, which applies the status asked for.
void SingleStartWorker::openFieldEntry(int key)
{
    const SIEnum::EditStatus active = areaEditStatus(2);
    if (editStatus() == areaEditStatus(3))
        emit editStatusChanged(active);
    // The profile's first focus request has to be the one of the number entry. With an empty list,
    // value(0) gives a request without statuses, and the test below fails.
    const QVector<SIEnum::UiStatus>& numberEdits = m_profile.focusRequests.value(0).statuses;
    if (numberEdits.contains(uiStatus())) {
        // The blocked askEntry() returns with this key, and the code that opened the entry reads
        // from it which field to edit next.
        if (m_keypad)
            m_keypad->endEntryWithKey(key);
    } else if (editStatus() == active) {
        focusEditField();
    }
}

void SingleStartWorker::touchTimeField()
{
    // The time can be edited just while an event is reviewed, whereas touchRunField() also accepts
    // a plain number entry.
    if ((m_program && m_program->isFastEditActive()) || workerState() != EVENT_NUMBER_EDIT)
        return;
    openFieldEntry(Qiv3Enum::QKEY_F4);
}

void SingleStartWorker::touchRunField()
{
    if (m_program && m_program->isFastEditActive())
        return;
    const int state = workerState();
    // Alt blocks the run field in NUMBER_ENTRY only; in EVENT_NUMBER_EDIT the touch counts with or
    // without it.
    const bool isAltHeld = m_keypad && m_keypad->isAltPressed();
    if (state == EVENT_NUMBER_EDIT || (state == NUMBER_ENTRY && !isAltHeld))
        openFieldEntry(Qiv3Enum::QKEY_F5);
}

// --- Steps the workers' reviews and entries share ---

bool SingleStartWorker::isFastEdit() const
{
    return program() && program()->isFastEditActive();
}

void SingleStartWorker::announceUiStatus(SIEnum::UiStatus status, bool emitted)
{
    // Set before the signal goes out, so that a directly connected slot asking for uiStatus() gets
    // the new value. With emitted false the change stays silent.
    setUiStatus(status);
    if (emitted)
        emit uiStatusChanged(status);
}

// One blocking entry on a field of the worker's area. It always answers: the
// start value when the operator typed nothing usable, Escape when the entry
// was ended from outside without a key.
SingleStartWorker::EntryAnswer SingleStartWorker::askEntry(int fieldIndex, uint initial, uint min, uint max,
                                                           quint64 exitKeys, const boost::optional<uint>& timeout)
{
    WorkerKeypad::NumberEntry entry;
    entry.field = field(fieldIndex);
    entry.isFocused = entryTakesFocus();
    entry.initial = initial;
    entry.min = min;
    entry.max = max;
    entry.exitKeys = exitKeys;
    // An expired entry reports Enter, so the caller treats a review that ran out of time like one
    // the operator confirmed.
    if (timeout) {
        entry.timeout = *timeout;
        entry.timeoutKey = Qiv3Enum::QKEY_ENTER;
        entry.timer = profile().entryTimer;
    }
    EntryAnswer answer{initial, Qiv3Enum::QKEY_ESCAPE, false};
    if (WorkerKeypad* pad = keypad()) {
        const WorkerKeypad::NumberResult result = pad->getNumber(entry);
        answer = {result.number, result.key, result.isAltPressed};
        // Ended from outside without a key: the review shown again must not
        // spin on an entry that cannot open.
        if (result.key == 0)
            Utils::processEvents(WaitWindowStepMs, 0);
    } else {
        // Without a keypad nobody can type: a timed review ends as its time
        // would, any other entry as left.
        Utils::processEvents(WaitWindowStepMs, 0);
        answer.key = timeout ? int(Qiv3Enum::QKEY_ENTER) : int(Qiv3Enum::QKEY_ESCAPE);
    }
    // Stopped however the entry ended. After a key press the timer would otherwise run on into the
    // next entry.
    if (timeout) {
        if (const auto hooks = applicationHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(profile().entryTimer);
    }
    if (answer.key == 0)
        answer.key = Qiv3Enum::QKEY_ESCAPE;
    // With initial 12, min 1 and max 500, a typed 700 comes back as 12, while the key stays as
    // pressed. The initial number itself is not checked and may lie outside the range.
    if (answer.number < min || answer.number > max)
        answer.number = initial;
    return answer;
}

void SingleStartWorker::calcResult(const EventPtr& event, EventTimes& result) const
{
    // Cleared before the tests, so that a missing list or event leaves an empty result and not the
    // times of an earlier call.
    result.reset();
    EventsListModelEx* events = raceObjects().events;
    const QSharedPointer<RunningRace> open = race();
    if (!events || !event)
        return;
    events->calcTimes(QVariant(), uint(event->BibNumber()), uint(event->Run()), uint(event->LogicalChannel()), event,
                      1, &result, nullptr, open ? open->bestTimeOfRuns() : 0u);
}

// The workers' rows live in the real-time ranking, which follows the race
// whatever the ranking page shows.
void SingleStartWorker::purgeRanking(uint bibNumber, uint run, uint logicalChannel) const
{
    // Number 0 marks an event that belongs to no athlete, so there is no row to purge.
    if (RankingsListModelEx* ranking = raceObjects().realTimeRanking; ranking && bibNumber != 0)
        ranking->rankPurge(bibNumber, run, logicalChannel, true, false);
}

void SingleStartWorker::redoRanking() const
{
    if (RankingsListModelEx* ranking = raceObjects().realTimeRanking)
        ranking->redoRanking(false, false);
}

void SingleStartWorker::dropBoardCommands(uint bibNumber, uint run, uint logicalChannel) const
{
    if (BoardOutput* board = raceObjects().displayboard)
        board->removeCommands(bibNumber, run, logicalChannel);
}

void SingleStartWorker::queueBoardCommand(uint code, const boost::optional<uint>& bibNumber, uint run,
                                          uint logicalChannel, uint mode, const boost::optional<uint>& stopPause,
                                   const boost::optional<uint>& lapPause) const
{
    if (BoardOutput* board = raceObjects().displayboard)
        board->sendCommand(0, code, bibNumber, run, logicalChannel, mode, stopPause, lapPause, boost::none, false);
}

bool SingleStartWorker::boardHolds(uint bibNumber, uint run) const
{
    const BoardOutput* board = raceObjects().displayboard;
    if (!board)
        return false;
    // Read once into a copy, so that the number and the run compared below come from the same
    // reading of the board.
    const BoardOutput::BoardAthlete held = board->boardAthlete();
    return held.bibNumber && *held.bibNumber == bibNumber && held.run == run;
}

SingleStartWorker::EventPtr SingleStartWorker::impulseOf(const Entities::Event& event, uint logicalChannel)
{
    auto impulse = EventPtr::create();
    // Time, physical channel and radio speed are taken over. Number, run and flags are not, so the
    // impulse can be assigned anew.
    impulse->setTicks(event.Ticks());
    impulse->setPhysicalChannel(event.PhysicalChannel());
    impulse->setRadioSpeed(event.RadioSpeed());
    impulse->setLogicalChannel(logicalChannel);
    return impulse;
}

// ---- The "exists" box and the first board (lap line editing, C) ----

bool SingleStartWorker::boardHoldsNoneOr(uint bibNumber) const
{
    const BoardOutput* board = raceObjects().displayboard;
    if (!board)
        return false;
    const boost::optional<uint> held = board->boardAthlete().bibNumber;
    // No number and number 0 both count as a free board. A missing board answers false, since
    // nothing could be shown on it.
    return !held || *held == 0 || *held == bibNumber;
}

bool SingleStartWorker::askExistingEvent(EventPtr& event, bool checkGroup,
                                         const std::function<void(const Entities::Event&)>& showStored)
{
    // True means that the stored event was annulled and the caller may go on in its place. After
    // Display or Quit, or when annulling failed, the stored event stands and the answer is false.
    if (!event)
        return false;
    const QString channel = Utils::getLogicalChannelString(uint(event->LogicalChannel()), 0, boost::none);
    // The texts are placed by key: two empty ones for F1 and F2, then F3, F4 and F5. Moving a text
    // means changing the cases below as well.
    const QStringList softKeys{QString(), QString(), tr("Display"), tr("Annul Event"), tr("Quit")};
    const int key = EventsListModelEx::askQuestion(tr("%1 exists!").arg(channel), softKeys, Qiv3Enum::QKEY_F5);
    switch (key) {
    case Qiv3Enum::QKEY_F3: {
        BoardOutput* board = raceObjects().displayboard;
        // The display is refused while the board holds another athlete, whose time would be wiped
        // by the reset.
        if (!board || !boardHoldsNoneOr(uint(event->BibNumber())))
            return false;
        board->resetBoard(0);
        if (const auto hooks = applicationHooks(); hooks && hooks->stopCyclicEvent)
            hooks->stopCyclicEvent(BoardCyclicSlot);
        board->clearCommands(0);
        // Called after the clearing, which would otherwise drop the very board commands this
        // function may queue.
        if (showStored)
            showStored(*event);
        return false;
    }
    case Qiv3Enum::QKEY_F4: {
        EventsListModelEx* events = raceObjects().events;
        return events && events->annulEvent(event, checkGroup);
    }
    default:
        return false;
    }
}

void SingleStartWorker::resendPlainRecord(const Entities::Event& event) const
{
    // A copy is changed, so the listed event keeps its flags while the serial line and the printer
    // see just the timing marks.
    const EventPtr record = Entities::copyOf(event);
    record->setFlag(record->Flag() & EventFlags::TIMING_MARK_FLAGS);
    sendEvent(record, SerialStored);
    printEvent(record, PrintOutput::TimeOfDayKind, false);
}

bool SingleStartWorker::isStartWorkerEditing() const
{
    const StartThread* start = program() ? program()->startThread() : nullptr;
    if (!start)
        return false;
    const SIEnum::EditStatus status = start->editStatus();
    // An active start entry always counts. An area that is merely enabled counts only when the
    // automatic change between start and stop is off.
    return status == SIEnum::START_EDIT_ACTIVE
           || (status == SIEnum::START_EDIT_ENABLED && !program()->isAutoStartStopChange());
}

// [B]
uint SingleStartWorker::boardDisplayMode() const
{
    return uint(program() ? program()->effectiveDisplayMode() : Qiv3Enum::NO_DISPLAY_MODE);
}

void SingleStartWorker::queueFinishResults(const Entities::Event& stop)
{
    BoardOutput* board = raceObjects().displayboard;
    const QSharedPointer<RunningRace> open = race();
    if (!board || !open)
        return;
    const uint mode = boardDisplayMode();
    const uint stopPause = board->stopHold();
    const uint lapPause = board->lapHold();
    // A total needs at least two runs, so a stop in run 1 takes one of the other branches even in
    // total mode.
    const bool showsTotal = stop.Run() >= 2 && mode == uint(Qiv3Enum::SHOW_TOTAL);
    // Read before the lock: the list may first have to be computed.
    const bool isFinishListEmpty = showsTotal && nextAtFinish() == 0;
    // Held until the method returns, so that commands from other threads cannot slip between
    // stopping the running time and the results that follow it.
    BoardOutput::QueuesLocker lock(board, 0);
    queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, uint(stop.BibNumber()), uint(stop.Run()),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(Qiv3Enum::NO_DISPLAY_MODE));
    // Run time and total share the hold in halves. When the best run counts, the run comes first,
    // otherwise the total. With a stop hold of 9 each gets 4, as integer division drops the rest.
    if (showsTotal) {
        const uint run = Qiv3Enum::SHOW_MANCHE;
        const uint total = Qiv3Enum::SHOW_TOTAL;
        const bool isBestOfRuns = open->bestTimeOfRuns() != 0;
        queueFinishResult(stop, isBestOfRuns ? run : total, stopPause / 2, lapPause / 2);
        queueFinishResult(stop, isBestOfRuns ? total : run, stopPause / 2, lapPause / 2);
        // The last finish of the list: the total stays on the boards.
        if (isFinishListEmpty) {
            // The total is queued once more. A board that was re-enabled gets it with the half
            // holds again, any other with holds of 0.
            if (board->isReenabled())
                queueFinishResult(stop, total, stopPause / 2, lapPause / 2);
            else
                queueFinishResult(stop, total, 0, 0);
        }
    } else if (board->showLap() && mode != uint(Qiv3Enum::SHOW_LAP)) {
        // The lap time stands between two showings of the normal result, each with a third of the
        // hold: 10 gives three times 3. In lap mode the last branch sends a single showing with
        // the full hold.
        queueFinishResult(stop, mode, stopPause / 3, lapPause / 3);
        queueFinishResult(stop, Qiv3Enum::SHOW_LAP, stopPause / 3, lapPause / 3);
        queueFinishResult(stop, mode, stopPause / 3, lapPause / 3);
    } else {
        queueFinishResult(stop, mode, stopPause, lapPause);
    }
}

uint SingleStartWorker::nextAtFinish() const
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    const auto first = nextTo ? nextTo->getNextTo(Qiv3Enum::QSTOP, false, boost::none, boost::none) : nullptr;
    // 0 stands both for an empty list and for no list at all; queueFinishResults() takes either as
    // the last finish.
    return first ? uint(first->BibNumber()) : 0;
}

void SingleStartWorker::queueFinishResult(const Entities::Event& stop, uint mode, uint stopPause,
                                          uint lapPause) const
{
    if (BoardOutput* board = raceObjects().displayboard)
        board->sendCommand(0, DisplayboardCommand::SHOW_TIME, uint(stop.BibNumber()), uint(stop.Run()),
                           Qiv3Enum::QSTOP, mode, stopPause, lapPause, boost::none, false);
}

void SingleStartWorker::printFinishResult(const EventPtr& stop, const EventTimes& result) const
{
    PrintOutput* printer = raceObjects().printer;
    if (!printer || !stop)
        return;
    // printEventResult() works from number and run, whereas printEventTimes() prints the result
    // passed in, which must therefore already be calculated for this stop.
    if (!program() || program()->isPrintAllNetTimesAtStop())
        printer->printEventResult(uint(stop->BibNumber()), uint(stop->Run()), true);
    else
        printer->printEventTimes(uint(stop->BibNumber()), true, &result);
}

SingleStartWorker::EventPtr SingleStartWorker::listedVersionOf(const EventPtr& event) const
{
    const EventsListModelEx* events = raceObjects().events;
    if (!events || !event)
        return event;
    const EventPtr listed = events->getEventByRowIndex(event->RowIndex());
    // The row may be gone from the list; the caller then keeps the event it had. Null comes back
    // only for a null event.
    return listed ? listed : event;
}

bool SingleStartWorker::giveEventNumber(EventPtr& event, uint bibNumber)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || !event)
        return false;
    // An event that already has the number counts as done, without a modification of the list.
    if (uint(event->BibNumber()) == bibNumber)
        return true;
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = bibNumber;
    return events->modifyEvent(event, changes);
}

SingleStartWorker::EventPtr SingleStartWorker::moveEventToNumber(EventPtr& event, uint bibNumber,
                                                                  const boost::optional<uint>& run,
                                                                  uint rankingChannel)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || !event)
        return {};
    // modifyEvent() gets the event by reference, and the outputs below still need the old number,
    // run and time, so they are copied first.
    const EventPtr before = Entities::copyOf(*event);
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = bibNumber;
    changes.run = run;
    if (!events->modifyEvent(event, changes)) {
        qCWarning(lcPrgs) << profile().threadName << "could not give the event number" << bibNumber;
        return {};
    }
    if (SerialOutput* serial = raceObjects().serial) {
        // The old entry is annulled before the new one is stored: moving an event from 12 to 21
        // reports 12 as annulled, then 21 as stored.
        serial->updateDynamicOutput(1, uint(before->BibNumber()), uint(before->LogicalChannel()),
                                    uint(before->Run()), SerialAnnulled, before->Ticks());
        serial->updateDynamicOutput(1, uint(event->BibNumber()), uint(event->LogicalChannel()), uint(event->Run()),
                                    SerialStored, event->Ticks());
    }
    const uint oldBib = uint(before->BibNumber());
    // An event that had no athlete left nothing in the ranking or on the board. Ranking the event
    // under its new number is left to the caller.
    if (oldBib != 0) {
        purgeRanking(oldBib, uint(before->Run()), rankingChannel);
        dropBoardCommands(oldBib, uint(before->Run()));
    }
    // The earlier state lets the caller compare or report; null tells it that nothing was moved.
    return before;
}

bool SingleStartWorker::annulWithOutputs(EventPtr& event, uint rankingChannel)
{
    EventsListModelEx* events = raceObjects().events;
    // Number and run are read before the modification, so the outputs are cleared for the athlete
    // who had the event. The event must not be null here.
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    EventsListModelEx::EventChanges annul;
    annul.orMask = EventFlags::ANN_FLAG;
    // The outputs follow only a successful annulment. If it fails, ranking, board, serial line and
    // printer stay as they were.
    if (!events || !events->modifyEvent(event, annul))
        return false;
    dropBoardCommands(bib, run);
    purgeRanking(bib, run, rankingChannel);
    sendEvent(event, SerialAnnulled);
    printEvent(event, PrintOutput::AnnulledKind, true);
    return true;
}

bool SingleStartWorker::requeueImpulse(EventPtr& event, uint rankingChannel, qint64 kindFlag)
{
    if (!annulWithOutputs(event, rankingChannel))
        return false;
    // The time goes back to the raw buffer as a fresh impulse without a number, on the same
    // logical channel, where it can be taken and assigned again.
    EventPtr impulse = impulseOf(*event, uint(event->LogicalChannel()));
    impulse->setFlag(kindFlag);
    RawEventsListModel::pushEvent(profile().rawEventBuffer, impulse);
    // The listed event stays in the list, but without number and penalty and no longer annulled.
    // This must follow annulWithOutputs(), which reports the annulment with the old number.
    EventsListModelEx::EventChanges cleared;
    cleared.bibNumber = 0u;
    cleared.penalty = 0.0;
    cleared.andMask = ~EventFlags::ANN_FLAG;
    // The list needs no test here: annulWithOutputs() returns true only when there is one.
    raceObjects().events->modifyEvent(event, cleared);
    return true;
}

bool SingleStartWorker::skipWithOutputs(EventPtr& event, uint rankingChannel,
                                        const boost::optional<uint>& waitingRun, qint64 kindFlag)
{
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    // The board commands go before the skip is tried and stay dropped if it fails; the ranking row
    // goes only after a successful skip.
    dropBoardCommands(bib, run);
    EventsListModelEx* events = raceObjects().events;
    if (!events || !events->skipEvent(event))
        return false;
    // With a waiting run given, raw events still in the buffer are skipped too. Otherwise the
    // buffer is left alone.
    if (waitingRun)
        events->skipRawEvents(profile().rawEventBuffer, *waitingRun, kindFlag);
    purgeRanking(bib, run, rankingChannel);
    return true;
}

void SingleStartWorker::ShownEventCopy::reset()
{
    QMutexLocker lock(&m_mutex);
    // An empty event rather than null, so get() still gives an object after a reset.
    m_copy = EventPtr::create();
}

bool SingleStartWorker::ShownEventCopy::isSame(const Entities::Event& event) const
{
    QMutexLocker lock(&m_mutex);
    // Five values decide whether the event shown is still current. Any other change, such as a new
    // penalty, does not count as a difference.
    return m_copy && m_copy->BibNumber() == event.BibNumber() && m_copy->LogicalChannel() == event.LogicalChannel()
           && m_copy->Run() == event.Run() && m_copy->Ticks() == event.Ticks() && m_copy->Flag() == event.Flag();
}

void SingleStartWorker::ShownEventCopy::remember(const Entities::Event& event)
{
    // Filled before the lock is taken and then swapped in whole. A pointer handed out earlier by
    // get() keeps its old values, since a copy is replaced and not changed. The values copied have
    // to be those isSame() compares.
    auto shown = EventPtr::create();
    shown->setBibNumber(event.BibNumber());
    shown->setLogicalChannel(event.LogicalChannel());
    shown->setRun(event.Run());
    shown->setTicks(event.Ticks());
    shown->setFlag(event.Flag());
    QMutexLocker lock(&m_mutex);
    m_copy = shown;
}

SingleStartWorker::EventPtr SingleStartWorker::ShownEventCopy::get() const
{
    QMutexLocker lock(&m_mutex);
    return m_copy;
}

bool SingleStartWorker::waitWhileStartWorkerEdits()
{
    const SIEnum::EditStatus active = areaEditStatus(2);
    // An area already being edited, or fast edit, does not wait for the start worker.
    if (editStatus() == active || isFastEdit())
        return false;
    const int saved = workerState();
    setWorkerState(WAIT_WINDOW);
    setIsInWaitWindow(true);
    // Ends when the start worker stops editing, when requestSkip() sets SKIP_REQUESTED, or on a
    // quit. The events processed in each step let queued slots run while the worker waits.
    while (isStartWorkerEditing() && workerState() != SKIP_REQUESTED && !isQuitRequested())
        Utils::processEvents(WaitWindowStepMs, 0);
    setIsInWaitWindow(false);
    // Without a skip the saved state is restored and the caller carries on, also after a quit,
    // which process() meets at its next test.
    if (workerState() != SKIP_REQUESTED) {
        emit editStatusChanged(active);
        setWorkerState(saved);
        return false;
    }
    // The previous state tells the refresh that a skip led to it. The answer true means that the
    // state has changed and the caller must leave its own step.
    setPreviousState(SKIP_REQUESTED);
    setWorkerState(REFRESH);
    return true;
}

// [F]
bool SingleStartWorker::correctTimeByEntry(const EventPtr& event, uint bibNumber, uint run, uint logicalChannel,
                                           qint64 kindFlag)
{
    EventsListModelEx* events = raceObjects().events;
    WorkerKeypad* pad = keypad();
    if (!events || !pad
        || !events->correctEvent(pad->timeEntry(), field(1), event, bibNumber, run, 0, logicalChannel, kindFlag, false,
                                 true, false))
        return false;
    // The corrected time can change the order, so the ranking is redone, but only after a
    // correction that succeeded.
    redoRanking();
    return true;
}

// [F]
void SingleStartWorker::requestSkip(int skipKey)
{
    // An open entry is ended with the skip key, which askEntry() hands to its caller. With no
    // entry open, a waiting worker is released through its state; in other states the request has
    // no effect.
    if (isKeypadEntryOpen())
        keypad()->endEntryWithKey(skipKey);
    else if (workerState() == WAIT_WINDOW)
        setWorkerState(SKIP_REQUESTED);
}

} // namespace Kx::Qiv3::UI
