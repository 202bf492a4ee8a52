// What acts on the boards as a whole: the displayboard key's lock on one
// athlete, blanking and bringing back every board, showing an athlete again
// after his data changed, the rolling ranking and the redraw after the
// rankings changed.
#include "displayboard/runningdisplayboard.h"

#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "displayboard/runningboardset.h"
#include "events/eventslistmodelex.h"
#include "events/laneheats.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QScopeGuard>

namespace Kx::Qiv3::UI {

namespace {

using ControlCommand = DisplayboardCommand;

// The scheduler's event that ticks the internal page every command passes.
constexpr int TickPageEvent = 5;
// The rolling ranking starts over past this position, and, rolling by
// pages, when the next page would start at or past the other.
constexpr uint LastRollingTop = 98;
// Compared with >=, while the limit above is compared with >: a next page starting at 95 is still
// shown and one at 96 wraps, whereas a top of 98 still steps on to 99 before the roll starts over.
constexpr uint LastRollingPageStart = 96;
// The swimming heat's state bit that lets its ranking roll.
constexpr uint HeatRankingRolls = 4;

// Bib number 0 and an unset bib both mean that there is no athlete; the lock paths then queue
// nothing to show.
bool isAthlete(const boost::optional<uint>& bibNumber)
{
    return bibNumber && *bibNumber != 0;
}

// Without an open race the mode falls back to SHOW_MANCHE, so commands can be queued with a
// definite mode at any time.
uint raceDisplayMode(const RunningRace* race)
{
    return uint(race ? race->displayMode() : Qiv3Enum::SHOW_MANCHE);
}

} // namespace

// --- The lock ---

RunningDisplayboard::BoardAthlete RunningDisplayboard::boardAthlete() const
{
    // Reads board set 0 only. lockShowing stores its lock on whichever set it was given, so a lock
    // placed on set 1 does not appear here.
    const DisplayboardCommand locked = lockedCommand(0);
    return BoardAthlete{locked.bibNumber, locked.run};
}

void RunningDisplayboard::setBoardAthlete(const boost::optional<uint>& bibNumber, uint run)
{
    // Starts from a blank command, so that no other field of an earlier lock survives under the
    // new athlete.
    DisplayboardCommand locked;
    locked.bibNumber = bibNumber;
    locked.run = run;
    setLockedCommand(0, locked);
}

RunningDisplayboard::BoardAthlete RunningDisplayboard::lockRequest() const
{
    const BoardSet& set = boardSet(0);
    QMutexLocker lock(&set.mutex);
    return BoardAthlete{set.secondCommand.bibNumber, set.secondCommand.run};
}

// The request lives in secondCommand, apart from the lock itself. Only bib and run are written;
// the other fields keep their values. handleLockKey withdraws a request by unsetting just the bib,
// so a request without a bib is none, whatever its run still says.
void RunningDisplayboard::setLockRequest(const boost::optional<uint>& bibNumber, uint run)
{
    BoardSet& set = boardSet(0);
    QMutexLocker lock(&set.mutex);
    set.secondCommand.bibNumber = bibNumber;
    set.secondCommand.run = run;
}

void RunningDisplayboard::showCurrentAthlete(int board, uint bibNumber, uint run, uint logicalChannel)
{
    showCurrentAthlete(board, boost::optional<uint>(bibNumber), run, logicalChannel, TrackValues());
}

void RunningDisplayboard::showCurrentAthlete(int boardSet, const boost::optional<uint>& bibNumber, uint run,
                                             uint logicalChannel, const TrackValues& tracks)
{
    // This runs inside lockShowing, with the set's mutex held and the old showing already reset.
    // The running time is chosen only when the race has its running time flag on and is not a
    // simple stopwatch; all other cases show a recorded time or the athlete alone.
    lockShowing(boardSet, bibNumber, run, [&](uint index, uint bib) {
        const bool isStopwatch = raceProgramType() == RaceParameters::SimpleStopwatchProgram;
        // The stopwatch shows the athlete at the channel it showed him.
        const uint channel = isStopwatch ? this->boardSet(index).currentCommand.logicalChannel : logicalChannel;
        const RunningRace* open = race();
        if (open && open->runningTimeFlag() && !isStopwatch)
            queueRunningTime(index, bib, run, tracks);
        else
            queueAthleteStanding(index, bib, run, channel);
    });
}

void RunningDisplayboard::showCurrentAthleteQueued(int boardSet, const boost::optional<uint>& bibNumber, uint run,
                                                   uint logicalChannel, const TrackValues& tracks)
{
    lockShowing(boardSet, bibNumber, run, [&](uint index, uint bib) {
        // Unlike showCurrentAthlete, the choice rests on the recorded events and not on the race's
        // running time flag. The channel is passed on only with SHOW_TIME, because the other two
        // codes do not refer to one recorded time.
        const uint code = queuedLockCode(bib, run, logicalChannel);
        const bool isTime = code == ControlCommand::SHOW_TIME;
        queueCommand(index, code, bib, run, isTime ? logicalChannel : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL),
                     raceDisplayMode(race()), boost::none, boost::none, tracks.status1, tracks.status2,
                     tracks.bibNumber1, tracks.bibNumber2, boost::none, true);
    });
}

// Common frame of both ways to lock. The caller supplies only the step that queues the showing;
// resetting, executing, storing the lock and announcing it happen here in a fixed order. The step
// is skipped when there is no athlete or when he is already shown, but the lock is stored in
// either case.
void RunningDisplayboard::lockShowing(int boardSet, const boost::optional<uint>& bibNumber, uint run,
                                      const std::function<void(uint boardIndex, uint bibNumber)>& queueShowing)
{
    // Checked while the number is still signed: after the cast a negative set number would become
    // a huge index.
    if (!isBoardSet(boardSet))
        return;
    const uint index = uint(boardSet);
    {
        QMutexLocker lock(&this->boardSet(index).mutex);
        // The order of the two tests matters: resetForLock wipes the board set as a side effect,
        // so it must not run when there is no athlete to put in its place.
        if (isAthlete(bibNumber) && resetForLock(index, bibNumber, run)) {
            queueShowing(index, *bibNumber);
            executeCommands(index);
        }
        // Stored last, since resetForLock has just emptied the lock. Without an athlete this
        // writes the unset or zero bib, which leaves the set locked on nobody.
        lockOn(index, bibNumber, run);
    }
    // Announced after the mutex is released, so that directly connected slots do not run while
    // this function holds the board set.
    announceLock();
}

// What the events model holds of the athlete decides: his time at the
// channel, his running time once started, else the athlete alone.
uint RunningDisplayboard::queuedLockCode(uint bibNumber, uint run, uint logicalChannel) const
{
    // The most specific showing wins. For a finish channel, an athlete with a finish event gets
    // SHOW_TIME, one with only a start event gets START_RUNNING_TIME, and one with neither gets
    // SHOW_ATHLETE. A start event found at the requested channel gives the running time too, not
    // the start time.
    if (findAthleteEvent(bibNumber, run, logicalChannel))
        return logicalChannel == Qiv3Enum::QSTART ? ControlCommand::START_RUNNING_TIME : ControlCommand::SHOW_TIME;
    if (logicalChannel != 0 && findAthleteEvent(bibNumber, run, Qiv3Enum::QSTART))
        return ControlCommand::START_RUNNING_TIME;
    return ControlCommand::SHOW_ATHLETE;
}

void RunningDisplayboard::handleLockKey(int board, uint bibNumber, uint run, uint logicalChannel)
{
    handleLockKey(board, boost::optional<uint>(bibNumber), run, logicalChannel, TrackValues());
}

// Releases the lock instead of setting one: the lock and any pending request on the set are
// dropped first, then the given athlete is shown unlocked. With no athlete, or bib 0, nothing is
// queued and the board keeps what it shows.
void RunningDisplayboard::handleLockKey(int boardSet, const boost::optional<uint>& bibNumber, uint run,
                                        uint logicalChannel, const TrackValues& tracks)
{
    if (!isBoardSet(boardSet))
        return;
    const uint index = uint(boardSet);
    BoardSet& set = this->boardSet(index);
    {
        QMutexLocker lock(&set.mutex);
        set.lockedCommand.reset();
        set.secondCommand.bibNumber = boost::none;
        if (isAthlete(bibNumber)) {
            queueCommand(0, ControlCommand::STOP_RUNNING_TIME, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                         Qiv3Enum::NO_DISPLAY_MODE, boost::none, boost::none, boost::none, boost::none, boost::none,
                         boost::none, boost::none, true);
            RunningRace* open = race();
            if (open && open->runningTimeFlag()) {
                open->setRaceBoardFlag(true);
                queueRunningTime(index, *bibNumber, run, tracks);
            } else {
                queueAthleteStanding(index, *bibNumber, run, logicalChannel);
            }
            executeCommands(index);
        }
    }
    announceLock();
}

void RunningDisplayboard::handleLockKey()
{
    // Without a lock there is nothing to release, so the stored command is left alone. Otherwise
    // an empty command replaces the lock of board set 0.
    if (!isLocked())
        return;
    setLockedCommand(0, DisplayboardCommand());
}

// A lock on another athlete than the one shown starts the board set afresh.
bool RunningDisplayboard::resetForLock(uint boardIndex, const boost::optional<uint>& bibNumber, uint run)
{
    BoardSet& set = boardSet(boardIndex);
    set.lockedCommand.reset();
    const DisplayboardCommand& shown = set.currentCommand;
    // Bib and run must both match to count as the same athlete. With bib 12 in run 1 shown, a lock
    // on bib 12 in run 2 resets the set, while one on bib 12 in run 1 returns false and leaves the
    // picture untouched. The simple stopwatch resets in both cases.
    const bool isOther = shown.bibNumber != bibNumber || shown.run != run;
    if (!isOther && raceProgramType() != RaceParameters::SimpleStopwatchProgram)
        return false;
    resetBoardSet(boardIndex);
    return true;
}

// Call with the set's mutex held, as the queue is emptied here without taking it. The tick event,
// the hold timer and the waiting commands all go, because any of them could still act for the
// previous athlete after the new one is shown.
void RunningDisplayboard::resetBoardSet(uint boardIndex)
{
    resetBoard(int(boardIndex));
    stopTickEvent();
    stopHoldTimer(boardIndex);
    boardSet(boardIndex).queue.clear();
}

void RunningDisplayboard::stopTickEvent() const
{
    if (const CyclicScheduler* events = scheduler())
        events->stop(TickPageEvent);
}

// The running time of the athlete.
void RunningDisplayboard::queueRunningTime(uint boardIndex, uint bibNumber, uint run, const TrackValues& tracks)
{
    queueCommand(boardIndex, ControlCommand::START_RUNNING_TIME, bibNumber, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                 raceDisplayMode(race()), boost::none, boost::none, tracks.status1, tracks.status2,
                 tracks.bibNumber1, tracks.bibNumber2, boost::none, true);
}

// The athlete's time at the channel, or the athlete alone without one.
void RunningDisplayboard::queueAthleteStanding(uint boardIndex, uint bibNumber, uint run, uint logicalChannel)
{
    if (findAthleteEvent(bibNumber, run, logicalChannel))
        queueAthleteTime(boardIndex, bibNumber, run, logicalChannel);
    else
        queueAthleteAlone(boardIndex, bibNumber, run, TrackValues());
}

// His time at the channel, held for the stop and lap pauses.
void RunningDisplayboard::queueAthleteTime(uint boardIndex, uint bibNumber, uint run, uint logicalChannel)
{
    queueCommand(boardIndex, ControlCommand::SHOW_TIME, bibNumber, run, logicalChannel, raceDisplayMode(race()),
                 stopHold(), lapHold(), boost::none, boost::none, boost::none, boost::none, boost::none, true);
}

void RunningDisplayboard::queueAthleteAlone(uint boardIndex, uint bibNumber, uint run, const TrackValues& tracks)
{
    queueCommand(boardIndex, ControlCommand::SHOW_ATHLETE, bibNumber, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                 raceDisplayMode(race()), boost::none, boost::none, tracks.status1, tracks.status2,
                 tracks.bibNumber1, tracks.bibNumber2, boost::none, true);
}

