/*
 * Declares the record class for table Races with its key, value columns, parent configuration and
 * collections of child rows; description() in races.cpp describes the same members to the mapping.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Forward declarations are enough here, and rundefinitions.h forward declares Races in turn, so
// the two headers need not include each other.
class Athletes;
class Configurations;
class Displayboards;
class DualTimerItems;
class Events;
class Groups;
class NextTos;
class Points;
class RunDefinitions;
class Settings;
class StartingLists;

// Table Races: the race record, aggregate root of the race.
class Races
{
    // RaceName is the one plain value column that is not nullable. SessionId and Operator are
    // added to older files by schema step 1.21.0 without a default, so races from before that step
    // hold NULL there.
    QIV_PERSISTENT_CLASS(Races, QVariant, idRace)
    QIV_PERSISTENT_COLUMN(QVariant, idRace)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Category)
    QIV_PERSISTENT_COLUMN(QString, RaceName)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Sex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QDateTime, RaceDate)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Place)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, SessionId)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Operator)
    QIV_PERSISTENT_MANY_TO_ONE(Configurations, idConfiguration)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Athletes)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Points)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Groups)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Settings)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, NextTos)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, RunDefinitions)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Displayboards)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, DualTimerItems)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, StartingLists)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Events)
};

} // namespace Kx::Qiv3::Dal_QxORM
