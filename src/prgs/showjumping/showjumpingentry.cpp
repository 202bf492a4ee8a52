// The operator names the next horse: a bib and a run typed, or chosen in the
// lists of the timing screen. A pair already in memory is offered a new run,
// the deletion of its events, its result on the boards or an exchange with
// another bib; a free pair becomes the current one, and a horse that has
// started takes its events along to the bib corrected.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/substitutebox.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

// The events a taken pair is recognised by: no countdown marks, none annulled.
constexpr qint64 NotAnEntry = AUX_BIT_FLAG | ANN_FLAG;
// An event of the lists that makes a chosen bib already served.
constexpr qint64 NotAListedEvent = SKIPPED_LAP_FLAG | SKIPPED_FLAG | ANN_FLAG | SPEED_BIT_FLAG;
// A taken pair is told only briefly: the operator is typing on.
constexpr int TakenPairMs = 1500;

// The first event of the bib in the run on the channel, in list order.
EventPtr firstEvent(const EventsListModelEx& model, uint bib, uint run, uint logicalChannel, qint64 nandMask)
{
    EventFilter filter;
    model.clearFilter(filter, false);
    filter.bibNumber = bib;
    filter.run = run;
    filter.logicalChannel = logicalChannel;
    filter.nandMask = nandMask;
    return model.find(filter, false);
}

bool isEntryStatus(SJEnum::Status status)
{
    return status == SJEnum::IDLE || status == SJEnum::WAITING || status == SJEnum::WAITING_NO_COUNTDOWN;
}

} // namespace

QString ShowJumpingThread::takenPairText(uint bib, uint run)
{
    return tr("The competitor n.%1 run n.%2 already present in memory").arg(bib).arg(run);
}

void ShowJumpingThread::setUiStatus(SJEnum::UiStatus uiStatus)
{
    m_uiStatus.store(uiStatus, std::memory_order_relaxed);
    emit uiStatusChanged(uiStatus);
}

void ShowJumpingThread::onBibNumberCheckFocus()
{
    if (uiStatus() != SJEnum::STATUS_DEFAULT)
        return;
    const auto hooks = programWorkerHooks();
    if (QObject* page = form(); page && hooks && hooks->emitKey)
        hooks->emitKey(P::QKEY_RETURN, page);
}

// A number typed on the keypad into the field, from 1 to max; Escape and the
// menu key end the entry with the start value. No keypad: no key.
WorkerKeypad::NumberResult ShowJumpingThread::typeNumber(QObject* field, uint initial, uint max)
{
    WorkerKeypad* pad = keypad();
    if (!pad)
        return {initial, 0, false};
    WorkerKeypad::NumberEntry entry;
    entry.field = field;
    entry.initial = initial;
    entry.min = 1U;
    entry.max = max;
    entry.exitKeys = WorkerKeypad::keyBits({TimeEntry::BitEscape, TimeEntry::BitMenu});
    return pad->getNumber(entry);
}

void ShowJumpingThread::onRunCheckFocus()
{
    if (uiStatus() != SJEnum::STATUS_DEFAULT)
        return;
    runEntry(RestoreRunCommand);
}

// The run typed in the run field: 1 to the last first-phase run; Escape or
// the menu key keep the run as it was. After a change the worker comes
// back with the command given.
void ShowJumpingThread::runEntry(int commandAfterChange)
{
    setUiStatus(SJEnum::STATUS_EDIT_RUN);
    const uint before = ShowJumpingRuns::fold(currentRun());
    const WorkerKeypad::NumberResult typed = typeNumber(m_txtRun.data(), before, ShowJumpingRuns::Phase2Offset);
    const bool kept = typed.key == P::QKEY_ESCAPE || typed.key == P::QKEY_MENU || typed.key == 0;
    enterRun(kept ? before : typed.number, commandAfterChange);
    setUiStatus(SJEnum::STATUS_DEFAULT);
}

// The run typed goes through the check of the pair. Where the check took
// the typed run, selecting it already ranked and refreshed; where it left
// another run current (a new free run, or the run kept when the operator
// quit, displayed or substituted) the ranking and the worker follow that.
void ShowJumpingThread::enterRun(uint run, int commandAfterChange)
{
    setBibNumberAndRun(bibNumber(), run, isAltPressed());
    RunningRace* open = race();
    if (!open || open->currentRun() == run)
        return;
    if (RankingsListModelEx* ranking = open->realTimeRankingModel())
        ranking->redoRanking(false, false);
    postCommand(commandAfterChange);
}

