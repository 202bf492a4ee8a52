#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/settingsdal.h"
#include "db/settings.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The per-race settings in the race database. Lists come ordered by ParameterName.
class SettingsDal
    : public BaseDal<Entities::Setting, EntityList<Entities::Setting>, QVariant, Settings>,
      public Dal::SettingsDal
{
public:
    using BaseDal<Entities::Setting, EntityList<Entities::Setting>, QVariant, Settings>::update;
    // Writes the setting as the one row of its race and parameter name,
    // replacing any other; returns the entity given.
    EntityPtr<Entities::Setting> add(EntityPtr<Entities::Setting> setting) override;
    // The same upsert as add.
    EntityPtr<Entities::Setting> update(EntityPtr<Entities::Setting> setting) override;
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::Setting> listFilter(const QVariant& idRace) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    QVariant get(const QVariant& idRace, const QString& parameterName) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::SettingsDal> createSettingsDal();

} // namespace Kx::Qiv3::Dal_QxORM
