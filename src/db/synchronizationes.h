#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table Synchronizationes: time synchronisations of the race database file.
class Synchronizationes
{
    QIV_PERSISTENT_CLASS(Synchronizationes, qint64, idSynchronization)
    QIV_PERSISTENT_COLUMN(qint64, idSynchronization)
    QIV_PERSISTENT_COLUMN(qint64, Origin)
    QIV_PERSISTENT_COLUMN(qint64, Timestamp)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Offset)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, SourceOrigin)
};

} // namespace Kx::Qiv3::Dal_QxORM
