#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Configurations;

// Table Programs: the timing programs, keyed by their two-letter code.
class Programs
{
    QIV_PERSISTENT_CLASS(Programs, QString, idProgram)
    QIV_PERSISTENT_COLUMN(QString, idProgram)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_COLUMN(QString, ProgramName)
    QIV_PERSISTENT_ONE_TO_MANY(QString, Configurations)
};

} // namespace Kx::Qiv3::Dal_QxORM
