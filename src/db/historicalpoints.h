#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table HistoricalPoints: kept states of judges' points, written by triggers.
// The point and race it names are plain keys, never loaded as relations.
class HistoricalPoints
{
    QIV_PERSISTENT_CLASS(HistoricalPoints, qint64, id)
    QIV_PERSISTENT_COLUMN(qint64, id)
    QIV_PERSISTENT_COLUMN(QDateTime, Timestamp)
    QIV_PERSISTENT_COLUMN(QVariant, idPoint)
    QIV_PERSISTENT_COLUMN(QVariant, idRace)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Run)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, LogicCh)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Judge)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Flag)
    QIV_PERSISTENT_NULLABLE_COLUMN(double, Value)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Extra)
};

} // namespace Kx::Qiv3::Dal_QxORM
