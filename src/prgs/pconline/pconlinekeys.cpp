// The operator's side of the PC-online worker: the keys of the page, the
// fields that take the focus, the blocking bib and run entries inside the
// loop, the declarations of athletes not started or not arrived, the advance
// impulse and, in the start mode, the keys of the start light.
#include "prgs/pconline/pconlinethread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "events/timeentry.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;

constexpr char SerialNotArrived = 'A';
constexpr char SerialNotStarted = 'P';
// A key is queued for the bib entry only this long after the previous one:
// a key that bounces must not type a digit twice.
constexpr qint64 TypedKeyIntervalMs = 100;
// The runs the run entry takes.
constexpr uint MaxRunNumber = Qiv3Enum::QMAX_RUN_NUMBER;
// A declaration is made only once: an existing one counts unless it is
// void in any way.
constexpr qint64 DeclarationNandMask = 4227120;
// A start declared not started; a stop declared not arrived.
constexpr qint64 NotStartedFlags = START_BIT_FLAG | NP_FLAG;
constexpr qint64 NotArrivedFlags = STOP_BIT_FLAG | NA_FLAG;
const QString LightTimeMask = QStringLiteral("00:00:00;0");
constexpr int LightTimeLength = 8;
// Qt::ImhDigitsOnly.
constexpr int DigitsInput = 65536;

// The keys that end the bib entry beside Enter and Return, and those of the
// run entry.
constexpr quint64 BibEntryKeys =
    WorkerKeypad::keyBits({TimeEntry::BitEscape, TimeEntry::BitUp, TimeEntry::BitDown, TimeEntry::BitF1,
                           TimeEntry::BitF2, TimeEntry::BitF3, TimeEntry::BitF4});
constexpr quint64 RunEntryKeys = WorkerKeypad::keyBits({TimeEntry::BitEscape});

bool isEnterKey(int key)
{
    return key == P::QKEY_ENTER || key == P::QKEY_RETURN;
}

bool isTypedDigit(int key)
{
    return key >= P::QKEY_0 && key <= P::QKEY_9;
}

bool isBoxCancelled(int key)
{
    return key == P::QKEY_F5 || key == P::QKEY_ESCAPE || key == 0;
}

bool hasFormSignal(const QObject* object, const char* signal)
{
    // SIGNAL() texts start with the code '2'.
    const QByteArray signature = QMetaObject::normalizedSignature(signal + 1);
    return object && object->metaObject()->indexOfSignal(signature.constData()) >= 0;
}

QStringList okCancelKeys()
{
    return {QString(), QString(), QString(), PcOnlineThread::tr("Ok"), PcOnlineThread::tr("Cancel")};
}

} // namespace

// --- Connections ---

void PcOnlineThread::connectForm(QObject* form)
{
    if (!form)
        return;
    {
        QMutexLocker lock(&m_keyPressMutex);
        m_keyPressTimes.clear();
    }
    m_txtBibNumber = form->findChild<QObject*>(QStringLiteral("txtBibNumber"));
    m_txtTime = form->findChild<QObject*>(QStringLiteral("txtTime"));
    m_txtRun = form->findChild<QObject*>(QStringLiteral("txtRun"));
    connectFieldFocus(m_txtBibNumber, SLOT(onBibNumberCheckFocus()));
    connectFieldFocus(m_txtTime, SLOT(onTimeCheckFocus()));
    connectFieldFocus(m_txtRun, SLOT(onRunCheckFocus()));
    QVector<PageSignal> formSignals{
        {SIGNAL(shortCutStartVintageCar()), SLOT(onShortCutStartVintageCar())},
        {SIGNAL(shortCutLapVintageCar()), SLOT(onShortCutLapVintageCar())},
        {SIGNAL(shortCutStopVintageCar()), SLOT(onShortCutStopVintageCar())},
        {SIGNAL(shortCutAuxVintageCar()), SLOT(onShortCutAuxVintageCar())},
        {SIGNAL(reprintVintageCarPassage(int)), SLOT(onReprintVintageCarPassage(int))},
        {SIGNAL(keyPressed(int, int)), SLOT(onKeyPressed(int, int))},
        {SIGNAL(declareDNF(int, int)), SLOT(onDeclareDNF(int, int))},
        {SIGNAL(declareDNS()), SLOT(onDeclareDNS())},
    };
    // The press is stamped first: when both run on the page's thread the
    // stamp must be there before the key is handled.
    if (hasFormSignal(form, SIGNAL(keyPressed(int, int))))
        m_formConnections << connect(form, SIGNAL(keyPressed(int, int)), this, SLOT(onKeyPressStamp(int, int)),
                                     Qt::DirectConnection);
    // The advance impulse is no start of the start mode.
    if (configuration() != POEnum::START_MODE)
        formSignals.append(PageSignal{SIGNAL(advance()), SLOT(onAdvance())});
    for (const QMetaObject::Connection& connection : connectPageSignals(form, this, formSignals))
        m_formConnections.append(connection);
}

void PcOnlineThread::connectFieldFocus(QObject* field, const char* slot)
{
    if (hasFormSignal(field, SIGNAL(checkFocus())))
        m_formConnections << connect(field, SIGNAL(checkFocus()), this, slot, Qt::QueuedConnection);
}

// --- Keys ---

void PcOnlineThread::onBibNumberCheckFocus()
{
    QVariant a;
    QVariant b;
    if (!Utils::findMailboxCommand(ProgramWorkerMailbox, BibEntryCommand, a, b, false))
        postCommand(BibEntryCommand);
}

void PcOnlineThread::onRunCheckFocus()
{
    QVariant a;
    QVariant b;
    if (!Utils::findMailboxCommand(ProgramWorkerMailbox, RunEntryCommand, a, b, false))
        postCommand(RunEntryCommand);
}

void PcOnlineThread::onTimeCheckFocus()
{
    if (!m_txtTime || m_txtTime->property("displayText").toString().isEmpty())
        return;
    if (configuration() == POEnum::NO_ASSEGNAZIONE_PETTORALI)
        postCommand(ClosePendingCommand);
}

void PcOnlineThread::onKeyPressStamp(int key, int modifiers)
{
    Q_UNUSED(key)
    Q_UNUSED(modifiers)
    QMutexLocker lock(&m_keyPressMutex);
    m_keyPressTimes.append(DateTime::getDateTime());
}

// The press of the key taken now; none for a key that came by no page.
boost::optional<qint64> PcOnlineThread::takeKeyPressTime()
{
    QMutexLocker lock(&m_keyPressMutex);
    if (m_keyPressTimes.isEmpty())
        return boost::none;
    return m_keyPressTimes.takeFirst();
}

void PcOnlineThread::onKeyPressed(int key, int modifiers)
{
    Q_UNUSED(modifiers)
    const boost::optional<qint64> pressedAt = takeKeyPressTime();
    if (isEnterKey(key)) {
        handleConfirmKey(pressedAt);
        return;
    }
    if (isTypedDigit(key)) {
        if (configuration() != POEnum::NO_ASSEGNAZIONE_PETTORALI)
            queueTypedKey(key, pressedAt);
        return;
    }
    const boost::optional<uint> bib = currentBibNumber();
    switch (key) {
    case P::QKEY_ARR_RIGHT:
        if (bib)
            setCurrentBibNumber(qMin(*bib + 1, MaxBibNumber));
        return;
    case P::QKEY_ARR_LEFT:
        if (bib && *bib >= 2)
            setCurrentBibNumber(*bib - 1);
        return;
    case P::QKEY_F1:
    case P::QKEY_F2:
    case P::QKEY_F3:
    case P::QKEY_F4:
        handlePendingFunctionKey(key);
        return;
    default:
        return;
    }
}

void PcOnlineThread::handleConfirmKey(const boost::optional<qint64>& pressedAt)
{
    if (isConfirmTimerRunning()) {
        stopConfirmTimer();
        postCommand(ClosePendingCommand);
        return;
    }
    if (configuration() == POEnum::NO_ASSEGNAZIONE_PETTORALI) {
        postCommand(ClosePendingCommand);
        return;
    }
    queueTypedKey(P::QKEY_ENTER, pressedAt);
}

// A key typed sooner than the queue takes one is dropped; one queued opens
// the bib entry, which reads it. Keys pressed while the worker stored an
// impulse reach it together: a key whose press is known is judged by its
// press, and the queue then takes it as it is.
void PcOnlineThread::queueTypedKey(int key, const boost::optional<qint64>& pressedAt)
{
    const std::shared_ptr<const ProgramWorkerHooks> installed = programWorkerHooks();
    if (!installed || !installed->queueTypedKey)
        return;
    if (pressedAt) {
        const qint64 interval = TypedKeyIntervalMs * DateTime::QMIL1;
        if (m_lastTypedKeyAt && *pressedAt >= *m_lastTypedKeyAt && *pressedAt - *m_lastTypedKeyAt < interval)
            return;
        if (!installed->queueTypedKey(key, 0))
            return;
        m_lastTypedKeyAt = pressedAt;
    } else if (!installed->queueTypedKey(key, TypedKeyIntervalMs)) {
        return;
    }
    onBibNumberCheckFocus();
}

