#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/startinglistrelaysdal.h"
#include "db/startinglistrelays.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The relay legs of the starting lists in the race database. Lists come in the database's order.
class StartingListRelaysDal
    : public BaseDal<Entities::StartingListRelay, EntityList<Entities::StartingListRelay>, QVariant,
                     StartingListRelays>,
      public Dal::StartingListRelaysDal
{
};

} // namespace Kx::Qiv3::Dal_QxORM
