/*
 * Describes how Races maps to its table: the key, the value columns, the link to one configuration
 * and a one-to-many relation for each child class. The child headers are included here because
 * races.h only forward declares those classes.
 */
#include "db/races.h"

#include "db/athletes.h"
#include "db/configurations.h"
#include "db/displayboards.h"
#include "db/dualtimeritems.h"
#include "db/events.h"
#include "db/groups.h"
#include "db/nexttos.h"
#include "db/points.h"
#include "db/rundefinitions.h"
#include "db/settings.h"
#include "db/startinglists.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Races::description()
{
    // Built on the first call, once even when several threads arrive together; later calls get the
    // same object. Each entry repeats a member declared in races.h with the same nullability, so a
    // column has to be added or changed in both places.
    static const TableDescription description = TableDescriptionBuilder<Races>(table_name())
        .QIV_DESCRIBE_KEY(Races, idRace)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Races, Category)
        .QIV_DESCRIBE_COLUMN(Races, RaceName)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Races, Sex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Races, RaceDate)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Races, Place)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Races, SessionId)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Races, Operator)
        .QIV_DESCRIBE_MANY_TO_ONE(Races, idConfiguration)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, Athletes, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, Points, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, Groups, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, Settings, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, NextTos, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, RunDefinitions, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, Displayboards, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, DualTimerItems, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, StartingLists, idRace)
        .QIV_DESCRIBE_ONE_TO_MANY(Races, Events, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM
