#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/softwaresdal.h"
#include "db/softwares.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The software and schema versions in the race database. Lists come ordered
// by SoftwareName, MajorVersion, MinorVersion.
class SoftwaresDal
    : public BaseDal<Entities::Software, EntityList<Entities::Software>, QVariant, Softwares>,
      public Dal::SoftwaresDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::SoftwaresDal> createSoftwaresDal();

} // namespace Kx::Qiv3::Dal_QxORM
