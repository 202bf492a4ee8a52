#pragma once

#include "core/entities/athlete.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the athletes of the race: its queries beside the eight operations.
class AthletesDal : public virtual BaseDal<Entities::Athlete, EntityList<Entities::Athlete>, QVariant>
{
public:
    // The race's only athlete with the bib; null when nobody or more than
    // one athlete has it.
    virtual EntityPtr<Entities::Athlete> getSingleByBib(const QVariant& idRace, int bibNumber,
                                                        bool withRelations) = 0;
    // The athletes of the race by bib, surname and name, each with its race,
    // starting-list rows and relay legs.
    virtual EntityList<Entities::Athlete> listFilter(const QVariant& idRace) = 0;
    // Copies every athlete of one race into another under new keys, without
    // starting-list rows and relay legs.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
    // Over the whole file: deletes the athletes without a bib or with bib 0.
    virtual void removeEmptyValues() = 0;
    // Whether the race has no athlete.
    virtual bool isEmpty(const QVariant& idRace) = 0;
};

} // namespace Kx::Qiv3::Dal
