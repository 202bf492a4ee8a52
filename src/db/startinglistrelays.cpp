/*
 * Describes a relay leg as a key and two foreign keys, with no data column of its own.
 */
#include "db/startinglistrelays.h"

#include "db/athletes.h"
#include "db/startinglists.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& StartingListRelays::description()
{
    // Neither link is marked ForeignKeyNull::Allowed, unlike idAthlete in StartingLists.
    static const TableDescription description = TableDescriptionBuilder<StartingListRelays>(table_name())
        .QIV_DESCRIBE_KEY(StartingListRelays, idStartingListRelay)
        .QIV_DESCRIBE_MANY_TO_ONE(StartingListRelays, idStartingList)
        .QIV_DESCRIBE_MANY_TO_ONE(StartingListRelays, idAthlete)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM
