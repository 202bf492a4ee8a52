#pragma once

#include "biz/basebiz.h"
#include "core/entities/event.h"
#include "dal/interfaces/raweventsdal.h"

namespace Kx::Qiv3::Biz {

// The raw events: every timing impulse as it arrived, until a timing program has taken it.
class RawEventsBiz : public BaseBiz<Entities::Event, EntityList<Entities::Event>, QVariant, Dal::RawEventsDal>
{
public:
    RawEventsBiz();

    // The impulses a program has taken are forgotten; those still waiting
    // stay for the next opening of their race.
    void removeConfirmed();
};

} // namespace Kx::Qiv3::Biz
