#pragma once

#include "core/entities/groupbib.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the bib ranges of the groups.
class GroupBibsDal : public virtual BaseDal<Entities::GroupBib, EntityList<Entities::GroupBib>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
