#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/nexttosdal.h"
#include "db/nexttos.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The next-to lists of the race in the race database. Lists come ordered by LogicalChannel, RowIndex, Ticks, BibNumber.
class NextTosDal
    : public BaseDal<Entities::NextTo, EntityList<Entities::NextTo>, QVariant, NextTos>,
      public Dal::NextTosDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::NextTosDal> createNextTosDal();

} // namespace Kx::Qiv3::Dal_QxORM
