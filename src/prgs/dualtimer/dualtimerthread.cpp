/*
 * Keeps the live state of four tracks in two couples, and turns it into the texts, statuses and
 * focus requests that the program object passes on to the screen. After a recall or a correction,
 * checkIconsOnTrack derives the tracks again from the stored events; resetTracks empties them for
 * a run. Three locks divide the shared state: m_stateMutex covers bibs, statuses, results and
 * couples, the events lock covers start events, last passages and base times, and m_textsMutex
 * covers the stored texts. Work for boards, running time and marker lists is collected under the
 * events lock and run after its release. The saved bibs must be loaded before a rebuild, because
 * the events are looked up by bib and run.
 */
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventqueries.h"
#include "events/eventslistmodelex.h"
#include "events/laptimes.h"
#include "events/raweventslistmodel.h"
#include "events/runtotals.h"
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
    // Saving and loading both build their key here, for example "CurrentBibNumber3" for track 3,
    // so a change of the pattern would no longer find the numbers stored under the old one.
    return QStringLiteral("CurrentBibNumber%1").arg(track);
}

const QString LastBibSetting = QStringLiteral("lastBibNumber");
const QString& CurrentRunSetting = RunningRace::CurrentRunKey;

} // namespace

// The status types are registered before connectSignals runs, because a queued delivery needs the
// type to be known by name. connectSignals also loads the saved numbers of a recalled race, so a
// new worker already holds its bibs before its loop starts.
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

// A null form clears all the field pointers. A field that the form does not have is stored as null
// too, and hasActiveFocus then answers false for its track.
void DualTimerThread::setBibFields(QObject* form)
{
    for (int track = 1; track <= TrackCount; ++track)
        m_txtBibNumbers[indexOf(track)] =
            form ? form->findChild<QObject*>(QStringLiteral("txtBibNumber%1").arg(track)) : nullptr;
}

// The race is asked from the program each time and not kept, so the result is null without a
// program and callers have to check it.
RunningRace* DualTimerThread::race() const
{
    return m_prg ? m_prg->race() : nullptr;
}

void DualTimerThread::connectSignals(PrgDualTimer* prg, QObject* form)
{
    // m_prg is set first because race(), used at the end of this method, goes through it.
    m_prg = prg;
    // The bib fields are taken from the same form whose signals are connected below, and a null
    // form leaves both without effect.
    setBibFields(form);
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
        // The page's signals are matched by their text signatures, so a renamed slot or a changed
        // parameter list is not caught when compiling.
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
    // The mark is only set here. startProcessing acts on it with a full rebuild, and
    // prepareRebuild takes it back so that the recall is handled once.
    m_isRecalled = open && open->isNewRace() == Qiv3Enum::RECALLED_RACE;
    if (m_isRecalled)
        loadCurrentNumbers();
}

// --- The tracks ---

Entities::EntityPtr<Entities::Event> DualTimerThread::lastLapEvent(int track) const
{
    // A number outside the tracks gives null, the same answer as a track that has no passage yet.
    if (!isTrack(track))
        return {};
    // The event is copied out under the lock, so the caller keeps a valid handle even if a rebuild
    // replaces the track's entry right after.
    EventsLock lock(*this);
    return m_lastLapEvents[indexOf(track)];
}

void DualTimerThread::setLastLapEvent(int track, const Entities::EntityPtr<Entities::Event>& event)
{
    if (!isTrack(track))
        return;
    EventsLock lock(*this);
    m_lastLapEvents[indexOf(track)] = event;
}

qint64 DualTimerThread::baseTime(int track) const
{
    if (!isTrack(track))
        return 0;
    EventsLock lock(*this);
    return m_baseTimes[indexOf(track)];
}

void DualTimerThread::setBaseTime(int track, qint64 ticks)
{
    if (!isTrack(track))
        return;
    EventsLock lock(*this);
    m_baseTimes[indexOf(track)] = ticks;
}

uint DualTimerThread::currentBibNumber(int track) const
{
    // NoBib stands for a wrong track number as well as for a track without athlete, so callers
    // need only one check.
    if (!isTrack(track))
        return NoBib;
    QMutexLocker lock(&m_stateMutex);
    return m_tracks[indexOf(track)].bibNumber;
}

// Only the stored number changes. The screen learns of it through updateBibNumber, and the race
// file through saveCurrentNumbers.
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
    // A wrong track number reads as a reset track, so it can never pass for a running or a stopped
    // one.
    if (!isTrack(track))
        return DTEnum::RESET_STATE;
    QMutexLocker lock(&m_stateMutex);
    return m_tracks[indexOf(track)].status;
}

// Stores without telling anyone. emitStatus is the variant that also signals the change;
// resetStatuses uses this one and sends a single common signal.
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
    // The whole result is copied under one lock, so lap channel and net time belong to the same
    // passage.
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

void DualTimerThread::clearPendingGap(int track, int lapChannel)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_stateMutex);
    PrgBaseDual::TrackResult& result = m_tracks[indexOf(track)].result;
    // The gap is dropped only while the result still belongs to the lap the caller means. If the
    // call is for lap 2 and the track has already stored lap 3, the gap of lap 3 stays.
    if (result.lapChannel == lapChannel)
        result.pendingGap = boost::none;
}

DualTimerThread::CoupleState DualTimerThread::coupleState(Couple couple) const
{
    QMutexLocker lock(&m_stateMutex);
    return m_couples[size_t(couple)];
}

// Replaces every field of the couple, so a caller that read the state earlier also writes back
// what it read. To alter single fields, changeCoupleState works on the current values.
void DualTimerThread::setCoupleState(Couple couple, const CoupleState& state)
{
    // The deleted tracks are noted before the change, since the announcement compares them with
    // the values afterwards.
    const std::array<uint, 2> before = deletedTracks();
    {
        QMutexLocker lock(&m_stateMutex);
        m_couples[size_t(couple)] = state;
    }
    announceDeletedChanges(before);
}

void DualTimerThread::setDeletedTrack(Couple couple, uint track)
{
    const std::array<uint, 2> before = deletedTracks();
    {
        QMutexLocker lock(&m_stateMutex);
        m_couples[size_t(couple)].isDeleted = track;
    }
    announceDeletedChanges(before);
}

// The callback runs with the state lock held, so reading a field and writing a value that depends
// on it form one step for other threads. It should be short and touch only the state it is given.
void DualTimerThread::changeCoupleState(Couple couple, const std::function<void(CoupleState&)>& change)
{
    const std::array<uint, 2> before = deletedTracks();
    {
        QMutexLocker lock(&m_stateMutex);
        change(m_couples[size_t(couple)]);
    }
    announceDeletedChanges(before);
}

std::array<uint, 2> DualTimerThread::deletedTracks() const
{
    // Both couples are read under one lock, so the pair is a single snapshot.
    QMutexLocker lock(&m_stateMutex);
    return {m_couples[0].isDeleted, m_couples[1].isDeleted};
}

// A screen bound to a couple's deleted track follows every change of it,
// whoever makes it: a leaver, the reset of the run, the rebuild. Emitted
// outside the state lock.
void DualTimerThread::announceDeletedChanges(const std::array<uint, 2>& before)
{
    // Comparing with the earlier snapshot means that writing the same value again emits nothing.
    // If the pair was {0, 0} and only the first entry differs now, couple A alone is announced.
    const std::array<uint, 2> now = deletedTracks();
    if (now[0] != before[0])
        emitDeletedChanged(CoupleA);
    if (now[1] != before[1])
        emitDeletedChanged(CoupleB);
}

// Nothing is announced, because only changes of isDeleted are signalled by the couple setters.
void DualTimerThread::setChallenge(Couple couple, int challenge)
{
    QMutexLocker lock(&m_stateMutex);
    m_couples[size_t(couple)].challenge = challenge;
}

void DualTimerThread::setWinner(Couple couple, uint winner)
{
    QMutexLocker lock(&m_stateMutex);
    m_couples[size_t(couple)].winner = winner;
}

void DualTimerThread::setMaxGapPending(Couple couple, uint tracks)
{
    QMutexLocker lock(&m_stateMutex);
    m_couples[size_t(couple)].maxGapPending = tracks;
}

// Clears the pending mark only if it is still the value the caller saw. With seen 1 and kept 2, a
// pending 1 becomes 0; if another thread has meanwhile written 3, the 3 stays, and a pending value
// equal to kept is not touched either.
void DualTimerThread::clearMaxGapPendingUnless(Couple couple, uint kept, uint seen)
{
    QMutexLocker lock(&m_stateMutex);
    uint& pending = m_couples[size_t(couple)].maxGapPending;
    if (pending != kept && pending == seen)
        pending = 0;
}

// The challenge number and the pending maximum gaps stay as they are; resetTracks clears the
// latter through clearMaxGapsPending.
void DualTimerThread::clearCoupleOutcomes()
{
    const std::array<uint, 2> before = deletedTracks();
    {
        QMutexLocker lock(&m_stateMutex);
        // Both couples are cleared under one lock, so no reader sees one couple cleared and the
        // other still holding its old outcome.
        for (CoupleState& state : m_couples) {
            state.excluded = 0;
            state.isDeleted = 0;
            state.winner = 0;
        }
    }
    announceDeletedChanges(before);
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
        // The bibs and the last bib are taken under one lock, so the saved set belongs together.
        // The lock is released before the race is asked for its run.
        QMutexLocker lock(&m_stateMutex);
        for (int track = 1; track <= TrackCount; ++track)
            numbers.append({bibSettingOf(track), SettingText::fromNumber(m_tracks[indexOf(track)].bibNumber)});
        numbers.append({LastBibSetting, SettingText::fromNumber(m_lastBibNumber)});
    }
    const RunningRace* open = race();
    // Without an open race the run is given as 0.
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
    // All values are first read from the race into locals and then stored together, so the state
    // lock is not held while the settings are read and no other thread sees a half loaded set of
    // bibs.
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
    // The blank texts are emitted directly and not through updateTime or updateGap, so the texts
    // kept for timeText and gapText are not changed by this.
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
    // The entry flag has to be read before resetTracks, which clears it; a later start of the loop
    // then no longer counts as a new entry.
    if (open && open->isNewRaceEntry()) {
        resetTracks(true, true);
        emit setFocusOnRun();
    }
    // The full rebuild relies on the bibs and the run that connectSignals loaded for the recalled
    // race.
    if (m_isRecalled)
        checkIconsOnTrack(true);
    // Comes last, so the program's copy for the boards shows the outcome of the reset or the
    // rebuild above.
    publishTrackBoardState();
}

// --- The rebuild of the tracks from the stored events ---

namespace {

bool isOutOfTotals(qint64 flags)
{
    // One of these flags is enough; they need not all be set.
    return (flags & EventFlags::RESULT_STATUS_FLAGS_WITHOUT_FG) != 0;
}

bool isSamePassage(const Entities::EntityPtr<Entities::Event>& a, const Entities::EntityPtr<Entities::Event>& b)
{
    // Two events are the same passage when their row index agrees, even if they are different
    // objects. If one is missing they are the same only when both are, so a passage that appears
    // or vanishes counts as a change.
    return a && b ? a->RowIndex() == b->RowIndex() : a == b;
}

} // namespace

// Runs in three stages: stop the running time and clear the old outcomes, rebuild the tracks under
// the events lock, then carry out the collected requests without it. With isFull the program
// places all markers anew, otherwise only the markers of tracks whose last passage changed are
// moved.
void DualTimerThread::checkIconsOnTrack(bool isFull)
{
    RunningRace* open = race();
    if (!open)
        return;
    try {
        prepareRebuild(isFull);
        // A bib found on two tracks ends the rebuild, since the events could not be assigned to
        // one of them. The operator is sent to the field of the lower track of the pair.
        if (const int entry = duplicateBibEntry(isFull)) {
            // A challenge number that is already set is kept; only the value 0 is replaced by the
            // one computed for the run.
            if (coupleState(CoupleA).challenge == 0)
                setChallenge(CoupleA, challengeNumberOfRun());
            emitFocusOnBibNumber(entry);
            return;
        }
        // Tracks 3 and 4 are rebuilt only in the quad configuration; the lap texts further down
        // are still refreshed for all tracks.
        const int tracks = m_prg && m_prg->isQuadConfiguration() ? TrackCount : 2;
        std::array<PassageChange, TrackCount> changes{};
        RebuildCalls calls;
        {
            // The lock spans all tracks, so no other thread can put in a start or a passage
            // between the rebuild of one track and the comparison with its partner.
            EventsLock lock(*this);
            for (int track = 1; track <= tracks; ++track) {
                changes[indexOf(track)] = rebuildTrack(track);
                // A couple is settled after its even track, because winner, gaps and display mode
                // need the status and the result of both tracks.
                if (track % 2 == 0)
                    settleCouple(coupleOf(track), calls);
            }
            for (int track = 1; track <= TrackCount; ++track)
                updateLastLap(track, m_lastLapEvents[indexOf(track)]);
            // Reads the start events that rebuildTrack has just stored, so it has to come after
            // the loop and before the lock is released.
            takeChallenges();
        }
        // The boards asked below read the tracks as rebuilt.
        publishTrackBoardState();
        // These calls go to the hooks and boards, which may ask back for track data, so they run
        // only after the events lock is released.
        for (const std::function<void()>& call : calls.outside)
            call();
        PrgDualTimer* prg = m_prg;
        if (prg && isFull) {
            // Appended after the requests that settleTrack collected, so the program sees the home
            // lists completed and the markers of dropped tracks removed.
            calls.markers.push_back([prg] { prg->checkIconsOnTrack(); });
        } else if (prg) {
            for (int track = 1; track <= TrackCount; ++track) {
                const PassageChange change = changes[indexOf(track)];
                // A track whose passage is the same as before keeps its marker where it is. The
                // lists number their items from 0, hence track - 1.
                if (change.changed)
                    calls.markers.push_back([prg, track, change] { prg->setIconsOnTrack(track - 1, change.back); });
            }
        }
        // Must be called without the events lock: only then does it wait until the markers are
        // placed, and the refresh below then finds them in their lists.
        runMarkerRequests(calls.markers);
        if (prg && !isFull)
            prg->refreshLists();
    } catch (const std::exception& failure) {
        // The failure is logged and not passed on. Steps after the point of failure are skipped,
        // while the events lock is released by its guard.
        KX_LOG_EXCEPTION(failure);
    }
}

// The caller has checked that a race is open; this method uses it without asking again.
void DualTimerThread::prepareRebuild(bool isFull)
{
    RunningRace* open = race();
    m_isRecalled = false;
    // The scheduler's stop waits for a pass under way; a pass that began
    // just before is let end.
    const bool hadRunningTime = open->runningTimeFlag();
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    if (hadRunningTime)
        QThread::msleep(StatusRegistration::SettleMs);
    // The display flags go off for every track, and settleTrack sets them again for those that
    // turn out to be running.
    for (int track = 1; track <= TrackCount; ++track)
        open->setDisplayFlag(track, 1, false);
    // Winner and deleted track are derived again from the events, so old values must not survive:
    // settleStoppedTrack leaves the winner alone while the partner is still running.
    for (const Couple couple : {CoupleA, CoupleB}) {
        setDeletedTrack(couple, 0);
        setWinner(couple, 0);
    }
    // The boards are enabled again only in a full rebuild; a partial one leaves them as they are.
    if (BoardOutput* board = open->displayboard(); board && isFull)
        board->reenable(false, true);
    updateRun(open->currentRun());
}

// With isFull two tracks without bib count as the same bib too. Tracks 3
// and 4 take part in the first two checks in every configuration.
int DualTimerThread::duplicateBibEntry(bool isFull) const
{
    // Returns the lower track of the first matching pair, or 0 if there is none. Bibs 12, 7, 12
    // and 9 on tracks 1 to 4 give 1; bibs 12, 7, 9 and 7 give 2.
    std::array<uint, TrackCount> bibs{};
    for (int track = 1; track <= TrackCount; ++track)
        bibs[indexOf(track)] = currentBibNumber(track);
    const auto same = [&bibs, isFull](int first, int second) {
        const uint bib = bibs[indexOf(first)];
        return bib == bibs[indexOf(second)] && (bib != NoBib || isFull);
    };
    if (same(1, 2) || same(1, 3) || same(1, 4))
        return 1;
    if (same(2, 3) || same(2, 4))
        return 2;
    // A clash between tracks 3 and 4 matters only in the quad configuration, where both are
    // rebuilt.
    if (m_prg && m_prg->isQuadConfiguration() && same(3, 4))
        return 3;
    return 0;
}