// While an impulse is pending F1 to F4 act on it; otherwise the start mode
// gives F1 to F3 to the start light.
void PcOnlineThread::handlePendingFunctionKey(int key)
{
    const EventsListModelEx* model = events();
    const EventPtr last = model && model->rowCount() > 0 ? model->get(model->rowCount() - 1) : EventPtr();
    const bool pending = m_eventPending.load() && last;
    const bool skippable = pending && !last->hasFlag(SKIPPED_FLAG);
    const bool annullable = pending && !last->hasFlag(ANN_FLAG);
    switch (key) {
    case P::QKEY_F1:
        if (skippable) {
            postCommand(SkipCommand);
            return;
        }
        break;
    case P::QKEY_F2:
        if (annullable) {
            postCommand(AnnulCommand);
            return;
        }
        break;
    case P::QKEY_F3:
    case P::QKEY_F4:
        if (key == P::QKEY_F3 ? skippable : annullable) {
            stopConfirmTimer();
            const bool sure =
                EventStatus::askSure(key == P::QKEY_F3 ? tr("Skip all events") : tr("Annull all events"));
            if (sure)
                postCommand(key == P::QKEY_F3 ? SkipAllCommand : AnnulAllCommand);
            else if (m_program)
                loadConfirmTimer(uint(qMax(m_program->timeToConfirm(), 0)) * 100);
            return;
        }
        break;
    default:
        return;
    }
    if (configuration() == POEnum::START_MODE && key != P::QKEY_F4)
        handleStartLightKey(key);
}

// --- The start light's keys ---

void PcOnlineThread::handleStartLightKey(int key)
{
    switch (key) {
    case P::QKEY_F1:
        startLightPauseKey();
        return;
    case P::QKEY_F2:
        askLightStartTime();
        return;
    case P::QKEY_F3:
        askLightRepetitionTime();
        return;
    default:
        return;
    }
}

void PcOnlineThread::startLightPauseKey()
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (!light)
        return;
    {
        QMutexLocker lock(light->lightMutex());
        if (light->sequenceMode() == SemaEnum::SEQUENCE_MODE_MANUAL) {
            if (!light->isSequenceArmed() || light->isOff())
                light->startSequence(DateTime::getDateTime());
            else
                light->changePause();
            return;
        }
        light->changePause();
    }
    // A repetition that no longer fits is reported in a box, which waits
    // for the user-interface thread: never under the light's lock.
    light->calculateRepetitionTime();
}

void PcOnlineThread::askLightStartTime()
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (!light)
        return;
    const boost::optional<qint64> current = light->startTime();
    QString text = current ? DateTime::displayTime(*current, DateTime::TimeOfDayFormat) : QStringLiteral("00:00:00");
    const int answer = EventsListModelEx::askInput(tr("Start time"), text, okCancelKeys(), DigitsInput,
                                                   LightTimeLength, LightTimeMask);
    if (isBoxCancelled(answer))
        return;
    qint64 time = 0;
    if (DateTime::stringToTimeWithPoint(text, time, false, ':', '.') && time != 0) {
        QMutexLocker lock(light->lightMutex());
        light->setStartTime(time);
        light->setStartDate(qint64(DateTime::getDate()));
        if (!light->isOff())
            light->setSequenceStatus(true);
    }
    light->calculateRepetitionTime();
}

void PcOnlineThread::askLightRepetitionTime()
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (!light)
        return;
    QString text = DateTime::displayTime(light->repetitionTime(), DateTime::TimeOfDayFormat);
    const int answer = EventsListModelEx::askInput(tr("Repetition time"), text, okCancelKeys(), DigitsInput,
                                                   LightTimeLength, LightTimeMask);
    if (isBoxCancelled(answer))
        return;
    qint64 time = 0;
    const bool parsed = DateTime::stringToTimeWithPoint(text, time, false, ':', '.');
    const QVariant repetition = parsed ? QVariant(qlonglong(time)) : QVariant();
    if (!light->isOff()) {
        QMutexLocker lock(light->lightMutex());
        light->setProperty("repetitionTime", repetition);
        light->setIsOff(false);
        return;
    }
    // Worked out again at once, which may ask in a box: without the lock.
    light->changeRepetitionTimeWhenIsOff(repetition);
    if (parsed)
        light->startSequenceCyclic();
}

