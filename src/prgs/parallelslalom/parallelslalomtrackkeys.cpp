// The device keys of the parallel slalom screen and the corrections that act
// on one track: disqualify, not arrived, the maximum-gap start penalty,
// annul the stop, annul the last lap or the start, and the false-start
// penalty. The operations on the whole challenge come with the challenge
// keys.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// Codes sent with an event on the serial line through sendCoded: '0' for an event just stored or
// moved, 'a' for a start about to be replaced by its penalised one, 'Q' for a deleted track and
// 'A' for one not arrived. Case matters, since 'a' and 'A' mean different things.
constexpr char KeyStoredCode = '0';
constexpr char KeyAnnulledCode = 'a';
constexpr char KeyDeletedCode = 'Q';
constexpr char KeyNotArrivedCode = 'A';
// The events a correction leaves alone: annulled, not started, not
// arrived, disqualified or skipped ones.
constexpr qint64 SettledEventFlags = 0x83a0;
// Set on the stop of the first track taken out of a challenge, so that it
// ranks behind the second.
constexpr qint64 FirstTakenOutFlag = 0x10000000;
const QString KeyLineEnd = QStringLiteral("\r\n");

bool isAltHeld(int modifiers)
{
    return (modifiers & Qt::AltModifier) != 0;
}

// Taken afresh for each stored event, so deleting a track that has no start line reads the clock
// once for its start and again, later, for its stop.
qint64 keyNow()
{
    return DateTime::roundTimeLowPrecision(DateTime::getDateTime());
}

} // namespace

// Runs one key press from start to end. An exception ends the key where it was thrown, but the
// board state is still published afterwards, so it reflects whatever had already changed.
void ParallelSlalomThread::onKeyPressed(int key, int modifiers)
{
    try {
        dispatchKey(key, isAltHeld(modifiers));
    } catch (const std::exception& failure) {
        // What was stored stays; the rest of the key is dropped.
        KX_LOG_EXCEPTION(failure);
    }
    publishTrackBoardState();
}

void ParallelSlalomThread::dispatchKey(int key, bool alt)
{
    // The handlers below use m_prg and race() without testing them again, so this guard has to
    // stay in front of every key.
    if (!m_prg || !race())
        return;
    // With no start line the first arrival starts both tracks, so there is no measured start to
    // penalise. That is why the false-start keys test this flag.
    const bool withoutStart = m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    const bool track2Reset = status(2) == PSEnum::RESET_STATE;
    switch (key) {
    case Qiv3Enum::QKEY_RETURN:
    case Qiv3Enum::QKEY_ENTER:
        // Alt+Enter confirms in the same situations in which Alt+F5 does: without a start line, or
        // with track 2 reset. Otherwise Alt+Enter does nothing, while plain Enter confirms in any
        // state.
        if (!alt || withoutStart || track2Reset)
            confirmResult();
        break;
    case Qiv3Enum::QKEY_F1:
        runTrackCascade(1, alt);
        break;
    case Qiv3Enum::QKEY_F2:
        runTrackCascade(2, alt);
        break;
    case Qiv3Enum::QKEY_F3:
        if (alt)
            applyMaxGapToChallenge();
        else if (status(1) == PSEnum::RUNNING_STATE)
            annulLastLapOrStart(1);
        break;
    case Qiv3Enum::QKEY_F4:
        // Alt+F4 never falls back to the plain meaning: if track 1 is reset or there is no start
        // line, the key is ignored. The plain key first looks for a running track 2 and turns to
        // the run times only when both tracks have stopped.
        if (alt) {
            if (!withoutStart && status(1) != PSEnum::RESET_STATE)
                askFalseStartPenalty(1);
        } else if (status(2) == PSEnum::RUNNING_STATE) {
            annulLastLapOrStart(2);
        } else if (status(1) == PSEnum::STOPPED_STATE && status(2) == PSEnum::STOPPED_STATE) {
            annulRunTimes();
        }
        break;
    case Qiv3Enum::QKEY_F5:
        // Alt+F5 asks for the penalty of track 2 only when there can be a start to move; in all
        // other cases F5 confirms, with or without Alt.
        if (alt && !withoutStart && !track2Reset)
            askFalseStartPenalty(2);
        else
            confirmResult();
        break;
    default:
        break;
    }
}

// The candidates in their order; a declined box or an unmet condition
// passes on to the next one.
void ParallelSlalomThread::runTrackCascade(int track, bool alt)
{
    // The status is read once, so all the candidates below are judged on the state at the key
    // press, even if a track changes while a box is open. In each condition the question comes
    // last, so a box opens only when everything else already holds.
    const PSEnum::Status own = status(track);
    if (own == PSEnum::PAUSE_STATE)
        return;
    const bool withoutStart = m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    const bool bothReset = status(1) == PSEnum::RESET_STATE && status(2) == PSEnum::RESET_STATE;
    const bool hasAthlete = bibNumber(track) != NoAthlete;
    // Two situations lead here: the plain key on a running track, and Alt without a start line
    // while both tracks are still reset. Alt on a running track is left for the "not arrived"
    // question further down.
    const bool deleteCase = own == PSEnum::RUNNING_STATE || (withoutStart && alt && bothReset);
    if (deleteCase && hasAthlete && !isTrackOut(track) && (!alt || (withoutStart && own != PSEnum::RUNNING_STATE)) &&
        askTrackSure(tr("Delete %1"), track)) {
        takeTrackOut(track, TakeOut::Deleted, false);
        return;
    }
    // With a start line, a maximum gap other than 0 turns the Alt key into the penalty, and a gap
    // of 0 into "not arrived". Alt+F1 on a stopped track 1 with a gap of 1500 first offers the
    // penalty; if that is declined, the "Delete" question further down follows.
    const qint64 maxGap = m_prg->maxGap();
    if (alt && !withoutStart && maxGap != 0 && startEvent(track) && askTrackSure(tr("Set penalty to %1"), track)) {
        applyStartPenalty(track, maxGap);
        return;
    }
    // A stopped track has arrived: its stop stays the track's only one.
    const bool notArrivedCase = (alt && !withoutStart && maxGap == 0 && own != PSEnum::STOPPED_STATE) ||
                                (alt && withoutStart && own == PSEnum::RUNNING_STATE);
    if (notArrivedCase && hasAthlete && !isTrackOut(track) && askTrackSure(tr("Set not arrived %1"), track)) {
        takeTrackOut(track, TakeOut::NotArrived, false);
        return;
    }
    // Reached with Alt when no penalty applied or its box was declined. The third argument, true,
    // tells takeTrackOut that a stop already exists, so no second one is stored.
    if (own == PSEnum::STOPPED_STATE && alt && askTrackSure(tr("Delete %1"), track)) {
        takeTrackOut(track, TakeOut::Deleted, true);
        return;
    }
    if (own == PSEnum::STOPPED_STATE && !alt && askTrackSure(tr("Annull STOP %1"), track)) {
        annulTrackStop(track);
        return;
    }
    // Only F1 gets this far with an effect, and only before the challenge has begun. Alt without a
    // start line is excluded because in that state it means "Delete", and declining that box must
    // not switch the mode.
    if (track == 1 && !(withoutStart && alt) && bothReset)
        switchForerunnerMode();
}

// The title must contain a %1, which is replaced by the colour of the track. The width of 0 adds
// no padding.
bool ParallelSlalomThread::askTrackSure(const QString& title, int track) const
{
    return EventsListModelEx::askSure(title.arg(colourOf(track), 0, QLatin1Char(' ')));
}

// --- Delete and not arrived ---

void ParallelSlalomThread::takeTrackOut(int track, TakeOut kind, bool afterStop)
{
    RunningRace* open = race();
    {
        // Passage event, status and running flag change together under the events mutex, so a
        // reader holding it never sees a reset track with its old passage. The status signal
        // follows once the lock is released.
        QMutexLocker lock(&m_eventsMutex);
        if (!afterStop)
            open->setDisplayFlag(track, 1, false);
        m_passageEvents[indexOf(track)] = nullptr;
        setStatus(track, PSEnum::RESET_STATE);
        setIsRunning(track, false);
    }
    emitStatus(track, PSEnum::RESET_STATE);
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(lapHoldTimerOf(track));
    open->setDisplayFlag(track, 2, false);
    // Its existing stop gives the ranking row of a track taken out after it.
    const EventPtr existingStop = afterStop ? findTrackStop(bibNumber(track), run(track)) : EventPtr();
    // Runs after the existing stop has been looked up, because it changes the flags of the track's
    // events. It also drops the track from the ranking, which has to happen before rankTakenOut
    // may add a row again.
    if (kind == TakeOut::Deleted)
        disqualifyTrackEvents(track, afterStop);

    const int other = otherOf(track);
    const qint64 statusFlag = kind == TakeOut::Deleted ? EventFlags::SQ_FLAG : EventFlags::NA_FLAG;
    // The second track out. Its stop goes without FirstTakenOutFlag, which is what places it ahead
    // of the first one.
    if (isDeleted() != 0 && (isDeleted() & flagOf(other)) != 0 && !isTrackOut(track)) {
        const EventPtr stop = afterStop ? existingStop
                                        : storeKeyEvent(track, keyNow(), Qiv3Enum::QSTOP,
                                                        flagOf(track) | EventFlags::STOP_BIT_FLAG | statusFlag);
        closeTakenOutChallenge(track, kind, stop, !afterStop);
    } else if (isDeleted() == 0) {
        const EventPtr stop =
            afterStop ? existingStop
                      : storeKeyEvent(track, keyNow(), Qiv3Enum::QSTOP,
                                      flagOf(track) | EventFlags::STOP_BIT_FLAG | statusFlag | FirstTakenOutFlag);
        takeFirstTrackOut(track, kind, stop, !afterStop);
    }
}

// The track's events disqualified, its start sent as such, the ranking
// without it.
void ParallelSlalomThread::disqualifyTrackEvents(int track, bool afterStop)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    if (!afterStop && m_prg->startMode() == PSEnum::START_NON_PRESENTE) {
        const EventPtr start = storeKeyEvent(track, keyNow(), Qiv3Enum::QSTART,
                                             flagOf(track) | EventFlags::SQ_FLAG | EventFlags::START_BIT_FLAG);
        setStartEvent(track, start);
    } else {
        EventFilter filter;
        EventSearch(*model, race()).clearFilter(filter, false);
        filter.bibNumber = bibNumber(track);
        filter.run = run(track);
        filter.nandMask = SettledEventFlags;
        // The 'Q' code is handed to setAllFlags only for a track that had stopped. Before a stop
        // it stays empty, and the start is sent with that code by the separate call further down.
        const boost::optional<char> code = afterStop ? boost::optional<char>(KeyDeletedCode) : boost::none;
        // A partial failure is only logged: the track is still taken out and the ranking still
        // updated.
        if (!EventStatus(*model).setAllFlags(filter, EventFlags::SQ_FLAG, 0, code))
            qCWarning(lcPrgs) << "The race file kept some events of bib" << bibNumber(track) << "from being disqualified";
        // The start as the race file now holds it.
        if (const EventPtr start = startEvent(track); start && !afterStop) {
            EventFilter own;
            EventSearch(*model, race()).clearFilter(own, false);
            // setAllFlags works from a filter and not from the pointer the track holds, so the
            // start is fetched again by its id. If it is not found, the track keeps its former
            // pointer.
            own.idEvent = start->idEvent();
            if (const EventPtr stored = EventSearch(*model, race()).find(own, false))
                setStartEvent(track, stored);
        }
    }
    if (!afterStop)
        sendCoded(startEvent(track), KeyDeletedCode, false);
    updateRankingOf(track);
}

void ParallelSlalomThread::updateRankingOf(int track)
{
    RunningRace* open = race();
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    if (!ranking)
        return;
    // When the best time of several runs counts, dropping one run can bring another run's time
    // into the ranking, so the whole of it is redone. Otherwise it is enough to purge the stop of
    // this bib and run.
    if (open->bestTimeOfRuns() != 0)
        ranking->redoRanking(false);
    else
        ranking->rankPurge(bibNumber(track), run(track), Qiv3Enum::QSTOP, true, false);
}

// The second track out: it wins (the first one out ranks behind it), the
// result is printed and the challenge closed.
void ParallelSlalomThread::closeTakenOutChallenge(int track, TakeOut kind, const EventPtr& stop, bool sendStop)
{
    if (sendStop)
        sendCoded(stop, kind == TakeOut::Deleted ? KeyDeletedCode : KeyNotArrivedCode, false);
    m_winnerTracks.store(flagOf(track));
    printTakenOutLine(track, kind);
    printRaceResult(winnerTracks());
    rankTakenOut(track, stop);
    closeChallenge();
}

// The challenge stays open: the other track becomes the winner for now, and this track's flag in
// setIsDeleted is what makes a later takeTrackOut on the other track close the challenge.
void ParallelSlalomThread::takeFirstTrackOut(int track, TakeOut kind, const EventPtr& stop, bool sendStop)
{
    RunningRace* open = race();
    const int other = otherOf(track);
    m_winnerTracks.store(flagOf(other));
    setIsDeleted(flagOf(track));
    if (BoardOutput* board = open->displayboard()) {
        // The running time is reset with the bib and run the board last received for this track,
        // which need not be those the track holds now. The athlete is cleared after that.
        const DisplayboardCommand last = board->currentCommand(int(indexOf(track)));
        queueTrackCommand(track, DisplayboardCommand::RESET_RUNNING, last.bibNumber, last.run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none);
        queueTrackCommand(track, DisplayboardCommand::CLEAR_ATHLETE, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    }
    // The other athlete is still on the course, so the board is told to run that athlete's time.
    if (m_prg->startMode() != PSEnum::START_NON_PRESENTE && status(other) == PSEnum::RUNNING_STATE) {
        open->setDisplayFlag(other, 2, true);
        queueTrackCommand(other, DisplayboardCommand::START_RUNNING_TIME, bibNumber(other), run(other),
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(boardDisplayMode()), boost::none);
    }
    if (sendStop)
        sendCoded(stop, kind == TakeOut::Deleted ? KeyDeletedCode : KeyNotArrivedCode, false);
    printTakenOutLine(track, kind);
    rankTakenOut(track, stop);
    // Both gaps are blanked, not just this track's, since a gap compares the two tracks and one of
    // them is now out.
    showTime(track, boost::none, boost::none);
    showGap(1, boost::none, boost::none);
    showGap(2, boost::none, boost::none);
}

// Where the run shows gaps, the track out keeps its row behind the others.
void ParallelSlalomThread::rankTakenOut(int track, const EventPtr& stop)
{
    RunningRace* open = race();
    if (!stop || !m_prg->isShowGap(int(open->currentRun())) || open->bestTimeOfRuns() != 0)
        return;
    EventTimes times = timesOf(stop, 0);
    rankResult(track, times);
}

// --- The start penalties ---

// The track's start moves earlier by the penalty; the boards run the time
// of the athlete who now started later.
void ParallelSlalomThread::applyStartPenalty(int track, qint64 penalty)
{
    const RunningRace* open = race();
    const EventPtr start = startEvent(track);
    if (!start)
        return;
    // The old start goes out as annulled before moveStart, which passes this same event to
    // modifyEvent; sent later, it could carry the new ticks.
    sendCoded(start, KeyAnnulledCode, false);
    const EventPtr moved = moveStart(track, start->Ticks().value_or(0) - penalty);
    if (!moved)
        return;
    if (track == 1)
        queueTrackCommand(1, DisplayboardCommand::STOP_RUNNING_TIME, bibNumber(1), run(1),
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(boardDisplayMode()), boost::none);
    queueRunningTimeAfterPenalty(track);
    sendCoded(moved, KeyStoredCode, true);
    if (PrintOutput* printer = open->printer()) {
        printer->printText(0, 0, tr("PEN STA %1 ").arg(m_prg->trackColorInitial(track - 1)));
        printer->printTime(0, 0, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), penalty, 0, 0, true,
                           open->isOnlySeconds());
    }
}

// A start without ticks is never the later one; against one without ticks
// any start is.
void ParallelSlalomThread::queueRunningTimeAfterPenalty(int track)
{
    const int other = otherOf(track);
    const EventPtr own = startEvent(track);
    const EventPtr others = startEvent(other);
    const boost::optional<qint64> ownTicks = own ? own->Ticks() : boost::none;
    const boost::optional<qint64> otherTicks = others ? others->Ticks() : boost::none;
    const bool ownLater = ownTicks && (!otherTicks || *ownTicks > *otherTicks);
    const int shown = status(other) == PSEnum::RUNNING_STATE && ownLater ? other : track;
    queueTrackCommand(shown, DisplayboardCommand::START_RUNNING_TIME, bibNumber(shown), run(shown),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(boardDisplayMode()), boost::none);
}

// The start written with its new ticks and the keyboard mark; the track
// takes it under the events mutex the running time reads it under.
ParallelSlalomThread::EventPtr ParallelSlalomThread::moveStart(int track, qint64 ticks)
{
    EventsListModelEx* model = events();
    EventPtr moved = startEvent(track);
    if (!model || !moved)
        return {};
    EventsListModelEx::EventChanges changes;
    changes.ticks = ticks;
    changes.orMask = EventFlags::KEYB_FLAG;
    if (!model->modifyEvent(moved, changes))
        return {};
    setStartEvent(track, moved);
    return moved;
}

// Unlike the fixed penalty of the cascade, this one is typed in, with the maximum gap as the
// suggested value. Nothing is printed, sent or stored until the input has been accepted and a
// start found.
void ParallelSlalomThread::askFalseStartPenalty(int track)
{
    const RunningRace* open = race();
    QString text = DateTime::displayTime(qlonglong(m_prg->maxGap()));
    const QString none;
    const int answer = EventsListModelEx::askInput(tr("Set penalty false start") + QLatin1Char(' ') + colourOf(track),
                                                   text, {none, none, none, tr("Ok"), tr("Cancel")}, 0x10000, 8,
                                                   QStringLiteral("00:00:00;0"));
    // Cancel is the fifth label in the box, and F5 counts as cancelling just as Escape does.
    if (answer == Qiv3Enum::QKEY_F5 || answer == Qiv3Enum::QKEY_ESCAPE)
        return;
    qint64 penalty = 0;
    // A text that cannot be read as a time, or a value of 0 or less, leaves the start as it is.
    // This also keeps a penalty from moving the start later and shortening the time.
    if (!DateTime::stringToTimeWithPoint(text, penalty, false, ':', '.') || penalty <= 0)
        return;
    const EventPtr start = startEvent(track);
    if (!start)
        return;
    if (PrintOutput* printer = open->printer()) {
        printer->printText(0, 0, tr("PEN STA %1 ").arg(m_prg->trackColorInitial(track - 1)));
        printer->printTime(0, 0, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), penalty, '+', 0, true,
                           open->isOnlySeconds());
    }
    sendCoded(start, KeyAnnulledCode, false);
    const EventPtr moved = moveStart(track, start->Ticks().value_or(0) - penalty);
    if (!moved)
        return;
    sendCoded(moved, KeyStoredCode, true);
    queueTrackCommand(track, DisplayboardCommand::STOP_RUNNING_TIME, bibNumber(track), run(track),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(boardDisplayMode()), boost::none);
    queueRunningTimeAfterPenalty(track);
    if (status(track) != PSEnum::RUNNING_STATE)
        Utils::postMailboxCommand(ProgramWorkerMailbox, RebuildCommand);
    if (status(2) != PSEnum::STOPPED_STATE)
        return;
    // The track's result settled again from its stop; without a stop
    // there is no net time and nothing changes.
    EventTimes times;
    if (EventsListModelEx* model = events())
        model->calcTimes(QVariant(), bibNumber(track), run(track), Qiv3Enum::QSTOP, EventPtr(), 0, &times);
    handleStop(track, times);
}

// --- Annul the stop ---

void ParallelSlalomThread::annulTrackStop(int track)
{
    RunningRace* open = race();
    const int other = otherOf(track);
    m_winnerTracks.store(0);
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %s annulled!")), qPrintable(colourOf(track))) + KeyLineEnd);
    takePreviousLap(track);
    // The maximum-gap mark is cleared only if a stop was really annulled; with none found it keeps
    // its value.
    if (const EventPtr annulled = annulStop(findTrackStop(bibNumber(track), run(track)))) {
        sendAnnulled(annulled);
        m_maxGapTrack.store(0);
    }
    updateRankingOf(track);
    if (m_prg->startMode() == PSEnum::START_NON_PRESENTE) {
        // If the other track has stopped, its arrival can serve as the new start of both. If not,
        // no arrival is left to count from and the challenge begins again.
        if (status(other) == PSEnum::STOPPED_STATE)
            rebaseTracksWithoutStart(track);
        else
            resetTracksWithoutStart(track);
        return;
    }
    {
        QMutexLocker lock(&m_eventsMutex);
        putTrackBackOnCourse(track);
    }
    emitStatus(track, PSEnum::RUNNING_STATE);
    showTime(track, boost::none, boost::none);
    showGap(1, boost::none, boost::none);
    showGap(2, boost::none, boost::none);
    // Board 0 whichever track runs again.
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(0);
    // Old commands are dropped before the new ones are queued below; the other way round, the new
    // ones would be lost with them.
    if (BoardOutput* board = open->displayboard())
        board->clearCommands(0);
    const uint mode = uint(boardDisplayMode());
    queueTrackCommand(track, DisplayboardCommand::CLEAR_TRACK, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, bibNumber(track), run(track),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none);
    // The other track gets its stop time shown again beside the running time of this one.
    queueTrackCommand(other, DisplayboardCommand::SHOW_TIME, bibNumber(other), run(other), Qiv3Enum::QSTOP, mode,
                      boost::none);
    enableRunningTime();
}

// The track's reference becomes its last remaining lap (none: its start).
void ParallelSlalomThread::takePreviousLap(int track)
{
    EventsListModelEx* model = events();
    const EventPtr lap = model ? model->searchMaxLogicChLap(bibNumber(track), run(track), 0,
                                                            EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG)
                               : EventPtr();
    TrackResult record;
    if (lap) {
        EventTimes times = timesOf(lap, 0);
        record.lapChannel = int(lap->LogicalChannel());
        record.netTime = times.netTime.value_or(0);
    }
    // The search and the time calculation are done before locking, so the mutex is held just for
    // the two assignments, which have to change together.
    QMutexLocker lock(&m_eventsMutex);
    m_passageEvents[indexOf(track)] = lap;
    m_results[indexOf(track)] = record;
}

// Without a start line the first arrival started both tracks: the stops
// left tell the tracks' start again, from the earliest arrival.
void ParallelSlalomThread::rebaseTracksWithoutStart(int track)
{
    const int other = otherOf(track);
    const EventPtr otherStop = findTrackStop(bibNumber(other), run(other));
    const qint64 otherStopTicks = otherStop ? otherStop->Ticks().value_or(0) : 0;
    // Both old starts are annulled before new ones are stored, so that neither track is left with
    // two valid starts.
    annulAndDropStart(other);
    annulAndDropStart(track);
    // Each track has its own input buffer: stops for track 1, laps for track 2. getEvent takes the
    // event out, so one that is not earlier than the other's stop has to be pushed back or it
    // would be lost.
    const int buffer = track == 1 ? STOP_EVENTS_BUFFER : LAP_EVENTS_BUFFER;
    EventPtr waiting;
    bool trackFirst = false;
    if (RawEventsListModel::getEvent(buffer, waiting) && waiting) {
        if (waiting->Ticks() && *waiting->Ticks() < otherStopTicks) {
            // Used up here: confirmed with the next turn's.
            trackFirst = true;
            m_heldEvents << waiting;
        } else {
            RawEventsListModel::pushEventUnannounced(buffer, waiting);
        }
    }
    const qint64 reference = trackFirst ? *waiting->Ticks() : otherStopTicks;
    const EventPtr otherStart = storeKeyEvent(other, reference, Qiv3Enum::QSTART,
                                              flagOf(other) | EventFlags::START_BIT_FLAG);
    const EventPtr ownStart = storeKeyEvent(track, reference, Qiv3Enum::QSTART,
                                            flagOf(track) | EventFlags::START_BIT_FLAG);
    setStartEvent(other, otherStart);
    setStartEvent(track, ownStart);
    sendCoded(otherStart, KeyStoredCode, true);
    sendCoded(ownStart, KeyStoredCode, true);
    // The old results were measured from the annulled starts, so both are cleared before any time
    // is worked out from the new reference.
    setResult(1, TrackResult{});
    setResult(2, TrackResult{});
    for (const int each : {1, 2}) {
        showTime(each, boost::none, boost::none);
        showGap(each, boost::none, boost::none);
    }
    if (trackFirst) {
        // The other track is set to running so that handleStop can treat its existing stop as a
        // fresh arrival. Its times are worked out only after the new start is in place; otherwise
        // they would still refer to the old one.
        setStatus(other, PSEnum::RUNNING_STATE);
        emitStatus(other, PSEnum::RUNNING_STATE);
        const EventPtr ownStop = storeKeyEvent(track, reference, Qiv3Enum::QSTOP,
                                               flagOf(track) | EventFlags::STOP_BIT_FLAG);
        // The reference is this track's own arrival, so its net time is 0 by definition and needs
        // no calculation.
        setResult(track, TrackResult{boost::none, int(Qiv3Enum::QSTOP), 0});
        sendCoded(ownStop, KeyStoredCode, true);
        printTrackStop(track, 0);
        EventTimes times = timesOf(otherStop, 0);
        handleStop(other, times);
        return;
    }
    {
        QMutexLocker lock(&m_eventsMutex);
        putTrackBackOnCourse(track);
    }
    emitStatus(track, PSEnum::RUNNING_STATE);
    if (BoardOutput* board = race()->displayboard()) {
        const DisplayboardCommand last = board->currentCommand(int(indexOf(other)));
        queueTrackCommand(other, DisplayboardCommand::STOP_RUNNING_TIME, last.bibNumber, last.run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    }
    queueTrackCommand(other, DisplayboardCommand::SHOW_TIME, bibNumber(other), run(other), Qiv3Enum::QSTOP,
                      uint(boardDisplayMode()), boost::none);
    // On this path the reference is the other track's stop, so the difference is 0: that athlete
    // arrived first and both times count from there.
    const qint64 otherTime = otherStopTicks - reference;
    showTime(other, otherTime, boost::none);
    printTrackStop(other, otherTime);
    enableRunningTime();
}

// Without a start line and the other track not stopped: the challenge
// starts over, both starts annulled.
void ParallelSlalomThread::resetTracksWithoutStart(int track)
{
    RunningRace* open = race();
    const int other = otherOf(track);
    {
        QMutexLocker lock(&m_eventsMutex);
        for (const int each : {1, 2}) {
            open->setDisplayFlag(each, 1, false);
            open->setDisplayFlag(each, 2, false);
            setIsRunning(each, false);
        }
    }
    setStatus(PSEnum::RESET_STATE);
    emitStatus(1, PSEnum::RESET_STATE);
    emitStatus(2, PSEnum::RESET_STATE);
    annulAndDropStart(track);
    showTime(track, boost::none, boost::none);
    // An empty track has no start to annul, and one already taken out keeps the start it was
    // disqualified with.
    if (bibNumber(other) != NoAthlete && !isTrackOut(other))
        annulAndDropStart(other);
    showEarlierRunsGap();
    if (BoardOutput* board = open->displayboard()) {
        const auto hooks = programWorkerHooks();
        // The board counts from 0 while the tracks count from 1. Timers and old commands go first,
        // so that nothing left over from the former challenge follows the athletes queued below.
        for (const int index : {0, 1}) {
            if (hooks && hooks->stopSoftwareTimer)
                hooks->stopSoftwareTimer(index);
            board->clearCommands(index);
        }
    }
    for (const int each : {1, 2}) {
        queueTrackCommand(each, DisplayboardCommand::CLEAR_TRACK, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE, boost::none);
        queueTrackCommand(each, DisplayboardCommand::SHOW_ATHLETE, bibNumber(each), run(each),
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    }
}

// --- Annul the last lap or the start ---

void ParallelSlalomThread::annulLastLapOrStart(int track)
{
    if (result(track).lapChannel != 0)
        annulLastLap(track);
    else if (m_prg->startMode() != PSEnum::START_NON_PRESENTE && askTrackSure(tr("Annul START %1"), track))
        annulTrackStart(track);
}

void ParallelSlalomThread::annulLastLap(int track)
{
    RunningRace* open = race();
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(lapHoldTimerOf(track));
    // Passage and lap number are read here because takePreviousLap replaces both further down. The
    // result's channel stands in for the number when the track holds no passage event.
    const EventPtr passage = passageEvent(track);
    const uint lap = passage ? uint(passage->LogicalChannel()) : uint(result(track).lapChannel);
    printLine(0, 0,
              QString::asprintf(qPrintable(tr("LAP%u %s annulled!")), lap, qPrintable(colourOf(track))) + KeyLineEnd);
    if (const EventPtr annulled = annulStop(passage))
        sendAnnulled(annulled);
    StartLight* light = open->sema();
    // The lamps of this track are changed only while the start light is off, so a start sequence
    // in progress is not disturbed.
    if (light && light->isOff()) {
        if (track == 1)
            light->setTrack1Lamps(0, 0);
        else
            light->setTrack2Lamps(0, 0);
    }
    takePreviousLap(track);
    showGap(1, boost::none, boost::none);
    showGap(2, boost::none, boost::none);
    showTime(track, boost::none, boost::none);
    if (m_prg->getFirstTrack() == uint(flagOf(track)))
        enableRunningTime();
    queueTrackCommand(track, DisplayboardCommand::CLEAR_ATHLETE, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    const uint mode = uint(boardDisplayMode());
    // Read again after takePreviousLap, so this is now the lap before the annulled one. Its time
    // is shown first and the running time follows; with no lap left only the running time is
    // queued.
    if (const EventPtr remaining = passageEvent(track))
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, bibNumber(track), run(track),
                          uint(remaining->LogicalChannel()), mode, boost::none);
    queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, bibNumber(track), run(track),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none);
    emit uiStatusRefresh();
}

// Drops the start and resets this track alone; the other keeps its status. What the boards show
// next depends on that status, and if the other track has stopped, nothing more than the reset is
// queued.
void ParallelSlalomThread::annulTrackStart(int track)
{
    RunningRace* open = race();
    const int other = otherOf(track);
    annulAndDropStart(track);
    {
        QMutexLocker lock(&m_eventsMutex);
        open->setDisplayFlag(track, 1, false);
        open->setDisplayFlag(track, 2, false);
        setIsRunning(track, false);
        setStatus(track, PSEnum::RESET_STATE);
    }
    emitStatus(track, PSEnum::RESET_STATE);
    printLine(0, 0, QString::asprintf(qPrintable(tr("START %s annulled!")), qPrintable(colourOf(track))) + KeyLineEnd);
    const uint mode = uint(boardDisplayMode());
    queueTrackCommand(track, DisplayboardCommand::RESET_RUNNING, bibNumber(track), run(track),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none);
    if (status(other) == PSEnum::RUNNING_STATE) {
        queueTrackCommand(track, DisplayboardCommand::CLEAR_NO_NAME, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE, boost::none);
        queueTrackCommand(other, DisplayboardCommand::START_RUNNING_TIME, bibNumber(other), run(other),
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none);
    } else if (status(other) == PSEnum::RESET_STATE) {
        // Two loops and not one: both clears are queued before either athlete, so no clear follows
        // an athlete already shown.
        for (const int each : {1, 2})
            queueTrackCommand(each, DisplayboardCommand::CLEAR_ATHLETE, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                              Qiv3Enum::NO_DISPLAY_MODE, boost::none);
        for (const int each : {1, 2})
            queueTrackCommand(each, DisplayboardCommand::SHOW_ATHLETE, bibNumber(each), run(each),
                              Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    }
    // Comes last, when the track has neither a start nor the running status any more.
    checkSkippedStarts(flagOf(track));
}

// --- The common steps ---

ParallelSlalomThread::EventPtr ParallelSlalomThread::storeKeyEvent(int track, qint64 ticks, uint logicalChannel,
                                                                   qint64 flags)
{
    EventsListModelEx* model = events();
    if (!model)
        return {};
    EventsListModelEx::NewEventFields fields;
    fields.ticks = ticks;
    fields.aux = challengeNumber();
    return model->store(boost::none, bibNumber(track), run(track), logicalChannel, 0, flags, fields);
}

// The start annulled in the race file and on the lines, and the track
// without it.
void ParallelSlalomThread::annulAndDropStart(int track)
{
    // Nothing is sent if there was no start to annul, but the track's start is cleared in either
    // case.
    if (const EventPtr annulled = annulStop(startEvent(track)))
        sendAnnulled(annulled);
    setStartEvent(track, EventPtr());
}

// The serial line gets the event on every call, the printer only when print is set. A null event
// is ignored, so callers can pass on the result of a store without testing it.
void ParallelSlalomThread::sendCoded(const EventPtr& event, char code, bool print)
{
    const RunningRace* open = race();
    if (!open || !event)
        return;
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, event, code, false);
    if (PrintOutput* printer = print ? open->printer() : nullptr)
        printer->printEventLine(event, boost::none, 0);
}

void ParallelSlalomThread::printTakenOutLine(int track, TakeOut kind)
{
    const QString line = kind == TakeOut::Deleted ? tr("N%u deleted") : tr("N%u not arrived");
    printLine(0, 0, QString::asprintf(qPrintable(line), bibNumber(track)) + KeyLineEnd);
}

void ParallelSlalomThread::printTrackStop(int colourTrack, qint64 ticks)
{
    const RunningRace* open = race();
    PrintOutput* printer = open->printer();
    if (!printer)
        return;
    // The colour is padded or cut to exactly five characters, so the times line up below each
    // other. No line end is added here because the time is printed right after it.
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %-5.5s")), qPrintable(colourOf(colourTrack))));
    printer->printTime(1, 2, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), ticks, 0, 0, true,
                       open->isOnlySeconds());
}

} // namespace Kx::Qiv3::UI
