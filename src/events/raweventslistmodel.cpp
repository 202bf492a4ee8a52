#include "events/raweventslistmodel.h"

#include "biz/rolevalues.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "events/eventfields.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"

#include <QMutexLocker>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

// The rows of a buffer show the event columns from RowIndex to DeviceId.
constexpr int FirstColumnRole = RawEventsListModel::RowIndexRole;
constexpr int LastColumnRole = RawEventsListModel::DeviceIdRole;

EventFields::Column columnOfRole(int role)
{
    return EventFields::Column(role - FirstColumnRole + EventFields::RowIndex);
}

bool isColumnRole(int role)
{
    return role >= FirstColumnRole && role <= LastColumnRole;
}

Entities::EntityPtr<Entities::Race> raceOf(const QVariant& value)
{
    return Entities::EntityPtr<Entities::Race>::create(Biz::RoleValues::unwrapped(value));
}

// "Newest first": a has a time stamp and b has none or an earlier one.
bool isNewer(const RawEventsListModel::EventPtr& a, const RawEventsListModel::EventPtr& b)
{
    return a->Ticks() && (!b->Ticks() || *a->Ticks() > *b->Ticks());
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
    if (isColumnRole(role))
        return EventFields::value(*event, columnOfRole(role));
    switch (role) {
    case IndexRole:
        return index.row() + 1;
    case IdEventRole:
        return event->idEvent();
    case IdRaceRole:
        return event->idRace() ? QVariant(event->idRace()->Key()) : QVariant();
    case NetTimeRole:
        return netTime(*event);
    default:
        return QVariant();
    }
}

// The net time of the row's event after the reference event, at the open
// race's precision; none without a reference or a time stamp.
QVariant RawEventsListModel::netTime(const Event& event) const
{
    if (!m_referenceEvent || !m_referenceEvent->Ticks() || !event.Ticks())
        return QVariant();
    return DateTime::displayNetTime(qlonglong(NetTimes::getTimeDifference(event, *m_referenceEvent)));
}

bool RawEventsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    try {
        {
            QMutexLocker locker(&m_mutex);
            if (!index.isValid() || index.row() < 0 || index.row() >= m_events.size())
                return false;
            const EventPtr event = m_events.at(index.row());
            if (isColumnRole(role))
                EventFields::setValue(*event, columnOfRole(role), value, EventFields::NullValue::Clears);
            else if (role == IdEventRole)
                event->setidEvent(value);
            else if (role == IdRaceRole)
                event->setidRace(raceOf(value));
            else
                return false;
            update(event);
        }
        emit dataChanged(index, index, {});
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

Qt::ItemFlags RawEventsListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    if (index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QHash<int, QByteArray> RawEventsListModel::roleNames() const
{
    QHash<int, QByteArray> roles = {
        {IndexRole, "Index"},
        {IdEventRole, "idEvent"},
        {IdRaceRole, "idRace"},
        {NetTimeRole, "NetTime"},
    };
    for (int role = FirstColumnRole; role <= LastColumnRole; ++role)
        roles.insert(role, EventFields::name(columnOfRole(role)));
    return roles;
}

bool RawEventsListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0)
        return true;
    try {
        QVector<EventPtr> removed;
        {
            QMutexLocker locker(&m_mutex);
            const int last = std::min(m_events.size(), row + count);
            for (int i = row; i < last; ++i)
                removed.append(m_events.at(i));
        }
        // Without this model's lock: the buffers take their own.
        for (const EventPtr& event : removed) {
            for (int index = 0; index < EventBufferCount; ++index)
                removeFromBuffer(index, event);
        }
        for (const EventPtr& event : removed)
            remove(event);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

void RawEventsListModel::insertAt(int row, const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    beginInsertRows(QModelIndex(), row, row);
    Entities::writable(m_events).insert(row, event);
    endInsertRows();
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

void RawEventsListModel::update(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    const int row = indexOf(event);
    if (row < 0) {
        add(event);
        return;
    }
    Entities::writable(m_events)[row] = event;
    notifyRowsChanged(row, row);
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
        insert(0, event);
}

RawEventsListModel::EventPtr RawEventsListModel::pop()
{
    QMutexLocker locker(&m_mutex);
    if (m_events.isEmpty())
        return EventPtr();
    beginRemoveRows(QModelIndex(), 0, 0);
    EventPtr head = Entities::writable(m_events).takeFirst();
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

void RawEventsListModel::remove(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    removeAt(indexOf(event));
}

void RawEventsListModel::remove(const QString& idEvent)
{
    QMutexLocker locker(&m_mutex);
    removeAt(indexOfKey(idEvent));
}

bool RawEventsListModel::copy(const QString& idEvent)
{
    try {
        EventPtr original;
        {
            QMutexLocker locker(&m_mutex);
            original = getEventAt(indexOfKey(idEvent));
        }
        if (!original)
            return false;
        const auto duplicate = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        for (int column = EventFields::BibNumber; column <= EventFields::DeviceId; ++column) {
            const auto field = EventFields::Column(column);
            EventFields::setValue(*duplicate, field, EventFields::value(*original, field),
                                  EventFields::NullValue::Clears);
        }
        duplicate->setNextTos(original->NextTos());
        duplicate->setidRace(original->idRace());
        add(duplicate);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool RawEventsListModel::newEvent(const QVariantMap& entityMap)
{
    try {
        const auto event = EventPtr::create();
        if (entityMap.contains(QStringLiteral("idEvent")))
            event->setidEvent(Biz::RoleValues::unwrapped(entityMap.value(QStringLiteral("idEvent"))));
        for (int column = EventFields::RowIndex; column <= EventFields::DeviceId; ++column) {
            const auto field = EventFields::Column(column);
            const QString key = QLatin1String(EventFields::name(field));
            if (entityMap.contains(key))
                EventFields::setValue(*event, field, entityMap.value(key), EventFields::NullValue::Converts);
        }
        if (entityMap.contains(QStringLiteral("idRace")))
            event->setidRace(raceOf(entityMap.value(QStringLiteral("idRace"))));
        update(event);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

RawEventsListModel::EventPtr RawEventsListModel::getEventAt(int row) const
{
    QMutexLocker locker(&m_mutex);
    return row >= 0 && row < m_events.size() ? m_events.at(row) : EventPtr();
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

// The event itself, else the first with its key. Events made on the screen
// or put back by the recovery carry no key: such an event is only ever
// itself, never another keyless one.
int RawEventsListModel::indexOf(const EventPtr& event) const
{
    if (!event)
        return -1;
    QMutexLocker locker(&m_mutex);
    const int row = m_events.indexOf(event);
    return row >= 0 ? row : indexOfKey(event->idEvent());
}

int RawEventsListModel::indexOfKey(const QVariant& idEvent) const
{
    if (!idEvent.isValid() || idEvent.isNull())
        return -1;
    QMutexLocker locker(&m_mutex);
    for (int row = 0; row < m_events.size(); ++row) {
        if (m_events.at(row) && m_events.at(row)->idEvent() == idEvent)
            return row;
    }
    return -1;
}

void RawEventsListModel::insert(int row, const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    insertAt(qBound(0, row, m_events.size()), event);
}

void RawEventsListModel::removeAt(int row)
{
    QMutexLocker locker(&m_mutex);
    if (row < 0 || row >= m_events.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    Entities::writable(m_events).remove(row);
    endRemoveRows();
}

void RawEventsListModel::sortByTicks()
{
    QMutexLocker locker(&m_mutex);
    beginResetModel();
    QVector<EventPtr>& rows = Entities::writable(m_events);
    std::sort(rows.begin(), rows.end(), isNewer);
    endResetModel();
}

void RawEventsListModel::setReferenceEvent(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    m_referenceEvent = event;
}

} // namespace Kx::Qiv3::UI
