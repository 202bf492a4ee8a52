// The dual timer loop's impulses: the command of each turn, the intake of
// the earliest impulse, the passages made on the screen, the matching of a
// passage to its track, the laps counted to the finish and the dispatch by
// kind. An impulse is confirmed at the start of the next turn once it was
// stored or dropped on purpose; one not handled goes back to its buffer as
// it arrived.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// The answers of the next lap at or above which a passage stays a finish
// (the special answers), and above which it is dropped (none is given).
constexpr uint SpecialLapAnswers = 30720;
constexpr uint LastLapAnswer = EventsListModelEx::NoBibOrRun;

// An impulse without ticks is before any with ticks; equal ticks are not
// before each other.
bool isBefore(const Entities::Event& first, const Entities::Event& second)
{
    if (!second.Ticks())
        return false;
    return !first.Ticks() || *first.Ticks() < *second.Ticks();
}

int bufferOfKind(int kind)
{
    switch (kind) {
    case DualTimerThread::StartKind: return START_EVENTS_BUFFER;
    case DualTimerThread::DownPassageKind: return STOP_EVENTS_BUFFER;
    default: return LAP_EVENTS_BUFFER;
    }
}

} // namespace

EventsListModelEx* DualTimerThread::events() const
{
    const RunningRace* open = race();
    return open ? open->eventsModel() : nullptr;
}

// --- The turn ---

void DualTimerThread::handleCommand(const MailboxCommand& command)
{
    if (isQuitRequested())
        return;
    switch (command.id) {
    case NewEventCommand:
    case WakeCommand:
        // A marker being dragged may still change which track an impulse
        // belongs to: the impulses wait until the drag ends.
        if (!isDragging())
            takeNewEvent();
        break;
    case ClearRunCommand:
        resetTracks(true, true);
        break;
    case UiStateChangedCommand:
        // A correction of a track under way comes with the command: the
        // stored events change athletes before the tracks are rebuilt.
        if (const boost::optional<BibEntry::Correction> correction = BibEntry::Correction::fromVariant(command.a))
            applyCorrection(*correction);
        checkIconsOnTrack(false);
        break;
    case EventAnnulledCommand:
        checkIconsOnTrack(false);
        break;
    default:
        break;
    }
    publishTrackBoardState();
}

void DualTimerThread::startTurn()
{
    EventPtr taken = std::exchange(m_takenEvent, EventPtr());
    const bool isHeld = m_taken.isHeld();
    m_taken.clear();
    if (!taken || !isHeld)
        return;
    if (EventsListModelEx* model = events())
        model->setConfirmed(taken);
}

// A passage that waits for its handling keeps its buffer's place: what
// waits behind it in that buffer waits too, in order, but the other
// buffers are looked at again in the same turn, so that a start later than
// a waiting passage is still handled. A turn that handled an impulse tells
// the loop to come back while more wait in the buffers it may take from;
// one that handled nothing waits for the next announcement and does not
// spin on what waits.
void DualTimerThread::takeNewEvent()
{
    int openBuffers = AllIntakeBuffers;
    while (openBuffers != 0) {
        EventPtr event;
        const boost::optional<int> kind = takeEarliestRawEvent(event, openBuffers);
        if (!event || !kind) {
            // Held before it is handled: a turn that fails on the way still
            // confirms its impulse on the next turn.
            if (event) {
                m_taken.take(LAP_EVENTS_BUFFER, event);
                m_takenEvent = event;
            }
            return;
        }
        const int buffer = bufferOfKind(*kind);
        m_taken.take(buffer, event);
        m_takenEvent = event;
        const Outcome outcome = handleImpulse(*kind, event);
        settleTaken(outcome, event);
        if (outcome == Outcome::Refused)
            return;
        if (outcome == Outcome::Consumed) {
            if (hasOpenImpulses(openBuffers))
                postCommand(NewEventCommand);
            return;
        }
        openBuffers &= ~(1 << buffer);
    }
}

bool DualTimerThread::hasOpenImpulses(int openBuffers)
{
    for (int buffer = START_EVENTS_BUFFER; buffer <= LAP_EVENTS_BUFFER; ++buffer) {
        if ((openBuffers & (1 << buffer)) != 0 && RawEventsListModel::bufferHasEvents(buffer))
            return true;
    }
    return false;
}

DualTimerThread::Outcome DualTimerThread::handleImpulse(int kind, EventPtr& event)
{
    bool moved = false;
    int handled = kind;
    if (kind == DownPassageKind || kind == UpPassageKind) {
        if (!matchPassage(kind, *event, moved))
            return Outcome::Consumed;
        const boost::optional<int> counted = applyLapToBeStop(kind, *event);
        if (!counted)
            return Outcome::Consumed;
        handled = *counted;
    }
    return dispatch(handled, event, moved);
}

DualTimerThread::Outcome DualTimerThread::dispatch(int kind, EventPtr& event, bool moved)
{
    switch (kind) {
    case StartKind:
        return handleStartImpulse(event);
    case DownPassageKind:
    case UpPassageKind:
        return handleFinish(kind, event, moved);
    case DownLapKind:
    case UpLapKind:
        return handleLap(kind, event, moved);
    default:
        return Outcome::Consumed;
    }
}

void DualTimerThread::settleTaken(Outcome outcome, const EventPtr& event)
{
    switch (outcome) {
    case Outcome::Consumed:
        return;
    case Outcome::Refused:
        // The copy that goes back is the one taken again: a start that
        // stored its up lane is known by it.
        m_upLaneDoneImpulse = m_isUpLaneDone ? m_taken.arrived() : EventPtr();
        m_isUpLaneDone = false;
        m_taken.putBack(event);
        break;
    case Outcome::Waiting: {
        EventPtr arrived = m_taken.arrived();
        const int buffer = m_taken.buffer();
        m_taken.clear();
        if (arrived && buffer >= 0)
            RawEventsListModel::pushEventUnannounced(buffer, arrived);
        break;
    }
    }
    m_takenEvent.reset();
}

// --- The intake ---

boost::optional<int> DualTimerThread::takeEarliestRawEvent(EventPtr& event, int openBuffers)
{
    EventPtr taken;
    int buffer = -1;
    for (int index = START_EVENTS_BUFFER; index <= LAP_EVENTS_BUFFER; ++index) {
        EventPtr head;
        if ((openBuffers & (1 << index)) == 0 || !RawEventsListModel::getEvent(index, head) || !head)
            continue;
        // The head held so far stays only when it is before this one: on
        // equal ticks the later buffer wins. The one not taken goes back
        // without a new announcement: its own still stands, and one more
        // would bring the loop back at once for an impulse that may wait.
        if (taken && isBefore(*taken, *head)) {
            RawEventsListModel::pushEventUnannounced(index, head);
            continue;
        }
        if (taken)
            RawEventsListModel::pushEventUnannounced(buffer, taken);
        taken = head;
        buffer = index;
    }
    boost::optional<int> kind;
    if (taken) {
        event = taken;
        if (buffer == START_EVENTS_BUFFER) {
            kind = int(StartKind);
        } else if (buffer == STOP_EVENTS_BUFFER) {
            kind = int(DownPassageKind);
        } else if (taken->LogicalChannel() == Qiv3Enum::QLAP2) {
            kind = int(UpPassageKind);
        } else if (taken->LogicalChannel() != Qiv3Enum::QLAP1) {
            // No line of the dual timer gives it: it is confirmed and
            // nothing is made of it.
            qCWarning(lcPrgs) << "The dual timer drops a lap impulse on channel" << taken->LogicalChannel();
        }
    }
    if (!kind && hasOpenImpulses(openBuffers))
        postCommand(NewEventCommand);
    return kind;
}

void DualTimerThread::pushItemEvent(int itemIndex, bool moved, const boost::optional<qint64>& ticks)
{
    if (!m_prg)
        return;
    EventPtr event = EventPtr::create();
    event->setTicks(ticks ? *ticks : DateTime::roundTimeLowPrecision(DateTime::getDateTime()));
    event->setAux(qint64(itemIndex));
    event->setPhysicalChannel(0);
    if (moved)
        event->addFlags(EventFlags::DT_MOVED_MARKER_FLAG);
    DualTimerItemsListModelEx* beforeUp = m_prg->listBeforeUp();
    DualTimerItemsListModelEx* afterUp = m_prg->listAfterUp();
    DualTimerItemsListModelEx* beforeDown = m_prg->listBeforeDown();
    DualTimerItemsListModelEx* afterDown = m_prg->listAfterDown();
    // A marker before a line crosses it; one after a line is first put
    // before the other line (it has not arrived there) and crosses that. A
    // dragged marker is already in its new list: the impulse is that list's
    // line.
    bool isDownLine = false;
    if (beforeDown->indexOfItem(itemIndex) >= 0) {
        isDownLine = true;
    } else if (afterDown->indexOfItem(itemIndex) >= 0) {
        if (!moved) {
            afterDown->removeItem(itemIndex);
            beforeUp->addItem(itemIndex, false);
        }
        isDownLine = moved;
    } else if (beforeUp->indexOfItem(itemIndex) >= 0) {
        isDownLine = false;
    } else if (afterUp->indexOfItem(itemIndex) >= 0) {
        if (!moved) {
            afterUp->removeItem(itemIndex);
            beforeDown->addItem(itemIndex, false);
        }
        isDownLine = !moved;
    } else {
        return;
    }
    event->setLogicalChannel(isDownLine ? Qiv3Enum::QSTOP : Qiv3Enum::QLAP2);
    RawEventsListModel::pushEvent(isDownLine ? STOP_EVENTS_BUFFER : LAP_EVENTS_BUFFER, event);
}

