// The stop result of a track: the maximum-gap rule, the ranking row, the
// closed track, the board pages, the shown and printed time, the speeds,
// and for the second finisher of a head-to-head run the gap, the winner and
// the run and race result.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/weathersource.h"
#include "prgs/duallane/trackboards.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

constexpr int BothTrackFlags = int(EventFlags::TRACK_FLAGS);
// The channel and the buffer of a track's finish: the stop line for track
// 1, the second finish on the lap line for track 2.
constexpr uint SyntheticChannels[2] = {Qiv3Enum::QSTOP, Qiv3Enum::QLAP2};
constexpr int SyntheticBuffers[2] = {STOP_EVENTS_BUFFER, LAP_EVENTS_BUFFER};
// The pages of a head-to-head result with a gap: the track's own time pages
// in turn, each followed by the other track's time.
constexpr uint HeadToHeadPages[4] = {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::SHOW_TIME_2,
                                     DisplayboardCommand::SHOW_TIME_3, DisplayboardCommand::SHOW_TIME_HALF};

qint64 absolute(qint64 value)
{
    return value < 0 ? -value : value;
}

} // namespace

void ParallelSlalomThread::handleStop(int track, EventTimes& result)
{
    if (!result.netTime || !isTrack(track) || !m_prg)
        return;
    RunningRace* open = race();
    if (!open)
        return;
    const int other = otherOf(track);
    bool headToHead = false;
    if (status(other) == PSEnum::STOPPED_STATE) {
        headToHead = m_prg->isShowGap(int(open->currentRun()));
        if (applyMaxGap(track, result, *result.netTime - this->result(other).netTime))
            return;
    }
    rankResult(track, result);
    closeTrack(track, result);
    const qint64 gap = (*result.netTime + baseTime(track)) - (this->result(other).netTime + baseTime(other));
    queueStopPages(track, headToHead, gap);
    showAndPrintStop(track, result);
    if (m_prg->startMode() != PSEnum::START_NON_PRESENTE)
        printSpeeds(result);
    if (headToHead) {
        showHeadToHeadGap(track, gap);
        if (invalidTracks() == 0 && open->currentRun() > 1 &&
            (open->displayMode() == Qiv3Enum::SHOW_MANCHE || m_prg->startMode() == PSEnum::START_NON_PRESENTE))
            printRunAndRaceResult(track);
    }
    if (WeatherSource* clima = open->clima())
        clima->printClimaData(result.bibNumber, result.run, result.logicalChannel, result.event);
    const PSEnum::Status otherStatus = status(other);
    if (otherStatus == PSEnum::RUNNING_STATE || otherStatus == PSEnum::PAUSE_STATE)
        enableRunningTime();
}

// --- The maximum gap ---

bool ParallelSlalomThread::applyMaxGap(int track, EventTimes& result, qint64 runGap)
{
    if (isDeleted() != 0 || !m_prg->isMaxGapExceeded(runGap))
        return false;
    if (runGap > 0)
        takeSlowerStop(track, result);
    else
        retimeSlowerOther(track, result);
    return true;
}

// The track finished later than the other by more than the maximum gap:
// its finish becomes the other's time plus the maximum gap. The track is
// back on course, whatever the start mode, so that the loop takes the
// corrected stop as its finish. The mark is set with the track's state,
// under the mutex the running-time display decides under, so that the
// display gives no second stop of its own for it.
void ParallelSlalomThread::takeSlowerStop(int track, EventTimes& result)
{
    const EventPtr start = startEvent(track);
    const qint64 ticks = (start ? start->Ticks().value_or(0) : 0) + this->result(otherOf(track)).netTime +
                         m_prg->maxGap();
    {
        QMutexLocker lock(&m_eventsMutex);
        m_maxGapTrack.store(flagOf(track));
        putTrackBackOnCourse(track);
    }
    emitStatus(track, PSEnum::RUNNING_STATE);
    // The finish in hand, annulled: the caller sends it out as such.
    if (const EventPtr annulled = annulStop(findTrackStop(result.bibNumber, result.run)))
        result.event = annulled;
    printLine(1, 2, QStringLiteral("\r\n") + QString::asprintf(qPrintable(tr("Max gap %s overflow")),
                                                               qPrintable(colourOf(track))) +
                        QStringLiteral("\r\n"));
    pushSyntheticStop(track, ticks);
}

