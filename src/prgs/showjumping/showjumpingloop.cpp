// The turn of the show jumping worker: what it does before each command,
// the commands of its mailbox, the intake of one impulse in time order and
// its classification against the phase settings, before the status machine
// takes it.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventkeys.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/showjumpingresult.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

} // namespace

namespace SjLoop {

// Both ends belong to the range, so it spans sixteen codes, base + 0 to base + 15.
// isHeldBackRadioB tests against these two limits.
constexpr uint RadioBFirst = P::QRADIO2_CODE;
constexpr uint RadioBLast = P::QRADIO2_CODE + 15;

// The radio and serial blocks whose codes 1, 2 and 14 the classification
// reads.
constexpr uint RadioBlocks[] = {P::QRADIO_CODE, P::QRADIO2_CODE, P::QRADIO_SER_A,
                                P::QRADIO_SER_B, P::QRADIO_SER_C, P::QBT_DEVICE_CODE};

// The match is exact on base plus offset, not a range test: with offset 2, a code of base + 3 does
// not match that block.
bool isBlockCode(uint code, uint offset)
{
    return std::any_of(std::begin(RadioBlocks), std::end(RadioBlocks),
                       [code, offset](uint base) { return code == base + offset; });
}

// The countdown's end that the running display puts into a buffer, or the
// automatic stop at the time limit.
bool isAutomatic(uint code)
{
    return code == uint(AutomaticStartChannel) || code == P::QDUMMY_PHYSICAL_CHANNEL;
}

// Code 1 of each radio or serial block, the aux key and line, the
// countdown's end and the dummy code.
bool isStart2Code(uint code)
{
    // The automatic codes are part of this set, so classifyImpulse settles a lap 2 impulse with
    // such a code in its first branch and the later automatic tests see lap 1 only.
    return isBlockCode(code, 1) || code == P::QAUX_KEY || code == P::QAUX_LINE || isAutomatic(code);
}

// Code 2 of each block, the countdown's end and the dummy code.
bool isBarrageStartCode(uint code)
{
    return isBlockCode(code, 2) || isAutomatic(code);
}

// Code 14 of each block, the lap key and line.
bool isCountdownCode(uint code)
{
    return isBlockCode(code, 14) || code == P::QLAP_KEY || code == P::QLAP_LINE;
}

// An impulse without a time stamp counts as the earliest; on equal ticks
// the one read later wins.
bool isLater(const EventPtr& candidate, const EventPtr& held)
{
    // With the held impulse at 500 ticks, a candidate at 700 is later and goes back to its buffer.
    // One at 500 or 400, or without a stamp, is not later and takes the place of the held one.
    return candidate->Ticks() && (!held->Ticks() || *held->Ticks() < *candidate->Ticks());
}

} // namespace SjLoop

// --- Before the first turn, and the start of each turn ---

void ShowJumpingThread::startProcessing()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The reset comes before the restore below, so when both conditions hold the restored run is
    // what remains.
    if (open->isNewRaceEntry())
        resetForNextCompetitor();
    if (open->isExitProgram()) {
        // Read before the restore, which may change the status, and handed to it as its argument.
        const bool wasCountingDown = status() == SJEnum::IDLE_COUNTDOWN;
        if (wasCountingDown)
            m_lastNotifiedStatus.store(SJEnum::IDLE, std::memory_order_relaxed);
        restoreCurrentRun(wasCountingDown);
    }
}

void ShowJumpingThread::startTurn()
{
    // This has to run before any command of the new turn: takeImpulse overwrites m_takenImpulse,
    // and the impulse of the turn before would then never be confirmed.
    confirmTakenImpulse();
}

void ShowJumpingThread::beginTurn()
{
    QVariant a;
    QVariant b;
    const bool isMailboxEmpty = !Utils::findMailboxCommand(ProgramWorkerMailbox, -1, a, b, false);
    // IDLE_AND_CONFIRM is left only once no command is found, so commands still waiting are
    // handled in that status first.
    if (isMailboxEmpty && status() == SJEnum::IDLE_AND_CONFIRM)
        setStatus(SJEnum::IDLE, true, false);
    // Key 0 means no key, which lets processKey return early when nothing changed. It follows the
    // status change above so that a refresh already sees IDLE.
    processKey(0, false, false);
    // Read anew in each turn, so a table changed in the settings counts from the next turn on.
    m_tableCFlags = tableCFlags();
}

