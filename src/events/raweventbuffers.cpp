// The static operations of the raw-event buffers: how the event handler,
// the program workers and the user interface reach the six buffers of the
// application object from any thread, each under the buffer's own lock.
#include "events/raweventslistmodel.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"

#include <QMetaObject>
#include <QTimer>

#include <atomic>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

// Only the pointer is kept, so the installed object must outlive its use by every thread; null
// means that there are no buffers to work on.
std::atomic<const RawEventsListModel::BufferOwner*> installedOwner{nullptr};

bool isVintageCarsPcOnlineRace()
{
    const QSharedPointer<RaceState> race = RaceState::current();
    return race && race->isVintageCarsPcOnline();
}

bool isLockedBuffer(int index)
{
    // A range test: it holds only while the three locked indices stay consecutive, with start
    // first and lap last.
    return index >= LOCKED_START_EVENTS_BUFFER && index <= LOCKED_LAP_EVENTS_BUFFER;
}

int bufferOfLogicalChannel(uint logicalChannel)
{
    if (logicalChannel == Qiv3Enum::QSTART)
        return START_EVENTS_BUFFER;
    if (logicalChannel == Qiv3Enum::QSTOP)
        return STOP_EVENTS_BUFFER;
    return LAP_EVENTS_BUFFER;
}

// Whether a candidate head beats the best head so far: an event without a
// time stamp always does, a timed one when it is not later than the best.
bool beats(const Event& candidate, const Event& best)
{
    // Equal times count as a win for the candidate: at 500 against 500 the one looked at later is
    // taken.
    return !(candidate.Ticks() && (!best.Ticks() || *best.Ticks() < *candidate.Ticks()));
}

} // namespace

void RawEventsListModel::setBufferOwner(const BufferOwner* owner)
{
    installedOwner.store(owner);
}

const RawEventsListModel::BufferOwner* RawEventsListModel::bufferOwner()
{
    return installedOwner.load();
}

RawEventsListModel* RawEventsListModel::buffer(int index)
{
    const BufferOwner* owner = bufferOwner();
    // Null without an owner or its callback; the operations below then do nothing or report an
    // empty buffer.
    return owner && owner->buffer ? owner->buffer(index) : nullptr;
}

bool RawEventsListModel::isRadioTestRunning()
{
    const BufferOwner* owner = bufferOwner();
    // No owner counts as no test running, and a buffer's getEvent() then drops impulses without a
    // time.
    return owner && owner->isRadioTestRunning && owner->isRadioTestRunning();
}

void RawEventsListModel::announceEvent()
{
    const BufferOwner* owner = bufferOwner();
    if (owner && owner->announceEvent)
        owner->announceEvent();
}

// The common way into a buffer: choose the target, settle the flags, insert, then announce. The
// insertion comes before the announcement so that a receiver that answers at once finds the event.
void RawEventsListModel::putOrPushEvent(int index, EventPtr& event, bool atFront, Announcement announcement)
{
    if (!event)
        return;
    int target = index;
    if ((index == STOP_EVENTS_BUFFER || index == LAP_EVENTS_BUFFER) && isVintageCarsPcOnlineRace())
        target = START_EVENTS_BUFFER; // every impulse of that race waits in one queue
    RawEventsListModel* destination = buffer(target);
    if (!destination)
        return;
    qlonglong flag = event->Flag();
    if (isLockedBuffer(index))
        flag |= LockedLineFlag;
    // An event that goes (back) into a buffer is not consumed yet.
    flag &= ~ConfirmedFlag;
    // Set before the insertion: from then on another thread may take the event, and the buffer
    // copies it for display as it goes in.
    event->setFlag(flag);

    if (atFront)
        destination->pushEvent(event);
    else
        destination->putEvent(event);
    if (announcement == Announcement::None)
        return;
    if (announcement == Announcement::Now) {
        announceEvent();
        return;
    }
    // The timer lives on the buffer's thread, which runs an event loop; the
    // calling worker may have none.
    QMetaObject::invokeMethod(
        destination,
        [destination] { QTimer::singleShot(RetryDelayMs, Qt::PreciseTimer, destination, &announceEvent); },
        Qt::QueuedConnection);
}

void RawEventsListModel::putEvent(int index, EventPtr& event)
{
    putOrPushEvent(index, event, false, Announcement::Now);
}

void RawEventsListModel::pushEvent(int index, EventPtr& event)
{
    putOrPushEvent(index, event, true, Announcement::Now);
}

// The event is back in the buffer at once; only its announcement waits for RetryDelayMs, so a
// worker that looks by itself may take it earlier.
void RawEventsListModel::pushEventForRetry(int index, EventPtr& event)
{
    putOrPushEvent(index, event, true, Announcement::AfterRetryDelay);
}

void RawEventsListModel::pushEventUnannounced(int index, EventPtr& event)
{
    putOrPushEvent(index, event, true, Announcement::None);
}

// None does not prove the buffer empty: its head may have been dropped for lack of a time while
// others wait behind it. The event argument is written only on success.
boost::optional<uint> RawEventsListModel::getEvent(int index, EventPtr& event)
{
    RawEventsListModel* source = buffer(index);
    if (!source)
        return boost::none;
    const EventPtr taken = source->getEvent();
    if (!taken)
        return boost::none;
    event = taken;
    return uint(taken->LogicalChannel());
}

