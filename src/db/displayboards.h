#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Races;

// Table Displayboards: the displayboards set up for the race.
class Displayboards
{
    QIV_PERSISTENT_CLASS(Displayboards, QVariant, idDisplayboard)
    QIV_PERSISTENT_COLUMN(QVariant, idDisplayboard)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_COLUMN(qint64, DisplayboardIndex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, IPAddress)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Data)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM
