// The dual timer's finishes: a passage that ends a track's run is parked
// when the track does not run, moves the marker on at a half turn, and is
// otherwise stored as the track's stop; the finish routine then applies the
// maximum gap to a stopped partner, or closes the run with its net time,
// gap, winner, boards, screen and paper.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/duallanes.h"
#include "events/eventfilter.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/eventtimesrules.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/weathersource.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/duallane/trackboards.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

using DualTimerCodes::AnnulledSerialCode;
using DualTimerCodes::BothTracks;
using DualTimerCodes::LineEnd;
using DualTimerCodes::PassageSerialCode;

// The pages of a finish with a gap: the track's own time pages in turn,
// each with the partner's time on the partner's board.
constexpr uint GapPages[4] = {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::SHOW_TIME_2,
                              DisplayboardCommand::SHOW_TIME_3, DisplayboardCommand::SHOW_TIME_HALF};
qint64 magnitude(qint64 value)
{
    return value < 0 ? -value : value;
}

// The finish of the first track of a couple is a stop-line impulse, that
// of the second one a passage on the lap line's channel 2.
bool isFirstOfCouple(int track)
{
    return track % 2 == 1;
}

} // namespace

// --- The passage that ends a run ---

DualTimerThread::Outcome DualTimerThread::handleFinish(int kind, EventPtr& event, bool moved)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model || !m_prg)
        return Outcome::Waiting;
    if (!event->Aux() || *event->Aux() < 0 || *event->Aux() >= TrackCount)
        return Outcome::Consumed;
    const int track = int(*event->Aux()) + 1;
    const Couple couple = coupleOf(track);
    if (status(track) != DTEnum::RUNNING_STATE) {
        // The operator decides from the locked list what it was; it goes
        // there as the line gave it.
        const EventPtr arrived = m_taken.arrived();
        EventPtr parked = arrived ? arrived : event;
        RawEventsListModel::putEvent(LOCKED_STOP_EVENTS_BUFFER, parked);
        return Outcome::Consumed;
    }
    if (m_prg->isHandleHalfTurn() && isHalfTurn(track, kind)) {
        setDisplayFlags(track, true, true);
        moveMarkerOn(track, kind);
        return Outcome::Consumed;
    }
    setDisplayFlags(track, false, false);
    if (const auto hooks = programWorkerHooks(); hooks && hooks->shortenSoftwareTimer) {
        const int first = couple == CoupleA ? 1 : 3;
        for (const int shown : {first, first + 1})
            hooks->shortenSoftwareTimer(TrackResultTimers[indexOf(shown)], 0);
    }
    event->setAux(qint64(coupleState(couple).challenge));
    event->setLogicalChannel(Qiv3Enum::QSTOP);
    event->removeFlags(CONFIRMED_FLAG);
    const EventPtr stop = model->storeRawEvent(currentBibNumber(track), event, open->currentRun(), DualTimerCodes::passageFlagsOf(track, STOP_BIT_FLAG));
    if (!stop)
        return Outcome::Refused;
    setLastLapEvent(track, stop);
    if (!moved) {
        const bool isDown = kind == DownPassageKind;
        DualTimerItemsListModelEx* before = isDown ? m_prg->listBeforeDown() : m_prg->listBeforeUp();
        DualTimerItemsListModelEx* after = isDown ? m_prg->listAfterDown() : m_prg->listAfterUp();
        if (!before->arriveItem(track - 1, *after))
            qCWarning(lcPrgs) << "The marker of track" << track << "did not arrive at its finish";
    }
    EventTimes record = timesOf(stop, 0);
    uint winner = coupleState(couple).winner;
    const bool isAnnounced = finishTrack(track, record, winner);
    setWinner(couple, winner);
    if (isAnnounced)
        return Outcome::Consumed;
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stop, PassageSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stop, uint(PrintOutput::TimeOfDayKind), 0);
    return Outcome::Consumed;
}

// The first track of a couple starts on the up lane and finishes on the
// down lane's line unless the tracks change after the start; the second
// the other way round. A half turn is the passage on the other line.
bool DualTimerThread::isHalfTurn(int track, int kind) const
{
    const bool isDownLine = kind == DownPassageKind || kind == DownLapKind;
    const bool isChanged = m_prg->isChangeTrackAfterStart();
    return isDownLine == (isFirstOfCouple(track) != isChanged);
}

void DualTimerThread::moveMarkerOn(int track, int kind)
{
    const bool isDown = kind == DownPassageKind || kind == DownLapKind;
    DualTimerItemsListModelEx* before = isDown ? m_prg->listBeforeDown() : m_prg->listBeforeUp();
    DualTimerItemsListModelEx* after = isDown ? m_prg->listAfterDown() : m_prg->listAfterUp();
    if (!before->moveItem(track - 1, *after, qint64(m_prg->timeLapBlocked()) * 10))
        qCWarning(lcPrgs) << "The marker of track" << track << "did not move on at its passage";
}

EventTimes DualTimerThread::timesOf(const EventPtr& stored, uint bestOf) const
{
    EventTimes times;
    if (EventsListModelEx* model = events())
        model->calcTimes(QVariant(), 0, 0, 0, stored, bestOf != 0 ? TimeRules::WithEarlierRunsMode : 0, &times,
                         nullptr, bestOf);
    return times;
}

void DualTimerThread::setDisplayFlags(int track, bool first, bool second)
{
    RunningRace* open = race();
    open->setDisplayFlag(track, 1, first);
    open->setDisplayFlag(track, 2, second);
}

// --- The finish routine ---

void DualTimerThread::handleStopTrack1(EventTimes& record, uint& winner)
{
    finishTrack(1, record, winner);
}

void DualTimerThread::handleStopTrack2(EventTimes& record, uint& winner)
{
    finishTrack(2, record, winner);
}

void DualTimerThread::handleStopTrack3(EventTimes& record, uint& winner)
{
    finishTrack(3, record, winner);
}

void DualTimerThread::handleStopTrack4(EventTimes& record, uint& winner)
{
    finishTrack(4, record, winner);
}

bool DualTimerThread::finishTrack(int track, EventTimes& record, uint& winner)
{
    RunningRace* open = race();
    if (!record.netTime || !open || !m_prg || !isTrack(track))
        return false;
    const int partner = partnerOf(track);
    if (status(partner) == DTEnum::STOPPED_STATE) {
        const qint64 gap = *record.netTime - trackResult(partner).netTime;
        if (isMaxGapOverflow(coupleOf(track), gap)) {
            if (gap > 0 ? replaceLateStop(track, record) : replaceLatePartnerStop(track, record))
                return true;
            qCWarning(lcPrgs) << "The maximum gap of track" << track
                              << "finds a start or stop missing, or one the race file would not annul: the "
                                 "finish is taken as it came";
        }
    }
    // The partner may be back on course after all: then no gap is shown.
    const bool isShowGap =
        status(partner) == DTEnum::STOPPED_STATE && m_prg->isShowGap(int(open->currentRun()));
    finishNormally(track, record, winner, isShowGap);
    return false;
}

bool DualTimerThread::isMaxGapOverflow(Couple couple, qint64 gap) const
{
    return coupleState(couple).isDeleted == 0 && m_prg->isMaxGapExceeded(gap);
}

// The track came in later than the partner by more than the maximum gap:
// its stop is annulled and it finishes at the partner's time plus the
// maximum gap.
bool DualTimerThread::replaceLateStop(int track, const EventTimes& record)
{
    const EventPtr start = startEventOf(track);
    const EventPtr stop = findTrackStop(record.bibNumber, record.run);
    if (!start || !start->Ticks() || !stop || !annulAndAnnounce(stop))
        return false;
    printLine(1, 2, LineEnd + QString::asprintf(qPrintable(tr("Max gap %s overflow")), trackColor(track).constData()) +
                        LineEnd);
    pushReplacementStop(track, *start->Ticks() + trackResult(partnerOf(track)).netTime + m_prg->maxGap());
    setMaxGapPending(coupleOf(track), PrgBaseDual::trackFlagOf(track));
    return true;
}

