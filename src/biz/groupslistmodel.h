#pragma once

#include "biz/groupsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/group.h"

namespace Kx::Qiv3::Biz {

using Entities::Group;
using GroupsListModelBase = RaceDataListModel<Group, Dal::GroupsDal, GroupsBiz>;

// The groups as a list: role 257 "idGroup", 258 "Run", 259 "GroupIndex",
// 260 "GroupName", 261 "StartTime", 262 "IsStartGroup", 263 "TotalLaps",
// 264 "Header", 265 "idRace" (a group's bib ranges are no role).
class GroupsListModel : public GroupsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Group)

public:
    GroupsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : GroupsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
