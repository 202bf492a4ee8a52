#pragma once

#include <QByteArray>
#include <QHash>
#include <QVariant>

namespace Kx::Qiv3::Entities {
class Race;
}

namespace Kx::Qiv3::Biz {

// The roles every race list model starts with: the one table of their
// numbers, names and values. A model derives from it and numbers its own
// roles from FirstOwnRole on; proxies name the roles of their source model.
class RaceRoles
{
public:
    enum SharedRole {
        IndexRole = Qt::UserRole,
        IdRaceRole,
        CategoryRole,
        RaceNameRole,
        SexRole,
        RaceDateRole,
        PlaceRole,
        FirstOwnRole
    };

    // Adds the names of the shared roles.
    static void addSharedRoleNames(QHash<int, QByteArray>& roles);
    // The value of a shared role for the race on a row (Index is the row
    // plus 1); invalid for any other role.
    static QVariant sharedValue(const Entities::Race& race, int row, int role);
    static bool isSharedRole(int role) { return role >= IndexRole && role < FirstOwnRole; }

protected:
    ~RaceRoles() = default;
};

} // namespace Kx::Qiv3::Biz
