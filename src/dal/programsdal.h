#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/programsdal.h"
#include "db/programs.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The timing programs in the race database. Lists come ordered by RowIndex.
class ProgramsDal
    : public BaseDal<Entities::Program, EntityList<Entities::Program>, QString, Programs>,
      public Dal::ProgramsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

} // namespace Kx::Qiv3::Dal_QxORM