// The other track finished first but slower by more than the maximum gap:
// it is timed again from this track's time, and this track's finish is
// taken again after it. This track's stored finish stays valid until its
// copy is stored: the race file never holds it without a valid finish.
void ParallelSlalomThread::retimeSlowerOther(int track, const EventTimes& result)
{
    const int other = otherOf(track);
    RunningRace* open = race();
    const EventPtr ownStop = findTrackStop(result.bibNumber, result.run);
    const EventPtr ownFinish = ownStop ? ownStop : result.event;
    const boost::optional<qint64> ownTicks = ownFinish ? ownFinish->Ticks() : boost::none;
    {
        // The mark first, under the display's mutex: while both tracks run
        // again the display neither clears it nor gives a stop of its own.
        QMutexLocker lock(&m_eventsMutex);
        m_maxGapTrack.store(flagOf(other));
        if (ownTicks) {
            // Only waiting for its finish to be taken again: its time is
            // settled, and its running time is not shown meanwhile.
            setStatus(track, PSEnum::RUNNING_STATE);
            setIsRunning(track, false);
            setTrackRaceFlags(track, false);
        }
        putTrackBackOnCourse(other);
    }
    if (ownTicks) {
        emitStatus(track, PSEnum::RUNNING_STATE);
        m_replacedStops[indexOf(track)] = ReplacedStop{pushSyntheticStop(track, *ownTicks), ownStop};
    }

    if (const EventPtr annulled = annulStop(findTrackStop(bibNumber(other), run(other))))
        sendAnnulled(annulled);
    m_winnerTracks.store(0);
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %s annulled!")), qPrintable(colourOf(other))) +
                        QStringLiteral("\r\n"));
    if (RankingsListModelEx* ranking = open->realTimeRankingModel()) {
        if (open->bestTimeOfRuns() == 0)
            ranking->rankPurge(bibNumber(other), run(other), Qiv3Enum::QSTOP, true, false);
        else
            ranking->redoRanking(false);
    }
    emitStatus(other, PSEnum::RUNNING_STATE);
    if (BoardOutput* board = open->displayboard()) {
        if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(0);
        board->clearCommands(0);
    }
    const uint mode = uint(boardDisplayMode());
    queueTrackCommand(other, DisplayboardCommand::CLEAR_TRACK, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    queueTrackCommand(other, DisplayboardCommand::START_RUNNING_TIME, bibNumber(other), run(other),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none);
    queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, bibNumber(track), run(track), Qiv3Enum::QSTOP, mode,
                      boost::none);
    showTime(other, boost::none, boost::none);
    showGap(track, boost::none, boost::none);
    showGap(other, boost::none, boost::none);
    printLine(1, 2, QStringLiteral("\r\n") + QString::asprintf(qPrintable(tr("Max gap %s overflow")),
                                                               qPrintable(colourOf(other))) +
                        QStringLiteral("\r\n"));
    const EventPtr otherStart = startEvent(other);
    const qint64 ticks = (otherStart ? otherStart->Ticks().value_or(0) : 0) + *result.netTime + m_prg->maxGap();
    pushSyntheticStop(other, ticks);
}

// The impulse just stored as the track's finish is the copy that replaces
// its earlier finish: that one is annulled now, and the lines hear of it.
void ParallelSlalomThread::annulReplacedStop(int track, const EventPtr& impulse)
{
    ReplacedStop& replaced = m_replacedStops[indexOf(track)];
    if (!impulse || !replaced.stop || impulse->idEvent().toString() != replaced.copyKey)
        return;
    if (const EventPtr annulled = annulStop(std::exchange(replaced, ReplacedStop{}).stop))
        sendAnnulled(annulled);
}

ParallelSlalomThread::EventPtr ParallelSlalomThread::findTrackStop(uint bibNumber, uint run) const
{
    EventsListModelEx* model = events();
    if (!model)
        return {};
    return EventSearch(*model, race()).findStop(QVariant(), bibNumber, run, EventPtr(), boost::none);
}

// The stop as the race file now holds it, annulled; null when it was not.
ParallelSlalomThread::EventPtr ParallelSlalomThread::annulStop(const EventPtr& stop)
{
    EventsListModelEx* model = events();
    if (!stop || !model)
        return {};
    EventPtr annulled = stop;
    EventsListModelEx::EventChanges changes;
    changes.orMask = EventFlags::ANN_FLAG;
    return model->modifyEvent(annulled, changes) ? annulled : EventPtr();
}

void ParallelSlalomThread::sendAnnulled(const EventPtr& stop)
{
    const RunningRace* open = race();
    if (!open || !stop)
        return;
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stop, AnnulledSerialKind, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stop, boost::none, 0);
}

QString ParallelSlalomThread::pushSyntheticStop(int track, qint64 ticks)
{
    if (!isTrack(track))
        return {};
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto stop = EventPtr::create(key);
    stop->setTicks(ticks);
    stop->setPhysicalChannel(0);
    stop->setLogicalChannel(SyntheticChannels[indexOf(track)]);
    RawEventsListModel::pushEvent(SyntheticBuffers[indexOf(track)], stop);
    return key;
}

// The track runs again; its status signal is the caller's to emit, outside
// the events mutex.
void ParallelSlalomThread::putTrackBackOnCourse(int track)
{
    setStatus(track, PSEnum::RUNNING_STATE);
    setIsRunning(track, true);
    setTrackRaceFlags(track, true);
}

// --- The settled result ---

void ParallelSlalomThread::rankResult(int track, EventTimes& result)
{
    RunningRace* open = race();
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    if (!ranking)
        return;
    const uint bestOf = open->bestTimeOfRuns();
    if (bestOf == 0) {
        if (result.netTime)
            result.totalTime = *result.netTime + rankingBaseTime(track);
        ranking->rankDisplay(result, int(open->displayMode()));
        return;
    }
    ranking->rankDisplay(timesOf(result.event, bestOf), int(open->displayMode()));
}

void ParallelSlalomThread::closeTrack(int track, const EventTimes& result)
{
    setResult(track, TrackResult{qint64(0), int(Qiv3Enum::QSTOP), result.netTime.value_or(0)});
    setStatus(track, PSEnum::STOPPED_STATE);
    emitStatus(track, PSEnum::STOPPED_STATE);
    setIsRunning(track, false);
}

void ParallelSlalomThread::queueStopPages(int track, bool headToHead, qint64 gap)
{
    const RunningRace* open = race();
    BoardOutput* board = open->displayboard();
    if (!board)
        return;
    const int other = otherOf(track);
    const uint mode = uint(boardDisplayMode());
    // The board's two page durations.
    const uint d1 = board->stopHold();
    const uint d2 = board->lapHold();
    const DisplayboardCommand last = board->currentCommand(int(indexOf(track)));
    if (!headToHead) {
        uint code = DisplayboardCommand::STOP_RUNNING_TIME;
        if (status(other) == PSEnum::RESET_STATE) {
            m_winnerTracks.store(flagOf(track));
            code = DisplayboardCommand::RESET_RUNNING;
        }
        queueTrackCommand(track, code, last.bibNumber, last.run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE, boost::none);
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, bibNumber(track), run(track), Qiv3Enum::QSTOP, mode,
                          d1, d2);
        return;
    }
    queueTrackCommand(track, DisplayboardCommand::STOP_RUNNING_TIME, last.bibNumber, last.run,
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none);
    resetBothBoards();
    if (m_prg->startMode() == PSEnum::START_NON_PRESENTE || gap == 0) {
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, bibNumber(track), run(track), Qiv3Enum::QSTOP, mode,
                          d1, d2);
        queueTrackCommand(other, DisplayboardCommand::SHOW_OTHER_TRACK_TIME, bibNumber(other), run(other),
                          Qiv3Enum::QSTOP, mode, d1, d2);
        return;
    }
    for (const uint page : HeadToHeadPages) {
        queueTrackCommand(track, page, bibNumber(track), run(track), Qiv3Enum::QSTOP, mode, d1 / 3, d2 / 3);
        queueTrackCommand(other, DisplayboardCommand::SHOW_OTHER_TRACK_TIME, bibNumber(other), run(other),
                          Qiv3Enum::QSTOP, mode, d1 / 3, d2 / 3);
    }
}

void ParallelSlalomThread::resetBothBoards()
{
    BoardOutput* board = race()->displayboard();
    const auto hooks = programWorkerHooks();
    for (const int index : {0, 1}) {
        board->resetBoard(index);
        if (hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(index);
        board->clearCommands(index);
    }
}

void ParallelSlalomThread::showAndPrintStop(int track, const EventTimes& result)
{
    const RunningRace* open = race();
    const qint64 net = *result.netTime;
    const bool withoutStart = m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    showTime(track, net + (withoutStart ? 0 : baseTime(track)), boost::none);
    PrintOutput* printer = open->printer();
    if (!printer)
        return;
    const uint format = open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING);
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %-5.5s")), qPrintable(colourOf(track))));
    printer->printTime(1, 2, format, net + baseTime(track), 0, 0, true, open->isOnlySeconds());
    if (boardDisplayMode() == Qiv3Enum::SHOW_TOTAL && !withoutStart && baseTime(track) != 0) {
        printer->printText(0, 0, tr("RUN TIME  "));
        printer->printTime(1, 2, format, net, 0, 0, true, open->isOnlySeconds());
    }
}

void ParallelSlalomThread::printSpeeds(const EventTimes& times)
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    const QString unit = open->getSpeedString();
    const auto line = [&](const QString& label, double value) {
        printLine(1, 2, QStringLiteral("   ") + label + QString::asprintf(" = %6.3f %s", value, qPrintable(unit)) +
                            QStringLiteral("\r\n"));
    };
    if (times.averageSpeed && times.logicalChannel != 1)
        line(tr("ASpe", "ASpe is Average speed"), *times.averageSpeed);
    if (times.lapSpeed && times.logicalChannel != 0)
        line(tr("LSpe", "LSpe is lap speed"), *times.lapSpeed);
    if (times.radioSpeed)
        line(tr("RSpe", "RSpe is Radio speed"), *times.radioSpeed);
}

