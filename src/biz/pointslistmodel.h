#pragma once

#include "biz/pointsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/entities/point.h"

namespace Kx::Qiv3::Biz {

using Entities::Point;
using PointsListModelBase = RaceDataListModel<Point, Dal::PointsDal, PointsBiz>;

// The judges' points as a list: role 257 "idPoint", 258 "RowIndex", 259
// "BibNumber", 260 "Run", 261 "LogicCh", 262 "Judge", 263 "Flag", 264
// "Value", 265 "Extra", 266 "idRace".
class PointsListModel : public PointsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Point)

public:
    PointsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : PointsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