// An impulse taken in a turn is confirmed at the start of the next one,
// also when that turn failed, and when the loop ends after it (else a
// stored impulse would be filed again at the next opening).
void ShowJumpingThread::confirmTakenImpulse()
{
    if (m_takenImpulse) {
        if (EventsListModelEx* model = events())
            model->setConfirmed(m_takenImpulse);
    }
    // Cleared even when there is no events model to confirm with. A second call in a row therefore
    // finds nothing and does nothing.
    m_takenImpulse.reset();
    m_arrivedImpulse.reset();
    m_takenKind = boost::none;
}

// The way back for an impulse that acquireEvent took out but does not hand on. Both lap kinds
// share one buffer and fall to the default.
int ShowJumpingThread::bufferOfImpulseKind(int kind)
{
    switch (kind) {
    case StartImpulse: return START_EVENTS_BUFFER;
    case StopImpulse: return STOP_EVENTS_BUFFER;
    default: return LAP_EVENTS_BUFFER;
    }
}

// The two phases are tested apart and their bits combined: table C in the second phase only gives
// just the phase 2 bit, in both phases both bits, and without a program 0.
qint64 ShowJumpingThread::tableCFlags() const
{
    if (!m_prg)
        return 0;
    const QString tableC = QStringLiteral("C");
    qint64 flags = 0;
    if (m_prg->tableFISE() == tableC)
        flags |= SJ_TABLE_C_PHASE1_FLAG;
    if (m_prg->tableFISE2() == tableC)
        flags |= SJ_TABLE_C_PHASE2_FLAG;
    return flags;
}

// --- The commands ---

void ShowJumpingThread::handleCommand(const MailboxCommand& command)
{
    // Once the end is requested a command is dropped unhandled. Impulses it announced stay in
    // their buffers, since only takeImpulse takes them out.
    if (isQuitRequested())
        return;
    switch (command.id) {
    // Neither command carries the impulse itself. They only prompt a look into the buffers, and
    // one command handles at most one impulse.
    case NewEventCommand:
    case WakeCommand:
        takeImpulse();
        return;
    case NextBibCommand:
        chooseNextBib(command.a);
        return;
    case RestoreRunCommand:
        restoreCurrentRun(true);
        return;
    case ResetCompetitorCommand:
        resetForNextCompetitor();
        return;
    case ReloadRunCommand:
        reloadRun(command.a);
        return;
    case RadioPenaltyCommand:
        addRadioPenalty(command.a);
        return;
    case RenumberLapsCommand:
        renumberLaterLaps(command.a);
        return;
    case LimitFlagsCommand:
        applyLimitFlags(command.a, command.b);
        return;
    default:
        return;
    }
}

// Takes the earliest readable impulse, notes it for the confirmation in the next turn, classifies
// it against the settings and hands it to the handler of the current status.
void ShowJumpingThread::takeImpulse()
{
    EventPtr impulse;
    const boost::optional<int> kind = acquireEvent(impulse);
    if (!kind || !impulse)
        return;
    // Copied before the pause total is written below, so m_arrivedImpulse keeps the impulse as it
    // came out of the buffer.
    m_arrivedImpulse = RawEventsListModel::copyOf(*impulse);
    m_isImpulseRefused = false;
    impulse->setTicksAux(trialState().pauseTotal);
    // Noted before the check of the bib, so an impulse that arrives with no competitor chosen is
    // also confirmed in the next turn instead of staying open.
    m_takenImpulse = impulse;
    m_takenKind = kind;
    if (bibNumber() == 0)
        return;
    // One snapshot serves both the classification and the countdown test below. The status in it
    // is the one before the dispatch, which may change it.
    const PhaseSettings settings = phaseSettings();
    const ImpulseClasses classes =
        classifyImpulse(*kind, uint(impulse->PhysicalChannel()), currentRun(), settings);
    // Without a wait for the countdown a start begins it and comes back as
    // the start itself, with its own time stamp (once the countdown is
    // stored: a refused one brings the impulse back as it arrived).
    EventPtr again;
    // The copy must be made before the dispatch, because the handler gets the impulse by reference
    // and may change or replace it.
    if (*kind == StartImpulse && settings.isNoWaitCountdown && settings.status == SJEnum::WAITING)
        again = RawEventsListModel::copyOf(*impulse);
    dispatchImpulse(impulse, *kind, classes);
    // Pushed back only after the handler has run. If the status has left WAITING by then, the next
    // reading classes it as an ordinary start and not as a countdown again.
    if (again && !m_isImpulseRefused)
        RawEventsListModel::pushEvent(START_EVENTS_BUFFER, again);
}

