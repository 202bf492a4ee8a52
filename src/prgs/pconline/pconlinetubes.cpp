// The vintage cars' tubes of the PC-online worker: each tube has two lines;
// a car's crossing opens a passage with the impulse of the first line, the
// impulses of the second line join it, and when the passage's time is over
// every impulse of it is linked to the first one (its Aux) and printed.
#include "prgs/pconline/pconlinethread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "prgs/pconline/prgpconline.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;

// An impulse of the second line that came up to this long before the first
// line still belongs to the passage.
constexpr qint64 SecondLineLead = TicksPerSecond;
// The earlier crossing of the previous tube counts unless it is void in any
// way.
constexpr qint64 ReferenceNandMask = 4228000;

int tubeOfChannel(qint64 logicalChannel)
{
    return int(logicalChannel / 2);
}

bool isFirstTubeLine(qint64 logicalChannel)
{
    return logicalChannel % 2 == 0;
}

// Declarations and the channels above the laps name no tube line: a car
// declared not arrived is no crossing.
bool isTubeImpulse(const Entities::Event& event)
{
    return !event.hasFlag(NP_FLAG) && !event.hasFlag(NA_FLAG) && event.LogicalChannel() >= 0
           && event.LogicalChannel() < qlonglong(P::QMAX_LAP_NUMBER);
}

// A first line crossed again inside a passage is linked to the passage's
// own event, which names the car.
bool joinedAnotherPassage(const Entities::Event& event)
{
    return event.Aux() && *event.Aux() != event.RowIndex();
}

// The passage's event as it was stored, or the copy a change wrote under a
// new row: the same impulse on the same line.
bool isSameImpulse(const Entities::Event& one, const Entities::Event& other)
{
    return one.RowIndex() == other.RowIndex()
           || (one.Ticks() == other.Ticks() && one.LogicalChannel() == other.LogicalChannel()
               && one.PhysicalChannel() == other.PhysicalChannel());
}

} // namespace

int PcOnlineThread::tubesCount() const
{
    return m_program ? m_program->tubesCount() : 0;
}

PcOnlineThread::TubeState PcOnlineThread::tubeState(int tube) const
{
    const auto found = m_tubeStates.find(tube);
    return found == m_tubeStates.end() ? TubeState() : found->second;
}

QVector<qint64> PcOnlineThread::tubeShortcutTimes(int tube) const
{
    return m_tubeShortcutTimes.value(tube);
}

PcOnlineThread::EventPtr PcOnlineThread::lastTubeImpulse() const
{
    const EventsListModelEx* model = events();
    const QVector<EventPtr> list = model ? model->events() : QVector<EventPtr>();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it && isTubeImpulse(**it))
            return *it;
    }
    return EventPtr();
}

// The car of the last crossing: the latest first-line impulse that opened
// its passage. The second-line impulses and the first line crossed again
// carry no bib of their own.
PcOnlineThread::EventPtr PcOnlineThread::lastCrossingEvent() const
{
    const EventsListModelEx* model = events();
    const QVector<EventPtr> list = model ? model->events() : QVector<EventPtr>();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const EventPtr& event = *it;
        if (event && isTubeImpulse(*event) && isFirstTubeLine(event->LogicalChannel())
            && !event->hasFlag(ANN_FLAG) && !joinedAnotherPassage(*event))
            return event;
    }
    return EventPtr();
}

// One tube pair timed as several tubes: a crossing soon after the last one
// belongs to its tube, a later one to the next tube, after the last tube to
// the first again.
void PcOnlineThread::renumberCrossing(Entities::Event& raw)
{
    const qint64 line = raw.LogicalChannel() % 2;
    const EventPtr last = lastTubeImpulse();
    if (!last || !last->Ticks() || !raw.Ticks()) {
        raw.setLogicalChannel(line);
        return;
    }
    const int count = tubesCount();
    const int lastTube = tubeOfChannel(last->LogicalChannel());
    const qint64 window = qint64(qMax(m_program->timeToConfirm(), 0)) * TicksPerSecond;
    if (*raw.Ticks() - *last->Ticks() < window) {
        // The tube of the last impulse, whichever of its lines that was.
        raw.setLogicalChannel(qint64(lastTube) * 2 + line);
    } else if (count > 0 && lastTube + 1 < count) {
        raw.setLogicalChannel(qint64(lastTube + 1) * 2 + line);
        raw.setRun(last->Run());
    } else {
        raw.setLogicalChannel(line);
    }
}

void PcOnlineThread::assignBibAndRun(uint& bibNumber, uint& run, Entities::Event& raw,
                                     const boost::optional<uint>& previousCandidate)
{
    const qint64 channel = raw.LogicalChannel();
    const int tube = tubeOfChannel(channel);
    checkTubePassage(raw.Ticks().value_or(0), tube);
    const TubeState state = tubeState(tube);
    const bool hasOpenPassage = state.deadline && state.passageEvent;
    if (!isFirstTubeLine(channel)) {
        bibNumber = 0;
        run = hasOpenPassage ? uint(qMax<qlonglong>(state.passageEvent->Run(), 0)) : 0U;
        return;
    }
    if (hasOpenPassage && !state.passageEvent->hasFlag(ANN_FLAG)) {
        // The car's first line again: the impulse joins its passage.
        bibNumber = 0;
        raw.setAux(state.passageEvent->RowIndex());
        run = uint(qMax<qlonglong>(state.passageEvent->Run(), 0));
        return;
    }
    if (bibNumber == 0 || tube != 0) {
        if (tubesCount() != 0 && tube != 0) {
            const EventPtr last = lastCrossingEvent();
            if (!last || tubeOfChannel(last->LogicalChannel()) + 1 >= tubesCount() || previousCandidate) {
                // No car is left for the tube: a candidate refused once is
                // the only one this rule has.
                bibNumber = 0;
                run = 1;
                return;
            }
            bibNumber = uint(qMax<qlonglong>(last->BibNumber(), 0));
            run = uint(qMax<qlonglong>(last->Run(), 1));
        } else {
            const RunningRace* open = race();
            NextTosListModelEx* lists = open ? open->nextToModel() : nullptr;
            const boost::optional<int> after =
                previousCandidate ? boost::optional<int>(int(*previousCandidate)) : boost::none;
            const auto expected = lists ? lists->getNextTo(uint(channel), true, after,
                                                           previousCandidate ? boost::optional<bool>(true)
                                                                             : boost::none)
                                        : NextTosListModelEx::NextToPtr();
            if (!expected || expected->BibNumber() <= 0
                || (previousCandidate && uint(expected->BibNumber()) == *previousCandidate)) {
                bibNumber = 0;
                run = 1;
                return;
            }
            bibNumber = uint(expected->BibNumber());
            if (tube != 0) {
                run = uint(qMax<qlonglong>(expected->Run(), 1));
                return;
            }
        }
    }
    run = bibNumber == 0 ? 1U : qMax(nextRunOf(bibNumber, run, uint(channel)), 1U);
}

// A car on a later tube must have crossed the previous tube inside the
// window the race gives that tube; the next candidate is tried until one
// fits, or the impulse is stored without a bib.
bool PcOnlineThread::checkReferenceWindow(uint& bibNumber, uint& run, EventPtr& raw, int buffer)
{
    const qint64 channel = raw->LogicalChannel();
    const int tube = tubeOfChannel(channel);
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!isFirstTubeLine(channel) || tube == 0 || bibNumber == 0 || !open || !model || !open->hasReferenceData(tube))
        return true;
    QVector<uint> refused;
    while (bibNumber != 0) {
        const EventPtr previous = model->findPrevious(QVariant(), bibNumber, run, uint(channel - 2), EventPtr(), 0,
                                                      ReferenceNandMask);
        if (previous && previous->Ticks() && raw->Ticks()
            && open->isInReferenceWindow(uint(tube), *raw->Ticks() - *previous->Ticks()))
            return true;
        refused.append(bibNumber);
        uint candidate = 0;
        uint candidateRun = 1;
        assignBibAndRun(candidate, candidateRun, *raw, bibNumber);
        // A candidate refused already for this impulse ends the search.
        if (refused.contains(candidate))
            candidate = 0;
        bibNumber = candidate;
        run = candidateRun;
    }
    const EventPtr stored = storeImpulse(0, raw, 1, STOP_BIT_FLAG, buffer);
    if (!stored)
        return false;
    sendEvent(stored, SerialStored);
    if (m_program->isPrintSkippedEvents()) {
        printEventLine(stored);
        printSeparator();
    }
    return false;
}

