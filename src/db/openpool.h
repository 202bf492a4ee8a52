#pragma once

namespace Kx::Qiv3::Dal_QxORM {

// Makes the file named by the application's DATABASE_NAME property the
// current race database: points the connection pool at it, gives a file
// without tables its schema from the bootstrap script and brings an older
// file up to the current schema version. On return the calling thread holds
// an open connection with foreign keys enforced.
//
// Refused with "DB pool already open" while any thread holds a connection;
// callers close the pool first (closeAllDatabases). Every failure closes the
// pool and leaves as KxException.
void openPool();

} // namespace Kx::Qiv3::Dal_QxORM
