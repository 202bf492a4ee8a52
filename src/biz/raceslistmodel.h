#pragma once

#include "biz/baselistmodel.h"
#include "biz/raceroles.h"
#include "biz/racesbiz.h"
#include "core/entities/race.h"

#include <QVariantMap>

namespace Kx::Qiv3::Biz {

using RacesListModelBase =
    BaseListModel<Entities::Race, EntityList<Entities::Race>, QVariant, Dal::RacesDal, RacesBiz>;

// The races of the race database, one row per race: the roles shared by the
// race list models, then its own.
class RacesListModel : public RacesListModelBase, public RaceRoles
{
    Q_OBJECT

public:
    enum Roles {
        SessionIdRole = FirstOwnRole,
        OperatorRole,
        IdConfigurationRole,
    };
    Q_ENUM(Roles)

    RacesListModel(QObject* parent, DataSource dataSource, bool refreshNow);

    QVariant data(const QModelIndex& index, int role) const override;
    // Writes the role's field of the row's race and stores the race; a null
    // value clears an optional field. False for a row outside the model, the
    // "Index" role, an unknown role and a failure of the store (the field
    // then keeps the value written).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE Entities::EntityPtr<Entities::Race> add(Entities::EntityPtr<Entities::Race> entity) override;
    // Adds a race made from the map's fields. A race the map gives no key
    // gets a new one. False when the store refused it.
    Q_INVOKABLE virtual bool addQmlObject(const QVariantMap& entityMap);
    Q_INVOKABLE Entities::EntityPtr<Entities::Race> update(Entities::EntityPtr<Entities::Race> entity) override;
    // Stores the race with the map's "idRace" with the other fields of the
    // map. False when no race of the store or of the model has that key.
    Q_INVOKABLE virtual bool updateQmlObject(const QVariantMap& entityMap);
    Q_INVOKABLE Entities::EntityPtr<Entities::Race> remove(Entities::EntityPtr<Entities::Race> entity) override;
    Q_INVOKABLE bool remove(const QVariant& key) override;
};

} // namespace Kx::Qiv3::Biz
