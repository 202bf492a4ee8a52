#pragma once

#include "core/entities/synchronizatione.h"
#include "dal/interfaces/basedal.h"

#include <QtGlobal>

namespace Kx::Qiv3::Dal {

// The store of the time synchronisations.
class SynchronizationesDal
    : public virtual BaseDal<Entities::Synchronizatione, EntityList<Entities::Synchronizatione>, qint64>
{
};

} // namespace Kx::Qiv3::Dal
