#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/dualtimeritemsdal.h"
#include "db/dualtimeritems.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The items of the dual timer program in the race database. Lists come in the database's order.
class DualTimerItemsDal
    : public BaseDal<Entities::DualTimerItem, EntityList<Entities::DualTimerItem>, QVariant, DualTimerItems>,
      public Dal::DualTimerItemsDal
{
public:
    EntityList<Entities::DualTimerItem> listFilter(const QVariant& idRace, int queueIndex) override;
    int getMaxRowIndex(const QVariant& idRace) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::DualTimerItemsDal> createDualTimerItemsDal();

} // namespace Kx::Qiv3::Dal_QxORM