void PcOnlineThread::afterTubeStore(const EventPtr& stored, const EventPtr& raw)
{
    const qint64 channel = stored->LogicalChannel();
    const int tube = tubeOfChannel(channel);
    checkTubePassage(raw->Ticks().value_or(0), tube);
    const bool isAdvance = stored->hasFlag(PC_ONLINE_AUTO_TUBE_FLAG);
    if (isFirstTubeLine(channel) && !stored->Aux()) {
        const RunningRace* open = race();
        const uint format = (open ? open->timePrecision() : 0U) | uint(P::QFMT_CRONO);
        const QString text = DateTime::displayTime(raw->Ticks(), format);
        if (tube == 0) {
            const bool hasBib = stored->BibNumber() > 0;
            if (hasBib && !isAdvance)
                sendEvent(stored, SerialStored);
            setCurrentBibNumber(boost::none);
            emit logicalChannelChanged(uint(channel));
            if (!hasBib) {
                // The operator types the car's bib.
                emit timeChanged(text);
                m_pendingEvent = stored;
                m_eventPending.store(true);
                onBibNumberCheckFocus();
            } else {
                emit timeWithTimerChanged(text);
                m_eventPending.store(false);
            }
        } else {
            if (tubesCount() != 0) {
                emit logicalChannelChanged(uint(channel));
                emit timeWithTimerChanged(text);
            }
            if (!isAdvance)
                sendEvent(stored, SerialStored);
        }
        openTubePassage(stored);
        return;
    }
    sendEvent(stored, SerialStored);
    if (!tubeState(tube).passageEvent) {
        const RunningRace* open = race();
        PrintOutput* printer = open ? open->printer() : nullptr;
        if (printer) {
            QMutexLocker lock(&printer->mutex());
            printEventLine(stored);
            printClima(stored);
            printSeparator();
        }
    }
}

void PcOnlineThread::openTubePassage(const EventPtr& stored)
{
    if (!stored || !isFirstTubeLine(stored->LogicalChannel()) || !stored->Ticks())
        return;
    const int tube = tubeOfChannel(stored->LogicalChannel());
    if (tube != 0 && stored->BibNumber() <= 0)
        return;
    TubeState& state = m_tubeStates[tube];
    if (state.deadline && state.passageEvent && !state.passageEvent->hasFlag(ANN_FLAG)) {
        // The bib typed for the passage's own impulse: the passage goes on
        // with the event as written, so the impulses that join it take its
        // run.
        if (isSameImpulse(*state.passageEvent, *stored))
            state.passageEvent = stored;
        return;
    }
    qint64 start = *stored->Ticks();
    const RunningRace* open = race();
    if (open && open->isCronoCut())
        DateTime::roundNetTime(start);
    state.start = start;
    state.deadline = start + qint64(qMax(m_program->timeToConfirm(), 0)) * TicksPerSecond;
    QVector<qint64>& shortcuts = m_tubeShortcutTimes[tube];
    shortcuts.erase(std::remove_if(shortcuts.begin(), shortcuts.end(), [start](qint64 t) { return t <= start; }),
                    shortcuts.end());
    if (!shortcuts.isEmpty())
        state.deadline = shortcuts.first();
    state.passageEvent = stored;
}

void PcOnlineThread::checkTubePassages(qint64 now)
{
    QVector<int> tubes;
    for (const auto& entry : m_tubeStates)
        tubes.append(entry.first);
    for (const int tube : qAsConst(tubes))
        checkTubePassage(now, tube);
}

void PcOnlineThread::checkTubePassage(qint64 now, int tube)
{
    const auto found = m_tubeStates.find(tube);
    if (found == m_tubeStates.end())
        return;
    TubeState& state = found->second;
    if (!state.passageEvent || !state.deadline || now <= *state.deadline)
        return;
    // The passage as the list holds it now: its bib may have come since.
    if (const EventPtr current = currentPassageEvent(*state.passageEvent))
        state.passageEvent = current;
    if (state.passageEvent->BibNumber() <= 0 || state.passageEvent->hasFlag(ANN_FLAG))
        return;
    closeTubePassage(state);
}

// A change of bib or run may have written the passage's event again under
// a new row and annulled the old one: the passage goes on with the copy.
PcOnlineThread::EventPtr PcOnlineThread::currentPassageEvent(const Entities::Event& passage) const
{
    const EventsListModelEx* model = events();
    if (!model)
        return EventPtr();
    const EventPtr listed = model->getEventByRowIndex(passage.RowIndex());
    if (listed && !listed->hasFlag(ANN_FLAG))
        return listed;
    const QVector<EventPtr> list = model->events();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const EventPtr& event = *it;
        if (event && event->RowIndex() != passage.RowIndex() && !event->hasFlag(ANN_FLAG)
            && !joinedAnotherPassage(*event) && isSameImpulse(*event, passage))
            return event;
    }
    return listed;
}

