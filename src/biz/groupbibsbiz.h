#pragma once

#include "biz/basebiz.h"
#include "core/entities/groupbib.h"
#include "dal/interfaces/groupbibsdal.h"

namespace Kx::Qiv3::Biz {

// The bib ranges of the start groups.
class GroupBibsBiz : public BaseBiz<Entities::GroupBib, EntityList<Entities::GroupBib>, QVariant, Dal::GroupBibsDal>
{
public:
    GroupBibsBiz();

    EntityList<Entities::GroupBib> listFilter(const QVariant& idRace);
    void removeEmptyValues();
};

} // namespace Kx::Qiv3::Biz
