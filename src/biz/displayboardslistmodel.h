#pragma once

#include "biz/displayboardsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/displayboard.h"

namespace Kx::Qiv3::Biz {

using Entities::Displayboard;
using DisplayboardsListModelBase = RaceDataListModel<Displayboard, Dal::DisplayboardsDal, DisplayboardsBiz>;

// The displayboards of the race as a list: "Index", then one role per
// field of the entity in its declaration order ("idDisplayboard",
// "RowIndex", "DisplayboardIndex", "IPAddress", "Data", "idRace"); roleOf
// gives a field's role.
class DisplayboardsListModel : public DisplayboardsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Displayboard)

public:
    DisplayboardsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : DisplayboardsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
