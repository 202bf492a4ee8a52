#pragma once

#include "core/entities/setting.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the per-race settings: its queries beside the eight operations.
class SettingsDal : public virtual BaseDal<Entities::Setting, EntityList<Entities::Setting>, QVariant>
{
public:
    // The settings of the race by parameter name, each with its race.
    virtual EntityList<Entities::Setting> listFilter(const QVariant& idRace) = 0;
    // Copies every setting of one race into another under new keys.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
    // The value of one parameter of the race; an invalid QVariant when the
    // race has none.
    virtual QVariant get(const QVariant& idRace, const QString& parameterName) = 0;
};

} // namespace Kx::Qiv3::Dal
