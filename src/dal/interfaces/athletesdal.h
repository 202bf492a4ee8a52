#pragma once

#include "core/entities/athlete.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the athletes of the race.
class AthletesDal : public virtual BaseDal<Entities::Athlete, EntityList<Entities::Athlete>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
