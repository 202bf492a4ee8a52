#pragma once

#include "biz/displayboardsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/displayboard.h"

namespace Kx::Qiv3::Biz {

using Entities::Displayboard;
using DisplayboardsListModelBase = RaceDataListModel<Displayboard, Dal::DisplayboardsDal, DisplayboardsBiz>;

// The displayboards of the race as a list: role 256 "Index", 257
// "idDisplayboard", 258 "RowIndex", 259 "DisplayboardIndex", 260
// "IPAddress", 261 "Data", 262 "idRace".
class DisplayboardsListModel : public DisplayboardsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Displayboard)

public:
    enum Role {
        IdDisplayboardRole = FirstFieldRole,
        RowIndexRole,
        DisplayboardIndexRole,
        IPAddressRole,
        DataRole,
        IdRaceRole
    };

    DisplayboardsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : DisplayboardsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
