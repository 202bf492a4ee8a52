// The event loop of the training workers: each turn takes one command, the
// earliest impulse when told of one, matches it to its display row, stores
// and outputs it, and then applies the display and not-finished time-outs.
#include "prgs/training/trainingworker.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <exception>
#include <utility>

namespace Kx::Qiv3::UI {

using namespace EventFlags;
namespace Bits = TrainingRowBits;

namespace {

const QString TrainingWarningColor = QStringLiteral("#d29730");

} // namespace

EventsListModelEx* TrainingWorker::events() const
{
    return m_race ? m_race->eventsModel() : nullptr;
}

void TrainingWorker::showWarning(const QString& text, int milliseconds) const
{
    Utils::showInfoMessage(text, milliseconds, TrainingWarningColor);
}

// The output helpers from here on drop their request silently when the race or the output is
// missing, so callers need no checks of their own.
void TrainingWorker::sendSerial(const EventPtr& event, char kind) const
{
    if (SerialOutput* serial = m_race ? m_race->serial() : nullptr; serial && event)
        serial->serialOutEvent(true, true, event, kind, false);
}

void TrainingWorker::printLine(const EventPtr& event, const boost::optional<uint>& kind, uint options) const
{
    if (PrintOutput* printer = m_race ? m_race->printer() : nullptr; printer && event)
        printer->printEventLine(event, kind, options);
}

void TrainingWorker::sendBoardCommand(uint code, const boost::optional<uint>& bibNumber, uint run,
                                      uint logicalChannel, uint displayMode, int boardSet) const
{
    if (BoardOutput* board = m_race ? m_race->displayboard() : nullptr)
        board->sendCommand(boardSet, code, bibNumber, run, logicalChannel, displayMode, boost::none, boost::none,
                           boost::none, false);
}

void TrainingWorker::dropBoardCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                                       const boost::optional<uint>& logicalChannel, bool reset) const
{
    if (BoardOutput* board = m_race ? m_race->displayboard() : nullptr)
        board->removeCommands(bibNumber, run, logicalChannel, reset);
}

// Whatever is neither start nor lap counts as a stop, the same default that handleEvent uses; the
// two must stay in step, or an impulse would be skipped under the wrong kind.
qint64 TrainingWorker::kindFlag(int kind)
{
    switch (kind) {
    case StartBuffer: return START_BIT_FLAG;
    case LapBuffer: return LAP_BIT_FLAG;
    default: return STOP_BIT_FLAG;
    }
}

// --- The loop ---

void TrainingWorker::startProcessing()
{
    if (!m_race)
        return;
    // The two conditions are independent. When both hold, the new race is set up first and the
    // rows are restored on top of it.
    if (m_race->isNewRaceEntry())
        startNewRace();
    if (m_race->isExitProgram())
        restoreRows();
}

void TrainingWorker::handleCommand(const MailboxCommand& command)
{
    m_skipTimeouts = false;
    // An impulse still held from an earlier turn is confirmed before this turn can take another
    // into m_taken.
    confirmTaken();
    if (isQuitRequested()) {
        m_skipTimeouts = true;
        return;
    }
    switch (command.id) {
    case RestoreRowsCommand:
        restoreRows();
        return;
    // Both commands only say that there may be an impulse. If none is waiting, takeEvent returns
    // without effect and the turn still goes on to the time-outs.
    case NewEventCommand:
    case WakeCommand:
        takeEvent();
        return;
    default:
        return;
    }
}

void TrainingWorker::finishTurn()
{
    // The exchange reads the mark and clears it in one step, so a skip holds for this turn alone.
    const bool skip = std::exchange(m_skipTimeouts, false);
    if (!skip && !isQuitRequested())
        applyTimeouts(DateTime::getDateTime());
    // The impulse of the turn goes to its buffer's record after all its
    // outputs.
    confirmTaken();
}

void TrainingWorker::confirmTaken()
{
    // Emptying m_taken first makes a second call harmless. It is also how a refused impulse
    // escapes confirmation: refuseTaken has already emptied it.
    EventPtr taken = std::exchange(m_taken, EventPtr());
    if (EventsListModelEx* model = events(); model && taken)
        model->setConfirmed(taken);
}