// --- The bib entry ---

// A key typed ahead is left for the entry field unless it only asked for the
// entry.
void PcOnlineThread::takeTypedKeyBeforeEntry()
{
    WorkerKeypad* pad = keypad();
    if (!pad)
        return;
    const int key = pad->takeTypedKey();
    if (key != 0 && !isEnterKey(key))
        pad->putBackTypedKey(key);
}

void PcOnlineThread::runBibEntry()
{
    stopConfirmTimer();
    takeTypedKeyBeforeEntry();
    WorkerKeypad* pad = keypad();
    if (!pad || !m_program)
        return;
    const bool isVintage = configuration() == POEnum::AUTOSTORICHE;
    const boost::optional<uint> bibBefore = currentBibNumber();
    bool withTimeout = m_eventPending.load() && m_program->timeToInsertNumber() != 0 && !bibBefore;
    for (;;) {
        WorkerKeypad::NumberEntry entry;
        entry.field = m_txtBibNumber;
        entry.initial = withTimeout ? 0U : currentBibNumber().value_or(0);
        if (isVintage && m_eventPending.load())
            entry.min = 1U;
        entry.max = MaxBibNumber;
        entry.exitKeys = BibEntryKeys;
        if (withTimeout) {
            entry.timeout = quint32(m_program->timeToInsertNumber()) * 100;
            entry.timeoutKey = P::QKEY_SPECIAL;
            entry.timer = PrgPcOnline::BibEntryTimer;
            // The entry starts from bib 0: without it counting as a value
            // the time-out would end the entry as if left with Escape, and
            // the impulse would stay pending.
            entry.zeroIsValue = true;
        }
        withTimeout = false;
        const WorkerKeypad::NumberResult result = pad->getNumber(entry);
        if (isQuitRequested())
            return;
        // An entry ended from outside is left as with Escape.
        const int key = result.key == 0 ? int(P::QKEY_ESCAPE) : result.key;
        const uint number = qMin<uint>(result.number, MaxBibNumber);
        setCurrentBibNumber(key == P::QKEY_ESCAPE ? entry.initial : number);
        if (endsBibEntry(key, bibBefore))
            break;
    }
    // The bib now set belongs to the next impulse: one that waits must not
    // close anything or propose another before it is handled.
    if (currentBibNumber())
        m_isDeferred = false;
}

bool PcOnlineThread::endsBibEntry(int key, const boost::optional<uint>& bibBefore)
{
    const bool pending = m_eventPending.load();
    const boost::optional<uint> bib = currentBibNumber();
    switch (key) {
    case P::QKEY_ESCAPE:
        return true;
    case P::QKEY_ARR_UP:
        if (bib)
            setCurrentBibNumber(*bib < 2 ? MaxBibNumber : *bib - 1);
        return false;
    case P::QKEY_ARR_DOWN:
        if (bib)
            setCurrentBibNumber(qMin(*bib + 1, MaxBibNumber));
        return false;
    case P::QKEY_ENTER:
    case P::QKEY_RETURN:
        break;
    case P::QKEY_F1:
    case P::QKEY_F2:
        if (!pending)
            return false;
        annulOrSkip(key == P::QKEY_F1 ? SkipCommand : AnnulCommand, true);
        return true;
    case P::QKEY_F3:
    case P::QKEY_F4:
        if (!pending || !EventStatus::askSure(key == P::QKEY_F3 ? tr("Skip all events") : tr("Annul all events")))
            return false;
        annulOrSkip(key == P::QKEY_F3 ? SkipAllCommand : AnnulAllCommand, true);
        return true;
    case P::QKEY_SPECIAL:
        timeOutBibEntry();
        return true;
    default:
        return false;
    }
    // Enter or Return.
    const POEnum::Configuration mode = configuration();
    if (pending && bib) {
        if (!confirmEnteredBib(*bib))
            return false;
        closeBibEntry();
        return true;
    }
    if (pending && mode == POEnum::AUTOSTORICHE)
        return false;
    if (!pending && tubesCount() != 0 && !bibBefore && bib) {
        declareUnfinishedTube();
        closeBibEntry();
        return true;
    }
    if (pending) {
        if (const EventPtr event = pendingEvent()) {
            printEventLine(event);
            sendEvent(event, SerialStored);
        }
    }
    closeBibEntry();
    return true;
}

