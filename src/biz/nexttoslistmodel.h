#pragma once

#include "biz/nexttosbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/nextto.h"

namespace Kx::Qiv3::Biz {

using Entities::NextTo;
using NextTosListModelBase = RaceDataListModel<NextTo, Dal::NextTosDal, NextTosBiz>;

// The next-to rows as a list: role 257 "idNextTo", 258 "RowIndex", 259
// "BibNumber", 260 "Run", 261 "LogicalChannel", 262 "Flag", 263 "Ticks",
// 264 "idRace", 265 "idEvent".
class NextTosListModel : public NextTosListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(NextTo)

public:
    NextTosListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : NextTosListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
