#pragma once

#include "biz/basebiz.h"
#include "core/entities/software.h"
#include "dal/interfaces/softwaresdal.h"

namespace Kx::Qiv3::Biz {

// The software and schema versions of the race database.
class SoftwaresBiz : public BaseBiz<Entities::Software, EntityList<Entities::Software>, QVariant, Dal::SoftwaresDal>
{
public:
    SoftwaresBiz();
};

} // namespace Kx::Qiv3::Biz
