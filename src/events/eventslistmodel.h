#pragma once

#include "biz/baselistmodel.h"
#include "biz/eventsbiz.h"
#include "core/entities/event.h"

#include <QVariantMap>

namespace Kx::Qiv3::Biz {

// The events business object as the events list keeps it: a stored change
// leaves the caller's own event in the list, so that every holder of the
// event (the workers, the raw-event buffers) keeps seeing the listed one.
class EventsListBiz : public EventsBiz
{
public:
    EntityPtr<Entities::Event> update(EntityPtr<Entities::Event> entity) override;
    using EventsBiz::update;
};

using EventsListModelBase =
    BaseListModel<Entities::Event, EntityList<Entities::Event>, QVariant, Dal::EventsDal, EventsListBiz>;

// The timing events of a race as a list: one row per event, in RowIndex
// order, one role per column of the event.
class EventsListModel : public EventsListModelBase
{
    Q_OBJECT

public:
    enum Roles {
        IndexRole = Qt::UserRole,
        IdEventRole,
        // One role per data column of the event, in column order
        // (LastModifiedDate to DeviceVersionNumber).
        FirstColumnRole,
        LastModifiedDateRole = FirstColumnRole,
        RowIndexRole,
        BibNumberRole,
        RunRole,
        TicksRole,
        TicksAuxRole,
        PhysicalChannelRole,
        LogicalChannelRole,
        PenaltyRole,
        RadioSpeedRole,
        AuxRole,
        FlagRole,
        TimeCorrectionRole,
        ExtraRole,
        Aux2Role,
        DeviceIdRole,
        XRole,
        YRole,
        ZRole,
        IdSyncRole,
        SyncOriginRole,
        DeviceTypeRole,
        DeviceSerialNumberRole,
        DeviceVersionNumberRole,
        LastColumnRole = DeviceVersionNumberRole,
        IdRaceRole
    };
    Q_ENUM(Roles)

    EventsListModel(QObject* parent, DataSource dataSource, bool refreshNow);

    QVariant data(const QModelIndex& index, int role) const override;
    // Writes the role's field of the row's event (a null value clears a
    // field that may have none) and stores the event. False for a row
    // outside the model, the Index role and an unknown role.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds an event made from the map's fields ("idEvent", the column names,
    // "idRace"; a field named gets a value, also from a null one). False when
    // it cannot be stored.
    Q_INVOKABLE virtual bool addQmlObject(const QVariantMap& entityMap);
    // Stores the event with the map's "idEvent", read from the race file,
    // with the other fields of the map. False when no such event is stored.
    Q_INVOKABLE virtual bool updateQmlObject(const QVariantMap& entityMap);

protected:
    // The value of a role for the event of a row; the list lock is held.
    QVariant roleValue(const Entities::Event& event, int row, int role) const;
};

} // namespace Kx::Qiv3::Biz
