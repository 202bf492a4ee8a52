#include "events/raweventslistmodel.h"

#include "core/entities/event.h"
#include "core/entities/race.h"
#include "race/openrace.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <utility>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

template <typename T>
QVariant optionalValue(const boost::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Runs a change of a buffer on the buffer's thread and waits for it.
template <typename F>
void runOnBufferThread(RawEventsListModel* buffer, F&& change)
{
    if (QThread::currentThread() == buffer->thread())
        change();
    else
        QMetaObject::invokeMethod(buffer, std::forward<F>(change), Qt::BlockingQueuedConnection);
}

std::atomic<const RawEventsListModel::BufferOwner*> installedOwner{nullptr};

bool isVintageCarsPcOnlineRace()
{
    const QSharedPointer<RunningRace> race = OpenRace::current();
    return race && race->isVintageCarsPcOnline();
}

} // namespace

RawEventsListModel::RawEventsListModel(QObject* parent, const boost::optional<EventBufferType>& bufferType)
    : QAbstractListModel(parent), m_bufferType(bufferType)
{
}

RawEventsListModel::~RawEventsListModel() = default;

int RawEventsListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    QMutexLocker locker(&m_mutex);
    return m_events.size();
}

QVariant RawEventsListModel::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(&m_mutex);
    if (!index.isValid() || index.row() < 0 || index.row() >= m_events.size())
        return QVariant();
    const EventPtr& event = m_events.at(index.row());
    if (!event)
        return QVariant();
    switch (role) {
    case IndexRole:
        return index.row() + 1;
    case IdEventRole:
        return event->idEvent();
    case RowIndexRole:
        return event->RowIndex();
    case BibNumberRole:
        return event->BibNumber();
    case RunRole:
        return event->Run();
    case TicksRole:
        return optionalValue(event->Ticks());
    case TicksAuxRole:
        return optionalValue(event->TicksAux());
    case PhysicalChannelRole:
        return event->PhysicalChannel();
    case LogicalChannelRole:
        return event->LogicalChannel();
    case PenaltyRole:
        return optionalValue(event->Penalty());
    case RadioSpeedRole:
        return optionalValue(event->RadioSpeed());
    case AuxRole:
        return optionalValue(event->Aux());
    case FlagRole:
        return event->Flag();
    case TimeCorrectionRole:
        return optionalValue(event->TimeCorrection());
    case ExtraRole:
        return optionalValue(event->Extra());
    case Aux2Role:
        return optionalValue(event->Aux2());
    case DeviceIdRole:
        return optionalValue(event->DeviceId());
    case IdRaceRole:
        return event->idRace() ? QVariant(event->idRace()->Key()) : QVariant();
    default:
        // NetTimeRole needs a reference event, which only the locked-events
        // boxes set.
        return QVariant();
    }
}

QHash<int, QByteArray> RawEventsListModel::roleNames() const
{
    return {
        {IndexRole, "Index"},
        {IdEventRole, "idEvent"},
        {RowIndexRole, "RowIndex"},
        {BibNumberRole, "BibNumber"},
        {RunRole, "Run"},
        {TicksRole, "Ticks"},
        {TicksAuxRole, "TicksAux"},
        {PhysicalChannelRole, "PhysicalChannel"},
        {LogicalChannelRole, "LogicalChannel"},
        {PenaltyRole, "Penalty"},
        {RadioSpeedRole, "RadioSpeed"},
        {AuxRole, "Aux"},
        {FlagRole, "Flag"},
        {TimeCorrectionRole, "TimeCorrection"},
        {ExtraRole, "Extra"},
        {Aux2Role, "Aux2"},
        {DeviceIdRole, "DeviceId"},
        {IdRaceRole, "idRace"},
        {NetTimeRole, "NetTime"},
    };
}

void RawEventsListModel::insertAt(int row, const EventPtr& event)
{
    {
        QMutexLocker locker(&m_mutex);
        beginInsertRows(QModelIndex(), row, row);
        m_events.insert(row, event);
        endInsertRows();
    }
    notifyRowsChanged(row, row);
}

void RawEventsListModel::notifyRowsChanged(int first, int last)
{
    emit dataChanged(index(first), index(last), {});
}

void RawEventsListModel::add(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    insertAt(m_events.size(), event);
}

void RawEventsListModel::putEvent(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    add(event);
}

void RawEventsListModel::pushEvent(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    if (m_events.isEmpty())
        add(event);
    else
        insertAt(0, event);
}

RawEventsListModel::EventPtr RawEventsListModel::pop()
{
    QMutexLocker locker(&m_mutex);
    if (m_events.isEmpty())
        return EventPtr();
    beginRemoveRows(QModelIndex(), 0, 0);
    EventPtr head = m_events.takeFirst();
    endRemoveRows();
    return head;
}

RawEventsListModel::EventPtr RawEventsListModel::getEvent()
{
    QMutexLocker locker(&m_mutex);
    EventPtr head = pop();
    // Outside the radio test an impulse without a time stamp cannot be timed:
    // it never reaches a worker.
    if (head && !head->Ticks() && !isRadioTestRunning())
        return EventPtr();
    return head;
}

bool RawEventsListModel::empty() const
{
    return rowCount() == 0;
}

bool RawEventsListModel::clear()
{
    QMutexLocker locker(&m_mutex);
    beginResetModel();
    m_events.clear();
    endResetModel();
    return true;
}

int RawEventsListModel::size() const
{
    QMutexLocker locker(&m_mutex);
    return m_events.size();
}

QVector<RawEventsListModel::EventPtr> RawEventsListModel::events() const
{
    QMutexLocker locker(&m_mutex);
    return m_events;
}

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
    return owner ? owner->buffer(index) : nullptr;
}

bool RawEventsListModel::isRadioTestRunning()
{
    const BufferOwner* owner = bufferOwner();
    return owner && owner->isRadioTestRunning();
}

void RawEventsListModel::putOrPushEvent(int index, EventPtr& event, bool atFront)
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
    if (index >= LOCKED_START_EVENTS_BUFFER && index <= LOCKED_LAP_EVENTS_BUFFER)
        flag |= LockedLineFlag;
    flag &= ~ConfirmedFlag;
    event->setFlag(flag);

    const EventPtr handed = event;
    runOnBufferThread(destination, [destination, handed, atFront] {
        if (atFront)
            destination->pushEvent(handed);
        else
            destination->putEvent(handed);
    });
    if (const BufferOwner* owner = bufferOwner())
        owner->announceEvent();
}

void RawEventsListModel::putEvent(int index, EventPtr& event)
{
    putOrPushEvent(index, event, false);
}

void RawEventsListModel::pushEvent(int index, EventPtr& event)
{
    putOrPushEvent(index, event, true);
}

boost::optional<uint> RawEventsListModel::getEvent(int index, EventPtr& event)
{
    RawEventsListModel* source = buffer(index);
    if (!source)
        return boost::none;
    EventPtr taken;
    runOnBufferThread(source, [source, &taken] { taken = source->getEvent(); });
    if (!taken)
        return boost::none;
    event = taken;
    return uint(taken->LogicalChannel());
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
        runOnBufferThread(target, [target] { target->clear(); });
}

bool RawEventsListModel::isBufferedEvent(bool resendAllMessage, bool askToDelete)
{
    if (!anyBufferHasEvents())
        return false;
    // The question whether to delete the waiting events needs the message
    // box; until it exists the events are kept, as after "Manage".
    Q_UNUSED(askToDelete);
    if (resendAllMessage)
        resendAllEventsMessages();
    return true;
}

void RawEventsListModel::resendAllEventsMessages()
{
    const BufferOwner* owner = bufferOwner();
    if (!owner)
        return;
    // The count is taken first and the announcements made without holding
    // any buffer's lock: a receiver may well put or take events meanwhile.
    const int waiting = countBufferedEvents();
    for (int i = 0; i < waiting; ++i)
        owner->announceEvent();
}

} // namespace Kx::Qiv3::UI
