#pragma once

#include "core/entities/configuration.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the variants of the timing programs: its queries beside the eight operations.
class ConfigurationsDal : public virtual BaseDal<Entities::Configuration, EntityList<Entities::Configuration>, QString>
{
public:
    // The configurations of one program and edition (VersionType), in row order.
    virtual EntityList<Entities::Configuration> listByProgram(const QString& idProgram, int versionType) = 0;
};

} // namespace Kx::Qiv3::Dal
