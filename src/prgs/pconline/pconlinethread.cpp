#include "prgs/pconline/pconlinethread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "events/weathersource.h"
#include "prgs/logcategories.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;

const QString EventBlockSeparator = QStringLiteral("________________________\r\n");
const QString LightSeparator = QStringLiteral("======================\r\n");
const QString WarningColor = QStringLiteral("#d29730");
constexpr int WarningTimeMs = 3000;
// The flags of the start light's own passages: a start or a stop, marked as
// auxiliary.
constexpr qint64 LightStartedFlags = START_BIT_FLAG | AUX_BIT_FLAG;
constexpr qint64 LightStoppedFlags = STOP_BIT_FLAG | AUX_BIT_FLAG;

} // namespace

PcOnlineThread::PcOnlineThread(PrgPcOnline* program, QObject* form, QObject* parent)
    : ProgramWorker(form, parent), m_program(program)
{
    connectToProgram(program);
    connectForm(form);
    connectConfirmTimer();
    emit timeChanged(QString());
    setCurrentBibNumber(boost::none);
    offerStoredBib();
}

PcOnlineThread::~PcOnlineThread()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_formConnections))
        disconnect(connection);
}

// The program shows the worker's texts under the same names.
void PcOnlineThread::connectToProgram(PrgPcOnline* program)
{
    if (!program)
        return;
    using W = PcOnlineThread;
    using G = PrgPcOnline;
    connect(this, &W::timeChanged, program, &G::timeChanged);
    connect(this, &W::timeWithTimerChanged, program, &G::timeWithTimerChanged);
    connect(this, &W::bibNumberChanged, program, &G::bibNumberChanged);
    connect(this, &W::runChanged, program, &G::runChanged);
    connect(this, &W::logicalChannelChanged, program, &G::logicalChannelChanged);
    connect(program, &G::passageRunChanged, this, &W::onReprintVintageCarPassage);
}

void PcOnlineThread::connectConfirmTimer()
{
    const auto installed = programWorkerHooks();
    if (!installed)
        return;
    if (installed->setSoftwareTimerEmitsEnd)
        installed->setSoftwareTimerEmitsEnd(PrgPcOnline::ConfirmTimer, true);
    QObject* timer = installed->softwareTimer ? installed->softwareTimer(PrgPcOnline::ConfirmTimer) : nullptr;
    if (timer)
        connect(timer, SIGNAL(timerEnd()), this, SLOT(timeOutEditTimer()), Qt::QueuedConnection);
}

// A recalled race goes on with the bib it had proposed when it closed.
void PcOnlineThread::offerStoredBib()
{
    RunningRace* open = race();
    if (!open || open->isNewRace() != Qiv3Enum::RECALLED_RACE || !open->race())
        return;
    bool isNumber = false;
    const uint stored =
        open->loadStringValue(open->race()->idRace(), QStringLiteral("CurrentBibNumber"), QString()).toUInt(&isNumber);
    if (isNumber && stored >= 1 && stored <= MaxBibNumber)
        setCurrentBibNumber(stored);
}

RunningRace* PcOnlineThread::race() const
{
    return m_program ? m_program->race() : nullptr;
}

EventsListModelEx* PcOnlineThread::events() const
{
    const RunningRace* open = race();
    return open ? open->eventsModel() : nullptr;
}

POEnum::Configuration PcOnlineThread::configuration() const
{
    return m_program ? m_program->configuration() : POEnum::NO_ASSEGNAZIONE_PETTORALI;
}

// --- What other threads read ---

boost::optional<uint> PcOnlineThread::currentBibNumber() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentBibNumber;
}

void PcOnlineThread::setCurrentBibNumber(const boost::optional<uint>& bibNumber)
{
    const boost::optional<uint> bib = bibNumber && *bibNumber != 0 ? bibNumber : boost::none;
    {
        QMutexLocker lock(&m_mutex);
        m_currentBibNumber = bib;
    }
    RunningRace* open = race();
    emit bibNumberChanged(bib ? QString::number(*bib) : QString());
    if (SerialOutput* serial = open ? open->serial() : nullptr)
        serial->sendSetBibNumber(bib.value_or(0));
    if (!open || configuration() != POEnum::START_MODE)
        return;
    const uint run = bib ? qMax(nextRunOf(*bib, open->currentRun(), P::QNO_LOGICAL_CHANNEL), 1U) : 1U;
    open->setCurrentRun(run);
    emit runChanged(bib ? QString::number(run) : QString());
}

PcOnlineThread::SavedNumbers PcOnlineThread::currentNumbers() const
{
    const boost::optional<uint> bib = currentBibNumber();
    return {{QStringLiteral("CurrentBibNumber"), bib ? QString::number(*bib) : QString()}};
}

void PcOnlineThread::timeOutEditTimer()
{
    postCommand(ClosePendingCommand);
}

// --- The loop ---

void PcOnlineThread::startProcessing()
{
    emitPassagesCount();
}

void PcOnlineThread::emitPassagesCount()
{
    EventsListModelEx* model = events();
    if (!m_program || !model || m_program->tubesCount() == 0)
        return;
    emit m_program->passagesCountChanged(model->getNumberOfPassages(0, P::QNO_LOGICAL_CHANNEL),
                                         int(model->getLastNumberInTubes()), int(model->getLastTubeNumber()));
}

// The tubes' passages close at their deadline while no impulse waits: one
// that waits may still belong to them.
void PcOnlineThread::finishTurn()
{
    if (configuration() != POEnum::AUTOSTORICHE || RawEventsListModel::anyBufferHasEvents())
        return;
    checkTubePassages(DateTime::getDateTime());
}

void PcOnlineThread::handleCommand(const MailboxCommand& command)
{
    // A command taken while the worker is told to quit is dropped.
    if (isQuitRequested())
        return;
    switch (command.id) {
    case NewEventCommand:
        takeNewEvent();
        return;
    case WakeCommand:
        takeImpulse();
        return;
    case ClosePendingCommand:
        closePending();
        return;
    case BibEntryCommand:
        runBibEntry();
        return;
    case RunEntryCommand:
        runRunEntry();
        return;
    case StationEntryCommand:
        takeStationEntry(command.a);
        return;
    case StartLightCycleCommand:
        takeStartLightCycle();
        return;
    case AnnulCommand:
    case AnnulAllCommand:
    case SkipCommand:
    case SkipAllCommand:
        annulOrSkip(command.id);
        return;
    default:
        // The changed-state and race-data notices of other parts of the
        // system mean nothing here.
        return;
    }
}

// An impulse that comes while a window is open waits for it, asking again
// every few milliseconds; it then closes the pending one first.
void PcOnlineThread::takeNewEvent()
{
    const bool mustWait =
        isConfirmTimerRunning() || (configuration() == POEnum::AUTOSTORICHE && m_eventPending.load());
    if (!mustWait) {
        takeImpulse();
        return;
    }
    QThread::msleep(DeferralMs);
    m_isDeferred = true;
    postCommand(NewEventCommand);
}

// The deferral belongs to the impulse taken now: an announcement that finds
// no impulse (one more than there were impulses, or one whose impulse a
// drain took) must not make a later, unrelated impulse close anything.
void PcOnlineThread::takeImpulse()
{
    const bool isDeferred = std::exchange(m_isDeferred, false);
    EventPtr raw;
    const boost::optional<int> buffer = RawEventsListModel::acquireEarliestEvent(raw);
    if (!buffer || !raw)
        return;
    const Outcome outcome = handleRawEvent(raw, *buffer, isDeferred);
    EventsListModelEx* model = events();
    if (outcome == Outcome::Consumed && model)
        model->setConfirmed(raw);
}

PcOnlineThread::Outcome PcOnlineThread::handleRawEvent(EventPtr& raw, int buffer, bool isDeferred)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model || !m_program) {
        // Without its race the impulse waits where it was, announced again
        // after a while rather than at once, which would keep the loop
        // spinning on it.
        RawEventsListModel::pushEventForRetry(buffer, raw);
        return Outcome::Requeued;
    }
    const POEnum::Configuration mode = configuration();
    if (mode == POEnum::START_MODE) {
        if (raw->LogicalChannel() == P::QSTOP) {
            driveStartLight(raw);
            return Outcome::Consumed;
        }
        if (StartLight* light = open->sema(); light && light->checkEvent(raw) == 1)
            return Outcome::Consumed;
    }
    if (isDeferred)
        closeBeforeDeferred();
    if (tubesCount() != 0 && !currentBibNumber())
        renumberCrossing(*raw);
    Passage passage = passageOf(*raw);
    const uint channel = uint(raw->LogicalChannel());
    const bool comesBackRefused = m_refusedImpulse == raw;
    m_refusedImpulse.reset();
    if (passage.bibNumber != 0 && isDuplicate(passage.bibNumber, channel)) {
        refuseDuplicate();
        if (!comesBackRefused) {
            // Back to the head of the buffer it came from, without its bib:
            // a stop or lap must not come back as a start, nor after later
            // impulses.
            raw->setBibNumber(0);
            m_refusedImpulse = raw;
            RawEventsListModel::pushEvent(buffer, raw);
            return Outcome::Requeued;
        }
        // Refused once already: it is kept, without a bib, rather than
        // going round again.
        passage = Passage{0, mode == POEnum::START_MODE ? open->currentRun() : 1U};
    }
    if (mode == POEnum::AUTOSTORICHE && !checkReferenceWindow(passage.bibNumber, passage.run, raw, buffer))
        return Outcome::Consumed;
    qint64 kind = kindOfBuffer(buffer);
    if (buffer == START_EVENTS_BUFFER && mode == POEnum::START_MODE
        && model->existStart(passage.bibNumber, passage.run))
        passage.bibNumber = 0;
    if (buffer == LAP_EVENTS_BUFFER) {
        if (mode == POEnum::START_MODE)
            return storeStartModeLap(raw);
        const bool isGenericLap = channel == P::QLAP_GENERIC && mode != POEnum::AUTOSTORICHE;
        if (channel > P::QMAX_LAP_NUMBER && !isGenericLap)
            return Outcome::Consumed;
        if (isGenericLap && passage.bibNumber != 0) {
            const uint next = model->nextLogicalChannel(passage.bibNumber, passage.run);
            if (next <= LastNextChannel)
                raw->setLogicalChannel(next);
        }
    }
    if (kind == 0)
        kind = START_BIT_FLAG;
    const EventPtr stored = storeImpulse(passage.bibNumber, raw, passage.run, kind, buffer);
    if (!stored)
        return Outcome::Requeued;
    afterStore(stored, raw, passage.bibNumber);
    return Outcome::Consumed;
}

// An impulse the race file refused waits at the head of its buffer for the
// next attempt; the store puts back only an impulse that carries its kind.
PcOnlineThread::EventPtr PcOnlineThread::storeImpulse(uint bibNumber, EventPtr& raw, uint run, qint64 flags,
                                                     int buffer)
{
    EventsListModelEx* model = events();
    const EventPtr stored = model ? model->storeRawEvent(bibNumber, raw, run, flags) : EventPtr();
    if (!stored && RawEventsListModel::bufferOfKind(*raw) < 0)
        RawEventsListModel::pushEventForRetry(buffer, raw);
    return stored;
}

qint64 PcOnlineThread::kindOfBuffer(int buffer)
{
    switch (buffer) {
    case START_EVENTS_BUFFER:
        return START_BIT_FLAG;
    case STOP_EVENTS_BUFFER:
        return STOP_BIT_FLAG;
    case LAP_EVENTS_BUFFER:
        return LAP_BIT_FLAG;
    default:
        return 0;
    }
}

// The pending impulse that a waiting one closes: with bib assignment it goes
// out now, unless it went out when it came. One closed already (Enter, the
// window's end) proposed its next bib then: proposing again would skip one.
void PcOnlineThread::closeBeforeDeferred()
{
    if (!m_eventPending.load())
        return;
    const bool sendsNow = configuration() == POEnum::ASSEGNAZIONE_PETTORALI && m_program
                          && !m_program->isPrintTimeImmediately();
    if (!isConfirmTimerRunning() && sendsNow) {
        if (const EventPtr pending = pendingEvent()) {
            sendEvent(pending, SerialStored);
            printEventLine(pending);
        }
    }
    endPending();
}

