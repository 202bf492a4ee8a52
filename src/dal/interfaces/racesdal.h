#pragma once

#include "core/entities/race.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the races.
class RacesDal : public virtual BaseDal<Entities::Race, EntityList<Entities::Race>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
