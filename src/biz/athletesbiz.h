/*
 * Adds athlete queries, three of them limited to one race id, to the common store operations, with
 * QVariant as the key type.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/athlete.h"
#include "dal/interfaces/athletesdal.h"

namespace Kx::Qiv3::Biz {

// The athletes of the race.
class AthletesBiz : public BaseBiz<Entities::Athlete, EntityList<Entities::Athlete>, QVariant, Dal::AthletesDal>
{
public:
    AthletesBiz();

    EntityPtr<Entities::Athlete> getSingleByBib(const QVariant& idRace, int bibNumber, bool withRelations);
    EntityList<Entities::Athlete> listFilter(const QVariant& idRace);
    // Takes no race id, unlike the other queries here.
    void removeEmptyValues();
    bool isEmpty(const QVariant& idRace);
};

} // namespace Kx::Qiv3::Biz
