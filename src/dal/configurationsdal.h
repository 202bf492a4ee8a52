#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/configurationsdal.h"
#include "db/configurations.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The variants of the timing programs in the race database. Lists come ordered by RowIndex.
class ConfigurationsDal
    : public BaseDal<Entities::Configuration, EntityList<Entities::Configuration>, QString, Configurations>,
      public Dal::ConfigurationsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::Configuration> listByProgram(const QString& idProgram, int versionType) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::ConfigurationsDal> createConfigurationsDal();

} // namespace Kx::Qiv3::Dal_QxORM
