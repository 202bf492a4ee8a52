#pragma once

#include <QString>

namespace Kx::Qiv3::Dal_QxORM {

// The index a race file gets when a race of it opens: the running-event
// questions of each impulse look up a bib's events of a run by channel. It
// is no part of a schema version (a file with or without it is of the same
// version, and a new file is born without it), so that older releases still
// read the file.
extern const QString EventsLookupIndexName;
extern const QString EventsLookupIndexSql;
// Adds it to the current race database, on the calling thread's connection,
// when the file lacks it; a file that refuses it is used without it.
void addEventsLookupIndex();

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
