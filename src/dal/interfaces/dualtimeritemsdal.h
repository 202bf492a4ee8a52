#pragma once

#include "core/entities/dualtimeritem.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the items of the dual timer program: its queries beside the eight operations.
class DualTimerItemsDal : public virtual BaseDal<Entities::DualTimerItem, EntityList<Entities::DualTimerItem>, QVariant>
{
public:
    // The items of one queue of the race, in the database's order, each with its race.
    virtual EntityList<Entities::DualTimerItem> listFilter(const QVariant& idRace, int queueIndex) = 0;
    // The highest row index of the race's items in every queue; 0 without items.
    virtual int getMaxRowIndex(const QVariant& idRace) = 0;
};

} // namespace Kx::Qiv3::Dal
