#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class Programs;
class Races;

// Table Configurations: the variants of the timing programs, keyed by their configuration code.
class Configurations
{
    QIV_PERSISTENT_CLASS(Configurations, QString, idConfiguration)
    QIV_PERSISTENT_COLUMN(QString, idConfiguration)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_COLUMN(QString, ConfigurationName)
    QIV_PERSISTENT_COLUMN(qint64, VersionType)
    QIV_PERSISTENT_MANY_TO_ONE(Programs, idProgram)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, Races)
};

} // namespace Kx::Qiv3::Dal_QxORM