uint PcOnlineThread::nextRunOf(uint bibNumber, uint run, uint logicalChannel) const
{
    const EventsListModelEx* model = events();
    return model ? model->searchNextRun(bibNumber, run, EventPtr(), logicalChannel) : run;
}

// The bib and run of an impulse by the configuration; a run that cannot be
// found is 1.
PcOnlineThread::Passage PcOnlineThread::passageOf(Entities::Event& raw)
{
    const RunningRace* open = race();
    const POEnum::Configuration mode = configuration();
    const uint channel = uint(raw.LogicalChannel());
    const uint carried = raw.BibNumber() > 0 ? uint(raw.BibNumber()) : 0U;
    const uint current = currentBibNumber().value_or(0);
    Passage passage;
    passage.run = mode == POEnum::START_MODE ? open->currentRun() : 1U;
    passage.bibNumber = current;
    const auto nextRunOfBib = [&](uint bib) {
        passage.bibNumber = bib;
        passage.run = nextRunOf(bib, passage.run, channel);
    };
    switch (mode) {
    case POEnum::AUTOSTORICHE:
        // The first line of a tube takes the bib the impulse carries, or on
        // the first tube the proposed one; the tubes' own rules give the
        // others theirs.
        if (channel % 2 == 0 && carried != 0) {
            nextRunOfBib(carried);
        } else if (channel % 2 == 0 && channel / 2 == 0 && current != 0) {
            nextRunOfBib(current);
        } else {
            // A second line keeps the run of its passage, 0 while none is
            // open: the passage's close gives it.
            passage = Passage{current, 1};
            assignBibAndRun(passage.bibNumber, passage.run, raw, boost::none);
            return passage;
        }
        break;
    case POEnum::NO_ASSEGNAZIONE_PETTORALI:
        if (current != 0)
            nextRunOfBib(current);
        break;
    case POEnum::ASSEGNAZIONE_PETTORALI:
        if (carried != 0) {
            nextRunOfBib(carried);
        } else if (current != 0) {
            nextRunOfBib(current);
        } else if (NextTosListModelEx* lists = open->nextToModel()) {
            if (const auto entry = lists->getNextTo(boost::none, true, boost::none, boost::none)) {
                passage.bibNumber = uint(qMax<qlonglong>(entry->BibNumber(), 0));
                passage.run = uint(qMax<qlonglong>(entry->Run(), 0));
            }
        }
        break;
    case POEnum::START_MODE:
        if (carried != 0)
            nextRunOfBib(carried);
        break;
    }
    if (passage.run == 0)
        passage.run = 1;
    return passage;
}

bool PcOnlineThread::isDuplicate(uint bibNumber, uint logicalChannel) const
{
    const EventsListModelEx* model = events();
    return m_program && m_program->checkEventExist() && model
           && model->findPrevious(QVariant(), bibNumber, 1, logicalChannel, EventPtr(), 0, ANN_FLAG);
}

void PcOnlineThread::refuseDuplicate()
{
    warnDuplicate(true);
    setCurrentBibNumber(boost::none);
}

// A lap of the start mode belongs to the latest start of the current run
// whose bib has no first lap yet; any other channel than the first lap is
// no passage.
PcOnlineThread::Outcome PcOnlineThread::storeStartModeLap(EventPtr& raw)
{
    if (raw->LogicalChannel() != P::QLAP1)
        return Outcome::Consumed;
    RunningRace* open = race();
    EventsListModelEx* model = events();
    const uint run = open->currentRun();
    EventFilter filter;
    model->clearFilter(filter, true);
    filter.logicalChannel = P::QSTART;
    filter.run = run;
    filter.nandMask = UNCOUNTED_PASSAGE_FLAGS;
    uint bib = 0;
    if (const EventPtr start = model->find(filter, false)) {
        const uint started = uint(qMax<qlonglong>(start->BibNumber(), 0));
        if (!model->findPrevious(QVariant(), started, run, P::QLAP1, EventPtr(), 0, UNCOUNTED_PASSAGE_FLAGS))
            bib = started;
    }
    const EventPtr stored = storeImpulse(bib, raw, run, LAP_BIT_FLAG, LAP_EVENTS_BUFFER);
    if (!stored)
        return Outcome::Requeued;
    sendEvent(stored, SerialStored);
    printEventLine(stored);
    return Outcome::Consumed;
}

void PcOnlineThread::afterStore(const EventPtr& stored, const EventPtr& raw, uint bibNumber)
{
    const POEnum::Configuration mode = configuration();
    if (mode == POEnum::AUTOSTORICHE) {
        afterTubeStore(stored, raw);
        return;
    }
    if (mode != POEnum::START_MODE)
        setCurrentBibNumber(bibNumber);
    const int confirmSeconds = m_program->timeToConfirm();
    const bool waitsForConfirmation = mode == POEnum::ASSEGNAZIONE_PETTORALI
                                      && !m_program->isPrintTimeImmediately() && confirmSeconds != 0;
    if (!waitsForConfirmation) {
        sendEvent(stored, SerialStored);
        printEventLine(stored);
        printClima(stored);
    }
    if (mode == POEnum::NO_ASSEGNAZIONE_PETTORALI) {
        openConfirmWindow(stored, raw, false);
        return;
    }
    if (confirmSeconds == 0) {
        m_eventPending.store(false);
        emit timeChanged(QString());
        proposeNextBibWhenAllowed();
        return;
    }
    openConfirmWindow(stored, raw, true);
}

void PcOnlineThread::openConfirmWindow(const EventPtr& stored, const EventPtr& raw, bool withTimer)
{
    const RunningRace* open = race();
    const uint format = (open ? open->timePrecision() : 0U) | uint(P::QFMT_CRONO);
    emit logicalChannelChanged(uint(stored->LogicalChannel()));
    emit timeChanged(DateTime::displayTime(raw->Ticks(), format));
    if (withTimer)
        loadConfirmTimer(uint(qMax(m_program->timeToConfirm(), 0)) * 100);
    m_pendingEvent = stored;
    m_eventPending.store(true);
}

// --- The start light of the start mode ---

void PcOnlineThread::driveStartLight(const EventPtr& raw)
{
    RunningRace* open = race();
    StartLight* light = open->sema();
    if (!light)
        return;
    // A repetition time that is no longer valid is reported in a box, which
    // waits for the user-interface thread: never under the light's lock, or
    // the light's own sequence and every reader of it would wait on the box.
    if (light->sequenceMode() != SemaEnum::SEQUENCE_MODE_MANUAL && light->isSequenceArmed() && light->isOff())
        light->calculateRepetitionTime();
    bool isStarting = false;
    {
        // The light's state is read and switched as one step; what follows
        // (the printout and the stored passage) runs without its lock.
        QMutexLocker lock(light->lightMutex());
        if (light->sequenceMode() == SemaEnum::SEQUENCE_MODE_MANUAL) {
            if (!light->isSequenceArmed() || light->isOff())
                light->startSequence(raw->Ticks());
            else
                light->changePause();
            return;
        }
        if (!light->isSequenceArmed())
            return;
        isStarting = light->isOff();
        light->changePause();
    }
    printLightChange(raw, isStarting ? tr("Seq. started") : tr("Seq. stopped"));
    if (EventsListModelEx* model = events())
        model->store(boost::none, 0, open->currentRun(), P::QSTART, uint(raw->PhysicalChannel()), raw->Ticks(),
                     isStarting ? LightStartedFlags : LightStoppedFlags);
}

void PcOnlineThread::printLightChange(const EventPtr& raw, const QString& text) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    QMutexLocker lock(&printer->mutex());
    printer->printText(1, 2, LightSeparator);
    printer->printTime(1, 2, DateTime::TimeOfDayFormat, raw->Ticks());
    printer->printText(1, 2, QStringLiteral(" ") + text + QStringLiteral("!\r\n"));
    const bool reduced = printer->isReducedPrintout();
    printer->printText(reduced ? 1 : 0, reduced ? 2 : 0, LightSeparator);
}

// --- Commands ---

void PcOnlineThread::closePending()
{
    if (!m_eventPending.load() || isConfirmTimerRunning())
        return;
    if (configuration() == POEnum::ASSEGNAZIONE_PETTORALI && !m_program->isPrintTimeImmediately()) {
        if (const EventPtr pending = pendingEvent()) {
            sendEvent(pending, SerialStored);
            printEventLine(pending);
            printClima(pending);
        }
    }
    endPending();
}

// The operator picked a bib of the station list: it becomes the proposed
// bib, and the pending passage takes it.
void PcOnlineThread::takeStationEntry(const QVariant& entry)
{
    const QSharedPointer<SetData> data = entry.value<QSharedPointer<SetData>>();
    if (!data || (data->logicalChannel && *data->logicalChannel != 0))
        return;
    stopConfirmTimer();
    setCurrentBibNumber(data->bibNumber);
    const uint bib = data->bibNumber.value_or(0);
    EventsListModelEx* model = events();
    if (bib != 0 && model) {
        if (const EventPtr pending = pendingEvent())
            writeStationBib(pending, bib);
    }
    postCommand(ClosePendingCommand);
}

void PcOnlineThread::writeStationBib(EventPtr event, uint bibNumber)
{
    EventsListModelEx* model = events();
    const uint channel = uint(event->LogicalChannel());
    const uint run = uint(qMax<qlonglong>(event->Run(), 1));
    if (channel == P::QLAP_GENERIC) {
        const uint next = model->nextLogicalChannel(bibNumber, run);
        if (next <= LastNextChannel) {
            // A lap of the list only takes the athlete's next lap line: the
            // close that follows sends and prints it where the bibs are
            // assigned, and the bib stays proposed, as the athlete has laps
            // to go. A refused write leaves the lap as it was; the store has
            // told the operator.
            EventsListModelEx::EventChanges changes;
            changes.bibNumber = bibNumber;
            changes.logicalChannel = next;
            model->modifyEvent(event, changes);
            return;
        }
    }
    const POEnum::Configuration mode = configuration();
    if (isDuplicate(bibNumber, channel)) {
        warnDuplicate(mode == POEnum::AUTOSTORICHE);
        if (mode != POEnum::AUTOSTORICHE)
            setCurrentBibNumber(boost::none);
        return;
    }
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = bibNumber;
    if (mode == POEnum::AUTOSTORICHE)
        changes.run = qMax(nextRunOf(bibNumber, run, channel), 1U);
    if (!model->modifyEvent(event, changes))
        return;
    if (mode != POEnum::AUTOSTORICHE)
        printEventLine(event);
    proposeNextBibWhenAllowed();
    sendEvent(event, SerialStored);
    printClima(event);
}

// A cycle of the start light ended: the next bib comes up when none is set
// or the one set has started.
void PcOnlineThread::takeStartLightCycle()
{
    if (configuration() != POEnum::START_MODE)
        return;
    RunningRace* open = race();
    const StartLight* light = open ? open->sema() : nullptr;
    if (!light)
        return;
    const SemaEnum::SemaSequenceMode sequence = light->sequenceMode();
    const bool cycleEnded = (sequence == SemaEnum::SEQUENCE_MODE_AUTO && light->isSequenceArmed() && !light->isOff())
                            || (sequence == SemaEnum::SEQUENCE_MODE_MANUAL && light->isOff());
    if (!cycleEnded)
        return;
    const boost::optional<uint> bib = currentBibNumber();
    const EventsListModelEx* model = events();
    if (!bib
        || (model
            && model->findPrevious(QVariant(), *bib, open->currentRun(), P::QSTART, EventPtr(), 0, ANN_FLAG)))
        nextBibNumber();
}

void PcOnlineThread::annulOrSkip(int code, bool withClima)
{
    EventsListModelEx* model = events();
    if (!m_eventPending.load() || !model)
        return;
    // The pending passage, not the list's last event: another path (a link,
    // the list, the DNF and DNS keys) may have stored one since.
    EventPtr last = pendingEvent();
    if (!last)
        return;
    const bool annuls = code == AnnulCommand || code == AnnulAllCommand;
    if (annuls && last->hasFlag(ANN_FLAG))
        return;
    const bool isVintage = configuration() == POEnum::AUTOSTORICHE;
    const bool printsSkipped = !isVintage || m_program->isPrintSkippedEvents();
    if (code == AnnulCommand || code == AnnulAllCommand) {
        model->annulEvent(last, false);
    } else if (code == SkipCommand || code == SkipAllCommand) {
        if (last->BibNumber() != 0) {
            EventsListModelEx::EventChanges changes;
            changes.bibNumber = 0U;
            model->modifyEvent(last, changes);
        }
        sendEvent(last, SerialStored);
        if (printsSkipped) {
            printEventLine(last);
            if (withClima)
                printClima(last);
            if (isVintage)
                printSeparator();
        }
    }
    if (code == AnnulAllCommand || code == SkipAllCommand)
        drainBuffers(code == AnnulAllCommand);
    endPending();
    clearTube(0);
}

// Every impulse waiting is stored as annulled, or skipped without a bib.
void PcOnlineThread::drainBuffers(bool annul)
{
    EventsListModelEx* model = events();
    const POEnum::Configuration mode = configuration();
    const bool isVintage = mode == POEnum::AUTOSTORICHE;
    const bool printsSkipped = !isVintage || m_program->isPrintSkippedEvents();
    EventPtr raw;
    for (boost::optional<int> buffer = RawEventsListModel::acquireEarliestEvent(raw); buffer && raw;
         buffer = RawEventsListModel::acquireEarliestEvent(raw)) {
        if (annul && isVintage && raw->LogicalChannel() >= 2) {
            // A passage of a later tube is no part of what is annulled.
            if (handleRawEvent(raw, *buffer) != Outcome::Consumed)
                return;
            model->setConfirmed(raw);
            continue;
        }
        const qint64 kind = kindOfBuffer(*buffer);
        const uint bib = annul && mode != POEnum::NO_ASSEGNAZIONE_PETTORALI
                             ? uint(qMax<qlonglong>(raw->BibNumber(), 0))
                             : 0U;
        const EventPtr stored = storeImpulse(bib, raw, 1, annul ? kind | ANN_FLAG : kind, *buffer);
        if (!stored)
            return;
        if (annul) {
            sendEvent(stored, SerialAnnulled);
            printAnnulledLine(stored);
            continue;
        }
        sendEvent(stored, SerialStored);
        if (printsSkipped) {
            printEventLine(stored);
            printClima(stored);
            if (isVintage)
                printSeparator();
        }
    }
}

PcOnlineThread::EventPtr PcOnlineThread::pendingEvent() const
{
    const EventsListModelEx* model = events();
    if (!m_eventPending.load() || !m_pendingEvent || !model)
        return EventPtr();
    return model->getEventByRowIndex(m_pendingEvent->RowIndex());
}

void PcOnlineThread::endPending()
{
    stopConfirmTimer();
    m_eventPending.store(false);
    emit timeChanged(QString());
    proposeNextBibWhenAllowed();
}

// --- Bibs ---

// Not while the start light runs its sequence with the light on: the bib
// on the start waits for its start.
bool PcOnlineThread::isNextBibAllowed() const
{
    if (configuration() != POEnum::START_MODE)
        return true;
    const RunningRace* open = race();
    const StartLight* light = open ? open->sema() : nullptr;
    return !(light && light->isSequenceArmed() && !light->isOff());
}

void PcOnlineThread::proposeNextBibWhenAllowed()
{
    if (isNextBibAllowed())
        nextBibNumber();
}

void PcOnlineThread::nextBibNumber()
{
    if (!m_program)
        return;
    const POEnum::Configuration mode = configuration();
    const boost::optional<uint> bib = currentBibNumber();
    const bool proposes = mode == POEnum::ASSEGNAZIONE_PETTORALI || mode == POEnum::START_MODE;
    if (!proposes) {
        setCurrentBibNumber(boost::none);
        return;
    }
    switch (m_program->bibMode()) {
    case POEnum::BIB_MODE_MAINTAIN_BIB:
        if (!bib)
            setCurrentBibNumber(boost::none);
        return;
    case POEnum::BIB_MODE_INCREASE_BIB:
        setCurrentBibNumber(bib ? boost::optional<uint>(qMin(*bib + 1, MaxBibNumber)) : boost::none);
        return;
    case POEnum::BIB_MODE_DECREASE_BIB:
        setCurrentBibNumber(bib && *bib >= 2 ? boost::optional<uint>(*bib - 1) : boost::none);
        return;
    case POEnum::BIB_MODE_CLEAR_BIB:
        // The start mode offers the next athlete of the start list.
        setCurrentBibNumber(mode == POEnum::START_MODE ? nextToStart() : boost::none);
        return;
    }
}

boost::optional<uint> PcOnlineThread::nextToStart() const
{
    const RunningRace* open = race();
    NextTosListModelEx* lists = open ? open->nextToModel() : nullptr;
    const auto entry = lists ? lists->getNextTo(boost::none, true, boost::none, boost::none) : nullptr;
    if (!entry || entry->BibNumber() <= 0)
        return boost::none;
    return uint(entry->BibNumber());
}

// --- Outputs ---

void PcOnlineThread::sendEvent(const EventPtr& event, char kind) const
{
    const RunningRace* open = race();
    if (SerialOutput* serial = open ? open->serial() : nullptr)
        serial->serialOutEvent(true, true, event, kind, false);
}

void PcOnlineThread::printEventLine(const EventPtr& event) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printEventLine(event, boost::none, 0);
}

void PcOnlineThread::printAnnulledLine(const EventPtr& event) const
{
    printEventLineAs(event, PrintOutput::AnnulledKind);
}

void PcOnlineThread::printEventLineAs(const EventPtr& event, uint kind) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printEventLine(event, kind, PrintOutput::PrintAlways);
}

void PcOnlineThread::printClima(const EventPtr& event) const
{
    const RunningRace* open = race();
    WeatherSource* clima = open ? open->clima() : nullptr;
    if (clima && event)
        clima->printClimaData(uint(qMax<qlonglong>(event->BibNumber(), 0)), uint(qMax<qlonglong>(event->Run(), 0)),
                              uint(event->LogicalChannel()), event);
}

void PcOnlineThread::printSeparator() const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    const bool reduced = printer->isReducedPrintout();
    printer->printText(reduced ? 1 : 0, reduced ? 2 : 0, EventBlockSeparator);
}

void PcOnlineThread::warnDuplicate(bool print) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (print && printer) {
        QMutexLocker lock(&printer->mutex());
        printer->printText(1, 2, tr("!!EVENT ALREADY EXIST!!") + QStringLiteral("\r\n"));
        printSeparator();
    }
    Utils::showInfoMessage(tr("!!!ATTENTION EVENT ALREADY EXIST!!!"), WarningTimeMs, WarningColor);
}

bool PcOnlineThread::isConfirmTimerRunning() const
{
    const auto installed = programWorkerHooks();
    return installed && installed->isSoftwareTimerRunning
           && installed->isSoftwareTimerRunning(PrgPcOnline::ConfirmTimer);
}

void PcOnlineThread::stopConfirmTimer() const
{
    const auto installed = programWorkerHooks();
    if (installed && installed->stopSoftwareTimer)
        installed->stopSoftwareTimer(PrgPcOnline::ConfirmTimer);
}

void PcOnlineThread::loadConfirmTimer(uint count) const
{
    const auto installed = programWorkerHooks();
    if (installed && installed->loadSoftwareTimer)
        installed->loadSoftwareTimer(PrgPcOnline::ConfirmTimer, count);
}

} // namespace Kx::Qiv3::UI
