/*
 * Holds a queue of raw events that any thread may fill and empty, and shows it as a list model.
 * The queue, m_events, changes under m_mutex, and each change is recorded in the same locked step;
 * the model's own thread replays the records on m_rows, which the views read, and sends the
 * notifications. So the rows may lag behind the queue, and each keeps a copy of its event as
 * shown. A changing method locks, alters and records, unlocks, and then calls showChanges().
 */
#include "events/raweventslistmodel.h"

#include "biz/rolevalues.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "events/eventfields.h"
#include "events/eventslistmodelex.h"
#include "events/logcategories.h"
#include "events/nettimes.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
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
    // A fixed offset, so the roles from RowIndexRole to DeviceIdRole must stand in the same order
    // as the columns of EventFields.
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
    // Equal times, and two missing ones, are newer in neither direction, as std::sort requires of
    // its comparison; events without a time end up last.
    return a->Ticks() && (!b->Ticks() || *a->Ticks() > *b->Ticks());
}

} // namespace

RawEventsListModel::EventPtr RawEventsListModel::copyOf(const Event& event)
{
    // The macro makes one set call for each column in KX_EVENT_DATA_COLUMNS, so a column added
    // there is copied too; the key and the race are handled apart.
    auto copy = RawEventsListModel::EventPtr::create(event.idEvent());
#define KX_COPY_SHOWN_EVENT_COLUMN(kind, type, name) copy->set##name(event.name());
    KX_EVENT_DATA_COLUMNS(KX_COPY_SHOWN_EVENT_COLUMN)
#undef KX_COPY_SHOWN_EVENT_COLUMN
    copy->setidRace(event.idRace());
    return copy;
}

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
    return rowsShown();
}

int RawEventsListModel::rowsShown() const
{
    // Call with m_mutex held. This counts the rows shown, which can differ from size() while
    // changes wait.
    return int(m_rows.size());
}

QVariant RawEventsListModel::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(&m_mutex);
    if (!index.isValid() || index.row() < 0 || index.row() >= rowsShown())
        return QVariant();
    // The copy is read, not the queue's event, which a worker may be changing at the same time.
    const EventPtr& event = m_rows.at(size_t(index.row())).shown;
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
            if (!index.isValid() || index.row() < 0 || index.row() >= rowsShown())
                return false;
            // The edit goes to the event itself, not to the copy. It is looked up in the queue
            // because its place there can differ from the view's row while changes are pending.
            const EventPtr event = m_rows.at(size_t(index.row())).event;
            // A row still shown after a worker took its event: the event is
            // the worker's now.
            const int row = m_events.indexOf(event);
            if (row < 0)
                return false;
            if (isColumnRole(role))
                EventFields::setValue(*event, columnOfRole(role), value, EventFields::NullValue::Clears);
            else if (role == IdEventRole)
                event->setidEvent(value);
            else if (role == IdRaceRole)
                event->setidRace(raceOf(value));
            else
                return false;
            // Records a fresh copy, without which the view would go on showing the old value.
            replaceLocked(row, event);
        }
        showChanges();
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
            // The range is cut at the last row: of 5 rows, row 3 with count 10 covers rows 3 and
            // 4.
            const int last = std::min(rowsShown(), row + count);
            for (int i = row; i < last; ++i) {
                // An event a worker took meanwhile is no longer here to remove.
                if (m_events.contains(m_rows.at(size_t(i)).event))
                    removed.append(m_rows.at(size_t(i)).event);
            }
        }
        // Without this model's lock: the buffers take their own.
        for (const EventPtr& event : removed) {
            for (int index = 0; index < EventBufferCount; ++index)
                removeFromBuffer(index, event);
        }
        // Covers a model that is not itself one of the application's buffers.
        for (const EventPtr& event : removed)
            remove(event);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

RawEventsListModel::Row RawEventsListModel::rowOf(const EventPtr& event)
{
    return {event, event ? copyOf(*event) : EventPtr()};
}

// Needs m_mutex held from the change to its record: the row numbers recorded are right only if the
// changes are replayed in the order in which they were made.
void RawEventsListModel::insertLocked(int row, const EventPtr& event)
{
    Entities::writable(m_events).insert(row, event);
    recordChange({RowChange::Inserted, row, rowOf(event), {}});
}

void RawEventsListModel::removeLocked(int row)
{
    // This also takes the -1 of a failed search, so callers need not test for it.
    if (row < 0 || row >= m_events.size())
        return;
    Entities::writable(m_events).remove(row);
    recordChange({RowChange::Removed, row, {}, {}});
}

void RawEventsListModel::replaceLocked(int row, const EventPtr& event)
{
    Entities::writable(m_events)[row] = event;
    recordChange({RowChange::Replaced, row, rowOf(event), {}});
}

void RawEventsListModel::resetLocked()
{
    // A reset carries the whole list, since the queue may have moved on by the time it is applied.
    QVector<Row> rows;
    rows.reserve(m_events.size());
    for (const EventPtr& event : qAsConst(m_events))
        rows.append(rowOf(event));
    recordChange({RowChange::Reset, 0, {}, rows});
}

// The changes wait in the order the queue took them; the first one made on
// another thread asks the model's thread to apply them.
void RawEventsListModel::recordChange(RowChange change)
{
    m_pendingChanges.append(std::move(change));
    // On the model's thread nothing is posted, as the caller goes on to showChanges() after
    // unlocking. Elsewhere one queued call serves all changes recorded until it has run.
    if (m_changesPosted || QThread::currentThread() == thread())
        return;
    m_changesPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { applyPendingChanges(); }, Qt::QueuedConnection);
}

void RawEventsListModel::showChanges()
{
    // On other threads this does nothing: recordChange() has already posted the work.
    if (QThread::currentThread() == thread())
        applyPendingChanges();
}

void RawEventsListModel::applyPendingChanges()
{
    // A receiver of a notification may change this model again. The nested call returns here and
    // the outer loop applies the new change, so that no begin and end pair is opened inside
    // another.
    if (m_applyingChanges)
        return;
    m_applyingChanges = true;
    for (;;) {
        QVector<RowChange> changes;
        {
            QMutexLocker locker(&m_mutex);
            changes.swap(m_pendingChanges);
            // The empty test and the reset of m_changesPosted share one lock, so a worker that
            // records a change just afterwards posts a new call and its change is not left lying.
            if (changes.isEmpty()) {
                m_changesPosted = false;
                break;
            }
        }
        for (const RowChange& change : qAsConst(changes))
            applyChange(change);
    }
    m_applyingChanges = false;
}

// The rows change under the lock, for readers on other threads; the
// notifications go out without it.
void RawEventsListModel::applyChange(const RowChange& change)
{
    switch (change.kind) {
    case RowChange::Inserted:
        // Views must hear of the insertion before m_rows grows; the lock covers only the change
        // itself, so that receivers do not run under it.
        beginInsertRows(QModelIndex(), change.row, change.row);
        {
            QMutexLocker locker(&m_mutex);
            m_rows.insert(m_rows.begin() + change.row, change.entry);
        }
        endInsertRows();
        notifyRowsChanged(change.row, change.row);
        break;
    case RowChange::Removed:
        beginRemoveRows(QModelIndex(), change.row, change.row);
        {
            QMutexLocker locker(&m_mutex);
            m_rows.erase(m_rows.begin() + change.row);
        }
        endRemoveRows();
        break;
    case RowChange::Replaced:
        {
            QMutexLocker locker(&m_mutex);
            m_rows[size_t(change.row)] = change.entry;
        }
        notifyRowsChanged(change.row, change.row);
        break;
    case RowChange::Reset:
        beginResetModel();
        {
            QMutexLocker locker(&m_mutex);
            m_rows.assign(change.rows.cbegin(), change.rows.cend());
        }
        endResetModel();
        break;
    }
}

void RawEventsListModel::notifyRowsChanged(int first, int last)
{
    // An empty list of roles tells the views that every role may have changed.
    emit dataChanged(index(first), index(last), {});
}

void RawEventsListModel::add(const EventPtr& event)
{
    {
        QMutexLocker locker(&m_mutex);
        // Appended without a search: an event already in the queue would stand there twice,
        // whereas update() replaces it.
        insertLocked(m_events.size(), event);
    }
    showChanges();
}

