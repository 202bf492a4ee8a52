#pragma once

#include "core/entities/event.h"
#include "dal/interfaces/basedal.h"

#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the raw events: every timing impulse as it arrived, kept in
// a database of its own until a timing program has taken it.
class RawEventsDal : public virtual BaseDal<Entities::Event, EntityList<Entities::Event>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal
