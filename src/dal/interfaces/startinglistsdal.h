#pragma once

#include "core/entities/startinglist.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the starting lists of the race.
class StartingListsDal : public virtual BaseDal<Entities::StartingList, EntityList<Entities::StartingList>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
