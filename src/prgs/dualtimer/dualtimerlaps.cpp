// The dual timer's laps: a passage before the track's last is stored as a
// lap of its number, unless the track does not run, already made that lap
// or passes its half turn; the lap time, the gap to the partner at the same
// lap, the boards of couple A, the screen and the paper follow.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/duallanes.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

int lapDisplayTimerOf(int track)
{
    return TrackResultTimers[size_t(track - 1)];
}

} // namespace

DualTimerThread::Outcome DualTimerThread::handleLap(int kind, EventPtr& event, bool moved)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model || !m_prg)
        return Outcome::Waiting;
    if (!event->Aux())
        return Outcome::Consumed;
    // The loop codes lap n as the channel 2n + 1.
    const uint lap = (uint(event->LogicalChannel()) - 1) / 2;
    event->setLogicalChannel(lap);
    if (*event->Aux() < 0 || *event->Aux() >= TrackCount)
        return Outcome::Consumed;
    const int track = int(*event->Aux()) + 1;
    const int partner = partnerOf(track);
    const Couple couple = coupleOf(track);
    if (status(track) != DTEnum::RUNNING_STATE || int(lap) <= trackResult(track).lapChannel) {
        open->setDisplayFlag(track, 1, true);
        open->setDisplayFlag(partner, 1, true);
        open->setDisplayFlag(track, 2, true);
        return Outcome::Consumed;
    }
    if (m_prg->isHandleHalfTurn() && isHalfTurn(track, kind)) {
        setDisplayFlags(track, true, true);
        moveMarkerOn(track, kind);
        return Outcome::Consumed;
    }
    const auto hooks = programWorkerHooks();
    BoardOutput* board = open->displayboard();
    if (status(partner) != DTEnum::STOPPED_STATE && board && hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(lapDisplayTimerOf(track), board->lapHold());
    event->setAux(qint64(coupleState(couple).challenge));
    event->removeFlags(CONFIRMED_FLAG);
    const EventPtr stored = model->storeRawEvent(currentBibNumber(track), event, open->currentRun(), DualTimerCodes::passageFlagsOf(track, LAP_BIT_FLAG));
    if (!stored)
        return Outcome::Refused;
    setLastLapEvent(track, stored);
    if (!moved)
        moveMarkerOn(track, kind);
    const EventTimes record = timesOf(stored, 0);
    const int first = couple == CoupleA ? 1 : 3;
    if (!record.netTime) {
        enableLapRefresh(track);
        for (const int member : {first, first + 1}) {
            if (status(member) == DTEnum::RUNNING_STATE)
                setDisplayFlags(member, true, true);
        }
        return Outcome::Consumed;
    }
    const qint64 net = *record.netTime;
    const LapGap gap = markLap(track, lap, net);
    enableLapRefresh(track);
    for (const int member : {first, first + 1}) {
        if (status(member) == DTEnum::RUNNING_STATE)
            open->setDisplayFlag(member, 1, true);
    }
    if (couple == CoupleA && status(partner) != DTEnum::STOPPED_STATE)
        queueLapCommands(track, lap);
    for (const int member : {first, first + 1}) {
        if (status(member) == DTEnum::RUNNING_STATE)
            open->setDisplayFlag(member, 2, true);
    }
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stored, DualTimerCodes::PassageSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stored, uint(PrintOutput::TimeOfDayKind), 0);
    showAndPrintLap(track, lap, net, gap);
    printSpeeds(record);
    emit uiStatusRefresh();
    return Outcome::Consumed;
}

// The running time refreshes again from the couple's first track to pass:
// each track of a couple enables it when it is the first track the program
// names (the flag of its place in the couple).
void DualTimerThread::enableLapRefresh(int track)
{
    const RunningRace* open = race();
    if (open->displayMode() != Qiv3Enum::SHOW_LAP || m_prg->getFirstTrack() != PrgBaseDual::trackFlagOf(track))
        return;
    if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(open->displayMode()));
}

// The lap's time kept for the track, and whether a gap to the partner at
// the same lap is known: the track reaching a lap first marks it pending
// (the partner having made the lap before), the second one clears both.
DualTimerThread::LapGap DualTimerThread::markLap(int track, uint lap, qint64 net)
{
    const int partner = partnerOf(track);
    PrgBaseDual::TrackResult own = trackResult(track);
    PrgBaseDual::TrackResult other = trackResult(partner);
    const EventPtr partnerLast = lastLapEvent(partner);
    LapGap gap;
    gap.diff = (net + displayBaseTime(track)) - (other.netTime + displayBaseTime(partner));
    gap.isPartnerAtLap = partnerLast && uint(partnerLast->LogicalChannel()) == lap;
    if (gap.isPartnerAtLap) {
        own.pendingGap = boost::none;
        gap.wasPartnerPending = bool(other.pendingGap);
        other.pendingGap = boost::none;
    } else {
        if (gap.diff != 0 && partnerLast && other.pendingGap && *other.pendingGap == 0) {
            const auto hooks = programWorkerHooks();
            if (hooks && hooks->isSoftwareTimerRunning && hooks->stopSoftwareTimer &&
                hooks->isSoftwareTimerRunning(lapDisplayTimerOf(partner)))
                hooks->stopSoftwareTimer(lapDisplayTimerOf(partner));
        }
        // A start counts as lap 0.
        if (!partnerLast || uint(partnerLast->LogicalChannel()) + 1 == lap)
            own.pendingGap = qint64(0);
    }
    own.lapChannel = int(lap);
    own.netTime = net;
    setTrackResult(track, own);
    if (gap.isPartnerAtLap)
        setTrackResult(partner, other);
    return gap;
}

void DualTimerThread::queueLapCommands(int track, uint lap)
{
    RunningRace* open = race();
    BoardOutput* board = open->displayboard();
    if (!board)
        return;
    const uint mode = uint(coupleDisplayMode());
    const DisplayboardCommand shown = board->currentCommand(track - 1);
    queueTrackCommand(track, DisplayboardCommand::STOP_RUNNING_TIME, shown.bibNumber, shown.run,
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
    if (lastLapEvent(track))
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, currentBibNumber(track), open->currentRun(), lap, mode,
                          board->stopHold(), board->lapHold());
    queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(track), open->currentRun(),
                      Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
}

void DualTimerThread::showAndPrintLap(int track, uint lap, qint64 net, const LapGap& gap)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    const qint64 shown = net + displayBaseTime(track);
    updateTime(track, shown);
    updateLastLap(track, lastLapEvent(track));
    PrintOutput* printer = open->printer();
    const uint format = open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING);
    if (printer) {
        printLine(0, 0, tr("LAP") + QString::asprintf("%-2u%-5.5s", lap, trackColor(track).constData()));
        printer->printTime(1, 2, format, shown, 0, 0, true, open->isOnlySeconds());
    }
    if (!m_prg->isShowGap(int(open->currentRun())) || gap.diff == 0 || !gap.isPartnerAtLap) {
        updateGap(track, boost::none);
        updateGap(partner, boost::none);
        return;
    }
    const int slower = gap.diff > 0 ? track : partner;
    if (gap.wasPartnerPending) {
        updateGap(slower, gap.diff > 0 ? gap.diff : -gap.diff);
        updateGap(partnerOf(slower), boost::none);
    }
    if (printer) {
        printLine(0, 0, QString::asprintf(qPrintable(tr("GAP %-6.6s")), trackColor(slower).constData()));
        printer->printTime(0, 0, format, gap.diff > 0 ? gap.diff : -gap.diff, '+', 0, true, open->isOnlySeconds());
    }
}

} // namespace Kx::Qiv3::UI
