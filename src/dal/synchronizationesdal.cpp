/*
 * Creates the data access object for time synchronisations, handed out through its interface.
 */
#include "dal/synchronizationesdal.h"

namespace Kx::Qiv3::Dal_QxORM {

QSharedPointer<Dal::SynchronizationesDal> createSynchronizationesDal()
{
    return QSharedPointer<SynchronizationesDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
