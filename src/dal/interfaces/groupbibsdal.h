#pragma once

#include "core/entities/groupbib.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the bib ranges of the groups: its queries beside the eight operations.
class GroupBibsDal : public virtual BaseDal<Entities::GroupBib, EntityList<Entities::GroupBib>, QVariant>
{
public:
    // Every bib range of every group of the race, by first and last bib,
    // each with its group.
    virtual EntityList<Entities::GroupBib> listFilter(const QVariant& idRace) = 0;
    // Over the whole file: drops the ranges without a first bib (-1) and
    // closes those without a last bib on their first one.
    virtual void removeEmptyValues() = 0;
};

} // namespace Kx::Qiv3::Dal
