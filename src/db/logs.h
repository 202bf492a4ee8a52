/*
 * Declares the row class of a log entry, made of plain columns without relations.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table Logs: the log of operations.
class Logs
{
    // getSeverity gives 0 for NULL as well; getSeverity_ keeps the difference.
    QIV_PERSISTENT_CLASS(Logs, QVariant, idLog)
    QIV_PERSISTENT_COLUMN(QVariant, idLog)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Severity)
    QIV_PERSISTENT_COLUMN(QString, Username)
    QIV_PERSISTENT_COLUMN(QString, Operation)
    QIV_PERSISTENT_COLUMN(QDateTime, LogDate)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, EntityType)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Message)
};

} // namespace Kx::Qiv3::Dal_QxORM
