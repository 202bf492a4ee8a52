#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/groupsdal.h"
#include "db/groups.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The start groups of the race in the race database. Lists come ordered by Run, GroupIndex.
class GroupsDal
    : public BaseDal<Entities::Group, EntityList<Entities::Group>, QVariant, Groups>,
      public Dal::GroupsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::GroupsDal> createGroupsDal();

} // namespace Kx::Qiv3::Dal_QxORM
