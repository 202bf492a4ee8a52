#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/groupbibsdal.h"
#include "db/groupbibs.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The bib ranges of the groups in the race database. Lists come ordered by BibFrom, BibTo.
class GroupBibsDal
    : public BaseDal<Entities::GroupBib, EntityList<Entities::GroupBib>, QVariant, GroupBibs>,
      public Dal::GroupBibsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::GroupBib> listFilter(const QVariant& idRace) override;
    void removeEmptyValues() override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::GroupBibsDal> createGroupBibsDal();

} // namespace Kx::Qiv3::Dal_QxORM
