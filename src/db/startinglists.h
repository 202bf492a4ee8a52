#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Athletes;
class Races;
class StartingListRelays;

// Table StartingLists: the entries of the race's starting list.
// An entry need not name an athlete: idAthlete is the nullable foreign key.
class StartingLists
{
    QIV_PERSISTENT_CLASS(StartingLists, QVariant, idStartingList)
    QIV_PERSISTENT_COLUMN(QVariant, idStartingList)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Run)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Heat)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Lane)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Notes)
    QIV_PERSISTENT_NULLABLE_COLUMN(QDateTime, StartTime)
    QIV_PERSISTENT_NULLABLE_COLUMN(QDateTime, Gap)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Aux)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Reference)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, StartingListRelays)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
    QIV_PERSISTENT_MANY_TO_ONE(Athletes, idAthlete)
};

} // namespace Kx::Qiv3::Dal_QxORM