// --- The passage's track ---

DualTimerThread::ItemPtr DualTimerThread::findPassageMarker(int kind, Entities::Event& event, bool& moved) const
{
    if (!m_prg || (kind != DownPassageKind && kind != UpPassageKind))
        return {};
    const bool isDown = kind == DownPassageKind;
    DualTimerItemsListModelEx* own = isDown ? m_prg->listBeforeDown() : m_prg->listBeforeUp();
    if (!event.Aux())
        return own->get(0);
    const int itemIndex = int(*event.Aux());
    const bool isMovedMarker = event.hasFlag(EventFlags::DT_MOVED_MARKER_FLAG);
    if (isMovedMarker) {
        event.removeFlags(EventFlags::DT_MOVED_MARKER_FLAG);
        moved = true;
    }
    if (ItemPtr marker = own->getFromItemIndex(itemIndex))
        return marker;
    DualTimerItemsListModelEx* after = isDown ? m_prg->listAfterDown() : m_prg->listAfterUp();
    if (ItemPtr marker = after->getFromItemIndex(itemIndex))
        return marker;
    if (!isMovedMarker)
        return {};
    // A dragged marker may already wait before the other lane's line; a
    // finish the maximum gap made for its track finds the marker wherever
    // it stands, and no other track takes it.
    if (ItemPtr marker = (isDown ? m_prg->listBeforeUp() : m_prg->listBeforeDown())->getFromItemIndex(itemIndex))
        return marker;
    return (isDown ? m_prg->listAfterUp() : m_prg->listAfterDown())->getFromItemIndex(itemIndex);
}

bool DualTimerThread::matchPassage(int kind, Entities::Event& event, bool& moved)
{
    const ItemPtr marker = findPassageMarker(kind, event, moved);
    if (!marker)
        return false;
    const boost::optional<uint> bib = getBibNumber(uint(marker->ItemIndex()));
    if (!bib)
        return false;
    event.setAux(qint64(marker->ItemIndex()));
    if (event.BibNumber() != qlonglong(*bib))
        event.setBibNumber(*bib);
    return true;
}

boost::optional<int> DualTimerThread::applyLapToBeStop(int kind, Entities::Event& event)
{
    const RunningRace* open = race();
    EventsListModelEx* model = events();
    const uint laps = open ? open->lapToBeStop() : 0U;
    if (laps == 0 || !model || event.BibNumber() == 0 || (kind != DownPassageKind && kind != UpPassageKind))
        return kind;
    const uint next = model->nextLogicalChannel(uint(event.BibNumber()), open->currentRun());
    switch (countPassage(next, laps)) {
    case PassageCount::Dropped:
        return boost::none;
    case PassageCount::Finish:
        return kind;
    case PassageCount::Lap:
        break;
    }
    event.setLogicalChannel(2 * next + 1);
    return kind == DownPassageKind ? int(DownLapKind) : int(UpLapKind);
}

DualTimerThread::PassageCount DualTimerThread::countPassage(uint nextLap, uint lapToBeStop)
{
    if (nextLap > LastLapAnswer)
        return PassageCount::Dropped;
    // A track that already made as many laps as the race now counts (the
    // count was lowered while it ran) finishes with this passage.
    if (nextLap >= SpecialLapAnswers || nextLap >= lapToBeStop)
        return PassageCount::Finish;
    return PassageCount::Lap;
}

} // namespace Kx::Qiv3::UI
