/*
 * Holds the names and values of the roles that race list models share. A model merges the names
 * into its roleNames() and asks sharedValue() for a role that isSharedRole() accepts, handling its
 * own numbers itself.
 */
#include "biz/raceroles.h"

#include "biz/rolevalues.h"
#include "core/entities/race.h"

namespace Kx::Qiv3::Biz {

void RaceRoles::addSharedRoleNames(QHash<int, QByteArray>& roles)
{
    // Entries already in the hash stay unless they use one of these numbers, 256 to 262.
    roles.insert({{IndexRole, "Index"},
                  {IdRaceRole, "idRace"},
                  {CategoryRole, "Category"},
                  {RaceNameRole, "RaceName"},
                  {SexRole, "Sex"},
                  {RaceDateRole, "RaceDate"},
                  {PlaceRole, "Place"}});
}

QVariant RaceRoles::sharedValue(const Entities::Race& race, int row, int role)
{
    switch (role) {
    case IndexRole:
        return row + 1;
    case IdRaceRole:
        return race.idRace();
    case CategoryRole:
        return RoleValues::of(race.Category());
    case RaceNameRole:
        return race.RaceName();
    case SexRole:
        return RoleValues::of(race.Sex());
    case RaceDateRole:
        return RoleValues::of(race.RaceDate());
    case PlaceRole:
        return RoleValues::of(race.Place());
    default:
        return QVariant();
    }
}

} // namespace Kx::Qiv3::Biz
