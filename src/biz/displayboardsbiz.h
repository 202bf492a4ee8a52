/*
 * Declares the race query for displayboards on top of the shared base, which receives its data
 * access object from the constructor.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/displayboard.h"
#include "dal/interfaces/displayboardsdal.h"

namespace Kx::Qiv3::Biz {

// The displayboards of the race.
class DisplayboardsBiz
    : public BaseBiz<Entities::Displayboard, EntityList<Entities::Displayboard>, QVariant, Dal::DisplayboardsDal>
{
public:
    DisplayboardsBiz();

    EntityList<Entities::Displayboard> listFilter(const QVariant& idRace);
};

} // namespace Kx::Qiv3::Biz
