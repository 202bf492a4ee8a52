#pragma once

#include "core/entities/group.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// The store of the start groups of the race: its queries beside the eight operations.
class GroupsDal : public virtual BaseDal<Entities::Group, EntityList<Entities::Group>, QVariant>
{
public:
    // The groups of the race, of one run when given, by run and index, each
    // with its bib ranges and race.
    virtual EntityList<Entities::Group> listFilter(const QVariant& idRace, const boost::optional<int>& run) = 0;
    // Copies every group of one race into another under new keys, without
    // their bib ranges.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
    // Replaces the groups of run `toRun` by copies of those of `fromRun`,
    // bib ranges included; all or nothing.
    virtual void copyFromRun(const QVariant& idRace, int fromRun, int toRun) = 0;
    virtual void deleteByRun(const QVariant& idRace, int run) = 0;
    virtual void deleteByRace(const QVariant& idRace) = 0;
    // The highest group index of the run, -1 when the run has no group.
    virtual int getMaxGroupIndexByRun(const QVariant& idRace, int run) = 0;
    // Group 1 takes `index2` and group 2 `index1`, in one transaction.
    virtual void swapGroupIndex(int index1, const QVariant& idGroup1, int index2, const QVariant& idGroup2) = 0;
    // Whether the race has no group in any run.
    virtual bool isEmpty(const QVariant& idRace) = 0;
};

} // namespace Kx::Qiv3::Dal