// Called with eventsMutex held.
DualTimerThread::PassageChange DualTimerThread::rebuildTrack(int track)
{
    PassageChange change;
    const uint bib = currentBibNumber(track);
    // Without a bib there are no events to look for: the track is emptied and the change is
    // returned as constructed, so its former passage is not compared.
    if (bib == NoBib) {
        clearTrack(track);
        return change;
    }
    RunningRace* open = race();
    EventsListModelEx* events = open->eventsModel();
    const uint run = open->currentRun();
    const size_t index = indexOf(track);
    const Entities::EntityPtr<Entities::Event> start =
        events ? events->findValidStart(bib, run, {}, nullptr, false, true, nullptr, boost::none) : nullptr;
    // The start is stored even when it is null, which removes the start event of an athlete who
    // was on the track before.
    m_trackStarts.setStartEvent(track, start);
    const Entities::EntityPtr<Entities::Event> passage =
        events ? LapTimes(*events).findLastPassage(QVariant(), bib, run, 0, 0, boost::none, nullptr) : nullptr;
    // The former passage is copied before the entry is overwritten, since the direction of the
    // marker's move depends on both.
    const Entities::EntityPtr<Entities::Event> former = m_lastLapEvents[index];
    if (!isSamePassage(passage, former)) {
        // The marker goes back when the passage has vanished or now has a lower channel. From
        // channel 3 to channel 2 is a move back; from no passage to channel 1 is a move forward.
        change.back = former && (!passage || passage->LogicalChannel() < former->LogicalChannel());
        change.changed = true;
        m_lastLapEvents[index] = passage;
    }
    qint64 baseTime = 0;
    // Earlier runs count only when totals are shown and bestTimeOfRuns is 0. In every other case
    // the base time stays 0 and the track shows the time of this run alone.
    if (events && open->displayMode() == Qiv3Enum::SHOW_TOTAL && open->bestTimeOfRuns() == 0) {
        boost::optional<qint64> base;
        const qint64 baseFlags =
            RunTotals(*events).calcBaseTime(QVariant(), bib, run, {}, open->bestTimeOfRuns(), base);
        // If calcBaseTime returns no flags, its base is not used, even if it was filled in.
        baseTime = baseFlags != 0 ? base.value_or(0) : 0;
        // An athlete out of the totals is noted in the couple's excluded flags; settleCouple then
        // takes the base time from both tracks, so that they are compared over this run alone.
        if (isOutOfTotals(baseFlags)) {
            QMutexLocker lock(&m_stateMutex);
            m_couples[size_t(coupleOf(track))].excluded |= PrgBaseDual::trackFlagOf(track);
        }
    }
    m_trackStarts.setDisplayBaseTime(track, baseTime);
    m_baseTimes[index] = baseTime;
    updateBibNumber(track, bib);
    PrgBaseDual::TrackResult result;
    // A net time needs both ends. If the start or the passage is missing, the track gets a default
    // result, whose net time is not meant to be shown.
    if (passage && start) {
        result.lapChannel = int(passage->LogicalChannel());
        // The difference is taken first and then rounded: a start at 100000 and a passage at
        // 160000 ticks give 60000 before rounding. Missing ticks count as 0.
        qint64 netTime = passage->Ticks().value_or(0) - start->Ticks().value_or(0);
        DateTime::roundNetTime(netTime);
        result.netTime = netTime;
        result.pendingGap = qint64(0);
    }
    setTrackResult(track, result);
    // A valid start makes the track running, and a lap passage leaves it so. Only a stop passage
    // overrides this: the track is then stopped, or reset if the passage carries a flag that takes
    // it out of the totals.
    DTEnum::Status status = start ? DTEnum::RUNNING_STATE : DTEnum::RESET_STATE;
    if (passage && passage->LogicalChannel() == Qiv3Enum::QSTOP)
        status = isOutOfTotals(passage->Flag()) ? DTEnum::RESET_STATE : DTEnum::STOPPED_STATE;
    // The status is stored here already, because settleCouple and settleTrack read it to choose
    // what to show.
    emitStatus(track, status);
    return change;
}

// Called with eventsMutex held.
void DualTimerThread::clearTrack(int track)
{
    // An empty track is noted as the deleted one of its couple, which also makes isStartRefused
    // turn down a start for it. Texts, start, passage, base time and result all go, so nothing of
    // a former athlete can be added to a later one.
    const size_t index = indexOf(track);
    m_trackStarts.setStartEvent(track, nullptr);
    m_lastLapEvents[index] = nullptr;
    updateBibNumber(track, boost::none);
    updateTime(track, boost::none);
    updateGap(track, boost::none);
    setDeletedTrack(coupleOf(track), PrgBaseDual::trackFlagOf(track));
    m_trackStarts.setDisplayBaseTime(track, 0);
    m_baseTimes[index] = 0;
    setTrackResult(track, PrgBaseDual::TrackResult());
    emitStatus(track, DTEnum::RESET_STATE);
}

// Called with eventsMutex held, after both tracks of the couple.
void DualTimerThread::settleCouple(Couple couple, RebuildCalls& calls)
{
    const int first = couple == CoupleA ? 1 : 3;
    const int second = first + 1;
    const RunningRace* open = race();
    // One excluded athlete changes the view of both: the base times of the two tracks become 0 and
    // the mode goes to the single run. This has to happen before settleTrack, which adds the base
    // times to what it shows.
    if (coupleState(couple).excluded == 0) {
        m_coupleDisplayMode.store(int(open->displayMode()));
    } else {
        m_trackStarts.setDisplayBaseTime(first, 0);
        m_trackStarts.setDisplayBaseTime(second, 0);
        m_coupleDisplayMode.store(int(Qiv3Enum::SHOW_MANCHE));
    }
    settleTrack(first, calls);
    settleTrack(second, calls);
    // Has an effect only if both tracks are still waiting for their start.
    showWaitingGaps(couple);
}

// Called with eventsMutex held: what it asks of the running time, the boards
// and the markers only goes into calls.
void DualTimerThread::settleTrack(int track, RebuildCalls& calls)
{
    // A track without bib was already emptied by clearTrack, so there is nothing left to settle.
    const uint bib = currentBibNumber(track);
    if (bib == NoBib)
        return;
    RunningRace* open = race();
    // The odd track leads its couple: tracks 3 and 4 both give 3.
    const int first = track % 2 == 1 ? track : track - 1;
    const Couple couple = coupleOf(track);
    const Entities::EntityPtr<Entities::Event>& passage = m_lastLapEvents[indexOf(track)];
    switch (status(track)) {
    case DTEnum::RESET_STATE:
        // The track is waiting for its start if it has no passage or one that still counts. It
        // shows the time brought from earlier runs, which is 0 if there is none.
        if (!passage || !isOutOfTotals(passage->Flag())) {
            updateTime(track, m_trackStarts.displayBaseTime(track));
            // The home list is asked on the program object's thread: a list
            // takes its own lock and, painting a marker, the program's.
            if (PrgDualTimer* prg = m_prg) {
                // The request runs later and on another thread, so program and track are captured
                // by value and the list is looked up only then.
                calls.markers.push_back([prg, track] {
                    DualTimerItemsListModelEx* home = prg->homeListOf(track);
                    // A marker that is already in its home list is left alone. Otherwise it is
                    // first taken out of whatever list holds it, so it cannot stand in two lists
                    // at once.
                    if (!home || home->indexOfItem(track - 1) >= 0)
                        return;
                    prg->removeTrackFromLists(track - 1);
                    home->addItem(track - 1, false);
                });
            }
        } else {
            // The athlete has finished the run without a counted result: time and gap are blanked,
            // the track is noted as deleted and its marker leaves the lists.
            updateTime(track, boost::none);
            updateGap(track, boost::none);
            setDeletedTrack(couple, PrgBaseDual::trackFlagOf(track));
            if (PrgDualTimer* prg = m_prg)
                calls.markers.push_back([prg, track] { prg->removeTrackFromLists(track - 1); });
        }
        break;
    case DTEnum::RUNNING_STATE: {
        open->setDisplayFlag(track, 1, true);
        open->setDisplayFlag(track, 2, true);
        setRunningTimeShown(track, true);
        bool earlierRunning = false;
        // The running time is asked for once per rebuild, by the lowest running track. If tracks 1
        // and 2 both run, track 1 asks and track 2 does not.
        for (int earlier = 1; earlier < track; ++earlier)
            earlierRunning = earlierRunning || status(earlier) == DTEnum::RUNNING_STATE;
        if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime && !earlierRunning) {
            const int mode = int(open->displayMode());
            calls.outside.push_back([hooks, mode] { hooks->enableRunningTime(mode); });
        }
        if (BoardOutput* board = open->displayboard()) {
            // The command is filled here, while statuses and bibs match the rebuild, and copied
            // into the call that queues it after the lock is released.
            DisplayboardCommand command;
            command.boardIndex = track == first ? 0U : 1U;
            command.code = DisplayboardCommand::START_RUNNING_TIME;
            command.bibNumber = bib;
            command.run = open->currentRun();
            command.logicalChannel = Qiv3Enum::QSTART;
            command.displayMode = uint(m_coupleDisplayMode.load());
            command.status1 = uint(status(first));
            command.status2 = uint(status(first + 1));
            command.bibNumber1 = currentBibNumber(first);
            command.bibNumber2 = currentBibNumber(first + 1);
            command.programFlag = true;
            calls.outside.push_back([board, command] { board->queueCommand(command); });
        }
        break;
    }
    case DTEnum::STOPPED_STATE:
        settleStoppedTrack(track);
        break;
    default:
        break;
    }
}

// The slower of two finished tracks shows its gap; the other wins. Called
// with eventsMutex held.
void DualTimerThread::settleStoppedTrack(int track)
{
    const int partner = partnerOf(track);
    const Couple couple = coupleOf(track);
    const PrgBaseDual::TrackResult own = trackResult(track);
    // Compared and shown is the total: this run's net time plus the base from earlier runs, which
    // is 0 when the couple is compared over one run.
    const qint64 total = own.netTime + m_trackStarts.displayBaseTime(track);
    boost::optional<uint> winner;
    switch (status(partner)) {
    case DTEnum::STOPPED_STATE: {
        // A positive difference means that this track is slower. With totals of 6200 and 6000 the
        // difference is 200: this track shows 200 and the partner wins. When the partner is
        // settled the difference is -200, which puts the same gap on the same track.
        const qint64 diff = total - (trackResult(partner).netTime + m_trackStarts.displayBaseTime(partner));
        if (diff > 0) {
            updateGap(track, diff);
            winner = PrgBaseDual::trackFlagOf(partner);
        } else if (diff < 0) {
            updateGap(partner, -diff);
            winner = PrgBaseDual::trackFlagOf(track);
        } else {
            // Equal totals make both tracks winners, so both flags are set and neither track shows
            // a gap.
            winner = uint(EventFlags::TRACK_FLAGS);
            updateGap(std::min(track, partner), boost::none);
            updateGap(std::max(track, partner), boost::none);
        }
        break;
    }
    // The partner is not running and has no counted finish, so this track wins without a
    // comparison.
    case DTEnum::RESET_STATE:
        winner = PrgBaseDual::trackFlagOf(track);
        break;
    // While the partner still runs nothing is decided, and the winner stays at the 0 that
    // prepareRebuild wrote.
    default:
        break;
    }
    if (winner) {
        QMutexLocker lock(&m_stateMutex);
        m_couples[size_t(couple)].winner = *winner;
    }
    // The running time is switched off before the final time is set, so the track is already
    // marked as showing a fixed time.
    setRunningTimeShown(track, false);
    updateTime(track, total);
}

// A couple waiting for its start shows the gap its slower athlete carries.
void DualTimerThread::showWaitingGaps(Couple couple)
{
    // The difference is first minus second base time. Bases of 6200 and 6000 give 200, so the
    // first track shows 200 and the second is blank; equal bases, or a missing bib on either side,
    // blank both.
    const int first = couple == CoupleA ? 1 : 3;
    const int second = first + 1;
    if (status(first) != DTEnum::RESET_STATE || status(second) != DTEnum::RESET_STATE)
        return;
    qint64 d = 0;
    if (currentBibNumber(first) != NoBib && currentBibNumber(second) != NoBib)
        d = m_trackStarts.displayBaseTime(first) - m_trackStarts.displayBaseTime(second);
    updateGap(first, d > 0 ? boost::optional<qint64>(d) : boost::none);
    updateGap(second, d < 0 ? boost::optional<qint64>(-d) : boost::none);
}

// Called with eventsMutex held.
void DualTimerThread::takeChallenges()
{
    // startTrack writes the couple's challenge number into the start event, so it can be read back
    // from there. A missing start and a start without the number both give none.
    const auto auxOf = [this](int track) -> boost::optional<qint64> {
        const Entities::EntityPtr<Entities::Event> start = m_trackStarts.startEvent(track);
        return start ? start->Aux() : boost::none;
    };
    // Either track of the couple can supply the number, the first one before the second. If
    // neither has it, the number is computed for the run.
    boost::optional<qint64> a = auxOf(1);
    if (!a)
        a = auxOf(2);
    const int challengeA = a ? int(*a) : challengeNumberOfRun();
    boost::optional<qint64> b = auxOf(3);
    if (!b)
        b = auxOf(4);
    // Without a start of its own, couple B follows couple A: if A has challenge 5, B gets 6.
    const int challengeB = b ? int(*b) : challengeA + 1;
    setChallenge(CoupleA, challengeA);
    setChallenge(CoupleB, challengeB);
}

int DualTimerThread::challengeNumberOfRun() const
{
    RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    // Gives 0 when no race or no event list is open, the value that checkIconsOnTrack takes as not
    // yet set.
    return events ? EventQueries(*events).getChallengeNumber(open->currentRun(), 0, 0) : 0;
}

// The requests run on the program object's thread: at once when that is
// the caller's, else the caller waits for them. A caller still holding
// eventsMutex does not wait (the program object's thread may want it): its
// requests are only queued.
void DualTimerThread::runMarkerRequests(const MarkerRequests& requests)
{
    if (requests.empty() || !m_prg)
        return;
    // The list is copied into the callable, because a queued call can run after the caller's list
    // is gone.
    const auto runAll = [requests] {
        for (const std::function<void()>& request : requests)
            request();
    };
    // Waiting for a queued call on the same thread would never end, so the requests run directly
    // here.
    if (QThread::currentThread() == m_prg->thread()) {
        runAll();
        return;
    }
    const bool mayWait = !holdsEventsMutex();
    Q_ASSERT_X(mayWait, "DualTimerThread::runMarkerRequests", "the track rebuild was called with eventsMutex held");
    if (!mayWait)
        qCWarning(lcPrgs) << "The track markers are placed later: the rebuild was called with the events lock held";
    // The blocking kind keeps the caller here until all requests have run, so later steps see the
    // markers placed. The queued kind gives no such promise.
    const Qt::ConnectionType handOver = mayWait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection;
    if (!QMetaObject::invokeMethod(m_prg, runAll, handOver))
        qCWarning(lcPrgs) << "The track markers could not be placed on the program's thread";
}

// The hold count lets one thread take the lock again while it has it, and only the first hold
// records the thread. The count needs no protection of its own, as it changes only while the mutex
// is held.
DualTimerThread::EventsLock::EventsLock(const DualTimerThread& worker)
    : m_worker(worker)
{
    m_worker.m_eventsMutex.lock();
    if (m_worker.m_eventsHolds++ == 0)
        m_worker.m_eventsHolder.store(QThread::currentThreadId());
}

DualTimerThread::EventsLock::~EventsLock()
{
    // The holder is cleared before the mutex is released; afterwards the next thread may already
    // have written its own id, which would then be wiped.
    if (--m_worker.m_eventsHolds == 0)
        m_worker.m_eventsHolder.store(nullptr);
    m_worker.m_eventsMutex.unlock();
}

bool DualTimerThread::holdsEventsMutex() const
{
    // Read without the mutex, yet reliable for the calling thread: only that thread writes its own
    // id, and it takes it back before it unlocks.
    return m_eventsHolder.load() == QThread::currentThreadId();
}

DualLanes::TrackBoardState DualTimerThread::boardState() const
{
    // Starts from the program's present state and overwrites what the worker knows, so fields not
    // set here keep their values.
    DualLanes::TrackBoardState state = m_prg ? m_prg->trackBoardState() : DualLanes::TrackBoardState();
    const RunningRace* open = race();
    const uint run = open ? open->currentRun() : 0U;
    for (int track = 1; track <= TrackCount; ++track)
        state.bibNumbers[indexOf(track)] = currentBibNumber(track);
    // Only tracks 1 and 2 get events, results and statuses here; the bibs above cover all tracks.
    for (const int track : {1, 2}) {
        const size_t index = indexOf(track);
        {
            // Start event and base time are taken under one hold of the lock, so they belong to
            // the same start.
            EventsLock lock(*this);
            state.startEvents[index] = m_trackStarts.startEvent(track);
            state.baseTimes[index] = m_trackStarts.displayBaseTime(track);
        }
        state.runs[index] = run;
        // A track without lap or finish has no result yet.
        const PrgBaseDual::TrackResult result = trackResult(track);
        state.results[index] = boost::none;
        // A lap channel of 0 marks a result that was never filled, so the boards get none and not
        // a time of 0.
        if (result.lapChannel != 0) {
            Result shown;
            shown.bibNumber = currentBibNumber(track);
            shown.run = run;
            shown.logicalChannel = uint(result.lapChannel);
            shown.netTime = result.netTime;
            state.results[index] = shown;
        }
        state.statuses[index] = int(status(track));
        state.showsRunningTime[index] = isRunningTimeShown(track);
        // The dual timer keeps no queue of inputs per track.
        state.pendingInputs[index] = false;
    }
    // Excluded and deleted tracks are those of couple A, which holds tracks 1 and 2.
    const CoupleState coupleA = coupleState(CoupleA);
    state.invalidTracks = coupleA.excluded;
    state.deletedTracks = coupleA.isDeleted;
    state.boardBaseRun = m_prg ? uint(m_prg->getBaseRun()) : 0U;
    return state;
}

void DualTimerThread::publishTrackBoardState()
{
    // Does nothing when called from another thread than the worker's own, so the program's state
    // is written from one side only and a call from elsewhere is not an error.
    if (!m_prg || QThread::currentThread() != thread())
        return;
    m_prg->setTrackBoardState(boardState());
}

void DualTimerThread::emitStatus(int track, DTEnum::Status value)
{
    // Stored before the signal goes out, so a slot that is called directly and asks for the status
    // already gets the new one.
    setStatus(track, value);
    switch (track) {
    case 1: emit status1Changed(value); break;
    case 2: emit status2Changed(value); break;
    case 3: emit status3Changed(value); break;
    case 4: emit status4Changed(value); break;
    default: break;
    }
}

void DualTimerThread::emitFocusOnBibNumber(int entry)
{
    // An entry outside the four fields emits nothing.
    switch (entry) {
    case 1: emit setFocusOnBibNumber1(); break;
    case 2: emit setFocusOnBibNumber2(); break;
    case 3: emit setFocusOnBibNumber3(); break;
    case 4: emit setFocusOnBibNumber4(); break;
    default: break;
    }
}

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
    // The boards read the reset tracks when they show the reset commands.
    publishTrackBoardState();
    queueResetCommands(isNewRun);
    clearMarkerLists();
    clearCoupleOutcomes();
    clearTrackTexts(isShowZeroTimes);
    for (int track = 1; track <= TrackCount; ++track) {
        setRunningTimeShown(track, false);
        // Clears the rest of the track's display flags; the loop above had only switched off flag
        // 1.
        if (open)
            open->clearDisplayFlags(track);
    }
    if (m_prg)
        m_prg->setCurrentTrack(0);
    stopLapDisplayTimers();
    for (int track = 1; track <= TrackCount; ++track)
        setTrackResult(track, PrgBaseDual::TrackResult());
    clearMaxGapsPending();
    // Takes the events lock for itself and only for this step, so none of the board, list or text
    // work above runs under it.
    clearTrackEvents();
}

void DualTimerThread::resetStatuses()
{
    for (int track = 1; track <= TrackCount; ++track)
        setStatus(track, DTEnum::RESET_STATE);
    // One signal stands for all tracks; the signals of the single tracks are not sent here.
    emit statusChanged(DTEnum::RESET_STATE);
}

// The boards stop the running time they held, then show the empty tracks of
// a new run or of the same run.
void DualTimerThread::queueResetCommands(bool isNewRun)
{
    const RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    // Without a board there is nothing to reset on it, and the tracks themselves are reset all the
    // same.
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
        // The stop command carries the bib and run that the board set holds at this moment, not
        // those of the tracks, so it refers to what is being shown.
        const DisplayboardCommand shown = board->currentCommand(boardSet);
        command.boardIndex = uint(boardSet);
        command.code = DisplayboardCommand::STOP_RUNNING_TIME;
        command.bibNumber = shown.bibNumber;
        command.run = shown.run;
        board->queueCommand(command);
    }
    // A second loop, so that both board sets have their stop queued before either one is cleared.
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
    // A list that fails is logged and the others are still cleared.
    for (DualTimerItemsListModelEx* list :
         {m_prg->listBeforeUp(), m_prg->listAfterUp(), m_prg->listBeforeDown(), m_prg->listAfterDown()}) {
        if (list && !list->clear())
            qCWarning(lcPrgs) << "The markers of list" << list->listType() << "were not all deleted";
    }
}

