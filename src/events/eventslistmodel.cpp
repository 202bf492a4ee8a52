/*
 * Translates between model roles, named maps and the fields of an event, and stores what is
 * changed. Reading finds the event of a row and picks one field by role; writing through an index
 * changes a copy, stores it and only then puts it in the row. The two map entry points share
 * setFromMap and go through add and update. Column roles become columns by their distance from
 * FirstColumnRole, so both enums must run in the same order. data and setData hold the list mutex
 * from the lookup to the end.
 */
#include "events/eventslistmodel.h"

#include "biz/rolevalues.h"
#include "core/entities/race.h"
#include "events/eventfields.h"

namespace Kx::Qiv3::Biz {

using Entities::Event;
namespace EventFields = UI::EventFields;

namespace {

// Guards the number of roles only; their order must be kept equal by hand, since columnOfRole
// relies on it.
static_assert(EventsListModel::LastColumnRole - EventsListModel::FirstColumnRole + 1 == EventFields::ColumnCount,
              "one role per event column");

bool isColumnRole(int role)
{
    return role >= EventsListModel::FirstColumnRole && role <= EventsListModel::LastColumnRole;
}

EventFields::Column columnOfRole(int role)
{
    // RowIndexRole, for example, is FirstColumnRole + 1 and so gives column 1. Callers pass only
    // roles between FirstColumnRole and LastColumnRole.
    return EventFields::Column(role - EventsListModel::FirstColumnRole);
}

EntityPtr<Entities::Race> raceOf(const QVariant& value)
{
    return EntityPtr<Entities::Race>::create(RoleValues::unwrapped(value));
}

// Writes the map's fields into the event, each only when present, in
// column order; a field named in the map always gets a value.
void setFromMap(Event& event, const QVariantMap& map)
{
    if (map.contains(QStringLiteral("idEvent")))
        event.setidEvent(RoleValues::unwrapped(map.value(QStringLiteral("idEvent"))));
    for (int column = 0; column < EventFields::ColumnCount; ++column) {
        const auto field = EventFields::Column(column);
        const QString key = QLatin1String(EventFields::name(field));
        if (map.contains(key))
            EventFields::setValue(event, field, RoleValues::unwrapped(map.value(key)),
                                  EventFields::NullValue::Converts);
    }
    if (map.contains(QStringLiteral("idRace")))
        event.setidRace(raceOf(map.value(QStringLiteral("idRace"))));
}

} // namespace

EntityPtr<Event> EventsListBiz::update(EntityPtr<Event> entity)
{
    EventsBiz::update(entity);
    return entity;
}

EventsListModel::EventsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
    : EventsListModelBase(parent, std::move(dataSource), refreshNow)
{
}

QVariant EventsListModel::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(mutex());
    const EntityPtr<Event> event = index.isValid() ? at(index.row()) : nullptr;
    return event ? roleValue(*event, index.row(), role) : QVariant();
}

QVariant EventsListModel::roleValue(const Event& event, int row, int role) const
{
    if (isColumnRole(role))
        return EventFields::value(event, columnOfRole(role));
    switch (role) {
    case IndexRole:
        return row + 1;
    case IdEventRole:
        return event.idEvent();
    case IdRaceRole:
        // An event without a race gives an invalid QVariant; its race key is read only when there
        // is a race.
        return event.idRace() ? QVariant(event.idRace()->Key()) : QVariant();
    default:
        return QVariant();
    }
}

bool EventsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QMutexLocker locker(mutex());
    const EntityPtr<Event> listed = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
    if (!listed)
        return false;
    // Changes go to a copy: when the role is unknown or the store throws, the listed event keeps
    // its old values.
    const EntityPtr<Event> event = Entities::copyOf(*listed);
    if (isColumnRole(role))
        EventFields::setValue(*event, columnOfRole(role), value, EventFields::NullValue::Clears);
    else if (role == IdEventRole)
        event->setidEvent(RoleValues::unwrapped(value));
    else if (role == IdRaceRole)
        event->setidRace(raceOf(value));
    else
        return false;
    try {
        biz().update(event);
    } catch (const std::exception&) {
        return false;
    }
    // Reached only after the store went through, so the row does not show a value that was
    // refused.
    entityChanged(listed, event);
    return true;
}

QHash<int, QByteArray> EventsListModel::roleNames() const
{
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    roles.insert(IndexRole, "Index");
    roles.insert(IdEventRole, "idEvent");
    for (int role = FirstColumnRole; role <= LastColumnRole; ++role)
        roles.insert(role, EventFields::name(columnOfRole(role)));
    roles.insert(IdRaceRole, "idRace");
    return roles;
}

bool EventsListModel::addQmlObject(const QVariantMap& entityMap)
{
    try {
        const auto event = EntityPtr<Event>::create();
        setFromMap(*event, entityMap);
        return add(event) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

bool EventsListModel::updateQmlObject(const QVariantMap& entityMap)
{
    try {
        const QVariant key = RoleValues::unwrapped(entityMap.value(QStringLiteral("idEvent")));
        const EntityPtr<Event> event = biz().getSingle(key, false);
        if (!event)
            return false;
        // Fields the map does not name keep the values just read; a null for a named column is
        // converted, not cleared as in setData.
        setFromMap(*event, entityMap);
        return update(event) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Kx::Qiv3::Biz