void TrainingWorker::takeEvent()
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    EventPtr event;
    const boost::optional<int> buffer = RawEventsListModel::acquireEarliestEvent(event);
    if (!buffer || !event)
        return;
    // From here the impulse belongs to the turn: m_taken is what finishTurn confirms and what
    // refuseTaken may hand back. The put-back mark is cleared because it speaks of this one
    // impulse only.
    m_taken = event;
    m_arrived.take(*buffer, event);
    m_isPutBack = false;
    int kind = *buffer;
    try {
        // An impulse that is not to be matched to a row ends here, and the turn leaves out its
        // time-outs. m_taken is not touched, so finishTurn confirms what it still holds.
        if (!classifyEvent(event, kind)) {
            m_skipTimeouts = true;
            return;
        }
        handleEvent(event, kind);
    } catch (const std::exception& e) {
        qCWarning(lcPrgs) << loopName() << "failed on an impulse:" << e.what();
        KX_LOG_EXCEPTION(e);
        // A failure halfway must not lose the impulse. It is stored as skipped unless it was
        // already confirmed or put back, which skipUnplaced checks itself.
        skipUnplaced(event, kindFlag(kind));
    }
}

// The lap and stop handlers call this at their end whether or not a row took the impulse.
// CONFIRMED_FLAG or the put-back mark turns the call into nothing, so only an impulse still
// without a place is stored, under the race's current run, as no row supplies one.
void TrainingWorker::skipUnplaced(EventPtr& event, qint64 kindFlag)
{
    EventsListModelEx* model = events();
    if (!model || !event || m_isPutBack || event->hasFlag(CONFIRMED_FLAG))
        return;
    qCWarning(lcPrgs) << "An impulse no row takes is stored as skipped, channel" << event->LogicalChannel();
    if (!model->skipRawEvent(event, m_race->currentRun(), kindFlag))
        refuseTaken(event);
}

// An empty result has two meanings: without a model or impulse nothing was tried, while after a
// refusal the impulse has been put back. Callers tell them apart by m_isPutBack.
TrainingWorker::EventPtr TrainingWorker::storeTaken(uint bibNumber, EventPtr& raw, uint run, qint64 flags)
{
    EventsListModelEx* model = events();
    if (!model || !raw)
        return {};
    const EventPtr stored = model->storeRawEvent(bibNumber, raw, run, flags);
    if (!stored)
        refuseTaken(raw);
    return stored;
}

// Only the turn's own impulse goes back; nothing of it is confirmed, and no
// other store of it is tried in this turn.
void TrainingWorker::refuseTaken(const EventPtr& raw)
{
    if (!raw || raw != m_taken)
        return;
    m_arrived.putBack(raw);
    m_taken.reset();
    m_isPutBack = true;
}

// Needs a copy of the rows taken before the first change. Only rows that differ from it are
// written, saved and redrawn.
void TrainingWorker::putRowsBack(const std::vector<DisplayRow>& before)
{
    for (int index = 0; index < m_rowCount && index < int(before.size()); ++index) {
        if (row(index) == before[size_t(index)])
            continue;
        setRow(index, before[size_t(index)]);
        saveRowSetting(index);
        refreshRow(index);
    }
}

void TrainingWorker::handleEvent(EventPtr& event, int kind)
{
    switch (kind) {
    case StartBuffer:
        handleStart(event);
        return;
    case LapBuffer:
        handleLap(event);
        return;
    default:
        // An arrival may belong to an athlete already timed out; if it replaces that automatic
        // not-finished, no row is searched for it.
        if (replacesAutomaticDnf(event))
            return;
        handleStop(event);
        return;
    }
}

void TrainingWorker::pushRowsDown()
{
    // Runs from the last row so that each row is copied before it is overwritten. Four rows A, B,
    // C, D become A, A, B, C: the last row's content is lost, so callers first make sure it may
    // go. Row 0 keeps its old athlete, and they follow with a new status and loadNextAthlete.
    for (int k = lastRow(); k >= 1; --k)
        copyRow(k - 1, k, true);
}

void TrainingWorker::handleStart(EventPtr& event)
{
    EventsListModelEx* model = events();
    // The start light can claim the impulse for itself. It is then confirmed without being given
    // to a row.
    if (StartLight* light = m_race->sema(); light && light->checkEvent(event) == 1) {
        model->setConfirmed(event);
        m_skipTimeouts = true;
        return;
    }
    const auto isTopFree = [this] { return (row(0).status & Bits::ClearedMask) != 0; };
    // With row 0 taken and the last row still on course, a push would drop a running athlete from
    // the display. The start is stored as skipped instead.
    if (!isTopFree() && row(lastRow()).isOnCourse()) {
        skipUnplaced(event, START_BIT_FLAG);
        m_skipTimeouts = true;
        return;
    }
    // Should the race file refuse the start, the rows go back to how they
    // were, and the start is taken again as it arrived.
    const std::vector<DisplayRow> before = rows();
    try {
        QMutexLocker lock(&m_prg->rowMutex());
        if (!isTopFree()) {
            // The last row is about to be pushed off the table, so an arrival it still shows is
            // first given its final status.
            if (row(lastRow()).status & Bits::ArrivalShownMask)
                setRowStatus(lastRow(), Bits::ShowStop);
            pushRowsDown();
            setRowStatus(0, Bits::ToClearNoTime);
            loadNextAthlete();
        }
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    // Tested again because an exception during the push is only logged, and may have left row 0
    // occupied.
    if (!isTopFree()) {
        skipUnplaced(event, START_BIT_FLAG);
        return;
    }
    const DisplayRow top = row(0);
    // A negative bib is treated like 0, which means that the impulse names no athlete.
    const uint carried = uint(qMax<qlonglong>(event->BibNumber(), 0));
    // A start that names its athlete gives row 0 that athlete, also when
    // row 0 has none.
    if (carried != 0 && (!top.bibNumber || *top.bibNumber != carried)) {
        const uint run = model->searchNextRun(carried, 0, EventPtr(), Qiv3Enum::QSTART);
        if (run == 0) {
            showWarning(tr("No race available!"));
        } else {
            {
                QMutexLocker lock(&m_prg->rowMutex());
                m_rows[0].bibNumber = carried;
                m_rows[0].run = run;
            }
            saveRowSetting(0);
            showRow(0);
        }
    }
    const EventPtr stored = storeRowEvent(0, Qiv3Enum::QSTART, event, START_BIT_FLAG);
    if (!stored) {
        // An empty result is either a refusal, where the rows return to the copy and skipUnplaced
        // does nothing, or a row 0 without bib or run, where the start is stored as skipped.
        if (m_isPutBack)
            putRowsBack(before);
        skipUnplaced(event, START_BIT_FLAG);
        return;
    }
    // Set only once the start is stored, and before refreshDisplayboard, which searches the rows
    // for one on course.
    setRowStatus(0, Bits::Started | Bits::Running);
    if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(m_race->displayMode()));
    m_race->setRunningTimeFlag(true);
    refreshDisplayboard();
    sendSerial(stored, SerialStored);
    printLine(stored, PrintOutput::TimeOfDayKind, 0);
}

bool TrainingWorker::hasLapOnChannel(const DisplayRow& shown, uint logicalChannel) const
{
    EventsListModelEx* model = events();
    if (!model || !shown.bibNumber || !shown.run)
        return false;
    // Passages carrying one of the DroppedPassageFlags are left out, so they do not stop the
    // channel from taking a lap again.
    return bool(EventSearch(*model, m_race)
                    .findPrevious(QVariant(), *shown.bibNumber, *shown.run, logicalChannel, EventPtr(), LAP_BIT_FLAG,
                                  DroppedPassageFlags));
}

static bool matchesBib(const DisplayRow& row, const Entities::Event& event)
{
    // An impulse without a bib fits any row, and one with bib 7 only a row holding bib 7.
    return event.BibNumber() == 0 || (row.bibNumber && qlonglong(*row.bibNumber) == event.BibNumber());
}

void TrainingWorker::handleLap(EventPtr& event)
{
    const uint channel = uint(event->LogicalChannel());
    // Pushes move athletes towards the last row, so the search begins with those who started
    // earliest. If rows 1 and 2 are on course and row 2 already has a lap on this channel, an
    // impulse without bib goes to row 1.
    for (int index = lastRow(); index >= 0; --index) {
        const DisplayRow candidate = row(index);
        if (!candidate.bibNumber || !matchesBib(candidate, *event) || !candidate.isOnCourse())
            continue;
        if (hasLapOnChannel(candidate, channel) || isOutsideReferenceWindow(index, *event))
            continue;
        // The row shows a lap only once it is stored.
        if (storeRowEvent(index, channel, event, LAP_BIT_FLAG)) {
            setRowStatus(index, Bits::ShowLap);
            showPassage(index, true);
        }
        // The first fitting row settles the matter even if its store failed; trying further rows
        // would give the lap to another athlete.
        break;
    }
    skipUnplaced(event, LAP_BIT_FLAG);
}

// Rows from row + 1 that run right after it (status bit 8): the arriving
// athlete without bib, who started before them, goes below them.
int TrainingWorker::moveBelowRunning(int index)
{
    int k = index;
    while (k + 1 <= lastRow() && (row(k + 1).status & Bits::Running) != 0)
        ++k;
    if (k == index)
        return index;
    // The copy is needed because the shift overwrites the row. With the arrival in row 1 and rows
    // 2 and 3 running, those two move up to rows 1 and 2, the arrival goes to row 3, and 3 is
    // returned as its new index.
    const DisplayRow moved = row(index);
    for (int j = index; j < k; ++j)
        copyRow(j + 1, j, true);
    setRow(k, moved);
    showRow(k);
    setRowStatus(k, moved.status);
    return k;
}

void TrainingWorker::handleStop(EventPtr& event)
{
    {
        // Held for the whole arrival, so the display cannot read rows that are half moved or that
        // may still be put back.
        QMutexLocker lock(&m_prg->rowMutex());
        // Should the race file refuse the arrival, the rows go back to how
        // they were: nobody is shown arrived with nothing stored.
        const std::vector<DisplayRow> before = rows();
        bool pushed = false;
        for (int index = lastRow(); index >= 0; --index) {
            const DisplayRow candidate = row(index);
            if (!candidate.bibNumber || !matchesBib(candidate, *event) || !candidate.isOnCourse())
                continue;
            // An athlete arriving straight from row 0 is pushed to row 1 when the last row is
            // empty, which frees row 0 for the next start. The index follows the athlete to row 1.
            if (index == 0 && !row(lastRow()).bibNumber) {
                pushRowsDown();
                setRowStatus(0, Bits::ToClear);
                pushed = true;
                index = 1;
            }
            // Unlike a lap, an arrival outside the window is not offered to the remaining rows; it
            // leaves the loop and is stored as skipped.
            if (isOutsideReferenceWindow(index, *event))
                break;
            if (event->BibNumber() == 0)
                index = moveBelowRunning(index);
            setRowStatus(index, Bits::ShowStop | Bits::ShowStopToPrint);
            if (storeRowEvent(index, Qiv3Enum::QSTOP, event, STOP_BIT_FLAG))
                showPassage(index, true);
            break;
        }
        skipUnplaced(event, STOP_BIT_FLAG);
        // Asked after skipUnplaced, which can itself set the mark when the race file refuses the
        // skipped impulse too. The next athlete is loaded only when the pushed rows are to stay.
        if (m_isPutBack)
            putRowsBack(before);
        else if (pushed)
            loadNextAthlete();
    }
}

// --- Time-outs ---

void TrainingWorker::applyTimeouts(qint64 now)
{
    // While a keypad entry is open the status is not 0, and the rows must keep their places.
    if (!m_prg || !m_race || m_prg->currentUiStatusValue() != 0)
        return;
    const DisplayRow top = row(0);
    // With a start at tick 1000000 and the default confirm time of 300000, this holds from tick
    // 1300001. The athlete then loses the Started mark and moves down from row 0 as soon as the
    // last row may be pushed off.
    if (top.startEvent && top.startEvent->Ticks() && now > *top.startEvent->Ticks() + m_prg->confirmTimeStart()) {
        if (top.status & Bits::Started)
            setRowStatus(0, top.status & ~Bits::Started);
        bool pushed = false;
        {
            QMutexLocker lock(&m_prg->rowMutex());
            if (row(lastRow()).status & Bits::PushableMask) {
                pushRowsDown();
                setRowStatus(0, Bits::ToClear);
                pushed = true;
            }
        }
        if (pushed)
            loadNextAthlete();
    }
    // Runs from the last row because a removal shifts only rows already visited, and because a
    // finished row may leave only after the row below it has had its turn.
    for (int index = lastRow(); index >= 0; --index) {
        const DisplayRow shown = row(index);
        if (shown.startEvent && (shown.status & Bits::PassageShownMask) && shown.lastPassage
            && shown.lastPassage->Ticks()) {
            const qint64 elapsed = now - *shown.lastPassage->Ticks();
            // Arrivals and not-finished rows are removed after the stop time, other passages only
            // change their status after the lap time. With the defaults, 200000 ticks after the
            // passage a lap is over (limit 150000) but an arrival still stands (limit 1500000).
            if (shown.status & Bits::ArrivalOrDnfMask) {
                const bool nextFree = index == lastRow() || (row(index + 1).status & Bits::BelowFinishedMask) != 0;
                if (elapsed > m_prg->confirmTimeStop() && nextFree)
                    removeRow(index, false);
            } else if (elapsed > m_prg->confirmTimeLap()) {
                setRowStatus(index, (shown.status & Bits::ArrivalShownMask) ? Bits::ShowStop : Bits::Running);
            }
        }
        // Read again, since the steps above may have changed this row or moved another into it. A
        // longest run time of 0 switches the limit off.
        const DisplayRow current = row(index);
        if (maxRunTime() != 0 && current.isOnCourse() && current.startEvent && current.startEvent->Ticks()
            && now - *current.startEvent->Ticks() >= maxRunTime())
            declareTimeout(index, true);
    }
}

// --- Row operations ---

bool TrainingWorker::isOutsideReferenceWindow(int index, const Entities::Event& event) const
{
    const DisplayRow shown = row(index);
    const uint channel = uint(event.LogicalChannel());
    // Without both times no elapsed time can be formed. The row is then refused only if the
    // channel has a reference with a time and at least one gap; a channel without such a window
    // accepts it.
    if (!event.Ticks() || !shown.startEvent || !shown.startEvent->Ticks()) {
        const auto table = m_race->referenceDataTable();
        const auto found = table.constFind(int(channel));
        return found != table.cend() && found->time != 0 && (found->lowerGap != 0 || found->upperGap != 0);
    }
    // The window is tested on the time since the start: a passage at tick 5000000 after a start at
    // 4400000 is checked as 600000.
    return !m_race->isInReferenceWindow(channel, *event.Ticks() - *shown.startEvent->Ticks());
}

void TrainingWorker::removeRow(int index, bool promote)
{
    if (!isRow(index) || !m_prg)
        return;
    QMutexLocker lock(&m_prg->rowMutex());
    // Row 0 is never taken out of the table. It loses its passages but keeps bib, run and base
    // time, so the same athlete can start again.
    if (index == 0) {
        m_rows[0].lastPassage.reset();
        m_rows[0].startEvent.reset();
        const qint64 base = m_rows[0].baseTime.value_or(0);
        setRowStatus(0, Bits::Cleared);
        emit timeChanged(0, DateTime::displayNetTime(qlonglong(base)));
        emitClearedTopRow(base);
        saveRowSetting(0);
        return;
    }
    // The athlete of row 1 returns to a cleared row 0 without passages, ready for another start.
    // This must happen before the shift below overwrites row 1.
    if (promote && index == 1 && (m_rows[0].status & Bits::ClearedMask)) {
        m_rows[0] = m_rows[1];
        m_rows[0].lastPassage.reset();
        m_rows[0].startEvent.reset();
        setRowStatus(0, Bits::Cleared);
        showRow(0);
    }
    // The shift ends at this row, which becomes the free one. With index 1 and k 3, row 2 moves to
    // 1, row 3 to 2, and row 3 is emptied.
    const int k = freedRowAfterRemove(index);
    for (int j = index; j < k; ++j)
        m_rows[size_t(j)] = m_rows[size_t(j + 1)];
    m_rows[size_t(k)] = DisplayRow();
    setRowStatus(k, Bits::Cleared);
    for (int j = index; j <= k; ++j)
        showRow(j);
    // Saves every row, row 0 included, since promoting may have changed it as well.
    for (int j = 0; j < m_rowCount; ++j)
        saveRowSetting(j);
}

void TrainingWorker::loadNextAthlete()
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    // The search goes on from the bib row 0 holds now, so callers must not clear that bib first.
    // If no run is found, row 0 stays as it is. The row's status is not touched here; callers set
    // it.
    const uint next = model->nextStart(true, row(0).bibNumber, false, false);
    const uint run = model->searchNextRun(next, 0, EventPtr(), Qiv3Enum::QSTART);
    if (run == 0) {
        showWarning(tr("No race available!"));
        return;
    }
    {
        QMutexLocker lock(&m_prg->rowMutex());
        DisplayRow& top = m_rows[0];
        top.bibNumber = next;
        top.run = run;
        top.baseTime.reset();
        top.lastPassage.reset();
        top.startEvent.reset();
        top.info.clear();
    }
    if (followsRaceRun())
        m_race->setCurrentRun(run);
    saveRowSetting(0);
    m_race->saveValue(QStringLiteral("CurrentBibNumber"), QString::number(next));
    showRow(0);
}

qint64 TrainingWorker::dnfTicks(qint64 startTicks, qint64 now) const
{
    // An athlete over the limit is stopped at the limit, not when the
    // time-out notices it.
    const qint64 limit = maxRunTime();
    // With a limit of 600000 and a start at 1000000, noticing it at 1750000 gives 1600000, while a
    // declaration at 1200000 keeps 1200000.
    return limit != 0 && now - startTicks >= limit ? startTicks + limit : now;
}

void TrainingWorker::setRowPassage(int index, const EventPtr& was, const EventPtr& current)
{
    if (!isRow(index) || !m_prg)
        return;
    QMutexLocker lock(&m_prg->rowMutex());
    DisplayRow& changed = m_rows[size_t(index)];
    // Two separate tests, because right after a start both fields hold the same event and both
    // must be exchanged.
    if (changed.lastPassage == was)
        changed.lastPassage = current;
    if (changed.startEvent == was)
        changed.startEvent = current;
}

bool TrainingWorker::storeDnfStop(int index, bool automatic)
{
    const DisplayRow shown = row(index);
    if (!shown.startEvent || !shown.startEvent->Ticks())
        return false;
    const qint64 ticks = dnfTicks(*shown.startEvent->Ticks(), qint64(DateTime::getDateTime()));
    // A not-finished replaces a stop already taken; that stop is annulled
    // only once the not-finished is stored, so that a refusal loses nothing.
    EventsListModelEx* model = events();
    EventPtr earlier;
    // The stop has to be remembered now: storing the not-finished makes that event the row's last
    // passage.
    if (model && annulsStopBeforeDnf() && shown.lastPassage
        && uint(shown.lastPassage->LogicalChannel()) == Qiv3Enum::QSTOP && !shown.lastPassage->hasFlag(ANN_FLAG))
        earlier = shown.lastPassage;
    EventPtr stored =
        createRowEvent(index, Qiv3Enum::QSTOP, ticks, STOP_BIT_FLAG | NA_FLAG | (automatic ? AUTO_FLAG : 0));
    if (!stored)
        return false;
    if (earlier && !model->annulEvent(earlier, true)) {
        // Both would count: the not-finished goes again, the arrival stays.
        model->annulEvent(stored, true);
        // Makes the arrival the row's last passage again in place of the not-finished. The start
        // is untouched, because the channel is the stop's.
        adoptRowPassage(index, Qiv3Enum::QSTOP, earlier);
        return false;
    }
    setRowStatus(index, Bits::Dnf);
    showPassage(index, true);
    return true;
}

void TrainingWorker::declareTimeout(int index, bool automatic)
{
    if (!row(index).startEvent)
        return;
    {
        QMutexLocker lock(&m_prg->rowMutex());
        // The athlete stays on the rows until the not-finished is stored;
        // the next time-out tries again.
        if (!storeDnfStop(index, automatic && followsRaceRun())) {
            qCWarning(lcPrgs) << "The race file refused the not-finished of row" << index;
            return;
        }
        // Row 0 cannot be removed, so it takes the next athlete; a lower row is closed up by the
        // rows after it.
        if (index == 0) {
            setRowStatus(0, Bits::ToClear);
            loadNextAthlete();
        } else {
            removeRow(index, false);
        }
    }
    if (followsRaceRun())
        refreshDisplayboard();
}

void TrainingWorker::refreshDisplayboard()
{
    BoardOutput* board = m_race ? m_race->displayboard() : nullptr;
    if (!board)
        return;
    int onCourse = -1;
    // Searches from the last row, so the board follows the athlete who has been on course longest.
    for (int index = lastRow(); index >= 0 && onCourse < 0; --index) {
        if (row(index).isOnCourse())
            onCourse = index;
    }
    // What board 0 shows now: its athlete and the command that shows it.
    const DisplayboardCommand shown = board->currentCommand(0);
    const uint lastCode = shown.code;
    const uint mode = uint(m_race->displayMode());
    if (onCourse >= 0) {
        const DisplayRow running = row(onCourse);
        // Sending the commands again for the athlete already running on the board would restart
        // the display, so nothing is sent if bib, run and command all agree.
        const bool same = shown.bibNumber == boost::optional<uint>(running.bibNumber)
                          && shown.run == running.run.value_or(0)
                          && lastCode == DisplayboardCommand::START_RUNNING_TIME;
        if (!same) {
            // A row that is showing a lap keeps its waiting board commands.
            if (!(running.status & Bits::ShowLap))
                dropBoardCommands(running.bibNumber, running.run, boost::none, true);
            sendBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, shown.run,
                             Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
            sendBoardCommand(DisplayboardCommand::START_RUNNING_TIME, running.bibNumber, running.run.value_or(0),
                             Qiv3Enum::QSTART, mode);
        }
        m_race->setRaceBoardFlag(true);
        return;
    }
    const DisplayRow top = row(0);
    if (shown.bibNumber == boost::optional<uint>(top.bibNumber) && shown.run == top.run.value_or(0)
        && lastCode == DisplayboardCommand::SHOW_ATHLETE)
        return;
    dropBoardCommands(boost::none, boost::none, 0u, false);
    sendBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, shown.run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                     Qiv3Enum::NO_DISPLAY_MODE);
    sendBoardCommand(DisplayboardCommand::SHOW_ATHLETE, top.bibNumber, top.run.value_or(0), Qiv3Enum::QSTART, mode);
}

// --- Passages of a row ---

TrainingWorker::EventPtr TrainingWorker::storeRowEvent(int index, uint logicalChannel, EventPtr& raw, qint64 flags)
{
    EventsListModelEx* model = events();
    if (!model || !raw || !isRow(index))
        return {};
    const DisplayRow shown = row(index);
    if (logicalChannel == Qiv3Enum::QSTART) {
        const QString extra = startExtra(shown);
        if (!extra.isEmpty())
            raw->setExtra(extra);
    }
    // Returns empty without a refusal, so the impulse is still the turn's own and the caller's
    // skipUnplaced can store it.
    if (!shown.bibNumber || !shown.run)
        return {};
    raw->setLogicalChannel(logicalChannel);
    const EventPtr stored = storeTaken(*shown.bibNumber, raw, *shown.run, flags);
    adoptRowPassage(index, logicalChannel, stored);
    return stored;
}

TrainingWorker::EventPtr TrainingWorker::createRowEvent(int index, uint logicalChannel,
                                                        const boost::optional<qint64>& ticks, qint64 flags)
{
    // The counterpart of storeRowEvent for events made by the program. No impulse stands behind
    // them, so a refusal puts nothing back and the caller only sees the empty result.
    EventsListModelEx* model = events();
    if (!model || !isRow(index))
        return {};
    const DisplayRow shown = row(index);
    if (!shown.bibNumber || !shown.run)
        return {};
    EventsListModelEx::NewEventFields fields;
    fields.ticks = ticks;
    if (logicalChannel == Qiv3Enum::QSTART) {
        if (const QString extra = startExtra(shown); !extra.isEmpty())
            fields.extra = extra;
    }
    const EventPtr stored =
        model->store(boost::none, *shown.bibNumber, *shown.run, logicalChannel, 0, flags, fields);
    adoptRowPassage(index, logicalChannel, stored);
    return stored;
}

void TrainingWorker::adoptRowPassage(int index, uint logicalChannel, const EventPtr& stored)
{
    if (!stored)
        return;
    QMutexLocker lock(&m_prg->rowMutex());
    // A start fills both fields, later passages only the last one. annulLastPassage relies on this
    // to find the start when nothing came after it.
    if (logicalChannel == Qiv3Enum::QSTART)
        m_rows[size_t(index)].startEvent = stored;
    m_rows[size_t(index)].lastPassage = stored;
}

bool TrainingWorker::isLastActiveRow(int index) const
{
    for (int after = lastRow(); after > index; --after) {
        if (!(row(after).status & Bits::Cleared))
            return false;
    }
    // Also the answer for the last row, where the loop has nothing to test.
    return true;
}

void TrainingWorker::showPassage(int index, bool output)
{
    const DisplayRow shown = row(index);
    if (!output || !shown.lastPassage)
        return;
    sendSerial(shown.lastPassage, SerialStored);
    printLine(shown.lastPassage, PrintOutput::TimeOfDayKind, 0);
}

} // namespace Kx::Qiv3::UI
