#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/groupsdal.h"
#include "db/groups.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The start groups of the race in the race database. Lists come ordered by Run, GroupIndex.
class GroupsDal
    : public BaseDal<Entities::Group, EntityList<Entities::Group>, QVariant, Groups>,
      public Dal::GroupsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::Group> listFilter(const QVariant& idRace, const boost::optional<int>& run) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    void copyFromRun(const QVariant& idRace, int fromRun, int toRun) override;
    void deleteByRun(const QVariant& idRace, int run) override;
    void deleteByRace(const QVariant& idRace) override;
    int getMaxGroupIndexByRun(const QVariant& idRace, int run) override;
    void swapGroupIndex(int index1, const QVariant& idGroup1, int index2, const QVariant& idGroup2) override;
    bool isEmpty(const QVariant& idRace) override;

private:
    void copyBibRanges(const QVariant& idGroupFrom, const std::shared_ptr<Groups>& groupTo);
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::GroupsDal> createGroupsDal();

} // namespace Kx::Qiv3::Dal_QxORM
