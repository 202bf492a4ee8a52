#pragma once

#include "core/entities/point.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the judges' points of the race: its queries beside the eight operations.
class PointsDal : public virtual BaseDal<Entities::Point, EntityList<Entities::Point>, QVariant>
{
public:
    // The points of the race in row order, each with its race.
    virtual EntityList<Entities::Point> listFilter(const QVariant& idRace) = 0;
    // Copies every point of one race into another under new keys.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
};

} // namespace Kx::Qiv3::Dal
