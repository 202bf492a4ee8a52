#pragma once

#include "core/entities/group.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the start groups of the race.
class GroupsDal : public virtual BaseDal<Entities::Group, EntityList<Entities::Group>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
