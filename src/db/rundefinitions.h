/*
 * Declares the record class for the runs and heats of a race, each row tied to its race through
 * idRace.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// The relation below needs only the name of the class; the full type is included in
// rundefinitions.cpp.
class Races;

// Table RunDefinitions: the definition of each run and heat of the race.
class RunDefinitions
{
    // Run is the only value column that is not nullable. The lanes are ten separate columns, so
    // one more lane would need a member here, an entry in description() and a new schema step.
    // Extra is such a case: step 1.3.0 adds it to older files.
    QIV_PERSISTENT_CLASS(RunDefinitions, QVariant, idRunDefinition)
    QIV_PERSISTENT_COLUMN(QVariant, idRunDefinition)
    QIV_PERSISTENT_COLUMN(qint64, Run)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Heat)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, RaceLength)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, EventName)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Sex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Style)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Category)
    QIV_PERSISTENT_NULLABLE_COLUMN(bool, IsRelay)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane1)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane2)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane3)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane4)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane5)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane6)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane7)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane8)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane9)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane10)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, StartTime)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Note)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Extra)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM
