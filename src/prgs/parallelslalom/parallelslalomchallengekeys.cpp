// The keys that act on the whole challenge: the result confirmed and the
// next pair called, the maximum gap given to the slower track, both run
// times annulled for a rerun, and forerunner mode switched.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "prgs/logcategories.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"
#include "race/settingtext.h"
#include "ranking/rankingslistmodelex.h"

namespace Kx::Qiv3::UI {

namespace {

// Sent with a stop's old time before the maximum gap moves it, and given to the events that
// annulRunTimes annuls.
constexpr char ChallengeAnnulledCode = 'a';
// Sent once the maximum gap's stop is in the race file, whether it was moved or newly stored.
constexpr char ChallengeStoredCode = '0';
// The dynamic page refresh of board channel 0.
constexpr int BoardZeroPageRefresh = 3;
// A stop that no longer counts: annulled, not started, not arrived,
// disqualified or skipped.
constexpr qint64 NotCountingStopFlags = 0x83a0;
// The regular pair and the last bib number are kept under these three names in the race's settings
// while forerunner mode is on. Writing and reading must use the same names, or switching the mode
// off finds no pair to bring back.
const QString ForerunnerBib1Setting = QStringLiteral("BibNumber1BeforeForerunner");
const QString ForerunnerBib2Setting = QStringLiteral("BibNumber2BeforeForerunner");
const QString ForerunnerLastBibSetting = QStringLiteral("LastBibNumberBeforeForerunner");

} // namespace

// --- Confirm result ---

void ParallelSlalomThread::confirmResult()
{
    const PSEnum::Status s1 = status(1);
    const PSEnum::Status s2 = status(2);
    // One stopped track is enough as long as the other is not running: stopped and reset can be
    // confirmed, stopped and running cannot, nor can two reset tracks.
    if (s1 == PSEnum::RUNNING_STATE || s2 == PSEnum::RUNNING_STATE)
        return;
    if (s1 != PSEnum::STOPPED_STATE && s2 != PSEnum::STOPPED_STATE)
        return;
    if (!EventsListModelEx::askSure(tr("Confirm result")))
        return;
    // The result is printed first because closeChallenge takes both athletes off the tracks and
    // resets the run.
    printRaceResult(winnerTracks());
    closeChallenge();
}

// Empties both tracks for the next pair. The last bib number has to be taken before the tracks are
// cleared: track 2's counts first, track 1's stands in when track 2 is empty, and with both empty
// the previous one stays.
void ParallelSlalomThread::closeChallenge()
{
    RunningRace* open = race();
    setChallengeNumber(challengeOfRun(open->currentRun()));
    if (bibNumber(2) != NoAthlete)
        setLastBibNumber(bibNumber(2));
    else if (bibNumber(1) != NoAthlete)
        setLastBibNumber(bibNumber(1));
    setBibNumber(1, NoAthlete);
    setBibNumber(2, NoAthlete);
    saveCurrentValues();
    showBibNumber1(boost::none);
    showBibNumber2(boost::none);
    resetRun(false, true);
    emit setFocusOnBibNumber1();
}

// --- Apply the maximum gap ---

// The slower track, which takes the faster one's time plus the maximum gap;
// 0 when there is none. It needs an athlete on course from a start: a track
// without one has no time to give a stop to.
int ParallelSlalomThread::maxGapReceiver() const
{
    // With exactly one track stopped, the other receives the gap. With both stopped, it is the one
    // winnerTracks does not name, so a result that names neither track alone gives 0, as does a
    // pair with no stop at all.
    const bool stopped1 = status(1) == PSEnum::STOPPED_STATE;
    const bool stopped2 = status(2) == PSEnum::STOPPED_STATE;
    int receiver = 0;
    if (stopped1 != stopped2)
        receiver = stopped1 ? 2 : 1;
    else if (stopped1 && winnerTracks() == flagOf(2))
        receiver = 1;
    else if (stopped1 && winnerTracks() == flagOf(1))
        receiver = 2;
    return receiver;
}

// Gives the receiver a stop computed from its own start, by moving the stop it has or storing a
// new one, then lets handleStop time it like a stop that came in. A maximum gap of 0 turns the key
// off.
void ParallelSlalomThread::applyMaxGapToChallenge()
{
    const qint64 maxGap = m_prg->maxGap();
    if (maxGap == 0 || (status(1) != PSEnum::STOPPED_STATE && status(2) != PSEnum::STOPPED_STATE))
        return;
    const int receiver = maxGapReceiver();
    const EventPtr receiverStart = receiver != 0 ? startEvent(receiver) : EventPtr();
    // Checked before the operator is asked, since the new stop is counted from the receiver's
    // start ticks. A receiver of 0 passes on purpose: the question is still asked and the boards
    // are reset, but no stop is written.
    if (receiver != 0 && (bibNumber(receiver) == NoAthlete || isTrackOut(receiver) || !receiverStart ||
                          !receiverStart->Ticks()))
        return;
    if (!EventsListModelEx::askSure(tr("Apply Max Gap")))
        return;
    resetBoardsForMaxGap();
    if (receiver == 0)
        return;
    const int giver = otherOf(receiver);
    printLine(0, 0,
              QString::asprintf(qPrintable(tr("STOP %s annulled!")), qPrintable(colourOf(receiver))) +
                  QStringLiteral("\r\n"));
    // With a start at 500000, the faster track's net time of 2000000 and a maximum gap of 75000,
    // the stop falls at 2575000, which is 2075000 after the receiver's own start. The other
    // track's start plays no part.
    const qint64 ticks = *receiverStart->Ticks() + result(giver).netTime + maxGap;
    EventsListModelEx* model = events();
    EventSearch search(*model, race());
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.bibNumber = bibNumber(receiver);
    filter.run = run(receiver);
    filter.logicalChannel = Qiv3Enum::QSTOP;
    // A stop with one of these flags is passed over, so a receiver that has no other stop gets a
    // new one below.
    filter.nandMask = NotCountingStopFlags;
    EventPtr stop = search.find(filter, false);
    if (stop) {
        // Goes out before modifyEvent, while the event still carries its old ticks.
        sendCoded(stop, ChallengeAnnulledCode, true);
        EventsListModelEx::EventChanges changes;
        changes.ticks = ticks;
        if (!model->modifyEvent(stop, changes)) {
            qCWarning(lcPrgs) << "The race file refused the maximum gap's stop of track" << receiver;
            return;
        }
    } else {
        setTrackRaceFlags(receiver, false);
        const auto hooks = programWorkerHooks();
        // A lap hold still running on either track is reloaded with 0; timers that are not running
        // are left alone.
        for (const int timer : {PrgParallelSlalom::LapHoldTimer1, PrgParallelSlalom::LapHoldTimer2})
            if (hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(timer))
                loadTimer(timer, 0);
        stop = storeKeyEvent(receiver, ticks, Qiv3Enum::QSTOP, flagOf(receiver) | EventFlags::STOP_BIT_FLAG);
        if (!stop) {
            qCWarning(lcPrgs) << "The race file refused the maximum gap's stop of track" << receiver;
            return;
        }
    }
    // Both branches meet here with a stop that the race file has accepted. The times are worked
    // out after the change, so handleStop sees the new ticks.
    sendCoded(stop, ChallengeStoredCode, true);
    EventTimes times = timesOf(stop, 0);
    handleStop(receiver, times);
}

// The hooks and the board are each optional, so every one is tested before use. Indexes 0 and 1
// serve both as software timer numbers and as board channels.
void ParallelSlalomThread::resetBoardsForMaxGap()
{
    const auto hooks = programWorkerHooks();
    if (hooks && hooks->stopCyclicEvent)
        hooks->stopCyclicEvent(BoardZeroPageRefresh);
    BoardOutput* board = race()->displayboard();
    for (const int index : {0, 1}) {
        if (hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(index);
        if (board) {
            board->clearCommands(index);
            board->resetBoard(index);
        }
    }
}

// --- Annul run times ---

void ParallelSlalomThread::annulRunTimes()
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!model || !EventsListModelEx::askSure(tr("Annul run times")))
        return;
    // Each track is annulled on its own: an empty track is skipped, and a refusal by the race file
    // is logged without stopping the other track or the steps that follow.
    for (const int track : {1, 2}) {
        const uint bib = bibNumber(track);
        if (bib == 0 || bib == NoAthlete)
            continue;
        EventFilter filter;
        EventSearch(*model, open).clearFilter(filter, false);
        filter.bibNumber = bib;
        filter.run = run(track);
        // Events already annulled are left out, so they are not marked a second time.
        filter.nandMask = EventFlags::ANN_FLAG;
        if (!EventStatus(*model).setAllFlags(filter, EventFlags::ANN_FLAG, 0, ChallengeAnnulledCode))
            qCWarning(lcPrgs) << "The race file kept some events of bib" << bib << "from being annulled";
    }
    // When the best time of the runs counts, the whole ranking is redone; otherwise just the stops
    // of these two runs are purged from it.
    if (RankingsListModelEx* ranking = open->realTimeRankingModel()) {
        if (open->bestTimeOfRuns() != 0) {
            ranking->redoRanking(false, false);
        } else {
            ranking->rankPurge(bibNumber(1), run(1), Qiv3Enum::QSTOP, false, false);
            ranking->rankPurge(bibNumber(2), run(2), Qiv3Enum::QSTOP, true, false);
        }
    }
    printLine(0, 0, tr("Race annulled!") + QStringLiteral("\r\n"));
    // Unlike closeChallenge, nothing here clears the bib numbers, as the same pair is to run
    // again. The reset comes after the annulment, so restoreTracks works on events already marked.
    resetRun(false, true);
    restoreTracks(false);
    checkSkippedStarts(int(EventFlags::TRACK_FLAGS));
}

// --- Forerunner mode ---

// The regular pair waits aside while forerunners run, and is back in force
// when the mode is switched off.
void ParallelSlalomThread::switchForerunnerMode()
{
    RunningRace* open = race();
    const bool on = !open->isForerunnerEnabled();
    open->setIsForerunnerEnabled(on);
    setChallengeNumber(challengeOfRun(open->currentRun()));
    if (on) {
        // Saved before the tracks are emptied below, as the settings then hold the sole copy of
        // the pair.
        open->saveValue(ForerunnerBib1Setting, SettingText::fromNumber(bibNumber(1)));
        open->saveValue(ForerunnerBib2Setting, SettingText::fromNumber(bibNumber(2)));
        open->saveValue(ForerunnerLastBibSetting, SettingText::fromNumber(lastBibNumber()));
        setBibNumber(1, NoAthlete);
        setBibNumber(2, NoAthlete);
        setLastBibNumber(NoAthlete);
    } else {
        const QVariant idRace = open->idRace();
        // A setting that was never saved gives NoAthlete, which leaves the track empty.
        setBibNumber(1, open->loadUIntValue(idRace, ForerunnerBib1Setting, NoAthlete));
        setBibNumber(2, open->loadUIntValue(idRace, ForerunnerBib2Setting, NoAthlete));
        setLastBibNumber(open->loadUIntValue(idRace, ForerunnerLastBibSetting, NoAthlete));
    }
    saveCurrentValues();
    emit resetFocusOnBibNumber1();
    emit resetFocusOnBibNumber2();
    showBibNumber1(boost::none);
    showBibNumber2(boost::none);
    // Posted once the numbers are in place, because the worker rebuilds the tracks for the
    // athletes it finds there.
    Utils::postMailboxCommand(ProgramWorkerMailbox, RebuildCommand);
    emit setFocusOnBibNumber1();
}

} // namespace Kx::Qiv3::UI
