/*
 * Serves the races to views as rows and roles, and carries changes back to the store. Single-field
 * reads and edits run under the model's mutex; an edit is made on a copy of the row's entity,
 * stored through biz(), and only then reported to the list with entityChanged. The map-based calls
 * instead build or fetch a whole race, fill it through RaceFields and pass it to the typed add or
 * update.
 */
#include "biz/raceslistmodel.h"

#include "biz/racefields.h"
#include "biz/rolevalues.h"
#include "core/entities/configuration.h"

#include <QUuid>

namespace Kx::Qiv3::Biz {

using Entities::Race;

RacesListModel::RacesListModel(QObject* parent, DataSource dataSource, bool refreshNow)
    : RacesListModelBase(parent, std::move(dataSource), refreshNow)
{
}

QVariant RacesListModel::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(mutex());
    const EntityPtr<Race> race = index.isValid() ? at(index.row()) : nullptr;
    if (!race)
        return QVariant();
    // Shared roles are answered first, so the switch below needs only the roles this model adds
    // from FirstOwnRole on.
    if (isSharedRole(role))
        return sharedValue(*race, index.row(), role);
    switch (role) {
    case SessionIdRole:
        return RoleValues::of(race->SessionId());
    case OperatorRole:
        return RoleValues::of(race->Operator());
    case IdConfigurationRole:
        // Only the configuration's key is given out, and a race without a configuration reads as
        // an invalid QVariant.
        return race->idConfiguration() ? QVariant(race->idConfiguration()->Key()) : QVariant();
    default:
        return QVariant();
    }
}

bool RacesListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QMutexLocker locker(mutex());
    // A row of this model, not of a proxy over it: the write goes to that row's entity.
    Q_ASSERT(checkIndex(index));
    const EntityPtr<Race> listed = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
    if (!listed)
        return false;
    // The field is set on a copy: when the store throws, the function returns before entityChanged
    // and the listed entity has not been touched.
    const EntityPtr<Race> race = Entities::copyOf(*listed);
    switch (role) {
    case IdRaceRole:
        race->setidRace(RoleValues::unwrapped(value));
        break;
    case CategoryRole:
        race->setCategory(RoleValues::textOrNone(value));
        break;
    case RaceNameRole:
        race->setRaceName(value.toString());
        break;
    case SexRole:
        race->setSex(RoleValues::textOrNone(value));
        break;
    case RaceDateRole:
        race->setRaceDate(RoleValues::dateTimeOrNone(value));
        break;
    case PlaceRole:
        race->setPlace(RoleValues::textOrNone(value));
        break;
    case SessionIdRole:
        race->setSessionId(RoleValues::textOrNone(value));
        break;
    case OperatorRole:
        race->setOperator(RoleValues::textOrNone(value));
        break;
    case IdConfigurationRole:
        // The configuration is a new object made from the value alone; nothing is looked up here,
        // so a key that matches no configuration is not noticed at this point.
        race->setidConfiguration(EntityPtr<Entities::Configuration>::create(value));
        break;
    default:
        return false;
    }
    try {
        biz().update(race);
    } catch (const std::exception&) {
        return false;
    }
    entityChanged(listed, race);
    return true;
}

QHash<int, QByteArray> RacesListModel::roleNames() const
{
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    addSharedRoleNames(roles);
    roles.insert({{SessionIdRole, "SessionId"},
                  {OperatorRole, "Operator"},
                  {IdConfigurationRole, "idConfiguration"}});
    return roles;
}

EntityPtr<Race> RacesListModel::add(EntityPtr<Race> entity)
{
    return RacesListModelBase::add(entity);
}

bool RacesListModel::addQmlObject(const QVariantMap& entityMap)
{
    try {
        const auto race = EntityPtr<Race>::create();
        RaceFields::setFromMap(*race, entityMap, true);
        // A race is found again by its key: a new one gets a key even when
        // the form gives none.
        if (race->Key().isEmpty())
            race->setidRace(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // A null result and an exception both reach the caller as false.
        return add(race) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

EntityPtr<Race> RacesListModel::update(EntityPtr<Race> entity)
{
    return RacesListModelBase::update(entity);
}

bool RacesListModel::updateQmlObject(const QVariantMap& entityMap)
{
    try {
        const QVariant key = RoleValues::unwrapped(entityMap.value(QStringLiteral("idRace")));
        // The map is laid over the race as the store holds it, not over the listed row; an unknown
        // key ends in false before anything is written.
        const EntityPtr<Race> race = biz().getSingle(key, false);
        if (!race)
            return false;
        RaceFields::setFromMap(*race, entityMap, false);
        return update(race) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

EntityPtr<Race> RacesListModel::remove(EntityPtr<Race> entity)
{
    return RacesListModelBase::remove(entity);
}

bool RacesListModel::remove(const QVariant& key)
{
    return RacesListModelBase::remove(key);
}

} // namespace Kx::Qiv3::Biz
