/*
 * Declares two queries on dual timer items: the items of one queue of a race, and the highest row
 * index, which is asked per race and not per queue.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/dualtimeritem.h"
#include "dal/interfaces/dualtimeritemsdal.h"

namespace Kx::Qiv3::Biz {

// The items of the dual timer program.
class DualTimerItemsBiz
    : public BaseBiz<Entities::DualTimerItem, EntityList<Entities::DualTimerItem>, QVariant, Dal::DualTimerItemsDal>
{
public:
    DualTimerItemsBiz();

    EntityList<Entities::DualTimerItem> listFilter(const QVariant& idRace, int queueIndex);
    int getMaxRowIndex(const QVariant& idRace);
};

} // namespace Kx::Qiv3::Biz
