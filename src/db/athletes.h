/*
 * Declares the object that holds one row of the athletes table, together with its links to the
 * race and to starting list entries.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Forward declarations are enough here; athletes.cpp includes the full classes, where the
// relations are described.
class Races;
class StartingListRelays;
class StartingLists;

// Table Athletes: the athletes of the race.
class Athletes
{
    // A column added here must also be described in athletes.cpp, since Dao reaches members only
    // through the description.
    QIV_PERSISTENT_CLASS(Athletes, QVariant, idAthlete)
    QIV_PERSISTENT_COLUMN(QVariant, idAthlete)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Surname)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Name)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, AuxiliaryName)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Nation)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Sex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, BirthDate)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Category)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, GroupName)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Club)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Code)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Notes)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, StartingListRelays)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, StartingLists)
};

} // namespace Kx::Qiv3::Dal_QxORM
