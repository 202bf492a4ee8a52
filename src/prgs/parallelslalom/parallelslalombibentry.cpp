// The operator's bib entries of the two tracks, on the user-interface
// thread: a new athlete on a reset track (its run, the "already used"
// question, its earlier-runs base and the printed line), the correction of
// a challenge under way (exchange or substitution of the stored events),
// and the arming of the challenge once both athletes are known. The tracks
// are rebuilt by the worker, handed over through the mailbox, never here:
// the worker changes them at the same time.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "events/devicelink.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/runtotals.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/duallane/tracktexts.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// An event that still counts for the number: neither annulled nor skipped.
constexpr qint64 UnusedEventFlags = EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG;
// A start that does not count as the athlete's start.
constexpr qint64 NotAStartFlags =
    EventFlags::SKIPPED_LAP_FLAG | EventFlags::SKIPPED_FLAG | EventFlags::ANN_FLAG | EventFlags::SPEED_BIT_FLAG;
// A stop that takes the athlete out of the heat: not arrived or
// disqualified, and none of these.
constexpr qint64 OutOfHeatFlags = EventFlags::NA_FLAG | EventFlags::SQ_FLAG;
constexpr qint64 NotOutOfHeatFlags = EventFlags::NP_FLAG | EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG;
const QString ReadyMessageColour = QStringLiteral("#007743");
constexpr int ErrorMessageMs = 3000;
const QString ErrorMessageColour = QStringLiteral("#d12f2f");
const QString EntryLineEnd = QStringLiteral("\r\n");

// An empty text, or one that is no number, is 0.
uint typedBib(const QString& text)
{
    bool ok = false;
    const uint bib = text.toUInt(&ok, 10);
    return ok ? bib : 0;
}

} // namespace

bool ParallelSlalomThread::setBibNumber1(const QString& bibNumberStr)
{
    return enterBibNumber(1, bibNumberStr);
}

bool ParallelSlalomThread::setBibNumber2(const QString& bibNumberStr)
{
    return enterBibNumber(2, bibNumberStr);
}

bool ParallelSlalomThread::enterBibNumber(int track, const QString& text)
{
    try {
        if (!race() || !events() || !m_prg)
            return false;
        const uint bib = typedBib(text);
        return status(track) == PSEnum::RESET_STATE ? enterNewAthlete(track, bib) : correctAthlete(track, bib);
    } catch (const std::exception& error) {
        qCWarning(lcPrgs) << "The bib entry of track" << track << "failed:" << error.what();
        return false;
    }
}

// --- A new athlete on a reset track ---

bool ParallelSlalomThread::enterNewAthlete(int track, uint bib)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    const uint old = bibNumber(track);
    const uint oldRun = run(track);
    // The worker times the track meanwhile: the typed number becomes its
    // athlete only once the boxes are answered, and is written once.
    if (bib == 0 || bib == NoAthlete) {
        setBibNumber(track, NoAthlete);
        showTrackBib(track, boost::none);
        showTime(track, boost::none, boost::none);
        showGap(track, boost::none, boost::none);
    } else {
        const uint currentRun = open->currentRun();
        const uint trackRun =
            currentRun == 0 ? model->searchNextRun(bib, 0, EventPtr(), Qiv3Enum::QSTART) : currentRun;
        if (currentRun != 0 && isNumberUsed(bib, trackRun) && !confirmUsedNumber(bib, trackRun)) {
            showTrackBib(track, old == NoAthlete ? boost::none : boost::make_optional(old));
            return false;
        }
        {
            QMutexLocker lock(&m_eventsMutex);
            setRun(track, trackRun);
            setBibNumber(track, bib);
        }
        if (track == 1)
            saveCurrentValues();
        printNewAthlete(track);
        takeEarlierRuns(track);
    }
    showTrackRun(track, run(track));
    if (bib == 0) {
        setIsDeleted(flagOf(track));
    } else {
        const int others = isDeleted() & ~flagOf(track);
        setIsDeleted(isOutOfHeat(bib, run(track)) ? others | flagOf(track) : others);
    }
    if (track == 2) {
        if (bibNumber(1) == bibNumber(2)) {
            refuseSameAthlete(old, oldRun);
            return false;
        }
        saveCurrentValues();
        chronometerReady();
    }
    if (bib != 0)
        rebuildWhenStarted(track, bib);
    return true;
}

// Track 2 took track 1's athlete: its old one comes back, or none when
// that was track 1's too, so that no start times one athlete twice.
void ParallelSlalomThread::refuseSameAthlete(uint old, uint oldRun)
{
    const uint back = old == bibNumber(1) ? NoAthlete : old;
    {
        QMutexLocker lock(&m_eventsMutex);
        setRun(2, oldRun);
        setBibNumber(2, back);
    }
    showTrackBib(2, back == NoAthlete ? boost::none : boost::make_optional(back));
    showTrackRun(2, oldRun);
    emit setFocusOnBibNumber1();
}

// The events of the athlete's run, searched from the end.
EventFilter ParallelSlalomThread::athleteFilter(uint bib, uint trackRun) const
{
    EventFilter filter;
    EventSearch(*events(), race()).clearFilter(filter, true);
    filter.bibNumber = bib;
    filter.run = trackRun;
    return filter;
}

bool ParallelSlalomThread::hasMatch(const EventFilter& filter) const
{
    return filter.cursor && EventSearch(*events(), race()).find(filter, false);
}

bool ParallelSlalomThread::isNumberUsed(uint bib, uint trackRun) const
{
    EventFilter filter = athleteFilter(bib, trackRun);
    filter.nandMask = UnusedEventFlags;
    return hasMatch(filter);
}

// The operator chooses: Continue (and confirm that the number's events
// are annulled), Modify or Escape (the old number back), or any other key
// (the entry goes on, the events stay as they are).
bool ParallelSlalomThread::confirmUsedNumber(uint bib, uint trackRun)
{
    const QString none;
    const int answer = EventsListModelEx::askQuestion(tr("Number already used"),
                                                      {none, none, none, tr("Continue"), tr("Modify")},
                                                      Qiv3Enum::QKEY_ESCAPE);
    if (answer == Qiv3Enum::QKEY_F5 || answer == Qiv3Enum::QKEY_ESCAPE)
        return false;
    if (answer != Qiv3Enum::QKEY_F4)
        return true;
    if (!EventsListModelEx::askSure(tr("Attention data will be deleted!")))
        return false;
    EventFilter filter;
    EventSearch(*events(), race()).clearFilter(filter, false);
    filter.bibNumber = bib;
    filter.run = trackRun;
    filter.nandMask = EventFlags::ANN_FLAG;
    EventStatus(*events()).setAllFlags(filter, EventFlags::ANN_FLAG, 0, AnnulledSerialKind);
    return true;
}

void ParallelSlalomThread::printNewAthlete(int track)
{
    if (race()->currentRun() == 0)
        printLine(1, 2, tr("R", "Run") + QString::asprintf("%u ", run(track)));
    printLine(1, 2,
              QString::asprintf(qPrintable(tr("N%u %s")), bibNumber(track), colourOf(track).toUtf8().constData()) +
                  EntryLineEnd);
}

// The total the athlete carries from the earlier runs, shown on the
// track; an earlier result that is not valid shows 0 and marks the track,
// and then the challenge runs on the run times.
void ParallelSlalomThread::takeEarlierRuns(int track)
{
    const RunningRace* open = race();
    if (open->displayMode() != Qiv3Enum::SHOW_TOTAL) {
        setBaseTime(track, 0);
        setRankingBaseTime(track, 0);
        showTime(track, qint64(0), boost::none);
        return;
    }
    boost::optional<qint64> base;
    qint64 flags = 0;
    if (open->bestTimeOfRuns() == 0)
        flags = RunTotals(*events()).calcBaseTime(QVariant(), bibNumber(track), run(track), EventPtr(), boost::none,
                                                  base);
    setBaseTime(track, base.value_or(0));
    setRankingBaseTime(track, base.value_or(0));
    qint64 shownTime = base.value_or(0);
    if ((flags & InvalidResultFlags) != 0) {
        shownTime = 0;
        if (track == 1)
            setInvalidTracks(flagOf(1));
        else
            setInvalidTracks(invalidTracks() == flagOf(1) ? int(EventFlags::TRACK_FLAGS) : flagOf(2));
    } else if (track == 2 && invalidTracks() == flagOf(1)) {
        shownTime = 0;
    }
    showTime(track, m_prg->startMode() == PSEnum::START_NON_PRESENTE ? 0 : shownTime, boost::none);
    if (track == 2)
        showEarlierRunsGap();
}

bool ParallelSlalomThread::isOutOfHeat(uint bib, uint trackRun) const
{
    EventFilter filter = athleteFilter(bib, trackRun);
    filter.logicalChannel = Qiv3Enum::QSTOP;
    filter.anyMask = OutOfHeatFlags;
    filter.nandMask = NotOutOfHeatFlags;
    return hasMatch(filter);
}

bool ParallelSlalomThread::hasValidStart(uint bib, uint trackRun) const
{
    return bool(events()->findPrevious(QVariant(), bib, trackRun, Qiv3Enum::QSTART, EventPtr(), 0, NotAStartFlags));
}

// The athlete has a start stored: the worker rebuilds the tracks from the
// stored events.
void ParallelSlalomThread::rebuildWhenStarted(int track, uint bib)
{
    if (status(track) == PSEnum::RESET_STATE && hasValidStart(bib, run(track)))
        postCommand(RebuildCommand);
}

// --- The correction of a challenge under way ---

bool ParallelSlalomThread::correctAthlete(int track, uint bib)
{
    const uint old = bibNumber(track);
    if (bib == old)
        return true;
    if (!EventsListModelEx::askSure(tr("Change bib number %1 to %2").arg(old).arg(bib)))
        return false;
    EventsListModelEx* model = events();
    const int other = otherOf(track);
    const auto stored = [](uint number) { return number == NoAthlete ? 0U : number; };
    const uint oldBibs[] = {bibNumber(1), bibNumber(2)};
    const uint oldRuns[] = {run(1), run(2)};
    bool moved = false;
    if (bib == bibNumber(other)) {
        {
            QMutexLocker lock(&m_eventsMutex);
            setBibNumber(1, oldBibs[1] == 0 ? NoAthlete : oldBibs[1]);
            setRun(1, oldRuns[1]);
            setBibNumber(2, oldBibs[0] == 0 ? NoAthlete : oldBibs[0]);
            setRun(2, oldRuns[0]);
        }
        moved = model->swapAllEvents(stored(bibNumber(1)), run(1), stored(bibNumber(2)), run(2));
    } else {
        const uint currentRun = race()->currentRun();
        const uint newRun = currentRun == 0 ? model->searchNextRun(bib, 0, EventPtr(), Qiv3Enum::QSTART) : run(track);
        if (currentRun != 0 && bib != 0 && hasValidStart(bib, newRun) &&
            !EventsListModelEx::askSure(tr("Number already exists, substitute it")))
            return false;
        moved = model->swapAllEvents(stored(old), run(track), bib, newRun);
        if (moved) {
            QMutexLocker lock(&m_eventsMutex);
            setRun(track, newRun);
            setBibNumber(track, bib == 0 ? NoAthlete : bib);
        }
    }
    if (!moved) {
        // The race file refused: the tracks keep their athletes, and the
        // operator is told the numbers were not changed.
        {
            QMutexLocker lock(&m_eventsMutex);
            for (const int each : {1, 2}) {
                setBibNumber(each, oldBibs[indexOf(each)]);
                setRun(each, oldRuns[indexOf(each)]);
            }
        }
        Utils::showInfoMessage(tr("Bib number %1 not changed: the race file refused it").arg(old), ErrorMessageMs,
                               ErrorMessageColour);
        return false;
    }
    postCommand(RebuildCommand);
    return true;
}

// --- The challenge armed ---

void ParallelSlalomThread::chronometerReady()
{
    RunningRace* open = race();
    Utils::showInfoMessage(tr("Chronometer ready"), TrackTexts::ReadyMessageMs, ReadyMessageColour);
    setChallengeNumber(challengeOfRun(open->currentRun()));
    if (invalidTracks() == 0) {
        m_boardDisplayMode.store(int(open->displayMode()));
    } else {
        setBaseTime(1, 0);
        setBaseTime(2, 0);
        m_boardDisplayMode.store(Qiv3Enum::SHOW_MANCHE);
    }
    if (StartLight* light = open->sema(); light && light->isOff()) {
        light->setTrack1Lamps(0, 0);
        light->setTrack2Lamps(0, 0);
    }
    for (const int track : {1, 2})
        queueTrackCommand(track, DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    for (const int track : {1, 2})
        if (bibNumber(track) != NoAthlete)
            queueTrackCommand(track, DisplayboardCommand::SHOW_ATHLETE, bibNumber(track), run(track),
                              Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(boardDisplayMode()), boost::none);
    if (m_prg->isShowGap(int(open->currentRun())))
        printPreviousRunResult();
    checkSkippedStarts(int(EventFlags::TRACK_FLAGS));
    // The worker's staging starts afresh at its next turn.
    m_stagingRestart.store(true);
    // Linked devices may have timed the pair already: the worker rebuilds
    // the tracks from what is stored.
    if (const DeviceLink* link = open->net(); link && link->isActive())
        postCommand(RebuildCommand);
}

void ParallelSlalomThread::printPreviousRunResult()
{
    const RunningRace* open = race();
    PrintOutput* printer = open->printer();
    if (!printer)
        return;
    const int invalid = invalidTracks();
    if (invalid == 0) {
        if (bibNumber(1) == NoAthlete || bibNumber(2) == NoAthlete || open->displayMode() != Qiv3Enum::SHOW_TOTAL ||
            isDeleted() != 0)
            return;
        const qint64 difference = baseTime(1) - baseTime(2);
        if (difference == 0)
            return;
        const int behind = difference > 0 ? 1 : 2;
        printLine(1, 2, tr("Result previous run") + EntryLineEnd);
        printLine(0, 0, QString::asprintf(qPrintable(tr("GAP %-6.6s")), colourOf(behind).toUtf8().constData()));
        printer->printTime(0, 0, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), std::abs(difference), '+', 0,
                           true, open->isOnlySeconds());
        return;
    }
    printLine(1, 2, tr("Result previous run") + EntryLineEnd);
    for (const QString& line : raceResultLines(invalid, 0))
        printLine(0, 0, line);
}

} // namespace Kx::Qiv3::UI
