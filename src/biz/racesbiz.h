#pragma once

#include "biz/basebiz.h"
#include "core/entities/race.h"
#include "dal/interfaces/racesdal.h"

namespace Kx::Qiv3::Biz {

// The races of the race database.
class RacesBiz : public BaseBiz<Entities::Race, EntityList<Entities::Race>, QVariant, Dal::RacesDal>
{
public:
    RacesBiz();
};

} // namespace Kx::Qiv3::Biz
