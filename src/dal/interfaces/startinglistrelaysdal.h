#pragma once

#include "core/entities/startinglistrelay.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the relay legs of the starting lists.
class StartingListRelaysDal
    : public virtual BaseDal<Entities::StartingListRelay, EntityList<Entities::StartingListRelay>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
