#pragma once

#include "biz/basebiz.h"
#include "core/entities/point.h"
#include "dal/interfaces/pointsdal.h"

namespace Kx::Qiv3::Biz {

// The judges' points of the race.
class PointsBiz : public BaseBiz<Entities::Point, EntityList<Entities::Point>, QVariant, Dal::PointsDal>
{
public:
    PointsBiz();

    EntityList<Entities::Point> listFilter(const QVariant& idRace);
};

} // namespace Kx::Qiv3::Biz
