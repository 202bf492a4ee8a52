#pragma once

namespace Kx::Qiv3::Dal_QxORM {

// flush and vacuum prepare the current race database for a copy of its file.
// Each runs its statement on a thread of the global thread pool, on that
// thread's connection, while the caller keeps processing its events every
// 100 ms; the pool thread keeps its connection until closeAllDatabases. Each
// returns false, after a critical log line, when its work was not done: the
// caller must not go on to copy the file then.

// Folds the write-ahead log into the database file, so that the file alone
// holds every committed change. Fails also when the checkpoint could not be
// completed (another connection kept writing, or reading an older state).
bool flush();

// Compacts the current race database.
bool vacuum();

// Closes every connection of the pool, in every thread, before another file
// becomes the current race database. Nothing may use the database
// meanwhile.
void closeAllDatabases();

// Gives back the calling thread's connection of the race database pool; every
// worker thread calls it as its worker ends, so that no connection outlives
// the thread that opened it.
void removeDatabaseByThread();

} // namespace Kx::Qiv3::Dal_QxORM