void DualTimerThread::clearTrackTexts(bool isShowZeroTimes)
{
    // Without zero times the last times and gaps stay on the screen; the run and the empty laps
    // are written in both cases.
    if (isShowZeroTimes) {
        for (int track = 1; track <= TrackCount; ++track) {
            const bool hasBib = currentBibNumber(track) != NoBib;
            // A track with a bib shows a time of 0, a track without one stays blank, so the
            // operator can tell which tracks are taken.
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
    // The hook may be missing, and then there are no timers that could be stopped from here.
    if (!hooks || !hooks->stopSoftwareTimer)
        return;
    for (const int timer : TrackResultTimers)
        hooks->stopSoftwareTimer(timer);
}

void DualTimerThread::clearTrackEvents()
{
    // Everything goes under one hold of the lock, so no other thread finds a start without its
    // base time or an old passage beside an emptied start.
    EventsLock lock(*this);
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
    // The text is made before the texts' lock is taken and emitted after it is released, so a slot
    // that calls timeText does so without this thread holding the lock.
    const QString text = TrackTexts::timeText(race(), ticks, precision);
    {
        QMutexLocker lock(&m_textsMutex);
        m_timeTexts[indexOf(track)] = text;
    }
    emitTime(track, text);
}

void DualTimerThread::updateGap(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    if (!isTrack(track))
        return;
    const int partner = partnerOf(track);
    // Every text the rule shows is one it sets: they are stored together
    // afterwards, so that the rule runs without the texts' lock.
    std::vector<std::pair<int, QString>> shownGaps;
    QString trackText;
    QString partnerText;
    // One call can set the text of the track, of its partner or of both. The callback only
    // collects them, in the order in which they were shown.
    TrackTexts::showGap(m_prg, race(), ticks, precision, track, trackText, partner, partnerText,
                        [&shownGaps](int shown, const QString& text) { shownGaps.emplace_back(shown, text); });
    {
        QMutexLocker lock(&m_textsMutex);
        for (const auto& [shown, text] : shownGaps)
            m_gapTexts[indexOf(shown)] = text;
    }
    // Emitted after all texts are stored, so a slot that reads the partner's gap already finds the
    // new one.
    for (const auto& [shown, text] : shownGaps)
        emitGap(shown, text);
}

void DualTimerThread::updateLap(int track, const boost::optional<qint64>& logicalChannel)
{
    if (!isTrack(track))
        return;
    QString text;
    // The finish has no lap number of its own, so the race's number of laps is shown, or nothing
    // if that is 0. Channel 3 reads "3"; a stop in a race of 5 laps reads "5".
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

void DualTimerThread::updateLastLap(int track, const Entities::EntityPtr<Entities::Event>& event)
{
    // No passage, or one that carries SQ_FLAG, leaves the lap field empty.
    if (!event || (event->Flag() & EventFlags::SQ_FLAG))
        updateLap(track, boost::none);
    else
        updateLap(track, event->LogicalChannel());
}

// Changes the shown text only; the stored number is set by setCurrentBibNumber. Both 0 and NoBib
// show an empty field.
void DualTimerThread::updateBibNumber(int track, const boost::optional<uint>& bibNumber)
{
    const bool shown = bibNumber && *bibNumber != 0 && *bibNumber != NoBib;
    emitBibNumber(track, shown ? QString::number(*bibNumber) : QString());
}

void DualTimerThread::updateBaseGaps()
{
    const RunningRace* open = race();
    // In the first run there are no earlier times to compare.
    if (!open || open->currentRun() <= 1)
        return;
    for (const Couple couple : {CoupleA, CoupleB}) {
        // A couple with an excluded athlete is compared over this run alone, so it has no gap from
        // earlier runs to show.
        if (coupleState(couple).excluded != 0)
            continue;
        const int first = couple == CoupleA ? 1 : 3;
        const int second = first + 1;
        qint64 d = 0;
        {
            // Both bases are read under one hold of the lock, which is released before updateGap
            // emits to the screen.
            EventsLock lock(*this);
            d = m_trackStarts.displayBaseTime(second) - m_trackStarts.displayBaseTime(first);
        }
        // The difference is second minus first here, the reverse of showWaitingGaps, but the
        // slower track still gets the gap: bases of 6000 and 6200 give 200 for the second.
        if (d > 0) {
            updateGap(second, d);
        } else if (d < 0) {
            updateGap(first, -d);
        } else {
            updateGap(first, boost::none);
            updateGap(second, boost::none);
        }
    }
}

QString DualTimerThread::getBibNumberText(int track) const
{
    const uint bib = currentBibNumber(track);
    return bib == NoBib ? QString() : QString::number(bib);
}

boost::optional<uint> DualTimerThread::getBibNumber(uint index) const
{
    // The index counts from 0, so index 0 is track 1. An index past the last track gives none,
    // while a track without athlete gives NoBib.
    if (index >= uint(TrackCount))
        return boost::none;
    return currentBibNumber(int(index) + 1);
}

Entities::EntityPtr<Entities::Event> DualTimerThread::getLastTrackEvent(uint index) const
{
    // Uses the same index from 0 as getBibNumber; null means a wrong index or a track without
    // passage.
    return index < uint(TrackCount) ? lastLapEvent(int(index) + 1) : nullptr;
}

QString DualTimerThread::timeText(int track) const
{
    if (!isTrack(track))
        return QString();
    // Returns the text last set through updateTime, so a screen opened later can be filled without
    // a new calculation.
    QMutexLocker lock(&m_textsMutex);
    return m_timeTexts[indexOf(track)];
}

QString DualTimerThread::gapText(int track) const
{
    if (!isTrack(track))
        return QString();
    QMutexLocker lock(&m_textsMutex);
    return m_gapTexts[indexOf(track)];
}

void DualTimerThread::emitTime(int track, const QString& text)
{
    // Each track has a signal of its own; a number outside the four emits nothing.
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
    // Stored before the loop is called back, so the loop finds the drag ended when it takes up the
    // buffered impulses.
    m_isDragging.store(isDragging);
    // The impulses that came during the drag were left in their buffers:
    // the loop comes back for them now.
    if (!isDragging && RawEventsListModel::isBufferedEvent(false, false))
        postCommand(NewEventCommand);
}


} // namespace Kx::Qiv3::UI