// The pending impulse takes the bib entered; false when the bib has the
// passage already or the race file refused the change (the store tells the
// operator), and the entry asks again with the impulse still pending.
bool PcOnlineThread::confirmEnteredBib(uint bibNumber)
{
    EventPtr event = pendingEvent();
    EventsListModelEx* model = events();
    if (!event || !model)
        return true;
    const uint channel = uint(event->LogicalChannel());
    const uint run = uint(qMax<qlonglong>(event->Run(), 1));
    if (channel == P::QLAP_GENERIC) {
        const uint next = model->nextLogicalChannel(bibNumber, run);
        if (next <= LastNextChannel) {
            if (event->BibNumber() > 0) {
                sendEvent(event, SerialAnnulled);
                printAnnulledLine(event);
            }
            EventsListModelEx::EventChanges changes;
            changes.bibNumber = bibNumber;
            changes.logicalChannel = next;
            return model->modifyEvent(event, changes);
        }
    }
    if (m_program->checkEventExist() && hasOtherPassage(bibNumber, channel, event)) {
        warnDuplicate(true);
        return false;
    }
    return writeEnteredBib(event, bibNumber);
}

bool PcOnlineThread::writeEnteredBib(EventPtr event, uint bibNumber)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (event->BibNumber() > 0 && uint(event->BibNumber()) != bibNumber) {
        // The passage withdrawn from its first bib before it goes out again.
        sendEvent(event, SerialAnnulled);
        printAnnulledLine(event);
    }
    const POEnum::Configuration mode = configuration();
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = bibNumber;
    if (mode == POEnum::AUTOSTORICHE) {
        changes.run = qMax(nextRunOf(bibNumber, uint(qMax<qlonglong>(event->Run(), 0)),
                                     uint(event->LogicalChannel())),
                           1U);
        if (!model->modifyEvent(event, changes))
            return false;
        openTubePassage(event);
    } else {
        if (mode == POEnum::START_MODE) {
            const uint run = qMax(nextRunOf(bibNumber, open->currentRun(), P::QNO_LOGICAL_CHANNEL), 1U);
            open->setCurrentRun(run);
            emit runChanged(QString::number(run));
        }
        changes.run = open->currentRun();
        if (!model->modifyEvent(event, changes))
            return false;
        printEventLine(event);
    }
    sendEvent(event, SerialStored);
    printClima(event);
    return true;
}

// The car whose later tube the last passage named did not reach it: the
// operator may declare it not arrived before the bib entered is taken.
void PcOnlineThread::declareUnfinishedTube()
{
    const EventPtr last = lastCrossingEvent();
    if (!last || int(last->LogicalChannel() / 2) + 1 >= tubesCount())
        return;
    // A crossing that no car was found for names nobody to declare.
    if (last->BibNumber() <= 0)
        return;
    const uint bib = uint(last->BibNumber());
    const uint run = uint(qMax<qlonglong>(last->Run(), 1));
    if (!EventStatus::askSure(
            tr("N.%1 did not finished!\nDeclare it DNF and pass to the set number").arg(QString::number(bib)))) {
        proposeNextBibWhenAllowed();
        return;
    }
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(1, 2, tr("N.%1 did not finished!").arg(QString::number(bib)) + QStringLiteral("\r\n"));
    storeDeclaration(bib, run, P::QSTOP, NotArrivedFlags, SerialNotArrived, PrintOutput::NotFinishedKind);
    printSeparator();
}

void PcOnlineThread::timeOutBibEntry()
{
    stopConfirmTimer();
    const bool isVintage = configuration() == POEnum::AUTOSTORICHE;
    if (m_eventPending.load()) {
        const EventPtr event = pendingEvent();
        m_eventPending.store(false);
        emit timeChanged(QString());
        proposeNextBibWhenAllowed();
        if (event) {
            sendEvent(event, SerialStored);
            if (!isVintage || m_program->isPrintSkippedEvents()) {
                printEventLine(event);
                printClima(event);
                if (isVintage)
                    printSeparator();
            }
        }
    }
    clearTube(0);
    emitPassagesCount();
}

void PcOnlineThread::closeBibEntry()
{
    stopConfirmTimer();
    if (m_eventPending.load()) {
        m_eventPending.store(false);
        emit timeChanged(QString());
        proposeNextBibWhenAllowed();
    }
    emitPassagesCount();
}