// Works only in IDLE and RESET_STATE, so a competitor who is waiting or running is never replaced.
// Bib and run are both found before anything is changed.
void ShowJumpingThread::chooseNextBib(const QVariant& hint)
{
    const SJEnum::Status current = status();
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if ((current != SJEnum::IDLE && current != SJEnum::RESET_STATE) || !model || !open || !m_prg)
        return;
    // Only the presence of the hint counts, not its value: with one, or after a reset, the search
    // begins at the current bib, otherwise it gets no starting point.
    const boost::optional<uint> from =
        (current == SJEnum::RESET_STATE || hint.isValid()) ? boost::optional<uint>(bibNumber()) : boost::none;
    const uint next = model->nextStart(true, from, false, true);
    const uint run = model->searchNextRun(next, 0, EventPtr(), P::QNO_LOGICAL_CHANNEL);
    // Run 0 means that nothing was found. The return comes before the first change, so bib, run
    // and loaded settings still belong together.
    if (run == 0) {
        // The worker goes on serving its mailbox with the competitor it had:
        // ending here would leave a screen that looks as if it timed.
        qCWarning(lcPrgs) << "No run left for bib" << next << "; the current bib stays" << bibNumber();
        showWarning(tr("No race available!"));
        return;
    }
    // Bib and run are set before the publishing below, which reads the run back from the race, and
    // before the boards are told.
    setBibNumber(next);
    open->setCurrentRun(run);
    m_prg->loadRunSettings(int(run));
    publishBibNumber(next, false);
    publishRun(open->currentRun(), false);
    if (BoardOutput* boards = open->displayboard()) {
        for (const int board : {0, 1})
            boards->sendCommand(board, DisplayboardCommand::SHOW_ATHLETE, next, open->currentRun(),
                                P::QNO_LOGICAL_CHANNEL, uint(open->displayMode()), boost::none, boost::none,
                                boost::none, true);
    }
    // Saved last, so the stored number is that of a bib for which a run was found.
    open->saveValue(CurrentBibNumberKey, QString::number(next));
}

void ShowJumpingThread::reloadRun(const QVariant& value)
{
    // A missing value becomes run 0, which the check below turns away.
    const uint run = value.isValid() ? uint(value.toInt()) : 0U;
    const uint current = currentRun();
    // Settings that changed for another run wait until that run is current.
    if (!m_prg || run == 0 || ShowJumpingRuns::fold(run) != ShowJumpingRuns::fold(current))
        return;
    // Loads by the current run and not by the run posted: the two can differ as numbers and still
    // fold to the same run. The restore follows so that it works with the new settings.
    m_prg->loadRunSettings(int(current));
    restoreCurrentRun(false);
    emit uiStatusRefresh();
}

void ShowJumpingThread::addRadioPenalty(const QVariant& value)
{
    const double penalty = value.toDouble();
    EventPtr start = getCurrentStartEvent();
    EventsListModelEx* model = events();
    if (!start || !model) {
        // The line would say it counted: the operator is told instead.
        qCWarning(lcPrgs) << "A radio penalty of" << penalty << "came without a start; it was not applied";
        showWarning(tr("Penalty not applied: no start"));
        return;
    }
    // The sum is formed inside the callback from the event it is given: a listed penalty of 4 and
    // a new one of 4 give 8. Taking the old value from the start fetched above could lose a change
    // made in between.
    const EventPtr stored = changeTrialStart(start, [penalty](const EventPtr& listed, auto& changes) {
        changes.penalty = PrgShowJumping::getEventPenalty(listed) + penalty;
    });
    // A refused write has told the operator; nothing counted.
    if (!stored)
        return;
    // Record, board and print follow the write, so none of them reports a penalty that was not
    // stored.
    sendRecord(stored, '$');
    showRadioPenalty(penalty);
    printRadioPenalty(penalty);
}

// Only the limit bits change, on the start held now: a penalty, correction
// or annul written since the display looked at the start stays. A start
// that is no longer the current one (the next horse's, or annulled) is
// left alone.
void ShowJumpingThread::applyLimitFlags(const QVariant& idEvent, const QVariant& masks)
{
    // The list holds the bits to set, then the bits to clear. A missing entry reads as 0, which
    // sets nothing or clears nothing.
    const QVariantList bits = masks.toList();
    const qint64 set = bits.value(0).toLongLong();
    const qint64 clear = bits.value(1).toLongLong();
    // Held from the look-up to the write, so that no other holder of this mutex can exchange the
    // start between the comparison of its id and the change.
    QMutexLocker lock(&m_eventsMutex);
    const EventPtr start = getCurrentStartEvent();
    if (!start || start->idEvent() != idEvent)
        return;
    // The masks say which bits to change, not what the whole flag word becomes. Clearing bit 4
    // gives an and-mask with every bit but that one, so the other flags pass through.
    changeTrialStart(start, [set, clear](const EventPtr&, auto& changes) {
        changes.orMask = set;
        changes.andMask = ~clear;
    });
}

void ShowJumpingThread::showWarning(const QString& text, int ms)
{
    Utils::showInfoMessage(text, ms, QStringLiteral("#d29730"));
}

// The totals are calculated from the stored events, so the penalty must already be written to the
// start when this is called. Statuses without a case of their own show nothing here.
void ShowJumpingThread::showRadioPenalty(double penalty)
{
    Q_UNUSED(penalty)
    if (!m_prg)
        return;
    const bool showsPenalty = m_prg->isShowPenaltyOnDisplayboard();
    loadPenaltyBoardTimer();
    switch (status()) {
    // With the clock stopped nothing is calculated here; the two board commands go out only if
    // penalties are shown on the board.
    case SJEnum::RUNNING_STOPPED:
        if (showsPenalty) {
            sendBoard(DisplayboardCommand::SHOW_JUMPING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half);
            sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        }
        break;
    case SJEnum::BARRAGE_PAUSE: {
        double total = 0.0;
        if (EventsListModelEx* model = events()) {
            EventPtr start;
            const EventPtr stop = ShowJumpingResult(*model).calcRunResult(
                bibNumber(), currentRun(), P::QSTOP, EventPtr(), &m_result, true, nullptr, &total,
                m_prg->getAddPreviousRuns(currentRun()), false, SJEnum::BARRAGE_PAUSE, false, nullptr, &start);
            followStoredEvents({start, stop});
        }
        // The new total goes into the trial before the board commands are sent, so what reads the
        // trial from then on finds the penalty included.
        updateTrial([total](TrialState& trial) { trial.currentPenalty = total; });
        if (showsPenalty)
            sendBoard(DisplayboardCommand::SHOW_JUMPING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half);
        // Sent whether or not penalties are shown on the board; only the command before it depends
        // on that setting.
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half, 1, ShowJumpingRuns::fold(currentRun()));
        break;
    }
    // Here the stop held by the worker is passed in place of bib, run and channel, unlike in the
    // pause between the phases, where the stop is searched for by them.
    case SJEnum::HORSE_ARRIVED: {
        boost::optional<qint64> time;
        double total = 0.0;
        EventPtr stop = stopEvent();
        EventsListModelEx* model = events();
        const EventPtr found = model ? ShowJumpingResult(*model).calcRunResult(
                                           0, 0, 0, stop, &m_result, false, &time, &total,
                                           m_prg->getAddPreviousRuns(currentRun()), false, SJEnum::HORSE_ARRIVED,
                                           false, nullptr, nullptr)
                                     : EventPtr();
        // Without a stop to score (taken back meanwhile) the last one stays.
        if (found) {
            stop = found;
            setStopEvent(stop);
        }
        showTrialResult(0, 0, 0, stop, m_result, total, time);
        updateRank(m_result, stop, true);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        break;
    }
    default:
        break;
    }
}

void ShowJumpingThread::printRadioPenalty(double penalty)
{
    const RunningRace* open = race();
    if (!open)
        return;
    const QString label = open->penaltyPointVisualizationMode() != 0 ? tr(" Points   ") : tr(" Penalty  ");
    // The print entry takes ticks, so the penalty is converted even where it is printed as points.
    const qint64 ticks = Utils::secondsToTicks(penalty);
    // A stop with the phase flag prints with the time's precision. Otherwise the precision is the
    // smaller of the two: 3 digits for times and 2 for penalties print 2.
    if (ShowJumpingResult::hasPhaseFlag(stopEvent()))
        printEntry(false, label, ticks, 's', uint(open->timePrecision()), open->isOnlySeconds());
    else
        printEntry(false, label, ticks, 'p', std::min(uint(open->timePrecision()), Utils::getPenaltyPrecision()),
                   true);
}