// The partner stopped first, but more than the maximum gap slower: it runs
// again and finishes at this track's time plus the maximum gap; this
// track's own finish is annulled and taken again, so that the race file
// never holds two valid finishes of one athlete in the run. The partner's
// stop goes first: one the race file keeps valid keeps the partner
// stopped, and this finish is then taken as it came. Should the file then
// keep this track's own stop, that stop stands as its finish, with the
// partner back on course. False when this track's stop stands.
bool DualTimerThread::replaceLatePartnerStop(int track, const EventTimes& record)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    const Couple couple = coupleOf(track);
    const EventPtr ownStop = findTrackStop(record.bibNumber, record.run);
    const EventPtr partnerStart = startEventOf(partner);
    if (!ownStop || !ownStop->Ticks() || !partnerStart || !partnerStart->Ticks())
        return false;
    const EventPtr partnerStop = findTrackStop(currentBibNumber(partner), open->currentRun());
    if (partnerStop && !annulAndAnnounce(partnerStop))
        return false;
    const bool isOwnAnnulled = annulAndAnnounce(ownStop);
    if (isOwnAnnulled)
        pushReplacementStop(track, *ownStop->Ticks());
    if (partnerStop)
        setMaxGapPending(couple, 0);
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %s annulled!")), trackColor(partner).constData()) + LineEnd);
    rankWithoutFinish(partner);
    emitStatus(partner, DTEnum::RUNNING_STATE);
    setDisplayFlags(partner, true, true);
    setRunningTimeShown(partner, true);
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(0);
    if (BoardOutput* board = open->displayboard())
        board->clearCommands(0);
    if (couple == CoupleA) {
        const uint mode = uint(coupleDisplayMode());
        queueTrackCommand(partner, DisplayboardCommand::CLEAR_TRACK, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
        queueTrackCommand(partner, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(partner),
                          open->currentRun(), Qiv3Enum::QNO_LOGICAL_CHANNEL, mode);
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, currentBibNumber(track), open->currentRun(),
                          Qiv3Enum::QSTOP, mode);
    }
    updateTime(partner, boost::none);
    updateLastLap(partner, lastLapEvent(partner));
    updateGap(track, boost::none);
    updateGap(partner, boost::none);
    printLine(1, 2,
              LineEnd + QString::asprintf(qPrintable(tr("Max gap %s overflow")), trackColor(partner).constData()) +
                  LineEnd);
    pushReplacementStop(partner, *partnerStart->Ticks() + *record.netTime + m_prg->maxGap());
    setMaxGapPending(couple, PrgBaseDual::trackFlagOf(partner));
    return isOwnAnnulled;
}

void DualTimerThread::finishNormally(int track, EventTimes& record, uint& winner, bool isShowGap)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    const qint64 net = *record.netTime;
    rankStop(track, record);
    PrgBaseDual::TrackResult result = trackResult(track);
    result.pendingGap = qint64(0);
    result.lapChannel = int(Qiv3Enum::QSTOP);
    result.netTime = net;
    setTrackResult(track, result);
    emitStatus(track, DTEnum::STOPPED_STATE);
    setRunningTimeShown(track, false);
    const qint64 gap = (net + displayBaseTime(track)) - (trackResult(partner).netTime + displayBaseTime(partner));
    if (!isShowGap && status(partner) == DTEnum::RESET_STATE)
        winner = PrgBaseDual::trackFlagOf(track);
    if (coupleOf(track) == CoupleA)
        queueFinishCommands(track, isShowGap, gap);
    updateTime(track, net + displayBaseTime(track));
    updateLastLap(track, lastLapEvent(track));
    printStop(track, record);
    if (isShowGap) {
        settleGap(track, gap, winner, tr("GAP %-6.6s"));
        if (PrintOutput* printer = open->printer(); printer && (gap != 0 || !isFirstOfCouple(track)))
            printer->printLineFeed(1);
        if (coupleState(coupleOf(track)).excluded == 0 && open->currentRun() > 1 &&
            open->displayMode() == Qiv3Enum::SHOW_MANCHE)
            printRunAndRaceResult(track, winner);
    }
    if (WeatherSource* clima = open->clima())
        clima->printClimaData(record.bibNumber, record.run, record.logicalChannel, record.event);
    const DTEnum::Status partnerStatus = status(partner);
    if (partnerStatus != DTEnum::RESET_STATE && partnerStatus != DTEnum::STOPPED_STATE) {
        if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
            hooks->enableRunningTime(int(open->displayMode()));
    }
}

void DualTimerThread::rankStop(int track, EventTimes& record)
{
    RunningRace* open = race();
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    const uint bestOf = open->bestTimeOfRuns();
    if (bestOf != 0) {
        if (ranking)
            ranking->rankDisplay(timesOf(record.event, bestOf), int(open->displayMode()));
        return;
    }
    record.totalTime = *record.netTime + baseTime(track);
    if (ranking)
        ranking->rankDisplay(record, int(open->displayMode()));
}

void DualTimerThread::queueFinishCommands(int track, bool isShowGap, qint64 gap)
{
    RunningRace* open = race();
    BoardOutput* board = open->displayboard();
    if (!board)
        return;
    const int partner = partnerOf(track);
    const uint mode = uint(coupleDisplayMode());
    const uint run = open->currentRun();
    const uint stopHold = board->stopHold();
    const uint lapHold = board->lapHold();
    const DisplayboardCommand shown = board->currentCommand(track - 1);
    uint code = DisplayboardCommand::STOP_RUNNING_TIME;
    if (!isShowGap && status(partner) == DTEnum::RESET_STATE)
        code = DisplayboardCommand::RESET_RUNNING;
    queueTrackCommand(track, code, shown.bibNumber, shown.run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      Qiv3Enum::NO_DISPLAY_MODE);
    if (!isShowGap) {
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, currentBibNumber(track), run, Qiv3Enum::QSTOP, mode,
                          stopHold, lapHold);
        return;
    }
    const auto hooks = programWorkerHooks();
    for (const int index : {0, 1}) {
        board->resetBoard(index);
        if (hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(index);
        board->clearCommands(index);
    }
    if (gap == 0) {
        queueTrackCommand(track, DisplayboardCommand::SHOW_TIME, currentBibNumber(track), run, Qiv3Enum::QSTOP, mode,
                          stopHold, lapHold);
        queueTrackCommand(partner, DisplayboardCommand::SHOW_OTHER_TRACK_TIME, currentBibNumber(partner), run,
                          Qiv3Enum::QSTOP, mode, stopHold, lapHold);
        return;
    }
    for (const uint page : GapPages) {
        queueTrackCommand(track, page, currentBibNumber(track), run, Qiv3Enum::QSTOP, mode, stopHold / 3,
                          lapHold / 3);
        queueTrackCommand(partner, DisplayboardCommand::SHOW_OTHER_TRACK_TIME, currentBibNumber(partner), run,
                          Qiv3Enum::QSTOP, mode, stopHold / 3, lapHold / 3);
    }
}

void DualTimerThread::printStop(int track, const EventTimes& record)
{
    RunningRace* open = race();
    PrintOutput* printer = open->printer();
    if (!printer)
        return;
    const uint format = open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING);
    const qint64 base = displayBaseTime(track);
    printLine(0, 0, QString::asprintf(qPrintable(tr("STOP %-5.5s")), trackColor(track).constData()));
    printer->printTime(1, 2, format, *record.netTime + base, 0, 0, true, open->isOnlySeconds());
    if (coupleDisplayMode() == int(Qiv3Enum::SHOW_TOTAL) && base != 0) {
        printLine(0, 0, tr("RUN TIME  "));
        printer->printTime(1, 2, format, *record.netTime, 0, 0, true, open->isOnlySeconds());
    }
    printSpeeds(record);
}

// The slower track shows the gap and its line is printed; the faster one
// wins. Equal times: both win, no gap.
void DualTimerThread::settleGap(int track, qint64 gap, uint& winner, const QString& label)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    if (gap == 0) {
        winner = BothTracks;
        updateGap(track, boost::none);
        updateGap(partner, boost::none);
        return;
    }
    const int slower = gap > 0 ? track : partner;
    const int faster = partnerOf(slower);
    updateGap(slower, magnitude(gap));
    updateGap(faster, boost::none);
    winner = PrgBaseDual::trackFlagOf(faster);
    if (PrintOutput* printer = open->printer()) {
        printLine(0, 0, QString::asprintf(qPrintable(label), trackColor(slower).constData()));
        printer->printTime(0, 0, open->timePrecision() | uint(Qiv3Enum::QFMT_RUNNING), magnitude(gap), '+', 0, false,
                           open->isOnlySeconds());
    }
}

void DualTimerThread::printRunAndRaceResult(int track, uint& winner)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    printLine(1, 2, tr("Run result") + LineEnd);
    if (winner == BothTracks) {
        printLine(0, 0, tr("SAMETIME") + LineEnd);
    } else if (winner == PrgBaseDual::trackFlagOf(track) || winner == PrgBaseDual::trackFlagOf(partner)) {
        const int won = winner == PrgBaseDual::trackFlagOf(track) ? track : partner;
        printLine(0, 0,
                  QString::asprintf(qPrintable(tr("WINS %s N%u")), trackColor(won).constData(), currentBibNumber(won)) +
                      LineEnd);
    }
    printLine(1, 2, tr("Race result") + LineEnd);
    const qint64 total =
        (trackResult(track).netTime + displayBaseTime(track)) - (trackResult(partner).netTime + displayBaseTime(partner));
    if (total == 0) {
        winner = BothTracks;
        printLine(0, 0, tr("SAMETIME"));
        updateGap(track, boost::none);
        updateGap(partner, boost::none);
    } else {
        settleGap(track, total, winner, tr("GAP T %-4.4s", "Gap Total"));
    }
    if (PrintOutput* printer = open->printer())
        printer->printLineFeed(1);
}

// --- What the finish uses ---

DualTimerThread::EventPtr DualTimerThread::findTrackStop(uint bibNumber, uint run) const
{
    EventsListModelEx* model = events();
    if (!model)
        return {};
    return EventSearch(*model, race()).findStop(QVariant(), bibNumber, run, EventPtr(), boost::none);
}

bool DualTimerThread::annulAndAnnounce(EventPtr stop)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!stop || !model)
        return false;
    EventsListModelEx::EventChanges changes;
    changes.orMask = ANN_FLAG;
    if (!model->modifyEvent(stop, changes))
        return false;
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, stop, AnnulledSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(stop, uint(PrintOutput::AnnulledKind), 0);
    return true;
}

// A track that leaves its run takes no finish any more: a replacement stop
// still waiting for it would otherwise finish whoever is next placed on
// its track.
void DualTimerThread::withdrawReplacementStop(int track)
{
    const Couple couple = coupleOf(track);
    const uint own = PrgBaseDual::trackFlagOf(track);
    if ((coupleState(couple).maxGapPending & own) != 0)
        setMaxGapPending(couple, coupleState(couple).maxGapPending & ~own);
    for (const int buffer : {STOP_EVENTS_BUFFER, LAP_EVENTS_BUFFER}) {
        for (const EventPtr& waiting : RawEventsListModel::bufferedEvents(buffer)) {
            if (waiting->hasFlag(DT_MOVED_MARKER_FLAG) && waiting->Aux() == qint64(track - 1))
                RawEventsListModel::removeFromBuffer(buffer, waiting);
        }
    }
}

void DualTimerThread::pushReplacementStop(int track, qint64 ticks)
{
    // The first track of a couple finishes on the stop line, the second on
    // the lap line's channel 2; with half turns handled, on the line that
    // is not the track's half turn, so that the replacement is a finish.
    bool isDownLine = isFirstOfCouple(track);
    if (m_prg->isHandleHalfTurn() && isHalfTurn(track, isDownLine ? DownPassageKind : UpPassageKind))
        isDownLine = !isDownLine;
    auto stop = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    stop->setTicks(ticks);
    stop->setPhysicalChannel(0);
    stop->setLogicalChannel(isDownLine ? Qiv3Enum::QSTOP : Qiv3Enum::QLAP2);
    // Marked as made for this track: the loop gives it to this track's
    // marker wherever it stands, never to the marker leading the line.
    stop->setAux(qint64(track - 1));
    stop->addFlags(DT_MOVED_MARKER_FLAG);
    RawEventsListModel::pushEvent(isDownLine ? STOP_EVENTS_BUFFER : LAP_EVENTS_BUFFER, stop);
}

qint64 DualTimerThread::displayBaseTime(int track) const
{
    EventsLock lock(*this);
    return m_trackStarts.displayBaseTime(track);
}

DualTimerThread::EventPtr DualTimerThread::startEventOf(int track) const
{
    EventsLock lock(*this);
    return m_trackStarts.startEvent(track);
}

void DualTimerThread::queueTrackCommand(int track, uint code, const boost::optional<uint>& bibNumber, uint run,
                                        uint logicalChannel, uint displayMode, const boost::optional<uint>& hold,
                                        const boost::optional<uint>& lapHold)
{
    // The board reads the tracks when it shows the command.
    publishTrackBoardState();
    RunningRace* open = race();
    const TrackBoards::PairState pair{uint(status(1)), uint(status(2)), currentBibNumber(1), currentBibNumber(2),
                                      true};
    TrackBoards::queueTrackCommand(open ? open->displayboard() : nullptr, pair, track, code, bibNumber, run,
                                   logicalChannel, displayMode, hold, lapHold);
}

void DualTimerThread::printLine(uint mode, uint attribute, const QString& text)
{
    RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(mode, attribute, text);
}


// --- Leaving the run without a finish ---
//
// A track that leaves its run without a finish: its athlete disqualified
// (deleted) or not arrived. The track stops, its marker leaves the lists,
// a generated stop records why, and the couple's result follows: the
// partner wins while it is still out there, the couple's printout once
// both have left; the run closes for new bibs when both couples are
// decided.
namespace {

// What a disqualification leaves untouched of the athlete's run: what is
// annulled, not started, not arrived, disqualified or skipped already.
constexpr qint64 NotDisqualifiedAgain = ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG;
// The generated stop of the first of a couple to leave the run this way.
constexpr qint64 FirstLeaverFlag = DT_GENERATED_FINISH_FLAG;

struct LeavingKind
{
    const char* title;
    const char* printed;
    const char* refused;
    qint64 statusFlag;
    char serialCode;
};

const LeavingKind LeavingDeleted{QT_TRANSLATE_NOOP("Kx::Qiv3::UI::DualTimerThread", "Delete %1"),
                          QT_TRANSLATE_NOOP("Kx::Qiv3::UI::DualTimerThread", "N%u deleted"),
                          QT_TRANSLATE_NOOP("Kx::Qiv3::UI::DualTimerThread",
                                            "The race file refused it: N%1 not deleted"),
                          SQ_FLAG, 'Q'};
const LeavingKind LeavingNotArrived{QT_TRANSLATE_NOOP("Kx::Qiv3::UI::DualTimerThread", "Set not arrived %1"),
                             QT_TRANSLATE_NOOP("Kx::Qiv3::UI::DualTimerThread", "N%u not arrived"),
                             QT_TRANSLATE_NOOP("Kx::Qiv3::UI::DualTimerThread",
                                               "The race file refused it: N%1 not set not arrived"),
                             NA_FLAG, 'A'};

} // namespace

void DualTimerThread::deleteTrack(int itemIndex)
{
    leaveRun(itemIndex + 1, true);
}

void DualTimerThread::setTrackNotArrived(int itemIndex)
{
    leaveRun(itemIndex + 1, false);
}

void DualTimerThread::onDeleteItem(int itemIndex)
{
    deleteTrack(itemIndex);
}

void DualTimerThread::onDnfItem(int itemIndex)
{
    setTrackNotArrived(itemIndex);
}

