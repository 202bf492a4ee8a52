/*
 * Shows configurations as rows with named roles and lets callers edit them by role or from a map
 * of named values. Reads use the rows the calling thread sees. A role edit is stored first and
 * reaches the list only afterwards. The map calls create or load an entity, fill it through
 * setFromMap and hand it to add or update, which store it and announce the row; exceptions on that
 * path come back as false.
 */
#include "biz/configurationslistmodel.h"

#include "core/entities/program.h"

namespace Kx::Qiv3::Biz {

using Entities::Configuration;

ConfigurationsListModel::ConfigurationsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
    : ConfigurationsListModelBase(parent, std::move(dataSource), refreshNow)
{
}

QVariant ConfigurationsListModel::data(const QModelIndex& index, int role) const
{
    // The lock is recursive, so at() can take it again when this runs off the model's thread.
    QMutexLocker locker(mutex());
    const EntityPtr<Configuration> configuration = index.isValid() ? at(index.row()) : nullptr;
    if (!configuration)
        return QVariant();
    switch (role) {
    case IndexRole:
        // Counts from one: row 0 gives 1. It comes from the position, not the entity, so setData
        // refuses this role.
        return index.row() + 1;
    case IdConfigurationRole:
        return configuration->idConfiguration();
    case RowIndexRole:
        return configuration->RowIndex();
    case ConfigurationNameRole:
        return configuration->ConfigurationName();
    case VersionTypeRole:
        return configuration->VersionType();
    case IdProgramRole:
        // Gives the program's key rather than the entity; without a program the value is an
        // invalid QVariant.
        return configuration->idProgram() ? QVariant(configuration->idProgram()->Key()) : QVariant();
    default:
        return QVariant();
    }
}

bool ConfigurationsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QMutexLocker locker(mutex());
    // A row of this model, not of a proxy over it: the write goes to that row's entity.
    Q_ASSERT(checkIndex(index));
    // The entity is picked before the views are synced, so the edit stays with the row the caller
    // saw even if pending changes move it.
    const EntityPtr<Configuration> listed = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
    if (!listed)
        return false;
    // An unknown role or a failed write drops this copy, leaving the row as it was.
    const EntityPtr<Configuration> configuration = Entities::copyOf(*listed);
    switch (role) {
    case IdConfigurationRole:
        configuration->setidConfiguration(value.toString());
        break;
    case RowIndexRole:
        configuration->setRowIndex(value.toLongLong());
        break;
    case ConfigurationNameRole:
        configuration->setConfigurationName(value.toString());
        break;
    case VersionTypeRole:
        configuration->setVersionType(value.toLongLong());
        break;
    case IdProgramRole:
        configuration->setidProgram(EntityPtr<Entities::Program>::create(value.toString()));
        break;
    default:
        return false;
    }
    try {
        biz().update(configuration);
    } catch (const std::exception&) {
        return false;
    }
    // Looks the row up again through the listed entity: shown as row 3, it is now row 2 if another
    // thread removed a row above it.
    entityChanged(listed, configuration);
    return true;
}

QHash<int, QByteArray> ConfigurationsListModel::roleNames() const
{
    // Starts from the base class's names; data() answers only for the roles inserted here.
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    roles.insert({{IndexRole, "Index"},
                  {IdConfigurationRole, "idConfiguration"},
                  {RowIndexRole, "RowIndex"},
                  {ConfigurationNameRole, "ConfigurationName"},
                  {VersionTypeRole, "VersionType"},
                  {IdProgramRole, "idProgram"}});
    return roles;
}

EntityPtr<Configuration> ConfigurationsListModel::add(EntityPtr<Configuration> entity)
{
    return ConfigurationsListModelBase::add(entity);
}

bool ConfigurationsListModel::addQmlObject(const QVariantMap& entityMap)
{
    try {
        const auto configuration = EntityPtr<Configuration>::create();
        setFromMap(*configuration, entityMap, true);
        return add(configuration) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

EntityPtr<Configuration> ConfigurationsListModel::update(EntityPtr<Configuration> entity)
{
    return ConfigurationsListModelBase::update(entity);
}

bool ConfigurationsListModel::updateQmlObject(const QVariantMap& entityMap)
{
    try {
        // Starting from the stored entity lets fields missing from the map, such as RowIndex, keep
        // their stored values.
        const EntityPtr<Configuration> configuration =
            biz().getSingle(entityMap.value(QStringLiteral("idConfiguration")).toString(), false);
        if (!configuration)
            return false;
        setFromMap(*configuration, entityMap, false);
        // update() gives null when no row here has the key, so a configuration that is stored but
        // not listed is left unwritten and the result is false.
        return update(configuration) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

EntityPtr<Configuration> ConfigurationsListModel::remove(EntityPtr<Configuration> entity)
{
    return ConfigurationsListModelBase::remove(entity);
}

bool ConfigurationsListModel::remove(const QString& key)
{
    return ConfigurationsListModelBase::remove(key);
}

// Copies only the entries the map holds: one with just RowIndex 4 changes that field alone.
// withKey is true for a new entity, which may bring its own key, and false for an update, where
// the key has already served to find the entity.
void ConfigurationsListModel::setFromMap(Configuration& configuration, const QVariantMap& map, bool withKey)
{
    const auto has = [&map](const char* key) { return map.contains(QLatin1String(key)); };
    const auto value = [&map](const char* key) { return map.value(QLatin1String(key)); };
    if (withKey && has("idConfiguration"))
        configuration.setidConfiguration(value("idConfiguration").toString());
    if (has("RowIndex"))
        configuration.setRowIndex(value("RowIndex").toLongLong());
    if (has("ConfigurationName"))
        configuration.setConfigurationName(value("ConfigurationName").toString());
    if (has("VersionType"))
        configuration.setVersionType(value("VersionType").toLongLong());
    if (has("idProgram"))
        configuration.setidProgram(EntityPtr<Entities::Program>::create(value("idProgram")));
}

} // namespace Kx::Qiv3::Biz
