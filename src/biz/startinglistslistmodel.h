/*
 * Binds the generic race-data list model to the starting-list entity, its store interface and its
 * biz class, and adds the invokables of the macro for that entity. Loading and role handling are
 * left to the base.
 */
#pragma once

#include "biz/racedatalistmodel.h"
#include "biz/startinglistsbiz.h"
#include "core/entities/startinglist.h"

namespace Kx::Qiv3::Biz {

using Entities::StartingList;
using StartingListsListModelBase = RaceDataListModel<StartingList, Dal::StartingListsDal, StartingListsBiz>;

// The starting-list entries as a list: role 257 "idStartingList", 258
// "BibNumber" ... 268 "idRace", 269 "idAthlete".
class StartingListsListModel : public StartingListsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(StartingList)

public:
    // The data source is taken by value and moved on, so the caller's copy is not touched.
    StartingListsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : StartingListsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
