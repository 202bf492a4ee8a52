#pragma once

#include "biz/dualtimeritemsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/dualtimeritem.h"

namespace Kx::Qiv3::Biz {

using DualTimerItemsListModelBase = RaceDataListModel<Entities::DualTimerItem, Dal::DualTimerItemsDal, DualTimerItemsBiz>;

// The items of the dual-lane queues as a list: role 256 "Index", 257
// "idDualTimerItem", 258 "QueueIndex", 259 "RowIndex", 260 "ItemIndex", 261
// "StartTimerValue", 262 "TimerValue", 263 "IsArrived", 264 "idRace".
class DualTimerItemsListModel : public DualTimerItemsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Entities::DualTimerItem)

public:
    DualTimerItemsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : DualTimerItemsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
