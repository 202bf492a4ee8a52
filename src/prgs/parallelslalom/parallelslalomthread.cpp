/*
 * Holds the two tracks' state for the parallel slalom worker and carries it between the race's
 * settings, the mailbox commands, the screen and the track board. The constructor registers the
 * status types, connects the signals and, for a recalled race, loads the saved bibs and runs.
 * startProcessing clears the screen before anything is restored, handleCommand turns commands into
 * new events, resets or rebuilds, and finishTurn publishes a snapshot for the board. Events,
 * results, base times and texts are guarded by m_eventsMutex, while bibs, runs, statuses and
 * running flags are atomics read without it. Setters for one track only store; telling the screen
 * is a separate step.
 */
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "events/eventqueries.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/programsession.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMetaType>
#include <QMutexLocker>
#include <QQuickItem>

#include <algorithm>
#include <mutex>

namespace Kx::Qiv3::UI {

namespace {

// The race settings of the current values, in the order they are written.
const QString SlalomBib1Setting = QStringLiteral("CurrentBibNumber1");
const QString SlalomBib2Setting = QStringLiteral("CurrentBibNumber2");
const QString SlalomLastBibSetting = QStringLiteral("LastBibNumber");
// Bound by reference to the race's own key, so both use the same setting. A copy made here during
// static initialisation could run before a key defined in another translation unit is constructed.
const QString& SlalomRunSetting = RunningRace::CurrentRunKey;
const QString SlalomRun1Setting = QStringLiteral("CurrentRun1");
const QString SlalomRun2Setting = QStringLiteral("CurrentRun2");

} // namespace

ParallelSlalomThread::ParallelSlalomThread(PrgParallelSlalom* prg, QObject* form)
    : ProgramWorker(form, nullptr), m_prg(prg)
{
    // The types must be registered before a status signal is delivered across threads, because a
    // queued call copies its arguments through the meta-type system.
    registerStatusType();
    connectSignals(prg, form);
    const RunningRace* open = race();
    // Any other race starts from the members' initial values.
    if (open && open->isNewRace() == Qiv3Enum::RECALLED_RACE)
        loadCurrentValues();
}

ParallelSlalomThread::~ParallelSlalomThread()
{
    qCDebug(lcPrgs) << "********~ParallelSlalomThread********";
}

// The statuses cross to the screen's thread under both names a connection
// may carry.
void ParallelSlalomThread::registerStatusType()
{
    // The flag is shared by all workers, so the registration runs once per process even if several
    // are constructed at the same time.
    static std::once_flag registered;
    std::call_once(registered, [] {
        qRegisterMetaType<PSEnum::Status>("PSEnum::Status");
        qRegisterMetaType<PSEnum::UiStatus>("PSEnum::UiStatus");
        // The second name is built from the meta object's class name, which carries the namespace.
        // The temporary byte array lives until the call has ended, so the pointer passed stays
        // valid.
        qRegisterMetaType<PSEnum::Status>(
            (QByteArray(PSEnum::staticMetaObject.className()) + "::Status").constData());
    });
}

// Form and program are each optional: without a form the fields stay unset and no keys are
// connected, without a program no result reaches the screen.
void ParallelSlalomThread::connectSignals(PrgParallelSlalom* prg, QObject* form)
{
    if (form) {
        m_txtBibNumber1 = form->findChild<QQuickItem*>(QStringLiteral("txtBibNumber1"));
        m_txtBibNumber2 = form->findChild<QQuickItem*>(QStringLiteral("txtBibNumber2"));
        // The field's focus is followed on the screen's thread; the loop
        // reads the flag it keeps, never the item.
        if (QQuickItem* field = m_txtBibNumber2.data()) {
            // activeFocusChanged reports only later changes, so the focus as it stands now is
            // stored first.
            m_bibNumber2Focus->store(field->hasActiveFocus());
            // The field is its own context object, so the lambda runs on the field's thread and
            // the connection ends with the field. It captures a copy of the flag's pointer instead
            // of the worker.
            connect(field, &QQuickItem::activeFocusChanged, field,
                    [focus = m_bibNumber2Focus](bool active) { focus->store(active); });
        }
        m_txtRun = form->findChild<QObject*>(QStringLiteral("txtRun"));
        m_txtRun1 = form->findChild<QObject*>(QStringLiteral("txtRun1"));
        m_txtRun2 = form->findChild<QObject*>(QStringLiteral("txtRun2"));
        connectPageSignals(form, this, {{SIGNAL(keyPressed(int, int)), SLOT(onKeyPressed(int, int))}});
    }
    if (!prg)
        return;
    // The running times and gaps come in bursts: each is shown in its turn.
    // The rest follow the worker as it goes.
    using W = ParallelSlalomThread;
    using P = PrgParallelSlalom;
    // showTime and showGap emit while they hold m_eventsMutex. Queued delivery keeps the
    // receiver's handlers out of that call, so they cannot ask for the same mutex from inside it.
    connect(this, &W::time1Changed, prg, &P::time1Changed, Qt::QueuedConnection);
    connect(this, &W::time2Changed, prg, &P::time2Changed, Qt::QueuedConnection);
    connect(this, &W::gap1Changed, prg, &P::gap1Changed, Qt::QueuedConnection);
    connect(this, &W::gap2Changed, prg, &P::gap2Changed, Qt::QueuedConnection);
    // From here on the default connection type applies: a direct call if the signal is emitted on
    // the thread the program object lives in, a queued one otherwise.
    connect(this, &W::run1Changed, prg, &P::run1Changed);
    connect(this, &W::run2Changed, prg, &P::run2Changed);
    connect(this, &W::runChanged, prg, &P::runChanged);
    connect(this, &W::bibNumber1Changed, prg, &P::bibNumber1Changed);
    connect(this, &W::bibNumber2Changed, prg, &P::bibNumber2Changed);
    connect(this, &W::lapNumberChanged, prg, &P::lapNumberChanged);
    connect(this, &W::uiStatusChanged, prg, &P::uiStatusChanged);
    connect(this, &W::statusChanged, prg, &P::statusChanged);
    connect(this, &W::status1Changed, prg, &P::status1Changed);
    connect(this, &W::status2Changed, prg, &P::status2Changed);
    connect(this, &W::uiStatusRefresh, prg, &P::uiStatusRefresh);
    connect(this, &W::setFocusOnRun, prg, &P::setFocusOnRun);
    connect(this, &W::resetFocusOnRun, prg, &P::resetFocusOnRun);
    connect(this, &W::setFocusOnBibNumber1, prg, &P::setFocusOnBibNumber1);
    connect(this, &W::resetFocusOnBibNumber1, prg, &P::resetFocusOnBibNumber1);
    connect(this, &W::setFocusOnBibNumber2, prg, &P::setFocusOnBibNumber2);
    connect(this, &W::resetFocusOnBibNumber2, prg, &P::resetFocusOnBibNumber2);
    connect(this, &W::isDeletedChanged, prg, &P::isDeletedChanged);
}

RunningRace* ParallelSlalomThread::race() const
{
    // Null without a program, and whatever the program returns otherwise, so callers test the
    // result before using it.
    return m_prg ? m_prg->race() : nullptr;
}

EventsListModelEx* ParallelSlalomThread::events() const
{
    const RunningRace* open = race();
    return open ? open->eventsModel() : nullptr;
}

int ParallelSlalomThread::flagOf(int track)
{
    // A track other than 1 or 2 maps to 0, meaning no flag at all.
    return track == 1 ? int(EventFlags::QPISTA_R) : track == 2 ? int(EventFlags::QPISTA_B) : 0;
}

int ParallelSlalomThread::challengeOfRun(uint run) const
{
    EventsListModelEx* model = events();
    // Without an events model the answer is 0.
    return model ? EventQueries(*model).getChallengeNumber(run, 0, 0) : 0;
}

// --- The tracks ---

ParallelSlalomThread::EventPtr ParallelSlalomThread::startEvent(int track) const
{
    // The range check has to come before indexOf, whose result is used directly as an array index.
    // The accessors below follow the same pattern and answer an invalid track with an empty or
    // neutral value.
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    // The lock covers the stored pointer, not the event behind it: the caller leaves with its own
    // copy, and a later setStartEvent does not change that copy.
    return m_startEvents[indexOf(track)];
}

void ParallelSlalomThread::setStartEvent(int track, const EventPtr& event)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_startEvents[indexOf(track)] = event;
}

ParallelSlalomThread::EventPtr ParallelSlalomThread::passageEvent(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    return m_passageEvents[indexOf(track)];
}

void ParallelSlalomThread::setPassageEvent(int track, const EventPtr& event)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_passageEvents[indexOf(track)] = event;
}

ParallelSlalomThread::TrackResult ParallelSlalomThread::result(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    return m_results[indexOf(track)];
}

void ParallelSlalomThread::setResult(int track, const TrackResult& result)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    // The whole record is replaced under the lock, so a reader gets either the old result or the
    // new one, not a mix of channel and time.
    m_results[indexOf(track)] = result;
}

qint64 ParallelSlalomThread::baseTime(int track) const
{
    if (!isTrack(track))
        return 0;
    QMutexLocker lock(&m_eventsMutex);
    return m_baseTimes[indexOf(track)];
}

void ParallelSlalomThread::setBaseTime(int track, qint64 ticks)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_baseTimes[indexOf(track)] = ticks;
}

qint64 ParallelSlalomThread::rankingBaseTime(int track) const
{
    if (!isTrack(track))
        return 0;
    QMutexLocker lock(&m_eventsMutex);
    return m_rankingBaseTimes[indexOf(track)];
}

uint ParallelSlalomThread::bibNumber(int track) const
{
    // Bibs are atomics, so this can be called with or without m_eventsMutex held; trackBoardState
    // calls such getters on both sides of its lock.
    return isTrack(track) ? m_bibNumbers[indexOf(track)].load() : NoAthlete;
}

