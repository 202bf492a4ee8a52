// The laps of the two tracks: which laps are taken and which are parked for
// the operator, the lap time that holds a track's display, the gap of the
// two tracks at the same lap, the boards, serial lines and printer, and the
// relay's false-start check at the exchange.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <cstdlib>

namespace Kx::Qiv3::UI {

namespace {

// A skipped start of the track less than this before the exchange (2 s in
// ticks) left too early.
constexpr qint64 FalseStartWindow = 100000;

} // namespace

int ParallelSlalomThread::lapHoldTimerOf(int track)
{
    return track == 1 ? PrgParallelSlalom::LapHoldTimer1 : PrgParallelSlalom::LapHoldTimer2;
}

int ParallelSlalomThread::lampTimerOf(int track)
{
    return track == 1 ? PrgParallelSlalom::LampTimer1 : PrgParallelSlalom::LampTimer2;
}

ParallelSlalomThread::Outcome ParallelSlalomThread::handleLap(int track, EventPtr& event,
                                                              boost::optional<EventTimes>& timed)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model || !m_prg || !isTrack(track))
        return Outcome::Waiting;
    const int lap = (int(event->LogicalChannel()) - 1) / 2;
    if (status(track) != PSEnum::RUNNING_STATE || lap <= result(track).lapChannel) {
        parkLap(track, event);
        return Outcome::Parked;
    }
    event->setLogicalChannel(uint(lap));
    const EventPtr stored = storeForTrack(track, event, EventFlags::LAP_BIT_FLAG);
    if (!stored)
        return Outcome::Refused;
    const int other = otherOf(track);
    const BoardOutput* board = open->displayboard();
    if (status(other) != PSEnum::STOPPED_STATE && board)
        loadTimer(lapHoldTimerOf(track), board->lapHold());
    setPassageEvent(track, stored);
    const EventTimes times = timesOf(stored, 0);
    if (!times.lapTime) {
        enableRunningTimeForFirstTrack(track);
        for (const int running : {1, 2})
            if (status(running) == PSEnum::RUNNING_STATE)
                setTrackRaceFlags(running, true);
        return Outcome::Consumed;
    }
    const LapGap gap = takeLapTime(track, lap, *times.lapTime);
    enableRunningTimeForFirstTrack(track);
    for (const int running : {1, 2})
        if (status(running) == PSEnum::RUNNING_STATE)
            open->setDisplayFlag(running, 1, true);
    if (status(other) != PSEnum::STOPPED_STATE)
        queueLapPages(track, lap);
    sendAndPrint(stored);
    const bool relay = open->lapToBeStop() != 0;
    if (relay)
        handleRelayExchange(track, stored);
    showAndPrintLap(track, lap, *times.lapTime, gap);
    if (relay)
        loadTimer(lampTimerOf(track), LampTicks);
    timed = times;
    return Outcome::Consumed;
}

// The operator deals with it through the line-lock box, which gives it
// back to the lap line: it keeps the channel it arrived on, so that it is a
// lap again there, and its raw record says it is parked.
void ParallelSlalomThread::parkLap(int track, const EventPtr& event)
{
    RunningRace* open = race();
    open->setDisplayFlag(1, 1, true);
    open->setDisplayFlag(2, 1, true);
    open->setDisplayFlag(track, 2, true);
    if (EventsListModelEx* model = events())
        model->setLocked(event);
    EventPtr parked = event;
    RawEventsListModel::putEvent(LOCKED_LAP_EVENTS_BUFFER, parked);
}

void ParallelSlalomThread::enableRunningTimeForFirstTrack(int track)
{
    const RunningRace* open = race();
    if (open->displayMode() == Qiv3Enum::SHOW_LAP && m_prg->getFirstTrack() == uint(flagOf(track)))
        enableRunningTime();
}

// Which track's lap time holds its display, under the events mutex the
// running-time display reads the records with.
ParallelSlalomThread::LapGap ParallelSlalomThread::takeLapTime(int track, int lap, qint64 lapTime)
{
    const int other = otherOf(track);
    LapGap gap;
    bool stopOtherHold = false;
    {
        QMutexLocker lock(&m_eventsMutex);
        TrackResult& own = m_results[indexOf(track)];
        TrackResult& theirs = m_results[indexOf(other)];
        const EventPtr& otherPassage = m_passageEvents[indexOf(other)];
        gap.ticks = (m_baseTimes[indexOf(track)] + lapTime) - (theirs.netTime + m_baseTimes[indexOf(other)]);
        gap.sameLap = otherPassage && int(otherPassage->LogicalChannel()) == lap;
        if (gap.sameLap) {
            own.pendingGap = boost::none;
            gap.otherWasShown = gap.ticks != 0 && theirs.pendingGap.has_value();
            theirs.pendingGap = boost::none;
        } else {
            stopOtherHold = gap.ticks != 0 && otherPassage && theirs.pendingGap && isLapHoldRunning(other);
            if (!otherPassage || int(otherPassage->LogicalChannel()) == lap - 1)
                own.pendingGap = qint64(0);
        }
        own.lapChannel = lap;
        own.netTime = lapTime;
    }
    if (stopOtherHold) {
        if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(lapHoldTimerOf(other));
    }
    return gap;
}

