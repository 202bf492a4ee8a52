#pragma once

#include "core/entities/nextto.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the next-to lists of the race.
class NextTosDal : public virtual BaseDal<Entities::NextTo, EntityList<Entities::NextTo>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
