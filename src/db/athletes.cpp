/*
 * Builds the one table description through which Dao reads, writes and relates Athletes objects
 * without knowing the class itself.
 */
#include "db/athletes.h"

#include "db/races.h"
#include "db/startinglistrelays.h"
#include "db/startinglists.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Athletes::description()
{
    // The chain runs on the first call only, thread-safely as a function-local static, and later
    // calls return the same object. Nullability matters when inserting: Dao::insert binds a null
    // held by a nullable column, but leaves a null in any other column out of the statement.
    static const TableDescription description = TableDescriptionBuilder<Athletes>(table_name())
        .QIV_DESCRIBE_KEY(Athletes, idAthlete)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, BibNumber)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Surname)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Name)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, AuxiliaryName)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Nation)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Sex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, BirthDate)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Category)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, GroupName)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Club)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Code)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Athletes, Notes)
        .QIV_DESCRIBE_ONE_TO_MANY(Athletes, StartingListRelays, idAthlete)
        .QIV_DESCRIBE_MANY_TO_ONE(Athletes, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Athletes, StartingLists, idAthlete)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM
