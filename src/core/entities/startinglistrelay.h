#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One member of a relay team: a starting-list row paired with an athlete.
class StartingListRelay : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idStartingListRelay)
    KX_ENTITY_PROPERTY(EntityPtr<StartingList>, idStartingList)
    KX_ENTITY_PROPERTY(EntityPtr<Athlete>, idAthlete)

public:
    explicit StartingListRelay(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