void ParallelSlalomThread::queueLapPages(int track, int lap)
{
    RunningRace* open = race();
    BoardOutput* board = open->displayboard();
    if (board) {
        const DisplayboardCommand last = board->currentCommand(int(indexOf(track)));
        const uint mode = uint(boardDisplayMode());
        queueTrackCommand(track, DisplayboardCommand::STOP_RUNNING_TIME, last.bibNumber, last.run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none);
        if (passageEvent(track))
            queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, bibNumber(track), run(track), uint(lap), mode,
                              board->stopHold(), board->lapHold());
        queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, bibNumber(track), run(track),
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none);
    }
    for (const int running : {1, 2})
        if (status(running) == PSEnum::RUNNING_STATE)
            open->setDisplayFlag(running, 2, true);
}

void ParallelSlalomThread::handleRelayExchange(int track, const EventPtr& passage)
{
    const RunningRace* open = race();
    if (StartLight* light = open->sema(); light && light->isOff())
        track == 1 ? light->setTrack1Lamps(0, 0) : light->setTrack2Lamps(0, 0);
    if (m_prg->startMode() == PSEnum::START_SDOPPIATO)
        checkRelayFalseStart(track, passage);
}

// The next runner of the relay left the start line while the track still
// ran: the start was stored as the track's skipped start. A skipped event
// carries a progressive number instead of a bib, so the track's skipped
// starts are those of its run since its own start; each is annulled, and
// one that left less than the window before the exchange is printed as a
// false start with the anticipation.
void ParallelSlalomThread::checkRelayFalseStart(int track, const EventPtr& passage)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    const EventPtr start = startEvent(track);
    if (!model || !passage || !start)
        return;
    const EventSearch search(*model, open);
    EventFilter filter;
    search.clearFilter(filter, false);
    filter.run = run(track);
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.andMask = flagOf(track) | EventFlags::SKIPPED_FLAG;
    filter.nandMask = SettledStartFlags;
    QVector<EventPtr> found;
    while (EventPtr next = filter.cursor ? search.find(filter, false) : EventPtr()) {
        found << next;
        filter.cursor = search.move(next, 1);
    }
    const qint64 startTicks = start->Ticks().value_or(0);
    const qint64 passageTicks = passage->Ticks().value_or(0);
    for (EventPtr& skipped : found) {
        if (skipped->Ticks().value_or(0) < startTicks)
            continue;
        EventsListModelEx::EventChanges annulled;
        annulled.orMask = EventFlags::ANN_FLAG;
        model->modifyEvent(skipped, annulled);
        const qint64 anticipation = skipped->Ticks().value_or(0) - passageTicks;
        if (anticipation >= FalseStartWindow)
            continue;
        if (PrintOutput* printer = open->printer()) {
            const QByteArray colour = colourOf(track).toUtf8();
            printLine(1, 2,
                      QString::asprintf(qPrintable(tr("FALSE START %.4s TRACK")), colour.constData()) +
                          QStringLiteral("\r\n"));
            printLine(0, 0, tr("Anticip.: "));
            printer->printTime(0, 0, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), anticipation, '-', 0, true,
                               open->isOnlySeconds());
        }
    }
}

void ParallelSlalomThread::showAndPrintLap(int track, int lap, qint64 lapTime, const LapGap& gap)
{
    const RunningRace* open = race();
    const bool withoutStart = m_prg->startMode() == PSEnum::START_NON_PRESENTE;
    const qint64 withBase = lapTime + baseTime(track);
    showTime(track, withoutStart ? lapTime : withBase, boost::none);
    PrintOutput* printer = open->printer();
    const uint format = open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING);
    if (printer) {
        printLine(0, 0, tr("LAP") + QString::asprintf("%u %-3.3s", uint(lap), colourOf(track).toUtf8().constData()));
        printer->printTime(1, 2, format, withBase, 0, 0, true, open->isOnlySeconds());
    }
    const bool wanted = m_prg->isShowGap(int(open->currentRun())) || (track == 2 && withoutStart);
    if (!wanted || gap.ticks == 0 || !gap.sameLap) {
        showGap(1, boost::none, boost::none);
        showGap(2, boost::none, boost::none);
        return;
    }
    const int behind = gap.ticks > 0 ? track : otherOf(track);
    if (gap.otherWasShown) {
        showGap(behind, std::abs(gap.ticks), boost::none);
        showGap(otherOf(behind), boost::none, boost::none);
    }
    if (printer) {
        printLine(0, 0, QString::asprintf(qPrintable(tr("GAP %-6.6s")), colourOf(behind).toUtf8().constData()));
        printer->printTime(0, 0, format, std::abs(gap.ticks), '+', 0, true, open->isOnlySeconds());
    }
}

} // namespace Kx::Qiv3::UI