// Closes the gap an annulled lap or stop leaves: each later event of the same bib and run moves
// down by one, and the run is then calculated again.
void ShowJumpingThread::renumberLaterLaps(const QVariant& row)
{
    EventsListModelEx* model = events();
    if (!model || !row.isValid())
        return;
    // The events model posts the annulled event's RowIndex, not a list
    // position.
    const EventPtr annulled = model->getEventByRowIndex(row.toLongLong());
    if (!annulled)
        return;
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.bibNumber = uint(annulled->BibNumber());
    filter.run = uint(annulled->Run());
    // Takes over only the lap and stop bits the annulled event had, so laps are compared with laps
    // and stops with stops. Events that are annulled themselves or carry the speed bit stay out.
    filter.andMask = annulled->Flag() & (LAP_BIT_FLAG | STOP_BIT_FLAG);
    filter.nandMask = ANN_FLAG | SPEED_BIT_FLAG;
    bool changed = false;
    const EventSearch search(*model, race());
    for (EventPtr found = model->find(filter, false); found;) {
        EventsListModelEx::EventChanges changes;
        bool renumbers = true;
        // With the lap on channel 3 annulled, 4 becomes 3 and 5 becomes 4, while 2 stays. Where
        // the channel does not decide, the aux number is lowered in the same way, provided both
        // events have one.
        if (found->hasFlag(LAP_BIT_FLAG) && found->LogicalChannel() > annulled->LogicalChannel())
            changes.logicalChannel = uint(found->LogicalChannel() - 1);
        else if (annulled->Aux() && found->Aux() && *found->Aux() > *annulled->Aux())
            changes.aux = *found->Aux() - 1;
        else
            renumbers = false;
        if (renumbers) {
            sendRecord(found, 'a');
            // A second pointer goes into the write because modifyEvent may exchange it. After a
            // refused write the search goes on from the event as it was found.
            EventPtr renumbered = found;
            if (model->modifyEvent(renumbered, changes)) {
                sendRecord(renumbered, '0');
                changed = true;
                found = renumbered;
            }
        }
        // The cursor moves one past the event just handled; without that step find would return
        // the same one again. The loop ends when there is nothing to move to.
        filter.cursor = search.move(found, 1);
        found = filter.cursor ? model->find(filter, false) : EventPtr();
    }
    // One restore after the loop is enough, and none is needed when no event was changed.
    if (changed)
        restoreCurrentRun(false);
}

// --- The intake ---

bool ShowJumpingThread::readsStartBuffer() const
{
    const SJEnum::Status current = status();
    // Without a program there are no settings that could hold starts back, so the buffer is read.
    if (!m_prg)
        return true;
    // In this case a start stays in its buffer while the arrived horse is still shown, and is read
    // once the status has moved on.
    if (current == SJEnum::HORSE_ARRIVED && m_prg->isNoWaitCountdown())
        return false;
    return !(m_prg->isTwoPhases(0U) && m_prg->typeOfStop1() == P::QSTART && current == SJEnum::HORSE_RUNNING);
}

// In the edition that delays the radio's B impulses, one younger than the
// delay waits.
bool ShowJumpingThread::isHeldBackRadioB(const EventPtr& impulse) const
{
    const RunningRace* open = race();
    if (!open || !m_prg || !open->isVersionWithRadioDelay())
        return false;
    const qint64 code = impulse->PhysicalChannel();
    // An impulse without a time stamp has no age to measure and so is never held back.
    if (code < SjLoop::RadioBFirst || code > SjLoop::RadioBLast || !impulse->Ticks())
        return false;
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // With the clock at 10000 and a delay of 300, an impulse of 9800 waits and one of 9700 passes,
    // because the comparison is strict.
    return *impulse->Ticks() > now - m_prg->delayRadioBEvent();
}

// Takes at most one impulse from each buffer the status allows, keeps the earliest and puts the
// others back, so the status machine sees the impulses of different buffers in time order.
boost::optional<int> ShowJumpingThread::acquireEvent(EventPtr& event)
{
    if (!RawEventsListModel::anyBufferHasEvents())
        return boost::none;
    const SJEnum::Status current = status();
    EventPtr held;
    boost::optional<int> kind;
    if (readsStartBuffer()) {
        EventPtr head;
        if (RawEventsListModel::getEvent(START_EVENTS_BUFFER, head) && head) {
            // A radio impulse that is too young goes back, and the stop and lap buffers are still
            // looked at, so it does not hold them up.
            if (isHeldBackRadioB(head))
                RawEventsListModel::putEvent(START_EVENTS_BUFFER, head);
            else {
                held = head;
                kind = StartImpulse;
            }
        }
    }
    // After the arrival stops are left in their buffer, for the status that follows.
    if (current != SJEnum::HORSE_ARRIVED) {
        EventPtr head;
        if (RawEventsListModel::getEvent(STOP_EVENTS_BUFFER, head) && head) {
            if (!held) {
                held = head;
                kind = StopImpulse;
            } else if (SjLoop::isLater(head, held)) {
                RawEventsListModel::pushEvent(STOP_EVENTS_BUFFER, head);
            } else {
                RawEventsListModel::pushEvent(START_EVENTS_BUFFER, held);
                held = head;
                kind = StopImpulse;
            }
        }
    }
    // After the arrival laps are read only when the program does not wait for the countdown.
    if (current != SJEnum::HORSE_ARRIVED || (m_prg && m_prg->isNoWaitCountdown())) {
        EventPtr head;
        if (RawEventsListModel::getEvent(LAP_EVENTS_BUFFER, head) && head) {
            if (held && SjLoop::isLater(head, held)) {
                RawEventsListModel::pushEvent(LAP_EVENTS_BUFFER, head);
            } else {
                // The kind still belongs to the held impulse at this point and names the buffer it
                // returns to, so this must come before both are cleared.
                if (held)
                    RawEventsListModel::pushEvent(bufferOfImpulseKind(*kind), held);
                // Cleared before the channel is looked at: a lap without meaning then leaves
                // nothing held, and the impulse put back waits for the next command.
                held.reset();
                kind = boost::none;
                const qint64 channel = head->LogicalChannel();
                if (channel == P::QLAP1 || channel == P::QLAP2) {
                    held = head;
                    kind = channel == P::QLAP1 ? Lap1Impulse : Lap2Impulse;
                } else {
                    // Neither lap the worker knows: taken out and confirmed,
                    // never handed on under another kind.
                    qCWarning(lcPrgs) << "A lap impulse of channel" << channel << "has no meaning here; dropped";
                    // Confirmed on the spot, because this impulse never becomes m_takenImpulse and
                    // the next turn would not confirm it.
                    if (EventsListModelEx* model = events())
                        model->setConfirmed(head);
                }
            }
        }
    }
    if (!held) {
        // Nothing was handed on though impulses are still buffered, such as a radio impulse held
        // back or one put back for a dropped lap. The worker posts itself a command so that they
        // are looked at again.
        if (RawEventsListModel::isBufferedEvent(false, false))
            postCommand(NewEventCommand);
        return boost::none;
    }
    // Written only on success; on the other ways out the caller's pointer is left as it was.
    event = held;
    return kind;
}

// --- The classification ---

ShowJumpingThread::PhaseSettings ShowJumpingThread::phaseSettings() const
{
    PhaseSettings settings;
    settings.status = status();
    // Without a program only the status is filled in, and the other settings keep their defaults.
    if (!m_prg)
        return settings;
    settings.isTwoPhases = m_prg->isTwoPhases(0U);
    settings.concourse = m_prg->concourseType();
    settings.typeOfStop1 = m_prg->typeOfStop1();
    settings.typeOfStart2 = m_prg->typeOfStart2();
    settings.isNoWaitCountdown = m_prg->isNoWaitCountdown();
    return settings;
}

ShowJumpingThread::ImpulseClasses ShowJumpingThread::classifyImpulse(int kind, uint physicalChannel, uint currentRun,
                                                                     const PhaseSettings& settings)
{
    // The classes do not exclude each other: one impulse can stop phase 1 and start phase 2. When
    // no case applies none is set, and the impulse is dispatched all the same.
    ImpulseClasses classes;
    const bool isBarrage = settings.concourse == SJEnum::BARRAGE;
    const auto secondStart = [&] {
        classes.isStart2 = true;
        // When both settings name QSTART2, one impulse carries all three classes: second start,
        // stop of phase 1 and start of phase 2.
        if (settings.typeOfStop1 == P::QSTART2)
            classes.isPhase1Stop = true;
        // In a barrage that starts phase 2 on QLAP2, only the countdown's end counts here. The
        // dummy code is automatic too but does not start the phase this way.
        if (settings.typeOfStart2 == P::QSTART2
            || (isBarrage && settings.typeOfStart2 == P::QLAP2 && physicalChannel == uint(AutomaticStartChannel)))
            classes.isPhase2Start = true;
    };
    switch (kind) {
    case StartImpulse:
        // Comes before the phase settings: a start that begins the countdown is never also a phase
        // stop or phase start.
        if (settings.isNoWaitCountdown && settings.status == SJEnum::WAITING) {
            classes.isCountdown = true;
        } else if (settings.isTwoPhases) {
            classes.isPhase1Stop = settings.typeOfStop1 == P::QSTART;
            classes.isPhase2Start = settings.typeOfStart2 == P::QSTART;
        }
        break;
    case StopImpulse:
        if (settings.isTwoPhases) {
            classes.isPhase1Stop = settings.typeOfStop1 == P::QSTOP;
            classes.isPhase2Start = settings.typeOfStart2 == P::QSTOP;
        }
        break;
    case Lap1Impulse:
    case Lap2Impulse:
        // The order of the branches decides, since the code sets overlap. A lap 2 impulse with an
        // automatic code ends here, so the barrage branch further down is reached only with code 2
        // of a block.
        if (kind == Lap2Impulse && SjLoop::isStart2Code(physicalChannel))
            secondStart();
        else if (isBarrage && settings.typeOfStart2 == P::QSTART2 && SjLoop::isAutomatic(physicalChannel)
                 && ShowJumpingRuns::isPhase2(currentRun))
            secondStart();
        else if (settings.typeOfStop1 == P::QSTART2 && SjLoop::isAutomatic(physicalChannel)
                 && !ShowJumpingRuns::isPhase2(currentRun))
            secondStart();
        else if (isBarrage && kind == Lap2Impulse && SjLoop::isBarrageStartCode(physicalChannel))
            classes.isPhase2Start = settings.typeOfStart2 == P::QLAP2;
        else if (kind == Lap1Impulse && SjLoop::isCountdownCode(physicalChannel))
            classes.isCountdown = true;
        break;
    default:
        break;
    }
    return classes;
}

// --- The dispatch ---

void ShowJumpingThread::dispatchImpulse(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    // Goes by the status at this moment. The handlers get the impulse by reference, together with
    // the classes where the status makes use of them.
    switch (status()) {
    case SJEnum::IDLE: onIdle(impulse, kind, classes); break;
    case SJEnum::WAITING: onWaiting(impulse, kind, classes); break;
    case SJEnum::WAITING_NO_COUNTDOWN: onWaitingNoCountdown(impulse, kind); break;
    case SJEnum::BARRAGE_PAUSE: onBarragePause(impulse, classes); break;
    case SJEnum::COUNTDOWN: onCountdown(impulse, kind, classes); break;
    case SJEnum::COUNTDOWN_2: onCountdown2(impulse, classes); break;
    // Both statuses share one handler, which is not passed the status and has to read it itself if
    // it matters.
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_2: onHorseRunning(impulse, kind, classes); break;
    case SJEnum::HORSE_RUNNING_1: onHorseRunning1(impulse, kind, classes); break;
    case SJEnum::HORSE_ARRIVED: dropAsSkipped(impulse); break;
    case SJEnum::RUNNING_STOPPED: onRunningStopped(impulse, classes); break;
    case SJEnum::COUNTDOWN_STOPPED: onCountdownStopped(impulse, kind, classes); break;
    // No handler runs in these statuses, but the impulse has already left its buffer and is
    // confirmed at the start of the next turn.
    case SJEnum::RESET_STATE:
    case SJEnum::IDLE_COUNTDOWN:
    case SJEnum::IDLE_RUN:
    case SJEnum::IDLE_AND_CONFIRM:
        break;
    }
}

} // namespace Kx::Qiv3::UI
