#pragma once

#include "core/entities/software.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the software and schema versions.
class SoftwaresDal : public virtual BaseDal<Entities::Software, EntityList<Entities::Software>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