// A passage of that bib in run 1 on the channel other than the one given.
bool PcOnlineThread::hasOtherPassage(uint bibNumber, uint logicalChannel, const EventPtr& except) const
{
    const EventsListModelEx* model = events();
    if (!model)
        return false;
    const QVector<EventPtr> list = model->events();
    return std::any_of(list.cbegin(), list.cend(), [&](const EventPtr& event) {
        return event && !EventsListModelEx::isSameEventRow(event, except) && event->BibNumber() == qint64(bibNumber)
               && event->Run() == 1 && event->LogicalChannel() == qint64(logicalChannel)
               && !event->hasFlag(ANN_FLAG);
    });
}

// --- The run entry ---

void PcOnlineThread::runRunEntry()
{
    const boost::optional<uint> bib = currentBibNumber();
    RunningRace* open = race();
    EventsListModelEx* model = events();
    WorkerKeypad* pad = keypad();
    if (!bib || !open || !model || !pad)
        return;
    WorkerKeypad::NumberEntry entry;
    entry.field = m_txtRun;
    entry.initial = open->currentRun();
    entry.min = 1U;
    entry.max = MaxRunNumber;
    entry.exitKeys = RunEntryKeys;
    const WorkerKeypad::NumberResult result = pad->getNumber(entry);
    if (isQuitRequested())
        return;
    const bool left = result.key == 0 || result.key == P::QKEY_ESCAPE;
    const uint run = result.number;
    if (!left && run >= 1 && run <= MaxRunNumber) {
        // The run's own look-up: the pending impulse stays what it is.
        EventPtr existing = model->findInDatabase(QVariant(), *bib, run, P::QSTART);
        if (!existing) {
            open->setCurrentRun(run);
        } else {
            const int answer =
                EventsListModelEx::askQuestion(tr("!!!ATTENTION EVENT ALREADY EXIST!!!"),
                                               {QString(), QString(), tr("Annul Event"), QString(), tr("Quit")},
                                               P::QKEY_F5);
            if (answer == P::QKEY_F3) {
                model->annulEvent(existing, false);
                if (EventPtr lap = model->findInDatabase(QVariant(), *bib, run, P::QLAP1))
                    model->annulEvent(lap, false);
                open->setCurrentRun(run);
            }
        }
    }
    emit runChanged(QString::number(open->currentRun()));
}

// --- Declarations ---

void PcOnlineThread::onDeclareDNF(int bibNumber, int run)
{
    const EventsListModelEx* model = events();
    if (!model || bibNumber <= 0 || run <= 0)
        return;
    if (model->findPrevious(QVariant(), uint(bibNumber), uint(run), P::QSTOP, EventPtr(), 0, DeclarationNandMask))
        return;
    if (!EventStatus::askSure(tr("Declare %1 DNF").arg(bibNumber)))
        return;
    storeDeclaration(uint(bibNumber), uint(run), P::QSTOP, NotArrivedFlags, SerialNotArrived,
                     PrintOutput::NotFinishedKind);
}

void PcOnlineThread::onDeclareDNS()
{
    const boost::optional<uint> bib = currentBibNumber();
    const RunningRace* open = race();
    const EventsListModelEx* model = events();
    if (!bib || !open || !model)
        return;
    const uint run = open->currentRun();
    if (model->findPrevious(QVariant(), *bib, run, P::QSTART, EventPtr(), 0, DeclarationNandMask))
        return;
    if (!EventStatus::askSure(tr("Declare %1 DNS").arg(*bib)))
        return;
    storeDeclaration(*bib, run, P::QSTART, NotStartedFlags, SerialNotStarted, PrintOutput::NotStartedKind);
    printSeparator();
}

void PcOnlineThread::storeDeclaration(uint bibNumber, uint run, uint logicalChannel, qint64 flags, char kind,
                                      uint lineKind)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    const EventPtr stored =
        model->store(boost::none, bibNumber, run, logicalChannel, 0, qint64(DateTime::getDateTime()), flags);
    if (!stored)
        return;
    sendEvent(stored, kind);
    printEventLineAs(stored, lineKind);
}

// A start made by the key: handled as the start impulses are.
void PcOnlineThread::onAdvance()
{
    EventPtr event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setLogicalChannel(qlonglong(P::QSTART));
    event->setPhysicalChannel(qlonglong(0));
    event->setTicks(qint64(DateTime::getDateTime()));
    event->setFlag(PC_ONLINE_AUTO_TUBE_FLAG);
    RawEventsListModel::putEvent(START_EVENTS_BUFFER, event);
}

} // namespace Kx::Qiv3::UI
