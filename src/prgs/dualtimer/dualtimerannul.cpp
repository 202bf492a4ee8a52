// Taking back a track's last passage: the finish of a stopped track, the
// last lap of a running one, or its start. The event keeps its row in the
// race file with the annulled flag; the track, its texts, the rankings and
// couple A's boards go back to the passage before. The race file takes the
// annulment first: one it refuses changes nothing else.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

namespace Kx::Qiv3::UI {

namespace {

using DualTimerCodes::AnnulledSerialCode;
using DualTimerCodes::LineEnd;
using DualTimerCodes::RefusalColour;
using DualTimerCodes::RefusalMs;


// The software timer of a couple-A track's finish on its board.
int stopTimerOf(int track)
{
    // Board and timer indexes start at 0: track 1 has timer 0 and track 2 timer 1, the two that
    // queueFinishCommands stops before it shows a gap.
    return track - 1;
}

} // namespace

// The track's status picks what is taken back, one passage per call. False means nothing was
// annulled: a bad index, a track that is not under way, a declined question or a refusal by the
// race file. onRemoveLap then leaves the marker where it is.
bool DualTimerThread::annulLastPassage(int itemIndex)
{
    const int track = itemIndex + 1;
    if (!isTrack(track) || !race() || !events() || !m_prg)
        return false;
    switch (status(track)) {
    case DTEnum::STOPPED_STATE:
        return annulStop(track);
    case DTEnum::RUNNING_STATE:
        // A running track whose result holds lap channel 0 has no lap left, so its start is the
        // last passage. readNewLastPassage keeps that channel up to date, which lets repeated
        // calls walk back from finish to laps to start.
        return trackResult(track).lapChannel != 0 ? annulLap(track) : annulStart(track);
    default:
        return false;
    }
}

// --- The finish ---

bool DualTimerThread::annulStop(int track)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    const Couple couple = coupleOf(track);
    const QString colour = m_prg->getTrackColorString(track - 1);
    if (!EventsListModelEx::askSure(tr("Annull STOP %1").arg(colour)))
        return false;
    // A stopped track without a stored stop is still put back on course below; only the
    // announcement and the maximum-gap reset depend on the event.
    EventPtr stop = findTrackStop(currentBibNumber(track), open->currentRun());
    if (stop && !annulTrackEvent(track, stop))
        return false;
    // The winner came from this finish. Left in place, closeRunWhenDecided could count the couple
    // as decided while the track runs again.
    setWinner(couple, 0);
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %s annulled!")), colour.toUtf8().constData()) + LineEnd);
    // Comes after the annulment, so that the search finds the passage before. It also replaces the
    // QSTOP channel and net time that finishNormally had stored as the track's result.
    readNewLastPassage(track);
    if (stop) {
        announceAnnulled(stop);
        setMaxGapPending(couple, 0);
    }
    emitStatus(track, DTEnum::RUNNING_STATE);
    // handleFinish cleared both flags when the stop came in; a running track needs them set again.
    setDisplayFlags(track, true, true);
    setRunningTimeShown(track, true);
    updateTime(track, boost::none);
    updateLap(track, boost::none);
    updateGap(track, boost::none);
    // settleGap writes the gap on the slower track, which may be the partner: with a gap of -300
    // the partner shows 300. Both texts are therefore emptied.
    updateGap(partner, boost::none);
    if (couple == CoupleA) {
        // A finish with a gap leaves several timed pages queued. The timer and the old commands go
        // first, before the commands for the running track are queued below.
        if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(stopTimerOf(track));
        if (BoardOutput* board = open->displayboard())
            board->clearCommands(track - 1);
    }
    rankWithoutFinish(track);
    if (couple == CoupleA) {
        const uint mode = uint(coupleDisplayMode());
        const uint run = open->currentRun();
        queueTrackCommand(track, DisplayboardCommand::CLEAR_TRACK, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
        queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(track), run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
        // With a gap the partner's board was showing SHOW_OTHER_TRACK_TIME; this command asks for
        // the partner's own stop time instead.
        queueTrackCommand(partner, DisplayboardCommand::SHOW_TIME, currentBibNumber(partner), run, Qiv3Enum::QSTOP,
                          mode);
    }
    publishTrackBoardState();
    return true;
}

// --- The last lap ---

bool DualTimerThread::annulLap(int track)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    EventPtr lap = lastLapEvent(track);
    if (!lap)
        return false;
    // Read before annulTrackEvent, which may make lap point to another copy of the event; the
    // printed line names the channel of the lap taken back.
    const uint channel = uint(lap->LogicalChannel());
    if (!annulTrackEvent(track, lap))
        return false;
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(TrackResultTimers[indexOf(track)]);
    printLine(0, 0,
              QString::asprintf(qPrintable(tr("LAP%u %s annulled!")), channel, trackColor(track).constData()) + LineEnd);
    announceAnnulled(lap);
    readNewLastPassage(track);
    // Now the lap before the annulled one, or null when that was the track's first.
    const EventPtr last = lastLapEvent(track);
    updateGap(track, boost::none);
    updateGap(partner, boost::none);
    updateLastLap(track, last);
    if (isRunningTimeShown(track))
        updateTime(track, boost::none);
    if (coupleOf(track) == CoupleA) {
        enableLapRefresh(track);
        const uint mode = uint(coupleDisplayMode());
        const uint run = open->currentRun();
        queueTrackCommand(track, DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
        // With laps 1 and 2 stored and lap 2 annulled, the board gets lap 1's time and then the
        // running time. Without an earlier lap only the running time follows.
        if (last)
            queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, currentBibNumber(track), run,
                              uint(last->LogicalChannel()), mode);
        queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(track), run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
    }
    publishTrackBoardState();
    emit uiStatusRefresh();
    return true;
}

// --- The start ---

bool DualTimerThread::annulStart(int track)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    const QString colour = m_prg->getTrackColorString(track - 1);
    if (!EventsListModelEx::askSure(tr("Annul START %1").arg(colour)))
        return false;
    // The track is reset only once the race file no longer counts its
    // start: a start it keeps valid keeps the track under way.
    EventPtr start = startEventOf(track);
    if (start && !annulTrackEvent(track, start))
        return false;
    if (start)
        announceAnnulled(start);
    {
        // The start events are shared under this lock. The block ends here because
        // displayBaseTime, called further down, takes the lock itself.
        EventsLock lock(*this);
        m_trackStarts.setStartEvent(track, nullptr);
    }
    open->setDisplayFlag(track, 1, false);
    emitStatus(track, DTEnum::RESET_STATE);
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(TrackResultTimers[indexOf(track)]);
    setRunningTimeShown(track, false);
    open->setDisplayFlag(track, 2, false);
    printLine(0, 0, QString::asprintf(qPrintable(tr("START %s annulled!")), colour.toUtf8().constData()) + LineEnd);
    updateGap(track, boost::none);
    updateGap(partner, boost::none);
    // A track waiting for its start shows what the athlete carries from earlier runs, as
    // takeEarlierRuns set it, not an empty text.
    updateTime(track, displayBaseTime(track));
    updateLastLap(track, lastLapEvent(track));
    if (coupleOf(track) == CoupleA) {
        const uint mode = uint(coupleDisplayMode());
        const uint run = open->currentRun();
        queueTrackCommand(track, DisplayboardCommand::RESET_RUNNING, currentBibNumber(track), run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
        const DTEnum::Status partnerStatus = status(partner);
        // With both tracks waiting, both boards are cleared before either athlete is shown. A
        // running partner only gets its running time started again, and a stopped one gets no
        // command.
        if (partnerStatus == DTEnum::RESET_STATE) {
            for (const int shown : {1, 2})
                queueTrackCommand(shown, DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                                  Qiv3Enum::NO_DISPLAY_MODE);
            for (const int shown : {1, 2})
                queueTrackCommand(shown, DisplayboardCommand::SHOW_ATHLETE, currentBibNumber(shown), run,
                                  Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
        } else if (partnerStatus == DTEnum::RUNNING_STATE) {
            queueTrackCommand(partner, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(partner), run,
                              Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
        }
    }
    publishTrackBoardState();
    checkAcquiredStartEvents(PrgBaseDual::trackFlagOf(track));
    return true;
}

// --- What the annulments share ---

// The listed copy of the event is annulled: the track may hold an older
// copy of it.
bool DualTimerThread::annulTrackEvent(int track, EventPtr& event)
{
    EventsListModelEx* model = events();
    EventFilter byKey;
    const EventSearch search(*model, race());
    // The filter is emptied first so that the event's id is the only criterion.
    search.clearFilter(byKey, false);
    byKey.idEvent = event->idEvent();
    // The caller's pointer is replaced too, so the announcement that follows uses the copy that
    // carries the flag. If the search finds nothing, the caller's copy is modified.
    if (const EventPtr listed = search.find(byKey, false))
        event = listed;
    EventsListModelEx::EventChanges changes;
    // The mask only adds the flag; the event's other flags stay.
    changes.orMask = EventFlags::ANN_FLAG;
    if (model->modifyEvent(event, changes))
        return true;
    qCWarning(lcPrgs) << "The race file refused the annulment of the passage of track" << track;
    Utils::showInfoMessage(
        tr("The race file refused it: the passage of N%1 is not annulled").arg(currentBibNumber(track)), RefusalMs,
        RefusalColour);
    return false;
}

// Call it only after annulTrackEvent succeeded, so that serial line and paper never report an
// annulment the race file refused. Either output may be absent.
void DualTimerThread::announceAnnulled(const EventPtr& event)
{
    RunningRace* open = race();
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, event, AnnulledSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(event, uint(PrintOutput::AnnulledKind), 0);
}

// The track's latest remaining lap, its number and net time; none, 0 and
// 0 without one. No gap waits for the partner any more.
void DualTimerThread::readNewLastPassage(int track)
{
    // Searches by the track's current bib and run, so the annulled flag must already be stored.
    const EventPtr last = events()->searchMaxLogicChLap(currentBibNumber(track), race()->currentRun(), 0, 0);
    setLastLapEvent(track, last);
    PrgBaseDual::TrackResult result;
    if (last) {
        result.lapChannel = int(last->LogicalChannel());
        // A lap without a net time counts as 0 but keeps its channel, so the next annulment still
        // takes back that lap and not the start.
        result.netTime = timesOf(last, 0).netTime.value_or(0);
    }
    setTrackResult(track, result);
}

// The track's finish leaves the ranking; when the best run counts, the
// whole ranking is made again.
void DualTimerThread::rankWithoutFinish(int track)
{
    RunningRace* open = race();
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    if (!ranking)
        return;
    // Removing one run can change which run is the athlete's best, so purging a single entry is
    // not enough there. Otherwise only this bib's stop in the current run is taken out.
    if (open->bestTimeOfRuns() != 0)
        ranking->redoRanking(false, false);
    else
        ranking->rankPurge(currentBibNumber(track), open->currentRun(), Qiv3Enum::QSTOP, true, false);
}

// --- The screen's operation ---

void DualTimerThread::onRemoveLap(int itemIndex)
{
    if (annulLastPassage(itemIndex))
        moveMarkerBack(itemIndex);
}

// The marker goes to the top of the list before the line it last crossed.
void DualTimerThread::moveMarkerBack(int itemIndex)
{
    if (!m_prg)
        return;
    DualTimerItemsListModelEx* beforeUp = m_prg->listBeforeUp();
    DualTimerItemsListModelEx* beforeDown = m_prg->listBeforeDown();
    // Each pair is the list holding the marker and the list it returns to. A marker in the
    // after-up list goes back before the up line; one waiting before the up line goes back before
    // the down line.
    const std::pair<DualTimerItemsListModelEx*, DualTimerItemsListModelEx*> moves[] = {
        {beforeUp, beforeDown}, {beforeDown, beforeUp}, {m_prg->listAfterUp(), beforeUp},
        {m_prg->listAfterDown(), beforeDown}};
    for (const auto& [from, to] : moves) {
        if (from->indexOfItem(itemIndex) < 0)
            continue;
        from->removeItem(itemIndex);
        // Position 0 makes the marker the first one expected on that line again.
        to->insertItem(0, itemIndex, false);
        // Stops at the first match: a marker just moved from before-up to before-down would match
        // the next pair and be moved straight back.
        return;
    }
}

} // namespace Kx::Qiv3::UI