// Takes the head of each of the three unlocked buffers in turn and keeps the better one, pushing
// the loser back to the front. With start 700, stop 500 and lap 600, 700 is taken, gives way to
// 500 and is put back, then 600 is put back; the result is the stop buffer. No lock spans the
// whole comparison, so other threads may change the buffers between the steps.
boost::optional<int> RawEventsListModel::acquireEarliestEvent(EventPtr& event)
{
    if (!anyBufferHasEvents())
        return boost::none;
    EventPtr best;
    int bestBuffer = -1;
    for (int index = START_EVENTS_BUFFER; index <= LAP_EVENTS_BUFFER; ++index) {
        EventPtr candidate;
        if (!getEvent(index, candidate))
            continue;
        if (!best || beats(*candidate, *best)) {
            if (best)
                pushEvent(bestBuffer, best);
            best = candidate;
            bestBuffer = index;
        } else {
            pushEvent(index, candidate);
        }
    }
    if (!best)
        return boost::none;
    event = best;
    return bestBuffer;
}

bool RawEventsListModel::anyBufferHasEvents()
{
    return bufferHasEvents(START_EVENTS_BUFFER) || bufferHasEvents(STOP_EVENTS_BUFFER)
           || bufferHasEvents(LAP_EVENTS_BUFFER);
}

bool RawEventsListModel::bufferHasEvents(int index)
{
    return bufferSize(index) != 0;
}

int RawEventsListModel::bufferSize(int index)
{
    const RawEventsListModel* source = buffer(index);
    return source ? source->size() : 0;
}

int RawEventsListModel::countBufferedEvents()
{
    // The three sizes are read one after the other, each under its own lock, so the sum is a
    // snapshot that may already be out of date.
    return bufferSize(START_EVENTS_BUFFER) + bufferSize(STOP_EVENTS_BUFFER) + bufferSize(LAP_EVENTS_BUFFER);
}

int RawEventsListModel::countLockedEvents()
{
    return bufferSize(LOCKED_START_EVENTS_BUFFER) + bufferSize(LOCKED_STOP_EVENTS_BUFFER)
           + bufferSize(LOCKED_LAP_EVENTS_BUFFER);
}

void RawEventsListModel::clearBuffer(int index)
{
    if (RawEventsListModel* target = buffer(index))
        target->clear();
}

void RawEventsListModel::clearAllEvents()
{
    for (int index = 0; index < EventBufferCount; ++index)
        clearBuffer(index);
    const BufferOwner* owner = bufferOwner();
    if (owner && owner->clearRawEventsStore)
        owner->clearRawEventsStore();
}

void RawEventsListModel::deleteAllEvents()
{
    // Confirming needs the events still in the buffers, so it has to come before they are cleared.
    for (int index = 0; index < EventBufferCount; ++index)
        confirmBuffered(index);
    clearAllEvents();
}

void RawEventsListModel::dropBuffer(int index)
{
    confirmBuffered(index);
    clearBuffer(index);
}

void RawEventsListModel::confirmBuffered(int index)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    EventsListModelEx* eventsModel = race ? race->eventsModel() : nullptr;
    const RawEventsListModel* target = buffer(index);
    // Without an open race or its events model nothing is confirmed, yet deleteAllEvents() and
    // dropBuffer() still clear.
    if (!eventsModel || !target)
        return;
    // The list walked here is a copy, so no buffer lock is held during the confirmations.
    for (EventPtr event : target->events())
        eventsModel->setConfirmed(event);
}

QVector<RawEventsListModel::EventPtr> RawEventsListModel::bufferedEvents(int index)
{
    const RawEventsListModel* target = buffer(index);
    return target ? target->events() : QVector<EventPtr>();
}

// An event that the buffer holds neither by itself nor by its key changes nothing, so callers may
// try buffer after buffer.
void RawEventsListModel::removeFromBuffer(int index, const EventPtr& event)
{
    try {
        if (RawEventsListModel* target = buffer(index))
            target->remove(event);
    } catch (...) {
        // The other buffers are still to be cleaned of the event.
    }
}

void RawEventsListModel::removeFromLockedBuffers(const EventPtr& event)
{
    for (int index = LOCKED_START_EVENTS_BUFFER; index <= LOCKED_LAP_EVENTS_BUFFER; ++index)
        removeFromBuffer(index, event);
}

// True means that events are still waiting, false that there were none or that the operator
// deleted them. Deleting takes the F4 answer and a confirmed second question; another answer, or a
// missing callback, keeps the events.
bool RawEventsListModel::isBufferedEvent(bool resendAllMessage, bool askToDelete)
{
    if (!anyBufferHasEvents())
        return false;
    const BufferOwner* owner = bufferOwner();
    if (askToDelete && owner && owner->askQuestion) {
        if (owner->hideWaitPlease)
            owner->hideWaitPlease();
        const int answer = owner->askQuestion(tr("Some events acquired\nDelete events?"),
                                              {QString(), QString(), QString(), tr("Delete"), tr("Manage")}, 0, 0);
        if (answer == Qiv3Enum::QKEY_F4 && owner->askSure && owner->askSure(QString())) {
            deleteAllEvents();
            return false;
        }
    }
    if (resendAllMessage)
        resendAllEventsMessages();
    return true;
}

void RawEventsListModel::resendAllEventsMessages()
{
    // The count is taken first and the announcements made without holding
    // any buffer's lock: a receiver may well put or take events meanwhile.
    const int waiting = countBufferedEvents();
    for (int i = 0; i < waiting; ++i)
        announceEvent();
}

void RawEventsListModel::generateEvent(uint logicalChannel, uint physicalChannel)
{
    EventPtr event = EventPtr::create();
    event->setTicks(DateTime::getDateTime());
    event->setPhysicalChannel(physicalChannel);
    event->setLogicalChannel(logicalChannel);
    // Pushed to the front, so the generated impulse comes before those already waiting in its
    // buffer.
    pushEvent(bufferOfLogicalChannel(logicalChannel), event);
}

} // namespace Kx::Qiv3::UI
