#pragma once

#include "core/entities/event.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the timing events of the race.
class EventsDal : public virtual BaseDal<Entities::Event, EntityList<Entities::Event>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
