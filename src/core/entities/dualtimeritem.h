/*
 * Holds one queue item's indexes, timer values and arrival mark as change-announcing properties,
 * tied to its race by a shared handle.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One competitor's item in the queues of the dual-lane programs.
class DualTimerItem : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idDualTimerItem)
    KX_ENTITY_PROPERTY(qlonglong, QueueIndex)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_PROPERTY(qlonglong, ItemIndex)
    KX_ENTITY_PROPERTY(qlonglong, StartTimerValue)
    KX_ENTITY_PROPERTY(qlonglong, TimerValue)
    KX_ENTITY_PROPERTY(bool, IsArrived)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit DualTimerItem(QObject* parent = nullptr);
    // Sets only the key: the numbers start at 0, IsArrived at false and idRace at null.
    explicit DualTimerItem(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
