#include "db/dbmaintenance.h"

namespace Kx::Qiv3::Dal_QxORM {

void removeDatabaseByThread()
{
    // No connection pool exists yet, so no thread holds a connection.
}

} // namespace Kx::Qiv3::Dal_QxORM
