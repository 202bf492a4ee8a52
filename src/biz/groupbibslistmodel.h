#pragma once

#include "biz/groupbibsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/groupbib.h"

namespace Kx::Qiv3::Biz {

using Entities::GroupBib;
using GroupBibsListModelBase = RaceDataListModel<GroupBib, Dal::GroupBibsDal, GroupBibsBiz>;

// The bib ranges of the groups as a list: role 257 "idGroupBib", 258
// "BibFrom", 259 "BibTo", 260 "idGroup".
class GroupBibsListModel : public GroupBibsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(GroupBib)

public:
    GroupBibsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : GroupBibsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
