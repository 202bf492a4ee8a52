#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/synchronizationesdal.h"
#include "db/synchronizationes.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The time synchronisations in the race database. Lists come in the database's order.
class SynchronizationesDal
    : public BaseDal<Entities::Synchronizatione, EntityList<Entities::Synchronizatione>, qint64, Synchronizationes>,
      public Dal::SynchronizationesDal
{
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::SynchronizationesDal> createSynchronizationesDal();

} // namespace Kx::Qiv3::Dal_QxORM
