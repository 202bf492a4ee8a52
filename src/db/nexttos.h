#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Events;
class Races;

// Table NextTos: the rows of the next-to-start lists.
// A row may be linked to no event: idEvent is the nullable foreign key.
class NextTos
{
    QIV_PERSISTENT_CLASS(NextTos, QVariant, idNextTo)
    QIV_PERSISTENT_COLUMN(QVariant, idNextTo)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_COLUMN(qint64, Run)
    QIV_PERSISTENT_COLUMN(qint64, LogicalChannel)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Flag)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Ticks)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
    QIV_PERSISTENT_MANY_TO_ONE(Events, idEvent)
};

} // namespace Kx::Qiv3::Dal_QxORM
