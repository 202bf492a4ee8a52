#include "prgs/dualtimer/dualtimerthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/duallane/tracktexts.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/programsession.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

// The race settings of the bibs of tracks 1 to 4.
QString bibSettingOf(int track)
{
    return QStringLiteral("CurrentBibNumber%1").arg(track);
}

const QString LastBibSetting = QStringLiteral("lastBibNumber");
const QString& CurrentRunSetting = RunningRace::CurrentRunKey;

} // namespace

DualTimerThread::DualTimerThread(PrgDualTimer* prg, QObject* form, QObject* parent) : ProgramWorker(form, parent)
{
    // The statuses cross to the screen's thread.
    qRegisterMetaType<DTEnum::Status>("DTEnum::Status");
    qRegisterMetaType<DTEnum::UiStatus>("DTEnum::UiStatus");
    connectSignals(prg, form);
}

DualTimerThread::~DualTimerThread()
{
    qCDebug(lcPrgs) << "********~DualTimerThread********";
}

RunningRace* DualTimerThread::race() const
{
    return m_prg ? m_prg->race() : nullptr;
}

void DualTimerThread::connectSignals(PrgDualTimer* prg, QObject* form)
{
    m_prg = prg;
    for (int track = 1; track <= TrackCount; ++track)
        m_txtBibNumbers[indexOf(track)] =
            form ? form->findChild<QObject*>(QStringLiteral("txtBibNumber%1").arg(track)) : nullptr;
    if (prg) {
        // The texts of the running times and gaps come in bursts: each is
        // shown in its turn. The rest follow the worker as it goes.
        using W = DualTimerThread;
        using P = PrgDualTimer;
        connect(this, &W::time1Changed, prg, &P::time1Changed, Qt::QueuedConnection);
        connect(this, &W::time2Changed, prg, &P::time2Changed, Qt::QueuedConnection);
        connect(this, &W::time3Changed, prg, &P::time3Changed, Qt::QueuedConnection);
        connect(this, &W::time4Changed, prg, &P::time4Changed, Qt::QueuedConnection);
        connect(this, &W::lap1Changed, prg, &P::lap1Changed);
        connect(this, &W::lap2Changed, prg, &P::lap2Changed);
        connect(this, &W::lap3Changed, prg, &P::lap3Changed);
        connect(this, &W::lap4Changed, prg, &P::lap4Changed);
        connect(this, &W::gap1Changed, prg, &P::gap1Changed, Qt::QueuedConnection);
        connect(this, &W::gap2Changed, prg, &P::gap2Changed, Qt::QueuedConnection);
        connect(this, &W::gap3Changed, prg, &P::gap3Changed, Qt::QueuedConnection);
        connect(this, &W::gap4Changed, prg, &P::gap4Changed, Qt::QueuedConnection);
        connect(this, &W::runChanged, prg, &P::runChanged);
        connect(this, &W::bibNumber1Changed, prg, &P::bibNumber1Changed);
        connect(this, &W::bibNumber2Changed, prg, &P::bibNumber2Changed);
        connect(this, &W::bibNumber3Changed, prg, &P::bibNumber3Changed);
        connect(this, &W::bibNumber4Changed, prg, &P::bibNumber4Changed);
        connect(this, &W::lapNumberChanged, prg, &P::lapNumberChanged);
        connect(this, &W::uiStatusChanged, prg, &P::uiStatusChanged);
        connect(this, &W::statusChanged, prg, &P::statusChanged);
        connect(this, &W::status1Changed, prg, &P::status1Changed);
        connect(this, &W::status2Changed, prg, &P::status2Changed);
        connect(this, &W::status3Changed, prg, &P::status3Changed);
        connect(this, &W::status4Changed, prg, &P::status4Changed);
        connect(this, &W::uiStatusRefresh, prg, &P::uiStatusRefresh);
        connect(this, &W::setFocusOnRun, prg, &P::setFocusOnRun);
        connect(this, &W::resetFocusOnRun, prg, &P::resetFocusOnRun);
        connect(this, &W::setFocusOnBibNumber1, prg, &P::setFocusOnBibNumber1);
        connect(this, &W::resetFocusOnBibNumber1, prg, &P::resetFocusOnBibNumber1);
        connect(this, &W::setFocusOnBibNumber2, prg, &P::setFocusOnBibNumber2);
        connect(this, &W::resetFocusOnBibNumber2, prg, &P::resetFocusOnBibNumber2);
        connect(this, &W::setFocusOnBibNumber3, prg, &P::setFocusOnBibNumber3);
        connect(this, &W::resetFocusOnBibNumber3, prg, &P::resetFocusOnBibNumber3);
        connect(this, &W::setFocusOnBibNumber4, prg, &P::setFocusOnBibNumber4);
        connect(this, &W::resetFocusOnBibNumber4, prg, &P::resetFocusOnBibNumber4);
        connect(this, &W::isDeletedAChanged, prg, &P::isDeletedAChanged);
        connect(this, &W::isDeletedBChanged, prg, &P::isDeletedBChanged);
        connect(this, &W::runCleared, prg, &P::runCleared);
    }
    if (form) {
        connectPageSignals(form, this,
                           {
                               {SIGNAL(keyPressed(int, int)), SLOT(onKeyPressed(int, int))},
                               {SIGNAL(isDraggingChanged(bool)), SLOT(onIsDraggingChanged(bool))},
                               {SIGNAL(dualTimerItemMoved(int, QVariant, QVariant)),
                                SLOT(onDualTimerItemMoved(int, QVariant, QVariant))},
                               {SIGNAL(changeForerunnerMode()), SLOT(onChangeForerunnerMode())},
                               {SIGNAL(addLap(int)), SLOT(onAddLap(int))},
                               {SIGNAL(removeLap(int)), SLOT(onRemoveLap(int))},
                               {SIGNAL(deleteItem(int)), SLOT(onDeleteItem(int))},
                               {SIGNAL(dnfItem(int)), SLOT(onDnfItem(int))},
                               {SIGNAL(clearRun()), SLOT(onClearRun())},
                               {SIGNAL(confirmRun()), SLOT(onConfirmRun())},
                           });
    }
    const RunningRace* open = race();
    m_isRecalled = open && open->isNewRace() == Qiv3Enum::RECALLED_RACE;
    if (m_isRecalled)
        loadCurrentNumbers();
}

// --- The tracks ---

Entities::EntityPtr<Entities::Event> DualTimerThread::lastLapEvent(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    return m_lastLapEvents[indexOf(track)];
}

void DualTimerThread::setLastLapEvent(int track, const Entities::EntityPtr<Entities::Event>& event)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_lastLapEvents[indexOf(track)] = event;
}

qint64 DualTimerThread::baseTime(int track) const
{
    if (!isTrack(track))
        return 0;
    QMutexLocker lock(&m_eventsMutex);
    return m_baseTimes[indexOf(track)];
}

void DualTimerThread::setBaseTime(int track, qint64 ticks)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_baseTimes[indexOf(track)] = ticks;
}

uint DualTimerThread::currentBibNumber(int track) const
{
    if (!isTrack(track))
        return NoBib;
    QMutexLocker lock(&m_stateMutex);
    return m_tracks[indexOf(track)].bibNumber;
}

void DualTimerThread::setCurrentBibNumber(int track, uint bibNumber)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_stateMutex);
    m_tracks[indexOf(track)].bibNumber = bibNumber;
}

uint DualTimerThread::lastBibNumber() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_lastBibNumber;
}

void DualTimerThread::setLastBibNumber(uint bibNumber)
{
    QMutexLocker lock(&m_stateMutex);
    m_lastBibNumber = bibNumber;
}

DTEnum::Status DualTimerThread::status(int track) const
{
    if (!isTrack(track))
        return DTEnum::RESET_STATE;
    QMutexLocker lock(&m_stateMutex);
    return m_tracks[indexOf(track)].status;
}

void DualTimerThread::setStatus(int track, DTEnum::Status status)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_stateMutex);
    m_tracks[indexOf(track)].status = status;
}

bool DualTimerThread::isRunningTimeShown(int track) const
{
    if (!isTrack(track))
        return false;
    QMutexLocker lock(&m_stateMutex);
    return m_tracks[indexOf(track)].runningTimeShown;
}

void DualTimerThread::setRunningTimeShown(int track, bool shown)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_stateMutex);
    m_tracks[indexOf(track)].runningTimeShown = shown;
}

PrgBaseDual::TrackResult DualTimerThread::trackResult(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_stateMutex);
    return m_tracks[indexOf(track)].result;
}

void DualTimerThread::setTrackResult(int track, const PrgBaseDual::TrackResult& result)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_stateMutex);
    m_tracks[indexOf(track)].result = result;
}

DualTimerThread::CoupleState DualTimerThread::coupleState(Couple couple) const
{
    QMutexLocker lock(&m_stateMutex);
    return m_couples[size_t(couple)];
}

void DualTimerThread::setCoupleState(Couple couple, const CoupleState& state)
{
    QMutexLocker lock(&m_stateMutex);
    m_couples[size_t(couple)] = state;
}

void DualTimerThread::setChallenge(Couple couple, int challenge)
{
    QMutexLocker lock(&m_stateMutex);
    m_couples[size_t(couple)].challenge = challenge;
}

void DualTimerThread::clearCoupleOutcomes()
{
    QMutexLocker lock(&m_stateMutex);
    for (CoupleState& state : m_couples) {
        state.excluded = 0;
        state.isDeleted = 0;
        state.winner = 0;
    }
}

void DualTimerThread::clearMaxGapsPending()
{
    QMutexLocker lock(&m_stateMutex);
    for (CoupleState& state : m_couples)
        state.maxGapPending = 0;
}

// --- The current numbers ---

ProgramWorker::SavedNumbers DualTimerThread::currentNumbers() const
{
    SavedNumbers numbers;
    {
        QMutexLocker lock(&m_stateMutex);
        for (int track = 1; track <= TrackCount; ++track)
            numbers.append({bibSettingOf(track), SettingText::fromNumber(m_tracks[indexOf(track)].bibNumber)});
        numbers.append({LastBibSetting, SettingText::fromNumber(m_lastBibNumber)});
    }
    const RunningRace* open = race();
    numbers.append({CurrentRunSetting, SettingText::fromNumber(open ? open->currentRun() : 0U)});
    return numbers;
}

void DualTimerThread::saveCurrentNumbers()
{
    ProgramSession::storeNumbers(race(), currentNumbers());
}

void DualTimerThread::loadCurrentNumbers()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QVariant idRace = open->idRace();
    std::array<uint, TrackCount> bibs{};
    for (int track = 1; track <= TrackCount; ++track)
        bibs[indexOf(track)] = open->loadUIntValue(idRace, bibSettingOf(track), NoBib);
    const uint lastBib = open->loadUIntValue(idRace, LastBibSetting, NoBib);
    const uint run = open->loadUIntValue(idRace, CurrentRunSetting, 0);
    {
        QMutexLocker lock(&m_stateMutex);
        for (int track = 1; track <= TrackCount; ++track)
            m_tracks[indexOf(track)].bibNumber = bibs[indexOf(track)];
        m_lastBibNumber = lastBib;
    }
    // The race's own setter would redo the ranking and store the run again;
    // nothing follows the run yet.
    open->restoreCurrentRun(run);
}

// --- The loop ---

void DualTimerThread::startProcessing()
{
    for (int track = 1; track <= TrackCount; ++track)
        emitTime(track, QString());
    for (int track = 1; track <= TrackCount; ++track)
        emitLap(track, QString());
    for (int track = 1; track <= TrackCount; ++track)
        emitGap(track, QString());
    emit runChanged(QString(), QString());
    for (int track = 1; track <= TrackCount; ++track)
        emitBibNumber(track, QString());
    const RunningRace* open = race();
    if (open && open->isNewRaceEntry()) {
        resetTracks(true, true);
        emit setFocusOnRun();
    }
    if (m_isRecalled)
        checkIconsOnTrack(true);
}

void DualTimerThread::handleCommand(const MailboxCommand& command)
{
    // A new impulse (or the wake-up of a pause or a moved marker) is taken
    // with the intake of the raw events, which comes with the loop's turns.
    switch (command.id) {
    case ClearRunCommand:
        resetTracks(true, true);
        break;
    case UiStateChangedCommand:
    case EventAnnulledCommand:
        checkIconsOnTrack(false);
        break;
    default:
        break;
    }
}

