/*
 * Declares the row class of the dual-timer items, with each macro adding a member and its
 * accessors.
 */
#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// A forward declaration is enough, because the row holds its race through a shared_ptr.
class Races;

// Table DualTimerItems: the items of the dual-timer queues.
class DualTimerItems
{
    QIV_PERSISTENT_CLASS(DualTimerItems, QVariant, idDualTimerItem)
    QIV_PERSISTENT_COLUMN(QVariant, idDualTimerItem)
    QIV_PERSISTENT_COLUMN(qint64, QueueIndex)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_COLUMN(qint64, ItemIndex)
    QIV_PERSISTENT_COLUMN(qint64, StartTimerValue)
    QIV_PERSISTENT_COLUMN(qint64, TimerValue)
    QIV_PERSISTENT_COLUMN(bool, IsArrived)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM
