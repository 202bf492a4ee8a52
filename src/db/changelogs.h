#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table ChangeLogs: the change log of single columns, written by triggers.
// The row it names is a plain key, never loaded as a relation.
class ChangeLogs
{
    QIV_PERSISTENT_CLASS(ChangeLogs, qint64, id)
    QIV_PERSISTENT_COLUMN(qint64, id)
    QIV_PERSISTENT_COLUMN(QDateTime, Timestamp)
    QIV_PERSISTENT_COLUMN(QVariant, idEntity)
    QIV_PERSISTENT_COLUMN(QString, TableName)
    QIV_PERSISTENT_COLUMN(QString, ColumnName)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, OldValue)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, NewValue)
};

} // namespace Kx::Qiv3::Dal_QxORM