void DualTimerThread::checkIconsOnTrack(bool /*isFull*/) {}

// --- resetTracks ---

void DualTimerThread::resetTracks(bool isNewRun, bool isShowZeroTimes)
{
    RunningRace* open = race();
    if (open)
        open->setIsNewRaceEntry(false);
    // The scheduler's stop waits for a pass under way; a pass that began
    // just before is let end.
    const bool hadRunningTime = open && open->runningTimeFlag();
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    if (hadRunningTime)
        QThread::msleep(StatusRegistration::SettleMs);
    if (open) {
        for (int track = 1; track <= TrackCount; ++track)
            open->setDisplayFlag(track, 1, false);
    }
    resetStatuses();
    queueResetCommands(isNewRun);
    clearMarkerLists();
    clearCoupleOutcomes();
    clearTrackTexts(isShowZeroTimes);
    for (int track = 1; track <= TrackCount; ++track) {
        setRunningTimeShown(track, false);
        if (open)
            open->clearDisplayFlags(track);
    }
    if (m_prg)
        m_prg->setCurrentTrack(0);
    stopLapDisplayTimers();
    for (int track = 1; track <= TrackCount; ++track)
        setTrackResult(track, PrgBaseDual::TrackResult());
    clearMaxGapsPending();
    clearTrackEvents();
}

void DualTimerThread::resetStatuses()
{
    for (int track = 1; track <= TrackCount; ++track)
        setStatus(track, DTEnum::RESET_STATE);
    emit statusChanged(DTEnum::RESET_STATE);
}

// The boards stop the running time they held, then show the empty tracks of
// a new run or of the same run.
void DualTimerThread::queueResetCommands(bool isNewRun)
{
    const RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (!board)
        return;
    DisplayboardCommand command;
    command.logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    command.displayMode = Qiv3Enum::NO_DISPLAY_MODE;
    command.status1 = uint(status(1));
    command.status2 = uint(status(2));
    command.bibNumber1 = currentBibNumber(1);
    command.bibNumber2 = currentBibNumber(2);
    command.programFlag = true;
    for (const int boardSet : {0, 1}) {
        const DisplayboardCommand shown = board->currentCommand(boardSet);
        command.boardIndex = uint(boardSet);
        command.code = DisplayboardCommand::STOP_RUNNING_TIME;
        command.bibNumber = shown.bibNumber;
        command.run = shown.run;
        board->queueCommand(command);
    }
    for (const int boardSet : {0, 1}) {
        command.boardIndex = uint(boardSet);
        command.code = isNewRun ? DisplayboardCommand::CLEAR : DisplayboardCommand::CLEAR_ATHLETE;
        command.bibNumber = 0U;
        command.run = 0;
        board->queueCommand(command);
    }
}

// Each list deletes its markers from the race file as it drops them.
void DualTimerThread::clearMarkerLists()
{
    if (!m_prg)
        return;
    for (DualTimerItemsListModelEx* list :
         {m_prg->listBeforeUp(), m_prg->listAfterUp(), m_prg->listBeforeDown(), m_prg->listAfterDown()}) {
        if (list && !list->clear())
            qCWarning(lcPrgs) << "The markers of list" << list->listType() << "were not all deleted";
    }
}

void DualTimerThread::clearTrackTexts(bool isShowZeroTimes)
{
    if (isShowZeroTimes) {
        for (int track = 1; track <= TrackCount; ++track) {
            const bool hasBib = currentBibNumber(track) != NoBib;
            updateTime(track, hasBib ? boost::optional<qint64>(0) : boost::none);
        }
        for (int track = 1; track <= TrackCount; ++track)
            updateGap(track, boost::none);
    }
    const RunningRace* open = race();
    updateRun(open ? open->currentRun() : 0U);
    for (int track = 1; track <= TrackCount; ++track)
        updateLap(track, boost::none);
}

void DualTimerThread::stopLapDisplayTimers()
{
    const auto hooks = programWorkerHooks();
    if (!hooks || !hooks->stopSoftwareTimer)
        return;
    for (const int timer : TrackResultTimers)
        hooks->stopSoftwareTimer(timer);
}

void DualTimerThread::clearTrackEvents()
{
    QMutexLocker lock(&m_eventsMutex);
    for (int track = 1; track <= TrackCount; ++track) {
        m_trackStarts.setStartEvent(track, nullptr);
        m_trackStarts.setDisplayBaseTime(track, 0);
    }
    m_lastLapEvents.fill(nullptr);
    m_baseTimes.fill(0);
}

// --- The texts ---

void DualTimerThread::updateTime(int track, const boost::optional<qint64>& ticks,
                                 const boost::optional<uint>& precision)
{
    if (!isTrack(track))
        return;
    const QString text = TrackTexts::timeText(race(), ticks, precision);
    m_timeTexts[indexOf(track)] = text;
    emitTime(track, text);
}

void DualTimerThread::updateGap(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    if (!isTrack(track))
        return;
    const int partner = partnerOf(track);
    TrackTexts::showGap(m_prg, race(), ticks, precision, track, m_gapTexts[indexOf(track)], partner,
                        m_gapTexts[indexOf(partner)], [this](int shown, const QString& text) { emitGap(shown, text); });
}

void DualTimerThread::updateLap(int track, const boost::optional<qint64>& logicalChannel)
{
    if (!isTrack(track))
        return;
    QString text;
    if (logicalChannel && *logicalChannel == Qiv3Enum::QSTOP) {
        const RunningRace* open = race();
        const uint laps = open ? open->lapToBeStop() : 0U;
        text = laps == 0 ? QString() : QString::number(laps);
    } else if (logicalChannel && *logicalChannel != 0) {
        text = QString::number(*logicalChannel);
    }
    emitLap(track, text);
}

void DualTimerThread::updateRun(const boost::optional<uint>& run)
{
    const TrackTexts::RunText text = TrackTexts::runText(m_prg, race(), run);
    emit runChanged(text.run, text.phase);
}

QString DualTimerThread::timeText(int track) const
{
    return isTrack(track) ? m_timeTexts[indexOf(track)] : QString();
}

QString DualTimerThread::gapText(int track) const
{
    return isTrack(track) ? m_gapTexts[indexOf(track)] : QString();
}

void DualTimerThread::emitTime(int track, const QString& text)
{
    switch (track) {
    case 1: emit time1Changed(text); break;
    case 2: emit time2Changed(text); break;
    case 3: emit time3Changed(text); break;
    case 4: emit time4Changed(text); break;
    default: break;
    }
}

void DualTimerThread::emitGap(int track, const QString& text)
{
    switch (track) {
    case 1: emit gap1Changed(text); break;
    case 2: emit gap2Changed(text); break;
    case 3: emit gap3Changed(text); break;
    case 4: emit gap4Changed(text); break;
    default: break;
    }
}

void DualTimerThread::emitLap(int track, const QString& text)
{
    switch (track) {
    case 1: emit lap1Changed(text); break;
    case 2: emit lap2Changed(text); break;
    case 3: emit lap3Changed(text); break;
    case 4: emit lap4Changed(text); break;
    default: break;
    }
}

void DualTimerThread::emitBibNumber(int track, const QString& text)
{
    switch (track) {
    case 1: emit bibNumber1Changed(text); break;
    case 2: emit bibNumber2Changed(text); break;
    case 3: emit bibNumber3Changed(text); break;
    case 4: emit bibNumber4Changed(text); break;
    default: break;
    }
}

// --- The screen's slots ---

void DualTimerThread::onKeyPressed(int /*key*/, int /*modifiers*/) {}

void DualTimerThread::onIsDraggingChanged(bool isDragging)
{
    m_isDragging.store(isDragging);
}

void DualTimerThread::onDualTimerItemMoved(int /*itemIndex*/, QVariant /*origList*/, QVariant /*destList*/) {}
void DualTimerThread::onChangeForerunnerMode() {}
void DualTimerThread::onAddLap(int /*itemIndex*/) {}
void DualTimerThread::onRemoveLap(int /*itemIndex*/) {}
void DualTimerThread::onDeleteItem(int /*itemIndex*/) {}
void DualTimerThread::onDnfItem(int /*itemIndex*/) {}
void DualTimerThread::onClearRun() {}
void DualTimerThread::onConfirmRun() {}

} // namespace Kx::Qiv3::UI