void DualTimerThread::leaveRun(int track, bool isDeleted)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!isTrack(track) || !open || !model || !m_prg)
        return;
    const LeavingKind& kind = isDeleted ? LeavingDeleted : LeavingNotArrived;
    const Couple couple = coupleOf(track);
    const uint own = PrgBaseDual::trackFlagOf(track);
    if (status(track) == DTEnum::RESET_STATE || coupleState(couple).isDeleted == own)
        return;
    if (!EventsListModelEx::askSure(tr(kind.title).arg(m_prg->getTrackColorString(track - 1))))
        return;
    const uint bib = currentBibNumber(track);
    const bool isFirstLeaver = coupleState(couple).isDeleted == 0;
    // The race file holds the decision before anything follows from it: a
    // track whose stop it refuses stays as it was, or the next rebuild
    // would put it back on course behind the operator's back.
    const EventPtr stop = storeLeavingStop(track, kind.statusFlag | (isFirstLeaver ? FirstLeaverFlag : 0));
    if (!stop) {
        Utils::showInfoMessage(tr(kind.refused).arg(bib));
        return;
    }
    stopLeavingTrack(track);
    withdrawReplacementStop(track);
    if (isDeleted) {
        EventFilter filter;
        model->clearFilter(filter, false);
        filter.bibNumber = bib;
        filter.run = open->currentRun();
        filter.nandMask = NotDisqualifiedAgain;
        if (!EventStatus(*model).setAllFlags(filter, SQ_FLAG, 0, boost::none))
            qCWarning(lcPrgs) << "The race file kept some events of bib" << bib << "from being disqualified";
        if (SerialOutput* serial = open->serial())
            serial->serialOutEvent(true, true, startEventOf(track), kind.serialCode, false);
    }
    m_prg->removeTrackFromLists(track - 1);
    if (isDeleted)
        rankWithoutFinish(track);
    if (isFirstLeaver)
        firstLeaver(track, stop, kind.serialCode, tr(kind.printed));
    else
        secondLeaver(track, stop, kind.serialCode, tr(kind.printed));
    publishTrackBoardState();
}

void DualTimerThread::stopLeavingTrack(int track)
{
    RunningRace* open = race();
    open->setDisplayFlag(track, 1, false);
    setLastLapEvent(track, EventPtr());
    emitStatus(track, DTEnum::RESET_STATE);
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(TrackResultTimers[indexOf(track)]);
    setRunningTimeShown(track, false);
    open->setDisplayFlag(track, 2, false);
}

void DualTimerThread::firstLeaver(int track, const EventPtr& stop, char serialCode, const QString& printed)
{
    RunningRace* open = race();
    const int partner = partnerOf(track);
    const Couple couple = coupleOf(track);
    CoupleState state = coupleState(couple);
    state.winner = PrgBaseDual::trackFlagOf(partner);
    state.isDeleted = PrgBaseDual::trackFlagOf(track);
    setCoupleState(couple, state);
    if (couple == CoupleA) {
        BoardOutput* board = open->displayboard();
        const DisplayboardCommand shown = board ? board->currentCommand(track - 1) : DisplayboardCommand();
        queueTrackCommand(track, DisplayboardCommand::RESET_RUNNING, shown.bibNumber, shown.run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
        queueTrackCommand(track, DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
    }
    if (status(partner) == DTEnum::RUNNING_STATE) {
        open->setDisplayFlag(partner, 2, true);
        if (couple == CoupleA)
            queueTrackCommand(partner, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(partner),
                              open->currentRun(), Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(coupleDisplayMode()));
    }
    announceLeavingStop(track, stop, serialCode, printed);
    updateTime(track, boost::none);
    updateLap(track, boost::none);
    updateGap(track, boost::none);
    updateGap(partner, boost::none);
}

void DualTimerThread::secondLeaver(int track, const EventPtr& stop, char serialCode, const QString& printed)
{
    const Couple couple = coupleOf(track);
    CoupleState state = coupleState(couple);
    state.winner = PrgBaseDual::trackFlagOf(track);
    setCoupleState(couple, state);
    announceLeavingStop(track, stop, serialCode, printed);
    if (couple == CoupleA) {
        setChallenge(CoupleA, challengeNumberOfRun());
    } else {
        setChallenge(CoupleB, coupleState(CoupleA).challenge + 1);
    }
    const int first = couple == CoupleA ? 1 : 3;
    updateBibNumber(first, boost::none);
    updateBibNumber(first + 1, boost::none);
    closeRunWhenDecided(couple);
}

// The stop that records why the track left, at the time it was decided,
// under the couple's challenge.
DualTimerThread::EventPtr DualTimerThread::storeLeavingStop(int track, qint64 flags)
{
    RunningRace* open = race();
    auto made = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    made->setTicks(now);
    made->setLogicalChannel(Qiv3Enum::QSTOP);
    made->setPhysicalChannel(0);
    made->setAux(qint64(coupleState(coupleOf(track)).challenge));
    // Couple A's generated stops carry no couple mark.
    const qint64 couple = coupleOf(track) == CoupleB ? DT_COUPLE_B_FLAG : 0;
    const qint64 word = qint64(PrgBaseDual::trackFlagOf(track)) | couple | flags | STOP_BIT_FLAG;
    const EventPtr stop = events()->storeRawEvent(currentBibNumber(track), made, open->currentRun(), word);
    if (!stop)
        qCWarning(lcPrgs) << "The race file refused the stop of track" << track << "leaving its run";
    return stop;
}

void DualTimerThread::announceLeavingStop(int track, const EventPtr& stop, char serialCode, const QString& printed)
{
    RunningRace* open = race();
    const Couple couple = coupleOf(track);
    const bool isSecond = coupleState(couple).isDeleted != PrgBaseDual::trackFlagOf(track);
    if (SerialOutput* serial = open->serial(); serial && stop)
        serial->serialOutEvent(true, true, stop, serialCode, false);
    printLine(0, 0, QString::asprintf(qPrintable(printed), currentBibNumber(track)) + DualTimerCodes::LineEnd);
    if (isSecond)
        printCoupleResult(couple);
    if (!stop || !m_prg->isShowGap(int(open->currentRun())) || open->bestTimeOfRuns() != 0)
        return;
    EventTimes record = timesOf(stop, 0);
    if (!record.netTime)
        return;
    record.totalTime = *record.netTime + baseTime(track);
    if (RankingsListModelEx* ranking = open->realTimeRankingModel())
        ranking->rankDisplay(record, int(open->displayMode()));
}

// With four tracks the run waits for the other couple; it closes once
// that couple is decided and none of its tracks runs.
void DualTimerThread::closeRunWhenDecided(Couple couple)
{
    const Couple other = couple == CoupleA ? CoupleB : CoupleA;
    const int otherFirst = other == CoupleA ? 1 : 3;
    const bool isOtherDecided = coupleState(other).winner != 0 && status(otherFirst) != DTEnum::RUNNING_STATE &&
                                status(otherFirst + 1) != DTEnum::RUNNING_STATE;
    if (couple == CoupleA && !m_prg->isQuadConfiguration()) {
        closeRun();
        return;
    }
    if (!isOtherDecided)
        return;
    if (couple == CoupleA)
        setChallenge(CoupleB, coupleState(CoupleA).challenge + 1);
    closeRun();
}

void DualTimerThread::closeRun()
{
    const bool isQuad = m_prg->isQuadConfiguration();
    const std::vector<int> order = isQuad ? std::vector<int>{4, 3, 2, 1} : std::vector<int>{2, 1};
    for (const int track : order) {
        if (currentBibNumber(track) != NoBib) {
            setLastBibNumber(currentBibNumber(track));
            break;
        }
    }
    for (int track = 1; track <= TrackCount; ++track)
        setCurrentBibNumber(track, NoBib);
    saveCurrentNumbers();
    resetTracks(false, true);
    emit setFocusOnBibNumber1();
}

void DualTimerThread::emitDeletedChanged(Couple couple)
{
    if (couple == CoupleA)
        emit isDeletedAChanged();
    else
        emit isDeletedBChanged();
}

} // namespace Kx::Qiv3::UI
