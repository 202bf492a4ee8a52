/*
 * Declares the group operations on top of the shared base, per race or per run, except
 * swapGroupIndex, which names its two groups by id.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/group.h"
#include "dal/interfaces/groupsdal.h"

namespace Kx::Qiv3::Biz {

// The start groups of the race.
class GroupsBiz : public BaseBiz<Entities::Group, EntityList<Entities::Group>, QVariant, Dal::GroupsDal>
{
public:
    GroupsBiz();

    // An unset run is handed on unset.
    EntityList<Entities::Group> listFilter(const QVariant& idRace, const boost::optional<int>& run);
    // Both runs belong to the one race given; the source comes first.
    void copyFromRun(const QVariant& idRace, int fromRun, int toRun);
    void deleteByRun(const QVariant& idRace, int run);
    void deleteByRace(const QVariant& idRace);
    int getMaxGroupIndexByRun(const QVariant& idRace, int run);
    void swapGroupIndex(int index1, const QVariant& idGroup1, int index2, const QVariant& idGroup2);
    bool isEmpty(const QVariant& idRace);
};

} // namespace Kx::Qiv3::Biz