void PcOnlineThread::closeTubePassage(TubeState& state)
{
    EventsListModelEx* model = events();
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    const EventPtr passage = state.passageEvent;
    // A rounded start may lie after the passage's own impulse, which always
    // belongs to it.
    const qint64 start = qMin(state.start.value_or(passage->Ticks().value_or(0)), passage->Ticks().value_or(0));
    const qint64 deadline = *state.deadline;
    const qint64 channel = passage->LogicalChannel();
    const qint64 passageRun = passage->Run();
    const QVector<EventPtr> list = model ? model->events() : QVector<EventPtr>();
    // Back from the end to the first event before the start that is no
    // lone second-line impulse of the last second.
    int first = 0;
    for (int row = list.size() - 1; row >= 0; --row) {
        const Entities::Event& event = *list.at(row);
        const qint64 ticks = event.Ticks().value_or(0);
        if (ticks < start
            && (isFirstTubeLine(event.LogicalChannel()) || event.Aux() || ticks < start - SecondLineLead)) {
            first = row + 1;
            break;
        }
    }
    QMutexLocker lock(printer ? &printer->mutex() : nullptr);
    bool runPrinted = false;
    for (int row = first; row < list.size(); ++row) {
        EventPtr event = list.at(row);
        if (event->Ticks().value_or(0) >= deadline)
            break;
        const bool isTubeLine = event->LogicalChannel() == channel || event->LogicalChannel() == channel + 1;
        if (!isTubeLine || (event->Run() != 0 && event->Run() != passageRun))
            continue;
        EventsListModelEx::EventChanges changes;
        if (event->Run() == 0)
            changes.run = uint(qMax<qlonglong>(passageRun, 0));
        changes.aux = passage->RowIndex();
        if (model)
            model->modifyEvent(event, changes);
        if (passageRun > 1 && !runPrinted) {
            printRunLine(uint(passageRun));
            runPrinted = true;
        }
        if (!event->hasFlag(PC_ONLINE_AUTO_TUBE_FLAG))
            printEventLineAs(event, PrintOutput::ChronoWithoutNumberKind);
    }
    printSeparator();
    state.passageEvent.reset();
    state.deadline = boost::none;
    state.startedByShortcut = false;
}

void PcOnlineThread::printRunLine(uint run) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(1, 2, tr("Run") + QStringLiteral(" ") + QString::number(run) + QStringLiteral("\r\n"));
}

void PcOnlineThread::clearTube(int tube)
{
    if (configuration() != POEnum::AUTOSTORICHE)
        return;
    m_tubeStates[tube] = TubeState();
}

// --- Shortcut keys ---

void PcOnlineThread::onShortCutStartVintageCar()
{
    shortCut(0);
}

void PcOnlineThread::onShortCutStopVintageCar()
{
    shortCut(1);
}

// The lap and aux keys name no tube.
void PcOnlineThread::onShortCutLapVintageCar() {}

void PcOnlineThread::onShortCutAuxVintageCar() {}

// The operator closes the tube's passage now; later presses mark the ends
// of the passages that follow.
void PcOnlineThread::shortCut(int tube)
{
    if (tubesCount() != 0)
        return;
    const auto found = m_tubeStates.find(tube);
    if (found == m_tubeStates.end() || !found->second.deadline)
        return;
    TubeState& state = found->second;
    const qint64 now = DateTime::getDateTime();
    if (!state.startedByShortcut) {
        state.startedByShortcut = true;
        state.deadline = now;
        return;
    }
    m_tubeShortcutTimes[tube].append(now);
}

// --- Reprint ---

void PcOnlineThread::onReprintVintageCarPassage(int rowIndex)
{
    const EventsListModelEx* model = events();
    const EventPtr chosen = model ? model->get(rowIndex) : EventPtr();
    if (!chosen)
        return;
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    QMutexLocker lock(printer ? &printer->mutex() : nullptr);
    printSeparator();
    if (!chosen->Aux()) {
        printEventLineAs(chosen, PrintOutput::ChronoWithoutNumberKind);
    } else {
        bool runPrinted = false;
        const QVector<EventPtr> list = model->events();
        for (const EventPtr& event : list) {
            if (event->Aux() != chosen->Aux() || event->hasFlag(ANN_FLAG))
                continue;
            if (event->Run() > 1 && !runPrinted) {
                printRunLine(uint(event->Run()));
                runPrinted = true;
            }
            printEventLineAs(event, PrintOutput::ChronoWithoutNumberKind);
        }
    }
    printSeparator();
}

} // namespace Kx::Qiv3::UI