void ParallelSlalomThread::setBibNumber(int track, uint bibNumber)
{
    if (isTrack(track))
        m_bibNumbers[indexOf(track)].store(bibNumber);
}

uint ParallelSlalomThread::run(int track) const
{
    return isTrack(track) ? m_runs[indexOf(track)].load() : 0;
}

void ParallelSlalomThread::setRun(int track, uint run)
{
    if (isTrack(track))
        m_runs[indexOf(track)].store(run);
}

PSEnum::Status ParallelSlalomThread::status(int track) const
{
    // An invalid track reads as reset.
    return isTrack(track) ? m_statuses[indexOf(track)].load() : PSEnum::RESET_STATE;
}

void ParallelSlalomThread::setStatus(int track, PSEnum::Status status)
{
    if (isTrack(track))
        m_statuses[indexOf(track)].store(status);
}

// Both tracks are stored before the signal goes out, so a directly connected receiver that reads
// either one already sees the new status.
void ParallelSlalomThread::setStatus(PSEnum::Status status)
{
    setStatus(1, status);
    setStatus(2, status);
    emit statusChanged(status);
}

bool ParallelSlalomThread::isRunning(int track) const
{
    return isTrack(track) && m_isRunning[indexOf(track)].load();
}

void ParallelSlalomThread::setIsRunning(int track, bool running)
{
    if (isTrack(track))
        m_isRunning[indexOf(track)].store(running);
}

void ParallelSlalomThread::setIsDeleted(int tracks)
{
    // The exchange returns the old value in the same atomic step, so the signal follows real
    // changes only: going from 0 to 1 emits, setting 1 again does not.
    if (m_isDeleted.exchange(tracks) != tracks)
        emit isDeletedChanged();
}

// --- The current values ---

ProgramWorker::SavedNumbers ParallelSlalomThread::currentNumbers() const
{
    // These are the settings loadCurrentValues reads back, so a value added here needs its
    // counterpart there. Without an open race the race's run is written as 0.
    const RunningRace* open = race();
    return {
        {SlalomBib1Setting, SettingText::fromNumber(bibNumber(1))},
        {SlalomBib2Setting, SettingText::fromNumber(bibNumber(2))},
        {SlalomLastBibSetting, SettingText::fromNumber(lastBibNumber())},
        {SlalomRunSetting, SettingText::fromNumber(open ? open->currentRun() : 0U)},
        {SlalomRun1Setting, SettingText::fromNumber(run(1))},
        {SlalomRun2Setting, SettingText::fromNumber(run(2))},
    };
}

void ParallelSlalomThread::saveCurrentValues() const
{
    ProgramSession::storeNumbers(race(), currentNumbers());
}

void ParallelSlalomThread::loadCurrentValues()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QVariant idRace = open->idRace();
    // NoAthlete is passed as the fallback, so a bib that was not stored loads as no athlete.
    setBibNumber(1, open->loadUIntValue(idRace, SlalomBib1Setting, NoAthlete));
    setBibNumber(2, open->loadUIntValue(idRace, SlalomBib2Setting, NoAthlete));
    setLastBibNumber(open->loadUIntValue(idRace, SlalomLastBibSetting, NoAthlete));
    // Read ahead of the tracks' runs because it is their fallback: with a saved race run of 2 and
    // no saved run for track 1, track 1 gets 2 as well.
    const uint currentRun = open->loadUIntValue(idRace, SlalomRunSetting, 0);
    // The race's own setter would redo the ranking and store the run again.
    open->restoreCurrentRun(currentRun);
    setRun(1, open->loadUIntValue(idRace, SlalomRun1Setting, currentRun));
    setRun(2, open->loadUIntValue(idRace, SlalomRun2Setting, currentRun));
}

// --- The loop ---

void ParallelSlalomThread::startProcessing()
{
    // The screen starts empty, the gaps too whatever the run shows.
    showTime1(boost::none);
    showTime2(boost::none);
    // Text and signal change together under the lock, so a gap shown from another thread cannot
    // fall between them and leave the screen different from the stored text.
    for (const int track : {1, 2}) {
        QMutexLocker lock(&m_eventsMutex);
        m_gapTexts[indexOf(track)].clear();
        emitGap(track, QString());
    }
    emit runChanged(QString(), QString());
    emit bibNumber1Changed(QString());
    emit bibNumber2Changed(QString());
    // The resets and restores come after the clearing above; in the other order the empty texts
    // would wipe what they had just shown.
    RunningRace* open = race();
    if (open && open->isNewRaceEntry()) {
        resetRun(true, true);
        emit setFocusOnRun();
    }
    if (open && open->isExitProgram())
        restoreTracks(true);
}

void ParallelSlalomThread::handleCommand(const MailboxCommand& command)
{
    switch (command.id) {
    // A wake-up carries no work of its own; it makes the worker look for an event just as a new
    // one does.
    case NewEventCommand:
    case WakeCommand:
        takeNewEvent();
        break;
    // The same full reset as on entering a new race, but without moving the focus to the run.
    case NewHeatCommand:
        resetRun(true, true);
        break;
    case RebuildCommand:
        // A correction of the bibs comes with its rebuild.
        if (const boost::optional<BibCorrection> correction = BibCorrection::fromVariant(command.a)) {
            // The tracks are rebuilt only if applyCorrection reports true. Otherwise the command
            // ends here, without falling back to the plain rebuild below.
            if (applyCorrection(*correction))
                restoreTracks(false);
            break;
        }
        restoreTracks(false);
        break;
    // Unlike RebuildCommand, this one does not look at the command's payload, so no correction is
    // applied a second time.
    case RebuildAgainCommand:
        restoreTracks(false);
        break;
    // Commands not listed above are ignored.
    default:
        break;
    }
}

