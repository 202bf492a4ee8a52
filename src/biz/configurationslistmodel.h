#pragma once

#include "biz/baselistmodel.h"
#include "biz/configurationsbiz.h"
#include "core/entities/configuration.h"

#include <QVariantMap>

namespace Kx::Qiv3::Biz {

using ConfigurationsListModelBase = BaseListModel<Entities::Configuration, EntityList<Entities::Configuration>,
                                                  QString, Dal::ConfigurationsDal, ConfigurationsBiz>;

// The configurations of the timing programs, one row per configuration.
class ConfigurationsListModel : public ConfigurationsListModelBase
{
    Q_OBJECT

public:
    enum Roles {
        IndexRole = Qt::UserRole,
        IdConfigurationRole,
        RowIndexRole,
        ConfigurationNameRole,
        VersionTypeRole,
        IdProgramRole,
    };
    Q_ENUM(Roles)

    ConfigurationsListModel(QObject* parent, DataSource dataSource, bool refreshNow);

    QVariant data(const QModelIndex& index, int role) const override;
    // Writes the role's field of the row's configuration and stores it.
    // False for a row outside the model, the "Index" role, an unknown role
    // and a failure of the store (the field then keeps the value written).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE Entities::EntityPtr<Entities::Configuration> add(
        Entities::EntityPtr<Entities::Configuration> entity) override;
    // Adds a configuration made from the map's fields; false when the store
    // refused it.
    Q_INVOKABLE virtual bool addQmlObject(const QVariantMap& entityMap);
    Q_INVOKABLE Entities::EntityPtr<Entities::Configuration> update(
        Entities::EntityPtr<Entities::Configuration> entity) override;
    // Stores the configuration with the map's "idConfiguration" with the
    // other fields of the map. False when no configuration of the store or
    // of the model has that key.
    Q_INVOKABLE virtual bool updateQmlObject(const QVariantMap& entityMap);
    Q_INVOKABLE Entities::EntityPtr<Entities::Configuration> remove(
        Entities::EntityPtr<Entities::Configuration> entity) override;
    Q_INVOKABLE bool remove(const QString& key) override;

private:
    static void setFromMap(Entities::Configuration& configuration, const QVariantMap& map, bool withKey);
};

} // namespace Kx::Qiv3::Biz
