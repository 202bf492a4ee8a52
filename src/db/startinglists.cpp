/*
 * Describes a starting-list entry: its key, its nullable data columns, its relay legs and its
 * links to a race and an athlete.
 */
#include "db/startinglists.h"

#include "db/athletes.h"
#include "db/races.h"
#include "db/startinglistrelays.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& StartingLists::description()
{
    // Each data column is nullable, so an entry can be stored without a bib number, lane or start
    // time. The one-to-many line pairs with the many-to-one idStartingList in StartingListRelays,
    // so the two must stay in step. Only idAthlete allows a null foreign key; idRace does not.
    static const TableDescription description = TableDescriptionBuilder<StartingLists>(table_name())
        .QIV_DESCRIBE_KEY(StartingLists, idStartingList)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, BibNumber)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Run)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Heat)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Lane)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, RowIndex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Notes)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, StartTime)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Gap)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Aux)
        .QIV_DESCRIBE_NULLABLE_COLUMN(StartingLists, Reference)
        .QIV_DESCRIBE_ONE_TO_MANY(StartingLists, StartingListRelays, idStartingList)
        .QIV_DESCRIBE_MANY_TO_ONE(StartingLists, idRace)
        .QIV_DESCRIBE_MANY_TO_ONE(StartingLists, idAthlete, ForeignKeyNull::Allowed)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM
