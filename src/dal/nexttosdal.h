#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/nexttosdal.h"
#include "db/nexttos.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The next-to lists of the race in the race database. Lists come ordered by LogicalChannel, RowIndex, Ticks, BibNumber.
class NextTosDal
    : public BaseDal<Entities::NextTo, EntityList<Entities::NextTo>, QVariant, NextTos>,
      public Dal::NextTosDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::NextTo> listFilter(const QVariant& idRace) override;
    EntityPtr<Entities::NextTo> getNextTo(const QVariant& idRace, const boost::optional<int>& logicalChannel,
                                          bool onlyTimingChannels, const boost::optional<int>& bibNumber,
                                          const boost::optional<bool>& forward) override;
    EntityPtr<Entities::NextTo> existsNextTo(const QVariant& idRace, int bibNumber, int run,
                                             int logicalChannel) override;
    qint64 setRowIndex(const QVariant& idRace, EntityPtr<Entities::NextTo>& nextTo) override;

private:
    void neighbourOf(QueryBuilder& query, const QVariant& idRace, int logicalChannel, int bibNumber, bool forward);
    static void notUsedForerunner(QueryBuilder& query);
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::NextTosDal> createNextTosDal();

} // namespace Kx::Qiv3::Dal_QxORM