void ParallelSlalomThread::finishTurn()
{
    publishTrackBoardState();
}

DualLanes::TrackBoardState ParallelSlalomThread::trackBoardState() const
{
    DualLanes::TrackBoardState state;
    // The board state has room for four bibs; this program fills two, and the others are marked as
    // no athlete.
    state.bibNumbers = {bibNumber(1), bibNumber(2), NoAthlete, NoAthlete};
    state.invalidTracks = uint(invalidTracks());
    state.deletedTracks = uint(isDeleted());
    // Clamped before the conversion: a base run of -1 becomes 0, where a bare cast to uint would
    // give 4294967295.
    state.boardBaseRun = m_prg ? uint(std::max(m_prg->getBaseRun(), 0)) : 0U;
    // The input buffers are queried before the lock is taken, so the events mutex is not held
    // during those calls.
    state.pendingInputs = {hasWaitingInput(1), hasWaitingInput(2)};
    // The status, the running flag and the records of a track are changed
    // together under the events mutex, and read together here.
    QMutexLocker lock(&m_eventsMutex);
    for (const int track : {1, 2}) {
        const size_t index = indexOf(track);
        state.startEvents[index] = m_startEvents[index];
        state.baseTimes[index] = m_baseTimes[index];
        // run, status, isRunning and bibNumber read atomics and do not lock, which is why they may
        // be called here while the mutex is held.
        state.runs[index] = run(track);
        const PSEnum::Status trackStatus = status(track);
        const bool isReset = trackStatus == PSEnum::RESET_STATE;
        // Only the stopped and reset statuses are singled out; every other status counts as
        // running for the board.
        state.statuses[index] = trackStatus == PSEnum::STOPPED_STATE ? DualLanes::TrackStopped
                                : isReset                           ? 0
                                                                    : DualLanes::TrackRunning;
        // A track that passed no line yet has no result to show; a reset
        // track (one whose finish is not valid too) runs no time and shows
        // no result of a heat before.
        state.showsRunningTime[index] = !isReset && isRunning(track);
        const TrackResult& own = m_results[index];
        // A lap channel of 0 marks a result without a passage. The board's entry then keeps its
        // initial value.
        if (!isReset && own.lapChannel != 0) {
            Result shown;
            shown.bibNumber = bibNumber(track);
            shown.run = run(track);
            shown.logicalChannel = uint(own.lapChannel);
            shown.netTime = own.netTime;
            state.results[index] = shown;
        }
    }
    return state;
}

// Track 1's finishes wait in the stop buffer, its laps on the odd lines of
// the lap buffer; track 2's finishes and laps on the even lines there. The
// second start (line 1) is neither track's passage.
bool ParallelSlalomThread::hasWaitingInput(int track)
{
    // Collects the line numbers to count: track 1 takes 3, 5 and so on, track 2 starts at QLAP2,
    // both in steps of 2 up to and including LastLapChannel.
    QMap<int, bool> laps;
    for (uint line = track == 1 ? 3U : uint(Qiv3Enum::QLAP2); line <= LastLapChannel; line += 2)
        laps.insert(int(line), true);
    int waiting = 0;
    RawEventsListModel::countLineEvents(LAP_EVENTS_BUFFER, laps, waiting);
    // The stop buffer is asked only for track 1, and only if no lap is waiting, since one waiting
    // input is enough for the answer.
    return waiting > 0 || (track == 1 && RawEventsListModel::bufferHasEvents(STOP_EVENTS_BUFFER));
}

void ParallelSlalomThread::publishTrackBoardState() const
{
    // The snapshot is handed over as one value, so the board does not have to read the worker's
    // members one by one. Without a program it is not even built.
    if (m_prg)
        m_prg->setTrackBoardState(trackBoardState());
}

} // namespace Kx::Qiv3::UI