// Gives a null event when there is no events model. Callers take that as no time recorded:
// queueAthleteStanding then shows the athlete alone, and refreshBoardSet blanks a shown time.
Entities::EntityPtr<Entities::Event> RunningDisplayboard::findAthleteEvent(uint bibNumber, uint run,
                                                                           uint logicalChannel) const
{
    const EventsListModelEx* events = eventsModel();
    if (!events)
        return {};
    return events->findPrevious(QVariant(), bibNumber, run, logicalChannel, Entities::EntityPtr<Entities::Event>(),
                                0, EventFlags::VOID_EVENT_FLAGS);
}

// Called with the board set's lock held.
void RunningDisplayboard::lockOn(uint boardIndex, const boost::optional<uint>& bibNumber, uint run)
{
    DisplayboardCommand& locked = boardSet(boardIndex).lockedCommand;
    locked.reset();
    locked.bibNumber = bibNumber;
    locked.run = run;
}

// The device's displayboard indicator follows the lock; this device has
// none to switch.
void RunningDisplayboard::announceLock()
{
    if (!isCleared())
        emit isDisplayboardLockedChanged();
}

// --- Clear and re-enable ---

void RunningDisplayboard::clear(bool setCleared, bool isClearNoName)
{
    // Read before the sets are cleared, because clearBoardSet drops the locks and the change could
    // no longer be told afterwards.
    const bool wasLocked = isLocked();
    {
        // Set 0 is locked before set 1, as in refreshRankingCommands; taking them in the opposite
        // order in one place could deadlock two threads.
        QMutexLocker set0(&boardSet(0).mutex);
        QMutexLocker set1(&boardSet(1).mutex);
        uint code = isClearNoName ? ControlCommand::CLEAR_NO_NAME : ControlCommand::CLEAR;
        // A dual lane race overrides the choice made just above, so isClearNoName has no effect
        // there.
        if (isDualLaneRace())
            code = ControlCommand::CLEAR_DUAL_LANES;
        // With setCleared the boards enter the cleared state, and a second such call returns here
        // without blanking again. Without it the boards are blanked once but the state stays as it
        // is, so later commands are not held back by it.
        if (setCleared) {
            if (isCleared() || isClosing())
                return;
            m_isCleared.store(true);
            emit isClearedChanged();
        }
        stopTickEvent();
        for (uint index = 0; index < uint(BoardSetCount); ++index)
            clearBoardSet(index, code);
    }
    if (wasLocked)
        emit isDisplayboardLockedChanged();
}

void RunningDisplayboard::clearBoardSet(uint boardIndex, uint code)
{
    BoardSet& set = boardSet(boardIndex);
    // Lock, request, timer and queue are dropped before the blank is sent, so that nothing left
    // over can draw on top of it. The blank goes straight to the pages instead of through the
    // queue, and is then recorded as the current command. Both set mutexes are held by clear.
    set.lockedCommand.reset();
    set.secondCommand.reset();
    resetBoard(int(boardIndex));
    stopHoldTimer(boardIndex);
    set.queue.clear();
    DisplayboardCommand blank;
    blank.code = code;
    blank.boardIndex = boardIndex;
    runPages(blank);
    set.currentCommand = blank;
}

void RunningDisplayboard::applyPreset(const QVector<int>& functions, bool isNewRace)
{
    applyPreset(functions, isNewRace, boost::none, boost::none);
}

QVector<RunningDisplayboard::AppliedPreset> RunningDisplayboard::appliedPresets() const
{
    QMutexLocker lock(&m_presetsMutex);
    return m_appliedPresets;
}

void RunningDisplayboard::reenable(bool refresh, bool resendLastCommand)
{
    // A refresh is for boards that are shown; a plain re-enable for boards
    // that are cleared.
    if (isClosing() || refresh == isCleared())
        return;
    m_isCleared.store(false);
    emit isClearedChanged();
    {
        QMutexLocker lock(&m_mutex);
        // A top of 0 keeps rankScrollStep idle until a position is set again, and the restart mark
        // makes its first step after that begin at 1.
        m_rankScroll = RankScroll{0, 0, true};
    }
    m_isReenabled.store(true);
    const RunningRace* open = race();
    // From here on only the resending is skipped: the cleared state, the roll and the re-enabled
    // mark have already been updated.
    if (!resendLastCommand || (open && open->boardResendForbidden()))
        return;
    // Every active page gets CHECK_RESET before the boards are rebuilt.
    const DisplayFunctionMap pages = activeBdispFunctions();
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        askActivePage(page.value(), ControlCommand::CHECK_RESET, page.key());
    rebuildBoards();
}

// --- Showing an athlete again ---

void RunningDisplayboard::refreshAthlete(uint bibNumber, uint run)
{
    {
        // This mutex is released before any board set is locked. rankScrollStep and
        // refreshRankingCommands take it while holding a set's mutex, so holding it across
        // refreshBoardSet would reverse the order and could deadlock.
        QMutexLocker lock(&m_mutex);
        m_refreshedAthletes.add(BoardAthlete{bibNumber, run});
    }
    for (uint index = 0; index < uint(BoardSetCount); ++index)
        refreshBoardSet(index, bibNumber, run);
}

QVector<RunningDisplayboard::BoardAthlete> RunningDisplayboard::refreshedAthletes() const
{
    QMutexLocker lock(&m_mutex);
    return m_refreshedAthletes.toVector();
}

void RunningDisplayboard::refreshBoardSet(uint boardIndex, uint bibNumber, uint run)
{
    BoardSet& set = boardSet(boardIndex);
    QMutexLocker lock(&set.mutex);
    const DisplayboardCommand& shown = set.currentCommand;
    // Only a set that still shows this very athlete and run is redrawn; a blank board or a stopped
    // running time stays as it is.
    if (shown.code == ControlCommand::STOP_RUNNING_TIME || shown.code == ControlCommand::CLEAR
        || shown.bibNumber != bibNumber || shown.run != run)
        return;
    if (ControlCommand::isTimeFamily(shown.code))
        stopHoldTimer(boardIndex);
    // A copy is changed and queued, so the record of what is currently shown is not altered by
    // turning the code into CLEAR below.
    auto again = DisplayboardCommandPtr::create(shown);
    // A time whose event is gone is blanked rather than shown stale.
    if (again->code == ControlCommand::SHOW_TIME && !findAthleteEvent(bibNumber, run, again->logicalChannel)) {
        again->code = ControlCommand::CLEAR;
        again->holdTime = boost::none;
    }
    // Put at the front, so the corrected picture comes before commands that were already waiting
    // and does not replace a later one.
    set.queue.pushFront(again);
    executeCommands(boardIndex);
}

void RunningDisplayboard::showEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    if (!event)
        return;
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    const uint channel = uint(event->LogicalChannel());
    BoardSet& set = boardSet(0);
    QMutexLocker lock(&set.mutex);
    // While the board is locked on an athlete, events of others are ignored. The run is not
    // compared, so another run of the locked athlete still gets through.
    if (isAthlete(set.lockedCommand.bibNumber) && set.lockedCommand.bibNumber != bib)
        return;
    resetBoard(0);
    set.queue.clear();
    const uint mode = raceDisplayMode(race());
    const auto queueTime = [&](uint logicalChannel, uint displayMode, const boost::optional<uint>& stop,
                               const boost::optional<uint>& lap) {
        queueCommand(0, ControlCommand::SHOW_TIME, bib, run, logicalChannel, displayMode, stop, lap, boost::none,
                     boost::none, boost::none, boost::none, boost::none, true);
    };
    // Outside single and group starts, and for channels other than the finish, one showing with
    // the normal holds is enough.
    if (!isSingleStartRace() || channel != Qiv3Enum::QSTOP) {
        queueTime(channel, mode, stopHold(), lapHold());
        return;
    }
    // A finish shows the run, the laps and the total in turn; the last
    // stays.
    if (run >= 2 && mode == Qiv3Enum::SHOW_TOTAL) {
        queueTime(Qiv3Enum::QSTOP, Qiv3Enum::SHOW_MANCHE, stopHold() / 2, lapHold() / 2);
        queueTime(Qiv3Enum::QSTOP, Qiv3Enum::SHOW_TOTAL, boost::none, boost::none);
    } else if (showLap() && mode != Qiv3Enum::SHOW_LAP) {
        queueTime(Qiv3Enum::QSTOP, Qiv3Enum::SHOW_MANCHE, stopHold() / 3, lapHold() / 3);
        queueTime(Qiv3Enum::QSTOP, Qiv3Enum::SHOW_LAP, stopHold() / 3, lapHold() / 3);
        queueTime(Qiv3Enum::QSTOP, Qiv3Enum::SHOW_TOTAL, boost::none, boost::none);
    } else {
        queueTime(Qiv3Enum::QSTOP, mode, boost::none, boost::none);
    }
}

bool RunningDisplayboard::isSingleStartRace() const
{
    const int type = raceProgramType();
    return type == RaceParameters::SingleStartProgram || type == RaceParameters::GroupStartProgram;
}

void RunningDisplayboard::removeShowAthleteCommands()
{
    BoardSet& set = boardSet(0);
    QMutexLocker lock(&set.mutex);
    // Only waiting commands are removed; an athlete already on the board stays there.
    set.queue.removeIf([](const DisplayboardCommand& command) { return command.code == ControlCommand::SHOW_ATHLETE; });
}

bool RunningDisplayboard::isRunningTimeShownFor(uint bibNumber, uint run) const
{
    // Works on a copy of the current command, so code, bib and run are compared on the same
    // values.
    const DisplayboardCommand shown = currentCommand(0);
    return shown.code == ControlCommand::START_RUNNING_TIME && shown.bibNumber && *shown.bibNumber == bibNumber
           && shown.run == run;
}

// --- The rolling ranking ---

uint RunningDisplayboard::rankScrollTop() const
{
    QMutexLocker lock(&m_mutex);
    return m_rankScroll.top;
}

uint RunningDisplayboard::rankScrollNextStart() const
{
    QMutexLocker lock(&m_mutex);
    return m_rankScroll.nextStart;
}

bool RunningDisplayboard::rankScrollRestarts() const
{
    QMutexLocker lock(&m_mutex);
    return m_rankScroll.restart;
}

void RunningDisplayboard::setRankScroll(uint top, uint nextStart)
{
    QMutexLocker lock(&m_mutex);
    m_rankScroll.top = top;
    m_rankScroll.nextStart = nextStart;
}

void RunningDisplayboard::advanceRankScrollNextStart()
{
    QMutexLocker lock(&m_mutex);
    ++m_rankScroll.nextStart;
}

void RunningDisplayboard::restartRankScroll()
{
    QMutexLocker lock(&m_mutex);
    m_rankScroll.restart = true;
}

void RunningDisplayboard::rankScrollStep()
{
    // A top of 0 means that no ranking is rolling. A hold timer still running on board set 1,
    // where the ranking rolls, also skips the step, so the page now shown gets its full pause.
    if (isCleared() || rankScrollTop() == 0 || !isRankScrollDue() || isHoldTimerRunning(1))
        return;
    RankingsListModelEx* rankings = rankingsModel();
    if (!rankings)
        return;
    // Board set 0's lock comes before board set 1's.
    const DisplayboardCommand shown = currentCommand(0);
    BoardSet& set = boardSet(1);
    QMutexLocker lock(&set.mutex);
    uint rows = 0;
    {
        // The row count is read under the model's own lock, which the guard releases at the end of
        // this block, before the scroll state's mutex is taken.
        rankings->lock();
        const auto unlock = qScopeGuard([rankings] { rankings->unlock(); });
        rows = rankings->getRankCountByGroup();
    }
    nextRankScrollTop(rows);
    const uint pause = pauseScrollHundredths();
    // The command carries no position: nextRankScrollTop has already stored the new top in the
    // shared scroll state. The athlete, run and display mode are those of board set 0, and the
    // same pause serves as stop and lap hold.
    queueCommand(1, ControlCommand::SCROLL_RANKING, shown.bibNumber, shown.run, Qiv3Enum::QSTOP, shown.displayMode,
                 pause, pause, boost::none, boost::none, boost::none, boost::none, boost::none, true);
}

// A swimming ranking rolls while its heat asks for it; any other while it
// has rows.
bool RunningDisplayboard::isRankScrollDue() const
{
    if (raceProgramType() == RaceParameters::SwimmingProgram) {
        const LaneHeats* heats = laneHeatsOf(race());
        const auto heat = heats ? heats->currentHeat() : boost::none;
        return heat && (heat->flags & HeatRankingRolls) != 0;
    }
    RankingsListModelEx* rankings = rankingsModel();
    return rankings && !rankings->isEmpty();
}

// Moves the stored top on by one row or one page and returns it; positions count from 1. Rolling
// by rows with 10 rows and no limit, top 9 becomes 10 and the next step returns to 1. An empty
// ranking also gives 1.
uint RunningDisplayboard::nextRankScrollTop(uint rows)
{
    const uint highest = maxScrollIndex();
    // Tested on the top before it moves, hence >=: a top equal to the row count has already shown
    // the last row. A highest index of 0 sets no limit, while 5 lets the top reach 5 and then
    // start over.
    const auto isPast = [&](uint position, uint last) {
        return position >= rows || (highest != 0 && position >= highest) || position > last;
    };
    QMutexLocker lock(&m_mutex);
    RankScroll& scroll = m_rankScroll;
    if (scroll.restart) {
        scroll = RankScroll{1, 1, false};
    } else if (isPast(scroll.top, LastRollingTop)) {
        scroll.top = scroll.nextStart = 1;
    } else if (isRotatingRankByPage()) {
        // With 10 rows and no limit, a next start of 6 becomes the top, whereas 11 wraps and both
        // values return to 1. Without a wrap nextStart is left alone here; it has to be moved on
        // through setRankScroll or advanceRankScrollNextStart, or the same page comes again.
        const bool wraps = scroll.nextStart > rows || (highest != 0 && scroll.nextStart >= highest)
                           || scroll.nextStart >= LastRollingPageStart;
        scroll.top = wraps ? 1 : scroll.nextStart;
        if (wraps)
            scroll.nextStart = 1;
    } else {
        ++scroll.top;
    }
    return scroll.top;
}

// --- The rankings changed ---


void RunningDisplayboard::refreshRankingCommands()
{
    QMutexLocker set0(&boardSet(0).mutex);
    QMutexLocker set1(&boardSet(1).mutex);
    RunningRace* open = race();
    const bool changed = open && open->rankingChangedFlag();
    bool restarted = false;
    {
        QMutexLocker lock(&m_mutex);
        // Only a ranking that is rolling starts over. The restart mark is left off, because the
        // top is already set to 1; the next step then moves on from there.
        restarted = m_rankScroll.top != 0 && changed;
        if (restarted)
            m_rankScroll = RankScroll{1, 1, false};
    }
    // Done outside the block, after the scroll state's mutex has been released.
    if (restarted)
        clearShownTopPositions();
    if (open)
        open->setRankingChangedFlag(false);
    for (uint index = 0; index < uint(BoardSetCount); ++index)
        passRankingChange(index);
}

void RunningDisplayboard::passRankingChange(uint boardIndex)
{
    // A copy, so that running the pages cannot change the command this function is still working
    // from.
    const DisplayboardCommand shown = boardSet(boardIndex).currentCommand;
    // A shown time is run through the pages again only while its event still exists. The refresh
    // below goes to the active pages in any case, whatever the board shows.
    if (ControlCommand::isTimeFamily(shown.code) && isAthlete(shown.bibNumber)
        && findAthleteEvent(*shown.bibNumber, shown.run, shown.logicalChannel))
        runPages(shown);
    DisplayboardCommand refresh = shown;
    refresh.code = ControlCommand::REFRESH_RANKING;
    runActivePages(refresh);
}


void RunningDisplayboard::syncCurrentGroup()
{
    const DisplayboardCommand shown = currentCommand(0);
    // The ranking follows the athlete's group only while his running time is shown, and not in
    // SHOW_GROUP mode.
    if (shown.code != ControlCommand::START_RUNNING_TIME || !isAthlete(shown.bibNumber)
        || shown.displayMode == Qiv3Enum::SHOW_GROUP)
        return;
    GroupsListModelEx* groups = groupsModel();
    RankingsListModelEx* rankings = rankingsModel();
    if (!groups || !rankings || !groups->exist(shown.run))
        return;
    rankings->setRankGroup(groups->getGroup(*shown.bibNumber, shown.run));
}

} // namespace Kx::Qiv3::UI
