#pragma once

#include "core/entities/program.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the timing programs.
class ProgramsDal : public virtual BaseDal<Entities::Program, EntityList<Entities::Program>, QString>
{
};

} // namespace Kx::Qiv3::Dal
