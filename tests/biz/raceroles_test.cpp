// The roles the race list models share come from one table: the same
// numbers under the same names in every model, and the models' own roles
// after them.

#include "biz/raceroles.h"
#include "biz/racesfilesystemlistmodel.h"
#include "biz/raceslistmodel.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Kx::Qiv3;

namespace {

// The numbers are spelled out and not taken from the table under test, so a role that moves there
// fails here. Qt::UserRole is 256, which makes "idRace" 257.
const QHash<int, QByteArray> SharedNames = {
    {Qt::UserRole, "Index"},        {Qt::UserRole + 1, "idRace"},   {Qt::UserRole + 2, "Category"},
    {Qt::UserRole + 3, "RaceName"}, {Qt::UserRole + 4, "Sex"},      {Qt::UserRole + 5, "RaceDate"},
    {Qt::UserRole + 6, "Place"},
};

// Checks three rules on one model: each shared number has its shared name, no name occurs twice,
// and a role of the model's own does not start below FirstOwnRole.
void expectSharedRolesFirst(const QHash<int, QByteArray>& names, const char* model)
{
    for (auto it = SharedNames.begin(); it != SharedNames.end(); ++it)
        EXPECT_EQ(names.value(it.key()), it.value()) << model << " role " << it.key();
    QSet<QByteArray> seen;
    for (auto it = names.begin(); it != names.end(); ++it) {
        EXPECT_FALSE(seen.contains(it.value())) << model << " names " << it.value().constData() << " twice";
        seen.insert(it.value());
        // Roles below Qt::UserRole are Qt's own and are exempt from the lower bound.
        if (it.key() >= Qt::UserRole && !SharedNames.contains(it.key())) {
            EXPECT_GE(it.key(), int(Biz::RaceRoles::FirstOwnRole)) << model << " " << it.value().constData();
        }
    }
}

TEST(RaceRoles, EveryRaceListModelStartsWithTheSharedRoles)
{
    // Only the role names are read from these models, so the test needs no fixture and no race
    // rows.
    const Biz::RacesListModel races(nullptr, {}, false);
    const Biz::RacesFileSystemListModel raceFiles(nullptr, {}, false);
    expectSharedRolesFirst(races.roleNames(), "RacesListModel");
    expectSharedRolesFirst(raceFiles.roleNames(), "RacesFileSystemListModel");
    EXPECT_EQ(races.roleNames().value(Biz::RacesListModel::IdConfigurationRole), "idConfiguration");
    EXPECT_EQ(raceFiles.roleNames().value(Biz::RacesFileSystemListModel::PathRole), "Path");
}

} // namespace
