/*
 * Declares the row class of a group, which holds its bib ranges as a keyed list and its race as a
 * shared object.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class GroupBibs;
class Races;

// Table Groups: the groups of each run.
class Groups
{
    // For a NULL IsStartGroup, getIsStartGroup gives false; only getIsStartGroup_ tells the two
    // apart.
    QIV_PERSISTENT_CLASS(Groups, QVariant, idGroup)
    QIV_PERSISTENT_COLUMN(QVariant, idGroup)
    QIV_PERSISTENT_COLUMN(qint64, Run)
    QIV_PERSISTENT_COLUMN(qint64, GroupIndex)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, GroupName)
    QIV_PERSISTENT_NULLABLE_COLUMN(QDateTime, StartTime)
    QIV_PERSISTENT_NULLABLE_COLUMN(bool, IsStartGroup)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, TotalLaps)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Header)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, GroupBibs)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM
