#pragma once

#include "core/entities/displayboard.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the displayboards of the race: its queries beside the eight operations.
class DisplayboardsDal : public virtual BaseDal<Entities::Displayboard, EntityList<Entities::Displayboard>, QVariant>
{
public:
    // The displayboards of the race in row order, each with its race.
    virtual EntityList<Entities::Displayboard> listFilter(const QVariant& idRace) = 0;
    // Copies every displayboard of one race into another under new keys.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
};

} // namespace Kx::Qiv3::Dal