void RawEventsListModel::update(const EventPtr& event)
{
    {
        QMutexLocker locker(&m_mutex);
        // Search and change share one lock, so the row found cannot move in between; indexOf()
        // locks m_mutex again, which therefore has to be recursive.
        const int row = indexOf(event);
        if (row < 0)
            insertLocked(m_events.size(), event);
        else
            replaceLocked(row, event);
    }
    showChanges();
}

void RawEventsListModel::putEvent(const EventPtr& event)
{
    add(event);
}

void RawEventsListModel::pushEvent(const EventPtr& event)
{
    {
        QMutexLocker locker(&m_mutex);
        insertLocked(0, event);
    }
    showChanges();
}

RawEventsListModel::EventPtr RawEventsListModel::pop()
{
    EventPtr head;
    {
        // Reading and removing the head under one lock keeps two workers from getting the same
        // event.
        QMutexLocker locker(&m_mutex);
        if (m_events.isEmpty())
            return EventPtr();
        head = m_events.first();
        removeLocked(0);
    }
    showChanges();
    return head;
}

RawEventsListModel::EventPtr RawEventsListModel::getEvent()
{
    // Null can mean an empty queue or a dropped head; one call takes at most one event.
    EventPtr head = pop();
    // Outside the radio test an impulse without a time stamp cannot be timed:
    // it never reaches a worker, but the operator's log keeps a trace of it.
    if (head && !head->Ticks() && !isRadioTestRunning()) {
        qCWarning(lcEvents) << "Impulse without a time dropped: channel" << head->LogicalChannel() << "physical"
                            << head->PhysicalChannel() << "bib" << head->BibNumber();
        return EventPtr();
    }
    return head;
}

bool RawEventsListModel::empty() const
{
    return size() == 0;
}

bool RawEventsListModel::clear()
{
    {
        QMutexLocker locker(&m_mutex);
        Entities::writable(m_events).clear();
        resetLocked();
    }
    showChanges();
    return true;
}

void RawEventsListModel::remove(const EventPtr& event)
{
    {
        QMutexLocker locker(&m_mutex);
        removeLocked(indexOf(event));
    }
    showChanges();
}

void RawEventsListModel::remove(const QString& idEvent)
{
    {
        QMutexLocker locker(&m_mutex);
        removeLocked(indexOfKey(idEvent));
    }
    showChanges();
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
        // The duplicate gets a key of its own; with the original's, a search by key would find
        // only the first of them.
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
        // Replaces an event with the same key, or appends. A replaced event is exchanged whole, so
        // columns missing from the map are not carried over from it.
        update(event);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

RawEventsListModel::EventPtr RawEventsListModel::getEventAt(int row) const
{
    QMutexLocker locker(&m_mutex);
    // The row is a place in the queue, which can differ from the view's row; outside the queue the
    // result is null.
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
    // The list is copied but the events are shared: the caller can walk it without the lock and
    // still sees changes made to the events.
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
    // Two missing keys would compare equal, so without this test one keyless event could be taken
    // for another.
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
    {
        QMutexLocker locker(&m_mutex);
        // A row outside the queue is moved to its nearest end: with 3 events, 10 becomes 3 and -1
        // becomes 0.
        insertLocked(qBound(0, row, m_events.size()), event);
    }
    showChanges();
}

void RawEventsListModel::removeAt(int row)
{
    {
        QMutexLocker locker(&m_mutex);
        removeLocked(row);
    }
    showChanges();
}

void RawEventsListModel::sortByTicks()
{
    {
        QMutexLocker locker(&m_mutex);
        QVector<EventPtr>& rows = Entities::writable(m_events);
        std::sort(rows.begin(), rows.end(), isNewer);
        // Any row may have moved, so one reset replaces them all. Times 400, none and 900 become
        // 900, 400 and none.
        resetLocked();
    }
    showChanges();
}

void RawEventsListModel::setReferenceEvent(const EventPtr& event)
{
    QMutexLocker locker(&m_mutex);
    // Net times are worked out on reading, so the next data() call for NetTimeRole uses the new
    // reference.
    m_referenceEvent = event;
}

} // namespace Kx::Qiv3::UI