// The gap of a head-to-head run and its winner.
void ParallelSlalomThread::showHeadToHeadGap(int track, qint64 gap)
{
    const bool withoutStart = m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    const bool shown = !withoutStart || isGapShownOnScreen();
    if (gap == 0) {
        m_winnerTracks.store(BothTrackFlags);
        if (shown) {
            showGap(1, boost::none, boost::none);
            showGap(2, boost::none, boost::none);
        }
    } else {
        const int behind = gap > 0 ? track : otherOf(track);
        const QString label = withoutStart ? QString::asprintf(qPrintable(tr("GAP R %-4.4s", "Gap Run")),
                                                               qPrintable(colourOf(behind)))
                                           : QString::asprintf(qPrintable(tr("GAP %-6.6s")),
                                                               qPrintable(colourOf(behind)));
        showWinnerGap(behind, absolute(gap), label, shown);
    }
    if (PrintOutput* printer = race()->printer())
        printer->printLineFeed(1);
}

// The track behind shows the gap (when shown), the gap line is printed,
// and the other track wins.
void ParallelSlalomThread::showWinnerGap(int behind, qint64 gap, const QString& label, bool shown)
{
    const RunningRace* open = race();
    if (shown) {
        showGap(behind, gap, boost::none);
        showGap(otherOf(behind), boost::none, boost::none);
    }
    if (PrintOutput* printer = open->printer()) {
        printLine(0, 0, label);
        printer->printTime(0, 0, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), gap, '+', 0, false,
                           open->isOnlySeconds());
    }
    m_winnerTracks.store(flagOf(otherOf(behind)));
}

void ParallelSlalomThread::printRunAndRaceResult(int track)
{
    const int winner = winnerTracks();
    printLine(1, 2, tr("Run result") + QStringLiteral("\r\n"));
    if (winner == BothTrackFlags) {
        printLine(0, 0, tr("SAMETIME") + QStringLiteral("\r\n"));
    } else {
        for (const int candidate : {1, 2}) {
            if ((winner & flagOf(candidate)) == 0)
                continue;
            printLine(0, 0, QString::asprintf(qPrintable(tr("WINS %s N%u")), qPrintable(colourOf(candidate)),
                                              bibNumber(candidate)) +
                                QStringLiteral("\r\n"));
            break;
        }
    }
    printLine(1, 2, tr("Race result") + QStringLiteral("\r\n"));
    const int other = otherOf(track);
    const qint64 gap = (result(track).netTime + baseTime(track)) - (result(other).netTime + baseTime(other));
    if (gap == 0) {
        m_winnerTracks.store(BothTrackFlags);
        printLine(0, 0, tr("SAMETIME"));
        showGap(1, boost::none, boost::none);
        showGap(2, boost::none, boost::none);
    } else {
        const int behind = gap > 0 ? track : other;
        showWinnerGap(behind, absolute(gap),
                      QString::asprintf(qPrintable(tr("GAP T %-4.4s", "Gap Total")), qPrintable(colourOf(behind))),
                      true);
    }
    if (PrintOutput* printer = race()->printer())
        printer->printLineFeed(1);
}

// Without a start line the gap of a run is shown only where the run's own
// times are what the screen compares.
bool ParallelSlalomThread::isGapShownOnScreen() const
{
    const RunningRace* open = race();
    return invalidTracks() != 0 || open->currentRun() == 1 || open->displayMode() == Qiv3Enum::SHOW_MANCHE;
}

void ParallelSlalomThread::printLine(uint mode, uint attribute, const QString& text)
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(mode, attribute, text);
}

QString ParallelSlalomThread::colourOf(int track) const
{
    return m_prg ? m_prg->getTrackColorString(track - 1) : QString();
}

void ParallelSlalomThread::queueTrackCommand(int track, uint code, const boost::optional<uint>& bibNumber, uint run,
                                             uint logicalChannel, uint displayMode, const boost::optional<uint>& hold,
                                             const boost::optional<uint>& lapHold)
{
    // The boards run their pages as the command is queued, and the pages
    // read the tracks: they see the state this command belongs to. Only the
    // worker publishes; the user-interface thread's commands (the arming)
    // leave it to the worker's next turn.
    if (QThread::currentThread() == thread())
        publishTrackBoardState();
    const RunningRace* open = race();
    const TrackBoards::PairState pair{uint(status(1)), uint(status(2)), this->bibNumber(1), this->bibNumber(2), true};
    TrackBoards::queueTrackCommand(open ? open->displayboard() : nullptr, pair, track, code, bibNumber, run,
                                   logicalChannel, displayMode, hold, lapHold);
}

} // namespace Kx::Qiv3::UI
