/*
 * Declares the persistent class for one row of points, whose columns other than the key, RowIndex
 * and the race reference are declared nullable.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// A forward declaration is enough here; points.cpp includes db/races.h before it describes the
// relation.
class Races;

// Table Points: the judges' points.
class Points
{
    QIV_PERSISTENT_CLASS(Points, QVariant, idPoint)
    QIV_PERSISTENT_COLUMN(QVariant, idPoint)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Run)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, LogicCh)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Judge)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Flag)
    QIV_PERSISTENT_NULLABLE_COLUMN(double, Value)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Extra)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM
