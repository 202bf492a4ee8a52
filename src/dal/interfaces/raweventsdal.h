#pragma once

#include "core/entities/event.h"
#include "dal/interfaces/basedal.h"

#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the raw events: every timing impulse as it arrived, kept in
// a database of its own until a timing program has taken it.
class RawEventsDal : public virtual BaseDal<Entities::Event, EntityList<Entities::Event>, QVariant>
{
public:
    // Forgets the impulses a program has taken (the confirmed ones); those
    // still waiting stay, to be replayed when their race opens again.
    virtual void removeConfirmed() = 0;
};

} // namespace Kx::Qiv3::Dal