// The keys of the timing screen: digits and Enter open the bib entry, F3
// ends the correction of phase 1, the others go to the key handler.
void ShowJumpingThread::onKeyPressed(int key, int modifiers)
{
    const bool alt = (modifiers & Qt::AltModifier) != 0;
    const SJEnum::UiStatus ui = uiStatus();
    const bool isDigit = key >= P::QKEY_0 && key <= P::QKEY_9;
    if (ui == SJEnum::STATUS_DEFAULT && (isDigit || key == P::QKEY_ENTER || key == P::QKEY_RETURN)) {
        bibEntry(isDigit ? key : 0);
        return;
    }
    if (ui == SJEnum::STATUS_EDIT_PHASE_1) {
        if (key != P::QKEY_F3)
            return;
        setStatus(lastNotifiedStatus(), false, false);
        setUiStatus(SJEnum::STATUS_DEFAULT);
        postCommand(RestoreRunCommand);
        processKey(0, false, alt);
        return;
    }
    processKey(key, false, alt);
}

// The bib typed on the keypad; a digit that opened the entry is its first.
void ShowJumpingThread::bibEntry(int firstDigit)
{
    const auto hooks = programWorkerHooks();
    if (firstDigit != 0 && hooks && hooks->queueTypedKey)
        hooks->queueTypedKey(firstDigit, 0);
    setUiStatus(SJEnum::STATUS_EDIT_BIB_NUMBER);
    const WorkerKeypad::NumberResult typed =
        typeNumber(m_txtBibNumber.data(), bibNumber(), uint(P::QMAX_ATHLETE_NUMBER));
    if (typed.key != P::QKEY_ESCAPE && typed.key != 0 && typed.number != bibNumber())
        setBibNumberAndRun(typed.number, currentRun(), isAltPressed());
    publishBibNumber(bibNumber(), false);
    setUiStatus(SJEnum::STATUS_DEFAULT);
}

// The arrows step through the starting list: the bib found becomes the
// current one. Skipping started bibs, the steps go on past every bib with a
// start in the current run (without a starting list each step is the
// neighbouring bib, started or not).
void ShowJumpingThread::stepBib(bool backward, bool skipStarted)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    const uint run = ShowJumpingRuns::fold(currentRun());
    const uint first = bibNumber();
    uint from = first;
    // Asked to skip started bibs the search would answer a current bib that
    // has not started itself: each step starts from the bib before.
    for (uint steps = 0; steps < uint(P::QMAX_ATHLETE_NUMBER); ++steps) {
        const uint found = model->nextStart(steps == 0, from, backward, false);
        if (found == 0 || found == from || found == first)
            return;
        if (!skipStarted || !model->existStart(found, run)) {
            setBibNumber(found);
            postCommand(RestoreRunCommand);
            return;
        }
        from = found;
    }
}

void ShowJumpingThread::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    if (!isEntryStatus(status()) || bibNumber <= 0 || run <= 0)
        return;
    const bool entryOpen = isInEdit();
    EventsListModelEx* model = events();
    const bool served = model
                        && firstEvent(*model, uint(bibNumber), uint(run), uint(logicalChannel), NotAListedEvent);
    if (!served) {
        setBibNumber(uint(bibNumber));
        postCommand(RestoreRunCommand);
    }
    if (entryOpen && keypad())
        keypad()->setActiveFocus();
}

void ShowJumpingThread::setBibNumberAndRun(uint bib, uint run, bool altPressed)
{
    EventsListModelEx* model = events();
    if (!model || !race())
        return;
    const uint oldBib = bibNumber();
    const bool started = bool(startEvent());
    run = ShowJumpingRuns::fold(run);
    const EventPtr first = bib == 0 ? EventPtr()
                                    : firstEvent(*model, bib, run, P::QNO_LOGICAL_CHANNEL, NotAnEntry);
    if (!first) {
        // The pair on course typed again (a countdown holds only marks that
        // no search for a taken pair counts): nothing to move or to reset.
        if (started && bib == oldBib && run == ShowJumpingRuns::fold(currentRun())) {
            republish();
            return;
        }
        moveToFreePair(oldBib, bib, run, started);
        return;
    }
    if (!isEntryStatus(status())) {
        showWarning(takenPairText(bib, run), TakenPairMs);
        republish();
        return;
    }
    const bool onlyAStart = first->LogicalChannel() == P::QSTART && first->hasFlag(NA_FLAG);
    if (!onlyAStart && altPressed
        && !firstEvent(*model, bib, run, P::QSTOP, NotAnEntry)) {
        selectPair(bib, run);
        postCommand(RestoreRunCommand);
        return;
    }
    const QString none;
    const QStringList keys = onlyAStart ? QStringList{tr("New Run"), tr("Delete Old"), none, none, tr("Quit")}
                                        : QStringList{tr("New Run"), tr("Delete Old"), tr("Display"),
                                                      tr("Substitute"), tr("Quit")};
    const int answer = EventsListModelEx::askQuestion(takenPairText(bib, run), keys, P::QKEY_F5);
    switch (answer) {
    case P::QKEY_F1: takeNewRun(bib); return;
    case P::QKEY_F2: deleteOldRun(bib, run); return;
    // A box left with Escape is a Quit.
    case P::QKEY_ESCAPE:
    case P::QKEY_F5: republish(); return;
    default: break;
    }
    if (onlyAStart)
        return;
    if (answer == P::QKEY_F3)
        displayStoredResult(bib, run);
    else if (answer == P::QKEY_F4)
        substitute(bib, run);
}

void ShowJumpingThread::selectPair(uint bib, uint run)
{
    RunningRace* open = race();
    if (!open)
        return;
    setBibNumber(bib);
    publishBibNumber(bib, true);
    open->saveValue(CurrentBibNumberKey, QString::number(bib));
    open->setCurrentRun(run);
    if (m_prg)
        m_prg->loadRunSettings(int(run));
    publishRun(ShowJumpingRuns::fold(run), true);
}

void ShowJumpingThread::republish()
{
    publishBibNumber(bibNumber(), true);
    publishRun(ShowJumpingRuns::fold(currentRun()), true);
}

// A new run counts the bib's first phases only: a phase-2 start's run would
// lead past the last first-phase run.
uint ShowJumpingThread::nextFreeRun(uint bib) const
{
    const EventsListModelEx* model = events();
    if (!model)
        return 0;
    uint next = 1;
    for (uint run = 1; run <= ShowJumpingRuns::Phase2Offset; ++run) {
        if (firstEvent(*model, bib, run, P::QSTART, EDIT_EXCLUDED_FLAGS))
            next = run + 1;
    }
    return next <= ShowJumpingRuns::Phase2Offset ? next : 0;
}

void ShowJumpingThread::takeNewRun(uint bib)
{
    const uint next = nextFreeRun(bib);
    if (next == 0) {
        showWarning(tr("No race available!"));
        republish();
        return;
    }
    selectPair(bib, next);
    prepareCurrentCompetitor();
}

// Each event of the bib in the run annulled and sent as annulled.
void ShowJumpingThread::annulAllEvents(uint bib, uint run)
{
    markRun(bib, run, ANN_FLAG, 'a');
}

void ShowJumpingThread::deleteOldRun(uint bib, uint run)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open)
        return;
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    for (const uint phaseRun : {run, ShowJumpingRuns::phase2Run(run)}) {
        annulAllEvents(bib, phaseRun);
        if (ranking)
            ranking->rankPurge(bib, phaseRun, P::QSTOP, phaseRun != run, false);
    }
    selectPair(bib, run);
    prepareCurrentCompetitor();
}

void ShowJumpingThread::displayStoredResult(uint bib, uint run)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    EventPtr shown;
    if (model) {
        shown = firstEvent(*model, bib, ShowJumpingRuns::phase2Run(run), P::QSTART, NotAnEntry);
        if (!shown)
            shown = firstEvent(*model, bib, run, P::QSTOP, NotAnEntry);
    }
    if (shown && boards) {
        const bool hasBib = bibNumber() != 0;
        const qint64 current = qint64(status());
        boards->sendCommand(0, DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, P::QNO_LOGICAL_CHANNEL,
                            P::NO_DISPLAY_MODE, boost::none, boost::none, current, hasBib);
        boards->sendCommand(0, DisplayboardCommand::SHOW_TIME, uint(shown->BibNumber()), uint(shown->Run()),
                            P::QSTOP, uint(open->displayMode()), boards->stopHold(), boards->lapHold(), current,
                            hasBib);
    }
    publishBibNumber(bibNumber(), true);
    prepareCurrentCompetitor();
}

// The events of the pair are exchanged with those of a bib typed; a number
// that names no athlete changes nothing (0 would annul the current horse's
// events in the exchange).
void ShowJumpingThread::substitute(uint bib, uint run)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open)
        return;
    const SubstituteBox::Answer answer = SubstituteBox::ask(bib, QString::number(bibNumber()));
    if (!answer.confirmed || !answer.number) {
        publishBibNumber(bibNumber(), true);
        return;
    }
    const uint typed = *answer.number;
    if (!SubstituteBox::isAthleteNumber(typed)) {
        showWarning(tr("N.%1 is no bib number: from 1 to %2").arg(typed).arg(int(P::QMAX_ATHLETE_NUMBER)));
        publishBibNumber(bibNumber(), true);
        return;
    }
    if (model->existStart(typed, run)) {
        showWarning(takenPairText(typed, run), TakenPairMs);
        publishBibNumber(bibNumber(), true);
        return;
    }
    model->swapAllEvents(typed, run, bib, run);
    if (RankingsListModelEx* ranking = open->realTimeRankingModel())
        ranking->redoRanking(false, false);
    setBibNumber(bib);
    publishBibNumber(bib, true);
    prepareCurrentCompetitor();
}

// The started horse's events of both phases go to the new pair; a horse in
// phase 2 stays there.
uint ShowJumpingThread::moveStartedEvents(uint oldBib, uint bib, uint run)
{
    EventsListModelEx* model = events();
    // Bib 0 names no horse: its search would take every bib's events.
    if (!model || oldBib == 0)
        return run;
    const uint from = ShowJumpingRuns::fold(currentRun());
    uint target = run;
    for (const uint fromRun : {from, ShowJumpingRuns::phase2Run(from)}) {
        const bool phase2 = ShowJumpingRuns::isPhase2(fromRun);
        QList<EventPtr> moved;
        EventFilter filter;
        model->clearFilter(filter, false);
        filter.bibNumber = oldBib;
        filter.run = fromRun;
        filter.nandMask = ANN_FLAG;
        // The cursor passes each event found, so the walk ends even when an
        // event keeps its pair.
        while (EventPtr found = model->find(filter, false)) {
            const EventPtr next = model->getEventByRowIndex(found->RowIndex() + 1);
            if (phase2 && target == run)
                target = ShowJumpingRuns::phase2Run(run);
            const bool sent = !found->hasFlag(AUX_BIT_FLAG);
            if (sent)
                sendRecord(found, 'a');
            EventsListModelEx::EventChanges changes;
            changes.bibNumber = bib;
            changes.run = phase2 ? ShowJumpingRuns::phase2Run(run) : run;
            if (!model->modifyEvent(found, changes)) {
                qCWarning(lcPrgs) << "The race file kept bib" << oldBib << "on an event of run" << fromRun;
                break;
            }
            if (sent)
                sendRecord(found, '0');
            moved << storedCopy(found);
            if (!next)
                break;
            filter.cursor = next;
        }
        followStoredEvents(moved);
    }
    return target;
}

void ShowJumpingThread::moveToFreePair(uint oldBib, uint bib, uint run, bool started)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open)
        return;
    uint target = run;
    if (started)
        target = moveStartedEvents(oldBib, bib, run);
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    if (ranking && ranking->rankPurge(oldBib, currentRun(), P::QSTOP, true, false)) {
        if (BoardOutput* boards = open->displayboard())
            boards->sendCommand(0, DisplayboardCommand::CLEAR, 0U, 0, P::QNO_LOGICAL_CHANNEL,
                                P::NO_DISPLAY_MODE, boost::none, boost::none, qint64(status()), bibNumber() != 0);
    }
    selectPair(bib, target);
    if (started)
        printLine(QString::asprintf(qPrintable(tr("N.%u sost. with N.%u")), oldBib, bib) + QStringLiteral("\r\n"));
    postCommand(RestoreRunCommand);
}

} // namespace Kx::Qiv3::UI
